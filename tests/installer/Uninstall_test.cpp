// The uninstall section runner, the maker's key clean-up and the install
// flow's rollback.
#include "Uninstall.h"

#include "InstallFlow.h"
#include "InstallerTestSupport.h"
#include "RegistryEntries.h"

using namespace installer;
using platform::Hive;
using platform::RegKey;

// Holds what the uninstall tests hand to the installer functions: the run state, the options and a
// prompt with scripted answers. The loaded script hangs on m_options.inf and belongs to the
// fixture, so a test assigns it there and leaves the last one to TearDown; a test that loads one
// per row has to free the previous one itself.
class UninstallTest : public InstallerTest {
protected:
    void TearDown() override
    {
        // The row loops also call this on their first pass, before a script has been loaded, so it
        // has to accept the initial value of m_options.inf.
        FreeInfFile(m_options.inf);
        InstallerTest::TearDown();
    }
    SetupRunState m_state;
    SetupOptions m_options;
    ScriptedPrompt m_prompt;
};

TEST(UninstallArguments, SecondPhaseCommandLine)
{
    // The folder goes in as "/opt/prod/" and must come out as "/opt/prod", without its closing
    // separator.
    EXPECT_EQ(SecondPhaseArguments("/opt/prod/", "UnAll", "EN"),
              (std::vector<std::string>{"-uninstallpath", "/opt/prod", "-section", "UnAll", "-lang", "EN"}));
}

TEST_F(UninstallTest, SectionRemovesFilesRegistryAndEmptyMakerKey)
{
    Write("inst/a.txt", "a");
    Write("inst/Data/b.txt", "b");
    // Maker\Prod and Other\Prod are both deleted by the script. Only Maker is the Vendor, and
    // Other still holds Second, so the two parents must end differently.
    for (const char* path : {"Software\\Maker\\Prod", "Software\\Other\\Prod", "Software\\Other\\Second"}) {
        RegKey k;
        ASSERT_EQ(k.Create(Hive::LocalMachine, path), platform::RegSuccess);
    }
    RegKey user;
    ASSERT_EQ(user.Create(Hive::CurrentUser, "Software\\Maker"), platform::RegSuccess);
    user.SetStringValue("Left", "x"); // values do not keep the key
    // F is resolved through DestinationDirs, while the T entry carries its folder in the line
    // itself. Both must land in the folder passed to RunUninstallSection, here inst.
    m_options.inf = LoadInfText("[InstallerSetup]\nVendor = Maker\n[Un]\nDelFiles = F\nDelTree = T\nDelReg = R\n"
                                "[DestinationDirs]\nF = %65600%\n[F]\na.txt\n[T]\n%65600%Data\n"
                                "[R]\nHKLM,Software\\Maker\\Prod\nHKLM,Software\\Other\\Prod\n",
                                nullptr);
    CountingProgress progress;
    EXPECT_EQ(RunUninstallSection(Path("inst"), m_options.inf, &progress, "Un", m_options, m_env, &m_prompt), 1);
    EXPECT_FALSE(Exists("inst/a.txt"));
    EXPECT_FALSE(Exists("inst/Data"));
    RegKey probe;
    // DelReg names only Software\Maker\Prod. The parent key disappears because it is the Vendor's
    // and has become empty, and the same clean-up reaches the current user's hive, which the
    // script never mentions.
    EXPECT_NE(probe.Open(Hive::LocalMachine, "Software\\Maker", platform::RegRead), platform::RegSuccess);
    EXPECT_NE(probe.Open(Hive::CurrentUser, "Software\\Maker", platform::RegRead), platform::RegSuccess);
    EXPECT_EQ(probe.Open(Hive::LocalMachine, "Software\\Other\\Second", platform::RegRead), platform::RegSuccess);
}

TEST_F(UninstallTest, SecondPhaseWithoutSectionIsRefused)
{
    // The script has no section to run and m_state is left at its defaults. Passing a folder
    // selects the second phase, which must then give up with -1 before it deletes a file.
    m_options.inf = LoadInfText("[InstallerSetup]\nWindowTitle = S\n", nullptr);
    Write("inst/a.txt", "a");
    EXPECT_EQ(Uninstall(Path("inst"), m_state, m_options, m_env, &m_prompt, nullptr), -1);
    EXPECT_TRUE(Exists("inst/a.txt"));
}

