// Tests of the English-to-Polish verb group: modal and auxiliary levels,
// aspect, tense, passive and requested forms, duration adverbials.
#include "EngPolVerbForm.h"

#include "fixtures/transfer/EngPolVerbFormTestKit.h"

#include "ParseTreeTools.h"

using namespace verbform_kit;

namespace {

// Compares by text, as one side is a std::string. Meant for hooks whose place in the order does
// not matter; the tests that care about order look at stage.calls directly.
bool Called(const RecordingStage& stage, const char* name) {
    for (const std::string& call : stage.calls)
        if (call == name) return true;
    return false;
}

} // namespace

// ---- aspect and tense of a plain verb group ---------------------------------

TEST_F(VerbFormTest, AspectAndTenseOfSimpleGroups) {
    struct Row {
        const char* name;
        const char* verb;
        Attributes vp;
        const char* derivation;   // the aspect hook expected
        int perfect;              // PERFECT on the Polish verb
        int tense;                // TENSE on the Polish verb (0: none)
        int form;                 // VB-FORM on the Polish verb
    };
    // Worked rows: a present perfect goes in as PRESENT with PERFECT_Y and comes out as PAST,
    // since Polish has no separate perfect tense. For the affirmative imperative the perfective
    // hook runs although PERFECT on the verb stays N, so the hook and the attribute have to be
    // checked separately. An imperative or infinitive ends without a tense, which reads as 0.
    const std::vector<Row> rows = {
        {"simple past is perfective", "I-EVERB_write", Finite(ID_F_PAST), "perfective", ID_F_PERFECT_Y, ID_F_PAST,
         ID_F_BASE_FORM},
        {"simple future is perfective", "I-EVERB_write", Finite(ID_F_FUTURE), "perfective", ID_F_PERFECT_Y,
         ID_F_FUTURE, ID_F_BASE_FORM},
        {"past progressive is imperfective", "I-EVERB_write", Finite(ID_F_PAST, ID_F_PERFECT_N, kProgressiveY),
         "imperfective", ID_F_PERFECT_N, ID_F_PAST, ID_F_BASE_FORM},
        {"future progressive is imperfective", "I-EVERB_write", Finite(ID_F_FUTURE, ID_F_PERFECT_N, kProgressiveY),
         "imperfective", ID_F_PERFECT_N, ID_F_FUTURE, ID_F_BASE_FORM},
        {"present perfect becomes the past", "I-EVERB_write", Finite(ID_F_PRESENT, ID_F_PERFECT_Y), "perfective",
         ID_F_PERFECT_Y, ID_F_PAST, ID_F_BASE_FORM},
        {"affirmative imperative is perfective", "I-EVERB_write",
         {{ID_VB_FORM, ID_F_IMP_FORM}, {ID_PERFECT, ID_F_PERFECT_N}}, "perfective", ID_F_PERFECT_N, 0, ID_F_IMP_FORM},
        {"negative imperative keeps the imperfective", "I-EVERB_write",
         {{ID_VB_FORM, ID_F_IMP_FORM}, {ID_PERFECT, ID_F_PERFECT_N}, {ID_NEG, ID_F_NEG_Y}}, "imperfective",
         ID_F_PERFECT_N, 0, ID_F_IMP_FORM},
        {"to-infinitive is open and ends perfective", "I-EVERB_write", {{ID_VB_FORM, kToInfForm}}, "perfective",
         ID_F_PERFECT_Y, 0, ID_F_INF_FORM},
        {"unset form asks for the infinitive", "I-EVERB_write", {{ID_PERFECT, ID_F_PERFECT_N}}, "imperfective",
         ID_F_PERFECT_N, 0, ID_F_INF_FORM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The stage is shared by the rows; without clearing, front() below would still be the hook
        // of the first row.
        stage.calls.clear();
        // Frees the tree of the previous row before root is reused; deleting a null root does
        // nothing. Pointers into the old tree are dead from here on.
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, row.vp);
        CParseTree* verb = Node(Id(row.verb), ID_VERB, ID_PRED, root);
        verbForm.ApplyVerbFormStage(root);
        ASSERT_FALSE(stage.calls.empty());
        // Only the first hook is compared, because it is the one that settles the aspect; what may
        // follow it is left open here.
        EXPECT_EQ(stage.calls.front(), row.derivation);
        EXPECT_EQ(verb->GetLexemeId(), Translated(row.verb));
        EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), row.perfect);
        EXPECT_EQ(verb->GetMorphValue(ID_TENSE), row.tense);
        EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), row.form);
    }
}

