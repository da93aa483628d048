// Command line and the reading of InstallerSetup at start-up.
#include "SetupConfig.h"

#include "InstallerTestSupport.h"

#include <memory>

using namespace installer;

// Checks how the command line and the [InstallerSetup] keys together fill one SetupRunState and
// one SetupOptions. SplitCommandLine cuts the text into words, ParseCommandLine stores the
// switches, and ReadInstallerSetup then adds the keys. ReadSetup keeps this order, because keys
// such as AutoExit depend on flags set by the switches. In these tests the reading gives 0 to go
// on, 1 when the product's own folder is opened instead and -1 when set-up cannot continue.
TEST(SetupCommandLine, SplitAndApply)
{
    EXPECT_EQ(SplitCommandLine("a \"b c\"\td  "), (std::vector<std::string>{"a", "b c", "d"}));
    struct Row {
        const char* name;
        const char* line;
        int mode;
        unsigned flags;
        const char* folder;
        const char* strings;
        const char* section;
    };
    // Uninstalling sets mode -1 and its second phase -2. "-lang EN" becomes the section name
    // "StringsEN", switches may be in capitals, and the unknown -bogus changes nothing.
    const Row rows[] = {
        {"nothing", "", 0, 0, "", "", ""},
        {"uninstall", "-UNINSTALL", -1, 0, "", "", ""},
        {"second phase", "-uninstallpath \"/opt/a b\" -section Un1 -lang EN", -2, 0, "/opt/a b", "StringsEN", "Un1"},
        {"force and autorun", "-force -autorun", 0, kFlagForce | kFlagAutorun, "", "", ""},
        {"path", "-path /media/cd -bogus", 0, 0, "/media/cd", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetupRunState state;
        SetupOptions options;
        ParseCommandLine(SplitCommandLine(row.line), state, options);
        EXPECT_EQ(state.mode, row.mode);
        EXPECT_EQ(state.flags, row.flags);
        // Both folder switches, -path and -uninstallpath, fill the second folder and the source
        // folder alike.
        EXPECT_EQ(state.secondFolder, row.folder);
        EXPECT_EQ(state.sourceFolder, row.folder);
        EXPECT_EQ(options.stringsSection, row.strings);
        EXPECT_EQ(options.runSection, row.section);
    }
}

class SetupConfigTest : public InstallerTest {
protected:
    // The second folder is set after parsing, so it replaces a folder given in args. The old
    // m_options.inf is overwritten without being freed: a test that reads twice must free it in
    // between.
    int ReadSetup(const std::string& text, const char* args = "", const char* strings = nullptr)
    {
        ParseCommandLine(SplitCommandLine(args), m_state, m_options);
        m_options.inf = LoadInfText(text, strings);
        m_state.secondFolder = Path("src");
        return ReadInstallerSetup(m_state, m_options, m_env, &m_prompt, nullptr, {Path("media")});
    }
    // Frees the description, then calls the base version explicitly; without that call the
    // registry root and the test folder would stay behind.
    void TearDown() override
    {
        FreeInfFile(m_options.inf);
        InstallerTest::TearDown();
    }
    SetupRunState m_state;
    SetupOptions m_options;
    ScriptedPrompt m_prompt;
};

TEST_F(SetupConfigTest, KeysOfInstallerSetup)
{
    ASSERT_EQ(ReadSetup("[InstallerSetup]\nProgramPath = Maker\\Prod\nSizes = 100,250,0,300\nNoStart =\n"
                        "GetDirOn =\nCommandLine = prog\nMsgAnswer = Tak,Nie,OK,Anuluj,Ponow\nWindowTitle = Setup\n"),
              0);
    // The list of sizes ends at the first 0, so the 300 after it is dropped.
    EXPECT_EQ(m_state.sizes, (std::vector<long>{100, 250}));
    // The test registry holds no ProgramFilesDir, so the folder comes from m_env; the backslash of
    // ProgramPath becomes a slash.
    EXPECT_EQ(m_options.defaultFolder, m_env.programFiles + "/Maker/Prod");
    // NoStart and GetDirOn have no value: the presence of the key is enough to set the flag.
    EXPECT_EQ(m_state.flags, kFlagNoStart | kFlagGetDirOn);
    EXPECT_EQ(m_state.startProgram, "prog");
    EXPECT_EQ(m_options.answers[4], "Ponow");
    EXPECT_EQ(m_state.sourceFolder, Path("src"));
}

TEST_F(SetupConfigTest, ProgramFilesFromRegistryAndEmptyProgramPath)
{
    platform::RegKey k;
    ASSERT_EQ(k.Create(platform::Hive::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
              platform::RegSuccess);
    // The registry value goes before m_env.programFiles. Without a ProgramPath only the base and
    // its slash remain.
    k.SetStringValue("ProgramFilesDir", "/opt");
    ASSERT_EQ(ReadSetup("[InstallerSetup]\nWindowTitle = S\n"), 0);
    EXPECT_EQ(m_options.defaultFolder, "/opt/");
}

TEST_F(SetupConfigTest, ForceInstallClearsAutorun)
{
    platform::RegKey k;
    // The existing ProductKey is what makes the product count as installed.
    ASSERT_EQ(k.Create(platform::Hive::LocalMachine, "Software\\Maker\\Prod"), platform::RegSuccess);
    const char* text = "[InstallerSetup]\nProductKey = Software\\Maker\\Prod\nAutoExit =\n";
    // Installed, AutoExit and autorun: the product's folder is opened instead.
    EXPECT_EQ(ReadSetup(text, "-autorun"), 1);
    EXPECT_TRUE(m_state.openOwnFolder);
    SetupRunState fresh;
    // Flags and openOwnFolder of the first reading must not reach the second, which is to show the
    // effect of ForceInstall alone.
    m_state = fresh;
    FreeInfFile(m_options.inf);
    EXPECT_EQ(ReadSetup(std::string(text) + "ForceInstall =\n", "-autorun"), 0);
    EXPECT_EQ(m_state.flags & kFlagAutorun, 0u);
    EXPECT_FALSE(m_state.openOwnFolder);
}

TEST_F(SetupConfigTest, MissingDescriptionAndSection)
{
    // No description at all is an error, while a description without [InstallerSetup] is accepted
    // and gives 0.
    m_options.inf = nullptr;
    EXPECT_EQ(ReadInstallerSetup(m_state, m_options, m_env, &m_prompt, nullptr), -1);
    EXPECT_EQ(ReadSetup("[Other]\n"), 0);
}

TEST_F(SetupConfigTest, InstallCDFoundByLabel)
{
    // A folder named like the label plays the mounted disc. The label is matched without regard to
    // case, and the folder found becomes the source in place of "src".
    fs::create_directories(Path("media/PRODUCT_CD"));
    ASSERT_EQ(ReadSetup("[InstallerSetup]\nInstallCD = product_cd,Insert the disc\n"), 0);
    EXPECT_EQ(m_state.sourceFolder, Path("media/PRODUCT_CD/"));
    EXPECT_EQ(m_options.secondSection, "Update");
}

TEST_F(SetupConfigTest, InstallCDNeverFound)
{
    // No folder matches NOPE and the user declines, so the search ends after one question.
    m_prompt.confirmAnswer = false;
    EXPECT_EQ(ReadSetup("[InstallerSetup]\nInstallCD = NOPE,Insert the disc\n"), -1);
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], "Insert the disc");
}

TEST_F(SetupConfigTest, LanguageCodeAndAvoidLock)
{
    // The first name is the lock that set-up takes itself, the second the lock of a program that
    // must not be running.
    ASSERT_EQ(ReadSetup("[InstallerSetup]\nAvoidMutex = OwnInstallerLockT,OtherProgLockT\nAvoidMsg = Close it\n",
                        "-lang EN"),
              0);
    EXPECT_EQ(LanguageCode(m_options), "EN");
    EXPECT_TRUE(m_options.ownMutex.IsHeld());
    EXPECT_TRUE(IsNamedLockHeld("OwnInstallerLockT"));
    // Set-up's own lock is held here and does not count as a reason to stop.
    EXPECT_FALSE(CheckAvoided(m_options, &m_prompt));
    NamedLock other;
    // Once the second lock is held, even by this same process, CheckAvoided reports it and shows
    // AvoidMsg.
    ASSERT_TRUE(other.TryAcquire("OtherProgLockT"));
    EXPECT_TRUE(CheckAvoided(m_options, &m_prompt));
    EXPECT_EQ(m_prompt.texts.back(), "Close it");
}
