// The user-dictionary editor of the web translator ("Edycja słowników
// użytkownika") and its entry dialog, over the edition 3.1 dictionaries that
// the options loaded.
#pragma once
#include "UserDictEntry.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
namespace Edition31 {
class CUserDictionary;
class CUserDictionaryManager;
}

// "Słownik angielsko-polski, 22 haseł": the direction and the headword count
// with its Polish plural (1 hasło, 2-4 hasła, otherwise haseł).
QString WebDictionaryInformation(const Edition31::CUserDictionary& dictionary);
// The context column of an entry: "bez kontekstu" for 40, else the Polish name.
QString WebContextName(int context);

class CWebUserDictEntryDlg : public QDialog {
    Q_OBJECT
public:
    CWebUserDictEntryDlg(const CUserDictEntry& entry, const Edition31::CUserDictionary& dictionary, int index,
                         QWidget* parent = nullptr);
    const CUserDictEntry& GetEntry() const { return m_entry; }
    QComboBox* GetContextCombo() const { return m_context; }
    void accept() override;

private:
    CUserDictEntry m_entry;
    CUserDictEntry m_original;
    const Edition31::CUserDictionary& m_dictionary;
    int m_index;
    QLineEdit* m_source;
    QLineEdit* m_translation;
    QComboBox* m_partOfSpeech;
    QComboBox* m_context;
    int m_previousContext = 0;
};

class CWebUserDictEditorDlg : public QDialog {
    Q_OBJECT
public:
    CWebUserDictEditorDlg(Edition31::CUserDictionaryManager& manager, int dictionary, QWidget* parent = nullptr);
    QTreeWidget* GetEntryList() const { return m_entries; }
    QLabel* GetInformation() const { return m_information; }
    void ShowDictionary(int index);
    // The paths of the dictionaries now in the list (after "&Nowy" and "&Otwórz").
    std::vector<CString> GetPaths() const;
    // Adds a dictionary file to the list and shows it; false when it cannot be read.
    bool OpenDictionary(const CString& path);
    // Makes an empty dictionary of the direction at path and shows it.
    bool NewDictionary(const CString& path, int direction);

private:
    Edition31::CUserDictionary* Current() const;
    void EditEntry(int row);
    void Save();

    Edition31::CUserDictionaryManager& m_manager;
    QComboBox* m_dictionaries;
    QTreeWidget* m_entries;
    QLabel* m_information;
    bool m_modified = false;
};
