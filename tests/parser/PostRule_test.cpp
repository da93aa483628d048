// Tests of the parser rules: where the conditions look, matching down the
// stack, application at the matched position, the trial of a pruning action,
// the extra check and the archive round trip.
#include "PostRule.h"

#include "Action.h"
#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "Feature.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "RuleCondition.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Without a category the word is a noun. The lexeme serves as its name in the tests, so a moved or
// merged node can still be recognised.
CParseTree* Word(int lexeme, int category = ID_NOUN) { return CreateTreeNode(lexeme, category, 0, nullptr); }

// Records the lexeme of each node it is handed (0 for none) and answers a
// fixed value.
class CRecordingCond : public CCondition {
public:
    // The log is borrowed and has to outlive the calls to the rule. The tests declare it before
    // the rule, so it is destroyed after it.
    CRecordingCond(std::vector<int>* log, bool answer) : m_log(log), m_answer(answer) {}
    // The log shows more than the answer does: which nodes were looked at, in what order, and
    // where the matching stopped. The state is not used.
    bool Evaluate(CParseTree* node, CParseState*) override {
        m_log->push_back(node ? node->GetLexemeId() : 0);
        return m_answer;
    }

private:
    std::vector<int>* m_log;
    bool m_answer;
};

// A rule whose extra check fails.
class CRefusingRule : public CPostRule {
public:
    using CPostRule::CPostRule;
    // The rule that uses this class has no conditions and no action, so this answer is the one
    // thing that can make its match fail.
    bool Check(CParseState*) override { return false; }
};

// Creates the condition on the heap for a rule's list; the tests put it there and do not delete it
// themselves.
CClassCond* Lexeme(int lexeme) {
    auto* c = new CClassCond;
    c->SetLexemeId(lexeme);
    return c;
}

// Stack of words with lexemes 1..n, bottom to top.
void FillStack(CParseState& state, int n) {
    // Position -1 is the top of the stack, so each word lands above the one before. After n = 3,
    // word 3 is at -1 and word 1 at -3. A failed assertion here leaves this helper but not the
    // test that called it.
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
}

// Each pair is a stack position and the role that the entry there gets in the new node. {{-2,
// ID_MOD}, {-1, ID_PRED}} makes the second entry from the top the modifier and the top entry the
// predicate.
CReduceAction* Reduce(int category, std::vector<std::pair<int, int>> primers) {
    auto* action = new CReduceAction;
    action->SetCategory(category);
    action->GetPrimers().resize(primers.size());
    for (size_t i = 0; i < primers.size(); ++i) {
        action->GetPrimers()[i].SetPrimer(new CPosPrimer(primers[i].first));
        action->GetPrimers()[i].GetRoles().push_back(primers[i].second);
    }
    return action;
}

std::vector<int> StackLexemes(const CParseState& state) {
    std::vector<int> ids;
    // Goes from the deepest entry, at minus the count, up to -1, so the list reads bottom to top
    // like the comments on the stacks.
    for (int i = state.GetStackCount(); i >= 1; --i) ids.push_back(state.GetAt(-i)->GetLexemeId());
    return ids;
}

TEST(PostRule, ConditionsLookAtTheirPositionsInOrder) {
    CParseState state;
    FillStack(state, 3);
    // Positive positions are the input to come, negative ones the stack. This word is the next
    // input, seen by the first right condition; the second right condition finds nothing and logs
    // 0.
    ASSERT_TRUE(state.InsertAt(Word(11), 1, FALSE));
    std::vector<int> log;
    CPostRule rule;
    rule.GetRightConditions().push_back(new CRecordingCond(&log, true));
    rule.GetRightConditions().push_back(new CRecordingCond(&log, true));
    rule.GetGlobalConditions().push_back(new CRecordingCond(&log, true));
    // The last stack condition looks at the match position and the ones before it go deeper. With
    // two conditions at -1 they see -2 and -1, lexemes 2 and 3, and word 1 at -3 is not looked at.
    rule.GetStackConditions().push_back(new CRecordingCond(&log, true));
    rule.GetStackConditions().push_back(new CRecordingCond(&log, true));
    EXPECT_TRUE(rule.Match(&state, -1));
    // Right: input 1 and 2 (none); global: no node; stack: -2 then -1.
    EXPECT_EQ(log, (std::vector<int>{11, 0, 0, 2, 3}));
    EXPECT_TRUE(rule.IsMatched());
    EXPECT_EQ(rule.GetMatchPosition(), -1);
}

