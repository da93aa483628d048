// Tests of the Polish parser's reading choice: the reflexive particle bound
// to its verb, the reading preferences and the search for readings that let
// the grammar join the sentence.
#include "PolReadingChoice.h"

#include "fixtures/parser/PolParserTestKit.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace polparser_kit;

const Form kReflexive = {{ID_REFL, ID_F_REFL_Y}};
const Form kNonReflexive = {{ID_REFL, ID_F_REFL_N}};
// Differs from kNomPl in both case and number, and it is the form that
// SingularNounAfterAPreposition expects in front after "na".
const Form kLocSg = {{ID_CASE, ID_F_LOC}, {ID_NUMBER, ID_F_SING}};
const Form kNomPl = {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_PLURAL}};
constexpr int LEX_VERB = 0x10200201;
constexpr int LEX_VERB_REFL = 0x10200202;
// kVerb and kVerbRefl share a category, so a test can see which of them comes first only by the
// lexeme.
const Rd kVerb{ID_VERB, LEX_VERB, {kNonReflexive}};
const Rd kVerbRefl{ID_VERB, LEX_VERB_REFL, {kReflexive}};
const WordInput kSie{CP1250("się"), {{ID_PER_PRON}, {ID_PART}}};

class PolReadingChoiceTest : public ::testing::Test {
protected:
    // Held for its lifetime alone: the tests do not use it by name, but they run while it exists.
    PolishPair m_pair;
};

