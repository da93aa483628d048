// Tests of the English-to-Polish noun-phrase rules: readings chosen, fixed
// translations of function words, regrouped partitives and possessives, and
// the locked case, number and form settings.
#include "EngPolTransfer.h"

#include "fixtures/transfer/EngPolNounTestKit.h"

#include <functional>

namespace {

using namespace engpolnoun_kit;

// Tests that care about the lock compare this value with Locked(...), so a rule that sets the
// right value but forgets to lock it fails them.
int Raw(CParseTree* node, int key) { return node->GetMorphValueRaw(key); }

// ---- readings ---------------------------------------------------------------

TEST_F(NounRulesTest, ReadingsMadeCurrent) {
    struct Row {
        const char* name;
        // Returns the NP to transfer and hands the ambiguous word back through leaf. The NP need
        // not be a direct child of root; one row returns an inner NP so that the rule can see its
        // parent.
        std::function<CParseTree*(CParseTree* root, CParseTree*& leaf)> build;
        int expectedCategory;
    };
    const std::vector<Row> rows = {
        {"numeral modifier of an NP head",
         [&](CParseTree* root, CParseTree*& leaf) {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             // The word can be read as a noun or a numeral. The numeral is expected because it
             // stands in a modifier NP next to a separate head NP.
             leaf = Ambiguous("one", "I-ENUM_one", ID_NOUN0, ID_NUM, ID_PRED, Node(ID_NP, ID_MOD, np));
             Leaf("boy", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
             return np;
         },
         ID_NUM},
        {"mine as an object is a pronoun",
         [&](CParseTree* root, CParseTree*& leaf) {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             leaf = Ambiguous("mine", "I-ENOUN0_mine", ID_NOUN0, ID_PRON, ID_PRED, np);
             return np;
         },
         ID_PRON},
        {"mine as the head of an NP stays a noun",
         [&](CParseTree* root, CParseTree*& leaf) {
             CParseTree* outer = Node(ID_NP, ID_OBJ, root);
             // The tested NP is itself the head of an outer NP. The word and its two readings are
             // the same as in the row before, so the place of the NP in the tree is what decides.
             CParseTree* np = Node(ID_NP, ID_PRED, outer);
             leaf = Ambiguous("mine", "I-ENOUN0_mine", ID_NOUN0, ID_PRON, ID_PRED, np);
             return np;
         },
         ID_NOUN0},
        {"language name in a singular clause",
         [&](CParseTree* root, CParseTree*& leaf) {
             // The number is set on the clause, not on the word. The Dutch row leaves it out and
             // expects the proper-noun reading to stay, so the rule has to look up at the clause.
             root->SetMorphValue(ID_NUMBER, ID_F_SING);
             CParseTree* np = Node(ID_NP, ID_SUBJ, root);
             leaf = Ambiguous("English", "I-EPN_English", ID_PN, ID_ADJ, ID_PRED, np);
             return np;
         },
         ID_ADJ},
        {"language name in a clause without number",
         [&](CParseTree* root, CParseTree*& leaf) {
             CParseTree* np = Node(ID_NP, ID_SUBJ, root);
             leaf = Ambiguous("Dutch", "I-EPN_Dutch", ID_PN, ID_ADJ, ID_PRED, np);
             return np;
         },
         ID_PN},
        {"that before an adjective is an adverb",
         [&](CParseTree* root, CParseTree*& leaf) {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             leaf = Ambiguous("that", "I-EDET0_that", ID_DET0, ID_ADV, ID_DETERM, np);
             // The adjective after "that" is what calls for the adverb reading, as in "that big".
             Leaf("big", "I-ADJ_big", ID_ADJ, ID_PRED, np);
             return np;
         },
         ID_ADV},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh tree for each row keeps the changes that the rules make to the nodes away from
        // the next row.
        Tree root(Node(ID_SNT, 0));
        CParseTree* leaf = nullptr;
        CParseTree* np = row.build(root.get(), leaf);
        // The rules work in place, so the caller must get back the same node that it passed in.
        EXPECT_EQ(transfer.TransferNounPhrase(np), np);
        EXPECT_EQ(leaf->GetCategory(), row.expectedCategory);
    }
}

// ---- weekday as a time modifier ---------------------------------------------

TEST_F(NounRulesTest, WeekdayModifierBecomesPrepositionalPhrase) {
    struct Row {
        const char* name;
        // True puts the NP below a PP instead of directly below the clause.
        bool insidePp;
        bool afterIn;
        const char* day;
        // False means that the NP must keep its category and its child, not merely that no
        // preposition appears.
        bool becomesPp;
    };
    // The first row is the one that fires. The next two change only the surroundings or the day,
    // and the last keeps the surroundings and changes the lexeme.
    const Row rows[] = {{"bare weekday", false, false, "I-EPN_Monday", true},
                        {"weekday inside a PP", true, false, "I-EPN_Monday", false},
                        {"weekday right after in", false, true, "I-EPN_Sunday", false},
                        {"not a weekday", false, false, "I-EPN_John", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* parent = row.insidePp ? Node(ID_PP, ID_MOD, root.get()) : root.get();
        // The preposition is added before the NP and to the same parent, so it becomes the left
        // neighbour of the NP. The rule must not add a second preposition after it.
        if (row.afterIn) Leaf("in", "I-EPREP_in", ID_PREP, ID_DUMMY, parent);
        CParseTree* np = Node(ID_NP, ID_MOD, parent);
        // The text is "Monday" even in the John row, which shows that the lexeme ident and not the
        // spelling makes a word a weekday.
        CParseTree* day = Leaf("Monday", row.day, ID_PN, ID_PRED, np);
        EXPECT_EQ(transfer.TransferNounPhrase(np), np);
        if (!row.becomesPp) {
            EXPECT_EQ(np->GetCategory(), ID_NP);
            EXPECT_EQ(day->GetParent(), np);
            continue;
        }
        // The node passed in becomes the PP itself, and the noun moves down into a new NP inside
        // it. Pointers to np held elsewhere therefore stay usable but now point to a PP.
        EXPECT_EQ(np->GetCategory(), ID_PP);
        // This check is fatal because the next lines index children 0 and 1.
        ASSERT_EQ(np->GetChildCount(), 2);
        CParseTree* prep = np->GetChildren()[0];
        CParseTree* inner = np->GetChildren()[1];
        EXPECT_EQ(prep->GetLexemeId(), E("I-PPREP-w"));
        EXPECT_EQ(prep->GetSyntRole(), ID_PRED);
        EXPECT_EQ(inner->GetCategory(), ID_NP);
        EXPECT_EQ(inner->GetSyntRole(), ID_MOD);
        EXPECT_EQ(day->GetParent(), inner);
        // Polish names the day of an event with "w" and the accusative, as in "w poniedziałek".
        // The case is locked on the new NP and on the noun, so later agreement cannot replace it
        // on either level.
        EXPECT_EQ(Raw(inner, ID_CASE), Locked(ID_F_ACC));
        EXPECT_EQ(Raw(day, ID_CASE), Locked(ID_F_ACC));
    }
}

// ---- titles -----------------------------------------------------------------

TEST_F(NounRulesTest, NameAfterTitleKeepsItsText) {
    // The name has a dictionary entry, so a lexeme of 0 in the first rows can come only from the
    // title rule and not from a missing translation. The last two rows show that the entry works.
    dictionary.Add(E("I-EPN_Rose"), Pol(50));
    struct Row {
        const char* name;
        const char* titleIdent;   // null: a literal word
        const char* titleText;
        // Both spellings get the ident of Rose further down, so the capital letter alone separates
        // "Mr. Rose" from "Mr. rose".
        const char* nameText;
        bool untranslated;
    };
    // Miss is given by its lexeme, while the other titles have no lexeme and can be known only by
    // their text. "Dr." shows that an arbitrary literal word before a name does not count as a
    // title.
    const Row rows[] = {{"Miss before a capitalised name", "I-EPN_Miss", "Miss", "Rose", true},
                        {"Mr. before a capitalised name", nullptr, "Mr.", "Rose", true},
                        {"Mrs before a capitalised name", nullptr, "Mrs", "Rose", true},
                        {"Mr. before a lower-case word", nullptr, "Mr.", "rose", false},
                        {"other literal word", nullptr, "Dr.", "Rose", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
        // Title and name each sit in an NP of their own, the title as modifier and the name as
        // head, so the rule has to look across two subtrees.
        Leaf(row.titleText, row.titleIdent, ID_NOUN0, ID_PRED, Node(ID_NP, ID_MOD, np));
        CParseTree* name = Leaf(row.nameText, "I-EPN_Rose", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
        transfer.TransferNounPhrase(np);
        // Lexeme 0 marks a word that is left untranslated and appears with its own text.
        if (row.untranslated)
            EXPECT_EQ(name->GetLexemeId(), 0);
        else
            EXPECT_EQ(name->GetLexemeId(), Pol(50));
    }
}

// ---- fixed translations ------------------------------------------------------

// A case builds an NP under the root and names the leaves whose lexeme must
// become the given Polish idents.
struct Expect {
    // The pointer is taken before the transfer and read after it, so a rule must change the leaf
    // in place; replacing the node would break these checks.
    CParseTree* leaf;
    const char* ident;   // UTF-8
    bool translated = true;   // false: the leaf must not get the ident
};

TEST_F(NounRulesTest, FunctionWordsTranslated) {
    struct Row {
        const char* name;
        // The NP under test must be the first node that the builder adds to root, because the loop
        // transfers child 0. One row may return several expectations.
        std::function<std::vector<Expect>(CParseTree* root)> build;
    };
    const std::vector<Row> rows = {
        {"three times",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_MOD, root);
             // The numeral has no lexeme, so its category alone must trigger the rule. That way
             // "three times" and any other number behave alike.
             Leaf("three", nullptr, ID_NUM, ID_DETERM, np);
             CParseTree* time = Leaf("times", "I-ENOUN0_time", ID_NOUN0, ID_PRED, np);
             return {{time, "I-PN-raz"}};
         }},
        {"all the time is not times",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_MOD, root);
             // A determiner that is not a numeral must not turn "time" into the counting word
             // "raz". The row only forbids that one ident and accepts any other translation.
             Leaf("all", "I-EDET0_all", ID_DET0, ID_DETERM, np);
             CParseTree* time = Leaf("time", "I-ENOUN0_time", ID_NOUN0, ID_PRED, np);
             return {{time, "I-PN-raz", false}};
         }},
        {"the same",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             // The article is normally a candidate for dropping in Polish, but "the same" is "ten
             // sam", so this row expects a translation for both determiners.
             CParseTree* the = Leaf("the", "I-EART_the", ID_ART, ID_DETERM, np);
             CParseTree* same = Leaf("same", "I-EDET0_same", ID_DET0, ID_DETERM, np);
             Leaf("book", "I-ENOUN0_book", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
             return {{the, "I-PDETP-ten"}, {same, "I-PADJ-sam"}};
         }},
        {"order with a gerund",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             CParseTree* order = Leaf("order", "I-ENOUN0_order", ID_NOUN0, ID_PRED, np);
             CParseTree* pp = Node(ID_PP, ID_DETERM, np);
             // The gerund lies two levels below the noun, in an NP inside the PP. Its category is
             // an ordinary verb, so only ID_VB_FORM tells the rule that it is a gerund.
             Leaf("smoking", "I-EVERB_smoke", ID_VERB, ID_PRED, Node(ID_NP, ID_MOD, pp),
                  {{ID_VB_FORM, kGerForm}});
             return {{order, "I-PN-porządek"}};
         }},
        {"a present",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             // This row and the next differ only in the determiner: "a present" is a gift, while
             // "the present" may be the present time and must not become "prezent".
             Leaf("a", nullptr, ID_DET, ID_DETERM, np);
             CParseTree* present =
                 Leaf("present", "I-ENOUN0_present", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
             return {{present, "I-PN-prezent"}};
         }},
        {"the present is not a gift",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             Leaf("the", "I-EART_the", ID_ART, ID_DETERM, np);
             CParseTree* present =
                 Leaf("present", "I-ENOUN0_present", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
             return {{present, "I-PN-prezent", false}};
         }},
        {"none of",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_SUBJ, root);
             Leaf("none", "I-EPRON_none", ID_PRON, ID_PRED, np);
             CParseTree* pp = Node(ID_PP, ID_MOD, np);
             // Polish says "żaden z", so the preposition changes to "z" because of the pronoun
             // that stands outside its PP.
             CParseTree* of = Leaf("of", "I-EPREP_of", ID_PREP, ID_PRED, pp);
             Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, Node(ID_NP, ID_MOD, pp));
             return {{of, "I-PPREP-z"}};
         }},
        {"dozen times",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_MOD, root);
             CParseTree* dozen = Node(ID_NP, ID_MOD, np);
             // The lexeme is set on the modifier NP as well as on its leaf, so the numeral word
             // can be found without going down into the NP.
             dozen->SetLexemeId(E("I-ENOUN_dozen"));
             Leaf("dozen", "I-ENOUN_dozen", ID_NOUN0, ID_PRED, dozen);
             // With an article and a plain noun leaf as head, this NP is not the bare pair of NPs
             // that returns early; compare TwoNounPhrasesSkipTheLaterRules.
             Leaf("a", nullptr, ID_DET, ID_DETERM, np);
             CParseTree* time = Leaf("times", "I-ENOUN_time", ID_NOUN, ID_PRED, np);
             return {{time, "I-PN-raz"}};
         }},
        {"as before a noun phrase",
         [&](CParseTree* root) -> std::vector<Expect> {
             CParseTree* np = Node(ID_NP, ID_OBJ, root);
             Leaf("job", "I-ENOUN0_book", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
             CParseTree* pp = Node(ID_PP, ID_MOD, np);
             CParseTree* as = Leaf("as", "I-EPREP_as", ID_PREP, ID_PRED, pp);
             // The object of "as" is a noun phrase here, which calls for "jako", as in "jako
             // przyjaciel".
             Leaf("friend", "I-ENOUN0_friend", ID_NOUN0, ID_PRED, Node(ID_NP, ID_MOD, pp));
             return {{as, "I-PPREP-jako"}};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        std::vector<Expect> expected = row.build(root.get());
        transfer.TransferNounPhrase(root->GetChildren()[0]);
        for (const Expect& e : expected)
            EXPECT_EQ(e.leaf->GetLexemeId() == P(e.ident), e.translated) << e.ident;
    }
}

// Runs the same rules with one Polish ident missing, to check that a rule whose target word is
// unknown steps aside instead of writing a bad lexeme.
class NounRulesWithoutRazTest : public NounRulesTest {
protected:
    // The ident has to be gone before the NP is transferred, which is why it is erased in this
    // hook and not in the test body.
    void AdjustIdents() override { polish->idents.erase("I-PN-raz"); }
};

TEST_F(NounRulesWithoutRazTest, UnknownTargetIdentLeavesTheWordToTheDictionary) {
    // The entry makes the fallback visible. The phrase is "three times" as in the table above, but
    // without "raz" the noun must end with the dictionary word 51, not with 0 and not with its
    // English lexeme.
    dictionary.Add(E("I-ENOUN0_time"), Pol(51));
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_MOD, root.get());
    Leaf("three", nullptr, ID_NUM, ID_DETERM, np);
    CParseTree* time = Leaf("times", "I-ENOUN0_time", ID_NOUN0, ID_PRED, np);
    transfer.TransferNounPhrase(np);
    EXPECT_EQ(time->GetLexemeId(), Pol(51));
}

