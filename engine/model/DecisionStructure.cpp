// Decision trees and lists: archive forms, example sets, information measures, classify, learn, dump.
#include "DecisionStructure.h"

#include "CArchive.h"
#include "CException.h"
#include "EngineUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Decision trees and lists that a parser walks to reach an action, with what is needed to learn
// them from examples, store them in an archive and print them. Classify goes down from node to
// node: an inner node's feature value picks the child, and a leaf ends the walk or sends it on to
// a second tree. AddExamples works the other way: FindPosition leads an example to its place, and
// GrowLeafAt then splits leaves whose examples disagree, on attributes the learner chooses.
// Parents own their children through plain pointers, so loading refuses a node that would get two
// parents; actions and features are merely referenced.
IMPLEMENT_SERIAL(CAction, CObject, kSchema1)
IMPLEMENT_SERIAL(CFeature, CObject, kSchema1)
IMPLEMENT_SERIAL(CTreeNode, CObject, kSchema1)
IMPLEMENT_SERIAL(CTreeLeaf, CTreeNode, kSchema1)
IMPLEMENT_SERIAL(CChildEdge, CObject, kSchema1)
IMPLEMENT_SERIAL(CTreeStructure, CTreeNode, kSchema1)
IMPLEMENT_SERIAL(CListStructureElem, CObject, kSchema1)
IMPLEMENT_SERIAL(CListStructure, CObject, kSchema1)
IMPLEMENT_DYNAMIC(CDecisionStructure, CObject)

namespace {

// Trees and chains nest one archive level per node: deeper than this is
// taken as damage (and refused when storing) long before the stack is at risk.
constexpr int kMaxDecisionNesting = 1000;
// A learner that keeps choosing attributes that do not split ends here.
constexpr int kMaxGrowLevels = 1000;
// Natural logarithm of 2; dividing std::log by it gives the base-2 logarithm the entropy is
// measured in.
constexpr double kLn2 = 0.6931471805599453;

// Current nesting depth, shared by tree nodes and list elements, so a tree inside a chain counts
// on top of the elements around it. Being per thread, archives handled on different threads do not
// add to each other's depth.
thread_local int g_decisionNesting = 0;

// Counts one nesting level for as long as a Serialize call runs. With the limit at 1000, the
// 1001st nested call is refused.
struct NestingGuard {
    explicit NestingGuard(CArchive& ar) {
        if (++g_decisionNesting > kMaxDecisionNesting) {
            // A constructor that throws gets no destructor call, so the level is given back here;
            // otherwise the thread would start its next archive one level too deep.
            --g_decisionNesting;
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileNameForErrors(),
                                     "decision structure nested too deeply");
        }
    }
    ~NestingGuard() { --g_decisionNesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// Marks an object as being read. AdoptLoaded tests the mark, so a reference from inside a subtree
// back to one of its own ancestors is caught before it closes a cycle. The destructor clears the
// mark also when reading throws.
struct LoadingFlag {
    explicit LoadingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LoadingFlag() { m_flag = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    bool& m_flag;
};

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* what) {
    AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), what);
}

} // namespace

// ---- parser-side base classes ---------------------------------------------

void CAction::Serialize(CArchive& ar) { CObject::Serialize(ar); }

void CFeature::Serialize(CArchive& ar) { CObject::Serialize(ar); }

// ---- learning examples ------------------------------------------------------

CLearningExample::CLearningExample(std::vector<int> values, CAction* outcome, int exampleClass, const CString& text)
    : m_values(std::move(values)), m_outcome(outcome), m_class(exampleClass), m_text(text) {
    ComputeHash();
}

// An index out of range yields 0, so the attribute index -1, which stands for a feature the
// learner does not know, reads as value 0.
int CLearningExample::GetValue(int i) const {
    return i >= 0 && i < GetValueCount() ? m_values[static_cast<size_t>(i)] : 0;
}

