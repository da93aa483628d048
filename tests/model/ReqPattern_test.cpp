// Tests of the requirement patterns: slots of a frame, matching the sentence
// around the verb, adjuncts and costs, archive and text forms, the pattern
// operations of CEngReqProperty and the clause searches.
#include "ReqPattern.h"

#include "ArchiveTestUtil.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "ParseTree.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archive_test;

constexpr int kGive = 0x20200005;  // an English verb lexeme

// The lexeme comes last here, although CreateTreeNode takes it first, because few nodes need one.
// Given a parent, the new node joins that parent's tree, so the tests put just the roots into a
// unique_ptr. A node with a null text keeps whatever text CreateTreeNode gave it.
CParseTree* Node(int category, int role, CParseTree* parent = nullptr, const char* text = nullptr, int lexeme = 0) {
    CParseTree* n = CreateTreeNode(lexeme, category, role, parent);
    if (text) n->SetText(text);
    return n;
}

// S(NP/SUBJ, VP/PRED(V/PRED, NP/OBJ, PP/MOD)) with the verb kGive.
CParseTree* MakeFrame() {
    // The verb sits two levels below the root, which several tests rely on: the head can climb
    // twice, and a matched head is not at the root. The caller gets the root and hands it to a
    // CReqPattern, so the tests never delete a frame passed that way.
    CParseTree* s = Node(ID_SNT, ID_PRED);
    Node(ID_NP, ID_SUBJ, s, "subj");
    CParseTree* vp = Node(ID_VP, ID_PRED, s);
    Node(ID_VERB, ID_PRED, vp, "give", kGive);
    Node(ID_NP, ID_OBJ, vp, "obj");
    Node(ID_PP, ID_MOD, vp, "pp");
    return s;
}

// Slots are compared by text because a pattern loaded from an archive has nodes of its own, whose
// addresses differ from those of the stored pattern.
std::vector<std::string> SlotTexts(const CReqPattern& p) {
    std::vector<std::string> out;
    for (CParseTree* slot : p.GetSlots()) out.push_back(slot->GetText().GetString());
    return out;
}

// Reads one flag per slot through the public query, so the result is as long as the slot list and
// its entry for the head slot is included.
std::vector<bool> Flags(const CReqPattern& p) {
    std::vector<bool> out;
    for (size_t i = 0; i < p.GetSlots().size(); ++i) out.push_back(p.IsSlotFilled(static_cast<int>(i)));
    return out;
}

// Sentence constituents, owned by the fixture.
struct Sentence {
    // The unique_ptr list keeps the constituents alive, while nodes holds the same pointers in the
    // same order, in the form MatchContext takes. Constituents have no parent; their order in the
    // list stands for the order in the sentence.
    std::vector<std::unique_ptr<CParseTree>> owned;
    std::vector<CParseTree*> nodes;
    CParseTree* Add(int category, int role = 0, int lexeme = 0) {
        owned.emplace_back(CreateTreeNode(lexeme, category, role, nullptr));
        // With role 0 the role list is emptied, so there is no role that could disagree with a
        // slot and only the category counts. An NP added this way fits the OBJ slot as well as the
        // SUBJ slot.
        if (!role) owned.back()->GetSyntRoles().clear();
        nodes.push_back(owned.back().get());
        return nodes.back();
    }
};

CReqPattern* LoadPattern(const Bytes& bytes) { return LoadAs<CReqPattern>(bytes); }

bool LoadFails(const Bytes& bytes) { return LoadFailsAs<CReqPattern>(bytes); }

// A pattern written field by field, to damage one field at a time.
struct RawPattern {
    // These pointers are borrowed: the test that fills the struct keeps the tree, and Write only
    // stores what they point to. A null pointer may be stored on purpose, as one damaged row does
    // with a slot.
    CParseTree* frame = nullptr;
    CParseTree* head = nullptr;
    std::vector<CParseTree*> slots;
    std::vector<int> flags;
    int headSlot = 0;
    Bytes Write() const {
        // The order and the widths of the fields must mirror what CReqPattern reads back; the row
        // named "consistent" fails if they drift apart. Slots and flags are each written with a
        // count of their own, so that a row can make the two counts disagree.
        return StoreRaw(RUNTIME_CLASS(CReqPattern), [this](CArchive& ar) {
            ar << 0 << kGive;
            ar.WriteObject(frame);
            ar.WriteObject(head);
            ar << static_cast<int>(slots.size());
            for (CParseTree* s : slots) ar.WriteObject(s);
            ar << static_cast<int>(flags.size());
            for (int f : flags) ar << f;
            ar << 0 << static_cast<BYTE>(0) << headSlot;
        });
    }
};

}  // namespace

// ---- building the slots --------------------------------------------------------

