// Patch engine: script runs against a source and a destination folder, the
// commands' results and log lines, patch data and damaged data.
#include "PatchEngine.h"

#include "PackFile.h"
#include "PatcherTestFiles.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The fixture gives a test a source folder with old.bin, an empty destination folder and a host
// file whose pack carries the script. Run puts these declarations in front of the test's calls,
// packs the script together with the patch data, hands the host to RunPatchScript and reads the
// log into m_log. A run is then judged by its result code, its log and what is left in the
// destination. Two small tests at the side cover file CRCs and the diff that produces patch
// records. The free-space query is shared state, so TearDown resets it.
const char* kDecls =
    "!FreeSpace(i)\r\n!CheckDir(s)\r\n!CheckFile(s, s)\r\n!CreateDir(s)\r\n!DeleteDir(s)\r\n"
    "!DeleteFile(s)\r\n!CreateFile(s, s, s)\r\n!IsOKDir(s)\r\n!IsOKFile(s, s)\r\n!PatchFile(s, s, i, s)\r\n";

// Works in two layers: the records are encoded to plain bytes, which MakePatchContainer then
// wraps. An empty list is allowed and describes an empty file.
Bytes Patch(const std::vector<PatchRecordDesc>& records)
{
    return MakePatchContainer(EncodePatchRecords(records));
}

// Takes length bytes of the old file from offset on: Copy(10, 4) on kOld gives ABCD. The range is
// not checked here, which lets a test describe a copy past the end.
PatchRecordDesc Copy(uint32_t offset, uint32_t length)
{
    PatchRecordDesc r;
    r.copy = true;
    r.sourceOffset = offset;
    r.length = length;
    return r;
}

// Carries its own bytes and needs nothing from the old file; the copy flag keeps its default.
PatchRecordDesc Literal(const std::string& bytes)
{
    PatchRecordDesc r;
    r.literal = ToBytes(bytes);
    return r;
}

// Twenty bytes, a different one at each offset, so a copy from the wrong place shows in the
// result.
const std::string kOld = "0123456789ABCDEFGHIJ";

class PatchEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_src = m_dir / "src";
        m_dst = m_dir / "dst";
        std::filesystem::create_directories(m_src);
        std::filesystem::create_directories(m_dst);
        WriteText(m_src + "/old.bin", kOld);
    }
    // The query outlives the fixture object; without this the 1000 bytes of one test would be
    // answered in later ones.
    void TearDown() override { SetFreeSpaceQueryForTesting({}); }

    // Runs the script with extra pack entries; the log is read back.
    int Run(const std::string& body, std::vector<PackWriterEntry> entries = {})
    {
        // The vector is a copy, so the caller's list stays without patch.scr and can be passed to
        // the next Run.
        entries.push_back({"patch.scr", ToBytes(std::string(kDecls) + body), false});
        const std::string host = m_dir / "Norvuk";
        std::filesystem::remove(host);
        MakeHost(host, entries);
        const std::string logPath = m_dir / "log.txt";
        FILE* log = std::fopen(logPath.c_str(), "w");
        int r = RunPatchScript(host.c_str(), m_src.c_str(), m_dst.c_str(), m_progress, log);
        // Closing flushes the log, which has to happen before it is read back.
        std::fclose(log);
        m_log = ReadText(logPath);
        EXPECT_EQ(GetPackCount(), 0) << "the run unregisters its pack";
        return r;
    }
    bool InDst(const std::string& name) { return std::filesystem::exists(m_dst + "/" + name); }

    TempDir m_dir;
    std::string m_src, m_dst, m_log;
    // Empty unless a test sets it, so the other runs also show that the engine works without a
    // progress callback.
    PatchProgressFn m_progress;
};

