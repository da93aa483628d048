// CChildFrame: the window of one translation document: the translate view with
// its two text panes beside the pocket dictionary pane, the document's
// paragraph list, direction and mode, selection synchronisation between the
// panes, and the segment edits the manual translation dialog makes.
#pragma once

#include "CString.h"
#include "DictionaryAnswers.h"
#include "DictionaryView.h"
#include "HideableSplitter.h"
#include "ManualTranslationDlg.h"
#include "PaneCaption.h"
#include "Paragraph.h"
#include "WinTypes.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class CAppSettings;
class CChildFrame;
class CPhraseFrame;
class CSourceView;
class CTextEditCtrl;
class CTextEditFrame;
class CTranslateView;
class CTranslatorDoc;

// Messages a child frame answers (SendFrameMessage / CChildFrame::SendMessage).
inline constexpr UINT WM_PANE_SELCHANGE = 0x6B;
inline constexpr UINT WM_LANGUAGE_CHANGED = 0x41A;
// WM_DIRECTION_ENG_POL 0x402, WM_DIRECTION_POL_ENG 0x403 and
// WM_TOGGLE_POCKET_DICTIONARY 0x41B are in PaneCaption.h.

// Commands of the child frame.
inline constexpr UINT ID_ENGLISH_TO_POLISH = 5316;
inline constexpr UINT ID_POLISH_TO_ENGLISH = 5317;
inline constexpr UINT ID_TOGGLE_POCKET_DICTIONARY = 6439;
inline constexpr UINT ID_NEXT_PANE = 4995;
inline constexpr UINT ID_SPELL_CHECK = 6441;

// Timer of the pocket dictionary delay.
inline constexpr int kDictionaryTimerId = 3;
inline constexpr int kDictionaryDelayMs = 300;

// String of the end of a spelling check: "Sprawdzanie pisowni zakończone.".
inline constexpr UINT IDS_SPELL_CHECK_DONE = 8643;

// What a child frame and its panes need of the main frame and the application
// object. The main frame implements it; tests use a fake.
class CChildFrameOwner {
public:
    virtual ~CChildFrameOwner() = default;

    // A private message to the main frame (0x401 dictionary, 0x404 find,
    // 0x405 replace, 0x40A..0x40F translate commands).
    virtual LRESULT SendMainFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // What the rich edits need of the main frame (overwrite flag, speech).
    virtual CTextEditFrame* GetTextEditFrame() { return nullptr; }
    virtual CAppSettings* GetSettings() = 0;

    // Application state.
    virtual bool IsTranslationRunning() const = 0;
    // The engine is still loading behind the shown window: look-ups wait.
    virtual bool IsEngineLoading() const { return false; }
    virtual bool IsBusy() const = 0;
    // The speech object is not stopped.
    virtual bool IsSpeechRunning() const = 0;
    virtual void StopSpeaking() = 0;

    // The main frame's remembered direction (used when no other document is open).
    virtual int GetRememberedDirection() const = 0;
    virtual void SetRememberedDirection(int direction) = 0;
    // The child frame that was active before the given one, or null; a
    // sentence-beside-sentence frame answers with its document's child frame.
    virtual CChildFrame* GetPreviousActiveChildFrame(CChildFrame* frame) { (void)frame; return nullptr; }
    // Sentence tracking of the active frame changed or the frame got the focus.
    virtual void OnSentenceTrackingChanged(bool on) = 0;
    // The main frame is saving all documents.
    virtual bool IsSavingAll() const { return false; }
    // The frame that was active when the main window began to close.
    virtual bool IsClosingFrame(const CChildFrame* frame) const { (void)frame; return false; }
    // Number of open documents of the first document template.
    virtual int GetDocumentCount() const { return 1; }
    // The main frame's active text pane, or null.
    virtual CSourceView* GetActiveTextView() = 0;

    // Translation of one paragraph of the active frame's list (index).
    virtual void TranslateParagraph(int index, bool showProgress) = 0;

    // Not-translated word commands.
    virtual bool IsNotTranslatedWord(const CString& word) = 0;
    virtual void AddNotTranslatedWord(const CString& word) = 0;
    virtual void RemoveNotTranslatedWord(const CString& word) = 0;
    virtual void SaveNotTranslatedLists() = 0;
    // The not-translated word sets hold the word in that language.
    virtual bool IsInNotTranslatedSets(const CString& word, int languageId) = 0;
    // The user dictionaries hold an entry for the text in that language.
    virtual bool HasUserDictionaryEntry(const CString& text, int languageId) = 0;

    // Phrase data for the pocket dictionary pane.
    virtual bool GetPhraseText(int languageId, int phraseIndex, bool english, CString& text) {
        return GetDictionaryPhraseText(languageId, phraseIndex, english, text);
    }
    virtual std::vector<std::pair<int, int>> GetPhraseTranslations(int phraseId) {
        return GetDictionaryPhraseTranslations(phraseId);
    }

