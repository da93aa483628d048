// Rule conditions: yes/no tests that a parser rule puts on the nodes around
// the place where it would apply, or on the parse state as a whole.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CParserFeature;
class CFeature;
class CFeatureCond;
class CParseState;
class CParseTree;

// Deletes every non-null element and nulls its slot; the vector keeps its size.
template <class T>
void DeleteAndNullElements(std::vector<T*>& elements) {
    for (T*& element : elements) {
        delete element;
        element = nullptr;
    }
}

// Base of the family: true (false when negated). Every condition stores its
// negation and a list of sub-conditions, which only the combinations use.
class CCondition : public CObject {
    DECLARE_SERIAL(CCondition)
public:
    CCondition() = default;
    // Deletes the sub-conditions.
    ~CCondition() override;
    CCondition(const CCondition&) = delete;
    CCondition& operator=(const CCondition&) = delete;
    void Serialize(CArchive& ar) override;

    // The node may be null (no entry at the condition's position).
    virtual bool Evaluate(CParseTree* node, CParseState* state);

    bool IsNegated() const { return m_bNegated; }
    void SetNegated(bool negated) { m_bNegated = negated; }
    // Takes ownership of the sub-condition.
    void AddSubCondition(CCondition* condition) { m_subConditions.push_back(condition); }
    std::vector<CCondition*>& GetSubConditions() { return m_subConditions; }

protected:
    bool ApplyNegation(bool result) const { return m_bNegated ? !result : result; }

    bool m_bNegated = false;
    std::vector<CCondition*> m_subConditions;
};

// What a condition answers for every node whose current reading has the
// category: surely false, surely true, or it depends on more than the
// category. Worked out for the category and is-a tests without steps, the
// category pairs and their combinations (exact classes only); any other
// condition depends. The category is built-in (0 to kBuiltInIdLimit - 1),
// so the is-a answers come from a fixed table.
enum class ConditionVerdict : int8_t { kFalse, kTrue, kDepends };
ConditionVerdict VerdictForCategory(CCondition* condition, int category);
// What the condition answers where there is no node (an empty stack's top):
// the node tests fail there, the category pairs and combinations follow
// from them (exact classes only); any other condition depends.
ConditionVerdict VerdictForNoNode(CCondition* condition);

// Whether evaluating the condition only reads the parse and answers alike
// for the same parse whatever was evaluated before: the node tests, the
// category pairs, their combinations and the tests of the features whose
// value follows from the nodes a path of stack positions and child steps
// reaches. A walk to a right edge (which builds a path of its own), any
// other primer and any other class are not counted (exact classes only: a
// derived class may evaluate otherwise). Conditions that all only read may
// be evaluated in any order, and one whose answer is known left out.
bool ConditionOnlyReads(CCondition* condition);

// The texts of which the node's text (GetText) must be one for the condition
// to hold on it (and the node must be there): a surface test without steps,
// alternatives that all have such texts, or a conjunction with a member that
// has them. False, and the list left empty, for a condition that may hold
// otherwise (a negated one among them). Exact classes only.
bool SurfaceTextsOf(CCondition* condition, std::vector<std::string>& texts);

// Reads a count, sizes the list to it and reads that many conditions.
void ReadConditionVector(CArchive& ar, std::vector<CCondition*>& list);
// Writes a count and the conditions.
void WriteConditionVector(CArchive& ar, const std::vector<CCondition*>& list);

// Walks from the node along its role steps (applied last to first; PARENT,
// FIRST, LAST, ITER and RIGHT are commands, any other id a role) and tests
// the node reached. A missing node is false whatever the negation.
class CSimpleCondition : public CCondition {
    DECLARE_SERIAL(CSimpleCondition)
public:
    CSimpleCondition() = default;
    explicit CSimpleCondition(int value) : m_nValue(value) {}
    void Serialize(CArchive& ar) override;
    bool Evaluate(CParseTree* node, CParseState* state) override;
    // The test of the node that the steps reach (never null).
    virtual bool Test(CParseTree* node);

    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }
    void SetSteps(const std::vector<int>& steps) { m_steps = steps; }
    const std::vector<int>& GetSteps() const { return m_steps; }
    // The node that the steps reach from the node (the node itself for no
    // steps), null when the walk fails; the node is not null.
    CParseTree* Reached(CParseTree* node, CParseState* state) const {
        return m_steps.empty() ? node : Walk(node, state);
    }

