// Parse table files: the seven sections read back with shared objects, rule and
// condition ownership, level lists, open failures and damaged files.
#include "ParseTable.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "Action.h"
#include "CArchive.h"
#include "CException.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "Feature.h"
#include "PostRule.h"
#include "StateCondition.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parse_table_test {

// The count includes the rules of source tables, so a test sets it to zero just before the part it
// measures.
int g_rulesDeleted = 0;

// A rule that counts its deletions.
class CountedRule : public CPostRule {
    DECLARE_SERIAL(CountedRule)
public:
    // The archive creates the object with this constructor and then fills it from the file, so the
    // class must keep it.
    CountedRule() = default;
    CountedRule(CAction* action, const char* name) : CPostRule(action, name, 0) {}
    ~CountedRule() override { ++g_rulesDeleted; }
};
// The archive stores the class name and recreates loaded rules as CountedRule, not as plain
// CPostRule; otherwise their deletions would not be counted.
IMPLEMENT_SERIAL(CountedRule, CPostRule, kSchema1)

} // namespace parse_table_test

namespace {

using parse_table_test::CountedRule;
using parse_table_test::g_rulesDeleted;

// The caller owns the new rule until AddRule gives it to a table.
CountedRule* Rule(const char* name) { return new CountedRule(new CShiftInAction(ID_VP), name); }

// The old tree is deleted first, since the slot holds the only way to reach it; an empty slot does
// no harm because deleting null does nothing.
void SetTree(CTreeNode** slot, CTreeNode* tree) {
    delete *slot;
    *slot = tree;
}

// Features and actions of a small grammar: "is the top an NP" and the two
// actions A (shift in an NP) and B (take one entry back). Element 0 proposes
// A when the top is an NP; element 16 always proposes B.
void BuildGrammar(CParseTable& t) {
    auto* isNP = new CSyntpFeature;
    isNP->SetPath(feature_kit::PosPath(-1));
    isNP->SetTestedValue(ID_NP);
    t.GetFeatures().Add(isNP);
    // The order of the two Add calls matters: the tests later fetch A as action 0 and B as action
    // 1.
    CAction* a = t.GetActions().Add(new CShiftInAction(ID_NP));
    CAction* b = t.GetActions().Add(new CShiftOutAction(1));
    // The tree keeps a pointer to the feature that is already in the table's list. This sharing is
    // what must survive storing and loading.
    auto* test = new CTreeStructure(isNP);
    // There is an edge only for true, so with anything but an NP on top this element proposes
    // nothing and the choice passes on to element 16.
    test->AddEdge(CChildEdge(kFeatTrue, new CTreeLeaf(a)));
    SetTree(t.GetDecisions().GetList().GetElem(0)->GetFirstTreeSlot(), test);
    SetTree(t.GetDecisions().GetList().GetElem(16)->GetFirstTreeSlot(), new CTreeLeaf(b));
}

// The grammar with a never-holding condition on A and three rules: one
// final rule, one from level 2 up and one on every level of four.
void BuildSample(CParseTable& t) {
    BuildGrammar(t);
    // A plain CStateCondition holds for any state, so its negation vetoes A every time.
    t.SetCondition(t.GetActions().GetActions()[0], new CNotStateCondition(new CStateCondition));
    // The second argument is the first level of the rule: 0 makes it a final rule and -1 puts it
    // on every level. The last argument is the number of levels. Levels count from 1 here but from
    // 0 in GetLevel, so "from level 2" of four lands in lists 1, 2 and 3.
    t.AddRule(Rule("final"), 0, 4);
    t.AddRule(Rule("from level 2"), 2, 4);
    t.AddRule(Rule("every level"), -1, 4);
}

std::vector<BYTE> StoreTable(CParseTable& t) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    t.Serialize(ar);
    // Closing flushes what the archive still holds in its buffer; it has to come before the bytes
    // are taken from the file.
    ar.Close();
    return file.Detach();
}

void LoadTable(CParseTable& t, const std::vector<BYTE>& bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    t.Serialize(ar);
}

