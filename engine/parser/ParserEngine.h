// CParserEngine: the language-independent, table-driven shift-reduce parser
// that turns a sentence's word nodes into one sentence tree.
#pragma once
#include "CString.h"
#include "ParseState.h"
#include "ParseTable.h"
#include "ParserEngineFilters.h"
#include "RuleCondition.h"
#include "TreeRuleOwner.h"
#include "WinTypes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CAction;
class CCondition;
class CParseTree;
class CPostRule;

class CParserEngine : public CTreeRuleOwner {
public:
    // Iterations of the parse loop allowed per input word and level.
    static constexpr int kStepsPerWordAndLevel = 4;

    // Empty grammar and filters, one level, level 0, mode 0.
    CParserEngine();
    // The grammar (rules, conditions, decision list, actions, features), then
    // the nodes left in the parse state, then the filters.
    ~CParserEngine() override;
    CParserEngine(const CParserEngine&) = delete;
    CParserEngine& operator=(const CParserEngine&) = delete;

    // The base gives the level rules one empty list and returns TRUE. The
    // language parsers call it first, then load their own files.
    virtual BOOL Load(const CString& dataFolder);

    // Parses the words (sentence order; the result takes them over) at the
    // mode: empties the parse state, queues the words recording their lexemes
    // and runs RunParseLoop. 0 when one node came out (the result), 1 when the
    // result gathers several fragments under SNT or there were no words (the
    // result is then null).
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) override;

    // The shift-reduce loop over the words already queued; same codes as
    // Parse. Leaves the parse state empty.
    virtual int RunParseLoop(CParseTree*& result);

    // Deletes readings named by the two filters, never a word's last reading.
    // TRUE when some reading was deleted. The language parsers add their own
    // rules around it; they may also reorder or insert words.
    virtual BOOL PreParse(std::vector<CParseTree*>& words);
    // PreParse's filters for one word whose lower-cased text the caller has
    // (categories is scratch space). TRUE when some reading was deleted.
    BOOL FilterWordReadings(CParseTree* word, const CString& lowerText, std::vector<int>& categories);

    // Reads the parse table. FALSE with the error text when the file cannot be
    // opened (the grammar is then unchanged); a damaged file raises the
    // archive's exception.
    BOOL LoadParseTable(const CString& path, CString& error);

    // Building a grammar in code: the rule (taken over) goes into the rule
    // store; level 0 also adds it to the final rules, a negative level to every
    // level list, level k > 0 to the lists k-1 to the last.
    void AddRule(CPostRule* rule, int level);

    // One step of the parse loop: the action it took (the rule's or the
    // decision list's, null for a shift for want of one), the level after
    // finding it, and the untouched tail of the input
    // (CParseState::GetUntouchedInputTail) after the step.
    struct LoopStep {
        const CAction* action = nullptr;
        int level = 0;
        int untouchedTail = 0;
    };
    // While set, each parse loop records its steps there (emptied first).
    void RecordLoopSteps(std::vector<LoopStep>* steps) { m_recordSteps = steps; }
    // The next parse loop takes the first count steps from the list instead
    // of finding them: the steps a loop made over the same words up to where
    // it looked at a word that now differs (the list must outlive the loop).
    void ReplayLoopSteps(const std::vector<LoopStep>* steps, size_t count) {
        m_replaySteps = steps;
        m_replayCount = steps ? std::min(count, steps->size()) : 0;
    }
    // How many of the steps recorded while parsing the words (sentence order,
    // null entries not queued) left word i as it was queued, unlooked at: a
    // parse of the same words with only word i otherwise makes the same
    // steps up to there. 0 for a null word or words beyond the input.
    static size_t StepsBeforeWord(const std::vector<LoopStep>& steps, const std::vector<CParseTree*>& words,
                                  size_t i);
    // While set, a parse whose stack does not end as one clause gives no
    // result (null, code 1): its nodes are deleted as they stand instead of
    // being joined under a sentence node, for a caller that keeps only
    // clauses. The parse state is left as such a parse leaves it.
    void DropFragmentedResults(bool drop) { m_dropFragments = drop; }

    int GetMode() const override { return m_nMode; }
    // How many nodes the stack held after the last parse's final rules, before
    // the done action joined them: 1 when the grammar built one tree.
    int GetLastFragmentCount() const { return m_lastFragments; }
    // Whether that one node was a clause.
    bool LastParseWasClause() const { return m_lastWasClause; }
    int GetLevelCount() const { return m_nLevelCount; }
    // At least 1.
    void SetLevelCount(int count) { m_nLevelCount = count < 1 ? 1 : count; }
    int GetCurrentLevel() const { return m_nCurrentLevel; }

    CParseState& GetParseState() { return m_state; }
    CParseTable& GetTable() { return m_table; }
    CFeatureCont& GetFeatures() { return m_table.GetFeatures(); }
    CActionCont& GetActions() { return m_table.GetActions(); }
    CActionConditionMap& GetConditions() { return m_table.GetConditions(); }
    CParseDStructure& GetDecisions() { return m_table.GetDecisions(); }
    std::vector<CPostRule*>& GetFinalRules() { return m_table.GetFinalRules(); }
    std::vector<std::vector<CPostRule*>>& GetLevelRules() { return m_table.GetLevelRules(); }
    std::vector<CPostRule*>& GetRuleStore() { return m_table.GetRuleStore(); }
    CLexemeFilter& GetLexemeFilter() { return m_lexemeFilter; }
    CWordCategoryFilter& GetWordCategoryFilter() { return m_wordFilter; }

    // The text lower-cased in code page 1250, as the pre-parse steps compare it.
    static CString LowerCaseText(const CString& text);

