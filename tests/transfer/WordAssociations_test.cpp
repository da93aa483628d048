// The choice among a word's translations by the lemmas seen near its
// neighbours' translations, on a small counts file.
#include "WordAssociations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The trailing slash lets a bare file name be appended, as in kDir + "small.txt".
const std::string kDir = std::string(FIXTURES_DIR) + "/associations/";

// The table knows lemmas by number alone, so these ids have to agree with the ones counted in the
// fixture file; changing one here without the other turns its rows into the "nothing is known"
// case.
constexpr int kZapasowy = 0x10200010, kWolny = 0x10200011, kRozmaity = 0x10200012, kNikly = 0x10200013;
// kOther also serves as a base for ids that need no name of their own: kOther + 1 and kOther + 2
// stand beside a known lemma to show that the unknown one does no harm.
constexpr int kCzas = 0x10200020, kByc = 0x10200030, kOther = 0x10200040;

// Reads the table anew for each test. The check is an EXPECT because the fatal ASSERT form cannot
// be used in a function that returns a value; after a failed read the caller goes on with whatever
// the table holds.
CWordAssociations Small() {
    CWordAssociations table;
    std::string error;
    EXPECT_TRUE(table.Read(kDir + "small.txt", &error)) << error;
    return table;
}

TEST(WordAssociationsTest, ChoosesOnlyOnClearEvidenceFromTheNeighbours) {
    const CWordAssociations table = Small();
    using N = CWordAssociations::Neighbour;
    const struct {
        const char* name;
        // In order of preference: the first is the translation that stays unless the evidence
        // speaks for another.
        std::vector<int> candidates;
        // Each neighbour is a list of its possible lemmas and a weight. The weight matters by
        // itself: kCzas at 1.0 moves the choice from kZapasowy to kWolny, and the same lemma at
        // 0.5 does not.
        std::vector<N> neighbours;
        // The lemma to take instead of the first candidate, or 0 to keep the first. Position
        // counts as well: kRozmaity is chosen as the second candidate but gives 0 as the third,
        // with the same neighbour.
        int chosen;
    } rows[] = {
        {"a neighbour's lemma prefers the second", {kZapasowy, kWolny}, {N{{kCzas}, 1.0}}, kWolny},
        {"any of a neighbour's translations may fit", {kZapasowy, kWolny}, {N{{kOther + 1, kCzas}, 1.0}}, kWolny},
        {"the first kept when nothing is known", {kZapasowy, kWolny}, {N{{0x10200050}, 1.0}}, 0},
        {"the first kept when it is the preferred one", {kWolny, kZapasowy}, {N{{kCzas}, 1.0}}, 0},
        {"a common lemma says nothing", {kWolny, kZapasowy}, {N{{kByc}, 1.0}}, 0},
        {"a far neighbour's weight is not enough", {kZapasowy, kWolny}, {N{{kCzas}, 0.5}}, 0},
        {"moderate evidence for the second suffices", {kZapasowy, kRozmaity}, {N{{kCzas}, 1.0}}, kRozmaity},
        {"further down the order it does not", {kZapasowy, kOther, kRozmaity}, {N{{kCzas}, 1.0}}, 0},
        {"a pair seen twice is no evidence", {kZapasowy, kNikly}, {N{{kCzas}, 1.0}}, 0},
        {"one candidate is no choice", {kZapasowy}, {N{{kCzas}, 1.0}}, 0},
        {"no neighbours", {kZapasowy, kWolny}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.Choose(row.candidates, row.neighbours), row.chosen);
    }
}

// A verb seen in the text in its other aspect: a candidate scores by the
// best of its lemmas and is named by its first.
TEST(WordAssociationsTest, CandidateOfSeveralLemmasScoresByItsBest) {
    const CWordAssociations table = Small();
    using N = CWordAssociations::Neighbour;
    // One neighbour shared by the rows, so that a different result can come just from how the
    // lemmas are grouped into candidates.
    const std::vector<N> nearCzas{N{{kCzas}, 1.0}};
    const struct {
        const char* name;
        // Each candidate is itself a list of lemmas here. In the first row kWolny earns the score,
        // yet the result is kOther + 2, because the candidate is named by the lemma that stands
        // first in its list.
        std::vector<std::vector<int>> candidates;
        // 0 again keeps the first candidate, also when it is the second lemma of that candidate
        // that wins, as in the second row.
        int chosen;
    } rows[] = {
        {"the other lemma of the second wins it the choice", {{kZapasowy}, {kOther + 2, kWolny}}, kOther + 2},
        {"the other lemma of the first keeps it", {{kZapasowy, kWolny}, {kRozmaity}}, 0},
        {"a candidate without lemmas is passed over", {{kZapasowy}, {}, {kWolny}}, kWolny},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.Choose(row.candidates, nearCzas), row.chosen);
    }
}

