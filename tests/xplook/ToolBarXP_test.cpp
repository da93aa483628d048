// Tests of the XP-look toolbar: loading, hosted controls, layout modes, client area,
// painting plans, the docked-bar test and the mouse-leave tracker.
#include "ToolBarXP.h"

#include "XPColors.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QMainWindow>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Expected colours are derived from the current system colour, not written as fixed values, so the
// tests do not depend on the palette in use.
QColor Adj(int sys, int l, int s)
{
    return AdjustColorLumSat(GetSysColor(sys), l, s);
}

// A strip of n 16x15 images, each a filled square on the transparent grey.
QImage Strip(int n)
{
    QImage img(16 * n, 15, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    // Square i covers x from 16 * i + 4 to 16 * i + 11 and y from 4 to 11, so the second one spans
    // x 20 to 27. The grey margin of 4 pixels matters to the test that looks for a red pixel.
    for (int i = 0; i < n; ++i)
        p.fillRect(16 * i + 4, 4, 8, 8, Qt::red);
    return img;
}

// The second argument counts images, not commands. A command of 0 makes a separator and uses up no
// image, so {100, 0, 101, 102} needs three.
CToolBarResource Resource(std::vector<int> commands, int images)
{
    CToolBarResource res;
    res.bitmap = Strip(images);
    res.commands = std::move(commands);
    return res;
}

// The && makes nth count down only on operations of the wanted kind, so nth = 1 finds the second
// match. The result is null when there are too few matches. It points into the vector and is
// invalid once that vector is assigned again.
const CXPDrawOp* FindOp(const std::vector<CXPDrawOp>& ops, CXPDrawOp::Kind kind, int nth = 0)
{
    for (const CXPDrawOp& op : ops)
        if (op.kind == kind && nth-- == 0)
            return &op;
    return nullptr;
}

// Records the layout mode and the hidden bit the layout sees for each placeholder.
class RecordingBar : public CToolBarXP
{
public:
    using CToolBarXP::CToolBarXP;
    // The base class runs first, so what is recorded is the hidden bit as the caller will see it,
    // after any change made for the layout mode. Separators with id 0 are plain gaps; a non-zero
    // id marks the placeholder of a hosted control.
    bool GetButton(int index, TBBUTTON& button) const override
    {
        const bool ok = CToolBarXP::GetButton(index, button);
        if (ok && (button.fsStyle & TBSTYLE_SEP) && button.idCommand != 0)
            seen.push_back({GetHiddenSeparatorMode(), (button.fsState & TBSTATE_HIDDEN) != 0});
        return ok;
    }
    struct Seen
    {
        int mode;
        bool hidden;
    };
    // Mutable because GetButton is const and still has to record.
    mutable std::vector<Seen> seen;
};

} // namespace

