// The parser's decision list: default elements, serialisation and the choice
// of an action allowed in the current parse state.
#include "ParseDecision.h"

#include "Action.h"
#include "CArchive.h"
#include "CategoryTable.h"
#include "Feature.h"
#include "ParseTree.h"
#include "StateCondition.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <algorithm>
#include <typeinfo>

// Keeps the parser's decision list and picks an action from it for a parse state. The trees are
// not walked directly: LayOutFlatTrees copies them into flat vectors of nodes and edges,
// FindClassRuns joins chains of lexical-class tests, and ChooseAction walks the result element by
// element. Whatever edits, resets or loads the list marks the copy stale, and the next
// ChooseAction builds it again. Node indexes, run numbers and kept run answers belong to one
// layout, so they are renewed together. These members are mutable, so even the const ChooseAction
// may write them.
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
    // The flat nodes point at features and actions of the trees about to be replaced, so the
    // layout is given up first.
    ForgetFlatTrees();
    m_list.Build(kDefaultElementCount, kDefaultRows);
}

// The default predicates equal their row numbers, so they index the name table directly: 0 gives
// DONE, 16 gives SHIFT IN, 17 and -1 give the question mark.
const char* CParseDStructure::GetElementName(int predicate) {
    if (predicate < 0 || predicate >= kDefaultElementCount)
        return "?";
    return kElementNames[predicate];
}

void CParseDStructure::Serialize(CArchive& ar) {
    // Loading replaces the trees behind the flat nodes. Storing passes here too and merely costs a
    // new layout at the next question.
    ForgetFlatTrees();
    CDecisionStructure::Serialize(ar);
    m_list.Serialize(ar);
}

// Appends the node, then its subtrees, and returns the node's index, so a parent's index is lower
// than those of its children. The live flag is worked out on the way back up: a node is live when
// at least one child is.
int32_t CParseDStructure::LayOutNode(const CTreeNode* node, int32_t matchTarget) const {
    if (!node) return -1;
    // An index is kept and not a reference, because the recursion below grows the vector and may
    // move its elements.
    const auto index = static_cast<int32_t>(m_flatNodes.size());
    m_flatNodes.emplace_back();
    CTreeNode* any = const_cast<CTreeNode*>(node);
    if (const auto* inner = DYNAMIC_DOWNCAST(CTreeStructure, any)) {
        const auto count = static_cast<uint32_t>(inner->GetEdgeCount());
        const auto first = static_cast<uint32_t>(m_flatEdges.size());
        // The whole block of edges is set aside before the recursion, so that one node's edges
        // stay adjacent while the children append theirs behind it.
        m_flatEdges.resize(first + count);
        bool live = false;
        for (uint32_t e = 0; e < count; ++e) {
            const CChildEdge& edge = inner->GetEdge(static_cast<int>(e));
            const int32_t child = LayOutNode(edge.m_child, matchTarget);
            m_flatEdges[first + e] = {edge.m_value, child};
            live = live || (child >= 0 && m_flatNodes[static_cast<size_t>(child)].live);
        }
        // The reference is taken only now that the children are laid out and the vector no longer
        // grows during its use.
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
            // A decision leaf without an action proposes nothing and counts as dead.
            flat.live = flat.decision != nullptr;
        } else if (leaf->GetKind() == CTreeLeaf::kindMatch && matchTarget >= 0) {
            flat.kind = FlatNode::kMatch;
            // The second tree is already complete here, so the liveness of its root is final. A
            // Match leaf without a target keeps the default kind kFail and stays dead.
            flat.live = m_flatNodes[static_cast<size_t>(matchTarget)].live;
        }
    }
    return index;
}

void CParseDStructure::LayOutFlatTrees() const {
    m_flatNodes.clear();
    m_flatEdges.clear();
    m_liveElements.clear();
    for (const CListStructureElem* elem = m_list.GetFirst(); elem; elem = elem->GetNext()) {
        FlatElement flat;
        // The second tree first: a Match leaf of the first goes on there,
        // one of the second fails.
        if (elem->GetSecondTree()) flat.second = LayOutNode(elem->GetSecondTree(), -1);
        flat.first = LayOutNode(elem->GetFirstTree(), flat.second);
        // An element whose first tree leads to no action is never asked.
        if (flat.first >= 0 && m_flatNodes[static_cast<size_t>(flat.first)].live) m_liveElements.push_back(flat);
    }
    // The runs are found on the finished nodes, and the layout is marked valid last.
    FindClassRuns();
    m_flatValid = true;
}

