// CDictConverterDlg: the steps of the converter wizard, the three conversions
// of older user dictionaries and the default windows of the wizard.
#include "DictConverter.h"

#include "ConvertEntry.h"
#include "CodePage.h"
#include "FileTypes.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Path.h"
#include "Registry.h"
#include "ShellUtils.h"
#include "StrException.h"
#include "UserDictEntryDlg.h"
#include "UserDictionary.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Message of the exception that a target file could not be written.
constexpr const char* kTargetError = "TargetError";

// These two texts are passed to CUserDictionary::Load by each of the three conversions.
const char* BadFormatText() { return CP1250("--- blad formatu słownika ---"); }
const char* MissingText() { return CP1250("--- brak pliku słownika ---"); }
const char* ReadingText() { return CP1250("Wczytuję konwertowany słownik..."); }
const char* ProgressText() { return CP1250("Postęp konwersji. Proszę czekać..."); }

// Texts held in a CString are in the Windows code page; they pass through here before Qt shows
// them.
QString ToQt(const CString& text) { return QString::fromStdString(platform::ToUtf8(text.str())); }

struct Product {
    const char* name;
    const char* key;
    const char* extension;
    const char* description;  // UTF-8
};
// The order is fixed: m_kind counts these rows from 1, and Convert picks the conversion by it.
// Kinds 1 and 3 are record files, 2 is the older text format and 4 the .wra format.
const Product kProducts[4] = {
    {"Dravolin 2", "SOFTWARE\\Korvalen\\Dravolin 2", ".dct", "Słownik użytkownika DV 2  (*.dct)"},
    {"Dravolin 3", "SOFTWARE\\Korvalen\\Dravolin 3", ".dvu", "Słownik użytkownika DV 3 (*.dvu)"},
    {"Wirnalo - Angielski", "SOFTWARE\\Korvalen\\Wirnalo - Angielski", ".dct",
     "Słownik użytkownika WR - Angielski (*.dct)"},
    {"Wirnalo 2 - Angielski", "SOFTWARE\\Korvalen\\Wirnalo 2 - Angielski", ".wra",
     "Słownik użytkownika WR 2 - Angielski (*.wra)"},
};

// These four texts also serve as keys: Accept finds the choice by comparing the selected row with
// them, so they must stay different from one another. The two ending in "..." lead to a file
// prompt, the other two to a fixed path.
const char* ChosenPolEng() { return CP1250("wskazany słownik polsko-angielski ..."); }
const char* ChosenEngPol() { return CP1250("wskazany słownik angielsko-polski ..."); }
const char* DefaultEngPol() { return CP1250("domyślny słownik angielsko-polski"); }
const char* DefaultPolEng() { return CP1250("domyślny słownik polsko-angielski"); }

CString DefaultFile(const CString& folder, bool engPol)
{
    return platform::NormalizeSlashes(folder + (engPol ? "\\Data\\AngPol\\AngPolUser.dct" : "\\Data\\PolAng\\PolAngUser.dct"));
}

// A file type built from its parts; freed by the list holder.
CFileType* MakeType(const char* extension, const char* descriptionUtf8)
{
    auto* type = new CFileType(0);
    type->m_strExtension = extension;
    type->m_strDescription = CP1250(descriptionUtf8);
    return type;
}

// Owns the types it holds and deletes them when it goes out of scope, after the prompt has
// returned.
struct FileTypeList {
    std::vector<CFileType*> types;
    ~FileTypeList()
    {
        for (CFileType* t : types)
            delete t;
    }
    CFileType* const* Get()
    {
        // The prompt takes a null-terminated array. The null is added once, so all types must be
        // in the list before the first call; one added later would stand behind the terminator.
        if (types.empty() || types.back())
            types.push_back(nullptr);
        return types.data();
    }
};

// Both loaded modules are searched, since the dictionary's source language may be the program's
// target language. With neither in that language the result is null and the converted words get no
// ids.
CAbstractTagger* TaggerOf(int language)
{
    for (CLanguageModule* module : {GetSourceLanguageModule(), GetTargetLanguageModule()})
        if (module && module->GetLanguageId() == language)
            return module->GetTagger();
    return nullptr;
}

}  // namespace

// ---- step dialog models -------------------------------------------------------------

CConvertSourceKindDlg::CConvertSourceKindDlg()
{
    for (const Product& product : kProducts)
        m_items.push_back(product.name);
}

