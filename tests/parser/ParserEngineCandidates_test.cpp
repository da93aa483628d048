// Tests of the engine's choice of the level rules worth trying for the top
// node's category: a rule passed over for the category is one whose top
// condition could not hold, so the rule found is the one a try of every rule
// in list order finds.
#include "fixtures/parser/ParserEngineTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "PostRule.h"
#include "RuleCondition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace engine_kit;

CCondition* IsA(int category, bool negated = false) {
    auto* condition = new CIsACondition(category);
    condition->SetNegated(negated);
    return condition;
}

CCondition* Combo(CCondition* combo, std::initializer_list<CCondition*> subs, bool negated = false) {
    for (CCondition* sub : subs) combo->AddSubCondition(sub);
    combo->SetNegated(negated);
    return combo;
}

CCondition* Surface(const char* text) {
    auto* surface = new CSurfaceCond;
    surface->SetText(text);
    return surface;
}

CCondition* ChildIsA(int role, int category) {
    auto* condition = new CIsACondition(category);
    condition->SetSteps({role});
    return condition;
}

struct Row {
    const char* name;
    std::function<CCondition*()> top;
    CParseTree* (*word)();
    bool matches;
};

CParseTree* Noun() { return Word(ID_NOUN, "kot"); }
CParseTree* Verb() { return Word(ID_VERB, "idzie"); }
// NP [stary kot]: its text is its words'.
CParseTree* Phrase() {
    auto* np = CreateTreeNode(0, ID_NP, 0, nullptr);
    np->InsertChild(Word(ID_ADJ, "stary"));
    np->InsertChild(Word(ID_NOUN, "kot"));
    return np;
}
CParseTree* Bare() {
    auto* node = new CParseTree;
    node->SetText("kot");
    return node;
}

