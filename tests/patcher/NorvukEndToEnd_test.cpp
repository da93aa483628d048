// Norvuk on a scratch installation: setup installs edition 3.1, the built
// Norvuk (its real pack) brings it to 3.2 through its main dialog, DV3 then
// starts there and the installed engine translates, the user's files stay;
// a damaged pack changes nothing and still shows real texts.
#if __has_include(<QDialog>)
#include "PatchEngine.h"
#include "PackFile.h"
#include "PatcherDlg.h"
#include "PatcherSystem.h"
#include "PatcherTestFiles.h"
#include "PatcherUpdate.h"
#include "StringTable.h"
#include "fixtures/xplook/QtTestApp.h"

#include "CodePage.h"
#include "Registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <map>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kBin = fs::path(DATA_DIR).parent_path();

class NorvukEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBin / "setup.inf") || !fs::exists(kBin / "Norvuk") || !fs::exists(kBin / "DV3") ||
            !fs::exists(fs::path(DATA_DIR) / "Eng"))
            GTEST_SKIP() << "needs the built programs, setup.inf and data (make data)";
        TestApp();
        m_target = m_root / "Dravolin 3.1";
        SetDriveListForTesting([] { return std::vector<DriveInfo>{}; }); // no product disc
    }
    void TearDown() override
    {
        SetDriveListForTesting({});
        platform::Registry::SetRoot(nullptr);
        FreeStringTable();
    }
    // Runs a command with the scratch home, registry and temporary folders.
    int Shell(const std::string& command) const
    {
        const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME='" + m_root.path() +
                                "/home' XDG_DATA_HOME='" + m_root.path() + "/home/share' DRAVOLIN_REGISTRY_ROOT='" +
                                m_root.path() + "/registry' TMPDIR='" + m_root.path() + "' ";
        return std::system((env + command + " </dev/null >'" + m_root.path() + "/out.txt' 2>&1").c_str());
    }
    std::string Output() const { return ReadText(m_root / "out.txt"); }

    // The patcher's start and its main dialog as Norvuk's main() makes them;
    // every box is answered (Yes, OK, or Cancel to a retry) and recorded.
    struct Journey {
        std::vector<std::string> texts;   // every text a box or the info panel showed
        std::vector<std::string> buttons; // the captions of the boxes' buttons
        int outcome = 0;
    };
    Journey RunNorvuk(const std::string& program)
    {
        Journey journey;
        FreeStringTable();
        UpdateSettings settings = PreparePatcher(program);
        {
            CPatcherDlg dlg(settings);
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&journey] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* box = qobject_cast<QMessageBox*>(w);
                    if (!box || !box->isVisible())
                        continue;
                    journey.texts.push_back(box->text().toStdString());
                    for (QAbstractButton* b : box->buttons())
                        journey.buttons.push_back(b->text().toStdString());
                    QAbstractButton* yes = box->button(QMessageBox::Yes);
                    if (!yes)
                        yes = box->button(QMessageBox::Ok);
                    if (!yes) // "insert the disc": there is none
                        yes = box->button(QMessageBox::Cancel);
                    (yes ? yes : box->buttons().front())->click();
                }
            });
            answer.start(20);
            dlg.OnInitDialog();
            journey.texts.push_back(dlg.InfoPanel()->Text().toStdString());
            journey.texts.push_back(dlg.windowTitle().toStdString());
            journey.texts.push_back(dlg.UpdateButton()->text().toStdString());
            dlg.UpdateButton()->click(); // the question, then the update
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while ((dlg.IsUpdating() || dlg.ProgressPanel()) && std::chrono::steady_clock::now() < deadline) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            dlg.WaitForWorker();
            QApplication::processEvents();
            journey.texts.push_back(dlg.InfoPanel()->Text().toStdString());
            journey.outcome = dlg.UpdateButton()->isEnabled() ? OutcomeSkipped : OutcomeUpdated;
        }
        ClosePack(program.c_str());
        return journey;
    }
    // The installation's files and their contents.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(m_target))
            if (e.is_regular_file() && e.path().filename() != "patch.log")
                files[e.path().lexically_relative(m_target).string()] = ReadText(e.path().string());
        return files;
    }
    std::string RegistryValue(const char* name) const
    {
        platform::RegKey key;
        CString value;
        if (key.Open(platform::Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3", platform::RegRead) !=
                platform::RegSuccess ||
            key.QueryStringValue(name, value) != platform::RegSuccess)
            return "(none)";
        return value.str();
    }
    // Copies the built Norvuk with one change to its bytes.
    std::string DamagedCopy(const std::string& name, const std::function<void(Bytes&)>& damage) const
    {
        const std::string text = ReadText((kBin / "Norvuk").string());
        Bytes bytes(text.begin(), text.end());
        damage(bytes);
        const std::string path = m_root / name;
        WriteBytes(path, bytes);
        ::chmod(path.c_str(), 0755);
        return path;
    }

    TempDir m_root;
    std::string m_target;
};