// Xors the values together, value i rotated right by i % 32 bits, so that the same values in
// another order usually hash differently. For {2, 5}: 5 rotated by one bit is 0x80000002, xor 2
// gives 0x80000000, and the mask that keeps the result non-negative leaves 0. {5, 2} gives 5 xor 1
// = 4.
int CLearningExample::ComputeHash() {
    std::uint32_t h = m_values.empty() ? 0 : static_cast<std::uint32_t>(m_values[0]);
    for (size_t i = 1; i < m_values.size(); ++i)
        h ^= std::rotr(static_cast<std::uint32_t>(m_values[i]), static_cast<int>(i % 32));
    m_hash = static_cast<int>(h & 0x7FFFFFFFu);
    return m_hash;
}

// The room is taken when the first example arrives: most leaves of a stored
// tree never hold one.
CExampleSet::CExampleSet() = default;

CExampleSet::~CExampleSet() { DeleteAll(); }

// Frees the examples the set holds. Code that has handed the examples on to another set must empty
// this one without coming here, or they are freed twice.
void CExampleSet::DeleteAll() {
    for (CLearningExample* e : m_examples)
        delete e;
    m_examples.clear();
}

// Raises the room to newRoom, but by at least one. The minimum matters for small sets: 4 * 1.2 is
// cut to 4, which would be no growth, so the room becomes 5.
void CExampleSet::Grow(size_t newRoom) {
    if (newRoom <= m_room)
        newRoom = m_room + 1;
    m_room = newRoom;
    m_examples.reserve(m_room);
}

// For callers that need no answer about ownership: a null result means either taken or duplicate,
// and this form does not tell which.
CLearningExample* CExampleSet::Add(CLearningExample* example) {
    bool added = false;
    return Add(example, added);
}

// Takes the example unless one with the same values is held. The result is the held example when
// the outcomes differ, and null otherwise; added alone tells whether the set now owns the example.
// When it is false the caller still has to delete it.
CLearningExample* CExampleSet::Add(CLearningExample* example, bool& added) {
    added = false;
    if (!example)
        return nullptr;
    int hash = example->ComputeHash();
    bool duplicate = false;
    for (CLearningExample* held : m_examples) {
        // The hash is a cheap filter; equal hashes can come from different values, so the values
        // are compared as well.
        if (held->GetHash() != hash)
            continue;
        bool equal = true;
        for (int i = 0; i < held->GetValueCount() && equal; ++i)
            equal = held->GetValue(i) == example->GetValue(i);
        if (!equal)
            continue;
        if (held->GetOutcome() != example->GetOutcome())
            return held; // a conflict: the new example is not taken
        // The search goes on after a duplicate, because Append can have put in further examples
        // with the same values, and one of them may have another outcome and so be a conflict.
        duplicate = true;
    }
    if (duplicate)
        return nullptr;
    if (m_examples.size() >= m_room)
        Grow(static_cast<size_t>(static_cast<double>(m_room) * 1.2));
    else if (m_examples.capacity() < m_room)
        m_examples.reserve(m_room);
    m_examples.push_back(example);
    added = true;
    return nullptr;
}

// Takes the example without looking for duplicates or conflicts, and doubles the room when it is
// used up.
void CExampleSet::Append(CLearningExample* example) {
    if (!example)
        return;
    // Later additions compare hashes, so the appended example gets its own.
    example->ComputeHash();
    if (m_examples.size() >= m_room)
        Grow(m_room * 2);
    else if (m_examples.capacity() < m_room)
        m_examples.reserve(m_room);
    m_examples.push_back(example);
}

CLearningExample* CExampleSet::GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_examples[static_cast<size_t>(i)] : nullptr;
}

// ---- information measures ---------------------------------------------------

void CDecisionLearner::PartitionByOutcome(const CExampleSet& examples, const std::vector<int>& indexes,
                                          Groups& groups) {
    // Outcomes are told apart by their address, so two separate CAction objects form two groups.
    // outcomes and groups run in parallel: groups[g] lists the examples whose outcome is
    // outcomes[g].
    groups.clear();
    std::vector<CAction*> outcomes;
    for (int index : indexes) {
        const CLearningExample* e = examples.GetAt(index);
        if (!e)
            continue;
        size_t g = 0;
        while (g < outcomes.size() && outcomes[g] != e->GetOutcome())
            ++g;
        if (g == outcomes.size()) {
            outcomes.push_back(e->GetOutcome());
            groups.emplace_back();
        }
        groups[g].push_back(index);
    }
}

