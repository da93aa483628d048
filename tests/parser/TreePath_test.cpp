// Tests of tree paths, step functions and restrictions: resolution,
// equality, extension and the archive form.
#include "TreePath.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A path from a position primer with the given steps (the last applied first).
std::unique_ptr<CPath> PosPath(int position, std::initializer_list<CPFunct*> steps) {
    // The steps are stored in the order listed and are not freed here, so each call needs fresh
    // step objects that no other path holds.
    auto path = std::make_unique<CPath>();
    path->SetPrimer(new CPosPrimer(position));
    for (CPFunct* step : steps) path->AddStep(step);
    return path;
}

// Top of the stack: SNT [NP(SUBJ) , VP(PRED) [VERB(PRED) [VERB(PRED)], NP(OBJ)]].
class TreePathTest : public ::testing::Test {
protected:
    // Creation order matters: a parent must exist before its children, and the rows for first and
    // last child rely on subject coming first under top and object last under vp.
    void SetUp() override {
        top = CreateTreeNode(0, ID_SNT, 0, nullptr);
        subject = CreateTreeNode(0, ID_NP, ID_SUBJ, top);
        vp = CreateTreeNode(0, ID_VP, ID_PRED, top);
        verb = CreateTreeNode(0, ID_VERB, ID_PRED, vp);
        innerVerb = CreateTreeNode(0, ID_VERB, ID_PRED, verb);
        object = CreateTreeNode(0, ID_NP, ID_OBJ, vp);
        // Negative positions count down the stack from -1 at the top, positive ones count forward
        // through the input from 1.
        state.InsertAt(top, -1, FALSE);
        word = CreateTreeNode(0, ID_NOUN, 0, nullptr);
        state.InsertAt(word, 1, FALSE);
    }

    CParseState state;
    CParseTree *top, *subject, *vp, *verb, *innerVerb, *object, *word;
};

// For the OBJ row the walk starts at top, the PRED step goes to vp, and the OBJ step then finds
// object. A step that finds nothing makes the whole path resolve to null, except that an iterated
// step stays on its node when it cannot move at all.
TEST_F(TreePathTest, ResolvesStepsLastFirst) {
    struct Row {
        const char* name;
        std::unique_ptr<CPath> path;
        CParseTree* expected;
    } rows[] = {
        {"no steps gives the primer's node", PosPath(-1, {}), top},
        {"input position", PosPath(1, {}), word},
        {"OBJ of the PRED child", PosPath(-1, {new CPRoleFunct(ID_OBJ), new CPRoleFunct(ID_PRED)}), object},
        {"missing role", PosPath(-1, {new CPRoleFunct(ID_OBJ)}), nullptr},
        {"first child", PosPath(-1, {new CPFirstFunct}), subject},
        {"last child of the PRED child", PosPath(-1, {new CPLastFunct, new CPRoleFunct(ID_PRED)}), object},
        {"parent", PosPath(-1, {new CPParentFunct, new CPRoleFunct(ID_SUBJ)}), top},
        {"parent of a root", PosPath(-1, {new CPParentFunct}), nullptr},
        {"step on a leaf stops the walk", PosPath(1, {new CPParentFunct, new CPFirstFunct}), nullptr},
        {"role step on a leaf", PosPath(1, {new CPRoleFunct(ID_PRED)}), nullptr},
        {"iterated PRED goes to the deepest head",
         PosPath(-1, {new CPIterFunct(new CPRoleFunct(ID_PRED))}), innerVerb},
        {"iterated PRED without a PRED child stays", PosPath(1, {new CPIterFunct(new CPRoleFunct(ID_PRED))}), word},
        {"nothing at the position", PosPath(-2, {}), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.path->Resolve(&state), row.expected);
    }
}

TEST_F(TreePathTest, RefStepFollowsOnlyARefPropertyWithTarget) {
    CPRefFunct ref;
    EXPECT_EQ(ref.Apply(object), nullptr);  // no REF at all
    object->AddProperty(new CRefProperty);  // REF without a target
    EXPECT_EQ(ref.Apply(object), nullptr);
    // Only now is there a target to follow; a REF property alone was not enough above.
    subject->AddProperty(new CRefProperty(object));
    EXPECT_EQ(ref.Apply(subject), object);
    // The REF of subject points at another node of the same tree, so it is taken off before the
    // fixture is torn down.
    subject->RemoveRefPropertiesDeep();
    object->RemoveRefPropertiesDeep();
}

