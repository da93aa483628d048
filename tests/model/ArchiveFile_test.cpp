// Tests of CArchiveFile: file layout, records, seeking, and damaged files.
#include "ArchiveFile.h"

#include "CategoryIds.h"
#include "ParseTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, with helpers that write archives, read them as raw bytes
// and put altered bytes back, so that damage can be placed at exact offsets.
class ArchiveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that go on at the same time out of each
        // other's directories.
        m_dir = fs::temp_directory_path() /
                ("archivefile_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    static std::vector<BYTE> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
        // Truncation matters because the damage tables write the same bad.arc for row after row; a
        // longer earlier file must not leave its tail behind.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Builds the smallest useful record, a root with one noun leaf. The text is set on the leaf,
    // which hangs under the root by the parent argument, so the returned pointer to the root is
    // the only one the caller has to hold.
    static std::unique_ptr<CParseTree> Tree(const char* text) {
        std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr));
        CParseTree* leaf = CreateTreeNode(0, ID_NOUN, ID_PRED, root.get());
        leaf->SetText(text);
        return root;
    }

    // Writes records "one", "two", "three" and returns their positions.
    std::vector<long> WriteThree(const std::string& path) {
        CArchiveFile file;
        const char header[] = "HDR";
        // The size 3 leaves out the terminating zero of the string, as 7 does for the trailer
        // below. EXPECT is needed here because ASSERT returns without a value, which a function
        // with a result does not allow.
        EXPECT_EQ(file.Create(path.c_str(), header, 3, 1), 0);
        std::vector<long> positions;
        for (const char* t : {"one", "two", "three"}) positions.push_back(file.AppendRecord(Tree(t).get()));
        const char trailer[] = "TRAILER";
        EXPECT_EQ(file.Close(trailer, 7), 0);
        return positions;
    }

    static std::string ReadText(CArchiveFile& file) {
        CParseTree tree;
        // End of records, damage and a closed file all give "(none)"; tests that need to tell them
        // apart call ReadRecord themselves.
        if (file.ReadRecord(&tree) != 0) return "(none)";
        return tree.GetText().GetString();
    }

    fs::path m_dir;
};

}  // namespace

// The smallest archive is the 64-byte text header plus three 4-byte numbers: 64 + 4 + 4 + 4 = 76.
TEST_F(ArchiveFileTest, EmptyFileIs76BytesEndingInTwoZeroWords) {
    const std::string path = Path("empty.arc");
    CArchiveFile file;
    EXPECT_EQ(file.GetPackOption(), 1);
    ASSERT_EQ(file.Create(path.c_str(), nullptr, 0, 0), 0);
    EXPECT_EQ(file.GetPackOption(), 0);
    EXPECT_EQ(file.GetMode(), CArchiveFile::modeWrite);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetMode(), CArchiveFile::modeClosed);
    EXPECT_EQ(file.Close(), 1);  // nothing open any more

    const std::vector<BYTE> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 76u);
    // The text takes 47 bytes: 13 for the first line, 15 for "Creation time: ", 18 for date and
    // time with their blanks, and 1 for the line feed. Zeros fill the rest up to 64.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), 47);
    EXPECT_TRUE(std::regex_match(text, std::regex("Archive File\nCreation time: \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d \n")))
        << text;
    for (size_t i = 47; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (size_t i = 64; i < 76; ++i) EXPECT_EQ(bytes[i], 0) << i;  // header size, trailer size, count

    // A pointer that is neither null nor valid shows that Open itself sets it to null when the
    // header is empty.
    BYTE* header = reinterpret_cast<BYTE*>(1);
    int headerSize = -1;
    ASSERT_EQ(file.Open(path.c_str(), &header, &headerSize, nullptr, nullptr), 0);
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(headerSize, 0);
    EXPECT_EQ(file.GetRecordCount(), 0);
    CParseTree tree;
    EXPECT_EQ(file.ReadRecord(&tree), CArchiveFile::readEnd);
}

