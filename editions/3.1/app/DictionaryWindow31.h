// Edition31::CDictionaryWindow: the dictionary window of DV (dialog 133
// "Słownik"): entry box, headword list of the direction, entry pane, the
// direction and history commands and the fonts dialog.
#pragma once
#include "DictEntry31.h"

#include "SearchHistory.h"

#include "CString.h"
#include "WinTypes.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class CDictRichEdit;
class QAction;
class QLineEdit;
class QListView;

namespace Edition31 {

class CAppSettings;
class CHeadwordModel;

inline constexpr int kDictionaryDialog = 133;
inline constexpr int kDictionaryEntryBox = 1002;
inline constexpr int kDictionaryList = 1004;
inline constexpr int kDictionaryPane = 1005;
inline constexpr UINT ID_DICT_ENGLISH_POLISH = 32832;
inline constexpr UINT ID_DICT_POLISH_ENGLISH = 32788;
inline constexpr UINT ID_DICT_FONTS = 32841;
inline constexpr UINT ID_DICT_NEXT = 32835;
inline constexpr UINT ID_DICT_PREVIOUS = 32834;

class CDictionaryWindow : public QDialog {
    Q_OBJECT
public:
    // showError: the missing-file messages (a message box when empty).
    CDictionaryWindow(QWidget* parent, CAppSettings& settings, bool polishInterface,
                      std::function<void(const QString&)> showError = {});
    ~CDictionaryWindow() override;

    // Reads both headword files below the program's data folder; a missing
    // one is reported ("Brak pliku: EngPol.lex") and leaves its list empty.
    void LoadHeadwordLists();
    // Trimmed text into the entry box (starts a search).
    void SetSearchText(const CString& text);
    // true: English to Polish.
    void SetDirection(bool englishToPolish);
    bool IsEnglishToPolish() const { return m_englishToPolish; }
    // The entry of a headword of the current list; returns its text.
    CString ShowEntry(int headwordIndex);
    // The entry of a word itself (a direction without a headword list).
    void ShowWordEntry(const CString& word);
    // The timer's work: the entry of the remembered headword, into the history.
    void ShowCurrent();
    void OnBack();
    void OnForward();
    void OnFonts();
    void LoadFonts();

    int HeadwordCount(bool englishToPolish) const;
    CString HeadwordText(int index) const;
    CDictRichEdit* GetPane() const { return m_pane; }
    QLineEdit* GetEntry() const { return m_entry; }
    CSearchHistory& CurrentHistory() { return m_histories[m_englishToPolish ? 0 : 1]; }
    // The drop-down lists of "Poprzednie" (the entries before the current
    // one, the most recent first) and "Następne" (the filled ones after it).
    std::vector<CString> HistoryChoices(bool back);
    bool IsTimerActive() const { return m_timer.isActive(); }

private:
    void OnTextChanged(const QString& text);
    void UpdateCommands();
    void ShowList(int first, int selected);

    CAppSettings& m_settings;
    bool m_polishInterface;
    std::function<void(const QString&)> m_showError;
    std::unique_ptr<CLookupServices31> m_services;
    bool m_englishToPolish = true;
    std::vector<DWORD> m_lists[2];  // English headwords, Polish headwords
    int m_remembered[2] = {-1, -1};
    CSearchHistory m_histories[2] = {CSearchHistory(11), CSearchHistory(11)};
    bool m_navigating = false;
    QLineEdit* m_entry = nullptr;
    QListView* m_list = nullptr;
    CHeadwordModel* m_model = nullptr;
    CDictRichEdit* m_pane = nullptr;
    QTimer m_timer;
    QAction* m_actions[5] = {};
    CString m_pendingWord;  // the typed word, for a direction without a list
};

}  // namespace Edition31