TEST(ToolBarXP, LoadToolBar)
{
    TestApp();
    struct Row
    {
        const char* name;
        bool nullBitmap;
        int images;
        bool ok;
    };
    const Row rows[] = {
        {"loads", false, 3, true},
        {"missing bitmap fails", true, 3, false},
        {"too few images fails", false, 2, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CToolBarXP bar;
        // Four commands with one separator among them need three images. That is why three images
        // load and two fail, and why command 102 at index 3 ends up with image 2.
        CToolBarResource res = Resource({100, 0, 101, 102}, row.images);
        if (row.nullBitmap)
            res.bitmap = QImage();
        EXPECT_EQ(bar.LoadToolBar(res), row.ok);
        if (!row.ok)
        {
            // A failed load must leave the bar as it was constructed, with no buttons, no borders
            // and no flat style. The borders and styles checked below belong to a successful load
            // only.
            EXPECT_EQ(bar.GetButtonCount(), 0);
            EXPECT_EQ(bar.GetBorders(), QMargins(0, 0, 0, 0));
            EXPECT_FALSE(bar.IsFlatStyle());
            continue;
        }
        EXPECT_EQ(bar.GetBorders(), QMargins(2, 2, 3, 2));
        EXPECT_TRUE(bar.IsFlatStyle());
        EXPECT_TRUE(bar.GetExtendedStyle() & TBSTYLE_EX_DRAWDDARROWS);
        ASSERT_EQ(bar.GetButtonCount(), 4);
        TBBUTTON b;
        ASSERT_TRUE(bar.GetButton(1, b));
        EXPECT_TRUE(b.fsStyle & TBSTYLE_SEP);
        EXPECT_EQ(b.idCommand, 0);
        ASSERT_TRUE(bar.GetButton(3, b));
        EXPECT_EQ(b.idCommand, 102);
        EXPECT_EQ(b.iBitmap, 2);
        EXPECT_EQ(bar.GetImageList()->GetImageCount(), 3);
    }
}

TEST(ToolBarXP, InsertControl)
{
    TestApp();
    struct Row
    {
        const char* name;
        int index;
        int expectedAt;
    };
    const Row rows[] = {
        {"at index", 1, 1},
        {"negative goes to end", -1, 2},
        {"beyond count goes to end", 9, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CToolBarXP bar;
        ASSERT_TRUE(bar.LoadToolBar(Resource({100, 101}, 2)));
        // A committed layout clears the pending flag, so the flag found set after InsertControl
        // can only come from the insertion.
        bar.CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_COMMIT);
        ASSERT_FALSE(bar.IsLayoutPending());
        auto* combo = new QComboBox(&bar);
        // The size has to be set before the insertion: the placeholder keeps the control's width
        // in iBitmap, here 90, where an ordinary button keeps its image index.
        combo->resize(90, 20);
        SetControlId(combo, 777);
        ASSERT_TRUE(bar.InsertControl(row.index, combo));
        EXPECT_TRUE(bar.IsLayoutPending());
        TBBUTTON b;
        // The bar holds two buttons, so -1 and 9 both put the placeholder at index 2, while 1 puts
        // it between them.
        ASSERT_TRUE(bar.DefGetButton(row.expectedAt, b));
        EXPECT_EQ(b.idCommand, 777);
        EXPECT_EQ(b.iBitmap, 90);
        EXPECT_EQ(b.fsState, 0);
        EXPECT_EQ(b.fsStyle, TBSTYLE_SEP);
    }
    CToolBarXP bar;
    // A null control is refused and adds no placeholder.
    EXPECT_FALSE(bar.InsertControl(0, nullptr));
    EXPECT_EQ(bar.GetButtonCount(), 0);
}

TEST(ToolBarXP, LayoutModeReportsPlaceholders)
{
    TestApp();
    RecordingBar bar;
    ASSERT_TRUE(bar.LoadToolBar(Resource({100}, 1)));
    auto* combo = new QComboBox(&bar);
    // The id must be set before InsertControl, since the placeholder takes it over and HideButton
    // finds the placeholder by it.
    SetControlId(combo, 500);
    ASSERT_TRUE(bar.InsertControl(-1, combo));
    // Hidden in the model, shown for a horizontal layout.
    bar.HideButton(500, true);
    bar.seen.clear();
    bar.CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_HORZDOCK);
    ASSERT_FALSE(bar.seen.empty());
    EXPECT_EQ(bar.seen.back().mode, 2);
    EXPECT_FALSE(bar.seen.back().hidden);
    // The stored state is set to the opposite of what each layout should report: hidden before the
    // horizontal pass, shown before the vertical one. The recorded bit can therefore only come
    // from the layout mode.
    bar.HideButton(500, false);
    bar.seen.clear();
    bar.CalcDynamicLayout(-1, CToolBarXP::LM_VERTDOCK);
    ASSERT_FALSE(bar.seen.empty());
    EXPECT_EQ(bar.seen.back().mode, 1);
    EXPECT_TRUE(bar.seen.back().hidden);
    // Outside a layout calculation the stored state is reported as it is.
    EXPECT_EQ(bar.GetHiddenSeparatorMode(), 0);
    bar.seen.clear();
    TBBUTTON b;
    // The vertical pass ran without LM_COMMIT, so its hidden bit was not stored and the button
    // still counts as shown.
    bar.GetButton(1, b);
    EXPECT_FALSE(b.fsState & TBSTATE_HIDDEN);
}

