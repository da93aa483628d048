// CUserDictionaryManager: the loaded user dictionaries, the default of each
// direction, the global entry index and the translation look-ups over them.
#pragma once
#include "CString.h"
#include "UserDictionary.h"

#include <vector>

// Meaning id of a user-dictionary translation: target language | kind 5 |
// global entry index (low 20 bits).
constexpr int kUserDictMeaningKind = 0x500000;
constexpr int kUserDictIndexMask = 0xFFFFF;
inline int MakeUserDictMeaningId(int targetLanguage, int globalIndex) {
    return (targetLanguage & static_cast<int>(0xF0000000u)) | kUserDictMeaningKind | (globalIndex & kUserDictIndexMask);
}
// Lexeme id of a stored lexeme number: language | 0x200000 | number.
inline int MakeUserDictLexemeId(int language, int lexemeNumber) {
    return (language & static_cast<int>(0xF0000000u)) | 0x200000 | (lexemeNumber & kUserDictIndexMask);
}

class CUserDictionaryManager {
public:
    CUserDictionaryManager() = default;
    CUserDictionaryManager(const CUserDictionaryManager&) = delete;
    CUserDictionaryManager& operator=(const CUserDictionaryManager&) = delete;
    virtual ~CUserDictionaryManager();

    // Replaces all dictionaries by those of paths (a repeated path once);
    // failed loads stay in the list with their status.
    void LoadDictionaries(const CStringArray& paths, const CUserDictLanguages& languages,
                          const CString& formatErrorText, const CString& missingText);
    void DeleteAll();
    CStringArray GetPaths() const;
    // Chooses the defaults among dictionaries of status 0; a path with no
    // such dictionary is emptied.
    void SetDefaults(CString& fstSndPath, CString& sndFstPath);
    void SetFstSndDefault(const CString& path);
    void SetSndFstDefault(const CString& path);
    // {FstSnd path, SndFst path}, "" for a missing default.
    CStringArray GetDefaultPaths() const;
    CUserDictionary* GetDefaultFor(int sourceLanguage) const;
    CUserDictionary* GetFstSndDefault() const { return m_fstSndDefault; }
    CUserDictionary* GetSndFstDefault() const { return m_sndFstDefault; }
    void ResolveLexemeIds();

    // Translation of a word over the context sequence of the options, then
    // any context; see the .cpp for the order of dictionaries. False with a
    // null out.
    bool FindTranslation(const CString& word, int partOfSpeech, int sourceLanguage, CUserDictTranslation* out) const;
    bool FindPhraseTranslation(const CString& word, int partOfSpeech, int sourceLanguage, CUserDictTranslation* out) const;
    bool FindTranslationById(int sourceLexemeId, int partOfSpeech, int sourceLanguage, CUserDictTranslation* out) const;
    bool FindTranslationIn(const CString& word, int partOfSpeech, int context, int sourceLanguage,
                           CUserDictTranslation* out) const;
    // Index in the record is the index within the dictionary that holds it.
    bool FindSource(const CString& word, int sourceLanguage, CUserDictSourceInfo* out) const;
    std::vector<CUserDictIndexedTranslation> FindEntries(const CString& word, int sourceLanguage) const;

    // Entry of a global index (id & 0xFFFFF); null beyond the entries.
    CUserDictEntry* GetEntry(int id) const;
    // Dictionary holding a global index and the index within it; null beyond.
    CUserDictionary* GetDictionaryOfEntry(int id, int* localIndex = nullptr) const;
    int GetEntryCount() const;

    int GetDictionaryCount() const { return static_cast<int>(m_dictionaries.size()); }
    CUserDictionary* GetDictionary(int index) const;

    // The contexts the look-ups try in order: the ranked active domains with
    // AutoContext on, else the selected contexts; {40} when empty.
    static std::vector<int> GetContextSequence();

private:
    template <class Find>
    bool FindOverContexts(int sourceLanguage, bool defaultNeedsExactContext, CUserDictTranslation& out, Find find) const;

    std::vector<CUserDictionary*> m_dictionaries;  // owned, load order
    CUserDictionary* m_fstSndDefault = nullptr;
    CUserDictionary* m_sndFstDefault = nullptr;
};

// Supplies the ranked active domains of the current bilingual dictionary
// for the AutoContext look-ups. The dictionary library installs it; without
// one the sequence is empty (and so general).
using ActiveDomainsProvider = std::vector<int> (*)();
void SetUserDictActiveDomainsProvider(ActiveDomainsProvider provider);
