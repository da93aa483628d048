// State conditions: feature tests, negation, short-circuit and/or, texts and archives.
#include "StateCondition.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"

#include <gtest/gtest.h>

using namespace feature_kit;

namespace {

// A feature with a fixed answer that counts how often it is asked.
class CountingFeature : public CParserFeature {
public:
    // The counter is borrowed, not owned: it must outlive the condition that holds the feature, so
    // the tests declare it first.
    CountingFeature(int value, int* calls) : m_value(value), m_calls(calls) {}
    int Evaluate(CParseState*) override {
        ++*m_calls;
        return m_value;
    }

private:
    int m_value;
    int* m_calls;
};

// Gives a new condition that holds when value equals expected. The caller must take it over; the
// tests pass it straight to a unique_ptr or to the constructor of a composite condition.
CFeatStateCondition* FeatTest(int value, int expected, int* calls) {
    return new CFeatStateCondition(new CountingFeature(value, calls), expected);
}

TEST(StateConditionTest, FeatureComparisonAndNegation) {
    struct Row {
        const char* name;
        int value;
        int expected;
        bool holds;
    };
    const Row rows[] = {
        {"equal", ID_M_TRUE, ID_M_TRUE, true},
        {"different", ID_M_FALSE, ID_M_TRUE, false},
        {"unavailable against unavailable", ID_UNAVAIL, ID_UNAVAIL, true},
    };
    // An empty state is enough, because CountingFeature ignores the state it is given.
    StateKit kit;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        std::unique_ptr<CStateCondition> plain(FeatTest(row.value, row.expected, &calls));
        EXPECT_EQ(plain->Evaluate(kit.state()), row.holds);
        // The negation gets a feature test of its own, since the unique_ptr already owns the first
        // one. The unavailable row expects true from the plain test and false here, so ID_UNAVAIL
        // is compared like any other value.
        CNotStateCondition negated(FeatTest(row.value, row.expected, &calls));
        EXPECT_EQ(negated.Evaluate(kit.state()), !row.holds);
    }
}

TEST(StateConditionTest, AndOrShortCircuitLeftFirst) {
    struct Row {
        const char* name;
        bool isAnd;
        bool left;
        bool right;
        bool result;
        // This count is what shows the short circuit: for "and, false left" the result would be
        // false even if the right side were asked.
        int rightCalls;
    };
    const Row rows[] = {
        {"and, false left skips right", true, false, true, false, 0},
        {"and, true left asks right", true, true, false, false, 1},
        {"and, both true", true, true, true, true, 1},
        {"or, true left skips right", false, true, false, true, 0},
        {"or, false left asks right", false, false, true, true, 1},
        {"or, both false", false, false, false, false, 1},
    };
    StateKit kit;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int leftCalls = 0, rightCalls = 0;
        // The expected value is 4, so a true side answers 4 and holds, while a false side answers
        // 5 and fails.
        CStateCondition* l = FeatTest(row.left ? 4 : 5, 4, &leftCalls);
        CStateCondition* r = FeatTest(row.right ? 4 : 5, 4, &rightCalls);
        std::unique_ptr<CStateCondition> c;
        if (row.isAnd)
            c = std::make_unique<CAndStateCondition>(l, r);
        else
            c = std::make_unique<COrStateCondition>(l, r);
        EXPECT_EQ(c->Evaluate(kit.state()), row.result);
        EXPECT_EQ(leftCalls, 1);
        EXPECT_EQ(rightCalls, row.rightCalls);
    }
}

TEST(StateConditionTest, BareConditionAlwaysHolds) {
    StateKit kit;
    CStateCondition bare;
    EXPECT_TRUE(bare.Evaluate(kit.state()));
    // The base condition must not touch the state, so even null is accepted.
    EXPECT_TRUE(bare.Evaluate(nullptr));
}

TEST(StateConditionTest, Texts) {
    int calls = 0;
    // Both operands share one counter, so the check for zero at the end covers each of them.
    CNotStateCondition c(new CAndStateCondition(FeatTest(4, 4, &calls), FeatTest(4, 4, &calls)));
    // A feature condition prints under the name of the base class, and every operand gets its own
    // parentheses.
    EXPECT_STREQ(c.ToString().GetString(), "NOT ((CStateCondition) AND (CStateCondition))");
    COrStateCondition o(new CStateCondition(), new CNotStateCondition(new CStateCondition()));
    EXPECT_STREQ(o.ToString().GetString(), "(CStateCondition) OR (NOT (CStateCondition))");
    // Building a text must not evaluate the features.
    EXPECT_EQ(calls, 0);
}

TEST(StateConditionArchiveTest, RoundTripEvaluatesAlike) {
    // NOT (top of stack is a NOUN) OR next word has a property ORIG-ID.
    auto* syntp = new CSyntpFeature();
    syntp->SetTestedValue(ID_NOUN);
    syntp->SetPath(PosPath(-1));
    auto* propp = new CProppFeature();
    propp->SetTestedValue(ID_ORIG_ID);
    propp->SetPath(PosPath(1));
    COrStateCondition c(new CNotStateCondition(new CFeatStateCondition(syntp, ID_M_TRUE)),
                        new CFeatStateCondition(propp, ID_M_TRUE));
    auto back = RoundTrip(c);
    ASSERT_TRUE(back);
    // Storing the loaded condition again must give the same bytes, which also catches a lost field
    // that the evaluations below would not reveal.
    EXPECT_EQ(Store(back.get()), Store(&c));

    StateKit noun;
    noun.Push("n:NOUN");
    noun.Input("w:VERB");
    // The noun on top makes the negation false and w has no ORIG-ID yet, so both sides of the OR
    // fail.
    EXPECT_FALSE(back->Evaluate(noun.state()));
    noun.Input("x:VERB");
    StateKit verb;
    verb.Push("v:VERB");
    EXPECT_TRUE(back->Evaluate(verb.state()));
    StateKit marked;
    marked.Push("n:NOUN");
    // The noun keeps the left side false, so only the property on the next word can make the
    // condition hold.
    marked.Input("w:VERB")["w"]->AddProperty(new CSimpleProperty(ID_ORIG_ID, 1));
    EXPECT_TRUE(back->Evaluate(marked.state()));
}

TEST(StateConditionArchiveTest, DamagedArchivesAreRefused) {
    CFeatStateCondition c(new CSyntpFeature(), 4);
    std::vector<BYTE> bytes = Store(&c);
    std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 2);
    EXPECT_FALSE(Load<CFeatStateCondition>(truncated));
    // A condition under construction stores a null operand.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CNotStateCondition shell;
        ar.WriteObject(&shell);
        // Closing the archive flushes its buffer into the file, which has to happen before Detach
        // takes the bytes.
        ar.Close();
    }
    std::vector<BYTE> shellBytes = file.Detach();
    auto shell = Load<CNotStateCondition>(shellBytes);
    ASSERT_TRUE(shell) << "a null operand reads back as null";
    // ToString must cope with the null operand and prints it like a bare condition.
    EXPECT_STREQ(shell->ToString().GetString(), "NOT (CStateCondition)");
}

} // namespace
