// Tests of the edition 3.1 Polish verb-phrase rules, leaf rules and leaf-sequence rules.
#include "GenPolTestKit.h"

#include <memory>

using namespace gen31_kit;

namespace {

using GenPolVerbTest = Gen31Test;

// Small hand-built trees go through one of three generator calls: TransformLeaf for a single word,
// TransformVerbPhrase for a phrase, and FixLeafSequence for the leaves under a root. The tests
// then read lexemes, morphological values and inserted words back from the same nodes. Rules that
// split off a separate nie are checked both for the new word and for what happens to the word that
// carried the negation. Where a test needs loaded tables it calls generator.Load() first, and
// extra word names must be registered before that call.
TEST_F(GenPolVerbTest, GenderOfDwaDependsOnTheCase) {
    struct Row {
        const char* name;
        int gender;
        int caseValue;
        int expected;
    };
    // The first two rows differ only in case: feminine survives in the nominative but becomes
    // F-NMOS in the genitive. The third shows that F-MOS is kept even in a case other than the
    // nominative.
    const Row rows[] = {{"feminine nominative", ID_F_FEM, ID_F_NOM, ID_F_FEM},
                        {"feminine genitive", ID_F_FEM, ID_F_GEN, Id("F-NMOS")},
                        {"masculine personal instrumental", Id("F-MOS"), ID_F_INSTR, Id("F-MOS")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* dwa = Leaf(kDwa, ID_CARD_NUM, ID_DETERM, {{ID_GENDER, row.gender}, {ID_CASE, row.caseValue}});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {dwa, Leaf(kKot, ID_NOUN, ID_PRED)}));
        generator.TransformLeaf(dwa);
        EXPECT_EQ(dwa->GetMorphValue(ID_GENDER), row.expected);
    }
}

// One attribute on the leaf selects the replacement lexeme. The two przychodzić rows share lexeme
// and category, so only the verb form can explain why the imperative switches to chodzić and the
// other form does not.
TEST_F(GenPolVerbTest, LexemeRulesOfLeaves) {
    struct Row {
        const char* name;
        int lexeme;
        int category;
        Attrs attrs;
        int expected;
    };
    const Row rows[] = {{"imperative of przychodzić", kPrzychodzic, ID_VERB, {{ID_VB_FORM, ID_F_IMP_FORM}}, kChodzic},
                        {"indicative of przychodzić", kPrzychodzic, ID_VERB, {{ID_VB_FORM, ID_F_BASE_FORM}}, kPrzychodzic},
                        {"future of być", kByc, ID_VERB, {{ID_TENSE, ID_F_FUTURE}}, kBedziec},
                        {"feminine on", kOn, ID_PER_PRON, {{ID_GENDER, ID_F_FEM}}, kOna},
                        {"neuter on", kOn, ID_PER_PRON, {{ID_GENDER, ID_F_NEUT}}, kOno},
                        {"plural człowiek", kCzlowiek, ID_NOUN, {{ID_NUMBER, ID_F_PLURAL}}, kLudzi}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The leaf is its own root here, so these rules have to work on a node without a parent.
        std::unique_ptr<CParseTree> leaf(Leaf(row.lexeme, row.category, ID_PRED, row.attrs));
        generator.TransformLeaf(leaf.get());
        EXPECT_EQ(leaf->GetLexemeId(), row.expected);
    }
}

// The leaf carries no number of its own, so the value read back must be derived from the possible
// number.
TEST_F(GenPolVerbTest, PossibleNumberSetsTheNumber) {
    struct Row {
        const char* name;
        int possible;
        int expected;
    };
    const Row rows[] = {{"plural only", ID_F_POSSIBLE_PLURAL, ID_F_PLURAL}, {"singular only", ID_F_POSSIBLE_SING, ID_F_SING}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> leaf(Leaf(kKot, ID_NOUN, ID_PRED, {{ID_POSSIBLE_NUMB, row.possible}}));
        generator.TransformLeaf(leaf.get());
        EXPECT_EQ(leaf->GetMorphValue(ID_NUMBER), row.expected);
    }
}

