// Tests of decision trees and lists: classification, examples, measures, learning, archives.
#include "DecisionStructure.h"

#include "CArchive.h"
#include "CFile.h"
#include "EngineUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

// A parse context for the tests: the value of each feature.
struct FakeContext {
    // The keys are addresses: a value is found only through the very feature object that the tree
    // points to.
    std::map<const CFeature*, int> values;
    // The result is no real CParseState. It may only be handed through to FakeEvaluator, which
    // casts it back; code that read it as a parse state would read a map.
    CParseState* AsState() { return reinterpret_cast<CParseState*>(this); }
};

class FakeEvaluator : public CAttributeEvaluator {
public:
    // The optional counter lets a test see when the evaluator is destroyed; it must outlive the
    // evaluator.
    explicit FakeEvaluator(int* deleted = nullptr) : m_deleted(deleted) {}
    ~FakeEvaluator() override {
        if (m_deleted)
            ++*m_deleted;
    }
    int Evaluate(CParseState* context, CFeature* feature) override {
        const auto& values = reinterpret_cast<FakeContext*>(context)->values;
        auto it = values.find(feature);
        // A feature the context does not list evaluates to -1, so it takes an edge only if one has
        // that value or matches any value.
        return it == values.end() ? -1 : it->second;
    }

private:
    int* m_deleted;
};

// Splits on the unused attribute with the greatest gain ratio, the first on
// ties, as the parser's learner does (without attribute dependencies).
class FakeLearner : public CDecisionLearner {
public:
    explicit FakeLearner(std::vector<CFeature*> features) : m_features(std::move(features)) {}

    CFeature* GetFeature(int attribute) override {
        // An attribute out of range, such as the -1 that ChooseAttribute returns for no choice,
        // gives null instead of a read outside the vector.
        return attribute >= 0 && attribute < static_cast<int>(m_features.size()) ? m_features[attribute] : nullptr;
    }
    int GetAttributeIndex(CFeature* feature) override {
        for (size_t i = 0; i < m_features.size(); ++i)
            if (m_features[i] == feature)
                return static_cast<int>(i);
        return -1;
    }
    void PreparePath(const std::vector<CFeature*>& path) override {
        m_path = path;
        ++m_prepared;
    }
    int GetChildDepth() override { return static_cast<int>(m_path.size()); }
    // Picks the attribute for a node at the given depth. m_path holds the features already chosen
    // on the way down, and the pick is appended so that deeper calls leave it out.
    int ChooseAttribute(CExampleSet& examples, int depth) override {
        if (depth != static_cast<int>(m_path.size())) {
            // After one branch is finished the path still holds its features. With f0 and f1
            // chosen and a return to depth 1, the cut leaves only f0, and f1 can be chosen again
            // in the sibling branch.
            m_path.resize(static_cast<size_t>(std::max(depth, 0)));
            // The copy keeps the argument from being a reference to m_path, which PreparePath
            // assigns to.
            PreparePath(std::vector<CFeature*>(m_path));
        }
        int best = -1;
        // Starting below zero lets an attribute with ratio 0 still be chosen, so splitting goes on
        // even when no single attribute tells the outcomes apart.
        double bestRatio = -1;
        for (int a = 0; a < static_cast<int>(m_features.size()); ++a) {
            bool used = false;
            for (CFeature* f : m_path)
                used = used || f == m_features[a];
            if (used)
                continue;
            double ratio = GetGainRatio(examples, a);
            // The strict comparison keeps the earlier attribute on equal ratios, which makes the
            // tree shapes in the tests predictable.
            if (ratio > bestRatio) {
                best = a;
                bestRatio = ratio;
            }
        }
        if (best >= 0)
            m_path.push_back(m_features[best]);
        // Stays -1 when each attribute is already on the path or there are none;
        // ConflictsAndFailures relies on this to get a leaf that cannot be split.
        return best;
    }

    int m_prepared = 0;

private:
    std::vector<CFeature*> m_features;
    std::vector<CFeature*> m_path;
};

// The caller owns the result until a set takes it. The class matters for lists with two trees;
// with the default of 0 the outcome is what gets learned.
CLearningExample* Example(std::vector<int> values, CAction* outcome, int exampleClass = 0) {
    return new CLearningExample(std::move(values), outcome, exampleClass);
}

// The dump shows shape, edge values and leaf kinds, but neither the feature of a node nor the
// action of a leaf, so tests that care about those must classify or look at the leaf.
std::string Dump(const CTreeNode* node) {
    std::ostringstream out;
    CDecisionStructure::DumpTree(node, out, "", "| ", "  ");
    return out.str();
}

CTreeLeaf* Leaf(CAction* decision) { return new CTreeLeaf(decision); }

CTreeLeaf* KindLeaf(int kind) {
    auto* leaf = new CTreeLeaf;
    leaf->SetKind(kind);
    return leaf;
}

