// The packed verb-frame database: reading the index, unpacking frames on
// demand, the queries, and the builder that writes the data and index files.
#include "UnPackDb.h"

#include "ByteIo.h"
#include "CArchive.h"
#include "CFile.h"
#include "ModuleFactories.h"
#include "ParseTree.h"
#include "Path.h"
#include "StrException.h"
#include "Transducer.h"
#include "TreeStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(CUnPackDB, CObject, 1)

namespace {

// ReadIndex sets this bit in every record id. It lies outside kLexemeIndexBits, so masking removes
// it again: 0x200123 & 0xFFFFF gives the key 0x123.
constexpr int kStoredIdBit = 0x200000;
constexpr int kEnglishLanguage = 0x20000000;
constexpr int kLexemeIndexBits = 0xFFFFF;

// One hook shared by all databases. While it is null, FindEntries treats every id as unregistered,
// so only records with an empty id list can apply.
ParseStateLexemeTest g_parseStateTest = nullptr;

// The English module opens its verb frames through these.
CUnPackDB* OpenVerbFrameDb(const char* phr, const char* idx, const char* quick) {
    return new CUnPackDB(phr, idx, quick);
}
void DeleteVerbFrameDb(CUnPackDB* db) { delete db; }
// The initialiser runs with this file's static initialisation, so no explicit call is needed to
// register the pair.
const bool g_registered = [] {
    SetVerbFrameDbFactory(&OpenVerbFrameDb, &DeleteVerbFrameDb);
    return true;
}();

// Low byte first on any host, so 0x123 is stored as 23 01 00 00. Both the index and the data file
// are made of such words, apart from the flag bytes and the packed trees.
void WriteInt(CFile& file, int value) {
    BYTE b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
    file.Write(b, 4);
}

// Opens an existing file for reading; null when it does not exist (a missing
// database is empty). Any other failure throws.
CFile* OpenExisting(const char* path) {
    // A null path is handled like a missing file, so a database can be opened without one of its
    // files.
    if (!path) return nullptr;
    auto file = std::make_unique<CFile>();
    CFileException error;
    // shareDenyNone leaves the file open to other handles; the constructor itself opens the data
    // path a second time for the mapping.
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error)) {
        if (error.m_cause == CFileException::fileNotFound) return nullptr;
        AfxThrowFileException(error.m_cause, error.m_lOsError, path);
    }
    return file.release();
}

// Truncates an existing file. The caller owns the result, and the unique_ptr frees the object if
// opening throws.
CFile* CreateFile(const char* path) {
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, path);
    return file.release();
}

// Lexeme indexes of the leaves that have a lexeme, left to right.
std::vector<int> LeafLexemes(CParseTree* tree) {
    // Masking drops the language and other high bits, so 0x20000123 becomes 0x123, and leaves
    // whose index is then 0 are skipped. The ids do not carry kStoredIdBit, which is added when
    // the index is read back.
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    std::vector<int> ids;
    for (CParseTree* leaf : leaves)
        if (int id = leaf->GetLexemeId() & kLexemeIndexBits) ids.push_back(id);
    return ids;
}

}  // namespace

void SetParseStateLexemeTest(ParseStateLexemeTest test) { g_parseStateTest = test; }
ParseStateLexemeTest GetParseStateLexemeTest() { return g_parseStateTest; }

// An entry owns its tree. Code that takes or deletes the tree itself must set m_pTree to null, as
// Add does.
CUnPackEntry::~CUnPackEntry() { delete m_pTree; }

// Starts an empty database for building. CreateDataFile must come before Add, and both files must
// exist before SaveIndex.
CUnPackDB::CUnPackDB() { (void)g_registered; }

