// CLemmaIndex: writing, checking and reading the lemma index.
#include "LemmaIndex.h"

#include "ByteIo.h"
#include "CException.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// Unsigned, so that counts and offsets above 0x7FFFFFFF keep their value. Reads four bytes with no
// bounds check: the caller makes sure they lie inside the file.
uint32_t Field(const BYTE* p) { return static_cast<uint32_t>(ReadInt32(p)); }

void PutField(std::vector<BYTE>& out, uint32_t value) { AppendInt32(out, static_cast<int32_t>(value)); }

} // namespace

// The size is mixed in at the end, so hashing two pieces in a chain gives a different result from
// hashing them joined. Writer and reader must cut the data into the same pieces.
uint32_t CLemmaIndex::Hash(const void* bytes, size_t size, uint32_t hash)
{
    // Eight bytes a step (read little-endian), so that hashing a large entry
    // table costs little at load.
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint64_t h = 0xcbf29ce484222325ull ^ hash;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        // Swapped on big-endian machines so that the same bytes hash alike everywhere.
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        h = (h ^ word) * 0x100000001b3ull;
        // Multiplying carries bits only upwards; the shift brings high bits back down.
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    h ^= size;
    h *= 0x9e3779b97f4a7c15ull;
    return static_cast<uint32_t>(h >> 32);
}

bool CLemmaIndex::Write(const char* path, const CLemmaIndexStamp& stamp, const std::vector<std::string>& lemmas)
{
    if (path == nullptr || lemmas.size() != stamp.lexemeCount)
        return false;
    std::vector<BYTE> head;
    head.insert(head.end(), kMagic, kMagic + 8);
    // Open reads these fields back by position, so both places must keep the same order. The text
    // size follows as the seventh field.
    for (uint32_t v : {stamp.lexemeCount, stamp.entryHash, stamp.flexionHash, stamp.wordAreaSize, stamp.wordPairCount,
                       stamp.wordStartState})
        PutField(head, v);
    std::vector<BYTE> offsets;
    offsets.reserve((lemmas.size() + 1) * 4);
    // 64 bits wide, so that a sum too large for the 32-bit offsets is noticed before any file is
    // created.
    uint64_t textSize = 0;
    for (const std::string& lemma : lemmas) {
        PutField(offsets, static_cast<uint32_t>(textSize));
        textSize += lemma.size();
        if (textSize > 0xFFFFFFFFu)
            return false;
    }
    // The closing offset ends the last lemma: "cat" and "horse" give offsets 0, 3, 8 and a file of
    // 36 + 12 + 8 = 56 bytes.
    PutField(offsets, static_cast<uint32_t>(textSize));
    PutField(head, static_cast<uint32_t>(textSize));

    // Written beside the target and renamed over it, so that a lexicon that
    // has the old one mapped keeps reading whole pages.
    const std::string target(path);
    const std::string temporary = target + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(offsets.data(), 1, offsets.size(), f) == offsets.size();
    for (size_t i = 0; ok && i < lemmas.size(); ++i)
        ok = std::fwrite(lemmas[i].data(), 1, lemmas[i].size(), f) == lemmas[i].size();
    // Closing flushes buffered bytes, so a write error may show up only here.
    if (std::fclose(f) != 0)
        ok = false;
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

bool CLemmaIndex::Open(const char* path, const CLemmaIndexStamp& expected, bool readIntoMemory)
{
    Close();
    if (path == nullptr)
        return false;
    try {
        m_file.Open(path, readIntoMemory ? platform::FileMapping::Mode::ReadIntoMemory
                                         : platform::FileMapping::Mode::Map);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    const BYTE* p = m_file.data();
    const size_t size = m_file.size();
    // The size is tested first, so that the magic and the header fields are read only from bytes
    // that exist.
    if (size < kHeaderSize || std::memcmp(p, kMagic, 8) != 0) {
        Close();
        return false;
    }
    CLemmaIndexStamp stamp;
    stamp.lexemeCount = Field(p + 8);
    stamp.entryHash = Field(p + 12);
    stamp.flexionHash = Field(p + 16);
    stamp.wordAreaSize = Field(p + 20);
    stamp.wordPairCount = Field(p + 24);
    stamp.wordStartState = Field(p + 28);
    const uint32_t textSize = Field(p + 32);
    // Computed in 64 bits, since a damaged count of 0xFFFFFFFF would wrap to 0 when one is added.
    // The size must match exactly, so truncated files and trailing bytes are both refused.
    const uint64_t wanted = kHeaderSize + (static_cast<uint64_t>(stamp.lexemeCount) + 1) * 4 + textSize;
    if (!(stamp == expected) || wanted != size) {
        Close();
        return false;
    }
    m_offsets = p + kHeaderSize;
    m_texts = reinterpret_cast<const char*>(m_offsets + (static_cast<size_t>(stamp.lexemeCount) + 1) * 4);
    m_textSize = textSize;
    m_count = stamp.lexemeCount;
    return true;
}

void CLemmaIndex::Close()
{
    // The pointers lead into the mapping and are cleared along with it; texts handed out by Find
    // end here too.
    m_file.Close();
    m_offsets = nullptr;
    m_texts = nullptr;
    m_textSize = 0;
    m_count = 0;
}

bool CLemmaIndex::Find(uint32_t n, const char*& text, size_t& length) const
{
    if (m_offsets == nullptr || n >= m_count)
        return false;
    // Checked here rather than all at once when opening, so that loading
    // touches none of the offsets.
    const uint32_t begin = Field(m_offsets + static_cast<size_t>(n) * 4);
    const uint32_t end = Field(m_offsets + static_cast<size_t>(n) * 4 + 4);
    if (begin > end || end > m_textSize)
        return false;
    // The text has no terminating zero, so the caller must use length. An empty lemma is found
    // with length 0.
    text = m_texts + begin;
    length = end - begin;
    return true;
}
