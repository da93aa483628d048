// Polish-to-English verb-group rules: auxiliaries, negation, future,
// conditional, and participles or verbal nouns translated through their base.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngClauseTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polengclause_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;
using Strings = std::vector<std::string>;

// Runs the rules one group at a time and compares the group's direct children in order, so a row
// fails when a word is dropped, added or moved wrongly. Rows come in near pairs that differ in one
// condition: "nie robi" loses its negation when the group is marked ID_F_NEG_N and keeps it under
// ID_F_NEG_Y.
TEST_F(PolEngClauseTest, VerbGroupRulesReshapeTheGroup) {
    struct Row {
        const char* name;
        // Null gives the group lexeme 0. The two chcieć rows set it, because there the group
        // itself carries the verb's lexeme as well as the leaf.
        const char* groupIdent;
        Attributes groupAttributes;
        std::vector<Part> parts;
        // Children in their final order. Words the rules add can appear by text ("will", "would")
        // or by ident ("I-EAUX_be").
        Strings expected;
    };
    const Row rows[] = {
        {"bys auxiliary is dropped", nullptr, {},
         {{"byś", CP1250("I-PV-byś"), ID_AUX, ID_MOD}, {"zrobił", "I-PV-zrobic", ID_VERB, ID_PRED}},
         {"I-PV-zrobic"}},
        {"negation dropped when the clause made the group positive", nullptr, {{ID_NEG, ID_F_NEG_N}},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"robi", "I-PV-robic", ID_VERB, ID_PRED}},
         {"I-PV-robic"}},
        {"negation kept in a negative group", nullptr, {{ID_NEG, ID_F_NEG_Y}},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"robi", "I-PV-robic", ID_VERB, ID_PRED}},
         {"I-PNEG-nie", "I-PV-robic"}},
        {"auxiliary moves before the verb", nullptr, {},
         {{"robił", "I-PV-robic", ID_VERB, ID_PRED}, {"był", "I-PV-aux", ID_AUX, ID_MOD}},
         {"I-PV-aux", "I-PV-robic"}},
        {"nie chcieć becomes not after the verb", CP1250("I-PV-chcieć"), {},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"chce", CP1250("I-PV-chcieć"), ID_VERB, ID_PRED}},
         {CP1250("I-PV-chcieć"), "I-ENEG-ADV_not"}},
        {"conditional nie chcieć keeps its negation and gets would", CP1250("I-PV-chcieć"),
         {{ID_CONDIT, ID_F_CONDIT_Y}},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"chciałby", CP1250("I-PV-chcieć"), ID_VERB, ID_PRED}},
         {"would", "I-PNEG-nie", CP1250("I-PV-chcieć")}},
        {"nie musieć is need", nullptr, {{ID_NEG, ID_F_NEG_Y}},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"musi", CP1250("I-PV-musieć"), ID_VERB, ID_PRED}},
         {"I-PNEG-nie", "I-EMODAL_need"}},
        {"particle dropped", nullptr, {},
         {{"się", "I-PPART-sie", ID_PART, ID_MOD}, {"robi", "I-PV-robic", ID_VERB, ID_PRED}},
         {"I-PV-robic"}},
        {"bedzie alone is will be", nullptr, {},
         {{"będzie", CP1250("I-PV-będzie"), ID_VERB, ID_PRED}},
         {"will", "I-EAUX_be"}},
        {"bedzie with one negation is will be", nullptr, {},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD}, {"będzie", CP1250("I-PV-będzie"), ID_VERB, ID_PRED}},
         {"will", "I-PNEG-nie", "I-EAUX_be"}},
        {"bedzie with more than a negation stays", nullptr, {},
         {{"nie", "I-PNEG-nie", ID_NEG_ADV, ID_MOD},
          {"już", "I-PADV-juz", ID_ADV, ID_MOD},
          {"będzie", CP1250("I-PV-będzie"), ID_VERB, ID_PRED}},
         {"I-PNEG-nie", "I-PADV-juz", CP1250("I-PV-będzie")}},
        {"conditional gets would", nullptr, {{ID_CONDIT, ID_F_CONDIT_Y}},
         {{"zrobiłby", "I-PV-zrobic", ID_VERB, ID_PRED}},
         {"would", "I-PV-zrobic"}},
        {"conditional with an auxiliary gets no would", nullptr, {{ID_CONDIT, ID_F_CONDIT_Y}},
         {{"by", "I-PV-aux", ID_AUX, ID_MOD}, {"zrobił", "I-PV-zrobic", ID_VERB, ID_PRED}},
         {"I-PV-aux", "I-PV-zrobic"}},
        {"conditional with a modal gets no would", nullptr, {{ID_CONDIT, ID_F_CONDIT_Y}},
         {{"mógłby", "I-PV-modal", ID_MODAL, ID_MOD}, {"zrobić", "I-PV-zrobic", ID_VERB, ID_PRED}},
         {"I-PV-modal", "I-PV-zrobic"}},
    };
    // Called for the side effect alone: both English words must exist before the loop, since the
    // "nie chcieć" and "nie musieć" rows expect the rules to produce them.
    for (const char* ident : {"I-ENEG-ADV_not", "I-EMODAL_need"}) E(ident, ID_VERB);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh group for each row, because the transfer edits the tree in place and a reshaped
        // group would spoil the next case.
        Tree group(Node(row.groupIdent ? P(row.groupIdent) : 0, ID_TVP, ID_PRED, nullptr, row.groupAttributes));
        AddLeaves(group.get(), row.parts);
        // The same pointer must come back: the rules change the group's children but do not
        // replace the group node, so callers may go on using theirs.
        EXPECT_EQ(transfer.TransferVerbGroup(group.get()), group.get());
        EXPECT_EQ(Children(group.get()), row.expected);
    }
    // A null group is accepted and handed back as null.
    EXPECT_EQ(transfer.TransferVerbGroup(nullptr), nullptr);
}

