// The parser's decision list: default elements, the choice of an allowed
// action in list order, tree walking and the stored list.
#include "ParseDecision.h"

#include "fixtures/parser/p2/FeatureTestKit.h"
#include "model/CategoryFakeModule.h"

#include "Action.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryTable.h"
#include "Feature.h"
#include "StateCondition.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A feature with a fixed answer.
class FixedFeature : public CParserFeature {
public:
    explicit FixedFeature(int value) : m_value(value) {}
    // The state is ignored, so the path through a tree over this feature depends only on its edges
    // and their order.
    int Evaluate(CParseState*) override { return m_value; }

private:
    int m_value;
};

// A condition with a fixed answer that counts how often it is asked.
class FixedCondition : public CStateCondition {
public:
    // The counter belongs to the caller and must outlive the condition. It is raised before the
    // answer is returned, so refusals count as well.
    FixedCondition(bool holds, int* calls) : m_holds(holds), m_calls(calls) {}
    bool Evaluate(CParseState*) override {
        ++*m_calls;
        return m_holds;
    }

private:
    bool m_holds;
    int* m_calls;
};

// The leaf is allocated for a tree that will own it, but the action is only borrowed: the tests
// pass addresses of local actions, which must outlive the structure. A null action is allowed and
// makes a decision leaf that yields nothing.
CTreeLeaf* Decide(CAction* action) { return new CTreeLeaf(action); }

CTreeLeaf* Leaf(int kind) {
    auto* leaf = new CTreeLeaf;
    leaf->SetKind(kind);
    return leaf;
}

// An inner node over the feature with (value, child) edges.
CTreeStructure* Inner(CFeature* feature, std::vector<std::pair<int, CTreeNode*>> edges) {
    // The feature is borrowed like the actions, while the child nodes become part of the tree.
    // Edges are added in the order given, which matters because the first matching edge is
    // followed.
    auto* node = new CTreeStructure(feature);
    for (auto& [value, child] : edges)
        node->AddEdge(CChildEdge(value, child));
    return node;
}

void SetTree(CTreeNode** slot, CTreeNode* tree) {
    // The slot owns its tree, so the old one is freed before the new pointer is stored. Passing
    // the tree already in the slot would leave it pointing at freed memory; passing null empties
    // the slot.
    delete *slot;
    *slot = tree;
}

// GetElem goes by position. In the default list position and predicate are the same number, so
// either reading works here; in the stored list built further down, position 1 holds predicate 15,
// and this shortcut would not fit.
void SetFirstTree(CParseDStructure& d, int predicate, CTreeNode* tree) {
    SetTree(d.GetList().GetElem(predicate)->GetFirstTreeSlot(), tree);
}

TEST(ParseDecisionTest, DefaultListHasOneElementPerActionKind) {
    CParseDStructure d;
    std::vector<int> predicates;
    std::vector<int> hierarchical;
    for (CListStructureElem* e = d.GetList().GetFirst(); e; e = e->GetNext()) {
        predicates.push_back(e->GetPredicate());
        if (e->IsHierarchical()) {
            hierarchical.push_back(e->GetPredicate());
            EXPECT_NE(e->GetSecondTree(), nullptr);
        }
        // Even a fresh element has a tree object in its first slot. The trees are empty rather
        // than null, and the hierarchical elements 13 and 14 have a second one as well.
        EXPECT_NE(e->GetFirstTree(), nullptr);
    }
    std::vector<int> expected;
    for (int i = 0; i < 17; ++i)
        expected.push_back(i);
    EXPECT_EQ(predicates, expected);
    EXPECT_EQ(hierarchical, (std::vector<int>{13, 14}));
    EXPECT_STREQ(CParseDStructure::GetElementName(0), "DONE");
    EXPECT_STREQ(CParseDStructure::GetElementName(12), "R 2 AS PRED OR SAME DUMMY");
    EXPECT_STREQ(CParseDStructure::GetElementName(16), "SHIFT IN");
    // The names cover predicates 0 to 16; the first number past the end gives a question mark
    // instead of reading beyond the table.
    EXPECT_STREQ(CParseDStructure::GetElementName(17), "?");
    ASSERT_NE(d.GetEvaluator(), nullptr);

    // Empty trees yield nothing: no action.
    feature_kit::StateKit kit;
    CAction* chosen = nullptr;
    // Return code 1 means that no element yielded an allowed action, and 0 that one was chosen.
    EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 1);
    EXPECT_EQ(chosen, nullptr);
}

