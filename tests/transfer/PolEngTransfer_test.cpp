// Polish-to-English transfer: leaf mappings, number fixes, the category
// pass over a tree and the helpers of the rule functions.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngTransferTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polengtransfer_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;

// A plain TEST without the fixture: reading the flag needs no dictionary and no LoadData call,
// only a default-constructed object.
TEST(PolEngTransferStage, StageFlagIsSet) {
    CPolEngTransfer transfer;
    EXPECT_EQ(transfer.GetStageFlag(), 1);
}

// Every source word here maps to its English word inside the transfer; the test adds no dictionary
// entries of its own. A row varies the lexeme, the surface text, a target already chosen by the
// caller (0 for none) or the enclosing phrase, since each of these can decide the result.
TEST_F(PolEngTest, FixedMappingsChooseTheEnglishWord) {
    struct Row {
        const char* name;
        const char* text;
        int lexeme;
        int presetTarget;
        bool underNounPhrase;
        int expected;
    };
    // Rows that look alike differ in one deciding input. "laty" carries the neutral lexeme kOther,
    // so only its text can select kYear, while the udziela row has the meaningless text "x", so
    // only its lexeme can select kGive. With a preset target, moc replaces kHave by kCan, but masz
    // leaves kSo alone and supplies kHave only when the preset is 0.
    const Row rows[] = {
        {"sobie", "sobie", Pol(kSobie), 0, false, Eng(kMe)},
        {"tak", "tak", Pol(kTak), 0, false, Eng(kSo)},
        {"laty by its text", "laty", Pol(kOther), 0, false, Eng(kYear)},
        {"moc overrides a preset target", "moze", Pol(kMoc), Eng(kHave), false, Eng(kCan)},
        {"masz without a target", "masz", Pol(kMasz), 0, false, Eng(kHave)},
        {"masz keeps a preset target", "masz", Pol(kMasz), Eng(kSo), false, Eng(kSo)},
        {"byc", "jest", Pol(kByc), 0, false, Eng(kBe)},
        {"same in a noun phrase", "same", Pol(kSame), 0, true, Eng(kOnly)},
        {"same elsewhere", "same", Pol(kSame), 0, false, Eng(kAlone)},
        {"udziela by its lexicon lookup", "x", Pol(kUdziela), 0, false, Eng(kGive)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The noun phrase is the grandparent of the word, with an adjective phrase in between. The
        // "same" rows therefore need a look past the direct parent: under ID_NP the word becomes
        // kOnly, under ID_SNT it becomes kAlone.
        Tree top(CreateTreeNode(0, row.underNounPhrase ? ID_NP : ID_SNT, 0, nullptr));
        CParseTree* middle = CreateTreeNode(0, ID_ADJP, ID_MOD, top.get());
        CParseTree* leaf = Word(row.text, {{row.lexeme, ID_ADV}}, middle);
        CParseTree* result = transfer.TransferLeafAs(leaf, row.presetTarget);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetLexemeId(), row.expected);
        // The source lexeme must survive the replacement as a property, because GetLexemeId now
        // returns the English word.
        EXPECT_EQ(result->GetPropertyValue(ID_ORIG_ID), row.lexeme);
    }
}

