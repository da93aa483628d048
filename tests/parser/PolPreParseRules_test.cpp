// Tests of the Polish pre-parse word rules on small sentences, with a Polish
// module that knows the rules' idents and a tagger that analyses "jest".
#include "PolPreParseRules.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "fixtures/parser/CopulaTagger.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using P = CPolPreParseRules;

// The ids below tie the rows to the module. A row gives a reading LEX_SMALL, and the rules get the
// same number by asking RulesPolModule for the name mapped to it. LEX_BE is taken from the rules'
// own constant, so the copula that they insert can be compared directly.
constexpr int LEX_BE = P::kLexBe;
constexpr int LEX_SMALL = 0x10200101;
constexpr int LEX_SKILLED = 0x10200103;
constexpr int LEX_SELF = 0x10200106;
constexpr int LEX_NOT = 0x10200108;
constexpr int LEX_BOY = 0x10200200;
constexpr int CONCEPT_ANIMATE = 0x18000001;


// The Polish module with the idents the rules name and one animate lexeme.
class RulesPolModule : public CPolLanguageModule {
public:
    // The names are converted to CP1250 because the map compares bytes. A name holding Polish
    // letters in another encoding would miss its entry and fall through to the base module, and
    // the rule that asked for it would no longer see the id used in the rows.
    explicit RulesPolModule(CAbstractTagger* tagger) : m_tagger(tagger) {
        m_names = {{"I-PN-czysta", 0x10200100},          {CP1250("I-PN-małe"), LEX_SMALL},
                   {CP1250("I-PV-kłamać"), 0x10200102},   {CP1250("I-PV-biegły"), LEX_SKILLED},
                   {CP1250("I-PV-być"), LEX_BE},           {CP1250("I-PV-będę"), 0x10200104},
                   {"I-PPREP-w", 0x10200105},              {CP1250("I-PPART-się"), LEX_SELF},
                   {"I-PN-nieparzysta", 0x10200107},       {"I-PADVP-nie", LEX_NOT},
                   {CP1250("WN-PN-byt_ożywiony"), CONCEPT_ANIMATE}};
    }
    // Listed names win over the base module, and for them searchBuiltIn and constraints have no
    // effect. The lookup builds a std::string from the name, so the name must not be null.
    int NameToId(const char* name, bool searchBuiltIn, const CConstraintList* constraints) override {
        auto it = m_names.find(name);
        return it != m_names.end() ? it->second : CPolLanguageModule::NameToId(name, searchBuiltIn, constraints);
    }
    // For the animate concept the answer depends on the id alone and the base module is not asked:
    // LEX_BOY is animate and any other id is not. That is why "dom", whose reading has lexeme 0,
    // counts as inanimate beside "wieżę". Other ancestors go to the base module.
    bool IsA(int id, int ancestor) override {
        if (ancestor == CONCEPT_ANIMATE) return id == LEX_BOY;
        return CPolLanguageModule::IsA(id, ancestor);
    }
    CAbstractTagger* GetTagger() const override { return m_tagger; }

private:
    // Borrowed from the fixture, which holds the tagger as a member. TearDown releases the
    // language pair before the fixture's members are destroyed, so the pointer stays valid while
    // the pair is in use.
    CAbstractTagger* m_tagger;
    std::map<std::string, int> m_names;
};

// One reading: category, lexeme and (when not empty) one form.
struct Rd {
    int category;
    // The defaults let a row name just a category. {ID_NOUN0} is a noun reading with lexeme 0 and
    // no forms.
    int lexeme = 0;
    // Key and value pairs of a single form. {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}}
    // is one form with two values, not two forms; a second form has to go into form2.
    std::vector<std::pair<int, int>> form = {};
    std::vector<std::pair<int, int>> form2 = {};  // a second form when not empty
};
struct WordInput {
    const char* text;
    std::vector<Rd> readings;
};

