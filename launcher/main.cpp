// The launcher program Start: the choice of the interface language; started
// from a language's folder ("Setup.pl", "Setup.en"), that language's disc menu.
#include "LanguageDlg.h"
#include "LauncherApp.h"
#include "LauncherDialogs.h"
#include "LauncherSystem.h"

#include "DisplayCheck.h"
#include "Path.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The folder the launcher was started from, as the starter named it (a link
// to the program counts as the link's folder): argv[0]'s folder, else the
// program's own.
CString LauncherFolder(const char* argv0)
{
    if (argv0 != nullptr && std::strchr(argv0, '/') != nullptr)
        return platform::EnsureTrailingSlash(platform::GetDirName(CString(argv0)));
    return platform::EnsureTrailingSlash(platform::GetExecutableDir());
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display Qt would abort; say why instead.
    if (!platform::RequireDisplay("Start"))
        return 1;
    QApplication qtApp(argc, argv);
    CLauncherApp& app = GetLauncherApp();
    const CString folder = LauncherFolder(argc > 0 ? argv[0] : nullptr);
    if (const LanguageChoice* language = LanguageOfLauncherFolder(folder)) {
        CLauncherDlg menu(LauncherSystem(), folder, nullptr, language == &kEnglishChoice);
        menu.Run();
        return 0;
    }
    app.InitInstance(CLauncherApp::JoinCommandLine(argc, argv), [&app] {
        CLanguageDlg dialog(LauncherSystem(), app.GetBaseDirectory());
        dialog.exec();
    });
    return 0;
}
