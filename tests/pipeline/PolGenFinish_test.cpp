// Tests of the Polish sentence finishing pass and the leaf attribute copies.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenFinishTestKit.h"

#include "CodePage.h"
#include "ParseTreeTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace polfinish_kit;

namespace {

// The rows pair this lexeme with the category ID_SEP_DELIM, and a comma that the pass inserts is
// expected to carry the same pair.
constexpr int kComma = ID_COMMA;

// One case for ExpectLeaves: a flat sentence goes in and an order of lexemes comes out. Changes to
// attributes, roles or nesting do not show up in such a row, so those need a test of their own.
struct WordsRow {
    const char* name;
    std::vector<std::pair<int, int>> words;  // lexeme, category
    std::vector<int> expected;               // leaf lexemes after the pass
};

// Runs the pass on a flat clause for every row and compares the leaves.
template <class Fixture>
void ExpectLeaves(Fixture& fixture, const std::vector<WordsRow>& rows) {
    for (const WordsRow& row : rows) {
        // All rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(row.name);
        // The tree is owned here, while the pass gets a raw pointer and edits the tree in place.
        std::unique_ptr<CParseTree> tree(FlatClause(row.words));
        CParseTree* result = fixture.generator->FinishSentence(tree.get());
        // A fatal failure leaves only this helper: the remaining rows are skipped, but the calling
        // test goes on after the call.
        ASSERT_EQ(result, tree.get());
        EXPECT_EQ(fixture.Lexemes(result), row.expected);
    }
}

// The using declarations make the two members public in this fixture, because ExpectLeaves is a
// free function template and reaches them from outside the class.
class PolGenFinishTest : public PolFinishTest {
public:
    using PolFinishTest::generator;
    using PolFinishTest::Lexemes;
};

TEST_F(PolGenFinishTest, NullTreeIsReturnedAsIs) {
    EXPECT_EQ(generator->FinishSentence(nullptr), nullptr);
}

// ---- infinitive after modal verbs

TEST_F(PolGenFinishTest, ModalGivesTheFollowingVerbALockedInfinitive) {
    // Both modals go through the same tree shape, and each gets a fresh tree because the pass
    // changes the one it is given.
    for (int modal : {kMusiec, kMoc}) {
        SCOPED_TRACE(modal);
        // The verb lies in a complement phrase of its own, one level below the modal. The two are
        // neighbours in leaf order but not siblings, so the rule has to reach across the phrase
        // boundary.
        CParseTree* verb = Leaf(kPisac, ID_VERB, ID_PRED);
        CParseTree* modalLeaf = Leaf(modal, ID_VERB, ID_PRED);
        std::unique_ptr<CParseTree> tree(
            Node(ID_SNT, ID_DUMMY, {},
                 {Leaf(kPani, ID_NOUN, ID_SUBJ),
                  Node(ID_VP, ID_PRED, {}, {modalLeaf, Node(ID_VP, ID_COMPL, {}, {verb})})}));
        generator->FinishSentence(tree.get());
        // The raw read includes the lock mark, so this checks two things at once: the infinitive
        // was set, and it was set locked. A plain infinitive without the mark would fail here.
        EXPECT_EQ(verb->GetMorphValueRaw(ID_VB_FORM), ID_F_INF_FORM | kLockMark);
        // The modal carries the person and tense of the sentence, so it must not become an
        // infinitive itself. Reading an attribute that was never set gives 0.
        EXPECT_EQ(modalLeaf->GetMorphValue(ID_VB_FORM), 0);
    }
}

TEST_F(PolGenFinishTest, ModalAsLastLeafOrOtherVerbChangesNothing) {
    // With no leaf after the modal there is nothing to put in the infinitive. The pass must
    // neither run past the end of the leaves nor fall back on the modal itself.
    CParseTree* last = Leaf(kMusiec, ID_VERB, ID_PRED);
    CParseTree* subject = Leaf(kPani, ID_NOUN, ID_SUBJ);
    std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {subject, Node(ID_VP, ID_PRED, {}, {last})}));
    generator->FinishSentence(tree.get());
    EXPECT_EQ(last->GetMorphValue(ID_VB_FORM), 0);

    // The same nesting as with a modal, but the first verb is kWidziec. Only its lexeme differs in
    // kind, which shows that the infinitive comes from the modal and not from two verbs standing
    // in a row.
    CParseTree* verb = Leaf(kPisac, ID_VERB, ID_PRED);
    std::unique_ptr<CParseTree> other(Node(
        ID_SNT, ID_DUMMY, {},
        {Node(ID_VP, ID_PRED, {}, {Leaf(kWidziec, ID_VERB, ID_PRED), Node(ID_VP, ID_COMPL, {}, {verb})})}));
    generator->FinishSentence(other.get());
    EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), 0);
}

// ---- żeby

