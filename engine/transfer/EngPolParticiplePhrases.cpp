// English -ing and -ed phrases said with a Polish participle.
#include "EngPolParticiplePhrases.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "LiteralIdCache.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"

#include <algorithm>
#include <vector>

namespace {

using PT = ParseTreeTools;

CLiteralIdCache g_literalIds;

constexpr int kLockBit = 0x400000;
constexpr int kGerForm = 0x20100009;

bool IsLexeme(const CParseTree* node, const char* ident) {
    if (!node) return false;
    const int id = g_literalIds.Get(ident);
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}

}  // namespace

namespace EngPolParticiplePhrases {

void ByGerund(CEngPolTransfer& transfer, CParseTree* pp) {
    if (!pp || PT::IsRemoved(pp) || !pp->IsCategoryA(ID_PP) || !pp->HasSyntRole(ID_MOD)) return;
    CParseTree* parent = PT::GetLiveParent(pp);
    if (!parent || !(parent->IsCategoryA(ID_VP) || parent->IsCategoryA(ID_SNT))) return;
    CParseTree* by = PT::GetLiveChild(pp, 0);
    CParseTree* gerund = PT::GetLiveChild(pp, 1);
    if (!by || !by->IsLeaf() || !IsLexeme(by, "I-EPREP_by") || PT::CountLiveChildren(pp) != 2 ||
        !gerund || !gerund->IsCategoryA(ID_VP) || gerund->GetMorphValue(ID_VB_FORM) != kGerForm)
        return;
    CParseTree* head = PT::FindHeadLeaf(gerund);
    if (!head || !head->IsCategoryA(ID_VERB) || IsLexeme(head, "I-EVERB_be") || IsLexeme(head, "I-EAUX_be")) return;
    // In a passive clause the one who does it is not the subject ("is passed on
    // by touching"): the participle would say it of the subject.
    CParseTree* group = parent->IsCategoryA(ID_VP) ? PT::GetTopOfCategoryChain(parent, ID_VP) : nullptr;
    if (group && group->GetMorphValue(ID_PASSIVE) == ID_F_PASSIVE_Y) return;
    // After the verb it names the means: "poprzez" and the verbal noun
    // ("utrzymuje równowagę poprzez wysyłanie sygnałów").
    if (!(parent->IsCategoryA(ID_SNT) && PT::GetLiveChild(parent, 0) == pp)) {
        const int poprzez = g_literalIds.Get("I-PPREP-poprzez");
        if (poprzez == 0 || poprzez == kCategoryError) return;
        CParseTree* polish = transfer.TransferLeafAs(by, poprzez);
        if (polish && polish != by) pp->ReplaceChild(by, polish, false);
        return;
    }
    PT::MarkSubtreeRemoved(by, false);
    PT::SetAttributeIfUnlocked(gerund, ID_VB_FORM, ID_IMSW_ADV | kLockBit);
}

// A clause on the way up from the node has no verb phrase nor a clause as its
// head: its verb may be one that the parse took for a modifier.
bool InClauseWithoutVerb(CParseTree* node) {
    for (CParseTree* clause = PT::FindAncestorOfCategory(node, ID_SNT); clause;
         clause = PT::FindAncestorOfCategory(clause, ID_SNT))
        if (!PT::FindChild(clause, ID_VP, ID_PRED) && !PT::FindChild(clause, ID_SNT, ID_PRED)) return true;
    return false;
}

void ParticipleAfterNoun(CParseTree* np) {
    if (!np || PT::IsRemoved(np) || !np->IsCategoryA(ID_NP)) return;
    // Only a phrase with a verb phrase that modifies it is looked at further.
    if (std::none_of(np->GetChildren().begin(), np->GetChildren().end(), [](CParseTree* child) {
            return child && child->IsCategoryA(ID_VP) && child->HasSyntRole(ID_MOD);
        }))
        return;
    if (InClauseWithoutVerb(np)) return;
    CParseTree* noun = PT::FindHeadLeaf(np);
    if (!noun || !(noun->IsCategoryA(ID_NOUN) || noun->IsCategoryA(ID_PN))) return;
    for (CParseTree* vp : np->GetChildren()) {
        if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || !vp->HasSyntRole(ID_MOD)) continue;
        CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
        if (!verb || !verb->IsLeaf() || vp->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM ||
            verb->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM)
            continue;
        // After the noun, opening with its verb.
        if (PT::GetLiveChild(vp, 0) != verb || np->GetChildIndex(vp) <= 0) continue;
        CSyntForm* reading = verb->GetSyntForm();
        if (!reading) continue;
        std::vector<CMorphForm*>& forms = reading->GetMorphForms();
        size_t index = forms.size();
        for (size_t i = 0; i < forms.size() && index == forms.size(); ++i)
            if (forms[i] && (forms[i]->GetValue(ID_VB_FORM) & ~kLockBit) == ID_F_PPART_FORM) index = i;
        if (index == forms.size()) continue;
        CMorphForm* form = forms[index];
        forms.erase(forms.begin() + static_cast<long>(index));
        forms.insert(forms.begin(), form);
        PT::SetAttributeIfUnlocked(vp, ID_VB_FORM, ID_F_PPART_FORM);
    }
}

