// CWordSetsPage: the options page "Zestawy haseł" over one word-set
// collection (the words never translated or the words the spelling checker
// ignores): new, added, edited, removed and default sets.
#pragma once
#include "OptionBlocksPage.h"

#include "CString.h"

#include <vector>

class CUserDataPageDialogs;
class CWordSet;
class CWordSetCollection;
class QLabel;
class QLineEdit;
class QListWidget;

class CWordSetsPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 4660;
    static constexpr int kIdList = 4663;
    static constexpr int kIdNew = 4664;
    static constexpr int kIdAdd = 4665;
    static constexpr int kIdEdit = 4666;
    static constexpr int kIdRemove = 4667;
    static constexpr int kIdDescription = 4668;
    static constexpr int kIdLanguage = 4669;
    static constexpr int kIdWordCount = 4670;
    static constexpr int kIdSetDefault = 4671;
    static constexpr int kIdTitle = 12001;

    // collection: the not-translated or the ignored collection of the
    // store's user data; title is shown above the list. dialogs null:
    // GetUserDataPageDialogs().
    CWordSetsPage(CWordSetCollection& collection, const QString& title, QWidget* parent = nullptr,
                  CAppSettings* settings = nullptr, CUserDataPageDialogs* dialogs = nullptr);
    ~CWordSetsPage() override;

    // The page works on the collection in place: nothing to read.
    void LoadFromSettings() override {}
    // Writes every set of the collection and gives the store its paths and defaults.
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    // Reloads both collections from the store's lists.
    void OnDefaults() override;

    void FillList();
    void ShowDetails();
    void OnNew();
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnSetDefault();

    // True for the ignored collection (apostrophes allowed in its words).
    bool IsIgnoredCollection() const;
    CWordSetCollection& GetCollection() const { return m_collection; }
    int GetSelectedIndex() const;
    // Path of the selected entry, "" without one.
    CString GetSelectedPath() const;
    // Selects the entry of path (none when it is not listed).
    void SelectPath(const CString& path);
    void SelectIndex(int index);
    int GetHorizontalExtent() const { return m_horizontalExtent; }
    QListWidget* GetList() const { return m_list; }

    CString m_title;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CWordSetCollection& OtherCollection() const;

    CWordSetCollection& m_collection;
    CUserDataPageDialogs* m_dialogs;
    std::vector<CString> m_entryPaths; // path of each list row
    QListWidget* m_list;
    QLabel* m_titleLabel;
    QLineEdit* m_descriptionEdit;
    QLineEdit* m_languageEdit;
    QLineEdit* m_wordCountEdit;
    int m_horizontalExtent = 0;
};
