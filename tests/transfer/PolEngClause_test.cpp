// Polish-to-English clause rules: word order, questions with auxiliaries,
// single negation, subjects English needs, tenses and fixed idioms.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngClauseTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polengclause_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;
using Strings = std::vector<std::string>;

// clause -> VP (PRED) -> TVP (PRED) -> verb (PRED), each kept for the checks.
struct Clause {
    // Owns the whole tree; the three pointers below refer to nodes inside it and stay usable only
    // while the tree lives. After release() they remain valid as long as the new parent does.
    Tree clause;
    CParseTree* vp = nullptr;
    CParseTree* group = nullptr;
    CParseTree* verb = nullptr;
};

class PolEngClauseRulesTest : public PolEngClauseTest {
protected:
    // The attributes go on the clause node alone. A test that needs a tense or number on the VP or
    // the verb has to set it there itself.
    Clause MakeClause(const Attributes& clauseAttributes, const Part& verb, int vpLexeme = 0) {
        Clause c;
        c.clause.reset(Node(0, ID_SNT, 0, nullptr, clauseAttributes));
        c.vp = Node(vpLexeme, ID_VP, ID_PRED, c.clause.get());
        c.group = Node(0, ID_TVP, ID_PRED, c.vp);
        c.verb = Leaf(verb, c.group);
        return c;
    }
    // An NP of the role holding one word (role PRED) of the category.
    CParseTree* Phrase(int role, const Part& word, CParseTree* parent, int position = -1,
                       const Attributes& attributes = {}) {
        // Built without a parent so that it can be inserted at a chosen position. The phrase
        // shares the lexeme of its single word, or has 0 when the word has no ident.
        CParseTree* np = Node(word.ident ? P(word.ident) : 0, ID_NP, role, nullptr, attributes);
        Leaf(word, np);
        parent->InsertChild(np, position);
        return np;
    }
};

const Part kReads{"czyta", "I-PV-czytac", ID_VERB, ID_PRED};

