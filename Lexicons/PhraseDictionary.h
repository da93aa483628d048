// CPhraseDictionary: the flat "Phrases.db" companion of a phrase database
// (kind, word lexeme ids and text of every phrase, and an inverted word
// index), its reader, look-ups and writer.
#pragma once
#include "CString.h"
#include "DataFileHeader.h"

#include <cstdio>
#include <utility>
#include <vector>

class CPhraseDatabase;

class CPhraseDictionary {
public:
    using WordPair = std::pair<int, int>;  // {word lexeme id, phrase number}

    CPhraseDictionary() = default;
    ~CPhraseDictionary();
    CPhraseDictionary(const CPhraseDictionary&) = delete;
    CPhraseDictionary& operator=(const CPhraseDictionary&) = delete;

    // Opens prefix + "Phrases.db" (prefix: language folder and code). 0 when
    // the file cannot be opened or its header differs (the file then stays
    // open), 1 when it is open for the look-ups. Throws CStrException* when
    // the counts do not fit the file. A file open before is closed first.
    BYTE Open(const char* prefix, const char* language);

    // Text of the phrase (number or phrase id: low 20 bits); fills the kind
    // and the word ids. Empty text, outputs untouched, without an open file,
    // for 0 or for a number beyond the phrase count. Throws CStrException*
    // when the record runs past the end of the file.
    CString GetPhrase(int id, int& kind, std::vector<int>& words);

    // Numbers of the phrases holding the word, ascending.
    std::vector<int> GetPhrasesWithWord(int wordId) const;

    // Phrases whose first words are readings of the tokens in order, each
    // once, with their texts. Both outputs are emptied first.
    void FindPhrasesStartingWith(const std::vector<std::vector<int>>& tokenReadings,
                                 std::vector<int>& phrases, std::vector<CString>& texts);

    // Writes the file at path from an opened database (progress on the
    // standard output). Nothing is written when the path cannot be opened.
    // A phrase with more than 255 words keeps its first 255; a longer text
    // is cut to 255 bytes.
    void Save(CPhraseDatabase& source, const char* path, const char* language);

    bool IsOpen() const { return m_file != nullptr; }
    int GetPhraseCount() const { return m_phraseCount; }
    const std::vector<WordPair>& GetWordIndex() const { return m_wordIndex; }
    long GetRecordAreaPosition() const { return m_recordPosition; }
    long GetOffsetTablePosition() const { return m_offsetTablePosition; }
    const CDataFileHeader& GetHeader() const { return m_header; }

private:
    void Close();

    std::vector<WordPair> m_wordIndex;
    FILE* m_file = nullptr;
    long m_recordPosition = 0;
    long m_offsetTablePosition = 0;
    CDataFileHeader m_header;
    int m_phraseCount = 0;
    long m_fileSize = 0;
};
