// Tests of the Polish parser: its filter files, the pre-parse passes on small
// sentences, the double-noun decision and the case fixes after a parse.
#include "PolParser.h"

#include "fixtures/parser/ParserTestKit.h"
#include "fixtures/parser/PolParserTestKit.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "FeatureStrategy.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace polparser_kit;

// The two forms differ in case alone, so a row that sets one against the other fails agreement on
// case while number and gender still match.
const Form kNomSgFem = {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}};
const Form kAccSgFem = {{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}};
const Rd kComma{ID_SEP_DELIM, ID_COMMA};
const Rd kFullStop{ID_TER_DELIM};
// Shares its category with kFullStop and is told apart by the lexeme, so a sentence ending in
// kFullStop shows that the category alone does not make an exclamation.
const Rd kExclamation{ID_TER_DELIM, ID_EXCLAMATION};
// The lexeme marks the clitic; ID_PART alone does not, since "To" and the word with kLex07 carry
// that category as well.
const Rd kClitic{ID_PART, LEX_CLITIC};

// Members are built in declaration order and destroyed in reverse, so m_pair exists for the whole
// life of m_parser and must stay declared first. Each test gets a new fixture, so filter entries
// added in one test do not reach the next.
class PolParserTest : public ::testing::Test {
protected:
    PolishPair m_pair;
    CPolParser m_parser;
};

// A missing data directory is not an error: Load still returns true, both filters stay empty, and
// the level rules hold one entry although the level count is 4.
TEST_F(PolParserTest, FourLevelsAndLoadWithoutFiles) {
    EXPECT_EQ(m_parser.GetLevelCount(), 4);
    EXPECT_TRUE(m_parser.Load("/nonexistent-polparser-data"));
    EXPECT_TRUE(m_parser.GetLexemeFilter().IsEmpty());
    EXPECT_TRUE(m_parser.GetWordCategoryFilter().IsEmpty());
    EXPECT_EQ(m_parser.GetLevelRules().size(), 1u);
}

// The lexeme list comes from PolRed.alt, the word list from PolRedId.alt.
TEST_F(PolParserTest, LoadReadsTheTwoPolishFiles) {
    // The process id in the name keeps test processes running at the same time apart. mkdir fails
    // on an existing directory, so the test stops there instead of reading files left by another
    // run.
    const std::string dir = ::testing::TempDir() + "polparser_" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    { std::ofstream(dir + "/PolRed.alt") << "7\n"; }
    // The word list is written through the filter's own Store, so the test does not need to know
    // its file format; the lexeme list is plain text with a number on its line.
    CWordCategoryFilter words;
    words.Add("dom", ID_NOUN0);
    ASSERT_TRUE(words.Store((dir + "/PolRedId.alt").c_str()));

    EXPECT_TRUE(m_parser.Load(dir.c_str()));
    EXPECT_EQ(m_parser.GetLexemeFilter().GetIndexes(), (std::vector<int>{7}));
    std::vector<int> categories;
    m_parser.GetWordCategoryFilter().Lookup("dom", categories);
    EXPECT_EQ(categories, (std::vector<int>{ID_NOUN0}));

    // rmdir removes only an empty directory, so both files have to go first.
    std::remove((dir + "/PolRed.alt").c_str());
    std::remove((dir + "/PolRedId.alt").c_str());
    ::rmdir(dir.c_str());
}

TEST_F(PolParserTest, PreParseAppliesTheEngineFilters) {
    // The category listed for a word is the one taken away from it: with "dom" listed as ID_VERB,
    // the verb reading goes and ID_NOUN0 stays. The word in the sentence is "Dom", so the lookup
    // must also get past the capital letter.
    m_parser.GetWordCategoryFilter().Add("dom", ID_VERB);
    m_parser.GetWordCategoryFilter().Sort();
    Sentence sentence({{"Dom", {{ID_VERB}, {ID_NOUN0}}}});
    m_parser.PreParse(sentence.words);
    EXPECT_EQ(Categories(sentence.words[0]), (std::vector<int>{ID_NOUN0}));
}

struct ExclamationRow {
    const char* name;
    std::vector<WordInput> words;
    bool result;
    // With -1 the readings are not compared, which the row without words needs because there is no
    // element to index.
    int checked;  // word compared (when there are words)
    std::vector<int> categories;
};

