// CMainFrame: the translator's main window: the document windows in a
// multi-document area, the two translator objects, the bars, the command
// table and the private messages of the panes, the close and placement
// handling, the global hot key and the hand-over to the translate and
// speech commands.
#pragma once

#include "DictionaryViewPage.h"

#include "ChildFrame.h"
#include "FormatBar.h"
#include "HotKeyCapture.h"
#include "ManualTranslationDlg.h"
#include "OptionsPageBase.h"
#include "SpeechCommands.h"
#include "TranslateCommands.h"

#include "CString.h"
#include "WinTypes.h"

#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class CTranslatorApp;
class CTranslatorBase;
class FstSndTrans;
class SndFstTrans;
class QAction;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class CDocumentFrameAdapter;
class CPhraseFrame;
class CPhraseView;
class CDictionaryDlg;
class CMainFrameEditLink;
class CProgressAdapter;
class CFindReplace;
class CNotTranslatedCommands;
class CMainFrameFindHost;
class CMainFrameNotTranslatedHost;
class CMainFrameDocHost;
class CStatusBarXP;
class CToolBarXP;
class CXPMenuBar;

namespace platform {
class CGlobalHotKey;
}

// Private messages the main frame answers.
inline constexpr UINT WM_MAIN_RELOAD_BAR_LAYOUT = 0x416;
// Messages to document frames.
inline constexpr UINT WM_FRAME_DIRECTION_ENG_POL = 0x402;
inline constexpr UINT WM_FRAME_DIRECTION_POL_ENG = 0x403;

// Commands of the main frame.
inline constexpr UINT ID_MAIN_CLOSE_CHILD = 545;
inline constexpr UINT ID_MAIN_FILE_OPEN = 57601;
inline constexpr UINT ID_MAIN_FILE_IMPORT = 102;
inline constexpr UINT ID_MAIN_EDIT_COPY = 57634;
inline constexpr UINT ID_MAIN_SWAP_DIRECTION = 4988;
inline constexpr UINT ID_MAIN_DICTIONARY = 4986;
inline constexpr UINT ID_MAIN_SENTENCE_TRACKING = 4991;
inline constexpr UINT ID_MAIN_SENTENCE_BESIDE = 4992;
inline constexpr UINT ID_MAIN_OVERWRITE = 4993;
inline constexpr UINT ID_MAIN_OPTIONS = 4994;
// The stored bar layout: its profile value and the version of its layout.
inline constexpr const char* kBarLayoutEntry = "BarLayout";
inline constexpr int kBarLayoutVersion = 1;
inline constexpr UINT ID_MAIN_USER_DICTIONARIES = 6035;
inline constexpr UINT ID_MAIN_PROFILE = 6338;
inline constexpr UINT ID_MAIN_DICT_CONVERTER = 6440;
inline constexpr UINT ID_MAIN_LANG_ENGLISH = 5933;
inline constexpr UINT ID_MAIN_LANG_POLISH = 5934;
inline constexpr UINT ID_MAIN_TOOLBAR = 59392;
inline constexpr UINT ID_MAIN_FORMAT_BAR = 5932;
inline constexpr UINT ID_MAIN_SPEECH_BAR = 14001;
inline constexpr UINT ID_MAIN_GRAMMAR_HELP = 105;
inline constexpr UINT ID_FORMAT_BOLD = 4985;
inline constexpr UINT ID_FORMAT_ITALIC = 4987;
inline constexpr UINT ID_FORMAT_UNDERLINE = 4989;
inline constexpr UINT ID_FORMAT_LEFT = 9289;
inline constexpr UINT ID_FORMAT_CENTER = 9290;
inline constexpr UINT ID_FORMAT_RIGHT = 9291;
inline constexpr UINT ID_FORMAT_JUSTIFY = 9293;
inline constexpr UINT ID_FORMAT_BULLETS = 9292;
inline constexpr UINT ID_FORMAT_NUMBERING = 14004;
inline constexpr UINT ID_MAIN_FILE_CLOSE = 57602;
inline constexpr UINT ID_MAIN_FILE_SAVE = 57603;
inline constexpr UINT ID_MAIN_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_MAIN_FILE_SAVE_ALL = 103;
inline constexpr UINT ID_MAIN_APP_EXIT = 57665;
inline constexpr UINT ID_MAIN_STATUS_BAR = 59393;
inline constexpr UINT ID_MAIN_WINDOW_CASCADE = 57650;
inline constexpr UINT ID_MAIN_WINDOW_TILE = 57651;
inline constexpr UINT ID_MAIN_WINDOW_NEXT = 57648;
// Indicators of the status bar: caps lock, num lock, scroll lock, overwrite.
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICATOR_OVR = 59140;