// With a simple past an ordinary verb would go through the perfective hook. These verbs skip both
// aspect hooks, yet still carry PERFECT_Y, so the attribute alone does not prove that a perfective
// lexeme was chosen.
TEST_F(VerbFormTest, ImperfectiveOnlyVerbsKeepTheirLexemeButAreMarkedPerfective) {
    for (const char* verb : {"I-EVERB_see", "I-EVERB_want"}) {
        SCOPED_TRACE(verb);
        stage.calls.clear();
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PAST));
        CParseTree* leaf = Node(Id(verb), ID_VERB, ID_PRED, root);
        verbForm.ApplyVerbFormStage(root);
        EXPECT_FALSE(Called(stage, "perfective"));
        EXPECT_FALSE(Called(stage, "imperfective"));
        EXPECT_EQ(leaf->GetMorphValue(ID_PERFECT), ID_F_PERFECT_Y);
    }
}

TEST_F(VerbFormTest, ImperfectiveOnlyList) {
    // The list is keyed by English lexemes, so the question has to be asked before the verb is
    // translated.
    EXPECT_TRUE(CEngPolVerbForm::IsImperfectiveOnlyVerb(Id("I-EVERB_see")));
    EXPECT_TRUE(CEngPolVerbForm::IsImperfectiveOnlyVerb(Id("I-EVERB_live")));
    EXPECT_FALSE(CEngPolVerbForm::IsImperfectiveOnlyVerb(Id("I-EVERB_write")));
    // Idents of the list the lexicons do not know resolve to ERROR; that
    // must not make an unknown lexeme match.
    EXPECT_FALSE(CEngPolVerbForm::IsImperfectiveOnlyVerb(kCategoryError));
    // Phrase nodes in these trees carry lexeme 0, so zero must not match the list either.
    EXPECT_FALSE(CEngPolVerbForm::IsImperfectiveOnlyVerb(0));
}

TEST_F(VerbFormTest, RequestedFormsGoThroughTheDerivationHooks) {
    struct Row {
        const char* name;
        int form;
        const char* hook;
    };
    // Several forms share a hook: a gerund is rendered by the verbal noun, and a past participle
    // by the passive participle.
    const std::vector<Row> rows = {
        {"active participle", ID_IMSC_ADJ, "active-participle"},
        {"passive participle", ID_IMSB_ADJ, "passive-participle"},
        {"contemporary adverbial", ID_IMSW_ADV, "contemporary"},
        {"anterior adverbial", ID_IMSU_ADV, "anterior"},
        {"verbal noun", ID_ODS_NOUN, "verbal-noun"},
        {"gerund", kGerForm, "verbal-noun"},
        {"past participle", ID_F_PPART_FORM, "passive-participle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stage.calls.clear();
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, {{ID_VB_FORM, row.form}, {ID_PERFECT, ID_F_PERFECT_N}});
        Node(Id("I-EVERB_write"), ID_VERB, ID_PRED, root);
        verbForm.ApplyVerbFormStage(root);
        // Exactly two hooks are expected: calls[0] settles the aspect and calls[1] makes the
        // requested form. The size is asserted first because the next line reads index 1.
        ASSERT_EQ(stage.calls.size(), 2u);
        EXPECT_EQ(stage.calls[1], row.hook);
    }
}

TEST_F(VerbFormTest, VerbFormStageNeedsAVerbChild) {
    root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PAST));
    // The child has the predicate role a verb would have, but it is a phrase. The stage must go by
    // the category and leave the forming to the inner level.
    CParseTree* inner = Node(0, ID_VP, ID_PRED, root, Finite(ID_F_PAST));
    verbForm.ApplyVerbFormStage(root);
    EXPECT_TRUE(stage.calls.empty());
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->GetChildren()[0], inner);
}

// ---- passive ----------------------------------------------------------------

