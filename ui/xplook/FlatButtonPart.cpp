// CFlatButtonPart: painting of the faces and glyphs, tracking, hot look, timers.
#include "FlatButtonPart.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace {

// The code the auto-repeat sends; one part repeats at a time.
WORD g_repeatCode = 0;

constexpr int kRepeatMs = 100;
constexpr int kHoverMs = 300;

// The button part's edges with right and bottom outside it, as the drawing uses them.
struct Edges {
    int left, top, right, bottom;
};

Edges EdgesOf(const QRect& r)
{
    // QRect::right() and bottom() name the last pixel inside, so the outer edges are computed: x
    // 10 with width 5 gives right 15.
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Left and top belong to the part, right and bottom do not, so two halves that share an edge never
// both claim a point.
bool PtIn(const Edges& e, const QPoint& p)
{
    return p.x() >= e.left && p.x() < e.right && p.y() >= e.top && p.y() < e.bottom;
}

void Pixel(QPainter* p, int x, int y, const QColor& c)
{
    p->fillRect(x, y, 1, 1, c);
}

// A line in the pen's colour from (x1, y1) towards (x2, y2), the end point
// excluded, stepping as the system's line drawing does.
void Line(QPainter* p, int x1, int y1, int x2, int y2)
{
    if (p->pen().style() == Qt::NoPen)
        return;
    const QColor c = p->pen().color();
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Integer error stepping: err decides after each pixel whether x, y or both advance. From (0,
    // 0) to (3, 1) it starts at 2 and paints (0, 0), (1, 0) and (2, 1).
    int err = dx - dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        Pixel(p, x, y, c);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// The system's Rectangle: filled with the brush, framed with the pen, the
// right and bottom edges outside.
void Rectangle(QPainter* p, int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    if (p->brush().style() != Qt::NoBrush)
        p->fillRect(l, t, r - l, b - t, p->brush());
    // The frame goes over the fill, so the outermost pixels show the pen's colour.
    if (p->pen().style() != Qt::NoPen) {
        const QColor c = p->pen().color();
        p->fillRect(l, t, r - l, 1, c);
        p->fillRect(l, b - 1, r - l, 1, c);
        p->fillRect(l, t, 1, b - t, c);
        p->fillRect(r - 1, t, 1, b - t, c);
    }
}

// One pixel wide frame: top and left in tl, bottom and right in br.
void Edge(QPainter* p, int l, int t, int r, int b, const QColor& tl, const QColor& br)
{
    p->fillRect(l, t, r - l, 1, tl);
    p->fillRect(l, t, 1, b - t, tl);
    // Drawn after the top and left lines, so the top-right and bottom-left corners take the br
    // colour.
    p->fillRect(l, b - 1, r - l, 1, br);
    p->fillRect(r - 1, t, 1, b - t, br);
}

// The classic push button face: a raised two-pixel edge, sunken when pushed,
// filled with the face colour.
void PushButtonFace(QPainter* p, int l, int t, int r, int b, bool pushed)
{
    if (r <= l || b <= t)
        return;
    p->fillRect(l, t, r - l, b - t, GetSysColor(COLOR_BTNFACE));
    const QColor hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT);
    const QColor shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    if (pushed) {
        Edge(p, l, t, r, b, dark, hi);
        // The inner edge needs more than two pixels each way; otherwise its rectangle would be
        // empty.
        if (r - l > 2 && b - t > 2)
            Edge(p, l + 1, t + 1, r - 1, b - 1, shadow, light);
    } else {
        Edge(p, l, t, r, b, hi, dark);
        if (r - l > 2 && b - t > 2)
            Edge(p, l + 1, t + 1, r - 1, b - 1, light, shadow);
    }
}

} // namespace

// Draws a filled triangle in the pen's colour with its tip at (x, y). Row i is 2 * i + 1 pixels
// wide, so three rows are 1, 3 and 5 wide; with down set they are stacked upwards from the tip,
// otherwise downwards.
void DrawArrowTriangle(QPainter* painter, int x, int y, int rows, bool down)
{
    const QColor c = painter->pen().color();
    for (int i = 0; i < rows; ++i)
        painter->fillRect(x - i, down ? y - i : y + i, 2 * i + 1, 1, c);
}

CFlatButtonPart::CFlatButtonPart(WORD flags, const QRect& rect) : m_flags(flags), m_rect(rect) {}

CFlatButtonPart::~CFlatButtonPart() = default;

QColor CFlatButtonPart::HotFill()
{
    return AdjustColorLumSat(GetSysColor(COLOR_HIGHLIGHT), 70, -57);
}

QColor CFlatButtonPart::PressedFill()
{
    return AdjustColorLumSat(GetSysColor(COLOR_HIGHLIGHT), 50, -50);
}

// Gives the code stored by the last spin tracking that was passed codes; the end of the tracking
// does not clear it.
WORD CFlatButtonPart::GetRepeatCode()
{
    return g_repeatCode;
}

// Paints the face and glyph for one state. Non-zero flags are used as given, zero takes
// GetPaintFlags(). The face is painted before the glyph, but the glyph's colour depends on what
// was there before, so it is settled in between, ahead of any face painting.
void CFlatButtonPart::Draw(QPainter* painter, WORD flags)
{
    const WORD f = flags ? flags : GetPaintFlags();
    const bool flat = (f & FBP_FLAT) != 0;
    const bool disabled = (f & FBP_DISABLED) != 0;
    const bool hot = (f & FBP_HOT) != 0;
    const WORD pressed = f & (FBP_PRESSED | FBP_LOWER_PRESSED);
    const QColor face = GetSysColor(COLOR_BTNFACE);
    // Pen and brush are selected before save(), so restore() returns to these two, and their
    // destructors, which run after it, put the caller's own back.
    CSelectedPen pen(painter, face);
    CSelectedBrush brush(painter, face);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);

    Edges e = EdgesOf(m_rect);

    // A bordered classic part keeps a face-coloured line at its top and left
    // with a dark pixel at the top-right, and paints inside it.
    if (!flat && (m_flags & FBP_BORDERED)) {
        // Line leaves out its end point: this one stops short of the top-left corner, which the
        // next line paints.
        Line(painter, e.right - 1, e.top, e.left, e.top);
        Line(painter, e.left, e.top, e.left, e.bottom);
        Pixel(painter, e.right - 1, e.top, GetSysColor(COLOR_3DDKSHADOW));
        // From here on the faces, the centre lines and the glyphs are all laid out inside the
        // border line.
        ++e.left;
        ++e.top;
    }

    auto paintFace = [&](int l, int t, int r, int b, bool pushed) {
        // Remembered for the glyph colour of the next call.
        if (l == e.left && t == e.top)
            m_hotFillShown = flat && !disabled && hot && !pressed;
        if (!flat) {
            PushButtonFace(painter, l, t, r, b, pushed);
        } else if (!disabled && hot) {
            pen.SetColor(GetSysColor(COLOR_HIGHLIGHT));
            brush.SetColor(pressed ? PressedFill() : HotFill());
            Rectangle(painter, l, t, r, b);
        } else if (!(f & FBP_NO_IDLE_FACE)) {
            pen.SetColor(GetSysColor((f & FBP_BORDERED) ? COLOR_BTNSHADOW : COLOR_WINDOW));
            brush.SetColor(face);
            Rectangle(painter, l, t, r, b);
        }
    };

    // The glyph colour is chosen before the faces are painted: in the flat
    // look a glyph over a part that already shows the hot fill is black.
    QColor glyph;
    if (!flat) {
        glyph = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    } else if (pressed) {
        glyph = QColor(240, 240, 240);
    } else if (disabled) {
        glyph = GetSysColor(COLOR_GRAYTEXT);
    } else {
        bool showsHot = m_hotFillShown;
        // When painting into an image, the pixel already there overrides the remembered state. The
        // probe lies one pixel in from the corner, past the frame line, and is mapped to device
        // coordinates because the painter may be translated, as CBufferedDC is.
        if (painter->device() && painter->device()->devType() == QInternal::Image) {
            const QImage* image = static_cast<const QImage*>(painter->device());
            const QPoint at = painter->deviceTransform().map(QPoint(e.left + 1, e.top + 1));
            // The mask drops the alpha byte, so only red, green and blue are compared.
            if (image->rect().contains(at))
                showsHot = (image->pixel(at) & 0xFFFFFF) == (HotFill().rgb() & 0xFFFFFF);
        }
        glyph = showsHot ? QColor(Qt::black) : GetSysColor(COLOR_BTNTEXT);
    }

    const int cx = (e.left + e.right) / 2;
    const int mid = (e.top + e.bottom) / 2;
    const int kind = f & FBP_KIND_MASK;
    const bool pressedClassic = pressed && !flat;

    switch (kind) {
    case FBP_SPIN: {
        const bool upper = (f & FBP_PRESSED) != 0, lower = (f & FBP_LOWER_PRESSED) != 0;
        // While one half is tracked only that half is repainted.
        if (!lower) {
            // In the flat look the upper face includes row mid and the lower one starts there, so
            // their frames share one line instead of doubling it.
            if (flat)
                paintFace(e.left, e.top, e.right, mid + 1, false);
            else
                paintFace(e.left, e.top, e.right, mid, upper);
        }
        // With an odd height the classic halves leave row mid free for this line: for edges 0 to
        // 17 mid is 8, the upper face covers rows 0 to 7 and the lower starts at 9. With an even
        // height the lower face paints over the line.
        if (!pressed && !flat) {
            pen.SetColor(face);
            Line(painter, e.left, mid, e.right, mid);
        }
        if (!upper) {
            if (flat)
                paintFace(e.left, mid, e.right, e.bottom, false);
            else
                paintFace(e.left, mid + (e.bottom - e.top) % 2, e.right, e.bottom, lower);
        }
        pen.SetColor(glyph);
        if (!lower) {
            const int dx = (upper && !flat) ? 1 : 0;
            const int dy = (upper || flat) ? 1 : 0;
            // The tips are set from the quarter points of the height. For a classic part at rest
            // with edges 0 to 16 the upper arrow takes rows 2 to 4 and the lower one 11 to 13,
            // each two rows from its outer edge.
            DrawArrowTriangle(painter, cx + dx, (3 * e.top + e.bottom) / 4 + dy - 2, 3, false);
        }
        if (!upper) {
            const int d = (lower && !flat) ? 1 : 0;
            DrawArrowTriangle(painter, cx + d, (3 * e.bottom + e.top) / 4 + d + 1, 3, true);
        }
        break;
    }
    case FBP_UP_ARROW:
    case FBP_DOWN_ARROW: {
        paintFace(e.left, e.top, e.right, e.bottom, pressed != 0);
        const int dx = pressedClassic ? 1 : 0;
        // Both directions fill the same four rows: mid - 2 to mid + 1 when dy is 1, one row lower
        // when it is 2. The up arrow's tip is therefore three rows above the down arrow's.
        const int dy = (!pressed && !flat) ? 1 : 2;
        pen.SetColor(glyph);
        if (kind == FBP_UP_ARROW)
            DrawArrowTriangle(painter, cx + dx, mid + dy - 3, 4, false);
        else
            DrawArrowTriangle(painter, cx + dx, mid + dy, 4, true);
        break;
    }
    case FBP_ELLIPSIS: {
        paintFace(e.left, e.top, e.right, e.bottom, pressed != 0);
        const int dx = (!pressed && !flat) ? 1 : 2;
        const int dy = pressedClassic ? 1 : 0;
        pen.SetColor(glyph);
        // The left edge moves with dx while the right edge stays. The text is aligned to the
        // bottom, so lowering the bottom by dy moves the dots down when a classic part is pressed.
        const QRect box(e.left + dx, e.top, e.right - (e.left + dx), (e.bottom + dy) - e.top);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
                          QStringLiteral("..."));
        break;
    }
    case FBP_CLOSE: {
        paintFace(e.left, e.top, e.right, e.bottom, pressed != 0);
        // The cross takes about the middle third. For a classic part at rest with edges 0 to 15
        // these are x 4 and 10, y 4 and 9: two lines side by side per stroke, in rows 4 to 9
        // because Line excludes its end point.
        int x1 = (e.right + 2 * e.left) / 3 - 1, x2 = (e.left + 2 * e.right) / 3;
        int y1 = (e.bottom + 2 * e.top) / 3 - 1, y2 = (e.top + 2 * e.bottom) / 3 - 1;
        if (flat) {
            ++x2;
            ++y2;
        } else if (pressed) {
            ++x1, ++x2, ++y1, ++y2;
        }
        pen.SetColor(glyph);
        Line(painter, x1, y1, x2, y2 + 1);
        Line(painter, x1 + 1, y1, x2 + 1, y2 + 1);
        Line(painter, x2 - 1, y1, x1 - 1, y2 + 1);
        Line(painter, x2, y1, x1, y2 + 1);
        break;
    }
    default:
        paintFace(e.left, e.top, e.right, e.bottom, pressed != 0);
        break;
    }
    painter->restore();
}

