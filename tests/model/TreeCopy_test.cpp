// Tests of tree copies: the archive round trip of a tree, Clone with its
// cross-references, and MoveReferencesTo.
#include "ParseTree.h"

#include "CloneCompare.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "Property.h"
#include "ReqPattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// a REF from one node to another, registered on both sides.
void Link(CParseTree* from, CParseTree* to) {
    // A reference has two halves: the REF on the referring node and that node's entry in the
    // target's CIndexedProperty. Both are needed, because a target finds its referrers through
    // that list alone. One list serves several referrers, so it is created only if the target has
    // none yet.
    from->AddProperty(new CRefProperty(to));
    CIndexedProperty* ip = FindIndexedProperty(to);
    if (!ip) {
        ip = new CIndexedProperty;
        to->AddProperty(ip);
    }
    ip->AddNode(from);
}

// Looks through the whole subtree for either of the two handle properties. The copying tests call
// it on the source as well as the copy, since neither may keep a handle once Clone has returned.
bool HasHandle(CParseTree* root) {
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    for (CParseTree* n : nodes)
        if (n->FindProperty(ID_REF_HANDLE) || n->FindProperty(ID_IS_INDEXED_HANDLE)) return true;
    return false;
}

// sentence
//   np (SUBJ): two readings, the second current; a semantic role; text
//     noun (PRED): morphology with an alternatives list, properties
//   vp (PRED)
std::unique_ptr<CParseTree> SampleTree() {
    // Nodes created with a parent join its children in order, so holding root keeps the whole
    // tree. The tests depend on that order: np is child 0 of the root, vp is child 1, and noun is
    // child 0 of np.
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_SNT, ID_PRED, nullptr));
    CParseTree* np = CreateTreeNode(0x20200010, ID_NP, ID_SUBJ, root.get());
    auto* second = new CSyntForm;
    second->SetCategory(ID_NOUN);
    second->SetLexemeId(0x20200011);
    // np already has the reading it was created with, of category ID_NP. This call adds the second
    // one and makes it current, so the list holds two and the current one is at index 1.
    np->SetSyntForm(second);
    np->GetSemRoles().push_back(ID_AGENT);
    np->GetSyntRoles().push_back(ID_OBJ);
    np->SetText("the house");
    CParseTree* noun = CreateTreeNode(0x20200012, ID_NOUN, ID_PRED, np);
    noun->SetMorphValue(ID_NUMBER, ID_F_SING | kLockMark);
    noun->GetSyntForm()->GetMorphForm(0)->SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    noun->AddProperty(new CIntProperty(ID_PHRASE_TREE, 17));
    noun->AddProperty(new CStringProperty(ID_TRAMONSKI_MATCH, "match"));
    // Copies keep only nFirst and nSecond. The other three fields get values that differ from the
    // defaults, so that their loss shows in the copy.
    BlockInfo info;
    info.nFirst = 3;
    info.nSecond = 4;
    info.sSrc = "src";
    info.idSrc = 99;
    info.NoTranslate = 1;
    noun->AddProperty(new CBlockInfoProperty(ID_BLOCK_DATA, info));
    // The property is given root, but a copy comes back with no variant and only the optional flag
    // kept.
    noun->AddProperty(new CTransVarProperty(root.get(), true));
    CreateTreeNode(0x20200013, ID_VP, ID_PRED, root.get());
    return root;
}