// The word nodes of a sentence, owned here.
struct Sentence {
    // Builds one node for each input, with the readings in the order given. The order matters,
    // since the tests compare the readings as lists and the first one is made current.
    explicit Sentence(const std::vector<WordInput>& inputs) {
        for (const WordInput& input : inputs) {
            CParseTree* node = new CParseTree;
            node->SetText(input.text);
            for (const Rd& rd : input.readings) {
                CSyntForm* reading = new CSyntForm;
                reading->SetCategory(rd.category);
                reading->SetLexemeId(rd.lexeme);
                // An empty list adds no form at all, so a reading written without forms has an
                // empty form list and not one blank form.
                for (const auto* pairs : {&rd.form, &rd.form2}) {
                    if (pairs->empty()) continue;
                    CMorphForm* form = new CMorphForm;
                    for (auto [key, value] : *pairs) form->SetValue(key, value);
                    reading->GetMorphForms().push_back(form);
                }
                node->GetSyntForms().push_back(reading);
            }
            // The check is needed because front() on an empty vector is undefined. A word given
            // without readings is left with no current reading set here.
            if (!node->GetSyntForms().empty()) node->SetSyntForm(node->GetSyntForms().front());
            words.push_back(node);
        }
    }
    // Deletes whatever the vector holds at the end and not just what the constructor put in. The
    // rules get this vector by reference, so a copula that they insert is freed here too, while a
    // node taken out of the vector is no longer reached.
    ~Sentence() {
        for (CParseTree* word : words) delete word;
    }
    // A copy would hold the same raw pointers, and both destructors would then delete the same
    // nodes.
    Sentence(const Sentence&) = delete;
    Sentence& operator=(const Sentence&) = delete;
    std::vector<CParseTree*> words;
};

// Keeps the order of the readings, so a comparison covers both which readings are left and which
// one comes first: {ID_NOUN0, ID_VERB} and {ID_VERB, ID_NOUN0} are different results.
std::vector<int> Categories(const CParseTree* node) {
    std::vector<int> categories;
    for (const CSyntForm* reading : node->GetSyntFormsConst()) categories.push_back(reading->GetCategory());
    return categories;
}

// Tells apart readings of the same category. In the "muzyka" row two nouns go in with lexemes 1
// and 2, and the result {2, 3} shows that the genitive one was dropped and the verb kept.
std::vector<int> Lexemes(const CParseTree* node) {
    std::vector<int> lexemes;
    for (const CSyntForm* reading : node->GetSyntFormsConst()) lexemes.push_back(reading->GetLexemeId());
    return lexemes;
}

// The second value sits in the lexeme field, so the comma is a separator reading whose lexeme id
// says which mark it is. The question mark in the "czy" row is built in the same way.
const Rd kComma{ID_SEP_DELIM, ID_COMMA};

class PolPreParseRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names resolved by earlier programs' modules must not stand for ours.
        g_categoryIdCache = CCategoryIdCache();
        // The Polish module is given the address of the fixture's tagger. Both modules are created
        // anew for each test, and the cache has to be emptied before this call so that names are
        // resolved through them.
        SetUpLanguagePair("/nonexistent-preparse-data", new RulesPolModule(&m_tagger), new CEngLanguageModule, 0);
    }
    void TearDown() override {
        ReleaseLanguagePair();
        // Emptied once more on the way out, because the cache is global: ids resolved through this
        // module would otherwise still be there for the next test in the same process.
        g_categoryIdCache = CCategoryIdCache();
    }

    // Match types by the two words' texts; 0 for pairs not listed.
    P Rules(std::vector<std::tuple<const char*, const char*, int>> matches = {}) {
        // The key is an ordered pair of texts. A type listed for ("ten", "bieg") is not found for
        // ("bieg", "ten"), so a row also fixes which word the rules pass first. If a pair is
        // listed twice, the later type wins.
        std::map<std::pair<std::string, std::string>, int> table;
        for (auto& [a, b, type] : matches) table[{a, b}] = type;
        // The table is captured by copy because it is local to this method, while the returned
        // rules call the function after the method has ended.
        return P([table](CParseTree* a, CParseTree* b) {
            auto it = table.find({std::string(a->GetOwnText()), std::string(b->GetOwnText())});
            return it == table.end() ? 0 : it->second;
        });
    }

    // CopulaIsNotInserted switches its yieldsReading off. The change does not reach other tests,
    // since GoogleTest builds a new fixture object for each one.
    CopulaTagger m_tagger;
};