CUnPackDB::CUnPackDB(const char* dataPath, const char* indexPath, const char* quickIndexPath) {
    m_pDataFile = OpenExisting(dataPath);
    // The destructor does not run when a constructor throws, so the raw pointers have to be
    // released in the handler before the exception goes on.
    try {
        if (m_pDataFile) m_dataMap.Open(dataPath);
        m_pIndexFile = OpenExisting(indexPath);
        ReadIndex();
        // Has to follow ReadIndex, because it replaces the group offsets that ReadIndex needs with
        // record numbers.
        NumberRecords();
        // The quick index is optional; without it QuickLookup returns false and the other queries
        // work as usual.
        if (quickIndexPath && platform::FileExists(quickIndexPath)) {
            m_pQuickIndex = new CTransducer();
            m_pQuickIndex->Open(quickIndexPath, 0);
            m_pQuickOutput = new CTransducerOutput();
        }
    } catch (...) {
        delete m_pQuickIndex;
        m_pQuickIndex = nullptr;
        delete m_pIndexFile;
        m_pIndexFile = nullptr;
        delete m_pDataFile;
        m_pDataFile = nullptr;
        throw;
    }
}

CUnPackDB::~CUnPackDB() {
    // These are the entries Add kept, one for each distinct key; their trees were already freed
    // there.
    for (CUnPackEntry* e : m_keyEntries) delete e;
    delete m_pDataFile;
    delete m_pIndexFile;
    delete m_pQuickIndex;
    delete m_pQuickOutput;
}

void CUnPackDB::Serialize(CArchive& ar) { CObject::Serialize(ar); }

// ---- reading -------------------------------------------------------------------

void CUnPackDB::ReadIndex() {
    // The whole file is read into memory and parsed in two passes: first the table of keys and
    // group offsets, then each group at its offset. m_groups[i] belongs to m_index[i], a pairing
    // the queries depend on. The keys must be ascending in the file for FindKey to work.
    m_index.clear();
    m_groups.clear();
    if (!m_pIndexFile) return;
    const ULONGLONG length = m_pIndexFile->GetLength();
    // Offsets in the file are signed 32-bit numbers, so nothing beyond this length could be
    // addressed.
    if (length > 0x7FFFFFFF) throw new CStrException("verb-frame index %s is too large", m_pIndexFile->GetFilePath().GetString());
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    m_pIndexFile->SeekToBegin();
    if (!bytes.empty() && m_pIndexFile->Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        throw new CStrException("verb-frame index %s: short read", m_pIndexFile->GetFilePath().GetString());
    if (bytes.empty()) return;  // an empty file is an empty database
    const char* name = m_pIndexFile->GetFilePath().GetString();
    const size_t size = bytes.size();
    // The position is tested first so that size - pos cannot wrap around; adding pos and n instead
    // could overflow.
    auto need = [&](size_t pos, size_t n) {
        if (pos > size || n > size - pos) throw new CStrException("verb-frame index %s is damaged (offset %zu)", name, pos);
    };
    need(0, 4);
    const int n = ReadInt32(bytes.data());
    if (n < 0 || static_cast<size_t>(n) > (size - 4) / 8)
        throw new CStrException("verb-frame index %s: %d keys do not fit the file", name, n);
    m_index.resize(static_cast<size_t>(n));
    m_groups.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const BYTE* p = &bytes[4 + 8 * static_cast<size_t>(i)];
        m_index[static_cast<size_t>(i)] = {ReadInt32(p), ReadInt32(p + 4)};
    }
    for (int i = 0; i < n; ++i) {
        // At this stage value is a file offset. NumberRecords later turns it into a first record
        // number, and during building it is an index into m_groups.
        const int offset = m_index[static_cast<size_t>(i)].value;
        if (offset < 0) throw new CStrException("verb-frame index %s: negative group offset", name);
        size_t pos = static_cast<size_t>(offset);
        need(pos, 4);
        const int m = ReadInt32(&bytes[pos]);
        pos += 4;
        // Each record takes at least 9 bytes (id count, flag, data offset).
        if (m < 0 || static_cast<size_t>(m) > (size - pos) / 9)
            throw new CStrException("verb-frame index %s: %d records do not fit the file", name, m);
        std::vector<CUnPackRecord>& group = m_groups[static_cast<size_t>(i)];
        group.resize(static_cast<size_t>(m));
        for (CUnPackRecord& record : group) {
            need(pos, 4);
            const int k = ReadInt32(&bytes[pos]);
            pos += 4;
            // Checked before the resize, so a damaged count cannot cause a huge allocation.
            if (k < 0 || static_cast<size_t>(k) > (size - pos) / 4)
                throw new CStrException("verb-frame index %s: %d ids do not fit the file", name, k);
            record.ids.resize(static_cast<size_t>(k));
            for (int& id : record.ids) {
                // An id stored as 0x123 becomes 0x200123 in memory. RecordContains compares
                // complete values, so query ids need this bit too.
                id = ReadInt32(&bytes[pos]) | kStoredIdBit;
                pos += 4;
            }
            // One flag byte and a four-byte data offset end the record.
            need(pos, 5);
            record.flag = bytes[pos];
            record.dataOffset = ReadInt32(&bytes[pos + 1]);
            pos += 5;
        }
    }
}

