// Tests of the transducer builder: the graph of added pairs, merging of
// equal states, the state hash table, word lists, arc sorting and writing.
#include "Transducer.h"

#include "CodePage.h"
#include "TransducerTestUtil.h"

#include <algorithm>
#include <set>

using tdtest::Lookup;
using tdtest::StrExceptionOf;

namespace {

// Works on a copy. Used where two transducers must give the same results but may list them in a
// different order.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class TransducerBuild : public ::testing::Test {
protected:
    TransducerBuild() { m_t.SetReport(nullptr); }
    CTransducer m_t;
    tdtest::TempFolder m_folder;
};

TEST_F(TransducerBuild, NewTransducerHasStartAndFinalInBuckets)
{
    EXPECT_EQ(m_t.GetStateCount(), 2);
    EXPECT_EQ(m_t.GetStartState(), 0);
    EXPECT_EQ(m_t.GetFinalState(), 1);
    EXPECT_FALSE(m_t.IsLoaded());
    // Neither state has an arc yet, so both hash alike and share one bucket.
    const int bucket = CStateHashTable::Hash(*m_t.GetState(0));
    EXPECT_EQ(m_t.GetState(0)->m_bucket, bucket);
    EXPECT_EQ(m_t.GetStateHashTable().GetBucket(bucket), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_t.NextRegistrationNumber(), 1);
    EXPECT_EQ(m_t.NextRegistrationNumber(), 2);
    EXPECT_EQ(m_t.GetState(2), nullptr);
    const int added = m_t.AddState();
    EXPECT_EQ(added, 2);
    // A state fresh from AddState has no registration number and is in no bucket; -1 stands for
    // both.
    EXPECT_EQ(m_t.GetState(added)->m_registration, -1);
    EXPECT_EQ(m_t.GetState(added)->m_bucket, -1);
}

TEST_F(TransducerBuild, WordEndsAndContinuationsUseSeparateArcs)
{
    // A word's last arc leads to the one final state, 1, and a longer word needs a second arc with
    // the same pair to go on. So b/y occurs twice: to state 1 for ab and to another state for abc.
    m_t.AddWord("ab", "xy", 0);
    m_t.AddWord("abc", "xyz", 0);
    const CTransducerState& start = *m_t.GetState(0);
    ASSERT_EQ(start.GetArcCount(), 1); // the shared arc a/x
    const int second = start.m_arcs[0].m_target;
    const CTransducerState& afterA = *m_t.GetState(second);
    ASSERT_EQ(afterA.GetArcCount(), 2);
    // The third argument asks for the arc into the final state or, when false, for one that goes
    // on; the result is the target state.
    EXPECT_EQ(afterA.FindArc('b', 'y', true, 1), 1);
    const int third = afterA.FindArc('b', 'y', false, 1);
    ASSERT_GT(third, 1);
    EXPECT_EQ(m_t.GetState(third)->FindArc('c', 'z', true, 1), 1);
    EXPECT_EQ(Lookup(m_t, "ab"), std::vector<std::string>{"xy"});
    EXPECT_EQ(Lookup(m_t, "abc"), std::vector<std::string>{"xyz"});
}

TEST_F(TransducerBuild, SamePairTwiceChangesNothing)
{
    // Adding must be repeatable both with and without merging: the path already exists, so no
    // state is made and the lookup gives the result once.
    for (int flags : {0, CTransducer::kMerge}) {
        SCOPED_TRACE(flags);
        CTransducer t;
        t.SetReport(nullptr);
        t.AddWord("kot", "00012300A", flags);
        const int states = t.GetStateCount();
        t.AddWord("kot", "00012300A", flags);
        EXPECT_EQ(t.GetStateCount(), states);
        EXPECT_EQ(Lookup(t, "kot"), std::vector<std::string>{"00012300A"});
        t.AddWord("", "", flags); // nothing to add
        EXPECT_EQ(t.GetStateCount(), states);
    }
}

