// Edition31::CEngine31: a 3.1 translator object behind the shared translate
// commands' engine interface; the texts it is handed have 0x92 as "'".
#pragma once
#include "TranslateCommands.h"

#include <vector>

namespace Edition31 {

class CTranslatorBase;

class CEngine31 : public ITranslateEngine {
public:
    // translator null: every call does nothing (a direction that failed to start).
    explicit CEngine31(CTranslatorBase* translator) : m_translator(translator) {}

    BOOL BeginTranslation() override;
    void EndTranslation() override;
    void SetWordChoices(const std::vector<CWordChoice>& choices) override;
    // The text is translated with every 0x92 made "'".
    void Translate(char* text, CTranslationCallback* callback) override;
    // Sentences of the text as the 3.1 sentence reader splits it.
    void BeginCutting(const CString& text, bool lineBreakMode) override;
    bool NextSentence(int& start, int& end) override;
    // The 34 running-text domain counters start again.
    void ResetDomainStatistics(int textLength) override;

private:
    CTranslatorBase* m_translator;
    std::vector<char> m_cutText;  // the tokenizer reads it in place
    bool m_cutting = false;
};

}  // namespace Edition31
