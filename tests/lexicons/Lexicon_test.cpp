// Tests of the lexicon classes over tiny files: word look-up, word forms,
// lemmas and their cache, entries, flexion sets, derivations, and missing or
// damaged files.
#include "EngLexicon.h"

#include "DerivationIndex.h"
#include "EngineOptions.h"
#include "LexiconCached.h"
#include "LexiconTestFiles.h"
#include "PolLexicon.h"
#include "StrException.h"
#include "Transducer.h"
#include "CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lextest::Code;
using lextest::Int32s;
using lextest::TempDir;
using lextest::TransducerBytes;

// Both set bits, 21 and 28, lie above the 20 bits of the widest lexeme number used here, 0xFFFFF,
// so OR-ing a lexeme number in keeps it intact.
constexpr int kUpper = 0x10200000;  // language and sub-kind bits of a lexeme id

// Entry table bytes with the given entries at the given lexeme numbers.
std::string EntryTable(int count, const std::vector<std::pair<int, int32_t>>& entries)
{
    // The table is a flat array indexed by lexeme number, and numbers without an entry stay 0. The
    // count must be greater than the largest lexeme given, because the assignment below does no
    // bounds check.
    std::vector<int32_t> table(static_cast<size_t>(count), 0);
    for (const auto& [lexeme, entry] : entries)
        table[static_cast<size_t>(lexeme)] = entry;
    return Int32s(table);
}

// Writes the number of sets, then for each set its length and its values. For example, {{}, {0}}
// becomes the integers 2, 0, 1, 0.
std::string FlexionSets(const std::vector<std::vector<int32_t>>& sets)
{
    std::string out = Int32s({static_cast<int32_t>(sets.size())});
    for (const auto& set : sets) {
        out += Int32s({static_cast<int32_t>(set.size())});
        out += Int32s(set);
    }
    return out;
}

// Packs the word class into bits 0 to 4, the pattern into bits 5 to 9 and the rest from bit 10.
// Nothing is masked, so class and pattern must stay below 32. EngEntry(3, 7, 0x155) is 3 + 224 +
// 349184 = 349411.
constexpr int32_t EngEntry(int wordClass, int pattern, int rest) { return wordClass | pattern << 5 | rest << 10; }

// An English data folder: "cats" has two readings of lexeme 1234; "cat" is
// its form 0, the lemma form of word class 3; "kitty" its form 5; "colour"
// and "color" are both form 1 of lexeme 42 (word class 2, lemma form 1);
// lexeme 42 is derived from 1234 by kind 8.
class EnglishFolder {
public:
    EnglishFolder()
    {
        TransducerBytes t;
        // The same word is added under two codes, differing in the form code alone, to give one
        // word with two readings.
        t.Add("cats", Code(1234, 0x00F));
        t.Add("cats", Code(1234, 0x010));
        t.Add("cat", Code(1234, 0));
        t.Add("kitty", Code(1234, 5));
        // The two spellings share one code, so a reverse look-up of lexeme 42, form 1 has two
        // answers. The tests expect this one first.
        t.Add("colour", Code(42, 1));
        t.Add("color", Code(42, 1));
        dir.Write("Eng.tdf", t.Build());
        // A count of 1235 makes 1234 the last valid lexeme number, which lets a test probe 1235 as
        // the first one past the end.
        dir.Write("Eng.lxf", EntryTable(1235, {{1234, EngEntry(3, 7, 0x155)}, {42, EngEntry(2, 9, 0)}}));
        // After the count of 1, the link (base 1234, derived 42, kind 8) is written twice. The
        // Polish test lays out its single link the same way.
        dir.Write("Eng.drv", Int32s({1, 1234, 42, 8, 1234, 42, 8}));
        // The position of a set is its word class. Class 3 is stored as 5, 0 but read back as 0,
        // 5, and its lemma form is 0.
        dir.Write("EngFlexSet.dat", FlexionSets({{}, {}, {1}, {5, 0}}));
    }
    void Remove(const char* name) const { std::filesystem::remove(dir.File(name)); }

    TempDir dir;
};

