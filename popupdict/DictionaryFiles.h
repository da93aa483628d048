// The pop-up dictionary's other files: bit blocks, translation links, phrase lists and
// lexicon lists, and CDictionarySet, the files of one language pair.
#pragma once

#include "CObject.h"
#include "WordList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Records packed as bit fields, least significant bit first.
class CBitBlock
{
public:
    CBitBlock() = default;
    CBitBlock(std::vector<uint32_t> words, uint32_t bitCount) : m_words(std::move(words)), m_bitCount(bitCount) {}
    // The next k bits (k 0..32; 0 gives 0). Past the block's end the missing bits read as 0
    // and the block reports itself overrun.
    uint32_t ReadBits(int k);
    void Rewind();
    // Moves to bit position (a position past the end reads as overrun).
    void Seek(uint32_t position);
    uint32_t GetBitCount() const { return m_bitCount; }
    uint32_t GetPosition() const { return m_position; }
    bool IsOverrun() const { return m_overrun; }

private:
    std::vector<uint32_t> m_words;
    uint32_t m_bitCount = 0;
    uint32_t m_position = 0;
    uint32_t m_wordIndex = 0;
    bool m_overrun = false;
};

// Thrown by the readers when a file's counts disagree with its size.
struct CDictFileError
{
    std::string message;
};

class CTranslationFile
{
public:
    static constexpr uint32_t kRecordsPerBlock = 512;
    static constexpr uint32_t kSourceFlag = 0x200000;
    // 0, or 1 when the file cannot be opened, or 2 when it is damaged (counts past its end).
    int Read(const std::string& path);
    // The links of a source id carrying the 0x200000 flag; their number.
    int FindLinks(uint32_t sourceId, std::vector<uint32_t>& links);
    uint32_t GetRecordCount() const { return m_records; }
    uint32_t GetExtraWidth() const { return m_extraWidth; }

private:
    uint32_t ReadDelta(CBitBlock& block);
    uint32_t m_extraWidth = 0;
    uint32_t m_records = 0;
    std::vector<uint32_t> m_keys;
    std::vector<CBitBlock> m_blocks;
};

class CPhraseList
{
public:
    static constexpr uint32_t kPhrasesPerBlock = 512;
    // 0, 1 (cannot open) or 2 (damaged).
    int Read(const std::string& path);
    // The phrase text (its word parts from the word list); "" for a number not in the file.
    std::string GetPhrase(uint32_t number, CWordList* words);
    uint32_t GetPhraseCount() const { return m_phrases; }

private:
    // The bit position of every record of block b, found by one walk of the
    // block on its first use, so that a phrase is decoded alone.
    const std::vector<uint32_t>& RecordStarts(int b);

    uint32_t m_phrases = 0;
    std::vector<uint32_t> m_keys;
    std::vector<CBitBlock> m_blocks;
    std::vector<std::vector<uint32_t>> m_starts;  // by block; empty until used
};

// The ids of a lexicon list in display order; a value equal to one of the 20 before it in
// the file is left out. Throws CDictFileError for a damaged file; false when it cannot be
// opened.
bool ReadLexiconList(const std::string& path, std::vector<uint32_t>& ids);
// The same from the file's bytes.
void ParseLexiconList(const std::vector<uint8_t>& data, std::vector<uint32_t>& ids);

// Three-letter folder names of the language codes 1..4 ("" otherwise) and the locale
// names given to the word lists.
const char* LanguageFolderName(int code);
const char* LanguageLocaleName(int code);

// The display form of a headword after GetEntryById: tag 0, else the fallback tag of the
// word list's language and kind, else the first form; "" when the id has no forms.
std::string GetDisplayForm(CWordList& words, uint32_t id);

class CDictionarySet : public CObject
{
public:
    CDictionarySet();
    ~CDictionarySet() override;

    // The folder that holds "Data" (with a trailing separator); the program's by default.
    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }
    const std::string& GetProgramFolder() const { return m_programFolder; }

    void Load(int languageA, int languageB);
    void Free();
    void SwapDirection();

    CWordList* CreateWordList(int code);
    CTranslationFile* CreateTranslationFile(int source, int target);
    CPhraseList* CreatePhraseList(int code);

    CWordList* GetWordList(bool sourceSide) const { return sourceSide ? m_wordsA : m_wordsB; }
    CTranslationFile* GetTranslationFile(bool sourceSide) const { return sourceSide ? m_transAB : m_transBA; }
    CPhraseList* GetPhraseList(bool sourceSide) const { return sourceSide ? m_phrasesA : m_phrasesB; }
    int GetLanguageA() const { return m_languageA; }
    int GetLanguageB() const { return m_languageB; }

    // "Data/" below the program folder ("data/" when only that exists).
    std::string DataFolder() const;
    // Paths below the data folder.
    std::string WordListPath(int code) const;
    std::string TranslationFilePath(int source, int target) const;
    std::string PhraseListPath(int code) const;
    std::string LexiconListPath(int code) const;

private:
    std::string m_programFolder;
    uint8_t m_languageA = 0;
    uint8_t m_languageB = 0;
    CWordList* m_wordsA = nullptr;
    CWordList* m_wordsB = nullptr;
    CTranslationFile* m_transAB = nullptr;
    CTranslationFile* m_transBA = nullptr;
    CPhraseList* m_phrasesA = nullptr;
    CPhraseList* m_phrasesB = nullptr;
};
