// Tests of the reading operations and the word-node operations of the tree
// toolkit, with fake taggers of an English-Polish pair.
#include "ParseTreeTools.h"

#include "CategoryIds.h"
#include "FakeLexicon.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "WordFormGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using fake::EngLexeme;
using fake::PolLexeme;
using T = ParseTreeTools;

// Appends a reading at the end of the node's list and returns it. It does not make the reading
// current, so a caller that wants one chosen must call SetSyntForm itself.
CSyntForm* AddReading(CParseTree* node, int lexemeId, int category)
{
    CSyntForm* reading = new CSyntForm;
    reading->SetLexemeId(lexemeId);
    reading->SetCategory(category);
    node->GetSyntForms().push_back(reading);
    return reading;
}

// A node with one Polish reading per category (lexemes 1, 2, ...), the
// reading at index `current` current (-1: none).
CParseTree* MakeNode(const std::vector<int>& categories, int current)
{
    // Lexeme numbers follow the position: MakeNode({V, N0, A}, 2) gives Polish lexemes 1, 2 and 3
    // and makes the adjective, lexeme 3, current.
    CParseTree* node = new CParseTree;
    for (size_t i = 0; i < categories.size(); ++i)
        AddReading(node, PolLexeme(static_cast<int>(i) + 1), categories[i]);
    // A negative index skips SetSyntForm, which is how rows start without a chosen reading. A
    // non-negative index must be below the number of categories, as it is not checked here.
    if (current >= 0)
        node->SetSyntForm(node->GetSyntForms()[static_cast<size_t>(current)]);
    return node;
}

// Collects the categories in list order, so comparing the result checks which readings are left
// and also their order.
std::vector<int> CategoriesOf(CParseTree* node)
{
    std::vector<int> out;
    for (CSyntForm* r : node->GetSyntForms())
        out.push_back(r->GetCategory());
    return out;
}

// Finds the current reading by pointer, not by category or lexeme, so two noun readings of one
// node can be told apart. The result is -1 when the current reading is not in the list.
int CurrentIndex(CParseTree* node)
{
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    for (size_t i = 0; i < readings.size(); ++i)
        if (readings[i] == node->GetSyntForm())
            return static_cast<int>(i);
    return -1;
}

// Counts instead of only looking for a match, so that a test can tell one mark from a mark added
// twice. Null entries in the list are skipped.
int CountProperties(CParseTree* node, int type)
{
    int n = 0;
    for (CProperty* p : node->GetProperties())
        if (p != nullptr && p->GetType() == type)
            ++n;
    return n;
}

// Short names keep the tables readable. The rows rely on N0 being a kind of N but not the reverse:
// keeping N in {V, N0, A} leaves {N0}.
constexpr int V = ID_VERB, N = ID_NOUN, N0 = ID_NOUN0, A = ID_ADJ, AV = ID_ADV;

// Lets a table row name its operation as data; RunOp turns each value into the matching call.
enum class Op { Keep, Remove, HasAlternative, HasOther, SelectOfCategory, SelectExact };

// One operation on one node, with the state expected afterwards. The last two fields have
// defaults, so most rows leave them out; a row that sets englishReading must also spell out
// removed before it.
struct ReadingRow {
    const char* name;
    Op op;
    std::vector<int> categories;
    int current;
    // Not used by HasOther, whose rows pass 0.
    int category;
    bool expected;
    std::vector<int> categoriesAfter;
    // An index into the list as it is after the operation. Keeping nouns in {V, N, N} leaves {N,
    // N}, so 0 here means the reading that used to be at index 1.
    int currentAfter;
    bool removed = false;        // the node carries a removal mark
    int englishReading = -1;     // this reading gets an English lexeme
};

