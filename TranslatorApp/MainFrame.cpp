// The main frame: documents, translators, bars, commands and messages.
#include "MainFrame.h"

#include "AboutDlg.h"
#include "AppSettings.h"
#include "DialogButtonTexts.h"
#include "DictionaryAnswers.h"
#include "DictionaryDlg.h"
#include "DictionaryView.h"
#include "DiscardChangesDlg.h"
#include "FileTypes.h"
#include "DictConverter.h"
#include "DictionaryViewPage.h"
#include "FindReplace.h"
#include "InterfaceStrings.h"
#include "NotTranslatedCommands.h"
#include "OptionsDlg.h"
#include "PhraseFrame.h"
#include "PhraseEditCtrl.h"
#include "PhraseView.h"
#include "ProfilePage.h"
#include "ShellUtils.h"
#include "SaveChangesDlg.h"
#include "ShutdownDlg.h"
#include "SourceView.h"
#include "Speech.h"
#include "SpeechPage.h"
#include "SpellChecker.h"
#include "TextEditCtrl.h"
#include "TextEditJobPane.h"
#include "TranslationProgressDlg.h"
#include "TranslatorApp.h"
#include "TranslatorDoc.h"
#include "UserDictPageSlots.h"

#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "SndFstTrans.h"

#include "StatusBarXP.h"
#include "ToolBarXP.h"
#include "UserDataManager.h"

#include "CException.h"
#include "GlobalHotKey.h"
#include "TonePlayer.h"
#include "SpeechEngine.h"
#include "Path.h"
#include "Registry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QScreen>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QPointer>
#include <QTextCursor>
#include <QTextList>
#include <QUrl>

#include <cstdlib>

// --- adapters of the document frame and its panes ---

// A pane's rich edit as the translate commands, the hot key and the speech
// commands drive it.
class CEditPaneAdapter : public ITranslatePane, public IHotKeyPastePane {
public:
    // The adapter keeps a reference to the edit and owns neither it nor its text, so it must not
    // be used after the pane is gone. CDocumentFrameAdapter::Pane makes a new one when a pane has
    // another edit.
    explicit CEditPaneAdapter(CTextEditCtrl& edit) : m_edit(edit), m_job(edit) {}

    void GetSel(int& start, int& end) const override
    {
        LONG s = 0;
        LONG e = 0;
        m_edit.GetSel(s, e);
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void SetSel(int start, int end) override { m_edit.SetSel(start, end); }
    int GetTextLength() const override { return static_cast<int>(m_edit.GetTextLength()); }
    CString GetTextRange(int start, int end) const override { return m_edit.GetTextRange(start, end); }
    void ReplaceSel(const CString& text) override { m_edit.ReplaceSel(text, FALSE); }
    bool IsReadOnly() const override { return m_edit.GetReadOnly() != 0; }
    void SetReadOnly(bool readOnly) override { m_edit.SetReadOnly(readOnly ? TRUE : FALSE); }
    void HideSelection(bool hide) override
    {
        // Showing the selection after a translation gives the pane the
        // selection its jobs worked with.
        if (!hide)
            m_edit.DetachSelection(false);
        m_edit.HideSelection(hide ? TRUE : FALSE, FALSE);
    }
    void EnableEvents(bool on) override { m_edit.EnableEvents(on ? TRUE : FALSE); }
    void SetModify(bool modified) override { m_edit.SetModify(modified ? TRUE : FALSE); }
    void EmptyUndoBuffer() override { m_edit.EmptyUndoBuffer(); }
    void SetFocus() override { m_edit.setFocus(); }
    // The job pane is a member of this adapter, so the pointer is good as long as the adapter
    // lives and the caller must not delete it. The same holds for GetSpeechPane.
    ITranslationJobPane* GetJobPane() override { return &m_job; }
    void Paste() override { m_edit.Paste(); }
    void PasteText(const CString& text) override { m_edit.ReplaceSel(text, TRUE); }

    CTextEditCtrl& Edit() const { return m_edit; }
    ISpeechPane* GetSpeechPane() { return &m_speech; }

private:
    // The same edit as the speech commands read it.
    class SpeechReader : public ISpeechPane {
    public:
        explicit SpeechReader(CTextEditCtrl& edit) : m_edit(edit) {}
        void GetSel(long& start, long& end) const override
        {
            LONG s = 0;
            LONG e = 0;
            m_edit.GetSel(s, e);
            start = s;
            end = e;
        }
        void SetSel(long start, long end) override { m_edit.SetSel(start, end); }
        long GetTextLength() const override { return m_edit.GetTextLength(); }
        std::string GetTextRange(long start, long end) const override
        {
            // The length is passed along with the characters, so the copy does not end early at a
            // zero byte within the text.
            CString text = m_edit.GetTextRange(start, end);
            return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
        }
        void SetReadOnly(bool readOnly) override { m_edit.SetReadOnly(readOnly ? TRUE : FALSE); }

    private:
        CTextEditCtrl& m_edit;
    };

    CTextEditCtrl& m_edit;
    CTextEditJobPane m_job;
    // Members are initialised in the order of their declaration. This one is built from m_edit and
    // has to stay below it.
    SpeechReader m_speech{m_edit};
};

// A document frame as the translate and speech commands see it.
class CDocumentFrameAdapter : public ITranslateDocFrame, public ISpeechDocFrame {
public:
    CDocumentFrameAdapter(CMainFrame& main, CChildFrame& frame, CTranslatorDoc* document)
        : m_main(main), m_frame(frame), m_document(document)
    {
    }

    CParagraphList& GetParagraphs() override { return m_frame.GetParagraphList(); }
    void DeleteParagraphs() override { m_frame.DeleteParagraphs(); }
    ITranslatePane* GetSourcePane() override { return Pane(m_frame.GetSourcePane(), m_source); }
    ITranslatePane* GetTranslationPane() override { return Pane(m_frame.GetTranslationPane(), m_translation); }
    // The same adapters as GetSourcePane and GetTranslationPane give, but with their full type,
    // for callers that need the speech or the paste side of a pane.
    CEditPaneAdapter* SourceAdapter() { return Pane(m_frame.GetSourcePane(), m_source); }
    CEditPaneAdapter* TranslationAdapter() { return Pane(m_frame.GetTranslationPane(), m_translation); }
    // The view is compared with the two panes of this frame. A null view, or a view that belongs
    // to another document, gives null, so callers have to test the result.
    CEditPaneAdapter* AdapterOf(CSourceView* view)
    {
        if (view && view == m_frame.GetSourcePane())
            return SourceAdapter();
        if (view && view == m_frame.GetTranslationPane())
            return TranslationAdapter();
        return nullptr;
    }
    bool IsEnglishToPolish() const override { return !m_frame.IsPolishToEnglish(); }
    int GetMode() const override { return m_frame.GetMode(); }
    void SetMode(int mode) override { m_frame.SetMode(mode); }
    void RunChecks() override
    {
        m_frame.CheckUntranslated();
        m_frame.CheckUnreviewed();
    }
    void Repaint() override { m_frame.RepaintPanes(); }
    void Activate() override { m_main.ActivateChildFrame(&m_frame); }

    // These flags live in the child frame as ints and the adapter keeps no copy. What a
    // translation sets here is therefore what CMainFrame::UpdateCommand reads from the frame when
    // it enables sentence tracking or the sentence window.
    bool IsCut() const override { return m_frame.m_cutIntoParagraphs != 0; }
    void SetCut(bool on) override { m_frame.m_cutIntoParagraphs = on ? 1 : 0; }
    bool IsTranslated() const override { return m_frame.m_translated != 0; }
    void SetTranslated(bool on) override { m_frame.m_translated = on ? 1 : 0; }
    bool IsSomeUntranslated() const override { return m_frame.m_someUntranslated != 0; }
    void SetSomeUntranslated(bool on) override { m_frame.m_someUntranslated = on ? 1 : 0; }
    bool IsSomeUnreviewed() const override { return m_frame.m_someUnreviewed != 0; }
    void SetSomeUnreviewed(bool on) override { m_frame.m_someUnreviewed = on ? 1 : 0; }
    // This flag belongs to the document, not to the frame. Without a document it reads as false
    // and setting it does nothing.
    bool IsTranslationModified() const override { return m_document && m_document->m_translationModified != 0; }
    void SetTranslationModified(bool on) override
    {
        if (m_document)
            m_document->m_translationModified = on ? 1 : 0;
    }

    void SetSpeaking(bool speaking) override { m_frame.SetSpeaking(speaking ? 1 : 0); }

    CChildFrame& Frame() { return m_frame; }
    CTranslatorDoc* Document() { return m_document; }

private:
    // Makes the adapter of a pane on first use and keeps it in slot. It is made again when the
    // view's edit is no longer the one it was built for, and pointers handed out before are then
    // invalid. A missing view gives null.
    CEditPaneAdapter* Pane(CSourceView* view, std::unique_ptr<CEditPaneAdapter>& slot)
    {
        if (!view)
            return nullptr;
        if (!slot || &slot->Edit() != &view->GetEdit())
            slot = std::make_unique<CEditPaneAdapter>(view->GetEdit());
        return slot.get();
    }

    CMainFrame& m_main;
    CChildFrame& m_frame;
    CTranslatorDoc* m_document;
    std::unique_ptr<CEditPaneAdapter> m_source;
    std::unique_ptr<CEditPaneAdapter> m_translation;
};

// The document's view of its frame and of the main frame.
class CMainFrameDocHost : public ITranslatorDocHost {
public:
    CMainFrameDocHost(CMainFrame& main, CTranslatorApp& app) : m_main(main), m_app(app) {}
    // The host is made first, since the document's constructor takes it and the frame's
    // constructor takes the document. NewDocument passes the frame in afterwards; until then the
    // methods below find m_frame null and give null or false, or do nothing.
    void SetFrame(CChildFrame* frame) { m_frame = frame; }