// Actions and features live in their own containers, as the parser's do.
struct DecisionFixture : ::testing::Test {
    // These are told apart by address alone. The trees point to them without owning them, so a
    // test can delete its trees while the fixture keeps the objects.
    CAction a, b, c;
    CFeature f0, f1, f2;
    FakeContext context;
};

} // namespace

// ---- classification ---------------------------------------------------------

TEST_F(DecisionFixture, ClassifyTable) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> edges; // value, leaf index (0 a, 1 b)
        int value;
        bool found;
        int decision;
    };
    // Edges are tried in the order they were added and 6 is the value that matches anything. For
    // value 3, the edges {3, 6} give the exact edge, but {6, 3} stop at the 6.
    const Row rows[] = {
        {"exact value", {{3, 1}, {4, 0}}, 4, true, 0},
        {"no edge for the value", {{3, 1}, {4, 0}}, 5, false, -1},
        {"ELSE after the exact value", {{3, 1}, {6, 0}}, 3, true, 1},
        {"ELSE matches any value", {{3, 1}, {6, 0}}, 99, true, 0},
        {"ELSE before the exact value wins", {{6, 0}, {3, 1}}, 3, true, 0},
        {"no edges", {}, 3, false, -1},
    };
    CAction* actions[] = {&a, &b};
    CDecisionStructure ds(new FakeEvaluator);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTreeStructure tree(&f0);
        for (auto [value, leaf] : row.edges)
            tree.AddEdge(CChildEdge(value, Leaf(actions[leaf])));
        context.values[&f0] = row.value;
        // Set to null for each row, so that a row without a match also shows that Classify leaves
        // no decision behind.
        CAction* decision = nullptr;
        EXPECT_EQ(ds.Classify(context.AsState(), &tree, nullptr, decision) != FALSE, row.found);
        EXPECT_EQ(decision, row.found ? actions[row.decision] : nullptr);
    }
}

