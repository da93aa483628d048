// Tests of the id space with language modules: names answered by the modules,
// the 64-entry name cache, constrained look-ups and routing of module ids.
#include "CategoryTable.h"

#include "CategoryFakeModule.h"
#include "CodePage.h"
#include "ConstantText.h"
#include "LanguageDirection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class CategoryModules : public ::testing::Test {
protected:
    void SetUp() override {
        eng = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
        pol = new FakeLanguageModule(kPolishLanguageId, "Pol", 'P');
        SetUpLanguagePair("data", eng, pol, 0);
    }
    void TearDown() override { ReleaseLanguagePair(); }

    FakeLanguageModule* eng = nullptr;  // owned by the pair
    FakeLanguageModule* pol = nullptr;
};

TEST_F(CategoryModules, ModuleAnswersCarryTheirLanguage) {
    eng->Answer("ModGEN", 0x100000);
    pol->Answer("ModADV-DPL", 0x100000);
    pol->Answer("ModBOTH", 0x100003);
    eng->Answer("ModBOTH", 0x100004);

    EXPECT_EQ(GetCategoryId("ModGEN"), 0x20100000);
    EXPECT_EQ(pol->NameCalls("ModGEN"), 0);  // the source answered
    EXPECT_FALSE(eng->lastSearchBuiltIn);

    EXPECT_EQ(GetCategoryId("ModADV-DPL"), 0x10100000);
    EXPECT_EQ(eng->NameCalls("ModADV-DPL"), 1);  // the source was asked first

    EXPECT_EQ(GetCategoryId("ModBOTH"), 0x20100004);  // the source wins

    EXPECT_EQ(GetCategoryId("ModNOBODY"), 1);
    EXPECT_EQ(eng->NameCalls("ModNOBODY"), 1);
    EXPECT_EQ(pol->NameCalls("ModNOBODY"), 1);
    // Unknown is cached too.
    EXPECT_EQ(GetCategoryId("ModNOBODY"), 1);
    EXPECT_EQ(eng->NameCalls("ModNOBODY"), 1);
}

