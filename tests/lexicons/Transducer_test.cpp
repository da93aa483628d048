// Tests of the transducer file: arc codes, loading (mapped and in memory),
// lookups in both directions with wildcards, and damaged files.
#include "Transducer.h"

#include "TransducerTestUtil.h"
#include "ScopedEnv.h"

#include <algorithm>
#include <fstream>

using tdtest::Lookup;
using tdtest::StrExceptionOf;

namespace {

// Encodes an arc for the pair ('a','b') and returns just the bytes written. Encode finds the
// pair's index through a table with one entry for each 16-bit pair key, so a test can give that
// pair a chosen index by filling a single entry.
std::vector<BYTE> EncodeArc(int pairIndexValue, int32_t distance)
{
    std::vector<uint16_t> index(65536, 0);
    index[MakePairKey('a', 'b')] = static_cast<uint16_t>(pairIndexValue);
    CTransducerArc arc('a', 'b', distance);
    // The longest code expected in the tests is six bytes, two for the pair and four for the
    // distance, so eight bytes leave room.
    BYTE out[8];
    const int n = arc.Encode(out, index.data());
    return std::vector<BYTE>(out, out + n);
}

// Checks the byte layout of an arc, then decodes the same bytes. Codes hold the low seven bits
// first, with the top bit saying that more follows: 128 becomes 0x80 0x01, and 16384, which is 1
// shifted by 14, becomes 0x80 0x80 0x01.
TEST(TransducerArc, CodesOfPairIndexesAndDistances)
{
    struct Row {
        const char* name;
        int pair;
        int32_t distance;
        std::vector<BYTE> bytes;
    };
    // The rows sit on both sides of the points where a code grows. The second byte of a pair code
    // carries eight full bits, so 32767 is 127 plus 255 times 128 and fits in two bytes; a
    // distance has at most four groups of seven bits, hence 28 bits.
    const Row rows[] = {
        {"pair 127 one byte", 127, 0, {0x7F, 0x00}},
        {"pair 128 two bytes", 128, 0, {0x80, 0x01, 0x00}},
        {"distance 127 one byte", 0, 127, {0x00, 0x7F}},
        {"distance 128 two bytes", 0, 128, {0x00, 0x80, 0x01}},
        {"distance 16384 three bytes", 5, 16384, {0x05, 0x80, 0x80, 0x01}},
        {"largest pair and distance", 32767, (1 << 28) - 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative distance is the final code", 3, -7, {0x03, 0x00}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EncodeArc(row.pair, row.distance), row.bytes);
        // Decoding gives the pair and the distance back.
        std::vector<BYTE> table(2 * 32768, 0);
        // The pair table stores input and output characters side by side, so pair n is at bytes 2n
        // and 2n+1. Filling just the expected slot makes a wrongly decoded index show up as zero
        // characters.
        table[2 * row.pair] = 'a';
        table[2 * row.pair + 1] = 'b';
        CTransducerArc arc;
        // Decode returns the number of bytes it used, which a caller needs to find the next arc.
        EXPECT_EQ(arc.Decode(row.bytes.data(), row.bytes.size(), table.data(), 32768),
                  static_cast<int>(row.bytes.size()));
        EXPECT_EQ(arc.GetInput(), 'a');
        EXPECT_EQ(arc.GetOutput(), 'b');
        // A negative distance is written as the single byte 0, the code of an arc to the final
        // state, so the sign and size do not survive: -7 comes back as 0.
        EXPECT_EQ(arc.GetTarget(), row.distance < 0 ? 0 : row.distance);
    }
}

// Decode reports a refusal by returning 0, which cannot be mistaken for a length because the
// shortest arc takes two bytes.
TEST(TransducerArc, DecodeRefusesCodesOutsideTheData)
{
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
        int pairCount;
    };
    // Pair indexes count from zero, so index 4 is already outside a table of 4 and 128 outside a
    // table of 128. Zero has one accepted form, the byte 0x00, so 0x80 0x00 is refused, and a
    // distance that still continues after its fourth group is refused as well.
    const Row rows[] = {
        {"nothing", {}, 4},
        {"pair code cut", {0x80}, 200},
        {"target code missing", {0x01}, 4},
        {"target code cut", {0x01, 0x80}, 4},
        {"pair outside the table", {0x04, 0x00}, 4},
        {"two-byte pair outside the table", {0x80, 0x01, 0x00}, 128},
        {"distance of five groups", {0x01, 0x81, 0x80, 0x80, 0x80, 0x01}, 4},
        {"zero distance in two groups", {0x01, 0x80, 0x00}, 4},
    };
    // The table really holds 256 pairs, more than the count passed in any row, so the refusals of
    // unknown pairs must come from the pair count and not from the end of the buffer.
    const std::vector<BYTE> table(2 * 256, 'x');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTransducerArc arc;
        EXPECT_EQ(arc.Decode(row.bytes.data(), row.bytes.size(), table.data(), row.pairCount), 0);
    }
}

