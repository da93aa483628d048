// The sectioned data file reader.
#include "DataFile.h"

#include "CException.h"
#include "StrException.h"

#include <cstring>

namespace {

bool StartsWith(const CString& line, char c) { return !line.IsEmpty() && line.GetString()[0] == c; }

bool StartsWithBlank(const CString& line) {
    const char c = line.IsEmpty() ? 0 : line.GetString()[0];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

CDataFile::CDataFile(const char* path, char sectionChar, char itemChar)
    : m_sectionChar(sectionChar), m_itemChar(itemChar) {
    m_file = path != nullptr ? std::fopen(path, "r") : nullptr;
    if (m_file == nullptr)
        throw new CFileException(CFileException::fileNotFound, -1, path);
}

CDataFile::~CDataFile() {
    if (m_file != nullptr)
        std::fclose(m_file);
}

void CDataFile::ThrowNotASection() { throw new CStrException("CDataFile: Napotkana linia nie zaczyna sekcji"); }

bool CDataFile::ReadLine(CString& line) {
    char buffer[kMaxLine];
    if (std::fgets(buffer, sizeof buffer, m_file) == nullptr)
        return false;
    size_t n = std::strlen(buffer);
    if (n == 0)
        return false;
    if (buffer[n - 1] != '\n' && std::feof(m_file))
        return false;  // a last line without line end is not used
    // The last character read is the line end (or, for an overlong line,
    // the character where the read stopped); a CR before LF goes with it.
    buffer[--n] = 0;
    if (n > 0 && buffer[n - 1] == '\r')
        buffer[--n] = 0;
    line = buffer;
    return true;
}

bool CDataFile::ReadContentLine(CString& line) {
    while (ReadLine(line))
        if (!line.IsEmpty() && !StartsWithBlank(line))
            return true;
    return false;
}

bool CDataFile::NextContentLine(CString& line, bool& wasPushedBack) {
    wasPushedBack = !m_pushedBack.IsEmpty();
    if (wasPushedBack) {
        line = m_pushedBack;
        m_pushedBack = "";
        return true;
    }
    return ReadContentLine(line);
}

bool CDataFile::ReadSection(CString& out) {
    CString line;
    bool wasPushedBack = false;
    if (!NextContentLine(line, wasPushedBack))
        return false;
    if (StartsWith(line, m_sectionChar)) {
        out = line;
        return true;
    }
    m_pushedBack = line;
    ThrowNotASection();
}

bool CDataFile::ReadItem(CString& out) {
    CString line;
    bool wasPushedBack = false;
    if (!NextContentLine(line, wasPushedBack))
        return false;
    if (StartsWith(line, m_itemChar)) {
        out = line;
        return true;
    }
    // Not an item: the line stays for the next read. A freshly read line
    // must then begin the next section.
    m_pushedBack = line;
    if (!wasPushedBack && !StartsWith(line, m_sectionChar))
        ThrowNotASection();
    return false;
}

bool CDataFile::ReadItemLines(std::vector<CString>& lines) {
    lines.clear();
    CString line;
    if (!m_pushedBack.IsEmpty()) {
        line = m_pushedBack;
        m_pushedBack = "";
    } else if (!ReadLine(line)) {
        return false;
    }
    while (!line.IsEmpty() && !StartsWith(line, ' ') && !StartsWith(line, m_sectionChar) &&
           !StartsWith(line, m_itemChar)) {
        lines.push_back(line);
        if (!ReadLine(line))
            return !lines.empty();
    }
    if (!line.IsEmpty() && !StartsWith(line, ' '))
        m_pushedBack = line;
    return !lines.empty();
}