// Both queries and changing operations return bool, so a single function can serve the whole
// table. HasOther takes no category and ignores the argument.
bool RunOp(Op op, CParseTree* node, int category)
{
    switch (op) {
    case Op::Keep: return T::KeepReadingsOfCategory(node, category);
    case Op::Remove: return T::RemoveReadingOfCategory(node, category);
    case Op::HasAlternative: return T::HasAlternativeReadingOfCategory(node, category);
    case Op::HasOther: return T::HasReadingOfOtherCategory(node);
    case Op::SelectOfCategory: return T::SelectReadingOfCategory(node, category);
    case Op::SelectExact: return T::SelectReadingOfExactCategory(node, category);
    }
    // Every enumerator returns inside the switch; this only gives the function a value on the path
    // past it.
    return false;
}

// Each row checks the answer, the remaining readings and the current reading, so an operation that
// refuses must also be shown to leave the list alone.
TEST(TreeReadings, ReadingOperationsTable)
{
    // Some rows pin down less obvious rules. Removing N from {V, N, N0} takes out one reading
    // only, although N0 also matches. Removing the current N from {V, N, A} makes the first
    // reading current. A sole reading is never removed. Exact selection of N in {V, N0} answers
    // false, yet the current index still goes from 1 to 0.
    const std::vector<ReadingRow> rows = {
        {"keep nouns, first noun current", Op::Keep, {V, N, N}, 0, N, true, {N, N}, 0},
        {"keep by is-a", Op::Keep, {V, N0, A}, 2, N, true, {N0}, 0},
        {"keep with no reading of category", Op::Keep, {V, N, N}, 1, A, false, {V, N, N}, 1},
        {"keep on removed node", Op::Keep, {V, N}, 0, N, false, {V, N}, 0, true},
        {"remove current first reading", Op::Remove, {N, V, A}, 0, N, true, {V, A}, 0},
        {"remove current later reading", Op::Remove, {V, N, A}, 1, N, true, {V, A}, 0},
        {"remove first non-current of category", Op::Remove, {V, N, N0}, 0, N, true, {V, N0}, 0},
        {"remove with none of category", Op::Remove, {V, A}, 1, N, false, {V, A}, 1},
        {"remove only reading", Op::Remove, {N}, 0, N, false, {N}, 0},
        {"remove on removed node", Op::Remove, {N, V}, 0, N, false, {N, V}, 0, true},
        {"alternative is the current reading", Op::HasAlternative, {N, V}, 0, N, true, {N, V}, 0},
        {"alternative with single reading", Op::HasAlternative, {N}, 0, N, false, {N}, 0},
        {"alternative with none of category", Op::HasAlternative, {V, A}, 0, N, false, {V, A}, 0},
        {"alternative on removed node", Op::HasAlternative, {N, V}, 0, N, false, {N, V}, 0, true},
        {"other category present", Op::HasOther, {N, V}, 0, 0, true, {N, V}, 0},
        {"other readings all is-a current", Op::HasOther, {N, N0}, 0, 0, false, {N, N0}, 0},
        {"other: parent category is not is-a child", Op::HasOther, {N0, N}, 0, 0, true, {N0, N}, 0},
        {"other with single reading", Op::HasOther, {V}, 0, 0, false, {V}, 0},
        {"select by is-a", Op::SelectOfCategory, {V, N0}, 0, N, true, {V, N0}, 1},
        {"select refuses other language", Op::SelectOfCategory, {V, N}, 0, N, false, {V, N}, 0, false, 1},
        {"select with none of category", Op::SelectOfCategory, {V, A}, 0, N, false, {V, A}, 0},
        {"exact match", Op::SelectExact, {N0, N}, -1, N, true, {N0, N}, 1},
        {"exact ignores is-a, first stays", Op::SelectExact, {V, N0}, 1, N, false, {V, N0}, 0},
        {"exact on node without readings", Op::SelectExact, {}, -1, N, false, {}, -1},
    };
    for (const ReadingRow& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = MakeNode(row.categories, row.current);
        // MakeNode gives every reading a Polish lexeme, so the one that should belong to the other
        // language is overwritten afterwards.
        if (row.englishReading >= 0)
            node->GetSyntForms()[static_cast<size_t>(row.englishReading)]->SetLexemeId(EngLexeme(9));
        if (row.removed)
            node->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
        // The operation has to run before the two state checks below. All three are EXPECTs, so a
        // failing row still reaches the delete and the next row runs.
        EXPECT_EQ(RunOp(row.op, node, row.category), row.expected);
        EXPECT_EQ(CategoriesOf(node), row.categoriesAfter);
        EXPECT_EQ(CurrentIndex(node), row.currentAfter);
        delete node;
    }
}

