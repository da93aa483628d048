// Decision trees and lists, learning examples, and CDecisionStructure (classify, learn, dump).
#pragma once
#include "CObject.h"
#include "CString.h"
#include "CategoryIds.h"
#include "DecisionInterfaces.h"
#include "WinTypes.h"

#include <deque>
#include <ostream>
#include <vector>

class CArchive;
class CParseState;

// Edge value that matches every feature value (ELSE of the category table).
inline constexpr int kElseValue = ID_ELSE;

// A learning example: one value per attribute and the decision it teaches.
class CLearningExample {
public:
    // Example classes: 1 is also learned by the second tree; 2 belongs to no
    // decision; every other value is an ordinary example.
    static constexpr int kSecondTreeClass = 1;
    static constexpr int kOtherClass = 2;

    CLearningExample() = default;
    CLearningExample(std::vector<int> values, CAction* outcome, int exampleClass = 0, const CString& text = CString());
    CLearningExample(const CLearningExample&) = default;
    CLearningExample& operator=(const CLearningExample&) = default;
    virtual ~CLearningExample() = default;

    // Value i, 0 when i is out of range.
    int GetValue(int i) const;
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    const std::vector<int>& GetValues() const { return m_values; }
    CAction* GetOutcome() const { return m_outcome; }
    int GetClass() const { return m_class; }
    const CString& GetText() const { return m_text; }
    int GetHash() const { return m_hash; }
    // Computes and stores the hash: value 0, XORed with each value i >= 1
    // rotated right by i bits, masked with 0x7FFFFFFF.
    int ComputeHash();

private:
    std::vector<int> m_values;
    CAction* m_outcome = nullptr; // compared by identity
    int m_class = 0;
    int m_hash = 0;
    CString m_text;
};

// A set of learning examples; owns them.
class CExampleSet {
public:
    CExampleSet();
    CExampleSet(const CExampleSet&) = delete;
    CExampleSet& operator=(const CExampleSet&) = delete;
    // Deletes every example.
    virtual ~CExampleSet();

    // Adds the example unless an example with equal values is held: the held
    // one is returned when its outcome differs (a conflict), null otherwise.
    // Null also when the example was added. An example that is not added stays
    // the caller's.
    CLearningExample* Add(CLearningExample* example);
    // As Add; added tells whether the set took the example.
    CLearningExample* Add(CLearningExample* example, bool& added);
    // Appends without any test.
    void Append(CLearningExample* example);
    // Example i, null when i is out of range.
    CLearningExample* GetAt(int i) const;
    int GetCount() const { return static_cast<int>(m_examples.size()); }
    // Empties the set without deleting the examples (they have moved).
    void RemoveAll() { m_examples.clear(); }
    // Deletes every example and empties the set.
    void DeleteAll();

private:
    void Grow(size_t newRoom);

    std::vector<CLearningExample*> m_examples;
    size_t m_room = 128;
};

// Base of the tree nodes.
class CTreeNode : public CObject {
    DECLARE_SERIAL(CTreeNode)
public:
    CTreeNode() = default;
    ~CTreeNode() override = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    void Serialize(CArchive& ar) override;

protected:
    friend class CTreeStructure;
    friend class CListStructureElem;
    // Load checks: a node read as a child or root must not already have an
    // owner nor be one of the nodes still being read (a cycle); otherwise the
    // archive is damaged (CArchiveException*).
    static void AdoptLoaded(CArchive& ar, CTreeNode* node);
    bool m_adopted = false;
    bool m_loading = false;
};

// A leaf: what was learned here, and the examples not yet resolved.
class CTreeLeaf : public CTreeNode {
    DECLARE_SERIAL(CTreeLeaf)
public:
    enum Kind { kindNone = 0, kindDecision = 1, kindOther = 2, kindMatch = 3 };

    CTreeLeaf() = default;
    explicit CTreeLeaf(CAction* decision) : m_kind(kindDecision), m_decision(decision) {}
    ~CTreeLeaf() override = default;

    // Kind and decision; the examples are not stored.
    void Serialize(CArchive& ar) override;

    void SetDecision(CAction* decision) { m_decision = decision; m_kind = kindDecision; }
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    CAction* GetDecision() const { return m_decision; }
    CExampleSet& GetExamples() { return m_examples; }
    const CExampleSet& GetExamples() const { return m_examples; }
    // "None", "Decision", "Other" or "Match" ("?" for any other kind).
    static const char* GetKindName(int kind);

private:
    int m_kind = kindNone;
    CAction* m_decision = nullptr; // not owned
    CExampleSet m_examples;
};

