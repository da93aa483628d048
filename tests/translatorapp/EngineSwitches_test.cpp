// Tests of the grammar and translation option groups: defaults, the write-back
// of missing values, stored values and their hand-over to the engine switches.
#include "OptionBlocks.h"

#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"

namespace {

using EngineSwitchesTest = SettingsTestRegistry;

// Moves integer options between three places: the settings store, the members of the two parameter
// objects, and the g_ globals the engine reads. Load goes from store to members and writes a
// default back where the store has no value, Apply goes from members to globals, and Save goes
// from members to store. Each test drives one of these paths, seeding with StoreInt and reading
// back with StoredInt.
TEST_F(EngineSwitchesTest, EmptyRegistryGivesDefaultsAndWritesThem)
{
    CGrammarParams grammar;
    CTranslationParams translation;
    grammar.Load();
    translation.Load();
    struct Row {
        const char* name;
        int member;
        int expected;
    };
    // The rows copy the member values when the array is built, so it has to come after both Load
    // calls.
    const Row rows[] = {
        {"TranslateI", grammar.m_translateI, 0},
        {"TranslateYou", grammar.m_translateYou, 0},
        {"DontTranslateFirstCapitalized", translation.m_dontTranslateFirstCapitalized, 0},
        {"DontTranslateAllCapitalized", translation.m_dontTranslateAllCapitalized, 1},
        {"TranslateFirstCapitalizedPron", translation.m_translateFirstCapitalizedPron, 0},
        {"PolReqOn", translation.m_polReqOn, 0},
        {"NewLineBreak", translation.m_newLineBreak, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.member, row.expected);
        EXPECT_EQ(StoredInt(row.name), row.expected);
    }
}

TEST_F(EngineSwitchesTest, StoredValuesReachTheEngineOnApply)
{
    // Each value here differs from its default, so a Load that ignored the store would fail the
    // rows below.
    StoreInt("TranslateI", 2);
    StoreInt("TranslateYou", 14);
    StoreInt("DontTranslateFirstCapitalized", 1);
    StoreInt("DontTranslateAllCapitalized", 0);
    StoreInt("TranslateFirstCapitalizedPron", 1);
    StoreInt("PolReqOn", 1);
    StoreInt("NewLineBreak", 0);
    StoreInt("TranslateYou", 14);
    CGrammarParams grammar;
    CTranslationParams translation;
    grammar.Load();
    translation.Load();
    // Load fills only the members; the globals read below get their values from Apply.
    grammar.Apply();
    translation.Apply();
    struct Row {
        const char* name;
        int actual;
        int expected;
    };
    const Row rows[] = {
        {"TranslateI", g_TranslateI, 2},
        {"TranslateYou", g_TranslateYou, 14},
        {"DontTranslateFirstCapitalized", g_DontTranslateFirstCapitalized, 1},
        {"DontTranslateAllCapitalized", g_DontTranslateAllCapitalized, 0},
        {"TranslateFirstCapitalizedPron", g_TranslateFirstCapitalizedPron, 1},
        {"PolReqOn", g_PolReqOn, 1},
        {"NewLineBreak", g_NewLineBreak, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST_F(EngineSwitchesTest, SaveWritesTheMembers)
{
    // No Load runs here, so members left alone keep their constructor values. Save writes these
    // too: 1 for DontTranslateAllCapitalized and 0 for TranslateI.
    CTranslationParams translation;
    translation.m_polReqOn = 1;
    translation.m_newLineBreak = 0;
    translation.Save();
    CGrammarParams grammar;
    grammar.m_translateYou = 7;
    grammar.Save();
    EXPECT_EQ(StoredInt("PolReqOn"), 1);
    EXPECT_EQ(StoredInt("NewLineBreak"), 0);
    EXPECT_EQ(StoredInt("DontTranslateAllCapitalized"), 1);
    EXPECT_EQ(StoredInt("TranslateYou"), 7);
    EXPECT_EQ(StoredInt("TranslateI"), 0);
}

} // namespace
