// English-to-Polish pre-rules on the English tree: verb contexts, reading
// repairs, clause agreement, determiner marks and the comma-"so" rule.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/EngPolPreRulesTestKit.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engpolprerules_kit;

namespace {

// Appends one more morphological reading behind those the node already has, which makes the node
// ambiguous. The node must already have a syntactic form. The new form is handed to the node's
// list and not deleted here.
void AddForm(CParseTree* node, Attributes attributes) {
    CMorphForm* form = new CMorphForm;
    for (auto [key, value] : attributes) form->SetValue(key, value);
    node->GetSyntForm()->GetMorphForms().push_back(form);
}

// Shows whether a rule settled an ambiguity: a node given several forms should be down to one.
size_t FormCount(CParseTree* node) { return node->GetSyntForm()->GetMorphForms().size(); }

// Reads the leading reading only. The list must not be empty, as front() has no defined result
// then.
int FirstFormValue(CParseTree* node, int key) { return node->GetSyntForm()->GetMorphForms().front()->GetValue(key); }

// Adds nothing to the kit's fixture; it gives these tests a suite name of their own, apart from
// the word-sequence tests.
class PreRulesTest : public EngPolPreRulesTest {};

// The rows below compare with resolved idents; an unresolved one (ERROR)
// would make them pass for the wrong reason.
TEST_F(PreRulesTest, KitIdentsResolve) {
    // Goes through both lists without stopping, and prints the ident on failure, so one run names
    // all unresolved idents at once.
    for (const auto& list : {EnglishIdents(), PolishIdents()})
        for (const std::string& ident : list) EXPECT_NE(Id(ident.c_str()), 1) << ident;
}

// A verb gets at most one context number from its surroundings: 36 for intransitive, 35 for
// transitive, 37 for reflexive. An object headed by "either" gives none at all.
TEST_F(PreRulesTest, VerbContexts) {
    struct Row {
        const char* name;
        // Adds the VP's other children; the verb is already its PRED child.
        std::function<void(CParseTree* vp)> build;
        // Given to the verb phrase when it is created. Only the passive row uses it, to make the
        // verb transitive although no object is present.
        Attributes vpAttributes;
        // The context number, where 0 means that the verb must carry no context property.
        int expected;
    };
    // The rows also fix which sign wins. A reflexive object gives 37 although it is a noun-phrase
    // object too, and a modifying clause gives 35 unless it opens with "when" and has its own
    // subject, which brings back 36.
    const std::vector<Row> rows = {
        {"no object: intransitive", [](CParseTree*) {}, {}, 36},
        {"noun-phrase object: transitive",
         [](CParseTree* vp) { Leaf("car", Id("I-ENOUN0_car"), ID_NOUN, ID_PRED, Node(ID_NP, ID_OBJ, vp)); }, {}, 35},
        {"object with either: no context",
         [](CParseTree* vp) {
             CParseTree* np = Node(ID_NP, ID_OBJ, vp);
             Leaf("either", Id("I-EDET0_either"), ID_DET0, ID_PRED, np);
         },
         {}, 0},
        {"reflexive object overrides transitive",
         [](CParseTree* vp) { Leaf("himself", 0, ID_REFL_PRON, ID_PRED, Node(ID_NP, ID_OBJ, vp)); }, {}, 37},
        {"passive chain: transitive, never intransitive", [](CParseTree*) {}, {{ID_PASSIVE, ID_F_PASSIVE_Y}}, 35},
        {"clause modifier: transitive", [](CParseTree* vp) { Node(ID_SNT, ID_MOD, vp); }, {}, 35},
        {"clause of time with its own subject: intransitive",
         [](CParseTree* vp) {
             CParseTree* clause = Node(ID_SNT, ID_MOD, vp);
             Leaf("when", Id("I-EADV0_when"), ID_ADV0, ID_MOD, clause);
             Leaf("it", 0, ID_PER_PRON, ID_PRED, Node(ID_NP, ID_SUBJ, clause));
         },
         {}, 36},
        {"indirect object: transitive", [](CParseTree* vp) { Node(ID_NP, ID_IOBJ, vp); }, {}, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* snt = Keep(Node(ID_SNT, 0));
        CParseTree* vp = Node(ID_VP, ID_PRED, snt, row.vpAttributes);
        CParseTree* verb = Leaf("reads", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp);
        // Runs after the verb was added, so the verb is the first child and whatever the row adds
        // follows it.
        row.build(vp);
        EXPECT_EQ(transfer.ApplyPreRules(snt), snt);
        EXPECT_EQ(Context(verb), row.expected);
        // Catches a rule that adds a second context without dropping the first, for instance 37
        // placed beside 35 for the reflexive object.
        EXPECT_EQ(verb->GetProperties().size(), row.expected ? 1u : 0u) << "one context property at most";
    }
}

// When a verb has two noun-phrase objects, the second becomes ID_IOBJ and the first stays ID_OBJ.
// A second phrase that names a time is no recipient and keeps its role.
TEST_F(PreRulesTest, SecondOfTwoObjectsIsTheIndirectOneUnlessItSaysWhen) {
    // Membership in the period class is what tells "week" from "car"; without this entry both rows
    // would look alike to the rule.
    this->english->members.insert({Id("I-ENOUN0_week"), Id("WN-EN-period")});
    const struct {
        const char* name;
        int secondHead;
        int expectedFirst, expectedSecond;
    } rows[] = {
        {"gave him the car", Id("I-ENOUN0_car"), ID_OBJ, ID_IOBJ},
        {"met her last week", Id("I-ENOUN0_week"), ID_OBJ, ID_OBJ},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* vp = Keep(Node(ID_VP, 0));
        Leaf("gave", Id("I-EVERB_give"), ID_VERB, ID_PRED, vp);
        CParseTree* first = Node(ID_NP, ID_OBJ, vp);
        Leaf("him", Id("I-EPRON_it"), ID_PER_PRON, ID_PRED, first);
        CParseTree* second = Node(ID_NP, ID_OBJ, vp);
        Leaf("word", row.secondHead, ID_NOUN0, ID_PRED, second);
        transfer.ApplyPreRules(vp);
        EXPECT_EQ(first->GetSyntRole(), row.expectedFirst);
        EXPECT_EQ(second->GetSyntRole(), row.expectedSecond);
    }
}

// Covers the two places where "not" can stand beside a form of "be". Inside the complement it
// dissolves into a mark on the verb; in a flat clause it stays a word but moves.
TEST_F(PreRulesTest, NotOfBeNegatesTheVerb) {
    {
        SCOPED_TRACE("not inside the complement of be");
        CParseTree* vp = Keep(Node(ID_VP, 0));
        CParseTree* be = Leaf("was", Id("I-EAUX_be"), ID_AUX, ID_PRED, vp);
        // "not" is parsed as part of "not busy", one level below the verb it really negates.
        CParseTree* complement = Node(ID_ADJP, ID_COMPL, vp);
        CParseTree* no = Leaf("not", 0, ID_NEG_ADV, ID_MOD, complement);
        Leaf("busy", 0, ID_ADJ0, ID_PRED, complement);
        transfer.ApplyPreRules(vp);
        EXPECT_TRUE(Removed(no));
        EXPECT_EQ(vp->GetMorphValue(ID_NEG), ID_F_NEG_Y);
        // The mark is needed on both the phrase and the verb leaf, since the word "not" is gone
        // afterwards.
        EXPECT_EQ(be->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    }
    {
        SCOPED_TRACE("not after be in a flat clause");
        // With no verb phrase or complement, the children is, not must come out as not, is. The
        // word itself is kept, because Polish puts the negation before the verb.
        CParseTree* snt = Keep(Node(ID_SNT, 0));
        CParseTree* be = Leaf("is", Id("I-EAUX_be"), ID_AUX, ID_MOD, snt);
        CParseTree* no = Leaf("not", 0, ID_NEG_ADV, ID_MOD, snt);
        transfer.ApplyPreRules(snt);
        EXPECT_FALSE(Removed(no));
        EXPECT_EQ(snt->GetChildIndex(no), 0);
        EXPECT_EQ(snt->GetChildIndex(be), 1);
    }
}

// "read": the present of the plural and the past in one word.
TEST_F(PreRulesTest, PresentAndPastSpeltAlikeAreReadAsThePastWhereTheClauseSaysSo) {
    // The leading form of both nodes before the rules run. None of the present forms is third
    // person singular, which is why "he read" can only be past.
    const Attributes present = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PRESENT}, {ID_PERSON, ID_F_THIRD_P},
                                {ID_NUMBER, ID_F_PLURAL}};
    const Attributes presentFirst = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PRESENT},
                                     {ID_PERSON, ID_F_FIRST_P}, {ID_NUMBER, ID_F_SING}};
    // Has no person or number, so it fits whatever subject the row uses.
    const Attributes past = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_TENSE, ID_F_PAST}};
    const struct {
        const char* name;
        int person, number;
        const char* timeWord;  // nullptr: none
        // Hangs the clause as a modifier under a past sentence instead of as the predicate of a
        // present one.
        bool governedByPast;
        int expected;
    } rows[] = {
        {"he read: no present fits", ID_F_THIRD_P, ID_F_SING, nullptr, false, ID_F_PAST},
        {"I read: the present fits", ID_F_FIRST_P, ID_F_SING, nullptr, false, ID_F_PRESENT},
        {"I read yesterday", ID_F_FIRST_P, ID_F_SING, "yesterday", false, ID_F_PAST},
        {"that I read, in a past sentence", ID_F_FIRST_P, ID_F_SING, nullptr, true, ID_F_PAST},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* top = Keep(Node(ID_SNT, 0, nullptr, {{ID_TENSE, row.governedByPast ? ID_F_PAST : ID_F_PRESENT}}));
        CParseTree* snt = Node(ID_SNT, row.governedByPast ? ID_MOD : ID_PRED, top);
        Leaf("I", 0, ID_PER_PRON, ID_PRED,
             Node(ID_NP, ID_SUBJ, snt, {{ID_PERSON, row.person}, {ID_NUMBER, row.number}}));
        CParseTree* vp = Node(ID_VP, ID_PRED, snt, present);
        CParseTree* verb = Leaf("read", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp, present);
        // The phrase and its verb get the same three forms in the same order, since the rule has
        // to pick the same reading for both.
        for (CParseTree* node : {vp, verb}) {
            AddForm(node, presentFirst);
            AddForm(node, past);
        }
        if (row.timeWord) Leaf(row.timeWord, 0, ID_ADV0, ID_MOD, vp);
        transfer.ApplyPreRules(top);
        // The chosen reading must lead the list on the phrase and on the leaf alike. Where the
        // present is expected, this check does not tell which of the two present forms came first.
        EXPECT_EQ(FirstFormValue(vp, ID_TENSE), row.expected);
        EXPECT_EQ(FirstFormValue(verb, ID_TENSE), row.expected);
    }
}