TEST(ReqPatternSlots, FrameAroundTheVerbInSurfaceOrder) {
    CReqPattern p(kGive, MakeFrame(), 3);
    // The VP gives no slot because it lies on the path from the root to the verb; its other
    // children do. Going down that path yields subj, then the verb itself, then obj and pp, so the
    // head is slot 1.
    EXPECT_EQ(SlotTexts(p), (std::vector<std::string>{"subj", "give", "obj", "pp"}));
    EXPECT_EQ(p.GetHeadSlot(), 1);
    EXPECT_EQ(p.GetHeadNode(), p.GetSlots()[1]);
    EXPECT_EQ(p.GetScore(), 0);
    EXPECT_EQ(Flags(p), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(p.GetEntryIndex(), 3);
    EXPECT_EQ(p.GetLexemeId(), kGive);
    // The second form of GetSlots fills a vector of the caller and must deliver the same nodes in
    // the same order as the form that returns them.
    std::vector<CParseTree*> copy;
    p.GetSlots(copy);
    EXPECT_EQ(copy, p.GetSlots());
}

TEST(ReqPatternSlots, FrameIsDetachedFromItsParent) {
    // The frame starts as a child of another tree. The pattern has to cut that link in both
    // directions: the frame loses its parent and the holder loses its child. Otherwise the
    // holder's tree would go on containing a frame that the pattern now keeps.
    std::unique_ptr<CParseTree> holder(Node(ID_SNT, ID_PRED));
    CParseTree* frame = MakeFrame();
    holder->InsertChild(frame, -1);
    CReqPattern p(kGive, frame, 0);
    EXPECT_EQ(frame->GetParent(), nullptr);
    EXPECT_EQ(holder->GetChildCount(), 0);
    EXPECT_EQ(p.GetFrameTree(), frame);
}

TEST(ReqPatternSlots, FrameWithoutTheLexemeHasNoSlots) {
    // The frame holds kGive, so a search for the next id finds no verb and there is nothing to
    // build slots around. Head node null, head slot -1 and an empty slot list belong together as
    // the state of such a pattern.
    CReqPattern p(kGive + 1, MakeFrame(), 0);
    EXPECT_TRUE(p.GetSlots().empty());
    EXPECT_EQ(p.GetHeadNode(), nullptr);
    EXPECT_EQ(p.GetHeadSlot(), -1);
    // Matching then depends on adjuncts alone.
    Sentence s;
    s.Add(ID_VERB);
    s.Add(ID_ADV);
    // The adverb passes as an adjunct of the verb. Once the NP is added, the call fails, because
    // an NP without roles is no adjunct of a verb and there is no slot to take it.
    EXPECT_TRUE(p.MatchContext(0, s.nodes));
    s.Add(ID_NP);
    EXPECT_FALSE(p.MatchContext(0, s.nodes));

    CReqPattern none(kGive, nullptr, 0);
    EXPECT_TRUE(none.GetSlots().empty());
}

// ---- matching ------------------------------------------------------------------

TEST(ReqPatternMatch, FillsTheSlotsNearestTheHead) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_NP, ID_SUBJ);
    s.Add(ID_VERB, ID_PRED, kGive);
    s.Add(ID_NP);  // no roles: fits any role
    s.Add(ID_PP, ID_MOD);
    // The first argument is the index of the verb in the list. The NP before it takes slot 0, the
    // NP after it slot 2 and the PP slot 3. Three fills at 100 make 300, and the flag of the head
    // slot stays false because the verb itself is not counted as a fill.
    EXPECT_TRUE(p.MatchContext(1, s.nodes));
    EXPECT_EQ(Flags(p), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(p.GetScore(), 300);
}

TEST(ReqPatternMatch, NoConstituentsAroundTheVerbChangesNothing) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_VERB, ID_PRED, kGive);
    // Success means that no constituent was left over, not that the slots are filled: here the
    // call succeeds with all four flags still false. A caller that needs complete patterns has to
    // look at the flags.
    EXPECT_TRUE(p.MatchContext(0, s.nodes));
    EXPECT_EQ(p.GetScore(), 0);
    EXPECT_FALSE(p.IsAdjunctSeen());
    EXPECT_EQ(Flags(p), (std::vector<bool>(4, false)));
}

TEST(ReqPatternMatch, PositionOutsideTheListFails) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_VERB, ID_PRED, kGive);
    // The list has one element, so 0 is its single valid position; -1 and 1 lie just outside on
    // either side. With an empty list even 0 is outside.
    EXPECT_FALSE(p.MatchContext(-1, s.nodes));
    EXPECT_FALSE(p.MatchContext(1, s.nodes));
    EXPECT_FALSE(p.MatchContext(0, {}));
}