TEST(PostRule, MatchAnywhereTriesEveryPositionFromTheTop) {
    CParseState state;
    FillStack(state, 5);
    std::vector<int> log;
    CPostRule rule;
    rule.GetStackConditions().push_back(new CRecordingCond(&log, true));
    // Failing on the second condition makes the rule evaluate both at every position, so the log
    // gets a pair for each try. Five entries give four tries for two conditions: at -5 the first
    // condition would need an entry at -6.
    rule.GetStackConditions().push_back(new CRecordingCond(&log, false));
    EXPECT_FALSE(rule.MatchAnywhere(&state, -1));
    // The second condition looks at a = -1, -2, -3, -4 (lexemes 5 .. 2).
    EXPECT_EQ(log, (std::vector<int>{4, 5, 3, 4, 2, 3, 1, 2}));
    EXPECT_EQ(rule.GetMatchPosition(), -1);

    CPostRule deep;
    deep.GetStackConditions().push_back(Lexeme(2));
    deep.GetStackConditions().push_back(Lexeme(3));
    EXPECT_TRUE(deep.MatchAnywhere(&state, -1));
    // The position is that of the topmost matched entry. In the stack 1 to 5, lexeme 3 is at -3
    // and lexeme 2 is below it at -4.
    EXPECT_EQ(deep.GetMatchPosition(), -3);
}

// Whether the stack entry at the position has a reading of the category.
CFeatureCond* EntryHas(int position, int category) {
    auto* feature = new CSyntpFeature;
    feature->SetTestedValue(category);
    auto* path = new CPath;
    // The path finds its entry by position, because a global condition is handed no node that it
    // could look at.
    path->SetPrimer(new CPosPrimer(position));
    feature->SetPath(path);
    return new CFeatureCond(kFeatTrue, feature);
}

// A test of the node's text after a category test: its category alone
// does not decide it.
CCondition* CategoryAndText(int category, const char* text) {
    auto* both = new CComboAndCond;
    both->AddSubCondition(new CIsACondition(category));
    auto* surface = new CSurfaceCond;
    surface->SetText(text);
    both->AddSubCondition(surface);
    return both;
}

