// Registry lines, program groups with their desktop entries, disk space.
#include "RegistryEntries.h"

#include "InstallerTestSupport.h"

#include <memory>

using namespace installer;
using platform::Hive;
using platform::RegKey;

namespace {

// Tests how a description is turned into registry values, program groups and system checks, and
// how these are removed again. A test builds the description in memory with LoadInfText, passes it
// to the installer function and then reads the result back through RegKey or from the files below
// the test folder. InfPtr frees the description through FreeInfFile even when an ASSERT leaves the
// test early. The disk and multimedia tests need no test folder and use plain TEST; the multimedia
// test replaces the global SystemMediaQuery and has to put it back.
struct InfDeleter {
    void operator()(InfFile* f) const { FreeInfFile(f); }
};
using InfPtr = std::unique_ptr<InfFile, InfDeleter>;

// Opens with read access instead of Create, so that asking does not make the key. A failure of
// whatever kind counts as absent.
bool KeyExists(Hive hive, const char* path)
{
    RegKey k;
    return k.Open(hive, path, platform::RegRead) == platform::RegSuccess;
}

} // namespace

class RegistryEntriesTest : public InstallerTest {};

TEST_F(RegistryEntriesTest, AddRegValueKinds)
{
    // The fourth field picks the type: 1 stores 42 as a number, an empty field or 0 stores text.
    // Hive names are accepted in lower case too. The last two lines, with an unknown hive and with
    // an empty path, are passed over and the result is still 0.
    InfPtr inf(LoadInfText("[Run]\nAddReg = R\n[R]\n"
                           "HKLM,Software\\Maker\\Prod,Num,1,42\n"
                           "hkcu,Software\\Maker\\Prod,Text,,42\n"
                           "HKLM,Software\\Maker\\Prod,,0,default\n"
                           "HKXX,Software\\Bad,Name,0,1\n"
                           "HKLM,,Name,0,1\n",
                           nullptr));
    ASSERT_EQ(ApplyRegSection(inf.get(), "Run"), 0);
    RegKey k;
    ASSERT_EQ(k.Open(Hive::LocalMachine, "Software\\Maker\\Prod", platform::RegRead), platform::RegSuccess);
    DWORD n = 0;
    EXPECT_EQ(k.QueryDWORDValue("Num", n), platform::RegSuccess);
    EXPECT_EQ(n, 42u);
    CString s;
    // An empty value name stands for the default value of the key, written by the third line of
    // [R].
    EXPECT_EQ(k.QueryStringValue("", s), platform::RegSuccess);
    EXPECT_STREQ(s.GetString(), "default");
    RegKey u;
    ASSERT_EQ(u.Open(Hive::CurrentUser, "Software\\Maker\\Prod", platform::RegRead), platform::RegSuccess);
    EXPECT_EQ(u.QueryStringValue("Text", s), platform::RegSuccess);
    EXPECT_STREQ(s.GetString(), "42");
    EXPECT_FALSE(KeyExists(Hive::LocalMachine, "Software\\Bad"));
}

TEST_F(RegistryEntriesTest, DeletionsComeBeforeAdditions)
{
    RegKey old;
    // The keys are nested to different depths, and c gets a value as well, so the deletion has to
    // go down the whole tree.
    ASSERT_EQ(old.Create(Hive::LocalMachine, "Software\\M\\P\\a\\a1"), platform::RegSuccess);
    ASSERT_EQ(old.Create(Hive::LocalMachine, "Software\\M\\P\\b\\b1\\b2"), platform::RegSuccess);
    ASSERT_EQ(old.Create(Hive::LocalMachine, "Software\\M\\P\\c"), platform::RegSuccess);
    old.SetStringValue("v", "x");
    old.Close();
    // The addition is written first in the file but applied after the deletion.
    InfPtr inf(LoadInfText("[Run]\nAddReg = Add\nDelReg = Del\n[Add]\nHKLM,Software\\M\\P,New,1,7\n"
                           "[Del]\nHKLM,Software\\M\\P\n",
                           nullptr));
    ApplyRegSection(inf.get(), "Run");
    EXPECT_FALSE(KeyExists(Hive::LocalMachine, "Software\\M\\P\\a"));
    EXPECT_FALSE(KeyExists(Hive::LocalMachine, "Software\\M\\P\\b"));
    RegKey k;
    ASSERT_EQ(k.Open(Hive::LocalMachine, "Software\\M\\P", platform::RegRead), platform::RegSuccess);
    DWORD v = 0;
    EXPECT_EQ(k.QueryDWORDValue("New", v), platform::RegSuccess);
    EXPECT_EQ(v, 7u);
    // Both start at 9 so that a count left untouched cannot pass for 0. No subkeys also proves
    // that c is gone, which is not asked for by name.
    DWORD subKeys = 9, values = 9;
    k.QueryInfo(&subKeys, &values);
    EXPECT_EQ(subKeys, 0u);
    // An empty path would mean the hive itself with everything below it, so it is refused.
    EXPECT_EQ(DeleteRegTree(Hive::LocalMachine, ""), platform::RegBadPath);
}

