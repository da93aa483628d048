// The options dialog: its pages, the tree, page switching, Apply and Cancel.
#include "OptionsDlg.h"

#include "AppSettings.h"
#include "FormatPage.h"
#include "GrammarPage.h"
#include "HotKeyPage.h"
#include "ParametersPage.h"
#include "ProgramPage.h"
#include "TranslationPage.h"
#include "UserDataManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The dialog builds some pages itself and gets the others as slots from registered makers, then
// stacks them all in one grid cell and lets the tree decide which is visible. The makers have to
// be set before a dialog is constructed, because the constructor reads them once. Selecting a tree
// item leads through the tree's signal to ShowPage, which also records the item as the remembered
// page. Apply gathers the pages into the settings and saves them; Cancel reloads the word sets,
// which are edited in place.
COptionsPageMakers g_pageMakers;

const char kNotTranslatedTitle[] = "Zestawy haseł nietłumaczonych";
const char kIgnoredTitle[] = "Zestawy haseł ignorowanych przy sprawdzaniu pisowni";

// The returned slot has a window in every case, which the constructor relies on when it sets size
// policies. An empty maker, or one that returns no window, leads to the placeholder, whose init
// and apply stay empty; callers therefore test both before calling them.
COptionsPageSlot MakePage(const COptionsPageMaker& maker, QWidget* dialog, CAppSettings& settings,
                          const char* title)
{
    const QString text = QString::fromUtf8(title);
    if (maker) {
        COptionsPageSlot slot = maker(dialog, settings, text);
        if (slot.window != nullptr)
            return slot;
    }
    // A page not built yet: an empty page with its title.
    COptionsPageSlot slot;
    slot.window = new QWidget(dialog);
    auto* layout = new QVBoxLayout(slot.window);
    layout->addWidget(new QLabel(text, slot.window));
    layout->addStretch(1);
    return slot;
}

} // namespace

void SetOptionsPageMakers(const COptionsPageMakers& makers)
{
    g_pageMakers = makers;
}

// A null page gives an empty slot, which MakePage replaces with a placeholder. The two functions
// hold the bare page pointer, so the page must live as long as the slot is used; being a child of
// the dialog gives it that lifetime.
COptionsPageSlot SlotForOptionsPage(COptionsPage* page)
{
    COptionsPageSlot slot;
    if (page == nullptr)
        return slot;
    page->LoadFromSettings();
    slot.window = page;
    slot.init = [page] { page->OnInitDialog(); };
    slot.apply = [page] { page->SaveToSettings(); };
    return slot;
}

