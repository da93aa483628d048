// Edition31::CUserDictionary: a user dictionary of the 3.1 application (two
// directions, two file headers, part-of-speech tables of its own, lookups
// that ignore letter case).
#pragma once
#include "CString.h"
#include "UserDictEntry.h"
#include "UserDictTranslation.h"

#include <vector>

namespace Edition31 {

// Language codes of part-of-speech tables and of lookups.
constexpr int kUserDictLanguageEnglish = 1;
constexpr int kUserDictLanguagePolish = 2;

// Direction codes of a dictionary.
constexpr int kUserDictUnknownDirection = 0;
constexpr int kUserDictPolEng = 1;
constexpr int kUserDictEngPol = 2;

// File formats: 0 current header, 1 older header, anything else no header.
constexpr int kUserDictCurrentFormat = 0;
constexpr int kUserDictOlderFormat = 1;

// Context of an entry without a subject domain.
constexpr int kUserDictNoContext = 40;

// Results of Load / Save / Reload.
enum UserDict31Status {
    ud31Ok = 0,
    ud31CannotOpen = 1,
    ud31BadFormat = 2,
    ud31MalformedLines = 3,
    ud31NoPath = 4,
};

// Header lines of the two formats and the string-table texts of a failed load.
extern const char* const kUserDictHeaderCurrent;  // "//DV3UserDictionary ver.2.0"
extern const char* const kUserDictHeaderOlder;    // "//WRA2UserDictionary ver.1.0"
extern const char* const kUserDictFormatErrorText;  // string 4608
extern const char* const kUserDictMissingFileText;  // string 4609

// One row of a part-of-speech table.
struct CPartOfSpeechRow {
    const char* label;
    const char* abbreviation;
    int category;
};

constexpr int kEnglishPartOfSpeechCount = 17;
constexpr int kPolishPartOfSpeechCount = 16;

// Row 0..16 of the English table, row 0..15 of the Polish table; null otherwise.
const CPartOfSpeechRow* GetEnglishPartOfSpeech(int index);
const CPartOfSpeechRow* GetPolishPartOfSpeech(int index);
// Category id of a row (English for code 1, Polish otherwise); 0 out of range.
int PartOfSpeechToCategory(int index, int languageCode);
// First row whose abbreviation (label) equals the text ignoring case; -1 when
// none, for an empty text, or when the code is neither 1 nor 2.
int FindPartOfSpeechByAbbreviation(const CString& text, int languageCode);
int FindPartOfSpeechByLabel(const CString& text, int languageCode);
// "PART=abbr" ("" for -1), "ID=n" ("" for 0), "CTX=label" ("" outside 0..33).
CString FormatPartAttribute(int partOfSpeech, int languageCode);
CString FormatIdAttribute(int id);
CString FormatContextAttribute(int context);
// Splits "text[KEY=value ...]": id 0 and part -1 unless given, context kept
// unless given (40 for an unknown label).
void ParseEntryAttributes(CString& text, int& lexemeId, int& partOfSpeech, int& context, int languageCode);
// Cuts the next translation (up to " ; ") off rest; both normalised.
CString TakeNextTranslation(CString& rest);

class CUserDictionary {
public:
    CUserDictionary() = default;
    virtual ~CUserDictionary() = default;

    // Reads the file; returns and stores the status (never throws).
    int Load(const CString& path, int format);
    // Writes the file; 0 when written, 2 when refused or not writable.
    int Save(const CString& path, int format);
    // Load from the own path and format; 4 without a path.
    int Reload();

    bool AddEntry(const CUserDictEntry& entry, bool onlyIfNew);
    // Same source, translation, part of speech and context (exact texts).
    bool ContainsEntry(const CUserDictEntry& entry) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    void RemoveAllEntries() { m_entries.clear(); }
    void Sort();

    // Lookups ignore letter case of the source; the first match in the
    // current order wins; output untouched when nothing matches.
    bool FindSource(const CString& word, CUserDictSourceInfo* out) const;
    bool FindTranslation(const CString& word, int partOfSpeech, int context, CUserDictTranslation* out) const;
    bool FindPhraseTranslation(const CString& word, int partOfSpeech, int context, CUserDictTranslation* out) const;
    bool FindTranslationById(unsigned sourceLexemeId, int partOfSpeech, int context, CUserDictTranslation* out) const;
    int FindPartOfSpeech(const CString& word) const;

    // Lexeme ids from the lexicons of the running language pair.
    void ResolveSourceLexeme(CUserDictEntry& entry, bool takeFirst) const;
    void ResolveTargetLexeme(CUserDictEntry& entry) const;
    void ResolveLexemeIds();

    // -1 when the entry has a source lexeme id; else the first other entry
    // with an equal source that has a lexeme id or another part of speech.
    int FindConflictingEntry(const CUserDictEntry& entry, int skipIndex) const;
    // Number of distinct (source, source lexeme id, part of speech).
    int CountHeadwords() const;
    // One entry from a source side and a translation side of a line.
    bool ParseEntry(const CString& sourceSide, const CString& translationSide, CUserDictEntry& out) const;

    // Code of the source / translation side (1 English, 2 Polish, 0 unknown).
    int GetSourceLanguage() const;
    int GetTargetLanguage() const;

    std::vector<CUserDictEntry>& GetEntries() { return m_entries; }
    const std::vector<CUserDictEntry>& GetEntries() const { return m_entries; }
    CUserDictEntry* GetEntry(int index);
    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    const CString& GetDescription() const { return m_description; }
    void SetDescription(const CString& description) { m_description = description; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int GetFormat() const { return m_format; }
    void SetFormat(int format) { m_format = format; }
    int GetStatus() const { return m_status; }

private:
    const CUserDictEntry* FindFirst(const CString& word, int partOfSpeech, int context) const;

    std::vector<CUserDictEntry> m_entries;
    CString m_path;
    CString m_description;
    int m_direction = kUserDictUnknownDirection;
    int m_format = kUserDictCurrentFormat;
    int m_status = ud31Ok;
};

}  // namespace Edition31
