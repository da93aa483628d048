// State conditions: evaluation, text forms and archive forms.
#include "StateCondition.h"

#include "CArchive.h"
#include "Feature.h"

// Builds a tree of yes/no tests on a parse state and answers it recursively. Inner nodes negate or
// join the answers of their operands, and a leaf compares a computed feature value with a stored
// number. Each inner node owns its operands, so deleting the root frees the whole tree. Evaluation
// and text output accept an empty operand slot. Loading fills the same slots in the order in which
// storing wrote them.
IMPLEMENT_SERIAL(CStateCondition, CObject, kSchema1)
IMPLEMENT_SERIAL(CNotStateCondition, CStateCondition, kSchema1)
IMPLEMENT_DYNAMIC(CBinaryStateCondition, CStateCondition)
IMPLEMENT_SERIAL(CAndStateCondition, CBinaryStateCondition, kSchema1)
IMPLEMENT_SERIAL(COrStateCondition, CBinaryStateCondition, kSchema1)
IMPLEMENT_SERIAL(CFeatStateCondition, CStateCondition, kSchema1)

namespace {

void LoadOperand(CArchive& ar, CStateCondition*& slot) {
    // Read before the delete: if the read throws, the slot still holds its old operand and the
    // destructor has a valid pointer to free.
    CStateCondition* operand = ar.ReadOwned<CStateCondition>();
    delete slot;
    slot = operand;
}

// A missing operand (only in a condition under construction) counts as the
// base condition: it holds and reads as the base text.
bool EvaluateOperand(CStateCondition* operand, CParseState* state) { return operand ? operand->Evaluate(state) : true; }
CString OperandText(CStateCondition* operand) { return operand ? operand->ToString() : CString("CStateCondition"); }

} // namespace

void CStateCondition::Serialize(CArchive& ar) { CObject::Serialize(ar); }

bool CStateCondition::Evaluate(CParseState*) { return true; }

CString CStateCondition::ToString() { return CString("CStateCondition"); }

CNotStateCondition::~CNotStateCondition() { delete m_pOperand; }

void CNotStateCondition::Serialize(CArchive& ar) {
    CStateCondition::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteObject(m_pOperand);
    else
        LoadOperand(ar, m_pOperand);
}

// An empty operand counts as true, so its negation is false.
bool CNotStateCondition::Evaluate(CParseState* state) { return !EvaluateOperand(m_pOperand, state); }

CString CNotStateCondition::ToString() { return CString("NOT (") + OperandText(m_pOperand) + CString(")"); }

CBinaryStateCondition::~CBinaryStateCondition() {
    delete m_pLeft;
    delete m_pRight;
}

void CBinaryStateCondition::Serialize(CArchive& ar) {
    CStateCondition::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pLeft);
        ar.WriteObject(m_pRight);
    } else {
        LoadOperand(ar, m_pLeft);
        LoadOperand(ar, m_pRight);
    }
}

CString CBinaryStateCondition::JoinedText(const char* op) const {
    // With an empty left and a NOT over nothing on the right, "AND" gives "(CStateCondition) AND
    // (NOT (CStateCondition))".
    return CString("(") + OperandText(m_pLeft) + CString(") ") + CString(op) + CString(" (") + OperandText(m_pRight) +
           CString(")");
}

bool CAndStateCondition::Evaluate(CParseState* state) {
    return EvaluateOperand(m_pLeft, state) && EvaluateOperand(m_pRight, state);
}

CString CAndStateCondition::ToString() { return JoinedText("AND"); }

bool COrStateCondition::Evaluate(CParseState* state) {
    // An empty left operand already holds, so the right one is not evaluated.
    return EvaluateOperand(m_pLeft, state) || EvaluateOperand(m_pRight, state);
}

CString COrStateCondition::ToString() { return JoinedText("OR"); }

CFeatStateCondition::~CFeatStateCondition() { delete m_pFeature; }

void CFeatStateCondition::Serialize(CArchive& ar) {
    CStateCondition::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pFeature);
        ar << m_nExpected;
    } else {
        // The feature must be read before the number, matching the order of storing. The old
        // feature is deleted only once the new one has been read.
        CParserFeature* feature = ar.ReadOwned<CParserFeature>();
        delete m_pFeature;
        m_pFeature = feature;
        ar >> m_nExpected;
    }
}

// A missing feature cannot be computed: it yields UNAVAIL.
bool CFeatStateCondition::Evaluate(CParseState* state) {
    // With no feature the test holds exactly when the expected value is itself kFeatUnavail.
    const int value = m_pFeature ? m_pFeature->Evaluate(state) : kFeatUnavail;
    return value == m_nExpected;
}