TEST(ToolBarXP, ControlsFollowTheDockSide)
{
    TestApp();
    QMainWindow frame;
    auto* bar = new CToolBarXP(&frame);
    ASSERT_TRUE(bar->LoadToolBar(Resource({100, 101}, 2)));
    auto* combo = new QComboBox(bar);
    combo->resize(80, 18);
    SetControlId(combo, 600);
    ASSERT_TRUE(bar->InsertControl(1, combo));
    frame.addToolBar(Qt::LeftToolBarArea, bar);
    frame.resize(400, 300);
    frame.show();
    ASSERT_EQ(bar->GetDock(), CToolBarXP::Dock::Vertical);
    // With LM_COMMIT the vertical layout takes lasting effect: the combo box itself is hidden and
    // the stored state of its placeholder changes with it. The same call without the flag only
    // calculates.
    bar->CalcDynamicLayout(-1, CToolBarXP::LM_VERTDOCK | CToolBarXP::LM_COMMIT);
    EXPECT_TRUE(combo->isHidden());
    TBBUTTON b;
    ASSERT_TRUE(bar->GetButton(1, b));
    EXPECT_TRUE(b.fsState & TBSTATE_HIDDEN) << "the real hidden state outside a layout";

    // Adding the same bar again moves it to the other side. The committed horizontal layout must
    // then undo both effects of the vertical one.
    frame.addToolBar(Qt::TopToolBarArea, bar);
    ASSERT_EQ(bar->GetDock(), CToolBarXP::Dock::Horizontal);
    bar->CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_HORZDOCK | CToolBarXP::LM_COMMIT);
    EXPECT_FALSE(combo->isHidden());
    ASSERT_TRUE(bar->GetButton(1, b));
    EXPECT_FALSE(b.fsState & TBSTATE_HIDDEN);
    const QPoint origin = bar->CalcClientRect(bar->rect(), CToolBarXP::Dock::Horizontal).topLeft();
    // Item rectangles are relative to the client area, while the combo box is placed in the bar's
    // own coordinates, hence the shift by the client origin. The control sits one pixel inside its
    // item on each side, so it becomes 78 wide in an item of 80.
    const QRect expected = bar->GetItemRect(1).adjusted(1, 1, -1, -1).translated(origin);
    EXPECT_EQ(combo->geometry(), expected);
    EXPECT_EQ(bar->GetItemRect(1).width(), 80);
}

TEST(ToolBarXP, ClientRectByDockSide)
{
    TestApp();
    CToolBarXP bar;
    // The borders are left, top, right, bottom. QRect corners are inclusive, so the 200 by 40
    // window ends at (199, 39), and the floating client area runs from (2, 2) to (199 - 3, 39 - 2)
    // = (196, 37).
    bar.SetBorders(2, 2, 3, 2);
    const QRect window(0, 0, 200, 40);
    struct Row
    {
        const char* name;
        CToolBarXP::Dock dock;
        QRect client;
    };
    const Row rows[] = {
        {"floating keeps the framework's rectangle, no gripper", CToolBarXP::Dock::Floating,
         QRect(QPoint(2, 2), QPoint(196, 37))},
        {"horizontal: gripper left, 3 more on the right", CToolBarXP::Dock::Horizontal,
         QRect(QPoint(10, 2), QPoint(199, 37))},
        {"vertical: gripper on top, top down 4, bottom down 5", CToolBarXP::Dock::Vertical,
         QRect(QPoint(2, 14), QPoint(196, 39))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bar.CalcClientRect(window, row.dock), row.client);
    }
    EXPECT_TRUE(CToolBarXP::GripperRect(window, CToolBarXP::Dock::Floating).isEmpty());
    // The gripper is 3 pixels thick and stops 6 pixels short of the window at both ends: 40 - 12 =
    // 28 high here, 200 - 12 = 188 wide for the vertical bar. It covers columns 4 to 6, clear of
    // the client area that starts at 10.
    EXPECT_EQ(CToolBarXP::GripperRect(window, CToolBarXP::Dock::Horizontal), QRect(4, 6, 3, 28));
    EXPECT_EQ(CToolBarXP::GripperRect(window, CToolBarXP::Dock::Vertical), QRect(6, 4, 188, 3));
}