// With {V, N0, N} the search for N stops at index 1, because a more specific category counts as a
// match and the exact one comes later.
TEST(TreeReadings, FindReadingOfCategoryGivesFirstIsA)
{
    CParseTree* node = MakeNode({V, N0, N}, 0);
    EXPECT_EQ(T::FindReadingOfCategory(node, N), node->GetSyntForms()[1]);
    EXPECT_EQ(T::FindReadingOfCategory(node, A), nullptr);
    // Finding a reading must not select it: the verb at index 0 is still current.
    EXPECT_EQ(CurrentIndex(node), 0);
    delete node;
}

// All readings are nouns here, so only the lexeme numbers can decide the outcome.
TEST(TreeReadings, SelectReadingWithLexemeTable)
{
    struct Row {
        const char* name;
        std::vector<int> lexemes;
        int current;
        int preferred;
        int currentAfter;
    };
    // With {5, 7, 7} and preferred 7 the result is index 2, so the last match wins, not the first.
    // The preference counts only while no reading is current: {5, 7} with index 0 current stays at
    // 0.
    const std::vector<Row> rows = {
        {"second of two preferred readings", {5, 7, 7}, -1, 7, 2},
        {"no preferred reading gives first", {5, 6}, -1, 7, 0},
        {"lexeme 0 gives first", {0, 6}, -1, 0, 0},
        {"current reading stays", {5, 7}, 0, 7, 0},
        {"no readings", {}, -1, 7, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = new CParseTree;
        for (int lexeme : row.lexemes)
            AddReading(node, lexeme, N);
        if (row.current >= 0)
            node->SetSyntForm(node->GetSyntForms()[static_cast<size_t>(row.current)]);
        T::SelectReadingWithLexeme(node, row.preferred);
        EXPECT_EQ(CurrentIndex(node), row.currentAfter);
        delete node;
    }
}

// The leaf goes from its adjective reading to ID_ADV0 at index 1, and its ADJP parent becomes an
// AP to agree with it.
TEST(TreeReadings, SelectAdverbReadingsTurnsAdjectivePhraseIntoAdverbPhrase)
{
    CParseTree* phrase = CreateTreeNode(0, ID_ADJP, ID_MOD, nullptr);
    CParseTree* leaf = MakeNode({A, ID_ADV0}, 0);
    phrase->InsertChild(leaf);
    EXPECT_TRUE(T::SelectAdverbReadings(phrase));
    EXPECT_EQ(CurrentIndex(leaf), 1);
    EXPECT_EQ(phrase->GetCategory(), ID_AP);
    delete phrase;
}

TEST(TreeReadings, SelectAdverbReadingsVisitsEveryChild)
{
    // Only the exact ADJP parent changes; removed children count as well.
    CParseTree* phrase = CreateTreeNode(0, ID_ADJ1, 0, nullptr);
    CParseTree* removed = MakeNode({A, AV}, 0);
    removed->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    // Has no adverb reading to change to, so it must keep its adjective and must not stop the
    // visit before the next child.
    CParseTree* plain = MakeNode({A}, 0);
    // Its current reading is a verb, which shows that the switch does not depend on the child
    // being read as an adjective.
    CParseTree* adverb = MakeNode({V, AV}, 0);
    phrase->InsertChild(removed);
    phrase->InsertChild(plain);
    phrase->InsertChild(adverb);
    // The answer is true although one of the three children could not be switched.
    EXPECT_TRUE(T::SelectAdverbReadings(phrase));
    EXPECT_EQ(CurrentIndex(removed), 1);
    EXPECT_EQ(CurrentIndex(plain), 0);
    EXPECT_EQ(CurrentIndex(adverb), 1);
    EXPECT_EQ(phrase->GetCategory(), ID_ADJ1);

    // A node without children, whose only reading is an adjective, gives false.
    CParseTree* lone = MakeNode({A}, 0);
    EXPECT_FALSE(T::SelectAdverbReadings(lone));
    delete lone;
    delete phrase;
}

// Rows for functions that return nothing end in a plain true: for them the check is that the call
// comes back from a null node.
TEST(TreeReadings, NullNodeRows)
{
    struct Row {
        const char* name;
        std::function<bool()> answersNone;
    };
    // Captured by reference in the last row, so it must outlive the table. Its starting value lets
    // that row see whether the output was written to.
    CString text("kept");
    const std::vector<Row> rows = {
        {"FindReadingOfCategory", [] { return T::FindReadingOfCategory(nullptr, N) == nullptr; }},
        {"SelectReadingOfCategory", [] { return !T::SelectReadingOfCategory(nullptr, N); }},
        {"SelectReadingOfExactCategory", [] { return !T::SelectReadingOfExactCategory(nullptr, N); }},
        {"SelectReadingWithLexeme", [] { T::SelectReadingWithLexeme(nullptr, 5); return true; }},
        {"KeepReadingsOfCategory", [] { return !T::KeepReadingsOfCategory(nullptr, N); }},
        {"RemoveReadingOfCategory", [] { return !T::RemoveReadingOfCategory(nullptr, N); }},
        {"HasAlternativeReadingOfCategory", [] { return !T::HasAlternativeReadingOfCategory(nullptr, N); }},
        {"HasReadingOfOtherCategory", [] { return !T::HasReadingOfOtherCategory(nullptr); }},
        {"SelectAdverbReadings", [] { return !T::SelectAdverbReadings(nullptr); }},
        {"ReplaceLexeme", [] { T::ReplaceLexeme(nullptr, false, "dom", 0); return true; }},
        {"GetOriginalLexeme", [] { return T::GetOriginalLexeme(nullptr) == 0; }},
        {"SetLexeme", [] { T::SetLexeme(nullptr, 5); return true; }},
        {"SetLiteralWord", [] { T::SetLiteralWord(nullptr, "x", N, ID_OBJ); return true; }},
        {"ReplaceByText", [] { T::ReplaceByText(nullptr, "x"); return true; }},
        {"GetContractedForm", [&text] {
             // Both parts matter: the call must answer false and must also leave the caller's text
             // as it was.
             return !T::GetContractedForm(nullptr, nullptr, nullptr, text) && text == "kept";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.answersNone());
    }
}

// ---- word nodes, through the fake taggers of the pair

class TreeWordNodes : public fake::FakePairTest {
protected:
    // Fills the taggers after the base SetUp has run. The order in which readings are added
    // matters, since several tests expect the first or the last one.
    void SetUp() override
    {
        FakePairTest::SetUp();
        fake::FakeTagger& pol = Polish().Tagger();
        // The verb comes first, so a test asking for the noun cannot pass by simply taking the
        // first reading.
        pol.AddWord("mieć", {PolLexeme(10), V, {{{ID_NUMBER, ID_F_SING}}}});
        pol.AddWord("mieć", {PolLexeme(11), N, {{{ID_CASE, ID_F_GEN}}}});
        // The four readings of this word serve the lookup table: 20 is the first of all, 21 alone
        // has the nominative, 22 is the last noun, and the verb 23 after it separates "last noun"
        // from "last reading".
        pol.AddWord("zamek", {PolLexeme(20), N, {{{ID_CASE, ID_F_GEN}}}});
        pol.AddWord("zamek", {PolLexeme(21), N, {{{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}}}});
        pol.AddWord("zamek", {PolLexeme(22), N, {}});
        pol.AddWord("zamek", {PolLexeme(23), V, {}});
        // Known to the English tagger only, so finding it shows that the source side was asked.
        English().Tagger().AddWord("have", {EngLexeme(30), V, {}});
    }
};

TEST_F(TreeWordNodes, CreateWordNodeSelectsExactCategoryAndSetsRole)
{
    CParseTree* node = T::CreateWordNode("mieć", N, ID_OBJ, false);
    // Both readings stay on the node; selecting the noun only changes which one is current. The
    // size is asserted first because the checks below make sense only for an analysed word.
    ASSERT_EQ(node->GetSyntForms().size(), 2u);
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(11));
    EXPECT_EQ(node->GetSyntRoles(), std::vector<int>{ID_OBJ});
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(node->GetOwnText().IsEmpty());
    delete node;

    // The last argument true sends the lookup to the English side, hence an English lexeme.
    node = T::CreateWordNode("have", V, 0, true);
    EXPECT_EQ(node->GetLexemeId(), EngLexeme(30));
    delete node;
}

// A word without an analysis still gives a usable node: one reading of the requested category with
// lexeme 0, and the spelling kept as the node's own text.
TEST_F(TreeWordNodes, CreateWordNodeOfUnknownWordIsLiteral)
{
    CParseTree* node = T::CreateWordNode("xyzzy", ID_NOUN0, ID_SUBJ, false);
    ASSERT_EQ(node->GetSyntForms().size(), 1u);
    EXPECT_EQ(node->GetCategory(), ID_NOUN0);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "xyzzy");
    EXPECT_EQ(node->GetSyntRole(), ID_SUBJ);
    delete node;
}