// Numbers records consecutively from 0 in key order. Groups of 2, 0 and 3 records get the first
// numbers 0, 2 and 2, so an empty group shares its number with the next one.
void CUnPackDB::NumberRecords() {
    int next = 0;
    for (size_t i = 0; i < m_index.size(); ++i) {
        m_index[i].value = next;
        next += static_cast<int>(m_groups[i].size());
    }
}

// The caller owns the tree. Without a data file the result is null and lexemeIndex keeps its
// value. A record is a lexeme index, a size word and the packed tree, read from the mapping if
// there is one and otherwise from the file.
CParseTree* CUnPackDB::ReadTreeAt(int dataOffset, int& lexemeIndex) {
    if (!m_pDataFile) return nullptr;
    const bool mapped = m_dataMap.IsOpen();
    const ULONGLONG length = mapped ? m_dataMap.size() : m_pDataFile->GetLength();
    const char* name = m_pDataFile->GetFilePath().GetString();
    // The 8 bytes are the lexeme index and the size word. Widening before the addition keeps a
    // large offset from overflowing.
    if (dataOffset < 0 || static_cast<ULONGLONG>(dataOffset) + 8 > length)
        throw new CStrException("verb-frame data %s: record at %d lies outside the file", name, dataOffset);
    if (mapped) {
        // The same checks on the bytes in place; the tree block is the size
        // word and what follows it.
        const BYTE* head = m_dataMap.data() + dataOffset;
        lexemeIndex = ReadInt32(head);
        const DWORD sizeWord = static_cast<DWORD>(ReadInt32(head + 4));
        const ULONGLONG size = sizeWord & 0x7FFFFFFFu;
        // The high bit must be set and the low 31 bits count the bytes after the size word:
        // 0x80000010 means 16 more bytes, and Unpack is given 20. The subtraction cannot wrap,
        // since the header was already found to fit.
        if (!(sizeWord & 0x80000000u) || size > length - static_cast<ULONGLONG>(dataOffset) - 8)
            throw new CStrException("verb-frame data %s: tree block at %d does not fit the file", name, dataOffset);
        auto tree = std::make_unique<CParseTree>();
        tree->Unpack(head + 4, static_cast<size_t>(size) + 4);
        return tree.release();
    }
    m_pDataFile->Seek(dataOffset, CFile::begin);
    BYTE head[8];
    if (m_pDataFile->Read(head, 8) != 8) throw new CStrException("verb-frame data %s: short record", name);
    lexemeIndex = ReadInt32(head);
    const DWORD sizeWord = static_cast<DWORD>(ReadInt32(head + 4));
    const ULONGLONG size = sizeWord & 0x7FFFFFFFu;
    if (!(sizeWord & 0x80000000u) || size > length - static_cast<ULONGLONG>(dataOffset) - 8)
        throw new CStrException("verb-frame data %s: tree block at %d does not fit the file", name, dataOffset);
    std::vector<BYTE> block(static_cast<size_t>(size) + 4);
    // The size word is put back in front, so Unpack sees the same block as in the mapped case.
    std::copy(head + 4, head + 8, block.begin());
    if (size && m_pDataFile->Read(block.data() + 4, static_cast<UINT>(size)) != size)
        throw new CStrException("verb-frame data %s: short tree block", name);
    auto tree = std::make_unique<CParseTree>();
    tree->Unpack(block.data(), block.size());
    return tree.release();
}