// Shared by the archive and Clone tests, which must give the same result. The original is passed
// in to compare addresses, since a copy that reused its nodes would pass the value checks. A
// failed ASSERT here leaves only this function, and the calling test goes on.
void ExpectSampleCopy(CParseTree* copy, CParseTree* original) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    ASSERT_EQ(copy->GetChildCount(), 2);
    CParseTree* np = copy->GetChildren()[0];
    EXPECT_EQ(np->GetParent(), copy);
    EXPECT_NE(np, original->GetChildren()[0]);
    ASSERT_EQ(np->GetSyntForms().size(), 2u);          // every reading
    EXPECT_EQ(np->GetSyntForm(), np->GetSyntForms()[1]);  // the same one current
    EXPECT_EQ(np->GetLexemeId(), 0x20200011);
    EXPECT_EQ(np->GetSyntForms()[0]->GetCategory(), ID_NP);
    // The role given to CreateTreeNode comes first, and the one pushed afterwards follows it.
    EXPECT_EQ(np->GetSyntRoles(), (std::vector<int>{ID_SUBJ, ID_OBJ}));
    EXPECT_EQ(np->GetSemRoles(), std::vector<int>{ID_AGENT});
    EXPECT_EQ(np->GetOwnText(), "the house");

    CParseTree* noun = np->GetChildren()[0];
    EXPECT_EQ(noun->GetMorphValueRaw(ID_NUMBER), ID_F_SING | kLockMark);
    std::vector<int>* alts = nullptr;
    // For a key with a list, GetValues returns 0 as the single value and hands the cases out
    // through alts.
    EXPECT_EQ(noun->GetSyntForm()->GetMorphForm(0)->GetValues(ID_CASE, &alts), 0);
    ASSERT_NE(alts, nullptr);
    EXPECT_EQ(*alts, (std::vector<int>{ID_F_NOM, ID_F_ACC}));

    // Properties keep what their archive form keeps, and only that.
    EXPECT_EQ(noun->GetPropertyValue(ID_PHRASE_TREE), 17);
    auto* str = DYNAMIC_DOWNCAST(CStringProperty, noun->FindProperty(ID_TRAMONSKI_MATCH));
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(str->GetValue(), "match");
    auto* block = DYNAMIC_DOWNCAST(CBlockInfoProperty, noun->FindProperty(ID_BLOCK_DATA));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBlockInfo().nFirst, 3);
    EXPECT_EQ(block->GetBlockInfo().nSecond, 4);
    EXPECT_EQ(block->GetBlockInfo().sSrc, "");
    EXPECT_EQ(block->GetBlockInfo().idSrc, 0);
    EXPECT_EQ(block->GetBlockInfo().NoTranslate, 0);
    auto* var = DYNAMIC_DOWNCAST(CTransVarProperty, noun->FindProperty(ID_TRANS_VAR));
    ASSERT_NE(var, nullptr);
    EXPECT_TRUE(var->IsOptional());
    EXPECT_EQ(var->GetVariant(), nullptr);
}

}  // namespace

TEST(TreeCopy, ArchiveRoundTrip) {
    auto tree = SampleTree();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree.get());
        // Closing writes out what the archive still holds in its buffer, so it has to come before
        // the rewind.
        ar.Close();
    }
    file.SeekToBegin();
    CParseTree* back = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        ar >> back;
    }
    // The loaded tree belongs to the caller; taking it over before the checks means it is released
    // however they end.
    std::unique_ptr<CParseTree> owned(back);
    ExpectSampleCopy(back, tree.get());
}

TEST(TreeCopy, ArchiveRejectsANodeHeldTwice) {
    // Hand-made damage: a node listed twice among its parent's children.
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_SNT, ID_PRED, nullptr));
    CParseTree* child = CreateTreeNode(0, ID_NOUN, ID_SUBJ, root.get());
    root->GetChildren().push_back(child);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Storing raises no objection to the double entry; the rejection is expected from the
        // loading side.
        ar.WriteObject(root.get());
        ar.Close();
    }
    // The extra entry must go before root is destroyed, or the same child would be deleted twice.
    root->GetChildren().pop_back();
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CParseTree* back = nullptr;
    bool thrown = false;
    try {
        // The rejection arrives as a thrown CException pointer, which the handler has to Delete.
        // The flag tells it from a load that quietly succeeds.
        ar >> back;
    } catch (CException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(TreeCopy, CloneKeepsWhatTheArchiveKeeps) {
    auto tree = SampleTree();
    std::unique_ptr<CParseTree> copy(tree->Clone());
    ExpectSampleCopy(copy.get(), tree.get());
    // The source is unchanged.
    CParseTree* noun = tree->GetChildren()[0]->GetChildren()[0];
    // The count of four is what SampleTree added: the integer, the string, the block info and the
    // variant. Nothing Clone puts on the source for its own use may remain, and idSrc still reads
    // 99 here although the copy lost it.
    EXPECT_EQ(noun->GetProperties().size(), 4u);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBlockInfoProperty, noun->FindProperty(ID_BLOCK_DATA))->GetBlockInfo().idSrc, 99);

    // A subtree with a parent is copied without it.
    CParseTree* np = tree->GetChildren()[0];
    std::unique_ptr<CParseTree> sub(np->Clone());
    EXPECT_EQ(sub->GetParent(), nullptr);
    EXPECT_EQ(np->GetParent(), tree.get());
    EXPECT_EQ(sub->GetOwnText(), "the house");
    EXPECT_EQ(sub->GetChildCount(), 1);
}

