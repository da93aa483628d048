// Tests of the feature strategies: the base operations and forwarders, the
// factory, and the English and Polish propagation rules.
#include "FeatureStrategy.h"

#include "fixtures/parser/ParserTestKit.h"

#include "CategoryIds.h"
#include "EngFeatureStrategy.h"
#include "LanguageDirection.h"
#include "ModuleFactories.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeatureStrategy.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace parser_kit;

// Needs a node with a current reading, since GetSyntForm may return null. The result refers to the
// node's own vector, so it follows later changes.
const std::vector<CMorphForm*>& FormsOf(CParseTree* node) { return node->GetSyntForm()->GetMorphForms(); }

// Records the calls the forwarders make.
class RecordingStrategy : public CFeatureStrategy {
public:
    // Notes the number of forms at the moment of the call, which shows what the forwarder did to
    // the node beforehand.
    void PropagateFeatures(CParseTree* node) override {
        ++propagated;
        formsSeen = static_cast<int>(FormsOf(node).size());
    }
    int propagated = 0;
    // Starts at -1 so that "not called" differs from "called with no forms".
    int formsSeen = -1;
};

// Installs a strategy for one scope and puts the previous one back, even when an ASSERT leaves the
// test early. It does not own the strategy, so it has to be declared after it.
struct ActiveStrategy {
    // The old strategy is read in the initialiser list, before the body replaces it.
    explicit ActiveStrategy(CFeatureStrategy* strategy) : old(GetFeatureStrategy()) { SetFeatureStrategy(strategy); }
    ~ActiveStrategy() { SetFeatureStrategy(old); }
    CFeatureStrategy* old;
};

TEST(FeatureStrategy, AdjoinEmptiesTheHeadBeforePropagating) {
    RecordingStrategy strategy;
    ActiveStrategy active(&strategy);
    // Three forms without features. Their content does not matter, only that the count has dropped
    // to 0 by the time the strategy is called.
    std::unique_ptr<CParseTree> head(Node(nullptr, ID_NP, 0, {{}, {}, {}}));
    std::vector<CParseTree*> left, right;
    CFeatureStrategy::Adjoin(head.get(), left, right);
    EXPECT_EQ(strategy.propagated, 1);
    EXPECT_EQ(strategy.formsSeen, 0);
    EXPECT_TRUE(FormsOf(head.get()).empty());
    // Reduce and Propagate lead to PropagateFeatures once each, which takes the count from 1 to 3.
    CFeatureStrategy::Reduce(head.get());
    CFeatureStrategy::Propagate(head.get());
    EXPECT_EQ(strategy.propagated, 3);
    // The base shift leaves the word untouched.
    std::unique_ptr<CParseTree> word(Node(nullptr, ID_NOUN, 0, {{{ID_CASE, ID_F_NOM}}}));
    // RecordingStrategy does not override the shift, so this runs the base version; the count
    // stays at 3.
    CFeatureStrategy::Shift(word.get(), nullptr);
    EXPECT_EQ(strategy.propagated, 3);
    EXPECT_EQ(FormsOf(word.get()).size(), 1u);
    EXPECT_TRUE(word->GetProperties().empty());
}

TEST(FeatureStrategy, ForwardersDoNothingWithoutAStrategy) {
    ActiveStrategy active(nullptr);
    std::unique_ptr<CParseTree> node(Node(nullptr, ID_NP, 0, {{}}));
    std::vector<CParseTree*> none;
    CFeatureStrategy::Adjoin(node.get(), none, none);
    CFeatureStrategy::Reduce(node.get());
    // Without a strategy Adjoin does not empty the head either, so the one form is still there.
    EXPECT_EQ(FormsOf(node.get()).size(), 1u);
}

TEST(FeatureStrategy, FactoryIsInstalledAndMakesOnePerLanguage) {
    FeatureStrategyFactory factory = GetFeatureStrategyFactory();
    // An ASSERT, because calling a null factory would crash the test program.
    ASSERT_NE(factory, nullptr);
    CFeatureStrategy* english = factory(0x20000000);
    CFeatureStrategy* polish = factory(0x10000000);
    EXPECT_NE(dynamic_cast<CEngFeatureStrategy*>(english), nullptr);
    EXPECT_NE(dynamic_cast<CPolFeatureStrategy*>(polish), nullptr);
    // A language number the factory does not know gives null, so callers have to check the result.
    EXPECT_EQ(factory(0x30000000), nullptr);
    // Strategies from the factory are given back through the deleter that goes with it.
    GetFeatureStrategyDeleter()(english);
    GetFeatureStrategyDeleter()(polish);
}