TEST_F(DecisionFixture, ClassifyLeaves) {
    CDecisionStructure ds(new FakeEvaluator);
    // The leaves live on the stack and serve several rows, which works because Classify only walks
    // the trees and does not take ownership.
    CTreeLeaf decisionC(&c);
    CTreeLeaf match;
    match.SetKind(CTreeLeaf::kindMatch);
    CTreeLeaf none;
    CTreeLeaf other;
    other.SetKind(CTreeLeaf::kindOther);
    struct Row {
        const char* name;
        CTreeNode* first;
        CTreeNode* second;
        CAction* decision;
    };
    // A match leaf passes control from the first tree to the second just once: a match reached in
    // the second tree ends the walk without a decision. The other leaf kinds never look at the
    // second tree.
    const Row rows[] = {
        {"decision", &decisionC, nullptr, &c},
        {"match continues in the second tree", &match, &decisionC, &c},
        {"match without a second tree", &match, nullptr, nullptr},
        {"match in the second tree too", &match, &match, nullptr},
        {"none", &none, &decisionC, nullptr},
        {"other", &other, &decisionC, nullptr},
        {"no tree", nullptr, &decisionC, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CAction* decision = nullptr;
        EXPECT_EQ(ds.Classify(context.AsState(), row.first, row.second, decision) != FALSE, row.decision != nullptr);
        EXPECT_EQ(decision, row.decision);
    }
    // Without an evaluator an inner node cannot be walked.
    CDecisionStructure bare;
    CTreeStructure tree(&f0);
    // The edge would match any value, so the failure comes from the lack of an evaluator and not
    // from a missing edge.
    tree.AddEdge(CChildEdge(kElseValue, Leaf(&a)));
    CAction* decision = nullptr;
    EXPECT_FALSE(bare.Classify(context.AsState(), &tree, nullptr, decision));
}

TEST_F(DecisionFixture, EvaluatorIsOwned) {
    int deleted = 0;
    {
        CDecisionStructure ds(new FakeEvaluator(&deleted));
        ds.SetEvaluator(new FakeEvaluator(&deleted));
        // Replacing the evaluator must destroy the old one at once; the new one goes with the
        // structure at the end of the block.
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(DecisionFixture, StructureEdges) {
    CTreeStructure tree(&f0);
    tree.AddEdge(CChildEdge(1, Leaf(&a)));
    // AddExamples takes places like this one as CTreeNode** and writes new nodes through them, so
    // the address of a child pointer must not change while edges are added.
    CTreeNode** slot = tree.GetChildSlot(0);
    for (int v = 2; v < 300; ++v)
        tree.AddEdge(CChildEdge(v, nullptr));
    EXPECT_EQ(slot, tree.GetChildSlot(0)); // slots survive added edges
    // One edge for value 1 and 298 for the values 2 to 299.
    EXPECT_EQ(tree.GetEdgeCount(), 299);
    EXPECT_EQ(tree.GetEdge(299).m_child, nullptr); // the default edge
    EXPECT_EQ(tree.GetEdge(-1).m_child, nullptr);
    // Value v sits at index v - 1, so 4 is found at 3, before the search reaches the edge that
    // matches anything.
    EXPECT_EQ(tree.FindEdge(4), 3);
    // There is an exact edge for 77 at index 76, but the search ends earlier, at index 5.
    EXPECT_EQ(tree.FindEdge(77), 5); // the edge of value 6 matches any value
}

// ---- examples ---------------------------------------------------------------

TEST(LearningExample, Hash) {
    struct Row {
        const char* name;
        std::vector<int> values;
        int hash;
    };
    // Each value is rotated right by its index and the results are combined by XOR; the sign bit
    // is then cleared. For {1, 2, 3}: 1 ^ 1 ^ 0xC0000000 = 0xC0000000, which is masked to
    // 0x40000000. For {-5}: 0xFFFFFFFB becomes 0x7FFFFFFB.
    const Row rows[] = {
        {"no values", {}, 0},
        {"one value", {5}, 5},
        {"sign bit masked", {-5}, 0x7FFFFFFB},
        {"rotations", {1, 2, 3}, 0x40000000},  // 1 ^ ror(2,1) ^ ror(3,2)
        {"rotation by 33 is by 1", std::vector<int>(34, 0), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLearningExample e(row.values, nullptr);
        EXPECT_EQ(e.ComputeHash(), row.hash);
        EXPECT_EQ(e.GetHash(), row.hash);
    }
    // The row of zeros above hashes to 0 under any rotation, so this case is the one that pins
    // down the wrap: ror(2,33) and ror(2,1) are both 1, and their XOR is 0.
    std::vector<int> values(34, 0);
    values[33] = 2;
    values[1] = 2;
    EXPECT_EQ(CLearningExample(values, nullptr).GetHash(), 0); // ror(2,33) cancels ror(2,1)
}

// Add has three results: a new example is stored and gives null, an equal one with the same
// outcome gives null with added false, and an equal one with another outcome gives the stored
// example that it contradicts.
TEST_F(DecisionFixture, ExampleSetAdd) {
    CExampleSet set;
    CLearningExample* first = Example({1, 2}, &a);
    EXPECT_EQ(set.Add(first), nullptr);
    EXPECT_EQ(set.GetCount(), 1);

    // Starts as true so that the false below must have been set by Add.
    bool added = true;
    // An example that Add refuses stays with the caller, hence the unique_ptr; one that it
    // accepts, like first, belongs to the set.
    std::unique_ptr<CLearningExample> duplicate(Example({1, 2}, &a));
    EXPECT_EQ(set.Add(duplicate.get(), added), nullptr);
    EXPECT_FALSE(added);

    std::unique_ptr<CLearningExample> conflict(Example({1, 2}, &b));
    EXPECT_EQ(set.Add(conflict.get(), added), first);
    EXPECT_FALSE(added);
    EXPECT_EQ(set.GetCount(), 1);

    // Compared over the stored example's values: a longer example with equal
    // leading values is a duplicate.
    std::unique_ptr<CLearningExample> longer(Example({1, 2, 7}, &a));
    longer->ComputeHash();
    CLearningExample shortStored({1, 2}, &a);
    // {1, 2} hashes to 1 ^ 1 = 0 and {1, 2, 7} to 0x40000001, so two examples with equal leading
    // values can still have different hashes.
    EXPECT_NE(longer->GetHash(), shortStored.GetHash());

    // The values differ from {1, 2} and from one another, so all 300 are stored behind the first:
    // 301 in all, with {0, 100, 3} at index 1.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(set.Add(Example({i, 100 + i, 3}, &c)), nullptr);
    EXPECT_EQ(set.GetCount(), 301);
    EXPECT_EQ(set.GetAt(0), first);
    EXPECT_EQ(set.GetAt(-1), nullptr);
    EXPECT_EQ(set.GetAt(301), nullptr);
    EXPECT_EQ(set.GetAt(1)->GetValue(1), 100);
    // Indexes outside the values, on either side, read as 0.
    EXPECT_EQ(set.GetAt(1)->GetValue(3), 0);
    EXPECT_EQ(set.GetAt(1)->GetValue(-1), 0);

    CLearningExample copy(*set.GetAt(1));
    EXPECT_EQ(copy.GetValues(), set.GetAt(1)->GetValues());
    EXPECT_EQ(copy.GetOutcome(), &c);
}

// ---- information measures ---------------------------------------------------

TEST_F(DecisionFixture, Entropy) {
    using Groups = CDecisionLearner::Groups;
    struct Row {
        const char* name;
        int n;
        Groups groups;
        double entropy;
    };
    // Each group adds -p * log2(p), with p its share of n. For one and three: 1/4 * 2 + 3/4 *
    // 0.415 = 0.811. The last row has n = 0, where a share cannot be computed, and must give 0.
    const Row rows[] = {
        {"one group", 3, {{0, 1, 2}}, 0.0},
        {"two equal groups", 4, {{0, 1}, {2, 3}}, 1.0},
        {"one and three", 4, {{0}, {1, 2, 3}}, 0.8112781244591328},
        {"four singletons", 4, {{0}, {1}, {2}, {3}}, 2.0},
        {"no examples", 0, {}, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CDecisionLearner::GetEntropy(row.n, row.groups), row.entropy, 1e-12);
    }
}

TEST_F(DecisionFixture, PartitionAndGainRatio) {
    // Attributes: 0 separates the outcomes, 1 is constant, 2 is independent
    // of the outcome, 3 separates them in part.
    CExampleSet set;
    set.Append(Example({1, 5, 1, 1}, &a));
    set.Append(Example({1, 5, 2, 1}, &a));
    set.Append(Example({2, 5, 1, 1}, &b));
    set.Append(Example({2, 5, 2, 2}, &b));

    CDecisionLearner::Groups groups;
    // Groups come in the order in which their outcomes first appear in the index list: 3 opens the
    // group of b, 0 that of a, then 2 joins the first and 1 the second.
    CDecisionLearner::PartitionByOutcome(set, {3, 0, 2, 1}, groups);
    EXPECT_EQ(groups, (CDecisionLearner::Groups{{3, 2}, {0, 1}}));

    struct Row {
        const char* name;
        int attribute;
        double ratio;
    };
    // The ratio is the gain divided by the entropy of the split itself. A constant attribute has
    // split entropy 0, so the result must be 0 and not a division by it. For the partial split:
    // rest 0.689, gain 0.311, split 0.811, ratio 0.384.
    const Row rows[] = {
        {"perfect split", 0, 1.0},
        {"one value for all", 1, 0.0},
        {"independent", 2, 0.0},
        // split H(3/4, 1/4); rest 3/4 H(2/3, 1/3); gain 1 - rest
        {"partial split", 3, 0.3836885465963443},
        {"attribute out of range", 9, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CDecisionLearner::GetGainRatio(set, row.attribute), row.ratio, 1e-12);
    }
    CExampleSet empty;
    EXPECT_EQ(CDecisionLearner::GetGainRatio(empty, 0), 0.0);
}

// ---- learning ---------------------------------------------------------------

TEST_F(DecisionFixture, LearnsSplitAndClassifies) {
    FakeLearner learner({&f0, &f1});
    CDecisionStructure ds(new FakeEvaluator, &learner);
    // AddExamples gets the address of this pointer because it may replace the node: the empty leaf
    // here gives way to an inner node.
    CTreeNode* root = new CTreeLeaf;
    CExampleSet examples;
    examples.Append(Example({1, 1}, &a));
    examples.Append(Example({1, 2}, &a));
    examples.Append(Example({2, 1}, &b));
    examples.Append(Example({2, 2}, &b));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    // The examples have moved into the tree, so the same set can be filled again for the next
    // round.
    EXPECT_EQ(examples.GetCount(), 0);
    // Attribute 0 has ratio 1 and attribute 1 has ratio 0, so the split is on f0. Each branch then
    // holds a single outcome and needs no second level.
    EXPECT_EQ(Dump(root),
              "Tree: 2\n"
              "|  1 ChildEdge #1/2\n"
              "|   Leaf: Decision\n"
              "|  2 ChildEdge #2/2\n"
              "|   Leaf: Decision\n");
    for (auto [value, expected] : {std::pair{1, &a}, std::pair{2, &b}}) {
        context.values[&f0] = value;
        CAction* decision = nullptr;
        EXPECT_TRUE(ds.Classify(context.AsState(), root, nullptr, decision));
        EXPECT_EQ(decision, expected);
    }

    // A new value learned later adds an edge to a decision leaf.
    examples.Append(Example({3, 1}, &c));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    context.values[&f0] = 3;
    CAction* decision = nullptr;
    EXPECT_TRUE(ds.Classify(context.AsState(), root, nullptr, decision));
    EXPECT_EQ(decision, &c);

    // A resolved leaf that receives a new example is resolved again from it.
    examples.Append(Example({1, 7}, &c));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    context.values[&f0] = 1;
    EXPECT_TRUE(ds.Classify(context.AsState(), root, nullptr, decision));
    // f1 has no value in this context, so finding c also shows that the leaf was not split on f1
    // between the old outcome and the new one.
    EXPECT_EQ(decision, &c);
    // The structure does not own the trees it learns into; the caller deletes them.
    delete root;
}

TEST_F(DecisionFixture, LearnsTwoLevels) {
    FakeLearner learner({&f0, &f1});
    CDecisionStructure ds(new FakeEvaluator, &learner);
    CTreeNode* root = new CTreeLeaf;
    CExampleSet examples;
    // The outcomes have entropy 1.5. Splitting on f0 leaves 0.5 (gain 1, ratio 1), splitting on f1
    // leaves 1 (gain 0.5, ratio 0.5), so f0 goes on top. Only its branch 1 still mixes a and b and
    // needs f1.
    examples.Append(Example({1, 1}, &a));
    examples.Append(Example({1, 2}, &b));
    examples.Append(Example({2, 1}, &c));
    examples.Append(Example({2, 2}, &c));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    EXPECT_EQ(Dump(root),
              "Tree: 2\n"
              "|  1 ChildEdge #1/2\n"
              "|   Tree: 2\n"
              "|   |  1 ChildEdge #1/2\n"
              "|   |   Leaf: Decision\n"
              "|   |  2 ChildEdge #2/2\n"
              "|   |   Leaf: Decision\n"
              "|  2 ChildEdge #2/2\n"
              "|   Leaf: Decision\n");
    context.values[&f0] = 1;
    context.values[&f1] = 2;
    CAction* decision = nullptr;
    EXPECT_TRUE(ds.Classify(context.AsState(), root, nullptr, decision));
    EXPECT_EQ(decision, &b);
    delete root;
}

TEST_F(DecisionFixture, OneExampleIntoEmptyTrees) {
    FakeLearner learner({&f0});
    CDecisionStructure ds(new FakeEvaluator, &learner);
    {
        // An element that is not hierarchical has no second tree, so even an example of the second
        // tree's class must become a decision in the first one.
        CListStructureElem elem(0, false);
        CExampleSet examples;
        examples.Append(Example({1}, &a, CLearningExample::kSecondTreeClass));
        EXPECT_EQ(ds.AddExamples(examples, elem.GetFirstTreeSlot(), FALSE, elem.GetSecondTreeSlot()), 0);
        EXPECT_EQ(Dump(elem.GetFirstTree()), "Leaf: Decision\n");
        EXPECT_EQ(elem.GetSecondTree(), nullptr);
    }
    {
        CListStructureElem elem(13, true);
        CExampleSet examples;
        examples.Append(Example({1}, &a, CLearningExample::kSecondTreeClass));
        // With TRUE one example fills both trees: the first gets a match leaf that leads on, and
        // the second gets the decision.
        EXPECT_EQ(ds.AddExamples(examples, elem.GetFirstTreeSlot(), TRUE, elem.GetSecondTreeSlot()), 0);
        EXPECT_EQ(Dump(elem.GetFirstTree()), "Leaf: Match\n");
        EXPECT_EQ(Dump(elem.GetSecondTree()), "Leaf: Decision\n");
        CAction* decision = nullptr;
        // Both roots are leaves, so no feature is evaluated and the empty context is enough.
        EXPECT_TRUE(ds.Classify(context.AsState(), elem.GetFirstTree(), elem.GetSecondTree(), decision));
        EXPECT_EQ(decision, &a);
    }
    {
        CTreeNode* root = new CTreeLeaf;
        CExampleSet examples;
        examples.Append(Example({1}, &a, CLearningExample::kOtherClass));
        // The outcomes differ from the example above, yet no split follows: for this class the
        // outcome does not count.
        examples.Append(Example({2}, &b, CLearningExample::kOtherClass));
        EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
        EXPECT_EQ(Dump(root), "Leaf: Other\n"); // class 2 examples are all of one class
        delete root;
    }
}

TEST_F(DecisionFixture, ConflictsAndFailures) {
    FakeLearner learner({&f0});
    CDecisionStructure ds(new FakeEvaluator, &learner);
    // Equal values, different outcomes: the second example is dropped (and
    // freed); the first decides.
    CTreeNode* root = new CTreeLeaf;
    CExampleSet examples;
    examples.Append(Example({4}, &a));
    examples.Append(Example({4}, &b));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    EXPECT_EQ(Dump(root), "Leaf: Decision\n");
    EXPECT_EQ(static_cast<CTreeLeaf*>(root)->GetDecision(), &a);
    delete root;

    // The learner has no attribute left to split on: code 1, the leaf keeps
    // its examples.
    FakeLearner none({});
    // With no attributes ChooseAttribute returns -1, so the two outcomes cannot be separated.
    CDecisionStructure stuck(new FakeEvaluator, &none);
    root = new CTreeLeaf;
    examples.Append(Example({1}, &a));
    examples.Append(Example({2}, &b));
    EXPECT_EQ(stuck.AddExamples(examples, &root, FALSE, nullptr), 1);
    // Unlike a resolved leaf, this one holds on to its examples and reports the kind none;
    // deleting the root frees them with it.
    EXPECT_EQ(static_cast<CTreeLeaf*>(root)->GetExamples().GetCount(), 2);
    EXPECT_EQ(Dump(root), "Leaf: None\n");
    delete root;

    // Without a learner nothing is learned and the examples stay.
    CDecisionStructure bare;
    root = nullptr;
    examples.Append(Example({1}, &a));
    // The failure is reported before anything moves: the set still owns the example and the null
    // root stays null.
    EXPECT_EQ(bare.AddExamples(examples, &root, FALSE, nullptr), 1);
    EXPECT_EQ(examples.GetCount(), 1);
    EXPECT_EQ(root, nullptr);
}

TEST_F(DecisionFixture, EmptyPlacesTakeNewLeaves) {
    FakeLearner learner({&f0});
    CDecisionStructure ds(new FakeEvaluator, &learner);
    // A null place is accepted like an empty leaf, and AddExamples creates the leaf in it.
    CTreeNode* root = nullptr;
    CExampleSet examples;
    examples.Append(Example({1}, &a));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    EXPECT_EQ(Dump(root), "Leaf: Decision\n");
    delete root;

    auto* tree = new CTreeStructure(&f0);
    // The same for an edge whose child is missing: the example with value 1 follows this edge, and
    // the new leaf goes into the edge's place without another edge being added.
    tree->AddEdge(CChildEdge(1, nullptr));
    root = tree;
    examples.Append(Example({1}, &b));
    EXPECT_EQ(ds.AddExamples(examples, &root, FALSE, nullptr), 0);
    EXPECT_EQ(Dump(root), "Tree: 1\n|  1 ChildEdge #1/1\n|   Leaf: Decision\n");
    delete root;
}

// ---- lists ------------------------------------------------------------------

TEST(ListStructure, Build) {
    const CListStructureRow rows[] = {{0, 0}, {13, 1}, {16, 0}};
    CListStructure list;
    list.Build(3, rows);
    EXPECT_EQ(list.GetCount(), 3);
    // The pointers are compared: the list keeps the caller's array and makes no copy of the rows.
    EXPECT_EQ(list.GetRows(), rows);
    ASSERT_NE(list.GetElem(2), nullptr);
    EXPECT_EQ(list.GetElem(3), nullptr);
    EXPECT_EQ(list.GetElem(1)->GetPredicate(), 13);
    EXPECT_TRUE(list.GetElem(1)->IsHierarchical());
    EXPECT_NE(list.GetElem(1)->GetSecondTree(), nullptr);
    EXPECT_EQ(list.GetElem(0)->GetSecondTree(), nullptr);
    EXPECT_EQ(Dump(list.GetElem(0)->GetFirstTree()), "Leaf: None\n");
    // Building again replaces the old chain, so the elements behind the first must be gone.
    list.Build(1, rows);
    EXPECT_EQ(list.GetElem(1), nullptr);
    list.Build(-2, rows);
    EXPECT_EQ(list.GetFirst(), nullptr);

    // A long chain goes without deep recursion.
    std::vector<CListStructureRow> many(200000, CListStructureRow{1, 0});
    list.Build(static_cast<int>(many.size()), many.data());
    EXPECT_EQ(list.GetCount(), 200000);
}

// ---- archive forms ----------------------------------------------------------

namespace {

// Plain pointers without an owner: whoever fills the vectors must call Free.
struct Containers {
    std::vector<CAction*> actions;
    std::vector<CFeature*> features;
};

// The containers first, then the object, as the parser stores its tables.
std::vector<BYTE> StoreWith(const Containers& c, const CObject* obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Once these objects are in the archive, the trees can refer back to them instead of
        // storing them again. LoadWith must read in the same order.
        WriteObjectVector(ar, c.actions);
        WriteObjectVector(ar, c.features);
        ar.WriteObject(obj);
        // Closing flushes what the archive has buffered, so it must come before the file's bytes
        // are taken.
        ar.Close();
    }
    return file.Detach();
}

// Loads the containers and then one object of the class; null when the
// archive is refused.
template <class T>
std::unique_ptr<T> LoadWith(const std::vector<BYTE>& bytes, Containers& c, const CRuntimeClass* cls) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        ReadObjectVectorAs(ar, c.actions, RUNTIME_CLASS(CAction));
        ReadObjectVectorAs(ar, c.features, RUNTIME_CLASS(CFeature));
        return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(cls)));
    } catch (CException* e) {
        // Exceptions of this kind are thrown as pointers, and the handler has to release them.
        e->Delete();
        return nullptr;
    }
}

