// The semantic data of the language modules: the semantic dictionary file,
// the English overlay with its two fixed classes and the class table.
#include "SemanticDictionary.h"

#include "ByteIo.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryTable.h"
#include "FileMapping.h"
#include "ScrambledText.h"
#include "StrException.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Answers whether a word or concept is a kind of another concept, from four parallel tables loaded
// from one binary file. Load decodes the bytes into new vectors and hands them to SetTables, which
// validates them before a question can use them. IsA follows parent links for a concept id; for a
// lexeme id it finds the block, then its entries, then follows the links of each concept found
// there. CSemantics puts an overlay before this net, so its fixed word classes are asked first and
// the rest passes through. CSemanticClasses is separate: it has its own archive format and a
// hierarchy built into the code.
constexpr const char kSemanticType[] = "Semantic Dictionary";
constexpr const char kSemanticVersion[] = "2.0";
// Bytes of one record in the file: an entry is a two-byte concept index, delta and reserved; a
// block is two int32 values. Load and Save both depend on these layouts.
constexpr int kEntrySize = 4;
constexpr int kBlockSize = 8;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// An empty vector counts as written, so fwrite is not called with a data pointer that may be null.
// A short write gives false.
bool WriteBytes(FILE* file, const std::vector<BYTE>& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

// ---- CSemanticDb ----------------------------------------------------------

CSemanticDb::CSemanticDb(const char* folder, const char* name) {
    // Folder "data" and name "Eng" give "data/EngSemantic.db"; a null argument counts as empty
    // text.
    const CString path = CString(folder ? folder : "") + "/" + (name ? name : "") + "Semantic.db";
    Load(path, name ? name : "");
}

// Emptying m_answers also makes the next lexeme question work out m_entriesOrdered again, so that
// flag needs no reset here. The header is kept.
void CSemanticDb::Clear() {
    m_answers.clear();
    m_entries.clear();
    m_blocks.clear();
    m_names.clear();
    m_parents.clear();
}

namespace {

// The bytes of a semantic dictionary read whole, taken field by field with
// the checks (and messages) of reading them from the file one by one.
class SemanticBytes {
public:
    // Borrows both the bytes and the path, so the mapping and the path text must outlive this
    // object.
    SemanticBytes(const BYTE* bytes, size_t size, const char* path) : m_bytes(bytes), m_size(size), m_path(path) {}

    size_t Remaining() const { return m_size - m_pos; }
    // Skip and Block move the position without a check. The caller must first have made sure,
    // through Remaining or Count, that the bytes are there; otherwise Remaining would wrap around
    // to a huge value.
    void Skip(size_t n) { m_pos += n; }
    // A count, checked so that count records of recordSize bytes remain.
    int Count(int recordSize, const char* what) {
        if (Remaining() < 4)
            throw new CStrException("%s: the %s count is cut off", m_path, what);
        const int count = ReadInt32(m_bytes + m_pos);
        m_pos += 4;
        // The product is taken in 64 bits. A count of 0x20000000 with 8-byte records is 2^32,
        // which would wrap to 0 in 32 bits and pass the test. A count that passes also bounds the
        // vector the caller then allocates.
        if (count < 0 || static_cast<long long>(count) * recordSize > static_cast<long long>(Remaining()))
            throw new CStrException("%s: %d %s do not fit the file", m_path, count, what);
        return count;
    }
    const BYTE* Block(size_t size) {
        const BYTE* p = m_bytes + m_pos;
        m_pos += size;
        return p;
    }
    // A scrambled text with a two-byte length, as ReadScrambledString reads it.
    CString Name() {
        if (Remaining() < 2)
            throw new CStrException("scrambled string: length field cut off by the end of the file");
        // The low byte comes first: bytes 05 01 give 0x0105, a length of 261.
        const size_t length = m_bytes[m_pos] | static_cast<size_t>(m_bytes[m_pos + 1]) << 8;
        m_pos += 2;
        if (length > Remaining())
            throw new CStrException("scrambled string of %u bytes runs past the end of the file",
                                    static_cast<unsigned>(length));
        // The text is copied before it is unscrambled, because UnscrambleBytes changes the bytes
        // in place and the mapped ones must stay as they are.
        std::string text(reinterpret_cast<const char*>(m_bytes + m_pos), length);
        m_pos += length;
        UnscrambleBytes(text.data(), text.size());
        return CString(std::move(text));
    }

private:
    const BYTE* m_bytes;
    size_t m_size;
    const char* m_path;
    size_t m_pos = 0;
};

}  // namespace

void CSemanticDb::Load(const char* path, const char* language) {
    Clear();
    // Set before the early returns, so GetHeader gives this text even when no file was loaded. It
    // is built from the constants and the language argument, not from the file.
    m_header.Set(kDataFileMaker, kSemanticType, kSemanticVersion, language ? language : "");
    if (!path)
        return;
    // Mapped whole: the many short names are read in place.
    platform::FileMapping whole;
    try {
        whole.Open(path);
    } catch (CFileException* e) {
        // A missing file leaves the dictionary empty; one that is there but
        // cannot be read is an error.
        const bool missing = e->m_cause == CFileException::fileNotFound;
        // The cause has to be read before Delete, which ends the life of the exception object.
        e->Delete();
        if (missing)
            return;
        throw new CStrException("%s: the file cannot be read", path);
    }
    // The tables are built in local vectors, and the members change only in SetTables. An error
    // halfway through the file therefore leaves the dictionary empty, and the exception goes on to
    // the caller, who must delete it.
    try {
        SemanticBytes bytes(whole.data(), whole.size(), path);
        // The header text is not compared: only its 256 bytes are skipped.
        if (bytes.Remaining() < CDataFileHeader::kSize)
            throw new CStrException("%s: the header is cut off", path);
        bytes.Skip(CDataFileHeader::kSize);
        // Each name takes at least its 2-byte length and its 2-byte parent.
        const int n = bytes.Count(4, "concepts");
        // Parents and entries store a concept index as int16_t, whose largest value is 32767, so
        // 0x8000 concepts (0 to 32767) are the most that can be addressed.
        if (n > 0x8000)
            throw new CStrException("%s: %d concepts do not fit a 16-bit index", path, n);
        std::vector<CString> names(static_cast<size_t>(n));
        for (CString& name : names)
            name = bytes.Name();
        // The parents have no count of their own in the file: there is one for each name. Their
        // room is tested here because Block does not test it.
        if (bytes.Remaining() < 2 * static_cast<size_t>(n))
            throw new CStrException("%s: the %s are cut off", path, "parents");
        const BYTE* parentBytes = bytes.Block(2 * static_cast<size_t>(n));
        std::vector<int16_t> parents(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            parents[i] = static_cast<int16_t>(parentBytes[2 * i] | parentBytes[2 * i + 1] << 8);

        const int m = bytes.Count(kBlockSize, "blocks");
        const BYTE* blockBytes = bytes.Block(kBlockSize * static_cast<size_t>(m));
        std::vector<Block> blocks(static_cast<size_t>(m));
        for (int i = 0; i < m; ++i)
            blocks[i] = {ReadInt32(&blockBytes[kBlockSize * i]), ReadInt32(&blockBytes[kBlockSize * i + 4])};

        const int k = bytes.Count(kEntrySize, "entries");
        const BYTE* entryBytes = bytes.Block(kEntrySize * static_cast<size_t>(k));
        std::vector<Entry> entries(static_cast<size_t>(k));
        for (int i = 0; i < k; ++i) {
            const BYTE* p = &entryBytes[kEntrySize * i];
            entries[i] = {static_cast<int16_t>(p[0] | p[1] << 8), p[2], p[3]};
        }
        SetTables(std::move(names), std::move(parents), std::move(blocks), std::move(entries));
    } catch (CStrException* e) {
        Clear();
        throw;
    }
}

// Checks what the lookups rely on: one parent per name, and parents and entry concepts inside the
// name table, so that they can be used as indexes. Throws at the first violation and changes
// nothing.
void CSemanticDb::Validate() const {
    const int n = static_cast<int>(m_names.size());
    if (m_parents.size() != m_names.size())
        throw new CStrException("semantic dictionary: %d names but %d parents", n, static_cast<int>(m_parents.size()));
    for (int i = 0; i < n; ++i)
        if (m_parents[i] < 0 || m_parents[i] >= n)
            throw new CStrException("semantic dictionary: concept %d has parent %d outside the %d concepts", i,
                                    m_parents[i], n);
    for (const Entry& e : m_entries)
        if (e.conceptIndex < 0 || e.conceptIndex >= n)
            throw new CStrException("semantic dictionary: an entry names concept %d outside the %d concepts",
                                    e.conceptIndex, n);
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const Block& block = m_blocks[b];
        // A start equal to the number of entries is allowed: it is a block without entries at the
        // end of the table.
        if (block.firstEntry < 0 || static_cast<size_t>(block.firstEntry) > m_entries.size())
            throw new CStrException("semantic dictionary: block %d starts at entry %d of %d", static_cast<int>(b),
                                    block.firstEntry, static_cast<int>(m_entries.size()));
        // LexemeIsA searches the blocks by firstLexeme and takes the next block's firstEntry as
        // the end of a block, so both must never fall. Equal values are allowed; two equal
        // firstEntry values make the earlier block empty.
        if (b > 0 && (block.firstLexeme < m_blocks[b - 1].firstLexeme ||
                      block.firstEntry < m_blocks[b - 1].firstEntry))
            throw new CStrException("semantic dictionary: block %d is out of order", static_cast<int>(b));
    }
}

void CSemanticDb::SetTables(std::vector<CString> names, std::vector<int16_t> parents, std::vector<Block> blocks,
                            std::vector<Entry> entries) {
    // Kept answers belong to the old tables and would be wrong for the new ones.
    m_answers.clear();
    m_names = std::move(names);
    m_parents = std::move(parents);
    m_blocks = std::move(blocks);
    m_entries = std::move(entries);
    try {
        Validate();
    } catch (CStrException*) {
        // Tables that fail the check are not kept, not even in part, so the lookups see either a
        // valid set or an empty one.
        Clear();
        throw;
    }
}

// Writes the fields in the order Load reads them: header, name count, names, parents, blocks with
// their count, entries with their count. A false return can leave a partly written file, since
// opening with "wb" has already emptied the old one.
bool CSemanticDb::Save(const char* path, const char* language) const {
    FilePtr file(path ? std::fopen(path, "wb") : nullptr);
    if (!file)
        return false;
    CDataFileHeader header;
    header.Set(kDataFileMaker, kSemanticType, kSemanticVersion, language ? language : "");
    if (!header.Write(file.get()) || !WriteFileInt32(file.get(), static_cast<int>(m_names.size())))
        return false;
    for (const CString& name : m_names)
        if (!WriteScrambledString(name, file.get(), 2))
            return false;
    std::vector<BYTE> bytes;
    // No count is written for the parents, because Load takes the name count for them. Each goes
    // out low byte first: 0x0123 becomes 23 01.
    for (int16_t p : m_parents) {
        bytes.push_back(static_cast<BYTE>(p));
        bytes.push_back(static_cast<BYTE>(static_cast<uint16_t>(p) >> 8));
    }
    AppendInt32(bytes, static_cast<int>(m_blocks.size()));
    for (const Block& b : m_blocks) {
        AppendInt32(bytes, b.firstLexeme);
        AppendInt32(bytes, b.firstEntry);
    }
    AppendInt32(bytes, static_cast<int>(m_entries.size()));
    for (const Entry& e : m_entries) {
        bytes.push_back(static_cast<BYTE>(e.conceptIndex));
        bytes.push_back(static_cast<BYTE>(static_cast<uint16_t>(e.conceptIndex) >> 8));
        bytes.push_back(e.delta);
        bytes.push_back(e.reserved);
    }
    return WriteBytes(file.get(), bytes);
}

CString CSemanticDb::GetName(int id) {
    // The mask drops the language and flag bits, so a full concept id and a bare index give the
    // same name.
    const size_t index = static_cast<size_t>(id & kIndexMask);
    return index < m_names.size() ? m_names[index] : CString();
}

// The names must be in strcmp order for the binary search to find them. A hit at index 5 gives
// 0x8000005. The fallback 1 lacks the concept flag, so IsA answers false when it is passed on as
// the ancestor.
int CSemanticDb::GetId(const char* name) {
    if (!name)
        return 1;
    // "N-person" looks up "person".
    if (name[0] && name[1] == '-')
        name += 2;
    const auto it = std::lower_bound(m_names.begin(), m_names.end(), name, [](const CString& a, const char* b) {
        return std::strcmp(a.GetString(), b) < 0;
    });
    if (it != m_names.end() && std::strcmp(it->GetString(), name) == 0)
        return static_cast<int>(it - m_names.begin()) | kConceptIdFlag;
    return 1;
}

bool CSemanticDb::IsAncestorIndex(int16_t ancestor, int16_t index) const {
    const int n = static_cast<int>(m_parents.size());
    // The chain is walked iteratively and at most kMaxDepth steps, so a parent
    // cycle in a damaged file ends the walk instead of the stack.
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        if (index == ancestor)
            return true;
        if (index < 0 || index >= n)
            return false;
        // A root is its own parent, which ends the walk. With parents {0, 0, 1}, index 2 goes 2,
        // 1, 0 and so reaches ancestor 0; asking whether index 0 has ancestor 2 stops at once with
        // false.
        const int16_t parent = m_parents[index];
        if (parent == index)
            return false;
        index = parent;
    }
    return false;
}

