// The user-dictionary options page: the list of dictionary files, their
// details, the defaults of both directions, new files and the editor.
#include "UserDictPage.h"

#include "AppSettings.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngineSwitches.h"
#include "InterfaceStrings.h"
#include "ShellUtils.h"
#include "UserDataManager.h"
#include "UserDictDirectionDlg.h"
#include "UserDictPageDialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

// Handed together with the missing-file text to each dictionary load and reload on this page, so a
// bad file gets the same wording wherever it is read.
const char* FormatErrorText() { return CP1250("--- blad formatu słownika ---"); }
const char* MissingFileText() { return CP1250("--- brak pliku słownika ---"); }

// SaveToSettings hands this pair to the manager's load; the page's own loads pass the same two ids
// in the same order.
CUserDictLanguages EnglishPolish()
{
    CUserDictLanguages languages;
    languages.m_source = kEnglishLanguageId;
    languages.m_target = kPolishLanguageId;
    return languages;
}

// One flag settles the whole request. Opening demands an existing file and asks nothing about
// overwriting; saving accepts a new name and asks before replacing a file.
CUserDataFileDialogSpec DictionaryFileSpec(bool open)
{
    CUserDataFileDialogSpec request;
    request.open = open;
    request.defaultExtension = "dvu";
    request.filter = CP1250("Słowniki użytkownika (*.dvu)|*.dvu||");
    request.fileMustExist = open;
    request.overwritePrompt = !open;
    return request;
}

} // namespace

// Keeps only the top four bits of each id and packs them into the two highest hex digits. Source
// 0x20000000 and target 0x10000000 give 0x20000000 | 0x01000000 = 0x21000000, which is
// kPairEnglishPolish; swapped, they give 0x12000000. Unsigned arithmetic keeps the shift from
// spreading a set sign bit.
int UserDictPairCode(int sourceLanguage, int targetLanguage)
{
    const unsigned source = static_cast<unsigned>(sourceLanguage) & 0xF0000000u;
    const unsigned target = (static_cast<unsigned>(targetLanguage) & 0xF0000000u) >> 4;
    return static_cast<int>(source | target);
}

QString DefaultEntrySuffix() { return InterfaceText::Ui(" (Domyślny)"); }

// Undoes what MarkDefaults appends. One mark is cut, and only at the very end; a text without it
// comes back unchanged.
QString EntryTextPath(const QString& text)
{
    const QString suffix = DefaultEntrySuffix();
    return text.endsWith(suffix) ? text.left(text.size() - suffix.size()) : text;
}

// The dialogs object is borrowed and must outlive the page. It is picked once, here, so a later
// SetUserDataPageDialogs does not reach a page that already exists. The widgets are children of
// the page, which deletes them.
CUserDictionariesPage::CUserDictionariesPage(QWidget* parent, CAppSettings* settings, CUserDataPageDialogs* dialogs)
    : COptionsPage(kResourceId, parent, settings),
      m_dialogs(dialogs != nullptr ? dialogs : GetUserDataPageDialogs()),
      m_list(new QListWidget(this)),
      m_enabledBox(new QCheckBox(QString::fromUtf8("&Włącz obsługę słowników użytkownika"), this)),
      m_descriptionEdit(new QLineEdit(this)),
      m_directionEdit(new QLineEdit(this)),
      m_headwordsEdit(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8("Słowniki użytkownika"));
    auto* layout = new QGridLayout(this);
    SetControlId(m_enabledBox, kIdEnabled);
    layout->addWidget(m_enabledBox, 0, 0, 1, 3);
    SetControlId(m_list, kIdList);
    layout->addWidget(m_list, 1, 0, 6, 2);
    // Lets eventFilter see Insert and Delete before the list handles them itself.
    m_list->installEventFilter(this);

    auto addButton = [&](int id, const char* text, int row, void (CUserDictionariesPage::*handler)()) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(button, id);
        layout->addWidget(button, row, 2);
        connect(button, &QPushButton::clicked, this, handler);
    };
    addButton(kIdNew, "&Nowy...", 1, &CUserDictionariesPage::OnNew);
    addButton(kIdAdd, "D&odaj...", 2, &CUserDictionariesPage::OnAdd);
    addButton(kIdEdit, "&Edytuj...", 3, &CUserDictionariesPage::OnEdit);
    addButton(kIdRemove, "&Usuń", 4, &CUserDictionariesPage::OnRemove);
    addButton(kIdSetDefault, "Ustaw jako do&myślny", 5, &CUserDictionariesPage::OnSetDefault);
    addButton(kIdDefaults, "&Domyślne", 6, &CUserDictionariesPage::OnDefaults);

    auto addDetail = [&](QLineEdit* edit, int id, const char* label, int row) {
        SetControlId(edit, id);
        edit->setReadOnly(true);
        layout->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        layout->addWidget(edit, row, 1, 1, 2);
    };
    addDetail(m_descriptionEdit, kIdDescription, "Opis:", 7);
    addDetail(m_directionEdit, kIdDirection, "Kierunek tłumaczenia:", 8);
    addDetail(m_headwordsEdit, kIdHeadwords, "Liczba haseł:", 9);

    // The tick only changes the member; the engine switch waits for SaveToSettings.
    connect(m_enabledBox, &QCheckBox::toggled, this, [this](bool on) { m_enabled = on ? 1 : 0; });
    // Covers row changes made by the user. Code that moves the selection goes through SelectIndex,
    // which silences this signal and calls ShowDetails itself.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { ShowDetails(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OnEdit(); });
}

