// CTextSegment and CParagraph: choices, lookups and translation-range bookkeeping.
#include "Paragraph.h"

#include <algorithm>

namespace {

// Keeps a paragraph's source words and output segments in step with the translated text as choices
// are made and text is edited. Both lists own their segments through raw pointers: source words
// carry the choices, output segments carry ranges in the source and the translation. An edit finds
// its segment by pointer, changes that segment, moves the ones behind it and the paragraph's end
// by the same amount, and returns that amount. Choices outlive a rebuild of the word list as
// records of word index and meaning slot, and the slots belong to the paragraph that saved them.
// In a segment's kind a word id (1) wins over a phrase id (2), and 0 means neither is set.
int KindOf(int wordId, int phraseId) {
    if (wordId != 0) return 1;
    if (phraseId != 0) return 2;
    return 0;
}

}  // namespace

CTextSegment::CTextSegment(int sourceStart, int sourceEnd, int translationStart, int translationEnd,
                           int wordNumber, int sourceId, int sourceKind, int targetId,
                           int targetKind, const CString& sourceText,
                           const CString& translationText)
    : m_sourceStart(sourceStart),
      m_sourceEnd(sourceEnd),
      m_translationStart(translationStart),
      m_translationEnd(translationEnd),
      m_wordNumber(wordNumber),
      m_sourceText(sourceText),
      m_translationText(translationText) {
    // The kind decides which member receives the id; with a kind other than 1 or 2 the id is
    // dropped and the members keep their defaults.
    if (sourceKind == 1) m_sourceWordId = sourceId;
    else if (sourceKind == 2) m_sourcePhraseId = sourceId;
    if (targetKind == 1) m_targetWordId = targetId;
    else if (targetKind == 2) m_targetPhraseId = targetId;
    // Copied after the ids above are settled, so the initial kinds can still be read once
    // SetMeaning has changed the target ids.
    m_initialTargetWordId = m_targetWordId;
    m_initialSourceWordId = m_sourceWordId;
    m_initialTargetPhraseId = m_targetPhraseId;
    m_initialSourcePhraseId = m_sourcePhraseId;
}

int CTextSegment::GetSourceKind() const { return KindOf(m_sourceWordId, m_sourcePhraseId); }
// When SetMeaning has put one non-zero id in both target members, the word id is seen first and
// the kind is 1.
int CTextSegment::GetTargetKind() const { return KindOf(m_targetWordId, m_targetPhraseId); }
int CTextSegment::GetInitialSourceKind() const {
    return KindOf(m_initialSourceWordId, m_initialSourcePhraseId);
}
int CTextSegment::GetInitialTargetKind() const {
    return KindOf(m_initialTargetWordId, m_initialTargetPhraseId);
}

// Looks at the current ids, not at the initial ones.
bool CTextSegment::HasNoIds() const {
    return m_targetWordId == 0 && m_sourceWordId == 0 && m_targetPhraseId == 0 &&
           m_sourcePhraseId == 0;
}

void CTextSegment::SetMeaning(int meaningId, const void* meaning) {
    m_meaningId = meaningId;
    m_meaning = meaning;
    // The sub-kind sits in bits 20 to 25 of the id: 0x00500001 gives 5. The cast makes the shift
    // well defined for a negative id. On a match both target ids take the meaning id; otherwise
    // they stay as they were.
    if (((static_cast<unsigned>(meaningId) >> 20) & 0x3F) == kPhraseMeaningSubKind) {
        m_targetWordId = meaningId;
        m_targetPhraseId = meaningId;
    }
}

// The meaning, the typed text and the choice kind are set together here and in the three methods
// below, so a new choice leaves no remains of the one before. SetMeaning alone does not touch the
// choice kind.
void CTextSegment::ClearChoice() {
    SetMeaning(0, nullptr);
    m_typedTranslation.Empty();
    m_choice = choiceNone;
}

void CTextSegment::KeepUntranslated() {
    SetMeaning(0, nullptr);
    m_typedTranslation.Empty();
    m_choice = choiceKeepUntranslated;
}

void CTextSegment::ChooseMeaning(int meaningId, const void* meaning) {
    SetMeaning(meaningId, meaning);
    m_typedTranslation.Empty();
    m_choice = choiceMeaning;
}

void CTextSegment::ChooseTypedTranslation(const CString& text) {
    SetMeaning(0, nullptr);
    m_typedTranslation = text;
    m_choice = choiceTyped;
}