// Only an id with the concept flag can be an ancestor. A concept id is answered by its parent
// chain directly; a lexeme id goes through the table of kept answers and, on a miss, to LexemeIsA.
bool CSemanticDb::IsA(int id, int ancestor) {
    if (!(ancestor & kConceptIdFlag))
        return false;
    const int16_t ancestorIndex = static_cast<int16_t>(ancestor & 0xffff);
    if (id & kConceptIdFlag)
        return IsAncestorIndex(ancestorIndex, static_cast<int16_t>(id & 0xffff));
    if ((ancestor & 0xffff) == 0)
        return false;  // index 0 is the dummy concept
    // LexemeIsA steps back from the end of the blocks and so needs at least one block.
    if (m_blocks.empty())
        return false;
    // An empty answer table means that the tables are new or no lexeme was asked yet. The slots
    // and the order flag are set up together here, so the flag always belongs to the current
    // tables.
    if (m_answers.empty()) {
        m_answers.resize(kAnswersKept);
        m_entriesOrdered = EntriesOrdered();
    }
    const uint32_t h = (static_cast<uint32_t>(id) * 0x9E3779B1u) ^ (static_cast<uint32_t>(ancestor) * 0x85EBCA77u);
    // Shifting the 32-bit hash by 20 leaves 12 bits, 0 to 4095, one for each slot. kAnswersKept
    // must stay a power of two for the mask to work, and going above 4096 needs a smaller shift to
    // reach the added slots.
    Answer& answer = m_answers[(h >> 20) & (kAnswersKept - 1)];
    // Different questions can share a slot, so both full ids are compared; the newer question then
    // simply replaces the older. The known flag tells an unused slot from a question whose ids are
    // both 0.
    if (answer.known && answer.id == id && answer.ancestor == ancestor)
        return answer.holds;
    const bool holds = LexemeIsA(id, ancestor);
    answer = Answer{id, ancestor, holds, true};
    return holds;
}