void CFlatButtonPart::DrawNow(QWidget* owner, WORD flags)
{
    // Stored first because repaint() paints before it returns, unlike update(). The value stays
    // until the next DrawNow or the end of Track; a hidden owner gets only the new flags.
    m_paintFlags = flags;
    if (owner && owner->isVisible())
        owner->repaint(m_rect);
}

namespace {

// Watches every event of the application while a part is tracked, in place
// of the tracking loop's own message retrieval.
class TrackFilter : public QObject
{
public:
    TrackFilter(QWidget* owner, QEventLoop& loop) : m_owner(owner), m_loop(loop) {}

    // Returning true keeps an event from its receiver, false lets it through. Every way of ending
    // goes through Finish(), but only a left release sets releasedOver, so Track reports the
    // others as no click.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events that still arrive after the end are delivered as usual.
        if (m_done)
            return false;
        if (QWidget::mouseGrabber() != m_owner) {
            // The capture went elsewhere: deliver and stop.
            Finish();
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* me = static_cast<QMouseEvent*>(event);
            // An event for another object has positions relative to that object, so the global
            // position is converted to the owner's coordinates.
            if (watched == m_owner)
                point = me->position().toPoint();
            else
                point = m_owner->mapFromGlobal(me->globalPosition().toPoint());
            moved = true;
            if (onMove)
                onMove();
            // Moves are swallowed, so no widget reacts to the pointer during tracking.
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                releasedOver = true;
                Finish();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                Finish();
                return true;
            }
            return false;
        case QEvent::UngrabMouse:
        case QEvent::ApplicationDeactivate:
            Finish();
            return false;
        case QEvent::WindowDeactivate:
            // Only the owner's own window ends the tracking by losing activation; other windows
            // may do so freely.
            if (watched == m_owner->window())
                Finish();
            return false;
        // Key presses are all withheld while tracking; Escape also cancels it.
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                Finish();
            return true;
        default:
            return false;
        }
    }

    void Finish()
    {
        m_done = true;
        m_loop.quit();
    }
    bool Done() const { return m_done; }

    QPoint point;
    bool moved = false;
    bool releasedOver = false; // the left button went up
    std::function<void()> onMove;