TEST_F(PolGenFinishTest, ClauseAfterZebyTakesThePast) {
    // The verb sits three levels below the conjunction's node, inside a clause and a verb phrase,
    // so the past has to be given to the clause that follows the word and not just to its next
    // sibling. It starts without a tense, hence ID_F_PAST can only come from the pass.
    CParseTree* verb = Leaf(kRobic, ID_VERB, ID_PRED);
    std::unique_ptr<CParseTree> tree(Node(
        ID_SNT, ID_DUMMY, {},
        {Leaf(kChciec, ID_VERB, ID_PRED),
         Node(ID_CONJ, ID_COMPL, {},
              {Leaf(kZeby, ID_CONJ, ID_DUMMY), Node(ID_SNT, ID_COMPL, {}, {Node(ID_VP, ID_PRED, {}, {verb})})})}));
    generator->FinishSentence(tree.get());
    EXPECT_EQ(verb->GetMorphValue(ID_TENSE), ID_F_PAST);
}

// ---- commas before i and lub, repeated że and się

TEST_F(PolGenFinishTest, CommaBeforeIAndLubGoesOtherCommasStay) {
    // The first two rows lose one leaf each, from four to three. The third has the same shape with
    // a noun after the comma and keeps all four, so the comma goes because of the word behind it
    // and not because of its position.
    ExpectLeaves(*this, {
        {"before i", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kI, ID_CONJ}, {kKot, ID_NOUN}},
         {kPani, kI, kKot}},
        {"before lub", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kLub, ID_CONJ}, {kKot, ID_NOUN}},
         {kPani, kLub, kKot}},
        {"before a noun", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kKot, kKot}},
    });
}

// A repeat counts only when nothing but a comma stands between the two words. In the first row the
// leaves at 3 and 4, the comma and the second że, go and the comma at 1 stays, which turns eight
// leaves into six. Three się in a row shrink to one, while a single word between two of them keeps
// both.
TEST_F(PolGenFinishTest, RepeatedZeAndSieAreDroppedWithTheirComma) {
    // The three nouns at the end of the że rows keep the conjunction away from the last two
    // leaves, where a clause word gets no comma. Shortening these rows would bring that other rule
    // into the result.
    ExpectLeaves(*this, {
        {"że , że", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kZe, ID_CONJ}, {kComma, ID_SEP_DELIM},
                     {kZe, ID_CONJ}, {kKot, ID_NOUN}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kZe, kKot, kKot, kKot}},
        {"się się się", {{kSie, ID_PART}, {kSie, ID_PART}, {kSie, ID_PART}, {kKot, ID_NOUN}},
         {kSie, kKot}},
        {"się word się", {{kSie, ID_PART}, {kKot, ID_NOUN}, {kSie, ID_PART}},
         {kSie, kKot, kSie}},
        // The second że stays and, after a word, gets the comma of a clause word.
        {"że word że", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kZe, ID_CONJ}, {kKot, ID_NOUN},
                        {kZe, ID_CONJ}, {kKot, ID_NOUN}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kZe, kKot, kComma, kZe, kKot, kKot, kKot}},
    });
}

// ---- imperfective future

