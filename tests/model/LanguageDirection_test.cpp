// Tests of the language pair: set-up, dictionaries, direction swaps, the
// feature strategy and release.
#include "LanguageDirection.h"

#include "CategoryFakeModule.h"
#include "CategoryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kEng = kEnglishLanguageId;
constexpr int kPol = kPolishLanguageId;
constexpr int kGer = kGermanLanguageId;

class LanguagePair : public ::testing::Test {
protected:
    // The dictionary counters and the factory are global, so each test starts by clearing the
    // former and installing the fake factory.
    void SetUp() override {
        FakeDictionary::Reset();
        SetBilingualDictionaryFactory(&FakeDictionaryFactory);
    }
    void TearDown() override {
        // Released here, while the fixture still exists, because the modules count their
        // destruction into its member through the pointer they were given. Dropping the factory
        // afterwards keeps it from reaching later tests.
        ReleaseLanguagePair();
        SetBilingualDictionaryFactory(nullptr);
    }

    void SetUpEnglishPolish(int flags = LOAD_ALL, const char* dir = "data") {
        // The pair takes ownership, so eng and pol are borrowed pointers. A second call in one
        // test overwrites them with new modules, and SetUpLanguagePair deletes the earlier ones.
        eng = new FakeLanguageModule(kEng, "Eng", 'E', &destroyed, &loadOrder);
        pol = new FakeLanguageModule(kPol, "Pol", 'P', &destroyed, &loadOrder);
        SetUpLanguagePair(dir, eng, pol, flags);
    }
    FakeDictionary* Forward() const { return static_cast<FakeDictionary*>(g_forwardDictionary); }
    FakeDictionary* Backward() const { return static_cast<FakeDictionary*>(g_backwardDictionary); }
    void ExpectDirection(int source, int target) const {
        EXPECT_EQ(GetLanguageDirection()->source, source);
        EXPECT_EQ(GetLanguageDirection()->target, target);
    }

    FakeLanguageModule* eng = nullptr;
    FakeLanguageModule* pol = nullptr;
    int destroyed = 0;
    std::vector<std::string> loadOrder;
    int sentinel = 0;
    // A strategy pointer that no module returns. An int stands behind it, so it serves for
    // comparing addresses and must not be called through.
    CFeatureStrategy* Sentinel() { return reinterpret_cast<CFeatureStrategy*>(&sentinel); }
};

TEST_F(LanguagePair, SetUpLoadsBothModulesAndOpensTheDictionaries) {
    SetUpEnglishPolish();
    ExpectDirection(kEng, kPol);
    EXPECT_EQ(GetSourceLanguageModule(), eng);
    EXPECT_EQ(GetTargetLanguageModule(), pol);
    EXPECT_EQ(std::string(GetDataDirectory().GetString()), "data");

    ASSERT_EQ(eng->loads.size(), 1u);
    ASSERT_EQ(pol->loads.size(), 1u);
    EXPECT_EQ(eng->loads[0].folder, "data");
    EXPECT_EQ(eng->loads[0].flags, LOAD_ALL);
    EXPECT_EQ(loadOrder, (std::vector<std::string>{"Eng", "Pol"}));
    // Each module's id is known before it loads; the other's not yet.
    EXPECT_EQ(eng->loads[0].directionAtLoad.source, kEng);
    // -1 marks a side not yet known while modules load. Once set-up has ended, an absent module is
    // 0 instead, as OneModuleLoadsWithoutDictionaries shows.
    EXPECT_EQ(eng->loads[0].directionAtLoad.target, -1);
    EXPECT_EQ(pol->loads[0].directionAtLoad.target, kPol);

    ASSERT_NE(Forward(), nullptr);
    ASSERT_NE(Backward(), nullptr);
    EXPECT_EQ(Forward()->pairName, "EngPol");
    EXPECT_EQ(Forward()->path, "data/EngPol/EngPol.wrd");
    EXPECT_EQ(Backward()->pairName, "PolEng");
    EXPECT_EQ(Backward()->path, "data/PolEng/PolEng.wrd");
    EXPECT_EQ(GetCurrentDictionary(), g_forwardDictionary);

    // The target loaded last, but the source's strategy is the one in use.
    EXPECT_EQ(GetFeatureStrategy(), eng->GetStrategy());
    EXPECT_EQ(g_categoryNameIndex.size(), 377u);
}

