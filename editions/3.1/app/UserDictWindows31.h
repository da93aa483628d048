// The user-dictionary windows of DV: the editor (247), the entry dialog
// (254), the direction dialog (263), the not-translated word dialog (30737)
// and the converter (264) with its wizard steps and progress (293).
#pragma once
#include "Converter31.h"
#include "UserDict31.h"
#include "UserDictDlg31.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace Edition31 {

// Word of the not-translated page (30737 "Dodaj wyraz").
class CNotTranslatedWordWnd : public QDialog {
    Q_OBJECT
public:
    CNotTranslatedWordWnd(QWidget* parent, const QString& title, const CString& word);
    CString GetWord() const;
    // OK: closes unless the word holds a forbidden character (then the refusal is shown).
    void accept() override;
    QLineEdit* m_edit;
    QPushButton* m_ok;
};

// 263 "Kierunek słownika": 0 English to Polish, 1 Polish to English.
class CDictDirectionWnd : public QDialog {
    Q_OBJECT
public:
    explicit CDictDirectionWnd(QWidget* parent);
    int GetValue() const;
    QButtonGroup* m_group;
};

// 254 "Edycja tłumaczenia".
class CUserDictEntryWnd : public QDialog {
    Q_OBJECT
public:
    CUserDictEntryWnd(QWidget* parent, bool polishInterface);
    void SetEntry(int direction, CUserDictionary* dictionary, int index);
    CUserDictEntry GetEntry() const { return m_entry; }
    // OK: validates (messages through ShowMessage) and closes with Accepted
    // only when the entry changed.
    void accept() override;
    // Messages go to a box, or to this sink when set.
    std::function<void(const QString&)> m_messageSink;

    QLineEdit* m_source;
    QLineEdit* m_translation;
    QLabel* m_sourceKind;
    QLabel* m_translationKind;
    QComboBox* m_partOfSpeech;
    QComboBox* m_context;
    QPushButton* m_ok;

protected:
    // Enter moves through the fields: source, translation, part of speech,
    // context, then OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMessage(const CString& text);
    void UpdateKinds();
    void UpdateTitle();
    void OnPartChanged(int index);
    void OnContextChanged(int index);
    int m_direction = kUserDictEngPol;
    CUserDictionary* m_dictionary = nullptr;
    int m_index = -1;
    CUserDictEntry m_entry;
    CUserDictEntry m_original;
    bool m_initialising = false;
    bool m_polish = true;
    int m_lastPart = 0;
    int m_lastContext = 0;
};

// 247 "Edycja słowników użytkownika" over the loaded 3.1 dictionaries.
class CUserDictEditorWnd : public QDialog {
    Q_OBJECT
public:
    CUserDictEditorWnd(QWidget* parent, int comboIndex, bool polishInterface = true);
    ~CUserDictEditorWnd() override;

    void OnSelChangeDictionary(int index);
    // Creates a dictionary file with the direction (0 English-Polish, 1
    // Polish-English) at the path and shows it.
    void NewDictionary(const CString& path, int direction);
    void OpenDictionary(const CString& path);
    void OnSave();
    // The entry dialog's result added / put in place of the selected row.
    void AddEntry(const CUserDictEntry& entry);
    void ModifySelected(const CUserDictEntry& entry);
    void OnRemove();
    void OnClose();
    bool IsModified() const { return m_modified; }
    CUserDictionary* Current() const { return m_current; }
    // The paths of the combo: the loaded dictionaries and those made or
    // opened since.
    std::vector<CString> GetPaths() const;
    // The web translator's texts: the information line with Polish letters.
    void SetWebTexts(bool on);
    // A refused save is reported here (a message box when not set).
    std::function<void(const QString&)> m_messageSink;

    QComboBox* m_files;
    QLineEdit* m_description;
    QLineEdit* m_information;
    QGroupBox* m_group;
    QTableWidget* m_list;
    QPushButton* m_buttons[5] = {};  // new, open, save, add, modify
    QPushButton* m_remove;
    QPushButton* m_close;

protected:
    void reject() override;

private:
    bool PromptSaveChanges();
    void Release();
    void RefreshList();
    void SetModified(bool modified);
    int SelectedRow() const;
    void SelectEntryRow(const CUserDictEntry& entry);
    void RunEntryDialog(int index);
    CUserDictionary* m_current = nullptr;
    std::unique_ptr<CUserDictionary> m_own;  // a dictionary not in the loaded list
    int m_comboIndex = 0;
    bool m_modified = false;
    bool m_refreshing = false;
    bool m_polish = true;
    bool m_webTexts = false;
};

// 264 "Konwerter słowników użytkownika" and its wizard.
class CConverterWizard : public QDialog {
    Q_OBJECT
public:
    explicit CConverterWizard(QWidget* parent);
    // The wizard of the "Konwertuj ..." button.
    void OnOK();
    // Older product's folder of a kind (registry), "" when unknown.
    static CString GetSourceFolder(int kind);
    // The conversion of the chosen files; false when the target cannot be made.
    bool Convert();

    int m_sourceKind = kConvertKindNone;
    int m_sourceChoice = 5;
    CString m_sourcePath;
    CString m_targetPath;
    QLabel* m_description;
};

}  // namespace Edition31
