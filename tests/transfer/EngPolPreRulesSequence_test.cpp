// English-to-Polish word-sequence rules: fixed multi-word expressions
// rewritten on the leaf sequence before the structural transfer.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/EngPolPreRulesTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <gtest/gtest.h>

using namespace engpolprerules_kit;

namespace {

using PT = ParseTreeTools;

// Fixture for the rules that ApplyWordSequenceRules runs over a tree. A typical test builds a
// small English tree with Node and Leaf, passes the root to Run, then inspects the same pointers
// or child positions again. The transfer object records the hooks it calls in transfer.calls,
// which Called searches by hook name and node.
class SequenceTest : public EngPolPreRulesTest {
protected:
    // The base set-up comes first, then the dictionary gets its one extra pair. Rules that
    // translate a verb can therefore be checked by looking for kPolishVerb on the leaf.
    void SetUp() override {
        EngPolPreRulesTest::SetUp();
        dictionary.Add(kVerb, kPolishVerb);
    }
    // The ID_IS_HYPHEN property, not the "-" text or the dash category, makes a leaf count as a
    // hyphen. Passing marked as false builds the counterexample for the grouping rule.
    CParseTree* Hyphen(CParseTree* parent, bool marked = true) {
        CParseTree* dash = Leaf("-", ID_DASH, ID_DASH, 0, parent);
        if (marked) PT::AddSimpleProperty(dash, ID_IS_HYPHEN, ID_M_TRUE);
        return dash;
    }
    // The rules must edit the tree in place and hand back the same root, which is why tests may go
    // on using node pointers taken before the call.
    CParseTree* Run(CParseTree* tree) {
        Keep(tree);
        EXPECT_EQ(transfer.ApplyWordSequenceRules(tree), tree);
        return tree;
    }
    // Both the hook name and the node must match, so a hook that ran on another node does not
    // satisfy a test. It says nothing about order or repeats; a test that cares about those reads
    // transfer.calls itself.
    bool Called(const char* hook, CParseTree* node) const {
        for (const auto& [name, n] : transfer.calls)
            if (name == hook && n == node) return true;
        return false;
    }
    // A verb the dictionary translates.
    const int kVerb = kEnglish | 0x200000 | 200;
    // Differs from kVerb only in the language part, so finding this value on a leaf shows that the
    // English lexeme was replaced by its dictionary partner.
    const int kPolishVerb = kPolish | 0x200000 | 200;
};

// Calls the transfer directly, because Run would first pass the null pointer to Keep.
TEST_F(SequenceTest, NullTreeGivesNull) { EXPECT_EQ(transfer.ApplyWordSequenceRules(nullptr), nullptr); }

// "believe so" turns "so" into the fixed Polish text "że tak". The rule depends on where "so"
// hangs: directly under the verb phrase it fires, inside a phrase shared with another word it does
// not.
TEST_F(SequenceTest, BelieveSoBecomesALiteralWord) {
    struct Row {
        const char* name;
        bool soAlone;   // "so" directly in the VP; else in an NP with a second word
    };
    for (const Row& row : std::vector<Row>{{"parent is a verb phrase", true}, {"parent spans two leaves", false}}) {
        SCOPED_TRACE(row.name);
        CParseTree* snt = Node(ID_SNT, 0);
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        Leaf("believe", Id("I-EVERB_believe"), ID_VERB, ID_PRED, vp);
        // In the second row "so" and "much" share a noun phrase, so replacing "so" alone would cut
        // a larger expression apart.
        CParseTree* soParent = row.soAlone ? vp : Node(ID_NP, ID_OBJ, vp);
        CParseTree* so = Leaf("so", Id("I-EADV0_so"), ID_ADV0, ID_MOD, soParent);
        if (!row.soAlone) Leaf("much", 0, ID_ADV0, ID_PRED, soParent);
        Run(snt);
        if (row.soAlone) {
            // Lexeme 0 together with a new text marks a literal word with no dictionary entry
            // behind it. The category stays ID_ADV0, while the role changes from ID_MOD to
            // ID_PRED.
            EXPECT_EQ(so->GetLexemeId(), 0);
            EXPECT_EQ(so->GetText(), CP1250("że tak"));
            EXPECT_EQ(so->GetCategory(), ID_ADV0);
            EXPECT_EQ(so->GetSyntRole(), ID_PRED);
        } else {
            EXPECT_EQ(so->GetLexemeId(), Id("I-EADV0_so"));
        }
    }
}

// "whose" becomes a form of "który" only when it stands loose between two noun phrases. Inside the
// phrase of the noun it determines, it must keep its lexeme 0.
TEST_F(SequenceTest, WhoseLeftOutsideARelativeClauseBecomesKtoregoAfterItsNoun) {
    for (bool insidePhrase : {false, true}) {
        SCOPED_TRACE(insidePhrase ? "whose inside its noun phrase" : "whose alone after the noun");
        CParseTree* snt = Node(ID_SNT, 0);
        Leaf("man", Id("I-ENOUN0_car"), ID_NOUN0, ID_PRED, Node(ID_NP, ID_MOD, snt));
        // When "whose" is loose, the clause itself is its parent and the following noun gets a
        // separate noun phrase. Otherwise one phrase holds both words.
        CParseTree* phrase = insidePhrase ? Node(ID_NP, ID_MOD, snt) : snt;
        CParseTree* whose = Leaf("whose", 0, ID_DET0, ID_MOD, phrase);
        Leaf("brother", Id("I-ENOUN0_car"), ID_NOUN0, ID_PRED, insidePhrase ? phrase : Node(ID_NP, ID_MOD, snt));
        Run(snt);
        if (insidePhrase) {
            EXPECT_EQ(whose->GetLexemeId(), 0);
            continue;
        }
        EXPECT_EQ(whose->GetLexemeId(), Id(CP1250("I-PDETP-który")));
        // The raw value is compared because it includes the 0x400000 bit that the rule sets along
        // with the genitive; a case without that bit fails here.
        EXPECT_EQ(whose->GetMorphValueRaw(ID_CASE), ID_F_GEN | 0x400000);
        EXPECT_NE(whose->FindProperty(ID_ADJUST_DESTINATION), nullptr) << "agrees with the noun before it";
    }
}

// "of the many" becomes "spośród" only if "of" is the first leaf. A single word in front, here
// "some", is enough to block the rule and keep both "of" and "the".
TEST_F(SequenceTest, OfTheManyOnlyAtTheStart) {
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at the start" : "later in the sentence");
        CParseTree* pp = Node(ID_PP, 0);
        if (!atStart) Leaf("some", 0, ID_DET, 0, pp);
        CParseTree* of = Leaf("of", Id("I-EPREP_of"), ID_PREP, ID_PRED, pp);
        CParseTree* np = Node(ID_NP, ID_OBJ, pp);
        CParseTree* the = Leaf("the", Id("I-EART_the"), ID_DET, ID_DETERM, np);
        Leaf("many", Id("I-EADJ0_many"), ID_ADJ, ID_PRED, np);
        Run(pp);
        // The preposition is looked up by position, so the check also holds if the rule puts a new
        // node there. With "some" in front it is child 1, otherwise child 0.
        EXPECT_EQ(pp->GetChildren()[atStart ? 0 : 1]->GetLexemeId(),
                  atStart ? Id(CP1250("I-PPREP-spośród")) : Id("I-EPREP_of"));
        // The article goes only when the rule fires, because "spośród" already covers "of the".
        EXPECT_EQ(Removed(the), atStart);
        (void)of;
    }
}

