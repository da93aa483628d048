// Free functions that turn a popup menu into an owner-drawn XP-look menu: preparation,
// measuring, drawing and access keys, plus the process-wide item text and image maps.
#include "MenuItemRenderer.h"

#include "PopupMenuXP.h"
#include "XPColors.h"

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace
{

// Turns a popup menu into an owner-drawn one, then answers for its measuring, painting and access
// keys. PrepareOwnerDrawMenu copies item texts and toolbar images into two process-wide maps keyed
// by command id, stores packed sizes on the actions and installs the style. To paint, ReadInfo
// gathers an item's state from its action and the maps, BuildMenuItemOps turns that into a list of
// drawing steps, and DrawMenuItem runs them on a buffered painter. Preparation has to come before
// measuring, which sees nothing but the packed data. Items with the same command id share one text
// and one image entry.
QHash<int, QString>& ItemTexts()
{
    static QHash<int, QString> map;
    return map;
}

QHash<int, CMenuItemImage>& ItemImages()
{
    static QHash<int, CMenuItemImage> map;
    return map;
}

QColor Adj(int sysColor, int lum, int sat)
{
    return AdjustColorLumSat(GetSysColor(sysColor), lum, sat);
}

CXPDrawOp Op(CXPDrawOp::Kind kind, const QRect& r, const QColor& c)
{
    CXPDrawOp op;
    op.kind = kind;
    op.rect = r;
    op.color = c;
    return op;
}

// The xpOwnerDraw property is the mark of a prepared item; an action without it reads as false.
bool IsOwnerDrawn(const QAction* a)
{
    return a && a->property("xpOwnerDraw").toBool();
}

// The text an item had as a plain menu item: its label and, after a tab, its shortcut.
QString PlainItemText(const QAction* a)
{
    QString text = a->text();
    // A tab already in the text means it brings its own accelerator, so the shortcut is not
    // appended a second time.
    if (!text.contains(QLatin1Char('\t')) && !a->shortcut().isEmpty())
        text += QLatin1Char('\t') + a->shortcut().toString(QKeySequence::NativeText);
    return text;
}

void ReadInfo(QMenu* menu, QAction* a, CMenuItemInfo& info)
{
    // Resets every field first, so a caller may reuse one struct for several items.
    info = CMenuItemInfo();
    info.wID = MenuCommandId(a);
    if (a->isSeparator())
        info.fType |= MFT_SEPARATOR;
    if (IsOwnerDrawn(a))
        info.fType |= MFT_OWNERDRAW;
    if (!a->isEnabled())
        info.fState |= MFS_GRAYED;
    if (a->isChecked())
        info.fState |= MFS_CHECKED;
    if (menu->defaultAction() == a)
        info.fState |= MFS_DEFAULT;
    info.hSubMenu = a->menu();
    info.dwItemData = a->property("xpItemData").toUInt();
    if (!a->isSeparator())
    {
        // Tells a stored empty text from an id with no entry; only the latter falls back to the
        // action's own text.
        bool found = false;
        info.text = LookupMenuItemText(info.wID, &found);
        if (!found)
            info.text = PlainItemText(a); // an item that was never prepared
        info.image = LookupMenuItemImage(info.wID);
    }
}

// Null or a widget that is not a main window gives an empty list; otherwise bars at any depth
// below the frame are found.
QList<CToolBarXP*> BarsOf(QWidget* w)
{
    auto* frame = qobject_cast<QMainWindow*>(w);
    if (!frame)
        return {};
    return frame->findChildren<CToolBarXP*>();
}

int TextWidth(const QFont& base, bool bold, const QString& s)
{
    QFont f = base;
    // The weight is set both ways, so the base font's own weight has no influence on the result.
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return QFontMetrics(f).horizontalAdvance(s);
}

} // namespace

// A null action gives 0 too, so 0 cannot be told from an unset id.
int MenuCommandId(const QAction* action)
{
    return action ? action->property("commandId").toInt() : 0;
}

void SetMenuCommandId(QAction* action, int id)
{
    if (action)
        action->setProperty("commandId", id);
}

DWORD MakeMenuItemData(int height, int accelWidth, int labelWidth)
{
    // Height 22, accelerator width 40 and label width 120 pack to 0x00782816. The masks keep an
    // oversized value from spilling into the next field.
    return (static_cast<DWORD>(height) & 0xFFu) | ((static_cast<DWORD>(accelWidth) & 0xFFu) << 8) |
           ((static_cast<DWORD>(labelWidth) & 0xFFFFu) << 16);
}

