// Tests of the toolkit's structural edits: removal marks and the sweep,
// moving and restructuring, clean-up, traces, references and properties.
#include "ParseTreeTools.h"

#include "TreeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tree_fixtures::CountProperties;
using tree_fixtures::Forms;
using tree_fixtures::RunTreeRows;
using tree_fixtures::TestTree;
using T = ParseTreeTools;

// Phrase 5 is a tree phrase (kind 'G'); every other phrase is of kind 'H'.
char FakePhraseKind(CPhraseDatabase*, int phrase) { return phrase == 5 ? 'G' : 'H'; }

// Installs the fake phrase kinds for one test.
class ScopedPhraseKinds {
public:
    // The query is one static setting of ParseTreeTools, so it outlives a test unless it is reset.
    ScopedPhraseKinds() { T::SetPhraseKindQuery(&FakePhraseKind); }
    // Resets to no query, not to the one set before, so an inner scope would also end the effect
    // of an outer one.
    ~ScopedPhraseKinds() { T::SetPhraseKindQuery(nullptr); }
};

// Marking leaves nodes in the tree; a marked node prints with a tilde. A node whose
// transfer-translate property is ID_M_TRUE is passed over unless force is true, yet the walk still
// goes below it, which gives x(p(~a ~b)). RemoveWithEmptyParents climbs while the parent has no
// live child left: with n gone p is empty and is marked, but g still has o, so the climb ends
// there. No level is exempt, so an only child takes the root with it.
TEST(TreeEdit, RemovalMarks) {
    RunTreeRows({
        {"mark", "x:X(a:X b:X)", TREE_SHAPE(T::MarkRemoved(t["a"], false)), "x(~a b)"},
        {"subtree", "x:X(p:NP(a:X b:X) c:X)", TREE_SHAPE(T::MarkSubtreeRemoved(t["p"], false)), "x(~p(~a ~b) c)"},
        {"protected node survives, its descendants do not", "x:X(p:NP(a:X b:X))",
         TREE_SHAPE(T::SetTransferTranslate(t["p"], ID_M_TRUE); T::MarkSubtreeRemoved(t["p"], false)),
         "x(p(~a ~b))"},
        {"force marks a protected node", "x:X(p:NP(a:X))",
         TREE_SHAPE(T::SetTransferTranslate(t["p"], ID_M_TRUE); T::MarkSubtreeRemoved(t["p"], true)), "x(~p(~a))"},
        {"children only", "x:X(p:NP(a:X(c:X) b:X))", TREE_SHAPE(T::MarkChildrenRemoved(t["p"], false)),
         "x(p(~a(~c) ~b))"},
        {"empty parents are marked up to the grandparent", "g:X(p:NP(n:NOUN) o:X)",
         TREE_SHAPE(T::RemoveWithEmptyParents(t["n"], false)), "g(~p(~n) o)"},
        {"a node with a live sibling is marked alone", "p:NP(n:NOUN m:X)",
         TREE_SHAPE(T::RemoveWithEmptyParents(t["n"], false)), "p(~n m)"},
        {"removed siblings do not count", "g:X(p:NP(n:NOUN m:X!) o:X)",
         TREE_SHAPE(T::RemoveWithEmptyParents(t["n"], false)), "g(~p(~n ~m) o)"},
        {"an only child of the root marks the root", "p:NP(n:NOUN)", TREE_SHAPE(T::RemoveWithEmptyParents(t["n"], false)),
         "~p(~n)"},
    });
}

// Marks are separate properties that pile up, so code that unmarks a node has to drop more than
// one. Marking also empties the node's own text, which dropping the mark later would not bring
// back by itself.
TEST(TreeEdit, MarkingTwiceAddsTwoMarksAndEmptiesTheText) {
    TestTree t("x:X(a:NOUN b:X)");
    t["a"]->SetText("dog");
    T::MarkRemoved(t["a"], false);
    T::MarkRemoved(t["a"], false);
    EXPECT_EQ(CountProperties(t["a"], ID_REMOVE_MARK), 2);
    EXPECT_TRUE(t["a"]->GetOwnText().IsEmpty());
    // The return value is the node passed in as long as that node survives the sweep.
    EXPECT_EQ(T::RemoveMarkedNodes(t.root()), t.root());
    EXPECT_EQ(t.Shape(), "x(b)");
}