// "have not got" collapses into one Polish verb with the negation stored as a mark. The tense on
// "have" decides: with ID_F_PAST all three words must survive, with 0 the rule applies.
TEST_F(SequenceTest, HaveNotGotBecomesNegatedMamy) {
    for (int tense : {0, ID_F_PAST}) {
        SCOPED_TRACE(tense ? "past had is left alone" : "present have");
        CParseTree* snt = Node(ID_SNT, 0);
        Leaf("I", 0, ID_PER_PRON, ID_PRED, Node(ID_NP, ID_SUBJ, snt));
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        // This tense value is the only difference between the two passes; the rest of the tree is
        // identical.
        CParseTree* have = Leaf("have", Id("I-EAUX_have"), ID_AUX, ID_MOD, vp, {{ID_TENSE, tense}});
        CParseTree* notWord = Leaf("not", Id("I-EADV_not"), ID_ADV, ID_MOD, vp);
        CParseTree* inner = Node(ID_VP, ID_PRED, vp);
        CParseTree* got =
            Leaf("got", Id("I-EVERB_get"), ID_VERB, ID_PRED, inner, {{ID_VB_FORM, ID_F_PPART_FORM}});
        CParseTree* object = Node(ID_NP, ID_OBJ, inner);
        Leaf("car", Id("I-ENOUN0_car"), ID_NOUN, ID_PRED, object);
        Run(snt);
        if (tense) {
            EXPECT_EQ(have->GetLexemeId(), Id("I-EAUX_have"));
            EXPECT_FALSE(Removed(got));
            EXPECT_FALSE(Removed(notWord));
            continue;
        }
        // Starting from have, not and an inner phrase with got and the object, the outer phrase
        // now opens with "mamy". The two words behind it are marked removed.
        EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), Id("I-PV-mamy"));
        EXPECT_TRUE(Removed(got));
        EXPECT_TRUE(Removed(notWord));
        // With "not" removed, this mark on the outer verb phrase is what still carries the
        // negation.
        EXPECT_EQ(vp->GetMorphValue(ID_NEG), ID_F_NEG_Y);
        EXPECT_TRUE(Removed(inner)) << "the inner verb phrase is dissolved";
        EXPECT_EQ(object->GetParent(), vp) << "the object takes its place";
    }
}

