// Storage of the pop-up dictionary's options, fonts, autostart entry and command line.
#include "PopupDictSettings.h"

#include "Registry.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Each test gets an empty registry root and configuration folder below a temporary folder of its
// own, so tests neither see each other's values nor touch the user's.
class PopupSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/popup_settings_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        platform::Registry::SetRoot(m_root.c_str());
        // The autostart entry goes to the desktop's folder of this root.
        m_config = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_root + "/config").c_str());
    }
    void TearDown() override
    {
        // Undone in reverse order: the environment setting, then the registry root, and last the
        // folder both of them pointed into.
        m_config.reset();
        platform::Registry::SetRoot(nullptr);
        // With an error code remove_all does not throw for a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // Reads the registry directly instead of through the settings class, so the tests see what was
    // really stored. A missing key and a missing value both give false.
    static bool Query(const char* key, const char* name, DWORD& value)
    {
        platform::RegKey k;
        return k.Open(platform::Hive::CurrentUser, key, platform::RegRead) == platform::RegSuccess &&
               k.QueryDWORDValue(name, value) == platform::RegSuccess;
    }
    static bool QueryString(const char* key, const char* name, CString& value)
    {
        platform::RegKey k;
        return k.Open(platform::Hive::CurrentUser, key, platform::RegRead) == platform::RegSuccess &&
               k.QueryStringValue(name, value) == platform::RegSuccess;
    }
    // Creates the key first, so a value can be put in place before any settings object has been
    // loaded.
    static void Store(const char* name, DWORD value)
    {
        platform::RegKey k;
        k.Create(platform::Hive::CurrentUser, CPopupDictSettings::kKey);
        k.SetDWORDValue(name, value);
    }
    std::string m_root;
    std::unique_ptr<ScopedEnv> m_config;
};

