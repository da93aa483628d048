// The statistic dictionary: hashing and probing, counts, the packed binary
// form with its checks, and the text forms.
#include "StatDictionary.h"

#include "ScrambledText.h"
#include "StrException.h"
#include "TagClassMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The bytes go out lowest first whatever the machine's own order, which is the order
// TakePackedBody and OffsetAt read them in. 300 is written as 2C 01 00 00.
bool WriteU32(FILE* f, unsigned v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return std::fwrite(b, 1, 4, f) == 4;
}

// The length is found by seeking to the end and back, so the stream must be seekable. The old
// position is restored, and any failure to tell or seek to the end gives 0, which ReadBody then
// treats as an empty body.
long RemainingBytes(FILE* f) {
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(f);
    std::fseek(f, at, SEEK_SET);
    return end > at ? end - at : 0;
}

} // namespace

// The table of a new dictionary is made by the first FindOrAdd: a dictionary
// read in the packed form never needs it.
CStatDictionary::CStatDictionary(CTagClassMap* classMap) : m_classMap(classMap) {}

CStatDictionary::~CStatDictionary() {
    for (CStatDictEntry* e : m_table)
        delete e;
}

void CStatDictionary::Reset(unsigned size, unsigned multiplier) {
    for (CStatDictEntry* e : m_table)
        delete e;
    // Hash takes its remainder by m_size, so a size of 0 is raised to 1 to keep the division
    // defined.
    m_size = size == 0 ? 1 : size;
    m_multiplier = multiplier;
    m_table.assign(m_size, nullptr);
    // The kept slots hold bare pointers to entries owned by m_decoded, so the two are emptied
    // together; clearing only m_decoded would leave Find returning deleted entries.
    ForgetKept();
    m_decoded.clear();
}

// The characters are summed as signed bytes, so bytes from 0x80 up count as negative, and the
// product wraps modulo 2^32. With the default size and multiplier "ab" sums to 195, 195 * 6291469
// = 1226836455, and the slot is 336455. The order of letters does not matter: "ba" starts at the
// same slot and relies on probing. A packed file stores slots chosen by this function, so changing
// it makes existing files unreadable by word.
unsigned CStatDictionary::Hash(const char* word) const {
    int h = 0;
    for (const char* p = word; *p; ++p)
        h += static_cast<signed char>(*p);
    const unsigned product = static_cast<unsigned>(h) * m_multiplier;
    return product % m_size;
}

CStatDictEntry* CStatDictionary::Lookup(const char* word) {
    if (m_packed)
        return LookupPacked(word);
    // The table has not been made yet, so no word can be in it and indexing it would run outside
    // the vector.
    if (m_table.size() != m_size)
        return nullptr;
    const unsigned h = Hash(word);
    unsigned i = h;
    do {
        CStatDictEntry* e = m_table[i];
        // An empty slot ends the search, because FindOrAdd would have put the word there. This
        // holds as long as single entries are never removed from the table; a removal would cut
        // the run for the words behind it.
        if (e == nullptr)
            return nullptr;
        if (e->word == word)
            return e;
        i = (i + 1) % m_size;
    } while (i != h);
    return nullptr;
}

// Probes like Lookup, but the first empty slot on the way takes the word. With "ab" in slot
// 336455, adding "ba" finds that slot taken and uses 336456. The run wraps from the last slot to
// slot 0 and gives up on coming back to its start.
CStatDictEntry* CStatDictionary::FindOrAdd(const char* word) {
    if (m_table.size() != m_size)
        m_table.resize(m_size, nullptr);
    const unsigned h = Hash(word);
    unsigned i = h;
    do {
        // A reference to the slot itself, so that assigning the new entry stores it in the table.
        CStatDictEntry*& e = m_table[i];
        if (e == nullptr) {
            e = new CStatDictEntry;
            e->word = word;
            return e;
        }
        if (e->word == word)
            return e;
        i = (i + 1) % m_size;
    } while (i != h);
    return nullptr;
}

