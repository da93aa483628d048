// Tests of the syntactic generator base: leaf lay-out, capital marks, head lifting, pending derivations.
#include "SyntGenerator.h"

#include "../fixtures/pipeline/SyntGeneratorTestKit.h"

#include <memory>

using namespace syntgen_kit;

namespace {

// The base fixture is built before the generator, so the languages it provides already exist when
// the generator is constructed.
class SyntGeneratorBaseTest : public SyntGeneratorTest {
protected:
    CSyntGenerator generator;
};

TEST_F(SyntGeneratorBaseTest, LoadSucceeds) {
    EXPECT_EQ(generator.Load(), TRUE);
}

TEST_F(SyntGeneratorBaseTest, NullTreeAppendsNothingAndKeepsTheList) {
    std::unique_ptr<CParseTree> earlier(Leaf("earlier", ID_NOUN));
    // The list holds plain pointers and owns none of them; the unique_ptr frees the node. Generate
    // adds to what it is given and does not clear it.
    std::vector<CParseTree*> nodes{earlier.get()};
    generator.Generate(nullptr, nodes);
    EXPECT_EQ(nodes, std::vector<CParseTree*>{earlier.get()});
}

TEST_F(SyntGeneratorBaseTest, SingleLeafTreeIsItsOwnOutput) {
    // Even a wordless phrase category: a one-node tree is passed as it stands.
    std::unique_ptr<CParseTree> tree(Leaf("", ID_NP));
    std::vector<CParseTree*> nodes;
    generator.Generate(tree.get(), nodes);
    // Compares pointers: the output is the tree's own node, not a copy, so the tree has to live as
    // long as the list is used.
    EXPECT_EQ(nodes, std::vector<CParseTree*>{tree.get()});
}

TEST_F(SyntGeneratorBaseTest, LeavesAreAppendedLeftToRightAfterEarlierNodes) {
    std::unique_ptr<CParseTree> earlier(Leaf("earlier", ID_NOUN));
    std::unique_ptr<CParseTree> tree(Phrase(ID_SNT, 0,
                                            {Phrase(ID_NP, ID_SUBJ, {Leaf("cats", ID_NOUN, ID_PRED)}),
                                             Phrase(ID_VP, ID_PRED, {Leaf("sleep", ID_VERB, ID_PRED)}),
                                             Leaf(".", ID_DELIM)}));
    // Only leaves go into the list, depth first. The NP and VP nodes stay out, and the node
    // already present keeps its place at the front.
    std::vector<CParseTree*> nodes{earlier.get()};
    generator.Generate(tree.get(), nodes);
    EXPECT_EQ(Texts(nodes), (std::vector<std::string>{"earlier", "cats", "sleep", "."}));
}

TEST_F(SyntGeneratorBaseTest, WordlessPhraseLeavesAreDropped) {
    struct Row {
        const char* name;
        int category;
        bool destinationPhrase;
        bool kept;
    };
    const Row rows[] = {
        {"VP", ID_VP, false, false},       {"TVP", ID_TVP, false, false},
        {"NP", ID_NP, false, false},       {"ADJP", ID_ADJP, false, false},
        {"AP", ID_AP, false, false},       {"PP", ID_PP, false, false},
        {"SNT", ID_SNT, false, false},     {"NP target phrase", ID_NP, true, true},
        {"DP is not a wordless phrase", ID_DP, false, true},
        {"noun", ID_NOUN, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The leaf has the text "x" in every row, which shows that the category decides about
        // dropping it and not an empty text. The destination phrase property overrides this for
        // the NP.
        CParseTree* phrase = Leaf("x", row.category);
        if (row.destinationPhrase) With(phrase, ID_DESTINATION_PHRASE, 1);
        std::unique_ptr<CParseTree> tree(Phrase(ID_SNT, 0, {Leaf("a", ID_NOUN), phrase, Leaf("b", ID_NOUN)}));
        std::vector<CParseTree*> nodes;
        generator.Generate(tree.get(), nodes);
        EXPECT_EQ(Texts(nodes), row.kept ? (std::vector<std::string>{"a", "x", "b"})
                                         : (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(SyntGeneratorBaseTest, CapitalOfTheFirstSourceWordIsDroppedAwayFromTheFront) {
    struct Row {
        const char* name;
        bool wordlessFirst;   // a wordless NP stands before the word
        bool wordFirst;       // the word stands first among the leaves
        int blockPos;         // -1: no BLOCK-POS
        int category;
        bool keepsMark;
    };
    // The mark goes only when three things hold: the block position is 0, the word is no
    // delimiter, and another kept leaf stands before it. A dropped NP does not count, so the word
    // after it is still first.
    const Row rows[] = {
        {"first source word moved to the middle", false, false, 0, ID_NOUN, false},
        {"first source word still first", false, true, 0, ID_NOUN, true},
        {"first after a dropped wordless phrase", true, true, 0, ID_NOUN, true},
        {"proper name from a later token", false, false, 3, ID_NOUN, true},
        {"no block position", false, false, -1, ID_NOUN, true},
        {"delimiter", false, false, 0, ID_DELIM, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* word = Leaf("Word", row.category);
        With(word, ID_MARKED_CAPITALIZATION, 1);
        // A second property with the same id shows that all of them are removed, not just the
        // first one found: the count has to fall from 2 to 0.
        With(word, ID_MARKED_CAPITALIZATION, 2);
        if (row.blockPos >= 0) With(word, ID_BLOCK_POS, row.blockPos);
        std::vector<CParseTree*> children;
        if (row.wordlessFirst) children.push_back(Leaf("", ID_NP));
        if (!row.wordFirst) children.push_back(Leaf("other", ID_NOUN));
        children.push_back(word);
        children.push_back(Leaf("end", ID_NOUN));
        // The tree takes over the children. The pointer to the word stays usable for the check
        // below because the tree is still alive there.
        std::unique_ptr<CParseTree> tree(Phrase(ID_SNT, 0, children));
        std::vector<CParseTree*> nodes;
        generator.Generate(tree.get(), nodes);
        EXPECT_EQ(PropertyValues(word, ID_MARKED_CAPITALIZATION).size(), row.keepsMark ? 2u : 0u);
    }
}

TEST_F(SyntGeneratorBaseTest, NullTreeIsPreparedAsNull) {
    EXPECT_EQ(generator.PrepareTree(nullptr), nullptr);
}

TEST_F(SyntGeneratorBaseTest, HeadLexemesAreLiftedBottomUpAndTheLastPredWins) {
    // The inner phrase takes 5 from "go", its PRED child, and ignores the object with 6. The root
    // then has two PRED children, with 5 and 7; the later one wins and replaces the root's own 99.
    CParseTree* inner = Phrase(ID_VP, ID_PRED, {Leaf("go", ID_VERB, ID_PRED, Eng(5)), Leaf("x", ID_NOUN, ID_OBJ, Eng(6))});
    CParseTree* other = Leaf("y", ID_VERB, ID_PRED, Eng(7));
    CParseTree* modifier = Leaf("z", ID_ADV, ID_MOD, Eng(8));
    std::unique_ptr<CParseTree> tree(Phrase(ID_SNT, 0, {inner, other, modifier}, Eng(99)));
    // The tree is changed in place and the same root is returned, so no second tree has to be
    // freed.
    EXPECT_EQ(generator.PrepareTree(tree.get()), tree.get());
    EXPECT_EQ(inner->GetLexemeId(), Eng(5));
    EXPECT_EQ(tree->GetLexemeId(), Eng(7));
    EXPECT_EQ(modifier->GetLexemeId(), Eng(8));
}

TEST_F(SyntGeneratorBaseTest, PhraseWithoutPredChildKeepsItsLexeme) {
    // The only child is a modifier, so its lexeme 6 must not replace the phrase's 99.
    std::unique_ptr<CParseTree> tree(Phrase(ID_NP, 0, {Leaf("x", ID_NOUN, ID_MOD, Eng(6))}, Eng(99)));
    generator.PrepareTree(tree.get());
    EXPECT_EQ(tree->GetLexemeId(), Eng(99));
}

TEST_F(SyntGeneratorBaseTest, PendingDerivationsOfTargetWords) {
    // Forwards 5 then backwards 3: Eng(1) -> Eng(2) -> Eng(3).
    english->derivingLexicon.derivations[{Eng(1), 5, true}] = Eng(2);
    // The key is lexeme, link and direction. A link property above 10000 means forwards, so 10005
    // looks up link 5 with true, while a plain 3 looks up link 3 with false.
    english->derivingLexicon.derivations[{Eng(2), 3, false}] = Eng(3);
    // This entry would match the row with the Polish word. That the word still keeps its lexeme
    // shows that the language is checked, not that a derivation was lacking.
    polish->derivingLexicon.derivations[{Pol(1), 5, true}] = Pol(2);
    const int englishPhraseId = kEnglish | 0x300000 | 1;
    struct Row {
        const char* name;
        int lexeme;
        std::vector<int> links;
        int expectedLexeme;
        std::vector<int> expectedLinks;
    };
    const Row rows[] = {
        {"two links applied first to last", Eng(1), {10005, 3}, Eng(3), {}},
        {"backwards link", Eng(2), {3}, Eng(3), {}},
        {"link without a derivation is consumed", Eng(1), {7}, Eng(1), {}},
        {"source-language word untouched", Pol(1), {10005}, Pol(1), {10005}},
        {"phrase id untouched", englishPhraseId, {10005}, englishPhraseId, {10005}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> leaf(Leaf("w", ID_VERB, 0, row.lexeme));
        // The order of adding counts. With 3 before 10005, Eng(1) would find nothing for the first
        // link and end at Eng(2) instead of Eng(3).
        for (int link : row.links) With(leaf.get(), ID_TO_LINK, link);
        generator.PrepareTree(leaf.get());
        EXPECT_EQ(leaf->GetLexemeId(), row.expectedLexeme);
        // A link is used up even if no derivation was found for it, but stays on words that are
        // not handled at all.
        EXPECT_EQ(PropertyValues(leaf.get(), ID_TO_LINK), row.expectedLinks);
    }
}

TEST_F(SyntGeneratorBaseTest, DerivationPostponedToChildrenIsAppliedThereWithoutLooping) {
    // A phrase-tree node passes its derivation on to its subtree; the links it adds to itself are dropped.
    english->derivingLexicon.derivations[{Eng(1), 5, true}] = Eng(2);
    // The child is an object and no PRED, so its new lexeme is not lifted and the phrase can be
    // seen to keep Eng(50).
    CParseTree* child = Leaf("w", ID_VERB, ID_OBJ, Eng(1));
    std::unique_ptr<CParseTree> tree(Phrase(ID_VP, 0, {child}, Eng(50)));
    With(tree.get(), ID_PHRASE_TREE, 1);
    With(tree.get(), ID_TO_LINK, 10005);
    generator.PrepareTree(tree.get());
    // The phrase must end up without links. If those it adds to itself while passing the
    // derivation on were kept, there would always be another one to work on.
    EXPECT_TRUE(PropertyValues(tree.get(), ID_TO_LINK).empty());
    EXPECT_EQ(tree->GetLexemeId(), Eng(50));
    EXPECT_EQ(child->GetLexemeId(), Eng(2));
    EXPECT_TRUE(PropertyValues(child, ID_TO_LINK).empty());
}

} // namespace