// The function is static and is called directly, so no other pre-parse step can affect the
// readings. The examined word is the first one, or the second when the first carries kLex07. In
// the third row the readings noun, verb 1, adverb, verb 2 shrink to the two verbs, so every verb
// reading survives and not just the first.
TEST_F(PolParserTest, FixExclamationVerb) {
    const std::vector<ExclamationRow> rows = {
        {"no words", {}, false, -1, {}},
        {"sentence not ending in an exclamation mark",
         {{"biegnij", {{ID_NOUN0}, {ID_VERB}}}, {".", {kFullStop}}}, false, 0, {ID_NOUN0, ID_VERB}},
        {"opening word keeps its verb readings",
         {{"biegnij", {{ID_NOUN0}, {ID_VERB, 1}, {ID_ADV0}, {ID_VERB, 2}}}, {"!", {kExclamation}}}, true, 0,
         {ID_VERB, ID_VERB}},
        {"second word after the fixed lexeme",
         {{"no", {{ID_PART, CPolParser::kLex07}}}, {CP1250("chodź"), {{ID_NOUN0}, {ID_VERB}}}, {"!", {kExclamation}}},
         true, 1, {ID_VERB}},
        {"examined word without a verb reading",
         {{"dom", {{ID_NOUN0}, {ID_ADJ0}}}, {"!", {kExclamation}}}, false, 0, {ID_NOUN0, ID_ADJ0}},
    };
    for (const ExclamationRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The words are changed in place, so each row builds a sentence of its own.
        Sentence sentence(row.words);
        EXPECT_EQ(CPolParser::FixExclamationVerb(sentence.words), row.result);
        if (row.checked >= 0) {
            // Rows that expect false are compared too: when the function declines, the readings
            // must be left exactly as they were, in number and order.
            EXPECT_EQ(Categories(sentence.words[static_cast<size_t>(row.checked)]), row.categories);
        }
    }
}

struct PassRow {
    const char* name;
    std::vector<WordInput> words;
    int checked;                     // word whose readings are compared
    std::vector<int> categories;
    // Left empty, it means that the words must come out with the texts and order they went in
    // with; a row fills it only when a word is expected to move.
    std::vector<const char*> texts = {};  // the sentence afterwards, when not empty
};

// Runs the whole PreParse and not a single pass, so the expected readings of a row must hold after
// all the passes together. A new row therefore has to avoid setting off a pass it is not about.
void RunPreParseRows(CPolParser& parser, const std::vector<PassRow>& rows) {
    for (const PassRow& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        parser.PreParse(sentence.words);
        // PreParse can insert and move words, so the index is checked against the sentence as it
        // is afterwards. A failure returns from this helper and the remaining rows are not run.
        ASSERT_LT(static_cast<size_t>(row.checked), sentence.words.size());
        EXPECT_EQ(Categories(sentence.words[static_cast<size_t>(row.checked)]), row.categories);
        // The expected texts start as the input texts and are replaced as a whole when the row
        // lists its own. This makes every row check that capitals and word order survive, even
        // when it is only about readings.
        std::vector<std::string> expected;
        for (const WordInput& input : row.words) expected.emplace_back(input.text);
        if (!row.texts.empty()) expected.assign(row.texts.begin(), row.texts.end());
        EXPECT_EQ(Texts(sentence.words), expected);
    }
}

// The word rules see the current word lower-cased and the neighbours as
// stored; every word carries its received text afterwards.
TEST_F(PolParserTest, WordRulesPass) {
    // The first four rows form two pairs that differ by one capital. "Polska" keeps its noun
    // reading and "polska" its adjective reading. For "samo" the capital is in the neighbour:
    // after "Tak" the adjective is left, after "tak" the adverb, so a lower-cased neighbour would
    // break the third row.
    const std::vector<PassRow> rows = {
        {"Polska in mid-sentence is the country",
         {{"wielka", {{ID_ADJ0}}}, {"Polska", {{ID_ADJ0}, {ID_NOUN0}}}, {".", {kFullStop}}}, 1, {ID_NOUN0}},
        {"polska in mid-sentence is the adjective",
         {{"wielka", {{ID_ADJ0}}}, {"polska", {{ID_ADJ0}, {ID_NOUN0}}}, {".", {kFullStop}}}, 1, {ID_ADJ0}},
        {"a neighbour's text compares as stored",
         {{"Tak", {{ID_ADV0}}}, {"samo", {{ID_ADJ0}, {ID_ADV0}}}}, 1, {ID_ADJ0}},
        {"a lower-case neighbour", {{"tak", {{ID_ADV0}}}, {"samo", {{ID_ADJ0}, {ID_ADV0}}}}, 1, {ID_ADV0}},
        {"capitalised trigger after a conditional clause keeps its text",
         {{CP1250("jeśli"), {{CPolParser::kConjPod}}},
          {"pada", {{ID_VERB}}},
          {",", {kComma}},
          {"To", {{ID_PART}, {CPolParser::kConjPod}, {ID_DET0}}},
          {CP1250("zostanę"), {{ID_VERB}}}},
         3, {CPolParser::kConjPod}},
    };
    RunPreParseRows(m_parser, rows);
}

