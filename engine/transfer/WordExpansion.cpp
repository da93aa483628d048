// Expansion of compound and shared source words into phrases of their parts,
// and the pass that pushes a node's agreement attributes down its heads.
#include "WordExpansion.h"

#include "CategoryIds.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Property.h"
#include "Tagger.h"
#include "TreeStage.h"

#include <algorithm>
#include <vector>

namespace {

// The ids of the leaf's list property of the type; null when it has none.
const std::vector<int>* IdList(CParseTree* leaf, int type) {
    const auto* property = dynamic_cast<const CIdVectorProperty*>(leaf->FindProperty(type));
    return property ? &property->GetIds() : nullptr;
}

// Copies the leaf's BLOCK-DATA, when it has one, onto every part's subtree.
void CopyBlockInfo(CParseTree* leaf, const std::vector<CParseTree*>& parts) {
    const auto* block = dynamic_cast<const CBlockInfoProperty*>(leaf->FindProperty(ID_BLOCK_DATA));
    if (!block)
        return;
    for (CParseTree* part : parts)
        ParseTreeTools::AddBlockInfoToSubtree(part, ID_BLOCK_DATA, block->GetBlockInfo());
}

// The piece is the English "non" of a compound word.
bool IsNon(CParseTree* piece) {
    CString text = piece->GetText();
    text.MakeLower();
    return text == "non";
}

// The leaf takes the category of its parent (it now heads the pieces).
void TakeParentCategory(CParseTree* leaf) {
    CParseTree* parent = leaf->GetParent();
    if (parent && parent->GetSyntForm() && leaf->GetSyntForm())
        leaf->SetCategory(parent->GetCategory());
}

}  // namespace

CParseTree* CWordExpansion::CreatePart(int lexemeId) {
    CParseTree* part = CreateTreeNode(lexemeId, 0, 0, nullptr);
    CLanguageModule* source = GetSourceLanguageModule();
    if (CAbstractTagger* tagger = source ? source->GetTagger() : nullptr)
        tagger->AnalyseLexeme(lexemeId, part);
    return part;
}

CParseTree* CWordExpansion::MakeVerbPartAdjectival(CParseTree* part) {
    if (m_transferNode)
        if (CParseTree* transferred = m_transferNode(part))
            part = transferred;
    if (!part->GetSyntForm() || !part->IsCategoryA(ID_VERB))
        return part;
    int lexeme = part->GetLexemeId();
    m_stage.MakeActiveParticiple(part);
    if (part->GetLexemeId() != lexeme)
        return part;
    m_stage.MakePassiveParticiple(part);
    if (part->GetLexemeId() != lexeme)
        return part;
    m_stage.MakeVerbalNoun(part);
    return part;
}

// An expansion changes its own leaf only (the leaf gets children, the words
// it splits into are made without a parent): the leaves are collected once,
// in tree order.
void CWordExpansion::ExpandCompoundWords(CParseTree* node) {
    if (!node)
        return;
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        ExpandCompoundWord(leaf);
}

void CWordExpansion::ExpandCompoundWord(CParseTree* node) {
    const std::vector<int>* ids = IdList(node, ID_COMPOUND_WORD);
    if (!ids || ids->empty())
        return;

    std::vector<CParseTree*> parts;
    for (size_t i = 0; i < ids->size(); ++i) {
        CParseTree* part = CreatePart((*ids)[i]);
        if (i + 1 < ids->size())
            ParseTreeTools::AddIntPropertyToSubtree(part, ID_PART_OF_COMPOUND_WORD, 0);
        parts.push_back(part);
    }
    if (parts.size() == 2 && parts[0]->GetSyntForm() && parts[1]->GetSyntForm() &&
        parts[0]->IsCategoryA(ID_VERB) && parts[1]->IsCategoryA(ID_NOUN))
        parts[0] = MakeVerbPartAdjectival(parts[0]);

    // "non-payment", "non-members": "non" is the Polish "nie-" written
    // together with the head ("niezapłata"); it stays with its noun, before
    // it, and never goes to the verb.
    const bool negatedNoun = parts.size() == 2 && IsNon(parts[0]) && parts[1]->GetSyntForm() &&
                             parts[1]->IsCategoryA(ID_NOUN);
    std::reverse(parts.begin(), parts.end());
    // An adjective of pieces ("highly-qualified", "newly-built") keeps the
    // English order; its last piece, the adjective or participle, heads an
    // adjective phrase that agrees with the noun as one adjective would.
    CParseTree* last = parts.back();
    const bool adjective = parts.size() >= 2 && node->GetSyntForm() && node->IsCategoryA(ID_ADJ) &&
                           last->GetSyntForm() && (last->IsCategoryA(ID_ADJ) || last->IsCategoryA(ID_VERB));
    for (CParseTree* part : parts)
        part->SetSyntRole(ID_MOD);
    CParseTree* head = adjective ? last : parts.front();
    head->SetSyntRole(ID_PRED);
    if (negatedNoun) {
        std::swap(parts[0], parts[1]);
        ParseTreeTools::MarkCompoundWordWithRq(parts[0]);
    }

    // The head takes the word's number and person ("non-smokers" stays plural).
    if (adjective)
        node->SetCategory(ID_ADJP);
    else
        TakeParentCategory(node);
    ParseTreeTools::CopyMorphForms(node, head);
    CopyBlockInfo(node, parts);
    for (CParseTree* part : parts)
        node->InsertChild(part, -1);
}

void CWordExpansion::ExpandSharedWords(CParseTree* node) {
    if (!node)
        return;
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        ExpandSharedWord(leaf);
}

void CWordExpansion::ExpandSharedWord(CParseTree* node) {
    const std::vector<int>* list = IdList(node, ID_SHARED_WORD);
    if (!list || list->size() < 2)
        return;
    const std::vector<int> ids = *list;
    const int mode = ids.front();

    std::vector<CParseTree*> parts;
    for (size_t i = 1; i < ids.size(); ++i) {
        CParseTree* part = CreatePart(ids[i]);
        if (mode == 1 && i + 1 < ids.size())
            ParseTreeTools::AddIntPropertyToSubtree(part, ID_PART_OF_COMPOUND_WORD, 0);
        parts.push_back(part);
    }
    std::reverse(parts.begin(), parts.end());
    for (CParseTree* part : parts)
        part->SetSyntRole(ID_MOD);
    (mode == 0 ? parts.front() : parts.back())->SetSyntRole(ID_PRED);

    for (CSyntForm* reading : node->GetSyntForms())
        if (reading)
            reading->SetLexemeId(0);
    CParseTree* copy = node->CloneNode();
    copy->SetSyntRole(ID_MOD);
    TakeParentCategory(node);
    CopyBlockInfo(node, parts);
    if (mode != 0)
        node->InsertChild(copy, -1);
    for (CParseTree* part : parts)
        node->InsertChild(part, -1);
    if (mode == 0)
        node->InsertChild(copy, -1);
}

void CWordExpansion::PushAgreementDown(CParseTree* node) {
    if (!node)
        return;
    std::vector<CParseTree*> nodes;
    node->CollectNodes(nodes);
    for (CParseTree* inner : nodes) {
        if (inner->IsLeaf() || !inner->GetSyntForm())
            continue;
        for (int key : {ID_NUMBER, ID_GENDER, ID_TENSE, ID_PERSON})
            ParseTreeTools::CopyAttribute(inner, inner, key);
    }
}
