// Edition31::CUserDictionaryManager: the loaded dictionaries and the search
// of user translations by subject domain.
#include "UserDictManager31.h"

#include "BilingualDictionary31.h"
#include "LanguageDirection.h"

namespace Edition31 {

// Holds the loaded user dictionaries and answers the engine's lookups over them. LoadDictionaries
// fills the list, and ResolveLexemeIds is a separate step afterwards. The translation searches go
// through SearchByContext, which walks the domains from SearchContexts before a last pass without
// a domain, while the part-of-speech and source lookups take the first hit in load order. The
// overloads on plain text adapt the engine's interface to those lookups. The list owns its
// dictionaries, so pointers handed out end with the next load or DeleteAll.
void CUserDictionaryManager::LoadDictionaries(const std::vector<CString>& paths) {
    DeleteAll();
    for (const CString& path : paths) {
        auto dictionary = std::make_unique<CUserDictionary>();
        dictionary->Load(path, kUserDictCurrentFormat);
        // A path listed twice is read twice, but the second object is dropped here: a, b, a leaves
        // two dictionaries.
        if (!FindByPath(path)) m_dictionaries.push_back(std::move(dictionary));
    }
}

void CUserDictionaryManager::DeleteAll() { m_dictionaries.clear(); }

void CUserDictionaryManager::ResolveLexemeIds() {
    for (auto& dictionary : m_dictionaries) dictionary->ResolveLexemeIds();
}

CUserDictionary* CUserDictionaryManager::GetDictionary(int index) const {
    return index >= 0 && index < GetCount() ? m_dictionaries[static_cast<size_t>(index)].get() : nullptr;
}

CUserDictionary* CUserDictionaryManager::FindByPath(const CString& path) const {
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->GetPath() == path) return dictionary.get();
    return nullptr;
}

std::vector<int> CUserDictionaryManager::SearchContexts() const {
    // The override replaces the whole order, so the active domains are not added. Just a pointer
    // is kept, and the caller's vector must outlive its use here.
    if (m_contextOverride) return *m_contextOverride;
    const CEngineSettings& settings = GetEngineSettings();
    std::vector<int> contexts = settings.translationContexts;
    if (settings.autoContext) {
        if (auto* dictionary = dynamic_cast<CBilingualDictionary*>(GetCurrentDictionary())) {
            // -1 marks a slot that GetActiveDomains left without a domain. The domains found come
            // after the configured contexts and so have lower priority.
            int domains[3] = {-1, -1, -1};
            dictionary->GetActiveDomains(domains[0], domains[1], domains[2]);
            for (int domain : domains)
                if (domain != -1) contexts.push_back(domain);
        }
    }
    return contexts;
}

template <class Lookup>
bool CUserDictionaryManager::SearchByContext(int languageCode, Lookup lookup) const {
    // The domain is the outer loop, so an earlier domain in a later dictionary beats a later
    // domain in the first one. With contexts 5 and 2, both dictionaries of a pair are asked for 5,
    // then both for 2, then both with kUserDictNoContext.
    for (int context : SearchContexts()) {
        if (context < 0 || context >= kSubjectDomainCount) continue;
        for (const auto& dictionary : m_dictionaries)
            if (dictionary->GetSourceLanguage() == languageCode && lookup(*dictionary, context)) return true;
    }
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->GetSourceLanguage() == languageCode && lookup(*dictionary, kUserDictNoContext)) return true;
    return false;
}

bool CUserDictionaryManager::FindTranslation(const CString& word, int partOfSpeech, int languageCode,
                                             CUserDictTranslation* out) const {
    if (!out) return false;
    return SearchByContext(languageCode, [&](const CUserDictionary& dictionary, int context) {
        return dictionary.FindTranslation(word, partOfSpeech, context, out);
    });
}

bool CUserDictionaryManager::FindPhraseTranslation(const CString& word, int partOfSpeech, int languageCode,
                                                   CUserDictTranslation* out) const {
    if (!out) return false;
    return SearchByContext(languageCode, [&](const CUserDictionary& dictionary, int context) {
        return dictionary.FindPhraseTranslation(word, partOfSpeech, context, out);
    });
}

bool CUserDictionaryManager::FindTranslationById(unsigned sourceLexemeId, int partOfSpeech, int languageCode,
                                                 CUserDictTranslation* out) const {
    if (!out) return false;
    return SearchByContext(languageCode, [&](const CUserDictionary& dictionary, int context) {
        return dictionary.FindTranslationById(sourceLexemeId, partOfSpeech, context, out);
    });
}

int CUserDictionaryManager::FindPartOfSpeech(const CString& word, int languageCode) const {
    if (word.IsEmpty()) return -1;
    for (const auto& dictionary : m_dictionaries) {
        if (dictionary->GetSourceLanguage() != languageCode) continue;
        const int part = dictionary->FindPartOfSpeech(word);
        // -1 means unknown here, so the next dictionary of the language is asked.
        if (part != -1) return part;
    }
    return -1;
}

bool CUserDictionaryManager::FindSource(const CString& word, int languageCode, CUserDictSourceInfo* out) const {
    if (!out) return false;
    for (const auto& dictionary : m_dictionaries)
        if (dictionary->GetSourceLanguage() == languageCode && dictionary->FindSource(word, out)) return true;
    return false;
}

int CUserDictionaryManager::FindPartOfSpeech(const char* text, int languageCode) {
    // Through a const reference just the const CString overload can be chosen, so the call cannot
    // come back to this function.
    const CUserDictionaryManager& self = *this;
    return text ? self.FindPartOfSpeech(CString(text), languageCode) : -1;
}

bool CUserDictionaryManager::FindSource(const char* text, int languageCode, CUserDictHit& hit) {
    if (!text) return false;
    CUserDictSourceInfo info;
    const CUserDictionaryManager& self = *this;
    if (!self.FindSource(CString(text), languageCode, &info)) return false;
    hit.index = info.m_index;
    hit.value = info.m_partOfSpeech;
    hit.text = info.m_source;
    return true;
}

int CUserDictionaryManager::PartOfSpeechToCategory(int partOfSpeech, int languageCode) {
    // The qualified name is needed: unqualified, it would find this member and recurse without
    // end.
    return Edition31::PartOfSpeechToCategory(partOfSpeech, languageCode);
}

CUserDictionaryManager& GetUserDictionaryManager() {
    static CUserDictionaryManager manager;
    return manager;
}

void ResetDomainCounters() { ResetTextDomainCounts(); }

}  // namespace Edition31
