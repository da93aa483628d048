// Tests of the XP-look menu bar: items, access keys, layout, MDI items, tracking, keyboard and the dock bar.
#include "XPMenuBar.h"

#include "MenuDockBar.h"
#include "XPColors.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QApplication>
#include <QImage>
#include <QInputDevice>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Qt's list of input devices is made on first use and destroyed in reverse order of creation; touching
// it before the test application exists keeps it alive until the application's devices are gone.
const bool kInputDeviceListFirst = [] {
    // Runs during static initialisation, before main and so before any test can create the
    // application. The returned true just gives the constant a value.
    const QInputDevice probe;
    return true;
}();

// A bar whose popups do not block: each opened popup runs the next step of a script instead.
class ScriptedBar : public CXPMenuBar
{
public:
    using CXPMenuBar::CXPMenuBar;
    using CXPMenuBar::SetItemsLayout;

    // In order of opening. A popup is recorded before its script step runs, so a step can already
    // find itself at the back of this list.
    std::vector<QMenu*> opened;
    std::vector<std::function<void()>> script;
    // Counts the requests to close the open popup. CancelPopup here ends nothing by itself: the
    // script step runs on to its end, and the popup counts as closed when ExecPopup returns.
    int cancels = 0;

    // The step runs inside the bar's own popup loop, so the bar sees its calls as input that
    // arrives while the popup is open. The null result means that no menu item was chosen.
    QAction* ExecPopup(QMenu* popup, QPoint, QRect) override
    {
        opened.push_back(popup);
        const size_t step = opened.size() - 1;
        // A popup beyond the end of the script, or with an empty step, closes at once. That is how
        // a script with one step ends a loop that opens two popups; calling an empty std::function
        // would throw instead.
        if (step < script.size() && script[step])
            script[step]();
        return nullptr;
    }
    void CancelPopup() override { ++cancels; }

    // Needs a finished layout, because m_rcItem is read as it stands. The point is in the
    // coordinates that HitTest and the mouse handlers take.
    QPoint CenterOf(int index) const { return GetItem(index)->m_rcItem.center(); }
};

// A frame with the menu File, Edit, View (no access mark), Help (a command).
struct MenuFixture
{
    // The application must exist before the first widget. The bar is attached to the frame with
    // Create before it gets its menu, and the titles are laid out last, since the frame is not
    // shown here and tests need the rectangles at once.
    MenuFixture()
    {
        TestApp();
        frame = std::make_unique<QMainWindow>();
        menu = new QMenu(frame.get());
        file = menu->addMenu(QStringLiteral("&File"));
        // The action's data carries the command id. The bar reads it the same way for a title
        // without a submenu, as with Help below.
        file->addAction(QStringLiteral("&Open"))->setData(57601);
        edit = menu->addMenu(QStringLiteral("&Edit"));
        edit->addMenu(QStringLiteral("&Sub"))->addAction(QStringLiteral("x"));
        view = menu->addMenu(QStringLiteral("View"));
        QAction* help = menu->addAction(QStringLiteral("&Help"));
        help->setData(57664);
        bar = new ScriptedBar(frame.get());
        frame->addToolBar(bar);
        bar->Create(frame.get());
        bar->LoadMenu(menu);
        LayOutOneRow();
    }
    // The width is far more than the four titles need, so they stay in one row. The row ends are
    // decided first, then the item rectangles are set; tests that use CenterOf or HitTest depend
    // on both steps.
    void LayOutOneRow()
    {
        bar->WrapButtons(32767);
        bar->SetItemsLayout(true);
    }

    // Owns everything below through Qt parentage: the menu and the bar are children of the frame,
    // and the submenus are children of the menu. The raw pointers end with the frame and must not
    // be deleted.
    std::unique_ptr<QMainWindow> frame;
    QMenu* menu = nullptr;
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* view = nullptr;
    ScriptedBar* bar = nullptr;
};

// An MDI frame with a Window menu that receives the window list.
struct MdiFixture
{
    // The MDI area is made the central widget before the bar is created and given its menu. Unlike
    // in MenuFixture the frame is shown, so child windows can become visible and be maximised.
    MdiFixture()
    {
        TestApp();
        frame = std::make_unique<QMainWindow>();
        area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        menu = new QMenu(frame.get());
        menu->addMenu(QStringLiteral("&File"));
        window = menu->addMenu(QStringLiteral("&Window"));
        window->addAction(QStringLiteral("&Cascade"))->setData(57650);
        bar = new ScriptedBar(frame.get());
        frame->addToolBar(bar);
        bar->Create(frame.get());
        // The second argument names the submenu that OnInitMenuPopup later fills with the open
        // child windows.
        bar->SetMenu(menu, window);
        frame->resize(600, 400);
        frame->show();
    }
    // The area takes ownership of the widget and wraps it in a subwindow, which takes over the
    // widget's title. The explicit show is needed because addSubWindow does not show the new
    // window.
    QMdiSubWindow* AddChild(const QString& title)
    {
        auto* widget = new QWidget;
        widget->setWindowTitle(title);
        QMdiSubWindow* child = area->addSubWindow(widget);
        child->show();
        return child;
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea* area = nullptr;
    QMenu* menu = nullptr;
    QMenu* window = nullptr;
    ScriptedBar* bar = nullptr;
};

// Measures with the bar's own horizontal font, so expected sizes hold on any platform. An
// ampersand would be measured as a character, so callers pass the text without its mark.
int TextWidth(const QString& text)
{
    return QFontMetrics(CXPMenuBar::Metrics().fontHorz).horizontalAdvance(text);
}

} // namespace

