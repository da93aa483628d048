// Dictionary hints over small mini dictionaries: word lookups, phrases,
// sentence ends and the two result forms.
#include "Hint.h"

#include "MiniDictionary.h"
#include "MiniLexicon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Builds two tiny lexicons and one dictionary on disk, loads them, and compares the hint markup
// made from short inputs with exact strings. Ints writes numbers as four bytes, lowest first, the
// layout of the dictionary files. SetUp has to write the files before it creates the objects that
// read them, and BuildHintHtml and HintText get them through dicts.
std::string Ints(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return out;
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("hint_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // English ids: big 0, cat 1, dog 2, hot 3, clock 4. Polish: kot 0, pies 1, zegar 2, hot'dog 3.
        english = Lexicon("en", "bigcatdoghotclock", "3 1 5 13");
        // The index lists pairs of word length and the 1-based place where words of that length
        // begin. kot takes 1 to 3, pies 4 to 7, zegar 8 to 12, so length 7 begins at 13; length 6
        // has the same 13 because it has no words.
        polish = Lexicon("pl", "kotpieszegarhot'dog", "3 1 4 4 5 8 6 13 7 13");
        Write("MiniBiDictWords.mbd", Ints({2, 1, 1, 0, 4, 2}));
        Write("MiniBiDictAddons.mbd", Ints({-1, -1}));
        // One record: two source ids, 3 and 2 for hot dog, then one target id, 3 for hot'dog. hot
        // has no entry among the words, so it gets a hint only through the phrase.
        Write("MiniBiDictPhrases.mbd", std::string(1, '\x02') + Ints({3, 2}) + std::string(1, '\x01') + Ints({3}));
        dictionary = std::make_unique<CMiniBiDictionary>(dir.string() + "/");
        // dicts holds bare pointers; the fixture keeps the ownership.
        dicts = {english.get(), polish.get(), dictionary.get()};
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::unique_ptr<CMiniLexicon> Lexicon(const std::string& name, const std::string& data, const std::string& index)
    {
        Write(name + ".mlx", data);
        Write(name + ".ind", index);
        return std::make_unique<CMiniLexicon>((dir / (name + ".mlx")).string(), (dir / (name + ".ind")).string(), 0);
    }
    fs::path dir;
    std::unique_ptr<CMiniLexicon> english, polish;
    std::unique_ptr<CMiniBiDictionary> dictionary;
    CMiniDictionaries dicts;
};

TEST_F(HintTest, TooltipForm)
{
    struct Row { const char* name; std::string input; std::string expected; };
    const Row rows[] = {
        {"word_with_full_stop", "dog.", "<Acronym title=\"pies\">dog.</Acronym>"},
        {"capital_through_lower_case", "Dog", "<Acronym title=\"pies\">Dog</Acronym>"},
        {"part_after_apostrophe", "o'clock", "<Acronym title=\"zegar\">o'clock</Acronym>"},
        {"phrase_then_word", "hot dog",
         "<Acronym title=\"hot dog - hot'dog\">hot</Acronym> <Acronym title=\"pies\">dog</Acronym>"},
        {"phrase_not_across_sentence_end", "hot! dog", "hot! <Acronym title=\"pies\">dog</Acronym>"},
        {"unknown_words_unchanged_but_blank_before_separator", "zz \x02 qq \x03\r\n", "zz\x02 qq\x03\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildHintHtml(row.input, 4, dicts), row.expected);
    }
}

TEST_F(HintTest, StatusFormUsesGraveAccent)
{
    // The translation hot'dog stands inside single quotes of a script here, where its apostrophe
    // would end the string.
    EXPECT_EQ(BuildHintHtml("hot dog", 2, dicts),
              "<Acronym onmouseover=\"window.status='hot`dog'; return true;\" "
              "onmouseout=\"window.status=' '; return true;\">hot</Acronym> "
              "<Acronym onmouseover=\"window.status='pies'; return true;\" "
              "onmouseout=\"window.status=' '; return true;\">dog</Acronym>");
}

TEST_F(HintTest, StopRequestFails)
{
    std::atomic<unsigned char> stop{0};
    std::string result;
    EXPECT_TRUE(HintText("dog", 4, dicts, result, stop));
    EXPECT_EQ(result, "<Acronym title=\"pies\">dog</Acronym>");
    bool raised = false;
    // The first progress call only sets raised and the second sets stop, so the request comes
    // while the work is under way.
    HintProgress raiseStop = [&](int) { if (!raised) { raised = true; } else stop = 1; };
    EXPECT_FALSE(HintText("dog cat big", 4, dicts, result, stop, raiseStop));
}

}  // namespace