// The sweep deals with the whole tree's root first: in the second row it is called on b, but since
// r is marked, the marks on r, a and c are dropped and no node goes. The phrase rows depend on the
// fake query: phrase 5 gives kind 'G', so the marked a stays along with its marked child b, while
// c is swept; phrase 6 gives 'H' and a goes. The last row shows that phrase 5 protects nothing
// unless its own node is marked: a is live, so b below it is swept.
TEST(TreeEdit, Sweep) {
    ScopedPhraseKinds kinds;
    RunTreeRows({
        {"marked nodes go with their subtrees", "r:X(a:X!(a1:X) b:X(c:X!) d:X)", TREE_SHAPE(T::RemoveMarkedNodes(t.root())),
         "r(b d)"},
        {"a marked root drops every mark", "r:X!(a:X! b:X(c:X!))", TREE_SHAPE(T::RemoveMarkedNodes(t["b"])), "r(a b(c))"},
        {"marked siblings side by side, first and last", "r:X(a:X! b:X! c:X(c1:X! c2:X) d:X!)",
         TREE_SHAPE(T::RemoveMarkedNodes(t.root())), "r(c(c2))"},
        {"a tree phrase of kind G stays with everything below it", "r:X(a:X!(b:X!) c:X!)",
         TREE_SHAPE(T::AddIntProperty(t["a"], ID_PHRASE_TREE, 5); T::RemoveMarkedNodes(t.root())), "r(~a(~b))"},
        {"a phrase of another kind goes", "r:X(a:X!(b:X!) c:X)",
         TREE_SHAPE(T::AddIntProperty(t["a"], ID_PHRASE_TREE, 6); T::RemoveMarkedNodes(t.root())), "r(c)"},
        {"only marked nodes are swept", "r:X(a:X(b:X!) c:X)",
         TREE_SHAPE(T::AddIntProperty(t["a"], ID_PHRASE_TREE, 5); T::RemoveMarkedNodes(t.root())), "r(a c)"},
    });
}

TEST(TreeEdit, SweepOfARootWithoutMarksIsKeptWhole) {
    TestTree t("r:X!(a:X!)");
    // The call gets a and returns a, not the root, although the marked root above it is what
    // decides the outcome.
    EXPECT_EQ(T::RemoveMarkedNodes(t["a"]), t["a"]);
    EXPECT_EQ(t.Shape(), "r(a)");
    EXPECT_EQ(CountProperties(t["r"], ID_REMOVE_MARK), 0);
}

// The node passed in is itself swept, and the unmarked b goes with it. Callers must go on with the
// returned pointer, because the one they passed no longer belongs to the tree.
TEST(TreeEdit, SweepingAMarkedSubtreeGivesNone) {
    TestTree t("r:X(a:X!(b:X) c:X)");
    EXPECT_EQ(T::RemoveMarkedNodes(t["a"]), nullptr);
    EXPECT_EQ(t.Shape(), "r(c)");
}

// Adding a property to a subtree also reaches removed nodes, so a starts out with phrase 3 just
// like b and r. The clearing then takes it from the marked a and leaves the live nodes alone.
TEST(TreeEdit, PhraseMarksOfRemovedNodes) {
    TestTree t("r:X(a:X! b:X)");
    T::AddIntPropertyToSubtree(t.root(), ID_PHRASE_TREE, 3);
    T::ClearPhraseMarksOfRemoved(t.root());
    EXPECT_EQ(CountProperties(t["a"], ID_PHRASE_TREE), 0);
    EXPECT_EQ(CountProperties(t["b"], ID_PHRASE_TREE), 1);
    EXPECT_EQ(CountProperties(t["r"], ID_PHRASE_TREE), 1);
}

// The start tree for most of the move rows: a has a child to carry along, and c is an empty
// target.
constexpr const char* kMoves = "r:X(a:X(b:X) c:X)";

