// The install engine: job building from sections, folder marks, steps, the
// copy with retry boxes, and refused paths.
#include "InstallEngine.h"

#include "InstallerTestSupport.h"
#include "NamedLock.h"

#include <memory>

using namespace installer;

namespace {

// Tries the engine on real files under a test folder, in two stages. BuildCopyJob turns the
// sections named in [Run] into lists of copies, deletes and folders, and RunCopyList then carries
// the job out. The fixture does the first stage with src as the source and dest as the
// installation, and the tests look at the job itself or run it and look at the disk. A scripted
// prompt answers the message boxes and records their texts. Both stages return 0 for success and
// -1 for a refusal or failure; a cancelled run returns 1.
struct InfDeleter {
    void operator()(InfFile* f) const { FreeInfFile(f); }
};
using InfPtr = std::unique_ptr<InfFile, InfDeleter>;

class InstallEngineTest : public InstallerTest {
protected:
    // Builds a job from section "Run" with src/ as source, dest as base.
    int Build(const std::string& text, CopyJob& job, ScriptedPrompt* prompt = nullptr)
    {
        m_inf.reset(LoadInfText(text, nullptr));
        // Clears the cancel check, so a test that wants one must set it after this call.
        job.cancelRequested = nullptr;
        // Has to come before the job is built: the sections name the installation folder only
        // through placeholders such as %65600%, which are filled in here.
        ReplaceSetupVariables(m_inf.get(), Path("dest"), m_env);
        return BuildCopyJob(m_inf.get(), job, "Run", Path("src"), Path("dest"), prompt, "T");
    }
    // Compares whole path texts, so relative needs the closing slash that job folders carry:
    // "dest/Data/" and not "dest/Data". The pointer leads into job.folders and is good only while
    // that list stays unchanged; null means no such folder.
    const JobFolder* FindFolder(const CopyJob& job, const std::string& relative) const
    {
        for (const JobFolder& f : job.folders)
            if (f.path == Path(relative))
                return &f;
        return nullptr;
    }
    InfPtr m_inf;
};

} // namespace

TEST(InstallEngineSteps, StepsPerFileSize)
{
    struct Row {
        const char* name;
        std::uint64_t size;
        long steps;
    };
    // One step stands for a piece of up to 65536 bytes, rounded up, so one byte more makes 2 and
    // an empty file takes none.
    const Row rows[] = {{"empty", 0, 0}, {"one byte", 1, 1}, {"one piece", 65536, 1}, {"piece and a byte", 65537, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StepsForSize(row.size), row.steps);
    }
}

TEST(InstallEngineSteps, ContainedNames)
{
    struct Row {
        const char* name;
        const char* path;
        bool contained;
    };
    // A name must be relative, not empty, and must not climb out of its folder. Two dots count
    // only as a whole part of the path, so a..b/c passes.
    const Row rows[] = {{"plain", "a/b.dll", true},     {"parent step", "a/../../x", false},
                        {"absolute", "/etc/passwd", false}, {"only dots", "..", false},
                        {"dots in a name", "a..b/c", true},  {"empty", "", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsContainedName(row.path), row.contained);
    }
    // Backslashes become slashes and a doubled one becomes a single slash; the drive letter stays.
    EXPECT_EQ(InfPath("C:\\a\\\\b"), "C:/a/b");
}

TEST_F(InstallEngineTest, CopyFilesIntoSubfolderAndRun)
{
    Write("src/sub/file.dll", std::string(65537, 'a'));
    Write("src/readme.txt", "hi");
    Write("src/orig.bin", "");
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = Files\n[DestinationDirs]\nFiles = %65600%,Data\n"
                    "[Files]\nsub\\file.dll\nreadme.txt\nrenamed.bin,orig.bin\n",
                    job),
              0);
    ASSERT_EQ(job.copies.size(), 3u);
    // The first field of a file line is the name at the destination; a second field, if there is
    // one, names the source.
    EXPECT_EQ(job.copies[2].destination, Path("dest/Data/renamed.bin"));
    EXPECT_EQ(job.copies[2].source, Path("src/orig.bin"));
    ASSERT_NE(FindFolder(job, "dest/Data/sub/"), nullptr);
    // Folders: Data, Data/sub (Data is not added twice); steps 2 + 1 + 0.
    EXPECT_EQ(job.folders.size(), 2u);
    // Each folder counts as a step too: 2 folders, 2 pieces of file.dll and 1 of readme.txt make
    // 5, and the empty orig.bin adds nothing.
    EXPECT_EQ(job.steps, 2 + 2 + 1);

    CountingProgress progress;
    CopyContext context{nullptr, &progress, "T"};
    ASSERT_EQ(RunCopyList(job, context), 0);
    EXPECT_EQ(progress.total, 5);
    EXPECT_EQ(progress.steps, 5);
    EXPECT_EQ(Read(Path("dest/Data/sub/file.dll")).size(), 65537u);
    EXPECT_EQ(Read(Path("dest/Data/readme.txt")), "hi");
    EXPECT_TRUE(Exists("dest/Data/renamed.bin"));
}

