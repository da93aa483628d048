// Parser rules: matching, application at the matched position, the flat
// builder and the archive form.
#include "PostRule.h"

#include "Action.h"
#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "RuleCondition.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <algorithm>
#include <limits>

// Decides whether a parser rule applies at a place on the parse stack and carries out its action
// there. A match tests the conditions on the nodes around a position, tries a tag action and rolls
// it back, then asks Check; ApplyAction later works from the position remembered. For rules whose
// conditions only read, a plan pairs each condition with a node offset and a table of answers by
// category, and bit masks drawn from that table turn positions away early. The plan is trusted
// while the edit counts stand still, so code that changes a condition list must call NoteEdit.
IMPLEMENT_SERIAL(CPostRule, CObject, kSchema1)

namespace {

constexpr UINT kCopyGrowth = 1024;
constexpr int kCopyBuffer = 4096;

void DeleteConditions(std::vector<CCondition*>& list) {
    DeleteAndNullElements(list);
    list.clear();
}

// The readings of a node written through a memory archive, with the index
// of the current one.
struct ReadingSnapshot {
    std::vector<BYTE> bytes;
    // Stays -1 when the node has no current reading among its forms; the restore then leaves it
    // without one.
    int current = -1;
};

ReadingSnapshot TakeSnapshot(CParseTree* node) {
    ReadingSnapshot snapshot;
    auto& forms = node->GetSyntForms();
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i] && forms[i] == node->GetSyntForm()) snapshot.current = static_cast<int>(i);
    CMemFile file(kCopyGrowth);
    {
        CArchive ar(&file, CArchive::store, kCopyBuffer);
        ar << static_cast<int>(forms.size());
        for (CSyntForm* form : forms) ar.WriteObject(form);
        // Closing flushes the archive's buffer into the file, so this must come before the file's
        // data is copied below.
        ar.Close();
    }
    snapshot.bytes.assign(file.GetData(), file.GetData() + file.GetLength());
    return snapshot;
}

// Replaces the node's readings with new objects read back from the snapshot, so pointers to its
// earlier readings do not outlive this call.
void RestoreSnapshot(CParseTree* node, const ReadingSnapshot& snapshot) {
    // Cleared first, so that the node does not point at a reading deleted below.
    node->SetSyntForm(nullptr);
    auto& forms = node->GetSyntForms();
    for (CSyntForm* form : forms) delete form;
    forms.clear();
    CMemFile file(snapshot.bytes.data(), static_cast<UINT>(snapshot.bytes.size()));
    CArchive ar(&file, CArchive::load, kCopyBuffer);
    const UINT count = ar.ReadCount(2);
    for (UINT i = 0; i < count; ++i) forms.push_back(ar.ReadOwned<CSyntForm>());
    if (snapshot.current >= 0 && snapshot.current < static_cast<int>(forms.size()))
        node->SetSyntForm(forms[snapshot.current]);
}

}  // namespace

std::atomic<uint64_t> CPostRule::s_edits{0};

CPostRule::CPostRule() : m_sName("???") { NoteEdit(); }

CPostRule::CPostRule(CAction* action, const CString& name, int priority)
    : m_sName(name), m_pAction(action), m_nPriority(priority) {
    NoteEdit();
}

CPostRule::~CPostRule() { DeleteContents(); }

// Leaves the action null and the lists empty, so that a load can fill the same rule again and the
// destructor cannot delete anything twice. The category keys stay and are cleared by Serialize.
void CPostRule::DeleteContents() {
    // New conditions may be made where the deleted ones were.
    m_bPlanned = false;
    NoteEdit();
    delete m_pAction;
    m_pAction = nullptr;
    DeleteConditions(m_stackConds);
    DeleteConditions(m_rightConds);
    DeleteConditions(m_globalConds);
    DeleteConditions(m_lookAheadConds);
    DeleteConditions(m_lookAheadGlobalConds);
}

