// Tests of the English clause rules: subject agreement, subject pronouns, questions, imperatives, "will".
#include "fixtures/pipeline/EngGenRulesTestKit.h"

#include <memory>

using namespace engrules_kit;
using Tree = std::unique_ptr<CParseTree>;

namespace {

using EngGenRulesClause = EngGenRulesTest;

// A clause with a verb phrase whose verb leaf carries the attributes.
CParseTree* ClauseWithVerb(Attributes verb, Attributes clause = {}) {
    // The attributes are set on the verb phrase and on its leaf alike, so a rule finds them at
    // either level. The caller owns the returned tree.
    return Phrase(ID_SNT, ID_PRED, clause,
                  {Phrase(ID_VP, ID_PRED, verb, {Leaf("go", ID_VERB, ID_PRED, 0, verb)})});
}

TEST_F(EngGenRulesClause, SubjectNumberGoesToClauseAndPredicate) {
    // Number is set on the subject alone, so wherever else it turns up after the call, the rule
    // has put it there.
    Tree s(Phrase(ID_SNT, ID_PRED, {},
                  {Phrase(ID_NP, ID_SUBJ, {{ID_NUMBER, ID_F_PLURAL}}, {Leaf("cats", ID_NOUN, ID_PRED)}),
                   Phrase(ID_VP, ID_PRED, {}, {Leaf("go", ID_VERB, ID_PRED)})}));
    generator.TransformClause(s.get());
    EXPECT_EQ(s->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(s->GetChildren()[1]->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    // The number has to reach the verb leaf itself, two levels below the clause, and not stop at
    // the phrase.
    EXPECT_EQ(s->GetChildren()[1]->GetChildren()[0]->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(s->GetChildCount(), 2);   // it has a subject: no pronoun
}

TEST_F(EngGenRulesClause, PronounFollowsVerbAgreement) {
    // The pronoun is chosen from number, person and gender of the verb. Gender counts in the third
    // person singular alone, where an unset gender gives "it"; the plural is "they" even with a
    // feminine verb. If number or person is unset there is no safe choice, and the clause stays
    // without a subject.
    struct Row {
        const char* name;
        Attributes verb;
        const char* pronoun;   // null: no subject inserted
    } rows[] = {
        {"first singular", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_FIRST_P}}, "I"},
        {"second singular", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_SECOND_P}}, "you"},
        {"third masculine", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_MASC}}, "he"},
        {"third feminine", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_FEM}}, "she"},
        {"third neuter", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_NEUT}}, "it"},
        {"third no gender", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}}, "it"},
        {"first plural", {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_FIRST_P}}, "we"},
        {"second plural", {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_SECOND_P}}, "you"},
        {"third plural", {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_FEM}}, "they"},
        {"person unset", {{ID_NUMBER, ID_F_SING}}, nullptr},
        {"number unset", {{ID_PERSON, ID_F_FIRST_P}}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The call changes the tree, so a new one is built for every row.
        Tree s(ClauseWithVerb(row.verb));
        generator.InsertSubjectPronoun(s.get());
        if (!row.pronoun) {
            EXPECT_EQ(s->GetChildCount(), 1);
            continue;
        }
        ASSERT_EQ(s->GetChildCount(), 2);
        // The new subject goes in front of the verb phrase, the clause's only child until then.
        CParseTree* subject = s->GetChildren()[0];
        EXPECT_EQ(subject->GetCategory(), ID_NP);
        // The whole role list is compared, so the phrase must be subject and nothing else.
        EXPECT_EQ(subject->GetSyntRoles(), std::vector<int>{ID_SUBJ});
        ASSERT_EQ(subject->GetChildCount(), 1);
        // The pronoun is a leaf under a noun phrase, with the shape a parsed subject has, so that
        // later rules can treat both alike.
        CParseTree* pronoun = subject->GetChildren()[0];
        EXPECT_EQ(pronoun->GetCategory(), ID_PER_PRON);
        EXPECT_EQ(pronoun->GetSyntRole(), ID_PRED);
        EXPECT_EQ(std::string(pronoun->GetText()), row.pronoun);
    }
}