TEST(FeatureStrategy, DeleteElementsKeepsTheLength) {
    // The null in the middle checks that empty slots are accepted.
    std::vector<CMorphForm*> forms{new CMorphForm, nullptr, new CMorphForm};
    DeleteElements(forms);
    // The objects are deleted and their slots set to null, but the vector keeps its three entries;
    // a caller who wants it empty has to clear it as well.
    EXPECT_EQ(forms, (std::vector<CMorphForm*>{nullptr, nullptr, nullptr}));
}

// ---- English

class EngStrategyTest : public ::testing::Test {
protected:
    // The strategy is called directly, so these tests need neither an active strategy nor an
    // installed language.
    CEngFeatureStrategy strategy;
};

// Each auxiliary form is combined with each participle form of the verb: 2 times 1 gives 2. The
// verb's infinitive form has no part in it.
TEST_F(EngStrategyTest, PerfectAuxiliaryCombinesWithPastParticiple) {
    std::unique_ptr<CParseTree> vp(Node(nullptr, ID_VP, 0));
    Node(vp.get(), ID_AUX, ID_MOD,
         {{{ID_TENSE, ID_F_PRESENT}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}, {ID_VB_FORM, ID_F_BASE_FORM}},
          {{ID_TENSE, ID_F_PRESENT}, {ID_NUMBER, ID_F_PLURAL}, {ID_NEG, ID_F_NEG_Y}}},
         LEX_ENG_HAVE);
    Node(vp.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_INF_FORM}}, {{ID_VB_FORM, ID_F_PPART_FORM}, {ID_CASE, 9}}});
    strategy.OnReduce(vp.get());
    ASSERT_EQ(FormsOf(vp.get()).size(), 2u);
    EXPECT_EQ(Values(vp.get(), ID_PERFECT), (std::vector<int>{ID_F_PERFECT_Y, ID_F_PERFECT_Y}));
    EXPECT_EQ(Values(vp.get(), ID_NUMBER), (std::vector<int>{ID_F_SING, ID_F_PLURAL}));
    EXPECT_EQ(Values(vp.get(), ID_CASE), (std::vector<int>{9, 9}));  // kept from the main verb
    // The auxiliary's own value wins where it has one; its second form has no VB_FORM, so the
    // participle's value remains there.
    EXPECT_EQ(Values(vp.get(), ID_VB_FORM), (std::vector<int>{ID_F_BASE_FORM, ID_F_PPART_FORM}));
    // A feature that a form lacks reads as 0.
    EXPECT_EQ(Values(vp.get(), ID_NEG), (std::vector<int>{0, ID_F_NEG_Y}));
}

TEST_F(EngStrategyTest, ModalWithPerfectInfinitiveIsPast) {
    std::unique_ptr<CParseTree> vp(Node(nullptr, ID_VP, 0));
    Node(vp.get(), ID_MODAL, ID_MOD, {{{ID_TENSE, ID_F_PRESENT}}}, 0x20200014);
    Node(vp.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_INF_FORM}, {ID_PERFECT, ID_F_PERFECT_Y}}});
    strategy.PropagateFeatures(vp.get());
    // The modal itself is present; the perfect infinitive after it shifts the whole group to the
    // past.
    EXPECT_EQ(Values(vp.get(), ID_TENSE), (std::vector<int>{ID_F_PAST}));
}

TEST_F(EngStrategyTest, ClauseWithoutSubjectGivesImperatives) {
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    // Two forms, so that both outcomes show side by side: the infinitive turns into the second
    // person singular imperative, while the base form passes through with no mode, person or
    // number.
    Node(snt.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_INF_FORM}}, {{ID_VB_FORM, ID_F_BASE_FORM}}});
    strategy.PropagateFeatures(snt.get());
    ASSERT_EQ(FormsOf(snt.get()).size(), 2u);
    EXPECT_EQ(Values(snt.get(), ID_MODE), (std::vector<int>{ID_F_IMP, 0}));
    EXPECT_EQ(Values(snt.get(), ID_PERSON), (std::vector<int>{ID_F_SECOND_P, 0}));
    EXPECT_EQ(Values(snt.get(), ID_NUMBER), (std::vector<int>{ID_F_SING, 0}));
    // The WH value is filled in on both forms, imperative or not.
    EXPECT_EQ(Values(snt.get(), ID_WH), (std::vector<int>{ID_F_WH_N, ID_F_WH_N}));
}