// Loading the bytes raises an archive exception.
bool Refused(const std::vector<BYTE>& bytes) {
    // A new table for each attempt keeps a half-finished load from affecting the next one.
    CParseTable t;
    try {
        LoadTable(t, bytes);
    } catch (CException* e) {
        // Only an archive exception counts as a refusal. Another kind of exception, or a load that
        // succeeds, gives false. The class is read before Delete, as the object is gone
        // afterwards.
        const bool isArchive = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
        e->Delete();
        return isArchive;
    }
    return false;
}

std::vector<std::string> RuleNames(const CParseTable::RuleList& rules) {
    std::vector<std::string> names;
    for (CPostRule* r : rules)
        names.push_back(static_cast<const char*>(r->GetName()));
    return names;
}

TEST(ParseTableTest, PartsComeBackWithSharedObjects) {
    std::vector<BYTE> bytes;
    {
        CParseTable source;
        BuildSample(source);
        // The source is destroyed at the end of this block, so the checks below can rely only on
        // objects that the load created.
        bytes = StoreTable(source);
    }
    // The three rules of the source have just been deleted and counted, so the counter starts
    // again for the loaded table.
    g_rulesDeleted = 0;
    // The table is held by pointer so that the test can destroy it before it checks the number of
    // deleted rules.
    auto table = std::make_unique<CParseTable>();
    LoadTable(*table, bytes);

    // Features and actions, referred to by the trees and the conditions.
    ASSERT_EQ(table->GetFeatures().GetFeatures().size(), 1u);
    ASSERT_EQ(table->GetActions().GetActions().size(), 2u);
    CFeature* isNP = table->GetFeatures().GetFeatures()[0];
    CAction* a = table->GetActions().GetActions()[0];
    CAction* b = table->GetActions().GetActions()[1];
    EXPECT_TRUE(a->IsKindOf(RUNTIME_CLASS(CShiftInAction)));
    EXPECT_TRUE(b->IsKindOf(RUNTIME_CLASS(CShiftOutAction)));
    auto* test = DYNAMIC_DOWNCAST(CTreeStructure, table->GetDecisions().GetList().GetElem(0)->GetFirstTree());
    ASSERT_NE(test, nullptr);
    // The pointers are compared: the tree must refer to the very feature in the list and not to an
    // equal copy. The same goes for the actions in the leaf and in the conditions.
    EXPECT_EQ(test->GetFeature(), isNP);
    auto* leafA = DYNAMIC_DOWNCAST(CTreeLeaf, test->GetEdge(0).m_child);
    ASSERT_NE(leafA, nullptr);
    EXPECT_EQ(leafA->GetDecision(), a);
    ASSERT_EQ(table->GetConditions().size(), 1u);
    ASSERT_EQ(table->GetConditions().count(a), 1u);
    EXPECT_TRUE(table->GetConditions()[a]->IsKindOf(RUNTIME_CLASS(CNotStateCondition)));

    // One rule object per rule, whichever lists name it.
    CParseTable::RuleList& store = table->GetRuleStore();
    EXPECT_EQ(RuleNames(store), (std::vector<std::string>{"final", "from level 2", "every level"}));
    ASSERT_EQ(table->GetFinalRules().size(), 1u);
    EXPECT_EQ(table->GetFinalRules()[0], store[0]);
    ASSERT_EQ(table->GetLevelRules().size(), 4u);
    // Only "every level" covers the lowest level, because "from level 2" starts at list 1.
    EXPECT_EQ(table->GetLevel(0), (CParseTable::RuleList{store[2]}));
    for (int level = 1; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(table->GetLevel(level), (CParseTable::RuleList{store[1], store[2]}));
    }

    // The loaded decision list decides with the loaded condition.
    struct Row {
        const char* name;
        const char* top;
        bool withCondition;
        CAction* chosen;
    };
    // The first row has A proposed but vetoed, so B from element 16 is taken; in the second A is
    // not proposed at all. The third removes the condition from the table for good, so it must
    // stay last.
    const Row rows[] = {
        {"NP on top, A vetoed", "n:NP", true, b},
        {"VP on top", "v:VP", true, b},
        {"NP on top, A free", "n:NP", false, a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.withCondition) {
            // The map holds plain pointers, so the condition is deleted before its entry is
            // erased; erasing alone would leak it.
            delete table->GetConditions()[a];
            table->GetConditions().erase(a);
        }
        feature_kit::StateKit kit;
        kit.Push(row.top);
        CAction* chosen = nullptr;
        // The result is 0 when an action was chosen and 1 when nothing was proposed, as with an
        // empty grammar.
        EXPECT_EQ(table->GetDecisions().ChooseAction(kit.state(), chosen, table->GetConditions()), 0);
        EXPECT_EQ(chosen, row.chosen);
    }

    table.reset();
    // The lists name the rules eight times, once as final and seven times on the levels, yet each
    // object may be deleted only once.
    EXPECT_EQ(g_rulesDeleted, 3);
}

