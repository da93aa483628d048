// Tests of the English-to-Polish rules of verb groups, adjective, adverb and
// determiner phrases.
#include "EngPolTransfer.h"

#include "fixtures/transfer/EngPolPhraseTestKit.h"
#include "ParseTreeTools.h"

#include <string>
#include <vector>

namespace {

using namespace engpolphrase_kit;
using PT = ParseTreeTools;
using Calls = std::vector<std::string>;

using EngPolPhraseModifierTest = EngPolPhraseTest;

// ---- TVP ---------------------------------------------------------------------

TEST_F(EngPolPhraseModifierTest, PassiveGroupIsLeftAloneOtherGroupsGoToTheVerbPhrase) {
    struct Row {
        const char* name;
        int modifierCategory;   // 0: none
        // True makes the head an auxiliary; otherwise it is a plain verb.
        bool aux;
        // True means that the group must be returned with no call made and no word translated.
        bool untouched;
    } rows[] = {
        {"aux with passive participle", ID_IMSB_ADJ, true, true},
        {"aux with verb", ID_VERB, true, true},
        {"aux alone", 0, true, false},
        {"verb modifier without aux", ID_VERB, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture keeps the tree in root, so the tree of the previous row has to be deleted
        // before the pointer is overwritten.
        delete root;
        // The log belongs to the transfer object and would otherwise still hold the calls of
        // earlier rows.
        transfer.calls.clear();
        root = Node(nullptr, ID_TVP, 0);
        CParseTree* head = Node(root, row.aux ? ID_AUX : ID_VERB, ID_PRED, "I-EVERB_do");
        if (row.modifierCategory) Node(root, row.modifierCategory, ID_MOD, "I-EVERB_sleep");
        EXPECT_EQ(transfer.TransferTvp(root), root);
        EXPECT_EQ(transfer.calls, row.untouched ? Calls{} : Calls{"verb-phrase"});
        // An untouched head keeps its English lexeme. This catches a rule that skips the verb
        // phrase step but still sends the word to the dictionary.
        EXPECT_EQ(head->GetLexemeId(), row.untouched ? Id("I-EVERB_do") : Translated("I-EVERB_do"));
    }
}

// ---- ADJP --------------------------------------------------------------------

TEST_F(EngPolPhraseModifierTest, ComparisonWithMore) {
    struct Row {
        const char* name;
        // Tells whether the adjective forms its comparative with an ending or with a separate
        // word. The result depends on this feature alone, since both rows use the same adjective.
        int gradationType;
        bool bardzo;
    } rows[] = {
        {"compared by inflection", ID_F_GRAD_FLEX, false},
        {"compared with a separate word", ID_F_GRAD_DESCR, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_ADJP, 0);
        // "More" is the comparative of "much", so the grade to be passed on sits on this modifier
        // while the adjective is still in the regular grade.
        CParseTree* more = Node(root, ID_ADV0, ID_MOD, "I-EADV0_much", {{ID_GRADE, ID_F_GR_COMP}});
        CParseTree* adjective = Node(root, ID_ADJ, ID_PRED, "I-EADJ0_beautiful",
                                     {{ID_GRAD_TYPE, row.gradationType}, {ID_GRADE, ID_F_GR_REG}});
        EXPECT_EQ(transfer.TransferAdjectivePhrase(root), root);
        EXPECT_EQ(adjective->GetLexemeId(), Translated("I-EADJ0_beautiful"));
        if (row.bardzo) {
            EXPECT_FALSE(PT::IsRemoved(more));
            // The comparative stays on the adverb and gives "bardziej" before an unchanged
            // adjective, so the comparison is expressed once.
            EXPECT_EQ(more->GetLexemeId(), Id("I-PADV-bardzo"));
            EXPECT_EQ(more->GetMorphValue(ID_GRADE), ID_F_GR_COMP);
            EXPECT_EQ(adjective->GetMorphValue(ID_GRADE), ID_F_GR_REG);
        } else {
            // Here the grade moves from the modifier to the adjective and the modifier disappears;
            // keeping both would compare twice.
            EXPECT_TRUE(PT::IsRemoved(more));
            EXPECT_EQ(adjective->GetMorphValue(ID_GRADE), ID_F_GR_COMP);
        }
    }
}

TEST_F(EngPolPhraseModifierTest, NounDashAdjectiveCompound) {
    struct Row {
        const char* name;
        int headCategory;
        int headForm;
        // Puts the dash before the noun instead of between noun and head. The words are the same,
        // so only the order can stop the rule.
        bool dashFirst;
        bool fires;
    } rows[] = {
        {"sugar-free", ID_ADJ, 0, false, true},
        {"past participle head", ID_VERB, ID_F_PPART_FORM, false, true},
        {"other verb form", ID_VERB, ID_F_BASE_FORM, false, false},
        {"dash before the noun", ID_ADJ, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_ADJP, 0);
        CParseTree* dash = nullptr;
        if (row.dashFirst) dash = Node(root, ID_BAL_DELIM, ID_DUMMY, ID_DASH);
        // Both readings share one lexeme and differ in category, so the switch to the adjective
        // reading shows up only in GetCategory.
        CParseTree* noun = transferbase_kit::Word(
            "sugar", {{Id("I-ENOUN0_sugar"), ID_NOUN0}, {Id("I-ENOUN0_sugar"), ID_ADJ}}, root);
        noun->SetSyntRole(ID_MOD);
        if (!row.dashFirst) dash = Node(root, ID_BAL_DELIM, ID_DUMMY, ID_DASH);
        // The verb rows reuse the lexeme of "free"; category and verb form are all that the rule
        // may go by. An adjective simply gets form 0.
        Node(root, row.headCategory, ID_PRED, "I-EADJ0_free", {{ID_VB_FORM, row.headForm}});
        transfer.TransferAdjectivePhrase(root);
        EXPECT_EQ(PT::IsRemoved(dash), row.fires);
        EXPECT_EQ(noun->GetCategory(), row.fires ? ID_ADJ : ID_NOUN0);
    }
}

TEST_F(EngPolPhraseModifierTest, CapableOfWithGerund) {
    struct Row {
        const char* name;
        bool gerund;
        // The rule also looks at the role of the clause above the phrase, so the third row keeps
        // the gerund and changes only that role.
        bool underPredicateClause;
        bool fires;
    } rows[] = {
        {"capable of doing", true, true, true},
        {"capable of a noun", false, true, false},
        {"not below a PRED clause", true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_SNT, row.underPredicateClause ? ID_PRED : ID_MOD);
        CParseTree* adjp = Node(root, ID_ADJP, ID_MOD);
        CParseTree* capable = Node(adjp, ID_ADJ0, ID_PRED, "I-EADJ0_capable");
        CParseTree* pp = Node(adjp, ID_PP, ID_MOD);
        CParseTree* of = Node(pp, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* np = Node(pp, ID_NP, ID_MOD);
        if (row.gerund)
            Node(np, ID_VERB, ID_PRED, "I-EVERB_do", {{ID_VB_FORM, kGerForm}});
        else
            Node(np, ID_NOUN0, ID_PRED, "I-ENOUN0_house");
        // Only the adjective phrase is passed in; the clause above it serves as context.
        transfer.TransferAdjectivePhrase(adjp);
        EXPECT_EQ(capable->GetLexemeId(), row.fires ? Id("I-PADJ-zdolny") : Translated("I-EADJ0_capable"));
        // Without the rule the ordinary PP rules take "of" (here: dropped).
        EXPECT_EQ(of->GetLexemeId() == Id("I-PPREP-do"), row.fires);
    }
}

TEST_F(EngPolPhraseModifierTest, AdjectivalParticiples) {
    struct Row {
        const char* name;
        int form;
        bool withChildren;
        bool withObject;
        // Names of the steps in the order they must run: the aspect is settled first and the
        // participle is then formed from that verb. The list stays empty when the verb has
        // children.
        Calls calls;
        int context;   // REQ-CONTEXT on the head leaf; 0: none
        int perfect;   // on the VERB node when it has children
        int verbForm;
    } rows[] = {
        {"present participle alone", kGerForm, false, false, {"imperfective", "active-participle"}, 36, 0, 0},
        {"past participle alone", ID_F_PPART_FORM, false, false, {"perfective", "passive-participle"}, 0, 0, 0},
        {"present participle with children", kGerForm, true, false, {}, 36, ID_F_PERFECT_N, ID_IMSC_ADJ},
        {"present participle with object", kGerForm, true, true, {}, 0, ID_F_PERFECT_N, ID_IMSC_ADJ},
        {"past participle with children", ID_F_PPART_FORM, true, false, {}, 35, ID_F_PERFECT_Y, ID_IMSB_ADJ},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        transfer.calls.clear();
        root = Node(nullptr, ID_ADJP, 0);
        // With children the outer verb node is a group without a lexeme, and the word moves to an
        // inner head that carries the same form.
        CParseTree* verb = Node(root, ID_VERB, ID_PRED, row.withChildren ? 0 : Id("I-EVERB_sleep"),
                                {{ID_VB_FORM, row.form}});
        CParseTree* head = verb;
        if (row.withChildren) {
            head = Node(verb, ID_VERB, ID_PRED, "I-EVERB_sleep", {{ID_VB_FORM, row.form}});
            if (row.withObject) Node(verb, ID_NP, ID_OBJ);
        }
        transfer.TransferAdjectivePhrase(root);
        EXPECT_EQ(transfer.calls, row.calls);
        EXPECT_EQ(head->GetLexemeId(), Translated("I-EVERB_sleep"));
        // A missing property is read as 0, so a row with 0 passes when no context is required. An
        // object in the group changes the result for the present participle from 36 to 0.
        EXPECT_EQ(head->FindProperty(ID_REQ_CONTEXT) ? head->GetPropertyValue(ID_REQ_CONTEXT) : 0, row.context);
        if (row.withChildren) {
            EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), row.perfect);
            EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), row.verbForm);
            // The passive feature is written only for the past participle. A present participle
            // must leave it unset, which reads as 0.
            EXPECT_EQ(verb->GetMorphValue(ID_PASSIVE), row.form == kGerForm ? 0 : ID_F_PASSIVE_N);
        }
    }
}

