// Tests of the profile, dictionary view and speech option pages: loading,
// the enabling rules, Defaults, the font records and Apply.
#include "DictionaryViewPage.h"
#include "ProfilePage.h"
#include "SpeechPage.h"

#include "AppSettings.h"
#include "CodePage.h"
#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"
#include "Speech.h"
#include "SpeechFakeVoice.h"
#include "UserDataManager.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cstring>

namespace {

class ProfileDictSpeechPages : public SettingsTestRegistry {
protected:
    // The application object comes before any page is built. g_Contexts is a global that the
    // profile page writes, so it is emptied before and after each test.
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
        g_Contexts.clear();
    }
    void TearDown() override
    {
        g_Contexts.clear();
        SettingsTestRegistry::TearDown();
    }
    // A missing control and a control of another class both give null, and the failure message
    // carries the id that was asked for.
    template <class T> static T* Control(COptionsPage& page, int id)
    {
        auto* control = qobject_cast<T*>(page.GetDlgItem(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    CUserDataManager m_userData;
    // Holds a pointer to m_userData and is therefore declared after it.
    CAppSettings m_settings{&m_userData};
};

// ---- profile page

struct Names : CContextNameSource {
    // Names are told apart by a letter: context 0 is "Dział A", context 1 is "Dział B". The text
    // is in code page 1250, so the page has to convert it for the list.
    CString GetContextName(int context) const override { return CString(CP1250("Dział ")) + CString(char('A' + context)); }
};

TEST_F(ProfileDictSpeechPages, ProfileThresholdChoosesTheTextKindAndApplyStoresOneOfThree)
{
    // The stored fraction falls into one of three kinds, with borders at 0.33 and 0.66 that belong
    // to the upper kind. Saving writes the value of the kind and not the one loaded: 0.659 gives
    // kind 1 and comes back as 0.5.
    struct Row {
        const char* name;
        double stored;
        int kind;
        double applied;
    } rows[] = {{"zero", 0.0, 0, 0.0},     {"below third", 0.32, 0, 0.0}, {"third", 0.33, 1, 0.5},
                {"half", 0.5, 1, 0.5},     {"below 66", 0.659, 1, 0.5},   {"two thirds", 0.66, 2, 1.0},
                {"one", 1.0, 2, 1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_settings.m_profilingThreshold = row.stored;
        CProfilePage page(nullptr, &m_settings);
        page.LoadFromSettings();
        page.OnInitDialog();
        EXPECT_EQ(page.m_textKind, row.kind);
        EXPECT_EQ(Control<QComboBox>(page, CProfilePage::kIdTextKind)->currentIndex(), row.kind);
        page.SaveToSettings();
        EXPECT_EQ(m_settings.m_profilingThreshold, row.applied);
        // Saving also sets the global switch, not only the settings object.
        EXPECT_EQ(g_ProfilingThreshold, row.applied);
    }
    // This function takes the threshold in percent, so 33 stands for the 0.33 of the table.
    EXPECT_EQ(CProfilePage::TextKindOfThreshold(33), 1);
}

TEST_F(ProfileDictSpeechPages, ProfileListShowsTheActiveContextsAndAutomaticKeepsTheChecks)
{
    Names names;
    SetContextNameSource(&names);
    // The order is mixed on purpose of the check below: the page must give the contexts back in
    // list order. 33 is the last of the 34 items.
    g_Contexts = {3, 0, 33};
    m_settings.m_autoContext = 1;
    m_settings.m_profilingTextRange = 0.25;
    CProfilePage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    // The names were read when the list was filled, so the source can be withdrawn here, before
    // the local object it points to ends.
    SetContextNameSource(nullptr);

    auto* list = Control<QListWidget>(page, CProfilePage::kIdContextList);
    // A fatal check, because the items are dereferenced below.
    ASSERT_EQ(list->count(), 34);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("Dział B"));
    EXPECT_EQ(list->item(5)->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(page.GetSelectedContexts(), (std::vector<int>{0, 3, 33}));
    EXPECT_EQ(page.m_textRange, 25);
    // Automatic on: the list is disabled but keeps its checks.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(Control<QComboBox>(page, CProfilePage::kIdTextKind)->isEnabled());

    // One context is added and one removed by a double click, so the checks go from 0, 3, 33 to 0,
    // 7, 33. The signal is emitted by the test because the list is disabled.
    list->item(7)->setCheckState(Qt::Checked);
    emit list->itemDoubleClicked(list->item(3));
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);

    // A different value is put in first, so that finding 0.25 afterwards proves that saving wrote
    // it.
    g_ProfilingTextRange = 0.9;
    page.SaveToSettings();
    EXPECT_EQ(g_Contexts, (std::vector<int>{0, 7, 33}));
    EXPECT_EQ(m_settings.m_autoContext, 1);
    EXPECT_EQ(g_AutoContext, 1);
    EXPECT_EQ(g_ProfilingTextRange, 0.25);

    // Clicking the automatic box off swaps the enabled controls.
    Control<QAbstractButton>(page, CProfilePage::kIdAutomatic)->click();
    // With automatic choice off, the list is open and the text kind is not; with it on, it is the
    // other way round.
    EXPECT_EQ(page.m_automatic, 0);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(page, CProfilePage::kIdTextKind)->isEnabled());
    // TearDown empties only g_Contexts, so this global is put back by hand.
    g_AutoContext = 0;
}

TEST_F(ProfileDictSpeechPages, ProfileDefaultsClearTheChecksButKeepTheTextKind)
{
    g_Contexts = {1, 2};
    m_settings.m_autoContext = 1;
    m_settings.m_profilingThreshold = 1.0;
    CProfilePage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    page.OnDefaults();
    EXPECT_EQ(page.m_automatic, 0);
    EXPECT_FALSE(Control<QAbstractButton>(page, CProfilePage::kIdAutomatic)->isChecked());
    EXPECT_TRUE(page.GetSelectedContexts().empty());
    // Kind 2 comes from the threshold of 1.0 loaded above. Defaults must leave it alone while it
    // clears the automatic box and the checks.
    EXPECT_EQ(page.m_textKind, 2);
    EXPECT_EQ(Control<QComboBox>(page, CProfilePage::kIdTextKind)->itemText(0), QString::fromUtf8("tekst luźny"));
}

TEST_F(ProfileDictSpeechPages, ProfileNeverShownLeavesTheActiveContexts)
{
    g_Contexts = {4};
    CProfilePage page(nullptr, &m_settings);
    // OnInitDialog is not called, so the page has no list filled with checks. Saving must not take
    // that for an empty choice and wipe the active contexts.
    page.LoadFromSettings();
    page.SaveToSettings();
    EXPECT_EQ(g_Contexts, std::vector<int>{4});
}

// ---- dictionary view page

struct ChoosingPage : CDictionaryViewPage {
    using CDictionaryViewPage::CDictionaryViewPage;
    QFont next;
    QColor nextColour; // invalid: the colour is left alone
    bool accept = true;
    bool offeredColour = false;
    // Answers the font dialog without showing it. A null colour pointer means that the caller
    // offers no colour, and a refusal leaves both the font and the colour untouched.
    bool RunFontDialog(QFont& font, QColor* colour) override
    {
        offeredColour = colour != nullptr;
        if (accept) {
            font = next;
            if (colour != nullptr && nextColour.isValid())
                *colour = nextColour;
        }
        return accept;
    }
};

// Counts the notices, so a test can tell one call from none or several.
struct FontClients : CDictionaryFontClients {
    int applied = 0, refreshed = 0;
    void ApplyDictionaryWindowFonts() override { ++applied; }
    void RefreshActiveDictionaryPane() override { ++refreshed; }
};

TEST_F(ProfileDictSpeechPages, DictionaryDefaultsFollowTheTable)
{
    ChoosingPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    // The record is filled with junk first, so each field checked below must have been written by
    // OnDefaults and cannot be a value left from loading.
    std::memset(&page.m_fontWord, 0x55, sizeof(page.m_fontWord));
    page.m_direction = 1;
    page.OnDefaults();

    // The formats are held by reference, so the rows show the page's records as they are after
    // OnDefaults.
    struct Row {
        const char* name;
        const CDictCharFormat& format;
        DWORD effects;
        DWORD colour;
    } rows[] = {{"word", page.m_fontWord, kDictEffectBold, 0x800000},
                {"part", page.m_fontPart, kDictEffectItalic, 0x008000},
                {"translation", page.m_fontTranslation, 0, 0},
                {"context", page.m_fontContext, kDictEffectItalic, 0x008000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.format.cbSize, 60u);
        EXPECT_EQ(row.format.dwMask, 0xF800000Fu);
        EXPECT_EQ(row.format.dwEffects, row.effects);
        EXPECT_EQ(row.format.crTextColor, row.colour);
        // Heights are in twentieths of a point, so 200 is 10 points.
        EXPECT_EQ(row.format.yHeight, 200);
        EXPECT_EQ(row.format.yOffset, 0);
        EXPECT_EQ(row.format.bCharSet, 238);
        EXPECT_STREQ(row.format.szFaceName, "Arial");
    }
    // 10 points at 96 dpi are 13.3 pixels, cut to 13. The minus sign marks a character height, as
    // is usual for lfHeight.
    EXPECT_EQ(page.m_fontList.lfHeight, -13);
    EXPECT_EQ(page.m_fontList.lfWeight, 400);
    EXPECT_EQ(page.m_fontList.lfCharSet, 238);
    EXPECT_STREQ(page.m_fontList.lfFaceName, "Arial");
    EXPECT_EQ(page.m_direction, 0);
    EXPECT_TRUE(Control<QAbstractButton>(page, CDictionaryViewPage::kIdEnglishPolish)->isChecked());
    // The samples: bold word font in navy, 10 points at 96 dpi.
    EXPECT_TRUE(page.GetSampleFont(1).bold());
    EXPECT_EQ(page.GetSampleFont(1).pixelSize(), 13);
    EXPECT_TRUE(page.GetSampleFont(2).italic());
    // Colours in the records have red in the lowest byte, so 0x800000 is a blue of 128 and matches
    // QColor(0, 0, 128).
    EXPECT_EQ(Control<QLabel>(page, CDictionaryViewPage::kIdWordSample)->palette().color(QPalette::WindowText),
              QColor(0, 0, 128));
}

TEST_F(ProfileDictSpeechPages, DictionaryTranslationFontSetsTheContextHeight)
{
    struct Row {
        const char* name;
        double points;
        LONG translation;
        // The context font follows the translation font at one point less, but never below one
        // point. Nine points give 180 and 160, twelve give 240 and 220, and one point gives 20 for
        // both.
        LONG context;
    } rows[] = {{"nine points", 9, 180, 160}, {"one point", 1, 20, 20}, {"twelve points", 12, 240, 220}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChoosingPage page(nullptr, &m_settings);
        page.LoadFromSettings();
        page.OnInitDialog();
        // An impossible height is put in first, so the expected one must come from the change of
        // the translation font.
        page.m_fontContext.yHeight = 999;
        page.next = QFont("Courier New");
        page.next.setPointSizeF(row.points);
        page.next.setBold(true);
        Control<QAbstractButton>(page, CDictionaryViewPage::kIdTranslationChange)->click();
        EXPECT_EQ(page.m_fontTranslation.yHeight, row.translation);
        EXPECT_EQ(page.m_fontContext.yHeight, row.context);
        EXPECT_STREQ(page.m_fontTranslation.szFaceName, "Courier New");
        EXPECT_EQ(page.m_fontTranslation.dwEffects, kDictEffectBold);
    }
}

TEST_F(ProfileDictSpeechPages, DictionaryChangeButtonsEditTheirRecords)
{
    ChoosingPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    // A copy taken before the changes, to compare with afterwards.
    const CDictCharFormat context = page.m_fontContext;
    page.next = QFont("Times");
    page.next.setPointSize(12);
    page.next.setItalic(true);
    Control<QAbstractButton>(page, CDictionaryViewPage::kIdListChange)->click();
    // The list font has no colour, so its dialog is called with a null colour pointer.
    EXPECT_FALSE(page.offeredColour);
    // 12 points at 96 dpi are 16 pixels.
    EXPECT_EQ(page.m_fontList.lfHeight, -16);
    EXPECT_EQ(page.m_fontList.lfItalic, 1);
    EXPECT_STREQ(page.m_fontList.lfFaceName, "Times");
    page.nextColour = QColor(200, 10, 20);
    Control<QAbstractButton>(page, CDictionaryViewPage::kIdPartChange)->click();
    EXPECT_TRUE(page.offeredColour);
    // Red is the lowest byte and blue the highest: 20 is 0x14, 10 is 0x0A and 200 is 0xC8, which
    // gives 0x140AC8.
    EXPECT_EQ(page.m_fontPart.crTextColor, 0x140AC8u);
    EXPECT_EQ(Control<QLabel>(page, CDictionaryViewPage::kIdPartSample)->palette().color(QPalette::WindowText),
              QColor(200, 10, 20));
    EXPECT_EQ(page.m_fontPart.yHeight, 240);
    EXPECT_EQ(page.m_fontPart.dwEffects, kDictEffectItalic);
    // Unlike the translation button, the part button must leave the context height as it was.
    EXPECT_EQ(page.m_fontContext.yHeight, context.yHeight);
    EXPECT_TRUE(page.GetSampleFont(2).italic());
    // With the dialog refused, the word record must stay the same byte for byte, although next
    // still holds another font.
    page.accept = false;
    const CDictCharFormat word = page.m_fontWord;
    Control<QAbstractButton>(page, CDictionaryViewPage::kIdWordChange)->click();
    EXPECT_EQ(std::memcmp(&word, &page.m_fontWord, sizeof(word)), 0);
}

TEST_F(ProfileDictSpeechPages, DictionaryApplyWritesTheFontsAndTellsTheWindows)
{
    FontClients clients;
    // A global pointer to a local object, so it is withdrawn again as soon as the page has been
    // saved.
    SetDictionaryFontClients(&clients);
    ChoosingPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    Control<QAbstractButton>(page, CDictionaryViewPage::kIdPolishEnglish)->click();
    EXPECT_EQ(page.m_direction, 1);
    page.next = QFont("Verdana");
    page.next.setPointSize(9);
    // The chosen font is applied directly, without going through the button and the dialog.
    page.ApplyChosenFont(CDictionaryViewPage::kIdWordChange, page.next);
    page.SaveToSettings();
    SetDictionaryFontClients(nullptr);
    // One save tells the windows once and refreshes the active pane once, however many fonts there
    // are.
    EXPECT_EQ(clients.applied, 1);
    EXPECT_EQ(clients.refreshed, 1);
    EXPECT_EQ(m_settings.m_dictionaryDirectionOnStart, 1);
    EXPECT_STREQ(m_settings.m_fontWord.szFaceName, "Verdana");
    const std::vector<BYTE> stored = StoredBinary("DictionaryFontWord");
    // The size is checked with a fatal assertion because the comparison after it reads 60 bytes.
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(std::memcmp(stored.data(), &page.m_fontWord, 60), 0);

    // A fresh page reads the fonts back from the registry.
    std::memset(&m_settings.m_fontWord, 0, sizeof(m_settings.m_fontWord));
    CDictionaryViewPage again(nullptr, &m_settings);
    again.LoadFromSettings();
    EXPECT_STREQ(again.m_fontWord.szFaceName, "Verdana");
    // Nine points in twentieths of a point.
    EXPECT_EQ(again.m_fontWord.yHeight, 180);
}

// ---- speech page

TEST_F(ProfileDictSpeechPages, SpeechWithoutSapiShowsTheWarningAndChangesNothing)
{
    // With speech unavailable the page must neither offer its controls nor save them. The text,
    // the other-languages flag and the dictionary-words flag all differ from what Defaults would
    // set, so a save of default values would be noticed.
    m_settings.m_speechAvailable = 0;
    m_settings.m_speakWelcomeMessage = 1;
    m_settings.m_welcomeMessage = "Hej";
    m_settings.m_allowSpeechOtherLanguages = 1;
    m_settings.m_speakDictionaryWords = 0;
    // Plays the Defaults button of the surrounding dialog, which the page switches off together
    // with its own controls.
    QWidget defaults;
    CSpeechPage page(nullptr, &m_settings, &defaults);
    page.LoadFromSettings();
    page.OnInitDialog();
    // isHidden is asked and not isVisible, because the page itself is not shown here and a child
    // of a hidden window never counts as visible.
    EXPECT_FALSE(page.GetDlgItem(CSpeechPage::kIdWarningText)->isHidden());
    EXPECT_TRUE(Control<QLabel>(page, CSpeechPage::kIdWarningText)
                    ->text()
                    .startsWith(QString::fromUtf8("Niestety system syntezy mowy \"Microsoft Speech API 5.1\" nie")));
    for (int id : {4556, 4554, 407, 4450, 4553, 4555}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled());
    }
    EXPECT_FALSE(defaults.isEnabled());
    // Neither call may have any effect. No application speech has been set in this test, so there
    // is nothing to speak with either.
    page.OnTest();
    page.SaveToSettings();
    EXPECT_EQ(m_settings.m_welcomeMessage, "Hej");
    EXPECT_EQ(m_settings.m_allowSpeechOtherLanguages, 1);
    EXPECT_EQ(m_settings.m_speakWelcomeMessage, 1);
    EXPECT_EQ(m_settings.m_speakDictionaryWords, 0);
}

TEST_F(ProfileDictSpeechPages, SpeechWelcomeRuleDefaultsAndApply)
{
    m_settings.m_speechAvailable = 1;
    m_settings.m_speakWelcomeMessage = 0;
    CSpeechPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    EXPECT_TRUE(page.GetDlgItem(CSpeechPage::kIdWarningFrame)->isHidden());
    // The welcome text and the test button depend on the welcome box, which is off at first. The
    // click below must enable them at once, without a reload of the page.
    EXPECT_FALSE(page.GetDlgItem(CSpeechPage::kIdWelcomeText)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CSpeechPage::kIdTest)->isEnabled());
    Control<QAbstractButton>(page, CSpeechPage::kIdSpeakWelcome)->click();
    EXPECT_EQ(page.m_speakWelcome, 1);
    EXPECT_TRUE(page.GetDlgItem(CSpeechPage::kIdWelcomeText)->isEnabled());
    EXPECT_TRUE(page.GetDlgItem(CSpeechPage::kIdTest)->isEnabled());