TEST(TransducerArc, NewArcAndEquality)
{
    CTransducerArc arc;
    EXPECT_EQ(arc.GetInput(), 0);
    EXPECT_EQ(arc.GetOutput(), 0);
    // A new arc has target -1, which differs from 0, a valid position and the start state's own.
    EXPECT_EQ(arc.GetTarget(), -1);
    arc.SetInput('k');
    arc.SetOutput('0');
    EXPECT_EQ(arc, CTransducerArc('k', '0', -1));
    EXPECT_FALSE(arc == CTransducerArc('k', '0', 2));
    // The input character is the low byte of the key and the output character the high byte. For
    // 'a' (0x61) and 'b' (0x62) the key is 0x6261.
    EXPECT_EQ(MakePairKey('a', 'b'), 'a' | 'b' << 8);
}

// A small lexicon-like transducer written to a file and loaded in both modes.
class TransducerFile : public ::testing::TestWithParam<int> {
protected:
    // Builds the file anew for each test, then opens it in the mode given by the test parameter: 0
    // maps it, 1 reads it into memory. The ASSERT lines stop a test before it uses a transducer
    // that was not written or loaded.
    void SetUp() override
    {
        CTransducer builder;
        builder.SetReport(nullptr);
        // The set mixes two outputs for one word, words that are beginnings of others, an empty
        // word, outputs with tildes inside, and a literal star next to a word that a star wildcard
        // can also match.
        const std::pair<const char*, const char*> words[] = {
            {"kot", "00012300A"},   {"kot", "00012300B"}, {"kota", "00012300C"}, {"koty", "00012300D"},
            {"pies", "00012400A"},  {"psa", "00012400C"}, {"a", "000001000"},    {"", "000002000"},
            {"kotami", "00~~0A"},   {"x*", "star"},       {"xy", "why"},
        };
        for (const auto& w : words)
            builder.AddWord(w.first, w.second, CTransducer::kMerge);
        m_path = m_folder.File("small.tdf");
        ASSERT_EQ(builder.Write(m_path.c_str()), 0);
        m_transducer = std::make_unique<CTransducer>(m_path.c_str(), GetParam());
        ASSERT_TRUE(m_transducer->IsLoaded());
    }

    // Members are destroyed in reverse order, so the transducer goes before the folder that holds
    // its file is removed. Keep the folder declared first.
    tdtest::TempFolder m_folder;
    std::string m_path;
    std::unique_ptr<CTransducer> m_transducer;
};