// For n = 4 and groups of 3 and 1 examples: 0.75 * 0.415 + 0.25 * 2 = 0.811. n has to be the sum
// of the group sizes for the shares to add up to 1.
double CDecisionLearner::GetEntropy(int n, const Groups& groups) {
    if (n <= 0)
        return 0.0;
    double entropy = 0.0;
    for (const auto& group : groups) {
        // An empty group has to be left out, since the logarithm of 0 is minus infinity and would
        // turn the sum into NaN.
        if (group.empty())
            continue;
        double p = static_cast<double>(group.size()) / n;
        entropy -= p * (std::log(p) / kLn2);
    }
    return entropy;
}

// Groups the examples by value, then compares the outcome entropy before the split with the
// weighted entropy after it. For values 1, 1, 2, 2 with outcomes A, A, A, B: before 0.811, after
// 0.5 * 0 + 0.5 * 1 = 0.5, gain 0.311; the split entropy is 1, so the ratio is 0.311.
double CDecisionLearner::GetGainRatio(const CExampleSet& examples, int attribute) {
    int n = examples.GetCount();
    std::vector<int> values;
    Groups byValue;
    std::vector<int> all;
    for (int i = 0; i < n; ++i) {
        all.push_back(i);
        int v = examples.GetAt(i)->GetValue(attribute);
        size_t g = 0;
        while (g < values.size() && values[g] != v)
            ++g;
        if (g == values.size()) {
            values.push_back(v);
            byValue.emplace_back();
        }
        byValue[g].push_back(i);
    }
    double split = GetEntropy(n, byValue);
    // The exact comparison works: a single group has the share 1, whose logarithm is exactly 0. It
    // also keeps the division below from dividing by zero.
    if (split == 0.0)
        return 0.0;
    double rest = 0.0;
    Groups outcomes;
    for (const auto& group : byValue) {
        PartitionByOutcome(examples, group, outcomes);
        int nj = static_cast<int>(group.size());
        rest += static_cast<double>(nj) / n * GetEntropy(nj, outcomes);
    }
    PartitionByOutcome(examples, all, outcomes);
    double gain = GetEntropy(n, outcomes) - rest;
    return gain / split;
}

// ---- tree nodes -------------------------------------------------------------

void CTreeNode::Serialize(CArchive& ar) { CObject::Serialize(ar); }

// Called by a parent for each child it has read, before the parent stores it. An archive can refer
// to one object several times, but a child with two parents would be deleted twice. A null child
// is allowed and is an empty place.
void CTreeNode::AdoptLoaded(CArchive& ar, CTreeNode* node) {
    if (!node)
        return;
    if (node->m_adopted || node->m_loading)
        ThrowDamaged(ar, "decision tree node stored in two places");
    node->m_adopted = true;
}

const char* CTreeLeaf::GetKindName(int kind) {
    switch (kind) {
    case kindNone: return "None";
    case kindDecision: return "Decision";
    case kindOther: return "Other";
    case kindMatch: return "Match";
    default: return "?";
    }
}

void CTreeLeaf::Serialize(CArchive& ar) {
    CTreeNode::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_kind;
        ar.WriteObject(m_decision);
        return;
    }
    // Read into a local first, so a kind out of range throws before the leaf is changed. The
    // leaf's learning examples are not part of the archive form.
    int kind = 0;
    ar >> kind;
    if (kind < kindNone || kind > kindMatch)
        ThrowDamaged(ar, "bad decision leaf kind");
    m_kind = kind;
    m_decision = static_cast<CAction*>(ar.ReadObject(RUNTIME_CLASS(CAction)));
}

void CChildEdge::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_value;
        ar.WriteObject(m_child);
        return;
    }
    ar >> m_value;
    m_child = static_cast<CTreeNode*>(ar.ReadObject(RUNTIME_CLASS(CTreeNode)));
}

CTreeStructure::~CTreeStructure() { DeleteChildren(); }