// ---- items ---------------------------------------------------------------------------------

TEST(MenuBarItems, AccessKeyOfTitle)
{
    // The key keeps the case it has in the title: "Sa&ve" gives a small v. The fallback to the
    // first letter applies only to text with no mark; "Save&" has a mark with nothing after it and
    // gives a null QChar, not S.
    struct Row { const char* name; const char* text; QChar key; };
    const Row rows[] = {
        {"marked", "&File", QChar('F')},
        {"marked inside", "Sa&ve", QChar('v')},
        {"no mark takes first", "View", QChar('V')},
        {"mark at end is none", "Save&", QChar()},
        {"empty", "", QChar()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CMenuButtonXP::FindAccessKey(QString::fromLatin1(row.text)), row.key);
    }
    // A single ampersand is dropped and a doubled one becomes one literal ampersand, so the
    // displayed text can still contain the character.
    EXPECT_EQ(CMenuButtonXP::StripAmpersand(QStringLiteral("&Tom && Jerry")), QStringLiteral("Tom & Jerry"));
}

TEST(MenuBarItems, ButtonSizeAndVerticalUnderline)
{
    TestApp();
    const MenuBarMetrics& m = CXPMenuBar::Metrics();
    CMenuButtonXP marked(QStringLiteral("Ed&it"), nullptr, 7);
    // The width is that of "Edit" without its mark plus 10 pixels, 5 at either end. The same 5
    // pixels reappear as the start offset of the underline below.
    EXPECT_EQ(marked.m_sizeHorz, QSize(TextWidth(QStringLiteral("Edit")) + 10, m.textHeight + 2 * m.margin));
    // In a vertical bar the text runs downwards, so the underline is a vertical line at a fixed x.
    // For "Ed&it" it runs from the end of "Ed" to the end of "Edi", which is the length of the
    // letter i, shifted by 5 pixels.
    EXPECT_EQ(marked.m_ptLineFrom, QPoint(m.margin, TextWidth(QStringLiteral("Ed")) + 5));
    EXPECT_EQ(marked.m_ptLineTo, QPoint(m.margin, TextWidth(QStringLiteral("Edi")) + 5));
    EXPECT_EQ(marked.m_nID, 7);
    EXPECT_EQ(marked.m_fsStyle, MIS_SELECTABLE | MIS_WRAPPABLE);

    // With the mark in front of the first letter the text before it is empty, so the line starts
    // right at the 5-pixel offset.
    CMenuButtonXP first(QStringLiteral("&File"), nullptr, 0);
    EXPECT_EQ(first.m_ptLineFrom.y(), 5);

    // Without a mark the first letter is the key, but nothing is underlined.
    CMenuButtonXP plain(QStringLiteral("View"), nullptr, 0);
    EXPECT_EQ(plain.m_cAccessKey, QChar('V'));
    EXPECT_EQ(plain.m_ptLineFrom, plain.m_ptLineTo);
}

TEST(MenuBarItems, BuiltFromMenu)
{
    MenuFixture f;
    ASSERT_EQ(f.bar->GetItemCount(), 4);
    EXPECT_EQ(f.bar->GetButton(0)->m_hSubMenu, f.file);
    // A title that opens a submenu has no command of its own, which -1 stands for. Help has no
    // submenu and carries the id from its action's data instead.
    EXPECT_EQ(f.bar->GetButton(0)->m_nID, -1);
    EXPECT_EQ(f.bar->GetButton(3)->m_hSubMenu, nullptr);
    EXPECT_EQ(f.bar->GetButton(3)->m_nID, 57664);
    EXPECT_EQ(f.bar->GetMenu(), f.menu);
    // A null menu is refused and leaves the bar as it was: the SetMenu call below still returns
    // f.menu as the menu in use.
    EXPECT_FALSE(f.bar->LoadMenu(nullptr));

    // A new menu replaces the items and returns the old one.
    QMenu other;
    other.addMenu(QStringLiteral("&Only"));
    EXPECT_EQ(f.bar->SetMenu(&other), f.menu);
    EXPECT_EQ(f.bar->GetItemCount(), 1);
}

TEST(MenuBarItems, ButtonColoursFollowState)
{
    TestApp();
    struct Row { const char* name; unsigned char state; QColor fill; QColor text; bool framed; };
    // Expected colours are computed from the current system colours, not written as constants, so
    // the rows hold under any palette. State 0 means that no state bit is set.
    const Row rows[] = {
        {"plain", 0, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT), false},
        {"hot", MISTATE_HOT, AdjustColorLumSat(GetSysColor(COLOR_HIGHLIGHT), 70, -57), GetSysColor(COLOR_WINDOWTEXT), true},
        {"pressed", MISTATE_PRESSED, AdjustColorLumSat(GetSysColor(COLOR_BTNFACE), 20, 0), GetSysColor(COLOR_WINDOWTEXT), true},
        {"grayed", MISTATE_GRAYED, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CXPMenuBar::ButtonColors c = CXPMenuBar::GetButtonColors(row.state);
        EXPECT_EQ(c.fill, row.fill);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.framed, row.framed);
    }
    // The frame colour is compared apart from the table because it matters only for the two framed
    // states.
    EXPECT_EQ(CXPMenuBar::GetButtonColors(MISTATE_HOT).frame, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(CXPMenuBar::GetButtonColors(MISTATE_PRESSED).frame, GetSysColor(COLOR_BTNSHADOW));
}