// The offset and size of a pack entry, read from the directory at the end.
std::pair<uint32_t, uint32_t> FindEntry(const Bytes& file, const std::string& name)
{
    auto u32 = [&](size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
               uint32_t(file[at + 3]) << 24;
    };
    size_t at = u32(file.size() - 4);
    const uint32_t count = u32(at);
    at += 4;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = u32(at), size = u32(at + 4), nameLength = u32(at + 12);
        const std::string entry(reinterpret_cast<const char*>(&file[at + 16]), nameLength - 1);
        if (entry == name)
            return {offset, size};
        at += 16 + nameLength;
    }
    return {0, 0};
}

TEST_F(NorvukEndToEndTest, UpdatesAnInstalledEdition31To32AndADamagedPackChangesNothing)
{
    const std::string setup = "'" + (kBin / "setup").string() + "'";
    ASSERT_EQ(Shell(setup + " -console -yes -type 3.1 -target '" + m_target + "'"), 0) << Output();
    ASSERT_TRUE(fs::exists(m_target + "/DV"));
    ASSERT_FALSE(fs::exists(m_target + "/DV3"));
    WriteText(m_target + "/my notes.txt", "mine");
    WriteText(m_target + "/data/my words.txt", "moje");
    platform::Registry::SetRoot((m_root / "registry").c_str());
    ASSERT_EQ(RegistryValue("Version"), "3.1");
    const auto before = Snapshot();

    // A damaged data entry: found before the first change.
    const std::string damaged = DamagedCopy("Norvuk-data", [](Bytes& b) {
        const auto [offset, size] = FindEntry(b, "DV3.DAT");
        ASSERT_GT(size, 16u);
        for (uint32_t i = size / 2; i < size / 2 + 8; ++i)
            b[offset + i] ^= 0x5a;
    });
    Journey failed = RunNorvuk(damaged);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(RegistryValue("Patch"), "(none)");
    EXPECT_NE(ReadText(m_target + "/patch.log").find("Final update state"), std::string::npos);

    // A damaged pack directory: no pack at all, the built-in texts are shown.
    const std::string broken = DamagedCopy("Norvuk-directory", [](Bytes& b) {
        for (size_t i = b.size() - 4; i < b.size(); ++i)
            b[i] = 0xff;
    });
    Journey bare = RunNorvuk(broken);
    EXPECT_EQ(Snapshot(), before);
    for (const std::string& text : bare.texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("IDS_"), std::string::npos);
    }
    EXPECT_NE(std::find(bare.buttons.begin(), bare.buttons.end(), "&Tak"), bare.buttons.end());

    // The real pack: the update, with its questions in Polish.
    Journey update = RunNorvuk((kBin / "Norvuk").string());
    EXPECT_EQ(update.outcome, OutcomeUpdated);
    EXPECT_NE(std::find(update.buttons.begin(), update.buttons.end(), "&Tak"), update.buttons.end());
    EXPECT_NE(std::find(update.buttons.begin(), update.buttons.end(), "&Nie"), update.buttons.end());
    EXPECT_NE(std::find(update.texts.begin(), update.texts.end(),
                        platform::ToUtf8(LookupString("&IDS_UPDATE_SUCCESSFUL&"))),
              update.texts.end());
    EXPECT_EQ(ReadText(m_target + "/DV3"), ReadText((kBin / "DV3").string()));
    EXPECT_EQ(::access((m_target + "/DV3").c_str(), X_OK), 0) << "a new program can be run";
    EXPECT_EQ(ReadText(m_target + "/my notes.txt"), "mine");
    EXPECT_EQ(ReadText(m_target + "/data/my words.txt"), "moje");
    EXPECT_EQ(ReadText(m_target + "/DV"), ReadText((kBin / "DV").string()));
    EXPECT_EQ(RegistryValue("Patch"), "3.2");
    const std::string log = ReadText(m_target + "/patch.log");
    EXPECT_NE(log.find("Created file: "), std::string::npos) << log;

    // DV3 starts in the installation and stays up; the installed engine translates.
    const pid_t dv3 = ::fork();
    if (dv3 == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", (m_root / "home").c_str(), 1);
        // A DV3 running elsewhere on the machine must not make this one
        // stop at "already running".
        const std::string counters = m_root / "counters";
        std::filesystem::create_directories(counters);
        ::setenv("DRAVOLIN_COUNTER_ROOT", counters.c_str(), 1);
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl((m_target + "/DV3").c_str(), "DV3", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    EXPECT_EQ(::waitpid(dv3, &status, WNOHANG), 0) << "DV3 ended at once, status " << status;
    ::kill(dv3, SIGTERM);
    ::waitpid(dv3, &status, 0);
    WriteText(m_root / "sentence.txt", "The house is big.\n");
    ASSERT_EQ(Shell("'" + m_target + "/dvtrans' --dir engpol '" + (m_root / "sentence.txt") + "'"), 0) << Output();
    EXPECT_NE(Output().find("Dom"), std::string::npos) << Output();

    // Once more: the installation says it is updated, and the question is answered yes.
    Journey again = RunNorvuk((kBin / "Norvuk").string());
    EXPECT_EQ(again.outcome, OutcomeUpdated);
}

} // namespace
#endif
