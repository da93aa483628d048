// Tests of the English-to-Polish verb-phrase lexical rules run before the
// modal stage and after the verb-form stage.
#include "fixtures/transfer/EngPolVerbRulesTestKit.h"

#include <functional>

using namespace engpolverbrules_kit;
using tree_fixtures::Forms;
using tree_fixtures::TestTree;

namespace {

// One table row: a tree in the kit's text notation, the rule group to run on it, and what the tree
// must look like afterwards. The strings name, notation and probed are set by each row. A row
// without a further check gives nullptr for probe, which makes an empty std::function, and Run
// then leaves probed unread.
struct RuleRow {
    const char* name;
    // The notation must label a node vp, because Run starts the rules at that node whatever the
    // rest of the tree looks like. It is kept as a plain pointer, so a notation put together at
    // run time has to outlive the call of Run.
    const char* notation;
    // Run compares with 1 only, so a row with any other number goes to the second group.
    int group;                                    // 1 first group, 2 second
    // This covers the tree from its root and not just from vp, so a row also shows nodes that move
    // across the border of vp. In "is allowed to" the subject np starts under s and ends inside
    // vp.
    std::string shape;                            // the whole tree afterwards
    std::function<std::string(TestTree&)> probe;  // optional further check
    std::string probed;
};

// A clause meant to be pasted into a longer notation as the last child of a node. It takes the
// labels c, q, t and g, so the surrounding text must not use them. The surrounding text also
// supplies the space in front and the brackets that close its own nodes.
const char* const kGoTo = "c:SNT/MOD(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to g:VERB/PRED@I-EVERB_go))";

// Runs the tables of the tests below. The rules work on the kit's transfer object and change the
// tree in place, so the checks read the tree again by its labels after the call.
class EngPolVerbRulesTest : public VerbRulesTest {
protected:
    void Run(const std::vector<RuleRow>& rows) {
        // The checks in this loop are EXPECT ones, so a failing row is reported and the rows after
        // it still run.
        for (const RuleRow& row : rows) {
            SCOPED_TRACE(row.name);
            // Each row parses a tree of its own, so no row sees the changes of an earlier one. The
            // transfer object is not renewed here and is shared by the rows of a table.
            TestTree tree(row.notation);
            // The result of the first group is dropped here. The test of the reported modal
            // further down looks at it.
            if (row.group == 1)
                transfer.ApplyFirstVerbPhraseRules(tree["vp"]);
            else
                transfer.ApplySecondVerbPhraseRules(tree["vp"]);
            EXPECT_EQ(Shape(tree, tree.root()), row.shape);
            // The shape shows order, nesting and changed words but neither roles nor morphological
            // values, so a row that cares about those adds a probe.
            if (row.probe) {
                EXPECT_EQ(row.probe(tree), row.probed);
            }
        }
    }
    // Makes a probe that reads the forms of one node. The label is looked up only when the probe
    // runs, after the rules, so it finds the node wherever they have moved it. The pointer is
    // captured as it is, which suits the string literals used here.
    static std::function<std::string(TestTree&)> FormsOf(const char* label) {
        return [label](TestTree& t) { return Forms(t[label]); };
    }
    // Makes a probe that lists the roles of several nodes in the order of the labels, not in tree
    // order. The labels are captured by value, since the parameter is gone by the time Run calls
    // the probe.
    static std::function<std::string(TestTree&)> RolesOf(std::vector<const char*> labels) {
        return [labels](TestTree& t) {
            std::string text;
            // The separator goes in front of each role but the first. For m and v2 the text grows
            // from "PRED" to "PRED MOD", with no space at either end.
            for (const char* label : labels) text += (text.empty() ? "" : " ") + RoleOf(t[label]);
            return text;
        };
    }
};

// The result depends on the place of the verb phrase as well as on its form. Without a parent, or
// as a modifier right under the top node, the form is replaced; as the predicate of a deeper
// phrase the same gerund value stays. A participle under the top sentence also gains
// PERFECT=F-PERFECT-Y, which the one without a parent does not get. For the to-infinitive the new
// form is read from the verb h and not from vp.
TEST_F(EngPolVerbRulesTest, FirstGroupForms) {
    Run({
        {"gerund at the top: contemporary adverbial participle",
         "vp:VP[VB-FORM=0x20100009](h:VERB/PRED@I-EVERB_go)", 1, "vp(h)", FormsOf("vp"), "VB-FORM=IMSW-ADV"},
        {"perfect gerund at the top: anterior adverbial participle",
         "vp:VP[VB-FORM=0x20100009,PERFECT=F-PERFECT-Y](h:VERB/PRED@I-EVERB_go)", 1, "vp(h)", FormsOf("vp"),
         "VB-FORM=IMSU-ADV,PERFECT=F-PERFECT-Y"},
        {"past participle at the top", "vp:VP[VB-FORM=F-PPART-FORM](h:VERB/PRED@I-EVERB_go)", 1, "vp(h)",
         FormsOf("vp"), "VB-FORM=IMSB-ADJ"},
        {"participle modifying the top node", "s:SNT(vp:VP/MOD[VB-FORM=F-PPART-FORM](h:VERB/PRED@I-EVERB_go))", 1,
         "s(vp(h))", FormsOf("vp"), "VB-FORM=IMSB-ADJ,PERFECT=F-PERFECT-Y"},
        {"to-infinitive modifying the top node", "s:SNT(vp:VP/MOD[VB-FORM=0x20100016](h:VERB/PRED@I-EVERB_go))", 1,
         "s(vp(h))", FormsOf("h"), "VB-FORM=F-INF-FORM"},
        {"gerund below the top is left alone",
         "s:SNT(x:VP/PRED(vp:VP/PRED[VB-FORM=0x20100009](h:VERB/PRED@I-EVERB_go)))", 1, "s(x(vp(h)))",
         [](TestTree& t) { return tree_fixtures::Text(t["vp"]->HasMorphValue(ID_VB_FORM, 0x20100009)); }, "true"},
    });
}

// Several rows come in pairs that differ in one detail, and that detail picks the rule. "Was told"
// gives kazano before a to clause but powiedziano before a finite one. "Does not care" gets a new
// subject "to" unless a clause is already its object. "Cold" turns into zimno when the subject is
// a pronoun for a person and stays an adjective when it is a book. A change to one rule should
// keep both rows of its pair passing.
TEST_F(EngPolVerbRulesTest, FirstGroupPassivesAndModals) {
    // The passive flag on vp is what matters in this tree. With it, be is dropped and go becomes
    // odejść in the past perfective; the next row has the same words without the flag and must
    // come out unchanged.
    const char* gone = "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
                       "h:VERB/PRED@I-EVERB_go[VB-FORM=F-PPART-FORM]))";
    // Negation may change its node. In "need not" it leaves v2, which ends with F-NEG-N, and
    // arrives on vp with F-NEG-Y, while the modal becomes the predicate and v2 its modifier. "Have
    // not to" takes it from the verb x below and sets it on the former auxiliary a. Where x
    // carries no negation, both vp and v2 must stay without forms, so the probe yields only its
    // own separator "|". In "is going to" three nodes drop out, be, go and the to clause, after v3
    // has been lifted out of that clause, and the future lands on the verb l.
    Run({
        {"be gone", gone, 1, "s(np(n) vp(~b h=I-PV-odejść))", FormsOf("vp"),
         "PASSIVE=F-PASSIVE-N,VB-FORM=F-BASE-FORM,TENSE=F-PAST,PERFECT=F-PERFECT-Y"},
        {"has gone without the passive flag",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED(b:AUX/MOD@I-EAUX_be h:VERB/PRED@I-EVERB_go[VB-FORM=F-PPART-FORM]))",
         1, "s(np(n) vp(b h))", nullptr, ""},
        {"be born",
         "vp:VP[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be h:VERB/PRED@I-EVERB_bear[VB-FORM=F-PPART-FORM])", 1,
         "vp(~b h=I-PV-urodzić)", FormsOf("vp"), "PASSIVE=F-PASSIVE-N,VB-FORM=F-BASE-FORM,REFL=F-REFL-Y"},
        {"can see", "vp:VP(c:MODAL/MOD@I-EVERB_can h:VERB/PRED@I-EVERB_see[VB-FORM=F-INF-FORM])", 1, "vp(~c h)",
         FormsOf("vp"), "VB-FORM=F-BASE-FORM,TENSE=F-PRESENT"},
        {"is allowed to",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
         "h:VERB/PRED@I-EVERB_allow c:SNT/PRED-COMP[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to "
         "v:VP/PRED(g:VERB/PRED@I-EVERB_go))))",
         1, "s(vp(b=I-PV-wolno np(n) ~h c(~t v(g))))", [](TestTree& t) { return RoleOf(t["b"]) + " " + Forms(t["np"]); },
         "PRED CASE=F-DAT*"},
        {"passive give with a thing as object",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED@I-ENOUN0_man) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
         "h:VERB/PRED@I-EVERB_give o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_book)))",
         1, "s(vp(~b np(n) h o(k)))", [](TestTree& t) { return Forms(t["h"]) + " " + Forms(t["o"]); },
         "PASSIVE=F-PASSIVE-N,VB-FORM=F-NNP-FORM* CASE=F-ACC"},
        {"passive make with a person: made somebody, not the dative",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
         "h:VERB/PRED@I-EVERB_make[VB-FORM=F-PPART-FORM] o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_man)))",
         1, "s(np(n) vp(~b h=I-PV-zostać o(k)))", [](TestTree& t) { return Forms(t["vp"]) + " " + Forms(t["o"]); },
         "PASSIVE=F-PASSIVE-N*,PERFECT=F-PERFECT-N CASE=F-INSTR"},
        {"does not care",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-N,NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_care))", 1,
         "s(+NP(+DET0=I-PDETP-to) vp(h=I-PV-obchodzić np(n)))", FormsOf("np"), "CASE=F-GEN*"},
        {"does not care with a clause as its object takes no to",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-N,NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_care "
         "c:SNT/OBJ(g:VERB/PRED)))",
         1, "s(vp(h=I-PV-obchodzić np(n) c(g)))", FormsOf("h"), "PERSON=F-THIRD-P*,NUMBER=F-SING*,GENDER=F-NEUT*"},
        {"sorry in the present: the person in the dative after the adjective, no verb",
         "s:SNT(np:NP/SUBJ(n:PRON/PRED@I-EPRON_I) vp:VP/PRED[TENSE=F-PRESENT](b:VERB/PRED@I-EAUX_be "
         "a:ADJP/COMPL(j:ADJ/PRED@I-EADJ_sorry)))",
         1, "s(vp(~b a(j) np(n)))", FormsOf("np"), "CASE=F-DAT*"},
        {"cold in the past: zimno, the verb kept in the third person neuter",
         "s:SNT(np:NP/SUBJ(n:PRON/PRED@I-EPRON_we) vp:VP/PRED[TENSE=F-PAST](b:VERB/PRED@I-EAUX_be "
         "a:ADJP/COMPL(j:ADJ/PRED@I-EADJ_cold)))",
         1, "s(vp(b np(n) a(j=I-PADV-zimno)))", FormsOf("b"), "PERSON=F-THIRD-P*,NUMBER=F-SING*,GENDER=F-NEUT*"},
        {"cold of a thing stays an adjective",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED@I-ENOUN0_book) vp:VP/PRED[TENSE=F-PRESENT](b:VERB/PRED@I-EAUX_be "
         "a:ADJP/COMPL(j:ADJ/PRED@I-EADJ_cold)))",
         1, "s(np(n) vp(b a(j)))", nullptr, ""},
        {"was told to",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
         "h:VERB/PRED@I-EVERB_tell c:SNT/PRED-COMP[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to "
         "v:VP/PRED(g:VERB/PRED@I-EVERB_go))))",
         1, "s(vp(~b np(n) h=I-PV-kazano c(~t v(g))))", nullptr, ""},
        {"was told that",
         "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be "
         "h:VERB/PRED@I-EVERB_tell c:SNT/PRED-COMP[MODE=F-IND,VB-FORM=F-BASE-FORM](g:VERB/PRED)))",
         1, "s(vp(~b np(n) h=I-PV-powiedziano c(g)))", FormsOf("vp"),
         "PASSIVE=F-PASSIVE-N,PERFECT=F-PERFECT-Y*,VB-FORM=F-NNP-FORM"},
        {"would like to hands the modal over",
         "vp:VP(w:MODAL/MOD@I-EMODAL_would v2:VP/PRED(h:VERB/PRED@I-EVERB_like "
         "c:SNT/PRED-COMP[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to)))",
         1, "vp(~w v2(h=I-PV-chcieć c(t)))", FormsOf("vp"),
         "CONDIT=F-CONDIT-Y*,VB-FORM=F-BASE-FORM,TENSE=F-PAST*,MODE=F-IND"},
        {"need not",
         "vp:VP(m:MODAL/MOD@I-EMODAL_need v2:VP/PRED[NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_go))", 1,
         "vp(m=I-PV-musieć v2(h))",
         [](TestTree& t) { return RoleOf(t["m"]) + " " + RoleOf(t["v2"]) + " " + Forms(t["v2"]) + " " + Forms(t["vp"]); },
         "PRED MOD NEG=F-NEG-N* NEG=F-NEG-Y*"},
        {"must not", "vp:VP(m:MODAL/MOD@I-EMODAL_must v2:VP/PRED[NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_go))", 1,
         "vp(m=I-PV-powinien v2(h))", RolesOf({"m", "v2"}), "PRED MOD"},
        {"have to with a bare complement",
         "vp:VP(a:AUX/MOD@I-EAUX_have v2:VP/PRED(t:MODAL/PRED@I-EMODAL_to))", 1,
         "vp(+TVP(a=I-PV-musieć) ~v2(~t))", RolesOf({"a"}), "PRED"},
        {"have not to with a verb phrase moves the negation",
         "vp:VP(a:AUX/MOD@I-EAUX_have v2:VP/PRED(t:MODAL/MOD@I-EMODAL_to "
         "v3:VP/PRED(x:VERB/PRED@I-EVERB_go[NEG=F-NEG-Y])))",
         1, "vp(a=I-PV-musieć +SNT(v2(t v3(x))))", [](TestTree& t) { return Forms(t["a"]) + " " + Forms(t["v2"]); },
         "PERFECT=F-PERFECT-N*,NEG=F-NEG-Y* NEG=F-NEG-N*"},
        {"have to with a plain verb leaves the negation",
         "vp:VP(a:AUX/MOD@I-EAUX_have v2:VP/PRED(t:MODAL/MOD@I-EMODAL_to v3:VP/PRED(x:VERB/PRED@I-EVERB_go)))", 1,
         "vp(a=I-PV-musieć +SNT(v2(t v3(x))))", [](TestTree& t) { return Forms(t["vp"]) + "|" + Forms(t["v2"]); },
         "|"},
        {"should with to and a participle",
         "vp:VP(m:MODAL/MOD@I-EMODAL_should v2:VP/PRED(b:AUX/MOD@I-EAUX_to h:VERB/PRED[VB-FORM=F-PPART-FORM]))", 1,
         "vp(m v2(b=I-PV-być h))", nullptr, ""},
        {"is expected to",
         "s:SNT(vp:VP/PRED(b:AUX/MOD@I-EAUX_be e:VERB/PRED@I-EVERB_expect) c:SNT/MOD[VB-FORM=F-INF-FORM]("
         "t:MODAL/MOD@I-EMODAL_to v:VP/PRED[VB-FORM=F-BASE-FORM](g:VERB/PRED)))",
         1, "s(vp(b=I-PV-ma ~e) c(~t v(g)))", [](TestTree& t) { return RoleOf(t["b"]) + " " + Forms(t["v"]); },
         "PRED VB-FORM=F-INF-FORM"},
        {"is going to becomes the perfective future",
         "s:SNT(vp:VP/PRED(b:AUX/MOD@I-EAUX_be v2:VP/PRED[VB-FORM=0x20100009](g:VERB/PRED@I-EVERB_go "
         "c:SNT/MOD[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to v3:VP/PRED(l:VERB/PRED@I-EVERB_see)))))",
         1, "s(vp(~b v2(~g v3(l) ~c(~t))))", FormsOf("l"), "TENSE=F-FUTURE*,PERFECT=F-PERFECT-Y*,VB-FORM=F-BASE-FORM*"},
    });
}