// The position is read against the child list before the node is taken out. Moving a to 2 in r(a
// c) counts a as 0 and c as 1, so a ends up behind c, at index 1 once its old place has closed.
// Requests that cannot be met leave the tree as it was: a target inside the moved subtree would
// form a cycle, a root has no parent to leave or to hold a sibling, and index 1 is past the end of
// the childless c.
TEST(TreeEdit, MoveSubtree) {
    RunTreeRows({
        {"into another parent", kMoves, TREE_SHAPE(T::MoveToFront(t["a"], t["c"])), "r(c(a(b)))"},
        {"within the parent, the position counting the old place", kMoves,
         TREE_SHAPE(CParseTree* a = t["a"]; T::MoveSubtree(a, t["r"], 2)), "r(c a(b))"},
        {"appended", kMoves, TREE_SHAPE(T::MoveToBack(t["b"], t["r"])), "r(a c b)"},
        {"onto its own descendant", kMoves, TREE_SHAPE(T::MoveToBack(t["a"], t["b"])), "r(a(b) c)"},
        {"onto itself", kMoves, TREE_SHAPE(T::MoveToBack(t["a"], t["a"])), "r(a(b) c)"},
        {"a removed node stays", "r:X(a:X! c:X)", TREE_SHAPE(T::MoveToBack(t["a"], t["c"])), "r(~a c)"},
        {"an index beyond the children", kMoves, TREE_SHAPE(CParseTree* b = t["b"]; T::MoveSubtree(b, t["c"], 1)),
         "r(a(b) c)"},
        {"a root stays", kMoves, TREE_SHAPE(T::MoveToBack(t["r"], t["c"])), "r(a(b) c)"},
        {"before a sibling", "r:X(a:X b:X c:X)", TREE_SHAPE(T::MoveBefore(t["a"], t["c"])), "r(b a c)"},
        {"after a sibling", "r:X(a:X b:X c:X)", TREE_SHAPE(T::MoveAfter(t["a"], t["c"])), "r(b c a)"},
        {"before a node of another parent", "r:X(p:X(a:X) q:X(b:X))", TREE_SHAPE(T::MoveBefore(t["a"], t["b"])),
         "r(p q(a b))"},
        {"before a root", kMoves, TREE_SHAPE(T::MoveBefore(t["b"], t["r"])), "r(a(b) c)"},
    });
}

// The meaning of -1 differs between these calls. MoveChildren puts the nodes before the target's
// last child, so t(x y) becomes t(x m1 m2 y), whereas MoveChildrenExcept and MoveChildrenFrom
// append them, giving t(x m2 m3). In each row the moved nodes keep their order, so the insertion
// point has to advance with every node placed. MoveChildrenFrom counts from 0: start 1 leaves m1
// behind.
TEST(TreeEdit, MoveChildren) {
    RunTreeRows({
        {"-1 lands before the last child", "r:X(f:X(m1:X m2:X) t:X(x:X y:X))",
         TREE_SHAPE(T::MoveChildren(t["f"], t["t"], -1)), "r(f t(x m1 m2 y))"},
        {"-1 into an empty parent appends in order", "r:X(f:X(m1:X m2:X) t:X)",
         TREE_SHAPE(T::MoveChildren(t["f"], t["t"], -1)), "r(f t(m1 m2))"},
        {"removed children stay behind", "r:X(f:X(m1:X m2:X!) t:X(x:X y:X))",
         TREE_SHAPE(T::MoveChildren(t["f"], t["t"], 0)), "r(f(~m2) t(m1 x y))"},
        {"at an index", "r:X(f:X(m1:X m2:X) t:X(x:X y:X))", TREE_SHAPE(T::MoveChildren(t["f"], t["t"], 1)),
         "r(f t(x m1 m2 y))"},
        {"except one", "r:X(f:X(m1:X m2:X m3:X) t:X(x:X))",
         TREE_SHAPE(T::MoveChildrenExcept(t["f"], t["t"], t["m1"], 0)), "r(f(m1) t(m2 m3 x))"},
        {"except, -1 appends in order", "r:X(f:X(m1:X m2:X m3:X) t:X(x:X))",
         TREE_SHAPE(T::MoveChildrenExcept(t["f"], t["t"], t["m1"], -1)), "r(f(m1) t(x m2 m3))"},
        {"from a position", "r:X(f:X(m1:X m2:X m3:X) t:X(x:X))", TREE_SHAPE(T::MoveChildrenFrom(t["f"], t["t"], 1, 0)),
         "r(f(m1) t(m2 m3 x))"},
        {"from a position, -1 appends", "r:X(f:X(m1:X m2:X m3:X) t:X(x:X))",
         TREE_SHAPE(T::MoveChildrenFrom(t["f"], t["t"], 1, -1)), "r(f(m1) t(x m2 m3))"},
    });
}