TEST(ReqPatternMatch, OnlyTheNearestFreeSlotIsTried) {
    // Slots NP, ADJP, V: an NP left of the verb meets ADJP first and fails,
    // although the NP slot further out would fit it.
    CParseTree* s = Node(ID_SNT, ID_PRED);
    Node(ID_NP, ID_SUBJ, s, "np");
    Node(ID_ADJP, ID_COMPL, s, "adjp");
    CParseTree* vp = Node(ID_VP, ID_PRED, s);
    Node(ID_VERB, ID_PRED, vp, "v", kGive);
    CReqPattern p(kGive, s, 0);
    ASSERT_EQ(SlotTexts(p), (std::vector<std::string>{"np", "adjp", "v"}));
    Sentence c;
    c.Add(ID_NP);
    c.Add(ID_VERB, ID_PRED, kGive);
    // After the ADJP slot refuses the NP, the last way out would be to skip the NP as an adjunct,
    // but an NP is none beside a verb. So the whole call fails instead of looking one slot
    // further.
    EXPECT_FALSE(p.MatchContext(1, c.nodes));
    EXPECT_EQ(Flags(p), (std::vector<bool>{false, false, false}));
}

TEST(ReqPatternMatch, RoleMismatchDoesNotFill) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    // The category NP would fit the slot, so the role alone decides here. The refused NP has the
    // role OBJ and is not an adjunct of a verb either, hence the call fails.
    s.Add(ID_NP, ID_OBJ);  // the nearest left slot wants SUBJ
    s.Add(ID_VERB, ID_PRED, kGive);
    EXPECT_FALSE(p.MatchContext(1, s.nodes));
}

TEST(ReqPatternMatch, FailureUndoesTheFlagsOfTheCallOnly) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence first;
    first.Add(ID_VERB, ID_PRED, kGive);
    first.Add(ID_NP);
    // This first call leaves a filled slot and a score behind, so that the second call can show
    // which state it restores: its own changes, and not those of earlier calls.
    ASSERT_TRUE(p.MatchContext(0, first.nodes));  // fills OBJ
    ASSERT_EQ(p.GetScore(), 100);

    Sentence second;
    second.Add(ID_NP);                 // fills SUBJ ...
    second.Add(ID_VERB, ID_PRED, kGive);
    second.Add(ID_ADJ);                // ... then fails: not PP, not an adjunct of a verb
    // The left side is handled first, so SUBJ is filled and the score goes from 100 to 200 before
    // the ADJ is reached. OBJ is already taken, which makes PP the nearest free slot on the right.
    // On failure the SUBJ flag is cleared again and the older OBJ flag survives.
    EXPECT_FALSE(p.MatchContext(1, second.nodes));
    EXPECT_EQ(Flags(p), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(p.GetScore(), 200);  // the score is not restored
}

TEST(ReqPatternMatch, RepeatedCallsNeedAdjuncts) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_NP);
    s.Add(ID_VERB, ID_PRED, kGive);
    // Flags persist from call to call. The second call finds no free slot left of the verb, so the
    // NP could pass only as an adjunct, which it is not.
    EXPECT_TRUE(p.MatchContext(1, s.nodes));
    EXPECT_FALSE(p.MatchContext(1, s.nodes));  // the SUBJ slot is taken
    EXPECT_EQ(Flags(p), (std::vector<bool>{true, false, false, false}));

    // An adverb beside the verb whose left slots are all filled is an adjunct.
    Sentence adv;
    adv.Add(ID_ADV);
    adv.Add(ID_VERB, ID_PRED, kGive);
    EXPECT_TRUE(p.MatchContext(1, adv.nodes));
    EXPECT_TRUE(p.IsAdjunctSeen());
    // The first call added 100, the failed repeat added nothing, and the skipped adverb took 1
    // off: 100 - 1 = 99.
    EXPECT_EQ(p.GetScore(), 99);
}

TEST(ReqPatternMatch, FillsCostLessAfterAnAdjunct) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_ADV);  // does not fit SUBJ: skipped as an adjunct
    s.Add(ID_VERB, ID_PRED, kGive);
    s.Add(ID_NP);
    EXPECT_TRUE(p.MatchContext(1, s.nodes));
    EXPECT_EQ(Flags(p), (std::vector<bool>{false, false, true, false}));
    // Left of the verb comes first, so the adverb is skipped before the NP on the right is tried.
    // From then on the adjunct mark is set, and the fill counts 70 instead of 100, which gives 69.
    // The same words with the adverb handled last would score differently.
    EXPECT_EQ(p.GetScore(), -1 + 70);
}

TEST(ReqPatternMatch, NullConstituentFails) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Sentence s;
    s.Add(ID_VERB, ID_PRED, kGive);
    std::vector<CParseTree*> c = s.nodes;
    // The null stands behind the verb, where free slots remain. It must make the call fail before
    // anything reads its category or roles.
    c.push_back(nullptr);
    EXPECT_FALSE(p.MatchContext(0, c));
}

// ---- adjuncts and costs ----------------------------------------------------------

