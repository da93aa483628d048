// The options dialog of DV and its three pages of edition 3.1.
#include "OptionsDialog31.h"

#include "App31.h"
#include "LanguagePair31.h"
#include "MainFrameWnd31.h"
#include "OptionsDlg31.h"
#include "Settings31.h"
#include "ShellSettings31.h"
#include "Translator31.h"
#include "UserDictManager31.h"
#include "UserDictWindows31.h"

#include "DictionaryViewPage.h"
#include "FormatPage.h"
#include "GrammarPage.h"
#include "HotKeyPage.h"
#include "ParametersPage.h"
#include "ProgramPage.h"
#include "ShellUtils.h"
#include "SpeechPage.h"
#include "TranslationPage.h"
#include "TranslatorApp.h"

#include "ChildFrame.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Edition31 {

namespace {

// Builds the options dialog, in which a tree picks one page out of a stack and OnApply turns all
// edits into settings. The dialog first copies the 3.1 settings into the shared store, which the
// shared pages read and write, while the contexts and user dictionary pages keep their edits in
// their own widgets and models. OnApply lets the shared pages write first, merges that store with
// the values of the 3.1 pages, hands the result to ApplyOptions and copies the settings back. The
// not-translated page stands apart: it works through the list owner of a translator, and OnApply
// does not read it.
QString Text(const char* cp1250) { return QStringFromCp1250(CString(cp1250)); }

// The header line every 3.1 page starts with.
QVBoxLayout* PageLayout(QWidget* page, int templateId, const char* header)
{
    page->setObjectName(QString::number(templateId));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QString::fromUtf8(header), page);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(title);
    return layout;
}

QPushButton* Button(QWidget* parent, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::number(id));
    return button;
}

// The language remembered by the not-translated page for the run.
int g_notTranslatedLanguage = 0;

}  // namespace

// ---- contexts ----

