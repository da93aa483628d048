// The install flow without its window: checks, programs to run before and
// after, the copy, and the rollback of a failed copy.
#pragma once
#include "SetupConfig.h"
#include "SetupHost.h"

#include <string>
#include <vector>

namespace installer {

struct InstallFlowResult {
    int copyResult = 0;  // RunInstallSection's result, or -1 when stopped before it
    std::string status;  // the Messages text to show
    bool rolledBack = false;
};

// Starts a program and waits for it; false when it cannot be started.
bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& args);

// Messages field n of InstallerSetup ("" when absent).
std::string SetupMessage(InfFile* inf, int field);

// The text of the LicenceTxt file ("" without one).
std::string LicenceText(InfFile* inf);
// Asks the prompt to accept the licence (LicenceMsgs texts); true when
// accepted or when setup.inf names no licence.
bool AcceptSetupLicence(SetupOptions& options, ISetupPrompt* prompt);

// Installs the chosen section into installFolder: avoid check, LaunchExePrev,
// disk space (requiredMegabytes), the copy, rollback with "UnInstall1" on
// failure, then LaunchExePost and the PatchMsgs program with "-force".
InstallFlowResult RunInstallFlow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env,
                                 const std::string& installFolder, long requiredMegabytes, ISetupPrompt* prompt,
                                 IProgressTarget* progress);

} // namespace installer
