// Tests of the last-document record and the names of translation files.
#include "Doc31.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

namespace {

// The process id keeps test processes running side by side off each other's files, and the name
// separates the cases within one process.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / ("doc31_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Builds the expected bytes by hand, low byte first whatever the host order: 10000 is 0x2710 and
// gives 10 27 00 00. The cast to unsigned turns -1 into four FF bytes.
std::string Le(int v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return s;
}

}  // namespace

TEST(Doc31, LastDocSettingsRoundTripAndLayout) {
    const std::string path = TempPath("rt.ini");
    CLastDocSettings written;
    written.sourcePaneActive = 0;
    written.polishSource = 1;
    written.selectionStart = 3;
    written.selectionEnd = 9;
    written.sourcePath = "/a/b.txt";
    written.sourceName = "b.txt";
    ASSERT_TRUE(WriteLastDocSettings(path.c_str(), written));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The record is four integers, then each string as a length and its bytes with no terminator.
    // Comparing raw bytes catches a layout change made to writer and reader together, which the
    // round trip below would not notice.
    EXPECT_EQ(bytes, Le(0) + Le(1) + Le(3) + Le(9) + Le(8) + "/a/b.txt" + Le(5) + "b.txt");
    CLastDocSettings read;
    ASSERT_TRUE(ReadLastDocSettings(path.c_str(), read));
    EXPECT_EQ(read.sourcePaneActive, 0);
    EXPECT_EQ(read.polishSource, 1);
    EXPECT_EQ(read.selectionEnd, 9);
    EXPECT_EQ(read.sourcePath, "/a/b.txt");
    EXPECT_EQ(read.sourceName, "b.txt");
    std::filesystem::remove(path);
}

// A damaged record still loads with success. What was read before the damage is kept, and the rest
// stays at zero or empty.
TEST(Doc31, DamagedRecords) {
    struct Row {
        const char* name;
        std::string bytes;
        int selectionEnd;
        const char* sourcePath;
        const char* sourceName;
    };
    // The selection end is the fourth integer, so it survives as 4 in the rows where the damage
    // lies in the strings. The first row breaks off inside the third integer and leaves it 0.
    const Row rows[] = {
        {"short integers", Le(1) + Le(0) + "\x05", 0, "", ""},
        {"string cut short", Le(1) + Le(0) + Le(2) + Le(4) + Le(10) + "abc", 4, "", ""},
        {"string too long", Le(1) + Le(0) + Le(2) + Le(4) + Le(10000) + "abc", 4, "", ""},
        {"negative length", Le(1) + Le(0) + Le(2) + Le(4) + Le(-1) + "abc", 4, "", ""},
        {"name missing", Le(1) + Le(0) + Le(2) + Le(4) + Le(1) + "x", 4, "x", ""},
    };
    const std::string path = TempPath("bad.ini");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << row.bytes;
        // A fresh record for each row keeps values of the previous row from hiding a field that
        // was not read.
        CLastDocSettings read;
        ASSERT_TRUE(ReadLastDocSettings(path.c_str(), read));
        EXPECT_EQ(read.selectionEnd, row.selectionEnd);
        EXPECT_EQ(read.sourcePath, row.sourcePath);
        EXPECT_EQ(read.sourceName, row.sourceName);
    }
    std::filesystem::remove(path);
    // A file that does not exist is reported as failure, unlike a damaged one.
    CLastDocSettings read;
    EXPECT_FALSE(ReadLastDocSettings(path.c_str(), read));
}

// With the flag set, the suffix goes before the last dot, so "list.v1.txt" keeps its inner dot; a
// name without a dot gets it at the end. With the flag clear it is appended after the extension.
TEST(Doc31, TranslationNames) {
    EXPECT_EQ(MakeTranslationName("list.v1.txt", "_tl", true), "list.v1_tl.txt");
    EXPECT_EQ(MakeTranslationName("list", "_tl", true), "list_tl");
    EXPECT_EQ(MakeTranslationName("list.txt", "_tl", false), "list.txt_tl");
}
