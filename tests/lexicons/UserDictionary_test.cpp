// Tests of CUserDictionary: the file format both ways, damaged files, safe
// saving, entry order, look-ups with contexts and lexeme resolution.
#include "UserDictionary.h"

#include "CodePage.h"
#include "UserDictFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace userdict_test;
using namespace std::string_literals;

namespace {

const char kHeader[] = "//DV3UserDictionary ver.2.0";
const char kFormatError[] = "--- format ---";
const char kMissing[] = "--- missing ---";

// Builds an entry whose defaults mean: no part of speech (-1), general context (40) and no lexeme
// number (0). The ids are set after construction because the constructor used here does not take
// them.
CUserDictEntry Entry(const char* source, const char* translation, int pos = -1, int context = 40, int sourceId = 0,
                     int targetId = 0) {
    CUserDictEntry entry(source, translation, pos, context);
    entry.m_sourceLexemeId = sourceId;
    entry.m_targetLexemeId = targetId;
    return entry;
}

class UserDictionaryTest : public UserDictFixture {
protected:
    // Writes the lines to d.dvu in the test's folder, replacing that file, and loads it. Tests
    // that save to PathOf("d.dvu") therefore write over the file they loaded. Format 0 is the
    // current file format, 1 the old one.
    int LoadLines(CUserDictionary& dictionary, const std::vector<std::string>& lines, int source = kEnglish,
                  int target = kPolish, int format = 0) {
        std::string path = WriteLines("d.dvu", lines);
        return dictionary.Load(path.c_str(), source, target, format, kFormatError, kMissing);
    }
};

TEST_F(UserDictionaryTest, EntryOrderFollowsAllFieldsInTurn) {
    // In most rows a later field points the other way, so skipping the deciding field would turn
    // the result round. "Abc" comes before "abc" because 'A' is 0x41 and 'a' is 0x61, although its
    // translation "z" is the greater. The letter ż is 0xBF in CP1250 and follows 'z' (0x7A) only
    // if bytes compare as unsigned. Likewise lexeme -1 is the largest unsigned value, while part
    // of speech -1 is below 0.
    struct Row {
        const char* name;
        CUserDictEntry less, more;
    } rows[] = {
        {"source byte-wise", Entry("Abc", "z"), Entry("abc", "a")},
        {"source bytes unsigned", Entry("z", "a"), Entry(CP1250("ż"), "a")},
        {"source lexeme unsigned", Entry("a", "z", -1, 40, 5), Entry("a", "a", -1, 40, -1)},
        {"part of speech signed", Entry("a", "z", -1, 40, 5), Entry("a", "a", 0, 40, 5)},
        {"target lexeme before translation", Entry("a", "z", 0, 40, 5, 1), Entry("a", "a", 0, 40, 5, 2)},
        {"translation", Entry("a", "a", 0, 40), Entry("a", "b", 0, 0)},
        {"context last", Entry("a", "a", 0, 0), Entry("a", "a", 0, 40)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both directions are checked, since sorting needs an order in which two entries are never
        // each less than the other.
        EXPECT_TRUE(row.less < row.more);
        EXPECT_FALSE(row.more < row.less);
    }
    CUserDictionary dictionary;
    // Added in descending order, so the checks after Sort fail if it leaves the entries as they
    // came.
    dictionary.AddEntry(rows[1].more, false);
    dictionary.AddEntry(rows[0].more, false);
    dictionary.AddEntry(rows[0].less, false);
    dictionary.Sort();
    EXPECT_EQ(CString("Abc"), dictionary.GetEntry(0)->m_source);
    EXPECT_EQ(CString("abc"), dictionary.GetEntry(1)->m_source);
    EXPECT_EQ(CString(CP1250("ż")), dictionary.GetEntry(2)->m_source);
}

TEST_F(UserDictionaryTest, EqualityIgnoresLexemeIds) {
    // Equality compares source, translation, part of speech and context. The less-than operator
    // also looks at lexeme ids, so two equal entries can still have a fixed order between them.
    EXPECT_TRUE(Entry("a", "b", 0, 3, 1, 2) == Entry("a", "b", 0, 3, 7, 8));
    EXPECT_FALSE(Entry("a", "b", 0, 3) == Entry("a", "b", 1, 3));
    EXPECT_FALSE(Entry("a", "b", 0, 3) == Entry("a", "b", 0, 4));
}

TEST_F(UserDictionaryTest, RoundTripKeepsEntriesAndJoinsTranslationsOfOneSource) {
    CUserDictionary dictionary;
    // Loading a file without entries first gives the dictionary a good status and a path; Save
    // refuses a dictionary that has neither.
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//my words", ""}));
    EXPECT_EQ(CString("my words"), dictionary.GetDescription());
    // With true, AddEntry refuses an entry equal to one already held; with false it accepts
    // duplicates.
    dictionary.AddEntry(Entry("house", CP1250("dom"), 0, 40, 12, 34), true);
    dictionary.AddEntry(Entry("house", "budynek", 0, 0, 12), true);
    dictionary.AddEntry(Entry("run", "biec", 1), true);
    dictionary.AddEntry(Entry("in spite of", CP1250("mimo że"), -1, 33), true);
    dictionary.AddEntry(Entry("plain", CP1250("zwykły"), -1, 35), true);
    std::string path = PathOf("d.dvu");
    ASSERT_EQ(udsOk, dictionary.Save(path.c_str(), {kEnglish, kPolish, 0}));

    // Entries are written in sorted order. The two "house" entries agree in source, part of speech
    // and ID, so they share a line, and "budynek" comes first because its target lexeme 0 is below
    // 34. Values that say nothing are left out: ID 0, part of speech -1 and the general context
    // 40.
    std::string expected = std::string(kHeader) + "\r\n//EngPol\r\n//my words\r\n\r\n" +
                           "house[PART=NOUN0 ID=12] _ budynek[CTX=+econ] ; dom[ID=34]\r\n" +
                           "in spite of _ " + CP1250("mimo że") + "[CTX=+amer]\r\n" +
                           "plain _ " + CP1250("zwykły") + "[CTX=+t]\r\n" + "run[PART=VERB] _ biec\r\n";
    EXPECT_EQ(expected, ReadFile(path));

    CUserDictionary again;
    ASSERT_EQ(udsOk, again.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    // Must hold before the loop, which uses one index for both dictionaries.
    ASSERT_EQ(dictionary.GetEntryCount(), again.GetEntryCount());
    for (int i = 0; i < again.GetEntryCount(); ++i) {
        SCOPED_TRACE(i);
        const CUserDictEntry& a = *dictionary.GetEntry(i);
        const CUserDictEntry& b = *again.GetEntry(i);
        EXPECT_EQ(a.m_source, b.m_source);
        EXPECT_EQ(a.m_translation, b.m_translation);
        EXPECT_EQ(a.m_partOfSpeech, b.m_partOfSpeech);
        EXPECT_EQ(a.m_sourceLexemeId, b.m_sourceLexemeId);
        EXPECT_EQ(a.m_targetLexemeId, b.m_targetLexemeId);
        EXPECT_EQ(a.m_context, b.m_context);
    }
    // Five entries but four headwords: both "house" entries have the same source and part of
    // speech.
    EXPECT_EQ(4, again.CountHeadwords());
}

// Covers the last domain numbers before the general context 40, and a CR without LF, which is text
// and must not end a line.
TEST_F(UserDictionaryTest, SaveKeepsTheLateContextsAndALoneCarriageReturn) {
    const struct {
        const char* name;
        CUserDictEntry entry;
    } rows[] = {
        {"+t", Entry("a", "b", -1, 35)},
        {"+n", Entry("c", "d", -1, 36)},
        {"+r", Entry("e", "f", -1, 37)},
        {"+alt", Entry("g", "h", -1, 38)},
        {"+comp", Entry("i", "j", -1, 39)},
        {"lone CR in the translation", Entry("k", "l\rm")},
        {"lone CR in the source", Entry("n\ro", "p")},
    };
    CUserDictionary dictionary;
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", ""}));
    for (const auto& row : rows)
        dictionary.AddEntry(row.entry, false);
    ASSERT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));
    CUserDictionary again;
    ASSERT_EQ(udsOk, again.Load(PathOf("d.dvu").c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Looks each entry up by its source, so the check does not depend on where sorting put it.
        std::vector<CUserDictTranslation> found = again.FindEntriesBySource(row.entry.m_source);
        ASSERT_EQ(1u, found.size());
        EXPECT_EQ(row.entry.m_translation, found[0].m_translation);
        EXPECT_EQ(row.entry.m_context, found[0].m_context);
    }
}

TEST_F(UserDictionaryTest, SavedLinesStayWithinTheReadersLimit) {
    CUserDictionary dictionary;
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", ""}));
    // A line break in the description would push its second half out of the header. CR and LF each
    // turn into a blank, which is why two blanks are expected after loading.
    dictionary.SetDescription("two\r\nlines");
    // Joined on one line these translations would take over 50,000 characters, more than the
    // reader accepts. Save has to spread them over several lines and repeat the source on each.
    for (int i = 0; i < 3000; ++i)
        dictionary.AddEntry(Entry("many", ("translation" + std::to_string(i)).c_str()), false);
    dictionary.AddEntry(Entry("aaa", std::string(12000, 'x').c_str()), false);  // too long for any line
    // Shares its source with the overlong entry just before it. It gets lost if both are put on
    // one line or if writing gives up after the long one.
    dictionary.AddEntry(Entry("aaa", "zshort"), false);  // after it in order, on a line of its own
    dictionary.AddEntry(Entry("a", "b"), false);
    dictionary.AddEntry(Entry("zzz", "last"), false);
    // An entry too long for the reader does not make the save fail; it shows only at the next
    // load.
    ASSERT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));

