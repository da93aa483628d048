// CUserDictionary: one user dictionary file in memory (sorted entries), its
// text format, look-ups and the resolution of entries to lexeme numbers.
#pragma once
#include "CString.h"
#include "UserDictEntry.h"
#include "UserDictFileIo.h"
#include "UserDictTranslation.h"

#include <string>
#include <vector>

class CLexicon;

// Languages and format of a dictionary file. Format 0 is the current file
// format, 1 that of the older product line (other header, fewer contexts).
struct CUserDictLanguages {
    int m_source = 0;
    int m_target = 0;
    int m_format = 0;
};

// A line of a dictionary file that gave no entry (no " _ ", an empty side,
// or longer than a line may be), as it was written, with its line number.
struct CUserDictUnreadLine {
    int m_lineNumber = 0;
    CString m_text;
};

// Results of Load, Save and Reload.
enum UserDictStatus {
    udsOk = 0,
    udsCannotOpen = 1,
    udsBadFormat = 2,
    udsMalformedLines = 3,
    udsNoPath = 4,
};

class CUserDictionary {
public:
    CUserDictionary() = default;
    virtual ~CUserDictionary() = default;

    // Reads the file at path for the given pair (either order) and format.
    // A missing file gives status 1 and the description missingText; a wrong
    // header or direction line status 2 with the description formatErrorText
    // and the entries unchanged. Lines that give no entry (no " _ ", a side
    // empty, longer than 9998 bytes) make status 3; they are kept in
    // GetUnreadLines and written back by Save after the entries.
    int Load(const CString& path, int sourceLanguage, int targetLanguage, int format,
             const CString& formatErrorText, const CString& missingText);
    // Load again from the own path and language record; 4 without a path.
    int Reload(const CString& formatErrorText, const CString& missingText);
    // Writes the dictionary to path (through a temporary file renamed over
    // it, so a failed write keeps the old file). Refuses (2) when the last
    // load failed, the dictionary has no path yet, or the file was changed
    // by another program into one that is no dictionary of these languages;
    // 1 when the file could not be written (the status is then kept;
    // GetSaveError says why).
    // When the file was changed by another program since this dictionary
    // read or wrote it, its changes are merged in first: entries the other
    // program added stay, those it removed (and this one did not change)
    // go, and the dictionary then holds the merged entries. Saves of one
    // folder's dictionaries by several processes take turns.
    int Save(const CString& path, const CUserDictLanguages& languages);
    // The reason why the last Save could not write the file (the system's
    // text, in the locale's encoding); "" after any other outcome.
    const std::string& GetSaveError() const { return m_saveError; }

    // Appends the entry when both sides are non-empty; with onlyIfNew, not
    // when an equal entry is present.
    bool AddEntry(const CUserDictEntry& entry, bool onlyIfNew);
    bool ContainsEntry(const CUserDictEntry* entry) const;
    bool HasDuplicates(const CUserDictEntry* entry) const;
    // Removes the first equal entry; answers the entry now at its index, the
    // one before when it was the last, or null when the dictionary is empty
    // or nothing was removed.
    CUserDictEntry* RemoveEntry(const CUserDictEntry& entry);
    void Sort();
    void Clear() { m_entries.clear(); }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    int GetStatus() const { return m_status; }
    int GetSourceLanguage() const { return m_languages.m_source; }
    int GetTargetLanguage() const { return m_languages.m_target; }
    const CUserDictLanguages& GetLanguages() const { return m_languages; }
    const CString& GetPath() const { return m_path; }
    // Names the file of a new dictionary, so that the editor can save it.
    void SetPath(const CString& path) { m_path = path; }
    const CString& GetDescription() const { return m_description; }
    void SetDescription(const CString& description) { m_description = description; }
    // Entry at index, null outside the entries.
    CUserDictEntry* GetEntry(int index);
    const CUserDictEntry* GetEntry(int index) const;
    const std::vector<CUserDictEntry>& GetEntries() const { return m_entries; }
    // The lines of the last load that gave no entry, in file order.
    const std::vector<CUserDictUnreadLine>& GetUnreadLines() const { return m_unreadLines; }
    // Drops them (the editor, once the user has dealt with them).
    void ClearUnreadLines() { m_unreadLines.clear(); }

    // Number of distinct (source, source lexeme id, part of speech).
    int CountHeadwords() const;

