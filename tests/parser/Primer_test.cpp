// Tests of the primers: restriction counting on the stack, surface, right
// edge and foot searches, the tree primer's built node, comparison and the
// archive round trip.
#include "Primer.h"

#include "CArchive.h"
#include "CException.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The tests use the lexeme as a tag: a search returns a node and its lexeme tells which one. The
// result tables use 0 for "nothing found", so a node that a row expects needs a lexeme other than
// 0.
CParseTree* Node(int category, int role = 0, CParseTree* parent = nullptr, int lexeme = 0) {
    return CreateTreeNode(lexeme, category, role, parent);
}

// A path of a position primer and no steps.
CPath* PosPath(int position) {
    // The path is returned as a raw pointer. Callers hand it on to a primer or a link and never
    // delete it themselves.
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(position));
    return path;
}

// Stack bottom to top.
void Push(CParseState& state, CParseTree* node) { ASSERT_TRUE(state.InsertAt(node, -1, FALSE)); }

// Stores the object and loads it back as a new one, which the caller owns through the returned
// pointer.
template <class T>
std::unique_ptr<T> RoundTrip(const T& object) {
    CMemFile file;
    {
        // The storing archive has its own block, so it is closed and gone before the file is
        // rewound. An archive buffers what it writes, and reading before Close could miss the
        // tail.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
        ar.Close();
    }
    // Writing leaves the file position at the end, so without the rewind the load would find no
    // data.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // ReadObject is given T's runtime class and checks the stored class against it, which is what
    // the static_cast relies on.
    return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
}

TEST(Primer, PositionPrimerNamesTheStateEntry) {
    CParseState state;
    Push(state, Node(ID_NP, 0, nullptr, 1));
    // Push inserts at -1, the top of the stack, while 1 is the first place on the input side.
    // There is one entry on each side, so -2 below already lies past the bottom, and 0 names
    // neither side.
    state.InsertAt(Node(ID_VERB, 0, nullptr, 2), 1, FALSE);
    EXPECT_EQ(CPosPrimer(-1).Locate(&state)->GetLexemeId(), 1);
    EXPECT_EQ(CPosPrimer(1).Locate(&state)->GetLexemeId(), 2);
    EXPECT_EQ(CPosPrimer(0).Locate(&state), nullptr);
    EXPECT_EQ(CPosPrimer(-2).Locate(&state), nullptr);
}

TEST(Primer, RestrictionPrimerCountsPassingStackEntries) {
    // From the top: NP (passes), VERB (fails), NP (passes), NP (passes).
    CParseState state;
    // Pushing in the order 4, 3, 2, 1 makes each lexeme equal to the entry's depth: lexeme 1 is at
    // -1 and lexeme 4 at -4.
    Push(state, Node(ID_NP, 0, nullptr, 4));
    Push(state, Node(ID_NP, 0, nullptr, 3));
    Push(state, Node(ID_VERB, 0, nullptr, 2));
    Push(state, Node(ID_NP, 0, nullptr, 1));
    struct Row {
        const char* name;
        int position;
        int start;
        int expected;  // lexeme of the found entry, 0 for none
    } rows[] = {
        {"first passing", -1, 0, 1},
        {"second passing is the third from the top", -2, 0, 3},
        {"start -1 skips the top entry", -1, -1, 3},
        {"more than there are", -4, 0, 0},
        {"position 0 at start 0", 0, 0, 0},
        {"position 0 names the start entry", 0, -2, 2},
        {"positive position", 1, 0, 0},
    };
    // Worked rows: position -2 from start 0 counts the NP at -1, passes over the VERB at -2 and
    // ends on the NP at -3, lexeme 3. Start -1 leaves out the top entry, so the first pass is
    // again lexeme 3. Position 0 with start -2 returns the VERB, although it fails the
    // restriction: position 0 takes the start entry untested.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CRestrPrimer primer(new CPSimpleRestr(ID_NP), row.position);
        primer.SetStart(row.start);
        CParseTree* found = primer.Locate(&state);
        // A search without a result returns null, which is turned into 0 so that one column can
        // hold both outcomes.
        EXPECT_EQ(found ? found->GetLexemeId() : 0, row.expected);
    }
}

TEST(Primer, SurfacePrimerCountsLeavesRightToLeft) {
    CParseState state;
    CParseTree* np = Node(ID_NP, 0, nullptr, 1);
    // Children are created from left to right, so the noun made last is the rightmost leaf.
    Node(ID_DET, ID_MOD, np, 2);
    Node(ID_NOUN, ID_PRED, np, 3);
    Push(state, np);
    CSurfPrimer primer;
    primer.SetRestriction(new CPSimpleRestr(ID_NOUN));
    primer.SetPosition(-1);
    // The path picks the tree to search, here the top stack entry; the restriction and the
    // position then apply to nodes inside that tree.
    primer.SetPath(PosPath(-1));
    // The rightmost leaf passes first.
    EXPECT_EQ(primer.Locate(&state)->GetLexemeId(), 3);
}

