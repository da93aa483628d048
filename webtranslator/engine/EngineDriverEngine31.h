// The edition 3.1 English-to-Polish translator as the chunk translator of the
// web translator's engine driver.
#pragma once
#include "EngineDriver.h"
#include "TranslationCallback.h"

namespace Edition31 {
class CTranslatorBase;
}

// Passes source words and output words between the translator's callback
// and the driver's: the word's segment travels in the block info's first
// number; the output word's source lexeme id (low 20 bits) is its
// alternatives key and its target id its meaning id.
class CEngineTranslator31 : public IWebChunkTranslator, private CTranslationCallback {
public:
    explicit CEngineTranslator31(Edition31::CTranslatorBase& translator) : m_translator(translator) {}
    void Translate(const std::string& chunk, CWebTranslationCallback& callback) override;

    // The driver's record of one output token of the translator.
    static CWebOutputWord ToOutputWord(const CTextTokenEx& word);

private:
    BOOL AddSourceWord(int start, int end, CBlockInfo& blockInfo) override;
    BOOL BeginSentence(int start, int end, int* sentence) override;
    void PutTranslation(std::vector<CTextTokenEx>& words, int sentence) override;
    void ShowProgress(int step, int total) override {}

    Edition31::CTranslatorBase& m_translator;
    CWebTranslationCallback* m_callback = nullptr;
};
