// The input of a command-line tool (a named file, or standard input for ""
// or "-"), read whole or line by line, and the tool's default data folder.
#pragma once

#include "Path.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>

// True for the names that stand for standard input.
inline bool IsStandardInputName(const std::string& file) { return file.empty() || file == "-"; }

// Drops a UTF-8 byte-order mark at the start of the text.
inline void SkipByteOrderMark(std::string& text)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
}

// Reads the file named, or standard input ("" or "-"), into text, without a
// leading byte-order mark; false, with "<tool>: cannot open <file>" on
// standard error, when the file cannot be opened.
inline bool ReadToolInput(const char* tool, const std::string& file, std::string& text)
{
    if (IsStandardInputName(file)) {
        // In blocks: std::cin, tied to the C streams, hands out one character
        // per call.
        text.clear();
        char block[1 << 16];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, stdin)) > 0)
            text.append(block, got);
        SkipByteOrderMark(text);
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << tool << ": cannot open " << file << "\n";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    SkipByteOrderMark(text);
    return true;
}

// The lines of a file or of standard input, one at a time, so that a long
// input is never held whole: a trailing '\r' and the byte-order mark before
// the first line are dropped.
class ToolLineReader
{
public:
    // False, with "<tool>: cannot open <file>" on standard error, when the
    // file cannot be opened.
    bool Open(const char* tool, const std::string& file)
    {
        if (IsStandardInputName(file)) {
            m_in = &std::cin;
            return true;
        }
        m_file = std::make_unique<std::ifstream>(file, std::ios::binary);
        struct stat info {};
        if (!*m_file || (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
            std::cerr << tool << ": cannot open " << file << "\n";
            return false;
        }
        m_in = m_file.get();
        return true;
    }
    bool Next(std::string& line)
    {
        if (!m_in || !std::getline(*m_in, line))
            return false;
        if (m_first) {
            SkipByteOrderMark(line);
            m_first = false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    std::istream* m_in = nullptr;
    std::unique_ptr<std::ifstream> m_file;
    bool m_first = true;
};

// The folder "data" beside the running program ("data" when the program's
// folder is unknown).
inline std::string DefaultToolDataFolder()
{
    const CString dir = platform::GetExecutableDir();
    return dir.IsEmpty() ? std::string("data") : std::string(dir.GetString()) + "/data";
}

// True when the path names an existing folder.
inline bool IsToolFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
