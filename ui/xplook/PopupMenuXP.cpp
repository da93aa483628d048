// The style that routes a prepared popup menu's item measuring and painting to the XP-look
// item renderer.
#include "PopupMenuXP.h"

#include "MenuItemRenderer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>

namespace
{

// Proxy style that sends the measuring and painting of prepared popup menu items to the item
// renderer and passes other requests to the base style. Sizes come from the data packed on the
// actions during preparation; painting looks up the action under the item's rectangle and hands it
// on. One instance serves all menus it is installed on.
bool IsPrepared(const QAction* a)
{
    return a && a->property("xpOwnerDraw").toBool();
}

} // namespace

CPopupMenuXPStyle::CPopupMenuXPStyle() = default;

void CPopupMenuXPStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    auto* menu = qobject_cast<QMenu*>(const_cast<QWidget*>(widget));
    if (element == CE_MenuItem && menu && option && painter)
    {
        // The option does not name its action, so the item is found by the centre of its
        // rectangle; a null result counts as unprepared.
        QAction* action = menu->actionAt(option->rect.center());
        if (IsPrepared(action))
        {
            CMenuDrawItem dis;
            dis.itemID = static_cast<UINT>(MenuCommandId(action));
            dis.itemState = (option->state & State_Selected) ? ODS_SELECTED : 0;
            dis.menu = menu;
            dis.action = action;
            dis.dc = painter;
            dis.rcItem = option->rect;
            DrawMenuItem(dis);
            // The renderer leaves the submenu arrow to the menu, as owner-drawn items do.
            if (action->menu())
            {
                QStyleOption arrow = *option;
                // In an item 22 high whose right() is 199, the arrow is 12 wide and covers x 183
                // to 194.
                const int side = std::min(option->rect.height(), 12);
                arrow.rect = QRect(option->rect.right() - side - 4, option->rect.center().y() - side / 2, side, side);
                arrow.state = option->state & State_Enabled;
                QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
            }
            // Falling through would let the base style paint over the item.
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize CPopupMenuXPStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                          const QWidget* widget) const
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* mio = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && menu && mio)
    {
        // All items of one kind carry the same data, so the first prepared one answers.
        const bool separator = mio->menuItemType == QStyleOptionMenuItem::Separator;
        for (QAction* a : menu->actions())
        {
            // Separators and other items hold different data, so only an item of the requested
            // kind may answer.
            if (!IsPrepared(a) || a->isSeparator() != separator)
                continue;
            CMenuMeasureItem mis;
            mis.itemID = static_cast<UINT>(MenuCommandId(a));
            mis.itemData = a->property("xpItemData").toUInt();
            MeasureMenuItem(mis);
            return QSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int CPopupMenuXPStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Without margins the item rectangles are not inset from the menu's sides by them.
    if ((metric == PM_MenuHMargin || metric == PM_MenuVMargin) && qobject_cast<const QMenu*>(widget))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void InstallPopupMenuXPStyle(QMenu* menu)
{
    // Becomes null when the application object deletes the style, so a later call creates a new
    // one.
    static QPointer<CPopupMenuXPStyle> style;
    if (!menu)
        return;
    if (!style)
    {
        style = new CPopupMenuXPStyle();
        // A widget does not take ownership of its style, so the application does.
        style->setParent(qApp);
    }
    // Preparing a menu again skips setting the same style twice.
    if (menu->style() != style.data())
        menu->setStyle(style.data());
}