// Both branches must keep the same field order. The category keys are not stored but worked out
// again from the look-ahead conditions, and a loaded rule starts unmatched.
void CPostRule::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_sName;
        ar.WriteObject(m_pAction);
        WriteConditionVector(ar, m_stackConds);
        WriteConditionVector(ar, m_rightConds);
        WriteConditionVector(ar, m_globalConds);
        WriteConditionVector(ar, m_lookAheadConds);
        WriteConditionVector(ar, m_lookAheadGlobalConds);
        ar << static_cast<BYTE>(m_bLookAhead ? 1 : 0) << static_cast<BYTE>(m_bLookAheadNegated ? 1 : 0);
        ar << m_nLookAheadValue << m_nPriority;
        return;
    }
    DeleteContents();
    ar >> m_sName;
    m_pAction = ar.ReadOwned<CAction>();
    ReadConditionVector(ar, m_stackConds);
    ReadConditionVector(ar, m_rightConds);
    ReadConditionVector(ar, m_globalConds);
    ReadConditionVector(ar, m_lookAheadConds);
    ReadConditionVector(ar, m_lookAheadGlobalConds);
    BYTE flag = 0, negated = 0;
    ar >> flag >> negated;
    m_bLookAhead = flag != 0;
    m_bLookAheadNegated = negated != 0;
    ar >> m_nLookAheadValue;
    // The keys belong to the conditions just read.
    m_categoryKeys.clear();
    // Only keys past the present size are filled in, so without the clear above a reloaded rule
    // would keep keys of its former conditions.
    UpdateCategoryKeys();
    NoteEdit();
    ar >> m_nPriority;
    Reset();
}

// Position -1 is also a real match at the top of the stack, so m_bMatched, not the position, tells
// whether there is a match.
void CPostRule::Reset() {
    m_bMatched = false;
    m_nMatchPos = -1;
}

// Actions other than a tag action pass untried. A tag action whose path leads to no node refuses
// the match.
bool CPostRule::TryTagAction(CParseState* state) {
    auto* tag = DYNAMIC_DOWNCAST(CSimpleTagAction, m_pAction);
    if (!tag) return true;
    CParseTree* node = tag->GetPath() ? tag->GetPath()->Resolve(state) : nullptr;
    if (!node) return false;
    const ReadingSnapshot snapshot = TakeSnapshot(node);
    const int code = tag->Apply(state, false);
    // The trial may have changed the node's readings, so they are put back whether or not it
    // succeeded; the real change is left to ApplyAction.
    RestoreSnapshot(node, snapshot);
    return code == 0;
}

void CPostRule::MakePlan() {
    m_planKey = CurrentPlanKey();
    auto onlyRead = [](const std::vector<CCondition*>& list) {
        return std::all_of(list.begin(), list.end(), [](CCondition* c) { return ConditionOnlyReads(c); });
    };
    const size_t stack = m_stackConds.size(), right = m_rightConds.size();
    m_bPlanReads = onlyRead(m_stackConds) && onlyRead(m_rightConds) && onlyRead(m_globalConds);
    m_planOrder.clear();
    if (m_bPlanReads) {
        // Offsets count from the match position: three stack conditions get -2, -1 and 0, the last
        // marked top, and right conditions get 2, 3 and so on. A null condition holds for any node
        // and is left out, but still takes up its place.
        for (size_t i = 0; i < stack; ++i)
            if (m_stackConds[i])
                m_planOrder.push_back({m_stackConds[i], static_cast<int>(i) + 1 - static_cast<int>(stack), i + 1 == stack});
        for (size_t j = 0; j < right; ++j)
            if (m_rightConds[j]) m_planOrder.push_back({m_rightConds[j], 2 + static_cast<int>(j), false});
    }
    // One row per planned condition, one column per built-in category: the answer of condition k
    // for category c is at k * kBuiltInIdLimit + c.
    m_planVerdicts.assign(m_planOrder.size() * kBuiltInIdLimit, -1);
    // The planned stack conditions come first.
    m_nStackPlanned = 0;
    while (m_nStackPlanned < m_planOrder.size() && m_planOrder[m_nStackPlanned].offset <= 0) ++m_nStackPlanned;
    // Masks made from the former plan must not answer for this one; the next LookUpCategories
    // builds them anew.
    m_pNumbering = nullptr;
    m_stackMasks.clear();
    m_bPlanned = true;
}

