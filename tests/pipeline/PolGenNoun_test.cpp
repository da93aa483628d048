// Tests of the Polish noun-phrase and adjective-phrase rules: numerals, quantity words, attributes,
// apposition, coordination, relative pronouns, the genitive of time and agreement.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenPhraseTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace polphrase_kit;

namespace {

// Builds small Polish phrase trees by hand, runs the generator over them and checks what it wrote
// into the nodes: roles, categories, lexemes, child order and morphological values. A tree's root
// is held by a unique_ptr, while the inner nodes are kept as raw pointers and read after the call,
// so the root has to outlive the checks. Trees usually enter through TransformNode; a few tests
// call the noun-phrase or adjective-phrase method directly, to handle one node inside a larger
// tree or to pass null. GetMorphValue gives a value without its lock, so wherever the lock is part
// of the rule the test compares GetMorphValueRaw with Locked(...).
class PolGenNounTest : public PolPhraseTest {};

// The numeral takes the phrase's case, and the noun takes it too, except that nominative and
// accusative turn into the genitive on the noun. An accusative phrase gives numeral ACC and noun
// GEN, an instrumental one gives INSTR on both.
TEST_F(PolGenNounTest, NumeralFromFiveGovernsTheGenitiveInTheDirectCases) {
    struct Row {
        const char* name;
        int phraseCase;
        int nounCase;
        int numeralCase;
    } rows[] = {{"nominative", ID_F_NOM, ID_F_GEN, ID_F_NOM},
                {"accusative", ID_F_ACC, ID_F_GEN, ID_F_ACC},
                {"instrumental", ID_F_INSTR, ID_F_INSTR, ID_F_INSTR},
                {"dative", ID_F_DAT, ID_F_DAT, ID_F_DAT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* numeral = Leaf(kPiec, ID_CARD_NUM, ID_DETERM);
        // The noun starts with an unlocked nominative, so each row has to change it. Gender is set
        // only here, so the feminine found on the numeral at the end must have been copied from
        // the noun.
        CParseTree* noun = Leaf(kDom, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_NOM}, {ID_GENDER, ID_F_FEM}});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {{ID_CASE, row.phraseCase}}, {numeral, noun}));
        // The same node comes back: the phrase is changed in place and not replaced, so the
        // pointers taken above stay usable.
        EXPECT_EQ(generator.TransformNode(np.get()), np.get());
        EXPECT_EQ(numeral->GetSyntRole(), ID_DETERM);
        // Both cases must end up locked, which keeps later agreement steps from overwriting them;
        // comparing the plain value would miss a lost lock.
        EXPECT_EQ(noun->GetMorphValueRaw(ID_CASE), Locked(row.nounCase));
        EXPECT_EQ(numeral->GetMorphValueRaw(ID_CASE), Locked(row.numeralCase));
        EXPECT_EQ(numeral->GetMorphValue(ID_GENDER), ID_F_FEM);
    }
}

// A numeral is recognised either by its lexeme or by its digits. Two to four turn from determiner
// into modifier and leave the noun nominative; from five on the determiner role stays and the noun
// becomes genitive. The digit rows share one lexeme that is no numeral, so "4" becoming ID_MOD and
// "5" staying ID_DETERM can only come from the text.
TEST_F(PolGenNounTest, SmallNumeralsAndDigitsOneToFourBecomeModifiers) {
    struct Row {
        const char* name;
        int lexeme;
        const char* text;
        int expectedRole;
    } rows[] = {{"dwa", kDwa, "", ID_MOD},         {"trzy", kTrzy, "", ID_MOD}, {"cztery", kCztery, "", ID_MOD},
                {"digit_2", kUnknownPrep, "2", ID_MOD}, {"digit_4", kUnknownPrep, "4", ID_MOD},
                {"piec_stays", kPiec, "", ID_DETERM},  {"digit_5_stays", kUnknownPrep, "5", ID_DETERM}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* numeral = Leaf(row.lexeme, ID_CARD_NUM, ID_DETERM);
        // Word rows have an empty text here and skip this, so their result rests on the lexeme
        // alone.
        if (*row.text)
            numeral->SetText(row.text);
        CParseTree* noun = Leaf(kDom, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_NOM}});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {{ID_CASE, ID_F_NOM}}, {numeral, noun}));
        generator.TransformNode(np.get());
        EXPECT_EQ(numeral->GetSyntRole(), row.expectedRole);
        // Only a governing numeral puts the noun in the genitive.
        EXPECT_EQ(noun->GetMorphValue(ID_CASE), row.expectedRole == ID_DETERM ? ID_F_GEN : ID_F_NOM);
    }
}

