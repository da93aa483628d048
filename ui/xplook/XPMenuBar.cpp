// The XP-look menu bar: items, menus, MDI items, layout and painting.
#include "XPMenuBar.h"

#include "XPColors.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>

#include <algorithm>
#include <memory>

// Builds a menu bar from a QMenu's actions, then wraps, places and paints it inside a QToolBar.
// Create comes first, since it finds the MDI area that decides whether RebuildItems adds the icon
// and caption buttons; LoadMenu or SetMenu then fill the item list. WrapButtons marks row ends on
// the items, and SetItemsLayout and CalcSize read those marks, so a new width has to start with
// WrapButtons. Item rectangles are relative to ClientOrigin, which painting and redrawing add
// back. The bar deletes its items but not the menus behind them.
CXPMenuBar* CXPMenuBar::s_pTrackingBar = nullptr;
int CXPMenuBar::s_nTrackedIndex = -1;
bool CXPMenuBar::s_bWindowListPopup = false;

namespace {

// Empty until RebuildMetrics fills it. The one store serves all bars, and replacing its content
// destroys the old record, so a reference from Metrics() must not be kept across a rebuild.
std::unique_ptr<MenuBarMetrics>& MetricsStore()
{
    static std::unique_ptr<MenuBarMetrics> metrics;
    return metrics;
}

// Window-list entries are numbered from this id; the tenth entry has id 0xFF09.
constexpr int kFirstMDIChild = 0xFF00;
constexpr int kMaxWindowListEntries = 10;

int CommandIdOf(const QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

const MenuBarMetrics& CXPMenuBar::Metrics()
{
    if (!MetricsStore())
        RebuildMetrics();
    return *MetricsStore();
}

void CXPMenuBar::RebuildMetrics()
{
    auto metrics = std::make_unique<MenuBarMetrics>();
    metrics->fontHorz = QApplication::font("QMenuBar");
    metrics->fontVert = metrics->fontHorz;
    const QFontMetrics fm(metrics->fontHorz);
    metrics->textHeight = std::abs(fm.height());
    const int menuHeight = metrics->textHeight + 6;
    const int smallIcon = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    // With a text height of 16 and 16-pixel icons the item is 22 high and the margin 3; with
    // 24-pixel icons it is 24 high and the margin 4, so the text stays centred.
    metrics->itemHeight = std::max(menuHeight, smallIcon);
    metrics->margin = (metrics->itemHeight - metrics->textHeight) / 2;
    MetricsStore() = std::move(metrics);
}

CXPMenuBar::CXPMenuBar(QWidget* parent) : QToolBar(QStringLiteral("MenuBar"), parent)
{
    setObjectName(QStringLiteral("MenuBar"));
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    Metrics();
}

// Cuts the ties through which the bar could still be reached (tracking pointer, application
// filter, frame hook, timer) before the items are deleted, so that no late event meets a freed
// item.
CXPMenuBar::~CXPMenuBar()
{
    if (s_pTrackingBar == this)
        s_pTrackingBar = nullptr;
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    m_frameHook.HookWindow(nullptr);
    m_frameHook.m_pMenuBar = nullptr;
    m_timer.stop();
    DeleteItems();
}

// A null frame is refused before anything is changed. The MDI check looks at the central widget as
// it is now, so a QMdiArea must already be set on the main window when this is called.
bool CXPMenuBar::Create(QWidget* frame, unsigned style)
{
    if (frame == nullptr)
        return false;
    m_dwStyle = style;
    m_pFrame = frame;
    m_frameHook.m_pMenuBar = this;
    m_frameHook.HookWindow(frame);
    qApp->installEventFilter(this);
    if (auto* main = qobject_cast<QMainWindow*>(frame))
    {
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
        {
            m_bMDIApp = true;
            m_hWndMDIClient = area;
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
                if (child != nullptr)
                    child->installEventFilter(this);
                CheckActiveChildWndMaximized();
            });
        }
    }
    // A frame that is not visible yet counts as active, so the bar does not start out grey.
    m_bFrameActive = frame->isActiveWindow() || !frame->isVisible();
    return true;
}

bool CXPMenuBar::LoadMenu(QMenu* menu)
{
    if (menu == nullptr)
        return false;
    SetMenu(menu, m_hWindowMenu);
    return true;
}

