// Tests of the XP-look popup menu renderer: preparation and item data, measuring, access
// keys, toolbar images, painting plans and a rendered item.
#include "MenuItemRenderer.h"

#include "PopupMenuXP.h"
#include "ToolBarXP.h"
#include "XPColors.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{

// Expected colours are worked out from the current system colour, not written as constants, so the
// checks do not depend on one colour scheme.
QColor Adj(int sys, int l, int s)
{
    return AdjustColorLumSat(GetSysColor(sys), l, s);
}

// The id is what the text and image lookups below go by; the action itself belongs to the menu.
QAction* AddItem(QMenu& menu, const QString& text, int id)
{
    QAction* a = menu.addAction(text);
    SetMenuCommandId(a, id);
    return a;
}

// Builds a strip with one 16 by 15 cell for each command, separators included: {0, 200, 201} gives
// a bitmap 48 pixels wide.
CToolBarResource Resource(std::vector<int> commands, QColor colour)
{
    CToolBarResource res;
    res.bitmap = QImage(16 * static_cast<int>(commands.size()), 15, QImage::Format_RGB32);
    res.bitmap.fill(colour);
    // The move has to come after the bitmap is sized, because the contents of a moved-from vector
    // must not be relied on.
    res.commands = std::move(commands);
    return res;
}

// nth is counted down only on operations of the wanted kind, so 0 gives the first match and 1 the
// second. The result points into the vector and is valid only while that vector lives unchanged;
// null means there were too few matches.
const CXPDrawOp* FindOp(const std::vector<CXPDrawOp>& ops, CXPDrawOp::Kind kind, int nth = 0)
{
    for (const CXPDrawOp& op : ops)
        if (op.kind == kind && nth-- == 0)
            return &op;
    return nullptr;
}

} // namespace

TEST(PopupMenuXP, SeparatorOnlyMenu)
{
    TestApp();
    // The text and image maps are shared by all menus in the process, so entries left by an
    // earlier test have to go first.
    ClearMenuItemMaps();
    QMenu menu;
    menu.addSeparator();
    EXPECT_FALSE(IsOwnerDrawMenu(&menu));
    PrepareOwnerDrawMenu(&menu, nullptr);
    EXPECT_TRUE(IsOwnerDrawMenu(&menu));
    CMenuMeasureItem mis;
    // Preparing stores the packed measurements in a dynamic property of the action, which stands
    // in for the item data a native menu would pass along.
    mis.itemData = menu.actions().first()->property("xpItemData").toUInt();
    MeasureMenuItem(mis);
    const int tm = QFontMetrics(XPDefaultGuiFont()).height();
    // Half the font height plus 2, in whole numbers: a font 17 high gives 8 + 2 = 10.
    EXPECT_EQ(mis.itemHeight, static_cast<UINT>(tm / 2 + 2));
    // A separator's data holds a height only, so both text widths are zero and just the fixed 42
    // pixels remain.
    EXPECT_EQ(mis.itemWidth, 42u);
}

TEST(PopupMenuXP, ItemData)
{
    struct Row
    {
        const char* name;
        int height, accel, label;
        UINT width, itemHeight;
    };
    // The data packs the height in bits 0 to 7, the accelerator width in bits 8 to 15 and the
    // label width above them. The measured width is label + accelerator + 42, so the first row
    // gives 100 + 40 + 42 = 182. In the second row 300 & 0xFF is 44, which gives 186.
    const Row rows[] = {
        {"plain", 24, 40, 100, 182, 24},
        {"accelerator wider than 255 keeps its low 8 bits", 24, 300, 100, 100 + 44 + 42, 24},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CMenuMeasureItem mis;
        mis.itemData = MakeMenuItemData(row.height, row.accel, row.label);
        EXPECT_EQ((mis.itemData >> 8) & 0xFFu, static_cast<DWORD>(row.accel & 0xFF));
        MeasureMenuItem(mis);
        EXPECT_EQ(mis.itemWidth, row.width);
        EXPECT_EQ(mis.itemHeight, row.itemHeight);
    }
    CMenuMeasureItem notMenu;
    // With another control type the measuring call must return without filling in the request, so
    // the width stays 0.
    notMenu.CtlType = 3;
    notMenu.itemData = MakeMenuItemData(24, 1, 1);
    MeasureMenuItem(notMenu);
    EXPECT_EQ(notMenu.itemWidth, 0u);
}