// A damaged archive may list one object twice.
void Free(Containers& c) {
    // The set reduces repeated pointers to one, so each object is deleted once.
    for (CAction* a : std::set<CAction*>(c.actions.begin(), c.actions.end()))
        delete a;
    for (CFeature* f : std::set<CFeature*>(c.features.begin(), c.features.end()))
        delete f;
    c = Containers();
}

} // namespace

namespace {

// A list of two elements: a learned tree over two features, and a
// hierarchical element whose first tree sends value 6 to the second.
struct StoredList : ::testing::Test {
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            c.actions.push_back(new CAction);
        for (int i = 0; i < 2; ++i)
            c.features.push_back(new CFeature);
        list.Build(2, rows);
        FakeLearner learner({c.features[0], c.features[1]});
        // Learning compares only stored example values, so no evaluator is needed.
        CDecisionStructure ds(nullptr, &learner);
        CExampleSet examples;
        // Both attributes reach ratio 1 on these three examples, so the rule for ties puts
        // features[0] on top; features[1] then separates the first two.
        examples.Append(Example({1, 1}, c.actions[0]));
        examples.Append(Example({1, 2}, c.actions[1]));
        examples.Append(Example({2, 1}, c.actions[2]));
        ASSERT_EQ(ds.AddExamples(examples, list.GetElem(0)->GetFirstTreeSlot(), FALSE, nullptr), 0);
        CListStructureElem* second = list.GetElem(1);
        // Build has already put a leaf here, and writing through the slot does not free it, so it
        // must be deleted first. The same goes for the second tree below.
        delete second->GetFirstTree();
        auto* tree = new CTreeStructure(c.features[1]);
        tree->AddEdge(CChildEdge(kElseValue, KindLeaf(CTreeLeaf::kindMatch)));
        *second->GetFirstTreeSlot() = tree;
        delete second->GetSecondTree();
        *second->GetSecondTreeSlot() = Leaf(c.actions[2]);
    }
    // Runs before the list member is destroyed. That works because the trees only point to the
    // actions and features and do not delete them.
    void TearDown() override { Free(c); }

