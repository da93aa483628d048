// The bar dialog base (toolbar above the controls, status bar, tips, command states) and the
// browser list's text fitting, tool ids and colours.
#include "BarDialog.h"

#include "XPColors.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// Ten units per character makes the expected cuts easy to work out by hand: "ab..." has five
// characters and measures 50.
int TenPerChar(const QString& s) { return 10 * static_cast<int>(s.size()); }

// A text is kept whole only when its measured width is strictly less than width minus margin.
// Otherwise characters are dropped from the end until the rest plus three dots fits. With a limit
// of 100 - 10 = 90, "abcdef..." measures 90 and is refused, while "abcde..." at 80 passes. The
// first character stays even when it does not fit with the dots: "a..." measures 40 against a
// limit of 40.
TEST(FitTextToWidthTest, CutsTextsThatDoNotFitStrictly)
{
    struct Row
    {
        const char* name;
        const char* text;
        int width;
        int margin;
        const char* shown;
    } rows[] = {
        {"fits", "abc", 100, 4, "abc"},
        {"empty", "", 5, 4, ""},
        {"exactly the width less the margin is cut", "abcdef", 70, 10, "ab..."},
        {"cut to what fits with the dots", "abcdefghij", 100, 10, "abcde..."},
        {"nothing fits: first character kept", "abcd", 50, 10, "a..."},
        {"one character that does not fit", "a", 5, 4, "a..."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FitTextToWidth(TenPerChar, QString::fromLatin1(row.text), row.width, row.margin),
                  QString::fromLatin1(row.shown));
    }
}

TEST(BrowserListTest, ToolIdsColoursAndCellTexts)
{
    // Ids start at 1, so 0 stays free to mean no cell. The second value agrees with row * 1024 +
    // column + 1: 2 * 1024 + 1 + 1 = 2050.
    EXPECT_EQ(MakeCellToolId(0, 0), 1);
    EXPECT_EQ(MakeCellToolId(2, 1), 2050);
    EXPECT_EQ(CellToolIdRow(2050), 2);
    EXPECT_EQ(CellToolIdColumn(2050), 1);

    TestApp();
    QPalette pal;
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, QColor(10, 20, 30));
    // The first flag wins over the second: (true, false) gives the highlight colour, although a
    // false second flag alone gives the button face.
    const CRowColors disabled = BrowserRowColors(false, false, pal);
    EXPECT_EQ(disabled.background, GetSysColor(COLOR_BTNFACE, pal));
    EXPECT_EQ(BrowserRowColors(false, true, pal).background, GetSysColor(COLOR_WINDOW, pal));
    EXPECT_EQ(BrowserRowColors(true, false, pal).background, GetSysColor(COLOR_HIGHLIGHT, pal));

    CBrowserListCtrl list;
    list.setColumnCount(2);
    auto* item = new QTreeWidgetItem(&list);
    // 300 characters exceed both limits, so the cell text and the tip are each cut to their own
    // maximum. A text shorter than either limit would not show the cut.
    item->setText(0, QString(300, QLatin1Char('x')));
    item->setText(1, QStringLiteral("Title"));
    EXPECT_EQ(list.CellText(0, 0).size(), CBrowserListCtrl::kMaxCellText);
    EXPECT_EQ(list.CellToolTip(MakeCellToolId(0, 0)).size(), CBrowserListCtrl::kMaxTipText);
    EXPECT_EQ(list.CellToolTip(MakeCellToolId(0, 1)), QStringLiteral("Title"));
    // An id that belongs to no cell and a row that does not exist both give an empty string.
    EXPECT_EQ(list.CellToolTip(0), QString());
    EXPECT_EQ(list.CellText(5, 0), QString());
}

TEST(BarDialogTest, ToolTipIsThePartAfterTheNewline)
{
    EXPECT_EQ(CBarDialog::ToolTipFromString("Prompt text\nTip"), "Tip");
    EXPECT_EQ(CBarDialog::ToolTipFromString("Only"), "Only");
    // With nothing after the newline there is no tip to take, so the whole string comes back,
    // newline included.
    EXPECT_EQ(CBarDialog::ToolTipFromString("Prompt\n"), "Prompt\n");
    // The tip is cut as well: of 100 characters after the newline, 79 are kept.
    EXPECT_EQ(CBarDialog::ToolTipFromString("p\n" + QString(100, QLatin1Char('t'))).size(), 79);
}