CConvertSourceFileDlg::CConvertSourceFileDlg(bool polEng, bool engPol) : hasDefaultPolEng(polEng), hasDefaultEngPol(engPol)
{
    // The two choices that ask for a file are in the list in any case; a default dictionary is
    // offered only if its file was found.
    m_items = {ChosenPolEng(), ChosenEngPol()};
    if (polEng)
        m_items.push_back(DefaultPolEng());
    if (engPol)
        m_items.push_back(DefaultEngPol());
    // After sorting, a row's position no longer tells which choice it is, so both the preselection
    // below and Accept go by the text.
    std::sort(m_items.begin(), m_items.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // Preselected is the English-Polish default, failing that the Polish-English default, failing
    // that the prompt for an English-Polish file.
    const char* preferred = engPol ? DefaultEngPol() : polEng ? DefaultPolEng() : ChosenEngPol();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == preferred)
            m_selected = static_cast<int>(i);
}

// Sets 1 or 2 for a default file and 3 or 4 for one to be prompted for. The odd numbers are
// English-Polish, which ConvertDctFile relies on.
void CConvertSourceFileDlg::Accept()
{
    m_choice = 0;
    // With no valid row the choice stays 0, which ChooseSource treats like a cancelled step.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return;
    const CString& text = m_items[static_cast<size_t>(m_selected)];
    m_choice = text == DefaultEngPol() ? 1 : text == DefaultPolEng() ? 2 : text == ChosenEngPol() ? 3
               : text == ChosenPolEng() ? 4 : 0;
}

// ---- wizard ---------------------------------------------------------------------------

CDictConverterDlg::CDictConverterDlg(QWidget* parent, CDictConverterHost* host)
    : m_parent(parent), m_host(host ? host : &GetDefaultDictConverterHost())
{
}

CString CDictConverterDlg::GetProductKey(int kind)
{
    return kind >= 1 && kind <= 4 ? CString(kProducts[kind - 1].key) : CString();
}

CString CDictConverterDlg::GetPathFileName(const CString& path) { return platform::GetFileName(platform::NormalizeSlashes(path)); }

void CDictConverterDlg::OnInitDialog()
{
    m_infoText = CP1250(
        "Narzędzie pozwala na konwersję słowników użytkownika obsługiwanych przez programy:\n - Dravolin 2\n"
        " - Dravolin 3\n - Wirnalo - Angielski\n - Wirnalo 2 - Angielski\n\ndo wersji słownika obsługiwanej "
        "przez program \n\nDravolin 3.2");
}

// The final range check matters: ChooseSourceFile indexes kProducts with m_kind - 1.
bool CDictConverterDlg::ChooseSourceKind()
{
    CConvertSourceKindDlg dlg;
    if (!m_host->RunSourceKind(m_parent, dlg))
        return false;
    dlg.Accept();
    m_kind = dlg.m_kind;
    return m_kind >= 1 && m_kind <= 4;
}

// Any failure gives an empty path rather than an error; the default files are then simply looked
// for without a folder in front.
CString CDictConverterDlg::ReadInstallPath() const
{
    platform::RegKey key;
    if (key.Open(platform::Hive::LocalMachine, GetProductKey(m_kind), platform::RegRead) != platform::RegSuccess)
        return CString();
    CString value;
    if (key.QueryStringValue("DestinationPath", value) != platform::RegSuccess)
        return CString();
    // A value of 260 characters or more is cut to its first 259.
    return value.GetLength() >= 260 ? value.Left(259) : value;
}

bool CDictConverterDlg::ChooseSource(const CString& folder)
{
    // These kinds have no default files to offer, so the step is skipped; 5 sends OnOK on to the
    // file prompt.
    if (m_kind == 2 || m_kind == 4) {
        m_sourceChoice = 5;
        return true;
    }
    CString engPol = DefaultFile(folder, true);
    CString polEng = DefaultFile(folder, false);
    CConvertSourceFileDlg dlg(platform::FileExists(polEng), platform::FileExists(engPol));
    if (!m_host->RunSourceFile(m_parent, dlg))
        return false;
    dlg.Accept();
    if (dlg.m_choice == 0)
        return false;
    m_sourceChoice = dlg.m_choice;
    // Choices 3 and 4 set no path here; ChooseSourceFile fills it in.
    if (m_sourceChoice == 1)
        m_sourcePath = engPol;
    else if (m_sourceChoice == 2)
        m_sourcePath = polEng;
    return true;
}