// ---- partitives ---------------------------------------------------------------

TEST_F(NounRulesTest, SomeOfAndEachOf) {
    // Both quantifiers start from the same tree but end differently: "some of" collapses into one
    // adverb, while "each of" keeps its determiner and gets a real prepositional phrase.
    for (const char* quantifier : {"I-EDET0_some", "I-EDET0_each"}) {
        const bool each = std::string(quantifier) == "I-EDET0_each";
        SCOPED_TRACE(quantifier);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
        // The parser puts "of" together with the quantifier in the DP, and the noun stays the head
        // of the NP. The "each" branch has to undo this grouping.
        CParseTree* dp = Node(ID_DP, ID_DETERM, np);
        CParseTree* det = Leaf("q", quantifier, ID_DET0, ID_MOD, dp);
        CParseTree* of = Leaf("of", "I-EPREP_of", ID_PREP, ID_PRED, dp);
        CParseTree* boys = Node(ID_NP, ID_PRED, np);
        Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, boys);
        transfer.TransferNounPhrase(np);
        // Both results need the genitive plural, as in "trochę chłopców" and "każdy z chłopców".
        // The lock keeps the noun from taking the case of the whole subject.
        EXPECT_EQ(Raw(boys, ID_CASE), Locked(ID_F_GEN));
        EXPECT_EQ(Raw(boys, ID_NUMBER), Locked(ID_F_PLURAL));
        if (!each) {
            // The node of "of" is reused for the adverb and the quantifier is the one removed, so
            // the remaining word still sits in the DP.
            EXPECT_TRUE(Removed(det));
            EXPECT_EQ(of->GetLexemeId(), P("I-PADV-trochę"));
            continue;
        }
        EXPECT_EQ(det->GetLexemeId(), P("I-PDETP-każdy"));
        // The DP becomes the head of the subject, so it must supply the person for the verb:
        // "każdy" takes a third-person verb.
        EXPECT_EQ(det->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
        EXPECT_EQ(dp->GetSyntRole(), ID_PRED);
        CParseTree* pp = boys->GetParent();
        // If no PP had been inserted, the parent of the noun would still be np and the checks
        // below would examine the wrong node, so the test stops here.
        ASSERT_NE(pp, np);
        EXPECT_EQ(pp->GetCategory(), ID_PP);
        EXPECT_EQ(pp->GetSyntRole(), ID_MOD);
        EXPECT_EQ(pp->GetParent(), np);
        // The size is checked first because the next two lines index the list. The preposition has
        // left the DP and now stands before the noun in the new PP.
        ASSERT_EQ(Live(pp).size(), 2u);
        EXPECT_EQ(Live(pp)[0], of);
        EXPECT_EQ(Live(pp)[1], boys);
        EXPECT_EQ(of->GetLexemeId(), E("I-PPREP-z"));
        // The order matters as much as the grouping: the determiner comes first and the new PP
        // follows, giving "każdy" and then "z chłopców".
        EXPECT_EQ(Live(np), (std::vector<CParseTree*>{dp, pp}));
    }
}