// Adds to the record of this exact pair of classes, or appends one when the pair is new. A null
// entry is ignored, so the result of FindOrAdd can be passed on directly even when the table is
// full.
void CStatDictionary::AddCount(CStatDictEntry* entry, BYTE first, BYTE second, unsigned count) {
    if (entry == nullptr)
        return;
    for (CStatRecord& r : entry->records)
        if (r.firstClass == first && r.secondClass == second) {
            // The sum is cut to 16 bits: 65535 + 2 is stored as 1.
            r.count = static_cast<WORD>(r.count + count);
            return;
        }
    entry->records.push_back({first, second, static_cast<WORD>(count)});
}

unsigned CStatDictionary::GetCount(const CStatDictEntry* entry, BYTE first, BYTE second) const {
    if (entry != nullptr)
        for (const CStatRecord& r : entry->records)
            if (r.firstClass == first && r.secondClass == second)
                return r.count;
    return 0;
}

// The number of slots looked at until the word is found: 1 when it sits in its own hash slot, 2
// when it was pushed one further, 0 when it is absent. Only the table in memory is examined, not
// the packed form.
int CStatDictionary::GetProbeCount(const char* word) const {
    if (m_table.size() != m_size)
        return 0;
    const unsigned h = Hash(word);
    unsigned i = h;
    int probes = 1;
    do {
        const CStatDictEntry* e = m_table[i];
        if (e == nullptr)
            return 0;
        if (e->word == word)
            return probes;
        ++probes;
        i = (i + 1) % m_size;
    } while (i != h);
    return 0;
}

int CStatDictionary::GetEntryCount() const {
    int n = 0;
    for (const CStatDictEntry* e : m_table)
        n += e != nullptr;
    return n;
}

// The packed twin of Lookup, walking the offset table instead of entry pointers. The table must
// have at least one slot, since the size is a divisor here; the callers test m_slotCount before
// they get this far.
int CStatDictionary::ProbePackedSlot(const char* word, size_t length) const {
    const unsigned size = static_cast<unsigned>(m_slotCount);
    const unsigned h = Hash(word) % size;
    unsigned i = h;
    // A stored word shorter than the word cannot be it; nor can one whose
    // first character differs (the first key character is 'W').
    const BYTE first = static_cast<BYTE>(static_cast<BYTE>(word[0]) + static_cast<BYTE>(kStringScrambleKey[0]));
    for (;;) {
        const size_t pos = static_cast<size_t>(OffsetAt(i));
        // Offset 0 marks an empty slot. WriteBody keeps byte 0 of the block for a filler, so no
        // entry can begin there.
        if (pos == 0)
            return -1;
        const BYTE* stored = m_block + pos;
        // The length and the first scrambled byte are compared first because they are cheap and
        // rule out most collisions before the full comparison. For "a" the expected byte is 0x61 +
        // 0x57 = 0xB8, with the sum cut to one byte.
        if (stored[0] >= length && (stored[0] == 0 || stored[1] == first || word[0] == 0) &&
            ScrambledTextEquals(stored + 1, stored[0], word))
            return static_cast<int>(i);
        if (++i == size)
            i = 0;
        if (i == h)
            return -1;
    }
}