// googletest builds a new fixture object for each test, so lemmas cached by one test cannot affect
// another.
class EngLexiconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lexicon = std::make_unique<CEngLexicon>(folder.dir.Path().c_str());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // lexicon without checking it again.
        ASSERT_TRUE(lexicon->Load());
    }

    // Declared before the lexicon, so it is destroyed after it and the folder outlives the object
    // that reads it.
    EnglishFolder folder;
    std::unique_ptr<CEngLexicon> lexicon;
};

TEST_F(EngLexiconTest, LookupWordGivesEveryReadingInOrder)
{
    struct Row {
        const char* name;
        const char* word;
        std::vector<int> lexemes;
        std::vector<int> forms;
    };
    const std::vector<Row> rows = {
        {"two readings", "cats", {1234, 1234}, {0x00F, 0x010}},
        {"one reading", "cat", {1234}, {0}},
        {"prefix of a word", "ca", {}, {}},
        {"unknown word", "dog", {}, {}},
        {"empty word", "", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The 99s must be gone afterwards even when the word is unknown, which shows that a miss
        // clears both lists.
        std::vector<int> lexemes = {99}, forms = {99};
        EXPECT_EQ(lexicon->LookupWord(row.word, lexemes, forms, 8), static_cast<int>(row.lexemes.size()));
        EXPECT_EQ(lexemes, row.lexemes);
        EXPECT_EQ(forms, row.forms);
    }
    std::vector<int> codes;
    EXPECT_EQ(lexicon->GetWordCodes("cats", codes), 2);
    // A packed code holds the lexeme above 12 bits of form code: 1234 << 12 is 5054464, so the two
    // readings are 5054479 and 5054480.
    EXPECT_EQ(codes, (std::vector<int>{1234 << 12 | 0x00F, 1234 << 12 | 0x010}));
}

TEST_F(EngLexiconTest, GetWordReversesTheCodeString)
{
    struct Row {
        const char* name;
        int lexeme;
        int form;
        int size;
        bool all;
        const char* expected;  // null: no result
    };
    // The size includes the terminating null. With 9, "colour|color" is cut to the 8 characters
    // "colour|c"; with 3, "kitty" becomes "ki"; with 1 there is room for the null alone, and the
    // call still counts as a success.
    const std::vector<Row> rows = {
        {"form 5", 1234, 5, 100, false, "kitty"},
        {"upper bits ignored", kUpper | 1234, 5, 100, false, "kitty"},
        {"first of two", 42, 1, 100, false, "colour"},
        {"all of two", 42, 1, 100, true, "colour|color"},
        {"all cut to the buffer", 42, 1, 9, true, "colour|c"},
        {"cut to the buffer", 1234, 5, 3, false, "ki"},
        {"buffer of one", 1234, 5, 1, false, ""},
        {"unknown form", 1234, 6, 100, false, nullptr},
        {"unknown lexeme", 7, 0, 100, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char text[100];
        // The old text shows that a failed look-up empties the buffer as well as returning null.
        std::strcpy(text, "junk");
        const char* result = lexicon->GetWord(row.lexeme, row.form, text, row.size, row.all);
        if (row.expected == nullptr) {
            EXPECT_EQ(result, nullptr);
            EXPECT_STREQ(text, "");
        } else {
            // This compares addresses, not text: on success the caller's own buffer is returned.
            EXPECT_EQ(result, text);
            EXPECT_STREQ(text, row.expected);
        }
    }
    EXPECT_EQ(lexicon->GetWord(1234, 5, nullptr, 10, false), nullptr);
}

TEST_F(EngLexiconTest, CodeStringsAndFormCodes)
{
    // A code string is the lexeme in decimal, padded to six digits, followed by the form code as
    // three hexadecimal digits. The reverse look-up depends on this matching the codes stored in
    // the transducer.
    EXPECT_EQ(lexicon->MakeCodeString(1234, 5), CString("001234005"));
    EXPECT_EQ(lexicon->MakeCodeString(kUpper | 1234, 0xF), CString("00123400F"));
    // Six digits is a minimum for the lexeme, so 0xFFFFF prints as the seven digits 1048575. The
    // form code is cut to its first three hexadecimal digits: 0x1234 gives 123, losing the 4, and
    // -1 gives FFF.
    const struct {
        const char* name;
        int lexeme;
        int form;
        const char* code;
    } codes[] = {
        {"lexeme and form zero", 0, 0, "000000000"},
        {"widest lexeme number", 0xFFFFF, 0xABC, "1048575ABC"},
        {"form code cut to its width", 7, 0x1234, "000007123"},
        {"negative form code", 7, -1, "000007FFF"},
    };
    for (const auto& row : codes) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lexicon->MakeCodeString(row.lexeme, row.form), CString(row.code));
    }
    const std::vector<std::pair<int, const char*>> rows = {{0, "00"}, {5, "05"}, {15, "0F"}, {255, "FF"}, {256, "100"},
                                                           {0xFFF, "FFF"}};
    // Here the form code is padded to two digits instead of three and grows when needed: 15 gives
    // 0F and 256 gives 100.
    for (const auto& [code, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CTransducerLexicon::FormatFormCode(code), CString(text));
    }
}

