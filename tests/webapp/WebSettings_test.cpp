// Tests of the web translator's settings store: defaults written back, the missing-value
// rules, the dictionary list and the context flags.
#include "WebSettings.h"

#include "Registry.h"
#include "Settings31.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stands in for the real dictionary list, so a test can see which paths Load hands over, and in
// what order, without a dictionary file having to exist.
class RecordingDictionaries : public Edition31::CUserDictionaryListLink {
public:
    void LoadDictionaries(const CStringArray& paths) override
    {
        // Each call replaces the record, so loaded shows the latest list and not the sum of
        // several calls.
        loaded.clear();
        for (int i = 0; i < paths.GetSize(); ++i)
            loaded.push_back(std::string(static_cast<const char*>(paths[i])));
    }
    void DeleteAll() override {}
    std::vector<std::string> loaded;
};

// Gives each test a registry of its own in a fresh temporary folder. GoogleTest builds a new
// fixture object per test, so nothing stored by one test can change the defaults seen by the next.
class WebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char folder[] = "/tmp/websettings_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        // The root must be set before the first use of Key() or CWebSettings, because both work on
        // whatever store is current at that moment.
        platform::Registry::SetRoot(m_root.c_str());
    }
    void TearDown() override
    {
        // The root is reset before the folder goes, so later code is not left pointing at a
        // deleted store. The error_code overload keeps a failed clean-up from throwing.
        platform::Registry::SetRoot(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // Goes through Create on every call, so a test can plant values before any settings object has
    // touched the key.
    static platform::RegKey Key()
    {
        platform::RegKey key;
        key.Create(platform::Hive::CurrentUser, kWebSettingsKey);
        return key;
    }
    // A query result of 0 means success. A missing value therefore gives false and cannot be
    // mistaken for a stored 0.
    static bool StoredInt(const char* name, DWORD& value) { return Key().QueryDWORDValue(name, value) == 0; }
    static std::vector<BYTE> StoredContexts()
    {
        std::vector<BYTE> data;
        Key().QueryBinaryValue("Contexts", data);
        return data;
    }
    std::string m_root;
};

TEST_F(WebSettingsTest, FreshRegistryGetsEveryDefaultWritten)
{
    CWebSettings settings;
    settings.Load();
    // The three Shortcut values are row numbers of the hot key table, not key codes; the table
    // test at the end checks what rows 22, 20 and 23 hold.
    struct Row {
        const char* name;
        DWORD value;
    } rows[] = {
        {"DontTranslateFirstCapitalized", 0}, {"DontTranslateAllCapitalized", 1}, {"PolReqOn", 0},
        {"ShowSplashScreen", 1}, {"PhrasesOn", 1}, {"PhrasesLevel", 15}, {"TranslateFirstCapitalizedPron", 0},
        {"BeepOnFinishTranslation", 1}, {"BeepModeOnFinishTranslation", 0}, {"UserDictionariesOn", 0},
        {"AutoContext", 0}, {"AutoContextMode", 1}, {"ShortcutTrans", 22}, {"ShortcutDict", 20},
        {"ShortcutWord", 23}, {"TrWordsOutcome", 0}, {"AlwaysOnTop", 0}, {"MinToTray", 0},
        {"FullProgram", 1}, {"IEList", 1}, {"FirstTime", 1}, {"StartFromTray", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects 99, so a query that left the variable untouched could not pass.
        DWORD value = 99;
        ASSERT_TRUE(StoredInt(row.name, value));
        EXPECT_EQ(value, row.value);
    }
    EXPECT_EQ(StoredContexts(), std::vector<BYTE>(kWebContextCount, 0));
    // Starts non-empty, so the IsEmpty check proves that the query really delivered an empty
    // string.
    CString list("x");
    EXPECT_EQ(Key().QueryStringValue("UserDictionariesList", list), 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(WebSettingsTest, StoredValueIsTakenAndMinusOneCountsAsMissing)
{
    Key().SetDWORDValue("MinToTray", 1);
    // Stored as 0xFFFFFFFF. Load treats it like an absent value: the member gets the default 22,
    // and 22 also replaces the -1 in the store.
    Key().SetDWORDValue("ShortcutTrans", static_cast<DWORD>(-1));
    CWebSettings settings;
    settings.Load();
    EXPECT_EQ(settings.m_minToTray, 1);
    EXPECT_EQ(settings.m_shortcutTrans, 22);
    DWORD value = 0;
    ASSERT_TRUE(StoredInt("ShortcutTrans", value));
    EXPECT_EQ(value, 22u);
}

TEST_F(WebSettingsTest, DictionaryListSplitsAtLineFeeds)
{
    // A line feed ends a path. "a\n\nb\n" therefore gives "a", "" and "b" with no fourth empty
    // path after the last line feed, while in "a\nb" the end of the text closes the last path.
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> paths;
    } rows[] = {
        {"two paths, no final line feed", "a\nb", {"a", "b"}},
        {"empty path kept", "a\n\nb\n", {"a", "", "b"}},
        {"single path", "c:\\x.dic\n", {"c:\\x.dic"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Key().SetStringValue("UserDictionariesList", row.text);
        RecordingDictionaries dictionaries;
        CWebSettings settings(&dictionaries);
        settings.Load();
        EXPECT_EQ(dictionaries.loaded, row.paths);
    }
}

// Save puts a line feed after every path, the last one included. An empty path becomes a bare line
// feed, so the text splits back into the same three paths on the next Load.
TEST_F(WebSettingsTest, SaveJoinsPathsWithLineFeeds)
{
    CWebSettings settings;
    settings.m_userDictionaries = {CString("a"), CString(""), CString("b")};
    settings.Save();
    CString list;
    ASSERT_EQ(Key().QueryStringValue("UserDictionariesList", list), 0);
    EXPECT_STREQ(list, "a\n\nb\n");
}

TEST_F(WebSettingsTest, SaveReportsAFailedWriteAndStoresAllOrNothing)
{
    CWebSettings settings;
    settings.m_alwaysOnTop = 1;
    ASSERT_TRUE(settings.Save());
    DWORD value = 0;
    ASSERT_TRUE(StoredInt("AlwaysOnTop", value));
    EXPECT_EQ(value, 1u);

    // A store that cannot be written (its folder is a plain file) once answered TRUE.
    const std::string blocked = m_root + "/blocked";
    { std::FILE* f = std::fopen(blocked.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    // No folder can be created beneath a plain file, so writes fail here whatever rights the test
    // runs with.
    platform::Registry::SetRoot((blocked + "/registry").c_str());
    settings.m_alwaysOnTop = 0;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(settings.m_alwaysOnTop, 0);  // kept in memory

    // Saving over a half-written earlier state leaves the whole block of the last save.
    platform::Registry::SetRoot(m_root.c_str());
    // Planted directly in the store to differ from the member. Save must write every value from
    // memory: 5 gives way to 1, and the AlwaysOnTop value 0 that the blocked save could not store
    // arrives now.
    Key().SetDWORDValue("MinToTray", 5);
    settings.m_minToTray = 1;
    settings.m_fullProgram = 0;
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(StoredInt("MinToTray", value));
    EXPECT_EQ(value, 1u);
    ASSERT_TRUE(StoredInt("FullProgram", value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(StoredInt("AlwaysOnTop", value));
    EXPECT_EQ(value, 0u);
}

TEST_F(WebSettingsTest, ContextsOfWrongLengthAreOverwritten)
{
    // One byte too few and one too many for the 41 flags, numbered 0 to 40.
    for (size_t size : {size_t(40), size_t(42)}) {
        SCOPED_TRACE(size);
        // Filled with ones, so that any byte taken over from the wrong block would show up as an
        // active context.
        std::vector<BYTE> wrong(size, 1);
        Key().SetBinaryValue("Contexts", wrong.data(), static_cast<DWORD>(wrong.size()));
        CWebSettings settings;
        settings.Load();
        EXPECT_EQ(StoredContexts(), std::vector<BYTE>(kWebContextCount, 0));
        EXPECT_TRUE(Edition31::EngineContexts().empty());
    }
}

TEST_F(WebSettingsTest, ContextsLoadInAscendingOrderAndSaveDropsOutOfRange)
{
    std::vector<BYTE> flags(kWebContextCount, 0);
    flags[40] = 1;
    // Any non-zero byte switches a context on: 7 counts just as 1 does, and the loaded list holds
    // the index 3, not the byte.
    flags[3] = 7;
    Key().SetBinaryValue("Contexts", flags.data(), kWebContextCount);
    CWebSettings settings;
    settings.Load();
    EXPECT_EQ(Edition31::EngineContexts(), (std::vector<int>{3, 40}));

    // Only 0 and 12 survive as flags. The indexes -1, 41 and 100 fall outside 0 to 40 and must be
    // skipped, not written past the block.
    Edition31::EngineContexts() = {-1, 0, 41, 12, 100};
    settings.Save();
    std::vector<BYTE> expected(kWebContextCount, 0);
    expected[0] = 1;
    expected[12] = 1;
    EXPECT_EQ(StoredContexts(), expected);
    // The context list is shared by the whole process and outlives the settings object, so it is
    // emptied for the tests that follow.
    Edition31::EngineContexts().clear();
}

// Modifier 2 is Ctrl and 6 is Ctrl plus Shift (2 + 4), as in the Win32 hot key flags. Valid rows
// run from 0 to 23; a row outside that range gives the same zeros as row 0, so callers need no
// range check of their own.
TEST(WebHotKeyTable, DefaultsAndOutOfRangeRows)
{
    struct Row {
        const char* name;
        int row;
        UINT modifiers;
        UINT key;
    } rows[] = {
        {"translate default", 22, 6, 'T'},
        {"hint default", 20, 6, 'P'},
        {"word default", 23, 6, 'Z'},
        {"ctrl f11", 10, 2, 0x7A},
        {"no hot key", 0, 0, 0},
        {"negative row", -3, 0, 0},
        {"past the end", 24, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HotKeyRow(row.row).modifiers, row.modifiers);
        EXPECT_EQ(HotKeyRow(row.row).virtualKey, row.key);
    }
}

} // namespace