TEST_F(PolGenFinishTest, ImperfectiveFutureGetsBedzieAndThePastForm) {
    // Plural and feminine are chosen together so that one case shows both the copying of agreement
    // to the auxiliary and the change of a feminine gender to the plural one.
    const Attrs future = {{ID_TENSE, ID_F_FUTURE}, {ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, ID_F_FEM}};
    CParseTree* verb = Leaf(kRobic, ID_VERB, ID_PRED, future);
    std::unique_ptr<CParseTree> tree(
        Node(ID_SNT, ID_DUMMY, {}, {Leaf(kPani, ID_NOUN, ID_SUBJ), Node(ID_VP, ID_PRED, {}, {verb})}));
    generator->FinishSentence(tree.get());

    // This must be fatal: the next lines dereference the leaf before the verb and take it for the
    // inserted auxiliary.
    ASSERT_EQ(Lexemes(tree.get()), (std::vector<int>{kPani, kBedziec, kRobic}));
    CParseTree* auxiliary = verb->GetPrevLeaf();
    // The auxiliary is placed inside the verb's own phrase, directly before it. Put at sentence
    // level it would give the same order of leaves but would not belong to the predicate.
    EXPECT_EQ(auxiliary->GetParent(), verb->GetParent());
    EXPECT_EQ(auxiliary->GetSyntRole(), ID_MOD);
    EXPECT_EQ(auxiliary->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    // The feminine plural is the non-personal plural gender.
    EXPECT_EQ(auxiliary->GetMorphValue(ID_GENDER), GetCategoryId("F-NMOS"));
    // The main verb changes its gender as well, since the two words agree, as in "będą robiły".
    EXPECT_EQ(verb->GetMorphValue(ID_GENDER), GetCategoryId("F-NMOS"));
    EXPECT_EQ(auxiliary->GetMorphValue(ID_TENSE), ID_F_FUTURE);
    // The future is now shown by the auxiliary alone, and the main verb supplies the past form
    // beside it. Tense and person are locked on the main verb, so the raw values are compared with
    // the mark included.
    EXPECT_EQ(verb->GetMorphValueRaw(ID_TENSE), ID_F_PAST | kLockMark);
    EXPECT_EQ(verb->GetMorphValueRaw(ID_PERSON), ID_F_THIRD_P | kLockMark);
}

// Each row breaks one condition of the compound future: the aspect of the verb, the missing
// auxiliary, the finite form, the lexeme or the tense. If one of these conditions were lost, its
// row would gain a leaf or change its tense.
TEST_F(PolGenFinishTest, FutureVerbsThatKeepTheirForm) {
    struct Row {
        const char* name;
        int lexeme;
        Attrs attrs;
        bool bedzieBefore;
    } rows[] = {
        {"perfective", kZrobic, {{ID_TENSE, ID_F_FUTURE}}, false},
        {"after będzie", kRobic, {{ID_TENSE, ID_F_FUTURE}}, true},
        {"infinitive", kRobic, {{ID_TENSE, ID_F_FUTURE}, {ID_VB_FORM, ID_F_INF_FORM}}, false},
        {"być", kByc, {{ID_TENSE, ID_F_FUTURE}}, false},
        {"past", kRobic, {{ID_TENSE, ID_F_PAST}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf(row.lexeme, ID_VERB, ID_PRED, row.attrs);
        CParseTree* phrase = Node(ID_VP, ID_PRED, {}, {verb});
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {Leaf(kPani, ID_NOUN, ID_SUBJ), phrase}));
        // The auxiliary goes in at index 0, directly before the verb, and before the leaves are
        // recorded below. The expected order therefore contains it once, and a second one would be
        // noticed.
        if (row.bedzieBefore) phrase->InsertChild(Leaf(kBedziec, ID_VERB, ID_MOD), 0);
        const std::vector<int> before = Lexemes(tree.get());
        // The raw value is kept so that a lock mark added to an unchanged tense would also count
        // as a change.
        const int tense = verb->GetMorphValueRaw(ID_TENSE);
        generator->FinishSentence(tree.get());
        EXPECT_EQ(Lexemes(tree.get()), before);
        EXPECT_EQ(verb->GetMorphValueRaw(ID_TENSE), tense);
    }
}

// ---- commas before clause words

TEST_F(PolGenFinishTest, CommasBeforeClauseWords) {
    // In the first row kKtory is leaf 1 of 5 and gets its comma. In "among the last two leaves" it
    // is leaf 2 of 4, counted from 0, and gets none. That is why the other rows end in spare
    // nouns. For kDlatego followed by kZe the two words are matched as one sequence, so there is
    // one comma before the pair and none inside it.
    ExpectLeaves(*this, {
        {"który after a noun", {{kPani, ID_NOUN}, {kKtory, ID_DET}, {kRobic, ID_VERB}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kKtory, kRobic, kKot, kKot}},
        {"w którym after a word",
         {{kPani, ID_NOUN}, {kW, ID_PREP}, {kKtory, ID_DET}, {kRobic, ID_VERB}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kW, kKtory, kRobic, kKot, kKot}},
        {"preposition opens the sentence",
         {{kW, ID_PREP}, {kKtory, ID_DET}, {kRobic, ID_VERB}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kW, kKtory, kRobic, kKot, kKot}},
        {"after a comma", {{kPani, ID_NOUN}, {kComma, ID_SEP_DELIM}, {kKtory, ID_DET}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kKtory, kKot, kKot}},
        {"after a delimiter", {{kPani, ID_NOUN}, {kDash, ID_DELIM}, {kKtory, ID_DET}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kDash, kKtory, kKot, kKot}},
        {"among the last two leaves", {{kPani, ID_NOUN}, {kKot, ID_NOUN}, {kKtory, ID_DET}, {kKot, ID_NOUN}},
         {kPani, kKot, kKtory, kKot}},
        {"longest sequence wins",
         {{kPani, ID_NOUN}, {kDlatego, ID_CONJ}, {kZe, ID_CONJ}, {kRobic, ID_VERB}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kDlatego, kZe, kRobic, kKot, kKot}},
        {"two clause words",
         {{kPani, ID_NOUN}, {kKtory, ID_DET}, {kRobic, ID_VERB}, {kZe, ID_CONJ}, {kKot, ID_NOUN}, {kKot, ID_NOUN}},
         {kPani, kComma, kKtory, kRobic, kComma, kZe, kKot, kKot}},
    });
}

TEST_F(PolGenFinishTest, InsertedCommaIsADelimiterLeafWithText) {
    std::unique_ptr<CParseTree> tree(
        FlatClause({{kPani, ID_NOUN}, {kKtory, ID_DET}, {kRobic, ID_VERB}, {kKot, ID_NOUN}, {kKot, ID_NOUN}}));
    generator->FinishSentence(tree.get());
    // The clause is flat, so the comma put before the second word becomes child 1 of the root and
    // moves kKtory to child 2.
    CParseTree* comma = tree->GetChildren()[1];
    EXPECT_EQ(comma->GetLexemeId(), kComma);
    EXPECT_EQ(comma->GetCategory(), ID_SEP_DELIM);
    EXPECT_EQ(comma->GetSyntRole(), ID_DUMMY);
    // The comma carries its written text as well as its lexeme, so both have to be set when such a
    // leaf is made.
    EXPECT_EQ(comma->GetOwnText(), CString(","));
}

// ---- per-leaf fixes

TEST_F(PolGenFinishTest, VerbWithoutGenderTakesTheNounsGender) {
    // The first verb has no gender and takes the noun's feminine, although it lies in a phrase of
    // its own. The second has a masculine gender and must keep it, since copying only fills gaps.
    // No number is set, so the rule for plural genders stays out of this.
    CParseTree* verb = Leaf(kRobic, ID_VERB, ID_PRED);
    CParseTree* gendered = Leaf(kPisac, ID_VERB, ID_PRED, {{ID_GENDER, ID_F_MASC}});
    std::unique_ptr<CParseTree> tree(Node(
        ID_SNT, ID_DUMMY, {},
        {Leaf(kPani, ID_NOUN, ID_SUBJ, {{ID_GENDER, ID_F_FEM}}), Node(ID_VP, ID_PRED, {}, {verb}), gendered}));
    generator->FinishSentence(tree.get());
    EXPECT_EQ(verb->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_EQ(gendered->GetMorphValue(ID_GENDER), ID_F_MASC);
}

// ---- short forms of object pronouns

TEST_F(PolGenFinishTest, ObjectPronounTakesItsShortForm) {
    // The attribute and its value are looked up by name. Both ids have to be real before the table
    // runs, or the rows would compare values that stand for nothing.
    const int form = GetCategoryId("ZAIM-OS-FORMA");
    const int shortForm = GetCategoryId("F-ZOF-KROTKA");
    ASSERT_GT(form, 1);
    ASSERT_GT(shortForm, 1);
    // The short form needs an oblique case in which the pronoun has one, the singular, no
    // preposition, and no other form already asked for. The first four rows meet all of this, and
    // each later row fails one condition. An expected 0 means that the attribute was never set.
    const struct {
        const char* name;
        int lexeme, wordCase, number;
        bool inPrepositionalPhrase, withNForm;
        int expected;  // ZAIM-OS-FORMA afterwards
    } rows[] = {
        {"on in the accusative: go", kOn, ID_F_ACC, ID_F_SING, false, false, shortForm},
        {"on in the dative: mu", kOn, ID_F_DAT, ID_F_SING, false, false, shortForm},
        {"ty in the genitive: cię", kTy, ID_F_GEN, ID_F_SING, false, false, shortForm},
        {"ja in the dative: mi", kJa, ID_F_DAT, ID_F_SING, false, false, shortForm},
        {"ja in the accusative has one form", kJa, ID_F_ACC, ID_F_SING, false, false, 0},
        {"the subject keeps its form", kOn, ID_F_NOM, ID_F_SING, false, false, 0},
        {"plural pronouns have no short form", kOn, ID_F_ACC, ID_F_PLURAL, false, false, 0},
        {"after a preposition", kOn, ID_F_ACC, ID_F_SING, true, false, 0},
        {"an n-form asked for stays", kOn, ID_F_ACC, ID_F_SING, false, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.lexeme, ID_PER_PRON, ID_PRED, {{ID_CASE, row.wordCase}, {ID_NUMBER, row.number}});
        // The n-form is added as a property, while the check below reads the morphological value.
        // For this row 0 means that no short form was set beside it, and the property itself is
        // not looked at.
        if (row.withNForm)
            ParseTreeTools::AddSimpleProperty(pronoun, form, GetCategoryId("F-ZOF-NI"));
        // After a preposition the noun phrase is a modifier inside the prepositional phrase,
        // otherwise it is the object itself. In both cases the pronoun ends up in the one tree
        // that owns it.
        CParseTree* object = Node(ID_NP, row.inPrepositionalPhrase ? ID_MOD : ID_OBJ, {}, {pronoun});
        CParseTree* phrase = row.inPrepositionalPhrase
                                 ? Node(ID_PP, ID_MOD, {}, {Leaf(kW, ID_PREP, ID_PRED), object})
                                 : object;
        std::unique_ptr<CParseTree> tree(Node(
            ID_SNT, ID_DUMMY, {}, {Node(ID_VP, ID_PRED, {}, {Leaf(kWidziec, ID_VERB, ID_PRED), phrase})}));
        generator->FinishSentence(tree.get());
        EXPECT_EQ(pronoun->GetMorphValue(form), row.expected);
    }
}

TEST_F(PolGenFinishTest, ShortObjectPronounGoesBeforeTheInfinitive) {
    // The pronoun starts as the last leaf both times. With a finite verb in front it moves between
    // the two verbs, from kMoc, kWidziec, kOn to kMoc, kOn, kWidziec. Without one it stays put,
    // because moving it would make the unstressed short form the first word of the sentence.
    for (bool finiteBefore : {true, false}) {
        SCOPED_TRACE(finiteBefore ? "mogła widzieć go" : "widzieć go alone");
        CParseTree* pronoun = Leaf(kOn, ID_PER_PRON, ID_PRED, {{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_SING}});
        CParseTree* infinitive = Leaf(kWidziec, ID_VERB, ID_PRED, {{ID_VB_FORM, ID_F_INF_FORM}});
        CParseTree* vp = Node(ID_VP, ID_PRED, {}, {infinitive, Node(ID_NP, ID_OBJ, {}, {pronoun})});
        // VP(TVP(móc), SNT/PRED-COMP(VP(widzieć, NP(on)))), as the transfer builds it.
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY));
        CParseTree* outer = Node(ID_VP, ID_PRED);
        tree->InsertChild(outer);
        // InsertChild without an index appends, so the modal has to be added before the clause to
        // stand first among the leaves.
        if (finiteBefore)
            outer->InsertChild(
                Node(ID_TVP, ID_PRED, {}, {Leaf(kMoc, ID_MODAL, ID_PRED, {{ID_VB_FORM, ID_F_BASE_FORM}})}));
        outer->InsertChild(Node(ID_SNT, ID_PRED_COMP, {}, {vp}));
        generator->FinishSentence(tree.get());
        const std::vector<int> expected =
            finiteBefore ? std::vector<int>{kMoc, kOn, kWidziec} : std::vector<int>{kWidziec, kOn};
        EXPECT_EQ(Lexemes(tree.get()), expected);
    }
}