// Word choices that hang on a neighbour of the verb. The noun decides for "tell", where a man
// becomes the indirect object and a book stays the object. "Home" becomes a prepositional phrase
// with w after be and with do after go. "Get" becomes stać with the reflexive before a plain
// adjective but zostać before a participle. "Anything" becomes nic only when the verb phrase is
// negated.
TEST_F(EngPolVerbRulesTest, FirstGroupLexicalChoices) {
    // The first piece is wrapped in std::string because two char pointers cannot be joined with a
    // plus. The closing brackets end vp and s, after the clause has closed itself.
    const std::string likely = std::string("s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED(h:AUX/PRED@I-EAUX_be "
                                           "a:ADJP/MOD(l:ADJ0/PRED@I-EADJ0_likely) ") + kGoTo + "))";
    // The same sentence with an object put between the verb and the adjective phrase. That alone
    // must keep the rule from firing, so the row expects the input shape back, including the "to"
    // that the plain case removes.
    const std::string likelyWithObject = std::string("s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED(h:AUX/PRED@I-EAUX_be "
                                                     "o:NP/OBJ(k:NOUN0/PRED) a:ADJP/MOD(l:ADJ0/PRED@I-EADJ0_likely) ") +
                                         kGoTo + "))";
    // The strings above live until the end of the test, so the pointers taken from them stay valid
    // during Run. In the "sort of" and "kind of" rows the adjective phrase j is lifted out of the
    // of phrase and put behind the new adverb, and only the emptied wrapper is dropped. In the
    // second parse shape the wrapper p still holds q and the noun phrase, so p stays and just the
    // preposition f goes.
    Run({
        {"is likely to", likely.c_str(), 1, "s(np(n) vp(h=I-PV-móc ~a(~l) c(q(~t g))))", RolesOf({"c"}), "PRED-COMP"},
        {"likely with an object is left alone", likelyWithObject.c_str(), 1,
         "s(np(n) vp(h o(k) a(l) c(q(t g))))", nullptr, ""},
        {"be home", "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED(h:AUX/PRED@I-EAUX_be a:ADV0/MOD@I-EADV0_home))", 1,
         "s(np(n) vp(h ~a +PP(+PREP=I-PPREP-w +NOUN0=I-PN-dom)))", nullptr, ""},
        {"go home", "s:SNT(np:NP/SUBJ(n:NOUN0/PRED) vp:VP/PRED(h:VERB/PRED@I-EVERB_go a:ADV0/MOD@I-EADV0_home))", 1,
         "s(np(n) vp(h ~a +PP(+PREP=I-PPREP-do +NOUN0=I-PN-dom)))", nullptr, ""},
        {"seem a sort of ADJ",
         "vp:VP(h:VERB/PRED@I-EVERB_seem o:NP/OBJ(s1:NOUN0/PRED@I-ENOUN0_sort "
         "p:PP/MOD(f:PREP/PRED@I-EPREP_of n:NP/MOD(j:ADJP/PRED(a:ADJ0/PRED)))))",
         1, "vp(h +ADV0=I-PADV-trochę j(a) ~o(~s1 ~p(~f ~n)))", nullptr, ""},
        {"be kind of ADJ",
         "vp:VP(h:AUX/PRED@I-EAUX_be k:ADJP/MOD(k0:ADJ0/PRED@I-EADJ0_kind) "
         "p:PP/MOD(f:PREP/PRED@I-EPREP_of n:NP/MOD(j:ADJP/PRED(a:ADJ0/PRED))))",
         1, "vp(h +ADV0=I-PADV-trochę j(a) ~k(~k0) ~p(~f ~n))", nullptr, ""},
        {"be kind of, second parse shape",
         "vp:VP(h:AUX/PRED@I-EAUX_be k:ADJP/MOD(k0:ADJ0/PRED@I-EADJ0_kind) "
         "p:PP/MOD(x:PP/MOD(f:PREP/MOD@I-EPREP_of q:PREP/PRED) n:NP/MOD(m:NOUN0/PRED)))",
         1, "vp(h +ADV0=I-PADV-trochę ~k(~k0) p(x(~f) q n(m)))", nullptr, ""},
        {"tell a person: indirect object",
         "vp:VP(v2:VP/PRED(h:VERB/PRED@I-EVERB_tell o:NP/OBJ(m:NOUN0/PRED@I-ENOUN0_man)))", 1, "vp(v2(h o(m)))",
         RolesOf({"o"}), "IOBJ"},
        {"tell a thing keeps the object",
         "vp:VP(v2:VP/PRED(h:VERB/PRED@I-EVERB_tell o:NP/OBJ(m:NOUN0/PRED@I-ENOUN0_book)))", 1, "vp(v2(h o(m)))",
         RolesOf({"o"}), "OBJ"},
        {"is permitted", "vp:VP[PASSIVE=F-PASSIVE-Y](b:AUX/MOD@I-EAUX_be h:VERB/PRED@I-EVERB_permit)", 1,
         "vp(b h=I-PV-dozwalać)", nullptr, ""},
        {"ask a question",
         "vp:VP(h:VERB/PRED@I-EVERB_ask i:NP/IOBJ(q:NOUN0/PRED@I-ENOUN0_question))", 1, "vp(h=I-PV-zadać i(q))",
         nullptr, ""},
        {"charge with", "vp:VP(h:VERB/PRED@I-EVERB_charge p:PP/MOD@I-EPREP_with(r:PREP/PRED@I-EPREP_with))", 1,
         "vp(h=I-PV-obciążyć p(r))", nullptr, ""},
        {"not anything as object",
         "vp:VP[NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_see d:NP/OBJ@I-EPRON0_anything(a:PRON0/PRED@I-EPRON0_anything))", 1,
         "vp(h d(a=I-PPRON-nic))", nullptr, ""},
        {"anything without the negation",
         "vp:VP(h:VERB/PRED@I-EVERB_see d:NP/OBJ@I-EPRON0_anything(a:PRON0/PRED@I-EPRON0_anything))", 1,
         "vp(h d(a))", nullptr, ""},
        {"watch a person", "vp:VP(h:VERB/PRED@I-EVERB_watch o:NP/OBJ(m:NOUN0/PRED@I-ENOUN0_man))", 1,
         "vp(h=I-PV-obserwować o(m))", nullptr, ""},
        {"claim a life", "vp:VP(h:VERB/PRED@I-EVERB_claim o:NP/OBJ(m:NOUN0/PRED@I-ENOUN_life))", 1,
         "vp(h=I-PV-pochłonąć o(m))", nullptr, ""},
        {"get with an adjective", "vp:VP(g:VERB/PRED@I-EVERB_get a:ADJP/MOD(j:ADJ0/PRED))", 1,
         "vp(g=I-PV-stać a(j))", FormsOf("g"), "REFL=F-REFL-Y"},
        {"get with a participle", "vp:VP(g:VERB/PRED@I-EVERB_get a:ADJP/MOD(j:ADJ0/PRED[VB-FORM=F-PPART-FORM]))", 1,
         "vp(g=I-PV-zostać a(j))", nullptr, ""},
    });
}

