// CWordSetTable: the word sets of a collection by path and the default per language.
#include "WordSetTable.h"

// Keeps the loaded word sets by path and, for each language, the path of one default set. Defaults
// are paths resolved through FindSet, so they must name sets still in m_sets; RemoveSet keeps to
// that. LoadSets empties the defaults, so SetDefaults or SetDefaultSet has to follow it.
bool CWordSetTable::LoadSets(const CStringArray& paths) {
    m_sets.clear();
    m_defaults.clear();
    bool allLoaded = true;
    for (const CString& path : paths) {
        // A local set keeps a half-read file out of the map.
        CWordSet set;
        if (set.Load(path))
            m_sets[path] = std::move(set);
        else
            allLoaded = false;
    }
    return allLoaded;
}

void CWordSetTable::SetDefaults(const CStringArray& paths) {
    m_defaults.clear();
    for (const CString& path : paths) {
        auto it = m_sets.find(path);
        if (it != m_sets.end())
            m_defaults.emplace(it->second.GetLanguage(), path); // the first of a language stays
    }
}

// Replaces an existing default, unlike the emplace in SetDefaults; an unknown path changes
// nothing.
void CWordSetTable::SetDefaultSet(const CString& path) {
    auto it = m_sets.find(path);
    if (it != m_sets.end())
        m_defaults[it->second.GetLanguage()] = path;
}

CString CWordSetTable::GetDefaultPath(int language) const {
    auto it = m_defaults.find(language);
    return it == m_defaults.end() ? CString() : it->second;
}

CWordSet* CWordSetTable::GetDefaultSet(int language) {
    auto it = m_defaults.find(language);
    return it == m_defaults.end() ? nullptr : FindSet(it->second);
}

CStringArray CWordSetTable::GetPaths() const {
    CStringArray paths;
    for (const auto& [path, set] : m_sets)
        paths.Add(path);
    return paths;
}

CStringArray CWordSetTable::GetDefaultPaths() const {
    CStringArray paths;
    for (const auto& [language, path] : m_defaults)
        paths.Add(path);
    return paths;
}

int CWordSetTable::RemoveSet(const CString& path) {
    auto it = m_sets.find(path);
    if (it == m_sets.end())
        return 0;
    // Read before the erase, which destroys the set.
    int language = it->second.GetLanguage();
    m_sets.erase(it);
    auto def = m_defaults.find(language);
    if (def != m_defaults.end() && def->second == path) {
        m_defaults.erase(def);
        // With a, b and c of one language and a the default, removing a makes b the default.
        for (const auto& [otherPath, set] : m_sets) {
            if (set.GetLanguage() == language) {
                m_defaults[language] = otherPath;
                break;
            }
        }
    }
    return 1;
}

bool CWordSetTable::SaveAll() {
    bool allSaved = true;
    // Save stands left of && so that one failure does not keep the later sets from being written.
    for (auto& [path, set] : m_sets)
        allSaved = set.Save(path) && allSaved;
    return allSaved;
}

CWordSet* CWordSetTable::FindSet(const CString& path) {
    auto it = m_sets.find(path);
    return it == m_sets.end() ? nullptr : &it->second;
}

const CWordSet* CWordSetTable::FindSet(const CString& path) const {
    auto it = m_sets.find(path);
    return it == m_sets.end() ? nullptr : &it->second;
}
