// Tests of the program, hot key, translation and format option pages:
// loading, Defaults, the enabling rules, the suffix filter, the hot key's
// registration and the Apply steps.
#include "FormatPage.h"
#include "HotKeyPage.h"
#include "ProgramPage.h"
#include "TranslationPage.h"

#include "AppSettings.h"
#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"
#include "Speech.h"
#include "SpeechFakeVoice.h"
#include "UserDataManager.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>

#include <string>
#include <vector>

namespace {

// The four pages tested here share this id for their Defaults button. A click changes the page
// alone. The store follows once UpdateData(TRUE) has read the controls into the page's members and
// ApplyToSettings() has copied those out, so tests keep that order.
constexpr int kDefaultsButton = 2313;

// Records what the pages ask of the main frame.
class FakeFrame : public COptionsFrameLink {
public:
    // Logs the call as decimal text: "register 100 6 75" means id 100, modifier flags 6 (Ctrl and
    // Shift) and key code 75, which is 'K'.
    bool RegisterGlobalHotKey(int id, UINT modifiers, UINT virtualKey) override
    {
        calls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                        std::to_string(virtualKey));
        // A test sets this to false to play a combination that cannot be registered. The call is
        // still logged.
        return registerResult;
    }
    void UnregisterGlobalHotKey(int id) override { calls.push_back("unregister " + std::to_string(id)); }
    void BeepOnce() override { calls.push_back("beep once"); }
    void BeepTriple() override { calls.push_back("beep triple"); }
    void BeepTrill() override { calls.push_back("beep trill"); }
    // Text and icon are pushed together, so messages[i] and icons[i] describe the same message
    // box. The parent widget is ignored.
    void ShowMessage(QWidget*, const QString& text, int icon) override
    {
        messages.push_back(text.toStdString());
        icons.push_back(icon);
    }
    // Registrations and beeps share one list, so a test can compare the exact order of calls and
    // also see that nothing else was asked.
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<int> icons;
    bool registerResult = true;
};

class OptionPagesProgramTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is constructed, so this comes
        // before any page.
        TestApp();
        SettingsTestRegistry::SetUp();
        // The link is a global pointer to a member of this fixture. It must be set before a page
        // is opened, since pages reach the frame through it.
        SetOptionsFrameLink(&m_frame);
    }
    void TearDown() override
    {
        // Drops the pointer before m_frame is destroyed. Pages local to a test body are gone by
        // now, so a page that registers its key on destruction has still found the fake.
        SetOptionsFrameLink(nullptr);
        SettingsTestRegistry::TearDown();
    }
    // The cast gives null both for an id that does not exist and for a control that is no button.
    // The expectation then prints the id, which tells which control was meant.
    static QAbstractButton* Button(COptionsDlgPage& page, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        EXPECT_NE(button, nullptr) << id;
        return button;
    }
    static QLineEdit* Edit(COptionsDlgPage& page, int id) { return qobject_cast<QLineEdit*>(page.GetDlgItem(id)); }

    FakeFrame m_frame;
    CUserDataManager m_userData;
    // Declared after m_userData because it is constructed with its address. Reverse destruction
    // order also lets the settings go first.
    CAppSettings m_settings{&m_userData};
};

// ---- program page