// Without "not", "have got" also becomes "mamy", and the word after "got" decides whether the verb
// is negative. The last row makes sure that the rule fires when no word follows at all.
TEST_F(SequenceTest, HaveGot) {
    struct Row {
        const char* name;
        bool negativeWord;   // "nothing" follows
        bool atEnd;          // nothing follows
    };
    const std::vector<Row> rows = {{"have got nothing", true, false},
                                   {"have got a car", false, false},
                                   {"sentence ends with have got", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* vp = Node(ID_VP, 0);
        CParseTree* have = Leaf("have", Id("I-EAUX_have"), ID_AUX, ID_MOD, vp);
        CParseTree* inner = Node(ID_VP, ID_PRED, vp);
        CParseTree* got =
            Leaf("got", Id("I-EVERB_get"), ID_VERB, ID_PRED, inner, {{ID_VB_FORM, ID_F_PPART_FORM}});
        CParseTree* object = nullptr;
        // In the last row "got" is the final leaf, so the rule has to cope with having no
        // right-hand neighbour to inspect.
        if (!row.atEnd)
            object = Leaf(row.negativeWord ? "nothing" : "car", 0, ID_NOUN, ID_OBJ, inner,
                          {{ID_NEG, row.negativeWord ? ID_F_NEG_Y : 0}});
        Run(vp);
        CParseTree* mamy = vp->GetChildren()[0];
        EXPECT_EQ(mamy->GetLexemeId(), Id("I-PV-mamy"));
        EXPECT_TRUE(Removed(got));
        // The negation is copied from the following word: "nothing" carries ID_F_NEG_Y and passes
        // it to "mamy", while "car" carries 0 and leaves it at 0. Here the mark is read from the
        // verb leaf, not from the phrase.
        EXPECT_EQ(mamy->GetMorphValue(ID_NEG), row.negativeWord ? ID_F_NEG_Y : 0);
        if (object) {
            // The negative word gives its mark to the verb but stays in the sentence, moved up to
            // the outer verb phrase.
            EXPECT_FALSE(Removed(object));
            EXPECT_EQ(object->GetParent(), vp);
        }
        (void)have;
    }
}

// A noun, a marked hyphen and a noun are wrapped in a new noun phrase, so later steps see one
// unit. The four children the, steel, hyphen, mill become two: the article and the group.
TEST_F(SequenceTest, NounHyphenNounIsGrouped) {
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "hyphen" : "dash without the hyphen mark");
        CParseTree* np = Node(ID_NP, 0);
        Leaf("the", 0, ID_DET, ID_DETERM, np);
        CParseTree* first = Leaf("steel", 0, ID_NOUN, 0, np);
        CParseTree* hyphen = Hyphen(np, marked);
        CParseTree* second = Leaf("mill", 0, ID_NOUN, ID_PRED, np);
        Run(np);
        // A plain dash may separate unrelated words, so without the mark all four children stay
        // where they were.
        if (!marked) {
            EXPECT_EQ(np->GetChildCount(), 4);
            continue;
        }
        // This must stop the test on failure, since the next line indexes child 1.
        ASSERT_EQ(np->GetChildCount(), 2);
        CParseTree* group = np->GetChildren()[1];
        EXPECT_EQ(group->GetCategory(), ID_NP);
        // The group inherits ID_PRED from "mill", so the outer phrase still has a head after the
        // nouns moved one level down.
        EXPECT_EQ(group->GetSyntRole(), ID_PRED);
        ASSERT_EQ(group->GetChildCount(), 3);
        EXPECT_EQ(group->GetChildren()[0], first);
        EXPECT_EQ(group->GetChildren()[1], hyphen);
        EXPECT_EQ(group->GetChildren()[2], second);
    }
}