namespace {

// The lexical-class feature itself (its Evaluate, no subclass's).
bool IsClassTest(const CParserFeature* feature) {
    // The exact type is compared because a subclass may evaluate differently, and a run answers
    // its tests without calling Evaluate. The path must exist since nextOf compares paths through
    // it.
    return feature && typeid(*feature) == typeid(CClasspFeature) && feature->GetPath();
}

} // namespace

// Works in two passes: the first marks every node that continues another test, the second starts a
// run at each unmarked test that has a successor. With tests A, B and C linked by false answers on
// one path, B and C are marked and A starts the run A, B, C.
void CParseDStructure::FindClassRuns() const {
    m_classRuns.clear();
    m_runStamp = {};
    // The first edge in order that equals the value or is the else edge wins. ChooseAction picks
    // edges by the same rule, and both must agree or a run would lead elsewhere than its single
    // tests.
    const auto childFor = [this](const FlatNode& node, int value) -> int32_t {
        for (uint32_t e = 0; e < node.edgeCount; ++e) {
            const FlatEdge& edge = m_flatEdges[node.firstEdge + e];
            if (edge.value == value || edge.value == kElseValue) return edge.child;
        }
        return -1;
    };
    // The next test of a run: the false answer's child, a lexical-class test
    // on an equal path.
    const auto nextOf = [&](const FlatNode& node) -> int32_t {
        const int32_t child = childFor(node, kFeatFalse);
        if (child < 0) return -1;
        const FlatNode& next = m_flatNodes[static_cast<size_t>(child)];
        if (next.kind != FlatNode::kInner || !IsClassTest(next.parserFeature)) return -1;
        return node.parserFeature->GetPath()->IsEqual(next.parserFeature->GetPath()) ? child : -1;
    };
    std::vector<bool> inside(m_flatNodes.size(), false);
    for (size_t i = 0; i < m_flatNodes.size(); ++i) {
        const FlatNode& node = m_flatNodes[i];
        if (node.kind != FlatNode::kInner || !IsClassTest(node.parserFeature)) continue;
        const int32_t next = nextOf(node);
        if (next >= 0) inside[static_cast<size_t>(next)] = true;
    }
    for (size_t i = 0; i < m_flatNodes.size(); ++i) {
        FlatNode& start = m_flatNodes[i];
        if (inside[i] || start.kind != FlatNode::kInner || !IsClassTest(start.parserFeature)) continue;
        // A lone test gains nothing from a run and is asked directly. Run numbers stop at 65535
        // because a kept answer stores them in 16 bits.
        if (nextOf(start) < 0 || m_classRuns.size() > UINT16_MAX) continue;
        ClassRun run;
        run.start = start.parserFeature;
        for (int32_t at = static_cast<int32_t>(i); at >= 0; at = nextOf(m_flatNodes[static_cast<size_t>(at)])) {
            const auto* test = static_cast<const CClasspFeature*>(m_flatNodes[static_cast<size_t>(at)].parserFeature);
            // The length is capped so that the length itself, which stands for no true test, also
            // fits in 16 bits. The test after a cut is reached by the last node's false edge and
            // asked singly.
            if (run.nodes.size() == UINT16_MAX) break;
            run.testedValues.push_back(test->GetTestedValue());
            run.nodes.push_back(at);
        }
        start.run = static_cast<int32_t>(m_classRuns.size());
        m_classRuns.push_back(std::move(run));
    }
    // The table has 16384 entries, or none when there are no runs. Emptying it matters because run
    // numbers have just been given out anew.
    m_runAnswers.assign(m_classRuns.empty() ? 0 : size_t{1} << kRunAnswerBits, RunAnswer{});
}

