// Tests of the launcher's logic: the command line, the language start and
// the menu dialogs' handlers, against a recording system.
#include "LauncherActions.h"
#include "LauncherApp.h"

#include "ScopedEnv.h"
#include "launcher/FakeLauncherSystem.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Writes what the launcher asks of its dialog as lines into a log it does not own. Sharing that
// log with the fake system puts dialog and system actions into one sequence, so a test can demand,
// for instance, that the menu is hidden before a program runs.
class RecordingHost : public ILauncherDialogHost
{
public:
    explicit RecordingHost(Log& log) : m_log(log) {}
    void HideDialog() override { m_log.push_back("hide"); }
    void ShowDialog() override { m_log.push_back("show"); }
    void MinimizeDialog() override { m_log.push_back("minimize"); }
    void RestoreDialog() override { m_log.push_back("restore"); }
    void CloseDialog() override { m_log.push_back("close"); }
    void EnableControl(int id, bool enable) override
    {
        m_log.push_back("enable " + std::to_string(id) + (enable ? " on" : " off"));
    }
    void ShowProblem(LauncherProblem problem, const CString& program) override
    {
        m_log.push_back(std::string(problem == LauncherProblem::ProgramMissing ? "missing " : "cannot start ") +
                        program.str());
    }

private:
    // A reference: the log must outlive the host.
    Log& m_log;
};