bool CSemanticDb::LexemeIsA(int id, int ancestor) const {
    const int16_t ancestorIndex = static_cast<int16_t>(ancestor & 0xffff);
    const int lexeme = id & kIndexMask;
    // Finds the block that may hold the lexeme. With blocks starting at 100 and 300, lexeme 250
    // finds 300 and steps back to 100, lexeme 400 runs off the end and takes 300, and lexeme 50
    // lies before the first block and has no concept. As delta is one byte, a block reaches at
    // most 255 past its first number.
    auto it = std::lower_bound(m_blocks.begin(), m_blocks.end(), lexeme,
                               [](const Block& b, int l) { return b.firstLexeme < l; });
    if (it == m_blocks.end())
        --it;
    else if (it->firstLexeme > lexeme) {
        if (it == m_blocks.begin())
            return false;
        --it;
    }
    size_t begin = static_cast<size_t>(it->firstEntry);
    const size_t end = (it + 1 == m_blocks.end()) ? m_entries.size() : static_cast<size_t>((it + 1)->firstEntry);
    // The search needs entries that rise by number. Without that order the loop below walks the
    // block from its start.
    if (m_entriesOrdered && begin < end && end <= m_entries.size()) {
        // The entries before the lexeme's first one are skipped by a search.
        const long long first = it->firstLexeme;
        begin = static_cast<size_t>(
            std::partition_point(m_entries.begin() + static_cast<std::ptrdiff_t>(begin),
                                 m_entries.begin() + static_cast<std::ptrdiff_t>(end),
                                 [&](const Entry& e) { return first + e.delta < lexeme; }) -
            m_entries.begin());
    }
    for (size_t i = begin; i < end && i < m_entries.size(); ++i) {
        // Added in 64 bits, since firstLexeme comes from the file and may lie close to the int32
        // limit.
        const long long number = static_cast<long long>(it->firstLexeme) + m_entries[i].delta;
        if (number > lexeme)
            break;
        // A lexeme can have several entries, one per concept, so a concept that does not lead to
        // the ancestor does not end the loop.
        if (number == lexeme && IsAncestorIndex(ancestorIndex, m_entries[i].conceptIndex))
            return true;
    }
    return false;
}

