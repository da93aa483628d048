// Tests of the main frame: the private messages of the panes, the names of
// translations, and a frame made offscreen with documents opened in it.
#include "MainFrame.h"

#include "SettingsTestRegistry.h"
#include "SourceView.h"
#include "SettingsBlock.h"
#include "SharedCounter.h"
#include "SplashWindow.h"
#include "TranslatorApp.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <QMdiArea>

#include <string>
#include <vector>

namespace {

TEST(MainFrameMessages, PaneMessagesBecomeCommands)
{
    struct Row {
        const char* name;
        UINT message;
        UINT command;
    };
    // 0 means that the message stands for no command. The bar layout message, 0x416 or 1046 in
    // decimal, is one of these; the frame acts on it directly, as the bar layout test below shows.
    const Row rows[] = {
        {"dictionary", 0x401, 4986},       {"find", 0x404, 57636},
        {"replace", 0x405, 57641},         {"translate selection", 0x40A, 5520},
        {"translate all", 0x40B, 4990},    {"continue", 0x40C, 5521},
        {"keep changes", 0x40D, 5626},     {"discard changes", 0x40F, 5627},
        {"not a command", 0x40E, 0},       {"bar layout", 0x416, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MainFrameMessageCommand(row.message), row.command);
    }
}

TEST(MainFrameNames, TranslationNameTakesTheSuffixBeforeTheExtension)
{
    struct Row {
        const char* name;
        const char* source;
        const char* translation;
    };
    // Only the last dot separates the extension, so "a.b.rtf" keeps "a.b" together. A name without
    // a dot gets the suffix at its end.
    const Row rows[] = {
        {"with extension", "list.txt", "list_pl.txt"},
        {"last dot", "a.b.rtf", "a.b_pl.rtf"},
        {"without extension", "notes", "notes_pl"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MakeTranslationName(row.source, "_pl"), CString(row.translation));
    }
}

// Answers at once without opening a window, so no message box can hold up a test run. Questions
// are answered with no.
class SilentUi : public CAppUserInterface {
public:
    std::vector<std::string> errors;
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
    bool ShowHelp(const CString&, const CString&) override { return true; }
};

class MainFrameTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        // Comes first, because Qt allows no widget to be constructed before the application object
        // exists.
        TestApp();
        SettingsTestRegistry::SetUp();
        // Needs m_root, so it follows the base SetUp. From here on the program looks for its own
        // folder in the test's directory.
        CTranslatorApp::SetExeDirectoryForTesting(m_root.c_str());
    }
    void TearDown() override
    {
        // Undone in reverse order: the program folder is reset before the base class ends its part
        // of the test.
        CTranslatorApp::SetExeDirectoryForTesting("");
        SettingsTestRegistry::TearDown();
    }
};

TEST_F(MainFrameTest, FrameWithoutEngineDataStillOpensDocuments)
{
    CTranslatorApp app;
    SilentUi ui;
    app.SetUserInterface(&ui);
    // Changed before Create, so that the frame already starts with the hot key off.
    app.GetSettings().m_hotKeyActive = 0;
    {
        CMainFrame frame(app);
        ASSERT_TRUE(frame.Create());
        EXPECT_EQ(frame.minimumSize(), QSize(630, 250));
        EXPECT_EQ(frame.GetChildFrames().size(), 0u);
        app.OnFileNew();
        // Two documents are needed: overwrite mode has to reach both, and closing one must leave
        // the other.
        app.OnFileNew();
        EXPECT_EQ(frame.GetChildFrames().size(), 2u);
        CChildFrame* active = frame.GetActiveChildFrame();
        ASSERT_NE(active, nullptr);
        // Translating with no translator of the direction does nothing harmful.
        frame.OnCommand(kCmdTranslateAll);
        EXPECT_FALSE(frame.IsBusy());
        // Insert switches every pane of every document to overwrite mode.
        frame.OnCommand(ID_MAIN_OVERWRITE);
        EXPECT_TRUE(frame.IsOverwriteMode());
        // Two documents with two panes each, so four editors are checked, not only the active one.
        for (CChildFrame* child : frame.GetChildFrames())
            for (CSourceView* pane : {child->GetSourcePane(), child->GetTranslationPane()})
                EXPECT_TRUE(pane->GetEdit().overwriteMode());
        // The same command switches back, so the mode is a toggle.
        frame.OnCommand(ID_MAIN_OVERWRITE);
        EXPECT_FALSE(active->GetSourcePane()->GetEdit().overwriteMode());

        // F6 opens the sentence-beside-sentence window of the document; F6 on it closes it.
        frame.OnCommand(ID_MAIN_SENTENCE_BESIDE);
        // The document stays the active child although its sentence window is now open. The second
        // F6 relies on this to find the document whose window it closes.
        EXPECT_EQ(frame.GetActiveChildFrame(), active);
        EXPECT_TRUE(active->IsPhraseWindowOpen());
        frame.OnCommand(ID_MAIN_SENTENCE_BESIDE);
        // Delivers pending events, so that whatever the close left in the queue is done before the
        // checks.
        QCoreApplication::processEvents();
        EXPECT_FALSE(active->IsPhraseWindowOpen());
        auto* area = frame.findChild<QMdiArea*>();
        ASSERT_NE(area, nullptr);
        // One sub-window for each document; a third would be the empty shell of the closed
        // sentence window.
        EXPECT_EQ(area->subWindowList().size(), 2) << "no empty sub-window stays";
        frame.OnCommand(ID_MAIN_CLOSE_CHILD);
        EXPECT_EQ(frame.GetChildFrames().size(), 1u);
        EXPECT_EQ(area->subWindowList().size(), 1);

        // A document closed while its sentence window is open takes that window along.
        CChildFrame* last = frame.GetActiveChildFrame();
        ASSERT_NE(last, nullptr);
        frame.OnCommand(ID_MAIN_SENTENCE_BESIDE);
        EXPECT_TRUE(last->IsPhraseWindowOpen());
        frame.OnCommand(ID_MAIN_CLOSE_CHILD);
        // Document and sentence window must both be gone from the area, so queued events are
        // handled before counting.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.GetChildFrames().size(), 0u);
        EXPECT_EQ(area->subWindowList().size(), 0);
        EXPECT_EQ(frame.GetActiveChildFrame(), nullptr);
    }
}