TEST(Primer, SurfacePrimerCountsAPhraseOnceAtItsHead) {
    CParseState state;
    // [NP [DET] [NP(PRED) [N(PRED)]]]: with restriction NP only the inner NP
    // counts; the outer NP's head passes too, so the outer one is not counted.
    CParseTree* outer = Node(ID_NP, 0, nullptr, 1);
    Node(ID_DET, ID_MOD, outer, 2);
    // The inner NP is the head (PRED) of the outer one, and its own head is the noun. Both NPs
    // therefore lie on one head line, and that is why they count once, not twice.
    CParseTree* inner = Node(ID_NP, ID_PRED, outer, 3);
    Node(ID_NOUN, ID_PRED, inner, 4);
    Push(state, outer);
    struct Row {
        const char* name;
        int position;
        int expected;
    } rows[] = {{"first NP is the inner one", -1, 3}, {"no second NP", -2, 0}};
    // Position -1 gives the inner NP, lexeme 3. For -2 only the DET is left further to the left;
    // it does not pass, so nothing is found and the outer NP is not offered as a second hit.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSurfPrimer primer;
        primer.SetRestriction(new CPSimpleRestr(ID_NP));
        primer.SetPosition(row.position);
        primer.SetPath(PosPath(-1));
        CParseTree* found = primer.Locate(&state);
        EXPECT_EQ(found ? found->GetLexemeId() : 0, row.expected);
    }

    // Without a path the search runs over the stack entries below the start.
    CSurfPrimer stackSearch;
    stackSearch.SetRestriction(new CPSimpleRestr(ID_NP));
    stackSearch.SetPosition(-1);
    // The VERB on top does not pass NP, so the search has to go on to the tree below it, where it
    // finds the same inner NP as with a path.
    Push(state, Node(ID_VERB, 0, nullptr, 9));
    EXPECT_EQ(stackSearch.Locate(&state)->GetLexemeId(), 3);
}

TEST(Primer, RightPrimerFindsTheRunOnTheRightEdge) {
    struct Row {
        const char* name;
        int innerRole;
        int expected;
    } rows[] = {{"inner NP is the head: the upper NP", ID_PRED, 1}, {"inner NP not the head: the inner NP", ID_MOD, 2}};
    // Both rows build NP over NP over NOUN, and both NPs pass the restriction. Only the role of
    // the inner NP differs: as PRED it continues the run up to lexeme 1, as MOD it ends the run at
    // lexeme 2.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The state is made anew for each row, because the path takes the top entry and the tree
        // depends on the row's role.
        CParseState state;
        CParseTree* upper = Node(ID_NP, 0, nullptr, 1);
        CParseTree* inner = Node(ID_NP, row.innerRole, upper, 2);
        Node(ID_NOUN, ID_PRED, inner, 3);
        Push(state, upper);
        CRightPrimer primer;
        primer.SetRestriction(new CPSimpleRestr(ID_NP));
        primer.SetPath(PosPath(-1));
        CParseTree* found = primer.Locate(&state);
        EXPECT_EQ(found ? found->GetLexemeId() : 0, row.expected);
    }
}

TEST(Primer, FootPrimerCountsRunsUpFromTheRightmostLeaf) {
    // [NP [VP [N]]] with restriction NOUN: runs N (first), then NP (second).
    CParseState state;
    CParseTree* np = Node(ID_NP, 0, nullptr, 1);
    CParseTree* vp = Node(ID_VP, ID_PRED, np, 2);
    Node(ID_NOUN, ID_PRED, vp, 3);
    Push(state, np);
    // [NP [N]]: leaf and parent pass, one run whose lowest node is the leaf.
    CParseTree* np2 = Node(ID_NP, 0, nullptr, 4);
    Node(ID_NOUN, ID_PRED, np2, 5);
    // This second push moves the first tree down to -2, so a row's path position selects the tree
    // it searches.
    Push(state, np2);
    struct Row {
        const char* name;
        int pathPosition;
        int position;
        int expected;
    } rows[] = {
        {"one run: its lowest node", -1, -1, 5},
        {"first run", -2, -1, 3},
        {"second run after a break", -2, -2, 1},
        {"no third run", -2, -3, 0},
    };
    // Restriction NOUN lets the NP nodes pass as well, but not the VP. In the first tree, going up
    // from the leaf, lexeme 3 passes, the VP breaks the run and lexeme 1 opens the second one.
    // Position -3 would need a third run and finds nothing. In the second tree leaf 5 and NP 4
    // form one run, and the lowest node, 5, is the answer.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFootPrimer primer;
        primer.SetRestriction(new CPSimpleRestr(ID_NOUN));
        primer.SetPosition(row.position);
        primer.SetPath(PosPath(row.pathPosition));
        CParseTree* found = primer.Locate(&state);
        EXPECT_EQ(found ? found->GetLexemeId() : 0, row.expected);
    }
}

