// The parser's decision list: one learned tree per kind of action, asked for
// an action when no grammar rule matches the parse state.
#pragma once
#include "CategoryTable.h"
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
        // The run of lexical-class tests that starts here, -1 for none.
        int32_t run = -1;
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
    // A run of lexical-class tests on one path, each reached from the one
    // before through its false answer ("is the word X; else is it Y; ...").
    // The walk through it depends only on the first test that some reading
    // of the node answers true: the least over the readings' lexemes of the
    // first test each lexeme is-a, kept per run and lexeme id. The tested
    // values are read with the layout, as the trees are.
    struct ClassRun {
        // The first test; its path finds the node.
        const CParserFeature* start = nullptr;
        std::vector<int> testedValues;
        std::vector<int32_t> nodes;
    };
    // A kept answer: lexeme id shifted left by one with 1 in bit 0 (0 for a
    // free entry), the run, and the index of its first true test (the run's
    // length for none).
    struct RunAnswer {
        uint32_t key = 0;
        uint16_t run = 0;
        uint16_t first = 0;
    };
    static constexpr unsigned kRunAnswerBits = 14;
    // The index of the first test of run that lexemeId is-a, or its length.
    uint32_t FirstTrue(uint32_t run, int lexemeId) const;
    void FindClassRuns() const;

    void ForgetFlatTrees() const { m_flatValid = false; }
    void LayOutFlatTrees() const;
    // Lays out the tree below node; a Match leaf goes on at the second tree's
    // root (-1 where a Match leaf fails). The node's index, -1 for none.
    int32_t LayOutNode(const CTreeNode* node, int32_t matchTarget) const;

    CListStructure m_list;
    mutable std::vector<FlatNode> m_flatNodes;
    mutable std::vector<FlatEdge> m_flatEdges;
    mutable std::vector<ClassRun> m_classRuns;
    mutable std::vector<RunAnswer> m_runAnswers;
    // Per element in list order, the roots of its trees; only the elements
    // whose first tree may yield an action.
    mutable std::vector<FlatElement> m_liveElements;
    // What the kept run answers were found under: the category epoch and
    // the language pair's modules.
    mutable CCategoryAnswersStamp m_runStamp;
    mutable bool m_flatValid = false;
};