TEST(ParseDecisionTest, FirstAllowedActionInListOrderDecides) {
    // Element 2 yields "early", element 9 yields "late"; the condition of
    // "early" is one of: none, holding, failing.
    enum Condition { kNone, kHolds, kFails };
    struct Row {
        const char* name;
        Condition early;
        Condition late;
        const char* chosen;  // "early", "late" or "" (none)
        int earlyAsks;
    };
    const Row rows[] = {
        {"no condition decides at once", kNone, kNone, "early", 0},
        {"holding condition decides", kHolds, kNone, "early", 1},
        {"failing condition passes on", kFails, kNone, "late", 1},
        {"failing conditions everywhere", kFails, kFails, "", 1},
        {"later condition is not asked after a decision", kNone, kFails, "early", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CShiftInAction early(20), late(15);
        CParseDStructure d;
        SetFirstTree(d, 2, Decide(&early));
        SetFirstTree(d, 9, Decide(&late));
        int earlyAsks = 0, lateAsks = 0;
        CActionConditionMap conditions;
        // The condition map holds plain pointers, so this vector owns the conditions and keeps
        // them alive until the choice has been made.
        std::vector<std::unique_ptr<CStateCondition>> held;
        // For kNone nothing is entered in the map. An action without an entry counts as allowed,
        // which is a different case from an entry whose condition holds.
        auto add = [&](CAction* a, Condition c, int* calls) {
            if (c == kNone)
                return;
            held.emplace_back(new FixedCondition(c == kHolds, calls));
            conditions[a] = held.back().get();
        };
        add(&early, row.early, &earlyAsks);
        add(&late, row.late, &lateAsks);

        feature_kit::StateKit kit;
        CAction* chosen = nullptr;
        // In the row where the failing condition passes on, element 2 offers "early", its
        // condition is asked once and refuses, and the search goes on to element 9, where "late"
        // has no condition and is chosen.
        const int code = d.ChooseAction(kit.state(), chosen, conditions);
        const std::string want = row.chosen;
        if (want.empty()) {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(chosen, nullptr);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(chosen, want == "early" ? &early : &late);
        }
        EXPECT_EQ(earlyAsks, row.earlyAsks);
        if (want == "early") {
            // Once "early" is chosen the search must stop, so even a failing condition on "late"
            // stays unasked. The check is limited to this case because "late" is asked when both
            // conditions fail.
            EXPECT_EQ(lateAsks, 0);
        }
    }
}

TEST(ParseDecisionTest, TreesAreWalkedByFeatureValues) {
    // Element 0 holds the tree of the row; element 16 always yields "fallback".
    CShiftInAction hit(20), other(21), lower(22), fallback(15);
    FixedFeature isTrue(kFeatTrue), isFalse(kFeatFalse);
    struct Row {
        const char* name;
        // Rows hold functions that build trees, not trees, because the decision structure takes
        // over what is put in its slots. The lambdas capture the actions and features by
        // reference, so those are declared before the rows.
        std::function<CTreeNode*()> tree;
        std::function<CTreeNode*()> lowerTree;  // element 0 gets it as its second tree
        CAction* chosen;
    };
    // In the ELSE row the feature answers false and an exact edge for false exists, but the ELSE
    // edge stands before it and is taken. Edge order therefore outranks an exact match, and an
    // ELSE edge placed first hides those after it.
    const Row rows[] = {
        {"equal edge is followed",
         [&] { return Inner(&isTrue, {{kFeatFalse, Decide(&other)}, {kFeatTrue, Decide(&hit)}}); }, nullptr, &hit},
        {"first matching edge wins, ELSE matches anything",
         [&] { return Inner(&isFalse, {{kFeatElse, Decide(&hit)}, {kFeatFalse, Decide(&other)}}); }, nullptr, &hit},
        {"no edge for the value yields nothing",
         [&] { return Inner(&isFalse, {{kFeatTrue, Decide(&hit)}}); }, nullptr, &fallback},
        {"nested inner nodes",
         [&] { return Inner(&isTrue, {{kFeatTrue, Inner(&isFalse, {{kFeatFalse, Decide(&hit)}})}}); }, nullptr, &hit},
        {"a decision leaf without an action yields nothing", [&] { return Decide(nullptr); }, nullptr, &fallback},
        {"a leaf of no kind yields nothing", [&] { return Leaf(CTreeLeaf::kindNone); }, nullptr, &fallback},
        {"an 'other' leaf yields nothing", [&] { return Leaf(CTreeLeaf::kindOther); }, nullptr, &fallback},
        {"a match leaf continues in the lower tree",
         [&] { return Inner(&isTrue, {{kFeatTrue, Leaf(CTreeLeaf::kindMatch)}}); },
         [&] { return Decide(&lower); }, &lower},
        {"a match leaf without a lower tree yields nothing", [&] { return Leaf(CTreeLeaf::kindMatch); }, nullptr,
         &fallback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseDStructure d;
        SetFirstTree(d, 0, row.tree());
        // Element 0 is not hierarchical in the default list, yet a match leaf in its first tree
        // still continues in this second tree. Rows without a lower tree store null here, and then
        // the match leaf yields nothing.
        SetTree(d.GetList().GetElem(0)->GetSecondTreeSlot(), row.lowerTree ? row.lowerTree() : nullptr);
        // Element 16 is the last one in the default list, so its action is reached only if element
        // 0 yields nothing. This is why the return code is 0 in each row, and why the chosen
        // action tells the cases apart.
        SetFirstTree(d, 16, Decide(&fallback));
        feature_kit::StateKit kit;
        CAction* chosen = nullptr;
        EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 0);
        EXPECT_EQ(chosen, row.chosen);
    }
}

TEST(ParseDecisionTest, TreesEditedAfterAChoiceAreWalkedAsEdited) {
    CShiftInAction first(20), second(21);
    CParseDStructure d;
    SetFirstTree(d, 16, Decide(&first));
    feature_kit::StateKit kit;
    CAction* chosen = nullptr;
    // This first choice walks the trees once before they are edited, so anything the structure
    // might keep from a walk would show up as a stale answer in the choices below.
    EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 0);
    EXPECT_EQ(chosen, &first);
    // An earlier element learns a decision: it is asked first.
    SetFirstTree(d, 3, Decide(&second));
    EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 0);
    // Element 16 still holds its tree with the first action; element 3 wins only because it comes
    // earlier in the list.
    EXPECT_EQ(chosen, &second);
    d.ResetList();
    // The pointer is cleared so that the null check below cannot be confused by the action left
    // over from the previous choice.
    chosen = nullptr;
    EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 1);
    EXPECT_EQ(chosen, nullptr);
}

