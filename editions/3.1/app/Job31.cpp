// Edition31::CParagraphTranslationJob: paragraphs per sentence, absolute
// positions in range mode, and progress over the translated stretch.
#include "Job31.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Edition31 {

namespace {

bool HasPunctuationMark(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::strchr("'\":;,.?!", text[i]) && text[i] != '\0') return true;
    return false;
}

bool IsPunctuationType(int type) { return type == 4 || type == 5; }

void IdAndKind(int wordId, int phraseId, int& id, int& kind) {
    if (wordId != 0) { id = wordId; kind = 1; }
    else if (phraseId != 0) { id = phraseId; kind = 2; }
    else { id = 0; kind = 0; }
}

}  // namespace

CParagraphTranslationJob::CParagraphTranslationJob(ITranslationJobPane* sourcePane,
                                                   ITranslationJobPane* translationPane,
                                                   ITranslationJobProgress* progress, CParagraphList* paragraphs,
                                                   int rangeStart, int rangeEnd, int englishToPolish,
                                                   int wholeDocumentProgress, int index, int sourceLength,
                                                   ITranslationJobHost* host)
    : m_rangeStart(rangeStart),
      m_rangeEnd(rangeEnd),
      m_wholeDocumentProgress(wholeDocumentProgress),
      m_englishToPolish(englishToPolish),
      m_progress(progress),
      m_paragraphs(paragraphs),
      m_translationPane(translationPane),
      m_sourcePane(sourcePane),
      m_host(host) {
    if (!sourcePane || !translationPane || !paragraphs)
        throw std::invalid_argument("translation job: panes and paragraph list are required");
    if (rangeStart == 0 && rangeEnd == -1) {
        m_total = sourceLength;
        m_rangeMode = 0;
    } else {
        m_total = rangeEnd - rangeStart;
        m_rangeMode = 1;
        if (index >= 0) {
            if (index >= static_cast<int>(paragraphs->size()) || !(*paragraphs)[static_cast<size_t>(index)])
                throw std::out_of_range("invalid vector<T> subscript");
            m_paragraph = (*paragraphs)[static_cast<size_t>(index)];
            m_paragraph->Clear();
            if (index > 0 && (*paragraphs)[static_cast<size_t>(index) - 1]) {
                m_previousSourceEnd = (*paragraphs)[static_cast<size_t>(index) - 1]->m_sourceEnd;
                m_previousTranslationEnd = (*paragraphs)[static_cast<size_t>(index) - 1]->m_translationEnd;
            }
            m_translationPane->SetSel(m_previousTranslationEnd, m_paragraph->m_translationEnd);
            m_sourcePane->SetSel(m_previousSourceEnd, m_paragraph->m_sourceEnd);
        }
    }
    if (m_paragraph && m_wholeDocumentProgress && !paragraphs->empty() && paragraphs->back())
        m_total = paragraphs->back()->m_sourceEnd;
    m_defaultFormat.faceName = ::CParagraphTranslationJob::kDefaultFaceName;
    m_defaultFormat.pointSize = ::CParagraphTranslationJob::kDefaultPointSize;
}

CParagraphTranslationJob::~CParagraphTranslationJob() {
    for (auto it = m_sourceRanges.rbegin(); it != m_sourceRanges.rend(); ++it) delete *it;
}

CParagraph* CParagraphTranslationJob::Current() const {
    if (m_paragraph) return m_paragraph;
    return m_paragraphs->empty() ? nullptr : m_paragraphs->back();
}

BOOL CParagraphTranslationJob::AddSourceWord(int start, int end, CBlockInfo& blockInfo) {
    blockInfo.nFirst = m_wordCounter++;
    const int offset = m_rangeMode ? m_rangeStart : 0;
    auto* range = new CSourceRange{start + offset, end + offset};
    m_sourceRanges.push_back(range);
    if (CParagraph* paragraph = Current()) paragraph->AddSourceWord(range->start, range->end, blockInfo.nFirst);
    blockInfo.nSecond = static_cast<int>(m_sourceRanges.size());
    return FALSE;
}

void CParagraphTranslationJob::PumpMessages() {
    if (m_host) m_host->PumpMessages();
}

BOOL CParagraphTranslationJob::BeginSentence(int start, int end, int* sentence) {
    if (m_progress) PumpMessages();
    if ((m_progress && m_progress->IsCancelled()) || (m_host && m_host->IsClosing())) return TRUE;
    if (m_rangeMode) {
        start += m_rangeStart;
        end += m_rangeStart;
    }
    if (!m_paragraph) {
        auto* paragraph = new CParagraph();
        paragraph->m_sourceStart = start;
        paragraph->m_sourceEnd = end;
        m_paragraphs->push_back(paragraph);
    }
    m_sentenceStart = start;
    m_sentenceEnd = end;
    if (sentence) *sentence = m_sentenceCounter;
    ++m_sentenceCounter;
    m_sourcePane->HideSelection(false);
    m_sourcePane->SetSel(start, start);
    m_sourcePane->HideSelection(true);
    int selStart = 0, selEnd = 0;
    m_translationPane->GetSel(selStart, selEnd);
    m_translationPane->HideSelection(false);
    m_translationPane->SetSel(selStart, selEnd);
    m_translationPane->HideSelection(true);
    return FALSE;
}

bool CParagraphTranslationJob::HasSourceRange(const CTextTokenEx& word) const {
    const int ref = word.blockInfo.nSecond;
    return ref > 0 && ref <= static_cast<int>(m_sourceRanges.size());
}

