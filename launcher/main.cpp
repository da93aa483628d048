// The launcher program Start: the choice of the interface language.
#include "LanguageDlg.h"
#include "LauncherApp.h"
#include "LauncherSystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Without a display Qt would abort; say why instead.
    auto unset = [](const char* name) { const char* v = std::getenv(name); return v == nullptr || *v == '\0'; };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Start: no display: the launcher needs a graphical session\n");
        return 1;
    }
    QApplication qtApp(argc, argv);
    CLauncherApp& app = GetLauncherApp();
    app.InitInstance(CLauncherApp::JoinCommandLine(argc, argv), [&app] {
        CLanguageDlg dialog(LauncherSystem(), app.GetBaseDirectory());
        dialog.exec();
    });
    return 0;
}