struct RuleRow {
    const char* name;
    std::vector<WordInput> words;
    // Differs from checked where a rule changes a neighbour. "plain verb drops the preposition
    // reading before it" runs on word 1 and compares word 0, and the second "może" row runs on
    // word 0 and compares word 1.
    int index;                 // the word the rules run on
    int checked;               // the word whose readings are compared
    std::vector<int> categories;
    std::vector<int> lexemes = {};  // compared when not empty
    std::vector<std::tuple<const char*, const char*, int>> matches = {};
    const char* received = nullptr;  // text as received; the stored text when null
};

// Each row gets its own sentence and its own rules, so nothing carries over between rows. The
// rules come through a callback because this function is outside the fixture and cannot call its
// Rules method.
void RunRows(const std::vector<RuleRow>& rows, const std::function<P(const RuleRow&)>& makeRules) {
    for (const RuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence(row.words);
        P rules = makeRules(row);
        // Some rules look at the text as it was received and not at the stored one. With stored
        // "polska" in mid-sentence, a received "Polska" leaves the noun, while without a received
        // text the adjective is left.
        const CString received = row.received ? CString(row.received) : sentence.words[row.index]->GetOwnText();
        // True means that processing of the word goes on. The one case here that expects false is
        // in ToAfterAConditionalClause.
        EXPECT_TRUE(rules.ApplyWordRules(sentence.words, row.index, received));
        // The rows are meant for rules that leave the number of words alone; the inserted copula
        // has its own test. A failure here leaves the function, so checked is not used as an index
        // into a sentence of another length.
        ASSERT_EQ(sentence.words.size(), row.words.size());
        EXPECT_EQ(Categories(sentence.words[row.checked]), row.categories);
        if (!row.lexemes.empty()) {
            EXPECT_EQ(Lexemes(sentence.words[row.checked]), row.lexemes);
        }
    }
}

