// The edition 3.1 settings store on a temporary registry root.
#include "Settings31.h"

#include "EngineHost31.h"
#include "EngineSwitches.h"
#include "translatorapp/SettingsTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Edition31::CAppSettings;

// Records the calls that the settings make on the dictionary list. The paths are those of the
// latest load, while the counters cover the life of the object.
class FakeDictionaries : public Edition31::CUserDictionaryListLink {
public:
    void LoadDictionaries(const CStringArray& paths) override
    {
        loaded.clear();
        for (const CString& p : paths)
            loaded.push_back(p.GetString());
        ++loads;
    }
    void DeleteAll() override { ++deletes; }
    std::vector<std::string> loaded;
    int loads = 0;
    int deletes = 0;
};

class Settings31Test : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        // The engine's context list is shared by the whole process, so leftovers of an earlier
        // test would show up in the checks.
        Edition31::EngineContexts().clear();
    }
};

TEST_F(Settings31Test, FirstStartWritesDefaults)
{
    FakeDictionaries dicts;
    {
        // The inner block ends the life of the settings before the last check. The dictionaries
        // are declared outside it because the settings still call them on destruction.
        CAppSettings settings(&dicts);
        settings.LoadAll();
        // On an empty registry, loading also writes each missing value back with its default, so
        // the checks read the store and not the object.
        struct Row {
            const char* name;
            int value;
        } rows[] = {
            {"HotkeyVKey", 84}, {"HotkeyModifier", 2}, {"WndWidth", 600}, {"WndHeight", 400},
            {"DontTranslateAllCapitalized", 1}, {"PhrasesOn", 1}, {"PhrasesLevel", 15},
            {"AutoContextMode", 1}, {"TransDictionariesOn", 1}, {"SystemShutdownOnLastRun", 0},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(StoredInt(row.name), row.value);
        }
        EXPECT_EQ(std::string(StoredString("DefaultSuffix").GetString()), "_dv");
        EXPECT_EQ(std::string(StoredString("WelcomeMessage").GetString()), "Welcome... \"Dravolin 3\" is loading...");
        EXPECT_EQ(StoredBinary("Contexts"), std::vector<BYTE>(41, 0));
        EXPECT_TRUE(Edition31::EngineContexts().empty());
        for (const char* font : {"DictionaryFontTranslation", "DictionaryFontWord", "DictionaryFontPart",
                                 "DictionaryFontList", "DictionaryFontContext", "DictionaryFontPhonetic"}) {
            SCOPED_TRACE(font);
            EXPECT_EQ(StoredBinary(font).size(), 60u);
        }
        EXPECT_EQ(settings.m_fontWord.cbSize, 0xBAADF00Du);
        // The phonetic font takes the height of the word font and differs from it in its face
        // name.
        EXPECT_EQ(settings.m_fontPhonetic.yHeight, settings.m_fontWord.yHeight);
        EXPECT_STREQ(settings.m_fontPhonetic.szFaceName, "Fonetyczne");
        EXPECT_STREQ(settings.m_fontTranslation.szFaceName, "MS Sans Serif");
        // The dictionaries are loaded once even when the stored list is empty.
        EXPECT_EQ(dicts.loads, 1);
        EXPECT_TRUE(dicts.loaded.empty());
    }
    // DeleteAll is called when the settings object is destroyed, not while it loads.
    EXPECT_EQ(dicts.deletes, 1);
}

TEST_F(Settings31Test, StoredMinusOneCountsAsMissing)
{
    // Since -1 stands for a missing value, it cannot be kept as a setting: the width falls back to
    // 600 and is written back. The height 333 stays as stored.
    StoreInt("WndWidth", -1);
    StoreInt("WndHeight", 333);
    CAppSettings settings;
    settings.LoadAll();
    EXPECT_EQ(settings.m_wndWidth, 600);
    EXPECT_EQ(StoredInt("WndWidth"), 600);
    EXPECT_EQ(settings.m_wndHeight, 333);
}