TEST_F(NounRulesTest, OneOfAgreesWithTheGenitive) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
    // Here "one" is the head in an NP of its own and "of" already heads a proper PP. Nothing has
    // to be regrouped; the rule sets words, features and agreement marks.
    CParseTree* pred = Node(ID_NP, ID_PRED, np);
    CParseTree* one = Leaf("one", "I-EPRON0_one", ID_PRON0, ID_PRED, pred);
    CParseTree* pp = Node(ID_PP, ID_MOD, np);
    CParseTree* of = Leaf("of", "I-EPREP_of", ID_PREP, ID_PRED, pp);
    CParseTree* boys = Node(ID_NP, ID_MOD, pp);
    Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, boys);
    transfer.TransferNounPhrase(np);
    EXPECT_EQ(one->GetLexemeId(), E("I-PDETP-jeden"));
    EXPECT_EQ(of->GetLexemeId(), E("I-PPREP-z"));
    // The head stays singular although the noun after "of" names a group, so the number is locked
    // before any agreement with that noun.
    EXPECT_EQ(Raw(pred, ID_NUMBER), Locked(ID_F_SING));
    EXPECT_EQ(Raw(boys, ID_CASE), Locked(ID_F_GEN));
    // The two marks form a pair: the head with "one" is to adjust and the noun is what it adjusts
    // to. This allows "jeden z chłopców" but "jedna z dziewczyn".
    EXPECT_TRUE(pred->FindProperty(ID_ADJUST_DESTINATION));
    EXPECT_TRUE(boys->FindProperty(ID_ADJUST_SOURCE));
}