// A set of names is resolved once per language pair, so a long list costs
// one look-up per name and not one per test; a pair set up again is asked
// again (and so is the id cache), and names nobody knows match nothing.
TEST_F(CategoryModules, IdSetIsResolvedOncePerLanguagePair) {
    static const char* const kNames[] = {"SetA", "SetB", "SetNobody"};
    CCategoryIdSet set(kNames, 3);
    eng->Answer("SetA", 0x100020);
    pol->Answer("SetB", 0x100021);
    EXPECT_TRUE(set.Contains(0x20100020));
    EXPECT_TRUE(set.Contains(0x10100021));
    EXPECT_FALSE(set.Contains(kCategoryError));
    EXPECT_FALSE(set.Contains(0));
    EXPECT_TRUE(set.Contains(0x20100020));
    EXPECT_EQ(eng->NameCalls("SetA"), 1);

    auto* other = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
    other->Answer("SetA", 0x100030);
    SetUpLanguagePair("data", other, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    EXPECT_TRUE(set.Contains(0x20100030));
    // The id cache does not outlive the pair either.
    EXPECT_EQ(GetCategoryId("SetA"), 0x20100030);
    EXPECT_FALSE(set.Contains(0x20100020));
    EXPECT_FALSE(set.Contains(0x10100021));
}

TEST_F(CategoryModules, BuiltInNamesNeverReachTheModules) {
    EXPECT_EQ(GetCategoryId("VERB"), 12);
    EXPECT_EQ(GetCategoryId("SEMI-MODAL"), 17);
    EXPECT_EQ(eng->NameCalls("VERB"), 0);
    EXPECT_EQ(pol->NameCalls("SEMI-MODAL"), 0);
}

TEST_F(CategoryModules, RepeatedNameIsAnsweredFromTheCache) {
    eng->Answer("CacheOnce", 0x100007);
    EXPECT_EQ(GetCategoryId("CacheOnce"), 0x20100007);
    EXPECT_EQ(GetCategoryId("CacheOnce"), 0x20100007);
    EXPECT_EQ(eng->NameCalls("CacheOnce"), 1);
}

// Names built at run time go through the bounded cache (literals of the
// program have their own table: see the next test).
TEST_F(CategoryModules, OldestNameLeavesTheCacheAfter64Others) {
    eng->Answer("EvictFirst", 0x100001);
    const std::string first = std::string("Evict") + "First";
    EXPECT_EQ(GetCategoryId(first.c_str()), 0x20100001);
    EXPECT_EQ(GetCategoryId(first.c_str()), 0x20100001);
    EXPECT_EQ(eng->NameCalls("EvictFirst"), 1);

    for (int i = 0; i < CCategoryIdCache::kCapacity; ++i)
        GetCategoryId(("Evict" + std::to_string(i)).c_str());
    EXPECT_EQ(g_categoryIdCache.GetSize(), CCategoryIdCache::kCapacity);

    // The last of the 64 is still cached; the first name is resolved again.
    GetCategoryId(std::string("Evict63").c_str());
    EXPECT_EQ(eng->NameCalls("Evict63"), 1);
    EXPECT_EQ(GetCategoryId(first.c_str()), 0x20100001);
    EXPECT_EQ(eng->NameCalls("EvictFirst"), 2);
    EXPECT_EQ(g_categoryIdCache.GetSize(), CCategoryIdCache::kCapacity);
    // Entering it again pushed out the oldest of the 64.
    GetCategoryId(std::string("Evict0").c_str());
    EXPECT_EQ(eng->NameCalls("Evict0"), 2);
}

// A name written as a literal (as the rules write theirs) is resolved once
// for the modules installed, however many other names come between; a new
// pair, or a text at the same address that has changed, resolves it again.
TEST_F(CategoryModules, LiteralNameIsResolvedOncePerPair) {
    eng->Answer("LiteralOnce", 0x100005);
    static const char kName[] = "LiteralOnce";
    EXPECT_TRUE(platform::IsConstantText(kName));
    EXPECT_FALSE(platform::IsConstantText(std::string("LiteralOnce").c_str()));
    EXPECT_EQ(GetCategoryId(kName), 0x20100005);
    for (int i = 0; i < 2 * CCategoryIdCache::kCapacity; ++i)
        GetCategoryId(("Other" + std::to_string(i)).c_str());
    EXPECT_EQ(GetCategoryId(kName), 0x20100005);
    EXPECT_EQ(GetCategoryId("VERB"), 12);
    EXPECT_EQ(GetCategoryId("VERB"), 12);
    EXPECT_EQ(eng->NameCalls("LiteralOnce"), 1);
    EXPECT_EQ(g_categoryIdCache.GetSize(), CCategoryIdCache::kCapacity);

    // A writable buffer is never taken for a literal.
    char buffer[] = "LiteralOnce";
    EXPECT_EQ(GetCategoryId(buffer), 0x20100005);
    EXPECT_EQ(GetCategoryId(buffer), 0x20100005);
    EXPECT_EQ(eng->NameCalls("LiteralOnce"), 2);  // resolved, then cached
    // Converted literals stay for the program's life as well.
    EXPECT_TRUE(platform::IsConstantText(CP1250("Literał")));

    // The table answers an address only while its text is the name's.
    g_categoryIdCache.InsertLiteral(buffer, 0x20100005);
    int id = 0;
    EXPECT_TRUE(g_categoryIdCache.FindLiteral(buffer, id));
    buffer[0] = 'X';
    EXPECT_FALSE(g_categoryIdCache.FindLiteral(buffer, id));

    auto* other = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
    other->Answer("LiteralOnce", 0x100006);
    SetUpLanguagePair("data", other, new FakeLanguageModule(kPolishLanguageId, "Pol", 'P'), 0);
    eng = other;
    EXPECT_EQ(GetCategoryId(kName), 0x20100006);
    EXPECT_EQ(other->NameCalls("LiteralOnce"), 1);
}

// The cache is keyed by the name with its constraints: a constrained result
// never answers the plain name, nor the other way round.
TEST_F(CategoryModules, ConstrainedAndPlainLookUpsAreCachedApart) {
    eng->Answer("I-EVERB_keyed", 0x200010, 0x200011, 0x200012);
    const CConstraintList none;
    const CConstraintList refl = {{119, 154}};
    const CConstraintList nom = {{116, 187}};

    struct Step {
        const char* name;
        const CConstraintList* constraints;
        int expected;
        int callsAfter;
    } steps[] = {
        {"constrained first", &refl, 0x20200012, 1},
        {"then plain: not the constrained answer", nullptr, 0x20200010, 2},
        {"constrained again: cached", &refl, 0x20200012, 2},
        {"plain again: cached", nullptr, 0x20200010, 2},
        {"other pairs: own entry", &nom, 0x20200012, 3},
        {"empty list: own entry", &none, 0x20200011, 4},
        {"empty list again: cached", &none, 0x20200011, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(GetCategoryId("I-EVERB_keyed", step.constraints), step.expected);
        EXPECT_EQ(eng->NameCalls("I-EVERB_keyed"), step.callsAfter);
    }
}

TEST_F(CategoryModules, ValuesGivenAsArguments) {
    eng->Answer("I-EVERB_allow", 0x200020, 0x200021, 0x200022);
    const CConstraintList empty;
    EXPECT_EQ(GetCategoryIdWithValues("I-EVERB_allow", 1), GetCategoryId("I-EVERB_allow", &empty));
    EXPECT_EQ(GetCategoryIdWithValues("I-EVERB_allow", 1), 0x20200021);

    EXPECT_EQ(GetCategoryIdWithValues("I-EVERB_allow", 116, 187, 114, 180, 1), 0x20200022);
    EXPECT_TRUE(eng->lastHadConstraints);
    const CConstraintList expected = {{116, 187}, {114, 180}};
    EXPECT_EQ(eng->lastConstraints, expected);
}

TEST_F(CategoryModules, ModuleIdsAreRoutedByLanguageNibble) {
    EXPECT_EQ(std::string(GetCategoryName(0x20100005).GetString()), "E:20100005");
    EXPECT_EQ(std::string(GetCategoryName(0x10200007).GetString()), "P:10200007");
    EXPECT_EQ(std::string(GetCategoryName(0x30100005).GetString()), "ERROR!");
    EXPECT_EQ(std::string(GetCategoryName(0x00100005).GetString()), "ERROR!");
    EXPECT_EQ(GetCategoryKind(0x10200007), CK_LEXEME);
    EXPECT_EQ(pol->lastId, 0x10200007);
    EXPECT_EQ(GetCategoryKind(0x30200007), 0);

    eng->isAAnswer = true;
    EXPECT_TRUE(IsCategoryA(0x20200001, 12));
    EXPECT_EQ(eng->lastId, 0x20200001);
    EXPECT_EQ(eng->lastAncestor, 12);
    EXPECT_FALSE(IsCategoryA(0x10200001, 12));  // the Polish fake says no
    EXPECT_EQ(pol->lastId, 0x10200001);
    EXPECT_FALSE(IsCategoryA(0x50200001, 12));
    // A concept id (bit 27, no sub-kind bits) is not built-in either.
    IsCategoryA(0x28000003, 2);
    EXPECT_EQ(eng->lastId, 0x28000003);

    pol->relatedAnswer = {0x10100004};
    EXPECT_EQ(GetCategoryBranch(0x10100000, 43), std::vector<int>{0x10100004});
    EXPECT_EQ(pol->lastAncestor, 43);
    EXPECT_TRUE(GetCategoryBranch(0x40100000, 43).empty());

    // A swap of direction leaves ids with their own language.
    SetLanguageDirection(kPolishLanguageId, kEnglishLanguageId);
    EXPECT_EQ(std::string(GetCategoryName(0x20100005).GetString()), "E:20100005");
    EXPECT_EQ(std::string(GetCategoryName(0x10100005).GetString()), "P:10100005");
}

// The modules' is-a answers are kept: a question asked again is not passed
// on, while every pair of ids gets its own answer, whichever kept slot it
// shares with others; a new pair asks its own modules.
TEST_F(CategoryModules, IsAAnswersAreKeptWhileThePairStays) {
    eng->isARule = [](int id, int ancestor) { return (id ^ ancestor) % 3 == 0; };
    EXPECT_TRUE(IsCategoryA(0x20200003, 0x20100000));
    EXPECT_TRUE(IsCategoryA(0x20200003, 0x20100000));
    EXPECT_FALSE(IsCategoryA(0x20200003, 0x20100001));
    EXPECT_EQ(eng->isACalls, 2);
    // After a swap of direction each id still goes to its own language.
    SetLanguageDirection(kPolishLanguageId, kEnglishLanguageId);
    EXPECT_TRUE(IsCategoryA(0x20200003, 0x20100000));
    EXPECT_FALSE(IsCategoryA(0x10200001, 12));  // the Polish fake says no

    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40000; ++i) {
            const int id = 0x20200000 + i / 8, ancestor = 0x20100000 + i % 8;
            ASSERT_EQ(IsCategoryA(id, ancestor), (id ^ ancestor) % 3 == 0) << round << " " << i;
        }

    auto* other = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'F');
    SetUpLanguagePair("data", other, new FakeLanguageModule(kPolishLanguageId, "Pol", 'Q'), 0);
    EXPECT_FALSE(IsCategoryA(0x20200003, 0x20100000));
    EXPECT_EQ(other->isACalls, 1);
}

