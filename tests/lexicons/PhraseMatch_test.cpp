// Tests of the phrase stages over rows of word nodes built by hand: the word
// test, pruning readings, merging text and user-dictionary phrases,
// inserting phrase trees and the transfer's verb-phrase search.
#include "PhraseMatch.h"

#include "EngineOptions.h"
#include "Property.h"
#include "UserDataManager.h"
#include "UserDictionaryManager.h"
#include "lexicons/PhraseMatchTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace phrasetest;

namespace {

// ---- the word test ------------------------------------------------------------

TEST(PhraseWordTest, ReadingsAgreeByCategory) {
    // The feature sets of the table below. base3sg and base1sg differ only in person, so the row
    // that pairs them shows that person counts for base forms.
    const Values infinitive = {{ID_VB_FORM, ID_F_INF_FORM}};
    const Values base3sg = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, 185}, {ID_NUMBER, ID_F_SING}};
    const Values base1sg = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, 183}, {ID_NUMBER, ID_F_SING}};
    const Values past = {{ID_VB_FORM, 147}};
    const Values plural = {{ID_NUMBER, ID_F_PLURAL}};
    const Values singular = {{ID_NUMBER, ID_F_SING}};
    const Values comparative = {{ID_GRADE, 241}};
    const Values positive = {{ID_GRADE, 240}};
    // The comparison is not symmetric, so the two sides must not be swapped: a plural noun in the
    // phrase refuses a singular word, while a singular one accepts a plural. For adjectives, {{}}
    // is one form without values, which accepts a positive, whereas no forms at all match nothing.
    struct Row {
        const char* name;
        Reading word;      // the phrase word
        Reading sentence;  // the word of the sentence
        bool matches;
    } rows[] = {
        {"infinitive matches every form", {Lex(1), ID_VERB, {infinitive}}, {Lex(1), ID_VERB, {past}}, true},
        {"same base form", {Lex(1), ID_VERB, {base3sg}}, {Lex(1), ID_VERB, {base3sg}}, true},
        {"base form of another person", {Lex(1), ID_VERB, {base3sg}}, {Lex(1), ID_VERB, {base1sg}}, false},
        {"other verb form", {Lex(1), ID_VERB, {past}}, {Lex(1), ID_VERB, {past}}, true},
        {"verb forms differ", {Lex(1), ID_VERB, {past}}, {Lex(1), ID_VERB, {base3sg}}, false},
        {"plural noun and plural word", {Lex(2), ID_NOUN, {plural}}, {Lex(2), ID_NOUN, {plural}}, true},
        {"plural noun and singular word", {Lex(2), ID_NOUN, {plural}}, {Lex(2), ID_NOUN, {singular}}, false},
        {"singular noun and plural word", {Lex(2), ID_NOUN, {singular}}, {Lex(2), ID_NOUN, {plural}}, true},
        {"adjective grades differ", {Lex(3), ID_ADJ, {comparative}}, {Lex(3), ID_ADJ, {positive}}, false},
        {"adjective without grade", {Lex(3), ID_ADJ, {{}}}, {Lex(3), ID_ADJ, {positive}}, true},
        {"adjective without forms", {Lex(3), ID_ADJ}, {Lex(3), ID_ADJ, {positive}}, false},
        {"other category", {Lex(4), ID_PREP}, {Lex(4), ID_PREP}, true},
        {"other lexeme", {Lex(4), ID_PREP}, {Lex(5), ID_PREP}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* word = Word("w", {row.word});
        CParseTree* sentence = Word("s", {row.sentence});
        EXPECT_EQ(CPhraseMatcher::TokenMatchesWord(sentence, word, true), row.matches);
        delete word;
        delete sentence;
    }
    CParseTree* sentence = Word("s", {{Lex(4)}});
    // A null phrase word is allowed and simply does not match.
    EXPECT_FALSE(CPhraseMatcher::TokenMatchesWord(sentence, nullptr, true));
    // Only the current reading with the flag; all readings without it.
    CParseTree* word = Word("w", {{Lex(9)}, {Lex(4)}});
    EXPECT_FALSE(CPhraseMatcher::TokenMatchesWord(sentence, word, true));
    EXPECT_TRUE(CPhraseMatcher::TokenMatchesWord(sentence, word, false));
    delete word;
    delete sentence;
}

