// Tests of the word list: line layout, its scroll bar, hit testing, the
// messages of clicks and drags, and scrolling by pages.
#include "WyrazyCtrl.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

// Drives the word list without a real mouse or font and compares what it reports to its owner.
// Recorder turns each owner callback into a Report, where a holds the index, drop code or scroll
// position and b the dragged item, which is 0 except for drops. FixedMeasure makes each word's
// rectangle predictable, so the tests can aim at exact pixels. A test fills the list, lays it out,
// clears the earlier reports where they would interfere, and then calls the mouse or scroll
// handlers directly.
struct Report {
    int message;
    int a;
    int b;
    bool operator==(const Report&) const = default;
};

class Recorder : public CWordListOwner {
public:
    std::vector<Report> reports;
    int OnWordHover(int index, CWyrazyCtrl*) override { reports.push_back({WM_WORDLIST_HOVER, index, 0}); return 0; }
    int OnWordSelected(int index, CWyrazyCtrl*) override { reports.push_back({WM_WORDLIST_SELECT, index, 0}); return 0; }
    int OnWordDropped(int code, int dragged) override { reports.push_back({WM_WORDLIST_DROP, code, dragged}); return 0; }
    int OnWordListScrolled(int pos, CWyrazyCtrl*) override { reports.push_back({WM_WORDLIST_SCROLLED, pos, 0}); return 0; }
};

// Ten pixels a character, 16 pixels high; a leading line break is not measured.
QSize FixedMeasure(const CString& text)
{
    // "ab " gives 30 pixels, and "\r\nw " gives 20 because the two break characters are taken off
    // first.
    int n = text.GetLength();
    if (n >= 2 && text[0] == '\r' && text[1] == '\n')
        n -= 2;
    return QSize(10 * n, 16);
}

class WyrazyCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is created.
        TestApp();
        list = std::make_unique<CWyrazyCtrl>();
        list->SetTextMeasure(FixedMeasure);
        list->SetOwner(&owner);
    }
    // Client area of w x h pixels (the frame takes one pixel each side).
    void Resize(int w, int h)
    {
        list->resize(w + 2, h + 2);
        // Item rectangles come from the layout, so it is run here at once for the new size.
        list->Relayout();
    }
    // "A " of the previous sentence, "b " "c " "d " of this one, "E " of the next.
    void FillSentence()
    {
        // Words of two characters are 20 pixels wide: A covers x 0 to 19, b 20 to 39, c 40 to 59,
        // d 60 to 79 and E 80 to 99. The mouse tests take their points from these ranges.
        list->m_draggingAllowed = true;
        list->AddItem("A ", nullptr, CWordItem::flagNeighbour);
        list->AddItem("b ", nullptr, 0);
        list->AddItem("c ", nullptr, 0);
        list->AddItem("d ", nullptr, 0);
        list->AddItem("E ", nullptr, CWordItem::flagNeighbour);
        Resize(200, 40);
        // Reports made while filling and sizing must not count in the test that follows.
        owner.reports.clear();
    }
    void Lines(int count)
    {
        // Every item after the first opens with a line break, so each stands on its own line and
        // item index equals line number. Scroll positions can therefore be compared with item
        // indexes.
        for (int i = 0; i < count; ++i)
            list->AddItem(i == 0 ? CString("w ") : CString("\r\nw "), nullptr, 0);
    }

    // Declared before the list so that it is destroyed after it: the list is given a pointer to
    // this owner.
    Recorder owner;
    std::unique_ptr<CWyrazyCtrl> list;
};

TEST_F(WyrazyCtrlTest, LayoutPlacesWordsOnLines)
{
    list->AddItem("ab ", nullptr, 0);
    list->AddItem("cd ", nullptr, 0);
    list->AddItem("\r\nef", nullptr, 0);
    list->AddItem("ghijklmnop", nullptr, 0);
    Resize(100, 200);
    struct Row { const char* name; int index; QRect rect; };
    // Lines are 19 pixels apart, 16 for the text and 3 between. The last word needs 100 pixels,
    // and the line break item has already used one of the 100, so it moves on to top 38.
    const Row rows[] = {
        {"first word", 0, QRect(0, 0, 30, 16)},
        {"next word follows without a gap", 1, QRect(30, 0, 30, 16)},
        {"line break starts a line one pixel wide", 2, QRect(0, 19, 1, 16)},
        {"word too wide for the rest of the line wraps", 3, QRect(0, 38, 100, 16)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list->GetItem(row.index)->rect, row.rect);
    }
    EXPECT_FALSE(list->HasScrollBar());
}

