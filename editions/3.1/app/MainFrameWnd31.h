// Edition31::CMainFrameWnd: the main window of DV: the shared main window
// with the 3.1 translator objects, the 3.1 options dialog, dictionary window,
// speech options, about box, help and interface libraries.
#pragma once
#include "Engine31.h"
#include "MainFrame31.h"
#include "TranslateCommands31.h"

#include "DictionaryViewPage.h"
#include "MainFrame.h"
#include "SpeechPage.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace Edition31 {

class CTranslatorApp;
class CDictionaryWindow;

class CMainFrameWnd : public ::CMainFrame, public CPageCommandTarget, public CDictionaryFontClients {
    Q_OBJECT
public:
    // shell: the shared windows' application object; app: the 3.1 one.
    CMainFrameWnd(::CTranslatorApp& shell, CTranslatorApp& app, QWidget* parent = nullptr);
    ~CMainFrameWnd() override;

    // Sets the 3.1 engine up on the data folder and makes both translator
    // objects; a failure is shown and leaves that direction without one.
    void CreateTranslators() override;
    bool OnCommand(UINT id) override;
    // After the shared creation: the menus of DV, its own keys and the new
    // document that follows the stored state of the document windows.
    void FinishCreate();
    // The state of a command, DV's own rules first; false when unknown.
    bool UpdateCommand31(UINT id, bool& enabled, bool& checked);
    // The idle update: every command's action takes its state.
    void UpdateAllActions();
    // A new document window, maximised when the document windows were.
    CChildFrame* NewDocument31();
    // Opens a document window on a file, maximised likewise; false when the
    // file could not be opened.
    bool OpenDocument31(const CString& path);

    ::CTranslatorBase* GetTranslator(bool englishToPolish) override;
    ITranslateEngine* GetEngine(bool englishToPolish) override;
    Edition31::CTranslatorBase* GetTranslator31(bool englishToPolish) const;

    // Not-translated words: the list of the active document's direction.
    bool IsNotTranslatedWord(const CString& word) override;
    void AddNotTranslatedWord(const CString& word) override;
    void RemoveNotTranslatedWord(const CString& word) override;
    void SaveNotTranslatedLists() override;
    // The speech page's "Okno opcji syntezy" opens the speech options dialog.
    void OnPageCommand(UINT commandId) override;
    // The dictionary view page's new fonts reach the dictionary window.
    void ApplyDictionaryWindowFonts() override;
    void RefreshActiveDictionaryPane() override {}
    // Messages of the option pages go where the frame's go.
    void ShowMessage(QWidget* owner, const QString& text, int icon) override;
    using ::CMainFrame::ShowMessage;

    // The stored voice, rate, volume and format put into force through a
    // hidden speech options dialog.
    void ApplySpeechOptions(QWidget* parent);
    // The speech options dialog, modal.
    void OnSpeechOptions();
    // The options dialog on a page (0: the remembered one); true after OK.
    bool OnOptions(int page);
    void OnDictionary();
    void OnAppAbout();
    // Interface library of the other language; false when it is missing.
    bool OnInterfaceLanguage(bool polish);

    // The last document in DV's own record ("LastDocSettings.ini" with the
    // source path and name, beside the settings store): restored into the
    // first document of a run, written when a document window closes with
    // the program; before a system shutdown both texts go to the fixed files.
    bool RestoreLastDocument(CTranslatorDoc& doc, CChildFrame& frame) override;
    bool WriteLastDocument(CTranslatorDoc& doc, CChildFrame& frame) override;
    void SaveBothTexts() override;
    // DV's manual translation dialog: 640 x 480 in the middle of the screen
    // at every opening, and the mouse wheel scrolls nothing in it.
    std::unique_ptr<::CManualTranslationDlg> CreateManualDialog() override;
    // DV's sentence-beside-sentence window, filled column by column.
    ::CPhraseFrame* CreatePhraseFrame() override;
    static CString LastDocFolder();

    CDictionaryWindow* GetDictionaryWindow() const { return m_dictionary.get(); }
    // The dictionary window destroyed, and made again (hidden) on the
    // current phrase data, as a change of the phrase-data level needs.
    void DropDictionaryWindow();
    void MakeDictionaryWindow();
    // Error messages of the frame and its dictionary window go here when set
    // (a message box otherwise).
    std::function<void(const QString&)> m_messageSink;
    CTranslatorApp& GetApp31() { return m_app31; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplySuffixToDocuments();
    // Maximises a new document window when the document windows were.
    void ShowDocumentWindow(CChildFrame* frame);
    QAction* CommandAction(UINT id, const char* text, const QKeySequence& key = {});

    ::CTranslatorApp& m_shell;
    CTranslatorApp& m_app31;
    Edition31::CMainFrame m_core;
    CTranslateEdition31 m_translateEdition;
    std::unique_ptr<CEngine31> m_engPolEngine;
    std::unique_ptr<CEngine31> m_polEngEngine;
    std::unique_ptr<CDictionaryWindow> m_dictionary;
    QTimer m_idleTimer;
    int m_untitledCount = 0;
};

}  // namespace Edition31
