// The parser engine: queuing a sentence's words, the shift-reduce loop over the
// grammar's rules and decision list, the closing flush, and the pre-parse filtering.
#include "ParserEngine.h"

#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "FeatureStrategy.h"
#include "ParseTree.h"
#include "PostRule.h"
#include "RuleCondition.h"
#include "SyntForm.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

namespace {

constexpr int kLexemeIndexMask = 0xFFFFF;

// The place of no top node (an empty stack) among the top categories of the
// rules' candidate lists: after the built-in categories.
constexpr int kNoTopCategory = kBuiltInIdLimit;

// Reads the count of a take-back action: a count of 0 takes the whole stack
// back to the input, which is what the level logic needs to recognise.
class CShiftOutCountProbe : public CShiftOutAction {
public:
    CShiftOutCountProbe() : CShiftOutAction(0) {}
    // Whether the action's count equals the probe's 0.
    bool CountIsZero(const CShiftOutAction* action) const { return IsEqualFields(action); }
};

bool IsFullTakeBack(const CAction* action) {
    // Asked of every rule found: the run-time class, not a cast across the
    // action classes.
    const auto* shiftOut = DYNAMIC_DOWNCAST(CShiftOutAction, action);
    if (!shiftOut) return false;
    static const CShiftOutCountProbe probe;
    return probe.CountIsZero(shiftOut);
}

// Makes the node's first reading current (a node without readings keeps none).
void SelectFirstReading(CParseTree* node) {
    if (!node->GetSyntForms().empty()) node->SetSyntForm(node->GetSyntForms().front());
}

// Deletes, while more than one reading remains, each reading the predicate
// names; the walk stays at an index whose reading was deleted. TRUE when any
// was deleted.
template <class Pred>
BOOL DeleteReadingsWhile(CParseTree* node, Pred names) {
    BOOL deleted = FALSE;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    for (size_t i = 0; i < readings.size();) {
        if (readings.size() > 1 && readings[i] && names(readings[i])) {
            CSyntForm* reading = readings[i];
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i));
            // The node never keeps a deleted reading current.
            if (node->GetSyntForm() == reading) node->SetSyntForm(readings.front());
            delete reading;
            deleted = TRUE;
        } else {
            ++i;
        }
    }
    return deleted;
}

// The rule's top stack condition when all its conditions only read.
CCondition* QuickRejectOf(CPostRule* rule) {
    if (!rule || rule->StackConditions().empty() || !rule->StackConditions().back()) return nullptr;
    if (!rule->ConditionsOnlyRead()) return nullptr;
    return rule->StackConditions().back();
}

// The stored form of a condition.
std::string StoredForm(const CCondition* condition) {
    CMemFile file(256);
    {
        CArchive ar(&file, CArchive::store, 1024);
        ar.WriteObject(condition);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<size_t>(file.GetLength()));
}

} // namespace

int CParserEngine::EarlyTestId(const CCondition* condition) {
    const int next = static_cast<int>(m_earlyTestIds.size());
    const int id = m_earlyTestIds.emplace(StoredForm(condition), next).first->second;
    if (static_cast<size_t>(id) >= m_earlyTestStamps.size()) {
        m_earlyTestStamps.resize(static_cast<size_t>(id) + 1, 0);
        m_earlyTestAnswers.resize(static_cast<size_t>(id) + 1, 0);
    }
    return id;
}

CParserEngine::CParserEngine() = default;

// The table (declared after the parse state and the filters) goes first.
CParserEngine::~CParserEngine() = default;

BOOL CParserEngine::Load(const CString&) {
    ForgetQuickRejects();
    m_table.GetLevelRules().assign(1, {});
    return TRUE;
}

BOOL CParserEngine::LoadParseTable(const CString& path, CString& error) {
    // New rules may lie where freed ones were: nothing worked out is kept.
    ForgetQuickRejects();
    return m_table.Load(path, error);
}

void CParserEngine::AddRule(CPostRule* rule, int level) {
    ForgetQuickRejects();
    m_table.AddRule(rule, level, m_nLevelCount);
}

void CParserEngine::ForgetQuickRejects() {
    m_quickRejects.clear();
    m_quickRejectsFilled.clear();
    m_quickRejectsSeen.clear();
    m_categoryCandidates.clear();
    m_textKeys.clear();
    m_earlyTestIds.clear();
    m_earlyTestStamps.clear();
    m_earlyTestAnswers.clear();
    m_finalLists.clear();
    m_finalListsRules.clear();
}

