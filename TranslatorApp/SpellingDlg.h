// CSpellingDlg: the modal dialog shown for every unknown word: the sentence
// with the word marked, correction suggestions, free editing of the sentence,
// and the buttons that ignore, store or change the word.
#pragma once

#include "CString.h"
#include "TextEditCtrl.h"
#include "WinTypes.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class CSuggestionFinder;
class CUserDataManager;
class CUserDictionary;
class CUserDictEntry;
struct CUserDataFileDialogSpec;

// The user-dictionary entry dialog as the spelling dialog opens it: a new
// entry of the dictionary (languagePair 0x21000000 English to Polish,
// 0x12000000 Polish to English) whose source is the given text. True when
// the user confirmed; entry then holds the edited entry.
class CSpellingEntryEditor {
public:
    virtual ~CSpellingEntryEditor() = default;
    virtual bool EditNewEntry(QWidget* parent, int languagePair, CUserDictionary* dictionary, const CString& source,
                              CUserDictEntry& entry) = 0;
};
// The entry editor the dialog uses instead of the user-dictionary entry
// dialog; null (the default) opens that dialog.
void SetSpellingEntryEditor(CSpellingEntryEditor* editor);
CSpellingEntryEditor* GetSpellingEntryEditor();

class CSpellingDlg : public QDialog, public CTextEditHost {
    Q_OBJECT
public:
    static constexpr int kResourceId = 508;
    static constexpr int kIdSuggestions = 509;
    static constexpr int kIdIgnore = 510;
    static constexpr int kIdIgnoreAll = 511;
    static constexpr int kIdIgnoreAlways = 512;
    static constexpr int kIdChange = 513;
    static constexpr int kIdChangeAll = 514;
    static constexpr int kIdSentence = 515;
    static constexpr int kIdUndoEdit = 516;
    static constexpr int kIdAddToDictionary = 517;
    static constexpr int kIdCancel = 2;

    // The finder is not owned.
    CSpellingDlg(CSuggestionFinder* finder, QWidget* parent = nullptr);
    ~CSpellingDlg() override;

    // Set by the checker before the dialog runs.
    CString m_sentenceRtf;  // out after Change: the sentence to put back
    CString m_word;         // out: the chosen suggestion; empty after an edit
    CString m_givenWord;    // the word as given, taken when the dialog opens
    int m_wordStart = 0;    // word range relative to the sentence start
    int m_wordEnd = 0;
    int m_language = 1;     // 1 English, 2 Polish
    bool m_userDictionariesOn = false;

    // Fills the controls from the members (the dialog's opening), then runs it.
    int DoModal();
    // The opening alone (tests call it instead of DoModal).
    void OnInitDialog();
    // Closes with the code; the code stays readable.
    void EndDialog(int result);
    int GetResultCode() const { return m_resultCode; }
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

    // Button and list handlers.
    void OnChange();
    void OnSuggestionChosen();
    void OnUndoEdit();
    void OnIgnoreAlways();
    void OnAddToDictionary();
    void OnSentenceEdited();
    void MarkWord();
    void UnmarkWord();
    bool IsWordMarked() const { return m_highlighted; }

    // The user data the buttons store into (the program's global one unless set).
    void SetUserData(CUserDataManager* userData) { m_userData = userData; }

    CTextEditCtrl* GetSentenceBox() const { return m_sentence; }
    QListWidget* GetSuggestionList() const { return m_suggestions; }
    QPushButton* GetButton(int id) const;

    // Characters a user-dictionary source may not hold, in the order the message lists them.
    static const char* ForbiddenDictionaryCharacters();

    LRESULT OnEditMessage(CTextEditCtrl* edit, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Message hooks (tests replace them). Texts are code page 1250.
    virtual bool AskOkCancel(const CString& text);
    virtual bool AskYesNo(const CString& text);
    virtual void ShowMessage(const CString& text);
    // A save-file dialog; false when cancelled.
    virtual bool PromptForNewFile(const CUserDataFileDialogSpec& request, CString& path);
    // The entry dialog for a new entry of the dictionary.
    virtual bool EditNewEntry(int languagePair, CUserDictionary* dictionary, CUserDictEntry& entry);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the language's default ignored set; false when none was made.
    bool CreateDefaultIgnoredSet(int languageId);
    // Creates the direction's default user dictionary; null when none was made.
    CUserDictionary* CreateDefaultUserDictionary();
    void SetMarking(bool mark);
    void FillSuggestions();

    CSuggestionFinder* m_finder;
    CUserDataManager* m_userData;
    bool m_highlighted = false;
    CHARFORMAT m_savedFormat;
    CString m_givenRtf;
    int m_resultCode = 0;

    CTextEditCtrl* m_sentence;
    QListWidget* m_suggestions;
    QPushButton* m_ignore;
    QPushButton* m_undoEdit;
    QPushButton* m_ignoreAll;
    QPushButton* m_ignoreAlways;
    QPushButton* m_addToDictionary;
    QPushButton* m_change;
    QPushButton* m_changeAll;
    QPushButton* m_cancel;
};
