// Mini bilingual dictionary files: word translations with link chains, phrase
// lookups by bucket, ignored records and missing files.
#include "MiniDictionary.h"

#include "MiniLexiconError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes dictionary files byte by byte, loads them with CMiniBiDictionary and checks the lookups
// and the errors. PutInt gives four bytes, lowest first; Pairs uses it for the word and link
// files, Phrase for the phrase file. A successful load needs all three files written first,
// because the constructor throws CMiniFileError when one is absent or holds an id out of range.
void PutInt(std::string& out, int v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
}

std::string Pairs(std::initializer_list<std::pair<int, int>> pairs)
{
    std::string out;
    for (auto [a, b] : pairs) {
        PutInt(out, a);
        PutInt(out, b);
    }
    return out;
}

// A record is a count byte with the source ids, then a count byte with the target ids. Phrase({1,
// 2}, {20}) takes 1 + 8 + 1 + 4 = 14 bytes.
std::string Phrase(const MiniIdArray& source, const MiniIdArray& target)
{
    std::string out(1, static_cast<char>(source.size()));
    for (int id : source) PutInt(out, id);
    out += static_cast<char>(target.size());
    for (int id : target) PutInt(out, id);
    return out;
}

class MiniDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("minidict_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::unique_ptr<CMiniBiDictionary> Load() { return std::make_unique<CMiniBiDictionary>(dir.string() + "/"); }

    void WriteStandard()
    {
        // 1 -> 10 11 12, link 1 -> 2 (shares 11), 2 -> 3 (chain), 4 has only a link to 1.
        Write("MiniBiDictWords.mbd", Pairs({{1, 10}, {1, 11}, {1, 12}, {2, 11}, {2, 13}, {3, 14}, {5, -1}, {-1, 9}}));
        Write("MiniBiDictAddons.mbd", Pairs({{1, 2}, {2, 3}, {4, 1}, {6, 6}}));
        Write("MiniBiDictPhrases.mbd", Phrase({1, 2}, {20}) + Phrase({1, 2}, {21}) + Phrase({3, 4}, {22}) +
                                           Phrase({5, 6}, {23}) + Phrase({1}, {30, 31}) + Phrase({2}, {32, 33}) +
                                           Phrase({2}, {30, 31}) + Phrase({7, -1}, {1}) + Phrase({}, {5}));
    }
    fs::path dir;
};