private:
    QWidget* m_owner;
    QEventLoop& m_loop;
    bool m_done = false;
};

} // namespace

// Runs a nested event loop from the press until the button goes up or the tracking is cancelled.
// Returns the part's kind with the pressed bit if the left button was released over the pressed
// part, otherwise 0. It refuses to start when the part is disabled or already tracked, or when
// some widget holds the mouse. codes matters only for a spin part.
WORD CFlatButtonPart::Track(QWidget* owner, const QPoint& point, DWORD codes)
{
    if (!owner || QWidget::mouseGrabber() != nullptr || (m_flags & FBP_DISABLED))
        return 0;
    if (m_tracking)
        return 0;
    owner->grabMouse();
    // The grab can be refused, for example for a hidden widget; without it the filter would end at
    // the first event.
    if (QWidget::mouseGrabber() != owner)
        return 0;

    WORD pressedBit = FBP_PRESSED;
    Edges r = EdgesOf(m_rect);
    const bool spin = (m_flags & FBP_KIND_MASK) == FBP_SPIN;
    const int mid = (r.top + r.bottom) / 2;
    if (spin) {
        // r shrinks to the half that was pressed, and only that half counts as inside later. A
        // point on row mid belongs to the lower half.
        if (point.y() < mid) {
            r.bottom = mid;
        } else {
            pressedBit = FBP_LOWER_PRESSED;
            r.top = mid;
        }
    }

    QEventLoop loop;
    TrackFilter filter(owner, loop);
    filter.point = point;
    bool inside = false;
    m_tracking = true;

    // The pressed look follows the pointer in and out of the pressed part.
    auto follow = [&] {
        const bool in = PtIn(r, filter.point);
        // Repaints only when the pointer crosses the edge, not at each move. As inside starts out
        // false, the first call draws the pressed look.
        if (in != inside) {
            inside = in;
            DrawNow(owner, static_cast<WORD>((inside ? pressedBit : 0) | m_flags));
        }
    };
    filter.onMove = follow;

    QTimer* repeat = nullptr; // a child of the owner while it runs
    if (spin && codes != 0) {
        // The low word of codes belongs to the upper half, the high word to the lower: with
        // 0x00020001 the upper half repeats code 1 and the lower code 2.
        g_repeatCode = pressedBit == FBP_PRESSED ? static_cast<WORD>(codes & 0xFFFF)
                                                 : static_cast<WORD>(codes >> 16);
        repeat = new QTimer(owner);
        repeat->setObjectName(QStringLiteral("autoRepeat"));
        repeat->setInterval(kRepeatMs);
        // Ticks while the pointer is off the pressed half are dropped, so the
        // repetition pauses there.
        QObject::connect(repeat, &QTimer::timeout, owner, [&, owner] {
            if (inside && !filter.Done())
                AutoRepeatTimerProc(owner);
        });
        repeat->start();
    }

    // Called once by hand, since no move event needs to follow the press.
    follow();
    qApp->installEventFilter(&filter);
    // A capture taken away by a call rather than an event is noticed before
    // the loop waits for the next event.
    QMetaObject::Connection idle;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &filter, [&] {
            if (!filter.Done() && QWidget::mouseGrabber() != owner)
                filter.Finish();
        });
    }
    loop.exec();
    QObject::disconnect(idle);
    qApp->removeEventFilter(&filter);

    // A release outside the pressed part does not count as a click.
    const bool released = filter.releasedOver && inside;
    // If the grab has passed to another widget, it is left alone.
    if (QWidget::mouseGrabber() == owner)
        owner->releaseMouse();
    // The timer's slot refers to locals of this call, so the timer must not outlive it.
    delete repeat;
    m_tracking = false;
    const bool wasPressed = inside;
    // Cleared before the repaint, so that the pressed flags are gone when the owner paints. If the
    // pointer had left, follow has already redrawn the part.
    m_paintFlags = 0;
    if (wasPressed && owner->isVisible())
        owner->repaint(m_rect);
    return released ? static_cast<WORD>((m_flags & FBP_KIND_MASK) | pressedBit) : 0;
}

