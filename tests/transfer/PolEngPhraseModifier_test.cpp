// Polish-to-English rules of adjective, adverb and determiner phrases and the
// possessive that agrees with its antecedent.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngPhraseTestKit.h"
#include "PolEngTransferPhrasesRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polengphrase_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;
using Children = std::vector<CParseTree*>;
using R = CPolEngPhraseRules;

// This fixture teaches the English tagger the seven possessive determiners, so that a bare word
// such as "my" resolves to I-EDET0_my with category ID_DET0. The tests below compare the
// transferred lexeme id with these entries.
class PolEngPhraseModifierTest : public PolEngPhraseTest {
protected:
    void SetUp() override {
        // The base setup runs before the words are added, so that nothing it prepares can replace
        // them afterwards.
        PolEngPhraseTest::SetUp();
        // The target lexicon knows the possessive determiners.
        for (const char* word : {"my", "your", "his", "her", "its", "our", "their"})
            english->tagger.words[word] = {{E((std::string("I-EDET0_") + word).c_str()), ID_DET0}};
    }
};

TEST_F(PolEngPhraseModifierTest, JakBeforeAnAdjectiveIsDropped) {
    Tree adjp(Node(ID_ADJP, 0, nullptr));
    Leaf("jak", P("I-PADVP-jak"), ID_ADV0, ID_MOD, adjp.get());
    CParseTree* adjective = Leaf("duzy", 0, ID_ADJ, ID_PRED, adjp.get());
    transfer.TransferAdjectivePhrase(adjp.get());
    // The comparison is by pointer: the phrase must keep the very adjective node it had, with no
    // copy and no leftover jak.
    EXPECT_EQ(adjp->GetChildren(), (Children{adjective}));
}

