// Tests of the parser engine: the shift-reduce loop and its bound, alternative
// levels, the choice among final rules, the decision list fallback, the
// parse table, and the reading filters of the pre-parse step.
#include "ParserEngine.h"

#include "fixtures/parser/ParserEngineTestKit.h"

#include "CArchive.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "DecisionStructure.h"
#include "FeatureStrategy.h"
#include "LanguageDirection.h"
#include "StateCondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine_test {

// Global because the engine applies copies of a rule's action: a counter kept in the action object
// would be counted up in the copy, where the test cannot see it.
int g_applied = 0;
// The pointers are kept for comparing addresses and are not owned. The copies may be gone by the
// time a test looks, so they must not be dereferenced.
std::vector<const CAction*> g_appliedObjects;

// An action that changes nothing and answers a fixed code; it records every
// object it is applied on.
class CScriptedAction : public CParserAction {
    DECLARE_SERIAL(CScriptedAction)
public:
    // Serialization in the MFC manner creates an object with the default constructor and then lets
    // Serialize fill it in.
    CScriptedAction() = default;
    explicit CScriptedAction(int code) : m_nCode(code) {}
    // The base part goes first and the code after it, in the same order both ways. Without the
    // code, an object read back from an archive would answer 0 whatever the original answered.
    void Serialize(CArchive& ar) override {
        CParserAction::Serialize(ar);
        if (ar.IsStoring()) ar << m_nCode;
        else ar >> m_nCode;
    }
    // Counts before answering, so applications that report a failure are in g_applied as well as
    // those that succeed. The parse state is left untouched, which lets tests provoke loops that
    // make no progress.
    int Apply(CParseState*, bool) override {
        ++g_applied;
        g_appliedObjects.push_back(this);
        return m_nCode;
    }

private:
    int m_nCode = 0;
};
IMPLEMENT_SERIAL(CScriptedAction, CParserAction, kSchema1)

} // namespace engine_test

namespace {

using engine_test::CScriptedAction;
using engine_test::g_applied;
using engine_test::g_appliedObjects;
using namespace engine_kit;

// Holds an engine with an empty grammar and the last tree parsed. A test that needs more levels
// calls SetLevelCount and then Load again, since it is Load that makes the level lists.
class ParserEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two globals outlive a test, so they are reset here; tests that loop over rows reset
        // the counter again for each row when they compare exact counts.
        g_applied = 0;
        g_appliedObjects.clear();
        engine.Load("");
    }
    // Frees the tree of the last parse; trees of earlier parses were freed by Parse when it was
    // called again.
    void TearDown() override { delete result; }

    // Parses with the fixture's engine and keeps the tree in result. The previous tree is deleted
    // first, so whatever a test still needs of it, such as its shape as a string, must be taken
    // before the next call.
    int Parse(std::vector<CParseTree*> words, int mode = 0) {
        delete result;
        // Nulled so that no deleted tree can be freed a second time in TearDown when a parse
        // yields none.
        result = nullptr;
        return engine.Parse(words, result, mode);
    }

    CTestEngine engine;
    CParseTree* result = nullptr;
};

TEST_F(ParserEngineTest, EmptySentenceGivesNoTree) {
    // Code 1 goes with a null tree; the same pair comes back when a fragmented parse is dropped.
    EXPECT_EQ(Parse({}), 1);
    EXPECT_EQ(result, nullptr);
}

TEST_F(ParserEngineTest, OneWordWithoutGrammarBecomesPredicateOfSentence) {
    // A single word that no rule reduces is wrapped: the result is an SNT node whose one child is
    // the word in the role ID_PRED. The 3 is an arbitrary mode that must be readable from the
    // engine afterwards.
    EXPECT_EQ(Parse({Word(ID_NOUN, "dogs", 0x20200005)}, 3), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetCategory(), ID_SNT);
    ASSERT_EQ(result->GetChildCount(), 1);
    EXPECT_TRUE(result->GetChildren()[0]->HasSyntRole(ID_PRED));
    EXPECT_EQ(result->GetChildren()[0]->GetOwnText(), "dogs");
    EXPECT_EQ(engine.GetMode(), 3);
    // The parse state is left empty, lexemes included.
    EXPECT_EQ(engine.GetParseState().GetStackCount(), 0);
    EXPECT_EQ(engine.GetParseState().GetInputCount(), 0);
    EXPECT_TRUE(engine.GetParseState().GetLexemesSeen().empty());
}

TEST_F(ParserEngineTest, SinglePhraseLeftOnStackIsReturnedUnchanged) {
    // Negative positions count from the top of the stack: -1 is the top, -2 the entry below. The
    // wanted categories are listed from the bottom up, so here the noun must be on top and the
    // determiner under it. The action makes these two the children of a new NP.
    engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), -1);
    EXPECT_EQ(Parse({Word(ID_DET, "the"), Word(ID_NOUN, "dog")}), 0);
    ASSERT_NE(result, nullptr);
    // Unlike a lone word, a lone phrase is not wrapped in an SNT node.
    EXPECT_EQ(result->GetCategory(), ID_NP);
    EXPECT_EQ(result->GetChildCount(), 2);
}

