// Tests of the toolkit's attribute operations: downward propagation, the lock
// rule, agreement copies and the narrowing of alternative forms.
#include "ParseTreeTools.h"

#include "TreeFixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using tree_fixtures::Forms;
using tree_fixtures::RunTreeRows;
using tree_fixtures::TestTree;
using T = ParseTreeTools;

// Runs the attribute setters, copiers and narrowing functions of ParseTreeTools over small trees
// written as text. A node reads label:CATEGORY/ROLE, with @ before a lexeme id, ! for a removed
// node, [attributes] and (children); a comma joins attributes of one form, a semicolon separates
// alternative forms and * is the lock mark. A row gives its name, the tree, an action and the
// expected text, which FormsOf builds from the named nodes in the order given. Null nodes and a
// node without a reading are tested by direct calls after the tables.
constexpr int kGenderLex = 0x10100067;

// "label[forms] label[forms] ..." for the nodes named.
std::string FormsOf(TestTree& t, std::initializer_list<const char*> labels) {
    std::string text;
    for (const char* label : labels) {
        if (!text.empty())
            text += " ";
        text += std::string(label) + "[" + Forms(t[label]) + "]";
    }
    return text;
}

}  // namespace

// Runs the action (one parenthesised expression), then lists the forms of the
// nodes named.
#define FORMS_AFTER(action, ...) \
    [](TestTree& t) {            \
        action;                  \
        return FormsOf(t, {__VA_ARGS__}); \
    }

