// English agreement matches, valency-role features and right adjunction.
#include "EngFeature.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "Property.h"
#include "ReqPattern.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

using namespace feature_kit;

namespace {

// Evaluates a match feature between the stack top (first) and the next word.
int Match(CMatchFeature& f, const std::string& first, const std::string& second) {
    // The first notation becomes the top of the stack, reached by position -1, and the second the
    // next input word, reached by position 1. The paths are set on the caller's feature at each
    // call, so one feature can be matched repeatedly with new words.
    StateKit kit;
    kit.Push(first);
    kit.Input(second);
    f.SetPath(PosPath(-1));
    f.SetSecondPath(PosPath(1));
    return f.Evaluate(kit.state());
}

// The lexeme of the auxiliary decides which verb forms it accepts. A wrong form gives ID_M_FALSE,
// but a node of the wrong category gives ID_UNAVAIL, so callers can tell a failed match from one
// that doesn't apply.
TEST(EngCompVMatchTest, AuxiliaryGovernsVerbForm) {
    struct Row {
        const char* name;
        const char* aux;
        const char* verb;
        int expected;
    };
    // One fitting form is enough: the verb after "do" has a base form first and the infinitive
    // second, and matches. For the restricted modal 0x20200014 the perfect infinitive fails in the
    // present, passes once the modal has TENSE=F-PAST, and the plain infinitive needs no past.
    const Row rows[] = {
        {"be with gerund", "a:AUX@0x20200003", "v:VERB[VB-FORM=0x20100009]", ID_M_TRUE},
        {"be with past participle", "a:AUX@0x20200003", "v:VERB[VB-FORM=F-PPART-FORM]", ID_M_TRUE},
        {"have with gerund", "a:AUX@0x20200005", "v:VERB[VB-FORM=0x20100009]", ID_M_FALSE},
        {"have with to-infinitive", "a:AUX@0x20200005", "v:VERB[VB-FORM=0x20100016]", ID_M_TRUE},
        {"do with infinitive in second form", "a:AUX@0x20200004", "v:VERB[VB-FORM=F-BASE-FORM;VB-FORM=F-INF-FORM]",
         ID_M_TRUE},
        {"do with participle", "a:AUX@0x20200004", "v:VERB[VB-FORM=F-PPART-FORM]", ID_M_FALSE},
        {"modal with infinitive", "a:MODAL@0x20200010", "v:VERB[VB-FORM=F-INF-FORM,PERFECT=F-PERFECT-Y]", ID_M_TRUE},
        {"restricted modal, present, perfect infinitive", "a:MODAL@0x20200014",
         "v:VERB[VB-FORM=F-INF-FORM,PERFECT=F-PERFECT-Y]", ID_M_FALSE},
        {"restricted modal, past, perfect infinitive", "a:MODAL@0x20200014[TENSE=F-PAST]",
         "v:VERB[VB-FORM=F-INF-FORM,PERFECT=F-PERFECT-Y]", ID_M_TRUE},
        {"restricted modal, plain infinitive", "a:MODAL@0x20200014", "v:VERB[VB-FORM=F-INF-FORM]", ID_M_TRUE},
        {"other auxiliary", "a:AUX@0x20200099", "v:VERB[VB-FORM=F-INF-FORM]", ID_M_FALSE},
        {"first node not an auxiliary", "a:NOUN@0x20200003", "v:VERB[VB-FORM=0x20100009]", ID_UNAVAIL},
        {"second node not a verb", "a:AUX@0x20200003", "v:NOUN[VB-FORM=0x20100009]", ID_UNAVAIL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CEngCompVMatchFeature f;
        EXPECT_EQ(Match(f, row.aux, row.verb), row.expected);
    }
}

TEST(EngCompVMatchTest, ReadingOfCategoryWithoutCurrentReading) {
    StateKit kit;
    CParseTree* a = kit.Push("a:NOUN")["a"];
    // Adds the auxiliary as a further reading of a node that was built as a noun. With the current
    // reading cleared next, the feature has to find the reading of the needed category by itself.
    AddReading(a, ID_AUX, kEngLexBe);
    a->SetSyntForm(nullptr);
    kit.Input("v:VERB[VB-FORM=0x20100009]");
    CEngCompVMatchFeature f;
    f.SetPath(PosPath(-1));
    f.SetSecondPath(PosPath(1));
    EXPECT_EQ(f.Evaluate(kit.state()), ID_M_TRUE);
}

// Runs the same noun and verb through both matches, since the difference between them is the
// point. The present form agrees only in the indicative, the infinitive passes only in the
// subjunctive, and an agreeing past passes in both.
TEST(NpVpMatchTest, IndicativeAndSubjunctiveAgreement) {
    const char* sing3 = "n:NOUN[NUMBER=F-SING,PERSON=F-THIRD-P]";
    // A plural past of the lexeme 0x20200003. Against the singular noun it fails the indicative on
    // number, while the subjunctive lets it through. The row with lexeme 0x20200099 has the same
    // features and fails both, so the exception hangs on the lexeme.
    const char* were = "v:VERB@0x20200003[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-PLURAL,PERSON=F-THIRD-P]";
    struct Row {
        const char* name;
        const char* noun;
        const char* verb;
        int indicative;
        int subjunctive;
    };
    // The two case rows differ only in F-ACC and F-NOM: an accusative noun can't serve as the
    // subject, so its agreeing number doesn't help. In the last row the two classes answer
    // differently for a node that isn't a verb: ID_UNAVAIL from the indicative, ID_M_FALSE from
    // the subjunctive.
    const Row rows[] = {
        {"agreeing present", sing3, "v:VERB[VB-FORM=F-BASE-FORM,NUMBER=F-SING,PERSON=F-THIRD-P]", ID_M_TRUE,
         ID_M_FALSE},
        {"agreeing past", sing3, "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING]", ID_M_TRUE, ID_M_TRUE},
        {"number clash", sing3, "v:VERB[VB-FORM=F-BASE-FORM,NUMBER=F-PLURAL]", ID_M_FALSE, ID_M_FALSE},
        {"plural past of be", sing3, were, ID_M_FALSE, ID_M_TRUE},
        {"plural past of another verb", sing3,
         "v:VERB@0x20200099[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-PLURAL,PERSON=F-THIRD-P]", ID_M_FALSE,
         ID_M_FALSE},
        {"infinitive", sing3, "v:VERB[VB-FORM=F-INF-FORM]", ID_M_FALSE, ID_M_TRUE},
        {"accusative subject ignored", "n:NOUN[CASE=F-ACC,NUMBER=F-SING]",
         "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING]", ID_M_FALSE, ID_M_FALSE},
        {"nominative subject counts", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]",
         "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING]", ID_M_TRUE, ID_M_TRUE},
        {"verb node not a verb", sing3, "v:NOUN[VB-FORM=F-INF-FORM]", ID_UNAVAIL, ID_M_FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNpVpMatchFeature indicative;
        CNpVpSbjntMatchFeature subjunctive;
        EXPECT_EQ(Match(indicative, row.noun, row.verb), row.indicative);
        EXPECT_EQ(Match(subjunctive, row.noun, row.verb), row.subjunctive);
    }
}

TEST(NpVpMatchTest, SubjunctiveReadsLexemeOfHeadVerb) {
    // A verb group whose PRED verb is be: its plural past passes; without a
    // PRED child the walk finds no lexeme.
    const char* forms = "[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-PLURAL,PERSON=F-THIRD-P]";
    CNpVpSbjntMatchFeature f;
    EXPECT_EQ(Match(f, "n:NOUN[NUMBER=F-SING]", std::string("vp:VP") + forms + "(x:NP/OBJ v:VERB/PRED@0x20200003)"),
              ID_M_TRUE);
    EXPECT_EQ(Match(f, "n:NOUN[NUMBER=F-SING]", std::string("vp:VP") + forms + "(x:NP/OBJ v:VERB/MOD@0x20200003)"),
              ID_M_FALSE);
    // No child has the PRED role here either, yet the match passes. Unlike the MOD verb above,
    // this verb has no role at all and stands first.
    EXPECT_EQ(Match(f, "n:NOUN[NUMBER=F-SING]", std::string("vp:VP") + forms + "(v:VERB@0x20200003 x:NP/OBJ)"),
              ID_M_TRUE);
}

// Stack: a subject noun and the verb (with frames) on top; input as given.
struct Clause : ReqClause {
    // Position -2 is the subject noun, -1 the verb, and the input starts at 1. The default verb
    // has lexeme 0x77 because the heads of the frames written out in these tests carry it; a verb
    // with another lexeme doesn't fit their head slot.
    explicit Clause(std::initializer_list<const char*> input,
                    const char* verbNotation = "v:VERB@0x77[VB-FORM=F-BASE-FORM]")
        : ReqClause(input, "n1:NOUN[NUMBER=F-SING]", verbNotation) {}
};

// Agreement between noun and verb isn't enough for this feature. It also needs a frame of the verb
// that has a subject and whose slots after the head are already filled.
TEST(NpVpPatMatchTest, NeedsSubjectFrameWithFilledSlots) {
    CNpVpPatMatchFeature f;
    {
        SCOPED_TRACE("no subject or object frame");
        Clause cl({});
        // The frame has a head and an object but no subject slot, so the feature doesn't apply and
        // answers ID_UNAVAIL instead of a failed match.
        AddFrame(cl.prop, "s:SNT(h:VERB/PRED@0x77 ob:NP/OBJ)");
        EXPECT_EQ(cl.Eval(f, -2, -1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("frame with an open slot after the head");
        Clause cl({});
        AddFrame(cl.prop, kTransitive);
        EXPECT_EQ(cl.Eval(f, -2, -1), ID_M_FALSE);
    }
    {
        SCOPED_TRACE("slots after the head filled");
        Clause cl({});
        AddFrame(cl.prop, kTransitive);
        // Slots count from 0, so 2 is the one after the head. The first frame still has its slot
        // open; one completed frame among several is enough.
        AddFrame(cl.prop, kTransitive)->SetSlotFilled(2);
        EXPECT_EQ(cl.Eval(f, -2, -1), ID_M_TRUE);
    }
    {
        SCOPED_TRACE("disagreement is returned unchanged");
        // The infinitive fails the agreement, and the completed frame added below can't turn that
        // into a match.
        Clause cl({}, "v:VERB@0x77[VB-FORM=F-INF-FORM]");
        AddFrame(cl.prop, kTransitive)->SetSlotFilled(2);
        EXPECT_EQ(cl.Eval(f, -2, -1), ID_M_FALSE);
    }
}

// Both features place the entries around the verb into the slots of a frame and then report on the
// slot that received the candidate: one gives its role, the other its category.
TEST(EngRoleFeatureTest, RoleAndCategoryOfCandidateSlot) {
    CEngSyntRoleFeature role;
    CSyntCatFeature cat;
    {
        SCOPED_TRACE("object and subject");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, kTransitive);
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_OBJ);
        EXPECT_EQ(cl.Eval(cat, -1, 1), ID_NP);
        // The candidate may also stand before the head. Position -2 is the noun below the verb on
        // the stack, and it lands in the subject slot.
        EXPECT_EQ(cl.Eval(role, -1, -2), ID_SUBJ);
    }
    {
        SCOPED_TRACE("a candidate below a top-level entry counts as the entry after the head");
        Clause cl({"x:NOUN(n2:NOUN/PRED)"});
        AddFrame(cl.prop, kTransitive);
        role.SetPath(PosPath(-1));
        // The path goes to input position 1 and then down to the PRED child. The candidate is thus
        // the inner noun, but it is judged by the slot of the entry that contains it.
        role.SetSecondPath(PosPath(1, {new CPRoleFunct(ID_PRED)}));
        EXPECT_EQ(role.Evaluate(cl.kit.state()), ID_OBJ);
    }
    {
        SCOPED_TRACE("a frame with an unplaced slot scores 10000 and wins");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, kTransitive);
        // No input is left for the PP slot, so this frame has an unplaced slot. It outscores the
        // transitive frame even though that one was added first and fits completely, which is why
        // the role is ID_IOBJ.
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/IOBJ pp:PP/MOD)");
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_IOBJ);
    }
    {
        SCOPED_TRACE("equal scores keep the earlier frame");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, kTransitive);
        // Both frames place the subject and the one following noun, so their scores are equal. A
        // later frame has to be strictly better to replace an earlier one, and the order of adding
        // decides.
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/IOBJ)");
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_OBJ);
    }
    {
        SCOPED_TRACE("skipped entries lower the score");
        Clause cl({"p:PP", "n2:NOUN"});
        AddFrame(cl.prop, kTransitive);  // passes over the PP
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 m:PP/MOD ob:NP/IOBJ)");  // places all three
        // The candidate is the second input entry. The first frame reaches it only by skipping the
        // PP, which costs score; the second has a MOD slot for the PP and wins with ID_IOBJ.
        EXPECT_EQ(cl.Eval(role, -1, 2), ID_IOBJ);
    }
    {
        SCOPED_TRACE("a slot without roles is named by its text");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP)",
                 [](TestTree& t) { t["ob"]->SetText("NP_1"); });
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_OBJ);
    }
}