TEST_F(EngGenRulesClause, PronounPlacedAfterAuxiliaryWhenClauseOpensWithModifier) {
    // First person singular, so a pronoun is due in all three trees below and just its place
    // differs.
    const Attributes verb{{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_FIRST_P}};
    Tree withAux(Phrase(ID_SNT, ID_PRED, {},
                        {Phrase(ID_PP, ID_MOD, {}, {Leaf("then", ID_PREP, ID_PRED)}), Leaf("do", ID_AUX, ID_COMPL),
                         Phrase(ID_VP, ID_PRED, verb, {Leaf("go", ID_VERB, ID_PRED)})}));
    generator.InsertSubjectPronoun(withAux.get());
    ASSERT_EQ(withAux->GetChildCount(), 4);
    EXPECT_EQ(withAux->GetChildren()[2]->GetCategory(), ID_NP);

    // Here the clause opens with a bare adverb leaf and the adverb phrase comes second. An opening
    // modifier must be a phrase in first place to move the subject, so the pronoun goes to the
    // front.
    Tree withoutAux(Phrase(ID_SNT, ID_PRED, {},
                           {Leaf("maybe", ID_ADV, ID_MOD), Phrase(ID_AP, ID_MOD, {}, {Leaf("so", ID_ADV, ID_PRED)}),
                            Phrase(ID_VP, ID_PRED, verb, {Leaf("go", ID_VERB, ID_PRED)})}));
    generator.InsertSubjectPronoun(withoutAux.get());
    ASSERT_EQ(withoutAux->GetChildCount(), 4);
    EXPECT_EQ(withoutAux->GetChildren()[0]->GetCategory(), ID_NP);   // the AP is not the first child

    // The adverb phrase now stands first and no auxiliary follows, so the pronoun comes right
    // after the phrase, at index 1.
    Tree adverbFirst(Phrase(ID_SNT, ID_PRED, {},
                            {Phrase(ID_AP, ID_MOD, {}, {Leaf("so", ID_ADV, ID_PRED)}),
                             Phrase(ID_VP, ID_PRED, verb, {Leaf("go", ID_VERB, ID_PRED)})}));
    generator.InsertSubjectPronoun(adverbFirst.get());
    ASSERT_EQ(adverbFirst->GetChildCount(), 3);
    EXPECT_EQ(adverbFirst->GetChildren()[1]->GetCategory(), ID_NP);
}

TEST_F(EngGenRulesClause, NoPronounWhereTheClauseNeedsNone) {
    // This agreement would give "it" in a plain clause, so a missing pronoun below is due to the
    // clause's mode, its verb form or its parent.
    const Attributes verb{{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}};
    Tree imperative(ClauseWithVerb(verb, {{ID_MODE, ID_F_IMP}}));
    generator.InsertSubjectPronoun(imperative.get());
    EXPECT_EQ(imperative->GetChildCount(), 1);

    Tree infinitive(ClauseWithVerb(verb, {{ID_VB_FORM, ID_F_INF_FORM}}));
    generator.InsertSubjectPronoun(infinitive.get());
    EXPECT_EQ(infinitive->GetChildCount(), 1);

    // The clause itself is ordinary; it is the noun phrase above it that rules the pronoun out.
    // The tree is held by its root, and the rule is called on the child.
    Tree np(Phrase(ID_NP, ID_PRED, {}, {ClauseWithVerb(verb)}));
    generator.InsertSubjectPronoun(np->GetChildren()[0]);
    EXPECT_EQ(np->GetChildren()[0]->GetChildCount(), 1);
}

TEST_F(EngGenRulesClause, SecondConjunctAgreeingWithFirstGetsNoPronoun) {
    const Attributes agreement{{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_MASC}};
    // The first conjunct is always third person singular masculine. When the second agrees with
    // it, the subject is understood from the first, as in "he came and went"; a difference in
    // gender or number means another subject, which must be named.
    struct Row {
        const char* name;
        Attributes second;
        bool pronoun;
    } rows[] = {
        {"same agreement", agreement, false},
        {"other gender", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_FEM}}, true},
        {"other number", {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_THIRD_P}, {ID_GENDER, ID_F_MASC}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The verb has the same attributes in every row, so the clause's own attributes decide the
        // outcome.
        CParseTree* second = ClauseWithVerb(agreement, row.second);
        second->SetSyntRole(ID_PRED_COMP);
        // The tree takes over the second clause; the plain pointer stays usable as long as p
        // lives.
        Tree p(Phrase(ID_SNT, ID_PRED, {},
                      {Phrase(ID_SNT, ID_PRED, agreement, {Leaf("he", ID_NP, ID_SUBJ)}),
                       Leaf("and", ID_CONJ, ID_CONJUNCT), second}));
        generator.InsertSubjectPronoun(second);
        // Two children are the pronoun and the verb phrase, one is the verb phrase alone.
        EXPECT_EQ(second->GetChildCount(), row.pronoun ? 2 : 1);
    }
}