CString CParserEngine::LowerCaseText(const CString& text) {
    CString lower = text;
    lower.MakeLower();
    return lower;
}

const std::vector<CParserEngine::QuickReject>& CParserEngine::QuickRejects(int level) {
    // Asked at every look-up: a list already checked in this parse, for the
    // rules still in place, is returned at once (the checks below would
    // find nothing to do).
    if (level >= 0 && static_cast<size_t>(level) < m_quickRejects.size() && m_quickRejectsFilled[static_cast<size_t>(level)]) {
        const std::vector<QuickReject>& known = m_quickRejects[static_cast<size_t>(level)];
        const auto& rules = m_table.GetLevel(level);
        if (known.size() == rules.size() && (known.empty() || known.front().rule == rules.front())) return known;
    }
    if (level >= static_cast<int>(m_quickRejects.size())) {
        m_quickRejects.resize(static_cast<size_t>(level) + 1);
        m_quickRejectsFilled.resize(static_cast<size_t>(level) + 1, 0);
        m_categoryCandidates.resize(static_cast<size_t>(level) + 1);
        m_longestTopText.resize(static_cast<size_t>(level) + 1, 0);
        m_textKeys.resize(static_cast<size_t>(level) + 1);
        m_quickRejectsSeen.resize(static_cast<size_t>(level) + 1);
    }
    std::vector<QuickReject>& quick = m_quickRejects[static_cast<size_t>(level)];
    const auto& rules = m_table.GetLevel(level);
    // The same rules in the same places, none of whose conditions can have
    // changed since the list was worked out: it holds as it is.
    RulesSeen& seen = m_quickRejectsSeen[static_cast<size_t>(level)];
    if (!m_quickRejectsFilled[static_cast<size_t>(level)] && seen.valid && seen.edits == CPostRule::EditCount() &&
        seen.rules == rules)
        m_quickRejectsFilled[static_cast<size_t>(level)] = 1;
    // A list that was replaced or resized is checked again; only the entries
    // whose rule changed are worked out again.
    if (!m_quickRejectsFilled[static_cast<size_t>(level)] || quick.size() != rules.size() ||
        (!quick.empty() && quick.front().rule != rules.front())) {
        bool changed = quick.size() != rules.size();
        quick.resize(rules.size());
        for (size_t i = 0; i < rules.size(); ++i) {
            CPostRule* rule = rules[i];
            QuickReject& entry = quick[i];
            if (rule && entry.rule == rule && entry.stackCount == rule->StackConditions().size() &&
                entry.rightCount == rule->RightConditions().size() &&
                entry.globalCount == rule->GlobalConditions().size() &&
                entry.top == (rule->StackConditions().empty() ? nullptr : rule->StackConditions().back()) &&
                entry.edits == rule->GetEditCount())
                continue;
            changed = true;
            entry = QuickReject{};
            entry.rule = rule;
            entry.condition = QuickRejectOf(rule);
            if (rule) {
                entry.stackCount = rule->StackConditions().size();
                entry.rightCount = rule->RightConditions().size();
                entry.globalCount = rule->GlobalConditions().size();
                entry.top = rule->StackConditions().empty() ? nullptr : rule->StackConditions().back();
                entry.edits = rule->GetEditCount();
            }
            if (entry.condition) {
                entry.textKeyed = SurfaceTextsOf(entry.condition, entry.texts);
                for (const std::string& text : entry.texts) entry.textKeys |= TextKeyBit(text);
                entry.testId = EarlyTestId(entry.condition);
            }
        }
        if (changed) {
            // An early test no other rule of the level shares is simply made.
            std::unordered_map<int, int> uses;
            for (const QuickReject& entry : quick)
                if (entry.testId >= 0) ++uses[entry.testId];
            for (QuickReject& entry : quick)
                if (entry.testId >= 0 && uses[entry.testId] < 2) entry.testId = -1;
            size_t longest = 0;
            for (const QuickReject& entry : quick)
                for (const std::string& text : entry.texts) longest = std::max(longest, text.size());
            m_longestTopText[static_cast<size_t>(level)] = longest;
            std::vector<uint64_t>& keys = m_textKeys[static_cast<size_t>(level)];
            keys.resize(quick.size());
            for (size_t i = 0; i < quick.size(); ++i) keys[i] = quick[i].textKeyed ? quick[i].textKeys : ~uint64_t{0};
        }
        m_quickRejectsFilled[static_cast<size_t>(level)] = 1;
        if (changed) m_categoryCandidates[static_cast<size_t>(level)] = CategoryCandidates{};
        seen.rules = rules;
        seen.edits = CPostRule::EditCount();
        seen.valid = true;
    }
    return quick;
}

