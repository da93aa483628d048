// Line reading with a length limit and safe replacement of a file.
#include "UserDictFileIo.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

CUserTextReader::~CUserTextReader() {
    if (m_file)
        std::fclose(m_file);
}

bool CUserTextReader::Open(const CString& path) {
    if (m_file)
        std::fclose(m_file);
    m_file = path.IsEmpty() ? nullptr : std::fopen(path.GetString(), "rb");
    return m_file != nullptr;
}

bool CUserTextReader::HasMore() {
    if (!m_file)
        return false;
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
    int ch = std::fgetc(m_file);
    if (ch == EOF)
        return false;
    while (ch != EOF && ch != '\n') {
        line.push_back(static_cast<char>(ch));
        ch = std::fgetc(m_file);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The whole line is kept even when it is too long, so that the caller
    // can report it and write it back unchanged.
    tooLong = line.size() > maxLength;
    return true;
}

bool ReplaceFileContents(const CString& path, const std::string& content) {
    if (path.IsEmpty())
        return false;
    std::string pattern = path.str() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = true;
    const char* data = content.data();
    size_t left = content.size();
    while (ok && left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written <= 0)
            ok = false;
        else {
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    // mkstemp creates the file for the owner only: keep the mode of the file
    // replaced, or give a new one the usual mode.
    if (ok) {
        struct stat old {};
        ::chmod(name.data(), ::stat(path.GetString(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    }
    if (ok && std::rename(name.data(), path.GetString()) != 0)
        ok = false;
    if (!ok)
        std::remove(name.data());
    return ok;
}