// The lexeme and the category change together: kDuzo as an adverb becomes kWiele as ID_NUM. This
// needs a plural phrase and a grade other than comparative; a grade of 0 counts like the regular
// one. Either a singular phrase or a comparative is enough to keep the word as it was.
TEST_F(PolGenNounTest, DuzoBeforeAPluralBecomesWieleUnlessComparative) {
    struct Row {
        const char* name;
        int grade;
        int number;
        int expectedLexeme;
        int expectedCategory;
    } rows[] = {{"regular", ID_F_GR_REG, ID_F_PLURAL, kWiele, ID_NUM},
                {"unset_grade", 0, ID_F_PLURAL, kWiele, ID_NUM},
                {"comparative", ID_F_GR_COMP, ID_F_PLURAL, kDuzo, ID_ADV},
                {"singular", ID_F_GR_REG, ID_F_SING, kDuzo, ID_ADV}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* duzo = Leaf(kDuzo, ID_ADV, ID_DETERM, {{ID_GRADE, row.grade}});
        CParseTree* noun = Leaf(kDom, ID_NOUN, ID_PRED);
        // The number stands on the phrase and not on the noun, so the plural test has to read it
        // from here.
        std::unique_ptr<CParseTree> np(
            Node(ID_NP, ID_OBJ, {{ID_CASE, ID_F_ACC}, {ID_NUMBER, row.number}}, {duzo, noun}));
        generator.TransformNode(np.get());
        EXPECT_EQ(duzo->GetLexemeId(), row.expectedLexeme);
        EXPECT_EQ(duzo->GetCategory(), row.expectedCategory);
        // The genitive is expected in all four rows: the word governs the noun as a determiner
        // whether or not it was exchanged.
        EXPECT_EQ(noun->GetMorphValueRaw(ID_CASE), Locked(ID_F_GEN));
    }
}

// Here the quantity word sits inside an adjective phrase. For a governing word the wrapper itself
// is turned into a determiner phrase, and this must happen before the noun gets its case, because
// the genitive depends on the new role. With kDwa the wrapper stays an ID_ADJP modifier.
TEST_F(PolGenNounTest, QuantityModifierBecomesADeterminerPhrase) {
    struct Row {
        const char* name;
        int lexeme;
        int category;
        bool becomesDeterminer;
    } rows[] = {{"kilku", kKilku, ID_NUM, true},
                {"wielu", kWielu, ID_NUM, true},
                {"piec", kPiec, ID_CARD_NUM, true},
                {"dwa_stays", kDwa, ID_CARD_NUM, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* quantity = Node(ID_ADJP, ID_MOD, {}, {Leaf(row.lexeme, row.category, ID_PRED)});
        CParseTree* noun = Leaf(kDom, ID_NOUN, ID_PRED);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {{ID_CASE, ID_F_NOM}}, {quantity, noun}));
        generator.TransformNode(np.get());
        EXPECT_EQ(quantity->GetCategory(), row.becomesDeterminer ? ID_DP : ID_ADJP);
        EXPECT_EQ(quantity->GetSyntRole(), row.becomesDeterminer ? ID_DETERM : ID_MOD);
        // The 0 means that no case was set: the noun starts without one, and the phrase's
        // nominative is not copied down to it when no quantity governs it.
        EXPECT_EQ(noun->GetMorphValue(ID_CASE), row.becomesDeterminer ? ID_F_GEN : 0);
    }
}

