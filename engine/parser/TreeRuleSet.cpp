// The frame of the tree rule sets: processing order, word collection and
// the reparse of a tree's words in their sentence order.
#include "TreeRuleSet.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "Property.h"

#include <algorithm>
#include <utility>

CTreeRuleSet::CTreeRuleSet(CTreeRuleOwner* owner) : m_pOwner(owner) {}

CParseTree* CTreeRuleSet::Process(CParseTree* tree) {
    if (!m_pOwner || m_pOwner->GetMode() > kMaxRuleMode)
        return tree;
    m_pCurrentTree = tree;
    tree = Pass1(tree);
    if (!tree)
        return nullptr;
    const int consumedBefore = m_nTreesConsumed;
    CParseTree* result = Pass2(tree);
    if (result)
        tree = result;
    else if (m_nTreesConsumed != consumedBefore)
        // A second-pass reparse deleted the tree and found no words to parse.
        return nullptr;
    RemoveMarkedNodes(tree);
    return tree;
}

CParseTree* CTreeRuleSet::Pass1(CParseTree* tree) { return tree; }

CParseTree* CTreeRuleSet::Pass2(CParseTree* node) { return node; }

CParseTree* CTreeRuleSet::Reparse(const std::vector<CParseTree*>& words) {
    CParseTree* result = nullptr;
    if (m_pOwner)
        m_pOwner->Parse(words, result, m_pOwner->GetMode() + 1);
    return result;
}

void CTreeRuleSet::CollectWords(CParseTree* node, std::vector<CParseTree*>& words) {
    if (!node)
        return;
    if (node->IsLeaf() || node->FindProperty(ID_PHRASE_TREE)) {
        words.push_back(node);
        return;
    }
    for (CParseTree* child : node->GetChildren())
        CollectWords(child, words);
}

void CTreeRuleSet::MarkPhraseTree(CParseTree* node) {
    if (node && !node->FindProperty(ID_PHRASE_TREE))
        node->AddProperty(new CIntProperty(ID_PHRASE_TREE, 0));
}

CParseTree* CTreeRuleSet::ReparseTree(CParseTree* node) {
    if (!node)
        node = m_pCurrentTree;
    if (!node)
        return nullptr;

    std::vector<CParseTree*> words;
    CollectWords(node, words);

    // Take every word out; empty categories and removed words go.
    bool nodeIsWord = false;
    std::vector<CParseTree*> kept;
    for (CParseTree* word : words) {
        if (word == node)
            nodeIsWord = true;
        DetachFromParent(word);
        if (HasReference(word) || IsRemoved(word)) {
            delete word;
            continue;
        }
        word->GetSyntRoles().clear();
        kept.push_back(word);
    }

    // The rest of the old tree goes (a word that was the node itself has
    // been kept or deleted above).
    if (!nodeIsWord) {
        DetachFromParent(node);
        delete node;
    }
    if (node == m_pCurrentTree)
        m_pCurrentTree = nullptr;
    ++m_nTreesConsumed;

    // Sentence order: a word's saved position, a phrase by the position of
    // its first leaf, otherwise its place in the kept list. Ordering by that
    // key keeps every word even when two claim one slot or one has none.
    std::vector<std::pair<int, CParseTree*>> slots;
    slots.reserve(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        CParseTree* word = kept[k];
        int slot = static_cast<int>(k);
        if (word->FindProperty(ID_SAVE_POSITION)) {
            slot = word->GetPropertyValue(ID_SAVE_POSITION);
        } else if (word->FindProperty(ID_PHRASE_TREE)) {
            CParseTree* leaf = FindFirstLeaf(word);
            if (leaf && leaf->FindProperty(ID_SAVE_POSITION))
                slot = leaf->GetPropertyValue(ID_SAVE_POSITION);
        }
        slots.emplace_back(slot, word);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<CParseTree*> placed;
    placed.reserve(slots.size());
    for (auto& [slot, word] : slots) {
        word->SetParent(nullptr);
        placed.push_back(word);
    }
    if (!m_pOwner) {
        for (CParseTree* word : placed)
            delete word;
        return nullptr;
    }
    return Reparse(placed);
}