// ---- C phrases --------------------------------------------------------------------

class PhraseRowTest : public PhrasePairTest {
protected:
    void TearDown() override {
        DeleteRow(row);
        PhrasePairTest::TearDown();
    }
    // The fixture owns the nodes standing here at the end of a test. That includes phrase trees
    // the matcher has put in, so a test must not delete them itself.
    std::vector<CParseTree*> row;
    // Filled by each test with Add. Finish must follow before any search, because added phrases
    // are read back only from the saved file.
    CPhraseDatabase db;
};

TEST_F(PhraseRowTest, TranslatableCPhraseReplacesItsWordsByItsTree) {
    Add(db, PhraseTree({{"kick", {Lex(1)}}, {"bucket", {Lex(2)}}}, Lex(50)), kPhraseKindC);
    Finish(db);
    // Each row after the first changes one condition, so a result of 0 can be traced to that
    // condition alone.
    struct Row {
        const char* name;
        bool translatable;
        const char* secondText;
        int phrasesOn, level;
        int changes;
    } rows[] = {
        {"translatable", true, "bucket", 1, 15, 1},
        {"not translatable", false, "bucket", 1, 15, 0},
        {"phrases off", true, "bucket", 0, 15, 0},
        {"insertion not in the level", true, "bucket", 1, 13, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dictionary.translatable.clear();
        if (r.translatable)
            dictionary.translatable.insert(PhraseId(1));
        g_PhrasesOn = r.phrasesOn;
        // Level 13 is 15 without the bit of value 2, and without that bit nothing is inserted.
        g_PhrasesLevel = r.level;
        DeleteRow(row);
        // The second word has lexeme 7 as its current reading and the phrase's lexeme 2 behind it,
        // so the match has to look past the current reading.
        row = {Word("they", {{Lex(9)}}), Word("kick", {{Lex(1), ID_PART, {{{ID_NUMBER, ID_F_PLURAL}}}}}),
               Word(r.secondText, {{Lex(7)}, {Lex(2)}}), Word("now", {{Lex(8)}})};
        CPhraseMatcher matcher(db);
        EXPECT_EQ(matcher.InsertPhraseTrees(row), r.changes);
        // Two of the four words give way to one tree: 4 - 2 + 1 = 3.
        ASSERT_EQ(row.size(), r.changes ? 3u : 4u);
        if (r.changes) {
            CParseTree* tree = row[1];
            // The root and its leaves carry the same phrase id.
            EXPECT_EQ(tree->GetPropertyValue(ID_PHRASE_TREE), PhraseId(1));
            ASSERT_EQ(tree->GetChildCount(), 2);
            EXPECT_EQ(tree->GetChildren()[0]->GetPropertyValue(ID_PHRASE_TREE), PhraseId(1));
            // The word's features reach the leaf.
            EXPECT_EQ(tree->GetChildren()[0]->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
            EXPECT_EQ(std::string(row[2]->GetText()), "now");
        }
    }
}

TEST_F(PhraseRowTest, OnlyTheLongestCPhrasesAreTried) {
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}}, Lex(50)), kPhraseKindC);
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}, {"c", {Lex(3)}}}, Lex(51)), kPhraseKindC);
    Finish(db);
    // Both phrases are translatable, so only length can decide between them.
    for (int n = 1; n <= 2; ++n)
        dictionary.translatable.insert(PhraseId(n));
    row = {Word("a", {{Lex(1)}}), Word("b", {{Lex(2)}}), Word("c", {{Lex(3)}})};
    CPhraseMatcher matcher(db);
    // The three-word phrase takes the whole row; "a b" matches too but is not put in.
    EXPECT_EQ(matcher.InsertPhraseTrees(row), 1);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->GetChildCount(), 3);
}