CUserDictionariesPage::~CUserDictionariesPage() = default;

// The manager belongs to the settings' user data, not to the page, so reloading or changing a
// dictionary through it affects everything else that uses the same manager.
CUserDictionaryManager& CUserDictionariesPage::GetManager() const
{
    return GetSettings().GetUserData().GetDictionaries();
}

// Fills members only; FillDictionaryList and ShowMembers carry them to the controls afterwards.
void CUserDictionariesPage::LoadFromSettings()
{
    m_enabled = g_UserDictionariesOn != 0 ? 1 : 0;
    const CStringArray paths = GetManager().GetPaths();
    m_paths.assign(paths.begin(), paths.end());
    const CStringArray defaults = GetManager().GetDefaultPaths();
    // Position 0 holds the English-Polish default and position 1 the Polish-English one. A shorter
    // array leaves the rest empty, which MakeDefaultIfFirst takes as "no default yet".
    m_fstSndDefault = defaults.GetSize() > 0 ? defaults[0] : CString();
    m_sndFstDefault = defaults.GetSize() > 1 ? defaults[1] : CString();
}

void CUserDictionariesPage::SaveToSettings()
{
    CAppSettings& settings = GetSettings();
    settings.m_userDictionariesOn = m_enabled;
    g_UserDictionariesOn = m_enabled;
    // The stored list is emptied first, since Add appends and a second save would otherwise double
    // the paths. It must be complete before LoadDictionaries, which reads from it.
    settings.m_userDictionaries.RemoveAll();
    for (const CString& path : m_paths)
        settings.m_userDictionaries.Add(path);
    settings.m_fstSndUserDefault = m_fstSndDefault;
    settings.m_sndFstUserDefault = m_sndFstDefault;
    GetManager().LoadDictionaries(settings.m_userDictionaries, EnglishPolish(), FormatErrorText(), MissingFileText());
    // The manager empties a default that names no readable dictionary; the
    // store keeps the chosen names, as at start-up.
    CString fstSnd = m_fstSndDefault;
    CString sndFst = m_sndFstDefault;
    GetManager().SetDefaults(fstSnd, sndFst);
}

// Members come first because the filling steps read them. The closing ShowDetails matters for an
// empty list: FillDictionaryList selects nothing then, and this call is what disables the buttons
// that need a selection.
BOOL CUserDictionariesPage::OnInitDialog()
{
    LoadFromSettings();
    FillDictionaryList();
    ShowMembers();
    ShowDetails();
    return TRUE;
}

// Only the switch goes back to off; the listed files and both defaults stay as they are.
void CUserDictionariesPage::OnDefaults()
{
    m_enabled = 0;
    ShowMembers();
}

void CUserDictionariesPage::ShowMembers()
{
    // Without the blocker, setChecked would send toggled and write the member back from the box.
    QSignalBlocker blocker(m_enabledBox);
    m_enabledBox->setChecked(m_enabled != 0);
}

