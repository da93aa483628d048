// CWordSet: a named list of words of one language, kept in a small text file.
#pragma once
#include "CString.h"

#include <set>
#include <vector>

class CWordSet {
public:
    CWordSet() = default;
    // Loads path; throws CStrException "FileReadException" when that fails.
    explicit CWordSet(const CString& path);

    // Adds the words of the file; false when it cannot be opened or its
    // header is wrong (description and language keep what was read). A line
    // longer than a word may be is kept in GetUnreadLines.
    bool Load(const CString& path);
    // Writes the file anew through a temporary file renamed over it, the
    // unread lines after the words; false (old file kept) when it cannot be
    // written.
    bool Save(const CString& path) const;
    void Reset(int language, const CString& description);

    bool Contains(const CString& word) const { return m_words.count(word) != 0; }
    // True when the word was new. A word longer than a file line (255
    // characters) or holding a line break could not be read back and is refused.
    bool Insert(const CString& word);
    bool Remove(const CString& word) { return m_words.erase(word) != 0; }

    const std::set<CString>& GetWords() const { return m_words; }
    // Lines of the loaded files that were too long to be words, as written.
    const std::vector<CString>& GetUnreadLines() const { return m_unreadLines; }
    const CString& GetDescription() const { return m_description; }
    int GetLanguage() const { return m_language; }

    std::set<CString> m_words;
    CString m_description;
    int m_language = 0;
    std::vector<CString> m_unreadLines;
};

// Longest word a word-set file holds.
constexpr int kMaxWordSetWord = 255;
// First line of a word-set file.
inline constexpr char kWordSetHeader[] = "//WordSet ver.1.0";
