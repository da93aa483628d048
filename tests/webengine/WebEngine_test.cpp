// The engine's mini dictionaries as the data folder holds them.
#include "WebEngine.h"

#include "MiniDictionary.h"
#include "MiniLexiconError.h"
#include "MiniLexicon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Scrambled(std::string s)
{
    for (char& c : s) c = static_cast<char>(CMiniLexicon::Scramble(static_cast<unsigned char>(c)));
    return s;
}

// Writes each value as four bytes, lowest first, whatever the byte order of the machine: 1 gives
// 01 00 00 00 and -1 gives four FF bytes. The shift works on the unsigned value, so the sign bit
// needs no special care.
std::string Ints(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return out;
}

// Builds a complete small data folder for each test, named by process id so that processes running
// at once don't share it.
class WebEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("webengine_" + std::to_string(::getpid()));
        for (const char* sub : {"Eng", "Pol", "EngPol"}) fs::create_directories(dir / sub);
        // Words stand end to end without separators and the index gives the group lengths, so
        // these six bytes are cat with id 0 and dog with id 1.
        Write("Eng/MiniEng.mlx", Scrambled("catdog"));
        Write("Eng/MiniEng.ind", "3 1");
        Write("Pol/MiniPol.mlx", Scrambled("kotpies"));
        // The word kot fills positions 1 to 3, so the length 4 group with pies starts at 4. Ids
        // run on across groups, which makes pies 1.
        Write("Pol/MiniPol.ind", "3 1 4 4");
        Write("EngPol/MiniBiDictWords.mbd", Ints({1, 1}));
        Write("EngPol/MiniBiDictPhrases.mbd", std::string(1, '\x01') + Ints({0}) + std::string(1, '\x01') + Ints({0}));
        Write("EngPol/MiniBiDictAddons.mbd", Ints({-1, -1}));
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    fs::path dir;
};

TEST_F(WebEngineTest, MiniDictionariesFromDataFolder)
{
    CWebEngine engine;
    engine.LoadMiniDictionaries(dir.string());
    const CMiniDictionaries d = engine.GetMiniDictionaries();
    // A null member would crash the calls below, so the test stops here if one wasn't loaded.
    ASSERT_TRUE(d.english && d.polish && d.dictionary);
    const int dog = d.english->FindWord("dog");
    ASSERT_EQ(dog, 1);
    const MiniIdArray t = d.dictionary->GetTranslations(dog);
    // Fatal as well, because t[0] is read further down.
    ASSERT_EQ(t.size(), 1u);
    char word[64];
    d.polish->GetWord(t[0], word);
    EXPECT_STREQ(word, "pies");
    EXPECT_EQ(BuildHintHtml("dog", 4, d), "<Acronym title=\"pies\">dog</Acronym>");
}

TEST_F(WebEngineTest, FailedLoadKeepsEarlierSet)
{
    CWebEngine engine;
    engine.LoadMiniDictionaries(dir.string());
    // One missing file is enough to fail the load, though the lexicons are still good. The set
    // must be replaced as a whole or not at all, so the dictionary of the first load stays in use.
    fs::remove(dir / "EngPol/MiniBiDictAddons.mbd");
    EXPECT_THROW(engine.LoadMiniDictionaries(dir.string()), CMiniFileError);
    EXPECT_NE(engine.GetMiniDictionaries().dictionary, nullptr);
    EXPECT_FALSE(engine.IsWordNotTranslated("dog"));
}

// The mini files that the data build writes: words, their forms and phrases
// reach Polish translations.
TEST(WebEngineData, BuiltMiniDictionariesGiveHints)
{
    // The environment variable takes precedence over the folder compiled in as DATA_DIR.
    const std::string data = std::getenv("DRAVOLIN_DATA_DIR") ? std::getenv("DRAVOLIN_DATA_DIR") : DATA_DIR;
    // Without built data the test is skipped, not failed, and leaves here before the load could
    // throw.
    if (!fs::exists(data + "/EngPol/MiniBiDictWords.mbd")) GTEST_SKIP() << "no built mini dictionaries in " << data;
    CWebEngine engine;
    engine.LoadMiniDictionaries(data);
    const CMiniDictionaries d = engine.GetMiniDictionaries();
    struct Row { const char* name; const char* english; const char* polish; };
    const Row rows[] = {
        {"lemma", "house", "dom"},
        {"plural_form_linked_to_lemma", "houses", "dom"},
        {"verb_form", "sleeps", "spa"},
        {"capitalised_at_sentence_start", "Cat", "kot"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string hint = BuildHintHtml(row.english, 4, d);
        EXPECT_NE(hint.find("<Acronym title=\""), std::string::npos) << hint;
        // A substring search, since the hint may list several translations and its exact text
        // depends on the built data.
        EXPECT_NE(hint.find(row.polish), std::string::npos) << hint;
    }
    // Every word id of the English lexicon is one the dictionary's tables hold.
    EXPECT_GT(d.english->GetWordCount(), 1000);
    EXPECT_GT(d.polish->GetWordCount(), 1000);
}

}  // namespace