// Deletes the subtrees but leaves the edges and their values in place with null children; a caller
// that wants no edges clears the vector itself.
void CTreeStructure::DeleteChildren() {
    for (CChildEdge& e : m_edges) {
        delete e.m_child;
        e.m_child = nullptr;
    }
}

// An index out of range yields the structure's one default edge rather than failing. Callers must
// not write to it, because later calls with a bad index would see the change.
CChildEdge& CTreeStructure::GetEdge(int i) {
    return i >= 0 && i < GetEdgeCount() ? m_edges[static_cast<size_t>(i)] : m_defaultEdge;
}

const CChildEdge& CTreeStructure::GetEdge(int i) const {
    return i >= 0 && i < GetEdgeCount() ? m_edges[static_cast<size_t>(i)] : m_defaultEdge;
}

// Takes the first edge that has the value or is the else edge, so edges standing after an else
// edge are not reached. -1 can come back only when there is no else edge.
int CTreeStructure::FindEdge(int value) const {
    for (size_t i = 0; i < m_edges.size(); ++i)
        if (m_edges[i].m_value == value || m_edges[i].m_value == kElseValue)
            return static_cast<int>(i);
    return -1;
}

void CTreeStructure::Serialize(CArchive& ar) {
    CTreeNode::Serialize(ar);
    NestingGuard guard(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_feature);
        ar << GetEdgeCount();
        // Edges are written in place through their own Serialize, not as archive objects; the
        // loading loop below reads them the same way, and the two must stay alike.
        for (CChildEdge& e : m_edges)
            e.Serialize(ar);
        return;
    }
    LoadingFlag loading(m_loading);
    // A structure may be loaded over an existing tree, so the old children go first. If reading
    // fails later, the edges taken so far stay here and the destructor frees their children.
    DeleteChildren();
    m_edges.clear();
    m_feature = static_cast<CFeature*>(ar.ReadObject(RUNTIME_CLASS(CFeature)));
    // An edge is at least its value and a child reference.
    UINT n = ar.ReadCount(4 + kMinObjectReferenceSize);
    for (UINT i = 0; i < n; ++i) {
        CChildEdge e;
        e.Serialize(ar);
        // Must come before push_back: a child refused here belongs to another parent, and once in
        // the vector it would be deleted by this structure too.
        AdoptLoaded(ar, e.m_child);
        m_edges.push_back(e);
    }
}

// ---- decision lists ---------------------------------------------------------

CListStructureElem::CListStructureElem(int predicate, bool hierarchical)
    : m_predicate(predicate), m_hierarchical(hierarchical) {
    // Each element starts with an empty leaf as its tree, ready to be grown from examples; a
    // hierarchical one gets a second leaf for the examples a Match leaf passes on.
    m_firstTree = new CTreeLeaf;
    if (hierarchical)
        m_secondTree = new CTreeLeaf;
}

CListStructureElem::~CListStructureElem() {
    delete m_firstTree;
    delete m_secondTree;
    // The rest of the chain goes element by element, not by recursion.
    CListStructureElem* next = m_next;
    m_next = nullptr;
    while (next) {
        CListStructureElem* after = next->m_next;
        // With its link cut, the element's own destructor finds no chain to delete, which keeps
        // the recursion one level deep however long the list is.
        next->m_next = nullptr;
        delete next;
        next = after;
    }
}

// Takes ownership of next and deletes the chain that hung here before. Setting the same element
// again must do nothing, or the chain would be deleted and then stored.
void CListStructureElem::SetNext(CListStructureElem* next) {
    if (next == m_next)
        return;
    delete m_next;
    m_next = next;
}

void CListStructureElem::AdoptLoaded(CArchive& ar, CListStructureElem* elem) {
    if (!elem)
        return;
    if (elem->m_adopted || elem->m_loading)
        ThrowDamaged(ar, "decision list element stored in two places");
    elem->m_adopted = true;
}

