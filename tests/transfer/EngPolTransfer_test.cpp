// English-to-Polish transfer frame: the pass sequence over a sentence tree,
// the category dispatch of one node and the data loading.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/TransferBaseTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace transferbase_kit;

namespace {

// Records which passes and rule functions ran, in order; each rule then
// does what the frame's default does.
class RecordingTransfer : public CEngPolTransfer {
public:
    // Names are appended in call order, and the tests compare the whole vector, so an extra,
    // missing or swapped pass fails as surely as a wrong one.
    std::vector<std::string> calls;
    // Node to mark as removed while the post-rules run; null leaves the tree alone. The pointer is
    // not owned and must belong to the tree being processed.
    CParseTree* removeInPostRules = nullptr;
    CParseTree* removeInSentenceRule = nullptr;

    // The name is logged before the base class translates the leaf, so the lexeme checks in the
    // tests see real dictionary results.
    CParseTree* TransferLeaf(CParseTree* node) override {
        calls.push_back("leaf");
        return CEngPolTransfer::TransferLeaf(node);
    }
    CParseTree* ApplyPreRules(CParseTree* root) override { return Note("pre", root); }
    CParseTree* ApplyWordSequenceRules(CParseTree* tree) override { return Note("sequence", tree); }
    // The mark is set after the tree has been transferred. A node marked here can therefore
    // disappear only if the clean-up comes after this pass.
    CParseTree* ApplyPostRules(CParseTree* tree) override {
        if (removeInPostRules) MarkRemoved(removeInPostRules, true);
        return Note("post", tree);
    }
    CParseTree* ApplyNodePreRules(CParseTree* node) override { return Note("node-pre", node); }
    // The mark is set before Rule descends, so the node, when it is a child of this sentence, is
    // already removed by the time TransferChildren comes to it.
    CParseTree* TransferSentence(CParseTree* node) override {
        if (removeInSentenceRule) MarkRemoved(removeInSentenceRule, true);
        return Rule("SNT", node);
    }
    CParseTree* TransferNounPhrase(CParseTree* node) override { return Rule("NP", node); }
    CParseTree* TransferVerbPhrase(CParseTree* node) override { return Rule("VP", node); }
    CParseTree* TransferTvp(CParseTree* node) override { return Rule("TVP", node); }
    CParseTree* TransferAdjectivePhrase(CParseTree* node) override { return Rule("ADJP", node); }
    CParseTree* TransferAdverbPhrase(CParseTree* node) override { return Rule("AP", node); }
    CParseTree* TransferPrepositionalPhrase(CParseTree* node) override { return Rule("PP", node); }
    CParseTree* TransferDeterminerPhrase(CParseTree* node) override { return Rule("DP", node); }

private:
    // Hands the node back untouched and does not call the base class, so the tree-level passes and
    // the node pre-rule change nothing here except through removeInPostRules.
    CParseTree* Note(const char* name, CParseTree* node) {
        calls.push_back(name);
        return node;
    }
    // The name goes in before the children are transferred, so a phrase stands ahead of its own
    // leaves in the log: NP( cat ) gives "NP", "leaf".
    CParseTree* Rule(const char* name, CParseTree* node) {
        calls.push_back(name);
        return TransferChildren(node);
    }
};

class EngPolTransferTest : public TransferBaseTest {
protected:
    void SetUp() override {
        TransferBaseTest::SetUp();
        // cat -> kot, sleeps -> spi
        dictionary.Add(Eng(1), Pol(1));
        polish->tagger.lexemes[1] = {0, ID_NOUN, {}};
        dictionary.Add(Eng(2), Pol(2));
        polish->tagger.lexemes[2] = {0, ID_VERB, {}};
    }
    // X( NP( cat ) VP( sleeps ) . ): the root is not unary, so the clean-up
    // keeps it.
    CParseTree* Sentence() {
        // The caller owns the returned root and wraps it in a unique_ptr. The member pointers
        // point into that tree: they are good while it lives, and a second call overwrites them.
        CParseTree* root = Word("", {{0, ID_X}});
        np = Word("", {{0, ID_NP}}, root);
        cat = Word("cat", {{Eng(1), ID_NOUN}}, np);
        vp = Word("", {{0, ID_VP}}, root);
        sleeps = Word("sleeps", {{Eng(2), ID_VERB}}, vp);
        period = Word(".", {{0, ID_PERIOD}}, root);
        return root;
    }

