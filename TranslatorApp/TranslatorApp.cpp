// The application object: start-up, shutdown, interface language, names.
#include "TranslatorApp.h"

#include "AboutDlg.h"
#include "DialogButtonTexts.h"
#include "EngineLoader.h"
#include "FileTypes.h"
#include "InterfaceStrings.h"
#include "MainFrame.h"
#include "ShellUtils.h"
#include "Speech.h"
#include "SpeechSettingsLink.h"
#include "SplashWindow.h"

#include "BilingualDictionaryFile.h"
#include "CategoryTable.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "UserDataManager.h"

#include "CException.h"
#include "CodePage.h"
#include "Path.h"
#include "Registry.h"
#include "RegistryHold.h"
#include "SharedCounter.h"
#include "SettingsBlock.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <cstring>
#include <string>

namespace {

// Runs the program from start to exit and holds the state the windows share: settings, interface
// language, recent files, speech and the engine's load. InitInstance prepares speech, reads the
// settings and interface texts, refuses a second instance, shows the main window and only then
// starts the engine's load on a worker thread. The worker fills an EngineLoadResult, and
// FinishEngineLoad hands its translators to the window or ends the program. ExitInstance takes
// everything down in dependency order. Messages go through m_ui, which may be null and is tested
// before use.
CTranslatorApp* g_app = nullptr;
// When not empty it stands in for the executable's folder, and so also for the data, language
// library, help and splash paths built on it.
CString g_exeDirectoryForTesting;

// Message boxes of the program, used when no other interface is set.
class CMessageBoxInterface : public CAppUserInterface {
public:
    void ShowError(const QString& text) override
    {
        QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle), text);
    }
    void ShowInformation(const QString& text) override
    {
        QMessageBox::information(nullptr, QString::fromUtf8(kProgramTitle), text);
    }
    bool AskYesNo(const QString& text) override
    {
        // Anything other than Yes counts as a refusal.
        return QMessageBox::question(nullptr, QString::fromUtf8(kProgramTitle), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool ShowHelp(const CString& path, const CString& topic) override
    {
        (void)topic;
        // Help pages in HTML open in the desktop's browser; the program has
        // no viewer of compiled help.
        const QString file = QStringFromPath(path);
        // Returning false lets OnHelpTopics try its next source. Compiled help is refused here by
        // its extension, even if the file exists.
        if (!QFile::exists(file) || !file.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    void ShowWarning(const QString& text) override
    {
        QMessageBox::warning(nullptr, QString::fromUtf8(kProgramTitle), text);
    }
};

// Static storage, so the pointer the constructor puts into m_ui stays valid for the application
// object's whole life.
CMessageBoxInterface g_messageBoxes;

// Name strings: id, Polish text, English text (UTF-8).
struct NameString {
    UINT id;
    const char* polish;
    const char* english;
};

// Ids from 14100 are full part-of-speech names and ids from 14200 their short forms. Gaps do no
// harm, since LoadNameString searches by id and not by position.
constexpr NameString kNameStrings[] = {
    {14100, "Inna", "Other"},
    {14101, "Rzeczownik", "Noun"},
    {14102, "Czasownik", "Verb"},
    {14103, "Przymiotnik", "Adjective"},
    {14104, "Przysłówek", "Adverb"},
    {14106, "Liczebnik", "Numeral"},
    {14107, "Przyimek", "Preposition"},
    {14108, "Spójnik", "Conjunction"},
    {14109, "Partykuła", "Particle"},
    {14110, "Wykrzyknik", "Interjection"},
    {14200, "Rzecz", "n"},
    {14201, "Czas", "v"},
    {14203, "Przym", "adj"},
    {14204, "Przys", "adv"},
    {14205, "Zaim osob", "pers pron"},
    {14206, "Licz", "num"},
    {14207, "Przyim", "prep"},
    {14208, "Spój", "conj"},
    {14209, "Part", "part"},
    {14210, "Wykrz", "interj"},
    {14211, "Zaim rzecz", "pron"},
    {14212, "Zaim przym", "adj pron"},
    {14215, "Zrost", "compound"},
    {14216, "Skrót", "abbr"},
    {14217, "Zaim zwrot", "refl pron"},
    {14218, "Rodz", "art"},
    {14219, "Zaim wzgl", "rel pron"},
};

// Subject contexts: full name and abbreviation, Polish and English.
struct ContextNames {
    const char* polish;
    const char* polishAbbrev;
    const char* english;
    const char* englishAbbrev;
};

// The position in the table is the context number, so a row inserted in the middle would rename
// all contexts after it. The rows of null pointers at 34 and 41 hold places that have no name.
constexpr ContextNames kContexts[kContextCount] = {
    {"Ekonomiczny", "+ekon", "Economics", "+econ"},
    {"Biologiczny", "+biol", "Biology", "+biol"},
    {"Historyczny", "+hist", "History", "+hist"},
    {"Informatyczny", "+inf", "Computing", "+comp"},
    {"Medyczny", "+med", "Medicine", "+med"},
    {"Techniczny", "+tech", "Technology", "+tech"},
    {"Potoczny", "+pot", "Colloquial", "+coll"},
    {"Geograficzny", "+geogr", "Geography", "+geogr"},
    {"Fizyczny", "+fiz", "Physics", "+phys"},
    {"Prawniczy", "+praw", "Law", "+law"},
    {"Militarny", "+milit", "Military", "+mil"},
    {"Architektoniczny", "+bud", "Architecture", "+arch"},
    {"Muzyczny", "+muz", "Music", "+mus"},
    {"Matematyczny", "+mat", "Mathematics", "+math"},
    {"Sportowy", "+sport", "Sport", "+sport"},
    {"Wulgarny", "+wulgar", "Vulgar", "+vulg"},
    {"Językowy", "+jęz", "Linguistics", "+ling"},
    {"Astronomiczny", "+astr", "Astronomy", "+astr"},
    {"Geologiczny", "+geolog", "Geology", "+geol"},
    {"Chemiczny", "+chem", "Chemistry", "+chem"},
    {"Archeologiczny", "+archeol", "Archaeology", "+archeol"},
    {"Biblijny", "+bibl", "Biblical", "+bibl"},
    {"Filozoficzny", "+filoz", "Philosophy", "+philos"},
    {"Handlowy", "+handl", "Commerce", "+comm"},
    {"Pogardliwy", "+pogard", "Pejorative", "+pej"},
    {"Żartobliwy", "+żart", "Humorous", "+hum"},
    {"Kulinarny", "+kulin", "Cooking", "+cook"},
    {"Pieszczotliwy", "+pieszcz", "Affectionate", "+affect"},
    {"Poetycki", "+poet", "Poetic", "+poet"},
    {"Religijny", "+rel", "Religion", "+rel"},
    {"Rolniczy", "+rol", "Agriculture", "+agr"},
    {"Przenośny", "+przen", "Figurative", "+fig"},
    {"Artystyczny", "+art", "Art", "+art"},
    {"Amerykański", "+amer", "American", "+amer"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Tranzytywny", "+t", "Transitive", "+t"},
    {"Nietranzytywny", "+n", "Intransitive", "+i"},
    {"Zwrotny", "+r", "Reflexive", "+r"},
    {"Alternatywny", "+alt", "Alternative", "+alt"},
    {"Złożony", "+złoż", "Compound", "+comp"},
    {"Typowy", nullptr, "Typical", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// Contexts 0 to 33 are plain ones, 34 is a gap, and from 35 on come the grammatical labels, which
// callers must ask for.
constexpr int kLastPlainContext = 33;
constexpr int kFirstGrammaticalContext = 35;

// Null gives an empty string, which lets the name tables mark a missing text with nullptr.
CString Cp1250(const char* utf8) { return utf8 ? CString(platform::Cp1250Literal(utf8)) : CString(); }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

} // namespace

// The exit code is captured by value because the call runs after this method has returned. Without
// an application object nothing happens.
void CAppUserInterface::EndProgram(int exitCode)
{
    // Queued: the event loop may not run yet, and exit() before it does nothing.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

// What the engine's load on the worker thread hands back.
struct CTranslatorApp::EngineLoadResult {
    bool failed = false;
    QString failure;          // the message of the engine's failure
    QString dictionaryError;  // the bilingual dictionaries that are missing
    std::vector<QString> translatorErrors;
    FstSndTrans* engToPol = nullptr;
    SndFstTrans* polToEng = nullptr;
    // Frees translators nobody has taken over. FinishEngineLoad sets both pointers to null when
    // the window adopts them, so they are not deleted twice.
    ~EngineLoadResult()
    {
        delete engToPol;
        delete polToEng;
    }
};

CTranslatorApp* AfxGetTranslatorApp() { return g_app; }
void SetTranslatorApp(CTranslatorApp* app) { g_app = app; }

CTranslatorApp::CTranslatorApp()
{
    // Every supported desktop counts as the new shell: the default GUI font.
    m_newShell = 1;
    m_stockGuiFont = m_newShell ? 17 : 12;
    m_ui = &g_messageBoxes;
    // Settings or an application object registered earlier are left in place; the destructor
    // likewise withdraws only what still points to this object.
    if (!GetAppSettings())
        SetAppSettings(&m_settings);
    if (!g_app)
        g_app = this;
}

CTranslatorApp::~CTranslatorApp()
{
    if (GetAppSettings() == &m_settings)
        SetAppSettings(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

void CTranslatorApp::SetExeDirectoryForTesting(const CString& folder) { g_exeDirectoryForTesting = folder; }

CString CTranslatorApp::GetExeDirectory()
{
    if (!g_exeDirectoryForTesting.IsEmpty())
        return platform::EnsureTrailingSlash(g_exeDirectoryForTesting);
    return platform::EnsureTrailingSlash(platform::GetExecutableDir());
}

// Has no trailing slash, unlike the folder from GetExeDirectory.
CString CTranslatorApp::GetDataDirectory() { return GetExeDirectory() + "data"; }

CString CTranslatorApp::GetStateDirectory()
{
    // Beside the settings store's folder: per user, writable, and set apart
    // for tests with the store's root.
    QDir folder(QStringFromPath(platform::Registry::GetRoot()));
    // The store's usual folder is ".../dravolin/registry": the state goes
    // into ".../dravolin"; a store root of another name holds it itself.
    if (folder.dirName() == QLatin1String("registry"))
        folder.cdUp();
    const QString path = folder.absolutePath();
    // Creates missing parent folders too, and changes nothing when the folder is already there.
    QDir().mkpath(path);
    return platform::EnsureTrailingSlash(PathFromQString(path));
}

// StartEngineLoad calls this on the worker thread, so nothing here may touch a window. A
// CException or std::exception that leaves it is turned into a failure message by the caller.
void CTranslatorApp::InitEngine(const CString& dataDirectory)
{
    // The language pair opens the bilingual dictionaries of both directions
    // through the registered factory; without it there is no dictionary.
    RegisterBilingualDictionary();
    auto* english = new CEngLanguageModule;
    auto* polish = new CPolLanguageModule;
    SetUpLanguagePair(dataDirectory, english, polish, kEngineLoadFlags);
    BuildCategoryNameIndex();
}

void CTranslatorApp::ReadGuiLang()
{
    CString value = AppProfile::GetProfileString(AppProfile::kSettingsSection, "GuiLang", "Polish");
    // Case does not matter, but any word other than Polish selects English. Without a stored entry
    // the default given above makes it Polish.
    m_interfacePolish = value.CompareNoCase("Polish") == 0 ? 1 : 0;
}

void CTranslatorApp::WriteGuiLang() const
{
    AppProfile::WriteProfileString(AppProfile::kSettingsSection, "GuiLang", m_interfacePolish ? "Polish" : "English");
}

const char* CTranslatorApp::GetLanguageLibraryName(bool polish) { return polish ? "dv_polish.so" : "dv_english.so"; }

bool CTranslatorApp::LoadInterfaceLibrary(bool polish)
{
    // The library's texts replace the program's own Polish ones.
    const CString path = GetExeDirectory() + GetLanguageLibraryName(polish);
    // A failure is reported here, so callers only have to decide how to go on.
    if (InterfaceText::LoadLibrary(path))
        return true;
    if (m_ui)
        m_ui->ShowError(InterfaceText::Format(7795, QStringFromPath(path)));
    return false;
}

bool CTranslatorApp::SwitchInterfaceLanguage(bool polish)
{
    // Loading comes first: if it fails, both the current language flag and the stored choice stay
    // as they were.
    if (!LoadInterfaceLibrary(polish))
        return false;
    m_interfacePolish = polish ? 1 : 0;
    WriteGuiLang();
    return true;
}

bool CTranslatorApp::IsKnownDocumentExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    // The dot is kept, so notes.txt is compared as .txt; a path without a dot is compared whole.
    const CString extension = dot >= 0 ? path.Mid(dot) : path;
    bool known = false;
    for (CFileType** (*make)() : {&MakeDocumentFileTypes, &MakeWordFileTypes}) {
        CFileType** types = make();
        // Ends at the null entry that closes the list, or at the first match.
        for (CFileType** t = types; t && *t && !known; ++t)
            known = extension.CompareNoCase((*t)->m_strExtension) == 0;
        // Runs for both lists even after a match in the first, so neither is left allocated. The
        // array itself is deleted separately from this call.
        FreeFileTypes(types);
        delete[] types;
    }
    return known;
}

bool CTranslatorApp::OpenDocumentFile(const CString& path)
{
    if (!IsKnownDocumentExtension(path)) {
        const QString question =
            Utf8("Wskazany plik jest nieznanego formatu.\nCzy na pewno chcesz otworzyć ten plik?");
        // With no interface to ask, a file of unknown format is refused.
        if (!m_ui || !m_ui->AskYesNo(question))
            return false;
    }
    if (!m_openDocument)
        return false;
    // Only a file that really opened enters the recent list.
    const bool opened = m_openDocument(path);
    if (opened)
        AddToRecentFiles(path);
    return opened;
}

void CTranslatorApp::OnFileNew()
{
    if (m_newDocument)
        m_newDocument();
}

namespace {
constexpr int kRecentFileLimit = 8;
} // namespace

// Keeps the newest path first. Adding C to A, B, C removes the old C and gives C, A, B.
void CTranslatorApp::AddToRecentFiles(const CString& path)
{
    for (int i = 0; i < m_recentFiles.GetSize(); ++i) {
        if (m_recentFiles[i] == path) {
            m_recentFiles.RemoveAt(i);
            break;
        }
    }
    m_recentFiles.InsertAt(0, path);
    // The oldest entries are at the end, so they are the ones dropped.
    while (m_recentFiles.GetSize() > kRecentFileLimit)
        m_recentFiles.RemoveAt(m_recentFiles.GetSize() - 1);
}

namespace {
constexpr const char* kRecentFileSection = "Recent File List";
// Should stay in step with kRecentFileLimit: a longer list in memory would lose its tail when
// saved.
constexpr int kRecentFileCount = 8;
} // namespace

// Entries are numbered from File1. Empty ones are skipped and the rest close up: a path in File1
// and File3 only gives list positions 0 and 1.
void CTranslatorApp::LoadRecentFiles()
{
    m_recentFiles.RemoveAll();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const CString entry = "File" + CString(std::to_string(i).c_str());
        const CString path = AppProfile::GetProfileString(kRecentFileSection, entry, "");
        if (!path.IsEmpty())
            m_recentFiles.Add(path);
    }
}

void CTranslatorApp::SaveRecentFiles() const
{
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const CString entry = "File" + CString(std::to_string(i).c_str());
        // Slots past the end of the list are written empty, so paths from a longer earlier list do
        // not come back. With three files, File4 to File8 are blanked.
        const CString path = i <= m_recentFiles.GetSize() ? m_recentFiles[i - 1] : CString();
        AppProfile::WriteProfileString(kRecentFileSection, entry, path);
    }
}

// The result tells whether the id belongs to the recent-file menu, not whether a file opened: an
// id in range with no entry behind it still returns true.
bool CTranslatorApp::OnOpenRecentFile(UINT id)
{
    if (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST)
        return false;
    const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    if (index >= m_recentFiles.GetSize())
        return true;
    // A copy is needed, because a successful open moves the path to the front and changes what
    // this index refers to.
    const CString path = m_recentFiles[index];
    // A refused question about an unknown format counts as a failure too, and removes the entry.
    if (!OpenDocumentFile(path)) {
        // Searched by path and not by the old index, so the right entry goes even if the list
        // changed during the attempt.
        for (int i = 0; i < m_recentFiles.GetSize(); ++i) {
            if (m_recentFiles[i] == path) {
                m_recentFiles.RemoveAt(i);
                break;
            }
        }
    }
    return true;
}

bool CTranslatorApp::IsRecentFileMenuEnabled() const
{
    return m_recentFiles.GetSize() > 0 && !m_recentFiles[0].IsEmpty();
}

void CTranslatorApp::OnAppAbout()
{
    CAboutDlg dialog(m_interfacePolish != 0, nullptr);
    dialog.exec();
}

CString CTranslatorApp::GetHelpFilePath() const
{
    return GetExeDirectory() + (m_interfacePolish ? "DV_pl.chm" : "DV_en.chm");
}

CString CTranslatorApp::GetHelpTopic() const
{
    return m_interfacePolish ? "::\\dv_pl\\DV32index.html" : "::\\dv_en\\DV32index.html";
}

void CTranslatorApp::OnHelpTopics()
{
    if (!m_ui)
        return;
    // Help pages in HTML beside the program, when they are installed.
    const CString html = GetExeDirectory() + (m_interfacePolish ? "help/pl/index.html" : "help/en/index.html");
    // The second source is tried only when the first is refused. The built-in interface turns down
    // the .chm path, so that call serves an interface with its own help viewer.
    if (m_ui->ShowHelp(html, CString()) || m_ui->ShowHelp(GetHelpFilePath(), GetHelpTopic()))
        return;
    m_ui->ShowInformation(InterfaceText::Format(15302, QStringFromPath(html)));
}

// Several categories share one name: 18, 19 and 21 all give 14101, the noun. Categories not listed
// give 14100, so there is always a name to show.
UINT CTranslatorApp::PartOfSpeechNameId(int category)
{
    switch (category) {
    case 12: return 14102;
    case 18: case 19: case 21: return 14101;
    case 28: case 29: case 31: return 14103;
    case 35: case 36: case 38: return 14104;
    case 51: return 14106;
    case 55: return 14108;
    case 57: return 14109;
    case 58: return 14107;
    case 59: return 14110;
    default: return 14100;
    }
}

// Finer than the full names: category 25 has the short form 14211, while its full name is the
// general 14100. An unlisted category gives 0, an id absent from the table, and so an empty text.
UINT CTranslatorApp::PartOfSpeechAbbrevId(int category)
{
    switch (category) {
    case 12: return 14201;
    case 18: case 19: case 21: return 14200;
    case 25: return 14211;
    case 26: return 14205;
    case 27: return 14217;
    case 28: case 29: case 31: return 14203;
    case 35: case 36: case 38: return 14204;
    case 46: return 14212;
    case 47: return 14219;
    case 48: return 14218;
    case 51: return 14206;
    case 55: return 14208;
    case 57: return 14209;
    case 58: return 14207;
    case 59: return 14210;
    case 60: return 14215;
    case 372: return 14216;
    case 0x20100002: return 14211;
    default: return 0;
    }
}

CString CTranslatorApp::LoadNameString(UINT id, bool polish)
{
    for (const NameString& s : kNameStrings)
        if (s.id == id)
            return Cp1250(polish ? s.polish : s.english);
    return CString();
}

CString CTranslatorApp::GetPartOfSpeechName(int categoryId, int languageId) const
{
    // The mapper is optional; without it the id is taken as a category number directly, and the
    // language has no effect.
    const int category = m_posMapper ? m_posMapper(categoryId, languageId) : categoryId;
    return LoadNameString(PartOfSpeechNameId(category), m_interfacePolish != 0);
}

CString CTranslatorApp::GetPartOfSpeechAbbrev(int categoryId, int languageId) const
{
    const int category = m_posMapper ? m_posMapper(categoryId, languageId) : categoryId;
    return LoadNameString(PartOfSpeechAbbrevId(category), m_interfacePolish != 0);
}

CString CTranslatorApp::GetContextName(int context, bool allowGrammatical) const
{
    if (context < 0 || context >= kContextCount)
        return CString();
    // Context 34 is refused in every case. Context 36 gives Intransitive in English when
    // grammatical labels are allowed, and an empty string otherwise.
    if (context > kLastPlainContext && (context < kFirstGrammaticalContext || !allowGrammatical))
        return CString();
    const ContextNames& names = kContexts[context];
    return Cp1250(m_interfacePolish ? names.polish : names.english);
}

CString CTranslatorApp::GetContextAbbrev(int context, bool allowGrammatical) const
{
    if (context < 0 || context >= kContextCount)
        return CString();
    if (context > kLastPlainContext && (context < kFirstGrammaticalContext || !allowGrammatical))
        return CString();
    const ContextNames& names = kContexts[context];
    // Context 40 has a name but no abbreviation; its null pointer becomes an empty string.
    return Cp1250(m_interfacePolish ? names.polishAbbrev : names.englishAbbrev);
}

bool CTranslatorApp::EnterSingleInstance()
{
    try {
        // Kept in a member because the counter must stay open while the program runs;
        // LeaveSingleInstance drops it.
        if (!m_instanceCounter)
            m_instanceCounter = std::make_unique<platform::SharedCounter>(kInstanceCounterName, 1);
        // The counter starts at 1: the first instance takes it to 0 and goes on, a second takes it
        // to -1 and is refused.
        if (m_instanceCounter->Decrement() < 0) {
            // Gives back the step just taken, so a refused start leaves the count as it found it.
            m_instanceCounter->Increment();
            if (m_ui)
                m_ui->ShowInformation(QString::fromUtf8("%1 jest już uruchomiony.").arg(Utf8(kProgramTitle)));
            return false;
        }
    } catch (CException* e) {
        // Without a usable counter folder the program runs without the check.
        e->Delete();
    }
    return true;
}

void CTranslatorApp::LeaveSingleInstance() { m_instanceCounter.reset(); }

void CTranslatorApp::SetSpeech(std::unique_ptr<CSpeech> speech)
{
    m_speech = std::move(speech);
}

// Returns false when another instance is running or the main window cannot be created. Only the
// first argument is used, as a file to open. A failing engine does not show in the result, since
// its load is still running when this method returns.
bool CTranslatorApp::InitInstance(const QStringList& arguments)
{
    // Standard buttons of every message box speak the interface language.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        InstallDialogButtonTexts(*application);

    // The speech object exists from the start; its synthesizer and audio
    // output open when speech is first asked for.
    m_speech = std::make_unique<CSpeech>();
    m_speech->InitLater([] { return platform::CreateSpeechVoice(); }, platform::SpeechEngineBuiltIn(),
                        [this] { OnSpeechStarted(); });
    // A first value only; OnSpeechStarted sets it again once the synthesizer has been started.
    m_settings.m_speechAvailable = m_speech->IsAvailable() ? 1 : 0;
    CSpeech::SetApplicationSpeech(m_speech.get());
    // The settings store loads and saves the voice, rate, volume and format.
    m_speechSettings = std::make_unique<CSpeechSettingsAdapter>(*m_speech);
    // Attached before LoadAll, so the adapter is in place when the settings are read.
    m_settings.SetSpeech(m_speechSettings.get());

    {
        // The settings are read under one lock of the store, and the
        // defaults a first start writes back go in one save.
        platform::RegistryHold hold;
        AppProfile::CProfileBatch batch;
        m_settings.LoadAll();
        LoadRecentFiles();
        ReadGuiLang();
    }
    // The program's own texts are Polish, so that is the language left when the library cannot be
    // loaded.
    if (!LoadInterfaceLibrary(m_interfacePolish != 0))
        m_interfacePolish = 1;

    // Placed before the splash and the main window, so a second instance shows nothing but its
    // message.
    if (!EnterSingleInstance())
        return false;

    std::unique_ptr<CSplashWindow> splash =
        CreateSplashWindow(m_settings.m_showSplashScreen != 0, GetExeDirectory() + "data/splash.bmp");

    {
        // The window and its first document read settings of their own (bars,
        // fonts): under one lock of the store as well. Opening a file named
        // on the command line may ask a question, so it comes after.
        platform::RegistryHold hold;
        AppProfile::CProfileBatch batch;
        m_mainFrame = new CMainFrame(*this);
        // The window is created without translators; AdoptTranslators supplies them when the
        // engine is up.
        m_mainFrame->SetTranslatorsLater();
        if (!m_mainFrame->Create()) {
            delete m_mainFrame;
            // Reset to null because ExitInstance deletes this pointer as well.
            m_mainFrame = nullptr;
            return false;
        }
        m_mainFrame->setAcceptDrops(true);
        // An empty document is opened only when no file was named.
        if (arguments.isEmpty())
            OnFileNew();
    }
    if (!arguments.isEmpty())
        OpenDocumentFile(PathFromQString(arguments.front()));

    const bool maximize = m_settings.m_rememberSizes && m_settings.m_wndMaximized;
    // The splash goes before the main window appears, so the two are not on screen together.
    splash.reset();
    if (maximize)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->show();

    // Started after the window is shown, so the user does not wait for the dictionaries to see it.
    StartEngineLoad();
    if (m_settings.m_speechAvailable && m_settings.m_speakWelcomeMessage) {
        // Once the window is up: starting the synthesizer takes a while.
        QTimer::singleShot(0, m_mainFrame, [this] {
            // The speech object can be replaced or released before the timer fires. The timer is
            // bound to the main window, so deleting the window cancels the greeting.
            if (m_speech)
                m_speech->Speak(QStringFromCp1250(m_settings.m_welcomeMessage).toStdU16String());
        });
    }
    return true;
}

void CTranslatorApp::StartEngineLoad()
{
    // The worker writes through a plain pointer to this object, so it must live until the worker
    // has ended.
    m_engineLoad = std::make_unique<EngineLoadResult>();
    m_engineLoader = std::make_unique<CEngineLoader>();
    // The worker touches the engine only: the windows learn of the result in
    // FinishEngineLoad, on this thread.
    m_engineLoader->Start(
        [result = m_engineLoad.get(), data = GetDataDirectory()] {
            // Failures are stored as text, since an exception must not leave the worker thread and
            // messages belong to the main thread.
            try {
                InitEngine(data);
            } catch (CException* e) {
                char message[512] = {};
                e->GetErrorMessage(message, sizeof message);
                // The exception is deleted only after its message has been copied out.
                e->Delete();
                result->failed = true;
                result->failure = QString::fromLocal8Bit(message);
                return;
            } catch (const std::exception& e) {
                result->failed = true;
                result->failure = QString::fromLocal8Bit(e.what());
                return;
            }
            // Without its bilingual dictionary the engine leaves the words
            // as they are: said with the other start-up failures.
            if (!GetBilingualDictionaryError().IsEmpty())
                result->dictionaryError = QStringFromCp1250(GetBilingualDictionaryError());
            // Reached only when InitEngine succeeded. A translator that fails here adds its own
            // message and does not mark the whole load as failed.
            CMainFrame::MakeTranslators(data, result->engToPol, result->polToEng, result->translatorErrors);
            // User-dictionary entries name lexemes by text; the lexicons are up now.
            if (CUserDataManager* userData = GetUserDataManager())
                userData->GetDictionaries().ResolveLexemeIds();
        },
        [this] { return FinishEngineLoad(); });
}

// Returns true when the engine can be used, even if a dictionary or a translator reported an
// error.
bool CTranslatorApp::FinishEngineLoad()
{
    EngineLoadResult& result = *m_engineLoad;
    if (result.failed) {
        // The engine's data could not be loaded: said, and the program ends.
        if (m_ui) {
            m_ui->ShowError(result.failure);
            // Asked for after the message has been shown. m_engineUp stays false on this path, so
            // ExitInstance does not release a language pair that was never completed.
            m_ui->EndProgram(1);
        }
        return false;
    }
    m_engineUp = true;
    // Ownership passes to the window and the result is left with null pointers. Without a window
    // they stay in the result, whose destructor frees them.
    if (m_mainFrame)
        m_mainFrame->AdoptTranslators(std::exchange(result.engToPol, nullptr), std::exchange(result.polToEng, nullptr));
    if (m_ui) {
        if (!result.dictionaryError.isEmpty())
            m_ui->ShowError(result.dictionaryError);
        for (const QString& error : result.translatorErrors)
            m_ui->ShowError(error);
    }
    return true;
}

bool CTranslatorApp::IsEngineLoading() const { return m_engineLoader && m_engineLoader->IsLoading(); }

// Returns at once when no load was ever started.
void CTranslatorApp::WaitForEngine()
{
    if (m_engineLoader)
        m_engineLoader->Wait();
}

void CTranslatorApp::OnSpeechStarted()
{
    // Starting the synthesizer can change availability, so the value from InitInstance is
    // replaced.
    m_settings.m_speechAvailable = m_speech && m_speech->IsAvailable() ? 1 : 0;
    // The stored speech values were read before the engine's defaults were
    // known: read again, now with them.
    m_settings.LoadSpeechSettings();
}

int CTranslatorApp::ExitInstance()
{
    // A load still running ends first: the engine is released below. Its
    // errors are not shown any more.
    if (m_engineLoader && m_engineLoader->IsLoading()) {
        CAppUserInterface* ui = m_ui;
        // FinishEngineLoad tests m_ui before messages and before EndProgram, so null silences both
        // during the wait. The pointer is put back afterwards.
        m_ui = nullptr;
        m_engineLoader->Wait();
        m_ui = ui;
    }
    // The loader goes before the result, because its worker writes into that result.
    m_engineLoader.reset();
    m_engineLoad.reset();
    WriteGuiLang();
    SaveRecentFiles();
    // Deleted while the engine is still up, since the window was given the translators built on
    // it.
    delete m_mainFrame;
    m_mainFrame = nullptr;
    // The settings let go of the adapter before it is destroyed, and the adapter goes before the
    // speech object it was built on.
    m_settings.SetSpeech(nullptr);
    m_speechSettings.reset();
    // Skipped when the load failed or never finished.
    if (m_engineUp) {
        ReleaseLanguagePair();
        m_engineUp = false;
    }
    // Cleared before the object is destroyed, so ApplicationSpeech does not hand out a dangling
    // pointer.
    CSpeech::SetApplicationSpeech(nullptr);
    m_speech.reset();
    // Given up last, once the language and the recent files have been written.
    LeaveSingleInstance();
    return 0;
}