CSourceRange CParagraphTranslationJob::GetWordSourceRange(const CTextTokenEx& word) const {
    if (!HasSourceRange(word)) return {};
    return *m_sourceRanges[static_cast<size_t>(word.blockInfo.nSecond) - 1];
}

CSourceRange CParagraphTranslationJob::FindPrecedingSourceRange(const std::vector<CTextTokenEx>& words,
                                                                int index) const {
    if (index >= static_cast<int>(words.size())) index = static_cast<int>(words.size()) - 1;
    for (int i = index; i >= 0; --i)
        if (HasSourceRange(words[static_cast<size_t>(i)])) return GetWordSourceRange(words[static_cast<size_t>(i)]);
    return {};
}

void CParagraphTranslationJob::SelectSource(int start, int end) {
    if (end < start) end = start;
    m_sourcePane->SetSel(start, end);
}

void CParagraphTranslationJob::ApplyInsertFormat() {
    if (m_host && m_host->IsKeepFormatOn()) m_translationPane->ApplyFormatOf(*m_sourcePane);
    else m_translationPane->ApplyCharFormat(m_defaultFormat);
}

void CParagraphTranslationJob::PutTranslation(std::vector<CTextTokenEx>& words, int /*sentence*/) {
    CParagraph* paragraph = Current();
    if (!paragraph) return;
    using Base = ::CParagraphTranslationJob;
    const int paragraphSourceStart = paragraph->m_sourceStart;
    int sentenceTranslationStart = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const CTextTokenEx& word = words[i];
        const bool hasSource = HasSourceRange(word);
        const CSourceRange r = GetWordSourceRange(word);
        const CString s = hasSource ? m_sourcePane->GetTextRange(r.start, r.end) : CString();
        CString d = word.text;
        if (!word.secondText.IsEmpty()) d = d + " <<" + word.secondText + ">>";
        CSourceRange selected = r;
        const int cur = Base::FindSourceWordIndex(*paragraph, r.start, r.end);
        if (i == 0) {
            SelectSource(m_previousSourceEnd, hasSource ? r.start : paragraphSourceStart);
            const CString gap = Base::KeepLeadingBlanks(m_sourcePane->GetSelText());
            ApplyInsertFormat();
            m_translationPane->ReplaceSel(gap);
        } else {
            CSourceRange p = FindPrecedingSourceRange(words, static_cast<int>(i) - 1);
            if (p.IsEmpty()) p = {m_previousSourceEnd, m_previousSourceEnd};
            const int prev = Base::FindSourceWordIndex(*paragraph, p.start, p.end);
            if (prev == -1) {
                selected = p;
                m_translationPane->ReplaceSel(" ");
            } else if (r == p || !hasSource) {
                selected = p;
                if (!HasPunctuationMark(word.text)) m_translationPane->ReplaceSel(" ");
            } else {
                const int gapStart = cur - prev == 1 ? p.end : Base::GetSourceWordRange(*paragraph, cur - 1).end;
                SelectSource(gapStart, r.start);
                CString gap = Base::ReduceToSpacing(m_sourcePane->GetSelText());
                if (cur == 0) gap = " ";
                else if (gap.IsEmpty() && !IsPunctuationType(word.type) && !IsPunctuationType(words[i - 1].type))
                    gap = " ";
                ApplyInsertFormat();
                m_translationPane->ReplaceSel(gap);
            }
        }
        int selStart = 0, selEnd = 0;
        if (i == 0) {
            m_translationPane->GetSel(selStart, selEnd);
            sentenceTranslationStart = selStart;
        }
        if (i == 0 && !hasSource) SelectSource(m_previousSourceEnd, paragraphSourceStart);
        else SelectSource(selected.start, selected.end);
        ApplyInsertFormat();
        m_translationPane->GetSel(selStart, selEnd);
        const int translationStart = selStart;
        m_translationPane->ReplaceSel(d);
        m_translationPane->GetSel(selStart, selEnd);
        const int translationEnd = selEnd;
        int sourceId = 0, sourceKind = 0, targetId = 0, targetKind = 0;
        IdAndKind(word.blockInfo.idSrc, word.blockInfo.idPhrSrc, sourceId, sourceKind);
        IdAndKind(word.blockInfo.idDst, word.blockInfo.idPhrDst, targetId, targetKind);
        paragraph->AddOutputSegment(r.start, r.end, translationStart, translationEnd, cur, sourceId, sourceKind,
                                    targetId, targetKind, s, d);
        paragraph->m_sourceText += " " + s;
        paragraph->m_translationText += " " + d;
    }
    if (!words.empty()) {
        int selStart = 0, selEnd = 0;
        m_translationPane->GetSel(selStart, selEnd);
        paragraph->m_translationStart = sentenceTranslationStart;
        paragraph->m_translationEnd = selEnd;
        m_previousSourceEnd = paragraph->m_sourceEnd;
        m_previousTranslationEnd = paragraph->m_translationEnd;
    }
}

void CParagraphTranslationJob::ShowProgress(int step, int steps) {
    if (!m_progress || step == 0 || step == 1 || m_sentenceStart == -1) return;
    double share = steps > 0 ? static_cast<double>(m_sentenceEnd - m_sentenceStart) / steps : 0.0;
    if (share < 0.0) share = 0.0;
    const auto position = static_cast<int64_t>(m_sentenceStart + step * share);
    const int64_t shown = position * 97 / 100 + static_cast<int64_t>(m_total) * 3 / 100;
    m_progress->SetProgress(static_cast<int>(shown), m_total);
    PumpMessages();
}

}  // namespace Edition31