TEST_F(UninstallTest, FlowInstallsAndRollsBackAFailedCopy)
{
    struct Row {
        const char* name;
        bool sourcePresent;
        int copyResult;
        const char* status;
    };
    // In the failing row one.txt exists and two.txt does not, so the copy breaks after a file that
    // could be copied. That gives the rollback something to remove.
    const Row rows[] = {{"success", true, 0, "done"}, {"failed copy", false, -1, "failed"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows use the same folders and key. Without this reset the files and the key of the
        // successful row could satisfy or spoil the checks of the next one.
        fs::remove_all(Path("src"));
        fs::remove_all(Path("inst"));
        DeleteRegTree(Hive::LocalMachine, "Software\\FlowMaker");
        Write("src/one.txt", "1");
        if (row.sourcePresent)
            Write("src/two.txt", "2");
        FreeInfFile(m_options.inf);
        // The expected status texts are the second and third entries of Messages, so their order
        // matters. UnInstall1 lists the same F that Install1 copies, which covers one.txt when the
        // copy is undone.
        m_options.inf = LoadInfText("[InstallerSetup]\nMessages = copying,done,failed,nospace,restart,cancelled\n"
                                    "[Install1]\nCopyFiles = F\nAddReg = R\n[DestinationDirs]\nF = %65600%\n"
                                    "[F]\none.txt\ntwo.txt\n[R]\nHKLM,Software\\FlowMaker\\P,Path,0,%65600%\n"
                                    "[UnInstall1]\nDelFiles = F\n",
                                    nullptr);
        m_state.sourceFolder = m_state.secondFolder = Path("src");
        InstallFlowResult r = RunInstallFlow(m_state, m_options, m_env, Path("inst"), 0, nullptr, nullptr);
        EXPECT_EQ(r.copyResult, row.copyResult);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.rolledBack, !row.sourcePresent);
        EXPECT_EQ(Exists("inst/one.txt"), row.sourcePresent);
        RegKey k;
        // UnInstall1 has no DelReg line, so after a failed copy the key must be absent without the
        // script asking for its removal.
        EXPECT_EQ(k.Open(Hive::LocalMachine, "Software\\FlowMaker\\P", platform::RegRead) == platform::RegSuccess,
                  row.sourcePresent);
        if (row.sourcePresent) {
            CString path;
            k.QueryStringValue("Path", path);
            EXPECT_EQ(std::string(path.GetString()), Path("inst"));
        }
    }
}

TEST_F(UninstallTest, FirstPhaseStopsBeforeTouchingAnything)
{
    struct Row {
        const char* name;
        bool recordSection;
        bool confirm;
    };
    // Each row blocks one condition only: the first would be confirmed but has no section
    // recorded, the second has the section but is declined. The order counts, because the product
    // key survives a row and a recorded value would still be there for the next.
    const Row rows[] = {{"section not recorded", false, true}, {"declined", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RegKey product;
        ASSERT_EQ(product.Create(Hive::LocalMachine, "Software\\Maker\\Prod"), platform::RegSuccess);
        if (row.recordSection)
            product.SetStringValue("UninstallSection", "Un");
        FreeInfFile(m_options.inf);
        // The section Un would delete the product key, so finding that key afterwards proves the
        // section did not run.
        m_options.inf = LoadInfText("[InstallerSetup]\nProductKey = Software\\Maker\\Prod\n"
                                    "UnInstallMsgs = \"Remove it?\",OK,Cancel,Removed,Removing,Not recorded,\n"
                                    "[Un]\nDelReg = R\n[R]\nHKLM,Software\\Maker\\Prod\n",
                                    nullptr);
        m_state = SetupRunState();
        m_prompt.confirmAnswer = row.confirm;
        // An empty folder starts the first phase, which has to find the section through ProductKey
        // in the registry.
        EXPECT_EQ(Uninstall("", m_state, m_options, m_env, &m_prompt, nullptr), -1);
        RegKey probe;
        EXPECT_EQ(probe.Open(Hive::LocalMachine, "Software\\Maker\\Prod", platform::RegRead), platform::RegSuccess);
        // The prompt keeps its texts across rows, so back() is the latest one; on an empty list
        // back() would be undefined, hence the ASSERT.
        ASSERT_FALSE(m_prompt.texts.empty());
        EXPECT_EQ(m_prompt.texts.back(), row.recordSection ? "Remove it?" : "Not recorded");
    }
}
