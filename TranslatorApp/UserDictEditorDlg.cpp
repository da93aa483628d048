// CUserDictEditorDlg: file choice, entry list, add/change/remove, saving and
// the window of the user-dictionary editor, with its default host.
#include "UserDictEditorDlg.h"

#include "UserDictDirectionWindow.h"

#include "CodePage.h"
#include "FileTypes.h"
#include "InterfaceStrings.h"
#include "ShellUtils.h"
#include "UserDictEntryDlg.h"
#include "UserDictionary.h"

#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// This text and the one below go to the dictionary's Load and Reload for a file in a bad format or
// one that is missing.
const char* BadFormatText() { return CP1250("--- blad formatu słownika ---"); }
const char* MissingText() { return CP1250("--- brak pliku słownika ---"); }
CString NewDictionaryText() { return Cp1250FromQString(InterfaceText::Ui("Nowy słownik...")); }

// CString texts here hold code page 1250 bytes, so they pass through UTF-8 on the way to Qt;
// FromQt goes the opposite way. Text that skips this step would show wrong Polish letters.
QString ToQt(const CString& text) { return QString::fromStdString(platform::ToUtf8(text.str())); }
CString FromQt(const QString& text) { return CString(platform::FromUtf8(text.toStdString())); }

}  // namespace

// A null host selects the shared default one. A host passed in must outlive this object, because
// the destructor asks it whether the engine owns the dictionary.
CUserDictEditorDlg::CUserDictEditorDlg(QWidget* parent, CUserDictEditorHost* host)
    : m_parent(parent), m_host(host ? host : &GetDefaultUserDictEditorHost())
{
}

CUserDictEditorDlg::~CUserDictEditorDlg() { ReleaseDictionary(); }

// Integer division loses pixels, so the last column takes the remainder and the four widths add up
// to w. For w = 100 they are 33, 33, 16 and 18.
std::array<int, 4> CUserDictEditorDlg::ColumnWidths(int w)
{
    return {w / 3, w / 3, w / 6, w - 2 * (w / 3) - w / 6};
}

CString CUserDictEditorDlg::FormatInformation(int direction, int headwords)
{
    // Each piece in the interface language.
    auto text = [](const char* polish) { return Cp1250FromQString(InterfaceText::Ui(polish)); };
    CString info;
    // The format itself is translated, so a translation must keep %s before %d. The trailing space
    // separates the number from the noun added below.
    info.Format(text("Słownik %s, %d ").GetString(),
                text(direction == kUserDictEngPol ? "angielsko - polski" : "polsko - angielski").GetString(), headwords);
    if (headwords == 1)
        info += text("hasło");
    else if (headwords >= 2 && headwords <= 4)
        info += text("hasła");
    else
        info += text("haseł");
    return info;
}

// Returns 0 while no dictionary is loaded, so callers need no null check of their own.
int CUserDictEditorDlg::Direction() const
{
    if (!m_dictionary)
        return 0;
    return GetUserDictDirectionCode(m_dictionary->GetSourceLanguage(), m_dictionary->GetTargetLanguage());
}

// The part of speech is named in the source language: English names for an English to Polish
// dictionary, Polish ones otherwise. FindRow compares these texts, so both it and RefreshList must
// get them from here.
CString CUserDictEditorDlg::PartText(int partOfSpeech) const
{
    if (partOfSpeech == -1)
        return UserDictTexts::Unspecified();
    return GetUserDictPartOfSpeechName(partOfSpeech,
                                       Direction() == kUserDictEngPol ? kLanguageEnglish : kLanguagePolish);
}

CString CUserDictEditorDlg::ContextText(int context) const
{
    if (context == kUserDictGeneralContext)
        return UserDictTexts::NoProfile();
    return GetUserDictContextName(context);
}

// Controls not listed, such as the open and new buttons, stay enabled, so a user without a
// dictionary can still get one. Modify and remove follow m_hasEntries, which RefreshList updates,
// so a change to the entries needs a refresh before this answer is right.
bool CUserDictEditorDlg::IsEnabled(int control) const
{
    switch (control) {
    case kDescription:
    case kFileList:
    case kEntryList:
    case kAddButton:
        return m_dictionary != nullptr;
    case kModifyButton:
    case kRemoveButton:
        return m_dictionary != nullptr && m_hasEntries;
    case kSaveButton:
        return m_modified != 0;
    default:
        return true;
    }
}

