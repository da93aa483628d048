// The word-set options page: the sets of one collection, their details, the
// default set of each language, new, added, edited and removed sets.
#include "WordSetPage.h"

#include "AppSettings.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ShellUtils.h"
#include "UserDataManager.h"
#include "UserDictPage.h"
#include "UserDictPageDialogs.h"
#include "WordSetCollection.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// Changes one word-set collection in place and shows it as a list with the details of the selected
// set. FillList rebuilds the rows and m_entryPaths together, one path per row, and the handlers
// use that vector to get from a row to its set. After a change to the collection they call
// FillList again, and the selection made afterwards ends in ShowDetails. Prompts, warnings and the
// editor go through m_dialogs, and edits and removals also call the user data manager to bring the
// other collection along. SaveToSettings writes the sets and hands their paths to the settings.
CUserDataFileDialogSpec WordSetFileSpec(bool open, const char* title)
{
    CUserDataFileDialogSpec request;
    request.open = open;
    request.defaultExtension = "kws";
    request.filter = CP1250("Zestawy haseł (*.kws)|*.kws||");
    request.title = title;
    request.overwritePrompt = !open;
    return request;
}

} // namespace

CWordSetsPage::CWordSetsPage(CWordSetCollection& collection, const QString& title, QWidget* parent,
                             CAppSettings* settings, CUserDataPageDialogs* dialogs)
    : COptionsPage(kResourceId, parent, settings),
      m_title(Cp1250FromQString(title)),
      m_collection(collection),
      m_dialogs(dialogs != nullptr ? dialogs : GetUserDataPageDialogs()),
      m_list(new QListWidget(this)),
      m_titleLabel(new QLabel(title, this)),
      m_descriptionEdit(new QLineEdit(this)),
      m_languageEdit(new QLineEdit(this)),
      m_wordCountEdit(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8("Zestawy haseł"));
    auto* layout = new QGridLayout(this);
    SetControlId(m_titleLabel, kIdTitle);
    layout->addWidget(m_titleLabel, 0, 0, 1, 3);
    SetControlId(m_list, kIdList);
    layout->addWidget(m_list, 1, 0, 6, 2);

    auto addButton = [&](int id, const char* text, int row, void (CWordSetsPage::*handler)()) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(button, id);
        layout->addWidget(button, row, 2);
        connect(button, &QPushButton::clicked, this, handler);
    };
    addButton(kIdNew, "&Nowy...", 1, &CWordSetsPage::OnNew);
    addButton(kIdAdd, "D&odaj...", 2, &CWordSetsPage::OnAdd);
    addButton(kIdEdit, "&Edytuj...", 3, &CWordSetsPage::OnEdit);
    addButton(kIdRemove, "&Usuń", 4, &CWordSetsPage::OnRemove);
    addButton(kIdSetDefault, "Ustaw jako do&myślny", 5, &CWordSetsPage::OnSetDefault);
    addButton(kIdDefaults, "&Domyślne", 6, &CWordSetsPage::OnDefaults);

    auto addDetail = [&](QLineEdit* edit, int id, const char* label, int row) {
        SetControlId(edit, id);
        edit->setReadOnly(true);
        layout->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        layout->addWidget(edit, row, 1, 1, 2);
    };
    addDetail(m_descriptionEdit, kIdDescription, "Opis:", 7);
    addDetail(m_languageEdit, kIdLanguage, "Język:", 8);
    addDetail(m_wordCountEdit, kIdWordCount, "Liczba haseł:", 9);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { ShowDetails(); });
}

CWordSetsPage::~CWordSetsPage() = default;

// Compares addresses, not contents: the page must be given the user data's own collection, as a
// copy of the ignored one would count as not translated.
bool CWordSetsPage::IsIgnoredCollection() const
{
    return &m_collection == &GetSettings().GetUserData().GetIgnoredSets();
}