bool GetMenuItemInfoById(QMenu* menu, int id, CMenuItemInfo& info)
{
    if (!menu)
        return false;
    // With duplicate ids the first item wins. Submenus are not searched, and info stays untouched
    // when nothing matches.
    for (QAction* a : menu->actions())
        if (MenuCommandId(a) == id)
        {
            ReadInfo(menu, a, info);
            return true;
        }
    return false;
}

bool GetMenuItemInfoByPos(QMenu* menu, int pos, CMenuItemInfo& info)
{
    if (!menu || pos < 0 || pos >= menu->actions().size())
        return false;
    ReadInfo(menu, menu->actions().at(pos), info);
    return true;
}

QString LookupMenuItemText(int id, bool* found)
{
    const auto it = ItemTexts().constFind(id);
    if (found)
        *found = it != ItemTexts().constEnd();
    return it != ItemTexts().constEnd() ? *it : QString();
}

CMenuItemImage LookupMenuItemImage(int id)
{
    return ItemImages().value(id);
}

void ClearMenuItemMaps()
{
    // Prepared items keep their mark, so a later preparation does not store their texts again;
    // ReadInfo then takes them from the action.
    ItemTexts().clear();
    ItemImages().clear();
}

int MenuItemHeight()
{
    const int tm = QFontMetrics(XPDefaultGuiFont()).height();
    // A font height of 16 gives 18 + 4 = 22; a height of 12 is raised to the 16 pixels of an item
    // image and gives 20.
    return std::max(tm + 2, 16) + 4;
}

int MenuSeparatorHeight()
{
    return QFontMetrics(XPDefaultGuiFont()).height() / 2 + 2;
}

QString MenuItemLabel(const QString& text)
{
    // Without a tab the whole text is the label: "&Open\tCtrl+O" gives "Open", and "&&" leaves one
    // "&".
    QString label = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
    const int amp = label.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        label.remove(amp, 1);
    return label;
}

QString MenuItemAccelerator(const QString& text)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

void PrepareOwnerDrawMenu(QMenu* menu, QWidget* owner)
{
    if (!menu)
        return;
    const QFont font = XPDefaultGuiFont();
    const int itemHeight = MenuItemHeight();
    const int separatorHeight = MenuSeparatorHeight();

    // The owner's toolbars when it is a frame with bars, else its parent frame's.
    QList<CToolBarXP*> bars = BarsOf(owner);
    // Climbs to the nearest enclosing main window; if there is none, w ends as null and the bar
    // list stays empty.
    if (bars.isEmpty() && owner && owner->parentWidget())
    {
        QWidget* w = owner->parentWidget();
        while (w && !qobject_cast<QMainWindow*>(w))
            w = w->parentWidget();
        bars = BarsOf(w);
    }

    const QList<QAction*> actions = menu->actions();
    for (QAction* a : actions)
    {
        // The text is stored on the first preparation only; later calls leave the map entry alone
        // but still refresh images and sizes.
        if (!IsOwnerDrawn(a))
        {
            if (!a->isSeparator())
                ItemTexts().insert(MenuCommandId(a), PlainItemText(a));
            a->setProperty("xpOwnerDraw", true);
        }
        if (a->isSeparator())
            continue;
        const int id = MenuCommandId(a);
        // The first bar with a usable image for the command wins; a bar whose button has none is
        // passed over.
        for (CToolBarXP* bar : bars)
        {
            const int index = bar->CommandToIndex(id);
            TBBUTTON b;
            if (index < 0 || !bar->DefGetButton(index, b))
                continue;
            // Toolbar separators carry a width, not an image.
            if ((b.fsStyle & TBSTYLE_SEP) || b.idCommand != id || b.iBitmap == -1)
                continue;
            // The entry shares ownership of the image list, so the list outlives its toolbar if
            // need be.
            ItemImages().insert(id, CMenuItemImage{bar->GetImageList(), b.iBitmap});
            break;
        }
    }

    // Widths are the maximum over the whole menu, so its items agree on one size. This pass needs
    // the texts stored by the loop above.
    int maxLabel = 0;
    int maxAccel = 0;
    for (QAction* a : actions)
    {
        if (a->isSeparator())
            continue;
        bool found = false;
        QString text = LookupMenuItemText(MenuCommandId(a), &found);
        if (!found)
            text = PlainItemText(a);
        // The default item is drawn bold and must be measured bold, or its text could be cut off.
        const bool bold = menu->defaultAction() == a;
        maxLabel = std::max(maxLabel, TextWidth(font, bold, MenuItemLabel(text)));
        const QString accel = MenuItemAccelerator(text);
        if (!accel.isEmpty())
            maxAccel = std::max(maxAccel, TextWidth(font, bold, accel));
    }
    for (QAction* a : actions)
    {
        const DWORD data = a->isSeparator() ? static_cast<DWORD>(separatorHeight)
                                            : MakeMenuItemData(itemHeight, maxAccel, maxLabel);
        a->setProperty("xpItemData", static_cast<uint>(data));
    }
    InstallPopupMenuXPStyle(menu);
}