TEST(ReqPatternAdjunct, Rules) {
    // Each row gives one node, by category and role, and the category of the head beside it. The
    // head's own role is PRED throughout, since the answer is meant to depend on its category.
    struct Row {
        const char* name;
        int category;
        int role;
        int headCategory;
        bool adjunct;
    };
    // The order of the rules shows in the rows. A modifier is an adjunct of an adjective, yet a
    // modifier noun is none under a PP head, so the PP rule decides before the general modifier
    // rule. A modifier particle is refused even by a verb. Categories are compared by kind, not by
    // equality: a VP head follows the verb rules and an NP head the noun rules.
    const Row rows[] = {
        {"dummy role", ID_NP, ID_DUMMY, ID_ADJ, true},
        {"PP head takes an adverb", ID_ADV, ID_OBJ, ID_PP, true},
        {"PP head: a modifier noun is not", ID_NOUN, ID_MOD, ID_PP, false},
        {"modifier that is no particle", ID_NP, ID_MOD, ID_ADJ, true},
        {"modifier particle", ID_PART, ID_MOD, ID_VERB, false},
        {"verb takes a PP", ID_PP, ID_OBJ, ID_VERB, true},
        {"verb takes an adverb", ID_ADV, ID_OBJ, ID_VERB, true},
        {"verb takes a delimiter (is-a)", ID_SEP_DELIM, ID_OBJ, ID_VERB, true},
        {"verb phrase is a verb", ID_AP, ID_OBJ, ID_VP, true},
        {"verb: a noun is not", ID_NP, ID_OBJ, ID_VERB, false},
        {"clause takes an adverb", ID_ADV, ID_OBJ, ID_SNT, true},
        {"clause: an adjective is not", ID_ADJ, ID_OBJ, ID_SNT, false},
        {"noun takes an adjective", ID_ADJ, ID_OBJ, ID_NOUN, true},
        {"noun takes a determiner", ID_DET, ID_OBJ, ID_NP, true},
        {"noun takes a clause", ID_SNT, ID_OBJ, ID_NOUN, true},
        {"noun takes a PP", ID_PP, ID_OBJ, ID_NOUN, true},
        {"noun: an adverb is not", ID_ADV, ID_OBJ, ID_NOUN, false},
        {"other head", ID_PP, ID_OBJ, ID_ADJ, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> n(Node(row.category, row.role));
        std::unique_ptr<CParseTree> h(Node(row.headCategory, ID_PRED));
        EXPECT_EQ(CReqPattern::IsAdjunctOf(n.get(), h.get()), row.adjunct);
    }
    EXPECT_FALSE(CReqPattern::IsAdjunctOf(nullptr, nullptr));
}

TEST(ReqPatternAdjunct, NodeWithoutCurrentReadingTriesEachReading) {
    std::unique_ptr<CParseTree> head(Node(ID_VERB, ID_PRED));
    std::unique_ptr<CParseTree> n(Node(ID_NOUN, ID_OBJ));
    // The node gets a second reading, adverb, beside its noun reading. A noun is no adjunct of a
    // verb but an adverb is, so a true answer means that one suitable reading is enough.
    auto* adv = new CSyntForm;
    adv->SetCategory(ID_ADV);
    n->GetSyntForms().push_back(adv);
    // This clears the current reading and leaves the list of readings in place. The check may have
    // to select readings one after another, so the test also requires that none is selected
    // afterwards; a reading left behind would change how later code sees the node.
    n->SetSyntForm(nullptr);
    EXPECT_TRUE(CReqPattern::IsAdjunctOf(n.get(), head.get()));
    EXPECT_EQ(n->GetSyntForm(), nullptr);

    std::unique_ptr<CParseTree> noun(Node(ID_NOUN, ID_OBJ));
    noun->SetSyntForm(nullptr);
    EXPECT_FALSE(CReqPattern::IsAdjunctOf(noun.get(), head.get()));
    EXPECT_EQ(noun->GetSyntForm(), nullptr);
}

TEST(ReqPatternCost, MatchAndAdjunctCosts) {
    // The first argument tells whether an adjunct was seen. Without one the second argument makes
    // no difference; with one it chooses between 30 and 70. The 70 is the amount that a fill adds
    // in MatchContext after a skipped adverb.
    EXPECT_EQ(CReqPattern::GetMatchCost(false, true), 100);
    EXPECT_EQ(CReqPattern::GetMatchCost(false, false), 100);
    EXPECT_EQ(CReqPattern::GetMatchCost(true, true), 30);
    EXPECT_EQ(CReqPattern::GetMatchCost(true, false), 70);

    CReqPattern p(kGive, MakeFrame(), 0);
    std::unique_ptr<CParseTree> adv(Node(ID_ADV, ID_OBJ));
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ));
    // The adjunct cost is returned as a positive number, and MatchContext subtracts it from the
    // score. A node that is no adjunct of the head is not refused here but priced at 1000.
    EXPECT_EQ(p.GetAdjunctCost(adv.get()), 1);
    EXPECT_EQ(p.GetAdjunctCost(np.get()), 1000);
}

