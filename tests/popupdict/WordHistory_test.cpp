// The per-direction word history and its drop-down items.
#include "WordHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(WordHistoryTest, KeepsTheLastTwelveWords)
{
    CWordHistory h;
    // Thirteen words go into twelve slots: w0 drops out, the others move down by one, and w12
    // takes slot 11.
    for (int i = 0; i < 13; ++i)
        h.Add("w" + std::to_string(i));
    EXPECT_EQ(h.GetAt(0), "w1");
    EXPECT_EQ(h.GetAt(11), "w12");
    EXPECT_EQ(h.GetCurrent(), 11);
    EXPECT_TRUE(h.CanGoBack());
    EXPECT_FALSE(h.CanGoForward());
    // An index on either side of the slots gives an empty string.
    EXPECT_EQ(h.GetAt(-1), "");
    EXPECT_EQ(h.GetAt(12), "");
}

TEST(WordHistoryTest, MovingThroughTheHistoryDoesNotReorderIt)
{
    CWordHistory h;
    for (const char* w : {"a", "b", "c"})
        h.Add(w);
    EXPECT_EQ(h.Previous(), "b");
    EXPECT_EQ(h.Previous(), "a");
    // At the first slot there is nothing to go back to: the result is empty and the position stays
    // at 0.
    EXPECT_EQ(h.Previous(), "");
    EXPECT_EQ(h.GetCurrent(), 0);
    h.Add("c"); // already present: only the position moves
    EXPECT_EQ(h.GetCurrent(), 2);
    EXPECT_EQ(h.GetAt(0), "a");
    // Slot 3 is still empty, so there is no next word.
    EXPECT_EQ(h.Next(), "");
    h.Previous();
    h.Previous();
    h.Add("d"); // after the current slot, the first empty one is slot 3
    EXPECT_EQ(h.GetAt(3), "d");
    EXPECT_EQ(h.GetCurrent(), 3);
}

TEST(WordHistoryTest, NewWordOverwritesTheLastSlotWhenAllAfterAreFull)
{
    CWordHistory h;
    for (int i = 0; i < 12; ++i)
        h.Add("w" + std::to_string(i));
    // Goes from slot 11 back to slot 5. Slots 6 to 11 are all full, so the new word replaces w11
    // in slot 11.
    for (int i = 0; i < 6; ++i)
        h.Previous();
    h.Add("new");
    EXPECT_EQ(h.GetAt(11), "new");
    EXPECT_EQ(h.GetAt(10), "w10");
    EXPECT_EQ(h.GetCurrent(), 11);
}

TEST(WordHistoryTest, MenuItemsNameTheSlotTheyChoose)
{
    CWordHistory h;
    for (const char* w : {"a", "b", "c", "d"})
        h.Add(w);
    h.Previous();
    h.Previous(); // current: "b"
    using Items = std::vector<std::pair<int, std::string>>;
    // An item's number is its slot plus one: "a" in slot 0 is item 1.
    EXPECT_EQ(HistoryMenuItems(h, true), (Items{{1, "a"}}));
    EXPECT_EQ(HistoryMenuItems(h, false), (Items{{3, "c"}, {4, "d"}}));
    h.Next();
    h.Next();
    // Words behind the current one are listed nearest first, those ahead in slot order.
    EXPECT_EQ(HistoryMenuItems(h, true), (Items{{3, "c"}, {2, "b"}, {1, "a"}}));
}

} // namespace