CContextsPageWnd::CContextsPageWnd(QWidget* parent, bool polishInterface, int autoContext, int autoContextMode)
    : QWidget(parent)
{
    QVBoxLayout* layout = PageLayout(this, 30735, "Kontekst tłumaczenia");
    auto* group = new QGroupBox(QString::fromUtf8("Charakter tekstu"), this);
    auto* inner = new QVBoxLayout(group);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("1058"));
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // Only the check marks count on this page, so rows cannot be selected and their flags leave
    // selection out too.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const CContextItem& item : BuildContextItems(polishInterface, EngineContexts())) {
        auto* row = new QListWidgetItem(QStringFromCp1250(item.name), m_list);
        // The context number travels with the row, because GetSelectedContexts has to report
        // numbers and not row positions.
        row->setData(Qt::UserRole, item.number);
        row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    inner->addWidget(m_list);
    m_auto = new QCheckBox(QString::fromUtf8("&Wspomaganie przez automatyczny dobór profilu"), group);
    m_auto->setObjectName(QStringLiteral("1253"));
    m_auto->setChecked(autoContext != 0);
    inner->addWidget(m_auto);
    m_mode = new QComboBox(group);
    m_mode->setObjectName(QStringLiteral("1014"));
    m_mode->addItems({QString::fromUtf8("tekst luźny"), QString::fromUtf8("tekst ukierunkowany"),
                      QString::fromUtf8("tekst monotematyczny")});
    // The combo box has three entries, so a stored mode outside 0 to 2 is pulled to the nearest
    // one: 7 becomes 2 and -1 becomes 0.
    m_mode->setCurrentIndex(std::clamp(autoContextMode, 0, 2));
    inner->addWidget(m_mode);
    layout->addWidget(group, 1);
    auto* defaults = Button(this, 1200, "&Domyślne");
    layout->addWidget(defaults, 0, Qt::AlignRight);
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    // clicked comes from the user's action only, not from setChecked, so code that sets the box
    // itself must call ApplyAutoRule afterwards, as the constructor and OnDefaults do.
    connect(m_auto, &QCheckBox::clicked, this, [this] { ApplyAutoRule(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    ApplyAutoRule();
}

// Disabling the combo box keeps its index, so OnApply still stores the mode chosen earlier while
// the automatic choice is off.
void CContextsPageWnd::ApplyAutoRule() { m_mode->setEnabled(m_auto->isChecked()); }

// Changes the widgets only; the settings follow when OnApply reads them. The mode keeps its index
// and is merely disabled.
void CContextsPageWnd::OnDefaults()
{
    m_auto->setChecked(false);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Unchecked);
    ApplyAutoRule();
}

std::vector<int> CContextsPageWnd::GetSelectedContexts() const
{
    std::vector<std::pair<int, bool>> items;
    for (int i = 0; i < m_list->count(); ++i)
        items.emplace_back(m_list->item(i)->data(Qt::UserRole).toInt(), m_list->item(i)->checkState() == Qt::Checked);
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function that takes the pairs.
    return Edition31::GetSelectedContexts(items);
}

// ---- user dictionaries ----

CUserDictionariesPageWnd::CUserDictionariesPageWnd(QWidget* parent, int on, const CStringArray& paths)
    : QWidget(parent), m_page(GetUserDictionaryManager())
{
    QVBoxLayout* layout = PageLayout(this, 30733, "Słowniki użytkownika");
    m_on = new QCheckBox(QString::fromUtf8("&Włącz obsługę słowników użytkownika"), this);
    m_on->setObjectName(QStringLiteral("1237"));
    layout->addWidget(m_on);
    auto* group = new QGroupBox(QString::fromUtf8("Lista używanych słowników"), this);
    auto* grid = new QGridLayout(group);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("1239"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(m_list, 0, 0, 4, 1);
    m_edit = Button(group, 1008, "&Edycja");
    auto* add = Button(group, 1006, "D&odaj");
    auto* remove = Button(group, 1007, "&Usuń");
    m_convert = Button(group, 32948, "Konwertuj ...");
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(m_convert, 3, 1);
    // Each entry points at the member that receives its line edit, so one loop creates all the
    // read-only detail fields that ShowDetails fills later.
    const struct {
        const char* label;
        int id;
        QLineEdit** edit;
    } details[] = {{"Opis:", 1072, &m_description}, {"Kierunek tłumaczenia:", 1002, &m_direction},
                   {"Liczba haseł:", 1256, &m_count}};
    // Rows 0 to 3 hold the list and its buttons. Each detail then takes two rows, label above
    // field: 4 and 5, 6 and 7, 8 and 9.
    int row = 4;
    for (const auto& detail : details) {
        grid->addWidget(new QLabel(QString::fromUtf8(detail.label), group), row, 0, 1, 2);
        *detail.edit = new QLineEdit(group);
        (*detail.edit)->setObjectName(QString::number(detail.id));
        (*detail.edit)->setReadOnly(true);
        grid->addWidget(*detail.edit, row + 1, 0, 1, 2);
        row += 2;
    }
    layout->addWidget(group, 1);
    auto* defaults = Button(this, 1200, "&Domyślne");
    layout->addWidget(defaults, 0, Qt::AlignRight);
    connect(defaults, &QPushButton::clicked, this, [this] { m_on->setChecked(false); });
    connect(m_on, &QCheckBox::clicked, this, [this] { m_page.m_on = m_on->isChecked() ? 1 : 0; });
    // Keeps the model's selection equal to the list's row; Qt reports -1 when no row is current.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int current) {
        m_page.m_selection = current;
        ShowDetails();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("DV3 User Dictionary Files (*.dvu);;Text files (*.txt);;All Files (*)"));
        if (!path.isEmpty())
            OnAdd(PathFromQString(path));
    });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        // With no row selected the selection can be -1, and the editor then gets 0.
        CUserDictEditorWnd editor(this, std::max(0, m_page.m_selection));
        editor.exec();
    });
    connect(m_convert, &QPushButton::clicked, this, [this] {
        CConverterWizard wizard(this);
        wizard.exec();
    });

    // Open comes after the widgets are made and before they are filled: the check box and Refresh
    // both show what the model holds once it has the stored switch and paths.
    m_page.Open(on, paths);
    m_on->setChecked(m_page.m_on != 0);
    Refresh();
}

