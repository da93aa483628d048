// Tests of the options dialog: the tree, the page shown and remembered,
// the commands that open it on a page, Apply and Cancel.
#include "OptionsDlg.h"

#include "AppSettings.h"
#include "EngineSwitches.h"
#include "GrammarPage.h"
#include "HotKeyPage.h"
#include "ProgramPage.h"
#include "SettingsTestRegistry.h"
#include "UserDataManager.h"
#include "WordSet.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

// Frame link that logs hot key requests as text, so that tests can compare their exact order and
// arguments. Beeps and messages do nothing, so no message box can stop a run.
class QuietFrame : public COptionsFrameLink {
public:
    bool RegisterGlobalHotKey(int id, UINT modifiers, UINT key) override
    {
        // The entry holds id, modifiers and key in that order: "register 100 2 84" means id 100,
        // modifiers 2, key 84.
        hotKeyCalls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                              std::to_string(key));
        // Registration is reported as successful each time, so these tests follow only the
        // accepted path.
        return true;
    }
    void UnregisterGlobalHotKey(int id) override { hotKeyCalls.push_back("unregister " + std::to_string(id)); }
    std::vector<std::string> hotKeyCalls;
    void BeepOnce() override {}
    void BeepTriple() override {}
    void BeepTrill() override {}
    void ShowMessage(QWidget*, const QString&, int) override {}
};

// Fixture for the whole dialog. SetUp installs a logging frame link and six page makers; the
// dialog calls those makers while it is being built, and their init and apply steps write to
// m_calls. The program, format and hot key pages do not come from these makers, so tests can check
// real controls and stored values next to the log.
class OptionsDlgTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
        // The link and the makers must be in place before a COptionsDlg is constructed, because
        // the constructor already releases the hot key and runs the init steps.
        SetOptionsFrameLink(&m_frame);
        // Pages of other parts: record their Apply steps and titles.
        auto maker = [this](const char* name) {
            // The name is captured as a pointer, which stays valid because the makers below are
            // given string literals.
            return [this, name](QWidget* dialog, CAppSettings&, const QString& title) {
                COptionsPageSlot slot;
                // The dialog is the parent, so Qt deletes this widget together with it.
                slot.window = new QWidget(dialog);
                slot.window->setObjectName(QString::fromUtf8(name));
                // Titles are kept in the order the pages are made, which lets a test pick one by
                // index.
                m_titles.push_back(title.toStdString());
                slot.init = [this, name] { m_calls.push_back(std::string("init ") + name); };
                slot.apply = [this, name] { m_calls.push_back(std::string("apply ") + name); };
                return slot;
            };
        };
        COptionsPageMakers makers;
        makers.userDictionaries = maker("userdict");
        makers.dictionaryView = maker("dictview");
        makers.profile = maker("profile");
        makers.speech = maker("speech");
        makers.notTranslatedSets = maker("nottranslated");
        makers.ignoredSets = maker("ignored");
        SetOptionsPageMakers(makers);
    }
    void TearDown() override
    {
        // The makers capture this fixture and the link points to its member m_frame, so both are
        // withdrawn before the fixture goes away.
        SetOptionsPageMakers({});
        SetOptionsFrameLink(nullptr);
        SettingsTestRegistry::TearDown();
    }
    // Changing the current tree item is what makes the dialog switch pages. A failed ASSERT leaves
    // only this helper, not the calling test.
    static void Choose(COptionsDlg& dlg, int item)
    {
        QTreeWidgetItem* found = dlg.FindItem(item);
        ASSERT_NE(found, nullptr) << item;
        dlg.GetTree()->setCurrentItem(found);
    }
    // The item value of the only visible page (-1: none or several).
    static int VisiblePage(const COptionsDlg& dlg)
    {
        int visible = -1;
        int count = 0;
        // The list leaves out 19, the word-set group, which shows another item's page. isHidden is
        // used because isVisible would be false for all pages while the dialog itself has not been
        // shown.
        for (int item : {0, 1, 2, 10, 11, 12, 13, 14, 16, 17, 18, 30})
            if (!dlg.GetPageWindow(item)->isHidden()) {
                visible = item;
                ++count;
            }
        // Two visible pages give -1 as well, so a page that was not hidden on a switch fails the
        // comparison.
        return count == 1 ? visible : -1;
    }

    QuietFrame m_frame;
    // Must stay above m_settings, which is constructed with its address.
    CUserDataManager m_userData;
    CAppSettings m_settings{&m_userData};
    std::vector<std::string> m_calls;
    std::vector<std::string> m_titles;
};

