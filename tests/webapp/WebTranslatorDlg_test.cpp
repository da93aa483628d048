// The main dialog's window placement, its activation rule, the tray icon's
// menus and animation, and the user-dictionary editor's texts.
#include "WebTranslatorDlg.h"

#include "BrowserLink.h"
#include "CodePage.h"
#include "DialogButtonTexts.h"
#include "Registry.h"
#include "SystemTray.h"
#include "UserDict31.h"
#include "UserDictManager31.h"
#include "WebCommands.h"
#include "WebSettings.h"
#include "WebTranslatorApp.h"
#include "UserDictDlg31.h"
#include "UserDictWindows31.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(WebPlacement, EncodesFortyFourBytesAndDecodesTheNormalRectangle)
{
    // 44 bytes is the size of the Win32 WINDOWPLACEMENT: three 4-byte fields, two points and a
    // rectangle, 12 + 16 + 16.
    const std::vector<BYTE> bytes = CWebTranslatorDlg::EncodePlacement(QRect(100, 50, 400, 150), false);
    ASSERT_EQ(bytes.size(), 44u);
    QRect back;
    ASSERT_TRUE(CWebTranslatorDlg::DecodePlacement(bytes, back));
    EXPECT_EQ(back, QRect(100, 50, 400, 150));
    struct Row { const char* name; size_t size; };
    // The length is the test of validity: one byte less, one byte more or no bytes at all is
    // refused, so a damaged stored value cannot become a window position.
    for (const Row& row : {Row{"short", 43}, Row{"long", 45}, Row{"empty", 0}}) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CWebTranslatorDlg::DecodePlacement(std::vector<BYTE>(row.size, 0), back));
    }
}

TEST(WebPlacement, RectangleMovedIntoTheWorkArea)
{
    const QRect area(0, 0, 1000, 700);
    struct Row { const char* name; QRect in; QRect out; };
    // The window is moved, not resized. On the right, 900 + 300 passes 1000, so the left edge
    // becomes 1000 - 300 = 700. For the oversized window that sum would give 1000 - 1500 = -500,
    // so the left and top limits have to win, which keeps the title bar within reach.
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
    // front() and back() on an empty vector are undefined, so an empty menu must stop the test
    // here.
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(light.empty());
    EXPECT_EQ(full.front().command, WebCmd::Translate);
    EXPECT_EQ(full.back().command, WebCmd::AppExit);  // the framework's exit
    EXPECT_EQ(light.front().command, WebCmd::DictionaryHint);
    EXPECT_EQ(light.back().command, WebCmd::Exit);
    for (const auto& item : light) EXPECT_NE(item.command, WebCmd::Translate);
    // An unknown menu number gives an empty list, not one of the two menus.
    EXPECT_TRUE(CSystemTray::MenuItems(99).empty());
}

TEST(WebTray, NotificationsAndAnimation)
{
    // Qt needs its application object before icons and pixmaps can be made.
    TestApp();
    std::vector<UINT> sent;
    // The first callback collects the commands the tray sends; the second answers true for every
    // command it is asked about.
    CSystemTray tray([&](UINT id) { sent.push_back(id); }, [](UINT) { return true; });
    tray.Create("Skelvane 3", WebTranslatorIcon(), kTrayMenuFull, WebCmd::RestoreWindow);
    // The icon was created with the full menu's number, so a notification carrying another number
    // is not its own: it returns 0 and sends nothing. With the right number, the double click
    // sends the command given last to Create.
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
    // A negative index is refused like one past the end, and the icon shown before stays current.
    tray.ShowIconFromList(-1);
    EXPECT_EQ(tray.GetCurrentIndex(), 5);
}

// Base for the tests that open windows: a Qt application, a private registry folder and a cleared
// target window. The dialog reads and writes all three, so a test that skipped this set-up would
// depend on what ran before it.
class WebDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, as Qt aborts when a widget is built without an application object.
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
        // The activation code stores the target in a global, which outlives the dialog.
        g_targetWindow = nullptr;
    }
    std::string m_root;
};

