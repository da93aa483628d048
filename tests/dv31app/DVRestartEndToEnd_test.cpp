// DV closed and started again, as its user does: the document that was open
// at the close comes back in the first window of the next run, from the one
// last-document record beside the settings store (never in the program
// folder, which may be read-only); after a shutdown both texts come back
// from the fixed files beside it.
#include "App31.h"
#include "MainFrameWnd31.h"

#include "ChildFrame.h"
#include "SourceView.h"
#include "TranslatorApp.h"
#include "TranslatorDoc.h"

#include "CodePage.h"
#include "Registry.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class QuietUi : public CAppUserInterface {
public:
    void ShowError(const QString&) override {}
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
    bool ShowHelp(const CString&, const CString&) override { return false; }
};

std::string Utf8(const CString& text) { return platform::ToUtf8(text.GetString()); }

class DVRestartEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        const fs::path data = DATA_DIR;
        if (!fs::exists(data / "Eng" / "Eng.tdf") || !fs::exists(data / "Pol" / "Pol.tdf"))
            GTEST_SKIP() << "no built data in " << DATA_DIR;
        char folder[] = "/tmp/dv31_restart_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        fs::create_directories(m_root + "/program");
        fs::create_directory_symlink(data, m_root + "/program/data");
        platform::Registry::SetRoot((m_root + "/registry").c_str());
        setenv("DRAVOLIN_COUNTER_ROOT", (m_root + "/counters").c_str(), 1);
        ::CTranslatorApp::SetExeDirectoryForTesting((m_root + "/program/").c_str());
    }
    void TearDown() override
    {
        Stop();
        ::CTranslatorApp::SetExeDirectoryForTesting("");
        platform::Registry::SetRoot(nullptr);
        if (!m_root.empty()) {
            std::error_code ignored;
            fs::remove_all(m_root, ignored);
        }
    }
    // One run of the program up to its first document window.
    Edition31::CMainFrameWnd& Start()
    {
        CTranslatorDoc::ResetFirstNewDocumentForTesting();
        m_app = std::make_unique<Edition31::CTranslatorApp>();
        m_app->SetUserInterface(&m_ui);
        m_app->SetFrameMessageSink([](const QString&) {});
        EXPECT_TRUE(m_app->InitInstance(false));
        EXPECT_TRUE(m_app->InitWindows({}));
        return *m_app->GetMainFrame();
    }
    void Stop()
    {
        if (!m_app)
            return;
        if (m_app->GetMainFrame())
            m_app->GetMainFrame()->close();
        m_app->ExitInstance();
        m_app.reset();
    }

    std::string m_root;
    QuietUi m_ui;
    std::unique_ptr<Edition31::CTranslatorApp> m_app;
};

}  // namespace

TEST_F(DVRestartEndToEnd, DocumentOpenAtTheCloseIsRestoredAtTheNextStart)
{
    const std::string letter = m_root + "/letter.txt";
    std::ofstream(letter, std::ios::binary) << "The cat sleeps.";
    {
        Edition31::CMainFrameWnd& frame = Start();
        ASSERT_NE(frame.GetActiveChildFrame(), nullptr);
        ASSERT_TRUE(m_app->OpenDocumentFile(letter.c_str()));
        CChildFrame* document = frame.GetActiveChildFrame();
        ASSERT_NE(document, nullptr);
        document->SetActivePane(document->GetSourcePane());
        document->GetSourcePane()->GetEdit().SetSel(4, 7);
        Stop();
    }
    // One record, in the state folder beside the settings store.
    EXPECT_TRUE(fs::exists(m_root + "/LastDocSettings.ini"));
    EXPECT_FALSE(fs::exists(m_root + "/program/LastDocSettings.ini"));
    // DV's layout: four integers, then the source path and name only.
    EXPECT_EQ(fs::file_size(m_root + "/LastDocSettings.ini"), 24 + letter.size() + std::string("letter.txt").size());

    Edition31::CMainFrameWnd& frame = Start();
    CChildFrame* document = frame.GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "The cat sleeps.");
    EXPECT_EQ(Utf8(document->GetDocument()->m_sourceName), "letter.txt");
    LONG start = 0;
    LONG end = 0;
    document->GetSourcePane()->GetEdit().GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
}

TEST_F(DVRestartEndToEnd, ClosingWithoutADocumentLeavesNothingToRestore)
{
    const std::string letter = m_root + "/letter.txt";
    std::ofstream(letter, std::ios::binary) << "The cat sleeps.";
    {
        Edition31::CMainFrameWnd& frame = Start();
        ASSERT_TRUE(m_app->OpenDocumentFile(letter.c_str()));
        // Every document window closed before the program.
        while (frame.GetActiveChildFrame())
            frame.OnCommand(ID_MAIN_CLOSE_CHILD);
        Stop();
    }
    EXPECT_FALSE(fs::exists(m_root + "/LastDocSettings.ini"));
    Edition31::CMainFrameWnd& frame = Start();
    CChildFrame* document = frame.GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "");
}

TEST_F(DVRestartEndToEnd, TextsSavedBeforeAShutdownComeBackInBothPanes)
{
    {
        Edition31::CMainFrameWnd& frame = Start();
        CChildFrame* document = frame.GetActiveChildFrame();
        ASSERT_NE(document, nullptr);
        document->GetSourcePane()->GetEdit().SetWindowText("The cat sleeps.");
        document->GetTranslationPane()->GetEdit().SetWindowText(platform::FromUtf8("Kot śpi.").c_str());
        // What the program does when it shuts the computer down after a translation.
        frame.SaveBothTexts();
        frame.GetSettings()->m_systemShutdownOnLastRun = 1;
        Stop();
    }
    EXPECT_TRUE(fs::exists(m_root + "/LastDocSource.rtf"));
    EXPECT_TRUE(fs::exists(m_root + "/LastDocTranslation.rtf"));
    EXPECT_FALSE(fs::exists(m_root + "/program/LastDocSource.rtf"));

    Edition31::CMainFrameWnd& frame = Start();
    CChildFrame* document = frame.GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "The cat sleeps.");
    EXPECT_EQ(Utf8(document->GetTranslationPane()->GetEdit().GetWindowText()), "Kot śpi.");
    // The texts have no file of their own: a save asks for a name.
    EXPECT_TRUE(document->GetDocument()->m_sourcePath.IsEmpty());
    EXPECT_EQ(frame.GetSettings()->m_systemShutdownOnLastRun, 0);
}