void CUserDictEditorDlg::OnInitDialog()
{
    m_fileList.assign(m_paths.begin(), m_paths.end());
    // A remembered position outside the list becomes -1, meaning no file. With three files, 2 is
    // kept and 3 becomes -1.
    m_fileSelection = m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(m_fileList.size()) ? m_selectedIndex : -1;
    OnSelectFile(m_fileSelection);
    SelectRow(0);
    RefreshList();
    // SetModified returns early when the flag doesn't change, so switching it on and then off
    // makes sure the group title and the close button text are filled in before the window first
    // shows them.
    SetModified(1);
    SetModified(0);
}

// Needs m_fileSelection to be a valid index; OnSelectFile checks that first. The old dictionary is
// released before its pointer is overwritten, and one that belongs to the engine is left alive for
// its owner.
void CUserDictEditorDlg::LoadSelectedFile()
{
    ReleaseDictionary();
    m_dictionary = new CUserDictionary;
    m_dictionary->Load(m_fileList[static_cast<size_t>(m_fileSelection)], kLanguageEnglish, kLanguagePolish, 0,
                       BadFormatText(), MissingText());
}

void CUserDictEditorDlg::OnSelectFile(int position)
{
    if (m_modified) {
        PromptSaveChanges();
        // Still modified means that the user cancelled or that the save failed. The selection goes
        // back to m_selectedIndex, the file last accepted, and Sync then shows that one in the
        // combo box again.
        if (m_modified) {
            m_fileSelection = m_selectedIndex;
            return;
        }
    }
    if (position < -1 || position >= static_cast<int>(m_fileList.size()))
        position = -1;
    m_fileSelection = position;
    // m_selectedIndex is a position in the file list, not a row of the entry list; that one is
    // m_selectedRow.
    m_selectedIndex = position;
    if (position == -1)
        return;
    LoadSelectedFile();
    RefreshList();
}

// Rebuilds what the window shows from the dictionary. The description is overwritten too, so a
// handler that changes entries first stores the typed m_description in the dictionary, or this
// call would bring back the old one.
void CUserDictEditorDlg::RefreshList()
{
    if (!m_dictionary) {
        m_hasEntries = false;
        return;
    }
    m_hasEntries = m_dictionary->GetEntryCount() > 0;
    // While this is set SetModified does nothing, so filling the fields can't count as an edit.
    m_refreshing = 1;
    m_description = m_dictionary->GetDescription();
    m_information = FormatInformation(Direction(), m_dictionary->CountHeadwords());
    m_rows.clear();
    m_selectedRow = -1;
    // Sorting comes before the rows are built, so row i shows entry i. OnModify and OnRemove
    // depend on this when they use the selected row as an entry index.
    m_dictionary->Sort();
    for (const CUserDictEntry& entry : m_dictionary->GetEntries())
        m_rows.push_back({entry.m_source, entry.m_translation, PartText(entry.m_partOfSpeech),
                          ContextText(entry.m_context)});
    // Picks the first row; with an empty list SelectRow ignores the 0 and the selection stays at
    // -1.
    SelectRow(0);
    m_refreshing = 0;
}

void CUserDictEditorDlg::SetModified(int flag)
{
    if (m_refreshing)
        return;
    // Reduces the flag to 0 or 1 so that the comparison with m_modified holds for other nonzero
    // values.
    flag = flag != 0;
    if (flag == m_modified)
        return;
    m_modified = flag;
    m_groupText = CP1250("Słownik");
    if (m_modified)
        m_groupText += " *";
    // With unsaved changes the button reads as cancel, otherwise as close; both run OnClose.
    m_closeText = m_modified ? "&Anuluj" : "Za&mknij";
}

