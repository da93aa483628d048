// CParagraphTranslationJob: writes a paragraph's translation word by word with
// the source spacing, records source words and output segments, drives progress.
#include "ParagraphTranslationJob.h"

#include "TranslationProgressDlg.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

const char* const CParagraphTranslationJob::kDefaultFaceName = "Times New Roman";

void CProgressDlgJobProgress::SetProgress(int done, int total) { m_dlg.SetProgress(done, total); }
bool CProgressDlgJobProgress::IsCancelled() const { return m_dlg.m_bCancelled != 0; }

CParagraphTranslationJob::CParagraphTranslationJob(ITranslationJobPane* sourcePane,
                                                   ITranslationJobPane* translationPane,
                                                   ITranslationJobProgress* progress,
                                                   CParagraphList* paragraphs,
                                                   int englishToPolish, int index,
                                                   ITranslationJobHost* host)
    : m_englishToPolish(englishToPolish),
      m_paragraphs(paragraphs),
      m_progress(progress),
      m_translationPane(translationPane),
      m_sourcePane(sourcePane),
      m_host(host) {
    if (!sourcePane || !translationPane || !paragraphs || index < 0 ||
        index >= static_cast<int>(paragraphs->size()) || !(*paragraphs)[static_cast<size_t>(index)])
        throw std::out_of_range("paragraph translation job: no paragraph at the index");
    for (size_t i = 0; i < paragraphs->size(); ++i) {
        const CParagraph* p = (*paragraphs)[i];
        if (!p) continue;
        const int length = p->m_sourceEnd - p->m_sourceStart;
        m_totalLength += length;
        if (static_cast<int>(i) < index) m_lengthBefore += length;
    }
    m_paragraph = (*paragraphs)[static_cast<size_t>(index)];
    m_paragraphSourceStart = m_paragraph->m_sourceStart;
    m_paragraphSourceEnd = m_paragraph->m_sourceEnd;
    m_paragraph->Clear();
    m_sourcePane->BeginJob();
    m_translationPane->BeginJob();
    const CParagraph* previous = index > 0 ? (*paragraphs)[static_cast<size_t>(index) - 1] : nullptr;
    if (previous) {
        m_sourcePosition = previous->m_sourceEnd;
        m_translationPosition = previous->m_translationEnd;
    } else {
        m_sourcePosition = m_paragraph->m_sourceStart;
        m_translationPosition = m_paragraph->m_translationStart;
    }
    // The new text replaces the paragraph's old translation and the gap before it.
    m_translationPane->SetSel(m_translationPosition, m_paragraph->m_translationEnd);
    m_sourcePane->SetSel(m_sourcePosition, m_paragraph->m_sourceEnd);
    m_defaultFormat.faceName = kDefaultFaceName;
    m_defaultFormat.pointSize = kDefaultPointSize;
}

CParagraphTranslationJob::~CParagraphTranslationJob() {
    m_sourcePane->EndJob();
    m_translationPane->EndJob();
    for (CSourceRange* r : m_sourceRanges) delete r;
}

BOOL CParagraphTranslationJob::AddSourceWord(int start, int end, CBlockInfo& blockInfo) {
    blockInfo.nFirst = m_wordCounter++;
    const int offset = m_offset ? m_paragraphSourceStart : 0;
    auto* range = new CSourceRange{start + offset, end + offset};
    m_sourceRanges.push_back(range);
    m_paragraph->AddSourceWord(range->start, range->end, blockInfo.nFirst);
    // The block info holds ints only: the reference is the range's slot + 1.
    blockInfo.nSecond = static_cast<int>(m_sourceRanges.size());
    return FALSE;
}

void CParagraphTranslationJob::PumpMessages() {
    if (m_host) m_host->PumpMessages();
}

BOOL CParagraphTranslationJob::BeginSentence(int start, int /*end*/, int* sentence) {
    if (m_progress) PumpMessages();
    if ((m_progress && m_progress->IsCancelled()) || (m_host && m_host->IsClosing())) return TRUE;
    if (m_offset) start += m_paragraphSourceStart;
    if (sentence) *sentence = m_sentenceCounter;
    ++m_sentenceCounter;
    // Showing the collapsed selection scrolls the sentence into view.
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

CSourceRange CParagraphTranslationJob::FindPrecedingSourceRange(
    const std::vector<CTextTokenEx>& words, int index) const {
    if (index >= static_cast<int>(words.size())) index = static_cast<int>(words.size()) - 1;
    for (int i = index; i >= 0; --i)
        if (HasSourceRange(words[static_cast<size_t>(i)]))
            return GetWordSourceRange(words[static_cast<size_t>(i)]);
    return {};
}

bool CParagraphTranslationJob::RangesEqual(int start1, int end1, int start2, int end2) {
    return start1 == start2 && end1 == end2;
}

int CParagraphTranslationJob::FindSourceWordIndex(const CParagraph& paragraph, int start, int end) {
    for (size_t i = 0; i < paragraph.m_sourceWords.size(); ++i) {
        const CTextSegment* w = paragraph.m_sourceWords[i];
        if (RangesEqual(w->m_sourceStart, w->m_sourceEnd, start, end)) return static_cast<int>(i);
    }
    return -1;
}

CSourceRange CParagraphTranslationJob::GetSourceWordRange(const CParagraph& paragraph, int index) {
    if (index < 0) index = 0;
    const CTextSegment* w = paragraph.GetSourceWord(index);
    if (!w) return {};
    return {w->m_sourceStart, w->m_sourceEnd};
}

bool CParagraphTranslationJob::IsBlank(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 9 && c <= 13) || c == 32;
}

