// Tests of the Polish word-level rules: numeral genders, nie, być, ludzie, się, powinien,
// analytic comparison and compound words.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenLeafTestKit.h"

#include "ParseTreeTools.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace polword_kit;

namespace {

using PolGenLeafTest = PolWordTest;

TEST_F(PolGenLeafTest, NullAndInnerNodesAreUnchanged) {
    CPolSyntGenerator generator;
    EXPECT_EQ(generator.TransformLeaf(nullptr), nullptr);
    // The phrase carries the attribute that would make a leaf singular, so a number of 0
    // afterwards shows that inner nodes are left out of the word rules.
    std::unique_ptr<CParseTree> phrase(
        Node(ID_NP, ID_PRED, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_SING}}, {Leaf(kKot, ID_NOUN, ID_PRED)}));
    EXPECT_EQ(generator.TransformLeaf(phrase.get()), phrase.get());
    EXPECT_EQ(phrase->GetMorphValue(ID_NUMBER), 0);
}

TEST_F(PolGenLeafTest, SingularOnlyWordsBecomeSingular) {
    CPolSyntGenerator generator;
    // The leaf starts without a number, so the singular can only have been derived from the limit
    // on its possible numbers.
    std::unique_ptr<CParseTree> leaf(Leaf(kKot, ID_NOUN, ID_PRED, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_SING}}));
    generator.TransformLeaf(leaf.get());
    EXPECT_EQ(leaf->GetMorphValue(ID_NUMBER), ID_F_SING);
}