// Binding takes the particle out of the sentence and puts the verb's reflexive reading first. In
// the first row three words become two and the lexeme in front changes from LEX_VERB to
// LEX_VERB_REFL. A verb with no reflexive reading still absorbs the particle but keeps its order.
TEST_F(PolReadingChoiceTest, ReflexiveParticleJoinsItsVerb) {
    struct Row {
        const char* name;
        std::vector<WordInput> words;
        std::vector<std::string> texts;  // the sentence afterwards
        // Counted after the particle is gone. In "Tom się uczy" the verb starts at index 2 and is
        // looked for at 1.
        int verb;                        // index of the verb afterwards, -1 for none
        int firstLexeme;                 // its first reading's lexeme
    };
    const Row rows[] = {
        {"after its verb", {{CP1250("uczę"), {kVerb, kVerbRefl}}, kSie, {".", {{ID_TER_DELIM}}}}, {CP1250("uczę"), "."}, 0, LEX_VERB_REFL},
        {"before its verb", {{"Tom", {{ID_PN}}}, kSie, {"uczy", {kVerb, kVerbRefl}}}, {"Tom", "uczy"}, 1, LEX_VERB_REFL},
        {"a verb without a reflexive reading keeps its order", {{"myje", {kVerb}}, kSie}, {"myje"}, 0, LEX_VERB},
        {"no verb within two words: the particle stays",
         {kSie, {"dom", {{ID_NOUN0}}}, {CP1250("duży"), {{ID_ADJ0}}}, {"stary", {{ID_ADJ0}}}},
         {CP1250("się"), "dom", CP1250("duży"), "stary"}, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        CPolReadingChoice::BindReflexive(sentence.words);
        EXPECT_EQ(Texts(sentence.words), row.texts);
        // Skips the row without a verb; -1 converted to size_t would index far outside the vector.
        if (row.verb >= 0) {
            EXPECT_EQ(Lexemes(sentence.words[static_cast<size_t>(row.verb)]).front(), row.firstLexeme);
        }
    }
}

// The whole list is compared because a preference only reorders: the other readings stay behind
// the preferred one. "Marka" and "marka" have the same readings in the same order, so the capital
// letter alone moves the name to the front.
TEST_F(PolReadingChoiceTest, PreferredReadingsGoFirst) {
    struct Row {
        const char* name;
        std::vector<WordInput> words;
        int checked;
        std::vector<int> categories;
    };
    const Row rows[] = {
        {"a preposition before a noun", {{"na", {{ID_EXCLAM}, {ID_PREP}}}, {"stole", {{ID_NOUN0}}}}, 0, {ID_PREP, ID_EXCLAM}},
        {"an interjection before a full stop stays",
         {{"na", {{ID_EXCLAM}, {ID_PREP}}}, {"!", {{ID_TER_DELIM}}}}, 0, {ID_EXCLAM, ID_PREP}},
        {"a name inside a sentence", {{"Widzę", {kVerb}}, {"Marka", {{ID_NOUN0}, {ID_PN}}}}, 1, {ID_PN, ID_NOUN0}},
        {"a lower-case word is no name", {{"Widzę", {kVerb}}, {"marka", {{ID_NOUN0}, {ID_PN}}}}, 1, {ID_NOUN0, ID_PN}},
        {"an adjective after a copula", {{"jest", {{ID_AUX, LEX_BE}}}, {"gotowy", {{ID_VERB}, {ID_ADJ0}}}}, 1,
         {ID_ADJ0, ID_VERB}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        CPolReadingChoice::PreferReadings(sentence.words);
        EXPECT_EQ(Categories(sentence.words[static_cast<size_t>(row.checked)]), row.categories);
    }
}

// Both readings are nouns, so the lexemes have to show the order. The one with the locative
// singular form starts second and ends first.
TEST_F(PolReadingChoiceTest, SingularNounAfterAPreposition) {
    Sentence sentence({{"na", {{ID_PREP}}}, {"stole", {{ID_NOUN0, 0x10200301, {kNomPl}}, {ID_NOUN0, 0x10200302, {kLocSg}}}}});
    CPolReadingChoice::PreferReadings(sentence.words);
    EXPECT_EQ(Lexemes(sentence.words[1]), (std::vector<int>{0x10200302, 0x10200301}));
}

// All the rows are cases where "to" must stay as it is, each for its own reason: there is a verb,
// it has index 0, or the word before it is an adjective. The single reading ID_DET0 is therefore
// expected every time.
TEST_F(PolReadingChoiceTest, ToStaysWhereTheSentenceHasAVerbOrAtItsStart) {
    struct Row {
        const char* name;
        std::vector<WordInput> words;
        int checked;
    };
    const Row rows[] = {
        {"a verb elsewhere", {{"pies", {{ID_NOUN0}}}, {"to", {{ID_DET0}}}, {"widzi", {kVerb}}}, 1},
        {"first word", {{"to", {{ID_DET0}}}, {"pies", {{ID_NOUN0}}}}, 0},
        {"no noun before it", {{CP1250("duży"), {{ID_ADJ0}}}, {"to", {{ID_DET0}}}, {"pies", {{ID_NOUN0}}}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        CPolReadingChoice::ReadToAsCopula(sentence.words);
        EXPECT_EQ(Categories(sentence.words[static_cast<size_t>(row.checked)]), (std::vector<int>{ID_DET0}));
    }
}

// The trial parse stands in for the grammar: it scores by the first
// readings' categories.
TEST_F(PolReadingChoiceTest, SearchFindsTheReadingsThatParse) {
    // Makes a trial that counts the words whose first reading has the wrong category, so 0 means
    // that the sentence parses. The wanted list is captured by copy because the returned function
    // outlives the parameter.
    auto wants = [](std::vector<int> categories) {
        return [categories](const std::vector<CParseTree*>& words) {
            int misses = 0;
            for (size_t i = 0; i < words.size() && i < categories.size(); ++i)
                if (categories[i] != 0 && words[i]->GetSyntFormsConst().front()->GetCategory() != categories[i]) ++misses;
            return misses;
        };
    };
    struct Row {
        const char* name;
        std::vector<int> wanted;  // 0: any
        // The limit on calls of the trial parse. With 1 the search has no room to try another
        // order, and the sentence keeps its noun and verb although both words miss.
        int maxTrials;
        std::vector<int> first;   // first categories afterwards
    };
    const Row rows[] = {
        {"first readings that parse stay", {ID_NOUN0, ID_VERB}, 80, {ID_NOUN0, ID_VERB}},
        {"one word's second reading", {ID_NOUN0, ID_ADJ0}, 80, {ID_NOUN0, ID_ADJ0}},
        {"two words changed in two rounds", {ID_VERB, ID_ADJ0}, 80, {ID_VERB, ID_ADJ0}},
        {"a third reading", {ID_NOUN0, ID_PREP}, 80, {ID_NOUN0, ID_PREP}},
        {"no trial left: the order stays", {ID_VERB, ID_ADJ0}, 1, {ID_NOUN0, ID_VERB}},
    };
    // For wanted {ID_VERB, ID_ADJ0} the sentence starts with two misses. Changing either word
    // leaves one, and just the second change reaches 0, so the search has to build on an
    // improvement that does not yet parse.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence({{"a", {{ID_NOUN0}, {ID_VERB}}}, {"b", {{ID_VERB}, {ID_ADJ0}, {ID_PREP}}}});
        CPolReadingChoice::ChooseReadings(sentence.words, wants(row.wanted), row.maxTrials);
        for (size_t i = 0; i < row.first.size(); ++i) {
            EXPECT_EQ(sentence.words[i]->GetSyntFormsConst().front()->GetCategory(), row.first[i]) << "word " << i;
            // The current reading has to follow the reordering, or the parser would go on with the
            // old choice. The sizes 2 and 3 checked next show that readings were moved and not
            // dropped.
            EXPECT_EQ(sentence.words[i]->GetSyntForm(), sentence.words[i]->GetSyntFormsConst().front());
            EXPECT_EQ(sentence.words[i]->GetSyntFormsConst().size(), i == 0 ? 2u : 3u);
        }
    }
}

// Lower is better, as in the search: 0 for a clause with its predicate, 1 for a lone phrase, 3 for
// three fragments, and 1000 when there is no tree, which puts that case behind the others.
TEST_F(PolReadingChoiceTest, ParseScores) {
    auto node = [](int category, std::vector<int> roles) {
        CParseTree* n = new CParseTree;
        CSyntForm* reading = new CSyntForm;
        reading->SetCategory(category);
        n->GetSyntForms().push_back(reading);
        // A reading in the list is not the current one until it is set, so the node gets it in
        // both places.
        n->SetSyntForm(reading);
        n->GetSyntRoles() = roles;
        return n;
    };
    EXPECT_EQ(CPolReadingChoice::ScoreParse(1, nullptr), 1000) << "no tree";
    CParseTree* clause = node(ID_SNT, {});
    clause->InsertChild(node(ID_VP, {ID_PRED}));
    EXPECT_EQ(CPolReadingChoice::ScoreParse(0, clause), 0) << "one clause";
    delete clause;
    CParseTree* phrase = node(ID_NP, {});
    EXPECT_EQ(CPolReadingChoice::ScoreParse(0, phrase), 1) << "one phrase, no clause";
    delete phrase;
    CParseTree* fragments = node(ID_SNT, {});
    // Three noun phrases, none with the role ID_PRED, so the ID_SNT node above them does not earn
    // the score of a clause.
    for (int i = 0; i < 3; ++i) fragments->InsertChild(node(ID_NP, {ID_MOD}));
    EXPECT_EQ(CPolReadingChoice::ScoreParse(1, fragments), 3) << "three fragments";
    delete fragments;
}

}  // namespace
