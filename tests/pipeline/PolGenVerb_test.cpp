// Tests of the Polish verb-phrase rules: governed cases, genitive of negation, nie, było, aby and agreement.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenVerbTestKit.h"

#include "ParseTreeTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace polgen_kit;
using namespace polgen_verb_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;

// Lock bit that the raw expectations add to a case. Comparing GetMorphValueRaw with ID_F_DAT |
// kLocked passes only if the rule both chose the dative and locked it, while a bare ID_F_ACC
// passes only if the default was left unlocked.
constexpr int kLocked = kLockMark;

// VP [TVP/PRED [VERB/PRED verb]] with the extra children appended after the TVP.
CParseTree* VerbPhrase(int verb, const Attrs& verbAttrs, std::initializer_list<CParseTree*> rest,
                       int role = ID_PRED) {
    // The TVP is always child 0, so the first extra child sits at index 1. The word-order tests
    // depend on this: index 1 afterwards means "stayed", index 0 means "moved before the verb
    // group".
    CParseTree* vp = Node(ID_VP, role, {}, {Node(ID_TVP, ID_PRED, {}, {Leaf(verb, ID_VERB, ID_PRED, verbAttrs)})});
    for (CParseTree* child : rest) vp->InsertChild(child);
    return vp;
}

CParseTree* NounPhrase(int role, const Attrs& attrs = {}) {
    // The same attributes go on the phrase and on its head noun, so copying the head's values up
    // to the phrase cannot change what a test set, whichever of the two nodes a rule reads.
    return Node(ID_NP, role, attrs, {Leaf(kNoun, ID_NOUN, ID_PRED, attrs)});
}

// Finds the verb by following heads instead of by index, so it still works after a rule has put a
// modifier such as nie in front of it.
CParseTree* HeadVerb(CParseTree* vp) { return ParseTreeTools::FindHeadLeaf(vp); }

// Adds nothing of its own; the generator member used in the tests comes from the base fixture.
class PolGenVerbRules : public PolGenVerbTest {};

// ---- object cases from the verb tables and the defaults

TEST_F(PolGenVerbRules, ObjectCasesComeFromTheVerbTablesAndDefaults) {
    struct Row {
        const char* name;
        int verb;
        bool withIndirect;
        int objectCase;    // raw value expected on the object, lock bit included
        int indirectCase;  // raw value expected on the indirect object (when there is one)
    };
    // The two kUczyc rows differ only in withIndirect: with both objects present the result is a
    // locked genitive and a locked accusative, with the object alone an unlocked accusative. So
    // the two-object table must apply only when the indirect object is really there.
    const Row rows[] = {
        {"dative verb locks the dative over the default accusative", kPomagac, false, ID_F_DAT | kLocked, 0},
        {"two-object verb: genitive object, accusative indirect object", kUczyc, true, ID_F_GEN | kLocked,
         ID_F_ACC | kLocked},
        {"two-object verb alone with an object gets the default accusative", kUczyc, false, ID_F_ACC, 0},
        {"aspect partner matches through the normalised id", kDac, true, ID_F_ACC | kLocked, ID_F_DAT | kLocked},
        {"verb of neither table gets the default accusative", kOtherVerb, false, ID_F_ACC, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree vp(VerbPhrase(row.verb, {}, {NounPhrase(ID_OBJ)}));
        CParseTree* indirect = nullptr;
        // The assignment inside the call keeps a pointer to the new phrase. Without an indirect
        // object it stays null, and the second check below is skipped.
        if (row.withIndirect) vp->InsertChild(indirect = NounPhrase(ID_IOBJ));
        // The object is looked up before the transformation, so the check follows the node itself
        // and not whatever holds that place afterwards.
        CParseTree* object = ParseTreeTools::FindChildWithRole(vp.get(), ID_OBJ);
        generator->TransformNode(vp.get());
        EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), row.objectCase);
        if (indirect) {
            EXPECT_EQ(indirect->GetMorphValueRaw(ID_CASE), row.indirectCase);
        }
    }
}

