// Tests of the headword lists of the dictionary window.
#include "DictWindow31.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

TEST(DictWindow31, LoadsCodesAndIgnoresTail) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dw31_" + std::to_string(::getpid()) + ".lex")).string();
    std::ofstream(path, std::ios::binary) << std::string("\x01\x00\x00\x00\x02\x01\x10\x00\x07", 9);
    std::vector<DWORD> list = {99};
    ASSERT_TRUE(LoadHeadwordList(path.c_str(), list));
    EXPECT_EQ(list, (std::vector<DWORD>{1, 0x100102}));
    std::filesystem::remove(path);
    EXPECT_FALSE(LoadHeadwordList(path.c_str(), list));
    EXPECT_TRUE(list.empty());
}

TEST(DictWindow31, FindsNearestHeadword) {
    const std::vector<CString> words = {"apple", "bank", "Bar", "bark", "cat", "dog"};
    auto textOf = [&](int i) { return words[static_cast<size_t>(i)]; };
    const int count = static_cast<int>(words.size());
    struct Row {
        const char* name;
        const char* text;
        int expected;
    };
    const Row rows[] = {
        {"exact", "cat", 4},
        {"first of several with the prefix", "ba", 1},
        {"prefix ignoring case", "BAR", 2},
        {"first entry", "a", 0},
        {"no headword begins with the text: the last one examined", "cow", 5},
        {"past the end", "zebra", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindHeadword(row.text, count, textOf), row.expected);
    }
    EXPECT_EQ(FindHeadword("a", 0, textOf), -1);
}