TEST_F(EngPolPhraseModifierTest, LockedVerbFormIsKeptOnParticipleGroup) {
    // The lock bit is stored in the same number as the form, so the check below uses the raw value
    // to see both.
    root = Node(nullptr, ID_ADJP, 0);
    CParseTree* verb = Node(root, ID_VERB, ID_PRED, 0, {{ID_VB_FORM, ID_F_PPART_FORM | kLock}});
    Node(verb, ID_VERB, ID_PRED, "I-EVERB_sleep", {{ID_VB_FORM, ID_F_PPART_FORM}});
    transfer.TransferAdjectivePhrase(root);
    // Without the lock this group would get ID_IMSB_ADJ, as in the table above. The aspect is not
    // locked and must still be set.
    EXPECT_EQ(verb->GetMorphValueRaw(ID_VB_FORM), ID_F_PPART_FORM | kLock);
    EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), ID_F_PERFECT_Y);
}

// ---- AP ----------------------------------------------------------------------

TEST_F(EngPolPhraseModifierTest, VeryMuchKeepsOnlyVery) {
    struct Row {
        const char* name;
        int grade;
        bool removed;
    } rows[] = {{"regular much", ID_F_GR_REG, true}, {"comparative much", ID_F_GR_COMP, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_AP, 0);
        CParseTree* very = Node(root, ID_ADV0, ID_MOD, "I-EADV0_very");
        // In the regular grade "much" adds nothing to "very" and is dropped. In the comparative it
        // means "more", so removing it would change the sense.
        CParseTree* much = Node(root, ID_ADV0, ID_PRED, "I-EADV0_much", {{ID_GRADE, row.grade}});
        transfer.TransferAdverbPhrase(root);
        EXPECT_FALSE(PT::IsRemoved(very));
        EXPECT_EQ(PT::IsRemoved(much), row.removed);
    }
}

