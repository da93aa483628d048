// Tests of the subject-domain statistics: priors, windowed text counts and
// the ranking with its thresholds.
#include "DomainStatistics.h"

#include "BilingualDictionaryFile.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Source ids 1000 + d translate once in domain d; the fixture's dictionary is
// the current one while a test runs.
class DomainStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are process-wide and several tests change them, so they are saved here and
        // put back in TearDown.
        m_savedThreshold = g_ProfilingThreshold;
        m_savedRange = g_ProfilingTextRange;
        g_ProfilingThreshold = 0.5;
        g_ProfilingTextRange = 0.5;
        for (int c = 0; c < kBilingualCategoryCount; ++c)
            m_dictionary.AddTranslation(1000 + c, 1, c);
        m_dictionary.AddTranslation(2000, 1, 3);
        m_dictionary.AddTranslation(2000, 2, 5);
        // The global points into the fixture itself. TearDown has to clear it before the fixture
        // is destroyed, or it would dangle.
        g_currentDictionary = &m_dictionary;
    }
    void TearDown() override {
        g_ProfilingThreshold = m_savedThreshold;
        g_ProfilingTextRange = m_savedRange;
        g_currentDictionary = nullptr;
    }
    // One entry per domain gives every domain the same prior share, so only the text counts decide
    // the ranking.
    static void EqualPriors(CDomainStatistics& s) {
        s.ResetPriors();
        for (int d = 0; d < CDomainStatistics::kDomainCount; ++d)
            s.CountPrior(d);
    }
    // Turns categories into words through the dictionary ids 1000 + c, so each word adds exactly
    // one category. The length matters only to tests with a window.
    static void Count(CDomainStatistics& s, std::vector<int> categories, int length = 4) {
        for (int c : categories)
            s.CountWord(static_cast<DWORD>(1000 + c), length);
    }

    CBilingualDictionaryFile m_dictionary;
    double m_savedThreshold = 0.5;
    double m_savedRange = 0.5;
};

TEST_F(DomainStatisticsTest, PriorsCountOnlyDomains) {
    CDomainStatistics s;
    // Only 0, 4, 4 and 33 are domains, hence a total of 4. The values from 34 up and -1 are
    // ignored without an error.
    for (int c : {0, 4, 4, 33, 34, 35, 40, 41, -1, 99})
        s.CountPrior(c);
    EXPECT_EQ(s.GetPriorTotal(), 4);
    EXPECT_EQ(s.GetPriorCount(4), 2);
    EXPECT_EQ(s.GetPriorCount(34), 0);
    s.ResetPriors();
    EXPECT_EQ(s.GetPriorTotal(), 0);
}

TEST_F(DomainStatisticsTest, NothingCountedRanksNothing) {
    CDomainStatistics s;
    EqualPriors(s);
    EXPECT_TRUE(s.GetActiveDomains().empty());
    // Asked twice so that a repeated request, with no count in between, is checked as well.
    EXPECT_TRUE(s.GetActiveDomains().empty());
}

TEST_F(DomainStatisticsTest, RanksDomainsAboveThreshold) {
    CDomainStatistics s;
    EqualPriors(s);
    s.Reset(-1);
    Count(s, {4, 4, 7});
    const CDomainRanking& ranking = s.GetActiveDomains();
    // The ranking runs from the lowest score up, while GetActiveDomainList gives the best first.
    // The scores equal the text share divided by the prior share 1/34: domain 7 has 1/3 x 34,
    // domain 4 has 2/3 x 34.
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking.begin()->domain, 7);
    EXPECT_NEAR(ranking.begin()->score, 34.0 / 3.0, 1e-9);
    EXPECT_NEAR(ranking.rbegin()->score, 68.0 / 3.0, 1e-9);
    EXPECT_EQ(s.GetActiveDomainList(), (std::vector<int>{4, 7}));
    EXPECT_EQ(GetCurrentActiveDomains(), std::vector<int>{}) << "the current dictionary's own statistics are empty";
}

