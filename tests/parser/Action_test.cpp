// Tests of the parser actions: shifting in and out, attaching, empty
// categories and co-indexing, marks, reading pruning, reductions, the done
// action, equality, copies and the container's archive form.
#include "Action.h"

#include "fixtures/parser/ParserTestKit.h"

#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "Property.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using parser_kit::AddReading;
using parser_kit::StackLexemes;

namespace {

// Makes a leaf with one reading, which is also its current one. The tests hand the node to a parse
// state and never delete it themselves. Small lexeme numbers serve as labels by which a word is
// recognised later.
CParseTree* Word(int lexeme, int category = ID_NOUN) { return CreateTreeNode(lexeme, category, 0, nullptr); }

// A path with no steps names the node at the position itself. Negative positions count down from
// the top of the stack, with -1 as the top entry; positive ones count the input from its front,
// starting at 1.
CPath* PosPath(int position) {
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(position));
    return path;
}

std::vector<int> InputLexemes(const CParseState& state) {
    std::vector<int> ids;
    // Shifted-out words have no current reading: read their first one.
    for (int i = 1; i <= state.GetInputCount(); ++i) ids.push_back(state.GetAt(i)->GetSyntForms()[0]->GetLexemeId());
    return ids;
}

// Each pair is a position and the roles of the node found there, listed from the deepest entry to
// the top. Nothing is checked here, so tests can also build lists that the action must refuse. The
// caller owns the result.
CReduceAction* Reduce(int category, std::vector<std::pair<int, std::vector<int>>> primers) {
    auto* action = new CReduceAction;
    action->SetCategory(category);
    // The entries are created in their final number first and then filled in place through
    // references.
    action->GetPrimers().resize(primers.size());
    for (size_t i = 0; i < primers.size(); ++i) {
        action->GetPrimers()[i].SetPrimer(new CPosPrimer(primers[i].first));
        action->GetPrimers()[i].GetRoles() = primers[i].second;
    }
    return action;
}