TEST_F(WebDialogTest, ActivationOfOwnWindowKeepsTheTarget)
{
    CWebTranslatorDlg::Environment env;
    env.dataDirectory = m_root;  // no engine data: the window still opens
    // Nothing is expected to listen on port 1, and with the hook and the hot keys switched off the
    // test leaves the desktop alone.
    env.browserPort = 1;
    env.installActivationHook = false;
    env.registerHotKeys = false;
    CWebTranslatorDlg dlg(env);
    dlg.show();
    const HWND own = reinterpret_cast<HWND>(static_cast<uintptr_t>(dlg.winId()));
    const HWND page = HandleForTarget("A");
    dlg.WindowProcActivation(page);
    EXPECT_EQ(g_targetWindow, page);
    // A user has to activate the dialog to press its buttons. If that replaced the target, the
    // next command would aim at the dialog itself and not at the page.
    dlg.WindowProcActivation(own);
    EXPECT_EQ(g_targetWindow, page);
    // A page without a record offers no translation.
    CCommandState translate;
    translate.id = WebCmd::Translate;
    dlg.UpdateCommandState(translate);
    EXPECT_FALSE(translate.enabled);
    // Absent engine data does not keep the window from opening; the reason is kept as a text to be
    // read afterwards.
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
    // The rows run in sequence on one dialog and each depends on those before it. Translate holds
    // row 22, so the hint is refused there and takes 20. Once translate has moved to 23, row 22 is
    // free and the word change gets it. Row 0 means no key, so it cannot collide. Reordering the
    // rows changes the expected results.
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
        // One dictionary serves all rows, so the entries of the previous row must go first; the
        // direction set above stays.
        dictionary.RemoveAllEntries();
        for (int i = 0; i < row.headwords; ++i) {
            CUserDictEntry e;
            // Every entry gets its own source text (word0, word1 and so on), because the line
            // counts headwords: with equal texts, the number of entries and the number of
            // headwords need not agree.
            e.m_source = CString(("word" + std::to_string(i)).c_str());
            e.m_translation = "x";
            dictionary.AddEntry(e, false);
        }
        // The result is converted to UTF-8 before the comparison, since the expected texts are
        // UTF-8 literals with Polish letters.
        EXPECT_EQ(QString::fromStdString(platform::ToUtf8(
                      Edition31::MakeDictionaryInformation(dictionary, true).GetString())),
                  QString::fromUtf8(row.text));
    }
    // Context 40, the highest index, is the entry for no context; the lower numbers name subject
    // fields.
    EXPECT_STREQ(Edition31::ContextItemText(40, true), "bez kontekstu");
    EXPECT_STREQ(Edition31::ContextItemText(0, true), "Ekonomiczny");
    EXPECT_STREQ(Edition31::ContextItemText(5, true), "Techniczny");
}

// The editor of the options page: one dictionary of the loaded list with
// "cat" -> "kot" in its file.
class WebUserDictEditorTest : public WebDialogTest {
protected:
    void SetUp() override
    {
        // The base goes first because it creates m_root, where the dictionary file is about to be
        // written.
        WebDialogTest::SetUp();
        // As the program does: the standard buttons in Polish.
        InstallDialogButtonTexts(*qApp);
        // This local dictionary only produces the file. The tests work on the copy that the
        // manager reads back from disk, so memory and file start out equal.
        Edition31::CUserDictionary d;
        d.SetDirection(Edition31::kUserDictEngPol);
        CUserDictEntry e;
        e.m_source = "cat";
        e.m_translation = "kot";
        d.AddEntry(e, false);
        m_path = m_root + "/own.dvu";
        d.SetPath(m_path.c_str());
        ASSERT_EQ(d.Save(m_path.c_str(), Edition31::kUserDictCurrentFormat), Edition31::ud31Ok);
        // The manager is shared by the process. Emptying it first guarantees that the dictionary
        // loaded next has index 0, the index used by Loaded() and by the editors below.
        Edition31::GetUserDictionaryManager().DeleteAll();
        Edition31::GetUserDictionaryManager().LoadDictionaries({CString(m_path.c_str())});
        ASSERT_EQ(Loaded()->GetEntryCount(), 1);
    }
    void TearDown() override
    {
        // The dictionaries are dropped while their folder still exists; the base then deletes it.
        Edition31::GetUserDictionaryManager().DeleteAll();
        WebDialogTest::TearDown();
    }
    // Asks the manager on every use, so no pointer is held across DeleteAll or a new loading of
    // the list.
    static Edition31::CUserDictionary* Loaded() { return Edition31::GetUserDictionaryManager().GetDictionary(0); }
    static CUserDictEntry Dog()
    {
        CUserDictEntry e;
        e.m_source = "dog";
        e.m_translation = "pies";
        return e;
    }
    // Answers the question that the call opens with the button of that text.
    static void Answering(const QString& button, const std::function<void()>& call)
    {
        // The call blocks in the message box's own event loop, so the click has to be scheduled
        // beforehand; the timer then fires inside that loop. If the call opens no question,
        // activeModalWidget is not a message box and the assertion reports it.
        QTimer::singleShot(100, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QStringList texts;
            for (QAbstractButton* b : box->buttons()) {
                texts << b->text();
                // Button texts may carry an ampersand marking the shortcut letter. It is removed
                // from a copy, so the button itself keeps it.
                if (b->text().remove(QLatin1Char('&')) == button) return b->click();
            }
            ADD_FAILURE() << "no button " << button.toStdString() << " among " << texts.join(' ').toStdString();
            // Without closing the box the call would never return, and a missing button would hang
            // the run where it should fail.
            box->reject();
        });
        call();
    }
    std::string m_path;
};

