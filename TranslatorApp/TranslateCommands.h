// CTranslateCommands: the main frame's translate commands (whole text,
// selection, continue, all documents, re-translation of one sentence), the
// cutting into paragraphs, the sentence navigation of the manual dialog, the
// finish sounds and the shutdown after translating, over small interfaces
// of the document frame, its panes, the translator and the main window.
#pragma once

#include "Paragraph.h"
#include "ParagraphTranslationJob.h"
#include "WordChoice.h"

#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CAppSettings;
class CTranslationCallback;
class CTranslatorBase;

// Command ids of the translate commands.
enum : unsigned {
    kCmdTranslateAll = 4990,
    kCmdTranslateSelection = 5520,
    kCmdTranslateContinue = 5521,
    kCmdTranslateAllDocuments = 5522,
    kCmdRetranslateKeep = 5626,
    kCmdRetranslateDiscard = 5627,
    kCmdModeMenu = 10453,
    kCmdModeAutomatic = 4983,
    kCmdModeManual = 4984,
};

// One text pane's rich edit as the commands drive it. Texts are code page
// 1250, positions are character positions.
class ITranslatePane {
public:
    virtual ~ITranslatePane() = default;
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual int GetTextLength() const = 0;
    // Characters [start, end); end -1 for the end of the text.
    virtual CString GetTextRange(int start, int end) const = 0;
    // Replaces the selection (not undoable).
    virtual void ReplaceSel(const CString& text) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void HideSelection(bool hide) = 0;
    // The pane's change notifications on or off.
    virtual void EnableEvents(bool on) = 0;
    virtual void SetModify(bool modified) = 0;
    virtual void EmptyUndoBuffer() = 0;
    virtual void SetFocus() = 0;
    // The pane as the paragraph translation job writes into it.
    virtual ITranslationJobPane* GetJobPane() = 0;
};

// The document frame whose text is translated.
class ITranslateDocFrame {
public:
    virtual ~ITranslateDocFrame() = default;
    virtual CParagraphList& GetParagraphs() = 0;
    // Deletes every paragraph.
    virtual void DeleteParagraphs() = 0;
    virtual ITranslatePane* GetSourcePane() = 0;
    virtual ITranslatePane* GetTranslationPane() = 0;
    virtual bool IsEnglishToPolish() const = 0;
    // 0 automatic, 1 manual.
    virtual int GetMode() const = 0;
    virtual void SetMode(int mode) = 0;
    // Recomputes the some-untranslated and some-unreviewed flags.
    virtual void RunChecks() = 0;
    virtual void Repaint() = 0;
    // Activates the frame again after a translation.
    virtual void Activate() = 0;

    // The text has been cut into paragraphs.
    virtual bool IsCut() const = 0;
    virtual void SetCut(bool on) = 0;
    // A translation ran.
    virtual bool IsTranslated() const = 0;
    virtual void SetTranslated(bool on) = 0;
    virtual bool IsSomeUntranslated() const = 0;
    virtual void SetSomeUntranslated(bool on) = 0;
    virtual bool IsSomeUnreviewed() const = 0;
    virtual void SetSomeUnreviewed(bool on) = 0;
    // The user edited the translation.
    virtual bool IsTranslationModified() const = 0;
    virtual void SetTranslationModified(bool on) = 0;
};

// The translator of one direction, as the commands use it.
class ITranslateEngine {
public:
    virtual ~ITranslateEngine() = default;
    virtual BOOL BeginTranslation() = 0;
    virtual void EndTranslation() = 0;
    virtual void SetWordChoices(const std::vector<CWordChoice>& choices) = 0;
    // The text is the engine's to rewrite during the call.
    virtual void Translate(char* text, CTranslationCallback* callback) = 0;
    // Sentence cutting: the reader is given a copy of the text (lineBreakMode
    // as the line-break option says); NextSentence gives each sentence's
    // byte range and returns false at the end.
    virtual void BeginCutting(const CString& text, bool lineBreakMode) = 0;
    virtual bool NextSentence(int& start, int& end) = 0;
    // Resets the subject-domain statistics of the direction's dictionary.
    virtual void ResetDomainStatistics(int textLength) = 0;
};

// The progress dialog of a translation with progress.
class ITranslateProgress : public ITranslationJobProgress {
public:
    virtual bool IsPaused() const = 0;
    // Makes the dialog start its time estimate again.
    virtual void RestartEstimate() = 0;
    // Hides (minimise) or shows the dialog and brings it to the front.
    virtual void ShowDialog(bool show) = 0;
};