// Looks the answer up in a table with one slot per hash value. If the lexeme is-a the second and
// third tested values of a run of three, the answer is 1; if it is none of them, 3.
uint32_t CParseDStructure::FirstTrue(uint32_t run, int lexemeId) const {
    const auto id = static_cast<uint32_t>(lexemeId);
    const std::vector<int>& tested = m_classRuns[run].testedValues;
    const auto count = static_cast<uint32_t>(tested.size());
    const auto scan = [&] {
        uint32_t j = 0;
        while (j < count && !IsCategoryA(lexemeId, tested[j])) ++j;
        return j;
    };
    // Ids the lexical-class feature asks afresh every time are not kept.
    if (id < static_cast<uint32_t>(kBuiltInIdLimit) || id >= (uint32_t{1} << 30)) return scan();
    // The top 14 bits of the product choose the slot, which keeps the index below the table size.
    const uint32_t hash = (id * 0x9E3779B1u) ^ (run * 0x85EBCA77u);
    RunAnswer& entry = m_runAnswers[hash >> (32 - kRunAnswerBits)];
    // Different pairs of lexeme and run can share a slot, so both are compared, and a miss
    // overwrites what was there. The 1 in bit 0 keeps a used key from equalling the 0 of a free
    // entry.
    if (entry.key != (id << 1 | 1u) || entry.run != run) {
        entry.key = id << 1 | 1u;
        entry.run = static_cast<uint16_t>(run);
        entry.first = static_cast<uint16_t>(scan());
    }
    return entry.first;
}

int CParseDStructure::ChooseAction(CParseState* context, CAction*& action,
                                   const CActionConditionMap& conditions) const {
    if (!m_flatValid) LayOutFlatTrees();
    CAttributeEvaluator* evaluator = GetEvaluator();
    // The parser's own evaluator gives a parser feature's value and UNAVAIL
    // for any other: the features are asked directly.
    const bool direct = evaluator && typeid(*evaluator) == typeid(CParseAttributeEvaluator);
    for (const FlatElement& elem : m_liveElements) {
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
                // The second tree was laid out without a target and so holds no kMatch node; this
                // jump happens at most once per element.
                at = elem.second;
                continue;
            }
            if (node.kind != FlatNode::kInner || !evaluator) break;
            int value = kFeatUnavail;
            // The node whose edges are followed afterwards; inside a run it can be a later test
            // than the one the walk stands on.
            const FlatNode* asked = &node;
            if (!direct) {
                value = evaluator->Evaluate(context, node.feature);
            } else if (node.run >= 0) {
                // A run of lexical-class tests: the walk goes on from the
                // first test that answers true, or from the last one's false
                // answer. A missing node answers UNAVAIL at the first test.
                const ClassRun& run = m_classRuns[static_cast<size_t>(node.run)];
                CPath* path = run.start->GetPath();
                if (CParseTree* word = context && path ? path->Resolve(context) : nullptr) {
                    if (m_runStamp.Renew())
                        std::fill(m_runAnswers.begin(), m_runAnswers.end(), RunAnswer{});
                    const auto count = static_cast<uint32_t>(run.nodes.size());
                    // Starts as the run's length, meaning no test is true. With two readings whose
                    // first true tests are 3 and 1, the minimum 1 is taken, the test that single
                    // questions would have reached first.
                    uint32_t first = count;
                    for (const CSyntForm* form : word->GetSyntFormsConst())
                        if (form && first > 0)
                            first = std::min(first, FirstTrue(static_cast<uint32_t>(node.run), form->GetLexemeId()));
                    if (first < count) {
                        asked = &m_flatNodes[static_cast<size_t>(run.nodes[first])];
                        value = kFeatTrue;
                    } else {
                        asked = &m_flatNodes[static_cast<size_t>(run.nodes.back())];
                        value = kFeatFalse;
                    }
                }
            } else if (node.parserFeature) {
                value = node.parserFeature->Evaluate(context);
            }
            // When no edge fits the value, the walk ends here and the element proposes nothing.
            at = -1;
            for (uint32_t e = 0; e < asked->edgeCount; ++e) {
                const FlatEdge& edge = m_flatEdges[asked->firstEdge + e];
                if (edge.value == value || edge.value == kElseValue) {
                    at = edge.child;
                    break;
                }
            }
        }
        if (!proposed)
            continue;
        // An action without an entry, or with a null condition, is taken at once. A condition that
        // fails moves on to the next element, not to another branch of the same tree.
        auto it = conditions.find(proposed);
        if (it != conditions.end() && it->second && !it->second->Evaluate(context))
            continue;
        action = proposed;
        return 0;
    }
    return 1;
}