TEST_F(RegistryEntriesTest, ProgramGroupAndShortcuts)
{
    // Shortcut1 needs an existing target to get its link; "nothere" is deliberately not made.
    Write("inst/prog", "#!/bin/sh\n");
    std::string text = "[InstallerSetup]\nProgramGroup = Suite\n"
                       "Shortcut1 = Run It,prog,-x,The program,icon.png,0\n"
                       "Shortcut2 = Missing,nothere\n"
                       "Shortcut3 = Escape,..\\..\\bin\\sh\n";
    InfPtr inf(LoadInfText(text, nullptr));
    // An older link of a missing target is deleted.
    Write("programs/Suite/Missing.desktop", "old");
    ScriptedPrompt prompt;
    CreateProgramGroup(&prompt, inf.get(), Path("inst"), m_env);
    EXPECT_TRUE(prompt.texts.empty());
    std::string link = Read(Path("programs/Suite/Run It.desktop"));
    // Only the program path is inside the quotes, so blanks in it do not split it, while -x stays
    // a separate argument.
    EXPECT_NE(link.find("Exec=\"" + Path("inst/prog") + "\" -x\n"), std::string::npos);
    EXPECT_NE(link.find("Comment=The program\n"), std::string::npos);
    EXPECT_NE(link.find("Path=" + Path("inst") + "\n"), std::string::npos);
    EXPECT_FALSE(Exists("programs/Suite/Missing.desktop"));
    EXPECT_FALSE(Exists("programs/Suite/Escape.desktop"));

    RemoveProgramGroup(inf.get(), Path("inst"), m_env);
    EXPECT_FALSE(Exists("programs/Suite"));
    // Removal stops at the group's own folder; the programs folder above it belongs to other
    // groups too.
    EXPECT_TRUE(Exists("programs"));
}

TEST_F(RegistryEntriesTest, FailedGroupIsReportedOnce)
{
    // A plain file in the place of "Blocked" makes it impossible to create "Blocked/Sub" below it.
    Write("programs/Blocked", "a file where the group folder should be");
    InfPtr inf(LoadInfText("[InstallerSetup]\nProgramGroup = Blocked\\Sub\nShortcut1 = A,b\n", nullptr));
    ScriptedPrompt prompt;
    CreateProgramGroup(&prompt, inf.get(), Path("inst"), m_env);
    // ASSERT, because texts[0] below must exist. The shortcut in the description adds no second
    // message.
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.texts[0], "[1234] Creating of program group failed");
}

TEST(DiskSpace, FreeBytesMustExceedTheNeed)
{
    struct Row {
        const char* name;
        std::uint64_t freeBytes, megabytes;
        bool enough;
    };
    // The comparison is strict: for 3 megabytes 3145728 free bytes are refused and 3145729 are
    // enough. With a need of 0 a single free byte will do.
    const Row rows[] = {{"exactly the need", 3 * 1048576ULL, 3, false},
                        {"one byte more", 3 * 1048576ULL + 1, 3, true},
                        {"nothing needed", 1, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HasMoreFreeBytes(row.freeBytes, row.megabytes), row.enough);
    }
    // A folder not made yet is measured on its nearest existing parent.
    EXPECT_TRUE(CheckDiskSpace("/tmp/not/made/yet", 0));
    // 2^40 megabytes are 2^60 bytes, which still fits in 64 bits but is more than a real /tmp has
    // free.
    EXPECT_FALSE(CheckDiskSpace("/tmp", 1ULL << 40));
}

TEST(SystemChecks, MultimediaChecksAskTheSystem)
{
    struct Row {
        const char* name;
        const char* keys;
        SystemMedia media;
        bool directX, codec;
    };
    // The media pair holds framework first and decoder second. A check whose key is missing passes
    // whatever the system has, as the first row shows with both absent.
    const Row rows[] = {
        {"nothing asked", "", {false, false}, true, true},
        {"framework asked and present", "DirectXVersion = 7\n", {true, false}, true, true},
        {"framework asked and missing", "DirectXVersion = 7\n", {false, false}, false, true},
        {"decoder asked and present", "AviDecoder = 1\n", {true, true}, true, true},
        {"decoder asked and missing", "AviDecoder = 1\n", {true, false}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The lambda refers to an element of the local rows, so it must not outlive this test.
        SystemMediaQuery() = [&row] { return row.media; };
        InfFile* inf = LoadInfText(std::string("[InstallerSetup]\n") + row.keys, nullptr);
        EXPECT_EQ(GetDirectXVersion(inf), row.directX);
        EXPECT_EQ(IsVideoCodecInstalled(inf), row.codec);
        FreeInfFile(inf);
    }
    // The query is global; left in place, it would answer later callers from a table that no
    // longer exists.
    SystemMediaQuery() = QuerySystemMedia;
    // Without DirectXPath the set-up has nothing to run; a missing program fails.
    InfFile* inf = LoadInfText("[InstallerSetup]\nDirectXPath = /nonexistent/dxsetup\n", nullptr);
    EXPECT_FALSE(InstallDirectX(inf));
    FreeInfFile(inf);
}