// Neighbouring rows often differ in one detail, which shows what decides the rule. "robił" after
// "będzie" has just a base form in the past and loses its verb. "robić" has the same base form as
// its second form, but its first is an infinitive, and that is enough to keep the verb. "małe"
// before "śpi" becomes the noun when the pair matches as subject and verb, and the adjective when
// it does not.
TEST_F(PolPreParseRulesTest, ContextRules) {
    // The infinitive that supports a semi-modal need not be the next word: "dom" stands between
    // "zaczął" and "pisać" and ID_SEMI_MODAL is still kept. A finite verb, or no later verb at
    // all, leaves ID_VERB. In the adverb row before "bieg" nothing is dropped; the noun just moves
    // ahead of the verb.
    const std::vector<RuleRow> rows = {
        {"base-form verb after an auxiliary is dropped",
         {{CP1250("będzie"), {{ID_AUX}}}, {CP1250("robił"), {{ID_VERB, 0, {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}}}, {ID_NOUN0}}}},
         1, 1, {ID_NOUN0}},
        {"infinitive after an auxiliary stays",
         {{CP1250("będzie"), {{ID_AUX}}},
          {CP1250("robić"), {{ID_VERB, 0, {{ID_VB_FORM, ID_F_INF_FORM}}, {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}}}, {ID_NOUN0}}}},
         1, 1, {ID_VERB, ID_NOUN0}},
        {"listed word loses its noun readings", {{"tam", {{ID_NOUN0}, {ID_ADV0}}}}, 0, 0, {ID_ADV0}},
        {"muzyka loses its genitive nouns",
         {{"muzyka", {{ID_NOUN0, 1, {{ID_CASE, ID_F_GEN}}}, {ID_NOUN0, 2, {{ID_CASE, ID_F_NOM}}}, {ID_VERB, 3}}}},
         0, 0, {ID_NOUN0, ID_VERB}, {2, 3}},
        {"niz loses verb and noun", {{CP1250("niż"), {{ID_VERB}, {ID_NOUN0}, {ID_CONJ}}}}, 0, 0, {ID_CONJ}},
        {"male as subject opening the sentence is the noun",
         {{CP1250("małe"), {{ID_ADJ0, LEX_SMALL}, {ID_NOUN0, LEX_SMALL}}}, {CP1250("śpi"), {{ID_VERB}}}},
         0, 0, {ID_NOUN0}, {}, {{CP1250("małe"), CP1250("śpi"), ID_F_SUBJ_VERB}}},
        {"male elsewhere is the adjective",
         {{CP1250("małe"), {{ID_ADJ0, LEX_SMALL}, {ID_NOUN0, LEX_SMALL}}}, {CP1250("śpi"), {{ID_VERB}}}}, 0, 0, {ID_ADJ0}},
        {"semi-modal before an infinitive",
         {{CP1250("zaczął"), {{ID_SEMI_MODAL}, {ID_VERB}}}, {"dom", {{ID_NOUN0}}}, {CP1250("pisać"), {{ID_VERB, 0, {{ID_VB_FORM, ID_F_INF_FORM}}}}}},
         0, 0, {ID_SEMI_MODAL}},
        {"semi-modal before a finite verb",
         {{CP1250("zaczął"), {{ID_SEMI_MODAL}, {ID_VERB}}}, {"pisze", {{ID_VERB, 0, {{ID_TENSE, ID_F_PRESENT}}}}}}, 0, 0, {ID_VERB}},
        {"semi-modal without a later verb", {{CP1250("zaczął"), {{ID_SEMI_MODAL}, {ID_VERB}}}, {"dom", {{ID_NOUN0}}}}, 0, 0, {ID_VERB}},
        {"ambiguous verb after a preposition", {{"na", {{ID_PREP}}}, {"pisz", {{ID_VERB}, {ID_NOUN0}}}}, 1, 1, {ID_NOUN0}},
        {"plain verb drops the preposition reading before it",
         {{"na", {{ID_PREP}, {ID_ADV0}}}, {"pisz", {{ID_VERB}}}}, 1, 0, {ID_ADV0}},
        {"determiner agreeing with the noun reading",
         {{"ten", {{ID_DET0}}}, {"bieg", {{ID_VERB}, {ID_NOUN0}}}}, 1, 1, {ID_NOUN0}, {}, {{"ten", "bieg", ID_F_AMB_MATCH}}},
        {"determiner not agreeing", {{"ten", {{ID_DET0}}}, {"bieg", {{ID_VERB}, {ID_NOUN0}}}}, 1, 1, {ID_VERB}},
        {"preposition before punctuation", {{"przed", {{ID_PREP}, {ID_ADV0}}}, {",", {kComma}}}, 0, 0, {ID_ADV0}},
        {"preposition before a plain-grade adverb",
         {{"przed", {{ID_PREP}, {ID_ADV0}}}, {"bardzo", {{ID_ADV0, 0, {{ID_GRADE, ID_F_GR_REG}}}}}}, 0, 0, {ID_ADV0}},
        {"verb after a negation", {{"nie", {{ID_NEG_ADV}}}, {"bieg", {{ID_VERB}, {ID_NOUN0}, {ID_PN}}}}, 1, 1, {ID_VERB}},
        {"noun first after an adverb, the verb kept behind it", {{"bardzo", {{ID_ADV0}}}, {"bieg", {{ID_VERB}, {ID_NOUN0}}}}, 1, 1, {ID_NOUN0, ID_VERB}},
        {"determiner before a noun", {{"tamten", {{ID_PRON0}, {ID_DET0}}}, {"dom", {{ID_NOUN0}}}}, 0, 0, {ID_DET0}},
        {"pronoun at the end", {{CP1250("widzę"), {{ID_VERB}}}, {"tamten", {{ID_PRON0}, {ID_DET0}}}}, 1, 1, {ID_PRON0}},
        {"adverb before an adverb", {{"dobrze", {{ID_NOUN0}, {ID_ADV0}}}, {"bardzo", {{ID_ADV0}}}}, 0, 0, {ID_ADV0}},
    };
    // A row without matches gets a function that answers 0 for any two words, which stands for no
    // agreement. That alone separates the two rows with "ten" and "bieg": with ID_F_AMB_MATCH the
    // noun stays, with 0 the verb stays.
    RunRows(rows, [this](const RuleRow& row) { return Rules(row.matches); });
}