TEST(ToolBarXP, GripperPatterns)
{
    TestApp();
    CToolBarXP bar;
    EXPECT_FALSE(bar.HasGripperBrushes());
    bar.CreateGripperBrushes();
    ASSERT_TRUE(bar.HasGripperBrushes());
    const QColor bg(200, 200, 200);
    const QColor fg(0, 0, 0);
    const QImage h = bar.GripperPattern(true, bg, fg);
    const QImage v = bar.GripperPattern(false, bg, fg);
    // In the first pattern the colour changes from one row to the next, in the second from one
    // column to the next. The samples therefore step in y for the one and in x for the other.
    EXPECT_EQ(QColor(h.pixel(3, 0)), bg);
    EXPECT_EQ(QColor(h.pixel(3, 1)), fg);
    EXPECT_EQ(QColor(v.pixel(0, 5)), bg);
    EXPECT_EQ(QColor(v.pixel(1, 5)), fg);
}

TEST(ToolBarXP, ButtonLooks)
{
    TestApp();
    const QColor hl = GetSysColor(COLOR_HIGHLIGHT);
    struct Row
    {
        const char* name;
        BYTE state;
        bool hotItem;
        bool mouseDown;
        QColor background; // the fill of the whole button; invalid: none
        QPoint imageAt;    // offset of the colour image; (-1,-1): monochrome only
        QColor shadow;     // the first monochrome copy; invalid: none
    };
    // An image offset of (2, 2) goes with a monochrome shadow copy and gives the raised look; (3,
    // 3) has no shadow and looks flat or pressed. With the rectangle starting at x = 10, the hot
    // image begins at (12, 2) and the normal one at (13, 3).
    const Row rows[] = {
        {"normal", TBSTATE_ENABLED, false, false, QColor(), QPoint(3, 3), QColor()},
        {"hot", TBSTATE_ENABLED, true, false, Adj(COLOR_HIGHLIGHT, 85, -50), QPoint(2, 2),
         Adj(COLOR_HIGHLIGHT, 50, -66)},
        {"pressed", TBSTATE_ENABLED, true, true, Adj(COLOR_HIGHLIGHT, 85, -50), QPoint(3, 3), QColor()},
        {"checked not hot", TBSTATE_ENABLED | TBSTATE_CHECKED, false, false, Adj(COLOR_HIGHLIGHT, 85, -50),
         QPoint(3, 3), QColor()},
        {"indeterminate", TBSTATE_ENABLED | TBSTATE_INDETERMINATE, false, false, QColor(), QPoint(2, 2),
         Adj(COLOR_BTNFACE, -20, 0)},
        {"disabled", 0, false, false, QColor(), QPoint(-1, -1), Adj(COLOR_BTNFACE, -27, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TBBUTTON b;
        b.iBitmap = 0;
        b.idCommand = 1;
        b.fsState = row.state;
        CToolButtonPaintInput in;
        in.rect = QRect(10, 0, 23, 22);
        in.isHotItem = row.hotItem;
        in.mouseDown = row.mouseDown;
        // The point is inside the button in each row, so the looks differ only by state, hot item
        // and mouse button.
        in.cursor = QPoint(15, 5);
        const auto ops = BuildToolButtonOps(b, in);
        // front() must not be called on an empty vector, so an empty plan gives null and the
        // assertions below fail cleanly.
        const CXPDrawOp* first = ops.empty() ? nullptr : &ops.front();
        if (row.background.isValid())
        {
            // The fill has to come before the frame in the list, since it covers the whole button
            // and would hide a frame drawn earlier.
            ASSERT_TRUE(first && first->kind == CXPDrawOp::Fill);
            EXPECT_EQ(first->rect, in.rect);
            EXPECT_EQ(first->color, row.background);
            ASSERT_TRUE(ops.size() > 1);
            EXPECT_EQ(ops[1].kind, CXPDrawOp::Frame);
            EXPECT_EQ(ops[1].color, hl);
        }
        if (row.state & TBSTATE_INDETERMINATE)
        {
            ASSERT_TRUE(first && first->kind == CXPDrawOp::Frame);
            EXPECT_EQ(first->color, Adj(COLOR_BTNSHADOW, 50, 0));
        }
        const CXPDrawOp* image = FindOp(ops, CXPDrawOp::Image);
        if (row.imageAt.x() < 0)
        {
            EXPECT_EQ(image, nullptr);
            // The disabled look has at least two monochrome copies. The first, in the adjusted
            // face colour, is checked through row.shadow below; this is the second, in the shadow
            // colour at 10 + 3 = 13. It must also be the last operation, so that nothing covers
            // it.
            const CXPDrawOp* mono = FindOp(ops, CXPDrawOp::MonoImage, 1);
            ASSERT_NE(mono, nullptr);
            EXPECT_EQ(mono->color, GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(mono->rect.topLeft(), QPoint(13, 3));
            EXPECT_EQ(ops.back().kind, CXPDrawOp::MonoImage);
        }
        else
        {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->rect.topLeft(), in.rect.topLeft() + row.imageAt);
        }
        const CXPDrawOp* shadow = FindOp(ops, CXPDrawOp::MonoImage);
        if (row.shadow.isValid())
        {
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(shadow->color, row.shadow);
        }
        else
            EXPECT_EQ(shadow, nullptr);
    }
}

TEST(ToolBarXP, DropDownPressedParts)
{
    TestApp();
    const QColor hl = GetSysColor(COLOR_HIGHLIGHT);
    TBBUTTON b;
    b.iBitmap = 0;
    b.fsStyle = TBSTYLE_DROPDOWN;
    CToolButtonPaintInput in;
    // The arrow part takes the last 14 columns: 37 - 14 = 23, so columns 23 to 36 belong to the
    // arrow and 0 to 22 to the main part.
    in.rect = QRect(0, 0, 37, 22); // right edge 37, arrow part from 23
    in.isHotItem = true;
    in.mouseDown = true;

    // Held on the arrow part: hot look, whole fill and a separating line at right - 14.
    in.cursor = QPoint(30, 10);
    auto ops = BuildToolButtonOps(b, in);
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].rect, in.rect);
    EXPECT_EQ(ops[2].kind, CXPDrawOp::Fill);
    EXPECT_EQ(ops[2].rect, QRect(23, 0, 1, 22));
    EXPECT_EQ(ops[2].color, hl);
    const CXPDrawOp* image = FindOp(ops, CXPDrawOp::Image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rect.topLeft(), QPoint(2, 2)) << "raised";
    // The arrow is black for a hot button.
    const CXPDrawOp* arrow = &ops[3];
    // After the fill, the frame and the separating line comes the arrow. Its first operation is a
    // strip 5 pixels wide and 1 high inside the arrow part.
    EXPECT_EQ(arrow->rect, QRect(28, 10, 5, 1));
    EXPECT_EQ(arrow->color, QColor(0, 0, 0));

    // Held on the main part: the main part pressed, the arrow part framed on its own.
    in.cursor = QPoint(5, 10);
    ops = BuildToolButtonOps(b, in);
    ASSERT_GE(ops.size(), 3u);
    // The main part is 24 wide and the arrow frame starts at 23, so the two frames share column 23
    // and no double line appears between them.
    EXPECT_EQ(ops[0].rect, QRect(0, 0, 24, 22));
    EXPECT_EQ(ops[1].kind, CXPDrawOp::Frame);
    EXPECT_EQ(ops[1].rect, QRect(0, 0, 24, 22));
    EXPECT_EQ(ops[2].kind, CXPDrawOp::Frame);
    EXPECT_EQ(ops[2].rect, QRect(23, 0, 14, 22));
    // Assigning ops again invalidated the earlier pointers into it, so the image has to be looked
    // up afresh.
    image = FindOp(ops, CXPDrawOp::Image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rect.topLeft(), QPoint(3, 3)) << "pressed";
    EXPECT_EQ(FindOp(ops, CXPDrawOp::MonoImage), nullptr);
}

