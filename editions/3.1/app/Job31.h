// Edition31::CParagraphTranslationJob: the translation callback that writes a
// translated stretch of the source pane into the translation pane, one
// paragraph per sentence, or retranslates one paragraph.
#pragma once
#include "ParagraphTranslationJob.h"

#include <vector>

namespace Edition31 {

class CParagraphTranslationJob : public CTranslationCallback {
public:
    // Whole text when rangeStart is 0 and rangeEnd -1 (sourceLength is the
    // pane's text length); else the range, and with index >= 0 that paragraph
    // is cleared and retranslated (std::out_of_range for an index outside the
    // list). The direction flag is kept for callers only.
    CParagraphTranslationJob(ITranslationJobPane* sourcePane, ITranslationJobPane* translationPane,
                             ITranslationJobProgress* progress, CParagraphList* paragraphs, int rangeStart,
                             int rangeEnd, int englishToPolish, int wholeDocumentProgress, int index,
                             int sourceLength, ITranslationJobHost* host = nullptr);
    virtual ~CParagraphTranslationJob();
    CParagraphTranslationJob(const CParagraphTranslationJob&) = delete;
    CParagraphTranslationJob& operator=(const CParagraphTranslationJob&) = delete;

    BOOL AddSourceWord(int start, int end, CBlockInfo& blockInfo) override;
    BOOL BeginSentence(int start, int end, int* sentence) override;
    void PutTranslation(std::vector<CTextTokenEx>& words, int sentence) override;
    void ShowProgress(int step, int steps) override;

    int GetTotal() const { return m_total; }
    int GetRangeMode() const { return m_rangeMode; }
    int GetSentenceStart() const { return m_sentenceStart; }
    int GetSentenceEnd() const { return m_sentenceEnd; }
    CSourceRange GetWordSourceRange(const CTextTokenEx& word) const;

private:
    CParagraph* Current() const;
    bool HasSourceRange(const CTextTokenEx& word) const;
    CSourceRange FindPrecedingSourceRange(const std::vector<CTextTokenEx>& words, int index) const;
    void SelectSource(int start, int end);
    void ApplyInsertFormat();
    void PumpMessages();

    int m_sentenceStart = -1;
    int m_sentenceEnd = 0;
    int m_total = 0;
    int m_rangeStart = 0;
    int m_rangeEnd = -1;
    int m_rangeMode = 0;
    int m_wholeDocumentProgress = 0;
    int m_englishToPolish = 1;
    CParagraph* m_paragraph = nullptr;  // the retranslated one, or null
    ITranslationJobProgress* m_progress = nullptr;
    CParagraphList* m_paragraphs = nullptr;
    ITranslationJobPane* m_translationPane = nullptr;
    ITranslationJobPane* m_sourcePane = nullptr;
    ITranslationJobHost* m_host = nullptr;
    int m_previousSourceEnd = 0;
    int m_previousTranslationEnd = 0;
    int m_wordCounter = 0;
    int m_sentenceCounter = 0;
    std::vector<CSourceRange*> m_sourceRanges;  // owned
    CJobCharFormat m_defaultFormat;
};

}  // namespace Edition31