TEST_F(ParserEngineTest, ParseDeletesNodesLeftInTheState) {
    // Simulates a node left behind by earlier work. Had the parse not cleared it, the leaf text
    // would read "stale fresh".
    engine.GetParseState().InsertAt(Word(ID_NOUN, "stale"), -1, FALSE);
    engine.GetParseState().RegisterLexeme(77);
    EXPECT_EQ(Parse({Word(ID_NOUN, "fresh")}), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLeafText(), "fresh");
}

TEST_F(ParserEngineTest, FailingActionsShiftUntilTheInputIsUsedUp) {
    // A rule without conditions matches even the empty stack, so it is first tried before any word
    // is shifted. A failed application makes the loop shift the next word.
    engine.AddRule(Rule("fails", new CScriptedAction(kActionBadPosition)), -1);
    EXPECT_EQ(Parse({Word(ID_DET, "a"), Word(ID_ADJ, "big"), Word(ID_NOUN, "dog")}), 0);
    // One failure per word shifted, and one more that finds the input empty.
    EXPECT_EQ(g_applied, 4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLeafText(), "a big dog");
}

TEST_F(ParserEngineTest, EndlessSucceedingActionsStopAfterTheBound) {
    struct Row {
        const char* name;
        int levels;
        int words;
    };
    // The action reports success but changes nothing, so it would match for ever; what ends the
    // loop is a bound that grows with both words and levels.
    const Row rows[] = {{"one level, one word", 1, 1}, {"one level, three words", 1, 3}, {"four levels, two words", 4, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        local.SetLevelCount(row.levels);
        local.Load("");
        local.AddRule(Rule("spins", new CScriptedAction(kActionApplied)), -1);
        std::vector<CParseTree*> words;
        for (int i = 0; i < row.words; ++i) words.push_back(Word(ID_NOUN, "w"));
        // Rows share one test and SetUp runs once for it, so the count has to start afresh here.
        g_applied = 0;
        CParseTree* tree = nullptr;
        local.Parse(words, tree, 0);
        // With one level and one word this is 5, with one level and three words 13, with four
        // levels and two words 33: four per word and level, and one more that meets the bound.
        EXPECT_EQ(g_applied, 4 * row.words * row.levels + 1);
        ASSERT_NE(tree, nullptr);
        // Stopping at the bound loses no word: n one-letter words joined by single spaces make 2n
        // - 1 characters, for instance 5 for three words.
        EXPECT_EQ(tree->GetLeafText().GetLength(), 2 * row.words - 1);
        delete tree;
    }
}

TEST_F(ParserEngineTest, AppliedActionsAreCopiesOfTheRuleAction) {
    CPostRule* rule = Rule("fails", new CScriptedAction(kActionMissingNode));
    engine.AddRule(rule, -1);
    Parse({Word(ID_NOUN, "dog")});
    // Without this check the loop below would pass when nothing had been applied at all.
    ASSERT_FALSE(g_appliedObjects.empty());
    // The rule still holds its own action here, so a copy cannot have the same address.
    for (const CAction* applied : g_appliedObjects) EXPECT_NE(applied, rule->GetAction());
}

TEST_F(ParserEngineTest, DoneActionFromARuleEndsTheLoopWithoutShifting) {
    // Counts the shifts the engine reports and leaves the trees alone.
    struct ShiftCounter : CFeatureStrategy {
        void PropagateFeatures(CParseTree*) override {}
        void OnShift(CParseTree*, CParseState*) override { ++shifts; }
        int shifts = 0;
    };
    struct Row {
        const char* name;
        bool doneRule;
        int shifts;
    };
    // Without rules the two words are shifted one by one, with a report for each. The done rule
    // has no conditions and matches before the first shift, so both words reach the stack through
    // the flush, which reports none.
    const Row rows[] = {{"shifts tell the strategy", false, 2}, {"a done rule flushes without it", true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        local.Load("");
        if (row.doneRule) local.AddRule(Rule("done", new CDoneAction), -1);
        ShiftCounter strategy;
        // The strategy is shared by the whole process, so the previous one is remembered to be put
        // back.
        CFeatureStrategy* previous = GetFeatureStrategy();
        SetFeatureStrategy(&strategy);
        CParseTree* tree = nullptr;
        local.Parse({Word(ID_NOUN, "dogs"), Word(ID_VERB, "bark")}, tree, 0);
        // Restored before the checks, since a failing ASSERT leaves the function at once and would
        // leave the global pointing at a local object that is gone.
        SetFeatureStrategy(previous);
        EXPECT_EQ(strategy.shifts, row.shifts);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetCategory(), ID_SNT);
        EXPECT_EQ(tree->GetLeafText(), "dogs bark");
        delete tree;
    }
}

TEST_F(ParserEngineTest, FullTakeBackRaisesTheLevelUntilTheLast) {
    struct Row {
        const char* name;
        int levels;
        int applied;
    };
    // Levels count from 0. With three levels the take-back is accepted at 0 and at 1, each time
    // raising the level, and refused at 2, hence two applications. With one level, 0 is already
    // the last and it is refused at once.
    const Row rows[] = {{"refused at the only level", 1, 0}, {"taken twice of three levels", 3, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        local.SetLevelCount(row.levels);
        local.Load("");
        // The take-back is chained to a counting action to see it applied.
        auto* takeBack = new CShiftOutAction(0);
        // A refused take-back does not reach its chained action, so the counter shows accepted
        // ones.
        takeBack->SetChained(new CScriptedAction(kActionApplied));
        local.AddRule(Rule("take all back", takeBack), -1);
        g_applied = 0;
        CParseTree* tree = nullptr;
        EXPECT_EQ(local.Parse({Word(ID_NOUN, "dogs")}, tree, 0), 0);
        EXPECT_EQ(g_applied, row.applied);
        EXPECT_EQ(local.GetCurrentLevel(), row.levels - 1);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetLeafText(), "dogs");
        delete tree;
    }
}

TEST_F(ParserEngineTest, PartialTakeBackDoesNotChangeTheLevel) {
    // The level count has to be set before Load, which makes the lists the rule is then added to.
    engine.SetLevelCount(2);
    engine.Load("");
    engine.AddRule(Rule("one back", new CShiftOutAction(1), {ID_NOUN}), -1);
    EXPECT_EQ(engine.LookupActions(true), nullptr);  // no match on an empty stack
    engine.GetParseState().InsertAt(Word(ID_NOUN, "dog"), -1, FALSE);
    // The rule is looked up but not applied here. Finding a partial take-back must not raise the
    // level, so it is still 0 below.
    EXPECT_NE(engine.LookupActions(true), nullptr);
    EXPECT_EQ(engine.GetCurrentLevel(), 0);
}

TEST_F(ParserEngineTest, LevelRulesAreTriedInListOrderAtTheTop) {
    engine.SetLevelCount(2);
    engine.Load("");
    // Its determiner is on the stack, but one below the top. Level rules are matched at the top
    // alone, so this rule is passed over although it comes first in the list.
    engine.AddRule(Rule("below the top", new CScriptedAction(0), {ID_DET}), -1);
    // The engine is still at its first level, so this rule is not considered, although its
    // condition fits the noun on top.
    engine.AddRule(Rule("from level 2", new CScriptedAction(0), {ID_NOUN}), 2);
    engine.AddRule(Rule("top", new CScriptedAction(0), {ID_NOUN}), -1);
    CParseState& state = engine.GetParseState();
    state.InsertAt(Word(ID_DET, "the"), -1, FALSE);
    state.InsertAt(Word(ID_NOUN, "dog"), -1, FALSE);
    CPostRule* rule = engine.LookupActions(true);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetName(), "top");
}

