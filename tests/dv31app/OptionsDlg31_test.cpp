// The window-free parts of the edition 3.1 options dialog: start page,
// default-suffix cleaning, hot-key flags and Apply.
#include "OptionsDlg31.h"

#include "EngineHost31.h"
#include "EngineSwitches.h"
#include "translatorapp/SettingsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace Edition31;

TEST(OptionsDlg31, StartPageByCommand)
{
    // These two commands have a fixed page and ignore the one passed in, here 2. The general
    // options command opens the page that is passed in.
    EXPECT_EQ(GetStartPage(ID_OPTIONS_USER_DICTIONARIES, 2), 14);
    EXPECT_EQ(GetStartPage(ID_OPTIONS_CONTEXTS, 2), 13);
    EXPECT_EQ(GetStartPage(ID_OPTIONS, 16), 16);
    // Checks that the fixed page numbers also occur in the options tree, since a start page
    // without a tree item could not be shown as selected.
    int pages = 0;
    for (const COptionsTreeItem& item : GetOptionsTree())
        pages += item.itemData == 14 || item.itemData == 13 ? 1 : 0;
    EXPECT_EQ(pages, 2);
}

TEST(OptionsDlg31, HotKeyFlags)
{
    // The bits are 1 for Shift, 2 for Ctrl, 4 for Alt and 8 for an extended key. Without Ctrl, the
    // Shift and Alt bits are replaced by Ctrl and the extended bit stays: 12 is 8 + 4 and becomes
    // 8 + 2 = 10. With Ctrl present the value is unchanged.
    struct Row {
        const char* name;
        UINT control, ruled;
    } rows[] = {
        {"none", 0, 2}, {"shift", 1, 2}, {"alt", 4, 2}, {"shift alt", 5, 2}, {"alt extended", 12, 10},
        {"ctrl shift", 3, 3}, {"ctrl alt extended", 14, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ApplyHotKeyRule(row.control), row.ruled);
    }
}

class OptionsApply31Test : public SettingsTestRegistry {};

TEST_F(OptionsApply31Test, ApplyStoresValuesAndSwitches)
{
    Edition31::CAppSettings settings;
    settings.LoadAll();
    COptionsPageValues values = COptionsPageValues::FromSettings(settings);
    values.selectedContexts = {4, 12};
    values.translateYou = 10;
    values.dontTranslateAllCapitalized = 0;
    values.defaultSuffix = "_pl";
    int reloads = 0;
    EXPECT_TRUE(ApplyOptions(values, settings, [&](int) { ++reloads; }));
    // The phrase data level did not change, so the callback must not run.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(g_TranslateYou, 10);
    EXPECT_EQ(g_DontTranslateAllCapitalized, 0);
    EXPECT_FALSE(GetEngineSettings().dontTranslateAllCapitalized);
    EXPECT_EQ(StoredInt("TranslateYou"), 10);
    EXPECT_EQ(std::string(StoredString("DefaultSuffix").GetString()), "_pl");
    // Contexts are stored as 41 bytes indexed by context number, with 1 for a selected one.
    std::vector<BYTE> flags(41, 0);
    flags[4] = flags[12] = 1;
    EXPECT_EQ(StoredBinary("Contexts"), flags);

    values.phrasesDataLevel = 2;
    // Starting from -1 tells a callback that never ran from one that was given a level.
    int level = -1;
    ApplyOptions(values, settings, [&](int newLevel) { level = newLevel; });
    EXPECT_EQ(level, 2);
    EXPECT_EQ(g_PhrasesDataLevel, 2);
    EXPECT_EQ(StoredInt("PhrasesDataLevel"), 2);
}

} // namespace