    ITranslatorDocPane* GetSourceView() override { return m_frame ? m_frame->GetSourcePane() : nullptr; }
    ITranslatorDocPane* GetTranslationView() override { return m_frame ? m_frame->GetTranslationPane() : nullptr; }
    ITranslatorDocPane* GetActiveSourceView() override
    {
        if (!m_frame)
            return nullptr;
        // A document without an active text pane answers with its source pane, so the result is
        // null just when there is no frame or the frame has no source pane.
        CSourceView* active = m_frame->GetActiveTextPane();
        return active ? active : m_frame->GetSourcePane();
    }
    void SetEnglishToPolish() override
    {
        if (m_frame)
            m_frame->SetEnglishToPolish();
    }
    void SetPolishToEnglish() override
    {
        if (m_frame)
            m_frame->SetPolishToEnglish();
    }
    void ClearTranslationResetFlag() override
    {
        if (m_frame)
            m_frame->m_translationReset = 0;
    }
    bool IsPhraseViewActive() override { return m_main.IsPhraseViewActive(); }
    CAppSettings* GetSettings() override { return &m_app.GetSettings(); }
    CString GetProgramFolder() override { return CTranslatorApp::GetExeDirectory(); }
    CString GetStateFolder() override { return CTranslatorApp::GetStateDirectory(); }
    bool RestoreLastDocument(CTranslatorDoc& doc) override
    {
        // Without a frame the answer is false and the main frame is not asked.
        return m_frame && m_main.RestoreLastDocument(doc, *m_frame);
    }
    bool WriteLastDocument(CTranslatorDoc& doc) override { return m_frame && m_main.WriteLastDocument(doc, *m_frame); }
    void ShowMessage(const CString& text) override
    {
        QMessageBox::information(&m_main, QString::fromUtf8(kProgramTitle), QStringFromCp1250(text));
    }
    void ShowSaveError(const CString& path, const QString& reason) override
    {
        QMessageBox::critical(&m_main, QString::fromUtf8(kProgramTitle),
                              InterfaceText::Get(15301).arg(QStringFromPath(path), reason));
    }
    void OnTitleChanged() override
    {
        if (m_frame)
            m_main.UpdateFrameTitle(m_frame);
    }
    int AskSaveChanges(int& saveSource, int& saveTranslation, const CString& sourceName,
                       const CString& translationName) override
    {
        // The save-changes dialog: one check box per modified text.
        CSaveChangesDlg dialog(&m_main);
        dialog.m_strSourceName = sourceName;
        dialog.m_strResultName = translationName;
        dialog.m_bSaveSource = saveSource;
        dialog.m_bSaveResult = saveTranslation;
        // The check boxes start from the caller's values and are copied back on OK alone. After
        // another answer the caller's two values are as they were, and it has to go by the
        // returned code.
        const int answer = dialog.DoModal();
        if (answer == IDOK) {
            saveSource = dialog.m_bSaveSource;
            saveTranslation = dialog.m_bSaveResult;
        }
        return answer;
    }
    bool PromptSaveFileName(const CString& folder, CString& fileName, const CString& title) override
    {
        CFileType** types = MakeSaveFileTypes();
        // A text that has no folder yet starts in the user's home folder.
        const CString start = folder.IsEmpty() ? PathFromQString(QDir::homePath()) : folder;
        const BOOL ok = PromptForFileName(start, fileName, 0, 0, FALSE, types, QStringFromCp1250(title));
        // The array belongs to this method. FreeFileTypes has to read it, so it runs first and the
        // array itself is deleted after that.
        FreeFileTypes(types);
        delete[] types;
        return ok != 0;
    }
    void SetPathName(const CString& path, int addToRecent) override
    {
        // The main frame keeps no path of its own: the one effect here is the entry in the
        // recent-files list, and with addToRecent at 0 nothing happens.
        if (addToRecent)
            m_app.AddToRecentFiles(path);
    }
    bool HasActiveChildFrame() override { return m_main.GetActiveChildFrame() != nullptr; }
    void SetSaveAllFlag(bool on) override { m_main.SetSavingAll(on); }
    std::vector<CTranslatorDoc*> GetFrameDocuments() override
    {
        std::vector<CTranslatorDoc*> documents;
        // The order is that of GetChildFrames, by activation and not by creation. Frames without a
        // document are left out, so the caller gets no null entries.
        for (CChildFrame* frame : m_main.GetChildFrames())
            if (frame->GetDocument())
                documents.push_back(frame->GetDocument());
        return documents;
    }
    void ActivateFirstFrameView() override
    {
        if (m_frame && m_frame->GetSourcePane())
            m_frame->GetSourcePane()->Activate();
    }

private:
    CMainFrame& m_main;
    CTranslatorApp& m_app;
    CChildFrame* m_frame = nullptr;
};

// The progress dialog of a translation.
class CProgressAdapter : public ITranslateProgress, public ITranslationProgressHost {
public:
    CProgressAdapter(CMainFrame& main, CAppSettings& settings, bool translatingAll)
        : m_main(main), m_settings(settings), m_translatingAll(translatingAll), m_dialog(*this, &main)
    {
        m_dialog.OnInitDialog();
        // From here to the destructor the main frame knows this progress, and its changeEvent
        // hides the dialog when the main window is minimised and shows it again on restoring.
        m_main.SetActiveProgress(this);
    }
    ~CProgressAdapter() override
    {
        // The main frame forgets this object first. A window event caused by hiding the dialog
        // then finds no progress to call.
        m_main.SetActiveProgress(nullptr);
        m_dialog.hide();
    }

    void SetProgress(int done, int total) override { m_dialog.SetProgress(done, total); }
    // Cancelling and pausing are flags in the dialog that the translation reads between its steps.
    // They can change only while events are handled, so a translation that does not pump messages
    // would not notice them.
    bool IsCancelled() const override { return m_dialog.m_bCancelled != 0; }
    bool IsPaused() const override { return m_dialog.m_bPaused != 0; }
    void RestartEstimate() override { m_dialog.m_bRestartEstimate = 1; }
    void ShowDialog(bool show) override
    {
        if (show) {
            m_dialog.show();
            m_dialog.raise();
            m_dialog.activateWindow();
        } else {
            m_dialog.hide();
        }
    }

    // The value was taken when the progress was made (see CreateProgress) and does not change
    // while the dialog lives.
    bool IsTranslatingAllDocuments() const override { return m_translatingAll; }
    BOOL GetShutdownRequest() const override { return m_settings.m_shutdownRequest; }
    void SetShutdownRequest(BOOL on) override { m_settings.m_shutdownRequest = on; }
    bool IsAutoContextOn() const override { return m_settings.m_autoContext != 0; }
    std::vector<CString> GetAutoContextNames() const override { return ::GetAutoContextNames(); }
    CString GetMainTitle() const override { return Cp1250FromQString(m_main.GetFrameTitle()); }
    void SetMainTitle(const CString& title) override { m_main.SetFrameTitle(QStringFromCp1250(title)); }
    void MinimizeMainWindow() override { m_main.MinimizeForProgress(true); }
    void RestoreMainWindow() override { m_main.MinimizeForProgress(false); }

private:
    CMainFrame& m_main;
    CAppSettings& m_settings;
    bool m_translatingAll;
    // The dialog receives *this while the adapter is still being built. It is declared last, so
    // the references and the flag above are already set when its constructor runs.
    CTranslationProgressDlg m_dialog;
};

// A pane's rich edit as find and replace search it.
class CEditFindAdapter : public CFindEdit {
public:
    explicit CEditFindAdapter(CTextEditCtrl& edit) : m_edit(edit) {}
    QString GetText() const override { return QStringFromCp1250(m_edit.GetWindowText()); }
    void GetSel(int& start, int& end) const override
    {
        LONG s = 0;
        LONG e = 0;
        m_edit.GetSel(s, e);
        // The search runs over the text in Qt's positions.
        start = m_edit.PaneFromEngine(s);
        end = m_edit.PaneFromEngine(e);
    }
    // The way back from Qt's positions to the edit's own. GetSel and SetSel must convert in
    // opposite directions, or a match found in the text of GetText would be selected in the wrong
    // place.
    void SetSel(int start, int end) override { m_edit.SetSel(m_edit.EngineFromPane(start), m_edit.EngineFromPane(end)); }
    void ReplaceSel(const QString& text) override { m_edit.ReplaceSel(Cp1250FromQString(text), FALSE); }
    bool IsReadOnly() const override { return m_edit.GetReadOnly() != 0; }
    QPoint GetSelectionScreenPoint() const override
    {
        int start = 0;
        int end = 0;
        // GetSel gives Qt's position, while PosFromChar takes the edit's own, so the start is
        // converted back before the point is looked up and mapped to the screen.
        GetSel(start, end);
        return m_edit.mapToGlobal(m_edit.PosFromChar(m_edit.EngineFromPane(start)));
    }

private:
    CTextEditCtrl& m_edit;
};

// The main frame as find and replace see it.
class CMainFrameFindHost : public CFindReplaceHost {
public:
    explicit CMainFrameFindHost(CMainFrame& main) : m_main(main) {}
    CFindEdit* GetActiveFindEdit() override
    {
        CSourceView* pane = m_main.GetActiveTextView();
        if (!pane)
            return nullptr;
        // The adapter is kept as long as the same edit is active, so repeated searches in one pane
        // use the same object. Moving to another pane replaces it, and a pointer from an earlier
        // call must not be kept.
        if (!m_edit || m_editOf != &pane->GetEdit()) {
            m_edit = std::make_unique<CEditFindAdapter>(pane->GetEdit());
            m_editOf = &pane->GetEdit();
        }
        return m_edit.get();
    }
    bool IsBusy() override { return m_main.IsBusy(); }
    void ShowMessage(QWidget* owner, const QString& text) override
    {
        QMessageBox::information(owner ? owner : &m_main, QString::fromUtf8(kProgramTitle), text);
    }
    int GetScreenHeight() override
    {
        // Without a screen a height of 768 is assumed, so callers have a usable number in any
        // case.
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().height() : 768;
    }
    QWidget* GetDialogParent() override { return &m_main; }

private:
    CMainFrame& m_main;
    std::unique_ptr<CEditFindAdapter> m_edit;
    const CTextEditCtrl* m_editOf = nullptr;
};

// The main frame as the panes' rich edits see it: its private messages and
// the overwrite mode shared by every pane.
class CMainFrameEditLink : public CTextEditFrame {
public:
    explicit CMainFrameEditLink(CMainFrame& main) : m_main(main) {}
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return m_main.SendMainFrameMessage(message, wParam, lParam);
    }
    bool IsOverwriteMode() const override { return m_main.IsOverwriteMode(); }
    bool IsSpeechPaused() const override
    {
        CSpeech* speech = CSpeech::ApplicationSpeech();
        // Without a speech object speech counts as not paused.
        return speech && speech->IsPaused();
    }
    void StopSpeech() override { m_main.StopSpeaking(); }

private:
    CMainFrame& m_main;
};

// The main frame as the not-translated word commands see it.
class CMainFrameNotTranslatedHost : public CNotTranslatedHost {
public:
    explicit CMainFrameNotTranslatedHost(CMainFrame& main) : m_main(main) {}
    int GetActiveDirection() override
    {
        CChildFrame* frame = m_main.GetActiveChildFrame();
        // -1 stands for no open document; otherwise it is the frame's own direction number.
        return frame ? frame->GetDirection() : -1;
    }
    bool AskYesNo(const QString& text) override
    {
        return QMessageBox::question(&m_main, QString::fromUtf8(kProgramTitle), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool AskSaveFileName(const QString& filter, const QString& defaultExtension, const QString& title, DWORD flags,
                         CString& path) override
    {
        (void)flags;
        // The dialog adds defaultExtension when the typed name has no extension. path is written
        // after an accepted choice alone, so a cancelled dialog leaves the caller's value as it
        // was.
        QFileDialog dialog(&m_main, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultExtension);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = PathFromQString(dialog.selectedFiles().front());
        return true;
    }

private:
    CMainFrame& m_main;
};

// The window of a document in the multi-document area: closing it asks to
// save the texts and then removes the document for good.
class CChildWindow : public QMdiSubWindow {
public:
    CChildWindow(CMainFrame& main, CChildFrame* frame) : m_main(main), m_frame(frame) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The window does not close by itself: CloseDocumentWindow may still refuse, for a running
        // translation or an unsaved text. It deletes the window when the answer allows it.
        event->ignore();
        // The frame (and this window) are deleted once the event has returned.
        CMainFrame* main = &m_main;
        CChildFrame* frame = m_frame;
        // The lambda holds the main frame and the document frame but not this window, which is
        // deleted during the call. CloseDocumentWindow looks the frame up in its list first, so a
        // second queued close of the same frame ends there.
        QMetaObject::invokeMethod(main, [main, frame] { main->CloseDocumentWindow(frame); }, Qt::QueuedConnection);
    }

    void changeEvent(QEvent* event) override
    {
        QMdiSubWindow::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange)
            return;
        // Maximised, the window's caption and buttons are the menu bar's: no title bar of its own.
        const bool maximized = isMaximized();
        // The flag is changed from the event queue, because changing window flags in the middle of
        // a state change would start further changes of the same window. With this window as the
        // context, the call is dropped if the window is deleted first.
        if (maximized != windowFlags().testFlag(Qt::FramelessWindowHint))
            QMetaObject::invokeMethod(this, [this] {
                // The state is read again: by the time this runs the window may have been
                // restored, or an earlier queued call may have set the flag already.
                const bool frameless = isMaximized();
                if (frameless == windowFlags().testFlag(Qt::FramelessWindowHint))
                    return;
                // Changing a window flag hides the widget and can disturb its state, so the state
                // is kept, put back, and the window shown again.
                const Qt::WindowStates state = windowState();
                setWindowFlag(Qt::FramelessWindowHint, frameless);
                setWindowState(state);
                show();
            }, Qt::QueuedConnection);
    }

private:
    CMainFrame& m_main;
    CChildFrame* m_frame;
};

// --- free helpers ---

UINT MainFrameMessageCommand(UINT message)
{
    // 0 stands for a message that carries no command. SendMainFrameMessage tests for it and then
    // runs nothing.
    switch (message) {
    case 0x401: return ID_MAIN_DICTIONARY;
    case 0x404: return 57636;
    case 0x405: return 57641;
    case 0x40A: return kCmdTranslateSelection;
    case 0x40B: return kCmdTranslateAll;
    case 0x40C: return kCmdTranslateContinue;
    case 0x40D: return kCmdRetranslateKeep;
    case 0x40F: return kCmdRetranslateDiscard;
    default: return 0;
    }
}

CString MakeTranslationName(const CString& sourceName, const CString& suffix)
{
    // The suffix goes before the last dot: "list.old.txt" with "_pl" gives "list.old_pl.txt". A
    // name without a dot gets it at the end, so "list" gives "list_pl".
    const int dot = sourceName.ReverseFind('.');
    if (dot < 0)
        return sourceName + suffix;
    return sourceName.Left(dot) + suffix + sourceName.Mid(dot);
}

