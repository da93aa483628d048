// The XP-look menu bar: a dockable bar that shows a menu's titles as flat buttons and tracks their popups.
#pragma once

#include "MenuButtonXP.h"
#include "SubclassWnd.h"

#include <QBasicTimer>
#include <QFont>
#include <QPointer>
#include <QToolBar>

#include <vector>

#include <QMdiArea>
#include <QMenu>

class QMdiSubWindow;
class CXPMenuBar;

// The bar's hook on its owner frame: activation, settings changes.
class CFrameHook : public CSubclassWnd
{
public:
    CXPMenuBar* m_pMenuBar = nullptr;
    bool WindowProc(QEvent* event) override;
};

// Menu-wide metrics shared by every bar, made from the application's menu font.
struct MenuBarMetrics
{
    QFont fontHorz;
    QFont fontVert; // the same font, drawn rotated by 90 degrees
    int textHeight = 0;
    int itemHeight = 0; // the larger of the menu height and the small icon height
    int margin = 0;     // (item height - text height) / 2
};

class CXPMenuBar : public QToolBar
{
    Q_OBJECT
public:
    // Layout mode bits of a control bar.
    static constexpr unsigned LM_STRETCH = 0x01;
    static constexpr unsigned LM_HORZ = 0x02;
    static constexpr unsigned LM_MRUWIDTH = 0x04;
    static constexpr unsigned LM_HORZDOCK = 0x08;
    static constexpr unsigned LM_VERTDOCK = 0x10;
    static constexpr unsigned LM_LENGTHY = 0x20;
    static constexpr unsigned LM_COMMIT = 0x40;
    // Bar style bits the bar looks at.
    static constexpr unsigned CBRS_SIZE_FIXED = 0x0002;
    static constexpr unsigned CBRS_SIZE_DYNAMIC = 0x0004;
    static constexpr unsigned CBRS_GRIPPER = 0x00400000;

    // Tracking states.
    enum { StateNone = 0, StateSelected = 1, StatePopup = 2, StateHot = 3 };
    // Where the bar sits.
    enum class Dock { Top, Bottom, Left, Right, Floating };

    explicit CXPMenuBar(QWidget* parent = nullptr);
    ~CXPMenuBar() override;

    // Attaches the bar to its frame: hooks the frame and, when its central widget is an MDI area,
    // becomes an MDI bar with the icon and caption-button items.
    bool Create(QWidget* frame, unsigned style = CBRS_SIZE_DYNAMIC | CBRS_GRIPPER);
    // Takes over a menu the bar does not own; returns false for a null menu.
    bool LoadMenu(QMenu* menu);
    // Replaces the menu (not owned); returns the previous one.
    QMenu* SetMenu(QMenu* menu, QMenu* windowListPopup = nullptr);
    QMenu* GetMenu() const { return m_hMenu; }

    static const MenuBarMetrics& Metrics();
    // Rebuilds the shared fonts and metrics (after a settings change).
    static void RebuildMetrics();

