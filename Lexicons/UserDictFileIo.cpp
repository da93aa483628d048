// Line reading with a length limit and safe replacement of a file.
#include "UserDictFileIo.h"

#include "ReplaceFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

CUserTextReader::~CUserTextReader() {
    if (m_file)
        std::fclose(m_file);
}

bool CUserTextReader::Open(const CString& path) {
    // A reader may be opened again; the earlier file is closed first so that its handle is not
    // lost.
    if (m_file)
        std::fclose(m_file);
    m_file = path.IsEmpty() ? nullptr : std::fopen(path.GetString(), "rb");
    return m_file != nullptr;
}

bool CUserTextReader::HasMore() {
    if (!m_file)
        return false;
    // Reads one character and pushes it back, so the next ReadLine still sees it.
    int ch = std::fgetc(m_file);
    if (ch == EOF)
        return false;
    std::ungetc(ch, m_file);
    return true;
}

bool CUserTextReader::ReadLine(std::string& line, size_t maxLength, bool& tooLong) {
    line.clear();
    tooLong = false;
    if (!m_file)
        return false;
    // Only an end of file before the first character ends the reading: a last line without LF is
    // still returned.
    int ch = std::fgetc(m_file);
    if (ch == EOF)
        return false;
    while (ch != EOF && ch != '\n') {
        line.push_back(static_cast<char>(ch));
        ch = std::fgetc(m_file);
    }
    // One CR at most is dropped, and before the length is tested, so line ends do not count
    // towards maxLength.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The whole line is kept even when it is too long, so that the caller
    // can report it and write it back unchanged.
    tooLong = line.size() > maxLength;
    return true;
}

CString ToOneLine(const CString& text) {
    std::string line = text.str();
    // The length stays the same: CR LF becomes two blanks, one for each character.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '\n' || (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n'))
            line[i] = ' ';
    return CString(line);
}

bool ReplaceFileContents(const CString& path, const std::string& content, std::string* error) {
    std::string reason;
    const bool ok = platform::ReplaceFileContents(path.str(), content, reason);
    if (error)
        *error = reason;
    return ok;
}

CFolderTurn::CFolderTurn(const CString& path) {
    std::string folder = path.str();
    const size_t slash = folder.rfind('/');
    // "user/a.txt" locks "user", "/a.txt" locks "/" and "a.txt" locks ".".
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Waits until another holder lets go. The lock binds only those who also ask for it.
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX);
}

CFolderTurn::~CFolderTurn() {
    // Closing the descriptor also gives up the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

CFileStamp StampOfFile(const CString& path) {
    CFileStamp stamp;
    struct stat st {};
    // A failed stat of whatever cause counts as no file, and two such stamps are equal.
    if (path.IsEmpty() || ::stat(path.GetString(), &st) != 0)
        return stamp;
    stamp.present = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    // Nanoseconds are kept so that two changes within one second can still differ.
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}
