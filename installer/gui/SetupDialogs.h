// The installer's small windows on Qt: the prompts labelled from setup.inf
// (message boxes, the licence 105, the uninstall confirmation 104), the
// uninstall progress dialog 109, the splash window, the installer's own
// cursors, and a prompt that carries calls from an action's thread to the
// user-interface thread.
#pragma once
#include "SetupConfig.h"
#include "SetupHost.h"

#include <QCursor>
#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;

namespace installer {

QString FromInf(const std::string& text);

// Message boxes and dialogs labelled from MsgAnswer and the other texts.
class WindowPrompt : public ISetupPrompt {
public:
    WindowPrompt(QWidget* owner, const SetupOptions& options) : m_owner(owner), m_options(options) {}
    bool AskRetry(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    bool ConfirmUninstall(const std::string& caption, const std::string& text, const std::string& ok,
                          const std::string& cancel) override;
    bool AcceptLicence(const std::string& title, const std::string& text, const std::string& accept,
                       const std::string& decline, const std::string& question) override;
    // Runs each dialog through this function (tests answer here); unset: exec().
    static std::function<int(QDialog&)>& Runner();

private:
    std::string Answer(std::size_t i, const char* fallback) const;
    bool Ask(const std::string& caption, const std::string& text, const std::string& yes, const std::string& no);
    QWidget* m_owner;
    const SetupOptions& m_options;
};

// Calls a prompt living on the user-interface thread from an action's
// thread, waiting for each answer.
class ThreadPrompt : public ISetupPrompt {
public:
    ThreadPrompt(QObject* uiObject, ISetupPrompt& target) : m_ui(uiObject), m_target(target) {}
    bool AskRetry(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    bool ConfirmUninstall(const std::string& caption, const std::string& text, const std::string& ok,
                          const std::string& cancel) override;
    bool AcceptLicence(const std::string& title, const std::string& text, const std::string& accept,
                       const std::string& decline, const std::string& question) override;

private:
    template <class F> auto OnUi(F f) -> decltype(f());
    QObject* m_ui;
    ISetupPrompt& m_target;
};

// Dialog 105: the licence text and the accept and decline buttons.
class LicenceDialog : public QDialog {
public:
    LicenceDialog(QWidget* owner, const std::string& title, const std::string& text, const std::string& accept,
                  const std::string& decline);
    QPlainTextEdit* Text() const { return m_text; }
    QPushButton* AcceptButton() const { return m_accept; }

private:
    QPlainTextEdit* m_text;
    QPushButton* m_accept;
};

// Dialog 104: the uninstall question with its OK and Cancel texts.
class UninstallConfirmDialog : public QDialog {
public:
    UninstallConfirmDialog(QWidget* owner, const std::string& caption, const std::string& text,
                           const std::string& ok, const std::string& cancel);
    QPushButton* OkButton() const { return m_ok; }

private:
    QPushButton* m_ok;
};

// Dialog 109: the uninstall's progress text and bar; Run carries out the
// removal with the dialog as its progress target and closes it.
class UninstallProgressDialog : public QDialog, public IProgressTarget {
public:
    UninstallProgressDialog(const std::string& caption, const std::string& text);
    void Reset(int totalSteps) override;
    void Step() override;
    void Run(const std::function<void(IProgressTarget*)>& removal);
    QProgressBar* Bar() const { return m_bar; }

private:
    QProgressBar* m_bar;
    int m_count = 0;
};

// The splash window: "Setup" with the PleaseWait text, shown until a skin is
// loaded.
class SplashWindow : public QDialog {
public:
    explicit SplashWindow(const std::string& text);
};

// The installer's own cursors: 101 normal (move), 102 over a button, 103 busy.
QCursor SetupCursor(int id);

} // namespace installer
