// The English syntactic generator frame: loading, pass order and the category dispatch.
#include "EngSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "Property.h"

#include <algorithm>

const char* const g_definiteArticleNouns[10] = {
    "I-ENOUN0_sun",
    "I-EPN_Sun",
    // (The names of the other planets take none: "Mars is red".)
    "I-EPN_Moon",
    "I-ENOUN0_internet",
    // Further things of which there is one: "the moon", "the sky".
    "I-ENOUN0_moon",
    "I-ENOUN0_sky",
    "I-ENOUN0_universe",
    "I-ENOUN0_horizon",
    // "Koło zmieniło świat": the wheel changed the world.
    "I-ENOUN0_world",
    // The body that keeps order: "zadzwonił na policję": he called the police.
    "I-ENOUN0_police",
};

namespace {

// The words the passes over the whole tree after the rules act on: they do
// nothing in a sentence without them.
struct CWholeTreeWords {
    bool increasingly = false;  // "increasingly": the two comparative passes
    bool heOrShe = false;       // "he" or "she": the pronouns for things
};

// Looks through the leaves of the subtree for the words (ids of ERROR match nothing).
void FindWholeTreeWords(const CParseTree* node, int increasingly, int he, int she, CWholeTreeWords& found)
{
    if (node->IsLeaf()) {
        const int lexeme = node->GetLexemeId();
        found.increasingly = found.increasingly || (lexeme == increasingly && increasingly != ID_ERROR);
        found.heOrShe = found.heOrShe || ((lexeme == he || lexeme == she) && he != ID_ERROR && she != ID_ERROR);
        return;
    }
    for (const CParseTree* child : node->GetChildren())
        if (child != nullptr)
            FindWholeTreeWords(child, increasingly, he, she, found);
}

bool IsQuotationMark(const CParseTree* node)
{
    return node != nullptr && node->IsLeaf() && IsCategoryA(node->GetCategory(), ID_BAL_DELIM) &&
           node->GetText() != CString("(") && node->GetText() != CString(")");
}

// A clause in quotation marks, SNT [":MOD SNT:PRED ":MOD ...], opens with a
// capital in English as a sentence does (He said: "I won't come"). When the
// source's first quoted word had one, the capital is the quotation's: it
// leaves that word where the translation moved it and goes to the first word.
void CapitaliseQuotedClauses(CParseTree* node)
{
    if (node->IsLeaf())
        return;
    const std::vector<CParseTree*>& children = node->GetChildren();
    if (IsCategoryA(node->GetCategory(), ID_SNT) && children.size() >= 3 && IsQuotationMark(children[0]) &&
        children[1] != nullptr && IsCategoryA(children[1]->GetCategory(), ID_SNT) && IsQuotationMark(children[2])) {
        const int opening = children[0]->GetPropertyValue(ID_BLOCK_POS);
        std::vector<CParseTree*> leaves;
        children[1]->CollectLeaves(leaves);
        CParseTree* firstWord = nullptr;   // the translation's first word
        CParseTree* sourceFirst = nullptr; // the word the source's quotation opened with
        for (CParseTree* leaf : leaves) {
            const int category = leaf == nullptr ? ID_DELIM : leaf->GetCategory();
            if (IsCategoryA(category, ID_DELIM) || IsCategoryA(category, ID_SNT) || IsCategoryA(category, ID_NP) ||
                IsCategoryA(category, ID_VP) || IsCategoryA(category, ID_TVP) || IsCategoryA(category, ID_PP) ||
                IsCategoryA(category, ID_ADJP) || IsCategoryA(category, ID_AP))
                continue;
            if (firstWord == nullptr)
                firstWord = leaf;
            if (!leaf->FindProperty(ID_BLOCK_POS))
                continue;
            const int position = leaf->GetPropertyValue(ID_BLOCK_POS);
            if (position > opening &&
                (sourceFirst == nullptr || position < sourceFirst->GetPropertyValue(ID_BLOCK_POS)))
                sourceFirst = leaf;
        }
        if (firstWord != nullptr && sourceFirst != nullptr && sourceFirst->FindProperty(ID_MARKED_CAPITALIZATION)) {
            const int position = sourceFirst->GetPropertyValue(ID_BLOCK_POS);
            for (CParseTree* leaf : leaves)
                if (leaf != nullptr && leaf != firstWord && leaf->FindProperty(ID_BLOCK_POS) &&
                    leaf->GetPropertyValue(ID_BLOCK_POS) == position)
                    leaf->RemoveProperties(ID_MARKED_CAPITALIZATION);
            if (!firstWord->FindProperty(ID_MARKED_CAPITALIZATION))
                firstWord->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
        }
    }
    for (CParseTree* child : children)
        if (child != nullptr)
            CapitaliseQuotedClauses(child);
}

} // namespace