// Writes the chain by recursion, each element inside the one before it, so the nesting limit also
// bounds the length of a list that can be stored or loaded. Loading collects all parts in locals
// and replaces the old contents after the last read has succeeded.
void CListStructureElem::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    NestingGuard guard(ar);
    if (ar.IsStoring()) {
        ar << m_predicate;
        ar << static_cast<int>(m_hierarchical ? 1 : 0);
        ar.WriteObject(m_firstTree);
        ar.WriteObject(m_secondTree);
        ar.WriteObject(m_next);
        return;
    }
    LoadingFlag loading(m_loading);
    int predicate = 0, hierarchical = 0;
    ar >> predicate >> hierarchical;
    CTreeNode* first = nullptr;
    CTreeNode* second = nullptr;
    CListStructureElem* next = nullptr;
    // What was read completely and taken here is deleted here on failure; the
    // archive deletes the object whose reading failed.
    first = static_cast<CTreeNode*>(ar.ReadObject(RUNTIME_CLASS(CTreeNode)));
    CTreeNode::AdoptLoaded(ar, first);
    try {
        second = static_cast<CTreeNode*>(ar.ReadObject(RUNTIME_CLASS(CTreeNode)));
        CTreeNode::AdoptLoaded(ar, second);
    } catch (...) {
        // second is not deleted: either its reading failed, or AdoptLoaded refused it because it
        // belongs to another parent, which may even be because it is first itself.
        delete first;
        throw;
    }
    try {
        next = static_cast<CListStructureElem*>(ar.ReadObject(RUNTIME_CLASS(CListStructureElem)));
        AdoptLoaded(ar, next);
    } catch (...) {
        delete first;
        delete second;
        throw;
    }
    delete m_firstTree;
    delete m_secondTree;
    // Deletes the old chain before the plain assignment of m_next below, which would otherwise
    // lose it.
    SetNext(nullptr);
    m_predicate = predicate;
    m_hierarchical = hierarchical != 0;
    m_firstTree = first;
    m_secondTree = second;
    m_next = next;
}

CListStructure::~CListStructure() { DeleteChain(); }

void CListStructure::DeleteChain() {
    delete m_first; // the element deletes the rest of the chain
    m_first = nullptr;
}

// Replaces the chain by one new element per row, in row order. The row table is not copied, just
// its address is kept. A null table or a count of zero or less gives an empty list.
void CListStructure::Build(int count, const CListStructureRow* rows) {
    DeleteChain();
    m_rows = rows;
    m_count = rows && count > 0 ? count : 0;
    // tail points at the link to fill next: first the list head, then the m_next of the element
    // just made, so the first element needs no case of its own.
    CListStructureElem** tail = &m_first;
    for (int i = 0; i < m_count; ++i) {
        *tail = new CListStructureElem(rows[i].predicate, rows[i].hierarchical != 0);
        tail = &(*tail)->m_next;
    }
}

// Walks the chain from the head, so the cost grows with i; a negative index or one past the end
// gives null.
CListStructureElem* CListStructure::GetElem(int i) const {
    if (i < 0)
        return nullptr;
    CListStructureElem* e = m_first;
    while (e && i-- > 0)
        e = e->GetNext();
    return e;
}

void CListStructure::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_first);
        return;
    }
    // The new chain is read and checked before the old one is deleted, so a damaged archive leaves
    // the list as it was.
    auto* first = static_cast<CListStructureElem*>(ar.ReadObject(RUNTIME_CLASS(CListStructureElem)));
    CListStructureElem::AdoptLoaded(ar, first);
    DeleteChain();
    m_first = first;
}

// ---- decision structure -----------------------------------------------------

CTreeNode** CTreePosition::GetSlot() const {
    // The slot is worked out anew at each call from the structure and the edge index, because
    // adding an edge can move the edge vector and leave an earlier child slot dangling. A negative
    // index means the place is the root itself.
    if (m_edgeIndex < 0)
        return m_nodeSlot;
    auto* s = DYNAMIC_DOWNCAST(CTreeStructure, m_node);
    // An index equal to the edge count marks a missing edge. Until that edge is added the answer
    // is the slot of the structure itself; afterwards the same position leads to the new child.
    if (!s || m_edgeIndex >= s->GetEdgeCount())
        return m_nodeSlot;
    return s->GetChildSlot(m_edgeIndex);
}