TEST_F(DomainStatisticsTest, ThresholdsControlFillAndSize) {
    struct Row { const char* name; double threshold; std::vector<int> words; std::vector<int> expected; };
    // Priors: domain 0 holds 100 entries, every other domain 1, so a word of
    // domain 0 scores low.
    const Row rows[] = {
        {"low score fills an empty ranking", 0.5, {0, 1}, {1, 0}},
        {"third domain pushes the lowest out", 0.5, {0, 1, 2}, {2, 1}},
        {"threshold 0 ranks every positive score", 0.0, {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}},
        {"threshold 1 keeps one", 1.0, {1, 1, 2}, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The threshold is read from the global, so it is set before the row's ranking is
        // requested.
        g_ProfilingThreshold = row.threshold;
        CDomainStatistics s;
        // The priors total 100 + 33 = 133. For the words {0, 1} the share formula gives domain 0 a
        // score of 0.5 / (100/133) = 0.665 and domain 1 a score of 66.5. Among equal scores the
        // higher domain number comes first, as {2, 1} shows.
        for (int i = 0; i < 100; ++i)
            s.CountPrior(0);
        for (int d = 1; d < CDomainStatistics::kDomainCount; ++d)
            s.CountPrior(d);
        s.Reset(-1);
        Count(s, row.words);
        EXPECT_EQ(s.GetActiveDomainList(), row.expected);
    }
}

TEST_F(DomainStatisticsTest, RankingIsRecomputedAfterEveryCount) {
    CDomainStatistics s;
    EqualPriors(s);
    s.Reset(-1);
    Count(s, {4});
    EXPECT_EQ(s.GetActiveDomainList(), std::vector<int>{4});
    // Asking for the list between the two counts matters: a ranking kept from the first request
    // would still answer {4}.
    Count(s, {9, 9, 9});
    EXPECT_EQ(s.GetActiveDomainList(), (std::vector<int>{9, 4}));
}

TEST_F(DomainStatisticsTest, WindowWithoutLimit) {
    struct Row { const char* name; int length; double range; };
    const Row rows[] = {{"reset -1", -1, 0.5}, {"range exactly 1", 10, 1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before Reset, which fixes the window length: a range of 1 turns even a text length
        // of 10 into -1, no limit.
        g_ProfilingTextRange = row.range;
        CDomainStatistics s;
        s.Reset(row.length);
        EXPECT_EQ(s.GetWindowLength(), -1);
        Count(s, std::vector<int>(50, 4));
        EXPECT_EQ(s.GetTextCount(4), 50);
        EXPECT_EQ(s.GetWindowSize(), 0) << "nothing is kept when there is no window";
    }
}

TEST_F(DomainStatisticsTest, WindowCapacityFromAverageWordLength) {
    CDomainStatistics s;
    s.Reset(1000);
    // Each word adds its 4 letters plus one to the characters and pushes two categories, so 10
    // words give an average of 2.5 characters per push.
    for (int i = 0; i < 10; ++i)
        s.CountWord(2000, 4);  // two translations each: domains 3 and 5
    // 50 characters, 20 pushes: capacity trunc(1000 / 2.5) x 0.5 = 200.
    EXPECT_EQ(s.GetWindowSize(), 20);
    EXPECT_EQ(s.GetTextTotal(), 20);
    EXPECT_EQ(s.GetTextCount(3), 10);
}

TEST_F(DomainStatisticsTest, WindowDropsOldestCategories) {
    CDomainStatistics s;
    // 10 characters, words of 5: capacity trunc(10 / 5) x 0.5 = 1.
    s.Reset(10);
    // Category 35 is a label, not a domain. With a capacity of 1 each later push drives out the
    // entry before it, and only a domain that leaves takes its count along.
    Count(s, {35});
    EXPECT_EQ(s.GetWindowSize(), 1);
    EXPECT_EQ(s.GetTextTotal(), 0) << "a label enters the window but is not counted";
    Count(s, {4});
    EXPECT_EQ(s.GetWindowSize(), 1);
    EXPECT_EQ(s.GetTextTotal(), 1) << "the label left without changing a count";
    Count(s, {7});
    EXPECT_EQ(s.GetTextCount(4), 0);
    EXPECT_EQ(s.GetTextCount(7), 1);
    EXPECT_EQ(s.GetTextTotal(), 1);
}

TEST_F(DomainStatisticsTest, DegenerateWordLengthsStaySafe) {
    CDomainStatistics s;
    s.Reset(10);
    // A word counts as its length plus one, so -1 adds 0 characters and -5 a negative number;
    // neither yields an average word length to divide by.
    s.CountWord(1004, -1);  // no characters: no capacity computed
    s.CountWord(1004, -5);
    EXPECT_GE(s.GetTextTotal(), 0);
    // The null needs no undoing here, since SetUp installs the dictionary again for each test.
    g_currentDictionary = nullptr;
    s.CountWord(1004, 4);  // no dictionary: only the characters count
    EXPECT_TRUE(GetCurrentActiveDomains().empty());
}

TEST_F(DomainStatisticsTest, CurrentDictionaryDomainsFeedTheProvider) {
    // The provider reads the statistics owned by the current dictionary, so the words are counted
    // there and not in a local object, whose counts it would not see.
    CDomainStatistics* s = m_dictionary.GetDomainStatistics();
    s->Reset(-1);
    Count(*s, {6, 6});
    EXPECT_EQ(GetCurrentActiveDomains(), std::vector<int>{6});
}

}  // namespace