TEST_F(OptionPagesProgramTest, ProgramPageLoadsDefaultsAndApplies)
{
    // Every stored value is the opposite of its default, so each check after the Defaults click
    // proves a real change and not a value that was there before.
    m_settings.m_defaultSuffix = "_pl";
    m_settings.m_rememberSizes = 0;
    m_settings.m_translationDirectionOnStart = 1;
    m_settings.m_askToSaveOnClose = 0;
    m_settings.m_showSplashScreen = 0;
    m_settings.m_lastDocumentOnStart = 0;
    CProgramPage page(nullptr, &m_settings);
    // Until OnInitDialog() loads the settings, -1 stands for "no choice made" in both radio
    // groups.
    EXPECT_EQ(page.m_directionOnStart, -1);
    EXPECT_EQ(page.m_lastDocumentOnStart, -1);
    page.OnInitDialog();
    EXPECT_EQ(Edit(page, 2634)->text(), QString("_pl"));
    EXPECT_EQ(Edit(page, 2634)->maxLength(), 30);
    EXPECT_FALSE(Button(page, 2636)->isChecked());
    EXPECT_TRUE(Button(page, 2424)->isChecked());
    EXPECT_TRUE(Button(page, 2632)->isChecked());
    // The direction can be chosen because the stored start document is 0. With 1 it would be
    // disabled, as the next test shows.
    EXPECT_TRUE(Button(page, 2423)->isEnabled());

    Button(page, kDefaultsButton)->click();
    EXPECT_EQ(Edit(page, 2634)->text(), QString("_dv"));
    EXPECT_TRUE(Button(page, 2636)->isChecked());
    EXPECT_TRUE(Button(page, 2423)->isChecked());
    EXPECT_TRUE(Button(page, 2635)->isChecked());
    EXPECT_TRUE(Button(page, 2631)->isChecked());
    EXPECT_TRUE(Button(page, 2633)->isChecked());
    // Defaults touch only the page, never the store.
    EXPECT_EQ(m_settings.m_defaultSuffix, "_pl");

    // Without this step ApplyToSettings() would work from members that need not match what the
    // controls show.
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    EXPECT_EQ(m_settings.m_defaultSuffix, "_dv");
    EXPECT_EQ(m_settings.m_rememberSizes, 1);
    EXPECT_EQ(m_settings.m_translationDirectionOnStart, 0);
    EXPECT_EQ(m_settings.m_askToSaveOnClose, 1);
    EXPECT_EQ(m_settings.m_showSplashScreen, 1);
    EXPECT_EQ(m_settings.m_lastDocumentOnStart, 1);
}

TEST_F(OptionPagesProgramTest, ProgramPageDirectionFollowsTheStartDocument)
{
    CProgramPage page(nullptr, &m_settings);
    page.OnInitDialog(); // stored: last document
    EXPECT_FALSE(Button(page, 2423)->isEnabled());
    EXPECT_FALSE(Button(page, 2424)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(12003)->isEnabled());
    Button(page, 2632)->click();
    // The click handler updates the member by itself. The test does not call UpdateData() here,
    // and the enabling rule has to react at once.
    EXPECT_EQ(page.m_lastDocumentOnStart, 0);
    EXPECT_TRUE(Button(page, 2423)->isEnabled());
    EXPECT_TRUE(page.GetDlgItem(12003)->isEnabled());
    // Going back to the last document disables the direction again, so the rule works both ways
    // and not just on loading.
    Button(page, 2633)->click();
    EXPECT_FALSE(Button(page, 2424)->isEnabled());
}

// The edit is filtered on each text change and is not left empty: "_a*b?" becomes "_ab", while
// "*?" has nothing left after filtering and becomes "_".
TEST_F(OptionPagesProgramTest, SuffixEditDropsForbiddenCharacters)
{
    struct Row {
        const char* name;
        QString typed;
        QString shown;
    };
    const Row rows[] = {
        {"plain text stays", "_en", "_en"},
        {"asterisk and question mark", "_a*b?", "_ab"},
        {"every forbidden character", "x*?|:\"\t\r\\/<>y", "xy"},
        {"only forbidden characters leave an underscore", "*?", "_"},
        {"empty leaves an underscore", "", "_"},
    };
    CProgramPage page(nullptr, &m_settings);
    page.OnInitDialog();
    QLineEdit* edit = Edit(page, 2634);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // QLineEdit reports a change only when the text differs. A fixed starting text makes every
        // row trigger the filter, whatever the row before left behind.
        edit->setText("start");
        edit->setText(row.typed);
        EXPECT_EQ(edit->text(), row.shown);
        // The member must hold the filtered text right after the change, not the typed one, and
        // without UpdateData().
        EXPECT_EQ(page.m_defaultSuffix, CString(row.shown.toUtf8().constData()));
    }
    // Filtering is silent. A message belongs to leaving the edit with a bad suffix.
    EXPECT_TRUE(m_frame.messages.empty());
}