void CUserDictionariesPageWnd::Refresh()
{
    // Clearing and refilling the list would emit currentRowChanged, and its handler would
    // overwrite m_page.m_selection before it is restored below. As the block also silences
    // setCurrentRow, ShowDetails is called by hand.
    const QSignalBlocker block(m_list);
    m_list->clear();
    // The list scrolls sideways as far as its widest row.
    for (const CString& row : m_page.m_rows)
        m_list->addItem(QStringFromCp1250(row));
    m_list->setCurrentRow(m_page.m_selection);
    ShowDetails();
}

void CUserDictionariesPageWnd::ShowDetails()
{
    // The model updates its details for the selected row first; the three fields below only copy
    // them.
    m_page.OnSelChangeList();
    m_description->setText(QStringFromCp1250(m_page.m_description));
    m_direction->setText(QStringFromCp1250(m_page.m_direction));
    m_count->setText(QString::number(m_page.m_headwordCount));
}

// Takes a path that is already chosen, so the file dialog stays in the button's handler and a
// dictionary can be added without it.
void CUserDictionariesPageWnd::OnAdd(const CString& path)
{
    m_page.OnAdd(path);
    Refresh();
}

void CUserDictionariesPageWnd::OnRemove()
{
    // The row is read from the list again, so the model removes what the user sees as current.
    m_page.m_selection = m_list->currentRow();
    m_page.OnRemove();
    Refresh();
}

// ---- not-translated words ----

