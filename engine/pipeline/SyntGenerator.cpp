// Common base of the syntactic generators: default loading, tree preparation and leaf lay-out.
#include "SyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "Property.h"
#include "WinTypes.h"

#include <algorithm>

namespace {

// Phrase categories whose leftover leaves carry no words.
bool IsWordlessPhraseCategory(int category)
{
    switch (category) {
    case ID_VP:
    case ID_TVP:
    case ID_NP:
    case ID_ADJP:
    case ID_AP:
    case ID_PP:
    case ID_SNT:
        return true;
    default:
        return false;
    }
}

// Number of the node's TO-LINK properties.
int CountPendingDerivations(const CParseTree* node)
{
    int count = 0;
    for (const CProperty* property : node->GetProperties())
        if (property && property->GetType() == ID_TO_LINK)
            ++count;
    return count;
}

// Deletes every TO-LINK property of the node after the first `keep` ones.
void DropPendingDerivationsAfter(CParseTree* node, int keep)
{
    std::vector<CProperty*>& properties = node->GetProperties();
    int seen = 0;
    for (auto it = properties.begin(); it != properties.end();) {
        CProperty* property = *it;
        if (property && property->GetType() == ID_TO_LINK && seen++ >= keep) {
            delete property;
            it = properties.erase(it);
        } else {
            ++it;
        }
    }
}

// True when the lexeme belongs to the running target language and is not a phrase id.
bool IsTargetWordLexeme(int lexemeId)
{
    const int language = static_cast<int>(static_cast<unsigned>(lexemeId) & 0xF0000000u);
    const int kind = (lexemeId >> 20) & 0x3F;
    return language == GetLanguageDirection()->target && kind != 3;
}

} // namespace

CSyntGenerator::~CSyntGenerator() = default;

int CSyntGenerator::Load()
{
    return TRUE;
}

void CSyntGenerator::Generate(CParseTree* tree, std::vector<CParseTree*>& nodes)
{
    if (!tree)
        return;
    if (tree->IsLeaf()) {
        nodes.push_back(tree);
        return;
    }

    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    // A phrase left without words is dropped unless it stands for a target phrase.
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(),
                                [](CParseTree* leaf) {
                                    return IsWordlessPhraseCategory(leaf->GetCategory()) &&
                                           !leaf->FindProperty(ID_DESTINATION_PHRASE);
                                }),
                 leaves.end());

    // A word capitalised only for opening the source sentence loses the mark elsewhere.
    for (size_t i = 1; i < leaves.size(); ++i) {
        CParseTree* leaf = leaves[i];
        if (IsCategoryA(leaf->GetCategory(), ID_DELIM))
            continue;
        if (!leaf->FindProperty(ID_MARKED_CAPITALIZATION))
            continue;
        if (leaf->FindProperty(ID_BLOCK_POS) && leaf->GetPropertyValue(ID_BLOCK_POS) == 0)
            leaf->RemoveProperties(ID_MARKED_CAPITALIZATION);
    }

    nodes.insert(nodes.end(), leaves.begin(), leaves.end());
}

CParseTree* CSyntGenerator::PrepareTree(CParseTree* tree)
{
    if (!tree)
        return tree;
    LiftHeadLexemes(tree);
    ApplyPendingDerivations(tree);
    return tree;
}

void CSyntGenerator::LiftHeadLexemes(CParseTree* node)
{
    if (node->IsLeaf())
        return;
    for (CParseTree* child : node->GetChildren()) {
        if (!child)
            continue;
        LiftHeadLexemes(child);
        if (child->GetSyntRole() == ID_PRED)
            node->SetLexemeId(child->GetLexemeId());
    }
}

void CSyntGenerator::ApplyPendingDerivations(CParseTree* node)
{
    if (IsTargetWordLexeme(node->GetLexemeId())) {
        while (node->FindProperty(ID_TO_LINK)) {
            const int value = node->GetPropertyValue(ID_TO_LINK);
            const int count = CountPendingDerivations(node);
            if (value < 10000)
                DeriveLexeme(node, value, false);
            else
                DeriveLexeme(node, value - 10000, true);
            DropPendingDerivationsAfter(node, count);
            node->RemoveProperty(ID_TO_LINK);
        }
    }
    // The derivation may rebuild a subtree, so the children are re-read at every step.
    for (size_t i = 0; i < node->GetChildren().size(); ++i)
        if (CParseTree* child = node->GetChildren()[i])
            ApplyPendingDerivations(child);
}