// A finite Polish verb shows its person by its ending, so "ja piszę" can be written as "piszę".
// The pronoun may go only if nothing is lost: the persons must match, and the verb must not be an
// infinitive, whose form shows no person even when the attribute is set.
TEST_F(PolGenFinishTest, FirstPersonPronounBeforeAVerbOfItsPersonIsDropped) {
    const struct {
        const char* name;
        int verbPerson;
        int verbForm;
        bool dropped;
    } rows[] = {
        {"verb of the same person", ID_F_FIRST_P, ID_F_BASE_FORM, true},
        {"verb of another person", ID_F_SECOND_P, ID_F_BASE_FORM, false},
        {"an infinitive shows no person", ID_F_FIRST_P, ID_F_INF_FORM, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* ja = Leaf(kJa, ID_PER_PRON, ID_PRED, {{ID_CASE, ID_F_NOM}, {ID_PERSON, ID_F_FIRST_P}});
        std::unique_ptr<CParseTree> tree(Node(
            ID_SNT, ID_DUMMY, {},
            {Node(ID_NP, ID_PRED, {}, {ja}),
             Leaf(kPisac, ID_VERB, ID_MOD, {{ID_VB_FORM, row.verbForm}, {ID_PERSON, row.verbPerson}})}));
        generator->FinishSentence(tree.get());
        // The pronoun is read after the pass, so a dropped leaf has to remain allocated as long as
        // its tree does.
        EXPECT_EQ(ParseTreeTools::IsRemoved(ja), row.dropped);
    }
}

// The third person is only a default for a finite verb. A person that is already there wins, and
// an infinitive must stay without one, which reads as 0.
TEST_F(PolGenFinishTest, FiniteVerbWithoutAPersonIsInTheThirdPerson) {
    const struct {
        const char* name;
        Attrs attrs;
        int expected;
    } rows[] = {
        {"finite, no person", {{ID_VB_FORM, ID_F_BASE_FORM}}, ID_F_THIRD_P},
        {"finite with its person", {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_FIRST_P}}, ID_F_FIRST_P},
        {"infinitive", {{ID_VB_FORM, ID_F_INF_FORM}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf(kMoc, ID_VERB, ID_PRED, row.attrs);
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {Node(ID_VP, ID_PRED, {}, {verb})}));
        generator->FinishSentence(tree.get());
        EXPECT_EQ(verb->GetMorphValue(ID_PERSON), row.expected);
    }
}