// Rules whose conditions only read are answered from their nodes'
// categories first and their global conditions last: the answer is the one
// of the conditions taken in order.
TEST(PostRule, ReadingConditionsAnswerAsInTheirOrder) {
    // The rows hold raw pointers that go into the rule of their row, so a row's conditions can be
    // used for one rule only.
    struct Row {
        const char* name;
        std::vector<CCondition*> stack;
        std::vector<CCondition*> right;
        std::vector<CCondition*> global;
        // The caller's word that the condition on the top entry already holds, so that it is not
        // tested again. The row that sets it asks for ID_VERB on top, where "dog" is a noun, and
        // matches all the same; the row after it, without the flag, does not.
        bool topHolds;
        bool matches;
    };
    // The stack: "the" (DET) "dog" (NOUN); next word "runs" (VERB).
    Row rows[] = {
        {"every condition holds", {new CIsACondition(ID_DET), new CIsACondition(ID_NOUN)}, {new CIsACondition(ID_VERB)},
         {EntryHas(-1, ID_NOUN)}, false, true},
        {"the deepest entry's category fails", {new CIsACondition(ID_VERB), new CIsACondition(ID_NOUN)}, {}, {EntryHas(-1, ID_NOUN)},
         false, false},
        {"the next word's category fails", {new CIsACondition(ID_NOUN)}, {new CIsACondition(ID_NOUN)}, {}, false, false},
        {"the global condition fails", {new CIsACondition(ID_NOUN)}, {}, {EntryHas(-2, ID_NOUN)}, false, false},
        {"a text test beyond the category holds", {CategoryAndText(ID_DET, "the"), new CIsACondition(ID_NOUN)}, {}, {}, false,
         true},
        {"a text test beyond the category fails", {CategoryAndText(ID_DET, "a"), new CIsACondition(ID_NOUN)}, {}, {}, false,
         false},
        {"the top is not tested again once found to hold", {new CIsACondition(ID_DET), new CIsACondition(ID_VERB)}, {}, {}, true,
         true},
        {"without that the top is tested", {new CIsACondition(ID_DET), new CIsACondition(ID_VERB)}, {}, {}, false, false},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        CParseTree* the = Word(1, ID_DET);
        // Only this word needs a text, since CategoryAndText is used just for the entry at -2. Its
        // category passes in both text rows, and "the" against "a" decides.
        the->SetText("the");
        ASSERT_TRUE(state.InsertAt(the, -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(2, ID_NOUN), -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(3, ID_VERB), 1, FALSE));
        CPostRule rule;
        for (CCondition* c : row.stack) rule.GetStackConditions().push_back(c);
        for (CCondition* c : row.right) rule.GetRightConditions().push_back(c);
        for (CCondition* c : row.global) rule.GetGlobalConditions().push_back(c);
        // Makes sure that the row tests the matching by categories. If a condition counted as one
        // that does more than read, the answers below would come from another path.
        ASSERT_TRUE(rule.ConditionsOnlyRead());
        EXPECT_EQ(rule.Match(&state, -1, row.topHolds), row.matches);
        // A second match answers from what the first worked out.
        EXPECT_EQ(rule.Match(&state, -1, row.topHolds), row.matches);
        EXPECT_EQ(rule.IsMatched(), row.matches);
    }
}

