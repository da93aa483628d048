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
// Both ids are single high bits; kPolishNegation (0x10200007) carries the Polish one.
constexpr int kPolish = 0x10000000;
}  // namespace

bool CPolEngTransfer::LoadData() {
    const CLanguageDirection* direction = GetLanguageDirection();
    // Only the exact English-to-Polish pair is turned round. It happens before the check below,
    // which works on the current pair.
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
        // A null answer means the leaf was not transferred, and the Polish node then stands in for
        // "not" in the reordering.
        CParseTree* english = TransferLeafAs(negation, GetCategoryId("I-ENEG-ADV_not"));
        if (english == nullptr)
            english = negation;
        // The parents are tested again because the leaf transfer may hand back another node. Only
        // a negation before its verb is swapped: [not, know] becomes [know, not], while [know,
        // not] stays.
        if (english->GetParent() == node && pred->GetParent() == node &&
            node->GetChildIndex(english) < node->GetChildIndex(pred))
            SwapNodes(english, pred);
    }
    return ::CPolEngTransfer::TransferVerbGroup(node);
}

CParseTree* CPolEngTransfer::GatherNegatedVerb(CParseTree* vp) {
    CParseTree* negation = FindChild(vp, ID_NEG_ADV, ID_MOD);
    // An existing TVP in the PRED role ends the work here, so a phrase is not grouped twice.
    if (!negation || !negation->IsLeaf() || negation->GetLexemeId() != kPolishNegation || FindChild(vp, ID_TVP, ID_PRED))
        return nullptr;
    CParseTree* verb = GetLiveSibling(negation, 1);
    if (!verb || !verb->IsLeaf() ||
        !(verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_MODAL) || verb->IsCategoryA(ID_AUX)))
        return nullptr;
    // The verb's role is read here, before it becomes PRED below. VP[NEG-ADV, VERB] turns into
    // VP[TVP[NEG-ADV, VERB]], with the TVP in the verb's old role.
    CParseTree* group = InsertParent(verb, ID_TVP, verb->GetSyntRole());
    if (!group)
        return nullptr;
    // The group is named after its verb, as the rules that read TVPs expect.
    group->SetLexemeId(verb->GetLexemeId());
    verb->SetSyntRole(ID_PRED);
    // The node is only detached, since the next line puts it into the group. Index 0 keeps it
    // before the verb, the order TransferVerbGroup looks for.
    vp->RemoveChild(negation, false);
    group->InsertChild(negation, 0);
    group->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    return group;
}

void CPolEngTransfer::DropRepeatedWill(CParseTree* vp) {
    const int will = GetCategoryId("I-EMODAL_will");
    // Without a usable id for "will" nothing could be matched, so the phrase is left alone.
    if (vp == nullptr || will == kCategoryError || will == 0)
        return;
    CParseTree* outer = FindChildWithLexeme(vp, ID_MODAL, ID_MOD, will);
    CParseTree* inner = FindChild(vp, ID_VP, ID_PRED);
    // The outer one stays: the subject pronoun is made from its person.
    if (CParseTree* repeated = outer && inner ? FindChildWithLexeme(inner, ID_MODAL, ID_MOD, will) : nullptr)
        MarkSubtreeRemoved(repeated, false);
}

CParseTree* CPolEngTransfer::TransferVerbPhrase(CParseTree* node) {
    if (node == nullptr)
        return nullptr;
    // This has to come first: it may create the very TVP that the next line looks for.
    GatherNegatedVerb(node);
    CParseTree* group = FindChild(node, ID_TVP, ID_PRED);
    const int wanting = GetCategoryId(CP1250("I-PV-chcieć"));
    // The negation is the phrase's, or (as the parser attaches it) the verb
    // group's that GatherNegatedVerb made.
    const bool negatedWish = group && group->GetLexemeId() == wanting &&
                             group->GetMorphValue(ID_CONDIT) == ID_F_CONDIT_Y &&
                             (node->HasMorphValue(ID_NEG, ID_F_NEG_Y) || group->HasMorphValue(ID_NEG, ID_F_NEG_Y));
    // The wish was tested above on the Polish lexeme and its conditional mark, which the transfer
    // may replace. From here on only the result is used, as it may be another node.
    CParseTree* result = ::CPolEngTransfer::TransferVerbPhrase(node);
    DropRepeatedWill(result);
    if (!negatedWish || result == nullptr)
        return result;
    // "would" is searched by lexeme first; the search by text covers a missing lexeme or a modal
    // that carries only its text.
    const int would = LookupLexeme("would", ID_MODAL, 0, 0, false);
    CParseTree* modal = would ? FindDescendantWithLexeme(result, ID_MODAL, ID_MOD, would) : nullptr;
    if (modal == nullptr)
        modal = FindDescendantByText(result, ID_MODAL, ID_MOD, "would");
    if (modal == nullptr)
        return result;
    modal->SetLexemeId(GetCategoryId("I-ECONTRACTION_wouldn't"));
    // "wouldn't" carries the negation: the group's own "not" goes, and the
    // wish is "like" ("I wouldn't like it", not "I would not want it").
    if (CParseTree* tensed = modal->GetParent(); tensed && tensed->IsCategoryA(ID_TVP)) {
        if (CParseTree* no = FindChildWithLexeme(tensed, ID_NEG_ADV, ID_MOD, GetCategoryId("I-ENEG-ADV_not")))
            MarkSubtreeRemoved(no, false);
        // The group no longer counts as negated, so the negation is not expressed a second time.
        tensed->SetMorphValue(ID_NEG, ID_F_NEG_N);
        const int like = GetCategoryId("I-EVERB_like");
        if (CParseTree* verb = FindChild(tensed, ID_VERB, ID_PRED); verb && like != kCategoryError && like != 0)
            verb->SetLexemeId(like);
    }
    return result;
}

}  // namespace Edition31