TEST(Primer, TreePrimerWithoutLinksGetsOneEmptyForm) {
    CTreePrimer primer;
    primer.SetCategory(ID_NP);
    primer.SetLexemeId(7);
    // The state stays empty, since a primer without links takes its node from its own category and
    // lexeme alone.
    CParseState state;
    CParseTree* node = primer.Locate(&state);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetCategory(), ID_NP);
    EXPECT_EQ(node->GetLexemeId(), 7);
    // The size is asserted, not just expected, because the next check indexes the first form.
    ASSERT_EQ(node->GetSyntForm()->GetMorphForms().size(), 1u);
    EXPECT_EQ(node->GetSyntForm()->GetMorphForms()[0]->GetCount(), 0);
    EXPECT_TRUE(primer.GetFlag());
    // Complete: the next call returns the same node.
    EXPECT_EQ(primer.Locate(&state), node);
}

TEST(Primer, TreePrimerSharesCompleteTreesAndCopiesOtherNodes) {
    CParseState state;
    // The word starts with role OBJ, unlike the PRED its link asks for, so a change to the
    // original would show.
    CParseTree* word = Node(ID_NOUN, ID_OBJ, nullptr, 42);
    word->SetText("dog");
    Push(state, word);

    auto* innerPrimer = new CTreePrimer;
    innerPrimer->SetCategory(ID_DET);
    innerPrimer->SetLexemeId(5);
    auto* innerPath = new CPath;
    // The test keeps the raw innerPrimer pointer after the path has gone into the link, so that it
    // can compare the child with the primer's own node.
    innerPath->SetPrimer(innerPrimer);

    CTreePrimer outer;
    outer.SetCategory(ID_NP);
    // A link holds a path, the role for the child and the category the found node must fit.
    // Category 0 sets no demand, so the DET is accepted.
    outer.AddLink({innerPath, ID_MOD, 0});
    outer.AddLink({PosPath(-1), ID_PRED, ID_NOUN});

    CParseTree* node = outer.Locate(&state);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetChildCount(), 2);
    // Children stand in the order in which the links were added.
    CParseTree* shared = node->GetChildren()[0];
    CParseTree* copy = node->GetChildren()[1];
    EXPECT_EQ(shared, innerPrimer->GetNode());
    EXPECT_EQ(shared->GetSyntRole(), ID_MOD);
    // The word still belongs to the tree in the state, so the primer attaches a copy. Text and
    // lexeme are carried over, while parent and role are those of the new node.
    EXPECT_NE(copy, word);
    EXPECT_EQ(copy->GetParent(), node);
    EXPECT_EQ(copy->GetSyntRole(), ID_PRED);
    EXPECT_EQ(copy->GetLexemeId(), 42);
    EXPECT_EQ(std::string(copy->GetOwnText()), "dog");
    EXPECT_EQ(word->GetSyntRole(), ID_OBJ);  // the original keeps its roles
    // The PRED link gives the node its lexeme.
    EXPECT_EQ(node->GetLexemeId(), 42);
    // A copied child makes the primer rebuild on every call; the shared node
    // survives the rebuild.
    EXPECT_FALSE(outer.GetFlag());
    // From here on the checks go through rebuilt and innerPrimer only; node and copy belong to the
    // earlier build and should not be read after this call.
    CParseTree* rebuilt = outer.Locate(&state);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetChildren()[0], innerPrimer->GetNode());
    EXPECT_EQ(innerPrimer->GetNode()->GetLexemeId(), 5);
}

TEST(Primer, TreePrimerFailsWhenALinkDoesNotFit) {
    CParseState state;
    Push(state, Node(ID_VERB, 0, nullptr, 1));
    struct Row {
        const char* name;
        int linkPosition;
        int linkCategory;
    } rows[] = {{"missing node", -2, 0}, {"category does not fit", -1, ID_NOUN}};
    // The stack has one entry, so -2 finds nothing, while -1 finds a VERB where the link wants a
    // NOUN. Either way the whole call returns null, not a node that lacks a child.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CTreePrimer primer;
        primer.SetCategory(ID_NP);
        primer.AddLink({PosPath(row.linkPosition), ID_PRED, row.linkCategory});
        EXPECT_EQ(primer.Locate(&state), nullptr);
    }
}