TEST(MenuBarItems, InactiveFrameGraysItems)
{
    MenuFixture f;
    f.bar->SetFrameActive(false);
    for (int i = 0; i < f.bar->GetItemCount(); ++i)
        EXPECT_TRUE(f.bar->GetItem(i)->m_fsState & MISTATE_GRAYED);
    // The second pass shows that activation clears the bit again and does not just stop setting
    // it.
    f.bar->SetFrameActive(true);
    for (int i = 0; i < f.bar->GetItemCount(); ++i)
        EXPECT_FALSE(f.bar->GetItem(i)->m_fsState & MISTATE_GRAYED);
}

// ---- layout --------------------------------------------------------------------------------

TEST(MenuBarLayout, WrapsAtWidth)
{
    MenuFixture f;
    // Widths are taken from the items because they depend on the font. A title that fills the
    // width exactly still fits: with w0 + w1, File and Edit share the first row, while View and
    // Help together are wider and take one row each, which makes three.
    const int w0 = f.bar->GetItem(0)->m_sizeHorz.width();
    const int w1 = f.bar->GetItem(1)->m_sizeHorz.width();
    struct Row { const char* name; int width; int rows; };
    const Row rows[] = {
        {"wide", 32767, 1},
        {"nothing fits", 0, 4},
        {"two fit", w0 + w1, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows run on the same bar, so a call must also remove row ends left by the one
        // before: going from width 0 to w0 + w1 takes the bar from four rows back to three.
        EXPECT_EQ(f.bar->WrapButtons(row.width), row.rows);
    }
    // The last item never carries the row end.
    f.bar->WrapButtons(0);
    EXPECT_FALSE(f.bar->GetItem(3)->m_fsState & MISTATE_WRAP);
}

TEST(MenuBarLayout, RowsAndColumn)
{
    MenuFixture f;
    const int h = f.bar->GetItem(0)->m_sizeHorz.height();
    // The sum gives the length of a single row or column, the maximum gives the width when every
    // title has a row of its own.
    int total = 0, widest = 0;
    for (int i = 0; i < 4; ++i)
    {
        total += f.bar->GetItem(i)->m_sizeHorz.width();
        widest = std::max(widest, f.bar->GetItem(i)->m_sizeHorz.width());
    }
    EXPECT_EQ(f.bar->CalcSize(false), QSize(total, h));
    // QRect::right() is the last pixel inside the rectangle, so right() + 1 is the first one past
    // it. The titles touch without a gap, which is why the row is exactly as wide as the sum of
    // the titles.
    EXPECT_EQ(f.bar->GetItem(1)->m_rcItem.left(), f.bar->GetItem(0)->m_rcItem.right() + 1);

    f.bar->WrapButtons(0);
    EXPECT_EQ(f.bar->CalcSize(false), QSize(widest, 4 * h));

    // Docked left: one column, titles stacked top to bottom.
    f.bar->SetDock(CXPMenuBar::Dock::Left);
    // The titles are rotated, so their horizontal widths add up to the height of the column, and
    // the bar becomes one item height wide.
    const QSize column = f.bar->CalcLayout(CXPMenuBar::LM_VERTDOCK);
    EXPECT_EQ(column, QSize(CXPMenuBar::Metrics().itemHeight, total));
    EXPECT_EQ(f.bar->GetItem(1)->m_rcItem.top(), f.bar->GetItem(0)->m_rcItem.bottom() + 1);
    EXPECT_FALSE(f.bar->GetItem(0)->m_fsState & MISTATE_HORIZONTAL);
}

TEST(MenuBarLayout, FloatingLengthAndRememberedWidth)
{
    MenuFixture f;
    // The length passed to CalcLayout is a wish, not a result: the bar picks a wrap that keeps
    // within it. By default the length is a width; LM_LENGTHY makes it a height.
    f.bar->SetDock(CXPMenuBar::Dock::Floating);
    const int w0 = f.bar->GetItem(0)->m_sizeHorz.width();
    const int w1 = f.bar->GetItem(1)->m_sizeHorz.width();
    // Asked for a width that holds the first two titles: the widest wrap that fits.
    const QSize size = f.bar->CalcLayout(CXPMenuBar::LM_COMMIT, w0 + w1);
    EXPECT_LE(size.width(), w0 + w1);
    // The four titles together are wider than the first two, so at least one wrap is needed and
    // the height is two rows or more.
    EXPECT_GE(size.height(), 2 * f.bar->GetItem(0)->m_sizeHorz.height());
    // A vertical request: the narrowest wrap whose height fits one row is a single row.
    const QSize tall = f.bar->CalcLayout(CXPMenuBar::LM_LENGTHY, f.bar->GetItem(0)->m_sizeHorz.height());
    EXPECT_EQ(tall.height(), f.bar->GetItem(0)->m_sizeHorz.height());
    // Committing a floating layout remembers its width.
    const QSize committed = f.bar->CalcLayout(CXPMenuBar::LM_COMMIT | CXPMenuBar::LM_HORZDOCK);
    EXPECT_EQ(f.bar->CalcLayout(CXPMenuBar::LM_MRUWIDTH), committed);
}

// ---- hit tests and states -------------------------------------------------------------------

TEST(MenuBarTracking, HitTestAndNextButton)
{
    MenuFixture f;
    EXPECT_EQ(f.bar->HitTest(f.bar->CenterOf(2)), 2);
    // A point outside the titles gives -1, the same value that stands for no current title.
    EXPECT_EQ(f.bar->HitTest(QPoint(-5, -5)), -1);
    struct Row { const char* name; int from; bool back; int next; };
    // Stepping goes round in a circle: forward from 3 comes to 0, backward from 0 comes to 3. With
    // no current title, -1 plus one step is 0, so forward starts at the first.
    const Row rows[] = {
        {"forward", 0, false, 1},
        {"wraps forward", 3, false, 0},
        {"wraps backward", 0, true, 3},
        {"none current forward", -1, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(f.bar->GetNextButton(row.from, row.back), row.next);
    }
    QMenu empty;
    f.bar->SetMenu(&empty);
    // Without titles there is nothing to step to, so the result is -1 even though the caller
    // passes index 0.
    EXPECT_EQ(f.bar->GetNextButton(0, false), -1);
}

TEST(MenuBarTracking, ButtonStateBits)
{
    MenuFixture f;
    struct Row { const char* name; int state; unsigned char bits; };
    // The rows run one after another on the same title, so each state must also take away the bit
    // of the one before: the popup row expects the pressed bit alone, right after a hot one.
    const Row rows[] = {
        {"selected is hot", CXPMenuBar::StateSelected, MISTATE_HOT},
        {"popup is pressed", CXPMenuBar::StatePopup, MISTATE_PRESSED},
        {"hot is hot", CXPMenuBar::StateHot, MISTATE_HOT},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        f.bar->SetButtonState(row.state, 1);
        EXPECT_EQ(f.bar->GetCurrentIndex(), 1);
        // The mask leaves out the other flags of the item, such as wrap and orientation, which
        // these calls are not about.
        EXPECT_EQ(f.bar->GetItem(1)->m_fsState & (MISTATE_HOT | MISTATE_PRESSED), row.bits);
    }
    // With StateNone the index passed in does not become current; the bar goes to -1 and the title
    // loses both bits.
    f.bar->SetButtonState(CXPMenuBar::StateNone, 1);
    EXPECT_EQ(f.bar->GetCurrentIndex(), -1);
    EXPECT_EQ(f.bar->GetItem(1)->m_fsState & (MISTATE_HOT | MISTATE_PRESSED), 0);
}

TEST(MenuBarTracking, HoverAndTimer)
{
    MenuFixture f;
    f.bar->OnMouseMove(f.bar->CenterOf(1));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateHot);
    EXPECT_EQ(f.bar->GetCurrentIndex(), 1);
    EXPECT_TRUE(f.bar->IsHoverTimerRunning());
    // True leaves the title hot and the timer running; false clears the title and stops the timer.
    f.bar->OnHoverTimer(true);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateHot);
    f.bar->OnHoverTimer(false);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
    EXPECT_FALSE(f.bar->IsHoverTimerRunning());

    // Moving off the titles clears the hot state at once, without waiting for a timer tick.
    f.bar->OnMouseMove(f.bar->CenterOf(0));
    f.bar->OnMouseMove(QPoint(-5, -5));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

// ---- popup loop ----------------------------------------------------------------------------

TEST(MenuBarTracking, MouseOntoNextTitleOpensItsPopup)
{
    MenuFixture f;
    // The step runs while File is open. The move onto Edit asks for the popup to be cancelled and
    // remembers the new title; when ExecPopup returns, the loop opens Edit. That popup has no
    // step, so it closes at once and tracking ends.
    f.bar->script = {[&] {
        EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StatePopup);
        EXPECT_EQ(CXPMenuBar::TrackingBar(), f.bar);
        f.bar->OnPopupMouseMove(f.bar->CenterOf(0)); // still on the open title: nothing
        f.bar->OnPopupMouseMove(f.bar->CenterOf(1));
    }};
    f.bar->TrackButton(0);
    // Stops the test here if a popup is missing, since the next lines index the list.
    ASSERT_EQ(f.bar->opened.size(), 2u);
    EXPECT_EQ(f.bar->opened[0], f.file);
    EXPECT_EQ(f.bar->opened[1], f.edit);
    // One cancel for two moves: the move over the title that was already open did not count.
    EXPECT_EQ(f.bar->cancels, 1);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
    EXPECT_EQ(CXPMenuBar::TrackingBar(), nullptr);
}