// The English table's policy: twice the margin, and a candidate seen beside
// the neighbours more often than the first; the default keeps neither.
TEST(WordAssociationsTest, EnglishPolicyKeepsACommonerSynonymAndStillTellsSenses) {
    constexpr int kClose = 0x20200010, kShut = 0x20200011, kDoor = 0x20200020;
    constexpr int kGuilt = 0x20200030, kWine = 0x20200031, kBottle = 0x20200040;
    // Both tables read the same file, so where their answers differ the two settings are the
    // cause.
    CWordAssociations plain, english;
    std::string error;
    ASSERT_TRUE(plain.Read(kDir + "english.txt", &error)) << error;
    english.SetRequireMoreSightings(true);
    // Written as a multiple of kMargin so that the policy under test follows the constant if it is
    // tuned.
    english.SetMargin(2 * CWordAssociations::kMargin);
    ASSERT_TRUE(english.Read(kDir + "english.txt", &error)) << error;
    using N = CWordAssociations::Neighbour;
    const struct {
        const char* name;
        std::vector<int> candidates;
        std::vector<N> neighbours;
        // The two expectations differ in the first row alone: kShut beats kClose by ratio, but the
        // stricter table gives 0 and so keeps kClose.
        int byDefault, byEnglish;
    } rows[] = {
        {"a rarer synonym stands out by the ratio alone", {kClose, kShut}, {N{{kDoor}, 1.0}}, kShut, 0},
        {"another sense seen more often is chosen", {kGuilt, kWine}, {N{{kBottle}, 1.0}}, kWine, kWine},
        {"the first seen more often keeps its place", {kWine, kGuilt}, {N{{kBottle}, 1.0}}, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plain.Choose(row.candidates, row.neighbours), row.byDefault);
        EXPECT_EQ(english.Choose(row.candidates, row.neighbours), row.byEnglish);
    }
}

TEST(WordAssociationsTest, AssociationIsSymmetricAndZeroWithoutEnoughSightings) {
    const CWordAssociations table = Small();
    // kWolny and kCzas are the pair that wins the choice in the first test; the order checked two
    // lines below, kWolny above kRozmaity, matches "moderate evidence" there.
    EXPECT_GT(table.Association(kWolny, kCzas), 1.0);
    EXPECT_DOUBLE_EQ(table.Association(kWolny, kCzas), table.Association(kCzas, kWolny));
    EXPECT_GT(table.Association(kWolny, kCzas), table.Association(kRozmaity, kCzas));
    // Zero is compared exactly: a pair with too few sightings gets no score at all, not a small
    // one. This is the pair of the row "a pair seen twice is no evidence".
    EXPECT_EQ(table.Association(kNikly, kCzas), 0.0);
    EXPECT_EQ(table.Association(kZapasowy, kCzas), 0.0);
    // A lemma has no association with itself, so a neighbour that shares a candidate's lemma does
    // not vote for it by that alone.
    EXPECT_EQ(table.Association(kWolny, kWolny), 0.0);
}

TEST(WordAssociationsTest, FileOfNoTextsIsValidAndChoosesNothing) {
    CWordAssociations table;
    std::string error;
    // A file without texts differs from a broken one: Read() succeeds and the table is merely
    // empty.
    EXPECT_TRUE(table.Read(kDir + "no-texts.txt", &error)) << error;
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Choose({kZapasowy, kWolny}, {{{kCzas}, 1.0}}), 0);
}

TEST(WordAssociationsTest, ReaderRefusesMissingAndMalformedFilesAndStaysEmpty) {
    const struct {
        const char* name;
        const char* file;
        // A part of the error text that must occur; the rest of the wording is free to change.
        // Faults in a line are told by the line's number, a missing total by what is missing.
        const char* message;
    } rows[] = {
        {"missing file", "absent.txt", "cannot be read"},
        {"pair of a lemma without a count", "unknown-lemma.txt", "line 3"},
        {"count that is no number", "bad-count.txt", "line 2"},
        {"pairs without the word total", "no-total.txt", "word count"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CWordAssociations table;
        std::string error;
        EXPECT_FALSE(table.Read(kDir + row.file, &error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        EXPECT_TRUE(table.Empty());
        // The same arguments give kWolny with small.txt, so the 0 comes from the empty table and
        // not from weak evidence.
        EXPECT_EQ(table.Choose({kZapasowy, kWolny}, {{{kCzas}, 1.0}}), 0);
    }
}

}  // namespace
