// English-to-Polish clause rules: conjunctions, tense, tags, formulas,
// existential and weather clauses, relative clauses and questions.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/EngPolClauseTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engpolclause_kit;
using PT = ParseTreeTools;

namespace {

// These three constants are written as numbers here: the first two are used as values of
// ID_VB_FORM, the third as the category of the leaf "that".
constexpr int kToInfinitiveForm = 0x20100016;
constexpr int kGerundForm = 0x20100009;
constexpr int kComplementiser = 0x20100004;

// The two leaves of "so that" are dropped and the CONJ node above them takes the lexeme of "żeby"
// itself. The clause after it starts without a tense and must end with a past one, since "żeby"
// goes with the past form in Polish, as in "żeby zobaczył".
TEST_F(EngPolClauseTest, SoThatBecomesZebyWithLockedPast) {
    CParseTree* so = Leaf("I-ECONJ0_so", ID_CONJ0, ID_PRED);
    CParseTree* that = Leaf("I-ECOMP_that", kComplementiser, ID_MOD);
    CParseTree* conj = Node(ID_CONJ, ID_CONJUNCT, {so, that});
    CParseTree* next = Node(ID_SNT, ID_COMPL, {Leaf("I-EVERB_see", ID_VERB, ID_PRED)});
    CParseTree* s = Node(ID_SNT, ID_MOD, {conj, next});
    // Run takes the top of the tree first and the clause to transfer second; here they are the
    // same node. The clause is rewritten in place, so the same pointer comes back.
    EXPECT_EQ(Run(s, s), s);
    EXPECT_TRUE(PT::IsRemoved(so));
    EXPECT_TRUE(PT::IsRemoved(that));
    EXPECT_EQ(conj->GetLexemeId(), Id("I-PCONJ-żeby"));
    // Raw shows the stored value with its lock mark, so a past tense without the lock would fail
    // here.
    EXPECT_EQ(Raw(next, ID_TENSE), Locked(ID_F_PAST));
    EXPECT_TRUE(transfer.WasGiven(conj)) << "the children are transferred afterwards";
}

// Each row breaks one condition of the "so that" rule and leaves the other fulfilled, so a failure
// shows which guard was lost. The first word still being there and the lexeme of the conjunction
// still being 0 mean that the rule did not fire.
TEST_F(EngPolClauseTest, ConjunctionPairNeedsExactlyTwoWordsAndAClause) {
    struct Row {
        const char* name;
        bool extraWord;
        int nextCategory;
    } rows[] = {{"three words", true, ID_SNT}, {"followed by a VP", false, ID_VP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParseTree*> words = {Leaf("I-ECONJ0_so", ID_CONJ0, ID_PRED),
                                          Leaf("I-ECOMP_that", kComplementiser, ID_MOD)};
        // The extra word comes after the pair, so the first two words still match and it is the
        // count of three that must stop the rule.
        if (row.extraWord) words.push_back(Leaf("I-EADV0_just", ID_ADV0, ID_MOD));
        CParseTree* conj = Node(ID_CONJ, ID_CONJUNCT, words);
        CParseTree* s = Node(ID_SNT, ID_MOD, {conj, Node(row.nextCategory, ID_COMPL, {})});
        Run(s, s);
        EXPECT_FALSE(PT::IsRemoved(words[0]));
        EXPECT_EQ(conj->GetLexemeId(), 0);
        // A new tree is built for the next row. The pointer is cleared together with the delete,
        // so that root does not go on pointing to freed nodes.
        delete root;
        root = nullptr;
    }
}

// won't it / do you / don't you: AUX child, inner clause with a pronoun
// subject and a trace of the auxiliary.
TEST_F(EngPolClauseTest, TagQuestionsBecomeNieprawdaz) {
    // The flag withNot puts "not" into the tag and tag is the expected outcome. The modal rows
    // differ in nothing but "not": "won't it" is a tag and "will it" is not, whereas "do you" is a
    // tag even without it.
    struct Row {
        const char* name;
        const char* aux;
        int auxCategory;
        bool withNot;
        bool tag;
    } rows[] = {
        {"won't it", "I-EMODAL_will", ID_MODAL, true, true},
        {"will it (no not after a modal)", "I-EMODAL_will", ID_MODAL, false, false},
        {"do you", "I-EAUX_do", ID_AUX, false, true},
        {"don't you", "I-EAUX_do", ID_AUX, true, true},
        {"isn't it", "I-EAUX_be", ID_AUX, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* aux = Leaf(row.aux, row.auxCategory, ID_COMPL);
        CParseTree* trace = Leaf(row.aux, row.auxCategory, ID_PRED);
        // The auxiliary stands twice in the tree, once fronted and once in its old place under the
        // VP. The reference runs from the copy in the VP to the fronted leaf, and marks the two as
        // one word.
        PT::AddReference(trace, aux);
        CParseTree* x = Node(ID_SNT, ID_PRED,
                             {Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_it", ID_PER_PRON, ID_PRED)}),
                              Node(ID_VP, ID_PRED, {trace})});
        // With "not" the inner clause gets one more SNT level, and x then means this outer level.
        // The removal check below is thus about the whole rest of the tag, as in SNT( aux, SNT(
        // not, SNT( it, VP ) ) ).
        if (row.withNot) x = Node(ID_SNT, ID_PRED, {Leaf("I-EADV_not", ID_NEG_ADV, ID_COMPL), x});
        CParseTree* s = Node(ID_SNT, ID_COMPL, {aux, x});
        Run(s, s);
        // For a tag both children go, but the clause node stays and carries the lexeme of the
        // Polish formula, with its role changed from ID_COMPL to ID_MOD. In the row that is no tag
        // the same four checks prove that nothing was touched.
        EXPECT_EQ(PT::IsRemoved(aux), row.tag);
        EXPECT_EQ(PT::IsRemoved(x), row.tag);
        EXPECT_EQ(s->GetLexemeId() == kNieprawdaz, row.tag);
        EXPECT_EQ(s->GetSyntRole(), row.tag ? ID_MOD : ID_COMPL);
        delete root;
        root = nullptr;
    }
}

// "chyba że" is two words, so it is put on the leaf as its own text with the lexeme id cleared to
// 0, while the category stays a conjunction. The English present in the condition becomes a locked
// future, as Polish says "chyba że będzie padać".
TEST_F(EngPolClauseTest, UnlessBecomesLiteralWithFutureCondition) {
    CParseTree* unless = Leaf("I-ECONJ0_unless", ID_CONJ0, ID_CONJUNCT);
    CParseTree* c = Node(ID_SNT, ID_COMPL, {Leaf("I-EVERB_rain", ID_VERB, ID_PRED)}, {{ID_TENSE, ID_F_PRESENT}});
    CParseTree* s = Node(ID_SNT, 0, {Node(ID_SNT, ID_PRED, {Leaf("I-EVERB_stay", ID_VERB, ID_PRED)}), unless, c});
    Run(s, s);
    EXPECT_EQ(unless->GetLexemeId(), 0);
    // The expected text is passed through CP1250 because of the "ż", which has different bytes in
    // that code page and in UTF-8. Both sides are made std::string so that the characters are
    // compared and not two addresses.
    EXPECT_EQ(std::string(unless->GetOwnText()), std::string(CP1250("chyba że")));
    EXPECT_EQ(unless->GetCategory(), ID_CONJ0);
    EXPECT_EQ(Raw(c, ID_TENSE), Locked(ID_F_FUTURE));
}

// If it rained, we would stay / If it rains, we will stay.
TEST_F(EngPolClauseTest, ConditionalAndFutureAfterIf) {
    {
        // The braces end the trace and the local nodes of this case before the next one begins.
        // This tree has no conjunction leaf: a past clause in the role ID_COMPL beside a clause
        // with "would" is enough for the rule.
        SCOPED_TRACE("past with would");
        CParseTree* c = Node(ID_SNT, ID_COMPL, {}, {{ID_TENSE, ID_F_PAST}});
        CParseTree* p = Node(ID_SNT, ID_PRED, {Leaf("I-EMODAL_would", ID_MODAL, ID_MOD)});
        CParseTree* s = Node(ID_SNT, 0, {c, p});
        Run(s, s);
        // Both clauses turn conditional, but the value is locked just on the condition. The main
        // clause also gets the past tense, since the Polish conditional is built on the past form:
        // "zostalibyśmy".
        EXPECT_EQ(Raw(c, ID_CONDIT), Locked(ID_F_CONDIT_Y));
        EXPECT_EQ(Raw(p, ID_CONDIT), ID_F_CONDIT_Y);
        EXPECT_EQ(p->GetMorphValue(ID_TENSE), ID_F_PAST);
        delete root;
        root = nullptr;
    }
    {
        SCOPED_TRACE("present after if with will");
        CParseTree* c = Node(ID_SNT, ID_COMPL, {}, {{ID_TENSE, ID_F_PRESENT}});
        CParseTree* p = Node(ID_SNT, ID_PRED, {Leaf("I-EMODAL_will", ID_MODAL, ID_MOD)});
        // Here "if" is a leaf of its own, and "will" in the main clause is what makes the present
        // after "if" a future: "jeśli będzie padać, zostaniemy".
        CParseTree* s = Node(ID_SNT, 0, {Leaf("I-ECONJ_if", ID_CONJ, ID_CONJUNCT), c, p});
        Run(s, s);
        EXPECT_EQ(Raw(c, ID_TENSE), Locked(ID_F_FUTURE));
        // The future of the main clause is looked for on the outer node s and not on p, which
        // holds "will".
        EXPECT_EQ(Raw(s, ID_TENSE), Locked(ID_F_FUTURE));
        // The present with "will" is a real condition, so no conditional value may appear on it.
        EXPECT_EQ(Raw(c, ID_CONDIT), 0);
    }
}

TEST_F(EngPolClauseTest, SeeYouOnlyWithoutSubject) {
    for (bool withSubject : {false, true}) {
        SCOPED_TRACE(withSubject ? "I see you" : "see you");
        CParseTree* vp = Node(ID_VP, ID_PRED,
                              {Leaf("I-EVERB_see", ID_VERB, ID_PRED), Leaf("I-EPRON_you", ID_NP, ID_OBJ)});
        std::vector<CParseTree*> children = {vp};
        // The subject goes in front of the verb phrase, where the rule has to find it.
        if (withSubject) children.insert(children.begin(), Node(ID_NP, ID_SUBJ, {}));
        CParseTree* s = Node(ID_SNT, 0, children, {{ID_VB_FORM, ID_F_IMP_FORM}});
        Run(s, s);
        // Comparing the two truth values covers both rows in one line: the text must be there
        // without a subject and must not be there with one. The phrase is plain ASCII, so no code
        // page conversion is needed.
        EXPECT_EQ(std::string(s->GetOwnText()) == "do zobaczenia", !withSubject);
        EXPECT_EQ(PT::IsRemoved(vp), !withSubject);
        delete root;
        root = nullptr;
    }
}

// Having finished (perfective) / doing: adverbial participles.
TEST_F(EngPolClauseTest, GerundClauseBecomesAdverbialParticiple) {
    // The aspect of the verb phrase chooses the participle: a perfective verb gives the form of
    // "skończywszy", an imperfective one that of "kończąc". The expected constant in each row is
    // the value that ID_VB_FORM must hold after the transfer.
    struct Row {
        const char* name;
        int perfect;
        int expected;
    } rows[] = {{"perfective", ID_F_PERFECT_Y, ID_IMSU_ADV}, {"imperfective", ID_F_PERFECT_N, ID_IMSW_ADV}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* have = Leaf("I-EAUX_have", ID_AUX, ID_MOD);
        CParseTree* verb = Leaf("I-EVERB_finish", ID_VERB, ID_PRED);
        CParseTree* vp = Node(ID_VP, ID_PRED, {have, verb}, {{ID_VB_FORM, kGerundForm}, {ID_PERFECT, row.perfect}});
        CParseTree* s = Node(ID_SNT, ID_MOD, {vp});
        Run(s, s);
        // "have" has no place in a Polish participle, so it goes in both rows, while the main verb
        // must still be handed on to be transferred.
        EXPECT_TRUE(Gone(have));
        EXPECT_TRUE(transfer.WasGiven(verb));
        EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), row.expected);
        delete root;
        root = nullptr;
    }
}

// "loved writing poems": the gerund clause after a verb is the Polish infinitive.
TEST_F(EngPolClauseTest, GerundComplementOfAVerbBecomesAnInfinitive) {
    // The verb phrase has the same gerund form as in the participle test. What differs is the
    // place of the clause: it has the role ID_PRED_COMP and stands under a VP next to a verb,
    // where the other one was a modifier at the top.
    CParseTree* verb = Leaf("I-EVERB_finish", ID_VERB, ID_PRED);
    CParseTree* vp = Node(ID_VP, ID_PRED, {verb}, {{ID_VB_FORM, kGerundForm}});
    CParseTree* s = Node(ID_SNT, ID_PRED_COMP, {vp});
    CParseTree* outer = Node(ID_VP, ID_PRED, {Leaf("I-EVERB_see", ID_VERB, ID_PRED), s});
    Run(outer, s);
    // The infinitive is locked on the verb phrase inside the clause and not on the clause node.
    EXPECT_EQ(Raw(vp, ID_VB_FORM), Locked(ID_F_INF_FORM));
}

// The English subject of "go" is the person who gets the permission, which Polish puts in the
// dative: "pozwolić mu iść". The rule lifts the noun phrase out of the clause into the verb phrase
// of "let" and replaces its accusative, and the clause left behind becomes an infinitive.
TEST_F(EngPolClauseTest, LetHimGoMovesTheSubjectAsLockedDative) {
    CParseTree* let = Leaf("I-EVERB_let", ID_VERB, ID_PRED);
    CParseTree* him = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED)}, {{ID_CASE, ID_F_ACC}});
    // The mode ID_F_BARE_INF marks the clause as an infinitive without "to", the form that follows
    // "let".
    CParseTree* s = Node(ID_SNT, ID_PRED_COMP, {him, Node(ID_VP, ID_PRED, {Leaf("I-EVERB_go", ID_VERB, ID_PRED)})},
                         {{ID_MODE, ID_F_BARE_INF}});
    CParseTree* vp = Node(ID_VP, ID_PRED, {let, s});
    Run(vp, s);
    EXPECT_EQ(him->GetParent(), vp);
    // Index 1 is the place between "let" at 0 and the rest of the clause, so the order stays verb,
    // person, infinitive. The parent and the index are both checked, since a move has to keep the
    // two in step.
    EXPECT_EQ(him->GetIndexInParent(), 1);
    EXPECT_EQ(him->GetSyntRole(), ID_IOBJ);
    EXPECT_EQ(Raw(him, ID_CASE), Locked(ID_F_DAT));
    EXPECT_EQ(s->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
}

