// The launcher program Start: the choice of the interface language.
#include "LanguageDlg.h"
#include "LauncherApp.h"
#include "LauncherSystem.h"

#include "DisplayCheck.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Without a display Qt would abort; say why instead.
    if (!platform::RequireDisplay("Start"))
        return 1;
    QApplication qtApp(argc, argv);
    CLauncherApp& app = GetLauncherApp();
    app.InitInstance(CLauncherApp::JoinCommandLine(argc, argv), [&app] {
        CLanguageDlg dialog(LauncherSystem(), app.GetBaseDirectory());
        dialog.exec();
    });
    return 0;
}