TEST_F(EngGenRulesClause, ThirdPersonSingularSubjectAgreesWithVerbAndAuxiliary) {
    // The tense is put on the subject phrase too, to show that it travels to the verb phrase
    // together with the person.
    Tree s(Phrase(ID_SNT, ID_PRED, {},
                  {Phrase(ID_NP, ID_SUBJ, {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}, {ID_TENSE, ID_F_PAST}},
                          {Leaf("cat", ID_NOUN, ID_PRED)}),
                   Phrase(ID_VP, ID_PRED, {}, {Leaf("has", ID_AUX, ID_MOD), Leaf("go", ID_VERB, ID_PRED)})}));
    generator.TransformClause(s.get());
    CParseTree* vp = s->GetChildren()[1];
    // Both the auxiliary and the main verb must receive the values, since either may be the word
    // that shows them.
    for (CParseTree* node : {vp->GetChildren()[0], vp->GetChildren()[1]}) {
        EXPECT_EQ(node->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
        EXPECT_EQ(node->GetMorphValue(ID_TENSE), ID_F_PAST);
    }
}

TEST_F(EngGenRulesClause, NeedBecomesFullVerbOnlyWithThirdPersonSingular) {
    // English "need" can be a modal or a full verb. With a third person singular subject it must
    // turn into a verb to take its ending, "he needs"; the plural and the first person leave it a
    // modal.
    struct Row {
        const char* name;
        Attributes subject;
        int category;
    } rows[] = {
        {"he needs", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}}, ID_VERB},
        {"they need", {{ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_THIRD_P}}, ID_MODAL},
        {"I need", {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_FIRST_P}}, ID_MODAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree s(Phrase(ID_SNT, ID_PRED, {},
                      {Phrase(ID_NP, ID_SUBJ, row.subject, {Leaf("x", ID_NOUN, ID_PRED)}),
                       Phrase(ID_VP, ID_PRED, {}, {Leaf("need", ID_MODAL, ID_PRED, Eng(kNeed))})}));
        generator.TransformClause(s.get());
        CParseTree* need = s->GetChildren()[1]->GetChildren()[0];
        EXPECT_EQ(need->GetCategory(), row.category);
        // As a verb it needs person and number on the leaf itself. The modal rows are not checked
        // for them.
        if (row.category == ID_VERB) {
            EXPECT_EQ(need->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
            EXPECT_EQ(need->GetMorphValue(ID_NUMBER), ID_F_SING);
        }
    }
}

