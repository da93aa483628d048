// The word list control: layout of words as flowing text, painting through an
// off-screen image, hit testing, dragging and scrolling by lines.
#include "WyrazyCtrl.h"

#include "CodePage.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

// Lays words out as wrapped lines, paints them and turns mouse input into calls to an owner.
// LayoutPass gives the items their rectangles, already shifted by the scroll position; painting,
// hit testing and scrolling all read these, so a layout has to come first. The scroll bar counts
// lines, not pixels. A press on an active word starts a drag at once, and the release decides
// whether it was a click (OnWordSelected) or a drop (OnWordDropped). Items belong to the control
// and are freed by RemoveAll.
QString WordTextToQt(const CString& text)
{
    return QString::fromStdString(platform::ToUtf8(text.str()));
}

CString WordTextFromQt(const QString& text)
{
    return CString(platform::FromUtf8(text.toStdString()));
}

// The lowest byte is red, then green, then blue: 0x800000 gives QColor(0, 0, 128), a dark blue,
// and 0x0000FF gives red.
QColor ColorFromRef(unsigned ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

namespace {

Qt::CursorShape CursorShapeFor(int id)
{
    switch (id) {
    case kCursorWordDrag: return Qt::DragMoveCursor;
    case kCursorWordDragOut: return Qt::DragCopyCursor;
    case kCursorNo: return Qt::ForbiddenCursor;
    default: return Qt::PointingHandCursor;
    }
}

int ScrollBarWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

bool StartsWithLineBreak(const CString& text)
{
    return text.GetLength() >= 2 && text[0] == '\r' && text[1] == '\n';
}

}  // namespace

CWyrazyCtrl::CWyrazyCtrl(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(CursorShapeFor(m_cursorId));
}

CWyrazyCtrl::~CWyrazyCtrl()
{
    RemoveAll();
}

void CWyrazyCtrl::AddItem(const CString& text, void* data, int flags)
{
    auto* item = new CWordItem;
    item->text = text;
    item->data = data;
    item->flags = flags | ((flags & CWordItem::flagNeighbour) ? CWordItem::flagInactive : 0);
    // The count before the push, so an item's index equals its position in m_items; CanTakeWord
    // and the drop code depend on that.
    item->index = GetCount();
    m_items.push_back(item);
}

void CWyrazyCtrl::RemoveAll()
{
    // A drag cannot outlive the items it refers to.
    m_dragging = false;
    m_draggedItem = nullptr;
    for (CWordItem* item : m_items)
        delete item;
    m_items.clear();
}

CWordItem* CWyrazyCtrl::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

// Adds a mark without taking it from other words; an index out of range, such as -1, clears them
// all. It asks for no repaint, which is left to the caller.
void CWyrazyCtrl::MarkItem(int index)
{
    if (!m_dragging)
        SetCursorId(kCursorWordPointer);
    if (CWordItem* item = GetItem(index))
        item->flags |= CWordItem::flagMarked;
    else
        ClearMarks();
}

int CWyrazyCtrl::ClearMarks()
{
    for (CWordItem* item : m_items)
        item->flags &= ~CWordItem::flagMarked;
    return GetCount();
}

int CWyrazyCtrl::ClearSelection()
{
    for (CWordItem* item : m_items)
        item->flags &= ~CWordItem::flagSelected;
    return GetCount();
}

int CWyrazyCtrl::ClearInactive()
{
    for (CWordItem* item : m_items)
        item->flags &= ~CWordItem::flagInactive;
    return GetCount();
}

void CWyrazyCtrl::SelectItem(int index)
{
    if (CWordItem* item = GetItem(index))
        item->flags |= CWordItem::flagSelected;
    else
        ClearSelection();
}

// Both ends are inclusive and cut to the list: with 5 words, -2 to 1 selects words 0 and 1, and 3
// to 9 selects 3 and 4. With last below first, nothing stays selected.
void CWyrazyCtrl::SelectRange(int first, int last)
{
    ClearSelection();
    for (int i = std::max(first, 0); i <= last && i < GetCount(); ++i)
        m_items[static_cast<size_t>(i)]->flags |= CWordItem::flagSelected;
}

CWordItem* CWyrazyCtrl::HitTest(QPoint point) const
{
    for (CWordItem* item : m_items)
        if (item->rect.contains(point))
            return item;
    return nullptr;
}

// Finds the word after which a drop at point would land. The left half of a word means the word
// before it: for a word at x 40 and 30 wide, x 50 gives the previous word and x 60 the word
// itself. The first word has none before it and stands for itself. A point to the right of every
// word at its height gives null.
CWordItem* CWyrazyCtrl::HitTestGap(QPoint point) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const QRect& r = m_items[i]->rect;
        if (r.contains(point)) {
            if (point.x() - r.left() < r.width() / 2 && i > 0)
                return m_items[i - 1];
            return m_items[i];
        }
    }
    for (size_t j = 0; j < m_items.size(); ++j) {
        const QRect& r = m_items[j]->rect;
        if (r.top() <= point.y() && point.y() <= r.bottom() && r.left() >= point.x())
            return j > 0 ? m_items[j - 1] : m_items[j];
    }
    return nullptr;
}