// Smallest size of the main window.
inline constexpr int kMainFrameMinWidth = 630;
inline constexpr int kMainFrameMinHeight = 250;

// The command a private message of a pane stands for; 0 when none.
UINT MainFrameMessageCommand(UINT message);
// Name of a document's translation with the suffix inserted before the last
// "." (appended when there is none).
CString MakeTranslationName(const CString& sourceName, const CString& suffix);
// The window's inner rectangle on the screen's free area: the stored one when
// its top edge lies on the area (the title bar above it is then reachable),
// else most of the area, centred (a first start, or a place off the screen).
QRect MainFramePlacement(const QRect& stored, const QRect& area);

class CMainFrame : public QMainWindow,
                   public CChildFrameOwner,
                   public ITranslateHost,
                   public IHotKeyCaptureHost,
                   public COptionsFrameLink,
                   public CManualMainFrameLink,
                   public ITranslationJobHost,
                   public ISpeechEventTarget,
                   public CFormatBarOwner {
    Q_OBJECT
public:
    explicit CMainFrame(CTranslatorApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Creation (translators, bars, placement, hot key, clipboard); false
    // when a bar cannot be made.
    bool Create();
    // Before Create: the translators are not made by Create but handed over
    // later by AdoptTranslators (the engine loads behind the shown window).
    void SetTranslatorsLater() { m_translatorsLater = true; }
    // Deletes and makes the two translator objects from the data folder;
    // a failure is shown and leaves that direction without a translator.
    // An edition with translators of its own replaces it.
    virtual void CreateTranslators();
    // Makes the two translator objects from the data folder; a direction
    // that fails stays null and its message is added to errors. Touches no
    // window: it may run on a worker thread.
    static void MakeTranslators(const CString& dataDirectory, FstSndTrans*& engToPol, SndFstTrans*& polToEng,
                                std::vector<QString>& errors);
    // Takes over the translators (null: that direction has none), deleting
    // those it had.
    void AdoptTranslators(FstSndTrans* engToPol, SndFstTrans* polToEng);

    // Runs a command; false when the frame has no handler for it. An edition
    // answers the commands it does its own way first.
    virtual bool OnCommand(UINT id);
    // Update state of a command.
    bool UpdateCommand(UINT id, bool& enabled, bool& checked);
    // A private message of a pane or a frame.
    LRESULT SendMainFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Documents.
    CChildFrame* NewDocument();
    bool OpenDocument(const CString& path);
    // The active document frame (also for an active sentence-beside-sentence frame); null otherwise.
    CChildFrame* GetActiveChildFrame() const;
    std::vector<CChildFrame*> GetChildFrames() const;
    void ActivateChildFrame(CChildFrame* frame);
    void CloseChildFrame(CChildFrame* frame);

    CTranslatorBase* GetTranslator(bool englishToPolish) override;
    CTranslateCommands& GetTranslateCommands() { return m_translate; }
    CHotKeyCapture& GetHotKeyCapture() { return m_hotKey; }
    CSpeechCommands* GetSpeechCommands() { return m_speechCommands.get(); }
    int SetSentenceTracking(int on);
    bool IsOverwriteMode() const { return m_overwrite != 0; }
    int GetLastDirection() const { return m_lastDirection; }
    QToolBar* GetToolBar(UINT id) const;
    CFormatBar* GetFormatBar() const { return m_formatBar; }
    CStatusBarXP* GetStatusBarXP() const { return m_statusBar; }
    // The menu action of a command (null when it has none).
    QAction* GetAction(UINT id) const;
    // The frame's menu bar and the menu whose titles it shows.
    CXPMenuBar* GetMenuBarXP() const { return m_xpMenuBar; }
    QMenu* GetMenuRoot() const { return m_menuRoot; }
    // Refreshes the enabled and checked states of every command now; the
    // frame also does it after each command and, coalesced, after the panes'
    // text, selection and focus change.
    void UpdateActions();
    void ScheduleUpdateActions();
    // Texts of menus, bars and indicators from the current interface language.
    void RetranslateInterface();

    // Registers the translate hot key from the hot-key control's flags.
    bool RegisterTranslateHotKey(UINT virtualKey, UINT controlFlags);

    // Window placement of the settings ("WndXPos" ...) read back on destruction.
    void SavePlacement();

    // CChildFrameOwner.
    CAppSettings* GetSettings() override;
    bool IsTranslationRunning() const override;
    bool IsEngineLoading() const override;
    bool IsBusy() const override;
    bool IsSpeechRunning() const override;
    void StopSpeaking() override;
    int GetRememberedDirection() const override { return m_lastDirection; }
    void SetRememberedDirection(int direction) override { m_lastDirection = direction; }
    void OnSentenceTrackingChanged(bool on) override { m_sentenceTracking = on ? 1 : 0; }
    bool IsSavingAll() const override { return m_savingAll != 0; }
    // The progress dialog of the running translation (null when none).
    void SetActiveProgress(CProgressAdapter* progress) { m_activeProgress = progress; }
    void SetSavingAll(bool on) { m_savingAll = on ? 1 : 0; }
    bool IsClosingFrame(const CChildFrame* frame) const override { return frame && frame == m_closingChild; }
    int GetDocumentCount() const override { return static_cast<int>(GetChildFrames().size()); }
    CSourceView* GetActiveTextView() override;
    CTextEditFrame* GetTextEditFrame() override;
    void TranslateParagraph(int index, bool showProgress) override;
    bool IsNotTranslatedWord(const CString& word) override;
    void AddNotTranslatedWord(const CString& word) override;
    void RemoveNotTranslatedWord(const CString& word) override;
    void SaveNotTranslatedLists() override;
    bool IsInNotTranslatedSets(const CString& word, int languageId) override;
    bool HasUserDictionaryEntry(const CString& text, int languageId) override;
    void ShowMessage(UINT stringId) override;
    // Checks the pane's text with the lexicon of the language (the spelling
    // dialog asks about each unknown word).
    void RunSpellCheck(CTextEditCtrl& edit, int language) override;
    void GetPageMargins(int margins[4]) const override;
    void SetPageMargins(const int margins[4]) override;

    // ITranslateHost.
    CAppSettings& Settings() override;
    ITranslateDocFrame* GetActiveDocFrame() override;
    ITranslateEngine* GetEngine(bool englishToPolish) override;
    void SetBusy(bool busy) override;
    bool IsClosing() const override;
    void CloseMainWindow() override;
    void PumpMessages() override;
    void WaitForMessages() override;
    bool IsMainWindowEnabled() const override { return isEnabled(); }
    void EnableMainWindow(bool enable) override { setEnabled(enable); }
    void ActivateMainWindow() override { activateWindow(); }
    void SetBarsForTranslation(bool translating) override;
    std::unique_ptr<ITranslateProgress> CreateProgress() override;
    void MinimizeForProgress(bool minimize) override;
    void SetWaitCursor(bool on) override;
    ITranslationJobHost* GetJobHost() override { return this; }
    void SetCurrentJob(CParagraphTranslationJob* job) override;
    bool RunDiscardChangesDialog(bool& dontAskAgain) override;
    bool AskYesNo(const CString& text) override;
    void RunManualDialog(ITranslateDocFrame& frame, int index) override;
    void StartSpeaking() override;
    void Beep(int frequency, int milliseconds) override;
    void Sleep(int milliseconds) override;
    int Random() override;
    bool RunShutdownDialog() override;
    void SaveBothTexts() override;
    void SaveAllSettings() override;
    void ShutdownSystem() override;
    std::vector<ITranslateDocFrame*> GetDocFramesFromActive() override;
    void ActivateDocFrame(ITranslateDocFrame& frame) override;

    // IHotKeyCaptureHost.
    void SendCopyToForeground() override;
    void StartTimer(int id, int periodMs) override;
    void StopTimer(int id) override;
    void RestoreAndActivate() override;
    IHotKeyPastePane* GetAppendTarget() override;
    void MakeNewDocument() override { NewDocument(); }
    bool SetActiveDocumentDirection(int direction) override;
    IHotKeyPastePane* GetActiveDocumentPane() override;
    void TranslateActive() override;
    CString GetSelectionText() override;
    void ReportNothingCopied() override;

    // COptionsFrameLink.
    bool RegisterGlobalHotKey(int id, UINT modifiers, UINT virtualKey) override;
    void UnregisterGlobalHotKey(int id) override;
    void BeepOnce() override { m_translate.BeepOnce(); }
    void BeepTriple() override { m_translate.BeepTriple(); }
    void BeepTrill() override { m_translate.BeepTrill(); }
    void ShowMessage(QWidget* owner, const QString& text, int icon) override;

    // CManualMainFrameLink.
    int FindNextSentence(int index) override { return m_translate.FindNextSentence(index); }
    int FindPrevSentence(int index) override { return m_translate.FindPrevSentence(index); }
    bool HasNextSentence(int index) override { return m_translate.HasNextSentence(index); }
    bool HasPrevSentence(int index) override { return m_translate.HasPrevSentence(index); }

    // ITranslationJobHost.
    bool IsKeepFormatOn() const override;

    // ISpeechEventTarget.
    void HighlightSpokenWord(int start, int end) override;

    // CFormatBarOwner.
    bool GetSelectionFormat(CHARFORMAT& format) override;
    void SetSelectionFormat(const CHARFORMAT& format) override;
    void OnFormatBarNotify(int controlId, int code) override;
    bool HasActiveTextView() override { return GetActiveTextView() != nullptr; }
    bool IsActiveViewReadOnly() override;
    void ShowInformation(const QString& text) override;

    // Closing one document window: asks to save its texts; false when the
    // user cancelled. The window goes away when it returns true.
    bool CloseDocumentWindow(CChildFrame* frame);
    // Title of a document's window and of the main window.
    void UpdateFrameTitle(CChildFrame* frame);
    // The frame's own title and the one shown (with the active document's name).
    QString GetFrameTitle() const { return m_frameTitle; }
    void SetFrameTitle(const QString& title);
    // The active child is a sentence-beside-sentence window.
    bool IsPhraseViewActive() const { return IsPhraseFrameActive(); }
    // An edition with a last-document record of its own restores it into
    // the first document and writes it for a document; true when it did.
    virtual bool RestoreLastDocument(CTranslatorDoc& doc, CChildFrame& frame)
    {
        (void)doc;
        (void)frame;
        return false;
    }
    virtual bool WriteLastDocument(CTranslatorDoc& doc, CChildFrame& frame)
    {
        (void)doc;
        (void)frame;
        return false;
    }
    // The manual translation dialog of the program (an edition may place it
    // and take the wheel in its own way).
    virtual std::unique_ptr<CManualTranslationDlg> CreateManualDialog();
    // The sentence-beside-sentence window of a document (an edition may make its own).
    virtual CPhraseFrame* CreatePhraseFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* AddCommand(QToolBar* bar, UINT id, const QString& text, const QKeySequence& key = {});
    // Menus and bars (MainFrameMenus.cpp).
    void CreateCommands();
    void BuildMenus();
    // The XP-look menu bar and its popups' item renderer.
    void CreateMenuBar();
    void PreparePopup(QMenu* menu);
    bool CreateBars();
    void FillRecentFileMenu();
    void FillWindowMenu(QMenu* menu);
    void OnConverter();
    void OnPrint(bool preview);
    void OnPageSetup();
    void OnCloseActiveDocument();
    void ShowPrompt(UINT id);
    void ConnectPane(CSourceView* pane);
    void OnFileOpen(bool import);
    void OnOptions(int page, bool applySuffix);
    void ApplyDefaultSuffix();
    void OnOverwrite();
    void OnDictionary();
    // Bold, italic, underline and the alignments on the active source view.
    void OnFormatCommand(UINT id);
    bool UpdateFormatCommand(UINT id, bool& enabled, bool& checked);
    void OnSentenceBeside();
    void OnSwitchLanguage(bool polish);
    void ToggleBar(UINT id);
    bool ActivePaneIsSource(bool& isSourceView, bool& isSourcePane) const;
    // The column of the active sentence-beside-sentence window the user works in; null when none is active.
    // The dictionary window and the active pane take the stored dictionary fonts.
    void ApplyDictionaryFonts();
    void RefreshActiveDictionaryPane();
    // Saves the bar layout to the profile / puts the saved one back (message 1046).
    void SaveBarLayout();
    void LoadBarLayout();
    CPhraseView* ActivePhraseView() const;
    bool IsPhraseFrameActive() const;
    SpeechActiveView ActiveSpeechView();
    CDocumentFrameAdapter* AdapterOf(CChildFrame* frame);
    void OnSubWindowActivated(QMdiSubWindow* window);

    CTranslatorApp& m_app;
    CChildFrame* m_closingChild = nullptr;
    CChildFrame* m_speechFrame = nullptr;
    int m_lastDirection = 0;
    SndFstTrans* m_polToEng = nullptr;
    FstSndTrans* m_engToPol = nullptr;
    bool m_translatorsLater = false;
    std::unique_ptr<CTranslatorEngineAdapter> m_polToEngEngine;
    std::unique_ptr<CTranslatorEngineAdapter> m_engToPolEngine;
    int m_overwrite = 0;
    int m_savingAll = 0;
    int m_sentenceTracking = 0;
    QMdiArea* m_mdi = nullptr;
    CToolBarXP* m_mainBar = nullptr;
    CToolBarXP* m_speechBar = nullptr;
    CFormatBar* m_formatBar = nullptr;
    CStatusBarXP* m_statusBar = nullptr;
    std::map<UINT, QAction*> m_actions;
    std::vector<std::pair<QMenu*, unsigned>> m_popups; // menu and its title's index
    QMenu* m_recentMenu = nullptr;
    QMenu* m_menuRoot = nullptr;        // the titles the XP-look menu bar shows
    CXPMenuBar* m_xpMenuBar = nullptr;
    QTimer m_updateTimer;
    CTranslateCommands m_translate;
    CHotKeyCapture m_hotKey;
    QTimer m_hotKeyTimer;
    std::unique_ptr<platform::CGlobalHotKey> m_globalHotKey;
    std::unique_ptr<CSpeechCommands> m_speechCommands;
    std::map<CChildFrame*, std::unique_ptr<CDocumentFrameAdapter>> m_adapters;
    std::map<CChildFrame*, std::unique_ptr<CMainFrameDocHost>> m_docHosts;
    std::map<CChildFrame*, std::unique_ptr<CTranslatorDoc>> m_documents;
    std::unique_ptr<CDictionaryDlg> m_dictionary; // made on first use
    // The frame as the dictionary options page sees it.
    class CMainFrameFontClients : public CDictionaryFontClients {
    public:
        explicit CMainFrameFontClients(CMainFrame& frame) : m_frame(frame) {}
        void ApplyDictionaryWindowFonts() override { m_frame.ApplyDictionaryFonts(); }
        void RefreshActiveDictionaryPane() override { m_frame.RefreshActiveDictionaryPane(); }

    private:
        CMainFrame& m_frame;
    };
    std::unique_ptr<CMainFrameFontClients> m_fontClients;
    std::unique_ptr<CMainFrameEditLink> m_editLink;
    CProgressAdapter* m_activeProgress = nullptr;
    std::unique_ptr<CMainFrameFindHost> m_findHost;
    std::unique_ptr<CFindReplace> m_findReplace;
    std::unique_ptr<CMainFrameNotTranslatedHost> m_notTranslatedHost;
    std::unique_ptr<CNotTranslatedCommands> m_notTranslated;
    bool m_placementSaved = false;
    // The frame's own title, before the active document's name ("Dravolin
    // 3.2", or with the share done while a translation runs).
    QString m_frameTitle;
    // When the events were last handled during a translation.
    QElapsedTimer m_pumpClock;
};