QRect MainFramePlacement(const QRect& stored, const QRect& area)
{
    // The top edge as a strip one pixel high. On an area 1920 wide, a window 800 wide at x 1850
    // has 70 pixels of it on the area, fewer than the 100 asked for, and is placed anew.
    const QRect top(stored.x(), stored.y(), stored.width(), 1);
    const QRect onArea = top.intersected(area);
    // The title bar needs room above the inner rectangle; a sliver of the
    // top edge on the area is not enough to grab the window.
    if (stored.y() > area.top() && onArea.width() >= 100 && stored.width() <= area.width() &&
        stored.height() <= area.height())
        return stored;
    // Otherwise the window takes 17/20 of the area, but no less than the minimum, and is centred.
    // An area of 1920 x 1040 gives 1632 x 884 if the minimum is smaller. An empty stored rectangle
    // comes here too, since its top edge has no width.
    QSize size(std::max(kMainFrameMinWidth, area.width() * 17 / 20),
               std::max(kMainFrameMinHeight, area.height() * 17 / 20));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
}

// --- the frame ---

CMainFrame::CMainFrame(CTranslatorApp& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_translate(*this), m_hotKey(*this, app.GetSettings())
{
    // The direction a new document starts with. It begins as the setting and then follows the
    // document windows: OnSubWindowActivated and CloseChildFrame store the direction of the frame
    // they handle.
    m_lastDirection = app.GetSettings().m_translationDirectionOnStart;
    m_frameTitle = QString::fromUtf8(MainTitle());
    setWindowTitle(m_frameTitle);
    setMinimumSize(kMainFrameMinWidth, kMainFrameMinHeight);
    m_hotKeyTimer.setInterval(kHotKeyTimerPeriodMs);
    connect(&m_hotKeyTimer, &QTimer::timeout, this, [this] { m_hotKey.OnTimer(kHotKeyTimerId); });
    // Fonts chosen in the options reach the open dictionary window and pane at once.
    m_fontClients = std::make_unique<CMainFrameFontClients>(*this);
    // A bare pointer is handed out here, and m_fontClients keeps the ownership. The destructor has
    // to take it back before the object goes.
    SetDictionaryFontClients(m_fontClients.get());
}

void CMainFrame::ApplyDictionaryFonts()
{
    // A dictionary window that has not been opened yet needs nothing: OnDictionary loads the fonts
    // each time it shows the window.
    if (m_dictionary)
        m_dictionary->ApplyFonts();
}

void CMainFrame::RefreshActiveDictionaryPane()
{
    if (CChildFrame* frame = GetActiveChildFrame())
        frame->RefreshDictionaryPane();
}

CMainFrame::~CMainFrame()
{
    // The link is cleared if it still points to this frame; one set by another owner since then is
    // left alone. The speech and options links below are treated the same way.
    if (GetDictionaryFontClients() == m_fontClients.get())
        SetDictionaryFontClients(nullptr);
    // Deleting the panes moves the focus and changes selections. With the timer stopped and the
    // focus signal cut, that cannot lead to UpdateActions running over half-deleted members.
    m_updateTimer.stop();
    disconnect(qApp, nullptr, this, nullptr);
    // The format bar reports its boxes' focus to the frame: it goes first,
    // while the frame is whole.
    delete m_formatBar;
    m_formatBar = nullptr;
    if (CSpeech::MainFrame() == this)
        CSpeech::SetMainFrame(nullptr);
    if (GetOptionsFrameLink() == this)
        SetOptionsFrameLink(nullptr);
    // Child frames go before their documents and adapters.
    if (m_mdi) {
        // A sub-window owns its widget and would delete it. Taking the widget out first leaves the
        // document frames to the loop over m_documents below, so they are deleted once.
        for (QMdiSubWindow* window : m_mdi->subWindowList()) {
            window->setWidget(nullptr);
            delete window;
        }
    }
    // A sentence window whose deletion was still pending goes before the
    // document window it shows.
    std::vector<QPointer<CPhraseFrame>> phrases;
    for (CPhraseFrame* phrase : findChildren<CPhraseFrame*>())
        phrases.emplace_back(phrase);
    // Deleting one frame may delete another along with it. The QPointer then reads null, and
    // deleting null does nothing.
    for (const QPointer<CPhraseFrame>& phrase : phrases)
        delete phrase.data();
    // The order follows who refers to whom: a frame was given its document and a document its
    // host, so the frames go first, the documents next and the hosts last.
    for (auto& [frame, document] : m_documents)
        delete frame;
    m_adapters.clear();
    m_documents.clear();
    m_docHosts.clear();
    m_findReplace.reset();
    m_dictionary.reset();
    // The engine adapters wrap the translators below, so they go before them.
    m_engToPolEngine.reset();
    m_polToEngEngine.reset();
    delete m_engToPol;
    delete m_polToEng;
}

void CMainFrame::MakeTranslators(const CString& dataDirectory, FstSndTrans*& engToPol, SndFstTrans*& polToEng,
                                 std::vector<QString>& errors)
{
    engToPol = nullptr;
    polToEng = nullptr;
    // Each direction has its own try block, so a failure in one adds its text to errors and the
    // other is still made. A constructor that throws leaves its pointer null. The method shows
    // nothing and changes no member; the caller reports the errors and adopts the result.
    try {
        engToPol = new FstSndTrans(dataDirectory);
        engToPol->Init();
    } catch (CException* e) {
        // The exception arrives as a pointer and has to be released here.
        e->Delete();
        errors.push_back(QString::fromUtf8("Błąd tworzenia/inicjacji FstSndTrans"));
    } catch (const std::exception&) {
        errors.push_back(QString::fromUtf8("Błąd tworzenia/inicjacji FstSndTrans"));
    }
    try {
        polToEng = new SndFstTrans(dataDirectory);
        polToEng->Init();
    } catch (CException* e) {
        e->Delete();
        errors.push_back(QString::fromUtf8("Błąd tworzenia/inicjacji SndFstTrans"));
    } catch (const std::exception&) {
        errors.push_back(QString::fromUtf8("Błąd tworzenia/inicjacji SndFstTrans"));
    }
}

void CMainFrame::AdoptTranslators(FstSndTrans* engToPol, SndFstTrans* polToEng)
{
    // Takes ownership of both translators. The adapters that wrap the old pair go before the pair
    // itself, and pointers obtained earlier from GetEngine or GetTranslator are invalid
    // afterwards. A null translator gets no adapter, so GetEngine then returns null for that
    // direction.
    m_engToPolEngine.reset();
    m_polToEngEngine.reset();
    delete m_engToPol;
    delete m_polToEng;
    m_engToPol = engToPol;
    m_polToEng = polToEng;
    if (m_engToPol)
        m_engToPolEngine = std::make_unique<CTranslatorEngineAdapter>(m_engToPol, true);
    if (m_polToEng)
        m_polToEngEngine = std::make_unique<CTranslatorEngineAdapter>(m_polToEng, false);
}

void CMainFrame::CreateTranslators()
{
    // The old pair is released before the new one is built, so two sets of translators are not in
    // memory together.
    AdoptTranslators(nullptr, nullptr);
    FstSndTrans* engToPol = nullptr;
    SndFstTrans* polToEng = nullptr;
    std::vector<QString> errors;
    MakeTranslators(CTranslatorApp::GetDataDirectory(), engToPol, polToEng, errors);
    AdoptTranslators(engToPol, polToEng);
    // The errors are shown after the translators have been adopted, so the members are in order
    // while a message is open.
    if (CAppUserInterface* ui = m_app.GetUserInterface())
        for (const QString& error : errors)
            ui->ShowError(error);
}

QAction* CMainFrame::AddCommand(QToolBar* bar, UINT id, const QString& text, const QKeySequence& key)
{
    // An id has one action. A later call for the same id gives back the first one and ignores its
    // bar, text and key, so the first caller decides them.
    if (QAction* existing = GetAction(id))
        return existing;
    auto* action = new QAction(text, this);
    action->setData(id);
    if (!key.isEmpty())
        action->setShortcut(key);
    // Every action ends in OnCommand with its id, so a menu entry, a shortcut and a bar button of
    // the same command take one path.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // An action without a bar is added to the window itself; a shortcut works only when its action
    // belongs to some widget.
    if (bar)
        bar->addAction(action);
    else
        addAction(action);
    m_actions[id] = action;
    return action;
}

bool CMainFrame::Create()
{
    // With m_translatorsLater set, the translators come from a separate load. Code that needs them
    // calls WaitForEngine first, and the lexeme ids further down are left to that load as well.
    if (!m_translatorsLater)
        CreateTranslators();
    CAppSettings& settings = m_app.GetSettings();

    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { OnSubWindowActivated(w); });

    // Commands, menus and bars; the texts come from the interface language.
    AddCommand(nullptr, kCmdModeMenu, QString());
    // The actions are made before the menus and bars, which are built around the same command ids.
    CreateCommands();
    BuildMenus();
    CreateMenuBar();
    if (!CreateBars())
        return false;
    // A single shot with no delay runs once the pending events are done. Many signals raised
    // together thus lead to one UpdateActions.
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(0);
    connect(&m_updateTimer, &QTimer::timeout, this, [this] { UpdateActions(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { ScheduleUpdateActions(); });

    {
        // The stored rectangle is the window's inner one (what SavePlacement
        // writes), so that the window comes back where it was, not lower.
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        // A fixed area stands in when no screen is known, so the placement below still has
        // something to work with.
        const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
        const QRect stored = settings.m_rememberSizes
                                 ? QRect(settings.m_wndXPos, settings.m_wndYPos,
                                         std::max(settings.m_wndWidth, kMainFrameMinWidth),
                                         std::max(settings.m_wndHeight, kMainFrameMinHeight))
                                 : QRect();
        setGeometry(MainFramePlacement(stored, area));
        // The maximised state is added after the normal rectangle is set, so that leaving it
        // brings the window back to that rectangle.
        if (settings.m_rememberSizes && settings.m_wndMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    // User-dictionary entries name lexemes by text; the lexicons are up now
    // (or the load that brings them resolves them).
    if (CUserDataManager* userData = GetUserDataManager(); userData && !m_translatorsLater)
        userData->GetDictionaries().ResolveLexemeIds();

    // Without a speech object m_speechCommands stays null; the speech commands and their update
    // handler test for that.
    if (CSpeech* speech = m_app.GetSpeech()) {
        m_speechCommands = std::make_unique<CSpeechCommands>(*speech);
        CSpeech::SetMainFrame(this);
    }
    SetOptionsFrameLink(this);
    // Without a sound device the finishing sounds are silent: said once.
    connect(&platform::CTonePlayer::Instance(), &platform::CTonePlayer::deviceMissing, this,
            [this](const QString& reason) {
                if (m_statusBar)
                    m_statusBar->showMessage(InterfaceText::Format(15390, reason), 10000);
            });

    // This object must exist before the registration below, because RegisterGlobalHotKey answers
    // false without it.
    m_globalHotKey = std::make_unique<platform::CGlobalHotKey>(this);
    connect(m_globalHotKey.get(), &platform::CGlobalHotKey::hotKeyPressed, this, [this](int) {
        // The hot key's text is translated: the engine must be there.
        m_app.WaitForEngine();
        m_hotKey.OnHotKey();
    });
    if (settings.m_hotKeyActive)
        RegisterTranslateHotKey(settings.m_hotkeyVKey, settings.m_hotkeyModifier);

    // Joining the clipboard viewers: no notification is pending at once with Qt,
    // but the join is marked the same way.
    m_hotKey.BeginJoinViewers();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { m_hotKey.OnClipboardChanged(); });
    m_hotKey.EndJoinViewers();

    // Every page of the options dialog, the user-data ones included.
    COptionsPageMakers makers;
    makers.dictionaryView = [](QWidget* dialog, CAppSettings& store, const QString&) {
        return SlotForOptionsPage(new CDictionaryViewPage(dialog, &store));
    };
    makers.profile = [this](QWidget* dialog, CAppSettings& store, const QString&) {
        // The page names the subject contexts in the interface language.
        struct AppContextNames : CContextNameSource {
            const CTranslatorApp* app = nullptr;
            CString GetContextName(int context) const override { return app->GetContextName(context, false); }
        };
        static AppContextNames names;
        // The names object is static because SetContextNameSource keeps a pointer to it beyond
        // this call. The application pointer is set anew each time the page is made.
        names.app = &m_app;
        SetContextNameSource(&names);
        return SlotForOptionsPage(new CProfilePage(dialog, &store));
    };
    makers.speech = [](QWidget* dialog, CAppSettings& store, const QString&) {
        return SlotForOptionsPage(new CSpeechPage(dialog, &store));
    };
    // The user-data pages are added to the same set before it is handed over, so the options
    // dialog gets one complete list.
    AddUserDataPageMakers(makers);
    SetOptionsPageMakers(makers);

    // Both the search and the not-translated commands receive a pointer to their host, so the host
    // is made first in each pair.
    m_findHost = std::make_unique<CMainFrameFindHost>(*this);
    m_findReplace = std::make_unique<CFindReplace>(m_findHost.get());
    m_notTranslatedHost = std::make_unique<CMainFrameNotTranslatedHost>(*this);
    m_notTranslated = std::make_unique<CNotTranslatedCommands>(m_notTranslatedHost.get(), nullptr, &settings);

    // The application opens documents through these two functions. They hold this frame, so they
    // work from here on and must not be called after the frame is gone.
    m_app.m_newDocument = [this] { NewDocument(); };
    m_app.m_openDocument = [this](const CString& path) { return OpenDocument(path); };
    UpdateActions();
    return true;
}

bool CMainFrame::RegisterTranslateHotKey(UINT virtualKey, UINT controlFlags)
{
    // The flags arrive in the form the hot-key control stores (Shift 1, Ctrl 2, Alt 4) and are
    // converted to the modifiers the registration takes.
    return RegisterGlobalHotKey(kHotKeyId, HotKeyControlToModifiers(controlFlags), virtualKey);
}

bool CMainFrame::RegisterGlobalHotKey(int id, UINT modifiers, UINT virtualKey)
{
    // Before Create has made the hot-key object the answer is false, as for a key that could not
    // be registered.
    return m_globalHotKey && m_globalHotKey->Register(id, modifiers, virtualKey);
}

void CMainFrame::UnregisterGlobalHotKey(int id)
{
    if (m_globalHotKey)
        m_globalHotKey->Unregister(id);
}

void CMainFrame::ShowMessage(QWidget* owner, const QString& text, int icon)
{
    (void)icon;
    QMessageBox::warning(owner ? owner : this, QString::fromUtf8(kProgramTitle), text);
}

void CMainFrame::ShowMessage(UINT stringId)
{
    // The text of the string table; an id without one says the command failed.
    QString text = InterfaceText::Get(stringId);
    if (text.isEmpty())
        text = InterfaceText::Get(61705);
    QMessageBox::information(this, QString::fromUtf8(kProgramTitle), text);
}

void CMainFrame::RunSpellCheck(CTextEditCtrl& edit, int language)
{
    // The translators may still be loading. Reading m_engToPol or m_polToEng before this returns
    // could give a null or half-made translator.
    m_app.WaitForEngine();
    // English is read by the English-to-Polish translator, Polish by the other.
    CTranslationPipeline* translator =
        language == kSpellEnglish ? static_cast<CTranslationPipeline*>(m_engToPol) : m_polToEng;
    CSpellChecker checker(language, MakeSpellCheckerEngine(language, translator));
    checker.Check(&edit, 0, edit.GetTextLength());
}

void CMainFrame::GetPageMargins(int margins[4]) const
{
    for (int i = 0; i < 4; ++i)
        margins[i] = m_app.m_pageMargins[i];
}

void CMainFrame::SetPageMargins(const int margins[4])
{
    for (int i = 0; i < 4; ++i)
        m_app.m_pageMargins[i] = margins[i];
}

CChildFrame* CMainFrame::NewDocument()
{
    if (!m_mdi)
        return nullptr;
    // The order is fixed by the constructors: the document takes the host, the frame takes the
    // document, and the host learns its frame last.
    auto host = std::make_unique<CMainFrameDocHost>(*this, m_app);
    auto document = std::make_unique<CTranslatorDoc>(*host);
    auto* frame = new CChildFrame(*this, document.get());
    host->SetFrame(frame);
    frame->SetDirection(m_lastDirection);
    m_adapters[frame] = std::make_unique<CDocumentFrameAdapter>(*this, *frame, document.get());
    // A plain pointer is kept for the title and OnNewDocument below, because document is empty
    // once it has been moved into the map.
    CTranslatorDoc* doc = document.get();
    // The three maps share the frame as their key: m_docHosts and m_documents own their objects,
    // and m_adapters holds the view used by the translate and speech commands. CloseChildFrame
    // must remove a frame from all of them.
    m_docHosts[frame] = std::move(host);
    m_documents[frame] = std::move(document);
    auto* window = new CChildWindow(*this, frame);
    window->setWidget(frame);
    // Closing must not delete the window, because CloseChildFrame takes the frame out and deletes
    // the window itself.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowIcon(windowIcon());
    m_mdi->addSubWindow(window);
    // A new document is named after the template, numbered in the run.
    static int s_untitled = 0;
    // The counter grows with every call, so OpenDocument uses up a number as well, although the
    // opened file then gives the document its own title.
    doc->SetTitle(Cp1250FromQString(InterfaceText::Format(15300, QString::number(++s_untitled))));
    doc->OnNewDocument();
    for (CSourceView* pane : {frame->GetSourcePane(), frame->GetTranslationPane()})
        ConnectPane(pane);
    // A usable size: most of the area, or maximised as the options say.
    const QSize area = m_mdi->viewport()->size();
    // An area of 1000 x 500 gives a window of 800 x 400; on a small area the size stops at 400 x
    // 300.
    window->resize(std::max(400, area.width() * 4 / 5), std::max(300, area.height() * 4 / 5));
    window->show();
    frame->OnShowWindow(true);
    m_mdi->setActiveSubWindow(window);
    UpdateFrameTitle(frame);
    if (CSourceView* pane = frame->GetActiveTextPane())
        pane->GetEdit().setFocus();
    ScheduleUpdateActions();
    return frame;
}

bool CMainFrame::OpenDocument(const CString& path)
{
    CChildFrame* frame = NewDocument();
    if (!frame)
        return false;
    CTranslatorDoc* document = frame->GetDocument();
    // The frame is made before the file is read, so a failed read has to take it away again.
    // CloseChildFrame does that without asking to save, as there is no text of the user's in it.
    if (!document || !document->OnOpenDocument(path)) {
        CloseChildFrame(frame);
        return false;
    }
    UpdateFrameTitle(frame);
    return true;
}

void CMainFrame::UpdateFrameTitle(CChildFrame* frame)
{
    const CTranslatorDoc* document = frame ? frame->GetDocument() : nullptr;
    if (!document || !m_mdi)
        return;
    // The title goes to the document's own sub-window, and to the main window as well if this is
    // the active document: "Program - [list.txt]". Both parts are filled in by one arg call, so a
    // "%1" within a title is not replaced.
    const QString title = QStringFromCp1250(document->GetTitle());
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        if (window->widget() == frame)
            window->setWindowTitle(title);
    if (frame == GetActiveChildFrame())
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(m_frameTitle, title));
}

void CMainFrame::SetFrameTitle(const QString& title)
{
    // As the framework's frame title: the active document's name follows it.
    m_frameTitle = title;
    if (CChildFrame* frame = GetActiveChildFrame())
        UpdateFrameTitle(frame);
    else
        setWindowTitle(m_frameTitle);
}

void CMainFrame::ConnectPane(CSourceView* pane)
{
    if (!pane)
        return;
    // Command states follow the text, the selection and the focus of the
    // panes (a translate command is enabled as soon as there is text).
    CTextEditCtrl& edit = pane->GetEdit();
    // A single key press can raise all three signals. They go through the timer, so the command
    // states are worked out once for it.
    connect(&edit, &QTextEdit::textChanged, this, [this] { ScheduleUpdateActions(); });
    connect(&edit, &QTextEdit::selectionChanged, this, [this] { ScheduleUpdateActions(); });
    connect(&edit, &QTextEdit::cursorPositionChanged, this, [this] { ScheduleUpdateActions(); });
}

void CMainFrame::ScheduleUpdateActions()
{
    // A timer that is already running will do the work soon, so it is left alone and further
    // requests join that run.
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

bool CMainFrame::CloseDocumentWindow(CChildFrame* frame)
{
    // The call can come from the event queue, when the frame may already be gone. The pointer is
    // compared with the live frames before it is used, and a frame that is not among them counts
    // as closed.
    const std::vector<CChildFrame*> frames = GetChildFrames();
    if (!frame || std::find(frames.begin(), frames.end(), frame) == frames.end())
        return true;
    // A running translation works on the panes and paragraphs of its document, so no document
    // window closes until it ends.
    if (IsBusy())
        return false;
    CTranslatorDoc* document = frame->GetDocument();
    if (document && !document->SaveModified())
        return false;
    // Both handlers run while the frame, its panes and its document still exist. CloseChildFrame
    // frees them all, so frame must not be used after it.
    frame->OnCloseFrame();
    frame->OnDestroyFrame();
    CloseChildFrame(frame);
    ScheduleUpdateActions();
    return true;
}

void CMainFrame::OnCloseActiveDocument()
{
    if (CChildFrame* frame = GetActiveChildFrame())
        CloseDocumentWindow(frame);
}

std::vector<CChildFrame*> CMainFrame::GetChildFrames() const
{
    std::vector<CChildFrame*> frames;
    if (!m_mdi)
        return frames;
    // The frames come in the order they were activated, the latest one last. The cast skips
    // sentence windows, so each document appears once.
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (auto* frame = qobject_cast<CChildFrame*>(window->widget()))
            frames.push_back(frame);
    return frames;
}

CChildFrame* CMainFrame::GetActiveChildFrame() const
{
    if (!m_mdi)
        return nullptr;
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    // Qt reports no active sub-window while another window has the focus, for instance a dialog or
    // another program when the hot key is pressed. The current sub-window is taken then.
    if (!window && !m_mdi->subWindowList().isEmpty())
        window = m_mdi->currentSubWindow();
    if (!window)
        return nullptr;
    // A sentence window stands for the document it shows, so commands given there reach that
    // document. The result may be null if the two have been separated.
    if (auto* phrase = qobject_cast<CPhraseFrame*>(window->widget()))
        return phrase->GetChildFrame();
    return qobject_cast<CChildFrame*>(window->widget());
}

void CMainFrame::ActivateChildFrame(CChildFrame* frame)
{
    if (!m_mdi || !frame)
        return;
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        if (window->widget() == frame)
            m_mdi->setActiveSubWindow(window);
}

void CMainFrame::CloseChildFrame(CChildFrame* frame)
{
    if (!m_mdi || !frame)
        return;
    // Speech reads from a pane of this frame and has to stop before the pane is deleted.
    if (m_speechFrame == frame)
        StopSpeaking();
    // The sentence-beside-sentence windows of this frame show its paragraphs:
    // they go first, so that no window keeps the frame after it is freed.
    // One closed just before (its deletion still pending) is among them.
    for (CPhraseFrame* phrase : m_mdi->findChildren<CPhraseFrame*>()) {
        if (phrase->GetChildFrame() != frame)
            continue;
        // The link is cut on both sides first, so that neither frame reaches for the other while
        // the sentence window is being deleted.
        frame->SetPhraseFrame(nullptr);
        phrase->AttachChildFrame(nullptr);
        auto* window = qobject_cast<QMdiSubWindow*>(phrase->parentWidget());
        // A window that was closed just before may have left the area already, so it is removed
        // only if it is still listed. Removing does not delete it; that is done below.
        if (window && m_mdi->subWindowList().contains(window))
            m_mdi->removeSubWindow(window);
        if (window)
            delete window;
        else
            delete phrase;
    }
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (window->widget() != frame)
            continue;
        // The next new document starts with the direction of the one closed last.
        m_lastDirection = frame->GetDirection();
        // Taking the frame out keeps the window's deletion from deleting it too; the frame is
        // deleted below, after its adapter.
        window->setWidget(nullptr);
        m_mdi->removeSubWindow(window);
        delete window;
    }
    // From here each object goes before the one it refers to: the adapter, the frame, the
    // document, then the host. The frame pointer serves as a mere key in the last two calls.
    m_adapters.erase(frame);
    delete frame;
    m_documents.erase(frame);
    m_docHosts.erase(frame);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // A document window passes its direction and sentence tracking on to the main frame. A
    // sentence window matches neither branch and leaves these values and the title as they are;
    // with no window at all the plain title returns.
    if (auto* frame = window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr) {
        m_lastDirection = frame->GetDirection();
        m_sentenceTracking = frame->IsSentenceTracking() ? 1 : 0;
        UpdateFrameTitle(frame);
    } else if (!window) {
        setWindowTitle(m_frameTitle);
    }
    UpdateActions();
}

CDocumentFrameAdapter* CMainFrame::AdapterOf(CChildFrame* frame)
{
    // A null or unknown frame gives null, so callers can pass on GetActiveChildFrame's result and
    // test the adapter alone. A non-null adapter also proves that the frame is not null.
    auto it = m_adapters.find(frame);
    return it == m_adapters.end() ? nullptr : it->second.get();
}

CTextEditFrame* CMainFrame::GetTextEditFrame()
{
    // One link, made on the first request, serves every pane, so they all read the same overwrite
    // mode.
    if (!m_editLink)
        m_editLink = std::make_unique<CMainFrameEditLink>(*this);
    return m_editLink.get();
}

CSourceView* CMainFrame::GetActiveTextView()
{
    // A sentence-beside-sentence frame's views are not source views.
    if (IsPhraseFrameActive())
        return nullptr;
    CChildFrame* frame = GetActiveChildFrame();
    return frame ? frame->GetActiveTextPane() : nullptr;
}

CPhraseView* CMainFrame::ActivePhraseView() const
{
    QMdiSubWindow* window = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    auto* phrase = window ? qobject_cast<CPhraseFrame*>(window->widget()) : nullptr;
    if (!phrase)
        return nullptr;
    // The column the user works in: the one that last had the focus within
    // the window, else the source.
    CPhraseView* right = phrase->GetRightView();
    // focusWidget remembers the last focused child even when the window itself is not active, so
    // the column is still known after a click on a menu or a bar.
    if (QWidget* focus = phrase->focusWidget(); right && focus && right->isAncestorOf(focus))
        return right;
    return phrase->GetLeftView();
}

bool CMainFrame::IsPhraseFrameActive() const
{
    QMdiSubWindow* window = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    return window && qobject_cast<CPhraseFrame*>(window->widget()) != nullptr;
}

bool CMainFrame::ActivePaneIsSource(bool& isSourceView, bool& isSourcePane) const
{
    // Both answers are set before the early return. isSourceView says that a document pane was
    // found, either of the two; isSourcePane says that it is the one with the source text.
    isSourceView = isSourcePane = false;
    if (IsPhraseFrameActive())
        return false;
    CChildFrame* frame = GetActiveChildFrame();
    CSourceView* pane = frame ? frame->GetActiveTextPane() : nullptr;
    if (frame && !pane)
        pane = frame->GetSourcePane(); // a new document's focus is its source pane
    isSourceView = pane != nullptr;
    isSourcePane = pane && pane == frame->GetSourcePane();
    return isSourceView;
}

int CMainFrame::SetSentenceTracking(int on)
{
    // The old value is returned so that a caller can put it back later.
    const int previous = m_sentenceTracking;
    m_sentenceTracking = on;
    return previous;
}

QToolBar* CMainFrame::GetToolBar(UINT id) const
{
    switch (id) {
    case ID_MAIN_TOOLBAR: return m_mainBar;
    case ID_MAIN_FORMAT_BAR: return m_formatBar;
    case ID_MAIN_SPEECH_BAR: return m_speechBar;
    default: return nullptr;
    }
}

CTranslatorBase* CMainFrame::GetTranslator(bool englishToPolish)
{
    // Waits for the load to finish, so a null result means that the translator could not be made
    // and not that it is still on its way.
    m_app.WaitForEngine();
    return englishToPolish ? static_cast<CTranslatorBase*>(m_engToPol) : static_cast<CTranslatorBase*>(m_polToEng);
}

LRESULT CMainFrame::SendMainFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // This message has no command id, so it is answered before the table is asked.
    if (message == WM_MAIN_RELOAD_BAR_LAYOUT) {
        LoadBarLayout();
        return 0;
    }
    if (const UINT command = MainFrameMessageCommand(message))
        OnCommand(command);
    return 0;
}

bool CMainFrame::OnCommand(UINT id)
{
    bool sourceView = false;
    bool sourcePane = false;
    // The pane is worked out once, before the command runs. The translate commands receive the
    // answer as a parameter and need not ask for the focus again.
    ActivePaneIsSource(sourceView, sourcePane);
    CChildFrame* frame = GetActiveChildFrame();
    bool handled = true;
    switch (id) {
    case ID_FILE_NEW: m_app.OnFileNew(); break;
    case ID_MAIN_FILE_CLOSE: OnCloseActiveDocument(); break;
    case ID_MAIN_FILE_SAVE:
    case ID_MAIN_FILE_SAVE_AS:
    case ID_MAIN_FILE_SAVE_ALL:
        // During a translation, or with no document, document is null and nothing is saved. The
        // command still counts as handled.
        if (CTranslatorDoc* document = frame && !IsBusy() ? frame->GetDocument() : nullptr) {
            if (id == ID_MAIN_FILE_SAVE)
                document->OnFileSave();
            else if (id == ID_MAIN_FILE_SAVE_AS)
                document->OnFileSaveAs();
            else
                document->OnFileSaveAll();
            // Saving under another name changes the document's title, so the window titles are set
            // again.
            UpdateFrameTitle(frame);
        }
        break;
    case ID_MAIN_APP_EXIT: close(); break;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: OnPrint(false); break;
    case ID_FILE_PRINT_PREVIEW: OnPrint(true); break;
    case ID_PAGE_SETUP: OnPageSetup(); break;
    case ID_EDIT_UNDO:
    case 57635:
    case ID_MAIN_EDIT_COPY:
    case 57637:
    case ID_EDIT_CLEAR:
    case ID_EDIT_SELECT_ALL:
    case 57696:
        // With a sentence window active there is no text view, and these commands do nothing here.
        if (CSourceView* pane = GetActiveTextView())
            pane->OnCommand(id);
        break;
    case ID_MAIN_DICT_CONVERTER: OnConverter(); break;
    case ID_MAIN_STATUS_BAR:
        if (m_statusBar)
            m_statusBar->setVisible(!m_statusBar->isVisible());
        break;
    case ID_MAIN_WINDOW_CASCADE:
        if (m_mdi)
            m_mdi->cascadeSubWindows();
        break;
    case ID_MAIN_WINDOW_TILE:
        if (m_mdi)
            m_mdi->tileSubWindows();
        break;
    case ID_MAIN_WINDOW_NEXT:
        if (m_mdi)
            m_mdi->activateNextSubWindow();
        break;
    case ID_FORMAT_JUSTIFY:
    case ID_FORMAT_BULLETS:
    case ID_FORMAT_NUMBERING: OnFormatCommand(id); break;
    case ID_MAIN_FILE_OPEN: OnFileOpen(false); break;
    case ID_MAIN_FILE_IMPORT: OnFileOpen(true); break;
    // Closing the document window asks first about changed text, as the
    // document's own close does: destroying it outright lost unsaved text.
    case ID_MAIN_CLOSE_CHILD: CloseDocumentWindow(frame); break;
    case kCmdTranslateAll: m_translate.OnTranslate(sourceView); break;
    // Translating a selection needs the source pane itself, while the other translate commands
    // accept either pane of a document.
    case kCmdTranslateSelection: m_translate.OnTranslateSelection(sourceView && sourcePane); break;
    case kCmdTranslateContinue: m_translate.OnContinueTranslation(sourceView); break;
    case kCmdTranslateAllDocuments: m_translate.OnTranslateAllDocuments(sourceView); break;
    case kCmdRetranslateKeep: m_translate.OnRetranslateKeepChanges(sourceView); break;
    case kCmdRetranslateDiscard: m_translate.OnRetranslateDiscardChanges(sourceView); break;
    case kCmdModeAutomatic:
    case kCmdModeManual: m_translate.OnModeChosen(id); break;
    case ID_ENGLISH_TO_POLISH:
        if (frame)
            frame->SendMessage(WM_FRAME_DIRECTION_ENG_POL, 0, 0);
        break;
    case ID_POLISH_TO_ENGLISH:
        if (frame)
            frame->SendMessage(WM_FRAME_DIRECTION_POL_ENG, 0, 0);
        break;
    case ID_MAIN_SWAP_DIRECTION:
        // The message names the direction to change to, so it is the opposite of the present one.
        if (frame)
            frame->SendMessage(frame->IsPolishToEnglish() ? WM_FRAME_DIRECTION_ENG_POL : WM_FRAME_DIRECTION_POL_ENG, 0,
                               0);
        break;
    case ID_MAIN_SENTENCE_TRACKING:
        if (frame)
            frame->SetSentenceTracking(frame->IsSentenceTracking() ? 0 : 1);
        break;
    case ID_MAIN_OVERWRITE: OnOverwrite(); break;
    case ID_MAIN_SENTENCE_BESIDE: OnSentenceBeside(); break;
    case ID_MAIN_GRAMMAR_HELP:
        if (CAppUserInterface* ui = m_app.GetUserInterface()) {
            const CString path = CTranslatorApp::GetExeDirectory() + "Podstawy.hlp";
            if (!ui->ShowHelp(path, CString()))
                ui->ShowInformation(InterfaceText::Format(15302, QStringFromPath(path)));
        }
        break;
    case ID_MAIN_DICTIONARY: OnDictionary(); break;
    case ID_FORMAT_BOLD:
    case ID_FORMAT_ITALIC:
    case ID_FORMAT_UNDERLINE:
    case ID_FORMAT_LEFT:
    case ID_FORMAT_CENTER:
    case ID_FORMAT_RIGHT: OnFormatCommand(id); break;
    case 57636:
        if (m_findReplace)
            m_findReplace->OnFind();
        break;
    case 57641:
        if (m_findReplace)
            m_findReplace->OnReplace();
        break;
    // Page 0 leaves the dialog on the page remembered from its last use. The two commands below
    // ask for a page of their own and do not apply the default suffix afterwards.
    case ID_MAIN_OPTIONS: OnOptions(0, true); break;
    case ID_MAIN_USER_DICTIONARIES: OnOptions(14, false); break;
    case ID_MAIN_PROFILE: OnOptions(13, false); break;
    case ID_MAIN_LANG_ENGLISH: OnSwitchLanguage(false); break;
    case ID_MAIN_LANG_POLISH: OnSwitchLanguage(true); break;
    case ID_MAIN_TOOLBAR:
    case ID_MAIN_FORMAT_BAR:
    case ID_MAIN_SPEECH_BAR: ToggleBar(id); break;
    case ID_APP_ABOUT: m_app.OnAppAbout(); break;
    case ID_HELP_TOPICS:
    case ID_HELP: m_app.OnHelpTopics(); break;
    // These ids are taken and do nothing. Without this line they would go on to the recent files
    // and the child frame.
    case 7365: case 7366: case 7367: case 7368: break;
    case ID_SPEECH_START:
        if (m_speechCommands) {
            m_speechCommands->OnSpeechStart(ActiveSpeechView());
            // Starting can come to nothing, and SpeechFrame is then null. m_speechFrame is set
            // when speech has a frame, because CloseChildFrame uses it to decide whether to stop
            // the speech.
            m_speechFrame = m_speechCommands->SpeechFrame() ? frame : nullptr;
        }
        break;
    case ID_SPEECH_FROM_START:
        if (m_speechCommands) {
            m_speechCommands->OnSpeechFromStart(ActiveSpeechView());
            m_speechFrame = m_speechCommands->SpeechFrame() ? frame : nullptr;
        }
        break;
    case ID_SPEECH_PAUSE:
        if (m_speechCommands)
            m_speechCommands->OnSpeechPause();
        break;
    case ID_SPEECH_STOP: StopSpeaking(); break;
    case ID_SPEECH_OPTIONS:
        if (m_speechCommands)
            m_speechCommands->OnSpeechOptions(this);
        break;
    default:
        // An id that is not in the list may be a recent file, whose ids vary with the list, or a
        // command of the child frame. Only when neither takes it is the command reported as not
        // handled.
        if (m_app.OnOpenRecentFile(id))
            break;
        handled = frame && frame->OnCommand(id);
        break;
    }
    // Nearly any command can change what the others may do, so the states are refreshed at once
    // and not through the timer.
    UpdateActions();
    return handled;
}

bool CMainFrame::UpdateCommand(UINT id, bool& enabled, bool& checked)
{
    bool sourceView = false;
    bool sourcePane = false;
    ActivePaneIsSource(sourceView, sourcePane);
    CChildFrame* frame = GetActiveChildFrame();
    // Both results start as off, so a branch may return early and leave its command disabled. The
    // return value says something else: whether the command is known here at all.
    enabled = false;
    checked = false;
    switch (id) {
    case kCmdTranslateAll:
    case kCmdTranslateSelection:
    case kCmdTranslateContinue:
    case kCmdTranslateAllDocuments:
    case kCmdRetranslateKeep:
    case kCmdRetranslateDiscard:
    case kCmdModeMenu:
    case kCmdModeAutomatic:
    case kCmdModeManual: {
        const TranslateCommandUI ui = m_translate.UpdateCommand(id, sourceView, sourcePane, false);
        enabled = ui.enabled;
        checked = ui.checked;
        return true;
    }
    case ID_ENGLISH_TO_POLISH:
    case ID_POLISH_TO_ENGLISH:
        enabled = frame != nullptr && !IsBusy();
        // Direction 0 is English to Polish. With direction 1 the Polish-to-English command
        // compares false with false and is checked, while the other compares true with false and
        // is not.
        checked = frame && (id == ID_ENGLISH_TO_POLISH) == (frame->GetDirection() == 0);
        return true;
    case ID_MAIN_FILE_CLOSE:
    case ID_MAIN_FILE_SAVE_ALL:
        enabled = frame != nullptr && !IsBusy();
        return true;
    case ID_MAIN_FILE_SAVE:
    case ID_MAIN_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_PAGE_SETUP:
        enabled = GetActiveTextView() != nullptr && !IsBusy();
        return true;
    case ID_MAIN_APP_EXIT:
    case ID_MAIN_DICT_CONVERTER:
        // Leaving the program stays possible during a translation: closeEvent then sets the
        // closing flag and lets the job end first.
        enabled = id == ID_MAIN_APP_EXIT || !IsBusy();
        return true;
    case ID_EDIT_UNDO:
    case 57635:
    case ID_MAIN_EDIT_COPY:
    case 57637:
    case ID_EDIT_CLEAR:
    case ID_EDIT_SELECT_ALL:
    case 57696:
        // The pane decides when there is one and nothing is running. Otherwise the command is
        // known but stays disabled.
        if (CSourceView* pane = GetActiveTextView(); pane && !IsBusy())
            return pane->UpdateCommand(id, enabled, checked);
        return true;
    case ID_MAIN_STATUS_BAR:
        enabled = true;
        checked = m_statusBar && m_statusBar->isVisible();
        return true;
    case ID_MAIN_WINDOW_CASCADE:
    case ID_MAIN_WINDOW_TILE:
    case ID_MAIN_WINDOW_NEXT:
        enabled = m_mdi && !m_mdi->subWindowList().isEmpty();
        return true;

    case ID_MAIN_SWAP_DIRECTION:
    case ID_HELP:
    case ID_HELP_TOPICS:
    case ID_MAIN_GRAMMAR_HELP:
    case ID_MAIN_USER_DICTIONARIES:
    case ID_FILE_NEW:
    case ID_MAIN_FILE_OPEN:
    case ID_APP_ABOUT:
        // New, open and about wait for a running translation to end; the other commands of this
        // group are enabled at all times.
        enabled = id == ID_FILE_NEW || id == ID_MAIN_FILE_OPEN || id == ID_APP_ABOUT ? !IsBusy() : true;
        return true;
    case ID_MAIN_OPTIONS:
    case ID_MAIN_PROFILE:
        enabled = !IsBusy();
        return true;
    case ID_MAIN_SENTENCE_TRACKING:
        // Tracking needs a translated document. The check mark depends on enabled as well, so a
        // disabled command does not appear switched on.
        enabled = sourceView && !IsBusy() && frame && frame->m_translated;
        checked = enabled && m_sentenceTracking;
        return true;
    case ID_MAIN_OVERWRITE:
        enabled = true;
        checked = m_overwrite != 0;
        return true;
    case ID_MAIN_SENTENCE_BESIDE: {
        QMdiSubWindow* window = m_mdi ? m_mdi->activeSubWindow() : nullptr;
        if (IsBusy() || !window)
            return true;
        // Within a sentence window the command is checked, since using it again closes that
        // window. In a document window it needs a finished translation.
        if (qobject_cast<CPhraseFrame*>(window->widget())) {
            enabled = checked = true;
        } else if (frame) {
            enabled = frame->m_translated != 0;
            checked = frame->IsPhraseWindowOpen();
        }
        return true;
    }
    case ID_MAIN_LANG_ENGLISH:
    case ID_MAIN_LANG_POLISH:
        enabled = true;
        // Two truth values are compared: with an English interface the second is false, so the
        // English command is checked and the Polish one is not.
        checked = (id == ID_MAIN_LANG_POLISH) == m_app.IsInterfacePolish();
        return true;
    case ID_MAIN_TOOLBAR:
    case ID_MAIN_FORMAT_BAR:
    case ID_MAIN_SPEECH_BAR:
        enabled = true;
        checked = GetToolBar(id) && GetToolBar(id)->isVisible();
        return true;
    case ID_SPEECH_START:
    case ID_SPEECH_FROM_START:
    case ID_SPEECH_PAUSE:
    case ID_SPEECH_STOP:
    case ID_SPEECH_OPTIONS: {
        if (!m_speechCommands)
            return true;
        SpeechCommandState state;
        state.busy = IsBusy();
        state.allowOtherLanguages = m_app.GetSettings().m_allowSpeechOtherLanguages != 0;
        state.speakOnTranslate = m_app.GetSettings().m_speakOnTranslate != 0;
        // The state carries the flags that the speech commands cannot read for themselves.
        // ActiveSpeechView adds the pane and its language.
        const SpeechCommandUI ui = m_speechCommands->UpdateCommand(id, ActiveSpeechView(), state);
        enabled = ui.enabled;
        checked = ui.checked;
        return true;
    }
    case ID_MAIN_CLOSE_CHILD:
        enabled = frame != nullptr;
        return true;
    case ID_MAIN_DICTIONARY:
        enabled = !IsBusy();
        return true;
    case ID_FORMAT_BOLD:
    case ID_FORMAT_ITALIC:
    case ID_FORMAT_UNDERLINE:
    case ID_FORMAT_LEFT:
    case ID_FORMAT_CENTER:
    case ID_FORMAT_RIGHT:
    case ID_FORMAT_JUSTIFY:
    case ID_FORMAT_BULLETS:
    case ID_FORMAT_NUMBERING: return UpdateFormatCommand(id, enabled, checked);
    case 57636:
        enabled = m_findReplace && m_findReplace->IsFindEnabled();
        return true;
    case 57641:
        enabled = m_findReplace && m_findReplace->IsReplaceEnabled();
        return true;
    default:
        return frame && frame->UpdateCommand(id, enabled, checked);
    }
}

void CMainFrame::UpdateActions()
{
    for (auto& [id, action] : m_actions) {
        bool enabled = true;
        bool checked = false;
        // A command nobody knows keeps its action as it is. setChecked raises no triggered signal,
        // so setting the states here does not run the commands again.
        if (UpdateCommand(id, enabled, checked)) {
            action->setEnabled(enabled);
            // An action becomes checkable the first time it is to be checked and stays so. From
            // then on the second test lets the mark be taken off again.
            if (checked || action->isCheckable()) {
                action->setCheckable(true);
                action->setChecked(checked);
            }
        }
    }
    // The bars' buttons follow the same update handlers.
    for (CToolBarXP* bar : {m_mainBar, static_cast<CToolBarXP*>(m_formatBar), m_speechBar}) {
        // UpdateActions may run before all the bars are made, so a missing one is passed over.
        if (!bar)
            continue;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            TBBUTTON button;
            // Separators and buttons without a command id have no state to set.
            if (!bar->DefGetButton(i, button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0)
                continue;
            bool enabled = true;
            bool checked = false;
            // Unlike the actions, a button whose command is unknown is enabled outright, since
            // SetBarsForTranslation may have disabled it.
            if (!UpdateCommand(static_cast<UINT>(button.idCommand), enabled, checked))
                enabled = true;
            bar->EnableButton(button.idCommand, enabled);
            bar->CheckButton(button.idCommand, checked);
        }
    }
    if (m_formatBar)
        m_formatBar->UpdateCmdUI();
    if (m_statusBar) {
        // Only the overwrite indicator has a state the program knows.
        for (UINT indicator : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_OVR}) {
            const int index = m_statusBar->CommandToIndex(indicator);
            if (index < 0)
                continue;
            const bool on = indicator == ID_INDICATOR_OVR && m_overwrite;
            const UINT style = m_statusBar->GetPaneStyle(index);
            const UINT wanted = on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
            // The style is set when it differs from the present one, so the frequent calls of this
            // method do not redraw the status bar for nothing.
            if (wanted != style)
                m_statusBar->SetPaneStyle(index, wanted);
        }
    }
}

