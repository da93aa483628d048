// Edition31::CParagraphTranslationJob: the shared paragraph translation job
// with the edition 3.1 progress: the bar spans the whole document, 97 % of it
// follows the sentence being translated and 3 % show from the start.
#pragma once
#include "ParagraphTranslationJob.h"

namespace Edition31 {

class CParagraphTranslationJob : public ::CParagraphTranslationJob {
public:
    // Retranslates the paragraph at index (std::out_of_range when the list
    // has none there), replacing its old translation.
    CParagraphTranslationJob(ITranslationJobPane* sourcePane, ITranslationJobPane* translationPane,
                             ITranslationJobProgress* progress, CParagraphList* paragraphs, int englishToPolish,
                             int index, ITranslationJobHost* host = nullptr);

    // As the shared job; the sentence's absolute range is kept for the bar.
    BOOL BeginSentence(int start, int end, int* sentence) override;
    // Nothing for steps 0 and 1 or before the first sentence.
    void ShowProgress(int step, int steps) override;

    int GetTotal() const { return m_total; }
    int GetSentenceStart() const { return m_sentenceStart; }
    int GetSentenceEnd() const { return m_sentenceEnd; }

private:
    ITranslationJobProgress* m_progress = nullptr;
    ITranslationJobHost* m_host = nullptr;
    int m_rangeStart = 0;
    int m_total = 0;
    int m_sentenceStart = -1;
    int m_sentenceEnd = 0;
};

}  // namespace Edition31