TEST(ParserEngineCandidatesTest, TopConditionDecidesAsWhenEveryRuleIsTried) {
    const Row rows[] = {
        {"is-a holds", [] { return IsA(ID_NOUN); }, Noun, true},
        {"is-a fails", [] { return IsA(ID_NOUN); }, Verb, false},
        {"negated is-a", [] { return IsA(ID_NOUN, true); }, Verb, true},
        {"exact category", [] { return new CExactCondition(ID_NOUN); }, Noun, true},
        {"exact is not is-a", [] { return new CExactCondition(ID_SYNT_ELEM); }, Noun, false},
        {"either of two", [] { return new COrCondition(ID_VERB, ID_NOUN); }, Noun, true},
        {"neither of two, negated", [] {
             auto* pair = new COrCondition(ID_VERB, ID_NOUN);
             pair->SetNegated(true);
             return pair;
         }, Noun, false},
        {"conjunction with a text", [] { return Combo(new CComboAndCond, {IsA(ID_NOUN), Surface("kot")}); }, Noun, true},
        {"conjunction, other text", [] { return Combo(new CComboAndCond, {IsA(ID_NOUN), Surface("pies")}); }, Noun, false},
        {"conjunction, other category", [] { return Combo(new CComboAndCond, {IsA(ID_VERB), Surface("kot")}); }, Noun, false},
        {"negated conjunction of categories", [] { return Combo(new CComboAndCond, {IsA(ID_NOUN), IsA(ID_SYNT_ELEM)}, true); }, Noun, false},
        {"negated conjunction with a text", [] { return Combo(new CComboAndCond, {IsA(ID_NOUN), Surface("pies")}, true); }, Noun, true},
        {"alternatives, one holds", [] { return Combo(new CComboOrCond, {IsA(ID_VERB), IsA(ID_NOUN)}); }, Noun, true},
        {"alternatives, a text holds", [] { return Combo(new CComboOrCond, {IsA(ID_VERB), Surface("kot")}); }, Noun, true},
        {"negated alternatives", [] { return Combo(new CComboOrCond, {IsA(ID_VERB), IsA(ID_NOUN)}, true); }, Noun, false},
        {"no node wanted", [] { return Combo(new CComboOrCond, {IsA(ID_SYNT_ELEM)}, true); }, Noun, false},
        {"a test of a child", [] { return ChildIsA(ID_PRED, ID_NOUN); }, Noun, false},
        {"negated test of a child", [] {
             CCondition* condition = ChildIsA(ID_PRED, ID_NOUN);
             condition->SetNegated(true);
             return condition;
         }, Noun, true},
        {"a node without readings", [] { return IsA(ID_NOUN, true); }, Bare, true},
        {"a text, a leaf of another", [] { return Surface("pies"); }, Noun, false},
        {"texts, a phrase of one of them", [] { return Combo(new CComboOrCond, {Surface("pies"), Surface("stary kot")}); }, Phrase, true},
        {"texts, a phrase that begins with one", [] { return Combo(new CComboOrCond, {Surface("kot"), Surface("stary")}); }, Phrase, false},
        {"a text and a category, a phrase", [] { return Combo(new CComboAndCond, {IsA(ID_NP), Surface("stary kot")}); }, Phrase, true},
        {"a text or a category, a phrase", [] { return Combo(new CComboOrCond, {Surface("pies"), IsA(ID_NP)}); }, Phrase, true},
        {"a negated text, a phrase", [] {
             CCondition* condition = Surface("pies");
             condition->SetNegated(true);
             return condition;
         }, Phrase, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestEngine engine;
        engine.Load("");
        CPostRule* rule = Rule("top", Reduce(ID_NP, {{-1, ID_PRED}}));
        rule->GetStackConditions().push_back(row.top());
        engine.AddRule(rule, -1);
        ASSERT_TRUE(engine.GetParseState().InsertAt(row.word(), -1, FALSE));
        EXPECT_EQ(engine.LookupActions(true) == rule, row.matches);
        engine.GetParseState().Clear();
    }
}

// The first rule in list order that matches wins, whichever categories the
// rules before it want; the same engine answers for each top in turn.
TEST(ParserEngineCandidatesTest, FirstMatchingRuleInListOrder) {
    CTestEngine engine;
    engine.Load("");
    CPostRule* verb = Rule("verb", Reduce(ID_VP, {{-1, ID_PRED}}), {ID_VERB});
    CPostRule* text = Rule("text", Reduce(ID_NP, {{-1, ID_PRED}}));
    text->GetStackConditions().push_back(Combo(new CComboAndCond, {IsA(ID_NOUN), Surface("pies")}));
    CPostRule* noun = Rule("noun", Reduce(ID_NP, {{-1, ID_PRED}}), {ID_NOUN});
    CPostRule* any = Rule("any", Reduce(ID_NP, {{-1, ID_PRED}}), {ID_SYNT_ELEM});
    for (CPostRule* rule : {verb, text, noun, any}) engine.AddRule(rule, -1);
    struct Case {
        const char* name;
        int category;
        const char* text;
        CPostRule* expected;
    } cases[] = {
        {"a verb", ID_VERB, "idzie", verb},
        {"a noun of the text", ID_NOUN, "pies", text},
        {"another noun", ID_NOUN, "kot", noun},
        {"an adjective", ID_ADJ, "duzy", any},
        {"the verb again", ID_VERB, "idzie", verb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(c.category, c.text), -1, FALSE));
        EXPECT_EQ(engine.LookupActions(true), c.expected);
        engine.GetParseState().Clear();
    }
}

