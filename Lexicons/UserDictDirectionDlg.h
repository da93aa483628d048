// CDictDirectionDlg: the logic of the small dialog that asks the direction
// of a new user dictionary (the window itself belongs to the editor).
#pragma once
#include "UserDictionary.h"

class CDictDirectionDlg {
public:
    static constexpr int kDialogId = 3927;
    // The two radio buttons: English to Polish, Polish to English.
    static constexpr int kEngPolButton = 3929;
    static constexpr int kPolEngButton = 3930;
    static constexpr int kCancelled = -1;

    // One row of the dialog: its radio button and the three icons after it
    // (source flag, arrow, target flag).
    struct Row {
        int buttonId;
        int icons[3];
    };
    static const Row kRows[2];

    // "Kierunek słownika" in code page 1250.
    static const char* GetTitle();
    static const char* GetOkText() { return "OK"; }
    static const char* GetCancelText() { return "Anuluj"; }

    // The first row is selected and focused when the dialog opens.
    CDictDirectionDlg() = default;

    // Selects a row by its radio button; other ids change nothing.
    void SelectButton(int buttonId);
    int GetSelectedRow() const { return m_row; }
    int GetSelectedButton() const { return kRows[m_row].buttonId; }
    int GetFocusedButton() const { return GetSelectedButton(); }
    // The dialog's result: the chosen row (0 or 1) for OK, kCancelled for Anuluj.
    int End(bool accepted) const { return accepted ? m_row : kCancelled; }

    // The languages of a new dictionary for a result: English to Polish for
    // 0, Polish to English for 1 (format 0); false for a cancelled dialog.
    static bool GetLanguages(int result, CUserDictLanguages& languages);

private:
    int m_row = 0;
};