TEST(MenuBarTracking, ArrowKeysInPopup)
{
    // The last field lists the titles whose popups are expected, in order. A list with just {1}
    // means that the key did not leave Edit.
    struct Row { const char* name; CXPMenuBar::Dock dock; int key; bool subItem; std::vector<int> titles; };
    const Row rows[] = {
        {"right moves on", CXPMenuBar::Dock::Top, Qt::Key_Right, false, {1, 2}},
        {"left moves back", CXPMenuBar::Dock::Top, Qt::Key_Left, false, {1, 0}},
        {"right on a submenu item stays", CXPMenuBar::Dock::Top, Qt::Key_Right, true, {1}},
        {"docked left does not move", CXPMenuBar::Dock::Left, Qt::Key_Right, false, {1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, because the popup list decides which script step runs and
        // would otherwise carry over.
        MenuFixture f;
        f.bar->SetDock(row.dock);
        f.bar->CalcLayout(row.dock == CXPMenuBar::Dock::Left ? CXPMenuBar::LM_VERTDOCK : CXPMenuBar::LM_HORZ);
        f.bar->script = {[&] {
            // The bar has to be told about the highlighted item before the key arrives. If that
            // item opens a submenu, Right belongs to the submenu and must not move to the next
            // title.
            f.bar->OnMenuSelect(f.edit, row.subItem);
            f.bar->OnPopupKeyDown(row.key);
        }};
        f.bar->TrackButton(1);
        ASSERT_EQ(f.bar->opened.size(), row.titles.size());
        for (size_t i = 0; i < row.titles.size(); ++i)
            EXPECT_EQ(f.bar->opened[i], f.bar->GetButton(row.titles[i])->m_hSubMenu);
    }
}

TEST(MenuBarTracking, ClickOnOpenTitleLeavesItSelected)
{
    MenuFixture f;
    // The click is consumed, so it does not open the same popup again. The title stays selected
    // for the keyboard instead of falling back to no state as after an ordinary close.
    f.bar->script = {[&] { EXPECT_TRUE(f.bar->OnPopupButtonDown(f.bar->CenterOf(0))); }};
    f.bar->TrackButton(0);
    EXPECT_EQ(f.bar->opened.size(), 1u);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateSelected);
    EXPECT_EQ(f.bar->GetCurrentIndex(), 0);
}

TEST(MenuBarTracking, CommandTitleSendsAtOnce)
{
    MenuFixture f;
    std::vector<int> spy;
    QObject::connect(f.bar, &CXPMenuBar::commandSent, [&](int id) { spy.push_back(id); });
    // A title without a submenu has nothing to open, so the button press sends its id and leaves
    // no state behind. The id is the data of the Help action.
    f.bar->OnLButtonDown(f.bar->CenterOf(3));
    ASSERT_EQ(int(spy.size()), 1);
    EXPECT_EQ(spy.at(0), 57664);
    EXPECT_TRUE(f.bar->opened.empty());
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

// ---- keyboard ------------------------------------------------------------------------------

namespace {
// Sends a key press without its release. The result is dropped on purpose, as callers check the
// state of the bar afterwards and some of the keys are not consumed.
void Press(CXPMenuBar* bar, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    bar->TranslateKey(true, key, mods);
}
// Both halves are needed: the press only prepares, and the selection changes on release. By then
// Alt is no longer among the modifiers, as in a real key event.
void AltTap(CXPMenuBar* bar)
{
    EXPECT_TRUE(bar->TranslateKey(true, Qt::Key_Alt, Qt::AltModifier));
    EXPECT_TRUE(bar->TranslateKey(false, Qt::Key_Alt, Qt::NoModifier));
}
} // namespace

TEST(MenuBarKeyboard, AltSelectsAndClears)
{
    MenuFixture f;
    AltTap(f.bar);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateSelected);
    EXPECT_EQ(f.bar->GetCurrentIndex(), 0);
    AltTap(f.bar);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);

    // F10 does the same; Shift+F10 is not a menu key.
    EXPECT_TRUE(f.bar->TranslateKey(false, Qt::Key_F10, Qt::NoModifier));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateSelected);
    // Clears the selection made by the F10 above, so that StateNone at the end shows that
    // Shift+F10 selected nothing.
    f.bar->TranslateKey(false, Qt::Key_F10, Qt::NoModifier);
    EXPECT_FALSE(f.bar->TranslateKey(false, Qt::Key_F10, Qt::ShiftModifier));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