// The two children trade importance. The quantity enters as the head and ends as determiner, while
// the whole enters as modifier and ends as the head.
TEST_F(PolGenNounTest, PartitiveZMakesTheQuantityTheDeterminer) {
    // The preposition kZ as second child is what marks this quantity as partitive.
    CParseTree* quantity = Node(ID_DET, ID_PRED, {}, {Leaf(kDuzo, ID_ADV, ID_PRED), Leaf(kZ, ID_PREP, ID_MOD)});
    CParseTree* whole = Node(ID_NP, ID_MOD, {{ID_GENDER, ID_F_FEM}}, {Leaf(kDom, ID_NOUN, ID_PRED)});
    // The phrase starts with a gender other than that of the whole, so the feminine checked below
    // shows that the phrase follows its new head.
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {{ID_GENDER, Id("F-MOS")}}, {quantity, whole}));
    generator.TransformNode(np.get());
    EXPECT_EQ(quantity->GetSyntRole(), ID_DETERM);
    EXPECT_EQ(whole->GetSyntRole(), ID_PRED);
    EXPECT_EQ(np->GetMorphValue(ID_GENDER), ID_F_FEM);
}

// Case and position are decided separately. A plain noun gets the locked genitive and moves behind
// the head; a title noun (ID_NOUN0) moves too but keeps its nominative; a numeral phrase gets the
// genitive but stays in front.
TEST_F(PolGenNounTest, GenitiveAttributeFollowsItsHeadUnlessTitleOrNumeral) {
    struct Row {
        const char* name;
        int attributeLexeme;
        int attributeCategory;
        // This is the raw value, so the rows spell out the lock themselves; the title's nominative
        // has to stay unlocked.
        int expectedCase;
        bool moved;
    } rows[] = {{"plain_noun", kRok, ID_NOUN, Locked(ID_F_GEN), true},
                {"title_noun", kPan, ID_NOUN0, ID_F_NOM, true},
                {"numeral_phrase", kPiec, ID_CARD_NUM, Locked(ID_F_GEN), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* attribute = Node(ID_NOUN, ID_DETERM, {{ID_CASE, ID_F_NOM}},
                                     {Leaf(row.attributeLexeme, row.attributeCategory, ID_PRED)});
        CParseTree* head = Leaf(kDom, ID_NOUN, ID_PRED);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {{ID_CASE, ID_F_NOM}}, {attribute, head}));
        generator.TransformNode(np.get());
        EXPECT_EQ(attribute->GetMorphValueRaw(ID_CASE), row.expectedCase);
        // With only two children, a move means that attribute and head swap indexes 0 and 1.
        EXPECT_EQ(np->GetChildIndex(attribute), row.moved ? 1 : 0);
        EXPECT_EQ(np->GetChildIndex(head), row.moved ? 0 : 1);
    }
}

// "airport fire vehicle": both attributes before the head go after it in the
// genitive, the nearest first ("pojazd ognia lotniska").
TEST_F(PolGenNounTest, SeveralGenitiveAttributesFollowTheHeadNearestFirst) {
    CParseTree* outer = Node(ID_NOUN, ID_DETERM, {{ID_CASE, ID_F_NOM}}, {Leaf(kRok, ID_NOUN, ID_PRED)});
    CParseTree* inner = Node(ID_NOUN, ID_DETERM, {{ID_CASE, ID_F_NOM}}, {Leaf(kRok, ID_NOUN, ID_PRED)});
    CParseTree* head = Leaf(kDom, ID_NOUN, ID_PRED);
    // The order outer, inner, head must come out as head, inner, outer. The phrase is locative, so
    // the genitive on the attributes cannot have been taken from it.
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {{ID_CASE, ID_F_LOC}}, {outer, inner, head}));
    generator.TransformNode(np.get());
    EXPECT_EQ(np->GetChildIndex(head), 0);
    EXPECT_EQ(np->GetChildIndex(inner), 1);
    EXPECT_EQ(np->GetChildIndex(outer), 2);
    EXPECT_EQ(inner->GetMorphValueRaw(ID_CASE), Locked(ID_F_GEN));
    EXPECT_EQ(outer->GetMorphValueRaw(ID_CASE), Locked(ID_F_GEN));
}

