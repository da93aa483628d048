// English-to-Polish verb rules run right before the verb-form stage: chosen
// Polish verbs, locked object cases, restructured clauses and the go-on flag.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/EngPolVerbLexicalTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <functional>

using namespace verblexical_kit;

namespace {

using T = ParseTreeTools;

// One table row. Run builds a fresh tree with build, applies the rules to the node "vp" and hands
// the same tree to check, so rows share no nodes and can be added or reordered freely. A row whose
// build makes no node named "vp" has nothing for Run to work on.
struct Case {
    const char* name;
    std::function<void(TreeBuilder&)> build;      // the VP is the node "vp"
    bool goOn;                                     // expected flag
    std::function<void(TreeBuilder&)> check;
};

bool Removed(CParseTree* node) { return T::IsRemoved(node); }
// Reads the stored value with its lock bit, so a check can tell a locked value from a plain one.
// Compare against value | kLock when the lock matters; kLock alone means a locked zero, and plain
// 0 means neither a value nor a lock.
int Raw(CParseTree* node, int key) { return node->GetMorphValueRaw(key); }

class VerbLexicalRulesTest : public VerbLexicalTest {
protected:
    // The base set-up runs first because the line after it already uses english. The added entry
    // pairs the school noun with the location concept, which the "go to a location" row relies on.
    void SetUp() override {
        VerbLexicalTest::SetUp();
        english->members.insert({Id("I-ENOUN0_school"), Id("WN-EN-location")});
    }
    // Runs each row on its own tree. SCOPED_TRACE puts the row's name into any failure message,
    // which matters because all rows share the same assertion lines.
    void Run(const std::vector<Case>& cases) {
        for (const Case& row : cases) {
            SCOPED_TRACE(row.name);
            TreeBuilder tree;
            row.build(tree);
            // The flag starts as the opposite of the expected value, so a call that never writes
            // it fails: a row expecting true starts at false, and a row expecting false starts at
            // true.
            bool goOn = !row.goOn;
            // The rules edit the tree in place and must give back the very node they were passed,
            // even when children are moved, added or removed beneath it.
            EXPECT_EQ(transfer.ApplyVerbLexicalRules(tree["vp"], goOn), tree["vp"]);
            EXPECT_EQ(goOn, row.goOn);
            row.check(tree);
        }
    }
};

// The go-on flag is false when the modal head has been turned into Polish completely here, and
// true when it is left for the next stage. The three rendered heads are would, past can and past
// may; present can is the counterexample.
TEST_F(VerbLexicalRulesTest, ModalHeadsRenderedHere) {
    Run({
        {"would with a negated modifier VP",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("w", "vp", ID_MODAL, ID_PRED, "I-EMODAL_would");
             // The negation sits in an inner VP with a modifier role, not directly under the head,
             // so removing "not" requires looking one level down.
             t.Add("inner", "vp", ID_VP, ID_MOD);
             t.Add("not", "inner", ID_NEG_ADV, ID_COMPL, "I-EADV_not");
         },
         false,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["w"]->GetLexemeId(), Id(CP1250("I-PV-zrobić")));
             EXPECT_EQ(Raw(t["vp"], ID_CONDIT), ID_F_CONDIT_Y | kLock);
             // Tense is expected to be zero with the lock set. The conditional and perfect values
             // carry the meaning, and the locked empty tense stops a later step from treating the
             // slot as free.
             EXPECT_EQ(Raw(t["vp"], ID_TENSE), kLock);
             EXPECT_EQ(Raw(t["vp"], ID_PERFECT), ID_F_PERFECT_Y | kLock);
             EXPECT_TRUE(Removed(t["not"]));
         }},
        {"past could",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             // "Could" is represented as the lexeme for can with a past tense, so the tense on the
             // modal itself is what separates this row from the present one below.
             t.Add("w", "vp", ID_MODAL, ID_PRED, "I-EMODAL_can", {{ID_TENSE, ID_F_PAST}});
         },
         false, [](TreeBuilder& t) { EXPECT_EQ(t["w"]->GetLexemeId(), Id(CP1250("I-PV-móc"))); }},
        {"past might",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("w", "vp", ID_MODAL, ID_PRED, "I-EMODAL_may", {{ID_TENSE, ID_F_PAST}});
         },
         false, [](TreeBuilder& t) { EXPECT_EQ(t["w"]->GetLexemeId(), Id(CP1250("I-PV-móc"))); }},
        {"present can is left to the verb-form stage",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("w", "vp", ID_MODAL, ID_PRED, "I-EMODAL_can", {{ID_TENSE, ID_F_PRESENT}});
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["w"]->GetLexemeId(), Id("I-EMODAL_can"));
             // Zero without kLock shows that the rule left no conditional mark behind when it
             // declined the modal.
             EXPECT_EQ(Raw(t["vp"], ID_CONDIT), 0);
         }},
    });
}