TEST_F(InstallEngineTest, SectionWithoutDestinationLineUsesPreviousOne)
{
    Write("src/a.txt", "a");
    Write("src/b.txt", "b");
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = First,Second\n[DestinationDirs]\nFirst = %65600%\\One\n"
                    "[First]\na.txt\n[Second]\nb.txt\n",
                    job),
              0);
    ASSERT_EQ(job.copies.size(), 2u);
    // Second has no line in [DestinationDirs], so it keeps the folder of First, dest/One, instead
    // of falling back to dest.
    EXPECT_EQ(job.copies[1].destination, Path("dest/One/b.txt"));
}

TEST_F(InstallEngineTest, DelFilesMarksFolderForRemoval)
{
    Write("src/a.txt", "a");
    Write("dest/Data/old.txt", "old");
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = Files\nDelFiles = Old\n[DestinationDirs]\nFiles = %65600%\\Data\n"
                    "Old = %65600%\\Data\n[Files]\na.txt\n[Old]\nold.txt\n",
                    job),
              0);
    // Both sections share one folder entry. The delete sets the mark on it even though a copy goes
    // to the same folder.
    const JobFolder* data = FindFolder(job, "dest/Data/");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->removeMark);
    ASSERT_EQ(job.deletes.size(), 1u);
}

TEST_F(InstallEngineTest, DelTreeRemovesNestedFoldersAndSkipsNothingElse)
{
    Write("dest/Tree/a.txt", "1");
    Write("dest/Tree/x/b.txt", "2");
    Write("dest/Tree/x/y/c.txt", "3");
    Write("dest/Keep/k.txt", "k");
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nDelTree = T\n[T]\n%65600%\\Tree\n", job), 0);
    // The tree holds three files in Tree, Tree/x and Tree/x/y. The top folder is listed first but
    // has to be removed last, because only an empty folder can go.
    EXPECT_EQ(job.deletes.size(), 3u);
    ASSERT_EQ(job.folders.size(), 3u);
    EXPECT_EQ(job.folders[0].path, Path("dest/Tree/")); // the top folder is found first
    CopyContext context{nullptr, nullptr, "T"};
    ASSERT_EQ(RunCopyList(job, context), 0);
    EXPECT_FALSE(Exists("dest/Tree"));
    EXPECT_TRUE(Exists("dest/Keep/k.txt"));
}

TEST_F(InstallEngineTest, DelTreeRemovesLinksButNotWhatTheyPointTo)
{
    Write("outside/precious.txt", "keep");
    Write("dest/Tree/a.txt", "1");
    // The link must go with the tree as an entry of its own. Walking into it would delete
    // precious.txt, which lies outside the tree.
    fs::create_directory_symlink(Path("outside"), Path("dest/Tree/link"));
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nDelTree = T\n[T]\n%65600%\\Tree\n", job), 0);
    CopyContext context{nullptr, nullptr, "T"};
    ASSERT_EQ(RunCopyList(job, context), 0);
    EXPECT_FALSE(Exists("dest/Tree"));
    EXPECT_EQ(Read(Path("outside/precious.txt")), "keep");
}

TEST_F(InstallEngineTest, CopyTreeSkipsDotNames)
{
    Write("src/pack/a.txt", "a");
    Write("src/pack/.hidden", "h");
    Write("src/pack/in/b.txt", "b");
    // The link leads back to src, which holds pack itself, so a walk through it would go round as
    // pack/loop/pack/loop.
    fs::create_directory_symlink(Path("src"), Path("src/pack/loop")); // never followed
    CopyJob job;
    // The line gives the destination first and then the source folder, relative to src.
    ASSERT_EQ(Build("[Run]\nCopyTree = T\n[T]\n%65600%\\Out,pack\n", job), 0);
    CopyContext context{nullptr, nullptr, "T"};
    ASSERT_EQ(RunCopyList(job, context), 0);
    EXPECT_TRUE(Exists("dest/Out/a.txt"));
    EXPECT_TRUE(Exists("dest/Out/in/b.txt"));
    EXPECT_FALSE(Exists("dest/Out/.hidden"));
}

