// Compact read-only word list of one language: dense word ids and back.
#pragma once
#include <string>

// Words are grouped by length in fixed-width sorted records; an index file
// gives where each length's group starts.
class CMiniLexicon {
public:
    static constexpr int kMaxLength = 48;

    // Reads both files whole; raises CMiniFileError on a missing or empty
    // data file, an index without pairs, or an index that points outside the
    // data.
    CMiniLexicon(const std::string& dataPath, const std::string& indexPath, unsigned char scrambled);
    virtual ~CMiniLexicon();
    CMiniLexicon(const CMiniLexicon&) = delete;
    CMiniLexicon& operator=(const CMiniLexicon&) = delete;

    // The id of a zero-terminated word, or -1.
    int FindWord(const char* word) const;
    // Writes the word of the id (empty for an id out of range); the buffer
    // holds at least GetMaxLength()+1 bytes.
    void GetWord(int id, char* buffer) const;

    int GetWordCount() const { return m_total; }
    int GetMaxLength() const { return m_maxLength; }

    // The stored form of one byte and its inverse.
    static unsigned char Scramble(unsigned char b);
    static unsigned char Unscramble(unsigned char b);

private:
    int GroupCount(int length) const;
    int SearchGroup(const unsigned char* word, int length) const;

    int m_total = 0;
    int m_maxLength = 0;
    unsigned char* m_data = nullptr;
    int m_groupStart[kMaxLength + 2] = {};  // entries 1..49 used
};
