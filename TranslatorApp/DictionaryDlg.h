// CDictionaryDlg: the modeless dictionary window with its entry box, headword
// list, result pane, per-direction search histories and fonts.
#pragma once
#include "DictFontsDlg.h"
#include "DictRichEdit.h"
#include "DictToolBar.h"
#include "HeadwordList.h"
#include "SearchHistory.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <vector>

class CLexicon;
class QAction;
class QMenuBar;

inline constexpr int ID_DICT_ENG_POL = 5097;
inline constexpr int ID_DICT_POL_ENG = 5098;
inline constexpr int ID_DICT_PREVIOUS = 5099;
inline constexpr int ID_DICT_NEXT = 5100;
inline constexpr int ID_DICT_FONTS = 6643;

// The entry box: shows the font of its language and hands the list keys on.
class CDictEntryEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CDictEntryEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void SetLanguage(bool english);
    void SetFonts(const QFont& english, const QFont& polish);
    void SetList(CHeadwordListBox* list) { m_list = list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyFont();
    bool m_english = true;
    QFont m_fonts[2];
    CHeadwordListBox* m_list = nullptr;
};

// Finds a form with text for a headword whose base form has none, and
// remembers per direction and word class which form numbers gave one.
class CHeadwordFormFinder {
public:
    bool Find(CLexicon* lexicon, int direction, int lexemeIndex, CString& text);

private:
    struct Memory {
        int searches = 0;
        std::vector<int> forms;
    };
    Memory m_memory[2][31];
};

class CDictionaryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHistoryCapacity = 11;

    // programFolder: where data/ lies ("" = the program's folder).
    explicit CDictionaryDlg(QWidget* parent = nullptr, const CString& programFolder = CString());

    // Takes the lexicons from the language modules (English source first).
    void BindLexicons();
    void SetLexicons(CLexicon* english, CLexicon* polish);
    // Reads the headword index files (a missing file is reported once); the
    // window does it itself when it is first shown or given a word.
    void LoadIndex();
    bool IsIndexLoaded() const { return m_indexLoaded; }

    void SetSearchText(const CString& text);
    void SetDirection(bool englishToPolish);
    int GetDirection() const { return m_direction; }
    void LoadFonts();
    void ApplyFonts();
    CDictToolBar* GetToolBar() { return m_toolBar; }
    bool GetHeadwordText(int lexemeIndex, CString& text);

    // Shows the entry of the current headword now (the timer's work).
    void ShowCurrent();
    CString ShowEntry(int headwordValue);
    void OnBack();
    void OnForward();
    void OnFonts();
    // Drop-down of Previous (most recent first) or Next: {command, word},
    // command = entry index + 1.
    std::vector<std::pair<int, CString>> GetHistoryMenu(bool previous) const;
    // A command chosen from that menu puts its word into the entry box.
    void OnHistoryMenuChoice(int command);
    void UpdateCommand(int command, bool& enabled, bool& checked) const;
    // Runs the enabling and checking over the toolbar and the menu.
    void UpdateCommands();
    // A command of the menu, the toolbar or the accelerators.
    void OnCommand(int command);
    // The drop-down arrow of Previous or Next: the history menu under it.
    void OnHistoryDropDown(int command, QPoint below);
    QMenuBar* GetMenuBar() const { return m_menuBar; }
    QAction* GetMenuAction(int command) const;

    CSearchHistory& CurrentHistory() { return *m_history; }
    CHeadwordListBox* GetList() { return m_list; }
    CDictRichEdit* GetPane() { return m_pane; }
    CDictEntryEdit* GetEntry() { return m_entry; }
    int GetCurrentIndex() const { return m_currentIndex; }
    bool IsTimerActive() const { return m_timer.isActive(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    void OnTextChanged(const QString& text);
    // The headword at position is text (letter case aside).
    bool IsHeadwordAt(int position, const CString& text) const;
    // The position of the headword of text's lemma; -1 when none.
    int FindLemmaHeadword(const CString& text);
    // The entry of a phrase; false when the phrase has no translations.
    bool ShowPhrase(const CString& text);
    void CreateMenu();
    void EnsureIndexLoaded();
    void ArrangeControls();
    void ApplyFontsToControls();

    CString m_programFolder;
    QMenuBar* m_menuBar = nullptr;
    std::vector<QAction*> m_menuActions;
    bool m_indexLoaded = false;
    CDictToolBar* m_toolBar = nullptr;
    CDictEntryEdit* m_entry = nullptr;
    CHeadwordListBox* m_list = nullptr;
    CDictRichEdit* m_pane = nullptr;
    QTimer m_timer;
    CSearchHistory m_histories[2] = {CSearchHistory(kHistoryCapacity), CSearchHistory(kHistoryCapacity)};
    CSearchHistory* m_history = &m_histories[0];
    int m_direction = -1;
    int m_currentIndex = -1;
    int m_savedIndex[2] = {-1, -1};
    bool m_navigating = false;
    CString m_phraseText; // a typed phrase to show instead of the headword

    bool m_errorShown = false;
    CLexicon* m_lexicons[2] = {}; // English, Polish
    CLexicon* m_lexicon = nullptr;
    CDictFonts m_fonts;
    CHeadwordFormFinder m_formFinder;
};
