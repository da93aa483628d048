// Edition31::COptionsDialog31: the options dialog of DV (150 "Opcje
// programu"): its tree of eleven pages, the shared pages on the shared
// windows' store, the 3.1 pages (contexts, user dictionaries, not-translated
// words) and Apply into the 3.1 store and engine.
#pragma once
#include "OptionsPages31.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class COptionsDlgPage;
class COptionsPage;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QStackedLayout;

namespace Edition31 {

class CMainFrameWnd;

inline constexpr int kOptionsDialog31 = 150;
inline constexpr int kOptionsTree31 = 1190;
inline constexpr int kOptionsApply31 = 1007;

// The contexts page (30735): subject contexts 0 to 33, automatic profile.
class CContextsPageWnd : public QWidget {
    Q_OBJECT
public:
    CContextsPageWnd(QWidget* parent, bool polishInterface, int autoContext, int autoContextMode);
    std::vector<int> GetSelectedContexts() const;
    void OnDefaults();
    QListWidget* m_list;
    QCheckBox* m_auto;
    QComboBox* m_mode;

private:
    void ApplyAutoRule();
};

// The user-dictionaries page (30733) over the 3.1 manager.
class CUserDictionariesPageWnd : public QWidget {
    Q_OBJECT
public:
    CUserDictionariesPageWnd(QWidget* parent, int on, const CStringArray& paths);
    void Refresh();
    void OnAdd(const CString& path);
    void OnRemove();
    CUserDictionariesPage m_page;
    QCheckBox* m_on;
    QListWidget* m_list;
    QLineEdit* m_description;
    QLineEdit* m_direction;
    QLineEdit* m_count;
    QPushButton* m_edit;
    QPushButton* m_convert;

private:
    void ShowDetails();
};

// The not-translated words page (30736) over the two 3.1 translators.
class CNotTranslatedPageWnd : public QWidget {
    Q_OBJECT
public:
    CNotTranslatedPageWnd(QWidget* parent, CMainFrameWnd& frame);
    ~CNotTranslatedPageWnd() override;
    // 0 Polish, 1 English.
    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }
    // The word dialog's part is done by the caller; these take the word.
    void AddWord(const CString& word);
    void EditSelected(const CString& word);
    void RemoveSelected(bool confirmed);
    void RemoveAll(bool confirmed);
    CNotTranslatedPage m_page;
    QListWidget* m_list;

private:
    void Fill();
    void ShowRows();
    void UpdateButtons();
    CMainFrameWnd& m_frame;
    std::unique_ptr<CTranslatorListOwner> m_owner;
    int m_language = 0;
    QButtonGroup* m_languages;
    QPushButton* m_buttons[4] = {};
};

class COptionsDialog31 : public QDialog {
    Q_OBJECT
public:
    COptionsDialog31(QWidget* parent, CMainFrameWnd& frame);
    ~COptionsDialog31() override;

    void OnApply();
    // Item data of the page shown (-1: none).
    int GetShownPage() const { return m_shownPage; }
    QWidget* GetPage(int itemData) const;
    QTreeWidget* GetTree() const { return m_tree; }
    QTreeWidgetItem* FindItem(int itemData) const;
    void ShowPage(int itemData);

    CContextsPageWnd* m_contextsPage;
    CUserDictionariesPageWnd* m_userDictionariesPage;
    CNotTranslatedPageWnd* m_notTranslatedPage;

    // OK: Apply, then close.
    void accept() override;

private:
    CMainFrameWnd& m_frame;
    QTreeWidget* m_tree;
    QStackedLayout* m_stack;
    std::vector<std::pair<int, QWidget*>> m_pages;
    COptionsDlgPage* m_hotKeyPage;
    COptionsDlgPage* m_formatPage;
    COptionsPage* m_grammarPage;
    COptionsPage* m_parametersPage;
    COptionsDlgPage* m_programPage;
    COptionsDlgPage* m_translationPage;
    COptionsPage* m_speechPage;
    COptionsPage* m_dictionaryViewPage;
    int m_shownPage = -1;
    bool m_parametersDefaulted = false;  // the phrase-data level and PolReqOn go back to 0
};

}  // namespace Edition31
