// The flat status bar: pane model and layout, the XP indicator set-up and painting.
#include "StatusBarXP.h"

#include "XPColors.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>

#include <algorithm>

namespace
{
// SetIndicators refuses a larger count before it allocates anything.
constexpr int kMaxPanes = 256;     // more indicators than any bar has
constexpr int kMinBarHeight = 20;  // the flat look's minimum height
constexpr int kPaneTopMargin = 2;  // space above the panes
constexpr int kPaneBottomMargin = 1;
constexpr int kTextMargin = 3;     // between a pane's edge and its text
constexpr int kPaneGap = 2;        // between two panes

// Gives the width of a separator pane: a primary screen 1920 pixels wide gives 480, and without a
// primary screen the width is 160.
int SeparatorWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() / 4 : 160;
}
} // namespace

CStatusBarXP::CStatusBarXP(QWidget* parent, DWORD barStyle) : QStatusBar(parent), m_barStyle(barStyle)
{
}

// Builds the new panes in a local vector and moves them into the bar only once the whole list has
// succeeded, so a failure part way leaves the old panes in place.
bool CStatusBarXP::SetIndicators(const UINT* ids, int count)
{
    // The plain bar's part: one pane per id.
    if (count < 0 || count > kMaxPanes || (ids == nullptr && count > 0))
        return false;
    std::vector<Pane> panes(static_cast<size_t>(count));
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < count; ++i)
    {
        Pane& pane = panes[static_cast<size_t>(i)];
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR)
        {
            if (m_textSource)
            {
                // Null and empty differ here: an empty but non-null text is accepted and gives a
                // pane of text width 0, while a null one makes the whole call fail.
                pane.text = m_textSource(pane.id);
                if (pane.text.isNull())
                    return false;
            }
            // The width covers the text alone, in the font the bar has now; GetItemRect adds the
            // text margins. SetPaneText does not measure again.
            pane.width = metrics.horizontalAdvance(pane.text);
        }
        else
        {
            pane.width = SeparatorWidth();
            // Only a separator at index 0 stretches; one further along keeps its fixed width.
            if (i == 0)
                pane.style |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    m_panes = std::move(panes);

    // The flat look: a minimum height and no 3-D pane borders.
    SetMinHeight(kMinBarHeight);
    // PaintDefault draws no 3-D edge for a pane with this bit. The other style bits, such as the
    // stretch bit set above, stay.
    for (Pane& pane : m_panes)
        pane.style |= SBPS_NOBORDERS;
    update();
    return true;
}

// Returns the first match, so with several separators ID_SEPARATOR finds the leftmost one.
int CStatusBarXP::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// A result of ID_SEPARATOR can mean either a real separator or a bad index; GetPaneInfo tells the
// two apart.
UINT CStatusBarXP::GetItemID(int index) const
{
    if (index < 0 || index >= GetCount())
        return ID_SEPARATOR;
    return m_panes[static_cast<size_t>(index)].id;
}

// With a bad index the three output arguments are left untouched.
bool CStatusBarXP::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
    return true;
}

// Replaces the style as a whole, so a caller that wants to keep the flat look must pass
// SBPS_NOBORDERS again. The text stays, and a negative width becomes 0.
void CStatusBarXP::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(0, width);
    update();
}

UINT CStatusBarXP::GetPaneStyle(int index) const
{
    if (index < 0 || index >= GetCount())
        return SBPS_NORMAL;
    return m_panes[static_cast<size_t>(index)].style;
}

// The style is replaced, not merged. The whole bar repaints, because a changed stretch bit can
// move the other panes too.
void CStatusBarXP::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    update();
}

QString CStatusBarXP::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount())
        return QString();
    return m_panes[static_cast<size_t>(index)].text;
}

// The text has no part in the layout, so repainting this one pane is enough. With updateNow false
// the new text appears at the next repaint.
bool CStatusBarXP::SetPaneText(int index, const QString& text, bool updateNow)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_panes[static_cast<size_t>(index)].text = text;
    if (updateNow)
        update(GetItemRect(index));
    return true;
}

// The top and bottom border bits enter ContentHeight, so the layout has to ask for the size hints
// again.
void CStatusBarXP::SetBarStyle(DWORD style)
{
    m_barStyle = style;
    updateGeometry();
    update();
}

// Keeps the requested height for GetMinHeight but gives the widget the larger of it and
// ContentHeight. With a font 16 pixels high and no borders the content needs 16 + 2 + 2 + 1 = 21,
// so a request for 20 yields 21.
void CStatusBarXP::SetMinHeight(int height)
{
    m_minHeight = std::max(0, height);
    setMinimumHeight(std::max(m_minHeight, ContentHeight()));
    updateGeometry();
}

int CStatusBarXP::ContentHeight() const
{
    int borders = 0;
    if (m_barStyle & CBRS_BORDER_TOP)
        ++borders;
    if (m_barStyle & CBRS_BORDER_BOTTOM)
        ++borders;
    // The text, one pixel of pane edge above and below it, and the margins around the panes.
    return fontMetrics().height() + 2 + kPaneTopMargin + kPaneBottomMargin + borders;
}

// Only the width comes from QStatusBar; the height follows the pane layout, as in minimumSizeHint.
QSize CStatusBarXP::sizeHint() const
{
    return QSize(QStatusBar::sizeHint().width(), std::max(m_minHeight, ContentHeight()));
}

QSize CStatusBarXP::minimumSizeHint() const
{
    return QSize(QStatusBar::minimumSizeHint().width(), std::max(m_minHeight, ContentHeight()));
}

