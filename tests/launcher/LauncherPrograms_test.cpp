// The launcher's buttons start real programs: fake ones stand in for the
// installer on PATH and for the installed translator.
#include "LanguageDlg.h"
#include "LauncherApp.h"
#include "LauncherActions.h"
#include "LauncherDialogs.h"
#include "LauncherSystem.h"

#include "Registry.h"
#include "ScopedEnv.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QCoreApplication>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder holding a program folder for PATH, a CD folder, an installed
// folder and a registry. Buttons are then pressed on real dialogs, the shell scripts they start
// write down their arguments, and the test reads those files back.
class LauncherProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before a test builds a dialog, because Qt widgets need an application object to
        // exist.
        TestApp();
        char name[] = "/tmp/launcher_programs_XXXXXX";
        // mkdtemp overwrites the X characters in place, so the name must be a writable array and
        // is copied to m_dir only afterwards.
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
        fs::create_directories(m_dir + "/bin");
        fs::create_directories(m_dir + "/cd");
        fs::create_directories(m_dir + "/installed");
        platform::Registry::SetRoot((m_dir + "/registry").c_str());
        // The test's bin folder goes in front of the old PATH, so the fake setup is found first
        // while the usual programs can still be reached.
        m_path = std::make_unique<ScopedEnv>("PATH", (m_dir + "/bin:" + std::getenv("PATH")).c_str());
    }
    void TearDown() override
    {
        m_path.reset();
        platform::Registry::SetRoot(nullptr);
        // With an error_code, remove_all reports a failed deletion there instead of throwing out
        // of TearDown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    // A program that writes its arguments to <name>.args in the test folder.
    void FakeProgram(const std::string& path, const std::string& name)
    {
        std::ofstream out(path);
        // echo joins the arguments with spaces and ends the line, so a start without arguments
        // still leaves "\n". That differs from the empty text read when nothing was started.
        out << "#!/bin/sh\necho \"$@\" > '" << m_dir << "/" << name << ".args'\n";
        out.close();
        fs::permissions(path, fs::perms::owner_all);
    }
    // Polls every 20 ms until the file exists or waitMs has passed, so 3000 allows at most 150
    // sleeps. With 0 it reads at once, and a missing file gives an empty string.
    std::string Arguments(const std::string& name, int waitMs = 0)
    {
        const std::string file = m_dir + "/" + name + ".args";
        for (int waited = 0; !fs::exists(file) && waited < waitMs; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string m_dir;
    std::unique_ptr<ScopedEnv> m_path;
};

TEST_F(LauncherProgramsTest, MenuButtonsStartTheProgramsTheyName)
{
    FakeProgram(m_dir + "/bin/setup", "install");
    FakeProgram(m_dir + "/installed/DV", "run");
    FakeProgram(m_dir + "/installed/setup", "uninstall");
    platform::RegKey key;
    ASSERT_EQ(key.Create(platform::Hive::LocalMachine, kLauncherProductKey), platform::RegSuccess);
    ASSERT_EQ(key.SetStringValue(kDestinationPathValue, (m_dir + "/installed").c_str()), platform::RegSuccess);

    CLauncherDlg menu(LauncherSystem(), CString(m_dir + "/cd/"));
    std::vector<QString> messages;
    menu.showMessage = [&](const QString& text) { messages.push_back(text); };

    // Install asks for the kind of installation; the installer is not
    // beside the launcher: found on PATH.
    menu.runInstallType = [&] {
        // Stands in for the user's answer: the full installation is ticked and OnNext called
        // directly, so no dialog waits for input.
        CInstallTypeDlg type(LauncherSystem(), CString(m_dir + "/cd/"), &menu);
        type.showMessage = menu.showMessage;
        static_cast<QRadioButton*>(type.GetControl(IDC_INSTALL_FULL))->setChecked(true);
        type.OnNext();
    };
    menu.OnInstall();
    // Read without waiting, so the installer must have written its file by the time OnInstall
    // returns. The started translator gets up to three seconds below.
    EXPECT_EQ(Arguments("install"), "-force -type full\n");
    // Calling the handler directly spares the test from waiting for a real timer tick.
    menu.OnTimer(kCheckInstalledTimer);
    ASSERT_TRUE(menu.GetControl(IDC_RUN)->isEnabled());
    menu.OnUninstall();
    EXPECT_EQ(Arguments("uninstall"), "-uninstall\n");
    menu.OnRun();
    EXPECT_EQ(Arguments("run", 3000), "\n");
    EXPECT_TRUE(messages.empty());

    // With both scripts gone the same two buttons must each report one message, in the order they
    // are pressed.
    fs::remove(m_dir + "/bin/setup");
    fs::remove(m_dir + "/installed/setup");
    menu.OnInstall();
    menu.OnUninstall();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Nie znaleziono programu:"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].endsWith(QString::fromStdString(m_dir + "/installed/setup")));
}

TEST_F(LauncherProgramsTest, LanguageChoiceStartsThatLanguagesLauncherOrClosesWithoutOne)
{
    // Only the English folder is made, so the Polish button has nothing to start.
    fs::create_directories(m_dir + "/cd/Setup.en");
    FakeProgram(m_dir + "/cd/Setup.en/Start", "english");
    struct Row {
        const char* name;
        int button;
        const char* started; // "" when nothing is started
    };
    const Row rows[] = {{"english launcher there", IDC_ENGLISH, "english"}, {"polish folder missing", IDC_POLISH, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLanguageDlg dialog(LauncherSystem(), CString(m_dir + "/cd/"));
        // click() runs the connected slots before it returns, so the result can be checked on the
        // next line.
        dialog.GetButton(row.button)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the dialog closes either way";
        if (*row.started)
            EXPECT_EQ(Arguments(row.started, 3000), "\n");
    }
}

} // namespace