TEST_F(EngStrategyTest, AccusativeSubjectGivesNoAgreement) {
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    Node(snt.get(), ID_NP, ID_SUBJ, {{{ID_CASE, ID_F_ACC}, {ID_PERSON, ID_F_THIRD_P}}});
    Node(snt.get(), ID_VERB, ID_PRED,
         {{{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_FIRST_P}}, {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_THIRD_P}}});
    strategy.PropagateFeatures(snt.get());
    // No infinitive, no agreement: the verb's forms, first person last.
    EXPECT_EQ(Values(snt.get(), ID_PERSON), (std::vector<int>{ID_F_THIRD_P, ID_F_FIRST_P}));
    EXPECT_EQ(Values(snt.get(), ID_MODE), (std::vector<int>{0, 0}));

    std::unique_ptr<CParseTree> withInfinitive(Node(nullptr, ID_SNT, 0));
    Node(withInfinitive.get(), ID_NP, ID_SUBJ, {{{ID_CASE, ID_F_ACC}}});
    Node(withInfinitive.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_INF_FORM}}});
    strategy.PropagateFeatures(withInfinitive.get());
    // With an infinitive form the accusative subject is accepted. The verb has no case here, so
    // the clause's case comes from the subject.
    EXPECT_EQ(Values(withInfinitive.get(), ID_CASE), (std::vector<int>{ID_F_ACC}));
}

// Two ways to a subjunctive: in the first clause the past of "be" disagrees with its subject, in
// the second a past verb agrees with it.
TEST_F(EngStrategyTest, AgreementAndSubjunctiveOfBe) {
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    Node(snt.get(), ID_PRON, ID_SUBJ, {{{ID_CASE, ID_F_NOM}, {ID_PERSON, ID_F_FIRST_P}, {ID_NUMBER, ID_F_SING}}});
    Node(snt.get(), ID_VERB, ID_PRED,
         {{{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_PLURAL}}},
         LEX_ENG_BE);
    strategy.PropagateFeatures(snt.get());
    // The verb form is third person plural and the subject first person singular, so there is no
    // indicative. The one form left is the subjunctive, and it takes person and number from the
    // subject.
    ASSERT_EQ(FormsOf(snt.get()).size(), 1u);
    const CMorphForm* form = FormsOf(snt.get())[0];
    EXPECT_EQ(form->GetValue(ID_MODE), ID_F_SBJUNT);
    EXPECT_EQ(form->GetValue(ID_PERSON), ID_F_FIRST_P);
    EXPECT_EQ(form->GetValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(form->GetValue(ID_INV), ID_F_INV_N);

    std::unique_ptr<CParseTree> agreeing(Node(nullptr, ID_SNT, 0));
    Node(agreeing.get(), ID_NOUN, ID_SUBJ, {{{ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}}});
    // This verb has no person or number, so nothing contradicts the subject, and the clause takes
    // both from it. It has no lexeme either, so the subjunctive twin does not depend on "be".
    Node(agreeing.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}}});
    strategy.PropagateFeatures(agreeing.get());
    // The agreeing form, then its subjunctive twin set aside.
    EXPECT_EQ(Values(agreeing.get(), ID_MODE), (std::vector<int>{ID_F_IND, ID_F_SBJUNT}));
    EXPECT_EQ(Values(agreeing.get(), ID_PERSON), (std::vector<int>{ID_F_THIRD_P, ID_F_THIRD_P}));
    EXPECT_EQ(Values(agreeing.get(), ID_CMP), (std::vector<int>{ID_F_NIL_CMP, ID_F_NIL_CMP}));
}

