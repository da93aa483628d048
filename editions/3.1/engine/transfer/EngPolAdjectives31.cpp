// The 3.1 English-to-Polish rules of an adjective phrase: "much" before an
// adjective, a noun-dash-adjective compound and a participle as adjective.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "ParseTree.h"

namespace Edition31 {

using namespace RuleKit;

namespace {

constexpr int kTransitive = 35;
constexpr int kIntransitive = 36;
constexpr int kActiveParticiple = 33;
constexpr int kPassiveParticiple = 34;

// The node that took the given one's place after a transfer step.
CParseTree* InPlace(CParseTree* node, CParseTree* result) {
    CParseTree* parent = node ? node->GetParent() : nullptr;
    if (result && result != node && parent && parent->GetChildIndex(node) >= 0)
        parent->ReplaceChild(node, result, false);
    return result ? result : node;
}

}  // namespace

CParseTree* CEngPolTransfer::TransferAdjectivePhrase(CParseTree* n) {
    if (n == nullptr)
        return nullptr;
    // A1: much + adjective: "bardzo" before a gradable word, else its grade.
    if (CParseTree* m = Child(n, ID_ADV0, ID_MOD, "I-EADV0_much")) {
        if (CParseTree* a = FindChild(n, ID_ADJ, ID_PRED)) {
            CParseTree* r = InPlace(a, TransferNode(a));
            if (Has(FindHeadLeaf(r), ID_GRAD_TYPE, ID_F_GRAD_FLEX)) {
                Become(*this, m, "I-PADV-bardzo");
            } else {
                CopyAttribute(r, m, ID_GRADE);
                Remove(m);
            }
        }
    }
    // A2: noun-dash-adjective: the noun as an adjective, the dash dropped.
    {
        CParseTree* q = FindChild(n, ID_NOUN, ID_MOD);
        CParseTree* r = FindChild(n, ID_BAL_DELIM, ID_DUMMY);
        CParseTree* s = FindChild(n, ID_ADJ, ID_PRED);
        if (!s) {
            CParseTree* verb = FindChild(n, ID_VERB, ID_PRED);
            s = Has(verb, ID_VB_FORM, ID_F_PPART_FORM) ? verb : nullptr;
        }
        if (q && r && s && r->GetLexemeId() == ID_DASH && n->GetChildIndex(q) < n->GetChildIndex(r) &&
            n->GetChildIndex(r) < n->GetChildIndex(s) && FindHeadLeaf(q)) {
            SelectReadingOfCategory(FindHeadLeaf(q), ID_ADJ);
            Remove(r);
        }
    }
    // A3: a participle heading the phrase.
    if (CountLiveChildren(n) > 0) {
        CParseTree* r = FindChild(n, ID_VERB, ID_PRED);
        CParseTree* s = FindHeadLeaf(r);
        if (r && s) {
            if (Has(s, ID_VB_FORM, kGerForm)) {
                if (!FindChild(r, ID_NP, ID_OBJ))
                    AddIntProperty(s, ID_REQ_CONTEXT, kIntransitive);
                if (r == s) {
                    CParseTree* x = InPlace(s, TransferNode(s));
                    DeriveImperfective(x);
                    DeriveActiveParticiple(x);
                } else {
                    SetIfUnlocked(r, ID_PERFECT, ID_F_PERFECT_N);
                    SetIfUnlocked(r, ID_VB_FORM, kActiveParticiple);
                }
            } else if (r == s) {
                CParseTree* x = InPlace(s, TransferNode(s));
                DerivePerfective(x);
                DerivePassiveParticiple(x);
            } else {
                AddIntProperty(s, ID_REQ_CONTEXT, kTransitive);
                SetIfUnlocked(r, ID_PERFECT, ID_F_PERFECT_Y);
                SetIfUnlocked(r, ID_VB_FORM, kPassiveParticiple);
                SetIfUnlocked(r, ID_PASSIVE, ID_F_PASSIVE_N);
            }
        }
    }
    return TransferChildren(n);
}

}  // namespace Edition31
