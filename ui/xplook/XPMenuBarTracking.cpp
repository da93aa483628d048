// The XP-look menu bar as a menu: hot tracking, the popup loop, popup-to-popup moves and the keyboard.
#include "XPMenuBar.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>

namespace {
// The cursor is polled at this period while the hover timer runs, because a cursor that has left
// the bar sends it no more mouse moves.
constexpr int kHoverTimerPeriodMs = 100;
constexpr int kHoverTimerId = 1;
} // namespace

// Moves the tracking state and the item bits together: the old item loses both bits, then the new
// one gets one of them. When GetItem finds nothing at index, the state is still recorded but
// m_nCurIndex stays -1. Callers that need the old index must save it first.
void CXPMenuBar::SetButtonState(int state, int index)
{
    // Leaving hot tracking drops a pending request to ignore Alt, so the next plain Alt release
    // selects the bar again.
    if (m_nTrackingState == StateHot)
        m_bIgnoreAlt = false;
    m_nTrackingState = state;
    if (CMenuItemXP* old = GetItem(m_nCurIndex))
    {
        old->ModifyState(MISTATE_HOT | MISTATE_PRESSED, 0);
        RedrawItem(m_nCurIndex);
    }
    m_nCurIndex = -1;
    if (state != StateNone)
    {
        if (CMenuItemXP* item = GetItem(index))
        {
            m_nCurIndex = index;
            if (state == StatePopup)
                item->ModifyState(MISTATE_HOT, MISTATE_PRESSED);
            else
                item->ModifyState(MISTATE_PRESSED, MISTATE_HOT);
            RedrawItem(index);
        }
    }
    // Both arrows start enabled for the new title; OnMenuSelect narrows them as the highlight
    // moves in its popup.
    m_bProcessLeftArrow = true;
    m_bProcessRightArrow = true;
}

// Takes a point counted from ClientOrigin, so callers subtract that origin from widget coordinates
// first.
int CXPMenuBar::HitTest(QPoint pt) const
{
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const CMenuItemXP* item = m_arrItem[size_t(i)];
        if (item->IsSelectable() && !item->IsHidden() && item->m_rcItem.contains(pt))
            return i;
    }
    return -1;
}

// Walks round the bar at most once and reaches index itself last, so a lone selectable title is
// its own neighbour. With four items, forward from 3 gives (3 + 1) % 4 = 0 and backwards from 0
// gives (0 - 1 + 4) % 4 = 3.
int CXPMenuBar::GetNextButton(int index, bool backwards) const
{
    // With nothing to select there is no next button: -1.
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    // An index outside the bar starts just before the end where the walk enters: -1 steps to 0
    // going forward, count steps to count - 1 going back.
    int i = (index >= 0 && index < count) ? index : (backwards ? count : -1);
    for (int step = 0; step < count; ++step)
    {
        i = backwards ? (i - 1 + count) % count : (i + 1) % count;
        const CMenuItemXP* item = m_arrItem[size_t(i)];
        if (item->IsSelectable() && !item->IsHidden())
            return i;
    }
    return -1;
}

// ---- popup loop ----------------------------------------------------------------------------

void CXPMenuBar::TrackButton(int index)
{
    m_nCurIndex = index;
    m_bLoop = true;
    while (m_bLoop)
    {
        update();
        SetButtonState(StatePopup, m_nCurIndex);
        s_pTrackingBar = this;
        // Cleared before TrackPopup, as the handlers that run while the popup is open raise the
        // flag to ask for another pass; clearing it afterwards would lose that request.
        m_bLoop = false;
        s_nTrackedIndex = m_nCurIndex;
        m_ptMouse = QPoint(-1, -1);
        if (CMenuItemXP* item = GetItem(m_nCurIndex))
            item->TrackPopup(this, window());
        s_pTrackingBar = nullptr;
        s_nTrackedIndex = -1;
    }
    // A click on the open title leaves it selected; every other way out clears the bar.
    if (m_nTrackingState != StateSelected)
        SetButtonState(StateNone, -1);
}

// Opens below a horizontal bar and to the right of a vertical one. For a button at (100, 20) of 50
// by 18 pixels, bottom() is 37, so the popup starts at (99, 38). On a vertical bar, a button at
// (0, 40) of 22 by 60 has right() 21 and opens at (23, 39).
void CXPMenuBar::OpenPopup(QMenu* popup, QRect rcButton)
{
    if (popup == nullptr)
        return;
    s_bWindowListPopup = popup == m_hWindowMenu;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : QRect(0, 0, 32767, 32767);
    QPoint pos;
    QRect exclude;
    if (IsVertDocked())
    {
        pos = QPoint(rcButton.right() + 1 + 1, rcButton.top() - 1);
        exclude = desktop;
    }
    else
    {
        pos = QPoint(rcButton.left() - 1, rcButton.bottom() + 1);
        exclude = QRect(QPoint(desktop.left(), desktop.top()), QPoint(desktop.right(), rcButton.bottom() + 1));
    }
    QAction* chosen = ExecPopup(popup, pos, exclude);
    s_bWindowListPopup = false;
    // Null means the popup closed without a choice. A command is sent only for an action whose
    // data converts to an integer; separators and submenu titles send nothing.
    if (chosen != nullptr && !chosen->isSeparator() && chosen->menu() == nullptr)
    {
        bool ok = false;
        const int id = chosen->data().toInt(&ok);
        if (ok)
            emit commandSent(id);
    }
}

