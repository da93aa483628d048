// Tests of the contractions file reader: entries in file order, CR LF line
// ends, skipped lines and the missing file.
#include "LexicalStage.h"

#include "lexicons/LexiconTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the contractions reader on a small file written to a temporary directory, and then on a
// path that does not exist. Entries must come back in file order, split into key, two words and an
// optional alternative. A missing file must give false and no entries, both from the reader
// function and through CLexicalStage.
TEST(Contractions, ReadsEntriesAndStripsCrLf) {
    lextest::TempDir dir;
    dir.Write("contr.dat", "don't=do+not\r\n"
                           "\r\n"
                           "no separator here\r\n"
                           "I'd=I+would/had\r\n"
                           "won't=will+not");
    std::vector<CContraction> entries;
    ASSERT_TRUE(ReadContractionFile(dir.File("contr.dat").c_str(), entries));
    // Stops the test on a wrong count, which also keeps expected[i] within its three rows below.
    ASSERT_EQ(entries.size(), 3u);
    struct Row {
        const char* key;
        const char* first;
        const char* second;
        const char* alternative;
    } expected[] = {
        {"don't", "do", "not", ""},
        {"I'd", "I", "would", "had"},
        {"won't", "will", "not", ""},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].first, expected[i].first);
        EXPECT_EQ(entries[i].second, expected[i].second) << "no CR left";
        EXPECT_EQ(entries[i].alternative, expected[i].alternative);
    }
}

TEST(Contractions, MissingFileIsReported) {
    std::vector<CContraction> entries;
    EXPECT_FALSE(ReadContractionFile("/nonexistent/EngContr.dat", entries));
    EXPECT_TRUE(entries.empty());
    CLexicalStage stage;
    EXPECT_FALSE(stage.LoadContractions("/nonexistent/EngContr.dat"));
    EXPECT_TRUE(stage.GetContractions().empty());
}

} // namespace
