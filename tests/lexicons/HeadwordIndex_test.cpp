// Tests of the headword collation (code page 1250, without the process's
// locale), the order of a headword index and the writing of its file.
#include "HeadwordIndex.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Literals in the tests are UTF-8, while the collation works on code page 1250 bytes, where each
// Polish letter is one byte.
std::string Cp(const char* utf8) { return platform::FromUtf8(utf8); }

TEST(HeadwordCollation, OrdersByTheAlphabetOfTheLanguage)
{
    struct Row {
        const char* name;
        bool polish;
        const char* first;   // UTF-8, sorts before second
        const char* second;
    };
    // Comparison goes by letters first and uses case or diacritics only to break a tie: "kot"
    // precedes "Kot", yet "Kot" precedes "kota". The polish flag decides whether ą is a letter of
    // its own: "ąb" follows "azot" in Polish, but in English it sorts as "ab" and precedes "ac".
    const Row rows[] = {
        {"ł after l", true, "lot", "łapa"},
        {"ł before m", true, "łapa", "mapa"},
        {"ą after a, before b", true, "azot", "ąb"},
        {"ź before ż", true, "źrebię", "żaba"},
        {"ż after z", true, "zupa", "żaba"},
        {"ó after o", true, "oko", "ósmy"},
        {"ś before t", true, "ślad", "tak"},
        {"English: é is an e", false, "café", "cafes"},
        {"English: ą is an a", false, "ąb", "ac"},
        {"case decides only between equal letters", true, "kot", "Kot"},
        {"letters before case", true, "Kot", "kota"},
        {"diacritic decides only between equal letters", false, "resume", "résumé"},
        {"blank before letters", true, "a b", "ab"},
        {"digits before letters", true, "4x4", "ab"},
        {"shorter first", true, "kot", "kotek"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_LT(CompareHeadwords(Cp(row.first), Cp(row.second), row.polish), 0);
        // Checked in both directions, since a comparison that is not antisymmetric would break any
        // sort that uses it.
        EXPECT_GT(CompareHeadwords(Cp(row.second), Cp(row.first), row.polish), 0);
    }
    EXPECT_EQ(CompareHeadwords(Cp("żółw"), Cp("żółw"), true), 0);
}

TEST(HeadwordCollation, LeavesTheLocaleOfTheProcessAlone)
{
    // Copied into a string at once, because a later setlocale call may overwrite the buffer it
    // returned.
    const std::string before = std::setlocale(LC_COLLATE, nullptr);
    CompareHeadwords(Cp("łąka"), Cp("lato"), true);
    std::vector<CHeadwordCandidate> words = {{1, Cp("żaba")}, {2, Cp("zebra")}};
    OrderHeadwords(words, true);
    EXPECT_EQ(std::setlocale(LC_COLLATE, nullptr), before);
}

TEST(HeadwordIndexOrder, SortsLowerCasedHeadwordsAndDropsRepeats)
{
    // Expected order: Ala, lody, łódź, zebra, żaba. Candidate 12 replaces 11 although 11 comes
    // first in the input.
    const std::vector<CHeadwordCandidate> words = {
        {10, Cp("żaba")}, {11, Cp("Łódź")}, {12, Cp("łódź")}, {13, Cp("lody")}, {14, ""}, {15, Cp("zebra")},
        {16, Cp("Ala")},
    };
    // "Łódź" and "łódź" are one headword: the lower-case one stays; no text, no row.
    EXPECT_EQ(OrderHeadwords(words, true), (std::vector<int32_t>{16, 13, 12, 15, 10}));
}

TEST(HeadwordIndexFile, WritesLittleEndianRecordsOrNothing)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("headwords_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "EngPol.lex").string();
    ASSERT_TRUE(WriteHeadwordIndexFile(path, {0x20200001, 0x10200302}));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 8 is given explicitly because the bytes contain a zero, which would end a plain C
    // string after the first byte. 0x20200001 is stored low byte first, as 01 00 20 20.
    EXPECT_EQ(bytes, std::string("\x01\x00\x20\x20\x02\x03\x20\x10", 8));
    // The folder does not exist; the writer reports false and does not create it.
    EXPECT_FALSE(WriteHeadwordIndexFile((dir / "missing" / "x.lex").string(), {1}));
    std::filesystem::remove_all(dir);
}

} // namespace