TEST_F(OptionsDlgTest, TreeHoldsEveryGroupWithItsValue)
{
    COptionsDlg dlg(nullptr, &m_settings);
    EXPECT_EQ(dlg.windowTitle(), QString("Opcje programu"));
    QTreeWidget* tree = dlg.GetTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    struct Row {
        const char* text;
        int value;
        int children;
    };
    // The child counts cover direct children only: the six under the second root include group 19,
    // whose own two entries are checked further down.
    const Row roots[] = {{"Program", 0, 2}, {"Tłumaczenie", 10, 6}, {"Synteza mowy", 30, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(roots[i].text);
        QTreeWidgetItem* item = tree->topLevelItem(i);
        EXPECT_EQ(item->text(0), QString::fromUtf8(roots[i].text));
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), roots[i].value);
        EXPECT_EQ(item->childCount(), roots[i].children);
        // An item without children has nothing to expand, so only roots with children must be
        // open.
        EXPECT_TRUE(item->isExpanded() || item->childCount() == 0);
    }
    // This is the display order, not numeric order: group 19 stands before 16.
    const int translationChildren[] = {11, 12, 13, 14, 19, 16};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tree->topLevelItem(1)->child(i)->data(0, Qt::UserRole).toInt(), translationChildren[i]);
    QTreeWidgetItem* group = dlg.FindItem(19);
    EXPECT_EQ(group->text(0), QString::fromUtf8("Zestawy haseł"));
    EXPECT_EQ(group->child(0)->text(0), QString::fromUtf8("Nietłumaczonych"));
    EXPECT_EQ(group->child(1)->text(0), QString::fromUtf8("Ignorowanych"));
    // Without the indicator there is no arrow for folding the group.
    EXPECT_EQ(group->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Indexes 4 and 5 are the last two pages made. Their titles are longer than the tree captions,
    // since they must make sense without the group name above them.
    EXPECT_EQ(m_titles[4], "Zestawy haseł nietłumaczonych");
    EXPECT_EQ(m_titles[5], "Zestawy haseł ignorowanych przy sprawdzaniu pisowni");
}

TEST_F(OptionsDlgTest, OpensOnTheProgramPageThenOnThePageShownLast)
{
    {
        COptionsDlg dlg(nullptr, &m_settings);
        EXPECT_EQ(dlg.GetShownPage(), kItemProgram);
        EXPECT_EQ(VisiblePage(dlg), kItemProgram);
        Choose(dlg, kItemFormat);
        EXPECT_EQ(VisiblePage(dlg), kItemFormat);
        // The page is remembered as soon as it is chosen, and the Cancel below does not undo that.
        EXPECT_EQ(m_settings.m_rememberedOptionsPage, kItemFormat);
        dlg.OnCancel();
    }
    // The first dialog is gone by now, so only m_settings can carry the page over.
    COptionsDlg again(nullptr, &m_settings);
    EXPECT_EQ(again.GetShownPage(), kItemFormat);
    EXPECT_EQ(VisiblePage(again), kItemFormat);
    EXPECT_EQ(again.GetTree()->currentItem()->data(0, Qt::UserRole).toInt(), kItemFormat);
}