    // The second tree of the first element is null, so this also relies on the dump accepting a
    // null node.
    static std::string DumpList(const CListStructure& l) {
        std::string text;
        for (CListStructureElem* e = l.GetFirst(); e; e = e->GetNext())
            text += std::to_string(e->GetPredicate()) + (e->IsHierarchical() ? " H\n" : "\n") +
                    Dump(e->GetFirstTree()) + "--\n" + Dump(e->GetSecondTree());
        return text;
    }

    const CListStructureRow rows[2] = {{4, 0}, {13, 1}};
    Containers c;
    CListStructure list;
};

} // namespace

TEST_F(StoredList, RoundTrip) {
    std::vector<BYTE> bytes = StoreWith(c, &list);
    Containers c2;
    std::unique_ptr<CListStructure> loaded = LoadWith<CListStructure>(bytes, c2, RUNTIME_CLASS(CListStructure));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(c2.actions.size(), 3u);
    EXPECT_EQ(DumpList(*loaded), DumpList(list));
    // The dump leaves out which feature or action a node refers to. Storing the copy again and
    // comparing bytes covers these links too.
    EXPECT_EQ(StoreWith(c2, loaded.get()), bytes);

    // The loaded trees hold the loaded actions and features.
    FakeContext context;
    // The keys are the loaded features, so the walk succeeds only if the loaded trees point to
    // these objects and not to further copies.
    context.values[c2.features[0]] = 1;
    context.values[c2.features[1]] = 2;
    CDecisionStructure ds(new FakeEvaluator);
    CAction* decision = nullptr;
    CListStructureElem* first = loaded->GetElem(0);
    EXPECT_TRUE(ds.Classify(context.AsState(), first->GetFirstTree(), first->GetSecondTree(), decision));
    EXPECT_EQ(decision, c2.actions[1]);
    CListStructureElem* second = loaded->GetElem(1);
    EXPECT_TRUE(ds.Classify(context.AsState(), second->GetFirstTree(), second->GetSecondTree(), decision));
    // Value 2 takes the edge that matches anything, reaches the match leaf and goes on to the
    // second tree, whose leaf holds the third action.
    EXPECT_EQ(decision, c2.actions[2]);

    // Loading into a list replaces its chain.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteObjectVector(ar, c.actions);
        WriteObjectVector(ar, c.features);
        // Serialize writes the list's contents without the object record that WriteObject adds, so
        // the load below must call Serialize on an existing list and not ReadObject.
        list.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CListStructure other;
    // Gives the list an old chain, so that the count of 2 below shows replacement; appending would
    // give 4.
    other.Build(2, rows);
    Containers c3;
    {
        CArchive ar(&file, CArchive::load);
        ReadObjectVectorAs(ar, c3.actions, RUNTIME_CLASS(CAction));
        ReadObjectVectorAs(ar, c3.features, RUNTIME_CLASS(CFeature));
        other.Serialize(ar);
    }
    EXPECT_EQ(DumpList(other), DumpList(list));
    EXPECT_EQ(other.GetCount(), 2);
    Free(c2);
    Free(c3);
}