namespace {

// The value is written on the node and follows the PRED child downwards, leaving modifiers alone.
// With a single live child the role does not matter, and a removed sibling is written as well.
// CASE on a verb phrase skips both vp and v and goes to the complement, whereas NUMBER lands on
// the phrase and its verb.
TEST(TreeAgreement, SetAttributeDown) {
    // The lock rule, traced: over CASE=F-GEN* a plain F-NOM is refused, while F-NOM with kLockMark
    // replaces it and stays locked. The two clause rows differ only in the modifier m: beside it
    // the SNT head stops the walk at x, and without it the walk goes through s to n. A value of 0
    // does not clear anything, so F-GEN remains.
    RunTreeRows({
        {"CASE passes a verb head by and reaches the complement",
         "vp:VP(v:VERB/PRED o:NP/COMPL(n:NOUN/PRED) m:ADJ/MOD)",
         FORMS_AFTER((T::SetAttributeDown(t["vp"], ID_CASE, ID_F_GEN)), "vp", "v", "o", "n", "m"),
         "vp[] v[] o[CASE=F-GEN] n[CASE=F-GEN] m[]"},
        {"other keys are written on verbs", "vp:VP(v:VERB/PRED)",
         FORMS_AFTER((T::SetAttributeDown(t["vp"], ID_NUMBER, ID_F_SING)), "vp", "v"),
         "vp[NUMBER=F-SING] v[NUMBER=F-SING]"},
        {"a locked value stays", "n:NOUN[CASE=F-GEN*]",
         FORMS_AFTER((T::SetAttributeDown(t["n"], ID_CASE, ID_F_NOM)), "n"), "n[CASE=F-GEN*]"},
        {"a locked value gives way to a locked one", "n:NOUN[CASE=F-GEN*]",
         FORMS_AFTER((T::SetAttributeDown(t["n"], ID_CASE, ID_F_NOM | kLockMark)), "n"), "n[CASE=F-NOM*]"},
        {"the head word only, not a modifier", "np:NP(w:NOUN/PRED a:ADJ/MOD)",
         FORMS_AFTER((T::SetAttributeDown(t["np"], ID_CASE, ID_F_GEN)), "w", "a"), "w[CASE=F-GEN] a[]"},
        {"a single live child whatever its role, removed siblings too", "np:NP(a:ADJ/MOD b:ADJ/MOD!)",
         FORMS_AFTER((T::SetAttributeDown(t["np"], ID_CASE, ID_F_GEN)), "a", "b"), "a[CASE=F-GEN] b[CASE=F-GEN]"},
        {"a clause head is not entered", "x:X(s:SNT/PRED(n:NOUN/PRED) m:X/MOD)",
         FORMS_AFTER((T::SetAttributeDown(t["x"], ID_CASE, ID_F_GEN)), "x", "s", "n"), "x[CASE=F-GEN] s[] n[]"},
        {"an only clause child is entered", "x:X(s:SNT/PRED(n:NOUN/PRED))",
         FORMS_AFTER((T::SetAttributeDown(t["x"], ID_CASE, ID_F_GEN)), "s", "n"), "s[CASE=F-GEN] n[CASE=F-GEN]"},
        {"zero writes nothing", "n:NOUN[CASE=F-GEN]", FORMS_AFTER((T::SetAttributeDown(t["n"], ID_CASE, 0)), "n"),
         "n[CASE=F-GEN]"},
    });
}

// These setters differ in where they start, how far they reach and whether they respect the lock.
// SetAttributeOnPhrase climbs from a head word to the topmost phrase it heads and writes along
// that chain: from n it passes h, which is PRED, and ends at o, which is OBJ, so s stays empty.
// SetAttributeOnChildren stops after one level, so c under b gets nothing, while
// SetAttributeInSubtree reaches c but leaves its locked value.
TEST(TreeAgreement, OtherSetters) {
    // The "where" setters write only on nodes that already hold the test value. SetAttributeWhere
    // follows PRED children, so c is passed over although it holds F-SING.
    // SetAttributeWhereInSubtree accepts a locked F-SING* as F-SING and overwrites a locked
    // F-GEN*. With two forms, the test may be met by the second, yet F-NOM is written to the
    // first. For the sibling setters, an only child such as b has no siblings of its own, so those
    // of its parent p are used and d is written.
    RunTreeRows({
        {"phrase: the noun phrase a noun heads", "vp:VP(v:VERB/PRED np:NP/OBJ(n:NOUN/PRED a:ADJ/MOD))",
         FORMS_AFTER((T::SetAttributeOnPhrase(t["n"], ID_NUMBER, ID_F_PLURAL)), "vp", "np", "n", "a"),
         "vp[] np[NUMBER=F-PLURAL] n[NUMBER=F-PLURAL] a[]"},
        {"phrase: above a chain of heads", "s:SNT(o:NP/OBJ(h:NP/PRED(n:NOUN/PRED) a:ADJ/MOD))",
         FORMS_AFTER((T::SetAttributeOnPhrase(t["n"], ID_NUMBER, ID_F_PLURAL)), "s", "o", "h", "a"),
         "s[] o[NUMBER=F-PLURAL] h[NUMBER=F-PLURAL] a[]"},
        {"where: PRED children only", "x:X[NUMBER=F-SING](p:NOUN/PRED[NUMBER=F-SING] c:NOUN/COMPL[NUMBER=F-SING])",
         FORMS_AFTER((T::SetAttributeWhere(t["x"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN)), "x", "p", "c"),
         "x[NUMBER=F-SING,CASE=F-GEN] p[NUMBER=F-SING,CASE=F-GEN] c[NUMBER=F-SING]"},
        {"where: the test value must hold", "x:X[NUMBER=F-PLURAL]",
         FORMS_AFTER((T::SetAttributeWhere(t["x"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN)), "x"),
         "x[NUMBER=F-PLURAL]"},
        {"if unlocked", "r:X(n:NOUN[CASE=F-GEN*] m:NOUN)",
         FORMS_AFTER((T::SetAttributeIfUnlocked(t["n"], ID_CASE, ID_F_NOM), T::SetAttributeIfUnlocked(t["m"], ID_CASE, ID_F_NOM)),
                     "n", "m"),
         "n[CASE=F-GEN*] m[CASE=F-NOM]"},
        {"children, removed ones too, not the node", "x:X(a:X b:X!(c:X))",
         FORMS_AFTER((T::SetAttributeOnChildren(t["x"], ID_CASE, ID_F_NOM)), "x", "a", "b", "c"),
         "x[] a[CASE=F-NOM] b[CASE=F-NOM] c[]"},
        {"subtree: every node, verbs too, under the lock", "x:X(v:VERB b:X!(c:X[CASE=F-GEN*]))",
         FORMS_AFTER((T::SetAttributeInSubtree(t["x"], ID_CASE, ID_F_NOM)), "x", "v", "b", "c"),
         "x[CASE=F-NOM] v[CASE=F-NOM] b[CASE=F-NOM] c[CASE=F-GEN*]"},
        {"where in subtree: no lock rule, the test ignores the mark", "x:X[NUMBER=F-SING,CASE=F-GEN*](y:X[NUMBER=F-SING*])",
         FORMS_AFTER((T::SetAttributeWhereInSubtree(t["x"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_NOM)), "x", "y"),
         "x[NUMBER=F-SING,CASE=F-NOM] y[NUMBER=F-SING*,CASE=F-NOM]"},
        {"where in subtree: any form may hold the test", "x:X[NUMBER=F-PLURAL;NUMBER=F-SING]",
         FORMS_AFTER((T::SetAttributeWhereInSubtree(t["x"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_NOM)), "x"),
         "x[NUMBER=F-PLURAL,CASE=F-NOM;NUMBER=F-SING]"},
        {"earlier siblings", "x:X(a:X(a1:X) b:X d:X)",
         FORMS_AFTER((T::SetAttributeOnEarlierSiblings(t["b"], ID_CASE, ID_F_NOM)), "a", "a1", "b", "d"),
         "a[CASE=F-NOM] a1[CASE=F-NOM] b[] d[]"},
        {"later siblings of an only child's parent", "x:X(a:X p:X(b:X) d:X)",
         FORMS_AFTER((T::SetAttributeOnLaterSiblings(t["b"], ID_CASE, ID_F_NOM)), "a", "p", "d"), "a[] p[] d[CASE=F-NOM]"},
        {"where on later siblings", "x:X(b:X c:X[NUMBER=F-SING] d:X)",
         FORMS_AFTER((T::SetAttributeWhereOnLaterSiblings(t["b"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_NOM)), "c", "d"),
         "c[NUMBER=F-SING,CASE=F-NOM] d[]"},
        {"where on earlier siblings", "x:X(a:X[NUMBER=F-SING] b:X)",
         FORMS_AFTER((T::SetAttributeWhereOnEarlierSiblings(t["b"], ID_NUMBER, ID_F_SING, ID_CASE, ID_F_NOM)), "a"),
         "a[NUMBER=F-SING,CASE=F-NOM]"},
    });
}

// SetBaseFormAndLockCases writes F-BASE-FORM on the verb and adds the lock mark to cases that noun
// phrases already have, so that a later plain value cannot replace them. The role decides which
// case stays open: the accusative for an object, the nominative for a modifier. A nominative
// object is therefore locked. In the first row only o is locked; the second object p keeps its
// plain F-DAT.
TEST(TreeAgreement, BaseFormAndLockedCases) {
    // The lock travels down with the phrase's own case: n starts with F-NOM and ends with F-GEN*,
    // taken from o. Repeating the call finds F-GEN* on o and leaves it as it is.
    RunTreeRows({
        {"an object in another case is locked, the accusative stays open",
         "vp:VP(v:VERB/PRED o:NP/OBJ[CASE=F-GEN] p:NP/OBJ[CASE=F-DAT])",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"])), "v", "o", "p"),
         "v[VB-FORM=F-BASE-FORM] o[CASE=F-GEN*] p[CASE=F-DAT]"},
        {"an accusative object is not locked", "vp:VP(v:VERB/PRED o:NP/OBJ[CASE=F-ACC])",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"])), "o"), "o[CASE=F-ACC]"},
        {"a modifier noun phrase unless nominative", "vp:VP(m:NP/MOD[CASE=F-DAT] o:NP/OBJ[CASE=F-NOM])",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"])), "m", "o"), "m[CASE=F-DAT*] o[CASE=F-NOM*]"},
        {"a nominative modifier stays open", "vp:VP(v:VERB/PRED m:NP/MOD[CASE=F-NOM])",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"])), "m"), "m[CASE=F-NOM]"},
        {"the lock reaches the head of the object", "vp:VP(v:VERB/PRED o:NP/OBJ[CASE=F-GEN](n:NOUN/PRED[CASE=F-NOM]))",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"])), "o", "n"), "o[CASE=F-GEN*] n[CASE=F-GEN*]"},
        {"a second call changes nothing", "vp:VP(v:VERB/PRED o:NP/OBJ[CASE=F-GEN])",
         FORMS_AFTER((T::SetBaseFormAndLockCases(t["vp"]), T::SetBaseFormAndLockCases(t["vp"])), "o"),
         "o[CASE=F-GEN*]"},
    });
}

// Mind the argument order. CopyAgreement, CopyAttribute and the two copies to the phrase take the
// target first, but CopyMorphForms, CopyAttributesLocked and ImposeAttributesDownHeads take the
// source first. Both arguments are nodes, so a swapped call still compiles and copies the wrong
// way.
TEST(TreeAgreement, Copying) {
    // CopyMorphForms pairs forms by position and fits the target to the source's count. With two
    // source forms and three target forms, the first keeps NUMBER=F-SING and gains F-GEN, the
    // second changes from F-NOM to F-DAT, and the third is dropped. CopyAttributesLocked reads
    // just the first source form and locks each value it writes, even over F-NOM*.
    // CopyAgreementToPhrase puts CASE on np as well, but NUMBER only on the word itself.
    RunTreeRows({
        {"an unset key leaves the target's value", "r:X(to:NOUN[NUMBER=F-PLURAL,CASE=F-NOM] from:NOUN[CASE=F-GEN])",
         FORMS_AFTER((T::CopyAgreement(t["to"], t["from"])), "to"), "to[NUMBER=F-PLURAL,CASE=F-GEN]"},
        {"a locked source value arrives locked over a locked one", "r:X(to:NOUN[CASE=F-NOM*] from:NOUN[CASE=F-GEN*])",
         FORMS_AFTER((T::CopyAgreement(t["to"], t["from"])), "to"), "to[CASE=F-GEN*]"},
        {"copy attribute under the lock rule", "r:X(to:NOUN[CASE=F-NOM*] from:NOUN[CASE=F-GEN])",
         FORMS_AFTER((T::CopyAttribute(t["to"], t["from"], ID_CASE)), "to"), "to[CASE=F-NOM*]"},
        {"to the phrase: CASE on the phrase, NUMBER down only",
         "r:X(np:NP/OBJ(to:NOUN/PRED m:ADJ/MOD) from:NOUN[CASE=F-GEN,NUMBER=F-PLURAL])",
         FORMS_AFTER((T::CopyAgreementToPhrase(t["to"], t["from"])), "np", "to", "m"),
         "np[CASE=F-GEN] to[CASE=F-GEN,NUMBER=F-PLURAL] m[]"},
        {"missing keys only", "r:X(to:NOUN[CASE=F-NOM] from:NOUN[CASE=F-GEN,NUMBER=F-SING])",
         FORMS_AFTER((T::CopyMissingAgreementToPhrase(t["to"], t["from"])), "to"), "to[CASE=F-NOM,NUMBER=F-SING]"},
        {"forms: as many as the source, each with its attributes",
         "r:X(from:NOUN[CASE=F-GEN;CASE=F-DAT] to:NOUN[NUMBER=F-SING;CASE=F-NOM;CASE=F-ACC])",
         FORMS_AFTER((T::CopyMorphForms(t["from"], t["to"])), "to"), "to[NUMBER=F-SING,CASE=F-GEN;CASE=F-DAT]"},
        {"forms: missing ones are added", "r:X(from:NOUN[CASE=F-GEN;CASE=F-DAT] to:NOUN)",
         FORMS_AFTER((T::CopyMorphForms(t["from"], t["to"])), "to"), "to[CASE=F-GEN;CASE=F-DAT]"},
        {"locked copy of the first form, no lock rule",
         "r:X(from:NOUN[CASE=F-GEN,NUMBER=F-SING;CASE=F-DAT] to:NOUN[CASE=F-NOM*])",
         FORMS_AFTER((T::CopyAttributesLocked(t["from"], t["to"])), "to"), "to[CASE=F-GEN*,NUMBER=F-SING*]"},
        {"imposed down the heads", "r:X(from:X[CASE=F-GEN] vp:VP(v2:VP/PRED(v:VERB/PRED) o:NP/OBJ))",
         FORMS_AFTER((T::ImposeAttributesDownHeads(t["from"], t["vp"])), "vp", "v2", "v", "o"),
         "vp[CASE=F-GEN*] v2[CASE=F-GEN*] v[CASE=F-GEN*] o[]"},
    });
}

TEST(TreeAgreement, CopyMissingAgreementLeavesAFullTargetAlone) {
    // The target has a value for all seven keys and the source a different one for each, so a
    // single key copied by mistake would change the printed text. The gender key without a name in
    // the notation is written as its number, the one kGenderLex holds.
    TestTree t("r:X(to:NOUN[CASE=F-NOM,NUMBER=F-SING,PERSON=F-FIRST-P,GENDER=F-MASC,0x10100067=F-MASC,TENSE=F-PRESENT,"
               "GRADE=F-GR-REG] from:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,PERSON=F-SECOND-P,GENDER=F-FEM,0x10100067=F-FEM,"
               "TENSE=F-PAST,GRADE=F-GR-SUP])");
    const std::string before = Forms(t["to"]);
    T::CopyMissingAgreementToPhrase(t["to"], t["from"]);
    EXPECT_EQ(Forms(t["to"]), before);
    // The same pair with the unconditional copy shows that the source did have something to give:
    // the kGenderLex key and GRADE now take its values.
    T::CopyAgreementToPhrase(t["to"], t["from"]);
    EXPECT_EQ(t["to"]->GetMorphValue(kGenderLex), ID_F_FEM);
    EXPECT_EQ(t["to"]->GetMorphValue(ID_GRADE), ID_F_GR_SUP);
}

// Narrowing removes alternative forms that conflict with a value. RestrictMorphForms first needs
// some form that has the value, otherwise it leaves the node alone; then it keeps the agreeing
// forms and those that lack the key, since they contradict nothing. It compares the raw value, so
// F-GEN* does not count as F-GEN.
TEST(TreeAgreement, Narrowing) {
    // RestrictMorphFormsInSubtree removes forms even when none agrees: n has F-GEN, F-NOM and
    // F-DAT, none is F-ACC, and removal stops at the last one, F-DAT.
    // RemoveMorphFormsWithAttribute ignores the lock mark, so F-GEN* and F-GEN both go, but it
    // acts only if some other form disagrees. IsAttributeAmbiguous asks for that same mix of
    // agreeing and disagreeing forms, and for a node that is not removed.
    RunTreeRows({
        {"restrict: no form has the value", "n:NOUN[CASE=F-GEN;CASE=F-NOM]",
         FORMS_AFTER((T::RestrictMorphForms(t["n"], ID_CASE, ID_F_DAT)), "n"), "n[CASE=F-GEN;CASE=F-NOM]"},
        {"restrict: the agreeing form and the forms without the key stay",
         "n:NOUN[CASE=F-GEN;CASE=F-NOM;NUMBER=F-SING]",
         FORMS_AFTER((T::RestrictMorphForms(t["n"], ID_CASE, ID_F_GEN)), "n"), "n[CASE=F-GEN;NUMBER=F-SING]"},
        {"restrict compares the lock mark", "n:NOUN[CASE=F-GEN*;CASE=F-NOM]",
         FORMS_AFTER((T::RestrictMorphForms(t["n"], ID_CASE, ID_F_GEN)), "n"), "n[CASE=F-GEN*;CASE=F-NOM]"},
        {"restrict down the heads", "np:NP[CASE=F-GEN;CASE=F-NOM](n:NOUN/PRED[CASE=F-GEN;CASE=F-NOM] a:ADJ/MOD[CASE=F-GEN;CASE=F-NOM])",
         FORMS_AFTER((T::RestrictMorphFormsDownHeads(t["np"], ID_CASE, ID_F_NOM)), "np", "n", "a"),
         "np[CASE=F-NOM] n[CASE=F-NOM] a[CASE=F-GEN;CASE=F-NOM]"},
        {"in subtree: without the value, down to one form", "n:NOUN[CASE=F-GEN;CASE=F-NOM;CASE=F-DAT](c:X[CASE=F-GEN;CASE=F-ACC])",
         FORMS_AFTER((T::RestrictMorphFormsInSubtree(t["n"], ID_CASE, ID_F_ACC)), "n", "c"),
         "n[CASE=F-DAT] c[CASE=F-ACC]"},
        {"remove the agreeing forms when ambiguous", "n:NOUN[CASE=F-GEN*;CASE=F-NOM;CASE=F-GEN]",
         FORMS_AFTER((T::RemoveMorphFormsWithAttribute(t["n"], ID_CASE, ID_F_GEN)), "n"), "n[CASE=F-NOM]"},
        {"remove nothing when every form agrees", "n:NOUN[CASE=F-GEN;CASE=F-GEN]",
         FORMS_AFTER((T::RemoveMorphFormsWithAttribute(t["n"], ID_CASE, ID_F_GEN)), "n"), "n[CASE=F-GEN;CASE=F-GEN]"},
        {"ambiguous", "n:NOUN[CASE=F-GEN;CASE=F-NOM]", TREE_VALUE(T::IsAttributeAmbiguous(t["n"], ID_CASE, ID_F_GEN)),
         "true"},
        {"one form is not ambiguous", "n:NOUN[CASE=F-GEN]", TREE_VALUE(T::IsAttributeAmbiguous(t["n"], ID_CASE, ID_F_GEN)),
         "false"},
        {"every form agreeing is not ambiguous", "n:NOUN[CASE=F-GEN;CASE=F-GEN*]",
         TREE_VALUE(T::IsAttributeAmbiguous(t["n"], ID_CASE, ID_F_GEN)), "false"},
        {"a removed node is not ambiguous", "n:NOUN![CASE=F-GEN;CASE=F-NOM]",
         TREE_VALUE(T::IsAttributeAmbiguous(t["n"], ID_CASE, ID_F_GEN)), "false"},
        {"has value, lock mark cleared", "n:NOUN[CASE=F-GEN*]", TREE_VALUE(T::HasAttributeValue(t["n"], ID_CASE, ID_F_GEN)),
         "true"},
        {"has value looks at the first form", "n:NOUN[CASE=F-NOM;CASE=F-GEN]",
         TREE_VALUE(T::HasAttributeValue(t["n"], ID_CASE, ID_F_GEN)), "false"},
    });
}

// A verb group: the auxiliary x and the head h under vp.
constexpr const char* kVerbGroup =
    "vp:VP[NUMBER=F-SING;NUMBER=F-PLURAL](x:AUX/MOD@0x20200101[NUMBER=F-SING;NUMBER=F-PLURAL] "
    "h:VERB/PRED[VB-FORM=F-PPART-FORM;VB-FORM=F-INF-FORM;NUMBER=F-SING;NUMBER=F-PLURAL])";

// RestrictVerbGroupForms applies the value to the phrase and its auxiliary, and narrows the head
// by VB-FORM instead: to the participle after have, to the infinitive after do or a modal. An
// auxiliary outside these leaves the head as it was. The head takes the value itself only when the
// group has no auxiliary.
TEST(TreeAgreement, VerbGroups) {
    tree_fixtures::ScopedEnglishSource source;
    // The names must be in place before the rows run. The trees write the same ids with 0x20000000
    // added, so 0x200101 appears as @0x20200101. The id 0x20200104 has no entry here, which makes
    // it the "another auxiliary" of the fourth row.
    source.module().idents = {{"I-EAUX_have", 0x200101}, {"I-EAUX_do", 0x200102}, {"I-EAUX_be", 0x200103}};
    // In kVerbGroup the head h has four forms, two with VB-FORM and two with NUMBER. Narrowing to
    // the participle drops the infinitive form alone, because the NUMBER forms lack the VB-FORM
    // key, and three remain. In the last row no form of vp has F-NONE, so x is left alone too.
    RunTreeRows({
        {"have: the auxiliary by the value, the head to the participle", kVerbGroup,
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_PLURAL)), "vp", "x", "h"),
         "vp[NUMBER=F-PLURAL] x[NUMBER=F-PLURAL] h[VB-FORM=F-PPART-FORM;NUMBER=F-SING;NUMBER=F-PLURAL]"},
        {"do: the head to the infinitive",
         "vp:VP[NUMBER=F-SING](x:AUX/MOD@0x20200102[NUMBER=F-SING] h:VERB/PRED[VB-FORM=F-PPART-FORM;VB-FORM=F-INF-FORM])",
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_SING)), "h"), "h[VB-FORM=F-INF-FORM]"},
        {"a modal: the head to the infinitive",
         "vp:VP[NUMBER=F-SING](x:MODAL/MOD[NUMBER=F-SING] h:VERB/PRED[VB-FORM=F-PPART-FORM;VB-FORM=F-INF-FORM])",
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_SING)), "h"), "h[VB-FORM=F-INF-FORM]"},
        {"another auxiliary narrows only itself",
         "vp:VP[NUMBER=F-SING;NUMBER=F-PLURAL](x:AUX/MOD@0x20200104[NUMBER=F-SING;NUMBER=F-PLURAL] "
         "h:VERB/PRED[NUMBER=F-SING;NUMBER=F-PLURAL])",
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_PLURAL)), "x", "h"),
         "x[NUMBER=F-PLURAL] h[NUMBER=F-SING;NUMBER=F-PLURAL]"},
        {"without an auxiliary the head takes the value",
         "vp:VP[NUMBER=F-SING;NUMBER=F-PLURAL](h:VERB/PRED[NUMBER=F-SING;NUMBER=F-PLURAL])",
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_PLURAL)), "h"), "h[NUMBER=F-PLURAL]"},
        {"a value no form has changes nothing", kVerbGroup,
         FORMS_AFTER((T::RestrictVerbGroupForms(t["vp"], ID_NUMBER, ID_F_NONE)), "vp", "x"),
         "vp[NUMBER=F-SING;NUMBER=F-PLURAL] x[NUMBER=F-SING;NUMBER=F-PLURAL]"},
    });
}

