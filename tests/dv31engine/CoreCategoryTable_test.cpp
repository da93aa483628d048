// Tests of the edition 3.1 id space and language pair: built-in names, the
// ring cache, module fall-back and the one dictionary of the direction.
#include "BilingualDictionary31.h"
#include "CategoryTable31.h"
#include "LanguagePair31.h"
#include "model/CategoryFakeModule.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Language bits of an id. A module may answer 0x200005 without them; the look-up ORs in those of
// the module that answered, giving 0x20200005 for English.
constexpr int kEng = 0x20000000;
constexpr int kPol = 0x10000000;

// The language pair, the id cache and the name index are globals of the process, so they are reset
// around each test. An id cached by one test would otherwise answer the same name in the next and
// hide the call to the module.
class CategoryTable31Test : public ::testing::Test {
protected:
    void SetUp() override {
        Edition31::ReleaseLanguagePair();
        Edition31::g_categoryIdCache.Clear();
        Edition31::BuildCategoryNameIndex();
    }
    void TearDown() override {
        Edition31::ReleaseLanguagePair();
        Edition31::g_categoryIdCache.Clear();
    }
};

// No pair is set up here, so a name missing from the edition's index has no module to ask and
// comes back as 1. In the other direction an id without a name reads "ERROR!": 370 lies below the
// highest id 372, and 373 lies just past it.
TEST_F(CategoryTable31Test, BuiltInNamesOfTheEdition) {
    struct Row {
        const char* name;
        const char* category;
        int id;
    } rows[] = {
        {"renamed passive", "F-ACTION-PASSIVE", 334},
        {"end mark", "!MAXNAMES", 372},
        {"ordinary name", "SNT", 62},
        {"shared-only name", "F-PROCESS-PASSIVE", 1},
        {"later shared name", "ACRONYM", 1},
        {"later shared number", "F-TEN", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Edition31::GetCategoryId(row.category), row.id);
    }
    EXPECT_EQ(std::string(Edition31::GetCategoryName(334)), "F-ACTION-PASSIVE");
    EXPECT_EQ(std::string(Edition31::GetCategoryName(372)), "!MAXNAMES");
    EXPECT_EQ(std::string(Edition31::GetCategoryName(370)), "ERROR!");
    EXPECT_EQ(std::string(Edition31::GetCategoryName(373)), "ERROR!");
    EXPECT_EQ(Edition31::g_categoryNameIndex.size(), 372u);
}

// A name missing from the index is put to the modules of the pair. ACRONYM is known to the English
// one only and I-PN-x to the Polish one only, so the language bits of the result show which of
// them answered.
TEST_F(CategoryTable31Test, UnknownNamesGoToTheModulesAndAreCached) {
    auto* eng = new FakeLanguageModule(kEng, "Eng", 'E');
    auto* pol = new FakeLanguageModule(kPol, "Pol", 'P');
    Edition31::SetUpLanguagePair("data", eng, pol, 0);
    eng->Answer("ACRONYM", 0x200005);
    pol->Answer("I-PN-x", 0x200007);
    EXPECT_EQ(Edition31::GetCategoryId("ACRONYM"), 0x200005 | kEng);
    EXPECT_EQ(Edition31::GetCategoryId("I-PN-x"), 0x200007 | kPol);
    // A failed look-up is cached too: the second request returns 1 without another call, which is
    // why the count for NOBODY stays at 1.
    EXPECT_EQ(Edition31::GetCategoryId("NOBODY"), 1);
    EXPECT_EQ(Edition31::GetCategoryId("NOBODY"), 1);
    EXPECT_EQ(eng->NameCalls("NOBODY"), 1);
    EXPECT_FALSE(eng->lastHadConstraints);
    EXPECT_FALSE(eng->lastSearchBuiltIn);
}

// One reading per known word: {lexeme, category}.
class OneReadingTagger : public CAbstractTagger {
public:
    std::map<std::string, std::pair<int, int>> words;
    int AnalyseWord(const char* word, CParseTree* node) override {
        auto it = words.find(word);
        if (it == words.end()) return tsNoReading;
        // The form is handed to the node's list as a raw pointer and is not deleted here.
        auto* form = new CSyntForm;
        form->SetLexemeId(it->second.first);
        form->SetCategory(it->second.second);
        node->GetSyntForms().push_back(form);
        return tsOk;
    }
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return 0; }
    void AnalyseLexeme(int, CParseTree*) override {}
};

