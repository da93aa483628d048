// State conditions: yes/no tests on the whole parse state that can veto an action.
#pragma once
#include "CObject.h"
#include "CString.h"

class CArchive;
class CParseState;
class CParserFeature;

// The base condition always holds.
class CStateCondition : public CObject {
    DECLARE_SERIAL(CStateCondition)
public:
    CStateCondition() = default;
    ~CStateCondition() override = default;
    void Serialize(CArchive& ar) override;
    virtual bool Evaluate(CParseState* state);
    virtual CString ToString();
};

// Negation. Archive: operand object.
class CNotStateCondition : public CStateCondition {
    DECLARE_SERIAL(CNotStateCondition)
public:
    CNotStateCondition() = default;
    // Takes the operand over.
    explicit CNotStateCondition(CStateCondition* operand) : m_pOperand(operand) {}
    ~CNotStateCondition() override;
    CNotStateCondition(const CNotStateCondition&) = delete;
    CNotStateCondition& operator=(const CNotStateCondition&) = delete;
    void Serialize(CArchive& ar) override;
    bool Evaluate(CParseState* state) override;
    CString ToString() override;

private:
    CStateCondition* m_pOperand = nullptr;  // owned
};

// The two-operand base of conjunction and disjunction; owns both operands.
// Archive: left object, right object.
class CBinaryStateCondition : public CStateCondition {
    DECLARE_DYNAMIC(CBinaryStateCondition)
public:
    ~CBinaryStateCondition() override;
    CBinaryStateCondition(const CBinaryStateCondition&) = delete;
    CBinaryStateCondition& operator=(const CBinaryStateCondition&) = delete;
    void Serialize(CArchive& ar) override;

protected:
    CBinaryStateCondition() = default;
    CBinaryStateCondition(CStateCondition* left, CStateCondition* right) : m_pLeft(left), m_pRight(right) {}
    // "(left) <op> (right)".
    CString JoinedText(const char* op) const;

    CStateCondition* m_pLeft = nullptr;   // owned
    CStateCondition* m_pRight = nullptr;  // owned
};

// Conjunction and disjunction with short circuit, left first.
class CAndStateCondition : public CBinaryStateCondition {
    DECLARE_SERIAL(CAndStateCondition)
public:
    CAndStateCondition() = default;
    CAndStateCondition(CStateCondition* left, CStateCondition* right) : CBinaryStateCondition(left, right) {}
    bool Evaluate(CParseState* state) override;
    CString ToString() override;
};

class COrStateCondition : public CBinaryStateCondition {
    DECLARE_SERIAL(COrStateCondition)
public:
    COrStateCondition() = default;
    COrStateCondition(CStateCondition* left, CStateCondition* right) : CBinaryStateCondition(left, right) {}
    bool Evaluate(CParseState* state) override;
    CString ToString() override;
};

// A feature's value compared with an expected value.
// Archive: feature object; expected value (int32).
class CFeatStateCondition : public CStateCondition {
    DECLARE_SERIAL(CFeatStateCondition)
public:
    CFeatStateCondition() = default;
    // Takes the feature over.
    CFeatStateCondition(CParserFeature* feature, int expected) : m_pFeature(feature), m_nExpected(expected) {}
    ~CFeatStateCondition() override;
    CFeatStateCondition(const CFeatStateCondition&) = delete;
    CFeatStateCondition& operator=(const CFeatStateCondition&) = delete;
    void Serialize(CArchive& ar) override;
    bool Evaluate(CParseState* state) override;

    CParserFeature* GetFeature() const { return m_pFeature; }
    int GetExpectedValue() const { return m_nExpected; }

private:
    CParserFeature* m_pFeature = nullptr;  // owned
    int m_nExpected = 0;
};