TEST_P(TransducerFile, LooksUpWordsAndCodes)
{
    struct Row {
        const char* name;
        std::string text;
        int flags;
        std::vector<std::string> results;
    };
    // A star stands for one character, not for a run of them: "ko*" reaches "kot" with its two
    // readings but not "kota". In reverse, "000123***" covers four codes, and "kot" is listed
    // twice because two of them lead to it.
    const Row rows[] = {
        {"two readings in arc order", "kot", 0, {"00012300A", "00012300B"}},
        {"longer word", "kota", 0, {"00012300C"}},
        {"unknown word", "kotek", 0, {}},
        {"prefix only", "ko", 0, {}},
        {"empty text through a pad arc", "", 0, {"000002000"}},
        {"reverse code to word", "00012300C", CTransducer::kReverse, {"kota"}},
        {"reverse cuts the word at its pad", "00012400A", CTransducer::kReverse, {"pies"}},
        {"reverse over tilde padding", "000A", CTransducer::kReverse, {"kotami"}},
        {"forward keeps the tilde padding", "kotami", 0, {"00~~0A"}},
        {"reverse wildcards list all forms", "000123***", CTransducer::kReverse | CTransducer::kWildcards,
         {"kot", "kot", "kota", "koty"}},
        {"wildcard forward", "ko*", CTransducer::kWildcards, {"00012300A", "00012300B"}},
        {"star without the flag matches only a star", "x*", 0, {"star"}},
        {"star with the flag matches any arc", "x*", CTransducer::kWildcards, {"star", "why"}},
        {"other flag bits are ignored", "kota", 0x0100, {"00012300C"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> results = Lookup(*m_transducer, row.text, row.flags);
        std::vector<std::string> expected = row.results;
        // Both sides are sorted, so this test compares the results without their order, while
        // repeated results still count. Order is checked by the test of repeated reverse look-ups.
        std::sort(results.begin(), results.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(results, expected);
    }
}

TEST_P(TransducerFile, ReverseLookUpsKeepTheirOrderWhenRepeated)
{
    // Reverse walks keep the states they decode: the first and the repeated
    // look-ups give the same results in the same order.
    struct Row {
        const char* name;
        std::string text;
        int flags;
    };
    const Row rows[] = {
        {"one word", "00012300C", CTransducer::kReverse},
        {"tilde padding", "000A", CTransducer::kReverse},
        {"all forms", "000123***", CTransducer::kReverse | CTransducer::kWildcards},
        {"no word", "00099900A", CTransducer::kReverse},
    };
    std::vector<std::vector<std::string>> first;
    for (const Row& row : rows)
        first.push_back(Lookup(*m_transducer, row.text, row.flags));
    // Unlike the sorted comparison above, this fixes the exact order of the results. Without it,
    // the loop below would prove only that the two rounds agree with each other.
    EXPECT_EQ(first[2], (std::vector<std::string>{"kot", "kot", "kota", "koty"}));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Lookup(*m_transducer, rows[i].text, rows[i].flags), first[i]);
    }
    // A transducer opened again starts without kept states.
    ASSERT_EQ(m_transducer->Open(m_path.c_str(), GetParam()), 0);
    EXPECT_EQ(Lookup(*m_transducer, rows[0].text, rows[0].flags), first[0]);
}

// Checks the walking interface on which look-ups rest: BeginState places the cursor at a state,
// NextArc hands out its arcs one at a time and returns false when none are left.
TEST_P(TransducerFile, StartAndFinalStatesAndWalks)
{
    CTransducer& t = *m_transducer;
    EXPECT_EQ(t.GetStartState(), 0);
    // The final state follows the start state's arcs.
    int arcs = 0;
    CTransducerArc arc;
    t.BeginState(t.GetStartState());
    while (t.NextArc(arc))
        ++arcs;
    EXPECT_GT(arcs, 0);
    // After the last arc the read position is the byte behind the start state, and that is where
    // the final state lies. Its position is therefore found by reading the start state's arcs.
    EXPECT_EQ(t.GetCursor().readPos, t.GetFinalState());
    t.BeginState(t.GetFinalState());
    EXPECT_FALSE(t.NextArc(arc));

    // A saved cursor continues a walk where it was.
    t.BeginState(t.GetStartState());
    ASSERT_TRUE(t.NextArc(arc));
    // The cursor is taken as a copy, so the later NextArc and BeginState calls do not move it.
    // Restoring it must give the second arc again, even after a visit to another state.
    const CTransducerCursor saved = t.GetCursor();
    CTransducerArc second;
    ASSERT_TRUE(t.NextArc(second));
    t.BeginState(t.GetFinalState());
    t.SetCursor(saved);
    CTransducerArc again;
    ASSERT_TRUE(t.NextArc(again));
    EXPECT_EQ(again, second);
}

// Each path is written as a line with the input, " _ " and the output. The padding is gone from
// the input, so the empty word gives a line that starts with the separator.
TEST_P(TransducerFile, DumpListsEveryPath)
{
    const std::string dump = m_folder.File("words.txt");
    m_transducer->DumpWordsTo(dump.c_str(), 0);
    const std::string text = tdtest::ReadBytes(dump);
    EXPECT_NE(text.find("kota _ 00012300C\n"), std::string::npos);
    EXPECT_NE(text.find("pies _ 00012400A\n"), std::string::npos);
    EXPECT_NE(text.find(" _ 000002000\n"), std::string::npos);
    // One line for each of the 11 pairs added in SetUp; "kot" has two because its outputs are
    // separate paths.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
    // With 1 as second argument nothing is listed, and the 11 lines written before to the same
    // file are gone.
    m_transducer->DumpWordsTo(dump.c_str(), 1);
    EXPECT_EQ(tdtest::ReadBytes(dump), "");
}

// Walks of texts that share their first characters (codes backwards, words
// forwards) go on from the points kept for those characters; they must give
// what a walk over the graph being built gives, in the same order, the
// first time and again.
TEST(TransducerReverse, TextsSharingTheirBeginningGiveThePlainWalksResults)
{
    // Lexemes whose numbers share digits, forms of several letters, two
    // spellings of one code, and the empty step after the fifth character
    // of longer forms (as the generation transducer lays out its codes).
    std::vector<std::pair<std::string, std::string>> words;
    const char* stems[] = {"kot", "kos", "pies", "pisa", "ko", "kotara"};
    const char* endings[] = {"", "a", "y", "ami", "om", "e"};
    unsigned seed = 7;
    for (int lexeme : {120, 121, 122, 129, 130, 200, 1120, 100120}) {
        for (int form = 0; form < 6; ++form) {
            // A fixed start value and unsigned arithmetic, which wraps without error, give the
            // same words on each run, so the results named further down can be written out as
            // constants.
            seed = seed * 1103515245u + 12345u;
            std::string word = std::string(stems[(seed >> 8) % 6]) + endings[form];
            char code[16];
            // Six decimal digits and three hexadecimal ones make nine characters. Forms 4 and 5
            // share the code 4, which gives one code two words: lexeme 120 has "000120004" for its
            // "om" and its "e" form.
            std::snprintf(code, sizeof code, "%06d%03X", lexeme, form < 5 ? form : 4);
            std::string output = code;
            // For words longer than five letters an empty character goes in after the fifth digit,
            // so "000120000" becomes "00012", the empty character and "0000". A reverse look-up of
            // the plain code must still match it.
            if (word.size() > 5)
                output.insert(5, 1, static_cast<char>(CTransducer::kEmpty));
            words.emplace_back(word, output);
        }
    }
    // unique drops only neighbouring equals, so the sort has to come first. It also fixes the
    // order in which the pairs are added.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());

    // Compared with the first text, the others share between five characters ("000129001") and
    // none ("100120000"), so walks have to resume from beginnings of different lengths. Texts
    // without a result and very short ones are included, since they must not disturb what is kept
    // for the others.
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"first form", "000120000"},
        {"two spellings of one code", "000120004"},
        {"neighbour lexeme", "000121003"},
        {"last digit apart", "000129001"},
        {"fourth digit apart", "000130002"},
        {"third digit apart", "000200004"},
        {"first digit apart", "100120000"},
        {"longer number", "001120001"},
        {"unknown form", "000120FFF"},
        {"unknown lexeme", "000123000"},
        {"all forms of a lexeme", "000121***"},
        {"too short to share", "00"},
        {"shorter than a code", "000120"},
    };
    const std::vector<std::pair<const char*, std::string>> wordRows = {
        {"word of one code", "kotami"},   {"word of two lexemes", "kos"},      {"short word", "ko"},
        {"word with tilde output", "kotaraami"}, {"unknown word", "kotek"}, {"unknown beginning", "zzzzz"},
    };
    const int flags[] = {CTransducer::kReverse, CTransducer::kReverse | CTransducer::kWildcards};
    tdtest::TempFolder folder;
    const std::string path = folder.File("codes.tdf");
    // Expected results, taken from the builder before any file exists. Text row i with flag set f
    // is at 2 * i + f, and the word rows follow at 2 * rows.size() + i; with 13 text rows the
    // words begin at 26. The loops that fill and read it must keep this layout.
    std::vector<std::vector<std::string>> plain;
    {
        CTransducer builder;
        builder.SetReport(nullptr);
        for (const auto& w : words)
            builder.AddWord(w.first.c_str(), w.second.c_str(), CTransducer::kMerge);
        // Merging is finished before the look-ups, so the reference results come from the
        // completed graph that is then written to the file.
        builder.FinishMerging();
        for (const auto& row : rows)
            for (int f : flags)
                plain.push_back(Lookup(builder, row.second, f));
        for (const auto& row : wordRows)
            plain.push_back(Lookup(builder, row.second, 0));
        ASSERT_EQ(builder.Write(path.c_str()), 0);
    }
    // Two entries are checked against known values. Otherwise a builder that found nothing would
    // agree with a loaded transducer that finds nothing, and the whole comparison would pass.
    EXPECT_EQ(plain[2 * 1], (std::vector<std::string>{"koe", "piesom"}));
    EXPECT_EQ(plain[2 * rows.size() + 1].size(), 2u);
    // Mapped and in memory, through the frontiers and without them.
    for (int mode : {0, 1, 2}) {
        CTransducer t(path.c_str(), mode == 1 ? 1 : 0);
        ASSERT_TRUE(t.IsLoaded());
        // Mode 2 repeats the mapped case with frontiers switched off, so a difference that appears
        // only in modes 0 and 1 points to the kept walks and not to the file.
        t.SetUseFrontiers(mode != 2);
        // The second pass runs on the same object and meets whatever the first one kept.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < rows.size(); ++i) {
                for (size_t f = 0; f < std::size(flags); ++f) {
                    SCOPED_TRACE(std::string(rows[i].first) + (f ? " with wildcards" : "") +
                                 (mode == 1 ? ", in memory" : mode == 2 ? ", mapped, no frontiers" : ", mapped") +
                                 (pass ? ", again" : ""));
                    // The first result alone, before the whole walk: a walk
                    // that stops early leaves the frontiers it finds whole.
                    const std::vector<std::string>& all = plain[2 * i + f];
                    // The expected value is the first entry of the full list, or an empty list
                    // when there is none. This holds only if the order of results is the same as
                    // in the reference.
                    EXPECT_EQ(Lookup(t, rows[i].second, flags[f] | CTransducer::kFirstOnly),
                              all.empty() ? all : std::vector<std::string>{all.front()});
                    EXPECT_EQ(Lookup(t, rows[i].second, flags[f]), plain[2 * i + f]);
                    // An uncut look-up is part of the promise: matching results would prove less
                    // if the walk had stopped at its limit.
                    EXPECT_FALSE(t.WasLookupCut());
                }
            }
            for (size_t i = 0; i < wordRows.size(); ++i) {
                SCOPED_TRACE(std::string(wordRows[i].first) +
                             (mode == 1 ? ", in memory" : mode == 2 ? ", mapped, no frontiers" : ", mapped") +
                             (pass ? ", again" : ""));
                const std::vector<std::string>& all = plain[2 * rows.size() + i];
                EXPECT_EQ(Lookup(t, wordRows[i].second, CTransducer::kFirstOnly),
                          all.empty() ? all : std::vector<std::string>{all.front()});
                EXPECT_EQ(Lookup(t, wordRows[i].second, 0), all);
            }
        }
    }
}