TEST_F(PolGenLeafTest, NumeralGenders) {
    struct Row {
        const char* name;
        int lexeme;
        int category;
        int caseValue;
        int gender;        // 0: masculine personal
        bool withNoun;
        int expected;      // 0: masculine personal, -1: non-masculine-personal
    };
    // The words for two and both keep a feminine only in the nominative and accusative, where
    // Polish has a separate form such as "dwie". In other cases the feminine falls together with
    // the non-personal gender. Their rule needs a noun beside them, while kPiec changes without
    // one. Ordinals agree like adjectives and are left alone.
    const Row rows[] = {
        {"dwa feminine nominative stays feminine", kDwa, ID_NUM, ID_F_NOM, ID_F_FEM, true, ID_F_FEM},
        {"dwa feminine accusative stays feminine", kDwa, ID_NUM, ID_F_ACC, ID_F_FEM, true, ID_F_FEM},
        {"dwa feminine genitive is non-personal", kDwa, ID_NUM, ID_F_GEN, ID_F_FEM, true, -1},
        {"dwa masculine personal genitive stays", kDwa, ID_NUM, ID_F_GEN, 0, true, 0},
        {"obu neuter is non-personal", kObu, ID_NUM, ID_F_NOM, ID_F_NEUT, true, -1},
        {"dwa without a noun keeps its gender", kDwa, ID_NUM, ID_F_GEN, ID_F_FEM, false, ID_F_FEM},
        {"other cardinal feminine is non-personal", kPiec, ID_NUM, ID_F_NOM, ID_F_FEM, false, -1},
        {"other cardinal masculine personal stays", kPiec, ID_NUM, ID_F_NOM, 0, false, 0},
        {"ordinal keeps its gender", kPierwszy, ID_ORD_NUM, ID_F_NOM, ID_F_FEM, false, ID_F_FEM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int gender = row.gender ? row.gender : Id("F-MOS");
        // The table marks the two personal genders with 0 and -1 because their ids are looked up
        // by name. They are turned into real ids here, and any other value is used as it stands.
        const int expected = row.expected == 0 ? Id("F-MOS") : row.expected == -1 ? Id("F-NMOS") : row.expected;
        CParseTree* numeral = Leaf(row.lexeme, row.category, ID_DETERM, {{ID_CASE, row.caseValue}, {ID_GENDER, gender}});
        std::unique_ptr<CParseTree> phrase(Node(ID_NP, ID_SUBJ, {}, {numeral}));
        // The noun is appended after the numeral, in the same phrase.
        if (row.withNoun) phrase->InsertChild(Leaf(kKot, ID_NOUN, ID_PRED));
        CPolSyntGenerator generator;
        generator.TransformLeaf(numeral);
        EXPECT_EQ(numeral->GetMorphValue(ID_GENDER), expected);
    }
}

TEST_F(PolGenLeafTest, NegatedVerbalNounGetsNie) {
    CPolSyntGenerator generator;
    CParseTree* noun = Leaf(kKot, ID_ODS_NOUN, ID_OBJ, {{ID_NEG, ID_F_NEG_Y}, {ID_CASE, ID_F_GEN}});
    std::unique_ptr<CParseTree> root(Node(ID_VP, ID_PRED, {}, {Leaf(kChciec, ID_VERB, ID_PRED), noun}));
    // The word is expanded in place: its own node becomes the phrase, and the word moves into a
    // new child. The caller's pointer, the role and the position under the parent therefore stay
    // valid, as the next checks show.
    EXPECT_EQ(generator.TransformLeaf(noun), noun);
    EXPECT_EQ(noun->GetCategory(), ID_NP);
    EXPECT_EQ(noun->GetSyntRole(), ID_OBJ);
    EXPECT_EQ(root->GetChildIndex(noun), 1);
    // Fatal, because both children are read by index right after this.
    ASSERT_EQ(noun->GetChildCount(), 2);
    CParseTree* nie = noun->GetChildren()[0];
    CParseTree* copy = noun->GetChildren()[1];
    EXPECT_EQ(nie->GetLexemeId(), kNie);
    EXPECT_EQ(nie->GetSyntRole(), ID_MOD);
    EXPECT_EQ(copy->GetCategory(), ID_ODS_NOUN);
    EXPECT_EQ(copy->GetLexemeId(), kKot);
    // The case has to travel to the copy, since that is now the leaf from which the noun is
    // written.
    EXPECT_EQ(copy->GetMorphValue(ID_CASE), ID_F_GEN);
}

TEST_F(PolGenLeafTest, NegatedVerbalNounWithoutNie) {
    struct Row {
        const char* name;
        bool previousNie;
        bool negated;
    };
    // The first row has the negation attribute but also the word in front of it, so a second one
    // must not appear. The second row lacks the attribute. In both the node has to stay a leaf
    // with its own category.
    const Row rows[] = {{"already preceded by nie", true, true}, {"not negated", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        CParseTree* noun = Leaf(kKot, ID_ODS_NOUN, ID_OBJ, {{ID_NEG, row.negated ? ID_F_NEG_Y : ID_F_NEG_N}});
        std::unique_ptr<CParseTree> root(Node(ID_NP, ID_OBJ));
        if (row.previousNie) root->InsertChild(Leaf(kNie, ID_NEG_ADV, ID_MOD));
        root->InsertChild(noun);
        generator.TransformLeaf(noun);
        EXPECT_TRUE(noun->IsLeaf());
        EXPECT_EQ(noun->GetCategory(), ID_ODS_NOUN);
    }
}

TEST_F(PolGenLeafTest, LexemeReplacements) {
    struct Row {
        const char* name;
        int lexeme;
        Attrs attrs;
        int expected;
    };
    // The last row keeps the low 20 bits of kCzlowiek and replaces the bits above them. It is
    // still expected to become kLudzi, so the comparison cannot rest on the whole id.
    const Row rows[] = {
        {"future of byc", kByc, {{ID_TENSE, ID_F_FUTURE}}, kBedziec},
        {"present of byc", kByc, {{ID_TENSE, ID_F_PRESENT}}, kByc},
        {"plural czlowiek", kCzlowiek, {{ID_NUMBER, ID_F_PLURAL}}, kLudzi},
        {"singular czlowiek", kCzlowiek, {{ID_NUMBER, ID_F_SING}}, kCzlowiek},
        {"plural czlowiek of another language bit pattern", (kCzlowiek & 0xFFFFF) | 0x10300000,
         {{ID_NUMBER, ID_F_PLURAL}}, kLudzi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        // Every row is built as a noun, even those with kByc, so the replacement depends on the
        // lexeme and the attributes and not on the category.
        std::unique_ptr<CParseTree> leaf(Leaf(row.lexeme, ID_NOUN, ID_PRED, row.attrs));
        generator.TransformLeaf(leaf.get());
        EXPECT_EQ(leaf->GetLexemeId(), row.expected);
    }
}

TEST_F(PolGenLeafTest, UnknownReplacementIdentKeepsTheLexeme) {
    // The name is removed before the generator exists, so it never sees a valid id. A failed
    // lookup must leave the old word in place instead of writing an empty lexeme.
    polish->names.erase(CP1250("I-PN-ludzi"));
    CPolSyntGenerator generator;
    std::unique_ptr<CParseTree> leaf(Leaf(kCzlowiek, ID_NOUN, ID_PRED, {{ID_NUMBER, ID_F_PLURAL}}));
    generator.TransformLeaf(leaf.get());
    EXPECT_EQ(leaf->GetLexemeId(), kCzlowiek);
}

// The lexemes the leaf rules compare with are kept between leaves: new data,
// which moves the category epoch, gives them again.
TEST_F(PolGenLeafTest, KeptLexemesFollowANewCategoryEpoch) {
    CPolSyntGenerator generator;
    // Each call makes a new leaf but uses the same generator, because it is the generator that
    // keeps the lexemes between leaves.
    auto futureOf = [&](int lexeme) {
        std::unique_ptr<CParseTree> leaf(Leaf(lexeme, ID_VERB, ID_PRED, {{ID_TENSE, ID_F_FUTURE}}));
        generator.TransformLeaf(leaf.get());
        return leaf->GetLexemeId();
    };
    // The first call makes the generator look up its lexemes, so there are old ones to replace
    // later.
    EXPECT_EQ(futureOf(kByc), kBedziec);
    EXPECT_EQ(futureOf(kMyc), kMyc);
    polish->names[CP1250("I-PV-być")] = kMyc;
    // Changing the name table does not by itself announce new data; the epoch does. Afterwards the
    // roles are swapped: kMyc is taken for the verb być and kByc has become an ordinary word.
    AdvanceCategoryEpoch();
    EXPECT_EQ(futureOf(kMyc), kBedziec);
    EXPECT_EQ(futureOf(kByc), kByc);
}

// A word list the phrase rules test nodes against keeps the ids of its
// idents: new data, which moves the category epoch, gives them again; an
// ident that names nothing matches no node, not even one without a lexeme.
TEST_F(PolGenLeafTest, IdentSetFollowsANewCategoryEpoch) {
    CPolIdentSet set{"I-PV-być", "I-PN-nieznany"};
    // This query comes before the change of data so that the set already holds ids when the epoch
    // moves.
    EXPECT_TRUE(set.Contains(kByc));
    EXPECT_FALSE(set.Contains(kMyc));
    EXPECT_FALSE(set.Contains(0));
    EXPECT_FALSE(set.Contains(1));
    polish->names[CP1250("I-PV-być")] = kMyc;
    AdvanceCategoryEpoch();
    EXPECT_TRUE(set.Contains(kMyc));
    EXPECT_FALSE(set.Contains(kByc));
}

TEST_F(PolGenLeafTest, GenderFixes) {
    struct Row {
        const char* name;
        int lexeme;
        Attrs attrs;
        int expected;   // -1: non-masculine-personal
    };
    // A kTen without a gender falls back to the neuter, but one that has a gender keeps it. For
    // kRok the plural is what matters: the same masculine is kept in the singular and replaced in
    // the plural.
    const Row rows[] = {
        {"ten without gender is neuter", kTen, {}, ID_F_NEUT},
        {"ten with gender keeps it", kTen, {{ID_GENDER, ID_F_FEM}}, ID_F_FEM},
        {"plural rok is non-personal", kRok, {{ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, ID_F_MASC}}, -1},
        {"singular rok keeps its gender", kRok, {{ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_MASC}}, ID_F_MASC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        std::unique_ptr<CParseTree> leaf(Leaf(row.lexeme, ID_NOUN, ID_PRED, row.attrs));
        generator.TransformLeaf(leaf.get());
        EXPECT_EQ(leaf->GetMorphValue(ID_GENDER), row.expected == -1 ? Id("F-NMOS") : row.expected);
    }
}

TEST_F(PolGenLeafTest, ReflexiveVerbGetsSieAfterIt) {
    CPolSyntGenerator generator;
    CParseTree* verb = Leaf(kMyc, ID_VERB, ID_PRED, {{ID_REFL, ID_F_REFL_Y}, {ID_TENSE, ID_F_PAST}});
    std::unique_ptr<CParseTree> root(Node(ID_VP, ID_PRED, {}, {verb}));
    // The leaf turns into a phrase in place, with the verb's copy first and kSie after it. The
    // tense goes along to the copy.
    EXPECT_EQ(generator.TransformLeaf(verb), verb);
    EXPECT_EQ(verb->GetCategory(), ID_TVP);
    ASSERT_EQ(verb->GetChildCount(), 2);
    EXPECT_EQ(verb->GetChildren()[0]->GetLexemeId(), kMyc);
    EXPECT_EQ(verb->GetChildren()[0]->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(verb->GetChildren()[1]->GetLexemeId(), kSie);
    EXPECT_EQ(verb->GetChildren()[1]->GetSyntRole(), ID_MOD);
}

TEST_F(PolGenLeafTest, ReflexiveVerbWithSieAlreadyGetsNoOther) {
    CPolSyntGenerator generator;
    CParseTree* verb = Leaf(kMyc, ID_VERB, ID_PRED, {{ID_REFL, ID_F_REFL_Y}});
    // The particle is a sibling after the verb, which is enough to keep the verb a leaf and the
    // phrase at two children.
    std::unique_ptr<CParseTree> root(Node(ID_VP, ID_PRED, {}, {verb, Leaf(kSie, ID_PART, ID_MOD)}));
    generator.TransformLeaf(verb);
    EXPECT_TRUE(verb->IsLeaf());
    EXPECT_EQ(root->GetChildCount(), 2);
}

TEST_F(PolGenLeafTest, ImpersonalReflexiveStillAppliesBesideAnExistingSie) {
    CPolSyntGenerator generator;
    // Tense, number and person are all set to values other than the expected ones, so each check
    // below proves that the value was overwritten. The impersonal construction is always third
    // person singular, whatever the verb had before.
    CParseTree* verb = Leaf(kMyc, ID_VERB, ID_PRED,
                            {{ID_REFL, ID_F_REFL_Y}, {ID_VB_FORM, ID_F_NNP_FORM}, {Id("NNP-TYPE"), Id("F-REFL-NNP")},
                             {ID_TENSE, ID_F_PAST}, {ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_FIRST_P}});
    std::unique_ptr<CParseTree> root(Node(ID_VP, ID_PRED, {}, {verb, Leaf(kSie, ID_PART, ID_MOD)}));
    generator.TransformLeaf(verb);
    EXPECT_EQ(verb->GetCategory(), ID_TVP);
    ASSERT_EQ(verb->GetChildCount(), 2);
    CParseTree* copy = verb->GetChildren()[0];
    EXPECT_EQ(verb->GetChildren()[1]->GetLexemeId(), kSie);
    // The phrase and the copy inside it both have to carry the new values, or the two levels would
    // disagree about the same verb.
    for (CParseTree* node : {verb, copy}) {
        EXPECT_EQ(node->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        EXPECT_EQ(node->GetMorphValue(ID_TENSE), ID_F_PRESENT);
        EXPECT_EQ(node->GetMorphValue(ID_NUMBER), ID_F_SING);
        EXPECT_EQ(node->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    }
}

TEST_F(PolGenLeafTest, PowinienemPresentBecomesPast) {
    CPolSyntGenerator generator;
    // The forms of this verb are built with past endings even when the meaning is present, so the
    // tense is switched to select them.
    std::unique_ptr<CParseTree> leaf(Leaf(kPowinienem, ID_VERB, ID_PRED, {{ID_TENSE, ID_F_PRESENT}}));
    generator.TransformLeaf(leaf.get());
    EXPECT_EQ(leaf->GetMorphValue(ID_TENSE), ID_F_PAST);
}

TEST_F(PolGenLeafTest, AnalyticComparison) {
    struct Row {
        const char* name;
        int category;
        int grade;
        int gradType;
        int phrase;      // 0: stays a leaf
        int adverb;
    };
    // The comparison is written with a separate adverb when the word is compared or superlative
    // and its grading type is not the inflected one. An adjective gives an ADJP and an adverb an
    // AP. A word in its basic grade needs nothing.
    const Row rows[] = {
        {"comparative adjective", ID_ADJ, ID_F_GR_COMP, ID_F_GRAD_NO, ID_ADJP, kBardziej},
        {"superlative adjective, descriptive grading", ID_ADJ, ID_F_GR_SUP, ID_F_GRAD_DESCR, ID_ADJP, kNajbardziej},
        {"comparative adverb", ID_ADV, ID_F_GR_COMP, ID_F_GRAD_DESCR, ID_AP, kBardziej},
        {"inflected comparative stays synthetic", ID_ADJ, ID_F_GR_COMP, ID_F_GRAD_FLEX, 0, 0},
        {"positive adjective", ID_ADJ, ID_F_GR_REG, ID_F_GRAD_NO, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        CParseTree* word = Leaf(kDobry, row.category, ID_MOD, {{ID_GRADE, row.grade}, {ID_GRAD_TYPE, row.gradType}});
        std::unique_ptr<CParseTree> root(Node(ID_NP, ID_SUBJ, {}, {word, Leaf(kKot, ID_NOUN, ID_PRED)}));
        EXPECT_EQ(generator.TransformLeaf(word), word);
        if (row.phrase == 0) {
            EXPECT_TRUE(word->IsLeaf());
            // The grade has to survive here, since an inflected comparative still needs it for its
            // ending.
            EXPECT_EQ(word->GetMorphValue(ID_GRADE), row.grade);
            continue;
        }
        EXPECT_EQ(word->GetCategory(), row.phrase);
        EXPECT_EQ(root->GetChildIndex(word), 0);
        ASSERT_EQ(word->GetChildCount(), 2);
        EXPECT_EQ(word->GetChildren()[0]->GetLexemeId(), row.adverb);
        EXPECT_EQ(word->GetChildren()[0]->GetSyntRole(), ID_MOD);
        EXPECT_EQ(word->GetChildren()[1]->GetCategory(), row.category);
        // The adverb now expresses the comparison, so the word goes back to its basic grade.
        // Otherwise the comparison would be marked twice.
        EXPECT_EQ(word->GetChildren()[1]->GetMorphValue(ID_GRADE), ID_F_GR_REG);
    }
}

TEST_F(PolGenLeafTest, LockedGradeOfTheCopyIsKept) {
    CPolSyntGenerator generator;
    // The phrase is built just as for an unlocked comparative, but the lock mark keeps the copy
    // from being put back to the basic grade.
    std::unique_ptr<CParseTree> word(
        Leaf(kDobry, ID_ADJ, ID_MOD, {{ID_GRADE, ID_F_GR_COMP | kLockMark}, {ID_GRAD_TYPE, ID_F_GRAD_NO}}));
    generator.TransformLeaf(word.get());
    ASSERT_EQ(word->GetChildCount(), 2);
    EXPECT_EQ(word->GetChildren()[1]->GetMorphValue(ID_GRADE), ID_F_GR_COMP);
}

TEST_F(PolGenLeafTest, CompoundWordIsWrittenWithTheNextWord) {
    FixedWordForms forms("kolorowy");
    CPolSyntGenerator generator;
    // The generator is handed a bare address, so the word forms are declared first and outlive it.
    generator.SetWordFormGenerator(&forms);
    CParseTree* first = Leaf(kDobry, ID_ADJ, ID_MOD);
    first->SetText(CP1250("biało-"));
    // This property marks the word as the first part of a compound. Its text already ends in the
    // hyphen, so joining "biało-" and "kolorowy" needs no separator.
    first->SetIntProperty(ID_COMPOUND_WORD_WITH_RQ, 1);
    CParseTree* next = Leaf(kKot, ID_ADJ, ID_MOD);
    std::unique_ptr<CParseTree> root(Node(ID_NP, ID_SUBJ, {}, {first, next, Leaf(kKot, ID_NOUN, ID_PRED)}));
    generator.TransformLeaf(first);
    EXPECT_TRUE(Gone(first));
    // The joined text is stored in the next word, whose lexeme is cleared so that the text counts
    // as its final form. The first leaf is then no longer needed.
    EXPECT_EQ(next->GetLexemeId(), 0);
    EXPECT_EQ(std::string(next->GetOwnText()), std::string(CP1250("biało-kolorowy")));
}

TEST_F(PolGenLeafTest, CompoundWordLeftAloneWithoutGeneratorOrNextWord) {
    struct Row {
        const char* name;
        bool withGenerator;
        bool withNext;
    };
    // Each row takes away one of the two things the joining needs: something to form the second
    // word, or a second word at all.
    const Row rows[] = {{"no word-form generator", false, true}, {"only leaf of the tree", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FixedWordForms forms("x");
        CPolSyntGenerator generator;
        if (row.withGenerator) generator.SetWordFormGenerator(&forms);
        CParseTree* first = Leaf(kDobry, ID_ADJ, ID_MOD);
        first->SetIntProperty(ID_COMPOUND_WORD_WITH_RQ, 1);
        CParseTree* next = Leaf(kKot, ID_NOUN, ID_PRED);
        std::unique_ptr<CParseTree> root(Node(ID_NP, ID_SUBJ, {}, {first}));
        if (row.withNext) {
            root->InsertChild(next);
        } else {
            // Without a parent nothing else would free this leaf. The pointer dangles from here
            // on, so the check at the end reads it only when the leaf was put into the tree.
            delete next;
        }
        generator.TransformLeaf(first);
        EXPECT_FALSE(Gone(first));
        if (row.withNext) {
            EXPECT_EQ(next->GetLexemeId(), kKot);
        }
    }
}

} // namespace