// The comparison of an id's name with a text answers as GetCategoryName
// does: for every id, whichever kept slot it shares with others, and again
// after a new pair whose modules name the same ids otherwise.
TEST_F(CategoryModules, NameComparisonsAnswerAsTheModulesName) {
    EXPECT_TRUE(CategoryNameIs(12, "VERB"));
    EXPECT_FALSE(CategoryNameIs(12, "VER"));
    EXPECT_FALSE(CategoryNameIs(12, nullptr));
    EXPECT_TRUE(CategoryNameIs(0x30100005, "ERROR!"));
    EXPECT_TRUE(CategoryNameIsOneOf(0x20100005, {"P:20100005", "E:20100005"}));
    EXPECT_FALSE(CategoryNameIsOneOf(0x20100005, {"E:20100006", "E:2010000"}));
    auto nameOf = [](char letter, int id) {
        char text[32];
        std::snprintf(text, sizeof text, "%c:%08x", letter, static_cast<unsigned>(id));
        return std::string(text);
    };
    // More ids than kept slots, twice over: each answers with its own name.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 10000; ++i) {
            const int id = (i % 2 ? 0x10100000 : 0x20100000) + i;
            ASSERT_TRUE(CategoryNameIs(id, nameOf(i % 2 ? 'P' : 'E', id).c_str())) << round << " " << i;
            ASSERT_FALSE(CategoryNameIs(id, nameOf(i % 2 ? 'P' : 'E', id + 1).c_str())) << round << " " << i;
        }
    SetUpLanguagePair("data", new FakeLanguageModule(kEnglishLanguageId, "Eng", 'F'),
                      new FakeLanguageModule(kPolishLanguageId, "Pol", 'Q'), 0);
    EXPECT_FALSE(CategoryNameIs(0x20100005, "E:20100005"));
    EXPECT_TRUE(CategoryNameIs(0x20100005, "F:20100005"));
    EXPECT_TRUE(CategoryNameIsOneOf(0x10100001, {"P:10100001", "Q:10100001"}));
    EXPECT_EQ(LemmaOfIdent(0x20100005), "");
}

