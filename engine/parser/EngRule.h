// English parser rules: rules that hold only at the top or at the bottom of
// the stack, and a rule that checks the matched entry against the stack
// entry waiting as an active verb filler.
#pragma once
#include "PostRule.h"

class CArchive;
class CParseState;

// Holds only when matched at the top of the stack (position -1).
class CPostRuleEnd : public CPostRule {
    DECLARE_SERIAL(CPostRuleEnd)
public:
    CPostRuleEnd() = default;
    // Takes ownership of the action.
    CPostRuleEnd(CAction* action, const CString& name, int priority) : CPostRule(action, name, priority) {}
    bool Check(CParseState* state) override;
};

// Holds only when the first stack condition lies on the bottom entry.
class CPostRuleBeg : public CPostRule {
    DECLARE_SERIAL(CPostRuleBeg)
public:
    CPostRuleBeg() = default;
    // Takes ownership of the action.
    CPostRuleBeg(CAction* action, const CString& name, int priority) : CPostRule(action, name, priority) {}
    bool Check(CParseState* state) override;
};

// Holds when the auxiliary-and-verb match (CEngCompVMatchFeature) of the
// |a|-th stack entry from the top marked VB-ACTIVE-FILLER against the
// matched entry a answers M-TRUE; the invert flag turns the answer round.
class CPostRuleVbEmptyCatMatch : public CPostRule {
    DECLARE_SERIAL(CPostRuleVbEmptyCatMatch)
public:
    CPostRuleVbEmptyCatMatch() = default;
    // Takes ownership of the action.
    CPostRuleVbEmptyCatMatch(CAction* action, const CString& name, int priority)
        : CPostRule(action, name, priority) {}
    // Base fields, then the invert flag as one byte (non-zero loads as true).
    void Serialize(CArchive& ar) override;
    bool Check(CParseState* state) override;

    bool IsInverted() const { return m_bInvert; }
    void SetInverted(bool invert) { m_bInvert = invert; }

private:
    bool m_bInvert = false;
};