TEST_F(OptionsDlgTest, WordSetGroupShowsTheNotTranslatedPage)
{
    {
        COptionsDlg dlg(nullptr, &m_settings);
        // The group has no page of its own. Choosing it moves the tree selection on to its
        // not-translated entry, and that entry is remembered instead of the group.
        Choose(dlg, kItemWordSetsGroup);
        EXPECT_EQ(dlg.GetShownPage(), kItemNotTranslatedSets);
        EXPECT_EQ(VisiblePage(dlg), kItemNotTranslatedSets);
        EXPECT_EQ(dlg.GetTree()->currentItem()->data(0, Qt::UserRole).toInt(), kItemNotTranslatedSets);
        EXPECT_EQ(m_settings.m_rememberedOptionsPage, kItemNotTranslatedSets);
    }
    COptionsDlg again(nullptr, &m_settings);
    EXPECT_EQ(VisiblePage(again), kItemNotTranslatedSets);
}

TEST_F(OptionsDlgTest, CommandsOpenOnTheirPages)
{
    struct Row {
        const char* name;
        UINT command;
        int page;
    };
    // The order of the rows matters: the third command names no page and must keep the profile
    // page left by the second. The remembered page goes from speech to user dictionaries, then to
    // profiles, and stays there.
    const Row rows[] = {
        {"user dictionaries", kCmdUserDictionaryOptions, kItemUserDictionaries},
        {"profile", kCmdProfileOptions, kItemProfiles},
        {"options keeps the last page", kCmdOptions, kItemProfiles},
    };
    m_settings.m_rememberedOptionsPage = kItemSpeech;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must run before the dialog is constructed, because the constructor picks its page from
        // the settings this call changes.
        EXPECT_EQ(COptionsDlg::PrepareForCommand(m_settings, row.command), row.page);
        COptionsDlg dlg(nullptr, &m_settings);
        EXPECT_EQ(VisiblePage(dlg), row.page);
    }
}

TEST_F(OptionsDlgTest, ApplyRunsEveryPageInOrderAndSaves)
{
    COptionsDlg dlg(nullptr, &m_settings);
    // The init steps have already run when the constructor returns.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"init speech", "init userdict", "init dictview", "init profile",
                                                 "init nottranslated", "init ignored"}));
    // Emptied so that the next comparison sees apply steps only.
    m_calls.clear();
    auto* suffix = qobject_cast<QLineEdit*>(dlg.m_programPage->GetDlgItem(2634));
    suffix->setText("_x");
    EXPECT_EQ(m_settings.m_defaultSuffix, "_dv") << "nothing reaches the store before Apply";
    EXPECT_EQ(StoredString("DefaultSuffix"), "<none>");
    dlg.OnApply();
    // The apply order is fixed separately from the init order and is not simply its reverse:
    // profile comes first here, while speech, initialised first, comes last.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"apply profile", "apply dictview", "apply userdict", "apply ignored",
                                                 "apply nottranslated", "apply speech"}));
    EXPECT_EQ(m_settings.m_defaultSuffix, "_x");
    EXPECT_EQ(StoredString("DefaultSuffix"), "_x");
    // Cancel after Apply keeps what Apply saved.
    suffix->setText("_y");
    dlg.OnCancel();
    EXPECT_EQ(m_settings.m_defaultSuffix, "_x");
    EXPECT_EQ(StoredString("DefaultSuffix"), "_x");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(OptionsDlgTest, OkAppliesAndCloses)
{
    COptionsDlg dlg(nullptr, &m_settings);
    // One click turns the option off, so a stored 0 shows that OK saved the page before closing.
    qobject_cast<QAbstractButton*>(dlg.m_programPage->GetDlgItem(2636))->click();
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_settings.m_rememberSizes, 0);
    EXPECT_EQ(StoredInt("RememberSizes"), 0);
}

