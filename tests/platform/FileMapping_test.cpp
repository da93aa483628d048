// FileMapping: both modes give the file's bytes; empty, missing and unusable files.
#include "FileMapping.h"

#include "CException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileMapping;

// Gives each test its own folder, made before the test and removed with its contents afterwards.
// The process id and the test name in the folder's name keep parallel runs apart.
class FileMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("filemaptest-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const char* name, const std::string& bytes)
    {
        std::string path = (m_dir / name).string();
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Runs the open and gives the cause of the CFileException* it throws,
    // -1 when it throws none.
    static int CauseOf(const std::string& path, FileMapping::Mode mode)
    {
        try {
            FileMapping m(path.c_str(), mode);
        } catch (CFileException* e) {
            // The cause is copied first, because the exception object must not be used after
            // Delete.
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }

    std::filesystem::path m_dir;
};

const FileMapping::Mode kModes[] = {FileMapping::Mode::Map, FileMapping::Mode::ReadIntoMemory};

TEST_F(FileMappingTest, BothModesGiveTheFileBytes)
{
    std::string bytes;
    // Since 7 and 256 share no factor, each run of 256 bytes holds every byte value once. 10000
    // bytes also span more than one 4096-byte page.
    for (int i = 0; i < 10000; ++i)
        bytes += static_cast<char>(i * 7); // includes zero bytes and high bytes
    std::string path = Write("data.bin", bytes);
    for (FileMapping::Mode mode : kModes) {
        SCOPED_TRACE(mode == FileMapping::Mode::Map ? "map" : "read");
        FileMapping m(path.c_str(), mode);
        EXPECT_TRUE(m.IsOpen());
        EXPECT_EQ(m.IsMapped(), mode == FileMapping::Mode::Map);
        // The sizes must match before the comparison, as memcmp would read past the end of a
        // shorter mapping.
        ASSERT_EQ(m.size(), bytes.size());
        EXPECT_EQ(std::memcmp(m.data(), bytes.data(), bytes.size()), 0);
    }
}

TEST_F(FileMappingTest, EmptyFileHasSizeZero)
{
    std::string path = Write("empty.bin", "");
    for (FileMapping::Mode mode : kModes) {
        FileMapping m(path.c_str(), mode);
        EXPECT_TRUE(m.IsOpen());
        EXPECT_EQ(m.size(), 0u);
        // A file without bytes still gives a usable pointer. The system refuses a mapping of
        // length zero, so Map mode cannot simply map such a file.
        EXPECT_NE(m.data(), nullptr);
    }
}

TEST_F(FileMappingTest, UnusablePathsThrowFileExceptions)
{
    std::string file = Write("plain.txt", "x");
    std::string fifo = (m_dir / "pipe").string();
    // A plain blocking open of a fifo for reading waits for a writer. There is none here, so an
    // open that does not guard against this would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both modes must report the same cause for a path. A file used as a folder counts as not
    // found, although the system has a separate error for it.
    const struct {
        const char* name;
        std::string path;
        int cause;
    } rows[] = {
        {"missing file", (m_dir / "missing.bin").string(), CFileException::fileNotFound},
        {"missing folder", (m_dir / "nofolder" / "x.bin").string(), CFileException::fileNotFound},
        {"file used as folder", file + "/x.bin", CFileException::fileNotFound},
        {"folder", m_dir.string(), CFileException::accessDenied},
        {"fifo", fifo, CFileException::invalidFile},
        {"empty path", "", CFileException::badPath},
    };
    for (const auto& row : rows) {
        for (FileMapping::Mode mode : kModes) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(CauseOf(row.path, mode), row.cause);
        }
    }
}

TEST_F(FileMappingTest, MissingFileExceptionNamesTheFile)
{
    std::string path = (m_dir / "missing.bin").string();
    try {
        FileMapping m(path.c_str());
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_strFileName, path.c_str());
        e->Delete();
    }
}

TEST_F(FileMappingTest, MovesTransferOwnership)
{
    std::string path = Write("data.bin", "hello");
    FileMapping a(path.c_str());
    // The address is kept to show that the moves hand over the same bytes instead of opening or
    // copying the file again.
    const BYTE* p = a.data();
    FileMapping b(std::move(a));
    // The source is read after the move on purpose: it must be closed with size zero.
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(a.size(), 0u);
    ASSERT_TRUE(b.IsOpen());
    EXPECT_EQ(b.data(), p);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), b.size()), "hello");

    // The target already holds a file read into memory, so the assignment has to give up one kind
    // of storage and take over the other. Its size goes from 2 to 5.
    FileMapping c(Write("other.bin", "xy").c_str(), FileMapping::Mode::ReadIntoMemory);
    c = std::move(b);
    EXPECT_EQ(c.data(), p);
    EXPECT_EQ(c.size(), 5u);
    c.Close();
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(c.size(), 0u);
}

TEST_F(FileMappingTest, FailedOpenLeavesTheMappingClosed)
{
    FileMapping m(Write("data.bin", "abc").c_str());
    try {
        // The object is open on a three-byte file here. A failing Open must let go of that file
        // too, not keep the old bytes.
        m.Open((m_dir / "missing").string().c_str());
    } catch (CFileException* e) {
        e->Delete();
    }
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(m.size(), 0u);
}

} // namespace