    // Layout.
    int WrapButtons(int width);
    QSize CalcSize(bool vertical) const;
    QSize CalcLayout(unsigned mode, int length = -1);
    QSize CalcFixedLayout(bool stretch, bool horizontal);
    QSize CalcDynamicLayout(int length, unsigned mode);
    void SetDock(Dock dock) { m_dockOverride = dock; m_bDockOverride = true; }
    Dock GetDock() const;
    bool IsVertDocked() const { Dock d = GetDock(); return d == Dock::Left || d == Dock::Right; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Items and states.
    int GetItemCount() const { return int(m_arrItem.size()); }
    CMenuItemXP* GetItem(int index) const;
    CMenuButtonXP* GetButton(int index) const;
    int HitTest(QPoint pt) const;
    int GetNextButton(int index, bool backwards) const;
    void SetButtonState(int state, int index);
    int GetState() const { return m_nTrackingState; }
    int GetCurrentIndex() const { return m_nCurIndex; }
    bool IsMDI() const { return m_bMDIApp; }
    CMenuIconXP* GetIconItem() const { return m_pMenuIcon; }
    CMenuSysButtonsXP* GetSysButtons() const { return m_pMenuControl; }
    void SetFrameActive(bool active);

    // Popup tracking.
    void TrackButton(int index);
    // Opens a popup; returns the chosen action. Blocks until the popup closes.
    virtual QAction* ExecPopup(QMenu* popup, QPoint pos, QRect exclude);
    // Records whether the popup is the window list, opens it below or beside the button and reports
    // the chosen command; returns when the popup has closed.
    void OpenPopup(QMenu* popup, QRect rcButtonScreen);
    static bool IsWindowListPopupOpen() { return s_bWindowListPopup; }
    // Closes the open popup (the cancel-mode message).
    virtual void CancelPopup();
    // What the message filter does while a popup is open; each returns whether it consumed the event.
    bool OnPopupMouseMove(QPoint ptBar);
    bool OnPopupKeyDown(int key);
    bool OnPopupSysKeyDown();
    bool OnPopupButtonDown(QPoint ptBar);
    // The selection in the open popup moved; hasSubmenu of the highlighted item.
    void OnMenuSelect(QMenu* menu, bool hasSubmenu);
    bool GetMayMoveLeft() const { return m_bProcessLeftArrow; }
    bool GetMayMoveRight() const { return m_bProcessRightArrow; }
    static CXPMenuBar* TrackingBar() { return s_pTrackingBar; }

    // Keyboard of the owner frame; key is a Qt key code, returns whether the key was consumed.
    bool TranslateKey(bool down, int key, Qt::KeyboardModifiers modifiers);
    // Routes a frame event through the keyboard handling; returns whether it was consumed.
    bool TranslateFrameMessage(QObject* target, QEvent* event);

    // Mouse on the bar, in bar client coordinates.
    void OnLButtonDown(QPoint pt);
    void OnMouseMove(QPoint pt);
    void OnLButtonUp(QPoint pt);
    // Hover timer step; cursorInside says whether the cursor is still over the bar.
    void OnHoverTimer(bool cursorInside);
    bool IsHoverTimerRunning() const { return m_nIDEvent != 0; }

    // MDI.
    QMdiArea* GetMDIClient() const { return m_hWndMDIClient; }
    QMdiSubWindow* GetActiveChild(bool* maximized = nullptr) const;
    void CheckActiveChildWndMaximized();
    void OnInitMenuPopup(QMenu* popup);
    QMenu* GetWindowListPopup() const { return m_hWindowMenu; }
    // Sends a caption-button command to the active MDI child (queued).
    void PostSysCommand(SysCommand cmd);

    // Colours of a title button in its present state.
    struct ButtonColors { QColor fill; QColor frame; QColor text; bool framed = false; };
    static ButtonColors GetButtonColors(unsigned char state);

    // Top-left corner of the item area in widget coordinates.
    QPoint ClientOrigin() const;
    void Refresh();

signals:
    // A menu command was chosen (the command message to the owner).
    void commandSent(int id);
    // A caption button asked the active MDI child to close, restore or minimise.
    void sysCommandSent(int cmd);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    friend class CFrameHook;
    // What the frame hook does with one event of the frame.
    void OnFrameEvent(QEvent* event);

    void RebuildItems();
    void DeleteItems();
    void SetItemsLayout(bool horizontal);
    int AvailableWidth() const;
    int AvailableHeight() const;
    void RedrawItem(int index);
    void PlaceSysButtons();
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_bLoop = false;
    int m_nCurIndex = -1;
    bool m_bIgnoreAlt = false;
    int m_nTrackingState = StateNone;
    std::vector<CMenuItemXP*> m_arrItem;
    QPointer<QMenu> m_hMenu;
    QPoint m_ptMouse{-1, -1};
    bool m_bProcessRightArrow = true;
    bool m_bProcessLeftArrow = true;
    int m_nIDEvent = 0;
    QBasicTimer m_timer;
    QPointer<QWidget> m_pFrame;
    CFrameHook m_frameHook;
    bool m_bFrameActive = true;
    bool m_bMDIApp = false;
    QPointer<QMdiArea> m_hWndMDIClient;
    CMenuSysButtonsXP* m_pMenuControl = nullptr;
    CMenuIconXP* m_pMenuIcon = nullptr;
    bool m_bMDIMaximized = false;
    QPointer<QMenu> m_hWindowMenu;
    unsigned m_dwStyle = CBRS_SIZE_DYNAMIC | CBRS_GRIPPER;
    int m_nMRUWidth = 32767;
    Dock m_dockOverride = Dock::Top;
    bool m_bDockOverride = false;
    QPointer<QMenu> m_pOpenPopup;

    static CXPMenuBar* s_pTrackingBar;
    static int s_nTrackedIndex;
    static bool s_bWindowListPopup;
    bool m_bAltChorded = false; // another key went down while Alt was held
};