// Used where a condition may do more than read, so the order of evaluation and the stop at the
// first failure matter, and for plans too long for the table. With three stack conditions and a =
// -1 the stack nodes are -3, -2 and -1, and the right ones start at 1.
bool CPostRule::ConditionsHoldInOrder(CParseState* state, int a) {
    for (size_t i = 0; i < m_rightConds.size(); ++i) {
        CParseTree* node = state->GetAt(a + 2 + static_cast<int>(i));
        if (m_rightConds[i] && !m_rightConds[i]->Evaluate(node, state)) return false;
    }
    for (CCondition* c : m_globalConds)
        if (c && !c->Evaluate(nullptr, state)) return false;
    const int n = static_cast<int>(m_stackConds.size());
    for (int i = 0; i < n; ++i) {
        CParseTree* node = state->GetAt(a - n + 1 + i);
        if (m_stackConds[i] && !m_stackConds[i]->Evaluate(node, state)) return false;
    }
    return true;
}

bool CPostRule::ReadingConditionsHold(CParseState* state, int a, bool topHolds, int8_t& globals) {
    // An earlier position of the same search already found a global condition to fail, and that
    // holds for every position.
    if (globals == 0) return false;
    // Up to this many conditions are worked through the table; a longer rule
    // is evaluated in order.
    constexpr size_t kTracked = kTrackedConditions;
    const size_t count = m_planOrder.size();
    // The pending mask and the node array have room for 32 conditions only. On this path globals
    // stays -1 and the global conditions are evaluated again at each position.
    if (count > kTracked) return ConditionsHoldInOrder(state, a);
    const PlannedCondition* order = m_planOrder.data();
    int8_t* verdicts = m_planVerdicts.data();
    CParseTree* nodes[kTracked];
    uint32_t pending = 0;
    // The answer for a node whose current reading has a built-in category
    // comes from the table; the others are evaluated after. The deepest
    // stack conditions, first, turn most positions away.
    for (size_t k = 0; k < count; ++k) {
        const PlannedCondition& planned = order[k];
        // The skipped condition's entry in nodes stays unset; its pending bit stays clear too, so
        // the entry is never read.
        if (topHolds && planned.top) continue;
        CParseTree* node = state->GetAt(a + planned.offset);
        nodes[k] = node;
        if (const CSyntForm* reading = node ? node->GetSyntForm() : nullptr) {
            const auto category = static_cast<unsigned>(reading->GetCategory());
            // The cast turns a negative category into a large number, so this one test keeps both
            // ends of the table row.
            if (category < static_cast<unsigned>(kBuiltInIdLimit)) {
                int8_t& verdict = verdicts[k * kBuiltInIdLimit + category];
                if (verdict < 0) verdict = static_cast<int8_t>(VerdictForCategory(planned.condition, static_cast<int>(category)));
                if (verdict == static_cast<int8_t>(ConditionVerdict::kFalse)) return false;
                if (verdict == static_cast<int8_t>(ConditionVerdict::kTrue)) continue;
            }
        }
        // Reached when there is no node, no current reading, a category outside the table, or an
        // answer the category alone does not settle.
        pending |= 1u << k;
    }
    // Takes the set bits from the lowest up: pending 101 in binary evaluates condition 0, then
    // condition 2.
    for (; pending; pending &= pending - 1) {
        const auto k = static_cast<size_t>(__builtin_ctz(pending));
        if (!order[k].condition->Evaluate(nodes[k], state)) return false;
    }
    if (globals < 0) {
        globals = 1;
        for (CCondition* c : m_globalConds) {
            if (c && !c->Evaluate(nullptr, state)) {
                globals = 0;
                break;
            }
        }
    }
    return globals == 1;
}

