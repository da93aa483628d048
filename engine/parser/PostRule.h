// Parser rules: an action with the conditions under which it applies, its
// matching at a stack position and its application there.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <atomic>
#include <cstdint>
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
    // snapshot). Remembers a on success. When every condition only reads
    // (ConditionOnlyReads) the order is free: the conditions whose nodes'
    // categories decide them are answered first, from a table kept with the
    // rule, and the global ones go last. With topHolds the caller has found
    // the top stack condition of such a rule to hold at a: it is not
    // evaluated again.
    bool Match(CParseState* state, int a, bool topHolds = false);
    // Match from the start position down to the lowest position at which the
    // first stack condition still has an entry.
    bool MatchAnywhere(CParseState* state, int start);
    // The same, no lower than position floor. With categories, entry k - 1
    // holds the built-in category of stack entry -k's current reading (-1
    // for none or another), for every entry of the stack. With planFresh the
    // caller has just asked ConditionsOnlyRead: the plan is not checked again.
    // With categoryBits as well, entry k - 1 holds the bit of that category
    // under the numbering of the last MayMatchAmong, which found that the
    // rule may match among the stack's categories. With entriesOfBit too
    // (a stack of at most 64 entries), bit k - 1 of entry i tells whether
    // entry k - 1 has bit i, and present holds every bit the stack has: the
    // positions where each stack condition's node has a category it may
    // hold for are found at once, for all positions.
    bool MatchAnywhere(CParseState* state, int start, int floor, const int* categories = nullptr,
                       bool planFresh = false, const uint64_t* categoryBits = nullptr,
                       const uint64_t* entriesOfBit = nullptr, uint64_t present = 0);
    // Whether every stack, right and global condition only reads.
    bool ConditionsOnlyRead() {
        RefreshPlan();
        return m_bPlanReads;
    }
    // For a rule whose conditions all only read, with the categories of the
    // stack entries' current readings: false when some stack condition fails
    // for each of those categories, so that the rule matches at no position.
    // True when it may match, and for any other rule. The categories are
    // numbered by the caller: bit i of present stands for categories[i], a
    // built-in category or -1 for the entries of none (no current reading or
    // another category), for which every condition may hold; the same under
    // the same numbering every time (a number is not given to another). The
    // plan must be fresh (ConditionsOnlyRead).
    bool MayMatchAmong(uint64_t present, const int* categories, const void* numbering) {
        if (m_pNumbering == numbering) {
            for (const CategoryMasks& masks : m_stackMasks) {
                if (present & ~masks.known) return LookUpCategories(present, categories, numbering);
                if (!(present & masks.mayHold)) return false;
            }
            return true;
        }
        return LookUpCategories(present, categories, numbering);
    }
    // Whether the rule's answers for the categories are kept under the
    // numbering: a rule that MayMatchAmong found may match among a set of
    // categories under it answers so again while this holds.
    bool IsNumberedBy(const void* numbering) const { return m_pNumbering == numbering; }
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

    // The condition lists, handed out to be edited (each call counts as an
    // edit, see EditCount), and to be read only.
    std::vector<CCondition*>& GetStackConditions() { NoteEdit(); return m_stackConds; }
    std::vector<CCondition*>& GetRightConditions() { NoteEdit(); return m_rightConds; }
    std::vector<CCondition*>& GetGlobalConditions() { NoteEdit(); return m_globalConds; }
    std::vector<CCondition*>& GetLookAheadConditions() { NoteEdit(); return m_lookAheadConds; }
    const std::vector<CCondition*>& StackConditions() const { return m_stackConds; }
    const std::vector<CCondition*>& RightConditions() const { return m_rightConds; }
    const std::vector<CCondition*>& GlobalConditions() const { return m_globalConds; }
    // Grows with every way any rule's conditions can change: a rule made,
    // loaded or deleted, a condition added, a condition list handed out to
    // be edited. What is worked out of the rules' conditions holds while it
    // stays the same.
    static uint64_t EditCount() { return s_edits.load(std::memory_order_relaxed); }
    // The same count for this rule's own conditions.
    uint64_t GetEditCount() const { return m_nEdits; }
    const std::vector<int>& GetCategoryKeys() const { return m_categoryKeys; }

private:
    void NoteEdit() {
        ++m_nEdits;
        s_edits.fetch_add(1, std::memory_order_relaxed);
    }
    static std::atomic<uint64_t> s_edits;
    // The rule's own count of such edits.
    uint64_t m_nEdits = 0;
    // The conditions in the rule's order, the global ones first.
    bool ConditionsHoldInOrder(CParseState* state, int a);
    // The same for a rule whose conditions only read; globals holds what the
    // global conditions were found to answer (-1 while not evaluated, 0, 1)
    // and is shared by the positions of one MatchAnywhere.
    bool ReadingConditionsHold(CParseState* state, int a, bool topHolds, int8_t& globals);
    // Works the plan out again when a condition list changed; while no rule
    // has changed since the last check (EditCount), the plan holds unchecked.
    void RefreshPlan() {
        const uint64_t edits = EditCount();
        if (m_bPlanned && m_planCheckedAt == edits) return;
        if (!m_bPlanned || !(m_planKey == CurrentPlanKey())) MakePlan();
        m_planCheckedAt = edits;
    }
    void MakePlan();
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
    // The plan of the conditions: whether they all only read; the stack
    // conditions bottom to top, then the right ones, each with the place of
    // its node from the match position (nulls left out); and per planned
    // condition and built-in category the answer (-1 while not worked out).
    struct PlannedCondition {
        CCondition* condition = nullptr;
        int offset = 0;
        bool top = false;
    };
    std::vector<PlannedCondition> m_planOrder;
    // A plan of more conditions than this is evaluated in the rule's order.
    static constexpr size_t kTrackedConditions = 32;
    // The lists it was worked out for, known by where their elements lie,
    // their sizes, the top stack condition and the rule's edits.
    struct PlanKey {
        CCondition* const* stack = nullptr;
        CCondition* const* right = nullptr;
        CCondition* const* global = nullptr;
        size_t stackCount = 0;
        size_t rightCount = 0;
        size_t globalCount = 0;
        const CCondition* top = nullptr;
        // A condition replaced in place is known by the rule's edits.
        uint64_t edits = 0;
        bool operator==(const PlanKey&) const = default;
    };
    PlanKey CurrentPlanKey() const {
        return {m_stackConds.data(), m_rightConds.data(), m_globalConds.data(), m_stackConds.size(),
                m_rightConds.size(), m_globalConds.size(), m_stackConds.empty() ? nullptr : m_stackConds.back(),
                m_nEdits};
    }
    PlanKey m_planKey;
    // EditCount when the plan was last found to hold.
    uint64_t m_planCheckedAt = 0;
    bool m_bPlanned = false;
    bool m_bPlanReads = false;
    std::vector<int8_t> m_planVerdicts;
    // How many of the planned conditions are stack conditions.
    size_t m_nStackPlanned = 0;
    // Per planned stack condition, under the numbering m_pNumbering of
    // MayMatchAmong: the categories whose answer was looked up and, of
    // those, the ones for which it is not no.
    struct CategoryMasks {
        uint64_t known = 0;
        uint64_t mayHold = 0;
    };
    std::vector<CategoryMasks> m_stackMasks;
    const void* m_pNumbering = nullptr;
    // MayMatchAmong with the answers for categories not yet looked up
    // found first.
    bool LookUpCategories(uint64_t present, const int* categories, const void* numbering);
};
