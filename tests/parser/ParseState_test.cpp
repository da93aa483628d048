// Tests of the parse state: the signed index scheme, limits, lexeme
// registration, clearing and the archive round trip.
#include "ParseState.h"

#include "fixtures/parser/ParserTestKit.h"

#include "CArchive.h"
#include "CFile.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using parser_kit::StackLexemes;

namespace {

// Only the lexeme id differs between these nodes, so the tests use it to tell which node sits
// where.
CParseTree* Word(int lexeme) { return CreateTreeNode(lexeme, 18, 0, nullptr); }

// Lexeme ids of the input in sentence order.
std::vector<int> InputLexemes(const CParseState& state) {
    std::vector<int> ids;
    // Input indexes start at 1 and index 0 gives null, so the loop runs from 1 up to and including
    // the count. Each GetAt also counts as a read and shrinks the untouched input tail.
    for (int i = 1; i <= state.GetInputCount(); ++i) ids.push_back(state.GetAt(i)->GetLexemeId());
    return ids;
}

TEST(ParseState, StackIndexesCountFromTheTop) {
    CParseState state;
    ASSERT_TRUE(state.InsertAt(Word(1), -1, FALSE));  // A
    ASSERT_TRUE(state.InsertAt(Word(2), -1, FALSE));  // B
    ASSERT_TRUE(state.InsertAt(Word(3), -1, FALSE));  // C on top
    EXPECT_EQ(state.GetAt(-1)->GetLexemeId(), 3);
    EXPECT_EQ(state.GetAt(-3)->GetLexemeId(), 1);
    // With three entries -3 is the bottom, so -4 is outside and gives null. Index 0 belongs to
    // neither the stack nor the input.
    EXPECT_EQ(state.GetAt(-4), nullptr);
    EXPECT_EQ(state.GetAt(0), nullptr);

    // The new entry ends up at the index given: D becomes -2 and C stays on top as -1.
    ASSERT_TRUE(state.InsertAt(Word(4), -2, FALSE));  // D below the top
    EXPECT_EQ(StackLexemes(state), (std::vector<int>{1, 2, 4, 3}));
    // Four entries allow insertion down to -5, one further than GetAt may read.
    ASSERT_TRUE(state.InsertAt(Word(5), -5, FALSE));  // E at count + 1: the bottom
    EXPECT_EQ(StackLexemes(state), (std::vector<int>{5, 1, 2, 4, 3}));

    // Removing -3 closes the gap with the two entries above it.
    CParseTree* removed = state.RemoveAt(-3);
    EXPECT_EQ(removed->GetLexemeId(), 2);
    // RemoveAt hands the node over to the caller, who must delete it or insert it again.
    delete removed;
    EXPECT_EQ(StackLexemes(state), (std::vector<int>{5, 1, 4, 3}));
}

TEST(ParseState, InputIndexesCountFromTheFront) {
    CParseState state;
    // Index count + 1 appends at the end, so inserting at 1, 2 and 3 in turn keeps the order of
    // the sentence.
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(state.InsertAt(Word(10 + i), i, FALSE));
    EXPECT_EQ(InputLexemes(state), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(state.GetAt(1)->GetLexemeId(), 11);
    EXPECT_EQ(state.GetAt(3)->GetLexemeId(), 13);
    EXPECT_EQ(state.GetAt(4), nullptr);

    CParseTree* first = state.RemoveAt(1);
    EXPECT_EQ(first->GetLexemeId(), 11);
    EXPECT_EQ(state.GetAt(1)->GetLexemeId(), 12);
    // Re-inserting in front makes it the next word again; 2 goes between.
    ASSERT_TRUE(state.InsertAt(first, 1, FALSE));
    // The word that held index 2 moves back by one: 11, 12, 13 becomes 11, 14, 12, 13.
    ASSERT_TRUE(state.InsertAt(Word(14), 2, FALSE));
    EXPECT_EQ(InputLexemes(state), (std::vector<int>{11, 14, 12, 13}));
}

// The tail is the number of words behind the furthest one read or changed since the last reset.
TEST(ParseState, UntouchedInputTailShrinksWithEachReadOrChange) {
    // Input 11..15 (15 the last word); each row starts from a reset.
    struct Row {
        const char* name;
        void (*touch)(CParseState&);
        int tail;
    };
    // Reading the third of five words leaves 2 untouched. Taking the stack word back in front
    // makes six input words, but only the first is touched, so the tail is still 5; put second, it
    // leaves 4. Removing the fourth word leaves only the last one, so 1.
    const Row rows[] = {
        {"nothing", [](CParseState&) {}, 5},
        {"the stack and index 0", [](CParseState& s) { s.GetAt(-1); s.GetAt(0); }, 5},
        {"an index past the input", [](CParseState& s) { s.GetAt(6); }, 5},
        {"the next word", [](CParseState& s) { s.GetAt(1); }, 4},
        {"the third word", [](CParseState& s) { s.GetAt(3); }, 2},
        {"the last word", [](CParseState& s) { s.GetAt(5); }, 0},
        {"the next word shifted", [](CParseState& s) { s.InsertAt(s.RemoveAt(1), -1, FALSE); }, 4},
        {"a word taken back in front", [](CParseState& s) { s.InsertAt(s.RemoveAt(-1), 1, FALSE); }, 5},
        {"a word put second", [](CParseState& s) { s.InsertAt(s.RemoveAt(-1), 2, FALSE); }, 4},
        {"the fourth word removed", [](CParseState& s) { delete s.RemoveAt(4); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        ASSERT_TRUE(state.InsertAt(Word(1), -1, FALSE));
        // Each insertion goes to the front, so the loop runs backwards to end with 11 as the next
        // word and 15 as the last.
        for (int i = 5; i >= 1; --i) ASSERT_TRUE(state.InsertAt(Word(10 + i), 1, FALSE));
        // Building the input counts as changing it, so the reset is needed before the tail can
        // equal the full count of 5.
        state.ResetInputReads();
        EXPECT_EQ(state.GetUntouchedInputTail(), 5);
        row.touch(state);
        EXPECT_EQ(state.GetUntouchedInputTail(), row.tail);
    }
}

// With one entry on each side, the rows take index 0 and the first index outside at either end.
TEST(ParseState, OutOfRangeRemovalGivesNullAndChangesNothing) {
    CParseState state;
    state.InsertAt(Word(1), -1, FALSE);
    state.InsertAt(Word(2), 1, FALSE);
    struct Row {
        const char* name;
        int index;
    } rows[] = {{"zero", 0}, {"below the stack", -2}, {"beyond the input", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(state.RemoveAt(row.index), nullptr);
        EXPECT_EQ(state.GetStackCount(), 1);
        EXPECT_EQ(state.GetInputCount(), 1);
    }
}

TEST(ParseState, FullStackAndInputRefuseInsertion) {
    CParseState state;
    CParseTree shared;  // the same node in every slot; Reset forgets them all
    for (int i = 0; i < CParseState::kMaxStack; ++i) ASSERT_TRUE(state.InsertAt(&shared, -1, FALSE));
    for (int i = 0; i < CParseState::kMaxInput; ++i) ASSERT_TRUE(state.InsertAt(&shared, 1, FALSE));
    // The limits are written out as numbers, so a change of kMaxStack or kMaxInput is noticed
    // here.
    EXPECT_EQ(state.GetStackCount(), 4099);
    EXPECT_EQ(state.GetInputCount(), 999);
    CParseTree* extra = Word(7);
    EXPECT_FALSE(state.InsertAt(extra, -1, TRUE));
    EXPECT_FALSE(state.InsertAt(extra, 1, TRUE));
    EXPECT_EQ(state.GetStackCount(), 4099);
    EXPECT_EQ(state.GetInputCount(), 999);
    EXPECT_TRUE(state.GetLexemesSeen().empty());  // a refused insertion registers nothing
    // A refused node stays with the caller, so it is deleted here.
    delete extra;
    // Reset drops the entries without deleting them. That matters because all 5098 slots point to
    // one local variable, which must not be deleted even once.
    state.Reset();
    EXPECT_EQ(state.GetStackCount(), 0);
    EXPECT_EQ(state.GetInputCount(), 0);
}

TEST(ParseState, RegistersEveryReadingAndIndexZeroStoresNothing) {
    CParseState state;
    CParseTree* word = Word(0x20200003);
    CSyntForm* second = new CSyntForm;
    second->SetLexemeId(0x20200005);
    word->GetSyntForms().push_back(second);
    // Index 0 with the flag set registers the ids of both readings but takes no ownership, which
    // is why the same word can still be inserted below.
    ASSERT_TRUE(state.InsertAt(word, 0, TRUE));
    EXPECT_EQ(state.GetStackCount(), 0);
    EXPECT_EQ(state.GetInputCount(), 0);
    EXPECT_EQ(state.GetLexemesSeen(), (std::set<int>{0x20200003, 0x20200005}));
    ASSERT_TRUE(state.InsertAt(word, 1, FALSE));  // now stored, owned by the state
    state.RegisterLexeme(9);
    EXPECT_EQ(state.GetLexemesSeen().count(9), 1u);
    // Clear also drops the registered ids, including 9, which came from no word. The test does not
    // delete the word, since the state owns it by now.
    state.Clear();
    EXPECT_EQ(state.GetInputCount(), 0);
    EXPECT_TRUE(state.GetLexemesSeen().empty());
}

// The stack words go in without registration and the input words with it. A loaded set of just 3
// and 4 shows that the ids are stored on their own and not collected again from the loaded nodes.
TEST(ParseState, ArchiveRoundTripKeepsOrderLexemesAndFlag) {
    CMemFile file;
    {
        CParseState state;
        state.InsertAt(Word(1), -1, FALSE);
        state.InsertAt(Word(2), -1, FALSE);
        state.InsertAt(Word(3), 1, TRUE);
        state.InsertAt(Word(4), 2, TRUE);
        state.SetShiftFlag(true);
        CArchive ar(&file, CArchive::store);
        state.Serialize(ar);
        ar.Close();
    }
    // Writing leaves the file position at the end, so without this the load would find no data.
    file.SeekToBegin();
    CParseState loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(StackLexemes(loaded), (std::vector<int>{1, 2}));
    EXPECT_EQ(InputLexemes(loaded), (std::vector<int>{3, 4}));
    EXPECT_EQ(loaded.GetLexemesSeen(), (std::set<int>{3, 4}));
    EXPECT_TRUE(loaded.GetShiftFlag());
}

TEST(ParseState, ArchiveWithHugeCountIsRejected) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 5000;  // more stack entries than the state can hold
        // Data follows the count, so the load cannot fail merely because the file ends there; 5000
        // is above the limit of 4099.
        for (int i = 0; i < 5000; ++i) ar << static_cast<WORD>(0);
        ar.Close();
    }
    file.SeekToBegin();
    CParseState loaded;
    CArchive ar(&file, CArchive::load);
    try {
        loaded.Serialize(ar);
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        // Archive exceptions are thrown as pointers, and the code that catches one must free it
        // with Delete.
        e->Delete();
    }
    EXPECT_EQ(loaded.GetStackCount(), 0);
}

}  // namespace