// The names appear after a slash in the test name, which TempFolder turns into an underscore. They
// must differ from each other, or the two modes would have the same test name.
INSTANTIATE_TEST_SUITE_P(Modes, TransducerFile, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Mapped" : "InMemory"; });

// A missing file is reported by a thrown CStrException pointer, even from the constructor.
// StrExceptionOf catches it, copies the message and deletes the object.
TEST(TransducerOpen, MissingFileThrowsWithTheFolder)
{
    const std::string message = StrExceptionOf([] { CTransducer t("/nonexistent/folder/Eng.tdf", 0); });
    EXPECT_NE(message.find("Could not open Transducer file /nonexistent/folder/Eng.tdf (cwd='"), std::string::npos)
        << message;
}

// A header without the expected version is no exception: Open returns 1 and the transducer stays
// empty. The constructor has no return value, so its caller has to ask IsLoaded.
TEST(TransducerOpen, HeaderWithoutVersionLoadsNothing)
{
    tdtest::TempFolder folder;
    const std::string path = folder.File("old.tdf");
    // A valid body behind a header of another version.
    tdtest::WriteBytes(path, tdtest::FileImage("ab", std::string("\x01\x00\x00\x00", 4), -1,
                                               "Korvalen Transducer             version 1.9"));
    CTransducer t;
    EXPECT_EQ(t.Open(path.c_str(), 0), 1);
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_TRUE(Lookup(t, "a").empty());
    CTransducer byConstructor(path.c_str(), 1);
    EXPECT_FALSE(byConstructor.IsLoaded());
    // A file shorter than a header is no transducer file either.
    tdtest::WriteBytes(path, "short");
    EXPECT_EQ(t.Open(path.c_str(), 1), 1);
}

// Acceptance depends on the version text and not on the words around it. The four bytes of the
// area are an arc count of 1, pair 0, distance 0 for the final state, and the final state's own
// count of 0 at position 3.
TEST(TransducerOpen, AnyHeaderWithTheVersionIsAccepted)
{
    tdtest::TempFolder folder;
    const std::string path = folder.File("other.tdf");
    // One pair ('a','b'); start: one arc to the final state; final state.
    tdtest::WriteBytes(path, tdtest::FileImage("ab", std::string("\x01\x00\x00\x00", 4), -1, "version 2.0 of else"));
    CTransducer t(path.c_str(), 0);
    ASSERT_TRUE(t.IsLoaded());
    EXPECT_EQ(t.GetFinalState(), 3);
    EXPECT_EQ(Lookup(t, "a"), std::vector<std::string>{"b"});
}

// A file with the right header but a broken body throws, unlike one with a wrong header. After the
// exception the object must still answer look-ups with nothing.
TEST(TransducerOpen, DamagedFilesFailClearly)
{
    struct Row {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::string pairs = "ab";
    // The rows follow the order of the file: pair count, pair table, start state, final state. The
    // first keeps 258 bytes, two of the four count bytes. Distances count from the first byte of
    // their arc, so 0x7F in the arc at 1 leads to 128 in an area of 4 bytes.
    const Row rows[] = {
        {"cut inside the pair count", tdtest::FileImage("", "").substr(0, 258), "pair count"},
        {"pair count too big", tdtest::FileImage(pairs, std::string(1, '\0'), 40000), "pair count is too big"},
        {"pair table past the end", tdtest::FileImage(pairs, std::string(1, '\0'), 1000), "pair table"},
        {"no state area", tdtest::FileImage(pairs, ""), "no state area"},
        {"start arcs past the end", tdtest::FileImage(pairs, "\x03"), "past the end"},
        {"arc code cut", tdtest::FileImage(pairs, "\x01\x00"), "past the end"},
        {"arc names an unknown pair", tdtest::FileImage(pairs, std::string("\x01\x05\x00\x00", 4)), "unknown pair"},
        {"arc leads outside", tdtest::FileImage(pairs, std::string("\x01\x00\x7F\x00", 4)), "outside the state area"},
        {"final state missing", tdtest::FileImage(pairs, std::string("\x01\x00\x00", 3)), "final state lies outside"},
        {"final state with arcs", tdtest::FileImage(pairs, std::string("\x01\x00\x00\x01\x00\x00", 6)),
         "final state has arcs"},
    };
    tdtest::TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder.File("damaged.tdf");
        tdtest::WriteBytes(path, row.bytes);
        for (int mode : {0, 1}) {
            CTransducer t;
            const std::string message = StrExceptionOf([&] { t.Open(path.c_str(), mode); });
            EXPECT_NE(message.find("Damaged Transducer file"), std::string::npos) << message;
            // Each row has its own part of the message, so a file refused for another reason than
            // the intended one fails here.
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
            EXPECT_FALSE(t.IsLoaded());
            EXPECT_TRUE(Lookup(t, "a").empty());
        }
    }
}

TEST(TransducerOpen, DamagedStatesBehindTheStartFailTheOpen)
{
    struct Row {
        const char* name;
        std::string area;
        const char* message;
    };
    // Start: arc (pair 0) to the state at 4; final at 3; the state at 4 is
    // damaged. Opening reads every state the start leads to, so the damage
    // is found there, before any look-up meets it.
    const Row rows[] = {
        {"arc count past the end", std::string("\x01\x00\x03\x00\x05", 5), "past the end"},
        {"unknown pair", std::string("\x01\x00\x03\x00\x01\x09\x00", 7), "unknown pair"},
        {"target outside", std::string("\x01\x00\x03\x00\x01\x00\x40", 7), "outside the state area"},
    };
    tdtest::TempFolder folder;
    for (const Row& row : rows) {
        const std::string path = folder.File("late.tdf");
        tdtest::WriteBytes(path, tdtest::FileImage("ab", row.area));
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(row.name) + ", mode " + std::to_string(mode));
            CTransducer t;
            const std::string message = StrExceptionOf([&] { t.Open(path.c_str(), mode); });
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
            EXPECT_FALSE(t.IsLoaded());
            // States outside the area are refused by BeginState too.
            EXPECT_NE(StrExceptionOf([&] { t.BeginState(-1); }), "");
        }
    }
}