// "fund-raising" becomes a verbal noun followed by its object, the Polish order. The hyphen goes,
// the two words swap places and the former modifier takes the genitive.
TEST_F(SequenceTest, NounHyphenGerundBecomesVerbalNounBeforeGenitive) {
    CParseTree* np = Node(ID_NP, 0);
    CParseTree* fund = Leaf("fund", 0, ID_NOUN, 0, np);
    CParseTree* hyphen = Hyphen(np);
    CParseTree* raising = Leaf("raising", kVerb, ID_VERB, ID_PRED, np, {{ID_VB_FORM, kGerForm}});
    Run(np);
    EXPECT_TRUE(Removed(hyphen));
    // The raw value is needed to see kLock next to the genitive; the rule must set both.
    EXPECT_EQ(fund->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLock);
    // A lower bound is used because a removed leaf may still be listed among the children; only
    // the first two positions matter.
    ASSERT_GE(np->GetChildCount(), 2);
    EXPECT_EQ(np->GetChildren()[0], raising);
    EXPECT_EQ(np->GetChildren()[1], fund);
    EXPECT_EQ(raising->GetLexemeId(), kPolishVerb);
    EXPECT_TRUE(Called("verbal-noun", raising));
}

// A modifier joined by a hyphen to a verb form yields a passive participle, whether the verb was a
// past participle or a gerund. The modifier must end up as an adverb.
TEST_F(SequenceTest, ModifierHyphenParticiple) {
    struct Row {
        const char* name;
        int modifierCategory;
        int verbForm;
    };
    const std::vector<Row> rows = {{"adverb and past participle", ID_ADV, ID_F_PPART_FORM},
                                   {"adjective and gerund", ID_ADJ, kGerForm}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one transfer object, so the hooks recorded for the first row are dropped
        // before the second.
        transfer.calls.clear();
        CParseTree* adjp = Node(ID_ADJP, 0);
        // The word has two readings, the row's category first and the adverb second. In the
        // adjective row the rule must therefore switch readings; in the adverb row the first one
        // already fits.
        CParseTree* well = transferbase_kit::Word("well", {{0, row.modifierCategory}, {0, ID_ADV}}, adjp);
        CParseTree* hyphen = Hyphen(adjp);
        CParseTree* known = Leaf("known", kVerb, ID_VERB, ID_PRED, adjp, {{ID_VB_FORM, row.verbForm}});
        Run(adjp);
        EXPECT_TRUE(Removed(hyphen));
        EXPECT_TRUE(well->IsCategoryA(ID_ADV));
        EXPECT_EQ(known->GetLexemeId(), kPolishVerb);
        EXPECT_TRUE(Called("passive-participle", known));
    }
}