protected:
    int m_nValue = 0;
    std::vector<int> m_steps;

private:
    // The node reached by the steps, null when the walk fails.
    CParseTree* Walk(CParseTree* node, CParseState* state) const;
    // The right-edge node of category C below a stack entry.
    static CParseTree* RightEdge(CParseTree* node, int category, CParseState* state);
};

// The category (of the current reading, or of any reading without one) is-a the value.
class CIsACondition : public CSimpleCondition {
    DECLARE_SERIAL(CIsACondition)
public:
    CIsACondition() = default;
    explicit CIsACondition(int value) : CSimpleCondition(value) {}
    bool Test(CParseTree* node) override;
};

// The category equals the value.
class CExactCondition : public CSimpleCondition {
    DECLARE_SERIAL(CExactCondition)
public:
    CExactCondition() = default;
    explicit CExactCondition(int value) : CSimpleCondition(value) {}
    bool Test(CParseTree* node) override;
};

// The lexeme id (of the current reading, or of any reading without one) equals ours.
class CClassCond : public CSimpleCondition {
    DECLARE_SERIAL(CClassCond)
public:
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    void SetLexemeId(int lexemeId) { m_nLexemeId = lexemeId; }

private:
    int m_nLexemeId = 0;
};

// The node's surface text equals ours exactly.
class CSurfaceCond : public CSimpleCondition {
    DECLARE_SERIAL(CSurfaceCond)
public:
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    void SetText(const CString& text) { m_sText = text; }
    const CString& GetText() const { return m_sText; }

private:
    CString m_sText;
};

// The node has a child.
class CHasAnyChildCond : public CSimpleCondition {
    DECLARE_SERIAL(CHasAnyChildCond)
public:
    bool Test(CParseTree* node) override;
};

// The node has a child with the role.
class CHasChildCond : public CSimpleCondition {
    DECLARE_SERIAL(CHasChildCond)
public:
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    void SetRole(int role) { m_nRole = role; }

protected:
    int m_nRole = 0;
};

// The child at the index carries the role.
class CHasChildPosCond : public CHasChildCond {
    DECLARE_SERIAL(CHasChildPosCond)
public:
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    void SetChildIndex(int index) { m_nChildIndex = index; }

private:
    int m_nChildIndex = 0;
};

// A form of the current reading has exactly the value for the key (lock bit
// compared, absent key = 0); a reading without forms passes for value 0.
class CMorphCond : public CSimpleCondition {
    DECLARE_SERIAL(CMorphCond)
public:
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    void SetAttribute(int key, int value) {
        m_nKey = key;
        m_nAttrValue = value;
    }

private:
    int m_nKey = 0;
    int m_nAttrValue = 0;
};

// Two categories; the base evaluates as the plain condition.
class CBoolCondition : public CCondition {
    DECLARE_SERIAL(CBoolCondition)
public:
    CBoolCondition() = default;
    CBoolCondition(int first, int second) : m_nFirst(first), m_nSecond(second) {}
    void Serialize(CArchive& ar) override;
    int GetFirst() const { return m_nFirst; }
    int GetSecond() const { return m_nSecond; }

protected:
    int m_nFirst = 0;
    int m_nSecond = 0;
};

// The node's current category is-a either category.
class COrCondition : public CBoolCondition {
    DECLARE_SERIAL(COrCondition)
public:
    COrCondition() = default;
    COrCondition(int first, int second) : CBoolCondition(first, second) {}
    bool Evaluate(CParseTree* node, CParseState* state) override;
};

// Every sub-condition holds (true for none).
class CComboAndCond : public CCondition {
    DECLARE_SERIAL(CComboAndCond)
public:
    bool Evaluate(CParseTree* node, CParseState* state) override;
};

// Some sub-condition holds (false for none). The sub-conditions (and the
// conditions nested in them) are not changed once evaluation has begun,
// other than by replacing the list.
class CComboOrCond : public CCondition {
    DECLARE_SERIAL(CComboOrCond)
public:
    bool Evaluate(CParseTree* node, CParseState* state) override;

private:
    // A sub-condition and, where it holds only when the node that some steps
    // reach has one surface text, that test and the number of its steps in
    // m_surfaceWalks: the alternative is false for any other text (or no
    // node reached) and is then skipped without a call.
    struct Alternative {
        CCondition* condition = nullptr;
        const CSurfaceCond* surface = nullptr;
        uint32_t walk = 0;
    };
    // At most this many different walks are shared by the surface tests.
    static constexpr size_t kMaxSurfaceWalks = 4;
    // Works out the alternatives when the list is new or was replaced.
    void IndexAlternatives();
    // With every alternative a conjunction of feature tests only: whether
    // one holds, the tests made one after another without the calls.
    bool AnyFeatureConjunction(CParseState* state);