TEST(TransducerOpen, DamagedFileWithExponentiallyManyPathsIsBoundedPerLookUp)
{
    // Pairs: 0 ('~','x') and 1 ('~','y') consume nothing, 2 ('a','a').
    // Start (0): to the first chain state; final (3); then 30 states each
    // with two arcs to the next, the last with 'a' to the final state:
    // 2^30 paths for "a", as many as a file may hold, more than a look-up
    // follows.
    std::string area("\x01\x00\x03\x00", 4);
    constexpr int kChain = 30;
    for (int i = 0; i < kChain; ++i)
        area += std::string("\x02\x00\x04\x01\x02", 5);
    area += std::string("\x01\x02\x00", 3);
    tdtest::TempFolder folder;
    const std::string path = folder.File("paths.tdf");
    tdtest::WriteBytes(path, tdtest::FileImage(std::string("~x~yaa", 6), area));
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CTransducer t(path.c_str(), mode);
        ASSERT_TRUE(t.IsLoaded());
        // The output may be null when only the answer whether something matches is wanted. The
        // walk is still bounded, and a match found before the cut still counts as true.
        EXPECT_TRUE(t.Transduce("a", nullptr, 0));
        EXPECT_TRUE(t.WasLookupCut());
        // The results found before the cut are kept.
        EXPECT_FALSE(Lookup(t, "a").empty());
    }
}

