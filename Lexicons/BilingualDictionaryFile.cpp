// The bilingual dictionary of a ".wrd" file: reading, writing, look-ups,
// translation choice, notes and the category label table.
#include "BilingualDictionaryFile.h"

#include "ByteIo.h"

#include "EngineOptions.h"
#include "ScrambledText.h"
#include "StrException.h"
#include "UserDictionaryManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// These strings reach the file through SetHeader and WriteBody only. ReadBody skips the header
// bytes, so changing them does not stop this class from reading files written earlier.
constexpr const char kDictionaryType[] = "Bilingual Dictionary";
constexpr const char kDictionaryVersion[] = "2.0";

// Callers test this before they index a table by category or narrow a category to the single byte
// an entry stores.
bool IsCategory(int category) { return category >= 0 && category < kBilingualCategoryCount; }

// A row's position must equal its code: GetDomainEntry indexes by code, while LookupDomainCategory
// walks the rows and returns the code field. The order also decides which row wins when labels
// repeat, as the empty one does.
const CDomainEntry kDomainTable[kBilingualCategoryCount] = {
    {0, "+econ"},    {1, "+biol"},     {2, "+hist"},    {3, "+inf"},      {4, "+med"},     {5, "+tech"},
    {6, "+coll"},    {7, "+geogr"},    {8, "+phys"},    {9, "+legal"},    {10, "+milit"},  {11, "+arch"},
    {12, "+mus"},    {13, "+math"},    {14, "+sport"},  {15, "+vulgar"},  {16, "+ling"},   {17, "+astr"},
    {18, "+geolog"}, {19, "+chem"},    {20, "+archeol"}, {21, "+bibl"},   {22, "+philos"}, {23, "+trading"},
    {24, "+contemp"}, {25, "+play"},   {26, "+culin"},  {27, "+tender"},  {28, "+poet"},   {29, "+rel"},
    {30, "+agricul"}, {31, "+indir"},  {32, "+art"},    {33, "+amer"},    {34, ""},        {35, "+t"},
    {36, "+n"},      {37, "+r"},       {38, "+alt"},    {39, "+comp"},    {40, ""},        {41, ""},
};

// Row d holds d six times, except row 33 (33, then 34) and row 34 (34 only).
struct DomainGroups {
    int rows[35][6];
    constexpr DomainGroups() : rows() {
        // The condition touches only row 33, giving 33, 34, 34, 34, 34, 34. Row 5, for example,
        // becomes 5 six times.
        for (int d = 0; d < 35; ++d)
            for (int k = 0; k < 6; ++k)
                rows[d][k] = (d == 33 && k > 0) ? 34 : d;
    }
};
// Being constexpr, the table exists before any start-up code runs, and GetDomainGroup can hand out
// pointers into it that stay valid for the whole run.
constexpr DomainGroups kDomainGroups;

// ---- little-endian file fields ------------------------------------------

// Reads exactly size bytes; grows the buffer in steps so that a damaged size
// field costs no more memory than the file holds.
bool ReadBytes(FILE* file, size_t size, std::vector<BYTE>& out) {
    // With 1 MiB steps, a size of 2.5 MiB is read as 1, 1 and 0.5 MiB. A size of 0 skips the loop
    // and succeeds with an empty buffer.
    constexpr size_t kStep = 1 << 20;
    out.clear();
    while (out.size() < size) {
        const size_t chunk = std::min(kStep, size - out.size());
        const size_t old = out.size();
        // The resize may move the buffer, so the read address below is worked out again from
        // data() in each round.
        out.resize(old + chunk);
        if (std::fread(out.data() + old, 1, chunk, file) != chunk) {
            // A short read leaves nothing behind, so a caller cannot take part of a block for the
            // whole.
            out.clear();
            return false;
        }
    }
    return true;
}

// Bytes read for parsing only: not filled with zeros first.
struct RawBytes {
    // No length is kept here; the reader must stay within the count times record size it asked
    // for.
    std::unique_ptr<BYTE[]> bytes;
    const BYTE* data() const { return bytes.get(); }
};