TEST_F(PolParserTest, ReflexiveVerbReadingGivesWay) {
    {
        // The first reading is a reflexive verb and the third a verb that is not, so the two trade
        // places: lexemes 1, 2, 3 become 3, 2, 1. The noun keeps the middle position, which tells
        // a swap from moving one reading to the front (3, 1, 2).
        Sentence sentence({{"myje", {{ID_VERB, 1, {{{ID_REFL, ID_F_REFL_Y}}}}, {ID_NOUN0, 2}, {ID_VERB, 3}}}});
        m_parser.PreParse(sentence.words);
        EXPECT_EQ(Lexemes(sentence.words[0]), (std::vector<int>{3, 2, 1}));
    }
    {
        SCOPED_TRACE("a non-reflexive first reading stays first");
        // The same word with the reflexive form on the last reading: the first verb is already not
        // reflexive, so nothing moves.
        Sentence sentence({{"myje", {{ID_VERB, 1}, {ID_NOUN0, 2}, {ID_VERB, 3, {{{ID_REFL, ID_F_REFL_Y}}}}}}});
        m_parser.PreParse(sentence.words);
        EXPECT_EQ(Lexemes(sentence.words[0]), (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(PolParserTest, CopulaInsertion) {
    {
        // "To nie problem" gains a word of lexeme LEX_BE at index 2, after the negation, which
        // pushes "problem" to index 3. The first word also loses its ID_PART reading and keeps
        // ID_DET0.
        Sentence sentence(
            {{"To", {{ID_PART}, {ID_DET0}}}, {"nie", {{ID_NEG_ADV, LEX_NOT}}}, {"problem", {{ID_NOUN0, 5, {{{ID_CASE, ID_F_NOM}}}}}}});
        m_parser.PreParse(sentence.words);
        // Stops the test when nothing was inserted, because index 3 is read below.
        ASSERT_EQ(sentence.words.size(), 4u);
        EXPECT_EQ(Lexemes(sentence.words[2]), (std::vector<int>{LEX_BE}));
        EXPECT_EQ(Categories(sentence.words[0]), (std::vector<int>{ID_DET0}));
        EXPECT_EQ(sentence.words[0]->GetOwnText(), "To");
        EXPECT_EQ(sentence.words[3]->GetOwnText(), "problem");
    }
    // Each sentence misses one condition of the insertion: in the first the verb is already there,
    // in the second the opening word has a single reading.
    const std::vector<std::pair<const char*, std::vector<WordInput>>> unchanged = {
        {"copula already there",
         {{"To", {{ID_PART}, {ID_DET0}}},
          {"nie", {{ID_NEG_ADV, LEX_NOT}}},
          {"jest", {{ID_VERB, LEX_BE}}},
          {"problem", {{ID_NOUN0}}}}},
        {"unambiguous first word is not examined",
         {{"To", {{ID_DET0}}}, {"nie", {{ID_NEG_ADV, LEX_NOT}}}, {"problem", {{ID_NOUN0}}}}},
    };
    for (const auto& [name, words] : unchanged) {
        SCOPED_TRACE(name);
        Sentence sentence(words);
        // A copy of the node pointers, so the comparison after PreParse shows that the same nodes
        // stand in the same order; it does not look at their readings.
        const std::vector<CParseTree*> before = sentence.words;
        m_parser.PreParse(sentence.words);
        EXPECT_EQ(sentence.words, before);
    }
}

TEST_F(PolParserTest, ContextPass) {
    const Form kThirdSg = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_THIRD_P}};
    // kNomSgFem with the person added, so that it can agree with kThirdSg as the subject of a
    // verb. The row that expects no match uses kAccSgFem instead, which has the wrong case and no
    // person.
    const Form kNomSgFem3 = {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_THIRD_P}};
    const Rd conjPod{CPolParser::kConjPod};
    // Most rows have a near twin that changes one condition. "przy" in the genitive before a
    // genitive noun is narrowed to the preposition; with an accusative, or with no word after the
    // noun, both readings stay. Reading order counts as well: for "dobra" after "ta", whichever of
    // the agreeing noun and adjective readings comes first is kept. For "stała" before "woda" a
    // leading adjective is kept, but one behind the verb reading is removed.
    const std::vector<PassRow> rows = {
        {"subordinating conjunction after a comma",
         {{"dom", {{ID_NOUN0}}}, {",", {kComma}}, {"gdzie", {conjPod, {ID_ADV0}}}}, 2, {CPolParser::kConjPod}},
        {"no comma before the conjunction", {{"dom", {{ID_NOUN0}}}, {"gdzie", {conjPod, {ID_ADV0}}}}, 1,
         {CPolParser::kConjPod, ID_ADV0}},
        {"preposition in the case of the next noun",
         {{"przy", {{ID_ADV0}, {ID_PREP, 0, {{{ID_CASE, ID_F_GEN}}}}}}, {"domu", {{ID_NOUN0, 0, {{{ID_CASE, ID_F_GEN}}}}}}, {".", {kFullStop}}},
         0, {ID_PREP}},
        {"preposition in another case",
         {{"przy", {{ID_ADV0}, {ID_PREP, 0, {{{ID_CASE, ID_F_ACC}}}}}}, {"domu", {{ID_NOUN0, 0, {{{ID_CASE, ID_F_GEN}}}}}}, {".", {kFullStop}}},
         0, {ID_ADV0, ID_PREP}},
        {"preposition before the last word is left",
         {{"przy", {{ID_ADV0}, {ID_PREP, 0, {{{ID_CASE, ID_F_GEN}}}}}}, {"domu", {{ID_NOUN0, 0, {{{ID_CASE, ID_F_GEN}}}}}}},
         0, {ID_ADV0, ID_PREP}},
        {"noun agreeing with the determiner before it",
         {{"ta", {{ID_DET0, 0, {kNomSgFem}}}}, {"dobra", {{ID_NOUN0, 0, {kNomSgFem}}, {ID_ADJ0, 0, {kNomSgFem}}}}, {".", {kFullStop}}},
         1, {ID_NOUN0}},
        {"determiner with the adjective reading current",
         {{"ta", {{ID_DET0, 0, {kNomSgFem}}}}, {"dobra", {{ID_ADJ0, 0, {kNomSgFem}}, {ID_NOUN0, 0, {kNomSgFem}}}}, {".", {kFullStop}}},
         1, {ID_ADJ0}},
        {"subject of the next verb",
         {{"dobra", {{ID_NOUN0, 0, {kNomSgFem3}}, {ID_ADJ0}}}, {CP1250("śpi"), {{ID_VERB, 0, {kThirdSg}}}}, {".", {kFullStop}}},
         0, {ID_NOUN0}},
        {"next verb without a subject match changes nothing",
         {{"dobra", {{ID_NOUN0, 0, {kAccSgFem}}, {ID_ADJ0}}}, {CP1250("śpi"), {{ID_VERB, 0, {kThirdSg}}}}, {".", {kFullStop}}},
         0, {ID_NOUN0, ID_ADJ0}},
        {"before punctuation", {{"dobra", {{ID_ADJ0}, {ID_NOUN0}}}, {",", {kComma}}, {"dom", {{ID_NOUN0}}}}, 0, {ID_NOUN0}},
        {"adjective before an agreeing noun",
         {{CP1250("stała"), {{ID_ADJ0, 0, {kNomSgFem}}, {ID_VERB}}}, {"woda", {{ID_NOUN0, 0, {kNomSgFem}}}}}, 0, {ID_ADJ0}},
        {"adjective reading not current before a noun",
         {{CP1250("stała"), {{ID_VERB}, {ID_ADJ0, 0, {kNomSgFem}}}}, {"woda", {{ID_NOUN0, 0, {kNomSgFem}}}}}, 0, {ID_VERB}},
        {"determiner before an agreeing noun",
         {{"moja", {{ID_DET0, 0, {kNomSgFem}}, {ID_VERB}}}, {"woda", {{ID_NOUN0, 0, {kNomSgFem}}}}}, 0, {ID_DET0}},
        {"determiner before a disagreeing noun",
         {{"moja", {{ID_DET0, 0, {kAccSgFem}}, {ID_VERB}}}, {"woda", {{ID_NOUN0, 0, {kNomSgFem}}}}}, 0, {ID_VERB}},
        {"determiner after a noun is not removed",
         {{"woda", {{ID_NOUN0, 0, {kNomSgFem}}}}, {"moja", {{ID_DET0, 0, {kAccSgFem}}, {ID_VERB}}}}, 1, {ID_DET0, ID_VERB}},
    };
    RunPreParseRows(m_parser, rows);
}

TEST_F(PolParserTest, ThirdPass) {
    // In the moving rows the checked index is the clitic's new place. "bym tego chętnie zrobił"
    // becomes "tego chętnie bym zrobił", so index 2 is compared; with "nie" before the verb the
    // clitic stops ahead of it, at index 1. Rows without listed texts require the order to stay:
    // the clitic is already next to its verb, follows a verb, or has no later verb.
    const std::vector<PassRow> rows = {
        {CP1250("części loses its adjective readings"), {{CP1250("części"), {{ID_ADJ0}, {ID_NOUN0}}}}, 0, {ID_NOUN0}},
        {"the text compares case-sensitively", {{CP1250("Części"), {{ID_ADJ0}, {ID_NOUN0}}}}, 0, {ID_ADJ0, ID_NOUN0}},
        {"clitic moves before its verb",
         {{"bym", {kClitic}}, {"tego", {{ID_DET0}}}, {CP1250("chętnie"), {{ID_ADV0}}}, {CP1250("zrobił"), {{ID_VERB}}}},
         2, {ID_PART}, {"tego", CP1250("chętnie"), "bym", CP1250("zrobił")}},
        {"clitic moves before the negation of its verb",
         {{"bym", {kClitic}}, {"tego", {{ID_DET0}}}, {"nie", {{ID_NEG_ADV, LEX_NOT}}}, {CP1250("zrobił"), {{ID_VERB}}}},
         1, {ID_PART}, {"tego", "bym", "nie", CP1250("zrobił")}},
        {"clitic already before its verb", {{"ja", {{ID_PER_PRON}}}, {"bym", {kClitic}}, {CP1250("zrobił"), {{ID_VERB}}}}, 1,
         {ID_PART}},
        {"clitic after a verb stays",
         {{CP1250("chciałem"), {{ID_VERB}}}, {"bym", {kClitic}}, {"tego", {{ID_DET0}}}, {CP1250("zrobił"), {{ID_VERB}}}}, 1,
         {ID_PART}},
        {"clitic without a later verb", {{"bym", {kClitic}}, {"tego", {{ID_DET0}}}}, 0, {ID_PART}},
    };
    RunPreParseRows(m_parser, rows);
}

struct NounRow {
    const char* name;
    std::vector<WordInput> words;
    bool result;
    int checked;
    // Lexemes are compared and not categories, because the competing readings are mostly all
    // ID_NOUN0 and only the lexeme shows which one survived.
    std::vector<int> lexemes;
};

TEST_F(PolParserTest, ResolveDoubleNounReadings) {
    // These forms carry a number and no case or gender, so in the rows using them the verb's
    // number is what separates the nouns.
    const Form sg = {{ID_NUMBER, ID_F_SING}};
    const Form pl = {{ID_NUMBER, ID_F_PLURAL}};
    // The word before is tried first: after a nominative adjective the accusative noun 1 goes and
    // 2 stays. If both agree with it, the verb decides: against a plural verb the singular noun 1
    // is deleted, and 2 stays although it is singular too. A call deletes one reading of one word,
    // so three nouns leave two, and "rada" keeps 3 and 4 once "kara" has been settled.
    const std::vector<NounRow> rows = {
        {"first noun disagrees with the adjective before it",
         {{"dobra", {{ID_ADJ0, 0, {kNomSgFem}}}}, {"kara", {{ID_NOUN0, 1, {kAccSgFem}}, {ID_NOUN0, 2, {kNomSgFem}}}}}, true,
         1, {2}},
        {"second noun disagrees with the determiner before it",
         {{"ta", {{ID_DET0, 0, {kNomSgFem}}}}, {"kara", {{ID_NOUN0, 1, {kNomSgFem}}, {ID_NOUN0, 2, {kAccSgFem}}}}}, true, 1,
         {1}},
        {"the verb's number keeps the first noun",
         {{"kara", {{ID_NOUN0, 1, {sg}}, {ID_NOUN0, 2, {pl}}}}, {"jest", {{ID_VERB, 0, {sg}}}}}, true, 0, {1}},
        {"the verb's number keeps the second noun",
         {{"kara", {{ID_NOUN0, 1, {sg}}, {ID_NOUN0, 2, {pl}}}}, {CP1250("są"), {{ID_VERB, 0, {pl}}}}}, true, 0, {2}},
        {"both agreeing with the adjective: the verb decides",
         {{"dobra", {{ID_ADJ0, 0, {kNomSgFem}}}}, {"kara", {{ID_NOUN0, 1, {kNomSgFem}}, {ID_NOUN0, 2, {kNomSgFem}}}},
          {"jest", {{ID_VERB, 0, {pl}}}}},
         true, 1, {2}},
        {"three noun readings: one is deleted",
         {{"kara", {{ID_NOUN0, 1, {sg}}, {ID_NOUN0, 2, {pl}}, {ID_NOUN0, 3, {pl}}}}, {CP1250("są"), {{ID_VERB, 0, {pl}}}}}, true, 0,
         {2, 3}},
        {"only the first such word changes",
         {{"kara", {{ID_NOUN0, 1, {sg}}, {ID_NOUN0, 2, {pl}}}}, {"rada", {{ID_NOUN0, 3, {sg}}, {ID_NOUN0, 4, {pl}}}},
          {"jest", {{ID_VERB, 0, {sg}}}}},
         true, 1, {3, 4}},
        {"no verb after the noun", {{"kara", {{ID_NOUN0, 1, {sg}}, {ID_NOUN0, 2, {pl}}}}}, false, 0, {1, 2}},
        {"only readings of category NOUN0 exactly count",
         {{"kara", {{ID_PN, 1, {sg}}, {ID_NOUN0, 2, {pl}}}}, {"jest", {{ID_VERB, 0, {sg}}}}}, false, 0, {1, 2}},
    };
    for (const NounRow& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        EXPECT_EQ(CPolParser::ResolveDoubleNounReadings(sentence.words), row.result);
        EXPECT_EQ(Lexemes(sentence.words[static_cast<size_t>(row.checked)]), row.lexemes);
    }
}

// PreParse returns whether a double noun was decided. In the first sentence only noun 1 has a form
// and the verb has none, yet the answer is true; a single noun reading gives false. Only the flag
// is checked, not which reading is left.
TEST_F(PolParserTest, PreParseReportsTheDoubleNounDecision) {
    Sentence decided({{"kara", {{ID_NOUN0, 1, {{{ID_NUMBER, ID_F_SING}}}}, {ID_NOUN0, 2}}}, {"jest", {{ID_VERB}}}});
    EXPECT_TRUE(m_parser.PreParse(decided.words));
    Sentence plain({{"kara", {{ID_NOUN0, 1}}}, {"jest", {{ID_VERB}}}});
    EXPECT_FALSE(m_parser.PreParse(plain.words));
}

// ---- case fixes on parsed trees ------------------------------------------------

using parser_kit::Node;
using parser_kit::Values;

TEST_F(PolParserTest, FixCasesNarrowsTheSubject) {
    // The clause is plural, so a subject form must be both nominative and plural. Of the three
    // forms of np the first fails on number and the second on case, leaving the third.
    CParseTree* snt = Node(nullptr, ID_SNT, 0, {{{ID_NUMBER, ID_F_PLURAL}}});
    CParseTree* np = Node(snt, ID_NP, ID_SUBJ,
                          {{{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}},
                           {{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_PLURAL}},
                           {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_PLURAL}}});
    // The head noun starts with a genitive and a nominative form and must end with the nominative
    // alone: the narrowing reaches down from the phrase to its head.
    CParseTree* noun = Node(np, ID_NOUN0, ID_PRED, {{{ID_CASE, ID_F_GEN}}, {{ID_CASE, ID_F_NOM}}});
    // The predicate is required for the subject to be narrowed; the second half of the test leaves
    // it out and both case forms stay, the genitive included.
    Node(snt, ID_VP, ID_PRED);
    CPolParser::FixCases(snt);
    EXPECT_EQ(Values(np, ID_CASE), (std::vector<int>{ID_F_NOM}));
    EXPECT_EQ(Values(np, ID_NUMBER), (std::vector<int>{ID_F_PLURAL}));
    EXPECT_EQ(Values(noun, ID_CASE), (std::vector<int>{ID_F_NOM}));
    delete snt;

    SCOPED_TRACE("without a predicate the subject is left");
    CParseTree* lone = Node(nullptr, ID_SNT, 0);
    CParseTree* subject = Node(lone, ID_NP, ID_SUBJ, {{{ID_CASE, ID_F_GEN}}, {{ID_CASE, ID_F_NOM}}});
    CPolParser::FixCases(lone);
    EXPECT_EQ(Values(subject, ID_CASE), (std::vector<int>{ID_F_GEN, ID_F_NOM}));
    delete lone;
}

