// CUserDictionaryManager: loading, defaults, the global entry index and the
// order in which the dictionaries answer a translation look-up.
#include "UserDictionaryManager.h"

#include "EngineOptions.h"

namespace {

// Owns the loaded user dictionaries and answers look-ups across them: a default is asked first,
// then the dictionaries of the source language in load order. LoadDictionaries builds the list and
// leaves both defaults null, so SetDefaults or the two single setters have to follow it. Word,
// phrase and id look-ups share FindOverContexts, which walks the sequence of contexts. Entry ids
// are positions in the dictionaries laid end to end, so they hold only while the list and the
// entry counts before them stay the same.
ActiveDomainsProvider g_activeDomainsProvider = nullptr;

}  // namespace

// The pointer is shared by all managers; null is accepted and makes GetContextSequence fall back
// to the general context while g_AutoContext is on.
void SetUserDictActiveDomainsProvider(ActiveDomainsProvider provider) { g_activeDomainsProvider = provider; }

CUserDictionaryManager::~CUserDictionaryManager() { DeleteAll(); }

// Pointers taken from this manager earlier die here, because the old list is deleted before the
// first load. The order of paths becomes the load order, which decides both look-up priority and
// entry ids.
void CUserDictionaryManager::LoadDictionaries(const CStringArray& paths, const CUserDictLanguages& languages,
                                              const CString& formatErrorText, const CString& missingText) {
    DeleteAll();
    for (const CString& path : paths) {
        bool repeated = false;
        // Compares with what is already in the list, so {a, b, a} loads a and b, a keeping its
        // first place. A second copy would count its entries twice in the global index.
        for (const CUserDictionary* loaded : m_dictionaries)
            repeated = repeated || loaded->GetPath() == path;
        if (repeated)
            continue;
        auto* dictionary = new CUserDictionary;
        // Success is not tested here: a dictionary that failed still takes its place, and the
        // default setters leave it out by its status.
        dictionary->Load(path, languages.m_source, languages.m_target, languages.m_format, formatErrorText, missingText);
        m_dictionaries.push_back(dictionary);
    }
}

void CUserDictionaryManager::DeleteAll() {
    for (CUserDictionary* dictionary : m_dictionaries)
        delete dictionary;
    m_dictionaries.clear();
    // The defaults pointed into the deleted list.
    m_fstSndDefault = nullptr;
    m_sndFstDefault = nullptr;
}

CStringArray CUserDictionaryManager::GetPaths() const {
    CStringArray paths;
    for (const CUserDictionary* dictionary : m_dictionaries)
        paths.Add(dictionary->GetPath());
    return paths;
}

void CUserDictionaryManager::SetDefaults(CString& fstSndPath, CString& sndFstPath) {
    m_fstSndDefault = nullptr;
    m_sndFstDefault = nullptr;
    for (CUserDictionary* dictionary : m_dictionaries) {
        if (dictionary->GetStatus() != udsOk)
            continue;
        // When both paths name the same dictionary this branch takes it: the second default stays
        // null and sndFstPath is emptied below.
        if (dictionary->GetPath() == fstSndPath)
            m_fstSndDefault = dictionary;
        else if (dictionary->GetPath() == sndFstPath)
            m_sndFstDefault = dictionary;
    }
    if (!m_fstSndDefault)
        fstSndPath.Empty();
    if (!m_sndFstDefault)
        sndFstPath.Empty();
}

namespace {

CUserDictionary* LastLoadedWithPath(const std::vector<CUserDictionary*>& dictionaries, const CString& path) {
    CUserDictionary* found = nullptr;
    for (CUserDictionary* dictionary : dictionaries)
        if (dictionary->GetStatus() == udsOk && dictionary->GetPath() == path)
            found = dictionary;
    return found;
}

}  // namespace

void CUserDictionaryManager::SetFstSndDefault(const CString& path) {
    // A path without a dictionary of status udsOk clears this default, since the helper then
    // returns null; the other direction is untouched.
    m_fstSndDefault = LastLoadedWithPath(m_dictionaries, path);
}

void CUserDictionaryManager::SetSndFstDefault(const CString& path) {
    m_sndFstDefault = LastLoadedWithPath(m_dictionaries, path);
}

