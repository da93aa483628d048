// Edition31::CParagraphTranslationJob: the shared job with the 3.1 progress.
#include "Job31.h"

#include <cstdint>

namespace Edition31 {

// Retranslates one paragraph while its progress is measured against the whole document. The
// constructor takes the paragraph's start and the document's end, BeginSentence turns offsets
// within the paragraph into document positions, and ShowProgress spreads the steps over the
// current sentence.
CParagraphTranslationJob::CParagraphTranslationJob(ITranslationJobPane* sourcePane,
                                                   ITranslationJobPane* translationPane,
                                                   ITranslationJobProgress* progress, CParagraphList* paragraphs,
                                                   int englishToPolish, int index, ITranslationJobHost* host)
    : ::CParagraphTranslationJob(sourcePane, translationPane, progress, paragraphs, englishToPolish, index, host),
      m_progress(progress),
      m_host(host)
{
    // The base constructor has checked the index.
    m_rangeStart = (*paragraphs)[static_cast<size_t>(index)]->m_sourceStart;
    m_total = paragraphs->back() ? paragraphs->back()->m_sourceEnd : 0;
}

BOOL CParagraphTranslationJob::BeginSentence(int start, int end, int* sentence)
{
    if (::CParagraphTranslationJob::BeginSentence(start, end, sentence))
        return TRUE;
    m_sentenceStart = start + m_rangeStart;
    m_sentenceEnd = end + m_rangeStart;
    return FALSE;
}

void CParagraphTranslationJob::ShowProgress(int step, int steps)
{
    if (!m_progress || step == 0 || step == 1 || m_sentenceStart == -1)
        return;
    double share = steps > 0 ? static_cast<double>(m_sentenceEnd - m_sentenceStart) / steps : 0.0;
    if (share < 0.0)
        share = 0.0;
    const auto position = static_cast<int64_t>(m_sentenceStart + step * share);
    // With a total of 1000 and a sentence from 400 to 500, step 5 of 10 is position 450 and shows
    // as 436 + 30 = 466; position 1000 shows as 1000. The 64-bit products keep long texts from
    // overflowing.
    const int64_t shown = position * 97 / 100 + static_cast<int64_t>(m_total) * 3 / 100;
    m_progress->SetProgress(static_cast<int>(shown), m_total);
    if (m_host)
        m_host->PumpMessages();
}

}  // namespace Edition31