// Final rules may match anywhere on the stack, so several can fit at once. The rows pin down the
// order of the criteria: priority, then a unary reduction to something other than SNT, then the
// match nearest the top, then the number of primers, then the place in the list.
TEST_F(ParserEngineTest, FinalRuleChoice) {
    enum Shape { kUnary, kBinary, kTernary, kSntUnary, kOther };
    struct RuleShape {
        const char* name;
        int priority;
        Shape shape;
        // Chooses the one condition of the rule: a noun, which is the top entry, or an adjective,
        // which is the entry below it.
        bool atTop;  // else it matches only one entry below the top
    };
    struct Row {
        const char* name;
        std::vector<RuleShape> rules;
        const char* winner;
    };
    // Each row is decided by the criterion in its name, with the earlier ones tied or not
    // applying. In the second, unary B beats A although A matches higher, so being unary counts
    // before height. In the third, the reduction to SNT gets no such preference, and B wins by its
    // higher match.
    const Row rows[] = {
        {"highest priority first", {{"A", 0, kUnary, true}, {"B", 5, kBinary, false}}, "B"},
        {"unary reduction before others", {{"A", 0, kBinary, true}, {"B", 0, kUnary, false}}, "B"},
        {"a unary reduction to SNT is not preferred", {{"A", 0, kSntUnary, false}, {"B", 0, kBinary, true}}, "B"},
        {"highest match next", {{"A", 0, kBinary, false}, {"B", 0, kOther, true}}, "B"},
        {"most primers next", {{"A", 0, kBinary, true}, {"B", 0, kTernary, true}}, "B"},
        {"list order last", {{"A", 0, kBinary, true}, {"B", 0, kBinary, true}}, "A"},
        {"other actions count no primers", {{"A", 0, kOther, true}, {"B", 0, kBinary, true}}, "B"},
        {"a later rule matching lower loses", {{"A", 0, kOther, true}, {"B", 0, kBinary, false}}, "A"},
        {"a later rule of lower priority loses", {{"A", 5, kBinary, false}, {"B", 0, kUnary, true}}, "A"},
        {"a later unary rule matching lower wins", {{"A", 0, kTernary, true}, {"B", 0, kUnary, false}}, "B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        local.Load("");
        for (const RuleShape& shape : row.rules) {
            CAction* action = nullptr;
            switch (shape.shape) {
            case kUnary: action = Reduce(ID_NP, {{-1, ID_PRED}}); break;
            case kBinary: action = Reduce(ID_NP, {{-2, ID_MOD}, {-1, ID_PRED}}); break;
            // Needs three entries from the matched one down, which is just what the stack holds
            // when it matches at the top.
            case kTernary: action = Reduce(ID_NP, {{-3, ID_DETERM}, {-2, ID_MOD}, {-1, ID_PRED}}); break;
            case kSntUnary: action = Reduce(ID_SNT, {{-1, ID_PRED}}); break;
            // Not a reduction, so it counts as having no primers and loses to a binary one at
            // equal height.
            case kOther: action = new CScriptedAction(0); break;
            }
            // Added to list 0, that of the final rules, which LookupActions(false) searches.
            local.AddRule(Rule(shape.name, action, {shape.atTop ? ID_NOUN : ID_ADJ}, shape.priority), 0);
        }
        CParseState& state = local.GetParseState();
        // From the bottom up the stack becomes determiner, adjective, noun, so the noun is at -1
        // and the adjective at -2.
        state.InsertAt(Word(ID_DET, "a"), -1, FALSE);
        state.InsertAt(Word(ID_ADJ, "big"), -1, FALSE);
        state.InsertAt(Word(ID_NOUN, "dog"), -1, FALSE);
        CPostRule* winner = local.LookupActions(false);
        ASSERT_NE(winner, nullptr);
        EXPECT_EQ(winner->GetName(), row.winner);
    }
}

TEST_F(ParserEngineTest, NoMatchingFinalRuleGivesNull) {
    engine.AddRule(Rule("verb", new CScriptedAction(0), {ID_VERB}), 0);
    engine.GetParseState().InsertAt(Word(ID_NOUN, "dog"), -1, FALSE);
    // The result is null when no final rule fits; callers have to check it before use.
    EXPECT_EQ(engine.LookupActions(false), nullptr);
}

TEST_F(ParserEngineTest, FinalRulesPassedOverOnOneStackMatchOnTheNext) {
    // The final rules are looked for again and again as the stack changes:
    // what a rule's conditions answered for the categories of one stack
    // must not keep it from matching on another.
    engine.AddRule(Rule("np", new CScriptedAction(0), {ID_DET, ID_NOUN}), 0);
    engine.AddRule(Rule("verb", new CScriptedAction(0), {ID_VERB}), 0);
    CParseState& state = engine.GetParseState();
    struct Step {
        const char* name;
        int category;  // pushed onto the stack
        const char* winner;  // null for none
    };
    // The stack is not cleared between steps, so each pushes onto what the earlier ones left. At
    // the end it holds adjective, noun, adverb, determiner, noun, verb from the bottom up.
    const Step steps[] = {
        {"neither category yet", ID_ADJ, nullptr},
        {"both categories, in the wrong order", ID_NOUN, nullptr},
        {"a category named by no rule", ID_ADV, nullptr},
        {"the determiner is there now, not below the noun", ID_DET, nullptr},
        {"the noun above it", ID_NOUN, "np"},
        {"the verb on top, the noun phrase below it", ID_VERB, "verb"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        state.InsertAt(Word(step.category, "w"), -1, FALSE);
        CPostRule* winner = engine.LookupActions(false);
        if (!step.winner) {
            EXPECT_EQ(winner, nullptr);
            continue;
        }
        ASSERT_NE(winner, nullptr);
        // In the last step both rules match, the NP rule one entry below the top. Priorities are
        // equal and neither action is a reduction, so the higher match decides for the verb.
        EXPECT_EQ(winner->GetName(), step.winner);
    }
    // A stack of more different categories than are numbered at once is
    // still searched through: the noun phrase lies at its bottom.
    state.ClearStack();
    state.InsertAt(Word(ID_DET, "the"), -1, FALSE);
    state.InsertAt(Word(ID_NOUN, "dog"), -1, FALSE);
    // Up to 149 categories are piled on the pair. Those that are a kind of verb, determiner or
    // noun are left out, so that neither rule can match anywhere but at the bottom.
    for (int category = ID_NOUN + 1; category < ID_NOUN + 150; ++category)
        if (!IsCategoryA(category, ID_VERB) && !IsCategoryA(category, ID_DET) && !IsCategoryA(category, ID_NOUN))
            state.InsertAt(Word(category, "w"), -1, FALSE);
    CPostRule* winner = engine.LookupActions(false);
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->GetName(), "np");
}

TEST_F(ParserEngineTest, FlushReducesWithFinalRulesWhereTheyMatch) {
    // The NP rule matches below the top; the flush applies it there first
    // (higher priority), then the failing rule on the verb ends the flush.
    engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), 0);
    engine.AddRule(Rule("fails", new CScriptedAction(kActionMalformed), {ID_VERB}, -1), 0);
    CParseState& state = engine.GetParseState();
    state.InsertAt(Word(ID_DET, "the"), -1, FALSE);
    // Positive positions address the input, counted from 1, while negative ones address the stack.
    // The determiner is thus already shifted and two words are still waiting.
    state.InsertAt(Word(ID_NOUN, "dog"), 1, FALSE);
    state.InsertAt(Word(ID_VERB, "barks"), 2, FALSE);
    // The input is moved to the stack first, giving determiner, noun, verb. The reduction turns
    // the lower two into an NP, leaving NP and verb, and then the failing rule alone still
    // matches.
    engine.FlushInputAndReduce();
    ASSERT_EQ(state.GetInputCount(), 0);
    ASSERT_EQ(state.GetStackCount(), 2);
    EXPECT_EQ(state.GetAt(-2)->GetCategory(), ID_NP);
    EXPECT_EQ(state.GetAt(-1)->GetCategory(), ID_VERB);
    // The failing rule stopped the flush after one application.
    EXPECT_EQ(g_applied, 1);
}

