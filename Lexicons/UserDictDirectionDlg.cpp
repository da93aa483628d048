// The logic of the dialog that asks the direction of a new user dictionary.
#include "UserDictDirectionDlg.h"

#include "CategoryTable.h"
#include "CodePage.h"

// The position of a row is also the dialog's result: End returns it and GetLanguages reads 0 as
// English to Polish. Swapping the rows here alone would reverse the direction of new dictionaries.
const CDictDirectionDlg::Row CDictDirectionDlg::kRows[2] = {
    {kEngPolButton, {3704, 3928, 3708}},
    {kPolEngButton, {3708, 3928, 3704}},
};

const char* CDictDirectionDlg::GetTitle() { return CP1250("Kierunek słownika"); }

void CDictDirectionDlg::SelectButton(int buttonId) {
    for (int row = 0; row < 2; ++row)
        if (kRows[row].buttonId == buttonId)
            m_row = row;
}

bool CDictDirectionDlg::GetLanguages(int result, CUserDictLanguages& languages) {
    // kCancelled (-1) ends here too, with languages left untouched.
    if (result != 0 && result != 1)
        return false;
    languages.m_source = result == 0 ? kEnglishLanguageId : kPolishLanguageId;
    languages.m_target = result == 0 ? kPolishLanguageId : kEnglishLanguageId;
    languages.m_format = 0;
    return true;
}