// These rules go by the word itself and then by its surroundings. For "czy", a closing question
// mark leaves kPartPyt, the same opening without it leaves kConjRown, and a verb before it leaves
// kConjPod.
TEST_F(PolPreParseRulesTest, WordTable) {
    const Rd conjRown{P::kConjRown}, conjPod{P::kConjPod}, partPyt{P::kPartPyt};
    // The form that turns "ci" into a determiner. "dom" in the next "ci" row has the same case and
    // gender but is singular, and there "ci" stays a personal pronoun, so the number takes part in
    // the decision.
    const std::vector<std::pair<int, int>> personalPlural = {
        {ID_NUMBER, ID_F_PLURAL}, {ID_CASE, ID_F_NOM}, {ID_GENDER, P::kFMos}};
    // Position counts for some words. "rad" follows "jest" in both of its rows, but at index 2 it
    // becomes the noun and at index 3 the adjective. "płaszcz" depends on what comes after "się":
    // nothing leaves the noun, one more word leaves the verb.
    const std::vector<RuleRow> rows = {
        {"ci as the last word", {{"dam", {{ID_VERB}}}, {"ci", {{ID_PER_PRON}, {ID_DET0}}}}, 1, 1, {ID_PER_PRON}},
        {"ci before a masculine-personal plural", {{"ci", {{ID_PER_PRON}, {ID_DET0}}}, {"ludzie", {{ID_NOUN0, 0, personalPlural}}}},
         0, 0, {ID_DET0}},
        {"ci before another noun",
         {{"ci", {{ID_PER_PRON}, {ID_DET0}}}, {"dom", {{ID_NOUN0, 0, {{ID_NUMBER, ID_F_SING}, {ID_CASE, ID_F_NOM}, {ID_GENDER, P::kFMos}}}}}},
         0, 0, {ID_PER_PRON}},
        {"ci before a comma and ktorzy",
         {{"ci", {{ID_PER_PRON}, {ID_DET0}}}, {",", {kComma}}, {CP1250("którzy"), {{ID_PRON0}}}}, 0, 0, {ID_DET0}},
        {"ale after a comma", {{"dom", {{ID_NOUN0}}}, {",", {kComma}}, {"ale", {{ID_PART}, conjRown}}}, 2, 2, {P::kConjRown}},
        {"ale opening a sentence", {{"ale", {{ID_PART}, conjRown}}, {"dom", {{ID_NOUN0}}}}, 0, 0, {ID_PART}},
        {"czy opening a question",
         {{"czy", {conjRown, conjPod, partPyt}}, {"pada", {{ID_VERB}}}, {"?", {{ID_TER_DELIM, ID_QUESTION}}}}, 0, 0, {P::kPartPyt}},
        {"czy opening another sentence", {{"czy", {conjRown, conjPod, partPyt}}, {"pada", {{ID_VERB}}}}, 0, 0, {P::kConjRown}},
        {"czy after a verb", {{"wiem", {{ID_VERB}}}, {"czy", {conjRown, conjPod, partPyt}}}, 1, 1, {P::kConjPod}},
        {"polska opening a sentence", {{"polska", {{ID_ADJ0}, {ID_NOUN0}}}, {"pada", {{ID_VERB}}}}, 0, 0, {ID_NOUN0}},
        {"Polska in mid-sentence", {{"wielka", {{ID_ADJ0}}}, {"polska", {{ID_ADJ0}, {ID_NOUN0}}}}, 1, 1, {ID_NOUN0}, {}, {}, "Polska"},
        {"polska in mid-sentence", {{"wielka", {{ID_ADJ0}}}, {"polska", {{ID_ADJ0}, {ID_NOUN0}}}}, 1, 1, {ID_ADJ0}},
        {"rad as the third word after byc",
         {{"on", {{ID_PER_PRON}}}, {"jest", {{ID_VERB, LEX_BE}}}, {"rad", {{ID_ADJ0}, {ID_NOUN0}}}}, 2, 2, {ID_NOUN0}},
        {"rad as the fourth word after byc",
         {{"i", {{ID_CONJ}}}, {"on", {{ID_PER_PRON}}}, {"jest", {{ID_VERB, LEX_BE}}}, {"rad", {{ID_ADJ0}, {ID_NOUN0}}}}, 3, 3, {ID_ADJ0}},
        {"plaszcz before a final sie",
         {{CP1250("płaszcz"), {{ID_NOUN0}, {ID_VERB}}}, {CP1250("się"), {{ID_PART, LEX_SELF}}}}, 0, 0, {ID_NOUN0}},
        {"plaszcz before sie and a word",
         {{CP1250("płaszcz"), {{ID_NOUN0}, {ID_VERB}}}, {CP1250("się"), {{ID_PART, LEX_SELF}}}, {"szybko", {{ID_ADV0}}}},
         0, 0, {ID_VERB}},
        {"co before a time word", {{"co", {{ID_PRON0}, {ID_PREP}}}, {CP1250("tydzień"), {{ID_NOUN0}}}}, 0, 0, {ID_PREP}},
        {"co in mid-sentence before a noun",
         {{"wiem", {{ID_VERB}}}, {"co", {{ID_PRON0}, {ID_PREP}}}, {"dom", {{ID_NOUN0}}}}, 1, 1, {ID_PRON0}},
        {"tak before a verb", {{"tak", {{ID_ADV0}, conjRown}}, {"pada", {{ID_VERB}}}}, 0, 0, {ID_ADV0}},
        {"tak between nouns", {{"dom", {{ID_NOUN0}}}, {"tak", {{ID_ADV0}, conjRown}}, {"las", {{ID_NOUN0}}}}, 1, 1, {P::kConjRown}},
        {"tak as the last word", {{"dom", {{ID_NOUN0}}}, {"tak", {{ID_ADV0}, conjRown}}}, 1, 1, {ID_ADV0}},
        {"je after a pronoun", {{"on", {{ID_PER_PRON}}}, {"je", {{ID_PER_PRON}, {ID_VERB}}}}, 1, 1, {ID_VERB}},
        {"je beside another verb", {{CP1250("widzę"), {{ID_VERB}}}, {"je", {{ID_PER_PRON}, {ID_VERB}}}}, 1, 1, {ID_PER_PRON}},
        {"jego before an adjective and its noun",
         {{"jego", {{ID_PER_PRON}, {ID_DET0}}}, {"nowy", {{ID_ADJ0}}}, {"dom", {{ID_NOUN0}}}}, 0, 0, {ID_DET0}, {},
         {{"jego", "dom", ID_F_DET_NOUN}}},
        {"jego without agreement", {{"jego", {{ID_PER_PRON}, {ID_DET0}}}, {"nowy", {{ID_ADJ0}}}, {"dom", {{ID_NOUN0}}}}, 0, 0,
         {ID_PER_PRON, ID_DET0}},
        {"lata after a cardinal",
         {{"dwa", {{ID_CARD_NUM}}},
          {"lata", {{ID_VERB, 1}, {ID_NOUN0, 2, {{P::kGenderLex, ID_F_NEUT}}}, {ID_NOUN0, 3, {{P::kGenderLex, ID_F_FEM}}}}}},
         1, 1, {ID_NOUN0}, {3}},
        {"biegly after byc", {{CP1250("był"), {{ID_VERB, LEX_BE}}}, {CP1250("biegły"), {{ID_VERB, LEX_SKILLED}, {ID_ADJ0, LEX_SKILLED}}}},
         1, 1, {ID_ADJ0}},
        {"biegly elsewhere", {{"on", {{ID_PER_PRON}}}, {CP1250("biegły"), {{ID_VERB, LEX_SKILLED}, {ID_ADJ0, LEX_SKILLED}}}}, 1, 1,
         {ID_VERB}},
        {"wieze beside an animate noun", {{CP1250("chłopiec"), {{ID_NOUN0, LEX_BOY}}}, {CP1250("wieżę"), {{ID_NOUN0}, {ID_VERB}}}}, 1, 1,
         {ID_VERB}},
        {"wieze beside another noun", {{"dom", {{ID_NOUN0}}}, {CP1250("wieżę"), {{ID_NOUN0}, {ID_VERB}}}}, 1, 1, {ID_NOUN0, ID_VERB}},
        {"bez as the last word", {{"dom", {{ID_NOUN0}}}, {"bez", {{ID_PREP}, {ID_NOUN0}}}}, 1, 1, {ID_NOUN0}},
        {"bez before a noun", {{"bez", {{ID_PREP}, {ID_NOUN0}}}, {"cukru", {{ID_NOUN0}}}}, 0, 0, {ID_PREP}},
        {"moze moze: the first is the adverb", {{CP1250("może"), {{ID_VERB}, {ID_ADV0}}}, {CP1250("może"), {{ID_ADV0}, {ID_VERB}}}},
         0, 0, {ID_ADV0}},
        {"moze moze: the second is the verb", {{CP1250("może"), {{ID_VERB}, {ID_ADV0}}}, {CP1250("może"), {{ID_ADV0}, {ID_VERB}}}},
         0, 1, {ID_VERB}},
        {"im opening a sentence", {{"im", {{ID_PER_PRON}, conjPod}}, {"dom", {{ID_NOUN0}}}}, 0, 0, {P::kConjPod}},
        {"keeping a missing category leaves the last reading", {{"lecz", {conjRown, {ID_NOUN0}, {ID_ADV0}}}}, 0, 0, {ID_ADV0}},
    };
    // The last row covers a rule that wants a category the word does not have. "lecz" then ends
    // with its last reading, ID_ADV0, and is not left without readings.
    RunRows(rows, [this](const RuleRow& row) { return Rules(row.matches); });
}