// Binary search over ascending keys. The caller must have masked the key with kLexemeIndexBits, as
// a language bit would make the search miss.
int CUnPackDB::FindKey(int key) const {
    auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
                               [](const IndexEntry& e, int k) { return e.key < k; });
    if (it == m_index.end() || it->key != key) return -1;
    return static_cast<int>(it - m_index.begin());
}

void CUnPackDB::FindEntries(int lexemeId, std::vector<CUnPackEntry*>& entries, CParseState* state,
                            std::vector<int>& recordNumbers) {
    ParseStateLexemeTest test = g_parseStateTest;
    FindEntriesInSet(lexemeId, entries, [&](int id) { return test && state && test(state, id); }, recordNumbers);
}

void CUnPackDB::FindEntriesInSet(int lexemeId, std::vector<CUnPackEntry*>& entries,
                                 const std::function<bool(int)>& isRegistered, std::vector<int>& recordNumbers) {
    // Entries passed in are deleted, so they must be heap objects the caller owns. recordNumbers
    // is appended to, so it lines up with entries only if it was passed in empty.
    for (CUnPackEntry* e : entries) delete e;
    entries.clear();
    if (m_index.empty()) return;
    const int key = lexemeId & kLexemeIndexBits;
    const int i = FindKey(key);
    if (i < 0) return;
    const std::vector<CUnPackRecord>& group = m_groups[static_cast<size_t>(i)];
    for (size_t r = 0; r < group.size(); ++r) {
        const CUnPackRecord& record = group[r];
        // Every id of the record must be registered; an empty list applies unconditionally. An id
        // stored as 0x123 reaches the test as 0x20200123, with the stored bit and the language bit
        // set.
        const bool applies = std::all_of(record.ids.begin(), record.ids.end(),
                                         [&](int id) { return isRegistered(id | kEnglishLanguage); });
        if (!applies) continue;
        auto entry = std::make_unique<CUnPackEntry>();
        entry->m_pTree = ReadTreeAt(record.dataOffset, entry->m_nLexemeIndex);
        // The data record repeats its lexeme index, and one that disagrees with the key is
        // dropped; the unique_ptr frees the entry together with its tree.
        if (entry->m_nLexemeIndex != key) continue;
        entries.push_back(entry.release());
        // Uses the position in the group, not the count of results, so skipped records do not
        // shift the numbers.
        recordNumbers.push_back(m_index[static_cast<size_t>(i)].value + static_cast<int>(r));
    }
}

int CUnPackDB::FindGroupOfRecord(int recordNumber) const {
    if (recordNumber < 0 || m_index.empty()) return -1;
    // Finds the first entry that starts after the record and steps back one. With first numbers 0,
    // 2, 2 and group sizes 2, 0, 3, record 2 leads to entry 2, while record 5 lies past its 3
    // records and gives -1.
    auto it = std::upper_bound(m_index.begin(), m_index.end(), recordNumber,
                               [](int r, const IndexEntry& e) { return r < e.value; });
    if (it == m_index.begin()) return -1;
    // Of several entries with the same first number (empty groups) the last
    // one is found, the only one that can hold the record.
    const int i = static_cast<int>(it - m_index.begin()) - 1;
    if (recordNumber - m_index[static_cast<size_t>(i)].value >= static_cast<int>(m_groups[static_cast<size_t>(i)].size()))
        return -1;
    return i;
}