// Runs the popup's own event loop until it closes. The filter and the two connections last only
// for this call: the menu is not owned and can be opened again, so connections left behind would
// add up and run several times.
QAction* CXPMenuBar::ExecPopup(QMenu* popup, QPoint pos, QRect /*exclude*/)
{
    m_pOpenPopup = popup;
    popup->installEventFilter(this);
    const auto hovered = connect(popup, &QMenu::hovered, this,
                                 [this, popup](QAction* action) { OnMenuSelect(popup, action && action->menu()); });
    // The menu hides before its chosen command runs: the title is no longer pressed while the
    // command (and any dialog it opens) runs.
    const auto hidden = connect(popup, &QMenu::aboutToHide, this, [this] {
        if (m_nTrackingState == StatePopup)
        {
            // SetButtonState resets m_nCurIndex, so the index is saved and put back for what still
            // runs until TrackButton ends. After a move to another title or a click on the open
            // one, the state is no longer StatePopup and this handler leaves their choice alone.
            const int index = m_nCurIndex;
            SetButtonState(StateNone, -1);
            m_nCurIndex = index;
        }
    });
    QAction* chosen = popup->exec(pos);
    disconnect(hovered);
    disconnect(hidden);
    if (popup != nullptr)
        popup->removeEventFilter(this);
    m_pOpenPopup = nullptr;
    return chosen;
}

// The close waits in the event queue, so callers can first set the state, the index and m_bLoop,
// which TrackButton reads after the popup has gone.
void CXPMenuBar::CancelPopup()
{
    // Posted, as the popup may be in the middle of handling the event that closes it.
    if (m_pOpenPopup)
        QMetaObject::invokeMethod(m_pOpenPopup.data(), "close", Qt::QueuedConnection);
}

bool CXPMenuBar::OnPopupMouseMove(QPoint ptBar)
{
    if (ptBar != m_ptMouse)
    {
        const int hit = HitTest(ptBar);
        if (hit >= 0 && hit != m_nCurIndex)
        {
            CancelPopup();
            // StateNone keeps the hide handler in ExecPopup from acting. The new index must be
            // stored after this call, which resets it to -1.
            SetButtonState(StateNone, -1);
            m_nCurIndex = hit;
            m_bLoop = true;
        }
    }
    m_ptMouse = ptBar;
    return false;
}

// Left and Right move to the neighbouring title when the popup has no use for them; on a vertical
// bar they stay with the popup. From the first of three selectable titles, Left opens the third.
bool CXPMenuBar::OnPopupKeyDown(int key)
{
    const bool left = key == Qt::Key_Left && m_bProcessLeftArrow;
    const bool right = key == Qt::Key_Right && m_bProcessRightArrow;
    if (!(left || right) || IsVertDocked())
        return false;
    const int current = m_nCurIndex;
    CancelPopup();
    SetButtonState(StateNone, -1);
    m_nCurIndex = GetNextButton(current, left);
    m_bLoop = m_nCurIndex >= 0;
    return true;
}

// The popup still gets the key. The flag makes TranslateKey swallow the Alt release that follows,
// which would otherwise select the bar just after the popup closed.
bool CXPMenuBar::OnPopupSysKeyDown()
{
    m_bIgnoreAlt = true;
    return false;
}

bool CXPMenuBar::OnPopupButtonDown(QPoint ptBar)
{
    const int hit = HitTest(ptBar);
    if (hit < 0 || hit != m_nCurIndex)
        return false;
    CancelPopup();
    // StateSelected is set before the popup hides: the hide handler clears only StatePopup, and
    // TrackButton clears the bar unless it finds StateSelected.
    SetButtonState(StateSelected, hit);
    m_bLoop = false;
    return true;
}

void CXPMenuBar::OnMenuSelect(QMenu* menu, bool hasSubmenu)
{
    if (s_pTrackingBar != this)
        return;
    // On an item with a submenu, Right belongs to the popup, which opens that submenu.
    m_bProcessRightArrow = !hasSubmenu;
    // Left may leave the popup only from the title's own popup, not from one of its submenus.
    const CMenuButtonXP* button = GetButton(m_nCurIndex);
    if (button != nullptr && button->m_hSubMenu != nullptr)
        m_bProcessLeftArrow = menu == button->m_hSubMenu;
}