// Reports its outcome through m_modified alone. A successful save or a "no" clears it; a cancel or
// a failed save leaves it set, so callers test it again afterwards and give up their action if it
// is still 1.
void CUserDictEditorDlg::PromptSaveChanges()
{
    if (!m_modified)
        return;
    int answer = m_host->AskYesNoCancel(m_parent, CP1250("Zmodyfikowany słownik nie został zapisany, zapisać?"));
    if (answer == CUserDictEditorHost::kYes)
        OnSave();
    else if (answer == CUserDictEditorHost::kNo)
        SetModified(0);
}

// Deletes the dictionary only when the editor owns it. One used by the engine stays, and so does
// the pointer, which means that m_dictionary may be non-null after this call; OnClose makes use of
// that. A second call after a deletion does nothing.
void CUserDictEditorDlg::ReleaseDictionary()
{
    if (!m_dictionary || m_host->IsEngineDictionary(m_dictionary))
        return;
    delete m_dictionary;
    m_dictionary = nullptr;
}

// Keeps the text in m_description only. It reaches the dictionary when saving or when an entry is
// added, changed or removed.
void CUserDictEditorDlg::OnDescriptionChanged(const CString& text)
{
    m_description = text.GetLength() > kMaxDescription ? text.Left(kMaxDescription) : text;
    SetModified(1);
}

CString UserDictSaveFailureText(const CUserDictionary& dictionary)
{
    CString text;
    text.Format(CP1250("Nie można zapisać słownika użytkownika \"%s\"."),
                Cp1250FromQString(QStringFromPath(dictionary.GetPath())).GetString());
    // The system's reason is in the local 8-bit encoding, so it is converted before it joins the
    // code page 1250 text on a line of its own. An empty reason adds nothing.
    const std::string& reason = dictionary.GetSaveError();
    if (!reason.empty())
        text += "\n" + Cp1250FromQString(QString::fromLocal8Bit(reason.c_str()));
    return text;
}

// Writes the dictionary back to its own path with its own languages, so the direction doesn't
// change. Returns true only when the file was written, and the modified flag is cleared only then.
bool CUserDictEditorDlg::OnSave()
{
    if (!m_dictionary)
        return false;
    m_dictionary->SetDescription(m_description);
    CUserDictLanguages languages = m_dictionary->GetLanguages();
    const int status = m_dictionary->Save(m_dictionary->GetPath(), languages);
    if (status != udsOk) {
        // The entries stay in memory and marked as changed, so that closing
        // asks again instead of losing them.
        CString text;
        // This status has its own message because the cause lies in the earlier loading; the other
        // failures get the text with the system's reason.
        if (status == udsBadFormat)
            text.Format(CP1250("Słownik \"%s\" nie został poprawnie wczytany i nie może zostać zapisany."),
                        Cp1250FromQString(QStringFromPath(m_dictionary->GetPath())).GetString());
        else
            text = UserDictSaveFailureText(*m_dictionary);
        m_host->ShowError(m_parent, text);
        SetModified(1);
        return false;
    }
    SetModified(0);
    return true;
}

void CUserDictEditorDlg::OnOpen()
{
    // Settling the changes here, before the file dialog, means OnSelectFile below finds nothing
    // modified and doesn't ask a second time.
    if (m_modified) {
        PromptSaveChanges();
        if (m_modified)
            return;
    }
    CString path;
    if (!m_host->PromptOpenPath(m_parent, path))
        return;
    auto found = std::find(m_fileList.begin(), m_fileList.end(), path);
    // Computed before push_back, which may invalidate the iterator. For a path not found it equals
    // the old size, which is the index the new item gets: with three files it is 3. A path already
    // listed is selected rather than added again.
    int position = static_cast<int>(found - m_fileList.begin());
    if (found == m_fileList.end())
        m_fileList.push_back(path);
    m_fileSelection = position;
    OnSelectFile(position);
    SetModified(0);
}