CEngSyntGenerator::~CEngSyntGenerator() = default;

int CEngSyntGenerator::Load()
{
    if (GetLanguageDirection()->target != kEnglishLanguageId)
        SetLanguageDirection(0, 0);

    m_definiteArticleNounIds.clear();
    for (const char* ident : g_definiteArticleNouns)
        m_definiteArticleNounIds.push_back(GetCategoryId(ident));
    std::sort(m_definiteArticleNounIds.begin(), m_definiteArticleNounIds.end());

    return CSyntGenerator::Load();
}

void CEngSyntGenerator::Generate(CParseTree* tree, std::vector<CParseTree*>& nodes)
{
    if (!tree)
        return;
    PrepareTree(tree);
    TransformNode(tree);
    // The passes below only remove words or add comparatives and "and", so
    // the words they need are looked for once, before them.
    CWholeTreeWords words;
    FindWholeTreeWords(tree, GetCategoryId("I-EADV0_increasingly"), GetCategoryId("I-EPER-PRON_he"),
                       GetCategoryId("I-EPER-PRON_she"), words);
    if (words.increasingly) {
        DropIncreasinglyBeforeRepetition(tree);
        RepeatComparatives(tree);
    }
    if (words.heOrShe)
        ThingPronounsAsIt(tree);
    tree = RemoveMarkedNodes(tree);
    CapitaliseQuotedClauses(tree);
    CSyntGenerator::Generate(tree, nodes);
}

CParseTree* CEngSyntGenerator::TransformNode(CParseTree* node)
{
    if (!node || IsRemoved(node))
        return node;
    if (node->IsLeaf())
        return TransformLeaf(node);

    const int category = node->GetCategory();
    if (IsCategoryA(category, ID_DELIM))
        return node;
    if (IsCategoryA(category, ID_SNT))
        return TransformClause(node);
    if (IsCategoryA(category, ID_NP))
        return TransformNounPhrase(node);
    if (IsCategoryA(category, ID_VP))
        return TransformVerbPhrase(node);
    if (IsCategoryA(category, ID_ADJP))
        return TransformAdjectivePhrase(node);
    if (IsCategoryA(category, ID_AP))
        return TransformAdverbPhrase(node);
    if (IsCategoryA(category, ID_PP))
        return TransformPrepositionalPhrase(node);
    if (IsCategoryA(category, ID_DP))
        return TransformDeterminerPhrase(node);
    if (IsCategoryA(category, ID_TVP))
        return TransformTensedVerbPhrase(node);
    return TransformChildren(node);
}

CParseTree* CEngSyntGenerator::TransformLeaf(CParseTree* leaf)
{
    return leaf;
}

CParseTree* CEngSyntGenerator::TransformChildren(CParseTree* node)
{
    if (!node)
        return node;
    std::vector<CParseTree*>& children = node->GetChildren();
    // The count is re-read at every step: rules may insert children while the walk goes on.
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        CParseTree* replacement = TransformNode(child);
        // Only a child that still stands at i is replaced (and deleted); no result keeps the child.
        if (!replacement || replacement == child || i >= children.size() || children[i] != child)
            continue;
        node->ReplaceChildAt(static_cast<int>(i), replacement, true);
    }
    return node;
}

bool CEngSyntGenerator::IsDefiniteArticleNoun(CParseTree* node) const
{
    if (!node || !node->GetSyntForm())
        return false;
    return std::binary_search(m_definiteArticleNounIds.begin(), m_definiteArticleNounIds.end(),
                              node->GetLexemeId());
}