// ---- keyboard ------------------------------------------------------------------------------

bool CXPMenuBar::TranslateKey(bool down, int key, Qt::KeyboardModifiers modifiers)
{
    const bool isAlt = key == Qt::Key_Alt;
    const bool plainF10 =
        key == Qt::Key_F10 && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (isAlt || plainF10)
    {
        if (down)
        {
            if (isAlt)
                m_bAltChorded = false;
            return true;
        }
        // Alt released after another key (a shortcut) is no menu key.
        if (isAlt && m_bAltChorded)
        {
            m_bAltChorded = false;
            return false;
        }
        if (m_nTrackingState == StateNone)
        {
            // One release is dropped after Alt was pressed in a popup. In an MDI bar the search
            // begins behind item 0, which is chosen only when no other item can be.
            if (m_bIgnoreAlt)
                m_bIgnoreAlt = false;
            else
                SetButtonState(StateSelected, m_bMDIApp ? GetNextButton(0, false) : 0);
        }
        else if (m_nTrackingState == StateSelected)
        {
            SetButtonState(StateNone, -1);
        }
        return true;
    }
    if (!down)
        return false;
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    if (alt)
        m_bAltChorded = true;

    if (m_nTrackingState == StateSelected)
    {
        // A vertical bar swaps the roles: Up and Down walk along the titles, Left and Right open
        // the popup.
        const bool vertical = IsVertDocked();
        const int toPopupA = vertical ? Qt::Key_Left : Qt::Key_Up;
        const int toPopupB = vertical ? Qt::Key_Right : Qt::Key_Down;
        const int prev = vertical ? Qt::Key_Up : Qt::Key_Left;
        const int next = vertical ? Qt::Key_Down : Qt::Key_Right;
        if (key == Qt::Key_Escape)
        {
            SetButtonState(StateNone, -1);
            return true;
        }
        if (key == Qt::Key_Space || key == toPopupA || key == toPopupB)
        {
            TrackButton(m_nCurIndex);
            return true;
        }
        if (key == prev || key == next)
        {
            const int target = GetNextButton(m_nCurIndex, key == prev);
            SetButtonState(StateSelected, target);
            return true;
        }
    }

    // Qt codes for keys without a character, such as Escape, start at 0x01000000; the range check
    // keeps them from being cut to 16 bits and taken for letters.
    const bool alnum = key > 0 && key < 0x10000 && QChar(char16_t(key)).isLetterOrNumber();
    if ((alt || m_nTrackingState == StateSelected) && alnum)
    {
        const QChar wanted = QChar(char16_t(key)).toUpper();
        for (int i = 0; i < GetItemCount(); ++i)
        {
            const CMenuButtonXP* button = GetButton(i);
            if (button != nullptr && !button->IsHidden() && !button->m_cAccessKey.isNull() &&
                button->m_cAccessKey.toUpper() == wanted)
            {
                // Takes the highlight off the old title first; TrackButton overwrites m_nCurIndex
                // and could no longer find it.
                SetButtonState(StateNone, -1);
                TrackButton(i);
                return true;
            }
        }
        // While the bar is selected, a letter that matches no title is swallowed; with Alt it goes
        // on, as it may be a shortcut.
        if (m_nTrackingState == StateSelected && !alt)
            return true;
    }
    // Any other key press ends the selection and is passed on; a hot title stays hot.
    if (m_nTrackingState == StateSelected || m_nTrackingState == StatePopup)
        SetButtonState(StateNone, -1);
    return false;
}

bool CXPMenuBar::TranslateFrameMessage(QObject* target, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(target);
        const bool onBar = widget != nullptr && (widget == this || isAncestorOf(widget));
        if (!onBar && m_nTrackingState > StateNone)
            SetButtonState(StateNone, -1);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key can arrive as a series of releases; each repeated Alt release would select or
        // clear the bar in turn.
        if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease)
            return false;
        return TranslateKey(event->type() == QEvent::KeyPress, key->key(), key->modifiers());
    }
    default:
        return false;
    }
}

// ---- mouse on the bar ----------------------------------------------------------------------

void CXPMenuBar::OnLButtonDown(QPoint pt)
{
    if (m_pMenuControl != nullptr && m_pMenuControl->OnButtonDown(pt))
        return;
    const int hit = HitTest(pt);
    if (hit >= 0)
        TrackButton(hit);
}

