// CTextSegment and CParagraph: the paragraph list a translated document keeps
// beside its two panes (source words, output segments, word choices, ranges).
#pragma once

#include "CString.h"
#include "WordChoice.h"

#include <vector>

// One word or phrase of a paragraph. As a source word only its source range
// and word number are set; as an output segment every field is set.
// Positions are character positions of the panes' rich edits.
class CTextSegment {
public:
    // User choice kinds (same values as WordChoiceKind).
    enum { choiceNone = 0, choiceKeepUntranslated = 1, choiceMeaning = 2, choiceTyped = 3 };
    // Sub-kind (bits 20-25 of a meaning id) of a phrase meaning.
    static constexpr int kPhraseMeaningSubKind = 3;

    // All ids, ranges, the word number, the choice and the meaning 0; strings empty.
    CTextSegment() = default;
    // Kind 1 stores an id as word id, kind 2 as phrase id, other kinds store
    // nothing. The initial ids copy the current ones.
    CTextSegment(int sourceStart, int sourceEnd, int translationStart, int translationEnd,
                 int wordNumber, int sourceId, int sourceKind, int targetId, int targetKind,
                 const CString& sourceText, const CString& translationText);
    virtual ~CTextSegment() = default;

    // 1 when the word id is set, else 2 when the phrase id is set, else 0.
    int GetSourceKind() const;
    int GetTargetKind() const;
    int GetInitialSourceKind() const;
    int GetInitialTargetKind() const;
    // All four current ids are 0.
    bool HasNoIds() const;

    int GetInitialSourceWordId() const { return m_initialSourceWordId; }
    int GetInitialTargetWordId() const { return m_initialTargetWordId; }
    int GetInitialSourcePhraseId() const { return m_initialSourcePhraseId; }
    int GetInitialTargetPhraseId() const { return m_initialTargetPhraseId; }
    void SetInitialSourceWordId(int id) { m_initialSourceWordId = id; }
    void SetInitialTargetWordId(int id) { m_initialTargetWordId = id; }
    void SetInitialSourcePhraseId(int id) { m_initialSourcePhraseId = id; }
    void SetInitialTargetPhraseId(int id) { m_initialTargetPhraseId = id; }

    const CString& GetSourceText() const { return m_sourceText; }
    void SetSourceText(const CString& text) { m_sourceText = text; }
    const CString& GetTranslationText() const { return m_translationText; }
    void SetTranslationText(const CString& text) { m_translationText = text; }
    const CString& GetTypedTranslation() const { return m_typedTranslation; }
    void SetTypedTranslation(const CString& text) { m_typedTranslation = text; }
    int GetChoice() const { return m_choice; }
    void SetChoice(int choice) { m_choice = choice; }
    bool HasChoice() const { return m_choice != 0; }
    int GetMeaningId() const { return m_meaningId; }
    const void* GetMeaning() const { return m_meaning; }

    // Stores both; a phrase meaning id (sub-kind 3) also becomes the target
    // word id and the target phrase id.
    void SetMeaning(int meaningId, const void* meaning);
    void ClearChoice();
    void KeepUntranslated();
    void ChooseMeaning(int meaningId, const void* meaning);
    void ChooseTypedTranslation(const CString& text);
    // Moves the translation range by delta.
    void Shift(int delta);
    // Length of the translation range.
    int GetTranslationLength() const { return m_translationEnd - m_translationStart; }

    int m_targetWordId = 0;
    int m_sourceWordId = 0;
    int m_targetPhraseId = 0;
    int m_sourcePhraseId = 0;
    int m_sourceStart = 0;
    int m_sourceEnd = 0;
    int m_translationStart = 0;
    int m_translationEnd = 0;
    // Source word: the number handed to the translator; output segment: the
    // index of the source word with the same source range, or -1.
    int m_wordNumber = 0;

private:
    CString m_sourceText;
    CString m_translationText;
    int m_initialTargetWordId = 0;
    int m_initialSourceWordId = 0;
    int m_initialTargetPhraseId = 0;
    int m_initialSourcePhraseId = 0;
    int m_choice = 0;
    // Language in bits 28-31, sub-kind in bits 20-25, index in bits 0-19.
    int m_meaningId = 0;
    const void* m_meaning = nullptr;  // the dictionary pane's entry object, not owned
    CString m_typedTranslation;
};