TEST_F(CategoryModules, NameSetAnswersAsTheNamesWhileThePairStays) {
    static const char* const kNames[] = {"E:20100005", "P:10100001", "VERB"};
    CCategoryNameSet set(kNames, 3);
    EXPECT_TRUE(set.Contains(0x20100005));
    EXPECT_TRUE(set.Contains(0x10100001));
    EXPECT_TRUE(set.Contains(12));
    EXPECT_FALSE(set.Contains(13));
    // Many more ids than kept answers: an id never takes another's answer.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5000; ++i) {
            const int id = 0x20100000 + i;
            ASSERT_EQ(set.Contains(id), id == 0x20100005) << round << " " << i;
        }
    // Another pair names the same ids otherwise.
    SetUpLanguagePair("data", new FakeLanguageModule(kEnglishLanguageId, "Eng", 'F'),
                      new FakeLanguageModule(kPolishLanguageId, "Pol", 'Q'), 0);
    EXPECT_FALSE(set.Contains(0x20100005));
    EXPECT_FALSE(set.Contains(0x10100001));
    EXPECT_TRUE(set.Contains(12));
}

TEST(CategoryModulesReleased, ModuleIdsAreUnknownWithoutAPair) {
    ReleaseLanguagePair();
    EXPECT_EQ(std::string(GetCategoryName(0x20100005).GetString()), "ERROR!");
    EXPECT_EQ(GetCategoryKind(0x20100005), 0);
    EXPECT_FALSE(IsCategoryA(0x20100005, 0));
    EXPECT_TRUE(GetCategoryBranch(0x20100005, 0).empty());
    EXPECT_EQ(GetCategoryId("NoPairName"), 1);
}

}  // namespace