TEST_F(EngLexiconTest, GetAllFormsListsEveryFormOfTheLexeme)
{
    CStringArray forms;
    // An entry left in the array would make the count and the list below differ, so this shows
    // that the array is cleared first.
    forms.Add("junk");
    EXPECT_EQ(lexicon->GetAllForms(1234, forms), 4);
    std::vector<std::string> got;
    for (const CString& s : forms)
        got.push_back(s.str());
    // Sorting keeps the test independent of the order in which the transducer yields the forms.
    // "cats" stays in twice, once for each of its form codes.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"cat", "cats", "cats", "kitty"}));
    EXPECT_EQ(lexicon->GetAllForms(7, forms), 0);
    EXPECT_EQ(forms.GetSize(), 0);
}

TEST_F(EngLexiconTest, EntriesSplitIntoEnglishFields)
{
    int pattern = -1, wordClass = -1, rest = -1;
    // The pattern is returned and also stored through the reference. The upper bits of the id play
    // no part in finding the entry.
    EXPECT_EQ(lexicon->GetMorphInfo(kUpper | 1234, pattern, wordClass), 7);
    EXPECT_EQ(pattern, 7);
    EXPECT_EQ(wordClass, 3);
    EXPECT_EQ(lexicon->GetMorphInfoEx(1234, pattern, wordClass, rest), 0x155);
    int entry = -1;
    lexicon->GetEntryCode(1234, entry);
    EXPECT_EQ(entry, EngEntry(3, 7, 0x155));
    lexicon->GetEntryCode(1235, entry);  // beyond the table
    EXPECT_EQ(entry, 0);
    // A lexeme past the table acts like one with entry 0: the class is overwritten with 0 and does
    // not keep the 3 from before.
    EXPECT_EQ(lexicon->GetMorphInfo(5000, pattern, wordClass), 0);
    EXPECT_EQ(wordClass, 0);
}

TEST_F(EngLexiconTest, FlexionSets)
{
    std::vector<int> set = {99};
    // For a valid index the result is the number of sets in the file, 4, not the size of this set,
    // which is 2.
    EXPECT_EQ(lexicon->GetFlexionSet(3, set), 4);
    EXPECT_EQ(set, (std::vector<int>{0, 5}));
    // Set 0 exists but is empty. The result 4 tells it apart from an index out of range, which
    // also empties the list but returns 0.
    EXPECT_EQ(lexicon->GetFlexionSet(0, set), 4);
    EXPECT_TRUE(set.empty());
    set = {99};
    EXPECT_EQ(lexicon->GetFlexionSet(4, set), 0);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(lexicon->GetFlexionSet(-1, set), 0);
}