TEST(ToolBarXP, GradientSeparator)
{
    TestApp();
    const auto ops = BuildGradientSeparatorOps(0, 40, 7, false);
    // The line is divided into 20 steps and the last is not drawn, so 40 pixels give 19 operations
    // of 2 pixels each.
    ASSERT_EQ(ops.size(), 19u);
    struct Row
    {
        const char* name;
        int step;
        int lum;
    };
    // The values darken by 2 for each step from the nearer end and stop at -18. Step 12 is 8 steps
    // away from 20, which gives -16; step 10 would give -20 but is held at -18.
    const Row rows[] = {{"first", 1, -2}, {"ninth", 9, -18}, {"middle", 10, -18},
                        {"eleventh", 11, -18}, {"twelfth", 12, -16}, {"last drawn", 19, -2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CXPDrawOp& op = ops[static_cast<size_t>(row.step - 1)];
        EXPECT_EQ(op.rect, QRect(7, (row.step - 1) * 2, 1, 2));
        EXPECT_EQ(op.color, Adj(COLOR_BTNFACE, row.lum, 0));
    }
    // Step positions are truncated: a 30-pixel line has steps of 1 or 2 pixels, none past 28.
    const auto shortOps = BuildGradientSeparatorOps(0, 30, 0, true);
    // Each step is 30 / 20 = 1.5 pixels long. Step 19 ends at 28.5, cut to 28, and QRect::right()
    // is inclusive, so the last column drawn is 27.
    EXPECT_EQ(shortOps.back().rect.right(), 27);
}

TEST(ToolBarXP, WrappedSeparatorSpansTheBar)
{
    TestApp();
    CToolBarXP bar; // not in a main window: floating
    ASSERT_TRUE(bar.LoadToolBar(Resource({100, 101, 0, 102, 103}, 4)));
    ASSERT_EQ(bar.GetDock(), CToolBarXP::Dock::Floating);
    // Room for two buttons and the separator, not the third button.
    const QSize size = bar.CalcDynamicLayout(60, CToolBarXP::LM_HORZ | CToolBarXP::LM_COMMIT);
    TBBUTTON sep;
    ASSERT_TRUE(bar.DefGetButton(2, sep));
    // The wrap flag sits on the separator itself, not on the button before it. The separator then
    // gets a row of its own across the full width, and the next button starts the row below at x =
    // 0.
    EXPECT_TRUE(sep.fsState & TBSTATE_WRAP);
    const QRect sepRect = bar.GetItemRect(2);
    EXPECT_EQ(sepRect.x(), 0);
    EXPECT_EQ(sepRect.width(), size.width());
    EXPECT_EQ(bar.GetItemRect(3).x(), 0);
    EXPECT_GT(bar.GetItemRect(3).y(), sepRect.y());

    CToolButtonPaintInput in;
    in.rect = sepRect;
    // The plan for a wrapped separator needs the client area as well as the item rectangle,
    // because its line runs across the bar.
    in.clientRect = QRect(0, 0, size.width(), size.height());
    const auto ops = BuildToolButtonOps(sep, in);
    ASSERT_FALSE(ops.empty());
    for (const CXPDrawOp& op : ops)
    {
        EXPECT_EQ(op.rect.height(), 1);
        // The line is made of pieces one pixel high, all in the same row 4 pixels above the lower
        // end of the item. Any difference between the pieces is in x and colour.
        EXPECT_EQ(op.rect.y(), sepRect.y() + sepRect.height() - 4);
    }
    EXPECT_EQ(ops.front().rect.x(), 0);
}

TEST(ToolBarXP, ControlPlaceholderPaintsNothing)
{
    TestApp();
    TBBUTTON b;
    b.fsStyle = TBSTYLE_SEP;
    // The non-zero id is what sets this apart from a plain separator. iBitmap is then a width and
    // must not be taken for an image index, and the hosted control paints itself.
    b.idCommand = 42;
    b.iBitmap = 80;
    CToolButtonPaintInput in;
    in.rect = QRect(0, 0, 80, 22);
    EXPECT_TRUE(BuildToolButtonOps(b, in).empty());
}

TEST(ToolBarXP, PaintsBackgroundAndGripper)
{
    TestApp();
    QMainWindow frame;
    auto* bar = new CToolBarXP(&frame);
    ASSERT_TRUE(bar->LoadToolBar(Resource({100, 101}, 2)));
    frame.addToolBar(Qt::TopToolBarArea, bar);
    frame.resize(300, 200);
    frame.show();
    bar->resize(120, 30);
    QImage img(bar->size(), QImage::Format_RGB32);
    // White differs from the expected colours, so a pixel that PaintBar leaves out shows up in the
    // checks.
    img.fill(Qt::white);
    {
        // The painter lives in its own scope so that it has finished with the image before any
        // pixel is read.
        QPainter p(&img);
        bar->PaintBar(p, bar->rect());
    }
    const QColor bg = Adj(COLOR_BTNFACE, 30, 0);
    // The lower right corner of the 120 by 30 bar holds neither a button nor the gripper, so it
    // shows the plain background.
    EXPECT_EQ(QColor(img.pixel(119, 29)), bg);
    // The gripper strip has dark rows among face-coloured ones.
    const QRect grip = CToolBarXP::GripperRect(bar->rect(), CToolBarXP::Dock::Horizontal);
    // The two pixels lie one above the other in the strip, where the pattern changes by row. Which
    // of them is dark is left open, so the check does not depend on where the pattern starts.
    const QColor a(img.pixel(grip.x() + 1, grip.y()));
    const QColor b(img.pixel(grip.x() + 1, grip.y() + 1));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == QColor(0, 0, 0) || b == QColor(0, 0, 0));
    // The first button's image (red square) at offset 3, 3 plus its 4-pixel inset.
    const QPoint origin = bar->CalcClientRect(bar->rect(), CToolBarXP::Dock::Horizontal).topLeft();
    // The first 3 is the offset of a flat image in its button. The 5 leads past the 4-pixel grey
    // margin of the test image to a point inside the red square.
    const QPoint red = origin + bar->GetItemRect(0).topLeft() + QPoint(3 + 5, 3 + 5);
    EXPECT_EQ(QColor(img.pixel(red)), QColor(Qt::red));
}