TEST_F(EngPolPhraseModifierTest, MoreThanGivesWiecej) {
    root = Node(nullptr, ID_AP, 0);
    CParseTree* much = Node(root, ID_ADV0, ID_PRED, "I-EADV0_much", {{ID_GRADE, ID_F_GR_COMP}});
    CParseTree* pp = Node(root, ID_PP, ID_MOD);
    Node(pp, ID_PREP, ID_PRED, "I-EPREP_than");
    CParseTree* np = Node(pp, ID_NP, ID_MOD);
    // A number after "than" makes this a comparison of amounts, as in "more than five".
    Node(np, ID_CARD_NUM, ID_PRED, "I-ENUM_five");
    transfer.TransferAdverbPhrase(root);
    // The word is written out as literal text, so its lexeme must be 0. The text is in the
    // Windows-1250 encoding, while category and role stay as they were for the rules that follow.
    EXPECT_EQ(much->GetLexemeId(), 0);
    EXPECT_EQ(much->GetOwnText(), CP1250("więcej"));
    EXPECT_EQ(much->GetCategory(), ID_ADV0);
    EXPECT_TRUE(much->HasSyntRole(ID_PRED));
}

TEST_F(EngPolPhraseModifierTest, ComparativeAdverbTakesTheGrade) {
    root = Node(nullptr, ID_AP, 0);
    // The superlative is used here, so the test shows that the grade is copied from the modifier
    // and not simply set to the comparative: "fast" goes from regular to superlative.
    CParseTree* much = Node(root, ID_ADV0, ID_MOD, "I-EADV0_much", {{ID_GRADE, ID_F_GR_SUP}});
    CParseTree* fast = Node(root, ID_ADV0, ID_PRED, "I-EADV0_fast", {{ID_GRADE, ID_F_GR_REG}});
    transfer.TransferAdverbPhrase(root);
    EXPECT_TRUE(PT::IsRemoved(much));
    EXPECT_EQ(fast->GetMorphValue(ID_GRADE), ID_F_GR_SUP);
    EXPECT_EQ(fast->GetLexemeId(), Translated("I-EADV0_fast"));
}