void CFlatButtonPart::AutoRepeatTimerProc(QWidget* owner)
{
    if (!owner)
        return;
    // The command goes to the owner's parent; if there is none, or it is no ICommandSink, the tick
    // is dropped.
    auto* sink = dynamic_cast<ICommandSink*>(owner->parentWidget());
    if (!sink)
        return;
    const DWORD id = static_cast<DWORD>(owner->property("controlId").toInt()) & 0xFFFF;
    // The control's id fills the low word and the repeat code the high word: id 5 with code 1
    // gives 0x00010005.
    sink->OnCommand(id | (static_cast<DWORD>(g_repeatCode) << 16), owner);
}

// Switches the hot look of a flat part on and off as the pointer enters and leaves m_rect; moves
// that do not change this do nothing.
void CFlatButtonPart::OnMouseMove(QWidget* owner, const QPoint& point)
{
    if (!(m_flags & FBP_FLAT) || !owner)
        return;
    const bool in = PtIn(EdgesOf(m_rect), point);
    if (!(m_flags & FBP_HOT) && in) {
        if (!m_hoverTimer)
            m_hoverTimer = std::make_unique<QTimer>();
        // The timer is reused, so the earlier connection is dropped first; otherwise each entry
        // would add one more call per tick.
        m_hoverTimer->disconnect();
        m_hoverTimer->setInterval(kHoverMs);
        QPointer<QWidget> guarded(owner);
        QObject::connect(m_hoverTimer.get(), &QTimer::timeout, owner, [guarded] {
            if (guarded)
                HoverTimerProc(guarded);
        });
        m_hoverTimer->start();
        // Set before DrawNow, which repaints at once and should already find the part hot. The 0
        // clears flags left from an earlier DrawNow.
        m_flags |= FBP_HOT;
        DrawNow(owner, 0);
    } else if ((m_flags & FBP_HOT) && !in) {
        StopHoverTimer();
        m_flags &= static_cast<WORD>(~FBP_HOT);
        // Leaving is not urgent, so the repaint is only queued.
        owner->update(m_rect);
    }
}

void CFlatButtonPart::StopHoverTimer()
{
    if (m_hoverTimer)
        m_hoverTimer->stop();
}

// The owner may get no move event once the pointer has left it, so the timer looks at the cursor
// itself. When another widget, or none, is under it, the owner is sent a move with the real
// position; handed on to OnMouseMove, a point outside the part ends the hot look and stops the
// timer.
void CFlatButtonPart::HoverTimerProc(QWidget* owner)
{
    if (!owner)
        return;
    const QPoint global = QCursor::pos();
    if (QApplication::widgetAt(global) == owner)
        return;
    const QPoint local = owner->mapFromGlobal(global);
    // postEvent takes ownership of the event and deletes it after delivery, so it has to be
    // created with new.
    QCoreApplication::postEvent(owner, new QMouseEvent(QEvent::MouseMove, QPointF(local), QPointF(global),
                                                       Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}