QMenu* CXPMenuBar::SetMenu(QMenu* menu, QMenu* windowListPopup)
{
    QMenu* previous = m_hMenu;
    // The frame shows no menu of its own once the bar holds one (hidden, not deleted: the frame
    // may own the popups we show).
    if (auto* main = qobject_cast<QMainWindow*>(m_pFrame.data()))
        if (QWidget* own = main->menuWidget(); own != nullptr && own != this)
            QMetaObject::invokeMethod(own, "hide", Qt::QueuedConnection);
    m_hMenu = menu;
    RebuildItems();
    if (menu != nullptr)
    {
        m_hWindowMenu = windowListPopup;
        if (windowListPopup != nullptr)
            connect(windowListPopup, &QMenu::aboutToShow, this,
                    [this, windowListPopup] { OnInitMenuPopup(windowListPopup); }, Qt::UniqueConnection);
        Refresh();
    }
    return previous;
}

// m_pMenuIcon and m_pMenuControl point at entries of m_arrItem, so the loop has already freed them
// and they are just cleared here. The current index would refer to a vanished item, hence -1.
void CXPMenuBar::DeleteItems()
{
    for (CMenuItemXP* item : m_arrItem)
        delete item;
    m_arrItem.clear();
    m_pMenuIcon = nullptr;
    m_pMenuControl = nullptr;
    m_nCurIndex = -1;
}

// Separators and invisible actions get no item, so an item index is not an action index: File,
// separator, Edit in an MDI frame become icon 0, File 1, Edit 2 and caption buttons 3.
void CXPMenuBar::RebuildItems()
{
    DeleteItems();
    if (m_hMenu)
    {
        for (QAction* action : m_hMenu->actions())
        {
            if (action->isSeparator() || !action->isVisible())
                continue;
            m_arrItem.push_back(new CMenuButtonXP(action->text().left(256), action->menu(), CommandIdOf(action)));
        }
    }
    if (m_bMDIApp)
    {
        m_pMenuIcon = new CMenuIconXP(this);
        m_arrItem.insert(m_arrItem.begin(), m_pMenuIcon);
        m_pMenuControl = new CMenuSysButtonsXP(this);
        m_arrItem.push_back(m_pMenuControl);
        m_pMenuIcon->Update();
        m_pMenuControl->Update();
    }
    // New items do not carry the frame's state yet, so greying is applied again; layout comes last
    // because it measures the finished list.
    SetFrameActive(m_bFrameActive);
    CalcLayout(IsVertDocked() ? LM_VERTDOCK : (LM_HORZ | LM_HORZDOCK));
}

CMenuItemXP* CXPMenuBar::GetItem(int index) const
{
    return (index >= 0 && index < GetItemCount()) ? m_arrItem[size_t(index)] : nullptr;
}

CMenuButtonXP* CXPMenuBar::GetButton(int index) const
{
    return dynamic_cast<CMenuButtonXP*>(GetItem(index));
}

void CXPMenuBar::SetFrameActive(bool active)
{
    m_bFrameActive = active;
    for (CMenuItemXP* item : m_arrItem)
        item->ModifyState(MISTATE_GRAYED, active ? 0 : MISTATE_GRAYED);
    update();
}

// ---- MDI -----------------------------------------------------------------------------------

QMdiSubWindow* CXPMenuBar::GetActiveChild(bool* maximized) const
{
    QMdiSubWindow* child = m_hWndMDIClient ? m_hWndMDIClient->activeSubWindow() : nullptr;
    if (maximized != nullptr)
        *maximized = child != nullptr && child->isMaximized();
    return child;
}

// Returns early while the maximized state is unchanged. On a change the icon and caption buttons
// are updated before CalcLayout, so that it measures them in their new state.
void CXPMenuBar::CheckActiveChildWndMaximized()
{
    if (!m_bMDIApp)
        return;
    bool maximized = false;
    GetActiveChild(&maximized);
    if (maximized == m_bMDIMaximized)
        return;
    m_bMDIMaximized = maximized;
    if (m_pMenuIcon)
        m_pMenuIcon->Update();
    if (m_pMenuControl)
        m_pMenuControl->Update();
    CalcLayout(IsVertDocked() ? LM_VERTDOCK : (LM_HORZ | LM_HORZDOCK));
    Refresh();
}