// Const, yet it fills the mutable m_kept. The result points into a set that the next miss can
// shift or overwrite, so use it before asking for another word. An absent word is kept too, with
// slot -1, which spares its probe run the next time.
CStatDictionary::KeptSlot* CStatDictionary::KeptSlotOf(const char* word) const {
    uint64_t hash = 0xcbf29ce484222325ull;
    size_t length = 0;
    for (; word[length] != 0; ++length)
        hash = (hash ^ static_cast<BYTE>(word[length])) * 0x100000001b3ull;
    // The word array has 27 bytes and the length must stay below that, so words of up to 26 bytes
    // are kept. They are stored without a closing zero, which is why the comparison goes by length
    // and memcmp. An unused way has length 0xFF and so matches no word.
    if (length >= sizeof(KeptSlot::word))
        return nullptr;
    if (m_kept.empty())
        m_kept.resize(2 * kKeptSets);
    // The upper bits are folded into the lower ones before the mask picks one of 8192 sets; the
    // two ways of a set lie side by side.
    KeptSlot* set = &m_kept[2 * static_cast<size_t>((hash ^ (hash >> 29)) & (kKeptSets - 1))];
    for (int way = 0; way < 2; ++way) {
        KeptSlot& k = set[way];
        if (k.hash == hash && k.length == length && std::memcmp(k.word, word, length) == 0)
            return &k;
    }
    // The newer way stays as the older one; the word takes the newer.
    set[1] = set[0];
    KeptSlot& k = set[0];
    k.hash = hash;
    k.entry = nullptr;
    k.slot = ProbePackedSlot(word, length);
    k.length = static_cast<uint8_t>(length);
    std::memcpy(k.word, word, length);
    return &k;
}

int CStatDictionary::FindPackedSlot(const char* word) const {
    if (const KeptSlot* kept = KeptSlotOf(word))
        return kept->slot;
    return ProbePackedSlot(word, std::strlen(word));
}

CStatDictEntry* CStatDictionary::LookupPacked(const char* word) const {
    if (!m_packed || m_slotCount == 0)
        return nullptr;
    const int slot = FindPackedSlot(word);
    if (slot < 0)
        return nullptr;
    return DecodeSlot(static_cast<unsigned>(slot), word);
}

const CStatDictEntry* CStatDictionary::Find(const char* word) {
    if (!m_packed)
        return Lookup(word);
    if (m_slotCount == 0)
        return nullptr;
    KeptSlot* kept = KeptSlotOf(word);
    if (kept != nullptr && kept->entry != nullptr)
        return kept->entry;
    const int slot = kept != nullptr ? kept->slot : ProbePackedSlot(word, std::strlen(word));
    // Absent words leave here, before the slot is used as a key: indexing m_decoded would insert
    // an element for it.
    if (slot < 0)
        return nullptr;
    // A word pushed out of m_kept finds its decoded entry here again. The entries are held by
    // pointer, so those already handed out stay valid when the map grows.
    std::unique_ptr<CStatDictEntry>& decoded = m_decoded[static_cast<unsigned>(slot)];
    if (!decoded)
        decoded.reset(DecodeSlot(static_cast<unsigned>(slot), word));
    if (kept != nullptr)
        kept->entry = decoded.get();
    return decoded.get();
}

// Makes a new entry that the caller owns: Find hands it to m_decoded, LookupPacked passes it on to
// its own caller. The slot must be in use.
CStatDictEntry* CStatDictionary::DecodeSlot(unsigned i, const char* word) const {
    const size_t pos = static_cast<size_t>(OffsetAt(i));
    const size_t n = m_block[pos];
    // The entry ends where the one of the next slot in use begins.
    const auto next = std::upper_bound(m_usedSlots.begin(), m_usedSlots.end(), i);
    const size_t end = next == m_usedSlots.end() ? m_blockSize : static_cast<size_t>(OffsetAt(*next));
    CStatDictEntry* entry = new CStatDictEntry;
    entry->word = word;
    // The records follow the length byte and the n bytes of the word, four bytes each. With pos 1,
    // n 3 and the next entry at 13, records are read at 5 and 9. The test on at + 4 keeps a
    // partial record from being read across the end.
    for (size_t at = pos + 1 + n; at + 4 <= end; at += 4)
        entry->records.push_back(
            {m_block[at], m_block[at + 1], static_cast<WORD>(m_block[at + 2] | m_block[at + 3] << 8)});
    return entry;
}

void CStatDictionary::SetHeader() { m_header.Set(kDataFileMaker, "Statistic Dictionary", "2.0", "Eng"); }