// Compares neighbours only within a block, because delta starts afresh in the next one. Equal
// deltas count as ordered: they are several concepts of one lexeme.
bool CSemanticDb::EntriesOrdered() const {
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const size_t begin = static_cast<size_t>(m_blocks[b].firstEntry);
        const size_t end = b + 1 < m_blocks.size() ? static_cast<size_t>(m_blocks[b + 1].firstEntry) : m_entries.size();
        for (size_t i = begin + 1; i < end && i < m_entries.size(); ++i)
            if (m_entries[i].delta < m_entries[i - 1].delta)
                return false;
    }
    return true;
}

void CSemanticDb::GetRelated(int, int, std::vector<int>& related) { related.clear(); }

// ---- CSemanticOverlay -----------------------------------------------------

CSemanticOverlay::~CSemanticOverlay() { delete m_inner; }

void CSemanticOverlay::SetInner(CSemanticNet* inner) {
    // Without this test, setting the same net again would delete it and keep the dangling pointer.
    if (inner == m_inner)
        return;
    delete m_inner;
    m_inner = inner;
}

CString CSemanticOverlay::GetName(int id) { return m_inner ? m_inner->GetName(id) : CString("ERROR!"); }

int CSemanticOverlay::GetId(const char* name) { return m_inner ? m_inner->GetId(name) : 1; }

