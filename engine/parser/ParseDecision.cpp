// The parser's decision list: default elements, serialisation and the choice
// of an action allowed in the current parse state.
#include "ParseDecision.h"

#include "Action.h"
#include "CArchive.h"
#include "Feature.h"
#include "StateCondition.h"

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

void CParseDStructure::ResetList() { m_list.Build(kDefaultElementCount, kDefaultRows); }

const char* CParseDStructure::GetElementName(int predicate) {
    if (predicate < 0 || predicate >= kDefaultElementCount)
        return "?";
    return kElementNames[predicate];
}

void CParseDStructure::Serialize(CArchive& ar) {
    CDecisionStructure::Serialize(ar);
    m_list.Serialize(ar);
}

int CParseDStructure::ChooseAction(CParseState* context, CAction*& action,
                                   const CActionConditionMap& conditions) const {
    for (const CListStructureElem* elem = m_list.GetFirst(); elem; elem = elem->GetNext()) {
        CAction* proposed = nullptr;
        // A decision leaf without an action proposes nothing.
        if (!Classify(context, elem->GetFirstTree(), elem->GetSecondTree(), proposed) || !proposed)
            continue;
        auto it = conditions.find(proposed);
        if (it != conditions.end() && it->second && !it->second->Evaluate(context))
            continue;
        action = proposed;
        return 0;
    }
    return 1;
}