// What the commands need of the main frame and the application.
class ITranslateHost {
public:
    virtual ~ITranslateHost() = default;
    virtual CAppSettings& Settings() = 0;
    virtual ITranslateDocFrame* GetActiveDocFrame() = 0;
    // The translator of the direction; null when it could not be made.
    virtual ITranslateEngine* GetEngine(bool englishToPolish) = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsClosing() const = 0;
    // Runs the main window's close again (after a close request during a
    // translation), once the command that translated has returned.
    virtual void CloseMainWindow() = 0;
    // Handles pending messages.
    virtual void PumpMessages() = 0;
    // Sleeps until a message arrives (or a short while passes), then handles
    // the pending ones: the wait of a paused translation.
    virtual void WaitForMessages() = 0;
    virtual bool IsMainWindowEnabled() const = 0;
    virtual void EnableMainWindow(bool enable) = 0;
    virtual void ActivateMainWindow() = 0;
    // Disables (or enables back) the bars' commands and repaints the bars.
    virtual void SetBarsForTranslation(bool translating) = 0;
    virtual std::unique_ptr<ITranslateProgress> CreateProgress() = 0;
    virtual void MinimizeForProgress(bool minimize) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual ITranslationJobHost* GetJobHost() = 0;
    virtual void SetCurrentJob(CParagraphTranslationJob* job) = 0;
    // The discard-changes dialog: true for "Tak"; dontAskAgain from its check box.
    virtual bool RunDiscardChangesDialog(bool& dontAskAgain) = 0;
    // A Yes/No warning box; true for Yes.
    virtual bool AskYesNo(const CString& text) = 0;
    // The manual translation dialog at a paragraph of the document.
    virtual void RunManualDialog(ITranslateDocFrame& frame, int index) = 0;
    // Starts reading the source pane aloud (as the speech start command).
    virtual void StartSpeaking() = 0;
    virtual void Beep(int frequency, int milliseconds) = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual int Random() = 0;
    // The shutdown countdown: true for OK.
    virtual bool RunShutdownDialog() = 0;
    virtual void SaveBothTexts() = 0;
    virtual void SaveAllSettings() = 0;
    virtual void ShutdownSystem() = 0;
    // Document frames in activation order, starting at the active one, for
    // the command that translates all documents.
    virtual std::vector<ITranslateDocFrame*> GetDocFramesFromActive() = 0;
    virtual void ActivateDocFrame(ITranslateDocFrame& frame) = 0;
};

// The steps an edition does its own way (its main frame sets it); without
// one the commands run their own.
class ITranslateEdition {
public:
    virtual ~ITranslateEdition() = default;
    // Appends the frame's paragraphs for text, which starts at sourceOffset
    // of the source pane; the caller sets the cut mark.
    virtual void CutIntoParagraphs(ITranslateHost& host, ITranslateDocFrame& frame, ITranslateEngine& engine,
                                   const CString& text, int sourceOffset, int insertPosition,
                                   ITranslateProgress* progress) = 0;
    // Translates the paragraph's text into the translation pane through the
    // edition's own job (the caller handles word choices and the state).
    virtual void RunJob(ITranslateHost& host, ITranslateDocFrame& frame, ITranslateEngine& engine, int index,
                        char* text, ITranslateProgress* progress) = 0;
    // The paragraph loop from paragraph first; translateOne translates one.
    // False when the progress dialog cancelled it.
    virtual bool TranslateParagraphs(ITranslateHost& host, ITranslateDocFrame& frame, int first,
                                     bool onlyUntranslated, ITranslateProgress* progress,
                                     const std::function<void(int)>& translateOne) = 0;
};

struct TranslateCommandUI {
    bool enabled = false;
    bool checked = false;
};

class CTranslateCommands {
public:
    explicit CTranslateCommands(ITranslateHost& host) : m_host(host) {}
    // The edition's own steps (not owned; null for the commands' own).
    void SetEdition(ITranslateEdition* edition) { m_edition = edition; }

    // The commands. Each needs the active pane to be a source pane
    // (activeIsSourcePane) of the active document frame.
    void OnTranslate(bool activeIsSourcePane);
    void OnTranslateSelection(bool activeIsSourcePane);
    void OnContinueTranslation(bool activeIsSourcePane);
    void OnTranslateAllDocuments(bool activeIsSourcePane);
    void OnRetranslateKeepChanges(bool activeIsSourcePane);
    void OnRetranslateDiscardChanges(bool activeIsSourcePane);
    // The mode picked from the mode button's menu (4983 or 4984; 0: none).
    void OnModeChosen(unsigned command);