SpeechActiveView CMainFrame::ActiveSpeechView()
{
    SpeechActiveView view;
    // A sentence window has no source view to read from, so the view goes back empty and the
    // speech commands get neither a frame nor a pane.
    if (IsPhraseFrameActive())
        return view;
    CChildFrame* frame = GetActiveChildFrame();
    CDocumentFrameAdapter* adapter = AdapterOf(frame);
    if (!adapter)
        return view;
    view.frame = adapter;
    CSourceView* pane = frame->GetActiveTextPane();
    // A document that has not had the focus yet is read from its source pane, the same choice as
    // in ActivePaneIsSource.
    if (!pane)
        pane = frame->GetSourcePane();
    if (CEditPaneAdapter* paneAdapter = adapter->AdapterOf(pane))
        view.sourcePane = paneAdapter->GetSpeechPane();
    view.paneHoldsPolish = pane && pane->IsPolish();
    return view;
}

void CMainFrame::OnFileOpen(bool import)
{
    CFileType** types = import ? MakeWordFileTypes() : MakeDocumentFileTypes();
    CString fileName;
    // The folder of the last opened file, else the user's home folder.
    const CStringArray& recent = m_app.GetRecentFiles();
    const CString folder = recent.GetSize() > 0 ? CTranslatorDoc::GetPathDirectory(recent[0])
                                                : PathFromQString(QDir::homePath());
    const BOOL ok = PromptForFileName(folder, fileName, import ? 10889 : 10888, 0x804, TRUE, types,
                                      QString::fromUtf8(import ? "Importuj" : "Otwórz"));
    // As in PromptSaveFileName, the entries are released while the array still exists, and the
    // array itself after them.
    FreeFileTypes(types);
    delete[] types;
    // Opening goes through the application and not straight to OpenDocument, the same way a
    // dropped file takes.
    if (ok)
        m_app.OpenDocumentFile(fileName);
}

