// Tests of the headword lists of the dictionary window.
#include "DictWindow31.h"

#include "Collation31.h"
#include "CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

// The file holds two four-byte codes, low byte first, and one byte too few for a third. 01 00 00
// 00 reads as 1, 02 01 10 00 reads as 0x100102, and the lone 07 is dropped without failing the
// load.
TEST(DictWindow31, LoadsCodesAndIgnoresTail) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dw31_" + std::to_string(::getpid()) + ".lex")).string();
    // The explicit length 9 keeps the zero bytes, since building the string from a plain literal
    // would stop at the first one. The temporary stream closes at the end of the statement, so the
    // file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << std::string("\x01\x00\x00\x00\x02\x01\x10\x00\x07", 9);
    // The old entry 99 shows that loading replaces the list instead of appending to it.
    std::vector<DWORD> list = {99};
    ASSERT_TRUE(LoadHeadwordList(path.c_str(), list));
    EXPECT_EQ(list, (std::vector<DWORD>{1, 0x100102}));
    // The list still holds two codes here, so the check after the failed load proves that failure
    // empties it too.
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
    // When no headword has the prefix, the result is the place where the text would sort: "cow"
    // lands on "dog" at 5. "zebra" sorts after everything and is held at the last index, 5, not at
    // the count, 6.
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

TEST(DictWindow31, PolishCollation) {
    // The pairs are chosen so that treating an accented letter as its base letter gives the wrong
    // sign. With ą equal to a, "az" would follow "ąb" because z is after b.
    struct Row {
        const char* name;
        const char* a;  // UTF-8
        const char* b;
        int sign;
    } rows[] = {
        {"a before ą", "az", "ąb", -1},
        {"ś between s and t", "śmiech", "tor", -1},
        {"ś after sz", "śmiech", "szum", 1},
        {"ź before ż", "źle", "żaba", -1},
        {"ł after l", "łania", "lody", 1},
        {"case ignored", "Łódź", "łódź", 0},
        {"digits before letters", "1a", "a", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int result = CollateText(platform::FromUtf8(row.a).c_str(), platform::FromUtf8(row.b).c_str(), true);
        // Reduces the result to -1, 0 or 1, because its sign matters here and its size does not.
        EXPECT_EQ((result > 0) - (result < 0), row.sign);
    }
}

TEST(DictWindow31, FindsPolishHeadwordInAlphabeticalOrder) {
    // Byte order would put "ś" (0x9C) after "tor"; the Polish order has it before.
    std::vector<CString> words;
    for (const char* w : {"sok", "szum", "śmiech", "śruba", "tor", "żaba"}) words.emplace_back(platform::FromUtf8(w).c_str());
    auto textOf = [&](int i) { return words[static_cast<size_t>(i)]; };
    // "śmiech" at 2 sorts before "śr", so the search goes on to "śruba" at 3.
    EXPECT_EQ(FindHeadword(platform::FromUtf8("śr").c_str(), 6, textOf, 0, -1, true), 3);
    EXPECT_EQ(FindHeadword(platform::FromUtf8("Śm").c_str(), 6, textOf, 0, -1, true), 2);
    EXPECT_EQ(FindHeadword(platform::FromUtf8("ż").c_str(), 6, textOf, 0, -1, true), 5);
}