// The leaf is turned into a noun phrase in place: the pointer noun afterwards denotes the phrase,
// and the word itself sits in its second child, behind nie.
TEST_F(GenPolVerbTest, NegatedVerbalNounGetsASeparateNie) {
    CParseTree* noun = Leaf(kMyc, ID_ODS_NOUN, ID_PRED, {{ID_NEG, ID_F_NEG_Y}});
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {noun}));
    generator.TransformLeaf(noun);
    EXPECT_TRUE(noun->IsCategoryA(ID_NP));
    ASSERT_EQ(noun->GetChildren().size(), 2u);
    EXPECT_EQ(noun->GetChildren()[0]->GetLexemeId(), kNie);
    EXPECT_EQ(noun->GetChildren()[1]->GetLexemeId(), kMyc);
}

// Both objects start in the genitive, so the dative and accusative seen in either row come from
// the rule. Negation does not stop the cases from being written; it only leaves them without the
// lock bit.
TEST_F(GenPolVerbTest, DoubleObjectCasesOnlyWithoutNegation) {
    generator.Load();
    struct Row {
        const char* name;
        int negation;
        int indirectRaw;
        int objectRaw;
    };
    const Row rows[] = {{"affirmative", 0, ID_F_DAT | kLockMark, ID_F_ACC | kLockMark},
                        {"negated", ID_F_NEG_Y, ID_F_DAT, ID_F_ACC}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* object = Node(ID_NP, ID_OBJ, {{ID_CASE, ID_F_GEN}}, {Leaf(kKot, ID_NOUN, ID_PRED)});
        CParseTree* indirect = Node(ID_NP, ID_IOBJ, {{ID_CASE, ID_F_GEN}}, {Leaf(kPani, ID_NOUN, ID_PRED)});
        Attrs verbAttrs;
        // The negation is put on the verb phrase, not on the verb leaf, and is left out altogether
        // in the affirmative row.
        if (row.negation) verbAttrs.push_back({ID_NEG, row.negation});
        std::unique_ptr<CParseTree> vp(
            Node(ID_VP, ID_PRED, verbAttrs, {Leaf(kDawac, ID_VERB, ID_PRED), indirect, object}));
        generator.TransformVerbPhrase(vp.get());
        EXPECT_EQ(indirect->GetMorphValueRaw(ID_CASE), row.indirectRaw);
        EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), row.objectRaw);
    }
}

// The two idents differ only in their prefix, I-PV against I-PVZ, and get different lexemes. The
// table must hold a dative row for the reflexive one and no row at all for the plain one.
TEST_F(GenPolVerbTest, VerbCaseTableKeysRoicOnTheReflexiveVerb) {
    constexpr int kRoic = Pol(320), kRoicReflexive = Pol(321);
    // The names have to be registered before Load(), or the table could not contain these lexemes.
    polish->names[CP1250("I-PV-roić")] = kRoic;
    polish->names[CP1250("I-PVZ-roić")] = kRoicReflexive;
    generator.Load();
    bool reflexive = false;
    bool plain = false;
    for (const std::vector<int>& row : generator.GetVerbCases()) {
        // The first entry of a row is the verb's lexeme; the second is compared as a case, and
        // only once the lexeme has matched.
        reflexive = reflexive || (row[0] == kRoicReflexive && row[1] == ID_F_DAT);
        plain = plain || row[0] == kRoic;
    }
    EXPECT_TRUE(reflexive);
    EXPECT_FALSE(plain);
}

