// The 3.1 Polish-to-English transfer: data check, verb-group negation and
// the negated "would like".
#include "PolEngTransfer31.h"

#include "CategoryIds.h"
#include "CategoryTable31.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguagePair31.h"
#include "ParseTree.h"

namespace Edition31 {

namespace {
constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
}  // namespace

bool CPolEngTransfer::LoadData() {
    const CLanguageDirection* direction = GetLanguageDirection();
    if (direction->source == kEnglish && direction->target == kPolish)
        SetLanguageDirection(kPolish, kEnglish);
    return LoadRection();
}

CParseTree* CPolEngTransfer::TransferVerbGroup(CParseTree* node) {
    if (node == nullptr)
        return nullptr;
    CParseTree* negation = FindChild(node, ID_NEG_ADV, ID_MOD);
    CParseTree* pred = FindChildWithRole(node, ID_PRED);
    if (negation && pred && negation->GetLexemeId() == kPolishNegation) {
        CParseTree* english = TransferLeafAs(negation, GetCategoryId("I-ENEG-ADV_not"));
        if (english == nullptr)
            english = negation;
        if (english->GetParent() == node && pred->GetParent() == node &&
            node->GetChildIndex(english) < node->GetChildIndex(pred))
            SwapNodes(english, pred);
    }
    return ::CPolEngTransfer::TransferVerbGroup(node);
}

CParseTree* CPolEngTransfer::TransferVerbPhrase(CParseTree* node) {
    if (node == nullptr)
        return nullptr;
    CParseTree* group = FindChild(node, ID_TVP, ID_PRED);
    const int wanting = GetCategoryId(CP1250("I-PV-chcieć"));
    const bool negatedWish = group && group->GetLexemeId() == wanting &&
                             group->GetMorphValue(ID_CONDIT) == ID_F_CONDIT_Y &&
                             node->HasMorphValue(ID_NEG, ID_F_NEG_Y);
    CParseTree* result = ::CPolEngTransfer::TransferVerbPhrase(node);
    if (!negatedWish || result == nullptr)
        return result;
    const int would = LookupLexeme("would", ID_MODAL, 0, 0, false);
    CParseTree* modal = would ? FindDescendantWithLexeme(result, ID_MODAL, ID_MOD, would) : nullptr;
    if (modal == nullptr)
        modal = FindDescendantByText(result, ID_MODAL, ID_MOD, "would");
    if (modal != nullptr)
        modal->SetLexemeId(GetCategoryId("I-ECONTRACTION_wouldn't"));
    return result;
}

}  // namespace Edition31
