// English rule conditions: the evaluation they inherit, their own node tests
// with negation, and their archive form.
#include "EngCondition.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "ParseState.h"
#include "PostRule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace feature_kit;

namespace {

// The steps choose the node to test: an empty list tests the root itself, and {ID_PRED} tests its
// PRED child. When a step finds no child, as with ID_OBJ here, the answer is false.
TEST(EngCondition, PredIterEvaluatesAsIsACondition) {
    TestTree tree("np:NP(d:DET/MOD n:NOUN/PRED)");
    CParseState state;
    struct Row {
        const char* name;
        int value;
        std::vector<int> steps;
        bool expected;
    } rows[] = {
        {"node itself is-a NP", ID_NP, {}, true},
        {"PRED child is-a NOUN", ID_NOUN, {ID_PRED}, true},
        {"PRED child is not a VERB", ID_VERB, {ID_PRED}, false},
        {"missing OBJ child", ID_NOUN, {ID_OBJ}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPredIterCond c(row.value);
        c.SetSteps(row.steps);
        EXPECT_EQ(c.Evaluate(tree.root(), &state), row.expected);
    }
}

// The chain test goes from PRED child to PRED child and compares only the last node reached. In
// the first row it passes from SNT through VP to VERB, so ID_VERB holds; the OBJ child next to the
// VP plays no part.
TEST(EngCondition, PredIterChainTest) {
    struct Row {
        const char* name;
        const char* tree;
        int value;
        bool clearLastReading;
        bool plain;
    } rows[] = {
        {"chain of two PRED levels ends in a verb", "s:SNT(vp:VP/PRED(v:VERB/PRED) o:NP/OBJ)", ID_VERB, false, true},
        {"end of the chain is not the value", "s:SNT(vp:VP/PRED(v:VERB/PRED))", ID_NOUN, false, false},
        {"the node itself is not tested", "v:VERB(n:NOUN/PRED)", ID_VERB, false, false},
        {"no PRED child", "s:SNT(o:NP/OBJ)", ID_CONCEPT, false, false},
        {"leaf", "v:VERB", ID_CONCEPT, false, false},
        {"last of the chain without current reading", "s:SNT(vp:VP/PRED(v:VERB/PRED))", ID_CONCEPT, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree tree(row.tree);
        // Takes the current reading from the node labelled v, the end of the chain, so there is no
        // category left there to compare. A row that sets this flag must have a node of that label
        // in its tree.
        if (row.clearLastReading) tree["v"]->SetSyntForm(nullptr);
        CPredIterCond c(row.value);
        EXPECT_EQ(c.TestPredChain(tree.root()), row.plain);
        // Negation turns every outcome in the table round, including the failures for a missing
        // chain.
        c.SetNegated(true);
        EXPECT_EQ(c.TestPredChain(tree.root()), !row.plain);
    }
    CPredIterCond negated(ID_CONCEPT);
    negated.SetNegated(true);
    // A null node is the exception: the answer is false even when the condition is negated, so it
    // must be settled before the negation is applied.
    EXPECT_FALSE(negated.TestPredChain(nullptr));
}

// Three things must hold together: the child is the first one, it has the PRED role, and its
// reading carries the lexeme kEngLexNp2Head. The failing rows break one of these at a time, and
// the leaf carries the lexeme itself but has no child.
TEST(EngCondition, NP2HeadTest) {
    const std::string head = std::to_string(kEngLexNp2Head);
    struct Row {
        const char* name;
        std::string tree;
        bool plain;
    } rows[] = {
        {"first child is the PRED with the lexeme", "np:NP(h:NOUN/PRED@" + head + " m:PP/MOD)", true},
        {"PRED with the lexeme is not first", "np:NP(m:DET/MOD h:NOUN/PRED@" + head + ")", false},
        {"first child with the lexeme but not PRED", "np:NP(h:NOUN/MOD@" + head + ")", false},
        {"first child PRED with another lexeme", "np:NP(h:NOUN/PRED@0x20200019)", false},
        {"leaf", "np:NP@" + head, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree tree(row.tree);
        CNP2_Cond c;
        EXPECT_EQ(c.Test(tree.root()), row.plain);
        c.SetNegated(true);
        EXPECT_EQ(c.Test(tree.root()), !row.plain);
    }
    TestTree noReading("np:NP(h:NOUN/PRED@" + head + ")");
    // The lexeme is read from the current reading, so clearing that makes the test fail although
    // the child's role and position still fit.
    noReading["h"]->SetSyntForm(nullptr);
    EXPECT_FALSE(CNP2_Cond().Test(noReading.root()));
    EXPECT_FALSE(CNP2_Cond().Test(nullptr));
}

// The test looks for the rightmost VP child and wants one form that has both F-GER and
// F-PASSIVE-Y. In the tree notation a comma joins features of one form and a semicolon starts the
// next, so "MODE=F-GER;PASSIVE=F-PASSIVE-Y" spreads the values over two forms and fails.
TEST(EngCondition, NP14PassiveGerundTest) {
    struct Row {
        const char* name;
        const char* tree;
        bool plain;
    } rows[] = {
        {"passive gerund VP", "np:NP(n:NOUN/PRED vp:VP/MOD[MODE=F-GER,PASSIVE=F-PASSIVE-Y])", true},
        {"second form of the reading qualifies",
         "np:NP(vp:VP/MOD[MODE=F-INF;MODE=F-GER,PASSIVE=F-PASSIVE-Y])", true},
        {"the rightmost VP counts, not an earlier one",
         "np:NP(a:VP/MOD[MODE=F-GER,PASSIVE=F-PASSIVE-Y] b:VP/MOD[MODE=F-GER])", false},
        {"a non-VP right of the VP is skipped",
         "np:NP(vp:VP/MOD[MODE=F-GER,PASSIVE=F-PASSIVE-Y] n:NOUN/PRED[MODE=F-INF])", true},
        {"gerund without passive", "np:NP(vp:VP/MOD[MODE=F-GER])", false},
        {"the values in separate forms", "np:NP(vp:VP/MOD[MODE=F-GER;PASSIVE=F-PASSIVE-Y])", false},
        {"no VP child", "np:NP(n:NOUN/PRED[MODE=F-GER,PASSIVE=F-PASSIVE-Y])", false},
        {"leaf", "vp:VP[MODE=F-GER,PASSIVE=F-PASSIVE-Y]", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree tree(row.tree);
        CNP14_Cond c;
        EXPECT_EQ(c.Test(tree.root()), row.plain);
        c.SetFlag(true);  // read by nothing
        EXPECT_EQ(c.Test(tree.root()), row.plain);
        c.SetNegated(true);
        EXPECT_EQ(c.Test(tree.root()), !row.plain);
    }
    // A VP child without a current reading is not a VP.
    TestTree tree("np:NP(a:VP/MOD[MODE=F-GER,PASSIVE=F-PASSIVE-Y] b:VP/MOD)");
    tree["b"]->SetSyntForm(nullptr);
    // With b passed over, the search goes on left to a, which qualifies. In the table above, a
    // readable VP in b's place ends the search and gives false.
    EXPECT_TRUE(CNP14_Cond().Test(tree.root()));
}

// Every child must fit one of two patterns: a MOD that is an auxiliary or adverb, or a PRED that
// is a verb. One child outside them fails the whole node, whether by its role, its category or a
// missing role. A leaf has no child to object to and passes.
TEST(EngCondition, VP7ChildrenTest) {
    struct Row {
        const char* name;
        const char* tree;
        bool plain;
    } rows[] = {
        {"leaf", "vp:VP", true},
        {"auxiliary, adverb and verb", "vp:VP(a:AUX/MOD d:ADV/MOD v:VERB/PRED)", true},
        {"modal is an auxiliary", "vp:VP(a:MODAL/MOD v:VERB/PRED)", true},
        {"MOD that is a noun", "vp:VP(n:NOUN/MOD v:VERB/PRED)", false},
        {"PRED that is a noun", "vp:VP(v:NOUN/PRED)", false},
        {"PRED that is an adverb", "vp:VP(v:ADV/PRED)", false},
        {"object child", "vp:VP(v:VERB/PRED o:NP/OBJ)", false},
        {"child without a role", "vp:VP(v:VERB)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree tree(row.tree);
        CVP7_Cond c;
        EXPECT_EQ(c.Test(tree.root()), row.plain);
        c.SetNegated(true);
        EXPECT_EQ(c.Test(tree.root()), !row.plain);
    }
    TestTree noReading("vp:VP(a:AUX/MOD v:VERB/PRED)");
    // The child keeps its MOD role but has no category to check, so it can't count as an auxiliary
    // and the node fails.
    noReading["a"]->SetSyntForm(nullptr);
    EXPECT_FALSE(CVP7_Cond().Test(noReading.root()));
}

// The node tests take no part in evaluation: each condition answers true,
// false when negated, whatever its node.
TEST(EngCondition, NodeTestConditionsEvaluateAsTheBase) {
    // This tree fails all three node tests: its first child isn't a PRED, it has no VP child, and
    // its OBJ child isn't allowed by CVP7_Cond. A true answer from Evaluate therefore can't come
    // from them.
    TestTree failing("vp:VP(o:NP/OBJ)");
    CParseState state;
    std::unique_ptr<CCondition> conditions[] = {std::make_unique<CNP2_Cond>(), std::make_unique<CNP14_Cond>(),
                                                std::make_unique<CVP7_Cond>()};
    for (auto& c : conditions) {
        SCOPED_TRACE(c->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(c->Evaluate(failing.root(), &state));
        EXPECT_TRUE(c->Evaluate(nullptr, &state));
        c->SetNegated(true);
        EXPECT_FALSE(c->Evaluate(failing.root(), &state));
        EXPECT_FALSE(c->Evaluate(nullptr, &state));
    }
}

// Neither the noun nor the verb on the stack would pass the node test of CNP2_Cond. The rule still
// matches, because matching goes through Evaluate, and the negation alone decides the outcome.
TEST(EngCondition, NP2InARuleAlwaysHoldsOrAlwaysFails) {
    StateKit kit;
    kit.Push("a:NOUN@1");
    kit.Push("b:VERB@2");
    for (bool negated : {false, true}) {
        SCOPED_TRACE(negated ? "negated" : "plain");
        CPostRule rule;
        auto* c = new CNP2_Cond;
        c->SetNegated(negated);
        // The rule's list takes the raw pointer, and the test doesn't touch or delete it
        // afterwards.
        rule.GetStackConditions().push_back(c);
        EXPECT_EQ(rule.MatchAnywhere(kit.state(), -1), !negated);
        if (!negated) {
            // The position is read only after a successful match; the negated rule has none to
            // report.
            EXPECT_EQ(rule.GetMatchPosition(), -1);
        }
    }
}

TEST(EngCondition, ArchiveRoundTrip) {
    CPredIterCond pred(ID_VERB);
    // Two different steps are used so that the comparison after loading also catches a changed
    // order.
    pred.SetSteps({ID_OBJ, ID_PRED});
    pred.SetNegated(true);
    auto predBack = RoundTrip(pred);
    ASSERT_NE(predBack, nullptr);
    // The object must come back as its own class and not merely as some condition with the same
    // fields.
    EXPECT_EQ(predBack->GetRuntimeClass(), RUNTIME_CLASS(CPredIterCond));
    EXPECT_EQ(predBack->GetValue(), ID_VERB);
    EXPECT_EQ(predBack->GetSteps(), (std::vector<int>{ID_OBJ, ID_PRED}));
    EXPECT_TRUE(predBack->IsNegated());

    CNP2_Cond np2;
    np2.SetNegated(true);
    auto np2Back = RoundTrip(np2);
    ASSERT_NE(np2Back, nullptr);
    EXPECT_TRUE(np2Back->IsNegated());
    CVP7_Cond vp7;
    auto vp7Back = RoundTrip(vp7);
    ASSERT_NE(vp7Back, nullptr);
    EXPECT_FALSE(vp7Back->IsNegated());
    // Neither adds a byte to the base's fields.
    CCondition base;
    // The stored form includes the class name, so the name lengths, 9 and 10 characters, are taken
    // off before comparing. What remains must be equally long for both. That np2 is negated and
    // base isn't makes no difference to the size.
    EXPECT_EQ(Store(&np2).size() - std::string("CNP2_Cond").size(),
              Store(&base).size() - std::string("CCondition").size());

    struct Row {
        const char* name;
        bool flag;
        BYTE storedByte;
        bool loaded;
    } rows[] = {
        {"false", false, 0, false},
        {"true", true, 1, true},
        {"any non-zero byte loads as true", false, 0x7F, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNP14_Cond np14;
        np14.SetFlag(row.flag);
        std::vector<BYTE> bytes = Store(&np14);
        // The flag is the last byte written.
        ASSERT_EQ(bytes.back(), row.flag ? 1 : 0);
        // Overwrites the stored flag before loading. In the last row the condition is saved with
        // false, the byte 0 becomes 0x7F, and the loaded flag must be true.
        bytes.back() = row.storedByte;
        auto back = Load<CNP14_Cond>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetFlag(), row.loaded);
    }
    // The flag byte is required.
    CNP14_Cond np14;
    std::vector<BYTE> bytes = Store(&np14);
    // Removing the flag byte must make the load fail with null, not give a condition with a
    // default flag.
    bytes.pop_back();
    EXPECT_EQ(Load<CNP14_Cond>(bytes), nullptr);
}

} // namespace
