// The 3.1 English-to-Polish rules that open the transfer of a verb phrase:
// the forms of a phrase at the edge of the tree and the lexical rules on
// its verb group (would like, need not, must not, have to, be expected to,
// be going to, be not to).
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"

namespace Edition31 {

using namespace RuleKit;

namespace {
constexpr int kActivePastAdverbial = 41;
constexpr int kContemporaryAdverbial = 42;
constexpr int kPassiveParticiple = 34;
}  // namespace

bool CEngPolTransfer::ApplyFirstVerbPhraseRules(CParseTree* v) {
    if (v == nullptr)
        return false;
    // Step 1: a phrase at the edge of the tree.
    if (!v->GetParent() && FindHeadLeaf(v)) {
        if (Has(v, ID_VB_FORM, kGerForm))
            SetIfUnlocked(v, ID_VB_FORM,
                          Has(v, ID_PERFECT, ID_F_PERFECT_Y) ? kActivePastAdverbial : kContemporaryAdverbial);
        else if (Has(v, ID_VB_FORM, ID_F_PPART_FORM))
            SetIfUnlocked(v, ID_VB_FORM, kPassiveParticiple);
    }
    if (v->HasSyntRole(ID_MOD) && v->GetParent() && !v->GetParent()->GetParent()) {
        if (Has(v, ID_VB_FORM, ID_F_INF_FORM) || Has(v, ID_VB_FORM, kToInfForm)) {
            Set(v, ID_VB_FORM, ID_F_INF_FORM);
        } else if (Has(v, ID_VB_FORM, ID_F_PPART_FORM)) {
            SetIfUnlocked(v, ID_PERFECT, ID_F_PERFECT_Y);
            SetIfUnlocked(v, ID_VB_FORM, kPassiveParticiple);
        } else {
            SetAttributeWhere(v, ID_PERSON, ID_F_THIRD_P | kLock, ID_PERSON, 0);
            SetAttributeWhere(v, ID_NUMBER, ID_F_SING | kLock, ID_NUMBER, 0);
        }
    }

    CParseTree* o = FindChild(v, ID_VP, ID_PRED);
    // L1: would like to -> chcieć, conditional; the modal stage is skipped.
    if (CParseTree* m = Child(v, ID_MODAL, ID_MOD, "I-EMODAL_would")) {
        CParseTree* k = ChildExact(o, ID_VERB, ID_PRED, "I-EVERB_like");
        if (k && Has(FindChild(o, ID_SNT, ID_PRED_COMP), ID_VB_FORM, kToInfForm)) {
            Become(*this, k, CP1250("I-PV-chcieć"));
            Set(v, ID_CONDIT, ID_F_CONDIT_Y | kLock);
            Set(v, ID_VB_FORM, ID_F_BASE_FORM);
            Set(v, ID_TENSE, ID_F_PAST | kLock);
            Set(v, ID_MODE, ID_F_IND);
            Remove(m);
            return true;
        }
    }
    // L2, L3: need not -> nie musieć, must not -> nie powinien.
    for (auto [modalIdent, polish] : {std::pair{"I-EMODAL_need", CP1250("I-PV-musieć")},
                                      std::pair{"I-EMODAL_must", "I-PV-powinien"}}) {
        CParseTree* m = Child(v, ID_MODAL, ID_MOD, modalIdent);
        if (!m || !Has(o, ID_NEG, ID_F_NEG_Y))
            continue;
        if (CParseTree* r = Become(*this, m, polish))
            r->SetSyntRole(ID_PRED);
        o->SetSyntRole(ID_MOD);
        Set(o, ID_NEG, ID_F_NEG_N | kLock);
        SetIfUnlocked(v, ID_NEG, ID_F_NEG_Y | kLock);
        o = FindChild(v, ID_VP, ID_PRED);
    }
    // L4: have to (nothing after "to") -> musieć in a verb group.
    if (CParseTree* h = Child(v, ID_AUX, ID_MOD, "I-EAUX_have")) {
        CParseTree* t = Child(o, ID_MODAL, ID_PRED, "I-EMODAL_to");
        if (t && !FindChild(o, ID_VP, ID_PRED)) {
            if (CParseTree* e = Become(*this, h, CP1250("I-PV-musieć"))) {
                e->SetSyntRole(ID_PRED);
                CopyAgreement(e, v);
                InsertParent(e, ID_TVP, ID_PRED);
            }
            Remove(t);
        }
    }
    // L5: have to do -> musieć + a complement clause.
    if (CParseTree* h = Child(v, ID_AUX, ID_MOD, "I-EAUX_have")) {
        CParseTree* x = FindDescendant(FindChild(o, ID_VP, ID_PRED), ID_VERB, ID_PRED);
        if (Child(o, ID_MODAL, ID_MOD, "I-EMODAL_to") && x) {
            if (CParseTree* d = Become(*this, h, CP1250("I-PV-musieć"))) {
                d->SetSyntRole(ID_PRED);
                CopyAgreement(d, v);
                SetIfUnlocked(d, ID_PERFECT, ID_F_PERFECT_N | kLock);
            }
            InsertParent(o, ID_SNT, ID_PRED_COMP);
            if (Has(x, ID_NEG, ID_F_NEG_Y))
                Set(o, ID_NEG, ID_F_NEG_N | kLock);
        }
    }
    // L6: be expected to -> ma.
    if (CParseTree* b = Child(v, ID_AUX, ID_MOD, "I-EAUX_be")) {
        CParseTree* x = DescExact(v, ID_VERB, ID_PRED, "I-EVERB_expect");
        CParseTree* t = FindChildOfCategory(v->GetParent(), ID_SNT);
        CParseTree* y = Desc(t, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (x && t && Has(t, ID_VB_FORM, kToInfForm) && y) {
            MarkSubtreeRemoved(y, false);
            SetAttributeWhere(t, ID_VB_FORM, kToInfForm, ID_VB_FORM, ID_F_INF_FORM);
            SetAttributeWhere(t, ID_VB_FORM, ID_F_BASE_FORM, ID_VB_FORM, ID_F_INF_FORM);
            Remove(x);
            b->SetSyntRole(ID_PRED);
            Become(*this, b, "I-PV-ma");
            Set(x, ID_VB_FORM, ID_F_BASE_FORM);
        }
    }
    // L7: be going to -> the perfective future.
    if (CParseTree* b = Child(v, ID_AUX, ID_MOD, "I-EAUX_be")) {
        CParseTree* g = DescExact(v, ID_VERB, ID_PRED, "I-EVERB_go");
        CParseTree* q = g ? g->GetParent() : nullptr;
        CParseTree* t = Has(q, ID_VB_FORM, kGerForm) ? FindChildOfCategory(q, ID_SNT) : nullptr;
        CParseTree* y = Desc(t, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (t && Has(t, ID_VB_FORM, kToInfForm) && y) {
            if (CParseTree* target = b->GetRefTarget())
                Remove(target);
            Remove(b);
            Remove(g);
            Remove(y);
            Set(t, ID_TENSE, ID_F_FUTURE | kLock);
            Set(t, ID_PERFECT, ID_F_PERFECT_Y | kLock);
            Set(t, ID_VB_FORM, ID_F_BASE_FORM | kLock);
            DissolveNode(t);
        }
    }
    // L8: be not to -> nie ma.
    if (FindChild(v, ID_NP, ID_SUBJ)) {
        CParseTree* b = Desc(o, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* t = FindChildOfCategory(o, ID_SNT);
        CParseTree* n = Child(t, ID_NEG_ADV, ID_MOD, "I-ENEG-ADV_not");
        CParseTree* t2 = FindChildOfCategory(t, ID_SNT);
        CParseTree* y = Desc(t2, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (b && n && t2 && Has(t2, ID_VB_FORM, kToInfForm) && y && Desc(t2, ID_AUX, ID_MOD, "I-EAUX_be")) {
            SetIfUnlocked(o, ID_NEG, ID_F_NEG_Y | kLock);
            Become(*this, b, "I-PV-ma");
            Remove(n);
            Remove(y);
            SetAttributeWhere(t2, ID_VB_FORM, kToInfForm, ID_VB_FORM, ID_F_INF_FORM);
            DissolveNode(t2);
        }
    }
    DropNotOfNegatedVerbGroup(v);
    return false;
}

// "does not like", "will not come", "cannot swim": the verb group is
// negated (NEG on the phrase, carried down to the verb, which the Polish
// generator gives its own "nie"), so the English "not" beside the
// auxiliary or modal carries nothing more; kept, it came out as a second
// "nie" ("Ona nie nie lubi jabłek").
void CEngPolTransfer::DropNotOfNegatedVerbGroup(CParseTree* v) {
    if (v == nullptr || !Has(v, ID_NEG, ID_F_NEG_Y) || !FindChild(v, ID_VP, ID_PRED))
        return;
    if (!FindChild(v, ID_AUX, ID_MOD) && !FindChild(v, ID_MODAL, ID_MOD))
        return;
    for (const char* ident : {"I-ENEG-ADV_not", "I-EADV_not"})
        if (CParseTree* n = Child(v, ID_NEG_ADV, ID_MOD, ident)) {
            MarkSubtreeRemoved(n, false);
            return;
        }
}

}  // namespace Edition31