// The second member takes the instrumental of the first if it is a complement, if a comma stands
// between them, or if the phrase has a further child. A bare pair with a modifier keeps its
// nominative, since nothing there marks the second phrase as an apposition.
TEST_F(PolGenNounTest, AppositionAndCoordinationTakeTheFirstMembersCase) {
    struct Row {
        const char* name;
        int secondRole;
        bool comma;
        bool extra;
        int expected;
    } rows[] = {{"apposition_after_comma", ID_MOD, true, false, ID_F_INSTR},
                {"apposition_in_longer_phrase", ID_MOD, false, true, ID_F_INSTR},
                {"two_members_alone", ID_MOD, false, false, ID_F_NOM},
                {"coordination", ID_COMPL, false, false, ID_F_INSTR}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* first = Node(ID_NP, ID_PRED, {{ID_CASE, ID_F_INSTR}}, {Leaf(kDom, ID_NOUN, ID_PRED)});
        CParseTree* second = Node(ID_NP, row.secondRole, {{ID_CASE, ID_F_NOM}}, {Leaf(kRok, ID_NOUN, ID_PRED)});
        // The phrase itself carries no case, so the first member is the only source of the
        // instrumental.
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {first}));
        if (row.comma)
            np->InsertChild(Leaf(0, ID_SEP_DELIM, ID_DUMMY));
        // The children are added in surface order, so the delimiter has to go in before this
        // member and the extra adverb after it.
        np->InsertChild(second);
        if (row.extra)
            np->InsertChild(Leaf(kNigdy, ID_ADV, ID_MOD));
        generator.TransformNode(np.get());
        EXPECT_EQ(second->GetMorphValue(ID_CASE), row.expected);
    }
}

// One masculine person among the members is enough to give the whole phrase F-MOS. Without one it
// becomes F-NMOS, even when both members are feminine, so the result is not simply a copy of a
// member's gender. A masculine animal (F-MZYW) does not count as a person.
TEST_F(PolGenNounTest, CoordinatedMasculinePersonsMarkThePhrase) {
    const int mos = Id("F-MOS");
    const int nmos = Id("F-NMOS");
    struct Row {
        const char* name;
        int first;
        int second;
        int expected;
    } rows[] = {{"two masculine persons", mos, mos, mos},
                {"a woman and a masculine person", ID_F_FEM, mos, mos},
                {"two women", ID_F_FEM, ID_F_FEM, nmos},
                {"a woman and a masculine animal", ID_F_FEM, Id("F-MZYW"), nmos}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* first =
            Node(ID_NP, ID_PRED, {{ID_GENDER, row.first}}, {Leaf(kDom, ID_NOUN, ID_PRED, {{ID_GENDER, row.first}})});
        CParseTree* second =
            Node(ID_NP, ID_COMPL, {{ID_GENDER, row.second}}, {Leaf(kRok, ID_NOUN, ID_PRED, {{ID_GENDER, row.second}})});
        CParseTree* conjunction = Leaf(0, ID_CONJ, ID_CONJUNCT);
        // The phrase starts with the first member's gender. In the second row it therefore goes
        // from feminine to F-MOS, which shows that the later member is looked at as well.
        std::unique_ptr<CParseTree> np(
            Node(ID_NP, ID_SUBJ, {{ID_GENDER, row.first}, {ID_NUMBER, ID_F_PLURAL}}, {first, conjunction, second}));
        generator.TransformNode(np.get());
        EXPECT_EQ(np->GetMorphValue(ID_GENDER), row.expected);
    }
}