bool CUserDictionariesPage::IsDefault(const CString& path) const
{
    return path == m_fstSndDefault || path == m_sndFstDefault;
}

// Rebuilds the list so that row n shows m_paths[n]; selection, removal and editing all depend on
// this match. Clearing loses the old selection, so row 0 becomes current, and a caller wanting
// another row calls SelectIndex afterwards.
void CUserDictionariesPage::FillDictionaryList()
{
    {
        // Stops clear() from triggering ShowDetails while the rows and m_paths do not match yet.
        QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const CString& path : m_paths)
            m_list->addItem(QStringFromPath(path));
    }
    MarkDefaults();
    if (m_list->currentRow() < 0 && m_list->count() > 0)
        SelectIndex(0);
    // Measured after MarkDefaults, because the mark makes an entry wider.
    UpdateExtent();
}

// Builds each text anew from the path, so the mark also disappears from a former default. Rows
// whose text is already right are not touched.
void CUserDictionariesPage::MarkDefaults()
{
    for (int row = 0; row < m_list->count() && row < static_cast<int>(m_paths.size()); ++row) {
        QString text = QStringFromPath(m_paths[row]);
        if (IsDefault(m_paths[row]))
            text += DefaultEntrySuffix();
        QListWidgetItem* item = m_list->item(row);
        if (item->text() != text)
            item->setText(text);
    }
}

void CUserDictionariesPage::UpdateExtent()
{
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(row)->text()));
    // An empty list gives just the margin of 10.
    m_horizontalExtent = widest + 10;
}

// The upper bound protects callers, which index m_paths directly with the result, should the list
// hold more rows than there are paths.
int CUserDictionariesPage::GetSelectedIndex() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_paths.size()) ? row : -1;
}

// An index of -1 clears the selection and empties the details. With the signal blocked,
// ShowDetails runs once per call, even when the row was already current and Qt would have sent
// nothing.
void CUserDictionariesPage::SelectIndex(int index)
{
    {
        QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(index);
    }
    ShowDetails();
}

// Reads the file into a temporary dictionary, so it also works for a path the manager has not
// loaded yet. Each call loads the file again. The 0 of an unreadable file equals neither pair
// code, so such a file is never picked as a default by its code.
int CUserDictionariesPage::GetPathPairCode(const CString& path) const
{
    CUserDictionary dictionary;
    dictionary.Load(path, kEnglishLanguageId, kPolishLanguageId, 0, FormatErrorText(), MissingFileText());
    if (dictionary.GetStatus() != udsOk)
        return 0;
    return UserDictPairCode(dictionary.GetSourceLanguage(), dictionary.GetTargetLanguage());
}

void CUserDictionariesPage::ShowDetails()
{
    auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    const int index = GetSelectedIndex();
    // Cleared before anything else, so nothing from the previously selected dictionary remains
    // when there is no selection or the direction is not one of the two known pairs.
    m_description.Empty();
    m_directionText.Empty();
    m_headwordCount = 0;
    if (index < 0) {
        enable(kIdEdit, false);
        enable(kIdRemove, false);
        enable(kIdSetDefault, false);
        m_descriptionEdit->clear();
        m_directionEdit->clear();
        m_headwordsEdit->clear();
        return;
    }
    enable(kIdEdit, true);
    enable(kIdRemove, true);
    const CString& path = m_paths[index];
    // A path that is already a default has nothing to gain from the button; an unreadable one is
    // ruled out further down.
    bool canBeDefault = !IsDefault(path);

    const CUserDictionary* dictionary = nullptr;
    CUserDictionaryManager& manager = GetManager();
    // Prefers the copy the manager already holds, found by path rather than by row, since the
    // page's list may have changed since the last save.
    for (int i = 0; i < manager.GetDictionaryCount() && dictionary == nullptr; ++i) {
        const CUserDictionary* loaded = manager.GetDictionary(i);
        if (loaded != nullptr && loaded->GetPath() == path)
            dictionary = loaded;
    }
    // Declared outside the block below because dictionary points into it until the end of the
    // method.
    std::unique_ptr<CUserDictionary> temporary;
    if (dictionary == nullptr) {
        temporary = std::make_unique<CUserDictionary>();
        temporary->Load(path, kEnglishLanguageId, kPolishLanguageId, 0, FormatErrorText(), MissingFileText());
        dictionary = temporary.get();
    }
    m_description = dictionary->GetDescription();
    m_headwordCount = dictionary->CountHeadwords();
    if (dictionary->GetStatus() != udsOk) {
        canBeDefault = false;
    } else {
        const int pair = UserDictPairCode(dictionary->GetSourceLanguage(), dictionary->GetTargetLanguage());
        if (pair == kPairEnglishPolish)
            m_directionText = Cp1250FromQString(InterfaceText::Ui("angielsko - polski"));
        else if (pair == kPairPolishEnglish)
            m_directionText = Cp1250FromQString(InterfaceText::Ui("polsko - angielski"));
    }
    enable(kIdSetDefault, canBeDefault);
    m_descriptionEdit->setText(QStringFromCp1250(m_description));
    m_directionEdit->setText(QStringFromCp1250(m_directionText));
    m_headwordsEdit->setText(QString::number(m_headwordCount));
}

