// CTranslatorApp: the translator's single application object: settings store,
// speech object, interface language, start-up and shutdown, open-by-name,
// help, and the localised names of categories and subject contexts.
#pragma once

#include "AppSettings.h"

#include "CString.h"
#include "WinTypes.h"

#include <QString>

#include <functional>
#include <memory>

class CEngineLoader;
class CMainFrame;
class CSpeech;
class CSpeechSettingsAdapter;
class CSplashWindow;
class CParagraphTranslationJob;
class QWidget;

namespace platform {
class SharedCounter;
}

// Commands the application object answers.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_MRU_FIRST = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57631;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_HELP_TOPICS = 57666;
inline constexpr UINT ID_HELP = 57670;

// Name of the counter that lets only one copy of the program run.
inline constexpr const char* kInstanceCounterName = "Shared";

// Load flags the translator hands to the language pair at start-up.
inline constexpr int kEngineLoadFlags = 31;

// What start-up and the open-by-name ask of the user and the desktop; the
// program uses message boxes, tests a fake.
class CAppUserInterface {
public:
    virtual ~CAppUserInterface() = default;
    // Error box (icon "error").
    virtual void ShowError(const QString& text) = 0;
    // Information box with the program's title as caption.
    virtual void ShowInformation(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // Opens a help file at a topic; false when it cannot be shown.
    virtual bool ShowHelp(const CString& path, const CString& topic) = 0;
    // Warning box (icon "warning").
    virtual void ShowWarning(const QString& text) { ShowInformation(text); }
    // Ends the program with an exit code once its event loop runs (after a
    // failure shown at start-up).
    virtual void EndProgram(int exitCode);
};

class CTranslatorApp {
public:
    CTranslatorApp();
    virtual ~CTranslatorApp();
    CTranslatorApp(const CTranslatorApp&) = delete;
    CTranslatorApp& operator=(const CTranslatorApp&) = delete;

    // The start-up sequence; false ends the program. argv: the command line
    // after the program name (a file to open, or none for a new document).
    // The main window is shown first; the engine then loads behind it (see
    // WaitForEngine), and speech starts when it is first asked for.
    bool InitInstance(const QStringList& arguments);
    // The engine's load behind the shown window is still running.
    bool IsEngineLoading() const;
    // Returns once the engine's load is over, having handed the translators
    // to the main window and shown the load's errors; at once when nothing
    // loads. Commands that use the engine call it first (user input waits by
    // itself). A load that failed shows its message and ends the program.
    void WaitForEngine();
    // Shutdown: interface language written, engine released, speech deleted.
    int ExitInstance();

    // Builds the engine: the two language modules loaded from dataDirectory
    // and the category name index. Exceptions of the engine pass through.
    static void InitEngine(const CString& dataDirectory);

    CAppSettings& GetSettings() { return m_settings; }
    CSpeech* GetSpeech() const { return m_speech.get(); }
    // An edition that starts its own speech object hands it over (owned from then on).
    void SetSpeech(std::unique_ptr<CSpeech> speech);
    CMainFrame* GetMainFrame() const { return m_mainFrame; }

    // Folder of the program file, ending in "/".
    static CString GetExeDirectory();
    // The program folder + "data" (as the translator objects open it).
    static CString GetDataDirectory();
    // The user's folder of the program's state (the last-document file): the
    // folder that holds the settings store, ending in "/"; made when missing.
    static CString GetStateDirectory();
    // Test hook: the folder GetExeDirectory gives ("" restores the real one).
    static void SetExeDirectoryForTesting(const CString& folder);

    // "GuiLang": the interface language (default "Polish").
    void ReadGuiLang();
    void WriteGuiLang() const;
    // Loads the other interface library and takes its texts; false (after
    // the error box) when it is missing, the interface staying as it was.
    bool SwitchInterfaceLanguage(bool polish);
    bool IsInterfacePolish() const { return m_interfacePolish != 0; }
    void SetInterfacePolish(bool polish) { m_interfacePolish = polish ? 1 : 0; }
    // Interface library of a language ("dv_polish.so" / "dv_english.so").
    static const char* GetLanguageLibraryName(bool polish);
    // Locale id of a language (1045 Polish, 1033 English).
    static int GetLanguageLocale(bool polish) { return polish ? 1045 : 1033; }

