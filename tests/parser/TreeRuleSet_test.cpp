// Tests of the tree rule set frame: processing by mode, word collection and
// the reparse of a tree's words in sentence order.
#include "TreeRuleSet.h"

#include "fixtures/parser/TreeRuleTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tree_fixtures::TestTree;
using tree_rule_kit::FakeParser;

// A rule set whose first or second pass asks for a reparse of the whole
// sentence (once per rule set, so nested parses pass straight through).
class ReparsingRules : public CTreeRuleSet {
public:
    ReparsingRules(CTreeRuleOwner* owner, bool inPass1) : CTreeRuleSet(owner), inPass1_(inPass1) {}
    CParseTree* Pass1(CParseTree* tree) override {
        ++pass1Calls;
        // The order of the operands matters: Once uses up the single permission, so it may be
        // asked only in the chosen pass. A null argument makes ReparseTree take the tree being
        // processed.
        return inPass1_ && Once() ? ReparseTree(nullptr) : tree;
    }
    CParseTree* Pass2(CParseTree* node) override {
        ++pass2Calls;
        // Null without a reparse means that the node brings no replacement, and Process keeps the
        // tree it has.
        return !inPass1_ && Once() ? ReparseTree(nullptr) : nullptr;
    }
    int pass1Calls = 0;
    int pass2Calls = 0;

private:
    // The first call finds done_ false, sets it and gives true; later calls stop at the first
    // operand and give false.
    bool Once() { return !done_ && (done_ = true); }
    bool inPass1_;
    bool done_ = false;
};

struct Kit {
    // The parser keeps a pointer to the tree member of this same object, so a Kit must not be
    // copied or moved.
    explicit Kit(const std::string& notation) : tree(notation) { parser.labels = &tree; }
    void Position(const std::string& label, int position) {
        tree[label]->AddProperty(new CIntProperty(ID_SAVE_POSITION, position));
    }
    // Hands a new tree to the fixture (the old one is gone) and gives its shape.
    std::string Adopt(CParseTree* result) {
        // The result may be null, as after a parse over no words; the shape is then "-".
        tree.SetRoot(result);
        return tree.Shape();
    }
    TestTree tree;
    FakeParser parser;
};