// The conditions on the entry below the top and on the next input word
// decide as when every rule is tried, for rules of reading conditions only
// and for a rule with a condition of another kind.
TEST(ParserEngineCandidatesTest, ConditionsBelowTheTopAndOnTheNextWord) {
    struct Case {
        const char* name;
        int below;  // 0: no entry below the top
        int next;   // 0: no next word
        bool otherKind;
        bool matches;
    } cases[] = {
        {"both fit", ID_DET, ID_VERB, false, true},
        {"the entry below does not fit", ID_ADJ, ID_VERB, false, false},
        {"the next word does not fit", ID_DET, ID_NOUN, false, false},
        {"no entry below", 0, ID_VERB, false, false},
        {"no next word", ID_DET, 0, false, false},
        {"another kind, both fit", ID_DET, ID_VERB, true, true},
        {"another kind, the entry below does not fit", ID_ADJ, ID_VERB, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestEngine engine;
        engine.Load("");
        CPostRule* rule = Rule("np before a verb", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN});
        rule->GetRightConditions().push_back(IsA(ID_VERB));
        // A combination that also holds for nouns is no obstacle.
        rule->GetRightConditions().push_back(Combo(new CComboOrCond, {IsA(ID_SYNT_ELEM)}, true));
        if (c.otherKind) rule->GetGlobalConditions().push_back(new CCondition);
        engine.AddRule(rule, -1);
        // The same categories twice: the second look-up uses what the first worked out.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            if (c.below) ASSERT_TRUE(engine.GetParseState().InsertAt(Word(c.below, "ten"), -1, FALSE));
            ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_NOUN, "kot"), -1, FALSE));
            if (c.next) ASSERT_TRUE(engine.GetParseState().InsertAt(Word(c.next, "idzie"), 1, TRUE));
            EXPECT_EQ(engine.LookupActions(true) == rule, c.matches);
            engine.GetParseState().Clear();
        }
    }
}

// A rule added after a look-up is tried at the next one.
TEST(ParserEngineCandidatesTest, RuleAddedLaterIsTried) {
    CTestEngine engine;
    engine.Load("");
    engine.AddRule(Rule("verb", Reduce(ID_VP, {{-1, ID_PRED}}), {ID_VERB}), -1);
    ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_NOUN, "kot"), -1, FALSE));
    EXPECT_EQ(engine.LookupActions(true), nullptr);
    CPostRule* noun = Rule("noun", Reduce(ID_NP, {{-1, ID_PRED}}), {ID_NOUN});
    engine.AddRule(noun, -1);
    EXPECT_EQ(engine.LookupActions(true), noun);
    engine.GetParseState().Clear();
}

}  // namespace

// Rules whose early tests have the same stored form share its answer within
// one look-up: each rule still needs its own other conditions, and the
// answer found for one top node is not taken for the next.
TEST(ParserEngineCandidatesTest, RulesSharingAnEarlyTest) {
    CTestEngine engine;
    engine.Load("");
    auto sameTest = [] { return Combo(new CComboAndCond, {IsA(ID_NOUN), Surface("pies")}); };
    // Each needs the noun "pies" on top; below it a determiner, an adjective,
    // anything.
    CPostRule* afterDet = Rule("after det", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET});
    CPostRule* afterAdj = Rule("after adj", Reduce(ID_NP, {{-2, ID_MOD}, {-1, ID_PRED}}), {ID_ADJ});
    CPostRule* alone = Rule("alone", Reduce(ID_NP, {{-1, ID_PRED}}));
    for (CPostRule* rule : {afterDet, afterAdj, alone}) {
        rule->GetStackConditions().push_back(sameTest());
        engine.AddRule(rule, -1);
    }
    struct Case {
        const char* name;
        int below;
        const char* top;
        CPostRule* expected;
    } cases[] = {
        {"after an adjective", ID_ADJ, "pies", afterAdj},
        {"after a determiner", ID_DET, "pies", afterDet},
        {"another text", ID_DET, "kot", nullptr},
        {"after a verb", ID_VERB, "pies", alone},
        {"the text again", ID_ADJ, "pies", afterAdj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(c.below, "x"), -1, FALSE));
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_NOUN, c.top), -1, FALSE));
        EXPECT_EQ(engine.LookupActions(true), c.expected);
        engine.GetParseState().Clear();
    }
}