// The same adverb can give two English words, so the grade decides: więcej becomes "more" as a
// comparative and "most" as a superlative. Without a grade najbardziej gets no fixed word.
TEST_F(PolEngPhraseModifierTest, AdverbPhraseWords) {
    struct Row {
        const char* name;
        const char* lexeme;
        int grade;
        const char* expected;   // nullptr: no fixed word
    };
    const Row rows[] = {
        {"najbardziej superlative", "I-PADV-najbardziej", ID_F_GR_SUP, "I-EADV0_most"},
        {"najbardziej without grade", "I-PADV-najbardziej", 0, nullptr},
        {"wiecej comparative", "I-PADV-więcej", ID_F_GR_COMP, "I-EADV0_more"},
        {"wiecej superlative", "I-PADV-więcej", ID_F_GR_SUP, "I-EADV0_most"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree ap(Node(ID_AP, 0, nullptr, P(row.lexeme)));
        // The grade goes on the AP, while the leaf is built without one, so the rows differ in
        // what the phrase says and not in what the word says.
        ap->SetMorphValue(ID_GRADE, row.grade);
        CParseTree* word = Leaf("adv", P(row.lexeme), ID_ADV, ID_PRED, ap.get());
        transfer.TransferAdverbPhrase(ap.get());
        if (row.expected)
            EXPECT_EQ(word->GetLexemeId(), E(row.expected));
        else
            EXPECT_EQ(word->GetLexemeId() & 0xF0000000, 0x10000000);
    }
}

// Two fixed pairs are checked. The im before a comparative adverb becomes "the", as in "the
// better". The jak that heads an AP over zwykle becomes "as", as in "as usual".
TEST_F(PolEngPhraseModifierTest, CorrelativeComparisonAndAsUsual) {
    Tree ap(Node(ID_AP, 0, nullptr));
    CParseTree* im = Leaf("im", P("I-PCONJ-im"), R::kConjPod, ID_MOD, ap.get());
    Leaf("lepiej", 0, ID_ADV, ID_PRED, ap.get());
    transfer.TransferAdverbPhrase(ap.get());
    EXPECT_EQ(im->GetLexemeId(), E("I-EDEF-ART_the"));

    Tree usual(Node(ID_AP, 0, nullptr));
    CParseTree* as = Leaf("jak", P("I-PADVP-jak"), ID_ADV0, ID_PRED, usual.get());
    // Here jak is the head and zwykle sits in a modifying AP, which carries the lexeme itself. In
    // the adjective test above jak is a modifier and is dropped instead.
    CParseTree* inner = Node(ID_AP, ID_MOD, usual.get(), P("I-PADV-zwykle"));
    Leaf("zwykle", P("I-PADV-zwykle"), ID_ADV, ID_PRED, inner);
    transfer.TransferAdverbPhrase(usual.get());
    EXPECT_EQ(as->GetLexemeId(), E("I-EADV0_as"));
}

// The possessive agrees with a node two levels above its DP, reached through the NP. Gender
// matters in the third person singular: masculine and masculine personal both give "his", feminine
// gives "her", and without a gender no word is fixed.
TEST_F(PolEngPhraseModifierTest, SwojInADeterminerPhraseAgreesWithTheVerbalAncestor) {
    struct Row {
        const char* name;
        bool verbalAncestor;
        int number;
        int person;
        int gender;
        const char* expected;   // nullptr: left for the leaf transfer
    };
    const Row rows[] = {
        {"first singular", true, ID_F_SING, ID_F_FIRST_P, 0, "I-EDET0_my"},
        {"third singular masculine", true, ID_F_SING, ID_F_THIRD_P, ID_F_MASC, "I-EDET0_his"},
        {"third singular masculine personal", true, ID_F_SING, ID_F_THIRD_P, R::kPolishMos, "I-EDET0_his"},
        {"third singular feminine", true, ID_F_SING, ID_F_THIRD_P, ID_F_FEM, "I-EDET0_her"},
        {"third singular, other gender", true, ID_F_SING, ID_F_THIRD_P, 0, nullptr},
        {"plural first", true, ID_F_PLURAL, ID_F_FIRST_P, 0, "I-EDET0_our"},
        {"plural third", true, ID_F_PLURAL, ID_F_THIRD_P, 0, "I-EDET0_their"},
        {"no verbal ancestor", false, ID_F_SING, ID_F_FIRST_P, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last row puts the same features as the first row on an ID_SNT node and expects no
        // fixed word. The ancestor's category therefore counts, and matching number and person are
        // not enough.
        Tree top(Node(row.verbalAncestor ? ID_VP : ID_SNT, 0, nullptr));
        top->SetMorphValue(ID_NUMBER, row.number);
        top->SetMorphValue(ID_PERSON, row.person);
        top->SetMorphValue(ID_GENDER, row.gender);
        CParseTree* np = Node(ID_NP, ID_OBJ, top.get());
        CParseTree* dp = Node(ID_DP, ID_DETERM, np, P("I-PDETP-swój"));
        CParseTree* word = Leaf("swoj", P("I-PDETP-swój"), ID_DET, ID_PRED, dp);
        transfer.TransferDeterminerPhrase(dp);
        if (row.expected) {
            EXPECT_EQ(word->GetLexemeId(), E(row.expected));
            // The lexeme id has been overwritten with the English one by now, so the Polish id
            // must survive in ID_ORIG_ID.
            EXPECT_EQ(word->GetPropertyValue(ID_ORIG_ID), P("I-PDETP-swój"));
        } else {
            // Just the top four bits are compared, and they must hold 1. The row accepts any
            // lexeme id of that range instead of demanding one exact word.
            EXPECT_EQ(word->GetLexemeId() & 0xF0000000, 0x10000000);
        }
    }
}

// The second person alone would prove little, since "your" serves both numbers. The third person
// settles it: "their" is the plural, where a singular would need "his", "her" or "its".
TEST_F(PolEngPhraseModifierTest, AntecedentWithoutNumberTakesThePluralPossessive) {
    Tree antecedent(Node(ID_VP, 0, nullptr));
    antecedent->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
    Tree det(Word("swoj", {{P("I-PDETP-swój"), ID_DET}}));
    transfer.SetPossessiveDeterminer(det.get(), antecedent.get());
    EXPECT_EQ(det->GetLexemeId(), E("I-EDET0_your"));
    antecedent->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    // A fresh determiner is needed, because the first one already carries an English lexeme id.
    Tree other(Word("swoj", {{P("I-PDETP-swój"), ID_DET}}));
    transfer.SetPossessiveDeterminer(other.get(), antecedent.get());
    EXPECT_EQ(other->GetLexemeId(), E("I-EDET0_their"));
    // Null nodes change nothing.
    transfer.SetPossessiveDeterminer(nullptr, antecedent.get());
    // The node keeps "their" from the call before, so a missing antecedent must not clear or redo
    // an earlier choice.
    transfer.SetPossessiveDeterminer(other.get(), nullptr);
    EXPECT_EQ(other->GetLexemeId(), E("I-EDET0_their"));
}

// The parent of the DP chooses between the two English forms: mój is "mine" directly under a VP,
// where no noun follows it, and "my" inside an NP.
TEST_F(PolEngPhraseModifierTest, PossessiveIsAPronounUnderAVerbPhrase) {
    struct Row {
        const char* name;
        const char* polish;
        int parentCategory;
        const char* expected;
    };
    const Row rows[] = {
        {"moj under a VP", "I-PDETP-mój", ID_VP, "I-EPRON0_mine"},
        {"moj under an NP", "I-PDETP-mój", ID_NP, "I-EDET0_my"},
        {"ich under a VP", "I-PDETP-ich", ID_VP, "I-EPRON0_theirs"},
        {"wasz under an NP", "I-PDETP-wasz", ID_NP, "I-EDET0_your"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree parent(Node(row.parentCategory, 0, nullptr));
        // The DP has the role ID_DETERM in both kinds of row, so the role cannot tell the pronoun
        // from the determiner; the parent's category has to.
        CParseTree* dp = Node(ID_DP, ID_DETERM, parent.get(), P(row.polish));
        CParseTree* word = Leaf("moj", P(row.polish), ID_DET, ID_PRED, dp);
        transfer.TransferDeterminerPhrase(dp);
        EXPECT_EQ(word->GetLexemeId(), E(row.expected));
    }
}

// Each word sits in an inner phrase of its own, yet one call on the outer DP sets both. The pair
// has to be seen together, since "the same" is split over the two leaves.
TEST_F(PolEngPhraseModifierTest, TenSamIsTheSame) {
    Tree dp(Node(ID_DP, 0, nullptr));
    CParseTree* inner = Node(ID_DP, ID_PRED, dp.get(), P("I-PDETP-ten"));
    CParseTree* ten = Leaf("ten", P("I-PDETP-ten"), ID_DET, ID_PRED, inner);
    CParseTree* adjp = Node(ID_ADJP, ID_MOD, dp.get(), P("I-PADJ-sam"));
    CParseTree* sam = Leaf("sam", P("I-PADJ-sam"), ID_ADJ, ID_PRED, adjp);
    transfer.TransferDeterminerPhrase(dp.get());
    EXPECT_EQ(ten->GetLexemeId(), E("I-EDEF-ART_the"));
    EXPECT_EQ(sam->GetLexemeId(), E("I-EDET0_same"));
}

// The five phrase methods called here must hand a null phrase back as null instead of reading
// through it.
TEST_F(PolEngPhraseModifierTest, NullPhrasesAreNull) {
    EXPECT_EQ(transfer.TransferAdjectivePhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferAdverbPhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferDeterminerPhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferNounPhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferPrepositionalPhrase(nullptr), nullptr);
}

} // namespace
