// FstSndTrans: the translator object of the English to Polish direction.
#pragma once

#include "TranslatorBase.h"

class FstSndTrans : public CTranslatorBase {
public:
    // Language ids of the pair this object translates.
    static constexpr int kSourceLanguage = 0x20000000;
    static constexpr int kTargetLanguage = 0x10000000;

    // Makes the pair current and builds every stage (the word-form generator
    // loads its morphology here). A stage that throws reaches the caller.
    explicit FstSndTrans(const CString& dataDirectory);
    ~FstSndTrans() override;

    // Makes the pair current, loads the transfer data and begins a text.
    BOOL BeginTranslation() override;
    // Begins a new text within the run: a quotation left open by the text
    // before ends with it.
    void BeginText();
    // The sentence loop, unchanged.
    void Translate(char* text, CTranslationCallback* callback) override;
    // Nothing to do.
    void EndTranslation() override {}
    // Loads the data of all stages; always TRUE.
    BOOL Init() override;
    // The base's word choices and rules, then a tag question at the end of
    // the sentence (", isn't it?", ", do you?") becomes one word node
    // "prawda" before the question mark.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override;

    // The tag-question step alone: TRUE when the words ended in one.
    static BOOL ReplaceTagQuestion(std::vector<CParseTree*>& words);
    // A sentence whose first quote closes a quotation opened in an earlier
    // sentence, with the words that report it after the mark, gets an
    // unwritten opening quote before its first word.
    static void OpenQuotationOfEarlierSentence(std::vector<CParseTree*>& words);
};
