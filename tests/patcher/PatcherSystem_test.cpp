// System layer of the patcher: product-key values, access rights, drives
// and file tests.
#include "PatcherSystem.h"

#include "PatcherTestFiles.h"

#include "Registry.h"

#include <sys/stat.h>

namespace {

// Checks the system helpers partly against replaced state: the registry root is a temporary
// folder, and a test can supply its own drive list. File modes and the in-use test run against the
// real file system. Both replacements are shared state, so TearDown removes them.
class PatcherSystemTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Registry::SetRoot(m_reg.path().c_str()); }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        SetDriveListForTesting({});
    }
    TempDir m_reg;
};

TEST_F(PatcherSystemTest, ProductKeyValues)
{
    const char* key = "SOFTWARE\\Korvalen\\Dravolin 3";
    char buf[8] = {};
    EXPECT_EQ(WriteHklmString(key, "Patch", "3.2"), platform::RegNotFound) << "the key is never created";
    EXPECT_EQ(ReadHklmString(key, "Patch", buf, sizeof buf), platform::RegNotFound);

    platform::RegKey k;
    ASSERT_EQ(k.Create(platform::Hive::LocalMachine, key), platform::RegSuccess);
    EXPECT_EQ(WriteHklmString(key, "Patch", "3.2"), 0);
    EXPECT_EQ(ReadHklmString(key, "Patch", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "3.2");
    // The path does not fit the 8 bytes of buf, so writing works but reading reports RegMoreData;
    // "3.2" needs only 4 with its terminator.
    EXPECT_EQ(WriteHklmString(key, "DestinationPath", "/a/long/installation/folder"), 0);
    EXPECT_EQ(ReadHklmString(key, "DestinationPath", buf, sizeof buf), platform::RegMoreData);
}

TEST_F(PatcherSystemTest, GrantAccessMakesTheTreeWritable)
{
    TempDir dir;
    WriteText(dir / "inst/sub/f.txt", "x");
    chmod((dir / "inst/sub/f.txt").c_str(), 0444);
    chmod((dir / "inst/sub").c_str(), 0555);
    EXPECT_EQ(GrantAccessTree((dir / "inst").c_str()), 0);
    struct stat st;
    ASSERT_EQ(stat((dir / "inst/sub/f.txt").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    ASSERT_EQ(stat((dir / "inst/sub").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_EQ(GrantAccessTree((dir / "none").c_str()), 1);
    // On a missing path the two calls differ: GrantAccessTree returns 1, this one true, so its
    // result does not tell whether the path exists.
    EXPECT_TRUE(GrantEveryoneAccess((dir / "none").c_str()));
}

TEST_F(PatcherSystemTest, FindCdDrive)
{
    // The first drive has the label but is fixed, the second is a CD-ROM with another label. The
    // third fits and wins over the fourth by order alone.
    SetDriveListForTesting([] {
        return std::vector<DriveInfo>{{DriveInfo::Fixed, "/", "DV31"},
                                      {DriveInfo::CdRom, "/media/cd/", "OTHER"},
                                      {DriveInfo::Remote, "/net/share/", "dv31"},
                                      {DriveInfo::CdRom, "/media/dv31/", "DV31"}};
    });
    EXPECT_EQ(FindCdDrive("DV31"), "/net/share/") << "first CD-ROM or remote volume, case ignored";
    EXPECT_EQ(FindCdDrive("NONE"), "");
}

TEST_F(PatcherSystemTest, FileTests)
{
    TempDir dir;
    WriteText(dir / "DV", "x");
    EXPECT_TRUE(FileExistsInDir(dir.path(), "DV"));
    EXPECT_TRUE(FileExistsInDir(dir.path(), "dv")) << "names found without regard to case";
    EXPECT_FALSE(FileExistsInDir(dir.path(), "SK3"));
    EXPECT_FALSE(IsFileInUse(dir.path(), "SK3")) << "a missing file is not in use";
    EXPECT_FALSE(IsFileInUse(dir.path(), "DV"));
    // The link leads to the test program itself, which is certainly running. It is split at the
    // last slash because folder and name are passed separately.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto slash = self.rfind('/');
    EXPECT_TRUE(IsFileInUse(self.substr(0, slash), self.substr(slash + 1))) << "a running program";
    EXPECT_TRUE(IsDirectory(dir.path()));
    std::string p = "a";
    AppendBackslash(p);
    EXPECT_EQ(p, "a/");
    // A second call adds nothing, as the separator is already there.
    AppendBackslash(p);
    EXPECT_EQ(p, "a/");
}

} // namespace
