// The two-phase uninstall: confirmation and hand-over to a temporary copy of
// the installer, then the removal of the installation by that copy.
#include "Uninstall.h"

#include "InstallEngine.h"
#include "Path.h"
#include "RegistryEntries.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace installer {

namespace {

std::string Text(const std::vector<std::string>& texts, std::size_t i)
{
    return i < texts.size() ? texts[i] : std::string();
}

// Deletes Software\<vendor> of a hive when no product key is left below it.
void RemoveEmptyVendorKey(platform::Hive hive, const std::string& vendor)
{
    if (vendor.empty())
        return; // never the whole "Software" key
    std::string path = "Software\\" + vendor;
    platform::RegKey key;
    if (key.Open(hive, path.c_str(), platform::RegRead) != platform::RegSuccess)
        return;
    DWORD subKeys = 0, values = 0;
    if (key.QueryInfo(&subKeys, &values) != platform::RegSuccess || subKeys != 0)
        return;
    key.Close();
    DeleteRegTree(hive, path);
}

std::string VendorName(InfFile* inf)
{
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", "Vendor", c))
        return std::string();
    return GetInfFieldText(c, 1);
}

} // namespace

int RunUninstallSection(const std::string& folder, InfFile* inf, IProgressTarget* progress, const std::string& section,
                        const SetupOptions& options, const SetupEnvironment& env, ISetupPrompt* prompt)
{
    std::string base = InfPath(folder);
    AppendBackslash(base);
    ReplaceSetupVariables(inf, base, env);
    CopyJob job;
    if (int r = BuildCopyJob(inf, job, section, base, base, prompt, options.windowTitle))
        return r;
    CopyContext context{prompt, progress, options.windowTitle};
    RunCopyList(job, context); // a cancelled job still lets the registry and group steps run
    RemoveProgramGroup(inf, base, env);
    // The record of the installation last, once its files and menu are gone.
    ApplyRegSection(inf, section);
    std::string vendor = VendorName(inf);
    RemoveEmptyVendorKey(platform::Hive::LocalMachine, vendor);
    RemoveEmptyVendorKey(platform::Hive::CurrentUser, vendor);
    return 1;
}

std::vector<std::string> SecondPhaseArguments(const std::string& installerFolder, const std::string& section,
                                              const std::string& langCode)
{
    std::string folder = installerFolder;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return {"-uninstallpath", folder, "-section", section, "-lang", langCode};
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args, pid_t* started)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    if (started)
        *started = pid;
    return true;
}

int Uninstall(const std::string& folder, SetupRunState& state, SetupOptions& options, const SetupEnvironment& env,
              ISetupPrompt* prompt, IProgressTarget* progress)
{
    InfFile* inf = options.inf;
    if (folder.empty()) {
        std::string temp = GetTempFolder(env);
        std::string copy = temp + "setup";
        std::string section;
        InfCursor c;
        if (state.productKey.empty() && FindInfSection(inf, "InstallerSetup", "ProductKey", c))
            state.productKey = GetInfFieldText(c, 1);
        if (!state.productKey.empty())
            ReadHKLMValue(state.productKey, "UninstallSection", section);
        if (!inf)
            return -1;
        ReadCommonMessages(inf, options);
        if (CheckAvoided(options, prompt))
            return 0;
        // Without a recorded section there is nothing defined to remove.
        if (section.empty() || section.size() > kMaxUninstallSectionName || temp.empty()) {
            if (prompt)
                prompt->ShowMessage(options.windowTitle, Text(options.uninstallTexts, 5));
            return -1;
        }
        // Nobody to ask (no window, no terminal): refuse rather than decide.
        if (!prompt || !prompt->CanAsk()) {
            if (prompt)
                prompt->ShowMessage(options.windowTitle, Text(options.uninstallTexts, 6));
            return -1;
        }
        if (!prompt->ConfirmUninstall(options.windowTitle, Text(options.uninstallTexts, 0),
                                      Text(options.uninstallTexts, 1), Text(options.uninstallTexts, 2)))
            return -1;
        // The record (registry lines) goes last, in the second phase: a
        // removal that cannot start or is cut short can be run again.
        std::string self = platform::GetExecutablePath().GetString();
        std::string ownFolder = platform::GetExecutableDir().GetString();
        std::vector<std::string> args = SecondPhaseArguments(ownFolder, section, LanguageCode(options));
        if (state.console)
            args.push_back("-console");
        if (self.empty() || !CopyFilePlain(copy, self))
            return -1;
        ::chmod(copy.c_str(), 0755);
        // The copy loads the installation's libraries, which stay usable
        // while it deletes their files.
        const char* old = std::getenv("LD_LIBRARY_PATH");
        std::string libraries = ownFolder + (old && *old ? ":" + std::string(old) : std::string());
        ::setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
        pid_t pid = 0;
        if (!StartProgram(copy, args, &pid))
            return -1;
        state.secondPhasePid = pid;
        return 1;
    }
    if (!inf)
        return -1;
    ReadCommonMessages(inf, options);
    std::string section = options.runSection;
    if (section.empty() || section.size() > kMaxUninstallSectionName) {
        if (prompt)
            prompt->ShowMessage(options.windowTitle, Text(options.uninstallTexts, 5));
        return -1;
    }
    if (state.runUninstall)
        state.runUninstall([&](IProgressTarget* shown) {
            RunUninstallSection(folder, inf, shown, section, options, env, prompt);
        });
    else
        RunUninstallSection(folder, inf, progress, section, options, env, prompt);
    // A running program may delete its own file here, so the temporary copy
    // goes at once instead of at the next start of the system; only a copy
    // in the temporary folder is removed, never the installer of a disc.
    std::string self = platform::GetExecutablePath().GetString();
    std::string temp = GetTempFolder(env);
    if (!self.empty() && !temp.empty() && self.compare(0, temp.size(), temp) == 0)
        ::unlink(self.c_str());
    RemoveDirectoryChain(0, InfPath(folder));
    if (prompt)
        prompt->ShowMessage(options.windowTitle, Text(options.uninstallTexts, 3));
    return 1;
}

} // namespace installer
