// Correction suggestions over a small letter transducer: edit distance 1,
// run-together words, capitalisation and over-long words.
#include "SpellChecker.h"

#include "CodePage.h"
#include "Transducer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A built transducer over a few words; some have codes longer than the word,
// so that their paths end in arcs that read no letter.
class SpellSuggestionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The five-character code outlasts each of these three-letter words by two characters,
        // which is what gives their paths arcs without a letter.
        for (const char* word : {"and", "cat", "end", "hat", "the"})
            m_transducer.AddWord(word, "00123", 0);
        // Here the code is shorter than the word and the letters lie outside ASCII, so this path
        // has to be matched in code page characters.
        m_transducer.AddWord(CP1250("żółw"), "7", 0);
    }

    // Returns a vector, so the tests compare the order of the candidates as well as their content.
    // The finder is made anew for each call; without counts an empty function is passed on.
    std::vector<std::string> Suggest(const std::string& word, const WordCountFn& counts = {})
    {
        CSuggestionFinder finder(&m_transducer);
        std::vector<std::string> out;
        for (const CString& item : CollectSuggestions(finder, CString(word.c_str()), counts))
            out.emplace_back(item.GetString());
        return out;
    }

    CTransducer m_transducer;
};

TEST_F(SpellSuggestionsTest, CandidatesOfAWord)
{
    using List = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string word;
        List expected;
    };
    // From "tat", changing the first letter to c or h reaches "cat" and "hat", hence two
    // candidates in one row. "dog" is more than one edit away from the fixture's words and gives
    // an empty list.
    const Row rows[] = {
        {"swapped neighbours", "teh", {"the"}},
        {"swapped at the start", "hte", {"the"}},
        {"letter dropped", "ct", {"cat"}},
        {"letter added", "catt", {"cat"}},
        {"letter changed", "cut", {"cat"}},
        {"several at distance one", "tat", {"cat", "hat"}},
        {"two words run together", "thecat", {"the cat"}},
        {"punctuation stays on the first word", "end,and", {"end, and"}},
        {"distance two gives nothing", "dog", {}},
        {"first letter capitalised", "Teh", {"The"}},
        {"all capitals", "TEH", {"THE"}},
        {"code page letters", CP1250("żółv"), {CP1250("żółw")}},
        {"longer than the buffers", std::string(300, 'a'), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Suggest(row.word), row.expected);
    }
}

TEST_F(SpellSuggestionsTest, ThresholdZeroFindsOnlyTheWordItself)
{
    CSuggestionFinder finder(&m_transducer);
    CSuggestionList list(false, false);
    // Both searches add to the same list, so the set compared below is their union. "cut" is one
    // change away from "cat", which threshold 0 does not admit.
    finder.FindSuggestions("cat", &list, 0);
    finder.FindSuggestions("cut", &list, 0);
    EXPECT_EQ(list.GetItems(), (std::set<std::string>{"cat"}));
}

TEST_F(SpellSuggestionsTest, PackedTransducerFileGivesTheSameCandidates)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/spell_suggestions_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/words.tdf";
    m_transducer.SetReport(nullptr);
    m_transducer.Write(path.c_str());
    CTransducer packed;
    packed.SetReport(nullptr);
    ASSERT_EQ(packed.Open(path.c_str(), 1), 0);
    for (const char* word : {"teh", "thecat", "end,and", "tat"}) {
        SCOPED_TRACE(word);
        CSuggestionFinder fromFile(&packed);
        CSuggestionFinder built(&m_transducer);
        EXPECT_EQ(CollectSuggestions(fromFile, word), CollectSuggestions(built, word));
        // Two empty lists would also compare equal, so each word must be shown to find something.
        EXPECT_FALSE(CollectSuggestions(fromFile, word).empty());
    }
    std::filesystem::remove_all(folder);
}

TEST(SpellSuggestionsDamaged, LoopOfArcsWithoutLettersEndsTheWalk)
{
    CTransducer looping;
    looping.AddWord("the", "001", 0);
    // The start state gets an arc back to itself. Following it uses up no letter, so a search
    // without a bound would return to the same state with the same remaining word for ever. The
    // test has to finish, and the loop must not hide "the".
    looping.GetState(looping.GetStartState())->AddArc(CTransducerArc(1, 'x', looping.GetStartState()));
    CSuggestionFinder finder(&looping);
    CSuggestionList list(false, false);
    finder.FindSuggestions("teh", &list, 1);
    EXPECT_EQ(list.GetItems(), (std::set<std::string>{"the"}));
}

TEST(SpellSuggestionList, CapitalisesAndKeepsOneOfEach)
{
    struct Row {
        const char* name;
        bool capitalise;
        bool allCapitals;
        std::vector<const char*> added;
        std::set<std::string> expected;
    };
    // In the second row "cat" turns into "Cat" when it is added and then coincides with the next
    // entry, so one item is left.
    const Row rows[] = {
        {"as found", false, false, {"b", "a", "b"}, {"a", "b"}},
        {"first letter", true, false, {"cat", "Cat"}, {"Cat"}},
        {"all capitals with Polish letters", false, true, {CP1250("łoś")}, {CP1250("ŁOŚ")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSuggestionList list(row.capitalise, row.allCapitals);
        for (const char* text : row.added)
            list.Add(text);
        EXPECT_EQ(list.GetItems(), row.expected);
    }
}

}  // namespace

TEST_F(SpellSuggestionsTest, OrderOfTheCandidates)
{
    // GoogleTest builds a fresh fixture for each test, so this extra word does not reach the other
    // tests' transducers.
    m_transducer.AddWord("catand", "1", 0);
    const WordCountFn counts = [](const CString& word) -> unsigned {
        return word == "hat" ? 50 : word == "cat" ? 5 : 0;
    };
    using List = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string word;
        WordCountFn counts;
        List expected;
    };
    // The keys of the order show up one by one: "hat" (50) passes "cat" (5) when both are one edit
    // from "tat", but for the input "cat" the exact word at distance 0 stays ahead of "hat" in
    // spite of its lower count. "catand" changes one letter of "catend" and precedes the split
    // "cat end".
    const Row rows[] = {
        {"alphabetical without counts", "tat", {}, {"cat", "hat"}},
        {"the more frequent first", "tat", counts, {"hat", "cat"}},
        {"one word before two run together", "catend", {}, {"catand", "cat end"}},
        {"fewer edits before frequency", "cat", counts, {"cat", "hat"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Suggest(row.word, row.counts), row.expected);
    }
}

TEST(SuggestionDistance, EditsBetweenWords)
{
    struct Row {
        const char* name;
        const char* word;
        const char* candidate;
        int distance;
    };
    // In the last row, dropping the a of "playng" gives "plyng" and inserting an i gives "plying",
    // hence 2. A swap of neighbours counts as one edit, not as two changes.
    const Row rows[] = {
        {"same word", "small", "small", 0},
        {"letter case aside", "Small", "small", 0},
        {"insert", "smal", "small", 1},
        {"change", "smal", "seal", 1},
        {"swap", "teh", "the", 1},
        {"two edits", "playng", "plying", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SuggestionDistance(row.word, row.candidate), row.distance);
    }
}