// The negation sits on the verb inside the tensed phrase. When nie is split off it becomes the
// first child of that tensed phrase, and the verb is locked to the non-negated value, so the
// negation is expressed once.
TEST_F(GenPolVerbTest, NegatedTensedVerbPhraseGetsASeparateNie) {
    struct Row {
        const char* name;
        bool alreadyNie;
        bool inserted;
    };
    const Row rows[] = {{"negated verb", false, true}, {"nie already first", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf(kChciec, ID_VERB, ID_PRED, {{ID_NEG, ID_F_NEG_Y}});
        CParseTree* tensed = Node(ID_TVP, ID_PRED, {}, {verb});
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED, {}, {tensed}));
        // This nie stands in the outer phrase, before the tensed phrase and not inside it, so the
        // rule must notice it across the phrase boundary.
        if (row.alreadyNie) vp->InsertChild(Leaf(kNie, ID_NEG_ADV, ID_MOD), 0);
        generator.TransformVerbPhrase(vp.get());
        // The verb was the only child, so anything else at the front was inserted by the rule.
        const bool inserted = tensed->GetChildren().front() != verb;
        EXPECT_EQ(inserted, row.inserted);
        if (row.inserted) {
            EXPECT_EQ(tensed->GetChildren().front()->GetLexemeId(), kNie);
            EXPECT_EQ(verb->GetMorphValueRaw(ID_NEG), ID_F_NEG_N | kLockMark);
        }
    }
}

// The number on the pronoun selects the lexeme: ja becomes my and ona becomes one, while a
// singular ja stays. Every row must also end with the form F-ZOF-PELNA, whether or not the lexeme
// changed.
TEST_F(GenPolVerbTest, PluralPersonalPronounsTakeTheirPluralLexemes) {
    struct Row {
        const char* name;
        int lexeme;
        int number;
        int expected;
    };
    const Row rows[] = {{"ja plural", kJa, ID_F_PLURAL, kMy},
                        {"ona plural", kOna, ID_F_PLURAL, kOne},
                        {"ja singular", kJa, ID_F_SING, kJa}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.lexeme, ID_PER_PRON, ID_PRED, {{ID_NUMBER, row.number}});
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {Node(ID_NP, ID_SUBJ, {}, {pronoun})}));
        generator.FixLeafSequence(s.get());
        EXPECT_EQ(pronoun->GetLexemeId(), row.expected);
        EXPECT_EQ(pronoun->GetMorphValue(Id("ZAIM-OS-FORMA")), Id("F-ZOF-PELNA"));
    }
}

// The leaf before the participle decides. A noun there lets nie be inserted, an existing nie
// prevents a second one, and a participle that comes first gets none.
TEST_F(GenPolVerbTest, NegatedParticipleGetsASeparateNie) {
    struct Row {
        const char* name;
        int before;   // lexeme of the leaf before the participle, 0 for none
        bool inserted;
    };
    const Row rows[] = {{"after a noun", kKot, true}, {"after nie", kNie, false}, {"first leaf", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* participle = Leaf(kMyc, ID_IMS_ADJ, ID_MOD, {{ID_NEG, ID_F_NEG_Y}});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {participle}));
        if (row.before) np->InsertChild(Leaf(row.before, row.before == kNie ? ID_NEG_ADV : ID_NOUN, ID_PRED), 0);
        // The count is taken after the optional leaf is added, so it measures the rule alone:
        // after a noun it goes from 2 to 3, after nie it stays 2, and for a lone participle it
        // stays 1.
        const size_t count = np->GetChildren().size();
        generator.FixLeafSequence(np.get());
        EXPECT_EQ(np->GetChildren().size(), count + (row.inserted ? 1 : 0));
        if (row.inserted) {
            // The participle's index is looked up again because the insertion moves it from 1 to
            // 2, which puts nie at 1.
            EXPECT_EQ(np->GetChildren()[static_cast<size_t>(np->GetChildIndex(participle) - 1)]->GetLexemeId(), kNie);
            EXPECT_EQ(participle->GetMorphValueRaw(ID_NEG), ID_F_NEG_N | kLockMark);
        }
    }
}

} // namespace