// Here the verb comes first and the noun second, so the rule swaps them as well as dropping the
// hyphen. Even though the verb is a gerund, the hook expected is the passive participle one.
TEST_F(SequenceTest, GerundHyphenNounPutsTheNounFirst) {
    CParseTree* adjp = Node(ID_ADJP, 0);
    CParseTree* verb = Leaf("breaking", kVerb, ID_VERB, ID_PRED, adjp, {{ID_VB_FORM, kGerForm}});
    CParseTree* hyphen = Hyphen(adjp);
    CParseTree* noun = Leaf("news", 0, ID_NOUN, 0, adjp);
    Run(adjp);
    EXPECT_TRUE(Removed(hyphen));
    EXPECT_EQ(adjp->GetChildren()[0], noun);
    EXPECT_EQ(adjp->GetChildren()[1], verb);
    EXPECT_TRUE(Called("passive-participle", verb));
}

// "too" before a closing delimiter becomes "także", and a comma in front of it is dropped. The
// delimiter after it is only a condition and must survive.
TEST_F(SequenceTest, TooBeforeADelimiter) {
    for (bool comma : {true, false}) {
        SCOPED_TRACE(comma ? "comma before too is dropped" : "no comma");
        CParseTree* snt = Node(ID_SNT, 0);
        Leaf("me", 0, ID_PER_PRON, ID_SUBJ, snt);
        CParseTree* before = comma ? Leaf(",", 0, ID_SEP_DELIM, 0, snt) : nullptr;
        Leaf("too", Id("I-EADV0_too"), ID_ADV0, ID_MOD, snt);
        CParseTree* stop = Leaf(".", 0, ID_DELIM, 0, snt);
        Run(snt);
        // The removed comma still occupies child 1, so "too" is child 2 in that pass. Without a
        // comma it is child 1.
        EXPECT_EQ(snt->GetChildren()[comma ? 2 : 1]->GetLexemeId(), Id(CP1250("I-PADV-także")));
        if (before) {
            EXPECT_TRUE(Removed(before));
        }
        EXPECT_FALSE(Removed(stop));
    }
}

// The prepositional phrase turns into a negated participle that modifies the verb. "without" and
// "being" both go, and "seen" carries the whole meaning.
TEST_F(SequenceTest, WithoutBeingSeen) {
    CParseTree* vp = Node(ID_VP, 0);
    CParseTree* left = Leaf("left", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp);
    CParseTree* pp = Node(ID_PP, ID_MOD, vp);
    CParseTree* without = Leaf("without", 0, ID_PREP, ID_PRED, pp);
    CParseTree* inner = Node(ID_VP, ID_OBJ, pp);
    CParseTree* being = Leaf("being", 0, ID_AUX, ID_MOD, inner);
    CParseTree* seen = Leaf("seen", kVerb, ID_VERB, ID_PRED, inner, {{ID_VB_FORM, ID_F_PPART_FORM}});
    Run(vp);
    EXPECT_TRUE(Removed(without));
    EXPECT_TRUE(Removed(being));
    // The modifier is found as the last child, the place the prepositional phrase had, so the test
    // does not care whether that node was relabelled or replaced.
    CParseTree* modifier = vp->GetChildren().back();
    EXPECT_EQ(modifier->GetCategory(), ID_ADJP);
    EXPECT_EQ(modifier->GetSyntRole(), ID_MOD);
    EXPECT_EQ(seen->GetParent(), modifier);
    // The negation of the removed "without" lives on here, locked so that the raw value shows both
    // the mark and kLock.
    EXPECT_EQ(seen->GetMorphValueRaw(ID_NEG), ID_F_NEG_Y | kLock);
    EXPECT_EQ(seen->GetLexemeId(), kPolishVerb);
    // The order of the hooks matters: the verb is made perfective before its participle is formed.
    // The exact count also rules out a repeated call.
    ASSERT_EQ(transfer.calls.size(), 2u);
    EXPECT_EQ(transfer.calls[0].first, "perfective");
    EXPECT_EQ(transfer.calls[1].first, "passive-participle");
    (void)left;
}

