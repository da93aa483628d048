// CWordSetTable: word sets keyed by their file paths, with one default set
// (the one new words go to) per language.
#pragma once
#include "CString.h"
#include "WordSet.h"

#include <map>

class CWordSetTable {
public:
    // Empties both maps and loads every path; a set that fails is left out
    // and makes the answer false.
    bool LoadSets(const CStringArray& paths);
    // Rebuilds the defaults from the paths that name loaded sets (the first
    // path of a language is its default).
    void SetDefaults(const CStringArray& paths);
    // Makes the loaded set of path the default of its language.
    void SetDefaultSet(const CString& path);
    // Path of the language's default set, or "".
    CString GetDefaultPath(int language) const;
    CWordSet* GetDefaultSet(int language);
    // All loaded paths in path order; the default paths in language order.
    CStringArray GetPaths() const;
    CStringArray GetDefaultPaths() const;
    // Removes the set of path (0 or 1); a removed default is replaced by the
    // first other set of its language.
    int RemoveSet(const CString& path);
    // Saves every set to its path (merging what another program changed in
    // the file meanwhile); false when some file could not be written.
    bool SaveAll();

    CWordSet* FindSet(const CString& path);
    const CWordSet* FindSet(const CString& path) const;
    const std::map<CString, CWordSet>& GetSets() const { return m_sets; }
    std::map<CString, CWordSet>& GetSets() { return m_sets; }

protected:
    std::map<CString, CWordSet> m_sets;
    std::map<int, CString> m_defaults;
};
