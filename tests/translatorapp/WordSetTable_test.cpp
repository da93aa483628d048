// Tests of the word-set table: loading by path, default sets per language
// and what removal does to them.
#include "WordSetTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Checks the word-set table against real files in a temporary folder of the test process. Write
// creates a file with a header, a language id and one word and returns its path; List bundles such
// paths for LoadSets and SetDefaults. A set is loaded, made default and removed by that same path,
// while the default itself is looked up by language id.
constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;

class WordSetTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder;
        // leftovers under a reused id are wiped first.
        dir = std::filesystem::temp_directory_path() / ("wordsettable_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CString Write(const std::string& name, int language, const std::string& word = "word")
    {
        std::string path = (dir / name).string();
        // The stream is a temporary, so the file is closed at the end of this statement, before a
        // test loads it. The id goes out in decimal: kEnglish becomes 536870912.
        std::ofstream(path, std::ios::binary) << "//WordSet ver.1.0\r\n//set " << name << "\r\n//LangId=" << language
                                              << "\r\n" << word << "\r\n";
        return path.c_str();
    }
    static CStringArray List(std::initializer_list<CString> paths)
    {
        CStringArray list;
        for (const CString& p : paths)
            list.Add(p);
        return list;
    }
    std::filesystem::path dir;
};

TEST_F(WordSetTableTest, UnreadableFileIsLeftOut)
{
    CString a = Write("a.set", kEnglish), c = Write("c.set", kPolish);
    CString broken = (dir / "b.set").string().c_str();
    std::ofstream(broken.GetString()) << "no header\r\n";
    CWordSetTable table;
    // One bad file makes the result false but costs only itself: a and c stay, in their order.
    EXPECT_FALSE(table.LoadSets(List({a, broken, c})));
    CStringArray paths = table.GetPaths();
    ASSERT_EQ(paths.GetSize(), 2);
    EXPECT_EQ(paths[0], a);
    EXPECT_EQ(paths[1], c);
    EXPECT_TRUE(table.LoadSets(List({a, c})));
}

TEST_F(WordSetTableTest, DefaultsAndRemoval)
{
    CString e1 = Write("e1.set", kEnglish), e2 = Write("e2.set", kEnglish), p1 = Write("p1.set", kPolish);
    CWordSetTable table;
    ASSERT_TRUE(table.LoadSets(List({e2, p1, e1})));
    // never.set was not loaded, so three paths give only two defaults.
    table.SetDefaults(List({e1, p1, (dir / "never.set").string().c_str()}));
    EXPECT_EQ(table.GetDefaultPath(kEnglish), e1);
    EXPECT_EQ(table.GetDefaultPaths().GetSize(), 2);
    EXPECT_EQ(table.GetDefaultPaths()[0], p1);  // language-id order: Polish first

    struct Step {
        const char* name;
        CString removed;
        CString englishDefault;
    };
    // The rows build on each other: removing e1 passes the default to e2, and removing e2 then
    // leaves English with none.
    const Step steps[] = {
        {"default replaced by next English set", e1, e2},
        {"only English set removed", e2, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(table.RemoveSet(step.removed), 1);
        EXPECT_EQ(table.GetDefaultPath(kEnglish), step.englishDefault);
        EXPECT_EQ(table.GetDefaultSet(kEnglish) != nullptr, !step.englishDefault.IsEmpty());
    }
    EXPECT_EQ(table.GetDefaultPath(kPolish), p1);
}

TEST_F(WordSetTableTest, DefaultThatWasNeverLoaded)
{
    CString e1 = Write("e1.set", kEnglish);
    CWordSetTable table;
    table.LoadSets(List({e1}));
    table.SetDefaults(List({(dir / "other.set").string().c_str()}));
    // The loaded e1 does not step in for a default that is not in the table.
    EXPECT_EQ(table.GetDefaultSet(kEnglish), nullptr);
    EXPECT_EQ(table.GetDefaultPath(kEnglish), CString(""));
    table.SetDefaultSet(e1);
    ASSERT_NE(table.GetDefaultSet(kEnglish), nullptr);
    EXPECT_TRUE(table.GetDefaultSet(kEnglish)->Contains("word"));
}

}  // namespace
