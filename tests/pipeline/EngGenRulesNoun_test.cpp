// Tests of the English noun-phrase, article and modifier rules.
#include "fixtures/pipeline/EngGenRulesTestKit.h"

#include <memory>

using namespace engrules_kit;
using Tree = std::unique_ptr<CParseTree>;
using Texts = std::vector<std::string>;

namespace {

using EngGenRulesNoun = EngGenRulesTest;

// The number sits on the noun phrase while countability sits on the head leaf. The article tests
// must supply both for a plain noun to get an indefinite article.
const Attributes kSingular{{ID_NUMBER, ID_F_SING}};

TEST_F(EngGenRulesNoun, IndefiniteArticleFollowsFirstWord) {
    struct Row {
        const char* name;
        const char* word;
        int lexeme;
        int article;   // 0: an article node without a word
    } rows[] = {
        {"vowel", "apple", 0, kArtAn},
        {"capital vowel", "Egg", 0, kArtAn},
        {"u as a consonant", "university", 0, kArtAn},
        {"hour", "hour", 0, kArtAn},
        {"hour and more", "hourglass", 0, kArtAn},
        {"capital hour", "Hour", 0, kArtA},
        {"consonant", "book", 0, kArtA},
        {"honour", "honour", kHonour, kArtAn},
        {"H-bomb", "H-bomb", kHBomb, kArtAn},
        {"one letter", "x", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A zero lexeme leaves the leaf with its text alone, so those rows check the choice made
        // from spelling. The rows with a lexeme check nouns that are recognised by their
        // dictionary entry instead.
        Tree np(Phrase(ID_NP, ID_OBJ, kSingular,
                       {Leaf(row.word, ID_NOUN, ID_PRED, row.lexeme ? Eng(row.lexeme) : 0, {{ID_COUNT, ID_F_COUNT_Y}})}));
        generator.ChooseArticle(np.get());
        // ChooseArticle changes the phrase in place, so one leaf must have become two children.
        // ASSERT ends the whole test here, because the next line would index a child that might
        // not be there, and the remaining rows are then not run.
        ASSERT_EQ(np->GetChildCount(), 2);
        CParseTree* article = np->GetChildren()[0];
        EXPECT_EQ(article->GetCategory(), ID_IN_ART);
        EXPECT_EQ(article->GetSyntRole(), ID_DETERM);
        // The one-letter row still gets an article node, so its child count is 2 like the others,
        // but the node's lexeme is 0 and only this check tells it apart.
        EXPECT_EQ(article->GetLexemeId(), row.article ? Eng(row.article) : 0);
    }
}

TEST_F(EngGenRulesNoun, NoArticleInsideNounPhraseOrWithDeterminer) {
    // The inner phrase is singular with a countable head, which would normally earn an article.
    // The noun phrase above it is what stops the rule, so the call must go to the inner phrase
    // while it is still attached to its parent.
    Tree outer(Phrase(ID_NP, ID_OBJ, {},
                      {Phrase(ID_NP, ID_MOD, kSingular, {Leaf("book", ID_NOUN, ID_PRED, 0, {{ID_COUNT, ID_F_COUNT_Y}})})}));
    generator.ChooseArticle(outer->GetChildren()[0]);
    EXPECT_EQ(outer->GetChildren()[0]->GetChildCount(), 1);

    // Same singular countable noun, now with a determiner phrase before it. The count must stay at
    // 2, the determiner and the noun.
    Tree withDet(Phrase(ID_NP, ID_OBJ, kSingular,
                        {Phrase(ID_DP, ID_DET, {}, {Leaf("this", ID_DET, ID_PRED)}),
                         Leaf("book", ID_NOUN, ID_PRED, 0, {{ID_COUNT, ID_F_COUNT_Y}})}));
    generator.ChooseArticle(withDet.get());
    EXPECT_EQ(withDet->GetChildCount(), 2);
}

TEST_F(EngGenRulesNoun, UniqueNounsTakeTheOnlyAfterLoad) {
    // Each call builds a new tree because ChooseArticle edits the one it is given. The phrase has
    // no number and no countability, unlike the phrases in the indefinite article rows, and the
    // lexeme is set on both phrase and leaf.
    auto sun = [] { return Phrase(ID_NP, ID_OBJ, {}, {Leaf("sun", ID_NOUN0, ID_PRED, Eng(kSun))}, Eng(kSun)); };
    Tree before(sun());
    generator.ChooseArticle(before.get());
    EXPECT_EQ(before->GetChildCount(), 1);

    // The unique nouns become known to the generator through Load. An identical phrase gets
    // nothing before this call and a determiner after it.
    ASSERT_TRUE(generator.Load());
    Tree after(sun());
    generator.ChooseArticle(after.get());
    ASSERT_EQ(after->GetChildCount(), 2);
    CParseTree* determiner = after->GetChildren()[0];
    // This determiner is a phrase with the word in a leaf below it, so the text is read one level
    // down. The indefinite article is checked differently, by the lexeme of the inserted node
    // itself.
    EXPECT_EQ(determiner->GetCategory(), ID_DET0);
    ASSERT_EQ(determiner->GetChildCount(), 1);
    EXPECT_EQ(std::string(determiner->GetChildren()[0]->GetText()), "the");
}

TEST_F(EngGenRulesNoun, WhRelativeClauseTakesTheInSingular) {
    for (int number : {ID_F_SING, ID_F_PLURAL}) {
        SCOPED_TRACE(number);
        // The head leaf has no countability here, so the article has to come from the relative
        // clause, whose first child carries the ID_WH mark.
        Tree np(Phrase(ID_NP, ID_OBJ, {{ID_NUMBER, number}},
                       {Leaf("man", ID_NOUN, ID_PRED),
                        Phrase(ID_SNT, ID_MOD, {}, {Leaf("who", ID_NP, ID_SUBJ, 0, {{ID_WH, ID_F_WH_Y}})})}));
        generator.ChooseArticle(np.get());
        // Noun and clause make 2 children. The singular phrase gains an article and ends with 3,
        // while the plural one stays at 2.
        EXPECT_EQ(np->GetChildCount(), number == ID_F_SING ? 3 : 2);
    }
}

// S { NP/SUBJ { NOUN0/PRED word }, PP/MOD { PREP/PRED of, NP } }
CParseTree* ClauseWithOf(CParseTree* subject) {
    // The "of" phrase is a sister of the subject, not a child of it. The caller owns the returned
    // root and wraps only that in a Tree, while keeping a plain pointer to the subject.
    return Phrase(ID_SNT, ID_PRED, {},
                  {subject, Phrase(ID_PP, ID_MOD, {},
                                   {Leaf("of", ID_PREP, ID_PRED, Eng(kOf)), Leaf("town", ID_NP, ID_MOD)})});
}

TEST_F(EngGenRulesNoun, TheBeforeNounOfClauseWithOf) {
    struct Row {
        const char* name;
        int lexeme;
        Attributes attributes;
        Texts expected;
    } rows[] = {
        // An "of" phrase elsewhere in the clause says nothing of this noun.
        {"plain noun", 0, {}, {"side"}},
        {"time concept", Eng(kWeek), {}, {"side"}},
        // The subject is known from context: one "the", no "a" besides.
        {"countable singular subject gets only one article", 0, {{ID_NUMBER, ID_F_SING}}, {"the", "side"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* subject = Phrase(ID_NP, ID_SUBJ, row.attributes,
                                     {Leaf("side", ID_NOUN0, ID_PRED, row.lexeme, {{ID_COUNT, ID_F_COUNT_Y}})});
        Tree s(ClauseWithOf(subject));
        // The rule is called on the subject but depends on its surroundings, so the clause has to
        // be built around it first.
        generator.ChooseArticle(subject);
        // Comparing the full list of child texts, not just the first, is what catches a second
        // article: the singular row must give exactly "the", "side".
        EXPECT_EQ(ChildTexts(subject), row.expected);
    }

    // Its own "of" phrase makes it definite: "the side of the town".
    CParseTree* own = Phrase(ID_NP, ID_SUBJ, {},
                             {Leaf("side", ID_NOUN0, ID_PRED, 0, {{ID_COUNT, ID_F_COUNT_Y}}),
                              Phrase(ID_PP, ID_MOD, {}, {Leaf("of", ID_PREP, ID_PRED, Eng(kOf)), Leaf("town", ID_NP, ID_MOD)})});
    // This clause has no "of" phrase beside the subject. Compared with the plain noun row above,
    // only the place of that phrase differs, so "the" must come from the one inside the noun
    // phrase.
    Tree ownOf(Phrase(ID_SNT, ID_PRED, {}, {own}));
    generator.ChooseArticle(own);
    EXPECT_EQ(std::string(own->GetChildren()[0]->GetText()), "the");

    // Control case: with no "of" phrase anywhere and no number, the noun stays alone in its
    // phrase.
    Tree noOf(Phrase(ID_SNT, ID_PRED, {}, {Phrase(ID_NP, ID_SUBJ, {}, {Leaf("side", ID_NOUN0, ID_PRED)})}));
    generator.ChooseArticle(noOf->GetChildren()[0]);
    EXPECT_EQ(noOf->GetChildren()[0]->GetChildCount(), 1);
}

TEST_F(EngGenRulesNoun, AdjectivePhrasesMoveBeforeNoun) {
    Tree np(Phrase(ID_NP, ID_OBJ, {},
                   {Leaf("house", ID_NOUN, ID_PRED), Phrase(ID_ADJP, ID_MOD, {}, {}), Phrase(ID_ADJP, ID_MOD, {}, {})}));
    // The adjective phrases were built without children, so their words are set directly on them.
    // This gives ChildTexts something to tell the two apart by.
    np->GetChildren()[1]->SetText("big");
    np->GetChildren()[2]->SetText("red");
    generator.TransformNounPhrase(np.get());
    // The adjectives keep their own order. Moving each one to the front in turn would give "red",
    // "big", "house" instead.
    EXPECT_EQ(ChildTexts(np.get()), (Texts{"big", "red", "house"}));
}

TEST_F(EngGenRulesNoun, StrayOfRemovedButPhraseWithObjectKept) {
    Tree np(Phrase(ID_NP, ID_OBJ, {},
                   {Leaf("cup", ID_NOUN, ID_PRED),
                    Phrase(ID_PP, ID_MOD, {}, {Leaf("of", ID_PREP, ID_PRED, Eng(kOf))}, Eng(kOf)),
                    Phrase(ID_PP, ID_MOD, {}, {Leaf("of", ID_PREP, ID_PRED, Eng(kOf)), Leaf("tea", ID_NP, ID_MOD)},
                           Eng(kOf))}));
    generator.TransformNounPhrase(np.get());
    ASSERT_EQ(np->GetChildCount(), 2);
    // A count of 2 would also hold if the wrong phrase had been removed. Two children in the
    // survivor prove it is the one with "tea" as its object.
    EXPECT_EQ(np->GetChildren()[1]->GetChildCount(), 2);
}

TEST_F(EngGenRulesNoun, CasesMappedToAccusative) {
    struct Row {
        const char* name;
        int nounCase;
        int headCategory;
        int expected;
    } rows[] = {
        {"dative", ID_F_DAT, ID_NOUN, ID_F_ACC},
        {"instrumental", ID_F_INSTR, ID_NOUN, ID_F_ACC},
        {"genitive pronoun", ID_F_GEN, ID_PER_PRON, ID_F_ACC},
        {"genitive noun", ID_F_GEN, ID_NOUN, ID_F_GEN},
        {"nominative", ID_F_NOM, ID_NOUN, ID_F_NOM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree np(Phrase(ID_NP, ID_OBJ, {{ID_CASE, row.nounCase}}, {Leaf("x", row.headCategory, ID_PRED)}));
        generator.TransformNounPhrase(np.get());
        EXPECT_EQ(np->GetMorphValue(ID_CASE), row.expected);
        // The head gets a case only when the rule changes it. For a dative, phrase and head both
        // end as accusative; for a genitive noun the phrase keeps its genitive and the head, built
        // without a case, still reads 0.
        EXPECT_EQ(np->GetChildren().back()->GetMorphValue(ID_CASE), row.nounCase == row.expected ? 0 : row.expected);
    }
}

TEST_F(EngGenRulesNoun, GradingWordsOfAdjectivesAndAdverbs) {
    const Attributes supDescr{{ID_GRADE, ID_F_GR_SUP}, {ID_GRAD_TYPE, ID_F_GRAD_DESCR}};
    const Attributes supFlex{{ID_GRADE, ID_F_GR_SUP}, {ID_GRAD_TYPE, ID_F_GRAD_FLEX}};
    const Attributes compDescr{{ID_GRADE, ID_F_GR_COMP}, {ID_GRAD_TYPE, ID_F_GRAD_DESCR}};
    struct Row {
        const char* name;
        int category;
        Attributes grade;
        bool npHasThe;
        Texts expected;
    } rows[] = {
        {"superlative descriptive", ID_ADJP, supDescr, false, {"the", "most", "w"}},
        {"superlative inflected", ID_ADJP, supFlex, false, {"the", "w"}},
        {"comparative descriptive", ID_ADJP, compDescr, false, {"more", "w"}},
        {"superlative, noun phrase has the", ID_ADJP, supDescr, true, {"most", "w"}},
        {"adverb, noun phrase has the", ID_AP, supFlex, true, {"the", "w"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The grade is given on the head leaf, not on the phrase, so the rule has to look down to
        // find it.
        CParseTree* phrase = Phrase(row.category, ID_MOD, {}, {Leaf("w", ID_ADJ, ID_PRED, 0, row.grade)});
        Tree np(Phrase(ID_NP, ID_OBJ, {}, {phrase, Leaf("house", ID_NOUN, ID_PRED)}));
        // Puts "the" beside the graded phrase, not inside it. An adjective phrase then leaves out
        // its own "the", giving "most", "w", whereas an adverb phrase still adds one.
        if (row.npHasThe) np->InsertChild(Leaf("the", ID_DEF_ART, ID_MOD), 0);
        if (row.category == ID_ADJP)
            generator.TransformAdjectivePhrase(phrase);
        else
            generator.TransformAdverbPhrase(phrase);
        EXPECT_EQ(ChildTexts(phrase), row.expected);
    }
    // With no noun phrase above it there is no other article to find, so the adjective phrase
    // supplies "the" itself.
    Tree alone(Phrase(ID_ADJP, ID_PRED, {}, {Leaf("w", ID_ADJ, ID_PRED, 0, supFlex)}));
    generator.TransformAdjectivePhrase(alone.get());
    EXPECT_EQ(ChildTexts(alone.get()), (Texts{"the", "w"}));
}

TEST_F(EngGenRulesNoun, DaysOfTheWeekTakeOn) {
    struct Row {
        const char* name;
        int object;
        int expected;
    } rows[] = {{"Monday", kMonday, kOn}, {"Sunday", kSunday, kOn}, {"other noun", kBook, kOf}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The object's lexeme is given on the noun phrase rather than on its leaf. The preposition
        // has the text "in" but the lexeme kOf, so a change to either can be seen separately.
        Tree pp(Phrase(ID_PP, ID_MOD, {},
                       {Leaf("in", ID_PREP, ID_PRED, Eng(kOf)),
                        Phrase(ID_NP, ID_MOD, {}, {Leaf("d", ID_PN, ID_PRED)}, Eng(row.object))}));
        generator.TransformPrepositionalPhrase(pp.get());
        EXPECT_EQ(pp->GetChildren()[0]->GetLexemeId(), Eng(row.expected));
        // The leaf's own text "in" stays only when the lexeme stays. Once the lexeme becomes kOn,
        // the old word must not remain on the node.
        EXPECT_EQ(std::string(pp->GetChildren()[0]->GetOwnText()), row.expected == kOn ? "" : "in");
    }
}

TEST_F(EngGenRulesNoun, NegativeWordOfDeterminerDroppedInNegatedClause) {
    for (int neg : {ID_F_NEG_Y, ID_F_NEG_N}) {
        SCOPED_TRACE(neg);
        CParseTree* conj = Phrase(ID_CONJ, ID_MOD, {}, {Leaf("not", ID_NEG_ADV, ID_PRED), Leaf("even", ID_ADV, ID_MOD)});
        CParseTree* dp = Phrase(ID_DP, ID_DETERM, {}, {conj});
        // Negation is marked on the clause, two levels above the determiner phrase, so the rule
        // must climb to it. Both loop passes use the same words and differ only in this mark.
        Tree s(Phrase(ID_SNT, ID_PRED, {{ID_NEG, neg}}, {Phrase(ID_NP, ID_OBJ, {}, {dp})}));
        generator.TransformDeterminerPhrase(dp);
        EXPECT_EQ(conj->GetChildCount(), neg == ID_F_NEG_Y ? 1 : 2);
    }
}

} // namespace