// let us go: SNT(VP(let, SNT/OBJ(NP/SUBJ(us), VP(go)))).
TEST_F(EngPolClauseTest, LetUsGivesTheImperativeOfTheFirstPersonPlural) {
    // Unlike "let him go", this one keeps neither "let" nor the pronoun: Polish has a form of its
    // own for it, as in "chodźmy". Here the clause with "us" has the role ID_OBJ, and Run gets the
    // whole sentence and not the inner clause.
    CParseTree* let = Leaf("I-EVERB_let", ID_VERB, ID_PRED);
    CParseTree* pronoun = Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED);
    // The leaf is made with the lexeme of "him", so its text is the one thing that says "us".
    pronoun->SetText("us");
    CParseTree* us = Node(ID_NP, ID_SUBJ, {pronoun}, {{ID_CASE, ID_F_ACC}});
    CParseTree* go = Node(ID_VP, ID_PRED, {Leaf("I-EVERB_go", ID_VERB, ID_PRED)});
    CParseTree* s = Node(ID_SNT, 0, {Node(ID_VP, ID_PRED, {let, Node(ID_SNT, ID_OBJ, {us, go})})});
    Run(s, s);
    EXPECT_TRUE(Gone(let));
    EXPECT_TRUE(Gone(us));
    // With the pronoun gone there is no subject left to agree with, so person and number are
    // written on the verb phrase itself and locked together with the form.
    EXPECT_EQ(Raw(go, ID_VB_FORM), Locked(ID_F_IMP_FORM));
    EXPECT_EQ(Raw(go, ID_PERSON), Locked(ID_F_FIRST_P));
    EXPECT_EQ(Raw(go, ID_NUMBER), Locked(ID_F_PLURAL));
}