// Checks the value returned by the first group, which the table tests ignore. It is true for
// "would like to" and false for the other trees tried here, and a null node is accepted too.
TEST_F(EngPolVerbRulesTest, OnlyWouldLikeToReportsTheModalHandled) {
    TestTree like("vp:VP(w:MODAL/MOD@I-EMODAL_would v2:VP/PRED(h:VERB/PRED@I-EVERB_like "
                  "c:SNT/PRED-COMP[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to)))");
    EXPECT_TRUE(transfer.ApplyFirstVerbPhraseRules(like["vp"]));
    // The rules do rewrite this tree, as the "need not" row above shows, and still answer false.
    // The result therefore does not mean that something was changed.
    TestTree need("vp:VP(m:MODAL/MOD@I-EMODAL_need v2:VP/PRED[NEG=F-NEG-Y](h:VERB/PRED@I-EVERB_go))");
    EXPECT_FALSE(transfer.ApplyFirstVerbPhraseRules(need["vp"]));
    // "Would" with another verb and no to clause, which shows that the modal alone is not enough
    // for a true result.
    TestTree wouldGo("vp:VP(w:MODAL/MOD@I-EMODAL_would v2:VP/PRED(h:VERB/PRED@I-EVERB_go))");
    EXPECT_FALSE(transfer.ApplyFirstVerbPhraseRules(wouldGo["vp"]));
    EXPECT_FALSE(transfer.ApplyFirstVerbPhraseRules(nullptr));
    // The second group gives nothing to compare here; the check is that the call with a null node
    // returns.
    transfer.ApplySecondVerbPhraseRules(nullptr);
}