TEST(TreeRuleSet, ProcessLeavesDeepParsesAlone) {
    // Counts the passes and changes nothing.
    class CountingRules : public CTreeRuleSet {
    public:
        using CTreeRuleSet::CTreeRuleSet;
        CParseTree* Pass1(CParseTree* tree) override {
            ++passes;
            return tree;
        }
        CParseTree* Pass2(CParseTree*) override {
            ++passes;
            return nullptr;
        }
        int passes = 0;
    };
    struct Row {
        const char* name;
        int mode;
        const char* shape;
        int passes;
    };
    const Row rows[] = {
        {"mode 5 still runs the rules and sweeps", 5, "s(a)", 2},
        {"mode 6 comes back untouched", 6, "s(a ~b)", 0},
        {"a higher mode too", 9, "s(a ~b)", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit("s:SNT(a:NOUN/MOD b:NOUN/MOD!)");
        // The exclamation mark makes b a removed node, shown as ~b in a shape. It disappears only
        // if Process sweeps, so the shape reveals whether that happened.
        kit.parser.mode = row.mode;
        CountingRules rules(&kit.parser);
        CParseTree* root = kit.tree.root();
        EXPECT_EQ(rules.Process(root), root);
        EXPECT_EQ(kit.tree.Shape(), row.shape);
        // Two passes in mode 5 are one call of Pass1 and one of Pass2.
        EXPECT_EQ(rules.passes, row.passes);
        EXPECT_TRUE(kit.parser.log.empty());
    }
}

TEST(TreeRuleSet, BaseRuleSetGivesTheTreeBack) {
    Kit kit("s:SNT(a:NOUN/MOD)");
    CTreeRuleSet rules(&kit.parser);
    EXPECT_EQ(rules.Pass1(kit.tree.root()), kit.tree.root());
    EXPECT_EQ(rules.Pass2(kit.tree["a"]), kit.tree["a"]);
    EXPECT_EQ(rules.Process(kit.tree.root()), kit.tree.root());
    // After a run without a reparse the root is still the current tree; after a reparse there is
    // none, as ProcessUsesTheNewParse checks.
    EXPECT_EQ(rules.GetCurrentTree(), kit.tree.root());
}

TEST(TreeRuleSet, CollectWordsStopsAtLeavesAndPhrases) {
    Kit kit("s:SNT(np:NP(a:DET b:NOUN) ph:NP(c:ADJ d:NOUN) e:VERB)");
    CTreeRuleSet::MarkPhraseTree(kit.tree["ph"]);
    // Marking a second time is deliberate: the node must still have a single ID_PHRASE_TREE
    // property.
    CTreeRuleSet::MarkPhraseTree(kit.tree["ph"]);
    EXPECT_EQ(tree_fixtures::CountProperties(kit.tree["ph"], ID_PHRASE_TREE), 1);
    EXPECT_EQ(kit.tree["ph"]->GetPropertyValue(ID_PHRASE_TREE), 0);

    struct Row {
        const char* name;
        const char* start;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"whole tree", "s", {"a", "b", "ph", "e"}},
        {"a phrase node is one word", "ph", {"ph"}},
        {"a leaf is its own word", "e", {"e"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParseTree*> words;
        // Words come out from left to right. From s that gives a and b out of np, then ph as a
        // whole without c and d, then e.
        CTreeRuleSet::CollectWords(kit.tree[row.start], words);
        std::vector<std::string> labels;
        for (CParseTree* word : words) labels.push_back(kit.tree.Label(word));
        EXPECT_EQ(labels, row.words);
    }
    std::vector<CParseTree*> none;
    CTreeRuleSet::CollectWords(nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST(TreeRuleSet, ReparsePutsWordsBackInSentenceOrder) {
    struct Row {
        const char* name;
        const char* notation;
        std::vector<std::pair<const char*, int>> positions;
        // The expected log entry is the mode of the parse, a colon and the words handed over. It
        // reads 1 here because the owner starts at mode 0 and a reparse adds one.
        const char* parsed;
        const char* phrase = nullptr;
    };
    const Row rows[] = {
        {"words moved by the tree go back to their saved places",
         "s:SNT(c:NOUN/SUBJ vp:VP/PRED(a:VERB/PRED b:NOUN/OBJ))", {{"a", 0}, {"b", 1}, {"c", 2}}, "1: a b c"},
        {"a phrase follows the position of its first leaf",
         "s:SNT(ph:NP/SUBJ(x:ADJ y:NOUN) v:VERB/PRED)", {{"x", 1}, {"y", 2}, {"v", 0}}, "1: v ph", "ph"},
        {"an empty category is dropped", "s:SNT(a:NOUN/SUBJ t:NP/OBJ& b:VERB/PRED)", {{"a", 0}, {"b", 1}}, "1: a b"},
        {"a removed word is dropped", "s:SNT(a:NOUN/SUBJ r:NOUN/MOD! b:VERB/PRED)", {{"a", 0}, {"b", 2}}, "1: a b"},
        {"a word without a position keeps its place in the list", "s:SNT(a:NOUN b:NOUN c:NOUN)", {{"a", 0}, {"c", 2}},
         "1: a b c"},
        {"two words on one position are both kept", "s:SNT(a:NOUN b:NOUN)", {{"a", 3}, {"b", 3}}, "1: a b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit(row.notation);
        for (auto [label, position] : row.positions) kit.Position(label, position);
        // The mark has to be set before the reparse, or x and y would be handed over separately.
        // As one word ph takes position 1 from x and so comes after v at 0.
        if (row.phrase) CTreeRuleSet::MarkPhraseTree(kit.tree[row.phrase]);
        CTreeRuleSet rules(&kit.parser);
        CParseTree* result = rules.ReparseTree(kit.tree.root());
        // This must be an ASSERT, because the next line reads the first log entry.
        ASSERT_EQ(kit.parser.log.size(), 1u);
        EXPECT_EQ(kit.parser.log[0], row.parsed);
        kit.Adopt(result);
        // The fake parser gave every word role MOD; the old roles were cleared.
        for (CParseTree* word : result->GetChildren()) EXPECT_EQ(word->GetSyntRoles(), std::vector<int>{ID_MOD});
    }
}

TEST(TreeRuleSet, ReparseAddsOneToTheOwnersMode) {
    Kit kit("s:SNT(a:NOUN/MOD)");
    kit.parser.mode = 3;
    CTreeRuleSet rules(&kit.parser);
    // An empty word list still reaches the parser, which logs it and gives no tree.
    EXPECT_EQ(rules.Reparse({}), nullptr);
    EXPECT_EQ(kit.parser.log, std::vector<std::string>{"4:"});
    // The raised mode stays with the owner: 3 has become 4 and is not put back when Reparse
    // returns.
    EXPECT_EQ(kit.parser.mode, 4);
}

TEST(TreeRuleSet, ReparseWithoutTreeGivesNone) {
    Kit kit("s:SNT(a:NOUN/MOD)");
    CTreeRuleSet rules(&kit.parser);
    // Outside Process there is no current tree for a null argument to stand for, so the parser is
    // not called at all.
    EXPECT_EQ(rules.ReparseTree(nullptr), nullptr);
    EXPECT_TRUE(kit.parser.log.empty());
    EXPECT_EQ(kit.tree.Shape(), "s(a)");
}

TEST(TreeRuleSet, ReparseOfALeafRoot) {
    Kit kit("a:NOUN/MOD");
    CTreeRuleSet rules(&kit.parser);
    // A root that is itself a leaf counts as the only word and comes back below a new SNT node.
    EXPECT_EQ(kit.Adopt(rules.ReparseTree(kit.tree.root())), "+SNT(a)");
}

TEST(TreeRuleSet, ProcessUsesTheNewParse) {
    struct Row {
        const char* name;
        bool inPass1;
        // Both rows expect one call for different reasons. After a reparse in pass 1, pass 2 runs
        // once on the new tree; a reparse in pass 2 happens in the first call, and the nodes of
        // the old tree are not visited any more.
        int pass2Calls;
    };
    const Row rows[] = {
        {"a reparse in pass 1 replaces the tree before pass 2", true, 1},
        {"a reparse in pass 2 replaces the tree", false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit kit("s:SNT(np:NP/SUBJ(a:NOUN/PRED) b:VERB/PRED)");
        kit.Position("a", 0);
        kit.Position("b", 1);
        ReparsingRules rules(&kit.parser, row.inPass1);
        // The np level is gone, because only the words a and b were handed to the new parse.
        EXPECT_EQ(kit.Adopt(rules.Process(kit.tree.root())), "+SNT(a b)");
        EXPECT_EQ(kit.parser.log, std::vector<std::string>{"1: a b"});
        EXPECT_EQ(rules.pass2Calls, row.pass2Calls);
        EXPECT_EQ(rules.GetCurrentTree(), nullptr);
    }
}

TEST(TreeRuleSet, ReparseOverNoWordsEndsProcessWithoutTree) {
    for (bool inPass1 : {true, false}) {
        SCOPED_TRACE(inPass1 ? "pass 1" : "pass 2");
        // Neither node yields a word: t is an empty category and r is removed.
        Kit kit("s:SNT(t:NP/SUBJ& r:NOUN/PRED!)");
        ReparsingRules rules(&kit.parser, inPass1);
        EXPECT_EQ(kit.Adopt(rules.Process(kit.tree.root())), "-");
        EXPECT_EQ(kit.parser.log, std::vector<std::string>{"1:"});
        // A reparse in pass 1 leaves no tree for pass 2 to run on. In the other case the one call
        // is the one that asked for the reparse, and its null result means no tree instead of no
        // change.
        EXPECT_EQ(rules.pass2Calls, inPass1 ? 0 : 1);
    }
}

TEST(TreeRuleSet, NestedParsesStopAtTheDeepestRuleMode) {
    // Rules that always ask for a reparse: every nested parse goes one mode
    // deeper until the parse at mode 6 comes back unprocessed.
    class AlwaysReparse : public CTreeRuleSet {
    public:
        using CTreeRuleSet::CTreeRuleSet;
        // Nothing here limits the repetition; it ends only because Process hands back a tree at
        // mode 6 without calling Pass1.
        CParseTree* Pass1(CParseTree*) override { return ReparseTree(nullptr); }
    };
    Kit kit("s:SNT(a:NOUN/MOD)");
    AlwaysReparse rules(&kit.parser);
    // This makes the nested parses run the same rules, so each of them asks for the next.
    kit.parser.rules = &rules;
    EXPECT_EQ(kit.Adopt(rules.Process(kit.tree.root())), "+SNT(a)");
    // Starting from mode 0, each reparse adds one. The parse at mode 6 is still carried out and
    // logged, but no rule runs on its tree, so there is no seventh.
    EXPECT_EQ(kit.parser.log, (std::vector<std::string>{"1: a", "2: a", "3: a", "4: a", "5: a", "6: a"}));
}

}  // namespace