// Polish weather verbs have no subject: "it rains" is "pada". The verb can't take its agreement
// from a removed noun phrase, so the rule writes third person, singular and neuter on the verb
// leaf; the neuter shows in the past form "padało". The aspect is set to imperfective.
TEST_F(EngPolClauseTest, ItRainsLosesTheSubject) {
    CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_it", ID_PER_PRON, ID_PRED)});
    CParseTree* verb = Leaf("I-EVERB_rain", ID_VERB, ID_PRED);
    CParseTree* vp = Node(ID_VP, ID_PRED, {verb});
    CParseTree* s = Node(ID_SNT, 0, {subject, vp});
    Run(s, s);
    EXPECT_TRUE(PT::IsRemoved(subject));
    EXPECT_EQ(Raw(verb, ID_GENDER), Locked(ID_F_NEUT));
    EXPECT_EQ(verb->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    EXPECT_EQ(verb->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), ID_F_PERFECT_N);
}

// There is no bread -> "nie ma chleba"; there is bread -> agreement with it.
TEST_F(EngPolClauseTest, ExistentialClauses) {
    {
        // The present "is" with "no" turns into the impersonal "ma" with negation, and what is
        // missing goes into the genitive. The verb is fixed as neuter singular, because it does
        // not agree with the bread.
        SCOPED_TRACE("there is no");
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON0_there", ID_PRON0, ID_PRED)});
        CParseTree* be = Leaf("I-EAUX_is", ID_AUX, ID_PRED);
        CParseTree* no = Leaf("I-EDET0_no", ID_DET0, ID_DETERM);
        CParseTree* object = Node(ID_NP, ID_OBJ, {no, Leaf("I-ENOUN0_bread", ID_NOUN0, ID_PRED)});
        CParseTree* s = Node(ID_SNT, 0, {subject, Node(ID_VP, ID_PRED, {be, object})}, {{ID_TENSE, ID_F_PRESENT}});
        Run(s, s);
        EXPECT_TRUE(PT::IsRemoved(subject));
        EXPECT_EQ(Raw(object, ID_CASE), Locked(ID_F_GEN));
        EXPECT_EQ(be->GetLexemeId(), Id("I-PV-ma"));
        EXPECT_EQ(be->GetMorphValue(ID_NEG), ID_F_NEG_Y);
        EXPECT_EQ(be->GetMorphValue(ID_GENDER), ID_F_NEUT);
        EXPECT_EQ(be->GetMorphValue(ID_NUMBER), ID_F_SING);
        delete root;
        root = nullptr;
    }
    {
        // Here the verb phrase starts with the noun phrase, so "no" is its first word, and the
        // tense is past. The determiner becomes "żaden", and the verb keeps its lexeme, as "ma"
        // serves the present while the past is "nie było".
        SCOPED_TRACE("there is no, with no leftmost");
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON0_there", ID_PRON0, ID_PRED)});
        CParseTree* no = Leaf("I-EDET0_no", ID_DET0, ID_DETERM);
        CParseTree* vp = Node(ID_VP, ID_PRED,
                              {Node(ID_NP, ID_OBJ, {no, Leaf("I-ENOUN0_bread", ID_NOUN0, ID_PRED)}),
                               Leaf("I-EAUX_is", ID_AUX, ID_PRED)});
        CParseTree* s = Node(ID_SNT, 0, {subject, vp}, {{ID_TENSE, ID_F_PAST}});
        Run(s, s);
        EXPECT_EQ(no->GetLexemeId(), Id("I-PDETP-żaden"));
        // The leaf was not kept in a variable, so it is looked up by category and role among the
        // children of the verb phrase.
        EXPECT_EQ(PT::FindChild(vp, ID_AUX, ID_PRED)->GetLexemeId(), Id("I-EAUX_is")) << "past: no \"ma\"";
        delete root;
        root = nullptr;
    }
    {
        // Without "no" the bread is what the sentence is about, so it becomes a locked nominative
        // and the verb agrees with it.
        SCOPED_TRACE("there is");
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON0_there", ID_PRON0, ID_PRED)});
        CParseTree* object = Node(ID_NP, ID_OBJ, {Leaf("I-ENOUN0_bread", ID_NOUN0, ID_PRED)});
        CParseTree* vp = Node(ID_VP, ID_PRED, {Leaf("I-EAUX_be", ID_AUX, ID_PRED), object});
        CParseTree* s = Node(ID_SNT, 0, {subject, vp}, {{ID_TENSE, ID_F_PRESENT}});
        Run(s, s);
        EXPECT_TRUE(PT::IsRemoved(subject));
        EXPECT_EQ(Raw(object, ID_CASE), Locked(ID_F_NOM));
        // Agreement is stored as one number on both nodes: the verb phrase is the destination and
        // the noun phrase the source. The check against 0 comes first, because two links that were
        // never set would also compare equal.
        EXPECT_NE(vp->GetPropertyValue(ID_ADJUST_DESTINATION), 0);
        EXPECT_EQ(vp->GetPropertyValue(ID_ADJUST_DESTINATION), object->GetPropertyValue(ID_ADJUST_SOURCE));
    }
}

