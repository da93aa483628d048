// The 3.1 Polish-to-English rules: the negation of the parser's verb phrase
// and the negated conditional "would like".
#include "transfer/PolEngTransfer31.h"

#include "TransferKit31.h"

#include "CodePage.h"

#include <memory>

using namespace transfer31_kit;

namespace {

class PolEng31Test : public Transfer31Test {
protected:
    void SetUp() override {
        Transfer31Test::SetUp();
        // Polish source, English target.
        ReleaseLanguagePair();
        english = new IdentModule(kEnglish, "Eng", 'E');
        polish = new IdentModule(kPolish, "Pol", 'P');
        SetUpLanguagePair("", polish, english, 0);
        g_currentDictionary = &dictionary;
        notId = EngIdent("I-ENEG-ADV_not", 50);
        english->tagger.lexemes[50] = {0, ID_NEG_ADV, {}};
    }
    int notId = 0;
    Edition31::CPolEngTransfer transfer;
};

TEST_F(PolEng31Test, NegationOfTheParsersVerbPhraseFollowsTheVerb) {
    // The parser hangs "nie" on the verb phrase ("Nie wiem": VP of NEG-ADV
    // and VERB; "Nie chcę iść": NEG-ADV, the modal, an inner VP); the verb
    // after it and the negation become a negated verb group, "not" after
    // the verb. Without a verb after it the negation stays where it is.
    struct Row {
        const char* name;
        int verbCategory;  // 0: an object noun phrase follows instead
        int verbRole;
    } rows[] = {{"plain verb", ID_VERB, ID_PRED}, {"modal before an infinitive", ID_MODAL, ID_MOD}, {"no verb", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
        CParseTree* negation = Leaf(Edition31::CPolEngTransfer::kPolishNegation, ID_NEG_ADV, ID_MOD);
        vp->InsertChild(negation, -1);
        CParseTree* verb = row.verbCategory ? Leaf(Pol(3), row.verbCategory, row.verbRole)
                                            : Node(ID_NP, ID_OBJ, {Leaf(Pol(4), ID_NOUN0, ID_PRED)});
        vp->InsertChild(verb, -1);
        if (row.verbCategory == ID_MODAL) vp->InsertChild(Node(ID_VP, ID_PRED, {Leaf(Pol(5), ID_VERB, ID_PRED)}), -1);
        transfer.TransferVerbPhrase(vp.get());
        CParseTree* group = ParseTreeTools::FindChild(vp.get(), ID_TVP, row.verbRole);
        if (!row.verbCategory) {
            EXPECT_EQ(ParseTreeTools::FindDescendant(vp.get(), ID_TVP, ID_PRED), nullptr);
            EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), Edition31::CPolEngTransfer::kPolishNegation);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->HasMorphValue(ID_NEG, ID_F_NEG_Y));
        CParseTree* head = ParseTreeTools::FindChildWithRole(group, ID_PRED);
        ASSERT_NE(head, nullptr);
        const int at = group->GetChildIndex(head);
        ASSERT_LT(at + 1, group->GetChildCount());
        EXPECT_EQ(group->GetChildren()[static_cast<size_t>(at + 1)]->GetLexemeId(), notId);
    }
}

TEST_F(PolEng31Test, ConditionalWishOfANegatedPhrase) {
    const int wouldnt = EngIdent("I-ECONTRACTION_wouldn't", 60);
    const int wish = PolIdent(CP1250("I-PV-chcieć"), 61);
    struct Row {
        const char* name;
        int negation;
        bool contracted;
    } rows[] = {{"negated", ID_F_NEG_Y, true}, {"not negated", ID_F_NEG_N, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
        vp->SetMorphValue(ID_NEG, row.negation);
        CParseTree* group = Node(ID_TVP, ID_PRED, {Leaf(wish, ID_VERB, ID_PRED)});
        group->SetLexemeId(wish);
        group->SetMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
        vp->InsertChild(group, -1);
        transfer.TransferVerbPhrase(vp.get());
        CParseTree* modal = ParseTreeTools::FindDescendant(vp.get(), ID_MODAL, ID_MOD);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->GetLexemeId() == wouldnt, row.contracted);
    }
}

}  // namespace

TEST_F(PolEng31Test, ImpersonalClauseWithAModalBelowGetsItButNoWeCan) {
    // "Można było pracować": impersonal, no subject, a MODAL of role PRED
    // below and a complement clause without object.
    struct Row {
        const char* name;
        bool edition31;
        const char* subject;  // "it" from the impersonal rule, "we" from "można"
    } rows[] = {{"this edition", true, "it"}, {"the shared rules", false, "we"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::CPolEngTransfer rules;
        if (!row.edition31) rules.m_sentenceRules = ::CPolEngTransfer::CSentenceRuleSet{};
        std::unique_ptr<CParseTree> clause(Node(ID_SNT, 0));
        clause->SetMorphValue(ID_VB_FORM, ID_F_NNP_FORM);
        CParseTree* modal = Leaf(Pol(7), ID_MODAL, ID_PRED);
        modal->SetText(CP1250("można"));
        modal->SetMorphValue(ID_VB_FORM, ID_F_NNP_FORM);
        CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, {Node(ID_VP, ID_PRED, {Leaf(Pol(8), ID_VERB, ID_PRED)})});
        clause->InsertChild(Node(ID_VP, ID_PRED, {modal, complement}), -1);
        rules.TransferSentence(clause.get());
        CParseTree* subject = clause->FindChild(ID_NP, ID_SUBJ);
        ASSERT_NE(subject, nullptr);
        EXPECT_EQ(subject->GetText(), row.subject);
    }
}
