// The main window offscreen: lookups from the search field, clicks on translations, hook
// clicks, the hot key, the word list switch and the options and fonts dialogs.
// Built only where the windows are (Qt present).
#if __has_include("PopupDictDlg.h")
#include "PopupDictDlg.h"

#include "DictFileBuilder.h"
#include "PopupDictDialogs.h"
#include "Path.h"
#include "Registry.h"
#include "ScopedEnv.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace dictfixture;

namespace {

// Counts the requests instead of sending real key strokes, so a test can tell which of the two
// copy paths was taken.
class CFakeInput : public ISyntheticInput
{
public:
    void SelectWordAndCopy() override { ++selects; }
    void CopySelection() override { ++copies; }
    bool IsAvailable() const override { return true; }
    int selects = 0;
    int copies = 0;
};

// Answers with whatever the test has set. Left alone it reports NotBrowser, which sends a hook
// click down the clipboard path.
class CFakeBrowser : public IBrowserWordSource
{
public:
    Result WordAt(const QPoint&, std::string& w) override
    {
        w = word;
        return result;
    }
    Result result = NotBrowser;
    std::string word;
};

// Keeps the last values it was given. The starting pair of -1 shows whether setHookInfo was called
// at all.
class CFakeHook : public IClickHookLibrary
{
public:
    void setHookInfo(int button, int keys) override { info = {button, keys}; }
    void setHook(QWidget*) override { set = true; }
    void clearHook(QWidget*) override { set = false; }
    std::pair<int, int> info{-1, -1};
    bool set = false;
};

// Builds a whole dialog over temporary files. The dialog uses the settings, the dictionary set and
// the fakes by reference or pointer, so it is declared last and destroyed before them.
class PopupDictDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs the application object before any widget is made, and the registry root is
        // moved before the dialog exists so that nothing reaches the user's own settings.
        TestApp();
        platform::Registry::SetRoot(m_dir.File("registry").c_str());
        m_set.SetProgramFolder(m_dir.Path() + "/");
        auto list = [](std::vector<std::string> words) {
            WordListLayout s;
            s.affixes = {"", "s"};
            s.forms = {{0, 0}, {1, 1}};
            s.setGroups[2] = {0, 1};
            s.classes = {{0, 0}};
            for (auto& w : words)
                s.words.push_back({w, 0});
            return BuildWordList(s);
        };
        WriteFile(m_set.WordListPath(2), list({"cat", "dog"}));
        WriteFile(m_set.WordListPath(1), list({"kot", "pies"}));
        // Both directions have a link file, since clicking a translation looks it up the other way
        // round. Id 0 pairs cat with kot and id 1 pairs dog with pies.
        WriteFile(m_set.TranslationFilePath(2, 1), BuildLinks({{0x200000, false, 0}, {0x200001, false, 1}}));
        WriteFile(m_set.TranslationFilePath(1, 2), BuildLinks({{0x200000, false, 0}, {0x200001, false, 1}}));
        m_set.Load(2, 1);
        m_dlg = std::make_unique<CPopupDictDlg>(m_settings, m_set);
        m_dlg->SetServices(&m_hook, nullptr, &m_browser, &m_input);
        m_dlg->SetLexiconLists({0, 1}, {0, 1});
        // Keeps the window from hiding itself when it loses activation during a test.
        m_dlg->SetHideOnDeactivate(false);
        // Comes last because it sets the hook, which needs the services given above.
        m_dlg->InitDialog();
    }
    void TearDown() override
    {
        // The dialog goes first, while the registry still points to the temporary folder.
        m_dlg.reset();
        platform::Registry::SetRoot(nullptr);
    }

    TempDir m_dir;
    CPopupDictSettings m_settings;
    CDictionarySet m_set;
    CFakeInput m_input;
    CFakeBrowser m_browser;
    CFakeHook m_hook;
    std::unique_ptr<CPopupDictDlg> m_dlg;
};