bool CDictConverterDlg::ChooseSourceFile(const CString& folder)
{
    FileTypeList types;
    const Product& product = kProducts[m_kind - 1];
    types.types.push_back(MakeType(product.extension, product.description));
    types.types.push_back(MakeType(".*", "Wszystkie pliki (*.*)"));
    // The true asks for an existing file to open; ChooseTargetFile passes false for a file to
    // save.
    return m_host->PromptFile(m_parent, folder, m_sourcePath, CP1250("Wybierz słownik poddawany konwersji"), true,
                              types.Get());
}

bool CDictConverterDlg::ChooseTargetFile()
{
    FileTypeList types;
    types.types.push_back(MakeType(".dvu", "Słownik użytkownika (*.dvu)"));
    if (!m_host->PromptFile(m_parent, CString(), m_targetPath, CP1250("Ustal plik przekonwertowanego słownika"),
                            false, types.Get()))
        return false;
    m_targetName = GetPathFileName(m_targetPath);
    return true;
}

// Each step needs the one before: the kind selects the registry key, the key gives the folder, and
// the folder gives the default files. Cancelling any step returns before anything is written.
void CDictConverterDlg::OnOK()
{
    if (!ChooseSourceKind())
        return;
    CString folder = ReadInstallPath();
    if (!ChooseSource(folder))
        return;
    if (m_sourceChoice >= 3 && !ChooseSourceFile(folder))
        return;
    m_sourceName = GetPathFileName(m_sourcePath);
    if (!ChooseTargetFile())
        return;
    // Converting a file onto itself would destroy it before it is read.
    if (IsSameFile(m_sourcePath, m_targetPath)) {
        m_host->ShowMessage(m_parent, CP1250("Plik przekonwertowanego słownika musi być innym plikiem niż "
                                             "słownik poddawany konwersji."),
                            true);
        return;
    }
    Convert();
}

// When both files exist the file system is asked, so two spellings or links to one file are
// recognised. A target that does not exist yet can only be compared by path, after "." and ".."
// are resolved. The error argument keeps these calls from throwing on file system errors.
bool CDictConverterDlg::IsSameFile(const CString& first, const CString& second)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path a(first.GetString());
    const fs::path b(second.GetString());
    if (fs::exists(a, error) && fs::exists(b, error))
        return fs::equivalent(a, b, error);
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// Turns any status but udsOk into the exception for which Convert shows the target's path.
void CDictConverterDlg::SaveTarget(CUserDictionary& dictionary, const CUserDictLanguages& languages)
{
    // Save writes a temporary file beside the target and renames it at the end.
    if (dictionary.Save(m_targetPath, languages) != udsOk)
        throw new CStrException(kTargetError);
}

// Runs the conversion in the calling thread, with the progress window kept alive by the event
// processing the conversions do between entries. Problems come back as CStrException pointers and
// are told apart by their message text.
void CDictConverterDlg::Convert()
{
    std::unique_ptr<CConvertProgress> progress(m_host->CreateProgress(m_parent));
    // The stop button stays off until the chosen conversion turns it on.
    progress->EnableStop(false);
    progress->SetStatus(CP1250("Inicjuję konwersję słowników..."));
    // While the conversion processes events, clicks are delivered too; disabling the controls
    // keeps a second conversion from being started inside the first.
    m_host->EnableConverter(m_parent, false);
    try {
        if (m_kind == 1 || m_kind == 3)
            ConvertDctFile(*progress);
        else if (m_kind == 4)
            ConvertWraFile(*progress);
        else if (m_kind == 2)
            ConvertOldTextFile(*progress);
        progress->Finish();
        // A stopped conversion returns normally, so the request is checked here to choose the
        // message.
        if (progress->IsStopRequested())
            m_host->ShowMessage(m_parent, CP1250("Konwersję przerwano na życzenie użytkownika."), true);
        else
            m_host->ShowMessage(m_parent, CP1250("Konwersja zakończyła się pomyślnie."), false);
    } catch (CStrException* e) {
        // The exception was made with new and belongs to this handler; its message is copied
        // before it is deleted.
        const CString message = e->GetMessage();
        delete e;
        if (message == "UserDictError") {
            m_host->ShowMessage(m_parent, CP1250("Podczas odczytu słownika użytkownika wystąpił błąd."), false);
        } else if (message == kTargetError) {
            CString text;
            text.Format(CP1250("Nie można zapisać pliku \"%s\"."),
                        Cp1250FromQString(QStringFromPath(m_targetPath)).GetString());
            m_host->ShowMessage(m_parent, text, true);
        }
    }
    m_host->EnableConverter(m_parent, true);
}

