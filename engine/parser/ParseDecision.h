// The parser's decision list: one learned tree per kind of action, asked for
// an action when no grammar rule matches the parse state.
#pragma once
#include "DecisionStructure.h"

#include <map>

class CArchive;
class CParseState;
class CStateCondition;

// Condition under which a proposed action may be taken. The keys are actions
// of the grammar's action container; the conditions are owned by whoever
// holds the map (the parse table).
using CActionConditionMap = std::map<CAction*, CStateCondition*>;

// Value of a tree attribute: the feature's own value on the parse state.
class CParseAttributeEvaluator : public CAttributeEvaluator {
public:
    int Evaluate(CParseState* context, CFeature* feature) override;
};

class CParseDStructure : public CDecisionStructure {
    DECLARE_SERIAL(CParseDStructure)
public:
    // Number of elements of the default list; predicate i is action kind i.
    static constexpr int kDefaultElementCount = 17;

    // Installs the feature evaluator and builds the default list: one element
    // per action kind, done first, shift-in last, each with an empty tree.
    CParseDStructure();
    ~CParseDStructure() override = default;

    // The decision-structure part (nothing), then the decision list; loading
    // replaces the whole list, trees included.
    void Serialize(CArchive& ar) override;

    // Walks the elements in list order; the first whose trees yield an action
    // that either has no entry in conditions or whose condition holds on the
    // state decides. 0 with the action set (still owned by the table), 1 when
    // no element decides (action untouched).
    int ChooseAction(CParseState* context, CAction*& action, const CActionConditionMap& conditions) const;

    // Replaces the list by the default elements.
    void ResetList();

    CListStructure& GetList() { return m_list; }
    const CListStructure& GetList() const { return m_list; }

    // Name of a default element for dumps ("DONE" ... "SHIFT IN"); "?" for a
    // predicate outside the default list.
    static const char* GetElementName(int predicate);

private:
    CListStructure m_list;
};