TEST_F(EngLexiconTest, LemmasComeFromTheFlexionSet)
{
    char text[64];
    // The lemma is reached in steps: the entry of 1234 gives class 3, set 3 gives form 0, and the
    // reverse look-up of form 0 gives "cat". Lexeme 42 goes through class 2 and form 1 to
    // "colour", the first of its two spellings.
    EXPECT_EQ(lexicon->GetLemma(1234, text, sizeof text), text);
    EXPECT_STREQ(text, "cat");
    EXPECT_STREQ(lexicon->GetLemma(42, text, sizeof text), "colour");
    // Lexeme 7 has entry 0, hence class 0, whose set is empty. Unlike GetWord, a missing lemma
    // gives an empty text and not null.
    EXPECT_STREQ(lexicon->GetLemma(7, text, sizeof text), "");
    EXPECT_EQ(lexicon->GetLemma(1234, nullptr, 10), nullptr);
    // A short buffer gets a cut copy; the cache keeps the whole lemma.
    EXPECT_STREQ(lexicon->GetLemma(kUpper | 42, text, 3), "co");
    EXPECT_STREQ(lexicon->GetLemma(kUpper | 42, text, sizeof text), "colour");
}

TEST(EngLexiconCache, IdZeroBeforeAnyLemmaIsEmpty)
{
    // The lexicon must be a new one: an earlier GetLemma call would have put something in the
    // cache. Lexeme 0 has entry 0 and an empty set, so the expected answer is an empty text in the
    // caller's buffer.
    EnglishFolder folder;
    CEngLexicon lexicon(folder.dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());
    char text[16] = "junk";
    EXPECT_EQ(lexicon.GetLemma(0, text, sizeof text), text);
    EXPECT_STREQ(text, "");
}

TEST(EngLexiconCache, TheOldestLemmaIsReplacedFirst)
{
    // 129 lexemes of word class 1 (lemma form 0), words "a0".."a128"; after
    // their lemmas are cached the transducer is swapped for one that spells
    // them "b0".."b128", so a cached lemma still reads "a...".
    TempDir dir;
    // Both transducers use the same codes with different spellings, so the first letter of a lemma
    // tells whether it came from the cache or from a new look-up.
    TransducerBytes first, second;
    std::vector<std::pair<int, int32_t>> entries;
    for (int i = 0; i <= 128; ++i) {
        first.Add("a" + std::to_string(i), Code(100 + i, 0));
        second.Add("b" + std::to_string(i), Code(100 + i, 0));
        entries.push_back({100 + i, EngEntry(1, 0, 0)});
    }
    dir.Write("Eng.tdf", first.Build());
    dir.Write("B.tdf", second.Build());
    dir.Write("Eng.lxf", EntryTable(229, entries));
    dir.Write("EngFlexSet.dat", FlexionSets({{}, {0}}));
    CEngLexicon lexicon(dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());

    char text[16];
    EXPECT_STREQ(lexicon.GetLemma(100, text, sizeof text), "a0");
    // Repeated reads must not protect the first lemma: replacement goes by age, not by use.
    for (int round = 0; round < 3; ++round)  // the first lemma is the most used
        EXPECT_STREQ(lexicon.GetLemma(100, text, sizeof text), "a0");
    // These 128 further lemmas are one more than fits beside the first, so the last of them, for
    // lexeme 228, pushes out that of lexeme 100.
    for (int i = 1; i <= 128; ++i)
        EXPECT_STREQ(lexicon.GetLemma(100 + i, text, sizeof text), ("a" + std::to_string(i)).c_str());

    CTransducer other(dir.File("B.tdf").c_str(), 1);
    // Opening swaps the transducer and reads the entries again but leaves cached lemmas in place.
    // The flexion sets from Load also remain in use, since new lemmas are still found through set
    // 1.
    ASSERT_TRUE(lexicon.Open(&other, dir.File("Eng.lxf").c_str(), nullptr));
    // The order of these checks matters, because each miss stores a lemma and pushes out the next
    // oldest. The misses for 100 and 101 remove 101 and 102, which leaves 128 and 228 untouched.
    EXPECT_STREQ(lexicon.GetLemma(100, text, sizeof text), "b0");    // replaced by the 129th
    EXPECT_STREQ(lexicon.GetLemma(101, text, sizeof text), "b1");    // replaced by the line above
    EXPECT_STREQ(lexicon.GetLemma(128, text, sizeof text), "a28");   // still cached
    EXPECT_STREQ(lexicon.GetLemma(228, text, sizeof text), "a128");  // still cached
}