TEST(MenuBarKeyboard, AltDuringPopupDoesNotSelectAfterwards)
{
    MenuFixture f;
    // Stands for Alt being pressed while the popup is open. Its release reaches the bar only after
    // the popup has closed.
    f.bar->script = {[&] { f.bar->OnPopupSysKeyDown(); }};
    f.bar->TrackButton(0);
    // The late release is consumed but selects nothing, or closing a popup with Alt would leave
    // the bar selected. It is skipped once: the full tap that follows works as usual.
    EXPECT_TRUE(f.bar->TranslateKey(false, Qt::Key_Alt, Qt::NoModifier));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
    AltTap(f.bar);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateSelected);
}

TEST(MenuBarKeyboard, AltUsedForShortcutDoesNotSelect)
{
    MenuFixture f;
    Press(f.bar, Qt::Key_Alt, Qt::AltModifier);
    // Another key between press and release turns Alt into part of a shortcut. The release is then
    // not consumed and the bar stays as it was.
    Press(f.bar, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(f.bar->TranslateKey(false, Qt::Key_Alt, Qt::NoModifier));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

TEST(MenuBarKeyboard, SelectedBarKeys)
{
    // State, index and popup count describe the bar after the key. A key that opens a popup ends
    // in StateNone with index -1, because a popup without a script closes at once and tracking is
    // over.
    struct Row { const char* name; CXPMenuBar::Dock dock; int key; int state; int index; size_t popups; };
    const Row rows[] = {
        {"right selects next", CXPMenuBar::Dock::Top, Qt::Key_Right, CXPMenuBar::StateSelected, 1, 0},
        {"left wraps to last", CXPMenuBar::Dock::Top, Qt::Key_Left, CXPMenuBar::StateSelected, 3, 0},
        {"escape clears", CXPMenuBar::Dock::Top, Qt::Key_Escape, CXPMenuBar::StateNone, -1, 0},
        {"down opens", CXPMenuBar::Dock::Top, Qt::Key_Down, CXPMenuBar::StateNone, -1, 1},
        {"space opens", CXPMenuBar::Dock::Top, Qt::Key_Space, CXPMenuBar::StateNone, -1, 1},
        {"vertical: down selects next", CXPMenuBar::Dock::Left, Qt::Key_Down, CXPMenuBar::StateSelected, 1, 0},
        {"vertical: right opens", CXPMenuBar::Dock::Left, Qt::Key_Right, CXPMenuBar::StateNone, -1, 1},
        {"unknown key consumed, stays", CXPMenuBar::Dock::Top, Qt::Key_X, CXPMenuBar::StateSelected, 0, 0},
        {"access key opens", CXPMenuBar::Dock::Top, Qt::Key_E, CXPMenuBar::StateNone, -1, 1},
        {"other key clears", CXPMenuBar::Dock::Top, Qt::Key_F5, CXPMenuBar::StateNone, -1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MenuFixture f;
        // The docking side alone changes what the arrows mean; no new layout is needed. In a
        // vertical bar Down steps to the next title and Right opens the popup, where a horizontal
        // bar uses Right and Down.
        f.bar->SetDock(row.dock);
        // Puts the selection on title 0, the starting point of every row. From there Right gives 1
        // and Left goes round to 3.
        AltTap(f.bar);
        Press(f.bar, row.key);
        EXPECT_EQ(f.bar->GetState(), row.state);
        EXPECT_EQ(f.bar->GetCurrentIndex(), row.index);
        EXPECT_EQ(f.bar->opened.size(), row.popups);
    }
}

TEST(MenuBarKeyboard, AltWithAccessKey)
{
    MenuFixture f;
    EXPECT_TRUE(f.bar->TranslateKey(true, Qt::Key_V, Qt::AltModifier)); // "View" by its first letter
    ASSERT_EQ(f.bar->opened.size(), 1u);
    EXPECT_EQ(f.bar->opened[0], f.view);
    // A key that matches no title is reported as not handled, so it stays free for others. With
    // the bar already selected, an unmatched letter is swallowed instead, as the table above shows
    // for X.
    EXPECT_FALSE(f.bar->TranslateKey(true, Qt::Key_Q, Qt::AltModifier)); // no such title
    EXPECT_EQ(f.bar->opened.size(), 1u);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

TEST(MenuBarKeyboard, ClickElsewhereClearsSelection)
{
    MenuFixture f;
    AltTap(f.bar);
    // A child of the frame on the stack is allowed here because it is destroyed before f and then
    // removes itself from its parent, so it is not deleted twice.
    QWidget other(f.frame.get());
    // An own device, so the event needs none of the platform's.
    const QPointingDevice mouse;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, &mouse);
    // The bar watches the click but does not consume it, so the other widget still receives it.
    EXPECT_FALSE(f.bar->TranslateFrameMessage(&other, &press));
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateNone);
}

// ---- MDI -----------------------------------------------------------------------------------

TEST(MenuBarMdi, NoChildHidesIconAndCaptionButtons)
{
    MdiFixture f;
    ASSERT_TRUE(f.bar->IsMDI());
    // The icon and the caption buttons stay in the item list while hidden, with a size of 0 by 0.
    // Indexes therefore do not shift when a child is maximised: File is at 1 either way.
    ASSERT_EQ(f.bar->GetItemCount(), 4); // icon, File, Window, caption buttons
    EXPECT_EQ(f.bar->GetItem(0), f.bar->GetIconItem());
    EXPECT_EQ(f.bar->GetItem(3), f.bar->GetSysButtons());
    EXPECT_TRUE(f.bar->GetIconItem()->IsHidden());
    EXPECT_TRUE(f.bar->GetSysButtons()->IsHidden());
    EXPECT_EQ(f.bar->GetIconItem()->GetHorizontalSize(), QSize(0, 0));
    EXPECT_EQ(f.bar->GetSysButtons()->GetHorizontalSize(), QSize(0, 0));
    // Alt selects the first title after the icon.
    AltTap(f.bar);
    EXPECT_EQ(f.bar->GetCurrentIndex(), 1);
}

TEST(MenuBarMdi, MaximisedChildShowsIconAndCaptionButtons)
{
    MdiFixture f;
    QMdiSubWindow* child = f.AddChild(QStringLiteral("one"));
    f.area->setActiveSubWindow(child);
    child->showMaximized();
    // Asks the bar to look at the active child now, so the checks do not depend on events being
    // processed first.
    f.bar->CheckActiveChildWndMaximized();
    EXPECT_FALSE(f.bar->GetIconItem()->IsHidden());
    EXPECT_FALSE(f.bar->GetSysButtons()->IsHidden());
    const QSize iconSize = f.bar->GetIconItem()->GetHorizontalSize();
    EXPECT_GT(iconSize.width(), 0);
    // The close button is right of restore, with a 2-pixel gap, minimise directly left of restore.
    const CMenuSysButtonsXP* sys = f.bar->GetSysButtons();
    // The array runs from right to left: 0 is close, 1 restore, 2 minimise. Since right() is the
    // last pixel inside, right() + 1 is where a touching neighbour would start, and the extra 2 is
    // the gap before close.
    EXPECT_EQ(sys->m_arrCaption[1].right() + 1 + 2, sys->m_arrCaption[0].left());
    EXPECT_EQ(sys->m_arrCaption[2].right() + 1, sys->m_arrCaption[1].left());

    child->showNormal();
    f.bar->CheckActiveChildWndMaximized();
    EXPECT_TRUE(f.bar->GetIconItem()->IsHidden());
    EXPECT_TRUE(f.bar->GetSysButtons()->IsHidden());
}

TEST(MenuBarMdi, CaptionButtonSendsOnlyWhenReleasedInside)
{
    MdiFixture f;
    QMdiSubWindow* child = f.AddChild(QStringLiteral("one"));
    f.area->setActiveSubWindow(child);
    child->showMaximized();
    f.bar->CheckActiveChildWndMaximized();
    CMenuSysButtonsXP* sys = f.bar->GetSysButtons();
    std::vector<int> spy;
    QObject::connect(f.bar, &CXPMenuBar::sysCommandSent, [&](int id) { spy.push_back(id); });

    const QPoint close = sys->m_arrCaption[0].center();
    EXPECT_TRUE(sys->OnButtonDown(close));
    // While a button is held, moves outside are consumed too. The button is shown released, but
    // the press is still tracked, which is why the release outside is also consumed although it
    // sends nothing.
    EXPECT_TRUE(sys->OnMouseMove(QPoint(-50, -50)));
    EXPECT_FALSE(sys->m_bPressed);
    EXPECT_TRUE(sys->OnButtonUp(QPoint(-50, -50)));
    EXPECT_EQ(int(spy.size()), 0);
    EXPECT_EQ(sys->m_nIndexPressed, -1);

    const QPoint minimize = sys->m_arrCaption[2].center();
    EXPECT_TRUE(sys->OnButtonDown(minimize));
    EXPECT_TRUE(sys->OnButtonUp(minimize));
    ASSERT_EQ(int(spy.size()), 1);
    EXPECT_EQ(spy.at(0), int(SysCommand::Minimize));
    // Not a place to click when nothing is pressed.
    EXPECT_FALSE(sys->OnButtonUp(minimize));
}

TEST(MenuBarMdi, WindowListOfElevenChildren)
{
    MdiFixture f;
    std::vector<QMdiSubWindow*> children;
    for (int i = 0; i < 11; ++i)
        children.push_back(f.AddChild(QStringLiteral("doc%1").arg(i + 1)));
    // The third child, so that the check mark is expected in the middle of the list and not on its
    // first entry.
    f.area->setActiveSubWindow(children[2]);
    // The second pass shows that filling the menu again replaces the earlier entries: the count
    // stays 12 and the menu's own Cascade item is kept.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "first fill" : "refill");
        f.bar->OnInitMenuPopup(f.window);
        const QList<QAction*> actions = f.window->actions();
        ASSERT_EQ(actions.size(), 1 + 1 + 10); // Cascade, separator, 9 numbered, More windows
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text(), QStringLiteral("&1 doc1"));
        // Ids count up from 0xFF00 in list order, so the nine children take 0xFF00 to 0xFF08 and
        // "More windows" gets the next one, 0xFF09.
        EXPECT_EQ(actions[2]->data().toInt(), 0xFF00);
        // Cascade and the separator take the first two places, so the child with index 2 is found
        // at 4. The same shift puts doc9, index 8, at 10.
        EXPECT_TRUE(actions[4]->isChecked());
        EXPECT_FALSE(actions[2]->isChecked());
        EXPECT_EQ(actions[10]->text(), QStringLiteral("&9 doc9"));
        EXPECT_EQ(actions[11]->text(), QStringLiteral("&More windows..."));
        EXPECT_EQ(actions[11]->data().toInt(), 0xFF09);
    }
}