    // Spelling check of a pane's whole text in a checker language; may throw
    // CStrException* ("CancelException" when the user cancelled).
    virtual void RunSpellCheck(CTextEditCtrl& edit, int language) { (void)edit; (void)language; }
    // Information message box with a string of the string table.
    virtual void ShowMessage(UINT stringId) { (void)stringId; }

    // Printer page margins in twips (left, top, right, bottom).
    virtual void GetPageMargins(int margins[4]) const {
        margins[0] = margins[1] = margins[2] = margins[3] = 1440;
    }
    virtual void SetPageMargins(const int margins[4]) { (void)margins; }
};

// The dictionary context: what the pocket dictionary pane shows next.
struct CDictionaryContext {
    CParagraph* paragraph = nullptr;
    CTextSegment* sourceWord = nullptr;
    CTextSegment* outputSegment = nullptr;
    int start = 0;
    int end = 0;
    int fromSource = 1;
};

class CChildFrame : public QWidget,
                    public CManualChildFrameLink,
                    public CPaneCaptionFrame,
                    public CDictionaryViewHost {
    Q_OBJECT
public:
    // Builds the client (OnCreateClient); owner and document must outlive it.
    CChildFrame(CChildFrameOwner& owner, CTranslatorDoc* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    // Message dispatch: 0x6B, 0x402, 0x403, 0x41A, 0x41B.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Commands 5316, 5317, 6439, 4995, 6441; false when not one of them.
    bool OnCommand(UINT id);
    // Update state of a command; false when not one of the frame's.
    bool UpdateCommand(UINT id, bool& enabled, bool& checked) const;
    // Posts a command (runs on the next event loop turn).
    void PostCommand(UINT id);

    // Accessors.
    CChildFrameOwner& GetMainFrame() const { return m_owner; }
    CTranslatorDoc* GetDocument() const { return m_document; }
    CParagraphList& GetParagraphList() { return m_paragraphs; }
    int GetMode() const override { return m_mode; }
    int GetDirection() const { return m_direction; }
    bool IsSentenceTracking() const { return m_sentenceTracking != 0; }
    bool IsPolishToEnglish() const override { return m_direction == 1; }
    bool IsSourcePolish() const;
    bool IsSpeaking() const { return m_speaking != 0; }
    bool IsDictionaryVisible() const { return m_dictionaryVisible != 0; }
    bool IsClientCreated() const { return m_clientCreated != 0; }
    CTranslateView* GetTranslateView() const { return m_translateView; }
    CDictionaryView* GetDictionaryView() const { return m_dictionaryView; }
    CSourceView* GetSourcePane() const { return m_sourcePane; }
    CSourceView* GetTranslationPane() const { return m_translationPane; }
    CHideableSplitter& GetSplitter() { return m_splitter; }
    const CDictionaryContext& GetDictionaryContext() const { return m_context; }
    bool IsDictionaryTimerActive() const { return m_dictionaryTimer.isActive(); }

    // Flags the translate commands set.
    int m_cutIntoParagraphs = 0;
    int m_translated = 0;
    int m_someUntranslated = 0;
    int m_someUnreviewed = 0;
    int m_translationReset = 0;

    // Returns the previous value; tells the main frame when it changed.
    int SetSentenceTracking(int on);
    void SetSpeaking(int on) { m_speaking = on; }
    // Open flag of the sentence-beside-sentence window; null frame clears it.
    void SetPhraseFrame(CPhraseFrame* frame);
    CPhraseFrame* GetPhraseFrame() const { return m_phraseFrame; }
    bool IsPhraseWindowOpen() const { return m_phraseWindowOpen != 0; }

    // Pane texts.
    CString GetSourceText(int start, int end) override;
    CString GetTranslationText(int start, int end) override;

    CParagraph* FindParagraphByTranslation(int start, int end) const;
    void SetWordChoice(CTextSegment* sourceWord, CParagraph* paragraph, int meaningId, const void* meaning, int kind);
    void CheckUntranslated();
    void CheckUnreviewed();
    void DeleteParagraphs();
    void ResetTranslation();

    // Direction and mode.
    void OnEnglishToPolish();
    void OnPolishToEnglish();
    void SetEnglishToPolish() { OnEnglishToPolish(); }
    void SetPolishToEnglish() { OnPolishToEnglish(); }
    void SetDirection(int direction);
    void ApplyDirection();
    void SetMode(int mode) override;
    void UpdatePanesMode();
    void RepaintPanes() override;
    void EnablePanes(bool enable);

    // Panes and dictionary.
    void OnNextPane();
    void ShowDictionaryPane(bool show);
    void OnToggleDictionary();
    void RefreshDictionaryPane();
    void ScheduleDictionaryUpdate(CParagraph* paragraph, CTextSegment* sourceWord, CTextSegment* outputSegment,
                                  int start, int end, int fromSource);
    void ResyncSelection() override;
    void OnPaneSelChange(CSourceView* pane);
    void OnTimer(int id);
    void OnLanguageChanged();
    void OnSpellCheck();
    // The active pane of the frame: a text pane, or null (the dictionary pane
    // or nothing).
    CSourceView* GetActiveTextPane() const;
    void SetActivePane(CSourceView* pane);
    // The frame's active view: a text pane or the dictionary pane.
    QWidget* GetActiveView() const { return m_activeView; }
    void SetActiveView(QWidget* view);
    // Frame activation (focus) and destruction.
    void OnSetFocusFrame();
    void OnDestroyFrame();
    // Closing: closes the sentence-beside-sentence window first.
    void OnCloseFrame();
    bool IsSingleDocument() const { return m_owner.GetDocumentCount() < 2; }
    // Maximizes the frame when the options ask for it; returns true when it did.
    bool OnShowWindow(bool show);
    static void ResetFirstWindowForTesting();

    // Segment edits of the translation pane.
    void ReplaceSegmentText(CTextSegment* segment, CParagraph* paragraph, const CString& oldText,
                            const CString& newText, int kind) override;
    void RemoveSegment(CTextSegment* segment, CParagraph* paragraph) override;
    void MoveSegmentBefore(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph) override;
    void MoveSegmentAfter(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph) override;
    void InsertTypedBefore(CTextSegment* segment, CParagraph* paragraph, const CString& text) override;
    void InsertTypedAfter(CTextSegment* segment, CParagraph* paragraph, const CString& text) override;
    void UpdateWindow() override;

    // Caption buttons.
    void SendFrameMessage(unsigned message) override { SendMessage(message, 0, 0); }
    void UpdateFrame() override { UpdateWindow(); }

    // Pocket dictionary pane host.
    void SetWordChoice(CParagraph* paragraph, CTextSegment* word, int meaningId, const void* meaning, int kind,
                       bool polishToEnglish) override;
    std::vector<CParagraph*> GetParagraphs() override { return m_paragraphs; }
    void TranslateParagraph(int index) override { m_owner.TranslateParagraph(index, false); }
    bool IsNotTranslatedWord(const CString& word) override { return m_owner.IsNotTranslatedWord(word); }
    void AddNotTranslatedWord(const CString& word) override { m_owner.AddNotTranslatedWord(word); }
    void RemoveNotTranslatedWord(const CString& word) override { m_owner.RemoveNotTranslatedWord(word); }
    void SaveNotTranslatedLists() override { m_owner.SaveNotTranslatedLists(); }
    bool IsInNotTranslatedSets(const CString& word, int languageId) override {
        return m_owner.IsInNotTranslatedSets(word, languageId);
    }
    bool GetPhraseText(int languageId, int phraseIndex, bool english, CString& text) override {
        return m_owner.GetPhraseText(languageId, phraseIndex, english, text);
    }
    std::vector<std::pair<int, int>> GetPhraseTranslations(int phraseId) override {
        return m_owner.GetPhraseTranslations(phraseId);
    }

    // A document window lays its panes out itself: it asks for a usable
    // size, so that cascading or restoring never shrinks it to a title bar.
    QSize sizeHint() const override { return {640, 460}; }
    QSize minimumSizeHint() const override { return {320, 220}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCreateClient();
    void LayoutColumns(int width);
    bool IsOwnParagraph(const CParagraph* paragraph) const;
    int ParagraphIndex(const CParagraph* paragraph) const;
    // Shifts the translation ranges of the paragraphs after the given one.
    void ShiftLaterParagraphs(const CParagraph* paragraph, int delta);
    CTextEditCtrl* TranslationEdit() const;
    // Replaces a translation-pane range (program edit).
    void ReplaceTranslation(int start, int end, const CString& text);
    static bool IsBlank(char c) { return c == '\t' || c == ' '; }
    bool IsBlankAt(int position);
    void SyncWords(CSourceView* pane, int s, int e);
    void SyncSentences(CSourceView* pane, int s, int e);

    CChildFrameOwner& m_owner;
    CTranslatorDoc* m_document;
    CPhraseFrame* m_phraseFrame = nullptr;
    int m_phraseWindowOpen = 0;
    int m_dictionaryVisible = 0;
    CDictionaryContext m_context;
    CParagraphList m_paragraphs;
    CTranslateView* m_translateView = nullptr;
    CDictionaryView* m_dictionaryView = nullptr;
    CSourceView* m_translationPane = nullptr;
    CSourceView* m_sourcePane = nullptr;
    CHideableSplitter m_splitter;
    int m_clientCreated = 0;
    int m_sentenceTracking = 0;
    int m_speaking = 0;
    int m_direction = 0;
    int m_mode = 0;
    QWidget* m_activeView = nullptr;
    QTimer m_dictionaryTimer;
    bool m_destroyed = false;
};