// The caller owns the tree. Unlike GetTreesOfKey, this does not compare the lexeme index stored
// with the data against the key.
CParseTree* CUnPackDB::GetTree(int recordNumber) {
    const int i = FindGroupOfRecord(recordNumber);
    if (i < 0) return nullptr;
    const CUnPackRecord& record =
        m_groups[static_cast<size_t>(i)][static_cast<size_t>(recordNumber - m_index[static_cast<size_t>(i)].value)];
    int lexemeIndex = 0;
    return ReadTreeAt(record.dataOffset, lexemeIndex);
}

// Returns the key's records without testing their ids, unlike FindEntries. The two vectors run in
// parallel and the caller owns the trees; pointers already in the vector are dropped, not deleted.
void CUnPackDB::GetTreesOfKey(int lexemeId, std::vector<int>& recordNumbers, std::vector<CParseTree*>& trees) {
    recordNumbers.clear();
    trees.clear();
    const int key = lexemeId & kLexemeIndexBits;
    const int i = FindKey(key);
    if (i < 0) return;
    const std::vector<CUnPackRecord>& group = m_groups[static_cast<size_t>(i)];
    for (size_t r = 0; r < group.size(); ++r) {
        int lexemeIndex = 0;
        std::unique_ptr<CParseTree> tree(ReadTreeAt(group[r].dataOffset, lexemeIndex));
        if (lexemeIndex != key) continue;
        trees.push_back(tree.release());
        recordNumbers.push_back(m_index[static_cast<size_t>(i)].value + static_cast<int>(r));
    }
}

std::vector<CParseTree*> CUnPackDB::GetTreesOfKeyCopy(int lexemeId) {
    std::vector<int> numbers;
    std::vector<CParseTree*> trees;
    GetTreesOfKey(lexemeId, numbers, trees);
    return trees;
}

int CUnPackDB::GetGroupSize(int recordNumber) const {
    if (m_index.empty()) return -1;
    // Only the number of a group's first record matches. With groups of 2, 0 and 3 records, 0
    // gives 2, 2 gives 3 and 1 gives 0; the test for emptiness passes over the empty group that
    // shares number 2.
    for (size_t i = 0; i < m_index.size(); ++i)
        if (m_index[i].value == recordNumber && !m_groups[i].empty()) return static_cast<int>(m_groups[i].size());
    return 0;
}

// An unknown record number also gives 0, so the result does not tell it from an unflagged record.
int CUnPackDB::IsFlagged(int recordNumber) const {
    const int i = FindGroupOfRecord(recordNumber);
    if (i < 0) return 0;
    return m_groups[static_cast<size_t>(i)][static_cast<size_t>(recordNumber - m_index[static_cast<size_t>(i)].value)].flag;
}

int CUnPackDB::GetKeyOfRecord(int recordNumber) const {
    const int i = FindGroupOfRecord(recordNumber);
    return i < 0 ? -1 : m_index[static_cast<size_t>(i)].key;
}

int CUnPackDB::GetRecordCount() const {
    int count = 0;
    for (const auto& g : m_groups) count += static_cast<int>(g.size());
    return count;
}

// Offsets are not indexed, so this scans all records; avoid calling it in a loop over a large
// database.
int CUnPackDB::FindRecordByOffset(int dataOffset) const {
    for (size_t i = 0; i < m_groups.size(); ++i)
        for (size_t r = 0; r < m_groups[i].size(); ++r)
            if (m_groups[i][r].dataOffset == dataOffset) return m_index[i].value + static_cast<int>(r);
    return -1;
}

bool CUnPackDB::RecordContains(int id, const CUnPackRecord& record) {
    return std::find(record.ids.begin(), record.ids.end(), id) != record.ids.end();
}