TEST(TransducerOpen, DamagedFileWithExponentiallyManyPathsIsBoundedPerReverseLookUp)
{
    // Pairs: 0 ('x','~') and 1 ('y','~') read nothing of a reverse text,
    // 2 ('a','a'). Start (0): to the first chain state; final (3); 30
    // states each with two arcs to the next; then three 'a' arcs to the
    // final state: 2^30 paths for "aaa".
    std::string area("\x01\x00\x03\x00", 4);
    constexpr int kChain = 30;
    for (int i = 0; i < kChain; ++i)
        area += std::string("\x02\x00\x04\x01\x02", 5);
    // Two states whose 'a' arc has distance 2 and so leads to the state right behind it, then one
    // whose 'a' arc has distance 0 and goes to the final state.
    area += std::string("\x01\x02\x02\x01\x02\x02\x01\x02\x00", 9);
    tdtest::TempFolder folder;
    const std::string path = folder.File("paths.tdf");
    tdtest::WriteBytes(path, tdtest::FileImage(std::string("x~y~aa", 6), area));
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CTransducer t(path.c_str(), mode);
        ASSERT_TRUE(t.IsLoaded());
        // The second pass must be cut in the same way: a walk stopped at its limit must not be
        // kept and later taken for a complete one.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            const std::vector<std::string> results = Lookup(t, "aaa", CTransducer::kReverse);
            EXPECT_TRUE(t.WasLookupCut());
            // The results found before the cut are kept.
            ASSERT_FALSE(results.empty());
            // The walk takes the first arc of each state first, which is the 'x' arc. One from the
            // start and 30 from the chain make 31 characters in front of "aaa".
            EXPECT_EQ(results.front(), std::string(kChain + 1, 'x') + "aaa");
        }
    }
}

