// Writers of small pop-up dictionary files for the tests: word lists, translation links,
// phrase lists and lexicon lists, byte by byte in their formats.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dictfixture {

using Bytes = std::vector<uint8_t>;

// Keeps only the low 8 bits. The wider writers pass shifted values down to this one, low part
// first, so the files are little-endian: U32 of 0x01020304 writes 04 03 02 01.
inline void U8(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
inline void U16(Bytes& b, uint32_t v)
{
    U8(b, v);
    U8(b, v >> 8);
}
inline void U24(Bytes& b, uint32_t v)
{
    U16(b, v);
    U8(b, v >> 16);
}
inline void U32(Bytes& b, uint32_t v)
{
    U16(b, v);
    U16(b, v >> 16);
}
// One length byte, then the characters without a terminator. The length has to fit 8 bits, so a
// string may have at most 255 bytes.
inline void Str8(Bytes& b, const std::string& s)
{
    U8(b, static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

inline void WriteFile(const std::string& path, const Bytes& data)
{
    // An ofstream does not create folders, so missing parents are made first. An existing file is
    // replaced.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// One word of a word list: written whole (front-coding byte 0xFF) unless raw is given.
struct Word
{
    Word(std::string w, uint16_t c = 0, Bytes l = {}, Bytes r = {})
        : word(std::move(w)), classValue(c), link(std::move(l)), raw(std::move(r))
    {
    }
    std::string word;
    uint16_t classValue = 0;
    Bytes link; // three or six bytes after the class when the link flag is set
    Bytes raw;  // the entry's bytes as they stand, when not empty
};

struct WordListLayout
{
    std::vector<Word> words;                 // in word-index order
    // The values of all sets in a group stand one after another, so their number should be a
    // multiple of j: group 2 with {1, 5, 3, 7} holds two sets. Only groups 0 to 199 are written.
    std::map<int, std::vector<uint16_t>> setGroups; // group j -> its values (sets of j values)
    std::vector<std::pair<uint16_t, uint16_t>> forms;  // (tag, affix)
    std::vector<std::string> affixes;        // sorted
    std::vector<std::pair<uint16_t, uint16_t>> classes; // (form set, info)
    std::vector<std::pair<uint32_t, uint32_t>> aliases;  // (word id, alias id)
    std::vector<uint32_t> aliasTargets;      // word id of each alias id
};

// Puts the word packets first, then the sections, then a trailer of twelve 32-bit numbers from
// which the sections can be found. Nothing is checked against the other parts, so a test can also
// build inconsistent files.
inline Bytes BuildWordList(const WordListLayout& s)
{
    Bytes packets, index;
    const size_t n = s.words.size();
    U32(index, static_cast<uint32_t>(n));
    // Packets hold 50 words, the last one what is left: 120 words start packets at 0, 50 and 100.
    // An empty list has no packets, and its index is just the count 0.
    for (size_t first = 0; first < n; first += 50) {
        Bytes packet;
        for (size_t i = first; i < std::min(n, first + 50); ++i) {
            const Word& w = s.words[i];
            // The bytes go in untouched, without marker, class or link, which allows front-coded
            // or deliberately broken entries.
            if (!w.raw.empty()) {
                packet.insert(packet.end(), w.raw.begin(), w.raw.end());
                continue;
            }
            U8(packet, 0xFF);
            Str8(packet, w.word);
            // A class below 0xFF takes one byte; 0xFF announces a two-byte value. So 254 is FE,
            // 255 is FF FF 00 and 300 is FF 2C 01.
            if (w.classValue >= 0xFF) {
                U8(packet, 0xFF);
                U16(packet, w.classValue);
            } else {
                U8(packet, w.classValue);
            }
            // No length or marker is written for the link bytes, so their number has to agree with
            // the link flag of the word's class.
            packet.insert(packet.end(), w.link.begin(), w.link.end());
        }
        // The index takes the first word from the word field even when that entry is raw, so the
        // field must be filled in for words 0, 50, 100 and so on. The packet's size in bytes
        // follows it.
        Str8(index, s.words[first].word);
        U32(index, static_cast<uint32_t>(packet.size()));
        packets.insert(packets.end(), packet.begin(), packet.end());
    }
    Bytes sets;
    // Every group gets its 24-bit count, absent ones as 0, so a list without sets still has a
    // section of 600 bytes. The count is of values, not of sets.
    for (int j = 0; j < 200; ++j) {
        auto it = s.setGroups.find(j);
        const std::vector<uint16_t> values = it == s.setGroups.end() ? std::vector<uint16_t>{} : it->second;
        U24(sets, static_cast<uint32_t>(values.size()));
        for (uint16_t v : values)
            U16(sets, v);
    }
    Bytes forms;
    U16(forms, static_cast<uint32_t>(s.forms.size()));
    for (auto [tag, affix] : s.forms) {
        U16(forms, tag);
        U16(forms, affix);
    }
    Bytes affixes;
    U16(affixes, static_cast<uint32_t>(s.affixes.size()));
    for (const std::string& a : s.affixes)
        Str8(affixes, a);
    Bytes classes;
    U16(classes, static_cast<uint32_t>(s.classes.size()));
    for (auto [set, info] : s.classes) {
        U16(classes, set);
        U16(classes, info);
    }
    Bytes aliases;
    for (auto [id, alias] : s.aliases) {
        U32(aliases, id);
        U32(aliases, alias);
    }
    // Targets follow the pairs as records of the same 8 bytes with a leading 0. A target's alias
    // id is its place in this run, and the length of the run is found only in the trailer.
    for (uint32_t target : s.aliasTargets) {
        U32(aliases, 0);
        U32(aliases, target);
    }
    Bytes file = packets;
    // The packets start at offset 0, so their total size is also the offset of the first section,
    // the index.
    const uint32_t t0 = static_cast<uint32_t>(file.size());
    for (const Bytes* b : {&index, &sets, &forms, &affixes, &classes, &aliases})
        file.insert(file.end(), b->begin(), b->end());
    // The sizes are not in the order of the sections: the file has index, sets, forms, affixes,
    // classes, aliases, while the trailer lists sets, affixes, forms, index, classes. The sets
    // therefore start at t0 plus the fifth number. For the aliases it holds the number of targets,
    // not a size.
    const uint32_t trailer[12] = {t0, static_cast<uint32_t>(sets.size()), static_cast<uint32_t>(affixes.size()),
                                  static_cast<uint32_t>(forms.size()), static_cast<uint32_t>(index.size()),
                                  static_cast<uint32_t>(classes.size()), static_cast<uint32_t>(s.aliasTargets.size()),
                                  0, 0, 0, 0, 0};
    for (uint32_t v : trailer)
        U32(file, v);
    return file;
}

// Bit fields, least significant bit first, packed into 32-bit words.
class BitWriter
{
public:
    // Bits of value above the given width are dropped, and a field may run over into the next
    // word. Put(5, 3) followed by Put(1, 1) leaves 0xD in the first word.
    void Put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            // A word is added only when a bit needs it, so an unused writer has none and Write
            // gives just the bit count 0.
            if (m_bits % 32 == 0)
                m_words.push_back(0);
            if ((value >> i) & 1u)
                m_words.back() |= 1u << (m_bits % 32);
            ++m_bits;
        }
    }
    void Write(Bytes& out) const
    {
        U32(out, m_bits);
        for (uint32_t w : m_words)
            U32(out, w);
    }
    uint32_t Bits() const { return m_bits; }

private:
    std::vector<uint32_t> m_words;
    uint32_t m_bits = 0;
};

// A translation-link record: source id (with the 0x200000 flag), phrase flag and target.
struct Link
{
    uint32_t source;
    bool phrase;
    uint32_t target;
};

// Short codes for small gaps: the largest value of each width means that a wider field follows,
// which holds d whole and not the remainder. 2 takes 2 bits, 3 takes 2 + 4, 15 takes 2 + 4 + 8,
// and 255 takes 2 + 4 + 8 + 30 = 44. d must be below 2^30.
inline void PutDelta(BitWriter& w, uint32_t d)
{
    if (d < 3) {
        w.Put(d, 2);
        return;
    }
    w.Put(3, 2);
    if (d < 15) {
        w.Put(d, 4);
        return;
    }
    w.Put(15, 4);
    if (d < 255) {
        w.Put(d, 8);
        return;
    }
    w.Put(255, 8);
    w.Put(d, 30);
}

inline Bytes BuildLinks(const std::vector<Link>& links, uint32_t extraWidth = 0, uint32_t firstKey = 0x200000)
{
    Bytes out;
    U32(out, extraWidth);
    const uint32_t m = static_cast<uint32_t>(links.size());
    U32(out, m);
    if (m == 0)
        return out;
    // There is always a block after the last full one: 511 links make one block, 512 make two with
    // the second empty. BuildPhrases rounds differently.
    const size_t blocks = m / 512 + 1;
    std::vector<uint32_t> keys;
    std::vector<BitWriter> writers(blocks);
    uint32_t running = firstKey;
    for (size_t i = 0; i < m; ++i) {
        // A block's key is the source reached before its first link, so a block can be decoded
        // without the ones before it. For the first block it is firstKey.
        if (i % 512 == 0)
            keys.push_back(running);
        BitWriter& w = writers[i / 512];
        // The difference is unsigned, so links must be sorted by source and start at firstKey or
        // above; a smaller source would wrap to a huge gap. Equal sources give 0.
        PutDelta(w, links[i].source - running);
        running = links[i].source;
        w.Put(links[i].phrase ? 1 : 0, 1);
        // 19 bits hold targets up to 524287. The extraWidth zero bits after them widen each record
        // without adding data.
        w.Put(links[i].target, 19);
        w.Put(0, static_cast<int>(extraWidth));
    }
    // An empty last block still needs a key and gets the last source. With 512 links the loop
    // above stores one key and this adds the second.
    while (keys.size() < blocks)
        keys.push_back(running);
    for (uint32_t k : keys)
        U32(out, k);
    for (const BitWriter& w : writers)
        w.Write(out);
    return out;
}

// A phrase part: a word form (id, tag) or literal text.
struct Part
{
    bool isWord;
    uint32_t id = 0;
    uint16_t tag = 0;
    std::string text;
};

inline Bytes BuildPhrases(const std::vector<std::vector<Part>>& phrases)
{
    Bytes out;
    const uint32_t m = static_cast<uint32_t>(phrases.size());
    U32(out, m);
    // Rounds up, so 512 phrases fill one block and 513 need two. With no phrases there are no
    // blocks, and only the count is written.
    const size_t blocks = (m + 511) / 512;
    std::vector<BitWriter> writers(blocks);
    for (size_t i = 0; i < m; ++i) {
        BitWriter& w = writers[i / 512];
        // The field widths set the limits: 15 parts in a phrase, word ids below 524288, tags below
        // 1024 and literal texts of at most 63 bytes.
        w.Put(static_cast<uint32_t>(phrases[i].size()), 4);
        for (const Part& p : phrases[i]) {
            w.Put(p.isWord ? 1 : 0, 1);
            if (p.isWord) {
                w.Put(p.id, 19);
                w.Put(p.tag, 10);
            } else {
                w.Put(static_cast<uint32_t>(p.text.size()), 6);
                for (unsigned char c : p.text)
                    w.Put(c, 8);
            }
        }
    }
    // Each block is preceded in this table by the number of its first phrase: 0, 512, 1024 and so
    // on.
    for (size_t b = 0; b < blocks; ++b)
        U32(out, static_cast<uint32_t>(b * 512));
    for (const BitWriter& w : writers)
        w.Write(out);
    return out;
}

inline Bytes BuildLexiconList(const std::vector<uint32_t>& ids)
{
    Bytes out;
    // 0xFFFF in the short count means that a 32-bit count follows, so a list of exactly 65535 ids
    // already needs the long form, while 65534 still fits in two bytes.
    if (ids.size() >= 0xFFFF) {
        U16(out, 0xFFFF);
        U32(out, static_cast<uint32_t>(ids.size()));
    } else {
        U16(out, static_cast<uint32_t>(ids.size()));
    }
    for (uint32_t id : ids)
        U32(out, id);
    return out;
}

// A temporary folder removed at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char name[] = "/tmp/popupdict_test_XXXXXX";
        m_path = mkdtemp(name) ? name : "/tmp";
    }
    ~TempDir()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }
    // Only builds the path. The file, and any subfolder in the name, comes into being with
    // WriteFile.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace dictfixture
