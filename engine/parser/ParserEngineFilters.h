// The two reading filters of the parser's pre-parse step: a sorted list of
// lexeme indexes and a sorted list of (word, category) pairs, each read from a
// plain text file.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Lexeme indexes (the low 20 bits of a lexeme id) whose readings the
// pre-parse step deletes. File: one decimal number per line.
class CLexemeFilter {
public:
    // Empties the list, then reads one number per line (leading digits; a line
    // without digits gives 0), keeps its low 20 bits and sorts the list. A
    // missing file leaves the list empty and gives FALSE.
    BOOL Load(const CString& path);
    // Whether the exact index is in the list.
    bool Contains(int index) const;

    bool IsEmpty() const { return m_indexes.empty(); }
    const std::vector<int>& GetIndexes() const { return m_indexes; }
    void Clear() { m_indexes.clear(); }

private:
    std::vector<int> m_indexes;  // ascending
};

// Words paired with the categories whose readings the pre-parse step deletes
// from a word node with that text. File: "word number" per line up to the
// first empty line; each number is stored scrambled by an offset that depends
// on its line (ScrambleCategory), which the reader undoes.
class CWordCategoryFilter {
public:
    // Empties the list, then reads the pairs up to the end of the file or the
    // first empty line and sorts them by word (the file order of one word's
    // categories is kept). A line without a space holds no pair and is
    // skipped. A missing file leaves the list empty and gives FALSE.
    BOOL Load(const CString& path);
    // Writes the pairs in the format Load reads, in their list order; FALSE
    // when the file cannot be created or a word is empty or holds a space.
    BOOL Store(const CString& path) const;
    // Empties the output, then appends the category of every pair whose word
    // equals the text, in list order.
    void Lookup(const CString& text, std::vector<int>& categories) const;

    // The stored form of a category on line index line (0 the first line) and
    // back.
    static int ScrambleCategory(int category, int line);
    static int UnscrambleCategory(int stored, int line);

    // Building: appends a pair (the list is no longer sorted until Sort).
    void Add(const CString& word, int category) {
        m_pairs.emplace_back(word, category);
        Mark(word);
    }
    void Sort();
    bool IsEmpty() const { return m_pairs.empty(); }
    const std::vector<std::pair<CString, int>>& GetPairs() const { return m_pairs; }
    void Clear() {
        m_pairs.clear();
        m_present.fill(0);
    }

private:
    // Every word's length (up to a bound) and first byte, one bit each: a
    // text whose bit is clear equals no word, and is not searched for.
    static size_t KeyBit(const CString& word);
    void Mark(const CString& word) {
        const size_t bit = KeyBit(word);
        m_present[bit / 64] |= uint64_t{1} << (bit % 64);
    }
    bool MayHold(const CString& text) const {
        const size_t bit = KeyBit(text);
        return ((m_present[bit / 64] >> (bit % 64)) & 1) != 0;
    }

    std::vector<std::pair<CString, int>> m_pairs;  // sorted by word
    std::array<uint64_t, 32 * 256 / 64> m_present{};
};