TEST_F(EngLexiconTest, DerivationsKeepTheUpperBits)
{
    // The link is found by the lexeme number alone, then the upper bits of the argument are put on
    // the result.
    EXPECT_EQ(lexicon->GetDerivation(kUpper | 1234, 8), kUpper | 42);
    EXPECT_EQ(lexicon->GetDerivation(1234, 8), 42);
    EXPECT_EQ(lexicon->GetDerivation(kUpper | 1234, 2), 0);
    // Links have a direction: 42 is a derived lexeme here and the base of none, so asking for its
    // derivation gives 0.
    EXPECT_EQ(lexicon->GetDerivation(kUpper | 42, 8), 0);
    // Kind 0 matches the link of kind 8, so for the base look-up it accepts a link whatever its
    // kind.
    EXPECT_EQ(lexicon->GetDerivationBase(kUpper | 42, 0), kUpper | 1234);
    EXPECT_EQ(lexicon->GetDerivationBase(kUpper | 1234, 8), 0);
}

TEST_F(EngLexiconTest, FindLexemeWithSetMatchesTheInflectionPattern)
{
    int lexeme = -1;
    // The word is looked up and a reading is accepted if its entry holds the wanted pattern, 7 for
    // lexeme 1234. On failure the output is set to 0, not left alone.
    EXPECT_EQ(lexicon->FindLexemeWithSet("cat", 7, lexeme), 1234);
    EXPECT_EQ(lexeme, 1234);
    EXPECT_EQ(lexicon->FindLexemeWithSet("cat", 8, lexeme), 0);
    EXPECT_EQ(lexeme, 0);
    EXPECT_EQ(lexicon->FindLexemeWithSet("dog", 7, lexeme), 0);
}

TEST(EngLexiconFiles, ReadsATransducerWrittenByTheBuilder)
{
    EnglishFolder folder;
    CTransducer builder;
    builder.SetReport(nullptr);
    // This goes through the real writer instead of the byte helper, so it checks that what
    // CTransducer writes can be read back by the lexicon.
    builder.AddWord("geese", Code(300, 0x01A).c_str(), 0);
    builder.AddWord("goose", Code(300, 0).c_str(), 0);
    builder.Write(folder.dir.File("Eng.tdf").c_str());
    // The folder's flexion sets stay, so class 3 still means lemma form 0, which is "goose" here.
    folder.dir.Write("Eng.lxf", EntryTable(301, {{300, EngEntry(3, 1, 0)}}));
    CEngLexicon lexicon(folder.dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());
    std::vector<int> lexemes, forms;
    EXPECT_EQ(lexicon.LookupWord("geese", lexemes, forms, 1), 1);
    EXPECT_EQ(lexemes, std::vector<int>{300});
    EXPECT_EQ(forms, std::vector<int>{0x01A});
    char text[16];
    EXPECT_STREQ(lexicon.GetWord(300, 0x01A, text, sizeof text, false), "geese");
    EXPECT_STREQ(lexicon.GetLemma(300, text, sizeof text), "goose");
}

TEST(EngLexiconModes, StatesInMemoryOrMapped)
{
    EnglishFolder folder;
    const int saved = g_TranslateMemory;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // The mode is set before the lexicon is constructed, so construction, loading and look-up
        // all run under it.
        g_TranslateMemory = mode;
        CEngLexicon lexicon(folder.dir.Path().c_str());
        ASSERT_TRUE(lexicon.Load());
        std::vector<int> lexemes, forms;
        EXPECT_EQ(lexicon.LookupWord("cats", lexemes, forms, 2), 2);
    }
    g_TranslateMemory = saved;
}