// ReadBytes into raw bytes: in one read when the file is known to hold them,
// else as ReadBytes does.
bool ReadRawBytes(FILE* file, size_t size, RawBytes& out) {
    // A stream that cannot tell its position gives -1 here, which leads to the stepwise read
    // further down.
    const long at = std::ftell(file);
    long end = -1;
    if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        end = std::ftell(file);
        if (std::fseek(file, at, SEEK_SET) != 0)
            end = -1;
    }
    if (end >= at && at >= 0) {
        // This test comes before the allocation. With 100 bytes left in the file, a count of 1000
        // entries asks for 12000 bytes and fails here without taking any memory.
        if (size > static_cast<size_t>(end - at))
            return false;
        // A size of 0 still allocates one byte, so data() is not null after a successful read.
        out.bytes.reset(new BYTE[size == 0 ? 1 : size]);
        return size == 0 || std::fread(out.bytes.get(), 1, size, file) == size;
    }
    std::vector<BYTE> read;
    if (!ReadBytes(file, size, read))
        return false;
    out.bytes.reset(new BYTE[read.empty() ? 1 : read.size()]);
    std::copy(read.begin(), read.end(), out.bytes.get());
    return true;
}

// Reads an int32; 0 read bytes means the end of the file (atEnd set), 1 to 3
// a cut-off field.
bool ReadInt32Field(FILE* file, int& value, bool* atEnd = nullptr) {
    size_t got = 0;
    // The byte count is what separates a clean end from a cut field, since both make the read
    // fail. ReadBody relies on this to accept a file without notes.
    const bool ok = ReadFileInt32(file, value, &got);
    if (atEnd)
        *atEnd = got == 0;
    return ok;
}

// The cast keeps the bit pattern, so ids with the top bit set stay large numbers and sort after
// the others: the bytes FF FF FF FF give 4294967295, not -1.
DWORD GetUInt32(const BYTE* p) { return static_cast<DWORD>(ReadInt32(p)); }

// The lowest byte goes first whatever the machine's own order: 0x01020304 is stored as 04 03 02
// 01, the form GetUInt32 reads back.
void PutUInt32(std::vector<BYTE>& out, DWORD value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

bool WriteBuffer(FILE* file, const std::vector<BYTE>& bytes) {
    // An empty buffer counts as written. The test also avoids handing fwrite the data() of an
    // empty vector, which may be null.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteInt32(FILE* file, DWORD value) {
    std::vector<BYTE> b;
    PutUInt32(b, value);
    return WriteBuffer(file, b);
}

// Reads a block size and the block; false when either is not in the file.
bool ReadBlock(FILE* file, std::vector<BYTE>& block) {
    int size = 0;
    // The size is read as signed, so a negative one must be refused before the cast turns it into
    // a huge unsigned value.
    if (!ReadInt32Field(file, size) || size < 0)
        return false;
    return ReadBytes(file, static_cast<size_t>(size), block);
}

// Reads a record count and its records; every record's text must lie whole
// inside its note block.
bool ReadNoteRecords(FILE* file, const std::vector<BYTE>& block, std::vector<CBilingualNoteRecord>& records) {
    // The block must already be loaded, because each record's offset is checked against it.
    // GetNotes later follows the offsets without checking them again.
    int count = 0;
    if (!ReadInt32Field(file, count) || count < 0)
        return false;
    RawBytes raw;
    if (!ReadRawBytes(file, static_cast<size_t>(count) * CBilingualDictionaryFile::kNoteRecordSize, raw))
        return false;
    records.clear();
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE* p = raw.data() + static_cast<size_t>(i) * CBilingualDictionaryFile::kNoteRecordSize;
        CBilingualNoteRecord record;
        record.source = GetUInt32(p);
        record.target = GetUInt32(p + 4);
        record.category = p[8];
        // The offset starts at byte 12 because bytes 9 to 11 are padding after the one-byte
        // category.
        record.offset = GetUInt32(p + 12);
        const size_t offset = record.offset;
        // The order of the two tests matters: with an offset past the end, the unsigned
        // subtraction would wrap to a huge value. The 2 is the width of the length field read
        // next.
        if (offset > block.size() || block.size() - offset < 2)
            return false;
        // The length is stored low byte first: the bytes 05 01 mean 0x0105, or 261.
        const size_t length = static_cast<size_t>(block[offset]) | static_cast<size_t>(block[offset + 1]) << 8;
        // In a block of 10 bytes, a record at offset 4 has its length field in bytes 4 and 5, so
        // its text may be at most 4 bytes long.
        if (length > block.size() - offset - 2)
            return false;
        records.push_back(record);
    }
    // Look-ups need the records ordered by source; a source's records keep
    // their order. Files the build writes are in order already.
    auto bySource = [](const CBilingualNoteRecord& a, const CBilingualNoteRecord& b) { return a.source < b.source; };
    if (!std::is_sorted(records.begin(), records.end(), bySource))
        std::stable_sort(records.begin(), records.end(), bySource);
    return true;
}