CWordSetCollection& CWordSetsPage::OtherCollection() const
{
    CUserDataManager& userData = GetSettings().GetUserData();
    return IsIgnoredCollection() ? userData.GetNotTranslatedSets() : userData.GetIgnoredSets();
}

void CWordSetsPage::SaveToSettings()
{
    CAppSettings& settings = GetSettings();
    m_collection.SaveAll();
    if (IsIgnoredCollection()) {
        settings.m_ignoredLists = m_collection.GetPaths();
        settings.m_defaultIgnored = m_collection.GetDefaultPaths();
    } else {
        settings.m_notTranslatedLists = m_collection.GetPaths();
        settings.m_defaultNotTranslated = m_collection.GetDefaultPaths();
    }
}

BOOL CWordSetsPage::OnInitDialog()
{
    FillList();
    return TRUE;
}

// Edits and removals on this page also involve the other collection, so both are taken back from
// the settings, not only this page's.
void CWordSetsPage::OnDefaults()
{
    CAppSettings& settings = GetSettings();
    CUserDataManager& userData = settings.GetUserData();
    userData.GetNotTranslatedSets().LoadSets(settings.m_notTranslatedLists);
    userData.GetNotTranslatedSets().SetDefaults(settings.m_defaultNotTranslated);
    userData.GetIgnoredSets().LoadSets(settings.m_ignoredLists);
    userData.GetIgnoredSets().SetDefaults(settings.m_defaultIgnored);
    FillList();
}

void CWordSetsPage::FillList()
{
    {
        // Rows and m_entryPaths are out of step during the rebuild, so the row signal must not
        // reach ShowDetails before SelectIndex calls it at the end.
        QSignalBlocker blocker(m_list);
        m_list->clear();
        m_entryPaths.clear();
        for (const auto& [path, set] : m_collection.GetSets()) {
            QString text = QStringFromPath(path);
            // The default is looked up by the set's own language, so an English and a Polish set
            // can both carry the suffix. A row's text is then no longer its path, hence
            // m_entryPaths.
            if (m_collection.GetDefaultPath(set.GetLanguage()) == path)
                text += DefaultEntrySuffix();
            m_list->addItem(text);
            m_entryPaths.push_back(path);
        }
    }
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(row)->text()));
    m_horizontalExtent = widest + 10;
    SelectIndex(m_list->count() > 0 ? 0 : -1);
}

int CWordSetsPage::GetSelectedIndex() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_entryPaths.size()) ? row : -1;
}

CString CWordSetsPage::GetSelectedPath() const
{
    const int index = GetSelectedIndex();
    return index < 0 ? CString() : m_entryPaths[index];
}

// With the signal blocked, ShowDetails runs exactly once here, even when the row stays the same
// and Qt would send no signal.
void CWordSetsPage::SelectIndex(int index)
{
    {
        QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(index);
    }
    ShowDetails();
}

void CWordSetsPage::SelectPath(const CString& path)
{
    auto found = std::find(m_entryPaths.begin(), m_entryPaths.end(), path);
    SelectIndex(found == m_entryPaths.end() ? -1 : static_cast<int>(found - m_entryPaths.begin()));
}

// No selection and a path missing from the collection end alike: empty fields, with Edit, Remove
// and Set default disabled.
void CWordSetsPage::ShowDetails()
{
    auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    const CString path = GetSelectedPath();
    const CWordSet* set = path.IsEmpty() ? nullptr : m_collection.FindSet(path);
    enable(kIdEdit, set != nullptr);
    enable(kIdRemove, set != nullptr);
    if (set == nullptr) {
        enable(kIdSetDefault, false);
        m_descriptionEdit->clear();
        m_languageEdit->clear();
        m_wordCountEdit->clear();
        return;
    }
    enable(kIdSetDefault, m_collection.GetDefaultPath(set->GetLanguage()) != path);
    m_descriptionEdit->setText(QStringFromCp1250(set->GetDescription()));
    const char* language = set->GetLanguage() == kEnglishLanguageId   ? " ANGIELSKI    "
                           : set->GetLanguage() == kPolishLanguageId ? " POLSKI    "
                                                                      : "Inny język";
    m_languageEdit->setText(QString::fromUtf8(language));
    m_wordCountEdit->setText(QString::number(static_cast<int>(set->GetWords().size())));
}