// A mapping may have to correct grammar along with the word. The dative of "sobie" becomes the
// accusative, and "laty" becomes plural even though its reading says singular.
TEST_F(PolEngTest, MappingsSetTheirAttributes) {
    Tree sobie(Word("sobie", {{Pol(kSobie), ID_PER_PRON, {{ID_CASE, ID_F_DAT}}}}));
    transfer.TransferLeafAs(sobie.get(), 0);
    EXPECT_EQ(sobie->GetMorphValue(ID_CASE), ID_F_ACC);

    Tree laty(Word("laty", {{Pol(kOther), ID_NOUN, {{ID_NUMBER, ID_F_SING}}}}));
    transfer.TransferLeafAs(laty.get(), 0);
    EXPECT_EQ(laty->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

// A leaf whose lexeme is already English comes back as the same node, with its lexeme untouched.
// The missing ID_ORIG_ID shows that it was skipped, not translated into itself. A null leaf yields
// null.
TEST_F(PolEngTest, EnglishLeafIsNotTransferredAgain) {
    Tree leaf(Word("so", {{Eng(kSo), ID_ADV}}));
    EXPECT_EQ(transfer.TransferLeaf(leaf.get()), leaf.get());
    EXPECT_EQ(leaf->GetLexemeId(), Eng(kSo));
    EXPECT_EQ(leaf->FindProperty(ID_ORIG_ID), nullptr);
    EXPECT_EQ(transfer.TransferLeaf(nullptr), nullptr);
}

// The genitive is replaced by the nominative only when the noun is also plural.
TEST_F(PolEngTest, PluralGenitiveNounBecomesNominative) {
    dictionary.Add(Pol(kKot), Eng(kCat));
    Tree leaf(Word("kotow", {{Pol(kKot), ID_NOUN, {{ID_NUMBER, ID_F_PLURAL}, {ID_CASE, ID_F_GEN}}}}));
    transfer.TransferLeaf(leaf.get());
    EXPECT_EQ(leaf->GetLexemeId(), Eng(kCat));
    EXPECT_EQ(leaf->GetMorphValue(ID_CASE), ID_F_NOM);

    // Same lexeme and case with only the number changed, so the genitive that remains here shows
    // that the number is part of the condition.
    Tree singular(Word("kota", {{Pol(kKot), ID_NOUN, {{ID_NUMBER, ID_F_SING}, {ID_CASE, ID_F_GEN}}}}));
    transfer.TransferLeaf(singular.get());
    EXPECT_EQ(singular->GetMorphValue(ID_CASE), ID_F_GEN);
}

// The singular forced by an uncountable translation has to climb as far as agreement reaches: from
// the head noun to its phrase, and from a subject phrase to the clause. All three nodes start as
// plural, so each ID_F_SING is a change made by the transfer.
TEST_F(PolEngTest, UncountableNounIsSingularUpToTheSubjectClause) {
    dictionary.Add(Pol(kOther), Eng(kMoney));
    Tree clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
    clause->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, clause.get());
    subject->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    CParseTree* leaf = Word("pieniadze", {{Pol(kOther), ID_NOUN, {{ID_NUMBER, ID_F_PLURAL}}}}, subject);
    // The Word call passes no role, so it is set afterwards and must be in place before the
    // transfer. ID_PRED marks the noun as head of its phrase, which lets the number move up.
    leaf->SetSyntRole(ID_PRED);
    transfer.TransferLeaf(leaf);
    EXPECT_EQ(leaf->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(subject->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(clause->GetMorphValue(ID_NUMBER), ID_F_SING);

    // Not the head: only the word itself.
    Tree object(CreateTreeNode(0, ID_NP, ID_OBJ, nullptr));
    object->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    CParseTree* modifier = Word("pieniadze", {{Pol(kOther), ID_NOUN, {{ID_NUMBER, ID_F_PLURAL}}}}, object.get());
    // With ID_MOD the climb stops at the word: the modifier turns singular while its phrase keeps
    // ID_F_PLURAL.
    modifier->SetSyntRole(ID_MOD);
    transfer.TransferLeaf(modifier);
    EXPECT_EQ(modifier->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(object->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

// The dictionary turns an adjective into the noun kBeauty. The plural the adjective had from
// Polish agreement must not carry over, or the result would read as several beauties.
TEST_F(PolEngTest, AdjectiveTranslatedAsNounIsSingular) {
    dictionary.Add(Pol(kAdjective), Eng(kBeauty));
    Tree leaf(Word("piekne", {{Pol(kAdjective), ID_ADJ, {{ID_NUMBER, ID_F_PLURAL}}}}));
    transfer.TransferLeaf(leaf.get());
    EXPECT_EQ(leaf->GetLexemeId(), Eng(kBeauty));
    EXPECT_EQ(leaf->GetMorphValue(ID_NUMBER), ID_F_SING);
}

// The two leaves take different routes in one pass: kKot is translated through the dictionary
// entry added here, kByc through the fixed mapping. Checking them by index also confirms that word
// order is kept.
TEST_F(PolEngTest, ProcessTreeTransfersEveryLeafAndKeepsDelimiters) {
    dictionary.Add(Pol(kKot), Eng(kCat));
    Tree clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, clause.get());
    CParseTree* cat = Word("kot", {{Pol(kKot), ID_NOUN}}, subject);
    cat->SetSyntRole(ID_PRED);
    CParseTree* verbPhrase = CreateTreeNode(0, ID_VP, ID_PRED, clause.get());
    CParseTree* verb = Word("jest", {{Pol(kByc), ID_VERB}}, verbPhrase);
    verb->SetSyntRole(ID_PRED);
    CParseTree* result = transfer.ProcessTree(clause.get());
    // ProcessTree may return the node it was given. Calling reset() with the pointer already held
    // would delete that node and leave the handle dangling, so ownership is released first and
    // then taken again for the returned root.
    clause.release();
    clause.reset(result);
    ASSERT_NE(result, nullptr);
    std::vector<CParseTree*> leaves;
    result->CollectLeaves(leaves);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0]->GetLexemeId(), Eng(kCat));
    EXPECT_EQ(leaves[1]->GetLexemeId(), Eng(kBe));
    EXPECT_EQ(transfer.ProcessTree(nullptr), nullptr);
}

// Stands in for the phrase pass: every English phrase leaf becomes a VP
// (TENSE past, PERSON third) whose PRED is a clause of the given words.
class PhraseExpandingTransfer : public CPolEngTransfer {
public:
    // The leaves are collected before anything is replaced, so the loop does not walk a changing
    // tree and does not visit the words it inserts.
    CParseTree* TranslatePhrases(CParseTree* tree) override {
        std::vector<CParseTree*> leaves;
        tree->CollectLeaves(leaves);
        for (CParseTree* leaf : leaves) {
            // The mask clears the low 20 bits and compares the rest, so kEnglish | 0x300000 | 7
            // matches whatever its index. The inner parentheses are needed because != binds
            // tighter than &.
            if ((leaf->GetLexemeId() & 0xFFF00000) != (kEnglish | 0x300000)) continue;
            CParseTree* group = CreateTreeNode(Eng(kGive), ID_VP, ID_PRED, nullptr);
            // Tense and person are set on the group alone. Finding them on a word after the pass
            // therefore proves that they were handed down.
            group->SetMorphValue(ID_TENSE, ID_F_PAST);
            group->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
            CParseTree* clause = CreateTreeNode(0, ID_SNT, ID_PRED, group);
            // Exactly one word is the head. With words = 2 the clause gets an ID_PRED and an
            // ID_MOD child, which is enough to keep it from counting as a one-word clause.
            for (size_t i = 0; i < words; ++i)
                CreateTreeNode(Eng(kGive), ID_VERB, i == 0 ? ID_PRED : ID_MOD, clause);
            // The group was created without a parent and joins the tree here. The leaf's parent is
            // used unchecked, so a phrase leaf must not be the root of the tree.
            leaf->GetParent()->ReplaceChild(leaf, group, true);
        }
        return tree;
    }
    // Must be set before ProcessTree runs; at least 1 is needed for the clause to have a head.
    size_t words = 1;
};

TEST_F(PolEngTest, VerbBecomingPhraseEndsUpAsVerbGroup) {
    for (size_t words : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(words);
        PhraseExpandingTransfer phrases;
        phrases.words = words;
        Tree clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
        CreateTreeNode(Eng(kCat), ID_NOUN, ID_SUBJ, clause.get());
        CParseTree* verbPhrase = CreateTreeNode(0, ID_VP, ID_PRED, clause.get());
        CreateTreeNode(kEnglish | 0x300000 | 7, ID_VERB, ID_PRED, verbPhrase);
        CreateTreeNode(Eng(kCat), ID_NOUN, ID_OBJ, verbPhrase);
        CParseTree* result = phrases.ProcessTree(clause.get());
        clause.release();
        clause.reset(result);
        ASSERT_EQ(result->GetChildCount(), 2);
        // Child 0 is the subject and child 1 the verb phrase. Its ID_PRED child stands where the
        // phrase leaf was.
        CParseTree* group = result->GetChildren()[1]->FindChildByRole(ID_PRED);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetCategory(), ID_TVP);
        ASSERT_EQ(group->GetChildCount(), 1);
        CParseTree* child = group->GetChildren()[0];
        if (words == 1) {
            // The one-word clause is flattened into the verb.
            EXPECT_EQ(child->GetCategory(), ID_VERB);
            EXPECT_EQ(child->GetMorphValue(ID_TENSE), ID_F_PAST);
            EXPECT_EQ(child->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
        } else {
            EXPECT_EQ(child->GetCategory(), ID_SNT);
            // A clause of two words stays a clause, so the tense must reach one level deeper, to
            // the head word inside it.
            CParseTree* head = child->FindChildByRole(ID_PRED);
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->GetMorphValue(ID_TENSE), ID_F_PAST);
        }
    }
}

// Records which rule function the dispatch chose.
class RecordingTransfer : public CPolEngTransfer {
public:
    // None of these overrides calls the base class or touches the node. That isolates the choice
    // of rule from its effect, and TransferNode can be expected to return the very node it
    // received.
    CParseTree* TransferSentence(CParseTree* n) override { return Note("sentence", n); }
    CParseTree* TransferNounPhrase(CParseTree* n) override { return Note("noun", n); }
    CParseTree* TransferVerbGroup(CParseTree* n) override { return Note("verb group", n); }
    CParseTree* TransferVerbPhrase(CParseTree* n) override { return Note("verb phrase", n); }
    CParseTree* TransferAdjectivePhrase(CParseTree* n) override { return Note("adjective", n); }
    CParseTree* TransferAdverbPhrase(CParseTree* n) override { return Note("adverb", n); }
    CParseTree* TransferPrepositionalPhrase(CParseTree* n) override { return Note("preposition", n); }
    CParseTree* TransferDeterminerPhrase(CParseTree* n) override { return Note("determiner", n); }
    // Stays empty until a rule function runs, and holds the last one if several do.
    std::string chosen;

private:
    CParseTree* Note(const char* name, CParseTree* node) {
        chosen = name;
        return node;
    }
};

TEST_F(PolEngTest, DispatchByCategory) {
    struct Row {
        const char* name;
        int category;
        const char* expected;   // "" when no rule function runs
    };
    const Row rows[] = {
        {"clause", ID_SNT, "sentence"},          {"noun phrase", ID_NP, "noun"},
        {"verb group", ID_TVP, "verb group"},    {"verb phrase", ID_VP, "verb phrase"},
        {"adjective phrase", ID_ADJP, "adjective"}, {"adverb phrase", ID_AP, "adverb"},
        {"prepositional phrase", ID_PP, "preposition"}, {"determiner phrase", ID_DP, "determiner"},
        {"delimiter", ID_DELIM, ""},             {"other category", ID_ADV, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row, so a name left by the previous category cannot pass for a
        // result of this one.
        RecordingTransfer recording;
        Tree node(CreateTreeNode(0, row.category, 0, nullptr));
        // Gives the node a head word, so that it is an inner node of the tree and not a leaf.
        CreateTreeNode(Eng(kSo), ID_ADV, ID_PRED, node.get());
        EXPECT_EQ(recording.TransferNode(node.get()), node.get());
        EXPECT_EQ(recording.chosen, row.expected);
    }
}

// A failed load is reported by the return value, yet the global language direction must still read
// Polish to English afterwards.
TEST_F(PolEngTest, LoadDataWithoutRectionDataKeepsTheDirection) {
    EXPECT_FALSE(transfer.LoadData());
    EXPECT_EQ(g_languageDirection.source, kPolish);
    EXPECT_EQ(g_languageDirection.target, kEnglish);
}

// An auxiliary without a matching contraction is returned unchanged, so a caller sees that none
// exists by comparing the result with its input. First person singular present of "be" and its
// future are such cases.
TEST_F(PolEngTest, NegativeContractions) {
    struct Row {
        const char* name;
        int auxiliary, tense, number, person, expected;
    };
    // Number and person work together in the present: third person gives kDoesnt in the singular
    // but kDont in the plural, and singular "be" gives kIsnt for the third person but kArent for
    // the second.
    const Row rows[] = {
        {"does not", Eng(kDo), ID_F_PRESENT, ID_F_SING, ID_F_THIRD_P, Eng(kDoesnt)},
        {"do not", Eng(kDo), ID_F_PRESENT, ID_F_PLURAL, ID_F_THIRD_P, Eng(kDont)},
        {"did not", Eng(kDo), ID_F_PAST, ID_F_SING, ID_F_FIRST_P, Eng(kDidnt)},
        {"am not has none", Eng(kBe), ID_F_PRESENT, ID_F_SING, ID_F_FIRST_P, Eng(kBe)},
        {"is not", Eng(kBe), ID_F_PRESENT, ID_F_SING, ID_F_THIRD_P, Eng(kIsnt)},
        {"are not", Eng(kBe), ID_F_PRESENT, ID_F_SING, ID_F_SECOND_P, Eng(kArent)},
        {"was not", Eng(kBe), ID_F_PAST, ID_F_SING, ID_F_THIRD_P, Eng(kWasnt)},
        {"were not", Eng(kBe), ID_F_PAST, ID_F_PLURAL, ID_F_FIRST_P, Eng(kWerent)},
        {"be in the future", Eng(kBe), ID_F_FUTURE, ID_F_SING, ID_F_THIRD_P, Eng(kBe)},
        {"other auxiliary", Eng(kHave), ID_F_PRESENT, ID_F_SING, ID_F_THIRD_P, Eng(kHave)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CPolEngTransfer::GetNegativeContraction(row.auxiliary, row.tense, row.number, row.person),
                  row.expected);
    }
}

TEST_F(PolEngTest, SubjectPronouns) {
    struct Row {
        const char* name;
        int number, person, gender;
        const char* expected;   // null: no pronoun
    };
    // Gender decides only in the third person singular, where 0 yields no pronoun; the plural row
    // is "they" despite its feminine gender. The "she" row adds kLockMark to the gender, so the
    // comparison has to tolerate that extra mark.
    const Row rows[] = {
        {"I", ID_F_SING, ID_F_FIRST_P, 0, "I"},
        {"you singular", ID_F_SING, ID_F_SECOND_P, 0, "you"},
        {"he masculine", ID_F_SING, ID_F_THIRD_P, ID_F_MASC, "he"},
        {"he personal masculine", ID_F_SING, ID_F_THIRD_P, 0x1010001F, "he"},
        {"she", ID_F_SING, ID_F_THIRD_P, ID_F_FEM | kLockMark, "she"},
        {"it", ID_F_SING, ID_F_THIRD_P, ID_F_NEUT, "it"},
        {"third singular without gender", ID_F_SING, ID_F_THIRD_P, 0, nullptr},
        {"we", ID_F_PLURAL, ID_F_FIRST_P, 0, "we"},
        {"you plural", ID_F_PLURAL, ID_F_SECOND_P, 0, "you"},
        {"they", ID_F_PLURAL, ID_F_THIRD_P, ID_F_FEM, "they"},
        {"no number", 0, ID_F_FIRST_P, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The caller owns the returned phrase, and the handle also accepts the null returned when
        // no pronoun fits.
        Tree phrase(transfer.CreateSubjectPronoun(row.number, row.person, row.gender));
        if (!row.expected) {
            EXPECT_EQ(phrase, nullptr);
            continue;
        }
        ASSERT_NE(phrase, nullptr);
        EXPECT_EQ(phrase->GetCategory(), ID_NP);
        EXPECT_TRUE(phrase->HasSyntRole(ID_SUBJ));
        ASSERT_EQ(phrase->GetChildCount(), 1);
        CParseTree* pronoun = phrase->GetChildren()[0];
        EXPECT_EQ(pronoun->GetCategory(), ID_PER_PRON);
        EXPECT_TRUE(pronoun->HasSyntRole(ID_PRED));
        // The text is read from the phrase, not from the pronoun, so the phrase must give the text
        // of its only word.
        EXPECT_EQ(std::string(phrase->GetText()), row.expected);
    }
}

// A reading is removed only if both its category and the attribute value match. Of the three,
// Pol(1) matches; Pol(2) is genitive but a verb, and Pol(3) is a noun but nominative.
TEST_F(PolEngTest, RemoveReadingsKeepsTheLastAndMovesTheCurrent) {
    Tree node(Word("w", {{Pol(1), ID_NOUN, {{ID_CASE, ID_F_GEN}}},
                         {Pol(2), ID_VERB, {{ID_CASE, ID_F_GEN}}},
                         {Pol(3), ID_NOUN, {{ID_CASE, ID_F_NOM}}}}));
    EXPECT_TRUE(CPolEngTransfer::RemoveReadings(node.get(), ID_NOUN, ID_CASE, ID_F_GEN));
    ASSERT_EQ(node->GetSyntForms().size(), 2u);
    // The current reading was the removed Pol(1), so the node must now point at a surviving one,
    // Pol(2).
    EXPECT_EQ(node->GetLexemeId(), Pol(2));
    // Nothing matches any more, and the result tells the caller that no reading was removed.
    EXPECT_FALSE(CPolEngTransfer::RemoveReadings(node.get(), ID_NOUN, ID_CASE, ID_F_GEN));

    // Both readings match, but a node must keep at least one. Pol(1) goes and the last, Pol(4),
    // stays although it meets the condition.
    Tree single(Word("w", {{Pol(1), ID_NOUN, {{ID_CASE, ID_F_GEN}}}, {Pol(4), ID_NOUN, {{ID_CASE, ID_F_GEN}}}}));
    EXPECT_TRUE(CPolEngTransfer::RemoveReadings(single.get(), ID_NOUN, ID_CASE, ID_F_GEN));
    ASSERT_EQ(single->GetSyntForms().size(), 1u);
    EXPECT_EQ(single->GetLexemeId(), Pol(4));
    EXPECT_FALSE(CPolEngTransfer::RemoveReadings(nullptr, ID_NOUN, ID_CASE, ID_F_GEN));
}

// Preposition, noun and determiner must all fit. Each failing row swaps exactly one of them for
// kOther, so no single check can be dropped unnoticed.
TEST_F(PolEngTest, AtThisMomentPhrase) {
    struct Row {
        const char* name;
        int preposition, noun, determiner;
        bool expected;
    };
    const Row rows[] = {
        {"w tej chwili", Pol(kW), Pol(kChwili), Pol(kTej), true},
        {"other preposition", Pol(kOther), Pol(kChwili), Pol(kTej), false},
        {"other noun", Pol(kW), Pol(kOther), Pol(kTej), false},
        {"other determiner", Pol(kW), Pol(kChwili), Pol(kOther), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
        CParseTree* vp = CreateTreeNode(0, ID_VP, ID_PRED, clause.get());
        CreateTreeNode(Pol(kOther), ID_VERB, ID_PRED, vp);
        // The phrase hangs below the verb phrase, two levels under the clause passed in, so
        // looking only at the clause's direct children would miss it.
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, vp);
        CreateTreeNode(row.preposition, ID_PREP, ID_PRED, pp);
        // The phrase node carries the same lexeme as its head noun, and the determiner phrase
        // below does likewise, so the ids agree whether they are read from the phrase or from its
        // head.
        CParseTree* np = CreateTreeNode(row.noun, ID_NP, ID_MOD, pp);
        CreateTreeNode(row.noun, ID_NOUN, ID_PRED, np);
        CParseTree* dp = CreateTreeNode(row.determiner, ID_DP, ID_DETERM, np);
        CreateTreeNode(row.determiner, ID_DET0, ID_PRED, dp);
        EXPECT_EQ(CPolEngTransfer::HasAtThisMomentPhrase(clause.get()), row.expected);
    }
    EXPECT_FALSE(CPolEngTransfer::HasAtThisMomentPhrase(nullptr));
}

// A base is returned only for a Polish word that has one and lacks a translation; otherwise the
// result is 0.
TEST_F(PolEngTest, UntranslatedBase) {
    // The base table works with bare indices, while the result is a full id: kAdjective leads to
    // kKot, and the caller receives Pol(kKot).
    polish->baseLexicon.bases[kAdjective] = kKot;
    dictionary.Add(Pol(kTak), Eng(kSo));
    struct Row {
        const char* name;
        int lexeme, expected;
    };
    // The English and phrase rows reuse the index kAdjective, which does have a base. Their 0
    // therefore comes from the kind of id and not from an empty table entry.
    const Row rows[] = {
        {"derived word without translation", Pol(kAdjective), Pol(kKot)},
        {"translated word", Pol(kTak), 0},
        {"no base", Pol(kOther), 0},
        {"English lexeme", Eng(kAdjective), 0},
        {"phrase id", PolPhrase(kAdjective), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transfer.GetUntranslatedBase(row.lexeme), row.expected);
    }
}

} // namespace