CDecisionStructure::~CDecisionStructure() { delete m_evaluator; }

// Takes ownership of the evaluator and deletes the one before; passing the current one again must
// not delete it.
void CDecisionStructure::SetEvaluator(CAttributeEvaluator* evaluator) {
    if (evaluator == m_evaluator)
        return;
    delete m_evaluator;
    m_evaluator = evaluator;
}

void CDecisionStructure::Serialize(CArchive& ar) { CObject::Serialize(ar); }

// Answers TRUE only from a Decision leaf, and decision is left untouched otherwise. A null child,
// a missing edge, a None or Other leaf, or an inner node without an evaluator gives FALSE; a tree
// that is a single Decision leaf needs no evaluator.
BOOL CDecisionStructure::Classify(CParseState* context, CTreeNode* firstTree, CTreeNode* secondTree,
                                  CAction*& decision) const {
    const CTreeNode* node = firstTree;
    bool inSecondTree = false;
    while (node) {
        // The nodes are of the two classes themselves: one look at the class
        // tells which, before the walks up a derived class's bases.
        const CRuntimeClass* cls = node->GetRuntimeClass();
        const CTreeStructure* s = nullptr;
        const CTreeLeaf* leaf = nullptr;
        if (cls == RUNTIME_CLASS(CTreeStructure))
            s = static_cast<const CTreeStructure*>(node);
        else if (cls == RUNTIME_CLASS(CTreeLeaf))
            leaf = static_cast<const CTreeLeaf*>(node);
        else if (!(s = DYNAMIC_DOWNCAST(CTreeStructure, node)))
            leaf = DYNAMIC_DOWNCAST(CTreeLeaf, node);
        if (s) {
            if (!m_evaluator)
                return FALSE;
            CTreeNode* child = nullptr;
            if (!s->FindChildFor(m_evaluator->Evaluate(context, s->GetFeature()), child))
                return FALSE;
            node = child;
            continue;
        }
        if (!leaf)
            return FALSE;
        switch (leaf->GetKind()) {
        case CTreeLeaf::kindDecision:
            decision = leaf->GetDecision();
            return TRUE;
        case CTreeLeaf::kindMatch:
            // A Match leaf of the second tree would send the walk round again.
            if (inSecondTree || !secondTree)
                return FALSE;
            node = secondTree;
            inSecondTree = true;
            continue;
        default:
            return FALSE;
        }
    }
    return FALSE;
}

// Decides whether two examples may share a leaf. Two of the Other class match whatever their
// outcomes are. In a hierarchical first tree the class alone counts, since the outcome is left to
// the second tree; elsewhere the outcome has to agree too.
bool CDecisionStructure::IsSameClass(const CLearningExample& a, const CLearningExample& b, BOOL hierarchical) {
    if (a.GetClass() == CLearningExample::kOtherClass && b.GetClass() == CLearningExample::kOtherClass)
        return true;
    if (hierarchical)
        return a.GetClass() == b.GetClass();
    return a.GetOutcome() == b.GetOutcome() && a.GetClass() == b.GetClass();
}

// Follows the example's values down to its place. Take a root with edges for 5 and 7: value 7 ends
// at edge 1, while value 9 has no edge and gives index 2, the place where AddEdge will put the new
// one. A root that is a leaf gives index -1.
void CDecisionStructure::FindPosition(CTreeNode** rootSlot, const CLearningExample& example,
                                      CTreePosition& position) const {
    position.m_nodeSlot = rootSlot;
    position.m_node = nullptr;
    position.m_edgeIndex = -1;
    position.m_path.clear();
    CTreeNode** current = rootSlot;
    while (current) {
        auto* s = DYNAMIC_DOWNCAST(CTreeStructure, *current);
        if (!s)
            break;
        int attribute = m_learner ? m_learner->GetAttributeIndex(s->GetFeature()) : -1;
        int edge = s->FindEdge(example.GetValue(attribute));
        position.m_nodeSlot = current;
        if (edge < 0) {
            position.m_node = s;
            position.m_edgeIndex = s->GetEdgeCount();
            return;
        }
        position.m_edgeIndex = edge;
        position.m_path.push_back(s->GetFeature());
        current = s->GetChildSlot(edge);
    }
    position.m_node = position.m_nodeSlot ? *position.m_nodeSlot : nullptr;
}