// Each row pairs an English verb or adverb with the context that decides its Polish form. Several
// rows come in near-identical pairs, where the second shows the context in which the rule must
// choose differently or hold back.
TEST_F(VerbLexicalRulesTest, VerbChoicesAndObjectCases) {
    Run({
        {"help with a bare infinitive moves the subject to a dative object",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_help");
             // The bare infinitive mode marks "help him do", and the clause holds both the helped
             // person as its subject and the action as its VP.
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP, "", {{ID_MODE, ID_F_BARE_INF}});
             t.Add("n", "c", ID_NP, ID_SUBJ);
             t.Add("q", "c", ID_VP, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             // The noun phrase leaves the clause and lands at index 1, between the verb and the
             // clause. Its role and locked dative then belong to the main verb, while the VP left
             // in the clause becomes an infinitive.
             EXPECT_EQ(t["n"]->GetParent(), t["vp"]);
             EXPECT_EQ(t["n"]->GetIndexInParent(), 1);
             EXPECT_EQ(t["n"]->GetSyntRole(), ID_OBJ);
             EXPECT_EQ(Raw(t["n"], ID_CASE), ID_F_DAT | kLock);
             EXPECT_EQ(t["q"]->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
         }},
        {"be late",
         [](TreeBuilder& t) {
             // The clause above the VP has no subject here. Compare the next row, where "it" is
             // the subject and the verb must stay.
             t.Add("s", "", ID_SNT, ID_PRED);
             t.Add("vp", "s", ID_VP, ID_PRED);
             t.Add("b", "vp", ID_AUX, ID_PRED, "I-EAUX_be");
             t.Add("ap", "vp", ID_ADJP, ID_MOD);
             t.Add("l", "ap", ID_ADJ0, ID_PRED, "I-EADJ0_late");
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["b"]->GetLexemeId(), Id(CP1250("I-PVZ-spóźnić")));
             // The reflexive is stored as a morphological value on the verb, separately from the
             // lexeme, so both must be set for the Polish verb to be complete.
             EXPECT_EQ(t["b"]->GetMorphValue(ID_REFL), ID_F_REFL_Y);
             EXPECT_TRUE(Removed(t["ap"]));   // emptied parent goes too
         }},
        {"it is late keeps the verb",
         [](TreeBuilder& t) {
             t.Add("s", "", ID_SNT, ID_PRED);
             // The subject is a sibling of the VP, so a rule given only "vp" can find it only by
             // going up through the parent clause.
             t.Add("it", "s", ID_NP, ID_SUBJ, "I-EPRON_it");
             t.Add("vp", "s", ID_VP, ID_PRED);
             t.Add("b", "vp", ID_AUX, ID_PRED, "I-EAUX_be");
             t.Add("l", "vp", ID_ADJ0, ID_PRED, "I-EADJ0_late");
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["b"]->GetLexemeId(), Id("I-EAUX_be"));
             EXPECT_FALSE(Removed(t["l"]));
         }},
        {"call somebody something locks both cases",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("c", "vp", ID_VERB, ID_PRED, "I-EVERB_call");
             t.Add("o", "vp", ID_NP, ID_OBJ);
             t.Add("i", "vp", ID_NP, ID_IOBJ);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["c"]->GetLexemeId(), Id(CP1250("I-PV-nazwać")));
             // The case follows the role, not the position: the direct object is locked as
             // genitive and the indirect object as instrumental. Swapping the two roles would swap
             // the cases.
             EXPECT_EQ(Raw(t["o"], ID_CASE), ID_F_GEN | kLock);
             EXPECT_EQ(Raw(t["i"], ID_CASE), ID_F_INSTR | kLock);
         }},
        {"hate locks a genitive object only",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_hate");
             t.Add("o", "vp", ID_NP, ID_OBJ);
         },
         true,
         [](TreeBuilder& t) {
             // Only the object's case is decided at this point. The verb keeps its English lexeme,
             // so choosing its Polish equivalent remains open to other steps.
             EXPECT_EQ(t["v"]->GetLexemeId(), Id("I-EVERB_hate"));
             EXPECT_EQ(Raw(t["o"], ID_CASE), ID_F_GEN | kLock);
         }},
        {"resist locks a dative object",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_resist");
             t.Add("o", "vp", ID_NP, ID_OBJ);
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(Raw(t["o"], ID_CASE), ID_F_DAT | kLock); }},
        {"go to a location empties the verb's text",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             // The verb is given text of its own so that the emptiness check below proves
             // something. Without it, a verb that never had any text would pass as well.
             t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_go")->SetText("go");
             t.Add("pp", "vp", ID_PP, ID_MOD);
             t.Add("to", "pp", ID_PREP, ID_PRED, "I-EPREP_to");
             t.Add("np", "pp", ID_NP, ID_MOD);
             // This noun is the one registered as a location in SetUp. The rule has to go from the
             // preposition "to" through its noun phrase to this head to learn what kind of place
             // it is.
             t.Add("place", "np", ID_NOUN0, ID_PRED, "I-ENOUN0_school");
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["h"]->GetLexemeId(), Id(CP1250("I-PV-jechać")));
             EXPECT_TRUE(t["h"]->GetOwnText().IsEmpty());
         }},
        {"right along a noun phrase",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             // The adverb heads the outer VP and the action sits in the nested VP beside it. This
             // row and the next differ only in the preposition: along selects the Polish adverb,
             // for leaves the English lexeme.
             t.Add("r", "vp", ID_ADV0, ID_PRED, "I-EADV0_right");
             t.Add("pp", "vp", ID_PP, ID_MOD);
             t.Add("p", "pp", ID_PREP, ID_PRED, "I-EPREP_along");
             t.Add("np", "pp", ID_NP, ID_MOD);
             t.Add("inner", "vp", ID_VP, ID_PRED);
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(t["r"]->GetLexemeId(), Id("I-PADV-prosto")); }},
        {"right for a noun phrase stays",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("r", "vp", ID_ADV0, ID_PRED, "I-EADV0_right");
             t.Add("pp", "vp", ID_PP, ID_MOD);
             t.Add("p", "pp", ID_PREP, ID_PRED, "I-EPREP_for");
             t.Add("np", "pp", ID_NP, ID_MOD);
             t.Add("inner", "vp", ID_VP, ID_PRED);
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(t["r"]->GetLexemeId(), Id("I-EADV0_right")); }},
        {"know with a clause",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_know");
             // A clause complement selects one Polish verb for know, and the noun phrase object in
             // the next row selects another, so the complement's category decides.
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(t["h"]->GetLexemeId(), Id(CP1250("I-PV-wiedzieć"))); }},
        {"know somebody",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_know");
             t.Add("o", "vp", ID_NP, ID_OBJ);
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(t["h"]->GetLexemeId(), Id(CP1250("I-PV-znać"))); }},
        {"ask that turns the complementiser and locks the clause",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("a", "vp", ID_VERB, ID_PRED, "I-EVERB_ask");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
             // The explicit complementiser is what this row adds to ask. It is changed in place
             // rather than replaced, so the same node now carries the Polish conjunction.
             t.Add("k", "c", kComp, ID_COMPL, "I-ECOMP_that");
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["k"]->GetLexemeId(), Id(CP1250("I-PCONJ-żeby")));
             EXPECT_EQ(t["a"]->GetLexemeId(), Id(CP1250("I-PV-prosić")));
             // The perfect slot is cleared and locked, while tense is locked to past, because the
             // Polish conjunction żeby is followed by a past-type verb form whatever the time
             // meant.
             EXPECT_EQ(Raw(t["c"], ID_PERFECT), kLock);
             EXPECT_EQ(Raw(t["c"], ID_TENSE), ID_F_PAST | kLock);
         }},
    });
}