QRect CStatusBarXP::PaneArea() const
{
    QRect area = rect();
    if (m_barStyle & CBRS_BORDER_LEFT)
        area.setLeft(area.left() + 1);
    if (m_barStyle & CBRS_BORDER_TOP)
        area.setTop(area.top() + 1);
    if (m_barStyle & CBRS_BORDER_RIGHT)
        area.setRight(area.right() - 1);
    if (m_barStyle & CBRS_BORDER_BOTTOM)
        area.setBottom(area.bottom() - 1);
    if (isSizeGripEnabled())
    {
        // The grip is hidden until the bar is shown, and while its window is maximised.
        const QSizeGrip* grip = findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
        if (grip != nullptr && !grip->isHidden())
            area.setRight(area.right() - grip->sizeHint().width());
    }
    return area;
}

// Adds up the widths, gives the spare width to the first stretch pane, then walks from the left to
// the wanted pane. For text widths 100 (stretch), 40 and 40 in an area 300 wide, the total is 106
// + 46 + 46 + 4 = 202 and the spare 98. The panes are then 204, 46 and 46 wide, start at 0, 206
// and 254, and end exactly at 300.
QRect CStatusBarXP::GetItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return QRect();
    const QRect area = PaneArea();
    int total = 0;
    for (const Pane& pane : m_panes)
        total += pane.width + 2 * kTextMargin;
    total += kPaneGap * (GetCount() - 1);
    // The first stretch pane takes whatever width the others leave.
    const int extra = std::max(0, area.width() - total);
    // Stays -1 without a stretch pane, and the spare width is then left empty at the right.
    int stretchIndex = -1;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_panes[static_cast<size_t>(i)].style & SBPS_STRETCH)
        {
            stretchIndex = i;
            break;
        }
    }
    int x = area.left();
    // The loop needs no end test: index was checked above, so the return is reached.
    for (int i = 0;; ++i)
    {
        int w = m_panes[static_cast<size_t>(i)].width + 2 * kTextMargin;
        if (i == stretchIndex)
            w += extra;
        if (i == index)
        {
            // QRect built from two points includes both, hence the - 1 on the right. The std::max
            // keeps the pane one pixel high when the bar is too low for its margins.
            const int top = area.top() + kPaneTopMargin;
            const int bottom = area.bottom() - kPaneBottomMargin;
            return QRect(QPoint(x, top), QPoint(x + w - 1, std::max(top, bottom)));
        }
        x += w + kPaneGap;
    }
}

// Each side is cut off rc before the next is drawn, so the lines do not overlap: the top line
// starts to the right of the left one.
void CStatusBarXP::DrawBorders(QPainter* painter, QRect& rc) const
{
    const QColor face = GetSysColor(COLOR_BTNFACE);
    if (m_barStyle & CBRS_BORDER_LEFT)
    {
        painter->fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), face);
        rc.setLeft(rc.left() + 1);
    }
    if (m_barStyle & CBRS_BORDER_TOP)
    {
        painter->fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), face);
        rc.setTop(rc.top() + 1);
    }
    if (m_barStyle & CBRS_BORDER_RIGHT)
    {
        painter->fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), face);
        rc.setRight(rc.right() - 1);
    }
    if (m_barStyle & CBRS_BORDER_BOTTOM)
    {
        painter->fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), face);
        rc.setBottom(rc.bottom() - 1);
    }
}

void CStatusBarXP::PaintDefault(QPainter* painter) const
{
    painter->fillRect(rect(), GetSysColor(COLOR_BTNFACE));
    const QString message = currentMessage();
    for (int i = 0; i < GetCount(); ++i)
    {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        const QRect rc = GetItemRect(i);
        if (!(pane.style & SBPS_NOBORDERS))
        {
            // The 3-D pane edge: sunken, or raised for a pop-out pane.
            const bool raised = (pane.style & SBPS_POPOUT) != 0;
            const QColor topLeft = GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
            const QColor bottomRight = GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            painter->fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), topLeft);
            painter->fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), topLeft);
            painter->fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), bottomRight);
            painter->fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), bottomRight);
        }
        // This comes before the message test, so a disabled stretch pane hides the bar's message
        // as well.
        if (pane.style & SBPS_DISABLED)
            continue; // a disabled pane shows no text
        // A message shown on the bar (command prompts) takes the stretch pane.
        const QString& text = (!message.isEmpty() && (pane.style & SBPS_STRETCH)) ? message : pane.text;
        if (text.isEmpty())
            continue;
        painter->setPen(GetSysColor(COLOR_BTNTEXT));
        painter->drawText(rc.adjusted(kTextMargin, 1, -kTextMargin, -1),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

void CStatusBarXP::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintDefault(&painter);
    {
        // Every pane framed one pixel wide in the highlight colour, nothing filled.
        CSelectedPen pen(&painter, GetSysColor(COLOR_BTNHIGHLIGHT));
        CSelectedBrush brush(&painter, HOLLOW_BRUSH_COLOR);
        for (int i = 0; i < GetCount(); ++i)
        {
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
            // height, so it is shrunk by one to stay inside the pane.
            const QRect rc = GetItemRect(i);
            if (rc.width() > 0 && rc.height() > 0)
                painter.drawRect(rc.adjusted(0, 0, -1, -1));
        }
    }
    // The bar's own border lines (the non-client edge of the bar) in the face colour.
    QRect whole = rect();
    // DrawBorders shrinks the rectangle it is given, so it gets a copy that is then dropped.
    DrawBorders(&painter, whole);
}
