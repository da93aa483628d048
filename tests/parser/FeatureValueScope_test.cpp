// Tests of the feature values that feature conditions share while a scope
// lives, and of the alternatives made of feature tests only: the answers are
// those of the conditions evaluated one by one without a scope.
#include "fixtures/parser/ParserEngineTestKit.h"

#include "CategoryIds.h"
#include "Feature.h"
#include "ParseState.h"
#include "RuleCondition.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine_kit::Word;

// Whether the node at the stack position has a reading of the category
// (M-TRUE / M-FALSE; UNAVAIL without a node).
CFeatureCond* HasCategory(int position, int category, bool expected = true) {
    auto* feature = new CSyntpFeature;
    feature->SetTestedValue(category);
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(position));
    feature->SetPath(path);
    return new CFeatureCond(expected ? kFeatTrue : kFeatFalse, feature);
}

// A state holding the categories, the last on top.
std::unique_ptr<CParseState> Stack(std::initializer_list<int> categories) {
    auto state = std::make_unique<CParseState>();
    for (int category : categories) state->InsertAt(Word(category, "w"), -1, FALSE);
    return state;
}

TEST(FeatureValueScopeTest, ValuesHoldOnlyForTheScopesState) {
    std::unique_ptr<CFeatureCond> noun(HasCategory(-1, ID_NOUN));
    std::unique_ptr<CFeatureCond> sameNoun(HasCategory(-1, ID_NOUN));
    std::unique_ptr<CFeatureCond> verb(HasCategory(-1, ID_VERB));
    auto nouns = Stack({ID_NOUN});
    auto verbs = Stack({ID_VERB});
    CFeatureValueStore store;
    {
        CFeatureValueScope scope(store, nouns.get());
        EXPECT_TRUE(noun->Evaluate(nullptr, nouns.get()));
        EXPECT_TRUE(sameNoun->Evaluate(nullptr, nouns.get()));
        EXPECT_FALSE(verb->Evaluate(nullptr, nouns.get()));
        // Another state is answered for itself.
        EXPECT_FALSE(sameNoun->Evaluate(nullptr, verbs.get()));
        EXPECT_TRUE(verb->Evaluate(nullptr, verbs.get()));
        {
            CFeatureValueScope inner(store, verbs.get());
            EXPECT_FALSE(noun->Evaluate(nullptr, verbs.get()));
            EXPECT_TRUE(verb->Evaluate(nullptr, verbs.get()));
        }
        // Back in the outer scope, on the outer state.
        EXPECT_TRUE(sameNoun->Evaluate(nullptr, nouns.get()));
        EXPECT_FALSE(verb->Evaluate(nullptr, nouns.get()));
    }
    // Between scopes the state may change: the next scope works values out again.
    delete nouns->RemoveAt(-1);
    ASSERT_TRUE(nouns->InsertAt(Word(ID_VERB, "w"), -1, FALSE));
    {
        CFeatureValueScope scope(store, nouns.get());
        EXPECT_FALSE(noun->Evaluate(nullptr, nouns.get()));
        EXPECT_TRUE(verb->Evaluate(nullptr, nouns.get()));
    }
    EXPECT_FALSE(sameNoun->Evaluate(nullptr, nouns.get()));
}

// (top NOUN and below DET) or (top VERB) or, last, whatever the extra holds.
CComboOrCond* Guard(CCondition* extra = nullptr) {
    auto* any = new CComboOrCond;
    auto* first = new CComboAndCond;
    first->AddSubCondition(HasCategory(-1, ID_NOUN));
    first->AddSubCondition(HasCategory(-2, ID_DET));
    any->AddSubCondition(first);
    auto* second = new CComboAndCond;
    second->AddSubCondition(HasCategory(-1, ID_VERB));
    any->AddSubCondition(second);
    if (extra) any->AddSubCondition(extra);
    return any;
}

TEST(FeatureValueScopeTest, AlternativesOfFeatureTestsAnswerAsEachTestInTurn) {
    struct Row {
        const char* name;
        std::initializer_list<int> stack;
        CCondition* (*extra)();
        bool expected;
    };
    const Row rows[] = {
        {"first alternative", {ID_DET, ID_NOUN}, nullptr, true},
        {"first fails on its second test", {ID_ADJ, ID_NOUN}, nullptr, false},
        {"second alternative", {ID_VERB}, nullptr, true},
        {"no node for a test", {}, nullptr, false},
        {"a negated test", {ID_ADJ}, []() -> CCondition* {
             auto* all = new CComboAndCond;
             CFeatureCond* notNoun = HasCategory(-1, ID_NOUN);
             notNoun->SetNegated(true);
             all->AddSubCondition(notNoun);
             return all;
         }, true},
        {"an empty conjunction", {ID_ADJ}, []() -> CCondition* { return new CComboAndCond; }, true},
        {"another kind of alternative", {ID_ADJ}, []() -> CCondition* { return new CIsACondition(ID_ADJ); }, false},
        {"a failing feature alternative", {ID_ADJ}, []() -> CCondition* {
             auto* all = new CComboAndCond;
             all->AddSubCondition(HasCategory(-1, ID_ADJ, false));
             return all;
         }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto state = Stack(row.stack);
        std::unique_ptr<CComboOrCond> guard(Guard(row.extra ? row.extra() : nullptr));
        EXPECT_EQ(guard->Evaluate(nullptr, state.get()), row.expected);
        CFeatureValueStore store;
        {
            CFeatureValueScope scope(store, state.get());
            EXPECT_EQ(guard->Evaluate(nullptr, state.get()), row.expected);
            guard->SetNegated(true);
            EXPECT_EQ(guard->Evaluate(nullptr, state.get()), !row.expected);
        }
    }
}

}  // namespace