    // activeIsSourceView: the active pane is a source view; activeIsSourcePane:
    // it is its frame's source pane (not the translation pane); phraseView:
    // it is a sentence-beside-sentence view.
    TranslateCommandUI UpdateCommand(unsigned id, bool activeIsSourceView, bool activeIsSourcePane,
                                     bool phraseView) const;

    bool TranslateRange(int start, int end, int insertPosition, bool onlyUntranslated, bool fromFirst,
                        bool showProgress);
    void ReviewRange(int start, int end, int insertPosition, bool fromFirst);
    void TranslateParagraph(int index, bool showProgress);
    void RetranslateParagraphAt(int start, int end, bool clear, bool showProgress);
    void ReviewParagraphAt(int position, bool clear);
    bool PrepareAutomaticTranslation(int start, int end);
    void PrepareManualTranslation(int start, int end);
    bool ConfirmDiscardTranslationChanges();
    // The user chose words or reviewed sentences of the document's translation.
    static bool HasUserChoices(ITranslateDocFrame& frame);

    int FindNextSentence(int index);
    int FindPrevSentence(int index);
    bool HasNextSentence(int index);
    bool HasPrevSentence(int index);
    int FindFirstSentenceToReview(int index);

    void PlayFinishSound();
    void BeepOnce();
    void BeepTriple();
    void BeepTrill();
    void ShutdownAfterTranslation();

    void CutIntoParagraphs(ITranslateDocFrame& frame, const CString& text, int sourceOffset, int insertPosition,
                           ITranslateProgress* progress);
    void RunParagraphJob(ITranslateDocFrame& frame, int index, ITranslateProgress* progress);
    void BeginTranslationUI(ITranslateDocFrame& frame);
    void EndTranslationUI(ITranslateDocFrame& frame);

    bool IsTranslatingAll() const { return m_translatingAll; }

    // The paragraph's source text holds a sentence: not empty and not
    // starting with ".", line feed or carriage return.
    static bool HoldsText(const CString& sourceText);
    // Index of the first paragraph whose translation range covers [start, end]; -1 when none.
    static int FindParagraphCovering(const CParagraphList& list, int start, int end);

private:
    ITranslateEngine* EngineFor(ITranslateDocFrame& frame);
    bool ParagraphHoldsText(ITranslateDocFrame& frame, int index);
    // Cuts the whole source text when not cut yet (no progress).
    void EnsureCut(ITranslateDocFrame& frame);
    // Translates a paragraph without text on the spot (state becomes 0).
    void TranslateEmptyOnTheSpot(ITranslateDocFrame& frame, int index);
    int SearchForward(ITranslateDocFrame& frame, int index, bool skip);
    // One of the three finishing sounds (0, 1, 2), beep by beep through the host.
    void PlaySound(int mode);
    // Runs the close that was asked for during the translation just ended.
    void CloseIfAsked();
    void PlaceFocusAfterTranslation(ITranslateDocFrame& frame, int srcStart, int srcEnd, int trStart, int trEnd);

    ITranslateHost& m_host;
    ITranslateEdition* m_edition = nullptr;
    bool m_translatingAll = false;
};

// The engine's translator object behind ITranslateEngine.
class CTranslatorEngineAdapter : public ITranslateEngine {
public:
    CTranslatorEngineAdapter(CTranslatorBase* translator, bool englishToPolish)
        : m_translator(translator), m_englishToPolish(englishToPolish) {}
    BOOL BeginTranslation() override;
    void EndTranslation() override;
    void SetWordChoices(const std::vector<CWordChoice>& choices) override;
    void Translate(char* text, CTranslationCallback* callback) override;
    void BeginCutting(const CString& text, bool lineBreakMode) override;
    bool NextSentence(int& start, int& end) override;
    void ResetDomainStatistics(int textLength) override;

private:
    // Binds the reader to the next line that holds characters; false at the end.
    bool OpenNextLine();

    CTranslatorBase* m_translator;
    bool m_englishToPolish;
    std::vector<char> m_cutText;
    // [begin, end) of each line (the whole text without line-break mode).
    std::vector<std::pair<int, int>> m_lines;
    size_t m_nextLine = 0;
    int m_lineOffset = 0;
    bool m_lineOpen = false;
    bool m_lineBreakMode = false;
    std::vector<char> m_lineText; // the tokenizer reads it in place
};