const std::vector<uint32_t>* CParserEngine::CandidatesFor(int level, const CParseTree* top,
                                                           const std::vector<QuickReject>& quick) {
    const int category = top ? (top->GetSyntForm() ? top->GetCategory() : -1) : kNoTopCategory;
    if (category < 0 || category > kNoTopCategory) return nullptr;
    CategoryCandidates& candidates = m_categoryCandidates[static_cast<size_t>(level)];
    if (candidates.lists.empty()) {
        candidates.lists.resize(kNoTopCategory + 1);
        candidates.built.assign(kNoTopCategory + 1, false);
    }
    std::vector<uint32_t>& list = candidates.lists[static_cast<size_t>(category)];
    if (!candidates.built[static_cast<size_t>(category)]) {
        list.clear();
        for (size_t i = 0; i < quick.size(); ++i) {
            if (!quick[i].rule) continue;
            ConditionVerdict verdict = ConditionVerdict::kTrue;
            if (quick[i].condition)
                verdict = category == kNoTopCategory ? VerdictForNoNode(quick[i].condition)
                                                     : VerdictForCategory(quick[i].condition, category);
            if (verdict == ConditionVerdict::kFalse) continue;
            list.push_back(static_cast<uint32_t>(i << 1) | (verdict == ConditionVerdict::kDepends ? 1u : 0u));
        }
        candidates.built[static_cast<size_t>(category)] = true;
    }
    return &list;
}

bool CParserEngine::ContextMayHold(int level, size_t index, int side, int category) {
    const auto& rules = m_table.GetLevel(level);
    std::vector<int8_t>& answers = m_categoryCandidates[static_cast<size_t>(level)].context[side];
    if (answers.size() != rules.size() * kBuiltInIdLimit) answers.assign(rules.size() * kBuiltInIdLimit, -1);
    int8_t& answer = answers[index * kBuiltInIdLimit + static_cast<size_t>(category)];
    if (answer < 0) {
        CPostRule* rule = rules[index];
        const auto& stack = rule->StackConditions();
        const auto& right = rule->RightConditions();
        CCondition* condition = nullptr;
        if (side == 0 && stack.size() >= 2) condition = stack[stack.size() - 2];
        if (side == 1 && !right.empty()) condition = right.front();
        answer = condition && VerdictForCategory(condition, category) == ConditionVerdict::kFalse ? 0 : 1;
    }
    return answer != 0;
}

