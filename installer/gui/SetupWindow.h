// The installer's skinned main window on Qt: draws the skin of a setup.inf
// section, tracks its buttons and runs the install from its Install button.
#pragma once
#include "FolderChooser.h"
#include "InstallFlow.h"
#include "ProgressModel.h"
#include "SetupConfig.h"
#include "SkinModel.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <thread>

namespace installer {

class WindowPrompt;

class SetupWindow : public QWidget {
public:
    SetupWindow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env);
    ~SetupWindow() override;
    // False when the skin's background or buttons picture cannot be loaded.
    bool LoadSkin(const std::string& section);
    void SetTextLine(std::size_t index, const std::string& text);
    // The language window: each button reloads setup.inf with the strings
    // section of its field 11 and turns the window into the main window.
    bool LoadLanguageSkin();
    // The Install action, for AutoInstall.
    void InstallNow() { Install(); }
    // For tests and the window's owner: the skin, whether an action runs.
    SkinModel& Skin() { return m_skin; }
    bool IsBusy() const { return m_busy; }
    void Command(int index) { RunCommand(index); }
    // The font that lets the text fit into the rectangle (wrapped, centred):
    // the given one, or smaller down to 7 pixels.
    static QFont FittingFont(const QFont& font, const QRect& rect, const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void BindActions();
    void RunCommand(int index);
    int Install();
    int Variant(std::size_t index);
    int Start();
    int ChooseFolder();
    // The bundled licence text in a window of its own.
    void ShowLicence(const std::string& text);
    int CheckMultimedia();
    int RunOnThread(std::function<int()> action);
    void ShowOptionsPage();
    void ShowMainPage();
    void RunInstall(const std::string& section, long megabytes);
    void FinishInstall(const InstallFlowResult& result);
    bool Installed() const;
    void LoadFont();
    void FreeFont();
    QCursor CursorOf(int type) const;

    SetupRunState& m_state;
    SetupOptions& m_options;
    SetupEnvironment m_env;
    SkinModel m_skin;
    FolderChooser m_chooser;
    QPixmap m_back, m_buttons;
    QImage m_buttonsMask;
    QPoint m_dragFrom;
    bool m_dragging = false;
    bool m_busy = false;
    // The skinned progress of a running copy (ProgressInfo), when it has a bar.
    QPixmap m_progressBack, m_progressBar;
    std::unique_ptr<ProgressModel> m_progress;
    ProgressInfo m_progressInfo;
    void PaintProgress(class QPainter& p);
    std::unique_ptr<WindowPrompt> m_prompt;
    std::thread m_worker;
    QFont m_font;
    int m_fontId = -1;
    std::string m_fontCopy;
    QSize m_startSize;
    long m_runMode = -1, m_startMode = -1;
    bool m_startModeUsed = false;
};

} // namespace installer