// The tagger is borrowed, not owned, so it must live as long as look-ups are made through the
// module.
class TaggedModule : public FakeLanguageModule {
public:
    TaggedModule(int id, const char* code, char letter, CAbstractTagger* tagger)
        : FakeLanguageModule(id, code, letter), m_tagger(tagger) {}
    CAbstractTagger* GetTagger() const override { return m_tagger; }

private:
    CAbstractTagger* m_tagger;
};

// An English ident is cut at the underscore: I-EVERB_run asks the tagger for "run" and takes the
// reading whose category is VERB. I-ENOUN_run finds only that verb reading and ends as 1. A Polish
// ident starting I-PV- also goes through the tagger, with the text after the last hyphen as the
// lemma.
TEST_F(CategoryTable31Test, LexemeIdentsOfTheEditionForms) {
    OneReadingTagger engTagger, polTagger;
    engTagger.words["run"] = {0x20200004, ID_VERB};
    polTagger.words["biec"] = {0x10200006, ID_VERB};
    auto* eng = new TaggedModule(kEng, "Eng", 'E', &engTagger);
    auto* pol = new TaggedModule(kPol, "Pol", 'P', &polTagger);
    Edition31::SetUpLanguagePair("data", eng, pol, 0);
    // Only this ident is prepared in the module. Its answer already carries the Polish bits, so
    // adding them again leaves 0x10200009 unchanged. The tagger has no reading of "dom", which
    // makes I-PV-dom fail while I-PN-dom succeeds.
    pol->Answer("I-PN-dom", 0x10200009);
    struct Row {
        const char* name;
        const char* ident;
        int id;
    } rows[] = {
        {"English category and lemma", "I-EVERB_run", 0x20200004},
        {"English lemma of another category", "I-ENOUN_run", 1},
        {"Polish verb", "I-PV-biec", 0x10200006},
        {"Polish verb without a verb reading", "I-PV-dom", 1},
        {"Polish non-verb by the module", "I-PN-dom", 0x10200009},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Edition31::GetCategoryId(row.ident), row.id);
    }
}

TEST_F(CategoryTable31Test, RingCacheReplacesTheOldestSlot) {
    auto* eng = new FakeLanguageModule(kEng, "Eng", 'E');
    Edition31::SetUpLanguagePair("data", eng, nullptr, 0);
    // The cache has 128 slots filled from 0 upwards. N0 to N127 take slots 0 to 127, and the 129th
    // name, N128, wraps round to slot 0 and pushes out N0.
    for (int i = 0; i < 129; ++i) Edition31::GetCategoryId(("N" + std::to_string(i)).c_str());
    // A reference, not a copy, so the check of slot 1 at the end sees the write made by the later
    // look-up.
    const auto& slots = Edition31::g_categoryIdCache.slots;
    EXPECT_EQ(slots[0].name, "N128");
    EXPECT_EQ(slots[1].name, "N1");
    EXPECT_EQ(eng->NameCalls("N0"), 1);
    // N0 is no longer cached, so the module is asked a second time. The new entry goes to slot 1,
    // now the oldest, and replaces N1 there.
    Edition31::GetCategoryId("N0");
    EXPECT_EQ(eng->NameCalls("N0"), 2);
    EXPECT_EQ(slots[1].name, "N0");
}

// A dictionary file of one pair with a single entry.
void WriteDictionary(const std::filesystem::path& root, const char* pair, DWORD source, DWORD target) {
    std::filesystem::create_directories(root / pair);
    Edition31::CBilingualDictionary dictionary;
    // A failed ASSERT leaves only this helper; the calling SetUp goes on.
    ASSERT_TRUE(dictionary.AddTranslation(source, target, 40));
    // The pair set-up finds a dictionary by its pair name, as in root/EngPol/EngPol.wrd, so folder
    // and file must both carry it.
    ASSERT_EQ(dictionary.Save(pair, (root / pair / (std::string(pair) + ".wrd")).string().c_str()), 0);
}