// A record is filed under one key only, so the group of each query id is searched for records
// holding all the ids. The result is 0 even when nothing matches; -1 means an empty query or
// database. The caller owns the trees.
int CUnPackDB::FindRecordsContaining(const std::vector<int>& ids, std::vector<CParseTree*>& trees,
                                     std::vector<int>& recordNumbers) {
    trees.clear();
    recordNumbers.clear();
    if (ids.empty() || GetRecordCount() == 0) return -1;
    for (int id : ids) {
        const int i = FindKey(id & kLexemeIndexBits);
        if (i < 0) continue;
        const std::vector<CUnPackRecord>& group = m_groups[static_cast<size_t>(i)];
        for (size_t r = 0; r < group.size(); ++r) {
            if (!std::all_of(ids.begin(), ids.end(), [&](int x) { return RecordContains(x, group[r]); })) continue;
            const int number = m_index[static_cast<size_t>(i)].value + static_cast<int>(r);
            trees.push_back(GetTree(number));
            recordNumbers.push_back(number);
        }
    }
    return 0;
}

// The order of the ids decides which match comes first, so the result need not be the lowest
// matching record number.
int CUnPackDB::FindFirstRecordContaining(const std::vector<int>& ids) {
    if (ids.empty()) return -1;
    for (int id : ids) {
        const int i = FindKey(id & kLexemeIndexBits);
        if (i < 0) continue;
        const std::vector<CUnPackRecord>& group = m_groups[static_cast<size_t>(i)];
        for (size_t r = 0; r < group.size(); ++r)
            if (std::all_of(ids.begin(), ids.end(), [&](int x) { return RecordContains(x, group[r]); }))
                return m_index[static_cast<size_t>(i)].value + static_cast<int>(r);
    }
    return -1;
}

// An absent key gives -1 and -2, and an empty group gives last = first - 1, so in both cases a
// loop from first to last does nothing.
void CUnPackDB::GetRecordRange(int lexemeId, int& first, int& last) const {
    first = -1;
    last = -2;
    const int i = FindKey(lexemeId & kLexemeIndexBits);
    if (i < 0) return;
    first = m_index[static_cast<size_t>(i)].value;
    last = first + static_cast<int>(m_groups[static_cast<size_t>(i)].size()) - 1;
}

// Returns true whenever the quick index is loaded, even if numbers stays empty. The output object
// is shared between calls, so it is cleared before and after use.
bool CUnPackDB::QuickLookup(const char* text, std::vector<int>& numbers) {
    numbers.clear();
    if (!m_pQuickIndex || !m_pQuickOutput) return false;
    m_pQuickOutput->Clear();
    m_pQuickIndex->Transduce(text, m_pQuickOutput, 0);
    for (const std::string& result : m_pQuickOutput->GetResults()) {
        std::string hex;
        // Each result is a hexadecimal number once the '~' characters are removed: "1~a" becomes
        // "1a" and gives 26. Results that do not start as a hexadecimal number are skipped.
        for (char c : result)
            if (c != '~') hex += c;
        unsigned value = 0;
        if (std::sscanf(hex.c_str(), "%x", &value) == 1) numbers.push_back(static_cast<int>(value));
    }
    m_pQuickOutput->Clear();
    return true;
}

// ---- building ------------------------------------------------------------------

void CUnPackDB::CreateDataFile(const char* path) {
    // ReadTreeAt prefers the mapping while it is open, so it must not outlive the file it was made
    // from.
    m_dataMap.Close();
    delete m_pDataFile;
    // CreateFile may throw; a null pointer here keeps the destructor from deleting the old file a
    // second time.
    m_pDataFile = nullptr;
    m_pDataFile = CreateFile(path);
}

void CUnPackDB::CreateIndexFile(const char* path) {
    delete m_pIndexFile;
    m_pIndexFile = nullptr;
    m_pIndexFile = CreateFile(path);
}