// Takes the path off the page's list; the file itself stays on disk. The choice of new defaults
// has to come before the erase, while index still points at the entry being removed.
void CUserDictionariesPage::OnRemove()
{
    const int index = GetSelectedIndex();
    if (index < 0 || !m_dialogs->AskYesNo(this, CP1250("Czy usunąć wybrany słownik?"), false))
        return;
    // A copy, because the erase below would leave a reference pointing at another entry.
    const CString path = m_paths[index];
    // A removed default passes to the first other dictionary of its direction.
    auto successor = [&](int pairCode) {
        // Skips the removed row and any other row with the same path, then loads the rest in list
        // order until one has the wanted direction. With none left the default becomes empty.
        for (int i = 0; i < static_cast<int>(m_paths.size()); ++i)
            if (i != index && m_paths[i] != path && GetPathPairCode(m_paths[i]) == pairCode)
                return m_paths[i];
        return CString();
    };
    if (path == m_fstSndDefault)
        m_fstSndDefault = successor(kPairEnglishPolish);
    if (path == m_sndFstDefault)
        m_sndFstDefault = successor(kPairPolishEnglish);
    m_paths.erase(m_paths.begin() + index);
    FillDictionaryList();
    const int count = static_cast<int>(m_paths.size());
    // The entry that moved up into the gap is selected, or the new last one: removing row 2 of 3
    // leaves 2 entries and selects row 1. Removing the only entry gives -1, no selection.
    SelectIndex(index < count ? index : count - 1);
}

// Never replaces a default already chosen. A code of 0, from an unreadable file, matches neither
// branch and changes nothing.
void CUserDictionariesPage::MakeDefaultIfFirst(const CString& path, int pairCode)
{
    if (pairCode == kPairEnglishPolish && m_fstSndDefault.IsEmpty())
        m_fstSndDefault = path;
    else if (pairCode == kPairPolishEnglish && m_sndFstDefault.IsEmpty())
        m_sndFstDefault = path;
}

void CUserDictionariesPage::OnAdd()
{
    CString path;
    if (!m_dialogs->PromptForPath(this, DictionaryFileSpec(true), path))
        return;
    auto found = std::find(m_paths.begin(), m_paths.end(), path);
    // A path already listed is not added again; it may still fill an empty default, and its row
    // becomes the selected one.
    if (found != m_paths.end()) {
        MakeDefaultIfFirst(path, GetPathPairCode(path));
        MarkDefaults();
        UpdateExtent();
        SelectIndex(static_cast<int>(found - m_paths.begin()));
        return;
    }
    m_paths.push_back(path);
    MakeDefaultIfFirst(path, GetPathPairCode(path));
    FillDictionaryList();
    SelectIndex(static_cast<int>(m_paths.size()) - 1);
    EnableUserDictionaries();
}

void CUserDictionariesPage::EnableUserDictionaries()
{
    // A dictionary the user has just added or made is meant to be used.
    m_enabledBox->setChecked(true);
    m_enabled = 1;
}