TEST_F(PopupSettingsTest, FirstRunWritesEveryDefault)
{
    // The default position centres the window on the given screen: X is (1000 - 210) / 2 = 395 and
    // Y is (800 - 300) / 2 = 250.
    CPopupDictSettings s(1000, 800);
    // Nothing is saved in this test, so the values found below were written by Load itself.
    s.Load();
    struct Row
    {
        const char* name;
        int value;
    } rows[] = {{"X", 395},       {"Y", 250},        {"WIDTH", 210},    {"HEIGHT", 300},
                {"AlwaysOnTop", 0}, {"Minimize", 0},  {"AutoStart", 0},  {"ListVisible", 0},
                {"HotKey", 0},    {"KeysHook", 1},   {"MouseHook", 0},  {"FstSnd", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects 12345, so a query that succeeds without setting the value is noticed.
        DWORD v = 12345;
        ASSERT_TRUE(Query(CPopupDictSettings::kKey, row.name, v));
        EXPECT_EQ(static_cast<int>(v), row.value);
    }
    CString lang;
    EXPECT_TRUE(QueryString(CPopupDictSettings::kKey, "GuiLang", lang));
    EXPECT_FALSE(s.IsEnglishInterface());
}

TEST_F(PopupSettingsTest, StoredValuesSurviveARestart)
{
    // The registry holds unsigned numbers, so -1 is stored as 0xFFFFFFFF and has to come back as
    // -1, both for the hot key and for a window position.
    Store("HotKey", static_cast<DWORD>(-1));
    Store("X", static_cast<DWORD>(-1));
    Store("AlwaysOnTop", 7);
    CPopupDictSettings s;
    s.Load();
    EXPECT_EQ(s.hotKey, -1);
    EXPECT_EQ(s.x, -1);
    EXPECT_EQ(s.alwaysOnTop, 1); // yes/no values become 0 or 1
}

TEST_F(PopupSettingsTest, InterfaceLanguageIsEnglishOnlyForTheExactWord)
{
    struct Row
    {
        const char* name;
        const char* stored;
        bool english;
    } rows[] = {{"exact", "English", true}, {"lower case", "english", false}, {"Polish", "Polish", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::RegKey k;
        // The rows share one registry root, so each pass overwrites the language left by the one
        // before and reads it with a new settings object.
        k.Create(platform::Hive::CurrentUser, CPopupDictSettings::kKey);
        k.SetStringValue("GuiLang", row.stored);
        CPopupDictSettings s;
        s.Load();
        EXPECT_EQ(s.IsEnglishInterface(), row.english);
    }
}

TEST_F(PopupSettingsTest, CommandLineSwitchesAreStoredAtExit)
{
    CPopupDictSettings s;
    s.Load();
    // The result tells whether -minimize was given. The words x and y are passed over, and -poleng
    // changes fstSnd from its default of 1 to 0.
    EXPECT_TRUE(s.ApplyCommandLine("x -minimize y -gui_english -poleng"));
    EXPECT_TRUE(s.IsEnglishInterface());
    EXPECT_EQ(s.fstSnd, 0);
    // Save returns an error text, which is empty on success.
    EXPECT_EQ(s.Save("/opt/p/PomirekDict"), "");
    // A second object has only the registry to go by, so it shows that the switches were really
    // stored.
    CPopupDictSettings again;
    again.Load();
    EXPECT_TRUE(again.IsEnglishInterface());
    EXPECT_EQ(again.fstSnd, 0);

    struct Row
    {
        const char* name;
        const char* line;
        bool english;
        int direction;
        bool minimised;
    } rows[] = {
        {"later language test wins", "-guipolish -gui_english", false, 1, false},
        {"engpol then poleng", "-engpol -poleng", false, 0, false},
        {"nothing", "", false, 1, false},
    };
    // In the first row -gui_english stands last and still loses to -guipolish, so the order on the
    // command line does not decide the language. The last row shows the values of an untouched
    // object.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Load is not called, so what was saved above can't influence the rows.
        CPopupDictSettings t;
        EXPECT_EQ(t.ApplyCommandLine(row.line), row.minimised);
        EXPECT_EQ(t.IsEnglishInterface(), row.english);
        EXPECT_EQ(t.fstSnd, row.direction);
    }
}

TEST_F(PopupSettingsTest, AutostartEntryIsSetAndRemoved)
{
    CPopupDictSettings s;
    s.autoStart = 1;
    // With autoStart set, one Save writes both the registry value and the desktop entry checked
    // below.
    EXPECT_EQ(s.Save("/opt/p/PomirekDict"), "");
    CString value;
    ASSERT_TRUE(QueryString(CPopupDictSettings::kRunKey, CPopupDictSettings::kRunValue, value));
    EXPECT_EQ(value.str(), "/opt/p/PomirekDict -minimize");
    const std::string entry = m_root + "/config/autostart/PomirekDict.desktop";
    EXPECT_EQ(CPopupDictSettings::AutostartEntryPath(), entry);
    std::ifstream in(entry);
    std::stringstream text;
    text << in.rdbuf();
    // The line breaks on both sides make sure that the command is a line of its own with nothing
    // after -minimize.
    EXPECT_NE(text.str().find("\nExec=\"/opt/p/PomirekDict\" -minimize\n"), std::string::npos) << text.str();
    // Inside the quotes the dollar sign and the quote each get a backslash, while the space stays
    // as it is. Comparing the position with the length of the first four lines shows that Exec
    // follows directly after them.
    EXPECT_EQ(CPopupDictSettings::AutostartEntryText("/a b/$x\"P").find("Exec=\"/a b/\\$x\\\"P\" -minimize"),
              std::string("[Desktop Entry]\nType=Application\nName=Pomirek\nComment=Pop-up dictionary\n").size());
    // The same object now has the option off, so Save has to take away both entries it made
    // before.
    s.autoStart = 0;
    EXPECT_EQ(s.Save("/opt/p/PomirekDict"), "");
    EXPECT_FALSE(QueryString(CPopupDictSettings::kRunKey, CPopupDictSettings::kRunValue, value));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(s.Save("/opt/p/PomirekDict"), ""); // removing a missing value is no error
}

TEST_F(PopupSettingsTest, FontsRoundTripAndWrongSizesKeepDefaults)
{
    const CPopupFonts defaults = CPopupFonts::Defaults();
    // A stored font is 60 bytes long, which is why the 10-byte value further down can't be taken
    // for one.
    EXPECT_EQ(defaults.list.ToBytes().size(), 60u);
    EXPECT_EQ(defaults.word.ToBytes().size(), 60u);
    EXPECT_EQ(defaults.word.effects, CPopupCharFormat::kEffectBold);
    EXPECT_EQ(defaults.part.color, 0x008000u);

    CPopupFonts changed = defaults;
    changed.list.height = 20;
    changed.list.faceName = "Verdana";
    changed.trans.color = 0x123456;
    changed.Save();
    CPopupFonts loaded;
    loaded.Load();
    // Compares all the fonts, so those left at their defaults have to survive the round trip as
    // well.
    EXPECT_EQ(loaded, changed);

    platform::RegKey k;
    k.Create(platform::Hive::CurrentUser, CPopupDictSettings::kKey);
    const BYTE shortValue[10] = {};
    // Only this one value is damaged. The word font falls back to its default, while the list font
    // keeps the height and face stored before.
    k.SetBinaryValue("Font_word", shortValue, sizeof shortValue);
    loaded.Load();
    EXPECT_EQ(loaded.word, defaults.word);
    EXPECT_EQ(loaded.list, changed.list);
}

} // namespace