    std::vector<Alternative> m_alternatives;
    // One surface test for each different list of steps of the alternatives'
    // surface tests: the node whose text they test is found once per
    // evaluation for all of them.
    std::vector<const CSurfaceCond*> m_surfaceWalks;
    // Per built-in category, the verdict of the alternatives (before the
    // negation), -1 while not worked out; empty until first needed.
    std::vector<int8_t> m_verdicts;
    // For the built-in categories whose verdict depends on more: the
    // alternatives (indexes) that can hold for a node of the category, and
    // whether one of them needs a surface text; made with the
    // category's verdict, found through the category's entry in liveOf.
    // With each live alternative, the tests it still makes for a node of
    // the category, in its order: the members of its conjunctions (nested
    // ones taken apart, an only alternative taken for its disjunction) that
    // the category alone does not decide, the surface test made first left
    // out. The alternative holds when all of them hold (negated ones fail).
    // A run of negated surface tests of one walk next to each other is made
    // as one test (set >= 0): the reached node's text is none of theirs.
    struct Residual {
        CCondition* condition = nullptr;
        bool negated = false;
        int set = -1;
    };
    // The texts of such a run, with their keys (see TextKeyOf), and one of
    // its tests for the walk.
    struct TextSet {
        const CSurfaceCond* walk = nullptr;
        std::vector<const std::string*> texts;
        std::vector<uint64_t> keys;
        size_t longest = 0;
    };
    struct LiveAlternatives {
        std::vector<uint32_t> indexes;
        // The same alternatives as bits (with at most 64 alternatives).
        uint64_t mask = 0;
        bool anySurface = false;
        std::vector<Residual> tests;
        // Where the tests of indexes[j] end.
        std::vector<uint32_t> ends;
        std::vector<TextSet> sets;
    };
    // Adds the tests that the condition still makes for a node of the
    // category; false when the category decides it false.
    static bool CollectResidual(CCondition* condition, int category, const CSurfaceCond* checked,
                                std::vector<Residual>& tests, int depth);
    // Joins the runs of negated surface tests from first on.
    static void JoinTextRuns(LiveAlternatives& live, size_t first);
    // Whether the text of the node that the set's walk reaches (a node that
    // is there) is none of the set's; true when no node is reached.
    static bool NoneOfTexts(const TextSet& set, CParseTree* node, CParseState* state);
    // Whether every residual test of live alternative j holds.
    static bool ResidualHolds(const LiveAlternatives& live, size_t j, CParseTree* node, CParseState* state) {
        const Residual* test = live.tests.data() + (j ? live.ends[j - 1] : 0);
        const Residual* end = live.tests.data() + live.ends[j];
        for (; test != end; ++test) {
            if (test->set >= 0) {
                if (!NoneOfTexts(live.sets[static_cast<size_t>(test->set)], node, state)) return false;
            } else if (test->condition->Evaluate(node, state) == test->negated) {
                return false;
            }
        }
        return true;
    }
    std::vector<LiveAlternatives> m_liveAlternatives;
    // Whether one of the alternatives (those of live, or all) holds for a
    // node that is there, the surface tests made first.
    __attribute__((noinline)) bool AnyWithSurfaceTests(CParseTree* node, CParseState* state,
                                                       const LiveAlternatives* live);
    std::vector<uint16_t> m_liveOf;
    // The feature tests of the alternatives one after another and where
    // each alternative's tests end; empty unless every alternative is a
    // conjunction of feature tests (and there is one).
    struct FeatureTest {
        CFeatureCond* condition = nullptr;
        // The condition's value slot, taken from it at the first use.
        int slot = -2;
        int expected = 0;
        bool negated = false;
    };
    std::vector<FeatureTest> m_featureTests;
    std::vector<size_t> m_featureTestEnds;
    const CCondition* const* m_pIndexedList = nullptr;
    size_t m_nIndexedCount = 0;
    size_t m_nLongestText = 0;
    bool m_bAnySurface = false;
    // The only alternative is a conjunction.
    bool m_bOnlyConjunction = false;
    // With at most 64 alternatives, the surface tests are answered by text:
    // per walk, the keys of its texts (TextKey) with the alternatives that
    // want a text of the key, so that of the alternatives with a surface
    // test only those whose text has the reached node's key are looked at.
    struct TextKey {
        uint64_t key = 0;
        uint64_t alternatives = 0;
    };
    bool m_bTextKeyed = false;
    uint64_t m_allAlternatives = 0;
    uint64_t m_surfaceAlternatives = 0;
    uint64_t m_walkAlternatives[kMaxSurfaceWalks] = {};
    std::vector<TextKey> m_walkKeys[kMaxSurfaceWalks];
    // The same by the first character of the text alone (key: the
    // character), for a reached subtree whose text is not built.
    std::vector<TextKey> m_walkFirsts[kMaxSurfaceWalks];
    // AnyWithSurfaceTests by the text keys.
    bool AnyByTextKeys(CParseTree* node, CParseState* state, const LiveAlternatives* live);
};