void CXPMenuBar::OnInitMenuPopup(QMenu* popup)
{
    if (popup == nullptr || !m_hWndMDIClient)
        return;
    // Drop the previous list: everything from the first window entry (or submenu) on.
    const QList<QAction*> actions = popup->actions();
    int first = -1;
    for (int i = 0; i < actions.size(); ++i)
    {
        const QAction* action = actions[i];
        // A submenu gets the highest id, and the unsigned cast lifts negative ids, so both count
        // as the start of the old list.
        const unsigned id = action->menu() != nullptr ? 0xFFFFFFFFu : unsigned(CommandIdOf(action));
        if (!action->isSeparator() && id > 0xFEFFu)
        {
            first = i;
            break;
        }
    }
    if (first >= 0)
    {
        for (int i = first; i < actions.size(); ++i)
        {
            // The loop walks a copy of the action list, so removal does not shift it. Actions with
            // another parent are taken out but not deleted.
            popup->removeAction(actions[i]);
            if (actions[i]->parent() == popup)
                actions[i]->deleteLater();
        }
    }
    bool separatorDue = first < 0;
    const QList<QMdiSubWindow*> children = m_hWndMDIClient->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* active = m_hWndMDIClient->activeSubWindow();
    for (int n = 1; n <= kMaxWindowListEntries && n <= children.size(); ++n)
    {
        if (separatorDue)
        {
            popup->addSeparator();
            separatorDue = false;
        }
        QMdiSubWindow* child = children[n - 1];
        QAction* action = nullptr;
        // Windows one to nine get numbered entries. The tenth place is the More entry even with
        // exactly ten windows, and further windows add nothing.
        if (n < kMaxWindowListEntries)
        {
            action = popup->addAction(QStringLiteral("&%1 %2").arg(n).arg(child->windowTitle()));
            action->setCheckable(true);
            action->setChecked(child == active);
            connect(action, &QAction::triggered, m_hWndMDIClient.data(),
                    [area = m_hWndMDIClient, child = QPointer<QMdiSubWindow>(child)] {
                        if (area && child)
                            area->setActiveSubWindow(child);
                    });
        }
        else
        {
            action = popup->addAction(QStringLiteral("&More windows..."));
        }
        action->setData(kFirstMDIChild + n - 1);
    }
}

// The signal goes out first, with or without an active child. The change itself is queued, so the
// current event finishes before the child is closed or resized, and the guarded pointer is tested
// again when the call runs.
void CXPMenuBar::PostSysCommand(SysCommand cmd)
{
    emit sysCommandSent(int(cmd));
    QPointer<QMdiSubWindow> child = GetActiveChild();
    if (!child)
        return;
    QMetaObject::invokeMethod(
        child.data(),
        [child, cmd] {
            if (!child)
                return;
            switch (cmd)
            {
            case SysCommand::Close: child->close(); break;
            case SysCommand::Restore: child->showNormal(); break;
            case SysCommand::Minimize: child->showMinimized(); break;
            }
        },
        Qt::QueuedConnection);
}

// ---- layout --------------------------------------------------------------------------------

CXPMenuBar::Dock CXPMenuBar::GetDock() const
{
    // An override beats the real position; then come floating and the main window's tool bar area.
    // Without a main window as parent the orientation decides, vertical counting as Left.
    if (m_bDockOverride)
        return m_dockOverride;
    if (isFloating())
        return Dock::Floating;
    if (auto* main = qobject_cast<QMainWindow*>(parentWidget()))
    {
        switch (main->toolBarArea(const_cast<CXPMenuBar*>(this)))
        {
        case Qt::LeftToolBarArea: return Dock::Left;
        case Qt::RightToolBarArea: return Dock::Right;
        case Qt::BottomToolBarArea: return Dock::Bottom;
        default: return Dock::Top;
        }
    }
    return orientation() == Qt::Vertical ? Dock::Left : Dock::Top;
}