TEST(TreePathRestriction, TestsByKindOfItsValue) {
    // The subcategory row below depends on the category table placing ID_PN under ID_NOUN; if that
    // changes, the test stops here instead of failing in a puzzling row.
    ASSERT_TRUE(IsCategoryA(ID_PN, ID_NOUN));
    CParseTree* proper = CreateTreeNode(0, ID_PN, ID_SUBJ, nullptr);
    // The node really carries the property, its value, the case attribute and the nominative, so
    // the two "never passes" rows fail because of the kind of value tested and not because
    // something is absent.
    proper->AddProperty(new CSimpleProperty(ID_GAP, ID_REL_FILLER));
    proper->SetMorphValue(ID_CASE, ID_F_NOM);
    CParseTree bare;  // no reading
    // The role can be set and tested without a reading, whereas a category test needs one.
    bare.SetSyntRole(ID_SUBJ);
    struct Row {
        const char* name;
        int value;
        CParseTree* node;
        bool passes;
    } rows[] = {
        {"category: a subcategory passes", ID_NOUN, proper, true},
        {"category: another category fails", ID_VERB, proper, false},
        {"category: no current reading fails", ID_NOUN, &bare, false},
        {"property type", ID_GAP, proper, true},
        {"property type absent", ID_REF, proper, false},
        {"role", ID_SUBJ, &bare, true},
        {"role absent", ID_OBJ, proper, false},
        {"property value", ID_REL_FILLER, proper, true},
        {"attribute never passes", ID_CASE, proper, false},
        {"morphological value never passes", ID_F_NOM, proper, false},
        {"null node", ID_NOUN, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPSimpleRestr restriction(row.value);
        EXPECT_EQ(restriction.Test(row.node), row.passes);
    }
    CPRestr base;
    // The base restriction passes no node and does not even equal itself; both answers have to
    // come from a derived class.
    EXPECT_FALSE(base.Test(proper));
    EXPECT_FALSE(base.IsEqual(&base));
    // This node has no parent and was not put into a parse state, so the test has to delete it.
    delete proper;
}

TEST(TreePathEquality, StepsAndRestrictionsCompareClassAndFields) {
    CPRoleFunct obj(ID_OBJ), obj2(ID_OBJ), pred(ID_PRED);
    CPFirstFunct first;
    CPLastFunct last;
    CPIterFunct iterObj(new CPRoleFunct(ID_OBJ)), iterObj2(new CPRoleFunct(ID_OBJ)), iterPred(new CPRoleFunct(ID_PRED));
    // Equality goes by class and fields, not by identity: these are two separate objects with the
    // same role.
    EXPECT_TRUE(obj.IsEqual(&obj2));
    EXPECT_FALSE(obj.IsEqual(&pred));
    // Neither step is given a role or other value, so the class alone has to tell them apart.
    EXPECT_FALSE(first.IsEqual(&last));
    EXPECT_TRUE(first.IsEqual(&first));
    // Comparing two iterated steps goes on into the steps they wrap. An iterated OBJ still differs
    // from a plain OBJ, as checked below.
    EXPECT_TRUE(iterObj.IsEqual(&iterObj2));
    EXPECT_FALSE(iterObj.IsEqual(&iterPred));
    EXPECT_FALSE(iterObj.IsEqual(&obj));
    CPSimpleRestr a(ID_NOUN), b(ID_NOUN), c(ID_VERB);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
}

TEST(TreePathEquality, PathsCompareAndExtend) {
    // The last step is applied first, so this path walks PRED and then OBJ. It therefore shares
    // its beginning with pred and goes one step further.
    auto objPred = PosPath(-1, {new CPRoleFunct(ID_OBJ), new CPRoleFunct(ID_PRED)});
    auto objPred2 = PosPath(-1, {new CPRoleFunct(ID_OBJ), new CPRoleFunct(ID_PRED)});
    auto pred = PosPath(-1, {new CPRoleFunct(ID_PRED)});
    auto subjPred = PosPath(-1, {new CPRoleFunct(ID_OBJ), new CPRoleFunct(ID_SUBJ)});
    auto pos1 = PosPath(-1, {}), pos3 = PosPath(-3, {}), in1 = PosPath(1, {}), in2 = PosPath(2, {});
    auto pred2 = PosPath(-2, {new CPRoleFunct(ID_PRED)});
    auto restr = std::make_unique<CPath>();
    auto* restrPrimer = new CRestrPrimer(new CPSimpleRestr(ID_NP), -1);
    // With its start at -2 the primer lies below position -1 but not below -3, which is what the
    // two restriction rows check.
    restrPrimer->SetStart(-2);
    restr->SetPrimer(restrPrimer);

    EXPECT_TRUE(objPred->IsEqual(objPred2.get()));
    EXPECT_FALSE(objPred->IsEqual(pred.get()));
    // The steps are equal here; only the primer positions -1 and -2 differ.
    EXPECT_FALSE(pred->IsEqual(pred2.get()));

    struct Row {
        const char* name;
        CPath* path;
        CPath* other;
        bool extends;
    } rows[] = {
        {"more steps on the same start", objPred.get(), pred.get(), true},
        {"the converse", pred.get(), objPred.get(), false},
        {"not itself", objPred.get(), objPred2.get(), false},
        {"different first step", subjPred.get(), pred.get(), false},
        {"deeper in the stack", pos3.get(), pos1.get(), true},
        {"higher in the stack", pos1.get(), pos3.get(), false},
        {"farther in the input", in2.get(), in1.get(), true},
        {"stack against input", pos1.get(), in1.get(), false},
        {"other with steps on another start", pos3.get(), pred.get(), false},
        {"restriction primer below the position", restr.get(), pos1.get(), true},
        {"restriction primer not below", restr.get(), pos3.get(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The relation is strict and one-way: a path does not extend its equal. Without steps, -3
        // extends -1 and 2 extends 1, but a stack position does not extend an input position.
        EXPECT_EQ(row.path->Extends(row.other), row.extends);
    }
}

TEST(TreePathArchive, RoundTripKeepsStepsAndPrimer) {
    CMemFile file;
    {
        auto path = PosPath(-2, {new CPIterFunct(new CPRoleFunct(ID_PRED)), new CPRoleFunct(ID_OBJ), new CPRefFunct});
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(path.get());
        // Closing flushes the buffered bytes, so the file is complete before it is read back.
        ar.Close();
    }
    // Writing left the file position at the end; loading has to start from the beginning.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CPath* loaded = nullptr;
    ar >> loaded;
    ASSERT_NE(loaded, nullptr);
    auto expected = PosPath(-2, {new CPIterFunct(new CPRoleFunct(ID_PRED)), new CPRoleFunct(ID_OBJ), new CPRefFunct});
    EXPECT_TRUE(loaded->IsEqual(expected.get()));
    ASSERT_EQ(loaded->GetSteps().size(), 3u);
    // Index 2 is the step applied first. The class check shows that the archive brought back the
    // derived type in its original place.
    EXPECT_NE(DYNAMIC_DOWNCAST(CPRefFunct, loaded->GetSteps()[2]), nullptr);
    // The archive created this object while loading, so the test owns it.
    delete loaded;
}

TEST(TreePathArchive, TruncatedPathIsAnArchiveError) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CPath path;
        path.AddStep(new CPRoleFunct(ID_PRED));
        ar.WriteObject(&path);
        ar.Close();
    }
    // Keep the class header and the count, drop the rest.
    ULONGLONG full = file.GetLength();
    file.SetLength(full - 6);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CPath* loaded = nullptr;
    try {
        ar >> loaded;
        // FAIL records the failure and returns from the test; it does not throw a
        // CArchiveException, so the handler below cannot swallow it.
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        // An MFC exception caught by pointer has to be released through its own Delete.
        e->Delete();
    }
}

}  // namespace