TEST(PopupMenuXP, PrepareMeasuresLabelsAndDefaultBold)
{
    TestApp();
    ClearMenuItemMaps();
    QMenu menu;
    AddItem(menu, "&Open\tCtrl+O", 10);
    QAction* def = AddItem(menu, "Translate everything now", 11);
    menu.addSeparator();
    // Has to be set before the menu is prepared, since the widths stored then depend on which item
    // is bold.
    menu.setDefaultAction(def);
    PrepareOwnerDrawMenu(&menu, nullptr);

    EXPECT_EQ(LookupMenuItemText(10), QString("&Open\tCtrl+O"));
    QFont bold = XPDefaultGuiFont();
    bold.setWeight(QFont::Bold);
    QFont normal = XPDefaultGuiFont();
    normal.setWeight(QFont::Normal);
    // The label width is the widest label in the menu, with the default item measured bold. The
    // ampersand in "&Open" takes no room, and the part after the tab is measured separately.
    const int labelWidth = std::max(QFontMetrics(bold).horizontalAdvance("Translate everything now"),
                                    QFontMetrics(normal).horizontalAdvance("Open"));
    const int accelWidth = QFontMetrics(normal).horizontalAdvance("Ctrl+O");
    const DWORD data = menu.actions()[0]->property("xpItemData").toUInt();
    EXPECT_EQ(data >> 16, static_cast<DWORD>(labelWidth)) << "the default item is measured bold";
    EXPECT_EQ((data >> 8) & 0xFF, static_cast<DWORD>(accelWidth & 0xFF));
    EXPECT_EQ(data & 0xFF, static_cast<DWORD>(MenuItemHeight()));
    // The second item has no accelerator and yet carries the same data, because the widths are
    // kept per menu. This is what lines up the label and accelerator columns.
    EXPECT_EQ(menu.actions()[1]->property("xpItemData").toUInt(), data);
    EXPECT_EQ(menu.actions()[2]->property("xpItemData").toUInt(), static_cast<uint>(MenuSeparatorHeight()));

    // The drawn label of the default item is bold too.
    CMenuItemInfo info;
    ASSERT_TRUE(GetMenuItemInfoById(&menu, 11, info));
    // Builds the list of drawing steps without painting anything, so the bold flag can be read
    // directly from the text operation.
    const auto ops = BuildMenuItemOps(info, QRect(0, 0, 200, 24), false);
    const CXPDrawOp* text = FindOp(ops, CXPDrawOp::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->bold);
}

