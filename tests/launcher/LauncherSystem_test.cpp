// Tests of the launcher's system services on the running system: starting
// programs, the current folder and registry reads.
#include "LauncherSystem.h"

#include "Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Spawn has three kinds of result: the program's exit status when waited for, 0 when it was
// started without waiting, and -1 when it could not be started.
TEST(PosixLauncherSystemTest, SpawnResults)
{
    CPosixLauncherSystem system;
    struct Row
    {
        const char* name;
        const char* program;
        // The first argument is the program's own name, as is usual for exec, so each row repeats
        // the path there.
        std::vector<CString> args;
        bool wait;
        int expected;
    };
    const Row rows[] = {
        {"waited exit status", "/bin/sh", {"/bin/sh", "-c", "exit 3"}, true, 3},
        {"started without waiting", "/bin/sh", {"/bin/sh", "-c", "exit 0"}, false, 0},
        {"missing program", "/nonexistent/Setup.pl/Start", {"/nonexistent/Setup.pl/Start"}, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(system.Spawn(row.program, row.args, row.wait), row.expected);
    }
}

// The current folder and the registry root belong to the whole process, so both are put back
// before the temporary folder is deleted.
TEST(PosixLauncherSystemTest, CurrentFolderAndRegistry)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("launcher-system-" + std::to_string(::getpid()));
    fs::create_directories(root);
    CPosixLauncherSystem system;
    CString before = system.GetCurrentDirectory();
    ASSERT_FALSE(before.IsEmpty());
    EXPECT_TRUE(system.SetCurrentDirectory(root.string().c_str()));
    // The system reports the folder with symbolic links resolved, and the temporary folder may be
    // reached through one, so the expected path is made canonical too.
    EXPECT_EQ(fs::path(system.GetCurrentDirectory().str()), fs::canonical(root));
    EXPECT_FALSE(system.SetCurrentDirectory("/nonexistent/folder/"));
    EXPECT_FALSE(system.SetCurrentDirectory(""));
    EXPECT_TRUE(system.SetCurrentDirectory(before));

    platform::Registry::SetRoot((root / "registry").string().c_str());
    platform::RegKey key;
    ASSERT_EQ(key.Create(platform::Hive::LocalMachine, "SOFTWARE\\Test"), platform::RegSuccess);
    key.SetStringValue("DestinationPath", "/opt/dravolin");
    CString value;
    EXPECT_TRUE(system.ReadMachineString("SOFTWARE\\Test", "DestinationPath", 1024, value));
    EXPECT_EQ(value.str(), "/opt/dravolin");
    // A value longer than the buffer is cut, its terminator counted.
    EXPECT_TRUE(system.ReadMachineString("SOFTWARE\\Test", "DestinationPath", 5, value));
    // Four characters and the terminator fill the five places asked for.
    EXPECT_EQ(value.str(), "/opt");
    EXPECT_FALSE(system.ReadMachineString("SOFTWARE\\Test", "Missing", 1024, value));
    // Nothing was stored for this extension under the test's own root, so the read must fail.
    EXPECT_FALSE(system.ReadClassesRootDefault(".avi", value));
    platform::Registry::SetRoot(nullptr);
    fs::remove_all(root);
}

} // namespace