TEST(ReqPatternSlotFlags, SetClearAndBadIndexes) {
    CReqPattern p(kGive, MakeFrame(), 0);
    p.SetSlotFilled(2);
    EXPECT_TRUE(p.IsSlotFilled(2));
    p.ClearSlotFilled(2);
    EXPECT_FALSE(p.IsSlotFilled(2));
    // Valid indexes run from 0 to 3. Writes outside that range are ignored and reads outside it
    // answer false, so the writes to -1 and 4 must not show up in the reads that follow.
    p.SetSlotFilled(-1);
    p.SetSlotFilled(4);
    p.ClearSlotFilled(99);
    EXPECT_FALSE(p.IsSlotFilled(4));
    EXPECT_FALSE(p.IsSlotFilled(-1));
}

// ---- head ------------------------------------------------------------------------

TEST(ReqPatternHead, MatchHeadAndMoveUp) {
    CReqPattern p(kGive, MakeFrame(), 0);
    std::unique_ptr<CParseTree> verb(Node(ID_VERB, ID_PRED, nullptr, nullptr, kGive));
    std::unique_ptr<CParseTree> other(Node(ID_VERB, ID_PRED, nullptr, nullptr, kGive + 1));
    // The lexeme decides: a verb with another id is refused and leaves the score alone. The
    // matching verb costs 10000 because the head of this frame lies below the root.
    EXPECT_FALSE(p.MatchHead(other.get()));
    EXPECT_EQ(p.GetScore(), 0);
    EXPECT_TRUE(p.MatchHead(verb.get()));
    EXPECT_EQ(p.GetScore(), -10000);
    EXPECT_FALSE(p.MatchHead(nullptr));

    CParseTree* vp = p.GetHeadParent();
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->GetCategory(), ID_VP);
    // Each call moves the head to its parent and returns the new head, here first VP and then S.
    // At the root it returns null and keeps the head, so a loop that climbs until null still ends
    // with a valid head node.
    EXPECT_EQ(p.MoveHeadUp(), vp);
    EXPECT_EQ(p.GetHeadNode(), vp);
    CParseTree* s = p.MoveHeadUp();
    EXPECT_EQ(s, p.GetFrameTree());
    EXPECT_EQ(p.MoveHeadUp(), nullptr);
    EXPECT_EQ(p.GetHeadNode(), s);
    EXPECT_EQ(p.GetHeadParent(), nullptr);
    // After climbing, the head node is no longer the node in the head slot: GetHeadNode gives S
    // while slot 1 still holds the verb. Code that needs the verb must go through the slot.
    EXPECT_EQ(p.GetHeadSlot(), 1);  // the slot index stays
}

TEST(ReqPatternHead, HeadAtTheRootCostsNothing) {
    // The frame is a single node, so the head has no parent, and the match succeeds without the
    // 10000 that a deeper head costs.
    CReqPattern p(kGive, Node(ID_VERB, ID_PRED, nullptr, nullptr, kGive), 0);
    std::unique_ptr<CParseTree> verb(Node(ID_VERB, ID_PRED, nullptr, nullptr, kGive));
    EXPECT_TRUE(p.MatchHead(verb.get()));
    EXPECT_EQ(p.GetScore(), 0);
}

TEST(ReqPatternIds, WordCategoryAndContainsId) {
    struct Row {
        int in;
        int out;
    };
    // Phrase categories map to the category of their head word, with AP going to the adverb. PP
    // has no such word category and comes back unchanged, as do word categories and 0.
    for (const Row& row : {Row{ID_VP, ID_VERB}, Row{ID_NP, ID_NOUN}, Row{ID_AP, ID_ADV}, Row{ID_PP, ID_PP},
                           Row{ID_VERB, ID_VERB}, Row{0, 0}}) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(CReqPattern::GetWordCategory(row.in), row.out);
    }
    EXPECT_TRUE(CReqPattern::ContainsId({1, 5, 9}, 5));
    EXPECT_FALSE(CReqPattern::ContainsId({1, 5, 9}, 4));
    EXPECT_FALSE(CReqPattern::ContainsId({}, 0));
}

// ---- archive form -----------------------------------------------------------------