TEST_F(ParserEngineTest, FlushEndsOnAFinalRuleThatNeverShrinksTheStack) {
    engine.AddRule(Rule("spins", new CScriptedAction(kActionApplied)), 0);
    EXPECT_EQ(Parse({Word(ID_NOUN, "dogs"), Word(ID_VERB, "bark")}), 0);
    // Makes sure the final rule really ran; its exact number of applications is left open, since
    // what matters is that the flush ends and keeps both words.
    EXPECT_GT(g_applied, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLeafText(), "dogs bark");
}

// The tree as nested categories with the leaves' texts.
std::string Shape(const CParseTree* node) {
    if (!node) return "-";
    // A leaf gives its text alone, so two trees that differ just in a leaf's category, or in the
    // roles of their nodes, have the same shape.
    if (node->GetChildren().empty()) return node->GetLeafText().GetString();
    std::string text = "(" + std::to_string(node->GetCategory());
    // Children follow from left to right, so a phrase over "the" and "dog" reads as its category
    // number, then the two words, all in brackets.
    for (const CParseTree* child : node->GetChildren()) text += " " + Shape(child);
    return text + ")";
}

TEST_F(ParserEngineTest, ReplayedStepsGiveTheParseTheSearchGives) {
    // "the dog saw the cat": NP rules at every level, a clause rule over the
    // NP, the verb and the NP that follows; a rule that looks one word ahead
    // reads each word before it is shifted.
    engine.SetLevelCount(2);
    engine.Load("");
    engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), -1);
    // In this sentence a noun follows each determiner, so the rule never matches and its failing
    // action is not applied. It is here because testing its condition makes the search read the
    // word after the determiner before that word is shifted.
    auto* lookAhead = Rule("det before noun", new CScriptedAction(kActionMalformed), {ID_DET});
    lookAhead->GetRightConditions().push_back(new CIsACondition(ID_VERB));
    engine.AddRule(lookAhead, -1);
    engine.AddRule(Rule("vp", Reduce(ID_VP, {{-2, ID_PRED}, {-1, ID_OBJ}}), {ID_VERB, ID_NP}), -1);
    engine.AddRule(Rule("snt", Reduce(ID_SNT, {{-2, ID_SUBJ}, {-1, ID_PRED}}), {ID_NP, ID_VP}), 0);
    // Makes new nodes on each call, because a parse takes over the words it is given and builds
    // them into its tree.
    auto words = [] {
        return std::vector<CParseTree*>{Word(ID_DET, "the"), Word(ID_NOUN, "dog"), Word(ID_VERB, "saw"),
                                        Word(ID_DET, "the"), Word(ID_NOUN, "cat")};
    };
    std::vector<CParserEngine::LoopStep> steps;
    // The engine writes into this vector through the pointer until recording is turned off, so it
    // must outlive the parse.
    engine.RecordLoopSteps(&steps);
    ASSERT_EQ(Parse(words()), 0);
    // Turned off before the replays, which would otherwise be recorded into the very list they
    // read from.
    engine.RecordLoopSteps(nullptr);
    // Kept as text, since the tree itself is deleted by the next parse. The rules make a clause of
    // the NP "the dog" and a VP, which holds "saw" and the NP "the cat".
    const std::string expected = Shape(result);
    ASSERT_FALSE(steps.empty());
    // Each step leaves at most as much of the input untouched as the one before.
    for (size_t k = 1; k < steps.size(); ++k) EXPECT_LE(steps[k].untouchedTail, steps[k - 1].untouchedTail);
    // The last step must have the whole input behind it, for the clause is complete only with the
    // last word.
    EXPECT_EQ(steps.back().untouchedTail, 0);

    struct Row {
        const char* name;
        size_t count;
    };
    // A replay may cover any leading part of the recorded steps, the search carrying on from
    // there. A count beyond the end must work like the full list.
    const Row rows[] = {{"none", 0}, {"the first step", 1}, {"half", steps.size() / 2}, {"all", steps.size()},
                        {"more than there are", steps.size() + 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine.ReplayLoopSteps(&steps, row.count);
        EXPECT_EQ(Parse(words()), 0);
        EXPECT_EQ(Shape(result), expected);
        // The replay served that parse only.
        EXPECT_EQ(Parse(words()), 0);
        EXPECT_EQ(Shape(result), expected);
    }
}