// Closing during a real translation is walked in DocumentEndToEnd_test.cpp.
TEST_F(MainFrameTest, CloseSavesThePlacement)
{
    CTranslatorApp app;
    SilentUi ui;
    app.SetUserInterface(&ui);
    app.GetSettings().m_hotKeyActive = 0;
    // The size is written only for a user who wants it remembered, so the test switches this on
    // itself.
    app.GetSettings().m_rememberSizes = 1;
    app.GetSettings().m_wndMaximized = 0;
    CMainFrame frame(app);
    ASSERT_TRUE(frame.Create());
    // Both values lie above the minimum size of 630 by 250, so the frame takes them as given and
    // exactly these numbers must be stored.
    frame.resize(700, 320);
    frame.show();
    // The close does the saving, so the stored values are read only after it has returned true.
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(StoredInt("WndWidth"), 700);
    EXPECT_EQ(StoredInt("WndHeight"), 320);
    EXPECT_EQ(StoredInt("WndMaximized"), 0);
}

TEST_F(MainFrameTest, FormatCommandsNeedAWritableSourceView)
{
    CTranslatorApp app;
    SilentUi ui;
    app.SetUserInterface(&ui);
    app.GetSettings().m_hotKeyActive = 0;
    CMainFrame frame(app);
    ASSERT_TRUE(frame.Create());
    // Both start as true, so the checks below prove that UpdateCommand has written them. No
    // document is open, yet the command is still recognised and returns true.
    bool enabled = true;
    bool checked = true;
    ASSERT_TRUE(frame.UpdateCommand(ID_FORMAT_BOLD, enabled, checked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(checked);
}

TEST_F(MainFrameTest, BarLayoutComesBackAfterARestartAndOnMessage1046)
{
    CTranslatorApp app;
    SilentUi ui;
    app.SetUserInterface(&ui);
    app.GetSettings().m_hotKeyActive = 0;
    {
        // The inner block ends the first frame before the second is made. Both use the same app,
        // so the restart is that of the main window.
        CMainFrame frame(app);
        ASSERT_TRUE(frame.Create());
        // Needed for the visibility checks: a tool bar in a window that is not shown reports
        // isVisible as false.
        frame.show();
        // The user drags the format bar to the bottom and hides the speech bar.
        frame.addToolBar(Qt::BottomToolBarArea, frame.GetToolBar(ID_MAIN_FORMAT_BAR));
        frame.OnCommand(ID_MAIN_SPEECH_BAR);
        ASSERT_FALSE(frame.GetToolBar(ID_MAIN_SPEECH_BAR)->isVisible());
        EXPECT_TRUE(frame.close());
    }
    CMainFrame frame(app);
    ASSERT_TRUE(frame.Create());
    frame.show();
    QToolBar* format = frame.GetToolBar(ID_MAIN_FORMAT_BAR);
    EXPECT_EQ(frame.toolBarArea(format), Qt::BottomToolBarArea);
    EXPECT_FALSE(frame.GetToolBar(ID_MAIN_SPEECH_BAR)->isVisible());
    // The main bar was not touched and must not be hidden along with the speech bar.
    EXPECT_TRUE(frame.GetToolBar(ID_MAIN_TOOLBAR)->isVisible());
    // Message 1046 puts the saved layout back.
    frame.addToolBar(Qt::TopToolBarArea, format);
    frame.SendMainFrameMessage(WM_MAIN_RELOAD_BAR_LAYOUT, 0, 0);
    EXPECT_EQ(frame.toolBarArea(format), Qt::BottomToolBarArea);
}

TEST_F(MainFrameTest, StartShowsTheSplashPictureTheDataStepWrites)
{
    // The data step's picture in this program folder's data folder.
    QDir(QString::fromStdString(m_root)).mkpath(QStringLiteral("data"));
    // Written before the program starts, since the splash window is shown during InitInstance.
    ASSERT_TRUE(WriteSplashPicture(QString::fromStdString(m_root) + QStringLiteral("/data/splash.bmp")));
    CTranslatorApp app;
    SetTranslatorApp(&app);
    SilentUi ui;
    app.SetUserInterface(&ui);
    // Written to the stored profile and not to the settings object, so that it is in place before
    // InitInstance runs.
    AppProfile::WriteProfileInt("Settings", "HotKeyActive", 0);
    // A program the user runs on this machine meanwhile is not this one.
    platform::SharedCounter::SetRoot((m_root + "/counters").c_str());
    // The count runs on for the whole process, so the test compares the difference and not the
    // number itself.
    const int before = CSplashWindow::ShownCount();
    if (app.InitInstance({})) {
        // The engine wait comes before ExitInstance, so the program is not taken down during that
        // work.
        app.WaitForEngine();
        app.ExitInstance();
    }
    platform::SharedCounter::SetRoot(nullptr);
    // The global pointer is cleared while app still exists; app is a local object and would leave
    // it dangling.
    SetTranslatorApp(nullptr);
    EXPECT_EQ(CSplashWindow::ShownCount(), before + 1);
    EXPECT_EQ(CSplashWindow::LastShownSize(), QSize(400, 220));
}

} // namespace