TEST(ReqPatternArchive, RoundTripKeepsSlotsAsNodesOfTheFrame) {
    CReqPattern p(kGive, MakeFrame(), 7);
    Sentence s;
    s.Add(ID_ADV);
    s.Add(ID_VERB, ID_PRED, kGive);
    s.Add(ID_NP);
    // The match gives the pattern values that differ from those of a new one: OBJ filled, the
    // adjunct mark set and a score of 69. A field forgotten in the archive would otherwise load as
    // its default and go unnoticed.
    ASSERT_TRUE(p.MatchContext(1, s.nodes));

    std::unique_ptr<CReqPattern> q(LoadPattern(StoreObject(&p)));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetEntryIndex(), 7);
    EXPECT_EQ(q->GetLexemeId(), kGive);
    EXPECT_EQ(SlotTexts(*q), SlotTexts(p));
    // The slots must come back as pointers into the loaded frame and not as separate copies, since
    // the head and its parents are reached through the same tree.
    for (CParseTree* slot : q->GetSlots()) EXPECT_TRUE(q->GetFrameTree()->Contains(slot));
    EXPECT_EQ(q->GetHeadNode(), q->GetSlots()[1]);
    EXPECT_EQ(q->GetHeadSlot(), 1);
    EXPECT_EQ(Flags(*q), Flags(p));
    EXPECT_EQ(q->GetScore(), p.GetScore());
    EXPECT_TRUE(q->IsAdjunctSeen());
    EXPECT_NE(q->GetFrameTree(), p.GetFrameTree());
}

TEST(ReqPatternArchive, PatternWithoutSlotsRoundTrips) {
    CReqPattern p(kGive + 1, MakeFrame(), 0);
    // Here the head is null and the head slot is -1. The reader has to accept -1 together with an
    // empty slot list, although it refuses a negative head slot when there are slots.
    std::unique_ptr<CReqPattern> q(LoadPattern(StoreObject(&p)));
    EXPECT_TRUE(q->GetSlots().empty());
    EXPECT_EQ(q->GetHeadNode(), nullptr);
    EXPECT_NE(q->GetFrameTree(), nullptr);
}

TEST(ReqPatternArchive, TruncatedArchivesFail) {
    CReqPattern p(kGive, MakeFrame(), 0);
    Bytes bytes = StoreObject(&p);
    // Tries each proper prefix of the archive, from no bytes at all to one byte short, so a cut in
    // the middle of any field has to be noticed. The full length is left out because it loads.
    for (size_t len = 0; len < bytes.size(); ++len) {
        SCOPED_TRACE(len);
        EXPECT_TRUE(LoadFails(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(len))));
    }
}