// A class found in the local list settles the question: an id not in its set gives false without
// asking the inner net, even if that net would say yes.
bool CSemanticOverlay::IsA(int id, int ancestor) {
    for (const LocalClass& local : m_localIndex)
        if (local.classId == ancestor)
            return local.members.count(id) != 0;
    return m_inner ? m_inner->IsA(id, ancestor) : false;
}

void CSemanticOverlay::GetRelated(int id, int ancestor, std::vector<int>& related) {
    if (m_inner)
        m_inner->GetRelated(id, ancestor, related);
    else
        related.clear();
}

void CSemanticOverlay::Reserved1() {
    if (m_inner)
        m_inner->Reserved1();
}

void CSemanticOverlay::Reserved2(int value) {
    if (m_inner)
        m_inner->Reserved2(value);
}

// Keeps m_local and m_localIndex in step. Each class has just one element in the list, which IsA
// depends on, as it stops at the first match. Adding the same pair twice changes nothing.
void CSemanticOverlay::AddIsA(int id, int classId) {
    m_local[classId].insert(id);
    for (LocalClass& local : m_localIndex)
        if (local.classId == classId) {
            local.members.insert(id);
            return;
        }
    m_localIndex.push_back({classId, {id}});
}

// ---- CSemantics -----------------------------------------------------------