    Control<QLineEdit>(page, CSpeechPage::kIdWelcomeText)->setText(QString::fromUtf8("Cześć"));
    Control<QAbstractButton>(page, CSpeechPage::kIdBothLanguages)->click();
    page.SaveToSettings();
    // The edit box holds Unicode while the setting is kept in code page 1250, so the Polish
    // letters are converted on saving.
    EXPECT_EQ(m_settings.m_welcomeMessage, CP1250("Cześć"));
    EXPECT_EQ(m_settings.m_allowSpeechOtherLanguages, 1);
    EXPECT_EQ(m_settings.m_speakWelcomeMessage, 1);

    // Called after both boxes have been switched on: the welcome box stays on, the languages box
    // goes off, and the edit box must show the new text and not just the member.
    page.OnDefaults();
    EXPECT_EQ(page.m_welcomeText, "Welcome... \"Dravolin 3\" is loading...");
    EXPECT_EQ(Control<QLineEdit>(page, CSpeechPage::kIdWelcomeText)->text(),
              QString("Welcome... \"Dravolin 3\" is loading..."));
    EXPECT_EQ(page.m_bothLanguages, 0);
    EXPECT_EQ(page.m_speakWelcome, 1);
    EXPECT_EQ(page.m_speakDictionaryWords, 1);
    EXPECT_FALSE(Control<QAbstractButton>(page, CSpeechPage::kIdBothLanguages)->isChecked());
}