// ---- dock bar ------------------------------------------------------------------------------

TEST(MenuDockBar, MenuBarGetsARowOfItsOwn)
{
    // The size is captured by value, because the lambda is called long after make has returned.
    auto make = [](int id, QSize size) {
        CMenuDockBar::Bar bar;
        bar.id = id;
        bar.calcSize = [size] { return size; };
        return bar;
    };
    CMenuDockBar::Bar tool = make(59392, QSize(100, 24));
    // At 360 pixels the menu bar is wider than the client width of 350, so nothing can share its
    // row.
    CMenuDockBar::Bar menu = make(CMenuDockBar::kMenuBarId, QSize(360, 20));
    CMenuDockBar::Bar wide = make(59393, QSize(300, 24));
    CMenuDockBar dock;
    dock.m_sizeParentClient = QSize(350, 300);
    // The dock bar gets pointers to local objects and writes the rectangles into them, which the
    // checks below read. A null entry ends a row.
    dock.m_arrBars = {&tool, &menu, &wide, nullptr};
    const QSize size = dock.CalcFixedLayout(false, true);

    // The menu bar starts a row; it fills that row, so the next bar wraps too.
    EXPECT_EQ(tool.rect.top(), -2);
    EXPECT_GT(menu.rect.top(), tool.rect.top());
    EXPECT_EQ(menu.rect.left(), -2);
    EXPECT_GT(wide.rect.top(), menu.rect.top());
    // One null was there from the start; the layout adds two more, before and after the menu bar,
    // so that the three bars stand in three rows.
    EXPECT_EQ(std::count(dock.m_arrBars.begin(), dock.m_arrBars.end(), nullptr), 3);
    // The row heights sum to 68, and the expected height is 4 pixels less, 64.
    EXPECT_EQ(size.height(), 24 + 20 + 24 - 2 * 2);
    EXPECT_EQ(menu.mruDocked, menu.rect);
}