TEST(TreeCopy, CloneKeepsReferencesToOutsideNodes) {
    auto tree = SampleTree();
    CParseTree* np = tree->GetChildren()[0];
    CParseTree* noun = np->GetChildren()[0];
    CParseTree* vp = tree->GetChildren()[1];
    Link(noun, vp);  // REF leaving the copied subtree

    std::unique_ptr<CParseTree> copy(np->Clone());
    CParseTree* copyNoun = copy->GetChildren()[0];
    EXPECT_EQ(noun->GetRefTarget(), vp);
    EXPECT_EQ(copyNoun->GetRefTarget(), vp);
    CIndexedProperty* ip = FindIndexedProperty(vp);
    ASSERT_NE(ip, nullptr);
    // The target lies outside the copied subtree, so it is not copied and both nouns refer to the
    // same vp. The copied noun has to be registered there too, behind the original; without that
    // entry vp would not know its second referrer.
    EXPECT_EQ(ip->GetNodes(), (std::vector<CParseTree*>{noun, copyNoun}));
    EXPECT_FALSE(HasHandle(tree.get()));
    EXPECT_FALSE(HasHandle(copy.get()));

    // Deleting the copy takes it out of the outside node's list again.
    copy.reset();
    EXPECT_EQ(FindIndexedProperty(vp)->GetNodes(), std::vector<CParseTree*>{noun});
}

TEST(TreeCopy, CloneKeepsOutsideReferrers) {
    auto tree = SampleTree();
    CParseTree* np = tree->GetChildren()[0];
    CParseTree* vp = tree->GetChildren()[1];
    Link(vp, np);  // an outside node refers into the copied subtree

    std::unique_ptr<CParseTree> copy(np->Clone());
    // vp is not part of the copy, so the original and the copied np both name the same node as
    // their referrer.
    EXPECT_EQ(np->GetIndexedNode(0), vp);
    EXPECT_EQ(copy->GetIndexedNode(0), vp);
    // The referrer now also refers to the copy, through a second REF.
    int refs = 0;
    std::vector<CParseTree*> targets;
    for (CProperty* p : vp->GetProperties())
        if (auto* r = DYNAMIC_DOWNCAST(CRefProperty, p)) {
            ++refs;
            targets.push_back(r->GetTarget());
        }
    EXPECT_EQ(refs, 2);
    EXPECT_EQ(targets, (std::vector<CParseTree*>{np, copy.get()}));
    EXPECT_FALSE(HasHandle(tree.get()));
    EXPECT_FALSE(HasHandle(copy.get()));
}

TEST(TreeCopy, CloneMapsInnerReferencesToTheCopy) {
    auto tree = SampleTree();
    CParseTree* np = tree->GetChildren()[0];
    CParseTree* vp = tree->GetChildren()[1];
    Link(vp, np);  // both inside the whole tree

    std::unique_ptr<CParseTree> copy(tree->Clone());
    CParseTree* copyNp = copy->GetChildren()[0];
    CParseTree* copyVp = copy->GetChildren()[1];
    // With both ends inside the copied tree the reference is redirected: the copied vp points to
    // the copied np. The empty index 1 on each side shows that neither tree was entered in the
    // other's list, unlike the outside referrer above, which gained a second REF.
    EXPECT_EQ(copyVp->GetRefTarget(), copyNp);
    EXPECT_EQ(copyNp->GetIndexedNode(0), copyVp);
    EXPECT_EQ(copyNp->GetIndexedNode(1), nullptr);
    EXPECT_EQ(np->GetIndexedNode(0), vp);
    EXPECT_EQ(np->GetIndexedNode(1), nullptr);
}