// "I had no reason" with the sentence in pieces: "nie miałem żadnego powodu".
TEST_F(PolGenFinishTest, NegativeWordNegatesTheNearestFiniteVerb) {
    // The two runs differ only in the negation attribute of the verb. Without it kNie is inserted
    // directly before the verb and three leaves become four; with it the order stays the same.
    for (bool negated : {false, true}) {
        SCOPED_TRACE(negated ? "the verb is negated already" : "a finite verb before the word");
        Attrs verbAttrs = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_FIRST_P}};
        if (negated)
            verbAttrs.push_back({ID_NEG, ID_F_NEG_Y});
        CParseTree* verb = Leaf(kPisac, ID_VERB, ID_MOD, verbAttrs);
        CParseTree* zaden = Leaf(kZaden, ID_DET0, ID_DETERM, {{ID_CASE, ID_F_ACC}});
        CParseTree* noun = Leaf(kPani, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_ACC}});
        // The verb and the noun phrase hang side by side under the sentence with no verb phrase
        // around them, so the verb has to be found by its place among the leaves and not through
        // its role.
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {verb, Node(ID_NP, ID_MOD, {}, {zaden, noun})}));
        generator->FinishSentence(tree.get());
        const std::vector<int> expected =
            negated ? std::vector<int>{kPisac, kZaden, kPani} : std::vector<int>{kNie, kPisac, kZaden, kPani};
        EXPECT_EQ(Lexemes(tree.get()), expected);
        // A negated Polish verb takes its object in the genitive, so the accusative changes
        // together with the insertion of kNie. When the verb was negated beforehand, the case is
        // left as it was given.
        EXPECT_EQ(noun->GetMorphValue(ID_CASE), negated ? ID_F_ACC : ID_F_GEN);
    }
}