// A dialog with three buttons; command 2 is disabled, command 3 checked.
class CTestBarDialog : public CBarDialog
{
public:
    CTestBarDialog(int style, bool withToolBar) : CBarDialog(102, nullptr, style), m_withToolBar(withToolBar) {}
    QString Tip(UINT id) const { return GetButtonToolTip(id); }

protected:
    // Returning false before r is filled stands for a toolbar that cannot be loaded; InitDialog
    // then goes on without one.
    bool LoadToolBarResource(CToolBarResource& r) override
    {
        if (!m_withToolBar)
            return false;
        r.imageSize = QSize(16, 15);
        r.commands = {1, 2, 0, 3, static_cast<int>(kUndoButton)};
        // The 0 in the command list takes no picture, so five entries need four pictures of 16
        // pixels, 64 in width.
        r.bitmap = QImage(16 * 4, 15, QImage::Format_ARGB32);
        r.bitmap.fill(Qt::gray);
        return true;
    }
    QString LoadCommandString(UINT id) const override { return id == 1 ? "Does one\nOne" : QString(); }
    void UpdateCommandState(CCommandState& s) override
    {
        // Setting handled marks the state as decided by the dialog. Command 1 and kUndoButton are
        // left unhandled on purpose, and the latter is expected to end up hidden.
        if (s.id == 2) {
            s.handled = true;
            s.enabled = false;
        } else if (s.id == 3) {
            s.handled = true;
            s.checked = true;
        }
    }

private:
    bool m_withToolBar;
};

TEST(BarDialogTest, ControlsMoveBelowTheToolBarAndStatesFollowTheDialog)
{
    TestApp();
    CTestBarDialog dlg(CBarDialog::kStyleStatusBar, true);
    dlg.resize(300, 200);
    // The label has to exist before InitDialog, which moves the controls it finds down by the
    // height of the toolbar.
    auto* label = new QLabel(QStringLiteral("x"), &dlg);
    label->move(10, 10);
    dlg.InitDialog();
    ASSERT_TRUE(dlg.IsToolBarCreated());
    const int bar = dlg.GetToolBar()->sizeHint().height();
    // A bar of zero height would let the position and height checks below pass without anything
    // having moved.
    EXPECT_GT(bar, 0);
    EXPECT_EQ(label->y(), 10 + bar);
    // Only the toolbar makes the dialog taller. The status bar takes its room inside that height,
    // at the lower edge.
    EXPECT_EQ(dlg.height(), 200 + bar);
    ASSERT_NE(dlg.GetStatusBar(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, so one is added to compare it with a
    // height.
    EXPECT_EQ(dlg.GetStatusBar()->geometry().bottom() + 1, dlg.height());

    dlg.IdleUpdate();
    TBBUTTON b;
    CToolBarXP* tb = dlg.GetToolBar();
    // Buttons are read by index, so the command is translated first; b holds usable values only if
    // DefGetButton succeeds, hence the ASSERT.
    ASSERT_TRUE(tb->DefGetButton(tb->CommandToIndex(2), b));
    EXPECT_FALSE(b.fsState & TBSTATE_ENABLED);
    ASSERT_TRUE(tb->DefGetButton(tb->CommandToIndex(3), b));
    EXPECT_TRUE(b.fsState & TBSTATE_CHECKED);
    ASSERT_TRUE(tb->DefGetButton(tb->CommandToIndex(static_cast<int>(CBarDialog::kUndoButton)), b));
    EXPECT_TRUE(b.fsState & TBSTATE_HIDDEN);
    EXPECT_EQ(dlg.Tip(1), "One");
    EXPECT_EQ(dlg.Tip(0), "");
}

TEST(BarDialogTest, RunsWithoutButtonsWhenTheToolBarFails)
{
    TestApp();
    // Style 0 asks for no status bar and false makes the toolbar fail, so the dialog must keep its
    // 200 pixels of height.
    CTestBarDialog dlg(0, false);
    dlg.resize(300, 200);
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsToolBarCreated());
    EXPECT_EQ(dlg.GetStatusBar(), nullptr);
    EXPECT_EQ(dlg.height(), 200);
    dlg.IdleUpdate(); // no toolbar to update: nothing happens
}

} // namespace
