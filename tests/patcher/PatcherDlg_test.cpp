// Main dialog of the patcher: texts, question, outcome states and a whole
// worker run that ends in a failed check.
#if __has_include(<QDialog>)
#include "PatcherDlg.h"

#include "PatcherTestFiles.h"
#include "StringTable.h"
#include "fixtures/xplook/QtTestApp.h"

#include "Registry.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Drives CPatcherDlg without a user: the showBox callback records the message boxes and supplies
// the answers, and the texts come from a string table filled in SetUp. The registry root points to
// an empty temporary folder, so a run finds no product key and fails at once. Table and root are
// shared state, which TearDown resets. A test calls OnInitDialog before it looks at texts and
// buttons; after SetForce that call also starts the worker.
class PatcherDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this comes before a dialog is built.
        TestApp();
        FreeStringTable();
        // The %1 texts are filled with "Dravolin 3.1", while the two %s of the title become
        // "Dravolin" and "3.2".
        InsertString("IDS_INFO_BEGIN", "Begin %1");
        InsertString("IDS_INFO_SKIP", "Skipped %1");
        InsertString("IDS_INFO_SUCCES", "Updated %1");
        InsertString("IDS_INFO_FAILED", "Failed %1");
        InsertString("IDS_BTN_CLOSE", "Zamknij");
        InsertString("IDS_BTN_UPDATE", "Aktualizuj");
        InsertString("IDS_UPDATE_TITLE_NO_VER", "%s %s update");
        platform::Registry::SetRoot(m_reg.path().c_str());
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        FreeStringTable();
    }
    TempDir m_reg;
};

TEST_F(PatcherDlgTest, InitialTextsAndQuestion)
{
    CPatcherDlg dlg(UpdateSettings{});
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Dravolin 3.2 update");
    EXPECT_EQ(dlg.InfoPanel()->Text(), "Begin Dravolin 3.1");
    EXPECT_EQ(dlg.CloseButton()->text(), "Zamknij");
    EXPECT_EQ(dlg.UpdateButton()->text(), "Aktualizuj");

    int asked = 0;
    dlg.showBox = [&](const std::string&, const std::string&, IPatcherHost::Buttons b, IPatcherHost::Icon) {
        ++asked;
        EXPECT_EQ(b, IPatcherHost::ButtonsYesNo);
        return int(IPatcherHost::AnswerNo);
    };
    // Answering No ends it there: no worker, no progress panel, and the button stays usable for
    // another try.
    dlg.OnUpdate();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dlg.IsUpdating());
    EXPECT_EQ(dlg.ProgressPanel(), nullptr);
    EXPECT_TRUE(dlg.UpdateButton()->isEnabled());
}

TEST_F(PatcherDlgTest, OutcomeStates)
{
    struct Row {
        const char* name;
        int outcome;
        const char* text;
        bool updateEnabled;
    } rows[] = {
        {"skipped", OutcomeSkipped, "Skipped Dravolin 3.1", true},
        {"updated", OutcomeUpdated, "Updated Dravolin 3.1", false},
        {"failed", OutcomeFailed, "Failed Dravolin 3.1", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CPatcherDlg dlg(UpdateSettings{});
        dlg.OnInitDialog();
        // Both buttons start disabled, so an enabled one afterwards is the work of OnUpdateDone.
        // Only a skipped update may be tried again.
        dlg.UpdateButton()->setEnabled(false);
        dlg.CloseButton()->setEnabled(false);
        dlg.OnUpdateDone(r.outcome);
        EXPECT_EQ(dlg.InfoPanel()->Text(), r.text);
        EXPECT_EQ(dlg.UpdateButton()->isEnabled(), r.updateEnabled);
        EXPECT_TRUE(dlg.CloseButton()->isEnabled());
    }
}

TEST_F(PatcherDlgTest, ForcedRunEndsWithTheFailedCheck)
{
    CPatcherDlg dlg(UpdateSettings{});
    std::vector<std::string> boxes;
    dlg.showBox = [&](const std::string& text, const std::string&, IPatcherHost::Buttons, IPatcherHost::Icon) {
        boxes.push_back(text);
        return int(IPatcherHost::AnswerOk);
    };
    // Has to precede OnInitDialog, which reads the flag and starts the run without a question.
    dlg.SetForce(true);
    dlg.OnInitDialog(); // no product key: the worker fails at once
    ASSERT_NE(dlg.ProgressPanel(), nullptr);
    EXPECT_EQ(dlg.ProgressPanel()->OverallBar()->minimum(), 1);
    EXPECT_EQ(dlg.ProgressPanel()->OverallBar()->maximum(), 100);
    EXPECT_FALSE(dlg.UpdateButton()->isEnabled());
    EXPECT_FALSE(dlg.CloseButton()->isEnabled());
    // Keeps events flowing until the run is over and the panel is gone; the box and the final text
    // are checked only then.
    while (dlg.IsUpdating() || dlg.ProgressPanel())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    dlg.WaitForWorker();
    ASSERT_EQ(boxes.size(), 1u) << "no question when forced; one final box";
    // SetUp adds no text for this id, so it appears between ampersands.
    EXPECT_EQ(boxes[0], "&IDS_ERR_NO_REG_KEY&");
    EXPECT_EQ(dlg.InfoPanel()->Text(), "Failed Dravolin 3.1");
}

} // namespace
#endif
