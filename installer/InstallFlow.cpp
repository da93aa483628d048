// The install flow without its window.
#include "InstallFlow.h"

#include "InstallEngine.h"
#include "RegistryEntries.h"
#include "Uninstall.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

// Runs a whole install from the first checks to the closing message. RunInstallFlow asks for the
// licence, runs the program set to go first, checks disk space and calls RunInstallSection; a
// failed copy is rolled back through RunUninstallSection, a good one is followed by codec setup,
// the closing program and the patch. Its copyResult starts at -1, so an early return reads as not
// installed. Status texts come from setup.inf through SetupMessage.
extern char** environ;

namespace installer {

// Starts the program without a shell, so arguments arrive unchanged, and a name without a slash is
// searched for in PATH. Any exit code other than 127 counts as having run, even one that reports
// an error.
bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that status is filled in.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp reports a missing program through the child's exit 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// RunInstallFlow uses field 2 for success, 3 for a failed copy, 4 for too little space, 6 for a
// declined licence or a cancel through the lock, and 8 for a missing codec. No Messages line gives
// "".
std::string SetupMessage(InfFile* inf, int field)
{
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", "Messages", c))
        return std::string();
    return GetInfFieldText(c, field);
}

// A relative file name is looked up from the current folder, not the source folder. A file that
// cannot be opened gives an empty text.
std::string LicenceText(InfFile* inf)
{
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", "LicenceTxt", c))
        return std::string();
    std::ifstream in(InfPath(GetInfFieldText(c, 1)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True without asking when the licence was accepted before, setup.inf names none or there is no
// prompt. The answer is kept in options, so an accepted licence is not asked for again.
bool AcceptSetupLicence(SetupOptions& options, ISetupPrompt* prompt)
{
    InfCursor c;
    if (options.licenceAccepted || !FindInfSection(options.inf, "InstallerSetup", "LicenceTxt", c) || !prompt)
        return true;
    std::vector<std::string> texts;
    InfCursor m;
    for (int f = 1; f <= 4; ++f)
        texts.push_back(FindInfSection(options.inf, "InstallerSetup", "LicenceMsgs", m) ? GetInfFieldText(m, f)
                                                                                        : std::string());
    options.licenceAccepted = prompt->AcceptLicence(texts[0], LicenceText(options.inf), texts[1], texts[2], texts[3]);
    return options.licenceAccepted;
}

InstallFlowResult RunInstallFlow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env,
                                 const std::string& installFolder, long requiredMegabytes, ISetupPrompt* prompt,
                                 IProgressTarget* progress)
{
    InstallFlowResult result;
    result.copyResult = -1;
    InfFile* inf = options.inf;
    if (CheckAvoided(options, prompt))
        return result;
    // The licence is accepted before anything is changed.
    if (!AcceptSetupLicence(options, prompt)) {
        result.status = SetupMessage(inf, 6);
        return result;
    }
    std::string folder = InfPath(installFolder);
    if (!state.launchPrev.empty())
        RunProgramAndWait(InfPath(state.launchPrev), {});
    // A negative requirement counts as 0; converted directly, -1 would become an enormous unsigned
    // number that no disk could meet.
    if (!CheckDiskSpace(folder, static_cast<std::uint64_t>(requiredMegabytes < 0 ? 0 : requiredMegabytes))) {
        result.status = SetupMessage(inf, 4);
        return result;
    }
    InstallRequest request;
    request.installSection = options.installSection;
    request.secondSection = options.secondSection;
    request.sourceFolder = state.sourceFolder;
    AppendBackslash(request.sourceFolder);
    request.secondSourceFolder = state.secondFolder;
    request.installFolder = folder;
    request.caption = options.windowTitle;
    result.copyResult = RunInstallSection(inf, request, env, prompt, progress);
    if (result.copyResult != 0) {
        result.status = SetupMessage(inf, result.copyResult == 1 ? 6 : 3);
        RunUninstallSection(folder, inf, progress, kRollbackSection, options, env, prompt);
        result.rolledBack = true;
        return result;
    }
    // A codec the suite asks for (AviDecoder) that the system lacks: its
    // setup program from the source folder when there is one, else a word
    // to the user.
    if (!IsVideoCodecInstalled(inf)) {
        std::string setupProgram = state.sourceFolder;
        AppendBackslash(setupProgram);
        setupProgram += "iv5setup";
        if (::access(setupProgram.c_str(), X_OK) == 0)
            RunProgramAndWait(setupProgram, {});
        else if (prompt)
            prompt->ShowMessage(options.windowTitle, SetupMessage(inf, 8));
    }
    if (!state.launchPost.empty())
        RunProgramAndWait(InfPath(state.launchPost), {});
    InfCursor patch;
    if (FindInfSection(inf, "InstallerSetup", "PatchMsgs", patch)) {
        std::string program = InfPath(GetInfFieldText(patch, 4));
        // An empty field 4 means no patch; an absolute name or one with a parent step is passed
        // over without a message.
        if (IsContainedName(program)) {
            std::string source = state.sourceFolder;
            AppendBackslash(source);
            if (!RunProgramAndWait(source + program, {"-force"}) && prompt)
                prompt->ShowMessage(GetInfFieldText(patch, 1), GetInfFieldText(patch, 2));
        }
    }
    // Reached even when the codec or patch program could not be run; copyResult is 0 here.
    result.status = SetupMessage(inf, 2);
    return result;
}

} // namespace installer
