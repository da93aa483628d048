// CParagraphTranslationJob: the translation callback that writes one paragraph's
// translation into the translation pane and records its words in the paragraph;
// with the least it needs of the panes, the progress dialog and the application.
#pragma once

#include "Paragraph.h"
#include "TextToken.h"
#include "TranslationCallback.h"
#include "WinTypes.h"

#include <vector>

class CTranslationProgressDlg;

// A character format the job applies to the translation pane's selection.
struct CJobCharFormat {
    CString faceName;
    int pointSize = 0;
};

// What the job uses of a text pane's rich edit. Positions are character
// positions; texts are code page 1250. A pane adapter over the real control
// implements it (and forces the Polish character set where the pane is Polish).
class ITranslationJobPane {
public:
    virtual ~ITranslationJobPane() = default;
    virtual void GetSel(int& start, int& end) const = 0;
    // A reversed range selects the same characters, as the rich edit does.
    virtual void SetSel(int start, int end) = 0;
    virtual CString GetSelText() const = 0;
    virtual CString GetTextRange(int start, int end) const = 0;
    // Replaces the selection (not undoable); the caret follows the new text.
    virtual void ReplaceSel(const CString& text) = 0;
    // Shows (false) or hides (true) the selection; hiding scrolls nothing.
    virtual void HideSelection(bool hide) = 0;
    // Character and paragraph format of source's selection applied to this selection.
    virtual void ApplyFormatOf(const ITranslationJobPane& source) = 0;
    // A character format applied to this selection; paragraph format left alone.
    virtual void ApplyCharFormat(const CJobCharFormat& format) = 0;
    // The edits between the two (one sentence's words) are laid out and
    // announced once, at the end, instead of after every word.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    // While a job runs, its selections stay off the screen (nothing scrolls or
    // repaints per word) except while the selection is shown (HideSelection
    // false); at the end the pane shows the selection the job left.
    virtual void BeginJob() {}
    virtual void EndJob() {}
};

// The progress dialog as the job drives it.
class ITranslationJobProgress {
public:
    virtual ~ITranslationJobProgress() = default;
    virtual void SetProgress(int done, int total) = 0;
    virtual bool IsCancelled() const = 0;
};

// The translation progress dialog behind ITranslationJobProgress.
class CProgressDlgJobProgress : public ITranslationJobProgress {
public:
    explicit CProgressDlgJobProgress(CTranslationProgressDlg& dlg) : m_dlg(dlg) {}
    void SetProgress(int done, int total) override;
    bool IsCancelled() const override;

private:
    CTranslationProgressDlg& m_dlg;
};

// What the job uses of the application object and the settings store.
class ITranslationJobHost {
public:
    virtual ~ITranslationJobHost() = default;
    // Handles pending window messages (painting, Escape in the progress
    // dialog, a close request); the message pump of the job.
    virtual void PumpMessages() = 0;
    // The application's closing flag.
    virtual bool IsClosing() const = 0;
    // The option KeepFormat.
    virtual bool IsKeepFormatOn() const = 0;
};

// A source range {start, end} of the source pane.
struct CSourceRange {
    int start = 0;
    int end = 0;
    bool IsEmpty() const { return start == end; }
    bool operator==(const CSourceRange&) const = default;
};

class CParagraphTranslationJob : public CTranslationCallback {
public:
    // Face name and size of the default character format.
    static const char* const kDefaultFaceName;  // "Times New Roman"
    static constexpr int kDefaultPointSize = 12;

    // Builds the job for the paragraph at index of the list (throws
    // std::out_of_range when there is none), clears that paragraph and selects
    // the text its translation will replace. progress and host may be null.
    CParagraphTranslationJob(ITranslationJobPane* sourcePane, ITranslationJobPane* translationPane,
                             ITranslationJobProgress* progress, CParagraphList* paragraphs,
                             int englishToPolish, int index, ITranslationJobHost* host = nullptr);
    virtual ~CParagraphTranslationJob();
    CParagraphTranslationJob(const CParagraphTranslationJob&) = delete;
    CParagraphTranslationJob& operator=(const CParagraphTranslationJob&) = delete;

    // Numbers the word (nFirst) and keeps its source range; nSecond becomes the
    // range's reference (its position in the job's list + 1). Returns FALSE.
    BOOL AddSourceWord(int start, int end, CBlockInfo& blockInfo) override;
    // TRUE stops the run (progress dialog cancelled or application closing).
    BOOL BeginSentence(int start, int end, int* sentence) override;
    void PutTranslation(std::vector<CTextTokenEx>& words, int sentence) override;
    void ShowProgress(int step, int steps) override;

    // The range a word's reference refers to; {0, 0} for none or an unknown one.
    CSourceRange GetWordSourceRange(const CTextTokenEx& word) const;
    bool HasSourceRange(const CTextTokenEx& word) const;
    CSourceRange FindPrecedingSourceRange(const std::vector<CTextTokenEx>& words, int index) const;
    static bool RangesEqual(int start1, int end1, int start2, int end2);
    static int FindSourceWordIndex(const CParagraph& paragraph, int start, int end);
    static CSourceRange GetSourceWordRange(const CParagraph& paragraph, int index);
    static bool IsBlank(char ch);
    static CString ReduceToSpacing(const CString& text);
    static CString KeepLeadingBlanks(const CString& text);
    // The blanks at the end of the text.
    static CString KeepTrailingBlanks(const CString& text);
    // The text from its first line break on; empty without one.
    static CString FromLineBreak(const CString& text);

    CParagraph* GetParagraph() const { return m_paragraph; }
    int GetSourcePosition() const { return m_sourcePosition; }
    int GetTranslationPosition() const { return m_translationPosition; }
    int GetTotalLength() const { return m_totalLength; }
    int GetLengthBefore() const { return m_lengthBefore; }
    int IsEnglishToPolish() const { return m_englishToPolish; }

private:
    void PumpMessages();
    // PutTranslation's work, inside one batch of the translation pane.
    void PutWords(std::vector<CTextTokenEx>& words);
    // Format for the next insertion, taken from the source selection or the default.
    void ApplyInsertFormat();
    // Selects [start, end] of the source pane (an empty range when reversed).
    void SelectSource(int start, int end);

    int m_englishToPolish = 1;
    int m_totalLength = 0;
    int m_lengthBefore = 0;
    int m_paragraphSourceStart = 0;
    int m_paragraphSourceEnd = 0;
    int m_offset = 1;
    CParagraph* m_paragraph = nullptr;
    CParagraphList* m_paragraphs = nullptr;
    ITranslationJobProgress* m_progress = nullptr;
    ITranslationJobPane* m_translationPane = nullptr;
    ITranslationJobPane* m_sourcePane = nullptr;
    ITranslationJobHost* m_host = nullptr;
    int m_sourcePosition = 0;
    int m_translationPosition = 0;
    int m_sentenceCounter = 0;
    int m_wordCounter = 0;
    std::vector<CSourceRange*> m_sourceRanges;  // owned
    CJobCharFormat m_defaultFormat;
};
