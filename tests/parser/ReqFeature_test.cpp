// Requirement features over valency frames, and the roles of slot names.
#include "ReqFeature.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "Property.h"
#include "ReqPattern.h"

#include <gtest/gtest.h>

using namespace feature_kit;

namespace {

// Stack: subject NP, then the verb on top; input: the words given.
struct Clause : ReqClause {
    // The subject stands at -2, the verb at -1 and the input words count from 1. The verb carries
    // 0x77, the same value as the head slot in the frames below, so the two can be matched.
    explicit Clause(std::initializer_list<const char*> input) : ReqClause(input, "n1:NP", "v:VERB@0x77") {}
};

TEST(SentenceRowTest, StackFromBottomThenInput) {
    StateKit kit;
    CParseTree* a = kit.Push("a:NP")["a"];
    CParseTree* b = kit.Push("b:VERB")["b"];
    CParseTree* c = kit.Input("c:NP")["c"];
    CParseTree* d = kit.Input("d:PP")["d"];
    std::vector<CParseTree*> row;
    BuildSentenceRow(kit.state(), row);
    // The row has no gap for position 0: the entries at -2, -1, 1 and 2 become indexes 0 to 3.
    // Comparing pointers shows that the row holds the nodes themselves.
    EXPECT_EQ(row, (std::vector<CParseTree*>{a, b, c, d}));
}

TEST(SyntRoleExFeatureTest, RoleInLongestFittingFrame) {
    CSyntRoleExFeature f;
    {
        SCOPED_TRACE("subject and object of a transitive frame");
        Clause cl({"n2:NP"});
        AddFrame(cl.prop, kTransitive);
        // The head slot is laid on the verb and the other slots on its neighbours, so the word at
        // 1 gets the slot right of the head and the entry at -2 the slot left of it.
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_OBJ);
        EXPECT_EQ(cl.Eval(f, -1, -2), ID_SUBJ);
        EXPECT_EQ(cl.Eval(f, -1, -1), ID_UNAVAIL) << "the head is never the candidate";
    }
    {
        SCOPED_TRACE("the longer frame wins whatever the order");
        Clause cl({"n2:NP"});
        // The shorter frame is added first and would give OBJ, so taking the first fitting frame
        // would fail here.
        AddFrame(cl.prop, "s:SNT(h:VERB/PRED@0x77 ob:NP/OBJ)");
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 io:NP/IOBJ)");
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_IOBJ);
    }
    {
        SCOPED_TRACE("a frame reaching past the input is skipped");
        Clause cl({"n2:NP"});
        // This frame needs two entries after the verb and the input has one, so it drops out
        // although it is longer. The two-slot frame then puts its COMPL slot on n2.
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/OBJ io:NP/IOBJ)");
        AddFrame(cl.prop, "s:SNT(h:VERB/PRED@0x77 x:NP/COMPL)");
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_COMPL);
    }
    {
        SCOPED_TRACE("an entry that does not match its slot");
        Clause cl({"p:PP"});
        AddFrame(cl.prop, kTransitive);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("filled slots leave the open row");
        Clause cl({"n2:NP"});
        CReqPattern* p = AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/OBJ io:NP/IOBJ)");
        // Slots count from 0 and include the head, so 2 is the object. Without it the open row is
        // SUBJ, PRED, IOBJ, which fits the three entries and lays IOBJ on n2.
        p->SetSlotFilled(2);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_IOBJ);
    }
}