// DissolveNode lifts the live children into the places just before n and then marks n, so n stays
// in the tree until a sweep; a removed child remains under it. A root has no parent to take its
// children and is left unmarked. Swapping a node with its own ancestor, or with the root, would
// put a node beneath itself, so those rows expect no change. InsertParent's new node has no label,
// and its category is printed after a plus sign instead.
TEST(TreeEdit, Restructuring) {
    RunTreeRows({
        {"dissolve", "r:X(a:X n:X(b:X c:X) d:X)", TREE_SHAPE(T::DissolveNode(t["n"])), "r(a b c ~n d)"},
        {"dissolve leaves removed children inside", "r:X(a:X n:X(b:X c:X!) d:X)", TREE_SHAPE(T::DissolveNode(t["n"])),
         "r(a b ~n(~c) d)"},
        {"dissolve a root", "n:X(b:X)", TREE_SHAPE(T::DissolveNode(t["n"])), "n(b)"},
        {"insert a parent", "r:X(a:X b:X c:X)", TREE_SHAPE(T::InsertParent(t["b"], ID_NP, ID_OBJ)), "r(a +NP(b) c)"},
        {"swap siblings", "r:X(a:X b:X c:X)", TREE_SHAPE(T::SwapNodes(t["a"], t["c"])), "r(c b a)"},
        {"swap across parents", "r:X(p:X(a:X) q:X(b:X))", TREE_SHAPE(T::SwapNodes(t["a"], t["b"])), "r(p(b) q(a))"},
        {"swap with an ancestor", "r:X(p:X(a:X) q:X)", TREE_SHAPE(T::SwapNodes(t["p"], t["a"])), "r(p(a) q)"},
        {"swap with a root", "r:X(p:X)", TREE_SHAPE(T::SwapNodes(t["r"], t["p"])), "r(p)"},
        {"comma", "r:X(a:X b:X)", TREE_SHAPE(T::InsertCommaBefore(t["b"], ID_MOD)), "r(a +SEP-DELIM b)"},
        {"comma before a root", "r:X(a:X)", TREE_NODE(T::InsertCommaBefore(t["r"], ID_MOD)), "-"},
    });
}

// The new parent stands for b towards the rest of the tree, so it gets both of b's alternative
// forms, in the same order, and the role passed in. It has no word of its own, hence lexeme 0.
TEST(TreeEdit, InsertParentTakesTheForms) {
    TestTree t("r:X(a:X b:NOUN[CASE=F-GEN;CASE=F-DAT])");
    CParseTree* inserted = T::InsertParent(t["b"], ID_NP, ID_OBJ);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetSyntRole(), ID_OBJ);
    EXPECT_EQ(inserted->GetLexemeId(), 0);
    EXPECT_EQ(Forms(inserted), "CASE=F-GEN;CASE=F-DAT");
    EXPECT_EQ(t["b"]->GetParent(), inserted);
    // A root has no parent under which a new node could be placed, so nothing is inserted.
    EXPECT_EQ(T::InsertParent(t["r"], ID_NP, ID_OBJ), nullptr);
}

// A child list and a node's parent pointer are two records of the same link. A swap across parents
// has to update both, and this checks the pointers.
TEST(TreeEdit, SwapExchangesParentLinks) {
    TestTree t("r:X(p:X(a:X) q:X(b:X))");
    T::SwapNodes(t["a"], t["b"]);
    EXPECT_EQ(t["a"]->GetParent(), t["q"]);
    EXPECT_EQ(t["b"]->GetParent(), t["p"]);
}

// The comma's lexeme and category are fixed by the call; the caller chooses just the role.
TEST(TreeEdit, CommaNode) {
    TestTree t("r:X(a:X b:X)");
    CParseTree* comma = T::InsertCommaBefore(t["b"], ID_MOD);
    ASSERT_NE(comma, nullptr);
    EXPECT_EQ(comma->GetLexemeId(), ID_COMMA);
    EXPECT_EQ(comma->GetCategory(), ID_SEP_DELIM);
    EXPECT_EQ(comma->GetSyntRole(), ID_MOD);
}

TEST(TreeEdit, DetachFromParent) {
    TestTree t("r:X(a:X b:X(c:X))");
    CParseTree* b = t["b"];
    T::DetachFromParent(b);
    // Once detached, b is no longer reached from the fixture's root, so it is handed to the
    // fixture before the checks that still use it.
    t.Adopt(b);
    EXPECT_EQ(t.Shape(), "r(a)");
    EXPECT_EQ(b->GetParent(), nullptr);
    T::DetachFromParent(b);  // now a root: nothing
    EXPECT_EQ(t.Shape(b), "b(c)");
}