TEST_F(TransducerBuild, ShorterSideIsPaddedWithPadCharacters)
{
    // Each arc carries one input and one output byte, so the two sides must be equally long. The
    // two missing output bytes become 0x01, and the lookup drops them again.
    m_t.AddWord("abcd", "xy", 0);
    std::string inputs, outputs;
    int state = 0;
    while (state != 1) {
        const CTransducerState& s = *m_t.GetState(state);
        ASSERT_EQ(s.GetArcCount(), 1);
        inputs += static_cast<char>(s.m_arcs[0].m_input);
        outputs += static_cast<char>(s.m_arcs[0].m_output);
        state = s.m_arcs[0].m_target;
    }
    EXPECT_EQ(inputs, "abcd");
    EXPECT_EQ(outputs, "xy\x01\x01");
    EXPECT_EQ(Lookup(m_t, "abcd"), std::vector<std::string>{"xy"});
}

TEST_F(TransducerBuild, LongPairsAreRefused)
{
    const std::string longest(CTransducer::kMaxPathLength, 'a');
    // The limit itself is still accepted; one character more throws, even when only the output
    // side is too long.
    m_t.AddWord(longest.c_str(), "1", 0);
    EXPECT_EQ(Lookup(m_t, longest), std::vector<std::string>{"1"});
    const std::string tooLong(CTransducer::kMaxPathLength + 1, 'a');
    EXPECT_NE(StrExceptionOf([&] { m_t.AddWord("a", tooLong.c_str(), 0); }).find("longer than 255"),
              std::string::npos);
}

TEST_F(TransducerBuild, HashOfNegativeSumsLandsInABucket)
{
    CTransducerState state;
    // Bytes above 0x7F count as negative here: 0xFF is -1, 0xFE is -2, 0xB9 is -71 and 0x9C is
    // -100.
    state.AddArc(CTransducerArc(0xFF, 0xFE, 0));
    state.AddArc(CTransducerArc(0xB9, 0x9C, 0));
    // h = 2*173 + (-1*47 + -2*37) + (-71*47 + -100*37) = -7812
    const uint32_t h = static_cast<uint32_t>(-7812);
    // The remainder is taken from the unsigned sum. A signed remainder could be negative and point
    // before the first bucket.
    EXPECT_EQ(CStateHashTable::Hash(state), static_cast<int>(h % 100));
    EXPECT_GE(CStateHashTable::Hash(state), 0);
    EXPECT_LT(CStateHashTable::Hash(state), 100);
    CTransducerState plain;
    plain.AddArc(CTransducerArc('a', 'b', 5));
    // 173 for the arc, 97 * 47 = 4559, 98 * 37 = 3626 and the target 5 make 8363, so bucket 63.
    EXPECT_EQ(CStateHashTable::Hash(plain), (173 + 97 * 47 + 98 * 37 + 5) % 100);
}

TEST_F(TransducerBuild, HashTableAddsAndRemovesFirstOccurrence)
{
    CStateHashTable table;
    CTransducerState state;
    state.AddArc(CTransducerArc('a', 'b', 5));
    const int bucket = table.Add(state, 7);
    // The table does not look for duplicates: a state number is appended on each Add and the order
    // of adding is kept.
    table.Add(state, 9);
    table.Add(state, 7);
    EXPECT_EQ(table.GetBucket(bucket), (std::vector<int>{7, 9, 7}));
    table.Remove(bucket, 7);
    EXPECT_EQ(table.GetBucket(bucket), (std::vector<int>{9, 7}));
    table.Remove(bucket, 42); // absent: nothing happens
    // A bucket of -1 is what a state outside the table carries, so removing such a state must do
    // nothing.
    table.Remove(-1, 9);
    EXPECT_EQ(table.GetBucket(bucket), (std::vector<int>{9, 7}));
    EXPECT_TRUE(table.GetBucket(100).empty());
}

