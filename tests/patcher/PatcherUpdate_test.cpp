// The update worker: checks of the installation and the disc, questions,
// the script run and the recorded update level, against a fake dialog.
#include "PatcherUpdate.h"

#include "PatcherSystem.h"
#include "PatcherTestFiles.h"
#include "StringTable.h"

#include "Registry.h"
#include "SharedCounter.h"

#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// One dialog box as the worker asked for it. The caption is kept apart, in FakeHost::captions at
// the same index.
struct Box {
    std::string text;
    IPatcherHost::Buttons buttons;
    IPatcherHost::Icon icon;
};

// A host without a window: it plays back the answers a test has queued and records what the worker
// shows, so a test can run UpdateThreadProc in its own thread and look at the records after it
// returns.
class FakeHost : public IPatcherHost {
public:
    int MessageBox(const std::string& text, const std::string& caption, Buttons b, Icon i) override
    {
        boxes.push_back({text, b, i});
        captions.push_back(caption);
        // An OK box takes nothing from the queue, so a test lists answers for real questions
        // alone. With the queue empty a question is answered Cancel, which ends a retry loop that
        // would otherwise run on for ever.
        if (b == ButtonsOk || answers.empty())
            return b == ButtonsOk ? AnswerOk : AnswerCancel;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // A null status is stored as an empty text, because a std::string must not be made from a null
    // pointer.
    void Progress(int, int, const char*, const char* status) override { statuses.push_back(status ? status : ""); }
    void PostOutcome(int o) override { outcomes.push_back(o); }
    // Returns at once, so that waits in the worker cost the tests no time.
    void Sleep(int) override {}

    // Taken from the front, in the order the questions come.
    std::deque<int> answers;
    std::vector<Box> boxes;
    std::vector<std::string> captions, statuses;
    std::vector<int> outcomes;
};

const std::string kCdProgram = "edition 3.1 program";

// SetUp builds a state in which the update succeeds: an installation, a disc, registry values and
// a program file with its pack. A test then changes one thing and runs the worker. The members are
// public because the lambdas of FailedChecks reach them through a PatcherUpdateTest reference, and
// C++ refuses protected access that way from a derived test class.
class PatcherUpdateTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The string table is shared by the whole process. Just the texts below are put in, so a
        // message with another key shows up as its bare "&KEY&" reference, which FailedChecks
        // compares with.
        FreeStringTable();
        InsertString("IDS_TITLE", "%1 update");
        InsertString("IDS_UPDATE_SUCCESSFUL", "Done");
        InsertString("IDS_UPDATE_ABORTED", "Aborted %1");
        InsertString("IDS_ERR_VERSION", "Not %1 of %2");
        InsertString("IDS_ERR_UNABLE_TO_WRITE_REG", "No registry");
        InsertString("IDS_ERR_WRONG_CRC", "Wrong CRC");
        // Has to come before the first SetValue, so that the values land in the temporary registry
        // folder.
        platform::Registry::SetRoot(m_reg.path().c_str());
        m_inst = m_dir / "inst";
        WriteText(m_inst + "/DV", "installed");
        WriteText(m_dir / "cd/Setup/DV", kCdProgram);
        SetValue("DestinationPath", m_inst.c_str());
        SetValue("Version", "3.1");
        m_cdRoot = m_dir / "cd/";
        // The lambda reads m_cdPresent and m_cdRoot when it is called, so a test can take the disc
        // away after SetUp. It holds this fixture's address, therefore TearDown has to replace it.
        SetDriveListForTesting([this] {
            return m_cdPresent ? std::vector<DriveInfo>{{DriveInfo::CdRom, m_cdRoot, "dv31"}} : std::vector<DriveInfo>{};
        });
        m_settings.programPath = m_dir / "Norvuk";
        // The double quotes are part of the expected value; a test that sets another CRC has to
        // write them too.
        m_settings.expectedCdProgramCrc = "\"" + CrcHex(kCdProgram) + "\"";
        // Needs programPath, since the pack is written to that file.
        SetScript("CheckFile(\"DV\", \"" + CrcHex(kCdProgram) + "\")\r\n");
    }
    void TearDown() override
    {
        // The switch outlives the fixture; left on, it would make the registry writes of the next
        // SetUp fail.
        platform::Registry::SetStopBeforeRenameForTesting(false);
        platform::Registry::SetRoot(nullptr);
        SetDriveListForTesting({});
        FreeStringTable();
    }
    // A failed ASSERT in here returns from this helper alone, and the calling test goes on with
    // the failure recorded.
    static void SetValue(const char* name, const char* value)
    {
        platform::RegKey k;
        ASSERT_EQ(k.Create(platform::Hive::LocalMachine, kProductKey), platform::RegSuccess);
        ASSERT_EQ(k.SetStringValue(name, value), platform::RegSuccess);
    }
    static std::string GetValue(const char* name)
    {
        char buf[64] = {};
        return ReadHklmString(kProductKey, name, buf, sizeof buf) == 0 ? buf : "<none>";
    }
    // Replaces the program file by one whose pack holds a single script. The declaration of
    // CheckFile is put in front, because the parser rejects a call of an undeclared name; a body
    // that calls anything else must declare it.
    void SetScript(const std::string& body)
    {
        std::filesystem::remove(m_settings.programPath);
        MakeHost(m_settings.programPath, {{"patch.scr", ToBytes("!CheckFile(s, s)\r\n" + body), false}});
    }

    TempDir m_dir, m_reg;
    std::string m_inst, m_cdRoot;
    bool m_cdPresent = true;
    UpdateSettings m_settings;
    FakeHost m_host;
};