// Looks one item ahead and puts the wrap flag on the last item of a row when the next would not
// fit. Wrappable items 40, 50 and 60 wide at width 100 give 40 + 50 = 90, then 150, so the second
// item ends its row and 2 is returned. An item without MIS_WRAPPABLE cannot end a row, which then
// runs past the width. Callers pass 32767 to get one row.
int CXPMenuBar::WrapButtons(int width)
{
    int rows = 1;
    int x = 0;
    for (CMenuItemXP* item : m_arrItem)
        item->ModifyState(MISTATE_WRAP, 0);
    for (int i = 0; i + 1 < GetItemCount(); ++i)
    {
        CMenuItemXP* item = m_arrItem[size_t(i)];
        const int w = item->GetHorizontalSize().width();
        const int next = m_arrItem[size_t(i) + 1]->GetHorizontalSize().width();
        if (x + w + next <= width)
        {
            x += w;
        }
        else if (item->m_fsStyle & MIS_WRAPPABLE)
        {
            item->ModifyState(0, MISTATE_WRAP);
            x = 0;
            ++rows;
        }
        else
        {
            x += w;
        }
    }
    return rows;
}

// Places the items one after another from (0, 0). The size is read after Layout, which is told the
// orientation. Rows follow the wrap flags, which must be current; vertical placing ignores them.
void CXPMenuBar::SetItemsLayout(bool horizontal)
{
    QPoint pt(0, 0);
    int rowHeight = 0;
    for (CMenuItemXP* item : m_arrItem)
    {
        item->Layout(pt, horizontal);
        const QSize size = item->GetSize();
        if (horizontal)
        {
            pt.rx() += size.width();
            rowHeight = std::max(rowHeight, size.height());
            if (item->m_fsState & MISTATE_WRAP)
            {
                pt = QPoint(0, pt.y() + rowHeight);
                rowHeight = 0;
            }
        }
        else
        {
            pt.ry() += size.height();
        }
    }
}

// Measures without moving an item. Vertically, an item's horizontal width becomes its share of the
// height. For rows it relies on the flags from WrapButtons: widths 40, 50 and 60 wrapped after the
// second, with items 22 high, give 90 by 44. The last row carries no flag, so its height is added
// at the end.
QSize CXPMenuBar::CalcSize(bool vertical) const
{
    if (vertical)
    {
        int height = 0;
        for (const CMenuItemXP* item : m_arrItem)
            height += item->GetHorizontalSize().width();
        return QSize(Metrics().itemHeight, height);
    }
    // Bounding box of the rows as they wrap.
    int width = 0, height = 0, x = 0, rowHeight = 0;
    for (const CMenuItemXP* item : m_arrItem)
    {
        const QSize size = item->GetHorizontalSize();
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
        width = std::max(width, x);
        if (item->m_fsState & MISTATE_WRAP)
        {
            height += rowHeight;
            x = 0;
            rowHeight = 0;
        }
    }
    return QSize(width, height + rowHeight);
}

// With the dynamic style the top-level window's width counts instead of the bar's own, less 13
// pixels and 7 more for a gripper: 800 leaves 780.
int CXPMenuBar::AvailableWidth() const
{
    if (!(m_dwStyle & CBRS_SIZE_DYNAMIC))
        return width();
    const QWidget* top = window();
    int available = (top != nullptr ? top->width() : width()) - (2 + 3) - 2 * 4;
    if (m_dwStyle & CBRS_GRIPPER)
        available -= 7;
    return std::max(available, 0);
}

int CXPMenuBar::AvailableHeight() const
{
    if (!(m_dwStyle & CBRS_SIZE_DYNAMIC))
        return height();
    const QWidget* dock = parentWidget();
    int available = (dock != nullptr ? dock->height() : height()) - (2 + 3) - 4;
    if (m_dwStyle & CBRS_GRIPPER)
        available -= 7;
    return std::max(available, 0);
}

