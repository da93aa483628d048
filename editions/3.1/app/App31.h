// Edition31::CTranslatorApp: the edition 3.1 application object (settings,
// interface language, single instance, start counter, help paths, exit) and
// the file-dialog filter builder of its file prompts.
#pragma once
#include "Settings31.h"

#include "Speech.h"
#include "TranslatorApp.h"

#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class SharedCounter;
}

#include <QStringList>

namespace Edition31 {

class CMainFrameWnd;
class CManagerTranslations;
class CLookupServices31;

inline constexpr UINT ID_HELP_BASICS = 32883;
// The main window's title of this edition.
inline constexpr const char* kMainTitle31 = "Dravolin 3.1";
inline constexpr int kSplashBitmap = 168;

// The start counter: value "Counter" of HKLM "SOFTWARE\Korvalen\Dravolin 3".
// Adds 1 (a missing or oversized value counts as 0) and returns the new count;
// a failed write is not reported.
int IncrementStartCounter();

// "GuiLang" gives a Polish interface only when it is "Polish" in any case.
bool IsPolishGuiLang(const CString& value);

// One file type of a file prompt: extension with its dot and description.
struct CPromptFileType {
    CString extension;
    CString description;
};

// What a file prompt is set up with: the filter pairs, the default extension
// and the selected filter (1-based, 0 when none).
struct CPromptSetup {
    std::vector<std::pair<CString, CString>> filters; // description, "*" + extension
    CString defaultExtension;
    int selectedFilter = 0;
    CString fileName;  // name and extension part of the path
};

// The set-up of a file prompt for a path: its extension (without the dot) is
// the default, "*" when it is not empty and matches no type; the type whose
// extension matches (case ignored) is selected. Types with an empty extension
// or description are left out.
CPromptSetup BuildPromptSetup(const CString& path, const std::vector<CPromptFileType>& types);

// The ask-the-user side of the first-start question and the messages.
using CAppUserInterface31 = ::CAppUserInterface;

class CTranslatorApp {
public:
    CTranslatorApp();
    ~CTranslatorApp();
    CTranslatorApp(const CTranslatorApp&) = delete;
    CTranslatorApp& operator=(const CTranslatorApp&) = delete;

    CAppSettings& GetSettings() { return m_settings; }

    // Reads "GuiLang" (default "Polish") into the Polish-interface flag.
    void ReadGuiLang();
    // Writes "Polish" or "English" by the flag (only at exit).
    void WriteGuiLang() const;
    bool IsInterfacePolish() const { return m_interfacePolish != 0; }
    void SetInterfacePolish(bool polish) { m_interfacePolish = polish ? 1 : 0; }

    // The interface library of a language beside the program (the names
    // this build gives them: "dv_polish.so", "dv_english.so").
    static CString GetInterfaceLibraryPath(bool polish);
    // Looks for the interface library of the flag's language; when it is
    // missing shows "Brak pliku "<path>"!" and makes the interface Polish.
    bool LoadInterfaceLibrary();
    bool HasInterfaceLibrary() const { return !m_interfaceLibrary.IsEmpty(); }
    // A switch at run time: the other library is taken and the flag set; when
    // it is missing the error is shown and language and library stay.
    bool SwitchInterfaceLibrary(bool polish);

    // Single instance: false (after the information box) when another copy runs.
    bool EnterSingleInstance();
    void LeaveSingleInstance();

    // The help pages of the interface language: "help/pl/index.html" or
    // "help/en/index.html" beside the program.
    CString GetHelpFilePath() const;
    bool HasHelp() const;
    // F1: the help pages, or the message that the help is not installed.
    void OnHelp();
    // The start counter and, on the first start, the question whether to read
    // what is new, asked only when the help pages are there. topMost is
    // called with true before and false after it.
    void AskFirstStartQuestion(const std::function<void(bool)>& topMost = {});

    // Start-up without windows: speech object made (withSpeech), settings
    // loaded, interface language chosen, single instance taken, welcome text
    // spoken. False ends the program.
    bool InitInstance(bool withSpeech = true);
    // The speech object (the shared windows' application owns it once the
    // windows are up).
    CSpeech* GetSpeech() const;
    // Exit: "GuiLang" written, interface library dropped, language pair
    // released, user dictionaries kept for the store to delete.
    int ExitInstance();

    void SetUserInterface(CAppUserInterface* ui) { m_ui = ui; }

    // The windows: the shared application object, the main frame with its
    // bars, the stored speech options, the first-start question, the
    // document of the command line (a path opens it, none makes a new one)
    // and the shown window. False when the main frame cannot be made.
    bool InitWindows(const QStringList& arguments, bool show = true);
    CMainFrameWnd* GetMainFrame() const { return m_mainFrame.get(); }
    // Where the main frame's error messages go (message boxes when not set);
    // set before InitWindows.
    void SetFrameMessageSink(std::function<void(const QString&)> sink) { m_frameMessageSink = std::move(sink); }
    ::CTranslatorApp* GetShell() const { return m_shell.get(); }
    // Opens a document of any extension without a question.
    bool OpenDocumentFile(const CString& path);
    // The about box, modal.
    void OnAppAbout();

private:
    std::function<void(const QString&)> m_frameMessageSink;
    std::unique_ptr<::CTranslatorApp> m_shell;
    std::unique_ptr<CMainFrameWnd> m_mainFrame;
    std::unique_ptr<CManagerTranslations> m_translations;
    std::unique_ptr<CLookupServices31> m_lookups;
    std::unique_ptr<CSpeech> m_speech;
    std::unique_ptr<CSpeechSettingsLink> m_speechLink;
    CAppSettings m_settings;
    int m_interfacePolish = 1;
    CString m_interfaceLibrary;
    std::unique_ptr<platform::SharedCounter> m_instanceCounter;
    CAppUserInterface* m_ui = nullptr;
};

// The edition 3.1 application object (null outside its lifetime).
CTranslatorApp* GetTranslatorApp31();

} // namespace Edition31