TEST_F(ParserEngineTest, StepsBeforeAWordReadOtherwiseReplayToTheSearchedParse) {
    // "the saw cut the wood" with "saw" and "cut" each a noun or a verb: the
    // steps recorded with the first readings, replayed up to the word read
    // otherwise, give the tree a search over the switched words gives. A
    // null entry (not queued) stands in the words of some rows.
    engine.SetLevelCount(2);
    engine.Load("");
    engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), -1);
    // With the first readings "saw" is a noun and the rule does not match. When "saw" is made a
    // verb it does match and its action fails, so a step that has looked at "saw" cannot be reused
    // after the switch.
    auto* lookAhead = Rule("det before verb", new CScriptedAction(kActionMalformed), {ID_DET});
    lookAhead->GetRightConditions().push_back(new CIsACondition(ID_VERB));
    engine.AddRule(lookAhead, -1);
    engine.AddRule(Rule("vp", Reduce(ID_VP, {{-2, ID_PRED}, {-1, ID_OBJ}}), {ID_VERB, ID_NP}), -1);
    engine.AddRule(Rule("snt", Reduce(ID_SNT, {{-2, ID_SUBJ}, {-1, ID_PRED}}), {ID_NP, ID_VP}), 0);
    // switched: the index of the word whose second reading is made first
    // (-1 none); gap: a null entry before the words.
    auto words = [](int switched, bool gap) {
        std::vector<CParseTree*> list;
        if (gap) list.push_back(nullptr);
        list.push_back(Word(ID_DET, "the"));
        list.push_back(Ambiguous("saw", {{ID_NOUN, 0}, {ID_VERB, 0}}));
        list.push_back(Ambiguous("cut", {{ID_VERB, 0}, {ID_NOUN, 0}}));
        list.push_back(Word(ID_DET, "the"));
        list.push_back(Word(ID_NOUN, "wood"));
        if (switched >= 0) {
            // The index counts real words, so a null entry at the front moves it by one.
            CParseTree* word = list[static_cast<size_t>(switched) + (gap ? 1 : 0)];
            std::vector<CSyntForm*>& readings = word->GetSyntForms();
            // Both the order and the current reading are changed. A shift makes the first reading
            // current, while a condition on the next word sees the reading that is current before
            // the shift; changing one alone would let the two disagree.
            std::swap(readings[0], readings[1]);
            word->SetSyntForm(readings[0]);
        }
        return list;
    };
    struct Row {
        const char* name;
        int switched;
        bool gap;
        size_t replayed;
    };
    const Row rows[] = {{"saw a verb", 1, false, 1}, {"cut a noun", 2, false, 2}, {"cut a noun after a gap", 2, true, 2},
                        {"saw a verb after a gap", 1, true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParserEngine::LoopStep> steps;
        engine.RecordLoopSteps(&steps);
        // Records the parse with the first readings. The next one, over the switched words and
        // without replay, gives the tree that the shortened replay has to match.
        Parse(words(-1, row.gap));
        engine.RecordLoopSteps(nullptr);
        Parse(words(row.switched, row.gap));
        const std::string expected = Shape(result);
        // One set of nodes serves both the count and the parse below, which then takes it over.
        const std::vector<CParseTree*> switched = words(row.switched, row.gap);
        const size_t index = static_cast<size_t>(row.switched) + (row.gap ? 1 : 0);
        const size_t count = CParserEngine::StepsBeforeWord(steps, switched, index);
        // The shift of "the", then the look-ahead past it reads "saw"; "cut"
        // is read one step later. The null entry moves no word's slot.
        EXPECT_EQ(count, row.replayed);
        // Only the steps taken before the switched word was read are replayed; from there on the
        // engine has to search, as its conditions may now answer otherwise.
        engine.ReplayLoopSteps(&steps, count);
        Parse(switched);
        EXPECT_EQ(Shape(result), expected);
    }
    // A null entry and an index past the words replay nothing.
    std::vector<CParserEngine::LoopStep> steps(3, CParserEngine::LoopStep{nullptr, 0, 5});
    const std::vector<CParseTree*> gap = {nullptr};
    EXPECT_EQ(CParserEngine::StepsBeforeWord(steps, gap, 0), 0u);
    EXPECT_EQ(CParserEngine::StepsBeforeWord(steps, gap, 4), 0u);
}