// ---- real popups and frame events -----------------------------------------------------------

TEST(MenuBarTracking, RealPopupMovesOnRightArrow)
{
    TestApp();
    QMainWindow frame;
    QMenu menu;
    QMenu* first = menu.addMenu(QStringLiteral("&One"));
    first->addAction(QStringLiteral("a"));
    QMenu* second = menu.addMenu(QStringLiteral("&Two"));
    second->addAction(QStringLiteral("b"));
    // The plain class, not ScriptedBar, so TrackButton really blocks in the popup's event loop.
    // The frame owns the bar.
    auto* bar = new CXPMenuBar(&frame);
    frame.addToolBar(bar);
    bar->Create(&frame);
    bar->LoadMenu(&menu);
    frame.show();

    // Drive the nested popup loops from a timer: Right in the first popup, then close the second.
    std::vector<QWidget*> seen;
    const QInputDevice keyboard;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // The timer keeps firing while a popup is open, so a tick without a popup, or with the one
        // handled last, does nothing. Otherwise the first popup would get Right several times.
        if (popup == nullptr || (!seen.empty() && seen.back() == popup))
            return;
        seen.push_back(popup);
        if (popup == first)
        {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
            QApplication::sendEvent(popup, &right);
        }
        else
        {
            popup->close();
        }
    });
    driver.start(5);
    // Returns only when the popup loop is over, so the driver must be running before this call and
    // must close the second popup.
    bar->TrackButton(0);
    driver.stop();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], first);
    EXPECT_EQ(seen[1], second);
    EXPECT_EQ(bar->GetState(), CXPMenuBar::StateNone);
}

