// CPhraseDatabase: the phrases of one language as small packed parse trees
// (the ".phr" file), with its index by key word, H-phrase text list, word
// list and word index; CPhraseTextList holds the H texts.
#pragma once
#include "CString.h"
#include "DataFileHeader.h"
#include "FileMapping.h"
#include "WinTypes.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CParseTree;
class CSyntForm;

// Kind nibbles of a phrase's kind byte.
inline constexpr int kPhraseKindMask = 0xF0;
inline constexpr int kPhraseKindH = 0x10;
inline constexpr int kPhraseKindC = 0x20;
inline constexpr int kPhraseKindR = 0x30;
inline constexpr int kPhraseKindI = 0x40;
inline constexpr int kPhraseKindG = 0x50;
inline constexpr int kPhraseKindD = 0x60;
inline constexpr int kPhraseKindV = 0x70;
// Matches of user-dictionary entries carry this kind byte.
inline constexpr int kPhraseKindUserDictionary = 0x80;

// Open flags: with both bits the whole pool is read into memory.
inline constexpr int kPhraseOpenInMemory = 5;

// One index entry (20 bytes in the file, these fields in this order).
struct CPhraseIndexEntry {
    int keyWord = 0;        // lexeme id of the index word, 0 for none
    int keyPosition = -1;   // position of the index word among the words
    int wordOffset = 0;     // first word of the phrase in the word list
    int poolOffset = 0;     // start of the packed tree (its 2-byte length)
    int kind = 0;           // only the low byte counts: the kind byte
};

// The texts of the H phrases, sorted, and their packed (scrambled) form.
class CPhraseTextList {
public:
    // Inserts the text at its sorted place unless present; returns the place
    // (0-based), 0 when the text was already there.
    int InsertSortedUnique(const CString& text);
    // Text number - 1; empty for a number out of range.
    CString GetAt(int number) const;
    int GetCount() const { return static_cast<int>(m_texts.size()); }
    const std::vector<CString>& GetTexts() const { return m_texts; }
    std::vector<CString>& GetTexts() { return m_texts; }
    // Rebuilds the packed form from the texts, in list order.
    void Pack();
    const std::vector<BYTE>& GetPacked() const { return m_packed; }
    std::vector<BYTE>& GetPacked() { return m_packed; }
    void Clear() { m_texts.clear(); m_packed.clear(); }

private:
    std::vector<CString> m_texts;   // ascending, byte order
    std::vector<BYTE> m_packed;     // 1-byte length + scrambled bytes each
};

// The phrase numbers listed for a word in a word index sorted by word
// (unsigned), in index order.
std::vector<int> PhrasesOfWord(const std::vector<std::pair<int, int>>& wordIndex, int wordId);

class CPhraseDatabase {
public:
    using WordPair = std::pair<int, int>;  // {word lexeme id, phrase number}

    CPhraseDatabase();
    virtual ~CPhraseDatabase();
    CPhraseDatabase(const CPhraseDatabase&) = delete;
    CPhraseDatabase& operator=(const CPhraseDatabase&) = delete;

    // Opens name + ".phr" and reads its body. 0 on success, -1 when the file
    // is missing or the body is refused (no entries, no words, an empty pool
    // in memory mode, a block cut short or a count the file cannot hold;
    // GetLoadError says which). Throws CStrException* for a body whose
    // offsets disagree with each other (a damaged file). Without both bits
    // of kPhraseOpenInMemory in the flags the pool stays in the file and is
    // read one tree at a time. A failed open keeps no file.
    virtual int Open(const char* name, const char* language, int flags);
    // Writes name + ".phr": 0, 1 when the file cannot be opened, 2 on a short
    // write (an empty index or word list counts as one).
    virtual int Save(const char* name, const char* language, int flags);
    // Adds a phrase tree (not taken over) of the kind. 0 on success, -1 for no
    // tree, -2 when the tree does not fit the packed format (more than 255
    // readings, forms, attributes or children, a text longer than 255 bytes
    // or a packed tree above 65,535 bytes), -3 for a text and root lexeme id
    // added before since the first add.
    virtual int AddPhrase(CParseTree* tree, int kind);

    // Body in the file's layout; ReadBody answers as Open, WriteBody as Save
    // (1 for no file).
    int ReadBody(FILE* file, int flags);
    int WriteBody(FILE* file);
    // Why the last ReadBody refused the file; empty after a success.
    const CString& GetLoadError() const { return m_loadError; }

