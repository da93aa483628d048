// Tests of the Polish prepositional-phrase rules: governed case, n-forms, "do" with an hour, preposition order.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenPhraseTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polphrase_kit;

namespace {

// Builds prepositional phrases and checks how the preposition shapes what stands beside it: the
// case of the object, the special form of pronouns, the ordinal after kDo and the place of the
// preposition itself. SimplePhrase makes the usual two-part tree; the other trees are written out
// where they differ from it. A tree goes through TransformNode once and is then read through raw
// pointers into it, which are valid only while the unique_ptr holds its root. Raw values are
// compared where a lock must be present or absent.
class PolGenPrepTest : public PolPhraseTest {
protected:
    // PP { preposition/PRED, NP/MOD { noun/PRED } } with the object in the given case.
    CParseTree* SimplePhrase(int prepLexeme, int objectCase, CParseTree** object) {
        // The case is put on the noun as well as on its phrase, so a locked value passed in locks
        // both.
        CParseTree* noun = Leaf(kDom, ID_NOUN, ID_PRED, {{ID_CASE, objectCase}});
        *object = Node(ID_NP, ID_MOD, {{ID_CASE, objectCase}}, {noun});
        // The caller owns the returned root; *object only points into that tree and must not be
        // deleted on its own.
        return Node(ID_PP, ID_MOD, {}, {Leaf(prepLexeme, ID_PREP, ID_PRED), *object});
    }
};

// The object starts nominative, so every known preposition has to change it, and an unknown one
// shows that nothing is changed by default. The case must reach the noun inside the phrase too.
TEST_F(PolGenPrepTest, ObjectTakesTheCaseThePrepositionGoverns) {
    struct Row {
        const char* name;
        int prep;
        int expected;
    } rows[] = {
        {"z_instrumental", kZ, ID_F_INSTR},  {"w_locative", kW, ID_F_LOC},       {"przez_accusative", kPrzez, ID_F_ACC},
        {"bez_genitive", kBez, ID_F_GEN},    {"unknown_keeps_case", kUnknownPrep, ID_F_NOM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* object = nullptr;
        std::unique_ptr<CParseTree> pp(SimplePhrase(row.prep, ID_F_NOM, &object));
        EXPECT_EQ(generator.TransformNode(pp.get()), pp.get());
        EXPECT_EQ(object->GetMorphValue(ID_CASE), row.expected);
        EXPECT_EQ(object->GetChildren()[0]->GetMorphValue(ID_CASE), row.expected);
        // A governed case is written without a lock, so later rules can still change it.
        EXPECT_EQ(object->GetMorphValueRaw(ID_CASE) & kLockMark, 0);
    }
}

// kW asks for the locative, but a locked genitive stays as it is, lock included.
TEST_F(PolGenPrepTest, LockedCaseKeepsItsCaseAndAStoredPhraseTakesThePrepositions) {
    CParseTree* object = nullptr;
    std::unique_ptr<CParseTree> locked(SimplePhrase(kW, Locked(ID_F_GEN), &object));
    generator.TransformNode(locked.get());
    EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), Locked(ID_F_GEN));

    // A stored target phrase ("szkoła średnia") is inflected like any object.
    std::unique_ptr<CParseTree> destination(SimplePhrase(kW, ID_F_ACC, &object));
    // The property does not exempt the object from government: its accusative still becomes
    // locative.
    object->SetIntProperty(ID_DESTINATION_PHRASE, 1);
    generator.TransformNode(destination.get());
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_LOC);
}

// The form is given only when the pronoun is kOn and the sole child of its phrase. It is written
// locked on both the phrase and the pronoun; a second word or kJa leaves both at 0.
TEST_F(PolGenPrepTest, LoneThirdPersonPronounGetsTheLockedNForm) {
    const int form = Id("ZAIM-OS-FORMA"), ni = Id("F-ZOF-NI");
    // Without usable ids the comparisons below would prove nothing, so the test stops here.
    ASSERT_GT(form, 1);
    ASSERT_GT(ni, 1);
    struct Row {
        const char* name;
        bool secondWord;
        int pronoun;
        bool expectForm;
    } rows[] = {{"alone", false, kOn, true},
                {"with_another_word", true, kOn, false},
                {"not_third_person", false, kJa, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.pronoun, ID_PER_PRON, ID_PRED);
        CParseTree* np = Node(ID_NP, ID_MOD, {}, {pronoun});
        if (row.secondWord)
            np->InsertChild(Leaf(kNowy, ID_ADJ, ID_MOD));
        std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {Leaf(kW, ID_PREP, ID_PRED), np}));
        generator.TransformNode(pp.get());
        EXPECT_EQ(np->GetMorphValueRaw(form), row.expectForm ? Locked(ni) : 0);
        EXPECT_EQ(pronoun->GetMorphValueRaw(form), row.expectForm ? Locked(ni) : 0);
    }
}