CNotTranslatedPageWnd::CNotTranslatedPageWnd(QWidget* parent, CMainFrameWnd& frame) : QWidget(parent), m_frame(frame)
{
    QVBoxLayout* layout = PageLayout(this, 30736, "Wyrazy nietłumaczone");
    auto* languageGroup = new QGroupBox(QString::fromUtf8("Wybór języka"), this);
    auto* languageLayout = new QHBoxLayout(languageGroup);
    m_languages = new QButtonGroup(this);
    auto* polish = new QRadioButton(QString::fromUtf8("Polski"), languageGroup);
    polish->setObjectName(QStringLiteral("1037"));
    auto* english = new QRadioButton(QString::fromUtf8("Angielski"), languageGroup);
    english->setObjectName(QStringLiteral("1038"));
    // The button ids are the values of m_language: 0 for Polish and 1 for English. Fill and
    // g_notTranslatedLanguage rely on the same numbers.
    m_languages->addButton(polish, 0);
    m_languages->addButton(english, 1);
    languageLayout->addWidget(polish);
    languageLayout->addWidget(english);
    layout->addWidget(languageGroup);
    auto* wordsGroup = new QGroupBox(QString::fromUtf8("Lista wyrazów"), this);
    auto* grid = new QGridLayout(wordsGroup);
    m_list = new QListWidget(wordsGroup);
    m_list->setObjectName(QStringLiteral("1256"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // As wide as its widest word: a long one scrolls instead of being cut.
    m_list->setWordWrap(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->addWidget(m_list, 0, 0, 5, 1);
    m_buttons[0] = Button(wordsGroup, 1257, "Dodaj...");
    m_buttons[1] = Button(wordsGroup, 1260, "Edytuj...");
    m_buttons[2] = Button(wordsGroup, 1258, "Usuń");
    m_buttons[3] = Button(wordsGroup, 1259, "Usuń wszystkie");
    for (int i = 0; i < 4; ++i)
        grid->addWidget(m_buttons[i], i, 1);
    layout->addWidget(wordsGroup, 1);
    layout->addWidget(Button(this, 1200, "&Domyślne"), 0, Qt::AlignRight);

    // The active document's source language, else the one of last time.
    if (CChildFrame* child = frame.GetActiveChildFrame())
        m_language = child->IsPolishToEnglish() ? 0 : 1;
    else
        m_language = g_notTranslatedLanguage;
    m_languages->button(m_language)->setChecked(true);
    // idClicked is not emitted by setChecked, so marking the first language above does not run
    // SetLanguage; the Fill at the end of the constructor loads the first list.
    connect(m_languages, &QButtonGroup::idClicked, this, [this](int id) { SetLanguage(id); });
    // List row i always stands for m_page.m_rows[i], since ShowRows adds them in order, so the
    // selection can be copied by index. The buttons depend on these flags and are updated after
    // the copy.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < m_list->count(); ++i)
            m_page.m_selected[i] = m_list->item(i)->isSelected();
        UpdateButtons();
    });
    // Returns false on cancel and leaves the output word untouched, so the callers change nothing
    // then.
    auto askWord = [this](const char* title, const CString& word, CString& out) {
        CNotTranslatedWordWnd dialog(this, QString::fromUtf8(title), word);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        out = dialog.GetWord();
        return true;
    };
    connect(m_buttons[0], &QPushButton::clicked, this, [this, askWord] {
        CString word;
        if (askWord("Dodaj wyraz", CString(), word))
            AddWord(word);
    });
    connect(m_buttons[1], &QPushButton::clicked, this, [this, askWord] {
        if (!m_page.CanEdit())
            return;
        CString selected;
        // Finds the text to start the edit with; if several rows were marked, the last would win.
        for (size_t i = 0; i < m_page.m_rows.size(); ++i)
            if (m_page.m_selected[i])
                selected = m_page.m_rows[i];
        CString word;
        if (askWord("Edytuj wyraz", selected, word))
            EditSelected(word);
    });
    // The question is asked here and only its answer is passed on, so RemoveSelected itself needs
    // no message box. RemoveAll below is split the same way.
    connect(m_buttons[2], &QPushButton::clicked, this, [this] {
        RemoveSelected(QMessageBox::question(this, QString::fromUtf8(kProgramTitle),
                                             QString::fromUtf8("Czy chcesz usunąć zaznaczone wyrazy?")) ==
                       QMessageBox::Yes);
    });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] {
        RemoveAll(QMessageBox::question(this, QString::fromUtf8(kProgramTitle),
                                        QString::fromUtf8("Czy chcesz usunąć wszystkie wyrazy?")) == QMessageBox::Yes);
    });
    Fill();
}

// The next dialog of the run starts with this language when no document window is active.
CNotTranslatedPageWnd::~CNotTranslatedPageWnd() { g_notTranslatedLanguage = m_language; }

void CNotTranslatedPageWnd::SetLanguage(int language)
{
    // Choosing the language already shown must not refill the list, as that would read the words
    // anew and disturb the selection.
    if (language == m_language)
        return;
    m_language = language;
    m_languages->button(language)->setChecked(true);
    Fill();
}

void CNotTranslatedPageWnd::Fill()
{
    // The list belongs to the translator whose source language it is: English, 1, asks for the
    // English-to-Polish one and Polish, 0, for the other.
    Edition31::CTranslatorBase* translator = m_frame.GetTranslator31(m_language == 1);
    // A direction whose translator could not be made has no owner, and the page is then filled
    // from a null pointer. The owner is a member so that it lives on after this call.
    m_owner = translator ? std::make_unique<CTranslatorListOwner>(*translator) : nullptr;
    m_page.Fill(m_owner.get());
    ShowRows();
}

void CNotTranslatedPageWnd::ShowRows()
{
    // Clearing and selecting would otherwise run the selection handler in the middle of the
    // rebuild, while the list and the flags in m_page do not agree yet. UpdateButtons therefore
    // has to be called at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (size_t i = 0; i < m_page.m_rows.size(); ++i) {
        m_list->addItem(QStringFromCp1250(m_page.m_rows[i]));
        // The item can be selected only once it is in the list, so this follows addItem.
        m_list->item(static_cast<int>(i))->setSelected(m_page.m_selected[i]);
    }
    UpdateButtons();
}