TEST_F(LanguagePair, DirectionSwaps) {
    SetUpEnglishPolish();
    struct Step {
        const char* name;
        int source, target;
        FakeLanguageModule* sourceModule;
        bool forwardCurrent;
    } steps[] = {
        {"reverse swaps", kPol, kEng, nullptr, false},
        {"the same again changes nothing", kPol, kEng, nullptr, false},
        {"back", kEng, kPol, nullptr, true},
        {"the same as running changes nothing", kEng, kPol, nullptr, true},
    };
    // The modules exist only since the set-up, and the first two steps end with Polish as the
    // source. The steps build on each other: each starts in the direction the last one left.
    steps[0].sourceModule = steps[1].sourceModule = pol;
    steps[2].sourceModule = steps[3].sourceModule = eng;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        SetLanguageDirection(step.source, step.target);
        ExpectDirection(step.source, step.target);
        FakeLanguageModule* other = step.sourceModule == eng ? pol : eng;
        EXPECT_EQ(GetSourceLanguageModule(), step.sourceModule);
        EXPECT_EQ(GetTargetLanguageModule(), other);
        EXPECT_EQ(GetCurrentDictionary(), step.forwardCurrent ? g_forwardDictionary : g_backwardDictionary);
        EXPECT_EQ(GetFeatureStrategy(), step.sourceModule->GetStrategy());
    }
}