// A feature of the parse state has the expected value; the node is not used.
class CFeatureCond : public CCondition {
    DECLARE_SERIAL(CFeatureCond)
public:
    CFeatureCond() = default;
    // Takes ownership of the feature.
    CFeatureCond(int expected, CFeature* feature);
    ~CFeatureCond() override;
    void Serialize(CArchive& ar) override;
    bool Evaluate(CParseTree* node, CParseState* state) override;

    int GetExpected() const { return m_nExpected; }
    CFeature* GetFeature() const { return m_pFeature; }

private:
    friend class CComboOrCond;
    // What Evaluate answers, without the virtual call.
    bool Holds(CParseState* state);
    // The feature's value, remembered under a live CFeatureValueScope.
    int Value(CParseState* state);
    // The number of the feature's remembered value (see m_nValueSlot).
    int ValueSlot();

    int m_nExpected = 0;
    CFeature* m_pFeature = nullptr;
    // The feature as a parser feature (null for a bare one), found when the
    // feature is set: conditions are evaluated for every rule and step.
    CParserFeature* m_pParserFeature = nullptr;
    // The number shared by every feature stored as the same bytes, found at
    // the first evaluation under a scope; negative for a feature whose value
    // is not remembered.
    std::atomic<int> m_nValueSlot{kSlotUnknown};
    static constexpr int kSlotUnknown = -2;
};

// The feature values that feature conditions worked out under a scope (see
// below), kept by the scope's owner from one scope to the next.
class CFeatureValueStore {
public:
    CFeatureValueStore() = default;
    CFeatureValueStore(const CFeatureValueStore&) = delete;
    CFeatureValueStore& operator=(const CFeatureValueStore&) = delete;

private:
    friend class CComboOrCond;
    friend class CFeatureCond;
    friend class CFeatureValueScope;
    // Every value worked out so far is forgotten.
    void NextGeneration();

    const CParseState* m_pState = nullptr;
    // A slot's value holds while its stamp is the generation.
    uint32_t m_nGeneration = 1;
    std::vector<uint32_t> m_stamps;
    std::vector<int> m_values;
};

// While one lives, the feature conditions evaluated on its parse state work
// out each feature's value once: features stored as the same bytes share the
// value. The owner changes nothing in the state while it lives (a change
// undone before the next evaluation is allowed), nor a feature once it was
// evaluated under a scope. Scopes nest; a scope serves the thread that made it.
class CFeatureValueScope {
public:
    CFeatureValueScope(CFeatureValueStore& store, const CParseState* state);
    ~CFeatureValueScope();
    CFeatureValueScope(const CFeatureValueScope&) = delete;
    CFeatureValueScope& operator=(const CFeatureValueScope&) = delete;

private:
    CFeatureValueStore* m_pOuter;
    const CParseState* m_pOuterState;
};

// Separator between the stack and the right conditions of a flat rule list.
class CListCond : public CCondition {
    DECLARE_SERIAL(CListCond)
};

// Marker that begins the look-ahead part of a flat rule list; its fields are
// neither stored nor set.
class CLookAheadCond : public CCondition {
    DECLARE_SERIAL(CLookAheadCond)
public:
    bool GetFlag() const { return m_bFlag; }
    int GetValue() const { return m_nValue; }
    void Set(bool flag, int value) {
        m_bFlag = flag;
        m_nValue = value;
    }

private:
    bool m_bFlag = false;
    int m_nValue = 0;
};