TEST(ToolBarXP, IsInDockedControlBar)
{
    TestApp();
    QMainWindow frame;
    auto* bar = new CToolBarXP(&frame);
    frame.addToolBar(bar);
    auto* inBar = new QComboBox(bar);
    // This bar was never added to a main window, so a control inside it does not count as docked,
    // although its parent is a toolbar. Both the bar and its place in a frame matter.
    CToolBarXP loose;
    auto* inLoose = new QComboBox(&loose);
    QWidget plain;
    auto* inPlain = new QComboBox(&plain);
    EXPECT_TRUE(IsInDockedControlBar(inBar));
    EXPECT_FALSE(IsInDockedControlBar(inLoose));
    EXPECT_FALSE(IsInDockedControlBar(inPlain));
    EXPECT_FALSE(IsInDockedControlBar(nullptr));
}

TEST(ToolBarXP, MouseLeaveTracker)
{
    TestApp();
    QWidget own;
    QWidget other;
    CMouseLeaveTracker t;
    t.Init(&own, CMouseLeaveTracker::RepaintOnChange);
    EXPECT_FALSE(t.IsHovering());
    struct Step
    {
        const char* name;
        bool leave;
        QWidget* window;
        BOOL result;
        bool hovering;
        QWidget* tracked;
    };
    // The steps share one tracker and must run in this order. The result is TRUE only when
    // hovering starts or ends; a change of window while hovering gives FALSE. A null window stands
    // for the one given to Init, and the tracked window is kept after the mouse has left.
    const Step steps[] = {
        {"first move starts hovering", false, nullptr, TRUE, true, &own},
        {"move again over the tracked window", false, &own, FALSE, true, &own},
        {"move over another window switches tracking", false, &other, FALSE, true, &other},
        {"leaving a window not tracked", true, &own, FALSE, true, &other},
        {"leaving the tracked window", true, &other, TRUE, false, &other},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        const BOOL r = s.leave ? t.OnMouseLeave(s.window) : t.OnMouseMove(s.window);
        EXPECT_EQ(r, s.result);
        EXPECT_EQ(t.IsHovering(), s.hovering);
        EXPECT_EQ(t.GetTracked(), s.tracked);
    }
}

