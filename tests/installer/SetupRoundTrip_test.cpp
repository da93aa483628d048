// The built installer on a temporary target: setup.inf of the build installs
// the suite, the installed translator works with the installed data, and the
// uninstall removes what the description names and nothing else.
#include "InstallerTestSupport.h"

#include "Registry.h"

#include <sys/wait.h>

namespace {

class SetupRoundTripTest : public InstallerTest {
protected:
    // Runs a command with the test's home, registry and temporary folders;
    // its exit status.
    int Run(const std::string& command) const
    {
        const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + m_root + "/home' XDG_DATA_HOME='" +
                                m_root + "/home/share' DRAVOLIN_REGISTRY_ROOT='" + m_root + "/registry' TMPDIR='" +
                                m_root + "' ";
        return std::system((env + command + " </dev/null >'" + m_root + "/out.txt' 2>&1").c_str());
    }
    std::string Output() const { return Read(m_root + "/out.txt"); }
    std::vector<std::string> FilesBelow(const std::string& folder) const
    {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            // Lexical only: files may vanish while the detached removal runs.
            if (!it->is_directory(ec))
                out.push_back(it->path().lexically_relative(folder).string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SetupRoundTripTest, InstallTranslateAndUninstall)
{
    const fs::path bin = fs::path(DATA_DIR).parent_path();
    if (!fs::exists(bin / "setup.inf") || !fs::exists(bin / "setup") || !fs::exists(bin / "data/Eng/Eng.tdf"))
        GTEST_SKIP() << "no setup.inf or data in " << bin << " (make data)";
    const std::string target = Path("target folder");
    const std::string setup = "'" + (bin / "setup").string() + "'";

    // Help, a mistake on the command line, and nobody to accept the licence
    // (no terminal, no -yes): nothing is installed.
    ASSERT_EQ(Run(setup + " --help"), 0) << Output();
    EXPECT_NE(Output().find("Usage: setup"), std::string::npos) << Output();
    EXPECT_EQ(WEXITSTATUS(Run(setup + " -console -target '" + target + "' --fast")), 2);
    EXPECT_NE(Output().find("unknown option --fast"), std::string::npos) << Output();
    EXPECT_NE(Run(setup + " -console -target '" + target + "'"), 0);
    EXPECT_NE(Output().find("-yes"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(Path("home/Programs")));

    ASSERT_EQ(Run(setup + " -console -yes -target '" + target + "'"), 0) << Output();
    // Progress comes on lines of its own.
    EXPECT_NE(Output().find(" 50%\n"), std::string::npos) << Output();
    for (const char* f : {"DV3", "PomirekDict", "setup", "setup.inf", "libplatform_core.so", "data/Eng/Eng.tdf"})
        EXPECT_TRUE(fs::exists(target + "/" + f)) << f;
    const std::string entry = Read(Path("home/share/applications/Dravolin 3/Pomirek.desktop"));
    EXPECT_NE(entry.find("\nIcon="), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories="), std::string::npos) << entry;
    std::string folder;
    {
        platform::RegKey key;
        ASSERT_EQ(key.Open(platform::Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3", platform::RegRead),
                  platform::RegSuccess);
        CString value;
        ASSERT_EQ(key.QueryStringValue("DestinationPath", value), platform::RegSuccess);
        EXPECT_EQ(value.str(), target);
    }

    // The installed translator with the installed data folder.
    Write("sentence.txt", "The house is big.\n");
    ASSERT_EQ(Run("'" + target + "/dvtrans' --data '" + target + "/data' --dir engpol '" + Path("sentence.txt") + "'"), 0)
        << Output();
    EXPECT_NE(Output().find("Dom"), std::string::npos) << Output();

    Write("target folder/my notes.txt", "mine");
    // Without a terminal nobody can confirm: refused, nothing removed.
    EXPECT_NE(Run("'" + target + "/setup' -uninstall -console"), 0);
    EXPECT_TRUE(fs::exists(target + "/DV3"));
    // Confirmed beforehand: the second phase removes the installation, and
    // setup returns once it has.
    ASSERT_EQ(Run("'" + target + "/setup' -uninstall -console -yes"), 0) << Output();
    const std::vector<std::string> kept{"my notes.txt"};
    const fs::path group = Path("home/share/applications/Dravolin 3");
    auto registered = [] {
        platform::RegKey key;
        return key.Open(platform::Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3", platform::RegRead) ==
               platform::RegSuccess;
    };
    EXPECT_EQ(FilesBelow(target), kept);
    EXPECT_FALSE(fs::exists(group));
    EXPECT_FALSE(registered());
}

} // namespace
