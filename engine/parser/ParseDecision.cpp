// The parser's decision list: default elements, serialisation and the choice
// of an action allowed in the current parse state.
#include "ParseDecision.h"

#include "Action.h"
#include "CArchive.h"
#include "Feature.h"
#include "StateCondition.h"

#include <typeinfo>

IMPLEMENT_SERIAL(CParseDStructure, CDecisionStructure, kSchema1)

namespace {

// One element per action kind, in the order they are asked: ending the parse
// first, shifting the next word last. The two reductions that attach to a
// PP or an SNT carry a second tree.
const CListStructureRow kDefaultRows[CParseDStructure::kDefaultElementCount] = {
    {0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0}, {8, 0},
    {9, 0},  {10, 0}, {11, 0}, {12, 0}, {13, 1}, {14, 1}, {15, 0}, {16, 0},
};

const char* const kElementNames[CParseDStructure::kDefaultElementCount] = {
    "DONE",
    "CO-INDEX",
    "ADD",
    "EMPTY-CAT",
    "MARK",
    "SHIFT OUT",
    "R 4",
    "R 3 AS DUMMY PRED",
    "R 3 AS COMP CONJ PRED",
    "R 3 AS SAME",
    "R 3",
    "R 1",
    "R 2 AS PRED OR SAME DUMMY",
    "R 2 TO PP",
    "R 2 TO SNT",
    "REDUCE",
    "SHIFT IN",
};

} // namespace

int CParseAttributeEvaluator::Evaluate(CParseState* context, CFeature* feature) {
    return EvaluateFeature(feature, context);
}

CParseDStructure::CParseDStructure() : CDecisionStructure(new CParseAttributeEvaluator) { ResetList(); }

void CParseDStructure::ResetList() {
    ForgetFlatTrees();
    m_list.Build(kDefaultElementCount, kDefaultRows);
}

const char* CParseDStructure::GetElementName(int predicate) {
    if (predicate < 0 || predicate >= kDefaultElementCount)
        return "?";
    return kElementNames[predicate];
}

void CParseDStructure::Serialize(CArchive& ar) {
    ForgetFlatTrees();
    CDecisionStructure::Serialize(ar);
    m_list.Serialize(ar);
}

int32_t CParseDStructure::LayOutNode(const CTreeNode* node, int32_t matchTarget) const {
    if (!node) return -1;
    const auto index = static_cast<int32_t>(m_flatNodes.size());
    m_flatNodes.emplace_back();
    CTreeNode* any = const_cast<CTreeNode*>(node);
    if (const auto* inner = DYNAMIC_DOWNCAST(CTreeStructure, any)) {
        const auto count = static_cast<uint32_t>(inner->GetEdgeCount());
        const auto first = static_cast<uint32_t>(m_flatEdges.size());
        m_flatEdges.resize(first + count);
        bool live = false;
        for (uint32_t e = 0; e < count; ++e) {
            const CChildEdge& edge = inner->GetEdge(static_cast<int>(e));
            const int32_t child = LayOutNode(edge.m_child, matchTarget);
            m_flatEdges[first + e] = {edge.m_value, child};
            live = live || (child >= 0 && m_flatNodes[static_cast<size_t>(child)].live);
        }
        FlatNode& flat = m_flatNodes[static_cast<size_t>(index)];
        flat.kind = FlatNode::kInner;
        flat.feature = inner->GetFeature();
        flat.parserFeature = DYNAMIC_DOWNCAST(CParserFeature, flat.feature);
        flat.firstEdge = first;
        flat.edgeCount = count;
        flat.live = live;
    } else if (const auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, any)) {
        FlatNode& flat = m_flatNodes[static_cast<size_t>(index)];
        if (leaf->GetKind() == CTreeLeaf::kindDecision) {
            flat.kind = FlatNode::kDecision;
            flat.decision = leaf->GetDecision();
            flat.live = flat.decision != nullptr;
        } else if (leaf->GetKind() == CTreeLeaf::kindMatch && matchTarget >= 0) {
            flat.kind = FlatNode::kMatch;
            flat.live = m_flatNodes[static_cast<size_t>(matchTarget)].live;
        }
    }
    return index;
}

void CParseDStructure::LayOutFlatTrees() const {
    m_flatNodes.clear();
    m_flatEdges.clear();
    m_flatElements.clear();
    for (const CListStructureElem* elem = m_list.GetFirst(); elem; elem = elem->GetNext()) {
        FlatElement flat;
        // The second tree first: a Match leaf of the first goes on there,
        // one of the second fails.
        if (elem->GetSecondTree()) flat.second = LayOutNode(elem->GetSecondTree(), -1);
        flat.first = LayOutNode(elem->GetFirstTree(), flat.second);
        m_flatElements.push_back(flat);
    }
    m_flatValid = true;
}

int CParseDStructure::ChooseAction(CParseState* context, CAction*& action,
                                   const CActionConditionMap& conditions) const {
    if (!m_flatValid) LayOutFlatTrees();
    CAttributeEvaluator* evaluator = GetEvaluator();
    // The parser's own evaluator gives a parser feature's value and UNAVAIL
    // for any other: the features are asked directly.
    const bool direct = evaluator && typeid(*evaluator) == typeid(CParseAttributeEvaluator);
    for (const FlatElement& elem : m_flatElements) {
        // The walk of Classify, ended where no action lies further on.
        CAction* proposed = nullptr;
        int32_t at = elem.first;
        while (at >= 0) {
            const FlatNode& node = m_flatNodes[static_cast<size_t>(at)];
            if (!node.live) break;
            if (node.kind == FlatNode::kDecision) {
                proposed = node.decision;
                break;
            }
            if (node.kind == FlatNode::kMatch) {
                at = elem.second;
                continue;
            }
            if (node.kind != FlatNode::kInner || !evaluator) break;
            int value = kFeatUnavail;
            if (!direct)
                value = evaluator->Evaluate(context, node.feature);
            else if (node.parserFeature)
                value = node.parserFeature->Evaluate(context);
            at = -1;
            for (uint32_t e = 0; e < node.edgeCount; ++e) {
                const FlatEdge& edge = m_flatEdges[node.firstEdge + e];
                if (edge.value == value || edge.value == kElseValue) {
                    at = edge.child;
                    break;
                }
            }
        }
        if (!proposed)
            continue;
        auto it = conditions.find(proposed);
        if (it != conditions.end() && it->second && !it->second->Evaluate(context))
            continue;
        action = proposed;
        return 0;
    }
    return 1;
}