TEST(TransducerOpen, DamagedFileWithMorePathsThanAFileHoldsWordPairsIsRefused)
{
    // As above with a chain of 31 and of 100 states: 2^31 and 2^100 paths.
    // Look-ups there would be cut and their words left untranslated: the
    // file is refused when it is opened, whether mapped or read.
    for (int chain : {31, 100}) {
        // 31 is the shortest chain that is refused, one more than the one accepted above. With 100
        // states a count kept in 64 bits would wrap to 0, so the counting has to stop at its limit
        // and not add up to the end.
        std::string area("\x01\x00\x03\x00", 4);
        for (int i = 0; i < chain; ++i)
            area += std::string("\x02\x00\x04\x01\x02", 5);
        area += std::string("\x01\x02\x00", 3);
        tdtest::TempFolder folder;
        const std::string path = folder.File("Pol.tdf");
        tdtest::WriteBytes(path, tdtest::FileImage(std::string("~x~yaa", 6), area));
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::to_string(chain) + " states, mode " + std::to_string(mode));
            CTransducer t;
            const std::string message = StrExceptionOf([&] { t.Open(path.c_str(), mode); });
            EXPECT_NE(message.find("Damaged Transducer file"), std::string::npos) << message;
            EXPECT_NE(message.find("Pol.tdf"), std::string::npos) << message;
            EXPECT_NE(message.find("more paths"), std::string::npos) << message;
            EXPECT_FALSE(t.IsLoaded());
        }
    }
}