void CUserDictEditorDlg::OnNew()
{
    if (m_modified) {
        PromptSaveChanges();
        if (m_modified)
            return;
    }
    int choice = m_host->ChooseDirection(m_parent);
    // 0 is English to Polish and 1 Polish to English; another value means the direction dialog was
    // cancelled.
    if (choice != 0 && choice != 1)
        return;
    CString path;
    if (!m_host->PromptNewPath(m_parent, path))
        return;
    auto found = std::find(m_fileList.begin(), m_fileList.end(), path);
    int position = static_cast<int>(found - m_fileList.begin());
    // The file is created only for a path not yet in the list. A listed one is simply selected
    // below, and the chosen direction plays no part.
    if (found == m_fileList.end()) {
        const int previous = m_fileSelection;
        m_fileList.push_back(path);
        m_fileSelection = position;
        ReleaseDictionary();
        m_dictionary = new CUserDictionary;
        m_dictionary->SetPath(path);
        m_dictionary->SetDescription(NewDictionaryText());
        CUserDictLanguages languages{kLanguageEnglish, kLanguagePolish, 0};
        // The languages start as English to Polish, so choice 1 needs just the swap.
        if (choice == 1)
            std::swap(languages.m_source, languages.m_target);
        // The empty dictionary has to be on disk at this point, because OnSelectFile below drops
        // this object and loads the file afresh from the path.
        if (m_dictionary->Save(path, languages) != udsOk) {
            CString text;
            text.Format(CP1250("Nie można zapisać słownika użytkownika \"%s\"."), path.GetString());
            m_host->ShowError(m_parent, text);
            // Undoes the attempt: the path leaves the list, the unsaved object is released, and
            // the file selected before is loaded again if there was one. Its index is still valid
            // because the new path was at the end.
            m_fileList.pop_back();
            ReleaseDictionary();
            m_fileSelection = -1;
            if (previous >= 0 && previous < static_cast<int>(m_fileList.size()))
                OnSelectFile(previous);
            return;
        }
        // Added only after a successful save, so a file that could not be created doesn't turn up
        // when OnInitDialog next fills the list from m_paths.
        m_paths.Add(path);
    }
    OnSelectFile(position);
    SetModified(0);
}

void CUserDictEditorDlg::OnAdd()
{
    if (!m_dictionary)
        return;
    // Stored first because RefreshList reads the description back from the dictionary and would
    // otherwise discard what the user typed.
    m_dictionary->SetDescription(m_description);
    CUserDictEntry entry;
    bool entryModified = false;
    // Index -1 stands for a new entry, and a result other than 1 means the dialog was not
    // confirmed.
    if (m_host->RunEntryDialog(m_parent, Direction(), m_dictionary, -1, entry, entryModified) != 1)
        return;
    m_dictionary->AddEntry(entry, true);
    RefreshList();
    SetModified(1);
    // Sorting may put the new entry anywhere, so its row is looked up after the refresh. If it
    // isn't found, SelectRow ignores the -1 and the first row stays selected.
    SelectRow(FindRow(entry));
}

void CUserDictEditorDlg::OnModify()
{
    if (!m_dictionary)
        return;
    m_dictionary->SetDescription(m_description);
    int row = GetSelectedIndex();
    if (row < 0 || row >= m_dictionary->GetEntryCount())
        return;
    CUserDictEntry entry;
    bool entryModified = false;
    if (m_host->RunEntryDialog(m_parent, Direction(), m_dictionary, row, entry, entryModified) != 1)
        return;
    *m_dictionary->GetEntry(row) = entry;
    // Confirming the dialog without a change stores the entry but doesn't mark the dictionary as
    // modified.
    if (!m_modified && entryModified)
        SetModified(1);
    RefreshList();
    // A changed source text can move the entry in the sorted list, so the old row number is no
    // longer reliable.
    SelectRow(FindRow(entry));
}

