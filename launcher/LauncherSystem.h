// The operating-system services the launcher uses (current folder, starting
// programs, files, pauses, registry, shell), behind an interface so that the
// launcher's logic can be checked without starting anything.
#pragma once

#include "CString.h"

#include <vector>

class ILauncherSystem
{
public:
    virtual ~ILauncherSystem() = default;

    // The current folder; "" when it cannot be read.
    virtual CString GetCurrentDirectory() = 0;
    // False when the folder cannot be made current.
    virtual bool SetCurrentDirectory(const CString& folder) = 0;
    // Starts the program with the argument list (args[0] is the program's own
    // name as passed). wait: until it ends, answering its exit status; else
    // at once, answering 0. -1 when it cannot be started.
    virtual int Spawn(const CString& program, const std::vector<CString>& args, bool wait) = 0;
    virtual bool FileExists(const CString& path) = 0;
    virtual void Sleep(int milliseconds) = 0;
    // The string value of a key under HKEY_LOCAL_MACHINE (at most maxBytes
    // bytes with its terminator); false when absent.
    virtual bool ReadMachineString(const char* keyPath, const char* valueName, int maxBytes, CString& value) = 0;
    // The default value of a key under HKEY_CLASSES_ROOT; false when absent.
    virtual bool ReadClassesRootDefault(const char* keyPath, CString& value) = 0;
    // Opens a file or address with the desktop's handler; false on failure.
    virtual bool ShellOpen(const CString& target, bool maximized) = 0;
};

// The services of the running system: POSIX calls, the registry store, the
// desktop's opener (xdg-open).
class CPosixLauncherSystem : public ILauncherSystem
{
public:
    CString GetCurrentDirectory() override;
    bool SetCurrentDirectory(const CString& folder) override;
    int Spawn(const CString& program, const std::vector<CString>& args, bool wait) override;
    bool FileExists(const CString& path) override;
    void Sleep(int milliseconds) override;
    bool ReadMachineString(const char* keyPath, const char* valueName, int maxBytes, CString& value) override;
    bool ReadClassesRootDefault(const char* keyPath, CString& value) override;
    bool ShellOpen(const CString& target, bool maximized) override;
};

// The system services in use; never null. SetCurrent(nullptr) restores the
// running system's.
ILauncherSystem& LauncherSystem();
void SetLauncherSystem(ILauncherSystem* system);