TEST_F(PolGenVerbRules, NounModifierTakesAccusativeAndIndirectObjectDative) {
    Tree vp(VerbPhrase(kOtherVerb, {}, {NounPhrase(ID_MOD), NounPhrase(ID_IOBJ)}));
    // Both results are read below with the plain getter, so this test fixes which case is chosen
    // and leaves open whether it is locked.
    generator->TransformNode(vp.get());
    EXPECT_EQ(ParseTreeTools::FindChildWithRole(vp.get(), ID_MOD)->GetMorphValue(ID_CASE), ID_F_ACC);
    EXPECT_EQ(ParseTreeTools::FindChildWithRole(vp.get(), ID_IOBJ)->GetMorphValue(ID_CASE), ID_F_DAT);
}

// ---- instrumental after a copula

TEST_F(PolGenVerbRules, CopulaObjectIsInstrumentalUnlessTheSubjectIsNeuterTo) {
    struct Row {
        const char* name;
        bool subject;
        bool subjectIsTo;
        int expected;
    };
    // An expected value of 0 means that the object ends up with no case at all. After "to" the
    // rule must leave the case unset and must not fall back to the default accusative.
    const Row rows[] = {
        {"no subject", false, false, ID_F_INSTR},
        {"nominative noun subject", true, false, ID_F_INSTR},
        {"subject 'to'", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* vp = VerbPhrase(kByc, {}, {NounPhrase(ID_OBJ)});
        Tree snt(Node(ID_SNT, 0, {}, {vp}));
        if (row.subject) {
            // Both kinds of subject are nominative noun phrases, so case and category cannot tell
            // them apart. "To" is the lexeme kTen as a determiner with neuter, singular and third
            // person, and the rule has to recognise it from that head leaf.
            CParseTree* subject =
                row.subjectIsTo
                    ? Node(ID_NP, ID_SUBJ, {{ID_CASE, ID_F_NOM}},
                           {Leaf(kTen, ID_DET0, ID_PRED,
                                 {{ID_GENDER, ID_F_NEUT}, {ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}})})
                    : NounPhrase(ID_SUBJ, {{ID_CASE, ID_F_NOM}});
            // Index 0 puts the subject in front of the verb phrase, which is already a child of
            // the clause.
            snt->InsertChild(subject, 0);
        }
        // The transformation starts at the verb phrase, not at the clause. The rule can learn
        // about the subject only by going up to the parent, so the verb phrase must already hang
        // in its clause here.
        generator->TransformNode(vp);
        EXPECT_EQ(ParseTreeTools::FindChildWithRole(vp, ID_OBJ)->GetMorphValue(ID_CASE), row.expected);
    }
}

// ---- genitive of negation

TEST_F(PolGenVerbRules, NegatedVerbLocksTheGenitiveOnItsAccusativeObject) {
    Tree vp(VerbPhrase(kOtherVerb, {{ID_NEG, ID_F_NEG_Y}}, {NounPhrase(ID_OBJ)}));
    CParseTree* object = ParseTreeTools::FindChildWithRole(vp.get(), ID_OBJ);
    generator->TransformNode(vp.get());
    // The same verb without NEG leaves an unlocked ID_F_ACC on its object, as the case table test
    // shows. Here negation has to replace that default and lock the result.
    EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLocked);
}