// Stands outside the tables because it also inspects the transfer object's imperfective list, not
// just the tree. The exact comparison requires that this verb was recorded once and that no other
// node was.
TEST_F(VerbLexicalRulesTest, LookTakesImperfectiveVerb) {
    TreeBuilder t;
    t.Add("vp", "", ID_VP, ID_PRED);
    t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_look");
    t.Add("pp", "vp", ID_PP, ID_MOD);
    t.Add("like", "pp", ID_PREP, ID_PRED, "I-EPREP_like");
    bool goOn = false;
    transfer.ApplyVerbLexicalRules(t["vp"], goOn);
    EXPECT_TRUE(goOn);
    EXPECT_EQ(t["h"]->GetLexemeId(), Id(CP1250("I-PV-wyglądać")));
    EXPECT_EQ(transfer.imperfective, std::vector<CParseTree*>{t["h"]});
}

TEST_F(VerbLexicalRulesTest, ClauseRestructuring) {
    polish->tagger.words["dalej"] = {{transferbase_kit::Pol(40), ID_ADV0}};
    // Two readings are supplied for "jak", and the "see him come" row expects the second, so code
    // that simply takes the first reading fails there. "dalej" has a single reading, used by "keep
    // doing".
    polish->tagger.words["jak"] = {{transferbase_kit::Pol(41), ID_ADV0}, {Id("I-PADVP-jak"), ID_ADV0}};
    Run({
        {"keep doing",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("k", "vp", ID_VERB, ID_PRED, "I-EVERB_keep", {{ID_PERSON, ID_F_THIRD_P}});
             // The gerund VP is wrapped in an object noun phrase. After the rule the wrapper is
             // gone and the VP hangs directly under "vp", taking over the place of "keep".
             t.Add("x", "vp", ID_NP, ID_OBJ);
             t.Add("q", "x", ID_VP, ID_PRED, "", {{ID_VB_FORM, kGerForm}});
             t.Add("g", "q", ID_VERB, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_TRUE(Removed(t["k"]));
             EXPECT_TRUE(Removed(t["x"]));
             EXPECT_EQ(t["q"]->GetParent(), t["vp"]);
             // The meaning of "keep" survives as an adverb appended after everything else, so the
             // test looks at the last child instead of a fixed index.
             CParseTree* last = t["vp"]->GetChildren().back();
             EXPECT_EQ(last->GetLexemeId(), transferbase_kit::Pol(40));
             EXPECT_EQ(last->GetSyntRole(), ID_MOD);
         }},
        {"see him come",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_see");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP, "", {{ID_MODE, ID_F_BARE_INF}});
             t.Add("n", "c", ID_NP, ID_SUBJ);
             t.Add("q", "c", ID_VP, ID_PRED, "", {{ID_VB_FORM, ID_F_INF_FORM}});
             t.Add("come", "q", ID_VERB, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             CParseTree* vp = t["vp"];
             CParseTree* c = t["c"];
             // The fatal check guards the indexing that follows. The expected order is the verb, a
             // new separator, then the original clause.
             ASSERT_EQ(vp->GetChildCount(), 3);
             EXPECT_EQ(vp->GetChildren()[1]->GetCategory(), ID_SEP_DELIM);
             EXPECT_EQ(vp->GetChildren()[1]->GetSyntRole(), ID_CONJUNCT);
             EXPECT_EQ(vp->GetChildren()[2], c);
             ASSERT_EQ(c->GetChildCount(), 2);
             EXPECT_EQ(c->GetChildren()[0]->GetLexemeId(), Id("I-PADVP-jak"));
             // A new inner clause is placed behind the adverb and takes over both the subject and
             // the VP, so the old clause node becomes an outer shell. Present tense is set on the
             // inner clause, since "come" was an infinitive without a tense of its own.
             CParseTree* e = c->GetChildren()[1];
             EXPECT_EQ(e->GetCategory(), ID_SNT);
             EXPECT_EQ(e->GetSyntRole(), ID_PRED);
             EXPECT_EQ(t["n"]->GetParent(), e);
             EXPECT_EQ(t["q"]->GetParent(), e);
             EXPECT_EQ(e->GetMorphValue(ID_TENSE), ID_F_PRESENT);
         }},
        {"used to with often",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             // The past tense here is what makes use mean a former habit. It must end up on the
             // inner VP, because this verb is removed.
             t.Add("u", "vp", ID_VERB, ID_PRED, "I-EVERB_use", {{ID_TENSE, ID_F_PAST}});
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP, "", {{ID_VB_FORM, kToInfForm}});
             t.Add("q", "c", ID_VP, ID_PRED);
             t.Add("to", "q", ID_MODAL, ID_MOD, "I-EMODAL_to");
             t.Add("often", "q", ID_ADV0, ID_MOD, "I-EADV0_often");
             t.Add("v", "q", ID_VERB, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             // The adverb is moved to the front of the outer VP before its surroundings are judged
             // by the test: index 0 shows that it precedes the lifted VP and is not lost with the
             // clause.
             EXPECT_EQ(t["often"]->GetParent(), t["vp"]);
             EXPECT_EQ(t["often"]->GetIndexInParent(), 0);
             EXPECT_TRUE(Removed(t["u"]));
             EXPECT_TRUE(Removed(t["to"]));
             EXPECT_TRUE(Removed(t["c"]));
             EXPECT_EQ(t["q"]->GetParent(), t["vp"]);
             // A habit calls for an imperfective verb, so the perfect value is locked to "no"
             // rather than just left empty.
             EXPECT_EQ(Raw(t["q"], ID_PERFECT), ID_F_PERFECT_N | kLock);
             EXPECT_EQ(t["q"]->GetMorphValue(ID_TENSE), ID_F_PAST);
         }},
        {"let's",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("g", "vp", ID_VERB, ID_PRED, "I-EVERB_let");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
             t.Add("np", "c", ID_NP, ID_SUBJ);
             // A first-person subject is the mark of "let's". The later row with an accusative
             // third party under let gets quite different treatment: its subject is kept and moved
             // out.
             t.Add("we", "np", ID_PER_PRON, ID_PRED, "I-EPRON_we", {{ID_PERSON, ID_F_FIRST_P}});
             t.Add("q", "c", ID_VP, ID_PRED);
             t.Add("v", "q", ID_VERB, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_TRUE(Removed(t["g"]));
             EXPECT_TRUE(Removed(t["we"]));
             EXPECT_TRUE(Removed(t["c"]));
             EXPECT_EQ(t["q"]->GetParent(), t["vp"]);
             // The lifted VP carries the whole command in its own form: imperative, plural and
             // perfective, each locked. The pronoun is removed because the Polish verb form
             // expresses the person by itself.
             EXPECT_EQ(Raw(t["q"], ID_VB_FORM), ID_F_IMP_FORM | kLock);
             EXPECT_EQ(Raw(t["q"], ID_NUMBER), ID_F_PLURAL | kLock);
             EXPECT_EQ(Raw(t["q"], ID_PERFECT), ID_F_PERFECT_Y | kLock);
         }},
        {"think with a bare clause gets comma and conjunction",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_think");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
         },
         true,
         [](TreeBuilder& t) {
             CParseTree* vp = t["vp"];
             // Two nodes are inserted between the verb and its clause, turning 2 children into 4:
             // verb, comma, conjunction, clause. The fatal check protects the indexes used below.
             ASSERT_EQ(vp->GetChildCount(), 4);
             CParseTree* comma = vp->GetChildren()[1];
             EXPECT_EQ(comma->GetLexemeId(), ID_COMMA);
             EXPECT_EQ(comma->GetOwnText(), CString(","));
             EXPECT_EQ(vp->GetChildren()[2]->GetSyntRole(), ID_MOD);
             EXPECT_EQ(vp->GetChildren()[2]->GetOwnText(), CString(CP1250("że")));
             EXPECT_EQ(vp->GetChildren()[3], t["c"]);
         }},
        {"think that keeps its clause",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_think");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
             // The clause already has a complementiser, so nothing may be inserted and the outer
             // VP must still have 2 children. Without this limit the sentence would get two
             // conjunctions.
             t.Add("that", "c", kComp, ID_COMPL, "I-ECOMP_that");
         },
         true, [](TreeBuilder& t) { EXPECT_EQ(t["vp"]->GetChildCount(), 2); }},
    });
}