TEST_F(VerbFormTest, PassiveAuxiliary) {
    struct Row {
        const char* name;
        Attributes vp;
        const char* auxiliary;
        int auxTense;
        std::vector<std::string> calls;   // derivation hooks, in order
    };
    // The attributes are taken by value, so each row gets its own list with PASSIVE added to the
    // tense settings.
    auto passive = [](Attributes a) {
        a.push_back({ID_PASSIVE, ID_F_PASSIVE_Y});
        return a;
    };
    // The auxiliary depends on the tense: być for the present and the future, zostać for the past.
    // The present row calls the imperfective hook first and the perfective one after it; the other
    // two start with the perfective. The participle hook comes last in all three.
    const std::vector<Row> rows = {
        {"it is written", passive(Finite(ID_F_PRESENT)), CP1250("I-PVERB-być"), ID_F_PRESENT,
         {"imperfective", "perfective", "passive-participle"}},
        {"it was written", passive(Finite(ID_F_PAST)), CP1250("I-PVERB-zostać"), ID_F_PAST,
         {"perfective", "passive-participle"}},
        {"it will be written", passive(Finite(ID_F_FUTURE)), CP1250("I-PVERB-być"), ID_F_FUTURE,
         {"perfective", "passive-participle"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stage.calls.clear();
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, row.vp);
        CParseTree* verb = Node(Id("I-EVERB_write"), ID_VERB, ID_PRED, root);
        verbForm.ApplyVerbFormStage(root);
        // The stage puts a TVP between the phrase and the verb. VP( write ) becomes VP( TVP(
        // auxiliary, verb ) ), so the phrase still has one child, and the order inside the group
        // is auxiliary first.
        ASSERT_EQ(root->GetChildCount(), 1);
        CParseTree* group = root->GetChildren()[0];
        EXPECT_EQ(group->GetCategory(), ID_TVP);
        ASSERT_EQ(group->GetChildCount(), 2);
        CParseTree* aux = group->GetChildren()[0];
        EXPECT_EQ(aux->GetCategory(), ID_AUX);
        EXPECT_EQ(aux->GetLexemeId(), Id(row.auxiliary));
        EXPECT_EQ(aux->GetMorphValue(ID_PERFECT), ID_F_PERFECT_Y);
        EXPECT_EQ(aux->GetMorphValue(ID_TENSE), row.auxTense);
        // The finite form and the tense sit on the auxiliary, which is also marked perfective,
        // even for the present być.
        EXPECT_EQ(aux->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        EXPECT_EQ(group->GetChildren()[1], verb);
        // The verb node is kept and moved, not replaced. It gives up the head position to the
        // auxiliary and becomes a modifier.
        EXPECT_TRUE(verb->HasSyntRole(ID_MOD));
        // A present passive asks for the perfective participle.
        EXPECT_EQ(stage.calls, row.calls);
    }
}

// ---- modal and auxiliary levels ---------------------------------------------

TEST_F(VerbFormTest, OuterLevelsNeverReachTheVerbFormStage) {
    // goOn is the value the stage returns: true means the verb is formed at this level, false that
    // this level must not form it. removed tells whether the word is marked for deletion; the node
    // itself is still in the tree after the call.
    struct Row {
        const char* name;
        int category;
        const char* lexeme;
        bool atFront;
        bool goOn;
        bool removed;
        bool innerPhrase = false;  // the verb sits in an inner VP/PRED
    };
    // The rows for "not" and "often" come in pairs that differ just in where the verb sits. With
    // an inner phrase the answer is false, since the form is made further down; with the verb as a
    // direct child it is true. "not" is removed either way, while "often" is kept, as it has to be
    // translated.
    const std::vector<Row> rows = {
        {"auxiliary", ID_AUX, "I-EAUX_have", false, false, true},
        {"not before an inner phrase", ID_ADV, "I-EADV_not", false, false, true, true},
        // "does not seem" with the verb beside "not": the form is made here, negated.
        {"not beside the verb", ID_ADV, "I-EADV_not", false, true, true},
        {"adverb at index 0 before an inner phrase", ID_ADV, "I-EADV_often", true, false, false, true},
        // "already seen it" with the verb beside the adverb: the form is made here.
        {"adverb at index 0 beside the verb", ID_ADV, "I-EADV_often", true, true, false},
        {"adverb after the verb", ID_ADV, "I-EADV_often", false, true, false},
        {"will", ID_MODAL, "I-EVERB_will", false, false, true},
        {"to", ID_MODAL, "I-EMODAL_to", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PRESENT));
        CParseTree* word = nullptr;
        // The word is created either before or after the verb, and that order of creation decides
        // its index among the children.
        if (row.atFront) word = Node(Id(row.lexeme), row.category, ID_MOD, root);
        // With innerPhrase the verb gets a VP of its own, created first and then used as its
        // parent; otherwise it hangs directly under root.
        Node(Id("I-EVERB_write"), ID_VERB, ID_PRED, row.innerPhrase ? Node(0, ID_VP, ID_PRED, root) : root);
        if (!row.atFront) word = Node(Id(row.lexeme), row.category, ID_MOD, root);
        EXPECT_EQ(verbForm.ApplyModalAndAuxiliaryStage(root), row.goOn);
        EXPECT_EQ(ParseTreeTools::IsRemoved(word), row.removed);
    }
}

TEST_F(VerbFormTest, WillSetsTheFutureOnTheTop) {
    root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PRESENT));
    CParseTree* vp = Node(0, ID_VP, ID_PRED, root, Finite(ID_F_PRESENT));
    Node(Id("I-EVERB_shall"), ID_MODAL, ID_MOD, vp);
    // An inner group is needed: without one the modal would be taken as the verb itself, as a
    // later test shows.
    Node(0, ID_VP, ID_PRED, vp);
    EXPECT_FALSE(verbForm.ApplyModalAndAuxiliaryStage(vp));
    // The stage is called on the inner phrase, but the tense must land on the topmost one, from
    // which the lower levels take their attributes.
    EXPECT_EQ(root->GetMorphValue(ID_TENSE), ID_F_FUTURE);
}