CParserEngine::CandidateSpan CParserEngine::CandidatesInContext(int level, int top, int below, int next,
                                                               const std::vector<uint32_t>& candidates) {
    CategoryCandidates& known = m_categoryCandidates[static_cast<size_t>(level)];
    const uint32_t key = static_cast<uint32_t>(top) << 18 | static_cast<uint32_t>(below + 1) << 9 | static_cast<uint32_t>(next + 1);
    // The lists stay few: the categories met side by side in sentences.
    // Should they grow past this many, they are worked out afresh. The table
    // has twice as many places.
    constexpr size_t kMaxLists = 1 << 13;
    constexpr unsigned kPlaceBits = 14;
    constexpr size_t kPlaceMask = (size_t{1} << kPlaceBits) - 1;
    if (known.contextPlaces.empty()) known.contextPlaces.resize(size_t{1} << kPlaceBits);
    // The key's place, or the free place where it goes.
    auto placeOf = [&](uint32_t k) {
        size_t place = (k * 2654435761u) >> (32 - kPlaceBits);
        while (known.contextPlaces[place].key != 0 && known.contextPlaces[place].key != k + 1)
            place = (place + 1) & kPlaceMask;
        return place;
    };
    size_t place = placeOf(key);
    auto spanOf = [&](const CategoryCandidates::ContextPlace& found) {
        const uint32_t* pool = known.contextPool.data();
        return CandidateSpan{pool + found.start, pool + found.end, found.anyText};
    };
    if (known.contextPlaces[place].key == key + 1) return spanOf(known.contextPlaces[place]);
    const std::vector<QuickReject>& quick = QuickRejects(level);
    if (known.contextPlaces.empty() || known.contextCount >= kMaxLists) {
        known.contextPlaces.assign(size_t{1} << kPlaceBits, CategoryCandidates::ContextPlace{});
        known.contextPool.clear();
        known.contextCount = 0;
    }
    place = placeOf(key);
    const size_t cells = m_table.GetLevel(level).size() * kBuiltInIdLimit;
    // A known answer is read in place; an unknown one is worked out.
    auto mayHold = [&](size_t i, int side, int category) {
        if (category < 0) return true;
        const std::vector<int8_t>& answers = known.context[side];
        if (answers.size() == cells) {
            const int8_t answer = answers[i * kBuiltInIdLimit + static_cast<size_t>(category)];
            if (answer >= 0) return answer != 0;
        }
        return ContextMayHold(level, i, side, category);
    };
    const auto start = static_cast<uint32_t>(known.contextPool.size());
    bool anyText = false;
    for (uint32_t entry : candidates) {
        const size_t i = entry >> 1;
        // Rules of conditions that only read: the conditions below the top
        // and on the next word must be able to hold.
        if (quick[i].condition && (!mayHold(i, 0, below) || !mayHold(i, 1, next))) continue;
        known.contextPool.push_back(entry);
        anyText = anyText || quick[i].textKeyed;
    }
    CategoryCandidates::ContextPlace& made = known.contextPlaces[place];
    made = {key + 1, start, static_cast<uint32_t>(known.contextPool.size()), anyText};
    ++known.contextCount;
    return spanOf(made);
}

int CParserEngine::Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) {
    m_nMode = mode;
    result = nullptr;
    m_state.Clear();
    // The input holds at most kMaxInput words; one that does not fit would
    // belong to no tree, so it is deleted rather than leaked. The words that
    // fit go in from the last, each before the others: the input keeps the
    // next word at its end, so nothing is moved.
    std::vector<CParseTree*> queued;
    queued.reserve(words.size());
    for (CParseTree* word : words) {
        if (!word) continue;
        if (queued.size() < static_cast<size_t>(CParseState::kMaxInput))
            queued.push_back(word);
        else
            delete word;
    }
    for (size_t k = queued.size(); k-- > 0;) m_state.PutNextInput(queued[k]);
    m_state.RegisterLexemesOf(queued.data(), queued.size());
    return RunParseLoop(result);
}