TEST(PostRule, MatchAnywhereWithReadingConditions) {
    struct Row {
        const char* name;
        int globalCategory;
        bool matches;
        int position;
    };
    // The stack, bottom to top: NOUN 1, DET 2, NOUN 3, VERB 4; the rule
    // wants a determiner below a noun.
    const Row rows[] = {
        {"the global condition holds", ID_VERB, true, -2},
        {"the global condition fails everywhere", ID_NOUN, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        ASSERT_TRUE(state.InsertAt(Word(1, ID_NOUN), -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(2, ID_DET), -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(3, ID_NOUN), -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(4, ID_VERB), -1, FALSE));
        CPostRule rule;
        rule.GetStackConditions().push_back(new CIsACondition(ID_DET));
        rule.GetStackConditions().push_back(new CIsACondition(ID_NOUN));
        // Position -1 here is the top of the stack and does not move with the place being tried.
        // The match is at -2, where the noun 3 lies, but the global condition sees the verb 4.
        // Asking for ID_NOUN therefore fails at every position.
        rule.GetGlobalConditions().push_back(EntryHas(-1, row.globalCategory));
        EXPECT_EQ(rule.MatchAnywhere(&state, -1), row.matches);
        EXPECT_EQ(rule.GetMatchPosition(), row.position);
    }
}

TEST(PostRule, MatchAnywhereFromAFloorWithTheStackCategories) {
    struct Row {
        const char* name;
        // The deepest match position that may be tried. A floor of -2 still allows the match at
        // -2, while -1 leaves only the top entry, which is a verb. The smallest int sets no limit.
        int floor;
        bool withCategories;
        bool matches;
        int position;
    };
    // The stack, bottom to top: DET 1, NOUN 2, DET 3, NOUN 4, VERB 5; the
    // rule wants a determiner below a noun (at -2 and at -4).
    const Row rows[] = {
        {"no floor", std::numeric_limits<int>::min(), false, true, -2},
        {"no floor, categories given", std::numeric_limits<int>::min(), true, true, -2},
        {"the floor at the match", -2, true, true, -2},
        {"the floor above it", -1, true, false, -1},
        {"the floor above it, no categories", -1, false, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        // Listed from the top, so categories[k - 1] belongs to the entry at -k. The loop runs from
        // k = 5 down to 1 because the deepest entry has to be inserted first; k = 5 gives lexeme
        // 1.
        const int categories[] = {ID_VERB, ID_NOUN, ID_DET, ID_NOUN, ID_DET};
        for (int k = 5; k >= 1; --k) ASSERT_TRUE(state.InsertAt(Word(6 - k, categories[k - 1]), -1, FALSE));
        CPostRule rule;
        rule.GetStackConditions().push_back(new CIsACondition(ID_DET));
        rule.GetStackConditions().push_back(new CIsACondition(ID_NOUN));
        // The categories are an optional help: with nullptr the rule has to find them itself, and
        // the rows with and without them expect the same result.
        EXPECT_EQ(rule.MatchAnywhere(&state, -1, row.floor, row.withCategories ? categories : nullptr), row.matches);
        EXPECT_EQ(rule.GetMatchPosition(), row.position);
    }
}

TEST(PostRule, StackCategoryBitsFindTheSamePositions) {
    // With the entries of each category given as bits, the positions are
    // found at once; the match is the one found position by position.
    const int stack[] = {ID_VERB, ID_NOUN, ID_DET, ID_NOUN, ID_DET, ID_ADJ, ID_NOUN};  // from the top
    const int count = static_cast<int>(std::size(stack));
    struct Row {
        const char* name;
        std::vector<int> wanted;  // the stack conditions, bottom to top
        int floor;
        // The entry (from the top, 0 for none) without a current reading: its
        // category decides nothing, and it is numbered as -1.
        int undecided = 0;
    } rows[] = {
        {"determiner below a noun", {ID_DET, ID_NOUN}, std::numeric_limits<int>::min()},
        {"determiner below a noun, floor above the deeper match", {ID_DET, ID_NOUN}, -3},
        {"three in a row", {ID_DET, ID_ADJ, ID_NOUN}, std::numeric_limits<int>::min()},
        {"at the top", {ID_NOUN, ID_VERB}, std::numeric_limits<int>::min()},
        {"nowhere", {ID_VERB, ID_DET}, std::numeric_limits<int>::min()},
        {"deeper than the stack", {ID_NOUN, ID_NOUN, ID_NOUN, ID_NOUN, ID_NOUN, ID_NOUN, ID_NOUN, ID_NOUN},
         std::numeric_limits<int>::min()},
        {"a noun without its reading chosen", {ID_DET, ID_NOUN}, std::numeric_limits<int>::min(), 2},
        {"a determiner without its reading chosen", {ID_DET, ID_ADJ, ID_NOUN}, std::numeric_limits<int>::min(), 5},
        {"an entry without its reading chosen, nowhere", {ID_VERB, ID_DET}, std::numeric_limits<int>::min(), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        // The deepest entry goes in first. Here the lexeme is the distance from the top, so word k
        // ends at -k.
        for (int k = count; k >= 1; --k) ASSERT_TRUE(state.InsertAt(Word(k, stack[k - 1]), -1, FALSE));
        int categories[std::size(stack)];
        std::copy(std::begin(stack), std::end(stack), categories);
        if (row.undecided) {
            // The node keeps its readings but none is current. Both descriptions of the stack, the
            // array here and the bits built from it, then carry -1 for that entry.
            state.GetAt(-row.undecided)->SetSyntForm(nullptr);
            categories[row.undecided - 1] = -1;
        }
        // The categories numbered in the order met from the top.
        std::vector<int> numbered;
        // Without an undecided entry the numbers are ID_VERB 0, ID_NOUN 1, ID_DET 2 and ID_ADJ 3.
        // bits[e] has the one bit of entry e's category, and entriesOf turns this round: nouns at
        // e = 1, 3 and 6 give 2 + 8 + 64 = 74. present becomes 15. One 64-bit word limits both the
        // categories and the entries to 64.
        std::vector<uint64_t> bits(count), entriesOf(64, 0);
        uint64_t present = 0;
        for (int e = 0; e < count; ++e) {
            auto at = std::find(numbered.begin(), numbered.end(), categories[e]);
            if (at == numbered.end()) at = numbered.insert(numbered.end(), categories[e]);
            const auto number = static_cast<size_t>(at - numbered.begin());
            bits[e] = uint64_t{1} << number;
            entriesOf[number] |= uint64_t{1} << e;
            present |= bits[e];
        }
        CPostRule rule;
        for (int category : row.wanted) rule.GetStackConditions().push_back(new CIsACondition(category));
        ASSERT_TRUE(rule.ConditionsOnlyRead());
        // Only its address matters: it identifies the numbering under which the rule keeps its
        // answers.
        const int numbering = 0;
        const bool may = rule.MayMatchAmong(present, numbered.data(), &numbering);
        // The search without bits is the reference. Its position has to be saved now, because the
        // next MatchAnywhere on the same rule overwrites it.
        const bool plain = rule.MatchAnywhere(&state, -1, row.floor, categories, true);
        const int plainPosition = rule.GetMatchPosition();
        // A no from MayMatchAmong lets a caller skip the rule, so it is right only if the full
        // search finds nothing either. A yes promises nothing, and the two searches are then
        // compared.
        if (!may) {
            EXPECT_FALSE(plain);
            continue;
        }
        EXPECT_EQ(rule.MatchAnywhere(&state, -1, row.floor, categories, true, bits.data(), entriesOf.data(), present),
                  plain);
        EXPECT_EQ(rule.GetMatchPosition(), plainPosition);
    }
}

TEST(PostRule, CategoryAnswersAreKeptUnderOneNumberingUntilAnEdit) {
    // A caller that found the rule may match among a set of categories
    // relies on it while the answers are kept under its numbering: asking
    // under another numbering, or an edit of the conditions, drops them.
    CPostRule rule;
    rule.GetStackConditions().push_back(new CIsACondition(ID_DET));
    rule.GetStackConditions().push_back(new CIsACondition(ID_NOUN));
    ASSERT_TRUE(rule.ConditionsOnlyRead());
    // Both hold 0 on purpose: numberings are told apart by the address of the variable and not by
    // its value.
    const int first = 0, second = 0;
    const int categories[] = {ID_NOUN, ID_DET};
    EXPECT_FALSE(rule.IsNumberedBy(&first));
    // Bit 0 stands for ID_NOUN and bit 1 for ID_DET. Both are present, so both stack conditions
    // can find an entry.
    EXPECT_TRUE(rule.MayMatchAmong(0b11, categories, &first));
    EXPECT_TRUE(rule.IsNumberedBy(&first));
    const int other[] = {ID_VERB, ID_NOUN};
    // Only bit 0, ID_VERB, is set, and neither condition accepts a verb. The answer is no, and
    // asking under the second numbering also drops the answers kept under the first.
    EXPECT_FALSE(rule.MayMatchAmong(0b01, other, &second));
    EXPECT_FALSE(rule.IsNumberedBy(&first));
    EXPECT_TRUE(rule.MayMatchAmong(0b11, categories, &first));
    std::vector<CCondition*>& stack = rule.GetStackConditions();
    // The list holds raw pointers, so the old condition is deleted by hand and its slot filled at
    // once; the rule must not be asked anything in between. Answers worked out for ID_DET would be
    // wrong for ID_ADJ, hence the check that they are gone.
    delete stack.front();
    stack.front() = new CIsACondition(ID_ADJ);
    ASSERT_TRUE(rule.ConditionsOnlyRead());
    EXPECT_FALSE(rule.IsNumberedBy(&first));
}

TEST(PostRule, FinalRuleAppliesItsReductionWhereItMatched) {
    CParseState state;
    FillStack(state, 5);
    // These positions count from the place of the match and not from the top. With the match at -3
    // they move down by two, so -2 becomes -4 and -1 becomes -3, the entries with lexemes 2 and 3.
    CReduceAction* reduce = Reduce(ID_NP, {{-2, ID_MOD}, {-1, ID_PRED}});
    CPostRule rule(reduce, "NP", 3);
    rule.GetStackConditions().push_back(Lexeme(2));
    rule.GetStackConditions().push_back(Lexeme(3));
    ASSERT_TRUE(rule.MatchAnywhere(&state, -1));
    ASSERT_EQ(rule.GetMatchPosition(), -3);
    // An unmatched rule returns 0 as well, so the return value does not show that anything was
    // done. The checks on the stack below do.
    EXPECT_EQ(rule.ApplyAction(&state), 0);
    // Entries 2 and 3 (at -4 and -3) became one NP (lexeme of its head 3)
    // that stays where they were, below 4 and 5.
    EXPECT_EQ(StackLexemes(state), (std::vector<int>{1, 3, 4, 5}));
    CParseTree* np = state.GetAt(-3);
    EXPECT_EQ(np->GetCategory(), ID_NP);
    ASSERT_EQ(np->GetChildCount(), 2);
    EXPECT_EQ(np->GetChildren()[0]->GetLexemeId(), 2);
    // The action's positions are as before.
    EXPECT_EQ(reduce->GetInsertionIndex(), -1);
    EXPECT_EQ(static_cast<CPosPrimer*>(reduce->GetPrimers()[0].GetPrimer())->GetPosition(), -2);
    EXPECT_EQ(static_cast<CPosPrimer*>(reduce->GetPrimers()[1].GetPrimer())->GetPosition(), -1);
}

TEST(PostRule, PruningActionIsTriedOnASnapshot) {
    struct Row {
        const char* name;
        // The category that the cut removes. The word has a noun and a verb reading, so ID_VERB
        // finds one to remove and ID_ADJ finds none, which makes the rule not match.
        int cutCategory;
        bool matches;
    } rows[] = {
        {"cut that removes a reading matches", ID_VERB, true},
        {"cut that removes nothing does not match", ID_ADJ, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        CParseTree* word = Word(1, ID_NOUN);
        auto* verb = new CSyntForm;
        verb->SetCategory(ID_VERB);
        // Added behind the noun, so the noun stays the current reading. The checks after the match
        // rely on this order.
        word->GetSyntForms().push_back(verb);
        ASSERT_TRUE(state.InsertAt(word, -1, FALSE));
        auto* cut = new CCutAction;
        auto* path = new CPath;
        path->SetPrimer(new CPosPrimer(-1));
        cut->SetPath(path);
        cut->SetTag(row.cutCategory, 0, 0);
        CPostRule rule(cut, "cut", 0);
        // The rule has no conditions, so the trial of the cut decides alone. Matching must not
        // change the word; the cut itself belongs to ApplyAction.
        EXPECT_EQ(rule.Match(&state, -1), row.matches);
        // The readings and the current one are as before.
        ASSERT_EQ(word->GetSyntForms().size(), 2u);
        EXPECT_EQ(word->GetSyntForms()[1]->GetCategory(), ID_VERB);
        EXPECT_EQ(word->GetSyntForm(), word->GetSyntForms()[0]);
    }
}

TEST(PostRule, PruningActionWithoutItsNodeDoesNotMatch) {
    // The stack stays empty, so the path to -1 leads to no node. With no conditions in the rule,
    // the missing node is what makes the match fail.
    CParseState state;
    auto* leave = new CLeaveAction;
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(-1));
    leave->SetPath(path);
    CPostRule rule(leave, "leave", 0);
    EXPECT_FALSE(rule.Match(&state, -1));
}

TEST(PostRule, FailingCheckLeavesTheRuleUnmatched) {
    CParseState state;
    FillStack(state, 1);
    // Built without an action, which is enough here since the rule is never applied as a matched
    // one.
    CRefusingRule rule(nullptr, "refused", 0);
    EXPECT_FALSE(rule.Match(&state, -1));
    EXPECT_FALSE(rule.IsMatched());
    EXPECT_EQ(rule.GetMatchPosition(), -1);
    // Unmatched: applying does nothing.
    EXPECT_EQ(rule.ApplyAction(&state), 0);
}

TEST(PostRule, UnaryReduceAndPrimerCount) {
    struct Row {
        const char* name;
        CAction* action;
        // True for a reduction with a single primer, unless its result is ID_SNT. The first two
        // rows differ in that category alone.
        bool unary;
        int primers;
    } rows[] = {
        {"one primer to NP", Reduce(ID_NP, {{-1, ID_PRED}}), true, 1},
        {"one primer to SNT", Reduce(ID_SNT, {{-1, ID_PRED}}), false, 1},
        {"two primers", Reduce(ID_NP, {{-2, ID_MOD}, {-1, ID_PRED}}), false, 2},
        {"not a reduction", new CShiftInAction(ID_NOUN), false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPostRule rule(row.action, "r", 0);
        EXPECT_EQ(rule.IsUnaryReduce(), row.unary);
        EXPECT_EQ(rule.GetPrimerCount(), row.primers);
    }
}

// The order of the calls decides where a plain condition goes. ID_NP comes first and is a stack
// condition, ID_VP after CListCond is a right condition, and ID_PP after CLookAheadCond is a
// look-ahead condition. Those two only mark the change, so six elements give four conditions. The
// feature condition is global wherever it stands.
TEST(PostRule, FlatBuilderSortsConditions) {
    CPostRule rule;
    rule.AddElement(new CIsACondition(ID_NP));
    rule.AddElement(new CFeatureCond(4, nullptr));
    rule.AddElement(new CListCond);
    rule.AddElement(new CIsACondition(ID_VP));
    rule.AddElement(new CLookAheadCond);
    rule.AddElement(new CIsACondition(ID_PP));
    EXPECT_EQ(rule.GetStackConditions().size(), 1u);
    EXPECT_EQ(rule.GetGlobalConditions().size(), 1u);
    EXPECT_EQ(rule.GetRightConditions().size(), 1u);
    ASSERT_EQ(rule.GetLookAheadConditions().size(), 1u);
    EXPECT_EQ(rule.GetCategoryKeys(), (std::vector<int>{ID_PP}));
}

TEST(PostRule, ArchiveRoundTrip) {
    CPostRule rule(Reduce(ID_NP, {{-2, ID_MOD}, {-1, ID_PRED}}), "NP-rule", 7);
    rule.GetStackConditions().push_back(Lexeme(1));
    rule.GetStackConditions().push_back(Lexeme(2));
    rule.GetRightConditions().push_back(new CIsACondition(ID_VERB));
    rule.GetLookAheadConditions().push_back(new CIsACondition(ID_PP));
    CMemFile file;
    {
        // The block ends the storing archive before the file is rewound, so that all its data is
        // in the file when the second archive starts to read.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&rule);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // ReadObject creates a new object that the caller has to delete, which the unique_ptr does.
    std::unique_ptr<CPostRule> back(static_cast<CPostRule*>(ar.ReadObject(RUNTIME_CLASS(CPostRule))));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back->GetName()), "NP-rule");
    EXPECT_EQ(back->GetPriority(), 7);
    EXPECT_EQ(back->GetStackConditionCount(), 2);
    EXPECT_EQ(back->GetRightConditions().size(), 1u);
    // The keys come from the look-ahead condition, so they also show that this list came back with
    // its category.
    EXPECT_EQ(back->GetCategoryKeys(), (std::vector<int>{ID_PP}));
    EXPECT_EQ(back->GetPrimerCount(), 2);
    // Compared by content, because the loaded rule has an action object of its own.
    EXPECT_TRUE(ActionsEqual(back->GetAction(), rule.GetAction()));
    EXPECT_FALSE(back->IsMatched());

    CParseState state;
    FillStack(state, 2);
    EXPECT_TRUE(back->Match(&state, -1) == false);  // the right condition sees no input
    // Gives the right condition the verb it wants at input 1. The rule then matches although
    // nothing in the state is an ID_PP, so the look-ahead condition does not hold up Match.
    ASSERT_TRUE(state.InsertAt(Word(5, ID_VERB), 1, FALSE));
    EXPECT_TRUE(back->Match(&state, -1));
}

}  // namespace
