// CWebTranslatorDlg: the web translator's main window: toolbar, list of open
// browser pages, progress bar; starts the page operations (a worker thread for
// translation and hints), follows the activated window, goes to the tray,
// switches between the full and the light engine and saves its place.
#pragma once
#include "BarDialog.h"
#include "PageTypes.h"
#include "WebEngine.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QThread;
class CBrowserWatch;
class QTimer;
class CEngineTranslator31;
class CWebEngineDriver;
class CWebEngineHost;
class CSystemTray;
struct CWordMenu;
namespace platform {
class CGlobalHotKey;
}

class CWebTranslatorDlg : public CBarDialog {
    Q_OBJECT
public:
    // What the window needs from its program.
    struct Environment {
        std::string dataDirectory;        // the engine's data folder
        int browserPort = 9222;           // DevTools port of the browser on 127.0.0.1
        bool installActivationHook = true;
        bool registerHotKeys = true;
        bool askBeforeClosing = true;     // the "really quit?" question
    };
    explicit CWebTranslatorDlg(const Environment& environment, QWidget* parent = nullptr);
    ~CWebTranslatorDlg() override;

    // Set by the application before the dialog runs.
    void SetMinimisedToTray(bool on) { m_minimised = on; }
    bool IsMinimisedToTray() const { return m_minimised; }
    bool IsFullMode() const { return m_fullMode != 0; }
    bool IsBusy() const { return m_busy; }
    bool IsHookInstalled() const { return m_hookInstalled; }
    // The error text of a failed engine load ("" when it loaded).
    const QString& GetStartupError() const { return m_startupError; }

    CBrowserListCtrl* GetList() const { return m_list; }
    // The line shown over an empty page list (how to start a browser, or that
    // the one on the port does not answer).
    QLabel* GetListHint() const { return m_listHint; }
    // The version check of the connected browser: 4 when its version is
    // known good or not yet known, 0 when it is too old for undo and redo.
    int GetBrowserVersionFlag() const { return m_browserVersion; }
    QProgressBar* GetProgressBar() const { return m_progress; }
    CSystemTray* GetTray() const { return m_tray; }
    CWebEngine& GetEngine() { return m_engine; }

    BOOL OnCommand(UINT id) override;
    void UpdateCommandState(CCommandState& state) override;

    // A window became active: it becomes the target unless busy, our own.
    void WindowProcActivation(HWND window);
    // Runs an operation on this thread (6, 7, 8, 11) or starts a worker (0, 2, 4, 9).
    void RunNow(int code);
    void StartWorker(int code);
    // Waits until the running worker (if any) has ended.
    void WaitForWorker();
    void RefreshBrowserList();
    void RecalcLayout();
    void UpdateToolbarStates();
    void SetModeButtons(int full);
    void UpdateTray();
    void OnProgress(int percent);
    // Registers hot key id with the row of the key table (0 only removes it);
    // false when the key is taken, by another program or another hot key.
    bool RegisterHotKeyRow(int id, int row);
    void OnBusyChanged();
    // The menu chooser of the word change (a test may replace the pop-up menu).
    void SetWordMenuChooser(std::function<int(const CWordMenu&)> chooser) { m_chooser = std::move(chooser); }

    // The window placement kept in "WinPos": 44 bytes (length, flags, show
    // state, two points, the normal rectangle).
    static std::vector<BYTE> EncodePlacement(const QRect& normal, bool maximised);
    static bool DecodePlacement(const std::vector<BYTE>& bytes, QRect& normal);
    // The rectangle moved (and clamped at its left and top edges) into the area.
    static QRect FitIntoArea(QRect rect, const QRect& area);
    void SaveWindowPlacement();
    void RestoreWindowPlacement();

    void reject() override;
    void accept() override {}

protected:
    BOOL OnInitDialog() override;
    bool LoadToolBarResource(CToolBarResource& resource) override;
    std::vector<CAccelerator> LoadAccelerators() override;
    QString LoadCommandString(UINT id) const override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadEngine();
    void RebuildDriver();
    void OnTimer1();
    void OnTimer2();
    void OnTranslateOrHint(bool hint);
    void OnOptions(int page);
    void OnLightMode();
    void OnFullMode();
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void InstallActivationHook();
    void FinishSound();
    bool HasTargetRecord() const;
    int MinimumHeight() const;
    // A new target list of the browser watch was read.
    void OnBrowserWatch();
    void UpdateListHint();
    // The window becomes the target (the rest of an activation).
    void SetTarget(HWND window);

    Environment m_env;
    CWebEngine m_engine;
    std::unique_ptr<CEngineTranslator31> m_chunkTranslator;
    std::unique_ptr<CWebEngineDriver> m_driver;
    std::unique_ptr<CWebEngineHost> m_host;
    CBrowserListCtrl* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_listHint = nullptr;
    std::unique_ptr<CBrowserWatch> m_watch;
    bool m_versionChecked = false;
    CSystemTray* m_tray = nullptr;
    platform::CGlobalHotKey* m_hotKeys = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    QTimer* m_timer3 = nullptr;
    QTimer* m_timer5 = nullptr;
    QPointer<QThread> m_worker;
    std::function<int(const CWordMenu&)> m_chooser;
    int m_closing = 0;
    bool m_minimised = false;
    int m_animationIndex = 0;
    int m_fullMode = 1;
    bool m_busy = false;
    bool m_hookInstalled = false;
    int m_browserVersion = 4;
    QString m_startupError;
    std::map<int, int> m_hotKeyRows;  // hot key id -> row of the key table
    HWND m_lastActivated = nullptr;   // the window the last activation named
};