TEST_F(EngStrategyTest, CoordinatedNounPhraseGainsPlurals) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    Node(np.get(), ID_NOUN, ID_PRED, {{{ID_NUMBER, ID_F_SING}, {ID_CASE, ID_F_NOM}}, {{ID_NUMBER, ID_F_PLURAL}}});
    Node(np.get(), ID_CONJ, ID_CONJUNCT, {}, LEX_ENG_AND);
    Node(np.get(), ID_NP, ID_COMPL, {{{ID_NUMBER, ID_F_SING}}});
    strategy.PropagateFeatures(np.get());
    // The head's two forms stay in place and one plural is added at the end, although both
    // coordinated phrases have a singular form.
    EXPECT_EQ(Values(np.get(), ID_NUMBER), (std::vector<int>{ID_F_SING, ID_F_PLURAL, ID_F_PLURAL}));
    // The conjunction has no forms, so its value comes from the lexeme. It is set on every form,
    // the added one included.
    EXPECT_EQ(Values(np.get(), ID_CONJT), (std::vector<int>{ID_F_AND, ID_F_AND, ID_F_AND}));
}

TEST_F(EngStrategyTest, DeterminerMergesByNumber) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    Node(np.get(), ID_DET, ID_DETERM, {{{ID_NUMBER, ID_F_PLURAL}, {ID_DEFINITE, 7}, {ID_NEG, ID_F_NEG_Y}}});
    // The first form contradicts the plural determiner and is dropped. The second has no number,
    // which counts as agreement, and it receives the determiner's plural, definiteness and
    // negation.
    Node(np.get(), ID_NOUN, ID_PRED, {{{ID_NUMBER, ID_F_SING}}, {{ID_CASE, ID_F_NOM}}});
    strategy.PropagateFeatures(np.get());
    ASSERT_EQ(FormsOf(np.get()).size(), 1u);  // the singular form disagrees
    EXPECT_EQ(Values(np.get(), ID_NUMBER), (std::vector<int>{ID_F_PLURAL}));
    EXPECT_EQ(Values(np.get(), ID_DEFINITE), (std::vector<int>{7}));
    EXPECT_EQ(Values(np.get(), ID_NEG), (std::vector<int>{ID_F_NEG_Y}));
}

TEST_F(EngStrategyTest, PhraseWithoutHeadOrReadingStaysEmpty) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    // The noun is a modifier, and without a PRED child the phrase has nothing to take its forms
    // from.
    Node(np.get(), ID_NOUN, ID_MOD, {{{ID_NUMBER, ID_F_SING}}});
    strategy.PropagateFeatures(np.get());
    EXPECT_TRUE(FormsOf(np.get()).empty());
    CParseTree bare;  // no current reading: nothing happens
    // This child is a proper head, so the missing reading of the parent is the sole reason for
    // nothing to happen.
    Node(&bare, ID_NOUN, ID_PRED, {{}});
    strategy.PropagateFeatures(&bare);
    EXPECT_EQ(bare.GetSyntForm(), nullptr);
}

TEST_F(EngStrategyTest, AuxiliaryBeforeInnerClauseMakesAQuestion) {
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    Node(snt.get(), ID_AUX, ID_COMPL, {{{ID_WH, ID_F_WH_Y}}});
    Node(snt.get(), ID_SNT, ID_PRED, {{{ID_MODE, ID_F_IND}}, {{ID_MODE, ID_F_IMP}}});
    strategy.PropagateFeatures(snt.get());
    // Only the indicative form turns into a question; the imperative keeps its mode, yet both
    // forms are marked as inverted.
    EXPECT_EQ(Values(snt.get(), ID_MODE), (std::vector<int>{ID_F_INDQ, ID_F_IMP}));
    EXPECT_EQ(Values(snt.get(), ID_INV), (std::vector<int>{ID_F_INV_Y, ID_F_INV_Y}));
}