bool CPostRule::LookUpCategories(uint64_t present, const int* categories, const void* numbering) {
    if (m_pNumbering != numbering) {
        m_pNumbering = numbering;
        // No masks (nothing turned away) unless the table answers the plan.
        const bool answered = m_bPlanReads && m_planOrder.size() <= kTrackedConditions;
        // With no masks the loop below does not run and the rule counts as one that may match.
        m_stackMasks.assign(answered ? m_nStackPlanned : 0, CategoryMasks{});
    }
    // Row k of the table belongs to mask k because the planned stack conditions come first in the
    // plan.
    int8_t* verdicts = m_planVerdicts.data();
    for (size_t k = 0; k < m_stackMasks.size(); ++k, verdicts += kBuiltInIdLimit) {
        CategoryMasks& masks = m_stackMasks[k];
        // With categories 0 and 1 present and only 0 known, just bit 1 is looked up here.
        for (uint64_t unknown = present & ~masks.known; unknown; unknown &= unknown - 1) {
            // A category met for the first time: its answer from the table.
            const int bit = __builtin_ctzll(unknown);
            const int category = categories[bit];
            masks.known |= uint64_t{1} << bit;
            // An entry of no built-in category may let the condition hold.
            if (category < 0) {
                masks.mayHold |= uint64_t{1} << bit;
                continue;
            }
            int8_t& verdict = verdicts[category];
            if (verdict < 0) verdict = static_cast<int8_t>(VerdictForCategory(m_planOrder[k].condition, category));
            // An undecided answer counts as may hold, since the node itself can still satisfy the
            // condition.
            if (verdict != static_cast<int8_t>(ConditionVerdict::kFalse)) masks.mayHold |= uint64_t{1} << bit;
        }
        // Leaving here can leave later conditions without answers for these categories, so their
        // masks are complete only after a result of true.
        if (!(present & masks.mayHold)) return false;
    }
    return true;
}

// When the conditions or the tag trial fail, an earlier match stays remembered; MatchAnywhere
// resets before it searches.
bool CPostRule::Match(CParseState* state, int a, bool topHolds) {
    RefreshPlan();
    int8_t globals = -1;
    const bool hold = m_bPlanReads ? ReadingConditionsHold(state, a, topHolds, globals) : ConditionsHoldInOrder(state, a);
    if (!hold) return false;
    if (!TryTagAction(state)) return false;
    // Set before Check, so that an override can read the match position; undone when it refuses.
    m_bMatched = true;
    m_nMatchPos = a;
    if (Check(state)) return true;
    Reset();
    return false;
}

bool CPostRule::MatchAnywhere(CParseState* state, int start) {
    return MatchAnywhere(state, start, std::numeric_limits<int>::min());
}