    CUserDictionary again;
    // The entry no line can hold comes back as an unread line, kept whole.
    ASSERT_EQ(udsMalformedLines, again.Load(PathOf("d.dvu").c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    ASSERT_EQ(1u, again.GetUnreadLines().size());
    EXPECT_EQ(CString(("aaa _ " + std::string(12000, 'x')).c_str()), again.GetUnreadLines()[0].m_text);
    EXPECT_EQ(CString("two  lines"), again.GetDescription());
    // Added were 3000 + 4 entries; the one with 12,000 characters comes back as an unread line,
    // which leaves 3003.
    EXPECT_EQ(3003, again.GetEntryCount());  // all but the one no line can hold
    EXPECT_EQ(1u, again.FindEntriesBySource("aaa").size());
    EXPECT_EQ(1u, again.FindEntriesBySource("a").size());
    EXPECT_EQ(3000u, again.FindEntriesBySource("many").size());
    EXPECT_EQ(1u, again.FindEntriesBySource("zzz").size());
}

TEST_F(UserDictionaryTest, OldFormatWritesItsOwnHeaderAndDropsUnknownDomains) {
    CUserDictionary dictionary;
    // Format 1 selects the old header. The languages are passed as English, Polish, yet the file
    // says PolEng and that decides the direction.
    ASSERT_EQ(udsOk, LoadLines(dictionary, {"//WRA2UserDictionary ver.1.0", "//PolEng", "//"}, kEnglish, kPolish, 1));
    EXPECT_EQ(kPolish, dictionary.GetSourceLanguage());
    // The domain is dropped but the entry stays: it is written as plain "a _ b" and would load
    // again as general. Context 16 is known to the old format and keeps its label.
    dictionary.AddEntry(Entry("a", "b", -1, 17), true);   // "+astr": unknown to the old format
    dictionary.AddEntry(Entry("c", "d", -1, 16), true);
    ASSERT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), dictionary.GetLanguages()));
    // The blank line after the description is written even though the loaded file had none.
    EXPECT_EQ("//WRA2UserDictionary ver.1.0\r\n//PolEng\r\n//\r\n\r\na _ b\r\nc _ d[CTX=+ling]\r\n",
              ReadFile(PathOf("d.dvu")));
}