TEST(ReqPatternArchive, InconsistentFieldsAreRejected) {
    struct Row {
        const char* name;
        // Each damage function gets the undamaged pattern, its frame and a node outside the frame,
        // and changes as little as it can. Captured state is avoided because the trees are built
        // anew for each row.
        std::function<void(RawPattern&, CParseTree* frame, CParseTree* outsider)> damage;
        bool fails;
    };
    const Row rows[] = {
        {"consistent", [](RawPattern&, CParseTree*, CParseTree*) {}, false},
        {"head slot past the slots", [](RawPattern& r, CParseTree*, CParseTree*) { r.headSlot = 2; }, true},
        {"negative head slot", [](RawPattern& r, CParseTree*, CParseTree*) { r.headSlot = -1; }, true},
        {"one flag too few", [](RawPattern& r, CParseTree*, CParseTree*) { r.flags.pop_back(); }, true},
        {"slot outside the frame", [](RawPattern& r, CParseTree*, CParseTree* o) { r.slots[1] = o; }, true},
        {"null slot", [](RawPattern& r, CParseTree*, CParseTree*) { r.slots[0] = nullptr; }, true},
        {"head outside the frame", [](RawPattern& r, CParseTree*, CParseTree* o) { r.head = o; }, true},
        {"frame that has a parent", [](RawPattern& r, CParseTree* f, CParseTree*) {
             // The verb serves as frame because it still has the VP as parent. Head and both slots
             // are set to the same node, so they lie inside the new frame and match the two flags;
             // the parent is then the one remaining inconsistency.
             r.frame = f->GetChildren()[0];
             r.head = r.frame;
             r.slots = {r.frame, r.frame};
         }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> frame(Node(ID_VP, ID_PRED, nullptr, "vp"));
        CParseTree* verb = Node(ID_VERB, ID_PRED, frame.get(), "v", kGive);
        CParseTree* obj = Node(ID_NP, ID_OBJ, frame.get(), "o");
        std::unique_ptr<CParseTree> outsider(Node(ID_NP, ID_OBJ, nullptr, "x"));
        RawPattern raw;
        raw.frame = frame.get();
        raw.head = verb;
        // Two slots and two flags with head slot 0 make a consistent pattern. The valid head slots
        // are 0 and 1, so the 2 in the first damaged row is the smallest value that is too large.
        raw.slots = {verb, obj};
        raw.flags = {0, 1};
        raw.headSlot = 0;
        row.damage(raw, frame.get(), outsider.get());
        EXPECT_EQ(LoadFails(raw.Write()), row.fails);
    }
}

TEST(ReqPatternArchive, HugeSlotCountIsRejected) {
    std::unique_ptr<CParseTree> frame(Node(ID_VERB, ID_PRED, nullptr, "v", kGive));
    EXPECT_TRUE(LoadFails(StoreRaw(RUNTIME_CLASS(CReqPattern), [&](CArchive& ar) {
        ar << 0 << kGive;
        ar.WriteObject(frame.get());
        ar.WriteObject(frame.get());
        // The count promises over two billion slots and the data ends right there. The load has to
        // fail on the missing data or on the count itself, not by trying to reserve room for that
        // many pointers.
        ar << 0x7fffffff;
    })));
}

// ---- text form ---------------------------------------------------------------------

TEST(ReqPatternDescribe, SlotsWithRolesCategoriesFormsAndFill) {
    CParseTree* vp = Node(ID_VP, ID_PRED);
    // ID_PERIOD stands in as the verb's lexeme because it has a name that the text form can print;
    // the pattern below is built with the same id so that this node becomes the head.
    CParseTree* v = Node(ID_VERB, ID_PRED, vp, nullptr, ID_PERIOD);
    v->GetSyntRoles().push_back(ID_MOD);
    v->SetMorphValue(ID_NUMBER, ID_F_SING | 0x400000);  // the lock mark is not shown
    CParseTree* np = Node(ID_NP, ID_OBJ, vp);
    np->GetSyntForm()->GetMorphForm(0)->SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    // A second morphological form on the same reading. Forms are printed in separate parentheses,
    // whereas alternative values within one form are joined by a slash, as NOM and ACC are.
    auto* second = new CMorphForm;
    second->SetValue(ID_NUMBER, ID_F_SING);
    np->GetSyntForm()->GetMorphForms().push_back(second);
    CReqPattern p(ID_PERIOD, vp, 0);
    EXPECT_EQ(std::string(p.Describe().GetString()),
              "PRED MOD(VERB PERIOD(NUMBER=F-SING)); OBJ(NP(CASE=F-NOM/F-ACC)(NUMBER=F-SING))");
    // Filling slot 1 adds the mark to the second entry alone; the rest of the text must stay as it
    // was.
    p.SetSlotFilled(1);
    EXPECT_EQ(std::string(p.Describe().GetString()),
              "PRED MOD(VERB PERIOD(NUMBER=F-SING)); OBJ(NP(CASE=F-NOM/F-ACC)(NUMBER=F-SING))[REDUCED]");

    CReqPattern empty(kGive, nullptr, 0);
    EXPECT_EQ(std::string(empty.Describe().GetString()), "");
}

// ---- patterns of CEngReqProperty ----------------------------------------------------

TEST(EngReqPatterns, AddRemoveMoveAndSlots) {
    CEngReqProperty a, b;
    // The last argument is the entry index. It differs for each pattern, so the checks below can
    // tell which pattern has moved to which position.
    a.AddPattern(kGive, MakeFrame(), 0);
    a.AddPattern(kGive, MakeFrame(), 1);
    a.AddPattern(kGive, MakeFrame(), 2);
    ASSERT_EQ(a.GetPatternCount(), 3);
    EXPECT_EQ(a.GetPattern(1)->GetEntryIndex(), 1);
    EXPECT_EQ(a.GetPattern(3), nullptr);
    EXPECT_EQ(a.GetPattern(-1), nullptr);

    a.RemovePattern(-1);
    a.RemovePattern(3);
    EXPECT_EQ(a.GetPatternCount(), 3);
    // Removing the first pattern shifts the later ones down by one, so the pattern with entry
    // index 1 is now at position 0. Positions held across a removal are no longer valid.
    a.RemovePattern(0);
    ASSERT_EQ(a.GetPatternCount(), 2);
    EXPECT_EQ(a.GetPattern(0)->GetEntryIndex(), 1);

    // The pointer is kept to show that a move hands over the object itself and makes no copy. A
    // position that does not exist or a null target changes nothing, so no pattern is lost on the
    // way.
    CReqPattern* moved = a.GetPattern(1);
    a.MovePattern(1, &b);
    a.MovePattern(5, &b);
    a.MovePattern(0, nullptr);
    EXPECT_EQ(a.GetPatternCount(), 1);
    ASSERT_EQ(b.GetPatternCount(), 1);
    EXPECT_EQ(b.GetPattern(0), moved);

    // The vector starts with an old entry to show that its content is replaced and not extended.
    // For a position that does not exist it is emptied as well, so stale slots cannot remain.
    std::vector<CParseTree*> slots{nullptr};
    b.GetPatternSlots(0, slots);
    EXPECT_EQ(slots, moved->GetSlots());
    b.GetPatternSlots(4, slots);
    EXPECT_TRUE(slots.empty());
}

// ---- clause searches ----------------------------------------------------------------

TEST(FindEngReqPropertyTest, FollowsPredChildrenAndRefs) {
    // SNT(PRED: VP(PRED: V with REQ-DATA))
    std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED));
    CParseTree* vp = Node(ID_VP, ID_PRED, s.get());
    CParseTree* v = Node(ID_VERB, ID_PRED, vp, nullptr, kGive);
    auto* req = static_cast<CEngReqProperty*>(v->AddProperty(new CEngReqProperty));
    Node(ID_NP, ID_OBJ, vp);
    // From the clause the search goes down the PRED children, SNT to VP to verb, and stops at the
    // verb that holds the property. Starting on the verb itself finds the same object.
    EXPECT_EQ(FindEngReqProperty(s.get()), req);
    EXPECT_EQ(FindEngReqProperty(v), req);
    EXPECT_EQ(FindEngReqProperty(nullptr), nullptr);

    // A noun ends the search.
    std::unique_ptr<CParseTree> noun(Node(ID_NOUN, ID_SUBJ));
    EXPECT_EQ(FindEngReqProperty(noun.get()), nullptr);

    // A trace verb refers to the verb that holds the patterns.
    std::unique_ptr<CParseTree> s2(Node(ID_SNT, ID_PRED));
    CParseTree* trace = Node(ID_VERB, ID_PRED, s2.get());
    trace->AddProperty(new CRefProperty(v));  // the link's other side is not needed here
    EXPECT_EQ(FindEngReqProperty(s2.get()), req);
    // The trace still has its REF property, now with nothing behind it. The search ends with null
    // there and must not follow the empty target.
    FindRefProperty(trace)->SetTarget(nullptr);
    EXPECT_EQ(FindEngReqProperty(s2.get()), nullptr);  // a REF without target: none

    // A node without a current reading is passed through.
    std::unique_ptr<CParseTree> bare(new CParseTree);
    CParseTree* bareVerb = Node(ID_VERB, ID_PRED, bare.get());
    auto* req2 = static_cast<CEngReqProperty*>(bareVerb->AddProperty(new CEngReqProperty));
    EXPECT_EQ(FindEngReqProperty(bare.get()), req2);

    // REQ-DATA of another class is none.
    std::unique_ptr<CParseTree> w(Node(ID_VERB, ID_PRED));
    // The property has the id that is searched for but a different class. Checking the id alone
    // would treat an integer property as a CEngReqProperty, so the class has to be checked too.
    w->AddProperty(new CIntProperty(ID_REQ_DATA, 1));
    EXPECT_EQ(FindEngReqProperty(w.get()), nullptr);
}

