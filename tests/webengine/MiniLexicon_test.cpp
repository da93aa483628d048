// Mini lexicon files: lookups by the three searches, ids back to words, bad files.
#include "MiniLexicon.h"

#include "MiniLexiconError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The directory name carries the process id, so test processes running side by side keep their
// files apart. TearDown removes it with everything in it, so a test doesn't see files left by the
// one before.
class MiniLexiconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("minilex_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the scrambled data and the index for the words, grouped by
    // length and sorted by bytes.
    std::unique_ptr<CMiniLexicon> Build(std::vector<std::string> words, const char* index = nullptr)
    {
        // A map walks its keys in ascending order, so shorter groups come first in both the data
        // and the index, whatever order the words were given in.
        std::map<size_t, std::vector<std::string>> groups;
        for (auto& w : words) groups[w.size()].push_back(w);
        std::string data, ind;
        for (auto& [len, list] : groups) {
            std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
                return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                    [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
            });
            // Positions count from 1, and this line runs before the group's own words are
            // appended. With a and i already written, the length 2 group starts at 2 + 1 = 3,
            // which gives the entry 2 3.
            ind += std::to_string(len) + " " + std::to_string(data.size() + 1) + "\n";
            for (auto& w : list) data += w;
        }
        // Both streams are temporaries destroyed at the end of their statement, so the files are
        // flushed and closed before the lexicon opens them.
        std::ofstream(dir / "w.mlx", std::ios::binary) << Scrambled(data);
        std::ofstream(dir / "w.ind") << (index ? std::string(index) : ind);
        return std::make_unique<CMiniLexicon>((dir / "w.mlx").string(), (dir / "w.ind").string(), 1);
    }
    static std::string Scrambled(std::string s)
    {
        for (char& c : s) c = static_cast<char>(CMiniLexicon::Scramble(static_cast<unsigned char>(c)));
        return s;
    }
    fs::path dir;
};

TEST_F(MiniLexiconTest, FindsByEachSearch)
{
    // The length 2 group has six words, with ab first and the \xB9 word last because bytes compare
    // as unsigned. That literal is split because b is a hex digit and would otherwise be read into
    // the escape.
    auto lex = Build({"a", "i", "ab", "cd", "ef", "gh", "ij", "Bob", "\xB3za", "\xB9" "b", "kot"});
    struct Row { const char* name; const char* word; const char* stored; };
    const Row rows[] = {
        {"first_of_group", "ab", "ab"},
        {"last_of_group", "\xB9" "b", "\xB9" "b"},
        {"middle_by_binary_search", "ef", "ef"},
        {"group_of_two", "i", "i"},
        {"polish_capital_lowered", "\xA3za", "\xB3za"},
        {"capital_word_found_by_scan", "bob", "Bob"},
        {"ascii_capitals_lowered", "KOT", "kot"},
    };
    char buffer[64];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int id = lex->FindWord(row.word);
        // A miss is -1; the fatal check leaves the test before such an id reaches GetWord.
        ASSERT_GE(id, 0);
        lex->GetWord(id, buffer);
        EXPECT_STREQ(buffer, row.stored);
    }
}

TEST_F(MiniLexiconTest, MissesAndIdsOutOfRange)
{
    auto lex = Build({"a", "ab", "\xB9" "c", "abc"});
    EXPECT_EQ(lex->FindWord(""), -1);
    EXPECT_EQ(lex->FindWord("abcd"), -1);
    EXPECT_EQ(lex->FindWord("\xA5" "c"), -1);  // capital A-ogonek is not lowered
    char buffer[64];
    // Ids run from 0 to the count less one. The longest word has the last id, 3, and the count
    // itself, 4, is already out of range.
    lex->GetWord(lex->GetWordCount() - 1, buffer);
    EXPECT_STREQ(buffer, "abc");
    lex->GetWord(lex->GetWordCount(), buffer);
    EXPECT_STREQ(buffer, "");
    lex->GetWord(-1, buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(MiniLexiconTest, EveryWordRoundTrips)
{
    const std::vector<std::string> words = {"x", "an", "at", "by", "do", "cat", "dog", "zebra", "\xB3\xF3" "d\x9F"};
    auto lex = Build(words);
    EXPECT_EQ(lex->GetWordCount(), static_cast<int>(words.size()));
    char buffer[64];
    for (const std::string& w : words) {
        SCOPED_TRACE(w);
        lex->GetWord(lex->FindWord(w.c_str()), buffer);
        EXPECT_EQ(buffer, w);
    }
}

TEST_F(MiniLexiconTest, IndexWithoutGreatestLengthHidesLongerWords)
{
    // Data "a" + "bc" + "def"; the index names lengths 1 and 2 only.
    auto lex = Build({"a", "bc", "def"}, "1 1 2 2");
    // The word def starts at position 4 but has no index entry, so a search for length 3 has no
    // group to look in.
    EXPECT_EQ(lex->FindWord("def"), -1);
    EXPECT_EQ(lex->GetMaxLength(), 2);
}

TEST_F(MiniLexiconTest, BadFilesRaise)
{
    // Leaves a good w.mlx and w.ind behind. A null in a row falls back to one of them, so each row
    // tests a single bad file.
    Build({"a"});
    struct Row { const char* name; const char* data; const char* index; };
    const Row rows[] = {
        {"missing_data", "nothing.mlx", nullptr},
        {"index_without_pairs", nullptr, "x"},
        {"position_past_data", nullptr, "1 99"},
        {"length_past_table", nullptr, "60 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.index) std::ofstream(dir / "bad.ind") << row.index;
        const fs::path data = row.data ? dir / row.data : dir / "w.mlx";
        const fs::path index = row.index ? dir / "bad.ind" : dir / "w.ind";
        EXPECT_THROW(CMiniLexicon(data.string(), index.string(), 1), CMiniFileError);
    }
}

}  // namespace
