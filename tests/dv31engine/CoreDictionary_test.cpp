// Tests of the edition 3.1 bilingual dictionary: category bounds, the
// subject-domain table, active text domains and the choice of translations.
#include "BilingualDictionary31.h"
#include "EngineHost31.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Edition31::CBilingualDictionary;

// Engine settings and text domain counters are shared by the whole process. The settings are
// copied before each test and put back afterwards, so a test may change them freely; the counters
// start from zero.
class Dictionary31Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Edition31::GetEngineSettings();
        Edition31::ResetTextDomainCounts();
    }
    void TearDown() override {
        Edition31::GetEngineSettings() = saved;
        Edition31::ResetTextDomainCounts();
    }
    Edition31::CEngineSettings saved;
};

TEST_F(Dictionary31Test, CategoriesOutsideTheEditionRangeAreRefused) {
    CBilingualDictionary dictionary;
    // Source 5, target 50, domain 3. Asking with 40 accepts an entry of any domain, 3 finds it and
    // 4 does not, while 41 and -1 are outside the range and find nothing.
    ASSERT_TRUE(dictionary.AddTranslation(5, 50, 3));
    struct Row {
        const char* name;
        int category;
        int count;
    } rows[] = {{"any", 40, 1}, {"its domain", 3, 1}, {"other domain", 4, 0}, {"41", 41, 0}, {"negative", -1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dictionary.GetTranslationCount(5, row.category), row.count);
        EXPECT_EQ(dictionary.GetTranslation(5, 0, row.category), row.count ? 50u : 0u);
    }
    // A refused category still yields an entry, with target 0 and category 40, so callers must
    // test the target and not the category.
    const CBilingualTranslation refused = dictionary.GetTranslationEntry(5, 0, 41);
    EXPECT_EQ(refused.target, 0u);
    EXPECT_EQ(refused.category, 40);
}

// The counts are not set by hand: Save writes the entries and Open tallies them by domain. Sources
// 1 and 2 each have one entry of domain 3, which gives 2, and the second entry of source 2 gives 1
// for domain 40.
TEST_F(Dictionary31Test, OpenCountsTheEntriesOfEachCategory) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dv31dict_" + std::to_string(::getpid()) + ".wrd");
    CBilingualDictionary written;
    ASSERT_TRUE(written.AddTranslation(1, 10, 3));
    ASSERT_TRUE(written.AddTranslation(2, 20, 3));
    ASSERT_TRUE(written.AddTranslation(2, 21, 40));
    ASSERT_EQ(written.Save("EngPol", path.string().c_str()), 0);
    CBilingualDictionary read;
    ASSERT_EQ(read.Open("EngPol", path.string().c_str()), 0);
    // The counts below are read after the file is gone, so Open must have taken them into memory.
    // The second Open of the same path has to report an error.
    std::filesystem::remove(path);
    EXPECT_EQ(read.GetDomainEntryCount(3), 2);
    EXPECT_EQ(read.GetDomainEntryCount(40), 1);
    EXPECT_EQ(read.GetDomainEntryCount(4), 0);
    EXPECT_NE(read.Open("EngPol", path.string().c_str()), 0);
}

// A label without an entry gives 40. The empty label is not such a case, as it has the code 34 of
// its own.
TEST_F(Dictionary31Test, DomainLabels) {
    struct Row {
        const char* name;
        const char* label;
        int code;
    } rows[] = {
        {"capitals", "+EKON", 0}, {"shared label", "+econ", 40}, {"empty label", "", 34},
        {"transitive", "+t", 35}, {"unknown", "+xyz", 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Edition31::LookupDomainCategory(row.label), row.code);
    }
    EXPECT_EQ(std::string(Edition31::GetDomainEntry(3).english), "Informatical");
    EXPECT_EQ(std::string(Edition31::GetDomainEntry(41).polish), "Typowy");
    // A negative code gives an entry with an empty label instead of reading before the table.
    EXPECT_EQ(std::string(Edition31::GetDomainEntry(-3).label), "");
}

TEST_F(Dictionary31Test, ActiveDomainsNeedThreePositiveShares) {
    CBilingualDictionary dictionary;
    // Started at 0, itself a possible domain code, so the -1 values below show that the call wrote
    // all three.
    int a = 0, b = 0, c = 0;
    Edition31::g_textDomainCounts[1] = 5;
    Edition31::g_textDomainCounts[2] = 3;
    dictionary.GetActiveDomains(a, b, c);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);

    Edition31::g_textDomainCounts[7] = 1;  // shares 2.5, 1.5, 0.5
    dictionary.GetActiveDomains(a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 7);

    // Mode 2 wants more than 35 % of the sum: shares 1.5, 2.5, 0.5 of 4.5.
    Edition31::GetEngineSettings().autoContextMode = 2;
    // 2.5 is about 56 % of 4.5 and passes. 1.5 is about 33 % and 0.5 about 11 %, so the second and
    // third places become -1.
    dictionary.GetActiveDomains(a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);

    // Many entries of a domain lower its share: 5 / (2 x 10).
    Edition31::GetEngineSettings().autoContextMode = 0;
    dictionary.SetDomainEntryCount(1, 10);
    // Domain 1 now has the share 0.25, below the 1.5 of domain 2 and the 0.5 of domain 7, so the
    // order turns to 2, 7, 1.
    dictionary.GetActiveDomains(a, b, c);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 1);
}

// A preferred context wins over the general entry only when 40, any category, is asked for: {4}
// gives 91 there but 92 when 35 is asked. With no fitting context and no entry of the asked
// category, as for 12, the choice falls back to the entry of domain 40.
TEST_F(Dictionary31Test, ChoiceByPreferredDomains) {
    CBilingualDictionary dictionary;
    ASSERT_TRUE(dictionary.AddTranslation(9, 90, 40));
    ASSERT_TRUE(dictionary.AddTranslation(9, 91, 4));
    ASSERT_TRUE(dictionary.AddTranslation(9, 92, 35));
    struct Row {
        const char* name;
        std::vector<int> contexts;
        int category;
        DWORD chosen;
    } rows[] = {
        {"no contexts", {}, 40, 90},
        {"medical context", {4}, 40, 91},
        {"context not of the asked category", {4}, 35, 92},
        {"context without a translation", {8}, 40, 90},
        {"context out of range", {34, 40}, 40, 90},
        {"category without a translation", {}, 12, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::GetEngineSettings().translationContexts = row.contexts;
        EXPECT_EQ(dictionary.ChooseTranslation(9, 0, row.category), row.chosen);
    }
    // Source id 0 has no translation.
    EXPECT_EQ(dictionary.ChooseTranslation(0, 0, 40), 0u);
}

TEST_F(Dictionary31Test, AutoContextAppendsTheActiveDomains) {
    CBilingualDictionary dictionary;
    ASSERT_TRUE(dictionary.AddTranslation(9, 90, 40));
    ASSERT_TRUE(dictionary.AddTranslation(9, 95, 5));
    Edition31::g_textDomainCounts[5] = 9;
    // Domains 6 and 7 have no translation of source 9. Their counts are there because active
    // domains are reported only when three shares are positive; with domain 5 alone the choice
    // would stay 90.
    Edition31::g_textDomainCounts[6] = 1;
    Edition31::g_textDomainCounts[7] = 1;
    Edition31::GetEngineSettings().autoContext = false;
    EXPECT_EQ(dictionary.ChooseTranslation(9, 0, 40), 90u);
    Edition31::GetEngineSettings().autoContext = true;
    EXPECT_EQ(dictionary.ChooseTranslation(9, 0, 40), 95u);
}

}  // namespace