int CParserEngine::RunParseLoop(CParseTree*& result) {
    // The rules may have changed since the last parse (not while the
    // parses of one sentence's readings are made).
    if (!m_holdQuickRejects) m_quickRejectsFilled.assign(m_quickRejectsFilled.size(), 0);
    m_lastFragments = 0;
    m_lastWasClause = false;
    // The steps to replay serve this loop only.
    const std::vector<LoopStep>* replay = m_replaySteps;
    const size_t replayCount = m_replayCount;
    m_replaySteps = nullptr;
    m_replayCount = 0;
    std::vector<LoopStep>* record = m_recordSteps;
    if (record) record->clear();
    if (m_state.GetInputCount() == 0) {
        m_state.Reset();
        return 1;
    }
    const int bound = kStepsPerWordAndLevel * m_state.GetInputCount() * m_nLevelCount;
    int applied = 0;
    m_nCurrentLevel = 0;
    m_state.ResetInputReads();

    for (size_t step = 0;; ++step) {
        if (record && !record->empty()) record->back().untouchedTail = m_state.GetUntouchedInputTail();
        const CAction* source = nullptr;
        if (step < replayCount) {
            // A replayed step takes the action the same search found then.
            const LoopStep& replayed = (*replay)[step];
            m_nCurrentLevel = replayed.level;
            source = replayed.action;
        } else {
            source = FindNextAction();
        }
        if (record) record->push_back({source, m_nCurrentLevel, 0});
        if (!source) {
            // Shifts for want of an action do not count towards the bound.
            if (!ShiftInput()) break;
            continue;
        }
        // The action is applied as a fresh copy, or in place where that is
        // the same (the grammar's actions stay as they are).
        std::unique_ptr<CAction> copy;
        CAction* action = const_cast<CAction*>(source);
        if (!AppliesInPlace(source)) {
            copy.reset(::CloneAction(source));
            action = copy.get();
            if (!action) {
                if (!ShiftInput()) break;
                continue;
            }
        }
        auto* parserAction = DYNAMIC_DOWNCAST(CParserAction, action);
        if (parserAction && parserAction->IsKind(kActionDone)) break;
        const int code = ApplyAction(action, &m_state, true);
        copy.reset();
        if (code != kActionApplied && !ShiftInput()) break;
        if (++applied > bound) break;
    }

    if (record && !record->empty()) record->back().untouchedTail = m_state.GetUntouchedInputTail();

    FlushInputAndReduce();
    m_lastFragments = m_state.GetStackCount();
    m_lastWasClause = m_lastFragments == 1 && m_state.GetAt(-1)->GetSyntForm() && m_state.GetAt(-1)->IsCategoryA(ID_SNT);
    if (m_dropFragments && !m_lastWasClause) {
        // The done action would join the fragments only for the caller to
        // delete them: the shift flag as it leaves it, the nodes deleted.
        m_state.SetShiftFlag(false);
        m_state.Clear();
        result = nullptr;
        return 1;
    }
    CDoneAction done;
    done.Apply(&m_state, true);
    m_state.ClearLexemes();

    if (m_state.GetInputCount() == 0 && m_state.GetStackCount() == 1) {
        result = m_state.RemoveAt(-1);
        return 0;
    }

    // The fragments, left to right, become MOD children of one SNT node.
    auto* snt = new CParseTree;
    auto* reading = new CSyntForm;
    reading->SetCategory(ID_SNT);
    snt->GetSyntForms().push_back(reading);
    snt->SetSyntForm(reading);
    auto gather = [snt](CParseTree* fragment) {
        fragment->GetSyntRoles().push_back(ID_MOD);
        snt->InsertChild(fragment);
    };
    while (m_state.GetStackCount() > 0) gather(m_state.RemoveAt(-m_state.GetStackCount()));
    // Words left on the input (a full stack) still belong to the sentence.
    while (m_state.GetInputCount() > 0) {
        CParseTree* word = m_state.RemoveAt(1);
        SelectFirstReading(word);
        gather(word);
    }
    result = snt;
    return 1;
}

size_t CParserEngine::StepsBeforeWord(const std::vector<LoopStep>& steps, const std::vector<CParseTree*>& words,
                                      size_t i) {
    if (i >= words.size() || !words[i]) return 0;
    // The words go into the input last first: the k-th queued word of n
    // stands n - 1 - k entries from the input's end.
    const auto queued = [](const CParseTree* w) { return w != nullptr; };
    const auto n = std::count_if(words.begin(), words.end(), queued);
    const auto k = std::count_if(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i), queued);
    if (n > CParseState::kMaxInput) return 0;
    const int slot = static_cast<int>(n - 1 - k);
    size_t count = 0;
    while (count < steps.size() && steps[count].untouchedTail > slot) ++count;
    return count;
}

CAction* CParserEngine::GetNextAction() { return ::CloneAction(FindNextAction()); }

const CAction* CParserEngine::FindNextAction() {
    m_lastActionSource = nullptr;
    if (CPostRule* rule = LookupActions(true)) {
        m_lastActionSource = rule->GetAction();
        return m_lastActionSource;
    }
    CAction* proposed = nullptr;
    if (m_table.GetDecisions().ChooseAction(&m_state, proposed, m_table.GetConditions()) != 0 || !proposed)
        return nullptr;
    m_lastActionSource = proposed;
    return m_lastActionSource;
}

CAction* CParserEngine::CloneAction(CPostRule* rule) { return rule ? ::CloneAction(rule->GetAction()) : nullptr; }