// After kDo the form is stored as a property of the pronoun, without a lock. This rule is wider
// than the one for a lone pronoun: it holds here for kJa and with a second word in the phrase.
TEST_F(PolGenPrepTest, PersonalPronounAfterDoGetsTheNFormProperty) {
    const int form = Id("ZAIM-OS-FORMA"), ni = Id("F-ZOF-NI");
    CParseTree* pronoun = Leaf(kJa, ID_PER_PRON, ID_PRED);
    CParseTree* np = Node(ID_NP, ID_MOD, {}, {pronoun, Leaf(kNowy, ID_ADJ, ID_MOD)});
    std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {Leaf(kDo, ID_PREP, ID_PRED), np}));
    generator.TransformNode(pp.get());
    // This check comes first and ends the test if the property is missing, so that its value is
    // read only when it exists.
    ASSERT_NE(pronoun->FindProperty(form), nullptr);
    EXPECT_EQ(pronoun->GetPropertyValue(form), ni);

    // Another preposition adds no property.
    CParseTree* other = Leaf(kJa, ID_PER_PRON, ID_PRED);
    std::unique_ptr<CParseTree> pp2(Node(ID_PP, ID_MOD, {},
                                         {Leaf(kZ, ID_PREP, ID_PRED),
                                          Node(ID_NP, ID_MOD, {}, {other, Leaf(kNowy, ID_ADJ, ID_MOD)})}));
    generator.TransformNode(pp2.get());
    EXPECT_EQ(other->FindProperty(form), nullptr);
}

// The cardinal's lexeme is exchanged for the ordinal (kPiec becomes kPiaty), and feminine singular
// is locked on it because no noun is there to agree with. The phrase gets the same locked gender,
// and kDo still gives it the genitive.
TEST_F(PolGenPrepTest, DoWithABareCardinalBecomesTheFeminineOrdinal) {
    CParseTree* number = Leaf(kPiec, ID_CARD_NUM, ID_PRED);
    CParseTree* np = Node(ID_NP, ID_MOD, {}, {number});
    std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {Leaf(kDo, ID_PREP, ID_PRED), np}));
    generator.TransformNode(pp.get());
    EXPECT_EQ(number->GetLexemeId(), kPiaty);
    EXPECT_EQ(number->GetMorphValueRaw(ID_GENDER), Locked(ID_F_FEM));
    EXPECT_EQ(number->GetMorphValueRaw(ID_NUMBER), Locked(ID_F_SING));
    EXPECT_EQ(np->GetMorphValueRaw(ID_GENDER), Locked(ID_F_FEM));
    EXPECT_EQ(np->GetMorphValue(ID_CASE), ID_F_GEN);

    // Inside a larger phrase the cardinal stays.
    CParseTree* inner = Leaf(kPiec, ID_CARD_NUM, ID_DETERM);
    std::unique_ptr<CParseTree> pp2(Node(ID_PP, ID_MOD, {},
                                         {Leaf(kDo, ID_PREP, ID_PRED),
                                          Node(ID_NP, ID_MOD, {}, {inner, Leaf(kDom, ID_NOUN, ID_PRED)})}));
    generator.TransformNode(pp2.get());
    EXPECT_EQ(inner->GetLexemeId(), kPiec);
    // No gender was set, so the rule left the numeral alone and did not merely keep its lexeme.
    EXPECT_EQ(inner->GetMorphValue(ID_GENDER), 0);
}

// The move from index 2 to 0 has to come before government. Until then nothing follows the
// preposition, and the object would keep its nominative instead of becoming locative.
TEST_F(PolGenPrepTest, PrepositionAtPositionTwoMovesToTheFront) {
    CParseTree* prep = Leaf(kW, ID_PREP, ID_PRED);
    CParseTree* object = Node(ID_NP, ID_MOD, {{ID_CASE, ID_F_NOM}}, {Leaf(kDom, ID_NOUN, ID_PRED)});
    CParseTree* adverb = Leaf(kNigdy, ID_ADV, ID_MOD);
    std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {object, adverb, prep}));
    generator.TransformNode(pp.get());
    EXPECT_EQ(pp->GetChildIndex(prep), 0);
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_LOC);

    // At position 1 it stays, and with nothing after it no case is given.
    CParseTree* prep2 = Leaf(kW, ID_PREP, ID_PRED);
    CParseTree* object2 = Node(ID_NP, ID_MOD, {{ID_CASE, ID_F_NOM}}, {Leaf(kDom, ID_NOUN, ID_PRED)});
    std::unique_ptr<CParseTree> pp2(Node(ID_PP, ID_MOD, {}, {object2, prep2}));
    generator.TransformNode(pp2.get());
    EXPECT_EQ(pp2->GetChildIndex(prep2), 1);
    EXPECT_EQ(object2->GetMorphValue(ID_CASE), ID_F_NOM);
}

// The word takes over the wrapper's place at index 0 and its head role in place of its own ID_MOD.
// Without that role it would not be found as the preposition that gives the object its locative.
TEST_F(PolGenPrepTest, OneWordPrepositionPhraseIsDissolvedAndStillGovernsTheObject) {
    CParseTree* word = Leaf(kW, ID_PREP, ID_MOD);
    CParseTree* wrapper = Node(ID_PREP, ID_PRED, {}, {word});
    CParseTree* object = Node(ID_NP, ID_MOD, {{ID_CASE, ID_F_NOM}}, {Leaf(kDom, ID_NOUN, ID_PRED)});
    std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {wrapper, object}));
    generator.TransformNode(pp.get());
    EXPECT_EQ(word->GetParent(), pp.get());
    EXPECT_EQ(pp->GetChildIndex(word), 0);
    EXPECT_EQ(word->GetSyntRole(), ID_PRED);
    // The wrapper is still read after the transform, so dissolving it must mark it as removed and
    // not free it at once.
    EXPECT_TRUE(ParseTreeTools::IsRemoved(wrapper));
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_LOC);
}

// Null has to be caught before any child is looked at, and null is what the caller gets back.
TEST_F(PolGenPrepTest, NullNodeGivesNull) {
    EXPECT_EQ(generator.TransformPrepositionalPhrase(nullptr), nullptr);
}

} // namespace