namespace
{

// A mouse of the test's own, never destroyed: the lazily made default device would be torn
// down after the test application at exit.
const QPointingDevice* TestMouse()
{
    static const QPointingDevice* mouse =
        new QPointingDevice("test mouse", 1, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
                            QInputDevice::Capability::Position, 1, 3);
    return mouse;
}

// The event goes straight to the widget, so neither a visible window nor the real pointer position
// matters. As in Qt, buttons is the state after the event: a press includes the button and its
// release does not.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier, TestMouse());
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(ToolBarXP, MouseMakesHotAndClicks)
{
    TestApp();
    CToolBarXP bar;
    ASSERT_TRUE(bar.LoadToolBar(Resource({100, 0, 101}, 2)));
    bar.resize(bar.sizeHint());
    bar.CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_COMMIT);
    bar.SetButtonStyle(2, TBSTYLE_CHECK);
    // Laid out again after the style change, so the item rectangles read below come from a
    // finished layout.
    bar.CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_COMMIT);
    std::vector<int> clicked;
    // The signal reaches the lambda by a direct call, so the list is up to date as soon as
    // SendMouse returns.
    QObject::connect(&bar, &CToolBarXP::commandClicked, [&](int id) { clicked.push_back(id); });
    const QPoint origin = bar.CalcClientRect(bar.rect(), bar.GetDock()).topLeft();
    // Item rectangles are relative to the client area; mouse positions are relative to the bar, so
    // the client origin is added to each.
    const QPoint overFirst = origin + bar.GetItemRect(0).center();
    const QPoint overSep = origin + bar.GetItemRect(1).center();
    const QPoint overCheck = origin + bar.GetItemRect(2).center();

    SendMouse(&bar, QEvent::MouseMove, overFirst, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetHotItem(), 0);
    SendMouse(&bar, QEvent::MouseMove, overSep, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetHotItem(), -1) << "a separator is never hot";

    // Pressed on one button and released on another: no command.
    SendMouse(&bar, QEvent::MouseButtonPress, overFirst, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&bar, QEvent::MouseButtonRelease, overCheck, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(clicked.empty());
    SendMouse(&bar, QEvent::MouseButtonPress, overCheck, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&bar, QEvent::MouseButtonRelease, overCheck, Qt::LeftButton, Qt::NoButton);
    // The signal carries the command id, 101, while the hot item is reported as an index, 2.
    EXPECT_EQ(clicked, std::vector<int>{101});
    TBBUTTON b;
    ASSERT_TRUE(bar.GetButton(2, b));
    EXPECT_TRUE(b.fsState & TBSTATE_CHECKED) << "a check button toggles";

    // A disabled button neither lights up nor clicks.
    bar.EnableButton(100, false);
    SendMouse(&bar, QEvent::MouseMove, overFirst, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetHotItem(), -1);
    SendMouse(&bar, QEvent::MouseButtonPress, overFirst, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&bar, QEvent::MouseButtonRelease, overFirst, Qt::LeftButton, Qt::NoButton);
    // Still one click, the earlier 101: neither the press nor the release on the disabled button
    // added a command.
    EXPECT_EQ(clicked.size(), 1u);

    SendMouse(&bar, QEvent::MouseMove, overCheck, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.GetHotItem(), 2);
    // Sent by hand because no real pointer ever entered the bar. The hot item has to be cleared by
    // this event alone, without another mouse move.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.GetHotItem(), -1);
}

