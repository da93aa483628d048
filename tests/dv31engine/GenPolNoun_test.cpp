// Tests of the edition 3.1 Polish noun-phrase rules.
#include "GenPolTestKit.h"

#include <memory>

using namespace gen31_kit;

namespace {

using GenPolNounTest = Gen31Test;

// Each test builds a small tree with Node and Leaf, runs one phrase rule of the generator on it,
// and reads roles, raw cases, lexemes or child order back from the same nodes. The row tables vary
// one input at a time, and SCOPED_TRACE names the row that failed. A unique_ptr holds only the
// root of a tree, and the raw pointers to inner nodes are used only while that root is in scope.
// HeadPhrase supplies the one-noun phrase with role PRED that several tests need as the head.
CParseTree* HeadPhrase(int noun = kKot) { return Node(ID_NP, ID_PRED, {}, {Leaf(noun, ID_NOUN, ID_PRED)}); }

// Both numerals enter as determiners, so the lexeme alone decides which of the two is agreed with
// its head and which one governs the head's case.
TEST_F(GenPolNounTest, NumeralDeterminers) {
    struct Row {
        const char* name;
        int numeral;
        int role;          // the numeral's role afterwards
        // The raw value includes the lock bit, so the dwa row also demands that the nominative was
        // left unlocked.
        int headCaseRaw;   // the head phrase's raw case afterwards
    };
    const Row rows[] = {{"dwa becomes a modifier", kDwa, ID_MOD, ID_F_NOM},
                        {"pięć puts the head into the locked genitive", kPiecN, ID_DETERM, ID_F_GEN | kLockMark}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* numeral = Leaf(row.numeral, ID_CARD_NUM, ID_DETERM);
        CParseTree* head = HeadPhrase();
        // The head starts in the same case as the whole phrase, so a genitive read back later can
        // only come from the numeral rule.
        head->SetMorphValue(ID_CASE, ID_F_NOM);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {{ID_CASE, ID_F_NOM}}, {numeral, head}));
        generator.TransformNounPhrase(np.get());
        EXPECT_EQ(numeral->GetSyntRole(), row.role);
        EXPECT_EQ(head->GetMorphValueRaw(ID_CASE), row.headCaseRaw);
    }
}

// Both rows are plural and differ only in grade. Without a grade the leaf changes lexeme and
// category together; a comparative keeps both.
TEST_F(GenPolNounTest, DuzoInAPluralPhraseBecomesWiele) {
    struct Row {
        const char* name;
        int grade;
        int lexeme;
        int category;
    };
    const Row rows[] = {{"no grade", 0, kWiele, ID_NUM}, {"comparative", ID_F_GR_COMP, kDuzo, ID_ADV}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Attrs attrs;
        // A grade of 0 means the attribute is absent, not present with the value zero.
        if (row.grade) attrs.push_back({ID_GRADE, row.grade});
        CParseTree* duzo = Leaf(kDuzo, ID_ADV, ID_DETERM, attrs);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {{ID_NUMBER, ID_F_PLURAL}}, {duzo, HeadPhrase()}));
        generator.TransformNounPhrase(np.get());
        EXPECT_EQ(duzo->GetLexemeId(), row.lexeme);
        EXPECT_EQ(duzo->GetCategory(), row.category);
    }
}

// Only the role of the phrase differs between the rows. For the adverbial, the outer node itself
// turns from NP into PP, so np stays the right pointer to check.
TEST_F(GenPolNounTest, LoneWeekdayBecomesAPhraseWithW) {
    struct Row {
        const char* name;
        int role;
        bool becomesPP;
    };
    const Row rows[] = {{"adverbial", ID_MOD, true}, {"subject", ID_SUBJ, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* day = Leaf(kPoniedzialek, ID_NOUN, ID_PRED);
        std::unique_ptr<CParseTree> np(Node(ID_NP, row.role, {}, {day}));
        generator.TransformNounPhrase(np.get());
        // A mismatch ends the whole test, because the child checks below would index into a phrase
        // of another shape.
        ASSERT_EQ(np->IsCategoryA(ID_PP), row.becomesPP);
        if (!row.becomesPP) continue;
        const std::vector<CParseTree*> children = Live(np.get());
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0]->GetLexemeId(), kW);
        EXPECT_TRUE(children[1]->IsCategoryA(ID_NP));
        EXPECT_EQ(children[1]->GetMorphValueRaw(ID_CASE), ID_F_ACC | kLockMark);
        // The original leaf must be reused one level deeper, under the new inner noun phrase, and
        // not replaced by a copy.
        EXPECT_EQ(day->GetParent(), children[1]);
    }
}

// The possessor is itself a noun phrase with role DETERM. The category of the word inside it
// decides: a noun sends the phrase behind the head, a numeral leaves it in front.
TEST_F(GenPolNounTest, PossessorBeforeTheHeadMovesAfterIt) {
    struct Row {
        const char* name;
        int possessorCategory;
        bool moves;
    };
    const Row rows[] = {{"noun possessor", ID_NOUN, true}, {"numeral head", ID_NUM, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* possessor = Node(ID_NP, ID_DETERM, {}, {Leaf(kPani, row.possessorCategory, ID_PRED)});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {possessor, HeadPhrase()}));
        generator.TransformNounPhrase(np.get());
        const std::vector<CParseTree*> children = Live(np.get());
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0] == possessor, !row.moves);
        EXPECT_EQ(children[1] == possessor, row.moves);
    }
}

TEST_F(GenPolNounTest, ObjectClauseGetsZe) {
    struct Row {
        const char* name;
        int firstWord;
        bool getsZe;
    };
    const Row rows[] = {{"statement", kKot, true}, {"relative clause", kKtory, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* clause = Node(ID_SNT, ID_MOD, {{ID_MODE, ID_F_IND}},
                                  {Node(ID_NP, ID_SUBJ, {}, {Leaf(row.firstWord, ID_NOUN, ID_PRED)}),
                                   Node(ID_VP, ID_PRED, {}, {Leaf(kChciec, ID_VERB, ID_PRED)})});
        CParseTree* np = Node(ID_NP, ID_OBJ, {}, {Leaf(kKot, ID_NOUN, ID_PRED), clause});
        // The unique_ptr holds the sentence while the rule is called on the object phrase deep
        // inside it.
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {Node(ID_VP, ID_PRED, {}, {np})}));
        generator.TransformNounPhrase(np);
        // The index is looked up after the call because an inserted że shifts the clause from 1 to
        // 2. The check for at least 1 keeps the access to the preceding child in range.
        const int at = np->GetChildIndex(clause);
        ASSERT_GE(at, 1);
        CParseTree* before = np->GetChildren()[static_cast<size_t>(at - 1)];
        EXPECT_EQ(before->GetLexemeId() == kZe, row.getsZe);
    }
}

TEST_F(GenPolNounTest, ModifierAndDeterminerPhraseAgreement) {
    // A DP passes its head's agreement to its modifier.
    CParseTree* head = Leaf(kTen, ID_DET0, ID_PRED, {{ID_GENDER, ID_F_FEM}, {ID_CASE, ID_F_GEN}});
    // The modifier starts with neither gender nor case, so both values read below must have come
    // from the head leaf.
    CParseTree* modifier = Leaf(kDobry, ID_ADJ, ID_MOD);
    std::unique_ptr<CParseTree> dp(Node(ID_DP, ID_DETERM, {}, {head, modifier}));
    generator.TransformDeterminerPhrase(dp.get());
    EXPECT_EQ(modifier->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_EQ(modifier->GetMorphValue(ID_CASE), ID_F_GEN);
}

} // namespace
