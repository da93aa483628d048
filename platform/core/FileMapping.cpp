// FileMapping: a whole file opened read-only, mapped with mmap or read into
// memory.
#include "FileMapping.h"

#include "CException.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const BYTE kEmpty[1] = {0};

[[noreturn]] void Throw(int cause, int err, const char* path)
{
    throw new CFileException(cause, err, path);
}

// Closes the descriptor on every way out of Open.
struct Fd {
    int fd;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

} // namespace

FileMapping::FileMapping(const char* path, Mode mode)
{
    Open(path, mode);
}

FileMapping::~FileMapping()
{
    Reset();
}

FileMapping::FileMapping(FileMapping&& other) noexcept
    : m_map(other.m_map), m_copy(std::move(other.m_copy)), m_size(other.m_size), m_open(other.m_open)
{
    other.m_map = nullptr;
    other.m_copy.clear();
    other.m_size = 0;
    other.m_open = false;
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_map = other.m_map;
        m_copy = std::move(other.m_copy);
        m_size = other.m_size;
        m_open = other.m_open;
        other.m_map = nullptr;
        other.m_copy.clear();
        other.m_size = 0;
        other.m_open = false;
    }
    return *this;
}

void FileMapping::Reset() noexcept
{
    if (m_map)
        ::munmap(m_map, m_size);
    m_map = nullptr;
    m_copy.clear();
    m_copy.shrink_to_fit();
    m_size = 0;
    m_open = false;
}

void FileMapping::Close()
{
    Reset();
}

const BYTE* FileMapping::data() const
{
    if (m_map)
        return static_cast<const BYTE*>(m_map);
    if (!m_copy.empty())
        return m_copy.data();
    return kEmpty;
}

void FileMapping::Open(const char* path, Mode mode)
{
    Reset();
    if (!path || !*path)
        Throw(CFileException::badPath, EINVAL, path);

    // O_NONBLOCK: opening a FIFO must not hang; it is refused below.
    Fd f{::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        int err = errno;
        int cause = err == ENOENT || err == ENOTDIR ? CFileException::fileNotFound
                  : err == EACCES || err == EPERM ? CFileException::accessDenied
                  : err == EMFILE || err == ENFILE ? CFileException::tooManyOpenFiles
                  : err == ENAMETOOLONG ? CFileException::badPath
                  : CFileException::genericException;
        Throw(cause, err, path);
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0)
        Throw(CFileException::hardIO, errno, path);
    if (S_ISDIR(st.st_mode))
        Throw(CFileException::accessDenied, EISDIR, path);
    if (!S_ISREG(st.st_mode))
        Throw(CFileException::invalidFile, EINVAL, path);

    size_t size = static_cast<size_t>(st.st_size);
    if (size == 0) {
        m_open = true;
        return;
    }

    if (mode == Mode::Map) {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, f.fd, 0);
        if (p != MAP_FAILED) {
            m_map = p;
            m_size = size;
            m_open = true;
            return;
        }
        // Some file systems cannot map; reading gives the same bytes.
    }

    // The copy is as large as the file says it is; a file that shrinks while
    // it is read yields the bytes that were there.
    std::vector<BYTE> buf(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(f.fd, buf.data() + got, size - got);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            Throw(CFileException::hardIO, errno, path);
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    buf.resize(got);
    m_copy = std::move(buf);
    m_size = got;
    m_open = true;
}

} // namespace platform