void MeasureMenuItem(CMenuMeasureItem& mis)
{
    if (mis.CtlType != ODT_MENU)
        return;
    mis.itemHeight = mis.itemData & 0xFFu;
    // The 42 matches the painting: text starts 30 pixels from the left and accelerators end 12
    // before the right edge. Label 120 and accelerator 40 give 202.
    mis.itemWidth = (mis.itemData >> 16) + ((mis.itemData >> 8) & 0xFFu) + 42;
}

// The list order is the paint order, so later steps cover earlier ones. No painter is touched
// here.
std::vector<CXPDrawOp> BuildMenuItemOps(const CMenuItemInfo& info, const QRect& rc, bool selected)
{
    std::vector<CXPDrawOp> ops;
    const bool grayed = (info.fState & MFS_GRAYED) != 0;
    const bool checked = (info.fState & MFS_CHECKED) != 0;
    const bool isDefault = (info.fState & MFS_DEFAULT) != 0;
    const int left = rc.x();
    const int top = rc.y();
    const int right = rc.x() + rc.width(); // exclusive
    const int h = rc.height();

    QColor lastFill;
    // A grayed item shows no highlight even when selected.
    if (selected && !grayed)
    {
        lastFill = Adj(COLOR_HIGHLIGHT, 70, -57);
        ops.push_back(Op(CXPDrawOp::Fill, rc, lastFill));
        ops.push_back(Op(CXPDrawOp::Frame, rc, GetSysColor(COLOR_HIGHLIGHT)));
    }
    else
    {
        // The left 22 pixels form the image column; the minimum keeps it inside a narrower item.
        ops.push_back(Op(CXPDrawOp::Fill, QRect(left, top, std::min(22, rc.width()), h), Adj(COLOR_BTNFACE, 20, 0)));
        lastFill = Adj(COLOR_BTNFACE, 75, 0);
        if (rc.width() > 22)
            ops.push_back(Op(CXPDrawOp::Fill, QRect(left + 22, top, rc.width() - 22, h), lastFill));
    }

    if (info.fType & MFT_SEPARATOR)
    {
        // The line starts where item texts do. An item 100 wide at x 0 gets a line from 30 with
        // width 69; a separator needs nothing further.
        const int from = left + 30;
        const int to = right - 1; // the line stops short of this pixel
        if (to > from)
            ops.push_back(Op(CXPDrawOp::Fill, QRect(from, top + h / 2, to - from, 1), Adj(COLOR_BTNFACE, -18, 0)));
        return ops;
    }

    const QColor textColor = grayed ? Adj(COLOR_BTNFACE, -18, 0) : GetSysColor(COLOR_WINDOWTEXT);
    const int tab = info.text.indexOf(QLatin1Char('\t'));
    CXPDrawOp label = Op(CXPDrawOp::Text, QRect(left + 30, top, std::max(0, right - (left + 30)), h), textColor);
    // The "&" marks stay in, because TextShowMnemonic turns them into the underline.
    label.text = tab < 0 ? info.text : info.text.left(tab);
    label.bold = isDefault;
    label.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    ops.push_back(label);
    const QString accel = MenuItemAccelerator(info.text);
    if (!accel.isEmpty())
    {
        CXPDrawOp a = Op(CXPDrawOp::Text, QRect(left + 30, top, std::max(0, right - 12 - (left + 30)), h), textColor);
        a.text = accel;
        a.bold = isDefault;
        a.flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
        ops.push_back(a);
    }

    if (checked)
    {
        QColor box;
        if (grayed)
            box = Adj(COLOR_BTNFACE, 73, 0);
        else if (!selected)
            box = Adj(COLOR_HIGHLIGHT, 70, -57);
        else
            box = Adj(COLOR_HIGHLIGHT, 50, -50);
        // The box covers pixels 1 to 19 of the 22-pixel image column.
        const QRect r(left + 1, top + 1, 19, std::max(0, h - 2));
        ops.push_back(Op(CXPDrawOp::Fill, r, box));
        ops.push_back(Op(CXPDrawOp::Frame, r, GetSysColor(COLOR_HIGHLIGHT)));
        lastFill = box;
    }

    if (info.HasImage())
    {
        const bool raised = selected && !grayed;
        // The one-colour image is either the only image of a grayed item or the shadow of a raised
        // one: the shadow lies at offset 4 and the coloured image above it at 2. A checked item is
        // not raised.
        if (grayed || (selected && !checked))
        {
            CXPDrawOp mono = Op(CXPDrawOp::MonoImage,
                                QRect(raised ? QPoint(left + 4, top + 4) : QPoint(left + 3, top + 3), QSize(16, 16)),
                                raised ? Adj(COLOR_HIGHLIGHT, 50, -66) : Adj(COLOR_BTNFACE, -27, 0));
            mono.image = info.image.index;
            ops.push_back(mono);
        }
        if (!grayed)
        {
            const QPoint pt = (selected && !checked) ? QPoint(left + 2, top + 2) : QPoint(left + 3, top + 3);
            CXPDrawOp img = Op(CXPDrawOp::Image, QRect(pt, info.image.images->GetImageSize()), QColor());
            img.image = info.image.index;
            ops.push_back(img);
        }
    }
    else if (checked)
    {
        // The check mark sits on the colour of the last fill (the check box).
        ops.push_back(Op(CXPDrawOp::CheckMark, QRect(left + 5, top + 3, 22, h), GetSysColor(COLOR_WINDOWTEXT)));
    }
    return ops;
}