// The layout must match ReadNoteRecords: a count, then for each record 4 + 4 + 1 + 3 + 4 = 16
// bytes. The three zeros keep the offset at byte 12.
bool WriteNoteRecords(FILE* file, const std::vector<CBilingualNoteRecord>& records) {
    std::vector<BYTE> out;
    PutUInt32(out, static_cast<DWORD>(records.size()));
    for (const CBilingualNoteRecord& r : records) {
        PutUInt32(out, r.source);
        PutUInt32(out, r.target);
        out.push_back(r.category);
        out.insert(out.end(), 3, 0);
        PutUInt32(out, r.offset);
    }
    return WriteBuffer(file, out);
}

// The object comes from new and is not kept here, so it belongs to whoever calls the factory.
CBilingualDictionary* CreateBilingualDictionary() { return new CBilingualDictionaryFile; }

}  // namespace

// ---- construction and files ----------------------------------------------

CBilingualDictionaryFile::CBilingualDictionaryFile() : m_statistics(std::make_unique<CDomainStatistics>()) {}

CBilingualDictionaryFile::~CBilingualDictionaryFile() = default;

void CBilingualDictionaryFile::Clear() {
    // The notes point at entries; without the entries they would hang loose.
    ClearAll();
}

// The members go together: m_ranges holds positions in m_entries, and the note records hold
// offsets into the note blocks. The header and the statistics are left as they are.
void CBilingualDictionaryFile::ClearAll() {
    m_entries.clear();
    m_ranges.clear();
    m_firstNotes.clear();
    m_secondNotes.clear();
    m_firstNoteRecords.clear();
    m_secondNoteRecords.clear();
}

void CBilingualDictionaryFile::SetHeader(const char* pairName) {
    m_header.Set(kDataFileMaker, kDictionaryType, kDictionaryVersion, pairName ? pairName : "");
}

int CBilingualDictionaryFile::ReadBody(FILE* file) {
    if (!file)
        return -1;
    // Old contents go first, so a failure while reading the entries leaves the dictionary empty
    // without further work.
    ClearAll();
    // The header is skipped: a file with another header but this layout reads.
    std::vector<BYTE> raw;
    if (!ReadBytes(file, CDataFileHeader::kSize, raw))
        return -1;
    int count = 0;
    // A count of 0 is a failure too: a file must hold at least one entry.
    if (!ReadInt32Field(file, count) || count <= 0)
        return -1;
    RawBytes entries;
    if (!ReadRawBytes(file, static_cast<size_t>(count) * kEntrySize, entries))
        return -1;
    m_ranges.clear();
    m_entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE* p = entries.data() + static_cast<size_t>(i) * kEntrySize;
        // The category byte is taken as it stands, without a range check, so an entry may carry
        // any value from 0 to 255.
        m_entries.push_back({GetUInt32(p), GetUInt32(p + 4), p[8]});
    }
    // Look-ups search by source id; an unsorted file would hide entries.
    // Files the build writes are in order already.
    auto bySource = [](const CBilingualEntry& a, const CBilingualEntry& b) { return a.source < b.source; };
    // The sort must be stable, because the index given to GetTranslation counts a source's entries
    // in their stored order.
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), bySource))
        std::stable_sort(m_entries.begin(), m_entries.end(), bySource);

    bool atEnd = false;
    int firstSize = 0;
    // No bytes at all here means a file without notes, which is complete. One to three bytes mean
    // a cut field, and then the entries already read are dropped as well.
    if (!ReadInt32Field(file, firstSize, &atEnd)) {
        if (atEnd)
            return 0;  // a file may end right after its entries
        ClearAll();
        return -1;
    }
    // The reads follow the file order: first block, second block, first records, second records.
    // The && chain stops at the first failure, and both blocks are in memory before the records
    // that are checked against them.
    const bool notesRead = firstSize >= 0 && ReadBytes(file, static_cast<size_t>(firstSize), m_firstNotes) &&
                           ReadBlock(file, m_secondNotes) && ReadNoteRecords(file, m_firstNotes, m_firstNoteRecords) &&
                           ReadNoteRecords(file, m_secondNotes, m_secondNoteRecords);
    if (!notesRead) {
        ClearAll();
        return -1;
    }
    return 0;
}