void CMainFrame::OnOptions(int page, bool applySuffix)
{
    CAppSettings& settings = m_app.GetSettings();
    // The page is stored before the dialog is made, because the dialog is given these settings. 0
    // keeps the page used last.
    if (page)
        settings.m_rememberedOptionsPage = page;
    COptionsDlg dialog(this, &settings);
    if (dialog.exec() == QDialog::Accepted && applySuffix)
        ApplyDefaultSuffix();
}

void CMainFrame::ApplyDefaultSuffix()
{
    const CString& suffix = m_app.GetSettings().m_defaultSuffix;
    for (CChildFrame* frame : GetChildFrames()) {
        CTranslatorDoc* document = frame->GetDocument();
        if (!document)
            continue;
        if (document->m_suffix.CompareNoCase(suffix) == 0)
            break;
        // A translation that already has a file keeps its name. Elsewhere the name is made again
        // from the source name: "list.txt" with the suffix "_en" becomes "list_en.txt".
        if (!document->m_translationPath.IsEmpty())
            continue;
        document->m_suffix = suffix;
        document->m_translationName = MakeTranslationName(document->m_sourceName, suffix);
    }
}

void CMainFrame::OnSentenceBeside()
{
    QMdiSubWindow* window = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    if (!window)
        return;
    // Used within a sentence window, the command closes it, so it works as a switch and matches
    // the check mark set in UpdateCommand.
    if (qobject_cast<CPhraseFrame*>(window->widget())) {
        window->close();
        return;
    }
    CChildFrame* frame = qobject_cast<CChildFrame*>(window->widget());
    if (!frame)
        return;
    CPhraseFrame* phrase = CreatePhraseFrame();
    // The two frames learn of each other before the window is shown, because the activation at the
    // end already works with the document's panes.
    phrase->AttachChildFrame(frame);
    frame->SetPhraseFrame(phrase);
    QMdiSubWindow* phraseWindow = m_mdi->addSubWindow(phrase);
    // Unlike a document window, this one has nothing to save and deletes itself on closing.
    phraseWindow->setAttribute(Qt::WA_DeleteOnClose, true);
    phraseWindow->setWindowIcon(windowIcon());
    // Most of the area, as a document window opens.
    const QSize area = m_mdi->viewport()->size();
    phraseWindow->resize(std::max(400, area.width() * 4 / 5), std::max(300, area.height() * 4 / 5));
    phraseWindow->show();
    m_mdi->setActiveSubWindow(phraseWindow);
    phrase->UpdateTitle();
    // The activation disables the document's panes and fills the columns.
    phrase->ActivateFrame();
}