CStringArray CUserDictionaryManager::GetDefaultPaths() const {
    CStringArray paths;
    paths.Add(m_fstSndDefault ? m_fstSndDefault->GetPath() : CString());
    paths.Add(m_sndFstDefault ? m_sndFstDefault->GetPath() : CString());
    return paths;
}

CUserDictionary* CUserDictionaryManager::GetDefaultFor(int sourceLanguage) const {
    if (m_fstSndDefault && m_fstSndDefault->GetSourceLanguage() == sourceLanguage)
        return m_fstSndDefault;
    // Any language other than the first default's source gets the second default without a
    // comparison, and that may be null, so callers test the pointer.
    return m_sndFstDefault;
}

void CUserDictionaryManager::ResolveLexemeIds() {
    for (CUserDictionary* dictionary : m_dictionaries)
        dictionary->ResolveLexemeIds();
}

std::vector<int> CUserDictionaryManager::GetContextSequence() {
    std::vector<int> sequence;
    // The sequence is a copy, so what is appended to it here or in FindOverContexts does not reach
    // g_Contexts.
    if (g_AutoContext)
        sequence = g_activeDomainsProvider ? g_activeDomainsProvider() : std::vector<int>();
    else
        sequence = g_Contexts;
    // Without this an empty selection would send the look-ups straight to the any-context step,
    // with no preference for general entries.
    if (sequence.empty())
        sequence.push_back(kUserDictGeneralContext);
    return sequence;
}

// Steps of every translation look-up: for each context of the sequence the
// default dictionary of the language, then every dictionary of the language
// in load order (the default again among them); then the same with any
// context. find(dictionary, context, answer) asks one dictionary; with
// defaultNeedsExactContext a hit of the default under another context than
// the one asked is passed over in the first steps.
template <class Find>
bool CUserDictionaryManager::FindOverContexts(int sourceLanguage, bool defaultNeedsExactContext,
                                              CUserDictTranslation& out, Find find) const {
    CUserDictionary* defaultDictionary = GetDefaultFor(sourceLanguage);
    std::vector<int> sequence = GetContextSequence();
    // With contexts {12, 40} the steps are 12, 40 and any context, so a hit in a listed context
    // wins over one found only without a context.
    sequence.push_back(kUserDictAnyContext);
    for (size_t step = 0; step < sequence.size(); ++step) {
        int context = sequence[step];
        bool last = step + 1 == sequence.size();
        // Each probe fills a copy that starts from the caller's record, so out changes only on a
        // hit and a rejected answer leaves nothing behind.
        CUserDictTranslation answer = out;
        // Asked for context 12, a default that answers with context 40 is passed over if exactness
        // is required; in the last step any context will do.
        if (defaultDictionary && find(*defaultDictionary, context, answer) &&
            (!defaultNeedsExactContext || last || answer.m_context == context)) {
            out = answer;
            return true;
        }
        // A default passed over above is asked again here, at its place in load order and without
        // the exactness test, if its source language matches. It then only loses its priority to
        // dictionaries loaded before it.
        for (const CUserDictionary* dictionary : m_dictionaries) {
            answer = out;
            if (dictionary->GetSourceLanguage() == sourceLanguage && find(*dictionary, context, answer)) {
                out = answer;
                return true;
            }
        }
    }
    return false;
}

bool CUserDictionaryManager::FindTranslation(const CString& word, int partOfSpeech, int sourceLanguage,
                                             CUserDictTranslation* out) const {
    if (!out)
        return false;
    // False accepts the default's hit whatever context the answer carries; only the look-up by id
    // passes true.
    return FindOverContexts(sourceLanguage, false, *out,
                            [&](const CUserDictionary& dictionary, int context, CUserDictTranslation& answer) {
                                return dictionary.FindTranslation(word, partOfSpeech, context, answer);
                            });
}

bool CUserDictionaryManager::FindPhraseTranslation(const CString& word, int partOfSpeech, int sourceLanguage,
                                                   CUserDictTranslation* out) const {
    if (!out)
        return false;
    return FindOverContexts(sourceLanguage, false, *out,
                            [&](const CUserDictionary& dictionary, int context, CUserDictTranslation& answer) {
                                return dictionary.FindPhraseTranslation(word, partOfSpeech, context, answer);
                            });
}