TEST_F(NounRulesTest, DeterminerWithOfTransfersTheGenitiveAtOnce) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
    CParseTree* dp = Node(ID_DP, ID_DETERM, np);
    // The determiner has no lexeme, so the rule must work from the category and the "of" beside it
    // and not from a list of words.
    CParseTree* det = Leaf("many", nullptr, ID_DET, ID_MOD, dp);
    CParseTree* of = Leaf("of", "I-EPREP_of", ID_PREP, ID_PRED, dp);
    CParseTree* boys = Node(ID_NP, ID_PRED, np);
    // The gender is put on the leaf so that its arrival on the DP can be checked further down.
    Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, boys, {{ID_GENDER, ID_F_FEM}});
    transfer.TransferNounPhrase(np);
    // Head and dependent change places: the DP becomes the head and the noun its modifier. The
    // determiner inside the DP becomes the head there, and "of" steps down to modifier.
    EXPECT_EQ(dp->GetSyntRole(), ID_PRED);
    EXPECT_EQ(det->GetSyntRole(), ID_PRED);
    EXPECT_EQ(boys->GetSyntRole(), ID_MOD);
    EXPECT_EQ(of->GetSyntRole(), ID_MOD);
    EXPECT_EQ(of->GetLexemeId(), E("I-PPREP-z"));
    EXPECT_EQ(Raw(boys, ID_CASE), Locked(ID_F_GEN));
    // No other node was given a gender, so a feminine DP proves that the feature came up from the
    // noun.
    EXPECT_EQ(dp->GetMorphValue(ID_GENDER), ID_F_FEM);
    // Transferred by the rule, before the children of the NP.
    ASSERT_FALSE(transfer.transferred.empty());
    // The list records nodes in the order of their transfer. The check before it is fatal because
    // front() on an empty vector is undefined.
    EXPECT_EQ(transfer.transferred.front(), boys);
}