// Moves both ends, so the length stays the same; the source range is not affected.
void CTextSegment::Shift(int delta) {
    m_translationStart += delta;
    m_translationEnd += delta;
}

CParagraph::~CParagraph() {
    for (CTextSegment* s : m_outputSegments) delete s;
    for (CTextSegment* s : m_sourceWords) delete s;
}

// Pointers obtained earlier from either list are dangling afterwards. The paragraph's own
// translation range and the saved meanings are kept, so records from SaveWordChoices can still be
// restored once the words have been added again.
void CParagraph::Clear() {
    for (CTextSegment* s : m_outputSegments) delete s;
    for (CTextSegment* s : m_sourceWords) delete s;
    m_outputSegments.clear();
    m_sourceWords.clear();
    m_translationText.Empty();
    m_sourceText.Empty();
    m_reserved1 = 0;
    m_reserved2 = 0;
    m_state = stateNotTranslated;
}

// The returned index is the one that CWordChoice records use, so saved choices fit a rebuilt list
// when the words are added in the same order.
int CParagraph::AddSourceWord(int sourceStart, int sourceEnd, int wordNumber) {
    auto* word = new CTextSegment();
    word->m_sourceStart = sourceStart;
    word->m_sourceEnd = sourceEnd;
    word->m_wordNumber = wordNumber;
    m_sourceWords.push_back(word);
    return static_cast<int>(m_sourceWords.size()) - 1;
}

// Appends with the positions as given: no other segment is shifted and the paragraph's end is not
// moved, so the caller passes final positions.
int CParagraph::AddOutputSegment(int sourceStart, int sourceEnd, int translationStart,
                                 int translationEnd, int wordNumber, int sourceId, int sourceKind,
                                 int targetId, int targetKind, const CString& sourceText,
                                 const CString& translationText) {
    m_outputSegments.push_back(new CTextSegment(sourceStart, sourceEnd, translationStart,
                                                translationEnd, wordNumber, sourceId, sourceKind,
                                                targetId, targetKind, sourceText,
                                                translationText));
    return static_cast<int>(m_outputSegments.size()) - 1;
}

CTextSegment* CParagraph::GetSourceWord(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sourceWords.size())) return nullptr;
    return m_sourceWords[static_cast<size_t>(index)];
}

// Both ends count as inside and the search runs backwards, so at a shared border the later word
// wins: with words at 0-4 and 4-9, position 4 gives the second. A position in a gap gives null.
CTextSegment* CParagraph::FindSourceWordAt(int position) const {
    for (auto it = m_sourceWords.rbegin(); it != m_sourceWords.rend(); ++it)
        if ((*it)->m_sourceStart <= position && position <= (*it)->m_sourceEnd) return *it;
    return nullptr;
}

CTextSegment* CParagraph::FindOutputSegmentAtSource(int position) const {
    // Position 0 is looked up as 1, so a segment that starts at 1 is found from the very beginning
    // of the paragraph too.
    if (position == 0) position = 1;
    for (auto it = m_outputSegments.rbegin(); it != m_outputSegments.rend(); ++it)
        if ((*it)->m_sourceStart <= position && position <= (*it)->m_sourceEnd) return *it;
    return nullptr;
}

// The same backward search over translation ranges: with segments at 0-5 and 5-9, position 5 gives
// the second one.
CTextSegment* CParagraph::FindOutputSegmentAtTranslation(int position) const {
    for (auto it = m_outputSegments.rbegin(); it != m_outputSegments.rend(); ++it)
        if ((*it)->m_translationStart <= position && position <= (*it)->m_translationEnd)
            return *it;
    return nullptr;
}

int CParagraph::SetSourceWordChoice(CTextSegment* word, int meaningId, const void* meaning,
                                    int kind) {
    // A null word or one from another paragraph is refused before it is dereferenced. The result
    // is 0 on each path, since a choice on a source word moves no translation text.
    if (IndexOfSourceWord(word) < 0) return 0;
    switch (kind) {
        case 0: word->ClearChoice(); break;
        case 1: word->KeepUntranslated(); break;
        case 2: word->ChooseMeaning(meaningId, meaning); break;
        // Other kinds leave the word's choice unchanged.
        default: break;
    }
    return 0;
}

