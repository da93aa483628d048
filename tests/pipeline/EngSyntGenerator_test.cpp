// Tests of the English syntactic generator frame: loading, pass order, dispatch and the child walk.
#include "EngSyntGenerator.h"

#include "../fixtures/pipeline/SyntGeneratorTestKit.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace syntgen_kit;

namespace {

// Records the leaves the walk reaches; an optional action runs on each.
class RecordingGenerator : public CEngSyntGenerator {
public:
    // The text is noted before the action and the base class run, since either may change the
    // leaf. The action may even add nodes to the tree while the walk is under way.
    CParseTree* TransformLeaf(CParseTree* leaf) override {
        visited.emplace_back(static_cast<const char*>(leaf->GetOwnText()));
        if (onLeaf) onLeaf(leaf);
        return CEngSyntGenerator::TransformLeaf(leaf);
    }
    bool Visited(const std::string& text) const {
        return std::find(visited.begin(), visited.end(), text) != visited.end();
    }

    std::vector<std::string> visited;
    std::function<void(CParseTree*)> onLeaf;
};

class EngSyntGeneratorTest : public SyntGeneratorTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with an unloaded
    // generator and an empty record.
    RecordingGenerator generator;
};

TEST_F(EngSyntGeneratorTest, DefiniteArticleNounsAreKnownOnlyAfterLoad) {
    std::unique_ptr<CParseTree> sun(Leaf("sun", ID_NOUN, 0, Eng(40)));
    EXPECT_FALSE(generator.IsDefiniteArticleNoun(sun.get()));

    EXPECT_EQ(generator.Load(), TRUE);
    struct Row {
        const char* name;
        int lexeme;
        bool definite;
    };
    // "sun" and "Sun" are separate lexemes and both must be known. The last row has the index of
    // "sun" in Polish, which shows that the language part of the lexeme counts too.
    const Row rows[] = {
        {"sun", Eng(40), true},      {"Sun", Eng(30), true},    {"Moon", Eng(20), true},
        {"internet", Eng(10), true}, {"other noun", Eng(25), false},
        {"same index, other language", Pol(40), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> node(Leaf(row.name, ID_NOUN, 0, row.lexeme));
        EXPECT_EQ(generator.IsDefiniteArticleNoun(node.get()), row.definite);
    }
    EXPECT_FALSE(generator.IsDefiniteArticleNoun(nullptr));
}

TEST_F(EngSyntGeneratorTest, LoadUnderAnotherTargetKeepsThePair) {
    // English to Polish running: loading the English generator re-installs the strategy only.
    SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    EXPECT_EQ(generator.Load(), TRUE);
    // Both ends of the pair are checked, because the generator being loaded is for English while
    // the target in force is Polish.
    EXPECT_EQ(GetLanguageDirection()->source, kEnglish);
    EXPECT_EQ(GetLanguageDirection()->target, kPolish);
}

TEST_F(EngSyntGeneratorTest, NullTreeGivesNoOutput) {
    std::vector<CParseTree*> nodes;
    generator.Generate(nullptr, nodes);
    EXPECT_TRUE(nodes.empty());
}

TEST_F(EngSyntGeneratorTest, SingleLeafTreeIsPassedThrough) {
    std::unique_ptr<CParseTree> tree(Leaf("word", ID_NOUN, 0, Eng(3)));
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    // The output holds the very node passed in, not a copy of it.
    EXPECT_EQ(nodes, std::vector<CParseTree*>{tree.get()});
    EXPECT_EQ(tree->GetLexemeId(), Eng(3));
    EXPECT_EQ(generator.visited, std::vector<std::string>{"word"});
}

TEST_F(EngSyntGeneratorTest, TransformNodeReturnsTheNodeItWasGiven) {
    std::unique_ptr<CParseTree> leaf(Leaf("w", ID_NOUN));
    std::unique_ptr<CParseTree> delimiter(Phrase(ID_DELIM, 0, {Leaf("d", ID_DELIM)}));
    std::unique_ptr<CParseTree> other(Phrase(ID_CONJ, 0, {Leaf("c", ID_NOUN)}));
    // Null is accepted and handed back, so a caller need not test for it first.
    EXPECT_EQ(generator.TransformNode(nullptr), nullptr);
    EXPECT_EQ(generator.TransformNode(leaf.get()), leaf.get());
    EXPECT_EQ(generator.TransformNode(delimiter.get()), delimiter.get());
    EXPECT_EQ(generator.TransformNode(other.get()), other.get());
}

TEST_F(EngSyntGeneratorTest, EveryCategoryButDelimiterWalksItsChildren) {
    struct Row {
        const char* name;
        int category;
        bool walked;
    };
    const Row rows[] = {
        {"clause", ID_SNT, true},         {"noun phrase", ID_NP, true},
        {"verb phrase", ID_VP, true},     {"adjective phrase", ID_ADJP, true},
        {"adverb phrase", ID_AP, true},   {"prepositional phrase", ID_PP, true},
        {"determiner phrase", ID_DP, true}, {"tensed verb phrase", ID_TVP, true},
        {"other category", ID_CONJ, true}, {"delimiter", ID_DELIM, false},
        {"delimiter subcategory", ID_SEP_DELIM, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The generator is shared by all rows. Without clearing, "deep" from an earlier row would
        // still be on record and the delimiter rows, which expect it to be missing, would fail.
        generator.visited.clear();
        std::unique_ptr<CParseTree> tree(
            Phrase(ID_CONJ, 0, {Phrase(row.category, ID_MOD, {Phrase(ID_CONJ, ID_MOD, {Leaf("deep", ID_NOUN, ID_MOD)})})}));
        // The leaf lies two levels below the phrase being tested, so it is reached only if the
        // walk goes down through that phrase.
        generator.TransformNode(tree.get());
        EXPECT_EQ(generator.Visited("deep"), row.walked);
    }
}

TEST_F(EngSyntGeneratorTest, RemovedNodeIsSkippedAndSweptAway) {
    CParseTree* gone = Phrase(ID_CONJ, ID_MOD, {Leaf("gone", ID_NOUN, ID_MOD)});
    // The mark is set before generation starts. The walk must then pass over the whole subtree,
    // including the leaf below the marked node.
    ParseTreeTools::MarkRemoved(gone, true);
    std::unique_ptr<CParseTree> tree(
        Phrase(ID_CONJ, 0, {Leaf("a", ID_NOUN, ID_MOD), gone, Leaf("b", ID_NOUN, ID_MOD)}));
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    EXPECT_EQ(generator.visited, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Texts(nodes), (std::vector<std::string>{"a", "b"}));
    // Skipping the node is not enough: the sweep also takes it out of the tree, from three
    // children down to two.
    EXPECT_EQ(tree->GetChildCount(), 2);
}

TEST_F(EngSyntGeneratorTest, ChildrenInsertedDuringTheWalkAreVisited) {
    std::unique_ptr<CParseTree> tree(Phrase(ID_CONJ, 0, {Leaf("first", ID_NOUN, ID_MOD)}));
    // The text test keeps this from running on without end, as the action is also called for the
    // leaf it adds. The lambda holds a reference to the local tree, so it must not be called after
    // this test.
    generator.onLeaf = [&](CParseTree* leaf) {
        if (leaf->GetOwnText() == "first") tree->InsertChild(Leaf("added", ID_NOUN, ID_MOD));
    };
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    // The new leaf goes in after the one being visited. A walk that fixed its child count at the
    // start would miss it.
    EXPECT_EQ(generator.visited, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(Texts(nodes), (std::vector<std::string>{"first", "added"}));
}

TEST_F(EngSyntGeneratorTest, GenerateLiftsHeadsAndAppliesDerivationsFirst) {
    // Registers Eng(1) as deriving Eng(2). The head built below has the first lexeme and a link
    // attribute, through which the derivation is applied.
    english->derivingLexicon.derivations[{Eng(1), 5, true}] = Eng(2);
    CParseTree* head = Leaf("w", ID_VERB, ID_PRED, Eng(1));
    With(head, ID_TO_LINK, 10005);
    // The phrase is built without a lexeme, so whatever it holds afterwards was lifted from its
    // head.
    std::unique_ptr<CParseTree> tree(Phrase(ID_CONJ, 0, {head, Leaf("x", ID_NOUN, ID_MOD)}));
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    EXPECT_EQ(head->GetLexemeId(), Eng(2));
    // The phrase took its head's lexeme before the derivation changed the head.
    EXPECT_EQ(tree->GetLexemeId(), Eng(1));
    // Only the two leaves are output; the phrase above them is not.
    EXPECT_EQ(nodes.size(), 2u);
}

TEST_F(EngSyntGeneratorTest, WordlessPhraseLeftByTheRulesIsNotOutput) {
    std::unique_ptr<CParseTree> tree(
        Phrase(ID_CONJ, 0, {Leaf("a", ID_NOUN, ID_MOD), Leaf("", ID_NP, ID_MOD), Leaf("b", ID_NOUN, ID_MOD)}));
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    // Three children go in and two nodes come out, still in their original order.
    EXPECT_EQ(Texts(nodes), (std::vector<std::string>{"a", "b"}));
}

} // namespace
