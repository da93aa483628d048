// Tests of the English verb group rules: perfect, negation, any-words, "usually", "to" or gerund.
#include "fixtures/pipeline/EngGenRulesTestKit.h"

#include <memory>

using namespace engrules_kit;
using Tree = std::unique_ptr<CParseTree>;
using Texts = std::vector<std::string>;

namespace {

using EngGenRulesVerb = EngGenRulesTest;

constexpr int kGerForm = 0x20100009;

TEST_F(EngGenRulesVerb, NegationSuppliesDoOrHave) {
    // The negation, number, person and tense all start on the phrase. The checks below follow how
    // they are shared out between the new auxiliary and the verb.
    const Attributes agreement{{ID_NEG, ID_F_NEG_Y}, {ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P},
                               {ID_TENSE, ID_F_PAST}};
    Tree plain(Phrase(ID_TVP, ID_PRED, agreement, {Leaf("go", ID_VERB, ID_PRED, 0, {{ID_NEG, ID_F_NEG_Y}})}));
    generator.TransformTensedVerbPhrase(plain.get());
    EXPECT_EQ(ChildTexts(plain.get()), (Texts{"do", "not", "go"}));
    // "do" takes over person and tense from the phrase, since it is now the finite word. Its text
    // stays "do"; the past tense is held only in its attributes.
    CParseTree* doWord = plain->GetChildren()[0];
    EXPECT_EQ(doWord->GetCategory(), ID_AUX);
    EXPECT_EQ(doWord->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
    EXPECT_EQ(doWord->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    EXPECT_EQ(doWord->GetMorphValue(ID_TENSE), ID_F_PAST);
    // The verb becomes an infinitive after "do", and its own negation mark is switched off because
    // "not" now expresses it.
    CParseTree* verb = plain->GetChildren()[2];
    EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
    EXPECT_EQ(verb->GetMorphValue(ID_NEG), ID_F_NEG_N);

    Attributes perfect = agreement;
    // The perfect mark makes "have" the supporting word instead of "do". The verb must then keep
    // its participle form rather than turn into an infinitive.
    perfect.push_back({ID_PERFECT, ID_F_PERFECT_Y});
    Tree perf(Phrase(ID_TVP, ID_PRED, perfect, {Leaf("gone", ID_VERB, ID_PRED, 0, {{ID_VB_FORM, ID_F_PPART_FORM}})}));
    generator.TransformTensedVerbPhrase(perf.get());
    EXPECT_EQ(ChildTexts(perf.get()), (Texts{"have", "not", "gone"}));
    EXPECT_EQ(perf->GetChildren()[2]->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
}

TEST_F(EngGenRulesVerb, NotPlacedAfterExistingModalOrAuxiliary) {
    const Attributes negative{{ID_NEG, ID_F_NEG_Y}};
    struct Row {
        const char* name;
        // The nodes of all rows are created when the table is built, before the loop starts. Each
        // set is placed in one phrase only, so a row's children must not be reused.
        std::vector<CParseTree*> children;
        Texts expected;
    } rows[] = {
        {"head is an auxiliary", {Leaf("is", ID_AUX, ID_PRED)}, {"is", "not"}},
        {"auxiliary child", {Leaf("has", ID_AUX, ID_MOD), Leaf("gone", ID_VERB, ID_PRED)}, {"has", "not", "gone"}},
        {"modal", {Leaf("can", ID_MODAL, ID_PRED)}, {"can", "not"}},
        {"two modals", {Leaf("would", ID_MODAL, ID_MOD), Leaf("can", ID_MODAL, ID_PRED)}, {"would", "not", "can"}},
        {"negative word moved", {Leaf("not", ID_NEG_ADV, ID_MOD), Leaf("can", ID_MODAL, ID_PRED)}, {"can", "not"}},
        {"negative word after auxiliary",
         {Leaf("not", ID_NEG_ADV, ID_MOD), Leaf("has", ID_AUX, ID_MOD), Leaf("gone", ID_VERB, ID_PRED)},
         {"has", "not", "gone"}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tvp(Phrase(ID_TVP, ID_PRED, negative, row.children));
        generator.TransformTensedVerbPhrase(tvp.get());
        // The negation lands after the first modal or auxiliary, not after the head: "would",
        // "not", "can". A negative word already present is moved rather than doubled, so "not",
        // "can" becomes "can", "not" with still two children.
        EXPECT_EQ(ChildTexts(tvp.get()), row.expected);
    }
}

TEST_F(EngGenRulesVerb, ModalOfInnerTensedPhraseTakesNot) {
    // The modal is in the inner phrase while the negation is marked on the outer one. "not" has to
    // go down into the inner phrase, between "must" and "go".
    CParseTree* inner = Phrase(ID_TVP, ID_PRED, {}, {Leaf("must", ID_MODAL, ID_MOD), Leaf("go", ID_VERB, ID_PRED)});
    Tree tvp(Phrase(ID_TVP, ID_PRED, {{ID_NEG, ID_F_NEG_Y}}, {inner}));
    generator.TransformTensedVerbPhrase(tvp.get());
    EXPECT_EQ(ChildTexts(inner), (Texts{"must", "not", "go"}));
}

TEST_F(EngGenRulesVerb, PerfectForms) {
    // A modal takes no "have". The participle form asked for on the phrase is expressed by putting
    // the modal itself in the past, so the phrase keeps its single child.
    Tree modal(Phrase(ID_TVP, ID_PRED, {{ID_VB_FORM, ID_F_PPART_FORM}}, {Leaf("can", ID_MODAL, ID_PRED)}));
    generator.TransformTensedVerbPhrase(modal.get());
    ASSERT_EQ(modal->GetChildCount(), 1);
    EXPECT_EQ(modal->GetChildren()[0]->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(modal->GetChildren()[0]->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);

    Tree passive(Phrase(ID_TVP, ID_PRED,
                        {{ID_VB_FORM, ID_F_PPART_FORM}, {ID_TENSE, ID_F_PRESENT}, {ID_PASSIVE, ID_F_PASSIVE_Y},
                         {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}},
                        {Leaf("seen", ID_VERB, ID_PRED)}));
    generator.TransformTensedVerbPhrase(passive.get());
    // Both helper words are added before the verb, "have" first. ASSERT guards the lines below,
    // which index all three children.
    ASSERT_EQ(ChildTexts(passive.get()), (Texts{"have", "been", "seen"}));
    CParseTree* have = passive->GetChildren()[0];
    EXPECT_EQ(have->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
    EXPECT_EQ(have->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    EXPECT_EQ(have->GetMorphValue(ID_NUMBER), ID_F_SING);
    // "been" and "seen" are both participles. Only "have" carries person and number.
    EXPECT_EQ(passive->GetChildren()[1]->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
    EXPECT_EQ(passive->GetChildren()[2]->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);

    struct Row {
        const char* name;
        int tense;
        int haveForm;
    } rows[] = {{"past", ID_F_PAST, ID_F_PPART_FORM}, {"future", ID_F_FUTURE, ID_F_INF_FORM}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tvp(Phrase(ID_TVP, ID_PRED, {{ID_VB_FORM, ID_F_PPART_FORM}, {ID_TENSE, row.tense}},
                        {Leaf("seen", ID_VERB, ID_PRED)}));
        generator.TransformTensedVerbPhrase(tvp.get());
        ASSERT_EQ(ChildTexts(tvp.get()), (Texts{"have", "seen"}));
        // The words are "have", "seen" in both rows, so the tense shows only in the form set on
        // "have".
        EXPECT_EQ(tvp->GetChildren()[0]->GetMorphValue(ID_VB_FORM), row.haveForm);
    }

    // The auxiliary is recognisable as "have" by its lexeme, although its text is "had". The count
    // staying at 2 shows that no second one is added.
    Tree hasHave(Phrase(ID_TVP, ID_PRED, {{ID_VB_FORM, ID_F_PPART_FORM}},
                        {Leaf("had", ID_AUX, ID_MOD, Eng(kHave)), Leaf("seen", ID_VERB, ID_PRED)}));
    generator.TransformTensedVerbPhrase(hasHave.get());
    EXPECT_EQ(hasHave->GetChildCount(), 2);
}

// G { VERB-or-VP/PRED head, VP/OBJ P (VB-FORM F-INF-FORM) { VERB/PRED swim } }
struct Governed {
    // Owns the whole tree. The pointer beside it refers to a node inside that tree and is valid
    // only as long as this member lives.
    Tree governing;
    CParseTree* infinitive;
};

Governed Govern(CParseTree* head) {
    CParseTree* infinitive =
        Phrase(ID_VP, ID_OBJ, {{ID_VB_FORM, ID_F_INF_FORM}}, {Leaf("swim", ID_VERB, ID_PRED)});
    // The head is placed before the infinitive as its sister. Moving the Tree out of the function
    // does not move the nodes, so the plain pointer stays good.
    return {Tree(Phrase(ID_VP, ID_PRED, {}, {head, infinitive})), infinitive};
}

TEST_F(EngGenRulesVerb, InfinitiveMarkerOrGerund) {
    struct Row {
        const char* name;
        CParseTree* head;
        Texts expected;
        int form;
    } rows[] = {
        {"plain verb", Leaf("want", ID_VERB, ID_PRED, Eng(kWant)), {"to", "swim"}, ID_F_INF_FORM},
        {"gerund verb", Leaf("like", ID_VERB, ID_PRED, Eng(kLike)), {"swim"}, kGerForm},
        {"gerund verb with would",
         Phrase(ID_VP, ID_PRED, {}, {Leaf("would", ID_MODAL, ID_MOD, Eng(kWould)), Leaf("like", ID_VERB, ID_PRED, Eng(kLike))}),
         {"to", "swim"}, ID_F_INF_FORM},
        {"modal", Leaf("can", ID_MODAL, ID_PRED, Eng(kCan)), {"swim"}, ID_F_INF_FORM},
        {"already ends in to",
         Phrase(ID_VP, ID_PRED, {}, {Leaf("want", ID_VERB, ID_PRED, Eng(kWant)), Leaf("to", ID_MODAL, ID_MOD)}),
         {"swim"}, ID_F_INF_FORM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Governed g = Govern(row.head);
        // Called on the infinitive itself, not on the governing phrase, so the rule must look
        // outside the phrase to find the word that governs it.
        generator.TransformVerbPhrase(g.infinitive);
        // "like" alone turns the infinitive into a gerund without "to", but "would like" goes back
        // to "to" and the infinitive. A modal head or a "to" already closing the governing phrase
        // leaves a bare "swim".
        EXPECT_EQ(ChildTexts(g.infinitive), row.expected);
        EXPECT_EQ(g.infinitive->GetMorphValue(ID_VB_FORM), row.form);
    }

    Tree alone(Phrase(ID_VP, ID_PRED, {{ID_VB_FORM, ID_F_INF_FORM}}, {Leaf("swim", ID_VERB, ID_PRED)}));
    generator.TransformVerbPhrase(alone.get());
    // Without a governing verb above it, the phrase's own head chain governs: a bare infinitive
    // sentence gets "to".
    EXPECT_EQ(ChildTexts(alone.get()), (Texts{"to", "swim"}));
}

TEST_F(EngGenRulesVerb, NegativePronounsBecomeAnyWords) {
    struct Row {
        const char* name;
        int pronoun;
        int expected;
    } rows[] = {{"nothing", kNothing, kAnything}, {"nobody", kNobody, kAnybody}, {"other", kBook, kBook}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* object = Phrase(ID_NP, ID_OBJ, {{ID_NEG, ID_F_NEG_Y}},
                                    {Leaf("p", ID_PRON0, ID_PRED, Eng(row.pronoun))}, Eng(row.pronoun));
        // The call goes to the verb phrase, yet the word that changes is inside its object.
        // Phrase, verb and object are all marked negative.
        Tree vp(Phrase(ID_VP, ID_PRED, {{ID_NEG, ID_F_NEG_Y}},
                       {Leaf("see", ID_VERB, ID_PRED, 0, {{ID_NEG, ID_F_NEG_Y}}), object}));
        generator.TransformVerbPhrase(vp.get());
        EXPECT_EQ(object->GetChildren()[0]->GetLexemeId(), Eng(row.expected));
        // Replacing the pronoun does not use up the negation: the verb must stay negative, or the
        // sentence would lose its meaning once "nothing" has become "anything".
        EXPECT_EQ(vp->GetChildren()[0]->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    }
}

TEST_F(EngGenRulesVerb, AuxiliaryAgreesAndUsuallyComesFirst) {
    Tree vp(Phrase(ID_VP, ID_PRED, {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_FIRST_P}},
                   {Leaf("have", ID_AUX, ID_MOD), Leaf("gone", ID_VERB, ID_PRED),
                    Phrase(ID_AP, ID_MOD, {}, {Leaf("usually", ID_ADV, ID_PRED)}, Eng(kUsually))}));
    generator.TransformVerbPhrase(vp.get());
    ASSERT_EQ(vp->GetChildCount(), 3);
    // The adverb phrase was last and is now first. It is identified by the lexeme on the phrase,
    // as its leaf has none, and the auxiliary therefore moves to index 1.
    EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), Eng(kUsually));
    CParseTree* aux = vp->GetChildren()[1];
    EXPECT_EQ(aux->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(aux->GetMorphValue(ID_PERSON), ID_F_FIRST_P);
}

TEST_F(EngGenRulesVerb, PerfectOfAVerbAloneInItsPhrase) {
    // Form, tense and agreement are put on the verb leaf here, while the phrase has no attributes.
    // This is the reverse of the tensed phrase tests, where the phrase holds them.
    const Attributes present{{ID_VB_FORM, ID_F_PPART_FORM}, {ID_TENSE, ID_F_PRESENT}, {ID_PERSON, ID_F_FIRST_P},
                             {ID_NUMBER, ID_F_SING}};
    Attributes past = present;
    // Overwrites the tense by position. This relies on ID_TENSE being the second entry of the list
    // above, as does the future copy, so reordering that list would break both.
    past[1] = {ID_TENSE, ID_F_PAST};
    Attributes future = present;
    future[1] = {ID_TENSE, ID_F_FUTURE};
    struct Row {
        const char* name;
        std::vector<CParseTree*> children;
        Texts expected;
        // Zero means that no "have" is expected, and the attribute checks are then skipped.
        int haveTense;
    } rows[] = {
        {"present perfect", {Leaf("lived", ID_VERB, ID_PRED, 0, present)}, {"have", "lived"}, ID_F_PRESENT},
        {"past perfect", {Leaf("lived", ID_VERB, ID_PRED, 0, past)}, {"have", "lived"}, ID_F_PAST},
        {"a passive keeps its be", {Leaf("be", ID_AUX, ID_MOD), Leaf("said", ID_VERB, ID_PRED, 0, present)},
         {"be", "said"}, 0},
        {"a future gets no have", {Leaf("lived", ID_VERB, ID_PRED, 0, future)}, {"will", "lived"}, 0},
        {"a simple past gets none", {Leaf("lived", ID_VERB, ID_PRED, 0, {{ID_TENSE, ID_F_PAST}})}, {"lived"}, 0},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree vp(Phrase(ID_VP, ID_PRED, {}, row.children));
        generator.TransformVerbPhrase(vp.get());
        EXPECT_EQ(ChildTexts(vp.get()), row.expected);
        if (row.haveTense != 0) {
            // "have" is the first child in the two rows that reach this point, and it takes tense
            // and person from the verb leaf.
            CParseTree* have = vp->GetChildren()[0];
            EXPECT_EQ(have->GetMorphValue(ID_TENSE), row.haveTense);
            EXPECT_EQ(have->GetMorphValue(ID_PERSON), ID_F_FIRST_P);
        }
    }
}

} // namespace