// The phrase to keep is read from the node passed in, here 7 on r. a2 has no phrase and b has
// phrase 9, so both are cut out, and a2 comes first because the walk finishes a's subtree before
// it gets to b.
TEST(TreeEdit, DetachNonPhraseChildren) {
    TestTree t("r:X(a:X(a1:X a2:X) b:X c:X)");
    for (const char* label : {"r", "a", "a1", "c"})
        T::AddIntProperty(t[label], ID_PHRASE_TREE, 7);
    T::AddIntProperty(t["b"], ID_PHRASE_TREE, 9);
    std::vector<CParseTree*> detached;
    T::DetachNonPhraseChildren(t.root(), detached);
    // Adopted before the assertion below, because a failing ASSERT leaves the test at once and the
    // detached nodes would then belong to no tree.
    for (CParseTree* node : detached)
        t.Adopt(node);
    ASSERT_EQ(detached.size(), 2u);
    EXPECT_EQ(t.Label(detached[0]), "a2");
    EXPECT_EQ(t.Label(detached[1]), "b");
    EXPECT_EQ(detached[0]->GetParent(), nullptr);
    EXPECT_EQ(t.Shape(), "r(a(a1) c)");
}

// Without a phrase on the starting node there is nothing to compare with, so the unmarked child is
// not taken for a stranger.
TEST(TreeEdit, DetachNonPhraseChildrenWithoutPhraseMark) {
    TestTree t("r:X(a:X)");
    std::vector<CParseTree*> detached;
    T::DetachNonPhraseChildren(t.root(), detached);
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(t.Shape(), "r(a)");
}

// CleanUpTree returns the root to go on with, which is why the rows hand its result to SetRoot. In
// the question row s is dissolved and also swept, so no ~s is left, unlike after DissolveNode
// alone. CollapseUnaryChains merges a node with its single child if both have the same category
// and the child has children of its own; it repeats this, so a(b(c(x y))) becomes a(x y) in one
// call. In the last row phrase 5 keeps the marked b from being swept, and the collapse has to stop
// with b still below a.
TEST(TreeEdit, CleanUpAndCollapse) {
    ScopedPhraseKinds kinds;
    RunTreeRows({
        {"a question's clause is opened", "r:X(s:SNT(n:NP/SUBJ v:VP/PRED) q:TER-DELIM@QUESTION)",
         TREE_SHAPE(t.SetRoot(T::CleanUpTree(t.root()))), "r(n v q)"},
        {"a statement keeps its clause", "r:X(s:SNT(n:NP/SUBJ v:VP/PRED) q:TER-DELIM@PERIOD)",
         TREE_SHAPE(t.SetRoot(T::CleanUpTree(t.root()))), "r(s(n v) q)"},
        {"a verb alone in a VP inside a VP", "r:SNT(vp:VP(u:VP(v:VERB) o:NP/OBJ))",
         TREE_SHAPE(t.SetRoot(T::CleanUpTree(t.root()))), "r(vp(v o))"},
        {"clean-up sweeps", "r:SNT(a:X! b:X)", TREE_SHAPE(t.SetRoot(T::CleanUpTree(t.root()))), "r(b)"},
        {"same-category single child merged", "np:NP(i:NP(x:ADJ y:NOUN))", TREE_SHAPE(T::CollapseUnaryChains(t.root())),
         "np(x y)"},
        {"a chain of three", "a:NP(b:NP(c:NP(x:ADJ y:NOUN)))", TREE_SHAPE(T::CollapseUnaryChains(t.root())), "a(x y)"},
        {"an inner leaf is not merged", "np:NP(i:NP)", TREE_SHAPE(T::CollapseUnaryChains(t.root())), "np(i)"},
        {"another category is not merged", "a:NP(b:ADJP(x:ADJ y:ADJ))", TREE_SHAPE(T::CollapseUnaryChains(t.root())),
         "a(b(x y))"},
        {"children are collapsed too", "r:X(p:X a:NP(b:NP(x:ADJ y:NOUN)))", TREE_SHAPE(T::CollapseUnaryChains(t.root())),
         "r(p a(x y))"},
        {"removed children of the inner node go", "a:NP(b:NP(x:ADJ z:X! y:NOUN))",
         TREE_SHAPE(T::CollapseUnaryChains(t.root())), "a(x y)"},
        {"a kept tree phrase ends the merge", "a:NP(b:NP!(c:X!))",
         TREE_SHAPE(T::AddIntProperty(t["b"], ID_PHRASE_TREE, 5); T::CollapseUnaryChains(t.root())), "a(~b(~c))"},
    });
}

