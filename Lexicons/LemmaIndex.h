// CLemmaIndex: the lemma of every lexeme of a lexicon, written by the data
// build next to the lexicon ("<code>Lemma.dat") and used in place, mapped.
#pragma once

#include "FileMapping.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What an index was built from. An index whose stamp differs from that of
// the lexicon loaded beside it answers for other files and is not used.
struct CLemmaIndexStamp {
    uint32_t lexemeCount = 0;  // entries of the entry table
    uint32_t entryHash = 0;    // of the entry table's bytes
    uint32_t flexionHash = 0;  // of the flexion sets
    uint32_t wordAreaSize = 0; // state area of the transducer that gives words
    uint32_t wordPairCount = 0;
    uint32_t wordStartState = 0;

    bool operator==(const CLemmaIndexStamp&) const = default;
};

class CLemmaIndex {
public:
    // Layout (little-endian): "DVLEMMA1", the six fields of the stamp,
    // the text bytes' count T, then lexemeCount + 1 offsets into the text
    // bytes (lexeme n's lemma is offsets[n] .. offsets[n + 1]), then the T
    // text bytes.
    static constexpr char kMagic[9] = "DVLEMMA1";
    static constexpr size_t kHeaderSize = 8 + 7 * 4;

    // A 32-bit hash of bytes, seeded with hash (the result of the bytes
    // before, to hash several pieces).
    static uint32_t Hash(const void* bytes, size_t size, uint32_t hash = 0);

    // Writes the lemmas (one per lexeme, stamp.lexemeCount of them) into
    // path through a temporary file that replaces it. False when it cannot
    // be written (no file is left then) or the counts disagree.
    static bool Write(const char* path, const CLemmaIndexStamp& stamp, const std::vector<std::string>& lemmas);

    // Maps the file (reads it with readIntoMemory). False, holding nothing,
    // when it is missing, unreadable, damaged or built for another stamp.
    bool Open(const char* path, const CLemmaIndexStamp& expected, bool readIntoMemory);
    void Close();
    bool IsOpen() const { return m_offsets != nullptr; }

    // The lemma of lexeme number n: false when n lies beyond the index or its
    // offsets are damaged (the caller finds the lemma another way).
    bool Find(uint32_t n, const char*& text, size_t& length) const;

private:
    platform::FileMapping m_file;
    const uint8_t* m_offsets = nullptr;
    const char* m_texts = nullptr;
    uint32_t m_textSize = 0;
    uint32_t m_count = 0;
};
