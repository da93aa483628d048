// Tests of the settings store: defaults written at the first start, the
// missing-value rule, lists, contexts, fonts, percentages and speech values.
#include "AppSettings.h"

#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"
#include "CategoryTable.h"
#include "UserDataManager.h"
#include "WordSet.h"

#include <cstring>

namespace {

// Drives CAppSettings against a temporary registry from two sides: stored values must show up in
// members, engine globals and user data after loading, and changed members must show up in the
// registry after saving. Loading also writes, since a default that stands in for a missing value
// goes back to the store; that is why several tests read the registry straight after LoadAll. The
// engine switches and g_Contexts are globals that outlive a test, while the fixture and its folder
// are made anew. Line splitting is checked on plain text, and the last test exercises AppProfile
// write batches without CAppSettings.
class SettingsStoreTest : public SettingsTestRegistry {
protected:
    CUserDataManager m_userData;
};

TEST_F(SettingsStoreTest, FreshRegistryGetsEveryDefault)
{
    CAppSettings settings(&m_userData);
    ASSERT_TRUE(settings.LoadAll());
    struct Row {
        const char* name;
        int value;
    };
    const Row ints[] = {
        {"HotkeyVKey", 84}, {"HotkeyModifier", 2}, {"AskToSaveOnClose", 1}, {"AfterHotkey0NewDoc1Append", 0},
        {"HotKeyActive", 1}, {"TranslationDirectionAfterHotkey", 0}, {"TranslateAfterHotkey", 0},
        {"RememberSizes", 1}, {"WndXPos", 0}, {"WndYPos", 0}, {"WndWidth", 600}, {"WndHeight", 400},
        {"WndMaximized", 0}, {"ChildMaximized", 1}, {"DictionaryDirectionOnStart", 0},
        {"TranslationDirectionOnStart", 0}, {"WarningAfterModifiedTranslated", 1}, {"KeepFormat", 1},
        {"AfterTranslationWindowIndex", 0}, {"AfterTranslationCursorPosition", 0}, {"ShowSplashScreen", 1},
        {"LastDocumentOnStart", 1}, {"PhrasesOn", 1}, {"PhrasesLevel", 15}, {"PhrasesDataLevel", 0},
        {"TranslateMemory", 0}, {"TranslateI", 0}, {"TranslateYou", 0}, {"DontTranslateFirstCapitalized", 0},
        {"TranslateFirstCapitalizedPron", 0}, {"NewLineBreak", 1}, {"DontTranslateAllCapitalized", 1},
        {"PolReqOn", 0}, {"MinimizeOnTranslate", 0}, {"SpeakOnTranslate", 0}, {"AllowSpeechOtherLanguages", 0},
        {"BeepOnFinishTranslation", 0}, {"BeepModeOnFinishTranslation", 0}, {"UserDictionariesOn", 0},
        {"TransDictionariesOn", 1}, {"SpeakWelcomeMessage", 1}, {"SpeakDictionaryWords", 1},
        {"ShowAlternativeTranslations", 0}, {"AppendTranslations", 0}, {"AutoContext", 0},
        {"ProfilingThreshold", 50}, {"ProfilingTextRange", 50}, {"SystemShutdownOnLastRun", 0},
    };
    // The values are read from the registry, not from the members, so this proves that LoadAll
    // wrote the defaults back.
    for (const Row& row : ints) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StoredInt(row.name), row.value);
    }
    EXPECT_EQ(StoredString("DefaultSuffix"), CString("_dv"));
    EXPECT_EQ(StoredString("WelcomeMessage"), CString("Welcome... \"Dravolin 3\" is loading..."));
    for (const char* name : {"UserDictionariesList", "FstSndUserDefault", "SndFstUserDefault", "NotTranslatedLists",
                             "DefaultNotTranslated", "IgnoredLists", "DefaultIgnored"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StoredString(name), CString(""));
    }
    // One byte for each context number from 0 to 41, with none of them active.
    EXPECT_EQ(StoredBinary("Contexts"), std::vector<BYTE>(42, 0));
    for (const char* name : {"DictionaryFontTranslation", "DictionaryFontWord", "DictionaryFontPart",
                             "DictionaryFontList", "DictionaryFontContext", "DictionaryFontPhonetic"}) {
        SCOPED_TRACE(name);
        // Only the record size is checked here; DictionaryFontDefaults looks at the contents.
        EXPECT_EQ(StoredBinary(name).size(), 60u);
    }
    // Speech values are not written without a speech object.
    EXPECT_FALSE(HasValue("SpeechCurrentRate"));
}