// "He said (that) he would come": SNT(NP, VP(said, SNT(VP(would, VP(come))))).
TEST_F(VerbFormTest, WouldIsConditionalUnlessGovernedByThePast) {
    for (int governingTense : {ID_F_PAST, ID_F_PRESENT}) {
        SCOPED_TRACE(governingTense == ID_F_PAST ? "said" : "says");
        stage.calls.clear();
        delete root;
        root = Node(0, ID_SNT, 0, nullptr);
        // Tense of the governing verb, the one thing that differs between the two rows. The stage
        // has to climb from the clause to find it.
        CParseTree* said = Node(0, ID_VP, ID_PRED, root, Finite(governingTense));
        Node(Id("I-EVERB_say"), ID_VERB, ID_PRED, said);
        CParseTree* clause = Node(0, ID_SNT, ID_OBJ, said);
        CParseTree* would = Node(0, ID_VP, ID_PRED, clause, Finite(ID_F_PAST));
        // The past is put on the modal as well as on its phrase, so "would" has the same
        // attributes in both rows, and the difference can come from the governing clause alone.
        Node(Id("I-EVERB_would"), ID_MODAL, ID_MOD, would, {{ID_TENSE, ID_F_PAST}});
        CParseTree* come = Node(0, ID_VP, ID_PRED, would, {{ID_VB_FORM, ID_F_INF_FORM}});
        CParseTree* verb = Node(Id("I-EVERB_go"), ID_VERB, ID_PRED, come);
        // The whole phrase transfer is run here and not just the modal stage, because the checks
        // below also need the inner level to have formed its verb.
        verbForm.TransferVerbPhrase(would);
        const bool conditional = governingTense != ID_F_PAST;
        // After "said" the clause is a future seen from the past, so it is a plain future in
        // Polish. After "says" it is a real conditional.
        EXPECT_EQ(would->GetMorphValue(ID_CONDIT), conditional ? ID_F_CONDIT_Y : ID_F_CONDIT_N);
        EXPECT_EQ(would->GetMorphValue(ID_TENSE), ID_F_FUTURE);
        // The inner level forms the verb from the top's attributes.
        EXPECT_EQ(verb->GetMorphValue(ID_CONDIT), would->GetMorphValue(ID_CONDIT));
        // The phrase is set to FUTURE in both rows, but a Polish conditional is built on the past
        // form. The verb therefore gets PAST with CONDIT_Y and FUTURE with CONDIT_N.
        EXPECT_EQ(verb->GetMorphValue(ID_TENSE), conditional ? ID_F_PAST : ID_F_FUTURE);
        EXPECT_EQ(verb->GetLexemeId(), Translated("I-EVERB_go"));
    }
}