TEST_F(OptionPagesProgramTest, SuffixEditKeepsTheCaretAndEndsAfterTheUnderscore)
{
    CProgramPage page(nullptr, &m_settings);
    page.OnInitDialog();
    QLineEdit* edit = Edit(page, 2634);
    edit->setText("_ab");
    edit->setCursorPosition(1);
    // The raw text is "_*ab" with the caret at 2. Once the asterisk is removed the caret has to
    // return to 1. Replacing the text with setText() alone would put it at the end, so the filter
    // must restore the position.
    edit->insert("*");
    EXPECT_EQ(edit->text(), QString("_ab"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->selectAll();
    edit->del();
    EXPECT_EQ(edit->text(), QString("_"));
    // The underscore was put in by the filter, and typing should continue behind it, hence
    // position 1 and not 0.
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(OptionPagesProgramTest, ForbiddenSuffixCharactersAreRecognised)
{
    EXPECT_TRUE(CProgramPage::HasForbiddenChars("a<b"));
    EXPECT_TRUE(CProgramPage::HasForbiddenChars("a\tb"));
    // Digits, hyphens and dots are allowed in a suffix, so a dot does not count as the start of an
    // extension here.
    EXPECT_FALSE(CProgramPage::HasForbiddenChars("_dv-1.x"));
    EXPECT_EQ(CProgramPage::RemoveForbiddenChars("a:b|c>"), "abc");
}

TEST_F(OptionPagesProgramTest, LeavingAnInvalidSuffixWarns)
{
    CProgramPage page(nullptr, &m_settings);
    page.OnInitDialog();
    QLineEdit* edit = Edit(page, 2634);
    QEvent focusOut(QEvent::FocusOut);
    // sendEvent() delivers the event before it returns, so the messages can be checked on the next
    // line and no real focus change or visible window is needed.
    QApplication::sendEvent(edit, &focusOut);
    EXPECT_TRUE(m_frame.messages.empty()) << "a valid suffix passes";
    edit->blockSignals(true); // a suffix the filter did not see (pasted before the filter ran)
    edit->setText("a/b");
    edit->blockSignals(false);
    QApplication::sendEvent(edit, &focusOut);
    // ASSERT stops the test here if no message came, because the lines below index the first
    // element.
    ASSERT_EQ(m_frame.messages.size(), 1u);
    EXPECT_EQ(QString::fromStdString(m_frame.messages[0]),
              QString::fromUtf8("Wprowadziłeś niepoprawne uzupełnienie nazwy pliku!"));
    EXPECT_EQ(m_frame.icons[0], kIconWarning);
}

// ---- hot key page

TEST_F(OptionPagesProgramTest, HotKeyControlAddsCtrlToInvalidCombinations)
{
    struct Row {
        const char* name;
        WORD typed;
        WORD stored;
    };
    const Row rows[] = {
        {"no modifier", 0, kHotKeyControl},
        {"shift alone", kHotKeyShift, kHotKeyShift | kHotKeyControl},
        {"alt alone", kHotKeyAlt, kHotKeyAlt | kHotKeyControl},
        {"shift and alt", kHotKeyShift | kHotKeyAlt, kHotKeyShift | kHotKeyAlt | kHotKeyControl},
        {"ctrl stays", kHotKeyControl, kHotKeyControl},
        {"ctrl and alt stay", kHotKeyControl | kHotKeyAlt, kHotKeyControl | kHotKeyAlt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rule is that Ctrl is added whenever it is missing and the other modifiers are kept:
        // Shift with Alt becomes Shift, Alt and Ctrl, and a combination that has Ctrl passes
        // unchanged.
        EXPECT_EQ(CHotKeyEdit::ApplyRules(row.typed), row.stored);
    }
    CHotKeyEdit edit;
    // The same rule seen through the control: Alt+Q is typed, Ctrl is added, and the text lists
    // Ctrl first although it was not pressed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, "q");
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.GetVirtualKey(), 'Q');
    EXPECT_EQ(edit.GetModifiers(), kHotKeyAlt | kHotKeyControl);
    EXPECT_EQ(edit.text(), QString("Ctrl + Alt + Q"));
}

// The edit's modifier bits and the flags for global registration are separate sets, so they must
// be converted before registering. The results appear in the later tests as numbers: Ctrl with
// Shift gives 6, Ctrl with Alt gives 3.
TEST_F(OptionPagesProgramTest, HotKeyModifiersConvertToGlobalFlags)
{
    EXPECT_EQ(HotKeyModifiersToMod(kHotKeyShift), kModShift);
    EXPECT_EQ(HotKeyModifiersToMod(kHotKeyControl), kModControl);
    EXPECT_EQ(HotKeyModifiersToMod(kHotKeyAlt), kModAlt);
    EXPECT_EQ(HotKeyModifiersToMod(kHotKeyExt), 8u);
    EXPECT_EQ(HotKeyModifiersToMod(kHotKeyShift | kHotKeyAlt | kHotKeyControl), kModShift | kModAlt | kModControl);
}

// The global key is off while the page is open and comes back when the page is hidden or
// destroyed, provided it is switched on in the settings.
TEST_F(OptionPagesProgramTest, HotKeyPageUnregistersOnOpenAndRegistersWhenHidden)
{
    m_settings.m_hotkeyVKey = 'K';
    m_settings.m_hotkeyModifier = kHotKeyControl | kHotKeyShift;
    {
        CHotKeyPage page(nullptr, &m_settings);
        page.OnInitDialog();
        EXPECT_EQ(m_frame.calls, std::vector<std::string>{"unregister 100"});
        EXPECT_EQ(page.m_hotKeyCtrl->GetVirtualKey(), 'K');
        EXPECT_TRUE(Button(page, 2315)->isChecked());
        // The page must be shown first, since hiding a widget that was not shown sends no hide
        // event and would register nothing.
        page.show();
        page.hide();
        EXPECT_EQ(m_frame.calls.back(), "register 100 6 75");
        // Empties the log so that what follows the closing brace can come from the destructor
        // alone.
        m_frame.calls.clear();
    }
    // Destroying the page registers the stored key again.
    EXPECT_EQ(m_frame.calls, std::vector<std::string>{"register 100 6 75"});
    m_frame.calls.clear();
    m_settings.m_hotKeyActive = 0;
    {
        CHotKeyPage page(nullptr, &m_settings);
        page.OnInitDialog();
    }
    // Opening the page unregisters even an inactive key, but destroying it adds no register call.
    EXPECT_EQ(m_frame.calls, std::vector<std::string>{"unregister 100"}) << "a switched-off key stays off";
}

TEST_F(OptionPagesProgramTest, HotKeyPageEnablingRulesAndDefaults)
{
    // Starts switched off and set to append, so two rules can be seen apart: 2315 enables the key
    // controls, and the direction buttons need 2316 (new document) as well.
    m_settings.m_hotKeyActive = 0;
    m_settings.m_afterHotkey0NewDoc1Append = 1;
    m_settings.m_hotkeyVKey = 'Z';
    m_settings.m_hotkeyModifier = kHotKeyAlt | kHotKeyControl;
    CHotKeyPage page(nullptr, &m_settings);
    page.OnInitDialog();
    for (int id : {2314, 2316, 2317, 2418})
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_FALSE(Button(page, 2423)->isEnabled());
    Button(page, 2315)->click();
    for (int id : {2314, 2316, 2317, 2418})
        EXPECT_TRUE(page.GetDlgItem(id)->isEnabled()) << id;
    // Append is still selected, so switching the key on is not enough to enable the direction.
    EXPECT_FALSE(Button(page, 2424)->isEnabled());
    Button(page, 2316)->click();
    EXPECT_TRUE(Button(page, 2424)->isEnabled());

    // Moves the page away from its defaults (append, key off), so that the Defaults click has to
    // restore both and refresh the enabling too.
    Button(page, 2317)->click();
    Button(page, 2315)->click();
    Button(page, kDefaultsButton)->click();
    EXPECT_TRUE(Button(page, 2315)->isChecked());
    EXPECT_TRUE(Button(page, 2316)->isChecked());
    EXPECT_FALSE(Button(page, 2418)->isChecked());
    EXPECT_TRUE(Button(page, 2423)->isChecked());
    EXPECT_TRUE(Button(page, 2423)->isEnabled());
    // 84 is the code of 'T', so the default hot key is Ctrl+T.
    EXPECT_EQ(page.GetHotKeyCode(), 84);
    EXPECT_EQ(page.GetHotKeyModifiers(), kHotKeyControl);
    EXPECT_EQ(m_settings.m_hotkeyVKey, 'Z') << "Defaults touch only the page";
}

TEST_F(OptionPagesProgramTest, HotKeyPageApplyRegistersTheNewKey)
{
    CHotKeyPage page(nullptr, &m_settings);
    page.OnInitDialog();
    // Drops the unregister call made on opening, leaving just the calls of the Apply step.
    m_frame.calls.clear();
    page.m_hotKeyCtrl->SetHotKey('J', kHotKeyControl | kHotKeyAlt);
    Button(page, 2317)->click();
    Button(page, 2418)->click();
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    // The id is released before it is registered again with the new key. Flags 3 are Ctrl and Alt,
    // and 74 is 'J'.
    EXPECT_EQ(m_frame.calls, (std::vector<std::string>{"unregister 100", "register 100 3 74"}));
    EXPECT_EQ(m_settings.m_hotKeyActive, 1);
    EXPECT_EQ(m_settings.m_hotkeyVKey, 'J');
    EXPECT_EQ(m_settings.m_hotkeyModifier, kHotKeyControl | kHotKeyAlt);
    EXPECT_EQ(m_settings.m_afterHotkey0NewDoc1Append, 1);
    EXPECT_EQ(m_settings.m_translateAfterHotkey, 1);
    EXPECT_TRUE(m_frame.messages.empty());
}

TEST_F(OptionPagesProgramTest, HotKeyTakenElsewhereIsStoredSwitchedOff)
{
    CHotKeyPage page(nullptr, &m_settings);
    page.OnInitDialog();
    // From here on the frame refuses the registration. Apply must then report it, untick the key,
    // disable its controls and store it as inactive.
    m_frame.registerResult = false;
    Button(page, 2418)->click();
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    ASSERT_EQ(m_frame.messages.size(), 1u);
    EXPECT_EQ(QString::fromStdString(m_frame.messages[0]),
              QString::fromUtf8("Nie udalo się zarejestrować \"Gorącego klawisza\""));
    EXPECT_EQ(m_frame.icons[0], kIconExclamation);
    EXPECT_FALSE(Button(page, 2315)->isChecked());
    EXPECT_FALSE(page.GetDlgItem(2314)->isEnabled());
    EXPECT_EQ(m_settings.m_hotKeyActive, 0);
    EXPECT_EQ(m_settings.m_translateAfterHotkey, 1) << "the other values are still stored";
}

// ---- translation page

TEST_F(OptionPagesProgramTest, TranslationPageWithoutSpeechStoresSpeakOff)
{
    // With no speech object the box shows unticked and disabled although 1 is stored, and Apply
    // writes back what the page shows, so the stored 1 becomes 0.
    CSpeech::SetApplicationSpeech(nullptr);
    m_settings.m_speakOnTranslate = 1;
    m_settings.m_translateMemory = 1;
    m_settings.m_beepOnFinishTranslation = 1;
    // Mode 2 selects the third of the three sound buttons, 2743.
    m_settings.m_beepModeOnFinishTranslation = 2;
    CTranslationPage page(nullptr, &m_settings);
    page.OnInitDialog();
    EXPECT_FALSE(Button(page, 2745)->isChecked());
    EXPECT_FALSE(Button(page, 2745)->isEnabled());
    ASSERT_EQ(page.m_memoryCombo->count(), 2);
    EXPECT_EQ(page.m_memoryCombo->itemText(1), QString::fromUtf8("Wczytaj w całości dane translatora do pamięci"));
    EXPECT_EQ(page.m_memoryCombo->currentIndex(), 1);
    EXPECT_TRUE(Button(page, 2743)->isChecked());
    EXPECT_TRUE(Button(page, 2743)->isEnabled());
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    EXPECT_EQ(m_settings.m_speakOnTranslate, 0);
    EXPECT_EQ(m_settings.m_translateMemory, 1);
    // Apply also copies the value to the engine's global switch, so both must be checked: a change
    // to one alone would leave the engine and the store apart.
    EXPECT_EQ(g_TranslateMemory, 1);

    page.OnDefaults();
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    EXPECT_EQ(m_settings.m_translateMemory, 0);
    EXPECT_EQ(g_TranslateMemory, 0);
    EXPECT_EQ(m_settings.m_warningAfterModifiedTranslated, 1);
    EXPECT_EQ(m_settings.m_beepOnFinishTranslation, 0);
}

TEST_F(OptionPagesProgramTest, TranslationPageDefaultsKeepTheSpeakValue)
{
    CSpeech speech;
    auto voice = std::make_unique<FakeSpeechVoice>();
    // Init() takes over the voice through the moved pointer, so the test must not use it
    // afterwards.
    ASSERT_FALSE(FAILED(speech.Init(nullptr, std::move(voice))));
    ASSERT_TRUE(speech.IsAvailable());
    CSpeech::SetApplicationSpeech(&speech);
    m_settings.m_speakOnTranslate = 1;
    m_settings.m_minimizeOnTranslate = 1;
    CTranslationPage page(nullptr, &m_settings);
    page.OnInitDialog();
    EXPECT_TRUE(Button(page, 2745)->isChecked());
    EXPECT_TRUE(Button(page, 2745)->isEnabled());
    // Both options start at 1. Defaults clears 2738 (minimize) but leaves 2745 (speak) as it was.
    Button(page, kDefaultsButton)->click();
    EXPECT_TRUE(Button(page, 2745)->isChecked());
    EXPECT_FALSE(Button(page, 2738)->isChecked());
    // The global pointer refers to a local object, so it is cleared before that object goes out of
    // scope.
    CSpeech::SetApplicationSpeech(nullptr);
}

TEST_F(OptionPagesProgramTest, TranslationPageSoundRuleAndSamples)
{
    CTranslationPage page(nullptr, &m_settings);
    page.OnInitDialog();
    EXPECT_FALSE(Button(page, 2741)->isEnabled());
    Button(page, 2740)->click();
    for (int id : {2741, 2742, 2743})
        EXPECT_TRUE(Button(page, id)->isEnabled()) << id;
    Button(page, 2742)->click();
    Button(page, 2743)->click();
    Button(page, 2741)->click();
    // Choosing a sound plays it as a sample, in click order. Ticking 2740 beforehand made no
    // sound, or the list would be longer.
    EXPECT_EQ(m_frame.calls, (std::vector<std::string>{"beep triple", "beep trill", "beep once"}));
    Button(page, 2740)->click();
    EXPECT_FALSE(Button(page, 2743)->isEnabled());
}

// ---- format page

TEST_F(OptionPagesProgramTest, FormatPageShowsAlternativesAndApplies)
{
    m_settings.m_afterTranslationWindowIndex = 1;
    m_settings.m_afterTranslationCursorPosition = 2;
    m_settings.m_keepFormat = 0;
    CTranslationFormatPage page(nullptr, &m_settings);
    // isHidden() is used because the page itself is not shown: isVisible() would be false for
    // every child and could not tell the two states apart.
    EXPECT_TRUE(page.GetDlgItem(4237)->isHidden());
    page.OnInitDialog();
    EXPECT_FALSE(page.GetDlgItem(4237)->isHidden());
    EXPECT_TRUE(Button(page, 4340)->isChecked());
    EXPECT_TRUE(Button(page, 4343)->isChecked());
    EXPECT_FALSE(Button(page, 4236)->isChecked());

    Button(page, 4237)->click();
    Button(page, 4238)->click();
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    EXPECT_EQ(m_settings.m_showAlternativeTranslations, 1);
    EXPECT_EQ(g_ShowAlternativeTranslations, 1);
    EXPECT_EQ(m_settings.m_appendTranslations, 1);
    // The cursor position was not touched on the page, so Apply must write the loaded value back
    // unchanged.
    EXPECT_EQ(m_settings.m_afterTranslationCursorPosition, 2);

    // After the clicks above every setting checked below differs from its default, so this second
    // Apply shows that Defaults resets them all, the engine's switch included.
    Button(page, kDefaultsButton)->click();
    page.UpdateData(TRUE);
    page.ApplyToSettings();
    EXPECT_EQ(m_settings.m_keepFormat, 1);
    EXPECT_EQ(m_settings.m_afterTranslationWindowIndex, 0);
    EXPECT_EQ(m_settings.m_afterTranslationCursorPosition, 0);
    EXPECT_EQ(m_settings.m_appendTranslations, 0);
    EXPECT_EQ(g_ShowAlternativeTranslations, 0);
}

} // namespace