void CNotTranslatedPageWnd::UpdateButtons()
{
    m_buttons[1]->setEnabled(m_page.CanEdit());
    m_buttons[2]->setEnabled(m_page.CanRemove());
    m_buttons[3]->setEnabled(m_page.CanRemoveAll());
}

void CNotTranslatedPageWnd::AddWord(const CString& word)
{
    m_page.AddWord(word);
    ShowRows();
}

void CNotTranslatedPageWnd::EditSelected(const CString& word)
{
    m_page.EditSelected(word);
    ShowRows();
}

// A refused question leaves the model alone, and the rows are then simply drawn again from it.
void CNotTranslatedPageWnd::RemoveSelected(bool confirmed)
{
    if (confirmed)
        m_page.RemoveSelected();
    ShowRows();
}

void CNotTranslatedPageWnd::RemoveAll(bool confirmed)
{
    if (confirmed)
        m_page.RemoveAll();
    ShowRows();
}

// ---- the dialog ----

COptionsDialog31::COptionsDialog31(QWidget* parent, CMainFrameWnd& frame) : QDialog(parent), m_frame(frame)
{
    CTranslatorApp& app = frame.GetApp31();
    CAppSettings& settings = app.GetSettings();
    ::CAppSettings& shared = *frame.GetSettings();
    // This must come before the pages are built: they receive the shared store and would otherwise
    // show values that differ from the 3.1 settings.
    CopyToShellSettings(settings, shared);

    setObjectName(QString::number(kOptionsDialog31));
    setWindowTitle(QString::fromUtf8("Opcje programu"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kOptionsTree31));
    m_tree->setHeaderHidden(true);
    m_stack = new QStackedLayout;

    // Construction order of the pages.
    m_hotKeyPage = new CHotKeyPage(this, &shared);
    // DV's rule for a key typed without a usable modifier: Ctrl in their place.
    if (auto* hotKey = m_hotKeyPage->findChild<CHotKeyEdit*>())
        hotKey->SetRule(&ApplyHotKeyRuleToModifiers);
    m_formatPage = new CTranslationFormatPage(this, &shared);
    m_grammarPage = new CGrammarPage(this, &shared);
    m_parametersPage = new CParametersPage(this, &shared);
    m_programPage = new CProgramPage(this, &shared);
    m_translationPage = new CTranslationPage(this, &shared);
    m_speechPage = new CSpeechPage(this, &shared);
    m_userDictionariesPage =
        new CUserDictionariesPageWnd(this, settings.m_userDictionariesOn, settings.m_userDictionaries);
    m_dictionaryViewPage = new CDictionaryViewPage(this, &shared);
    m_contextsPage =
        new CContextsPageWnd(this, app.IsInterfacePolish(), settings.m_autoContext, settings.m_autoContextMode);
    m_notTranslatedPage = new CNotTranslatedPageWnd(this, frame);
    for (COptionsPage* page : {m_grammarPage, m_parametersPage, m_speechPage, m_dictionaryViewPage}) {
        // The page reads its values from the store before OnInitDialog sets up its controls.
        page->LoadFromSettings();
        page->OnInitDialog();
        // Every page of this dialog has its "&Domyślne" button.
        bool hasDefaults = false;
        // The text is searched without the leading "&", so a button the page already has is
        // recognised and no second one is added.
        for (QPushButton* button : page->findChildren<QPushButton*>())
            hasDefaults = hasDefaults || button->text().contains(QString::fromUtf8("Domyślne"));
        auto* box = qobject_cast<QBoxLayout*>(page->layout());
        // The button can be appended only to a box layout; a page with another layout, or with
        // none, is left as it is.
        if (hasDefaults || !box)
            continue;
        QPushButton* defaults = Button(page, 1200, "&Domyślne");
        box->addWidget(defaults, 0, Qt::AlignRight);
        connect(defaults, &QPushButton::clicked, this, [this, page] {
            page->OnDefaults();
            // The parameters page's defaults include the values it carries.
            if (page == m_parametersPage)
                m_parametersDefaulted = true;
        });
    }
    for (COptionsDlgPage* page : {m_hotKeyPage, m_formatPage, m_programPage, m_translationPage})
        page->OnInitDialog();

    // The numbers are the item data of the tree entries and also what m_rememberedOptionsPage
    // stores, so a page must keep its number in step with GetOptionsTree.
    m_pages = {{0, m_programPage},     {1, m_hotKeyPage},          {2, m_dictionaryViewPage},
               {10, m_translationPage}, {11, m_parametersPage},     {12, m_grammarPage},
               {13, m_contextsPage},    {14, m_userDictionariesPage}, {15, m_notTranslatedPage},
               {16, m_formatPage},      {20, m_speechPage}};
    for (const auto& [data, page] : m_pages)
        m_stack->addWidget(page);

    std::map<int, QTreeWidgetItem*> items;
    for (const COptionsTreeItem& entry : GetOptionsTree()) {
        // A negative parent means a top-level entry. Parents must come before their children in
        // GetOptionsTree: looking up a number not yet added gives a null pointer, and the child
        // would land at the top level.
        QTreeWidgetItem* parentItem = entry.parent < 0 ? nullptr : items[entry.parent];
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
        item->setText(0, Text(entry.text));
        item->setData(0, Qt::UserRole, entry.itemData);
        items[entry.itemData] = item;
    }
    m_tree->expandAll();

    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 0);
    top->addLayout(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = Button(this, 1, "&OK");
    ok->setDefault(true);
    auto* cancel = Button(this, 2, "&Anuluj");
    auto* apply = Button(this, kOptionsApply31, "&Zastosuj");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &COptionsDialog31::accept);
    connect(cancel, &QPushButton::clicked, this, &COptionsDialog31::reject);
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (current)
            ShowPage(current->data(0, Qt::UserRole).toInt());
    });
    // The remembered number may have no page; ShowPage then falls back to page 0, so some page is
    // always chosen here.
    ShowPage(settings.m_rememberedOptionsPage);
}

