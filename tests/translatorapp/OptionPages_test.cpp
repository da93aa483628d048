// Tests of the grammar and parameters option pages: loading from the store,
// the controls, Defaults, the enabling rule and Apply into the engine switches.
#include "GrammarPage.h"
#include "ParametersPage.h"

#include "AppSettings.h"
#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"
#include "UserDataManager.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace {

// Fixture for tests that build a page over an in-memory store. The usual path is to fill
// m_settings, construct the page, call LoadFromSettings and OnInitDialog, click buttons, then call
// SaveToSettings and compare page members, store fields and the g_ engine globals.
class OptionPagesTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
    }
    // A missing control and a control that is not a button both give null here, and the failure
    // prints the id that was asked for.
    QAbstractButton* Button(COptionsPage& page, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        EXPECT_NE(button, nullptr) << id;
        return button;
    }
    // Declared before m_settings, which holds its address, so it is built first and destroyed
    // last.
    CUserDataManager m_userData;
    CAppSettings m_settings{&m_userData};
};

TEST_F(OptionPagesTest, GrammarPageShowsAndAppliesTheSelections)
{
    // Values map to button ids by offset: 10 checks 1310 (1300 + 10) and 2 checks 1322 (1320 + 2).
    m_settings.m_grammarParams.m_translateYou = 10;
    m_settings.m_grammarParams.m_translateI = 2;
    CGrammarPage page(nullptr, &m_settings);
    EXPECT_EQ(page.GetResourceId(), 3581);
    // Until LoadFromSettings runs, both selections are -1, which matches no button because the
    // values start at 0.
    EXPECT_EQ(page.m_translateYou, -1);
    EXPECT_EQ(page.m_translateI, -1);
    page.LoadFromSettings();
    page.OnInitDialog();
    EXPECT_TRUE(Button(page, 1310)->isChecked());
    EXPECT_EQ(Button(page, 1310)->text(), QString("Pan"));
    EXPECT_EQ(Button(page, 1314)->text(), QString::fromUtf8("Państwo"));
    EXPECT_TRUE(Button(page, 1322)->isChecked());
    EXPECT_FALSE(Button(page, 1300)->isChecked());

    // A click updates the page member at once; the store and the engine globals are compared only
    // after SaveToSettings.
    Button(page, 1312)->click();
    Button(page, 1321)->click();
    EXPECT_EQ(page.m_translateYou, 12);
    EXPECT_EQ(page.m_translateI, 1);
    page.SaveToSettings();
    EXPECT_EQ(m_settings.m_grammarParams.m_translateYou, 12);
    EXPECT_EQ(m_settings.m_grammarParams.m_translateI, 1);
    EXPECT_EQ(g_TranslateYou, 12);
    EXPECT_EQ(g_TranslateI, 1);

    // Defaults must move the buttons as well as the members: 1300 and 1320 become checked and the
    // earlier choice 1312 is cleared.
    page.OnDefaults();
    EXPECT_EQ(page.m_translateYou, 0);
    EXPECT_EQ(page.m_translateI, 0);
    EXPECT_TRUE(Button(page, 1300)->isChecked());
    EXPECT_TRUE(Button(page, 1320)->isChecked());
    EXPECT_FALSE(Button(page, 1312)->isChecked());
}

TEST_F(OptionPagesTest, GrammarGroupCaptions)
{
    CGrammarPage page(nullptr, &m_settings);
    QStringList titles;
    // The group boxes exist once the constructor returns, so neither loading nor OnInitDialog is
    // needed to read their captions.
    for (QGroupBox* box : page.findChildren<QGroupBox*>())
        titles << box->title();
    EXPECT_TRUE(titles.contains(QString::fromUtf8("Tłumaczenie zaimka \" YOU \"")));
    EXPECT_TRUE(titles.contains(QString::fromUtf8("Tłumaczenie zaimka \" I \"")));
}