// The file is written before it is listed, and listed and selected before OnEdit, which works on
// the selected row. Cancelling either question leaves the page unchanged.
void CUserDictionariesPage::OnNew()
{
    const int direction = m_dialogs->ChooseDictionaryDirection(this);
    CUserDictLanguages languages;
    if (!CDictDirectionDlg::GetLanguages(direction, languages))
        return;
    CUserDataFileDialogSpec request = DictionaryFileSpec(false);
    request.title = CP1250("Podaj nazwę pliku nowego słownika użytkownika");
    CString path;
    if (!m_dialogs->PromptForPath(this, request, path))
        return;
    {
        CUserDictionary dictionary;
        dictionary.SetPath(path);
        dictionary.SetDescription(Cp1250FromQString(InterfaceText::Ui("Nowy słownik...")));
        if (dictionary.Save(path, languages) != udsOk) {
            // Nothing is listed that was never written.
            CString text;
            text.Format(CP1250("Nie można zapisać słownika użytkownika \"%s\"."), path.GetString());
            m_dialogs->ShowWarning(this, text);
            return;
        }
    }
    // Saving over a file that is already listed reuses its row.
    auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found == m_paths.end()) {
        m_paths.push_back(path);
        // push_back may move the storage and invalidate the iterator, so it is taken afresh.
        found = m_paths.end() - 1;
    }
    // Kept as a number because OnEdit reassigns m_paths, after which the iterator is no longer
    // valid.
    const int index = static_cast<int>(found - m_paths.begin());
    FillDictionaryList();
    SelectIndex(index);
    OnEdit();
    // The pair comes from the languages chosen at the start, so the file need not be read again.
    // The refill that follows shows the mark if the path became a default.
    MakeDefaultIfFirst(path, UserDictPairCode(languages.m_source, languages.m_target));
    FillDictionaryList();
    // The editor may hand back a shorter list, so the row is limited to the last one; an empty
    // list gives -1.
    SelectIndex(std::min(index, static_cast<int>(m_paths.size()) - 1));
    EnableUserDictionaries();
}

void CUserDictionariesPage::OnEdit()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    CStringArray paths;
    for (const CString& path : m_paths)
        paths.Add(path);
    // The editor works on the array and may change it; whatever it holds afterwards replaces the
    // page's list.
    m_dialogs->RunUserDictionaryEditor(this, index, paths);
    m_paths.assign(paths.begin(), paths.end());
    FillDictionaryList();
    SelectIndex(std::min(index, static_cast<int>(m_paths.size()) - 1));
    CUserDictionaryManager& manager = GetManager();
    // Rows past the manager's count have no loaded dictionary to refresh.
    if (index < manager.GetDictionaryCount()) {
        if (CUserDictionary* dictionary = manager.GetDictionary(index)) {
            // The engine looks entries up by their lexemes too.
            dictionary->Reload(FormatErrorText(), MissingFileText());
            dictionary->ResolveLexemeIds();
        }
    }
    // SelectIndex filled the details before the reload, so they are shown again from the fresh
    // contents.
    ShowDetails();
}

// The direction is read from the file itself and decides which of the two defaults is replaced;
// any other code leaves both alone.
void CUserDictionariesPage::OnSetDefault()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    const CString path = m_paths[index];
    const int pair = GetPathPairCode(path);
    if (pair == kPairEnglishPolish)
        m_fstSndDefault = path;
    else if (pair == kPairPolishEnglish)
        m_sndFstDefault = path;
    else
        return;
    MarkDefaults();
    UpdateExtent();
    // The row has not changed, so ShowDetails does not run; the button is switched off here
    // because the path is now a default.
    if (QWidget* button = GetDlgItem(kIdSetDefault))
        button->setEnabled(false);
}

bool CUserDictionariesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int id = key == Qt::Key_Insert ? kIdAdd : key == Qt::Key_Delete ? kIdRemove : 0;
        if (id != 0) {
            // The keys obey the state of their buttons: Delete does nothing while Remove is
            // disabled. The key is swallowed either way, so the list never acts on it.
            QWidget* button = GetDlgItem(id);
            if (button != nullptr && button->isEnabled()) {
                if (id == kIdAdd)
                    OnAdd();
                else
                    OnRemove();
            }
            return true;
        }
    }
    return COptionsPage::eventFilter(watched, event);
}