TEST(EngLexiconFiles, BeforeLoadNothingIsFound)
{
    CEngLexicon lexicon("/nonexistent");
    std::vector<int> lexemes, forms;
    EXPECT_EQ(lexicon.LookupWord("cat", lexemes, forms, 2), 0);
    char text[16] = "junk";
    // The two look-ups report a miss differently: GetWord returns null, GetLemma an empty text in
    // the buffer.
    EXPECT_EQ(lexicon.GetWord(1234, 0, text, sizeof text, false), nullptr);
    EXPECT_STREQ(lexicon.GetLemma(1234, text, sizeof text), "");
    EXPECT_EQ(lexicon.GetDerivation(1234, 8), 0);
    EXPECT_EQ(lexicon.GetDerivationBase(42, 8), 0);
    EXPECT_EQ(lexicon.GetFolder(), CString("/nonexistent"));
}

TEST(EngLexiconFiles, MissingTransducerThrows)
{
    EnglishFolder folder;
    folder.Remove("Eng.tdf");
    CEngLexicon lexicon(folder.dir.Path().c_str());
    try {
        lexicon.Load();
        ADD_FAILURE() << "no exception";
    } catch (CStrException* e) {
        // Find gives -1 when the text is absent. The exception is thrown as a pointer, so the
        // handler deletes it.
        EXPECT_NE(e->GetMessage().Find("Could not open Transducer file"), -1);
        delete e;
    }
}

TEST(EngLexiconFiles, MissingOrDamagedFiles)
{
    struct Row {
        const char* name;
        const char* file;     // removed or replaced
        const char* bytes;    // null: removed
        bool loads;
        int codesOfCats;
        const char* lemma;
        int derived;
    };
    // Each row shows how far a fault spreads. Without the entry table Load fails and words and
    // derivations are gone too. Without flexion sets Load also fails, but words and derivations
    // work and lemmas alone are lost. A bad derivation index costs just the derivations, and Load
    // succeeds.
    const std::vector<Row> rows = {
        {"missing entry table", "Eng.lxf", nullptr, false, 0, "", 0},
        {"missing derivation index", "Eng.drv", nullptr, true, 2, "cat", 0},
        {"damaged derivation index", "Eng.drv", "\x05", true, 2, "cat", 0},
        {"missing flexion sets", "EngFlexSet.dat", nullptr, false, 2, "", 42},
        {"transducer without its version", "Eng.tdf", "Korvalen Transducer version 1.0", true, 0, "", 42},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EnglishFolder folder;
        // A replaced file gets 300 zero bytes after its text, so it is not merely too short: the
        // single byte 5 becomes a little-endian count of 5 followed by zeros.
        if (row.bytes == nullptr)
            folder.Remove(row.file);
        else
            folder.dir.Write(row.file, std::string(row.bytes) + std::string(300, '\0'));
        CEngLexicon lexicon(folder.dir.Path().c_str());
        EXPECT_EQ(lexicon.Load(), row.loads);
        std::vector<int> lexemes, forms;
        EXPECT_EQ(lexicon.LookupWord("cats", lexemes, forms, 2), row.codesOfCats);
        char text[16];
        EXPECT_STREQ(lexicon.GetLemma(1234, text, sizeof text), row.lemma);
        EXPECT_EQ(lexicon.GetDerivation(1234, 8), row.derived);
    }
}

