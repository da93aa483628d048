// Tests of the word expansion: compound words become head-first phrases of
// their parts (a verb before a noun becomes a participle or verbal noun),
// shared words get their parts and a copy of themselves, and the agreement
// pass sets inner nodes' attributes down their heads.
#include "WordExpansion.h"

#include "fixtures/transfer/VerbPhrasePassTestKit.h"

#include "Property.h"
#include "TreeStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vppass_kit;

namespace {

// Plain ids as the tagger's table is keyed; the tree and the word marks carry the same ids wrapped
// in Eng().
constexpr int kA = 20, kB = 21, kC = 22, kWash = 23, kMachine = 24;
// Results the hooks may hand out. They are not in the tagger's table, since the hooks set them on
// the node directly.
constexpr int kActive = 30, kPassive = 31, kVerbal = 32;

// Records the derivation hooks called; each gives the node the lexeme set
// for it (0: the hook changes nothing).
class KitStage : public CTreeStage {
public:
    int MakeActiveParticiple(CParseTree* node) override { return Hook("active", node, active); }
    int MakePassiveParticiple(CParseTree* node) override { return Hook("passive", node, passive); }
    int MakeVerbalNoun(CParseTree* node) override { return Hook("noun", node, verbal); }
    int Hook(const char* name, CParseTree* node, int lexeme) {
        // Recorded before the lexeme is looked at, so a hook that changes nothing still shows in
        // the list; the tests read from it which hooks were tried and in what order.
        calls.push_back(name);
        if (lexeme)
            node->SetLexemeId(lexeme);
        // The value tells the caller whether the hook did its work: after a 0 the next derivation
        // is tried, as the rows of the participle test show.
        return lexeme;
    }
    std::vector<std::string> calls;
    // With 0 each hook declines until a test gives it a lexeme.
    int active = 0, passive = 0, verbal = 0;
};

class WordExpansionTest : public PairTest {
protected:
    // The base is set up first, because the tagger and the nodes made below come from it. kA alone
    // has a number of its own, singular, which lets a test tell a part's own forms from those
    // taken over from the word.
    void SetUp() override {
        PairTest::SetUp();
        tagger.lexemes = {{kA, {ID_NOUN, {{ID_NUMBER, ID_F_SING}}}},
                          {kB, {ID_NOUN, {}}},
                          {kC, {ID_NOUN, {}}},
                          {kWash, {ID_VERB, {}}},
                          {kMachine, {ID_NOUN, {}}}};
        // The parent is a noun phrase and the word a noun, so the word's change to its parent's
        // category on expansion can be seen.
        root = Node(nullptr, ID_NP, 0);
        // Plural, against the singular of kA, to show which part receives the word's forms.
        word = Node(root, ID_NOUN, ID_PRED, Eng(99), "abc", {{{ID_NUMBER, ID_F_PLURAL}}});
    }
    void TearDown() override {
        // The word is not deleted by itself: it hangs under the root, and the tests that rebuild
        // the tree delete the root too. The root is cleared away before the base that helped to
        // build it.
        delete root;
        PairTest::TearDown();
    }
    // For a compound word the list holds just the parts; for a shared word its first number is the
    // mode and the parts follow.
    void Mark(int type, std::vector<int> ids) { word->AddProperty(new CIdVectorProperty(type, ids)); }
    CWordExpansion Expansion() {
        return CWordExpansion(stage, [this](CParseTree* node) {
            stage.calls.push_back("transfer");
            // Plays the case in which the transfer turns the verb part into a noun, after which no
            // participle is wanted.
            if (transferMakesNoun)
                node->SetCategory(ID_NOUN);
            return node;
        });
    }
    // Lexemes in child order, so a comparison checks the position of the parts together with their
    // number.
    std::vector<int> ChildLexemes() const {
        std::vector<int> ids;
        for (CParseTree* child : word->GetChildren())
            ids.push_back(child->GetLexemeId());
        return ids;
    }
    std::vector<int> ChildRoles() const {
        std::vector<int> roles;
        for (CParseTree* child : word->GetChildren())
            roles.push_back(child->GetSyntRole());
        return roles;
    }