void CUnPackDB::Add(CUnPackEntry* entry, const std::vector<int>& ids, bool flag) {
    // Takes ownership at once, so the entry and its tree are freed even when an exception leaves
    // the method.
    std::unique_ptr<CUnPackEntry> owned(entry);
    if (!m_pDataFile) throw new CStrException("CUnPackDB::Add: no data file");
    m_pDataFile->Flush();
    CUnPackRecord record;
    record.ids = ids;
    record.flag = flag ? 1 : 0;
    // Taken before anything is written, so it points at the lexeme index that starts the record,
    // where ReadTreeAt begins.
    record.dataOffset = static_cast<int>(m_pDataFile->GetPosition());
    WriteInt(*m_pDataFile, entry->m_nLexemeIndex);
    if (entry->m_pTree) {
        BYTE* block = nullptr;
        const int size = entry->m_pTree->Pack(&block, 0);
        std::unique_ptr<BYTE[]> guard(block);
        m_pDataFile->Write(block, static_cast<UINT>(size));
    } else {
        // A missing tree is written as a size word with the high bit set and a length of 0, the
        // form ReadTreeAt checks for.
        WriteInt(*m_pDataFile, static_cast<int>(0x80000000u));
    }
    m_added.push_back({entry->m_nLexemeIndex, static_cast<int>(m_added.size())});

    // The tree is already packed into the file, so freeing it now keeps memory from growing with
    // every tree added.
    delete entry->m_pTree;
    entry->m_pTree = nullptr;
    auto found = m_groupOfKey.find(entry->m_nLexemeIndex);
    if (found != m_groupOfKey.end()) {
        m_groups[static_cast<size_t>(found->second)].push_back(std::move(record));
        return;
    }
    const int group = static_cast<int>(m_groups.size());
    m_groupOfKey.emplace(entry->m_nLexemeIndex, group);
    // While building, value is the index of the group in m_groups. Sorting m_index later therefore
    // leaves the groups where they are.
    m_index.push_back({entry->m_nLexemeIndex, group});
    m_groups.push_back({std::move(record)});
    m_keyEntries.push_back(owned.release());
}

// Call after the last Add and before SaveIndex, because FindKey needs ascending keys in the
// finished file.
void CUnPackDB::Sort(std::vector<int>* sequenceToNumber) {
    if (sequenceToNumber) {
        // Works out the record number each added record will have once the file is opened: by key,
        // then by order of adding. Adding the keys 7, 3, 7 gives {1, 0, 2}.
        std::vector<AddedRecord> sorted = m_added;
        std::stable_sort(sorted.begin(), sorted.end(), [](const AddedRecord& a, const AddedRecord& b) {
            return a.lexemeIndex != b.lexemeIndex ? a.lexemeIndex < b.lexemeIndex : a.sequence < b.sequence;
        });
        sequenceToNumber->assign(sorted.size(), 0);
        for (size_t pos = 0; pos < sorted.size(); ++pos)
            (*sequenceToNumber)[static_cast<size_t>(sorted[pos].sequence)] = static_cast<int>(pos);
    }
    std::stable_sort(m_index.begin(), m_index.end(), [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; });
}

void CUnPackDB::SaveIndex() {
    if (!m_pIndexFile || !m_pDataFile) throw new CStrException("CUnPackDB::SaveIndex: files not created");
    m_pDataFile->Flush();
    WriteIndex(*m_pIndexFile);
}

