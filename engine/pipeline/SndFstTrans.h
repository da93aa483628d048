// SndFstTrans: the translator object of the Polish to English direction.
#pragma once

#include "TranslatorBase.h"

class SndFstTrans : public CTranslatorBase {
public:
    // Language ids of the pair this object translates.
    static constexpr int kSourceLanguage = 0x10000000;
    static constexpr int kTargetLanguage = 0x20000000;

    // Makes the pair current and builds every stage (the word-form generator
    // loads its morphology here). A stage that throws reaches the caller.
    explicit SndFstTrans(const CString& dataDirectory);
    ~SndFstTrans() override;

    // Makes the pair current and loads the transfer data.
    BOOL BeginTranslation() override;
    // The sentence loop, unchanged.
    void Translate(char* text, CTranslationCallback* callback) override;
    // Nothing to do.
    void EndTranslation() override {}
    // Loads the data of all stages; always TRUE.
    BOOL Init() override;

protected:
    // The word choices of the base, then the noun readings the neighbours
    // choose between ("butelka wina": of "wino").
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override;
};
