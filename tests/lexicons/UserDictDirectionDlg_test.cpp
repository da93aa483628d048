// Tests of the logic of the dialog that asks a new dictionary's direction.
#include "UserDictDirectionDlg.h"

#include "CategoryTable.h"
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(DictDirectionDlg, FirstRowByDefaultAndTheChosenRowAsResult) {
    CDictDirectionDlg dialog;
    EXPECT_EQ(dialog.GetSelectedRow(), 0);
    EXPECT_EQ(dialog.GetFocusedButton(), CDictDirectionDlg::kEngPolButton);
    EXPECT_EQ(platform::ToUtf8(CDictDirectionDlg::GetTitle()), "Kierunek słownika");
    EXPECT_STREQ(CDictDirectionDlg::GetCancelText(), "Anuluj");
    dialog.SelectButton(4000);  // no row of the dialog
    EXPECT_EQ(dialog.End(true), 0);
    dialog.SelectButton(CDictDirectionDlg::kPolEngButton);
    EXPECT_EQ(dialog.End(true), 1);
    EXPECT_EQ(dialog.End(false), CDictDirectionDlg::kCancelled);

    struct Row {
        const char* name;
        int result;
        bool ok;
        int source, target;
    } rows[] = {
        {"English to Polish", 0, true, kEnglishLanguageId, kPolishLanguageId},
        {"Polish to English", 1, true, kPolishLanguageId, kEnglishLanguageId},
        {"cancelled", CDictDirectionDlg::kCancelled, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictLanguages languages;
        EXPECT_EQ(CDictDirectionDlg::GetLanguages(row.result, languages), row.ok);
        EXPECT_EQ(languages.m_source, row.source);
        EXPECT_EQ(languages.m_target, row.target);
    }
    // The icons show the direction: source flag, arrow, target flag.
    EXPECT_EQ(CDictDirectionDlg::kRows[0].icons[0], CDictDirectionDlg::kRows[1].icons[2]);
}

}  // namespace