// Writes the parts in the order ReadBody expects. A change of layout has to be made in both
// methods and in kEntrySize or kNoteRecordSize.
int CBilingualDictionaryFile::WriteBody(FILE* file) {
    if (!file)
        return -1;
    if (!m_header.Write(file))
        return -1;
    std::vector<BYTE> out;
    // Four bytes for the count and twelve for each entry, so 1000 entries reserve 12004 bytes and
    // the buffer does not grow in the loop.
    out.reserve(4 + m_entries.size() * kEntrySize);
    PutUInt32(out, static_cast<DWORD>(m_entries.size()));
    for (const CBilingualEntry& e : m_entries) {
        PutUInt32(out, e.source);
        PutUInt32(out, e.target);
        out.push_back(e.category);
        // The padding brings an entry to 4 + 4 + 1 + 3 = 12 bytes, the kEntrySize that ReadBody
        // steps by.
        out.insert(out.end(), 3, 0);
    }
    if (!WriteBuffer(file, out))
        return -1;
    // The sizes and counts are written even without notes: four zero fields, 16 bytes in all,
    // which ReadBody accepts as empty blocks and arrays.
    if (!WriteInt32(file, static_cast<DWORD>(m_firstNotes.size())) || !WriteBuffer(file, m_firstNotes) ||
        !WriteInt32(file, static_cast<DWORD>(m_secondNotes.size())) || !WriteBuffer(file, m_secondNotes) ||
        !WriteNoteRecords(file, m_firstNoteRecords) || !WriteNoteRecords(file, m_secondNoteRecords))
        return -1;
    return 0;
}

int CBilingualDictionaryFile::Open(const char* pairName, const char* path) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    SetHeader(pairName);
    // A path that is null or cannot be opened arrives as a null file, which ReadBody answers with
    // -1.
    const int result = ReadBody(file);
    if (file)
        std::fclose(file);
    if (result != 0)
        return -1;
    // Resetting first keeps a second Open from adding to the counts of the dictionary before it.
    // After a failed read the priors are not touched.
    m_statistics->ResetPriors();
    // Counted by category first: the entries are many, the categories few.
    int perCategory[256] = {};
    for (const CBilingualEntry& e : m_entries)
        ++perCategory[static_cast<BYTE>(e.category)];
    for (int category = 0; category < 256; ++category)
        m_statistics->CountPrior(category, perCategory[category]);
    return 0;
}

int CBilingualDictionaryFile::Save(const char* pairName, const char* path) {
    FILE* file = path ? std::fopen(path, "wb") : nullptr;
    SetHeader(pairName);
    int result = WriteBody(file);
    // Closing writes out what is still buffered, so an error may show only here and must turn the
    // result into a failure.
    if (file && std::fclose(file) != 0)
        result = -1;
    return result;
}

// ---- look-ups --------------------------------------------------------------

