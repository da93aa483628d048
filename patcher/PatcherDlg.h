// The patcher's windows: the main dialog with its info and progress panels,
// and the host through which the update worker reaches them.
#pragma once
#include "PatcherUpdate.h"

#include <QDialog>
#include <QFrame>

#include <atomic>
#include <functional>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

// Control ids of the dialogs, kept as object names for tests and styling.
enum PatcherControlId {
    IdUpdateButton = 1001,
    IdCloseButton = 2,
    IdFileBar = 1002,
    IdOverallBar = 1003,
    IdStatusText = 1004,
    IdFileNameText = 1005,
    IdInfoText = 1007,
};

// Panel with the info text (dialog 131).
class CPatchInfoDlg : public QFrame {
    Q_OBJECT
public:
    explicit CPatchInfoDlg(QWidget* parent);
    void SetText(const std::string& cp1250Text);
    QString Text() const;

private:
    QLabel* m_text;
};

// Panel with the two bars and two texts of a running update (dialog 129).
class CPatchProgressDlg : public QFrame {
    Q_OBJECT
public:
    explicit CPatchProgressDlg(QWidget* parent);
    void SetProgress(int overall, int file, const QString& fileName, const QString& status);
    QProgressBar* OverallBar() const { return m_overall; }
    QProgressBar* FileBar() const { return m_file; }

private:
    QProgressBar* m_file;
    QProgressBar* m_overall;
    QLabel* m_status;
    QLabel* m_fileName;
};

// The main dialog (dialog 102).
class CPatcherDlg : public QDialog, public IPatcherHost {
    Q_OBJECT
public:
    CPatcherDlg(const UpdateSettings& settings, QWidget* parent = nullptr);
    ~CPatcherDlg() override;

    void SetForce(bool force) { m_force = force; }
    // Caption texts, first panel and the forced start.
    void OnInitDialog();
    // Button 1001: asks (unless forced), then starts the worker.
    void OnUpdate();
    // The outcome message of the worker.
    void OnUpdateDone(int outcome);
    bool IsUpdating() const { return m_running; }
    // Waits for the worker (tests and shutdown).
    void WaitForWorker();

    CPatchInfoDlg* InfoPanel() const { return m_info; }
    CPatchProgressDlg* ProgressPanel() const { return m_progress; }
    QPushButton* UpdateButton() const { return m_updateButton; }
    QPushButton* CloseButton() const { return m_closeButton; }

    // Texts of the string table are code page 1250.
    static QString FromText(const std::string& cp1250Text);

    // IPatcherHost, called on the worker thread.
    int MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
    void Progress(int overall, int file, const char* fileName, const char* status) override;
    void PostOutcome(int outcome) override;
    void Sleep(int milliseconds) override;

    // Shows a box on the window thread; a test replaces it.
    std::function<int(const std::string&, const std::string&, Buttons, Icon)> showBox;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int ShowBoxNow(const std::string& text, const std::string& caption, Buttons buttons, Icon icon);

    UpdateSettings m_settings;
    CPatchInfoDlg* m_info = nullptr;
    CPatchProgressDlg* m_progress = nullptr;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_force = false;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
};