// The tree has no subject and the mode is ID_F_IMP in each row, so the verb and the tense decide.
// "let" must be left out because it has rules of its own, and a past tense can't be a command.
TEST_F(EngPolClauseTest, ImperativeIsLockedSecondPersonSingular) {
    struct Row {
        const char* name;
        const char* verb;
        int tense;
        bool imperative;
    } rows[] = {{"come!", "I-EVERB_come", ID_F_PRESENT, true},
                {"let is left alone", "I-EVERB_let", ID_F_PRESENT, false},
                {"past tense", "I-EVERB_come", ID_F_PAST, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* vp = Node(ID_VP, ID_PRED, {Leaf(row.verb, ID_VERB, ID_PRED)}, {{ID_TENSE, row.tense}});
        CParseTree* s = Node(ID_SNT, 0, {vp}, {{ID_MODE, ID_F_IMP}});
        Run(s, s);
        // Person and form are expected on the clause node, while the tense that stops the rule is
        // read from the verb phrase. Each comparison also proves that the lock is absent in the
        // rows that are no imperative.
        EXPECT_EQ(Raw(s, ID_PERSON) == Locked(ID_F_SECOND_P), row.imperative);
        EXPECT_EQ(Raw(s, ID_VB_FORM) == Locked(ID_F_IMP_FORM), row.imperative);
        delete root;
        root = nullptr;
    }
}

// "zamiast" is one word for two, so the leaf of "instead" takes its lexeme and "of" is removed.
// The two leaves stand under a PREP node of their own, and the node after it is a clause, as in
// "instead of going".
TEST_F(EngPolClauseTest, InsteadOfBecomesZamiast) {
    CParseTree* instead = Leaf("I-EADV0_instead", ID_ADV0, ID_PRED);
    CParseTree* of = Leaf("I-EPREP_of", ID_PREP, ID_MOD);
    CParseTree* s = Node(ID_SNT, ID_MOD, {Node(ID_PREP, ID_MOD, {instead, of}), Node(ID_SNT, ID_COMPL, {})});
    Run(s, s);
    EXPECT_EQ(instead->GetLexemeId(), Id("I-PPREP-zamiast"));
    EXPECT_TRUE(PT::IsRemoved(of));
}

// NP( man, SNT MOD( NP COMPL( ... ), SNT PRED( VP PRED ) ) ) with the
// relative element referring to the man.
TEST_F(EngPolClauseTest, RelativeClausesGetKtory) {
    // The rows need trees of different shapes, so each one brings two functions. The first builds
    // the fronted noun phrase around a reference to the antecedent, the second looks at the same
    // phrase after the transfer.
    struct Row {
        const char* name;
        std::function<CParseTree*(CParseTree* antecedent)> element;   // the NP COMPL
        std::function<void(CParseTree* element)> check;
    };
    // Three ways to say the relative word lead to the same result, a DP with "który". A pronoun
    // such as "whom" is turned into it directly; "which" with a copy of the noun becomes the head
    // and the copy goes; and where English has no relative word, the empty phrase itself becomes
    // "który", since Polish can't leave it out.
    Row rows[] = {
        {"the man whom I saw",
         [&](CParseTree* man) {
             CParseTree* whom = Leaf("I-EPRON0_whom", ID_PRON0, ID_PRED);
             PT::AddReference(whom, man);
             return Node(ID_NP, ID_COMPL, {whom});
         },
         [&](CParseTree* element) {
             CParseTree* whom = element->GetChildren()[0];
             // The pronoun has become a determiner lexeme that stands alone, so its reference to
             // the noun is cut and the phrase around it changes from NP to DP.
             EXPECT_EQ(whom->GetLexemeId(), Id("I-PDETP-który"));
             EXPECT_EQ(whom->GetRefTarget(), nullptr);
             EXPECT_EQ(element->GetCategory(), ID_DP);
         }},
        {"the book which I read",
         [&](CParseTree* man) {
             CParseTree* trace = Leaf("I-ENOUN0_book", ID_NP, ID_PRED);
             PT::AddReference(trace, man);
             return Node(ID_NP, ID_COMPL, {Leaf("I-EDET0_which", ID_DET0, ID_DETERM), trace});
         },
         [&](CParseTree* element) {
             EXPECT_EQ(element->GetChildren()[0]->GetLexemeId(), Id("I-PDETP-który"));
             // "which" came in as the determiner of the noun copy. That copy is removed, so
             // "który" must take over the role ID_PRED, or the phrase would have no head.
             EXPECT_EQ(element->GetChildren()[0]->GetSyntRole(), ID_PRED);
             EXPECT_TRUE(PT::IsRemoved(element->GetChildren()[1]));
             EXPECT_EQ(element->GetCategory(), ID_DP);
         }},
        {"the man I saw (ordinary)",
         [&](CParseTree* man) {
             // This phrase has no children and no lexeme; its reference to the antecedent is all
             // that tells the rule what it stands for.
             CParseTree* trace = Node(ID_NP, ID_PRED, {});
             PT::AddReference(trace, man);
             return Node(ID_NP, ID_COMPL, {trace});
         },
         [&](CParseTree* element) {
             EXPECT_EQ(element->GetChildren()[0]->GetLexemeId(), Id("I-PDETP-który"));
             EXPECT_EQ(element->GetChildren()[0]->GetRefTarget(), nullptr);
             EXPECT_EQ(element->GetCategory(), ID_DP);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The noun has to exist before the element is built, because the row function adds a
        // reference to it. It then becomes the sister of the relative clause under one noun
        // phrase.
        CParseTree* man = Leaf("I-ENOUN0_man", ID_NOUN0, ID_PRED);
        CParseTree* element = row.element(man);
        CParseTree* s = Node(ID_SNT, ID_MOD,
                             {element, Node(ID_SNT, ID_PRED, {Node(ID_VP, ID_PRED, {Leaf("I-EVERB_see", ID_VERB,
                                                                                           ID_PRED)})})});
        CParseTree* np = Node(ID_NP, ID_OBJ, {man, s});
        // Just the relative clause is transferred; the noun phrase is passed as the top so that
        // the clause has its antecedent in reach.
        Run(np, s);
        row.check(element);
        delete root;
        root = nullptr;
    }
}

// "whose" says that the noun belongs to the antecedent, so "który" is genitive whatever the case
// of "car" is: "którego samochód". The lock holds that case. The fronted phrase changes from a
// noun phrase in the role ID_COMPL to a DP with the role of a determiner.
TEST_F(EngPolClauseTest, WhoseIsALockedGenitiveDeterminer) {
    CParseTree* man = Leaf("I-ENOUN0_man", ID_NOUN0, ID_PRED);
    CParseTree* whose = Leaf("I-EDET0_whose", ID_DET0, ID_DETERM);
    // This reference is what sets the tree apart from the untraced "whose" in the next test, where
    // the phrase is not turned into a determiner.
    PT::AddReference(whose, man);
    CParseTree* element = Node(ID_NP, ID_COMPL, {whose, Leaf("I-ENOUN0_car", ID_NOUN0, ID_PRED)});
    CParseTree* s = Node(ID_SNT, ID_MOD, {element, Node(ID_SNT, ID_PRED, {})});
    CParseTree* np = Node(ID_NP, ID_OBJ, {man, s});
    Run(np, s);
    EXPECT_EQ(whose->GetLexemeId(), Id("I-PDETP-który"));
    EXPECT_EQ(Raw(whose, ID_CASE), Locked(ID_F_GEN));
    EXPECT_EQ(whose->GetRefTarget(), nullptr);
    EXPECT_EQ(element->GetCategory(), ID_DP);
    EXPECT_EQ(element->GetSyntRole(), ID_DETERM);
}

// whose before its noun with no trace in the clause: the noun phrase of whose is the
// clause's subject ("whose brother is a doctor") or stands before a clause with a
// subject ("whose car I bought").
TEST_F(EngPolClauseTest, UntracedWhoseAgreesWithTheNounInTheGenitive) {
    // The loop runs the same fronted phrase before two kinds of rest. In the first a bare verb
    // phrase follows and the clause has no other subject; in the second a full clause follows with
    // a subject of its own.
    for (bool subjectShape : {true, false}) {
        SCOPED_TRACE(subjectShape ? "whose brother is a doctor" : "whose car I bought");
        CParseTree* man = Leaf("I-ENOUN0_man", ID_NOUN0, ID_PRED);
        CParseTree* whose = Leaf("I-EDET0_whose", ID_DET0, ID_DETERM);
        // The phrase starts with the role ID_DUMMY, and no reference is added to "whose", so the
        // rule has to work from the shape of the clause.
        CParseTree* element = Node(ID_NP, ID_DUMMY, {whose, Leaf("I-ENOUN0_car", ID_NOUN0, ID_PRED)});
        CParseTree* rest =
            subjectShape ? Node(ID_VP, ID_PRED, {Leaf("I-EVERB_see", ID_VERB, ID_PRED)})
                         : Node(ID_SNT, ID_PRED, {Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_it", ID_PER_PRON, ID_PRED)}),
                                                  Node(ID_VP, ID_PRED, {Leaf("I-EVERB_see", ID_VERB, ID_PRED)})});
        CParseTree* s = Node(ID_SNT, ID_MOD, {element, rest});
        CParseTree* np = Node(ID_NP, ID_OBJ, {man, s});
        Run(np, s);
        EXPECT_EQ(whose->GetLexemeId(), Id("I-PDETP-który"));
        EXPECT_EQ(Raw(whose, ID_CASE), Locked(ID_F_GEN));
        // What matters here is that the link exists; its number is not compared with that of the
        // noun.
        EXPECT_TRUE(whose->FindProperty(ID_ADJUST_DESTINATION) != nullptr) << "agrees with the noun";
        // "whose brother" becomes the subject because the verb phrase beside it has none, whereas
        // "whose car" keeps its role, as the clause after it already has a subject.
        EXPECT_EQ(element->GetSyntRole(), subjectShape ? ID_SUBJ : ID_DUMMY);
        delete root;
        root = nullptr;
    }
}

// What is your name? SNT( NP COMPL(what), SNT PRED( AUX is COMPL,
// SNT PRED( NP SUBJ(your name), VP PRED( AUX trace ) ) ) )
TEST_F(EngPolClauseTest, WhatIsBecomesJakiAgreeingWithTheSubject) {
    // The question turns into the pattern of "jakie jest twoje imię": "what" becomes a determiner
    // lexeme, and the phrase around it agrees with the name. The name is locked in the nominative
    // as the subject.
    CParseTree* what = Leaf("I-EPRON0_what", ID_PRON0, ID_PRED);
    CParseTree* element = Node(ID_NP, ID_COMPL, {what});
    CParseTree* fronted = Leaf("I-EAUX_be", ID_AUX, ID_COMPL);
    CParseTree* trace = Leaf("I-EAUX_be", ID_AUX, ID_PRED);
    PT::AddReference(trace, fronted);
    CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-ENOUN0_name", ID_NOUN0, ID_PRED)});
    CParseTree* p = Node(ID_SNT, ID_PRED, {fronted, Node(ID_SNT, ID_PRED, {subject, Node(ID_VP, ID_PRED, {trace})})});
    CParseTree* s = Node(ID_SNT, 0, {element, p}, {{ID_MODE, ID_F_INDQ}});
    Run(s, s);
    // "is" stands in the tree twice, and one of the two must go. Here the fronted one stays, right
    // after the question word, and the copy in the verb phrase is dropped.
    EXPECT_TRUE(Gone(trace));
    EXPECT_FALSE(PT::IsRemoved(fronted));
    EXPECT_EQ(what->GetLexemeId(), Id("I-PDETP-jaki"));
    EXPECT_EQ(Raw(subject, ID_CASE), Locked(ID_F_NOM));
    EXPECT_NE(element->GetPropertyValue(ID_ADJUST_DESTINATION), 0);
}

// Don't you know? SNT( VERB do COMPL, SNT PRED( NEG-ADV not COMPL,
// SNT PRED( NP SUBJ, VP PRED( trace, know ) ) ) )
TEST_F(EngPolClauseTest, FrontedVerbAndNotBecomeVerbNegation) {
    // Polish needs no helper verb here: the question is "nie wiesz?". So "do" and the adverb "not"
    // both go, and the negation is moved to the verb phrase of "know".
    CParseTree* fronted = Leaf("I-EAUX_do", ID_VERB, ID_COMPL);
    CParseTree* trace = Leaf("I-EAUX_do", ID_VERB, ID_MOD);
    PT::AddReference(trace, fronted);
    CParseTree* notAdverb = Leaf("I-EADV_not", ID_NEG_ADV, ID_COMPL);
    // The copy of "do" stands in the verb phrase as a modifier beside the real verb, so the phrase
    // keeps its head when the helper goes.
    CParseTree* vp = Node(ID_VP, ID_PRED, {trace, Leaf("I-EVERB_know", ID_VERB, ID_PRED)});
    CParseTree* inner = Node(ID_SNT, ID_PRED,
                             {Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_you", ID_PER_PRON, ID_PRED)}), vp});
    CParseTree* s = Node(ID_SNT, 0, {fronted, Node(ID_SNT, ID_PRED, {notAdverb, inner})}, {{ID_MODE, ID_F_INDQ}});
    Run(s, s);
    EXPECT_TRUE(PT::IsRemoved(fronted));
    // The link between the two copies must be cut at both ends: the copy may no longer lead to the
    // removed leaf, and the removed leaf may not keep its index property.
    EXPECT_EQ(trace->GetRefTarget(), nullptr);
    EXPECT_EQ(FindIndexedProperty(fronted), nullptr);
    EXPECT_TRUE(PT::IsRemoved(notAdverb));
    // The outer clause is set to not negated and the inner verb phrase to negated, so that the
    // sentence carries one negation, at the verb.
    EXPECT_EQ(s->GetMorphValue(ID_NEG), ID_F_NEG_N);
    EXPECT_EQ(vp->GetMorphValue(ID_NEG), ID_F_NEG_Y);
}

// A plain "we stay" has none of the words that the rules look for, so the tree must come back with
// its nodes in place.
TEST_F(EngPolClauseTest, ClauseWithoutMatchingWordsOnlyTransfersChildren) {
    CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_we", ID_PER_PRON, ID_PRED)});
    CParseTree* vp = Node(ID_VP, ID_PRED, {Leaf("I-EVERB_stay", ID_VERB, ID_PRED)});
    CParseTree* s = Node(ID_SNT, 0, {subject, vp}, {{ID_MODE, ID_F_IND}});
    EXPECT_EQ(Run(s, s), s);
    EXPECT_FALSE(PT::IsRemoved(subject));
    EXPECT_FALSE(PT::IsRemoved(vp));
    // The two nodes given on are the direct children, the subject and the verb phrase. A larger
    // count would mean that a rule had also sent on something else.
    EXPECT_EQ(transfer.given.size(), 2u);
    // A null clause is accepted and gives null back.
    EXPECT_EQ(transfer.TransferSentence(nullptr), nullptr);
}

// I want him to come -> "chcę, żeby przyszedł": "bym" agreeing with him.
TEST_F(EngPolClauseTest, InfinitiveWithOwnSubjectGetsBym) {
    // The two rows have the same tree and differ just in the governing verb. "want" takes a full
    // clause in Polish and sets off the rewriting, "require" must leave the infinitive as it is.
    for (const char* governor : {"I-EVERB_want", "I-EVERB_require"}) {
        SCOPED_TRACE(governor);
        // The comparison goes through std::string, since two char pointers would be compared by
        // address.
        const bool applies = std::string(governor) == "I-EVERB_want";
        CParseTree* to = Leaf("I-EMODAL_to", ID_MODAL, ID_MOD);
        CParseTree* verb = Leaf("I-EVERB_come", ID_VERB, ID_PRED);
        CParseTree* vp = Node(ID_VP, ID_PRED, {to, verb});
        CParseTree* him = Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED, {{ID_PERSON, ID_F_THIRD_P}});
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {him});
        CParseTree* s = Node(ID_SNT, ID_COMPL, {subject, vp}, {{ID_VB_FORM, kToInfinitiveForm}});
        CParseTree* outer = Node(ID_VP, ID_PRED, {Leaf(governor, ID_VERB, ID_PRED), s});
        Run(outer, s);
        EXPECT_EQ(Gone(to), applies);
        EXPECT_EQ(transfer.WasGiven(verb), applies);
        if (applies) {
            // The new word is put in front as child 0, so the clause goes from two children to
            // three. The other branch checks that the count is still 2.
            CParseTree* bym = s->GetChildren()[0];
            EXPECT_EQ(bym->GetLexemeId(), kBym);
            EXPECT_EQ(bym->GetSyntRole(), ID_MOD);
            // The destination number on the new word equals the source number of the subject, so
            // its ending follows the person: "by" for him, "byś" for you.
            EXPECT_EQ(bym->GetPropertyValue(ID_ADJUST_DESTINATION), subject->GetPropertyValue(ID_ADJUST_SOURCE));
            EXPECT_EQ(vp->GetSyntRole(), ID_COMPL);
            EXPECT_EQ(Raw(vp, ID_TENSE), Locked(ID_F_PAST));
            // The stored value is the bare lock mark, with neither of the two aspect values under
            // it.
            EXPECT_EQ(Raw(vp, ID_PERFECT), kLockMark);
            EXPECT_EQ(Raw(subject, ID_CASE), Locked(ID_F_NOM));
            // The clause loses its infinitive form, because it now has a verb in the past and a
            // subject in the nominative.
            EXPECT_EQ(s->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        } else {
            EXPECT_EQ(s->GetChildCount(), 2);
        }
        delete root;
        root = nullptr;
        // WasGiven looks nodes up by pointer. The nodes of this row are freed, and a new node may
        // get the same address, so an old entry left in the list could answer yes for the next
        // governor.
        transfer.given.clear();
    }
}

// (the man) he talked to: a PP with the pronoun "on" after the preposition.
TEST_F(EngPolClauseTest, PrepositionAfterClauseGetsPronoun) {
    // The rule may add a pronoun just where the preposition has nothing to govern. A phrase node
    // after it could be its object, so that row must stay unchanged.
    for (bool phraseNodeAfter : {false, true}) {
        SCOPED_TRACE(phraseNodeAfter ? "a phrase node after the preposition" : "only words after it");
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED)});
        CParseTree* clause = Node(ID_SNT, ID_PRED, {subject, Node(ID_VP, ID_PRED, {})});
        CParseTree* prep = Leaf("I-EPREP_to", ID_PREP, ID_COMPL);
        std::vector<CParseTree*> children = {clause, prep};
        if (phraseNodeAfter) children.push_back(Node(ID_NP, ID_MOD, {}));
        CParseTree* s = Node(ID_SNT, ID_MOD, children);
        Run(s, s);
        // If the rule fired, the preposition has a new parent between it and the clause; otherwise
        // the parent is still the clause.
        CParseTree* pp = prep->GetParent();
        EXPECT_EQ(pp != s, !phraseNodeAfter);
        if (!phraseNodeAfter) {
            EXPECT_EQ(pp->GetCategory(), ID_PP);
            // The new PP takes over the role and the place of the preposition: ID_COMPL at index
            // 1, after the inner clause. The preposition in turn becomes the head with ID_PRED.
            EXPECT_EQ(pp->GetSyntRole(), ID_COMPL);
            EXPECT_EQ(pp->GetIndexInParent(), 1);
            EXPECT_EQ(prep->GetSyntRole(), ID_PRED);
            // The call of at checks the index, so a PP without the noun phrase ends in an
            // exception and not in a read past the end.
            CParseTree* np = pp->GetChildren().at(1);
            EXPECT_EQ(np->GetSyntRole(), ID_MOD);
            EXPECT_EQ(np->GetChildren().at(0)->GetLexemeId(), kOn);
            EXPECT_EQ(np->GetPropertyValue(ID_ADJUST_DESTINATION), subject->GetPropertyValue(ID_ADJUST_SOURCE));
        }
        delete root;
        root = nullptr;
    }
}

// somebody who came: "ktoś, kto przyszedł".
TEST_F(EngPolClauseTest, SomebodyWhoGetsKto) {
    // The antecedent already has a Polish lexeme here, since it was transferred before the clause.
    // It is "ktoś", which goes with "kto" and not with "który".
    CParseTree* somebody = Leaf("I-PPRON-ktoś", ID_PRON0, ID_PRED);
    CParseTree* who = Leaf("I-EPRON0_who", ID_PRON0, ID_PRED);
    PT::AddReference(who, somebody);
    CParseTree* relativeSubject = Leaf("I-EPRON0_who", ID_NP, ID_SUBJ);
    // The references form a chain: the subject inside the clause leads to the fronted "who", and
    // that one leads to "somebody". Both links must be gone afterwards.
    PT::AddReference(relativeSubject, who);
    CParseTree* s = Node(ID_SNT, ID_MOD,
                         {Node(ID_NP, ID_COMPL, {who}),
                          Node(ID_SNT, ID_PRED, {relativeSubject, Node(ID_VP, ID_PRED, {})})});
    CParseTree* np = Node(ID_NP, ID_SUBJ, {somebody, s});
    Run(np, s);
    EXPECT_EQ(s->GetMorphValue(ID_GENDER), ID_F_NEUT);
    EXPECT_TRUE(PT::IsRemoved(who));
    EXPECT_EQ(who->GetRefTarget(), nullptr);
    // "kto" lands on the subject inside the clause and the fronted "who" is removed, so the word
    // appears once.
    EXPECT_EQ(relativeSubject->GetLexemeId(), Id("I-PPRON-kto"));
    EXPECT_EQ(relativeSubject->GetRefTarget(), nullptr);
}

// When the question word before the clause is already "jaki", the rule for "what is" has chosen
// the fronted verb as the one to keep. The rule that drops a fronted verb must then hold back, or
// the question would lose the verb it needs.
TEST_F(EngPolClauseTest, FrontedVerbStaysUnderARewrittenWhatQuestion) {
    CParseTree* fronted = Leaf("I-EAUX_do", ID_VERB, ID_COMPL);
    CParseTree* trace = Leaf("I-EAUX_do", ID_VERB, ID_MOD);
    PT::AddReference(trace, fronted);
    CParseTree* s = Node(ID_SNT, ID_PRED, {fronted, Node(ID_SNT, ID_PRED, {trace})}, {{ID_MODE, ID_F_INDQ}});
    // The determiner is built with its Polish lexeme from the start, which gives the tree the
    // state that the rewriting of "what" leaves behind.
    CParseTree* top = Node(ID_SNT, 0, {Node(ID_NP, ID_COMPL, {Leaf("I-PDETP-jaki", ID_DET0, ID_PRED)}), s});
    // The inner clause is transferred and not the top, so the rule finds "jaki" outside its own
    // clause, in the sister node before it.
    Run(top, s);
    EXPECT_FALSE(PT::IsRemoved(fronted));
    // The reference from the copy to the fronted verb must be intact as well, not just the leaf.
    EXPECT_EQ(trace->GetRefTarget(), fronted);
}

// ..., wouldn't he: the tag clause and the comma before it go.
TEST_F(EngPolClauseTest, WouldTagGoesWithItsComma) {
    // The comma is a sister of the tag clause, so the rule has to reach out of its own clause to
    // remove it. Unlike the tags that turn into a formula, this clause goes as a whole; a comma
    // left behind would close the sentence with nothing after it.
    CParseTree* comma = Word(",", {{ID_COMMA, ID_DELIM}});
    CParseTree* s = Node(ID_SNT, ID_COMPL,
                         {Leaf("I-EMODAL_would", ID_MODAL, ID_COMPL),
                          Node(ID_SNT, ID_PRED,
                               {Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED),
                                Leaf("I-EMODAL_would", ID_MODAL, ID_PRED)})});
    CParseTree* top = Node(ID_SNT, 0, {Node(ID_SNT, ID_PRED, {}), comma, s});
    Run(top, s);
    EXPECT_TRUE(PT::IsRemoved(comma));
    EXPECT_TRUE(PT::IsRemoved(s));
}

