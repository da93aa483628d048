// The installer's run state and display options, its command line, and the
// reading of the InstallerSetup section at start-up.
#pragma once
#include "InfFile.h"
#include "NamedLock.h"
#include "SetupHost.h"

#include <functional>
#include <string>
#include <vector>

namespace installer {

enum SetupFlag : unsigned {
    kFlagForce = 0x1,
    kFlagGetDirOn = 0x4,
    kFlagNoDirButton = 0x8,
    kFlagNoStart = 0x10,
    kFlagAutoExit = 0x20,
    kFlagNoDirExistAsk = 0x80,
    kFlagAutorun = 0x100,
    kFlagAutoInstall = 0x200,
};

enum SetupMode { kModeInstall = 0, kModeUninstall = -1, kModeUninstallSecond = -2 };

// What to do and where.
struct SetupRunState {
    int mode = kModeInstall;
    std::string sourceFolder;
    std::string secondFolder; // also where setup.inf is read from
    std::string startProgram; // CommandLine
    std::string launchPrev, launchPost, productKey, exitMutex, cdPrompt;
    // IESetup: folder, program, arguments, required major version, texts.
    std::string ieFolder, ieProgram, ieArguments;
    long ieMajorVersion = 0;
    std::vector<std::string> ieTexts;
    std::vector<long> sizes; // megabytes
    unsigned flags = 0;
    bool openOwnFolder = false;     // an installed product with AutoExit and Autorun
    bool hasLanguageDialog = false; // the section LanguageDialog exists
    bool console = false;           // "-console": questions and progress on the terminal
    bool yes = false;               // "-yes": the questions are answered yes beforehand
    std::string installType;        // "-type": a key of [InstallTypes]
    // The second uninstall phase started by the first, which waits for it
    // once it has let go of the installer's lock (0: none started).
    long secondPhasePid = 0;
    // Shows the uninstall's progress (the progress dialog with a display)
    // around the removal it is given; unset: the removal runs with the
    // progress target at hand.
    std::function<void(const std::function<void(IProgressTarget*)>&)> runUninstall;
};

// How to show it.
struct SetupOptions {
    InfFile* inf = nullptr;
    std::string installSection = "Install1";
    std::string secondSection;  // "Update" with InstallCD
    std::string runSection;     // "-section"
    std::string stringsSection; // "Strings" + the language code
    std::string defaultFolder, programPath;
    std::vector<std::string> uninstallTexts; // UnInstallMsgs fields 1 to 5
    std::string windowTitle, avoidMsg, avoidWindow, avoidClass, ownMutexName, avoidMutexName;
    std::vector<std::string> answers; // MsgAnswer: Yes, No, OK, Cancel, Retry
    NamedLock ownMutex;
    bool messagesRead = false;
    bool licenceAccepted = false; // asked once per run
};

// Splits at blanks and tabs; an argument that starts with a double quote
// runs to the next one.
std::vector<std::string> SplitCommandLine(const std::string& line);
void ParseCommandLine(const std::vector<std::string>& args, SetupRunState& state, SetupOptions& options);
// The options setup knows, with the usage text; CheckCommandLine answers ""
// for a command line of known options (each with its value), else what is
// wrong with it. IsHelpRequest: "--help", "-help", "-h" or "-?" is among them.
extern const char* const kSetupUsage;
std::string CheckCommandLine(const std::vector<std::string>& args);
bool IsHelpRequest(const std::vector<std::string>& args);
// The install section of "-type NAME" (the [InstallTypes] key NAME of
// setup.inf); "" when setup.inf names no such type.
std::string InstallTypeSection(InfFile* inf, const std::string& type);
// The last two characters of the strings section ("" without one).
std::string LanguageCode(const SetupOptions& options);

// Reads MsgAnswer, UnInstallMsgs, WindowTitle, the Avoid keys, and takes
// the installer's own lock once per run.
void ReadCommonMessages(InfFile* inf, SetupOptions& options);
// Finds a top-level window with the title and the class (an empty one
// matches any) and brings it to the front; unset without a window system.
std::function<bool(const std::string& title, const std::string& windowClass)>& TopLevelWindowFinder();
// True, after telling the user, when a lock named by AvoidMutex field 2 is
// held by another program, or a window of AvoidWindow/AvoidClass is open.
bool CheckAvoided(SetupOptions& options, ISetupPrompt* prompt);
// Looks for a mounted volume with that label (without regard to case) below
// the mount roots; on success both folders become its root.
bool FindInstallCD(const std::string& label, const std::vector<std::string>& mountRoots, SetupRunState& state,
                   const std::string& prompt, const std::string& caption, ISetupPrompt* ask);
// -1 no setup description or CD search cancelled, 0 go on, 1 work finished.
// Modes -1 and -2 and AutoUnInstall run the uninstall.
int ReadInstallerSetup(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env, ISetupPrompt* prompt,
                       IProgressTarget* progress, const std::vector<std::string>& mountRoots = {});
// The value of a key of the local-machine hive; 0 or the registry error.
// With an empty value name, only tests that the key exists.
long ReadHKLMValue(const std::string& key, const std::string& valueName, std::string& value);

} // namespace installer