TEST_F(ParserEngineTest, DroppedFragmentsGiveNoResultAndLeaveTheClauses) {
    // "the dog saw the cat" parses into one clause, "the dog the cat" falls
    // apart into two noun phrases. While fragments are dropped only the
    // clause comes back; the parse state is left empty either way, and the
    // next parse without dropping gives the tree it gave before.
    engine.SetLevelCount(2);
    engine.Load("");
    engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), -1);
    engine.AddRule(Rule("vp", Reduce(ID_VP, {{-2, ID_PRED}, {-1, ID_OBJ}}), {ID_VERB, ID_NP}), -1);
    engine.AddRule(Rule("snt", Reduce(ID_SNT, {{-2, ID_SUBJ}, {-1, ID_PRED}}), {ID_NP, ID_VP}), 0);
    auto words = [](bool verb) {
        // Without the verb the VP rule cannot match, and so neither can the clause rule that needs
        // a VP: the two noun phrases stay side by side.
        std::vector<CParseTree*> list{Word(ID_DET, "the"), Word(ID_NOUN, "dog")};
        if (verb) list.push_back(Word(ID_VERB, "saw"));
        list.push_back(Word(ID_DET, "the"));
        list.push_back(Word(ID_NOUN, "cat"));
        return list;
    };
    struct Row {
        const char* name;
        bool verb;
        bool clause;
    };
    const Row rows[] = {{"a clause", true, true}, {"fragments", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The plain parse comes first and gives the code and shape that the parses with dropping
        // on and off again are compared with.
        const int plainCode = Parse(words(row.verb));
        const std::string plain = Shape(result);
        ASSERT_EQ(engine.LastParseWasClause(), row.clause);
        engine.DropFragmentedResults(true);
        const int code = Parse(words(row.verb));
        // The setting stays on until it is switched off, so this must come before the last parse
        // of the row.
        engine.DropFragmentedResults(false);
        // Whether the parse made a clause can still be asked when its tree was dropped.
        EXPECT_EQ(engine.LastParseWasClause(), row.clause);
        EXPECT_EQ(engine.GetParseState().GetStackCount(), 0);
        EXPECT_EQ(engine.GetParseState().GetInputCount(), 0);
        if (row.clause) {
            EXPECT_EQ(code, plainCode);
            EXPECT_EQ(Shape(result), plain);
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(result, nullptr);
            // The count survives the clearing of the state: the stack is empty by now, yet the two
            // noun phrases are still reported.
            EXPECT_EQ(engine.GetLastFragmentCount(), 2);
        }
        EXPECT_EQ(Parse(words(row.verb)), plainCode);
        EXPECT_EQ(Shape(result), plain);
    }
}