// The outer node survives and takes the inner node's first form in place of its own: CASE=F-NOM is
// gone, and the inner second form, NUMBER=F-PLURAL, is not carried over. Forms prints CASE before
// NUMBER although the tree text has them the other way round.
TEST(TreeEdit, CollapseCopiesTheInnerFirstForm) {
    TestTree t("np:NP[CASE=F-NOM](i:NP[NUMBER=F-SING,CASE=F-GEN;NUMBER=F-PLURAL](x:ADJ y:NOUN))");
    EXPECT_EQ(T::CollapseUnaryChains(t.root()), t.root());
    EXPECT_EQ(t.Shape(), "np(x y)");
    EXPECT_EQ(Forms(t.root()), "CASE=F-GEN,NUMBER=F-SING");
}

// The verb v refers to a, which sits deeper under m. Resolving moves a to the place just before v,
// gives it v's role, PRED instead of MOD, and marks v as removed. m stays live even though it has
// lost its only child.
TEST(TreeEdit, ResolveVerbTrace) {
    TestTree t("s:SNT(v:VERB/PRED o:NP/OBJ m:X(a:VERB/MOD))");
    ASSERT_TRUE(T::AddReference(t["v"], t["a"]));
    EXPECT_EQ(T::ResolveTraces(t.root()), t.root());
    EXPECT_EQ(t.Shape(), "s(a ~v o m)");
    EXPECT_EQ(t["a"]->GetSyntRole(), ID_PRED);
}

// The antecedent w moves down into the prepositional phrase, next to the trace that refers to it.
// It also takes the trace's form, since the case is set by the new position: w had no form before
// and ends with F-GEN.
TEST(TreeEdit, ResolveStrandedPrepositionTrace) {
    TestTree t("s:SNT(w:NP/OBJ pp:PP/MOD(p:PREP/PRED tr:NP/COMPL[CASE=F-GEN]))");
    ASSERT_TRUE(T::AddReference(t["tr"], t["w"]));
    T::ResolveTraces(t.root());
    EXPECT_EQ(t.Shape(), "s(pp(p w ~tr))");
    EXPECT_EQ(Forms(t["w"]), "CASE=F-GEN");
}

// No reference leads from tr to another node, so there is nothing to move into its place and it is
// just marked.
TEST(TreeEdit, ResolveTraceWithoutAntecedent) {
    TestTree t("s:SNT(tr:NP/OBJ& o:X)");
    T::ResolveTraces(t.root());
    EXPECT_EQ(t.Shape(), "s(~tr o)");
}

// A reference is stored at both ends: the referrer has an ID_REF property, and the antecedent has
// an indexed property listing its referrers. Adding the same pair again returns false and leaves
// the list at one entry.
TEST(TreeEdit, References) {
    TestTree t("r:X(pron:PRON ante:NP other:PRON)");
    EXPECT_TRUE(T::AddReference(t["pron"], t["ante"]));
    EXPECT_FALSE(T::AddReference(t["pron"], t["ante"]));
    ASSERT_NE(FindIndexedProperty(t["ante"]), nullptr);
    EXPECT_EQ(FindIndexedProperty(t["ante"])->GetCount(), 1);
    EXPECT_EQ(t["pron"]->GetRefTarget(), t["ante"]);

    // The antecedent's list must follow the move, or it would go on naming pron, which no longer
    // refers to it.
    T::MoveReference(t["pron"], t["other"]);
    EXPECT_EQ(CountProperties(t["pron"], ID_REF), 0);
    EXPECT_EQ(t["other"]->GetRefTarget(), t["ante"]);
    ASSERT_EQ(FindIndexedProperty(t["ante"])->GetCount(), 1);
    EXPECT_EQ(FindIndexedProperty(t["ante"])->GetNodes()[0], t["other"]);

    // Removing the last referrer's link takes the indexed property away altogether instead of
    // leaving an empty list.
    T::RemoveRefProperties(t.root());
    EXPECT_EQ(FindIndexedProperty(t["ante"]), nullptr);
}

// Source and target are the same node here, so a move that cleared one end after writing the other
// would lose the link.
TEST(TreeEdit, MoveReferenceOntoItselfChangesNothing) {
    TestTree t("r:X(pron:PRON ante:NP)");
    T::AddReference(t["pron"], t["ante"]);
    T::MoveReference(t["pron"], t["pron"]);
    EXPECT_EQ(t["pron"]->GetRefTarget(), t["ante"]);
    EXPECT_EQ(FindIndexedProperty(t["ante"])->GetCount(), 1);
}