// One translated unit (in practice one sentence) of a document: its ranges in
// both panes, the source words reported by the translator, one output segment
// per written word, and the user's word choices (kept on the source words).
class CParagraph {
public:
    enum { stateNotTranslated = -1, stateTranslated = 0, stateReviewed = 1 };

    CParagraph() = default;
    virtual ~CParagraph();
    CParagraph(const CParagraph&) = delete;
    CParagraph& operator=(const CParagraph&) = delete;

    // Deletes all segments, empties both texts, state -1; ranges stay.
    void Clear();
    // Appends a source word; returns its position.
    int AddSourceWord(int sourceStart, int sourceEnd, int wordNumber);
    // Appends an output segment (see CTextSegment's second constructor); returns its position.
    int AddOutputSegment(int sourceStart, int sourceEnd, int translationStart, int translationEnd,
                         int wordNumber, int sourceId, int sourceKind, int targetId, int targetKind,
                         const CString& sourceText, const CString& translationText);
    // The source word at index, or null.
    CTextSegment* GetSourceWord(int index) const;
    // Last-to-first scans for a segment whose range holds the position; null when none.
    CTextSegment* FindSourceWordAt(int position) const;
    CTextSegment* FindOutputSegmentAtSource(int position) const;  // position 0 counts as 1
    CTextSegment* FindOutputSegmentAtTranslation(int position) const;
    // Kind 0 clears, 1 keeps untranslated, 2 chooses the meaning; only for
    // this paragraph's source words. Returns 0.
    int SetSourceWordChoice(CTextSegment* word, int meaningId, const void* meaning, int kind);
    // Appends a record for every source word with a choice, in source order.
    void SaveWordChoices(std::vector<CWordChoice>& list);
    // Puts the records' meanings and choices back on the source words (records
    // whose index is out of range are skipped).
    void RestoreWordChoices(const std::vector<CWordChoice>& list);

    // Translation-range bookkeeping for program-made edits of the translation
    // pane. Each returns the change in the paragraph's translation length.
    void ShiftTranslation(int delta);
    void ShiftTranslationFrom(int position, int delta);
    int ReplaceSegmentText(CTextSegment* segment, const CString& oldText, const CString& newText,
                           int kind);
    int ShiftAfterSegment(CTextSegment* segment, const CString& text);
    int ShiftFromSegment(CTextSegment* segment, const CString& text);
    int InsertTypedBefore(CTextSegment* segment, const CString& text);
    int InsertTypedAfter(CTextSegment* segment, const CString& text);
    // The moved segment (taken over by the paragraph) is re-based next to segment.
    int InsertSegmentBefore(CTextSegment* segment, CTextSegment* moved);
    int InsertSegmentAfter(CTextSegment* segment, CTextSegment* moved);
    // Deletes the segment.
    int RemoveSegment(CTextSegment* segment);

    // Position of a segment in the output list, or -1.
    int IndexOfOutputSegment(const CTextSegment* segment) const;
    int IndexOfSourceWord(const CTextSegment* segment) const;

    std::vector<CTextSegment*> m_outputSegments;  // owned
    std::vector<CTextSegment*> m_sourceWords;     // owned
    int m_reserved1 = 0;
    int m_reserved2 = 0;
    CString m_translationText;  // the last sentence's words, each after one blank
    CString m_sourceText;
    int m_translationColumnStart = 0;  // ranges in the sentence-beside-sentence columns
    int m_translationColumnEnd = 0;
    int m_sourceColumnStart = 0;
    int m_sourceColumnEnd = 0;
    int m_translationStart = 0;
    int m_translationEnd = 0;
    int m_sourceStart = 0;
    int m_sourceEnd = 0;
    int m_state = stateNotTranslated;

private:
    // Shifts the output segments from index on by delta.
    void ShiftSegmentsFrom(size_t index, int delta);
    // Meanings handed out with saved word choices; a record's meaning
    // reference is its position here + 1 (the record holds only an int).
    std::vector<const void*> m_savedMeanings;
};

// The child frame's list of paragraphs (owned by the frame).
using CParagraphList = std::vector<CParagraph*>;