    // Look-ups. Sources compare byte for byte; FindSource, FindTranslation
    // and FindPhraseTranslation find nothing for a text IsWordLookupAllowed
    // refuses. Part of speech -1 and context 41 match any.
    bool FindSource(const CString& word, CUserDictSourceInfo& out) const;
    // Copies translation, target lexeme id and context into out (its part
    // of speech stays as it was).
    bool FindTranslation(const CString& word, int partOfSpeech, int context, CUserDictTranslation& out) const;
    bool FindPhraseTranslation(const CString& word, int partOfSpeech, int context, CUserDictTranslation& out) const;
    // Matches the low 20 bits of the entries' source lexeme ids.
    bool FindTranslationById(int sourceLexemeId, int partOfSpeech, int context, CUserDictTranslation& out) const;
    std::vector<CUserDictTranslation> FindEntriesBySource(const CString& word) const;

    // Lexeme numbers from the lexicons of the running language pair.
    void ResolveSourceLexeme(CUserDictEntry& entry, bool takeFirst) const;
    void ResolveTargetLexeme(CUserDictEntry& entry) const;
    int ResolveLexemeIds();

    // -1 when the entry has a source lexeme id; else the first other entry
    // with an equal source that has a lexeme id, or none and another part of
    // speech.
    int FindConflictingEntry(const CUserDictEntry& entry, int skipIndex) const;
    // The first other entry whose source differs from the entry's only in
    // letter case; -1 when none.
    int FindMatchingEntry(const CUserDictEntry& entry, int skipIndex) const;

    // One entry from a source part and a translation part of a line.
    bool ParseEntry(const CString& sourcePart, const CString& translationPart, CUserDictEntry& out) const;

private:
    bool FindFirstTranslation(const CString& word, int partOfSpeech, int context, CUserDictTranslation& out) const;
    int LoadFile(const CString& path, int sourceLanguage, int targetLanguage, int format,
                 const CString& formatErrorText, const CString& missingText);

    // The file as this dictionary last read or wrote it: its identity and
    // time, and what it held, so that a save can tell the changes of another
    // program from its own.
    struct FileState {
        bool known = false;
        CString path;
        CFileStamp stamp;
        std::vector<CUserDictEntry> entries;
        CString description;
    };
    void RememberFileState(const CString& path);
    // Merges the entries of the file as another program left it; false when
    // that file cannot be read as a dictionary of these languages.
    bool MergeChangesOnDisk(const CString& path, const CUserDictLanguages& languages);

    std::vector<CUserDictEntry> m_entries;
    std::vector<CUserDictUnreadLine> m_unreadLines;
    FileState m_fileState;
    std::string m_saveError;
    CString m_path;
    CString m_description;
    CUserDictLanguages m_languages;
    int m_status = udsOk;
};

// Header line and direction names of a pair (either order) and format; ""
// when the pair belongs to no known family.
CString GetUserDictionaryHeader(int sourceLanguage, int targetLanguage, int format);
// Source code + target code, e.g. "EngPol"; "" for a pair of no family.
CString GetUserDictionaryDirectionName(int sourceLanguage, int targetLanguage);

// Label of a context code ("+econ" for 0; "" for 34, 40, 41 and codes out of range).
const char* GetUserDictContextLabel(int context);

// Byte-for-byte equality of two texts.
bool SourceTextEquals(const CString& a, const CString& b);
// Refuses words the capitalisation options keep untranslated.
bool IsWordLookupAllowed(const CString& word);
// Trims spaces and tabs at both ends and collapses runs of spaces and runs of tabs.
CString NormalizeBlanks(const CString& text);
// Cuts the next translation (up to " ; ") off rest; both normalised.
bool SplitNextTranslation(CString& rest, CString& translation);
// Splits "text[KEY=value ...]" into the text and its attributes: lexeme id
// (0 when absent), part of speech (-1 when absent) in the module of
// language, context (kept when absent).
void ParseEntryAttributes(CString& text, int& lexemeId, int& partOfSpeech, int& context, int language);

int GetEnglishPartOfSpeechCount();
int GetPolishPartOfSpeechCount();

// Text and word class of a lexeme: the text into buffer (CLexicon::GetWord of
// the lemma form), the word class from CLexicon::GetMorphInfo. Returns the
// inflection pattern, or -1 without a lexicon.
int GetLexiconWordInfo(CLexicon* lexicon, int lexemeNumber, char* buffer, int bufferSize, int& wordClass);