TEST_F(ParserEngineTest, ShiftInputMakesTheFirstReadingCurrent) {
    CParseTree* word = Ambiguous("saw", {{ID_NOUN, 0}, {ID_VERB, 0}});
    // The second reading is made current on purpose, so that the change back to the noun can come
    // from the shift alone.
    word->SetSyntForm(word->GetSyntForms()[1]);
    engine.GetParseState().InsertAt(word, 1, FALSE);
    EXPECT_TRUE(engine.ShiftInput());
    // The same node moves from the input to the stack; it is not copied.
    EXPECT_EQ(engine.GetParseState().GetAt(-1), word);
    EXPECT_EQ(word->GetCategory(), ID_NOUN);
    // With the input used up there is nothing to shift, and the answer is false.
    EXPECT_FALSE(engine.ShiftInput());
}

TEST_F(ParserEngineTest, DecisionListProposesWhenNoRuleMatches) {
    struct Row {
        const char* name;
        bool veto;
        int applied;
    };
    // No rule exists, so each step asks the decision list. The proposal fails each time, which
    // shifts a word: two for the two words and a third on the empty input. When vetoed it is never
    // applied, and the words are shifted all the same.
    const Row rows[] = {{"proposal taken", false, 3}, {"proposal vetoed by its condition", true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        local.Load("");
        CAction* proposal = local.GetActions().Add(new CScriptedAction(kActionNoReading));
        CTreeNode** slot = local.GetDecisions().GetList().GetElem(16)->GetFirstTreeSlot();
        // The slot owns its tree, so the old one is freed before the new leaf takes its place.
        delete *slot;
        *slot = new CTreeLeaf(proposal);
        // The condition belongs to the proposed action in the table and is tested before the
        // action is applied; here it is a negation that does not hold.
        if (row.veto) local.GetTable().SetCondition(proposal, new CNotStateCondition(new CStateCondition));
        g_applied = 0;
        g_appliedObjects.clear();
        CParseTree* tree = nullptr;
        EXPECT_EQ(local.Parse({Word(ID_NOUN, "dogs"), Word(ID_VERB, "bark")}, tree, 0), 0);
        EXPECT_EQ(g_applied, row.applied);
        // As with rules, a copy is applied and not the action the list refers to. In the vetoed
        // row nothing was recorded and the loop has nothing to check.
        for (const CAction* applied : g_appliedObjects) EXPECT_NE(applied, proposal);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetLeafText(), "dogs bark");
        delete tree;
    }
}

TEST_F(ParserEngineTest, ParseTableFromFile) {
    TempFile file("grammar.pdt");
    {
        // The writing table lives in its own block and is gone before the file is read, so the
        // rule the engine uses comes from the file.
        CParseTable table;
        table.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN}), 0, 1);
        CString error;
        ASSERT_TRUE(table.Store(file.Path().c_str(), error));
    }
    CString error;
    ASSERT_TRUE(engine.LoadParseTable(file.Path().c_str(), error));
    EXPECT_EQ(Parse({Word(ID_DET, "the"), Word(ID_NOUN, "dog")}), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetCategory(), ID_NP);
}