// The setters and copiers without a result pass by simply returning. Where there is a result, a
// missing node must give the neutral one: null, 0 or false.
TEST(TreeAgreement, NullNodeChangesNothing) {
    CParseTree* none = nullptr;
    T::SetAttributeDown(none, ID_CASE, ID_F_GEN);
    T::SetAttributeOnPhrase(none, ID_CASE, ID_F_GEN);
    T::SetAttributeIfUnlocked(none, ID_CASE, ID_F_GEN);
    T::SetAttributeOnChildren(none, ID_CASE, ID_F_GEN);
    T::SetAttributeInSubtree(none, ID_CASE, ID_F_GEN);
    T::SetAttributeWhere(none, ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN);
    T::SetAttributeWhereInSubtree(none, ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN);
    T::SetAttributeOnEarlierSiblings(none, ID_CASE, ID_F_GEN);
    T::SetAttributeWhereOnEarlierSiblings(none, ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN);
    T::SetAttributeOnLaterSiblings(none, ID_CASE, ID_F_GEN);
    T::SetAttributeWhereOnLaterSiblings(none, ID_NUMBER, ID_F_SING, ID_CASE, ID_F_GEN);
    EXPECT_EQ(T::SetBaseFormAndLockCases(none), nullptr);
    EXPECT_EQ(T::CopyAttribute(none, none, ID_CASE), 0);
    T::CopyAgreement(none, none);
    T::CopyAgreementToPhrase(none, none);
    T::CopyMissingAgreementToPhrase(none, none);
    T::CopyMorphForms(none, none);
    T::CopyAttributesLocked(none, none);
    T::ImposeAttributesDownHeads(none, none);
    EXPECT_FALSE(T::RestrictMorphForms(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::RestrictMorphFormsDownHeads(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::RestrictVerbGroupForms(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::RestrictMorphFormsInSubtree(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::IsAttributeAmbiguous(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::RemoveMorphFormsWithAttribute(none, ID_CASE, ID_F_GEN));
    EXPECT_FALSE(T::HasAttributeValue(none, ID_CASE, ID_F_GEN));

    // One side missing changes the other side in nothing.
    TestTree t("r:X(a:NOUN[CASE=F-GEN])");
    // The source is the missing side in all three calls, as the target comes first here and second
    // in the next two. Having no source must not be taken for a source with no forms, which would
    // trim the target's F-GEN away.
    T::CopyAgreement(t["a"], none);
    T::CopyMorphForms(none, t["a"]);
    T::CopyAttributesLocked(none, t["a"]);
    EXPECT_EQ(Forms(t["a"]), "CASE=F-GEN");
}

TEST(TreeAgreement, NodeWithoutReadingIsLeftAlone) {
    TestTree t("r:X(a:NOUN)");
    // Clearing the current reading leaves a live node with nowhere to keep attributes, a different
    // case from a null node.
    t["a"]->SetSyntForm(nullptr);
    T::SetAttributeDown(t["a"], ID_CASE, ID_F_GEN);
    EXPECT_FALSE(T::RestrictMorphForms(t["a"], ID_CASE, ID_F_GEN));
    // An absent key reads as 0 on a reading that exists, so asking for 0 is the telling case:
    // without a reading the answer must still be false.
    EXPECT_FALSE(T::HasAttributeValue(t["a"], ID_CASE, 0));
    // Asking a reading for a missing form creates one, but none of these calls may create the
    // reading itself.
    EXPECT_EQ(t["a"]->GetSyntForm(), nullptr);
}

}  // namespace