// Works in two stages: the records become lines of the current format in a file beside the target,
// then that file is loaded as a dictionary, given its lexeme ids and saved as the target.
int CDictConverterDlg::ConvertDctFile(CConvertProgress& progress)
{
    // Choices 1 and 3 are the English-Polish ones. The direction comes from the user's choice and
    // not from the file.
    bool engPol = m_sourceChoice == 1 || m_sourceChoice == 3;
    int sourceLanguage = engPol ? kLanguageEnglish : kLanguagePolish;
    int targetLanguage = engPol ? kLanguagePolish : kLanguageEnglish;
    // The lines go to a file beside the target; the target itself is written
    // only once the whole dictionary is read, so a failure leaves it as it was.
    const CString linesPath = m_targetPath + ".tmp";
    std::unique_ptr<FILE, int (*)(FILE*)> target(std::fopen(linesPath, "wb"), &std::fclose);
    if (!target)
        throw new CStrException(kTargetError);
    struct RemoveLines {
        CString path;
        ~RemoveLines() { std::remove(path.GetString()); }
    } removeLines{linesPath};
    CAbstractTagger* sourceAnalyser = TaggerOf(sourceLanguage);
    CAbstractTagger* targetAnalyser = TaggerOf(targetLanguage);
    progress.EnableStop(true);
    progress.SetStatus(ReadingText());
    CConvertEntryTable table;
    table.ReadRecordFile(m_sourcePath);
    progress.SetRange(table.GetCount());
    progress.SetStatus(ProgressText());
    std::string header = "//DV3UserDictionary ver.2.0\r\n//";
    header += engPol ? "EngPol" : "PolEng";
    header += "\r\n//";
    header += CP1250("Nowy słownik...");
    header += "\r\n\r\n";
    // From the first failed write on, written stays false and the && skips further writes; the
    // failure is reported after the loop.
    bool written = std::fwrite(header.data(), 1, header.size(), target.get()) == header.size();
    for (int i = 0; i < table.GetCount(); ++i) {
        CString source, translation, line;
        int code = 0;
        table.GetEntry(i, source, translation, code);
        // For a part of speech that is not carried over the line comes back empty, so only a line
        // break is written.
        FormatConvertedEntry(line, source, translation, code, sourceAnalyser, targetAnalyser);
        line += "\r\n";
        written = written && std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), target.get()) ==
                                 static_cast<size_t>(line.GetLength());
        // Counting from 1 makes the bar reach its upper end with the last entry.
        progress.SetPosition(i + 1);
        progress.PumpMessages();
        // Stopping only leaves the loop: the lines written so far are still loaded and saved as
        // the target.
        if (progress.IsStopRequested())
            break;
    }
    // release() keeps the holder from closing the file a second time. fclose stands first so that
    // it runs even after a failed write, and its result counts because buffered bytes may fail
    // only then. The file has to be closed before Load reads it.
    written = std::fclose(target.release()) == 0 && written;
    if (!written)
        throw new CStrException(kTargetError);
    CUserDictionary dictionary;
    const int status = dictionary.Load(linesPath, kLanguageEnglish, kLanguagePolish, 0, BadFormatText(), MissingText());
    // Malformed lines are accepted here, unlike in ConvertOldTextFile, where any status but 0 ends
    // the conversion.
    if (status != udsOk && status != udsMalformedLines)
        throw new CStrException(kTargetError);
    dictionary.ResolveLexemeIds();
    SaveTarget(dictionary, dictionary.GetLanguages());
    return 1;
}

// The direction selects the list of names, as the older files name the parts of speech in the
// language of the source.
void CDictConverterDlg::ReadPartOfSpeechFromFile(CUserDictEntry& entry, const CString& path, bool englishSource)
{
    ::ReadPartOfSpeechFromFile(entry, path, GetOldPartOfSpeechNames(englishSource));
}