TEST_F(PatchEngineTest, ShortSpaceChangesNothing)
{
    SetFreeSpaceQueryForTesting([](const std::string&, uint64_t& b) { b = 1000; return true; });
    // CreateDir stands before the space request in the script, and still the folder must not exist
    // after the run: 1000 bytes are free, 5000 are asked for.
    EXPECT_EQ(Run("CreateDir(\"made\")\r\nFreeSpace(5000)\r\n"), PatchNoSpace);
    EXPECT_FALSE(InDst("made"));
    EXPECT_NE(m_log.find("miejsca na dysku"), std::string::npos);
    // Exactly as much as is free is enough, 1000 of 1000.
    EXPECT_EQ(Run("FreeSpace(1000)\r\nCreateDir(\"made\")\r\n"), PatchOk);
    EXPECT_TRUE(InDst("made"));
}

TEST_F(PatchEngineTest, CommandResults)
{
    const std::string good = CrcHex(kOld);
    // An empty logPart is found in any log, at position 0, so those rows test the result code
    // alone. A wrong source CRC has a result of its own, PatchCrcSkipped, apart from the general
    // PatchFailed.
    struct Row {
        const char* name;
        std::string body;
        int result;
        const char* logPart;
    } rows[] = {
        {"wrong source CRC before any change", "CheckFile(\"old.bin\", \"12345678\")\r\n", PatchCrcSkipped,
         "ERROR: wrong CRC of "},
        // Every source is checked before the first change.
        {"wrong source CRC after a delete", "DeleteFile(\"gone.txt\")\r\nCheckFile(\"old.bin\", \"12345678\")\r\n",
         PatchCrcSkipped, "ERROR: wrong CRC of "},
        {"right source CRC in lower case", "CheckFile(\"old.bin\", \"" + good + "\")\r\n", PatchOk, ""},
        {"missing source folder", "CheckDir(\"nodir\")\r\n", PatchFailed, "nie znaleziono katalogu"},
        {"folder created twice", "CreateDir(\"a\")\r\nCreateDir(\"a\")\r\n", PatchOk, "Created dir: "},
        {"folder without parent", "CreateDir(\"x/y\")\r\n", PatchFailed, "ERROR: couldn't create dir "},
        {"missing folder removal goes on", "DeleteDir(\"none\")\r\nCreateDir(\"b\")\r\n", PatchOk,
         "ERROR: couldn't remove dir: "},
        {"missing file removal goes on", "DeleteFile(\"none.txt\")\r\n", PatchOk, "ERROR: couldn't remove file "},
        {"parse error", "CheckDir(1)\r\n", PatchFailed, "nieprawid"},
        {"script without calls", "", PatchFailed, "nieprawid"},
        {"climbing name refused", "CreateDir(\"../outside\")\r\n", PatchFailed, "path leaves its folder"},
        {"absolute name refused", "DeleteFile(\"/etc/hostname\")\r\n", PatchFailed, "path leaves its folder"},
        {"absolute data entry refused", "CreateFile(\"f\", \"/etc/hostname\", \"0\")\r\n", PatchFailed,
         "path leaves its folder"},
        {"unknown command skipped", "!Other(i)\r\nOther(1)\r\n", PatchOk, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share one destination folder, so the file is written anew for each of them.
        WriteText(m_dst + "/gone.txt", "kept");
        EXPECT_EQ(Run(r.body), r.result);
        EXPECT_NE(m_log.find(r.logPart), std::string::npos) << m_log;
        if (r.result == PatchCrcSkipped)
            EXPECT_TRUE(InDst("gone.txt")) << "nothing is changed before the checks pass";
    }
    // The name ../outside, taken from m_dst, would have landed directly in m_dir.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "outside"));
}

TEST_F(PatchEngineTest, IsOkDirAndFile)
{
    std::filesystem::create_directories(m_dst + "/have");
    EXPECT_EQ(Run("IsOKDir(\"have\")\r\nIsOKDir(\"new\")\r\n"), PatchOk);
    EXPECT_EQ(m_log.find("have"), std::string::npos) << "an existing folder logs nothing";
    EXPECT_NE(m_log.find("Created dir: " + m_dst + "/new"), std::string::npos);

    // The source folder does have old.bin, so a needless copy would show up in the destination.
    EXPECT_EQ(Run("IsOKFile(\"old.bin\", \"00000000\")\r\n"), PatchOk);
    EXPECT_FALSE(InDst("old.bin")) << "a missing file has the CRC 0";

    // Both contents and mode stand in the way: the CRC does not match, and 0444 forbids writing.
    // IsOKFile still has to bring in the source's file.
    WriteText(m_dst + "/old.bin", "damaged");
    chmod((m_dst + "/old.bin").c_str(), 0444);
    EXPECT_EQ(Run("IsOKFile(\"old.bin\", \"" + CrcHex(kOld) + "\")\r\n"), PatchOk);
    EXPECT_EQ(ReadText(m_dst + "/old.bin"), kOld);
    EXPECT_NE(m_log.find("Copying file: "), std::string::npos);
}

TEST_F(PatchEngineTest, PatchFileBuildsFromRecords)
{
    // The copy gives ABCD and the literal adds xyz, so old.bin must become ABCDxyz. The entry is
    // packed as data\p1 and asked for as DATA/p1; both normalise to DATA\P1.
    const std::string want = kOld.substr(10, 4) + "xyz";
    std::vector<PackWriterEntry> e = {{"data\\p1", Patch({Copy(10, 4), Literal("xyz")}), false}};
    int progressCalls = 0;
    // The callback holds a reference to a local counter, so no script may run once the test body
    // has ended.
    m_progress = [&](int, int, const char*, const char*) { ++progressCalls; };
    EXPECT_EQ(Run("PatchFile(\"old.bin\", \"DATA/p1\", 0, \"" + CrcHex(want) + "\")\r\n", e), PatchOk);
    EXPECT_EQ(ReadText(m_dst + "/old.bin"), want);
    EXPECT_NE(m_log.find("Updated file: " + m_dst + "/old.bin"), std::string::npos);
    EXPECT_GT(progressCalls, 0);
}

TEST_F(PatchEngineTest, PatchFileFailures)
{
    // Only the first row succeeds: no records give zero bytes, whose CRC is 00000000. The literal
    // is well formed but does not match the script's CRC, the copy needs source bytes up to 25
    // where there are 20, and the remaining rows damage the data itself.
    struct Row {
        const char* name;
        Bytes data;
        std::string crc;
        int result;
        const char* logPart;
    } rows[] = {
        {"no records give an empty file", Patch({}), "00000000", PatchOk, "Updated file"},
        {"wrong result CRC, found before writing", Patch({Literal("abc")}), "12345678", PatchFailed,
         "does not give its CRC"},
        {"copy past the source end", Patch({Copy(15, 10)}), "00000000", PatchFailed, "ERROR: couldn't update file "},
        {"records short of the data", MakePatchContainer(Bytes{5, 0, 0, 0, 'a'}), "0", PatchFailed,
         "ERROR: couldn't update file "},
        {"length claim beyond the data", [] {
             // The container is built correctly from 4 bytes, then its last byte is overwritten so
             // that the length it claims no longer fits them.
             Bytes b = MakePatchContainer(ToBytes("abcd"));
             b[b.size() - 1] = 0x7f;
             return b;
         }(), "0", PatchFailed, "ERROR: couldn't update file "},
        {"not zlib data", ToBytes("garbage-garbage"), "0", PatchFailed, "ERROR: couldn't update file "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<PackWriterEntry> e = {{"P", r.data, false}};
        EXPECT_EQ(Run("PatchFile(\"old.bin\", \"P\", 0, \"" + r.crc + "\")\r\n", e), r.result);
        EXPECT_NE(m_log.find(r.logPart), std::string::npos) << m_log;
    }
    // Here the patch data is good and the source file is absent; the last run is the reverse, with
    // a source file but no entry NOENTRY.
    EXPECT_EQ(Run("PatchFile(\"missing.bin\", \"P\", 0, \"0\")\r\n", {{"P", Patch({}), false}}), PatchFailed);
    EXPECT_NE(m_log.find("ERROR: couldn't open file: "), std::string::npos);
    EXPECT_EQ(Run("PatchFile(\"old.bin\", \"NOENTRY\", 0, \"0\")\r\n"), PatchFailed);
}

TEST_F(PatchEngineTest, CreateFileWritesTheUnpackedBytes)
{
    const std::string text = "new content";
    // CreateFile data is the file itself inside a container, without patch records. The upper-case
    // entry is found under the script's lower-case name.
    std::vector<PackWriterEntry> e = {{"NEWDATA", MakePatchContainer(ToBytes(text)), false}};
    EXPECT_EQ(Run("CreateFile(\"New.txt\", \"newdata\", \"" + CrcHex(text) + "\")\r\n", e), PatchOk);
    EXPECT_EQ(ReadText(m_dst + "/New.txt"), text);
    // Data that does not give the file's CRC is found before anything is written.
    EXPECT_EQ(Run("CreateFile(\"b.txt\", \"newdata\", \"0\")\r\n", e), PatchFailed);
    EXPECT_NE(m_log.find("does not give its CRC"), std::string::npos);
    EXPECT_FALSE(InDst("b.txt"));
    EXPECT_EQ(Run("CreateFile(\"c.txt\", \"nothing\", \"0\")\r\n", e), PatchFailed);
    EXPECT_NE(m_log.find("reason 3"), std::string::npos);
}

TEST_F(PatchEngineTest, AFailingStepPutsBackEverythingTheRunChanged)
{
    // The destination gets something for each kind of loss: a file to delete, one to replace and a
    // tree to remove. Its old.bin differs from the source's, so putting back the source's copy
    // would not pass.
    WriteText(m_dst + "/gone.txt", "mine");
    WriteText(m_dst + "/old.bin", "installed");
    std::filesystem::create_directories(m_dst + "/tree/sub");
    WriteText(m_dst + "/tree/sub/f.txt", "deep");
    const std::string text = "new content";
    std::vector<PackWriterEntry> e = {{"NEWDATA", MakePatchContainer(ToBytes(text)), false},
                                      {"P", Patch({Copy(0, 4)}), false}};
    // The last step cannot be done (no parent folder), which no check before
    // the run can know.
    EXPECT_EQ(Run("DeleteFile(\"gone.txt\")\r\nCreateFile(\"New.txt\", \"newdata\", \"" + CrcHex(text) +
                      "\")\r\nPatchFile(\"old.bin\", \"P\", 0, \"" + CrcHex(kOld.substr(0, 4)) +
                      "\")\r\nDeleteDir(\"tree\")\r\nCreateDir(\"made\")\r\nCreateDir(\"x/y\")\r\n",
                  e),
              PatchFailed);
    // Undoing goes both ways: what was deleted or replaced returns with its old contents, and what
    // the run created disappears.
    EXPECT_EQ(ReadText(m_dst + "/gone.txt"), "mine");
    EXPECT_EQ(ReadText(m_dst + "/old.bin"), "installed");
    EXPECT_EQ(ReadText(m_dst + "/tree/sub/f.txt"), "deep");
    EXPECT_FALSE(InDst("New.txt"));
    EXPECT_FALSE(InDst("made"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_dst))
        left.push_back(entry.path().filename().string());
    // directory_iterator has no fixed order, so the names are sorted before the comparison.
    // Comparing the whole list also catches leftovers whose names the test does not know.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"gone.txt", "old.bin", "tree"})) << "no undo folder is left";
    EXPECT_NE(m_log.find("Restored: "), std::string::npos) << m_log;
}

TEST_F(PatchEngineTest, ARefusedNameStopsTheRunBeforeAnyChange)
{
    WriteText(m_dst + "/gone.txt", "mine");
    // The first call could be carried out by itself; the refused name comes only in the second,
    // and the file must still be there afterwards.
    EXPECT_EQ(Run("DeleteFile(\"gone.txt\")\r\nDeleteDir(\"../outside\")\r\n"), PatchFailed);
    EXPECT_TRUE(InDst("gone.txt"));
    EXPECT_NE(m_log.find("path leaves its folder"), std::string::npos);
}

TEST_F(PatchEngineTest, DeleteDirRemovesATreeWithReadOnlyFiles)
{
    WriteText(m_dst + "/tree/sub/f.txt", "x");
    chmod((m_dst + "/tree/sub/f.txt").c_str(), 0444);
    // Removing a file needs write permission on its folder, not on the file, so for an ordinary
    // user it is this mode that blocks a simple delete of f.txt.
    chmod((m_dst + "/tree/sub").c_str(), 0555);
    EXPECT_EQ(Run("DeleteDir(\"tree\")\r\n"), PatchOk);
    EXPECT_FALSE(InDst("tree"));
    EXPECT_NE(m_log.find("Removed dir: "), std::string::npos);
}

TEST(PatchCrcTest, FormatAndVerify)
{
    TempDir dir;
    WriteText(dir / "f", "123456789");
    std::string out;
    FormatFileCrc(dir.path(), "f", out);
    // CBF43926 is the well-known CRC-32 check value of these nine digits, so the expectation does
    // not rest on the engine's own arithmetic. FormatFileCrc adds the quotes, while VerifyFileCrc
    // takes bare digits in either case.
    EXPECT_EQ(out, "\"CBF43926\"");
    EXPECT_TRUE(VerifyFileCrc(dir.path(), "f", "cbf43926", {}, 0, nullptr));
    FormatFileCrc(dir.path(), "missing", out);
    EXPECT_EQ(out, "\"00000000\"");
}

TEST(PatchDiffTest, DiffRebuildsTheNewFile)
{
    Bytes oldData, newData;
    // 7 and 251 have no common factor, so the pattern repeats after 251 bytes. The same run of
    // bytes occurs at several offsets, and the diff may copy from any of them.
    for (int i = 0; i < 2000; ++i)
        oldData.push_back(Bytes::value_type(i * 7 % 251));
    // The new file keeps bytes 100 to 899, adds three and ends with the last 500: 800 + 3 + 500 =
    // 1303 bytes.
    newData.assign(oldData.begin() + 100, oldData.begin() + 900);
    newData.insert(newData.end(), {'n', 'e', 'w'});
    newData.insert(newData.end(), oldData.begin() + 1500, oldData.end());
    // Applying the records in order must give the new file; how many there are, or which offsets
    // they use, is left open.
    Bytes rebuilt;
    for (const auto& r : DiffFiles(oldData, newData)) {
        if (r.copy)
            rebuilt.insert(rebuilt.end(), oldData.begin() + r.sourceOffset, oldData.begin() + r.sourceOffset + r.length);
        else
            rebuilt.insert(rebuilt.end(), r.literal.begin(), r.literal.end());
    }
    EXPECT_EQ(rebuilt, newData);
}

} // namespace

namespace {

TEST_F(PatchEngineTest, NamesAreCheckedAsTheBytesUsed)
{
    // "..\0": the check saw three bytes, the removal used the two before the NUL.
    WriteText(m_dir / "sibling.txt", "kept");
    // Adding '\0' as a character keeps it in the string; inside the literal it would end the text
    // there.
    EXPECT_EQ(Run(std::string("DeleteDir(\"..") + '\0' + "\")\r\n"), PatchFailed);
    EXPECT_NE(m_log.find("path leaves its folder"), std::string::npos) << m_log;
    // Cut at the NUL the name is "..", and m_dst/.. is m_dir: a removal would take this file and
    // the source folder with it.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "sibling.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_src + "/old.bin"));
    // The length 8 is passed because the constructor would otherwise stop at the NUL and test the
    // plain name "a".
    EXPECT_FALSE(IsSafeRelativeName(std::string("a\0/../..", 8)));
}

TEST_F(PatchEngineTest, WritesNeverGoThroughLinksInTheInstallation)
{
    const std::string text = "new content";
    std::vector<PackWriterEntry> e = {{"NEWDATA", MakePatchContainer(ToBytes(text)), false}};
    // Both link targets lie outside m_dst but inside m_dir, so the test can look at them and
    // TempDir removes them.
    WriteText(m_dir / "outside.txt", "outside");
    std::filesystem::create_symlink(m_dir / "outside.txt", m_dst + "/a.txt");
    std::filesystem::create_directories(m_dir / "elsewhere");
    std::filesystem::create_directory_symlink(m_dir / "elsewhere", m_dst + "/Data");

    // A link in the file's place is replaced by the new file.
    EXPECT_EQ(Run("CreateFile(\"a.txt\", \"newdata\", \"" + CrcHex(text) + "\")\r\n", e), PatchOk);
    EXPECT_EQ(ReadText(m_dir / "outside.txt"), "outside");
    // ReadText follows links, so right contents alone would not show whether the link itself was
    // replaced.
    EXPECT_FALSE(std::filesystem::is_symlink(m_dst + "/a.txt"));
    EXPECT_EQ(ReadText(m_dst + "/a.txt"), text);
    // A linked folder on the way is refused.
    struct Row {
        const char* name;
        std::string body;
    } rows[] = {
        {"create", "CreateFile(\"Data\\\\b.txt\", \"newdata\", \"" + CrcHex(text) + "\")\r\n"},
        {"patch", "PatchFile(\"Data/old.bin\", \"P\", 0, \"0\")\r\n"},
        {"copy", "IsOKFile(\"Data\\\\old.bin\", \"1\")\r\n"},
        {"delete", "DeleteFile(\"Data\\\\keep.txt\")\r\n"},
    };
    WriteText(m_dir / "elsewhere/keep.txt", "kept");
    // With a real source file in place, the patch and copy rows cannot fail merely for want of
    // one.
    WriteText(m_src + "/Data/old.bin", kOld);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Run(r.body, e), PatchFailed);
        // PatchFailed alone would prove little, as the pack has no entry P, for one. The log line
        // ties the failure to the linked folder.
        EXPECT_NE(m_log.find("path leaves its folder"), std::string::npos) << m_log;
    }
    EXPECT_EQ(std::filesystem::directory_entry(m_dir / "elsewhere/keep.txt").file_size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "elsewhere/b.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "elsewhere/old.bin"));
}

TEST_F(PatchEngineTest, FailedPatchWriteKeepsTheInstalledFile)
{
    // A file-size limit stands in for a full disk: the write fails part way.
    WriteText(m_dst + "/old.bin", "installed original");
    const std::string big(20000, 'x');
    const std::vector<PackWriterEntry> e = {{"P", Patch({Literal(big)}), false}};
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an ordinary error that the engine can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. It covers the host file and the log as well, so these must stay below 8192 bytes; the
    // 20000-byte result does not.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int r = Run("PatchFile(\"old.bin\", \"P\", 0, \"" + CrcHex(big) + "\")\r\n", e);
    // Limit and signal handling belong to the whole process, so they are put back before any
    // check, with the result kept in r.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(r, PatchFailed);
    EXPECT_NE(m_log.find("ERROR: couldn't update file "), std::string::npos) << m_log;
    EXPECT_EQ(ReadText(m_dst + "/old.bin"), "installed original");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dst)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left behind";

    // The same patch with room: the file is replaced, and keeps its mode.
    chmod((m_dst + "/old.bin").c_str(), 0640);
    EXPECT_EQ(Run("PatchFile(\"old.bin\", \"P\", 0, \"" + CrcHex(big) + "\")\r\n", e), PatchOk);
    EXPECT_EQ(ReadText(m_dst + "/old.bin"), big);
    // 0640 was set just before the run, so a replacement created with some default mode would be
    // noticed. The mask drops the file-type bits.
    struct stat st;
    ASSERT_EQ(stat((m_dst + "/old.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

} // namespace