std::pair<size_t, size_t> CBilingualDictionaryFile::FindSource(DWORD sourceId) const {
    // The slots are made on first use. Code that changes the entries can therefore drop all kept
    // answers with m_ranges.clear(). This const method writes to m_ranges, so calls from several
    // threads need a lock outside it.
    if (m_ranges.empty())
        m_ranges.resize(kRangesKept);
    // The product wraps at 32 bits and the shift by 20 keeps its top 12 bits, a slot from 0 to
    // 4095: source 1 goes to slot 2531, source 2 to slot 966. The shift and kRangesKept belong
    // together, and the mask needs kRangesKept to be a power of two.
    SourceRange& kept = m_ranges[(static_cast<uint32_t>(sourceId) * 0x9E3779B1u) >> 20 & (kRangesKept - 1)];
    // Two sources may share a slot, so the id is compared; the later one simply replaces the
    // earlier. The known flag keeps an unused slot from passing as an answer for source 0.
    if (kept.known && kept.source == sourceId)
        return {kept.first, kept.last};
    auto first = std::lower_bound(m_entries.begin(), m_entries.end(), sourceId,
                                  [](const CBilingualEntry& e, DWORD s) { return e.source < s; });
    auto last = first;
    while (last != m_entries.end() && last->source == sourceId)
        ++last;
    const size_t begin = static_cast<size_t>(first - m_entries.begin());
    const size_t end = static_cast<size_t>(last - m_entries.begin());
    // A source without entries is kept as well, as an empty range at the place where it would be
    // inserted.
    kept = SourceRange{sourceId, static_cast<uint32_t>(begin), static_cast<uint32_t>(end), true};
    return {begin, end};
}

// The index counts only entries that match the category, and the general category matches every
// entry. If a source has categories 4, 5, 4 at positions 10, 11, 12, index 1 gives 12 in category
// 4 but 11 in the general one.
long long CBilingualDictionaryFile::FindTranslation(DWORD sourceId, int index, int category) const {
    if (!IsCategory(category) || index < 0)
        return -1;
    const auto [first, last] = FindSource(sourceId);
    int seen = 0;
    for (size_t i = first; i < last; ++i) {
        if (category != kBilingualGeneralCategory && m_entries[i].category != category)
            continue;
        if (seen++ == index)
            return static_cast<long long>(i);
    }
    return -1;
}

int CBilingualDictionaryFile::GetTranslationCount(DWORD sourceId, int category) const {
    if (!IsCategory(category))
        return 0;
    const auto [first, last] = FindSource(sourceId);
    // The general category counts all of the source's entries, not just those stored under it, in
    // step with FindTranslation.
    if (category == kBilingualGeneralCategory)
        return static_cast<int>(last - first);
    int count = 0;
    for (size_t i = first; i < last; ++i)
        count += m_entries[i].category == category;
    return count;
}

DWORD CBilingualDictionaryFile::GetTranslation(DWORD sourceId, int index, int category) const {
    const long long i = FindTranslation(sourceId, index, category);
    // 0 stands for no translation; ChooseTranslation tests for it to decide whether to go on.
    return i < 0 ? 0 : m_entries[static_cast<size_t>(i)].target;
}

CBilingualTranslation CBilingualDictionaryFile::GetTranslationEntry(DWORD sourceId, int index, int category) const {
    const long long i = FindTranslation(sourceId, index, category);
    if (i < 0)
        return {};
    const CBilingualEntry& e = m_entries[static_cast<size_t>(i)];
    return {e.target, e.category};
}

bool CBilingualDictionaryFile::IsTranslation(DWORD sourceId, DWORD targetId, int category) const {
    if (!IsCategory(category))
        return false;
    const auto [first, last] = FindSource(sourceId);
    for (size_t i = first; i < last; ++i)
        if (m_entries[i].target == targetId &&
            (category == kBilingualGeneralCategory || m_entries[i].category == category))
            return true;
    return false;
}