void CUserDictEditorDlg::OnRemove()
{
    if (!m_dictionary)
        return;
    if (!m_host->AskYesNo(m_parent, CP1250("Czy usunąć wybrane słowo ze słownika?")))
        return;
    m_dictionary->SetDescription(m_description);
    int row = GetSelectedIndex();
    if (row < 0 || row >= m_dictionary->GetEntryCount())
        return;
    // Rebuilt without the row, so that exactly that entry goes even when an
    // equal one (other lexeme numbers) is stored elsewhere.
    std::vector<CUserDictEntry> kept = m_dictionary->GetEntries();
    // Works on the copy, since Clear empties the dictionary's own list. The row was checked above,
    // so the iterator stays in range.
    kept.erase(kept.begin() + row);
    m_dictionary->Clear();
    for (const CUserDictEntry& entry : kept)
        m_dictionary->AddEntry(entry, false);
    RefreshList();
    SetModified(1);
    // Selects the entry that moved into the gap, or the new last one. Removing row 4 of five
    // leaves four rows and selects 3; removing the only row gives -1, which SelectRow ignores.
    SelectRow(std::min(row, static_cast<int>(m_rows.size()) - 1));
}

void CUserDictEditorDlg::OnClose()
{
    if (m_modified) {
        PromptSaveChanges();
        if (m_modified)
            return;
    }
    // The order matters: after the release a non-null pointer can only be the engine's dictionary,
    // which is then read again from its file so that the engine works with what is on disk.
    ReleaseDictionary();
    if (m_dictionary)
        m_dictionary->Reload(BadFormatText(), MissingText());
    // A nonzero result tells the window's Run to close; until then the window stays open.
    m_result = 1;
}

// Reached through the window's reject. It asks about changes as OnClose does, but ends with result
// 2 and doesn't reload a dictionary of the engine.
void CUserDictEditorDlg::OnCancel()
{
    if (m_modified) {
        PromptSaveChanges();
        if (m_modified)
            return;
    }
    ReleaseDictionary();
    m_result = 2;
}

// An index out of range leaves the old selection alone. Callers rely on this and pass -1 for an
// empty list or an entry that was not found.
void CUserDictEditorDlg::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_selectedRow = row;
}

// A click that hits no row arrives as -1 and selects the last row; in an empty list that is again
// -1 and nothing happens.
void CUserDictEditorDlg::OnListClick(int row)
{
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        SelectRow(row);
    else
        SelectRow(static_cast<int>(m_rows.size()) - 1);
}

void CUserDictEditorDlg::OnListDoubleClick(int row)
{
    OnListClick(row);
    OnModify();
}

void CUserDictEditorDlg::OnListKey(int keyCode)
{
    if (keyCode == kKeyInsert)
        OnAdd();
    else if (keyCode == kKeyDelete)
        OnRemove();
}

// Enter edits the selected entry when the list has the focus and does nothing elsewhere; it
// doesn't close the editor.
void CUserDictEditorDlg::OnOK(bool listHasFocus)
{
    if (listHasFocus)
        OnModify();
}

// Modify and remove need a selected row. Unknown commands, including the 0 of a dismissed menu,
// are refused, so OnMenuCommand can be called with them.
bool CUserDictEditorDlg::IsMenuCommandEnabled(int command) const
{
    if (command == kMenuModify || command == kMenuRemove)
        return GetSelectedIndex() >= 0;
    return command == kMenuAdd;
}

void CUserDictEditorDlg::OnMenuCommand(int command)
{
    if (!IsMenuCommandEnabled(command))
        return;
    if (command == kMenuModify)
        OnModify();
    else if (command == kMenuAdd)
        OnAdd();
    else if (command == kMenuRemove)
        OnRemove();
}

