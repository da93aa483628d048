// Safe replacement of a file: the old file kept on failure with the reason,
// and the temporaries of a killed save cleaned up at the next save.
#include "ReplaceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(testing::TempDir()) / ("replace-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    int FileCount() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& item : fs::directory_iterator(m_dir))
            ++count;
        return count;
    }
    fs::path m_dir;
};

TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    const std::string path = Path("doc.txt");
    Write(path, "old");
    std::string error;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = platform::ReplaceFileContents(path, std::string(1000, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_EQ(std::strerror(EFBIG), error);
    EXPECT_EQ("old", Read(path));
    EXPECT_EQ(1, FileCount());
    ASSERT_TRUE(platform::ReplaceFileContents(path, "new", error));
    EXPECT_EQ("new", Read(path));
    EXPECT_EQ("", error);
}

// A save killed midway (kill -9) leaves its temporary; the next save of the
// same file removes it, and leaves alone what only looks alike or what a
// living save holds.
TEST_F(ReplaceFileTest, NextSaveRemovesWhatAKilledSaveLeft)
{
    const std::string path = Path("doc.txt");
    Write(path, "old");
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        std::string temporary = platform::TemporaryPrefixOf(path) + "XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        ::flock(fd, LOCK_EX);
        const std::string part(2 << 20, 'p');
        if (::write(fd, part.data(), part.size()) < 0)
            ::_exit(1);
        (void)::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(1, ::read(ready[0], &byte, 1));
    ::close(ready[0]);
    ::close(ready[1]);

    // A living save of the same file: its temporary is held.
    const std::string held = platform::TemporaryPrefixOf(path) + "HELD01";
    Write(held, "partial");
    const int heldFd = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(0, ::flock(heldFd, LOCK_EX));
    // Names that only look alike.
    Write(Path("doc.txt.backup"), "mine");
    Write(platform::TemporaryPrefixOf(path) + "toolong", "mine");
    Write(Path("other.txt.dvtmp-abcdef"), "another file's");

    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    EXPECT_EQ(6, FileCount());
    std::string error;
    ASSERT_TRUE(platform::ReplaceFileContents(path, "new", error)) << error;
    EXPECT_EQ("new", Read(path));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(Path("doc.txt.backup")));
    EXPECT_TRUE(fs::exists(platform::TemporaryPrefixOf(path) + "toolong"));
    EXPECT_TRUE(fs::exists(Path("other.txt.dvtmp-abcdef")));
    EXPECT_EQ(5, FileCount());  // only the killed save's temporary went
    ::close(heldFd);
}

} // namespace