TEST_F(ParserEngineTest, MissingParseTableIsReported) {
    CString error;
    EXPECT_FALSE(engine.LoadParseTable("/nonexistent/Parser.pdt", error));
    // The message is Polish and stored in code page 1250, so the expected text is converted from
    // the source encoding first.
    EXPECT_EQ(error, CP1250("Nie można otworzyć pliku!"));
    // The engine still parses with its empty grammar.
    EXPECT_EQ(Parse({Word(ID_NOUN, "dogs")}), 0);
}

TEST_F(ParserEngineTest, LoadGivesOneEmptyLevelList) {
    CTestEngine fresh;
    // The level count is 1 from the start, but there is no list to add a level rule to until Load
    // has been called.
    EXPECT_TRUE(fresh.GetLevelRules().empty());
    EXPECT_EQ(fresh.GetLevelCount(), 1);
    EXPECT_TRUE(fresh.Load("/any/folder"));
    ASSERT_EQ(fresh.GetLevelRules().size(), 1u);
    EXPECT_TRUE(fresh.GetLevelRules()[0].empty());
}

TEST_F(ParserEngineTest, PreParseFilters) {
    // The lexeme filter works on the low 20 bits of an id, which are 5, 6 and 7 here. The 7 in a
    // lexeme file therefore names the adjective reading.
    constexpr int kNoun = 0x20200005, kVerb = 0x20200006, kAdj = 0x20200007;
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, int>> wordFilter;
        const char* lexemeFile;
        std::vector<int> left;
        BOOL changed;
    };
    // A reading goes when its category is listed for the word or its index is in the lexeme list,
    // but a word keeps its last one. In the fifth row noun and verb go by category, and the
    // adjective stays although its index 7 is listed.
    const Row rows[] = {
        {"no filters", {}, "", {ID_NOUN, ID_VERB, ID_ADJ}, FALSE},
        {"category of the lower-cased word", {{"table", ID_VERB}}, "", {ID_NOUN, ID_ADJ}, TRUE},
        {"category of another word", {{"chair", ID_VERB}}, "", {ID_NOUN, ID_VERB, ID_ADJ}, FALSE},
        {"lexeme index", {}, "7\n", {ID_NOUN, ID_VERB}, TRUE},
        {"the last reading stays", {{"table", ID_NOUN}, {"table", ID_VERB}}, "7\n", {ID_ADJ}, TRUE},
        {"every reading named", {{"table", ID_NOUN}, {"table", ID_VERB}, {"table", ID_ADJ}}, "", {ID_ADJ}, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine local;
        for (auto [word, category] : row.wordFilter) local.GetWordCategoryFilter().Add(word, category);
        local.GetWordCategoryFilter().Sort();
        TempFile lexemes("lexemes.alt");
        lexemes.Write(row.lexemeFile);
        local.GetLexemeFilter().Load(lexemes.Path().c_str());
        // The test keeps ownership, since PreParse just edits the readings, unlike Parse, which
        // takes the nodes over. The capital in "Table" shows that the word is lower-cased before
        // its look-up, which is case-sensitive.
        std::unique_ptr<CParseTree> word(Ambiguous("Table", {{ID_NOUN, kNoun}, {ID_VERB, kVerb}, {ID_ADJ, kAdj}}));
        std::vector<CParseTree*> words{word.get()};
        EXPECT_EQ(local.PreParse(words), row.changed);
        EXPECT_EQ(Categories(word.get()), row.left);
        // The reading that was current may be among those removed, so a remaining one has to be
        // current afterwards.
        ASSERT_NE(word->GetSyntForm(), nullptr);
    }
}

TEST_F(ParserEngineTest, PreParseLeavesAWordWithoutReadingsAlone) {
    // The filter does name this word, so what keeps it unchanged is that it has no reading to take
    // away.
    engine.GetWordCategoryFilter().Add("x", ID_NOUN);
    std::unique_ptr<CParseTree> word(Ambiguous("x", {}));
    std::vector<CParseTree*> words{word.get()};
    EXPECT_FALSE(engine.PreParse(words));
    EXPECT_TRUE(word->GetSyntForms().empty());
}

TEST_F(ParserEngineTest, WordsBeyondTheInputCapacityAreDropped) {
    std::vector<CParseTree*> words;
    // One word more than the input can hold.
    for (int i = 0; i < CParseState::kMaxInput + 1; ++i) words.push_back(Word(ID_NOUN, "w"));
    EXPECT_EQ(Parse(words), 0);
    ASSERT_NE(result, nullptr);
    // As many one-letter words as fit, with a space between each two, give 2 * kMaxInput - 1
    // characters; one more word would add two. The parse still succeeds with the words that
    // fitted.
    EXPECT_EQ(result->GetLeafText().GetLength(), 2 * CParseState::kMaxInput - 1);
}

} // namespace