TEST(TransducerOpen, AFileCountedOnceIsCountedAgainWhenItChanges)
{
    // A chain of n states: 2^n paths, refused from 31 on.
    auto chainFile = [](int chain) {
        std::string area("\x01\x00\x03\x00", 4);
        for (int i = 0; i < chain; ++i)
            area += std::string("\x02\x00\x04\x01\x02", 5);
        area += std::string("\x01\x02\x00", 3);
        return tdtest::FileImage(std::string("~x~yaa", 6), area);
    };
    tdtest::TempFolder folder;
    // The list of files already counted is kept below this folder, so the test starts with an
    // empty list and does not touch the user's own.
    const ScopedEnv cache("XDG_CACHE_HOME", folder.File("cache").c_str());
    const std::string path = folder.File("Pol.tdf");
    const std::string list = folder.File("cache") + "/dravolin/checked-transducers";
    tdtest::WriteBytes(path, chainFile(4));
    // Two separate objects open the unchanged file. The second should find it in the list and add
    // no further line.
    for (int open = 0; open < 2; ++open) {
        CTransducer t;
        EXPECT_EQ(t.Open(path.c_str(), 0), 0);
    }
    std::ifstream in(list);
    std::string line, second;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_FALSE(std::getline(in, second)) << "the same file was listed twice";
    // Damaged in place: no longer the file that was counted.
    tdtest::WriteBytes(path, chainFile(40));
    CTransducer t;
    EXPECT_NE(StrExceptionOf([&] { t.Open(path.c_str(), 0); }).find("more paths"), std::string::npos);
}

// A transducer without words can be searched, written and loaded. Its start state is a single zero
// count at 0, so the final state is at 1, and the two stay distinct: even the empty text finds
// nothing.
TEST(TransducerOpen, EmptyTransducerFindsNothing)
{
    CTransducer t;
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_TRUE(Lookup(t, "").empty());
    EXPECT_TRUE(Lookup(t, "a").empty());
    tdtest::TempFolder folder;
    t.SetReport(nullptr);
    ASSERT_EQ(t.Write(folder.File("empty.tdf").c_str()), 0);
    CTransducer loaded(folder.File("empty.tdf").c_str(), 0);
    ASSERT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.GetFinalState(), 1);
    EXPECT_TRUE(Lookup(loaded, "").empty());
}

TEST(TransducerOutput, KeepsCopiesInOrder)
{
    CTransducerOutput out;
    char text[] = "abc";
    out.Put(text);
    // Changing the buffer between the two calls shows that Put stored the characters and not the
    // pointer; otherwise both results would read "xbc".
    text[0] = 'x';
    out.Add(text);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetResults()[0], "abc");
    EXPECT_EQ(out.GetResults()[1], "xbc");
    out.Clear();
    EXPECT_EQ(out.GetCount(), 0);
}

} // namespace
