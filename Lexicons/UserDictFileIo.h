// Line reading with a length limit and safe replacement of a file, for the
// user's text files (user dictionaries, word sets).
#pragma once
#include "CString.h"

#include <cstdio>
#include <string>

// Reads a text file line by line; a line ends at LF, a CR before it is
// dropped.
class CUserTextReader {
public:
    CUserTextReader() = default;
    CUserTextReader(const CUserTextReader&) = delete;
    CUserTextReader& operator=(const CUserTextReader&) = delete;
    ~CUserTextReader();

    bool Open(const CString& path);
    bool IsOpen() const { return m_file != nullptr; }
    // Whether another character follows.
    bool HasMore();
    // Next line into line; false at the end of the file. A line longer than
    // maxLength bytes is read whole and sets tooLong.
    bool ReadLine(std::string& line, size_t maxLength, bool& tooLong);

private:
    std::FILE* m_file = nullptr;
};

// A text written on one line of a user file: line breaks (LF, CR LF) become
// blanks, so that edited text never splits a line into others; a lone CR is
// kept, since the reader ends a line only at LF and drops only the CR before it.
CString ToOneLine(const CString& text);

// Writes content to a temporary file beside path and renames it over path,
// so the old file stays whole when anything fails. False on failure, with
// the reason in error when given.
bool ReplaceFileContents(const CString& path, const std::string& content, std::string* error = nullptr);

// Saves of the user files of one folder by several processes take turns:
// the folder is locked (flock) while this lives. Without the folder (not
// there, or not readable) nothing is locked.
class CFolderTurn {
public:
    explicit CFolderTurn(const CString& path);
    ~CFolderTurn();
    CFolderTurn(const CFolderTurn&) = delete;
    CFolderTurn& operator=(const CFolderTurn&) = delete;

private:
    int m_fd = -1;
};

// What tells one version of a file from another: its identity, size and
// time of change; present false when there is no file.
struct CFileStamp {
    bool present = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0;
    bool operator==(const CFileStamp&) const = default;
};
CFileStamp StampOfFile(const CString& path);
