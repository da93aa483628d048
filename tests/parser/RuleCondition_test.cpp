// Tests of the rule conditions: the role-step walk with its commands, the
// node tests, negation, the combinations, the feature test and the archive
// round trip.
#include "RuleCondition.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "EngFeature.h"
#include "Feature.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Flag bit that marks a stored morph value as locked. The morph condition does not mask it out, so
// ID_F_NOM | kLock and ID_F_NOM count as different values.
constexpr int kLock = 0x400000;

// Without a parent the caller has to place the new node, in a unique_ptr or in the parse state.
// With a parent the node becomes one of its children, which is why callers can ignore the returned
// pointer.
CParseTree* Node(int category, int role = 0, CParseTree* parent = nullptr, int lexeme = 0) {
    return CreateTreeNode(lexeme, category, role, parent);
}

// The steps are given in stored order, which is the reverse of the walk: {ID_OBJ, ID_PRED} goes to
// the PRED child first and then to that node's OBJ child. No steps means the start node itself is
// tested.
std::unique_ptr<CCondition> IsA(int value, std::vector<int> steps, bool negated = false) {
    auto c = std::make_unique<CIsACondition>(value);
    c->SetSteps(steps);
    c->SetNegated(negated);
    return c;
}

// Accepts only an equal category, where IsA also accepts a parent category. An NP node passes
// IsA(ID_NOUN) but fails Exact(ID_NOUN).
std::unique_ptr<CCondition> Exact(int value, std::vector<int> steps) {
    auto c = std::make_unique<CExactCondition>(value);
    c->SetSteps(steps);
    return c;
}

// Separates two ways of having no node to test. A null start gives false before negation is
// considered, while a walk that fails from an existing node is an ordinary false that negation
// turns to true.
TEST(RuleCondition, NegationOfAMissingNodeAndOfAFailedWalk) {
    CParseState state;
    std::unique_ptr<CParseTree> leaf(Node(ID_NOUN));
    // Missing node: false whatever the negation.
    EXPECT_FALSE(IsA(ID_NOUN, {}, false)->Evaluate(nullptr, &state));
    EXPECT_FALSE(IsA(ID_NOUN, {}, true)->Evaluate(nullptr, &state));
    // A walk that fails (no PRED child) is false, negated true.
    EXPECT_FALSE(IsA(ID_NOUN, {ID_PRED}, false)->Evaluate(leaf.get(), &state));
    EXPECT_TRUE(IsA(ID_NOUN, {ID_PRED}, true)->Evaluate(leaf.get(), &state));
}

