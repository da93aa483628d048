// Tests of the pre-parse reading filters: the lexeme index list and the
// word-category list, their files, scrambled numbers and look-ups.
#include "ParserEngineFilters.h"

#include "fixtures/parser/ParserEngineTestKit.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine_kit::TempFile;

// Each row gives a whole file text and the list Load makes of it. The vectors are compared in
// order, so 30, 7, 15 must come back as 7, 15, 30.
TEST(LexemeFilter, LoadsLowBitsOfEachLineSorted) {
    struct Row {
        const char* name;
        std::string file;
        std::vector<int> indexes;
    };
    const Row rows[] = {
        {"plain numbers sorted", "30\n7\n15\n", {7, 15, 30}},
        {"a lexeme id keeps its low 20 bits", "538968079\n", {15}},  // 0x2020000F
        {"leading digits only", "12abc\n  9 x\n", {9, 12}},
        {"a line without digits gives 0", "none\n5\n", {0, 5}},
        {"last line without a line feed", "4\r\n8", {4, 8}},
        {"empty file", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFile file("ids.alt");
        file.Write(row.file);
        CLexemeFilter filter;
        EXPECT_TRUE(filter.Load(file.Path().c_str()));
        EXPECT_EQ(filter.GetIndexes(), row.indexes);
    }
}

TEST(LexemeFilter, ContainsExactValues) {
    TempFile file("ids.alt");
    file.Write("15\n3\n40\n");
    CLexemeFilter filter;
    ASSERT_TRUE(filter.Load(file.Path().c_str()));
    EXPECT_TRUE(filter.Contains(3));
    EXPECT_TRUE(filter.Contains(40));
    EXPECT_FALSE(filter.Contains(4));
    // Contains compares the value as given and masks nothing: the low 20 bits of 0x2020000F are
    // 15, which is in the list, yet the answer is false. A caller that holds a whole lexeme id has
    // to mask it first.
    EXPECT_FALSE(filter.Contains(0x2020000F));
}

TEST(LexemeFilter, MissingFileLeavesTheListEmpty) {
    TempFile file("ids.alt");
    file.Write("1\n");
    CLexemeFilter filter;
    ASSERT_TRUE(filter.Load(file.Path().c_str()));
    // The first load put 1 in the list, so finding it empty shows that a failed load also drops
    // the earlier content.
    EXPECT_FALSE(filter.Load("/nonexistent/ids.alt"));
    EXPECT_TRUE(filter.IsEmpty());
}

TEST(WordCategoryFilter, ScramblingIsUndoneLineByLine) {
    for (int line : {0, 1, 2, 57, 10006, 10007, 123456}) {
        SCOPED_TRACE(line);
        // Zero, a negative number and one with high bits set must come back too, as long as both
        // calls get the same line number.
        for (int category : {0, 12, 62, 0x10100001, -1}) {
            EXPECT_EQ(CWordCategoryFilter::UnscrambleCategory(CWordCategoryFilter::ScrambleCategory(category, line), line),
                      category);
        }
    }
    // The same category is stored differently on different lines.
    EXPECT_NE(CWordCategoryFilter::ScrambleCategory(12, 0), CWordCategoryFilter::ScrambleCategory(12, 1));
}

TEST(WordCategoryFilter, StoreAndLoadRoundTrip) {
    CWordCategoryFilter written;
    // The pairs go in unsorted and with one word twice; a word may have several categories, and
    // the look-up below gives both 18 and 28.
    written.Add("zebra", 18);
    written.Add("ale", 12);
    written.Add("zebra", 28);
    written.Add(CP1250("żaba"), 0x10100002);
    TempFile file("words.alt");
    ASSERT_TRUE(written.Store(file.Path().c_str()));

    CWordCategoryFilter read;
    ASSERT_TRUE(read.Load(file.Path().c_str()));
    // The 99 must be gone after the first look-up: Lookup replaces the content of the vector and
    // does not append to it.
    std::vector<int> categories{99};
    read.Lookup("zebra", categories);
    EXPECT_EQ(categories, (std::vector<int>{18, 28}));
    read.Lookup("ale", categories);
    EXPECT_EQ(categories, (std::vector<int>{12}));
    read.Lookup(CP1250("żaba"), categories);
    EXPECT_EQ(categories, (std::vector<int>{0x10100002}));
    // Look-ups are case-sensitive, and a word that is not found empties the vector instead of
    // leaving the previous answer in it.
    read.Lookup("Zebra", categories);
    EXPECT_TRUE(categories.empty());
}

TEST(WordCategoryFilter, LoadStopsAtTheFirstEmptyLineAndSkipsLinesWithoutSpace) {
    const std::string s0 = std::to_string(CWordCategoryFilter::ScrambleCategory(18, 0));
    const std::string s2 = std::to_string(CWordCategoryFilter::ScrambleCategory(12, 2));
    const std::string s4 = std::to_string(CWordCategoryFilter::ScrambleCategory(28, 4));
    TempFile file("words.alt");
    file.Write("dog " + s0 + "\r\nbroken\ncat " + s2 + "\n\nlate " + s4 + "\n");
    CWordCategoryFilter filter;
    ASSERT_TRUE(filter.Load(file.Path().c_str()));
    std::vector<int> categories;
    filter.Lookup("dog", categories);
    EXPECT_EQ(categories, (std::vector<int>{18}));
    // The malformed line still counts for the offset of the next one.
    filter.Lookup("cat", categories);
    EXPECT_EQ(categories, (std::vector<int>{12}));
    filter.Lookup("late", categories);
    EXPECT_TRUE(categories.empty());
    EXPECT_EQ(filter.GetPairs().size(), 2u);
}

TEST(WordCategoryFilter, StoreRefusesWordsThatCannotBeReadBack) {
    struct Row {
        const char* name;
        std::string word;
    };
    // A space parts the word from its number in the file, so a space inside the word would blur
    // where the number begins.
    const Row rows[] = {{"empty word", ""}, {"word with a space", "ice cream"}, {"overlong word", std::string(190, 'a')}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWordCategoryFilter filter;
        filter.Add(row.word.c_str(), 18);
        TempFile file("words.alt");
        EXPECT_FALSE(filter.Store(file.Path().c_str()));
    }
}

TEST(WordCategoryFilter, MissingFileLeavesTheListEmpty) {
    CWordCategoryFilter filter;
    filter.Add("dog", 18);
    // The failed load also clears a pair that was added by hand, as with the lexeme list.
    EXPECT_FALSE(filter.Load("/nonexistent/words.alt"));
    EXPECT_TRUE(filter.IsEmpty());
    std::vector<int> categories{1};
    filter.Lookup("dog", categories);
    EXPECT_TRUE(categories.empty());
}

} // namespace