TEST(Action, ShiftInSelectsTheReadingOfTheCategory) {
    CParseState state;
    CParseTree* word = Word(1, ID_VERB);
    // With no current reading the shift has to choose one itself. The verb comes first in the list
    // and the NP second, so simply taking the first reading would give lexeme 1 instead of 2.
    word->SetSyntForm(nullptr);
    AddReading(word, ID_NP, 2);
    ASSERT_TRUE(state.InsertAt(word, 1, TRUE));
    struct Row {
        const char* name;
        int id;
        int expected;
    } rows[] = {{"not a category or lexeme", ID_PRED, 1}, {"no such reading", ID_ADJ, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The two failures are kept apart: 1 when the identifier can never select a reading, 3
        // when this word has no reading of the category. In both cases the word stays in the
        // input.
        EXPECT_EQ(CShiftInAction(row.id).Apply(&state, true), row.expected);
        EXPECT_EQ(state.GetInputCount(), 1);
    }
    CShiftInAction shift(ID_NOUN);  // NP is-a NOUN; VERB is not
    EXPECT_EQ(shift.Apply(&state, true), 0);
    // The flag records that the last step was a shift; a partial shift out looks at it later.
    EXPECT_TRUE(state.GetShiftFlag());
    ASSERT_EQ(state.GetStackCount(), 1);
    EXPECT_EQ(state.GetAt(-1)->GetLexemeId(), 2);
    // The single word has gone to the stack, so a further shift finds nothing to take and gives 2.
    EXPECT_EQ(CShiftInAction(ID_NOUN).Apply(&state, true), 2);  // input empty
}

TEST(Action, ShiftOutReturnsEntriesToTheInput) {
    CParseState state;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
    ASSERT_TRUE(state.InsertAt(Word(9), 1, FALSE));
    // A count of 0 means the whole stack, not nothing.
    CShiftOutAction all(0);
    EXPECT_EQ(all.Apply(&state, true), 0);
    EXPECT_EQ(state.GetStackCount(), 0);
    // The entries go in front of the word that was still waiting and keep their order: a stack of
    // 1, 2, 3 before input 9 becomes 1, 2, 3, 9.
    EXPECT_EQ(InputLexemes(state), (std::vector<int>{1, 2, 3, 9}));
    // Going back to the input undoes the choice of reading, so the next shift can pick another
    // one.
    EXPECT_EQ(state.GetAt(1)->GetSyntForm(), nullptr);
}

// Taking back part of the stack straight after a shift is refused with 7 unless the action's own
// flag allows it. With the flag, or after some other step, two of three entries move and leave 1
// on the stack and 2, 3 in the input.
TEST(Action, PartialShiftOutRightAfterAShift) {
    struct Row {
        const char* name;
        bool shiftFlag;
        bool allowFlag;
        int expected;
    } rows[] = {
        {"after a shift", true, false, 7},
        {"after a shift, allowed", true, true, 0},
        {"after a reduction", false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
        // Set by hand, which stands for the step before without having to run it.
        state.SetShiftFlag(row.shiftFlag);
        CShiftOutAction two(2);
        two.SetFlag(row.allowFlag);
        EXPECT_EQ(two.Apply(&state, true), row.expected);
        if (row.expected == 0) {
            EXPECT_EQ(StackLexemes(state), (std::vector<int>{1}));
            EXPECT_EQ(InputLexemes(state), (std::vector<int>{2, 3}));
        }
    }
    CParseState small;
    ASSERT_TRUE(small.InsertAt(Word(1), -1, FALSE));
    // Two entries are asked for and one is there, so the result is 2.
    EXPECT_EQ(CShiftOutAction(2).Apply(&small, true), 2);
}

TEST(Action, AddAttachesBelowTheTarget) {
    CParseState state;
    CParseTree* np = Word(1, ID_NP);
    CreateTreeNode(2, ID_NOUN, ID_PRED, np);
    ASSERT_TRUE(state.InsertAt(np, -1, FALSE));
    ASSERT_TRUE(state.InsertAt(Word(3, ID_PP), -1, FALSE));
    CAddAction add;
    // The target is the NP below the top, and the primer names the PP on top of it. The PP must
    // leave the stack and become the last child of the NP, with the role given in the primer.
    add.SetPath(PosPath(-2));
    add.GetPrimers().resize(1);
    add.GetPrimers()[0].SetPrimer(new CPosPrimer(-1));
    add.GetPrimers()[0].GetRoles().push_back(ID_MOD);
    // Switched on beforehand so that the check after the action can see it being cleared.
    state.SetShiftFlag(true);
    EXPECT_EQ(add.Apply(&state, true), 0);
    EXPECT_FALSE(state.GetShiftFlag());
    ASSERT_EQ(state.GetStackCount(), 1);
    ASSERT_EQ(np->GetChildCount(), 2);
    EXPECT_EQ(np->GetChildren()[1]->GetLexemeId(), 3);
    EXPECT_EQ(np->GetChildren()[1]->GetParent(), np);
    EXPECT_TRUE(np->GetChildren()[1]->HasSyntRole(ID_MOD));

    // Below a leaf: 3 with or without the check.
    ASSERT_TRUE(state.InsertAt(Word(4), -1, FALSE));
    ASSERT_TRUE(state.InsertAt(Word(5), -1, FALSE));
    CAddAction toLeaf;
    // After two more words the target at -2 is word 4, which has no children. A leaf cannot take
    // one, and the refusal does not depend on the check argument. The stack must keep its three
    // entries.
    toLeaf.SetPath(PosPath(-2));
    toLeaf.GetPrimers().resize(1);
    toLeaf.GetPrimers()[0].SetPrimer(new CPosPrimer(-1));
    EXPECT_EQ(toLeaf.Apply(&state, false), 3);
    EXPECT_EQ(toLeaf.Apply(&state, true), 3);
    EXPECT_EQ(state.GetStackCount(), 3);
}

TEST(Action, EmptyCategoryAndCoIndexLinkNodes) {
    CParseState state;
    CParseTree* antecedent = Word(7, ID_NP);
    antecedent->SetMorphValue(ID_CASE, ID_F_NOM);
    ASSERT_TRUE(state.InsertAt(antecedent, -1, FALSE));
    CEmptyCatAction empty;
    empty.SetPath(PosPath(-1));
    // The new node goes in at this stack position; -1 makes it the top entry.
    empty.SetInsertionIndex(-1);
    EXPECT_EQ(empty.Apply(&state, true), 0);
    ASSERT_EQ(state.GetStackCount(), 2);
    CParseTree* trace = state.GetAt(-1);
    // The empty node repeats the lexeme and case of its antecedent, so later steps can treat it
    // like the phrase it stands for.
    EXPECT_EQ(trace->GetLexemeId(), 7);
    EXPECT_EQ(trace->GetMorphValue(ID_CASE), ID_F_NOM);
    // The link runs both ways: the new node points to the antecedent, and the antecedent lists it
    // in its IS-INDEXED property. Both ends have to agree.
    EXPECT_EQ(trace->GetRefTarget(), antecedent);
    auto* indexed = DYNAMIC_DOWNCAST(CIndexedProperty, antecedent->FindProperty(ID_IS_INDEXED));
    ASSERT_NE(indexed, nullptr);
    EXPECT_TRUE(indexed->ContainsNode(trace));

    // A second referrer joins the same IS-INDEXED list.
    ASSERT_TRUE(state.InsertAt(Word(8), -1, FALSE));
    CCoIndexAction coIndex;
    // With word 8 on top the antecedent has moved down to -3, the empty node being at -2. The
    // action links the top entry to the node its path finds.
    coIndex.SetPath(PosPath(-3));
    EXPECT_EQ(coIndex.Apply(&state, true), 0);
    EXPECT_EQ(state.GetAt(-1)->GetRefTarget(), antecedent);
    EXPECT_TRUE(indexed->ContainsNode(state.GetAt(-1)));
    EXPECT_EQ(antecedent->RemoveProperties(ID_IS_INDEXED) + 1, 1);

    // A path that finds no node gives 2, a place that does not exist gives 4. Index 0 is neither a
    // stack nor an input position and fails like one far below the stack.
    struct Row {
        const char* name;
        int path;
        int index;
        int expected;
    } rows[] = {{"no antecedent", -9, -1, 2}, {"index below the stack", -1, -9, 4}, {"index 0", -1, 0, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CEmptyCatAction bad;
        bad.SetPath(PosPath(row.path));
        bad.SetInsertionIndex(row.index);
        EXPECT_EQ(bad.Apply(&state, true), row.expected);
    }
}

TEST(Action, MarkSetsASimpleProperty) {
    CParseState state;
    CParseTree* word = Word(1);
    ASSERT_TRUE(state.InsertAt(word, -1, FALSE));
    CMarkAction mark;
    mark.SetPath(PosPath(-1));
    mark.SetProperty(ID_REMOVE_MARK, 4);
    EXPECT_EQ(mark.Apply(&state, true), 0);
    EXPECT_EQ(word->GetPropertyValue(ID_REMOVE_MARK), 4);
    // Marking again with another value replaces the old one: the node still has a single property,
    // now with value 5 instead of 4.
    mark.SetProperty(ID_REMOVE_MARK, 5);
    EXPECT_EQ(mark.Apply(&state, true), 0);
    EXPECT_EQ(word->GetProperties().size(), 1u);
    EXPECT_EQ(word->GetPropertyValue(ID_REMOVE_MARK), 5);
    // This property exists already as a CBoolProperty, not as the kind a mark sets, so the mark
    // gives 3 instead of overwriting it.
    word->AddProperty(new CBoolProperty(ID_PHRASE_TREE, true));
    CMarkAction other;
    other.SetPath(PosPath(-1));
    other.SetProperty(ID_PHRASE_TREE, 1);
    EXPECT_EQ(other.Apply(&state, true), 3);
    other.SetPath(PosPath(-2));
    // Position -2 does not exist in a stack of one, and this is found even with the check argument
    // off.
    EXPECT_EQ(other.Apply(&state, false), 2);
}

TEST(Action, CutAndLeavePruneReadings) {
    // Readings: NOUN (lexeme 1, forms NOM and GEN), VERB (2), ADJ (3).
    auto makeWord = [](bool current) {
        CParseTree* word = Word(1, ID_NOUN);
        // The reading comes with one form, which becomes the nominative. The genitive is added as
        // a second form, so a cut by case has something to remove and something to leave.
        auto* nom = word->GetSyntForm()->GetMorphForm(0);
        nom->SetValue(ID_CASE, ID_F_NOM);
        auto* gen = new CMorphForm;
        gen->SetValue(ID_CASE, ID_F_GEN);
        word->GetSyntForm()->GetMorphForms().push_back(gen);
        AddReading(word, ID_VERB, 2);
        AddReading(word, ID_ADJ, 3);
        // Without a current reading the word is still undecided, which is the state in which
        // pruning can work.
        if (!current) word->SetSyntForm(nullptr);
        return word;
    };
    // With key 0 whole readings are tested by category, otherwise single forms by value. No row
    // may end with an empty word: cutting ID_CONCEPT would take all three readings, and leaving
    // ID_PP would keep none, so both restore the list and give 2. Cutting the category of the
    // current reading, or a value no form has, gives 7. Once a reading is current, a leave only
    // reports 2 or 3.
    struct Row {
        const char* name;
        bool cut;
        bool current;
        int category, key, value;
        int expected;
        std::vector<int> lexemes;  // readings left
        size_t nounForms;          // forms of the first reading left
    } rows[] = {
        {"cut VERB", true, false, ID_VERB, 0, 0, 0, {1, 3}, 2},
        {"cut every category restores all", true, false, ID_CONCEPT, 0, 0, 2, {1, 2, 3}, 2},
        {"cut of the current reading's category", true, true, ID_NOUN, 0, 0, 7, {1, 2, 3}, 2},
        {"cut a form value", true, false, ID_NOUN, ID_CASE, ID_F_GEN, 0, {1, 2, 3}, 1},
        {"cut a value nobody has", true, false, ID_NOUN, ID_CASE, ID_F_ACC, 7, {1, 2, 3}, 2},
        {"leave NOUN", false, false, ID_NOUN, 0, 0, 0, {1}, 2},
        {"leave a form value", false, false, ID_NOUN, ID_CASE, ID_F_NOM, 0, {1, 2, 3}, 1},
        {"leave on a current NOUN reading", false, true, ID_NOUN, 0, 0, 2, {1, 2, 3}, 2},
        {"leave on a current reading of another category", false, true, ID_VERB, 0, 0, 3, {1, 2, 3}, 2},
        {"leave a category nobody has restores all", false, false, ID_PP, 0, 0, 2, {1, 2, 3}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        CParseTree* word = makeWord(row.current);
        ASSERT_TRUE(state.InsertAt(word, -1, FALSE));
        // Both branches of the conditional need a common type, so one of them is cast to the
        // shared base class.
        std::unique_ptr<CSimpleTagAction> action(row.cut ? static_cast<CSimpleTagAction*>(new CCutAction)
                                                         : new CLeaveAction);
        action->SetPath(PosPath(-1));
        action->SetTag(row.category, row.key, row.value);
        state.SetShiftFlag(true);
        EXPECT_EQ(action->Apply(&state, true), row.expected);
        // Pruning leaves the shift flag alone, unlike attaching or marking, which clear it.
        EXPECT_TRUE(state.GetShiftFlag());
        std::vector<int> lexemes;
        for (CSyntForm* form : word->GetSyntForms()) lexemes.push_back(form->GetLexemeId());
        EXPECT_EQ(lexemes, row.lexemes);
        // Forms are counted for the first reading left. Leaving the nominative reduces the noun to
        // one form and keeps the verb and adjective readings, which are of another category.
        EXPECT_EQ(word->GetSyntForms()[0]->GetMorphForms().size(), row.nounForms);
    }
}

TEST(Action, ReduceBuildsANewNode) {
    CParseState state;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
    // The three stack entries become children in the order of the list. The new node takes its
    // lexeme from the one with the role ID_PRED, here the middle word, so 2 is expected.
    std::unique_ptr<CReduceAction> vp(Reduce(ID_VP, {{-3, {ID_MOD}}, {-2, {ID_PRED}}, {-1, {ID_OBJ}}}));
    EXPECT_EQ(vp->Apply(&state, true), 0);
    ASSERT_EQ(state.GetStackCount(), 1);
    CParseTree* node = state.GetAt(-1);
    EXPECT_EQ(node->GetCategory(), ID_VP);
    EXPECT_EQ(node->GetLexemeId(), 2);
    ASSERT_EQ(node->GetChildCount(), 3);
    EXPECT_TRUE(node->GetChildren()[0]->HasSyntRole(ID_MOD));
    EXPECT_TRUE(node->GetChildren()[1]->HasSyntRole(ID_PRED));
    EXPECT_EQ(node->GetChildren()[2]->GetParent(), node);
}

// The list must be sound before anything moves: it is not empty, its positions rise towards the
// top, there is no second head, ID_SAME stands only in first place, each entry has roles that
// really are roles, and each position exists. Position -4 fails with three entries on the stack.
// These cases give 1.
TEST(Action, ReduceStackCheck) {
    struct Row {
        const char* name;
        CReduceAction* action;
        int expected;
    } rows[] = {
        {"no primers", Reduce(ID_NP, {}), 1},
        {"out of order", Reduce(ID_NP, {{-1, {ID_MOD}}, {-2, {ID_PRED}}}), 1},
        {"two heads", Reduce(ID_NP, {{-2, {ID_PRED}}, {-1, {ID_PRED}}}), 1},
        {"SAME in second place", Reduce(ID_NP, {{-2, {ID_MOD, ID_SAME}}, {-1, {ID_PRED}}}), 1},
        {"no roles", Reduce(ID_NP, {{-2, {}}, {-1, {ID_PRED}}}), 1},
        {"not a role", Reduce(ID_NP, {{-2, {ID_NOUN}}, {-1, {ID_PRED}}}), 1},
        {"not on the stack", Reduce(ID_NP, {{-4, {ID_MOD}}, {-1, {ID_PRED}}}), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes over the action that the table created, so it is freed at the end of its row.
        std::unique_ptr<CReduceAction> action(row.action);
        CParseState state;
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
        EXPECT_EQ(action->Apply(&state, true), row.expected);
        // A refused reduction must leave the stack exactly as it was, since the parser may go on
        // from it.
        EXPECT_EQ(StackLexemes(state), (std::vector<int>{1, 2, 3}));
    }
    std::unique_ptr<CReduceAction> deep(Reduce(ID_NP, {{-1, {ID_PRED}}}));
    // The list is fine here but the place for the result is not, which has its own result, 4.
    deep->SetInsertionIndex(-5);
    CParseState state;
    ASSERT_TRUE(state.InsertAt(Word(1), -1, FALSE));
    EXPECT_EQ(deep->Apply(&state, true), 4);
}

TEST(Action, ReduceAdjoinsToAHost) {
    struct Row {
        const char* name;
        bool hostIsLeaf;
    } rows[] = {{"inner host takes the child", false}, {"leaf host heads a new node", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        CParseTree* host = Word(1, ID_NP);
        if (!row.hostIsLeaf) CreateTreeNode(5, ID_NOUN, ID_PRED, host);
        ASSERT_TRUE(state.InsertAt(host, -1, FALSE));
        ASSERT_TRUE(state.InsertAt(Word(2, ID_PP), -1, FALSE));
        // ID_SAME marks the entry as the host of the others, which are attached to it without
        // building a phrase from scratch.
        std::unique_ptr<CReduceAction> action(Reduce(ID_NP, {{-2, {ID_SAME}}, {-1, {ID_MOD}}}));
        EXPECT_EQ(action->Apply(&state, true), 0);
        ASSERT_EQ(state.GetStackCount(), 1);
        // A leaf cannot take children, so a new node is put above it and the host becomes its head
        // with ID_PRED. A host with children is extended itself and stays the same object on the
        // stack.
        if (row.hostIsLeaf) {
            CParseTree* top = state.GetAt(-1);
            EXPECT_NE(top, host);
            EXPECT_EQ(top->GetChildren()[0], host);
            EXPECT_TRUE(host->HasSyntRole(ID_PRED));
        } else {
            EXPECT_EQ(state.GetAt(-1), host);
            ASSERT_EQ(host->GetChildCount(), 2);
            EXPECT_EQ(host->GetChildren()[1]->GetLexemeId(), 2);
        }
    }
    // A single SAME primer takes the node off and puts it back.
    CParseState state;
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
    std::unique_ptr<CReduceAction> move(Reduce(ID_NP, {{-1, {ID_SAME}}}));
    // With nothing to attach, the reduction is just a move: word 2 is taken off the top and put
    // back at -2, below word 1, so the stack reads 2, 1.
    move->SetInsertionIndex(-2);
    EXPECT_EQ(move->Apply(&state, true), 0);
    EXPECT_EQ(StackLexemes(state), (std::vector<int>{2, 1}));
}

TEST(Action, AdjoinAttachesInsideATreeAndPutsTheResultBack) {
    // Stack: [VP [VERB(PRED)] [NP(OBJ)]] and a PP on top; adjoin the PP to the NP.
    CParseState state;
    CParseTree* vp = Word(1, ID_VP);
    CreateTreeNode(2, ID_VERB, ID_PRED, vp);
    CParseTree* np = CreateTreeNode(3, ID_NP, ID_OBJ, vp);
    ASSERT_TRUE(state.InsertAt(vp, -1, FALSE));
    ASSERT_TRUE(state.InsertAt(Word(4, ID_PP), -1, FALSE));
    CAdjoinAction adjoin;
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(-2));
    // The path starts at the VP and steps down to its child with the role ID_OBJ, so the target
    // lies inside a tree and not on the stack.
    path->AddStep(new CPRoleFunct(ID_OBJ));
    adjoin.SetPath(path);
    // The role the old NP gets inside the new node. Its former role, ID_OBJ, must pass to the new
    // node, or the VP would lose its object.
    adjoin.SetRole(ID_PRED);
    adjoin.SetCategory(ID_NP);
    adjoin.GetPrimers().resize(1);
    adjoin.GetPrimers()[0].SetPrimer(new CPosPrimer(-1));
    adjoin.GetPrimers()[0].GetRoles().push_back(ID_MOD);
    // The chained mark runs twice: inside the reduction and afterwards.
    auto* mark = new CMarkAction;
    mark->SetPath(PosPath(-1));
    mark->SetProperty(ID_REMOVE_MARK, 1);
    adjoin.SetChained(mark);
    EXPECT_EQ(adjoin.Apply(&state, true), 0);
    // Applying must leave the action's own list as it was given, with no trace of the host that
    // takes part in the reduction.
    EXPECT_EQ(adjoin.GetPrimers().size(), 1u);
    ASSERT_EQ(state.GetStackCount(), 1);
    // The PP is used up and the VP is back as the only entry, the same object as before.
    EXPECT_EQ(state.GetAt(-1), vp);
    ASSERT_EQ(vp->GetChildCount(), 2);
    // The new NP stands exactly where the old one stood, as second child of the VP. Below it come
    // the old NP as head and then the PP with lexeme 4.
    CParseTree* result = vp->GetChildren()[1];
    EXPECT_EQ(result->GetCategory(), ID_NP);
    EXPECT_TRUE(result->HasSyntRole(ID_OBJ));
    ASSERT_EQ(result->GetChildCount(), 2);
    EXPECT_EQ(result->GetChildren()[0], np);
    EXPECT_TRUE(np->HasSyntRole(ID_PRED));
    EXPECT_EQ(result->GetChildren()[1]->GetLexemeId(), 4);
    EXPECT_EQ(result->GetParent(), vp);

    // A path that finds nothing: 2, nothing changed.
    CAdjoinAction missing;
    missing.SetPath(PosPath(-5));
    EXPECT_EQ(missing.Apply(&state, true), 2);
}

TEST(Action, AdjoinToAStackEntryKeepsItsPlace) {
    CParseState state;
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(state.InsertAt(Word(i, ID_NP), -1, FALSE));
    ASSERT_TRUE(state.InsertAt(Word(3, ID_PP), -1, FALSE));
    CAdjoinAction adjoin;
    // The target is a stack entry here, with no parent to hang the result on. The result takes the
    // place of words 2 and 3, while word 1 below it does not move.
    adjoin.SetPath(PosPath(-2));
    adjoin.SetRole(ID_PRED);
    adjoin.GetPrimers().resize(1);
    adjoin.GetPrimers()[0].SetPrimer(new CPosPrimer(-1));
    adjoin.GetPrimers()[0].GetRoles().push_back(ID_MOD);
    EXPECT_EQ(adjoin.Apply(&state, true), 0);
    ASSERT_EQ(state.GetStackCount(), 2);
    EXPECT_EQ(state.GetAt(-2)->GetLexemeId(), 1);
    EXPECT_EQ(state.GetAt(-1)->GetChildCount(), 2);
    // The lexeme comes from the old entry, because that one was given the role ID_PRED.
    EXPECT_EQ(state.GetAt(-1)->GetLexemeId(), 2);
}

TEST(Action, DoneGathersEverythingIntoOneSentence) {
    {
        CParseState state;
        ASSERT_TRUE(state.InsertAt(Word(1, ID_NOUN), -1, FALSE));
        // Even a single word is wrapped, so the result has the category ID_SNT and the word
        // becomes its head.
        EXPECT_EQ(CDoneAction().Apply(&state, true), 0);
        ASSERT_EQ(state.GetStackCount(), 1);
        CParseTree* snt = state.GetAt(-1);
        EXPECT_EQ(snt->GetCategory(), ID_SNT);
        ASSERT_EQ(snt->GetChildCount(), 1);
        EXPECT_TRUE(snt->GetChildren()[0]->HasSyntRole(ID_PRED));
    }
    // The head is chosen by category and not by position: a VP comes before NPs, of two VPs the
    // deeper one is taken, and without a ranked category the bottom entry serves. Lexemes are
    // numbered from the bottom, so headLexeme also tells the place.
    struct Row {
        const char* name;
        std::vector<int> categories;  // bottom to top
        int headLexeme;
    } rows[] = {
        {"VP heads NP VP NP", {ID_NP, ID_VP, ID_NP}, 2},
        {"two VPs: the deeper", {ID_VP, ID_VP}, 1},
        {"no ranked entry: the bottom", {ID_ADJ, ID_ADV}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        for (size_t i = 0; i < row.categories.size(); ++i)
            ASSERT_TRUE(state.InsertAt(Word(static_cast<int>(i) + 1, row.categories[i]), -1, FALSE));
        EXPECT_EQ(CDoneAction().Apply(&state, true), 0);
        ASSERT_EQ(state.GetStackCount(), 1);
        CParseTree* snt = state.GetAt(-1);
        EXPECT_EQ(snt->GetCategory(), ID_SNT);
        ASSERT_EQ(snt->GetChildCount(), static_cast<int>(row.categories.size()));
        // The head must have ID_PRED and the other children must not, so a sentence with two heads
        // fails as well.
        for (CParseTree* child : snt->GetChildren())
            EXPECT_EQ(child->HasSyntRole(ID_PRED), child->GetLexemeId() == row.headLexeme) << child->GetLexemeId();
        EXPECT_EQ(snt->GetLexemeId(), row.headLexeme);
    }
    // Input words are moved onto the stack first.
    CParseState state;
    ASSERT_TRUE(state.InsertAt(Word(1, ID_NP), -1, FALSE));
    // Position 1 puts the verb into the input, so the action starts with one word on each side and
    // must end with both below one node.
    ASSERT_TRUE(state.InsertAt(Word(2, ID_VERB), 1, FALSE));
    EXPECT_EQ(CDoneAction().Apply(&state, true), 0);
    EXPECT_EQ(state.GetInputCount(), 0);
    EXPECT_EQ(state.GetAt(-1)->GetChildCount(), 2);
}

TEST(Action, EqualityIgnoresTheFlagByte) {
    CShiftOutAction a(2), b(2), c(3);
    // The flag is the only difference between the first two actions; the third has another count
    // and must be unequal.
    b.SetFlag(true);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
    CShiftInAction shift(ID_NOUN);
    EXPECT_FALSE(shift.IsEqual(&a));
    a.SetChained(new CShiftInAction(ID_NOUN));
    // A chain on one side only makes the actions different. Once both have one, the chained
    // actions are compared by content, since they are separate objects.
    EXPECT_FALSE(a.IsEqual(&b));
    b.SetChained(new CShiftInAction(ID_NOUN));
    EXPECT_TRUE(a.IsEqual(&b));
    // The third reduction differs from the others in a single role, which must be enough to make
    // it unequal.
    std::unique_ptr<CReduceAction> r1(Reduce(ID_NP, {{-1, {ID_PRED}}})), r2(Reduce(ID_NP, {{-1, {ID_PRED}}})),
        r3(Reduce(ID_NP, {{-1, {ID_MOD}}}));
    EXPECT_TRUE(r1->IsEqual(r2.get()));
    EXPECT_FALSE(r1->IsEqual(r3.get()));
    EXPECT_TRUE(CDoneAction().IsKind(0));
    EXPECT_TRUE(r1->IsKind(11));
    EXPECT_FALSE(r1->IsKind(0));
}

TEST(Action, ChainedActionRunsAfterSuccess) {
    CParseState state;
    ASSERT_TRUE(state.InsertAt(Word(1), 1, FALSE));
    CShiftInAction shift(ID_NOUN);
    auto* mark = new CMarkAction;
    // Before the shift the stack is empty and this path would find nothing. The mark can succeed
    // only because the chained action runs after the shift has put the word there.
    mark->SetPath(PosPath(-1));
    mark->SetProperty(ID_REMOVE_MARK, 1);
    shift.SetChained(mark);
    EXPECT_EQ(shift.Apply(&state, true), 0);
    EXPECT_EQ(state.GetAt(-1)->GetPropertyValue(ID_REMOVE_MARK), 1);
    EXPECT_FALSE(state.GetShiftFlag());  // the mark cleared it
}

// The archive bytes of an action, which hold every field a copy must keep.
std::vector<BYTE> ArchiveBytes(const CAction* action) {
    CMemFile file;
    {
        // The inner block ends the archive before the file is read; closing it writes out what is
        // still buffered.
        CArchive ar(&file, CArchive::store);
        // Writes the class along with the fields, so two actions of different classes do not give
        // equal bytes.
        ar.WriteObject(action);
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(size);
    // Writing left the position at the end of the file, so it has to go back before the bytes are
    // read.
    file.SeekToBegin();
    if (size) file.Read(bytes.data(), static_cast<UINT>(size));
    return bytes;
}

// Reductions over plain positions are copied field by field, the others
// through the archive: either way the copy is a new object whose archive
// form is the original's.
TEST(Action, CopiesKeepEveryField) {
    struct Row {
        const char* name;
        CAction* action;
    };
    auto* plain = Reduce(ID_VP, {{-2, {ID_MOD, ID_SUBJ}}, {-1, {ID_PRED}}});
    // The lexeme, the index and the flag are all set away from what the other rows use, so a copy
    // that forgets one of them gives different bytes.
    plain->SetLexemeId(0x10200007);
    plain->SetInsertionIndex(2);
    plain->SetFlag(true);
    auto* withoutPrimer = Reduce(ID_NP, {{-1, {ID_PRED}}});
    // An entry whose primer is null must come through as an empty entry and not be skipped.
    withoutPrimer->GetPrimers().emplace_back();
    auto* restricted = Reduce(ID_NP, {{-1, {ID_PRED}}});
    restricted->GetPrimers().front().SetPrimer(new CRestrPrimer(new CPSimpleRestr(ID_NOUN), 1));
    auto* chained = Reduce(ID_VP, {{-1, {ID_PRED}}});
    chained->SetChained(new CDoneAction);
    auto* adjoin = new CAdjoinAction;
    adjoin->SetPath(PosPath(-2));
    adjoin->SetRole(ID_MOD);
    adjoin->GetPrimers().resize(1);
    adjoin->GetPrimers().front().SetPrimer(new CPosPrimer(-1));
    const Row rows[] = {
        {"plain reduction with lexeme, index and flag", plain},
        {"entry without a primer", withoutPrimer},
        {"restricted primer", restricted},
        {"chained action", chained},
        {"adjunction", adjoin},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CAction> copy(CloneAction(row.action));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), row.action);
        EXPECT_EQ(copy->GetRuntimeClass(), row.action->GetRuntimeClass());
        // Comparing the archive form covers the flag too, which the equality of actions ignores.
        EXPECT_EQ(ArchiveBytes(copy.get()), ArchiveBytes(row.action));
        if (auto* reduce = dynamic_cast<CReduceAction*>(row.action)) {
            auto* copied = static_cast<CReduceAction*>(copy.get());
            // The primers have to be separate objects, because the original and the copy are
            // deleted independently. Entries without a primer are passed over, since both pointers
            // are null there.
            for (size_t i = 0; i < reduce->GetPrimers().size(); ++i)
                if (reduce->GetPrimers()[i].GetPrimer())
                    EXPECT_NE(copied->GetPrimers()[i].GetPrimer(), reduce->GetPrimers()[i].GetPrimer());
        }
        // The original goes first while the copy is still alive, and the copy follows at the end
        // of the row.
        delete row.action;
    }
    EXPECT_EQ(CloneAction(nullptr), nullptr);
}

TEST(Action, CopiesAndContainerArchive) {
    auto* reduce = Reduce(ID_VP, {{-2, {ID_MOD}}, {-1, {ID_PRED}}});
    reduce->SetChained(new CDoneAction);
    std::unique_ptr<CAction> copy(CloneAction(reduce));
    EXPECT_TRUE(ActionsEqual(copy.get(), reduce));

    CActionCont cont;
    // The container takes the action over, so the test does not delete it. The copy made above
    // stays outside and is freed by its own pointer.
    EXPECT_EQ(cont.Add(reduce), reduce);
    CAction* duplicate = CloneAction(reduce);
    EXPECT_EQ(cont.Add(duplicate), reduce);  // the duplicate is deleted
    auto* cut = new CCutAction;
    cut->SetPath(PosPath(-1));
    cut->SetTag(ID_VERB, ID_CASE, ID_F_NOM);
    cont.Add(cut);
    cont.Add(new CIllegalAction);
    EXPECT_EQ(cont.GetActions().size(), 3u);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        cont.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CActionCont back;
    back.Serialize(ar);
    // The loop below reads three elements from each list, so a wrong size must end the test here.
    ASSERT_EQ(back.GetActions().size(), 3u);
    // The order has to survive as well as the content, because the actions are compared by index.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(ActionsEqual(back.GetActions()[i], cont.GetActions()[i])) << i;
    auto* illegal = DYNAMIC_DOWNCAST(CIllegalAction, back.GetActions()[2]);
    ASSERT_NE(illegal, nullptr);
    CParseState state;
    // The diagnosis gives 6, but applying the action still gives 0, so a caller cannot recognise
    // an illegal action by the result of Apply.
    EXPECT_EQ(illegal->Diagnose(&state), 6);
    EXPECT_EQ(illegal->Apply(&state, true), 0);
}

// A destructor that simply deleted its chained action would go round forever in a ring and would
// need a million nested calls for the long chain. Taking the links apart in a loop avoids both,
// provided it notices a link back to an action already dealt with.
TEST(Action, ChainsAreDestroyedWithoutRecursion) {
    const struct {
        const char* name;
        int length;
        bool backToFirst;
    } rows[] = {
        {"two actions chained to each other", 2, true},
        {"action chained to itself", 1, true},
        {"chain longer than the stack holds", 1000000, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* first = new CShiftInAction;
        CParserAction* last = first;
        // Starts at 1 because the first action exists already. With length 1 the loop is skipped,
        // last is still first, and the action below is chained to itself.
        for (int i = 1; i < row.length; ++i) {
            auto* next = new CShiftInAction;
            last->SetChained(next);
            last = next;
        }
        if (row.backToFirst) last->SetChained(first);
        delete first;  // must neither recurse without end nor delete one twice
    }
}

}  // namespace

// The actions the parse loop applies without a copy: applying one leaves it
// as its copy was, and only plain reductions qualify.
TEST(Action, PlainReductionsApplyInPlace) {
    struct Row {
        const char* name;
        // A function instead of a finished action, so each one is created only when its row runs
        // and is owned from that moment.
        std::function<CAction*()> make;
        bool inPlace;
    } rows[] = {
        {"plain reduction", [] { return Reduce(ID_VP, {{-2, {ID_PRED}}, {-1, {ID_OBJ}}}); }, true},
        {"with a chained action",
         [] {
             CReduceAction* reduce = Reduce(ID_VP, {{-2, {ID_PRED}}, {-1, {ID_OBJ}}});
             reduce->SetChained(new CShiftOutAction(1));
             return reduce;
         },
         false},
        {"with a restricted primer",
         [] {
             CReduceAction* reduce = Reduce(ID_VP, {{-2, {ID_PRED}}, {-1, {ID_OBJ}}});
             // The position -2 is the same as before; it is the kind of primer alone that rules
             // the reduction out.
             reduce->GetPrimers()[0].SetPrimer(new CRestrPrimer(nullptr, -2));
             return reduce;
         },
         false},
        {"an adjunction", [] { return new CAdjoinAction; }, false},
        {"a take-back", [] { return new CShiftOutAction(1); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CAction> action(row.make());
        EXPECT_EQ(AppliesInPlace(action.get()), row.inPlace);
        // The other rows only have to be refused. They are not applied, so an adjunction without
        // path or primers does no harm here.
        if (!row.inPlace) continue;
        // The copy has to be made before the action is applied, as it is the only record of how
        // the action looked.
        std::unique_ptr<CAction> before(CloneAction(action.get()));
        CParseState state;
        // Three words for a reduction of two, so the positions -2 and -1 exist and one entry stays
        // below.
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(i), -1, FALSE));
        EXPECT_EQ(ApplyAction(action.get(), &state, true), 0);
        // If applying changed the action, a second use without a copy would start from different
        // contents.
        EXPECT_TRUE(ActionsEqual(action.get(), before.get()));
    }
    EXPECT_FALSE(AppliesInPlace(nullptr));
}
