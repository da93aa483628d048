// The modeless translation progress dialog and the least it needs of the main
// frame, the settings store and the engine switches (ITranslationProgressHost).
#pragma once

#include "CString.h"
#include "TranslationProgress.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>

#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// What the progress dialog uses of the main frame, the settings store and
// the engine switches. The main frame implements it.
class ITranslationProgressHost {
public:
    virtual ~ITranslationProgressHost() = default;
    // The main frame's translate-all-documents run is going on.
    virtual bool IsTranslatingAllDocuments() const = 0;
    // The settings store's run-time request to shut the system down when
    // the translation has ended.
    virtual BOOL GetShutdownRequest() const = 0;
    virtual void SetShutdownRequest(BOOL on) = 0;
    // The engine switch AutoContext.
    virtual bool IsAutoContextOn() const = 0;
    // Names (without grammatical labels) of the subject contexts the
    // subject-domain statistics chose, in their set's order.
    virtual std::vector<CString> GetAutoContextNames() const = 0;
    // The main frame's stored title; SetMainTitle sets it and the window text.
    virtual CString GetMainTitle() const = 0;
    virtual void SetMainTitle(const CString& title) = 0;
    // The main window minimised with its placement saved (then enabled and
    // active), and restored to that placement (disabled again).
    virtual void MinimizeMainWindow() = 0;
    virtual void RestoreMainWindow() = 0;
};

// System commands of the dialog's window menu.
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_RESTORE = 0xF120;

class CTranslationProgressDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 719,
        IDC_PROGRESS = 305,
        IDC_SHUTDOWN = 720,
        IDC_PAUSE = 721,
        IDC_PERCENT = 722,
        IDC_REMAINING = 723,
        IDC_AUTO_LABEL = 724,
        IDC_AUTO_VALUE = 725,
    };
    static constexpr UINT kStrPause = 10347;    // "Wstrzymaj"
    static constexpr UINT kStrContinue = 10348; // "Kontynuuj"

    // host must outlive the dialog; parent is the main window. now: the
    // clock for the estimate (the calendar clock when empty).
    explicit CTranslationProgressDlg(ITranslationProgressHost& host, QWidget* parent = nullptr,
                                     std::function<time_t()> now = {});
    // Gives the main window back its plain title.
    ~CTranslationProgressDlg() override;

    // Centres the dialog and fills its controls; the constructor calls it.
    void OnInitDialog();
    // A progress report in characters (both >= 0; others are ignored).
    void SetProgress(int done, int total);
    // The pause button: running <-> paused.
    void OnPause();
    // The shut-down check box: its value goes to the settings store.
    void OnShutdownCheck();
    // Button 2 and Esc: cancelled, no shut-down request, dialog closed.
    void OnCancel();
    // Window-menu commands: minimise hides the dialog and minimises the main
    // window; maximise and restore bring both back.
    void OnSysCommand(UINT command);

    // Shortest time between two shown states (at most 20 a second).
    int m_nShowIntervalMs = 50;

    int m_bCancelled = 0;
    BYTE m_bPaused = 0;
    // Set by the main frame after a pause and its preparation step, so that
    // the next report starts a new estimate.
    BYTE m_bRestartEstimate = 0;

    CString m_strPercent;
    CString m_strRemaining;
    int m_bShutdown = 0;
    CString m_strAutoProfile;

    const CTranslationProgress& Progress() const { return m_progress; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* PauseButton() const { return m_pause; }
    QCheckBox* ShutdownCheck() const { return m_shutdown; }
    QLabel* AutoLabel() const { return m_autoLabel; }
    QLabel* AutoValue() const { return m_autoValue; }
    QLabel* PercentValue() const { return m_percent; }
    QLabel* RemainingValue() const { return m_remaining; }
    // Bar colours as the colour progress bar takes them (0x00BBGGRR).
    DWORD m_crFirst = 0;
    DWORD m_crSecond = 0;
    int m_nLastOption = 0;

protected:
    void reject() override { OnCancel(); }
    void changeEvent(QEvent* event) override;

private:
    void UpdateControls();

    ITranslationProgressHost& m_host;
    CTranslationProgress m_progress;
    // When the dialog last showed a new state.
    QElapsedTimer m_shownClock;
    QByteArray m_placement;
    int m_nShowCmd = -1;

    QLabel* m_autoValue = nullptr;
    QLabel* m_autoLabel = nullptr;
    QCheckBox* m_shutdown = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_pause = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_remaining = nullptr;
};