TEST(PopupMenuXP, ImagesFromTheFirstToolbar)
{
    TestApp();
    ClearMenuItemMaps();
    QMainWindow frame;
    auto* first = new CToolBarXP(&frame);
    auto* second = new CToolBarXP(&frame);
    // The leading 0 is a separator and takes no image index, so 200 is image 0 and 201 is image 1.
    // On the second bar 201 is image 0 and 202 is image 1, which lets the index show which bar was
    // used.
    ASSERT_TRUE(first->LoadToolBar(Resource({0, 200, 201}, Qt::red)));
    ASSERT_TRUE(second->LoadToolBar(Resource({201, 202}, Qt::blue)));
    frame.addToolBar(first);
    frame.addToolBar(second);
    // Declared after the frame, the menu is destroyed first and leaves its parent's child list, so
    // the frame does not delete it again.
    QMenu menu(&frame);
    AddItem(menu, "Both", 201);
    AddItem(menu, "Second only", 202);
    AddItem(menu, "None", 203);
    AddItem(menu, "No id", 0);
    PrepareOwnerDrawMenu(&menu, &frame);

    struct Row
    {
        const char* name;
        int id;
        CXPImageList* list;
        int index;
    };
    const Row rows[] = {
        {"on two toolbars: the first", 201, first->GetImageList().get(), 1},
        {"on the second toolbar", 202, second->GetImageList().get(), 1},
        {"on no toolbar", 203, nullptr, -1},
        {"a toolbar separator is no image", 0, nullptr, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CMenuItemImage img = LookupMenuItemImage(row.id);
        // Comparing the pointers shows that the item refers to the toolbar's own image list and
        // not to a copy of it.
        EXPECT_EQ(img.images.get(), row.list);
        EXPECT_EQ(img.index, row.index);
    }

    // A menu owned by a child of the frame searches the frame's bars.
    ClearMenuItemMaps();
    // The child has no toolbars of its own, so the search has to climb to the frame. The menu is
    // created without a parent, which leaves the second argument as the only link to the frame.
    QWidget* child = new QWidget(&frame);
    QMenu childMenu;
    AddItem(childMenu, "Both", 201);
    PrepareOwnerDrawMenu(&childMenu, child);
    EXPECT_EQ(LookupMenuItemImage(201).images.get(), first->GetImageList().get());
}

TEST(PopupMenuXP, AccessKeys)
{
    TestApp();
    ClearMenuItemMaps();
    struct Row
    {
        const char* name;
        const char* label;
        char key;
        UINT flags;
        DWORD result;
    };
    // As in a WM_MENUCHAR answer, the high word holds the action and the low word the item's
    // position. A result of 0 means that no item was picked.
    const DWORD exec = static_cast<DWORD>(MNC_EXECUTE) << 16;
    // Ampersands are read from left to right in pairs, and a pair is a literal character. In
    // "&&&Cat" the first two form the pair and the third marks the C; in "Fish &&Chips" nothing is
    // left over to mark one.
    const Row rows[] = {
        {"marked letter", "&Open", 'o', MF_POPUP, exec | 1},
        {"case-insensitive", "Sa&ve", 'V', MF_POPUP, exec | 1},
        {"doubled pair marks nothing", "Fish &&Chips", 'c', MF_POPUP, 0},
        {"single after a pair still marks", "A && &Bee", 'b', MF_POPUP, exec | 1},
        {"odd run ends in a marker", "&&&Cat", 'c', MF_POPUP, exec | 1},
        {"a doubled ampersand is not the ampersand key", "Me && you", '&', MF_POPUP, 0},
        {"accelerator text is not searched", "Exit\tAlt+&X", 'x', MF_POPUP, 0},
        {"not a popup", "&Open", 'o', 0, 0},
        {"system menu", "&Open", 'o', MF_POPUP | MF_SYSMENU, 0},
        {"no match", "&Open", 'z', MF_POPUP, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        QMenu menu;
        // The separator takes position 0, so the expected result of 1 shows that separators are
        // counted.
        menu.addSeparator();
        AddItem(menu, row.label, 30);
        PrepareOwnerDrawMenu(&menu, nullptr);
        EXPECT_EQ(MenuCharHandler(&menu, QChar(row.key), row.flags), row.result);
    }
    // The first matching item wins.
    QMenu menu;
    AddItem(menu, "&Alpha", 31);
    AddItem(menu, "&Another", 32);
    // This menu was not prepared, and its match is at position 0. Only the action in the high word
    // sets the result apart from "no match".
    EXPECT_EQ(MenuCharHandler(&menu, QChar('a'), MF_POPUP), exec | 0);
}

TEST(PopupMenuXP, ItemLooks)
{
    TestApp();
    const QRect rc(0, 0, 150, 24);
    // No pictures are added to the list: only the plan is checked and nothing is painted.
    auto list = std::make_shared<CXPImageList>(QSize(16, 15));
    struct Row
    {
        const char* name;
        UINT state;
        bool selected;
        bool image;
        QColor firstFill;
        QColor checkBox; // invalid: no check box
        QPoint imageAt;  // (-1,-1): no colour image
        QColor shadow;   // invalid: no monochrome copy
    };
    // Selection fills the whole item unless the item is grayed. A selected picture moves from (3,
    // 3) to (2, 2) and gets a shadow, but a checked one stays in place without a shadow. A grayed
    // picture is drawn only as a one-colour copy.
    const Row rows[] = {
        {"normal", 0, false, true, Adj(COLOR_BTNFACE, 20, 0), QColor(), QPoint(3, 3), QColor()},
        {"selected", 0, true, true, Adj(COLOR_HIGHLIGHT, 70, -57), QColor(), QPoint(2, 2),
         Adj(COLOR_HIGHLIGHT, 50, -66)},
        {"grayed", MFS_GRAYED, false, true, Adj(COLOR_BTNFACE, 20, 0), QColor(), QPoint(-1, -1),
         Adj(COLOR_BTNFACE, -27, 0)},
        {"grayed and selected", MFS_GRAYED, true, true, Adj(COLOR_BTNFACE, 20, 0), QColor(), QPoint(-1, -1),
         Adj(COLOR_BTNFACE, -27, 0)},
        {"checked", MFS_CHECKED, false, true, Adj(COLOR_BTNFACE, 20, 0), Adj(COLOR_HIGHLIGHT, 70, -57),
         QPoint(3, 3), QColor()},
        {"checked and selected", MFS_CHECKED, true, true, Adj(COLOR_HIGHLIGHT, 70, -57),
         Adj(COLOR_HIGHLIGHT, 50, -50), QPoint(3, 3), QColor()},
        {"checked and grayed", MFS_CHECKED | MFS_GRAYED, false, false, Adj(COLOR_BTNFACE, 20, 0),
         Adj(COLOR_BTNFACE, 73, 0), QPoint(-1, -1), QColor()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CMenuItemInfo info;
        info.fType = MFT_OWNERDRAW;
        info.fState = row.state;
        info.text = "&Print\tCtrl+P";
        if (row.image)
            info.image = CMenuItemImage{list, 0};
        const auto ops = BuildMenuItemOps(info, rc, row.selected);
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front().color, row.firstFill);
        // The first fill tells the two backgrounds apart. An item not drawn as selected gets a
        // 22-pixel strip at the left and then the body colour, while a selected one is filled
        // across its full width and framed.
        if (ops.front().color == Adj(COLOR_BTNFACE, 20, 0))
        {
            EXPECT_EQ(ops.front().rect, QRect(0, 0, 22, 24));
            EXPECT_EQ(ops[1].color, Adj(COLOR_BTNFACE, 75, 0));
        }
        else
        {
            EXPECT_EQ(ops.front().rect, rc);
            EXPECT_EQ(ops[1].kind, CXPDrawOp::Frame);
            EXPECT_EQ(ops[1].color, GetSysColor(COLOR_HIGHLIGHT));
        }
        // The plan has to list the label before the accelerator, as the second text operation is
        // taken to be the accelerator below.
        const CXPDrawOp* label = FindOp(ops, CXPDrawOp::Text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, QString("&Print"));
        EXPECT_EQ(label->rect.left(), 30);
        EXPECT_EQ(label->color,
                  (row.state & MFS_GRAYED) ? Adj(COLOR_BTNFACE, -18, 0) : GetSysColor(COLOR_WINDOWTEXT));
        const CXPDrawOp* accel = FindOp(ops, CXPDrawOp::Text, 1);
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->text, QString("Ctrl+P"));
        // x + width is used because QRect::right() gives one pixel less. The accelerator ends 12
        // pixels before the item's right edge, at 138.
        EXPECT_EQ(accel->rect.x() + accel->rect.width(), 150 - 12);
        EXPECT_TRUE(accel->flags & Qt::AlignRight);

        const CXPDrawOp* box = nullptr;
        // The check box is recognised by its exact rectangle, which lies inside the 22-pixel
        // strip. Its colour is compared separately, so a wrong colour is not mistaken for a
        // missing box.
        for (const CXPDrawOp& op : ops)
            if (op.kind == CXPDrawOp::Fill && op.rect == QRect(1, 1, 19, 22))
                box = &op;
        if (row.checkBox.isValid())
        {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->color, row.checkBox);
        }
        else
            EXPECT_EQ(box, nullptr);
        const CXPDrawOp* image = FindOp(ops, CXPDrawOp::Image);
        if (row.imageAt.x() < 0)
            EXPECT_EQ(image, nullptr);
        else
        {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->rect.topLeft(), row.imageAt);
        }
        const CXPDrawOp* mono = FindOp(ops, CXPDrawOp::MonoImage);
        if (row.shadow.isValid())
        {
            ASSERT_NE(mono, nullptr);
            EXPECT_EQ(mono->color, row.shadow);
        }
        else
            EXPECT_EQ(mono, nullptr);
        // The tick is drawn only when there is no picture; a checked item with a picture shows its
        // state by the box behind it. Only the last row meets this condition.
        EXPECT_EQ(FindOp(ops, CXPDrawOp::CheckMark) != nullptr, (row.state & MFS_CHECKED) && !row.image);
    }
}