bool CPostRule::MatchAnywhere(CParseState* state, int start, int floor, const int* categories, bool planFresh,
                              const uint64_t* categoryBits, const uint64_t* entriesOfBit, uint64_t present) {
    Reset();
    // At the lowest position the first stack condition reads the bottom entry: with 2 conditions
    // and 5 entries it is -4, and the nodes read are -5 and -4.
    const int lowest = std::max(static_cast<int>(m_stackConds.size()) - state->GetStackCount() - 1, floor);
    if (!planFresh) RefreshPlan();
    if (!m_bPlanReads) {
        for (int a = start; a >= lowest; --a)
            if (Match(state, a)) return true;
        return false;
    }
    // The global conditions do not depend on the position: they are
    // evaluated once, at the first position whose other conditions hold.
    int8_t globals = -1;
    const PlannedCondition* deepest = m_planOrder.empty() ? nullptr : &m_planOrder.front();
    // Every category of the stack has its answers in the masks: a position
    // where some stack condition's node has a category it fails for is
    // turned away without the full test.
    const CategoryMasks* masks = categoryBits && !m_stackMasks.empty() ? m_stackMasks.data() : nullptr;
    const size_t maskCount = m_stackMasks.size();
    // The full test at a position the cheap tests let through.
    auto matchesAt = [&](int a) {
        if (!ReadingConditionsHold(state, a, false, globals) || !TryTagAction(state)) return false;
        m_bMatched = true;
        m_nMatchPos = a;
        if (Check(state)) return true;
        Reset();
        return false;
    };
    if (masks && entriesOfBit && state->GetStackCount() <= 64 && start <= -1) {
        // Bit t stands for position -1 - t. Planned stack condition k reads
        // entry t - offset there: the positions where it may hold are the
        // entries of its categories, moved down by -offset.
        const int first = -1 - start;
        const int last = -1 - lowest;
        if (first > last) return false;
        // Keeps bits first to last: start -1 and lowest -4 give 1111 in binary. A shift by 64 is
        // undefined, hence the case for last of 63; masks imply at least one stack condition, so
        // with 64 entries last goes no higher.
        uint64_t positions = (last >= 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1) & ~((uint64_t{1} << first) - 1);
        for (size_t k = 0; k < maskCount && positions; ++k) {
            uint64_t entries = 0;
            for (uint64_t bits = masks[k].mayHold & present; bits; bits &= bits - 1)
                entries |= entriesOfBit[__builtin_ctzll(bits)];
            const int down = -m_planOrder[k].offset;
            // With offset -1 and fitting entries -2 and -3, bits 0110 move down to 0011: positions
            // -1 and -2, each reading the entry one below it.
            positions &= down < 64 ? entries >> down : 0;
        }
        // The lowest bit is the position nearest the start, so matches are tried in the same order
        // as in the loop below.
        for (; positions && globals != 0; positions &= positions - 1) {
            if (matchesAt(-1 - __builtin_ctzll(positions))) return true;
        }
        return false;
    }
    for (int a = start; a >= lowest && globals != 0; --a) {
        if (masks) {
            // Finds the first stack condition whose node has a category it fails for; position -1
            // with offset -2 reads entry -3, at index 2 of categoryBits.
            size_t k = 0;
            while (k < maskCount && (categoryBits[-(a + m_planOrder[k].offset) - 1] & masks[k].mayHold)) ++k;
            if (k < maskCount) continue;
        } else if (deepest) {
            // The deepest stack condition, known to fail for its node's
            // category, turns most positions away without the full test.
            const int index = a + deepest->offset;
            // The deepest condition owns row 0 of the table, so the category alone is the index
            // there. Indexes outside the stack go through GetAt instead.
            if (categories && index < 0 && -index <= state->GetStackCount()) {
                const int category = categories[-index - 1];
                if (category >= 0 && m_planVerdicts[static_cast<size_t>(category)] ==
                                         static_cast<int8_t>(ConditionVerdict::kFalse))
                    continue;
            } else if (const CParseTree* node = state->GetAt(index)) {
                if (const CSyntForm* reading = node->GetSyntForm()) {
                    const auto category = static_cast<unsigned>(reading->GetCategory());
                    if (category < static_cast<unsigned>(kBuiltInIdLimit) &&
                        m_planVerdicts[category] == static_cast<int8_t>(ConditionVerdict::kFalse))
                        continue;
                }
            }
        }
        if (matchesAt(a)) return true;
    }
    return false;
}

// The action's positions are written for a match at -1, the top of the stack; a match at -3 moves
// them by -2.
int CPostRule::ApplyAction(CParseState* state) {
    if (!m_bMatched || !m_pAction) return 0;
    const int d = m_nMatchPos + 1;
    ShiftActionPositions(d);
    const int code = ::ApplyAction(m_pAction, state, true);
    // Moved back, because the action is kept with the rule and the next match shifts from the
    // written positions again.
    ShiftActionPositions(-d);
    return code;
}