TEST_F(WebUserDictEditorTest, AbandonedChangesLeaveTheEngineAndTheFile)
{
    // "Tak" means yes and "Nie" means no. After yes, memory and file both hold two entries; after
    // no, both are back at one, so a dropped change must not linger in the dictionary the engine
    // uses.
    struct Row { const char* name; const char* answer; int inMemory; int inFile; };
    const Row rows[] = {
        {"saved", "Tak", 2, 2},
        {"dropped", "Nie", 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row leaves two entries in memory while the file has been cut back to one.
        // Reloading makes both agree again before the next editor opens.
        Loaded()->Reload();
        {
            // The inner block destroys the editor before the counts are compared, so whatever
            // closing it does is included.
            Edition31::CUserDictEditorWnd editor(nullptr, 0, true);
            editor.SetWebTexts(true);
            EXPECT_EQ(editor.m_information->text(), QString::fromUtf8("Słownik angielsko-polski, 1 hasło"));
            editor.AddEntry(Dog());
            EXPECT_TRUE(editor.IsModified());
            EXPECT_EQ(editor.m_group->title(), QString::fromUtf8("Słownik *"));
            // Escape asks as "Zamknij" does; the Polish buttons answer.
            Answering(QString::fromUtf8(row.answer), [&] { static_cast<QDialog&>(editor).reject(); });
            EXPECT_FALSE(editor.IsModified());
        }
        EXPECT_EQ(Loaded()->GetEntryCount(), row.inMemory);
        // A separate object reads the file, so the count shows what is on disk and not what the
        // manager holds.
        Edition31::CUserDictionary file;
        file.Load(m_path.c_str(), Edition31::kUserDictCurrentFormat);
        EXPECT_EQ(file.GetEntryCount(), row.inFile);
        if (row.inFile == 2) {
            // Back to the one entry for the next row.
            file.GetEntries().pop_back();
            ASSERT_EQ(file.Save(m_path.c_str(), Edition31::kUserDictCurrentFormat), Edition31::ud31Ok);
        }
    }
}

TEST_F(WebUserDictEditorTest, RefusedSaveIsReportedWithItsReasonAndStaysMarked)
{
    Edition31::CUserDictEditorWnd editor(nullptr, 0, true);
    QString said;
    // Catches the text that would otherwise appear in a modal box, which would stop the test until
    // someone closed it.
    editor.m_messageSink = [&said](const QString& text) { said = text; };
    editor.AddEntry(Dog());
    std::filesystem::remove(m_path);
    // A file cannot be written under the name of a folder, so the save fails whatever rights the
    // test has.
    std::filesystem::create_directory(m_path);  // the file's name is now a folder
    editor.OnSave();
    EXPECT_TRUE(said.contains(QString::fromUtf8("Nie można zapisać słownika użytkownika"))) << said.toStdString();
    // The colon separates the general sentence from the reason that follows it.
    EXPECT_TRUE(said.contains(QStringLiteral(": "))) << said.toStdString();
    // The mark has to survive a failed save; otherwise closing the editor would drop the entry
    // without asking.
    EXPECT_TRUE(editor.IsModified());
    std::filesystem::remove(m_path);
}

TEST(WebUserDict, ContextComboNeverLeavesTheSeparatorSelected)
{
    TestApp();
    Edition31::CUserDictionary dictionary;
    dictionary.SetDirection(Edition31::kUserDictEngPol);
    Edition31::CUserDictEntryWnd dialog(nullptr, true);
    // Index -1 stands for no existing entry, so the combo starts at its first item.
    dialog.SetEntry(Edition31::kUserDictEngPol, &dictionary, -1);
    QComboBox* combo = dialog.m_context;
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "bez kontekstu");
    // Item 1 is the separator. Landing on it must carry the selection on in the direction it was
    // moving: from 0 it goes to 2, from 2 back to 0. The dialog therefore needs the previous
    // index, not just the new one.
    combo->setCurrentIndex(1);  // the arrow key down from "bez kontekstu"
    EXPECT_EQ(combo->currentIndex(), 2);
    combo->setCurrentIndex(1);  // and up from the first name
    EXPECT_EQ(combo->currentIndex(), 0);
}

}  // namespace