// Loads the file as a dictionary, then goes through the same file again for each entry to find its
// part-of-speech name, and saves the changed entries to the target.
int CDictConverterDlg::ConvertOldTextFile(CConvertProgress& progress)
{
    progress.EnableStop(true);
    progress.SetStatus(ReadingText());
    CUserDictionary dictionary;
    if (dictionary.Load(m_sourcePath, kLanguageEnglish, kLanguagePolish, 0, BadFormatText(), MissingText()) != 0)
        throw new CStrException("UserDictError");
    bool english = GetUserDictDirectionCode(dictionary.GetSourceLanguage(), dictionary.GetTargetLanguage()) ==
                   kUserDictEngPol;
    progress.SetRange(dictionary.GetEntryCount());
    progress.SetStatus(ProgressText());
    for (int i = 0; i < dictionary.GetEntryCount(); ++i) {
        ReadPartOfSpeechFromFile(*dictionary.GetEntry(i), m_sourcePath, english);
        progress.SetPosition(i + 1);
        progress.PumpMessages();
        // Returning here skips SaveTarget, so a stopped conversion writes no target.
        if (progress.IsStopRequested())
            return 1;
    }
    // The languages are copied so that the format can be set to 0 for saving; the direction stays
    // that of the source file.
    CUserDictLanguages languages = dictionary.GetLanguages();
    languages.m_format = 0;
    SaveTarget(dictionary, languages);
    return 1;
}

int CDictConverterDlg::ConvertWraFile(CConvertProgress& progress)
{
    progress.EnableStop(true);
    progress.SetStatus(ReadingText());
    CUserDictionary source;
    source.Load(m_sourcePath, kLanguageEnglish, kLanguagePolish, 1, BadFormatText(), MissingText());
    bool english = GetUserDictDirectionCode(source.GetSourceLanguage(), source.GetTargetLanguage()) == kUserDictEngPol;
    // Done on the source dictionary before the loop, so the entries handed to the target come
    // after this step.
    source.ResolveLexemeIds();
    CUserDictionary target;
    CUserDictLanguages languages = source.GetLanguages();
    languages.m_format = 0;
    target.SetDescription(source.GetDescription());
    target.SetPath(m_targetPath);
    progress.SetRange(source.GetEntryCount());
    progress.SetStatus(ProgressText());
    for (int i = 0; i < source.GetEntryCount(); ++i) {
        CUserDictEntry& entry = *source.GetEntry(i);
        // The part of speech has to be set before AddEntry, which passes the entry on to the
        // target dictionary.
        ReadPartOfSpeechFromFile(entry, m_sourcePath, english);
        target.AddEntry(entry, true);
        progress.SetPosition(i + 1);
        progress.PumpMessages();
        // The entries gathered so far are dropped with the local target dictionary; nothing has
        // been saved yet.
        if (progress.IsStopRequested())
            return 1;
    }
    SaveTarget(target, languages);
    return 1;
}

// ---- default windows --------------------------------------------------------------------