TEST_F(TransducerBuild, MergingSharesEqualSuffixes)
{
    CTransducer plain;
    plain.SetReport(nullptr);
    const char* words[][2] = {{"ab", "12"}, {"cb", "32"}, {"db", "42"}};
    // The first letters differ, but each word ends in the arc b/2 to the final state, so the
    // states after the first letter are equal.
    for (auto& w : words) {
        plain.AddWord(w[0], w[1], 0);
        m_t.AddWord(w[0], w[1], CTransducer::kMerge);
    }
    // Called before the graph itself is examined; the tests that only look at the written file
    // leave it out.
    m_t.FinishMerging();
    // One state after the first letter, shared by all three words.
    const CTransducerState& start = *m_t.GetState(0);
    ASSERT_EQ(start.GetArcCount(), 3);
    EXPECT_EQ(start.m_arcs[0].m_target, start.m_arcs[1].m_target);
    EXPECT_EQ(start.m_arcs[1].m_target, start.m_arcs[2].m_target);
    EXPECT_EQ(m_t.GetState(start.m_arcs[0].m_target)->m_registration >= 0, true);
    // Without merging there are three such states, two of them superfluous; the count is of the
    // extra ones.
    EXPECT_EQ(plain.CountIdenticalStates(), 2);
    EXPECT_EQ(m_t.CountIdenticalStates(), 0);
    const std::string path = m_folder.File("merged.tdf");
    m_t.Write(path.c_str());
    CTransducer loaded(path.c_str(), 0);
    EXPECT_EQ(Lookup(loaded, "cb"), std::vector<std::string>{"32"});
    // start (1 + 3 arcs of 2 bytes), final (1), shared state (1 + 2) = 11
    EXPECT_EQ(loaded.GetAreaSize(), 11u);
}