TEST_F(SettingsStoreTest, MissingMarkersAreWrittenBackWithTheDefault)
{
    // For this number -1 means missing, and for the suffix below an empty text does. Both are
    // replaced by their defaults, 0 and "_dv", in the member and in the registry.
    StoreInt("WndXPos", -1);
    StoreString("DefaultSuffix", "");
    // An ordinary stored value must win over the default, here 800 over 600, and "Hi" over the
    // long welcome text.
    StoreInt("WndWidth", 800);
    StoreString("WelcomeMessage", "Hi");
    StoreString("HotkeyVKey", "not a number"); // wrong type counts as missing
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    EXPECT_EQ(settings.m_wndXPos, 0);
    EXPECT_EQ(StoredInt("WndXPos"), 0);
    EXPECT_EQ(settings.m_defaultSuffix, CString("_dv"));
    EXPECT_EQ(StoredString("DefaultSuffix"), CString("_dv"));
    EXPECT_EQ(settings.m_wndWidth, 800);
    EXPECT_EQ(settings.m_welcomeMessage, CString("Hi"));
    EXPECT_EQ(settings.m_hotkeyVKey, 84);
    EXPECT_EQ(StoredInt("HotkeyVKey"), 84);
}

TEST_F(SettingsStoreTest, HotKeyValuesAreKeptAsSixteenBits)
{
    // Only the low 16 bits survive loading: 0x10041 & 0xFFFF is 0x41.
    StoreInt("HotkeyVKey", 0x10041);
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    EXPECT_EQ(settings.m_hotkeyVKey, 0x41);
}

