// CFile over POSIX descriptors and CMemFile over a growing buffer.
#include "CFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads and writes bytes either through a POSIX descriptor or in a vector, behind one virtual
// interface. CFile leaves the position to the kernel, and m_fd is -1 while it is closed; failed
// system calls mostly become CFileException pointers. CMemFile never sets m_fd, so IsOpen() is
// false for it, and it tracks its own m_pos and m_size, where m_size may be less than the buffer's
// size.
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CFile::CFile(const char* fileName, UINT openFlags) {
    CFileException err;
    // Open reports through err rather than throwing, so the constructor raises the exception
    // itself.
    if (!Open(fileName, openFlags, &err)) throw new CFileException(err.m_cause, err.m_lOsError, fileName);
}

CFile::~CFile() {
    // A destructor must not throw, so a close error is lost here; call Close() first to learn of
    // it.
    if (m_fd >= 0) ::close(m_fd);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    if (m_fd >= 0) Close();
    int flags = 0;
    // Only the low two bits choose the access; the share and text flags have no effect here.
    switch (openFlags & 3) {
        case modeWrite: flags = O_WRONLY; break;
        case modeReadWrite: flags = O_RDWR; break;
        default: flags = O_RDONLY; break;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    flags |= O_CLOEXEC;
    int fd = fileName ? ::open(fileName, flags, 0644) : -1;
    // errno is saved at once, before later calls can change it; a null name counts as file not
    // found.
    int err = fileName ? errno : ENOENT;
    if (fd >= 0) {
        struct stat st {};
        // Opening a directory read-only succeeds on POSIX, so it is turned down here and reported
        // as accessDenied through EISDIR.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            err = EISDIR;
        }
    }
    if (fd < 0) {
        if (error) {
            error->m_cause = CFileException::OsErrorToCause(err);
            error->m_lOsError = err;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_fd = fd;
    m_strFileName = fileName;
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    size_t done = 0;
    // One read may deliver less than asked, so the loop runs until count is met or read gives 0 at
    // the end. With 60 bytes left and count 100 it returns 60.
    while (done < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buf) + done, count - done);
        if (n < 0) {
            // A signal interrupted the call before any data moved; try again.
            if (errno == EINTR) continue;
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* buf, UINT count) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(buf) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        // A write may take only part of the data; the next pass continues after it.
        done += static_cast<size_t>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (r < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
    // Moving by 0 from the current place only reports the position.
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) CFileException::ThrowOsError(errno, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
    // The file position stays where it was, even past a shortened end.
    if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0) CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Flush() {
    // EINVAL and EROFS mean the target does not support syncing, which is not treated as a
    // failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Close() {
    if (m_fd >= 0) {
        int fd = m_fd;
        // Cleared before closing, so that if the close throws, the destructor does not close a
        // number that may already belong to another file.
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR) CFileException::ThrowOsError(errno, m_strFileName);
    }
}

void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const {
    // The later of the two separators wins: "a/b\c.txt" has them at 1 and 3, so the name starts at
    // 4.
    int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

// A step of 0 would make GrowTo divide by zero, hence the default.
CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes ? growBytes : 1024) {}

CMemFile::CMemFile(const BYTE* data, UINT size, UINT growBytes) : m_growBytes(1024) { Attach(data, size, growBytes); }

void CMemFile::Attach(const BYTE* data, UINT size, UINT growBytes) {
    m_growBytes = growBytes ? growBytes : 1024;
    // The buffer starts at exactly size bytes; rounding to the step begins with the first growth.
    m_buf.assign(data, data + size);
    m_size = size;
    m_pos = 0;
}

void CMemFile::GrowTo(size_t needed) {
    if (needed <= m_buf.size()) return;
    // Rounds up to whole steps: 1025 bytes with a step of 1024 gives 2 steps, 2048 bytes.
    size_t steps = (needed + m_growBytes - 1) / m_growBytes;
    m_buf.resize(steps * m_growBytes);
}

UINT CMemFile::Read(void* buf, UINT count) {
    // Seek may leave the position past the end; without this test the unsigned subtraction below
    // would wrap.
    if (m_pos >= m_size) return 0;
    size_t n = std::min<size_t>(count, m_size - m_pos);
    std::memcpy(buf, m_buf.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buf, UINT count) {
    if (count == 0) return;
    GrowTo(m_pos + count);
    std::memcpy(m_buf.data() + m_pos, buf, count);
    m_pos += count;
    // Overwriting inside the contents keeps the size: 3 bytes at position 2 of 10 leave it at 10.
    m_size = std::max(m_size, m_pos);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == current ? static_cast<LONGLONG>(m_pos) : from == end ? static_cast<LONGLONG>(m_size) : 0;
    LONGLONG target = base + offset;
    // Thrown before m_pos changes, so a failed seek keeps the old position.
    if (target < 0) AfxThrowFileException(CFileException::badSeek, EINVAL, nullptr);
    m_pos = static_cast<size_t>(target);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    GrowTo(static_cast<size_t>(newLength));
    // Shrinking leaves old bytes in the buffer, so growing must clear them: from 10 to 4 and then
    // 8, bytes 4 to 7 are zeroed.
    if (newLength > m_size) std::fill(m_buf.begin() + static_cast<std::ptrdiff_t>(m_size), m_buf.begin() + static_cast<std::ptrdiff_t>(newLength), 0);
    m_size = static_cast<size_t>(newLength);
    if (m_pos > m_size) m_pos = m_size;
}

void CMemFile::Close() {
    // Closing discards the contents, so take them with Detach() beforehand if they are needed.
    m_buf.clear();
    m_buf.shrink_to_fit();
    m_size = m_pos = 0;
}

std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> out = std::move(m_buf);
    // Drops the reserved bytes beyond the valid size.
    out.resize(m_size);
    m_buf.clear();
    m_size = m_pos = 0;
    return out;
}