TEST(LauncherAppTest, BaseFolderFromCommandLine)
{
    struct Row
    {
        const char* name;
        const char* commandLine;
        const char* base; // "" : the program's own folder
    };
    // The folder is whatever follows "-path" and a blank, up to the end of the line, so blanks in
    // it need no quotes. Quotes are removed when present. Without the blank after it, "-path"
    // counts as not given.
    const Row rows[] = {
        {"no arguments", "", ""},
        {"quoted folder", "-path \"/media/cd/\"", "/media/cd/"},
        {"text before is ignored", "-x foo -path /media/cd/", "/media/cd/"},
        {"folder with blanks to the end", "-path /media/my cd/", "/media/my cd/"},
        {"backslashes read as separators", "-path \"D:\\cd\\\"", "D:/cd/"},
        {"no closing separator kept as written", "-path /media/cd", "/media/cd"},
        {"-path without its blank", "-path", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLauncherApp app;
        bool dialogRan = false;
        // False is the result in every row although the dialog ran, so it is no sign of failure;
        // dialogRan tells whether the dialog was shown.
        EXPECT_FALSE(app.InitInstance(row.commandLine, [&] { dialogRan = true; }));
        EXPECT_TRUE(dialogRan);
        EXPECT_EQ(app.GetGivenBaseDirectory().str(), row.base);
        // With no folder given, the base is the folder of the running test program, which differs
        // between machines. Only its closing separator can be checked; the launcher appends names
        // straight to the base and needs it.
        if (*row.base == '\0') {
            std::string base = app.GetBaseDirectory().str();
            ASSERT_FALSE(base.empty());
            EXPECT_EQ(base.back(), '/');
        }
    }
}

TEST(LauncherAppTest, JoinsArgumentsIntoCommandLine)
{
    const char* argv[] = {"Start", "-path", "/media/my cd/", nullptr};
    // The program name is dropped and the rest joined with blanks, without adding quotes. The
    // result can still be read back, because the folder runs to the end of the line.
    EXPECT_EQ(CLauncherApp::JoinCommandLine(3, argv).str(), "-path /media/my cd/");
    EXPECT_EQ(CLauncherApp::JoinCommandLine(1, argv).str(), "");
}

TEST(LauncherAppTest, LanguageChoiceStartsItsLauncher)
{
    struct Row
    {
        const char* name;
        const char* base;
        const LanguageChoice* choice;
        Log expected;
    };
    // A start changes into the language folder, passes the program its own path as first argument
    // and then restores the folder that was current before.
    const Row rows[] = {
        {"polish from the disc root", "/media/cd/", &kPolishChoice,
         {"cd /media/cd/Setup.pl/", "start /media/cd/Setup.pl/Start [/media/cd/Setup.pl/Start] in /media/cd/Setup.pl/",
          "cd /home/user"}},
        {"english", "/media/cd/", &kEnglishChoice,
         {"cd /media/cd/Setup.en/", "start /media/cd/Setup.en/Start [/media/cd/Setup.en/Start] in /media/cd/Setup.en/",
          "cd /home/user"}},
        // Without the closing separator the path is wrong and nothing starts.
        {"base without separator gives a wrong path", "/media/cd", &kPolishChoice, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLauncherSystem system;
        system.files = {"/media/cd/Setup.pl/Start", "/media/cd/Setup.en/Start"};
        // Base and folder name are put together as they are: "/media/cd" leads to
        // "/media/cdSetup.pl/Start", which is not in the table, so the result is -1.
        EXPECT_EQ(StartLanguageLauncher(system, row.base, *row.choice), row.expected.empty() ? -1 : 0);
        EXPECT_EQ(system.log, row.expected);
        // The current folder must be unchanged after a failed start as well as after a successful
        // one.
        EXPECT_EQ(system.cwd.str(), "/home/user");
    }
}

TEST(LauncherAppTest, ALanguageFolderMakesStartThatLanguagesMenu)
{
    // The result is compared by address: the function hands out the shared choice objects, or
    // nullptr. The closing separator is optional, but the folder name must match as a whole, so
    // "Setup.plx" is no language folder.
    EXPECT_EQ(LanguageOfLauncherFolder("/media/cd/Setup.pl/"), &kPolishChoice);
    EXPECT_EQ(LanguageOfLauncherFolder("/media/cd/Setup.en"), &kEnglishChoice);
    EXPECT_EQ(LanguageOfLauncherFolder("/media/cd/"), nullptr);
    EXPECT_EQ(LanguageOfLauncherFolder("/media/cd/Setup.plx/"), nullptr);
}

// Gives the menu tests one fake system and a host that share a log, starting with nothing
// installed and the current folder at /home/user.
class MenuTest : public ::testing::Test
{
protected:
    // Sets up what an installation leaves behind: the folder in the registry, written without a
    // closing separator, and the program in it. With programThere false only the registry value
    // exists, as when the files were deleted by hand.
    void Install(const char* folder, bool programThere, const char* program = "DV")
    {
        system.machine[std::string(kLauncherProductKey) + "|DestinationPath"] = folder;
        if (programThere)
            system.files.insert(std::string(folder) + "/" + program);
    }
    // The host writes into the same log as the system, so the order of both shows.
    FakeLauncherSystem system;
    // Must stay declared after system: members are initialized in the order of declaration, and
    // the host binds to system.log.
    RecordingHost host{system.log};
};

TEST_F(MenuTest, InstalledProgramCheck)
{
    struct Row
    {
        const char* name;
        const char* folder; // nullptr: no registry value
        bool programThere;
        const char* expected;
        // Rows that name no program get "DV".
        const char* program = "DV";
    };
    const Row rows[] = {
        {"not installed", nullptr, false, ""},
        {"value but no program", "/opt/dv", false, ""},
        {"installed", "/opt/dv", true, "/opt/dv/"},
        {"minimal installation: only the 3.2 translator", "/opt/dv", true, "/opt/dv/", "DV3"},
        {"empty value", "", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows use the fixture's one system, so the value and files of the row before have to
        // go first.
        system.machine.clear();
        system.files.clear();
        system.log.clear();
        if (row.folder)
            Install(row.folder, row.programThere, row.program);
        // The registry value alone is not enough; one of the programs must exist in that folder.
        // The result gains the closing separator the stored value lacks: "/opt/dv" becomes
        // "/opt/dv/".
        EXPECT_EQ(FindInstalledFolder(system).str(), row.expected);
        LauncherCheckInstalled(system, host);
        bool installed = *row.expected != '\0';
        // Controls 1001 and 1004 follow the installation and 1000 gets the opposite state, so 1000
        // is never enabled together with the other two.
        EXPECT_EQ(system.log, (Log{"enable 1001 " + std::string(installed ? "on" : "off"),
                                   "enable 1004 " + std::string(installed ? "on" : "off"),
                                   "enable 1000 " + std::string(installed ? "off" : "on")}));
    }
}

TEST_F(MenuTest, InstallChoosesTheKindOfInstallationAndComesBack)
{
    bool chosen = false;
    // The callback takes the place of the install-type dialog and logs nothing itself. What the
    // log fixes is that the menu hides first and is shown again at the end.
    LauncherInstallWithType(system, host, [&] { chosen = true; });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(system.log, (Log{"hide", "sleep 300", "sleep 300", "show"}));
}

TEST_F(MenuTest, ProgramsAreLookedForOnPathWhenNotBesideTheLauncher)
{
    // The empty entry between the two colons must not end the search: the program is in the folder
    // after it.
    ScopedEnv path("PATH", "/usr/local/bin::/opt/tools/bin");
    system.files.insert("/opt/tools/bin/setup");
    EXPECT_EQ(FindProgram(system, "/media/cd/", "setup").str(), "/opt/tools/bin/setup");
    // Now the program exists in both places, and the one beside the launcher must win over PATH.
    system.files.insert("/media/cd/setup");
    EXPECT_EQ(FindProgram(system, "/media/cd/", "setup").str(), "/media/cd/setup");
    EXPECT_EQ(FindProgram(system, "/media/cd/", "nothing").str(), "");
}

TEST_F(MenuTest, RunAndUninstallNeedTheInstalledProgram)
{
    // With nothing installed both handlers must return without any action; even hiding the menu
    // would show in the log.
    LauncherRun(system, host);
    LauncherUninstall(system, host);
    EXPECT_TRUE(system.log.empty());

    Install("/opt/dv", true, "DV3");
    system.files.insert("/opt/dv/setup");
    LauncherRun(system, host);
    EXPECT_EQ(system.log, (Log{"cd /opt/dv/", "start /opt/dv/DV3 [/opt/dv/DV3] in /opt/dv/", "sleep 300", "close"}));
    system.log.clear();
    // DV3 from the first Install is still in the table, so both programs are present here.
    Install("/opt/dv", true, "DV"); // both translators: edition 3.1's first, as the menu always did
    LauncherRun(system, host);
    EXPECT_EQ(system.log, (Log{"cd /opt/dv/", "start /opt/dv/DV [/opt/dv/DV] in /opt/dv/", "sleep 300", "close"}));

    system.log.clear();
    // LauncherRun closes the menu and does not change the folder back, so the current folder is
    // still /opt/dv/. It is reset here because the uninstall is expected to return to the folder
    // it started from.
    system.cwd = "/home/user";
    LauncherUninstall(system, host);
    // Unlike LauncherRun, this waits for the program ("run", not "start"), restores the folder and
    // shows the menu again.
    EXPECT_EQ(system.log, (Log{"hide", "sleep 500", "cd /opt/dv/",
                               "run /opt/dv/setup [/opt/dv/setup|-uninstall] in /opt/dv/", "cd /home/user",
                               "sleep 500", "show"}));
}

TEST_F(MenuTest, ExtrasAndTheirInstallers)
{
    bool ran = false;
    LauncherExtras(system, host, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(system.log, (Log{"hide", "sleep 500", "show"}));

    system.log.clear();
    ExtrasRunSetup(system, host, "/media/cd/", kSpeechSetup);
    // The file is looked for before anything else happens: if it is missing, the menu is not even
    // minimized and only the problem is reported.
    EXPECT_EQ(system.log, (Log{"missing /media/cd/../Extras/Speech/Setuppl.exe"}));
    system.files.insert("/media/cd/../Extras/Speech/Setuppl.exe");
    system.log.clear();
    ExtrasRunSetup(system, host, "/media/cd/", kSpeechSetup);
    // The menu is minimized here and not hidden, and the installer runs without a folder change,
    // hence "in /home/user".
    EXPECT_EQ(system.log,
              (Log{"minimize", "sleep 300",
                   "run /media/cd/../Extras/Speech/Setuppl.exe [/media/cd/../Extras/Speech/Setuppl.exe] in /home/user",
                   "sleep 300", "restore"}));
}

TEST_F(MenuTest, InstallTypeChoosesFolder)
{
    struct Row
    {
        const char* name;
        bool full;
        const char* drive;
        const char* expectedRun;
    };
    // A drive is passed on as its bare letter, so "C:" and "D" become "C" and "D". Without a drive
    // the -destdrive switch is left out altogether.
    const Row rows[] = {
        {"full", true, "C:",
         "run /cd/Setup.max/setup [/cd/Setup.max/setup|-force|-destdrive|C] in /cd/Setup.max/"},
        {"minimal", false, "D",
         "run /cd/Setup.min/setup [/cd/Setup.min/setup|-force|-destdrive|D] in /cd/Setup.min/"},
        {"no drive", false, "", "run /cd/Setup.min/setup [/cd/Setup.min/setup|-force] in /cd/Setup.min/"},
    };
    system.files.insert("/cd/Setup.max/setup");
    system.files.insert("/cd/Setup.min/setup");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.log.clear();
        InstallTypeNext(system, host, "/cd/", row.full, "setup", row.drive);
        std::string folder = row.full ? "/cd/Setup.max/" : "/cd/Setup.min/";
        // The dialog hides while setup runs and closes afterwards. The folder is restored in
        // between, so the next row starts from /home/user again without a reset.
        EXPECT_EQ(system.log, (Log{"hide", "sleep 300", "cd " + folder, row.expectedRun, "cd /home/user", "close"}));
    }
    // One installer for both kinds: it is told which.
    system.files = {"/cd/setup"};
    system.log.clear();
    InstallTypeNext(system, host, "/cd/", false, "setup", "");
    EXPECT_EQ(system.log, (Log{"hide", "sleep 300", "cd /cd/", "run /cd/setup [/cd/setup|-force|-type|minimal] in /cd/",
                               "cd /home/user", "close"}));
}

TEST(OpenCommandTest, CutAtPlaceholder)
{
    struct Row
    {
        const char* name;
        const char* command;
        const char* cut;
    };
    // The quoted placeholder is searched for first, over the whole command, and the bare one only
    // if there is none. That is why "player %1 \"%1\"" keeps its first %1. Whatever follows the
    // cut, such as -x, is lost.
    const Row rows[] = {
        {"quoted placeholder", "\"/usr/bin/player\" \"%1\" -x", "\"/usr/bin/player\" "},
        {"bare placeholder", "player %1", "player "},
        {"quoted before bare", "player %1 \"%1\"", "player %1 "},
        {"no placeholder", "player -play", "player -play"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CutOpenCommand(row.command).str(), row.cut);
    }
    // Quotes hold a path with blanks together, two blanks separate like one, and a pair of empty
    // quotes still counts as an argument.
    EXPECT_EQ(SplitCommandLine("\"/usr/my bin/player\"  -x \"\""),
              (std::vector<CString>{"/usr/my bin/player", "-x", ""}));
}

TEST(OpenCommandTest, ProductVideo)
{
    const std::string video = "/cd/../Extras/Gelmirot.avi";
    struct Row
    {
        const char* name;
        bool exists;
        bool shellOpens;
        bool registered;
        bool result;
        Log expected;
    };
    // The order of attempts is file check, desktop, registered player. A missing file stops it
    // before the desktop is asked, although that row's desktop would open it; the registry is used
    // only after the desktop has refused.
    const Row rows[] = {
        {"missing file", false, true, true, false, {}},
        {"desktop opens it", true, true, true, true, {"open " + video}},
        {"registered player", true, false, true, true,
         {"open " + video, "start /usr/bin/player [/usr/bin/player|" + video + "] in /home/user"}},
        {"nothing registered", true, false, false, false, {"open " + video}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLauncherSystem system;
        if (row.exists)
            system.files.insert(video);
        system.shellOpens = row.shellOpens;
        if (row.registered) {
            // The player is found in two steps: the extension gives a class name, and the class
            // gives the open command. That command is cut at its placeholder and the video's path
            // added as the last argument.
            system.classes[".avi"] = "AVIFile";
            system.classes["AVIFile\\shell\\open\\command"] = "/usr/bin/player \"%1\"";
        }
        EXPECT_EQ(OpenProductVideo(system, "/cd/", "Gelmirot.avi"), row.result);
        EXPECT_EQ(system.log, row.expected);
    }
}

TEST(ShowcaseTest, SelectionChangesOnlyOnAnotherProduct)
{
    // Select returns true only if the selection changes, so picking the same product twice gives
    // true, then false. Products are recognized by their button text, including the ampersand; a
    // text that is no product, like the back button's, gives false. Before the first choice the
    // index is -1.
    CShowcaseSelection selection;
    EXPECT_EQ(selection.GetSelected(), -1);
    EXPECT_TRUE(selection.Select("&Gelmirot"));
    EXPECT_FALSE(selection.Select("&Gelmirot"));
    EXPECT_EQ(selection.GetSelected(), 1);
    EXPECT_FALSE(selection.Select("&Wróć"));
    EXPECT_TRUE(selection.Select("&Dravolin 3"));
    EXPECT_EQ(selection.GetSelected(), 0);
}

} // namespace
