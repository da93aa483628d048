// CUnPackDB: the packed database of parse-tree patterns (the English verb
// frames) keyed by a head lexeme, with its builder; CUnPackEntry and
// CUnPackRecord, its result and stored-record types.
#pragma once
#include "CObject.h"
#include "CString.h"
#include "FileMapping.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CFile;
class CParseTree;
class CParseState;
class CTransducer;
class CTransducerOutput;

// One result: the lexeme index of the frame's head and the frame tree (owned).
class CUnPackEntry {
public:
    CUnPackEntry() = default;
    CUnPackEntry(int lexemeIndex, CParseTree* tree) : m_nLexemeIndex(lexemeIndex), m_pTree(tree) {}
    ~CUnPackEntry();
    CUnPackEntry(const CUnPackEntry&) = delete;
    CUnPackEntry& operator=(const CUnPackEntry&) = delete;

    int m_nLexemeIndex = 0;
    CParseTree* m_pTree = nullptr;  // owned, may be null
};

// One stored frame: the lexeme ids of its words (bit 0x200000 set once
// loaded), a flag byte and the position of its record in the data file.
struct CUnPackRecord {
    std::vector<int> ids;
    BYTE flag = 0;
    int dataOffset = 0;
};

// The parser's parse state keeps the set of lexeme ids registered while a
// sentence is parsed. The parser installs this membership test so that
// FindEntries can read the set without knowing the parse state's class.
using ParseStateLexemeTest = bool (*)(CParseState* state, int lexemeId);
void SetParseStateLexemeTest(ParseStateLexemeTest test);
ParseStateLexemeTest GetParseStateLexemeTest();

class CUnPackDB : public CObject {
    DECLARE_SERIAL(CUnPackDB)
public:
    struct IndexEntry {
        int key;    // lexeme index
        int value;  // group number (building), group offset (file), first record number (loaded)
    };

    // Empty database without files (for building).
    CUnPackDB();
    // Opens the data and index files and reads the index; a missing file is
    // an empty database (nothing is created). The quick index is opened when
    // its path is given and the file exists. Throws CFileException* for a
    // file that exists but cannot be opened, CStrException* for a damaged
    // index or quick index.
    CUnPackDB(const char* dataPath, const char* indexPath, const char* quickIndexPath);
    ~CUnPackDB() override;
    CUnPackDB(const CUnPackDB&) = delete;
    CUnPackDB& operator=(const CUnPackDB&) = delete;

    // Stores and loads nothing.
    void Serialize(CArchive& ar) override;

    // ---- queries (the caller owns the entries and trees it receives)
    // The frames of the lexeme whose listed words are all registered in the
    // parse state (through the installed ParseStateLexemeTest; without one
    // only frames without words apply).
    void FindEntries(int lexemeId, std::vector<CUnPackEntry*>& entries, CParseState* state,
                     std::vector<int>& recordNumbers);
    // The same with the membership test given directly (full lexeme ids).
    void FindEntriesInSet(int lexemeId, std::vector<CUnPackEntry*>& entries,
                          const std::function<bool(int)>& isRegistered, std::vector<int>& recordNumbers);
    // The record's tree as FindEntries unpacks it, with the lexeme index
    // stored beside it; null without a data file.
    CParseTree* ReadRecordTree(const CUnPackRecord& record, int& lexemeIndex) {
        return ReadTreeAt(record.dataOffset, lexemeIndex);
    }
    // Tree of a record number; null outside the records.
    CParseTree* GetTree(int recordNumber);
    CParseTree* GetTreeAt(int recordNumber) { return GetTree(recordNumber); }
    void GetTreesOfKey(int lexemeId, std::vector<int>& recordNumbers, std::vector<CParseTree*>& trees);
    std::vector<CParseTree*> GetTreesOfKeyCopy(int lexemeId);
    // Size of the group starting at the record number, 0 when none starts
    // there, -1 for an empty database.
    int GetGroupSize(int recordNumber) const;
    // The record's flag; 0 outside the records.
    int IsFlagged(int recordNumber) const;
    int GetKeyOfRecord(int recordNumber) const;
    int GetRecordCount() const;
    int FindRecordByOffset(int dataOffset) const;
    static bool RecordContains(int id, const CUnPackRecord& record);
    // Records of the ids' groups that hold every id (ids in the stored form,
    // with bit 0x200000); 0, or -1 when there are no ids or no records.
    int FindRecordsContaining(const std::vector<int>& ids, std::vector<CParseTree*>& trees,
                              std::vector<int>& recordNumbers);
    int FindFirstRecordContaining(const std::vector<int>& ids);
    // First and last record number of the key's group; -1 and -2 when absent.
    void GetRecordRange(int lexemeId, int& first, int& last) const;
    // The hexadecimal numbers the quick index gives for the text; false when
    // there is no quick index.
    bool QuickLookup(const char* text, std::vector<int>& numbers);

    // ---- building
    // Create (truncate) the files for reading and writing; throw CFileException*.
    void CreateDataFile(const char* path);
    void CreateIndexFile(const char* path);
    // Writes the entry's tree to the data file and records it under the
    // entry's lexeme index; takes over the entry (and deletes it).
    void Add(CUnPackEntry* entry, const std::vector<int>& ids, bool flag);
    // Sorts the index table by key; the map receives, for each added record
    // (by sequence number), its global record number.
    void Sort(std::vector<int>* sequenceToNumber);
    void SaveIndex();
    void WriteIndex(CFile& file);
    // Reads the index file (bounded by its length) and numbers the records.
    void ReadIndex();
    void NumberRecords();
    // Adds every tree of a tree store keyed by its root's lexeme, with the
    // lexemes of its leaves as words.
    void BuildFromTreeStore(const char* storePath);
    // The same for as many trees as the list file has lines "number word".
    void BuildFromTreeList(const char* listPath, const char* storePath);
    // Writes the packed size (+4) of every record rounded up to the block
    // size, one "%d\n" a line; 1 written, 0 not.
    int WriteBlockSizes(const char* path, int blockSize);

    const std::vector<IndexEntry>& GetIndexTable() const { return m_index; }
    // A number no other database made in this process has: what is kept of
    // one database's frames is not taken for another's.
    uint64_t GetSerial() const { return m_serial; }
    const std::vector<std::vector<CUnPackRecord>>& GetGroups() const { return m_groups; }

private:
    void AddTree(CParseTree* tree);
    // Entry i whose value is the largest not above the record number; -1 none.
    int FindGroupOfRecord(int recordNumber) const;
    int FindKey(int key) const;
    // Reads the lexeme index and the tree of the record at the data offset.
    CParseTree* ReadTreeAt(int dataOffset, int& lexemeIndex);

    std::vector<IndexEntry> m_index;
    std::vector<std::vector<CUnPackRecord>> m_groups;
    std::vector<CUnPackEntry*> m_keyEntries;               // owned (building)
    std::unordered_map<int, int> m_groupOfKey;             // lexeme index -> group (building)
    CFile* m_pDataFile = nullptr;                          // owned, null when absent
    // The data file of a database opened for reading, mapped: trees are
    // unpacked in place, without reads or seeks while translating.
    platform::FileMapping m_dataMap;
    CFile* m_pIndexFile = nullptr;                         // owned, null when absent
    CTransducer* m_pQuickIndex = nullptr;                  // owned
    CTransducerOutput* m_pQuickOutput = nullptr;           // owned
    struct AddedRecord {
        int lexemeIndex;
        int sequence;
    };
    std::vector<AddedRecord> m_added;
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }
    uint64_t m_serial = NextSerial();
};