// Mostly about when a clause gets że, or another opening word, in front of it. A finite complement
// clause gets it, but not when it already begins with a conjunction, has a question word inside or
// follows a question word object. A clause in the object role gets it only if it has a subject of
// its own. After "say" the clause must come directly behind the phrase p; one adverb between them
// is enough to stop the rule.
TEST_F(EngPolVerbRulesTest, SecondGroupClauses) {
    // Here "to" becomes aby, because "go to" before an infinitive is read as a purpose. The next
    // two strings change one thing each, the verb or an added object, and must leave "to" as it
    // is.
    const std::string purpose = std::string("vp:VP(v:VERB/PRED@I-EVERB_go ") + kGoTo + ")";
    const std::string want = std::string("vp:VP(v:VERB/PRED@I-EVERB_want ") + kGoTo + ")";
    const std::string withObject = std::string("vp:VP(v:VERB/PRED@I-EVERB_go o:NP/OBJ(k:NOUN0/PRED) ") + kGoTo + ")";
    // With "will" in the main clause, a time clause in the present turns to the perfective future.
    // Under "when" the probe reads the inner clause c2 and its verb l, under "until" the clause c
    // itself. In the predicative row że goes inside the clause as its first child, być is added
    // before the adjective x, x changes from PRED to PRED-COMP, and the subject n is set to the
    // nominative.
    Run({
        {"bare infinitive clause",
         "vp:VP(v:VERB/PRED@I-EVERB_see c:SNT/MOD(q:VP/PRED[VB-FORM=F-INF-FORM](g:VERB/PRED@I-EVERB_go)))", 2,
         "vp(v c(q(g)))", FormsOf("c"), "VB-FORM=F-INF-FORM*,PERFECT=UNAVAIL*"},
        {"purpose clause with to", purpose.c_str(), 2, "vp(v c(q(t=I-PCONJ-aby g)))", FormsOf("c"),
         "VB-FORM=F-INF-FORM*,PERFECT=F-PERFECT-Y*"},
        {"want to keeps its infinitive", want.c_str(), 2, "vp(v c(q(t g)))", nullptr, ""},
        {"purpose clause needs a VP without object", withObject.c_str(), 2, "vp(v o(k) c(q(t g)))", nullptr, ""},
        {"will with a when clause",
         "vp:VP(m:MODAL/MOD@I-EVERB_will v:VERB/PRED c:SNT/MOD[VB-FORM=F-BASE-FORM,TENSE=F-PRESENT]("
         "w:ADV0/MOD@I-EADV_when c2:SNT/PRED(l:VERB/PRED)))",
         2, "vp(m v c(w c2(l)))", [](TestTree& t) { return Forms(t["c2"]) + " " + Forms(t["l"]); },
         "TENSE=F-FUTURE*,PERFECT=F-PERFECT-Y* TENSE=F-FUTURE*,PERFECT=F-PERFECT-Y*"},
        {"will with an until clause",
         "vp:VP(m:MODAL/MOD@I-EVERB_will v:VERB/PRED p:PP/MOD@I-EPREP_until(r:PREP/PRED "
         "c:SNT/MOD[VB-FORM=F-BASE-FORM,TENSE=F-PRESENT](l:VERB/PRED)))",
         2, "vp(m v p(r c(l)))", FormsOf("c"), "VB-FORM=F-BASE-FORM,TENSE=F-FUTURE*,PERFECT=F-PERFECT-Y*"},
        {"say with a bare clause",
         "s:SNT(vp:VP/PRED(p:VP/PRED(h:VERB/PRED@I-EVERB_say) c:SNT/MOD[MODE=F-IND](x:VERB/PRED)))", 2,
         "s(vp(p(h) +new=I-PCONJ-że c(x)))", RolesOf({"c"}), "MOD"},
        {"say with the clause two places further",
         "s:SNT(vp:VP/PRED(p:VP/PRED(h:VERB/PRED@I-EVERB_say) a:ADV0/MOD c:SNT/MOD[MODE=F-IND](x:VERB/PRED)))", 2,
         "s(vp(p(h) a c(x)))", nullptr, ""},
        {"say with a wh clause",
         "s:SNT(vp:VP/PRED(p:VP/PRED(h:VERB/PRED@I-EVERB_say) c:SNT/MOD[MODE=F-IND](x:VERB/PRED[WH=F-WH-Y])))", 2,
         "s(vp(p(h) c(x)))", nullptr, ""},
        {"complement clause after the verb",
         "vp:VP(v:VERB/PRED c:SNT/PRED-COMP[MODE=F-IND,VB-FORM=F-BASE-FORM](x:VERB/PRED))", 2,
         "vp(v +new=I-PCONJ-że c(x))", nullptr, ""},
        {"complement clause opened by a conjunction of its own",
         "vp:VP(v:VERB/PRED c:SNT/PRED-COMP[MODE=F-IND,VB-FORM=F-BASE-FORM](k:CONJ0/MOD x:VERB/PRED))", 2,
         "vp(v c(k x))", nullptr, ""},
        {"finite object clause with its own subject",
         "vp:VP(v:VERB/PRED c:SNT/OBJ[MODE=F-IND,VB-FORM=F-BASE-FORM](n:NP/SUBJ(m:NOUN0/PRED) x:VERB/PRED))", 2,
         "vp(v +new=I-PCONJ-że c(n(m) x))", nullptr, ""},
        {"clause after a question word object takes no że",
         "vp:VP(v:VERB/PRED o:NP/OBJ[WH=F-WH-Y](w:PRON0/PRED) c:SNT/PRED-COMP[MODE=F-IND,VB-FORM=F-BASE-FORM](x:VERB/PRED))",
         2, "vp(v +SEP-DELIM o(w) c(x))", nullptr, ""},
        {"clause with a subject after everything opens with co",
         "vp:VP(v:VERB/PRED o:NP/OBJ(w:PRON0/PRED@I-EPRON0_everything) c:SNT/MOD(n:NP/SUBJ(m:NOUN0/PRED) x:VERB/PRED))",
         2, "vp(v o(w) c(+SEP-DELIM +PRON0 n(m) x))", nullptr, ""},
        {"object clause without a subject",
         "vp:VP(v:VERB/PRED c:SNT/OBJ[MODE=F-IND,VB-FORM=F-BASE-FORM](x:VERB/PRED))", 2, "vp(v c(x))", nullptr, ""},
        {"complement clause opened by that",
         "vp:VP(v:VERB/PRED c:SNT/PRED-COMP[MODE=F-IND,VB-FORM=F-BASE-FORM](k:CONJ/MOD@I-ECONJ_that x:VERB/PRED))", 2,
         "vp(v c(k x))", nullptr, ""},
        {"predicative clause",
         "vp:VP(v:VERB/PRED c:SNT/PRED-COMP[MODE=F-PREP](n:NP/SUBJ(m:NOUN0/PRED) q:VP/PRED(x:ADJ0/PRED)))", 2,
         "vp(v c(+new=I-PCONJ-że n(m) q(+AUX=I-PV-być x)))",
         [](TestTree& t) { return RoleOf(t["x"]) + " " + Forms(t["n"]); }, "PRED-COMP CASE=F-NOM"},
    });
}