// "X. ; (he) could go": the clause two live positions to the left decides.
TEST_F(VerbFormTest, CouldIsThePastAfterAPastClause) {
    for (int previousTense : {ID_F_PAST, ID_F_PRESENT}) {
        SCOPED_TRACE(previousTense == ID_F_PAST ? "after past" : "after present");
        delete root;
        root = Node(0, ID_SNT, 0, nullptr);
        CParseTree* previous = Node(0, ID_SNT, 0, root);
        Node(0, ID_VP, ID_PRED, previous, Finite(previousTense));
        // The delimiter stands at index 1 between the clauses, so the earlier clause at index 0 is
        // two positions to the left of the one at index 2.
        Node(0, ID_DELIM, 0, root);
        CParseTree* clause = Node(0, ID_SNT, 0, root);
        CParseTree* vp = Node(0, ID_VP, ID_PRED, clause, Finite(ID_F_PAST));
        CParseTree* modal = Node(Id("I-EVERB_can"), ID_MODAL, ID_MOD, vp, {{ID_TENSE, ID_F_PAST}});
        CParseTree* inner = Node(0, ID_VP, ID_PRED, vp, {{ID_VB_FORM, ID_F_INF_FORM}, {ID_PERFECT, ID_F_PERFECT_N}});
        Node(Id("I-EVERB_go"), ID_VERB, ID_PRED, inner);
        EXPECT_FALSE(verbForm.ApplyModalAndAuxiliaryStage(vp));
        // After a past clause "could" tells of a past ability and is not conditional; after a
        // present one it is taken as the conditional.
        EXPECT_EQ(modal->GetMorphValue(ID_CONDIT), previousTense == ID_F_PAST ? ID_F_CONDIT_N : ID_F_CONDIT_Y);
        // The modal heads the group; the inner VP hangs under a new SNT.
        EXPECT_TRUE(modal->HasSyntRole(ID_PRED));
        // The modal takes over the finite form and the tense of its phrase. Both values are the
        // same in the two rows, so CONDIT alone tells the readings apart.
        EXPECT_EQ(modal->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        EXPECT_EQ(modal->GetMorphValue(ID_TENSE), ID_F_PAST);
        // The parent is read again after the stage, because the inner phrase has been given a new
        // one. It must no longer be vp directly, but an SNT in between that serves as the
        // complement of the modal.
        CParseTree* complement = inner->GetParent();
        ASSERT_NE(complement, vp);
        EXPECT_EQ(complement->GetCategory(), ID_SNT);
        EXPECT_TRUE(complement->HasSyntRole(ID_PRED_COMP));
        EXPECT_EQ(complement->GetParent(), vp);
        // PERFECT_N was set on this phrase at the start. The stage clears it, so the old value
        // does not fix the aspect of the infinitive.
        EXPECT_TRUE(inner->IsMorphValueUnset(ID_PERFECT));
    }
}

TEST_F(VerbFormTest, NotFirstInTheInnerGroupNegatesTheModal) {
    root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PRESENT));
    CParseTree* modal = Node(Id("I-EVERB_can"), ID_MODAL, ID_MOD, root, {{ID_TENSE, ID_F_PRESENT}});
    // The tree is VP( can, VP( not, VP( go ) ) ). The middle phrase exists just to hold the
    // negation.
    CParseTree* negated = Node(0, ID_VP, ID_PRED, root);
    CParseTree* no = Node(Id("I-EADV_not"), ID_ADV, ID_MOD, negated);
    CParseTree* go = Node(0, ID_VP, ID_PRED, negated, {{ID_VB_FORM, ID_F_INF_FORM}});
    Node(Id("I-EVERB_go"), ID_VERB, ID_PRED, go);
    verbForm.ApplyModalAndAuxiliaryStage(root);
    // The negation moves up to the modal. The word "not" and the phrase around it are then both
    // marked, so the innermost group has to be moved out first or it would be lost with them.
    EXPECT_EQ(modal->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    EXPECT_TRUE(ParseTreeTools::IsRemoved(no));
    EXPECT_TRUE(ParseTreeTools::IsRemoved(negated));
    // Stops the test before the parent is dereferenced, should the group have been detached and
    // not attached again.
    ASSERT_NE(go->GetParent(), nullptr);
    // The inner group now hangs under a new SNT, and that SNT directly under the phrase of the
    // modal, the same shape as after "could".
    EXPECT_EQ(go->GetParent()->GetCategory(), ID_SNT);
    EXPECT_EQ(go->GetParent()->GetParent(), root);
}

TEST_F(VerbFormTest, ModalWithoutInnerGroupBecomesTheVerb) {
    root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PRESENT));
    CParseTree* modal = Node(Id("I-EVERB_can"), ID_MODAL, ID_MOD, root);
    // False even though the modal is now the head: the form is not to be made a second time at
    // this level.
    EXPECT_FALSE(verbForm.ApplyModalAndAuxiliaryStage(root));
    EXPECT_TRUE(modal->HasSyntRole(ID_PRED));
}

// ---- duration adverbials ----------------------------------------------------