// Compares the four displayed texts, not the stored numbers, so of several entries that look the
// same the first is returned. The rows must be current, which is why callers refresh first.
int CUserDictEditorDlg::FindRow(const CUserDictEntry& entry) const
{
    if (!m_dictionary)
        return -1;
    CString part = PartText(entry.m_partOfSpeech);
    CString context = ContextText(entry.m_context);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto& row = m_rows[i];
        if (row[0] == entry.m_source && row[1] == entry.m_translation && row[2] == part && row[3] == context)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- default host ---------------------------------------------------------------

namespace {

// Ids of the file types of the user-dictionary files.
constexpr UINT kStrUserDictFileType = 9393;

class CDefaultEditorHost : public CUserDictEditorHost {
public:
    int AskYesNoCancel(QWidget* parent, const CString& text) override
    {
        auto answer = QMessageBox::warning(parent, QString(), ToQt(text),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Closing the message box without a choice counts as cancel, so the changes are kept.
        return answer == QMessageBox::Yes ? kYes : answer == QMessageBox::No ? kNo : kCancel;
    }
    bool AskYesNo(QWidget* parent, const CString& text) override
    {
        return QMessageBox::question(parent, QString(), ToQt(text), QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    void ShowError(QWidget* parent, const CString& text) override
    {
        QMessageBox::warning(parent, QString::fromUtf8(kProgramTitle), ToQt(text));
    }
    bool PromptOpenPath(QWidget*, CString& path) override
    {
        CFileType type(kStrUserDictFileType);
        type.m_strExtension = ".dvu";
        type.m_strDescription = CP1250("Słowniki użytkownika (*.dvu)");
        // The null entry ends the list, as no count is passed along.
        CFileType* types[] = {&type, nullptr};
        return PromptForFileName(PathFromQString(QDir::homePath()), path, 0, 0, TRUE, types, QString("Otwórz")) != FALSE;
    }
    bool PromptNewPath(QWidget*, CString& path) override
    {
        CFileType type(kStrUserDictFileType);
        type.m_strExtension = ".dvu";
        type.m_strDescription = CP1250("Słowniki użytkownika (*.dvu)");
        CFileType* types[] = {&type, nullptr};
        return PromptForFileName(PathFromQString(QDir::homePath()), path, 10671, 0, FALSE, types,
                                 QString("Podaj nazwę pliku nowego słownika użytkownika")) != FALSE;
    }
    int ChooseDirection(QWidget* parent) override
    {
        return RunDictDirectionDialog(parent);
    }
    int RunEntryDialog(QWidget* parent, int direction, CUserDictionary* dictionary, int index,
                       CUserDictEntry& entry, bool& entryModified) override
    {
        // The entry and its modified flag are copied out whatever the result, because the dialog
        // object ends here. OnAdd and OnModify look at them only when the result is 1.
        CUserDictEntryDlg dlg(parent);
        dlg.SetEntry(direction, dictionary, index, CString());
        int result = dlg.DoModal();
        entry = dlg.GetEntry();
        entryModified = dlg.IsModified();
        return result;
    }
};

// The Qt face of the editor, holding no dictionary state itself. Events go through Run to a method
// of m_logic, after which Sync copies the whole state back into the widgets. It must not outlive
// the logic object it refers to.
class CEditorWindow : public QDialog {
public:
    CEditorWindow(CUserDictEditorDlg& logic, QWidget* parent) : QDialog(parent), m_logic(logic)
    {
        setWindowTitle(ToQt(CP1250("Edycja słowników użytkownika")));
        auto* layout = new QVBoxLayout(this);
        auto* fileRow = new QHBoxLayout;
        m_files = new QComboBox(this);
        auto* open = new QPushButton(ToQt(CP1250("&Otwórz...")), this);
        m_new = new QPushButton("&Nowy...", this);
        fileRow->addWidget(m_files, 1);
        fileRow->addWidget(open);
        fileRow->addWidget(m_new);
        layout->addLayout(fileRow);
        m_group = new QGroupBox(this);
        auto* groupLayout = new QGridLayout(m_group);
        m_information = new QLineEdit(m_group);
        m_information->setReadOnly(true);
        m_description = new QLineEdit(m_group);
        m_description->setMaxLength(CUserDictEditorDlg::kMaxDescription);
        m_list = new QTreeWidget(m_group);
        m_list->setRootIsDecorated(false);
        m_list->setColumnCount(4);
        m_list->setHeaderLabels({ToQt(CP1250("wyrażenie źródłowe")), ToQt(CP1250("tłumaczenie")),
                                 ToQt(CP1250("część mowy")), "profil"});
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        groupLayout->addWidget(m_information, 0, 0, 1, 4);
        groupLayout->addWidget(m_description, 1, 0, 1, 4);
        groupLayout->addWidget(m_list, 2, 0, 1, 4);
        m_add = new QPushButton("&Dodaj...", m_group);
        m_modify = new QPushButton("M&odyfikuj...", m_group);
        m_remove = new QPushButton(ToQt(CP1250("&Usuń")), m_group);
        groupLayout->addWidget(m_add, 3, 0);
        groupLayout->addWidget(m_modify, 3, 1);
        groupLayout->addWidget(m_remove, 3, 2);
        layout->addWidget(m_group);
        auto* bottom = new QHBoxLayout;
        m_save = new QPushButton("&Zapisz", this);
        m_close = new QPushButton(this);
        bottom->addStretch();
        bottom->addWidget(m_save);
        bottom->addWidget(m_close);
        layout->addLayout(bottom);
        // In a dialog an auto-default button would be pressed by Enter; here keyPressEvent gives
        // Enter to the entry list instead.
        for (QPushButton* b : {open, m_new, m_add, m_modify, m_remove, m_save, m_close})
            b->setAutoDefault(false);

        // Room for the four columns of the list.
        resize(640, 440);
        // The logic is initialised and shown before the signals are connected, so filling the
        // widgets for the first time triggers no commands.
        m_logic.OnInitDialog();
        Sync();
        // This signal, like textEdited below, comes from the user's actions and not from changes
        // made in code, so Sync can refill the combo box and the description without calling the
        // logic again.
        connect(m_files, &QComboBox::activated, this, [this](int i) { Run([&] { m_logic.OnSelectFile(i); }); });
        connect(m_description, &QLineEdit::textEdited, this,
                [this](const QString& t) { Run([&] { m_logic.OnDescriptionChanged(FromQt(t)); }); });
        connect(open, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnOpen(); }); });
        connect(m_new, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnNew(); }); });
        connect(m_add, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnAdd(); }); });
        connect(m_modify, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnModify(); }); });
        connect(m_remove, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnRemove(); }); });
        connect(m_save, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnSave(); }); });
        connect(m_close, &QPushButton::clicked, this, [this] { Run([&] { m_logic.OnClose(); }); });
        connect(m_list, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { Run([&] { m_logic.OnListClick(m_list->indexOfTopLevelItem(item)); }); });
        // The row the keyboard (or the mouse) made current is the row the
        // commands act on.
        connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (!m_syncing && item)
                m_logic.SelectRow(m_list->indexOfTopLevelItem(item));
        });
        connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            Run([&] { m_logic.OnListDoubleClick(m_list->indexOfTopLevelItem(item)); });
        });
        connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            QMenu menu(this);
            QAction* modify = menu.addAction("Modyfikuj");
            menu.addSeparator();
            QAction* add = menu.addAction("Dodaj");
            QAction* remove = menu.addAction(ToQt(CP1250("Usuń")));
            modify->setEnabled(m_logic.IsMenuCommandEnabled(CUserDictEditorDlg::kMenuModify));
            remove->setEnabled(m_logic.IsMenuCommandEnabled(CUserDictEditorDlg::kMenuRemove));
            // Null when the menu is dismissed; the command is then 0 and OnMenuCommand ignores it.
            // The position is relative to the viewport, so it is mapped from there.
            QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
            int command = chosen == modify ? CUserDictEditorDlg::kMenuModify
                          : chosen == add  ? CUserDictEditorDlg::kMenuAdd
                          : chosen == remove ? CUserDictEditorDlg::kMenuRemove
                                             : 0;
            Run([&] { m_logic.OnMenuCommand(command); });
        });
    }

    // Qt calls this when the window is closed from its title bar. The dialog ends only if OnCancel
    // sets a result, so cancelling the save question keeps it open.
    void reject() override { Run([&] { m_logic.OnCancel(); }); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Caught before QDialog sees it, which would call reject; Escape therefore acts like the
        // close button and ends with result 1, not 2.
        if (event->key() == Qt::Key_Escape) {
            Run([&] { m_logic.OnClose(); });
            return;
        }
        if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
            Run([&] { m_logic.OnSave(); });
            return;
        }
        // Insert and Delete act on entries only with the focus in the list, so that in other
        // fields they keep their usual meaning.
        bool inList = focusWidget() == m_list;
        if (inList && event->key() == Qt::Key_Insert) {
            Run([&] { m_logic.OnListKey(CUserDictEditorDlg::kKeyInsert); });
            return;
        }
        if (inList && event->key() == Qt::Key_Delete) {
            Run([&] { m_logic.OnListKey(CUserDictEditorDlg::kKeyDelete); });
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Run([&] { m_logic.OnOK(inList); });
            return;
        }
        QDialog::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        SizeColumns();
    }
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        SizeColumns();
    }