COptionsDlg::COptionsDlg(QWidget* parent, CAppSettings* settings)
    : QDialog(parent), m_settings(settings != nullptr ? settings : GetAppSettings())
{
    if (m_settings == nullptr)
        throw std::logic_error("options dialog opened before the settings store exists");
    setObjectName(QString::number(kResourceId));
    setWindowTitle(QString::fromUtf8("Opcje programu"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_pageArea = new QGridLayout;

    // The pages, in member order; all are children of the dialog.
    m_hotKeyPage = new CHotKeyPage(this, m_settings);
    m_formatPage = new CTranslationFormatPage(this, m_settings);
    m_grammarPage = new CGrammarPage(this, m_settings);
    // The store is read into the members now because OnInitDialog later shows those members in the
    // controls.
    m_grammarPage->LoadFromSettings();
    m_parametersPage = new CParametersPage(this, m_settings);
    m_parametersPage->LoadFromSettings();
    m_programPage = new CProgramPage(this, m_settings);
    m_translationPage = new CTranslationPage(this, m_settings);
    const COptionsPageMakers makers = g_pageMakers;
    m_userDictionariesPage = MakePage(makers.userDictionaries, this, *m_settings, "Słowniki użytkownika");
    m_dictionaryViewPage = MakePage(makers.dictionaryView, this, *m_settings, "Widok słownika");
    m_profilePage = MakePage(makers.profile, this, *m_settings, "Profile");
    m_speechPage = MakePage(makers.speech, this, *m_settings, "Synteza mowy");
    m_notTranslatedPage = MakePage(makers.notTranslatedSets, this, *m_settings, kNotTranslatedTitle);
    m_ignoredPage = MakePage(makers.ignoredSets, this, *m_settings, kIgnoredTitle);

    for (int item : {kItemHotKey, kItemFormat, kItemGrammar, kItemParameters, kItemProgram, kItemTranslation,
                     kItemUserDictionaries, kItemDictionaryView, kItemProfiles, kItemSpeech, kItemNotTranslatedSets,
                     kItemIgnoredSets}) {
        QWidget* page = GetPageWindow(item);
        // Every page keeps its room while hidden, so the dialog has the size
        // of its largest page and does not change size between pages.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        // An explicit hide is needed: otherwise Qt would show every child page together with the
        // dialog.
        page->setVisible(false);
        // All pages share cell 0,0, so the cell grows to the largest of them.
        m_pageArea->addWidget(page, 0, 0);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 0);
    top->addLayout(m_pageArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* apply = new QPushButton(QStringLiteral("&Zastosuj"), this);
    apply->setObjectName(QString::number(kApplyId));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { ShowPage(current); });

    // Must come after the tree's signal is connected, since selecting the remembered item while
    // the tree is filled is what brings up the first page.
    OnInitDialog();
}

// Left to Qt, the child pages would be deleted only in the base class destructor, after this
// class's own part is gone. A page deleted here leaves its parent's child list, so it is not
// deleted twice.
COptionsDlg::~COptionsDlg()
{
    // The hot key page registers the stored key again while the settings still exist.
    delete m_hotKeyPage;
    m_hotKeyPage = nullptr;
}

// Only the settings are changed, so this has to run before the dialog is constructed. Command 6035
// gives page 14 and 6338 gives page 13; another command keeps the page remembered from last time.
int COptionsDlg::PrepareForCommand(CAppSettings& settings, UINT command)
{
    if (command == kCmdUserDictionaryOptions)
        settings.m_rememberedOptionsPage = kItemUserDictionaries;
    else if (command == kCmdProfileOptions)
        settings.m_rememberedOptionsPage = kItemProfiles;
    return settings.m_rememberedOptionsPage;
}

// The word-set group (19) has no window and falls to null like an unknown value. A new page needs
// a case here as well as an entry in the constructor's loop, which uses the result without a null
// test.
QWidget* COptionsDlg::GetPageWindow(int itemValue) const
{
    switch (itemValue) {
    case kItemProgram: return m_programPage;
    case kItemHotKey: return m_hotKeyPage;
    case kItemDictionaryView: return m_dictionaryViewPage.window;
    case kItemTranslation: return m_translationPage;
    case kItemParameters: return m_parametersPage;
    case kItemGrammar: return m_grammarPage;
    case kItemProfiles: return m_profilePage.window;
    case kItemUserDictionaries: return m_userDictionariesPage.window;
    case kItemFormat: return m_formatPage;
    case kItemNotTranslatedSets: return m_notTranslatedPage.window;
    case kItemIgnoredSets: return m_ignoredPage.window;
    case kItemSpeech: return m_speechPage.window;
    default: return nullptr;
    }
}

BOOL COptionsDlg::OnInitDialog()
{
    // The page windows come to life in pairs.
    m_hotKeyPage->OnInitDialog();
    m_formatPage->OnInitDialog();
    m_grammarPage->OnInitDialog();
    m_parametersPage->OnInitDialog();
    m_programPage->OnInitDialog();
    m_translationPage->OnInitDialog();
    // Slots without an init function, such as placeholders, are passed over; calling an empty
    // std::function would throw.
    for (COptionsPageSlot* slot : {&m_speechPage, &m_userDictionariesPage, &m_dictionaryViewPage, &m_profilePage,
                                   &m_notTranslatedPage, &m_ignoredPage})
        if (slot->init)
            slot->init();

    m_building = true;
    m_tree->clear();
    QTreeWidgetItem* program = InsertItem(nullptr, "Program", kItemProgram);
    InsertItem(program, "Gorący klawisz", kItemHotKey);
    InsertItem(program, "Widok słownika", kItemDictionaryView);
    QTreeWidgetItem* translation = InsertItem(nullptr, "Tłumaczenie", kItemTranslation);
    InsertItem(translation, "Parametry", kItemParameters);
    InsertItem(translation, "Gramatyka", kItemGrammar);
    InsertItem(translation, "Profile", kItemProfiles);
    InsertItem(translation, "Słowniki użytkownika", kItemUserDictionaries);
    QTreeWidgetItem* wordSets = InsertItem(translation, "Zestawy haseł", kItemWordSetsGroup);
    InsertItem(wordSets, "Nietłumaczonych", kItemNotTranslatedSets);
    InsertItem(wordSets, "Ignorowanych", kItemIgnoredSets);
    InsertItem(translation, "Format", kItemFormat);
    QTreeWidgetItem* speech = InsertItem(nullptr, "Synteza mowy", kItemSpeech);
    wordSets->setExpanded(true);
    wordSets->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    program->setExpanded(true);
    translation->setExpanded(true);
    speech->setExpanded(true);
    m_building = false;
    // The remembered page may be the group item: show it now the children exist.
    if (m_shownPage < 0 || m_settings->m_rememberedOptionsPage == kItemWordSetsGroup) {
        // With 19 remembered, selecting the group makes ShowPage move on to its first child, so
        // page 17 is shown and remembered instead. A remembered value that matches no item falls
        // back to the Program item.
        QTreeWidgetItem* item = FindItem(m_settings->m_rememberedOptionsPage);
        m_tree->setCurrentItem(item != nullptr ? item : program);
    }
    return TRUE;
}

// Without a parent the item becomes a top-level entry of the tree. The value stored under
// Qt::UserRole is what FindItem and ShowPage read back.
QTreeWidgetItem* COptionsDlg::InsertItem(QTreeWidgetItem* parent, const char* text, int itemValue)
{
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, QString::fromUtf8(text));
    item->setData(0, Qt::UserRole, itemValue);
    // The group is left out because it has no children yet at this moment, and ShowPage would find
    // nothing to move on to.
    if (itemValue == m_settings->m_rememberedOptionsPage && itemValue != kItemWordSetsGroup)
        m_tree->setCurrentItem(item);
    return item;
}

QTreeWidgetItem* COptionsDlg::FindItem(int itemValue) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == itemValue)
            return *it;
    return nullptr;
}