TEST_F(OptionPagesTest, UncheckingFirstCapitalizedDisablesButKeepsThePronounException)
{
    // Held by reference, so the checks after SaveToSettings see what the page wrote back.
    CTranslationParams& params = m_settings.m_translationParams;
    params.m_dontTranslateFirstCapitalized = 1;
    params.m_translateFirstCapitalizedPron = 1;
    CParametersPage page(nullptr, &m_settings);
    EXPECT_EQ(page.GetResourceId(), 3363);
    EXPECT_EQ(page.m_newLineBreak, 0);
    page.LoadFromSettings();
    page.OnInitDialog();
    EXPECT_TRUE(Button(page, 3370)->isEnabled());
    // This test sets neither of these two options, so the checks rest on the values a new settings
    // object starts with.
    EXPECT_TRUE(Button(page, 3364)->isChecked());
    EXPECT_TRUE(Button(page, 3368)->isChecked());

    // Unchecking 3369 only greys out 3370. Its check mark stays, so Save still writes 1 for the
    // pronoun exception, to the store and to the engine, beside 0 for the main option.
    Button(page, 3369)->click();
    EXPECT_FALSE(Button(page, 3370)->isEnabled());
    EXPECT_TRUE(Button(page, 3370)->isChecked());
    EXPECT_EQ(page.m_dontTranslateFirstCapitalized, 0);
    page.SaveToSettings();
    EXPECT_EQ(params.m_dontTranslateFirstCapitalized, 0);
    EXPECT_EQ(params.m_translateFirstCapitalizedPron, 1);
    EXPECT_EQ(g_DontTranslateFirstCapitalized, 0);
    EXPECT_EQ(g_TranslateFirstCapitalizedPron, 1);

    Button(page, 3369)->click();
    EXPECT_TRUE(Button(page, 3370)->isEnabled());
}

TEST_F(OptionPagesTest, ParametersDefaultsThenApplyClearPolReqOn)
{
    CTranslationParams& params = m_settings.m_translationParams;
    // All five values are the opposite of the defaults, so each later check fails if OnDefaults
    // leaves its option alone.
    params.m_polReqOn = 1;
    params.m_dontTranslateAllCapitalized = 0;
    params.m_dontTranslateFirstCapitalized = 1;
    params.m_translateFirstCapitalizedPron = 1;
    params.m_newLineBreak = 0;
    CParametersPage page(nullptr, &m_settings);
    page.LoadFromSettings();
    page.OnInitDialog();
    EXPECT_EQ(page.m_polReqOn, 1);
    page.OnDefaults();
    EXPECT_TRUE(Button(page, 3364)->isChecked());
    EXPECT_FALSE(Button(page, 3369)->isChecked());
    EXPECT_FALSE(Button(page, 3370)->isChecked());
    // Defaults must also rerun the enabling rule: 3369 is now off, so 3370 has to be disabled as
    // well as unchecked.
    EXPECT_FALSE(Button(page, 3370)->isEnabled());
    EXPECT_TRUE(Button(page, 3368)->isChecked());
    page.SaveToSettings();
    EXPECT_EQ(params.m_polReqOn, 0);
    EXPECT_EQ(g_PolReqOn, 0);
    EXPECT_EQ(g_DontTranslateAllCapitalized, 1);
    EXPECT_EQ(g_NewLineBreak, 1);
}

TEST_F(OptionPagesTest, PagesUseTheApplicationStoreByDefault)
{
    // A page built without arguments takes its store from this process-wide pointer.
    SetAppSettings(&m_settings);
    m_settings.m_grammarParams.m_translateYou = 4;
    CGrammarPage page;
    page.LoadFromSettings();
    EXPECT_EQ(page.m_translateYou, 4);
    // Clearing the pointer sets up the throw below, and also keeps it from outliving m_settings,
    // which dies with the fixture.
    SetAppSettings(nullptr);
    EXPECT_THROW(CParametersPage(), std::logic_error);
}

} // namespace