// The page is a child of this dialog and would otherwise go only in the base class destructor.
// Deleting it here takes it off the child list, so Qt does not delete it a second time.
COptionsDialog31::~COptionsDialog31()
{
    // The hot-key page registers the stored key again while the store exists.
    delete m_hotKeyPage;
    m_hotKeyPage = nullptr;
}

// Returns null for an unknown number, which ShowPage relies on for its fallback.
QWidget* COptionsDialog31::GetPage(int itemData) const
{
    for (const auto& [data, page] : m_pages)
        if (data == itemData)
            return page;
    return nullptr;
}

// The iterator visits nested entries as well as top-level ones; null means that no entry has the
// number.
QTreeWidgetItem* COptionsDialog31::FindItem(int itemData) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == itemData)
            return *it;
    return nullptr;
}

void COptionsDialog31::ShowPage(int itemData)
{
    QWidget* page = GetPage(itemData);
    if (!page) {
        // The number is replaced along with the page, so an unknown 99 is shown, selected in the
        // tree and remembered as 0.
        itemData = 0;
        page = GetPage(0);
    }
    m_stack->setCurrentWidget(page);
    m_shownPage = itemData;
    // Written at once and not in OnApply, so the page is remembered even when the dialog is
    // cancelled.
    m_frame.GetApp31().GetSettings().m_rememberedOptionsPage = itemData;
    if (QTreeWidgetItem* item = FindItem(itemData); item && m_tree->currentItem() != item) {
        // Moving the tree's current item would emit currentItemChanged and call ShowPage again.
        // When the call came from the tree, the item is already current and this is skipped.
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(item);
    }
}