TEST_F(VerbLexicalRulesTest, ObjectsAndModifiersRebuilt) {
    Run({
        {"let somebody do moves the accusative subject to a dative object",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("g", "vp", ID_VERB, ID_PRED, "I-EVERB_let");
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP, "", {{ID_MODE, ID_F_BARE_INF}});
             // The accusative on the subject shows that it is really the person being allowed
             // something. The rule replaces that case with a locked dative once the phrase belongs
             // to the main verb.
             t.Add("n", "c", ID_NP, ID_SUBJ, "", {{ID_CASE, ID_F_ACC}});
             t.Add("him", "n", ID_PRON, ID_PRED);
             t.Add("q", "c", ID_VP, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["n"]->GetParent(), t["vp"]);
             EXPECT_EQ(t["n"]->GetIndexInParent(), 1);  // after the verb
             EXPECT_EQ(t["n"]->GetSyntRole(), ID_IOBJ);
             EXPECT_EQ(Raw(t["n"], ID_CASE), ID_F_DAT | kLock);
             // The infinitive is set on the clause node here, whereas the "help" row expects it on
             // the VP inside the clause.
             EXPECT_EQ(t["c"]->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
         }},
        {"ask somebody to do is prosić, its clause left to the verb phrase rules",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("a", "vp", ID_VERB, ID_PRED, "I-EVERB_ask");
             t.Add("o", "vp", ID_NP, ID_OBJ, "", {{ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}});
             t.Add("c", "vp", ID_SNT, ID_PRED_COMP, "", {{ID_VB_FORM, kToInfForm}});
             t.Add("p", "c", ID_VP, ID_PRED, "", {{ID_VB_FORM, ID_F_INF_FORM}});
             t.Add("to", "p", ID_MODAL, ID_MOD, "I-EMODAL_to");
             t.Add("v", "p", ID_VERB, ID_PRED, "", {{ID_VB_FORM, ID_F_INF_FORM}});
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["a"]->GetLexemeId(), Id(CP1250("I-PV-prosić")));
             // Only the main verb is chosen. The "to" and the clause's form must stay as built,
             // because the later verb phrase rules still need them to recognise the construction.
             EXPECT_EQ(t["to"]->GetLexemeId(), Id("I-EMODAL_to"));
             EXPECT_EQ(t["c"]->GetMorphValue(ID_VB_FORM), kToInfForm);
         }},
        {"not either becomes an adverb at the end",
         [](TreeBuilder& t) {
             // The negation is a value on the VP, not a node, and it is what gives "either" the
             // sense of the Polish "też".
             t.Add("vp", "", ID_VP, ID_PRED, "", {{ID_NEG, ID_F_NEG_Y}});
             t.Add("v", "vp", ID_VERB, ID_PRED);
             t.Add("o", "vp", ID_NP, ID_OBJ);
             t.Add("e", "o", ID_DET0, ID_PRED, "I-EDET0_either");
             // This trailing adverb makes the final position testable: the moved word has to pass
             // it to become the last child. The object phrase loses its only child in the move and
             // is removed.
             t.Add("x", "vp", ID_ADV0, ID_MOD);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["vp"]->GetChildren().back(), t["e"]);
             EXPECT_EQ(t["e"]->GetLexemeId(), Id(CP1250("I-PADV-też")));
             EXPECT_TRUE(Removed(t["o"]));
         }},
        {"be able to gets a new prepositional phrase",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("b", "vp", ID_AUX, ID_PRED, "I-EAUX_be");
             t.Add("ap", "vp", ID_ADJP, ID_MOD);
             t.Add("j", "ap", ID_ADJ0, ID_PRED, "I-EADJ0_able");
             t.Add("c", "ap", ID_SNT, ID_MOD, "", {{ID_MODE, ID_F_INF}});
         },
         true,
         [](TreeBuilder& t) {
             // The new phrase stands right after the verb. Its two parts are the preposition and a
             // noun phrase whose first child is the noun, giving "w stanie".
             CParseTree* pp = t["vp"]->GetChildren()[1];
             EXPECT_EQ(pp->GetCategory(), ID_PP);
             ASSERT_EQ(pp->GetChildCount(), 2);
             EXPECT_EQ(pp->GetChildren()[0]->GetLexemeId(), Id("I-PPREP-w"));
             EXPECT_EQ(pp->GetChildren()[1]->GetChildren()[0]->GetLexemeId(), Id("I-PN-stan"));
             EXPECT_TRUE(Removed(t["j"]));
             // The infinitive clause shares its parent with the removed adjective, so removing
             // that whole phrase would lose what the person is able to do.
             EXPECT_FALSE(Removed(t["c"]));
         }},
        {"age with a number",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("b", "vp", ID_AUX, ID_PRED, "I-EAUX_is");
             t.Add("o", "vp", ID_NP, ID_OBJ);
             // The number is the only child and head of the object, with no noun after it, and
             // that is how an age differs from a counted thing.
             t.Add("n", "o", ID_CARD_NUM, ID_PRED);
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["b"]->GetLexemeId(), Id(CP1250("I-PV-miałem")));
             EXPECT_EQ(Raw(t["o"], ID_CASE), ID_F_ACC | kLock);
             // The number counts the noun "rok", as a determiner does.
             ASSERT_EQ(t["o"]->GetChildCount(), 2);
             // The number gives up its head role to the added noun, which keeps one head in the
             // phrase. The phrase also becomes plural, although the noun is stored in its base
             // form "rok".
             EXPECT_TRUE(t["n"]->HasSyntRole(ID_DETERM));
             CParseTree* years = t["o"]->GetChildren()[1];
             EXPECT_EQ(years->GetOwnText(), CString("rok"));
             EXPECT_TRUE(years->HasSyntRole(ID_PRED));
             EXPECT_EQ(t["o"]->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
         }},
        {"increase by degrees takes a nominative amount",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("i", "vp", ID_VERB, ID_PRED, "I-EVERB_increase");
             t.Add("o", "vp", ID_NP, ID_OBJ);
             t.Add("d", "o", ID_NOUN0, ID_PRED, "I-ENOUN0_degree");
         },
         true,
         [](TreeBuilder& t) {
             EXPECT_EQ(t["i"]->GetLexemeId(), Id(CP1250("I-PV-wzrosnąć")));
             // The amount stays in the object role but is locked to nominative, so the role alone
             // must not be used to derive its case later.
             EXPECT_EQ(Raw(t["o"], ID_CASE), ID_F_NOM | kLock);
         }},
        {"look at a thing without to keeps the English verb",
         [](TreeBuilder& t) {
             t.Add("vp", "", ID_VP, ID_PRED);
             t.Add("h", "vp", ID_VERB, ID_PRED, "I-EVERB_look");
             t.Add("pp", "vp", ID_PP, ID_MOD);
             t.Add("at", "pp", ID_PREP, ID_PRED, "I-EPREP_at");
             t.Add("n", "pp", ID_NP, ID_MOD);
         },
         true,
         [](TreeBuilder& t) {
             // The preposition and the case of its noun phrase are settled even though the verb is
             // not. The lexeme check makes sure the rule does not go on to choose a Polish verb
             // here.
             EXPECT_EQ(t["at"]->GetLexemeId(), Id("I-PPREP-na"));
             EXPECT_EQ(Raw(t["n"], ID_CASE), ID_F_ACC | kLock);
             EXPECT_EQ(t["h"]->GetLexemeId(), Id("I-EVERB_look"));
         }},
    });
}

