// Tests of the English-to-Polish prepositional-phrase rules: the choice of
// the Polish preposition or conjunction and the case of its noun phrase.
#include "EngPolTransfer.h"

#include "fixtures/transfer/EngPolPhraseTestKit.h"
#include "ParseTreeTools.h"

namespace {

using namespace engpolphrase_kit;
using PT = ParseTreeTools;

// Each test builds a small English parse tree, runs the phrase transfer on it once, and reads the
// result back from the same nodes, because the transfer rewrites the tree in place. The tree hangs
// from root, and the node pointers kept here let a test compare lexeme, category, role and raw
// attribute values afterwards. Raw values include the kLock bit, so ID_F_GEN and ID_F_GEN | kLock
// are different results. Table-driven tests delete root at the start of each row and must build a
// new tree before running again.
class EngPolPhrasePrepositionTest : public EngPolPhraseTest {
protected:
    // PP( PREP[prep] NP( head ) ) with the head's category, lexeme, attributes.
    CParseTree* SimplePp(const char* prep, int headCategory, const char* head, const Attributes& headAttributes = {}) {
        // The parent has to exist before its children, since Node takes it as its first argument.
        // The PP itself gets role 0, the preposition is PRED and the noun phrase is MOD.
        root = Node(nullptr, ID_PP, 0);
        preposition = Node(root, ID_PREP, ID_PRED, prep);
        np = Node(root, ID_NP, ID_MOD);
        // The parameter head hides the member of the same name, so this-> is needed to store the
        // node.
        this->head = Node(np, headCategory, ID_PRED, head, headAttributes);
        return root;
    }
    // Works only when root is the prepositional phrase itself. A test that puts the phrase under a
    // sentence has to call the transfer with the inner node instead.
    CParseTree* Run() { return transfer.TransferPrepositionalPhrase(root); }