CString CParagraphTranslationJob::ReduceToSpacing(const CString& text) {
    CString blanks;
    bool removed = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (IsBlank(text[i])) blanks += text[i];
        else removed = true;
    }
    if (removed && blanks.GetLength() > 1) {
        CString lastTwo = blanks.Right(2);
        return lastTwo[0] == '\r' ? lastTwo : blanks.Right(1);
    }
    return blanks;
}

CString CParagraphTranslationJob::KeepTrailingBlanks(const CString& text) {
    int n = text.GetLength();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.Mid(n);
}

CString CParagraphTranslationJob::FromLineBreak(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return text.Mid(i);
    return CString();
}

CString CParagraphTranslationJob::KeepLeadingBlanks(const CString& text) {
    int n = 0;
    while (n < text.GetLength() && IsBlank(text[n])) ++n;
    return text.Left(n);
}

void CParagraphTranslationJob::SelectSource(int start, int end) {
    // A range that runs backwards (the position already past the word) holds
    // no gap; selecting it reversed would copy source text into the translation.
    if (end < start) end = start;
    m_sourcePane->SetSel(start, end);
}

void CParagraphTranslationJob::ApplyInsertFormat() {
    if (m_host && m_host->IsKeepFormatOn()) m_translationPane->ApplyFormatOf(*m_sourcePane);
    else m_translationPane->ApplyCharFormat(m_defaultFormat);
}

namespace {

// A word the engine added that opens with a mark ("'s", ",") joins the word before it; one
// with a mark inside ("doesn't") is a word of its own and takes a space.
bool StartsWithPunctuationMark(const CString& text) {
    return !text.IsEmpty() && text[0] != '\0' && std::strchr("'\":;,.?!", text[0]);
}

bool IsPunctuationType(int type) { return type == 4 || type == 5; }

// An opening bracket or Polish opening quotation mark (code page 1250 0x84):
// the word after it follows without a blank, also where source words between
// them were dropped.
bool IsOpeningMark(const CString& text) {
    return text.GetLength() == 1 && (text[0] == '(' || text[0] == '[' || text[0] == '\x84');
}

// Punctuation that closes what comes before it (code page 1250 0x94 closes a
// Polish quotation): no blank goes in front of it where the source spacing
// does not say otherwise.
bool IsClosingMark(const CTextTokenEx& word) {
    return word.type == 4 && !word.text.IsEmpty() && word.text[0] != '\0' &&
           std::strchr(".,;:!?)]}%\x94", word.text[0]);
}

bool IsQuotationMark(const CString& text) {
    return text.GetLength() == 1 && (text[0] == '"' || text[0] == '\x84' || text[0] == '\x93');
}

void IdAndKind(int wordId, int phraseId, int& id, int& kind) {
    if (wordId != 0) { id = wordId; kind = 1; }
    else if (phraseId != 0) { id = phraseId; kind = 2; }
    else { id = 0; kind = 0; }
}

}  // namespace

void CParagraphTranslationJob::PutTranslation(std::vector<CTextTokenEx>& words, int /*sentence*/) {
    // Both panes in an edit block: the source's cursors then skip working out
    // their place on screen for every word read.
    m_sourcePane->BeginBatch();
    m_translationPane->BeginBatch();
    PutWords(words);
    m_translationPane->EndBatch();
    m_sourcePane->EndBatch();
}

