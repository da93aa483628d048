// Tests of CUserDataManager: the one global and the copies between the
// not-translated and the ignored collections.
#include "UserDataManager.h"

#include "UserDictFakes.h"

#include <gtest/gtest.h>

using namespace userdict_test;

namespace {

class UserDataManagerTest : public UserDictFixture {
protected:
    // Writes a one-word set with its header, description and language line, and returns the full
    // path. That path is also the key the tests pass to FindSet. 268435456 is 0x10000000 in
    // decimal, the same language that Reset gets below.
    std::string Set(const std::string& name, const std::string& description, const std::string& word) {
        return WriteLines(name, {"//WordSet ver.1.0", "//" + description, "//LangId=268435456", word});
    }
};

TEST_F(UserDataManagerTest, OneGlobalObject) {
    CUserDataManager* manager = GetUserDataManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, GetUserDataManager());
    // Comparing addresses proves that the getter hands out the member itself and not a copy.
    EXPECT_EQ(&manager->m_dictionaries, &manager->GetDictionaries());
    EXPECT_NE(&manager->GetNotTranslatedSets(), &manager->GetIgnoredSets());
}

TEST_F(UserDataManagerTest, CopiesSetsLoadedInBothCollections) {
    std::string shared = Set("shared.kws", "shared", "alpha");
    std::string only = Set("only.kws", "only", "beta");
    // A manager of the test's own keeps the loaded sets out of the global object, which outlives
    // this test.
    CUserDataManager manager;
    CStringArray both, one;
    both.Add(shared.c_str());
    one.Add(shared.c_str());
    one.Add(only.c_str());
    ASSERT_TRUE(manager.GetNotTranslatedSets().LoadSets(both));
    ASSERT_TRUE(manager.GetIgnoredSets().LoadSets(one));

    manager.GetIgnoredSets().FindSet(shared.c_str())->Insert("gamma");
    // Reset drops the words held so far, so "alpha" from the file is gone, while "delta", inserted
    // afterwards, stays.
    manager.GetIgnoredSets().FindSet(shared.c_str())->Reset(0x10000000, "changed");
    manager.GetIgnoredSets().FindSet(shared.c_str())->Insert("delta");
    // The copy replaces the target's content and does not merge it: "alpha" was loaded there too
    // and has to vanish.
    manager.SyncNotTranslatedFromIgnored();
    const CWordSet* copied = manager.GetNotTranslatedSets().FindSet(shared.c_str());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(CString("changed"), copied->GetDescription());
    EXPECT_TRUE(copied->Contains("delta"));
    EXPECT_FALSE(copied->Contains("alpha"));
    EXPECT_EQ(nullptr, manager.GetNotTranslatedSets().FindSet(only.c_str()));  // not added

    // The same path now changes on the other side, so the second copy must run in the opposite
    // direction.
    manager.GetNotTranslatedSets().FindSet(shared.c_str())->Insert("epsilon");
    manager.SyncIgnoredFromNotTranslated();
    EXPECT_TRUE(manager.GetIgnoredSets().FindSet(shared.c_str())->Contains("epsilon"));
    manager.CopyIgnoredToNotTranslated(only.c_str());  // in one collection only: nothing
    EXPECT_EQ(nullptr, manager.GetNotTranslatedSets().FindSet(only.c_str()));
}

}  // namespace