// Only reductions carry such positions. Primers of other kinds than the two tested keep their
// values, and conditions are untouched, so no edit is counted.
void CPostRule::ShiftActionPositions(int d) {
    auto* reduce = DYNAMIC_DOWNCAST(CReduceAction, m_pAction);
    if (!reduce || d == 0) return;
    reduce->SetInsertionIndex(reduce->GetInsertionIndex() + d);
    for (auto& entry : reduce->GetPrimers()) {
        if (auto* pos = DYNAMIC_DOWNCAST(CPosPrimer, entry.GetPrimer()))
            pos->SetPosition(pos->GetPosition() + d);
        else if (auto* restr = DYNAMIC_DOWNCAST(CRestrPrimer, entry.GetPrimer()))
            restr->SetStart(restr->GetStart() + d);
    }
}

bool CPostRule::IsUnaryReduce() const {
    auto* reduce = DYNAMIC_DOWNCAST(CReduceAction, m_pAction);
    return reduce && reduce->GetCategory() != ID_SNT && reduce->GetPrimers().size() == 1;
}

int CPostRule::GetPrimerCount() const {
    auto* reduce = DYNAMIC_DOWNCAST(CReduceAction, m_pAction);
    return reduce ? static_cast<int>(reduce->GetPrimers().size()) : 0;
}

// Keeps one key per look-ahead condition, in the same order: the value of a simple condition, or
// of the first part of an and-condition if that is simple, otherwise 0. Keys already present are
// not worked out again.
void CPostRule::UpdateCategoryKeys() {
    const size_t old = m_categoryKeys.size();
    if (old >= m_lookAheadConds.size()) return;
    m_categoryKeys.resize(m_lookAheadConds.size(), 0);
    for (size_t i = old; i < m_lookAheadConds.size(); ++i) {
        CCondition* c = m_lookAheadConds[i];
        int key = 0;
        if (auto* simple = DYNAMIC_DOWNCAST(CSimpleCondition, c)) {
            key = simple->GetValue();
        } else if (auto* combo = DYNAMIC_DOWNCAST(CComboAndCond, c)) {
            auto& subs = combo->GetSubConditions();
            if (!subs.empty())
                if (auto* first = DYNAMIC_DOWNCAST(CSimpleCondition, subs.front())) key = first->GetValue();
        }
        m_categoryKeys[i] = key;
    }
}

// Takes ownership of the condition; markers are used up and deleted. The build mode says where
// plain conditions go: 1 stack, 2 right, 3 look-ahead. A, B, list marker, C, look-ahead marker, D
// gives stack A B, right C and look-ahead D.
void CPostRule::AddElement(CCondition* condition) {
    if (!condition) return;
    NoteEdit();
    if (m_nBuildMode == 0) m_nBuildMode = 1;
    // Feature conditions are told by type, so they may stand anywhere in the sequence without
    // changing the mode.
    if (DYNAMIC_DOWNCAST(CFeatureCond, condition)) {
        (m_nBuildMode == 3 ? m_lookAheadGlobalConds : m_globalConds).push_back(condition);
    } else if (DYNAMIC_DOWNCAST(CListCond, condition)) {
        delete condition;
        m_nBuildMode = 2;
    } else if (auto* marker = DYNAMIC_DOWNCAST(CLookAheadCond, condition)) {
        m_bLookAhead = marker->GetFlag();
        m_bLookAheadNegated = marker->IsNegated();
        m_nLookAheadValue = marker->GetValue();
        delete condition;
        m_nBuildMode = 3;
    } else if (m_nBuildMode == 1) {
        m_stackConds.push_back(condition);
    } else if (m_nBuildMode == 2) {
        m_rightConds.push_back(condition);
    } else {
        m_lookAheadConds.push_back(condition);
        UpdateCategoryKeys();
    }
}

// Goes to the global conditions whatever the build mode, unlike a feature condition given to
// AddElement after a look-ahead marker.
void CPostRule::AddFeatureCondition(bool negated, int expected, CFeature* feature) {
    auto* condition = new CFeatureCond(expected, feature);
    condition->SetNegated(negated);
    NoteEdit();
    m_globalConds.push_back(condition);
}
