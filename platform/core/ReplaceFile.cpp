// Safe replacement of a file's contents (see ReplaceFile.h).
#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Saving and cleanup both build names from this mark; a leftover made with a different mark would
// no longer be recognised.
constexpr char kTemporaryMark[] = ".dvtmp-";
constexpr size_t kRandomPart = 6;  // what mkstemp fills in

// Gives "." for "a.cfg", "/" for "/a.cfg" and "/etc" for "/etc/a.cfg", so opendir gets a usable
// name in each case.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string TemporaryPrefixOf(const std::string& path) { return path + kTemporaryMark; }

int RemoveStaleTemporaries(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const std::string prefix = NameOf(path) + kTemporaryMark;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The exact length keeps longer names that merely share the prefix: for "a.cfg" the prefix
        // has 12 characters, so only 18-character names pass.
        if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string full = directory + "/" + name;
        // A save in progress holds its temporary locked; one killed midway
        // holds nothing any more.
        const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // LOCK_NB makes a temporary locked by another save fail here at once instead of waiting
        // for that save to end.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

// Until the rename, path keeps its old contents, and a failure before it returns false with the
// system's message in error. Empty data gives an empty file.
bool ReplaceFileContents(const std::string& path, const std::string& data, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = std::strerror(ENOENT);
        return false;
    }
    RemoveStaleTemporaries(path);
    // The temporary sits beside the target because rename cannot cross file systems.
    std::string temporary = TemporaryPrefixOf(path) + std::string(kRandomPart, 'X');
    // mkstemp writes the chosen name into the string, which the later rename and unlink use.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::flock(fd, LOCK_EX);
    // The new file keeps the old one's permissions, or the usual ones.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    size_t done = 0;
    bool ok = true;
    while (ok && done < data.size()) {
        // A write may take only part: if 4 of 10 bytes go out, the next pass offers 6 from offset
        // 4.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so a full disk is reported.
            error = std::strerror(n < 0 ? errno : ENOSPC);
            ok = false;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    // Syncing must come before the rename, or a crash could leave path naming incomplete data.
    if (ok && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    // The data is on the disk (fsync): closing releases the lock only.
    ::close(fd);
    return ok;
}

} // namespace platform