TEST_F(ProfileDictSpeechPages, SpeechTestSpeaksOrStopsAndOptionsGoToTheMainFrame)
{
    CSpeech speech;
    auto voice = std::make_unique<FakeSpeechVoice>();
    // Init takes over the voice, so this plain pointer is the test's way to look at it and is
    // valid only as long as speech keeps it.
    FakeSpeechVoice* fake = voice.get();
    ASSERT_FALSE(FAILED(speech.Init(nullptr, std::move(voice))));
    // The page reaches speech through this application-wide pointer. It points to a local object,
    // as does the command target below, so both are reset at the end.
    CSpeech::SetApplicationSpeech(&speech);
    struct Target : CPageCommandTarget {
        std::vector<UINT> commands;
        void OnPageCommand(UINT id) override { commands.push_back(id); }
    } target;
    SetPageCommandTarget(&target);

    m_settings.m_speechAvailable = 1;
    m_settings.m_speakWelcomeMessage = 1;
    m_settings.m_welcomeMessage = CP1250("Dzień dobry");
    CSpeechPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    // The button works as a switch: the first click starts the message and the second, made while
    // it is still being spoken, stops it. The count of spoken texts therefore stays at 1.
    Control<QAbstractButton>(page, CSpeechPage::kIdTest)->click();
    // The message is stored in code page 1250 and must reach the voice as UTF-16 with its Polish
    // letters intact.
    EXPECT_EQ(fake->Spoken(), std::vector<std::u16string>{u"Dzień dobry"});
    EXPECT_FALSE(speech.IsStopped());
    Control<QAbstractButton>(page, CSpeechPage::kIdTest)->click();
    EXPECT_TRUE(speech.IsStopped());
    EXPECT_EQ(fake->Spoken().size(), 1u);
    Control<QAbstractButton>(page, CSpeechPage::kIdSpeechOptions)->click();
    // The page does not open the speech options itself; it sends a command on to the target,
    // exactly once.
    EXPECT_EQ(target.commands, std::vector<UINT>{7157});

    SetPageCommandTarget(nullptr);
    CSpeech::SetApplicationSpeech(nullptr);
}

} // namespace