// A plain TEST, so the fixture's SetUp and its words play no part. Creation falls back to a
// literal node, and the lookup answers 0.
TEST(TreeReadings, CreateWordNodeWithoutLanguagePairIsLiteral)
{
    CParseTree* node = T::CreateWordNode("dom", ID_NOUN0, 0, false);
    ASSERT_EQ(node->GetSyntForms().size(), 1u);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "dom");
    delete node;
    EXPECT_EQ(T::LookupLexeme("dom", ID_NOUN0, 0, 0, true), 0);
}

// Covers the fallbacks in turn: a reading of the category with the value, then the last reading of
// the category, then the first reading of the word, then 0. For the accusative no noun matches, so
// the result is 22; for an adjective there is no candidate, so it is 20.
TEST_F(TreeWordNodes, LookupLexemeTable)
{
    struct Row {
        const char* name;
        const char* word;
        int category;
        int key;
        int value;
        int expected;
    };
    const std::vector<Row> rows = {
        {"reading with key = value", "zamek", N, ID_CASE, ID_F_NOM, PolLexeme(21)},
        {"first with key = value", "zamek", N, ID_CASE, ID_F_GEN, PolLexeme(20)},
        {"none with value: last of category", "zamek", N, ID_CASE, ID_F_ACC, PolLexeme(22)},
        {"no reading of category: first reading", "zamek", A, ID_CASE, ID_F_NOM, PolLexeme(20)},
        {"unknown word", "xyzzy", N, ID_CASE, ID_F_NOM, 0},
        {"source lexicon", "have", V, 0, 0, EngLexeme(30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The source flag is derived from the category: a row with V asks the English side, all
        // others the Polish one. A row for a Polish verb would need a column of its own.
        EXPECT_EQ(T::LookupLexeme(row.word, row.category, row.key, row.value, row.category == V), row.expected);
    }
}

TEST_F(TreeWordNodes, ReplaceLexemeTakesAnalysisAndMarksOriginal)
{
    CParseTree* node = CreateTreeNode(PolLexeme(5), V, ID_PRED, nullptr);
    CParseTree* child = CreateTreeNode(PolLexeme(6), N, ID_OBJ, node);
    // Text and gender are set beforehand to show what the replacement clears and what it keeps.
    node->SetText("stary");
    node->SetMorphValue(ID_GENDER, ID_F_FEM);

    // The preferred lexeme 21 is the second reading of the word, so its case and number are
    // expected below. That analysis has no gender, and the earlier feminine value survives.
    T::ReplaceLexeme(node, false, "zamek", PolLexeme(21));
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(21));
    EXPECT_EQ(node->GetCategory(), N);
    EXPECT_EQ(node->GetMorphValue(ID_CASE), ID_F_NOM);
    EXPECT_EQ(node->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(node->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_TRUE(node->GetOwnText().IsEmpty());
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), PolLexeme(5));
    // The child is marked with the lexeme its parent had, 5, not with its own 6; GetOriginalLexeme
    // on the child therefore gives 5 as well.
    EXPECT_EQ(child->GetPropertyValue(ID_ORIG_ID), PolLexeme(5));
    EXPECT_EQ(T::GetOriginalLexeme(node), PolLexeme(5));
    EXPECT_EQ(T::GetOriginalLexeme(child), PolLexeme(5));
    delete node;
}

// When the word has no analysis the lexeme stays 5, but the node's text is still cleared and both
// node and child still get one original mark each.
TEST_F(TreeWordNodes, ReplaceLexemeWithUnknownWordStillMarksOriginal)
{
    CParseTree* node = CreateTreeNode(PolLexeme(5), V, ID_PRED, nullptr);
    CParseTree* child = CreateTreeNode(PolLexeme(6), N, ID_OBJ, node);
    node->SetText("stary");
    T::ReplaceLexeme(node, false, "xyzzy", 0);
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(5));
    EXPECT_TRUE(node->GetOwnText().IsEmpty());
    EXPECT_EQ(CountProperties(node, ID_ORIG_ID), 1);
    EXPECT_EQ(CountProperties(child, ID_ORIG_ID), 1);
    EXPECT_EQ(T::GetOriginalLexeme(child), PolLexeme(5));
    // Without a preferred lexeme the first reading of the word is taken.
    T::ReplaceLexeme(node, false, "zamek", 0);
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(20));
    delete node;
}