TEST(TreeCopy, MoveReferencesTo) {
    CParseTree root;
    CParseTree* a = CreateTreeNode(0, ID_NOUN, ID_SUBJ, &root);
    CParseTree* b = CreateTreeNode(0, ID_PRON, ID_OBJ, &root);
    CParseTree* c = CreateTreeNode(0, ID_NOUN, ID_MOD, &root);
    CParseTree* d = CreateTreeNode(0, ID_NOUN, ID_MOD, &root);
    Link(b, a);  // b refers to a
    Link(a, c);  // a refers to c

    // Both directions move at once. Before the call b refers to a and a refers to c; afterwards b
    // refers to d, d refers to c, and the list of c names d in place of a. Nothing may stay on a,
    // or it would still claim references that have moved.
    a->MoveReferencesTo(d);
    EXPECT_EQ(a->FindProperty(ID_REF), nullptr);
    EXPECT_EQ(a->FindProperty(ID_IS_INDEXED), nullptr);
    EXPECT_EQ(b->GetRefTarget(), d);
    EXPECT_EQ(d->GetIndexedNode(0), b);
    EXPECT_EQ(d->GetRefTarget(), c);
    EXPECT_EQ(c->GetIndexedNode(0), d);

    d->MoveReferencesTo(nullptr);  // nothing happens
    // Moving a node's references onto itself is an edge case of its own: taking them off the
    // source after the move would take them off the target too, and the REF to c would be lost.
    d->MoveReferencesTo(d);
    EXPECT_EQ(d->GetRefTarget(), c);
}