const std::vector<const char*>& CSemantics::AdverbIdents() {
    static const std::vector<const char*> idents = {
        "I-EADV_that", "I-EADV_as", "I-EADV_very", "I-EADV_up", "I-EADV_down", "I-EADV_around",
        "I-EADV_off", "I-EADV_either", "I-EADV_round", "I-EADV_above", "I-EADV_by", "I-EADV_behind",
        "I-EADV_away", "I-EADV_below", "I-EADV_before", "I-EADV_out", "I-EADV_ahead", "I-EADV_approximately",
        "I-EADV_inasmuch", "I-EADV_sometime", "I-EADV_late", "I-EADV_early", "I-EADV_double", "I-EADV_apart",
        "I-EADV_too", "I-EADV_north", "I-EADV_west", "I-EADV_south", "I-EADV_east", "I-EADV_abroad",
        "I-EADV_fairly", "I-EADV_downhill", "I-EADV_why", "I-EADV_how", "I-EADV_when", "I-EADV_beforehand",
        "I-EADV_highly", "I-EADV_hard", "I-EADV_far", "I-EADV_everywhere", "I-EADV_anywhere",
        "I-EADV_elsewhere", "I-EADV_quite", "I-EADV_aside", "I-EADV_not", "I-EADV_back", "I-EADV_forward",
        "I-EADV_backward", "I-EADV_inland", "I-EADV_forth", "I-EADV_due", "I-EADV_right", "I-EADV_left",
        "I-EADV_pretty", "I-EADV_fast", "I-EADV_ago", "I-EADV_enough", "I-EADV_alone", "I-EADV_straight",
    };
    return idents;
}

const std::vector<const char*>& CSemantics::NounIdents() {
    static const std::vector<const char*> idents = {
        "I-ENOUN_time", "I-ENOUN_way", "I-ENOUN_second", "I-ENOUN_minute", "I-ENOUN_hour",
        "I-ENOUN_day", "I-ENOUN_morning", "I-ENOUN_afternoon", "I-ENOUN_evening", "I-ENOUN_Sunday",
        "I-ENOUN_Monday", "I-ENOUN_Tuesday", "I-ENOUN_Wednesday", "I-ENOUN_Thursday", "I-ENOUN_Friday",
        "I-ENOUN_Saturday", "I-ENOUN_weekend", "I-ENOUN_week", "I-ENOUN_month", "I-ENOUN_January",
        "I-ENOUN_February", "I-ENOUN_March", "I-ENOUN_April", "I-ENOUN_May", "I-ENOUN_June",
        "I-ENOUN_July", "I-ENOUN_August", "I-ENOUN_September", "I-ENOUN_October", "I-ENOUN_November",
        "I-ENOUN_December", "I-ENOUN_year", "I-ENOUN_century", "I-ENOUN_today", "I-ENOUN_yesterday",
        "I-ENOUN_tomorrow", "I-ENOUN_night", "I-ENOUN_moment",
    };
    return idents;
}