// An object followed by a to-infinitive, where both the verb and the kind of object choose the
// result. A man after "want" moves into the clause as its subject, after "ask" he stays outside
// it, and a book after "want" leaves the infinitive in place behind aby. After "find" with "to
// be", the book becomes the subject of a clause with że and "to" is dropped.
TEST_F(EngPolVerbRulesTest, SecondGroupObjectAndToInfinitive) {
    // The object carries NUMBER=F-SING so that the row can show the number being copied onto the
    // clause. The row with "you" gives its object no number, and its expected forms have none
    // either.
    const char* person = "vp:VP(p:VERB/PRED@I-EVERB_want o:NP/OBJ[NUMBER=F-SING](m:NOUN0/PRED@I-ENOUN0_man) "
                         "c:SNT/PRED-COMP(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to "
                         "g:VERB/PRED@I-EVERB_go[VB-FORM=F-INF-FORM])))";
    // The node that receives the past form differs between the rows. For "want" with a man the
    // probe finds person and number on the clause c, for "ask" on the verb g. With "you" the
    // second person is expressed by the conjunction żebyś, whose text is compared directly, so the
    // verb takes third person values and the pronoun is marked as dropped.
    Run({
        {"person wanted: the subject after żeby with a past form", person, 2, "vp(p c(t=I-PCONJ-żeby o(m) q(g)))",
         [this](TestTree& t) {
             // The first 19 characters are exactly "VB-FORM=F-BASE-FORM", so whatever follows on
             // the verb is left unchecked. The last part of the text is 1 only if the transferred
             // list holds the object and nothing else. Run does not clear that list between rows,
             // so this row should stay the first of its table.
             return Forms(t["c"]) + " " + Forms(t["g"]).substr(0, 19) + " " +
                    std::to_string(transfer.transferred.size() == 1 && transfer.transferred[0] == t["o"]);
         },
         "VB-FORM=F-BASE-FORM*,TENSE=F-PAST*,PERSON=F-THIRD-P*,NUMBER=F-SING*,PERFECT=UNAVAIL* VB-FORM=F-BASE-FORM 1"},
        {"person asked: żeby with a past form, the object stays",
         "vp:VP(p:VERB/PRED@I-EVERB_ask o:NP/OBJ[NUMBER=F-SING](m:NOUN0/PRED@I-ENOUN0_man) "
         "c:SNT/PRED-COMP(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to "
         "g:VERB/PRED@I-EVERB_go[VB-FORM=F-INF-FORM])))",
         2, "vp(p o(m) c(q(t=I-PCONJ-żeby g)))", FormsOf("g"),
         "VB-FORM=F-BASE-FORM*,TENSE=F-PAST*,PERSON=F-THIRD-P*,NUMBER=F-SING*,PERFECT=UNAVAIL*"},
        {"a second person wanted: żebyś after a comma, the past of the third person, the pronoun goes",
         "vp:VP(p:VERB/PRED@I-EVERB_want o:NP/OBJ(m:PER-PRON/PRED@I-EPER-PRON_you[PERSON=F-SECOND-P]) "
         "c:SNT/PRED-COMP(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to "
         "g:VERB/PRED@I-EVERB_go[VB-FORM=F-INF-FORM])))",
         2, "vp(p ~o(~m) c(q(+SEP-DELIM t g)))",
         [](TestTree& t) { return std::string(platform::ToUtf8(t["t"]->GetText().GetString())) + " " + Forms(t["g"]); },
         "żebyś VB-FORM=F-BASE-FORM*,TENSE=F-PAST*,PERSON=F-THIRD-P*,PERFECT=UNAVAIL*"},
        {"find a thing to be: a that clause",
         "vp:VP(p:VERB/PRED@I-EVERB_find o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_book) "
         "c:SNT/PRED-COMP(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to b:AUX/PRED@I-EAUX_be)))",
         2, "vp(p +SEP-DELIM +new=I-PCONJ-że c(o(k) q(~t b)))",
         [](TestTree& t) { return RoleOf(t["o"]) + " " + Forms(t["c"]); }, "SUBJ VB-FORM=F-BASE-FORM,TENSE=F-PRESENT*"},
        {"thing object: by with the infinitive",
         "vp:VP(p:VERB/PRED@I-EVERB_want o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_book) "
         "c:SNT/PRED-COMP(q:VP/PRED[VB-FORM=0x20100016](t:MODAL/MOD@I-EMODAL_to g:VERB/PRED@I-EVERB_go)))",
         2, "vp(p o(k) c(q(t=I-PCONJ-aby g)))", FormsOf("c"), "VB-FORM=F-INF-FORM*,PERFECT=F-PERFECT-Y*"},
    });
}

