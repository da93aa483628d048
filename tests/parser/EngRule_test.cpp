// English parser rules: matching only at the top or at the bottom of the
// stack, the check of the matched entry against the waiting verb filler, and
// the archive form.
#include "EngRule.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "EngFeature.h"
#include "ParseState.h"
#include "Property.h"
#include "RuleCondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace feature_kit;

namespace {

// Words with lexemes 1..n on the stack, bottom to top.
void FillStack(StateKit& kit, int n) {
    // The label gives text, category and lexeme, as in "w2:NOUN@2". The lexeme equals the height
    // from the bottom, while stack positions count down from -1 at the top: with four words,
    // lexeme 4 is at -1 and lexeme 2 at -3.
    for (int i = 1; i <= n; ++i) kit.Push("w" + std::to_string(i) + ":NOUN@" + std::to_string(i));
}

// A stack condition: lexeme id, or any node (0).
CCondition* StackCond(int lexeme) {
    // The base condition accepts any entry, and even a missing one, so it tests where a rule may
    // match without caring what is there.
    if (lexeme == 0) return new CCondition;
    auto* c = new CClassCond;
    c->SetLexemeId(lexeme);
    return c;
}

enum class Kind { Plain, End, Beg };

std::unique_ptr<CPostRule> MakeRule(Kind kind, const std::vector<int>& conds) {
    std::unique_ptr<CPostRule> rule;
    switch (kind) {
    case Kind::Plain: rule = std::make_unique<CPostRule>(); break;
    case Kind::End: rule = std::make_unique<CPostRuleEnd>(); break;
    case Kind::Beg: rule = std::make_unique<CPostRuleBeg>(); break;
    }
    // Conditions are added in stack order, the deepest first, so {1, 2} means lexeme 1 directly
    // below lexeme 2.
    for (int lexeme : conds) rule->GetStackConditions().push_back(StackCond(lexeme));
    return rule;
}

// The match position is that of the topmost condition, and it stays at -1 when nothing matched. A
// bottom rule with two conditions on four entries covers -4 and -3, so it reports -3; with three
// conditions on three entries the topmost one lands on -1.
TEST(EngRule, EndAndBegMatchAnywhere) {
    struct Row {
        const char* name;
        Kind kind;
        int stack;
        std::vector<int> conds;
        bool matches;
        int position;
    } rows[] = {
        {"plain rule finds lexeme 2 deep in the stack", Kind::Plain, 4, {2}, true, -3},
        {"end rule ignores a match below the top", Kind::End, 4, {2}, false, -1},
        {"end rule matches at the top", Kind::End, 4, {4}, true, -1},
        {"end rule with any node takes the top", Kind::End, 4, {0}, true, -1},
        {"plain rule with two conditions takes the top", Kind::Plain, 4, {0, 0}, true, -1},
        {"beg rule with two conditions begins at the bottom", Kind::Beg, 4, {0, 0}, true, -3},
        {"beg rule: match above the bottom refused", Kind::Beg, 4, {2, 3}, false, -1},
        {"beg rule: pair on the bottom entries", Kind::Beg, 4, {1, 2}, true, -3},
        {"beg rule as long as the stack: at the top", Kind::Beg, 3, {0, 0, 0}, true, -1},
        {"beg rule longer than the stack", Kind::Beg, 2, {0, 0, 0}, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StateKit kit;
        FillStack(kit, row.stack);
        auto rule = MakeRule(row.kind, row.conds);
        // The search starts at the top and goes down, which is why the plain rule with two open
        // conditions stops at -1 at once.
        EXPECT_EQ(rule->MatchAnywhere(kit.state(), -1), row.matches);
        EXPECT_EQ(rule->IsMatched(), row.matches);
        EXPECT_EQ(rule->GetMatchPosition(), row.position);
    }
}

// Conditions of the base class hold on missing entries too, so a plain rule
// also matches where its first conditions fall below the stack.
TEST(EngRule, BegAsLongAsTheStackMatchesNowhereElse) {
    StateKit kit;
    // With three entries and three conditions the bottom position is also the top one, -1. Lower
    // positions would push a condition below the stack, which the plain rule accepts and the
    // bottom rule must refuse.
    FillStack(kit, 3);
    struct Row {
        const char* name;
        Kind kind;
        int position;
        bool matches;
    } rows[] = {
        {"plain at -2", Kind::Plain, -2, true},
        {"beg at -1", Kind::Beg, -1, true},
        {"beg at -2", Kind::Beg, -2, false},
        {"beg at -3", Kind::Beg, -3, false},
        {"end at -1", Kind::End, -1, true},
        {"end at -2", Kind::End, -2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto rule = MakeRule(row.kind, {0, 0, 0});
        EXPECT_EQ(rule->Match(kit.state(), row.position), row.matches);
    }
}

// Stack entries in notation, bottom to top; "+" after a label marks the
// entry as an active verb filler.
void BuildStack(StateKit& kit, const std::vector<std::string>& entries) {
    // Taken by value, because the marker is cut off the label before it is pushed.
    for (std::string entry : entries) {
        const bool filler = !entry.empty() && entry.back() == '+';
        if (filler) entry.pop_back();
        TestTree& tree = kit.Push(entry);
        // This property is what makes an entry count as a waiting filler. Without it the same
        // auxiliary is ignored, as the row with no marked entry shows.
        if (filler) tree.root()->AddProperty(new CSimpleProperty(ID_M_FILLER_STATUS, ID_VB_ACTIVE_FILLER));
    }
}

// The auxiliaries serve as waiting fillers and the two verb forms as matched entries. "be" accepts
// the participle and refuses the infinitive; "do" accepts the infinitive and refuses the
// participle.
const char* const kBe = "be:AUX@0x20200003";
const char* const kDo = "do:AUX@0x20200004";
const char* const kParticiple = "v:VERB[VB-FORM=F-PPART-FORM]";
const char* const kInfinitive = "v:VERB[VB-FORM=F-INF-FORM]";

// The position also selects the filler: at -1 the nearest marked entry below is used, at -2 the
// second one from the top. With be, do, participle, noun on the stack, -2 matches the participle
// against "be" and succeeds; at -1, with the noun left out, it meets "do" and fails.
TEST(EngRule, VbEmptyCatMatchChecksTheFillerAgainstTheMatchedEntry) {
    auto filler = [](const char* s) { return std::string(s) + "+"; };
    struct Row {
        const char* name;
        std::vector<std::string> stack;
        int position;
        // The result without inversion. The inverted rule must give the opposite in every row,
        // even on the empty stack.
        bool plain;
    } rows[] = {
        {"be waiting, participle on top", {filler(kBe), kParticiple}, -1, true},
        {"be waiting, infinitive on top", {filler(kBe), kInfinitive}, -1, false},
        {"do waiting, infinitive on top", {filler(kDo), kInfinitive}, -1, true},
        {"no entry marked", {kBe, kParticiple}, -1, false},
        {"empty stack", {}, -1, false},
        {"the filler is the matched entry itself", {filler(kBe)}, -1, false},
        {"matched entry not a verb", {filler(kBe), "n:NOUN"}, -1, false},
        {"at -2 the second filler from the top is taken",
         {filler(kBe), filler(kDo), kParticiple, "n:NOUN"}, -2, true},
        {"at -1 the nearest filler is taken", {filler(kBe), filler(kDo), kParticiple}, -1, false},
        {"at -2 with one filler only", {filler(kBe), kParticiple, "n:NOUN"}, -2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StateKit kit;
        BuildStack(kit, row.stack);
        for (bool invert : {false, true}) {
            SCOPED_TRACE(invert ? "inverted" : "plain");
            CPostRuleVbEmptyCatMatch rule;
            rule.SetInverted(invert);
            // One condition that holds on anything, so the outcome depends on the filler check
            // alone.
            rule.GetStackConditions().push_back(new CCondition);
            const bool expected = row.plain != invert;
            EXPECT_EQ(rule.Match(kit.state(), row.position), expected);
            EXPECT_EQ(rule.IsMatched(), expected);
        }
    }
}

TEST(EngRule, VbEmptyCatMatchLeavesTheStateAsItWas) {
    StateKit kit;
    BuildStack(kit, {std::string(kBe) + "+", kParticiple});
    CPostRuleVbEmptyCatMatch rule;
    ASSERT_TRUE(rule.Match(kit.state(), -1));
    ASSERT_EQ(kit.state()->GetStackCount(), 2);
    EXPECT_EQ(kit.state()->GetAt(-2)->GetLexemeId(), kEngLexBe);
    // The single property is the filler mark added by BuildStack, so a successful match neither
    // consumes the mark nor adds another.
    EXPECT_EQ(kit.state()->GetAt(-2)->GetProperties().size(), 1u);
    EXPECT_EQ(kit.state()->GetAt(-1)->GetCategory(), ID_VERB);
}

TEST(EngRule, ArchiveRoundTrip) {
    struct Row {
        const char* name;
        std::unique_ptr<CPostRule> rule;
        // Compared by pointer after loading through the base type, which shows that the archive
        // restores the derived class.
        const CRuntimeClass* cls;
    } rows[] = {
        {"end", std::make_unique<CPostRuleEnd>(nullptr, "end", 3), RUNTIME_CLASS(CPostRuleEnd)},
        {"beg", std::make_unique<CPostRuleBeg>(nullptr, "beg", 4), RUNTIME_CLASS(CPostRuleBeg)},
        {"filler", std::make_unique<CPostRuleVbEmptyCatMatch>(nullptr, "filler", 5),
         RUNTIME_CLASS(CPostRuleVbEmptyCatMatch)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives the archive a condition to carry, so the count checked after loading is not
        // trivially zero.
        row.rule->GetStackConditions().push_back(StackCond(7));
        auto back = Load<CPostRule>(Store(row.rule.get()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetRuntimeClass(), row.cls);
        EXPECT_EQ(std::string(back->GetName()), row.name);
        EXPECT_EQ(back->GetPriority(), row.rule->GetPriority());
        EXPECT_EQ(back->GetStackConditionCount(), 1);
    }

    struct FlagRow {
        const char* name;
        bool invert;
        BYTE storedByte;
        bool loaded;
    } flags[] = {
        {"not inverted", false, 0, false},
        {"inverted", true, 1, true},
        {"any non-zero byte loads as true", false, 0x80, true},
    };
    for (const FlagRow& row : flags) {
        SCOPED_TRACE(row.name);
        CPostRuleVbEmptyCatMatch rule(nullptr, "r", 1);
        rule.SetInverted(row.invert);
        std::vector<BYTE> bytes = Store(&rule);
        // The flag is the last byte written.
        ASSERT_EQ(bytes.back(), row.invert ? 1 : 0);
        // Patches the stored flag directly to reach values that storing does not produce. In the
        // last row the rule writes 0, the byte becomes 0x80, and it must load as true.
        bytes.back() = row.storedByte;
        auto back = Load<CPostRuleVbEmptyCatMatch>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->IsInverted(), row.loaded);
        // The priority is unchanged, so the patched byte affected the flag only.
        EXPECT_EQ(back->GetPriority(), 1);
    }
    EXPECT_FALSE(CPostRuleVbEmptyCatMatch().IsInverted());
    // The flag byte is required.
    CPostRuleVbEmptyCatMatch rule;
    std::vector<BYTE> bytes = Store(&rule);
    // Cutting the last byte leaves the flag out, and loading must then yield null instead of a
    // rule with a default flag.
    bytes.pop_back();
    EXPECT_EQ(Load<CPostRuleVbEmptyCatMatch>(bytes), nullptr);
}

} // namespace
