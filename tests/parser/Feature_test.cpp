// Single-path features, the multi-path bases, dependency tests and the feature container.
#include "Feature.h"

#include "fixtures/parser/p2/FeatureTestKit.h"
#include "model/CategoryFakeModule.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

using namespace feature_kit;

namespace {

// A node "n" on top of the stack with current reading PN and two further
// readings VERB and NOUN appended.
struct ThreeReadings {
    StateKit kit;
    CParseTree* node;
    CSyntForm* pn;
    CSyntForm* verb;
    CSyntForm* noun;
    ThreeReadings() {
        node = kit.Push("n:PN")["n"];
        pn = node->GetSyntForm();
        verb = AddReading(node, ID_VERB);
        noun = AddReading(node, ID_NOUN);
    }
};

// Without a filter, a node that has a current reading offers that reading alone; without a current
// one the index runs over the whole list. With a filter the index counts the readings that are a
// kind of the filter category, current or not.
TEST(SyntFormFeatureTest, SelectsReadingsByFilterAndIndex) {
    struct Row {
        const char* name;
        bool keepCurrent;
        int filter;
        int index;
        int expected;  // 0 pn, 1 verb, 2 noun, -1 none
    };
    // PN is a kind of NOUN, so filter NOUN leaves pn and noun: index 0 gives pn, index 1 passes
    // over verb and gives noun, index 2 finds nothing. Filter VERB leaves verb alone, so index 0
    // gives it although pn is current.
    const Row rows[] = {
        {"current reading, index 0", true, 0, 0, 0},
        {"current reading, index 1 gives none", true, 0, 1, -1},
        {"no current reading, index 1", false, 0, 1, 1},
        {"no current reading, index past end", false, 0, 3, -1},
        {"filter NOUN, first", true, ID_NOUN, 0, 0},
        {"filter NOUN, second skips VERB", true, ID_NOUN, 1, 2},
        {"filter NOUN, third runs out", true, ID_NOUN, 2, -1},
        {"filter VERB ignores current reading", true, ID_VERB, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own node, because a cleared current reading would otherwise carry over
        // into the rows that follow.
        ThreeReadings fx;
        if (!row.keepCurrent)
            fx.node->SetSyntForm(nullptr);
        CSyntFormFeature f;
        f.SetCategoryFilter(row.filter);
        f.SetReadingIndex(row.index);
        const CSyntForm* expected[] = {fx.pn, fx.verb, fx.noun};
        EXPECT_EQ(f.SelectSyntForm(fx.node), row.expected < 0 ? nullptr : expected[row.expected]);
    }
}

// A hierarchy feature gives a category on the chain from its root to the category it reads. Level
// 0 is the root's direct child: for the PN node, NOUN under SYNT-ELEM and NOUN1 under NOUN. Level
// 1 under SYNT-ELEM is UNAVAIL although NOUN1 lies below NOUN, so the level is not a count of
// steps down that chain.
TEST(HierFeatureTest, BranchValuesOfCategoryAndMorphValue) {
    StateKit kit;
    kit.Push("n:PN[NUMBER=F-SING,CASE=F-ACC*]");
    struct Row {
        const char* name;
        // A factory, so each feature is made in its own row and owned there by the unique_ptr. The
        // lambdas capture synt, morph and singParent by reference and must run while these are in
        // scope.
        std::function<CParserFeature*()> make;
        int expected;
    };
    auto synt = [](int root, int level, int pos) {
        auto* f = new CSyntFeature();
        f->SetRoot(root);
        f->SetLevel(level);
        f->SetPath(PosPath(pos));
        return f;
    };
    auto morph = [](int key, int formIndex) {
        auto* f = new CMorphFeature();
        f->SetRoot(ID_CONCEPT);
        f->SetAttributeKey(key);
        f->SetMorphFormIndex(formIndex);
        f->SetPath(PosPath(-1));
        return f;
    };
    // F-SING lies under F-NUMBER under F-MORPH under CONCEPT.
    const int singParent = GetCategoryId("F-MORPH");
    // The node has one morphological form. NUMBER holds F-SING, whose ancestor directly under
    // CONCEPT is F-MORPH. The star in the pushed text locks F-ACC, so CASE answers UNAVAIL like an
    // absent key, and form index 1 is already past the end.
    const Row rows[] = {
        {"word class under SYNT-ELEM", [&] { return synt(ID_SYNT_ELEM, 0, -1); }, ID_NOUN},
        {"child of NOUN on the chain", [&] { return synt(ID_NOUN, 0, -1); }, ID_NOUN1},
        {"level beyond the branch", [&] { return synt(ID_SYNT_ELEM, 1, -1); }, ID_UNAVAIL},
        {"root not above the category", [&] { return synt(ID_VERB, 0, -1); }, ID_UNAVAIL},
        {"path finds nothing", [&] { return synt(ID_SYNT_ELEM, 0, -2); }, ID_UNAVAIL},
        {"morph value under CONCEPT", [&] { return morph(ID_NUMBER, 0); }, singParent},
        {"locked morph value", [&] { return morph(ID_CASE, 0); }, ID_UNAVAIL},
        {"absent key", [&] { return morph(ID_PERSON, 0); }, ID_UNAVAIL},
        {"form index out of range", [&] { return morph(ID_NUMBER, 1); }, ID_UNAVAIL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParserFeature> f(row.make());
        EXPECT_EQ(f->Evaluate(kit.state()), row.expected);
    }
}

// The same lookup with the root moved down: F-SING is the direct child of F-NUMBER, so the value
// itself comes back instead of F-MORPH.
TEST(HierFeatureTest, MorphFeatureRootedAtValueClassGivesTheValue) {
    StateKit kit;
    kit.Push("n:NOUN[NUMBER=F-SING]");
    CMorphFeature f;
    f.SetRoot(ID_F_NUMBER);
    f.SetAttributeKey(ID_NUMBER);
    f.SetPath(PosPath(-1));
    EXPECT_EQ(f.Evaluate(kit.state()), ID_F_SING);
}

// A property has to match in both type and class: ORIG-ID as a simple property gives 77, while the
// same type held by a bool or int property gives UNAVAIL rather than its content.
TEST(PropFeatureTest, OnlySimplePropertiesGiveTheirValue) {
    struct Row {
        const char* name;
        CProperty* property;
        int expected;
    };
    const Row rows[] = {
        {"simple property", new CSimpleProperty(ID_ORIG_ID, 77), 77},
        {"bool property", new CBoolProperty(ID_ORIG_ID, true), ID_UNAVAIL},
        {"int property", new CIntProperty(ID_ORIG_ID, 5), ID_UNAVAIL},
        {"other type", new CSimpleProperty(ID_REMOVE_MARK, 9), ID_UNAVAIL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StateKit kit;
        kit.Push("n:NOUN")["n"]->AddProperty(row.property);
        CPropFeature f;
        f.SetPropertyType(ID_ORIG_ID);
        f.SetPath(PosPath(-1));
        EXPECT_EQ(f.Evaluate(kit.state()), row.expected);
    }
}

// Boolean features have three answers: M-TRUE, M-FALSE and, when the path reaches no node,
// UNAVAIL. Tested value 0 is the exception for syntp: it asks whether the node is missing, so
// position -2 on this one-node stack gives M-TRUE and position -1 gives M-FALSE.
TEST(BoolFeatureTest, TraitTests) {
    StateKit kit;
    CParseTree* n = kit.Push("n:VERB[NUMBER=F-SING,CASE=F-ACC*]")["n"];
    // The second reading alone carries lexeme 0x5, category PN (a kind of NOUN) and the value
    // F-NOM. The rows show which tests look past the current VERB reading: syntp and classp do,
    // morphp does so only when no reading is current.
    CSyntForm* extra = AddReading(n, ID_PN, 0x5);
    extra->GetMorphForms().push_back(new CMorphForm());
    extra->GetMorphForms().back()->SetValue(ID_PERSON, ID_F_NOM);
    n->AddProperty(new CSimpleProperty(ID_ORIG_ID, 1));

    struct Row {
        const char* name;
        CBoolFeature* feature;
        int tested;
        int position;
        bool dropCurrent;
        int expected;
    };
    const Row rows[] = {
        {"syntp 0 without node", new CSyntpFeature(), 0, -2, false, ID_M_TRUE},
        {"syntp 0 with node", new CSyntpFeature(), 0, -1, false, ID_M_FALSE},
        {"syntp of a non-current reading", new CSyntpFeature(), ID_NOUN, -1, false, ID_M_TRUE},
        {"syntp missing category", new CSyntpFeature(), ID_ADJ, -1, false, ID_M_FALSE},
        {"syntp without node", new CSyntpFeature(), ID_NOUN, -2, false, ID_UNAVAIL},
        {"classp lexeme", new CClasspFeature(), 0x5, -1, false, ID_M_TRUE},
        {"classp other lexeme", new CClasspFeature(), 0x6, -1, false, ID_M_FALSE},
        {"morphp value under any key", new CMorphpFeature(), ID_F_SING, -1, false, ID_M_TRUE},
        {"morphp locked value does not count", new CMorphpFeature(), ID_F_ACC, -1, false, ID_M_FALSE},
        {"morphp other reading ignored with current", new CMorphpFeature(), ID_F_NOM, -1, false, ID_M_FALSE},
        {"morphp all readings without current", new CMorphpFeature(), ID_F_NOM, -1, true, ID_M_TRUE},
        {"propp present", new CProppFeature(), ID_ORIG_ID, -1, false, ID_M_TRUE},
        {"propp absent", new CProppFeature(), ID_REF, -1, false, ID_M_FALSE},
        {"propp without node", new CProppFeature(), ID_REF, 1, false, ID_UNAVAIL},
    };
    // Kept because a row may clear the current reading; it is set again for each row, or the rows
    // after that one would run without it.
    CSyntForm* current = n->GetSyntForm();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CBoolFeature> f(row.feature);
        f->SetTestedValue(row.tested);
        f->SetPath(PosPath(row.position));
        n->SetSyntForm(row.dropCurrent ? nullptr : current);
        EXPECT_EQ(f->Evaluate(kit.state()), row.expected);
        EXPECT_EQ(f->GetDomain(), ID_M_BOOLEAN);
    }
}

// A lexeme of a module's language is asked of the module; the feature keeps
// the answer, but asks again for another tested value, after the category
// epoch moved (a changed hierarchy) and for another language pair.
TEST(BoolFeatureTest, ClasspAsksTheModuleAgainWhenItsAnswersMayHaveChanged) {
    constexpr int kLexeme = kEnglishLanguageId | kSubKindLexeme | 0x42;
    auto* eng = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
    SetUpLanguagePair("data", eng, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    StateKit kit;
    CParseTree* n = kit.Push("n:NOUN")["n"];
    n->GetSyntForm()->SetLexemeId(kLexeme);
    // One feature object serves all the steps below, since the kept answer lives in it. Each step
    // reverses the module's answer and changes one thing that must make the feature ask again, so
    // a stale answer would show as the wrong value.
    CClasspFeature f;
    f.SetPath(PosPath(-1));
    f.SetTestedValue(kEnglishLanguageId | kSubKindOwnCategory | 0x7);

    eng->isAAnswer = true;
    EXPECT_EQ(f.Evaluate(kit.state()), ID_M_TRUE);
    EXPECT_EQ(eng->lastId, kLexeme);
    eng->isAAnswer = false;
    f.SetTestedValue(kEnglishLanguageId | kSubKindOwnCategory | 0x8);
    EXPECT_EQ(f.Evaluate(kit.state()), ID_M_FALSE);
    eng->isAAnswer = true;
    AdvanceCategoryEpoch();
    EXPECT_EQ(f.Evaluate(kit.state()), ID_M_TRUE);

    // Made while the first module still exists, so the two cannot have the same address. Nothing
    // sets isAAnswer on it and it answers no; the M-TRUE kept from the first module would fail the
    // check, and lastId shows that this module was really asked.
    auto* other = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'F');
    ReleaseLanguagePair();
    SetUpLanguagePair("data", other, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    EXPECT_EQ(f.Evaluate(kit.state()), ID_M_FALSE);
    EXPECT_EQ(other->lastId, kLexeme);
    ReleaseLanguagePair();
}

TEST(FeatureTest, BasesComputeNothing) {
    StateKit kit;
    kit.Push("n:NOUN");
    std::unique_ptr<CParserFeature> bases[] = {
        std::make_unique<CParserFeature>(), std::make_unique<CHierFeature>(), std::make_unique<CSyntFormFeature>(),
        std::make_unique<CBoolFeature>(), std::make_unique<CTwoPathFeature>(), std::make_unique<CThreePathFeature>()};
    for (auto& f : bases) {
        SCOPED_TRACE(f->GetRuntimeClass()->m_lpszClassName);
        // The path leads to a real node, so UNAVAIL comes from the base class and not from a
        // missing node.
        f->SetPath(PosPath(-1));
        EXPECT_EQ(f->Evaluate(kit.state()), ID_UNAVAIL);
    }
    CFeature bare;
    EXPECT_EQ(EvaluateFeature(&bare, kit.state()), ID_UNAVAIL);
    EXPECT_EQ(EvaluateFeature(nullptr, kit.state()), ID_UNAVAIL);
}

TEST(FeatureTest, KindsAndDomains) {
    CMorphFeature morph;
    morph.SetRoot(ID_SYNT_ELEM);
    EXPECT_EQ(morph.GetKind(), 3);
    EXPECT_EQ(morph.GetDomain(), ID_SYNT_ELEM);
    EXPECT_EQ(CSyntFeature().GetKind(), 1);
    EXPECT_EQ(CClassFeature().GetKind(), 2);
    EXPECT_EQ(CPropFeature().GetKind(), 4);
    EXPECT_EQ(CHierFeature().GetDomain(), ID_CONCEPT);
    EXPECT_EQ(CTwoPathFeature().GetKind(), 8);
    EXPECT_EQ(CTwoPathFeature().GetDomain(), ID_M_BOOLEAN);
    EXPECT_EQ(CParserFeature().GetDomain(), 0);
}

// a->DependsOn(b) says that b is to be settled before a. It holds when a's path goes on from b's
// node, or when both stand on the same node and b asks the more general question. The checks in
// both directions matter, since features that depend on each other could not be put in an order.
TEST(FeatureTest, DependsOn) {
    auto synt = [](int root, CPath* path) {
        auto f = std::make_unique<CSyntFeature>();
        f->SetRoot(root);
        f->SetPath(path);
        return f;
    };
    auto syntp = [](int tested, CPath* path) {
        auto f = std::make_unique<CSyntpFeature>();
        f->SetTestedValue(tested);
        f->SetPath(path);
        return f;
    };
    auto top = synt(ID_SYNT_ELEM, PosPath(-1));
    auto topNoun = synt(ID_NOUN, PosPath(-1));
    auto deeper = synt(ID_SYNT_ELEM, PosPath(-1, {new CPRoleFunct(ID_PRED)}));
    auto other = synt(ID_SYNT_ELEM, PosPath(1, {new CPRoleFunct(ID_PRED)}));
    // Reached through more steps from the word-class feature's node.
    EXPECT_TRUE(deeper->DependsOn(top.get()));
    EXPECT_FALSE(top->DependsOn(deeper.get()));
    EXPECT_FALSE(other->DependsOn(top.get())) << "an input word is not reached from the stack top";
    // Same node: NOUN lies under SYNT-ELEM, not the converse.
    EXPECT_TRUE(topNoun->DependsOn(top.get()));
    EXPECT_FALSE(top->DependsOn(topNoun.get()));

    // PN lies under NOUN, so the PN test depends on the NOUN test and not the reverse. Equal
    // tested values give no dependency, which keeps two equal tests from waiting for each other.
    auto pNoun = syntp(ID_NOUN, PosPath(-1));
    auto pPn = syntp(ID_PN, PosPath(-1));
    auto pPnAgain = syntp(ID_PN, PosPath(-1));
    EXPECT_TRUE(pPn->DependsOn(pNoun.get()));
    EXPECT_FALSE(pNoun->DependsOn(pPn.get()));
    EXPECT_FALSE(pPn->DependsOn(pPnAgain.get())) << "same tested value";
    EXPECT_FALSE(pPn->DependsOn(top.get())) << "other must be Boolean";

    CMorphpFeature morphp;
    morphp.SetTestedValue(ID_F_SING);
    morphp.SetPath(PosPath(-1));
    // Any syntactic Boolean test on the same node precedes a morphological one.
    EXPECT_TRUE(morphp.DependsOn(pNoun.get()));
    CFeature bare;
    EXPECT_FALSE(morphp.DependsOn(&bare));
}

TEST(FeatureArchiveTest, HierFeatureStoresLevelBeforeRoot) {
    CHierFeature f;
    f.SetLevel(3);
    // Four different bytes make the order visible: stored low byte first, 0x44 lands at tail[4]
    // and 0x11 at tail[7], behind the four bytes of the level.
    f.SetRoot(0x11223344);
    const std::vector<BYTE> bytes = Store(&f);
    // Class header, null path, tree count 0, then level and root.
    ASSERT_GE(bytes.size(), 8u);
    const BYTE* tail = bytes.data() + bytes.size() - 8;
    EXPECT_EQ(tail[0], 3);
    EXPECT_EQ(tail[4], 0x44);
    EXPECT_EQ(tail[7], 0x11);
    auto back = Load<CHierFeature>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetLevel(), 3);
    EXPECT_EQ(back->GetRoot(), 0x11223344);
}

TEST(FeatureArchiveTest, RoundTripsKeepFieldsAndPaths) {
    StateKit kit;
    kit.Push("v:VERB(o:NOUN/PRED[NUMBER=F-PLURAL])");
    CMorphFeature morph;
    morph.SetRoot(179);
    morph.SetCategoryFilter(ID_NOUN);
    morph.SetReadingIndex(0);
    morph.SetAttributeKey(ID_NUMBER);
    morph.SetPath(PosPath(-1, {new CPRoleFunct(ID_PRED)}));
    morph.GetTrees().push_back(CreateTreeNode(0, ID_NOUN, 0, nullptr));
    auto back = RoundTrip(morph);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCategoryFilter(), ID_NOUN);
    EXPECT_EQ(back->GetAttributeKey(), ID_NUMBER);
    EXPECT_EQ(back->GetTrees().size(), 1u);
    // Evaluating the loaded copy covers what is not compared directly: to find F-PLURAL on the
    // PRED child, root, key and path must all have survived.
    EXPECT_EQ(back->Evaluate(kit.state()), ID_F_PLURAL);

    CThreePathFeature three;
    three.SetPath(PosPath(-1));
    three.SetSecondPath(PosPath(1));
    three.SetThirdPath(PosPath(2));
    auto threeBack = RoundTrip(three);
    ASSERT_TRUE(threeBack);
    ASSERT_TRUE(threeBack->GetSecondPath() && threeBack->GetThirdPath());
    EXPECT_TRUE(threeBack->GetThirdPath()->IsEqual(three.GetThirdPath()));
    EXPECT_FALSE(threeBack->GetSecondPath()->IsEqual(three.GetThirdPath()));

    CProppFeature propp;
    propp.SetTestedValue(ID_ORIG_ID);
    auto proppBack = RoundTrip(propp);
    ASSERT_TRUE(proppBack);
    EXPECT_EQ(proppBack->GetTestedValue(), ID_ORIG_ID);
    EXPECT_EQ(proppBack->GetPath(), nullptr);
}

TEST(FeatureArchiveTest, TruncatedFeatureIsRefused) {
    CMorphFeature f;
    f.SetPath(PosPath(-1));
    std::vector<BYTE> bytes = Store(&f);
    // The class header stays whole, so loading breaks off later, inside the fields; the result
    // must be null and not a half-filled feature.
    bytes.resize(bytes.size() - 3);
    EXPECT_FALSE(Load<CMorphFeature>(bytes));
}

TEST(FeatureContTest, EmptyAndFilledContainers) {
    CFeatureCont empty;
    std::vector<BYTE> bytes = Store(&empty);
    auto emptyBack = Load<CFeatureCont>(bytes);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->GetFeatures().empty());

    CFeatureCont cont;
    // Add returns the index of the new entry, and a null takes a place like any other. The null
    // must survive storing, or the feature at index 2 would move to 1.
    EXPECT_EQ(cont.Add(new CSyntFeature()), 0);
    EXPECT_EQ(cont.Add(nullptr), 1);
    EXPECT_EQ(cont.Add(new CProppFeature()), 2);
    auto back = RoundTrip(cont);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetFeatures().size(), 3u);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CSyntFeature, back->GetFeatures()[0]));
    EXPECT_EQ(back->GetFeatures()[1], nullptr);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CProppFeature, back->GetFeatures()[2]));
    back->Clear();
    EXPECT_TRUE(back->GetFeatures().empty());
}

TEST(FeatureContTest, HugeStoredCountIsRefused) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CFeatureCont cont;
        ar.WriteObject(&cont);
        ar.Close();
    }
    std::vector<BYTE> bytes = file.Detach();
    // The count is the last four bytes of an empty container.
    bytes[bytes.size() - 1] = 0x7F;
    EXPECT_FALSE(Load<CFeatureCont>(bytes));
}

} // namespace