// Appends to the list without emptying it first; words without a choice get no record.
void CParagraph::SaveWordChoices(std::vector<CWordChoice>& list) {
    for (size_t i = 0; i < m_sourceWords.size(); ++i) {
        const CTextSegment* word = m_sourceWords[i];
        if (!word->HasChoice()) continue;
        int ref = 0;
        if (word->GetMeaning()) {
            // The record holds an int; keep the pointer here and hand out its slot.
            auto found = std::find(m_savedMeanings.begin(), m_savedMeanings.end(),
                                   word->GetMeaning());
            // Equal pointers share a slot. The iterator is taken from insert because growing the
            // vector would invalidate the old one.
            if (found == m_savedMeanings.end())
                found = m_savedMeanings.insert(m_savedMeanings.end(), word->GetMeaning());
            // Slots are counted from 1 so that 0 can mean "no meaning": the first pointer saved
            // gets 1, a second word with the same pointer gets 1 again, and the next new pointer
            // gets 2.
            ref = static_cast<int>(found - m_savedMeanings.begin()) + 1;
        }
        CWordChoice choice(static_cast<int>(i), word->GetChoice(), word->GetMeaningId(), ref);
        list.push_back(choice);
    }
}

// Must run on the paragraph that saved the records, since their references point into its
// m_savedMeanings. Words that have no record keep their present choice.
void CParagraph::RestoreWordChoices(const std::vector<CWordChoice>& list) {
    for (const CWordChoice& choice : list) {
        // The word list may have become shorter since the save; such records are skipped.
        if (choice.m_wordIndex < 0 || choice.m_wordIndex >= static_cast<int>(m_sourceWords.size()))
            continue;
        const void* meaning = nullptr;
        // A reference of 0 or beyond the table leaves the pointer null, while the meaning id and
        // the choice kind are still restored.
        if (choice.m_meaningRef > 0 &&
            choice.m_meaningRef <= static_cast<int>(m_savedMeanings.size()))
            meaning = m_savedMeanings[static_cast<size_t>(choice.m_meaningRef) - 1];
        CTextSegment* word = m_sourceWords[static_cast<size_t>(choice.m_wordIndex)];
        word->SetMeaning(choice.m_meaningId, meaning);
        word->SetChoice(choice.m_kind);
    }
}

// Compares pointers, not contents; -1 for null or for a segment that is not in the list. The
// editing methods rely on this as their check before touching a segment.
int CParagraph::IndexOfOutputSegment(const CTextSegment* segment) const {
    if (!segment) return -1;
    auto it = std::find(m_outputSegments.begin(), m_outputSegments.end(), segment);
    return it == m_outputSegments.end() ? -1 : static_cast<int>(it - m_outputSegments.begin());
}

int CParagraph::IndexOfSourceWord(const CTextSegment* segment) const {
    if (!segment) return -1;
    auto it = std::find(m_sourceWords.begin(), m_sourceWords.end(), segment);
    return it == m_sourceWords.end() ? -1 : static_cast<int>(it - m_sourceWords.begin());
}

// An index at or past the end does nothing, so callers can pass index + 1 even for the last
// segment.
void CParagraph::ShiftSegmentsFrom(size_t index, int delta) {
    for (size_t i = index; i < m_outputSegments.size(); ++i) m_outputSegments[i]->Shift(delta);
}

void CParagraph::ShiftTranslation(int delta) {
    m_translationStart += delta;
    m_translationEnd += delta;
    ShiftSegmentsFrom(0, delta);
}

// A segment that spans the position grows, one that ends there stays, and one that starts there
// moves. With segments 0-5 and 5-9 and a delta of 2, position 5 gives 0-5 and 7-11, while position
// 3 gives 0-7 and 7-11. The paragraph's start is not moved.
void CParagraph::ShiftTranslationFrom(int position, int delta) {
    for (CTextSegment* s : m_outputSegments) {
        if (s->m_translationStart >= position) s->m_translationStart += delta;
        if (s->m_translationEnd > position) s->m_translationEnd += delta;
    }
    m_translationEnd += delta;
}

int CParagraph::ReplaceSegmentText(CTextSegment* segment, const CString& oldText,
                                   const CString& newText, int kind) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0) return 0;
    // Done before the length test, so a typed text of equal length is still recorded although the
    // result is 0. Other kinds only adjust the ranges.
    if (kind == CTextSegment::choiceTyped) segment->ChooseTypedTranslation(newText);
    // Replacing 3 characters with 5 gives 2: a segment at 4-7 becomes 4-9 and the next one at 8-12
    // becomes 10-14.
    const int delta = newText.GetLength() - oldText.GetLength();
    if (delta == 0) return 0;
    segment->m_translationEnd += delta;
    ShiftSegmentsFrom(static_cast<size_t>(index) + 1, delta);
    m_translationEnd += delta;
    return delta;
}