// "to nie <noun>" without a verb: "jest" goes in after "nie".
TEST_F(PolPreParseRulesTest, CopulaIsInsertedAfterTheNegation) {
    Sentence sentence({{"to", {{ID_PART}, {ID_DET0}, {P::kConjPod}}},
                       {"nie", {{ID_NEG_ADV, LEX_NOT}}},
                       {"problem", {{ID_NOUN0, 0, {{ID_CASE, ID_F_NOM}}}}}});
    // The pointers are kept because the insertion shifts the indexes: the noun moves from 2 to 3.
    // Comparing pointers afterwards shows that it is the same node and not a copy.
    CParseTree* to = sentence.words[0];
    CParseTree* noun = sentence.words[2];
    EXPECT_TRUE(Rules().ApplyWordRules(sentence.words, 0, "To"));
    // Stops the test if nothing was inserted, since index 3 is read below.
    ASSERT_EQ(sentence.words.size(), 4u);
    CParseTree* copula = sentence.words[2];
    EXPECT_EQ(Lexemes(copula), (std::vector<int>{LEX_BE}));
    // The inserted node has a lexeme but no text of its own, which tells it from a word that stood
    // in the sentence.
    EXPECT_TRUE(copula->GetOwnText().IsEmpty());
    EXPECT_EQ(sentence.words[3], noun);
    EXPECT_EQ(noun->GetSyntForms().front()->GetMorphForms().front()->GetValue(ID_CASE), ID_F_DAT);
    EXPECT_EQ(Categories(to), (std::vector<int>{ID_DET0}));
}

