// The edition 3.1 application object: start counter, interface language,
// file prompt set-up, interface library and exit.
#include "App31.h"

#include "EngineHost31.h"
#include "Registry.h"
#include "SharedCounter.h"

#include "translatorapp/SettingsTestRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Edition31;

// Keeps what the application would have shown, so a test can count the calls and read the texts
// afterwards. AskYesNo gives the answer the test has set, No unless changed.
class FakeUi : public CAppUserInterface {
public:
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString& text) override { infos.push_back(text.toStdString()); }
    bool AskYesNo(const QString&) override
    {
        ++questions;
        return answer;
    }
    bool ShowHelp(const CString& path, const CString& topic) override
    {
        help.push_back(std::string(path.GetString()) + topic.GetString());
        return true;
    }
    std::vector<std::string> errors, infos, help;
    int questions = 0;
    bool answer = false;
};

// Points the program folder at the temporary root, so help pages and interface libraries are
// looked for there. The folder is a static setting of the application class and outlives the test,
// which is why TearDown empties it again.
class App31Test : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        ::CTranslatorApp::SetExeDirectoryForTesting(CString(m_root.c_str()));
    }
    void TearDown() override
    {
        ::CTranslatorApp::SetExeDirectoryForTesting("");
        SettingsTestRegistry::TearDown();
    }
};