TEST(SettingsLines, SplitAndJoin)
{
    struct Row {
        const char* name;
        const char* text;
        std::vector<const char*> pieces;
    };
    // A line feed ends a piece and does not start another one, so "a\n" is one piece and "\n" is
    // one empty piece. Text after the last line feed still counts as a piece.
    const Row rows[] = {
        {"two paths without final line feed", "a.dvu\nb.dvu", {"a.dvu", "b.dvu"}},
        {"empty line between", "a\n\nb", {"a", "", "b"}},
        {"final line feed", "a\n", {"a"}},
        {"empty text", "", {}},
        {"only a line feed", "\n", {""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStringArray list;
        // SplitLines must replace the old contents of the list. If it appended, this entry would
        // make the size wrong in each row.
        list.Add("stale");
        CAppSettings::SplitLines(row.text, list);
        // A fatal check, because the loop below indexes the expected pieces by the size of the
        // list.
        ASSERT_EQ(list.GetSize(), static_cast<int>(row.pieces.size()));
        for (int i = 0; i < list.GetSize(); ++i)
            EXPECT_EQ(list[i], CString(row.pieces[static_cast<size_t>(i)]));
    }
    CStringArray list;
    list.Add("a");
    list.Add("");
    list.Add("b");
    // JoinLines puts a line feed after the last piece too, so splitting the result gives the same
    // three pieces again. An empty list gives empty text, which stays distinct from "\n", the form
    // of a list with one empty piece.
    EXPECT_EQ(CAppSettings::JoinLines(list), CString("a\n\nb\n"));
    EXPECT_EQ(CAppSettings::JoinLines(CStringArray()), CString(""));
}

TEST_F(SettingsStoreTest, UserDictionaryListKeepsStoredNames)
{
    const std::string missing = m_root + "/missing.dvu";
    // Neither file is created. Dictionary names are kept as stored even when nothing exists at the
    // path, and the empty line in the middle stays an entry of its own.
    StoreString("UserDictionariesList", (missing + "\n\n" + m_root + "/other.dvu").c_str());
    StoreString("FstSndUserDefault", missing.c_str());
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    ASSERT_EQ(settings.m_userDictionaries.GetSize(), 3);
    EXPECT_EQ(settings.m_userDictionaries[1], CString(""));
    EXPECT_EQ(settings.m_fstSndUserDefault, CString(missing));
    settings.SaveAll();
    // The stored text had no line feed at its end; saving adds one because the list is joined
    // again. The single default name below is not a list and comes back unchanged.
    EXPECT_EQ(StoredString("UserDictionariesList"), CString(missing + "\n\n" + m_root + "/other.dvu\n"));
    EXPECT_EQ(StoredString("FstSndUserDefault"), CString(missing));
}

TEST_F(SettingsStoreTest, MissingWordSetDisappearsFromTheList)
{
    const std::string present = m_root + "/names.kws";
    const std::string missing = m_root + "/gone.kws";
    CWordSet set;
    set.Reset(kEnglishLanguageId, "names");
    set.Insert("Glimmerwick");
    // The set must really exist on disk, since loading drops word-set paths that cannot be loaded.
    // A failure here would make the checks below meaningless.
    ASSERT_TRUE(set.Save(present.c_str()));
    StoreString("NotTranslatedLists", (missing + "\n" + present + "\n").c_str());
    // The missing path comes first, so the default for English has to come from the second line.
    StoreString("DefaultNotTranslated", (missing + "\n" + present).c_str());
    StoreString("IgnoredLists", (missing + "\n").c_str());
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    ASSERT_EQ(settings.m_notTranslatedLists.GetSize(), 1);
    EXPECT_EQ(settings.m_notTranslatedLists[0], CString(present));
    // Loading hands the sets on to the user data manager, where the default is looked up by
    // language.
    EXPECT_EQ(m_userData.GetNotTranslatedSets().GetDefaultPath(kEnglishLanguageId), CString(present));
    EXPECT_EQ(settings.m_ignoredLists.GetSize(), 0);
    settings.SaveAll();
    // The shortened list is what gets saved, so the path to the missing file is gone from the
    // registry for good.
    EXPECT_EQ(StoredString("NotTranslatedLists"), CString(present + "\n"));
    EXPECT_EQ(StoredString("IgnoredLists"), CString(""));
    // The default list keeps what was stored.
    EXPECT_EQ(StoredString("DefaultNotTranslated"), CString(missing + "\n" + present + "\n"));
}

TEST_F(SettingsStoreTest, ProfilingPercentages)
{
    StoreInt("ProfilingThreshold", 37);
    StoreInt("ProfilingTextRange", 29);
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    // The registry holds whole percentages while the engine globals hold fractions: 37 becomes
    // 0.37.
    EXPECT_DOUBLE_EQ(g_ProfilingThreshold, 0.37);
    EXPECT_DOUBLE_EQ(g_ProfilingTextRange, 0.29);
    // Saving without a change must not let a percentage drift. Plain truncation would store 28
    // here, and one less again could follow at later saves.
    settings.SaveAll();
    // 0.29 x 100 is 28.999...; it must come back as the 29 it was read from.
    EXPECT_EQ(StoredInt("ProfilingTextRange"), 29);
    settings.m_profilingThreshold = 0.375;
    settings.SaveAll();
    // 0.375 x 100 is 37.5 and is stored as 37. Rounding to the nearest number would give 38, so
    // saving may make up for a tiny floating-point error but must still cut off a real fraction.
    EXPECT_EQ(StoredInt("ProfilingThreshold"), 37);
}

TEST_F(SettingsStoreTest, EngineSwitchesFollowTheStore)
{
    struct Row {
        const char* name;
        int stored;
        const int* engineSwitch;
    };
    // Each stored value differs from the default listed in FreshRegistryGetsEveryDefault, for
    // example PhrasesLevel 7 against 15. A switch that was just set to its default therefore fails
    // the test.
    const Row rows[] = {
        {"PhrasesOn", 0, &g_PhrasesOn},
        {"PhrasesLevel", 7, &g_PhrasesLevel},
        {"PhrasesDataLevel", 2, &g_PhrasesDataLevel},
        {"TranslateMemory", 1, &g_TranslateMemory},
        {"UserDictionariesOn", 1, &g_UserDictionariesOn},
        {"ShowAlternativeTranslations", 1, &g_ShowAlternativeTranslations},
        {"AutoContext", 1, &g_AutoContext},
        {"TranslateYou", 12, &g_TranslateYou},
        {"TranslateI", 2, &g_TranslateI},
        {"NewLineBreak", 0, &g_NewLineBreak},
        {"DontTranslateFirstCapitalized", 1, &g_DontTranslateFirstCapitalized},
        {"TranslateFirstCapitalizedPron", 1, &g_TranslateFirstCapitalizedPron},
        {"DontTranslateAllCapitalized", 0, &g_DontTranslateAllCapitalized},
        {"PolReqOn", 1, &g_PolReqOn},
    };
    // The whole table is stored before the single LoadAll, so two switches wired to each other's
    // names show up wherever their values differ.
    for (const Row& row : rows)
        StoreInt(row.name, row.stored);
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(*row.engineSwitch, row.stored);
    }
}

TEST_F(SettingsStoreTest, PhrasesOnAndLevelAreNeverRewritten)
{
    StoreInt("PhrasesLevel", 3);
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    // Changes to these two members stay in memory: SaveAll must leave both registry values as they
    // were.
    settings.m_phrasesLevel = 15;
    settings.m_phrasesOn = 0;
    settings.SaveAll();
    EXPECT_EQ(StoredInt("PhrasesLevel"), 3);
    // This 1 is the default that LoadAll wrote for the missing value, not something saved from the
    // member, which is 0 by now.
    EXPECT_EQ(StoredInt("PhrasesOn"), 1);
}

TEST_F(SettingsStoreTest, Contexts)
{
    std::vector<BYTE> flags(42, 0);
    flags[3] = 1;
    // Any byte other than zero activates its context, so 7 counts just as 1 does. Number 41 is the
    // last valid one.
    flags[41] = 7;
    StoreBinary("Contexts", flags);
    CAppSettings settings(&m_userData);
    settings.LoadContexts();
    EXPECT_EQ(g_Contexts, (std::vector<int>{3, 41}));

    StoreBinary("Contexts", std::vector<BYTE>(10, 1)); // wrong length: overwritten by the current flags
    settings.LoadContexts();
    // The 7 at position 41 comes back as 7. The settings object thus keeps the bytes it loaded;
    // flags rebuilt from g_Contexts would hold 1 there, as the save below shows.
    EXPECT_EQ(StoredBinary("Contexts"), flags);
    EXPECT_EQ(g_Contexts, (std::vector<int>{3, 41}));

    // Numbers outside 0 to 41 are skipped, so 42 and -1 leave no mark, and the order of the list
    // does not matter. The earlier flags 3 and 41 must be cleared, not merged with the new ones.
    g_Contexts = {5, 42, -1, 0};
    settings.SaveContexts();
    std::vector<BYTE> expected(42, 0);
    expected[0] = 1;
    expected[5] = 1;
    EXPECT_EQ(StoredBinary("Contexts"), expected);
}

TEST_F(SettingsStoreTest, ConstructionEmptiesTheActiveContexts)
{
    // g_Contexts is global, so numbers left by an earlier user would otherwise remain active with
    // a new settings object.
    g_Contexts = {1, 2};
    CAppSettings settings(&m_userData);
    EXPECT_TRUE(g_Contexts.empty());
}

TEST_F(SettingsStoreTest, DictionaryFontDefaults)
{
    CAppSettings settings(&m_userData);
    settings.LoadDictionaryFonts();
    EXPECT_EQ(settings.m_fontWord.cbSize, 60u);
    EXPECT_EQ(settings.m_fontWord.dwMask, 0xF800000Fu);
    EXPECT_EQ(settings.m_fontWord.dwEffects, kDictEffectBold);
    // The colour has blue in its high byte and red in its low byte: 0x800000 is dark blue and
    // 0x8000 dark green.
    EXPECT_EQ(settings.m_fontWord.crTextColor, 0x800000u);
    EXPECT_EQ(settings.m_fontPart.dwEffects, kDictEffectItalic);
    EXPECT_EQ(settings.m_fontPart.crTextColor, 0x8000u);
    // Heights are in twips, 20 to a point, so 200 is a font of 10 points.
    EXPECT_EQ(settings.m_fontTranslation.yHeight, 200);
    EXPECT_EQ(settings.m_fontTranslation.bCharSet, 238);
    EXPECT_STREQ(settings.m_fontTranslation.szFaceName, "Arial");
    // The list font is a different kind of record, with lf fields; a negative height there gives
    // the character height and not the cell height.
    EXPECT_EQ(settings.m_fontList.lfHeight, -13);
    EXPECT_EQ(settings.m_fontList.lfWeight, 400);
    EXPECT_EQ(settings.m_fontList.lfCharSet, 238);
    EXPECT_EQ(settings.m_fontPhonetic.crTextColor, 0x3737FFu);
    EXPECT_EQ(settings.m_fontPhonetic.bCharSet, 2);
    EXPECT_EQ(settings.m_fontPhonetic.bPitchAndFamily, 0x22);
    EXPECT_STREQ(settings.m_fontPhonetic.szFaceName, "Fonetyczne");
}

TEST_F(SettingsStoreTest, DictionaryFontValues)
{
    // A stored word font of 300 twips: the phonetic default copies its height.
    CDictCharFormat word;
    // The record is stored byte for byte, so it is zeroed first to keep padding and unset fields
    // from carrying random contents.
    std::memset(&word, 0, sizeof word);
    word.cbSize = 60;
    word.yHeight = 300;
    std::strcpy(word.szFaceName, "Tahoma");
    const auto* bytes = reinterpret_cast<const BYTE*>(&word);
    StoreBinary("DictionaryFontWord", std::vector<BYTE>(bytes, bytes + 60));
    // One byte short of the 60 a record needs.
    StoreBinary("DictionaryFontPart", std::vector<BYTE>(59, 0xAB)); // wrong length
    CAppSettings settings(&m_userData);
    settings.LoadDictionaryFonts();
    EXPECT_EQ(settings.m_fontWord.yHeight, 300);
    EXPECT_STREQ(settings.m_fontWord.szFaceName, "Tahoma");
    // No phonetic font is stored, so its default is built from the word font. The word font has to
    // be loaded first, or the height would be the default and not 300.
    EXPECT_EQ(settings.m_fontPhonetic.yHeight, 300);
    // The bad value is ignored: the record stays zero and is written back as it stands.
    EXPECT_EQ(settings.m_fontPart.cbSize, 0u);
    EXPECT_EQ(StoredBinary("DictionaryFontPart"), std::vector<BYTE>(60, 0));
}

// Stands in for the speech object. The engine values are fixed and serve as defaults, while the
// chosen values are plain fields that SetChosen fills and a test may change directly. The two sets
// start out different, so a test can tell which one a value came from.
class FakeSpeech : public CSpeechSettingsLink {
public:
    int GetEngineFormatIndex() const override { return 4; }
    int GetEngineRate() const override { return -2; }
    int GetEngineVoiceIndex() const override { return 1; }
    int GetEngineVolume() const override { return 80; }
    int GetChosenFormatIndex() const override { return format; }
    int GetChosenRate() const override { return rate; }
    int GetChosenVoiceIndex() const override { return voice; }
    WORD GetChosenVolume() const override { return volume; }
    void SetChosen(int f, int r, int v, WORD vol) override
    {
        format = f;
        rate = r;
        voice = v;
        volume = vol;
    }
    bool IsStarted() const override { return started; }
    int format = 0, rate = 0, voice = 0;
    WORD volume = 0;
    bool started = true;
};

TEST_F(SettingsStoreTest, SpeechValues)
{
    // The only speech value in the store. It must beat the engine's rate of -2, while format 4,
    // voice 1 and volume 80 come from the engine.
    StoreInt("SpeechCurrentRate", 3);
    FakeSpeech speech;
    CAppSettings settings(&m_userData);
    settings.SetSpeech(&speech);
    settings.LoadAll();
    EXPECT_EQ(speech.format, 4);
    EXPECT_EQ(speech.rate, 3);
    EXPECT_EQ(speech.voice, 1);
    EXPECT_EQ(speech.volume, 80);
    // An engine value used as a default is written back like other defaults.
    EXPECT_EQ(StoredInt("SpeechCurrentFormatIndex"), 4);
    // Voice 0 differs from the engine's 1, so the save below must take the chosen value, not the
    // engine's.
    speech.voice = 0;
    settings.SaveAll();
    EXPECT_EQ(StoredInt("SpeechCurrentVoiceTokenIndex"), 0);
    // A value read from the store is saved as chosen.
    EXPECT_EQ(StoredInt("SpeechCurrentRate"), 3);
}

// Speech that has not started knows no engine values: nothing of speech is
// read, written back or saved until it starts and loads them.
TEST_F(SettingsStoreTest, SpeechValuesWaitForTheSpeechToStart)
{
    StoreInt("SpeechCurrentRate", 3);
    FakeSpeech speech;
    // SetSpeech is still called, so having a speech object is not enough: IsStarted decides.
    speech.started = false;
    CAppSettings settings(&m_userData);
    settings.SetSpeech(&speech);
    settings.LoadAll();
    settings.SaveAll();
    EXPECT_FALSE(HasValue("SpeechCurrentFormatIndex"));
    EXPECT_FALSE(HasValue("SpeechCurrentVolume"));
    // Neither LoadAll nor SaveAll may touch the stored rate. Saving the unset fields of the fake
    // would have put 0 here.
    EXPECT_EQ(StoredInt("SpeechCurrentRate"), 3);
    speech.started = true;
    // Speech values can be loaded alone once the speech runs, without another LoadAll that would
    // discard unsaved changes to other members.
    settings.LoadSpeechSettings();
    EXPECT_EQ(speech.format, 4);
    EXPECT_EQ(speech.rate, 3);
    EXPECT_EQ(speech.volume, 80);
    EXPECT_EQ(StoredInt("SpeechCurrentFormatIndex"), 4);
}

TEST_F(SettingsStoreTest, SaveAllThenLoadAllRoundTrips)
{
    {
        // This object ends with its block, so the values checked below can come only from the
        // registry through a second object. They all differ from their defaults, such as 1024
        // against 600.
        CAppSettings settings(&m_userData);
        settings.LoadAll();
        settings.m_wndWidth = 1024;
        settings.m_defaultSuffix = "_pl";
        settings.m_grammarParams.m_translateYou = 14;
        settings.m_translationParams.m_newLineBreak = 0;
        settings.m_systemShutdownOnLastRun = 1;
        settings.SaveAll();
    }
    CAppSettings settings(&m_userData);
    settings.LoadAll();
    EXPECT_EQ(settings.m_wndWidth, 1024);
    EXPECT_EQ(settings.m_defaultSuffix, CString("_pl"));
    EXPECT_EQ(settings.m_grammarParams.m_translateYou, 14);
    EXPECT_EQ(settings.m_translationParams.m_newLineBreak, 0);
    EXPECT_EQ(settings.m_systemShutdownOnLastRun, 1);
}

// Writes inside a batch reach the store together at its end: nothing is seen
// before, and a value written twice keeps its last value.
TEST_F(SettingsStoreTest, BatchWritesItsValuesTogether)
{
    {
        AppProfile::CProfileBatch batch;
        // Inside a batch the result is true although nothing has reached the registry yet.
        EXPECT_TRUE(AppProfile::WriteProfileInt("Settings", "WndWidth", 800));
        EXPECT_TRUE(AppProfile::WriteProfileString("Settings", "DefaultSuffix", "_x"));
        EXPECT_TRUE(AppProfile::WriteProfileInt("Settings", "WndWidth", 900));
        {
            AppProfile::CProfileBatch inner;  // joins the outer one
            EXPECT_TRUE(AppProfile::WriteProfileInt("Settings", "WndHeight", 700));
        }
        // The inner batch has ended by now, and its value must still be pending: only the end of
        // the outermost batch writes. HasValue opens the registry key directly and so sees just
        // what was really written.
        EXPECT_FALSE(HasValue("WndWidth"));
        EXPECT_FALSE(HasValue("WndHeight"));
    }
    // WndWidth was written as 800 and then 900, and the later one counts.
    EXPECT_EQ(StoredInt("WndWidth"), 900);
    EXPECT_EQ(StoredInt("WndHeight"), 700);
    EXPECT_EQ(AppProfile::GetProfileString("Settings", "DefaultSuffix", ""), CString("_x"));
}

} // namespace