TEST(EngRoleFeatureTest, NoRoleCases) {
    CEngSyntRoleFeature role;
    CSyntCatFeature cat;
    {
        SCOPED_TRACE("head is not a clause or verb");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, kTransitive);
        // The head path points at the noun at -2. The frames belong to the verb, so there are none
        // to look up from there.
        EXPECT_EQ(cl.Eval(role, -2, 1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("verb without frames");
        Clause cl({"n2:NOUN"});
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_UNAVAIL);
        // The two features report a missing result differently: the role feature gives ID_UNAVAIL,
        // the category feature 0. Code that uses both must check for each.
        EXPECT_EQ(cl.Eval(cat, -1, 1), 0);
    }
    {
        SCOPED_TRACE("head slot of another verb");
        // The verb has lexeme 0x78, while the head slot of the frame asks for 0x77. The frame is
        // present but can't be used, and the outcome is the same as without frames.
        Clause cl({"n2:NOUN"}, "v:VERB@0x78");
        AddFrame(cl.prop, kTransitive);
        EXPECT_EQ(cl.Eval(role, -1, 1), ID_UNAVAIL);
    }
    {
        SCOPED_TRACE("slot-list features answer UNAVAIL");
        Clause cl({"n2:NOUN"});
        AddFrame(cl.prop, kTransitive);
        // These classes answer ID_UNAVAIL even in a clause where the role feature, as shown above,
        // finds ID_OBJ for the same positions.
        CSemRoleFeature sem;
        CCatOfRoleFeature catOfRole;
        CRedMatchFeature red;
        CEngReqFeature base;
        EXPECT_EQ(cl.Eval(sem, -1, 1), ID_UNAVAIL);
        EXPECT_EQ(cl.Eval(catOfRole, -1, 1), ID_UNAVAIL);
        EXPECT_EQ(cl.Eval(red, -1, 1), ID_UNAVAIL);
        EXPECT_EQ(cl.Eval(base, -1, 1), ID_UNAVAIL);
    }
}