// Each row is a flat list of words under one ID_X node, so only word order, lexeme, category and
// form can trigger a rule. One chosen word is compared afterwards.
TEST_F(SequenceTest, SingleWordTranslations) {
    struct Word {
        const char* text;
        const char* ident;   // null: lexeme 0
        int category;
        Attributes attributes;
    };
    struct Row {
        const char* name;
        std::vector<Word> words;
        size_t target;          // index of the word checked
        const char* expected;   // null: unchanged
    };
    // Marks "used" as a past participle, which separates "are used to" from the plain verb "use"
    // in later rows.
    const Attributes ppart = {{ID_VB_FORM, ID_F_PPART_FORM}};
    // Firing rows stand next to near misses. "use for" needs a word after "for"; "as ... as" gives
    // "tak" for the first and "jak" for the second, but not around a noun; "able to" gives "by",
    // while "likely to" stays. "used to" is left alone with "it" as subject and a modal "to".
    const std::vector<Row> rows = {
        {"we are used to",
         {{"we", nullptr, ID_PER_PRON, {}}, {"are", "I-EAUX_be", ID_AUX, {}}, {"used", "I-EVERB_use", ID_VERB, ppart},
          {"to", "I-EPREP_to", ID_PREP, {}}},
         2, CP1250("I-PV-przyzwyczaić")},
        {"it is used to",
         {{"it", "I-EPRON_it", ID_PER_PRON, {}}, {"is", "I-EAUX_be", ID_AUX, {}}, {"used", "I-EVERB_use", ID_VERB, ppart},
          {"to", "I-EMODAL_to", ID_MODAL, {}}},
         2, nullptr},
        {"use for something",
         {{"use", "I-EVERB_use", ID_VERB, {}}, {"for", "I-EPREP_for", ID_PREP, {}}, {"it", nullptr, ID_NOUN, {}}},
         1, "I-PPREP-do"},
        {"use for at the end",
         {{"use", "I-EVERB_use", ID_VERB, {}}, {"for", "I-EPREP_for", ID_PREP, {}}}, 1, nullptr},
        {"as big as",
         {{"as", "I-EPREP_as", ID_PREP, {}}, {"big", nullptr, ID_ADJ, {}}, {"as", "I-ECONJ0_as", ID_CONJ0, {}}}, 0,
         "I-PADVP-tak"},
        {"as soon as: second as",
         {{"as", "I-EADV0_as", ID_ADV0, {}}, {"soon", nullptr, ID_ADV, {}}, {"as", "I-EPREP_as", ID_PREP, {}}}, 2,
         "I-PADVP-jak"},
        {"as a noun as",
         {{"as", "I-EADV0_as", ID_ADV0, {}}, {"dog", nullptr, ID_NOUN, {}}, {"as", "I-EPREP_as", ID_PREP, {}}}, 0,
         nullptr},
        {"able to",
         {{"able", nullptr, ID_ADJ, {}}, {"to", "I-EMODAL_to", ID_MODAL, {}}, {"go", nullptr, ID_VERB, {}}}, 1,
         "I-PCONJ-by"},
        {"likely to",
         {{"likely", "I-EADJ_likely", ID_ADJ, {}}, {"to", "I-EMODAL_to", ID_MODAL, {}}, {"go", nullptr, ID_VERB, {}}},
         1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* x = Node(ID_X, 0);
        for (const Word& w : row.words) Leaf(w.text, w.ident ? Id(w.ident) : 0, w.category, 0, x, w.attributes);
        // Taken before Run, so a row that expects no change compares with the lexeme the word
        // started with.
        const int before = x->GetChildren()[row.target]->GetLexemeId();
        Run(x);
        EXPECT_EQ(x->GetChildren()[row.target]->GetLexemeId(), row.expected ? Id(row.expected) : before);
    }
}

// The rules that start from a word's text read it in any case; each must
// still fire where the sentence's other rules have nothing to do.
TEST_F(SequenceTest, TextRulesReadTheWordInAnyCase) {
    // The words have lexeme 0, so the text is the only thing the rule can recognise them by. The
    // article goes and "Little" becomes "trochę", still at child 1 because the removed article
    // keeps its place.
    for (const char* a : {"a", "A"}) {
        SCOPED_TRACE(a);
        CParseTree* x = Node(ID_X, 0);
        CParseTree* article = Leaf(a, 0, ID_ART, 0, x);
        Leaf("Little", 0, ID_ADJ, 0, x);
        Leaf("cold", 0, ID_ADJ, 0, x);
        Run(x);
        EXPECT_TRUE(Removed(article));
        EXPECT_EQ(x->GetChildren()[1]->GetLexemeId(), Id(CP1250("I-PADV-trochę")));
    }
    // "no longer" moves its negation to the verb phrase: "no" is removed, "longer" becomes "już"
    // and the phrase gets ID_F_NEG_Y.
    for (const char* no : {"no", "No"}) {
        SCOPED_TRACE(no);
        CParseTree* snt = Node(ID_SNT, 0);
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        CParseTree* word = Leaf(no, 0, ID_DET, ID_MOD, vp);
        Leaf("LONGER", 0, ID_ADV, ID_MOD, vp);
        Leaf("lives", kVerb, ID_VERB, ID_PRED, vp);
        Run(snt);
        EXPECT_TRUE(Removed(word));
        EXPECT_EQ(vp->GetChildren()[1]->GetLexemeId(), Id(CP1250("I-PADV-już")));
        EXPECT_EQ(vp->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    }
    {
        // Two rules are tried in one pass over the same leaves: "o'clock" is dropped after a
        // number, and "one" is dropped before "year ago".
        CParseTree* x = Node(ID_X, 0);
        Leaf("at", 0, ID_PREP, 0, x);
        Leaf("8", 0, ID_CARD_NUM, 0, x);
        CParseTree* clock = Leaf("O'Clock", 0, ID_NOUN, 0, x);
        CParseTree* one = Leaf("One", 0, ID_NUM, 0, x);
        Leaf("year", 0, ID_NOUN, 0, x);
        Leaf("AGO", 0, ID_ADV, 0, x);
        Run(x);
        EXPECT_TRUE(Removed(clock));
        EXPECT_TRUE(Removed(one));
    }
}

// The form is changed on the verb phrase that contains "to", from kToInfForm to the bare
// infinitive.
TEST_F(SequenceTest, AbleToTurnsTheToInfinitiveIntoAnInfinitive) {
    CParseTree* adjp = Node(ID_ADJP, 0);
    Leaf("able", 0, ID_ADJ, ID_PRED, adjp);
    CParseTree* vp = Node(ID_VP, ID_COMPL, adjp, {{ID_VB_FORM, kToInfForm}});
    Leaf("to", Id("I-EMODAL_to"), ID_MODAL, ID_MOD, vp);
    Leaf("go", 0, ID_VERB, ID_PRED, vp);
    Run(adjp);
    EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
}

TEST_F(SequenceTest, ToAtTheStartIsAConjunction) {
    CParseTree* x = Node(ID_X, 0);
    // Both readings share one lexeme, so only the category shows which was chosen. The modal comes
    // first, so the conjunction is the result of the rule and not the starting state.
    CParseTree* to = transferbase_kit::Word("to", {{Id("I-EMODAL_to"), ID_MODAL}, {Id("I-EMODAL_to"), ID_CONJ0}}, x);
    Leaf("go", 0, ID_VERB, 0, x);
    Run(x);
    EXPECT_EQ(to->GetCategory(), ID_CONJ0);
}

// A removal mark does not take a leaf out of the sequence. "for" is marked before the rules run
// and still becomes "do", just as in the "use for something" row.
TEST_F(SequenceTest, RemovedLeavesStillTakePart) {
    CParseTree* x = Node(ID_X, 0);
    Leaf("use", Id("I-EVERB_use"), ID_VERB, 0, x);
    CParseTree* removed = Leaf("for", Id("I-EPREP_for"), ID_PREP, 0, x);
    Leaf("it", 0, ID_NOUN, 0, x);
    PT::MarkRemoved(removed, false);
    Run(x);
    EXPECT_EQ(x->GetChildren()[1]->GetLexemeId(), Id("I-PPREP-do"));
}

}  // namespace