TEST_F(EngStrategyTest, SmallPhraseRules) {
    // PP: WH of the second child's first form.
    std::unique_ptr<CParseTree> pp(Node(nullptr, ID_PP, 0));
    Node(pp.get(), ID_PREP, ID_PRED, {{{ID_CASE, ID_F_ACC}}});
    Node(pp.get(), ID_NP, ID_OBJ, {{{ID_WH, ID_F_WH_Y}}});
    strategy.PropagateFeatures(pp.get());
    EXPECT_EQ(Values(pp.get(), ID_WH), (std::vector<int>{ID_F_WH_Y}));
    // ADJP of a past participle: the head itself becomes passive.
    std::unique_ptr<CParseTree> adjp(Node(nullptr, ID_ADJP, 0));
    Node(adjp.get(), ID_ADV, ID_MOD, {{{ID_WH, ID_F_WH_Y}}});
    // The node is kept in a variable because the rule changes the child as well as the phrase.
    CParseTree* participle = Node(adjp.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_PPART_FORM}}});
    strategy.PropagateFeatures(adjp.get());
    EXPECT_EQ(Values(adjp.get(), ID_WH), (std::vector<int>{ID_F_WH_Y}));
    EXPECT_EQ(Values(participle, ID_PASSIVE), (std::vector<int>{ID_F_PASSIVE_Y}));
    // A negative adverb after the head negates a verb group without auxiliary.
    std::unique_ptr<CParseTree> vp(Node(nullptr, ID_VP, 0));
    Node(vp.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_BASE_FORM}}});
    // The adverb has no forms; its category alone makes the group negative.
    Node(vp.get(), ID_NEG_ADV, ID_MOD);
    strategy.PropagateFeatures(vp.get());
    EXPECT_EQ(Values(vp.get(), ID_NEG), (std::vector<int>{ID_F_NEG_Y}));
}

TEST_F(EngStrategyTest, ShiftWithoutEnglishGivesNoFrames) {
    // Holds only while no language pair is installed, so a test that installs one must release it
    // again.
    ASSERT_EQ(GetSourceLanguageModule(), nullptr);
    std::unique_ptr<CParseTree> verb(Node(nullptr, ID_VERB, 0, {{}}, 0x20200003));
    strategy.OnShift(verb.get(), nullptr);
    EXPECT_EQ(verb->FindProperty(ID_REQ_DATA), nullptr);
}

// ---- Polish

class PolStrategyTest : public ::testing::Test {
protected:
    // Called directly, like the English one. The rules below change children as well as the
    // phrase, so several tests keep a pointer to a child.
    CPolFeatureStrategy strategy;
};

TEST_F(PolStrategyTest, NounKeepsFormsAgreeingWithItsAdjective) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    CParseTree* noun = Node(np.get(), ID_NOUN, ID_PRED,
                            {{{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}},
                             {{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_SING}},
                             {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_PLURAL}}});
    // Only the second noun form matches in both case and number; the first fails on case, the
    // third on both.
    Node(np.get(), ID_ADJ, ID_MOD, {{{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_SING}}});
    strategy.PropagateFeatures(np.get());
    // The filter works on the noun node itself, and the phrase then takes over what is left.
    EXPECT_EQ(Values(noun, ID_CASE), (std::vector<int>{ID_F_ACC}));
    EXPECT_EQ(Values(np.get(), ID_CASE), (std::vector<int>{ID_F_ACC}));  // the PRED copy

    // A single form is never deleted.
    std::unique_ptr<CParseTree> single(Node(nullptr, ID_NP, 0));
    CParseTree* lone = Node(single.get(), ID_NOUN, ID_PRED, {{{ID_CASE, ID_F_NOM}}});
    Node(single.get(), ID_ADJ, ID_MOD, {{{ID_CASE, ID_F_ACC}}});
    strategy.PropagateFeatures(single.get());
    EXPECT_EQ(Values(lone, ID_CASE), (std::vector<int>{ID_F_NOM}));
}

