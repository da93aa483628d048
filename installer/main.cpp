// The setup program: installs or uninstalls the suite as setup.inf beside it
// (or in the folder of "-path") describes: in its skinned window when there
// is a display, else (or with "-console") on the terminal.
//
//   setup [-console] [-target FOLDER] [-type TYPE] [-yes] [-force] [-lang CODE] [-path FOLDER]
//   setup -uninstall [-console] [-yes]
//   setup --help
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
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace installer;

namespace {

// The texts of setup.inf are code page 1250; the terminal shows UTF-8.
std::string Shown(const std::string& text) { return platform::ToUtf8(text); }

// Questions on the terminal, answered with the first letter of the answers
// setup.inf gives (MsgAnswer: "Tak", "Nie", ...). Without a terminal a
// question cannot be answered: it is refused; "-yes" answers yes at once.
class ConsolePrompt : public ISetupPrompt {
public:
    ConsolePrompt(bool yes, const SetupOptions& options) : m_yes(yes), m_terminal(::isatty(0) != 0), m_options(options)
    {
    }
    bool AskRetry(const std::string& caption, const std::string& text) override
    {
        std::cerr << Shown(caption) << ": " << Shown(text) << "\n";
        return m_terminal && Ask(Answer(4, "Retry"), Answer(3, "Cancel"));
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
        return m_terminal && Ask(Answer(0, "Yes"), Answer(1, "No"));
    }
    bool CanAsk() const override { return m_yes || m_terminal; }
    bool AcceptLicence(const std::string& title, const std::string& text, const std::string&, const std::string&,
                       const std::string& question) override
    {
        std::cerr << Shown(title) << "\n\n" << text << "\n";
        if (m_yes)
            return true;
        if (!m_terminal)
            return false;
        std::cerr << Shown(question) << "\n";
        return Ask(Answer(0, "Yes"), Answer(1, "No"));
    }

private:
    std::string Answer(std::size_t i, const char* fallback) const
    {
        const auto& a = m_options.answers;
        return i < a.size() && !a[i].empty() ? Shown(a[i]) : std::string(fallback);
    }
    // "[T]ak / [N]ie? ": true for an answer starting like the first choice.
    static bool Ask(const std::string& yes, const std::string& no)
    {
        auto offer = [](const std::string& word) { return "[" + word.substr(0, 1) + "]" + word.substr(1); };
        std::cerr << offer(yes) << " / " << offer(no) << "? " << std::flush;
        std::string answer;
        if (!std::getline(std::cin, answer) || answer.empty())
            return false;
        return (answer[0] | 0x20) == (yes[0] | 0x20) && (yes[0] | 0x20) != (no[0] | 0x20);
    }
    bool m_yes;
    bool m_terminal;
    const SetupOptions& m_options;
};

// Percentages on the terminal: one line that keeps changing there, else a
// line of its own for every tenth (a log stays readable).
class ConsoleProgress : public IProgressTarget {
public:
    ConsoleProgress() : m_terminal(::isatty(2) != 0) {}
    void Reset(int total) override
    {
        m_total = total > 0 ? total : 1;
        m_done = 0;
        m_shown = -1;
    }
    void Step() override
    {
        ++m_done;
        int percent = static_cast<int>(100L * (m_done < m_total ? m_done : m_total) / m_total);
        if (!m_terminal)
            percent -= percent % 10;
        if (percent == m_shown)
            return;
        m_shown = percent;
        if (m_terminal)
            std::fprintf(stderr, "\r%3d%%%s", percent, percent == 100 ? "\n" : "");
        else
            std::fprintf(stderr, "%3d%%\n", percent);
    }

private:
    bool m_terminal;
    long m_total = 1, m_done = 0;
    int m_shown = -1;
};

bool HasDisplay() { return platform::IsDisplayAvailable(); }

// The exit status of the uninstall's second phase: 0 when it ended well.
int WaitForSecondPhase(long pid)
{
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0)
        if (errno != EINTR)
            return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    SetupEnvironment env = SetupEnvironment::Defaults();
    SetupRunState state;
    SetupOptions options;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Nothing is installed on a command line setup does not understand.
    if (IsHelpRequest(args)) {
        std::cout << kSetupUsage;
        return 0;
    }
    if (const std::string wrong = CheckCommandLine(args); !wrong.empty()) {
        std::cerr << "setup: " << wrong << "\n\n" << kSetupUsage;
        return 2;
    }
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

    ConsolePrompt consolePrompt(state.yes, options);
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
    if (state.secondPhasePid > 0) {
        // The uninstall's second phase needs the installer's lock; it is
        // waited for, so that the uninstall has ended when setup returns.
        single.Release();
        FreeInfFile(options.inf);
        return WaitForSecondPhase(state.secondPhasePid);
    }
    if (!target.empty())
        options.defaultFolder = target;
    if (!state.installType.empty()) {
        const std::string section = InstallTypeSection(options.inf, state.installType);
        if (section.empty()) {
            std::cerr << "setup: setup.inf offers no installation of type " << state.installType << "\n";
            FreeInfFile(options.inf);
            return 2;
        }
        options.installSection = section;
    }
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
    // On the console somebody must accept the licence and the folder: without
    // a terminal only "-yes" does.
    if (state.mode == kModeInstall && !state.yes && !::isatty(0)) {
        std::cerr << "setup: no terminal to answer the questions (licence, installation folder): run setup on a "
                     "terminal or with -yes\n";
        FreeInfFile(options.inf);
        return 1;
    }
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
