// English-to-Polish post-rules on the transferred tree: default number,
// plain infinitive, phrase heads, coordination number, lone determiners and
// the TVP level above the verb.
#include "EngPolTransfer.h"

#include "../fixtures/transfer/EngPolPreRulesTestKit.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

using namespace engpolprerules_kit;

namespace {

using PT = ParseTreeTools;

// Adds a further morphological form after those the node already has; a node made with attributes
// has its first form at index 0, so the first added one is at index 1. Values are stored as given,
// lock bit included. The node must already have a syntactic form, and the new form is left in its
// list and not freed here.
void AddForm(CParseTree* node, Attributes attributes) {
    CMorphForm* form = new CMorphForm;
    for (auto [key, value] : attributes) form->SetValue(key, value);
    node->GetSyntForm()->GetMorphForms().push_back(form);
}

// Trees are built by hand, passed to Run as a root, and then inspected through the pointers the
// test kept. Comparing the returned pointer with the argument confirms that the rules work in
// place and do not replace the root.
class PostRulesTest : public EngPolPreRulesTest {
protected:
    CParseTree* Run(CParseTree* tree) {
        Keep(tree);
        EXPECT_EQ(transfer.ApplyPostRules(tree), tree);
        return tree;
    }
};

// Calls the rules directly, since Run would first hand the null pointer to Keep.
TEST_F(PostRulesTest, NullTreeGivesNull) { EXPECT_EQ(transfer.ApplyPostRules(nullptr), nullptr); }

// Singular is filled in only when both the lexeme and the number are 0. A number already present
// is kept, and a leaf with a lexeme but no number stays at 0.
TEST_F(PostRulesTest, DefaultNumber) {
    struct Row {
        const char* name;
        int lexeme;
        int number;
        int expected;
    };
    const std::vector<Row> rows = {{"no lexeme, no number", 0, 0, ID_F_SING},
                                   {"no lexeme, plural kept", 0, ID_F_PLURAL, ID_F_PLURAL},
                                   {"a lexeme without number is left", kPolish | 0x200000 | 50, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* leaf = Run(Leaf("XYZ", row.lexeme, ID_NOUN, 0, nullptr, {{ID_NUMBER, row.number}}));
        EXPECT_EQ(leaf->GetMorphValue(ID_NUMBER), row.expected);
    }
}

// The forms are checked one by one because the rule must look beyond the first: form 0 is a
// participle and stays, form 1 changes, and form 2 differs from form 1 only by its lock.
TEST_F(PostRulesTest, ToInfinitiveBecomesPlainInfinitive) {
    CParseTree* vp = Node(ID_X, 0, nullptr, {{ID_VB_FORM, ID_F_PPART_FORM}});
    AddForm(vp, {{ID_VB_FORM, kToInfForm}});
    AddForm(vp, {{ID_VB_FORM, kToInfForm | kLock}});
    Run(vp);
    const auto& forms = vp->GetSyntForm()->GetMorphForms();
    EXPECT_EQ(forms[0]->GetValue(ID_VB_FORM), ID_F_PPART_FORM);
    EXPECT_EQ(forms[1]->GetValue(ID_VB_FORM), ID_F_INF_FORM);
    EXPECT_EQ(forms[2]->GetValue(ID_VB_FORM), kToInfForm | kLock) << "a locked value stays";
}

// No child starts with a role, so the rule has to choose the head itself. The children are a, b, c
// and d: b and c share the head category, and c must win as the later one. In the last row both
// are removed, and the choice falls back to a, although a is removed too.
TEST_F(PostRulesTest, PhraseHeads) {
    struct Row {
        const char* name;
        int phrase;
        int headCategory;
        bool headRemoved;   // the head-category child is removed
        int expectedIndex;  // child given PRED; -1 none
        bool firstLeafOfSubtree;
    };
    const std::vector<Row> rows = {
        {"noun phrase takes its last noun", ID_NP, ID_NOUN, false, 2, false},
        {"verb phrase takes its last verb", ID_VP, ID_VERB, false, 2, false},
        {"removed noun is skipped: first leaf, removed or not", ID_NP, ID_NOUN, true, -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* phrase = Node(row.phrase, 0);
        CParseTree* first = Leaf("a", 0, ID_DET, 0, phrase, {{ID_NUMBER, ID_F_SING}});
        // The first leaf is removed in all rows, so the fallback row shows that it does not look
        // for a live leaf; d is still live there and is not the one checked.
        PT::MarkRemoved(first, false);
        Leaf("b", 0, row.headCategory, 0, phrase, {{ID_NUMBER, ID_F_SING}});
        CParseTree* last = Leaf("c", 0, row.headCategory, 0, phrase, {{ID_NUMBER, ID_F_SING}});
        Leaf("d", 0, ID_ADV, 0, phrase, {{ID_NUMBER, ID_F_SING}});
        if (row.headRemoved) {
            PT::MarkRemoved(phrase->GetChildren()[1], false);
            PT::MarkRemoved(last, false);
        }
        Run(phrase);
        if (row.expectedIndex >= 0) {
            // The check uses the leaf's pointer and not its index, because in a verb phrase the
            // TVP rule can put a new node in the verb's place.
            EXPECT_TRUE(last->HasSyntRole(ID_PRED));
        }
        if (row.firstLeafOfSubtree) {
            EXPECT_TRUE(first->HasSyntRole(ID_PRED));
        }
    }
}

// Unlike the fallback case above, no live child is left at all, so the phrase is skipped and not
// even its first leaf becomes PRED.
TEST_F(PostRulesTest, NounPhraseWithAllChildrenRemovedIsSkipped) {
    CParseTree* np = Node(ID_NP, 0);
    CParseTree* only = Leaf("a", 0, ID_NOUN, 0, np, {{ID_NUMBER, ID_F_SING}});
    PT::MarkRemoved(only, false);
    Run(np);
    EXPECT_FALSE(only->HasSyntRole(ID_PRED));
}

// The phrase starts with two forms, one singular and one plural. With ID_F_AND they shrink to a
// single plural form; with a conjunction value of 0 both remain.
TEST_F(PostRulesTest, CoordinatedNounPhraseIsPlural) {
    struct Row {
        const char* name;
        int conjunction;
        size_t expectedForms;
    };
    for (const Row& row : std::vector<Row>{{"and", ID_F_AND, 1u}, {"no conjunction value", 0, 2u}}) {
        SCOPED_TRACE(row.name);
        CParseTree* np = Node(ID_NP, 0, nullptr, {{ID_NUMBER, ID_F_SING}, {ID_CONJT, row.conjunction}});
        AddForm(np, {{ID_NUMBER, ID_F_PLURAL}});
        Leaf("Jan", kPolish | 0x200000 | 60, ID_NOUN, ID_PRED, np);
        Run(np);
        EXPECT_EQ(np->GetSyntForm()->GetMorphForms().size(), row.expectedForms);
        if (row.expectedForms == 1u) {
            EXPECT_EQ(np->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
        }
    }
}

// The change starts at the innermost noun phrase and climbs while the enclosing one is PRED and
// has no noun. Here np and middle become DP, and outer, being an object, ends the climb.
TEST_F(PostRulesTest, LoneDeterminerBecomesDp) {
    CParseTree* outer = Node(ID_NP, ID_OBJ);
    CParseTree* middle = Node(ID_NP, ID_PRED, outer);
    CParseTree* np = Node(ID_NP, ID_PRED, middle);
    Leaf("to", kPolish | 0x200000 | 61, ID_DET, ID_PRED, np);
    Run(outer);
    EXPECT_EQ(np->GetCategory(), ID_DP);
    EXPECT_EQ(middle->GetCategory(), ID_DP) << "enclosing PRED noun phrase without a noun";
    EXPECT_EQ(outer->GetCategory(), ID_NP) << "the climb stops at a non-PRED ancestor";
}

// The same lone determiner, but the phrase has the subject role, which exempts it from the change.
TEST_F(PostRulesTest, LoneDeterminerSubjectStaysNp) {
    CParseTree* clause = Node(ID_X, 0);
    CParseTree* np = Node(ID_NP, ID_SUBJ, clause);
    Leaf("to", kPolish | 0x200000 | 61, ID_DET, ID_PRED, np);
    Run(clause);
    EXPECT_EQ(np->GetCategory(), ID_NP);
}

// A new TVP node is put between the verb phrase and its verb. It normally takes over the verb's
// role, here MOD, and the old head stays PRED. With być the roles turn round: the group and the
// verb become PRED, and the complement drops to MOD.
TEST_F(PostRulesTest, TvpLevelAboveTheVerb) {
    struct Row {
        const char* name;
        const char* verbIdent;   // null: an ordinary verb
        bool formerHeadBecomesModifier;
    };
    const std::vector<Row> rows = {{"ordinary verb", nullptr, false}, {"the verb być", CP1250("I-PV-być"), true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* vp = Node(ID_VP, 0);
        CParseTree* complement = Node(ID_NP, ID_PRED, vp);
        Leaf("dom", kPolish | 0x200000 | 62, ID_NOUN, ID_PRED, complement);
        // The | operators bind tighter than the conditional, so the whole combined id is the
        // alternative used for the ordinary verb.
        CParseTree* verb = Leaf("jest", row.verbIdent ? Id(row.verbIdent) : kPolish | 0x200000 | 63, ID_VERB,
                                ID_MOD, vp, {{ID_NUMBER, ID_F_SING}});
        // The property is put on the verb so that the test can tell whether the new group wrongly
        // takes it along; it must stay on the leaf alone.
        verb->AddProperty(new CIntProperty(ID_PHRASE_TREE, 5));
        Run(vp);
        // The group takes the verb's place, after what stood before it.
        CParseTree* tvp = vp->GetChildren()[1];
        EXPECT_EQ(vp->GetChildren()[0], complement);
        EXPECT_EQ(tvp->GetCategory(), ID_TVP);
        EXPECT_EQ(tvp->FindProperty(ID_PHRASE_TREE), nullptr);
        ASSERT_EQ(tvp->GetChildCount(), 1);
        EXPECT_EQ(tvp->GetChildren()[0], verb);
        EXPECT_NE(verb->FindProperty(ID_PHRASE_TREE), nullptr) << "the verb leaf keeps its own";
        EXPECT_EQ(vp->GetChildCount(), 2);
        if (row.formerHeadBecomesModifier) {
            EXPECT_EQ(complement->GetSyntRole(), ID_MOD);
            EXPECT_EQ(tvp->GetSyntRole(), ID_PRED);
            EXPECT_EQ(verb->GetSyntRole(), ID_PRED);
        } else {
            EXPECT_EQ(complement->GetSyntRole(), ID_PRED);
            EXPECT_EQ(tvp->GetSyntRole(), ID_MOD);
        }
    }
}

// An existing TVP must stop the rule, or running it on such a tree would nest a second group. The
// child count and the verb's parent both have to stay as built.
TEST_F(PostRulesTest, VerbBelowATvpIsNotWrappedAgain) {
    CParseTree* vp = Node(ID_VP, 0);
    CParseTree* tvp = Node(ID_TVP, ID_PRED, vp);
    CParseTree* verb = Leaf("czyta", kPolish | 0x200000 | 64, ID_VERB, ID_PRED, tvp, {{ID_NUMBER, ID_F_SING}});
    Run(vp);
    EXPECT_EQ(vp->GetChildCount(), 1);
    EXPECT_EQ(verb->GetParent(), tvp);
}

}  // namespace