// Person, number and gender travel from the antecedent into the relative clause: first to the
// pronoun inside the relative phrase, then to the subject of the inner sentence, which is tied to
// that phrase only by a reference. None of the targets has these values at the start.
TEST_F(PolGenNounTest, RelativePronounAgreesWithItsAntecedent) {
    CParseTree* antecedent = Node(ID_NP, ID_PRED, {{ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}},
                                  {Leaf(kDom, ID_NOUN, ID_PRED)});
    CParseTree* pronoun = Leaf(kKtory, ID_DET, ID_PRED);
    CParseTree* relative = Node(ID_DET, ID_SUBJ, {}, {pronoun});
    CParseTree* subject = Leaf(0, ID_NOUN, ID_SUBJ);
    CParseTree* inner = Node(ID_SNT, ID_PRED, {}, {subject, Leaf(0, ID_VERB, ID_PRED)});
    CParseTree* clause = Node(ID_SNT, ID_MOD, {}, {relative, inner});
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {antecedent, clause}));
    // The reference must exist before the transform runs, as it is the subject's only link to the
    // relative phrase. If it cannot be made the test stops here, because the checks on the subject
    // would then mean nothing.
    ASSERT_TRUE(ParseTreeTools::AddReference(subject, relative));
    generator.TransformNode(np.get());
    for (CParseTree* target : {pronoun, subject}) {
        EXPECT_EQ(target->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
        EXPECT_EQ(target->GetMorphValue(ID_NUMBER), ID_F_SING);
        EXPECT_EQ(target->GetMorphValue(ID_GENDER), ID_F_FEM);
    }
}

// The genitive needs all of these at once: a time noun, singular number, an adverbial role (ID_MOD
// or ID_TIME) and no prepositional phrase above. Each failing row differs from the first row in
// just one of them, so it shows that condition at work.
TEST_F(PolGenNounTest, TimeExpressionUsedAdverbiallyTakesTheGenitive) {
    struct Row {
        const char* name;
        int role;
        int noun;
        int number;
        bool insidePP;
        bool expectGenitive;
    } rows[] = {{"adverbial_rok", ID_MOD, kRok, ID_F_SING, false, true},
                {"adverbial_dzien", ID_TIME, kDzien, ID_F_SING, false, true},
                {"subject", ID_SUBJ, kRok, ID_F_SING, false, false},
                {"object", ID_OBJ, kRok, ID_F_SING, false, false},
                {"plural", ID_MOD, kRok, ID_F_PLURAL, false, false},
                {"inside_pp", ID_MOD, kRok, ID_F_SING, true, false},
                {"not_a_time_noun", ID_MOD, kDom, ID_F_SING, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* adjective = Leaf(kNowy, ID_ADJ, ID_MOD, {{ID_CASE, ID_F_ACC}});
        CParseTree* noun = Leaf(row.noun, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_ACC}, {ID_NUMBER, row.number}});
        CParseTree* np = Node(ID_NP, row.role, {{ID_CASE, ID_F_ACC}}, {adjective, noun});
        // The unique_ptr must hold the topmost node: the PP when there is one, as np is then its
        // child, and otherwise np itself.
        std::unique_ptr<CParseTree> root(row.insidePP ? Node(ID_PP, ID_MOD, {}, {np}) : np);
        // Calling the noun-phrase method directly leaves out the rules of the PP above, so
        // inside_pp tests only that the time rule looks at its parent.
        generator.TransformNounPhrase(np);
        // The new case has to reach the phrase, the adjective and the noun together; changing only
        // one would break their agreement.
        const int expected = row.expectGenitive ? ID_F_GEN : ID_F_ACC;
        for (CParseTree* n : {np, adjective, noun})
            EXPECT_EQ(n->GetMorphValue(ID_CASE), expected);
    }
}