void CMainFrame::OnOverwrite()
{
    if (!GetActiveTextView())
        return;
    // The flag changes before the key presses, since the panes ask IsOverwriteMode through their
    // shared link.
    m_overwrite = m_overwrite ? 0 : 1;
    // Every pane switches by an Insert press of its own, as the user's would.
    for (CChildFrame* frame : GetChildFrames())
        for (CSourceView* pane : {frame->GetSourcePane(), frame->GetTranslationPane()})
            if (pane)
                pane->GetEdit().SendKey(Qt::Key_Insert, Qt::NoModifier);
    UpdateActions();
}

namespace {
WORD AlignmentOf(UINT id)
{
    switch (id) {
    case ID_FORMAT_CENTER: return PFA_CENTER;
    case ID_FORMAT_RIGHT: return PFA_RIGHT;
    default: return PFA_LEFT;
    }
}
} // namespace

void CMainFrame::OnFormatCommand(UINT id)
{
    CSourceView* pane = GetActiveTextView();
    if (!pane)
        return;
    CTextEditCtrl& edit = pane->GetEdit();
    if (id == ID_FORMAT_BOLD || id == ID_FORMAT_ITALIC || id == ID_FORMAT_UNDERLINE) {
        // The pane's flag is turned over and all three are sent together: in bold text, pressing
        // italic sends 1 + 2 = 3, so the text stays bold. The flags must match the selection
        // beforehand, which GetSelectionFormat sees to.
        if (id == ID_FORMAT_BOLD)
            pane->m_bold = !pane->m_bold;
        else if (id == ID_FORMAT_ITALIC)
            pane->m_italic = !pane->m_italic;
        else
            pane->m_underline = !pane->m_underline;
        // Bold 1, italic 2, underline 4.
        edit.SetSelectionEffects((pane->m_bold ? 1 : 0) | (pane->m_italic ? 2 : 0) | (pane->m_underline ? 4 : 0));
        return;
    }
    if (id == ID_FORMAT_JUSTIFY) {
        edit.setAlignment(Qt::AlignJustify);
        return;
    }
    if (id == ID_FORMAT_BULLETS || id == ID_FORMAT_NUMBERING) {
        // A second press takes the paragraph out of its list again.
        const QTextListFormat::Style style =
            id == ID_FORMAT_BULLETS ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
        QTextCursor cursor = edit.textCursor();
        QTextList* list = cursor.currentList();
        if (list && list->format().style() == style) {
            // The block's format is copied before the block leaves the list and written back
            // afterwards without indent. The object index -1 says that the block belongs to no
            // list.
            QTextBlockFormat block = cursor.blockFormat();
            list->remove(cursor.block());
            block.setIndent(0);
            block.setObjectIndex(-1);
            cursor.setBlockFormat(block);
        } else {
            // A paragraph in a list of the other style comes here too, so pressing numbering in a
            // bulleted paragraph makes a numbered list of it.
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(1);
            cursor.createList(format);
        }
        return;
    }
    PARAFORMAT format;
    // The mask names the alignment as the one valid field, so the other paragraph settings stay as
    // they are.
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = AlignmentOf(id);
    edit.SetParaFormat(format);
}