TEST_F(PolPreParseRulesTest, CopulaIsNotInserted) {
    // Each row takes away one thing that the insertion needs: a sentence without a verb after
    // "nie", the negation itself, or a reading from the tagger. "to" has the same two readings in
    // all rows, so one expected list serves them all.
    struct Row {
        const char* name;
        std::vector<WordInput> words;
        bool taggerYields = true;
    } rows[] = {
        {"a verb follows the negation",
         {{"to", {{ID_PART}, {ID_DET0}}}, {"nie", {{ID_NEG_ADV, LEX_NOT}}}, {"jest", {{ID_VERB, LEX_BE}}}, {"problem", {{ID_NOUN0}}}}},
        {"no negation", {{"to", {{ID_PART}, {ID_DET0}}}, {"problem", {{ID_NOUN0}}}}},
        {"the tagger gives no reading",
         {{"to", {{ID_PART}, {ID_DET0}}}, {"nie", {{ID_NEG_ADV, LEX_NOT}}}, {"problem", {{ID_NOUN0}}}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for every row, so a row does not depend on what the row before it left in the shared
        // tagger.
        m_tagger.yieldsReading = row.taggerYields;
        Sentence sentence(row.words);
        EXPECT_TRUE(Rules().ApplyWordRules(sentence.words, 0, "to"));
        EXPECT_EQ(sentence.words.size(), row.words.size());
        EXPECT_EQ(Categories(sentence.words[0]), (std::vector<int>{ID_PART, ID_DET0}));
    }
}

// After the comma of a conditional clause "to" is the conjunction and the
// word's processing ends; a capitalised first word does not count.
TEST_F(PolPreParseRulesTest, ToAfterAConditionalClause) {
    // The rows differ just in the capital letter of the first word, which has the reading kConjPod
    // both times. The difference in the result therefore comes from the text and not from the
    // category.
    struct Row {
        const char* name;
        const char* first;
        bool goesOn;
        std::vector<int> left;
    } rows[] = {
        {"lower-case jesli", CP1250("jeśli"), false, {P::kConjPod}},
        {"capitalised Jesli", CP1250("Jeśli"), true, {ID_PART, P::kConjPod}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence sentence({{row.first, {{P::kConjPod}}},
                           {"pada", {{ID_VERB}}},
                           {",", {kComma}},
                           {"to", {{ID_PART}, {P::kConjPod}}},
                           {CP1250("zostanę"), {{ID_VERB}}}});
        // Index 3 is "to", right after the comma at 2. For "jeśli" the call returns false and
        // kConjPod alone is left; for "Jeśli" it returns true and both readings stay.
        EXPECT_EQ(Rules().ApplyWordRules(sentence.words, 3, "to"), row.goesOn);
        EXPECT_EQ(sentence.words.size(), 5u);
        EXPECT_EQ(Categories(sentence.words[3]), row.left);
    }
}

TEST_F(PolPreParseRulesTest, IndexOutOfRangeChangesNothing) {
    Sentence sentence({{"tam", {{ID_NOUN0}, {ID_ADV0}}}});
    // Made without a match function, so the calls below have to return before they compare any
    // words.
    P rules(nullptr);
    // Index 1 is the first one past the end and -1 lies below the start. At index 0 "tam" would
    // lose its noun, as in ContextRules, so finding both readings shows that no rule ran.
    EXPECT_TRUE(rules.ApplyWordRules(sentence.words, 1, "tam"));
    EXPECT_TRUE(rules.ApplyWordRules(sentence.words, -1, "tam"));
    EXPECT_EQ(Categories(sentence.words[0]), (std::vector<int>{ID_NOUN0, ID_ADV0}));
}

}  // namespace
