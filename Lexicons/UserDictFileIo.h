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

// Writes content to a temporary file beside path and renames it over path,
// so the old file stays whole when anything fails. False on failure.
bool ReplaceFileContents(const CString& path, const std::string& content);