TEST_F(NounRulesTest, MostWithPluralAndAllBeforeHead) {
    {
        SCOPED_TRACE("most with a plural");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
        CParseTree* most = Leaf("most", "I-EDET0_most", ID_DET0, ID_DETERM, np);
        CParseTree* boys = Node(ID_NP, ID_PRED, np);
        // The plural is set on the NP of the noun, where the rule for "most" can read it without
        // looking at the leaf.
        boys->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, boys);
        transfer.TransferNounPhrase(np);
        EXPECT_EQ(most->GetLexemeId(), P("I-PN-większość"));
        // "Większość" is a noun and governs the genitive, as in "większość chłopców".
        EXPECT_EQ(Raw(boys, ID_CASE), Locked(ID_F_GEN));
    }
    {
        SCOPED_TRACE("all after the head moves before it");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
        CParseTree* boys = Node(ID_NP, ID_PRED, np);
        Leaf("boys", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, boys);
        // Added after the noun, so the tree starts in the order of "the boys all". The rule must
        // swap the two nodes, giving "all" and then the noun.
        CParseTree* all = Leaf("all", "I-EDET0_all", ID_DET0, ID_DETERM, np);
        transfer.TransferNounPhrase(np);
        EXPECT_EQ(Live(np), (std::vector<CParseTree*>{all, boys}));
    }
}

// ---- one, no one, this one ---------------------------------------------------

TEST_F(NounRulesTest, TheBigOneMakesTheAdjectiveTheHead) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
    Leaf("the", "I-EART_the", ID_ART, ID_DETERM, np);
    CParseTree* big = Leaf("big", "I-ADJ_big", ID_ADJ, ID_MOD, np);
    // Number and gender are stored only on "one". They have to be copied to the adjective before
    // this node is removed, or the new head would have nothing to inflect by.
    CParseTree* one = Leaf("one", "I-EPRON0_one", ID_PRON0, ID_PRED, np,
                           {{ID_NUMBER, ID_F_SING}, {ID_GENDER, ID_F_NEUT}});
    transfer.TransferNounPhrase(np);
    EXPECT_TRUE(Removed(one));
    // Polish needs no filler noun here, so the adjective alone can stand as head, as in "ten
    // duży".
    EXPECT_EQ(big->GetSyntRole(), ID_PRED);
    EXPECT_EQ(big->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(big->GetMorphValue(ID_GENDER), ID_F_NEUT);
}

TEST_F(NounRulesTest, OneWithoutAModifierStays) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
    // An article cannot take over as head, so with no adjective present "one" has to stay;
    // removing it would leave the NP without a head.
    Leaf("the", "I-EART_the", ID_ART, ID_DETERM, np);
    CParseTree* one = Leaf("one", "I-EPRON0_one", ID_PRON0, ID_PRED, np);
    transfer.TransferNounPhrase(np);
    EXPECT_FALSE(Removed(one));
}

TEST_F(NounRulesTest, NoOneIsNiktAndNegatesTheNp) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
    CParseTree* no = Leaf("no", "I-EDET0_no", ID_DET0, ID_DETERM, np);
    CParseTree* pred = Node(ID_NP, ID_PRED, np);
    CParseTree* one = Leaf("one", "I-EPRON0_one", ID_PRON0, ID_PRED, pred);
    transfer.TransferNounPhrase(np);
    EXPECT_TRUE(Removed(no));
    // "Nikt" contains the negation already, so the separate word "no" is removed and only one word
    // remains.
    EXPECT_EQ(one->GetLexemeId(), E("I-PPRON-nikt"));
    // The negation is recorded on the NP because Polish also negates the verb after "nikt", as in
    // "nikt nie śpi"; without the mark, removing "no" would lose that information.
    EXPECT_EQ(np->GetMorphValue(ID_NEG), ID_F_NEG_Y);
}

