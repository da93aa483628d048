// Tests of the answers a combination of alternatives gives from the node's
// category alone: the same as the alternatives tested in turn, for every
// node, again after earlier nodes, and with the negation changed later.
#include "fixtures/parser/ParserEngineTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "RuleCondition.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine_kit::Ambiguous;
using engine_kit::Word;

// Returns a raw pointer that the caller must hand on: the tests below either add it to a
// combination or put it in a Row whose condition a unique_ptr takes over.
CCondition* IsA(int category, bool negated = false) {
    auto* condition = new CIsACondition(category);
    condition->SetNegated(negated);
    return condition;
}

TEST(ConditionVerdictTest, AlternativesAnswerAsWhenTestedInTurn) {
    // NOUN | "duzy" | =ADJ&!ADJP | ~VERB-headed child test.
    CComboOrCond any;
    any.AddSubCondition(IsA(ID_NOUN));
    auto* text = new CSurfaceCond;
    text->SetText("duzy");
    any.AddSubCondition(text);
    // This alternative holds only when both members do: the category must be exactly ID_ADJ, and
    // the negated test must find no ID_ADJP.
    auto* adjective = new CComboAndCond;
    adjective->AddSubCondition(new CExactCondition(ID_ADJ));
    adjective->AddSubCondition(IsA(ID_ADJP, true));
    any.AddSubCondition(adjective);
    auto* child = new CIsACondition(ID_VERB);
    // The step moves the test from the node to its PRED child. The row "a verb" is therefore
    // false: it is a verb itself but has no PRED child, while a VP over a PRED verb is true.
    child->SetSteps({ID_PRED});
    any.AddSubCondition(child);
    struct Row {
        const char* name;
        CParseTree* (*node)();
        bool expected;
    };
    // Each row holds a function, not a tree, so that both rounds get a newly built node. The
    // lambdas capture nothing, which is what lets them convert to the plain function pointer in
    // Row.
    const Row rows[] = {
        {"a noun", [] { return Word(ID_NOUN, "kot"); }, true},
        {"a verb", [] { return Word(ID_VERB, "idzie"); }, false},
        {"a verb of the text", [] { return Word(ID_VERB, "duzy"); }, true},
        {"an adjective", [] { return Word(ID_ADJ, "maly"); }, true},
        {"a phrase with a verb head", [] {
             CParseTree* phrase = Word(ID_VP, "");
             CParseTree* head = Word(ID_VERB, "idzie");
             head->GetSyntRoles().push_back(ID_PRED);
             phrase->InsertChild(head);
             return phrase;
         }, true},
        {"a phrase with a noun head", [] {
             CParseTree* phrase = Word(ID_VP, "");
             CParseTree* head = Word(ID_NOUN, "kot");
             head->GetSyntRoles().push_back(ID_PRED);
             phrase->InsertChild(head);
             return phrase;
         }, false},
        {"a phrase whose words are the text", [] {
             CParseTree* phrase = Word(ID_VP, "");
             // The matching text is put on the child, so this row passes only if the text test
             // takes in the words below the phrase. The next row has the same shape with another
             // word and must fail.
             CParseTree* word = Word(ID_ADV, "duzy");
             word->GetSyntRoles().push_back(ID_MOD);
             phrase->InsertChild(word);
             return phrase;
         }, true},
        {"a phrase whose words begin as the text", [] {
             CParseTree* phrase = Word(ID_VP, "");
             CParseTree* word = Word(ID_ADV, "dom");
             word->GetSyntRoles().push_back(ID_MOD);
             phrase->InsertChild(word);
             return phrase;
         }, false},
        {"no current reading, a noun among the readings", [] {
             CParseTree* node = Ambiguous("kot", {{ID_VERB, 0}, {ID_NOUN, 0}});
             // Leaves the node with two readings and none of them current. The noun is the second
             // one, so a true answer means the category test looks through the readings and
             // doesn't stop at the first.
             node->SetSyntForm(nullptr);
             return node;
         }, true},
        {"a category outside the built-in ones", [] { return Word(kBuiltInIdLimit + 5, "kot"); }, false},
    };
    // Twice over, the second time with every answer already worked out once.
    for (int round = 0; round < 2; ++round) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            std::unique_ptr<CParseTree> node(row.node());
            any.SetNegated(false);
            EXPECT_EQ(any.Evaluate(node.get(), nullptr), row.expected);
            // The same combination and node are asked again with only the negation switched. An
            // answer kept from the first call with the negation already worked in would come back
            // wrong here.
            any.SetNegated(true);
            EXPECT_EQ(any.Evaluate(node.get(), nullptr), !row.expected);
        }
    }
}

// Checks the verdict twice: against the expected value in the row, and against what the condition
// really answers when evaluated on a null node.
TEST(ConditionVerdictTest, NoNodeVerdictAnswersAsTheEvaluation) {
    // Each condition as its verdict says on no node, or depending on more.
    auto anyOf = [](std::initializer_list<CCondition*> subs, bool negated) {
        auto* any = new CComboOrCond;
        for (CCondition* sub : subs) any->AddSubCondition(sub);
        any->SetNegated(negated);
        return any;
    };
    auto allOf = [](std::initializer_list<CCondition*> subs, bool negated) {
        auto* all = new CComboAndCond;
        for (CCondition* sub : subs) all->AddSubCondition(sub);
        all->SetNegated(negated);
        return all;
    };
    auto text = [](const char* t) {
        auto* surface = new CSurfaceCond;
        surface->SetText(t);
        return surface;
    };
    struct Row {
        const char* name;
        CCondition* condition;
        ConditionVerdict expected;
    };
    // Negation counts differently on no node. A negated category test stays kFalse, but a negated
    // combination flips its result: for ~NOUN|VERB both members are false, the alternative is
    // false, and the negation makes it kTrue. In the last row one member depends on more, yet the
    // other is already true, so the whole is kTrue.
    const Row rows[] = {
        {"a category test", IsA(ID_NOUN), ConditionVerdict::kFalse},
        {"a negated category test", IsA(ID_NOUN, true), ConditionVerdict::kFalse},
        {"a text", text("kot"), ConditionVerdict::kFalse},
        {"no node ($)", anyOf({IsA(ID_SYNT_ELEM)}, true), ConditionVerdict::kTrue},
        {"a negated alternative (~NOUN|VERB)", anyOf({IsA(ID_NOUN), IsA(ID_VERB)}, true), ConditionVerdict::kTrue},
        {"a conjunction with a negated member", allOf({IsA(ID_NP), anyOf({IsA(ID_PRON)}, true)}, false),
         ConditionVerdict::kFalse},
        {"a negated conjunction", allOf({IsA(ID_NP), text("kot")}, true), ConditionVerdict::kTrue},
        {"a category pair", new COrCondition(ID_NOUN, ID_VERB), ConditionVerdict::kFalse},
        {"a feature test", new CFeatureCond(1, nullptr), ConditionVerdict::kDepends},
        {"a feature test or no node", anyOf({new CFeatureCond(1, nullptr), anyOf({IsA(ID_SYNT_ELEM)}, true)}, false),
         ConditionVerdict::kTrue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CCondition> condition(row.condition);
        const ConditionVerdict verdict = VerdictForNoNode(condition.get());
        EXPECT_EQ(verdict, row.expected);
        // A verdict of kDepends promises no fixed answer, so there is nothing to compare the
        // evaluation with.
        if (verdict != ConditionVerdict::kDepends) {
            EXPECT_EQ(condition->Evaluate(nullptr, nullptr), verdict == ConditionVerdict::kTrue);
        }
    }
}

}  // namespace
