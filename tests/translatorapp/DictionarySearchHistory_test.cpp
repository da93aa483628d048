// Tests of the dictionary window's search history: adding, wrap at capacity,
// stepping back and forward and the button states.
#include "SearchHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds w0, w1 and so on, so a word's number tells when it was added. The position ends on the last
// word.
CSearchHistory Filled(int capacity, int count) {
    CSearchHistory history(capacity);
    for (int i = 0; i < count; ++i) history.Add(("w" + std::to_string(i)).c_str());
    return history;
}

// Index 0 is the oldest word still held: the twelfth word pushes out w0 and the others move down
// by one. Indexes outside the history give an empty string.
TEST(DictionarySearchHistory, AddingBeyondCapacityDropsTheOldest) {
    CSearchHistory history = Filled(11, 12);
    EXPECT_EQ(history.GetAt(0), "w1");
    EXPECT_EQ(history.GetAt(10), "w11");
    EXPECT_EQ(history.GetPosition(), 10);
    EXPECT_TRUE(history.CanBack());
    EXPECT_FALSE(history.CanForward());
    EXPECT_EQ(history.GetAt(11), "");
    EXPECT_EQ(history.GetAt(-1), "");
}

// Unlike a browser's history, adding after going back cuts nothing off: from w2 at index 2 the new
// word goes to index 6, and w3 to w5 stay.
TEST(DictionarySearchHistory, NewWordAfterGoingBackGoesAfterTheLastEntry) {
    CSearchHistory history = Filled(11, 6);
    for (int i = 0; i < 3; ++i) history.Back();
    EXPECT_EQ(history.GetCurrent(), "w2");
    history.Add("new");
    EXPECT_EQ(history.GetPosition(), 6);
    EXPECT_EQ(history.GetAt(3), "w3");
    EXPECT_EQ(history.GetAt(5), "w5");
    EXPECT_EQ(history.GetAt(6), "new");
}

TEST(DictionarySearchHistory, KnownWordOnlyMovesThePosition) {
    CSearchHistory history = Filled(11, 4);
    history.Add("w1");
    EXPECT_EQ(history.GetPosition(), 1);
    EXPECT_TRUE(history.CanBack());
    EXPECT_TRUE(history.CanForward());
    // An empty slot after the four words shows that no second "w1" was stored.
    EXPECT_EQ(history.GetAt(4), "");
}

// Two steps back make w0 the current word, yet it is the one dropped, because age decides and not
// the position.
TEST(DictionarySearchHistory, FullHistoryKeepsTheNewestWhenAddingFromFurtherBack) {
    CSearchHistory history = Filled(3, 3);
    history.Back();
    history.Back();
    history.Add("x");
    EXPECT_EQ(history.GetAt(0), "w1");
    EXPECT_EQ(history.GetAt(1), "w2");
    EXPECT_EQ(history.GetAt(2), "x");
}

TEST(DictionarySearchHistory, StepsStopAtTheEnds) {
    struct Row { const char* name; int count; int backs; int forwards; const char* current; bool canBack, canForward; };
    const Row rows[] = {
        {"empty history", 0, 1, 1, "", false, false},
        {"back at the first entry", 3, 5, 0, "w0", false, true},
        {"forward at the last entry", 3, 0, 2, "w2", true, false},
        {"back then forward", 3, 2, 1, "w1", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSearchHistory history = Filled(11, row.count);
        for (int i = 0; i < row.backs; ++i) history.Back();
        for (int i = 0; i < row.forwards; ++i) history.Forward();
        EXPECT_EQ(history.GetCurrent(), row.current);
        EXPECT_EQ(history.CanBack(), row.canBack);
        EXPECT_EQ(history.CanForward(), row.canForward);
    }
    // A step past either end returns an empty string, not the current word, and leaves the
    // position alone: after the failed Back, Forward still reaches w1.
    CSearchHistory history = Filled(11, 2);
    EXPECT_EQ(history.Back(), "w0");
    EXPECT_EQ(history.Back(), "");
    EXPECT_EQ(history.Forward(), "w1");
    EXPECT_EQ(history.Forward(), "");
}

} // namespace
