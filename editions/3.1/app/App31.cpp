// The edition 3.1 application object: start-up steps, interface language,
// single instance, start counter, help and exit.
#include "App31.h"

#include "AboutDlg31.h"
#include "DictEntry31.h"
#include "MainFrameWnd31.h"
#include "ShellSettings31.h"
#include "UserDictTranslations31.h"
#include "TransferBase31.h"

#include "ChildFrame.h"
#include "InterfaceStrings.h"
#include "SplashWindow.h"
#include "TranslatorDoc.h"

#include "LanguagePair31.h"
#include "Path.h"
#include "Registry.h"
#include "SharedCounter.h"
#include "SpeechSettingsLink.h"
#include "ShellUtils.h"
#include "UserDictManager31.h"

#include "CException.h"
#include "CodePage.h"

#include <QString>

#include <cstring>

namespace Edition31 {

namespace {

// Carries the application from start to exit. InitInstance prepares speech, user dictionaries,
// settings, interface language and the single-instance check; InitWindows relies on these when it
// builds the shared application object and the main frame; ExitInstance takes everything down.
// Other code reaches these objects through process-wide pointers, so the order in which they are
// set, cleared and destroyed matters. Small helpers keep the start counter and prepare the file
// prompt.
const char* const kCounterKey = "SOFTWARE\\Korvalen\\Dravolin 3";
CTranslatorApp* g_app31 = nullptr;

// The store's view of the application's one user-dictionary list.
class CManagerLink : public CUserDictionaryListLink {
public:
    void LoadDictionaries(const CStringArray& paths) override
    {
        std::vector<CString> list(paths.begin(), paths.end());
        GetUserDictionaryManager().LoadDictionaries(list);
    }
    void DeleteAll() override { GetUserDictionaryManager().DeleteAll(); }
};

CManagerLink g_managerLink;

// Changes only the letters A to Z and leaves all other bytes alone, so the result does not depend
// on the locale.
CString LowerCase(CString text)
{
    std::string s = text.GetString();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return CString(s.c_str());
}

} // namespace

// Returns the number of this start, 1 for the first. A value that is missing, unreadable or wider
// than a DWORD counts as 0. The result is the same whether or not the new number could be stored.
int IncrementStartCounter()
{
    DWORD count = 0;
    {
        platform::RegKey key;
        if (key.Open(platform::Hive::LocalMachine, kCounterKey, platform::RegRead) == platform::RegSuccess) {
            DWORD value = 0;
            DWORD size = sizeof value;
            DWORD type = 0;
            if (key.QueryValue("Counter", &type, &value, &size) == platform::RegSuccess && size <= sizeof value)
                count = value;
        }
    }
    const DWORD next = count + 1;
    platform::RegKey key;
    if (key.Create(platform::Hive::LocalMachine, kCounterKey) == platform::RegSuccess)
        key.SetValue("Counter", platform::RegDword, &next, sizeof next);
    return static_cast<int>(next);
}

bool IsPolishGuiLang(const CString& value)
{
    return LowerCase(value) == "polish";
}

// For "docs/a.TXT" and a type ".txt" the file name is "a.TXT", the default extension "TXT" and the
// matching filter "*.txt", since case is ignored. An extension that no type has, as in "a.xyz",
// becomes "*". A name without an extension leaves the default empty and selects no filter here.
CPromptSetup BuildPromptSetup(const CString& path, const std::vector<CPromptFileType>& types)
{
    CPromptSetup setup;
    const std::string full = path.GetString();
    const size_t slash = full.find_last_of("/\\:");
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    setup.fileName = CString(name.c_str());
    // The dot is searched for in the name alone, so "dir.v2/readme" has no extension.
    const size_t dot = name.rfind('.');
    const CString extension = dot == std::string::npos ? CString() : CString(name.substr(dot + 1).c_str());
    setup.defaultExtension = extension;
    if (!extension.IsEmpty()) {
        bool known = false;
        for (const CPromptFileType& type : types)
            if (LowerCase(type.extension) == LowerCase(CString(".") + extension))
                known = true;
        if (!known)
            setup.defaultExtension = "*";
    }
    // Filter positions start at 1 and count only the filters really added, so a skipped type does
    // not shift the selection.
    int position = 0;
    for (const CPromptFileType& type : types) {
        if (type.extension.IsEmpty() || type.description.IsEmpty())
            continue;
        setup.filters.emplace_back(type.description, CString("*") + type.extension);
        ++position;
        // If several types match, the last one is selected. After the fallback to "*" the
        // comparison is with ".*", so a type with that extension is chosen.
        if (!setup.defaultExtension.IsEmpty() &&
            LowerCase(CString(".") + setup.defaultExtension) == LowerCase(type.extension))
            setup.selectedFilter = position;
    }
    return setup;
}

CTranslatorApp* GetTranslatorApp31()
{
    return g_app31;
}

CTranslatorApp::CTranslatorApp() : m_settings(&g_managerLink)
{
    g_app31 = this;
}

CTranslatorApp::~CTranslatorApp()
{
    // Cleared only if it still points here, so that a newer object which has registered itself
    // stays registered.
    if (g_app31 == this)
        g_app31 = nullptr;
}

void CTranslatorApp::ReadGuiLang()
{
    // A missing setting means Polish; a stored value other than "polish", in any case of letters,
    // means English.
    m_interfacePolish = IsPolishGuiLang(AppProfile::GetProfileString("Settings", "GuiLang", "Polish")) ? 1 : 0;
}

void CTranslatorApp::WriteGuiLang() const
{
    AppProfile::WriteProfileString("Settings", "GuiLang", m_interfacePolish ? "Polish" : "English");
}

CString CTranslatorApp::GetInterfaceLibraryPath(bool polish)
{
    return ::CTranslatorApp::GetExeDirectory() + ::CTranslatorApp::GetLanguageLibraryName(polish);
}

CSpeech* CTranslatorApp::GetSpeech() const
{
    // The speech object is held here until InitWindows moves it into the shell; after that it is
    // found there.
    if (m_speech)
        return m_speech.get();
    return m_shell ? m_shell->GetSpeech() : nullptr;
}

bool CTranslatorApp::LoadInterfaceLibrary()
{
    // The library's texts are those of the menus, bars and messages.
    const CString path = GetInterfaceLibraryPath(IsInterfacePolish());
    if (InterfaceText::LoadLibrary(path)) {
        m_interfaceLibrary = path;
        return true;
    }
    // Without the library the built-in texts serve and the language is set to Polish, whatever was
    // asked for. Unless the user switches later, ExitInstance also stores Polish as the setting.
    InterfaceText::UseBuiltIn();
    m_interfaceLibrary.Empty();
    if (m_ui != nullptr)
        m_ui->ShowError(QString::fromUtf8("Brak pliku \"%1\"!").arg(QString::fromLocal8Bit(path.GetString())));
    m_interfacePolish = 1;
    return false;
}

bool CTranslatorApp::SwitchInterfaceLibrary(bool polish)
{
    const CString path = GetInterfaceLibraryPath(polish);
    // The library is loaded before any member changes, so a failure keeps the current path and
    // language, unlike at start-up.
    if (!InterfaceText::LoadLibrary(path)) {
        if (m_ui != nullptr)
            m_ui->ShowError(QString::fromUtf8("Brak pliku \"%1\"!").arg(QString::fromLocal8Bit(path.GetString())));
        return false;
    }
    m_interfaceLibrary = path;
    m_interfacePolish = polish ? 1 : 0;
    return true;
}

bool CTranslatorApp::EnterSingleInstance()
{
    try {
        if (!m_instanceCounter)
            m_instanceCounter = std::make_unique<platform::SharedCounter>("DV31Shared", 1);
        // The counter is created with 1: the first copy takes it to 0 and may run, the next one
        // gets -1 and is turned away.
        if (m_instanceCounter->Decrement() >= 0)
            return true;
        // Gives back what this copy took, so that a refused start does not lower the count for
        // later ones.
        m_instanceCounter->Increment();
    } catch (CException* e) {
        // Without the shared counter every copy runs.
        e->Delete();
        return true;
    }
    if (m_ui != nullptr)
        m_ui->ShowInformation(QString::fromUtf8("%1 jest już uruchomiony.").arg(QString::fromUtf8(kProgramTitle)));
    return false;
}

void CTranslatorApp::LeaveSingleInstance()
{
    m_instanceCounter.reset();
}

CString CTranslatorApp::GetHelpFilePath() const
{
    // The help pages in HTML beside the program, in the interface language.
    return ::CTranslatorApp::GetExeDirectory() + (m_interfacePolish ? "help/pl/index.html" : "help/en/index.html");
}

bool CTranslatorApp::HasHelp() const
{
    return platform::FileExists(GetHelpFilePath());
}

void CTranslatorApp::OnHelp()
{
    if (m_ui == nullptr)
        return;
    // A missing page and a viewer that fails both lead to the message with the path of the page.
    if (HasHelp() && m_ui->ShowHelp(GetHelpFilePath(), CString()))
        return;
    m_ui->ShowInformation(InterfaceText::Format(15302, QStringFromPath(GetHelpFilePath())));
}

void CTranslatorApp::AskFirstStartQuestion(const std::function<void(bool)>& topMost)
{
    // The start is counted before the other checks, so a first start without help pages uses up
    // the question for good.
    if (IncrementStartCounter() != 1)
        return;
    // Only what can be shown is offered: without the help pages there is
    // nothing to read about what is new.
    if (m_ui == nullptr || !HasHelp())
        return;
    if (topMost)
        topMost(true);
    if (m_ui->AskYesNo(QString::fromUtf8("Czy chcesz zapoznać się z nowościami w Dravolin 3?")))
        m_ui->ShowHelp(GetHelpFilePath(), CString());
    if (topMost)
        topMost(false);
}

bool CTranslatorApp::InitInstance(bool withSpeech)
{
    bool speechReady = false;
    if (withSpeech) {
        m_speech = std::make_unique<CSpeech>();
        // When Init fails the object stays in place, but speechReady keeps the welcome message
        // from being spoken.
        speechReady = SUCCEEDED(m_speech->Init(nullptr));
        m_speechLink = std::make_unique<CSpeechSettingsAdapter>(*m_speech);
        m_settings.SetSpeech(m_speechLink.get());
    }
    m_settings.m_speechAvailable = speechReady ? 1 : 0;
    // The engine asks the application's one list for user translations,
    // both for the word-level rules and for the transfer's look-ups.
    SetUserDictionaryHost(&GetUserDictionaryManager());
    m_translations = std::make_unique<CManagerTranslations>(GetUserDictionaryManager());
    SetUserDictionaryTranslations(m_translations.get());
    m_settings.LoadAll();
    // The language must be known before the library is loaded, because it decides the library's
    // path.
    ReadGuiLang();
    LoadInterfaceLibrary();
    // A refused start leaves the dictionary hosts set above in place; ExitInstance clears them.
    if (!EnterSingleInstance()) {
        m_interfaceLibrary.Empty();
        return false;
    }
    if (speechReady && m_settings.m_speakWelcomeMessage == 1) {
        m_speech->Speak(platform::ToUtf16(m_settings.m_welcomeMessage.GetString()));
        // The welcome message is no reading-aloud of a pane.
        m_speech->MarkStopped();
    }
    return true;
}

bool CTranslatorApp::InitWindows(const QStringList& arguments, bool show)
{
    SetProgramMainTitle(kMainTitle31);
    m_shell = std::make_unique<::CTranslatorApp>();
    SetTranslatorApp(m_shell.get());
    SetAppSettings(&m_shell->GetSettings());
    m_shell->SetInterfacePolish(IsInterfacePolish());
    if (m_ui != nullptr)
        m_shell->SetUserInterface(m_ui);
    // The plain pointer is registered before the move, since m_speech is empty afterwards. The
    // move does not change the object's address, so the pointer and the settings link stay valid.
    if (m_speech) {
        CSpeech::SetApplicationSpeech(m_speech.get());
        m_shell->SetSpeech(std::move(m_speech));
    }
    CopyToShellSettings(m_settings, m_shell->GetSettings());
    // The dictionary panes look words up in the 3.1 direction.
    m_lookups = std::make_unique<CLookupServices31>(GetLookupServices());
    SetLookupServices(m_lookups.get());

    std::unique_ptr<CSplashWindow> splash = CreateSplashWindow(
        show && m_settings.m_showSplashScreen == 1, ::CTranslatorApp::GetExeDirectory() + "data/splash.bmp");
    // The frame receives references to the shell and to this object, so the shell must exist first
    // and outlive it.
    m_mainFrame = std::make_unique<CMainFrameWnd>(*m_shell, *this);
    m_mainFrame->m_messageSink = m_frameMessageSink;
    if (!m_mainFrame->Create()) {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->FinishCreate();
    m_mainFrame->ApplySpeechOptions(m_mainFrame.get());
    // Asked while the window is still hidden, because changing the flags of a visible Qt window
    // hides it.
    AskFirstStartQuestion([this](bool on) {
        m_mainFrame->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    });
    m_mainFrame->setAcceptDrops(true);
    // Only the first argument is opened; without arguments the frame starts with a new document.
    if (!arguments.isEmpty())
        OpenDocumentFile(PathFromQString(arguments.front()));
    else
        m_mainFrame->NewDocument31();
    splash.reset();
    if (show) {
        // The maximised state is restored only if sizes are remembered at all. With show false the
        // window stays created but hidden.
        if (m_settings.m_rememberSizes == 1 && m_settings.m_wndMaximized == 1)
            m_mainFrame->showMaximized();
        else
            m_mainFrame->show();
    }
    return true;
}

bool CTranslatorApp::OpenDocumentFile(const CString& path)
{
    if (!m_mainFrame)
        return false;
    const bool opened = m_mainFrame->OpenDocument31(path);
    // Only a file that really opened enters the recent list.
    if (opened && m_shell)
        m_shell->AddToRecentFiles(path);
    return opened;
}

void CTranslatorApp::OnAppAbout()
{
    CAboutDlg31 dialog(IsInterfacePolish(), m_mainFrame.get());
    dialog.exec();
}

int CTranslatorApp::ExitInstance()
{
    // The frame goes first, as it refers to the shell and to this object.
    m_mainFrame.reset();
    if (m_lookups && GetLookupServices() == m_lookups.get())
        SetLookupServices(nullptr);
    m_lookups.reset();
    WriteGuiLang();
    m_interfaceLibrary.Empty();
    Edition31::ReleaseLanguagePair();
    if (GetUserDictionaryHost() == &GetUserDictionaryManager())
        SetUserDictionaryHost(nullptr);
    // The settings drop their link before the adapter is destroyed, and the adapter goes before
    // the speech object it refers to, which the shell may own by now.
    m_settings.SetSpeech(nullptr);
    m_speechLink.reset();
    if (m_translations && GetUserDictionaryTranslations() == m_translations.get())
        SetUserDictionaryTranslations(nullptr);
    m_translations.reset();
    if (m_shell) {
        // The process-wide pointers into the shell are cleared before it is destroyed, so that
        // none of them is left dangling.
        CSpeech::SetApplicationSpeech(nullptr);
        if (AfxGetTranslatorApp() == m_shell.get())
            SetTranslatorApp(nullptr);
        if (GetAppSettings() == &m_shell->GetSettings())
            SetAppSettings(nullptr);
        m_shell.reset();
    }
    // Still holds an object only if InitWindows did not hand it to the shell.
    m_speech.reset();
    LeaveSingleInstance();
    SetProgramMainTitle(nullptr);
    return 0;
}

} // namespace Edition31
