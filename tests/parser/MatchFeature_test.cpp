// Match bases, the unification feature and its morphological unification test.
#include "MatchFeature.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

using namespace feature_kit;

namespace {

// A unification feature between the top of the stack (first) and the next
// input word (second).
std::unique_ptr<CUnifyFeature> Unify() {
    auto f = std::make_unique<CUnifyFeature>();
    f->SetPath(PosPath(-1));
    f->SetSecondPath(PosPath(1));
    return f;
}

// Builds a new state for each call, so nothing parsed for one pair reaches the next, while the
// feature keeps its settings between calls. The first node goes on the stack and the second into
// the input because Unify() set the paths to -1 and 1.
int EvalPair(CUnifyFeature& f, const std::string& first, const std::string& second) {
    StateKit kit;
    kit.Push(first);
    kit.Input(second);
    return f.Evaluate(kit.state());
}

TEST(MatchFeatureTest, MissingNodeIsUnavail) {
    auto f = Unify();
    StateKit kit;
    // Only the stack side exists at this point, so the second path finds no node and the answer is
    // UNAVAIL rather than false. Once the input word is added to the same state, both paths
    // resolve, and a feature without requirements or agreements answers true.
    kit.Push("a:NOUN");
    EXPECT_EQ(f->Evaluate(kit.state()), ID_UNAVAIL);
    kit.Input("b:VERB");
    EXPECT_EQ(f->Evaluate(kit.state()), ID_M_TRUE);
}

TEST(MatchFeatureTest, GenericBasesAnswerUnavail) {
    StateKit kit;
    kit.Push("a:NOUN");
    kit.Input("b:VERB");
    // The second input word serves the third path at position 2. With a node behind each path used
    // here, the UNAVAIL answers come from the generic classes themselves and not from a missing
    // node.
    kit.Input("c:VERB");
    std::unique_ptr<CMatchFeature> bases[] = {std::make_unique<CMatchFeature>(), std::make_unique<CBaseMatchFeature>(),
                                              std::make_unique<CCompVMatchFeature>()};
    for (auto& f : bases) {
        SCOPED_TRACE(f->GetRuntimeClass()->m_lpszClassName);
        f->SetPath(PosPath(-1));
        f->SetSecondPath(PosPath(1));
        EXPECT_EQ(f->Evaluate(kit.state()), ID_UNAVAIL);
        EXPECT_EQ(f->GetDomain(), ID_M_BOOLEAN);
    }
    EXPECT_EQ(CBaseMatchFeature().GetKind(), 9);
    EXPECT_EQ(CCompVMatchFeature().GetKind(), 8);
    CMatch3Feature three;
    three.SetPath(PosPath(-1));
    three.SetSecondPath(PosPath(1));
    three.SetThirdPath(PosPath(2));
    EXPECT_EQ(three.Evaluate(kit.state()), ID_UNAVAIL);
}

TEST(UnifyFeatureTest, AgreementTable) {
    // In the node strings a semicolon separates alternative forms, a comma separates values within
    // one form, and a star marks a value as locked. An agreement with value 0 only asks that the
    // two sides be compatible; a non-zero value is one that neither side may contradict.
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> agreements;
        std::vector<std::pair<int, int>> firstReq;
        const char* first;
        const char* second;
        int expected;
    };
    // In the row where the first requirement picks the form, the accusative plural form is dropped
    // because nominative is required. The nominative singular one remains and agrees with the
    // singular verb, so the answer is true.
    const Row rows[] = {
        {"no lists, any nodes", {}, {}, "a:NOUN[NUMBER=F-SING]", "b:VERB[NUMBER=F-PLURAL]", ID_M_TRUE},
        {"no forms unify with anything", {{ID_NUMBER, 0}}, {}, "a:NOUN", "b:VERB[NUMBER=F-PLURAL]", ID_M_TRUE},
        {"number mismatch", {{ID_NUMBER, 0}}, {}, "a:NOUN[NUMBER=F-SING]", "b:VERB[NUMBER=F-PLURAL]", ID_M_FALSE},
        {"number absent on one side", {{ID_NUMBER, 0}}, {}, "a:NOUN[NUMBER=F-SING]", "b:VERB[PERSON=F-THIRD-P]",
         ID_M_TRUE},
        {"second form agrees", {{ID_NUMBER, 0}}, {}, "a:NOUN[NUMBER=F-SING]",
         "b:VERB[NUMBER=F-PLURAL;NUMBER=F-SING]", ID_M_TRUE},
        {"fixed value conflicts on first side", {{ID_CASE, ID_F_NOM}}, {}, "a:NOUN[CASE=F-ACC]", "b:NOUN[NUMBER=F-SING]",
         ID_M_FALSE},
        {"fixed value conflicts on second side", {{ID_CASE, ID_F_NOM}}, {}, "a:NOUN[NUMBER=F-SING]", "b:NOUN[CASE=F-ACC]",
         ID_M_FALSE},
        {"fixed value met", {{ID_CASE, ID_F_NOM}}, {}, "a:NOUN[CASE=F-NOM]", "b:NOUN[NUMBER=F-SING]", ID_M_TRUE},
        {"locked value differs from unlocked", {{ID_NUMBER, 0}}, {}, "a:NOUN[NUMBER=F-SING*]", "b:NOUN[NUMBER=F-SING]",
         ID_M_FALSE},
        {"locked values equal", {{ID_NUMBER, 0}}, {}, "a:NOUN[NUMBER=F-SING*]", "b:NOUN[NUMBER=F-SING*]", ID_M_TRUE},
        {"first requirement picks the form", {{ID_NUMBER, 0}}, {{ID_CASE, ID_F_NOM}},
         "a:NOUN[CASE=F-ACC,NUMBER=F-PLURAL;CASE=F-NOM,NUMBER=F-SING]", "b:VERB[NUMBER=F-SING]", ID_M_TRUE},
        {"no form passes the requirement", {}, {{ID_CASE, ID_F_NOM}}, "a:NOUN[CASE=F-ACC]", "b:VERB[NUMBER=F-SING]",
         ID_M_FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Agreements and requirements are added to a feature, so each row starts with a new one to
        // keep earlier rows' lists out of its result.
        auto f = Unify();
        for (auto [k, v] : row.agreements)
            f->AddAgreement(k, v);
        for (auto [k, v] : row.firstReq)
            f->AddFirstRequirement(k, v);
        EXPECT_EQ(EvalPair(*f, row.first, row.second), row.expected);
    }
}

TEST(UnifyFeatureTest, CategoryFiltersAndReadingChoice) {
    auto f = Unify();
    f->SetFilters(ID_NOUN, ID_VERB);
    // The filters accept subcategories: PN passes as a noun and MODAL as a verb. In the next call
    // VERB fails the noun filter, which alone makes the answer false.
    EXPECT_EQ(EvalPair(*f, "a:PN", "b:MODAL"), ID_M_TRUE);
    EXPECT_EQ(EvalPair(*f, "a:VERB", "b:MODAL"), ID_M_FALSE);

    // A node without a current reading offers all its readings, or only the
    // first one with the flag.
    for (bool firstOnly : {false, true}) {
        SCOPED_TRACE(firstOnly ? "first reading only" : "all readings");
        f->SetFirstReadingOnly(firstOnly);
        StateKit kit;
        // The readings end up in the order VERB, NOUN. With all readings offered, the second
        // passes the noun filter; with only the first offered, VERB fails it.
        CParseTree* a = kit.Push("a:VERB")["a"];
        AddReading(a, ID_NOUN);
        a->SetSyntForm(nullptr);
        kit.Input("b:VERB");
        EXPECT_EQ(f->Evaluate(kit.state()), firstOnly ? ID_M_FALSE : ID_M_TRUE);
        // The current reading is the only candidate.
        a->SetSyntForm(a->GetSyntForms()[0]);
        // Making VERB current gives false under both flag values, although the NOUN reading is
        // still in the list.
        EXPECT_EQ(f->Evaluate(kit.state()), ID_M_FALSE);
    }
}

TEST(UnifyFeatureTest, NodeWithoutReadingsMatchesNothing) {
    auto f = Unify();
    StateKit kit;
    CParseTree* a = kit.Push("a:NOUN")["a"];
    // The current reading is cleared before its object is deleted, so the node never points at
    // freed memory. The list is emptied last to drop the deleted pointer.
    a->SetSyntForm(nullptr);
    delete a->GetSyntForms()[0];
    a->GetSyntForms().clear();
    kit.Input("b:VERB");
    // Both nodes exist, so the answer is false and not UNAVAIL: a node with no readings counts as
    // present but offers no candidate.
    EXPECT_EQ(f->Evaluate(kit.state()), ID_M_FALSE);
}

TEST(UnifyFeatureTest, ArchiveRoundTrip) {
    auto f = Unify();
    f->SetFirstReadingOnly(true);
    f->SetFilters(ID_NOUN, ID_VERB);
    f->AddFirstRequirement(ID_CASE, ID_F_NOM);
    f->AddSecondRequirement(ID_TENSE, ID_F_PAST);
    f->AddAgreement(ID_NUMBER, 0);
    auto back = RoundTrip(*f);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsFirstReadingOnly());
    EXPECT_EQ(back->GetFirstFilter(), ID_NOUN);
    EXPECT_EQ(back->GetSecondFilter(), ID_VERB);
    // Comparing the stored bytes also covers the paths, requirements and agreements, which the
    // getters above do not check.
    EXPECT_EQ(Store(back.get()), Store(f.get()));
    // Case and tense meet the requirements in both calls, so number alone decides: singular
    // against plural fails, singular against singular passes.
    EXPECT_EQ(EvalPair(*back, "a:NOUN[CASE=F-NOM,NUMBER=F-SING]", "b:VERB[TENSE=F-PAST,NUMBER=F-PLURAL]"), ID_M_FALSE);
    EXPECT_EQ(EvalPair(*back, "a:NOUN[CASE=F-NOM,NUMBER=F-SING]", "b:VERB[TENSE=F-PAST,NUMBER=F-SING]"), ID_M_TRUE);
}

TEST(UnifyHelpersTest, NullReadingsAndExactValues) {
    CSyntForm empty;
    CSyntForm sing;
    sing.GetMorphForms().push_back(new CMorphForm());
    sing.GetMorphForms()[0]->SetValue(ID_NUMBER, ID_F_SING);
    const std::vector<int> keys{ID_NUMBER};
    EXPECT_FALSE(UnifyAgreementOnly(nullptr, &empty, keys, {0}));
    // A reading without forms unifies with anything, while a null reading is refused.
    // HasMorphValuesExact draws the same line below: the empty reading passes even for plural.
    EXPECT_TRUE(UnifyAgreementOnly(&empty, &sing, keys, {0}));
    EXPECT_FALSE(HasMorphValuesExact(nullptr, keys, {ID_F_SING}));
    EXPECT_TRUE(HasMorphValuesExact(&empty, keys, {ID_F_PLURAL}));
    EXPECT_TRUE(HasMorphValuesExact(&sing, keys, {ID_F_SING}));
    EXPECT_FALSE(HasMorphValuesExact(&sing, keys, {ID_F_PLURAL}));
}

} // namespace