// "She has lived here for two years": the present with "od" ("mieszka tu od
// dwóch lat"); "she had lived there for two years": the past with "przez".
TEST_F(VerbFormTest, PresentPerfectWithForIsImperfectivePresent) {
    struct Row {
        const char* name;
        int tense;
        const char* preposition;
        int nounCase;
        int verbTense;
    } rows[] = {{"present perfect", ID_F_PRESENT, "I-PPREP-od", ID_F_GEN, ID_F_PRESENT},
                {"past perfect", ID_F_PAST, "I-PPREP-przez", ID_F_ACC, ID_F_PAST}};
    // Files the noun under the class of periods in the English fake, so that "for years" can be
    // told from "for" with some other noun.
    english->members.insert({Id("I-ENOUN0_year"), Id("WN-EN-period")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        stage.calls.clear();
        root = Node(0, ID_VP, ID_PRED, nullptr, Finite(row.tense, ID_F_PERFECT_Y));
        CParseTree* verb = Node(Id("I-EVERB_live"), ID_VERB, ID_PRED, root);
        CParseTree* pp = Node(0, ID_PP, ID_MOD, root);
        CParseTree* prep = Node(Id("I-EPREP_for"), ID_PREP, ID_PRED, pp);
        CParseTree* np = Node(0, ID_NP, ID_MOD, pp);
        CParseTree* noun = Node(Id("I-ENOUN0_year"), ID_NOUN, ID_PRED, np);
        verbForm.ApplyVerbFormStage(root);
        EXPECT_EQ(prep->GetLexemeId(), Id(row.preposition));
        // The raw value includes the lock bit, which keeps the case set by the new preposition:
        // genitive after "od", accusative after "przez". A plain read would not show whether the
        // lock is there.
        EXPECT_EQ(noun->GetMorphValueRaw(ID_CASE), row.nounCase | kLock);
        ASSERT_FALSE(stage.calls.empty());
        // This verb is on the imperfective-only list, and in the simple past such verbs call no
        // aspect hook. Here the duration phrase asks for the imperfective outright, so the hook
        // does run.
        EXPECT_EQ(stage.calls.front(), "imperfective");
        // A present perfect stays in the present because of the duration, whereas without one it
        // turns into the past, as the table of simple groups shows.
        EXPECT_EQ(verb->GetMorphValue(ID_TENSE), row.verbTense);
    }
}

TEST_F(VerbFormTest, DurationAdverbials) {
    struct Row {
        const char* name;
        const char* prep;        // first PP's preposition (nullptr: no PP)
        int ppChild;             // category of the PP's MOD child
        const char* noun;        // its head lexeme
        const char* adverb;      // ADV0 modifier (nullptr: none)
        bool negated;
        bool found;
        const char* newPrep;     // expected lexeme of the preposition
        const char* newAdverb;   // expected lexeme of the adverb
    };
    // "for" counts only with a noun of time: a day is found and a book is not, and then the
    // preposition stays English. "since" also takes a clause and becomes an adverb there. "ever"
    // is found in both rows but gets a Polish lexeme here only when negated; otherwise found is
    // true and the lexeme is unchanged.
    const std::vector<Row> rows = {
        {"for a day in the present perfect", "I-EPREP_for", ID_NP, "I-ENOUN0_day", nullptr, false, true,
         "I-PPREP-od", nullptr},
        {"for a book", "I-EPREP_for", ID_NP, "I-ENOUN0_book", nullptr, false, false, "I-EPREP_for", nullptr},
        {"since a day", "I-EPREP_since", ID_NP, "I-ENOUN0_day", nullptr, false, true, "I-PPREP-od", nullptr},
        {"since a clause", "I-EPREP_since", ID_SNT, nullptr, nullptr, false, true, CP1250("I-PADV-odkąd"),
         nullptr},
        {"before", nullptr, 0, nullptr, "I-EADV0_before", false, true, nullptr, "I-PADV-przedtem"},
        {"always", nullptr, 0, nullptr, "I-EADV0_always", false, true, nullptr, "I-PADV-zawsze"},
        {"never", nullptr, 0, nullptr, "I-EADV0_ever", true, true, nullptr, "I-PADVP-nigdy"},
        {"ever", nullptr, 0, nullptr, "I-EADV0_ever", false, true, nullptr, "I-EADV0_ever"},
        {"nothing", nullptr, 0, nullptr, nullptr, false, false, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        Attributes attributes = Finite(ID_F_PRESENT, ID_F_PERFECT_Y);
        if (row.negated) attributes.push_back({ID_NEG, ID_F_NEG_Y});
        root = Node(0, ID_VP, ID_PRED, nullptr, attributes);
        // The adverbial sits one level down: the walk follows PRED VPs.
        CParseTree* inner = Node(0, ID_VP, ID_PRED, root);
        // The negation is set on the outer and the inner phrase alike, so the row does not depend
        // on which level is asked for it.
        if (row.negated) inner->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        Node(Id("I-EVERB_live"), ID_VERB, ID_PRED, inner);
        CParseTree* prep = nullptr;
        CParseTree* child = nullptr;
        if (row.prep) {
            CParseTree* pp = Node(0, ID_PP, ID_MOD, inner);
            prep = Node(Id(row.prep), ID_PREP, ID_PRED, pp);
            child = Node(0, row.ppChild, ID_MOD, pp);
            // The clause row has no noun, so its child stays an empty SNT: the category of the
            // child is enough to choose the reading.
            if (row.noun) Node(Id(row.noun), ID_NOUN, ID_PRED, child);
        }
        CParseTree* adverb = row.adverb ? Node(Id(row.adverb), ID_ADV0, ID_MOD, inner) : nullptr;
        EXPECT_EQ(verbForm.TranslateDurationAdverbials(root), row.found);
        if (prep) {
            // Only the low 22 bits of the lexeme ids are compared (0x3FFFFF); a difference in the
            // higher bits does not fail the row.
            EXPECT_EQ(prep->GetLexemeId() & 0x3FFFFF, Id(row.newPrep) & 0x3FFFFF);
        }
        if (adverb) {
            EXPECT_EQ(adverb->GetLexemeId() & 0x3FFFFF, Id(row.newAdverb) & 0x3FFFFF);
        }
        // The null check has to come first, as a std::string cannot be built from a null pointer;
        // the string makes the comparison go by text. The case is checked for a noun phrase alone,
        // since a clause has none.
        if (row.prep && std::string(row.prep) == "I-EPREP_since" && row.ppChild == ID_NP) {
            EXPECT_EQ(child->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLock);
        }
    }
}

// "have lived in London for five years": in the present perfect the phrase of
// for after another phrase of the verb is found; in another tense only the
// first phrase is seen ("fell to its lowest level for two decades").
TEST_F(VerbFormTest, APhraseOfForAfterAnotherIsSeenInThePresentPerfect) {
    const struct {
        const char* name;
        int tense;
        int perfect;
        bool found;
        const char* newPrep;
    } rows[] = {
        {"present perfect", ID_F_PRESENT, ID_F_PERFECT_Y, true, "I-PPREP-od"},
        {"simple past", ID_F_PAST, ID_F_PERFECT_N, false, "I-EPREP_for"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, Finite(row.tense, row.perfect));
        Node(Id("I-EVERB_live"), ID_VERB, ID_PRED, root);
        // This phrase has a preposition but no noun. It is there to take the first place, so that
        // the phrase with "for" is the second.
        CParseTree* first = Node(0, ID_PP, ID_MOD, root);
        Node(Id("I-EPREP_in"), ID_PREP, ID_PRED, first);
        CParseTree* second = Node(0, ID_PP, ID_MOD, root);
        CParseTree* prep = Node(Id("I-EPREP_for"), ID_PREP, ID_PRED, second);
        CParseTree* np = Node(0, ID_NP, ID_MOD, second);
        Node(Id("I-ENOUN0_day"), ID_NOUN, ID_PRED, np);
        // In the simple past the search ends at the first phrase, so the result is false and "for"
        // must keep its English lexeme.
        EXPECT_EQ(verbForm.TranslateDurationAdverbials(root), row.found);
        EXPECT_EQ(prep->GetLexemeId() & 0x3FFFFF, Id(row.newPrep) & 0x3FFFFF);
    }
}

// ---- order of the stages ----------------------------------------------------

namespace {

// Lexical-rule hooks answering as configured, recording their order.
class ScriptedVerbForm : public CEngPolVerbForm {
public:
    using CEngPolVerbForm::CEngPolVerbForm;
    // True tells the caller that the modal is dealt with, and the modal and auxiliary stage is
    // then skipped.
    bool ApplyFirstLexicalRules(CParseTree*) override {
        order.push_back("first");
        return modalHandled;
    }
    void ApplySecondLexicalRules(CParseTree*) override { order.push_back("second"); }
    // goOn is an output: false means that the rule has rendered the verb itself and the verb-form
    // stage must not run. The phrase is returned as it came.
    CParseTree* ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) override {
        order.push_back("verb");
        goOn = verbFormOn;
        return vp;
    }
    // The defaults describe a phrase that no lexical rule touches, so the ordinary stages run.
    bool modalHandled = false;
    bool verbFormOn = true;
    std::vector<std::string> order;
};

} // namespace

TEST_F(VerbFormTest, StagesRunInOrderAndHonourTheirFlags) {
    struct Row {
        const char* name;
        bool withAuxiliary;
        bool modalHandled;
        bool verbFormOn;
        std::vector<std::string> order;
        bool verbFormRan;
    };
    // In the auxiliary row the modal stage answers false, which skips both the verb rules and the
    // verb-form stage, but the second lexical rules still run. In the next row the first rules
    // answer true, so the same auxiliary is not examined and the level goes on to the verb form.
    const std::vector<Row> rows = {
        {"plain verb", false, false, true, {"first", "verb", "second"}, true},
        {"auxiliary stops the level", true, false, true, {"first", "second"}, false},
        {"modal handled skips the auxiliary stage", true, true, true, {"first", "verb", "second"}, true},
        {"verb rule renders the verb itself", false, false, false, {"first", "verb", "second"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedVerbForm scripted(stage);
        scripted.modalHandled = row.modalHandled;
        scripted.verbFormOn = row.verbFormOn;
        // The stage is pointed at the scripted object, so that work it passes back to a verb form
        // reaches this object and not the one of the fixture.
        stage.verbForm = &scripted;
        stage.calls.clear();
        delete root;
        root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PAST));
        CParseTree* aux = row.withAuxiliary ? Node(Id("I-EAUX_have"), ID_AUX, ID_MOD, root) : nullptr;
        CParseTree* verb = Node(Id("I-EVERB_write"), ID_VERB, ID_PRED, root);
        EXPECT_EQ(scripted.TransferVerbPhrase(root), root);
        EXPECT_EQ(scripted.order, row.order);
        // The derivation hooks are called from the verb-form stage, so an empty list shows that
        // the stage was skipped.
        EXPECT_EQ(!stage.calls.empty(), row.verbFormRan);
        // The children are transferred in every case.
        EXPECT_EQ(verb->GetLexemeId(), Translated("I-EVERB_write"));
        if (aux) {
            // The mark on the auxiliary is set by the modal and auxiliary stage, so it shows
            // whether that stage ran.
            EXPECT_EQ(ParseTreeTools::IsRemoved(aux), !row.modalHandled);
        }
        // Must be restored before scripted goes out of scope at the end of the row, or the stage
        // would keep a dangling pointer. The checks in between are EXPECTs, which do not return
        // early; an ASSERT there could skip this line.
        stage.verbForm = &verbForm;
    }
}

// "wrote and did not send": tense from the top of the chain, negation from
// each conjunct.
TEST_F(VerbFormTest, ConjunctsTakeTheirOwnNegation) {
    root = Node(0, ID_VP, ID_PRED, nullptr, Finite(ID_F_PAST));
    // The conjuncts have the role COMPL and not PRED, so they are branches beside each other and
    // not levels of one verb group.
    CParseTree* first = Node(0, ID_VP, ID_COMPL, root, Finite(ID_F_PAST));
    CParseTree* wrote = Node(Id("I-EVERB_write"), ID_VERB, ID_PRED, first);
    Node(0, ID_CONJ, ID_CONJUNCT, root);
    Attributes negated = Finite(ID_F_PAST);
    negated.push_back({ID_NEG, ID_F_NEG_Y});
    CParseTree* second = Node(0, ID_VP, ID_COMPL, root, negated);
    CParseTree* sent = Node(Id("I-EVERB_go"), ID_VERB, ID_PRED, second);
    // Both conjuncts are formed one after the other on the same tree, so a negation leaking from
    // one to the other or up to the root would show.
    verbForm.ApplyVerbFormStage(first);
    verbForm.ApplyVerbFormStage(second);
    // Unset, not merely different from NEG_Y: nothing at all may be written on the verb of the
    // conjunct without negation.
    EXPECT_TRUE(wrote->IsMorphValueUnset(ID_NEG));
    EXPECT_EQ(sent->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    EXPECT_EQ(wrote->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(sent->GetMorphValue(ID_TENSE), ID_F_PAST);
}
