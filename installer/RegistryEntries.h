// Registry lines of setup.inf, program groups and their shortcuts (as
// desktop entries), and the machine checks of the installer.
#pragma once
#include "InfFile.h"
#include "Registry.h"
#include "SetupHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace installer {

constexpr std::size_t kRegLineMaxText = 259;

struct RegLine {
    platform::Hive root = platform::Hive::LocalMachine;
    std::string keyPath;
    std::string valueName;
    std::string data;
    bool number = false;
};

// Parses the current line of the cursor onto the list; false (nothing added)
// for an unknown root, an empty key path or a text over 259 characters.
bool ParseRegLine(const InfCursor& cursor, std::vector<RegLine>& list);
// Applies the "AddReg" and "DelReg" sections the section names: deletions
// first, then additions, each in file order. Returns 0.
int ApplyRegSection(InfFile* inf, const std::string& section);
// Deletes the key with everything below it; an empty path deletes nothing.
long DeleteRegTree(platform::Hive root, const std::string& keyPath);
long CreateKeyForEveryone(platform::Hive root, const std::string& keyPath, platform::RegKey& key);

struct ShortcutRecord {
    std::string name, target, arguments, description, iconFile;
    long iconIndex = 0;
    std::string targetFolder, workFolder, linkFolder;
    std::string categories; // field 10: the menu categories of the entry
};
// What an entry without its own icon or categories gets.
inline constexpr const char* kDefaultShortcutIcon = "accessories-dictionary";
inline constexpr const char* kDefaultShortcutCategories = "Office;Dictionary;";

// The desktop-entry file a shortcut becomes: "<link folder>/<name>.desktop".
std::string ShortcutFilePath(const ShortcutRecord& record);
// The group folder: programs folder + ProgramGroup field 1 ("" without it).
std::string GetProgramGroupFolder(InfFile* inf, const SetupEnvironment& env);
// Reads Shortcut1, Shortcut2, ... of InstallerSetup with their defaults.
std::vector<ShortcutRecord> ReadShortcuts(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env);
// Deletes an older link, then writes one when the target exists. True when
// a link was written.
bool CreateShortcut(const ShortcutRecord& record);
void CreateProgramGroup(ISetupPrompt* prompt, InfFile* inf, const std::string& installFolder,
                        const SetupEnvironment& env);
void RemoveProgramGroup(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env);

// Machine checks, answered by the system's multimedia layer: DirectXVersion
// asks for the framework, AviDecoder for the Indeo 5 decoder; each passes
// when its key is absent. InstallDirectX runs the DirectXPath program.
// What the system offers for multimedia: a framework (GStreamer or the
// FFmpeg libraries) and an Indeo 5 video decoder.
struct SystemMedia {
    bool framework = false;
    bool indeo5 = false;
};
SystemMedia QuerySystemMedia();
// The query the checks use; tests replace it.
std::function<SystemMedia()>& SystemMediaQuery();

bool GetDirectXVersion(InfFile* inf);
bool InstallDirectX(InfFile* inf);
bool IsVideoCodecInstalled(InfFile* inf);
// True when the folder's file system (or that of its nearest existing
// parent) has more free bytes than megabytes * 1048576.
bool CheckDiskSpace(const std::string& folder, std::uint64_t megabytes);
bool HasMoreFreeBytes(std::uint64_t freeBytes, std::uint64_t megabytes);

} // namespace installer
