// The install engine: a section of setup.inf turned into a copy job
// (folders, files to copy, delete and register) and carried out.
#pragma once
#include "InfFile.h"
#include "SetupHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace installer {

struct JobFolder {
    std::string path;
    std::size_t createFrom = 0; // folders are created after this position
    bool removeMark = false;
};

struct JobCopyEntry {
    std::string destination;
    std::string source;
    std::uint64_t size = 0;
};

struct CopyJob {
    std::vector<JobFolder> folders;
    std::vector<JobCopyEntry> copies;
    std::vector<JobCopyEntry> registers;
    std::vector<std::string> deletes;
    long steps = 0;
    std::string base; // the destination base the job was built for
    // True while another party holds the job's cancel lock; the default
    // tests the lock file named by kCancelLockName in the temporary folder.
    std::function<bool()> cancelRequested;
    CopyJob();
};

constexpr const char* kCancelLockName = "YLLLWSydiet";
constexpr std::size_t kCopyPiece = 65536;

struct CopyContext {
    ISetupPrompt* prompt = nullptr;
    IProgressTarget* progress = nullptr;
    std::string caption; // WindowTitle
};

// Steps a file of this size adds (one per started 64 KB piece).
long StepsForSize(std::uint64_t size);

// Results: 0 success, -1 cancelled or refused, 1 cancelled through the lock.
int BuildCopyJob(InfFile* inf, CopyJob& job, const std::string& section, const std::string& sourceFolder,
                 const std::string& destinationBase, ISetupPrompt* prompt, const std::string& caption);
int RunCopyList(CopyJob& job, CopyContext& context);
int CopyFileChunked(const JobCopyEntry& entry, CopyContext* context);

bool CreateDirectoryChain(std::size_t start, const std::string& path);
// Creates one folder with the rights the user's umask gives.
bool CreateDirectoryForEveryone(const std::string& path);
// Removes the folder and its parents while removing succeeds, until the path
// is no longer than stop; true when stop was reached.
bool RemoveDirectoryChain(std::size_t stop, const std::string& path);
// First writable of $TEMP, $TMP, <windows>/Temp, $TMPDIR, /tmp; with a
// trailing separator, "" when none is writable.
std::string GetTempFolder(const SetupEnvironment& env);
bool CopyFilePlain(const std::string& destination, const std::string& source);
// Adds the separator to a non-empty path that lacks one.
void AppendBackslash(std::string& path);

// Text from setup.inf as a path: "\" read as "/".
std::string InfPath(const std::string& text);
// True for a name that stays below its folder: relative, no ".." part.
bool IsContainedName(const std::string& name);
// True when a folder between base and path (path below base) is a link.
bool PassesThroughLink(const std::string& base, const std::string& path);
// True for a path without a ".." part.
bool HasNoParentStep(const std::string& path);

// The installer's variables: %65600% (installation folder), %WINDOWS%,
// %DESKTOP%.
void ReplaceSetupVariables(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env);

struct InstallRequest {
    std::string installSection = "Install1";
    std::string secondSection;      // "Update" with InstallCD
    std::string sourceFolder;
    std::string secondSourceFolder;
    std::string installFolder;
    std::string caption;
};

// The section runner of an install: variables, job, copy, registry lines,
// program group.
int RunInstallSection(InfFile* inf, const InstallRequest& request, const SetupEnvironment& env, ISetupPrompt* prompt,
                      IProgressTarget* progress);

} // namespace installer