TEST(SyntRoleExFeatureTest, UnavailCases) {
    CSyntRoleExFeature f;
    {
        SCOPED_TRACE("only the head left open");
        Clause cl({"n2:NP"});
        CReqPattern* p = AddFrame(cl.prop, kTransitive);
        // Slots 0 and 2 are the subject and the object, on either side of the head at 1, so
        // neither neighbour has a slot to match.
        p->SetSlotFilled(0);
        p->SetSlotFilled(2);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_UNAVAIL);
        EXPECT_EQ(cl.Eval(f, -1, -2), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("head without frames property");
        Clause cl({"n2:NP"});
        AddFrame(cl.prop, kTransitive);
        // Position -2 is the subject NP. The frame hangs on the verb, so this head has none to
        // offer.
        EXPECT_EQ(cl.Eval(f, -2, 1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("missing candidate");
        Clause cl({});
        AddFrame(cl.prop, kTransitive);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("candidate inside a tree, not in the row");
        Clause cl({"np:NP(n2:NOUN/PRED)"});
        AddFrame(cl.prop, kTransitive);
        // The paths are set by hand because the second one needs a step: it goes from the NP at 1
        // down to its PRED child. The sentence row holds only the NP, so the noun has no place in
        // it.
        f.SetPath(PosPath(-1));
        f.SetSecondPath(PosPath(1, {new CPRoleFunct(ID_PRED)}));
        EXPECT_EQ(f.Evaluate(cl.kit.state()), ID_UNAVAIL);
    }
}

TEST(RightAdjoinFeatureTest, FirstOpenSlotRightOfHead) {
    CRightAdjoinFeature f;
    const char* frame = "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/OBJ pp:PP/MOD)";
    {
        SCOPED_TRACE("object slot open");
        Clause cl({"n2:NP", "p:PP"});
        AddFrame(cl.prop, frame);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_M_TRUE);
        EXPECT_EQ(cl.Eval(f, -1, 2), ID_M_FALSE) << "later slots are not looked at";
    }
    {
        SCOPED_TRACE("object slot filled");
        Clause cl({"n2:NP", "p:PP"});
        AddFrame(cl.prop, frame)->SetSlotFilled(2);
        // With the object filled, the PP slot is the first open one, and p fits it although n2
        // stands between it and the verb. What counts is the slot, not the distance from the head.
        // The NP at 1 no longer fits.
        EXPECT_EQ(cl.Eval(f, -1, 2), ID_M_TRUE);
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_M_FALSE);
    }
    {
        SCOPED_TRACE("no slot left");
        Clause cl({"n2:NP"});
        CReqPattern* p = AddFrame(cl.prop, frame);
        p->SetSlotFilled(2);
        p->SetSlotFilled(3);
        // Frames exist but have no open slot to the right, which is a plain "no". ID_UNAVAIL is
        // for a head without frames or a missing candidate, as below.
        EXPECT_EQ(cl.Eval(f, -1, 1), ID_M_FALSE);
    }
    {
        SCOPED_TRACE("head without frames");
        Clause cl({"n2:NP"});
        EXPECT_EQ(cl.Eval(f, -2, 1), ID_UNAVAIL);
        EXPECT_EQ(cl.Eval(f, -1, 3), ID_UNAVAIL);
    }
}

TEST(ReqFeatureTest, PolishAndBaseClassesComputeNothing) {
    Clause cl({"n2:NP"});
    // In this same clause CSyntRoleExFeature finds an object, so the results below come from the
    // classes and not from the input.
    AddFrame(cl.prop, kTransitive);
    CReqFeature base;
    CPolReqFeature pol;
    CPSyntRoleFeature polRole;
    EXPECT_EQ(cl.Eval(base, -1, 1), ID_UNAVAIL);
    EXPECT_EQ(cl.Eval(pol, -1, 1), ID_UNAVAIL);
    EXPECT_EQ(cl.Eval(polRole, -1, 1), ID_UNAVAIL);
    EXPECT_EQ(polRole.GetKind(), 8);
    auto back = RoundTrip(polRole);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetPath() && back->GetSecondPath());
}

TEST(RoleFromSlotNameTest, Table) {
    struct Row {
        const char* text;
        int role;
    };
    // The names are not judged by their first letter alone: A is an adjective complement but AP a
    // modifier, and NP_1 is the object while NP2 and NP_x are indirect objects. The bare stems N
    // and NP_ give 0, as an unknown name does.
    const Row rows[] = {
        {"NP_1", ID_OBJ},      {"N0", ID_SUBJ},          {"NP_x", ID_IOBJ},  {"NP2", ID_IOBJ},
        {"CONJ", ID_CONJUNCT}, {"AdvP", ID_MOD},         {"PP", ID_MOD},     {"PL", ID_MOD},
        {"AP", ID_MOD},        {"A", ID_ADJ_COMP},       {"Comp", ID_COMPL}, {"NP_S", ID_PRED_COMP},
        {"S", ID_PRED_COMP},   {"N", 0},                 {"NP_", 0},         {"xyz", 0},
        {"", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(RoleFromSlotName(row.text), row.role);
    }
    // A null name is accepted and gives 0 as well.
    EXPECT_EQ(RoleFromSlotName(nullptr), 0);
}

TEST(BasicCategoryReadingTest, PhraseCategoryStandsForItsWordClass) {
    CSyntForm noun, verb;
    noun.SetCategory(ID_PN);
    verb.SetCategory(ID_MODAL);
    // The list points to the local forms and the function returns one of these pointers, so the
    // checks compare addresses.
    std::vector<CSyntForm*> readings{&noun, &verb};
    // Neither reading has the category asked for, yet MODAL stands for VP and PN for NP. The verb
    // is second in the list, so the fallback to the first reading could not pass this check.
    EXPECT_EQ(SelectReadingOfBasicCategory(readings, ID_VP), &verb);
    EXPECT_EQ(SelectReadingOfBasicCategory(readings, ID_NP), &noun);
    EXPECT_EQ(SelectReadingOfBasicCategory(readings, ID_ADJ), &noun) << "first reading when none fits";
    EXPECT_EQ(SelectReadingOfBasicCategory({}, ID_NP), nullptr);
}

} // namespace