TEST_F(VerbLexicalRulesTest, WishInvertsTheClause) {
    struct Row {
        const char* name;
        bool perfectAux;
        bool negated;
        int tense;
        int negation;
    };
    // The last two fields are expected results. With no auxiliary and no negation the result is
    // future and negated; the auxiliary changes the tense to past; an already negated clause comes
    // out future and positive.
    const Row rows[] = {
        {"I wish I knew", false, false, ID_F_FUTURE, ID_F_NEG_Y},
        {"I wish I had known", true, false, ID_F_PAST, ID_F_NEG_Y},
        {"I wish I did not know", false, true, ID_F_FUTURE, ID_F_NEG_N},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TreeBuilder t;
        t.Add("vp", "", ID_VP, ID_PRED);
        t.Add("w", "vp", ID_VERB, ID_PRED, "I-EVERB_wish");
        t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
        t.Add("q", "c", ID_VP, ID_PRED, "", {{ID_NEG, row.negated ? ID_F_NEG_Y : ID_F_NEG_N}});
        // Only the "had known" row gets this auxiliary, so it is the sole structural difference
        // behind the past tense expected there.
        if (row.perfectAux) t.Add("have", "q", ID_AUX, ID_MOD, "I-EAUX_have");
        t.Add("v", "q", ID_VERB, ID_PRED);
        bool goOn = false;
        transfer.ApplyVerbLexicalRules(t["vp"], goOn);
        EXPECT_EQ(t["w"]->GetLexemeId(), Id(CP1250("I-PV-żałować")));
        EXPECT_EQ(t["q"]->GetMorphValue(ID_TENSE), row.tense);
        EXPECT_EQ(Raw(t["q"], ID_NEG), row.negation | kLock);
    }
}