TEST_F(StoredList, TruncatedArchivesAreRefused) {
    std::vector<BYTE> bytes = StoreWith(c, &list);
    // Each proper prefix is tried, from no bytes at all to one byte short. The full length is left
    // out because it is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        Containers c2;
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(LoadWith<CListStructure>(cut, c2, RUNTIME_CLASS(CListStructure)));
        Free(c2);
    }
}

TEST_F(StoredList, DamagedBytesNeverCrash) {
    std::vector<BYTE> bytes = StoreWith(c, &list);
    // Each byte is overwritten in turn by each value, one change at a time, so a failure can be
    // traced to its offset.
    for (size_t i = 0; i < bytes.size(); ++i)
        for (BYTE value : {BYTE(0x00), BYTE(0x01), BYTE(0x06), BYTE(0x7F), BYTE(0xFF)}) {
            SCOPED_TRACE(i);
            std::vector<BYTE> damaged = bytes;
            damaged[i] = value;
            Containers c2;
            std::unique_ptr<CListStructure> loaded =
                LoadWith<CListStructure>(damaged, c2, RUNTIME_CLASS(CListStructure));
            // Loading may still succeed, as the new value can equal the old one or hit a harmless
            // field. What does load must be complete enough to be classified, dumped and
            // destroyed.
            if (loaded) {
                FakeContext context;
                CDecisionStructure ds(new FakeEvaluator);
                CAction* decision = nullptr;
                for (CListStructureElem* e = loaded->GetFirst(); e; e = e->GetNext())
                    ds.Classify(context.AsState(), e->GetFirstTree(), e->GetSecondTree(), decision);
                DumpList(*loaded);
            }
            Free(c2);
        }
}