TEST_F(PolStrategyTest, GenderAgreement) {
    // The list of features to compare ends with a 0.
    static const int kGender[] = {ID_GENDER, 0};
    struct Row {
        const char* name;
        int head;
        int modifier;
        bool agree;
    } rows[] = {
        {"masculine-personal head, neuter modifier", ID_POL_F_MOS, ID_F_NEUT, true},
        {"masculine-personal head, non-personal modifier", ID_POL_F_MOS, ID_POL_F_NMOS, false},
        {"feminine head, masculine-personal modifier", ID_F_FEM, ID_POL_F_MOS, false},
        {"masculine with animate masculine", ID_F_MASC, ID_POL_F_MZYW, true},
        {"feminine with neuter", ID_F_FEM, ID_F_NEUT, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The second form, 999, agrees with none of the modifiers and shows what the filter did.
        // If the first form agrees, 999 is deleted. If it does not, the first is deleted and 999
        // stays as the last form left.
        std::unique_ptr<CParseTree> a(Node(nullptr, ID_NOUN, 0, {{{ID_GENDER, row.head}}, {{ID_GENDER, 999}}}));
        std::unique_ptr<CParseTree> b(Node(nullptr, ID_ADJ, 0, {{{ID_GENDER, row.modifier}}}));
        PolFilterAgreeingForms(a.get(), b.get(), kGender);
        // The head's first form survives only when it agrees (999 never does).
        EXPECT_EQ(Values(a.get(), ID_GENDER), (std::vector<int>{row.agree ? row.head : 999}));
    }
}

TEST_F(PolStrategyTest, CoordinatedNounsArePlural) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    Node(np.get(), ID_NOUN, ID_PRED, {{{ID_CASE, ID_F_NOM}, {ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_THIRD_P}}});
    Node(np.get(), ID_CONJ, ID_CONJUNCT);
    Node(np.get(), ID_NOUN, ID_COMPL, {{{ID_CASE, ID_F_NOM}, {ID_GENDER, ID_POL_F_MOS}, {ID_PERSON, ID_F_FIRST_P}}});
    // The phrase takes gender and person from the second noun here, so masculine-personal prevails
    // over feminine and first person over third, whichever noun is the head.
    strategy.PropagateFeatures(np.get());
    ASSERT_EQ(FormsOf(np.get()).size(), 1u);
    const CMorphForm* form = FormsOf(np.get())[0];
    EXPECT_EQ(form->GetValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(form->GetValue(ID_GENDER), ID_POL_F_MOS);
    EXPECT_EQ(form->GetValue(ID_PERSON), ID_F_FIRST_P);
}

TEST_F(PolStrategyTest, PerfectivePresentVerbGroupIsFuture) {
    std::unique_ptr<CParseTree> tvp(Node(nullptr, ID_TVP, 0));
    Node(tvp.get(), ID_VERB, ID_PRED, {{{ID_TENSE, ID_F_PRESENT}, {ID_PERFECT, ID_F_PERFECT_Y}}});
    strategy.PropagateFeatures(tvp.get());
    // The verb itself is marked as present; together with the perfective value the group counts as
    // future.
    EXPECT_EQ(Values(tvp.get(), ID_TENSE), (std::vector<int>{ID_F_FUTURE}));
    EXPECT_EQ(Values(tvp.get(), ID_MODE), (std::vector<int>{ID_F_BASE_MD}));
}

TEST_F(PolStrategyTest, QuestionMarkMakesAQuestion) {
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    Node(snt.get(), ID_SNT, ID_PRED, {{{ID_MODE, ID_F_IND}}});
    // The mark starts out with a subject role, to show that the rule takes it away.
    CParseTree* mark = Node(snt.get(), ID_TER_DELIM, ID_SUBJ, {}, ID_QUESTION);
    strategy.PropagateFeatures(snt.get());
    // The dummy role replaces the old one, so the mark no longer counts as the subject of the
    // clause.
    EXPECT_EQ(mark->GetSyntRoles(), (std::vector<int>{ID_DUMMY}));
    EXPECT_EQ(Values(snt.get(), ID_MODE), (std::vector<int>{ID_F_INDQ}));
}

TEST_F(PolStrategyTest, NounPhraseWithoutHeadGetsThirdPerson) {
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0));
    Node(np.get(), ID_ADJ, ID_MOD, {{{ID_CASE, ID_F_NOM}}});
    strategy.PropagateFeatures(np.get());
    // Unlike in English, a Polish noun phrase without a head does not stay empty: it gets one form
    // with the third person.
    EXPECT_EQ(Values(np.get(), ID_PERSON), (std::vector<int>{ID_F_THIRD_P}));
    strategy.PropagateFeatures(np.get());  // forms present now: left alone
    // The form is added only while the phrase has none, so running the rules again does not pile
    // up copies.
    EXPECT_EQ(FormsOf(np.get()).size(), 1u);
}

TEST_F(PolStrategyTest, PrepositionalPhraseTakesWhOfItsNounPhrase) {
    std::unique_ptr<CParseTree> pp(Node(nullptr, ID_PP, 0));
    // The preposition is given no forms, so the phrase's only WH value has to come from the noun
    // phrase.
    Node(pp.get(), ID_PREP, ID_PRED);
    Node(pp.get(), ID_NP, ID_MOD, {{{ID_WH, ID_F_WH_Y}}});
    strategy.PropagateFeatures(pp.get());
    EXPECT_EQ(Values(pp.get(), ID_WH), (std::vector<int>{ID_F_WH_Y}));
}

}  // namespace
