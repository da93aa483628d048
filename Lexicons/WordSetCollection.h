// CWordSetCollection: one collection of word sets (not-translated words or
// words the spelling checker ignores) with the word operations over it.
#pragma once
#include "WordSetTable.h"

class CWordSetCollection : public CWordSetTable {
public:
    CWordSetCollection() = default;
    virtual ~CWordSetCollection() = default;

    // Some set of the language holds the word (letter case counts).
    bool ContainsWord(const CString& word, int language) const;
    // Inserts into the language's default set, else the first set of the
    // language in path order, and saves that set; true when the word was new.
    // saved (when given) tells whether the set's file was written: a set that
    // could not be saved keeps the word, for SaveAll to write later.
    bool AddWord(const CString& word, int language, bool* saved = nullptr);
    // Removes the word from every set of the language and saves each set it
    // left; true when some set held it. saved (when given) tells whether
    // every such file was written (a set that was not keeps the removal in
    // memory, for SaveAll).
    bool RemoveWord(const CString& word, int language, bool* saved = nullptr);
};