TEST_F(ArchiveFileTest, TextHeaderFormat) {
    char text[CArchiveFile::kTextHeaderSize];
    // Only the length and the fixed first 28 characters (13 + 15) are compared, not the date and
    // time digits.
    CArchiveFile::FormatTextHeader(0, text);
    EXPECT_EQ(std::string(text).size(), 47u);
    EXPECT_EQ(std::string(text, 28), "Archive File\nCreation time: ");
}

TEST_F(ArchiveFileTest, RecordsBlobsAndSeeking) {
    const std::string path = Path("three.arc");
    const std::vector<long> positions = WriteThree(path);
    ASSERT_EQ(positions.size(), 3u);
    // The first record follows the text header, the 4-byte header size and the 3 bytes of "HDR",
    // at offset 71.
    EXPECT_EQ(positions[0], 64 + 4 + 3);

    CArchiveFile file;
    BYTE* header = nullptr;
    BYTE* trailer = nullptr;
    int headerSize = 0, trailerSize = 0;
    ASSERT_EQ(file.Open(path.c_str(), &header, &headerSize, &trailer, &trailerSize), 0);
    // Open hands the caller the arrays it allocated for header and trailer, so they are owned here
    // at once, before a check can end the test early.
    std::unique_ptr<BYTE[]> h(header), t(trailer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), static_cast<size_t>(headerSize)), "HDR");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(trailer), static_cast<size_t>(trailerSize)), "TRAILER");
    EXPECT_EQ(file.GetRecordCount(), 3);

    EXPECT_EQ(ReadText(file), "one");
    EXPECT_EQ(ReadText(file), "two");
    EXPECT_EQ(ReadText(file), "three");
    CParseTree tree;
    EXPECT_EQ(file.ReadRecord(&tree), CArchiveFile::readEnd);  // the trailer is not a record
    EXPECT_EQ(file.GetRecordsRead(), 3);

    // Positions returned by AppendRecord are valid arguments for Seek, and seeking works again
    // after the end was reached.
    file.Seek(positions[1]);
    EXPECT_EQ(ReadText(file), "two");
    file.Rewind();
    EXPECT_EQ(ReadText(file), "one");
    // A null tree gets the same answer as a closed file, although the archive is open at this
    // point.
    EXPECT_EQ(file.ReadRecord(nullptr), CArchiveFile::readNotOpen);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.ReadRecord(&tree), CArchiveFile::readNotOpen);
}

