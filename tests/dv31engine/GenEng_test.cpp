// Tests of the edition 3.1 English generator rules: articles, gerunds, superlatives, clauses.
#include "fixtures/pipeline/EngGenRulesTestKit.h"

#include "EngSyntGeneratorRules.h"
#include "gen/EngSyntGenerator31.h"

#include <memory>

using namespace engrules_kit;

namespace {

// These lexemes add to the kit's own. kIfConj differs from the kit's kIf so that the conjunction
// and the complementiser "if" can be told apart by id.
enum MoreLexemes { kHour = 60, kEgg, kSee, kSwim, kGo, kIfConj, kBook31 };

class GenEngTest : public EngGenRulesTest {
protected:
    void SetUp() override {
        // The base has to run first, since the lines below add to the identifiers of its english
        // module.
        EngGenRulesTest::SetUp();
        english->idents["I-ENOUN0_hour"] = Eng(kHour);
        english->idents["I-EVERB_see"] = Eng(kSee);
        english->idents["I-ECONJ0_if"] = Eng(kIfConj);
    }
    // As a member this generator is constructed before SetUp registers the identifiers, so its
    // rules must get them when they run.
    Edition31::CEngSyntGenerator generator31;
};

// "Egg" takes "an" although its vowel is a capital, and "hour" takes it through its registered
// lexeme. "honour" gets "a" like a plain consonant. For a single letter the article node is still
// inserted, but with lexeme 0.
TEST_F(GenEngTest, IndefiniteArticleChoice) {
    struct Row {
        const char* name;
        const char* text;
        int lexeme;
        int expected;   // lexeme of the article, 0 for none
    };
    const Row rows[] = {{"vowel", "Egg", Eng(kEgg), Eng(kArtAn)},
                        {"hour by its lexeme", "hour", Eng(kHour), Eng(kArtAn)},
                        {"honour", "honour", Eng(kHonour), Eng(kArtA)},
                        {"consonant", "book", Eng(kBook31), Eng(kArtA)},
                        {"one letter", "x", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> np(Phrase(ID_NP, ID_OBJ, {}, {Leaf(row.text, ID_NOUN, ID_PRED, row.lexeme)}));
        generator31.InsertIndefiniteArticle(np.get());
        CParseTree* article = np->GetChildren().front();
        EXPECT_EQ(article->GetCategory(), ID_IN_ART);
        EXPECT_EQ(article->GetSyntRole(), ID_DETERM);
        EXPECT_EQ(article->GetLexemeId(), row.expected);
    }
}

TEST_F(GenEngTest, NounPhraseUsesTheEditionsArticle) {
    CParseTree* noun = Leaf("honour", ID_NOUN, ID_PRED, Eng(kHonour), {{ID_COUNT, ID_F_COUNT_Y}});
    std::unique_ptr<CParseTree> np(Phrase(ID_NP, ID_OBJ, {{ID_NUMBER, ID_F_SING}}, {noun}));
    // Ownership of the phrase moves into the sentence here, so phrase below is only borrowed from
    // s.
    std::unique_ptr<CParseTree> s(Phrase(ID_SNT, ID_PRED, {}, {np.release()}));
    CParseTree* phrase = s->GetChildren().front();
    generator31.TransformNounPhrase(phrase);
    ASSERT_EQ(phrase->GetChildren().size(), 2u);
    // The noun is countable and singular without a determiner, so an article is added. "honour" is
    // used because the direct test above ties it to kArtA.
    EXPECT_EQ(phrase->GetChildren().front()->GetLexemeId(), Eng(kArtA));
}

// After "like" the infinitive turns into a gerund and keeps the verb as its only child. Under
// "would", or after a verb such as "see", it stays an infinitive and gets "to" in front, which
// makes two children.
TEST_F(GenEngTest, InfinitiveAfterAGoverningVerb) {
    struct Row {
        const char* name;
        int governing;
        bool underWould;
        bool gerund;
    };
    const Row rows[] = {{"like", Eng(kLike), false, true},
                        {"would like", Eng(kLike), true, false},
                        {"see", Eng(kSee), false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* verb = Leaf("swim", ID_VERB, ID_PRED, Eng(kSwim));
        CParseTree* infinitive = Phrase(ID_VP, ID_OBJ, {{ID_VB_FORM, ID_F_INF_FORM}}, {verb});
        // The text is "like" in every row, even the one for "see", so the rule has to decide by
        // the lexeme.
        CParseTree* head = Leaf("like", ID_VERB, ID_PRED, row.governing);
        // With "would" the governing verb sits one level deeper, in a phrase of its own, and the
        // rule must still find it there.
        CParseTree* governingVerb = row.underWould
                                        ? Phrase(ID_TVP, ID_PRED, {}, {Leaf("would", ID_MODAL, ID_MOD, Eng(kWould)), head})
                                        : head;
        std::unique_ptr<CParseTree> governing(Phrase(ID_VP, ID_PRED, {}, {governingVerb, infinitive}));
        // The rule is called on the infinitive alone but depends on the verb beside it, so the
        // whole tree has to be linked up first.
        generator31.TransformVerbPhrase(infinitive);
        EXPECT_EQ(infinitive->GetMorphValue(ID_VB_FORM) == engrules::kEngGerForm, row.gerund);
        EXPECT_EQ(infinitive->GetChildren().size(), row.gerund ? 1u : 2u);
        if (!row.gerund) {
            EXPECT_STREQ(static_cast<const char*>(infinitive->GetChildren().front()->GetText()), "to");
        }
    }
}

TEST_F(GenEngTest, SuperlativeGetsTheOnlyOnce) {
    struct Row {
        const char* name;
        // The article is looked for in the enclosing noun phrase. If "the" is already there, the
        // adjective phrase keeps its one child; otherwise it gets its own "the" before "big" and
        // has two.
        bool nounPhraseHasThe;
        size_t children;
    };
    const Row rows[] = {{"no the yet", false, 2}, {"the already a modifier", true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* adjp = Phrase(ID_ADJP, ID_MOD, {}, {Leaf("big", ID_ADJ, ID_PRED, 0, {{ID_GRADE, ID_F_GR_SUP}})});
        std::unique_ptr<CParseTree> np(Phrase(ID_NP, ID_OBJ, {}, {adjp, Leaf("book", ID_NOUN, ID_PRED, Eng(kBook))}));
        // This has to happen before the transformation, which decides by what the noun phrase
        // holds at that moment.
        if (row.nounPhraseHasThe) np->InsertChild(Leaf("the", ID_DEF_ART, ID_MOD), 0);
        generator31.TransformAdjectivePhrase(adjp);
        EXPECT_EQ(adjp->GetChildren().size(), row.children);
        if (row.children == 2) {
            EXPECT_EQ(adjp->GetChildren().front()->GetCategory(), ID_DEF_ART);
        }
    }
}

// "will" is dropped after the conjunctions "if" and "when", and the future tense becomes present,
// as in "if it goes". After the complementiser "if" both stay, as in "whether it will go".
TEST_F(GenEngTest, WillGoesAfterIfOnlyAsAConjunction) {
    struct Row {
        const char* name;
        int category;
        int role;
        int lexeme;
        bool removed;
    };
    const Row rows[] = {{"conjunction if", ID_CONJ0, ID_MOD, Eng(kIfConj), true},
                        {"complementiser if", engrules::kEngComp, ID_CONJUNCT, Eng(kIf), false},
                        {"conjunction when", ID_CONJ0, ID_MOD, Eng(kWhen), true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* tensed = Phrase(ID_TVP, ID_PRED, {},
                                    {Leaf("will", ID_MODAL, ID_MOD, Eng(kWill)), Leaf("go", ID_VERB, ID_PRED, Eng(kGo))});
        CParseTree* inner = Phrase(ID_SNT, ID_PRED, {{ID_TENSE, ID_F_FUTURE}},
                                   {Phrase(ID_NP, ID_SUBJ, {}, {Leaf("it", ID_PER_PRON, ID_PRED)}),
                                    Phrase(ID_VP, ID_PRED, {}, {tensed})});
        std::unique_ptr<CParseTree> s(
            Phrase(ID_SNT, ID_MOD, {}, {Leaf("if", row.category, row.role, row.lexeme), inner}));
        // The rule is called on the outer clause, while "will" sits in the verb phrase of the
        // clause nested in it, so the change has to reach down two levels.
        generator31.TransformClause(s.get());
        EXPECT_EQ(tensed->GetChildren().size(), row.removed ? 1u : 2u);
        // The tense must change together with the removal; otherwise a clause without "will" would
        // still be marked as future.
        EXPECT_EQ(inner->GetMorphValue(ID_TENSE) == ID_F_PRESENT, row.removed);
    }
}

// The reflexive verb phrase turns a dative object into a prepositional phrase with "to", while an
// accusative object stays a plain noun phrase.
TEST_F(GenEngTest, DativeObjectOfAReflexiveVerbTakesTo) {
    struct Row {
        const char* name;
        int objectCase;
        bool becomesPP;
    };
    const Row rows[] = {{"dative object", ID_F_DAT, true}, {"accusative object", ID_F_ACC, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* object = Phrase(ID_NP, ID_OBJ, {{ID_CASE, row.objectCase}}, {Leaf("book", ID_NOUN, ID_PRED, Eng(kBook))});
        std::unique_ptr<CParseTree> vp(Phrase(ID_VP, ID_PRED, {{ID_REFL, ID_F_REFL_Y}},
                                              {Phrase(ID_TVP, ID_PRED, {}, {Leaf("go", ID_VERB, ID_PRED, Eng(kGo))}), object}));
        generator31.TransformVerbPhrase(vp.get());
        // The new phrase takes the place of the object, so index 1 is right in both rows.
        CParseTree* second = vp->GetChildren()[1];
        EXPECT_EQ(second->GetCategory() == ID_PP, row.becomesPP);
        if (!row.becomesPP) continue;
        EXPECT_EQ(second->GetSyntRole(), ID_MOD);
        ASSERT_EQ(second->GetChildren().size(), 2u);
        EXPECT_STREQ(static_cast<const char*>(second->GetChildren()[0]->GetText()), "to");
        // The object is the same node, moved under the new phrase and not copied, so pointers to
        // it stay valid; only its role changes to modifier.
        EXPECT_EQ(second->GetChildren()[1], object);
        EXPECT_EQ(object->GetSyntRole(), ID_MOD);
    }
}

} // namespace