// An edge of an inner node: the feature value leading to the child. The
// child is deleted by the structure that holds the edge.
class CChildEdge : public CObject {
    DECLARE_SERIAL(CChildEdge)
public:
    CChildEdge() = default;
    CChildEdge(int value, CTreeNode* child) : m_value(value), m_child(child) {}
    CChildEdge(const CChildEdge& other) : CObject(other), m_value(other.m_value), m_child(other.m_child) {}
    CChildEdge& operator=(const CChildEdge& other) {
        m_value = other.m_value;
        m_child = other.m_child;
        return *this;
    }
    ~CChildEdge() override = default;

    // Value, then the child as an object reference.
    void Serialize(CArchive& ar) override;

    int m_value = 0;
    CTreeNode* m_child = nullptr;
};

// An inner node: the feature tested and one edge per value.
class CTreeStructure : public CTreeNode {
    DECLARE_SERIAL(CTreeStructure)
public:
    CTreeStructure() = default;
    explicit CTreeStructure(CFeature* feature) : m_feature(feature) {}
    // Deletes the child of every edge.
    ~CTreeStructure() override;

    // Feature, edge count, then each edge (value, child); the default edge is
    // not stored.
    void Serialize(CArchive& ar) override;

    CFeature* GetFeature() const { return m_feature; }
    void SetFeature(CFeature* feature) { m_feature = feature; }
    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    // Edge i, or the default edge (without a child) when i is out of range.
    CChildEdge& GetEdge(int i);
    const CChildEdge& GetEdge(int i) const;
    // The place holding the child pointer of GetEdge(i). Stays valid while
    // edges are added.
    CTreeNode** GetChildSlot(int i) { return &GetEdge(i).m_child; }
    // Appends a copy of the edge; the structure then owns its child.
    void AddEdge(const CChildEdge& edge) { m_edges.push_back(edge); }
    // Index of the first edge whose value equals value or is the ELSE value;
    // -1 when there is none.
    int FindEdge(int value) const;
    // The child of edge FindEdge(value), in one pass; false when there is none.
    bool FindChildFor(int value, CTreeNode*& child) const {
        for (const CChildEdge& edge : m_edges) {
            if (edge.m_value == value || edge.m_value == kElseValue) {
                child = edge.m_child;
                return true;
            }
        }
        return false;
    }

private:
    void DeleteChildren();

    CFeature* m_feature = nullptr; // not owned
    std::deque<CChildEdge> m_edges; // a deque keeps child slots valid
    CChildEdge m_defaultEdge;
};

// One row of the table a decision list is built from.
struct CListStructureRow {
    int predicate;
    int hierarchical; // non-zero: the element has a second tree
};

// One element of a decision list.
class CListStructureElem : public CObject {
    DECLARE_SERIAL(CListStructureElem)
public:
    // No trees: serves loading.
    CListStructureElem() = default;
    // An empty leaf as first tree, and as second tree when hierarchical.
    CListStructureElem(int predicate, bool hierarchical);
    // Deletes both trees and the rest of the chain.
    ~CListStructureElem() override;
    CListStructureElem(const CListStructureElem&) = delete;
    CListStructureElem& operator=(const CListStructureElem&) = delete;

    // Predicate, hierarchical flag (int32), first tree, second tree, next
    // element.
    void Serialize(CArchive& ar) override;

    int GetPredicate() const { return m_predicate; }
    bool IsHierarchical() const { return m_hierarchical; }
    CTreeNode* GetFirstTree() const { return m_firstTree; }
    CTreeNode* GetSecondTree() const { return m_secondTree; }
    CTreeNode** GetFirstTreeSlot() { return &m_firstTree; }
    CTreeNode** GetSecondTreeSlot() { return &m_secondTree; }
    CListStructureElem* GetNext() const { return m_next; }
    // Takes ownership of next (the chain held before is deleted).
    void SetNext(CListStructureElem* next);
    // Gives up the rest of the chain without deleting it.
    CListStructureElem* ReleaseNext() {
        CListStructureElem* next = m_next;
        m_next = nullptr;
        return next;
    }

private:
    friend class CListStructure;
    int m_predicate = 0;
    bool m_hierarchical = false;
    CTreeNode* m_firstTree = nullptr;  // owned
    CTreeNode* m_secondTree = nullptr; // owned
    CListStructureElem* m_next = nullptr; // owned
    static void AdoptLoaded(CArchive& ar, CListStructureElem* elem); // load checks, as in CTreeNode
    bool m_adopted = false;
    bool m_loading = false;
};