// With no original mark on the node, the answer falls back to the lexeme it has now.
TEST(TreeReadings, GetOriginalLexemeWithoutMarkIsCurrentLexeme)
{
    CParseTree* node = CreateTreeNode(PolLexeme(8), N, 0, nullptr);
    EXPECT_EQ(T::GetOriginalLexeme(node), PolLexeme(8));
    delete node;
}

TEST(TreeReadings, SetLexemeAndSetLiteralWord)
{
    CParseTree* node = CreateTreeNode(PolLexeme(8), N, ID_OBJ, nullptr);
    node->SetText("dom");
    T::SetLexeme(node, PolLexeme(9));
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(9));
    EXPECT_TRUE(node->GetOwnText().IsEmpty());

    // Zero for category and role means "leave as it is": the node stays a noun with the object
    // role while its lexeme becomes 0.
    T::SetLiteralWord(node, "XYZ", 0, 0);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "XYZ");
    EXPECT_EQ(node->GetCategory(), N);
    EXPECT_EQ(node->GetSyntRole(), ID_OBJ);

    // Non-zero values do replace. Comparing the whole role list shows that the new role takes the
    // place of the old one and is not added to it.
    T::SetLiteralWord(node, "ABC", ID_NOUN0, ID_SUBJ);
    EXPECT_EQ(node->GetCategory(), ID_NOUN0);
    EXPECT_EQ(node->GetSyntRoles(), std::vector<int>{ID_SUBJ});

    // Without a current reading both change nothing.
    CParseTree* bare = new CParseTree;
    // The text is set first because SetLexeme clears it on a node with a reading, so a surviving
    // "kept" proves that nothing was done.
    bare->SetText("kept");
    T::SetLexeme(bare, 5);
    T::SetLiteralWord(bare, "x", N, ID_OBJ);
    EXPECT_EQ(bare->GetOwnText(), "kept");
    EXPECT_TRUE(bare->GetSyntRoles().empty());
    delete bare;
    delete node;
}