TEST_F(PatcherUpdateTest, SuccessfulUpdateRecordsTheLevel)
{
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeUpdated);
    EXPECT_EQ(GetValue("Patch"), "3.2");
    // The count is asserted first, as boxes[0] and captions[0] below would be read out of range
    // without a box.
    ASSERT_EQ(m_host.boxes.size(), 1u) << "no question without an earlier update";
    EXPECT_EQ(m_host.boxes[0].text, "Done");
    EXPECT_EQ(m_host.boxes[0].icon, IPatcherHost::IconInformation);
    // The title's %1 became the bare product name, while the abort message in
    // NoDiscRetryThenCancel gets name and edition for its %1.
    EXPECT_EQ(m_host.captions[0], "Dravolin update");
    EXPECT_EQ(m_host.outcomes, std::vector<int>{OutcomeUpdated});
    const std::string log = ReadText(m_inst + "/patch.log");
    EXPECT_NE(log.find("\nFinal update state:\nDone\n"), std::string::npos) << log;
}

TEST_F(PatcherUpdateTest, NoDiscRetryThenCancel)
{
    m_cdPresent = false;
    // Retry makes the worker look for the disc again, which brings the same question; Cancel then
    // ends it. Together with the closing message that makes three boxes, the abort text being
    // boxes[2].
    m_host.answers = {IPatcherHost::AnswerRetry, IPatcherHost::AnswerCancel};
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeSkipped);
    ASSERT_EQ(m_host.boxes.size(), 3u);
    EXPECT_EQ(m_host.boxes[0].buttons, IPatcherHost::ButtonsRetryCancel);
    EXPECT_EQ(m_host.boxes[2].text, "Aborted Dravolin 3.1");
    EXPECT_EQ(m_host.boxes[2].icon, IPatcherHost::IconWarning);
    // A skipped update must not leave a level behind, or the next run would take it for an earlier
    // update.
    EXPECT_EQ(GetValue("Patch"), "<none>");
}

TEST_F(PatcherUpdateTest, EarlierUpdateAsksFirst)
{
    // A recorded level is what makes the worker ask before it updates again.
    SetValue("Patch", "3.2");
    m_host.answers = {IPatcherHost::AnswerNo};
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeSkipped);
    ASSERT_EQ(m_host.boxes.size(), 2u);
    EXPECT_EQ(m_host.boxes[0].buttons, IPatcherHost::ButtonsYesNo);
    // The host still holds the two boxes of the first run, so the second run is judged by its
    // outcome alone.
    m_host.answers = {IPatcherHost::AnswerYes};
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeUpdated);
}