TEST(FindEngReqPropertyTest, ReferenceCycleEndsWithNone) {
    std::unique_ptr<CParseTree> a(Node(ID_VERB, ID_PRED)), b(Node(ID_VERB, ID_PRED));
    // Two verbs refer to each other and a third one to itself. None holds patterns, so following
    // references without a limit or a record of visited nodes would not end.
    a->AddProperty(new CRefProperty(b.get()));
    b->AddProperty(new CRefProperty(a.get()));
    EXPECT_EQ(FindEngReqProperty(a.get()), nullptr);
    std::unique_ptr<CParseTree> self(Node(ID_VERB, ID_PRED));
    self->AddProperty(new CRefProperty(self.get()));
    EXPECT_EQ(FindEngReqProperty(self.get()), nullptr);
    // Unlinked REFs: clear them before the nodes go.
    FindRefProperty(a.get())->SetTarget(nullptr);
    FindRefProperty(b.get())->SetTarget(nullptr);
    FindRefProperty(self.get())->SetTarget(nullptr);
}

TEST(FindHeadVerbTest, Cases) {
    std::unique_ptr<CParseTree> bare(new CParseTree);
    // A node without a current reading is returned as it is, with no climb and no descent; null
    // gives null.
    EXPECT_EQ(FindHeadVerb(bare.get()), bare.get());
    EXPECT_EQ(FindHeadVerb(nullptr), nullptr);

    // VP(PRED) > VERB(PRED) > VERB(PRED): climbs to the VP (a VP is a verb).
    std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED));
    CParseTree* vp = Node(ID_VP, ID_PRED, s.get());
    CParseTree* v1 = Node(ID_VERB, ID_PRED, vp);
    CParseTree* v2 = Node(ID_VERB, ID_PRED, v1);
    CParseTree* obj = Node(ID_VERB, ID_OBJ, v1);
    // The climb goes on while the node has the role PRED and its parent is a verb: v2 to v1 to VP,
    // stopping there because the clause above is no verb. The verb with role OBJ does not climb at
    // all, although its parent is a verb.
    EXPECT_EQ(FindHeadVerb(v2), vp);
    EXPECT_EQ(FindHeadVerb(obj), obj);
    // A clause: down the PRED children to the first verb.
    EXPECT_EQ(FindHeadVerb(s.get()), vp);
    // The PRED child of this phrase is a noun, so the descent meets no verb and the result is
    // null.
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ));
    Node(ID_NOUN, ID_PRED, np.get());
    EXPECT_EQ(FindHeadVerb(np.get()), nullptr);
}
