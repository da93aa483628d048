// Tests of the capitalised noun chain: where the split points fall, and how
// the chain is rebuilt and transferred.
#include "EngPolTransfer.h"

#include "fixtures/transfer/EngPolNounTestKit.h"

#include <algorithm>

namespace {

using namespace engpolnoun_kit;

class NounChainTest : public NounRulesTest {
protected:
    // One chain level: an NP with the given role holding one head word.
    // A text beginning with '~' makes an adjective: a level without a head word.
    CParseTree* Level(int role, CParseTree* parent, const char* text, int category = ID_NOUN0) {
        CParseTree* level = Node(ID_NP, role, parent);
        if (text[0] == '~')
            Leaf(text + 1, nullptr, ID_ADJ, ID_PRED, level);
        else
            Leaf(text, nullptr, category, ID_PRED, level);
        return level;
    }
    // A level of two NPs: a modifier before the head.
    CParseTree* Pair(int role, CParseTree* parent) { return Node(ID_NP, role, parent); }
    bool WasTransferred(CParseTree* node) const {
        return std::find(transfer.transferred.begin(), transfer.transferred.end(), node) !=
               transfer.transferred.end();
    }
};

TEST_F(NounChainTest, SplitPoints) {
    struct Row {
        const char* name;
        const char* words[4];   // outermost head first; null ends the chain early
        int first, second, third;   // level numbers, -1 for none
    };
    const Row rows[] = {
        {"capitalised throughout", {"Acme", "Widget", nullptr}, -1, -1, 0},
        {"lower case throughout", {"door", "car", nullptr}, -1, 0, -1},
        {"lower case then a name", {"door", "car", "Acme", nullptr}, -1, 0, 2},
        {"a third change stops the walk", {"door", "Acme", "car", "~big"}, -1, 0, 1},
        {"names then lower case then a name", {"Widget", "car", "Acme", nullptr}, 0, 1, 2},
        {"only the first letter counts", {"iPod", "Acme", nullptr}, -1, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Level k is the NP whose head word is words[k]; each level but the
        // last is a pair of an NP modifier (the next level) and an NP head.
        Tree root(Node(ID_SNT, 0));
        std::vector<CParseTree*> levels;
        CParseTree* parent = root.get();
        int role = ID_SUBJ;
        int count = 0;
        while (count < 4 && row.words[count]) ++count;
        for (int k = 0; k < count; ++k) {
            if (k == count - 1) {
                levels.push_back(Level(role, parent, row.words[k]));
                break;
            }
            CParseTree* pair = Pair(role, parent);
            levels.push_back(pair);
            parent = pair;
            role = ID_MOD;
        }
        // The heads go in after the modifiers, so each modifier stands first.
        for (int k = 0; k + 1 < count; ++k) Level(ID_PRED, levels[k], row.words[k]);
        CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
        ASSERT_TRUE(transfer.SplitNounChainByCapitalization(levels[0], first, second, third));
        auto at = [&](int k) { return k < 0 ? nullptr : levels[static_cast<size_t>(k)]; };
        EXPECT_EQ(first, at(row.first));
        EXPECT_EQ(second, at(row.second));
        EXPECT_EQ(third, at(row.third));
    }
}

TEST_F(NounChainTest, CapitalisationMarksAndNamesCount) {
    struct Row {
        const char* name;
        int category;
        int property;   // 0 for none
        const char* text;
    };
    const Row rows[] = {{"marked capitalisation", ID_NOUN0, ID_MARKED_CAPITALIZATION, "acme"},
                        {"all capitalised", ID_NOUN0, ID_ALL_CAPITALIZED, "acme"},
                        {"name in lower case", ID_PN, 0, "acme"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Level(ID_SUBJ, root.get(), row.text, row.category);
        if (row.property) PT::AddSimpleProperty(np->GetChildren()[0], row.property, ID_M_TRUE);
        CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
        ASSERT_TRUE(transfer.SplitNounChainByCapitalization(np, first, second, third));
        // Capitalised: no change from the starting state.
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(third, np);
    }
}

TEST_F(NounChainTest, LevelWithoutHeadWordFailsAndKeepsOutputs) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* mod = Node(ID_NP, ID_MOD, np);
    Leaf("big", "I-ADJ_big", ID_ADJ, ID_MOD, mod);
    Leaf("red", "I-ADJ_big", ID_ADJ, ID_PRED, mod);
    Level(ID_PRED, np, "door");
    CParseTree* marker = root.get();
    CParseTree *first = marker, *second = marker, *third = marker;
    EXPECT_FALSE(transfer.SplitNounChainByCapitalization(np, first, second, third));
    EXPECT_EQ(first, marker);
    EXPECT_EQ(second, marker);
    EXPECT_EQ(third, marker);
    CParseTree* none = nullptr;
    EXPECT_FALSE(transfer.SplitNounChainByCapitalization(nullptr, none, none, none));
}

TEST_F(NounChainTest, NameAfterItsHeadBecomesTheHead) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* head = Level(ID_PRED, np, "door");
    CParseTree* name = Level(ID_MOD, np, "Acme", ID_PN);
    CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
    transfer.SplitNounChainByCapitalization(np, first, second, third);
    EXPECT_EQ(name->GetSyntRole(), ID_PRED);
    EXPECT_EQ(head->GetSyntRole(), ID_MOD);
}

TEST_F(NounChainTest, ReorderNullNpAndCapitalisedChain) {
    EXPECT_EQ(transfer.ReorderNounChainByCapitalization(nullptr, nullptr, nullptr, nullptr), nullptr);
    // "Acme Widget": the modifier becomes DETERM and both heads are transferred.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* acme = Level(ID_MOD, np, "Acme");
    CParseTree* widget = Level(ID_PRED, np, "Widget");
    EXPECT_EQ(transfer.TransferNounPhrase(np), np);
    EXPECT_EQ(acme->GetSyntRole(), ID_DETERM);
    EXPECT_EQ(widget->GetSyntRole(), ID_PRED);
    EXPECT_TRUE(WasTransferred(acme->GetChildren()[0]));
    EXPECT_TRUE(WasTransferred(widget->GetChildren()[0]));
}

TEST_F(NounChainTest, NameAfterCommonNounIsSwappedBehindTheHead) {
    // "Acme door": the name run becomes the DETERM after the head noun.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* acme = Level(ID_MOD, np, "Acme");
    CParseTree* door = Level(ID_PRED, np, "door");
    EXPECT_EQ(transfer.TransferNounPhrase(np), np);
    EXPECT_EQ(Live(np), (std::vector<CParseTree*>{door, acme}));
    EXPECT_EQ(acme->GetSyntRole(), ID_DETERM);
    EXPECT_TRUE(WasTransferred(door->GetChildren()[0]));
}

TEST_F(NounChainTest, NameRunUnderALongerChainGetsItsOwnNp) {
    // "Acme car door": a new NP holds the common-noun chain as its head and
    // the name run as DETERM, in the place of the old NP.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* inner = Pair(ID_MOD, np);
    CParseTree* acme = Level(ID_MOD, inner, "Acme");
    CParseTree* car = Level(ID_PRED, inner, "car");
    CParseTree* door = Level(ID_PRED, np, "door");
    CParseTree* result = transfer.TransferNounPhrase(np);
    ASSERT_NE(result, np);
    EXPECT_EQ(root->GetChildren()[0], result);
    EXPECT_EQ(result->GetCategory(), ID_NP);
    EXPECT_EQ(result->GetSyntRole(), ID_SUBJ);
    EXPECT_EQ(Live(result), (std::vector<CParseTree*>{np, acme}));
    EXPECT_EQ(np->GetSyntRole(), ID_PRED);
    EXPECT_EQ(acme->GetSyntRole(), ID_DETERM);
    EXPECT_TRUE(Removed(inner));
    EXPECT_EQ(Live(np), (std::vector<CParseTree*>{car, door}));
    EXPECT_EQ(car->GetSyntRole(), ID_DETERM);
    EXPECT_TRUE(WasTransferred(car->GetChildren()[0]));
    EXPECT_TRUE(WasTransferred(door->GetChildren()[0]));
}

TEST_F(NounChainTest, NameRunAfterAnEarlierNounIsGenitive) {
    // The chain is not the first noun of its NP: the name run is only put in
    // the locked genitive.
    Tree root(Node(ID_SNT, 0));
    CParseTree* outer = Node(ID_NP, ID_SUBJ, root.get());
    Level(ID_MOD, outer, "boy");
    CParseTree* np = Pair(ID_PRED, outer);
    CParseTree* acme = Level(ID_MOD, np, "Acme");
    Level(ID_PRED, np, "door");
    CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
    ASSERT_TRUE(transfer.SplitNounChainByCapitalization(np, first, second, third));
    ASSERT_EQ(third, acme);
    EXPECT_EQ(transfer.ReorderNounChainByCapitalization(np, first, second, third), np);
    EXPECT_EQ(acme->GetMorphValueRaw(ID_CASE), Locked(ID_F_GEN));
}

TEST_F(NounChainTest, CapitalisedHeadWithCommonModifierAndName) {
    // "Acme car Widget" (names, common noun, name): the common-noun level
    // becomes the head and the outer name its modifier.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* inner = Pair(ID_MOD, np);
    CParseTree* acme = Level(ID_MOD, inner, "Acme");
    CParseTree* car = Level(ID_PRED, inner, "car");
    CParseTree* widget = Level(ID_PRED, np, "Widget", ID_PN);
    CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
    ASSERT_TRUE(transfer.SplitNounChainByCapitalization(np, first, second, third));
    EXPECT_EQ(first, np);
    EXPECT_EQ(second, inner);
    EXPECT_EQ(third, acme);
    EXPECT_EQ(transfer.ReorderNounChainByCapitalization(np, first, second, third), np);
    EXPECT_EQ(inner->GetSyntRole(), ID_PRED);
    EXPECT_EQ(widget->GetSyntRole(), ID_MOD);
    EXPECT_EQ(Live(inner), (std::vector<CParseTree*>{car, acme}));
    EXPECT_EQ(acme->GetSyntRole(), ID_DETERM);
    EXPECT_TRUE(WasTransferred(car->GetChildren()[0]));
}

TEST_F(NounChainTest, LowerCaseRunDeepInANameChainComesToTheFront) {
    // "Acme car Gadget Widget": the level holding the common noun takes the
    // NP's place and role; the outer names follow as its modifier.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Pair(ID_SUBJ, root.get());
    CParseTree* l1 = Pair(ID_MOD, np);
    CParseTree* l2 = Pair(ID_MOD, l1);
    CParseTree* acme = Level(ID_MOD, l2, "Acme");
    CParseTree* car = Level(ID_PRED, l2, "car");
    CParseTree* gadget = Level(ID_PRED, l1, "Gadget");
    CParseTree* widget = Level(ID_PRED, np, "Widget");
    CParseTree* result = transfer.TransferNounPhrase(np);
    ASSERT_EQ(result, l1);
    EXPECT_EQ(root->GetChildren()[0], l1);
    EXPECT_EQ(l1->GetSyntRole(), ID_SUBJ);
    EXPECT_EQ(Live(l1), (std::vector<CParseTree*>{l2, np}));
    EXPECT_EQ(l2->GetSyntRole(), ID_PRED);
    EXPECT_EQ(np->GetSyntRole(), ID_MOD);
    EXPECT_EQ(Live(np), (std::vector<CParseTree*>{gadget, widget}));
    EXPECT_EQ(gadget->GetSyntRole(), ID_MOD);
    EXPECT_EQ(Live(l2), (std::vector<CParseTree*>{car, acme}));
    EXPECT_EQ(acme->GetSyntRole(), ID_DETERM);
    EXPECT_TRUE(WasTransferred(car->GetChildren()[0]));
}

}  // namespace