    int GetPhraseCount() const { return static_cast<int>(m_index.size()); }
    // The entry count read from the file (AddPhrase leaves it alone).
    int GetEntryCount() const { return m_entryCount; }
    // New tree owned by the caller; null for number 0, a number beyond the
    // entry count, or a pool in the file with no file open. Takes a phrase
    // number or a phrase id. Throws CStrException* for a damaged tree.
    CParseTree* GetPhraseTree(int number);
    // The lexeme id of the stored tree's root (its current reading), read in
    // place without building the tree: 0 for no tree or a root without a
    // current reading, -1 when it cannot be told so (a pool read from the
    // file on demand, damaged bytes): GetPhraseTree then says what is there.
    int GetPhraseRootLexeme(int number) const;
    // Kind byte (0..255); 0 for number 0 or beyond the entry count.
    int GetPhraseFlags(int number) const;
    // Kind letter H C R I G D V, '?' for any other nibble or no phrase.
    char GetPhraseKind(int number) const;

    // PHRASE-TREE = value on the node and all below it / on the node alone.
    static void MarkPhraseTree(CParseTree* node, int value);
    static void MarkPhraseNode(CParseTree* node, int value);

    // Position of the word that keys the fewest entries, first on ties; 0
    // for no words.
    int FindRarestWord(const std::vector<int>& words) const;
    void BuildWordIndex();
    std::vector<int> GetPhrasesWithWord(int wordId) const;
    // Trees of the phrases whose leading words are readings of the tokens,
    // each marked on its root with PHRASE-TREE = its number. The output is
    // emptied first (the trees in it are not deleted); the caller owns the
    // new trees.
    void FindPhraseTreesStartingWith(const std::vector<std::vector<int>>& tokenReadings,
                                     std::vector<CParseTree*>& trees);

    // ---- access for the matchers and the data build
    const std::vector<CPhraseIndexEntry>& GetIndex() const { return m_index; }
    // Tells apart the states of the index in this process: a new number
    // whenever it is read, emptied or added to (no two databases share one),
    // so that what a caller keeps about it knows when it stands.
    unsigned long GetIndexVersion() const { return m_indexVersion; }
    const std::vector<int>& GetWordList() const { return m_words; }
    const std::vector<WordPair>& GetWordIndex() const { return m_wordIndex; }
    const std::vector<BYTE>& GetPool() const { return m_pool; }
    const CPhraseTextList& GetTextList() const { return m_textList; }
    const CDataFileHeader& GetHeader() const { return m_header; }
    int GetOpenFlags() const { return m_openFlags; }
    bool HasOpenFile() const { return m_file != nullptr; }
    // The words of entry i (0-based): up to the next entry's word offset or
    // the end of the word list. Empty for a bad index.
    std::vector<int> GetEntryWords(int i) const;
    // First entry not before {keyWord, kind nibble} (key words unsigned).
    int LowerBoundEntry(int keyWord, int kind) const;

    // ---- packed trees
    // Appends the packed node (for the root with its 2-byte length).
    // Throws CStrException* when the node does not fit the format.
    static void WritePackedTree(const CParseTree* node, std::vector<BYTE>& pool, bool root);
    static void WriteReadings(const CParseTree* node, std::vector<BYTE>& pool);
    // Reads a node at the cursor, never past end; throws CStrException* for
    // damaged data. Returns a new tree.
    static CParseTree* ReadPackedTree(const BYTE*& cursor, const BYTE* end, bool root);
    static void ReadReadings(CParseTree* node, const BYTE*& cursor, const BYTE* end);

protected:
    void Reset();
    void CloseFile();
    // Brings a pool left in the file into memory (before it is changed or
    // written), so that the offsets of old and new entries agree.
    bool LoadPoolFromFile();
    bool IsPoolInMemory() const { return m_poolInMemory; }
    bool EntryBefore(const CPhraseIndexEntry& a, int keyWord, int kindNibble) const;
    int RefuseBody(const char* why);

    CDataFileHeader m_header;
    std::vector<CPhraseIndexEntry> m_index;
    unsigned long m_indexVersion = NextIndexVersion();
    static unsigned long NextIndexVersion();
    std::vector<WordPair> m_wordIndex;
    std::vector<int> m_words;
    std::vector<BYTE> m_pool;
    FILE* m_file = nullptr;
    // The open file mapped read-only while the pool stays in it, so that a
    // tree is read in place instead of by seeking inside the sentence loop.
    platform::FileMapping m_mapping;
    int m_openFlags = 1;
    int m_entryCount = 0;
    long m_poolPosition = 0;
    int m_poolSize = 0;           // p as read (the pool in the file)
    bool m_poolInMemory = true;   // false while the pool is read on demand
    CPhraseTextList m_textList;
    BYTE m_firstAdd = 1;
    std::set<std::pair<int, std::string>> m_added;  // {root lexeme id, text}
    CString m_loadError;
};

// Installs CPhraseDatabase::GetPhraseKind as the tree toolkit's query for a
// phrase's kind (ParseTreeTools::SetPhraseKindQuery).
void InstallPhraseKindQuery();