// Walks one tree on the stack and one on the input side. Every node has its own lexeme number, 1
// to 9, so a later check can tell exactly which node a walk reached.
TEST(RuleCondition, RoleStepsAndCommands) {
    CParseState state;
    // VP [ADV(MOD)] [VP(PRED) [VERB(PRED)] [NP(OBJ) [DET(MOD)] [NOUN(PRED)]]]
    auto* top = Node(ID_VP, 0, nullptr, 1);
    Node(ID_ADV, ID_MOD, top, 2);
    auto* vp = Node(ID_VP, ID_PRED, top, 3);
    Node(ID_VERB, ID_PRED, vp, 4);
    auto* np = Node(ID_NP, ID_OBJ, vp, 5);
    Node(ID_DET, ID_MOD, np, 6);
    Node(ID_NOUN, ID_PRED, np, 7);
    // RIGHT depends on where the start node's tree stands in the state, so both trees are inserted
    // before any row runs. Position -1 is on the stack and position 1 is in the input.
    ASSERT_TRUE(state.InsertAt(top, -1, FALSE));
    auto* inputWord = Node(ID_NP, 0, nullptr, 8);
    Node(ID_NOUN, ID_PRED, inputWord, 9);
    ASSERT_TRUE(state.InsertAt(inputWord, 1, FALSE));

    // ITER repeats the step stored just after it for as long as that step succeeds. {ID_ITER,
    // ID_PRED} from top goes to vp, then to the verb, and stops there because the verb has no PRED
    // child. {ID_MOD, ID_ITER, ID_PARENT} from np climbs through vp to top and then takes its MOD
    // child, the ADV. With ITER stored last there is no step for it to repeat, so the walk fails.
    struct Row {
        const char* name;
        CParseTree* start;
        std::vector<int> steps;  // stored order: applied last to first
        int exactCategory;       // category expected at the node reached; 0: walk fails
    } rows[] = {
        {"PRED child", top, {ID_PRED}, ID_VP},
        {"OBJ of PRED, last stored applied first", top, {ID_OBJ, ID_PRED}, ID_NP},
        {"ITER PRED reaches the deepest head", top, {ID_ITER, ID_PRED}, ID_VERB},
        {"ITER PRED on a leaf stays put", vp->GetChildren()[0], {ID_ITER, ID_PRED}, ID_VERB},
        {"FIRST", top, {ID_FIRST}, ID_ADV},
        {"LAST of PRED", top, {ID_LAST, ID_PRED}, ID_NP},
        {"PARENT", vp, {ID_PARENT}, ID_VP},
        {"PARENT of a root fails", top, {ID_PARENT}, 0},
        {"FIRST of a leaf fails", vp->GetChildren()[0], {ID_FIRST}, 0},
        {"ITER PARENT to the root, then MOD", np, {ID_MOD, ID_ITER, ID_PARENT}, ID_ADV},
        {"NP RIGHT: right-edge NP of a stack entry", top, {ID_NP, ID_RIGHT}, ID_NP},
        {"RIGHT on an input entry fails", inputWord, {ID_NP, ID_RIGHT}, 0},
        {"ITER stored last fails", top, {ID_PRED, ID_ITER}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Used as a test that any category of these trees passes, so its result tells only whether
        // the walk found a node.
        auto any = IsA(ID_CONCEPT, row.steps);
        EXPECT_EQ(any->Evaluate(row.start, &state), row.exactCategory != 0);
        // The exact test then tells which category was reached. It is left out for rows with 0,
        // where there is no node to compare.
        if (row.exactCategory) {
            EXPECT_TRUE(Exact(row.exactCategory, row.steps)->Evaluate(row.start, &state));
        }
    }
    // RIGHT reaches the NP itself (the lowest node beginning the run), whose lexeme is 5.
    CClassCond right;
    // RIGHT takes the category stored just before it as the one to look for, here ID_NP.
    right.SetSteps({ID_NP, ID_RIGHT});
    right.SetLexemeId(5);
    EXPECT_TRUE(right.Evaluate(top, &state));
    // RIGHT stored first takes the condition's value as its category.
    CClassCond rightByValue;
    // No step is stored before RIGHT here, so the category has to come from the value. The walk
    // must still end at the node with lexeme 5.
    rightByValue.SetValue(ID_NP);
    rightByValue.SetSteps({ID_RIGHT});
    rightByValue.SetLexemeId(5);
    EXPECT_TRUE(rightByValue.Evaluate(top, &state));
}

// A node can carry several readings. With a current reading only that one is tested; with none, a
// match in any reading is enough. The node here has an NP reading with lexeme 3 and a VERB reading
// with lexeme 4.
TEST(RuleCondition, CategoryTestsWithAndWithoutCurrentReading) {
    CParseState state;
    std::unique_ptr<CParseTree> node(Node(ID_NP, 0, nullptr, 3));
    auto* other = new CSyntForm;
    other->SetCategory(ID_VERB);
    other->SetLexemeId(4);
    // Node() has already made the first reading, so this one lands at index 1 and does not become
    // the current one.
    node->GetSyntForms().push_back(other);
    struct Row {
        const char* name;
        std::unique_ptr<CCondition> condition;
        bool withCurrent, withoutCurrent;
    } rows[] = {
        {"is-a a parent category", IsA(ID_NOUN, {}), true, true},
        {"is-a another reading's category", IsA(ID_VERB, {}), false, true},
        {"exact needs equality", Exact(ID_NOUN, {}), false, false},
        {"exact category", Exact(ID_NP, {}), true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one node and each leaves it without a current reading, so the first
        // reading is made current again for the next row.
        node->SetSyntForm(node->GetSyntForms()[0]);
        EXPECT_EQ(row.condition->Evaluate(node.get(), &state), row.withCurrent);
        node->SetSyntForm(nullptr);
        EXPECT_EQ(row.condition->Evaluate(node.get(), &state), row.withoutCurrent);
    }
    CClassCond lexeme;
    // Lexeme 4 belongs to the second reading, so the condition holds only once the current reading
    // is cleared.
    lexeme.SetLexemeId(4);
    node->SetSyntForm(node->GetSyntForms()[0]);
    EXPECT_FALSE(lexeme.Evaluate(node.get(), &state));
    node->SetSyntForm(nullptr);
    EXPECT_TRUE(lexeme.Evaluate(node.get(), &state));
}

// Covers the tests on a node's children and on its text, using an NP whose two children are "the"
// and "Dog".
TEST(RuleCondition, ChildAndSurfaceTests) {
    CParseState state;
    std::unique_ptr<CParseTree> np(Node(ID_NP));
    Node(ID_DET, ID_MOD, np.get())->SetText("the");
    Node(ID_NOUN, ID_PRED, np.get())->SetText("Dog");
    CHasChildPosCond second;
    second.SetRole(ID_PRED);
    // The index counts from 0, so 1 means the second child, which is the PRED noun.
    second.SetChildIndex(1);
    CHasChildPosCond beyond;
    beyond.SetRole(ID_PRED);
    // There are only two children, so index 2 is past the end. The answer must be false, not a
    // read beyond the list.
    beyond.SetChildIndex(2);
    CHasChildCond obj;
    obj.SetRole(ID_OBJ);
    CSurfaceCond exact;
    // The NP has no text of its own. Its surface is made from the texts of its children with a
    // space between them, and upper and lower case count as different.
    exact.SetText("the Dog");
    CSurfaceCond lower;
    lower.SetText("the dog");
    CHasAnyChildCond any;
    EXPECT_TRUE(second.Evaluate(np.get(), &state));
    EXPECT_FALSE(beyond.Evaluate(np.get(), &state));
    EXPECT_FALSE(obj.Evaluate(np.get(), &state));
    EXPECT_TRUE(exact.Evaluate(np.get(), &state));
    EXPECT_FALSE(lower.Evaluate(np.get(), &state));
    EXPECT_TRUE(any.Evaluate(np.get(), &state));
    // Child 0 is the determiner, a leaf, so it has no child to find.
    EXPECT_FALSE(any.Evaluate(np->GetChildren()[0], &state));
}

// The wanted value is compared as it is stored, lock bit included. A reading without forms and a
// form without the key both count as value 0, so a wanted 0 holds for them and ID_F_NOM does not.
TEST(RuleCondition, MorphConditionComparesAsStored) {
    CParseState state;
    struct Row {
        const char* name;
        bool addForm;
        int storedValue;  // 0: the form lacks the key
        int wanted;
        bool expected;
    } rows[] = {
        {"value 0 on a reading without forms", false, 0, 0, true},
        {"value 0 on a form lacking the key", true, 0, 0, true},
        {"same value", true, ID_F_NOM, ID_F_NOM, true},
        {"unlocked value against a locked one", true, ID_F_NOM | kLock, ID_F_NOM, false},
        {"locked value against the same locked one", true, ID_F_NOM | kLock, ID_F_NOM | kLock, true},
        {"value on a reading without forms", false, 0, ID_F_NOM, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> node(Node(ID_NOUN));
        if (row.addForm) {
            auto* form = new CMorphForm;
            // For 0 the key is left out altogether, which gives the row of a form lacking the key.
            if (row.storedValue) form->SetValue(ID_CASE, row.storedValue);
            node->GetSyntForm()->GetMorphForms().push_back(form);
        }
        CMorphCond condition;
        condition.SetAttribute(ID_CASE, row.wanted);
        EXPECT_EQ(condition.Evaluate(node.get(), &state), row.expected);
    }
    // No current reading: false.
    std::unique_ptr<CParseTree> bare(new CParseTree);
    CMorphCond zero;
    EXPECT_FALSE(zero.Evaluate(bare.get(), &state));
}

// An empty "or" is false and an empty "and" is true, and negation is applied to the combined
// result. The either-category condition differs from CIsACondition on a missing node: its false is
// still negated, so the negated form answers true.
TEST(RuleCondition, CombinationsAndNegation) {
    CParseState state;
    std::unique_ptr<CParseTree> noun(Node(ID_NOUN));
    // Hands the raw sub-conditions to c and returns c in a unique_ptr, so one owner releases the
    // whole group.
    auto make = [](CCondition* c, std::vector<CCondition*> subs, bool negated) {
        for (CCondition* s : subs) c->AddSubCondition(s);
        c->SetNegated(negated);
        return std::unique_ptr<CCondition>(c);
    };
    struct Row {
        const char* name;
        std::unique_ptr<CCondition> condition;
        CParseTree* node;
        bool expected;
    } rows[] = {
        {"empty or", make(new CComboOrCond, {}, false), noun.get(), false},
        {"empty or negated", make(new CComboOrCond, {}, true), noun.get(), true},
        {"empty and", make(new CComboAndCond, {}, false), noun.get(), true},
        {"and with a false member", make(new CComboAndCond, {new CIsACondition(ID_NOUN), new CIsACondition(ID_VERB)}, false), noun.get(), false},
        {"or with a true member", make(new CComboOrCond, {new CIsACondition(ID_VERB), new CIsACondition(ID_NOUN)}, false), noun.get(), true},
        {"plain condition", make(new CCondition, {}, false), nullptr, true},
        {"plain condition negated", make(new CCondition, {}, true), nullptr, false},
        {"either category", make(new COrCondition(ID_VERB, ID_NOUN), {}, false), noun.get(), true},
        {"either category, missing node", make(new COrCondition(ID_VERB, ID_NOUN), {}, false), nullptr, false},
        {"either category, missing node, negated", make(new COrCondition(ID_VERB, ID_NOUN), {}, true), nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.condition->Evaluate(row.node, &state), row.expected);
    }
}

// Each row builds a disjunction and asks it three times: twice as it is and once negated. The rows
// are chosen so that passing over an alternative because of its text or category would show if it
// changed the answer.
TEST(RuleCondition, TextAlternativesAnswerAsTheirTests) {
    // An alternative of texts skips those of another text without a call;
    // the answers stay those of the tests themselves.
    CParseState state;
    // This word has the text "most" and no children, so tests on a child by role have nothing to
    // reach here.
    std::unique_ptr<CParseTree> word(Node(ID_DET));
    word->SetText("most");
    std::unique_ptr<CParseTree> longWord(Node(ID_DET));
    // Longer than the other word, so that texts of equal length with a long common start can be
    // tried against it.
    longWord->SetText("mostly-a");
    std::unique_ptr<CParseTree> np(Node(ID_NP));
    Node(ID_DET, ID_MOD, np.get())->SetText("the");
    Node(ID_NOUN, ID_PRED, np.get())->SetText("Dog");
    // Like the helpers below, this returns a raw pointer that belongs to nobody until a
    // combination takes it as a sub-condition.
    auto text = [](const char* t, bool negated = false) {
        auto* c = new CSurfaceCond;
        c->SetText(t);
        c->SetNegated(negated);
        return static_cast<CCondition*>(c);
    };
    auto notNp = [] {
        auto* c = new CIsACondition(ID_NP);
        c->SetNegated(true);
        return static_cast<CCondition*>(c);
    };
    auto both = [](std::vector<CCondition*> subs) {
        auto* c = new CComboAndCond;
        for (CCondition* sub : subs) c->AddSubCondition(sub);
        return static_cast<CCondition*>(c);
    };
    auto anyOf = [](std::vector<CCondition*> subs) {
        auto* c = new CComboOrCond;
        for (CCondition* sub : subs) c->AddSubCondition(sub);
        return static_cast<CCondition*>(c);
    };
    // A negated disjunction: true when none of the given conditions holds, and so also true when
    // the child they ask about is missing.
    auto noneOf = [&](std::vector<CCondition*> subs) {
        CCondition* c = anyOf(subs);
        c->SetNegated(true);
        return c;
    };
    // The text of the child with the role.
    auto textAt = [&](int role, const char* t, bool negated = false) {
        // The cast back is valid because text() creates a CSurfaceCond and nothing else.
        auto* c = static_cast<CSurfaceCond*>(text(t, negated));
        c->SetSteps({role});
        return static_cast<CCondition*>(c);
    };
    auto isNp = [] { return static_cast<CCondition*>(new CIsACondition(ID_NP)); };
    // The negated text row shows why a text mismatch alone cannot rule an alternative out: "the
    // Dog" is not "many", so the negated test holds. "mostly-b" and "mostly-a" both have eight
    // characters and differ only in the last, so length and opening characters do not settle a
    // match. In the noneOf rows the PRED child is "Dog": excluding "Cat" and "Cow" leaves the
    // conjunction true, and excluding "Dog" makes it false.
    struct Row {
        const char* name;
        // Raw pointers, handed over to the disjunction inside the loop. A row can therefore be run
        // only once.
        std::vector<CCondition*> alternatives;
        CParseTree* node;
        // The answer without negation; the loop expects the opposite once the disjunction is
        // negated.
        bool expected;
    } rows[] = {
        {"word of one text", {text("many"), text("most")}, word.get(), true},
        {"word of none", {text("many"), text("Most")}, word.get(), false},
        {"text and no phrase", {both({text("many"), notNp()}), both({text("most"), notNp()})}, word.get(), true},
        {"text of a phrase that is excluded", {both({text("the Dog"), notNp()})}, np.get(), false},
        {"phrase of its whole text", {text("the"), text("the Dog")}, np.get(), true},
        {"phrase text longer than each", {text("the"), text("Dog")}, np.get(), false},
        {"negated text elsewhere", {text("most"), text("many", true)}, np.get(), true},
        {"text of a child by role", {text("many"), [&] { auto* c = static_cast<CSurfaceCond*>(text("Dog")); c->SetSteps({ID_PRED}); return static_cast<CCondition*>(c); }()}, np.get(), true},
        {"category after texts", {text("many"), new CIsACondition(ID_DET)}, word.get(), true},
        {"missing node", {text("most"), both({text("most"), notNp()})}, nullptr, false},
        {"alternative of another category left out",
         {both({new CIsACondition(ID_NOUN), text("most")}), both({new CIsACondition(ID_DET), text("most")})}, word.get(), true},
        {"only alternatives of another category hold",
         {both({new CIsACondition(ID_NOUN), text("most")}), both({new CIsACondition(ID_DET), text("many")})}, word.get(), false},
        {"the text only another category's alternative wants",
         {both({new CIsACondition(ID_NOUN), text("many")}), both({new CIsACondition(ID_DET), notNp()})}, word.get(), true},
        {"child texts inside single disjunctions, one holds",
         {both({isNp(), anyOf({textAt(ID_PRED, "Cat")})}), both({isNp(), anyOf({textAt(ID_PRED, "Dog")})})}, np.get(), true},
        {"child texts inside single disjunctions, none holds",
         {both({isNp(), anyOf({textAt(ID_PRED, "Cat")})}), both({isNp(), anyOf({textAt(ID_PRED, "dog")})})}, np.get(), false},
        {"child text with its phrase excluded", {both({notNp(), textAt(ID_PRED, "Dog")})}, np.get(), false},
        {"child of a missing role", {textAt(ID_CONJUNCT, "Dog"), both({isNp(), textAt(ID_COMPL, "the")})}, np.get(), false},
        {"texts of two different children", {textAt(ID_PRED, "the"), textAt(ID_MOD, "the")}, np.get(), true},
        {"child text negated", {both({isNp(), textAt(ID_PRED, "Dog", true)}), textAt(ID_MOD, "a")}, np.get(), false},
        {"disjunction of two child texts inside a conjunction",
         {both({isNp(), anyOf({textAt(ID_PRED, "Cat"), textAt(ID_PRED, "Dog")})})}, np.get(), true},
        {"child texts of a word that has no children", {textAt(ID_PRED, "most"), text("most")}, word.get(), true},
        {"texts alike in length and first characters", {text("mostly-b"), text("mostly-a")}, longWord.get(), true},
        {"none of the texts alike in their start", {text("mostly-b"), text("mostly-c")}, longWord.get(), false},
        {"phrase texts alike in their start", {text("the Dot"), text("the Dog")}, np.get(), true},
        {"negated single disjunction in a conjunction",
         {both({isNp(), [&] { auto* c = anyOf({textAt(ID_PRED, "Cat")}); c->SetNegated(true); return c; }()})}, np.get(), true},
        {"negated single disjunction of the child's text",
         {both({isNp(), [&] { auto* c = anyOf({textAt(ID_PRED, "Dog")}); c->SetNegated(true); return c; }()})}, np.get(), false},
        {"none of the child's texts, each behind the category",
         {both({isNp(), noneOf({both({isNp(), anyOf({textAt(ID_PRED, "Cat")})})}),
                noneOf({both({isNp(), anyOf({textAt(ID_PRED, "Cow")})})})})}, np.get(), true},
        {"one of the child's texts behind the category",
         {both({isNp(), noneOf({both({isNp(), anyOf({textAt(ID_PRED, "Cat")})})}),
                noneOf({both({isNp(), anyOf({textAt(ID_PRED, "Dog")})})})})}, np.get(), false},
        {"none of the word's texts", {both({new CIsACondition(ID_DET), noneOf({text("many")}), noneOf({text("few")})})}, word.get(), true},
        {"one of the word's texts", {both({new CIsACondition(ID_DET), noneOf({text("many")}), noneOf({text("most")})})}, word.get(), false},
        {"one of the phrase's texts", {both({isNp(), noneOf({text("the Cat")}), noneOf({text("the Dog")})})}, np.get(), false},
        {"texts of a missing child", {both({isNp(), noneOf({textAt(ID_COMPL, "a")}), noneOf({textAt(ID_COMPL, "b")})})}, np.get(), true},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so nothing worked out for one row's alternatives reaches the
        // next.
        CComboOrCond any;
        for (CCondition* c : row.alternatives) any.AddSubCondition(c);
        EXPECT_EQ(any.Evaluate(row.node, &state), row.expected);
        // A second answer from the alternatives worked out for the first.
        EXPECT_EQ(any.Evaluate(row.node, &state), row.expected);
        // Negation is switched on after two answers have been given, so whatever was kept from
        // them must not include the old setting.
        any.SetNegated(true);
        EXPECT_EQ(any.Evaluate(row.node, &state), !row.expected);
    }

    // One condition asked of nodes of several categories in turn.
    std::unique_ptr<CParseTree> noun(Node(ID_NOUN));
    noun->SetText("most");
    // The two alternatives ask for different categories and different texts: a noun "most" or a
    // determiner "many". A choice of alternatives made for one category would give wrong answers
    // for the other.
    CComboOrCond any;
    any.AddSubCondition(both({new CIsACondition(ID_NOUN), text("most")}));
    any.AddSubCondition(both({new CIsACondition(ID_DET), text("many")}));
    // The second round asks again after both categories have been seen.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(any.Evaluate(noun.get(), &state));
        EXPECT_FALSE(any.Evaluate(word.get(), &state));
        // Changing the text of the same node must change the answer, so the condition has to read
        // the node's present text each time.
        word->SetText("many");
        EXPECT_TRUE(any.Evaluate(word.get(), &state));
        // Restores the text, because the next round again expects false for the determiner.
        word->SetText("most");
    }
}

// The answer depends on the stack alone: it is the same for a null node, for a node outside the
// state and for the stack's own entry. A null node does not make it false, as it does for the
// category tests.
TEST(RuleCondition, FeatureConditionIgnoresTheNode) {
    // A feature that answers M-TRUE while the stack has no second entry.
    auto* feature = new CSyntpFeature;
    feature->SetTestedValue(0);
    auto* path = new CPath;
    // Position -2 is the second entry from the top of the stack, which does not exist until the
    // second insertion below.
    path->SetPrimer(new CPosPrimer(-2));
    feature->SetPath(path);
    CFeatureCond condition(kFeatTrue, feature);
    CParseState state;
    ASSERT_TRUE(state.InsertAt(Node(ID_NOUN), -1, FALSE));
    std::unique_ptr<CParseTree> other(Node(ID_VERB));
    EXPECT_TRUE(condition.Evaluate(nullptr, &state));
    EXPECT_TRUE(condition.Evaluate(other.get(), &state));
    EXPECT_TRUE(condition.Evaluate(state.GetAt(-1), &state));
    // With two entries the path finds a node at -2, so the feature no longer answers M-TRUE and
    // the same condition turns false.
    ASSERT_TRUE(state.InsertAt(Node(ID_NOUN), -1, FALSE));
    EXPECT_FALSE(condition.Evaluate(nullptr, &state));
}

// A path from the stack position through the steps.
CPath* PathAt(CPrimerPath* primer, std::vector<CPFunct*> steps = {}) {
    auto* path = new CPath;
    path->SetPrimer(primer);
    // The steps are added in the order of the list; with no steps the path is the primer alone.
    for (CPFunct* step : steps) path->AddStep(step);
    return path;
}

// Checks the classification of conditions, not their answers. A combination counts as only reading
// when its members do, so one member that does more is enough to make the whole answer false.
TEST(RuleCondition, WhichConditionsOnlyRead) {
    auto feature = [](CParserFeature* f, CPath* path, CPath* second = nullptr) -> CCondition* {
        f->SetPath(path);
        // The cast holds only for features with two paths, so a second path may be passed only
        // with a feature derived from CTwoPathFeature.
        if (second) static_cast<CTwoPathFeature*>(f)->SetSecondPath(second);
        return new CFeatureCond(kFeatTrue, f);
    };
    auto either = [](CCondition* a, CCondition* b) -> CCondition* {
        auto* any = new CComboOrCond;
        any->AddSubCondition(a);
        any->AddSubCondition(b);
        return any;
    };
    struct Row {
        const char* name;
        // A raw pointer, which is why the IsA rows call release(). The loop takes ownership when
        // it reaches the row.
        CCondition* condition;
        bool reads;
    };
    const Row rows[] = {
        {"a category test", IsA(ID_NOUN, {ID_PRED}).release(), true},
        {"a walk to a right edge", IsA(ID_NOUN, {ID_NP, ID_RIGHT}).release(), false},
        {"a condition of another class", new CCondition, false},
        {"a category feature on a stack path with steps",
         feature(new CSyntFeature, PathAt(new CPosPrimer(-1), {new CPRoleFunct(ID_PRED), new CPIterFunct(new CPLastFunct)})), true},
        {"a feature on a built tree", feature(new CSyntpFeature, PathAt(new CTreePrimer)), false},
        {"an agreement of two stack entries",
         feature(new CNpVpMatchFeature, PathAt(new CPosPrimer(-2)), PathAt(new CPosPrimer(-1))), true},
        {"an agreement that reads a verb frame",
         feature(new CNpVpPatMatchFeature, PathAt(new CPosPrimer(-2)), PathAt(new CPosPrimer(-1))), false},
        {"alternatives of which one does more", either(IsA(ID_NOUN, {}).release(), new CCondition), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CCondition> condition(row.condition);
        EXPECT_EQ(ConditionOnlyReads(condition.get()), row.reads);
    }
}

// Stores a negated conjunction with two members of different classes, reads it back, and compares
// its answer with that of the original.
TEST(RuleCondition, ArchiveRoundTrip) {
    auto* morph = new CMorphCond;
    morph->SetAttribute(ID_CASE, ID_F_NOM);
    // The morph test goes to the PRED child while the surface test stays on the start node, so the
    // evaluation below also depends on the steps being kept.
    morph->SetSteps({ID_PRED});
    auto* surface = new CSurfaceCond;
    surface->SetText("dog");
    CComboAndCond combo;
    combo.SetNegated(true);
    combo.AddSubCondition(morph);
    combo.AddSubCondition(surface);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&combo);
        // Closing writes out what the archive still buffers, and this must happen before the file
        // is read.
        ar.Close();
    }
    // Writing left the position at the end of the file, so reading has to start over from the
    // beginning.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // ReadObject creates a new object that belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CCondition> back(static_cast<CCondition*>(ar.ReadObject(RUNTIME_CLASS(CCondition))));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsNegated());
    ASSERT_EQ(back->GetSubConditions().size(), 2u);
    // The downcast gives null for an object of another class, so the next check shows that the
    // member came back as a CMorphCond and not just as a base condition.
    auto* morphBack = DYNAMIC_DOWNCAST(CMorphCond, back->GetSubConditions()[0]);
    ASSERT_NE(morphBack, nullptr);
    EXPECT_EQ(morphBack->GetSteps(), (std::vector<int>{ID_PRED}));

    // [NP [NOUN(PRED) nominative "dog"]]: both members hold, so the negated
    // combination is false; the original agrees.
    CParseState state;
    std::unique_ptr<CParseTree> np(Node(ID_NP));
    auto* noun = Node(ID_NOUN, ID_PRED, np.get());
    noun->SetMorphValue(ID_CASE, ID_F_NOM);
    np->SetText("dog");
    // False here needs the negation and both members intact. If the steps were lost, the morph
    // test would look at the NP, which has no case value; the conjunction would fail and its
    // negation would give true.
    EXPECT_FALSE(back->Evaluate(np.get(), &state));
    EXPECT_FALSE(combo.Evaluate(np.get(), &state));
}

// There is no expectation to check: a row passes when the delete returns. Each condition must be
// freed once even in a cycle, and the depth of the nesting must not turn into depth of calls.
TEST(RuleCondition, NestingsAreDestroyedWithoutRecursion) {
    const struct {
        const char* name;
        // Number of conditions in the chain, the top one included. Depth 1 skips the loop, so
        // linking back adds the top condition to itself; depth 2 gives two conditions that hold
        // each other.
        int depth;
        bool backToTop;
    } rows[] = {
        {"two conditions holding each other", 2, true},
        {"condition holding itself", 1, true},
        {"nesting deeper than the stack holds", 1000000, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* top = new CCondition;
        CCondition* inner = top;
        for (int i = 1; i < row.depth; ++i) {
            auto* next = new CCondition;
            inner->AddSubCondition(next);
            // Moves down to the new condition, so the chain grows in depth and each condition
            // holds a single member.
            inner = next;
        }
        if (row.backToTop) inner->AddSubCondition(top);
        delete top;
    }
}

}  // namespace
