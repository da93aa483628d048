// CWordSetCollection: word queries and edits over the sets of a collection.
#include "WordSetCollection.h"

// Answers word queries and applies edits over the inherited table of sets, filtered by language.
// An edit changes the set in memory first and saves it at once; a failed write is reported through
// saved, apart from the returned answer.
bool CWordSetCollection::ContainsWord(const CString& word, int language) const {
    for (const auto& [path, set] : m_sets)
        if (set.GetLanguage() == language && set.Contains(word))
            return true;
    return false;
}

bool CWordSetCollection::AddWord(const CString& word, int language, bool* saved) {
    if (saved)
        *saved = false;
    CWordSet* target = nullptr;
    CString targetPath = GetDefaultPath(language);
    if (!targetPath.IsEmpty()) {
        // A default path that names no loaded set gives null, and the word is then refused without
        // trying other sets.
        target = FindSet(targetPath);
    } else {
        for (auto& [path, set] : m_sets) {
            if (set.GetLanguage() == language) {
                target = &set;
                targetPath = path;
                break;
            }
        }
    }
    if (!target)
        return false;
    bool added = target->Insert(word);
    // Runs even when the word was not new, which also retries an earlier failed write.
    const bool written = target->Save(targetPath);
    if (saved)
        *saved = written;
    return added;
}

bool CWordSetCollection::RemoveWord(const CString& word, int language, bool* saved) {
    bool removed = false;
    bool written = true;
    for (auto& [path, set] : m_sets) {
        if (set.GetLanguage() != language || !set.Contains(word))
            continue;
        set.Remove(word);
        removed = true;
        written = set.Save(path) && written;
    }
    if (saved)
        *saved = written;
    return removed;
}
