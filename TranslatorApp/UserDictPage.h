// CUserDictionariesPage: the options page "Słowniki użytkownika" that keeps
// the list of user dictionary files, the default of each direction and the
// switch that turns user dictionaries on.
#pragma once
#include "OptionBlocksPage.h"

#include "CString.h"

#include <vector>

class CUserDataPageDialogs;
class CUserDictionary;
class CUserDictionaryManager;
class QCheckBox;
class QLineEdit;
class QListWidget;

// Pair codes of the two directions: source language nibble, then the target's.
constexpr int kPairEnglishPolish = 0x21000000;
constexpr int kPairPolishEnglish = 0x12000000;
// The pair code of a dictionary's languages.
int UserDictPairCode(int sourceLanguage, int targetLanguage);

// " (Domyślny)" in UTF-8, the mark of a list's default entry.
QString DefaultEntrySuffix();
// The path of a list entry: its text without the default mark.
QString EntryTextPath(const QString& text);

class CUserDictionariesPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 3471;
    static constexpr int kIdEnabled = 3472;
    static constexpr int kIdList = 3473;
    static constexpr int kIdNew = 3474;
    static constexpr int kIdAdd = 3475;
    static constexpr int kIdEdit = 3476;
    static constexpr int kIdRemove = 3477;
    static constexpr int kIdDescription = 3478;
    static constexpr int kIdDirection = 3479;
    static constexpr int kIdHeadwords = 3480;
    static constexpr int kIdSetDefault = 12000;

    // dialogs null: GetUserDataPageDialogs().
    explicit CUserDictionariesPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr,
                                   CUserDataPageDialogs* dialogs = nullptr);
    ~CUserDictionariesPage() override;

    // Enabled from the engine switch, the paths and defaults from the manager.
    void LoadFromSettings() override;
    // The store and the engine switch take the members; the manager loads the list.
    void SaveToSettings() override;
    // Reads the members and fills the controls.
    BOOL OnInitDialog() override;
    void OnDefaults() override;

    void FillDictionaryList();
    void ShowDetails();
    void OnNew();
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnSetDefault();

    int GetSelectedIndex() const;
    void SelectIndex(int index);
    int GetHorizontalExtent() const { return m_horizontalExtent; }
    QListWidget* GetList() const { return m_list; }

    std::vector<CString> m_paths;
    CString m_fstSndDefault;
    CString m_sndFstDefault;
    int m_enabled = 0;
    CString m_description;
    CString m_directionText;
    int m_headwordCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pair code of the entry's file (0 when it cannot be read).
    int GetPathPairCode(const CString& path) const;
    CUserDictionaryManager& GetManager() const;
    void MarkDefaults();
    void UpdateExtent();
    void ShowMembers();
    bool IsDefault(const CString& path) const;
    // Ticks "use user dictionaries" (applied with the page).
    void EnableUserDictionaries();
    void MakeDefaultIfFirst(const CString& path, int pairCode);

    CUserDataPageDialogs* m_dialogs;
    QListWidget* m_list;
    QCheckBox* m_enabledBox;
    QLineEdit* m_descriptionEdit;
    QLineEdit* m_directionEdit;
    QLineEdit* m_headwordsEdit;
    int m_horizontalExtent = 0;
};