    // The extension is known (".rtf", ".txt", ".doc", case ignored): the
    // text from the last "." (the whole path when there is none) equals a
    // document or word-processor file type's pattern.
    static bool IsKnownDocumentExtension(const CString& path);
    // Opens a document by name; an unknown extension asks first. Returns
    // false when nothing was opened (the answer was No or the open failed).
    bool OpenDocumentFile(const CString& path);
    // The framework's new-document command.
    void OnFileNew();
    // Recent-file command (57616 + n): opens entry n, removing it when the
    // open fails. Always handled.
    bool OnOpenRecentFile(UINT id);
    // The popup item of the recent files is enabled when the list has a first
    // entry that is not empty.
    bool IsRecentFileMenuEnabled() const;
    void AddToRecentFiles(const CString& path);
    // The list in section "Recent File List" ("File1" .. "File8").
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    const CStringArray& GetRecentFiles() const { return m_recentFiles; }
    void OnAppAbout();
    // Help file and topic of the interface language.
    CString GetHelpFilePath() const;
    CString GetHelpTopic() const;
    void OnHelpTopics();

    // Localised names (CP1250) of a category of the language and of a subject
    // context; grammatical labels are contexts 35 to 41.
    CString GetPartOfSpeechName(int categoryId, int languageId) const;
    CString GetPartOfSpeechAbbrev(int categoryId, int languageId) const;
    CString GetContextName(int context, bool allowGrammatical) const;
    CString GetContextAbbrev(int context, bool allowGrammatical) const;
    // The mapping of a category id to its part-of-speech category in the
    // module of a language; identity until one is installed.
    using PartOfSpeechMapper = std::function<int(int categoryId, int languageId)>;
    void SetPartOfSpeechMapper(PartOfSpeechMapper mapper) { m_posMapper = std::move(mapper); }
    // Abbreviation and full-name string ids of a part-of-speech category.
    static UINT PartOfSpeechNameId(int posCategory);
    static UINT PartOfSpeechAbbrevId(int posCategory);
    // Text of one of the name strings (CP1250), in the given language; "" for
    // an id that has none.
    static CString LoadNameString(UINT id, bool polish);

    // Single instance: takes the shared counter; false (after the information
    // box) when another copy runs.
    bool EnterSingleInstance();
    void LeaveSingleInstance();

    void SetUserInterface(CAppUserInterface* ui) { m_ui = ui; }
    CAppUserInterface* GetUserInterface() const { return m_ui; }

    // Opening a document (the document template's part); set by the main
    // frame. Returns false when the document could not be opened.
    std::function<bool(const CString& path)> m_openDocument;
    std::function<void()> m_newDocument;

    int m_closing = 0;
    int m_busy = 0;
    int m_newShell = 1;
    int m_stockGuiFont = 17;
    int m_pageMargins[4] = {1440, 1440, 1440, 1440};
    int m_interfacePolish = 1;
    CParagraphTranslationJob* m_currentJob = nullptr;

private:
    struct EngineLoadResult;
    bool LoadInterfaceLibrary(bool polish);
    void StartEngineLoad();
    // The load's end on the GUI thread; false when the engine failed.
    bool FinishEngineLoad();
    // Speech started (on its first use): availability and the stored values.
    void OnSpeechStarted();

    CAppSettings m_settings;
    std::unique_ptr<CSpeech> m_speech;
    std::unique_ptr<CSpeechSettingsAdapter> m_speechSettings;
    CMainFrame* m_mainFrame = nullptr; // deleted by ExitInstance
    std::unique_ptr<platform::SharedCounter> m_instanceCounter;
    CAppUserInterface* m_ui = nullptr;
    PartOfSpeechMapper m_posMapper;
    CStringArray m_recentFiles;
    bool m_engineUp = false;
    std::unique_ptr<CEngineLoader> m_engineLoader;
    std::unique_ptr<EngineLoadResult> m_engineLoad;
};

// The application object (null before it is made and after it ends).
CTranslatorApp* AfxGetTranslatorApp();
void SetTranslatorApp(CTranslatorApp* app);