bool CStatDictionary::ReadBinary(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    SetHeader();
    m_header.Read(f);  // a different header is read over
    const long bodyAt = std::ftell(f);
    std::fclose(f);
    // The body is used in place in the mapped file.
    platform::FileMapping file(path);
    if (bodyAt < 0 || static_cast<size_t>(bodyAt) > file.size())
        throw new CStrException("Statistic dictionary: the body is missing");
    // The new body is checked and taken before the old storage is released, so when this throws,
    // the dictionary still has its former body to read from.
    TakePackedBody(file.data() + bodyAt, file.size() - static_cast<size_t>(bodyAt));
    m_body.clear();
    m_file = std::move(file);  // the mapped bytes stay where they are
    return true;
}

namespace {

// Offsets are trusted nowhere: each must point into the block, after the
// previous entry, with its word and whole records before the next one.
// The slots in use are listed in order in used.
void ValidatePacked(const BYTE* block, size_t blockSize, const BYTE* offsets, size_t slots,
                    std::vector<uint32_t>& used) {
    used.clear();
    size_t previousEnd = 1;
    size_t lastStart = 0;
    bool any = false;
    for (size_t i = 0; i < slots; ++i) {
        // Most slots are empty: four of them are passed over at once.
        if ((i & 3) == 0 && i + 4 <= slots) {
            uint64_t four[2];
            std::memcpy(four, offsets + i * 4, 16);
            // Sixteen zero bytes are four empty slots. Adding 3 here and 1 in the loop header
            // moves from slot 8 to slot 12.
            if ((four[0] | four[1]) == 0) {
                i += 3;
                continue;
            }
        }
        uint32_t raw;
        std::memcpy(&raw, offsets + i * 4, 4);
        if (raw == 0)
            continue;
        const int off = static_cast<int>(raw);
        if (off < 0 || static_cast<size_t>(off) >= blockSize)
            throw new CStrException("Statistic dictionary: offset %d of slot %zu lies outside the block of %zu bytes",
                                    off, i, blockSize);
        const size_t pos = static_cast<size_t>(off);
        // Offsets must rise with the slot number, because DecodeSlot takes the start of the next
        // used slot as the end of an entry. An entry at 1 with a word of 3 bytes ends its word at
        // 5, so the next one may not start before 5.
        if (any && pos < previousEnd)
            throw new CStrException("Statistic dictionary: entry of slot %zu overlaps the one before", i);
        const size_t wordEnd = pos + 1 + block[pos];
        if (wordEnd > blockSize)
            throw new CStrException("Statistic dictionary: word of slot %zu runs past the block", i);
        if (any && (pos - lastStart) == 0)
            throw new CStrException("Statistic dictionary: two slots share an entry");
        previousEnd = wordEnd;
        lastStart = pos;
        any = true;
        used.push_back(static_cast<uint32_t>(i));
    }
}

} // namespace

// Reads, in order, the block length, the block, the number of offsets, the offsets, the table size
// and the multiplier. Nothing is copied: m_block and m_offsets point into data.
void CStatDictionary::TakePackedBody(const BYTE* data, size_t size) {
    size_t at = 0;
    auto readU32 = [&](unsigned& v) {
        if (size - at < 4)
            return false;
        v = static_cast<unsigned>(data[at]) | static_cast<unsigned>(data[at + 1]) << 8 |
            static_cast<unsigned>(data[at + 2]) << 16 | static_cast<unsigned>(data[at + 3]) << 24;
        at += 4;
        return true;
    };
    unsigned length = 0;
    if (!readU32(length))
        throw new CStrException("Statistic dictionary: the body is missing");
    if (length > size - at)
        throw new CStrException("Statistic dictionary: block of %u bytes is longer than the file", length);
    const BYTE* block = data + at;
    at += length;
    unsigned offsetCount = 0;
    // The multiplication is done in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32
    // bits and pass the test.
    if (!readU32(offsetCount) || static_cast<unsigned long long>(offsetCount) * 4 > size - at)
        throw new CStrException("Statistic dictionary: offset table of %u slots is longer than the file",
                                offsetCount);
    const BYTE* offsets = data + at;
    at += static_cast<size_t>(offsetCount) * 4;
    unsigned slots = 0;
    unsigned multiplier = 0;
    if (!readU32(slots) || !readU32(multiplier))
        throw new CStrException("Statistic dictionary: table size and multiplier are missing");
    // The table size is stored twice and both copies must agree, as Hash uses one and the probing
    // the other. Zero slots are refused because both divide by the number.
    if (slots != offsetCount || slots == 0)
        throw new CStrException("Statistic dictionary: %u offsets for a table of %u slots", offsetCount, slots);
    std::vector<uint32_t> used;
    ValidatePacked(block, length, offsets, offsetCount, used);
    // The members change only from here on, after the last check that can throw for a damaged
    // body.
    m_block = block;
    m_blockSize = length;
    m_offsets = offsets;
    m_slotCount = offsetCount;
    m_usedSlots = std::move(used);
    ForgetKept();
    m_decoded.clear();
    m_size = slots;
    m_multiplier = multiplier;
    m_packed = true;
}