// Collects the edits of the pages into one COptionsPageValues and applies it, leaving the dialog
// open. The order matters: the shared pages must have written to the shared store before it is
// read back, and the stored 3.1 settings stay unchanged until ApplyOptions receives them together
// with the new values.
void COptionsDialog31::OnApply()
{
    CAppSettings& settings = m_frame.GetApp31().GetSettings();
    ::CAppSettings& shared = *m_frame.GetSettings();
    // The shared pages write into the shared store.
    for (COptionsPage* page : {m_dictionaryViewPage, m_speechPage, m_grammarPage, m_parametersPage})
        page->SaveToSettings();
    for (COptionsDlgPage* page : {m_translationPage, m_hotKeyPage, m_programPage, m_formatPage}) {
        // UpdateData(TRUE) moves the control contents into the page's members, which
        // ApplyToSettings then writes out; the other way round the last edits would be lost.
        page->UpdateData(TRUE);
        page->ApplyToSettings();
    }
    // Starts from the stored settings because two values, the phrase data level and polReqOn, are
    // taken from there unless the parameters page was reset to its defaults.
    COptionsPageValues values = COptionsPageValues::FromSettings(settings);
    if (m_parametersDefaulted) {
        values.phrasesDataLevel = 0;
        values.polReqOn = 0;
    }
    // What the shared pages edited, taken over in the 3.1 order.
    {
        // A scratch object takes the edits, so that settings still holds the old values when
        // ApplyOptions gets both.
        CAppSettings edited;
        CopyFromShellSettings(shared, edited);
        COptionsPageValues fromShared = COptionsPageValues::FromSettings(edited);
        // These two keep what was settled above instead of what the scratch object holds: a stored
        // level of 2 stays 2, or becomes 0 after the defaults button.
        fromShared.phrasesDataLevel = values.phrasesDataLevel;
        fromShared.polReqOn = values.polReqOn;
        values = fromShared;
        // The fonts come straight from the shared store, not through the scratch object, and
        // fontsChosen marks them as set.
        values.fontTranslation = shared.m_fontTranslation;
        values.fontWord = shared.m_fontWord;
        values.fontPart = shared.m_fontPart;
        values.fontList = shared.m_fontList;
        values.fontsChosen = true;
    }
    values.autoContext = m_contextsPage->m_auto->isChecked() ? 1 : 0;
    values.autoContextMode = m_contextsPage->m_mode->currentIndex();
    values.selectedContexts = m_contextsPage->GetSelectedContexts();
    // The check box is read and not m_page.m_on, because the defaults button uses setChecked,
    // which does not emit clicked and so does not reach the model.
    values.userDictionariesOn = m_userDictionariesPage->m_on->isChecked() ? 1 : 0;
    // The values may already hold the stored paths; without emptying the list, stored A and B
    // would end up as A, B, A, B.
    values.userDictionaries.RemoveAll();
    for (const CString& path : m_userDictionariesPage->m_page.m_paths)
        values.userDictionaries.Add(path);
    // The callback is run by ApplyOptions and ignores its argument. It uses only the frame and the
    // global modules, not the values being applied.
    ApplyOptions(values, settings, [this](int) {
        // The dictionary window goes with the old phrase data and comes again
        // with the new; then the phrase data of both modules, then the
        // current direction.
        m_frame.DropDictionaryWindow();
        // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor; a
        // return added in between would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const CString data = ::CTranslatorApp::GetDataDirectory();
        // Either module may be absent and is then skipped. Both are loaded before the direction is
        // set again, so that it is set on the new data.
        for (CLanguageModule* module : {GetSourceLanguageModule(), GetTargetLanguageModule()})
            if (module)
                module->Load(data, 8);
        Edition31::SetLanguageDirection(0, 0);
        QApplication::restoreOverrideCursor();
        m_frame.MakeDictionaryWindow();
    });
    // Apply leaves the dialog open, so the shared store has to match what ApplyOptions left in the
    // settings; the next OnApply reads from that store again.
    CopyToShellSettings(settings, shared);
}

void COptionsDialog31::accept()
{
    // The edits are applied before QDialog::accept closes the dialog, while the pages still hold
    // them. Cancel is wired to reject and so never gets to OnApply.
    OnApply();
    QDialog::accept();
}

}  // namespace Edition31
