// The main dialog's window placement, its activation rule, the tray icon's
// menus and animation, and the user-dictionary editor's texts.
#include "WebTranslatorDlg.h"

#include "BrowserLink.h"
#include "Registry.h"
#include "SystemTray.h"
#include "UserDict31.h"
#include "UserDictManager31.h"
#include "WebCommands.h"
#include "WebSettings.h"
#include "WebTranslatorApp.h"
#include "WebUserDictDlg.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QComboBox>
#include <QLabel>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

TEST(WebPlacement, EncodesFortyFourBytesAndDecodesTheNormalRectangle)
{
    const std::vector<BYTE> bytes = CWebTranslatorDlg::EncodePlacement(QRect(100, 50, 400, 150), false);
    ASSERT_EQ(bytes.size(), 44u);
    QRect back;
    ASSERT_TRUE(CWebTranslatorDlg::DecodePlacement(bytes, back));
    EXPECT_EQ(back, QRect(100, 50, 400, 150));
    struct Row { const char* name; size_t size; };
    for (const Row& row : {Row{"short", 43}, Row{"long", 45}, Row{"empty", 0}}) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CWebTranslatorDlg::DecodePlacement(std::vector<BYTE>(row.size, 0), back));
    }
}

TEST(WebPlacement, RectangleMovedIntoTheWorkArea)
{
    const QRect area(0, 0, 1000, 700);
    struct Row { const char* name; QRect in; QRect out; };
    const Row rows[] = {
        {"inside_stays", QRect(10, 10, 300, 100), QRect(10, 10, 300, 100)},
        {"out_on_the_right", QRect(900, 10, 300, 100), QRect(700, 10, 300, 100)},
        {"out_on_the_left_and_top", QRect(-50, -20, 300, 100), QRect(0, 0, 300, 100)},
        {"out_at_the_bottom", QRect(10, 650, 300, 100), QRect(10, 600, 300, 100)},
        {"larger_than_the_area_keeps_left_and_top", QRect(200, 100, 1500, 900), QRect(0, 0, 1500, 900)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CWebTranslatorDlg::FitIntoArea(row.in, area), row.out);
    }
}

TEST(WebTray, MenusOfBothModes)
{
    const std::vector<CSystemTray::MenuItem> full = CSystemTray::MenuItems(kTrayMenuFull);
    const std::vector<CSystemTray::MenuItem> light = CSystemTray::MenuItems(kTrayMenuLight);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(light.empty());
    EXPECT_EQ(full.front().command, WebCmd::Translate);
    EXPECT_EQ(full.back().command, WebCmd::AppExit);  // the framework's exit
    EXPECT_EQ(light.front().command, WebCmd::DictionaryHint);
    EXPECT_EQ(light.back().command, WebCmd::Exit);
    for (const auto& item : light) EXPECT_NE(item.command, WebCmd::Translate);
    EXPECT_TRUE(CSystemTray::MenuItems(99).empty());
}

TEST(WebTray, NotificationsAndAnimation)
{
    TestApp();
    std::vector<UINT> sent;
    CSystemTray tray([&](UINT id) { sent.push_back(id); }, [](UINT) { return true; });
    tray.Create("Skelvane 3", WebTranslatorIcon(), kTrayMenuFull, WebCmd::RestoreWindow);
    EXPECT_EQ(tray.OnTrayNotification(kTrayMenuLight, CSystemTray::kLeftDoubleClick), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(tray.OnTrayNotification(kTrayMenuFull, CSystemTray::kLeftDoubleClick), 1);
    EXPECT_EQ(sent, std::vector<UINT>{WebCmd::RestoreWindow});

    EXPECT_FALSE(tray.ShowIconFromList(0));  // no list yet
    ASSERT_TRUE(tray.SetIconList(WebTranslatorAnimationIcons()));
    tray.ShowIconFromList(5);
    EXPECT_EQ(tray.GetCurrentIndex(), 5);
    tray.ShowIconFromList(17);  // the list's size keeps the current icon
    EXPECT_EQ(tray.GetCurrentIndex(), 5);
    tray.ShowIconFromList(-1);
    EXPECT_EQ(tray.GetCurrentIndex(), 5);
}

class WebDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        char folder[] = "/tmp/webdlg_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        platform::Registry::SetRoot(m_root.c_str());
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        g_targetWindow = nullptr;
    }
    std::string m_root;
};

