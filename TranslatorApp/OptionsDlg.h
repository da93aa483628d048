// COptionsDlg: the options dialog, a tree of option groups beside the page
// of the chosen group, with OK, Cancel and Apply.
#pragma once
#include "WinTypes.h"

#include <QDialog>

#include <functional>

class CAppSettings;
class COptionsPage;
class COptionsDlgPage;
class CHotKeyPage;
class CTranslationFormatPage;
class CProgramPage;
class CTranslationPage;
class QGridLayout;
class QTreeWidget;
class QTreeWidgetItem;

// Item values of the tree (the remembered page is one of them).
enum EOptionsItem : int {
    kItemProgram = 0,
    kItemHotKey = 1,
    kItemDictionaryView = 2,
    kItemTranslation = 10,
    kItemParameters = 11,
    kItemGrammar = 12,
    kItemProfiles = 13,
    kItemUserDictionaries = 14,
    kItemFormat = 16,
    kItemNotTranslatedSets = 17,
    kItemIgnoredSets = 18,
    kItemWordSetsGroup = 19,
    kItemSpeech = 30,
};

// Main-frame commands that open the dialog.
constexpr UINT kCmdOptions = 4994;
constexpr UINT kCmdUserDictionaryOptions = 6035;
constexpr UINT kCmdProfileOptions = 6338;

// A page made by another part of the program: its window (a child of the
// dialog), its initialisation (when the dialog opens) and its Apply step
// (controls into members, then members into the store and into force).
struct COptionsPageSlot {
    QWidget* window = nullptr;
    std::function<void()> init;
    std::function<void()> apply;
};
// Makes one page; title: the text of a word-set page (empty for others).
using COptionsPageMaker = std::function<COptionsPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title)>;
// Makers of the pages the dialog does not build itself; a missing maker gives
// an empty page.
struct COptionsPageMakers {
    COptionsPageMaker userDictionaries;
    COptionsPageMaker dictionaryView;
    COptionsPageMaker profile;
    COptionsPageMaker speech;
    COptionsPageMaker notTranslatedSets; // over the not-translated collection
    COptionsPageMaker ignoredSets;       // over the ignored collection
};
void SetOptionsPageMakers(const COptionsPageMakers& makers);
// The slot of a page on the engine-options page base: loads the store into
// the page now, initialises it when the dialog opens, saves it on Apply.
COptionsPageSlot SlotForOptionsPage(COptionsPage* page);

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 2527;
    static constexpr int kTreeId = 2529;
    static constexpr int kApplyId = 2528;

    // settings null: the application's store.
    explicit COptionsDlg(QWidget* parent = nullptr, CAppSettings* settings = nullptr);
    ~COptionsDlg() override;

    // The page the dialog opens on for a main-frame command: sets the
    // remembered page for 6035 and 6338 and returns it.
    static int PrepareForCommand(CAppSettings& settings, UINT command);

    // Creates the page windows and builds the tree (the constructor calls it).
    BOOL OnInitDialog();
    void OnApply();
    void OnOK();
    void OnCancel();

    // Item value of the page shown (-1: none).
    int GetShownPage() const { return m_shownPage; }
    QWidget* GetPageWindow(int itemValue) const;
    QTreeWidget* GetTree() const { return m_tree; }
    QTreeWidgetItem* FindItem(int itemValue) const;

    CHotKeyPage* m_hotKeyPage;
    CTranslationFormatPage* m_formatPage;
    COptionsPage* m_grammarPage;
    COptionsPage* m_parametersPage;
    CProgramPage* m_programPage;
    CTranslationPage* m_translationPage;
    COptionsPageSlot m_userDictionariesPage;
    COptionsPageSlot m_dictionaryViewPage;
    COptionsPageSlot m_profilePage;
    COptionsPageSlot m_speechPage;
    COptionsPageSlot m_notTranslatedPage;
    COptionsPageSlot m_ignoredPage;

protected:
    void reject() override;
    void accept() override;

private:
    void ShowPage(QTreeWidgetItem* item);
    QTreeWidgetItem* InsertItem(QTreeWidgetItem* parent, const char* text, int itemValue);

    CAppSettings* m_settings;
    QTreeWidget* m_tree;
    QGridLayout* m_pageArea;
    int m_shownPage = -1;
    bool m_building = false;
};