// Covers a wish whose clause contains a modal with a VP nested under it. The results are expected
// on the inner VP, the one holding the real verb, and not on the VP that held the modal.
TEST_F(VerbLexicalRulesTest, WishWouldNegatesTheFuture) {
    TreeBuilder t;
    t.Add("vp", "", ID_VP, ID_PRED);
    t.Add("w", "vp", ID_VERB, ID_PRED, "I-EVERB_wish");
    t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
    t.Add("p", "c", ID_VP, ID_PRED);
    t.Add("m", "p", ID_MODAL, ID_MOD, "I-EMODAL_would");
    t.Add("q", "p", ID_VP, ID_PRED);
    t.Add("v", "q", ID_VERB, ID_PRED);
    bool goOn = false;
    transfer.ApplyVerbLexicalRules(t["vp"], goOn);
    EXPECT_TRUE(goOn);   // the would sits in the clause, not at the head
    EXPECT_EQ(t["w"]->GetLexemeId(), Id(CP1250("I-PV-żałować")));
    EXPECT_TRUE(Removed(t["m"]));
    EXPECT_EQ(t["q"]->GetMorphValue(ID_TENSE), ID_F_FUTURE);
    EXPECT_EQ(Raw(t["q"], ID_VB_FORM), ID_F_BASE_FORM | kLock);
    EXPECT_EQ(Raw(t["q"], ID_NEG), ID_F_NEG_Y | kLock);
}