CPostRule* CParserEngine::LookupActions(bool useLevels) {
    // Matching only reads the parse state (a tag action tried on it is undone
    // at once): the rules' feature tests share their values.
    CFeatureValueScope values(m_featureValues, &m_state);
    if (useLevels) {
        const auto& rules = m_table.GetLevel(m_nCurrentLevel);
        const std::vector<QuickReject>& quick = QuickRejects(m_nCurrentLevel);
        CParseTree* top = m_state.GetAt(-1);
        // The early tests' answers of this look-up start unknown.
        if (++m_earlyTestGeneration == 0) {
            std::fill(m_earlyTestStamps.begin(), m_earlyTestStamps.end(), 0);
            m_earlyTestGeneration = 1;
        }
        auto earlyTestHolds = [&](const QuickReject& entry) __attribute__((always_inline)) {
            if (entry.testId < 0) return entry.condition->Evaluate(top, &m_state);
            const auto id = static_cast<size_t>(entry.testId);
            if (m_earlyTestStamps[id] != m_earlyTestGeneration) {
                m_earlyTestAnswers[id] = entry.condition->Evaluate(top, &m_state) ? 1 : 0;
                m_earlyTestStamps[id] = m_earlyTestGeneration;
            }
            return m_earlyTestAnswers[id] != 0;
        };
        // The rule when it matches; null to go on with the next one.
        auto matching = [&](size_t i, bool test) __attribute__((always_inline)) -> CPostRule* {
            CPostRule* rule = rules[i];
            if (!rule) return nullptr;
            // The same evaluation Match makes last, made first.
            if (test && quick[i].condition && !earlyTestHolds(quick[i])) return nullptr;
            // Past the early test (or its category's answer) the top
            // condition is known to hold.
            return rule->Match(&m_state, -1, quick[i].condition != nullptr) ? rule : nullptr;
        };
        CPostRule* found = nullptr;
        if (const std::vector<uint32_t>* candidates = CandidatesFor(m_nCurrentLevel, top, quick)) {
            // Only the rules whose early test the top's category can pass;
            // of those whose conditions all only read, only the ones whose
            // conditions below the top and on the next word can hold.
            // The categories of the two nodes, -1 when they decide nothing.
            auto deciding = [](const CParseTree* node) {
                if (!node || !node->GetSyntForm()) return -1;
                const int category = node->GetCategory();
                return category >= 0 && category < kBuiltInIdLimit ? category : -1;
            };
            const int below = deciding(m_state.GetAt(-2));
            const int next = deciding(m_state.GetAt(1));
            const CandidateSpan inContext =
                CandidatesInContext(m_nCurrentLevel, top ? top->GetCategory() : kNoTopCategory, below, next, *candidates);
            // The top node's text, found once when some rule's early test
            // wants one of some texts: as much of it as the longest of those
            // needs (a longer one equals none of them). An entry is passed
            // over when its text bits do not have the text's (an entry that
            // wants no text has all bits).
            std::string built;
            const std::string* topText = nullptr;
            uint64_t topKey = ~uint64_t{0};
            if (inContext.anyText) {
                if (top) {
                    const CString& own = top->GetOwnText();
                    if (!own.IsEmpty() && (top->IsLeaf() || !top->GetParent())) {
                        topText = &own.str();
                    } else {
                        top->AppendTextUpTo(built, m_longestTopText[static_cast<size_t>(m_nCurrentLevel)] + 1);
                        topText = &built;
                    }
                    topKey = TextKeyBit(*topText);
                }
            }
            auto textFits = [&](const QuickReject& entry) {
                for (const std::string& text : entry.texts)
                    if (text.size() == topText->size() && text == *topText) return true;
                return false;
            };
            const uint64_t* keys = m_textKeys[static_cast<size_t>(m_nCurrentLevel)].data();
            for (uint32_t entry : inContext) {
                const size_t i = entry >> 1;
                if (!(keys[i] & topKey)) continue;
                // A text is wanted of a node that is there.
                if (quick[i].textKeyed && (!topText || !textFits(quick[i]))) continue;
                if ((found = matching(i, (entry & 1) != 0))) break;
            }
        } else {
            for (size_t i = 0; i < rules.size() && !found; ++i) found = matching(i, true);
        }
        if (!found) return nullptr;
        if (IsFullTakeBack(found->GetAction())) {
            // Each full take-back moves to the next level; at the last
            // level it is refused.
            if (m_nCurrentLevel >= m_nLevelCount - 1) return nullptr;
            ++m_nCurrentLevel;
        }
        return found;
    }

    return BestFinalRule();
}

