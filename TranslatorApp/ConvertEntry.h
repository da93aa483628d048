// Older user-dictionary formats: the scrambled record files (CConvertEntry,
// CConvertEntryTable), the line of the current format an entry becomes, and
// part-of-speech names of the older text files.
#pragma once

#include "CString.h"
#include "UserDictEntry.h"
#include "WinTypes.h"

#include <vector>

class CAbstractTagger;

// The key byte the converter reads the scrambled record files with.
BYTE GetConvertRecordKey();
// Longest record of a scrambled record file; a longer one ends the reading.
constexpr int kMaxConvertRecord = 199;

// One record of a scrambled record file.
struct CConvertEntry {
    CString source;
    CString translation;
    int code = 0;   // part-of-speech category from the record's tag (0: unknown tag)
    BYTE mark = 1;  // 0 when the record ended in "%"
};

class CConvertEntryTable {
public:
    // Fills the table from a scrambled record file, sorted by source. A file
    // that cannot be opened gives an empty table; a record without " = "
    // throws CStrException* "UserDictError".
    void ReadRecordFile(const CString& path);
    // One decoded record into an entry; false for an empty record. Throws as
    // ReadRecordFile for a record without " = ".
    static bool ParseRecord(const CString& record, CConvertEntry& entry);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    void GetEntry(int index, CString& source, CString& translation, int& code) const;
    const std::vector<CConvertEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<CConvertEntry> m_entries;
};

// Category code of a record's five-character tag ("rzecz" 18 ...), 0 for none.
int GetConvertTagCode(const CString& tag);
// "NOUN0", "VERB", "ADJ0", "ADV0" for the codes 18, 12, 28, 35; null otherwise.
const char* GetConvertPartName(int code);

// The id of the word's first reading whose category is-a category, low 20
// bits in decimal; "" when the analyser gives no such reading (or is null).
CString GetLexemeIdText(const CString& word, CAbstractTagger* analyser, int category);

// The line of the current format for one record: false with an empty line
// for a code that is not carried over.
bool FormatConvertedEntry(CString& line, const CString& source, const CString& translation, int code,
                          CAbstractTagger* sourceAnalyser, CAbstractTagger* targetAnalyser);

// Part-of-speech names of the older text files, by index, for an English or
// a Polish source.
const std::vector<CString>& GetOldPartOfSpeechNames(bool englishSource);

// Sets the entry's part of speech from the first line of the file that
// begins with its source and holds "PART=": the name's index in names, or
// -1 when the table lacks it. Without such a line the entry is unchanged.
void ReadPartOfSpeechFromFile(CUserDictEntry& entry, const CString& path, const std::vector<CString>& names);