QRect CWyrazyCtrl::GetClientRect() const
{
    return QRect(0, 0, std::max(width() - 2, 0), std::max(height() - 2, 0));
}

QRect CWyrazyCtrl::GetItemsRect() const
{
    QRect r = GetClientRect();
    if (m_scrollBar)
        r.setWidth(std::max(r.width() - ScrollBarWidth(this), 0));
    return r;
}

QSize CWyrazyCtrl::Measure(const CString& text) const
{
    if (m_measure)
        return m_measure(text);
    // The owner dialog's font, inherited or set on the control.
    QFontMetrics metrics(font());
    QString s = WordTextToQt(text);
    s.remove(QStringLiteral("\r\n"));
    return QSize(metrics.horizontalAdvance(s), metrics.height());
}

void CWyrazyCtrl::SetCursorId(int id)
{
    m_cursorId = id;
    setCursor(CursorShapeFor(id));
}

void CWyrazyCtrl::CreateScrollBar(int maximum, int position)
{
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QString::number(kListScrollBarId));
    const QRect r = GetClientRect();
    const int w = ScrollBarWidth(this);
    // With a control 100 wide and a bar of 16, r.right() is 97 and the bar covers 83 to 98, just
    // inside the frame's right column at 99.
    m_scrollBar->setGeometry(r.right() + 1 - w + 1, 1, w, r.height());
    m_scrollBar->setRange(0, maximum);
    m_scrollBar->setValue(position);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        // The bar's own arrows and page areas go through the same handler; the
        // value is still the old one while this signal runs.
        const int slider = m_scrollBar->sliderPosition();
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: OnVScroll(kLineDown, 0); break;
        case QAbstractSlider::SliderSingleStepSub: OnVScroll(kLineUp, 0); break;
        case QAbstractSlider::SliderPageStepAdd: OnVScroll(kPageDown, 0); break;
        case QAbstractSlider::SliderPageStepSub: OnVScroll(kPageUp, 0); break;
        case QAbstractSlider::SliderMove: OnVScroll(kThumbTrack, slider); break;
        default: break;
        }
    });
    m_scrollBar->show();
}

void CWyrazyCtrl::DestroyScrollBar()
{
    delete m_scrollBar;
    m_scrollBar = nullptr;
}

int CWyrazyCtrl::GetScrollPos() const
{
    return m_scrollBar ? m_scrollBar->value() : 0;
}

int CWyrazyCtrl::GetScrollMax() const
{
    return m_scrollBar ? m_scrollBar->maximum() : 0;
}

void CWyrazyCtrl::MoveAll(int dy)
{
    for (CWordItem* item : m_items)
        item->rect.translate(0, dy);
}