// The finite form moves to an added modal at index 0, so the original verb node must turn into an
// infinitive: "będzie" becomes "will" + "be", not "will is".
TEST_F(PolEngClauseTest, FutureOfBycIsAnInfinitive) {
    Tree group(Node(0, ID_TVP, ID_PRED, nullptr));
    // Kept as a raw pointer into the group, so the check below also requires that the node is
    // reused and stays in the tree.
    CParseTree* verb = Leaf({"będzie", CP1250("I-PV-będzie"), ID_VERB, ID_PRED}, group.get());
    transfer.TransferVerbGroup(group.get());
    EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
    EXPECT_EQ(group->GetChildren()[0]->GetCategory(), ID_MODAL);
}

TEST_F(PolEngClauseTest, PassiveAuxiliariesBecomeBe) {
    struct Row {
        const char* name;
        const char* auxIdent;
        Attributes groupAttributes;
        Strings expected;
        // The present-group row expects 0 although its group carries ID_F_PRESENT: the tense is
        // not copied down to the auxiliary there. Without that group tense the same word gets
        // ID_F_PAST.
        int auxTense;
        int auxForm;
        // The auxiliary's own forms.
        Attributes auxAttributes = {};
    };
    const Row rows[] = {
        {"bede is will be", CP1250("I-PV-będę"), {}, {"will", "I-EVERB_be", "I-EVERB_paint"}, ID_F_PRESENT,
         ID_F_INF_FORM},
        {"bylaby is be without will", CP1250("I-PV-byłaby"), {}, {"I-EVERB_be", "I-EVERB_paint"}, ID_F_PRESENT,
         ID_F_INF_FORM, {{ID_CONDIT, ID_F_CONDIT_Y}}},
        // The leaf transfer maps być to the auxiliary be whatever the rule asks.
        {"byc in a present group stays present", CP1250("I-PV-być"), {{ID_TENSE, ID_F_PRESENT}},
         {"I-EAUX_be", "I-EVERB_paint"}, 0, 0},
        {"byc elsewhere is past", CP1250("I-PV-być"), {}, {"I-EAUX_be", "I-EVERB_paint"}, ID_F_PAST, 0},
        {"another auxiliary is past", "I-PV-zostac", {}, {"I-EVERB_be", "I-EVERB_paint"}, ID_F_PAST, 0},
    };
    // Needed before the loop, as three rows expect this entry as the translation of their
    // auxiliary. The participle gets its English word from the dictionary line that follows.
    E("I-EVERB_be");
    dictionary.Add(P("I-PADJ-malowany"), E("I-EVERB_paint"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree group(Node(0, ID_TVP, ID_PRED, nullptr, row.groupAttributes));
        CParseTree* aux = Leaf({"aux", row.auxIdent, ID_AUX, ID_MOD}, group.get());
        // The forms have to be on the leaf before the transfer runs, because the rule for "byłaby"
        // depends on them.
        for (const auto& [key, value] : row.auxAttributes) aux->SetMorphValue(key, value);
        CParseTree* participle = Leaf({"malowany", "I-PADJ-malowany", ID_IMSB_ADJ, ID_PRED}, group.get());
        transfer.TransferVerbGroup(group.get());
        EXPECT_EQ(Children(group.get()), row.expected);
        EXPECT_EQ(aux->GetMorphValue(ID_TENSE), row.auxTense);
        EXPECT_EQ(aux->GetMorphValue(ID_VB_FORM), row.auxForm);
        // A participle the dictionary translates keeps its own translation.
        EXPECT_EQ(participle->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
        // Translation replaces the lexeme, so the Polish one is read back from ID_ORIG_ID. It is
        // still the participle's own id, which proves that no detour through a base verb took
        // place.
        EXPECT_EQ(participle->GetPropertyValue(ID_ORIG_ID), P("I-PADJ-malowany"));
    }
}

// The derived word has no dictionary entry while its base has one, so the English verb can be
// reached only by way of the base lexicon. The Polish category then decides the English form:
// ID_IMSB_ADJ gives a past participle, ID_IMSC_ADJ a gerund.
TEST_F(PolEngClauseTest, UntranslatedDerivedWordsGoThroughTheirBase) {
    struct Row {
        const char* name;
        int category;
        int expectedForm;
        bool expectHaving;
    };
    const Row rows[] = {
        {"passive participle: past participle", ID_IMSB_ADJ, ID_F_PPART_FORM, false},
        {"active participle: gerund", ID_IMSC_ADJ, 0x20100009, false},
        {"contemporary adverbial participle: gerund", ID_IMSW_ADV, 0x20100009, false},
        {"anterior adverbial participle: having + past participle", ID_IMSU_ADV, ID_F_PPART_FORM, true},
    };
    const int derived = P("I-PX-derived");
    const int base = P("I-PV-base");
    // The base lexicon is keyed by the low 20 bits of a lexeme id and its values are cut the same
    // way, so both sides are masked with 0xFFFFF. An unmasked key would not be found if higher
    // bits were set.
    polish->baseLexicon.bases[derived & 0xFFFFF] = base & 0xFFFFF;
    dictionary.Add(base, E("I-EVERB_read"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree group(Node(0, ID_TVP, ID_PRED, nullptr));
        CParseTree* word = Leaf({"x", "I-PX-derived", row.category, ID_PRED}, group.get());
        transfer.TransferVerbGroup(group.get());
        // All four rows start as an adjective or adverb category and must end as a verb, since the
        // word now stands for its base.
        EXPECT_EQ(word->GetCategory(), ID_VERB);
        EXPECT_EQ(word->GetMorphValue(ID_VB_FORM), row.expectedForm);
        EXPECT_EQ(word->GetLexemeId(), E("I-EVERB_read"));
        // "having" is a separate word placed before the participle. The front child is therefore
        // the added word in the anterior row and the translated verb itself in the others.
        EXPECT_EQ(Children(group.get()).front(), row.expectHaving ? "having" : "I-EVERB_read");
    }
}

TEST_F(PolEngClauseTest, UntranslatedVerbalNounIsAGerund) {
    // Only the "-known" ident gets an entry. The two rows share text and category, so the gerund
    // form can depend on nothing but whether a translation exists.
    dictionary.Add(P("I-PN-czytanie-known"), E("I-ENOUN_reading", ID_NOUN));
    struct Row {
        const char* name;
        const char* ident;
        int expectedForm;
    };
    const Row rows[] = {
        {"untranslated verbal noun: gerund", "I-PN-czytanie", 0x20100009},
        {"translated verbal noun keeps its translation", "I-PN-czytanie-known", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree group(Node(0, ID_TVP, ID_PRED, nullptr));
        CParseTree* noun = Leaf({"czytanie", row.ident, ID_ODS_NOUN, ID_PRED}, group.get());
        transfer.TransferVerbGroup(group.get());
        EXPECT_EQ(noun->GetMorphValue(ID_VB_FORM), row.expectedForm);
    }
}

// The word has two readings and only the adjective one is in the dictionary. The transfer must
// switch to that reading, and then must not apply the gerund form it gives to an untranslated
// active participle.
TEST_F(PolEngClauseTest, ActiveParticipleTakesATranslatedAdjectiveReading) {
    const int adjective = P("I-PADJ-czytajacy");
    dictionary.Add(adjective, E("I-EADJ_reading", ID_ADJ0));
    Tree group(Node(0, ID_TVP, ID_PRED, nullptr));
    CParseTree* word = Word("czytający", {{P("I-PX-participle"), ID_IMSC_ADJ}, {adjective, ID_ADJ0}}, group.get());
    // Word takes no role argument, so the role that makes this the head of the group is set
    // afterwards, before the transfer.
    word->SetSyntRole(ID_PRED);
    transfer.TransferVerbGroup(group.get());
    EXPECT_EQ(word->GetLexemeId(), E("I-EADJ_reading"));
    EXPECT_NE(word->GetMorphValue(ID_VB_FORM), 0x20100009);
}

// With an auxiliary in the group the participle is passive, and a reflexive reading does not fit.
// That reading is listed first on purpose: taking the first one blindly would fail the id check.
TEST_F(PolEngClauseTest, PassiveParticipleLosesReflexiveReadings) {
    Tree group(Node(0, ID_TVP, ID_PRED, nullptr));
    CParseTree* word = Word("x",
                            {{P("I-PADJ-refl"), ID_IMSB_ADJ, {{ID_REFL, ID_F_REFL_Y}}},
                             {P("I-PADJ-plain"), ID_IMSB_ADJ, {{ID_REFL, ID_F_REFL_N}}}},
                            group.get());
    word->SetSyntRole(ID_PRED);
    Leaf({"był", CP1250("I-PV-być"), ID_AUX, ID_MOD}, group.get());
    transfer.TransferVerbGroup(group.get());
    EXPECT_EQ(word->GetSyntForms().size(), 1u);
    // The Polish id is in ID_ORIG_ID if the word was translated and in the lexeme id if it was
    // not. Reading whichever applies keeps the check independent of that step.
    EXPECT_EQ(word->GetPropertyValue(ID_ORIG_ID) ? word->GetPropertyValue(ID_ORIG_ID) : word->GetLexemeId(),
              P("I-PADJ-plain"));
}

} // namespace