// The call is made on ante but reaches n below it. pron lies outside that subtree and still has to
// lose its ID_REF, which would otherwise point at a node that no longer lists it.
TEST(TreeEdit, RemovingIndexPropertiesDropsTheReferrersLinks) {
    TestTree t("r:X(pron:PRON ante:NP(n:NOUN))");
    T::AddReference(t["pron"], t["n"]);
    EXPECT_EQ(T::RemoveIndexProperties(t["ante"]), t["ante"]);
    EXPECT_EQ(t["pron"]->FindProperty(ID_REF), nullptr);
}

// The referrers are marked as removed and the links are cut at both ends, while the antecedent
// stays live. With two referrers the test also covers going on after the first has been dropped.
TEST(TreeEdit, DropIndexedReferrers) {
    TestTree t("r:X(p1:PRON p2:PRON ante:NP)");
    T::AddReference(t["p1"], t["ante"]);
    T::AddReference(t["p2"], t["ante"]);
    T::DropIndexedReferrers(t["ante"]);
    EXPECT_EQ(t.Shape(), "r(~p1 ~p2 ante)");
    EXPECT_EQ(FindIndexedProperty(t["ante"]), nullptr);
    EXPECT_EQ(t["p1"]->FindProperty(ID_REF), nullptr);
}

TEST(TreeEdit, PropertiesOnSubtrees) {
    TestTree t("r:X(a:X! b:X(c:X))");
    // The walk includes removed nodes: a is marked and still gets the value.
    T::AddIntPropertyToSubtree(t.root(), ID_TO_LINK, 10005);
    for (const char* label : {"r", "a", "b", "c"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(t[label]->GetPropertyValue(ID_TO_LINK), 10005);
    }
    // The nodes hold separate property objects with equal values, so removing one does not affect
    // another.
    EXPECT_NE(t["r"]->FindProperty(ID_TO_LINK), t["c"]->FindProperty(ID_TO_LINK));

    BlockInfo info;
    info.idSrc = 0x123;
    info.sSrc = "dog";
    // Starts at b, so c below it gets the block data and r above it does not.
    T::AddBlockInfoToSubtree(t["b"], ID_BLOCK_DATA, info);
    auto* block = dynamic_cast<CBlockInfoProperty*>(t["c"]->FindProperty(ID_BLOCK_DATA));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBlockInfo().idSrc, 0x123);
    EXPECT_STREQ(block->GetBlockInfo().sSrc.GetString(), "dog");
    EXPECT_EQ(t["r"]->FindProperty(ID_BLOCK_DATA), nullptr);

    T::AddSimplePropertyToSubtree(t["b"], ID_ORIG_ID, 77);
    EXPECT_EQ(t["c"]->GetPropertyValue(ID_ORIG_ID), 77);

    T::RemovePropertyFromSubtree(t.root(), ID_TO_LINK);
    EXPECT_EQ(t["c"]->FindProperty(ID_TO_LINK), nullptr);
    EXPECT_EQ(t["a"]->FindProperty(ID_TO_LINK), nullptr);
}

// A node can hold several properties with the same id, and lookups give the first. Moving takes
// that first one and hands over the object itself, as the pointer comparison shows, so a then
// reads 8, the value that was second.
TEST(TreeEdit, MovingProperties) {
    TestTree t("r:X(a:X b:X)");
    T::AddIntProperty(t["a"], ID_PHRASE_TREE, 4);
    T::AddIntProperty(t["a"], ID_PHRASE_TREE, 8);
    CProperty* first = t["a"]->FindProperty(ID_PHRASE_TREE);
    T::MovePhraseProperties(t["a"], t["b"]);
    EXPECT_EQ(t["b"]->FindProperty(ID_PHRASE_TREE), first);
    EXPECT_EQ(t["a"]->GetPropertyValue(ID_PHRASE_TREE), 8);
    T::MoveProperty(t["a"], t["b"], ID_BLOCK_POS);  // none to move
    // Still just the phrase property moved earlier; asking for an id that a does not have adds
    // nothing to b.
    EXPECT_EQ(t["b"]->GetProperties().size(), 1u);

    T::SetTransferTranslate(t["a"], 9);
    T::MarkCompoundWordWithRq(t["a"]);
    EXPECT_EQ(t["a"]->GetPropertyValue(ID_TRANSFER_TRANSLATE), 9);
    EXPECT_EQ(t["a"]->GetPropertyValue(ID_COMPOUND_WORD_WITH_RQ), ID_M_TRUE);
}