TEST_F(MiniDictionaryTest, WordTranslationsFollowLinks)
{
    WriteStandard();
    auto dict = Load();
    struct Row { const char* name; int id; MiniIdArray expected; };
    const Row rows[] = {
        {"own_then_linked_new_ones", 1, {10, 11, 12, 13, 14}},
        {"two_step_chain", 2, {11, 13, 14}},
        {"only_a_link", 4, {10, 11, 12, 13, 14}},
        {"minus_one_target_ignored", 5, {}},
        {"equal_link_ignored", 6, {}},
        {"unknown_id", 99, {}},
        {"minus_one", -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // For id 1 its own words 10 11 12 come first; the link to 2 adds 13, as 11 is already
        // there, and the link from 2 to 3 adds 14. The order counts in the comparison.
        EXPECT_EQ(dict->GetTranslations(row.id), row.expected);
    }
}

TEST_F(MiniDictionaryTest, PhraseTranslations)
{
    WriteStandard();
    auto dict = Load();
    EXPECT_EQ(dict->GetMaxPhraseLength(), 2);
    struct Row { const char* name; MiniIdArray source; std::vector<MiniIdArray> expected; };
    const Row rows[] = {
        {"same_source_both_targets", {1, 2}, {{20}, {21}}},
        {"middle_of_bucket", {3, 4}, {{22}}},
        {"one_word_with_linked_phrases", {1}, {{30, 31}, {32, 33}}},
        {"empty_source", {}, {}},
        {"longer_than_stored", {1, 2, 3}, {}},
        {"record_with_minus_one_dropped", {7, -1}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // {1} finds {30, 31} itself and follows the link to 2, which adds {32, 33}; the second
        // {30, 31} there is a duplicate and is left out.
        EXPECT_EQ(dict->GetPhraseTranslations(row.source), row.expected);
    }
}

TEST_F(MiniDictionaryTest, LinkCycleEnds)
{
    Write("MiniBiDictWords.mbd", Pairs({{1, 10}, {2, 20}}));
    Write("MiniBiDictAddons.mbd", Pairs({{1, 2}, {2, 1}}));
    Write("MiniBiDictPhrases.mbd", Phrase({1}, {5}));
    auto dict = Load();
    // 1 leads to 2 and 2 back to 1, so the walk has to end when it comes round: 10 from the start,
    // 20 from the link, then nothing more.
    EXPECT_EQ(dict->GetTranslations(1), (MiniIdArray{10, 20}));
    EXPECT_EQ(dict->GetPhraseTranslations({1}), (std::vector<MiniIdArray>{{5}}));
}

TEST_F(MiniDictionaryTest, TruncatedAndOversizedPhrasesStayInBounds)
{
    Write("MiniBiDictWords.mbd", Pairs({{1, 10}}));
    Write("MiniBiDictAddons.mbd", Pairs({{1, 500}}));
    // Round brackets make 60 entries of 1. The record is dropped as too long, yet the one after it
    // is still found, so the reader has to step over its full length.
    MiniIdArray longSource(60, 1);
    std::string phrases = Phrase(longSource, {1}) + Phrase({2}, {3});
    // The whole record has 10 bytes; the 7 kept hold the source, the target count and one byte of
    // the target id.
    phrases += Phrase({4}, {5}).substr(0, 7);  // cut short
    Write("MiniBiDictPhrases.mbd", phrases);
    auto dict = Load();
    EXPECT_EQ(dict->GetMaxPhraseLength(), 1);
    EXPECT_EQ(dict->GetPhraseTranslations({2}), (std::vector<MiniIdArray>{{3}}));
    EXPECT_TRUE(dict->GetPhraseTranslations({4}).empty());
    EXPECT_EQ(dict->GetTranslations(1), (MiniIdArray{10}));  // link beyond the table ends the chain
    EXPECT_TRUE(dict->GetPhraseTranslations(longSource).empty());
}

TEST_F(MiniDictionaryTest, IdsBeyondTheLexiconAreRefused)
{
    // A damaged record with id 0x7FFFFFFF once sized the per-id tables by it.
    struct Row { const char* name; std::string words, links; int limit; const char* file; };
    const Row rows[] = {
        {"huge_source_id", Pairs({{1, 10}, {0x7FFFFFFF, 3}}), Pairs({{1, 2}}), CMiniBiDictionary::kDefaultIdLimit,
         "MiniBiDictWords.mbd"},
        {"huge_link_id", Pairs({{1, 10}}), Pairs({{0x7FFFFFFF, 1}}), CMiniBiDictionary::kDefaultIdLimit,
         "MiniBiDictAddons.mbd"},
        {"id_at_the_lexicon_size", Pairs({{1, 10}, {100, 3}}), Pairs({{1, 2}}), 100, "MiniBiDictWords.mbd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write("MiniBiDictWords.mbd", row.words);
        Write("MiniBiDictAddons.mbd", row.links);
        Write("MiniBiDictPhrases.mbd", Phrase({1}, {5}));
        try {
            CMiniBiDictionary dict(dir.string() + "/", row.limit);
            FAIL() << "no error";
        } catch (const CMiniFileError& e) {
            // Only the file named in the row holds the bad id, so the message has to point at that
            // one; uszkodzony is Polish for damaged.
            EXPECT_NE(std::string(e.what()).find(row.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("uszkodzony"), std::string::npos) << e.what();
        }
    }
    // The link and phrase files are still those of the last row. With limit 100 the id 99 is
    // accepted and 100 was refused, so the limit itself is outside the range.
    Write("MiniBiDictWords.mbd", Pairs({{99, 10}}));
    CMiniBiDictionary below(dir.string() + "/", 100);
    EXPECT_EQ(below.GetTranslations(99), (MiniIdArray{10}));
}

TEST_F(MiniDictionaryTest, MissingFileNamedInError)
{
    // The phrase file is the one left out, and the message must give its name without the folder.
    Write("MiniBiDictWords.mbd", Pairs({{1, 10}}));
    Write("MiniBiDictAddons.mbd", Pairs({{1, 2}}));
    try {
        Load();
        FAIL() << "no error";
    } catch (const CMiniFileError& e) {
        EXPECT_STREQ(e.what(), "Plik slownika: MiniBiDictPhrases.mbd nie istnieje...");
    }
}

}  // namespace
