// CFlatButtonPart: a small button (arrow, spin pair, ellipsis, close cross)
// painted inside another window, with tracking, hot look and auto-repeat.
#pragma once

#include "WinTypes.h"
#include "XPColors.h"

#include <QPointer>
#include <QRect>

#include <memory>

class QPainter;
class QTimer;
class QWidget;

// Bits of the button part's flags word.
enum : WORD {
    FBP_KIND_MASK = 0x00FF,
    FBP_UP_ARROW = 1,
    FBP_DOWN_ARROW = 2,
    FBP_SPIN = 5,          // up and down arrows in the upper and lower half
    FBP_ELLIPSIS = 7,      // "..."
    FBP_CLOSE = 8,         // a cross
    FBP_DISABLED = 0x0100,
    FBP_BORDERED = 0x0200, // classic: an edge; flat: framed in the shadow colour
    FBP_WINDOW_COORDS = 0x0400,
    FBP_FLAT = 0x0800,
    FBP_PRESSED = 0x1000,       // for the spin pair: the upper half
    FBP_LOWER_PRESSED = 0x2000, // the lower half of the spin pair
    FBP_HOT = 0x4000,           // pointer over the button part (flat look)
    FBP_NO_IDLE_FACE = 0x8000,  // flat: a face that is not enabled and hot is not painted
};

// Receives the commands that a part's auto-repeat sends to the parent of the
// window that owns the button part: wParam is the owner's control id (the widget
// property "controlId") in the low word and the notification code in the high
// word; control is the owner.
class ICommandSink
{
public:
    virtual ~ICommandSink() = default;
    virtual void OnCommand(DWORD wParam, QWidget* control) = 0;
};

// A button drawn inside another window. The owner sets the rectangle (in its
// widget coordinates; right and bottom are x + width and y + height, outside
// the button part), calls Draw(painter, 0) from its paintEvent, Track from its mouse
// press and OnMouseMove from its mouse moves. Qt widgets have one coordinate
// space, so client and window coordinates coincide: the FBP_WINDOW_COORDS bit
// is kept in the flags but moves nothing. Drawing "now" means repainting the
// part's rectangle of the owner, whose paintEvent draws it.
class CFlatButtonPart
{
public:
    explicit CFlatButtonPart(WORD flags = 0, const QRect& rect = QRect());
    virtual ~CFlatButtonPart();
    CFlatButtonPart(const CFlatButtonPart&) = delete;
    CFlatButtonPart& operator=(const CFlatButtonPart&) = delete;

    // Paints the button part; flags 0 means the flags it shows now (the button part's own
    // flags, or the pressed look while Track runs).
    virtual void Draw(QPainter* painter, WORD flags = 0);

    // Runs the pressed look until the left button is released, Escape or the
    // right button is pressed, or the capture is lost. Returns the kind ORed
    // with FBP_PRESSED (FBP_LOWER_PRESSED for the lower half of a spin pair)
    // when released over the pressed part, else 0 (also when the button part is
    // disabled or another widget has the mouse grab). codes: for a spin pair
    // the notification codes repeated every 100 ms while the pointer stays on
    // the pressed half (low word upper half, high word lower half); 0 for none.
    WORD Track(QWidget* owner, const QPoint& point, DWORD codes = 0);

    // Hot tracking of the flat look for a mouse move of the owner.
    void OnMouseMove(QWidget* owner, const QPoint& point);

    // The auto-repeat tick: sends the shared notification code to the
    // owner's parent.
    static void AutoRepeatTimerProc(QWidget* owner);
    // The hover tick: when the pointer is over another window, posts a mouse
    // move to the owner so that its hot look ends.
    static void HoverTimerProc(QWidget* owner);

    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags = flags; }
    QRect GetRect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }
    // The flags that Draw(painter, 0) paints now.
    WORD GetPaintFlags() const { return m_paintFlags ? m_paintFlags : m_flags; }
    bool IsTracking() const { return m_tracking; }
    // The notification code the auto-repeat sends (shared by all parts).
    static WORD GetRepeatCode();

    // Colours of the flat look.
    static QColor HotFill();
    static QColor PressedFill();

    WORD m_flags;
    QRect m_rect;

private:
    void DrawNow(QWidget* owner, WORD flags);
    void StopHoverTimer();

    WORD m_paintFlags = 0; // the look Track shows; 0: the own flags
    bool m_tracking = false;
    bool m_hotFillShown = false; // the last Draw left the hot fill at the top-left
    std::unique_ptr<QTimer> m_hoverTimer;
};

// Draws rows horizontal lines in the painter's pen colour: row y + i (y - i
// when pointing down) from x - i to x + i inclusive; the apex is row y.
void DrawArrowTriangle(QPainter* painter, int x, int y, int rows, bool down);