TEST_F(EngGenRulesClause, QuestionModalTakesAuxiliaryPlace) {
    // The modal moves into the place of the empty auxiliary and takes over its negation. For "can"
    // the auxiliary's attributes pick the word: negative and conditional gives "couldn't",
    // negative alone "can't", not negative leaves "can". "will" stays as it is even when negative.
    struct Row {
        const char* name;
        int modal;
        Attributes auxiliary;
        int expected;
    } rows[] = {
        {"can, negative conditional", kCan, {{ID_NEG, ID_F_NEG_Y}, {ID_CONDIT, ID_F_CONDIT_Y}}, kCouldnt},
        {"can, negative", kCan, {{ID_NEG, ID_F_NEG_Y}}, kCant},
        {"must, negative", kMust, {{ID_NEG, ID_F_NEG_Y}}, kMustnt},
        {"should, negative", kShould, {{ID_NEG, ID_F_NEG_Y}}, kShouldnt},
        {"need, negative", kNeed, {{ID_NEG, ID_F_NEG_Y}}, kNeednt},
        {"will, negative keeps its lexeme", kWill, {{ID_NEG, ID_F_NEG_Y}}, kWill},
        {"can, not negative", kCan, {{ID_NEG, ID_F_NEG_N}}, kCan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The auxiliary stands first with no text of its own, the modal last as the head of the
        // clause.
        Tree s(Phrase(ID_SNT, ID_PRED, {{ID_MODE, ID_F_INDQ}},
                      {Leaf("", ID_AUX, ID_COMPL, 0, row.auxiliary), Leaf("you", ID_NP, ID_SUBJ),
                       Leaf("m", ID_MODAL, ID_PRED, Eng(row.modal))}));
        generator.TransformClause(s.get());
        // The count is still three, because the rule marks the old modal as removed and leaves it
        // in the list. GenerateRunsRulesTopDownAndSweepsRemovedModal shows it being deleted later.
        ASSERT_EQ(s->GetChildCount(), 3);
        EXPECT_EQ(s->GetChildren()[0]->GetCategory(), ID_MODAL);
        EXPECT_EQ(s->GetChildren()[0]->GetLexemeId(), Eng(row.expected));
        EXPECT_TRUE(ParseTreeTools::IsRemoved(s->GetChildren()[2]));
    }
}

TEST_F(EngGenRulesClause, Imperatives) {
    // First person plural is the one imperative here that gains a word: "let's" is put before the
    // verb phrase as a verb with the modifier role, so the clause keeps its own head.
    Tree lets(ClauseWithVerb({}, {{ID_MODE, ID_F_IMP}, {ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_FIRST_P}}));
    generator.TransformClause(lets.get());
    ASSERT_EQ(lets->GetChildCount(), 2);
    EXPECT_EQ(lets->GetChildren()[0]->GetLexemeId(), Eng(kLets));
    EXPECT_EQ(lets->GetChildren()[0]->GetCategory(), ID_VERB);
    EXPECT_EQ(lets->GetChildren()[0]->GetSyntRole(), ID_MOD);

    Tree second(ClauseWithVerb({}, {{ID_MODE, ID_F_IMP}, {ID_PERSON, ID_F_SECOND_P}}));
    generator.TransformClause(second.get());
    EXPECT_EQ(second->GetChildCount(), 1);
    // Following the predicate role downwards from the clause ends at the verb leaf, where the form
    // must be set: "go" without a subject.
    EXPECT_EQ(second->FollowRoleChain(ID_PRED)->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);

    Tree third(ClauseWithVerb({}, {{ID_MODE, ID_F_IMP}, {ID_PERSON, ID_F_THIRD_P}}));
    generator.TransformClause(third.get());
    EXPECT_EQ(third->GetChildCount(), 1);
    // 0 means the attribute is not set: a third person imperative is left alone by these rules.
    EXPECT_EQ(third->FollowRoleChain(ID_PRED)->GetMorphValue(ID_VB_FORM), 0);
}

// S { J, Q: SNT/PRED { VP/PRED { VP/PRED { MODAL/MOD will, VERB/PRED } } } }
CParseTree* ClauseWithWill(CParseTree* conjunction, bool deepWill) {
    // The modal goes beside the verb in the inner phrase or one level higher in the outer one,
    // depending on deepWill. Just the inner place matches the pattern the rule looks for.
    CParseTree* will = Leaf("will", ID_MODAL, ID_MOD, Eng(kWill));
    CParseTree* inner = Phrase(ID_VP, ID_PRED, {}, {Leaf("come", ID_VERB, ID_PRED)});
    CParseTree* outer = Phrase(ID_VP, ID_PRED, {}, {inner});
    (deepWill ? inner : outer)->InsertChild(will, 0);
    // Both clauses start in the future tense, so a change to the present in either of them is
    // visible.
    return Phrase(ID_SNT, ID_PRED, {{ID_TENSE, ID_F_FUTURE}},
                  {conjunction, Phrase(ID_SNT, ID_PRED, {{ID_TENSE, ID_F_FUTURE}}, {outer})});
}

TEST_F(EngGenRulesClause, WillDroppedAfterTemporalAndConditionalConjunctions) {
    // English uses no "will" after "when" or "if" in such clauses: "when he comes". The rows show
    // what the rule asks for: one of these conjunctions and "will" in the inner phrase. Each
    // conjunction node is handed to the tree of its row, so the table can be run through just
    // once.
    struct Row {
        const char* name;
        CParseTree* conjunction;
        bool deepWill;
        bool dropped;
    } rows[] = {
        {"when", Leaf("when", ID_CONJ0, ID_MOD, Eng(kWhen)), true, true},
        {"if", Leaf("if", engrules_kit::kEnglish | 0x100004, ID_CONJUNCT, Eng(kIf)), true, true},
        {"other conjunction", Leaf("because", ID_CONJ0, ID_MOD, Eng(kBook)), true, false},
        {"will elsewhere", Leaf("when", ID_CONJ0, ID_MOD, Eng(kWhen)), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree s(ClauseWithWill(row.conjunction, row.deepWill));
        generator.TransformClause(s.get());
        CParseTree* q = s->GetChildren()[1];
        CParseTree* inner = q->FindChildByRolePath(ID_PRED, ID_PRED, 0);
        // Looks in the inner and in the outer verb phrase, so that "will" is found wherever
        // ClauseWithWill has put it and a mere move would not pass as a removal.
        const bool present = inner->FindChild(ID_MODAL, ID_MOD) || q->FindChildByRole(ID_PRED)->FindChild(ID_MODAL, ID_MOD);
        EXPECT_EQ(!present, row.dropped);
        if (row.dropped) {
            // Dropping the modal also has to change the tense in both clauses, otherwise the
            // future would be left in the tree without the word that expresses it.
            EXPECT_EQ(s->GetMorphValue(ID_TENSE), ID_F_PRESENT);
            EXPECT_EQ(q->GetMorphValue(ID_TENSE), ID_F_PRESENT);
            EXPECT_EQ(inner->GetMorphValue(ID_VB_FORM), ID_F_BASE_FORM);
        } else {
            // A clause the rule does not touch keeps its tense.
            EXPECT_EQ(s->GetMorphValue(ID_TENSE), ID_F_FUTURE);
        }
    }
}

TEST_F(EngGenRulesClause, ModifierClauseLosesItsComma) {
    // The clause begins with a comma and is a modifier of something else; the comma must go. It is
    // marked as removed and still stands at index 0.
    Tree s(Phrase(ID_SNT, ID_MOD, {},
                  {Leaf(",", ID_DELIM, ID_DUMMY, ID_COMMA), Leaf("he", ID_NP, ID_SUBJ), Leaf("x", ID_VERB, ID_PRED)}));
    generator.TransformClause(s.get());
    EXPECT_TRUE(ParseTreeTools::IsRemoved(s->GetChildren()[0]));

    s->SetSyntRole(ID_PRED);
    // The same children under a clause with the predicate role: the role alone makes the
    // difference, and here the comma stays.
    Tree main(Phrase(ID_SNT, ID_PRED, {},
                     {Leaf(",", ID_DELIM, ID_DUMMY, ID_COMMA), Leaf("he", ID_NP, ID_SUBJ), Leaf("x", ID_VERB, ID_PRED)}));
    generator.TransformClause(main.get());
    EXPECT_FALSE(ParseTreeTools::IsRemoved(main->GetChildren()[0]));
}

} // namespace

namespace {

// Runs the whole generator where the other tests call a single rule. The question rule has to act
// on the clause before its leaves are collected, and the modal it marks must be gone from both the
// output and the tree.
TEST_F(EngGenRulesClause, GenerateRunsRulesTopDownAndSweepsRemovedModal) {
    // "can you not swim?" built from a question whose head modal stands last.
    Tree s(Phrase(ID_SNT, ID_PRED, {{ID_MODE, ID_F_INDQ}},
                  {Leaf("", ID_AUX, ID_COMPL, 0, {{ID_NEG, ID_F_NEG_Y}}),
                   Phrase(ID_NP, ID_SUBJ, {{ID_NUMBER, ID_F_PLURAL}}, {Leaf("you", ID_PER_PRON, ID_PRED)}),
                   Phrase(ID_VP, ID_OBJ, {}, {Leaf("swim", ID_VERB, ID_PRED)}),
                   Leaf("can", ID_MODAL, ID_PRED, Eng(kCan))}));
    // Receives the leaves in the order of the sentence. They are still nodes of s, which has to
    // outlive them.
    std::vector<CParseTree*> out;
    generator.Generate(s.get(), out);
    // Four children went in. The negated auxiliary and the final modal have become one word, which
    // leaves "can't", "you" and "swim".
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]->GetLexemeId(), Eng(kCant));
    EXPECT_TRUE(out[0]->GetOwnText().IsEmpty());   // "can" must not show for the contraction
    EXPECT_EQ(std::string(out[1]->GetText()), "you");
    EXPECT_EQ(std::string(out[2]->GetText()), "swim");
    EXPECT_EQ(s->GetChildCount(), 3);   // the old modal was deleted
}

} // namespace