// Tries the preferred domains in order, then the asked category, then any category. The first
// non-zero target wins, so the order of the domain list decides between several matches.
DWORD CBilingualDictionaryFile::ChooseTranslation(DWORD sourceId, int index, int category) {
    if (sourceId == 0 || !IsCategory(category))
        return 0;
    const std::vector<int> preferred = g_AutoContext ? m_statistics->GetActiveDomainList() : g_Contexts;
    for (int d : preferred) {
        if (d < 0 || d >= CDomainStatistics::kDomainCount)
            continue;
        // A word's own senses are no evidence of its text's domain: "wiersz"
        // (a poem, and a line of a file) does not make its sentence technical.
        if (g_AutoContext && !OtherWordsCount(sourceId, d))
            continue;
        // The index counts within domain d alone, so index 1 finds something only in a domain that
        // holds two of the source's translations. Asked for category 4 with domain 5 preferred, a
        // target found in 5 is kept only if the source has the same target under 4 too.
        DWORD t = GetTranslation(sourceId, index, d);
        // A domain's translation must still fit the category the caller asked.
        if (t != 0 && category != kBilingualGeneralCategory && d != category &&
            !IsTranslation(sourceId, t, category))
            t = 0;
        if (t != 0)
            return t;
    }
    // The index is not adjusted between the two steps. With one entry in category 4 and index 1,
    // the first look-up finds nothing and the second takes the source's second entry, whatever its
    // category.
    DWORD t = GetTranslation(sourceId, index, category);
    if (t == 0)
        t = GetTranslation(sourceId, index, kBilingualGeneralCategory);
    return t;
}

bool CBilingualDictionaryFile::OtherWordsCount(DWORD sourceId, int domain) const {
    const auto [first, last] = FindSource(sourceId);
    int own = 0;
    for (size_t i = first; i < last; ++i)
        if (m_entries[i].category == domain)
            ++own;
    // The comparison is strict: when the text count is 6 and the source's own share is also 6, no
    // other word supports the domain, while a count of 7 would be enough.
    return m_statistics->GetTextCount(domain) > m_statistics->GetOwnCount(sourceId, domain, own);
}

// The category must match exactly. Unlike in IsTranslation, the general category is no wildcard
// here, so notes and the duplicate test of AddTranslation concern one particular entry.
int CBilingualDictionaryFile::FindEntryIndex(DWORD sourceId, DWORD targetId, int category) const {
    if (!IsCategory(category))
        return -1;
    const auto [first, last] = FindSource(sourceId);
    for (size_t i = first; i < last; ++i)
        if (m_entries[i].target == targetId && m_entries[i].category == category)
            return static_cast<int>(i);
    return -1;
}

bool CBilingualDictionaryFile::AddTranslation(DWORD sourceId, DWORD targetId, int category) {
    // Only the same source, target and category together count as a duplicate; the same target may
    // be added again under another category.
    if (!IsCategory(category) || FindEntryIndex(sourceId, targetId, category) >= 0)
        return false;
    // The end of the range is the insertion point that keeps the entries sorted, also for a new
    // source: with sources 3, 3, 7, both another 3 and a first 5 go in at position 2.
    const size_t after = FindSource(sourceId).second;
    // This must come after the FindSource call, which stores its answer again. Cleared earlier,
    // that range would outlive the insertion and miss the new entry.
    m_ranges.clear();
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(after),
                     {sourceId, targetId, static_cast<BYTE>(category)});
    // Keeps the priors in step with the entries, as Open does for those read from the file.
    m_statistics->CountPrior(category);
    return true;
}

// ---- notes -----------------------------------------------------------------