TEST_F(NounRulesTest, ThisOneMakesTheDeterminerTheHead) {
    struct Row {
        const char* name;
        int detCategory;
        bool applies;
    };
    // The word and its lexeme are the same in both rows. Only the category differs, so an article
    // is refused by category and not by its ident.
    const Row rows[] = {{"this one", ID_DET, true}, {"an article before one", ID_ART, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        CParseTree* det = Leaf("this", "I-EDET0_this", row.detCategory, ID_DETERM, np);
        CParseTree* pred = Node(ID_NP, ID_PRED, np);
        Leaf("one", "I-ENUM_one", ID_NUM, ID_PRED, pred);
        transfer.TransferNounPhrase(np);
        // The NP that held only "one" goes with it.
        EXPECT_EQ(Removed(pred), row.applies);
        // When the rule applies, the determiner moves from ID_DETERM to ID_PRED to fill the place
        // of the removed head; otherwise its role must not change.
        EXPECT_EQ(det->GetSyntRole(), row.applies ? ID_PRED : ID_DETERM);
    }
}

// ---- hyphens ------------------------------------------------------------------

TEST_F(NounRulesTest, HyphenRules) {
    {
        SCOPED_TRACE("adjective - noun");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        Leaf("big", "I-ADJ_big", ID_ADJ, ID_MOD, np);
        CParseTree* dash = Word("-", {{ID_DASH, ID_BAL_DELIM}}, np);
        // Word takes no role, so the role is set by hand. The dash is neither head nor modifier.
        dash->SetSyntRole(ID_DUMMY);
        Leaf("book", "I-ENOUN0_book", ID_NOUN0, ID_PRED, np);
        transfer.TransferNounPhrase(np);
        EXPECT_TRUE(Removed(dash));
    }
    {
        SCOPED_TRACE("noun - noun");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        // The modifier is a noun that also has an adjective reading. The rule needs this second
        // reading, since in Polish the first noun of the pair becomes an adjective.
        CParseTree* mod = Ambiguous("friend", "I-ENOUN0_friend", ID_NOUN0, ID_ADJ, ID_MOD, np);
        CParseTree* dash = Word("-", {{ID_DASH, ID_BAL_DELIM}}, np);
        dash->SetSyntRole(ID_DUMMY);
        CParseTree* pred = Leaf("book", "I-ENOUN0_book", ID_NOUN0, ID_PRED, np);
        transfer.TransferNounPhrase(np);
        EXPECT_TRUE(Removed(dash));
        EXPECT_EQ(mod->GetCategory(), ID_ADJ);
        // Unlike the adjective case above, the order changes too: "friend - book" ends as the head
        // followed by its adjective.
        EXPECT_EQ(Live(np), (std::vector<CParseTree*>{pred, mod}));
    }
}

// ---- possessives --------------------------------------------------------------

TEST_F(NounRulesTest, JohnsBookPutsTheBookFirst) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
    CParseTree* dp = Node(ID_DP, ID_DETERM, np);
    CParseTree* john = Node(ID_NP, ID_MOD, dp);
    Leaf("John", "I-EPN_John", ID_PN, ID_PRED, john);
    // The possessive ending has no lexeme and is known by its category alone.
    CParseTree* gen = Leaf("'s", nullptr, kGen, ID_DUMMY, dp);
    CParseTree* book = Node(ID_NP, ID_PRED, np);
    Leaf("book", "I-ENOUN0_book", ID_NOUN0, ID_PRED, book);
    // Three live children: the noun-chain rule leaves this NP alone.
    Leaf("new", "I-ADJ_big", ID_ADJ, ID_MOD, np);
    transfer.TransferNounPhrase(np);
    EXPECT_TRUE(Removed(gen));
    // Once the owner has moved up and the ending is gone, the DP is empty and must go as well. The
    // owner takes over its determiner role directly below the NP.
    EXPECT_TRUE(Removed(dp));
    EXPECT_EQ(john->GetParent(), np);
    EXPECT_EQ(john->GetSyntRole(), ID_DETERM);
    EXPECT_EQ(Raw(john, ID_CASE), Locked(ID_F_GEN));
    // The genitive owner follows what is owned, as in "książka Jana". Only the first place is
    // checked, so the order of the other two nodes is left open.
    EXPECT_EQ(Live(np).front(), book);
}

TEST_F(NounRulesTest, PossessivePlaceMakesGenitiveAndU) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* pp = Node(ID_PP, ID_MOD, root.get());
    // The preposition is already Polish when the NP is transferred, so the rule has to reach out
    // of the NP and change a word that was finished earlier.
    CParseTree* w = Word("w", {{E("I-PPREP-w"), ID_PREP}}, pp);
    w->SetSyntRole(ID_PRED);
    CParseTree* np = Node(ID_NP, ID_MOD, pp);
    // The DP is the head because no noun follows the possessive, as in "at John's".
    CParseTree* dp = Node(ID_DP, ID_PRED, np);
    CParseTree* john = Node(ID_NP, ID_MOD, dp);
    CParseTree* name = Leaf("John", "I-EPN_John", ID_PN, ID_PRED, john);
    CParseTree* gen = Leaf("'s", nullptr, kGen, ID_DUMMY, dp);
    transfer.TransferNounPhrase(np);
    EXPECT_TRUE(Removed(gen));
    EXPECT_TRUE(Removed(dp));
    EXPECT_TRUE(Removed(john));
    // Two levels disappear, the NP of the name and the DP, and the name becomes a direct child of
    // the NP passed in.
    EXPECT_EQ(name->GetParent(), np);
    EXPECT_EQ(Raw(np, ID_CASE), Locked(ID_F_GEN));
    // Being at someone's place is "u" with the genitive in Polish, as in "u Jana", so the
    // preposition and the locked case must change together.
    EXPECT_EQ(w->GetLexemeId(), E("I-PPREP-u"));
}

TEST_F(NounRulesTest, FriendOfMineMovesThePronounToTheFront) {
    for (const char* pronoun : {"I-EPRON_mine", "I-EPRON_theirs"}) {
        SCOPED_TRACE(pronoun);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        Leaf("a", nullptr, ID_DET, ID_DETERM, np);
        Leaf("friend", "I-ENOUN0_friend", ID_NOUN0, ID_PRED, np);
        CParseTree* pp = Node(ID_PP, ID_MOD, np);
        Leaf("of", "I-EPREP_of", ID_PREP, ID_PRED, pp);
        // The pronoun lies inside an NP inside the PP. Once it has been taken out, the whole PP
        // with its "of" is useless and is removed.
        CParseTree* mine = Leaf("mine", pronoun, ID_PRON0, ID_PRED, Node(ID_NP, ID_MOD, pp));
        transfer.TransferNounPhrase(np);
        // This looks at the full list of children and not only at the live ones, so the pronoun
        // must come before the article node as well. The result reads like "mój przyjaciel".
        EXPECT_EQ(np->GetChildren().front(), mine);
        EXPECT_TRUE(Removed(pp));
    }
}