void CUnPackDB::WriteIndex(CFile& file) {
    file.SeekToBegin();
    WriteInt(file, static_cast<int>(m_index.size()));
    // This pass only reserves the table; the group indexes written here are replaced once the
    // group offsets are known. With 2 keys the first group starts at 4 + 16 = 20.
    for (const IndexEntry& e : m_index) {
        WriteInt(file, e.key);
        WriteInt(file, e.value);
    }
    file.Flush();
    std::vector<int> groupOffset(m_groups.size(), 0);
    for (size_t g = 0; g < m_groups.size(); ++g) {
        groupOffset[g] = static_cast<int>(file.GetPosition());
        WriteInt(file, static_cast<int>(m_groups[g].size()));
        for (const CUnPackRecord& record : m_groups[g]) {
            WriteInt(file, static_cast<int>(record.ids.size()));
            for (int id : record.ids) WriteInt(file, id);
            // The flag is a single byte, so a record with 2 ids takes 4 + 8 + 1 + 4 = 17 bytes and
            // later fields are not aligned.
            file.Write(&record.flag, 1);
            WriteInt(file, record.dataOffset);
        }
    }
    file.Flush();
    file.Seek(4, CFile::begin);
    // Groups were written in order of creation but the table is in key order; value links each key
    // to its group's offset.
    for (const IndexEntry& e : m_index) {
        WriteInt(file, e.key);
        const size_t g = static_cast<size_t>(e.value);
        WriteInt(file, g < groupOffset.size() ? groupOffset[g] : 0);
    }
    file.Flush();
}

// Takes over the tree, which must not be null. The ids are collected first because Add deletes the
// tree, and every record added this way is flagged.
void CUnPackDB::AddTree(CParseTree* tree) {
    const int key = tree->GetLexemeId() & kLexemeIndexBits;
    const std::vector<int> ids = LeafLexemes(tree);
    Add(new CUnPackEntry(key, tree), ids, true);
}

// Needs the data file to have been created. It only adds the records; the caller still has to call
// Sort and SaveIndex.
void CUnPackDB::BuildFromTreeStore(const char* storePath) {
    auto store = std::make_unique<CTreePageStore>(storePath);
    store->Open();
    const int count = store->GetCount();
    for (int i = 0; i < count; ++i) {
        CParseTree* tree = store->ReadNextTree();
        if (tree) AddTree(tree);
    }
}

void CUnPackDB::BuildFromTreeList(const char* listPath, const char* storePath) {
    std::FILE* list = std::fopen(listPath, "rt");
    if (!list) throw new CStrException("CUnPackDB::BuildFromTreeList: could not open '%s'", listPath);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(list, &std::fclose);
    auto store = std::make_unique<CTreePageStore>(storePath);
    store->Open();
    int number = 0;
    char word[256];
    // Each line of the list stands for the next tree in file order; its number and word are parsed
    // but not used to select a tree. Reading stops at the first line that does not fit the format
    // or when the store has no more trees. The width 255 leaves room for the terminator.
    while (std::fscanf(list, "%d %255s", &number, word) == 2) {
        CParseTree* tree = store->ReadNextTree();
        if (!tree) break;
        AddTree(tree);
    }
}

// Goes through record numbers, so it expects a database opened from its files, not one being
// built. Returns 0 for a block size below 1 or an output file that cannot be opened.
int CUnPackDB::WriteBlockSizes(const char* path, int blockSize) {
    if (blockSize <= 0) return 0;
    std::FILE* out = std::fopen(path, "w+t");
    if (!out) return 0;
    const int count = GetRecordCount();
    for (int r = 0; r < count; ++r) {
        std::unique_ptr<CParseTree> tree(GetTree(r));
        // Starts at 4 for the lexeme index that precedes the packed tree in the data file.
        int size = 4;
        if (tree) {
            BYTE* block = nullptr;
            size += tree->Pack(&block, 0);
            delete[] block;
        }
        // Rounds up to a multiple of the block size: 37 bytes with blocks of 16 give (37 + 15) /
        // 16 = 3 blocks, or 48.
        int rounded = (size + blockSize - 1) / blockSize * blockSize;
        if (rounded < blockSize) rounded = blockSize;
        std::fprintf(out, "%d\n", rounded);
        if (r % 100 == 0) std::printf("%d\r", r);
    }
    std::printf("\n");
    std::fclose(out);
    return 1;
}
