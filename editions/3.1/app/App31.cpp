// The edition 3.1 application object: start-up steps, interface language,
// single instance, start counter, help and exit.
#include "App31.h"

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

CString LowerCase(CString text)
{
    std::string s = text.GetString();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return CString(s.c_str());
}

} // namespace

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

CPromptSetup BuildPromptSetup(const CString& path, const std::vector<CPromptFileType>& types)
{
    CPromptSetup setup;
    const std::string full = path.GetString();
    const size_t slash = full.find_last_of("/\\:");
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    setup.fileName = CString(name.c_str());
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
    int position = 0;
    for (const CPromptFileType& type : types) {
        if (type.extension.IsEmpty() || type.description.IsEmpty())
            continue;
        setup.filters.emplace_back(type.description, CString("*") + type.extension);
        ++position;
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
    if (g_app31 == this)
        g_app31 = nullptr;
}

void CTranslatorApp::ReadGuiLang()
{
    m_interfacePolish = IsPolishGuiLang(AppProfile::GetProfileString("Settings", "GuiLang", "Polish")) ? 1 : 0;
}

void CTranslatorApp::WriteGuiLang() const
{
    AppProfile::WriteProfileString("Settings", "GuiLang", m_interfacePolish ? "Polish" : "English");
}

CString CTranslatorApp::GetInterfaceLibraryPath(bool polish)
{
    return ::CTranslatorApp::GetExeDirectory() + "data" + (polish ? "/polish.dll" : "/english.dll");
}

bool CTranslatorApp::LoadInterfaceLibrary()
{
    const CString path = GetInterfaceLibraryPath(IsInterfacePolish());
    if (platform::FileExists(path)) {
        m_interfaceLibrary = path;
        return true;
    }
    m_interfaceLibrary.Empty();
    if (m_ui != nullptr)
        m_ui->ShowError(QString::fromUtf8("Brak pliku \"%1\"!").arg(QString::fromLocal8Bit(path.GetString())));
    m_interfacePolish = 1;
    return false;
}

bool CTranslatorApp::SwitchInterfaceLibrary(bool polish)
{
    const CString path = GetInterfaceLibraryPath(polish);
    if (!platform::FileExists(path)) {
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
        if (m_instanceCounter->Decrement() >= 0)
            return true;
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
    return ::CTranslatorApp::GetExeDirectory() + (m_interfacePolish ? "DV_pl.chm" : "DV_en.chm");
}

void CTranslatorApp::OnHelp()
{
    if (m_ui != nullptr)
        m_ui->ShowHelp(GetHelpFilePath(), "::\\index.html");
}

void CTranslatorApp::AskFirstStartQuestion(const std::function<void(bool)>& topMost)
{
    if (IncrementStartCounter() != 1)
        return;
    if (topMost)
        topMost(true);
    if (m_ui != nullptr &&
        m_ui->AskYesNo(QString::fromUtf8("Czy chcesz zapoznać się z nowościami w Dravolin 3?")))
        m_ui->ShowHelp(GetHelpFilePath(), "::/pliki_html/co_nowego.html");
    if (topMost)
        topMost(false);
}

bool CTranslatorApp::InitInstance(bool withSpeech)
{
    bool speechReady = false;
    if (withSpeech) {
        m_speech = std::make_unique<CSpeech>();
        speechReady = SUCCEEDED(m_speech->Init(nullptr));
        m_speechLink = std::make_unique<CSpeechSettingsAdapter>(*m_speech);
        m_settings.SetSpeech(m_speechLink.get());
    }
    m_settings.m_speechAvailable = speechReady ? 1 : 0;
    // The engine asks the application's one list for user translations.
    SetUserDictionaryHost(&GetUserDictionaryManager());
    m_settings.LoadAll();
    ReadGuiLang();
    LoadInterfaceLibrary();
    if (!EnterSingleInstance()) {
        m_interfaceLibrary.Empty();
        return false;
    }
    if (speechReady && m_settings.m_speakWelcomeMessage == 1)
        m_speech->Speak(platform::ToUtf16(m_settings.m_welcomeMessage.GetString()));
    return true;
}

int CTranslatorApp::ExitInstance()
{
    WriteGuiLang();
    m_interfaceLibrary.Empty();
    Edition31::ReleaseLanguagePair();
    if (GetUserDictionaryHost() == &GetUserDictionaryManager())
        SetUserDictionaryHost(nullptr);
    m_settings.SetSpeech(nullptr);
    m_speechLink.reset();
    m_speech.reset();
    LeaveSingleInstance();
    return 0;
}

} // namespace Edition31