// Both passes build the same verb and adjective phrase; the second adds one adverb. That alone
// must stop the change from adjective to adverb, since the rule accepts the pattern only when
// nothing else is in the VP.
TEST_F(VerbLexicalRulesTest, CopularPerceptionNeedsExactlyTwoChildren) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "with a third child" : "verb and adjective phrase");
        TreeBuilder t;
        t.Add("vp", "", ID_VP, ID_PRED);
        t.Add("v", "vp", ID_VERB, ID_PRED, "I-EVERB_smell");
        t.Add("ap", "vp", ID_ADJP, ID_MOD);
        CParseTree* j = t.Add("j", "ap", ID_ADJ, ID_PRED);
        // The adjective gets an extra adverb reading so that there is something to switch to. With
        // two children both the word and its phrase change category, and with three both keep the
        // original one.
        CSyntForm* adverb = transferbase_kit::MakeReading({transferbase_kit::Eng(50), ID_ADV});
        j->GetSyntForms().push_back(adverb);
        if (third) t.Add("indeed", "vp", ID_ADV0, ID_MOD);
        bool goOn = false;
        transfer.ApplyVerbLexicalRules(t["vp"], goOn);
        EXPECT_EQ(j->GetCategory(), third ? ID_ADJ : ID_ADV);
        EXPECT_EQ(t["ap"]->GetCategory(), third ? ID_ADJP : ID_AP);
    }
}

