// DV3 as its main() starts it, for end-to-end journeys: the real application
// object and main frame on the built data folder and a temporary settings root.
#pragma once

#include "MainFrame.h"

#include "SettingsTestRegistry.h"
#include "SourceView.h"
#include "TranslatorApp.h"
#include "TranslatorDoc.h"

#include "ScopedEnv.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// What start-up shows outside the main window, kept for the checks.
class Dv3RecordingUi : public CAppUserInterface {
public:
    std::vector<QString> errors, informations;
    void ShowError(const QString& text) override { errors.push_back(text); }
    void EndProgram(int) override {}
    void ShowInformation(const QString& text) override { informations.push_back(text); }
    bool AskYesNo(const QString&) override { return true; }
    bool ShowHelp(const CString&, const CString&) override { return false; }
};

class Dv3EndToEnd : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
        const std::filesystem::path data(DATA_DIR);
        if (!std::filesystem::exists(data / "EngPol"))
            GTEST_SKIP() << "the data folder is not built: " << DATA_DIR;
        m_counters = std::make_unique<ScopedEnv>("DRAVOLIN_COUNTER_ROOT", (m_root + "/counters").c_str());
        CTranslatorApp::SetExeDirectoryForTesting(data.parent_path().string().c_str());
        StoreInt("SpeakWelcomeMessage", 0);
        StoreInt("HotKeyActive", 0);
        StoreInt("ShowSplashScreen", 0);
        StoreInt("LastDocumentOnStart", 0);
        CTranslatorDoc::ResetFirstNewDocumentForTesting();
        CChildFrame::ResetFirstWindowForTesting();
    }
    void TearDown() override
    {
        Stop();
        CTranslatorApp::SetExeDirectoryForTesting("");
        m_counters.reset();
        SettingsTestRegistry::TearDown();
    }

    void Start()
    {
        m_app = std::make_unique<CTranslatorApp>();
        SetTranslatorApp(m_app.get());
        m_app->SetUserInterface(&m_ui);
        ASSERT_TRUE(m_app->InitInstance({}));
        ASSERT_NE(m_app->GetMainFrame(), nullptr);
        m_app->WaitForEngine();
        QCoreApplication::processEvents();
    }
    void Stop()
    {
        if (!m_app)
            return;
        m_app->ExitInstance();
        SetTranslatorApp(nullptr);
        m_app.reset();
    }

    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    CChildFrame& Document()
    {
        CChildFrame* frame = Frame().GetActiveChildFrame();
        EXPECT_NE(frame, nullptr);
        return *frame;
    }
    CTextEditCtrl& SourceEdit() { return Document().GetSourcePane()->GetEdit(); }
    CTextEditCtrl& TranslationEdit() { return Document().GetTranslationPane()->GetEdit(); }
    // The source pane holds the text, with the caret in it.
    void PutSource(const QString& text)
    {
        SourceEdit().setPlainText(text);
        SourceEdit().setFocus();
        Document().GetSourcePane()->Activate();
        QCoreApplication::processEvents();
    }
    // F12 as the user presses it: the whole text is translated.
    void TranslateAll() { Frame().OnCommand(kCmdTranslateAll); }

    // Runs the action the next time the event loop turns during a translation.
    static void WhileTranslating(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    Dv3RecordingUi m_ui;
    std::unique_ptr<CTranslatorApp> m_app;
    std::unique_ptr<ScopedEnv> m_counters;
};