TEST_F(UserDictionaryTest, EntryLinesParse) {
    // One line of input per row, with the entries it must give. Unusable attributes fall back to
    // the defaults and keep the entry: an unknown part gives -1, an unknown context 40, an ID that
    // is no number or too large 0. A missing source or translation, in contrast, makes the line
    // malformed. In the last row the blanks shrink to "kot ; ; kotka"; the first " ; " is cut off
    // and "; kotka" has no full separator left, so it stays as it is.
    struct Row {
        const char* name;
        const char* line;
        std::vector<CUserDictEntry> entries;
        int status = udsOk;
    } rows[] = {
        {"plain", "cat _ kot", {Entry("cat", "kot")}},
        {"blanks normalised", "  big   cat\t _  kot  ", {Entry("big cat", "kot")}},
        {"two translations", "cat _ kot ; kotka", {Entry("cat", "kot"), Entry("cat", "kotka")}},
        {"comment cut, also in a translation", "cat _ kot // ; kotka", {Entry("cat", "kot")}},
        {"duplicates dropped", "cat _ kot ; kot", {Entry("cat", "kot")}},
        {"source attributes", "cat[PART=NOUN0 ID=77] _ kot", {Entry("cat", "kot", 0, 40, 77)}},
        {"attributes any order", "cat[ID=77 PART=VERB] _ kot", {Entry("cat", "kot", 1, 40, 77)}},
        {"unknown part", "cat[PART=NOSUCH] _ kot", {Entry("cat", "kot")}},
        {"context upper case", "cat _ kot[CTX=+ECON]", {Entry("cat", "kot", -1, 0)}},
        {"empty context is the general one", "cat _ kot[ID=5 CTX=]", {Entry("cat", "kot", -1, 40, 0, 5)}},
        {"unknown context", "cat _ kot[CTX=+nothing]", {Entry("cat", "kot")}},
        {"context in the source ignored", "cat[CTX=+econ] _ kot", {Entry("cat", "kot")}},
        {"part in the translation ignored", "cat _ kot[PART=VERB]", {Entry("cat", "kot")}},
        {"id that is no number", "cat[ID=x9] _ kot[ID=99999999999999]", {Entry("cat", "kot")}},
        {"empty source after attributes is kept as an unread line", "[PART=NOUN0] _ kot", {}, udsMalformedLines},
        {"empty translation piece", "cat _ kot ;  ; kotka", {Entry("cat", "kot"), Entry("cat", "; kotka")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        EXPECT_EQ(row.status, LoadLines(dictionary, {kHeader, "//EngPol", "//", "", row.line}));
        // A line that gives no entry must be kept as an unread line and not just lower the status.
        EXPECT_EQ(row.status == udsOk ? 0u : 1u, dictionary.GetUnreadLines().size());
        std::vector<CUserDictEntry> expected = row.entries;
        // Load leaves the entries sorted, so the expected ones are put in the same order before
        // comparing by index.
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(static_cast<int>(expected.size()), dictionary.GetEntryCount());
        // Field by field, because the equality operator would not notice different lexeme ids.
        for (size_t i = 0; i < expected.size(); ++i) {
            const CUserDictEntry& got = *dictionary.GetEntry(static_cast<int>(i));
            EXPECT_EQ(expected[i].m_source, got.m_source);
            EXPECT_EQ(expected[i].m_translation, got.m_translation);
            EXPECT_EQ(expected[i].m_partOfSpeech, got.m_partOfSpeech);
            EXPECT_EQ(expected[i].m_context, got.m_context);
            EXPECT_EQ(expected[i].m_sourceLexemeId, got.m_sourceLexemeId);
            EXPECT_EQ(expected[i].m_targetLexemeId, got.m_targetLexemeId);
        }
    }
}

TEST_F(UserDictionaryTest, EntriesComeBackAsTheyWereSaved) {
    // " _ " separates source from translation, so a source with an underscore word has to be
    // escaped on saving. The rows with a backslash check that a source which already looks escaped
    // is not changed by the way back.
    const struct Row {
        const char* name;
        CUserDictEntry entry;
    } rows[] = {
        {"source ending in an underscore word", Entry("foo _", "bar")},
        {"underscore word inside the source", Entry("a _ b", "c")},
        {"underscore word and attributes", Entry("set _", "zbior", 0, 40, 12)},
        {"escaped-looking word in the source", Entry("x \\_ y", "z")},
        {"backslash and underscore ending the source", Entry("x \\_", "z")},
        {"underscore word first", Entry("_ lead", "prowadz")},
        {"translation starting with an underscore word", Entry("foo", "_ bar")},
        {"source with a lone CR", Entry("a\rb", "c")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", ""}));
        ASSERT_TRUE(dictionary.AddEntry(row.entry, false));
        ASSERT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));
        CUserDictionary again;
        ASSERT_EQ(udsOk, again.Load(PathOf("d.dvu").c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
        // A source split at the wrong underscore can give another number of entries; the file's
        // text is printed then.
        ASSERT_EQ(1, again.GetEntryCount()) << ReadFile(PathOf("d.dvu"));
        EXPECT_EQ(row.entry.m_source, again.GetEntry(0)->m_source);
        EXPECT_EQ(row.entry.m_translation, again.GetEntry(0)->m_translation);
        EXPECT_EQ(row.entry.m_sourceLexemeId, again.GetEntry(0)->m_sourceLexemeId);
    }
    // A file written before sources were escaped still reads as it did.
    CUserDictionary old;
    // Unescaped lines split at the first " _ ", so the source is "foo" and the translation "_
    // bar". A backslash that does not stand before an underscore is an ordinary character.
    ASSERT_EQ(udsOk, LoadLines(old, {kHeader, "//EngPol", "//", "", "foo _ _ bar", "big \\ cat _ kot"}));
    ASSERT_EQ(2, old.GetEntryCount());
    EXPECT_EQ(CString("big \\ cat"), old.GetEntry(0)->m_source);
    EXPECT_EQ(CString("foo"), old.GetEntry(1)->m_source);
    EXPECT_EQ(CString("_ bar"), old.GetEntry(1)->m_translation);
}

// Two users of one file (library users here, processes below): each save
// keeps what the other one added and removed since it read the file.
TEST_F(UserDictionaryTest, TwoUsersOfOneFileKeepEachOthersChanges) {
    // Both users start from cat and dog. The first saves bird and cat; the second, still holding
    // dog, must not bring it back and must pick up bird; the first then picks up fish. So Save has
    // to compare the file with what was loaded, and not simply write its own entries or unite the
    // two lists.
    const std::string path = WriteLines("d.dvu", {kHeader, "//EngPol", "//shared", "", "cat _ kot", "dog _ pies"});
    CUserDictionary first, second;
    ASSERT_EQ(udsOk, first.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    ASSERT_EQ(udsOk, second.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    first.AddEntry(Entry("bird", "ptak"), false);
    first.RemoveEntry(Entry("dog", "pies"));
    ASSERT_EQ(udsOk, first.Save(path.c_str(), first.GetLanguages()));
    second.AddEntry(Entry("fish", "ryba"), false);
    second.SetDescription("renamed");
    ASSERT_EQ(udsOk, second.Save(path.c_str(), second.GetLanguages()));
    first.AddEntry(Entry("horse", "kon"), false);
    // The first user never touched the description, so its old "shared" must not replace the
    // "renamed" now in the file.
    ASSERT_EQ(udsOk, first.Save(path.c_str(), first.GetLanguages()));

    CUserDictionary result;
    ASSERT_EQ(udsOk, result.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    std::vector<std::string> sources;
    for (const CUserDictEntry& entry : result.GetEntries())
        sources.push_back(entry.m_source.str());
    // The order is the sorted one, and the absence of "dog" shows that a removal survives a save
    // by someone who still had the entry.
    EXPECT_EQ((std::vector<std::string>{"bird", "cat", "fish", "horse"}), sources);
    EXPECT_EQ(CString("renamed"), result.GetDescription());
    EXPECT_EQ(4, first.GetEntryCount());  // the saver holds the merged entries

    // A file another program left damaged is not overwritten.
    CUserDictionary third;
    ASSERT_EQ(udsOk, third.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    WriteRaw("d.dvu", "not a dictionary any more\r\n");
    third.AddEntry(Entry("cow", "krowa"), false);
    // Save reads the file again in order to merge. If it is no longer a dictionary, the save is
    // refused, although this dictionary itself was loaded well.
    EXPECT_EQ(udsBadFormat, third.Save(path.c_str(), third.GetLanguages()));
    EXPECT_EQ("not a dictionary any more\r\n", ReadFile(path));
}

// Needs real processes: it checks that reading, merging and replacing the file is one step for
// other processes too. If the two saves overlapped, the later one would drop the words of the
// earlier.
TEST_F(UserDictionaryTest, TwoProcessesSavingOneFileAtOnceLoseNothing) {
    const std::string path = WriteLines("d.dvu", {kHeader, "//EngPol", "//", "", "cat _ kot"});
    constexpr int kEach = 40;
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit. Returning would run the rest of the test in the
        // child, and TearDown would delete the folder both processes use. A failed check in the
        // child would not reach the parent either, so failures are counted and passed as the exit
        // code.
        if (pid == 0) {
            CUserDictionary dictionary;
            // The comparison gives 0 or 1, so a failed load counts as the first failure.
            int failures = dictionary.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing) != udsOk;
            for (int i = 0; i < kEach; ++i) {
                // The process number is part of the word, for example "p0w3" and "p1w3", so the
                // two children never add equal entries.
                const std::string word = "p" + std::to_string(process) + "w" + std::to_string(i);
                dictionary.AddEntry(Entry(word.c_str(), "x"), false);
                failures += dictionary.Save(path.c_str(), dictionary.GetLanguages()) != udsOk;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        // The exit code has a meaning only if the child ended normally, so that is tested first; a
        // child killed by a signal fails here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CUserDictionary result;
    ASSERT_EQ(udsOk, result.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    // 1 + 2 * 40 = 81: the entry from the start and each word of both children.
    EXPECT_EQ(1 + 2 * kEach, result.GetEntryCount());
}

TEST_F(UserDictionaryTest, DamagedFiles) {
    // Damage in the header or the direction refuses the whole file, while damage in an entry line
    // costs only that line. The direction may differ in case and blanks. A file that ends before
    // the description still loads, with the format text as its description. The row with a NUL
    // byte uses a string literal with the s suffix, because a plain literal would end at that
    // byte.
    struct Row {
        const char* name;
        std::string text;
        int status;
        int entries;
        const char* description;
    } rows[] = {
        {"empty file", "", udsBadFormat, 0, kFormatError},
        {"wrong header", "//DV3UserDictionary ver.2.1\r\n//EngPol\r\n//d\r\n\r\na _ b\r\n", udsBadFormat, 0, kFormatError},
        {"header of the old format", "//WRA2UserDictionary ver.1.0\r\n//EngPol\r\n//d\r\n", udsBadFormat, 0, kFormatError},
        {"direction without slashes", "//DV3UserDictionary ver.2.0\r\nEngPol\r\n//d\r\n", udsBadFormat, 0, kFormatError},
        {"unknown direction", "//DV3UserDictionary ver.2.0\r\n//EngGer\r\n//d\r\n", udsBadFormat, 0, kFormatError},
        {"direction in lower case", "//DV3UserDictionary ver.2.0\r\n// engpol \r\n//d\r\n", udsOk, 0, "d"},
        {"no description line", "//DV3UserDictionary ver.2.0\r\n//EngPol", udsOk, 0, kFormatError},
        {"line without separator", "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//d\r\n\r\nnothing\r\na _ b\r\n",
         udsMalformedLines, 1, "d"},
        {"separator at the end", "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//d\r\na _ \r\n", udsMalformedLines, 0, "d"},
        {"LF line ends and a NUL byte", "//DV3UserDictionary ver.2.0\n//EngPol\n//d\na\0x _ b\n"s, udsOk, 1,
         "d"},
        {"overlong line is kept and the reading goes on",
         "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//d\r\na _ b\r\n" + std::string(20000, 'x') + " _ y\r\nc _ d\r\n",
         udsMalformedLines, 2, "d"},
        {"overlong header", std::string(20000, '/') + "\r\n", udsBadFormat, 0, kFormatError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        // An entry held before loading shows the difference: a refused file leaves it in place, an
        // accepted one replaces it.
        dictionary.AddEntry(Entry("old", "stary"), false);
        std::string path = WriteRaw("d.dvu", row.text);
        EXPECT_EQ(row.status, dictionary.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
        EXPECT_EQ(row.status, dictionary.GetStatus());
        EXPECT_EQ(CString(row.description), dictionary.GetDescription());
        if (row.status == udsBadFormat) {
            EXPECT_EQ(1, dictionary.GetEntryCount());  // entries unchanged
            // The direction is not set by a refused file, even where entries from before remain.
            EXPECT_EQ(0, dictionary.GetSourceLanguage());
        } else {
            EXPECT_EQ(row.entries, dictionary.GetEntryCount());
        }
    }
}

TEST_F(UserDictionaryTest, LinesThatGiveNoEntryAreReportedAndSavedBack) {
    // 10,004 characters, more than the reader takes as one entry line; the text still has to come
    // back whole.
    const std::string overlong = std::string(10000, 'x') + " _ y";
    CUserDictionary dictionary;
    ASSERT_EQ(udsMalformedLines, LoadLines(dictionary, {kHeader, "//EngPol", "//d", "", "cat _ kot", "just words // note",
                                                        "[ID=5] _ pies", "dog _ pies ; [ID=7]", overlong, "cat _"}));
    struct Row {
        int line;
        const char* text;
    } expected[] = {{6, "just words // note"}, {7, "[ID=5] _ pies"}, {8, "dog _ [ID=7]"}, {9, nullptr}, {10, "cat _"}};
    const auto& unread = dictionary.GetUnreadLines();
    ASSERT_EQ(std::size(expected), unread.size());
    for (size_t i = 0; i < unread.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].line, unread[i].m_lineNumber);
        EXPECT_EQ(CString(expected[i].text ? expected[i].text : overlong.c_str()), unread[i].m_text);
    }
    EXPECT_EQ(2, dictionary.GetEntryCount());  // cat - kot, dog - pies

    // Saving writes them back after the entries; loading again finds them again.
    dictionary.AddEntry(Entry("bird", "ptak"), false);
    ASSERT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));
    const std::string saved = ReadFile(PathOf("d.dvu"));
    // Entries come first in sorted order and the unread lines follow in their old order. The new
    // entry "bird" therefore moves the line numbers, and only the texts are compared after loading
    // again.
    EXPECT_NE(std::string::npos, saved.find("\r\ndog _ pies\r\njust words // note\r\n[ID=5] _ pies\r\n"));
    CUserDictionary again;
    ASSERT_EQ(udsMalformedLines, again.Load(PathOf("d.dvu").c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    EXPECT_EQ(3, again.GetEntryCount());
    ASSERT_EQ(unread.size(), again.GetUnreadLines().size());
    for (size_t i = 0; i < unread.size(); ++i)
        EXPECT_EQ(unread[i].m_text, again.GetUnreadLines()[i].m_text);
    // Save merges with a file that still has these lines, so a cleared line must not return from
    // there.
    again.ClearUnreadLines();
    ASSERT_EQ(udsOk, again.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));
    EXPECT_EQ(std::string::npos, ReadFile(PathOf("d.dvu")).find("just words"));
}

TEST_F(UserDictionaryTest, MissingFileAndUnknownPair) {
    CUserDictionary dictionary;
    EXPECT_EQ(udsCannotOpen, dictionary.Load(PathOf("none.dvu").c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    EXPECT_EQ(CString(kMissing), dictionary.GetDescription());
    // The path is stored even when the file cannot be opened.
    EXPECT_EQ(CString(PathOf("none.dvu").c_str()), dictionary.GetPath());

    std::string path = WriteLines("fr.dvu", {kHeader, "//EngPol", "//"});
    // The file itself is sound, but its direction EngPol does not belong to the pair asked for, so
    // it counts as a bad format.
    EXPECT_EQ(udsBadFormat, dictionary.Load(path.c_str(), kEnglish, 0x40000000, 0, kFormatError, kMissing));

    CUserDictionary fresh;
    // Reload takes its path from an earlier Load or SetPath; with neither it reports that and
    // reads nothing.
    EXPECT_EQ(udsNoPath, fresh.Reload(kFormatError, kMissing));
}

TEST_F(UserDictionaryTest, DirectionComesFromTheFileInEitherOrder) {
    std::string path = WriteLines("pe.dvu", {kHeader, "//PolEng", "//", "", "kot _ cat"});
    // The pair passed to Load only says which two languages are allowed; the file decides which is
    // the source.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CUserDictionary dictionary;
        ASSERT_EQ(udsOk, dictionary.Load(path.c_str(), reversed ? kEnglish : kPolish, reversed ? kPolish : kEnglish, 0,
                                         kFormatError, kMissing));
        EXPECT_EQ(kPolish, dictionary.GetSourceLanguage());
        EXPECT_EQ(kEnglish, dictionary.GetTargetLanguage());
        ASSERT_EQ(udsOk, dictionary.Reload(kFormatError, kMissing));
        EXPECT_EQ(kPolish, dictionary.GetSourceLanguage());
        // Reloading replaces the entries. Had it added them, there would be two.
        EXPECT_EQ(1, dictionary.GetEntryCount());
    }
}

TEST_F(UserDictionaryTest, SaveRefusedAfterAFailedLoadAndTheFileStays) {
    std::string text = "//Something else\r\nkeep me\r\n";
    std::string path = WriteRaw("d.dvu", text);
    CUserDictionary dictionary;
    ASSERT_EQ(udsBadFormat, dictionary.Load(path.c_str(), kEnglish, kPolish, 0, kFormatError, kMissing));
    dictionary.AddEntry(Entry("a", "b"), false);
    // After a failed load the dictionary does not hold what is in the file, so saving would
    // destroy it. Adding an entry does not lift the refusal.
    EXPECT_EQ(udsBadFormat, dictionary.Save(path.c_str(), {kEnglish, kPolish, 0}));
    EXPECT_EQ(text, ReadFile(path));

    CUserDictionary unnamed;
    unnamed.AddEntry(Entry("a", "b"), false);
    // A dictionary that was never loaded is refused in the same way; SetPath is what allows it to
    // create a new file.
    EXPECT_EQ(udsBadFormat, unnamed.Save(PathOf("new.dvu").c_str(), {kEnglish, kPolish, 0}));
    unnamed.SetPath(PathOf("new.dvu").c_str());
    EXPECT_EQ(udsOk, unnamed.Save(PathOf("new.dvu").c_str(), {kEnglish, kPolish, 0}));
}

TEST_F(UserDictionaryTest, FailedWriteKeepsTheOldFile) {
    CUserDictionary dictionary;
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", "", "cat _ kot"}));
    std::string before = ReadFile(PathOf("d.dvu"));
    // Makes the new content far longer than the 64 bytes allowed below, so the write is sure to
    // break off.
    for (int i = 0; i < 200; ++i)
        dictionary.AddEntry(Entry(("word" + std::to_string(i)).c_str(), "slowo"), false);

    // Files may not grow beyond a few bytes while the dictionary is saved.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit is lowered; with the hard limit unchanged, the process may raise it
    // again.
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    int answer = dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0});
    // Restored before the first check, since the limit holds for each file this process writes,
    // including a log the test output may go to.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(udsCannotOpen, answer);
    EXPECT_EQ(std::strerror(EFBIG), dictionary.GetSaveError());  // the reason, for the message
    EXPECT_EQ(udsOk, dictionary.GetStatus());  // still saveable
    // The old bytes are all there, so the new content cannot have been written straight over the
    // file.
    EXPECT_EQ(before, ReadFile(PathOf("d.dvu")));
    int files = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(1, files);  // no temporary file left behind
    // The failed save lost nothing in memory: the same call succeeds once there is room.
    EXPECT_EQ(udsOk, dictionary.Save(PathOf("d.dvu").c_str(), {kEnglish, kPolish, 0}));
    EXPECT_NE(before, ReadFile(PathOf("d.dvu")));
}

TEST_F(UserDictionaryTest, EntryEditing) {
    CUserDictionary dictionary;
    EXPECT_FALSE(dictionary.AddEntry(Entry("", "b"), false));
    EXPECT_FALSE(dictionary.AddEntry(Entry("a", ""), false));
    EXPECT_TRUE(dictionary.AddEntry(Entry("a", "b"), false));
    // Lexeme id 9 does not make it a different entry, so it is refused as a duplicate; the next
    // line adds one with the check turned off.
    EXPECT_FALSE(dictionary.AddEntry(Entry("a", "b", -1, 40, 9), true));
    EXPECT_TRUE(dictionary.AddEntry(Entry("a", "b"), false));
    // The entry passed is itself in the dictionary, so the answer has to come from a second, equal
    // one.
    EXPECT_TRUE(dictionary.HasDuplicates(dictionary.GetEntry(0)));
    EXPECT_FALSE(dictionary.ContainsEntry(nullptr));
    EXPECT_TRUE(dictionary.AddEntry(Entry("c", "d"), false));

    EXPECT_EQ(nullptr, dictionary.RemoveEntry(Entry("x", "y")));
    // Of a, a, c only one "a" goes, and the entry that moves into its place is returned: the other
    // "a".
    CUserDictEntry* next = dictionary.RemoveEntry(Entry("a", "b"));
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(CString("a"), next->m_source);
    next = dictionary.RemoveEntry(Entry("c", "d"));  // the last: the one before answers
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(CString("a"), next->m_source);
    // Null also answers when the last entry is removed, so it does not by itself mean that nothing
    // was found; the count tells the two apart.
    EXPECT_EQ(nullptr, dictionary.RemoveEntry(Entry("a", "b")));
    EXPECT_EQ(0, dictionary.GetEntryCount());
}

TEST_F(UserDictionaryTest, LookupsFilterByPartOfSpeechAndContext) {
    CUserDictionary dictionary;
    // Sorting decides the first row below: the verb has no ID and its lexeme 0 comes before 7, so
    // "polegać" stands ahead of both noun entries, although its line comes later in the file.
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", "",
                                            "bank[PART=NOUN0 ID=7] _ bank[CTX=+econ] ; brzeg",
                                            CP1250("bank[PART=VERB] _ polegać"), CP1250("big cat _ duży kot")}));
    struct Row {
        const char* name;
        const char* word;
        int pos, context;
        const char* translation;  // null: nothing found
    } rows[] = {
        {"any part, any context: first in order", "bank", -1, 41, CP1250("polegać")},
        {"general context", "bank", 0, 40, "brzeg"},
        {"domain", "bank", -1, 0, "bank"},
        {"verb", "bank", 1, 41, CP1250("polegać")},
        {"verb has no domain entry", "bank", 1, 0, nullptr},
        {"case counts", "Bank", -1, 41, nullptr},
        {"phrase", "big cat", -1, 41, CP1250("duży kot")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictTranslation out;
        // A value no part of speech has here, so any writing to this field shows up. A look-up may
        // fill in the translation but must leave this as it was, whether it finds something or
        // not.
        out.m_partOfSpeech = 99;
        bool found = dictionary.FindTranslation(row.word, row.pos, row.context, out);
        EXPECT_EQ(row.translation != nullptr, found);
        // The phrase look-up gives the same answer as the word look-up for each row, one word or
        // several.
        EXPECT_EQ(found, dictionary.FindPhraseTranslation(row.word, row.pos, row.context, out));
        if (row.translation) {
            EXPECT_EQ(CString(row.translation), out.m_translation);
        }
        EXPECT_EQ(99, out.m_partOfSpeech);  // left as it was
    }
    CUserDictTranslation byId;
    // Only the low part of the id, 7, is compared with the entry's lexeme number; context 0 then
    // picks "bank" and not "brzeg".
    ASSERT_TRUE(dictionary.FindTranslationById(0x20200007, -1, 0, byId));
    EXPECT_EQ(CString("bank"), byId.m_translation);
    EXPECT_EQ(0, byId.m_context);

    CUserDictSourceInfo source;
    ASSERT_TRUE(dictionary.FindSource("bank", source));
    // Index 0 is the verb, the first "bank" in sorted order.
    EXPECT_EQ(0, source.m_index);
    EXPECT_EQ(3u, dictionary.FindEntriesBySource("bank").size());
    EXPECT_EQ(3, dictionary.CountHeadwords());  // bank/NOUN0, bank/VERB, big cat
}

TEST_F(UserDictionaryTest, CapitalisationOptionsRefuseWords) {
    // A word counts as all capitals when it equals its own upper case, which is why "2024" is
    // refused too. The other option refuses a capital followed by small letters only, so "NaTo"
    // passes. The Polish rows need upper and lower case by the CP1250 table and not by ASCII.
    struct Row {
        const char* name;
        int allCaps, firstCap;
        const char* word;
        bool allowed;
    } rows[] = {
        {"options off", 0, 0, "NATO", true},
        {"all capitals", 1, 0, "NATO", false},
        {"digits equal their upper case", 1, 0, "2024", false},
        {"Polish capitals", 1, 0, CP1250("ŁÓDŹ"), false},
        {"mixed case allowed", 1, 0, "Nato", true},
        {"first capital", 0, 1, "Nato", false},
        {"first capital, Polish", 0, 1, CP1250("Łódź"), false},
        {"first capital allows lower", 0, 1, "nato", true},
        {"first capital allows inner capitals", 0, 1, "NaTo", true},
    };
    CUserDictionary dictionary;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_DontTranslateAllCapitalized = row.allCaps;
        g_DontTranslateFirstCapitalized = row.firstCap;
        EXPECT_EQ(row.allowed, IsWordLookupAllowed(row.word));
        // The dictionary is shared by the rows, so the previous word is removed first.
        dictionary.Clear();
        dictionary.AddEntry(Entry(row.word, "x"), false);
        CUserDictTranslation out;
        EXPECT_EQ(row.allowed, dictionary.FindTranslation(row.word, -1, 41, out));
        EXPECT_EQ(1u, dictionary.FindEntriesBySource(row.word).size());  // not filtered
    }
}

TEST_F(UserDictionaryTest, NormalizeBlanksAndSplitting) {
    // Blanks at both ends go, and a run of the same blank shrinks to one. A space next to a tab is
    // not such a run, so in the next line both stay.
    EXPECT_EQ(CString("a b"), NormalizeBlanks(" \t a     b \t"));
    EXPECT_EQ(CString("a \tb"), NormalizeBlanks("a \t\t\tb"));
    CString rest = "a ; b";
    CString piece;
    // Each call cuts the first piece off and leaves the remainder in the same variable. The last
    // piece empties it, and the call after that returns false, which ends a loop over the pieces.
    ASSERT_TRUE(SplitNextTranslation(rest, piece));
    EXPECT_EQ(CString("a"), piece);
    ASSERT_TRUE(SplitNextTranslation(rest, piece));
    EXPECT_EQ(CString("b"), piece);
    EXPECT_FALSE(SplitNextTranslation(rest, piece));
    EXPECT_EQ(17, GetEnglishPartOfSpeechCount());
    EXPECT_EQ(16, GetPolishPartOfSpeechCount());
}

TEST_F(UserDictionaryTest, ResolvesLexemeNumbersThroughTheLexicons) {
    // The verb is added first, so it is the reading taken when an entry states no part of speech;
    // the noun is found only when asked for.
    english.lexicon.AddReading("bank", 100, 1);
    english.lexicon.AddReading("bank", 101, 0);
    polish.lexicon.AddReading("brzeg", 200, 0);
    polish.lexicon.AddReading("bank", 201, 0);
    polish.lexicon.AddReading("owca", 202, 0);
    CUserDictionary dictionary;
    ASSERT_EQ(udsOk, LoadLines(dictionary, {kHeader, "//EngPol", "//", "", "bank[PART=NOUN0] _ brzeg",
                                            "bank _ bank", "river bank _ brzeg rzeki", "unknown _ nic", "sheep _ owca"}));
    // Equal to the number of entries, including those that found no lexeme.
    EXPECT_EQ(5, dictionary.ResolveLexemeIds());
    struct Row {
        // The part of speech is the one after resolving. "bank _ bank" had none and becomes a verb
        // with 100; the Polish "bank" is a noun, so its target stays 0. For "sheep" the English
        // lexicon has nothing, so noun and 202 come from the Polish side.
        const char* source;
        int pos, sourceId, targetId;
    } rows[] = {
        {"bank", 0, 101, 200},     // reading of the given part of speech
        {"bank", 1, 100, 0},       // no part of speech: the first reading gives both; no Polish verb "bank"
        {"river bank", -1, 0, 0},  // blanks keep 0
        {"sheep", 0, 0, 202},      // the target's reading gives the word class
        {"unknown", -1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        // Without this flag a row that matches no entry would pass with nothing checked.
        bool seen = false;
        for (const CUserDictEntry& entry : dictionary.GetEntries()) {
            if (entry.m_source == row.source && entry.m_partOfSpeech == row.pos) {
                seen = true;
                EXPECT_EQ(row.sourceId, entry.m_sourceLexemeId);
                EXPECT_EQ(row.targetId, entry.m_targetLexemeId);
            }
        }
        EXPECT_TRUE(seen);
    }
    english.m_hasLexicon = false;
    CUserDictEntry entry = Entry("bank", "brzeg", 0, 40, 5);
    dictionary.ResolveSourceLexeme(entry, true);
    // The 5 set before the call does not survive: with no lexicon to confirm it, the number goes
    // back to 0.
    EXPECT_EQ(0, entry.m_sourceLexemeId);
}

TEST_F(UserDictionaryTest, ConflictAndCaseVariantQueries) {
    CUserDictionary dictionary;
    dictionary.AddEntry(Entry("Bank", "a", 0), false);
    dictionary.AddEntry(Entry("bank", "b", 0), false);
    dictionary.AddEntry(Entry("bank", "c", 1), false);
    // The second argument is the index to pass over, here the entry being edited. "Bank" does not
    // count because case matters, which leaves entry 2, the same word with another part of speech.
    // With lexeme 3 in the next line nothing fits and the answer is -1.
    EXPECT_EQ(2, dictionary.FindConflictingEntry(Entry("bank", "x", 0), 1));
    EXPECT_EQ(-1, dictionary.FindConflictingEntry(Entry("bank", "x", 0, 40, 3), 1));
    // This query ignores case and part of speech: "bank" finds "Bank" at 0 when entry 1 is passed
    // over. With -1 no entry is passed over and the first match answers.
    EXPECT_EQ(0, dictionary.FindMatchingEntry(Entry("bank", "x"), 1));
    EXPECT_EQ(1, dictionary.FindMatchingEntry(Entry("Bank", "x"), 0));
    EXPECT_EQ(0, dictionary.FindMatchingEntry(Entry("BANK", "x"), -1));
    EXPECT_EQ(-1, dictionary.FindMatchingEntry(Entry("other", "x"), -1));
}

TEST_F(UserDictionaryTest, HeadersAndDirectionNames) {
    // The header depends on the pair and the format, not on the direction: Polish to English gets
    // the same one as the EngPol files above.
    EXPECT_EQ(CString("//DV3UserDictionary ver.2.0"), GetUserDictionaryHeader(kPolish, kEnglish, 0));
    EXPECT_EQ(CString("//WRN2UserDictionary ver.1.0"), GetUserDictionaryHeader(kGerman, kPolish, 1));
    EXPECT_EQ(CString("//ZNUserDictionary ver.1.0"), GetUserDictionaryHeader(0x50000000, kPolish, 0));
    // A language paired with itself has no header; the empty string is the sign for an unknown
    // pair.
    EXPECT_EQ(CString(""), GetUserDictionaryHeader(kEnglish, kEnglish, 0));
    EXPECT_EQ(CString("GerEng"), GetUserDictionaryDirectionName(kGerman, kEnglish));
    EXPECT_EQ(CString("+econ"), CString(GetUserDictContextLabel(0)));
    // A number outside the context table gives an empty label and no error.
    EXPECT_EQ(CString(""), CString(GetUserDictContextLabel(99)));
}

}  // namespace