// Each row switches on some clause parts and checks where the auxiliary lands: in place of "czy",
// after a question adverb or object, or else first. The lexical verb turns into an infinitive
// because the auxiliary now carries the finite form.
TEST_F(PolEngClauseRulesTest, QuestionsGetAnEnglishAuxiliary) {
    struct Row {
        const char* name;
        Attributes clause;
        bool czy;
        bool whAdverb;
        bool subject;
        bool whObject;
        Strings expected;
        int verbForm;
    };
    // The order matters: the variants below overwrite entries by position, index 0 being the mode
    // and index 1 the tense.
    const Attributes present{{ID_MODE, ID_F_INDQ}, {ID_TENSE, ID_F_PRESENT}, {ID_NUMBER, ID_F_SING},
                             {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_FEM}};
    Attributes negated = present;
    // Appended at the end, so the positions used for the mode and tense stay the same.
    negated.push_back({ID_NEG, ID_F_NEG_Y});
    Attributes future = present;
    future[1] = {ID_TENSE, ID_F_FUTURE};
    Attributes statement = present;
    // Mode 0 takes away the question mark and nothing else. The last row can then show that "czy"
    // survives and no auxiliary appears when the clause is not a question.
    statement[0] = {ID_MODE, 0};
    const Row rows[] = {
        {"czy question: do in place of the particle", present, true, false, true, false, {"do", "NP", "VP"},
         ID_F_INF_FORM},
        {"negated question: one negation, on the contraction", negated, true, false, true, false,
         {"I-ECONTRACTION_doesn't", "NP", "VP"}, ID_F_INF_FORM},
        {"future question: will", future, true, false, true, false, {"will", "NP", "VP"}, ID_F_INF_FORM},
        {"question adverb: auxiliary after it", present, false, true, true, false,
         {"I-PADV0-gdzie", "do", "NP", "VP"}, ID_F_INF_FORM},
        {"question word on the object: object, auxiliary, pronoun", present, false, false, false, true,
         {"NP", "do", "NP", "VP"}, ID_F_INF_FORM},
        {"yes-or-no question without czy: the auxiliary first", present, false, false, true, false,
         {"do", "NP", "VP"}, ID_F_INF_FORM},
        {"no subject and no object: no pronoun", present, true, false, false, false, {"do", "VP"},
         ID_F_INF_FORM},
        {"statement: nothing", statement, true, false, true, false, {"I-PPART-czy", "NP", "VP"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clause c = MakeClause(row.clause, kReads);
        // Later inserts at position 0 push earlier ones back, so the sequence of these steps
        // builds the word order: the subject goes in first, then the adverb or "czy" lands in
        // front of it. Swapping the steps would give a different sentence.
        if (row.subject) Phrase(ID_SUBJ, {"Ewa", "I-PN-Ewa", ID_NOUN, ID_PRED}, c.clause.get(), 0);
        if (row.whObject) {
            CParseTree* object = Phrase(ID_OBJ, {"książkę", "I-PN-ksiazka", ID_NOUN, ID_PRED}, c.vp, 0);
            // The question mark sits on the determiner phrase inside the object, not on the
            // object, so the rule has to look into the NP to find it.
            CParseTree* dp = Node(0, ID_DP, ID_DETERM, nullptr, {{ID_WH, ID_F_WH_Y}});
            Leaf({"jaką", "I-PDETP-jaki", ID_DET0, ID_PRED}, dp);
            object->InsertChild(dp, 0);
        }
        if (row.whAdverb) c.clause->InsertChild(Leaf({"gdzie", "I-PADV0-gdzie", ID_ADV0, ID_MOD}, nullptr), 0);
        if (row.czy) c.clause->InsertChild(Leaf({"czy", "I-PPART-czy", 0x10100006, ID_MOD}, nullptr), 0);
        clauseTransfer.TransferSentence(c.clause.get());
        EXPECT_EQ(Children(c.clause.get()), row.expected);
        EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), row.verbForm);
        // The auxiliary in front is the only one.
        EXPECT_EQ(Children(c.group), (Strings{"I-PV-czytac"}));
        // Picks out the negated row by its attributes. "doesn't" already holds the negation, so
        // the VP must be set to ID_F_NEG_N or the sentence would be negated twice.
        if (row.clause == negated) {
            EXPECT_EQ(c.vp->GetMorphValue(ID_NEG), ID_F_NEG_N);
        }
        if (row.whObject) {
            // The children are object, "do", pronoun, VP, so the added subject is at index 2. It
            // is "she" because the clause is third person singular feminine.
            CParseTree* pronoun = c.clause->GetChildren()[2];
            // The next line reads the first child, so a leaf here has to stop the test instead of
            // crashing it.
            ASSERT_FALSE(pronoun->IsLeaf());
            EXPECT_EQ(Describe(pronoun->GetChildren()[0]), "she");
        }
    }
}

TEST_F(PolEngClauseRulesTest, SubjectComesBeforeTheVerbPhrase) {
    Clause c = MakeClause({}, kReads);
    // No position is given, unlike in the question test, so the subject starts out after the VP
    // and the rule has to move it.
    CParseTree* subject = Phrase(ID_SUBJ, {"Ewa", "I-PN-Ewa", ID_NOUN, ID_PRED}, c.clause.get());
    clauseTransfer.TransferSentence(c.clause.get());
    // Compares node pointers, not labels: the subject must be moved as it is, not rebuilt.
    EXPECT_EQ(c.clause->GetChildren(), (std::vector<CParseTree*>{subject, c.vp}));

    // A question word heading the VP keeps the subject after it.
    Clause wh = MakeClause({}, kReads);
    // Goes in at position 0 of the VP, so the question phrase opens the clause: moving the subject
    // forward would push it out of first place.
    CParseTree* object = Phrase(ID_OBJ, {"co", "I-PN-co", ID_NOUN, ID_PRED}, wh.vp, 0);
    CParseTree* dp = Node(0, ID_DP, ID_DETERM, object, {{ID_WH, ID_F_WH_Y}});
    Leaf({"jaką", "I-PDETP-jaki", ID_DET0, ID_PRED}, dp);
    CParseTree* late = Phrase(ID_SUBJ, {"Ewa", "I-PN-Ewa", ID_NOUN, ID_PRED}, wh.clause.get());
    clauseTransfer.TransferSentence(wh.clause.get());
    EXPECT_EQ(wh.clause->GetChildren(), (std::vector<CParseTree*>{wh.vp, late}));
}