// Covers the dative made from a "to" phrase, and single words replaced because of their
// neighbours. The noun phrase is lifted out of the prepositional phrase and becomes the indirect
// object, provided its head is a noun or a pronoun. With an adjective as head nothing changes.
TEST_F(EngPolVerbRulesTest, SecondGroupObjectsAndAdverbials) {
    // The place of the lifted phrase depends on the verb. After "explain" it goes to the end of
    // vp, behind the object, while after "go" it takes the spot of the old phrase, so the adverb a
    // still follows it. In the swap row only the roles change, not the order of the nodes, and
    // "who" as object prevents the swap. "No longer" moves in front of the verb, puts już before
    // "no" and resets the comparative to the regular grade.
    Run({
        {"object and indirect object swap", "vp:VP(v:VERB/PRED o:NOUN0/OBJ i:NOUN0/IOBJ)", 2, "vp(v o i)",
         RolesOf({"o", "i"}), "IOBJ OBJ"},
        {"who keeps its role", "vp:VP(v:VERB/PRED o:NOUN0/OBJ@I-EPRON0_who i:NOUN0/IOBJ)", 2, "vp(v o i)",
         RolesOf({"o", "i"}), "OBJ IOBJ"},
        {"explain to somebody: dative at the end",
         "s:SNT(vp:VP/PRED(h:VERB/PRED@I-EVERB_explain p:PP/MOD(r:PREP/PRED@I-EPREP_to n:NP/MOD(m:NOUN0/PRED)) "
         "o:NP/OBJ(k:NOUN0/PRED)))",
         2, "s(vp(h ~p(~r) o(k) n(m)))", [](TestTree& t) { return RoleOf(t["n"]) + " " + Forms(t["n"]); },
         "IOBJ CASE=F-DAT"},
        {"any verb with to: the dative stays in place",
         "vp:VP(h:VERB/PRED@I-EVERB_go o:NP/OBJ(k:NOUN0/PRED) p:PP/MOD(r:PREP/PRED@I-EPREP_to n:NP/MOD(m:NOUN0/PRED)) "
         "a:ADV0/MOD)",
         2, "vp(h o(k) n(m) ~p(~r) a)", RolesOf({"n"}), "IOBJ"},
        {"to with a pronoun head",
         "vp:VP(h:VERB/PRED@I-EVERB_go o:NP/OBJ(k:NOUN0/PRED) p:PP/MOD(r:PREP/PRED@I-EPREP_to "
         "n:NP/MOD(m:PER-PRON/PRED@I-EPRON_him)))",
         2, "vp(h o(k) n(m) ~p(~r))", RolesOf({"n"}), "IOBJ"},
        {"to with a noun-less phrase is left alone",
         "vp:VP(h:VERB/PRED@I-EVERB_go o:NP/OBJ(k:NOUN0/PRED) p:PP/MOD(r:PREP/PRED@I-EPREP_to n:NP/MOD(m:ADJ0/PRED)))",
         2, "vp(h o(k) p(r n(m)))", nullptr, ""},
        {"out of", "vp:VP(h:VERB/PRED@I-EVERB_go t:PART/MOD@I-EPART_out p:PP/MOD(r:PREP/PRED@I-EPREP_of n:NP/MOD(m:NOUN0/PRED)))",
         2, "vp(h ~t p(r=I-PPREP-poza n(m)))", nullptr, ""},
        {"no longer goes before the verb",
         "vp:VP(v:VERB/PRED a:AP/MOD(n:ADV0/MOD@I-EADV0_no l:ADV0/PRED@I-EADV0_long[GRADE=F-GR-COMP]))", 2,
         "vp(a(l=I-PADV-już n) v)", FormsOf("l"), "GRADE=F-GR-REG*"},
        {"way", "vp:VP(v:VERB/PRED n:NP/MOD(w:NOUN0/PRED@I-ENOUN0_way))", 2, "vp(v n(w=I-PN-sposób))", nullptr, ""},
        {"more of",
         "vp:VP(v:VERB/PRED@I-EVERB_go m:ADV0/MOD@I-EADV0_more[GRADE=F-GR-COMP] "
         "p:PP/MOD(r:PREP/PRED@I-EPREP_of n:NP/MOD(k:NOUN0/PRED)))",
         2, "vp(v m=I-PADV-więcej p(r n(k)))", nullptr, ""},
        {"read more of keeps more",
         "vp:VP(v:VERB/PRED@I-EVERB_read m:ADV0/MOD@I-EADV0_more[GRADE=F-GR-COMP] "
         "p:PP/MOD(r:PREP/PRED@I-EPREP_of n:NP/MOD(k:NOUN0/PRED)))",
         2, "vp(v m p(r n(k)))", nullptr, ""},
        {"emphatic reflexive",
         "vp:VP(v:VERB/PRED o:NP/OBJ(k:NOUN0/PRED) n:NP/MOD(r:REFL-PRON/PRED))", 2, "vp(v o(k) n(r=I-PADJ-sam))",
         FormsOf("n"), "CASE=F-NOM*"},
    });
}

} // namespace