TEST_F(PolParserTest, FixCasesOfObjects) {
    struct Row {
        const char* name;
        bool negated;
        // Category of the phrase's ID_PRED child. ID_ODS_NOUN lets the genitive stay even without
        // negation.
        int head;
        std::vector<int> objectCases;
        std::vector<int> expected;
    };
    // Forms are dropped only while another remains: genitive, accusative, nominative shrink to the
    // accusative, but a lone nominative stays although a nominative is dropped in the other rows.
    const std::vector<Row> rows = {
        {"plain verb drops genitive and nominative", false, ID_VERB, {ID_F_GEN, ID_F_ACC, ID_F_NOM}, {ID_F_ACC}},
        {"negated verb keeps the genitive", true, ID_VERB, {ID_F_GEN, ID_F_NOM}, {ID_F_GEN}},
        {"verbal noun keeps the genitive", false, ID_ODS_NOUN, {ID_F_GEN, ID_F_NOM}, {ID_F_GEN}},
        {"the last form stays", false, ID_VERB, {ID_F_NOM}, {ID_F_NOM}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The negation is a value on the phrase's own form, not on its head. A row without
        // negation gets a phrase with no forms at all.
        CParseTree* vp = Node(nullptr, ID_VP, 0, row.negated ? std::vector<parser_kit::Form>{{{ID_NEG, ID_F_NEG_Y}}}
                                                              : std::vector<parser_kit::Form>{});
        Node(vp, row.head, ID_PRED);
        std::vector<parser_kit::Form> forms;
        for (int c : row.objectCases) forms.push_back({{ID_CASE, c}});
        CParseTree* object = Node(vp, ID_NP, ID_OBJ, forms);
        // Gets the same forms as the direct object and must end the same, so both roles follow one
        // rule.
        CParseTree* indirect = Node(vp, ID_NP, ID_IOBJ, forms);
        CPolParser::FixCases(vp);
        EXPECT_EQ(Values(object, ID_CASE), row.expected);
        EXPECT_EQ(Values(indirect, ID_CASE), row.expected);
        delete vp;
    }
}

TEST_F(PolParserTest, ParseWithCaseFixes) {
    CParseTree* result = nullptr;
    std::vector<CParseTree*> none;
    // An empty sentence gives code 1 and leaves the result null, even before Load has been called.
    EXPECT_EQ(m_parser.ParseWithCaseFixes(none, result), 1);
    EXPECT_EQ(result, nullptr);

    // Clears the strategy first, so the comparison after the parse cannot pass on one left over
    // from earlier work: the parse itself has to set that of the source language module.
    SetFeatureStrategy(nullptr);
    m_parser.Load("/nonexistent-polparser-data");
    // One form is present tense and the other has no tense. Both must read future afterwards, so
    // the fix overwrites a value as well as filling a missing one.
    std::vector<CParseTree*> words = {MakeWord({CP1250("będę"), {{ID_AUX, LEX_WILL, {{{ID_TENSE, ID_F_PRESENT}}, {}}}}})};
    // Taken before the parse and read after it, so the form must be changed in place and not
    // replaced by a new object.
    CMorphForm* second = words[0]->GetSyntForms().front()->GetMorphForms()[1];
    m_parser.ParseWithCaseFixes(words, result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(GetFeatureStrategy(), GetSourceLanguageModule()->GetStrategy());
    EXPECT_EQ(words[0]->GetSyntForms().front()->GetMorphForms()[0]->GetValue(ID_TENSE), ID_F_FUTURE);
    EXPECT_EQ(second->GetValue(ID_TENSE), ID_F_FUTURE);
    // Comes after the last look at words[0], because the tree holds the words themselves.
    delete result;
}

}  // namespace
