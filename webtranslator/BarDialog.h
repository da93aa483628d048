// CBarDialog, a dialog window with an XP-look toolbar above its controls, accelerators,
// button tool tips, idle command-state updates and an optional status bar; and
// CBrowserListCtrl, the report list of browser windows with texts cut to fit their cells.
#pragma once

#include "ToolBarXP.h"
#include "WinTypes.h"

#include <QDialog>
#include <QKeySequence>
#include <QPalette>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <vector>

class QStatusBar;
class QShortcut;
class QTimer;

// The state a command asks for during an idle update; a handler sets handled.
struct CCommandState
{
    UINT id = 0;
    bool handled = false;
    bool enabled = true;
    bool checked = false;
};

// One keyboard accelerator: key sequence and the command it sends.
struct CAccelerator
{
    QKeySequence keys;
    UINT command = 0;
};

// The toolbar of a bar dialog: its command-state updates go to the owning dialog.
class CDialogToolBar : public CToolBarXP
{
    Q_OBJECT
public:
    using CToolBarXP::CToolBarXP;
    // Asks the target for the state of every button while the bar is visible; with
    // disableIfNoHandler a button nobody answers for is disabled.
    void UpdateButtonStates(const std::function<void(CCommandState&)>& target, bool disableIfNoHandler);
};

class CBarDialog : public QDialog
{
    Q_OBJECT
public:
    // Style bits: 1 creates the status bar, 4 refreshes the controls before every input event.
    static constexpr int kStyleStatusBar = 1;
    static constexpr int kStyleUpdateBeforeInput = 4;
    // The status bar's height at the bottom of the window.
    static constexpr int kStatusBarHeight = 25;
    // Buttons of the web translator's undo/restore pair.
    static constexpr UINT kUndoButton = 32809;
    static constexpr UINT kRestoreButton = 40011;

    CBarDialog(UINT resourceId, QWidget* parent = nullptr, int style = 0);
    ~CBarDialog() override;

    // Runs OnInitDialog once (also done when the window is first shown).
    void InitDialog();
    bool IsInitialised() const { return m_initialised; }

    UINT GetResourceId() const { return m_resourceId; }
    int GetStyle() const { return m_style; }
    bool IsToolBarCreated() const { return m_toolBarCreated != 0; }
    CDialogToolBar* GetToolBar() const { return m_toolBar; }
    QStatusBar* GetStatusBar() const { return m_statusBar; }

    // The tip of a command: its string after the first newline, or the whole
    // string when that part is empty; at most 79 characters (the request's text field).
    static QString ToolTipFromString(const QString& commandString);
    // The tip shown for a toolbar button of that command (empty for id 0).
    QString GetButtonToolTip(UINT id) const;

    // Refreshes the controls and asks the toolbar's buttons for their states.
    void IdleUpdate();
    // Runs the command-state update for each command id of a pop-up menu (0 ids are separators).
    void UpdateMenuStates(std::vector<CCommandState>& items);

Q_SIGNALS:
    void commandSent(UINT id);

protected:
    // Resources of the dialog's id, supplied by the derived window.
    virtual bool LoadToolBarResource(CToolBarResource& resource);
    virtual std::vector<CAccelerator> LoadAccelerators();
    // The string resource of a command ("prompt\ntip"); empty when there is none.
    virtual QString LoadCommandString(UINT id) const;
    // The command's state for menus and toolbar; leaves handled false when not handled.
    virtual void UpdateCommandState(CCommandState& state);
    // A command from a button, an accelerator or a menu; TRUE when handled.
    virtual BOOL OnCommand(UINT id);
    // The arrow part of a drop-down button was pressed (button rectangle in toolbar
    // coordinates); TRUE when handled.
    virtual BOOL OnDropDown(UINT id, const QRect& buttonRect);

    virtual BOOL OnInitDialog();
    // Lays out the bars: the toolbar across the top, the status bar at the bottom.
    virtual void RepositionBars();
    // Whether steps specific to the web translator's window run (hiding the undo button and
    // widening the window to the toolbar).
    virtual bool AdjustToolBarButtons() const { return true; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Height the toolbar takes at the top of the client area (0 without a toolbar).
    int ToolBarHeight() const;

    UINT m_resourceId;
    int m_style;
    int m_toolBarCreated = 0;
    CDialogToolBar* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    std::vector<QShortcut*> m_accelerators;
    QTimer* m_idleTimer = nullptr;
    bool m_initialised = false;
};

// Cuts text to width pixels less margin with a trailing "...", measuring with the given
// function. The text must be strictly narrower than width - margin to stay whole. At
// least one character is removed and never the first one.
QString FitTextToWidth(const std::function<int(const QString&)>& textWidth, const QString& text, int width,
                       int margin);

// Tool ids of list cells: ((row << 10) | column) + 1; 0 is no tool.
inline int MakeCellToolId(int row, int column) { return ((row << 10) | (column & 1023)) + 1; }
inline int CellToolIdRow(int id) { return (id - 1) >> 10; }
inline int CellToolIdColumn(int id) { return (id - 1) & 1023; }

// Background and text colours of a row of the browser list.
struct CRowColors
{
    QColor background;
    QColor text;
};
CRowColors BrowserRowColors(bool selected, bool enabled, const QPalette& palette);

// The owner-drawn report list of open browser windows.
class CBrowserListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    // Texts are read into a 260-byte buffer, so longer cell texts are cut to this length.
    static constexpr int kMaxCellText = 259;
    static constexpr int kMaxTipText = 79;

    explicit CBrowserListCtrl(QWidget* parent = nullptr);

    // The cell under a viewport point: row index, column and its rectangle (right edge
    // clipped to the viewport); -1 when there is none.
    int CellRectFromPoint(const QPoint& point, QRect* cellRect, int* column) const;
    // The tool id of the cell under a viewport point, or -1.
    int ToolHitTest(const QPoint& point) const;
    // The tip of a tool id: the cell's text (at most 79 characters); empty for id 0.
    QString CellToolTip(int toolId) const;
    // The text of a cell, cut to 259 characters.
    QString CellText(int row, int column) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
};