bool CMainFrame::UpdateFormatCommand(UINT id, bool& enabled, bool& checked)
{
    CSourceView* pane = GetActiveTextView();
    // Formatting is off without a text view, in a read-only pane and during sentence tracking. The
    // check marks are not worked out then, so the code below can rely on pane.
    enabled = pane && !pane->GetEdit().GetReadOnly() && !m_sentenceTracking;
    checked = false;
    if (!enabled)
        return true;
    switch (id) {
    case ID_FORMAT_BOLD: checked = pane->m_bold != 0; break;
    case ID_FORMAT_ITALIC: checked = pane->m_italic != 0; break;
    case ID_FORMAT_UNDERLINE: checked = pane->m_underline != 0; break;
    case ID_FORMAT_JUSTIFY: checked = pane->GetEdit().alignment() == Qt::AlignJustify; break;
    case ID_FORMAT_BULLETS:
    case ID_FORMAT_NUMBERING: {
        // A paragraph outside any list has no current list and leaves both buttons unchecked.
        const QTextList* list = pane->GetEdit().textCursor().currentList();
        const auto style = id == ID_FORMAT_BULLETS ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
        checked = list && list->format().style() == style;
        break;
    }
    default: {
        PARAFORMAT format;
        pane->GetEdit().GetParaFormat(format);
        checked = format.wAlignment == AlignmentOf(id);
        break;
    }
    }
    return true;
}

// --- format bar ---