void DrawMenuItem(const CMenuDrawItem& dis)
{
    if (dis.CtlType != ODT_MENU || !dis.menu || !dis.dc)
        return;
    CMenuItemInfo info;
    // A known action is preferred, because a search by id would return the first of several items
    // sharing it.
    if (dis.action)
        ReadInfo(dis.menu, dis.action, info);
    else if (!GetMenuItemInfoById(dis.menu, static_cast<int>(dis.itemID), info))
        return;
    const auto ops = BuildMenuItemOps(info, dis.rcItem, (dis.itemState & ODS_SELECTED) != 0);
    CBufferedDC dc(dis.dc, dis.rcItem);
    ExecuteDrawOps(dc, ops, info.image.images.get(), XPDefaultGuiFont());
}

DWORD MenuCharHandler(QMenu* menu, QChar ch, UINT flags)
{
    if (!menu || !(flags & MF_POPUP) || (flags & MF_SYSMENU))
        return 0;
    const QChar key = ch.toUpper();
    const QList<QAction*> actions = menu->actions();
    for (int pos = 0; pos < actions.size(); ++pos)
    {
        CMenuItemInfo info;
        ReadInfo(menu, actions[pos], info);
        if (info.fType & MFT_SEPARATOR)
            continue;
        const int tab = info.text.indexOf(QLatin1Char('\t'));
        const QString label = tab < 0 ? info.text : info.text.left(tab);
        // Starts at the last but one character so that i + 1 is valid; labels shorter than two
        // characters skip the loop.
        for (int i = static_cast<int>(label.size()) - 2; i >= 0; --i)
        {
            if (label[i] != QLatin1Char('&') || label[i + 1] == QLatin1Char('&') || label[i + 1].toUpper() != key)
                continue;
            // An odd run of ampersands ends in a marker; an even run is all doubled pairs.
            int run = 0;
            // In "A&&&B" the run before B is 3, so B is an access key; in "A&&B" it is 2, a
            // literal "&", and B is not.
            for (int j = i; j >= 0 && label[j] == QLatin1Char('&'); --j)
                ++run;
            // A match at position 3 returns 0x00020003.
            if (run % 2 == 1)
                return (static_cast<DWORD>(MNC_EXECUTE) << 16) | static_cast<DWORD>(pos & 0xFFFF);
        }
    }
    return 0;
}

bool IsOwnerDrawMenu(const QMenu* menu)
{
    if (!menu || menu->actions().isEmpty())
        return false;
    // The first item stands for the whole menu, since preparation marks every item, separators
    // included.
    return IsOwnerDrawn(menu->actions().first());
}