CSemantics::CSemantics(const char* folder) {
    // A damaged file leaves the English data without its inner net; the two
    // local classes still answer.
    CSemanticDb* db = nullptr;
    try {
        // When the constructor throws, the language frees the half-built object and db stays null,
        // so the handler only deletes the exception and makes an empty dictionary. A missing file
        // does not throw and already gives an empty one.
        db = new CSemanticDb(folder, "Eng");
    } catch (CStrException* e) {
        delete e;
        db = new CSemanticDb;
    }
    // Ownership of db passes to the overlay, whose destructor deletes it.
    SetInner(db);
    for (const char* ident : AdverbIdents())
        AddIsA(GetCategoryId(ident), kClassNonArbvxAdv);
    for (const char* ident : NounIdents())
        AddIsA(GetCategoryId(ident), kClassVxnNoun);
}

// ---- CSemanticClasses -----------------------------------------------------

namespace {

// (child, parent) pairs of the fixed class hierarchy, ended by {0, 0}.
constexpr int kClassPairs[][2] = {
    {7, 6},   {8, 6},   {9, 8},   {10, 6},  {11, 10}, {12, 11}, {13, 10}, {14, 12}, {14, 13}, {15, 6},
    {16, 15}, {17, 15}, {18, 17}, {21, 20}, {20, 17}, {20, 19}, {22, 18}, {22, 16}, {23, 15}, {23, 13},
    {19, 6},  {24, 19}, {25, 6},  {27, 25}, {26, 25}, {11, 26}, {26, 10}, {28, 7},  {28, 10}, {29, 28},
    {30, 29}, {31, 28}, {32, 7},  {32, 15}, {33, 15}, {34, 33}, {37, 35}, {36, 35}, {38, 37}, {38, 36},
    {39, 35}, {40, 39}, {40, 36}, {42, 40}, {43, 39}, {43, 37}, {45, 39}, {45, 43}, {45, 43}, {48, 37},
    {47, 36}, {0, 0},
};

}  // namespace

bool CSemanticClasses::IsSubclass(int child, int parent) { return IsSubclass(child, parent, 0); }

// Searches depth first, since a class can have several parents: 14 stands under both 12 and 13.
// For child 9 and parent 6, the pair {9, 8} does not match directly, but the call for 8 finds {8,
// 6} and gives true. A class is not its own subclass: no pair has 6 as child, so 6 under 6 is
// false.
bool CSemanticClasses::IsSubclass(int child, int parent, int depth) {
    // The table has no cycle; the bound only guards against one.
    if (depth > 64)
        return false;
    for (const auto& pair : kClassPairs) {
        if (pair[0] == 0 && pair[1] == 0)
            break;
        if (pair[0] == child && (pair[1] == parent || IsSubclass(pair[1], parent, depth + 1)))
            return true;
    }
    return false;
}

// Adds to the words already held; a record with the same id sequence replaces the earlier one. An
// exception partway leaves the words read up to then in the table.
bool CSemanticClasses::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead))
        return false;
    CArchive ar(&file, CArchive::load);
    const UINT words = ar.ReadCount(8);
    for (UINT w = 0; w < words; ++w) {
        const UINT idCount = ar.ReadCount(4);
        std::vector<int> word(idCount);
        for (int& id : word)
            ar >> id;
        const UINT classCount = ar.ReadCount(2);
        std::vector<int> classes(classCount);
        for (int& c : classes) {
            // Classes are stored as 16-bit values, so each is read into a short first; reading
            // straight into the int would take too many bytes from the stream.
            short value = 0;
            ar >> value;
            c = value;
        }
        m_words[word] = classes;
    }
    return true;
}

// The whole id sequence is the key, so order and length must match. As IsSubclass wants a proper
// ancestor, a word listed with class 8 belongs to class 6 but not to class 8 itself.
bool CSemanticClasses::BelongsToClass(const std::vector<int>& word, int classId) const {
    const auto it = m_words.find(word);
    if (it == m_words.end())
        return false;
    for (int c : it->second)
        if (IsSubclass(c, classId))
            return true;
    return false;
}