TEST(EngLexiconFiles, FlexionFileThatEndsEarlyKeepsItsCompleteSets)
{
    struct Row {
        const char* name;
        std::string bytes;
        int sets;
    };
    // A set counts once all its values are present. In 3, 1, 7, 4, 1, 2 the first set is {7}, but
    // the second promises four values and has two, so one set remains. In 5, 1, 7, 0 the sets are
    // {7} and an empty one, which makes two.
    const std::vector<Row> rows = {
        {"empty file", "", 0},
        {"count only", Int32s({3}), 0},
        {"second set cut short", Int32s({3, 1, 7, 4, 1, 2}), 1},
        {"huge value count", Int32s({2, 1, 7, 0x7fffffff, 1}), 1},
        {"negative value count", Int32s({2, 1, 7, -1, 1}), 1},
        {"fewer sets than counted", Int32s({5, 1, 7, 0}), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EnglishFolder folder;
        folder.dir.Write("EngFlexSet.dat", row.bytes);
        CEngLexicon lexicon(folder.dir.Path().c_str());
        // Even an empty file loads; it is a missing one that makes Load fail.
        EXPECT_TRUE(lexicon.Load());
        EXPECT_EQ(lexicon.GetFlexionSetCount(), row.sets);
    }
}

TEST(EngLexiconFiles, LoadingAgainReplacesTheTransducer)
{
    EnglishFolder folder;
    CEngLexicon lexicon(folder.dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());
    folder.Remove("Eng.lxf");
    // The failed second Load does not fall back on the first one's data: "cats", found before, is
    // now unknown.
    EXPECT_FALSE(lexicon.Load());
    std::vector<int> lexemes, forms;
    EXPECT_EQ(lexicon.LookupWord("cats", lexemes, forms, 2), 0);
}

TEST(CachedLexicon, TwoByteEntriesAreSignExtended)
{
    TempDir dir;
    // The explicit length is needed because the bytes contain a zero, where a plain C string would
    // end.
    dir.Write("x.lxf", std::string("\x01\x00\x01\x80\x05", 5));
    CCachedLexicon lexicon(2, 3, 12, 6, 4, 9);
    ASSERT_TRUE(lexicon.Open(nullptr, dir.File("x.lxf").c_str(), nullptr));
    int entry = 0;
    lexicon.GetEntryCode(0, entry);
    EXPECT_EQ(entry, 1);
    lexicon.GetEntryCode(1, entry);
    // The bytes 01 80 form 0x8001, which is 32769 unsigned and 32769 - 65536 = -32767 as a signed
    // 16-bit value.
    EXPECT_EQ(entry, -32767);
    lexicon.GetEntryCode(2, entry);  // only half of it in the file
    EXPECT_EQ(entry, 0);
    // The size is in bytes, so it includes the odd fifth byte that makes no entry.
    EXPECT_EQ(lexicon.GetEntryTableSize(), 5);
    EXPECT_EQ(lexicon.GetDerivationIndex(), nullptr);
}

TEST(PolLexicon, PolishFilesAndEntryFields)
{
    TempDir dir;
    TransducerBytes t;
    t.Add("kot", Code(77, 0));
    t.Add("kota", Code(77, 2));
    // The word must be stored in the one-byte code page that the lexicon works in, not in the
    // encoding of the source text.
    t.Add(std::string(CP1250("żółw")), Code(78, 0));
    dir.Write("Pol.tdf", t.Build());
    // Polish entries use other widths than English ones: class in bits 0 to 3, pattern in bits 4
    // to 12, rest from bit 13. The pattern 300 would not fit the five bits of an English entry.
    const int32_t entry = 5 | 300 << 4 | 0x1234 << 13;
    dir.Write("Pol.lxf", EntryTable(79, {{77, entry}, {78, 5}}));
    dir.Write("Pol.drv", Int32s({1, 77, 78, 2, 77, 78, 2}));
    // Both lexemes have class 5, so five empty sets come first to put the real one at index 5. Its
    // lemma form is 0, which leads from "kota" back to "kot".
    dir.Write("PolFlexSet.dat", FlexionSets({{}, {}, {}, {}, {}, {2, 0}}));
    CPolLexicon lexicon(dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());

    int pattern = 0, wordClass = 0, rest = 0;
    EXPECT_EQ(lexicon.GetMorphInfoEx(77, pattern, wordClass, rest), 0x1234);
    EXPECT_EQ(pattern, 300);
    EXPECT_EQ(wordClass, 5);
    char text[32];
    EXPECT_STREQ(lexicon.GetLemma(77, text, sizeof text), "kot");
    EXPECT_STREQ(lexicon.GetLemma(78, text, sizeof text), CP1250("żółw"));
    std::vector<int> lexemes, forms;
    EXPECT_EQ(lexicon.LookupWord("kota", lexemes, forms, 1), 1);
    EXPECT_EQ(forms, std::vector<int>{2});
    EXPECT_EQ(lexicon.GetDerivation(kUpper | 77, 2), kUpper | 78);
    EXPECT_EQ(lexicon.GetDerivationBase(78, 2), 77);
}

} // namespace