// A noun phrase that says when ("today", "last week"): words of time, or a
// noun of a period.
bool SaysWhen(CParseTree* np) {
    if (!np || PT::IsRemoved(np) || !np->IsCategoryA(ID_NP)) return false;
    CParseTree* head = PT::FindHeadLeaf(np);
    if (!head || !head->IsLeaf()) return false;
    CString word = head->GetOwnText();
    word.MakeLower();
    for (const char* when : {"today", "yesterday", "tomorrow", "tonight"})
        if (word == when) return true;
    for (const char* name : {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"}) {
        const int id = g_literalIds.Get(name);
        if (id != kCategoryError && id != 0 && head->GetLexemeId() != 0 && IsCategoryA(head->GetLexemeId(), id))
            return true;
    }
    return false;
}

void LooseSubject(CParseTree* clause) {
    if (!clause || PT::IsRemoved(clause) || !clause->IsCategoryA(ID_SNT) || PT::FindChild(clause, ID_SNT, ID_PRED))
        return;
    CParseTree* np = PT::GetLiveChild(clause, 0);
    CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
    // "Jonny Reid, the driver, today made history": the parse may take the
    // word of time right before the verb for the subject.
    CParseTree* when = PT::FindChildWithRole(clause, ID_SUBJ);
    if (when && !(when != np && PT::GetLiveSibling(when, 1) == vp && SaysWhen(when))) return;
    if (!np || !np->IsCategoryA(ID_NP) || np->IsLeaf() || !vp || vp->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM ||
        !(vp->GetMorphValue(ID_TENSE) == ID_F_PAST || vp->GetMorphValue(ID_TENSE) == ID_F_PRESENT))
        return;
    // "Tom, sit down.": a name called before an imperative is no subject.
    if (vp->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM) || PT::FindChild(vp, ID_AUX, ID_MOD)) return;
    CParseTree* head = PT::FindHeadLeaf(np);
    if (!head || !(head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN))) return;
    // Between them only what stands beside a subject: commas, brackets,
    // appositions and prepositional phrases; at least one comma.
    bool comma = false;
    bool beside = false;
    for (CParseTree* node = PT::GetLiveSibling(np, 1); node && node != vp; node = PT::GetLiveSibling(node, 1)) {
        if (node == when) continue;
        if (node->IsCategoryA(ID_SEP_DELIM) && node->IsLeaf()) {
            comma = true;
            continue;
        }
        beside = true;
        if (node->IsCategoryA(ID_PP) || (node->IsCategoryA(ID_NP) && !node->IsLeaf()) ||
            (node->IsLeaf() && node->IsCategoryA(ID_BAL_DELIM)))
            continue;
        return;
    }
    // "Gentlemen, lift the seat!": a name and a comma alone before a verb in
    // the present call someone.
    if (!comma || (!beside && vp->GetMorphValue(ID_TENSE) == ID_F_PRESENT)) return;
    // The verb has a form of the third person in the noun phrase's number
    // ("Bill, call me" has none).
    const int number = np->GetMorphValue(ID_NUMBER);
    bool agrees = false;
    if (CSyntForm* reading = vp->GetSyntForm())
        for (const CMorphForm* form : reading->GetMorphForms()) {
            if (!form || (form->GetValue(ID_VB_FORM) & ~kLockBit) != ID_F_BASE_FORM) continue;
            const int p = form->GetValue(ID_PERSON) & ~kLockBit;
            const int n = form->GetValue(ID_NUMBER) & ~kLockBit;
            agrees = agrees || ((p == 0 || p == ID_F_THIRD_P) && (n == 0 || number == 0 || n == number));
        }
    if (!agrees) return;
    if (when) when->SetSyntRole(ID_MOD);
    np->SetSyntRole(ID_SUBJ);
}

void ParticipleOfPlace(CEngPolTransfer& transfer, CParseTree* vp) {
    if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP)) return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb || !verb->IsLeaf() || PT::GetLiveChild(vp, 0) != verb ||
        !(vp->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM || verb->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM))
        return;
    // The place or ground follows as a prepositional phrase.
    CParseTree* pp = PT::GetLiveSibling(verb, 1);
    CParseTree* prep = pp && pp->IsCategoryA(ID_PP) ? PT::GetLiveChild(pp, 0) : nullptr;
    if (!prep || !prep->IsLeaf() || !prep->IsCategoryA(ID_PREP)) return;
    CString word = verb->GetOwnText();
    word.MakeLower();
    CString preposition = prep->GetOwnText();
    preposition.MakeLower();
    const char* ident = nullptr;
    if (word == "located" || word == "situated")
        ident = CP1250("I-PV-położyć");
    else if (word == "based" && (preposition == "on" || preposition == "upon"))
        ident = CP1250("I-PV-oprzeć");
    const int id = ident ? g_literalIds.Get(ident) : 0;
    if (id == 0 || id == kCategoryError) return;
    CParseTree* polish = transfer.TransferLeafAs(verb, id);
    if (polish && polish != verb) vp->ReplaceChild(verb, polish, false);
}

}  // namespace EngPolParticiplePhrases