TEST(ParseDecisionTest, AttributesAreTheFeaturesOfTheParseState) {
    // A real feature of the state: is the top of the stack an NP?
    CSyntpFeature isNP;
    // The feature looks at the top of the stack, where each row pushes its single node. With NP on
    // top the TRUE edge is taken; VP does not give TRUE and falls through to the ELSE edge.
    isNP.SetPath(feature_kit::PosPath(-1));
    isNP.SetTestedValue(ID_NP);
    CShiftInAction np(20), notNP(21);
    CParseDStructure d;
    SetFirstTree(d, 5, Inner(&isNP, {{kFeatTrue, Decide(&np)}, {kFeatElse, Decide(&notNP)}}));
    struct Row {
        const char* name;
        const char* top;
        CAction* chosen;
    };
    const Row rows[] = {
        {"NP on top", "n:NP", &np},
        {"VP on top", "v:VP", &notNP},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        feature_kit::StateKit kit;
        kit.Push(row.top);
        CAction* chosen = nullptr;
        EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 0);
        EXPECT_EQ(chosen, row.chosen);
    }
}

// The module's is-a answers for the run test: (lexeme, ancestor) pairs.
std::set<std::pair<int, int>> g_runIsA;
// Answers from the listed pairs alone: nothing is inherited, and an id is not even its own
// ancestor unless listed. Swapping the global set changes the rules under a module that is already
// installed.
bool RunIsA(int id, int ancestor) { return g_runIsA.count({id, ancestor}) != 0; }

