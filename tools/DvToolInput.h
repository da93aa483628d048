// The whole input of a command-line tool: a named file or standard input.
#pragma once

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

// Reads the file named, or standard input when the name is empty, into text;
// false, with "<tool>: cannot open <file>" on standard error, when the file
// cannot be opened.
inline bool ReadToolInput(const char* tool, const std::string& file, std::string& text)
{
    if (file.empty()) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << tool << ": cannot open " << file << "\n";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
