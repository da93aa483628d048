// CDataFile: reader of a sectioned line-oriented text file, in which lines
// that begin with the section character open a section and lines that begin
// with the item character open an item; other lines belong to the item.
#pragma once
#include "CString.h"

#include <cstdio>
#include <vector>

class CDataFile {
public:
    // Lines are read with at most this many bytes (line end included).
    static constexpr int kMaxLine = 300;

    // Opens the file; throws CFileException* (file not found) when it cannot.
    CDataFile(const char* path, char sectionChar, char itemChar);
    ~CDataFile();
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // The next section line. FALSE at the end of the file; a line that is no
    // section line throws CStrException* (and stays pushed back).
    bool ReadSection(CString& line);
    // The next item line of the current section. FALSE at the end of the file
    // or when the next line opens a section (it stays pushed back); a line of
    // another kind throws CStrException*.
    bool ReadItem(CString& line);
    // The body lines that follow an item line, up to the next empty line,
    // indented line, section or item line. FALSE when there are none.
    bool ReadItemLines(std::vector<CString>& lines);

private:
    // The next line without its line end; false at the end of the file (a
    // last line without line end counts as the end).
    bool ReadLine(CString& line);
    // The next line that is neither empty nor starts with white space.
    bool ReadContentLine(CString& line);
    // The pushed-back line (taken back) or else the next content line;
    // false at the end of the file.
    bool NextContentLine(CString& line, bool& wasPushedBack);
    [[noreturn]] static void ThrowNotASection();

    FILE* m_file = nullptr;
    CString m_pushedBack;
    char m_sectionChar;
    char m_itemChar;
};
