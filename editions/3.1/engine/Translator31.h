// Edition31::CTranslatorBase: the edition 3.1 translator level over the
// shared stages: its sentence loop and text preparation, the word-level rules
// after analysis and the not-translated word list of a direction.
#pragma once

#include "SentenceReader31.h"
#include "TranslatorBase.h"

#include <vector>

class CParseTree;

namespace Edition31 {

class CTranslatorBase : public ::CTranslatorBase {
public:
    explicit CTranslatorBase(const CString& dataDirectory = CString());
    ~CTranslatorBase() override;

    // The 3.1 sentence loop over a writable text (rewrites quotes and
    // unclosed parentheses in it).
    void Translate(char* text, CTranslationCallback* callback) override;
    // Initialisation of the leaf classes; pure here.
    BOOL Init() override = 0;

    // User dictionaries, word choices, not-translated words and capitals.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override;

    // 0x84 and 0x93 become '"'; every '(' without a matching ')' becomes '{'.
    static void PrepareText(char* text);

    // Not-translated word list (sorted byte-wise, exact comparison).
    BOOL IsNotTranslatedWord(const char* word) const;
    void AddNotTranslatedWord(const char* word);
    void RemoveNotTranslatedWord(const char* word);
    // Rewrites the list file, one word and CR LF per element; silent on failure.
    void SaveNotTranslatedList();
    // Reads lines (at most 199 characters) up to the first empty line or the
    // end; a missing file gives an empty list.
    void LoadNotTranslatedList();
    const std::vector<CString>& GetNotTranslatedList() const { return m_notTranslated; }

    // The 3.1 sentence splitting, for callers that cut a text into sentences.
    Edition31::CSentenceReader& GetSentenceReader31() { return m_reader; }

    const CString& GetUserDictionaryPath() const { return m_userDictionaryPath; }
    const CString& GetNotTranslatedListPath() const { return m_notTranslatedPath; }
    void SetNotTranslatedListPath(const CString& path) { m_notTranslatedPath = path; }

    // Longest line kept from the list file.
    static constexpr int kMaxListLine = 199;

protected:
    // Builds the stages of a direction (tokenizer tables, lexical stage,
    // parser, transfer, generators) after the pair was made current; frees
    // what was built when a stage throws.
    void BuildStages(bool englishSource);
    // Sets both paths from the data directory.
    void SetPaths(const char* userDictionary, const char* notTranslated);

    Edition31::CSentenceReader m_reader;  // the loop's sentence splitting
    CString m_userDictionaryPath;     // kept for the application only
    CString m_notTranslatedPath;
    std::vector<CString> m_notTranslated;
};

}  // namespace Edition31