// A longest match that cannot be used hides none of the shorter ones: a
// phrase elsewhere in the row, or inside the failed one, is still put in.
TEST_F(PhraseRowTest, ShorterCPhrasesAreTriedWhenTheLongestFails) {
    Add(db, PhraseTree({{"Big", {Lex(1)}}, {"apple", {Lex(2)}}, {"pie", {Lex(3)}}}, Lex(50)), kPhraseKindC);
    Add(db, PhraseTree({{"apple", {Lex(2)}}, {"pie", {Lex(3)}}}, Lex(51)), kPhraseKindC);
    Add(db, PhraseTree({{"next", {Lex(4)}}, {"week", {Lex(5)}}}, Lex(52)), kPhraseKindC);
    Finish(db);
    for (int n = 1; n <= 3; ++n)
        dictionary.translatable.insert(PhraseId(n));
    CPhraseMatcher matcher(db);
    // "big" in lower case fails the capitalised leaf of the longest phrase.
    row = {Word("big", {{Lex(1)}}), Word("apple", {{Lex(2)}}), Word("pie", {{Lex(3)}}), Word("next", {{Lex(4)}}),
           Word("week", {{Lex(5)}})};
    // The row shrinks from five nodes to three: "big" stays, "apple pie" becomes one tree and
    // "next week" another. "apple pie" lies inside the failed match and "next week" outside it.
    EXPECT_EQ(matcher.InsertPhraseTrees(row), 2);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(std::string(row[0]->GetText()), "big");
    EXPECT_EQ(row[1]->GetPropertyValue(ID_PHRASE_TREE), PhraseId(2));
    EXPECT_EQ(row[2]->GetPropertyValue(ID_PHRASE_TREE), PhraseId(3));
}

TEST_F(PhraseRowTest, CapitalisedLeafNeedsACapitalisedWord) {
    Add(db, PhraseTree({{"New", {Lex(1)}}, {"deal", {Lex(2)}}}, Lex(50)), kPhraseKindC);
    Finish(db);
    dictionary.translatable.insert(PhraseId(1));
    CPhraseMatcher matcher(db);
    row = {Word("new", {{Lex(1)}}), Word("deal", {{Lex(2)}})};
    EXPECT_EQ(matcher.InsertPhraseTrees(row), 0);
    EXPECT_EQ(row.size(), 2u);
    // The lexemes matched the first time as well; only the spelling changes. The failed call left
    // the row as it was, so the same nodes can be used again.
    row[0]->SetText("New");
    EXPECT_EQ(matcher.InsertPhraseTrees(row), 1);
    EXPECT_EQ(row.size(), 1u);
}

TEST_F(PhraseRowTest, WordInsideAPhraseNeitherStartsNorContinuesOne) {
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}}, Lex(50)), kPhraseKindC);
    Finish(db);
    dictionary.translatable.insert(PhraseId(1));
    CPhraseMatcher matcher(db);
    for (int marked : {0, 1}) {
        SCOPED_TRACE(marked);
        DeleteRow(row);
        row = {Word("a", {{Lex(1)}}), Word("b", {{Lex(2)}})};
        // The mark holds 7, which is not the id of the phrase searched for, and still blocks the
        // match. Marking each word in turn covers both the start and the continuation of a phrase.
        row[static_cast<size_t>(marked)]->AddProperty(new CIntProperty(ID_PHRASE_TREE, 7));
        EXPECT_EQ(matcher.InsertPhraseTrees(row), 0);
        EXPECT_EQ(row.size(), 2u);
    }
}

TEST_F(PhraseRowTest, CopiedFeaturesKeepLockedValues) {
    CParseTree* tree = PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}}, Lex(50));
    CPhraseDatabase::MarkPhraseTree(tree, PhraseId(1));
    // The lock is a bit added to the value, so the raw reader is needed to see it.
    tree->GetChildren()[0]->SetMorphValue(ID_NUMBER, ID_F_SING | kLockMark);
    row = {Word("a", {{Lex(1), ID_PART, {{{ID_NUMBER, ID_F_PLURAL}, {ID_CASE, 190}}}}}),
           Word("b", {{Lex(2), ID_PART, {{{ID_PERSON, 185}}}}})};
    // The plural of the first word must not replace the locked singular, while its case has no
    // locked value in the way and is copied.
    CPhraseMatcher::CopyTokenFeatures(tree, row, 0, 2);
    CParseTree* a = tree->GetChildren()[0];
    CParseTree* b = tree->GetChildren()[1];
    EXPECT_EQ(a->GetMorphValueRaw(ID_NUMBER), ID_F_SING | kLockMark);
    EXPECT_EQ(a->GetMorphValue(ID_CASE), 190);
    EXPECT_EQ(b->GetMorphValue(ID_PERSON), 185);
    // b is the PRED head of a phrase tree: its forms go up to the root.
    EXPECT_EQ(tree->GetMorphValue(ID_PERSON), 185);
    // Bounds that do not fit the row copy nothing.
    CPhraseMatcher::CopyTokenFeatures(tree, row, 1, 3);
    CPhraseMatcher::CopyTokenFeatures(tree, row, 1, 1);
    // This tree was never put into the row, so TearDown would not free it.
    delete tree;
}

