// The two-phase uninstall and the section runner shared with the rollback
// of a failed install.
#pragma once
#include "InfFile.h"
#include "SetupConfig.h"
#include "SetupHost.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace installer {

constexpr const char* kRollbackSection = "UnInstall1";
constexpr std::size_t kMaxUninstallSectionName = 31;

// Runs the section over the installation folder: variables, files and
// trees, registry lines, the maker's emptied key, the program group.
// Returns 1, or the engine's error when the job could not be built.
int RunUninstallSection(const std::string& folder, InfFile* inf, IProgressTarget* progress, const std::string& section,
                        const SetupOptions& options, const SetupEnvironment& env, ISetupPrompt* prompt);

// The second phase's arguments: -uninstallpath <folder> -section <name>
// -lang <code>.
std::vector<std::string> SecondPhaseArguments(const std::string& installerFolder, const std::string& section,
                                              const std::string& langCode);
// Starts a program with arguments without waiting; false when it cannot.
// started: where its process id goes (may be null).
bool StartProgram(const std::string& program, const std::vector<std::string>& args, pid_t* started = nullptr);

// Empty folder: the first phase (confirm, registry lines, copy the running
// installer to the temporary folder, start the copy). A folder: the second
// phase on it. 1 done, 0 stopped by something to avoid, -1 declined or no
// setup description.
int Uninstall(const std::string& folder, SetupRunState& state, SetupOptions& options, const SetupEnvironment& env,
              ISetupPrompt* prompt, IProgressTarget* progress);

} // namespace installer