    KitStage stage;
    bool transferMakesNoun = false;
    CParseTree* root = nullptr;
    CParseTree* word = nullptr;
};

TEST_F(WordExpansionTest, CompoundOfThreePartsBecomesHeadFirstPhrase) {
    // The last part of the compound is its head and comes first in the phrase, the others follow
    // in reverse: A, B, C becomes C, B, A with C as ID_PRED.
    Mark(ID_COMPOUND_WORD, {Eng(kA), Eng(kB), Eng(kC)});
    BlockInfo info;
    // An arbitrary value; it only has to turn up again on each part, which shows that the block
    // data is handed down from the word.
    info.idSrc = 77;
    word->AddProperty(new CBlockInfoProperty(ID_BLOCK_DATA, info));
    Expansion().ExpandCompoundWords(root);

    EXPECT_EQ(ChildLexemes(), (std::vector<int>{Eng(kC), Eng(kB), Eng(kA)}));
    EXPECT_EQ(ChildRoles(), (std::vector<int>{ID_PRED, ID_MOD, ID_MOD}));
    const std::vector<CParseTree*>& parts = word->GetChildren();
    // The mark goes on the modifiers; the head, at index 0, goes without it.
    EXPECT_EQ(parts[0]->FindProperty(ID_PART_OF_COMPOUND_WORD), nullptr);
    EXPECT_NE(parts[1]->FindProperty(ID_PART_OF_COMPOUND_WORD), nullptr);
    EXPECT_NE(parts[2]->FindProperty(ID_PART_OF_COMPOUND_WORD), nullptr);
    for (CParseTree* part : parts) {
        EXPECT_EQ(part->GetCategory(), ID_NOUN);
        auto* block = dynamic_cast<CBlockInfoProperty*>(part->FindProperty(ID_BLOCK_DATA));
        // Fatal, because the cast gives null for a missing property or one of another type and the
        // next line reads through the pointer.
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetBlockInfo().idSrc, 77);
    }
    // The head takes the word's forms; the word takes its parent's category.
    EXPECT_EQ(parts[0]->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    // The last child is kA, which keeps the singular the tagger gave it although the word was
    // plural.
    EXPECT_EQ(parts[2]->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(word->GetCategory(), ID_NP);
    // With nouns alone there is nothing to derive, so neither the transfer nor a hook is called.
    EXPECT_TRUE(stage.calls.empty());
}

TEST_F(WordExpansionTest, WordsWithoutPartsAreLeftAlone) {
    struct Row {
        const char* name;
        // 0 means that the word gets no mark.
        int type;
        std::vector<int> ids;
    } rows[] = {
        {"no mark", 0, {}},
        {"empty compound list", ID_COMPOUND_WORD, {}},
        {"shared word with a mode alone", ID_SHARED_WORD, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one word, so the mark of the row before has to go first.
        word->RemoveProperties(ID_COMPOUND_WORD);
        word->RemoveProperties(ID_SHARED_WORD);
        if (row.type)
            Mark(row.type, row.ids);
        // Both passes run for each row, so a mark meant for one is also seen to leave the other
        // idle.
        Expansion().ExpandCompoundWords(root);
        Expansion().ExpandSharedWords(root);
        EXPECT_TRUE(word->IsLeaf());
        EXPECT_EQ(word->GetCategory(), ID_NOUN);
        EXPECT_EQ(word->GetLexemeId(), Eng(99));
    }
    // An empty tree is accepted by both passes and does nothing.
    Expansion().ExpandCompoundWords(nullptr);
    Expansion().ExpandSharedWords(nullptr);
}

TEST_F(WordExpansionTest, VerbBeforeNounBecomesParticipleOrVerbalNoun) {
    struct Row {
        const char* name;
        int first, second;
        bool transferMakesNoun;
        int active, passive, verbal;
        // The hooks are tried in the order active, passive, verbal noun, and the first that
        // returns a lexeme ends the search. With active 0 and passive set, the list is transfer,
        // active, passive and the noun hook is never reached.
        std::vector<std::string> calls;
        int lexeme;  // of the verb part afterwards
    } rows[] = {
        {"active participle", kWash, kMachine, false, Eng(kActive), Eng(kPassive), 0, {"transfer", "active"},
         Eng(kActive)},
        {"passive participle", kWash, kMachine, false, 0, Eng(kPassive), 0, {"transfer", "active", "passive"},
         Eng(kPassive)},
        {"verbal noun", kWash, kMachine, false, 0, 0, Eng(kVerbal), {"transfer", "active", "passive", "noun"},
         Eng(kVerbal)},
        {"transfer leaves no verb", kWash, kMachine, true, Eng(kActive), 0, 0, {"transfer"}, Eng(kWash)},
        {"noun before verb", kMachine, kWash, false, Eng(kActive), 0, 0, {}, Eng(kMachine)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Expansion changes the word for good, so each row gets a new tree; the first one deleted
        // here is the tree from SetUp().
        delete root;
        root = Node(nullptr, ID_NP, 0);
        word = Node(root, ID_NOUN, ID_PRED, Eng(99), "abc");
        Mark(ID_COMPOUND_WORD, {Eng(row.first), Eng(row.second)});
        // The stage outlives the row, unlike the tree, and would otherwise carry the calls over.
        stage.calls.clear();
        stage.active = row.active;
        stage.passive = row.passive;
        stage.verbal = row.verbal;
        transferMakesNoun = row.transferMakesNoun;
        Expansion().ExpandCompoundWords(root);
        EXPECT_EQ(stage.calls, row.calls);
        // Fatal, since the next line takes the child at index 1.
        ASSERT_EQ(word->GetChildCount(), 2);
        // The head stands first, so index 1 is the part listed first: {kWash, kMachine} becomes
        // kMachine, kWash. In the row "noun before verb" it is kMachine, and the verb as head is
        // left as it is.
        EXPECT_EQ(word->GetChildren()[1]->GetLexemeId(), row.lexeme);
    }
}

TEST_F(WordExpansionTest, SharedWordGetsItsPartsAndACopyOfItself) {
    struct Row {
        const char* name;
        // The mode fixes both where the copy goes and which part is the head. From {mode, A, B},
        // mode 0 gives B, A, copy with B as head; mode 1 gives copy, B, A with A as head.
        int mode;
        std::vector<int> lexemes;  // children afterwards; 0 is the copy
        std::vector<int> roles;
        // In child order. With mode 1 the head A bears the mark and B does not; with mode 0 nobody
        // does, so the mark does not simply follow the role as it does in a compound.
        std::vector<bool> partMarks;
    } rows[] = {
        {"mode 0: copy after the pieces, last piece the head", 0, {Eng(kB), Eng(kA), 0},
         {ID_PRED, ID_MOD, ID_MOD}, {false, false, false}},
        {"mode 1: copy before the pieces, first piece the head", 1, {0, Eng(kB), Eng(kA)},
         {ID_MOD, ID_MOD, ID_PRED}, {false, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_NP, 0);
        word = Node(root, ID_NOUN, ID_PRED, Eng(99), "abc");
        Mark(ID_SHARED_WORD, {row.mode, Eng(kA), Eng(kB)});
        Expansion().ExpandSharedWords(root);

        EXPECT_EQ(ChildLexemes(), row.lexemes);
        EXPECT_EQ(ChildRoles(), row.roles);
        for (size_t i = 0; i < row.partMarks.size(); ++i)
            EXPECT_EQ(word->GetChildren()[i]->FindProperty(ID_PART_OF_COMPOUND_WORD) != nullptr, row.partMarks[i])
                << "child " << i;
        // The word loses its lexeme; the copy keeps the word's category and text.
        EXPECT_EQ(word->GetLexemeId(), 0);
        EXPECT_EQ(word->GetCategory(), ID_NP);
        // The copy is last of the three children with mode 0 and first with mode 1.
        CParseTree* copy = word->GetChildren()[row.mode == 0 ? 2 : 0];
        EXPECT_EQ(copy->GetCategory(), ID_NOUN);
        EXPECT_EQ(copy->GetOwnText(), "abc");
        // The copy is a plain word: the parts hang beside it, not under it.
        EXPECT_TRUE(copy->IsLeaf());
    }
}

TEST(WordAgreementTest, InnerNodesSetTheirAttributesDownTheirHeads) {
    // Built without the fixture, as the pass needs neither tagger nor stage; the smart pointer on
    // the top node cleans up the tree.
    std::unique_ptr<CParseTree> np(Node(nullptr, ID_NP, 0, 0, "", {{{ID_NUMBER, ID_F_PLURAL}}}));
    CParseTree* head = Node(np.get(), ID_NOUN, ID_PRED, Eng(1), "dog", {{{ID_NUMBER, ID_F_SING}}});
    CParseTree* mod = Node(np.get(), ID_ADJ, ID_MOD, Eng(2), "big", {{{ID_NUMBER, ID_F_SING}}});
    // Only the head is brought into line: the plural of the phrase replaces the singular of the
    // ID_PRED child, and the ID_MOD child keeps its own number.
    CWordExpansion::PushAgreementDown(np.get());
    EXPECT_EQ(head->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(mod->GetMorphValue(ID_NUMBER), ID_F_SING);
    // An empty tree is allowed here too.
    CWordExpansion::PushAgreementDown(nullptr);
}

}  // namespace