// The Polish plural knows only two genders, masculine personal and all the rest. A plain ID_F_MASC
// counts as personal and an explicitly inanimate masculine does not. Numerals are an exception,
// because "dwie" still needs the feminine.
TEST_F(PolGenFinishTest, PluralWordsTakeAPluralGender) {
    const int personal = GetCategoryId("F-MOS");
    const int other = GetCategoryId("F-NMOS");
    const int inanimate = GetCategoryId("F-MNZYW");
    const struct {
        const char* name;
        int category, number, gender, expected;
    } rows[] = {
        {"masculine inanimate plural verb", ID_VERB, ID_F_PLURAL, inanimate, other},
        {"feminine plural adjective", ID_ADJ, ID_F_PLURAL, ID_F_FEM, other},
        {"masculine pronoun gender in the plural is personal", ID_VERB, ID_F_PLURAL, ID_F_MASC, personal},
        {"masculine personal stays", ID_VERB, ID_F_PLURAL, personal, personal},
        {"the singular keeps its gender", ID_VERB, ID_F_SING, inanimate, inanimate},
        {"no gender stays without", ID_VERB, ID_F_PLURAL, 0, 0},
        {"a numeral keeps its feminine (dwie)", ID_CARD_NUM, ID_F_PLURAL, ID_F_FEM, ID_F_FEM},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Attrs attrs = {{ID_NUMBER, row.number}};
        // A gender of 0 leaves the attribute out altogether. The word is the only leaf, so no
        // neighbour can lend it a gender, and the result has to stay empty.
        if (row.gender)
            attrs.push_back({ID_GENDER, row.gender});
        CParseTree* word = Leaf(kPisac, row.category, ID_PRED, attrs);
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {Node(ID_VP, ID_PRED, {}, {word})}));
        generator->FinishSentence(tree.get());
        EXPECT_EQ(word->GetMorphValue(ID_GENDER), row.expected);
    }
}