// The marking reaches below the direct children: the grandchild must be marked too, while the node
// itself stays live and carries the text.
TEST(TreeReadings, ReplaceByTextMarksOnlyLiveChildren)
{
    CParseTree* node = CreateTreeNode(PolLexeme(1), ID_NP, ID_OBJ, nullptr);
    CParseTree* live = CreateTreeNode(PolLexeme(2), N, ID_PRED, node);
    CParseTree* grandchild = CreateTreeNode(PolLexeme(3), A, ID_MOD, live);
    CParseTree* removed = CreateTreeNode(PolLexeme(4), A, ID_MOD, node);
    removed->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));

    T::ReplaceByText(node, "New York");
    EXPECT_TRUE(T::IsRemoved(live));
    EXPECT_TRUE(T::IsRemoved(grandchild));
    // This child was marked before the call, so a count of 1 means it did not get a second mark.
    EXPECT_EQ(CountProperties(removed, ID_REMOVE_MARK), 1);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "New York");
    EXPECT_FALSE(T::IsRemoved(node));
    // The property's value is 0, so its presence is checked separately from the value.
    ASSERT_NE(node->FindProperty(ID_DESTINATION_PHRASE), nullptr);
    EXPECT_EQ(node->GetPropertyValue(ID_DESTINATION_PHRASE), 0);

    // A removed node is left alone.
    CParseTree* other = CreateTreeNode(PolLexeme(5), N, 0, nullptr);
    other->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    T::ReplaceByText(other, "x");
    EXPECT_EQ(other->GetLexemeId(), PolLexeme(5));
    EXPECT_EQ(other->FindProperty(ID_DESTINATION_PHRASE), nullptr);
    delete other;
    delete node;
}