TEST_F(DecisionFixture, DamagedStructuresAreRefused) {
    Containers c;
    c.actions = {new CAction};
    c.features = {new CFeature};
    struct Row {
        const char* name;
        std::function<CObject*()> make;      // the object to store
        std::function<void(CObject*)> undo;  // makes it safe to delete again
        const CRuntimeClass* cls;
    };
    const Row rows[] = {
        {"node that is its own child",
         [&] {
             // Deleting a node deletes its children, so this one could not be destroyed while it
             // is its own child. Clearing the slot in undo breaks the loop first.
             auto* t = new CTreeStructure(c.features[0]);
             t->AddEdge(CChildEdge(1, t));
             return t;
         },
         [](CObject* o) { *static_cast<CTreeStructure*>(o)->GetChildSlot(0) = nullptr; }, RUNTIME_CLASS(CTreeNode)},
        {"node below its own child",
         [&] {
             auto* t = new CTreeStructure(c.features[0]);
             auto* u = new CTreeStructure(c.features[0]);
             t->AddEdge(CChildEdge(1, u));
             // Undo clears this link back to t and leaves t's link to u, so deleting t frees both
             // nodes once.
             u->AddEdge(CChildEdge(2, t));
             return t;
         },
         [](CObject* o) {
             auto* t = static_cast<CTreeStructure*>(o);
             *static_cast<CTreeStructure*>(t->GetEdge(0).m_child)->GetChildSlot(0) = nullptr;
         },
         RUNTIME_CLASS(CTreeNode)},
        {"leaf in two places",
         [&] {
             auto* t = new CTreeStructure(c.features[0]);
             CTreeLeaf* leaf = Leaf(c.actions[0]);
             t->AddEdge(CChildEdge(1, leaf));
             // With two edges to one leaf, deleting the tree would free the leaf twice; undo
             // therefore empties the second edge.
             t->AddEdge(CChildEdge(2, leaf));
             return t;
         },
         [](CObject* o) { *static_cast<CTreeStructure*>(o)->GetChildSlot(1) = nullptr; }, RUNTIME_CLASS(CTreeNode)},
        {"unknown leaf kind", [&] { return KindLeaf(7); }, [](CObject*) {}, RUNTIME_CLASS(CTreeNode)},
        {"one tree as first and second",
         [&] {
             auto* e = new CListStructureElem(1, true);
             // The hierarchical element was created with a second tree of its own, which would be
             // lost when the slot is overwritten.
             delete e->GetSecondTree();
             *e->GetSecondTreeSlot() = e->GetFirstTree();
             return e;
         },
         [](CObject* o) { *static_cast<CListStructureElem*>(o)->GetSecondTreeSlot() = nullptr; },
         RUNTIME_CLASS(CListStructureElem)},
        {"chain that returns to its start",
         [&] {
             auto* e = new CListStructureElem(1, false);
             auto* f = new CListStructureElem(2, false);
             e->SetNext(f);
             // Closes the loop. Undo makes f give up its link to e, so that the chain ends at f
             // again before e is deleted.
             f->SetNext(e);
             return e;
         },
         [](CObject* o) { static_cast<CListStructureElem*>(o)->GetNext()->ReleaseNext(); },
         RUNTIME_CLASS(CListStructureElem)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* obj = row.make();
        // Storing these shapes must succeed, since an object that was already written is stored as
        // a reference; the refusal has to come from the load below.
        std::vector<BYTE> bytes = StoreWith(c, obj);
        // Must run after storing, so that the damage is in the bytes, and before the delete, which
        // could not cope with loops or shared nodes.
        row.undo(obj);
        delete obj;
        Containers c2;
        EXPECT_FALSE(LoadWith<CObject>(bytes, c2, row.cls));
        Free(c2);
    }
    Free(c);
}

TEST_F(DecisionFixture, DeepTreesAreRefused) {
    // Stored trees deeper than any learned one are taken as damage.
    Containers c;
    c.features = {new CFeature};
    auto* root = new CTreeStructure(c.features[0]);
    CTreeStructure* tip = root;
    // Adds 1100 nodes below the root, each the only child of the one before, so the tree is 1101
    // nodes deep.
    for (int i = 0; i < 1100; ++i) {
        auto* next = new CTreeStructure(c.features[0]);
        tip->AddEdge(CChildEdge(1, next));
        tip = next;
    }
    // The refusal already happens while storing, so no such archive comes into being. The
    // exception is a pointer that must be released, so the inner handler deletes it and throws an
    // int for the macro to see.
    EXPECT_THROW(
        {
            try {
                StoreWith(c, root);
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    // The failed store has changed no ownership: the tree is still whole and is freed here, before
    // the feature that its nodes point to.
    delete root;
    Free(c);
}