TEST_F(OptionsDlgTest, CancelRestoresTheStoredWordSets)
{
    const std::string path = m_root + "/names.kws";
    CWordSet set;
    set.Reset(1045, "names");
    // The set has to exist as a file, because it is loaded by path below and must be found again
    // after Cancel.
    ASSERT_TRUE(set.Save(path.c_str()));
    // Cancel goes back to the paths in these settings lists. The default list is filled too, so
    // that the default for 1045 can be checked as well.
    m_settings.m_notTranslatedLists.Add(path.c_str());
    m_settings.m_defaultNotTranslated.Add(path.c_str());
    CWordSetCollection& sets = m_userData.GetNotTranslatedSets();
    ASSERT_TRUE(sets.LoadSets(m_settings.m_notTranslatedLists));

    COptionsDlg dlg(nullptr, &m_settings);
    // The word-set pages edit the collections in place.
    sets.RemoveSet(path.c_str());
    // This set is in no settings list, so Cancel must drop it, leaving the ignored collection
    // empty.
    m_userData.GetIgnoredSets().GetSets()[CString("added.kws")] = CWordSet();
    dlg.OnCancel();
    // The removal above touched only the collection; the path was still in the settings, so the
    // set and its default are back.
    EXPECT_NE(sets.FindSet(path.c_str()), nullptr);
    EXPECT_EQ(sets.GetDefaultPath(1045), CString(path.c_str()));
    EXPECT_TRUE(m_userData.GetIgnoredSets().GetSets().empty());
}

TEST_F(OptionsDlgTest, OpeningReleasesTheHotKeyAndClosingTakesItBack)
{
    {
        COptionsDlg dlg(nullptr, &m_settings);
        // Construction alone releases the hot key, before the dialog is shown.
        EXPECT_EQ(m_frame.hotKeyCalls, std::vector<std::string>{"unregister 100"});
        m_frame.hotKeyCalls.clear();
        // With the dialog on screen, the page switches below really show and hide the page
        // widgets.
        dlg.show();
        Choose(dlg, kItemHotKey);
        Choose(dlg, kItemFormat); // leaving the hot key page
        EXPECT_EQ(m_frame.hotKeyCalls, std::vector<std::string>{"register 100 2 84"});
        // Hiding comes before the clear, so anything it logs is dropped and the final check sees
        // only what destruction does.
        dlg.hide();
        m_frame.hotKeyCalls.clear();
    }
    EXPECT_EQ(m_frame.hotKeyCalls, std::vector<std::string>{"register 100 2 84"});
}

TEST_F(OptionsDlgTest, PagesOnTheEngineOptionsBaseFitASlot)
{
    m_settings.m_grammarParams.m_translateYou = 3;
    // Created without a parent, so the test owns the page and deletes it at the end.
    auto* page = new CGrammarPage(nullptr, &m_settings);
    COptionsPageSlot slot = SlotForOptionsPage(page);
    ASSERT_EQ(slot.window, page);
    EXPECT_EQ(page->m_translateYou, 3) << "loaded when the slot is made";
    slot.init();
    // The button id is the base plus the value, so the loaded 3 must have checked the fourth
    // button.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(page->GetDlgItem(CGrammarPage::kFirstYouButton + 3))->isChecked());
    qobject_cast<QAbstractButton*>(page->GetDlgItem(CGrammarPage::kFirstYouButton + 4))->click();
    slot.apply();
    EXPECT_EQ(m_settings.m_grammarParams.m_translateYou, 4);
    EXPECT_EQ(g_TranslateYou, 4);
    // The slot still refers to this page, so none of its steps may be called from here on.
    delete page;
    // A null page is accepted and gives a slot without a window.
    EXPECT_EQ(SlotForOptionsPage(nullptr).window, nullptr);
}

TEST_F(OptionsDlgTest, MissingMakersGiveEmptyPages)
{
    // Replaces the makers from SetUp before the dialog is built; the dialog must still provide a
    // window for each of those items.
    SetOptionsPageMakers({});
    COptionsDlg dlg(nullptr, &m_settings);
    Choose(dlg, kItemSpeech);
    EXPECT_EQ(VisiblePage(dlg), kItemSpeech);
    dlg.OnApply(); // pages without an Apply step are passed over
    // A value written to the store shows that Apply went on to the saving step despite the empty
    // pages.
    EXPECT_EQ(StoredInt("HotKeyActive"), 1);
}

} // namespace