    RecordingTransfer recording;
    CParseTree* np = nullptr;
    CParseTree* cat = nullptr;
    CParseTree* vp = nullptr;
    CParseTree* sleeps = nullptr;
    CParseTree* period = nullptr;
};

TEST_F(EngPolTransferTest, NullTreeGivesNull) {
    EXPECT_EQ(recording.ProcessTree(nullptr), nullptr);
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(recording.TransferNode(nullptr), nullptr);
}

TEST_F(EngPolTransferTest, InnerNodeGivenTransfersTheWholeTreeInPassOrder) {
    std::unique_ptr<CParseTree> root(Sentence());
    // The call starts from the verb phrase, yet the noun beside it must be translated too, so the
    // frame has to climb to the root first and return that.
    CParseTree* result = recording.ProcessTree(vp);
    EXPECT_EQ(result, root.get());
    EXPECT_EQ(cat->GetLexemeId(), Pol(1));
    EXPECT_EQ(sleeps->GetLexemeId(), Pol(2));
    // The English lexeme stays readable as a property after the leaf has been given its Polish
    // one.
    EXPECT_EQ(cat->GetPropertyValue(ID_ORIG_ID), Eng(1));
    // Traced: the first "node-pre" is the X root, which has no category rule; the next belongs to
    // NP, followed by its rule and the leaf cat; VP does the same for sleeps. The last "leaf" is
    // the period, and leaves get no "node-pre".
    const std::vector<std::string> expected = {"pre",  "sequence", "node-pre", "node-pre", "NP",  "leaf",
                                               "node-pre", "VP",   "leaf",     "leaf",     "post"};
    EXPECT_EQ(recording.calls, expected);
}

TEST_F(EngPolTransferTest, NodesMarkedByRulesAreDeleted) {
    struct Row {
        const char* name;
        bool inPostRules;
    };
    // One row marks the period in the middle of the dispatch, the other after it; both marks must
    // be honoured by the same clean-up.
    const Row rows[] = {{"marked by a category rule", false}, {"marked by a post-rule", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row keeps the removal pointer of the previous row, whose tree is
        // gone by now, from being used again.
        RecordingTransfer transfer;
        std::unique_ptr<CParseTree> root(Sentence());
        (row.inPostRules ? transfer.removeInPostRules : transfer.removeInSentenceRule) = period;
        // A sentence node under the root so that the sentence rule runs.
        CParseTree* snt = ParseTreeTools::InsertParent(np, ID_SNT, 0);
        ASSERT_NE(snt, nullptr);
        // The new SNT wraps just the noun phrase so far. Moving the other two under it makes the
        // period a child of the sentence whose rule marks it.
        ParseTreeTools::MoveSubtree(vp, snt, -1);
        ParseTreeTools::MoveSubtree(period, snt, -1);
        CParseTree* result = transfer.ProcessTree(root.get());
        ASSERT_EQ(result, root.get());
        int leaves = 0;
        // The walk visits inner nodes as well as leaves, so a mark left on a phrase would be
        // noticed too.
        std::vector<CParseTree*> stack = {result};
        while (!stack.empty()) {
            CParseTree* n = stack.back();
            stack.pop_back();
            EXPECT_FALSE(ParseTreeTools::IsRemoved(n));
            if (n->IsLeaf()) ++leaves;
            for (CParseTree* c : n->GetChildren()) stack.push_back(c);
        }
        EXPECT_EQ(leaves, 2);   // cat and sleeps; the period is gone
    }
}

// The root is what the caller gets back, so a mark on it is cleared instead of leading to its
// deletion.
TEST_F(EngPolTransferTest, RemovedRootKeepsItsTreeAndLosesTheMark) {
    std::unique_ptr<CParseTree> root(Sentence());
    ParseTreeTools::MarkRemoved(root.get(), true);
    CParseTree* result = recording.ProcessTree(root.get());
    ASSERT_EQ(result, root.get());
    EXPECT_FALSE(ParseTreeTools::IsRemoved(root.get()));
    // A removed node is not transferred: neither its rule nor its node pre-rule ran.
    EXPECT_EQ(cat->GetLexemeId(), Eng(1));
    // The three tree-level passes still run over a removed root; what is skipped is the
    // node-by-node part between "sequence" and "post".
    const std::vector<std::string> expected = {"pre", "sequence", "post"};
    EXPECT_EQ(recording.calls, expected);
}

TEST_F(EngPolTransferTest, DispatchByCategory) {
    struct Row {
        const char* name;
        int category;
        std::vector<std::string> calls;
        bool childTranslated;
    };
    // Delimiters get the node pre-rule but are not descended into, so their child keeps Eng(1).
    // The sub-category row shows that the dispatch accepts kinds of delimiter and not just
    // ID_DELIM itself. The last row has no rule of its own, yet its children are transferred.
    const Row rows[] = {
        {"delimiter", ID_DELIM, {"node-pre"}, false},
        {"delimiter sub-category", ID_SEP_DELIM, {"node-pre"}, false},
        {"sentence", ID_SNT, {"node-pre", "SNT", "leaf"}, true},
        {"noun phrase", ID_NP, {"node-pre", "NP", "leaf"}, true},
        {"verb phrase", ID_VP, {"node-pre", "VP", "leaf"}, true},
        {"TVP", ID_TVP, {"node-pre", "TVP", "leaf"}, true},
        {"adjective phrase", ID_ADJP, {"node-pre", "ADJP", "leaf"}, true},
        {"adverb phrase", ID_AP, {"node-pre", "AP", "leaf"}, true},
        {"prepositional phrase", ID_PP, {"node-pre", "PP", "leaf"}, true},
        {"determiner phrase", ID_DP, {"node-pre", "DP", "leaf"}, true},
        {"other category: children", ID_X, {"node-pre", "leaf"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingTransfer transfer;
        std::unique_ptr<CParseTree> node(Word("", {{0, row.category}}));
        // The child is what makes the node an inner one. Without it the node would take the leaf
        // path, and no category would be looked at.
        CParseTree* leaf = Word("cat", {{Eng(1), ID_NOUN}}, node.get());
        EXPECT_EQ(transfer.TransferNode(node.get()), node.get());
        EXPECT_EQ(transfer.calls, row.calls);
        EXPECT_EQ(leaf->GetLexemeId(), row.childTranslated ? Pol(1) : Eng(1));
    }
}

// The leaf check comes before the category dispatch. A childless ID_DELIM is therefore handed to
// TransferLeaf, although a delimiter with children is left as it is.
TEST_F(EngPolTransferTest, LeafNeverReachesACategoryRule) {
    for (int category : {ID_SNT, ID_NP, ID_VP, ID_DELIM}) {
        SCOPED_TRACE(GetCategoryName(category));
        RecordingTransfer transfer;
        std::unique_ptr<CParseTree> leaf(Word("x", {{Eng(1), category}}));
        EXPECT_EQ(transfer.TransferNode(leaf.get()), leaf.get());
        EXPECT_EQ(transfer.calls, std::vector<std::string>{"leaf"});
    }
}

// The removed check applies in TransferNode itself, not just in ProcessTree: the node comes back
// unchanged and its leaf stays English.
TEST_F(EngPolTransferTest, RemovedNodeSkipsTheNodePreRule) {
    std::unique_ptr<CParseTree> node(Word("", {{0, ID_NP}}));
    CParseTree* leaf = Word("cat", {{Eng(1), ID_NOUN}}, node.get());
    ParseTreeTools::MarkRemoved(node.get(), true);
    EXPECT_EQ(recording.TransferNode(node.get()), node.get());
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(leaf->GetLexemeId(), Eng(1));
}

TEST_F(EngPolTransferTest, FixedTranslationOfALeaf) {
    dictionary.Add(Eng(5), Pol(2));
    std::unique_ptr<CParseTree> leaf(Word("cat", {{Eng(1), ID_NOUN}}));
    // The Polish lexeme is given by the caller and put on the same node, which is returned.
    EXPECT_EQ(recording.TransferLeafAs(leaf.get(), Pol(1)), leaf.get());
    EXPECT_EQ(leaf->GetLexemeId(), Pol(1));
}

TEST_F(EngPolTransferTest, LoadDataKeepsTheDirectionAndReportsTheRection) {
    struct Row {
        const char* name;
        bool reversed;
    };
    const Row rows[] = {{"English to Polish", false}, {"called while Polish to English", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The direction is shared state outside the transfer object. The first row sets nothing
        // and relies on English to Polish being in force already.
        if (row.reversed) SetLanguageDirection(kPolish, kEnglish);
        // The cache is dropped after the direction is set and before the object is built, so that
        // languages cached for an earlier direction do not carry over into this row.
        CTransferBase::ResetCachedLanguages();
        CEngPolTransfer transfer;
        // The fake modules hold no rection data: nothing is loaded.
        EXPECT_FALSE(transfer.LoadData());
        // Whatever direction the caller had must still be in force after LoadData, even when it is
        // the opposite of the one this class translates.
        EXPECT_EQ(GetLanguageDirection()->source, row.reversed ? kPolish : kEnglish);
        EXPECT_EQ(GetLanguageDirection()->target, row.reversed ? kEnglish : kPolish);
    }
}

} // namespace