CPostRule* CParserEngine::BestFinalRule() {
    // Of the final rules that match anywhere on the stack the best is the one
    // of the highest priority, a unary reduction before any other, then the
    // highest match position, then the most primers, then the first listed:
    // the greatest key, the first of equal ones kept. A rule whose key could
    // not beat the best found so far is not matched at all, and one that
    // could only beat it from a high enough position is matched only there
    // (when its conditions only read: matching such a rule changes nothing).
    CPostRule* best = nullptr;
    int bestPriority = 0;
    bool bestUnary = false;
    int bestPrimers = 0;
    const std::vector<CPostRule*>& rules = m_table.GetFinalRules();
    if (m_finalShapes.size() != rules.size()) m_finalShapes.assign(rules.size(), FinalShape{});
    const uint64_t edits = CPostRule::EditCount();
    // The categories of the stack entries, looked up once for all the rules.
    m_stackCategories.resize(static_cast<size_t>(m_state.GetStackCount()));
    // With every entry numbered, their set lets a rule whose stack
    // conditions cannot all hold among them be passed over at once. The
    // built-in categories met on the stack are numbered in the order met,
    // and the entries of no built-in category as one more (-1), up to 64 of
    // them; a stack with another one is not looked at so.
    if (m_finalNumberOf.empty()) m_finalNumberOf.assign(kBuiltInIdLimit, -1);
    uint64_t present = 0;
    bool numbered = true;
    m_stackBits.resize(static_cast<size_t>(m_state.GetStackCount()));
    for (int k = 1; k <= m_state.GetStackCount(); ++k) {
        const CParseTree* node = m_state.GetAt(-k);
        const CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
        const int category = reading ? reading->GetCategory() : -1;
        const bool builtIn = category >= 0 && category < kBuiltInIdLimit;
        m_stackCategories[static_cast<size_t>(k - 1)] = builtIn ? category : -1;
        // An entry whose category decides nothing (no current reading or
        // another category) has a number of its own, that of -1: every
        // condition may hold for it.
        int8_t undecided = -1;
        if (!builtIn) {
            const auto known = std::find(m_finalCategories.begin(), m_finalCategories.end(), -1);
            if (known != m_finalCategories.end()) undecided = static_cast<int8_t>(known - m_finalCategories.begin());
        }
        int8_t& number = builtIn ? m_finalNumberOf[static_cast<size_t>(category)] : undecided;
        if (number < 0 && m_finalCategories.size() < 64) {
            number = static_cast<int8_t>(m_finalCategories.size());
            m_finalCategories.push_back(builtIn ? category : -1);
        }
        if (number < 0) {
            numbered = false;
        } else {
            present |= uint64_t{1} << number;
            m_stackBits[static_cast<size_t>(k - 1)] = uint64_t{1} << number;
        }
    }
    // For a stack of at most 64 entries, per category number the entries
    // that have it, as bits.
    uint64_t entriesOf[64] = {};
    const bool fewEntries = numbered && m_state.GetStackCount() <= 64;
    if (fewEntries)
        for (size_t e = 0; e < m_stackBits.size(); ++e)
            if (m_stackBits[e]) entriesOf[__builtin_ctzll(m_stackBits[e])] |= uint64_t{1} << e;
    // The rule's shape, worked out again when the rule or its action is
    // another, and its plan's answer to whether its conditions only read,
    // not asked again while no rule has changed since it was last asked.
    auto shapeOf = [&](size_t i, CPostRule* rule) -> FinalShape& {
        FinalShape& shape = m_finalShapes[i];
        if (shape.rule != rule || shape.action != rule->GetAction()) {
            shape.rule = rule;
            shape.action = rule->GetAction();
            shape.unary = rule->IsUnaryReduce();
            shape.primers = rule->GetPrimerCount();
            shape.readsKnown = false;
        }
        if (!shape.readsKnown || shape.readsEdits != edits) {
            shape.reads = rule->ConditionsOnlyRead();
            shape.readsEdits = edits;
            shape.readsKnown = true;
        }
        return shape;
    };
    // With every entry numbered, the rules that may match among the stack's
    // categories, kept per set of them: the answer follows from the set, the
    // rules' plans (unchanged while no rule changed) and the numbering (a
    // number never goes to another category).
    const std::vector<uint32_t>* kept = nullptr;
    if (numbered) {
        if (m_finalListsEdits != edits || m_finalListsRules != rules || m_finalLists.size() >= kMaxFinalLists) {
            m_finalLists.clear();
            m_finalListsRules = rules;
            m_finalListsEdits = edits;
        }
        auto [it, added] = m_finalLists.try_emplace(present);
        if (added) {
            for (size_t i = 0; i < rules.size(); ++i) {
                CPostRule* rule = rules[i];
                if (!rule) continue;
                if (shapeOf(i, rule).reads && !rule->MayMatchAmong(present, m_finalCategories.data(), this)) continue;
                it->second.push_back(static_cast<uint32_t>(i));
            }
        }
        kept = &it->second;
    }
    auto consider = [&](size_t i) __attribute__((always_inline)) {
        CPostRule* rule = rules[i];
        // A rule listed twice gives the same match again.
        if (!rule || rule == best) return;
        const FinalShape& shape = shapeOf(i, rule);
        const int priority = rule->GetPriority();
        const bool unary = shape.unary;
        const int primers = shape.primers;
        int floor = std::numeric_limits<int>::min();
        const bool reads = shape.reads;
        // A kept rule was found to may match among these categories, and
        // answers so while its answers are kept under this numbering;
        // otherwise it is asked again, which keeps them under it.
        if (reads && numbered && !rule->IsNumberedBy(this) &&
            !rule->MayMatchAmong(present, m_finalCategories.data(), this))
            return;
        if (best && reads) {
            if (std::tie(priority, unary) < std::tie(bestPriority, bestUnary)) return;
            if (std::tie(priority, unary) == std::tie(bestPriority, bestUnary))
                floor = primers > bestPrimers ? best->GetMatchPosition() : best->GetMatchPosition() + 1;
        }
        if (!rule->MatchAnywhere(&m_state, -1, floor, m_stackCategories.data(), true,
                                 reads && numbered ? m_stackBits.data() : nullptr, fewEntries ? entriesOf : nullptr,
                                 present))
            return;
        if (best && std::make_tuple(priority, unary, rule->GetMatchPosition(), primers) <=
                        std::make_tuple(bestPriority, bestUnary, best->GetMatchPosition(), bestPrimers))
            return;
        best = rule;
        bestPriority = priority;
        bestUnary = unary;
        bestPrimers = primers;
    };
    if (kept) {
        for (uint32_t i : *kept) consider(i);
    } else {
        for (size_t i = 0; i < rules.size(); ++i) consider(i);
    }
    return best;
}

