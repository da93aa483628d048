// CTranslatorBase: the translator level with the user's word choices, the
// per-word rules, word-form and alternative lists and hint markup.
#pragma once

#include "TranslationPipeline.h"
#include "WordChoice.h"

#include <vector>

class CBilingualDictionary;

class CTranslatorBase : public CTranslationPipeline {
public:
    explicit CTranslatorBase(const CString& dataDirectory = CString());
    ~CTranslatorBase() override;

    // User choices and word rules applied to the sentence's words.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override;
    // Forgets the word choices.
    void OnSentenceDone(std::vector<CTextTokenEx>& output) override;

    // Takes the choices for the next sentence translated.
    void SetWordChoices(std::vector<CWordChoice> choices);
    const std::vector<CWordChoice>& GetWordChoices() const { return m_wordChoices; }
    // Fills words with all surface forms of the target lexeme (low 20 bits of
    // meaningId); returns their number.
    int GetLexemeWords(int meaningId, CStringArray& words);

    // Appends the form items of forms 0..255 of a target lexeme to text.
    virtual void ListWordForms(int unused1, int lexemeId, int unused2, int unused3, int unused4,
                               BOOL capitalize, CString& text, BOOL& firstItem);
    // Appends the form items of forms first..last of a target lexeme to text.
    void ListWordFormsRange(int lexemeId, int first, int last, int unused, BOOL capitalize, CString& text,
                            BOOL& firstItem);
    // Alternatives buffer (new[]'d, caller owns) for a word as written.
    void ListTranslationAlternativesPlain(const char* word, char*& block, int& length);
    // Alternatives buffer, capital-aware variant.
    void ListTranslationAlternatives(const char* word, char*& block, int& length);

    // HTML with every token wrapped in an Acronym element titled with its translations.
    CString MakeAcronymHints(const char* text);

    CBilingualDictionary* GetBilingualDictionary() const { return m_bilingualDictionary; }
    void SetBilingualDictionary(CBilingualDictionary* dictionary) { m_bilingualDictionary = dictionary; }

protected:
    CBilingualDictionary* m_bilingualDictionary = nullptr;  // not owned; null after construction
    CStringArray m_strings;                                 // filled by no operation
    std::vector<CWordChoice> m_wordChoices;                 // choices for the next sentence
};
