// The setup program: installs or uninstalls the suite as setup.inf beside it
// (or in the folder of "-path") describes, asking on the terminal.
#include "InfFile.h"
#include "InstallFlow.h"
#include "NamedLock.h"
#include "SetupConfig.h"
#include "Uninstall.h"

#ifdef SETUP_WITH_WINDOW
#include "SetupWindow.h"

#include "DisplayCheck.h"

#include <QApplication>

#include <cstdlib>
#endif

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace installer;

namespace {

// Questions on the terminal; without one every question is declined.
class ConsolePrompt : public ISetupPrompt {
public:
    bool AskRetry(const std::string& caption, const std::string& text) override
    {
        return Ask(caption, text, "[r]etry / [c]ancel", 'r');
    }
    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        std::cerr << caption << ": " << text << "\n";
    }
    bool Confirm(const std::string& caption, const std::string& text) override
    {
        return Ask(caption, text, "[y]es / [n]o", 'y');
    }

private:
    static bool Ask(const std::string& caption, const std::string& text, const char* choices, char yes)
    {
        std::cerr << caption << ": " << text << "\n";
        if (!::isatty(0))
            return false;
        std::cerr << choices << "? ";
        std::string answer;
        return std::getline(std::cin, answer) && !answer.empty() && (answer[0] | 0x20) == yes;
    }
};

class ConsoleProgress : public IProgressTarget {
public:
    void Reset(int total) override
    {
        m_total = total > 0 ? total : 1;
        m_done = 0;
    }
    void Step() override
    {
        ++m_done;
        std::fprintf(stderr, "\r%3d%%", static_cast<int>(100L * (m_done < m_total ? m_done : m_total) / m_total));
    }

private:
    long m_total = 1, m_done = 0;
};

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

    NamedLock single;
    while (!single.TryAcquire("SetupGUI")) {
        if (state.mode != kModeUninstallSecond) {
            std::cerr << "Another setup is running.\n";
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first phase is ending
    }

    ConsolePrompt prompt;
    ConsoleProgress progress;
    options.inf = OpenSetupInf("setup.inf", state.secondFolder,
                               options.stringsSection.empty() ? nullptr : options.stringsSection.c_str());
    if (!options.inf && state.mode == kModeInstall)
        return 1;
    int r = ReadInstallerSetup(state, options, env, &prompt, &progress);
    if (r != 0) {
        if (state.openOwnFolder)
            StartProgram("/usr/bin/xdg-open", {state.secondFolder});
        FreeInfFile(options.inf);
        return r < 0 ? 1 : 0;
    }
    if (CheckAvoided(options, &prompt) || (!state.exitMutex.empty() && IsNamedLockHeld(state.exitMutex))) {
        FreeInfFile(options.inf);
        return 0;
    }
#ifdef SETUP_WITH_WINDOW
    bool console = false;
    for (const std::string& a : args)
        console = console || a == "-console";
    if (!console && platform::IsDisplayAvailable()) {
        QApplication app(argc, argv);
        SetupWindow window(state, options, env);
        if (!target.empty())
            options.defaultFolder = target;
        if ((state.hasLanguageDialog && window.LoadLanguageSkin()) || window.LoadSkin("InstallerSetup")) {
            window.show();
            if (state.flags & kFlagAutoInstall)
                window.InstallNow();
            int rc = window.isVisible() ? app.exec() : 0;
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
                                                  &prompt, &progress);
        std::cerr << "\n" << result.status << "\n";
        exitCode = result.copyResult == 0 ? 0 : 1;
    }
    FreeInfFile(options.inf);
    return exitCode;
}