TEST(ToolBarXP, PaintingLaysOutForTheDockSide)
{
    TestApp();
    QMainWindow frame;
    auto* bar = new CToolBarXP(&frame);
    ASSERT_TRUE(bar->LoadToolBar(Resource({100, 101}, 2)));
    auto* combo = new QComboBox(bar);
    combo->resize(70, 18);
    SetControlId(combo, 650);
    // The combo box goes between the two buttons, so items 0 and 2 are the buttons whose rows are
    // compared below.
    ASSERT_TRUE(bar->InsertControl(1, combo));
    frame.addToolBar(Qt::RightToolBarArea, bar);
    frame.resize(400, 300);
    frame.show();
    (void)bar->grab(); // paints, which runs the pending layout first
    // No layout is calculated explicitly in this test. The flag can only have been cleared by
    // showing or painting the bar, which also had to pick the vertical mode from the dock side.
    EXPECT_FALSE(bar->IsLayoutPending());
    EXPECT_TRUE(combo->isHidden());
    EXPECT_GT(bar->GetItemRect(2).y(), bar->GetItemRect(0).y()) << "one button per row";

    frame.addToolBar(Qt::BottomToolBarArea, bar);
    (void)bar->grab();
    // Moving the bar must make a new layout due, or this paint would keep the vertical arrangement
    // and leave the combo box hidden.
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(bar->GetItemRect(2).y(), bar->GetItemRect(0).y());
}