// The two ends of a pair are matched by a shared number, so a new pair must not reuse one found in
// either tree. The source already has 1 and the destination 2, so the next pair gets 3 on both
// sides.
TEST(TreeEdit, AdjustPairPicksANumberUnusedInBothTrees) {
    TestTree source("s:X(a:X b:X)");
    TestTree destination("d:X(c:X)");
    T::AddIntProperty(source["b"], ID_ADJUST_SOURCE, 1);
    T::AddIntProperty(destination["d"], ID_ADJUST_DESTINATION, 2);
    // The search covers the subtree of the node given: the mark on b is found from the root but
    // not from its sibling a.
    EXPECT_TRUE(T::HasAdjustMark(source.root(), 1));
    EXPECT_FALSE(T::HasAdjustMark(source["a"], 1));
    T::LinkAdjustPair(destination["c"], source["a"]);
    EXPECT_EQ(source["a"]->GetPropertyValue(ID_ADJUST_SOURCE), 3);
    EXPECT_EQ(destination["c"]->GetPropertyValue(ID_ADJUST_DESTINATION), 3);
    EXPECT_TRUE(T::HasAdjustMark(destination.root(), 3));
}

// Calls without a result pass simply by returning; the others must report nullptr or false, and
// the output list must stay empty.
TEST(TreeEdit, NullNodeChangesNothing) {
    CParseTree* none = nullptr;
    T::MarkRemoved(none, true);
    EXPECT_FALSE(T::MarkSubtreeRemoved(none, true));
    EXPECT_FALSE(T::MarkChildrenRemoved(none, true));
    T::RemoveWithEmptyParents(none, true);
    T::ClearPhraseMarksOfRemoved(none);
    T::DropIndexedReferrers(none);
    EXPECT_EQ(T::RemoveMarkedNodes(none), nullptr);
    T::MoveSubtree(none, none, 0);
    T::MoveChildren(none, none, -1);
    T::MoveChildrenExcept(none, none, none, -1);
    T::MoveChildrenFrom(none, none, 0, -1);
    T::MoveBefore(none, none);
    T::MoveAfter(none, none);
    T::MoveToFront(none, none);
    T::MoveToBack(none, none);
    T::DetachFromParent(none);
    EXPECT_EQ(T::InsertParent(none, ID_NP, ID_OBJ), nullptr);
    T::DissolveNode(none);
    T::SwapNodes(none, none);
    EXPECT_EQ(T::InsertCommaBefore(none, ID_MOD), nullptr);
    std::vector<CParseTree*> detached;
    T::DetachNonPhraseChildren(none, detached);
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(T::CleanUpTree(none), nullptr);
    EXPECT_EQ(T::CollapseUnaryChains(none), nullptr);
    EXPECT_EQ(T::ResolveTraces(none), nullptr);
    EXPECT_FALSE(T::AddReference(none, none));
    T::MoveReference(none, none);
    T::RemoveRefProperties(none);
    EXPECT_EQ(T::RemoveIndexProperties(none), nullptr);
    T::ClearIndexProperties(none);
    T::AddIntProperty(none, ID_TO_LINK, 1);
    T::AddSimpleProperty(none, ID_ORIG_ID, 1);
    T::AddBlockInfo(none, ID_BLOCK_DATA, BlockInfo());
    T::AddIntPropertyToSubtree(none, ID_TO_LINK, 1);
    T::AddSimplePropertyToSubtree(none, ID_ORIG_ID, 1);
    T::AddBlockInfoToSubtree(none, ID_BLOCK_DATA, BlockInfo());
    T::RemovePropertyFromSubtree(none, ID_TO_LINK);
    T::MoveProperty(none, none, ID_TO_LINK);
    T::MovePhraseProperties(none, none);
    T::SetTransferTranslate(none, 1);
    T::MarkCompoundWordWithRq(none);
    EXPECT_FALSE(T::HasAdjustMark(none, 1));
    T::LinkAdjustPair(none, none);

    // Here just the second argument is null. The valid node must be left untouched, so a is
    // neither detached nor given half of an adjust pair.
    TestTree t("r:X(a:X)");
    T::MoveToBack(t["a"], none);
    T::MoveChildren(t.root(), none, 0);
    T::LinkAdjustPair(t["a"], none);
    EXPECT_EQ(t.Shape(), "r(a)");
    EXPECT_TRUE(t["a"]->GetProperties().empty());
}

}  // namespace