void COptionsDlg::ShowPage(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    const int value = item->data(0, Qt::UserRole).toInt();
    if (value == kItemWordSetsGroup) {
        // The group has no page: its first child stands for it.
        if (item->childCount() > 0)
            m_tree->setCurrentItem(item->child(0));
        return;
    }
    QWidget* shown = GetPageWindow(value);
    if (shown == nullptr)
        return;
    // The other pages are hidden first, so two pages are never visible in the shared cell.
    for (int i = 0; i < m_pageArea->count(); ++i) {
        QWidget* page = m_pageArea->itemAt(i)->widget();
        if (page != nullptr && page != shown)
            page->setVisible(false);
    }
    shown->setVisible(true);
    shown->raise();
    m_shownPage = value;
    // Written at once rather than on Apply, so the choice of page also outlasts Cancel.
    m_settings->m_rememberedOptionsPage = value;
    update();
}

// The pages are handled in three groups according to their interface, and the settings are saved
// once after all of them. The dialog stays open, so this can run many times.
void COptionsDlg::OnApply()
{
    for (COptionsPageSlot* slot : {&m_profilePage, &m_dictionaryViewPage, &m_userDictionariesPage, &m_ignoredPage,
                                   &m_notTranslatedPage, &m_speechPage}) {
        if (slot->apply)
            slot->apply();
        if (slot == &m_dictionaryViewPage)
            activateWindow(); // the fonts' redraw may take the focus
    }
    for (COptionsDlgPage* page : std::initializer_list<COptionsDlgPage*>{m_translationPage, m_hotKeyPage,
                                                                        m_programPage, m_formatPage}) {
        // TRUE is the MFC direction, from controls to members; it has to come first, or
        // ApplyToSettings would work with the values from before the user's edits.
        page->UpdateData(TRUE);
        page->ApplyToSettings();
    }
    m_grammarPage->SaveToSettings();
    m_parametersPage->SaveToSettings();
    m_settings->SaveAll();
}

void COptionsDlg::OnOK()
{
    OnApply();
    // The qualified call is essential: a plain accept() would reach the override below, which
    // calls OnOK again without end.
    QDialog::accept();
}

// Sends any acceptance that comes through QDialog along the same path as the OK button, so the
// pages are applied before closing.
void COptionsDlg::accept()
{
    OnOK();
}

// After an earlier Apply the settings hold the lists stored then, so Cancel goes back to that
// state and not to the one at opening. Paths are loaded before the defaults are set, for both
// collections.
void COptionsDlg::OnCancel()
{
    // Word sets are edited in place: bring back the stored lists.
    CUserDataManager& userData = m_settings->GetUserData();
    userData.GetNotTranslatedSets().LoadSets(m_settings->m_notTranslatedLists);
    userData.GetNotTranslatedSets().SetDefaults(m_settings->m_defaultNotTranslated);
    userData.GetIgnoredSets().LoadSets(m_settings->m_ignoredLists);
    userData.GetIgnoredSets().SetDefaults(m_settings->m_defaultIgnored);
    QDialog::reject();
}

// Escape and the window's close button reach QDialog through reject, so they too restore the word
// sets.
void COptionsDlg::reject()
{
    OnCancel();
}