// it is me: the copula goes, "me" is the locked nominative predicate.
TEST_F(EngPolClauseTest, ItIsMeDropsTheCopula) {
    // Polish says "to ja", with no verb between the two. The pronoun phrase takes over the role
    // ID_PRED from the removed copula and must be nominative, although English has the object form
    // "me".
    CParseTree* be = Leaf("I-EAUX_be", ID_AUX, ID_PRED);
    CParseTree* me = Node(ID_NP, ID_OBJ, {Leaf("I-EPRON_him", ID_PER_PRON, ID_PRED)});
    CParseTree* s = Node(ID_SNT, 0,
                         {Node(ID_NP, ID_SUBJ, {Leaf("I-EPRON_it", ID_PER_PRON, ID_PRED)}),
                          Node(ID_VP, ID_PRED, {be, me})});
    Run(s, s);
    EXPECT_TRUE(PT::IsRemoved(be));
    EXPECT_EQ(me->GetSyntRole(), ID_PRED);
    EXPECT_EQ(Raw(me, ID_CASE), Locked(ID_F_NOM));
}

// The rules ask which lexemes the clause holds before they search it: a
// lexeme one rule gives ("that" made "this") is there for the rules after it.
TEST_F(EngPolClauseTest, ThatMadeThisIsSeenByTheRuleOfThis) {
    // Two rules have to work one after the other here. The first changes the lexeme of "that" to
    // the one of "this", the second finds "this" and sets the neuter gender, as in "to jest". If
    // the set of lexemes were collected once and not brought up to date, the second rule would be
    // skipped and the gender would be missing.
    CParseTree* demonstrative = Leaf("I-EDET0_that", ID_DET0, ID_PRED);
    CParseTree* vp = Node(ID_VP, ID_PRED,
                          {Node(ID_VP, ID_PRED, {Leaf("I-EAUX_be", ID_AUX, ID_PRED)}),
                           Leaf("I-EAUX_is", ID_AUX, ID_PRED)});
    CParseTree* s = Node(ID_SNT, 0, {Node(ID_NP, ID_SUBJ, {demonstrative}), vp});
    Run(s, s);
    EXPECT_EQ(demonstrative->GetLexemeId(), Id("I-EDET0_this"));
    // The gender is compared without Locked, so here the value must be stored without the lock
    // mark.
    EXPECT_EQ(Raw(demonstrative, ID_GENDER), ID_F_NEUT);
}

}  // namespace