TEST_F(ArchiveFileTest, SeekAndRewindDoNothingWhileWriting) {
    const std::string path = Path("write.arc");
    CArchiveFile file;
    ASSERT_EQ(file.Create(path.c_str(), nullptr, 0, 1), 0);
    const long first = file.AppendRecord(Tree("a").get());
    // If this took effect, the next record would be written over the start of the file.
    file.Seek(0);
    file.Rewind();
    const long second = file.AppendRecord(Tree("b").get());
    EXPECT_GT(second, first);
    CParseTree tree;
    EXPECT_EQ(file.ReadRecord(&tree), CArchiveFile::readNotOpen);
    EXPECT_EQ(file.Close(), 0);

    CArchiveFile reader;
    ASSERT_EQ(reader.Open(path.c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(reader.GetRecordCount(), 2);
    EXPECT_EQ(ReadText(reader), "a");
    EXPECT_EQ(ReadText(reader), "b");
    EXPECT_EQ(reader.AppendRecord(Tree("c").get()), -1);  // not open for writing
}

// Result 1 means that the file itself could not be opened or created, 2 that it was opened but its
// layout does not hold together.
TEST_F(ArchiveFileTest, OpenFailures) {
    CArchiveFile file;
    EXPECT_EQ(file.Open(Path("missing.arc").c_str(), nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(file.Create((m_dir / "no" / "such" / "dir.arc").string().c_str(), nullptr, 0, 0), 1);

    const std::string good = Path("good.arc");
    WriteThree(good);
    const std::vector<BYTE> bytes = ReadBytes(good);
    // Copies the good archive and overwrites one packed number. The header size lies at offset 64,
    // the trailer size 8 bytes before the end and the record count 4 bytes before it.
    auto withInt = [&bytes](size_t at, int v) {
        std::vector<BYTE> b = bytes;
        PutPackedInt(b.data() + at, v);
        return b;
    };
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The cut to 75 bytes is one short of the smallest possible archive. The size rows are there
    // because such values, used unchecked, would lead to reads or allocations beyond the file.
    const Row rows[] = {
        {"shorter than the text header", std::vector<BYTE>(bytes.begin(), bytes.begin() + 40)},
        {"no room for the sizes", std::vector<BYTE>(bytes.begin(), bytes.begin() + 75)},
        {"trailer larger than the file", withInt(bytes.size() - 8, 0x7fffffff)},
        {"negative trailer size", withInt(bytes.size() - 8, -1)},
        {"header blob larger than the file", withInt(64, 0x40000000)},
        {"negative record count", withInt(bytes.size() - 4, -5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("bad.arc");
        WriteBytes(path, row.bytes);
        BYTE* header = nullptr;
        BYTE* trailer = nullptr;
        int hs = 0, ts = 0;
        // The same object serves all rows, so each failed Open must leave it closed and ready for
        // the next, with no blob handed out.
        EXPECT_EQ(file.Open(path.c_str(), &header, &hs, &trailer, &ts), 2);
        EXPECT_EQ(header, nullptr);
        EXPECT_EQ(trailer, nullptr);
        EXPECT_EQ(file.GetMode(), CArchiveFile::modeClosed);
    }
}

TEST_F(ArchiveFileTest, ReadRecordReportsEndAndDamage) {
    const std::string good = Path("good.arc");
    const std::vector<long> positions = WriteThree(good);
    const std::vector<BYTE> bytes = ReadBytes(good);
    const size_t first = static_cast<size_t>(positions[0]);
    // Counted from the end: two 4-byte numbers, then the 7 bytes of "TRAILER".
    const size_t trailerStart = bytes.size() - 8 - 7;

    auto damaged = [&bytes](size_t at, int v) {
        std::vector<BYTE> b = bytes;
        PutPackedInt(b.data() + at, v);
        return b;
    };
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
        int firstResult;
    };
    // A record starts with a size word whose top bit is a mark. The value 30 lacks the mark; the
    // second row has it, but with a length far beyond the file; the third leaves the size word
    // alone and spoils the packed data 4 bytes further on.
    const Row rows[] = {
        {"size word without the mark", damaged(first, 30), CArchiveFile::readDamaged},
        {"record running into the trailer", damaged(first, static_cast<int>(0x80000000u | 0x7ffffff0u)), CArchiveFile::readDamaged},
        {"record that does not unpack", damaged(first + 4, 0x7fffffff), CArchiveFile::readDamaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("bad.arc");
        WriteBytes(path, row.bytes);
        CArchiveFile file;
        // Open must succeed, since damage inside a record comes to light only when that record is
        // read.
        ASSERT_EQ(file.Open(path.c_str(), nullptr, nullptr, nullptr, nullptr), 0);
        CParseTree tree;
        EXPECT_EQ(file.ReadRecord(&tree), row.firstResult);
        // A damaged record is not counted as read.
        EXPECT_EQ(file.GetRecordsRead(), 0);
    }

    // A record cut short by the end of the records: the file keeps a valid
    // trailer but the last record lost its tail.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(trailerStart) - 3);
    // The trailer and the closing numbers move up by the 3 removed bytes. They are found from the
    // end of the file, so Open accepts it and the loss shows only in the third record.
    cut.insert(cut.end(), bytes.begin() + static_cast<long>(trailerStart), bytes.end());
    const std::string path = Path("cut.arc");
    WriteBytes(path, cut);
    CArchiveFile file;
    ASSERT_EQ(file.Open(path.c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ReadText(file), "one");
    EXPECT_EQ(ReadText(file), "two");
    CParseTree tree;
    EXPECT_EQ(file.ReadRecord(&tree), CArchiveFile::readDamaged);
}