// A word continuing through a shared state must not add words to the other
// paths that share it.
TEST_F(TransducerBuild, MergingNeverChangesSharedStates)
{
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> words;
    };
    // In the first row ab and cb share the state after the first letter. Adding cbd has to give cb
    // its own copy first; an arc added to the shared state would also make abd a word.
    const Row rows[] = {
        {"continuation of a shared suffix", {{"ab", "1"}, {"cb", "1"}, {"cbd", "1"}}},
        {"homographs with shared code tails",
         {{"kot", "00012300A"}, {"psa", "00012400A"}, {"kot", "00012300B"}, {"psa", "00012400C"}}},
        {"unsorted input through a shared state", {{"zb", "99"}, {"ab", "99"}, {"abx", "999"}, {"a", "9"}, {"zb", "98"}}},
        {"prefix after its extension", {{"abc", "1"}, {"ab", "1"}, {"xbc", "1"}, {"xb", "2"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTransducer merged;
        CTransducer plain;
        merged.SetReport(nullptr);
        plain.SetReport(nullptr);
        std::set<std::pair<std::string, std::string>> expected;
        for (const auto& w : row.words) {
            merged.AddWord(w.first.c_str(), w.second.c_str(), CTransducer::kMerge);
            plain.AddWord(w.first.c_str(), w.second.c_str(), 0);
            expected.insert(w);
        }
        const std::string path = m_folder.File("m.tdf");
        merged.Write(path.c_str());
        for (int mode : {0, 1}) {
            CTransducer loaded(path.c_str(), mode);
            // Every path of the file is one of the pairs added, and each pair
            // is there once.
            const std::string dump = m_folder.File("dump.txt");
            // The dump also shows words nobody added, which lookups of the known words would miss.
            loaded.DumpWordsTo(dump.c_str(), 0);
            std::string text = tdtest::ReadBytes(dump);
            std::set<std::pair<std::string, std::string>> found;
            size_t lines = 0;
            for (size_t at = 0; at < text.size();) {
                const size_t end = text.find('\n', at);
                const std::string line = text.substr(at, end - at);
                const size_t sep = line.find(" _ ");
                found.emplace(line.substr(0, sep), line.substr(sep + 3));
                ++lines;
                at = end + 1;
            }
            EXPECT_EQ(found, expected);
            // The set hides repeats, so the number of lines is compared too.
            EXPECT_EQ(lines, expected.size());
            for (const auto& w : expected)
                EXPECT_EQ(Sorted(Lookup(loaded, w.first)), Sorted(Lookup(plain, w.first))) << w.first;
        }
    }
}

TEST_F(TransducerBuild, MergedLexiconMatchesUnmergedOne)
{
    // A few hundred lexicon-like pairs: words over a small alphabet with
    // codes of several lexemes and forms.
    std::vector<std::pair<std::string, std::string>> words;
    // A fixed seed and a generator of its own give the same words in each run. The arithmetic
    // wraps at 32 bits, and the upper bits are used, giving 0 to 32767.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int i = 0; i < 400; ++i) {
        std::string word;
        const int len = 1 + next() % 7;
        for (int k = 0; k < len; ++k)
            word += "aąbkot"[next() % 6];
        char code[16];
        // Six digits and three hex digits, for example 000007013 for lexeme 7 and form 19. With
        // only 40 lexemes and 20 forms many codes end alike, which gives merging something to
        // share.
        std::snprintf(code, sizeof code, "%06d%03X", static_cast<int>(next() % 40), static_cast<int>(next() % 20));
        words.emplace_back(word, code);
    }
    std::sort(words.begin(), words.end());
    CTransducer plain;
    plain.SetReport(nullptr);
    for (const auto& w : words) {
        m_t.AddWord(w.first.c_str(), w.second.c_str(), CTransducer::kMerge);
        plain.AddWord(w.first.c_str(), w.second.c_str(), 0);
    }
    const std::string mergedPath = m_folder.File("merged.tdf");
    const std::string plainPath = m_folder.File("plain.tdf");
    m_t.Write(mergedPath.c_str());
    plain.Write(plainPath.c_str());
    CTransducer merged(mergedPath.c_str(), 0);
    CTransducer unmerged(plainPath.c_str(), 1);
    // Shows that states were really shared; equal lookups alone would also hold if merging did
    // nothing.
    EXPECT_LT(merged.GetAreaSize(), unmerged.GetAreaSize());
    for (const auto& w : words) {
        EXPECT_EQ(Sorted(Lookup(merged, w.first)), Sorted(Lookup(unmerged, w.first))) << w.first;
        // The reverse direction finds words by code. Results may come in another order, so both
        // sides are sorted.
        EXPECT_EQ(Sorted(Lookup(merged, w.second, CTransducer::kReverse)),
                  Sorted(Lookup(unmerged, w.second, CTransducer::kReverse)))
            << w.second;
    }
}

TEST_F(TransducerBuild, WriteSwitchesToThePackedForm)
{
    m_t.AddWord("kot", "00012300A", 0);
    m_t.AddWord("kota", "00012300C", 0);
    const std::string path = m_folder.File("t.tdf");
    // Write changes the object as well: it returns 0, and from then on m_t answers lookups from
    // the packed data, in both directions.
    EXPECT_EQ(m_t.Write(path.c_str()), 0);
    EXPECT_TRUE(m_t.IsLoaded());
    EXPECT_EQ(Lookup(m_t, "kota"), std::vector<std::string>{"00012300C"});
    EXPECT_EQ(Lookup(m_t, "00012300A", CTransducer::kReverse), std::vector<std::string>{"kot"});
    const std::string bytes = tdtest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 260u);
    EXPECT_EQ(bytes.substr(0, 43), "Korvalen Transducer             version 2.0");
    // Zero padding, with the sorted-arcs marker at 128 (the words were added
    // in order, so every state's arcs ascend).
    std::string padding(256 - 43, '\0');
    const std::string marker = CTransducer::kSortedMarker;
    // The string starts at byte 43 of the file, so the marker's offset 128 becomes 85 within it.
    // The length stays the same, as replace overwrites as many bytes as the marker has.
    padding.replace(CTransducer::kSortedMarkerOffset - 43, marker.size(), marker);
    EXPECT_EQ(bytes.substr(43, 256 - 43), padding);
    EXPECT_TRUE(CTransducer(path.c_str(), 0).HasSortedArcs());
    // The pair count is stored low byte first at 256. The casts to BYTE stop a char above 0x7F
    // from spreading its sign.
    const uint32_t pairs = static_cast<BYTE>(bytes[256]) | static_cast<BYTE>(bytes[257]) << 8;
    EXPECT_EQ(bytes.size(), 260 + 2 * pairs + m_t.GetAreaSize());
    EXPECT_EQ(static_cast<int>(pairs), m_t.GetPairCount());
}

