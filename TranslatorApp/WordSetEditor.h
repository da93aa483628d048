// CWordSetEditorDlg: edits the words of the word sets of one collection on a
// copy of its table; the opener takes the copy back after OK.
#pragma once
#include "CString.h"
#include "WinTypes.h"
#include "WordSetTable.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CWordSetEditorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 4771;
    static constexpr int kIdAdd = 4775;
    static constexpr int kIdDelete = 4777;
    static constexpr int kIdModify = 4776;
    static constexpr int kIdFiles = 4772;
    static constexpr int kIdWords = 4778;
    static constexpr int kIdDescription = 4668;
    static constexpr int kIdLanguage = 4779;
    static constexpr int kIdOpen = 4773;
    static constexpr int kIdNew = 4774;

    explicit CWordSetEditorDlg(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs.
    CWordSetTable m_table;
    CString m_currentPath;
    int m_apostrophesAllowed = 0; // only for the ignored-words collection
    CString m_description;
    CString m_languageText;

    // Fills the controls from the current set (the dialog's start).
    void FillControls();
    // The words of the list and the description into the current set.
    void TakeControls();

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnOpen();
    void OnNew();
    // A path chosen in the file list.
    void OnFileChosen(int index);
    // End of label editing of row; text null when the editing was cancelled.
    // Returns whether the new text was taken.
    bool OnEndLabelEdit(int row, const CString* text);
    void UpdateButtons();

    // OK: takes the controls, then closes with Accepted.
    void accept() override;

    // The words the list shows, top to bottom.
    CStringArray GetListedWords() const;
    QListWidget* GetWordList() const { return m_words; }

protected:
    // Message box hooks (tests replace them).
    virtual void ShowMessage(const CString& text, bool warning);
    virtual bool AskYesNo(const CString& text);
    // The save-style file dialog for a "*.kws" file; false when cancelled.
    virtual bool PromptForWordSetFile(const CString& title, CString& path);
    // The language dialog; false on Cancel, selection its radio (-1 none).
    virtual bool AskLanguage(int& selection);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CWordSetEditDelegate;
    void BeginEdit(int row, bool newWord);
    CWordSet* CurrentSet();

    QPushButton* m_addButton;
    QPushButton* m_deleteButton;
    QPushButton* m_modifyButton;
    QComboBox* m_files;
    QListWidget* m_words;
    QLineEdit* m_descriptionEdit;
    QLineEdit* m_languageEdit;
    bool m_editingNewWord = false;
};

// Text constants of the editor, in code page 1250.
const char* WordSetNewWordText();       // "Nowe hasło"
const char* WordSetNewSetDescription(); // "Nowy zestaw haseł..."