TEST(Primer, EqualityByClassAndFields) {
    // Both helpers return the base class pointer, so a row can compare primers of different
    // classes.
    auto restr = [](int position, int start, int value) {
        auto* p = new CRestrPrimer(new CPSimpleRestr(value), position);
        p->SetStart(start);
        return std::unique_ptr<CPrimerPath>(p);
    };
    // A null path is allowed and means that the search has no path, which is a case of its own in
    // the comparison.
    auto surf = [](CPath* path, int start) {
        auto* p = new CSurfPrimer;
        p->SetRestriction(new CPSimpleRestr(ID_NP));
        p->SetPosition(-1);
        p->SetPath(path);
        p->SetStart(start);
        return std::unique_ptr<CPrimerPath>(p);
    };
    struct Row {
        const char* name;
        std::unique_ptr<CPrimerPath> a, b;
        bool equal;
    } rows[] = {
        {"same position", std::make_unique<CPosPrimer>(-1), std::make_unique<CPosPrimer>(-1), true},
        {"other position", std::make_unique<CPosPrimer>(-1), std::make_unique<CPosPrimer>(-2), false},
        {"other class", std::make_unique<CPosPrimer>(-1), restr(-1, 0, ID_NP), false},
        {"same restriction primer", restr(-1, -1, ID_NP), restr(-1, -1, ID_NP), true},
        {"other start", restr(-1, 0, ID_NP), restr(-1, -1, ID_NP), false},
        {"other restriction", restr(-1, 0, ID_NP), restr(-1, 0, ID_VP), false},
        {"surface with equal paths, starts ignored", surf(PosPath(-1), 0), surf(PosPath(-1), -2), true},
        {"surface with and without path", surf(PosPath(-1), 0), surf(nullptr, 0), false},
        {"surface without paths, other start", surf(nullptr, 0), surf(nullptr, -1), false},
        {"tree primers never", std::make_unique<CTreePrimer>(), std::make_unique<CTreePrimer>(), false},
        {"base never", std::make_unique<CPrimerPath>(), std::make_unique<CPrimerPath>(), false},
    };
    // The rows hold unique pointers and cannot be copied, so the loop has to take them by
    // reference.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts count only when there is no path: 0 and -2 are equal with equal paths, while 0
        // and -1 differ without one. Two tree primers are unequal even when both are freshly made.
        EXPECT_EQ(row.a->IsEqual(row.b.get()), row.equal);
    }
}

TEST(Primer, ArchiveRoundTrip) {
    // Position, start and path position get three different values, so that a mix-up on loading is
    // not hidden by equal numbers.
    CFootPrimer foot;
    foot.SetRestriction(new CPSimpleRestr(ID_NP));
    foot.SetPosition(-2);
    foot.SetStart(-1);
    foot.SetPath(PosPath(-3));
    auto footBack = RoundTrip(foot);
    ASSERT_NE(footBack, nullptr);
    EXPECT_TRUE(foot.IsEqual(footBack.get()));

    CTreePrimer tree;
    tree.SetCategory(ID_NP);
    tree.SetLexemeId(9);
    tree.SetMorphValue(ID_CASE, ID_F_NOM);
    tree.SetComplete(true);  // loaded complete without a node: builds on first call
    // Tree primers never compare equal, so the loaded one is checked through the node it builds.
    auto treeBack = RoundTrip(tree);
    ASSERT_NE(treeBack, nullptr);
    EXPECT_TRUE(treeBack->GetFlag());
    CParseState state;
    CParseTree* node = treeBack->Locate(&state);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetCategory(), ID_NP);
    EXPECT_EQ(node->GetLexemeId(), 9);
    EXPECT_EQ(node->GetMorphValue(ID_CASE), ID_F_NOM);
}

TEST(Primer, TruncatedArchiveFailsCleanly) {
    CLexicalPrimer primer;
    primer.GetPaths().push_back(PosPath(-1));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&primer);
        ar.Close();
    }
    std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
    // Claim a huge path count.
    const std::string name = "CLexicalPrimer";
    // The archive stores the class name as plain text before the object's data, so finding the
    // name leads to the fields behind it.
    auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(it, bytes.end());
    const size_t countAt = static_cast<size_t>(it - bytes.begin()) + name.size();
    // The count takes four bytes, lowest first. With one path stored, setting the top byte turns 1
    // into 0x7f000001, about two billion; 0x7f also keeps a signed count positive.
    bytes[countAt + 3] = 0x7f;
    CMemFile damaged(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&damaged, CArchive::load);
    // Only an archive exception sets the flag. An exception of another type would leave the test
    // body and fail the test.
    bool thrown = false;
    try {
        // The base class is enough here, as ReadObject accepts classes derived from it. The delete
        // matters only if the load wrongly succeeds, and then thrown stays false.
        delete ar.ReadObject(RUNTIME_CLASS(CPrimerPath));
    } catch (CArchiveException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and the handler has to release them with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

}  // namespace