TEST_F(WebDialogTest, ActivationOfOwnWindowKeepsTheTarget)
{
    CWebTranslatorDlg::Environment env;
    env.dataDirectory = m_root;  // no engine data: the window still opens
    env.browserPort = 1;
    env.installActivationHook = false;
    env.registerHotKeys = false;
    CWebTranslatorDlg dlg(env);
    dlg.show();
    const HWND own = reinterpret_cast<HWND>(static_cast<uintptr_t>(dlg.winId()));
    const HWND page = HandleForTarget("A");
    dlg.WindowProcActivation(page);
    EXPECT_EQ(g_targetWindow, page);
    dlg.WindowProcActivation(own);
    EXPECT_EQ(g_targetWindow, page);
    // A page without a record offers no translation.
    CCommandState translate;
    translate.id = WebCmd::Translate;
    dlg.UpdateCommandState(translate);
    EXPECT_FALSE(translate.enabled);
    EXPECT_FALSE(dlg.GetStartupError().isEmpty());
}

TEST_F(WebDialogTest, OneKeyForOneHotKey)
{
    CWebTranslatorDlg::Environment env;
    env.dataDirectory = m_root;
    env.installActivationHook = false;
    env.registerHotKeys = false;
    CWebTranslatorDlg dlg(env);
    struct Row { const char* name; int id; int row; bool taken; };
    const Row rows[] = {
        {"translate_on_ctrl_shift_t", kHotKeyTranslate, 22, true},
        {"hint_on_the_same_key_refused", kHotKeyHint, 22, false},
        {"hint_on_another_key", kHotKeyHint, 20, true},
        {"no_key_always_accepted", kHotKeyWordChange, 0, true},
        {"translate_moves_off_its_key", kHotKeyTranslate, 23, true},
        {"the_freed_key_can_be_taken", kHotKeyWordChange, 22, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dlg.RegisterHotKeyRow(row.id, row.row), row.taken);
    }
}

TEST(WebUserDict, InformationLineAndContextNames)
{
    Edition31::CUserDictionary dictionary;
    dictionary.SetDirection(Edition31::kUserDictEngPol);
    struct Row { const char* name; int headwords; const char* text; };
    const Row rows[] = {
        {"one", 1, "Słownik angielsko-polski, 1 hasło"},
        {"few", 3, "Słownik angielsko-polski, 3 hasła"},
        {"many", 22, "Słownik angielsko-polski, 22 haseł"},
        {"none", 0, "Słownik angielsko-polski, 0 haseł"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dictionary.RemoveAllEntries();
        for (int i = 0; i < row.headwords; ++i) {
            CUserDictEntry e;
            e.m_source = CString(("word" + std::to_string(i)).c_str());
            e.m_translation = "x";
            dictionary.AddEntry(e, false);
        }
        EXPECT_EQ(WebDictionaryInformation(dictionary), QString::fromUtf8(row.text));
    }
    EXPECT_EQ(WebContextName(40), "bez kontekstu");
    EXPECT_EQ(WebContextName(0), "Ekonomiczny");
    EXPECT_EQ(WebContextName(5), "Techniczny");
}

TEST_F(WebDialogTest, EditorMakesAndOpensDictionaries)
{
    Edition31::CUserDictionaryManager& manager = Edition31::GetUserDictionaryManager();
    manager.DeleteAll();
    CWebUserDictEditorDlg editor(manager, 0);
    const CString path((m_root + "/new.dvu").c_str());
    ASSERT_TRUE(editor.NewDictionary(path, Edition31::kUserDictEngPol));
    ASSERT_EQ(editor.GetPaths().size(), 1u);
    EXPECT_STREQ(editor.GetPaths()[0], path);
    EXPECT_EQ(editor.GetInformation()->text(), QString::fromUtf8("Słownik angielsko-polski, 0 haseł"));
    // A file that is not there is listed with the missing-file description.
    EXPECT_FALSE(editor.OpenDictionary(CString((m_root + "/none.dvu").c_str())));
    EXPECT_EQ(editor.GetPaths().size(), 2u);
    manager.DeleteAll();
}

TEST(WebUserDict, ContextComboNeverLeavesTheSeparatorSelected)
{
    TestApp();
    Edition31::CUserDictionary dictionary;
    dictionary.SetDirection(Edition31::kUserDictEngPol);
    CUserDictEntry entry;
    entry.m_context = 40;
    CWebUserDictEntryDlg dialog(entry, dictionary, -1);
    QComboBox* combo = dialog.GetContextCombo();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "bez kontekstu");
    combo->setCurrentIndex(1);  // the arrow key down from "bez kontekstu"
    EXPECT_EQ(combo->currentIndex(), 2);
    combo->setCurrentIndex(1);  // and up from the first name
    EXPECT_EQ(combo->currentIndex(), 0);
}

}  // namespace
