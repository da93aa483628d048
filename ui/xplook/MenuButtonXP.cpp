// The items of the XP-look menu bar: title buttons, the MDI child's icon and its caption buttons.
#include "MenuButtonXP.h"

#include "XPColors.h"
#include "XPMenuBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace {

// Width of a text measured with the horizontal menu font.
int TextWidth(const QString& text)
{
    return QFontMetrics(CXPMenuBar::Metrics().fontHorz).horizontalAdvance(text);
}

// Screen rectangle of an item of the bar.
QRect ScreenRect(CXPMenuBar* bar, const QRect& rc)
{
    // Item rectangles are relative to the bar's ClientOrigin, so that origin is added before
    // mapping to the screen; mapping moves only the corner and keeps the size.
    return QRect(bar->mapToGlobal(rc.topLeft() + bar->ClientOrigin()), rc.size());
}

} // namespace

// Sizes are kept for a horizontal bar only. Without the horizontal state bit the sides are
// swapped, so an item 40 wide and 20 high takes 20 by 40 in a vertical bar.
QSize CMenuItemXP::GetSize() const
{
    QSize size = GetHorizontalSize();
    return (m_fsState & MISTATE_HORIZONTAL) ? size : size.transposed();
}

void CMenuItemXP::Layout(QPoint pt, bool horizontal)
{
    // The orientation must be stored before GetSize runs below, because GetSize reads this bit to
    // decide whether to swap the sides.
    ModifyState(MISTATE_HORIZONTAL, horizontal ? MISTATE_HORIZONTAL : 0);
    if (IsHidden())
    {
        // A hidden item gets an empty rectangle, so no position from an earlier layout stays
        // behind.
        m_rcItem = QRect();
        return;
    }
    m_rcItem = QRect(pt, GetSize());
}

// ---- title button ----------------------------------------------------------------------------

QChar CMenuButtonXP::FindAccessKey(const QString& text)
{
    // Only the first ampersand counts: "E&xit" gives 'x'. A text without one falls back to its
    // first character, and an empty text or an ampersand at the very end gives a null QChar.
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0)
        return text.isEmpty() ? QChar() : text.at(0);
    if (amp + 1 >= text.size())
        return QChar();
    return text.at(amp + 1);
}