// Takes everything from the current position to the end of the stream as the body, so nothing else
// may follow it there. A header, if there is one, must have been read already.
bool CStatDictionary::ReadBody(FILE* file) {
    if (file == nullptr)
        return false;
    std::vector<BYTE> body(static_cast<size_t>(RemainingBytes(file)));
    if (!body.empty() && std::fread(body.data(), 1, body.size(), file) != body.size())
        throw new CStrException("Statistic dictionary: the body cannot be read");
    TakePackedBody(body.data(), body.size());
    m_file.Close();
    m_body = std::move(body);  // the bytes stay where they are
    return true;
}

bool CStatDictionary::WriteBinary(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return false;
    SetHeader();
    m_header.Write(f);
    try {
        WriteBody(f);
    } catch (...) {
        // WriteBody throws for an entry that does not fit the packed form; the file is closed
        // before the exception goes on.
        std::fclose(f);
        throw;
    }
    std::fclose(f);
    return true;
}

bool CStatDictionary::WriteBody(FILE* file) {
    if (file == nullptr)
        return false;
    // The filler byte occupies offset 0, so the first entry starts at 1 and 0 stays free to mean
    // an empty slot.
    std::vector<BYTE> block{0xFF};
    std::vector<int> offsets(m_size, 0);
    // A table that was never made has no elements while m_size is already set; the second test
    // covers that case and all offsets stay 0.
    for (unsigned i = 0; i < m_size && i < m_table.size(); ++i) {
        const CStatDictEntry* e = m_table[i];
        if (e == nullptr)
            continue;
        if (e->records.size() > kMaxPackedRecords)
            throw new CStrException("Statistic dictionary: \"%s\" has %zu records, at most %zu can be stored",
                                    e->word.GetString(), e->records.size(), kMaxPackedRecords);
        // The length of the stored word has a single byte.
        if (e->word.GetLength() > 255)
            throw new CStrException("Statistic dictionary: \"%s\" is longer than 255 bytes", e->word.GetString());
        // The offset is taken before the entry is appended. Going through the slots in order makes
        // the offsets rise, as ValidatePacked demands.
        offsets[i] = static_cast<int>(block.size());
        AppendScrambledString(e->word, block, 1);
        for (const CStatRecord& r : e->records) {
            block.push_back(r.firstClass);
            block.push_back(r.secondClass);
            block.push_back(static_cast<BYTE>(r.count & 0xFF));
            block.push_back(static_cast<BYTE>(r.count >> 8));
        }
    }
    // Writing the body begins only after the whole block is built, so an entry that is refused
    // above leaves no part of a body in the file.
    bool ok = WriteU32(file, static_cast<unsigned>(block.size()));
    ok = ok && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    ok = ok && WriteU32(file, m_size);
    for (int o : offsets)
        ok = ok && WriteU32(file, static_cast<unsigned>(o));
    // A reader needs this size and multiplier to reach the same slots through Hash.
    ok = ok && WriteU32(file, m_size) && WriteU32(file, m_multiplier);
    return ok;
}

