// Tests of the sectioned data file reader: sections, items and their lines,
// pushed-back lines and the errors for misplaced lines.
#include "DataFile.h"

#include "CException.h"
#include "StrException.h"
#include "lexicons/LexiconTestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ErrorOf;

// Gives each test a temporary directory and a way to turn a text into a file for CDataFile. The
// tests build the reader with '[' as the section mark and '*' as the item mark, then call
// ReadSection, ReadItem and ReadItemLines in the order a caller would.
class DataFileFixture : public ::testing::Test {
protected:
    // The file name is the same on each call. The returned path is a temporary, which lives long
    // enough for the constructor call it is passed to.
    std::string Write(const std::string& text) {
        dir.Write("data.txt", text);
        return dir.File("data.txt");
    }
    lextest::TempDir dir;
};

TEST_F(DataFileFixture, ReadsSectionsItemsAndLines) {
    CDataFile file(Write("[one\n"
                         "\n"
                         "  indented comment\n"
                         "*first\n"
                         "line a\n"
                         "line b\n"
                         "*second\n"
                         "[two\r\n"
                         "*third\r\n"
                         "body\r\n"
                         "\n")
                       .c_str(),
                   '[', '*');
    CString line;
    std::vector<CString> lines;
    ASSERT_TRUE(file.ReadSection(line));
    EXPECT_EQ(line, "[one");
    // The blank line and the indented one after the section line are skipped on the way to the
    // first item.
    ASSERT_TRUE(file.ReadItem(line));
    EXPECT_EQ(line, "*first");
    ASSERT_TRUE(file.ReadItemLines(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "line a");
    EXPECT_EQ(lines[1], "line b");
    // ReadItemLines can tell that the first item has ended only by reading "*second", so it must
    // put that line back for this call.
    ASSERT_TRUE(file.ReadItem(line)) << "the pushed-back item line";
    EXPECT_EQ(line, "*second");
    EXPECT_FALSE(file.ReadItemLines(lines)) << "an item without lines";
    // The two lines of the first item must be cleared even when the call returns false.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(file.ReadItem(line)) << "the next section ends the items";
    // The failed ReadItem met "[two" and left it in place, so the section can still be read.
    ASSERT_TRUE(file.ReadSection(line));
    EXPECT_EQ(line, "[two") << "CR LF is cut";
    ASSERT_TRUE(file.ReadItem(line));
    EXPECT_EQ(line, "*third");
    ASSERT_TRUE(file.ReadItemLines(lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "body");
    // At the end of the file both reads return false; they do not throw.
    EXPECT_FALSE(file.ReadItem(line));
    EXPECT_FALSE(file.ReadSection(line));
}

TEST_F(DataFileFixture, MisplacedLinesThrow) {
    struct Row {
        const char* name;
        std::string text;
        bool viaItem;  // ReadItem first, else ReadSection
    } rows[] = {
        {"plain line where a section should start", "plain\n[one\n", false},
        {"plain line where an item should start", "plain\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDataFile file(Write(row.text).c_str(), '[', '*');
        CString line;
        // ErrorOf returns an empty string when nothing is thrown, so comparing with the message
        // also proves that the call threw. Both kinds of read give the same text.
        const std::string message =
            ErrorOf([&] { row.viaItem ? file.ReadItem(line) : file.ReadSection(line); });
        EXPECT_EQ(message, "CDataFile: Napotkana linia nie zaczyna sekcji");
        // The line stays pushed back: a section read fails again.
        EXPECT_NE(ErrorOf([&] { file.ReadSection(line); }), "");
    }
}

TEST_F(DataFileFixture, LastLineWithoutLineEndIsNotUsed) {
    CDataFile file(Write("[one\n[two").c_str(), '[', '*');
    CString line;
    EXPECT_TRUE(file.ReadSection(line));
    // "[two" has no line end, so it is not returned and the read reports the end of the file.
    EXPECT_FALSE(file.ReadSection(line));
}

TEST_F(DataFileFixture, ItemLinesEndAtTheFileEnd) {
    CDataFile file(Write("*item\nx\ny\n").c_str(), '[', '*');
    CString line;
    std::vector<CString> lines;
    ASSERT_TRUE(file.ReadItem(line));
    // The end of the file closes the item, and the two lines gathered so far still count as
    // success. The next call finds none and returns false.
    EXPECT_TRUE(file.ReadItemLines(lines));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(file.ReadItemLines(lines));
}

TEST_F(DataFileFixture, MissingFileThrowsFileException) {
    try {
        CDataFile file(dir.File("missing.txt").c_str(), '[', '*');
        // Without this the test would pass if the constructor did not throw.
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // The exception is thrown as a pointer, MFC style, so the catcher has to delete it.
        e->Delete();
    }
}

TEST_F(DataFileFixture, OverlongLinesAreReadInPieces) {
    // The line is 402 characters long with its star and line end. One read must still succeed and
    // return a piece shorter than kMaxLine.
    std::string longLine = "*" + std::string(400, 'x') + "\n";
    CDataFile file(Write(longLine).c_str(), '[', '*');
    CString line;
    ASSERT_TRUE(file.ReadItem(line));
    EXPECT_LT(line.GetLength(), CDataFile::kMaxLine);
}

} // namespace