TEST(ParseTableTest, MissingLevelListsHaveNoRules) {
    CParseTable source;
    BuildGrammar(source);
    // A level count of 1 makes a single list, at index 0. Asking for a level below or above it
    // gives an empty list and not an error, so callers need no range check.
    source.AddRule(Rule("only level"), 1, 1);
    CParseTable table;
    LoadTable(table, StoreTable(source));
    ASSERT_EQ(table.GetLevelRules().size(), 1u);
    EXPECT_EQ(RuleNames(table.GetLevel(0)), (std::vector<std::string>{"only level"}));
    for (int level : {-1, 1, 3}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(table.GetLevel(level).empty());
    }
}

class ParseTableFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const {
        // The process id in the name keeps test runs at the same time from writing to each other's
        // files.
        return ::testing::TempDir() + "parsetable_" + std::to_string(::getpid()) + "_" + name;
    }
    // TearDown also runs when an ASSERT ends a test early, so the files are removed in that case
    // too. For this the tests note each path before they write to it.
    void TearDown() override {
        for (const std::string& p : written_)
            ::unlink(p.c_str());
    }
    std::vector<std::string> written_;
};

TEST_F(ParseTableFileTest, StoreAndLoadThroughFiles) {
    const std::string path = Path("grammar.pdt");
    written_.push_back(path);
    CString error;
    {
        CParseTable source;
        BuildSample(source);
        ASSERT_TRUE(source.Store(path.c_str(), error));
    }
    CParseTable table;
    ASSERT_TRUE(table.Load(path.c_str(), error));
    EXPECT_EQ(table.GetRuleStore().size(), 3u);
    EXPECT_EQ(table.GetConditions().size(), 1u);

    // A damaged file raises the archive's exception out of Load.
    const std::string damaged = Path("damaged.pdt");
    written_.push_back(damaged);
    {
        // The file is closed at the end of the block, before Load opens it again.
        CFile out(damaged.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        const BYTE bytes[] = {0x05, 0x00, 0x00};
        out.Write(bytes, sizeof bytes);
    }
    CParseTable other;
    bool refused = false;
    // Load has two ways to fail: it returns false with an error text when the file cannot be
    // opened, and throws when the contents are damaged. A caller has to handle both.
    try {
        other.Load(damaged.c_str(), error);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST_F(ParseTableFileTest, OpenFailuresReportTheErrorText) {
    // The error text is held as bytes in code page 1250, so the expected text is converted before
    // the two are compared byte by byte.
    const std::string expected = CP1250("Nie można otworzyć pliku!");
    struct Row {
        const char* name;
        bool store;
        std::string path;
    };
    const Row rows[] = {
        {"missing file", false, Path("absent.pdt")},
        {"unwritable place", true, Path("no_such_dir") + "/grammar.pdt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTable table;
        CString error;
        const BOOL ok = row.store ? table.Store(row.path.c_str(), error) : table.Load(row.path.c_str(), error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(std::string(static_cast<const char*>(error)), expected);
        // The table keeps its default, empty grammar, which proposes nothing.
        EXPECT_TRUE(table.GetRuleStore().empty());
        EXPECT_TRUE(table.GetLevel(0).empty());
        // The decision elements exist even in an empty table, but they have no action to propose,
        // so ChooseAction below returns 1.
        EXPECT_NE(table.GetDecisions().GetList().GetElem(16), nullptr);
        feature_kit::StateKit kit;
        CAction* chosen = nullptr;
        EXPECT_EQ(table.GetDecisions().ChooseAction(kit.state(), chosen, table.GetConditions()), 1);
    }
}

// Files written part by part, with conditions and rule lists a table never
// writes itself.
TEST(ParseTableTest, ReaderMendsPairsAndRuleLists) {
    using Lists = std::vector<std::vector<CPostRule*>>;
    // Each row supplies just the sections it bends; the loop below writes the others normally. In
    // Lists, element 0 is the final rules, element 1 the rule store and the rest are the levels.
    struct Row {
        const char* name;
        // Writes the (action, condition) pairs given the stored actions A and B.
        std::function<void(CArchive&, CAction*, CAction*)> conditions;
        // Final rules, rule store and level lists, given rules r1 and r2.
        std::function<Lists(CPostRule*, CPostRule*)> rules;
        std::function<void(CParseTable&)> check;
    };
    auto noPairs = [](CArchive& ar, CAction*, CAction*) { ar << 0; };
    // Two empty lists and nothing after them mean no final rules, an empty store and a level count
    // of 0.
    auto noRules = [](CPostRule*, CPostRule*) { return Lists{{}, {}}; };
    const Row rows[] = {
        {"first pair of an action wins",
         [](CArchive& ar, CAction* a, CAction*) {
             // The two conditions are of different classes so that the check can tell which of
             // them was kept. They may be local because the archive only writes them.
             CStateCondition first;
             CNotStateCondition second(new CStateCondition);
             ar << 2;
             ar.WriteObject(a);
             ar.WriteObject(&first);
             ar.WriteObject(a);
             ar.WriteObject(&second);
         },
         noRules,
         [](CParseTable& t) {
             ASSERT_EQ(t.GetConditions().size(), 1u);
             CStateCondition* c = t.GetConditions().begin()->second;
             EXPECT_EQ(t.GetConditions().begin()->first, t.GetActions().GetActions()[0]);
             EXPECT_FALSE(c->IsKindOf(RUNTIME_CLASS(CNotStateCondition)));
         }},
        {"pairs without an action or a condition are dropped",
         [](CArchive& ar, CAction*, CAction* b) {
             CStateCondition c;
             ar << 2;
             ar.WriteObject(nullptr);
             ar.WriteObject(&c);
             ar.WriteObject(b);
             ar.WriteObject(nullptr);
         },
         noRules, [](CParseTable& t) { EXPECT_TRUE(t.GetConditions().empty()); }},
        {"null rule references are dropped", noPairs,
         [](CPostRule* r1, CPostRule*) { return Lists{{nullptr, r1}, {r1}, {nullptr}, {nullptr, r1}}; },
         [](CParseTable& t) {
             // Of the two levels the first held only a null and becomes empty, but it is not
             // removed, so r1 is still found at level 1.
             ASSERT_EQ(t.GetRuleStore().size(), 1u);
             EXPECT_EQ(t.GetFinalRules(), t.GetRuleStore());
             EXPECT_TRUE(t.GetLevel(0).empty());
             EXPECT_EQ(t.GetLevel(1), t.GetRuleStore());
         }},
        {"rules missing from the store join it", noPairs,
         [](CPostRule* r1, CPostRule* r2) { return Lists{{r1}, {}, {r2, r1}}; },
         [](CParseTable& t) {
             // A rule joins the store where it is first met: r1 through the final rules, then r2
             // through the level list. The level itself keeps its own order, r2 before r1.
             EXPECT_EQ(RuleNames(t.GetRuleStore()), (std::vector<std::string>{"r1", "r2"}));
             ASSERT_EQ(t.GetFinalRules().size(), 1u);
             EXPECT_EQ(t.GetFinalRules()[0], t.GetRuleStore()[0]);
             EXPECT_EQ(t.GetLevel(0), (CParseTable::RuleList{t.GetRuleStore()[1], t.GetRuleStore()[0]}));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTable source;
        BuildGrammar(source);
        // These rules never enter a table, so the test owns them. They live to the end of the pass
        // and are deleted only after the counter has been compared.
        std::unique_ptr<CPostRule> r1(Rule("r1")), r2(Rule("r2"));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The sections must be written in the order in which the table reads them: features,
            // actions, conditions, decisions, final rules, rule store, levels. The pairs come
            // after the actions because they refer to them.
            source.GetFeatures().Serialize(ar);
            source.GetActions().Serialize(ar);
            row.conditions(ar, source.GetActions().GetActions()[0], source.GetActions().GetActions()[1]);
            source.GetDecisions().Serialize(ar);
            Lists lists = row.rules(r1.get(), r2.get());
            WriteObjectVector(ar, lists[0]);
            WriteObjectVector(ar, lists[1]);
            // The level count leaves out the first two lists, which are the final rules and the
            // store.
            ar << static_cast<int>(lists.size() - 2);
            for (size_t i = 2; i < lists.size(); ++i)
                WriteObjectVector(ar, lists[i]);
            ar.Close();
        }
        const std::vector<BYTE> bytes = file.Detach();
        g_rulesDeleted = 0;
        // The function gives the table a scope of its own: the store size is taken first, then the
        // table is destroyed, and the counter then shows whether each rule was deleted exactly
        // once.
        const int rulesLoaded = [&] {
            CParseTable table;
            LoadTable(table, bytes);
            row.check(table);
            return static_cast<int>(table.GetRuleStore().size());
        }();
        EXPECT_EQ(g_rulesDeleted, rulesLoaded);
    }
}

TEST(ParseTableTest, DamagedTablesAreRefused) {
    std::vector<BYTE> bytes;
    {
        CParseTable source;
        BuildSample(source);
        bytes = StoreTable(source);
    }
    // Every truncation, wherever it cuts.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_TRUE(Refused(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut)));
    }

    // Counts that cannot fit in what follows them.
    CParseTable grammar;
    BuildGrammar(grammar);
    struct Row {
        const char* name;
        std::function<void(CArchive&)> tail;  // what follows the features and actions
    };
    // Sections before the bad count are valid or empty, so that the reader gets as far as that
    // count. For the level count these are no pairs, the decisions, no final rules and an empty
    // store. The count has to be checked before memory is reserved for it, since only an archive
    // exception passes.
    const Row rows[] = {
        {"huge pair count", [](CArchive& ar) { ar << 0x7FFFFFFF; }},
        {"huge final-rule count",
         [&](CArchive& ar) {
             ar << 0;
             grammar.GetDecisions().Serialize(ar);
             ar << 0x40000000;
         }},
        {"huge level count",
         [&](CArchive& ar) {
             ar << 0;
             grammar.GetDecisions().Serialize(ar);
             ar << 0 << 0 << 0x7FFFFFF0;
         }},
        {"negative level count",
         [&](CArchive& ar) {
             ar << 0;
             grammar.GetDecisions().Serialize(ar);
             ar << 0 << 0 << -1;
         }},
        {"a rule where an action is due",
         [&](CArchive& ar) {
             // The count is right and both objects are complete; only the class of the first is
             // wrong, so the reader must check the class of what it loads.
             std::unique_ptr<CPostRule> rule(Rule("misplaced"));
             CStateCondition c;
             ar << 1;
             ar.WriteObject(rule.get());
             ar.WriteObject(&c);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Features and actions are written intact for each row, so a refusal can come only
            // from the tail.
            grammar.GetFeatures().Serialize(ar);
            grammar.GetActions().Serialize(ar);
            row.tail(ar);
            ar.Close();
        }
        EXPECT_TRUE(Refused(file.Detach()));
    }
}

} // namespace