TEST(MenuBarKeyboard, AltThroughTheFrame)
{
    MenuFixture f;
    const QInputDevice keyboard;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 0, 0, 0, QString(), false, 1, &keyboard);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
    // The events go to the frame, not to the bar, so the test passes only if the bar sees the keys
    // of its frame. As in AltTap, the release makes the selection.
    QApplication::sendEvent(f.frame.get(), &down);
    QApplication::sendEvent(f.frame.get(), &up);
    EXPECT_EQ(f.bar->GetState(), CXPMenuBar::StateSelected);
}

TEST(MenuBarItems, FrameLosesItsOwnMenu)
{
    TestApp();
    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("&Old"));
    QMenu menu;
    menu.addMenu(QStringLiteral("&New"));
    auto* bar = new CXPMenuBar(&frame);
    frame.addToolBar(bar);
    bar->Create(&frame);
    frame.show();
    // A child counts as visible only when its window is shown, so the frame is shown first.
    // Without this check the last line could pass for a menu bar that never appeared.
    ASSERT_TRUE(frame.menuBar()->isVisible());
    bar->LoadMenu(&menu);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame.menuBar()->isVisible());
}

TEST(MenuBarItems, HotTitlePaintsHighlight)
{
    MenuFixture f;
    f.frame->resize(500, 200);
    f.frame->show();
    QCoreApplication::processEvents();
    // Set after the events have run and right before painting, so the title is still hot when it
    // is rendered.
    f.bar->SetButtonState(CXPMenuBar::StateHot, 0);
    QImage image(f.bar->size(), QImage::Format_RGB32);
    f.bar->render(&image);
    // Item rectangles are relative to the bar's client area, while the image covers the whole
    // widget. ClientOrigin makes up the difference.
    const QRect rc = f.bar->GetItem(0)->m_rcItem.translated(f.bar->ClientOrigin());
    // Inside the frame, away from the text: the hot fill; on the edge: the highlight frame.
    EXPECT_EQ(image.pixelColor(rc.left() + 2, rc.top() + 1), AdjustColorLumSat(GetSysColor(COLOR_HIGHLIGHT), 70, -57));
    EXPECT_EQ(image.pixelColor(rc.left(), rc.center().y()), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(MenuBarMdi, IconOpensChildSystemMenuAndFollowsMaximise)
{
    MdiFixture f;
    QMdiSubWindow* child = f.AddChild(QStringLiteral("one"));
    f.area->setActiveSubWindow(child);
    QCoreApplication::processEvents();
    // Maximising is seen by the bar without being asked.
    child->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.bar->GetIconItem()->IsHidden());
    // Index 0 is the icon, which opens the child's own system menu and not a submenu of the menu
    // bar.
    f.bar->TrackButton(0);
    ASSERT_EQ(f.bar->opened.size(), 1u);
    EXPECT_EQ(f.bar->opened[0], child->systemMenu());
    EXPECT_TRUE(f.bar->IsWindowListPopupOpen() == false);
}

TEST(MenuBarItems, VerticalTitleUnderlinesItsKeyWithALine)
{
    MenuFixture f;
    f.bar->SetDock(CXPMenuBar::Dock::Left);
    f.bar->CalcLayout(CXPMenuBar::LM_VERTDOCK);
    CMenuButtonXP* edit = f.bar->GetButton(1);
    ASSERT_FALSE(edit->m_fsState & MISTATE_HORIZONTAL);
    QImage image(f.bar->CalcSize(true), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        edit->Draw(painter);
    }
    // The underline points are relative to the item, so its corner is added. The midpoint is
    // tested because it lies on the line whatever its length in the current font.
    const QPoint mid = edit->m_rcItem.topLeft() + (edit->m_ptLineFrom + edit->m_ptLineTo) / 2;
    EXPECT_EQ(image.pixelColor(mid), GetSysColor(COLOR_WINDOWTEXT));
    // Some text was drawn in the rotated cell, which lies inside the button.
    int dark = 0; // pixels of the cell that are not the button face
    // The columns up to and including the underline at x = margin are skipped, so the line itself
    // cannot count as text. Any colour other than the face counts, which includes smoothed edges
    // of letters.
    for (int y = edit->m_rcItem.top(); y <= edit->m_rcItem.bottom(); ++y)
        for (int x = edit->m_rcItem.left() + CXPMenuBar::Metrics().margin + 1; x <= edit->m_rcItem.right(); ++x)
            dark += image.pixelColor(x, y) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
    EXPECT_GT(dark, 0);
}

TEST(MenuBarItems, FrameActivationGraysThroughTheHook)
{
    MenuFixture f;
    // Starts from the active state, so the grayed bit found below can only come from the event.
    // The frame was never shown and thus is not the active window, which the bar finds out when
    // the event reaches it.
    f.bar->SetFrameActive(true);
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(f.frame.get(), &change); // the frame is not the active window
    EXPECT_TRUE(f.bar->GetItem(0)->m_fsState & MISTATE_GRAYED);
    EXPECT_EQ(CXPMenuBar::GetButtonColors(f.bar->GetItem(0)->m_fsState).text, GetSysColor(COLOR_GRAYTEXT));
}