// Makes room behind the segment for text that is not stored in any segment; the segment's own
// range stays.
int CParagraph::ShiftAfterSegment(CTextSegment* segment, const CString& text) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0 || text.IsEmpty()) return 0;
    ShiftSegmentsFrom(static_cast<size_t>(index) + 1, text.GetLength());
    m_translationEnd += text.GetLength();
    return text.GetLength();
}

// Unlike ShiftAfterSegment, the segment itself moves too, so the room opens in front of it.
int CParagraph::ShiftFromSegment(CTextSegment* segment, const CString& text) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0 || text.IsEmpty()) return 0;
    ShiftSegmentsFrom(static_cast<size_t>(index), text.GetLength());
    m_translationEnd += text.GetLength();
    return text.GetLength();
}

int CParagraph::InsertTypedBefore(CTextSegment* segment, const CString& text) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0) return 0;
    const int length = text.GetLength();
    auto* typed = new CTextSegment();
    typed->ChooseTypedTranslation(text);
    // The anchor's start has to be read before the shift below: for an anchor at 5-9 and 3
    // characters, the new segment gets 5-8 and the anchor moves to 8-11 plus its last unit, that
    // is 8-12.
    typed->m_translationStart = segment->m_translationStart;
    typed->m_translationEnd = segment->m_translationStart + length;
    // Shifting comes before the insertion, while the index still means the anchor; afterwards the
    // new segment would be moved as well.
    ShiftSegmentsFrom(static_cast<size_t>(index), length);
    m_outputSegments.insert(m_outputSegments.begin() + index, typed);
    m_translationEnd += length;
    return length;
}

int CParagraph::InsertTypedAfter(CTextSegment* segment, const CString& text) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0) return 0;
    const int length = text.GetLength();
    auto* typed = new CTextSegment();
    typed->ChooseTypedTranslation(text);
    typed->m_translationStart = segment->m_translationEnd;
    typed->m_translationEnd = segment->m_translationEnd + length;
    // The anchor keeps its place, so the shift starts with the segment behind it.
    ShiftSegmentsFrom(static_cast<size_t>(index) + 1, length);
    m_outputSegments.insert(m_outputSegments.begin() + index + 1, typed);
    m_translationEnd += length;
    return length;
}

// On success the paragraph owns the moved segment and will delete it; when the call is refused,
// ownership stays with the caller. The segment keeps its length and its source range.
int CParagraph::InsertSegmentBefore(CTextSegment* segment, CTextSegment* moved) {
    const int index = IndexOfOutputSegment(segment);
    // A null segment, a foreign anchor or a segment already in the list would
    // corrupt the list (double ownership); nothing changes then.
    if (index < 0 || !moved || IndexOfOutputSegment(moved) >= 0) return 0;
    // Taken before the old range is overwritten.
    const int length = moved->GetTranslationLength();
    moved->m_translationStart = segment->m_translationStart;
    moved->m_translationEnd = segment->m_translationStart + length;
    ShiftSegmentsFrom(static_cast<size_t>(index), length);
    m_outputSegments.insert(m_outputSegments.begin() + index, moved);
    m_translationEnd += length;
    return length;
}

int CParagraph::InsertSegmentAfter(CTextSegment* segment, CTextSegment* moved) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0 || !moved || IndexOfOutputSegment(moved) >= 0) return 0;
    const int length = moved->GetTranslationLength();
    moved->m_translationStart = segment->m_translationEnd;
    moved->m_translationEnd = segment->m_translationEnd + length;
    ShiftSegmentsFrom(static_cast<size_t>(index) + 1, length);
    m_outputSegments.insert(m_outputSegments.begin() + index + 1, moved);
    m_translationEnd += length;
    return length;
}

// Deletes the segment, so the pointer cannot be handed to InsertSegmentBefore or
// InsertSegmentAfter afterwards.
int CParagraph::RemoveSegment(CTextSegment* segment) {
    const int index = IndexOfOutputSegment(segment);
    if (index < 0) return 0;
    const int length = segment->GetTranslationLength();
    m_outputSegments.erase(m_outputSegments.begin() + index);
    delete segment;
    // After the erase this index names the segment that followed the removed one, so the shift
    // closes the gap from there.
    ShiftSegmentsFrom(static_cast<size_t>(index), -length);
    m_translationEnd -= length;
    return -length;
}