TEST_F(LanguagePair, OtherPairsChangeNothingNotEvenTheStrategy) {
    SetUpEnglishPolish();
    // A marker in place of the real strategy makes a needless reinstall visible; with the source's
    // own strategy still set, installing it again would look like no change.
    SetFeatureStrategy(Sentinel());
    // Each row has a language outside the running pair or a missing one. The last shows that a
    // single zero is not treated like (0, 0), which does reinstall the strategy.
    const struct {
        const char* name;
        int source, target;
    } rows[] = {{"english-german", kEng, kGer}, {"german-polish", kGer, kPol}, {"polish only", kPol, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLanguageDirection(row.source, row.target);
        ExpectDirection(kEng, kPol);
        EXPECT_EQ(GetSourceLanguageModule(), eng);
        EXPECT_EQ(GetCurrentDictionary(), g_forwardDictionary);
        EXPECT_EQ(GetFeatureStrategy(), Sentinel());
    }
}

// (0, 0) follows a reload of the modules' data: it puts the source's strategy
// back and keeps the direction and the dictionary that serves it.
TEST_F(LanguagePair, ZeroPairReinstallsTheSourceStrategy) {
    SetUpEnglishPolish();
    // Swapping first separates the running source, Polish, from the source of the set-up, English;
    // it is the running one whose strategy must come back.
    SetLanguageDirection(kPol, kEng);
    SetFeatureStrategy(Sentinel());
    SetLanguageDirection(0, 0);
    ExpectDirection(kPol, kEng);
    EXPECT_EQ(GetSourceLanguageModule(), pol);
    EXPECT_EQ(GetFeatureStrategy(), pol->GetStrategy());
    EXPECT_EQ(GetCurrentDictionary(), g_backwardDictionary);
}

TEST_F(LanguagePair, DataDirectoryWithOrWithoutSeparator) {
    const struct {
        const char* name;
        const char* dir;
        const char* path;
    } rows[] = {
        {"plain", "data", "data/EngPol/EngPol.wrd"},
        {"backslash", "data\\", "data/EngPol/EngPol.wrd"},
        {"slash", "data/", "data/EngPol/EngPol.wrd"},
        {"nested", "/opt/app/data", "/opt/app/data/EngPol/EngPol.wrd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A trailing separator of either kind is replaced, not doubled, and the path is joined
        // with forward slashes. The pair's name serves as both the folder and the file name.
        EXPECT_EQ(std::string(GetBilingualDictionaryPath(row.dir, "EngPol").GetString()), row.path);
    }
    SetUpEnglishPolish(LOAD_ALL, "data\\");
    ASSERT_NE(Forward(), nullptr);
    EXPECT_EQ(Forward()->path, "data/EngPol/EngPol.wrd");
    EXPECT_EQ(Backward()->path, "data/PolEng/PolEng.wrd");
}

TEST_F(LanguagePair, DictionariesThatFailToOpen) {
    struct Row {
        const char* name;
        const char* failing;
        bool forwardAtStart, backwardAfterSwap, forwardAfterSwapBack;
    } rows[] = {
        // Each direction gets its own dictionary, or none when it failed.
        {"forward fails", "EngPol", false, true, false},
        {"backward fails", "PolEng", true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the counters and the previous row's failing name, so that each row has exactly
        // one dictionary that does not open.
        FakeDictionary::Reset();
        FakeDictionary::failing.insert(row.failing);
        SetUpEnglishPolish();
        EXPECT_EQ(FakeDictionary::created, 2);
        EXPECT_EQ(FakeDictionary::destroyed, 1);  // the failed one
        // The failure is there for the program to show, naming the file.
        const std::string error = GetBilingualDictionaryError().GetString();
        EXPECT_NE(error.find(std::string(row.failing) + "/" + row.failing + ".wrd"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(GetCurrentDictionary() != nullptr, row.forwardAtStart);
        // This also holds when both are null: a missing forward dictionary must not be replaced by
        // the backward one.
        EXPECT_EQ(GetCurrentDictionary(), g_forwardDictionary);
        SetLanguageDirection(kPol, kEng);
        EXPECT_EQ(GetCurrentDictionary() != nullptr, row.backwardAfterSwap);
        EXPECT_EQ(GetCurrentDictionary(), g_backwardDictionary);
        SetLanguageDirection(kEng, kPol);
        EXPECT_EQ(GetCurrentDictionary() != nullptr, row.forwardAfterSwapBack);
        EXPECT_EQ(GetCurrentDictionary(), g_forwardDictionary);
        // Releasing inside the loop matters for the counts: the surviving dictionary would
        // otherwise be deleted by the next set-up, after the reset, and destroyed would be 2 there
        // instead of 1.
        ReleaseLanguagePair();
    }
}

TEST_F(LanguagePair, NoDictionariesWithoutTheFlagOrAFactory) {
    // Provokes an error first, so that the later check shows it being cleared and not merely
    // absent.
    FakeDictionary::failing.insert("EngPol");
    SetUpEnglishPolish();
    EXPECT_FALSE(GetBilingualDictionaryError().IsEmpty());
    FakeDictionary::Reset();
    SetUpEnglishPolish(LOAD_ALL & ~LOAD_DICTIONARIES);
    EXPECT_TRUE(GetBilingualDictionaryError().IsEmpty());  // a new set-up forgets the old failure
    EXPECT_EQ(FakeDictionary::created, 0);
    EXPECT_EQ(GetCurrentDictionary(), nullptr);
    EXPECT_EQ(eng->loads[0].flags, LOAD_ALL & ~LOAD_DICTIONARIES);

    SetBilingualDictionaryFactory(nullptr);
    SetUpEnglishPolish();
    EXPECT_EQ(g_forwardDictionary, nullptr);
    EXPECT_EQ(g_backwardDictionary, nullptr);
    EXPECT_EQ(GetCurrentDictionary(), nullptr);
}

TEST_F(LanguagePair, OneModuleLoadsWithoutDictionaries) {
    eng = new FakeLanguageModule(kEng, "Eng", 'E');
    // LOAD_ALL asks for dictionaries too, yet none is created, because a dictionary is named after
    // two languages. The absent target is recorded as 0.
    SetUpLanguagePair("data", eng, nullptr, LOAD_ALL);
    EXPECT_EQ(eng->loads.size(), 1u);
    ExpectDirection(kEng, 0);
    EXPECT_EQ(GetTargetLanguageModule(), nullptr);
    EXPECT_EQ(FakeDictionary::created, 0);
    EXPECT_EQ(GetCurrentDictionary(), nullptr);
}

TEST_F(LanguagePair, ModuleByLanguage) {
    SetUpEnglishPolish();
    EXPECT_EQ(GetLanguageModule(kEng), eng);
    EXPECT_EQ(GetLanguageModule(kPol), pol);
    EXPECT_EQ(GetLanguageModule(kGer), pol);  // anything else: the target
    SetLanguageDirection(kPol, kEng);
    EXPECT_EQ(GetLanguageModule(kEng), eng);
    EXPECT_EQ(GetLanguageModule(kPol), pol);
}

TEST_F(LanguagePair, ReleaseDeletesEverything) {
    SetUpEnglishPolish();
    ReleaseLanguagePair();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(FakeDictionary::destroyed, 2);
    EXPECT_EQ(GetCurrentDictionary(), nullptr);
    ExpectDirection(0, 0);
    EXPECT_EQ(GetSourceLanguageModule(), nullptr);
    EXPECT_EQ(GetTargetLanguageModule(), nullptr);
    EXPECT_EQ(g_forwardDictionary, nullptr);
    EXPECT_EQ(g_backwardDictionary, nullptr);
    EXPECT_EQ(GetFeatureStrategy(), nullptr);  // it belonged to a deleted module
    EXPECT_TRUE(GetDataDirectory().IsEmpty());
    // Releasing again is harmless.
    ReleaseLanguagePair();
    // The first release cleared the pointers, so the second finds nothing to delete and the count
    // stays at 2.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(LanguagePair, SecondSetUpReleasesTheFirst) {
    SetUpEnglishPolish();
    SetLanguageDirection(kPol, kEng);
    SetUpEnglishPolish();
    // Four modules and four dictionaries have been made by now, and the two of each from the first
    // set-up are gone. The swapped direction is not carried over either.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(FakeDictionary::destroyed, 2);
    ExpectDirection(kEng, kPol);
    EXPECT_EQ(GetCurrentDictionary(), g_forwardDictionary);
}

TEST_F(LanguagePair, ModulesPassedInAgainAreKept) {
    SetUpEnglishPolish();
    FakeLanguageModule* english = eng;
    FakeLanguageModule* polish = pol;
    struct Row {
        const char* name;
        FakeLanguageModule* source;
        FakeLanguageModule* target;
        int destroyedAfter;
    } rows[] = {
        {"the same pair again", english, polish, 0},
        {"swapped", polish, english, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row passes in modules that the pair already owns. They have to be recognised before
        // the old pair is released, or the call would delete what it is about to install; the
        // swapped row checks this across the two sides.
        SetUpLanguagePair("data", row.source, row.target, LOAD_ALL);
        EXPECT_EQ(destroyed, row.destroyedAfter);
        EXPECT_EQ(GetSourceLanguageModule(), row.source);
        EXPECT_EQ(GetTargetLanguageModule(), row.target);
        ExpectDirection(row.source->GetLanguageId(), row.target->GetLanguageId());
        EXPECT_EQ(GetFeatureStrategy(), row.source->GetStrategy());
    }
    // Only the module that is not passed again goes; the new one is kept.
    auto* other = new FakeLanguageModule(kPol, "Pol", 'P', &destroyed);
    SetUpLanguagePair("data", english, other, LOAD_ALL);
    // After the loop the pair ran from Polish to English, so english moves from target to source
    // and survives, while polish is deleted and its pointer is no longer valid.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetTargetLanguageModule(), other);
    // One object for both sides is installed once, as the source.
    SetUpLanguagePair("data", english, english, 0);
    // The second deletion is that of other. Holding english on both sides would lead to deleting
    // it twice on release; held once, it brings the final count to 3: polish, other and english.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(GetSourceLanguageModule(), english);
    EXPECT_EQ(GetTargetLanguageModule(), nullptr);
    ReleaseLanguagePair();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(LanguagePair, ReleaseLanguageDataEmptiesTheNameIndex) {
    SetUpEnglishPolish();
    // Goes further than ReleaseLanguagePair: the modules are deleted and the category name index
    // is emptied as well.
    ReleaseLanguageData();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(g_categoryNameIndex.empty());
    // A later look-up builds the index again rather than miss built-in names.
    EXPECT_EQ(GetCategoryId("SEMI-MODAL"), 17);
    // The rebuilt index has the same size as after a set-up, so the look-up refilled it whole and
    // did not add just the name asked for.
    EXPECT_EQ(g_categoryNameIndex.size(), 377u);
}

}  // namespace