// Places the words from the top, then moves them up by the scroll position. It returns false after
// creating, re-ranging or deleting the scroll bar: the bar takes width from the words, so lines
// may break elsewhere and another pass is needed. The rectangles are then still unscrolled.
bool CWyrazyCtrl::LayoutPass()
{
    const QRect R = GetItemsRect();
    // Words carry their own blanks, so they are placed without gaps.
    int x = 0;
    int y = 0;
    for (CWordItem* item : m_items) {
        QSize size = Measure(item->text);
        const bool lineBreak = StartsWithLineBreak(item->text);
        // A word wider than the list at the start of a line stays on it
        // rather than leaving an empty line above it.
        if ((x > 0 && x + size.width() >= R.width()) || lineBreak) {
            // Reaching the right edge exactly also wraps: in a list 200 wide, a word of 50 at x
            // 150 moves down, while one of 49 stays.
            y += m_lineHeight;
            x = 0;
            if (lineBreak)
                size.setWidth(1);
        }
        item->rect = QRect(x, y, size.width(), size.height());
        x += size.width();
    }
    // Lines that reach below the list.
    int overflow = 0;
    bool haveTop = false;
    int lastTop = 0;
    for (const CWordItem* item : m_items) {
        if (item->rect.bottom() >= R.height() && (!haveTop || item->rect.top() != lastTop)) {
            ++overflow;
            lastTop = item->rect.top();
            haveTop = true;
        }
    }
    if (overflow > 0 && !m_scrollBar) {
        CreateScrollBar(overflow, 0);
        return false;
    }
    if (overflow > 0 && m_scrollBar->maximum() != overflow) {
        m_scrollBar->setRange(0, overflow);
        m_scrollBar->setValue(0);
        return false;
    }
    if (overflow == 0 && m_scrollBar) {
        DestroyScrollBar();
        return false;
    }
    // Each change of top is one line further down. With p at 2 and lines at 0, 20 and 40, top ends
    // as 40 and all words move up by 40.
    int p = GetScrollPos();
    int top = 0;
    for (const CWordItem* item : m_items) {
        if (p <= 0)
            break;
        if (item->rect.top() != top) {
            top = item->rect.top();
            --p;
        }
    }
    MoveAll(-top);
    return true;
}

// Four passes are the limit, so the loop ends even if the layout has not settled by then.
void CWyrazyCtrl::Relayout()
{
    for (int pass = 0; pass < 4 && !LayoutPass(); ++pass) {
    }
}

void CWyrazyCtrl::paintEvent(QPaintEvent*)
{
    // An unsettled pass draws nothing; the paint requested here runs the next one.
    if (!LayoutPass()) {
        update();
        return;
    }
    const QRect R = GetItemsRect();
    QPainter window(this);
    // The one-pixel black frame around the whole control.
    window.setPen(Qt::black);
    window.setBrush(Qt::NoBrush);
    window.drawRect(0, 0, width() - 1, height() - 1);
    if (R.width() <= 0 || R.height() <= 0)
        return;
    QPixmap image(R.size());
    image.fill(ColorFromRef(m_backgroundColor));
    {
        QPainter p(&image);
        p.setFont(font());
        for (const CWordItem* item : m_items) {
            const QRect& r = item->rect;
            if (r.bottom() < R.top() || r.top() > R.bottom())
                continue;
            unsigned color = 0x000000;
            const bool selected = item->flags & CWordItem::flagSelected;
            if (selected) {
                p.fillRect(r, ColorFromRef(0x800000));
                color = 0xFFFFFF;
            } else if (item->flags & CWordItem::flagMarked) {
                color = 0x0000FF;
            }
            // Inactive grey wins even over the white of a selected word, whose dark blue
            // background stays. m_greyText leaves selected words alone.
            if (item->flags & CWordItem::flagInactive)
                color = 0xC8C8C8;
            else if (m_greyText && !selected)
                color = 0x7D7D7D;
            CString shown = item->text;
            shown.Replace("\r\n", "");
            const int textWidth = Measure(shown).width();
            p.setPen(ColorFromRef(color));
            const int tx = r.left() + (r.width() - textWidth) / 2;
            p.drawText(QRect(tx, r.top(), std::max(textWidth, 1) + 2, r.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, WordTextToQt(shown));
        }
        if (m_barOnSelected && !m_dragging) {
            for (const CWordItem* item : m_items) {
                if (!(item->flags & CWordItem::flagSelected))
                    continue;
                const QRect& r = item->rect;
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(QRect(QPoint(r.right() - 3, r.top() + 3), QPoint(r.right(), r.bottom() - 3)));
                break;
            }
        }
        if (m_dragging) {
            if (const CWordItem* marker = GetItem(m_dropMarker)) {
                const QRect& r = marker->rect;
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(QRect(QPoint(r.right() - 2, r.top() + 2), QPoint(r.right(), r.bottom())));
            }
        }
    }
    // The one-pixel offset leaves the frame visible; the mouse handlers subtract the same (1, 1)
    // to get item coordinates.
    window.drawPixmap(1, 1, image);
    if (m_pendingScrollTarget >= 0) {
        const int target = m_pendingScrollTarget;
        // Cleared before the call, or each later paint would jump back to this item. The request
        // is served here because ScrollToItem needs the lines the layout has just set.
        m_pendingScrollTarget = -1;
        ScrollToItem(target);
    }
}

// Moves by 1 line or by 5 for a page, kept within the bar's range. No rectangle changes here: the
// requested paint lays the words out again at the new position.
void CWyrazyCtrl::OnVScroll(ScrollCode code, int position)
{
    if (!m_scrollBar)
        return;
    int pos = m_scrollBar->value();
    switch (code) {
    case kLineUp: pos -= 1; break;
    case kLineDown: pos += 1; break;
    case kPageUp: pos -= 5; break;
    case kPageDown: pos += 5; break;
    case kThumbPosition:
    case kThumbTrack: pos = position; break;
    case kTop: pos = 0; break;
    case kBottom: pos = m_scrollBar->maximum(); break;
    }
    pos = std::clamp(pos, m_scrollBar->minimum(), m_scrollBar->maximum());
    m_scrollBar->setValue(pos);
    update();
    // Queued, so the owner is called only after the bar's own signal has returned, when a layout
    // may delete the bar. With this as the context object, Qt drops the call if the control is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, pos] {
            if (CWordListOwner* owner = Owner())
                owner->OnWordListScrolled(pos, this);
        },
        Qt::QueuedConnection);
}