private:
    template <class F>
    void Run(F&& action)
    {
        action();
        if (m_logic.GetResult() != 0) {
            done(m_logic.GetResult());
            return;
        }
        Sync();
    }

    void SizeColumns()
    {
        // Uses the viewport's width, which leaves out a vertical scroll bar. It is measured again
        // on showing, on resizing and after each Sync, because the width can differ at those
        // times.
        auto widths = CUserDictEditorDlg::ColumnWidths(m_list->viewport()->width());
        for (int i = 0; i < 4; ++i)
            m_list->setColumnWidth(i, widths[static_cast<size_t>(i)]);
    }

    // Rebuilds the file list and the rows from the logic each time, so no command has to say what
    // it changed. It also takes back a file choice the logic refused.
    void Sync()
    {
        m_syncing = true;
        m_files->clear();
        for (const CString& path : m_logic.GetFileList())
            m_files->addItem(ToQt(path));
        m_files->setCurrentIndex(m_logic.GetFileSelection());
        // Setting the text moves the cursor to the end. As Sync follows each keystroke, an
        // unconditional call would disturb typing in the middle of the description.
        if (m_description->text() != ToQt(m_logic.GetDescription()))
            m_description->setText(ToQt(m_logic.GetDescription()));
        m_information->setText(ToQt(m_logic.GetInformation()));
        m_group->setTitle(ToQt(m_logic.GetGroupText()));
        m_close->setText(ToQt(m_logic.GetCloseText()));
        m_list->clear();
        for (const auto& row : m_logic.GetRows()) {
            auto* item = new QTreeWidgetItem(m_list);
            for (int i = 0; i < 4; ++i)
                item->setText(i, ToQt(row[static_cast<size_t>(i)]));
        }
        int selected = m_logic.GetSelectedIndex();
        // With no selection the index is -1 and no row is made current.
        if (selected >= 0 && selected < m_list->topLevelItemCount()) {
            m_list->setCurrentItem(m_list->topLevelItem(selected));
            m_list->scrollToItem(m_list->topLevelItem(selected));
        }
        m_files->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kFileList));
        m_description->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kDescription));
        m_list->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kEntryList));
        m_add->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kAddButton));
        m_modify->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kModifyButton));
        m_remove->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kRemoveButton));
        m_save->setEnabled(m_logic.IsEnabled(CUserDictEditorDlg::kSaveButton));
        // New rows may bring in or remove the scroll bar, so the columns are fitted again.
        SizeColumns();
        m_syncing = false;
    }

    CUserDictEditorDlg& m_logic;
    bool m_syncing = false;
    // The widgets belong to their Qt parents, so these pointers are never deleted here.
    QComboBox* m_files;
    QPushButton* m_new;
    QGroupBox* m_group;
    QLineEdit* m_information;
    QLineEdit* m_description;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_remove;
    QPushButton* m_save;
    QPushButton* m_close;
};

}  // namespace

CUserDictEditorHost& GetDefaultUserDictEditorHost()
{
    // Created on first use and kept until the program ends, so editors can hold a plain pointer to
    // it.
    static CDefaultEditorHost host;
    return host;
}

// Clears the result of an earlier run, or the new window would close after its first command. The
// window's constructor calls OnInitDialog, so the selected file is loaded here, before anything is
// shown.
std::unique_ptr<QDialog> CUserDictEditorDlg::CreateWindow()
{
    m_result = 0;
    return std::make_unique<CEditorWindow>(*this, m_parent);
}

// Returns the code given to done: 1 after OnClose, 2 after OnCancel. The window is destroyed on
// return, while this object and its results remain.
int CUserDictEditorDlg::DoModal()
{
    std::unique_ptr<QDialog> window = CreateWindow();
    return window->exec();
}