// Turns the marked text into what is seen on screen, for measuring and for the rotated drawing:
// "&File" becomes "File" and "A && B" becomes "A & B". A lone ampersand at the end is dropped.
QString CMenuButtonXP::StripAmpersand(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        if (text.at(i) == QLatin1Char('&'))
        {
            // "&&" shows one "&"; a single "&" only marks the key.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out += QLatin1Char('&'), ++i;
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// A button with a popup stores the id -1 and ignores commandId; TrackPopup sends the id only when
// there is no popup.
CMenuButtonXP::CMenuButtonXP(const QString& text, QMenu* popup, int commandId)
    : m_strText(text), m_hSubMenu(popup), m_nID(popup ? -1 : commandId)
{
    m_fsStyle = MIS_SELECTABLE | MIS_WRAPPABLE;
    const MenuBarMetrics& metrics = CXPMenuBar::Metrics();
    // The 10 extra pixels are 5 at each end of the text; a text 30 wide gives a button 40 wide.
    // The underline offsets below and the rotated text in Draw start from the same 5.
    m_sizeHorz = QSize(TextWidth(StripAmpersand(text)) + 10, metrics.textHeight + 2 * metrics.margin);

    m_cAccessKey = FindAccessKey(text);
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < text.size())
    {
        // The underline runs from the end of the text before the mark to the end of the key
        // character. For "E&xit" that is the width of "E" to the width of "Ex", each plus 5. These
        // are y values, since the line is used only in a vertical bar, where the text runs
        // downwards.
        const int from = TextWidth(StripAmpersand(text.left(amp))) + 5;
        const int to = TextWidth(StripAmpersand(text.left(amp + 2))) + 5;
        m_ptLineFrom = QPoint(metrics.margin, from);
        m_ptLineTo = QPoint(metrics.margin, to);
    }
    else
    {
        // No marked key: nothing to underline.
        m_ptLineFrom = m_ptLineTo = QPoint(metrics.margin, 5);
    }
}

void CMenuButtonXP::Draw(QPainter& painter)
{
    if (IsHidden())
        return;
    const CXPMenuBar::ButtonColors colors = CXPMenuBar::GetButtonColors(m_fsState);
    painter.save();
    painter.fillRect(m_rcItem, colors.fill);
    if (colors.framed)
    {
        painter.setPen(colors.frame);
        painter.setBrush(Qt::NoBrush);
        // drawRect with a thin pen reaches one pixel beyond the rectangle's width and height, so
        // both are reduced by one to keep the frame inside the item.
        painter.drawRect(m_rcItem.adjusted(0, 0, -1, -1));
    }
    painter.setPen(colors.text);
    const MenuBarMetrics& metrics = CXPMenuBar::Metrics();
    if (m_fsState & MISTATE_HORIZONTAL)
    {
        painter.setFont(metrics.fontHorz);
        // Qt underlines the access key itself here, so the text is passed with its ampersand; the
        // rotated branch strips it and draws its own line.
        painter.drawText(m_rcItem, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, m_strText);
    }
    else
    {
        // Rotated text reading top to bottom: the character cell starts at (right - margin, top + 5)
        // and its glyph tops face right.
        painter.setFont(metrics.fontVert);
        painter.save();
        // QRect::right() is the last column inside, hence the + 1. After the quarter turn the
        // painter's x axis points down and its y axis points left, so the ascent used as y puts
        // the baseline that far left of this origin.
        painter.translate(m_rcItem.right() + 1 - metrics.margin, m_rcItem.top() + 5);
        painter.rotate(90);
        painter.drawText(QPoint(0, QFontMetrics(metrics.fontVert).ascent()), StripAmpersand(m_strText));
        painter.restore();
        // The rotation has been undone by now, so the points are plain offsets from the item's
        // corner. Equal points are the constructor's sign that no key is marked.
        if (m_ptLineFrom != m_ptLineTo)
            painter.drawLine(m_rcItem.topLeft() + m_ptLineFrom, m_rcItem.topLeft() + m_ptLineTo);
    }
    painter.restore();
}

// A button without a popup sends its command at once; otherwise the bar opens the popup, given the
// button's screen rectangle.
void CMenuButtonXP::TrackPopup(CXPMenuBar* bar, QWidget* /*owner*/)
{
    if (m_hSubMenu == nullptr)
    {
        emit bar->commandSent(m_nID);
        return;
    }
    bar->OpenPopup(m_hSubMenu, ScreenRect(bar, m_rcItem));
}

// ---- MDI icon ------------------------------------------------------------------------------

CMenuIconXP::CMenuIconXP(CXPMenuBar* bar) : m_pBar(bar)
{
    m_fsStyle = MIS_SELECTABLE;
    // The icon starts hidden and is shown once Update finds a maximized child.
    m_fsState = MISTATE_HIDDEN;
    m_hIconDefault = QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    const int icon = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_sizeHorz = QSize(icon, icon);
}

// Sets only the hidden bit and the icon. The rectangle follows at the next Layout, so a change of
// visibility needs a layout after this call.
void CMenuIconXP::Update()
{
    bool maximized = false;
    QMdiSubWindow* child = m_pBar->GetActiveChild(&maximized);
    if (child == nullptr || !maximized)
    {
        ModifyState(0, MISTATE_HIDDEN);
        return;
    }
    ModifyState(MISTATE_HIDDEN, 0);
    m_hIconChild = child->windowIcon().isNull() ? m_hIconDefault : child->windowIcon();
}

void CMenuIconXP::Draw(QPainter& painter)
{
    if (IsHidden())
        return;
    const QIcon& icon = m_hIconChild.isNull() ? m_hIconDefault : m_hIconChild;
    icon.paint(&painter, m_rcItem);
}

void CMenuIconXP::TrackPopup(CXPMenuBar* bar, QWidget* /*owner*/)
{
    // The child is asked for again at each click instead of being remembered from Update; with no
    // child or no system menu nothing opens.
    QMdiSubWindow* child = bar->GetActiveChild();
    if (child != nullptr && child->systemMenu() != nullptr)
        bar->OpenPopup(child->systemMenu(), ScreenRect(bar, m_rcItem));
}

// ---- MDI caption buttons -------------------------------------------------------------------

namespace {
int BorderSize() { return 1; }
QSize CaptionButtonSize()
{
    const int menuHeight = CXPMenuBar::Metrics().itemHeight;
    // With an item height of 20 a button is 18 wide and 16 high.
    return QSize(menuHeight - 2 * BorderSize(), menuHeight - 4 * BorderSize());
}
} // namespace

CMenuSysButtonsXP::CMenuSysButtonsXP(CXPMenuBar* bar) : m_pBar(bar)
{
    m_fsStyle = 0;
    m_fsState = MISTATE_HIDDEN;
    const QSize button = CaptionButtonSize();
    // Three buttons plus the 2 pixel gap beside the close button and one spare pixel: 57 by 18 for
    // buttons of 18 by 16.
    m_sizeHorz = QSize(3 * button.width() + 3, button.height() + 2);
}

void CMenuSysButtonsXP::Update()
{
    bool maximized = false;
    QMdiSubWindow* child = m_pBar->GetActiveChild(&maximized);
    ModifyState(MISTATE_HIDDEN, (child == nullptr || !maximized) ? MISTATE_HIDDEN : 0);
}

void CMenuSysButtonsXP::Layout(QPoint pt, bool horizontal)
{
    CMenuItemXP::Layout(pt, horizontal);
    // QRect::bottomRight() is the last pixel inside; adding (1, 1) gives the corner just outside,
    // which PlaceAt expects.
    PlaceAt(m_rcItem.bottomRight() + QPoint(1, 1), horizontal);
}

// Works back from the outer corner. In a horizontal bar with 18 by 16 buttons and the corner (100,
// 20), the top is 3 and the left edges are 82 for close, 62 for restore and 44 for minimise.
void CMenuSysButtonsXP::PlaceAt(QPoint bottomRight, bool horizontal)
{
    const QSize button = CaptionButtonSize();
    if (IsHidden())
    {
        for (QRect& rc : m_arrCaption)
            rc = QRect();
        m_rcItem = QRect();
        return;
    }
    if (horizontal)
    {
        // Close at the right, restore 2 pixels to its left, minimise directly left of that.
        const int top = bottomRight.y() - 1 - button.height();
        QRect close(QPoint(bottomRight.x() - button.width(), top), button);
        QRect restore(QPoint(close.left() - 2 - button.width(), top), button);
        QRect minimize(QPoint(restore.left() - button.width(), top), button);
        // This order, close, restore, minimise, is shared by HitTest's result, the glyphs in Draw
        // and the command table in OnButtonUp; change them together.
        m_arrCaption[0] = close, m_arrCaption[1] = restore, m_arrCaption[2] = minimize;
    }
    else
    {
        // Stacked upward from the bottom the same way.
        const int left = bottomRight.x() - 1 - button.width();
        QRect close(QPoint(left, bottomRight.y() - button.height()), button);
        QRect restore(QPoint(left, close.top() - 2 - button.height()), button);
        QRect minimize(QPoint(left, restore.top() - button.height()), button);
        m_arrCaption[0] = close, m_arrCaption[1] = restore, m_arrCaption[2] = minimize;
    }
    // The item shrinks to the area the buttons really cover, replacing the rectangle that the base
    // Layout computed.
    m_rcItem = m_arrCaption[0].united(m_arrCaption[1]).united(m_arrCaption[2]);
}

// Returns the index of the button under the point, or -1 when hidden or between buttons, such as
// in the 2 pixel gap.
int CMenuSysButtonsXP::HitTest(QPoint pt) const
{
    if (IsHidden())
        return -1;
    for (int i = 0; i < 3; ++i)
        if (m_arrCaption[i].contains(pt))
            return i;
    return -1;
}

void CMenuSysButtonsXP::Draw(QPainter& painter)
{
    if (IsHidden())
        return;
    painter.save();
    for (int i = 0; i < 3; ++i)
    {
        const QRect& rc = m_arrCaption[i];
        // A button looks pushed only while the pointer is over it; m_nIndexPressed keeps its value
        // when the pointer slides off, so the look can come back.
        const bool pushed = (i == m_nIndexPressed && m_bPressed);
        painter.fillRect(rc, GetSysColor(COLOR_BTNFACE));
        // Swapping the light and dark edges turns the raised look into a sunken one.
        painter.setPen(GetSysColor(pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        painter.drawLine(rc.topLeft(), rc.topRight());
        painter.drawLine(rc.topLeft(), rc.bottomLeft());
        painter.setPen(GetSysColor(pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        painter.drawLine(rc.bottomLeft(), rc.bottomRight());
        painter.drawLine(rc.topRight(), rc.bottomRight());
        // The glyph: a cross, two overlapping windows, a bar at the bottom.
        painter.setPen(GetSysColor(COLOR_BTNTEXT));
        const QRect g = rc.adjusted(4, 3, -4, -3).translated(pushed ? 1 : 0, pushed ? 1 : 0);
        if (i == 0)
        {
            painter.drawLine(g.topLeft(), g.bottomRight());
            painter.drawLine(g.topRight(), g.bottomLeft());
        }
        else if (i == 1)
        {
            painter.drawRect(g.adjusted(0, 2, -2, 0));
            painter.drawRect(g.adjusted(2, 0, 0, -2));
        }
        else
        {
            painter.drawLine(g.bottomLeft(), g.bottomRight());
        }
    }
    painter.restore();
}

bool CMenuSysButtonsXP::OnButtonDown(QPoint pt)
{
    const int hit = HitTest(pt);
    if (hit < 0)
        return false;
    m_nIndexPressed = hit;
    m_bPressed = true;
    // The grab keeps moves and the release coming to the bar even when the pointer leaves it.
    m_pBar->grabMouse();
    m_pBar->update();
    return true;
}

bool CMenuSysButtonsXP::OnMouseMove(QPoint pt)
{
    if (IsHidden() || m_nIndexPressed < 0)
        return false;
    const bool inside = m_arrCaption[m_nIndexPressed].contains(pt);
    // Repaints only when the pointer crosses the edge of the pressed button, not on each move.
    if (inside != m_bPressed)
    {
        m_bPressed = inside;
        m_pBar->update();
    }
    return true;
}

bool CMenuSysButtonsXP::OnButtonUp(QPoint pt)
{
    if (IsHidden() || m_nIndexPressed < 0)
        return false;
    m_pBar->releaseMouse();
    // The command goes out only if the release is over the button that was pressed; sliding off
    // before letting go cancels it.
    if (m_arrCaption[m_nIndexPressed].contains(pt))
    {
        static const SysCommand commands[3] = {SysCommand::Close, SysCommand::Restore, SysCommand::Minimize};
        m_pBar->PostSysCommand(commands[m_nIndexPressed]);
    }
    m_bPressed = false;
    // -1 means no press is in progress, which makes OnMouseMove and OnButtonUp return false until
    // the next OnButtonDown hits a button.
    m_nIndexPressed = -1;
    m_pBar->update();
    return true;
}