// The collection may have changed while the page was hidden. Only the details are refreshed here;
// the rows stay as FillList left them.
void CWordSetsPage::showEvent(QShowEvent* event)
{
    COptionsPage::showEvent(event);
    ShowDetails();
}

// Any language answer but 0 means Polish and the file prompt still follows; only cancelling that
// prompt stops the command. The new set replaces one already held under the same path. SelectPath
// has to come before OnEdit, which works on the selected entry, and cancelling the editor leaves
// the new set in the collection.
void CWordSetsPage::OnNew()
{
    const int language = m_dialogs->ChooseWordSetLanguage(this) == 0 ? kEnglishLanguageId : kPolishLanguageId;
    CString path;
    if (!m_dialogs->PromptForPath(this, WordSetFileSpec(false, CP1250("Podaj nazwę pliku nowego zestawu haseł")),
                                  path))
        return;
    CWordSet set;
    set.Reset(language, CP1250("Nowy zestaw haseł..."));
    m_collection.GetSets()[path] = set;
    FillList();
    SelectPath(path);
    OnEdit();
}

void CWordSetsPage::OnAdd()
{
    CString path;
    if (!m_dialogs->PromptForPath(this, WordSetFileSpec(true, CP1250("Podaj nazwę pliku zestawu haseł")), path))
        return;
    // Loading into a local set first keeps the collection unchanged when the file cannot be read,
    // including an entry that already has this path.
    CWordSet set;
    if (!set.Load(path)) {
        m_dialogs->ShowWarning(this, CP1250("Otwarcie pliku zestawu haseł nie powiodło się."));
        return;
    }
    m_collection.GetSets()[path] = std::move(set);
    FillList();
    SelectPath(path);
}

void CWordSetsPage::OnEdit()
{
    const CString path = GetSelectedPath();
    if (path.IsEmpty())
        return;
    // Copies only the table part of the collection. The editor works on this copy, so leaving it
    // without OK changes nothing.
    CWordSetTable table = m_collection;
    if (!m_dialogs->RunWordSetEditor(this, table, path, IsIgnoredCollection()))
        return;
    // The cast assigns just the base part back, so members that the collection adds to the table
    // keep their values.
    static_cast<CWordSetTable&>(m_collection) = table;
    CUserDataManager& userData = GetSettings().GetUserData();
    if (IsIgnoredCollection())
        userData.SyncNotTranslatedFromIgnored();
    else
        userData.SyncIgnoredFromNotTranslated();
    FillList();
    SelectPath(path);
}

void CWordSetsPage::OnRemove()
{
    const CString path = GetSelectedPath();
    if (path.IsEmpty() || !m_dialogs->AskYesNo(this, CP1250("Czy usunąć wybrany zestaw haseł?"), true))
        return;
    // The order matters: the set is passed to the other collection and saved to its file while it
    // is still in this one, and RemoveSet comes last. FillList then selects the first remaining
    // row, or none in an empty list.
    CUserDataManager& userData = GetSettings().GetUserData();
    if (IsIgnoredCollection())
        userData.CopyIgnoredToNotTranslated(path);
    else
        userData.CopyNotTranslatedToIgnored(path);
    if (CWordSet* set = m_collection.FindSet(path))
        set->Save(path);
    m_collection.RemoveSet(path);
    FillList();
}

void CWordSetsPage::OnSetDefault()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    // A new default changes only the suffixes, not which sets are listed or their order, so the
    // same index still selects the same set after the rebuild.
    m_collection.SetDefaultSet(m_entryPaths[index]);
    FillList();
    SelectIndex(index);
}
