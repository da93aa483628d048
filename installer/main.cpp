// The setup program: installs or uninstalls the suite as setup.inf beside it
// (or in the folder of "-path") describes: in its skinned window when there
// is a display, else (or with "-console") on the terminal.
//
//   setup [-console] [-target FOLDER] [-yes] [-force] [-lang CODE] [-path FOLDER]
//   setup -uninstall [-console] [-yes]
#include "CodePage.h"
#include "InfFile.h"
#include "InstallFlow.h"
#include "NamedLock.h"
#include "SetupConfig.h"
#include "Uninstall.h"

#ifdef SETUP_WITH_WINDOW
#include "SetupDialogs.h"
#include "SetupWindow.h"
#include "TopLevelWindows.h"

#include "DisplayCheck.h"

#include <QApplication>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

using namespace installer;

namespace {

// The texts of setup.inf are code page 1250; the terminal shows UTF-8.
std::string Shown(const std::string& text) { return platform::ToUtf8(text); }

// Questions on the terminal. Without one a question cannot be answered: a
// retry is cancelled and the uninstall refuses; "-yes" answers yes at once.
class ConsolePrompt : public ISetupPrompt {
public:
    explicit ConsolePrompt(bool yes) : m_yes(yes), m_terminal(::isatty(0) != 0) {}
    bool AskRetry(const std::string& caption, const std::string& text) override
    {
        std::cerr << Shown(caption) << ": " << Shown(text) << "\n";
        return m_terminal && Ask("[r]etry / [c]ancel", 'r');
    }
    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        if (!text.empty())
            std::cerr << Shown(caption) << ": " << Shown(text) << "\n";
    }
    bool Confirm(const std::string& caption, const std::string& text) override
    {
        std::cerr << Shown(caption) << ": " << Shown(text) << "\n";
        if (m_yes)
            return true;
        return m_terminal && Ask("[y]es / [n]o", 'y');
    }
    bool CanAsk() const override { return m_yes || m_terminal; }
    bool AcceptLicence(const std::string& title, const std::string& text, const std::string&, const std::string&,
                       const std::string& question) override
    {
        // The licence is shown where it can be read and answered; an install
        // run without a terminal (a script) gets it printed.
        std::cerr << Shown(title) << "\n\n" << text << "\n";
        if (m_yes || !m_terminal)
            return true;
        std::cerr << Shown(question) << "\n";
        return Ask("[y]es / [n]o", 'y');
    }

private:
    static bool Ask(const char* choices, char yes)
    {
        std::cerr << choices << "? ";
        std::string answer;
        return std::getline(std::cin, answer) && !answer.empty() && (answer[0] | 0x20) == yes;
    }
    bool m_yes;
    bool m_terminal;
};

class ConsoleProgress : public IProgressTarget {
public:
    void Reset(int total) override
    {
        m_total = total > 0 ? total : 1;
        m_done = 0;
        m_shown = -1;
    }
    void Step() override
    {
        ++m_done;
        const int percent = static_cast<int>(100L * (m_done < m_total ? m_done : m_total) / m_total);
        if (percent == m_shown)
            return;
        m_shown = percent;
        std::fprintf(stderr, "\r%3d%%", percent);
        if (percent == 100)
            std::fputc('\n', stderr);
    }

private:
    long m_total = 1, m_done = 0;
    int m_shown = -1;
};

bool HasDisplay() { return platform::IsDisplayAvailable(); }

} // namespace

int main(int argc, char** argv)
{
    SetupEnvironment env = SetupEnvironment::Defaults();
    SetupRunState state;
    SetupOptions options;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseCommandLine(args, state, options);
    std::string target;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-target")
            target = args[i + 1];
    if (!state.secondFolder.empty() && state.mode != kModeUninstallSecond)
        if (::chdir(state.secondFolder.c_str()) != 0)
            return 1;

#ifdef SETUP_WITH_WINDOW
    const bool window = !state.console && HasDisplay();
    std::unique_ptr<QApplication> app;
    if (window) {
        app = std::make_unique<QApplication>(argc, argv);
        TopLevelWindowFinder() = [](const std::string& title, const std::string& windowClass) {
            return platform::FindTopLevelWindow(title, windowClass, true);
        };
    }
#else
    const bool window = false;
    (void)HasDisplay;
#endif

    NamedLock single;
    while (!single.TryAcquire("SetupGUI")) {
        if (state.mode != kModeUninstallSecond) {
            std::cerr << "Another setup is running.\n";
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first phase is ending
    }

    options.inf = OpenSetupInf("setup.inf", state.secondFolder,
                               options.stringsSection.empty() ? nullptr : options.stringsSection.c_str());
    if (!options.inf && state.mode == kModeInstall) {
        std::cerr << "setup: no setup.inf in " << (state.secondFolder.empty() ? "." : state.secondFolder) << "\n";
        return 1;
    }
    if (!target.empty())
        options.defaultFolder = target;

    ConsolePrompt consolePrompt(state.yes);
    ConsoleProgress progress;
    ISetupPrompt* prompt = &consolePrompt;
#ifdef SETUP_WITH_WINDOW
    std::unique_ptr<WindowPrompt> windowPrompt;
    std::unique_ptr<SplashWindow> splash;
    if (window) {
        windowPrompt = std::make_unique<WindowPrompt>(nullptr, options);
        prompt = windowPrompt.get();
        if (state.mode == kModeInstall) {
            InfCursor wait;
            std::string text = FindInfSection(options.inf, "InstallerSetup", "PleaseWait", wait)
                                   ? GetInfFieldText(wait, 1)
                                   : std::string();
            splash = std::make_unique<SplashWindow>(text);
            splash->show();
            QApplication::processEvents();
        }
        // The second uninstall phase shows its progress dialog.
        state.runUninstall = [&options](const std::function<void(IProgressTarget*)>& removal) {
            auto text = [&options](std::size_t i) {
                return i < options.uninstallTexts.size() ? options.uninstallTexts[i] : std::string();
            };
            UninstallProgressDialog dialog(options.windowTitle, text(4));
            dialog.Run(removal);
        };
    }
#endif
    int r = ReadInstallerSetup(state, options, env, prompt, &progress);
    if (!target.empty())
        options.defaultFolder = target;
    if (r != 0) {
        if (state.openOwnFolder)
            StartProgram("/usr/bin/xdg-open", {state.secondFolder});
        FreeInfFile(options.inf);
        return r < 0 ? 1 : 0;
    }
    if (CheckAvoided(options, prompt) || (!state.exitMutex.empty() && IsNamedLockHeld(state.exitMutex))) {
        FreeInfFile(options.inf);
        return 0;
    }
#ifdef SETUP_WITH_WINDOW
    if (window) {
        SetupWindow main(state, options, env);
        const bool shown = (state.hasLanguageDialog && main.LoadLanguageSkin()) || main.LoadSkin("InstallerSetup");
        splash.reset();
        if (shown) {
            main.show();
            if (state.flags & kFlagAutoInstall)
                main.InstallNow();
            int rc = main.isVisible() ? app->exec() : 0;
            FreeInfFile(options.inf);
            return rc;
        }
        // A description without a skin is installed from the terminal.
    }
#endif
    int exitCode = 0;
    {
        std::string folder = target.empty() ? options.defaultFolder : target;
        InstallFlowResult result = RunInstallFlow(state, options, env, folder, state.sizes.empty() ? 0 : state.sizes[0],
                                                  prompt, &progress);
        std::cerr << Shown(result.status) << "\n";
        exitCode = result.copyResult == 0 ? 0 : 1;
    }
    FreeInfFile(options.inf);
    return exitCode;
}