// Clone copies the usual trees field by field; each row's copy must be the
// tree that the archive round trip of its source gives, or, for a tree the
// direct copy does not know, come from the archive itself.
TEST(TreeCopy, DirectCopyIsTheArchiveRoundTrip) {
    struct Row {
        const char* name;
        // Edits the sample tree and returns the node to clone.
        std::function<CParseTree*(CParseTree* root)> prepare;
        bool direct;  // whether the direct copy serves it
    };
    const Row rows[] = {
        {"whole sample tree", [](CParseTree* root) { return root; }, true},
        {"subtree with a parent", [](CParseTree* root) { return root->GetChildren()[0]; }, true},
        {"REF inside the subtree, to a later node",
         [](CParseTree* root) {
             // noun stands before vp, so a copy made in tree order meets the REF before its target
             // has a copy. The next row has the opposite order, with the target above the
             // referrer.
             Link(root->GetChildren()[0]->GetChildren()[0], root->GetChildren()[1]);
             return root;
         },
         true},
        {"REF to an ancestor",
         [](CParseTree* root) {
             Link(root->GetChildren()[1], root);
             return root;
         },
         true},
        {"REF leaving the subtree",
         [](CParseTree* root) {
             // The same link as two rows above, but np is returned instead of the root, which puts
             // vp outside the cloned part.
             Link(root->GetChildren()[0]->GetChildren()[0], root->GetChildren()[1]);
             return root->GetChildren()[0];
         },
         true},
        {"outside node refers into the subtree",
         [](CParseTree* root) {
             Link(root->GetChildren()[1], root->GetChildren()[0]);
             return root->GetChildren()[0];
         },
         true},
        {"REF of another type inside the subtree",
         [](CParseTree* root) {
             // Link is not used here, so vp gets no list entry for this reference; the property
             // stands on the referring side alone and has a type other than the usual one.
             auto* ref = new CRefProperty(root->GetChildren()[1]);
             ref->SetType(ID_TO_LINK);
             root->GetChildren()[0]->AddProperty(ref);
             return root;
         },
         true},
        {"empty alternatives list, null reading, null form, null child, null property",
         [](CParseTree* root) {
             CParseTree* noun = root->GetChildren()[0]->GetChildren()[0];
             noun->GetMorphAttributes().push_back(CMorphAttribute(ID_GENDER, ID_F_MASC));
             // A list that exists but is empty is not the same as a null pointer. The copy has to
             // treat it just as the archive round trip does.
             noun->GetMorphAttributes().back().m_pAlternatives = std::make_unique<std::vector<int>>();
             noun->GetSyntForms().push_back(nullptr);
             noun->GetSyntForm()->GetMorphForms().push_back(nullptr);
             // Putting the null first makes a loop over the properties meet it before any real
             // one.
             noun->GetProperties().insert(noun->GetProperties().begin(), nullptr);
             root->GetChildren()[1]->GetChildren().push_back(nullptr);
             return root;
         },
         true},
        {"no current reading",
         [](CParseTree* root) {
             root->GetChildren()[1]->SetSyntForm(nullptr);
             return root;
         },
         true},
        {"every value class",
         [](CParseTree* root) {
             CParseTree* vp = root->GetChildren()[1];
             vp->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
             vp->AddProperty(new CSimpleProperty(ID_ORIG_ID, ID_NOUN));
             vp->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, 7, -1));
             // The numbers are deliberately out of sorted order, so a copy that rearranged them
             // can be told from a faithful one.
             vp->AddProperty(new CIdVectorProperty(370, {3, 1, 2}));
             auto* trace = new CReqTraceProperty;
             trace->Add(9);
             trace->Add(4);
             vp->AddProperty(trace);
             vp->AddProperty(new CProperty(ID_GAP));
             return root;
         },
         true},
        {"a handle left from elsewhere",
         [](CParseTree* root) {
             // This handle belongs to no copy in progress. The checks after cloning expect it to
             // be gone from the source as well as from the copy.
             root->GetChildren()[1]->AddProperty(new CIntProperty(ID_REF_HANDLE, 5));
             return root;
         },
         true},
        {"requirement patterns with their frame trees",
         [](CParseTree* root) {
             auto* req = new CEngReqProperty;
             // The frame has no parent and hangs on the property alone, so a walk over the
             // children of root does not reach it. Of the patterns added below, one has a frame
             // tree, one is null and one has a null frame.
             CParseTree* frame = CreateTreeNode(0, ID_VP, ID_PRED, nullptr);
             CreateTreeNode(0x20200030, ID_VERB, ID_PRED, frame);
             CreateTreeNode(0, ID_NP, ID_OBJ, frame);
             req->AddPattern(0x20200030, frame, 2);
             req->AppendPattern(nullptr);
             req->AddPattern(0x20200031, nullptr, 3);
             root->GetChildren()[1]->AddProperty(req);
             return root;
         },
         true},
        {"owned tree property: through the archive",
         [](CParseTree* root) {
             root->AddProperty(new CTreeProperty(ID_PHRASE_TREE, CreateTreeNode(0, ID_NOUN, ID_PRED, nullptr)));
             return root;
         },
         false},
        {"current reading outside the readings: through the archive",
         [](CParseTree* root) {
             CParseTree* vp = root->GetChildren()[1];
             vp->GetSyntForms().clear();  // the reading stays current, owned by nobody
             return vp;
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row edits a tree of its own, so no link or null entry carries over into the next.
        auto tree = SampleTree();
        CParseTree* node = row.prepare(tree.get());
        // Set only in the last row, where the readings list was emptied while one reading stayed
        // current. No list owns that reading, so the test remembers it and deletes it at the end;
        // in the other rows this is null.
        CSyntForm* orphan = node->GetSyntForms().empty() ? node->GetSyntForm() : nullptr;
        std::unique_ptr<CParseTree> copy;
        {
            clonecheck::ScopedCloneCheck check;
            copy.reset(node->Clone());
            // The count is read inside the scope of the check and starts afresh for each row. It
            // is 1 when the direct copy served the tree and was compared with the round trip, and
            // 0 when the copy came from the archive itself.
            EXPECT_EQ(clonecheck::g_counts.checked, row.direct ? 1 : 0);
            EXPECT_EQ(clonecheck::g_counts.differing, 0);
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetParent(), nullptr);
        EXPECT_FALSE(HasHandle(tree.get()));
        EXPECT_FALSE(HasHandle(copy.get()));

        // The copy for value-only subtrees gives the same copy and leaves
        // the same source, whether or not it serves the row itself.
        auto tree2 = SampleTree();
        // A second tree with the same edit gives CloneValues an untouched source, and lets the two
        // sources be compared after both copies were made.
        CParseTree* node2 = row.prepare(tree2.get());
        CSyntForm* orphan2 = node2->GetSyntForms().empty() ? node2->GetSyntForm() : nullptr;
        std::unique_ptr<CParseTree> values;
        {
            clonecheck::ScopedCloneCheck check;
            values.reset(node2->CloneValues());
            // Only differences are counted here. Whether CloneValues served the row itself or
            // passed it on is left open, so no number of checked copies is expected.
            EXPECT_EQ(clonecheck::g_counts.differing, 0);
        }
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->GetParent(), nullptr);
        EXPECT_TRUE(clonecheck::SameTrees(copy.get(), values.get()));
        if (!orphan) EXPECT_TRUE(clonecheck::SameTrees(tree.get(), tree2.get()));
        values.reset();
        if (orphan2) {
            // The node must let go of the reading before it is deleted, or tree2 would still point
            // to freed memory when it is destroyed at the end of the pass.
            node2->SetSyntForm(nullptr);
            delete orphan2;
        }

        // The copy goes while its source tree is still whole, because deleting a copy also takes
        // its entries out of the lists of outside nodes, and those nodes belong to that tree.
        copy.reset();
        if (orphan) {
            node->SetSyntForm(nullptr);
            delete orphan;
        }
    }
}
