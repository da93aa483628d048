// CTreeRuleSet: language-independent frame of the rule sets that repair a
// finished parse tree, by restructuring it in place or by narrowing readings
// and having the owner parse the sentence again one mode level deeper.
#pragma once

#include "TreeRuleOwner.h"
#include "TreeStage.h"

#include <vector>

class CParseTree;

class CTreeRuleSet : public CTreeStage {
public:
    // Rules run at modes 0 to this; a deeper parse comes back untouched.
    static constexpr int kMaxRuleMode = 5;

    // The owner (not owned) runs the rule set and parses again for it.
    explicit CTreeRuleSet(CTreeRuleOwner* owner);
    ~CTreeRuleSet() override = default;
    CTreeRuleSet(const CTreeRuleSet&) = delete;
    CTreeRuleSet& operator=(const CTreeRuleSet&) = delete;

    // Both passes over the tree, then the sweep of removed nodes. Gives the
    // tree to use instead (possibly a new parse; the old tree is then
    // deleted), or null when a reparse found no words.
    CParseTree* Process(CParseTree* tree);

    // Rules over the whole tree; the base gives the tree back unchanged.
    virtual CParseTree* Pass1(CParseTree* tree);
    // Rules over a node and its subtree; a new tree when a rule had the
    // sentence parsed again, else null. The base gives the node back.
    virtual CParseTree* Pass2(CParseTree* node);
    // Takes the words out of the node's subtree (null: the current tree),
    // deletes the rest of it and parses the words again in their sentence
    // order at the owner's mode + 1. Null when there is nothing to parse.
    virtual CParseTree* ReparseTree(CParseTree* node);
    // The owner's parse of the words at its mode + 1; null when none.
    virtual CParseTree* Reparse(const std::vector<CParseTree*>& words);

    // Appends, left to right, every node of the subtree (the node included)
    // that is a leaf or carries PHRASE-TREE, not looking below such a node.
    static void CollectWords(CParseTree* node, std::vector<CParseTree*>& words);
    // Adds PHRASE-TREE = 0 to a node that has none.
    static void MarkPhraseTree(CParseTree* node);

    CTreeRuleOwner* GetOwner() const { return m_pOwner; }
    CParseTree* GetCurrentTree() const { return m_pCurrentTree; }

protected:
    CTreeRuleOwner* m_pOwner;               // not owned
    CParseTree* m_pCurrentTree = nullptr;   // not owned; the tree Process works on

private:
    // Counts the subtrees ReparseTree deleted, so that Process can tell that
    // its tree is gone when a reparse came back empty.
    int m_nTreesConsumed = 0;
};