// The clause says plural and the subject NP says singular; the clause wins and its number is
// written onto the subject.
TEST_F(PolEngClauseRulesTest, SingularSubjectOfAPluralClauseIsLockedPlural) {
    Clause c = MakeClause({{ID_NUMBER, ID_F_PLURAL}}, kReads);
    CParseTree* subject =
        Phrase(ID_SUBJ, {"Ewa", "I-PN-Ewa", ID_NOUN, ID_PRED}, c.clause.get(), 0, {{ID_NUMBER, ID_F_SING}});
    clauseTransfer.TransferSentence(c.clause.get());
    // The raw value holds the number together with bit 0x400000, the lock the test is named after.
    // A plain ID_F_PLURAL without that bit would fail here.
    EXPECT_EQ(subject->GetMorphValueRaw(ID_NUMBER), ID_F_PLURAL | 0x400000);
}

// "Nazywam się Jan" is turned round into "my name is Jan": the person and number of the clause
// choose the possessive, a new NP becomes the subject and the verb becomes "be".
TEST_F(PolEngClauseRulesTest, MyNameIs) {
    struct Row {
        const char* name;
        int person;
        int number;
        Strings subject;
    };
    const Row rows[] = {
        {"first singular", ID_F_FIRST_P, ID_F_SING, {"my", "name"}},
        {"second singular", ID_F_SECOND_P, ID_F_SING, {"your", "name"}},
        {"first plural", ID_F_FIRST_P, ID_F_PLURAL, {"our", "name"}},
        {"second plural has no possessive", ID_F_SECOND_P, ID_F_PLURAL, {"name"}},
    };
    const int nazywac = P("I-PV-nazywac");
    // The infinitive must be known to the tagger with a reflexive reading under the same lexeme
    // that the VP is given below, so that both lead to one id.
    polish->tagger.words[CP1250("nazywać")] = {{nazywac, ID_VERB, {{ID_REFL, ID_F_REFL_Y}}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clause c = MakeClause({{ID_PERSON, row.person}, {ID_NUMBER, row.number}},
                              {"nazywam", "I-PV-nazywac", ID_VERB, ID_PRED}, nazywac);
        Phrase(ID_OBJ, {"Jan", "I-PN-Jan", ID_NOUN, ID_PRED}, c.vp);
        clauseTransfer.TransferSentence(c.clause.get());
        ASSERT_EQ(Children(c.clause.get()), (Strings{"NP", "VP"}));
        EXPECT_EQ(Children(c.clause->GetChildren()[0]), row.subject);
        EXPECT_EQ(c.verb->GetLexemeId(), english->idents["I-EAUX_be"]);
        // The subject is now "name", so the VP must agree with it: a clause that came in as first
        // person leaves as third.
        EXPECT_EQ(c.vp->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    }
}

// Polish doubles the negation ("nikt nie czyta") and English allows one. "nobody" keeps it, so the
// "nie" inserted here must be gone after the transfer.
TEST_F(PolEngClauseRulesTest, NegativePronounSubjectLeavesOneNegation) {
    Clause c = MakeClause({}, kReads);
    c.group->InsertChild(Leaf({"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, nullptr), 0);
    CParseTree* subject =
        Phrase(ID_SUBJ, {"nikt", "I-PPRON-nikt", ID_PRON0, ID_PRED}, c.clause.get(), 0, {{ID_NEG, ID_F_NEG_Y}});
    clauseTransfer.TransferSentence(c.clause.get());
    EXPECT_EQ(Children(subject), (Strings{"I-EPRON0_nobody"}));
    // The verb group drops its negation word.
    EXPECT_EQ(Children(c.group), (Strings{"I-PV-czytac"}));
}

TEST_F(PolEngClauseRulesTest, FutureGetsWillOrWould) {
    struct Row {
        const char* name;
        bool underPastVerb;
        bool withBede;
        Strings group;
    };
    const Row rows[] = {
        {"future: will", false, false, {"will", "I-PV-czytac"}},
        {"future under a past verb: would", true, false, {"would", "I-PV-czytac"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clause c = MakeClause({{ID_TENSE, ID_F_FUTURE}}, kReads);
        // Declared outside the branch because it takes over the clause and has to live until the
        // checks are done.
        Tree outer;
        // Taken before release(), after which c.clause is empty and get() would return null.
        CParseTree* clause = c.clause.get();
        if (row.underPastVerb) {
            // Builds past VP -> complement clause -> the future clause, so the rule must climb
            // from the clause to find the past verb that turns "will" into "would".
            outer.reset(Node(0, ID_VP, ID_PRED, nullptr, {{ID_TENSE, ID_F_PAST}}));
            CParseTree* complement = Node(0, ID_SNT, ID_PRED_COMP, outer.get());
            complement->InsertChild(c.clause.release());
        }
        clauseTransfer.TransferSentence(clause);
        EXPECT_EQ(Children(c.group), row.group);
        // Holds for both rows: the added modal is followed by a bare infinitive.
        EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
    }
}

TEST_F(PolEngClauseRulesTest, ImpersonalPastGetsTheSubjectOne) {
    // The impersonal form is set on the verb leaf here. With the same mark on the clause,
    // ImpersonalClauseSubjects below expects "it" and a passive instead of "one".
    Clause c = MakeClause({}, {"czytano", "I-PV-czytac", ID_VERB, ID_PRED, {{ID_VB_FORM, ID_F_NNP_FORM}}});
    clauseTransfer.TransferSentence(c.clause.get());
    ASSERT_EQ(Children(c.clause.get()), (Strings{"NP", "VP"}));
    EXPECT_EQ(Children(c.clause->GetChildren()[0]), (Strings{"one"}));
    // The impersonal form must be swapped for an ordinary base form plus past tense; otherwise the
    // verb could not follow "one" as a plain past.
    EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
    EXPECT_EQ(c.verb->GetMorphValue(ID_TENSE), ID_F_PAST);
}

// "Ma" with an object and no subject becomes "there is". In the negated row the negation leaves
// the verb and turns into the determiner "no" on the object.
TEST_F(PolEngClauseRulesTest, ThereIs) {
    struct Row {
        const char* name;
        bool negated;
        Strings object;
    };
    const Row rows[] = {
        {"there is", false, {"I-PN-kot"}},
        {"there is no", true, {"DP", "I-PN-kot"}},
    };
    const Attributes clause{{ID_TENSE, ID_F_PRESENT}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clause c = MakeClause(clause, {"ma", "I-PV-masz", ID_VERB, ID_PRED});
        if (row.negated) c.group->InsertChild(Leaf({"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, nullptr), 0);
        // Inserted before the verb group, while the check below expects it after the group, so the
        // rule must also put the object behind "is".
        CParseTree* object = Phrase(ID_OBJ, {"kot", "I-PN-kot", ID_NOUN, ID_PRED}, c.vp, 0, {{ID_NUMBER, ID_F_SING}});
        clauseTransfer.TransferSentence(c.clause.get());
        ASSERT_EQ(Children(c.clause.get()), (Strings{"NP", "VP"}));
        EXPECT_EQ(Children(c.clause->GetChildren()[0]), (Strings{"there"}));
        EXPECT_EQ(c.vp->GetChildren(), (std::vector<CParseTree*>{c.group, object}));
        EXPECT_EQ(Children(object), row.object);
        // Neither row keeps a negation word here; for the negated one, "no" in the object is the
        // single negation left.
        EXPECT_EQ(Children(c.group), (Strings{"I-EAUX_be"}));
        if (row.negated) {
            EXPECT_EQ(Children(object->GetChildren()[0]), (Strings{"no"}));
        }
    }
}

TEST_F(PolEngClauseRulesTest, ComplementClauseLosesItsComma) {
    Clause c = MakeClause({}, kReads);
    // The complement role is what makes the comma superfluous: Polish sets one before such a
    // clause, English does not.
    c.clause->SetSyntRole(ID_PRED_COMP);
    c.clause->InsertChild(Leaf({",", nullptr, ID_SEP_DELIM, ID_DUMMY}, nullptr), 0);
    clauseTransfer.TransferSentence(c.clause.get());
    EXPECT_EQ(Children(c.clause.get()), (Strings{"VP"}));
}

// "Można iść" becomes "we can go": the modal gets the subject "we", and the verb phrase inside the
// complement clause moves up beside it.
TEST_F(PolEngClauseRulesTest, ImpersonalModalGetsASubjectAndTheInnerVerb) {
    Clause c = MakeClause({}, {"można", nullptr, ID_MODAL, ID_PRED, {{ID_VB_FORM, ID_F_NNP_FORM}}});
    // The leaf has no ident, so its text is what can identify the word. It is set again in CP1250,
    // the encoding the tests use for Polish idents and tagger words.
    c.verb->SetText(CP1250("można"));
    CParseTree* complement = Node(0, ID_SNT, ID_PRED_COMP, c.vp);
    CParseTree* innerVp = Node(0, ID_VP, ID_PRED, complement);
    Leaf({"iść", "I-PV-isc", ID_VERB, ID_PRED}, innerVp);
    clauseTransfer.TransferSentence(c.clause.get());
    ASSERT_EQ(Children(c.clause.get()), (Strings{"NP", "VP"}));
    EXPECT_EQ(Children(c.clause->GetChildren()[0]), (Strings{"I-EPER-PRON_we"}));
    // The complement clause is gone and its VP hangs directly under the outer one. The pointer
    // check demands the same node, so it must be detached from the complement before that is
    // deleted.
    EXPECT_EQ(c.vp->GetChildren(), (std::vector<CParseTree*>{c.group, innerVp}));
    EXPECT_EQ(c.verb->GetLexemeId(), english->idents["I-EVERB_can"]);
    EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
}

// The clause has no verb: "to", a modifier and a noun. The rule wraps it all in a new inner
// clause, makes "to" the subject "it", and builds a VP with "is" that takes over the other two
// phrases in their order.
TEST_F(PolEngClauseRulesTest, ItIs) {
    Tree clause(Node(0, ID_SNT, 0, nullptr));
    CParseTree* np = Node(0, ID_NP, ID_PRED, clause.get());
    CParseTree* to = Leaf({"to", "I-PDETP-to", ID_DET0, ID_PRED}, np);
    CParseTree* ap = Node(0, ID_AP, ID_MOD, clause.get());
    Leaf({"bardzo", "I-PADV-bardzo", ID_ADV, ID_PRED}, ap);
    CParseTree* noun = Node(0, ID_NP, ID_MOD, clause.get());
    Leaf({"dom", "I-PN-dom", ID_NOUN0, ID_PRED}, noun);
    clauseTransfer.TransferSentence(clause.get());
    ASSERT_EQ(Children(clause.get()), (Strings{"SNT"}));
    CParseTree* inner = clause->GetChildren()[0];
    ASSERT_EQ(Children(inner), (Strings{"NP", "VP"}));
    EXPECT_EQ(inner->GetChildren()[0], np);
    EXPECT_TRUE(np->HasSyntRole(ID_SUBJ));
    EXPECT_EQ(Describe(to), "I-EPRON0_it");
    CParseTree* vp = inner->GetChildren()[1];
    // The first child is a new node the test has no pointer to, so it is compared with itself here
    // and checked by its text on the next line. This check fixes the number of children and the
    // order of the other two.
    EXPECT_EQ(vp->GetChildren(), (std::vector<CParseTree*>{vp->GetChildren()[0], ap, noun}));
    EXPECT_EQ(Describe(vp->GetChildren()[0]), "is");
    // The noun came in as a modifier and must become the object of "is".
    EXPECT_TRUE(noun->HasSyntRole(ID_OBJ));
}

// Two past clauses joined by "zanim": the earlier event gets the past participle form, as in "had
// read before", while the later one stays a simple past with the base form.
TEST_F(PolEngClauseRulesTest, PastBeforePast) {
    Tree clause(Node(0, ID_SNT, 0, nullptr));
    CParseTree* first = Node(0, ID_SNT, ID_PRED, clause.get(), {{ID_TENSE, ID_F_PAST}});
    Leaf(kReads, Node(0, ID_VP, ID_PRED, first));
    Leaf({"zanim", "I-PCONJ-x", 0x10100003, ID_CONJUNCT}, clause.get());
    CParseTree* third = Node(0, ID_SNT, ID_MOD, clause.get(), {{ID_TENSE, ID_F_PAST}});
    Leaf(kReads, Node(0, ID_VP, ID_PRED, third));
    clauseTransfer.TransferSentence(clause.get());
    EXPECT_EQ(first->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
    EXPECT_EQ(third->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
}

// English uses the present after "if", so "jeśli będę czytać" must lose its future auxiliary and
// get no "will". Both the VP and the verb have to change to present, or they would disagree.
TEST_F(PolEngClauseRulesTest, FutureInAConditionIsPresent) {
    Clause c = MakeClause({}, kReads);
    c.clause->SetSyntRole(ID_PRED_COMP);
    // Set on the VP directly, as MakeClause puts attributes on the clause only.
    c.vp->SetMorphValue(ID_TENSE, ID_F_FUTURE);
    c.clause->InsertChild(Leaf({"jeśli", CP1250("I-PCONJ-jeśli"), 0x10100003, ID_CONJUNCT}, nullptr), 0);
    c.group->InsertChild(Leaf({"będę", CP1250("I-PV-będę"), ID_AUX, ID_MOD}, nullptr), 0);
    clauseTransfer.TransferSentence(c.clause.get());
    EXPECT_EQ(Children(c.group), (Strings{"I-PV-czytac"}));
    EXPECT_EQ(c.vp->GetMorphValue(ID_TENSE), ID_F_PRESENT);
    EXPECT_EQ(c.verb->GetMorphValue(ID_TENSE), ID_F_PRESENT);
    EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
}

// The conditional mark is on the outer clause and the future on the inner one. Together they make
// "gdy" into "if" and turn the inner clause into a plain present.
TEST_F(PolEngClauseRulesTest, UnrealConditionWithGdy) {
    Tree clause(Node(0, ID_SNT, 0, nullptr, {{ID_CONDIT, ID_F_CONDIT_Y}}));
    CParseTree* conj = Leaf({"gdy", "I-PCONJ-gdy", 0x10100003, ID_MOD}, clause.get());
    CParseTree* inner = Node(0, ID_SNT, ID_PRED, clause.get(), {{ID_TENSE, ID_F_FUTURE}});
    CParseTree* vp = Node(0, ID_VP, ID_PRED, inner);
    CParseTree* group = Node(0, ID_TVP, ID_PRED, vp);
    // In an ordinary group this word alone becomes "will" + "be". Here the inner clause has
    // already been set to present and non-conditional, so "be" must stand by itself.
    CParseTree* verb = Leaf({"będzie", CP1250("I-PV-będzie"), ID_VERB, ID_PRED}, group);
    clauseTransfer.TransferSentence(clause.get());
    EXPECT_EQ(Describe(conj), "I-ECONJ0_if");
    EXPECT_EQ(inner->GetMorphValue(ID_CONDIT), ID_F_CONDIT_N);
    EXPECT_EQ(inner->GetMorphValue(ID_TENSE), ID_F_PRESENT);
    // być is then the auxiliary be, without "would".
    EXPECT_EQ(Describe(verb), "I-EAUX_be");
    EXPECT_EQ(Children(group), (Strings{"I-EAUX_be"}));
}

// After "niech" the subject behaves as an object, as in "let him read": the pronoun goes into the
// accusative and the verb into the infinitive.
TEST_F(PolEngClauseRulesTest, LetTakesAnObjectAndAnInfinitive) {
    Clause c = MakeClause({}, kReads);
    c.clause->InsertChild(Leaf({"niech", "I-PPART-niech", ID_PART, ID_MOD}, nullptr), 0);
    CParseTree* subject = Phrase(ID_SUBJ, {"on", "I-PPRON-on", ID_PER_PRON, ID_PRED}, c.vp, 0);
    clauseTransfer.TransferSentence(c.clause.get());
    EXPECT_EQ(subject->GetMorphValue(ID_CASE), ID_F_ACC);
    EXPECT_EQ(c.vp->GetMorphValue(ID_TENSE), ID_F_PRESENT);
    EXPECT_EQ(c.verb->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
}

TEST_F(PolEngClauseRulesTest, ImpersonalClauseSubjects) {
    // Without a complement: "it" + "was" + past participle.
    Clause plain = MakeClause({{ID_VB_FORM, ID_F_NNP_FORM}}, kReads);
    clauseTransfer.TransferSentence(plain.clause.get());
    ASSERT_EQ(Children(plain.clause.get()), (Strings{"NP", "VP"}));
    EXPECT_EQ(Children(plain.clause->GetChildren()[0]), (Strings{"it"}));
    // "be" in the past before the verb: "it was read".
    EXPECT_EQ(Children(plain.group), (Strings{"be", "I-PV-czytac"}));
    EXPECT_EQ(plain.group->GetChildren()[0]->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(plain.verb->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
    // "be" carries the past, so the participle must not keep or receive a second one.
    EXPECT_EQ(plain.verb->GetMorphValue(ID_TENSE), ID_F_PRESENT);

    // A personal-pronoun object becomes the passive subject.
    Clause passive = MakeClause({{ID_VB_FORM, ID_F_NNP_FORM}}, kReads);
    CParseTree* object = Phrase(ID_OBJ, {"mnie", "I-PPRON-mnie", ID_PER_PRON, ID_PRED}, passive.vp, -1,
                                {{ID_CASE, ID_F_ACC}, {ID_NUMBER, ID_F_SING}});
    clauseTransfer.TransferSentence(passive.clause.get());
    EXPECT_EQ(passive.clause->GetChildren(), (std::vector<CParseTree*>{object, passive.vp}));
    EXPECT_TRUE(object->HasSyntRole(ID_SUBJ));
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_NOM);
    EXPECT_EQ(Children(passive.group), (Strings{"be", "I-PV-czytac"}));
    // Number comes from the new subject, which was marked singular while it was still an object.
    EXPECT_EQ(passive.group->GetChildren()[0]->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(passive.verb->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
}

TEST_F(PolEngClauseRulesTest, RelativeCoIsWhichAndTymczasemGoesFirst) {
    // The NP around the clause makes it a relative one; that parent is why "co" becomes "which"
    // here.
    Tree outer(Node(0, ID_NP, 0, nullptr));
    Clause c = MakeClause({}, kReads);
    CParseTree* clause = c.clause.get();
    // Ownership passes to the outer tree, so later steps use the raw clause pointer.
    outer->InsertChild(c.clause.release());
    CParseTree* subject = Phrase(ID_SUBJ, {"co", "I-PPRON-co", ID_PRON0, ID_PRED}, clause, 0);
    CParseTree* adverb = Leaf({"tymczasem", "I-PADV-tymczasem", ID_ADV, ID_MOD}, nullptr);
    c.vp->InsertChild(adverb, 0);
    clauseTransfer.TransferSentence(clause);
    EXPECT_EQ(Children(subject), (Strings{"I-EPRON0_which"}));
    // The adverb started inside the VP and must end up ahead of the subject, as the first child of
    // the clause itself.
    EXPECT_EQ(clause->GetChildren().front(), adverb);
}

// A null clause comes back as null, the same contract as for TransferVerbGroup.
TEST_F(PolEngClauseRulesTest, NullClauseIsReturned) { EXPECT_EQ(clauseTransfer.TransferSentence(nullptr), nullptr); }

} // namespace