// Gives each test two real dictionary files with different entries, so that a translation found
// tells which direction is open. The process id in the folder name keeps test processes running
// side by side apart.
class LanguagePair31Test : public CategoryTable31Test {
protected:
    void SetUp() override {
        CategoryTable31Test::SetUp();
        root = std::filesystem::temp_directory_path() / ("dv31pair_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        WriteDictionary(root, "EngPol", 0x20200001, 0x10200001);
        WriteDictionary(root, "PolEng", 0x10200002, 0x20200002);
        eng = new FakeLanguageModule(kEng, "Eng", 'E');
        pol = new FakeLanguageModule(kPol, "Pol", 'P');
    }
    void TearDown() override {
        // The pair is released before the folder its dictionaries were read from is removed.
        CategoryTable31Test::TearDown();
        std::filesystem::remove_all(root);
    }
    // The translation of a source id in the current dictionary, 0 with none.
    DWORD Current(DWORD source) const {
        return g_currentDictionary ? g_currentDictionary->GetTranslation(source, 0, 40) : 0;
    }

    std::filesystem::path root;
    FakeLanguageModule* eng;
    FakeLanguageModule* pol;
};

TEST_F(LanguagePair31Test, SwapsReopenTheDictionaryOfTheDirection) {
    Edition31::SetUpLanguagePair(root.string().c_str(), eng, pol, Edition31::kOpenDictionaryFlag);
    EXPECT_EQ(Current(0x20200001), 0x10200001u);
    // One dictionary serves the current direction; the separate forward one stays unset.
    EXPECT_EQ(g_forwardDictionary, nullptr);

    // The swap makes Polish the source and replaces the EngPol dictionary by PolEng. Id 0x10200002
    // has an entry in the second file only, so its translation proves the change. The feature
    // strategy follows the source module.
    Edition31::SetLanguageDirection(kPol, kEng);
    EXPECT_EQ(g_sourceLanguageModule, pol);
    EXPECT_EQ(GetLanguageDirection()->source, kPol);
    EXPECT_EQ(Current(0x10200002), 0x20200002u);
    EXPECT_EQ(GetFeatureStrategy(), pol->GetStrategy());

    CBilingualDictionary* before = g_currentDictionary;
    Edition31::SetLanguageDirection(kPol, kEng);  // the current pair: nothing
    EXPECT_EQ(g_currentDictionary, before);
    Edition31::SetLanguageDirection(0x30000000, kPol);  // unrelated pair: nothing
    EXPECT_EQ(g_currentDictionary, before);
    EXPECT_EQ(g_sourceLanguageModule, pol);

    Edition31::SetLanguageDirection(0, 0);  // reads the same direction again
    EXPECT_EQ(g_sourceLanguageModule, pol);
    EXPECT_EQ(Current(0x10200002), 0x20200002u);
}

// The direction still changes without the flag: the source module becomes Polish although both
// dictionary files exist and could be read.
TEST_F(LanguagePair31Test, WithoutTheFlagNoDictionaryIsEverOpened) {
    Edition31::SetUpLanguagePair(root.string().c_str(), eng, pol, 0);
    EXPECT_EQ(g_currentDictionary, nullptr);
    Edition31::SetLanguageDirection(kPol, kEng);
    EXPECT_EQ(g_currentDictionary, nullptr);
    EXPECT_EQ(g_sourceLanguageModule, pol);
}

TEST_F(LanguagePair31Test, MissingFileLeavesNoDictionary) {
    // Removed before the set-up, which still succeeds because it opens EngPol alone. The missing
    // file matters only at the swap, where the old dictionary goes and none takes its place.
    std::filesystem::remove_all(root / "PolEng");
    Edition31::SetUpLanguagePair(root.string().c_str(), eng, pol, Edition31::kOpenDictionaryFlag);
    ASSERT_NE(g_currentDictionary, nullptr);
    Edition31::SetLanguageDirection(kPol, kEng);
    EXPECT_EQ(g_currentDictionary, nullptr);
    // Once none is open, swapping back opens none either.
    Edition31::SetLanguageDirection(kEng, kPol);
    EXPECT_EQ(g_currentDictionary, nullptr);
}

}  // namespace