// Distributes the examples over the first tree and then grows the leaves they reached. Past the
// first check it takes over the examples: each one ends up in a leaf or is deleted. Without a
// learner or first slot it answers 1 and leaves them with the caller.
int CDecisionStructure::AddExamples(CExampleSet& examples, CTreeNode** firstSlot, BOOL hierarchical,
                                    CTreeNode** secondSlot) {
    if (!m_learner || !firstSlot)
        return 1;
    CExampleSet secondExamples;
    std::vector<CTreePosition> positions;
    for (int i = 0; i < examples.GetCount(); ++i) {
        CLearningExample* e = examples.GetAt(i);
        if (!e)
            continue;
        bool added = false;
        if (hierarchical && e->GetClass() == CLearningExample::kSecondTreeClass) {
            // The original goes into the first tree, which will own it, so the second tree needs
            // its own copy.
            auto* copy = new CLearningExample(*e);
            secondExamples.Add(copy, added);
            if (!added)
                delete copy;
        }
        CTreePosition position;
        FindPosition(firstSlot, *e, position);
        CTreeNode** slot = position.GetSlot();
        if (!*slot)
            *slot = new CTreeLeaf; // an empty place (a stored edge without a child) takes a new leaf
        if (auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, *slot)) {
            bool known = false;
            // Several examples can reach one leaf, which must be grown once. Slots are compared
            // through GetSlot because an edge added for an earlier example may have moved them.
            for (const CTreePosition& p : positions)
                if (p.GetSlot() == slot) {
                    known = true;
                    break;
                }
            if (!known)
                positions.push_back(std::move(position));
            leaf->GetExamples().Add(e, added);
            if (!added)
                delete e; // equal values already held: the leaf keeps its example
        } else if (auto* s = DYNAMIC_DOWNCAST(CTreeStructure, *slot)) {
            // No edge for the example's value: a new edge to a decision leaf.
            auto* newLeaf = new CTreeLeaf(e->GetOutcome());
            // The leaf is new and empty, so the example is certain to be taken and the result
            // needs no look.
            newLeaf->GetExamples().Add(e);
            int attribute = m_learner->GetAttributeIndex(s->GetFeature());
            s->AddEdge(CChildEdge(e->GetValue(attribute), newLeaf));
            positions.push_back(std::move(position));
        } else {
            delete e; // a node of no known kind cannot learn
        }
    }
    // The examples now belong to leaves or are deleted, so the set drops its pointers before its
    // owner could free them again.
    examples.RemoveAll();
    // Growth waits until all examples are placed, so a split is chosen on the leaf's full set.
    // Growing replaces leaves and leaves existing structures standing, so the remaining positions
    // still hold.
    for (const CTreePosition& p : positions) {
        m_learner->PreparePath(p.m_path);
        int result = GrowLeaf(p.GetSlot(), hierarchical, static_cast<int>(p.m_path.size()));
        if (result != 0)
            return result;
    }
    if (hierarchical && secondSlot)
        AddExamples(secondExamples, secondSlot, FALSE, nullptr);
    return 0;
}

int CDecisionStructure::GrowLeaf(CTreeNode** slot, BOOL hierarchical, int depth) {
    return GrowLeafAt(slot, hierarchical, depth, 0);
}

