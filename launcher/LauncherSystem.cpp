// The operating-system services the launcher uses, on POSIX and the registry store.
#include "LauncherSystem.h"

#include "Path.h"
#include "Registry.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Implements the launcher's system services with POSIX calls and the registry store, and holds the
// pointer that can replace them. Callers reach them through LauncherSystem, which answers the
// replacement if one is set and the built-in object otherwise. Failures come back as an empty
// string, false or -1, not as exceptions thrown here.
extern char** environ;

CString CPosixLauncherSystem::GetCurrentDirectory()
{
    // The folder is read into a buffer of 999 characters, as the launcher always did.
    char buffer[999];
    // The terminator needs a place too, so a path of more than 998 characters fails and gives "".
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return CString();
    return CString(buffer);
}

bool CPosixLauncherSystem::SetCurrentDirectory(const CString& folder)
{
    return !folder.IsEmpty() && chdir(platform::NormalizeSlashes(folder)) == 0;
}

int CPosixLauncherSystem::Spawn(const CString& program, const std::vector<CString>& args, bool wait)
{
    CString path = platform::NormalizeSlashes(program);
    // These pointers borrow the text of args, which stays alive through the call; the list must
    // end with a null pointer.
    std::vector<char*> argv;
    for (const CString& arg : args)
        argv.push_back(const_cast<char*>(arg.GetString()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    if (!wait)
        return 0; // the launcher ends soon after; the child is reparented then
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A program that exits with 3 answers 3; one ended by a signal answers -1, the same as a
    // failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CPosixLauncherSystem::FileExists(const CString& path)
{
    return platform::FileExists(path);
}

void CPosixLauncherSystem::Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool CPosixLauncherSystem::ReadMachineString(const char* keyPath, const char* valueName, int maxBytes, CString& value)
{
    platform::RegKey key;
    if (key.Open(platform::Hive::LocalMachine, keyPath, platform::RegRead) != platform::RegSuccess)
        return false;
    CString read;
    if (key.QueryStringValue(valueName, read) != platform::RegSuccess)
        return false;
    // A longer value is cut to the buffer, terminator included.
    if (maxBytes > 0 && read.GetLength() >= maxBytes)
        read = CString(read.GetString(), maxBytes - 1);
    value = read;
    return true;
}

bool CPosixLauncherSystem::ReadClassesRootDefault(const char* keyPath, CString& value)
{
    platform::RegKey key;
    if (key.Open(platform::Hive::ClassesRoot, keyPath, platform::RegRead) != platform::RegSuccess)
        return false;
    return key.QueryStringValue(nullptr, value) == platform::RegSuccess;
}

bool CPosixLauncherSystem::ShellOpen(const CString& target, bool)
{
    // True means only that the opener was started; its own result is not waited for.
    return Spawn("/usr/bin/xdg-open", {CString("xdg-open"), target}, false) == 0;
}

namespace {
ILauncherSystem* g_system = nullptr;
}

ILauncherSystem& LauncherSystem()
{
    static CPosixLauncherSystem posix;
    return g_system != nullptr ? *g_system : posix;
}

void SetLauncherSystem(ILauncherSystem* system)
{
    // The pointer is kept without ownership, so the object must outlive its use here.
    g_system = system;
}
