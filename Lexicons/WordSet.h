// CWordSet: a named list of words of one language, kept in a small text file.
#pragma once
#include "CString.h"
#include "UserDictFileIo.h"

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
    // written. When another program changed the file since this set read or
    // wrote it, its changes are merged in first (words it added stay, words
    // it removed that this set kept go) and the set then holds the merged
    // words. Saves of one folder's files by several processes take turns.
    bool Save(const CString& path);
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

private:
    void RememberFileState(const CString& path);
    // The file as this set last read or wrote it.
    bool m_fileKnown = false;
    CString m_filePath;
    CFileStamp m_fileStamp;
    std::set<CString> m_fileWords;
    CString m_fileDescription;
};

// Longest word a word-set file holds.
constexpr int kMaxWordSetWord = 255;
// First line of a word-set file.
inline constexpr char kWordSetHeader[] = "//WordSet ver.1.0";