    // Plain pointers into the tree under root. After delete root they must be assigned again
    // before they are read, which each loop does by rebuilding the tree.
    CParseTree* preposition = nullptr;
    CParseTree* np = nullptr;
    CParseTree* head = nullptr;
};

// ---- one preposition, one noun phrase ---------------------------------------

TEST_F(EngPolPhrasePrepositionTest, PrepositionAndCaseByNoun) {
    // Neighbouring rows often share a preposition and a head category, so the lexeme alone
    // decides: "for a week" gives przez with a locked accusative, while "for him", also entered as
    // ID_NOUN0, keeps the ordinary translation and gets no case. The three "against" rows vary
    // only the case already present: unset or nominative becomes dative, but an existing genitive
    // blocks the row and stays.
    struct Row {
        const char* name;
        const char* prep;
        int headCategory;
        const char* head;
        Attributes headAttributes;
        const char* polish;   // nullptr: the ordinary translation of prep
        int lockBits;         // on the Polish preposition id
        int caseValue;        // raw CASE expected on the head; 0: unset
    } rows[] = {
        {"since with a noun phrase", "I-EPREP_since", ID_PN, "I-EPN_Monday", {}, "I-PPREP-od", kLock, ID_F_GEN | kLock},
        {"from a place", "I-EPREP_from", ID_PN, "I-EPN_Paris", {}, "I-PPREP-z", 0, ID_F_GEN | kLock},
        {"from a thing is z with the genitive too", "I-EPREP_from", ID_NOUN0, "I-ENOUN0_house", {}, "I-PPREP-z", 0,
         ID_F_GEN | kLock},
        {"inside", "I-EPREP_inside", ID_NOUN0, "I-ENOUN0_house", {}, nullptr, 0, ID_F_GEN},
        {"onto", "I-EPREP_onto", ID_NOUN0, "I-ENOUN0_house", {}, nullptr, 0, ID_F_ACC | kLock},
        {"by a day", "I-EPREP_by", ID_NOUN0, "I-ENOUN0_day", {}, "I-PPREP-do", 0, 0},
        {"by a period class member", "I-EPREP_by", ID_NOUN0, "I-ENOUN0_hour", {}, "I-PPREP-do", 0, 0},
        {"by a house", "I-EPREP_by", ID_NOUN0, "I-ENOUN0_house", {}, nullptr, 0, 0},
        {"for a week", "I-EPREP_for", ID_NOUN0, "I-ENOUN0_week", {}, "I-PPREP-przez", 0, ID_F_ACC | kLock},
        {"for him", "I-EPREP_for", ID_NOUN0, "I-EPRON_him", {}, nullptr, 0, 0},
        {"at the meeting", "I-EPREP_at", ID_NOUN0, "I-ENOUN0_meeting", {}, "I-PPREP-na", 0, ID_F_LOC},
        {"on Friday", "I-EPREP_on", ID_PN, "I-EPN_Friday", {}, "I-PPREP-w", 0, ID_F_ACC | kLock},
        {"on a house", "I-EPREP_on", ID_NOUN0, "I-ENOUN0_house", {}, nullptr, 0, 0},
        {"table: against, no case yet", "I-EPREP_against", ID_NOUN0, "I-ENOUN0_house", {}, "I-PPREP-przeciw", 0,
         ID_F_DAT},
        {"table: against, nominative", "I-EPREP_against", ID_NOUN0, "I-ENOUN0_house", {{ID_CASE, ID_F_NOM}},
         "I-PPREP-przeciw", 0, ID_F_DAT},
        {"table: against, other case", "I-EPREP_against", ID_NOUN0, "I-ENOUN0_house", {{ID_CASE, ID_F_GEN}}, nullptr,
         0, ID_F_GEN},
        {"table: after", "I-EPREP_after", ID_NOUN0, "I-ENOUN0_house", {}, "I-PPREP-po", 0, ID_F_LOC},
        {"table: around", "I-EPREP_around", ID_NOUN0, "I-ENOUN0_house", {}, CP1250("I-PPREP-dookoła"), 0, ID_F_GEN},
        {"table: in", "I-EPREP_in", ID_NOUN0, "I-ENOUN0_house", {}, "I-PPREP-w", 0, ID_F_LOC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tree of the previous row goes first, since SimplePp overwrites root and the old
        // pointer would be lost.
        delete root;
        // Entries in fixed outlive a single transfer call, so they are cleared to let each row
        // start as a fresh run.
        transfer.fixed.clear();
        SimplePp(row.prep, row.headCategory, row.head, row.headAttributes);
        // The phrase node gets the same attributes as its head, so both agree on the case before
        // the run. In the last "against" row both carry ID_F_GEN.
        for (auto [key, value] : row.headAttributes) np->SetMorphValue(key, value);
        // Besides running the rules, this checks that the phrase keeps its root node. A failed
        // ASSERT leaves the whole test, so later rows would not run.
        ASSERT_EQ(Run(), root);
        // With a Polish word given, the expected id is that word's id plus the lock bits; with
        // nullptr it is the ordinary translation, and lockBits plays no part. For "since" this is
        // the id of od with kLock set.
        const int expected = row.polish ? (Id(row.polish) | row.lockBits) : Translated(row.prep);
        EXPECT_EQ(preposition->GetLexemeId(), expected);
        // The raw value is compared, so a missing or an extra lock fails the row: "inside" expects
        // a plain genitive, "from" a locked one.
        EXPECT_EQ(head->GetMorphValueRaw(ID_CASE), row.caseValue);
        // The head went through the ordinary transfer of the children.
        EXPECT_EQ(head->GetLexemeId(), Translated(row.head));
    }
}

// The noun here is an ordinary ID_NOUN0, not a weekday name, so the locked od does not depend on
// the kind of noun. Exactly one entry in fixed shows that a single fixed translation was made and
// no second rule added its own.
TEST_F(EngPolPhrasePrepositionTest, SinceWithNounPhraseWinsOverTheTable) {
    SimplePp("I-EPREP_since", ID_NOUN0, "I-ENOUN0_house");
    Run();
    EXPECT_EQ(preposition->GetLexemeId(), Id("I-PPREP-od") | kLock);
    EXPECT_EQ(transfer.fixed.size(), 1u);
}

// The rule replaces both words: the preposition becomes a locked o and the noun becomes pora. It
// needs a singular noun and a suitable determiner. The third row fails on the determiner "all" and
// the fourth on the plural number, everything else being as in the first row.
TEST_F(EngPolPhrasePrepositionTest, AroundThisTimeGivesLocativeOfPora) {
    struct Row {
        const char* name;
        const char* prep;
        const char* det;
        int number;
        bool fires;
    } rows[] = {
        {"around this time", "I-EPREP_around", "I-EDET0_this", ID_F_SING, true},
        {"about that time", "I-EPREP_about", "I-EDET0_that", ID_F_SING, true},
        {"around all time", "I-EPREP_around", "I-EDET0_all", ID_F_SING, false},
        {"plural times", "I-EPREP_around", "I-EDET0_this", ID_F_PLURAL, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        SimplePp(row.prep, ID_NOUN0, "I-ENOUN0_time", {{ID_NUMBER, row.number}});
        // The determiner is a child of the noun phrase, beside the noun, and is what separates
        // "this time" from "all time".
        Node(np, ID_DET0, ID_DETERM, row.det);
        Run();
        if (row.fires) {
            EXPECT_EQ(preposition->GetLexemeId(), Id("I-PPREP-o") | kLock);
            EXPECT_EQ(head->GetLexemeId(), Id("I-PN-pora"));
            EXPECT_EQ(head->GetMorphValueRaw(ID_CASE), ID_F_LOC | kLock);
            // The gender is locked along with the case because the noun has been exchanged: pora
            // is feminine, whatever the English noun brought with it.
            EXPECT_EQ(head->GetMorphValueRaw(ID_GENDER), ID_F_FEM | kLock);
        } else {
            EXPECT_EQ(head->GetLexemeId(), Translated("I-ENOUN0_time"));
            // Only the locked locative is ruled out. The ordinary rule for "around" can still set
            // a case of its own, such as the genitive seen with a house, so demanding an unset
            // case would be wrong.
            EXPECT_NE(head->GetMorphValueRaw(ID_CASE), ID_F_LOC | kLock);
        }
    }
}

// ---- compound prepositions ------------------------------------------------

TEST_F(EngPolPhrasePrepositionTest, OutOfAndCloseTo) {
    // The two rows end in different shapes. "Out of" is two prepositions that merge into the
    // compound node, whereas "close to" starts with an adverb that survives and carries the Polish
    // word.
    struct Row {
        const char* name;
        int firstCategory;
        const char* first;
        const char* second;
        const char* polish;
        int caseValue;
    } rows[] = {
        {"out of the house", ID_PREP, "I-EPREP_out", "I-EPREP_of", "I-PPREP-z", ID_F_GEN},
        {"close to the house", ID_ADV0, "I-EADV0_close", "I-EPREP_to", "I-PADV-blisko", ID_F_GEN | kLock},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_PP, 0);
        // The compound node has no lexeme of its own at first; the words are its children, the
        // first as PRED and the second as MOD.
        CParseTree* compound = Node(root, ID_PREP, ID_PRED);
        CParseTree* first = Node(compound, row.firstCategory, ID_PRED, row.first);
        CParseTree* second = Node(compound, ID_PREP, ID_MOD, row.second);
        np = Node(root, ID_NP, ID_MOD);
        head = Node(np, ID_NOUN0, ID_PRED, "I-ENOUN0_house");
        Run();
        EXPECT_TRUE(PT::IsRemoved(second));
        EXPECT_EQ(head->GetMorphValueRaw(ID_CASE), row.caseValue);
        // For "out of" both words are removed, so the Polish z must sit on the compound node. For
        // "close to" only "to" goes, and blisko sits on the adverb leaf.
        if (row.firstCategory == ID_PREP) {
            EXPECT_TRUE(PT::IsRemoved(first));
            EXPECT_EQ(compound->GetLexemeId(), Id(row.polish));
        } else {
            EXPECT_FALSE(PT::IsRemoved(first));
            EXPECT_EQ(first->GetLexemeId(), Id(row.polish));
        }
    }
}

// Before a numeral, "about" is translated as około and lifted out of the compound, where it stood
// next to "very". It becomes a direct child of the phrase.
TEST_F(EngPolPhrasePrepositionTest, AboutWithNumberLeavesTheCompoundPreposition) {
    root = Node(nullptr, ID_PP, 0);
    CParseTree* compound = Node(root, ID_PREP, ID_PRED);
    Node(compound, ID_ADV0, ID_MOD, "I-EADV0_very");
    CParseTree* about = Node(compound, ID_PREP, ID_PRED, "I-EPREP_about");
    np = Node(root, ID_NP, ID_MOD);
    Node(np, ID_CARD_NUM, ID_PRED, "I-ENUM_five");
    Run();
    EXPECT_EQ(about->GetLexemeId(), Id(CP1250("I-PPREP-około")));
    EXPECT_EQ(about->GetParent(), root);
    // An index one lower than that of the noun phrase means "about" stands immediately before it,
    // with nothing in between.
    EXPECT_EQ(about->GetIndexInParent() + 1, np->GetIndexInParent());
}

// The counterpart of the numeral case: with a plain noun as head, the około rule must not fire and
// the ordinary translation remains.
TEST_F(EngPolPhrasePrepositionTest, AboutWithoutNumberIsLeftAlone) {
    SimplePp("I-EPREP_about", ID_NOUN0, "I-ENOUN0_house");
    Run();
    EXPECT_EQ(preposition->GetLexemeId(), Translated("I-EPREP_about"));
}

// ---- prepositions before clauses ------------------------------------------

TEST_F(EngPolPhrasePrepositionTest, PrepositionsBeforeClauses) {
    // The first two rows differ only in tense: "before" with a present clause gives a locked zanim
    // and forces a locked future on the verb, while a past clause gets an unlocked zanim and keeps
    // its past. The two "as" rows differ only in whether another clause stands beside the phrase.
    struct Row {
        const char* name;
        const char* prep;
        int clauseTense;
        bool parentHasClause;
        const char* polish;   // nullptr: not a fixed translation
        int lockBits;
        int headTense;        // raw TENSE expected on the clause head
    } rows[] = {
        {"before he comes", "I-EPREP_before", ID_F_PRESENT, false, "I-PCONJ-zanim", kLock, ID_F_FUTURE | kLock},
        {"before he came", "I-EPREP_before", ID_F_PAST, false, "I-PCONJ-zanim", 0, ID_F_PAST},
        {"as beside a clause", "I-EPREP_as", ID_F_PAST, true, CP1250("I-PCONJ-ponieważ"), 0, ID_F_PAST},
        {"as alone", "I-EPREP_as", ID_F_PAST, false, "I-PPREP-jako", 0, ID_F_PAST},
        {"for with a clause", "I-EPREP_for", ID_F_PAST, false, CP1250("I-PCONJ-ponieważ"), 0, ID_F_PAST},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_SNT, 0);
        // The extra clause is a sibling of the phrase, not its child, so the choice between
        // ponieważ and jako depends on the surroundings of the phrase.
        if (row.parentHasClause) Node(root, ID_SNT, ID_MOD);
        CParseTree* pp = Node(root, ID_PP, ID_MOD);
        preposition = Node(pp, ID_PREP, ID_PRED, row.prep);
        // The tense is set on the clause node and on its verb alike, so both levels agree before
        // the rule runs.
        CParseTree* clause = Node(pp, ID_SNT, ID_MOD, 0, {{ID_TENSE, row.clauseTense}});
        CParseTree* vp = Node(clause, ID_VP, ID_PRED);
        head = Node(vp, ID_VERB, ID_PRED, "I-EVERB_sleep", {{ID_TENSE, row.clauseTense}});
        // root is the sentence here, so the inner phrase is passed directly and Run() cannot be
        // used.
        transfer.TransferPrepositionalPhrase(pp);
        EXPECT_EQ(preposition->GetLexemeId(), Id(row.polish) | row.lockBits);
        EXPECT_EQ(head->GetMorphValueRaw(ID_TENSE), row.headTense);
    }
}

// Both readings share one lexeme id and differ only in category, so the change from ID_PREP to
// ID_CONJ is the one visible sign that the other reading was chosen.
TEST_F(EngPolPhrasePrepositionTest, OtherPrepositionBeforeClauseTakesItsConjunctionReading) {
    root = Node(nullptr, ID_PP, 0);
    preposition = transferbase_kit::Word("while", {{Id("I-EPREP_while"), ID_PREP}, {Id("I-EPREP_while"), ID_CONJ}},
                                         root);
    // Word takes no syntactic role, unlike Node, so the role of the preposition has to be set by
    // hand.
    preposition->SetSyntRole(ID_PRED);
    CParseTree* clause = Node(root, ID_SNT, ID_MOD);
    Node(clause, ID_VERB, ID_PRED, "I-EVERB_sleep");
    Run();
    EXPECT_EQ(preposition->GetCategory(), ID_CONJ);
}

// These two get literal text in place of a dictionary word: the lexeme id becomes 0, the node's
// own text holds the Polish, and the node turns into an adverbial modifier. "Till" also changes
// its clause, since dopóki is used with a negated future perfective verb.
TEST_F(EngPolPhrasePrepositionTest, TillAndAfterBecomeLiteralConjunctions) {
    struct Row {
        const char* name;
        const char* prep;
        const char* text;
        bool negatedFuture;
    } rows[] = {
        {"till he comes", "I-EPREP_till", CP1250("dopóki"), true},
        {"after he came", "I-EPREP_after", "po tym jak", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_PP, 0);
        preposition = Node(root, ID_PREP, ID_PRED, row.prep);
        CParseTree* clause = Node(root, ID_SNT, ID_MOD);
        CParseTree* vp = Node(clause, ID_VP, ID_PRED);
        // Both rows start from the present tense, so the unlocked ID_F_PRESENT expected for
        // "after" proves that this rule leaves the verb's tense alone.
        head = Node(vp, ID_VERB, ID_PRED, "I-EVERB_sleep", {{ID_TENSE, ID_F_PRESENT}});
        Run();
        EXPECT_EQ(preposition->GetLexemeId(), 0);
        EXPECT_EQ(preposition->GetOwnText(), row.text);
        EXPECT_EQ(preposition->GetCategory(), ID_ADV0);
        EXPECT_TRUE(preposition->HasSyntRole(ID_MOD));
        if (row.negatedFuture) {
            EXPECT_EQ(clause->GetMorphValue(ID_NEG), ID_F_NEG_Y);
            EXPECT_EQ(head->GetMorphValueRaw(ID_TENSE), ID_F_FUTURE | kLock);
            EXPECT_EQ(head->GetMorphValueRaw(ID_PERFECT), ID_F_PERFECT_Y | kLock);
        } else {
            EXPECT_EQ(head->GetMorphValueRaw(ID_TENSE), ID_F_PRESENT);
        }
    }
}

// ---- special noun phrases ---------------------------------------------------

TEST_F(EngPolPhrasePrepositionTest, AtFiveGivesFeminineLocativeOrdinal) {
    root = Node(nullptr, ID_PP, 0);
    preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_at");
    np = Node(root, ID_NP, ID_MOD);
    CParseTree* five = Node(np, ID_CARD_NUM, ID_PRED, "I-ENUM_five");
    Run();
    EXPECT_EQ(preposition->GetLexemeId(), Id("I-PPREP-o"));
    EXPECT_EQ(five->GetLexemeId(), Translated("I-ENUM_five"));
    EXPECT_EQ(np->GetMorphValueRaw(ID_CASE), ID_F_LOC | kLock);
    EXPECT_EQ(five->GetMorphValueRaw(ID_CASE), ID_F_LOC | kLock);
    EXPECT_EQ(five->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_EQ(five->GetMorphValue(ID_NUMBER), ID_F_SING);
}

// The possessive has no noun after it: the head of the noun phrase is a DP holding the owner and
// the genitive marker. The second row adds a noun phrase with the PRED role beside it, which is
// enough to stop the rule and leave "at" with its ordinary translation.
TEST_F(EngPolPhrasePrepositionTest, AtSomeonesGivesUWithGenitive) {
    struct Row {
        const char* name;
        bool predNp;
        bool fires;
    } rows[] = {{"at John's", false, true}, {"with a PRED noun phrase", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_PP, 0);
        preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_at");
        np = Node(root, ID_NP, ID_MOD);
        CParseTree* dp = Node(np, ID_DP, ID_PRED);
        CParseTree* owner = Node(dp, ID_NP, ID_MOD);
        Node(owner, ID_PN, ID_PRED, "I-EPN_Sam");
        Node(dp, kGenitive, ID_DUMMY);
        if (row.predNp) Node(root, ID_NP, ID_PRED);
        Run();
        if (row.fires) {
            EXPECT_EQ(preposition->GetLexemeId(), Id("I-PPREP-u"));
            EXPECT_EQ(np->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLock);
        } else {
            EXPECT_EQ(preposition->GetLexemeId(), Translated("I-EPREP_at"));
        }
    }
}

// The name has a noun and an adjective reading. The rule inserts język as the new head in front of
// it and switches the name to its adjective reading as a modifier, giving the order noun, then
// adjective.
TEST_F(EngPolPhrasePrepositionTest, InALanguageInsertsTheNounJezyk) {
    root = Node(nullptr, ID_PP, 0);
    preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_in");
    np = Node(root, ID_NP, ID_MOD);
    CParseTree* name = transferbase_kit::Word(
        "English", {{Id("I-EPN_English"), ID_PN}, {Id("I-EPN_English"), ID_ADJ}}, np);
    name->SetSyntRole(ID_PRED);
    Run();
    // The size is asserted before the children are indexed, since reading element 1 of a shorter
    // list would be undefined.
    ASSERT_EQ(np->GetChildren().size(), 2u);
    CParseTree* noun = np->GetChildren()[0];
    EXPECT_EQ(noun->GetLexemeId(), Id(CP1250("I-PN-język")));
    EXPECT_TRUE(noun->HasSyntRole(ID_PRED));
    EXPECT_EQ(np->GetChildren()[1], name);
    EXPECT_EQ(name->GetCategory(), ID_ADJ);
    EXPECT_TRUE(name->HasSyntRole(ID_MOD));
    // The table's "in" row does not apply any more: the NP's head is the noun.
    EXPECT_EQ(preposition->GetLexemeId(), Id("I-PPREP-w"));
}

// With an adverb as a third child of the phrase no noun is inserted, so the noun phrase still has
// its single child.
TEST_F(EngPolPhrasePrepositionTest, InALanguageNeedsTheLanguageAlone) {
    SimplePp("I-EPREP_in", ID_PN, "I-EPN_English");
    Node(root, ID_ADV0, ID_MOD, "I-EADV0_very");   // a third child
    Run();
    EXPECT_EQ(np->GetChildren().size(), 1u);
}

// The gerund form is set on the verb phrase and on the verb, but the locked perfective is expected
// on the verb leaf.
TEST_F(EngPolPhrasePrepositionTest, AfterWithGerundMakesItPerfective) {
    root = Node(nullptr, ID_PP, 0);
    preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_after");
    np = Node(root, ID_NP, ID_MOD);
    CParseTree* vp = Node(np, ID_VP, ID_PRED, 0, {{ID_VB_FORM, kGerForm}});
    head = Node(vp, ID_VERB, ID_PRED, "I-EVERB_do", {{ID_VB_FORM, kGerForm}});
    Run();
    EXPECT_EQ(head->GetMorphValueRaw(ID_PERFECT), ID_F_PERFECT_Y | kLock);
}

// An id of 0 means that the name received no Polish lexeme, so its text has to stand for itself.
// The preposition matches no rule, which keeps other changes out of the check.
TEST_F(EngPolPhrasePrepositionTest, SamKeepsItsText) {
    SimplePp("I-EPREP_with" /* unknown: no rule fires */, ID_PN, "I-EPN_Sam");
    Run();
    EXPECT_EQ(head->GetLexemeId(), 0);
}

// ---- of ----------------------------------------------------------------------

TEST_F(EngPolPhrasePrepositionTest, OfTurnsThePhraseIntoAGenitiveNounPhrase) {
    // The last two rows differ only in the determiner: an adjective phrase with one counts as a
    // noun phrase and loses "of", while a bare adjective keeps the phrase a PP with a translated
    // preposition.
    struct Row {
        const char* name;
        int adjpDeterm;   // -1: no ADJP head; 0: ADJP without DETERM; 1: with
        bool becomesNp;
    } rows[] = {
        {"of the house", -1, true},
        {"of an adjective with a determiner", 1, true},
        {"of a bare adjective", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_PP, 0);
        preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_of");
        // The plural is put on the inner noun phrase only, so finding it on root later proves that
        // it was copied up when root became a noun phrase.
        np = Node(root, ID_NP, ID_MOD, 0, {{ID_NUMBER, ID_F_PLURAL}});
        if (row.adjpDeterm >= 0) {
            CParseTree* adjp = Node(np, ID_ADJP, ID_PRED);
            head = Node(adjp, ID_ADJ, ID_PRED, "I-EADJ0_beautiful");
            if (row.adjpDeterm) Node(adjp, ID_DET0, ID_DETERM, "I-EDET0_this");
        } else {
            head = Node(np, ID_NOUN0, ID_PRED, "I-ENOUN0_house");
        }
        Run();
        EXPECT_EQ(PT::IsRemoved(preposition), row.becomesNp);
        EXPECT_EQ(root->GetCategory(), row.becomesNp ? ID_NP : ID_PP);
        if (row.becomesNp) {
            EXPECT_EQ(np->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLock);
            EXPECT_EQ(root->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
        } else {
            EXPECT_EQ(preposition->GetLexemeId(), Translated("I-EPREP_of"));
        }
    }
}

// Removing "of" does not depend on a noun phrase being present: with a clause as the complement,
// the root still changes from PP to NP.
TEST_F(EngPolPhrasePrepositionTest, OfBeforeClauseIsDropped) {
    root = Node(nullptr, ID_PP, 0);
    preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_of");
    CParseTree* clause = Node(root, ID_SNT, ID_MOD);
    Node(clause, ID_VERB, ID_PRED, "I-EVERB_sleep");
    Run();
    EXPECT_TRUE(PT::IsRemoved(preposition));
    EXPECT_EQ(root->GetCategory(), ID_NP);
}

// "Since" has neither a noun phrase nor a clause to work on, so it falls back to its ordinary
// translation without a lock. A null phrase is accepted and returned as null.
TEST_F(EngPolPhrasePrepositionTest, MissingNodesChangeNothing) {
    root = Node(nullptr, ID_PP, 0);
    preposition = Node(root, ID_PREP, ID_PRED, "I-EPREP_since");
    EXPECT_EQ(Run(), root);
    EXPECT_EQ(preposition->GetLexemeId(), Translated("I-EPREP_since"));
    EXPECT_EQ(transfer.TransferPrepositionalPhrase(nullptr), nullptr);
}

} // namespace