void CParagraphTranslationJob::PutWords(std::vector<CTextTokenEx>& words) {
    m_paragraph->m_translationText.Empty();
    m_paragraph->m_sourceText.Empty();
    int sentenceTranslationStart = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const CTextTokenEx& word = words[i];
        const bool hasSource = HasSourceRange(word);
        const CSourceRange r = GetWordSourceRange(word);
        const CString s = hasSource ? m_sourcePane->GetTextRange(r.start, r.end) : CString();
        CString d = word.text;
        if (!word.secondText.IsEmpty()) d = d + " <<" + word.secondText + ">>";
        CSourceRange selected = r;
        const int cur = FindSourceWordIndex(*m_paragraph, r.start, r.end);

        if (i == 0) {
            SelectSource(m_sourcePosition, hasSource ? r.start : m_paragraphSourceStart);
            const CString gap = KeepLeadingBlanks(m_sourcePane->GetSelText());
            ApplyInsertFormat();
            m_translationPane->ReplaceSel(gap);
        } else {
            CSourceRange p = FindPrecedingSourceRange(words, static_cast<int>(i) - 1);
            if (p.IsEmpty()) p = {m_sourcePosition, m_sourcePosition};
            const int prev = FindSourceWordIndex(*m_paragraph, p.start, p.end);
            if (prev == -1) {
                // The word before came from no single source word (a phrase,
                // a number with its unit): one blank, none before a closing
                // mark ("2,3 miliarda dolarÃ³w.", "3 maja, ale").
                selected = p;
                if (!IsClosingMark(word) && !IsOpeningMark(words[i - 1].text))
                    m_translationPane->ReplaceSel(" ");
            } else if (r == p || !hasSource) {
                selected = p;
                // A word added right after a quotation mark that opens on the
                // source's next word hugs it too ("„Nie przyjdê" -> "\"I won't").
                const CString after = m_sourcePane->GetTextRange(p.end, p.end + 1);
                const bool afterOpeningQuote = IsQuotationMark(words[i - 1].text) && !after.IsEmpty() &&
                                               after[0] != ' ' && after[0] != '\t' && after[0] != '\r' &&
                                               after[0] != '\n' && !IsClosingMark(words[i - 1]);
                if (!StartsWithPunctuationMark(word.text) && !afterOpeningQuote) m_translationPane->ReplaceSel(" ");
            } else {
                // After an opening tag the gap is the one written after the
                // tag, also where the word behind it was dropped ("<p>The cat"
                // -> "<p>Kot").
                const CString& before = words[i - 1].text;
                const bool afterOpeningTag = words[i - 1].type == 5 && before.GetLength() > 1 && before[1] != '/' &&
                                             cur - prev > 1;
                const int gapStart = cur - prev == 1 || afterOpeningTag ? p.end : GetSourceWordRange(*m_paragraph, cur - 1).end;
                SelectSource(gapStart, afterOpeningTag ? GetSourceWordRange(*m_paragraph, prev + 1).start : r.start);
                const CString between = m_sourcePane->GetSelText();
                // A closing mark follows the word before it without a blank,
                // also where the source has one ("cousin of X ." -> "kuzynem X.")
                // or the translation took a word into the one before ("$1.5
                // million." -> "1,5 miliona dolarÃ³w."); a line break in front
                // of it stays, with the next line's indent.
                CString gap = IsClosingMark(word) ? FromLineBreak(KeepTrailingBlanks(between))
                                                  : ReduceToSpacing(between);
                if (cur == 0) gap = " ";
                else if (IsOpeningMark(words[i - 1].text)) gap.Empty();
                else if (gap.IsEmpty() && !IsPunctuationType(word.type) &&
                         !IsPunctuationType(words[i - 1].type))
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
        if (i == 0 && !hasSource) SelectSource(m_sourcePosition, m_paragraphSourceStart);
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
        m_paragraph->AddOutputSegment(r.start, r.end, translationStart, translationEnd, cur,
                                      sourceId, sourceKind, targetId, targetKind, s, d);
        m_paragraph->m_sourceText += " " + s;
        m_paragraph->m_translationText += " " + d;
    }
    if (!words.empty()) {
        int selStart = 0, selEnd = 0;
        m_translationPane->GetSel(selStart, selEnd);
        m_paragraph->m_translationStart = sentenceTranslationStart;
        m_paragraph->m_translationEnd = selEnd;
        m_sourcePosition = m_paragraph->m_sourceEnd;
        m_translationPosition = m_paragraph->m_translationEnd;
    }
}

void CParagraphTranslationJob::ShowProgress(int step, int steps) {
    if (!m_progress) return;
    double share = 0.0;
    if (steps > 0) share = static_cast<double>(m_paragraphSourceEnd - m_paragraphSourceStart) / steps;
    if (share < 0.0) share = 0.0;
    const auto done = static_cast<int64_t>(m_lengthBefore + step * share);
    // 98 % of the bar follows the characters translated, 2 % show from the start.
    const int64_t shown = done * 98 / 100 + static_cast<int64_t>(m_totalLength) * 2 / 100;
    m_progress->SetProgress(static_cast<int>(shown), m_totalLength);
    PumpMessages();
}