// ---- R phrases ------------------------------------------------------------------------

TEST_F(PhraseRowTest, PruningKeepsTheReadingsOfTheLongestRPhrase) {
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}}, Lex(50)), kPhraseKindR);
    Finish(db);
    CPhraseMatcher matcher(db);
    // "a" has its matching reading second and "b" has it first, so pruning must work whether or
    // not the current reading survives. "c" is outside the phrase and keeps both readings.
    row = {Word("a", {{Lex(9)}, {Lex(1)}}), Word("b", {{Lex(2)}, {Lex(8)}}), Word("c", {{Lex(3)}, {Lex(4)}})};
    g_PhrasesOn = 0;  // pruning runs whatever the options
    // The result is 1 although two words each lose a reading, so it does not count the readings
    // removed.
    EXPECT_EQ(matcher.PruneReadings(row), 1);
    ASSERT_EQ(row[0]->GetSyntForms().size(), 1u);
    EXPECT_EQ(row[0]->GetSyntForms()[0]->GetLexemeId(), Lex(1));
    EXPECT_EQ(row[0]->GetSyntForm(), row[0]->GetSyntForms()[0]);  // the current reading went: the one left is current
    EXPECT_EQ(row[1]->GetSyntForms().size(), 1u);
    EXPECT_EQ(row[2]->GetSyntForms().size(), 2u);
    EXPECT_EQ(matcher.PruneReadings(row), 0);  // everything agrees now
}

TEST_F(PhraseRowTest, PruningGoesOnToShorterRPhrasesWhereTheLongestAgrees) {
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}, {"c", {Lex(3)}}}, Lex(50)), kPhraseKindR);
    Add(db, PhraseTree({{"d", {Lex(4)}}, {"e", {Lex(5)}}}, Lex(51)), kPhraseKindR);
    Finish(db);
    CPhraseMatcher matcher(db);
    // The words of "a b c" have one reading each, so the longest phrase has nothing to remove. The
    // search must then go on to "d e", where lexemes 8 and 9 are dropped.
    row = {Word("a", {{Lex(1)}}), Word("b", {{Lex(2)}}), Word("c", {{Lex(3)}}), Word("d", {{Lex(4)}, {Lex(8)}}),
           Word("e", {{Lex(9)}, {Lex(5)}})};
    EXPECT_EQ(matcher.PruneReadings(row), 1);
    ASSERT_EQ(row[3]->GetSyntForms().size(), 1u);
    EXPECT_EQ(row[3]->GetSyntForms()[0]->GetLexemeId(), Lex(4));
    ASSERT_EQ(row[4]->GetSyntForms().size(), 1u);
    EXPECT_EQ(row[4]->GetSyntForms()[0]->GetLexemeId(), Lex(5));
}

// ---- H phrases and user dictionaries -------------------------------------------------------

class MergeTest : public PhraseRowTest {
protected:
    // Each test starts with "new york city" as translatable phrase 1. The base SetUp comes first
    // because it makes the language pair and the dictionary current.
    void SetUp() override {
        PhraseRowTest::SetUp();
        Add(db, PhraseTree({{"new", {Lex(1)}}, {"york", {Lex(2)}}, {"city", {Lex(3)}}}, Lex(50)), kPhraseKindH);
        // A file needs a word list: one keyed phrase besides.
        Add(db, PhraseTree({{"x", {Lex(90)}}, {"y", {Lex(91)}}}, Lex(51)), kPhraseKindC);
        Finish(db);
        dictionary.translatable.insert(PhraseId(1));
    }
    void TearDown() override {
        // The option and the loaded user dictionaries are global, so they would carry over into
        // later tests if they were not reset here.
        g_UserDictionariesOn = 0;
        GetUserDataManager()->GetDictionaries().DeleteAll();
        PhraseRowTest::TearDown();
    }
    void Row(std::initializer_list<const char*> texts) {
        DeleteRow(row);
        // Lexemes count from 20, away from the phrase's own 1, 2 and 3, so a merge can only come
        // from the spelling of the words.
        int n = 20;
        for (const char* text : texts)
            row.push_back(Word(text, {{Lex(n++)}}));
    }
};

