// Named locks that stand in for the installer's named mutexes: a lock file
// in the temporary folder held with flock while the owner runs.
#pragma once
#include <string>

namespace installer {

// The lock file of a name: $TMPDIR (or /tmp) + "/" + name + ".lock". Names
// holding "/" or ".." are refused (empty path).
std::string NamedLockPath(const std::string& name);

// True while some other open lock of that name holds it.
bool IsNamedLockHeld(const std::string& name);

class NamedLock {
public:
    NamedLock() = default;
    ~NamedLock() { Release(); }
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    // Takes the lock without waiting; false when another holder has it.
    bool TryAcquire(const std::string& name);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace installer