TEST_F(WyrazyCtrlTest, EmptyListPaintsWithoutScrollBar)
{
    Resize(100, 40);
    const QImage image = list->grab().toImage();
    EXPECT_FALSE(list->HasScrollBar());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(WyrazyCtrlTest, ScrollBarComesAndGoesWithOverflow)
{
    Lines(3);  // tops 0, 19, 38: the third line reaches below 40 pixels
    Resize(100, 40);
    ASSERT_TRUE(list->HasScrollBar());
    // Scrolled by one line, the last two lines have tops 0 and 19 and end within the 40 pixels, so
    // no further step is needed.
    EXPECT_EQ(list->GetScrollMax(), 1);
    list->RemoveAll();
    Lines(2);
    list->Relayout();
    EXPECT_FALSE(list->HasScrollBar());
}

TEST_F(WyrazyCtrlTest, PageDownMovesFiveLinesAndPostsThePosition)
{
    Lines(8);
    Resize(100, 40);
    // Two whole lines fit into 40 pixels, so eight lines leave 8 - 2 = 6 steps.
    ASSERT_EQ(list->GetScrollMax(), 6);
    owner.reports.clear();
    list->OnVScroll(CWyrazyCtrl::kPageDown, 0);
    EXPECT_EQ(list->GetScrollPos(), 5);
    EXPECT_TRUE(owner.reports.empty()) << "the position is posted, not sent";
    // The posted position reaches the owner only once the event loop has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.reports, (std::vector<Report>{{WM_WORDLIST_SCROLLED, 5, 0}}));
    list->OnVScroll(CWyrazyCtrl::kPageDown, 0);
    EXPECT_EQ(list->GetScrollPos(), 6) << "clamped to the range";
    list->Relayout();
    EXPECT_EQ(list->GetItem(6)->rect.top(), 0);
    EXPECT_EQ(list->GetFirstVisibleItem(), 6);
}

TEST_F(WyrazyCtrlTest, ScrollToItemAndEnsureSelectionVisible)
{
    Lines(8);
    Resize(100, 40);
    list->ScrollToItem(4);
    EXPECT_EQ(list->GetScrollPos(), 4);
    list->Relayout();
    list->SelectItem(0);
    list->EnsureSelectionVisible();
    EXPECT_EQ(list->GetScrollPos(), 0);
    list->ClearSelection();
    list->SelectItem(7);
    list->OnVScroll(CWyrazyCtrl::kTop, 0);
    list->Relayout();
    list->EnsureSelectionVisible();
    EXPECT_EQ(list->GetScrollPos(), 6) << "the selected line becomes the last visible line";
}

TEST_F(WyrazyCtrlTest, HitTestGap)
{
    FillSentence();
    struct Row { const char* name; QPoint point; int expected; };
    // The result is the word that a drop would follow. Word c spans 40 to 59 with its middle at
    // 50, so x 42 gives b (1) and x 55 gives c itself (2).
    const Row rows[] = {
        {"left half of a word: the word before", QPoint(42, 5), 1},
        {"right half of a word: the word itself", QPoint(55, 5), 2},
        {"left half of the first word: the first word", QPoint(2, 5), 0},
        {"after the last word on its line: none", QPoint(150, 5), -1},
        {"below the words: none", QPoint(10, 30), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWordItem* item = list->HitTestGap(row.point);
        EXPECT_EQ(item ? item->index : -1, row.expected);
    }
}

TEST_F(WyrazyCtrlTest, PressAndReleaseReports)
{
    struct Row {
        const char* name;
        QPoint press;
        QPoint release;
        std::vector<Report> expected;
        // 0 marks a press that must not start a drag; other values are the cursor expected over
        // the release point.
        int cursorBeforeRelease;
    };
    // A drop code combines kDropAfterItem with the index of the word to drop behind. With b
    // pressed at 25 and released at 75, the right half of d, that index is 3 and the dragged item
    // is 1.
    const Row rows[] = {
        {"press on an inactive word deselects", QPoint(5, 5), QPoint(5, 5), {{WM_WORDLIST_SELECT, -1, 0}}, 0},
        {"press on no word deselects", QPoint(150, 5), QPoint(150, 5), {{WM_WORDLIST_SELECT, -1, 0}}, 0},
        {"release over itself selects it", QPoint(25, 5), QPoint(25, 5), {{WM_WORDLIST_SELECT, 1, 0}}, kCursorWordDrag},
        {"release on the right half of the word before selects that word", QPoint(45, 5), QPoint(35, 5),
         {{WM_WORDLIST_SELECT, 1, 0}}, kCursorWordDrag},
        {"release after another word moves", QPoint(25, 5), QPoint(75, 5),
         {{WM_WORDLIST_DROP, kDropAfterItem | 3, 1}}, kCursorWordDrag},
        {"release after the last word of the previous sentence moves to the start", QPoint(65, 5), QPoint(15, 5),
         {{WM_WORDLIST_DROP, kDropAfterItem | 0, 3}}, kCursorWordDrag},
        {"release on the last word of the next sentence cannot go", QPoint(25, 5), QPoint(95, 5),
         {{WM_WORDLIST_DROP, kDropInvalid, 1}}, kCursorNo},
        {"release outside the list removes", QPoint(25, 5), QPoint(500, 5), {{WM_WORDLIST_DROP, kDropOutside, 1}},
         kCursorWordDragOut},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // FillSentence appends, so the words of the previous row must go first or the indexes
        // would shift.
        list->RemoveAll();
        FillSentence();
        list->HandleButtonDown(row.press);
        if (row.cursorBeforeRelease != 0) {
            ASSERT_TRUE(list->IsDragging());
            // The second argument says whether the pointer is inside the list, whose client area
            // is 200 pixels wide; x 500 is the row outside.
            list->HandleMouseMove(row.release, row.release.x() < 200);
            EXPECT_EQ(list->GetCursorId(), row.cursorBeforeRelease);
        } else {
            EXPECT_FALSE(list->IsDragging());
        }
        list->HandleButtonUp(row.release);
        EXPECT_EQ(owner.reports, row.expected);
        EXPECT_FALSE(list->IsDragging());
    }
}

TEST_F(WyrazyCtrlTest, DropMarkerFollowsTheGap)
{
    FillSentence();
    list->HandleButtonDown(QPoint(25, 5));
    list->HandleMouseMove(QPoint(75, 5));
    EXPECT_EQ(list->GetDropMarker(), 3);
    const QImage image = list->grab().toImage();
    // The added ones skip the frame: the point is x 77, y 8 of the client area, just inside the
    // right edge of d at 80.
    EXPECT_EQ(image.pixelColor(1 + 77, 1 + 8), QColor(Qt::black)) << "the marker outline near the word end";
    // x 15 is the right half of A, which b already follows.
    list->HandleMouseMove(QPoint(15, 5));
    EXPECT_EQ(list->GetDropMarker(), -1) << "the word just before the dragged one is no move";
    list->HandleButtonUp(QPoint(25, 5));
}

TEST_F(WyrazyCtrlTest, HoverReportsEnteringAndLeaving)
{
    FillSentence();
    list->HandleMouseMove(QPoint(25, 5));
    // The recorder marks nothing itself, so the test marks the word as an owner would; the list
    // takes the mark off when the pointer leaves.
    list->MarkItem(1);
    list->HandleMouseMove(QPoint(26, 5));  // still on the marked word: no report
    list->HandleMouseMove(QPoint(150, 5));
    EXPECT_EQ(owner.reports, (std::vector<Report>{{WM_WORDLIST_HOVER, 1, 0}, {WM_WORDLIST_HOVER, -1, 0}}));
    EXPECT_EQ(list->GetItem(1)->flags & CWordItem::flagMarked, 0);

    list->m_mouseInputOff = true;
    owner.reports.clear();
    list->HandleMouseMove(QPoint(25, 5));
    list->HandleButtonDown(QPoint(25, 5));
    EXPECT_TRUE(owner.reports.empty());
}

TEST_F(WyrazyCtrlTest, FlagOperations)
{
    FillSentence();
    EXPECT_TRUE(list->GetItem(0)->IsInactive());
    list->SelectRange(1, 3);
    EXPECT_EQ(list->GetItem(2)->flags & CWordItem::flagSelected, CWordItem::flagSelected);
    list->SelectItem(99);
    EXPECT_EQ(list->GetItem(2)->flags & CWordItem::flagSelected, 0) << "outside the list clears the selection";
    // The count covers all five items, not just the two neighbours that were inactive.
    EXPECT_EQ(list->ClearInactive(), 5);
    EXPECT_FALSE(list->GetItem(0)->IsInactive());
}

}  // namespace