TEST_F(PolGenFinishTest, RelativeClauseInsideTheSentenceIsClosedByAComma) {
    const struct {
        const char* name;
        bool wordAfter;
        bool delimiterAfter;
        std::vector<int> expected;
    } rows[] = {
        {"a verb follows", true, false, {kPani, kComma, kKtory, kPisac, kComma, kWidziec}},
        {"the clause ends the sentence", false, false, {kPani, kComma, kKtory, kPisac}},
        {"a delimiter follows", false, true, {kPani, kComma, kKtory, kPisac, kComma}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The opening comma is already in place, so only the closing one is under test.
        CParseTree* comma = Leaf(kComma, ID_SEP_DELIM, ID_DUMMY);
        CParseTree* relative =
            Node(ID_SNT, ID_MOD, {}, {Leaf(kKtory, ID_DET0, ID_SUBJ), Node(ID_VP, ID_PRED, {}, {Leaf(kPisac, ID_VERB, ID_PRED)})});
        std::unique_ptr<CParseTree> tree(
            Node(ID_SNT, ID_DUMMY, {}, {Node(ID_NP, ID_SUBJ, {}, {Leaf(kPani, ID_NOUN, ID_PRED), comma, relative})}));
        // The verb is added to the root and not to the relative clause, so the end of the clause
        // lies between kPisac and kWidziec. Five leaves become six there. If nothing follows, or a
        // delimiter is already there, no comma is added.
        if (row.wordAfter)
            tree->InsertChild(Node(ID_VP, ID_PRED, {}, {Leaf(kWidziec, ID_VERB, ID_PRED)}));
        if (row.delimiterAfter)
            tree->InsertChild(Leaf(kComma, ID_SEP_DELIM, ID_DUMMY));
        generator->FinishSentence(tree.get());
        EXPECT_EQ(Lexemes(tree.get()), row.expected);
    }
}

// For the chosen forms the pass writes the finished word into the leaf and sets its lexeme to 0,
// so the text stands in place of a generated form. Where the ordinary form is wanted, the lexeme
// has to survive. The inanimate accusative is such a case, since it looks the same as the
// nominative "mój".
TEST_F(PolGenFinishTest, DeterminersAreWrittenInTheCommonSpelling) {
    const int personal = GetCategoryId("F-MOS");
    const int inanimate = GetCategoryId("F-MNZYW");
    const struct {
        const char* name;
        int lexeme, number, gender, wordCase;
        const char* text;  // UTF-8; nullptr: the lexeme stays for generation
    } rows[] = {
        {"wszystkie before a plural noun", kWszystek, ID_F_PLURAL, ID_F_FEM, ID_F_NOM, "wszystkie"},
        {"wszyscy with persons", kWszystek, ID_F_PLURAL, personal, ID_F_NOM, "wszyscy"},
        {"wszystko alone", kWszystek, ID_F_SING, ID_F_NEUT, ID_F_NOM, "wszystko"},
        {"wszystkiego, not wszego", kWszystek, ID_F_SING, ID_F_NEUT, ID_F_GEN, "wszystkiego"},
        {"wszystkim in the dative plural", kWszystek, ID_F_PLURAL, ID_F_NEUT, ID_F_DAT, "wszystkim"},
        {"moje, not me", kMoj, ID_F_SING, ID_F_NEUT, ID_F_NOM, "moje"},
        {"mojego, not mego", kMoj, ID_F_SING, personal, ID_F_GEN, "mojego"},
        {"mojej", kMoj, ID_F_SING, ID_F_FEM, ID_F_LOC, "mojej"},
        {"moją", kMoj, ID_F_SING, ID_F_FEM, ID_F_ACC, "moją"},
        {"moim, not mym", kMoj, ID_F_SING, inanimate, ID_F_INSTR, "moim"},
        {"moi with persons", kMoj, ID_F_PLURAL, personal, ID_F_NOM, "moi"},
        {"moich", kMoj, ID_F_PLURAL, ID_F_FEM, ID_F_GEN, "moich"},
        {"mój itself is generated", kMoj, ID_F_SING, inanimate, ID_F_NOM, nullptr},
        {"an inanimate accusative is generated", kMoj, ID_F_SING, inanimate, ID_F_ACC, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* word = Leaf(row.lexeme, ID_DET0, ID_DETERM,
                                {{ID_NUMBER, row.number}, {ID_GENDER, row.gender}, {ID_CASE, row.wordCase}});
        std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {Node(ID_NP, ID_SUBJ, {}, {word})}));
        generator->FinishSentence(tree.get());
        if (row.text) {
            EXPECT_EQ(word->GetLexemeId(), 0);
            // The leaf's text is converted before the comparison because the table holds UTF-8.
            EXPECT_EQ(platform::ToUtf8(word->GetOwnText().GetString()), row.text);
        } else {
            EXPECT_EQ(word->GetLexemeId(), row.lexeme);
        }
    }
}