// ---- clauses and gerunds ------------------------------------------------------

TEST_F(NounRulesTest, PurposeAndParticipleClauses) {
    {
        SCOPED_TRACE("purpose clause");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        Leaf("time", "I-ENOUN0_book", ID_NOUN0, ID_PRED, np);
        CParseTree* snt = Node(ID_SNT, ID_MOD, np);
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        // The form is set on the VP and not on the verb leaf, so the rule has to recognise the
        // clause from its verb phrase.
        vp->SetMorphValue(ID_VB_FORM, kToInfForm);
        CParseTree* to = Leaf("to", "I-EMODAL_to", ID_VERB, ID_DUMMY, vp);
        Leaf("smoke", "I-EVERB_smoke", ID_VERB, ID_PRED, vp);
        transfer.TransferNounPhrase(np);
        // The particle is not dropped but becomes the conjunction "by", which Polish follows with
        // an infinitive.
        EXPECT_EQ(to->GetLexemeId(), E("I-PCONJ-by"));
        // The infinitive is locked on the clause so that later steps do not make the verb finite.
        // The VP is made perfective, since a purpose is an action to be completed.
        EXPECT_EQ(Raw(snt, ID_VB_FORM), Locked(ID_F_INF_FORM));
        EXPECT_EQ(vp->GetMorphValue(ID_PERFECT), ID_F_PERFECT_Y);
    }
    {
        SCOPED_TRACE("participle clause");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        Leaf("boy", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, np);
        CParseTree* snt = Node(ID_SNT, ID_MOD, np);
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        vp->SetMorphValue(ID_VB_FORM, kGerForm);
        Leaf("smoking", "I-EVERB_smoke", ID_VERB, ID_PRED, vp);
        transfer.TransferNounPhrase(np);
        // The clause turns into an adjective phrase because Polish can use a participle here, as
        // in "chłopiec palący". The action is in progress, hence the imperfective.
        EXPECT_EQ(snt->GetCategory(), ID_ADJP);
        EXPECT_EQ(vp->GetMorphValue(ID_PERFECT), ID_F_PERFECT_N);
        EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), ID_IMSC_ADJ);
    }
}

TEST_F(NounRulesTest, GerundObjectBecomesVerbalNounUnlessAfterStop) {
    struct Row {
        const char* name;
        const char* verbIdent;
        int expectedForm;
    };
    // The verb idents are Polish, so the rule depends on the governing verb having been translated
    // first. "Lubić" takes a verbal noun ("lubić palenie"), while "przestać" and "zacząć" take an
    // infinitive ("przestać palić"), so after them the form is left as it was.
    const Row rows[] = {{"after an ordinary verb", "I-PV-lubić", ID_ODS_NOUN},
                        {"after przestać", "I-PV-przestać", kGerForm},
                        {"after zacząć", "I-PV-zacząć", kGerForm}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* parent = Node(ID_VP, ID_PRED, root.get());
        // The verb is added before the NP within the same VP, which is where the rule finds it.
        CParseTree* verb = Word("v", {{P(row.verbIdent), ID_VERB}}, parent);
        verb->SetSyntRole(ID_PRED);
        CParseTree* np = Node(ID_NP, ID_OBJ, parent);
        CParseTree* vp = Node(ID_VP, ID_PRED, np);
        vp->SetMorphValue(ID_VB_FORM, kGerForm);
        Leaf("smoking", "I-EVERB_smoke", ID_VERB, ID_PRED, vp);
        transfer.TransferNounPhrase(np);
        EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), row.expectedForm);
    }
}

TEST_F(NounRulesTest, GerundUnderClauseIsAdverbialParticiple) {
    struct Row {
        const char* name;
        int role;
        int expectedForm;
    };
    // The same gerund gives two results depending on the role of its NP. A modifier of the clause
    // tells how or when something happens and becomes an adverbial participle; a subject must keep
    // its form.
    const Row rows[] = {{"modifier of the clause", ID_MOD, ID_IMSW_ADV}, {"subject", ID_SUBJ, kGerForm}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, row.role, root.get());
        CParseTree* vp = Node(ID_VP, ID_PRED, np);
        vp->SetMorphValue(ID_VB_FORM, kGerForm);
        Leaf("smoking", "I-EVERB_smoke", ID_VERB, ID_PRED, vp);
        transfer.TransferNounPhrase(np);
        EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), row.expectedForm);
    }
}