// Turns a leaf holding examples into a finished leaf, or into a structure whose children are grown
// in turn. 0 is success, also for an empty leaf; 1 means the examples disagree and no split could
// be made, and that leaf keeps them. depth is the learner's own measure, while level counts the
// recursion for the limit.
int CDecisionStructure::GrowLeafAt(CTreeNode** slot, BOOL hierarchical, int depth, int level) {
    auto* leaf = slot ? DYNAMIC_DOWNCAST(CTreeLeaf, *slot) : nullptr;
    if (!leaf || leaf->GetExamples().GetCount() == 0)
        return 0;
    CExampleSet& examples = leaf->GetExamples();
    const CLearningExample* first = examples.GetAt(0);
    bool sameClass = true;
    // Comparing with the first example is enough: being of the same class carries over from one
    // example to the next.
    for (int i = 1; i < examples.GetCount() && sameClass; ++i)
        sameClass = IsSameClass(*first, *examples.GetAt(i), hierarchical);
    if (sameClass) {
        // Class and outcome are copied out first, because DeleteAll frees the example that first
        // points to.
        int exampleClass = first->GetClass();
        CAction* outcome = first->GetOutcome();
        examples.DeleteAll();
        if (exampleClass == CLearningExample::kOtherClass)
            leaf->SetKind(CTreeLeaf::kindOther);
        else if (hierarchical)
            leaf->SetKind(CTreeLeaf::kindMatch);
        else
            leaf->SetDecision(outcome);
        return 0;
    }
    if (!m_learner || level >= kMaxGrowLevels)
        return 1;
    int attribute = m_learner->ChooseAttribute(examples, depth);
    // Asked before the recursion below, which uses the learner again for the children's own
    // choices.
    int childDepth = m_learner->GetChildDepth();
    if (attribute < 0)
        return 1;
    auto* structure = new CTreeStructure(m_learner->GetFeature(attribute));
    // One edge per distinct value, in order of first appearance: values 3, 1, 3 give the edges 3
    // and 1. All edges exist before a child grows, so the child slots used below stay put.
    std::vector<int> values;
    for (int i = 0; i < examples.GetCount(); ++i) {
        int v = examples.GetAt(i)->GetValue(attribute);
        bool seen = false;
        for (int held : values)
            if (held == v) {
                seen = true;
                break;
            }
        if (!seen) {
            values.push_back(v);
            structure->AddEdge(CChildEdge(v, new CTreeLeaf));
        }
    }
    for (int k = 0; k < structure->GetEdgeCount(); ++k) {
        CChildEdge& edge = structure->GetEdge(k);
        auto* child = static_cast<CTreeLeaf*>(edge.m_child);
        for (int i = 0; i < examples.GetCount(); ++i) {
            CLearningExample* e = examples.GetAt(i);
            if (e->GetValue(attribute) != edge.m_value)
                continue;
            bool added = false;
            child->GetExamples().Add(e, added);
            if (!added)
                delete e; // cannot happen for a set that took each example once
        }
    }
    // examples is a reference into the leaf, so it must be emptied before the leaf is deleted;
    // otherwise the leaf would take along the examples its children now own.
    examples.RemoveAll();
    delete leaf;
    *slot = structure;
    for (int k = 0; k < structure->GetEdgeCount(); ++k) {
        // The first failure ends the growth. The structure is already in the tree by then, so
        // later children remain as leaves that still own their examples.
        int result = GrowLeafAt(structure->GetChildSlot(k), hierarchical, childDepth, level + 1);
        if (result != 0)
            return result;
    }
    return 0;
}

// Prints a node and, one prefix deeper, its children. With an empty prefix, branch "|" and a blank
// as extension, a root of two edges prints "Tree: 2", then "| 5 ChildEdge #1/2", then "| Leaf:
// Decision" for the child at value 5. A node of neither kind prints nothing.
void CDecisionStructure::DumpTree(const CTreeNode* node, std::ostream& out, const CString& prefix,
                                  const CString& branch, const CString& extension) {
    if (const auto* s = DYNAMIC_DOWNCAST(CTreeStructure, node)) {
        int k = s->GetEdgeCount();
        out << prefix.GetString() << "Tree: " << k << '\n';
        CString childPrefix = prefix + branch + extension;
        for (int i = 0; i < k; ++i) {
            const CChildEdge& e = s->GetEdge(i);
            out << prefix.GetString() << branch.GetString() << ' ' << e.m_value << " ChildEdge #" << (i + 1) << '/'
                << k << '\n';
            DumpTree(e.m_child, out, childPrefix, branch, extension);
        }
    } else if (const auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, node)) {
        out << prefix.GetString() << "Leaf: " << CTreeLeaf::GetKindName(leaf->GetKind()) << '\n';
    }
}
