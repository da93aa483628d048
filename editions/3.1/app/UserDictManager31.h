// Edition31::CUserDictionaryManager: the global list of loaded user
// dictionaries and the engine's lookups over it, ordered by subject domain.
#pragma once
#include "CString.h"
#include "EngineHost31.h"
#include "UserDict31.h"

#include <memory>
#include <vector>

namespace Edition31 {

class CUserDictionaryManager : public CUserDictionaryHost {
public:
    CUserDictionaryManager() = default;
    ~CUserDictionaryManager() override = default;

    // Replaces the list by the dictionaries of the paths (format 0), one per
    // path (exact comparison); failed loads are kept, empty.
    void LoadDictionaries(const std::vector<CString>& paths);
    void DeleteAll();
    void ResolveLexemeIds();

    // Searches every dictionary of the language code: each subject domain of
    // the context order (plus the active domains with AutoContext) in every
    // dictionary, then any context.
    bool FindTranslation(const CString& word, int partOfSpeech, int languageCode, CUserDictTranslation* out) const;
    bool FindPhraseTranslation(const CString& word, int partOfSpeech, int languageCode, CUserDictTranslation* out) const;
    bool FindTranslationById(unsigned sourceLexemeId, int partOfSpeech, int languageCode, CUserDictTranslation* out) const;
    int FindPartOfSpeech(const CString& word, int languageCode) const;
    bool FindSource(const CString& word, int languageCode, CUserDictSourceInfo* out) const;

    // The engine's view (CUserDictionaryHost).
    int FindPartOfSpeech(const char* text, int languageCode) override;
    bool FindSource(const char* text, int languageCode, CUserDictHit& hit) override;
    int PartOfSpeechToCategory(int partOfSpeech, int languageCode) override;

    int GetCount() const { return static_cast<int>(m_dictionaries.size()); }
    CUserDictionary* GetDictionary(int index) const;
    CUserDictionary* FindByPath(const CString& path) const;
    const std::vector<std::unique_ptr<CUserDictionary>>& GetDictionaries() const { return m_dictionaries; }

    // Context order used instead of the engine settings' (tests, callers
    // with their own order); null = the engine settings' order and AutoContext.
    void SetContextOrderOverride(const std::vector<int>* order) { m_contextOverride = order; }

private:
    std::vector<int> SearchContexts() const;
    template <class Lookup>
    bool SearchByContext(int languageCode, Lookup lookup) const;

    std::vector<std::unique_ptr<CUserDictionary>> m_dictionaries;
    const std::vector<int>* m_contextOverride = nullptr;
};

// The application's one list.
CUserDictionaryManager& GetUserDictionaryManager();
// Sets the 34 running-text domain counters to 0.
void ResetDomainCounters();

}  // namespace Edition31