// Spells a node as its own text and knows the contractions of "do".
class FakeGenerator : public WordFormGenerator {
public:
    // The entry holds the contracted form, the first word, the second word and another spelling of
    // the second word; the table below matches "do" with either "not" or "n't".
    FakeGenerator() { m_contractions.push_back({"don't", "do", "not", "n't"}); }
    // Appends to the given list without clearing it, so the returned size includes words that were
    // already there. Nodes that spell as nothing are left out.
    int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextToken>& words) override
    {
        for (CParseTree* node : nodes) {
            CTextToken token = GenerateWordForm(node);
            if (!token.text.IsEmpty())
                words.push_back(token);
        }
        return static_cast<int>(words.size());
    }
    // Uses nothing but the node's own text, so a test controls the spelling entirely through
    // SetText.
    CTextToken GenerateWordForm(CParseTree* node) override
    {
        CTextToken token;
        token.text = node->GetOwnText();
        return token;
    }
};

// Matching is exact: "Do" with "not" finds nothing, and an empty second word finds nothing either.
TEST(TreeReadings, GetContractedFormTable)
{
    struct Row {
        const char* name;
        const char* first;
        const char* second;
        bool expected;
        const char* contracted;
    };
    const std::vector<Row> rows = {
        {"second part", "do", "not", true, "don't"},
        {"alternative second part", "do", "n't", true, "don't"},
        {"case matters", "Do", "not", false, "(unset)"},
        {"no contraction", "go", "not", false, "(unset)"},
        {"empty second word", "do", "", false, "(unset)"},
    };
    FakeGenerator generator;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* first = CreateTreeNode(0, V, 0, nullptr);
        CParseTree* second = CreateTreeNode(0, AV, 0, nullptr);
        first->SetText(row.first);
        second->SetText(row.second);
        // Starts from a marker value, so rows without a contraction also check that the output is
        // not touched.
        CString out("(unset)");
        EXPECT_EQ(T::GetContractedForm(&generator, first, second, out), row.expected);
        EXPECT_EQ(out, row.contracted);
        delete first;
        delete second;
    }
}

} // namespace
