// CFlatButton: the launcher's owner-drawn push button: flat until the mouse is
// over it, with icons, a bitmap, state colours, a popup menu, a link, sounds
// and a tooltip.
#pragma once

#include "FlatButtonLook.h"
#include "XPColors.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>

class QMenu;
class QPainter;

class CFlatButton : public QPushButton
{
    Q_OBJECT
public:
    // Colour slots of SetColor.
    enum ColorSlot { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
                     BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    // The second icon given as this id is a grey copy of the first.
    static constexpr int kGreyIcon = -2;
    static constexpr int kContentMargin = 3;
    static constexpr int kMaxTipWidth = 400;
    static constexpr int kMaxUrl = 260;

    explicit CFlatButton(QWidget* parent = nullptr);
    ~CFlatButton() override;

    // Icons by resource id (LauncherIcon); second kGreyIcon: a grey copy of the
    // first out of hover, the first in hover. 0: none.
    void SetIcon(int hoverIconId, int iconId = 0);
    // Icons as pixmaps: hover is the icon shown under the mouse (null: none).
    void SetIcons(const QPixmap& hoverIcon, const QPixmap& icon);
    // A bitmap drawn through its mask: pixels of the transparent colour are not drawn.
    void SetBitmap(const QPixmap& bitmap, const QColor& transparent);
    void SetPressedStyle(int style) { m_pressedStyle = style; update(); }
    void SetColor(int slot, COLORREF colour, bool repaint = true);
    COLORREF GetColor(int slot) const;
    void SetDefaultColors(bool repaint = true);
    void SetFlat(bool flat = true) { m_flat = flat; update(); }
    void SetAlwaysTrack(bool always = true) { m_alwaysTrack = always; }
    void DrawBorder(bool draw = true) { m_drawBorder = draw; update(); }
    void DrawFlatFocus(bool draw = true) { m_drawFlatFocus = draw; update(); }
    void DrawTransparent(bool transparent = true);
    void SetDrawDisabledBitmap(bool gray = true) { m_grayDisabled = gray; }
    // Check mode: a click toggles the checked state (the standard check messages).
    void SetCheckMode(bool on) { m_checkMode = on; update(); }
    void SetCheck(bool checked) { m_checked = checked; update(); }
    bool GetCheck() const { return m_checked; }
    void SetDefaultButton(bool on) { m_defaultButton = on; update(); }
    // Address opened with the desktop's handler on click; at most 260 characters.
    bool SetURL(const QString& url);
    QString GetURL() const { return m_url; }
    void SetBtnCursor(const QCursor& cursor) { setCursor(cursor); }
    // A popup menu shown under the button on click; the chosen action's data
    // (an int) is sent as a command to owner. notify runs before the menu opens.
    void SetMenu(QMenu* menu, std::function<void(int)> owner, std::function<void()> notify = {});
    // Sound names of hover and click, handed to the sound player; "" for none.
    void SetSound(const QString& sound, bool forHover);
    // Plays a sound; the default plays nothing (the desktop has no standard player).
    std::function<void(const QString&)> soundPlayer;
    // The tooltip (made on first use, at most 400 pixels wide).
    void SetTooltipText(const QString& text);
    bool HasTooltip() const { return m_tooltipMade; }

    // Mouse tracking: leftHeld the left button is down, over the cursor is on
    // the button, appActive the application has an active window.
    void OnMouseMove(bool leftHeld, bool over, bool appActive);
    void CancelHover();
    bool IsHover() const { return m_hover; }
    // The click: focus, click sound, then toggle / menu / link.
    void OnClicked();

    // The state the next drawing starts from.
    FlatButtonState GetState() const;
    // The grey copy of an icon: every pixel through AdjustColorLumSat(c, 0, -100).
    static QPixmap GreyCopy(const QPixmap& icon);
    // The pixmap the icon step draws in the state (null when none).
    QPixmap CurrentIcon() const;
    // Draws the whole button into the painter (what paintEvent shows).
    void DrawItem(QPainter* painter);

signals:
    // The button passes its caption to its parent when the mouse comes over it.
    void hovered(const QString& caption);

protected:
    // The drawing steps, in this order.
    virtual void OnDrawBackground(QPainter* painter, const QRect& rect, const FlatButtonState& state);
    virtual void OnDrawBorder(QPainter* painter, const QRect& rect, const FlatButtonState& state);
    virtual void DrawTheIcon(QPainter* painter, const QRect& rect, const FlatButtonState& state);
    virtual void DrawTheBitmap(QPainter* painter, const QRect& rect, const FlatButtonState& state);
    virtual void DrawTheText(QPainter* painter, const QRect& rect, const FlatButtonState& state);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CaptureParentBackground();

    bool m_flat = true;
    bool m_hover = false;
    bool m_alwaysTrack = true;
    bool m_transparent = false;
    bool m_drawBorder = true;
    bool m_drawFlatFocus = false;
    bool m_grayDisabled = true;
    bool m_checkMode = false;
    bool m_checked = false;
    bool m_defaultButton = false;
    bool m_menuOpen = false;
    bool m_tooltipMade = false;
    int m_pressedStyle = PressedMoveDownRight;
    COLORREF m_colors[BTNST_MAX_COLORS] = {};
    QPixmap m_icon;
    QPixmap m_hoverIcon;
    QPixmap m_bitmap;
    QColor m_transparentColor;
    QPixmap m_background; // the parent's background, captured once in transparent mode
    QString m_url;
    QPointer<QMenu> m_menu;
    std::function<void(int)> m_menuOwner;
    std::function<void()> m_menuNotify;
    QString m_hoverSound;
    QString m_clickSound;
};