// ---- DP ----------------------------------------------------------------------

TEST_F(EngPolPhraseModifierTest, PartitiveOfIsDropped) {
    struct Row {
        const char* name;
        bool insideClause;
        bool removed;
    } rows[] = {{"all of the", false, true}, {"of inside a clause", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(nullptr, ID_DP, 0);
        CParseTree* all = Node(root, ID_DET0, ID_PRED, "I-EDET0_all");
        // The parent of "of" is the only difference between the rows. Inside a clause the
        // preposition belongs to that clause and must not be dropped with the quantifier.
        CParseTree* parent = Node(root, row.insideClause ? ID_SNT : ID_PP, ID_MOD);
        CParseTree* of = Node(parent, ID_PREP, ID_PRED, "I-EPREP_of");
        Node(parent, ID_NP, ID_MOD);
        EXPECT_EQ(transfer.TransferDeterminerPhrase(root), root);
        EXPECT_EQ(PT::IsRemoved(of), row.removed);
        // The determiner is translated in both rows, so dropping "of" must not cut short the rest
        // of the phrase.
        EXPECT_EQ(all->GetLexemeId(), Translated("I-EDET0_all"));
    }
}

// Each of these entry points gives null back for null, so a caller can pass on a child that does
// not exist without testing it first.
TEST_F(EngPolPhraseModifierTest, NullNodes) {
    EXPECT_EQ(transfer.TransferTvp(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferAdjectivePhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferAdverbPhrase(nullptr), nullptr);
    EXPECT_EQ(transfer.TransferDeterminerPhrase(nullptr), nullptr);
}

} // namespace