// A "do" left loose before a full clause becomes the question word "czy", provided the sentence
// ends in a question mark. With a full stop the auxiliary must stay as it was.
TEST_F(PreRulesTest, LooseFrontedDoOfAQuestionBecomesCzy) {
    const struct {
        const char* name;
        const char* last;
        int tense;
        bool czy;
    } rows[] = {
        {"did before a clause, question mark", "?", ID_F_PAST, true},
        {"do before a clause, question mark", "?", ID_F_PRESENT, true},
        {"no question mark", ".", ID_F_PRESENT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* root = Keep(Node(ID_SNT, 0));
        // Hangs directly under the root as a modifier, next to the clause it belongs to and
        // outside its verb phrase.
        CParseTree* aux = Leaf("Did", Id("I-EAUX_do"), ID_AUX, ID_MOD, root, {{ID_TENSE, row.tense}});
        CParseTree* clause = Node(ID_SNT, ID_PRED, root);
        Leaf("you", 0, ID_PER_PRON, ID_PRED, Node(ID_NP, ID_SUBJ, clause));
        CParseTree* vp = Node(ID_VP, ID_PRED, clause, {{ID_TENSE, ID_F_PRESENT}});
        Leaf("see", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp);
        Leaf(row.last, 0, ID_TER_DELIM, ID_MOD, root);
        transfer.ApplyPreRules(root);
        // "czy" is a literal word: lexeme 0 and a text of its own. Both conditions together are
        // compared with the row's flag, so a half-made change does not count for the last row.
        EXPECT_EQ(aux->GetLexemeId() == 0 && CString(aux->GetOwnText()) == "czy", row.czy);
        // The tense of the lost auxiliary must move to the clause. "did" turns the verb phrase
        // from present to past, "do" leaves it present, and without "czy" nothing is moved.
        EXPECT_EQ(vp->GetMorphValue(ID_TENSE), row.czy && row.tense == ID_F_PAST ? ID_F_PAST : ID_F_PRESENT);
    }
}

// A question the parse built without a trace of its fronted did: did goes, the past stays.
TEST_F(PreRulesTest, FrontedDidWithoutATraceGoesAndLeavesThePast) {
    // Unlike the previous test, the root is marked as a question and "did" has the role ID_COMPL.
    // Here the auxiliary is removed outright instead of becoming "czy".
    CParseTree* root = Keep(Node(ID_SNT, 0, nullptr, {{ID_MODE, ID_F_INDQ}}));
    CParseTree* did = Leaf("Did", Id("I-EAUX_do"), ID_AUX, ID_COMPL, root, {{ID_TENSE, ID_F_PAST}});
    CParseTree* clause = Node(ID_SNT, ID_PRED, root);
    Leaf("you", 0, ID_PER_PRON, ID_PRED, Node(ID_NP, ID_SUBJ, clause));
    CParseTree* vp = Node(ID_VP, ID_PRED, clause, {{ID_TENSE, ID_F_PRESENT}});
    Leaf("see", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp);
    Leaf("?", 0, ID_TER_DELIM, ID_MOD, root);
    transfer.ApplyPreRules(root);
    EXPECT_TRUE(Removed(did));
    // "see" started in the present, so the past can only have come from the removed "did".
    EXPECT_EQ(vp->GetMorphValue(ID_TENSE), ID_F_PAST);
}

// "Have you ever seen it?" with no trace of have: have goes, the participle is the past.
TEST_F(PreRulesTest, FrontedHaveWithoutATraceLeavesThePast) {
    CParseTree* root = Keep(Node(ID_SNT, 0, nullptr, {{ID_MODE, ID_F_INDQ}}));
    CParseTree* have = Leaf("Have", Id("I-EAUX_have"), ID_AUX, ID_COMPL, root);
    CParseTree* clause = Node(ID_SNT, ID_PRED, root);
    Leaf("you", 0, ID_PER_PRON, ID_PRED, Node(ID_NP, ID_SUBJ, clause));
    // The phrase and its verb both start as a bare participle with no tense, which could not stand
    // as a finite verb once "have" is gone.
    CParseTree* vp = Node(ID_VP, ID_PRED, clause, {{ID_VB_FORM, ID_F_PPART_FORM}});
    CParseTree* seen = Leaf("seen", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp, {{ID_VB_FORM, ID_F_PPART_FORM}});
    Leaf("?", 0, ID_TER_DELIM, ID_MOD, root);
    transfer.ApplyPreRules(root);
    EXPECT_TRUE(Removed(have));
    // Phrase and leaf must change together: the form goes from participle to base form, and the
    // past tense is added.
    for (CParseTree* node : {vp, seen}) {
        EXPECT_EQ(node->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        EXPECT_EQ(node->GetMorphValue(ID_TENSE), ID_F_PAST);
    }
}

// A word for a natural language that is tagged as a proper noun switches to its adjective reading,
// unless a plural determiner shows that something else is meant.
TEST_F(PreRulesTest, LanguageNameTakesAdjectiveReading) {
    const int language = Id("WN-EN-natural_language");
    const int english = kEnglish | 0x200000 | 100;
    // The local constant above hides the fixture member of the same name, so this-> is required
    // here.
    this->english->members.insert({english, language});
    struct Row {
        const char* name;
        int determinerNumber;   // 0: no determiner
        int expectedCategory;
    };
    // No determiner and a singular one both allow the adjective; only the plural one keeps ID_PN.
    const std::vector<Row> rows = {
        {"alone in its noun phrase", 0, ID_ADJ},
        {"after a singular determiner", ID_F_SING, ID_ADJ},
        {"after a plural determiner", ID_F_PLURAL, ID_PN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* np = Keep(Node(ID_NP, 0));
        if (row.determinerNumber) Leaf("the", 0, ID_DET, ID_DETERM, np, {{ID_NUMBER, row.determinerNumber}});
        // The proper noun comes first, so ID_PN is what an untouched word reports. Both readings
        // share a lexeme, which leaves the category as the only visible difference.
        CParseTree* name = transferbase_kit::Word("English", {{english, ID_PN}, {english, ID_ADJ}}, np);
        name->SetSyntRole(ID_PRED);
        transfer.ApplyPreRules(np);
        EXPECT_EQ(name->GetCategory(), row.expectedCategory);
    }
}

// Both readings carry the same lexeme, so the switch from noun to pronoun shows in the category
// alone.
TEST_F(PreRulesTest, OneBecomesAPronoun) {
    CParseTree* np = Keep(Node(ID_NP, 0));
    CParseTree* one = transferbase_kit::Word("one", {{Id("I-ENOUN_one"), ID_NOUN}, {Id("I-ENOUN_one"), ID_PRON}}, np);
    transfer.ApplyPreRules(np);
    EXPECT_EQ(one->GetCategory(), ID_PRON);
}

// A title and a surname can be misread as subject and verb. The rule turns the whole clause back
// into one noun phrase, but only for the spellings it accepts: "Mr." and "Mrs" fire, "Mr" without
// the full stop does not.
TEST_F(PreRulesTest, TitleFollowedByCapitalisedWord) {
    struct Row {
        const char* name;
        const char* title;
        bool fires;
    };
    const std::vector<Row> rows = {{"Mr. with full stop", "Mr.", true}, {"Mrs without", "Mrs", true},
                                   {"Mr without full stop", "Mr", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* snt = Keep(Node(ID_SNT, 0));
        CParseTree* subject = Node(ID_NP, ID_SUBJ, snt);
        Leaf(row.title, 0, ID_NOUN0, ID_PRED, subject);
        CParseTree* vp = Node(ID_VP, ID_PRED, snt);
        // The surname starts out as a verb with a verb lexeme, so any noun result must come from
        // the rule.
        CParseTree* name = Leaf("Smith", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp);
        transfer.ApplyPreRules(snt);
        if (row.fires) {
            // The clause becomes a noun phrase with the title as its head, and the former verb
            // phrase becomes a noun phrase that modifies it.
            EXPECT_EQ(snt->GetCategory(), ID_NP);
            EXPECT_EQ(subject->GetSyntRole(), ID_PRED);
            EXPECT_EQ(vp->GetCategory(), ID_NP);
            EXPECT_EQ(vp->GetSyntRole(), ID_MOD);
            EXPECT_EQ(name->GetCategory(), ID_NOUN0);
            // The name has no noun reading to switch to, so it loses its verb lexeme and is
            // carried by its text alone.
            EXPECT_EQ(name->GetLexemeId(), 0);
            EXPECT_EQ(name->GetText(), "Smith");
        } else {
            EXPECT_EQ(snt->GetCategory(), ID_SNT);
            EXPECT_EQ(vp->GetCategory(), ID_VP);
            EXPECT_EQ(name->GetCategory(), ID_VERB);
        }
    }
}

TEST_F(PreRulesTest, MissTakesTheNounReadingOfTheName) {
    CParseTree* root = Keep(Node(ID_SNT, 0));
    Leaf("Miss", Id("I-EPN_Miss"), ID_PN, ID_PRED, Node(ID_NP, ID_SUBJ, root));
    CParseTree* vp = Node(ID_VP, ID_PRED, root);
    // The verb reading comes first and is the active one. Because a noun reading exists as well,
    // the rule should take that one with its lexeme and not fall back to lexeme 0 as for "Smith".
    CParseTree* name = transferbase_kit::Word("Brown", {{Id("I-EVERB_read"), ID_VERB}, {Id("I-ENOUN0_car"), ID_NOUN}}, vp);
    name->SetSyntRole(ID_PRED);
    transfer.ApplyPreRules(root);
    EXPECT_EQ(root->GetCategory(), ID_NP);
    EXPECT_EQ(vp->GetCategory(), ID_NP);
    EXPECT_EQ(name->GetCategory(), ID_NOUN);
    EXPECT_EQ(name->GetLexemeId(), Id("I-ENOUN0_car"));
}

// "sheep" can be singular or plural, and only the clause knows which. Its plural must remove the
// singular form from the subject phrase and from the head noun inside it.
TEST_F(PreRulesTest, ClauseNumberNarrowsTheSubject) {
    CParseTree* snt = Keep(Node(ID_SNT, 0, nullptr, {{ID_NUMBER, ID_F_PLURAL}}));
    CParseTree* subject = Node(ID_NP, ID_SUBJ, snt, {{ID_NUMBER, ID_F_SING}});
    AddForm(subject, {{ID_NUMBER, ID_F_PLURAL}});
    CParseTree* head = Leaf("sheep", 0, ID_NOUN, ID_PRED, subject, {{ID_NUMBER, ID_F_SING}});
    AddForm(head, {{ID_NUMBER, ID_F_PLURAL}});
    transfer.ApplyPreRules(snt);
    // Checked before the value is read, since a leading plural alone would not prove that the
    // singular is gone.
    ASSERT_EQ(FormCount(subject), 1u);
    EXPECT_EQ(FirstFormValue(subject, ID_NUMBER), ID_F_PLURAL);
    ASSERT_EQ(FormCount(head), 1u);
    EXPECT_EQ(FirstFormValue(head, ID_NUMBER), ID_F_PLURAL);
}

// An infinitive reading is dropped when the verb has another form to fall back on. The cases below
// vary how many forms there are, because the last remaining form must never be removed.
TEST_F(PreRulesTest, AmbiguousInfinitiveDropsItsInfinitiveForm) {
    CParseTree* vp = Keep(Node(ID_VP, 0, nullptr, {{ID_VB_FORM, ID_F_INF_FORM}}));
    AddForm(vp, {{ID_VB_FORM, ID_F_PPART_FORM}});
    CParseTree* verb = Leaf("read", Id("I-EVERB_read"), ID_VERB, ID_PRED, vp, {{ID_VB_FORM, ID_F_INF_FORM}});
    AddForm(verb, {{ID_VB_FORM, ID_F_PPART_FORM}});
    transfer.ApplyPreRules(vp);
    ASSERT_EQ(FormCount(verb), 1u);
    EXPECT_EQ(FirstFormValue(verb, ID_VB_FORM), ID_F_PPART_FORM);
    // The phrase has to lose its infinitive too, or it would disagree with its own verb.
    ASSERT_EQ(FormCount(vp), 1u);
    EXPECT_EQ(FirstFormValue(vp, ID_VB_FORM), ID_F_PPART_FORM);

    // Two infinitive forms: the leaf keeps the second one.
    CParseTree* twice = Keep(Leaf("go", Id("I-EVERB_read"), ID_VERB, 0, nullptr,
                                  {{ID_VB_FORM, ID_F_INF_FORM}, {ID_PERSON, ID_F_SING}}));
    // The ID_PERSON values differ only so that the check can tell the two infinitives apart and
    // see that the second one survived.
    AddForm(twice, {{ID_VB_FORM, ID_F_INF_FORM}, {ID_PERSON, ID_F_PLURAL}});
    transfer.ApplyPreRules(twice);
    ASSERT_EQ(FormCount(twice), 1u);
    EXPECT_EQ(FirstFormValue(twice, ID_PERSON), ID_F_PLURAL);

    // Three forms, the first two infinitives: both go.
    CParseTree* thrice = Keep(Leaf("go", Id("I-EVERB_read"), ID_VERB, 0, nullptr, {{ID_VB_FORM, ID_F_INF_FORM}}));
    AddForm(thrice, {{ID_VB_FORM, ID_F_INF_FORM}});
    AddForm(thrice, {{ID_VB_FORM, ID_F_PPART_FORM}});
    transfer.ApplyPreRules(thrice);
    // Going from three forms to one shows that the rule does not stop after the first infinitive.
    ASSERT_EQ(FormCount(thrice), 1u);
    EXPECT_EQ(FirstFormValue(thrice, ID_VB_FORM), ID_F_PPART_FORM);

    // A single-form infinitive is left alone.
    CParseTree* single = Keep(Leaf("go", Id("I-EVERB_read"), ID_VERB, 0, nullptr, {{ID_VB_FORM, ID_F_INF_FORM}}));
    transfer.ApplyPreRules(single);
    // Dropping this one would leave the verb with no form at all.
    EXPECT_EQ(FormCount(single), 1u);
}

// A negative or question mark on a determiner must also show on the phrase around it, where rules
// that look only at the phrase can see it.
TEST_F(PreRulesTest, DeterminerMarksReachThePhrase) {
    struct Row {
        const char* name;
        bool clause;   // the determiner's NP is the object of a VP checked instead
        int key, value;
    };
    const std::vector<Row> rows = {
        {"negative determiner of a noun phrase", false, ID_NEG, ID_F_NEG_Y},
        {"question determiner of a noun phrase", false, ID_WH, ID_F_WH_Y},
        {"negative determiner below a verb phrase", true, ID_NEG, ID_F_NEG_Y},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* top = Keep(Node(row.clause ? ID_VP : ID_NP, 0));
        if (row.clause) {
            Leaf("has", Id("I-EVERB_read"), ID_VERB, ID_PRED, top);
            // The determiner now sits one level deeper, in a phrase of its own, so the mark has to
            // climb past that phrase to the verb phrase.
            CParseTree* dp = Node(ID_DP, ID_OBJ, top);
            Leaf("no", 0, ID_DET, ID_PRED, dp, {{row.key, row.value}});
        } else {
            Leaf("no", 0, ID_DET, ID_DETERM, top, {{row.key, row.value}});
            Leaf("car", Id("I-ENOUN0_car"), ID_NOUN, ID_PRED, top);
        }
        transfer.ApplyPreRules(top);
        // The top node was built without this mark, so the value can only have come from the
        // determiner.
        EXPECT_EQ(top->GetMorphValue(row.key), row.value);
    }
}

// The embedded clause is a boundary: its negation belongs to its own verb. If the search went
// through it, the outer verb would be negated as well.
TEST_F(PreRulesTest, DeterminerInsideAnEmbeddedClauseIsNotSeen) {
    CParseTree* vp = Keep(Node(ID_VP, 0));
    CParseTree* clause = Node(ID_SNT, ID_OBJ, vp);
    Leaf("no", 0, ID_DET, ID_PRED, Node(ID_DP, ID_OBJ, clause), {{ID_NEG, ID_F_NEG_Y}});
    transfer.ApplyPreRules(vp);
    EXPECT_EQ(vp->GetMorphValue(ID_NEG), 0);
}

// The whole-tree entry point and the single-node one must each accept null and return it.
TEST_F(PreRulesTest, NullTreeGivesNull) {
    EXPECT_EQ(transfer.ApplyPreRules(nullptr), nullptr);
    EXPECT_EQ(transfer.ApplyNodePreRules(nullptr), nullptr);
}

// "so" after a comma joins two clauses and becomes the conjunction "więc". Without the comma it
// stays an adverb in its own phrase.
TEST_F(PreRulesTest, CommaSoBecomesWiec) {
    // Makes the text "so" resolve to the adverb's ident in the English word list.
    english->words.words["so"] = {Id("I-EADV0_so")};
    struct Row {
        const char* name;
        bool comma;
    };
    for (const Row& row : std::vector<Row>{{"after a comma", true}, {"without a comma", false}}) {
        SCOPED_TRACE(row.name);
        CParseTree* snt = Keep(Node(ID_SNT, 0));
        Leaf("it rained", 0, ID_NOUN0, ID_SUBJ, snt);
        if (row.comma) Leaf(",", 0, ID_SEP_DELIM, ID_MOD, snt);
        CParseTree* ap = Node(ID_AP, ID_MOD, snt);
        CParseTree* so = Leaf("so", Id("I-EADV0_so"), ID_ADV0, ID_PRED, ap);
        EXPECT_EQ(transfer.ApplyNodePreRules(snt), snt);
        if (row.comma) {
            // The children were the subject, the comma and the phrase with "so". The conjunction
            // is put in after the comma, so the phrase moves from index 2 to 3 and is marked
            // removed but still listed.
            ASSERT_EQ(snt->GetChildCount(), 4);
            CParseTree* moved = snt->GetChildren()[2];
            EXPECT_EQ(moved->GetLexemeId(), Id(CP1250("I-PCONJ-więc")));
            // The new conjunction only links the clauses and gets ID_DUMMY, not the ID_MOD of the
            // phrase it came from.
            EXPECT_EQ(moved->GetSyntRole(), ID_DUMMY);
            EXPECT_EQ(snt->GetChildren()[3], ap);
            EXPECT_TRUE(Removed(ap));
        } else {
            // Parent, lexeme and removal mark are all checked, so neither a move nor a translation
            // can slip through.
            EXPECT_EQ(so->GetParent(), ap);
            EXPECT_EQ(so->GetLexemeId(), Id("I-EADV0_so"));
            EXPECT_FALSE(Removed(ap));
        }
    }
}

}  // namespace
