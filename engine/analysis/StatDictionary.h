// CStatDictionary: class counts per word form or word ending for the
// statistical tagger, as an open-addressing hash table built in memory or
// read in a packed binary form with scrambled words (used in place in the
// mapped file).
#pragma once
#include "CString.h"
#include "DataFileHeader.h"
#include "FileMapping.h"
#include "WinTypes.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CTagClassMap;

struct CStatRecord {
    BYTE firstClass = 0;
    BYTE secondClass = 0;  // 0 when none
    WORD count = 0;
};

struct CStatDictEntry {
    CString word;
    std::vector<CStatRecord> records;
};

class CStatDictionary {
public:
    static constexpr unsigned kDefaultSize = 500000;
    static constexpr unsigned kDefaultMultiplier = 6291469;
    // Records of one entry in the packed form (counted in one byte).
    static constexpr size_t kMaxPackedRecords = 255;

    explicit CStatDictionary(CTagClassMap* classMap);
    ~CStatDictionary();
    CStatDictionary(const CStatDictionary&) = delete;
    CStatDictionary& operator=(const CStatDictionary&) = delete;

    // Empties the table and gives it size slots. A new dictionary has the
    // default size; its table is made when the first word is added.
    void Reset(unsigned size, unsigned multiplier);
    // In packed mode a new entry the caller deletes; otherwise the
    // dictionary's own entry. Null when the word is absent.
    CStatDictEntry* Lookup(const char* word);
    CStatDictEntry* LookupPacked(const char* word) const;
    // The entry of the word as the dictionary keeps it (null when absent):
    // in packed mode decoded once and kept until another body or table is
    // taken, otherwise the table's own. The caller does not delete it.
    const CStatDictEntry* Find(const char* word);
    // Null when the table is full.
    CStatDictEntry* FindOrAdd(const char* word);
    // Counts wrap modulo 65536.
    void AddCount(CStatDictEntry* entry, BYTE first, BYTE second, unsigned count);
    unsigned GetCount(const CStatDictEntry* entry, BYTE first, BYTE second) const;
    int GetProbeCount(const char* word) const;
    unsigned Hash(const char* word) const;

    // False when the file cannot be opened; a damaged body (lengths or
    // offsets outside the data) throws CStrException*.
    bool ReadBinary(const char* path);
    // False when the file cannot be created; an entry with more than 255
    // records throws CStrException*.
    bool WriteBinary(const char* path);
    bool ReadBody(FILE* file);
    bool WriteBody(FILE* file);
    bool ReadText(const char* path);
    bool WriteText(const char* path);
    bool WriteProbeCounts(const char* path) const;

    bool IsPacked() const { return m_packed; }
    unsigned GetTableSize() const { return m_size; }
    int GetEntryCount() const;

private:
    void SetHeader();
    // Takes the packed form from the body's bytes (block, offset table, size
    // and multiplier), checked against them; throws CStrException*. The bytes
    // must outlive the dictionary's use of them.
    void TakePackedBody(const BYTE* data, size_t size);
    // The offset of a slot of the packed table (stored little-endian).
    int OffsetAt(size_t slot) const {
        uint32_t v;
        std::memcpy(&v, m_offsets + slot * 4, 4);  // the build targets are little-endian
        return static_cast<int>(v);
    }

    std::vector<CStatDictEntry*> m_table;  // owned entries; empty until used
    unsigned m_size = kDefaultSize;
    unsigned m_multiplier = kDefaultMultiplier;
    CTagClassMap* m_classMap;  // not owned
    CDataFileHeader m_header;
    bool m_packed = false;
    // The packed form: in the mapped file (ReadBinary) or in a copy of a
    // stream's body (ReadBody).
    platform::FileMapping m_file;
    std::vector<BYTE> m_body;
    const BYTE* m_block = nullptr;
    size_t m_blockSize = 0;
    const BYTE* m_offsets = nullptr;
    size_t m_slotCount = 0;
    std::vector<uint32_t> m_usedSlots;  // the slots in use, in order
    // The slot of each word looked up lately in the packed table (-1 when it
    // is absent), with the entry Find decoded for it: the tagger asks for
    // the same words and endings again and again, and a word's probe run may
    // be long. Two ways per set by a hash of the word; a word too long for
    // an entry is not kept. Emptied when another body or table is taken.
    struct KeptSlot {
        uint64_t hash = 0;
        const CStatDictEntry* entry = nullptr;  // of m_decoded, null until Find
        int32_t slot = -1;
        uint8_t length = kNotKept;
        char word[27];
    };
    static constexpr uint8_t kNotKept = 0xFF;
    static constexpr size_t kKeptSets = 8192;
    mutable std::vector<KeptSlot> m_kept;  // 2 per set, made when first used
    void ForgetKept() { m_kept.clear(); }
    // The kept entry of the word, found and kept first when it is not (null
    // for a word too long to keep).
    KeptSlot* KeptSlotOf(const char* word) const;
    // The slot of the word in the packed table by probing, -1 when absent.
    int ProbePackedSlot(const char* word, size_t length) const;
    // The slot of the word in the packed table, -1 when it is absent.
    int FindPackedSlot(const char* word) const;
    // The entry of a slot in use, decoded from the packed table.
    CStatDictEntry* DecodeSlot(unsigned slot, const char* word) const;
    // Entries of the packed table decoded for Find, by slot; at most one per
    // slot in use, so never emptied while the body stays.
    std::unordered_map<unsigned, std::unique_ptr<CStatDictEntry>> m_decoded;
};