// Undoes the scrolling, counts the lines above the item, and puts the rectangles back. An item on
// the third line gives 2, which brings that line to the top, unless the bar's maximum is lower. An
// index that is not in the list ends at the last line.
void CWyrazyCtrl::ScrollToItem(int index)
{
    if (m_items.empty())
        return;
    const int offset = std::abs(m_items.front()->rect.top());
    MoveAll(offset);
    int line = 0;
    int top = 0;
    for (const CWordItem* item : m_items) {
        if (item->rect.top() != top) {
            top = item->rect.top();
            ++line;
        }
        if (item->index == index)
            break;
    }
    if (m_scrollBar) {
        m_scrollBar->setValue(std::clamp(line, m_scrollBar->minimum(), m_scrollBar->maximum()));
        update();
    }
    MoveAll(-offset);
}

// Acts only when a selected word is partly or wholly out of view. count is the number of
// overflowing lines up to that word: if 5 lines fit and it is on the eighth, count is 3 and its
// line becomes the last visible one. For a word that fits without scrolling, count is 0 and the
// list returns to the top.
void CWyrazyCtrl::EnsureSelectionVisible()
{
    if (m_items.empty())
        return;
    const QRect R = GetItemsRect();
    const int offset = std::abs(m_items.front()->rect.top());
    int count = 0;
    bool haveTop = false;
    int lastTop = 0;
    for (const CWordItem* item : m_items) {
        const int top = item->rect.top() + offset;
        const int bottom = item->rect.bottom() + offset;
        if (bottom >= R.height() && (!haveTop || top != lastTop)) {
            ++count;
            lastTop = top;
            haveTop = true;
        }
        if ((item->flags & CWordItem::flagSelected) &&
            (item->rect.top() < R.top() || item->rect.bottom() > R.bottom())) {
            if (m_scrollBar) {
                m_scrollBar->setValue(std::clamp(count, m_scrollBar->minimum(), m_scrollBar->maximum()));
                update();
            }
            break;
        }
    }
}

int CWyrazyCtrl::GetFirstVisibleItem() const
{
    for (const CWordItem* item : m_items)
        if (item->rect.top() >= 0)
            return item->index;
    return 0;
}

CWordListOwner* CWyrazyCtrl::Owner() const
{
    if (m_owner)
        return m_owner;
    return dynamic_cast<CWordListOwner*>(parentWidget());
}

bool CWyrazyCtrl::CanTakeWord(const CWordItem* target) const
{
    if (!target)
        return false;
    if (!target->IsInactive())
        return true;
    // After an inactive word only when an active word follows it (the last
    // word of the previous sentence stands for the sentence's start).
    const CWordItem* next = GetItem(target->index + 1);
    return next && !next->IsInactive();
}

// Over the dragged word both halves must mean "in place", but HitTestGap would give the previous
// word for the left half, so the plain hit wins there.
CWordItem* CWyrazyCtrl::DragTarget(QPoint point) const
{
    CWordItem* t = HitTest(point);
    if (t != m_draggedItem)
        t = HitTestGap(point);
    return t;
}