TEST(PopupMenuXP, SeparatorLook)
{
    TestApp();
    CMenuItemInfo info;
    info.fType = MFT_SEPARATOR | MFT_OWNERDRAW;
    const auto ops = BuildMenuItemOps(info, QRect(0, 0, 150, 9), false);
    ASSERT_EQ(ops.size(), 3u);
    // The line starts at the label's left edge, 30, and is 119 wide, so it ends at x = 148, one
    // pixel before the item's last column. Its height in the item is 9 / 2 = 4.
    EXPECT_EQ(ops[2].rect, QRect(30, 4, 119, 1));
    EXPECT_EQ(ops[2].color, Adj(COLOR_BTNFACE, -18, 0));
}

TEST(PopupMenuXP, DrawsAnItem)
{
    TestApp();
    ClearMenuItemMaps();
    QMenu menu;
    AddItem(menu, "&Copy", 40);
    PrepareOwnerDrawMenu(&menu, nullptr);
    QImage img(150, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter p(&img);
        CMenuDrawItem dis;
        dis.itemID = 40;
        dis.menu = &menu;
        dis.dc = &p;
        dis.rcItem = QRect(0, 0, 150, 24);
        DrawMenuItem(dis);
    }
    // Both points lie above the short label's row of text or away from it: x = 5 is in the left
    // strip and x = 145 is in the body near the right edge.
    EXPECT_EQ(QColor(img.pixel(5, 2)), Adj(COLOR_BTNFACE, 20, 0));
    EXPECT_EQ(QColor(img.pixel(145, 2)), Adj(COLOR_BTNFACE, 75, 0));
}

TEST(PopupMenuXP, StyleSizesPreparedItems)
{
    TestApp();
    ClearMenuItemMaps();
    QMenu menu;
    AddItem(menu, "&Copy", 40);
    menu.addSeparator();
    AddItem(menu, "&Paste", 41); // a trailing separator would be collapsed
    PrepareOwnerDrawMenu(&menu, nullptr);
    // Preparing also installs this style on the menu. It carries the item heights into Qt's own
    // layout, which the checks below read back.
    EXPECT_NE(qobject_cast<CPopupMenuXPStyle*>(menu.style()), nullptr);
    menu.ensurePolished();
    (void)menu.sizeHint();
    // Asking for the size hint makes the menu lay out its actions, so their rectangles can be read
    // without showing it.
    EXPECT_EQ(menu.actionGeometry(menu.actions()[0]).height(), MenuItemHeight());
    EXPECT_EQ(menu.actionGeometry(menu.actions()[1]).height(), MenuSeparatorHeight());
}