TEST_F(PopupDictDlgTest, TypingLooksUpAndShowsTheEntry)
{
    EXPECT_TRUE(m_hook.set);
    EXPECT_EQ(m_hook.info, std::make_pair(0, 1));
    EXPECT_EQ(m_dlg->windowTitle(), QString::fromUtf8("Słownik angielsko - polski"));
    // Setting the text starts the lookup by itself; the edit field keeps "Cats" while the id found
    // is that of "cat".
    m_dlg->GetSearchEdit()->setText("Cats");
    EXPECT_EQ(m_dlg->GetSearchText(), "Cats");
    EXPECT_EQ(m_dlg->GetResultIds(), std::vector<uint32_t>{0});
    EXPECT_FALSE(m_dlg->IsApproximate());
    // Shows the entry at once, so the test need not wait for it. The history then holds the
    // headword "cat", not the text typed.
    m_dlg->ShowEntryNow();
    EXPECT_TRUE(m_dlg->GetEntryView()->toPlainText().contains("kot"));
    EXPECT_EQ(m_dlg->CurrentHistory().GetAt(0), "cat");

    // Nothing matches, and "zzz" sorts after every row, so the last one, dog, is shown with the
    // approximate mark.
    m_dlg->GetSearchEdit()->setText("zzz");
    EXPECT_TRUE(m_dlg->IsApproximate());
    m_dlg->ShowEntryNow();
    EXPECT_TRUE(m_dlg->GetEntryView()->toPlainText().startsWith("dog ~"));
}

TEST_F(PopupDictDlgTest, HistoryItemsBecomeTheSearchText)
{
    for (const char* w : {"cat", "dog"}) {
        m_dlg->SetSearchText(w);
        m_dlg->ShowEntryNow();
    }
    // After cat and dog the current item is dog, so only cat lies behind it. Choosing it moves the
    // position back without removing dog, which is why going forward is possible afterwards.
    const auto back = HistoryMenuItems(m_dlg->CurrentHistory(), true);
    ASSERT_EQ(back.size(), 1u);
    m_dlg->ChooseHistoryItem(back[0].first);
    EXPECT_EQ(m_dlg->GetSearchText(), "cat");
    EXPECT_EQ(m_dlg->CurrentHistory().GetCurrent(), 0);
    EXPECT_TRUE(m_dlg->CurrentHistory().CanGoForward());
}

TEST_F(PopupDictDlgTest, ClickingATranslationLooksItUpTheOtherWay)
{
    m_dlg->SetSearchText("  dog ");
    EXPECT_EQ(m_dlg->GetSearchText(), "dog");
    m_dlg->ShowEntryNow();
    const auto& records = m_dlg->GetEntryView()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    // One past the start is inside the word, and the result is the index of the record hit. The
    // click turns the direction round, stores it in the settings and searches for the translation
    // in the Polish list.
    EXPECT_EQ(m_dlg->GetEntryView()->ClickAt(records[0].start + 1), 0);
    EXPECT_FALSE(m_dlg->IsEnglishToPolish());
    EXPECT_EQ(m_settings.fstSnd, 0);
    EXPECT_EQ(m_dlg->GetSearchText(), "pies");
    EXPECT_EQ(m_dlg->GetResultIds(), std::vector<uint32_t>{1});
    EXPECT_EQ(m_dlg->windowTitle(), QString::fromUtf8("Słownik polsko - angielski"));
}

TEST_F(PopupDictDlgTest, HookClicksTakeTheBrowserOrTheClipboardPath)
{
    // The fake browser reports NotBrowser, so the dialog asks for the word to be selected and
    // copied and then waits for the clipboard.
    EXPECT_TRUE(m_dlg->OnHookClick());
    EXPECT_EQ(m_input.selects, 1);
    EXPECT_TRUE(m_dlg->IsWaitingForClipboard());
    EXPECT_FALSE(m_dlg->OnHookClick()); // within the 400 ms after a click
    EXPECT_EQ(m_input.selects, 1);

    // The first dialog still refuses clicks, so a second one with its own fresh gate is used. It
    // shares the fakes, which is why the select count starts from 1.
    CPopupDictDlg other(m_settings, m_set);
    other.SetServices(&m_hook, nullptr, &m_browser, &m_input);
    other.SetLexiconLists({0, 1}, {0, 1});
    other.SetHideOnDeactivate(false);
    other.InitDialog();
    m_browser.result = IBrowserWordSource::Found;
    m_browser.word = "dog";
    // Asking for the id creates the native window. It is compared after the click because Qt may
    // make a new window when flags change, and the id would then differ.
    const WId window = other.winId();
    EXPECT_TRUE(other.OnHookClick());
    EXPECT_EQ(other.GetSearchText(), "dog");
    EXPECT_FALSE(other.IsWaitingForClipboard());
    // Still 1: a word the browser supplies needs neither a synthetic selection nor the clipboard.
    EXPECT_EQ(m_input.selects, 1);
    // The caught word shows the same window, still not top-most ("AlwaysOnTop" 0).
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(other.winId(), window);
    EXPECT_FALSE(other.windowFlags() & Qt::WindowStaysOnTopHint);
    // Its width holds the whole title.
    EXPECT_GE(other.width(), other.fontMetrics().horizontalAdvance(other.windowTitle()));
}