// A decision list: a chain of elements built from the caller's rows.
class CListStructure : public CObject {
    DECLARE_SERIAL(CListStructure)
public:
    CListStructure() = default;
    ~CListStructure() override;
    CListStructure(const CListStructure&) = delete;
    CListStructure& operator=(const CListStructure&) = delete;

    // The first element; loading replaces the chain held before. Count and
    // rows are not stored.
    void Serialize(CArchive& ar) override;

    // Replaces the chain by one element per row, in row order. The rows stay
    // the caller's.
    void Build(int count, const CListStructureRow* rows);
    int GetCount() const { return m_count; }
    const CListStructureRow* GetRows() const { return m_rows; }
    CListStructureElem* GetFirst() const { return m_first; }
    // Element i of the chain, null when there is none.
    CListStructureElem* GetElem(int i) const;

private:
    void DeleteChain();

    int m_count = 0;
    const CListStructureRow* m_rows = nullptr; // not owned
    CListStructureElem* m_first = nullptr;     // owned
};

// Where an example lands in a tree while it is learned.
struct CTreePosition {
    CTreeNode** m_nodeSlot = nullptr; // the root slot, or the slot of the structure holding the edge
    CTreeNode* m_node = nullptr;
    int m_edgeIndex = -1;             // -1: the node slot is the root itself
    std::vector<CFeature*> m_path;    // features tested on the way

    // The place the example reaches.
    CTreeNode** GetSlot() const;
};

// Base of the parser's decision structure: the attribute evaluator (owned)
// and the learner (not owned) that classification and learning use.
class CDecisionStructure : public CObject {
    DECLARE_DYNAMIC(CDecisionStructure)
public:
    explicit CDecisionStructure(CAttributeEvaluator* evaluator = nullptr, CDecisionLearner* learner = nullptr)
        : m_evaluator(evaluator), m_learner(learner) {}
    // Deletes the evaluator.
    ~CDecisionStructure() override;
    CDecisionStructure(const CDecisionStructure&) = delete;
    CDecisionStructure& operator=(const CDecisionStructure&) = delete;

    // Stores nothing of its own.
    void Serialize(CArchive& ar) override;

    CAttributeEvaluator* GetEvaluator() const { return m_evaluator; }
    // Takes ownership (the evaluator held before is deleted).
    void SetEvaluator(CAttributeEvaluator* evaluator);
    CDecisionLearner* GetLearner() const { return m_learner; }
    void SetLearner(CDecisionLearner* learner) { m_learner = learner; }

    // Walks the first tree by the feature values of the context (at an inner
    // node the first edge whose value equals the value or is ELSE); a Match
    // leaf continues in the second tree. True, with the decision set, at a
    // Decision leaf; false (decision untouched) at any other leaf, without an
    // edge for a value, without an evaluator, or at a Match leaf of the
    // second tree.
    BOOL Classify(CParseState* context, CTreeNode* firstTree, CTreeNode* secondTree, CAction*& decision) const;
    // Learns the examples into the tree in the first slot (and those of class
    // 1 into the second when hierarchical). The examples leave the set: the
    // leaves take them or, when a leaf already holds equal values, they are
    // deleted. 0 on success, else the code of the first leaf whose growth
    // failed (1: the learner chose no attribute; also without a learner).
    int AddExamples(CExampleSet& examples, CTreeNode** firstSlot, BOOL hierarchical, CTreeNode** secondSlot);
    // Text form: "Tree: k" and the edges of inner nodes, "Leaf: kind" for
    // leaves; see the definition.
    static void DumpTree(const CTreeNode* node, std::ostream& out, const CString& prefix, const CString& branch,
                         const CString& extension);

    // The place the example reaches in the tree of rootSlot.
    void FindPosition(CTreeNode** rootSlot, const CLearningExample& example, CTreePosition& position) const;
    // Resolves or splits the leaf in slot; see AddExamples.
    int GrowLeaf(CTreeNode** slot, BOOL hierarchical, int depth);

    // Same class of two examples when testing a leaf.
    static bool IsSameClass(const CLearningExample& a, const CLearningExample& b, BOOL hierarchical);

private:
    int GrowLeafAt(CTreeNode** slot, BOOL hierarchical, int depth, int level);

    CAttributeEvaluator* m_evaluator = nullptr; // owned
    CDecisionLearner* m_learner = nullptr;      // not owned
};
