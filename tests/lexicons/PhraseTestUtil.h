// Small phrase trees and file helpers shared by the phrase database tests.
#pragma once
#include "ParseTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A root (lexeme rootId, category 20) with one leaf per {lexeme id, text}.
inline CParseTree* MakePhrase(std::initializer_list<std::pair<int, const char*>> words, int rootId = 0) {
    // The root has no parent, so the caller owns it and must delete it; the leaves are attached to
    // it as they are created.
    CParseTree* root = CreateTreeNode(rootId, 20, 0, nullptr);
    for (const auto& [id, text] : words) {
        CParseTree* leaf = CreateTreeNode(id, 18, 84, root);
        leaf->SetText(text);
    }
    return root;
}

inline std::string TempPath(const std::string& name) {
    // The process id keeps test programs running at the same time from sharing files.
    return (std::filesystem::temp_directory_path() / ("phrases_" + std::to_string(::getpid()) + "_" + name)).string();
}

inline std::vector<unsigned char> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PokeInt(std::vector<unsigned char>& bytes, size_t at, int value) {
    // Writes the lowest byte first: 0x10000000 becomes 00 00 00 10, and -1 becomes four bytes FF.
    // A position beyond the end makes at() throw, so the buffer never grows.
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<size_t>(i)) = static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
}

inline int PeekInt(const std::vector<unsigned char>& bytes, size_t at) {
    // Collected unsigned, so that shifting the top byte cannot overflow a signed int.
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<unsigned>(bytes.at(at + static_cast<size_t>(i))) << (8 * i);
    return static_cast<int>(v);
}