TEST_F(InstallEngineTest, RefusedPaths)
{
    struct Row {
        const char* name;
        const char* text;
    };
    // Each path is held to its own base: source names to src, and the targets of copies and
    // deletes to dest. %WINDOWS% turns into an absolute folder outside dest, so it is refused for
    // both.
    const Row rows[] = {
        {"file climbing out", "[Run]\nCopyFiles = F\n[F]\n..\\..\\evil.txt\n"},
        {"absolute file name", "[Run]\nCopyFiles = F\n[F]\n/etc/evil\n"},
        {"source climbing out", "[Run]\nCopyFiles = F\n[F]\nok.txt,..\\secret\n"},
        {"destination folder climbing out", "[Run]\nCopyFiles = F\n[DestinationDirs]\nF = %65600%\\..\\x\n[F]\na\n"},
        {"tree outside the installation", "[Run]\nDelTree = T\n[T]\n/etc\n"},
        {"files deleted through an absolute folder", "[Run]\nDelFiles = F\n[DestinationDirs]\nF = %WINDOWS%\n[F]\nwininit.ini\n"},
        {"tree source climbing out", "[Run]\nCopyTree = T\n[T]\nOut,..\\..\n"},
        {"files copied to an absolute folder", "[Run]\nCopyFiles = F\n[DestinationDirs]\nF = %WINDOWS%\n[F]\na.txt\n"},
        {"tree copied to an absolute folder", "[Run]\nCopyTree = T\n[T]\n/tmp/elsewhere\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CopyJob job;
        ScriptedPrompt prompt;
        EXPECT_EQ(Build(row.text, job, &prompt), -1);
        ASSERT_EQ(prompt.texts.size(), 1u);
        EXPECT_NE(prompt.texts[0].find("Refused"), std::string::npos);
    }
}

TEST_F(InstallEngineTest, DeletesOutsideTheInstallationAreRefusedBeforeAnythingIsDone)
{
    Write("windows/wininit.ini", "system");
    Write("dest/mine.txt", "mine");
    CopyJob job;
    ScriptedPrompt prompt;
    EXPECT_EQ(Build("[Run]\nDelFiles = In, Out\n[DestinationDirs]\nIn = %65600%\nOut = %WINDOWS%\n"
                    "[In]\nmine.txt\n[Out]\nwininit.ini\n",
                    job, &prompt),
              -1);
    EXPECT_TRUE(Exists("windows/wininit.ini"));
    // In is allowed and comes before Out, so its delete may already be listed when the build
    // stops. Listing removes nothing; that is left to RunCopyList.
    EXPECT_TRUE(job.deletes.size() <= 1u);
}

TEST_F(InstallEngineTest, CopiesNeverWriteThroughLinksInTheDestination)
{
    Write("src/a.txt", "new a");
    Write("src/Data/b.txt", "new b");
    Write("outside/a.txt", "outside a");
    fs::create_directories(Path("dest"));
    fs::create_directories(Path("elsewhere"));
    // The link sits exactly where the copy goes. The copy has to put a file in its place, since
    // opening it for writing would change outside/a.txt.
    fs::create_symlink(Path("outside/a.txt"), Path("dest/a.txt"));
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = F\n[F]\na.txt\n", job), 0);
    CopyContext context;
    EXPECT_EQ(RunCopyList(job, context), 0);
    EXPECT_EQ(Read(Path("outside/a.txt")), "outside a");
    EXPECT_FALSE(fs::is_symlink(Path("dest/a.txt")));
    EXPECT_EQ(Read(Path("dest/a.txt")), "new a");

    // Now the link is a folder on the way to the target, dest/Data/Sub, and isn't replaced as the
    // file link was. The build still succeeds, and the refusal comes from the run.
    fs::create_directory_symlink(Path("elsewhere"), Path("dest/Data"));
    CopyJob linked;
    // The files' folder lies below the link: refused before it is made there.
    ASSERT_EQ(Build("[Run]\nCopyFiles = F\n[DestinationDirs]\nF = %65600%,Data,Sub\n[F]\nb.txt,Data\\b.txt\n", linked), 0);
    ScriptedPrompt prompt;
    CopyContext refusing{&prompt, nullptr, "T"};
    EXPECT_EQ(RunCopyList(linked, refusing), -1);
    EXPECT_FALSE(Exists("elsewhere/b.txt"));
    EXPECT_FALSE(Exists("elsewhere/Sub"));
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_NE(prompt.texts[0].find("Refused"), std::string::npos);
}

TEST_F(InstallEngineTest, CopiedProgramsKeepTheirRights)
{
    Write("src/prog", "#!/bin/sh\n");
    // This is mode 750. A newly made file doesn't normally get execute bits, so equal modes show
    // that the rights were carried over from the source.
    fs::permissions(Path("src/prog"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = F\n[F]\nprog\n", job), 0);
    CopyContext context;
    EXPECT_EQ(RunCopyList(job, context), 0);
    EXPECT_EQ(fs::status(Path("dest/prog")).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(InstallEngineTest, MissingSourceAsksRetryThenCancels)
{
    CopyJob job;
    ScriptedPrompt prompt;
    prompt.retries = {true}; // one retry, then Cancel
    EXPECT_EQ(Build("[Run]\nCopyFiles = F\n[F]\nmissing.txt\n", job, &prompt), -1);
    // One box for the first failure and one for the failed retry, both while the job is still
    // being built.
    ASSERT_EQ(prompt.texts.size(), 2u);
    EXPECT_EQ(prompt.texts[0], "Error(7b05): Can't open file\n" + Path("src/missing.txt"));
    // A missing section is no error.
    CopyJob empty;
    EXPECT_EQ(Build("[Other]\n", empty), 0);
}

TEST_F(InstallEngineTest, SourceShrunkAfterBuildFailsWithReadError)
{
    Write("src/a.bin", std::string(70000, 'z'));
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = F\n[F]\na.bin\n", job), 0);
    // The job was built for 70000 bytes, two pieces. With 10 left the read falls short, so the
    // failure shows up in the run and not in the build.
    Write("src/a.bin", std::string(10, 'z'));
    ScriptedPrompt prompt;
    prompt.retries = {true};
    CopyContext context{&prompt, nullptr, "T"};
    EXPECT_EQ(RunCopyList(job, context), -1);
    ASSERT_EQ(prompt.texts.size(), 2u); // the same piece was read again
    EXPECT_EQ(prompt.texts[1], "Error(2678): Can't read from file\n" + Path("src/a.bin"));
}

TEST_F(InstallEngineTest, CancelLockStopsTheCopy)
{
    Write("src/a.txt", "a");
    CopyJob job;
    ASSERT_EQ(Build("[Run]\nCopyFiles = F\n[F]\na.txt\n", job), 0);
    // The copy asks this function whether to stop, and the answer is yes while someone holds the
    // lock of that name. The lock below plays the other side.
    job.cancelRequested = [] { return IsNamedLockHeld(kCancelLockName); };
    NamedLock other;
    ASSERT_TRUE(other.TryAcquire(kCancelLockName));
    CopyContext context{nullptr, nullptr, "T"};
    EXPECT_EQ(RunCopyList(job, context), 1);
    other.Release();
    // The same job runs to its end once the lock is free, so a cancel doesn't use it up.
    EXPECT_EQ(RunCopyList(job, context), 0);
}

TEST_F(InstallEngineTest, DirectoryChains)
{
    // The first argument is the length of the leading part of the path that is taken as given,
    // here the test folder; the folders after it are made one by one.
    ASSERT_TRUE(CreateDirectoryChain(m_root.size(), Path("a/b/c")));
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    Write("a/file", "x");
    // c and b go; a still holds a file, so the chain stops there.
    EXPECT_FALSE(RemoveDirectoryChain(0, Path("a/b/c/")));
    EXPECT_FALSE(Exists("a/b"));
    EXPECT_TRUE(Exists("a"));
    ASSERT_TRUE(CreateDirectoryChain(m_root.size(), Path("a/b/c")));
    // Here the limit is the length of a, so removing c and b is all that was asked and the result
    // is true. With the limit 0 above, a was to go as well, and the file in it made the call
    // return false.
    EXPECT_TRUE(RemoveDirectoryChain(Path("a").size(), Path("a/b/c")));
    EXPECT_TRUE(Exists("a/file"));
}

TEST_F(InstallEngineTest, TempFolderAndPlainCopy)
{
    std::string temp = GetTempFolder(m_env);
    ASSERT_FALSE(temp.empty());
    // The closing slash lets a file name be appended directly.
    EXPECT_EQ(temp.back(), '/');
    Write("plain/src", std::string(70000, 'q'));
    EXPECT_TRUE(CopyFilePlain(Path("plain/dst"), Path("plain/src")));
    EXPECT_EQ(Read(Path("plain/dst")).size(), 70000u);
    EXPECT_FALSE(CopyFilePlain(Path("plain/dst2"), Path("plain/none")));
}