TEST_F(VerbLexicalRulesTest, DreamReplacesEarlierContext) {
    TreeBuilder t;
    t.Add("vp", "", ID_VP, ID_PRED);
    CParseTree* d = t.Add("d", "vp", ID_VERB, ID_PRED, "I-EVERB_dream");
    // Two earlier contexts are planted, 35 and 37, neither equal to the expected 36. One stale
    // entry left behind would show up in the count below.
    T::AddIntProperty(d, ID_REQ_CONTEXT, 35);
    T::AddIntProperty(d, ID_REQ_CONTEXT, 37);
    t.Add("c", "vp", ID_SNT, ID_PRED_COMP);
    bool goOn = false;
    transfer.ApplyVerbLexicalRules(t["vp"], goOn);
    int count = 0;
    // Counting is needed besides reading the value, because a lookup by type returns one value and
    // would not reveal duplicates. Null entries in the list are skipped.
    for (CProperty* property : d->GetProperties())
        if (property && property->GetType() == ID_REQ_CONTEXT) ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(d->GetPropertyValue(ID_REQ_CONTEXT), 36);
}

// With nothing to work on, the call must still set the flag to true so that the caller carries on,
// and a null VP must come back as null.
TEST_F(VerbLexicalRulesTest, NullAndRemovedVerbPhrasesAreLeftAlone) {
    bool goOn = false;
    EXPECT_EQ(transfer.ApplyVerbLexicalRules(nullptr, goOn), nullptr);
    EXPECT_TRUE(goOn);
    TreeBuilder t;
    t.Add("vp", "", ID_VP, ID_PRED);
    CParseTree* w = t.Add("w", "vp", ID_MODAL, ID_PRED, "I-EMODAL_would");
    T::MarkRemoved(t["vp"], true);
    // The flag is reset because the first call left it true, which would hide a second call that
    // never writes it.
    goOn = false;
    transfer.ApplyVerbLexicalRules(t["vp"], goOn);
    EXPECT_TRUE(goOn);
    // A live "would" head is rendered and ends with the flag false in the modal tests. The English
    // lexeme and the true flag here show that the removed VP was passed over.
    EXPECT_EQ(w->GetLexemeId(), Id("I-EMODAL_would"));
}

}  // namespace