namespace {

// The window is shown without a modal loop of its own, so it repaints and takes clicks only while
// events are processed. A click on the stop button merely sets a flag; the conversion loops ask
// for it after each entry.
class CConvertProgressDlg : public QDialog, public CConvertProgress {
public:
    explicit CConvertProgressDlg(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(ToQt(CP1250("Konwersja słownika źródlowego")));
        auto* layout = new QVBoxLayout(this);
        m_status = new QLabel(ToQt(CP1250("Proszę czekać...")), this);
        m_bar = new QProgressBar(this);
        m_stop = new QPushButton("&Przerwij", this);
        layout->addWidget(m_status);
        layout->addWidget(m_bar);
        layout->addWidget(m_stop);
        // One button does two jobs: before Finish it asks for a stop, afterwards it closes the
        // window. It only hides the window, because Convert still owns the object and deletes it.
        connect(m_stop, &QPushButton::clicked, this, [this] {
            if (m_finished) {
                hide();
                return;
            }
            m_stopRequested = 1;
            m_stop->setEnabled(false);
        });
        show();
    }
    void SetStatus(const CString& text) override
    {
        m_status->setText(ToQt(text));
        // Lets the new text appear before the caller goes on to a long step such as loading the
        // file.
        QApplication::processEvents();
    }
    void Finish() override
    {
        // Set before events are processed, so a click from here on closes the window and is not
        // taken as a request to stop. The button is enabled again, as an earlier stop may have
        // disabled it.
        m_finished = true;
        m_stop->setEnabled(true);
        m_stop->setText("Zamknij");
        QApplication::processEvents();
    }
    // For an empty dictionary the upper bound is 0, and Qt then shows a busy indicator instead of
    // a percentage.
    void SetRange(int upper) override { m_bar->setRange(0, upper); }
    void SetPosition(int position) override { m_bar->setValue(position); }
    void EnableStop(bool enable) override { m_stop->setEnabled(enable); }
    void PumpMessages() override { QApplication::processEvents(); }
    bool IsStopRequested() const override { return m_stopRequested != 0; }

private:
    QLabel* m_status;
    QProgressBar* m_bar;
    QPushButton* m_stop;
    int m_stopRequested = 0;
    bool m_finished = false;
};

// Shared by both list steps. The caller's selected gives the row to start on and receives the
// chosen one; if the step is cancelled it keeps its value.
bool RunListStep(QWidget* parent, const char* text, const std::vector<CString>& items, int& selected)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(ToQt(CP1250("Wybór słownika źródłowego")));
    auto* layout = new QVBoxLayout(&dialog);
    // The text arrives as UTF-8 and goes through the code page, because ToQt expects its input in
    // that form.
    layout->addWidget(new QLabel(ToQt(CP1250(text)), &dialog));
    auto* list = new QComboBox(&dialog);
    for (const CString& item : items)
        list->addItem(ToQt(item));
    list->setCurrentIndex(selected);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    // The roles tie the buttons to the accepted and rejected signals connected below; text alone
    // would not close the dialog.
    buttons->addButton("&Dalej >>", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Przerwij", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An empty list would give -1 here, which CConvertSourceFileDlg::Accept turns into no choice.
    selected = list->currentIndex();
    return true;
}

class CDefaultConverterHost : public CDictConverterHost {
public:
    bool RunSourceKind(QWidget* parent, CConvertSourceKindDlg& dlg) override
    {
        return RunListStep(parent, "Wybierz rodzaj słownika źródłowego:", dlg.GetItems(), dlg.m_selected);
    }
    bool RunSourceFile(QWidget* parent, CConvertSourceFileDlg& dlg) override
    {
        return RunListStep(parent, "Wybierz plik słownika źródłowego:", dlg.GetItems(), dlg.m_selected);
    }
    bool PromptFile(QWidget*, const CString& folder, CString& path, const CString& title, bool open,
                    CFileType* const* types) override
    {
        return PromptForFileName(folder, path, 0, 0, open ? TRUE : FALSE, types, ToQt(title)) != FALSE;
    }
    // The caller takes ownership; Convert keeps the window in a unique_ptr, so it disappears when
    // the conversion function ends.
    CConvertProgress* CreateProgress(QWidget* parent) override { return new CConvertProgressDlg(parent); }
    void ShowMessage(QWidget* parent, const CString& text, bool warning) override
    {
        if (warning)
            QMessageBox::warning(parent, "Dravolin 3", ToQt(text));
        else
            QMessageBox::information(parent, "Dravolin 3", ToQt(text));
    }
    void EnableConverter(QWidget* parent, bool enable) override
    {
        // The converter's own controls only: a disabled window would disable
        // the progress window it owns, and with it the stop button.
        if (!parent)
            return;
        // Direct children are enough, as disabling a widget disables what is inside it. The
        // progress window is itself such a child and already exists at this point, so the isWindow
        // test is what spares it.
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->setEnabled(enable);
    }
};

}  // namespace

// One host for the whole program, made on first use; callers must not delete it. The constructor
// falls back to it when no host is given.
CDictConverterHost& GetDefaultDictConverterHost()
{
    static CDefaultConverterHost host;
    return host;
}

int CDictConverterDlg::DoModal()
{
    // Has to come first, since the label below takes its text from m_infoText.
    OnInitDialog();
    QDialog dialog(m_parent);
    dialog.setWindowTitle(ToQt(CP1250("Konwerter słowników użytkownika")));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(ToQt(m_infoText), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    // A button with the action role does not close the dialog, so several dictionaries can be
    // converted one after another.
    QPushButton* convert = buttons->addButton("&Konwertuj ...", QDialogButtonBox::ActionRole);
    buttons->addButton("&Zamknij", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QWidget* previousParent = m_parent;
    // During OnOK the wizard window is the parent, so the steps and the progress window belong to
    // it and its own controls are the ones disabled. The old parent is put back afterwards,
    // because the dialog is a local object and the pointer must not outlive it. Capturing by
    // reference works since exec() returns before the locals go.
    QObject::connect(convert, &QPushButton::clicked, &dialog, [&] {
        m_parent = &dialog;
        OnOK();
        m_parent = previousParent;
    });
    layout->addWidget(buttons);
    return dialog.exec();
}