// A chain of lexical-class tests on one node, each asked on the one before's
// false answer, is walked as the tests one by one would walk it: the first
// test some reading answers true decides, UNAVAIL without a node. The walk's
// answers are kept per lexeme; they are asked afresh after the category
// epoch moved and for another language pair.
TEST(ParseDecisionTest, ChainsOfLexicalClassTestsWalkAsTheirTests) {
    auto* eng = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
    eng->isARule = RunIsA;
    SetUpLanguagePair("data", eng, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    constexpr int kA = kEnglishLanguageId | kSubKindLexeme | 0x41;
    constexpr int kB = kEnglishLanguageId | kSubKindLexeme | 0x42;
    const int tested[3] = {kEnglishLanguageId | kSubKindOwnCategory | 1, kEnglishLanguageId | kSubKindOwnCategory | 2,
                           kEnglishLanguageId | kSubKindOwnCategory | 3};
    // Each test has its own (equal) path.
    CClasspFeature is[3];
    for (int i = 0; i < 3; ++i) {
        is[i].SetPath(feature_kit::PosPath(-1));
        is[i].SetTestedValue(tested[i]);
    }
    CShiftInAction first(20), second(21), third(22), none(23), unavail(24), unavailThird(25);
    CParseDStructure d;
    // The missing-node case is caught by the UNAVAIL edge of the first test. The third test has
    // its own UNAVAIL edge to a different action, so a walk that skipped ahead to the last test
    // would be noticed by the chosen action.
    SetFirstTree(d, 5,
                 Inner(&is[0], {{kFeatTrue, Decide(&first)},
                                {kFeatFalse, Inner(&is[1], {{kFeatTrue, Decide(&second)},
                                                            {kFeatFalse, Inner(&is[2], {{kFeatUnavail, Decide(&unavailThird)},
                                                                                        {kFeatTrue, Decide(&third)},
                                                                                        {kFeatElse, Decide(&none)}})}})},
                                {kFeatUnavail, Decide(&unavail)}}));
    // Makes one decision for a node with one reading per lexeme. An empty list pushes no node at
    // all, so the path finds nothing and the tests answer UNAVAIL.
    const auto choose = [&](std::vector<int> lexemes) {
        feature_kit::StateKit kit;
        if (!lexemes.empty()) {
            CParseTree* n = kit.Push("n:NOUN")["n"];
            // The lexeme is set through the current reading, so this has to come before the
            // current reading is cleared. Clearing it makes all readings candidates; the row where
            // only kB passes a test depends on that.
            n->GetSyntForm()->SetLexemeId(lexemes[0]);
            n->SetSyntForm(nullptr);
            // Starts at 1 because the pushed node already carries the reading for the first
            // lexeme.
            for (size_t i = 1; i < lexemes.size(); ++i)
                parser_kit::AddReading(n, ID_NOUN, lexemes[i]);
        }
        CAction* chosen = nullptr;
        EXPECT_EQ(d.ChooseAction(kit.state(), chosen, {}), 0);
        return chosen;
    };
    struct Row {
        const char* name;
        std::set<std::pair<int, int>> isA;
        std::vector<int> lexemes;
        CAction* chosen;
    };
    // In the second row kA passes only the third test and kB only the first. The order of tests
    // outranks the order of readings, so the result is the first action even though kA is the
    // earlier reading.
    const Row rows[] = {
        {"the second test holds", {{kA, tested[1]}}, {kA}, &second},
        {"the earliest test any reading passes", {{kA, tested[2]}, {kB, tested[0]}}, {kA, kB}, &first},
        {"a later reading passes a later test", {{kB, tested[2]}}, {kA, kB}, &third},
        {"no test holds", {}, {kA, kB}, &none},
        {"no node", {}, {}, &unavail},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_runIsA = row.isA;
        // The same decision structure serves all rows, so answers kept for kA and kB survive from
        // one row to the next. The rules are replaced first and the epoch moved after that, before
        // the choice; without the move a row could be decided by the previous row's answers.
        AdvanceCategoryEpoch();
        EXPECT_EQ(choose(row.lexemes), row.chosen);
    }

    g_runIsA = {{kA, tested[1]}};
    AdvanceCategoryEpoch();
    EXPECT_EQ(choose({kA}), &second);
    // The same lexeme now passes the first test instead of the second, so a kept answer would show
    // as the wrong action.
    g_runIsA = {{kA, tested[0]}};
    AdvanceCategoryEpoch();
    EXPECT_EQ(choose({kA}), &first);
    auto* other = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'F');
    other->isARule = RunIsA;
    ReleaseLanguagePair();
    // The rules change here without the epoch being advanced by the test. Replacing the language
    // pair must be enough for kA to be asked again, although the new module has the same language
    // id.
    g_runIsA = {{kA, tested[2]}};
    SetUpLanguagePair("data", other, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    EXPECT_EQ(choose({kA}), &third);
    // The language pair is shared state outside this test, so it is released to keep the fake
    // modules away from later tests.
    ReleaseLanguagePair();
}

TEST(ParseDecisionTest, StoredListReplacesTheDefaultOne) {
    // A list ordered shift-in first, with a hierarchical REDUCE element.
    static const CListStructureRow rows[] = {{16, 0}, {15, 1}, {0, 0}};
    CParseDStructure stored;
    stored.GetList().Build(3, rows);
    // Position 1 is the hierarchical element with predicate 15. Its match leaf is the mark that
    // shows, after loading, that trees travel with their elements.
    SetTree(stored.GetList().GetElem(1)->GetFirstTreeSlot(), Leaf(CTreeLeaf::kindMatch));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
        // Closing flushes what the archive has buffered into the memory file; bytes detached
        // before that could be incomplete.
        ar.Close();
    }
    std::vector<BYTE> bytes = file.Detach();

    // This structure starts with the 17 default elements, so finding exactly three after loading
    // shows that the list was replaced and not extended.
    CParseDStructure loaded;
    {
        // The file reads directly from the byte vector, which must stay alive and unchanged while
        // the archive is in use. The archive is declared after the file and so is destroyed before
        // it.
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        loaded.Serialize(ar);
    }
    std::vector<std::pair<int, bool>> elements;
    for (CListStructureElem* e = loaded.GetList().GetFirst(); e; e = e->GetNext())
        elements.emplace_back(e->GetPredicate(), e->IsHierarchical());
    EXPECT_EQ(elements, (std::vector<std::pair<int, bool>>{{16, false}, {15, true}, {0, false}}));
    auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, loaded.GetList().GetElem(1)->GetFirstTree());
    // The cast gives null if the loaded tree is of another class, so the test stops here before
    // using the pointer.
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetKind(), CTreeLeaf::kindMatch);

    // Resetting brings back the default elements.
    loaded.ResetList();
    int count = 0;
    // The counter rises inside the check, so each element must carry its own position as its
    // predicate, and the final count gives the length of the list.
    for (CListStructureElem* e = loaded.GetList().GetFirst(); e; e = e->GetNext())
        EXPECT_EQ(e->GetPredicate(), count++);
    EXPECT_EQ(count, CParseDStructure::kDefaultElementCount);

    // A truncated list is refused with the archive's exception.
    for (size_t cut : {size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        CParseDStructure target;
        CMemFile in(bytes.data(), static_cast<UINT>(cut));
        CArchive ar(&in, CArchive::load);
        bool refused = false;
        try {
            target.Serialize(ar);
        } catch (CArchiveException* e) {
            refused = true;
            // The exception is caught by pointer, so the handler has to free it with Delete(). An
            // exception of another type would not be caught here and would fail the test.
            e->Delete();
        }
        EXPECT_TRUE(refused);
    }
}

} // namespace
