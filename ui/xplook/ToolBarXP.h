// The flat XP-look toolbar: button model, layout, hosted controls, painting, plus the
// docked-bar test and the mouse-leave tracker that stand beside it.
#pragma once

#include "WinTypes.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QToolBar>

#include <map>
#include <memory>
#include <vector>

class QPainter;

// Button states and styles, numbered as the common toolbar control numbers them.
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
inline constexpr BYTE TBSTATE_WRAP = 0x20;

inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_CHECK = 0x02;
inline constexpr BYTE TBSTYLE_DROPDOWN = 0x08;

inline constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x01;

// Width of the arrow part of a drop-down button.
inline constexpr int XP_DROPDOWN_ARROW_WIDTH = 14;

// One toolbar button: image index (a separator's width), command id, state and style.
struct TBBUTTON
{
    int iBitmap = -1;
    int idCommand = 0;
    BYTE fsState = TBSTATE_ENABLED;
    BYTE fsStyle = TBSTYLE_BUTTON;
    int iString = -1;
};

// A list of equally sized images, the toolbar's and the menus' image source.
class CXPImageList
{
public:
    explicit CXPImageList(QSize imageSize) : m_size(imageSize) {}
    // Cuts a horizontal strip into images of the given size; pixels of the key colour
    // become transparent (toolbar bitmaps use light grey as their background).
    static std::shared_ptr<CXPImageList> FromStrip(const QImage& strip, QSize imageSize,
                                                   QColor transparentKey = QColor(192, 192, 192));

    QSize GetImageSize() const { return m_size; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    void Add(const QImage& image);
    // The image, or a null image for an index out of range.
    QImage GetImage(int index) const;
    // Draws the image with its transparency; an index out of range draws nothing.
    void Draw(QPainter& painter, int index, QPoint pt) const;
    // Draws the image's opaque pixels in one colour, clipped to size (a monochrome copy).
    void DrawMono(QPainter& painter, int index, QPoint pt, const QColor& color, QSize size) const;

private:
    QSize m_size;
    std::vector<QImage> m_images;
};

// The toolbar resource: a bitmap strip and the command of each slot (0 = separator).
struct CToolBarResource
{
    QImage bitmap;
    QSize imageSize{16, 15};
    std::vector<int> commands;
};

// One primitive of a painting plan. Fill and Frame take rectangles (a line is a one-pixel
// fill); Image and MonoImage draw an image-list entry with its top left at rect's origin;
// Text draws text in rect with Qt alignment flags; CheckMark draws a check mark in rect.
struct CXPDrawOp
{
    enum Kind
    {
        Fill,
        Frame,
        Image,
        MonoImage,
        Text,
        CheckMark
    };
    Kind kind = Fill;
    QRect rect;
    QColor color;
    int image = -1;
    QString text;
    bool bold = false;
    int flags = 0;
};

// Paints a plan; images come from the given list (may be null: image ops draw nothing).
void ExecuteDrawOps(QPainter& painter, const std::vector<CXPDrawOp>& ops,
                    const CXPImageList* images, const QFont& font);

// The stock GUI font of bars and menus.
QFont XPDefaultGuiFont();

// What a button's painting depends on besides the button itself.
struct CToolButtonPaintInput
{
    QRect rect;          // the button rectangle, client coordinates
    QRect clientRect;    // the bar's client area (a wrapped separator spans it)
    bool isHotItem = false;
    bool mouseDown = false;
    QPoint cursor{-1, -1};
    QSize imageSize{16, 15};
};

// The painting plan of one button (separators included), in client coordinates.
std::vector<CXPDrawOp> BuildToolButtonOps(const TBBUTTON& button, const CToolButtonPaintInput& in);

// The gradient separator line across [start, start + length) at a fixed cross position.
std::vector<CXPDrawOp> BuildGradientSeparatorOps(int start, int length, int cross, bool horizontal);

// The flat XP-look toolbar. Buttons are kept in its own model; child controls can sit on
// separator slots whose command id is the control's id (see SetControlId).
class CToolBarXP : public QToolBar
{
    Q_OBJECT
public:
    enum class Dock
    {
        Floating,
        Horizontal, // docked at the top or bottom
        Vertical    // docked at the left or right
    };

    // Layout flags of CalcDynamicLayout.
    static constexpr DWORD LM_STRETCH = 0x01;
    static constexpr DWORD LM_HORZ = 0x02;
    static constexpr DWORD LM_MRUWIDTH = 0x04;
    static constexpr DWORD LM_HORZDOCK = 0x08;
    static constexpr DWORD LM_VERTDOCK = 0x10;
    static constexpr DWORD LM_LENGTHY = 0x20;
    static constexpr DWORD LM_COMMIT = 0x40;
    
    // Bar style bits: the sides that get a one-pixel border line, and the gripper.
    static constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
    static constexpr DWORD CBRS_BORDER_TOP = 0x0200;
    static constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
    static constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
    static constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
    static constexpr DWORD CBRS_GRIPPER = 0x00400000;

    explicit CToolBarXP(QWidget* parent = nullptr);
    ~CToolBarXP() override;

    // Loads buttons and images; fails (changing nothing) when the bitmap is missing or holds
    // fewer images than there are buttons. On success: borders 2, 2, 3, 2, drop-down arrows,
    // flat style.
    virtual bool LoadToolBar(const CToolBarResource& resource);
    // Puts a control on a new separator slot (width = the control's width) at index, or at
    // the end for a negative index or one beyond the count. A null control fails.
    bool InsertControl(int index, QWidget* control);