BOOL CParserEngine::ShiftInput() {
    if (m_state.GetInputCount() == 0) return FALSE;
    // A full stack cannot take the word: it stays on the input (and so in the
    // result) instead of being lost, and the loop ends as with no input.
    if (m_state.GetStackCount() >= CParseState::kMaxStack) return FALSE;
    CParseTree* word = m_state.TakeNextInput();
    SelectFirstReading(word);
    m_state.PushStack(word);
    CFeatureStrategy::Shift(word, &m_state);
    return TRUE;
}

void CParserEngine::FlushInputAndReduce() {
    while (m_state.GetInputCount() > 0 && m_state.GetStackCount() < CParseState::kMaxStack) {
        CParseTree* word = m_state.TakeNextInput();
        SelectFirstReading(word);
        m_state.PushStack(word);
    }
    // A final rule that succeeds without shrinking the stack would repeat
    // forever; the same kind of bound as the main loop ends it.
    const int bound = kStepsPerWordAndLevel * (m_state.GetStackCount() + 1) * m_nLevelCount;
    for (int applied = 0; applied <= bound; ++applied) {
        CPostRule* rule = LookupActions(false);
        if (!rule || rule->ApplyAction(&m_state) != kActionApplied) break;
    }
}

BOOL CParserEngine::PreParse(std::vector<CParseTree*>& words) {
    BOOL changed = FALSE;
    std::vector<int> categories;
    for (CParseTree* word : words)
        if (word) changed |= FilterWordReadings(word, LowerCaseText(word->GetText()), categories);
    return changed;
}

BOOL CParserEngine::FilterWordReadings(CParseTree* word, const CString& lowerText, std::vector<int>& categories) {
    BOOL changed = FALSE;
    m_wordFilter.Lookup(lowerText, categories);
    if (!word->GetSyntForms().empty()) {
        for (int category : categories)
            changed |= DeleteReadingsWhile(word, [category](CSyntForm* r) { return IsCategoryA(r->GetCategory(), category); });
    }
    changed |= DeleteReadingsWhile(word, [this](CSyntForm* r) {
        return m_lexemeFilter.Contains(r->GetLexemeId() & kLexemeIndexMask);
    });
    return changed;
}