TEST_F(PopupDictDlgTest, HotKeyCopiesOnlyWhileActive)
{
    m_dlg->OnHotKey();
    EXPECT_EQ(m_input.copies, 1);
    // Switching off the click hook stops the hot key as well, so the second press must leave the
    // copy count at 1.
    m_dlg->DisableClickHook();
    EXPECT_FALSE(m_hook.set);
    m_dlg->OnHotKey();
    EXPECT_EQ(m_input.copies, 1);
    // -1 means no hot key, and the choice is stored in the settings.
    m_dlg->RegisterPopupHotKey(-1);
    EXPECT_EQ(m_settings.hotKey, -1);
}

TEST_F(PopupDictDlgTest, WordListSwitchGrowsAndShrinksTheWindow)
{
    // The list starts hidden, so the first switch shows it and the window has to widen to make
    // room.
    const int before = m_dlg->width();
    m_dlg->ToggleWordList();
    EXPECT_EQ(m_settings.listVisible, 1);
    EXPECT_GT(m_dlg->width(), before);
    m_dlg->ToggleWordList();
    EXPECT_EQ(m_settings.listVisible, 0);
}

TEST_F(PopupDictDlgTest, OptionsOkStoresTheAutostartOfTheProgramFile)
{
    // Sends the autostart entry to the temporary folder, so the test does not change what starts
    // with the real user's session.
    ScopedEnv config("XDG_CONFIG_HOME", m_dir.File("config").c_str());
    // The options dialog is answered as a user would: autostart on, OK.
    QTimer::singleShot(0, [] {
        auto* options = qobject_cast<CPopupOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        options->AutoStart()->setChecked(true);
        options->accept();
    });
    m_dlg->RunOptions();
    EXPECT_EQ(m_settings.autoStart, 1);
    std::ifstream in(CPopupDictSettings::AutostartEntryPath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string program = platform::GetExecutablePath().str();
    // The path is in quotes here so that a program folder with spaces stays one argument. The Run
    // value checked below holds the same path and switch without quotes.
    EXPECT_NE(text.str().find("Exec=\"" + program + "\" -minimize"), std::string::npos) << text.str();
    CString run;
    platform::RegKey key;
    ASSERT_EQ(key.Open(platform::Hive::CurrentUser, CPopupDictSettings::kRunKey, platform::RegRead),
              platform::RegSuccess);
    ASSERT_EQ(key.QueryStringValue(CPopupDictSettings::kRunValue, run), platform::RegSuccess);
    EXPECT_EQ(run.str(), program + " -minimize");
}

TEST(PopupDialogsTest, OptionsAndFontsExchangeTheirValues)
{
    TestApp();
    CPopupDictSettings s;
    s.alwaysOnTop = 1;
    s.mouseHook = 1;
    s.keysHook = 0;
    CPopupOptionsDlg options(false);
    options.SetValues(s);
    EXPECT_TRUE(options.AlwaysOnTop()->isChecked());
    EXPECT_EQ(options.MouseButton()->currentIndex(), 1);
    options.AutoStart()->setChecked(true);
    options.Key()->setCurrentIndex(1);
    // Reading into fresh settings shows that the values come from the controls: alwaysOnTop was
    // set through SetValues, autoStart and keysHook through the widgets.
    CPopupDictSettings out;
    options.GetValues(out);
    EXPECT_EQ(out.alwaysOnTop, 1);
    EXPECT_EQ(out.autoStart, 1);
    EXPECT_EQ(out.mouseHook, 1);
    EXPECT_EQ(out.keysHook, 1);

    CPopupFonts fonts = CPopupFonts::Defaults();
    // Makes the starting fonts differ from the defaults, so that the reset below has something to
    // undo.
    fonts.list.height = 30;
    CPopupFontsDlg dlg(true, fonts);
    QFont bold("Arial");
    bold.setPointSize(12);
    bold.setBold(true);
    // Index 3 is the translation font. Heights are in twentieths of a point, so 12 points become
    // 12 * 20 = 240.
    dlg.SetFont(3, bold);
    EXPECT_EQ(dlg.GetFonts().trans.effects, CPopupCharFormat::kEffectBold);
    EXPECT_EQ(dlg.GetFonts().trans.height, 240);
    // The dialog edits its own copy, and changes reach the caller only through GetFonts.
    EXPECT_EQ(fonts.trans, CPopupFonts::Defaults().trans); // the caller's copy is untouched
    dlg.ResetToDefaults();
    EXPECT_EQ(dlg.GetFonts(), CPopupFonts::Defaults());
    // The sample labels must follow the reset too, not just the stored values; the default colour
    // of sample 1 is dark blue.
    EXPECT_EQ(dlg.Sample(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

} // namespace

#endif
