// The whole input of a command-line tool: a named file or standard input.
#pragma once

#include <cstdio>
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
        // In blocks: std::cin, tied to the C streams, hands out one character
        // per call.
        text.clear();
        char block[1 << 16];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, stdin)) > 0)
            text.append(block, got);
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