// Adjectives copy case, number and gender from the head. The determiner copies number and gender
// from the head too, but its case from the phrase. With a dative head in a locative phrase the two
// sources can be told apart: adjectives DAT, determiner LOC.
TEST_F(PolGenNounTest, AdjectivesAndDeterminersAgreeWithTheHead) {
    const Attrs headAttrs = {{ID_CASE, ID_F_DAT}, {ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, ID_F_FEM}};
    CParseTree* first = Leaf(kNowy, ID_ADJ, ID_MOD);
    CParseTree* second = Leaf(kNowy, ID_ADJ, ID_MOD);
    CParseTree* det = Leaf(kTen, ID_DET, ID_MOD);
    CParseTree* head = Leaf(kDom, ID_NOUN, ID_PRED, headAttrs);
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_IOBJ, {{ID_CASE, ID_F_LOC}}, {det, first, second, head}));
    generator.TransformNode(np.get());
    for (CParseTree* adjective : {first, second}) {
        EXPECT_EQ(adjective->GetMorphValue(ID_CASE), ID_F_DAT);
        EXPECT_EQ(adjective->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
        EXPECT_EQ(adjective->GetMorphValue(ID_GENDER), ID_F_FEM);
    }
    EXPECT_EQ(det->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(det->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_EQ(det->GetMorphValue(ID_CASE), ID_F_LOC);  // the phrase's case, not the head's

    // An adjective that keeps the determiner role (the head refers elsewhere) is left alone;
    // without the reference it becomes a modifier and agrees.
    for (bool referring : {true, false}) {
        SCOPED_TRACE(referring ? "head_with_reference" : "head_without_reference");
        // The antecedent stands outside the phrase and so needs an owner of its own, which must
        // live through the transform because head2 refers to it.
        std::unique_ptr<CParseTree> antecedent(Leaf(kDom, ID_NOUN, ID_SUBJ));
        CParseTree* determiner = Leaf(kNowy, ID_ADJ, ID_DETERM);
        CParseTree* head2 = Leaf(kDom, ID_NOUN, ID_PRED, headAttrs);
        std::unique_ptr<CParseTree> np2(Node(ID_NP, ID_IOBJ, {}, {determiner, head2}));
        if (referring) {
            ASSERT_TRUE(ParseTreeTools::AddReference(head2, antecedent.get()));
        }
        generator.TransformNode(np2.get());
        EXPECT_EQ(determiner->GetSyntRole(), referring ? ID_DETERM : ID_MOD);
        // The 0 shows that agreement was skipped altogether, not that it gave another number.
        EXPECT_EQ(determiner->GetMorphValue(ID_NUMBER), referring ? 0 : ID_F_PLURAL);
    }
}

// The first adjective phrase sets the values for the second: its genitive replaces the nominative
// there, and its gender is added where none was set. The enclosing phrase has neither value, so it
// cannot be the source.
TEST_F(PolGenNounTest, CoordinatedAdjectivesAgree) {
    CParseTree* first = Node(ID_ADJP, ID_PRED, {{ID_CASE, ID_F_GEN}, {ID_GENDER, ID_F_FEM}}, {Leaf(kNowy, ID_ADJ, ID_PRED)});
    CParseTree* second = Node(ID_ADJP, ID_COMPL, {{ID_CASE, ID_F_NOM}}, {Leaf(kNowy, ID_ADJ, ID_PRED)});
    std::unique_ptr<CParseTree> adjp(Node(ID_ADJP, ID_MOD, {}, {first, second}));
    EXPECT_EQ(generator.TransformNode(adjp.get()), adjp.get());
    EXPECT_EQ(second->GetMorphValue(ID_CASE), ID_F_GEN);
    EXPECT_EQ(second->GetMorphValue(ID_GENDER), ID_F_FEM);
}

// The effect goes upwards: an adverb marked ID_F_NEG_Y inside the adjective phrase sets the
// negation of the verb that is the phrase's parent. kNie carries the same mark but is left out,
// and a locked value on the verb is never overwritten.
TEST_F(PolGenNounTest, NegativeAdverbNegatesTheVerbAbove) {
    struct Row {
        const char* name;
        int adverb;
        int verbNeg;
        int expectedRaw;
    } rows[] = {{"nigdy", kNigdy, 0, ID_F_NEG_Y},
                {"nie_itself", kNie, 0, 0},
                {"locked_verb", kNigdy, Locked(ID_F_NEG_N), Locked(ID_F_NEG_N)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* adjp = Node(ID_ADJP, ID_MOD, {},
                                {Node(ID_AP, ID_MOD, {}, {Leaf(row.adverb, ID_ADV, ID_PRED, {{ID_NEG, ID_F_NEG_Y}})}),
                                 Leaf(kNowy, ID_ADJ, ID_PRED)});
        std::unique_ptr<CParseTree> verb(Node(ID_VERB, ID_PRED, {{ID_NEG, row.verbNeg}}, {adjp}));
        // The call gets the inner phrase and not the verb, so the rule has to find the verb
        // through the parent.
        generator.TransformAdjectivePhrase(adjp);
        EXPECT_EQ(verb->GetMorphValueRaw(ID_NEG), row.expectedRaw);
    }
}

TEST_F(PolGenNounTest, OrdinalDeterminerAgreesWithTheHeadPhrase) {
    CParseTree* ordinal = Leaf(kPiaty, ID_ORD_NUM, ID_DETERM);
    // Case, number and gender stand on the head phrase and not on the noun inside it, so the
    // ordinal has to read them from the phrase.
    CParseTree* head = Node(ID_NP, ID_PRED, {{ID_CASE, ID_F_LOC}, {ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_FEM}},
                            {Leaf(kDom, ID_NOUN, ID_PRED)});
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_MOD, {}, {ordinal, head}));
    std::unique_ptr<CParseTree> antecedent(Leaf(kDom, ID_NOUN, ID_SUBJ));
    // The head refers elsewhere, so the ordinal keeps its determiner role.
    ASSERT_TRUE(ParseTreeTools::AddReference(head->GetChildren()[0], antecedent.get()));
    generator.TransformNode(np.get());
    EXPECT_EQ(ordinal->GetMorphValue(ID_CASE), ID_F_LOC);
    EXPECT_EQ(ordinal->GetMorphValue(ID_GENDER), ID_F_FEM);
}

// Only a positive negation is passed on: ID_F_NEG_Y on the modifying phrase sets the verbal noun,
// while ID_F_NEG_N leaves it at 0. A locked value on the head wins over both.
TEST_F(PolGenNounTest, NegatedPhraseNegatesItsVerbalNounHead) {
    struct Row {
        const char* name;
        int neg;
        int verbalNeg;
        int expectedRaw;
    } rows[] = {{"negated", ID_F_NEG_Y, 0, ID_F_NEG_Y},
                {"not_negated", ID_F_NEG_N, 0, 0},
                {"locked_head", ID_F_NEG_Y, Locked(ID_F_NEG_N), Locked(ID_F_NEG_N)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verbal = Leaf(kDom, ID_ODS_NOUN, ID_PRED, {{ID_NEG, row.verbalNeg}});
        CParseTree* negated = Node(ID_NP, ID_MOD, {{ID_NEG, row.neg}}, {Leaf(kRok, ID_NOUN, ID_PRED)});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {negated, verbal}));
        generator.TransformNode(np.get());
        EXPECT_EQ(verbal->GetMorphValueRaw(ID_NEG), row.expectedRaw);
    }
}

// Both methods must test for null before they touch the node and hand null back to the caller.
TEST_F(PolGenNounTest, NullNodesGiveNull) {
    EXPECT_EQ(generator.TransformNounPhrase(nullptr), nullptr);
    EXPECT_EQ(generator.TransformAdjectivePhrase(nullptr), nullptr);
}

} // namespace
