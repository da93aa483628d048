// Named locks on lock files, standing in for the installer's named mutexes.
#include "NamedLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace installer {

// Turns a name into a lock file path and probes, takes or drops an flock on that file. The lock
// belongs to the open descriptor, so closing it or ending the process frees it, while the file
// itself stays behind.
std::string NamedLockPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::string();
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".lock";
}

bool IsNamedLockHeld(const std::string& name)
{
    std::string path = NamedLockPath(name);
    if (path.empty())
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // drops the probe's own lock when it got one
    return held;
}

bool NamedLock::TryAcquire(const std::string& name)
{
    // A failed attempt has still given up the lock held before.
    Release();
    std::string path = NamedLockPath(name);
    if (path.empty())
        return false;
    // O_CLOEXEC keeps started programs from inheriting the descriptor and holding the lock on
    // after the installer ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void NamedLock::Release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace installer
