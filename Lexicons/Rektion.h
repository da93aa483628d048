// CRektion: the verb valency lexicon of a language pair (source verb with the
// prepositions and cases of up to two complements -> target verb with theirs),
// its text source, its binary cache and its application to a clause.
#pragma once
#include "CString.h"

#include <cstdint>
#include <vector>

class CParseTree;

// One record: ten int32 fields, 40 bytes in the cache file.
struct CRektionRecord {
    int32_t sourceVerb = 0;
    int32_t sourcePrep1 = 255;   // preposition table index; 255 none
    int32_t sourceCase1 = 194;   // case value id; F-NONE none
    int32_t sourcePrep2 = 255;
    int32_t sourceCase2 = 194;
    int32_t targetVerb = 0;
    int32_t targetPrep1 = 255;
    int32_t targetCase1 = 194;
    int32_t targetPrep2 = 255;
    int32_t targetCase2 = 194;
};

// Preposition table of a language (module language id), null when it has none.
const std::vector<CString>* GetPrepositionTable(int languageId);

class CRektion {
public:
    static constexpr int kRecordSize = 40;
    static constexpr int kNoPreposition = 255;

    explicit CRektion(const char* cachePath);
    // Writes the binary cache to the stored path when the records were read
    // from text.
    ~CRektion();
    CRektion(const CRektion&) = delete;
    CRektion& operator=(const CRektion&) = delete;

    // Reads the cache; a missing file leaves the lexicon empty. Throws
    // CStrException* when the record count does not fit the file.
    void ReadBinary(const char* path);
    // Writes the cache; nothing happens when the file cannot be created.
    void WriteBinary(const char* path);
    // Reads the text source line by line; throws CStrException* when it
    // cannot be opened or a line has an unknown verb reading or case.
    void ReadText(const char* path);
    // One text line: appends a record, logs the line (a verb without a
    // suitable reading) or throws CStrException*.
    void ParseLine(const char* line);
    // Case id of a name; throws CStrException* for an unknown name.
    int ConvertCase(const char* name, int side);
    // Position of the word in the preposition table of the source (side 1)
    // or target (side 2) module's language, ignoring case; 255 when absent.
    int PrepIndex(const char* word, int side);

    // Index of the first record of the verb in the source (side 1) or target
    // index; -1 when none.
    int FindFirst(const std::vector<CRektionRecord*>& index, int lexemeId, int side) const;
    bool HasSourceRecord(int verb, int prepIndex) const;

    // Direction 1 rewrites the clause source to target, 2 target to source.
    CParseTree* Apply(CParseTree* node, int direction);
    bool CaseMatches(CParseTree* node, int caseValue) const;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const std::vector<CRektionRecord>& GetRecords() const { return m_records; }
    const std::vector<CRektionRecord*>& GetSourceIndex() const { return m_sourceIndex; }
    const std::vector<CRektionRecord*>& GetTargetIndex() const { return m_targetIndex; }
    bool IsChanged() const { return m_bChanged; }
    // Records ParseLine has collected and ReadText has not yet taken over.
    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }

    // Lines whose verbs the lexicons do not know are appended to this file:
    // "NieMaWSlowniku.txt" in the user's data folder (DRAVOLIN_USER_DIR, else
    // $XDG_DATA_HOME/dravolin, else ~/.local/share/dravolin), created when
    // missing.
    static CString GetUnknownVerbLogPath();

private:
    void BuildIndexes();
    void Free();
    void LogUnknownVerb(const char* line, bool sourceMissing);
    void ApplyDirection(CParseTree* node, bool forward);
    void ReplaceVerb(CParseTree* node, int lexemeId);

    std::vector<CRektionRecord> m_records;
    std::vector<CRektionRecord*> m_sourceIndex;
    std::vector<CRektionRecord*> m_targetIndex;
    bool m_bChanged = false;
    CString m_cachePath;
    std::vector<CRektionRecord> m_pending;
};
