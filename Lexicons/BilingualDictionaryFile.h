// CBilingualDictionaryFile: the bilingual dictionary read from (and written to)
// its ".wrd" file, with translation look-ups, notes and domain statistics.
#pragma once
#include "BilingualDictionary.h"
#include "CString.h"
#include "DataFileHeader.h"
#include "DomainStatistics.h"
#include "WinTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// One translation: 12 bytes in the file (category, then 3 bytes of padding).
struct CBilingualEntry {
    DWORD source = 0;
    DWORD target = 0;
    BYTE category = kBilingualGeneralCategory;
};

// A note on an entry: 16 bytes in the file; offset is the position of the
// note text's length field in its note block.
struct CBilingualNoteRecord {
    DWORD source = 0;
    DWORD target = 0;
    BYTE category = kBilingualGeneralCategory;
    DWORD offset = 0;
};

class CBilingualDictionaryFile : public CBilingualDictionary {
public:
    static constexpr int kEntrySize = 12;
    static constexpr int kNoteRecordSize = 16;

    CBilingualDictionaryFile();
    ~CBilingualDictionaryFile() override;
    CBilingualDictionaryFile(const CBilingualDictionaryFile&) = delete;
    CBilingualDictionaryFile& operator=(const CBilingualDictionaryFile&) = delete;

    // Empties the entries (and the notes that belong to them).
    virtual void Clear();
    // Reads the file body: header (skipped, not compared), entries, then
    // optionally both note blocks and both record arrays. 0 on success, -1 for
    // no file, no entries, or a count, size or offset the file does not hold;
    // on failure the dictionary is left empty.
    virtual int ReadBody(FILE* file);
    // Writes the header and the body with the current sizes; 0 or -1.
    virtual int WriteBody(FILE* file);

    // Opens path, reads the body with the header language set to pairName
    // ("EngPol", "PolEng") and counts every entry's category into the domain
    // priors. 0 on success, -1 on failure.
    int Open(const char* pairName, const char* path) override;
    // Writes the dictionary to path with the header language pairName; 0 or -1.
    int Save(const char* pairName, const char* path);

    int GetTranslationCount(DWORD sourceId, int category) const override;
    DWORD GetTranslation(DWORD sourceId, int index, int category) const override;
    CBilingualTranslation GetTranslationEntry(DWORD sourceId, int index, int category) const override;
    bool IsTranslation(DWORD sourceId, DWORD targetId, int category) const override;
    // The index-th translation in the first preferred domain that has one
    // (domains ranked by the statistics with AutoContext on, where other
    // words than the source counted it, else the option list g_Contexts), a
    // domain's translation kept only when it is also one
    // in the asked category (or the category is 40); then the index-th in the
    // category, then in any category. 0 for source 0, a category outside 0..41
    // or no such translation.
    DWORD ChooseTranslation(DWORD sourceId, int index, int category) override;
    CDomainStatistics* GetDomainStatistics() override { return m_statistics.get(); }
    int GetEntryCount() const override { return static_cast<int>(m_entries.size()); }
    const std::vector<CBilingualEntry>& GetEntries() const { return m_entries; }
    int FindEntryIndex(DWORD sourceId, DWORD targetId, int category) const override;

    // Adds a translation after the source's other entries and counts it into
    // the priors; false for a category outside 0..41 or an existing entry.
    bool AddTranslation(DWORD sourceId, DWORD targetId, int category);

    // Attach a note text to an existing entry; false when there is no entry.
    // Texts longer than 65535 bytes are stored cut to that length.
    bool AddFirstNote(DWORD sourceId, DWORD targetId, int category, const char* text);
    bool AddSecondNote(DWORD sourceId, DWORD targetId, int category, const char* text);
    // The entry's notes in record order joined by "\n"; empty without an entry.
    CString GetFirstNotes(DWORD sourceId, DWORD targetId, int category) const;
    CString GetSecondNotes(DWORD sourceId, DWORD targetId, int category) const;

    const CDataFileHeader& GetHeader() const { return m_header; }

private:
    // First entry of the source and one past its last.
    std::pair<size_t, size_t> FindSource(DWORD sourceId) const;
    // Whether other words than the source counted the domain in the text:
    // its count exceeds what the source's own translations of the domain
    // added each time it was counted.
    bool OtherWordsCount(DWORD sourceId, int domain) const;
    // Position of the index-th entry of the source in the category; -1 when none.
    long long FindTranslation(DWORD sourceId, int index, int category) const;
    bool AddNote(std::vector<BYTE>& block, std::vector<CBilingualNoteRecord>& records, DWORD sourceId,
                 DWORD targetId, int category, const char* text);
    CString GetNotes(const std::vector<BYTE>& block, const std::vector<CBilingualNoteRecord>& records,
                     DWORD sourceId, DWORD targetId, int category) const;
    void SetHeader(const char* pairName);
    void ClearAll();

    std::vector<CBilingualEntry> m_entries;  // sorted by source id; a source's entries keep their order
    // FindSource's answers of the sources asked lately: a word's translations
    // are asked for again and again. Emptied whenever the entries change.
    struct SourceRange {
        DWORD source = 0;
        uint32_t first = 0;
        uint32_t last = 0;
        bool known = false;
    };
    static constexpr size_t kRangesKept = 4096;
    mutable std::vector<SourceRange> m_ranges;
    CDataFileHeader m_header;
    std::vector<BYTE> m_firstNotes;
    std::vector<BYTE> m_secondNotes;
    std::vector<CBilingualNoteRecord> m_firstNoteRecords;   // sorted by source id
    std::vector<CBilingualNoteRecord> m_secondNoteRecords;  // sorted by source id
    std::unique_ptr<CDomainStatistics> m_statistics;
};

// A row of the category label table.
struct CDomainEntry {
    int code;
    const char* label;
};

// The code of the first category whose label equals label ignoring case; 40
// when none (the empty text finds 34, the first empty label).
int LookupDomainCategory(const char* label);
// The row of a code; row 40 for a code outside 0..41.
const CDomainEntry& GetDomainEntry(int code);
// The six domain codes grouped with a domain (row 34 for a code outside 0..33).
const int* GetDomainGroup(int code);

// Installs the factory through which the language pair creates its
// dictionaries, and lets the user-dictionary look-ups take their contexts from
// the current dictionary's ranked domains. Called once at start-up.
void RegisterBilingualDictionary();