// The elements are fitted in the order they were added, each to the next open slot after the head.
// One element that doesn't fit fails the whole feature.
TEST(EngRightAdjoinTest, ElementsFillNextOpenSlots) {
    const char* frame = "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/OBJ pp:PP/MOD)";
    struct Element {
        int position;
        int role;
        int category;
    };
    struct Row {
        const char* name;
        std::vector<Element> elements;
        bool fillObject;
        int expected;
    };
    // A role or category of 0 makes no demand. With both slots open, position 1 is a noun and fits
    // the object, then position 2 fits the PP slot. Position 2 alone fails, because the object
    // slot comes first, but passes once that slot is filled. Position 3 lies beyond the two input
    // words, and an empty list has nothing to fail.
    const Row rows[] = {
        {"object then modifier", {{1, ID_OBJ, 0}, {2, ID_MOD, 0}}, false, ID_M_TRUE},
        {"any role", {{1, 0, 0}}, false, ID_M_TRUE},
        {"wrong role for the next slot", {{1, ID_MOD, 0}}, false, ID_M_FALSE},
        {"node does not fit the slot", {{2, 0, 0}}, false, ID_M_FALSE},
        {"object filled, modifier next", {{2, ID_MOD, 0}}, true, ID_M_TRUE},
        {"more elements than open slots", {{1, 0, 0}, {2, 0, 0}, {1, 0, 0}}, false, ID_M_FALSE},
        {"element category not met", {{1, 0, ID_VERB}}, false, ID_M_FALSE},
        {"element node missing", {{3, 0, 0}}, false, ID_M_FALSE},
        {"no elements", {}, false, ID_M_TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clause cl({"n2:NOUN", "p:PP"});
        CReqPattern* p = AddFrame(cl.prop, frame);
        if (row.fillObject)
            p->SetSlotFilled(2);
        CEngRightAdjoinFeature f;
        f.SetPath(PosPath(-1));
        for (const Element& e : row.elements)
            f.AddElement(PosPath(e.position), e.role, e.category);
        EXPECT_EQ(f.Evaluate(cl.kit.state()), row.expected);
    }
}

// The element asks for a noun, and the word has that only as an added reading. The feature must
// take up this reading for the slot test and put the node back as it was, since the node belongs
// to the parse state and is shared with later tests.
TEST(EngRightAdjoinTest, TemporaryReadingOfElementCategory) {
    Clause cl({"w:VERB"});
    AddFrame(cl.prop, "s:SNT(sb:NP/SUBJ h:VERB/PRED@0x77 ob:NP/OBJ)");
    CParseTree* w = cl.kit.state()->GetAt(1);
    AddReading(w, ID_NOUN);
    w->SetSyntForm(nullptr);
    CEngRightAdjoinFeature f;
    f.SetPath(PosPath(-1));
    f.AddElement(PosPath(1), ID_OBJ, ID_NOUN);
    EXPECT_EQ(f.Evaluate(cl.kit.state()), ID_M_TRUE);
    EXPECT_EQ(w->GetSyntForm(), nullptr) << "the reading is dropped again";

    // Without a head path there is no verb to adjoin to. The answer is ID_M_FALSE although the
    // element list is empty, which with a valid head would be true.
    CEngRightAdjoinFeature noHead;
    EXPECT_EQ(noHead.Evaluate(cl.kit.state()), ID_M_FALSE);
}

TEST(EngFeatureArchiveTest, RoundTrips) {
    CEngRightAdjoinFeature f;
    f.SetPath(PosPath(-1));
    f.AddElement(PosPath(1), ID_OBJ, ID_NOUN);
    // An element without a path must survive too: it keeps its place in the list and comes back
    // with a null path.
    f.AddElement(nullptr, 0, 0);
    auto back = RoundTrip(f);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetElements().size(), 2u);
    EXPECT_EQ(back->GetElements()[0].role, ID_OBJ);
    EXPECT_EQ(back->GetElements()[0].category, ID_NOUN);
    EXPECT_EQ(back->GetElements()[1].path, nullptr);
    // Storing the loaded copy again must give identical bytes. This also covers what the checks
    // above leave out, such as the paths.
    EXPECT_EQ(Store(back.get()), Store(&f));

    // The requirement classes store exactly the two-path fields.
    CEngSyntRoleFeature role;
    role.SetPath(PosPath(-1));
    role.SetSecondPath(PosPath(1));
    CTwoPathFeature plain;
    plain.SetPath(PosPath(-1));
    plain.SetSecondPath(PosPath(1));
    const std::vector<BYTE> a = Store(&role), b = Store(&plain);
    const size_t nameA = std::string("CEngSyntRoleFeature").size(), nameB = std::string("CTwoPathFeature").size();
    // The class names are 19 and 15 characters long and are part of the stored form, so the
    // lengths are compared without them. An extra field in the requirement class would show up as
    // a difference.
    EXPECT_EQ(a.size() - nameA, b.size() - nameB);
    EXPECT_TRUE(RoundTrip(role));

    std::vector<BYTE> damaged = Store(&f);
    // Cuts the last 5 bytes off a valid archive. The load must report this with null and not
    // return a feature with only part of its data.
    damaged.resize(damaged.size() - 5);
    EXPECT_FALSE(Load<CEngRightAdjoinFeature>(damaged));
}

} // namespace