bool CUserDictionaryManager::FindTranslationById(int sourceLexemeId, int partOfSpeech, int sourceLanguage,
                                                 CUserDictTranslation* out) const {
    if (!out)
        return false;
    return FindOverContexts(sourceLanguage, true, *out,
                            [&](const CUserDictionary& dictionary, int context, CUserDictTranslation& answer) {
                                return dictionary.FindTranslationById(sourceLexemeId, partOfSpeech, context, answer);
                            });
}

// Tries the one given context, with no sequence and no any-context step after it. The probes
// receive the caller's record itself, not a copy as in FindOverContexts.
bool CUserDictionaryManager::FindTranslationIn(const CString& word, int partOfSpeech, int context, int sourceLanguage,
                                               CUserDictTranslation* out) const {
    if (!out || word.IsEmpty())
        return false;
    CUserDictionary* defaultDictionary = GetDefaultFor(sourceLanguage);
    if (defaultDictionary && defaultDictionary->FindTranslation(word, partOfSpeech, context, *out))
        return true;
    for (const CUserDictionary* dictionary : m_dictionaries)
        if (dictionary->GetSourceLanguage() == sourceLanguage &&
            dictionary->FindTranslation(word, partOfSpeech, context, *out))
            return true;
    return false;
}

bool CUserDictionaryManager::FindSource(const CString& word, int sourceLanguage, CUserDictSourceInfo* out) const {
    if (!out)
        return false;
    // Contexts play no part here: the default is asked first, then each dictionary of the language
    // in load order, and the first hit ends the search.
    CUserDictionary* defaultDictionary = GetDefaultFor(sourceLanguage);
    if (defaultDictionary && defaultDictionary->FindSource(word, *out))
        return true;
    for (const CUserDictionary* dictionary : m_dictionaries)
        if (dictionary->GetSourceLanguage() == sourceLanguage && dictionary->FindSource(word, *out))
            return true;
    return false;
}

std::vector<CUserDictIndexedTranslation> CUserDictionaryManager::FindEntries(const CString& word,
                                                                             int sourceLanguage) const {
    std::vector<CUserDictIndexedTranslation> result;
    if (word.IsEmpty())
        return result;
    // Global index of the current dictionary's first entry. With 3 entries in the first dictionary
    // and 5 in the second, local entry 1 of the second gets index 3 + 1 = 4.
    int base = 0;
    for (const CUserDictionary* dictionary : m_dictionaries) {
        if (dictionary->GetSourceLanguage() == sourceLanguage) {
            const std::vector<CUserDictEntry>& entries = dictionary->GetEntries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (SourceTextEquals(entries[i].m_source, word))
                    result.emplace_back(CUserDictTranslation(entries[i]), base + static_cast<int>(i));
        }
        // Dictionaries of other languages are counted too; skipping them would give indices that
        // GetDictionaryOfEntry resolves to the wrong entry.
        base += dictionary->GetEntryCount();
    }
    return result;
}

CUserDictionary* CUserDictionaryManager::GetDictionaryOfEntry(int id, int* localIndex) const {
    // Drops the language and kind bits, so a full meaning id and a bare index both work, and the
    // result is never negative.
    int index = id & kUserDictIndexMask;
    for (CUserDictionary* dictionary : m_dictionaries) {
        if (index < dictionary->GetEntryCount()) {
            if (localIndex)
                *localIndex = index;
            return dictionary;
        }
        // Undoes the base of FindEntries: index 4 is not below 3, becomes 1, and falls within the
        // second dictionary of 5. An empty dictionary is passed, as no index is below 0.
        index -= dictionary->GetEntryCount();
    }
    return nullptr;
}

CUserDictEntry* CUserDictionaryManager::GetEntry(int id) const {
    int local = 0;
    CUserDictionary* dictionary = GetDictionaryOfEntry(id, &local);
    return dictionary ? dictionary->GetEntry(local) : nullptr;
}

int CUserDictionaryManager::GetEntryCount() const {
    int count = 0;
    for (const CUserDictionary* dictionary : m_dictionaries)
        count += dictionary->GetEntryCount();
    return count;
}

CUserDictionary* CUserDictionaryManager::GetDictionary(int index) const {
    return index >= 0 && index < GetDictionaryCount() ? m_dictionaries[static_cast<size_t>(index)] : nullptr;
}