    // Button model.
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    bool InsertButton(int index, const TBBUTTON& button);
    bool DeleteButton(int index);
    // The button as the bar's layout sees it: during a layout calculation control
    // placeholders are reported hidden (vertical) or shown (horizontal).
    virtual bool GetButton(int index, TBBUTTON& button) const;
    // The stored button, untouched by the layout mode.
    bool DefGetButton(int index, TBBUTTON& button) const;
    int CommandToIndex(int id) const;
    bool HideButton(int id, bool hide);
    bool EnableButton(int id, bool enable);
    bool CheckButton(int id, bool check);
    bool SetButtonState(int index, BYTE state);
    bool SetButtonStyle(int index, BYTE style);
    // Item rectangle in client coordinates from the last committed layout (empty if none).
    QRect GetItemRect(int index) const;
    int GetHotItem() const { return m_hotItem; }
    void SetHotItem(int index);
    // Index of the visible, enabled non-separator button under a client point, or -1.
    int HitTest(QPoint clientPt) const;
    // Index of the visible non-separator button under a client point, enabled or not, or -1.
    int ButtonAt(QPoint clientPt) const;
    // The tooltip a button shows (by command id); "" shows none.
    void SetButtonToolTip(int id, const QString& text);
    QString GetButtonToolTip(int id) const;

    void SetImageList(std::shared_ptr<CXPImageList> images);
    std::shared_ptr<CXPImageList> GetImageList() const { return m_images; }
    QSize GetButtonSize() const;

    void SetBorders(int left, int top, int right, int bottom);
    QMargins GetBorders() const { return m_borders; }
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    DWORD GetExtendedStyle() const { return m_exStyle; }
    void SetExtendedStyle(DWORD exStyle) { m_exStyle = exStyle; }
    bool IsFlatStyle() const { return m_flat; }
    // Where the bar sits: floating when it is not held by a main window.
    Dock GetDock() const;
    int GetHiddenSeparatorMode() const { return m_hiddenSeparatorMode; }

    // Lays the buttons out for the given length and flags and returns the client size;
    // with LM_COMMIT the rectangles are kept and the hosted controls placed.
    virtual QSize CalcDynamicLayout(int length, DWORD mode);
    bool IsLayoutPending() const { return m_delayedLayout; }
    void DelayLayout();

    // Client rectangle of a bar of the given window rectangle and dock state.
    QRect CalcClientRect(const QRect& windowRect, Dock dock) const;
    // The gripper strip inside the non-client rectangle left after the border lines.
    static QRect GripperRect(const QRect& ncRect, Dock dock);

    // The two pattern bitmaps of the gripper (set bit = background colour, clear = text colour).
    virtual void CreateGripperBrushes();
    bool HasGripperBrushes() const { return !m_hGripper.isNull(); }
    // The 8x8 gripper pattern in the given colours.
    QImage GripperPattern(bool horizontal, const QColor& background, const QColor& text) const;

    // Paints the whole bar (border lines, gripper, background, buttons) onto a painter in
    // widget coordinates; paintEvent uses it.
    void PaintBar(QPainter& painter, const QRect& clip);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A button was clicked (pressed and released over it while enabled).
    void commandClicked(int id);
    // The mouse came over a button (its command id) or left the buttons (0).
    void buttonHovered(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize LayoutButtons(int length, DWORD mode, std::vector<QRect>& rects, std::vector<bool>& wraps) const;
    void PlaceControls();
    void Relayout();
    QWidget* FindControl(int id) const;
    static bool IsControlPlaceholder(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0; }

    std::vector<TBBUTTON> m_buttons;
    std::vector<QRect> m_itemRects;
    std::shared_ptr<CXPImageList> m_images;
    QMargins m_borders{0, 0, 0, 0};
    DWORD m_barStyle = 0x00400000; // CBRS_GRIPPER
    DWORD m_exStyle = 0;
    bool m_flat = false;
    BYTE m_hiddenSeparatorMode = 0;
    bool m_delayedLayout = true;
    int m_hotItem = -1;
    int m_pressedItem = -1;
    bool m_mouseDown = false;
    QPoint m_cursor{-1, -1};
    QBitmap m_hGripper;
    QBitmap m_vGripper;
    std::map<int, QString> m_toolTips;
};

// The control id of a child control (Qt widgets carry it as a property); 0 when unset.
int ControlIdOf(const QWidget* control);
void SetControlId(QWidget* control, int id);

// TRUE when the window's parent is a toolbar held by a main window's dock area.
BOOL IsInDockedControlBar(const QWidget* window);

// Tracks whether the mouse is over a window; Qt delivers leave events itself, so tracking
// only remembers which window is watched.
class CMouseLeaveTracker
{
public:
    enum : WORD
    {
        RepaintOnChange = 1,
        RecalcFrameOnChange = 2
    };
    CMouseLeaveTracker() = default;
    void Init(QWidget* window, WORD flags);
    bool IsHovering() const { return m_hovering != 0; }
    // Returns TRUE when hovering has just begun.
    BOOL OnMouseMove(QWidget* window = nullptr);
    // Returns TRUE when the tracked window was left.
    BOOL OnMouseLeave(QWidget* window = nullptr);
    QWidget* GetTracked() const { return m_tracked; }

private:
    void Changed();
    QWidget* m_window = nullptr;
    QWidget* m_tracked = nullptr;
    WORD m_flags = 0;
    BYTE m_hovering = 0;
};