// Without a drag, the owner hears of a word only while it lacks the mark, so moves within a marked
// word stay quiet. m_capture remembers that a word was under the pointer, so leaving it is
// reported once, with -1.
void CWyrazyCtrl::HandleMouseMove(QPoint point, bool overThis)
{
    if (m_mouseInputOff)
        return;
    if (!m_dragging) {
        CWordItem* item = overThis ? HitTest(point) : nullptr;
        CWordListOwner* owner = Owner();
        if (item) {
            if (!(item->flags & CWordItem::flagMarked) && owner)
                owner->OnWordHover(item->index, this);
            m_capture = true;
        } else {
            ClearMarks();
            update();
            if (m_capture) {
                m_capture = false;
                if (owner)
                    owner->OnWordHover(-1, this);
            }
        }
        return;
    }
    const int oldMarker = m_dropMarker;
    if (overThis && GetItemsRect().contains(point)) {
        CWordItem* t = DragTarget(point);
        if (!CanTakeWord(t)) {
            m_dropMarker = -1;
            SetCursorId(kCursorNo);
        } else {
            // Landing after itself or after the word before it changes nothing: when word 4 is
            // dragged, targets 4 and 3 both show no marker.
            const bool inPlace = t == m_draggedItem || t->index == m_draggedItem->index - 1;
            m_dropMarker = inPlace ? -1 : t->index;
            SetCursorId(kCursorWordDrag);
        }
    } else {
        m_dropMarker = -1;
        SetCursorId(kCursorWordDragOut);
    }
    if (m_dropMarker != oldMarker)
        update();
}

// A press on an empty spot or an inactive word reports -1 and starts no drag, so the release that
// follows does nothing.
void CWyrazyCtrl::HandleButtonDown(QPoint point)
{
    if (m_mouseInputOff || !m_draggingAllowed)
        return;
    CWordItem* item = HitTest(point);
    if (!item || item->IsInactive()) {
        if (CWordListOwner* owner = Owner())
            owner->OnWordSelected(-1, this);
        return;
    }
    m_draggedItem = item;
    m_dragging = true;
    m_dropMarker = -1;
    m_capture = true;
    SetCursorId(kCursorWordDrag);
}

void CWyrazyCtrl::HandleButtonUp(QPoint point)
{
    if (m_mouseInputOff || !m_dragging)
        return;
    m_dragging = false;
    m_capture = false;
    SetCursorId(kCursorWordPointer);
    const int dragged = m_draggedItem ? m_draggedItem->index : -1;
    int code = kDropOutside;
    if (GetItemsRect().contains(point)) {
        CWordItem* t = DragTarget(point);
        if (!CanTakeWord(t)) {
            code = kDropInvalid;
        } else if (t == m_draggedItem || t->index == dragged - 1) {
            // Released in place: a plain click on the word under the pointer.
            m_draggedItem = nullptr;
            update();
            if (CWordListOwner* owner = Owner())
                owner->OnWordSelected(t->index, this);
            return;
        } else {
            code = kDropAfterItem | t->index;
        }
    }
    // The drag state is cleared before the owner is called, because the owner may rebuild the list
    // and so free the items; only indexes are passed on.
    m_draggedItem = nullptr;
    m_dropMarker = -1;
    update();
    if (CWordListOwner* owner = Owner())
        owner->OnWordDropped(code, dragged);
}

void CWyrazyCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint() - QPoint(1, 1);
    HandleMouseMove(p, rect().contains(event->position().toPoint()));
}

void CWyrazyCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleButtonDown(event->position().toPoint() - QPoint(1, 1));
}

void CWyrazyCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint local = event->position().toPoint();
        // Outside the control counts as outside the items area.
        HandleButtonUp(rect().contains(local) ? local - QPoint(1, 1) : QPoint(-10000, -10000));
    }
}

// Leaving ends the hover through the same path as a move off a word. A drag goes on outside the
// control, so it is left alone.
void CWyrazyCtrl::leaveEvent(QEvent*)
{
    if (!m_dragging)
        HandleMouseMove(QPoint(-1, -1), false);
}

void CWyrazyCtrl::wheelEvent(QWheelEvent* event)
{
    // The owner dialog scrolls the lists.
    event->ignore();
}

// The bar gets its geometry only when created, so it is deleted here; the next layout makes a new
// one if needed, starting at the first line.
void CWyrazyCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DestroyScrollBar();
    update();
}

// Qt::NoFocus stops Tab and clicks, but a setFocus() call can still bring the focus here.
void CWyrazyCtrl::focusInEvent(QFocusEvent*)
{
    // The control never keeps the keyboard focus.
    if (QWidget* previous = QApplication::focusWidget(); previous == this)
        focusNextChild();
}
