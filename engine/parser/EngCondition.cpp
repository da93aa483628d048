// English rule conditions: their archive form and their node tests.
#include "EngCondition.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

// Tests parse nodes for English grammar rules by their children's roles, current readings and
// morph forms. Each test works out a plain result and passes it through ApplyNegation last. A null
// node returns false before that step, so it fails even a negated condition.
IMPLEMENT_SERIAL(CPredIterCond, CIsACondition, kSchema1)
IMPLEMENT_SERIAL(CNP2_Cond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CNP14_Cond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CVP7_Cond, CCondition, kSchema1)

namespace {

// The node's current reading is-a the category; false without one.
bool CurrentIsA(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && IsCategoryA(node->GetSyntForm()->GetCategory(), category);
}

} // namespace

// The node's own reading is not tested: the walk follows ID_PRED children to the deepest one, and
// a node without such a child gives false before negation.
bool CPredIterCond::TestPredChain(CParseTree* node) {
    if (!node) return false;
    CParseTree* last = node->FindChildByRole(ID_PRED);
    bool result = false;
    if (last) {
        while (CParseTree* next = last->FindChildByRole(ID_PRED)) last = next;
        result = CurrentIsA(last, m_nValue);
    }
    return ApplyNegation(result);
}

bool CNP2_Cond::Test(CParseTree* node) {
    if (!node) return false;
    bool result = false;
    // front() needs a child list that is not empty, so leaves are passed over.
    if (!node->IsLeaf()) {
        const CParseTree* first = node->GetChildren().front();
        result = first && first->HasSyntRole(ID_PRED) && first->GetSyntForm() &&
                 first->GetSyntForm()->GetLexemeId() == kEngLexNp2Head;
    }
    return ApplyNegation(result);
}

void CNP14_Cond::Serialize(CArchive& ar) {
    CCondition::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_bFlag ? 1 : 0);
    } else {
        BYTE flag = 0;
        ar >> flag;
        m_bFlag = flag != 0;
    }
}

bool CNP14_Cond::Test(CParseTree* node) {
    if (!node) return false;
    const CParseTree* verbPhrase = nullptr;
    // Searched from the right, so only the last ID_VP child counts, even when an earlier one would
    // match.
    for (auto it = node->GetChildren().rbegin(); it != node->GetChildren().rend(); ++it) {
        if (CurrentIsA(*it, ID_VP)) {
            verbPhrase = *it;
            break;
        }
    }
    bool result = false;
    if (verbPhrase) {
        // CurrentIsA has already ensured a current reading here. Both values must sit on the same
        // form: ID_F_GER on one and ID_F_PASSIVE_Y on another do not match.
        for (const CMorphForm* form : verbPhrase->GetSyntForm()->GetMorphForms()) {
            if (form && form->GetValue(ID_MODE) == ID_F_GER && form->GetValue(ID_PASSIVE) == ID_F_PASSIVE_Y) {
                result = true;
                break;
            }
        }
    }
    return ApplyNegation(result);
}

bool CVP7_Cond::Test(CParseTree* node) {
    if (!node) return false;
    // A node without children passes before negation. A null child fails, and a child with both
    // ID_MOD and ID_PRED is judged as a modifier, because that role is asked first.
    bool result = true;
    for (const CParseTree* child : node->GetChildren()) {
        bool passes = false;
        if (!child) {
            passes = false;
        } else if (child->HasSyntRole(ID_MOD)) {
            passes = CurrentIsA(child, ID_AUX) || CurrentIsA(child, ID_ADV);
        } else if (child->HasSyntRole(ID_PRED)) {
            passes = CurrentIsA(child, ID_VERB);
        }
        if (!passes) {
            result = false;
            break;
        }
    }
    return ApplyNegation(result);
}