bool CMainFrame::GetSelectionFormat(CHARFORMAT& format)
{
    CSourceView* pane = GetActiveTextView();
    if (!pane)
        return false;
    // Besides filling format, this brings the pane's three flags in line with the selection.
    // OnFormatCommand turns those flags over, so stale values would make the first press go the
    // wrong way. Without a pane, format is left untouched.
    format = pane->GetEdit().GetSelectionFormat();
    pane->m_bold = (format.dwEffects & CFE_BOLD) ? 1 : 0;
    pane->m_italic = (format.dwEffects & CFE_ITALIC) ? 1 : 0;
    pane->m_underline = (format.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    return true;
}

void CMainFrame::SetSelectionFormat(const CHARFORMAT& format)
{
    if (CSourceView* pane = GetActiveTextView())
        pane->GetEdit().SetSelectionFormat(format, FALSE);
}

void CMainFrame::OnFormatBarNotify(int controlId, int code)
{
    (void)controlId;
    // Return in one of the format bar's boxes gives the focus back to the text, so the user can go
    // on typing.
    if (code == NM_RETURN)
        if (CSourceView* pane = GetActiveTextView())
            pane->GetEdit().setFocus();
}

bool CMainFrame::IsActiveViewReadOnly()
{
    CSourceView* pane = GetActiveTextView();
    return pane && pane->GetEdit().GetReadOnly();
}

void CMainFrame::ShowInformation(const QString& text)
{
    QMessageBox::information(this, QString::fromUtf8(kProgramTitle), text);
}

// --- printing and the converter ---

void CMainFrame::OnPrint(bool preview)
{
    if (CSourceView* pane = GetActiveTextView())
        pane->OnFilePrint(preview, m_app.m_pageMargins);
}

void CMainFrame::OnPageSetup()
{
    if (CSourceView* pane = GetActiveTextView())
        pane->OnPageSetup();
}

void CMainFrame::OnConverter()
{
    CDictConverterDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnDictionary()
{
    CString word;
    bool englishToPolish = true;
    // The word comes from the active document pane or, in a sentence window, from the column in
    // use. The language of that pane decides the direction in which the dictionary looks it up.
    if (CSourceView* pane = GetActiveTextView()) {
        LONG start = 0;
        LONG end = 0;
        pane->GetEdit().GetSel(start, end);
        englishToPolish = !pane->IsPolish();
        word = GetWordAtSelection(&pane->GetEdit(), start, end, englishToPolish);
    } else if (CPhraseView* view = ActivePhraseView()) {
        LONG start = 0;
        LONG end = 0;
        view->GetEdit().GetSel(start, end);
        englishToPolish = !view->m_polish;
        word = GetPhraseViewWordAtSelection(&view->GetEdit(), start, end, englishToPolish);
    }
    if (!m_dictionary)
        m_dictionary = std::make_unique<CDictionaryDlg>(this, CTranslatorApp::GetExeDirectory());
    // With no word at the selection the window keeps its earlier search. Otherwise the direction
    // is set before the text, so that the word is looked up in the right language.
    if (!word.IsEmpty()) {
        m_dictionary->SetDirection(englishToPolish);
        m_dictionary->SetSearchText(word);
    }
    if (m_dictionary->isMinimized())
        m_dictionary->showNormal();
    m_dictionary->show();
    m_dictionary->LoadFonts();
}

void CMainFrame::OnSwitchLanguage(bool polish)
{
    // Choosing the present language ends here, which spares the dictionary window and its
    // contents.
    if (m_app.IsInterfacePolish() == polish)
        return;
    SetWaitCursor(true);
    // The dictionary window is made again in the new language on its next use.
    m_dictionary.reset();
    const bool switched = m_app.SwitchInterfaceLanguage(polish);
    // The wait cursor is taken back before the result is tested, so that a failed switch does not
    // leave it on.
    SetWaitCursor(false);
    if (!switched)
        return;
    // The order goes outwards from the frame's own menus and bars to the document frames, then to
    // the remaining texts of all windows.
    RetranslateInterface();
    for (CChildFrame* frame : GetChildFrames())
        frame->SendMessage(WM_LANGUAGE_CHANGED, 0, 0);
    // Captions, window menus and every other text of the open windows.
    TranslateWindowTexts(this);
    setFocus();
}

void CMainFrame::ToggleBar(UINT id)
{
    if (QToolBar* bar = GetToolBar(id))
        bar->setVisible(!bar->isVisible());
}

// --- ITranslateHost ---

CAppSettings& CMainFrame::Settings() { return m_app.GetSettings(); }
CAppSettings* CMainFrame::GetSettings() { return &m_app.GetSettings(); }
bool CMainFrame::IsTranslationRunning() const { return m_app.m_busy != 0; }
bool CMainFrame::IsEngineLoading() const { return m_app.IsEngineLoading(); }
bool CMainFrame::IsBusy() const { return m_app.m_busy != 0; }
void CMainFrame::SetBusy(bool busy) { m_app.m_busy = busy ? 1 : 0; }
bool CMainFrame::IsClosing() const { return m_app.m_closing != 0; }
bool CMainFrame::IsKeepFormatOn() const { return m_app.GetSettings().m_keepFormat != 0; }

bool CMainFrame::IsSpeechRunning() const
{
    CSpeech* speech = m_app.GetSpeech();
    // Speech counts as running while it is paused too, since only a missing, unavailable or
    // stopped speech gives false.
    return speech && speech->IsAvailable() && !speech->IsStopped();
}

void CMainFrame::StopSpeaking()
{
    if (m_speechCommands)
        m_speechCommands->StopSpeaking();
    // The frame is forgotten even when there are no speech commands, so CloseChildFrame does not
    // stop the speech a second time.
    m_speechFrame = nullptr;
}

void CMainFrame::HighlightSpokenWord(int start, int end)
{
    if (m_speechCommands)
        m_speechCommands->HighlightSpokenWord(start, end);
    // Without a sound device the text is read silently: tell the user once
    // on the status bar; the panes stay usable.
    static bool s_reported = false;
    // The flag is static, so the message appears once in a run, at the first spoken word for which
    // the sound is missing and a status bar exists.
    if (!s_reported && platform::SpeechAudioMissing() && m_statusBar) {
        s_reported = true;
        m_statusBar->showMessage(InterfaceText::Get(15303), 10000);
    }
}

// AdapterOf accepts a null frame, so with no open document this is null.
ITranslateDocFrame* CMainFrame::GetActiveDocFrame() { return AdapterOf(GetActiveChildFrame()); }

ITranslateEngine* CMainFrame::GetEngine(bool englishToPolish)
{
    m_app.WaitForEngine();
    return englishToPolish ? m_engToPolEngine.get() : m_polToEngEngine.get();
}

void CMainFrame::PumpMessages()
{
    // A translation asks between every step of every sentence, hundreds of
    // times a second; handling the events (painting the panes) that often
    // cost far more than translating. Every 50 ms keeps the window live.
    constexpr qint64 kPumpIntervalMs = 50;
    // The clock is not valid before the first call, which therefore handles events at once.
    if (m_pumpClock.isValid() && m_pumpClock.elapsed() < kPumpIntervalMs)
        return;
    // User input is handled inside this call, so a command or a request to close can run in the
    // middle of a translation. IsBusy is what holds such commands back. The clock starts again
    // afterwards, so the 50 ms count from the end of the work.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_pumpClock.start();
}

void CMainFrame::WaitForMessages()
{
    // The wake-up bounds the sleep when no event comes at all.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(200);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void CMainFrame::CloseMainWindow()
{
    // Queued: the translate command that noticed the request returns first.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void CMainFrame::SetBarsForTranslation(bool translating)
{
    for (CToolBarXP* bar : {m_mainBar, static_cast<CToolBarXP*>(m_formatBar), m_speechBar}) {
        if (!bar)
            continue;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            TBBUTTON button;
            // All buttons are switched alike here, without asking what their commands allow. The
            // UpdateActions call at the end then gives each its proper state.
            if (bar->DefGetButton(i, button) && !(button.fsStyle & TBSTYLE_SEP) && button.idCommand != 0)
                bar->EnableButton(button.idCommand, !translating);
        }
        // repaint draws at once, while update would wait for the event loop, which a starting
        // translation may not reach for some time.
        bar->repaint();
    }
    if (m_formatBar)
        m_formatBar->SetLocked(translating ? TRUE : FALSE);
    if (!translating)
        UpdateActions();
}

std::unique_ptr<ITranslateProgress> CMainFrame::CreateProgress()
{
    // Whether all documents are being translated is read now and stays fixed for this progress.
    // The caller owns the object, and releasing it removes the dialog.
    return std::make_unique<CProgressAdapter>(*this, m_app.GetSettings(), m_translate.IsTranslatingAll());
}

void CMainFrame::MinimizeForProgress(bool minimize)
{
    if (minimize) {
        showMinimized();
        // A minimised window is enabled so that the user can bring it back. When the translation
        // restores it, it is disabled before it appears and takes no input beside the progress
        // dialog.
        setEnabled(true);
    } else {
        setEnabled(false);
        showNormal();
    }
}

void CMainFrame::SetWaitCursor(bool on)
{
    // Qt keeps override cursors on a stack, so each call with true needs its own call with false
    // on every path.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CMainFrame::SetCurrentJob(CParagraphTranslationJob* job) { m_app.m_currentJob = job; }

bool CMainFrame::RunDiscardChangesDialog(bool& dontAskAgain)
{
    CDiscardChangesDlg dialog(this);
    const int result = dialog.DoModal();
    // The check box counts whichever button was pressed, so a refusal can also be the last time
    // the question is asked.
    dontAskAgain = dialog.m_bDontAskAgain != 0;
    return result == IDYES;
}

bool CMainFrame::AskYesNo(const CString& text)
{
    return QMessageBox::warning(this, QString::fromUtf8(kProgramTitle), QStringFromCp1250(text),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void CMainFrame::RunManualDialog(ITranslateDocFrame& frame, int index)
{
    // The translate commands know the frame by its interface alone. The cast finds the child frame
    // behind it; a frame of another kind gives null and no dialog opens.
    auto* adapter = dynamic_cast<CDocumentFrameAdapter*>(&frame);
    if (!adapter)
        return;
    const std::unique_ptr<CManualTranslationDlg> dialog = CreateManualDialog();
    // The dialog is attached to the main frame and the document frame before the paragraph is set,
    // and it lives until exec returns.
    dialog->Attach(this, &adapter->Frame());
    dialog->SetParagraph(&adapter->Frame().GetParagraphList(), index);
    dialog->exec();
}

CPhraseFrame* CMainFrame::CreatePhraseFrame() { return new CPhraseFrame; }

std::unique_ptr<CManualTranslationDlg> CMainFrame::CreateManualDialog()
{
    return std::make_unique<CManualTranslationDlg>(this);
}

// Goes through the command, so m_speechFrame and the button states are kept up as after a press by
// the user.
void CMainFrame::StartSpeaking() { OnCommand(ID_SPEECH_START); }

void CMainFrame::Beep(int frequency, int milliseconds)
{
    platform::CTonePlayer::Instance().Beep(frequency, milliseconds);
}

// The only pauses asked for are those between beeps: silence in the sound,
// while the program goes on.
void CMainFrame::Sleep(int milliseconds) { platform::CTonePlayer::Instance().Pause(milliseconds); }

// The result lies between 0 and 32767, whatever the range of the library's rand is.
int CMainFrame::Random() { return std::rand() % 32768; }

bool CMainFrame::RunShutdownDialog()
{
    CShutdownDlg dialog(this);
    return dialog.DoModal() == IDOK;
}

void CMainFrame::SaveBothTexts()
{
    if (CChildFrame* frame = GetActiveChildFrame())
        if (CTranslatorDoc* document = frame->GetDocument())
            document->SaveBothTexts();
}

void CMainFrame::SaveAllSettings() { m_app.GetSettings().SaveAll(); }

void CMainFrame::ShutdownSystem()
{
    // Powering the machine off needs the desktop's session manager; the
    // program only closes itself.
    close();
}

std::vector<ITranslateDocFrame*> CMainFrame::GetDocFramesFromActive()
{
    std::vector<ITranslateDocFrame*> frames;
    std::vector<CChildFrame*> children;
    // Creation order does not change while documents are activated one after another, so the round
    // below has a fixed sequence.
    if (m_mdi)
        for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder))
            if (auto* frame = qobject_cast<CChildFrame*>(window->widget()))
                children.push_back(frame);
    CChildFrame* active = GetActiveChildFrame();
    size_t first = 0;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == active)
            first = i;
    // The list starts at the active document and runs round: with A, B, C open and B active it
    // gives B, C, A. If no document is active it starts at the first one, and with none open the
    // loop does not run, so nothing is divided by zero.
    for (size_t k = 0; k < children.size(); ++k)
        if (CDocumentFrameAdapter* adapter = AdapterOf(children[(first + k) % children.size()]))
            frames.push_back(adapter);
    return frames;
}

void CMainFrame::ActivateDocFrame(ITranslateDocFrame& frame)
{
    if (auto* adapter = dynamic_cast<CDocumentFrameAdapter*>(&frame))
        ActivateChildFrame(&adapter->Frame());
}

void CMainFrame::TranslateParagraph(int index, bool showProgress) { m_translate.TranslateParagraph(index, showProgress); }

bool CMainFrame::IsNotTranslatedWord(const CString& word)
{
    // Before Create has made the commands no word counts as not translated, and the methods below
    // do nothing.
    return m_notTranslated && m_notTranslated->IsNotTranslatedWord(word);
}
void CMainFrame::AddNotTranslatedWord(const CString& word)
{
    if (m_notTranslated)
        m_notTranslated->AddNotTranslatedWord(word);
}
void CMainFrame::RemoveNotTranslatedWord(const CString& word)
{
    if (m_notTranslated)
        m_notTranslated->RemoveNotTranslatedWord(word);
}
void CMainFrame::SaveNotTranslatedLists()
{
    if (m_notTranslated)
        m_notTranslated->SaveNotTranslatedLists();
}
bool CMainFrame::IsInNotTranslatedSets(const CString& word, int languageId)
{
    return IsWordInNotTranslatedSets(word, languageId);
}
bool CMainFrame::HasUserDictionaryEntry(const CString& text, int languageId)
{
    return HasUserDictionaryEntryFor(text, languageId);
}

// --- IHotKeyCaptureHost ---

void CMainFrame::SendCopyToForeground()
{
    if (m_globalHotKey)
        m_globalHotKey->SendCopyToForeground();
}

void CMainFrame::StartTimer(int id, int periodMs)
{
    // The hot key's timer is the only one known here; other ids are ignored. The period given
    // replaces the interval set in the constructor.
    if (id == kHotKeyTimerId)
        m_hotKeyTimer.start(periodMs);
}

void CMainFrame::StopTimer(int id)
{
    if (id == kHotKeyTimerId)
        m_hotKeyTimer.stop();
}

void CMainFrame::RestoreAndActivate()
{
    // A minimised window has to be shown first, since raising and activating alone would not open
    // it. A maximised one is not touched by showNormal and stays as it is.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

IHotKeyPastePane* CMainFrame::GetAppendTarget()
{
    CChildFrame* frame = GetActiveChildFrame();
    CDocumentFrameAdapter* adapter = AdapterOf(frame);
    if (!adapter)
        return nullptr;
    // From a sentence-beside-sentence window the text goes to the source
    // pane of the document it belongs to.
    if (!IsPhraseFrameActive() && !frame->GetActiveTextPane())
        return nullptr;
    // The captured text is appended to the source pane even when the translation pane has the
    // focus.
    return adapter->SourceAdapter();
}

bool CMainFrame::SetActiveDocumentDirection(int direction)
{
    CChildFrame* frame = GetActiveChildFrame();
    if (!frame)
        return false;
    frame->SetDirection(direction);
    return true;
}

IHotKeyPastePane* CMainFrame::GetActiveDocumentPane()
{
    CChildFrame* frame = GetActiveChildFrame();
    CDocumentFrameAdapter* adapter = AdapterOf(frame);
    if (!adapter)
        return nullptr;
    // Unlike GetAppendTarget, this gives the pane in use, which may be the translation, and takes
    // the source pane when none is active.
    CSourceView* pane = frame->GetActiveTextPane();
    return adapter->AdapterOf(pane ? pane : frame->GetSourcePane());
}

// true says that a document pane is active. The focus is not asked, because the hot key usually
// comes while another program has it.
void CMainFrame::TranslateActive() { m_translate.OnTranslate(true); }

CString CMainFrame::GetSelectionText()
{
    // The X primary selection: what another program has selected, whether
    // or not it copied it. The program's own selection does not count.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has no primary selection the result is empty, the same as when nothing is
    // selected.
    if (!clipboard || !clipboard->supportsSelection() || clipboard->ownsSelection())
        return CString();
    return Cp1250FromQString(clipboard->text(QClipboard::Selection));
}

void CMainFrame::ReportNothingCopied()
{
    if (m_statusBar)
        m_statusBar->showMessage(InterfaceText::Get(15391), 10000);
}

// --- window events ---

void CMainFrame::SavePlacement()
{
    CAppSettings& settings = m_app.GetSettings();
    // The placement is stored once in a run, at the first call with the setting on; later calls
    // change nothing.
    if (!settings.m_rememberSizes || m_placementSaved)
        return;
    m_placementSaved = true;
    settings.m_wndMaximized = isMaximized() ? 1 : 0;
    // For a maximised window the rectangle it would return to is stored, not the one filling the
    // screen. geometry serves where Qt has no normal rectangle yet.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings.m_wndXPos = normal.x();
    settings.m_wndYPos = normal.y();
    settings.m_wndWidth = normal.width();
    settings.m_wndHeight = normal.height();
    settings.SaveAll();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The flag is set before the test for a running translation, because that translation reads it
    // through IsClosing to know that it should end.
    m_app.m_closing = 1;
    m_closingChild = nullptr;
    if (IsBusy()) {
        // The running job sees the flag at its next sentence; the translate
        // command closes the window again afterwards.
        event->ignore();
        return;
    }
    StopSpeaking();
    SaveBarLayout();
    // The active document is noted before the loop, since the loop activates every window in turn
    // and would lose it.
    m_closingChild = GetActiveChildFrame();
    bool cancelled = false;
    // All documents are asked before any is closed, so cancelling at the third one still leaves
    // the first two open. Each is activated first, so the user sees the text the question is
    // about.
    for (CChildFrame* frame : GetChildFrames()) {
        ActivateChildFrame(frame);
        CTranslatorDoc* document = frame->GetDocument();
        if (document && !document->SaveModified()) {
            cancelled = true;
            break;
        }
    }
    if (cancelled) {
        // Nothing is lost: the last-document file still describes the last close.
        m_closingChild = nullptr;
        m_app.m_closing = 0;
        event->ignore();
        return;
    }
    // The document that was active writes the last-document file as its
    // window goes; with none the file is removed.
    if (m_closingChild)
        ActivateChildFrame(m_closingChild);
    else
        CTranslatorDoc::DeleteLastDocSettings(CTranslatorApp::GetStateDirectory());
    // By now nobody can cancel any more. The handlers run for all frames, with m_closingChild
    // still set so that the formerly active one can be told from the rest.
    for (CChildFrame* frame : GetChildFrames()) {
        frame->OnCloseFrame();
        frame->OnDestroyFrame();
    }
    m_closingChild = nullptr;
    SavePlacement();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // Minimising the window during a translation hides the progress dialog
    // with it; restoring brings the dialog back to the front.
    if (event->type() == QEvent::WindowStateChange && m_activeProgress)
        m_activeProgress->ShowDialog(!isMinimized());
    QMainWindow::changeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Dragged plain text is not accepted by the main frame; file addresses are.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several dropped files the first is opened, and only if it is a local one.
    if (!urls.isEmpty() && urls.front().isLocalFile())
        m_app.OpenDocumentFile(PathFromQString(urls.front().toLocalFile()));
}
