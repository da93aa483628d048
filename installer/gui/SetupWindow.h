// The installer's skinned main window on Qt: draws the skin of a setup.inf
// section, tracks its buttons and runs the install from its Install button.
#pragma once
#include "FolderChooser.h"
#include "InstallFlow.h"
#include "ProgressModel.h"
#include "SetupConfig.h"
#include "SkinModel.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace installer {

class SetupWindow : public QWidget {
public:
    SetupWindow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env);
    // False when the skin's background or buttons picture cannot be loaded.
    bool LoadSkin(const std::string& section);
    void SetTextLine(std::size_t index, const std::string& text);
    // The language window: each button reloads setup.inf with the strings
    // section of its field 11 and turns the window into the main window.
    bool LoadLanguageSkin();
    // The Install action, for AutoInstall.
    void InstallNow() { Install(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void BindActions();
    void RunCommand(int index);
    int Install();
    int Start();
    int ChooseFolder();
    bool Installed() const;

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
};

} // namespace installer