TEST_F(PatcherUpdateTest, FailedChecks)
{
    // One broken condition and how the worker must end. The icon and message are those of the last
    // box. A wrong source CRC counts as skipped, since nothing was changed yet; a failed registry
    // write still counts as updated, since the files are already done, and both give a warning
    // instead of an error.
    struct Row {
        const char* name;
        std::function<void(PatcherUpdateTest&)> arrange;
        int outcome;
        IPatcherHost::Icon icon;
        std::string message;
    } rows[] = {
        {"other edition installed", [](PatcherUpdateTest&) { SetValue("Version", "3.0"); }, OutcomeFailed,
         IPatcherHost::IconError, "Not Dravolin 3.1 of Dravolin"},
        {"no installation folder",
         [](PatcherUpdateTest& t) { SetValue("DestinationPath", (t.m_dir / "gone").c_str()); }, OutcomeFailed,
         IPatcherHost::IconError, "&IDS_ERR_NO_PROGRAM_DIR&"},
        {"no program in the folder",
         [](PatcherUpdateTest& t) { std::filesystem::remove(t.m_inst + "/DV"); }, OutcomeFailed,
         IPatcherHost::IconError, "&IDS_ERR_NO_PROGRAM&"},
        {"disc without setup folder",
         [](PatcherUpdateTest& t) { std::filesystem::remove_all(t.m_dir / "cd/Setup"); }, OutcomeFailed,
         IPatcherHost::IconError, "&IDS_ERR_NO_CD_DIR&"},
        {"other program on the disc",
         [](PatcherUpdateTest& t) { WriteText(t.m_dir / "cd/Setup/DV", "changed"); }, OutcomeFailed,
         IPatcherHost::IconError, "&IDS_ERR_NO_CD_EXE&"},
        {"no program on the disc, CRC of a missing file expected",
         [](PatcherUpdateTest& t) {
             // With the program gone, the expected CRC is set to the value a missing file would
             // give, so a comparison of CRCs alone would pass. The worker has to refuse the disc
             // all the same.
             std::filesystem::remove(t.m_dir / "cd/Setup/DV");
             t.m_settings.expectedCdProgramCrc = "\"00000000\"";
         },
         OutcomeFailed, IPatcherHost::IconError, "&IDS_ERR_NO_CD_EXE&"},
        {"source CRC wrong before changes",
         [](PatcherUpdateTest& t) { t.SetScript("CheckFile(\"DV\", \"1\")\r\n"); }, OutcomeSkipped,
         IPatcherHost::IconWarning, "Wrong CRC"},
        {"registry write fails after the update",
         [](PatcherUpdateTest&) { platform::Registry::SetStopBeforeRenameForTesting(true); }, OutcomeUpdated,
         IPatcherHost::IconWarning, "No registry"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // SetUp has already run once for the test and TearDown runs once more after it, so this
        // order keeps the calls paired. SetUp restores the files, registry values and settings the
        // rows change. The temporary folders live on through the rows, however: a row that records
        // "Patch" would make the following rows meet the earlier-update question.
        TearDown();
        m_host = FakeHost();
        SetUp();
        r.arrange(*this);
        EXPECT_EQ(UpdateThreadProc(m_host, m_settings), r.outcome);
        ASSERT_FALSE(m_host.boxes.empty());
        EXPECT_EQ(m_host.boxes.back().text, r.message);
        EXPECT_EQ(m_host.boxes.back().icon, r.icon);
    }
}

TEST_F(PatcherUpdateTest, NoProductKey)
{
    platform::RegKey k;
    ASSERT_EQ(k.Open(platform::Hive::LocalMachine, ""), platform::RegSuccess);
    // Takes the installation path and the edition away together, by deleting the tree the product
    // key lies in.
    k.RecurseDeleteKey("SOFTWARE");
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeFailed);
    EXPECT_EQ(m_host.boxes.back().text, "&IDS_ERR_NO_REG_KEY&");
    // Without the installation folder the log lies beside the patcher.
    const std::string log = ReadText(m_dir / "patch.log");
    EXPECT_NE(log.find("DestinationPath"), std::string::npos) << log;
    EXPECT_NE(log.find("\nFinal update state:\n&IDS_ERR_NO_REG_KEY&\n"), std::string::npos) << log;
}

