// Parser rules: an action with the conditions under which it applies, its
// matching at a stack position and its application there.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <vector>

class CAction;
class CArchive;
class CCondition;
class CFeature;
class CParseState;

class CPostRule : public CObject {
    DECLARE_SERIAL(CPostRule)
public:
    CPostRule();
    // Takes ownership of the action.
    CPostRule(CAction* action, const CString& name, int priority);
    // Deletes the action and every condition.
    ~CPostRule() override;
    CPostRule(const CPostRule&) = delete;
    CPostRule& operator=(const CPostRule&) = delete;

    // Name, action, the five condition lists, look-ahead flag, negated and
    // value, priority.
    void Serialize(CArchive& ar) override;

    // An extra test after the conditions have matched; the base accepts.
    virtual bool Check(CParseState* state) { return true; }

    // Whether the stack conditions match ending at stack position a (right
    // conditions first, then global, then stack; a tag action is tried on a
    // snapshot). Remembers a on success.
    bool Match(CParseState* state, int a);
    // Match from the start position down to the lowest position at which the
    // first stack condition still has an entry.
    bool MatchAnywhere(CParseState* state, int start);
    // Applies the action at the remembered position (with the check flag);
    // 0 without a match or an action.
    int ApplyAction(CParseState* state);
    void Reset();

    CString GetName() const { return m_sName; }
    int GetMatchPosition() const { return m_nMatchPos; }
    int GetPriority() const { return m_nPriority; }
    bool IsMatched() const { return m_bMatched; }
    // A reduction to a category other than SNT with exactly one primer.
    bool IsUnaryReduce() const;
    // The number of primer entries of a reduction; 0 for other actions.
    int GetPrimerCount() const;
    int GetStackConditionCount() const { return static_cast<int>(m_stackConds.size()); }
    CAction* GetAction() const { return m_pAction; }

    // Grammar-writer builders: a flat sequence of conditions (a CListCond
    // starts the right conditions, a CLookAheadCond the look-ahead part;
    // feature conditions go to the global lists).
    void AddElement(CCondition* condition);
    void AddFeatureCondition(bool negated, int expected, CFeature* feature);

    std::vector<CCondition*>& GetStackConditions() { return m_stackConds; }
    std::vector<CCondition*>& GetRightConditions() { return m_rightConds; }
    std::vector<CCondition*>& GetGlobalConditions() { return m_globalConds; }
    std::vector<CCondition*>& GetLookAheadConditions() { return m_lookAheadConds; }
    const std::vector<int>& GetCategoryKeys() const { return m_categoryKeys; }

private:
    // Moves the positions of a reduction's insertion index and primers by d.
    void ShiftActionPositions(int d);
    void UpdateCategoryKeys();
    void DeleteContents();
    // The trial of a reading-pruning action on a snapshot; true when it applies.
    bool TryTagAction(CParseState* state);

    CString m_sName;
    CAction* m_pAction = nullptr;
    std::vector<CCondition*> m_stackConds;
    std::vector<CCondition*> m_rightConds;
    std::vector<CCondition*> m_globalConds;
    std::vector<int> m_categoryKeys;
    std::vector<CCondition*> m_lookAheadConds;
    std::vector<CCondition*> m_lookAheadGlobalConds;
    bool m_bLookAhead = false;
    bool m_bLookAheadNegated = false;
    int m_nLookAheadValue = 0;
    int m_nBuildMode = 0;
    bool m_bMatched = false;
    int m_nMatchPos = -1;
    int m_nPriority = 0;
};