// Off the titles any state is cleared, a keyboard selection too. Staying on the current title
// changes nothing, so a selected title does not turn into a hot one.
void CXPMenuBar::OnMouseMove(QPoint pt)
{
    if (m_pMenuControl != nullptr && m_pMenuControl->OnMouseMove(pt))
        return;
    const int hit = HitTest(pt);
    if (hit < 0)
    {
        if (m_nTrackingState != StateNone)
            SetButtonState(StateNone, -1);
        return;
    }
    if (hit != m_nCurIndex || m_nCurIndex < 0)
    {
        SetButtonState(StateHot, hit);
        if (m_nIDEvent == 0)
        {
            m_timer.start(kHoverTimerPeriodMs, this);
            m_nIDEvent = kHoverTimerId;
        }
    }
}

void CXPMenuBar::OnLButtonUp(QPoint pt)
{
    if (m_pMenuControl != nullptr)
        m_pMenuControl->OnButtonUp(pt);
}

// Ends hot tracking once the cursor has left. A keyboard selection is kept, but the timer stops in
// either case; the next title that becomes hot starts it again.
void CXPMenuBar::OnHoverTimer(bool cursorInside)
{
    if (cursorInside)
        return;
    if (m_nTrackingState == StateHot)
        SetButtonState(StateNone, -1);
    m_timer.stop();
    m_nIDEvent = 0;
}

void CXPMenuBar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
    {
        OnHoverTimer(rect().contains(mapFromGlobal(QCursor::pos())));
        return;
    }
    QToolBar::timerEvent(event);
}

void CXPMenuBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    if (event->button() == Qt::LeftButton)
    {
        const bool onCaption = m_pMenuControl != nullptr && m_pMenuControl->HitTest(pt) >= 0;
        if (onCaption || HitTest(pt) >= 0)
        {
            OnLButtonDown(pt);
            event->accept();
            return;
        }
    }
    QToolBar::mousePressEvent(event);
}

void CXPMenuBar::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint() - ClientOrigin());
    QToolBar::mouseMoveEvent(event);
}

void CXPMenuBar::mouseReleaseEvent(QMouseEvent* event)
{
    OnLButtonUp(event->position().toPoint() - ClientOrigin());
    QToolBar::mouseReleaseEvent(event);
}

// ---- hooks ---------------------------------------------------------------------------------

bool CFrameHook::WindowProc(QEvent* event)
{
    if (m_pMenuBar != nullptr)
        m_pMenuBar->OnFrameEvent(event);
    return CSubclassWnd::WindowProc(event);
}

void CXPMenuBar::OnFrameEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::EnabledChange: {
        // Taken from the frame's present condition rather than from the event type, so several
        // events about one change give the same answer. A missing or disabled frame counts as
        // inactive.
        const bool active = m_pFrame && m_pFrame->isActiveWindow() && m_pFrame->isEnabled();
        if (active != m_bFrameActive)
            SetFrameActive(active);
        break;
    }
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        // A settings change: new fonts, new items, new layout.
        RebuildMetrics();
        RebuildItems();
        Refresh();
        break;
    default:
        break;
    }
}

bool CXPMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // The open popup: what the message filter did while a menu was tracked.
    if (m_pOpenPopup && watched == m_pOpenPopup.data())
    {
        switch (event->type())
        {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The popup reports positions in its own coordinates, so the global position is mapped
            // back to the bar's item area.
            return OnPopupMouseMove(mapFromGlobal(mouse->globalPosition().toPoint()) - ClientOrigin());
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            return OnPopupButtonDown(mapFromGlobal(mouse->globalPosition().toPoint()) - ClientOrigin());
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt || (key->modifiers() & Qt::AltModifier))
                return OnPopupSysKeyDown();
            return OnPopupKeyDown(key->key());
        }
        default:
            return false;
        }
    }

    // Mouse moves over a submenu of the open popup move between titles too.
    if (s_pTrackingBar == this && m_pOpenPopup && event->type() == QEvent::MouseMove &&
        qobject_cast<QMenu*>(watched) != nullptr)
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return OnPopupMouseMove(mapFromGlobal(mouse->globalPosition().toPoint()) - ClientOrigin());
    }

    // A maximised or restored MDI child.
    if (m_bMDIApp && event->type() == QEvent::WindowStateChange && qobject_cast<QMdiSubWindow*>(watched))
        CheckActiveChildWndMaximized();

    // Keys and clicks of the frame's windows, once each (only at the widget they were sent to).
    if (m_pFrame && s_pTrackingBar == nullptr && watched->isWidgetType())
    {
        auto* widget = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        const bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                             type == QEvent::MouseButtonDblClick;
        if ((isKey || isMouse) && widget->window() == m_pFrame->window())
        {
            QWidget* focus = QApplication::focusWidget();
            // Qt offers an ignored key to the parent widgets in turn; only its arrival at the
            // focus widget, or at the window when nothing has the focus, is handled.
            const bool first = isMouse || widget == (focus != nullptr ? focus : widget->window());
            if (first)
                return TranslateFrameMessage(watched, event);
        }
    }
    return QToolBar::eventFilter(watched, event);
}