TEST_F(PolGenVerbRules, NegatedGoverningVerbLocksTheGenitiveAcrossAnInfinitive) {
    struct Row {
        const char* name;
        bool governingNegated;
        int expected;
    };
    const Row rows[] = {
        {"negated governing verb", true, ID_F_GEN | kLocked},
        {"plain governing verb", false, ID_F_ACC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* inner = VerbPhrase(kOtherVerb, {}, {NounPhrase(ID_OBJ)});
        // The infinitive sits in a clause of its own, so two phrase levels separate the negated
        // verb from the object. The inner verb carries no NEG, and the genitive can come only from
        // the outer phrase.
        CParseTree* clause = Node(ID_SNT, ID_PRED_COMP, {}, {inner});
        // Stays empty in the plain row, which serves as the control: the object then gets the
        // ordinary unlocked accusative, so the clause structure alone must not trigger the
        // genitive.
        Attrs neg;
        if (row.governingNegated) neg = {{ID_NEG, ID_F_NEG_Y}};
        Tree outer(VerbPhrase(kOtherVerb, neg, {clause}));
        // Agreement propagation gives the phrase its head's NEG; the outer nie rule later unsets the verb's.
        if (row.governingNegated) outer->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        generator->TransformNode(outer.get());
        EXPECT_EQ(ParseTreeTools::FindChildWithRole(inner, ID_OBJ)->GetMorphValueRaw(ID_CASE), row.expected);
    }
}

TEST_F(PolGenVerbRules, NegativeNounPhraseNegatesTheVerb) {
    // The negation is given on the object phrase only. The rule has to carry it to the verb before
    // it settles the object's case, because the genitive expected below depends on the verb being
    // negated. With the steps the other way round the object would get the default accusative.
    Tree vp(Node(ID_VP, ID_PRED, {},
                 {Leaf(kOtherVerb, ID_VERB, ID_PRED), Node(ID_NP, ID_OBJ, {{ID_NEG, ID_F_NEG_Y}}, {Leaf(kNoun, ID_NOUN, ID_PRED)})}));
    generator->TransformNode(vp.get());
    // The verb hangs directly under the VP, without a TVP. The indexes 0 and 1 used here hold only
    // as long as nothing is inserted in front of the verb.
    EXPECT_TRUE(ParseTreeTools::HasAttributeValue(vp->GetChildren()[0], ID_NEG, ID_F_NEG_Y));
    EXPECT_EQ(vp->GetChildren()[1]->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLocked);
}

TEST_F(PolGenVerbRules, NegativeAdverbOtherThanNieNegatesTheVerb) {
    struct Row {
        const char* name;
        int adverb;
        bool expectNegated;
    };
    // Both adverbs carry ID_F_NEG_Y and the same category, so only the lexeme separates the rows.
    // kOtherVerb merely serves as some lexeme other than kNie.
    const Row rows[] = {
        {"negative adverb", kOtherVerb, true},
        {"nie itself", kNie, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf(kOtherVerb, ID_VERB, ID_PRED);
        Tree vp(Node(ID_VP, ID_PRED, {},
                     {verb, Node(ID_AP, ID_MOD, {}, {Leaf(row.adverb, ID_ADV, ID_PRED, {{ID_NEG, ID_F_NEG_Y}})})}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(ParseTreeTools::HasAttributeValue(verb, ID_NEG, ID_F_NEG_Y), row.expectNegated);
    }
}

TEST_F(PolGenVerbRules, VerbalNounTakesAGenitiveObject) {
    CParseTree* object = NounPhrase(ID_OBJ);
    // The head uses the ordinary noun lexeme, and only its category ID_ODS_NOUN marks it as a
    // verbal noun. The case rule must therefore look at the category.
    Tree vp(Node(ID_VP, ID_PRED, {}, {Leaf(kNoun, ID_ODS_NOUN, ID_PRED), object}));
    generator->TransformNode(vp.get());
    // The raw value has no lock bit, unlike the genitive of negation, so a later rule may still
    // overwrite this case.
    EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), ID_F_GEN);
}

TEST_F(PolGenVerbRules, OneWordDeterminerAfterBycTakesTheVerbsAgreement) {
    struct Row {
        const char* name;
        int words;
        int expectedNumber;
    };
    const Row rows[] = {
        {"one word", 1, ID_F_PLURAL},
        {"two words", 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* determiner = Node(ID_DP, ID_OBJ);
        // The first word is the head and any further word a modifier. With one word the determiner
        // takes the verb's plural; with two its number stays 0, that is, unset.
        for (int i = 0; i < row.words; ++i) determiner->InsertChild(Leaf(kTen, ID_DET0, i == 0 ? ID_PRED : ID_MOD));
        Tree vp(VerbPhrase(kByc, {{ID_NUMBER, ID_F_PLURAL}}, {determiner}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(determiner->GetMorphValue(ID_NUMBER), row.expectedNumber);
    }
}

// ---- nie

TEST_F(PolGenVerbRules, NegatedPhraseGetsOneNieAtTheFrontOfItsTensedPhrase) {
    struct Row {
        const char* name;
        bool tensedHasNegation;
        bool phraseStartsWithNie;
        bool expectAdded;
    };
    const Row rows[] = {
        {"plain negated phrase", false, false, true},
        {"tensed phrase already holds a negation adverb", true, false, false},
        {"phrase already starts with nie", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree vp(VerbPhrase(kOtherVerb, {{ID_NEG, ID_F_NEG_Y}}, {}));
        // Taken before the row's extra nodes go in. In the last row nie is inserted at index 0 of
        // the verb phrase, and the TVP is then no longer child 0.
        CParseTree* tensed = vp->GetChildren()[0];
        // The lexeme is not kNie, so this leaf counts as a negation only through its category
        // ID_NEG_ADV.
        if (row.tensedHasNegation) tensed->InsertChild(Leaf(kOtherVerb, ID_NEG_ADV, ID_MOD));
        if (row.phraseStartsWithNie) vp->InsertChild(Leaf(kNie, ID_NEG_ADV, ID_MOD), 0);
        // Counted after the row's own nodes are in place. The plain row goes from 1 child to 2,
        // while the row that already holds a negation adverb must stay at 2.
        const size_t before = tensed->GetChildren().size();
        generator->TransformNode(vp.get());
        CParseTree* verb = HeadVerb(vp.get());
        if (row.expectAdded) {
            ASSERT_EQ(tensed->GetChildren().size(), before + 1);
            CParseTree* nie = tensed->GetChildren()[0];
            EXPECT_EQ(nie->GetLexemeId(), kNie);
            EXPECT_EQ(nie->GetCategory(), ID_NEG_ADV);
            EXPECT_EQ(nie->GetSyntRole(), ID_MOD);
            // Once nie stands in the tree, the verb's NEG becomes a locked "no". The negation is
            // then expressed exactly once, and a later unlocked write cannot bring it back and
            // cause a second nie.
            EXPECT_EQ(verb->GetMorphValueRaw(ID_NEG), ID_F_NEG_N | kLocked);
        } else {
            EXPECT_EQ(tensed->GetChildren().size(), before);
            EXPECT_EQ(verb->GetMorphValue(ID_NEG), ID_F_NEG_Y);
        }
    }
}

TEST_F(PolGenVerbRules, NegationAdverbMovesBeforeTheVerb) {
    // The verb has no NEG value, so no new nie is called for. Two children go in as verb, nie and
    // must come out as nie, verb.
    Tree vp(Node(ID_VP, ID_PRED, {}, {Leaf(kOtherVerb, ID_VERB, ID_PRED), Leaf(kNie, ID_NEG_ADV, ID_MOD)}));
    generator->TransformNode(vp.get());
    EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), kNie);
    EXPECT_EQ(vp->GetChildren()[1]->GetLexemeId(), kOtherVerb);
}

// ---- word order, aby, coordination

TEST_F(PolGenVerbRules, NegativeWordsWithoutANegationValueNegateTheVerb) {
    struct Row {
        const char* name;
        // A builder instead of a finished node: each row creates its modifier only at the moment a
        // tree takes it over, so no node is left without an owner.
        std::function<CParseTree*()> modifier;
        bool expectNegated;
    };
    // None of these leaves has a NEG attribute, so the negative words must be recognised by
    // lexeme. In the żaden row the word is a determiner inside the object, one level below the
    // verb's siblings, and the search has to reach it there.
    const Row rows[] = {
        {"nigdy", [] { return Leaf(kNigdy, ID_ADV0, ID_MOD); }, true},
        {"żaden in the object", [] { return Node(ID_NP, ID_OBJ, {}, {Leaf(kZaden, ID_DET0, ID_DETERM), Leaf(kNoun, ID_NOUN, ID_PRED)}); },
         true},
        {"często", [] { return Leaf(kCzesto, ID_ADV0, ID_MOD); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf(kOtherVerb, ID_VERB, ID_PRED);
        Tree vp(Node(ID_VP, ID_PRED, {}, {verb, row.modifier()}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(ParseTreeTools::HasAttributeValue(verb, ID_NEG, ID_F_NEG_Y), row.expectNegated);
    }
}

TEST_F(PolGenVerbRules, AdverbOfFrequencyAfterTheVerbGroupGoesBeforeIt) {
    // All three words get the category ID_ADV0 and the same position after the TVP, so the lexeme
    // alone decides the move. kNoun is the control that must stay at index 1.
    for (int adverb : {kCzesto, kNigdy, kNoun}) {
        SCOPED_TRACE(adverb == kNoun ? "another word stays" : "adverb of frequency or time");
        CParseTree* word = Leaf(adverb, ID_ADV0, ID_MOD);
        Tree vp(VerbPhrase(kOtherVerb, {}, {word}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(vp->GetChildIndex(word), adverb == kNoun ? 1 : 0);
    }
}

TEST_F(PolGenVerbRules, PersonToldSomethingIsInTheDative) {
    const struct {
        const char* name;
        int verb;
        int objectCategory;
        int expected;
    } rows[] = {
        {"powiedzieć with a pronoun", kPowiedziec, ID_PER_PRON, ID_F_DAT | kLocked},
        {"powiedzieć with a noun: what is said", kPowiedziec, ID_NOUN, ID_F_ACC},
        {"wierzyć with a pronoun", kWierzyc, ID_PER_PRON, ID_F_DAT | kLocked},
        {"another verb with a pronoun", kOtherVerb, ID_PER_PRON, ID_F_ACC},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The lexeme is kPronoun in every row and only the category changes. With powiedzieć a
        // personal pronoun is the person told and gets a locked dative, while a noun is what is
        // said and keeps the default accusative.
        CParseTree* object = Node(ID_NP, ID_OBJ, {}, {Leaf(kPronoun, row.objectCategory, ID_PRED)});
        Tree vp(Node(ID_VP, ID_PRED, {}, {Leaf(row.verb, ID_VERB, ID_PRED), object}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), row.expected);
    }
}

TEST_F(PolGenVerbRules, CosRightAfterTheVerbMovesBeforeIt) {
    struct Row {
        const char* name;
        int verb;
        int objectWord;
        bool expectMoved;
    };
    const Row rows[] = {
        {"cos after a verb", kOtherVerb, kCos, true},
        {"other object stays", kOtherVerb, kNoun, false},
        {"cos after byc stays", kByc, kCos, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The category is ID_PRON even for kNoun, so the move must depend on the word itself and,
        // as the last row shows, on the verb not being być.
        CParseTree* object = Node(ID_NP, ID_OBJ, {}, {Leaf(row.objectWord, ID_PRON, ID_PRED)});
        Tree vp(VerbPhrase(row.verb, {}, {object}));
        generator->TransformNode(vp.get());
        EXPECT_EQ(vp->GetChildIndex(object), row.expectMoved ? 0 : 1);
    }
}

TEST_F(PolGenVerbRules, AbyMakesTheVerbALockedPerfectiveInfinitive) {
    CParseTree* governed = VerbPhrase(kOtherVerb, {}, {});
    // Aby is a sibling of the governed phrase, not its parent. The rule runs on the phrase that
    // holds both and has to reach down to the head verb of the second child.
    Tree vp(Node(ID_VP, ID_PRED, {}, {Leaf(kAby, GetCategoryId("CONJ-POD"), ID_COMPL), governed}));
    generator->TransformNode(vp.get());
    CParseTree* verb = HeadVerb(governed);
    // The governed verb starts without attributes, so both values must come from the aby rule. The
    // lock keeps later agreement or form rules from replacing the infinitive.
    EXPECT_EQ(verb->GetMorphValueRaw(ID_VB_FORM), ID_F_INF_FORM | kLocked);
    EXPECT_EQ(verb->GetMorphValueRaw(ID_PERFECT), ID_F_PERFECT_Y | kLocked);
}

TEST_F(PolGenVerbRules, CoordinatedVerbPhraseTakesTheFirstOnesAgreementAndForm) {
    // Neither phrase has children, so the rule must work from the attributes of the phrases
    // themselves. The member's singular is overwritten with the plural, and the verb form it lacks
    // is filled in from the first phrase.
    CParseTree* first = Node(ID_VP, ID_PRED, {{ID_NUMBER, ID_F_PLURAL}, {ID_VB_FORM, ID_F_INF_FORM}});
    CParseTree* member = Node(ID_VP, ID_COMPL, {{ID_NUMBER, ID_F_SING}});
    Tree vp(Node(ID_VP, ID_PRED, {}, {first, member}));
    generator->TransformNode(vp.get());
    EXPECT_EQ(member->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(member->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
}

// ---- agreement of participles and predicates

TEST_F(PolGenVerbRules, PassiveParticipleAgreesWithTheSubjectAndLosesSie) {
    CParseTree* participle = Leaf(kAdj, ID_IMS_ADJ, ID_MOD);
    CParseTree* sie = Leaf(kSie, ID_PART, ID_MOD);
    CParseTree* vp = Node(ID_VP, ID_PRED, {},
                          {Node(ID_TVP, ID_PRED, {}, {Leaf(kByc, ID_VERB, ID_PRED), participle, sie})});
    const int feminine = GetCategoryId("F-FEM");
    // The subject is a sibling of the verb phrase, so the participle, two levels down in the TVP,
    // can get feminine and plural only through the clause above.
    Tree snt(Node(ID_SNT, 0, {{ID_VB_FORM, ID_F_BASE_FORM}},
                  {NounPhrase(ID_SUBJ, {{ID_GENDER, feminine}, {ID_NUMBER, ID_F_PLURAL}}), vp}));
    generator->TransformNode(vp);
    EXPECT_EQ(participle->GetMorphValue(ID_GENDER), feminine);
    EXPECT_EQ(participle->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(participle->GetMorphValueRaw(ID_CASE), ID_F_NOM | kLocked);
    // Się is marked as removed, not deleted, so the pointer is still valid here and the leaf still
    // stands in the tree.
    EXPECT_TRUE(ParseTreeTools::IsRemoved(sie));
}

// A verbal phrase with "się" as the participle: "gra jest oparta na ...".
TEST_F(PolGenVerbRules, ParticipleOfAVerbalPhraseAgreesAndLosesSie) {
    // Here the participle is the head of a VP that is itself a modifier in the TVP. The agreement
    // rule must go one level deeper than in the previous test, and się is now the participle's
    // sibling, not the auxiliary's.
    CParseTree* participle = Leaf(kAdj, ID_IMS_ADJ, ID_PRED);
    CParseTree* sie = Leaf(kSie, ID_PART, ID_MOD);
    CParseTree* vp = Node(ID_VP, ID_PRED, {},
                          {Node(ID_TVP, ID_PRED, {},
                                {Leaf(kByc, ID_VERB, ID_PRED), Node(ID_VP, ID_MOD, {}, {participle, sie})})});
    const int feminine = GetCategoryId("F-FEM");
    Tree snt(Node(ID_SNT, 0, {{ID_VB_FORM, ID_F_BASE_FORM}},
                  {NounPhrase(ID_SUBJ, {{ID_GENDER, feminine}, {ID_NUMBER, ID_F_SING}}), vp}));
    generator->TransformNode(vp);
    EXPECT_EQ(participle->GetMorphValue(ID_GENDER), feminine);
    EXPECT_EQ(participle->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_TRUE(ParseTreeTools::IsRemoved(sie));
}

TEST_F(PolGenVerbRules, PredicateAdjectiveAfterACopulaAgreesWithTheSubject) {
    // The adjective is a bare leaf with the role ID_COMPL beside the TVP, not wrapped in a phrase.
    // Gender and number come from the subject, whereas the nominative is set by the rule, since
    // the subject here carries no case.
    CParseTree* adjective = Leaf(kAdj, ID_ADJ, ID_COMPL);
    CParseTree* vp = VerbPhrase(kByc, {}, {adjective});
    const int feminine = GetCategoryId("F-FEM");
    Tree snt(Node(ID_SNT, 0, {{ID_VB_FORM, ID_F_BASE_FORM}},
                  {NounPhrase(ID_SUBJ, {{ID_GENDER, feminine}, {ID_NUMBER, ID_F_SING}}), vp}));
    generator->TransformNode(vp);
    EXPECT_EQ(adjective->GetMorphValue(ID_GENDER), feminine);
    EXPECT_EQ(adjective->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(adjective->GetMorphValue(ID_CASE), ID_F_NOM);
}

TEST_F(PolGenVerbRules, NullNodesGiveNull) {
    EXPECT_EQ(generator->TransformVerbPhrase(nullptr), nullptr);
    EXPECT_EQ(generator->TransformTensedVerbPhrase(nullptr), nullptr);
}

// ---- było after a past-tense modal

TEST_F(PolGenVerbRules, PastModalGetsByloAfterIt) {
    struct Row {
        const char* name;
        int lexeme;
        int tense;
        bool expectAdded;
        bool expectAgreement;
    };
    // The first two rows differ only in the lexeme: both get było, but only powinienem hands over
    // plural and feminine. Rows three and four show the two reasons for adding nothing, no past
    // tense and the verb móc.
    const Row rows[] = {
        {"past modal", kOtherVerb, ID_F_PAST, true, false},
        {"past powinienem passes number and gender", kPowinienem, ID_F_PAST, true, true},
        {"present modal", kOtherVerb, 0, false, false},
        {"móc has a past of its own", kMoc, ID_F_PAST, false, false},
    };
    const int feminine = GetCategoryId("F-FEM");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Attrs attrs = {{ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, feminine}};
        // For a present modal the tense attribute is left out entirely instead of being stored
        // with the value 0.
        if (row.tense) attrs.push_back({ID_TENSE, row.tense});
        // Phrase and modal carry the same attributes, and the phrase also gets the modal's lexeme,
        // so a rule may read either node.
        Tree tvp(Node(ID_TVP, ID_PRED, attrs, {Leaf(row.lexeme, ID_MODAL, ID_PRED, attrs)}, row.lexeme));
        generator->TransformNode(tvp.get());
        // An assertion, because child 1 is read below and must exist whenever było is expected.
        ASSERT_EQ(tvp->GetChildren().size(), row.expectAdded ? 2u : 1u);
        if (!row.expectAdded) continue;
        CParseTree* bylo = tvp->GetChildren()[1];
        EXPECT_EQ(bylo->GetLexemeId(), kBylo);
        EXPECT_EQ(bylo->GetSyntRole(), ID_MOD);
        EXPECT_EQ(bylo->GetMorphValue(ID_NUMBER), row.expectAgreement ? ID_F_PLURAL : 0);
        EXPECT_EQ(bylo->GetMorphValue(ID_GENDER), row.expectAgreement ? feminine : 0);
    }
}

} // namespace