TEST_F(Settings31Test, ContextsValue)
{
    struct Row {
        const char* name;
        std::vector<BYTE> stored;
        std::vector<int> engine;
        std::vector<BYTE> after;
    };
    std::vector<BYTE> flags(41, 0);
    flags[3] = 1;
    // Any byte other than zero selects its context, so 7 works like 1. Index 40 is the last one
    // that fits in 41 bytes.
    flags[40] = 7;
    // One byte too many makes the whole value invalid. It is replaced by 41 zeros, and none of its
    // flags are used.
    std::vector<BYTE> wrong(42, 1);
    const Row rows[] = {
        {"41 bytes used", flags, {3, 40}, flags},
        {"42 bytes replaced", wrong, {}, std::vector<BYTE>(41, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreBinary("Contexts", row.stored);
        CAppSettings settings;
        settings.LoadContexts();
        // The second row expects an empty list although the first one left 3 and 40 in it, so
        // loading must replace the shared list and not add to it.
        EXPECT_EQ(Edition31::EngineContexts(), row.engine);
        EXPECT_EQ(StoredBinary("Contexts"), row.after);
    }
}

TEST_F(Settings31Test, SaveContextsDropsNumbersOutsideRange)
{
    CAppSettings settings;
    // Valid numbers are 0 to 40, so 41 and -1 are skipped. Writing them would fall outside the 41
    // bytes.
    Edition31::EngineContexts() = {5, 41, -1, 0};
    settings.SaveContexts();
    std::vector<BYTE> expected(41, 0);
    expected[0] = 1;
    expected[5] = 1;
    EXPECT_EQ(StoredBinary("Contexts"), expected);
}

TEST_F(Settings31Test, UserDictionaryListSplitting)
{
    // A line feed ends a path, and the last one may be left out. Neither a closing line feed nor
    // an empty text may produce an empty path.
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> paths;
    } rows[] = {
        {"each followed by a line feed", "a.dvu\nb.dvu\n", {"a.dvu", "b.dvu"}},
        {"last without line feed", "a.dvu\nb.dvu", {"a.dvu", "b.dvu"}},
        {"empty", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CAppSettings settings;
        settings.SetUserDictionaryList(row.text);
        std::vector<std::string> got;
        for (const CString& p : settings.m_userDictionaries)
            got.push_back(p.GetString());
        EXPECT_EQ(got, row.paths);
    }
}

TEST_F(Settings31Test, LoadAllLoadsStoredDictionaries)
{
    StoreString("UserDictionariesList", "/x/one.dvu\n/x/two.dvu\n");
    FakeDictionaries dicts;
    CAppSettings settings(&dicts);
    settings.LoadAll();
    // The stored list is split into paths and handed on in its stored order.
    EXPECT_EQ(dicts.loaded, (std::vector<std::string>{"/x/one.dvu", "/x/two.dvu"}));
}

TEST_F(Settings31Test, FontOfWrongSizeKeepsRecord)
{
    // A font record takes 60 bytes, and this one is a byte short.
    std::vector<BYTE> shortFont(59, 0xAB);
    StoreBinary("DictionaryFontWord", shortFont);
    CAppSettings settings;
    settings.m_fontWord.yHeight = 321;
    settings.LoadDictionaryFonts();
    // The stored bytes are rejected as a whole, so the height set beforehand survives, and the
    // store is then rewritten with a record of the right size.
    EXPECT_EQ(settings.m_fontWord.yHeight, 321);
    EXPECT_EQ(StoredBinary("DictionaryFontWord").size(), 60u);
}

TEST_F(Settings31Test, EngineSwitchesFollowStoredValues)
{
    StoreInt("DontTranslateFirstCapitalized", 1);
    StoreInt("AutoContextMode", 2);
    StoreInt("TranslateYou", 5);
    StoreInt("PhrasesLevel", 3);
    CAppSettings settings;
    settings.LoadAll();
    // Loading has to update two places: the global switches and the engine settings object. A
    // switch that reaches just one of them would leave the two disagreeing.
    EXPECT_EQ(g_DontTranslateFirstCapitalized, 1);
    EXPECT_TRUE(Edition31::GetEngineSettings().dontTranslateFirstCapitalized);
    EXPECT_EQ(Edition31::GetEngineSettings().autoContextMode, 2);
    EXPECT_EQ(g_TranslateYou, 5);
    EXPECT_EQ(g_PhrasesLevel, 3);
}

TEST_F(Settings31Test, SaveAllNeverWritesPhraseSwitches)
{
    CAppSettings settings;
    // Both values are changed from their defaults of 1 and 15, yet saving must leave them out of
    // the store.
    settings.m_phrasesOn = 0;
    settings.m_phrasesLevel = 2;
    settings.m_wndXPos = 77;
    settings.SaveAll();
    EXPECT_FALSE(HasValue("PhrasesOn"));
    EXPECT_FALSE(HasValue("PhrasesLevel"));
    // The window position proves that SaveAll did write, so the two missing values are not the
    // result of a save that did nothing.
    EXPECT_EQ(StoredInt("WndXPos"), 77);
}

} // namespace
