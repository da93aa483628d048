// System services of the patcher: product-key registry access, access
// rights on the installation, drives, and file tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Messages of the system layer go to the owner through this sink (caption,
// text); none installed: nothing is shown.
using SystemErrorSink = std::function<void(const std::string& caption, const std::string& text)>;
void SetSystemErrorSink(SystemErrorSink sink);

// The registry and the rights functions are built in here, so the check
// always succeeds; kept so the dialog's start-up reads as designed.
bool InitSecurityApi(void* owner = nullptr);
bool IsWindowsNt();
// Shows the system's text for an error number through the sink.
void ShowSystemError(long error, const char* caption, void* owner = nullptr);

// String values of keys below HKEY_LOCAL_MACHINE; 0 or the registry's error
// number (234 when the buffer is too small). Writing never creates the key.
long ReadHklmString(const char* subKey, const char* valueName, char* buffer, unsigned long bufferSize);
long WriteHklmString(const char* subKey, const char* valueName, const char* text);

// Gives the current user read and write access to the file or folder that
// path names (resolved against the current folder) and to everything below
// it. 0 when all was granted, 1 when a grant failed. sid is not used here.
int GrantAccessTree(const char* path, const void* sid = nullptr);
// False on success, true on failure.
bool GrantEveryoneAccess(const char* name, const void* sid = nullptr);

// A mounted volume: root (with a trailing '/'), kind and volume name.
struct DriveInfo {
    enum Kind { Fixed, CdRom, Remote } kind = Fixed;
    std::string root;
    std::string volumeName;
};
// The volumes of the system (from the mount table); a test can replace the
// list. An empty function restores the system's list.
std::vector<DriveInfo> ListDrives();
void SetDriveListForTesting(std::function<std::vector<DriveInfo>()> lister);

// The root of the first CD-ROM or remote volume named label (case ignored);
// empty when none.
std::string FindCdDrive(const char* label);
bool CompareFileCrc(const std::string& folder, const std::string& name, const std::string& expected);
// In use: the file is the program of a running process, or another process
// holds a lock on it. A missing file is not in use.
bool IsFileInUse(const std::string& folder, const std::string& name);
bool FileExistsInDir(const std::string& folder, const std::string& name);
bool IsDirectory(const std::string& path);
// Appends '/' unless the path ends with '/' or '\'.
void AppendBackslash(std::string& path);