// Each line is a word followed by tags with their counts, separated by single blanks: "dom N 12 V
// 3" adds 12 for N and 3 for V. A word that appears on several lines collects all its counts in
// one entry.
bool CStatDictionary::ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Reset(m_size, m_multiplier);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 999)
            line.resize(999);
        const size_t blank = line.find(' ');
        // A line without a blank, an empty one included, ends the reading; the lines after it are
        // not looked at, and the result is still true.
        if (blank == std::string::npos)
            break;
        const std::string word = line.substr(0, blank);
        size_t pos = blank + 1;
        while (pos < line.size()) {
            const size_t end = line.find(' ', pos);
            const std::string tag = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            // A last tag with no blank after it has no count and is dropped.
            if (end == std::string::npos)
                break;
            pos = end + 1;
            std::string second;
            const size_t bar = line.find('|', pos);
            const size_t nextBlank = line.find(' ', pos);
            if (bar != std::string::npos && (nextBlank == std::string::npos || bar < nextBlank)) {
                second = line.substr(pos, bar - pos);
                pos = bar + 1;
            }
            const size_t countEnd = line.find(' ', pos);
            const std::string count = line.substr(pos, countEnd == std::string::npos ? std::string::npos : countEnd - pos);
            pos = countEnd == std::string::npos ? line.size() : countEnd + 1;
            // Without a class map every tag becomes class 0, so the counts of a word fall together
            // in one record.
            const BYTE first = m_classMap != nullptr ? m_classMap->GetClassId(tag.c_str()) : 0;
            const BYTE other = m_classMap != nullptr && !second.empty() ? m_classMap->GetClassId(second.c_str()) : 0;
            AddCount(FindOrAdd(word.c_str()), first, other, static_cast<unsigned>(std::strtoul(count.c_str(), nullptr, 10)));
        }
    }
    return true;
}

bool CStatDictionary::WriteText(const char* path) {
    FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return false;
    for (CStatDictEntry* e : m_table) {
        if (e == nullptr)
            continue;
        std::vector<CStatRecord>& rs = e->records;
        for (size_t i = 0; i < rs.size(); ++i) {
            // A selection sort by falling count: 3, 9, 5 becomes 9, 3, 5 and then 9, 5, 3. It
            // reorders the records in the dictionary itself, which GetCount and AddCount do not
            // notice because they search by class pair.
            size_t best = i;
            for (size_t k = i + 1; k < rs.size(); ++k)
                if (rs[k].count > rs[best].count)
                    best = k;
            std::swap(rs[i], rs[best]);
        }
        std::fprintf(f, "%s ", e->word.GetString());
        for (size_t i = 0; i < rs.size(); ++i) {
            const CTagClassDef* d1 = m_classMap ? m_classMap->GetClassDef(rs[i].firstClass) : nullptr;
            if (i > 0)
                std::fprintf(f, " ");
            if (d1 == nullptr) {
                std::fprintf(f, "!ERROR");
            } else {
                std::fprintf(f, "%s", d1->GetName().GetString());
                if (rs[i].secondClass != 0) {
                    const CTagClassDef* d2 = m_classMap->GetClassDef(rs[i].secondClass);
                    std::fprintf(f, " | %s", d2 ? d2->GetName().GetString() : "");
                }
            }
            std::fprintf(f, " %u", rs[i].count);
        }
        std::fprintf(f, "\n");
    }
    std::fclose(f);
    return true;
}

// Lists how far each word of the table in memory lies from its hash slot, one word and its probe
// count to a line, which helps in judging a size and multiplier.
bool CStatDictionary::WriteProbeCounts(const char* path) const {
    FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return false;
    for (const CStatDictEntry* e : m_table)
        if (e != nullptr)
            std::fprintf(f, "%s %d\n", e->word.GetString(), GetProbeCount(e->word));
    std::fclose(f);
    return true;
}