// Picks a wrap width from the style, then the mode bits in the order tested, then the dock
// position. It also moves the items and caption buttons, so even a mere size query changes their
// rectangles. With neither size style the bar is a single row.
QSize CXPMenuBar::CalcLayout(unsigned mode, int length)
{
    const Dock dock = GetDock();
    const bool floating = dock == Dock::Floating;
    const bool vertDocked = dock == Dock::Left || dock == Dock::Right;
    bool horizontal = true;
    QSize size;
    auto wrapHorizontal = [&](int width) {
        WrapButtons(width);
        size = CalcSize(false);
    };

    if (m_dwStyle & CBRS_SIZE_FIXED)
    {
        horizontal = (mode & LM_HORZ) != 0;
        WrapButtons(32767);
        size = CalcSize(!horizontal);
    }
    else if (m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        if (mode & LM_MRUWIDTH)
        {
            wrapHorizontal(m_nMRUWidth);
        }
        else if (mode & LM_HORZDOCK)
        {
            wrapHorizontal((floating || vertDocked) ? 32767 : AvailableWidth());
        }
        else if (mode & LM_VERTDOCK)
        {
            horizontal = false;
            WrapButtons(32767);
            size = CalcSize(true);
        }
        else if (length != -1)
        {
            // Search the wrap width whose result fits the asked length: the narrowest whose
            // height fits for a vertical request, the widest whose width fits otherwise.
            WrapButtons(0);
            int low = CalcSize(false).width();
            WrapButtons(32767);
            int high = std::max(low, CalcSize(false).width());
            const bool byHeight = (mode & LM_LENGTHY) != 0 || !floating;
            while (low < high)
            {
                if (byHeight)
                {
                    // Rounding down works here because high = mid still shrinks the range. If no
                    // width fits, the search ends at the single-row width.
                    const int mid = low + (high - low) / 2;
                    WrapButtons(mid);
                    if (CalcSize(false).height() <= length)
                        high = mid;
                    else
                        low = mid + 1;
                }
                else
                {
                    // Rounds up because low = mid could otherwise loop forever: with low 100 and
                    // high 101, rounding down gives 100 again. If no width fits, the narrowest one
                    // remains.
                    const int mid = low + (high - low + 1) / 2;
                    WrapButtons(mid);
                    if (CalcSize(false).width() <= length)
                        low = mid;
                    else
                        high = mid - 1;
                }
            }
            // The last probe may have left wrap flags for another width, so the wrapping is done
            // once more.
            wrapHorizontal(low);
        }
        else if (floating)
        {
            wrapHorizontal(m_nMRUWidth);
        }
        else if (vertDocked)
        {
            horizontal = false;
            WrapButtons(32767);
            size = QSize(Metrics().itemHeight, 10000);
        }
        else
        {
            wrapHorizontal(AvailableWidth());
            size.setWidth(AvailableWidth());
        }
    }
    else
    {
        wrapHorizontal(32767);
    }

    // Without LM_COMMIT a floating size is just a trial and must not replace the width that
    // LM_MRUWIDTH brings back.
    if ((mode & LM_COMMIT) && floating && (m_dwStyle & CBRS_SIZE_DYNAMIC))
        m_nMRUWidth = size.width();
    SetItemsLayout(horizontal);
    PlaceSysButtons();
    return size.expandedTo(QSize(0, 0));
}

// Passes none of the dock bits, so with the dynamic style GetDock decides the shape; the
// horizontal argument matters for CBRS_SIZE_FIXED.
QSize CXPMenuBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    return CalcLayout((stretch ? LM_STRETCH : 0u) | (horizontal ? LM_HORZ : 0u));
}

QSize CXPMenuBar::CalcDynamicLayout(int length, unsigned mode)
{
    if (length == -1 && (mode & (LM_HORZDOCK | LM_VERTDOCK)) && !(mode & (LM_MRUWIDTH | LM_COMMIT)))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    return CalcLayout(mode, length);
}

// Item coordinates start past the margin, the frame and, on the leading side, the drag handle.
// sizeHint, PlaceSysButtons and resizeEvent count this offset twice, once per side, so a change
// here has to suit them too.
QPoint CXPMenuBar::ClientOrigin() const
{
    QStyleOptionToolBar opt;
    opt.initFrom(this);
    const int margin = style()->pixelMetric(QStyle::PM_ToolBarItemMargin, &opt, this) +
                       style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, &opt, this);
    const int handle = isMovable() ? style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &opt, this) : 0;
    const QPoint inner = contentsRect().topLeft() + QPoint(margin, margin);
    return orientation() == Qt::Horizontal ? inner + QPoint(handle, 0) : inner + QPoint(0, handle);
}

