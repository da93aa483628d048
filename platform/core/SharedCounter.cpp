// SharedCounter: a named counter shared by the processes of one user, made
// of flock'ed slot files.
#include "SharedCounter.h"

#include "CException.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_rootMutex;
std::string g_root; // set by SetRoot, empty: default

[[noreturn]] void Throw(int cause, int err, const std::string& path)
{
    throw new CFileException(cause, err, path.c_str());
}

std::string DefaultRoot()
{
    if (const char* env = std::getenv("DRAVOLIN_COUNTER_ROOT"); env && *env)
        return env;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/')
        return std::string(run) + "/dravolin/counters";
    return "/tmp/dravolin-" + std::to_string(::getuid()) + "/counters";
}

// Makes the folder and its parents with mode 0700. Every folder on the way
// must belong to this user or to root, and the last one to this user, so
// that nobody else can plant, move or read its lock files.
void MakeOwnDir(const std::string& dir)
{
    uid_t me = ::getuid();
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos < dir.size() && dir[pos] != '/')
            continue;
        std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            Throw(CFileException::OsErrorToCause(errno), errno, part);
        struct stat st;
        if (::lstat(part.c_str(), &st) != 0)
            Throw(CFileException::OsErrorToCause(errno), errno, part);
        bool last = pos == dir.size();
        if (!S_ISDIR(st.st_mode) && !(S_ISLNK(st.st_mode) && !last))
            Throw(CFileException::accessDenied, ENOTDIR, part);
        if (st.st_uid != me && (last || st.st_uid != 0))
            Throw(CFileException::accessDenied, EACCES, part);
    }
}

int OpenFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        Throw(CFileException::OsErrorToCause(errno), errno, path);
    return fd;
}

// Holds the guard file's exclusive lock for one operation.
class GuardLock {
public:
    explicit GuardLock(const std::string& dir)
        : m_fd(OpenFile(dir + "/guard"))
    {
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                int err = errno;
                ::close(m_fd);
                Throw(CFileException::lockViolation, err, dir + "/guard");
            }
        }
    }
    ~GuardLock() { ::close(m_fd); } // closing drops the lock
    GuardLock(const GuardLock&) = delete;
    GuardLock& operator=(const GuardLock&) = delete;

private:
    int m_fd;
};

// Slot numbers present in the folder, from their file names "slot.<n>".
std::vector<int> ListSlots(const std::string& dir)
{
    std::vector<int> slots;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        Throw(CFileException::OsErrorToCause(errno), errno, dir);
    while (struct dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (std::string_view(name).substr(0, 5) != "slot.")
            continue;
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(name + 5, &end, 10);
        if (end != name + 5 && *end == '\0' && errno == 0 && n >= 0 && n < INT_MAX)
            slots.push_back(static_cast<int>(n));
    }
    ::closedir(d);
    return slots;
}

std::string SlotPath(const std::string& dir, int n)
{
    return dir + "/slot." + std::to_string(n);
}

// Tries to lock slot n; the locked descriptor, or -1 when another holder has
// it. Locks taken through other descriptors of this process count as held
// too, because flock locks belong to the open file description.
int TryTakeSlot(const std::string& dir, int n)
{
    int fd = OpenFile(SlotPath(dir, n));
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EINTR)
            break;
    }
    int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK)
        Throw(CFileException::lockViolation, err, SlotPath(dir, n));
    return -1;
}

} // namespace

void SharedCounter::SetRoot(const char* path)
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = path ? path : "";
}

CString SharedCounter::GetRoot()
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return CString(g_root.empty() ? DefaultRoot() : g_root);
}

SharedCounter::SharedCounter(const char* name, int initialValue)
    : m_initial(initialValue)
{
    std::string safe = name ? name : "";
    for (char& c : safe) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_';
        if (!ok)
            c = '_';
    }
    if (safe.empty() || safe == "." || safe == "..")
        Throw(CFileException::badPath, EINVAL, safe);
    std::string root = GetRoot().str();
    MakeOwnDir(root);
    std::string dir = root + "/" + safe;
    MakeOwnDir(dir);
    m_dir = CString(dir);
}

SharedCounter::~SharedCounter()
{
    for (int fd : m_slots)
        ::close(fd);
}

int SharedCounter::CountHeldLocked() const
{
    int held = 0;
    for (int n : ListSlots(m_dir.str())) {
        int fd = TryTakeSlot(m_dir.str(), n);
        if (fd < 0)
            ++held;
        else
            ::close(fd);
    }
    return held;
}

int SharedCounter::Decrement()
{
    const std::string& dir = m_dir.str();
    GuardLock guard(dir);
    std::vector<int> slots = ListSlots(dir);
    int held = 0;
    int taken = -1;
    int highest = -1;
    for (int n : slots) {
        highest = std::max(highest, n);
        int fd = TryTakeSlot(dir, n);
        if (fd < 0)
            ++held;
        else if (taken < 0)
            taken = fd; // keep the first free slot
        else
            ::close(fd);
    }
    if (taken < 0) {
        taken = TryTakeSlot(dir, highest + 1);
        if (taken < 0) // nobody else can lock a new slot while we hold the guard
            Throw(CFileException::lockViolation, EWOULDBLOCK, SlotPath(dir, highest + 1));
    }
    m_slots.push_back(taken);
    return m_initial - (held + 1);
}

int SharedCounter::Increment()
{
    GuardLock guard(m_dir.str());
    if (!m_slots.empty()) {
        ::close(m_slots.back());
        m_slots.pop_back();
    }
    return m_initial - CountHeldLocked();
}

int SharedCounter::GetValue() const
{
    GuardLock guard(m_dir.str());
    return m_initial - CountHeldLocked();
}

} // namespace platform