bool CBilingualDictionaryFile::AddNote(std::vector<BYTE>& block, std::vector<CBilingualNoteRecord>& records,
                                       DWORD sourceId, DWORD targetId, int category, const char* text) {
    if (FindEntryIndex(sourceId, targetId, category) < 0)
        return false;
    // Offsets are 32-bit in the file.
    if (block.size() > 0xFFFFFFFFu - 0x10001u)
        return false;
    // Taken before the append, so that it points at the new note's length field.
    const DWORD offset = static_cast<DWORD>(block.size());
    // The 2 is the width of the length field and must agree with GetNotes and with the check in
    // ReadNoteRecords.
    AppendScrambledString(text, block, 2);
    auto first = std::lower_bound(records.begin(), records.end(), sourceId,
                                  [](const CBilingualNoteRecord& r, DWORD s) { return r.source < s; });
    auto position = first;
    // The end of the array doubles as "no earlier note on this entry".
    auto afterSame = records.end();
    while (position != records.end() && position->source == sourceId) {
        if (position->target == targetId && position->category == category)
            afterSame = position + 1;
        ++position;
    }
    // A new note goes right after the entry's last one, else after all notes of the source: with
    // notes on targets A, B, one more on A gives A, A, B. If the entry's last note closes the
    // array, afterSame equals the end and looks unset, but position has then reached the end as
    // well.
    if (afterSame != records.end())
        position = afterSame;
    records.insert(position, {sourceId, targetId, static_cast<BYTE>(category), offset});
    return true;
}

CString CBilingualDictionaryFile::GetNotes(const std::vector<BYTE>& block,
                                           const std::vector<CBilingualNoteRecord>& records, DWORD sourceId,
                                           DWORD targetId, int category) const {
    CString notes;
    if (FindEntryIndex(sourceId, targetId, category) < 0)
        return notes;
    auto it = std::lower_bound(records.begin(), records.end(), sourceId,
                               [](const CBilingualNoteRecord& r, DWORD s) { return r.source < s; });
    // A flag rather than a test for empty text, so that an empty first note still gets its
    // separator: an empty note and "b" give a line break followed by "b".
    bool any = false;
    for (; it != records.end() && it->source == sourceId; ++it) {
        if (it->target != targetId || it->category != category)
            continue;
        // Offsets were checked when the file was read and are made by AddNote.
        const BYTE* cursor = block.data() + it->offset;
        CString text;
        ExtractScrambledString(text, cursor, block.data() + block.size(), 2);
        if (any)
            notes += "\n";
        notes += text;
        any = true;
    }
    return notes;
}

bool CBilingualDictionaryFile::AddFirstNote(DWORD sourceId, DWORD targetId, int category, const char* text) {
    // A block and its records must come from the same pair, since the offsets mean nothing in the
    // other block. The three methods below keep to this too.
    return AddNote(m_firstNotes, m_firstNoteRecords, sourceId, targetId, category, text);
}

bool CBilingualDictionaryFile::AddSecondNote(DWORD sourceId, DWORD targetId, int category, const char* text) {
    return AddNote(m_secondNotes, m_secondNoteRecords, sourceId, targetId, category, text);
}

CString CBilingualDictionaryFile::GetFirstNotes(DWORD sourceId, DWORD targetId, int category) const {
    return GetNotes(m_firstNotes, m_firstNoteRecords, sourceId, targetId, category);
}

CString CBilingualDictionaryFile::GetSecondNotes(DWORD sourceId, DWORD targetId, int category) const {
    return GetNotes(m_secondNotes, m_secondNoteRecords, sourceId, targetId, category);
}

// ---- category labels -------------------------------------------------------

int LookupDomainCategory(const char* label) {
    const CString text(label);
    // The whole label is compared, plus sign included, so "+ECON" finds 0 but "econ" falls through
    // to the general category.
    for (const CDomainEntry& row : kDomainTable)
        if (text.CompareNoCase(row.label) == 0)
            return row.code;
    return kBilingualGeneralCategory;
}

const CDomainEntry& GetDomainEntry(int code) {
    // The row lives in a static table, so the reference stays valid and needs no release.
    return kDomainTable[IsCategory(code) ? code : kBilingualGeneralCategory];
}

const int* GetDomainGroup(int code) {
    // The result points at six ints in kDomainGroups. Row 34 holds only 34, which makes it the
    // neutral answer for other codes.
    return kDomainGroups.rows[code >= 0 && code < CDomainStatistics::kDomainCount ? code : 34];
}

void RegisterBilingualDictionary() {
    SetBilingualDictionaryFactory(&CreateBilingualDictionary);
    // The function itself is handed over, not its present result, so the domains are asked for
    // when a look-up needs them.
    SetUserDictActiveDomainsProvider(&GetCurrentActiveDomains);
}