// Calls the non-const CalcLayout, so asking for the hint also places the items again. The minimum
// of one item height keeps an empty bar from shrinking to nothing.
QSize CXPMenuBar::sizeHint() const
{
    auto* self = const_cast<CXPMenuBar*>(this);
    const Dock dock = GetDock();
    unsigned mode = LM_HORZ | LM_HORZDOCK;
    if (dock == Dock::Floating)
        mode = LM_HORZ | LM_MRUWIDTH;
    else if (dock == Dock::Left || dock == Dock::Right)
        mode = LM_VERTDOCK;
    QSize size = self->CalcLayout(mode);
    const QPoint origin = ClientOrigin();
    size += QSize(2 * origin.x(), 2 * origin.y());
    return size.expandedTo(QSize(Metrics().itemHeight, Metrics().itemHeight));
}

void CXPMenuBar::Refresh()
{
    updateGeometry();
    update();
}

// ---- painting ------------------------------------------------------------------------------

CXPMenuBar::ButtonColors CXPMenuBar::GetButtonColors(unsigned char state)
{
    ButtonColors colors;
    colors.fill = GetSysColor(COLOR_BTNFACE);
    // Hot is tested before pressed, so an item with both looks hot; grey text is chosen separately
    // below. The 70 and -57 turn a luminance of 127 into 216 and a saturation of 255 into 109, a
    // pale tint of the highlight.
    if (state & MISTATE_HOT)
    {
        colors.fill = AdjustColorLumSat(GetSysColor(COLOR_HIGHLIGHT), 70, -57);
        colors.frame = GetSysColor(COLOR_HIGHLIGHT);
        colors.framed = true;
    }
    else if (state & MISTATE_PRESSED)
    {
        colors.fill = AdjustColorLumSat(GetSysColor(COLOR_BTNFACE), 20, 0);
        colors.frame = GetSysColor(COLOR_BTNSHADOW);
        colors.framed = true;
    }
    colors.text = GetSysColor((state & MISTATE_GRAYED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    return colors;
}

void CXPMenuBar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
    QPainter painter(this);
    const QPoint origin = ClientOrigin();
    painter.translate(origin);
    // The caption buttons are held back and drawn last, so they lie on top of items they overlap.
    for (CMenuItemXP* item : m_arrItem)
        if (item != m_pMenuControl)
            item->Draw(painter);
    if (m_pMenuControl != nullptr && !m_pMenuControl->IsHidden())
    {
        PlaceSysButtons();
        m_pMenuControl->Draw(painter);
    }
}

void CXPMenuBar::PlaceSysButtons()
{
    if (m_pMenuControl == nullptr || m_pMenuControl->IsHidden())
        return;
    // The caption buttons sit at the far end of the client area, whatever the flow put there.
    const QPoint origin = ClientOrigin();
    const QSize client = (size() - QSize(2 * origin.x(), 2 * origin.y())).expandedTo(QSize(0, 0));
    const QSize content = CalcSize(IsVertDocked());
    // Taking the larger extent keeps the buttons at the end of the content when the bar is too
    // short: 300 pixels of room and 420 of content put them at 420.
    const QSize extent = client.expandedTo(content);
    m_pMenuControl->PlaceAt(QPoint(extent.width(), extent.height()), !IsVertDocked());
}

// Wraps to the width the bar really got, not the one CalcLayout worked out: 500 pixels with an
// origin at x 12 leave 476. PlaceSysButtons must follow, because SetItemsLayout has just put the
// caption buttons back into the flow.
void CXPMenuBar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    if (IsVertDocked())
    {
        SetItemsLayout(false);
    }
    else
    {
        WrapButtons(std::max(width() - 2 * ClientOrigin().x(), 0));
        SetItemsLayout(true);
    }
    PlaceSysButtons();
}

void CXPMenuBar::RedrawItem(int index)
{
    // The rectangle is shifted into widget coordinates and grown by one pixel on each side. An
    // index out of range is skipped, though visible caption buttons are still repainted.
    if (CMenuItemXP* item = GetItem(index))
        update(item->m_rcItem.translated(ClientOrigin()).adjusted(-1, -1, 1, 1));
    if (m_pMenuControl != nullptr && !m_pMenuControl->IsHidden())
        update(m_pMenuControl->m_rcItem.translated(ClientOrigin()));
}