protected:
    // The learner of the decision structures replays the loop's steps.
    friend class CParseLearner;

    // A fresh copy of the next action to take: the first matching rule of the
    // current level, else the decision list's proposal; null when neither.
    CAction* GetNextAction();
    // The action GetNextAction copies (the rule's or the decision list's,
    // not a copy), null when there is none.
    const CAction* FindNextAction();
    // With useLevels the first rule of the current level that matches at the
    // top of the stack (a full take-back at the last level gives null, one at
    // a lower level raises the level); without it the best final rule that
    // matches anywhere on the stack. Null when none.
    CPostRule* LookupActions(bool useLevels);
    // The best final rule that matches anywhere on the stack, as
    // LookupActions without levels gives it; null when none matches.
    CPostRule* BestFinalRule();
    // A deep copy of the rule's action, made through a memory archive.
    CAction* CloneAction(CPostRule* rule);
    // Moves the next input word (its first reading made current) onto the
    // stack and tells the feature strategy; FALSE when the input is empty.
    BOOL ShiftInput();
    // Moves all input onto the stack, then applies the best final rule until
    // none matches or one fails.
    void FlushInputAndReduce();

    // Per level, per rule of the level list: the rule's top stack condition
    // when every condition of the rule only reads the parse (so it may be
    // tried first: when it fails the rule cannot match), null otherwise.
    // Checked again at a parse loop when some rule's conditions may have
    // changed (CPostRule::EditCount) or the list changed: an entry is worked
    // out again when its rule, the rule's condition counts, its top stack
    // condition or its edits are no longer those it was worked out for.
    struct QuickReject {
        const CPostRule* rule = nullptr;
        CCondition* condition = nullptr;
        size_t stackCount = 0;
        size_t rightCount = 0;
        size_t globalCount = 0;
        const CCondition* top = nullptr;
        uint64_t edits = 0;
        // With textKeyed, the texts of which the top node's must be one for
        // the early test to hold (SurfaceTextsOf).
        bool textKeyed = false;
        std::vector<std::string> texts;
        // Per text, bit TextKeyBit of its length and first character: a top
        // text whose bit is clear is none of them.
        uint64_t textKeys = 0;
        // The early test's number among the engine's early tests: tests of
        // the same stored form answer alike on the same top node (they only
        // read), so one look-up works each out once. -1 for none.
        int testId = -1;
    };
    const std::vector<QuickReject>& QuickRejects(int level);
    static uint64_t TextKeyBit(const std::string& text) {
        const unsigned first = text.empty() ? 0u : static_cast<unsigned char>(text[0]);
        return uint64_t{1} << ((text.size() * 7 + first) & 63);
    }
    // The level's rules that may match with a top node of a built-in
    // category, in list order, for a top node with a current reading, and for
    // no top node (an empty stack): an entry is the rule's index shifted left
    // by one, its low bit set when the rule's early test must still be made
    // (it depends on more than the category). Null for any other top node.
    // Worked out per category when first asked, and again after the level's
    // early tests changed. The quick list is the level's, as QuickRejects
    // gave it.
    const std::vector<uint32_t>* CandidatesFor(int level, const CParseTree* top, const std::vector<QuickReject>& quick);
    // For a rule of the level list whose conditions all only read: false
    // when its condition on the entry below the top (side 0) or on the next
    // input word (side 1) surely fails for a node of the category (built-in,
    // of the current reading). Kept per rule and category with the lists.
    bool ContextMayHold(int level, size_t rule, int side, int category);
    // While set, the parse loop keeps the rules' early tests of the last
    // parse: the caller makes several parses over rules it does not change.
    void HoldQuickRejects(bool hold) { m_holdQuickRejects = hold; }

    CWordCategoryFilter m_wordFilter;
    CLexemeFilter m_lexemeFilter;
    int m_nMode = 0;
    int m_lastFragments = 0;
    bool m_lastWasClause = false;
    CParseState m_state;
    // Features, actions, action conditions, decision list, final rules, level
    // rules and rule store; owns all of them.
    CParseTable m_table;
    int m_nLevelCount = 1;
    int m_nCurrentLevel = 0;
    std::vector<std::vector<QuickReject>> m_quickRejects;
    // The numbers of the early tests by stored form, and per number the
    // answer of the current look-up (valid while its stamp is the look-up's).
    std::unordered_map<std::string, int> m_earlyTestIds;
    std::vector<uint32_t> m_earlyTestStamps;
    std::vector<int8_t> m_earlyTestAnswers;
    uint32_t m_earlyTestGeneration = 0;
    // Forgets the early tests worked out (the rules changed).
    void ForgetQuickRejects();
    // The number of the early test's stored form (a new one for a new form).
    int EarlyTestId(const CCondition* condition);
    // Per level, the longest text of the early tests' texts.
    std::vector<size_t> m_longestTopText;
    // Per level and rule of the level list, the text bits of the rule's
    // early test (textKeys), all bits set for a rule whose early test wants
    // no text; worked out with the early tests.
    std::vector<std::vector<uint64_t>> m_textKeys;
    std::vector<uint8_t> m_quickRejectsFilled;
    // Per level, the rules and the rules' edit count a filled list was
    // worked out for.
    struct RulesSeen {
        std::vector<CPostRule*> rules;
        uint64_t edits = 0;
        bool valid = false;
    };
    std::vector<RulesSeen> m_quickRejectsSeen;
    struct CategoryCandidates {
        std::vector<std::vector<uint32_t>> lists;
        std::vector<bool> built;
        // Per side, per rule and category: the answer of ContextMayHold
        // (unknown, no, yes).
        std::vector<int8_t> context[2];
        // Per top category and the categories (or none) of the entry below
        // it and of the next word, the entries of the top's list that
        // remain once the conditions there are known not to fail: a table
        // of open places (key + 1, 0 for a free one), each naming where its
        // entries lie in one pool, so that a look-up reads two places.
        struct ContextPlace {
            uint32_t key = 0;
            uint32_t start = 0;
            uint32_t end = 0;
            // Whether some entry's early test wants one of some texts.
            bool anyText = false;
        };
        std::vector<ContextPlace> contextPlaces;
        std::vector<uint32_t> contextPool;
        size_t contextCount = 0;
    };
    // Entries of a list in the pool, valid until the next list is added,
    // and whether some entry wants a text.
    struct CandidateSpan {
        const uint32_t* first = nullptr;
        const uint32_t* last = nullptr;
        bool anyText = false;
        const uint32_t* begin() const { return first; }
        const uint32_t* end() const { return last; }
    };
    // The list of candidates for the top node's category that remain for the
    // categories below it and next (-1 when they decide nothing).
    CandidateSpan CandidatesInContext(int level, int top, int below, int next,
                                                     const std::vector<uint32_t>& candidates);
    std::vector<CategoryCandidates> m_categoryCandidates;
    // The feature values the rules' tests share during one look-up.
    CFeatureValueStore m_featureValues;
    bool m_holdQuickRejects = false;
    // The source of the action GetNextAction copied last (null for none).
    const CAction* m_lastActionSource = nullptr;
    std::vector<LoopStep>* m_recordSteps = nullptr;
    const std::vector<LoopStep>* m_replaySteps = nullptr;
    size_t m_replayCount = 0;
    bool m_dropFragments = false;
    // Per final rule, what BestFinalRule compares of its action, worked out
    // again when the rule or its action is another.
    struct FinalShape {
        const CPostRule* rule = nullptr;
        const CAction* action = nullptr;
        bool unary = false;
        int primers = 0;
        // Whether the rule's conditions only read, as its plan said when
        // CPostRule::EditCount was readsEdits (the plan holds while no rule
        // changed since).
        bool reads = false;
        uint64_t readsEdits = 0;
        bool readsKnown = false;
    };
    std::vector<FinalShape> m_finalShapes;
    // Per stack entry from the top, its built-in category (BestFinalRule).
    std::vector<int> m_stackCategories;
    // The built-in categories met on the stack by BestFinalRule, numbered in
    // the order met (at most 64), and per category its number or -1.
    std::vector<int> m_finalCategories;
    std::vector<int8_t> m_finalNumberOf;
    // Per stack entry from the top, the bit of its category's number.
    std::vector<uint64_t> m_stackBits;
    // Per set of numbered categories on the stack (bit i for number i), the
    // indexes of the final rules that may match among them, in list order;
    // for the rules and the rules' edit count below. At most kMaxFinalLists
    // sets are kept; past that they are worked out afresh.
    static constexpr size_t kMaxFinalLists = 4096;
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_finalLists;
    std::vector<CPostRule*> m_finalListsRules;
    uint64_t m_finalListsEdits = 0;
};