TEST_F(PolGenFinishTest, NumeralLosesPersonAndPossibleNumber) {
    // The number is set next to the two attributes that must go, so the last check shows that the
    // clean-up is selective.
    CParseTree* numeral =
        Leaf(kDwa, ID_NUM, ID_DETERM, {{ID_PERSON, ID_F_THIRD_P}, {ID_POSSIBLE_NUMB, ID_F_PLURAL}, {ID_NUMBER, ID_F_PLURAL}});
    std::unique_ptr<CParseTree> tree(Node(ID_SNT, ID_DUMMY, {}, {numeral, Leaf(kKot, ID_NOUN, ID_PRED)}));
    generator->FinishSentence(tree.get());
    EXPECT_TRUE(numeral->IsMorphValueUnset(ID_PERSON));
    EXPECT_TRUE(numeral->IsMorphValueUnset(ID_POSSIBLE_NUMB));
    EXPECT_EQ(numeral->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

// ---- attribute copies between leaves

class PolGenFinishCopyTest : public PolGenFinishTest {
protected:
    void SetUp() override {
        PolGenFinishTest::SetUp();
        owned.emplace_back(Leaf(kPani, ID_NOUN, ID_DUMMY, {{ID_GENDER, ID_F_FEM}}));
        owned.emplace_back(Leaf(kRobic, ID_VERB, ID_DUMMY));
        owned.emplace_back(Leaf(kKot, ID_NOUN, ID_DUMMY, {{ID_GENDER, ID_F_MASC}}));
        for (auto& leaf : owned) leaves.push_back(leaf.get());
    }
    // The vector of owners keeps the leaves alive, since no tree holds them. The second vector has
    // the same order and only borrows them, because the copy functions take plain pointers.
    std::vector<std::unique_ptr<CParseTree>> owned;
    std::vector<CParseTree*> leaves;
};

TEST_F(PolGenFinishCopyTest, EachOrderPrefersItsFirstSide) {
    struct Row {
        const char* name;
        // The four functions are static and share one signature, so a row can hold any of them as
        // an ordinary function pointer.
        void (*copy)(std::vector<CParseTree*>&, int, int);
        int expected;
    } rows[] = {
        {"previous", &CPolSyntGenerator::CopyAttributeFromPreviousLeaf, ID_F_FEM},
        {"next", &CPolSyntGenerator::CopyAttributeFromNextLeaf, ID_F_MASC},
        {"back then forward", &CPolSyntGenerator::CopyAttributeBackThenForward, ID_F_FEM},
        {"forward then back", &CPolSyntGenerator::CopyAttributeForwardThenBack, ID_F_MASC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value copied by the previous row has to be cleared first. A leaf that has a value
        // keeps it, so without this line each later row would still see the feminine from the
        // first one.
        leaves[1]->RemoveMorphValue(ID_GENDER);
        row.copy(leaves, 1, ID_GENDER);
        EXPECT_EQ(leaves[1]->GetMorphValue(ID_GENDER), row.expected);
    }
}

TEST_F(PolGenFinishCopyTest, CopiesFallBackToTheOtherSideAndKeepOwnValues) {
    // Nothing before the first leaf: back-then-forward takes the later value.
    leaves[0]->RemoveMorphValue(ID_GENDER);
    // There is nothing before index 0, and the one-sided copy does not turn to the other side, so
    // the gender stays unset.
    CPolSyntGenerator::CopyAttributeFromPreviousLeaf(leaves, 0, ID_GENDER);
    EXPECT_EQ(leaves[0]->GetMorphValue(ID_GENDER), 0);
    CPolSyntGenerator::CopyAttributeBackThenForward(leaves, 0, ID_GENDER);
    // Leaf 1 has no gender either, so the search passes over it and takes the masculine of leaf 2.
    // An empty neighbour does not end the search.
    EXPECT_EQ(leaves[0]->GetMorphValue(ID_GENDER), ID_F_MASC);

    // A leaf that has a value keeps it.
    CPolSyntGenerator::CopyAttributeFromPreviousLeaf(leaves, 2, ID_GENDER);
    EXPECT_EQ(leaves[2]->GetMorphValue(ID_GENDER), ID_F_MASC);
    leaves[2]->SetMorphValue(ID_GENDER, ID_F_FEM);
    CPolSyntGenerator::CopyAttributeFromNextLeaf(leaves, 2, ID_GENDER);
    EXPECT_EQ(leaves[2]->GetMorphValue(ID_GENDER), ID_F_FEM);
}

TEST_F(PolGenFinishCopyTest, BadIndexesAndNullLeavesChangeNothing) {
    // The vector has three leaves, so -1 lies just before it, 3 just past its end and 100 far
    // outside.
    for (int i : {-1, 3, 100}) {
        SCOPED_TRACE(i);
        CPolSyntGenerator::CopyAttributeForwardThenBack(leaves, i, ID_GENDER);
        CPolSyntGenerator::CopyAttributeBackThenForward(leaves, i, ID_GENDER);
    }
    // Leaf 1 stands between two leaves with a gender and would have been filled by either order,
    // had a bad index been moved into range.
    EXPECT_EQ(leaves[1]->GetMorphValue(ID_GENDER), 0);

    // The null entry is first the target, where nothing can be stored, and then a neighbour. In
    // the second call the leaf at index 2 looks back past the null at 1 and takes the feminine
    // from index 0.
    std::vector<CParseTree*> withNull{leaves[0], nullptr, leaves[1]};
    CPolSyntGenerator::CopyAttributeFromNextLeaf(withNull, 1, ID_GENDER);
    CPolSyntGenerator::CopyAttributeFromPreviousLeaf(withNull, 2, ID_GENDER);
    EXPECT_EQ(leaves[1]->GetMorphValue(ID_GENDER), ID_F_FEM);
}

} // namespace