TEST_F(MergeTest, TextPhraseMergesWordsThatSpellIt) {
    // size is the expected length of the row afterwards: five words with three of them merged
    // leave 5 - 3 + 1 = 3. "cityscape" shows that a match must end where a word ends.
    struct Case {
        const char* name;
        std::vector<const char*> texts;
        int changes;
        size_t size;
    } cases[] = {
        {"followed by more words", {"in", "new", "york", "city", "today"}, 1, 3},
        {"at the end of the row", {"new", "york", "city"}, 1, 1},
        {"third word only begins with the text", {"new", "york", "cityscape"}, 0, 3},
        {"the row ends inside the phrase", {"in", "new", "york"}, 0, 3},
        {"capital first letter is tried in lower case", {"New", "york", "city"}, 1, 1},
    };
    CPhraseMatcher matcher(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteRow(row);
        int n = 20;
        for (const char* text : c.texts)
            row.push_back(Word(text, {{Lex(n++)}}));
        EXPECT_EQ(matcher.MergePhraseTokens(row), c.changes);
        EXPECT_EQ(row.size(), c.size);
        if (c.changes) {
            // A merged row of three nodes has "in" before the phrase, so the phrase is at 1;
            // otherwise it is the only node, at 0.
            const size_t at = c.size == 3 ? 1 : 0;
            EXPECT_EQ(row[at]->GetPropertyValue(ID_PHRASE_TREE), PhraseId(1));
            EXPECT_EQ(row[at]->GetChildCount(), 3);
        }
    }
}

TEST_F(MergeTest, TextsAreSearchedAsTheyStandAfterTheDatabaseIsReadAgain) {
    // One matcher is used before and after the database is reopened, so a list of texts kept from
    // the first search would give wrong numbers in the later ones.
    CPhraseMatcher matcher(db);
    Row({"new", "york", "city"});
    EXPECT_EQ(matcher.MergePhraseTokens(row), 1);
    // A text sorted before it moves "new york city" to number 2.
    Add(db, PhraseTree({{"new", {Lex(1)}}, {"jersey", {Lex(4)}}}, Lex(52)), kPhraseKindH);
    Finish(db);
    // Number 1 is still marked translatable but now belongs to "new jersey", so adding 2 makes
    // both phrases usable.
    dictionary.translatable.insert(PhraseId(2));
    Row({"new", "york", "city"});
    EXPECT_EQ(matcher.MergePhraseTokens(row), 1);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->GetPropertyValue(ID_PHRASE_TREE), PhraseId(2));
    Row({"new", "jersey"});
    EXPECT_EQ(matcher.MergePhraseTokens(row), 1);
    EXPECT_EQ(row.size(), 1u);
}

TEST_F(MergeTest, MarkedCapitalisationIsSearchedInLowerCase) {
    CPhraseMatcher matcher(db);
    Row({"NEW", "YORK", "CITY"});
    // Lowering only the first letter would give "nEW", which does not spell the phrase. The words
    // need the property added below before they are searched wholly in lower case.
    EXPECT_EQ(matcher.MergePhraseTokens(row), 0);
    for (CParseTree* node : row)
        node->AddProperty(new CSimpleProperty(ID_ALL_CAPITALIZED, ID_M_TRUE));
    EXPECT_EQ(matcher.MergePhraseTokens(row), 1);
    EXPECT_EQ(row.size(), 1u);
}