TEST_F(NounRulesTest, DifficultyWithGerundGetsPrepositionZ) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
    Leaf("trouble", "I-ENOUN0_trouble", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
    // The gerund hangs in an ADJP, as if it described the noun. The rule has to replace this level
    // and not merely insert a word.
    CParseTree* adjp = Node(ID_ADJP, ID_MOD, np);
    CParseTree* vp = Node(ID_VP, ID_PRED, adjp);
    Leaf("finding", "I-EVERB_smoke", ID_VERB, ID_PRED, vp, {{ID_VB_FORM, kGerForm}});
    transfer.TransferNounPhrase(np);
    EXPECT_TRUE(Removed(adjp));
    // The path goes from the VP up through a new NP to a new PP. The test on the first parent
    // avoids following a null pointer if the VP was detached.
    CParseTree* pp = vp->GetParent() ? vp->GetParent()->GetParent() : nullptr;
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->GetCategory(), ID_PP);
    EXPECT_EQ(pp->GetParent(), np);
    EXPECT_EQ(pp->GetSyntRole(), ID_MOD);
    ASSERT_EQ(pp->GetChildCount(), 2);
    // "Trouble finding" needs a linking word in Polish, as in "kłopot z", and the preposition has
    // to be the first child so that it precedes the gerund.
    EXPECT_EQ(pp->GetChildren()[0]->GetLexemeId(), E("I-PPREP-z"));
    EXPECT_EQ(vp->GetParent()->GetCategory(), ID_NP);
}

TEST_F(NounRulesTest, EverythingThatAndTraceDeterminer) {
    {
        SCOPED_TRACE("everything that");
        Tree root(Node(ID_SNT, 0));
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        Leaf("everything", "I-EPRON0_everything", ID_PRON0, ID_PRED, np);
        CParseTree* snt = Node(ID_SNT, ID_MOD, np);
        // The relative word is the complement inside the clause, below its own NP, so the rule for
        // the pronoun outside must look two levels into the clause.
        CParseTree* that = Leaf("that", "I-EDET0_that", ID_DET0, ID_DETERM, Node(ID_NP, ID_COMPL, snt));
        transfer.TransferNounPhrase(np);
        // After "wszystko" the relative word is "co", not a form of "który". The phrase is made
        // neuter so that the words agreeing with it follow "wszystko".
        EXPECT_EQ(that->GetLexemeId(), E("I-PPRON-co"));
        EXPECT_EQ(np->GetMorphValue(ID_GENDER), ID_F_NEUT);
    }
    {
        SCOPED_TRACE("determiner of a trace");
        Tree root(Node(ID_SNT, 0));
        CParseTree* antecedent = Node(ID_NP, ID_SUBJ, root.get());
        CParseTree* np = Node(ID_NP, ID_OBJ, root.get());
        CParseTree* det = Leaf("which", nullptr, ID_DET, ID_DETERM, np);
        CParseTree* trace = Node(ID_NP, ID_PRED, np);
        Leaf("x", nullptr, ID_NOUN0, ID_PRED, trace);
        // The link from the trace to its antecedent is what the rule follows, so without it the
        // rest of this block would mean nothing.
        ASSERT_TRUE(PT::AddReference(trace, antecedent));
        transfer.TransferNounPhrase(np);
        EXPECT_TRUE(det->FindProperty(ID_ADJUST_DESTINATION));
        // The source mark must be on the antecedent and not on the trace, since the trace is only
        // a placeholder for the noun that the determiner agrees with.
        EXPECT_TRUE(antecedent->FindProperty(ID_ADJUST_SOURCE));
    }
}

// ---- two noun phrases ---------------------------------------------------------

TEST_F(NounRulesTest, ReflexiveModifierBecomesSamBeforeTheHead) {
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_SUBJ, root.get());
    CParseTree* head = Node(ID_NP, ID_PRED, np);
    Leaf("boy", "I-ENOUN0_boy", ID_NOUN0, ID_PRED, head);
    CParseTree* mod = Node(ID_NP, ID_MOD, np);
    // The reflexive pronoun fills the modifier NP alone, and its category sets this case apart
    // from a chain of two nouns.
    CParseTree* himself = Leaf("himself", "I-EPRON_himself", ID_REFL_PRON, ID_PRED, mod);
    // The chain split fails: the modifier level has no noun head word.
    EXPECT_EQ(transfer.TransferNounPhrase(np), np);
    EXPECT_EQ(himself->GetLexemeId(), E("I-PADJ-sam"));
    EXPECT_TRUE(Removed(mod));
    // The word is lifted out of its NP and placed before the head, so that "the boy himself"
    // becomes "sam chłopiec".
    EXPECT_EQ(Live(np), (std::vector<CParseTree*>{himself, head}));
    // "Sam" inflects like an adjective, so it is marked to adjust to the head: "sam chłopiec" but
    // "sama dziewczyna".
    EXPECT_TRUE(himself->FindProperty(ID_ADJUST_DESTINATION));
    EXPECT_TRUE(head->FindProperty(ID_ADJUST_SOURCE));
}

TEST_F(NounRulesTest, TwoNounPhrasesSkipTheLaterRules) {
    // "dozen times" would become "raz" by a later rule; an NP of exactly an
    // NP head and an NP modifier returns before it.
    Tree root(Node(ID_SNT, 0));
    CParseTree* np = Node(ID_NP, ID_MOD, root.get());
    CParseTree* dozen = Node(ID_NP, ID_MOD, np);
    dozen->SetLexemeId(E("I-ENOUN_dozen"));
    Leaf("dozen", "I-ENOUN_dozen", ID_NOUN0, ID_PRED, dozen);
    // The noun gets a head NP of its own and there is no article, which leaves exactly the two NPs
    // that this test needs.
    CParseTree* time = Leaf("times", "I-ENOUN_time", ID_NOUN0, ID_PRED, Node(ID_NP, ID_PRED, np));
    EXPECT_EQ(transfer.TransferNounPhrase(np), np);
    EXPECT_NE(time->GetLexemeId(), E("I-PN-raz"));
}

}  // namespace