// Runs the real pack tool and the worker one after the other, so the two must agree on the patch,
// data and pack formats. The test is skipped when the tool is not built.
TEST_F(PatcherUpdateTest, PackMadeByTheToolUpgradesAnInstallation)
{
    const std::filesystem::path tool = std::filesystem::path(DATA_DIR).parent_path() / "norvukpack";
    if (!std::filesystem::exists(tool))
        GTEST_SKIP() << "norvukpack not built in " << tool.parent_path();
    // The new program is longer than the old one, so patching has to enlarge the file.
    const std::string oldProgram = kCdProgram, newProgram = "edition 3.2 program, longer than the old one";
    // The patch below is made from the disc's copy, so the installed file must hold the same bytes
    // for it to apply.
    WriteText(m_inst + "/DV", oldProgram);
    WriteText(m_inst + "/old.txt", "to go");
    WriteText(m_dir / "new/DV", newProgram);
    WriteText(m_dir / "new/readme.txt", "new file");
    // The pack entry names DV.pat and readme.dat in these calls must match the names given to the
    // append command.
    const std::string script = "!CheckFile(s, s)\n!PatchFile(s, s, i, s)\n!CreateFile(s, s, s)\n!DeleteFile(s)\n"
                               "CheckFile(\"DV\", \"" + CrcHex(oldProgram) + "\")\n"
                               "PatchFile(\"DV\", \"DV.pat\", 0, \"" + CrcHex(newProgram) + "\")\n"
                               "CreateFile(\"readme.txt\", \"readme.dat\", \"" + CrcHex(std::string("new file")) + "\")\n"
                               "DeleteFile(\"old.txt\")\n";
    WriteText(m_dir / "patch.utf8.scr", script);
    // Overwrites the pack made by SetUp, so the tool appends to a plain file.
    WriteText(m_settings.programPath, "program image bytes");
    auto run = [](const std::string& line) { return std::system(line.c_str()); };
    const std::string t = tool.string(), d = m_dir.path();
    // diff and data write the files that append reads, so these three runs must keep their order.
    ASSERT_EQ(run(t + " diff '" + d + "/cd/Setup/DV' '" + d + "/new/DV' '" + d + "/DV.pat'"), 0);
    ASSERT_EQ(run(t + " data '" + d + "/new/readme.txt' '" + d + "/readme.dat'"), 0);
    ASSERT_EQ(run(t + " append '" + m_settings.programPath + "' patch.scr=@'" + d + "/patch.utf8.scr' DV.pat='" + d +
                  "/DV.pat' readme.dat=+'" + d + "/readme.dat'"),
              0);

    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeUpdated);
    EXPECT_EQ(ReadText(m_inst + "/DV"), newProgram);
    EXPECT_EQ(ReadText(m_inst + "/readme.txt"), "new file");
    EXPECT_FALSE(std::filesystem::exists(m_inst + "/old.txt"));
    EXPECT_EQ(GetValue("Patch"), "3.2");
    const std::string log = ReadText(m_inst + "/patch.log");
    for (const char* line : {"Updated file: ", "Created file: ", "Deleted file: ", "\nFinal update state:\nDone\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(PatcherUpdateTest, ProgramInUseAsksAgain)
{
    WriteText(m_inst + "/SK3", "web");
    int fd = open((m_inst + "/SK3").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock ties the lock to this open file description, so the worker meets a conflict when it
    // opens the file itself and tries to lock it, although it runs in the same process.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    m_host.answers = {IPatcherHost::AnswerRetry, IPatcherHost::AnswerCancel};
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeSkipped);
    EXPECT_EQ(m_host.boxes.size(), 3u);
    // Closing the descriptor releases the lock. The fresh host has no answers queued, so any
    // question in the next run would be answered Cancel.
    close(fd);
    m_host = FakeHost();
    EXPECT_EQ(UpdateThreadProc(m_host, m_settings), OutcomeUpdated);
}

TEST(PatcherSingleInstanceTest, SecondCopyIsRefused)
{
    TempDir dir;
    platform::SharedCounter::SetRoot(dir.path().c_str());
    {
        // Two counters of the same name in one process stand for two running copies; the limit of
        // 1 leaves one slot. The inner block ends their life before the root is set back.
        platform::SharedCounter first("Norvuk", 1), second("Norvuk", 1);
        EXPECT_TRUE(CheckSingleInstance(first));
        EXPECT_FALSE(CheckSingleInstance(second));
        EXPECT_EQ(second.GetHeldCount(), 0) << "the refused copy gave its slot back";
        // The value is the number of free slots: 1 at the start, 0 while the first copy holds its
        // slot.
        EXPECT_EQ(first.GetValue(), 0) << "the first copy is not disturbed";
    }
    platform::SharedCounter::SetRoot("");
}

TEST(PatcherCommandLineTest, Force)
{
    // The whole line is compared, without regard to case, so "-force now" does not count although
    // it begins with the switch.
    struct Row {
        const char* line;
        bool force;
    } rows[] = {{"-force", true}, {"-FORCE", true}, {"", false}, {"-force now", false}, {"force", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(IsForceCommandLine(r.line), r.force);
    }
}

} // namespace
