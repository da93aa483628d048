// The parser's decision list: one learned tree per kind of action, asked for
// an action when no grammar rule matches the parse state.
#pragma once
#include "DecisionStructure.h"

#include <cstdint>
#include <map>
#include <vector>

class CArchive;
class CParseState;
class CParserFeature;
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

    // The list handed out to be edited: its trees are read afresh by the
    // next ChooseAction. Read only.
    CListStructure& GetList() {
        ForgetFlatTrees();
        return m_list;
    }
    const CListStructure& GetList() const { return m_list; }

    // Learning into the trees, as the base does; the trees are read afresh
    // by the next ChooseAction.
    int AddExamples(CExampleSet& examples, CTreeNode** firstSlot, BOOL hierarchical, CTreeNode** secondSlot) {
        ForgetFlatTrees();
        return CDecisionStructure::AddExamples(examples, firstSlot, hierarchical, secondSlot);
    }
    int GrowLeaf(CTreeNode** slot, BOOL hierarchical, int depth) {
        ForgetFlatTrees();
        return CDecisionStructure::GrowLeaf(slot, hierarchical, depth);
    }

    // Name of a default element for dumps ("DONE" ... "SHIFT IN"); "?" for a
    // predicate outside the default list.
    static const char* GetElementName(int predicate);

private:
    // The trees of the list laid out flat, as Classify walks them, each node
    // knowing whether some walk through it ends at a decision with an
    // action: a walk that reaches a node without one proposes nothing, so
    // it stops there (the features on the way only read the state).
    struct FlatNode {
        enum Kind : uint8_t { kInner, kDecision, kMatch, kFail };
        Kind kind = kFail;
        bool live = false;
        CFeature* feature = nullptr;
        // The feature as a parser feature, null for any other.
        CParserFeature* parserFeature = nullptr;
        CAction* decision = nullptr;
        uint32_t firstEdge = 0;
        uint32_t edgeCount = 0;
    };
    // An edge's value and child (-1 for none).
    struct FlatEdge {
        int value = 0;
        int32_t child = -1;
    };
    // Per element, the roots of its two trees (-1 for none).
    struct FlatElement {
        int32_t first = -1;
        int32_t second = -1;
    };
    void ForgetFlatTrees() const { m_flatValid = false; }
    void LayOutFlatTrees() const;
    // Lays out the tree below node; a Match leaf goes on at the second tree's
    // root (-1 where a Match leaf fails). The node's index, -1 for none.
    int32_t LayOutNode(const CTreeNode* node, int32_t matchTarget) const;

    CListStructure m_list;
    mutable std::vector<FlatNode> m_flatNodes;
    mutable std::vector<FlatEdge> m_flatEdges;
    mutable std::vector<FlatElement> m_flatElements;
    mutable bool m_flatValid = false;
};