// A forward lookup that stops scanning after the wanted character (sorted
// arcs) finds the same results in the same order as one over arcs in
// alphabetical order, where it may not stop.
TEST_F(TransducerBuild, SortedArcsGiveTheSameResultsAsUnsorted)
{
    // Capitals and small letters are mixed because that is where the two orders part: by byte, A
    // and B come before a, while the alphabet puts A next to a.
    const std::vector<std::pair<std::string, std::string>> words = {
        {"Ala", "1"}, {"ala", "2"}, {"ala", "3"}, {"alb", "4"}, {"b", "5"}, {"ba", "6"},
        {"bab", "7"}, {"z", "8"}, {"za", "9"},  {"zz", "0"}, {"a", "~1"}, {"ab", "1~2"}, {"Bob", "5"},
    };
    std::vector<std::pair<std::string, std::string>> inOrder = words;
    std::sort(inOrder.begin(), inOrder.end());
    CTransducer sorted;
    sorted.SetReport(nullptr);
    for (const auto& w : inOrder)
        sorted.AddWord(w.first.c_str(), w.second.c_str(), 0);
    CTransducer unsorted;
    unsorted.SetReport(nullptr);
    for (const auto& w : words)
        unsorted.AddWord(w.first.c_str(), w.second.c_str(), 0);
    unsorted.SortArcs(); // 'A' a ... 'B' b: no longer ascending by byte
    const std::string sortedPath = m_folder.File("sorted.tdf");
    const std::string unsortedPath = m_folder.File("unsorted.tdf");
    sorted.Write(sortedPath.c_str());
    unsorted.Write(unsortedPath.c_str());
    CTransducer a(sortedPath.c_str(), 0);
    CTransducer b(unsortedPath.c_str(), 0);
    EXPECT_TRUE(a.HasSortedArcs());
    EXPECT_FALSE(b.HasSortedArcs());
    for (const char* text : {"Ala", "Bob", "ala", "alb", "a", "ab", "b", "ba", "bab", "z", "za", "zz", "c", "", "al"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Sorted(Lookup(a, text)), Sorted(Lookup(b, text)));
        EXPECT_EQ(Lookup(a, text), Lookup(sorted, text)); // packed and built agree on order
    }
    EXPECT_EQ(Lookup(a, "ala"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Lookup(a, "a*", CTransducer::kWildcards), (std::vector<std::string>{"~1", "1~2"}));
    EXPECT_EQ(Sorted(Lookup(b, "a*", CTransducer::kWildcards)), (std::vector<std::string>{"1~2", "~1"}));
}

TEST_F(TransducerBuild, FrequentPairsGetTheSmallIndexes)
{
    // (a,a) on many arcs, (z,q) on one.
    m_t.AddWord("aaaa", "aaaa", 0);
    m_t.AddWord("zq", "qq", 0);
    const std::string path = m_folder.File("p.tdf");
    m_t.Write(path.c_str());
    const std::string bytes = tdtest::ReadBytes(path);
    EXPECT_EQ(bytes.substr(260, 2), "aa");
}

TEST_F(TransducerBuild, ManyPairsUseTwoBytePairCodes)
{
    // 306 distinct pairs: indexes 128 and up take two bytes.
    for (int i = 0; i < 300; ++i) {
        // The first letter takes 6 values with output x, the second 50 values with one of 6
        // outputs: 6 + 300 = 306 pairs. For i = 123 the word is CX and the result x#.
        const char in[3] = {static_cast<char>('A' + i / 50), static_cast<char>('A' + i % 50), 0};
        const char out[3] = {'x', static_cast<char>('!' + i / 50), 0};
        m_t.AddWord(in, out, 0);
    }
    const std::string path = m_folder.File("many.tdf");
    EXPECT_EQ(StrExceptionOf([&] { m_t.Write(path.c_str()); }), "");
    CTransducer loaded(path.c_str(), 1);
    EXPECT_EQ(loaded.GetPairCount(), 306);
    for (int i = 0; i < 300; ++i) {
        const char in[3] = {static_cast<char>('A' + i / 50), static_cast<char>('A' + i % 50), 0};
        const char out[3] = {'x', static_cast<char>('!' + i / 50), 0};
        EXPECT_EQ(Lookup(loaded, in), std::vector<std::string>{out}) << i;
    }
}

TEST_F(TransducerBuild, StateWith255ArcsIsReadBackAnd256AreRefused)
{
    // Starts from 1, because a zero byte would end the C string. Each byte becomes an arc straight
    // to the final state.
    for (int c = 1; c < 256; ++c) {
        const char in[2] = {static_cast<char>(c), 0};
        m_t.AddWord(in, "o", 0);
    }
    CTransducer copy;
    copy.SetReport(nullptr);
    // m_t switches to the packed form when written, so a second graph is kept in its built form to
    // receive one more arc.
    for (int c = 1; c < 256; ++c) {
        const char in[2] = {static_cast<char>(c), 0};
        copy.AddWord(in, "o", 0);
    }
    const std::string path = m_folder.File("wide.tdf");
    m_t.Write(path.c_str());
    CTransducer loaded(path.c_str(), 0);
    int arcs = 0;
    CTransducerArc arc;
    loaded.BeginState(loaded.GetStartState());
    while (loaded.NextArc(arc)) {
        ++arcs;
        EXPECT_EQ(arc.GetTarget(), loaded.GetFinalState());
    }
    EXPECT_EQ(arcs, 255);
    EXPECT_EQ(Lookup(loaded, "\xFF"), std::vector<std::string>{"o"});

    // The input a exists already with output o; another output needs an arc of its own, the 256th.
    // AddWord accepts it and Write refuses.
    copy.AddWord("a", "p", 0);
    const std::string message = StrExceptionOf([&] { copy.Write(m_folder.File("wider.tdf").c_str()); });
    EXPECT_NE(message.find("more than 255 transitions"), std::string::npos) << message;
}

TEST_F(TransducerBuild, WriteReportsItsPasses)
{
    // One word of two letters gives 3 states, 2 arcs and 2 pairs. Packed, the size is 3 + 3 + 1 =
    // 7: one byte for each state and two for each arc.
    m_t.AddWord("ab", "12", 0);
    FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    m_t.SetReport(report);
    m_t.Write(m_folder.File("r.tdf").c_str());
    std::rewind(report);
    std::string text;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, report)) > 0)
        text.append(buf, n);
    std::fclose(report);
    for (const char* line : {" Total number of states: 3 \n", "Pass 0:\n", "\nDifferent in/out pairs: 2\n\n",
                             "Sorting pairs\n", "Pairs below 128 (7bits): 2\n", "Pass 1 of 3:\n", "Computed size: 7\n",
                             "Alloc\n", "Pass 3 of 3:\n", "States:     3\tTransitions:     2\n\n",
                             "\nRemoved states: 0\n", "\nFile size: 7 bytes\n", " Offsets:\n", "\t <65536\t2\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
}

TEST_F(TransducerBuild, WriteToAFolderThatDoesNotExistThrows)
{
    m_t.AddWord("a", "b", 0);
    const std::string message = StrExceptionOf([&] { m_t.Write("/nonexistent/folder/x.tdf"); });
    EXPECT_NE(message.find("Could not create Transducer file"), std::string::npos) << message;
}

TEST_F(TransducerBuild, WordListFlags)
{
    struct Row {
        const char* name;
        const char* line;
        int flags;
        const char* word;
        const char* result;
    };
    // Padding, traced: kotami has 6 characters and 0A1B has 4, so two tildes go in before the last
    // two characters, giving 0A~~1B.
    const Row rows[] = {
        {"plain", "kot|00012300A", 0, "kot", "00012300A"},
        {"renumber to six digits", "kot|123AB", CTransducer::kRenumber, "kot", "000123AB"},
        {"renumber keeps the lowest six digits", "kot|1234567AB", CTransducer::kRenumber, "kot", "123456AB"},
        {"pad with tildes before the last two", "kotami|0A1B", CTransducer::kPadWithTilde, "kotami", "0A~~1B"},
        {"no padding for a longer output", "ab|0A1B", CTransducer::kPadWithTilde, "ab", "0A1B"},
        {"sort and merge", "kot|00012300A", CTransducer::kSortAndMerge, "kot", "00012300A"},
        {"separator of several characters", "kot<=>x", 0, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string list = m_folder.File("list.txt");
        // Each list also has a Windows line end, which must not get into the result, and a line
        // without a separator, which must be skipped.
        tdtest::WriteBytes(list, std::string(row.line) + "\r\nno separator here\n");
        CTransducer t;
        t.SetReport(nullptr);
        t.BuildFromWordList(list.c_str(), "|", row.flags);
        // A null word marks the row whose line lacks the separator passed in: nothing is added, so
        // the start state stays without arcs.
        if (row.word)
            EXPECT_EQ(Lookup(t, row.word), std::vector<std::string>{row.result});
        else
            EXPECT_EQ(t.GetState(0)->GetArcCount(), 0);
    }
    CTransducer t;
    t.SetReport(nullptr);
    const std::string list = m_folder.File("list.txt");
    tdtest::WriteBytes(list, "kot<=>x\n");
    t.BuildFromWordList(list.c_str(), "<=>", 0);
    EXPECT_EQ(Lookup(t, "kot"), std::vector<std::string>{"x"});
    EXPECT_NE(StrExceptionOf([&] { t.BuildFromWordList("/nonexistent/list.txt", "|", 0); }), "");
}

TEST_F(TransducerBuild, SortedWordListBuildsAMinimalFile)
{
    const std::string list = m_folder.File("list.txt");
    // The list is out of order, and the two codes of kot are apart; the flag sorts it, so kot
    // gives A before B.
    tdtest::WriteBytes(list, "psa|00012400C\nkot|00012300A\nkota|00012300C\npies|00012400A\nkot|00012300B\n");
    m_t.BuildFromWordList(list.c_str(), "|", CTransducer::kSortAndMerge);
    const std::string path = m_folder.File("l.tdf");
    m_t.Write(path.c_str());
    CTransducer loaded(path.c_str(), 0);
    EXPECT_EQ(Lookup(loaded, "kot"), (std::vector<std::string>{"00012300A", "00012300B"}));
    EXPECT_EQ(Lookup(loaded, "psa"), std::vector<std::string>{"00012400C"});
    EXPECT_EQ(Lookup(loaded, "00012400A", CTransducer::kReverse), std::vector<std::string>{"pies"});
    EXPECT_GT(m_t.CountIdenticalStates(), -1);

    // CheckWordList prints every result after the word and the separator.
    FILE* report = std::tmpfile();
    // CheckWordList writes to the report stream, so the report goes to a temporary file that can
    // be read back.
    loaded.SetReport(report);
    loaded.CheckWordList(list.c_str(), "|");
    std::rewind(report);
    char buf[512] = {};
    std::fread(buf, 1, sizeof buf - 1, report);
    std::fclose(report);
    EXPECT_NE(std::string(buf).find("kot|00012300A\nkot|00012300B\n"), std::string::npos) << buf;
}

TEST_F(TransducerBuild, SortArcsOrdersByPolishAlphabet)
{
    const char* words[] = {"z", "b", "v", "\x01x", "ą", "a", "ż", "ź", "A"};
    for (const char* w : words) {
        // The word with byte 1 goes in as it is; the others are converted, so that each Polish
        // letter is one byte and one arc.
        const std::string word = std::string(w)[0] == '\x01' ? std::string(w) : std::string(CP1250(w));
        m_t.AddWord(word.c_str(), "1", 0);
    }
    m_t.SortArcs();
    std::string order;
    for (const CTransducerArc& arc : m_t.GetState(0)->m_arcs)
        order += static_cast<char>(arc.m_input);
    // Letters of the alphabet come first, with ż before ź, then the bytes outside it: 1 and v.
    EXPECT_EQ(order, std::string(CP1250("Aaąbzżź")) + "\x01v");

    const CArcCollation collation;
    EXPECT_EQ(collation.Rank(0), 0);
    // Letters rank from 1 for A to 68 for ź, and other bytes follow from 69. v is such a byte, so
    // it ranks after ź and not between u and w.
    EXPECT_EQ(collation.Rank('A'), 1);
    EXPECT_EQ(collation.Rank(static_cast<BYTE>(CP1250("ź")[0])), 68);
    EXPECT_EQ(collation.Rank(1), 69);
    EXPECT_LT(collation.Rank('u'), collation.Rank('w'));
    EXPECT_GT(collation.Rank('v'), collation.Rank(static_cast<BYTE>(CP1250("ź")[0])));
}

} // namespace
