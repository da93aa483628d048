// Tests of the engine's early test of a level rule's top stack condition: it
// is made only for rules whose conditions all just read the parse, so a
// condition of any other kind is still evaluated, in the rule's order, when
// the top condition fails.
#include "fixtures/parser/ParserEngineTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "PostRule.h"
#include "RuleCondition.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine_kit;

// A condition of its own class that counts its evaluations and holds.
class CCountingCondition : public CCondition {
public:
    explicit CCountingCondition(int* count) : m_count(count) {}
    bool Evaluate(CParseTree*, CParseState*) override {
        ++*m_count;
        return true;
    }

private:
    int* m_count;
};

enum Place { kRight, kGlobal, kBelowTop };

struct Row {
    const char* name;
    Place place;
};

TEST(ParserEngineQuickRejectTest, ConditionsThatMayDoMoreAreStillEvaluated) {
    const Row rows[] = {{"a right condition", kRight}, {"a global condition", kGlobal}, {"a stack condition below the top", kBelowTop}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int count = 0;
        CTestEngine engine;
        engine.Load("");
        // The top condition wants a verb; the stack holds a noun.
        CPostRule* rule = Rule("verb on top", Reduce(ID_VP, {{-1, ID_PRED}}));
        auto* counting = new CCountingCondition(&count);
        switch (row.place) {
        case kRight: rule->GetRightConditions().push_back(counting); break;
        case kGlobal: rule->GetGlobalConditions().push_back(counting); break;
        case kBelowTop: rule->GetStackConditions().push_back(counting); break;
        }
        rule->GetStackConditions().push_back(new CIsACondition(ID_VERB));
        engine.AddRule(rule, -1);
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_NOUN, "kot"), -1, FALSE));

        std::unique_ptr<CAction> action(engine.GetNextAction());
        EXPECT_EQ(action, nullptr);
        EXPECT_EQ(count, 1);
        engine.GetParseState().Clear();
    }
}

// With reading conditions only, the early test decides as the full match.
TEST(ParserEngineQuickRejectTest, ReadingConditionsDecideAsTheFullMatch) {
    struct Case {
        const char* name;
        int top;
        bool matches;
    } cases[] = {{"the top fits", ID_NOUN, true}, {"the top does not fit", ID_VERB, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestEngine engine;
        engine.Load("");
        engine.AddRule(Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, c.top}), -1);
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_DET, "ten"), -1, FALSE));
        ASSERT_TRUE(engine.GetParseState().InsertAt(Word(ID_NOUN, "kot"), -1, FALSE));
        std::unique_ptr<CAction> action(engine.GetNextAction());
        EXPECT_EQ(action != nullptr, c.matches);
        engine.GetParseState().Clear();
    }
}

// A rule edited between two parses is matched as it stands at the second:
// also when a condition is replaced where it lies (the new one may even be
// made where the freed one was).
TEST(ParserEngineQuickRejectTest, RulesEditedBetweenParsesAreMatchedAsTheyStand) {
    struct Case {
        const char* name;
        void (*edit)(CPostRule*);
    } cases[] = {
        {"the top condition replaced in place",
         [](CPostRule* rule) {
             CCondition*& top = rule->GetStackConditions().back();
             delete top;
             top = new CIsACondition(ID_VERB);
         }},
        {"the condition below the top replaced in place",
         [](CPostRule* rule) {
             CCondition*& below = rule->GetStackConditions().front();
             delete below;
             below = new CIsACondition(ID_VERB);
         }},
        {"a condition on the next word added",
         [](CPostRule* rule) { rule->GetRightConditions().push_back(new CIsACondition(ID_VERB)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestEngine engine;
        engine.Load("");
        CPostRule* rule = Rule("np", Reduce(ID_NP, {{-2, ID_DETERM}, {-1, ID_PRED}}), {ID_DET, ID_NOUN});
        engine.AddRule(rule, -1);
        auto parse = [&engine]() {
            CParseTree* result = nullptr;
            engine.Parse({Word(ID_DET, "ten"), Word(ID_NOUN, "kot")}, result, 0);
            const bool phrase = result && result->GetCategory() == ID_NP;
            delete result;
            return phrase;
        };
        ASSERT_TRUE(parse());
        c.edit(rule);
        EXPECT_FALSE(parse());
    }
}

}  // namespace