TEST_F(MergeTest, UserDictionaryEntryOfTwoWordsBecomesOneNode) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("phrases_user_" + std::to_string(::getpid()) + ".dvu")).string();
    {
        // The inner scope closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream out(path, std::ios::binary);
        out << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//\r\n\r\nhot dog[PART=NOUN0] _ hot dog\r\n";
    }
    CStringArray paths;
    paths.Add(path.c_str());
    GetUserDataManager()->GetDictionaries().LoadDictionaries(paths, {kEnglishLanguageId, kPolishLanguageId, 0}, "e", "m");
    // The file can go at once; the searches below work with the entries already loaded.
    std::filesystem::remove(path);
    CPhraseMatcher matcher(db);

    Row({"a", "hot", "dog", "here"});
    EXPECT_EQ(matcher.MergePhraseTokens(row), 0);  // the option is off
    g_UserDictionariesOn = 1;
    EXPECT_EQ(matcher.MergePhraseTokens(row), 1);
    // Two of the four words become one node: 4 - 2 + 1 = 3.
    ASSERT_EQ(row.size(), 3u);
    CParseTree* node = row[1];
    EXPECT_EQ(std::string(node->GetText()), "hot dog");
    // The node has no lexeme, as the entry comes from a user dictionary; its category is the one
    // written in the entry's brackets.
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetCategory(), ID_NOUN0);
    EXPECT_EQ(node->GetPropertyValue(ID_USER_DICTIONARY_PHRASE), 0);  // index of the entry in its dictionary
    // An index of 0 could be mistaken for a property that is not there, so its presence is checked
    // separately.
    EXPECT_NE(node->FindProperty(ID_USER_DICTIONARY_PHRASE), nullptr);
    EXPECT_EQ(node->GetPropertyValue(ID_USER_DICTIONARY_PART), 0);
    // The mark also keeps later stages from using this node as a word of a C phrase, as
    // WordInsideAPhraseNeitherStartsNorContinuesOne shows for marked words.
    EXPECT_NE(node->FindProperty(ID_PHRASE_TREE), nullptr);
    ASSERT_NE(node->GetSyntForm(), nullptr);
    EXPECT_EQ(node->GetSyntForm()->GetMorphForms().size(), 1u);
    EXPECT_EQ(matcher.MergePhraseTokens(row), 0);  // nothing left to merge
}

// ---- V phrases --------------------------------------------------------------------------------

TEST_F(PhraseRowTest, VerbPhrasesLongestFirst) {
    // The kinds 0x70, 0x71 and 0x7F are all found by MatchPhrases.
    Add(db, PhraseTree({{"a", {Lex(1)}}, {"b", {Lex(2)}}}, Lex(50)), 0x70);
    Add(db, PhraseTree({{"b", {Lex(2)}}, {"c", {Lex(3)}}, {"d", {Lex(4)}}}, Lex(51)), 0x71);
    Add(db, PhraseTree({{"c", {Lex(3)}}, {"d", {Lex(4)}}}, Lex(52)), 0x7F);
    Add(db, PhraseTree({{"d", {Lex(4)}}, {"e", {Lex(5)}}}, Lex(53)), kPhraseKindC);
    Finish(db);
    for (int n = 1; n <= 4; ++n)
        dictionary.translatable.insert(PhraseId(n));
    row = {Word("a", {{Lex(1)}}), Word("b", {{Lex(2)}}), Word("c", {{Lex(3)}}), Word("d", {{Lex(4)}})};
    CPhraseMatcher matcher(db);
    const std::vector<CPhraseMatch> matches = matcher.MatchPhrases(row, true);
    // Overlapping matches are all reported: "a b" shares "b" with "b c d", and "c d" lies wholly
    // inside it. The longest comes first, and choosing between them is left to the caller.
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].GetWordCount(), 3);
    EXPECT_EQ(matches[1].GetWordCount(), 2);
    EXPECT_EQ(matches[2].GetWordCount(), 2);
    // Untranslatable phrases are left out with the flag.
    dictionary.translatable.erase(PhraseId(1));
    // Phrase 1 can no longer be translated, so it is missing here, while the call without the flag
    // still returns all three.
    EXPECT_EQ(matcher.MatchPhrases(row, true).size(), 2u);
    EXPECT_EQ(matcher.MatchPhrases(row, false).size(), 3u);
    // MatchPhrases only reports what it finds and leaves the row unchanged, unlike
    // InsertPhraseTrees.
    EXPECT_EQ(row.size(), 4u);
}

}  // namespace
