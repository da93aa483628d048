// Tests of the edition 3.1 user-dictionary list and its search by subject domain.
#include "UserDictManager31.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

namespace {

// Fixture with a scratch directory and one manager that all lookups of a test share. Write makes
// the dictionary files, and Translate runs one search under a given order of domains.
class UserDictManager31Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("udm31_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        // The list is emptied first, so no dictionary outlives the file it was read from. A test
        // may already have done this, so DeleteAll must also work on an empty list.
        m_manager.DeleteAll();
        std::filesystem::remove_all(m_dir);
    }
    // Puts the three leading lines in front of the body, so callers give just the direction and
    // the entry lines.
    CString Write(const std::string& name, const std::string& direction, const std::string& body) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << "//DV3UserDictionary ver.2.0\n//" << direction << "\n//d\n" << body;
        return CString(path);
    }
    // Searches from English with any part of speech. The order is passed by address and withdrawn
    // before returning, so one row's order cannot affect the next. "(none)" makes a miss differ
    // from an empty translation.
    CString Translate(const char* word, const std::vector<int>& order) {
        m_manager.SetContextOrderOverride(&order);
        CUserDictTranslation out;
        CString result = m_manager.FindTranslation(word, -1, 1, &out) ? out.m_translation : CString("(none)");
        m_manager.SetContextOrderOverride(nullptr);
        return result;
    }

    std::filesystem::path m_dir;
    CUserDictionaryManager m_manager;
};

}  // namespace

TEST_F(UserDictManager31Test, ContextOrderDecides) {
    const CString a = Write("a.dvu", "EngPol", "bank _ bank A[CTX=+ekon]\nplain _ plain A\n");
    const CString b = Write("b.dvu", "EngPol", "bank _ bank B[CTX=+inf]\nplain _ plain B[CTX=+inf]\n");
    const CString p = Write("p.dvu", "PolEng", "bank _ bank P[CTX=+inf]\nonlypl _ x\n");
    // The Polish-English file is loaded first on purpose: if direction were ignored, its "bank P"
    // would win the searches by load order.
    m_manager.LoadDictionaries({p, a, b});
    struct Row {
        const char* name;
        const char* word;
        std::vector<int> order;
        const char* expected;
    };
    // Domains form the outer loop and dictionaries the inner one. For "bank" with {3, 40, 0},
    // domain 3 matches the entry in b before domain 0 is tried, though a was loaded earlier. For
    // "plain" with {0} no entry has that domain, so the final pass accepts any context and takes
    // the first dictionary that knows the word, which is a.
    const Row rows[] = {
        {"first listed domain wins over load order", "bank", {3, 40, 0}, "bank B"},
        {"other order", "bank", {0, 3}, "bank A"},
        {"no domains: any context in load order", "bank", {}, "bank A"},
        {"entry without context only in the final pass", "plain", {0}, "plain A"},
        {"domain found before the final pass", "plain", {3}, "plain B"},
        {"values outside the domains are skipped", "plain", {-1, 40, 99}, "plain A"},
        {"other direction never searched", "onlypl", {}, "(none)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Translate(row.word, row.order), row.expected);
    }
}

TEST_F(UserDictManager31Test, LoadListAndOtherLookups) {
    const CString a = Write("a.dvu", "EngPol", "run _ bieg\nrun[PART=Verb] _ biec\n");
    const CString b = Write("b.dvu", "EngPol", "walk[PART=Noun] _ spacer\nrun[PART=Noun] _ bieg\nfast[ID=7] _ szybko\n");
    std::string upper = a.GetString();
    upper.replace(upper.rfind("a.dvu"), 5, "A.dvu");
    // Five paths give four dictionaries, because repeats are found by exact comparison of the
    // path.
    m_manager.LoadDictionaries({a, a, b, CString(upper.c_str()), CString((m_dir / "none.dvu").string())});
    ASSERT_EQ(m_manager.GetCount(), 4);  // the repeated path once; case-different path and missing file kept
    EXPECT_EQ(m_manager.GetDictionary(2)->GetPath(), CString(upper.c_str()));
    // A file that cannot be opened keeps its place in the list and carries its status, so callers
    // can still show it.
    EXPECT_EQ(m_manager.GetDictionary(3)->GetStatus(), ud31CannotOpen);

    EXPECT_EQ(m_manager.FindPartOfSpeech("RUN", 1), 1);  // entry without a part of speech skipped
    EXPECT_EQ(m_manager.FindPartOfSpeech("walk", 1), 0);  // found in a later dictionary
    // Both readable dictionaries go from English, so a search from language 2 has nothing to look
    // in.
    EXPECT_EQ(m_manager.FindPartOfSpeech("walk", 2), -1);
    EXPECT_EQ(m_manager.FindPartOfSpeech("", 1), -1);

    CUserDictSourceInfo info;
    EXPECT_FALSE(m_manager.FindSource("walk", 1, nullptr));
    EXPECT_TRUE(m_manager.FindSource("walk", 1, &info));
    EXPECT_EQ(info.m_partOfSpeech, 0);
    CUserDictHit hit;
    // This overload fills a hit with the stored spelling and the part of speech as its value.
    EXPECT_TRUE(m_manager.FindSource("Walk", 1, hit));
    EXPECT_EQ(hit.text, "walk");
    EXPECT_EQ(hit.value, 0);
    EXPECT_FALSE(m_manager.FindSource("swim", 1, hit));
    EXPECT_EQ(m_manager.PartOfSpeechToCategory(16, 1), 47);

    CUserDictTranslation out;
    EXPECT_FALSE(m_manager.FindTranslation("run", -1, 1, nullptr));
    // Part 1 skips the bare "run" and reaches the verb entry of the same dictionary.
    EXPECT_TRUE(m_manager.FindPhraseTranslation("run", 1, 1, &out));
    EXPECT_EQ(out.m_translation, "biec");

    EXPECT_TRUE(m_manager.FindTranslationById(0x500007, -1, 1, &out));  // low 20 bits of the id
    EXPECT_EQ(out.m_translation, "szybko");
    EXPECT_FALSE(m_manager.FindTranslationById(7, -1, 2, &out));

    // The manager stays usable after it is emptied, and lookups simply miss.
    m_manager.DeleteAll();
    EXPECT_EQ(m_manager.GetCount(), 0);
    EXPECT_FALSE(m_manager.FindTranslation("run", -1, 1, &out));
}