TEST_F(App31Test, StartCounterCountsStarts)
{
    EXPECT_EQ(IncrementStartCounter(), 1);
    EXPECT_EQ(IncrementStartCounter(), 2);
    platform::RegKey key;
    ASSERT_EQ(key.Create(platform::Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3"), platform::RegSuccess);
    // The count goes on from the stored value: after 1 and 2 the value is put back to 0, and the
    // next start gives 1, not 3.
    const DWORD zero = 0;
    key.SetValue("Counter", platform::RegDword, &zero, sizeof zero);
    EXPECT_EQ(IncrementStartCounter(), 1);
}

TEST_F(App31Test, FirstStartQuestionOnlyOnceAndOnlyWithHelpPages)
{
    // Only what can be shown is offered: without the help pages the first
    // start asks nothing.
    struct Row {
        const char* name;
        bool helpPages;
        int questions;
        std::vector<std::string> help;
    } rows[] = {
        {"help pages installed", true, 1, {m_root + "/help/pl/index.html"}},
        {"no help pages", false, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share the root, so the page made for the first must be gone before the second
        // runs.
        std::filesystem::remove_all(m_root + "/help");
        platform::RegKey key;
        ASSERT_EQ(key.Create(platform::Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3"), platform::RegSuccess);
        const DWORD zero = 0;
        key.SetValue("Counter", platform::RegDword, &zero, sizeof zero);
        if (row.helpPages) {
            std::filesystem::create_directories(m_root + "/help/pl");
            std::ofstream(m_root + "/help/pl/index.html") << "<html></html>";
        }
        FakeUi ui;
        ui.answer = true;
        Edition31::CTranslatorApp app;
        app.SetUserInterface(&ui);
        std::vector<bool> topMost;
        app.AskFirstStartQuestion([&](bool on) { topMost.push_back(on); });
        // The second call must change nothing: one question stays one question, and the callback
        // stays at two calls in all.
        app.AskFirstStartQuestion([&](bool on) { topMost.push_back(on); });
        EXPECT_EQ(ui.questions, row.questions);
        EXPECT_EQ(ui.help, row.help);
        // The callback runs twice for the one question asked and not at all when nothing is asked.
        // The number of calls is checked, not the values passed.
        EXPECT_EQ(topMost.size(), row.helpPages ? 2u : 0u);
    }
    std::filesystem::remove_all(m_root + "/help");
}

TEST_F(App31Test, GuiLangChoosesInterface)
{
    struct Row {
        const char* name;
        const char* stored;
        bool polish;
    } rows[] = {
        {"lower case", "polish", true}, {"mixed case", "PoLiSh", true},
        {"english", "English", false},  {"other", "Deutsch", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The name is compared without regard to case. Another stored name, such as Deutsch,
        // counts as not Polish, and so does an empty one.
        StoreString("GuiLang", row.stored);
        Edition31::CTranslatorApp app;
        app.ReadGuiLang();
        EXPECT_EQ(app.IsInterfacePolish(), row.polish);
    }
    EXPECT_FALSE(IsPolishGuiLang(""));
}

TEST_F(App31Test, MissingInterfaceLibraryFallsBackToPolish)
{
    FakeUi ui;
    Edition31::CTranslatorApp app;
    app.SetUserInterface(&ui);
    // The temporary root holds no dv_english.so, so the load fails, reports one error and switches
    // the application back to Polish.
    app.SetInterfacePolish(false);
    EXPECT_FALSE(app.LoadInterfaceLibrary());
    ASSERT_EQ(ui.errors.size(), 1u);
    // The library of this build beside the program.
    EXPECT_EQ(ui.errors[0], "Brak pliku \"" + m_root + "/dv_english.so\"!");
    EXPECT_TRUE(app.IsInterfacePolish());
    // ExitInstance stores the language in force, here the fallback, so the next ReadGuiLang finds
    // Polish.
    app.ExitInstance();
    EXPECT_EQ(std::string(StoredString("GuiLang").GetString()), "Polish");
}

TEST_F(App31Test, HelpShowsThePagesOfTheInterfaceLanguageOrSaysTheyAreMissing)
{
    FakeUi ui;
    Edition31::CTranslatorApp app;
    app.SetUserInterface(&ui);
    app.SetInterfacePolish(false);
    // The page is looked for at each call: the first finds none and names the missing path in a
    // message, the second, after the file is made, shows it.
    app.OnHelp();
    EXPECT_TRUE(ui.help.empty());
    ASSERT_EQ(ui.infos.size(), 1u);
    EXPECT_NE(ui.infos[0].find(m_root + "/help/en/index.html"), std::string::npos) << ui.infos[0];
    std::filesystem::create_directories(m_root + "/help/en");
    std::ofstream(m_root + "/help/en/index.html") << "<html></html>";
    app.OnHelp();
    EXPECT_EQ(ui.help, (std::vector<std::string>{m_root + "/help/en/index.html"}));
    std::filesystem::remove_all(m_root + "/help");
}

TEST(PromptSetup, DefaultExtensionAndSelectedType)
{
    // The type with the empty extension gets no filter, so three types give two filters and *.txt
    // sits at filters[1]. For text.TXT the selected value is still 2, so it cannot index filters
    // as it stands; 0 is given when no filter fits.
    const std::vector<CPromptFileType> types = {
        {".rtf", "Dokument RTF"}, {"", "bez rozszerzenia"}, {".txt", "Tekst"}};
    struct Row {
        const char* name;
        const char* path;
        const char* defaultExtension;
        int selected;
    } rows[] = {
        {"known extension", "/a/b/text.TXT", "TXT", 2},
        {"unknown extension", "/a/b/text.xyz", "*", 0},
        {"no extension", "/a/b/text", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CPromptSetup setup = BuildPromptSetup(row.path, types);
        EXPECT_STREQ(setup.defaultExtension.GetString(), row.defaultExtension);
        EXPECT_EQ(setup.selectedFilter, row.selected);
        ASSERT_EQ(setup.filters.size(), 2u);
        EXPECT_STREQ(setup.filters[1].second.GetString(), "*.txt");
    }
}

} // namespace

namespace {

// Keeps the counter behind EnterSingleInstance in the temporary root, apart from any copy of the
// program running on the machine. The root is static, so TearDown resets it with null.
class App31Start : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        platform::SharedCounter::SetRoot((m_root + "/counters").c_str());
    }
    void TearDown() override
    {
        platform::SharedCounter::SetRoot(nullptr);
        SettingsTestRegistry::TearDown();
    }
};

TEST_F(App31Start, SecondInstanceIsRefused)
{
    FakeUi ui;
    Edition31::CTranslatorApp first, second, third;
    second.SetUserInterface(&ui);
    third.SetUserInterface(&ui);
    // One instance holds the place at a time. The refused attempts must leave nothing behind:
    // second gets in as soon as first has left, although third was refused in between.
    EXPECT_TRUE(first.EnterSingleInstance());
    EXPECT_FALSE(second.EnterSingleInstance());
    EXPECT_FALSE(third.EnterSingleInstance());
    ASSERT_EQ(ui.infos.size(), 2u);
    EXPECT_EQ(ui.infos[0], "Dravolin 3 jest już uruchomiony.");
    first.LeaveSingleInstance();
    EXPECT_TRUE(second.EnterSingleInstance());
}

TEST_F(App31Start, InitAndExitKeepTheInterfaceChoice)
{
    ::CTranslatorApp::SetExeDirectoryForTesting(CString(m_root.c_str()));
    StoreString("GuiLang", "English");
    {
        // English is stored, but without its library InitInstance falls back to Polish, and
        // ExitInstance writes that over the stored name. The block ends first, so the values are
        // read after the application object is gone.
        Edition31::CTranslatorApp app;
        ASSERT_TRUE(app.InitInstance(false));
        EXPECT_TRUE(app.IsInterfacePolish());  // no english library in the test folder
        EXPECT_NE(Edition31::GetUserDictionaryHost(), nullptr);
        app.ExitInstance();
    }
    EXPECT_EQ(std::string(StoredString("GuiLang").GetString()), "Polish");
    EXPECT_EQ(StoredInt("WndWidth"), 600);
    ::CTranslatorApp::SetExeDirectoryForTesting("");
}

} // namespace
