// Polish-to-English verb-phrase rules: word order of the verb group and its
// complements, idioms and the object plus infinitive.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngPhraseTestKit.h"
#include "PolEngTransferPhrasesRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace polengphrase_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;
using Children = std::vector<CParseTree*>;

// The helpers below build a Polish verb phrase under a clause. Children stand in the order in
// which the helpers are called, so the order of calls in a test is the Polish word order, and the
// expected lists give the English one.
class PolEngPhraseVerbTest : public PolEngPhraseTest {
protected:
    // A clause holding a VP; the VP is returned.
    CParseTree* MakeVerbPhrase(Tree& clause, int vpLexeme = 0) {
        // The reset discards whatever clause the caller held before, and pointers into that tree
        // become invalid. The caller has to keep the Tree alive as long as it uses the returned
        // VP.
        clause.reset(Node(ID_SNT, 0, nullptr));
        return Node(ID_VP, ID_PRED, clause.get(), vpLexeme);
    }
    // A verb group with a verb leaf.
    CParseTree* Group(CParseTree* vp, int lexeme = 0, Attributes attributes = {}) {
        CParseTree* group = Node(ID_TVP, ID_PRED, vp, lexeme);
        // The group and its verb share the lexeme, but the attributes go to the leaf alone. A test
        // that needs a feature on the group sets it there separately.
        Leaf("verb", lexeme, ID_VERB, ID_PRED, group, attributes);
        return group;
    }
    // The role belongs to the whole phrase; the noun inside is its head and has ID_PRED whatever
    // the phrase does in the clause.
    CParseTree* Np(CParseTree* parent, int role, int headCategory = ID_NOUN, int lexeme = 0) {
        CParseTree* np = Node(ID_NP, role, parent, lexeme);
        Leaf("noun", lexeme, headCategory, ID_PRED, np);
        return np;
    }
    CParseTree* Pp(CParseTree* parent, int prepLexeme, int objectLexeme = 0) {
        // The preposition is the head of the PP and its object NP the modifier, the same shape as
        // in the tests of prepositional phrases.
        CParseTree* pp = Node(ID_PP, ID_MOD, parent);
        Leaf("prep", prepLexeme, ID_PREP, ID_PRED, pp);
        Np(pp, ID_MOD, ID_NOUN, objectLexeme);
        return pp;
    }
};

// The verb group is brought in front of its objects, since Polish lets them stand on either side
// of the verb. The rows also fix the exceptions, in which the order must stay as it was: a
// question-word object, a plain PP and a participle in place of the verb.
TEST_F(PolEngPhraseVerbTest, VerbGroupMovesBeforeItsComplements) {
    struct Row {
        const char* name;
        // The expected order consists of pointers to nodes that exist only after building, so each
        // row's function builds the children and returns the order in one go.
        std::function<Children(CParseTree* vp)> build;   // gives the expected order
    };
    const Row rows[] = {
        {"object before the verb",
         [&](CParseTree* vp) {
             CParseTree* object = Np(vp, ID_OBJ);
             CParseTree* group = Group(vp);
             return Children{group, object};
         }},
        {"question-word object stays",
         [&](CParseTree* vp) {
             CParseTree* object = Np(vp, ID_OBJ);
             // The question mark sits on a determiner inside the object and not on the object
             // itself, so it has to be looked for below the NP.
             Node(ID_DP, ID_DETERM, object)->SetMorphValue(ID_WH, ID_F_WH_Y);
             CParseTree* group = Group(vp);
             return Children{object, group};
         }},
        {"verb already first",
         [&](CParseTree* vp) {
             CParseTree* group = Group(vp);
             CParseTree* object = Np(vp, ID_OBJ);
             CParseTree* indirect = Np(vp, ID_IOBJ);
             return Children{group, object, indirect};
         }},
        {"indirect object before the verb",
         [&](CParseTree* vp) {
             CParseTree* indirect = Np(vp, ID_IOBJ);
             CParseTree* group = Group(vp);
             CParseTree* object = Np(vp, ID_OBJ);
             // The indirect object ends up between the verb and the object, as in "gave him a
             // book".
             return Children{group, indirect, object};
         }},
        {"clause after the verb follows it",
         [&](CParseTree* vp) {
             CParseTree* object = Np(vp, ID_OBJ);
             CParseTree* group = Group(vp);
             CParseTree* clause = Node(ID_SNT, ID_PRED_COMP, vp);
             Leaf("x", 0, ID_NOUN, ID_PRED, clause);
             // The input is object, verb, clause. The clause keeps its place right behind the
             // verb, so the object that stood in front goes behind the clause.
             return Children{group, clause, object};
         }},
        {"PP before the verb without a relative co stays",
         [&](CParseTree* vp) {
             CParseTree* pp = Pp(vp, P("I-PPREP-w"));
             CParseTree* group = Group(vp);
             // This PP stays because no relative co governs the clause; the next test builds the
             // case in which it moves.
             return Children{pp, group};
         }},
        {"verbal participle group is left alone",
         [&](CParseTree* vp) {
             CParseTree* object = Np(vp, ID_OBJ);
             CParseTree* group = Node(ID_TVP, ID_PRED, vp);
             // The group is headed by a participle and not by ID_VERB, so it does not count as a
             // verb group to be moved.
             Leaf("robiac", 0, ID_IMSC_ADJ, ID_PRED, group);
             return Children{object, group};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        const Children expected = row.build(vp);
        // The method reorders the VP in place and returns the same node, so pointers to it stay
        // valid.
        EXPECT_EQ(transfer.TransferVerbPhrase(vp), vp);
        EXPECT_EQ(vp->GetChildren(), expected);
    }
}

// Inside a relative clause introduced by co, a PP standing before the verb is moved behind it. The
// clause follows co under a common NP, so the rule has to look outside the VP and the clause to
// find it.
TEST_F(PolEngPhraseVerbTest, PrepositionalPhraseBeforeVerbMovesUnderRelativeCo) {
    Tree top(Node(ID_NP, 0, nullptr));
    Leaf("co", P("I-PPRON-co"), ID_PRON0, ID_MOD, top.get())->SetSyntRole(ID_MOD);
    // The co leaf is recast as an NP, so that the clause has an NP with the lexeme of co as its
    // left neighbour.
    top->GetChildren().back()->SetCategory(ID_NP);
    CParseTree* clause = Node(ID_SNT, ID_MOD, top.get());
    CParseTree* vp = Node(ID_VP, ID_PRED, clause);
    CParseTree* pp = Pp(vp, P("I-PPREP-w"));
    CParseTree* group = Group(vp);
    transfer.TransferVerbPhrase(vp);
    EXPECT_EQ(vp->GetChildren(), (Children{group, pp}));
}

// Od with a number has two readings. A number that counts a noun gives a duration, "for three
// years"; a number standing alone gives a starting point, "since 1990". Both put the VP into the
// past participle form, which the English perfect needs. Without a number neither the preposition
// nor the verb form is set.
TEST_F(PolEngPhraseVerbTest, OdWithANumberGivesDurationOrStartingPoint) {
    struct Row {
        const char* name;
        bool determinerNumber;
        bool bareNumber;
        int expectedPrep;   // 0: unchanged
    };
    const Row rows[] = {
        {"number as determiner", true, false, E("I-EPREP_for")},
        {"bare number", false, true, E("I-EPREP_since")},
        {"no number", false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        Group(vp);
        CParseTree* pp = Node(ID_PP, ID_MOD, vp);
        CParseTree* prep = Leaf("od", P("I-PPREP-od"), ID_PREP, ID_PRED, pp);
        CParseTree* np = Node(ID_NP, ID_MOD, pp);
        // The two readings differ in the tree: the counting number sits in a DP beside the noun,
        // the bare one is the head of a nested NP.
        if (row.determinerNumber) {
            Leaf("lata", 0, ID_NOUN, ID_PRED, np);
            CParseTree* det = Node(ID_DP, ID_DETERM, np);
            Leaf("trzy", 0, ID_NUM, ID_PRED, det);
        } else {
            CParseTree* head = Node(ID_NP, ID_PRED, np);
            // The last row has the same nested shape with a noun as its head, so the category
            // ID_NUM makes the difference and not the nesting.
            Leaf(row.bareNumber ? "1990" : "rana", 0, row.bareNumber ? ID_NUM : ID_NOUN, ID_PRED, head);
        }
        transfer.TransferVerbPhrase(vp);
        if (row.expectedPrep) {
            EXPECT_EQ(prep->GetLexemeId(), row.expectedPrep);
            EXPECT_EQ(vp->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
        } else {
            EXPECT_NE(vp->GetMorphValue(ID_VB_FORM), ID_F_PPART_FORM);
        }
    }
}

// A conditional chcieć replaces its single verb with two leaves, "would" as a modifier and "like"
// as the head. If a clause follows, the object of chcieć goes into that clause, right behind the
// inner verb group.
TEST_F(PolEngPhraseVerbTest, ConditionalChciecBecomesWouldLike) {
    for (bool withObject : {false, true}) {
        SCOPED_TRACE(withObject ? "object moves into the clause" : "no object");
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp, P("I-PV-chcieć"));
        // The conditional is marked on the group, after the leaf has been made without it.
        group->SetMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
        CParseTree* object = withObject ? Np(vp, ID_OBJ) : nullptr;
        CParseTree* inner = nullptr;
        CParseTree* innerGroup = nullptr;
        if (withObject) {
            CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, vp);
            inner = Node(ID_VP, ID_PRED, complement);
            innerGroup = Group(inner);
            // The extra phrase behind the inner verb makes the position meaningful: without it,
            // "right after the verb" and "at the end" would be the same place.
            Np(inner, ID_MOD);
        }
        transfer.TransferVerbPhrase(vp);
        ASSERT_EQ(group->GetChildCount(), 2);
        CParseTree* would = group->GetChildren()[0];
        CParseTree* like = group->GetChildren()[1];
        EXPECT_EQ(would->GetText(), "would");
        EXPECT_EQ(would->GetCategory(), ID_MODAL);
        EXPECT_TRUE(would->HasSyntRole(ID_MOD));
        EXPECT_EQ(like->GetText(), "like");
        EXPECT_TRUE(like->HasSyntRole(ID_PRED));
        if (withObject) {
            EXPECT_EQ(object->GetParent(), inner);
            // The index is compared with that of the verb group, so the test holds wherever the
            // group stands in the inner VP.
            EXPECT_EQ(inner->GetChildIndex(object), inner->GetChildIndex(innerGroup) + 1);
        }
    }
}

// "A pity that it is not so" turns into "wish it were so". The verb becomes "wish", the clause
// loses its negation, its present becomes past, and the comma and the conjunction disappear,
// leaving the inner VP as the only child.
TEST_F(PolEngPhraseVerbTest, SzkodaBecomesWishWithTheClauseTurned) {
    // The dictionary has another translation for szkoda, so "wish" shows that the idiom outweighs
    // the entry.
    dictionary.Add(P("I-PV-szkoda"), E("I-EVERB_rain"));
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause, P("I-PV-szkoda"));
    CParseTree* verb = Leaf("szkoda", P("I-PV-szkoda"), ID_VERB, ID_PRED, vp);
    CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, vp);
    Leaf(",", 0, ID_SEP_DELIM, ID_DUMMY, complement);
    Leaf("ze", 0, ID_CONJ, ID_CONJUNCT, complement);
    CParseTree* inner = Node(ID_VP, ID_PRED, complement);
    Leaf("jest", 0, ID_VERB, ID_PRED, inner);
    // The clause, its VP and the verb leaf all start out with the same features. The change has to
    // reach down to the leaf, which is why its negation is checked besides that of the clause.
    for (CParseTree* node : {complement, inner, inner->GetChildren()[0]}) {
        node->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    }
    transfer.TransferVerbPhrase(vp);
    EXPECT_EQ(verb->GetLexemeId(), E("I-EVERB_wish"));
    EXPECT_EQ(complement->GetMorphValue(ID_NEG), ID_F_NEG_N);
    EXPECT_EQ(inner->GetChildren()[0]->GetMorphValue(ID_NEG), ID_F_NEG_N);
    EXPECT_EQ(complement->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(vp->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    EXPECT_EQ(complement->GetChildren(), (Children{inner}));
}

// From verb, object, PP the order becomes verb, PP, object when the object is a noun. A pronoun
// stays next to its verb, and so does a noun that denotes a period of time.
TEST_F(PolEngPhraseVerbTest, PrepositionalPhraseRightAfterTheObjectGoesFirst) {
    struct Row {
        const char* name;
        int objectHead;
        bool timeObject;
        bool swapped;
    };
    const Row rows[] = {
        {"noun object", ID_NOUN, false, true},
        {"pronoun object", ID_PER_PRON, false, false},
        {"time object", ID_NOUN, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp);
        CParseTree* object = Np(vp, ID_OBJ, row.objectHead, P("I-PN-dom"));
        // The class stays in force once it is added. The time row comes last, so it does not touch
        // the others; a row placed after it with the same lexeme would need the classes cleared
        // first.
        if (row.timeObject) Class(P("I-PN-dom"), "WN-PN-okres_czasu");
        CParseTree* pp = Pp(vp, P("I-PPREP-do"));
        transfer.TransferVerbPhrase(vp);
        EXPECT_EQ(vp->GetChildren(), row.swapped ? (Children{group, pp, object}) : (Children{group, object, pp}));
    }
}

// Three adverbs show three places: już goes directly behind the verb group, an ordinary adverb
// goes to the end of the phrase, and a comparative keeps its position.
TEST_F(PolEngPhraseVerbTest, AdverbialPosition) {
    {
        SCOPED_TRACE("juz goes right after the verb group");
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        // The AP is built in front of the verb, so reaching the place behind the group takes a
        // real move.
        CParseTree* ap = Node(ID_AP, ID_MOD, vp, P("I-PADV-już"));
        Leaf("juz", P("I-PADV-już"), ID_ADV, ID_PRED, ap);
        CParseTree* group = Group(vp);
        CParseTree* object = Np(vp, ID_OBJ);
        transfer.TransferVerbPhrase(vp);
        EXPECT_EQ(vp->GetChildren(), (Children{group, ap, object}));
    }
    {
        SCOPED_TRACE("another adverb goes to the end");
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp);
        CParseTree* ap = Node(ID_AP, ID_MOD, vp);
        Leaf("szybko", 0, ID_ADV, ID_PRED, ap);
        // The object comes after the adverb, so moving the adverb to the end changes the order and
        // can be told from leaving it alone.
        CParseTree* object = Np(vp, ID_OBJ);
        transfer.TransferVerbPhrase(vp);
        EXPECT_EQ(vp->GetChildren(), (Children{group, object, ap}));
    }
    {
        SCOPED_TRACE("a comparative adverb stays");
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp);
        CParseTree* ap = Node(ID_AP, ID_MOD, vp);
        // The grade on the AP is the feature that sets this block apart from the one above, where
        // the same tree has its adverb moved to the end.
        ap->SetMorphValue(ID_GRADE, ID_F_GR_COMP);
        Leaf("szybciej", 0, ID_ADV, ID_PRED, ap);
        CParseTree* object = Np(vp, ID_OBJ);
        transfer.TransferVerbPhrase(vp);
        EXPECT_EQ(vp->GetChildren(), (Children{group, ap, object}));
    }
}

// With no subject and no object around it, padać is taken as the weather verb and becomes "rain".
TEST_F(PolEngPhraseVerbTest, ItRains) {
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause);
    CParseTree* group = Group(vp, P("I-PV-padać"));
    transfer.TransferVerbPhrase(vp);
    EXPECT_EQ(group->GetChildren()[0]->GetLexemeId(), E("I-EVERB_rain"));
}

// A pronoun as indirect object needs "to" when the object comes first, as in "gave the book to
// him". When it already stands between verb and object, English needs no preposition, and neither
// the order nor the role changes.
TEST_F(PolEngPhraseVerbTest, PronounIndirectObjectAfterTheObjectTakesTo) {
    for (bool indirectFirst : {false, true}) {
        SCOPED_TRACE(indirectFirst ? "indirect object between verb and object" : "object right after verb");
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp);
        CParseTree* indirect = nullptr;
        if (indirectFirst) indirect = Np(vp, ID_IOBJ, ID_PER_PRON);
        CParseTree* object = Np(vp, ID_OBJ);
        // The call order decides the word order, so the indirect object is created here or two
        // lines above, depending on the run.
        if (!indirectFirst) indirect = Np(vp, ID_IOBJ, ID_PER_PRON);
        transfer.TransferVerbPhrase(vp);
        if (indirectFirst) {
            EXPECT_EQ(vp->GetChildren(), (Children{group, indirect, object}));
            EXPECT_TRUE(indirect->HasSyntRole(ID_IOBJ));
            continue;
        }
        ASSERT_EQ(vp->GetChildCount(), 3);
        CParseTree* to = vp->GetChildren()[2];
        // The new phrase has the category ID_PREP and not ID_PP, unlike the phrases made for
        // "with" and "of" in the tests below. Code that looks for it has to take this into
        // account.
        EXPECT_EQ(to->GetCategory(), ID_PREP);
        EXPECT_TRUE(to->HasSyntRole(ID_MOD));
        ASSERT_EQ(to->GetChildCount(), 2);
        EXPECT_EQ(to->GetChildren()[0]->GetText(), "to");
        EXPECT_EQ(to->GetChildren()[1], indirect);
        EXPECT_TRUE(indirect->HasSyntRole(ID_MOD));
    }
}

// For a person wysoki is "tall", and there are two ways to recognise one. The first person on the
// VP is enough without any subject, and in the third person a pronoun as subject will do. A noun
// without a personal class does not count.
TEST_F(PolEngPhraseVerbTest, WysokiOfAPersonIsTall) {
    struct Row {
        const char* name;
        int person;
        int subjectHead;
        bool tall;
    };
    const Row rows[] = {
        {"first person", ID_F_FIRST_P, 0, true},
        {"pronoun subject", ID_F_THIRD_P, ID_PER_PRON, true},
        {"thing subject", ID_F_THIRD_P, ID_NOUN, false},
    };
    // The entry gives the adjective another translation, so the "thing" row has something to fall
    // back on and "tall" can be told from it.
    dictionary.Add(P("I-PADJ-wysoki"), E("I-EADV0_more"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        if (row.subjectHead) {
            // The subject is made without a parent and then inserted at index 0, because the VP is
            // already in the clause and a child created there directly would land behind it.
            CParseTree* subject = Node(ID_NP, ID_SUBJ, nullptr);
            Leaf("on", 0, row.subjectHead, ID_PRED, subject);
            clause->InsertChild(subject, 0);
        }
        vp->SetMorphValue(ID_PERSON, row.person);
        Group(vp);
        CParseTree* adjective = Leaf("wysoki", P("I-PADJ-wysoki"), ID_ADJ, ID_MOD, vp);
        transfer.TransferVerbPhrase(vp);
        EXPECT_EQ(adjective->GetLexemeId() == E("I-EADJ0_tall"), row.tall);
    }
}

// An object in the instrumental is a means, as in "write with a pen", and is wrapped in a PP with
// "with". If the noun denotes a person, the object stays as it is.
TEST_F(PolEngPhraseVerbTest, InstrumentalObjectOfAThingTakesWith) {
    struct Row {
        const char* name;
        bool person;
        bool wrapped;
    };
    for (const Row& row : {Row{"thing", false, true}, Row{"person", true, false}}) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        CParseTree* group = Group(vp);
        CParseTree* object = Np(vp, ID_OBJ, ID_NOUN, P("I-PN-kot"));
        object->SetMorphValue(ID_CASE, ID_F_INSTR);
        // Both rows use the same lexeme, so the classes are cleared before the row adds its own.
        ClearClasses();
        if (row.person) Class(P("I-PN-kot"), "WN-PN-człowiek");
        transfer.TransferVerbPhrase(vp);
        if (!row.wrapped) {
            EXPECT_EQ(vp->GetChildren(), (Children{group, object}));
            continue;
        }
        CParseTree* with = object->GetParent();
        // If the object were still directly under the VP, the checks below would describe the VP
        // instead of the new phrase, so the test stops here.
        ASSERT_NE(with, vp);
        EXPECT_EQ(with->GetCategory(), ID_PP);
        EXPECT_TRUE(with->HasSyntRole(ID_MOD));
        EXPECT_EQ(with->GetChildren()[0]->GetText(), "with");
        EXPECT_EQ(vp->GetChildren(), (Children{group, with}));
    }
}

// Polish negates the verb as well when nigdy is present, while standard English negates once. The
// adverb keeps the negation, and the verb group and its leaf both have to give it up.
TEST_F(PolEngPhraseVerbTest, DoubleNegationBecomesSingle) {
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause);
    vp->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    CParseTree* group = Group(vp, 0, {{ID_NEG, ID_F_NEG_Y}});
    // The attributes given to Group reach the leaf alone, so the group needs its own mark for the
    // test to show that both are reset.
    group->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    CParseTree* ap = Node(ID_AP, ID_MOD, vp);
    ap->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    Leaf("nigdy", 0, ID_NEG_ADV, ID_PRED, ap);
    transfer.TransferVerbPhrase(vp);
    EXPECT_EQ(group->GetMorphValue(ID_NEG), ID_F_NEG_N);
    EXPECT_EQ(group->GetChildren()[0]->GetMorphValue(ID_NEG), ID_F_NEG_N);
}

// The verb group is headed by a verbal noun, so its complements take "of". The two sides are
// treated differently: the phrase in front receives "of" as its own last child, while the genitive
// behind is wrapped in a new PP that takes its place.
TEST_F(PolEngPhraseVerbTest, GenitiveComplementsOfAVerbalNounTakeOf) {
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause);
    vp->SetMorphValue(ID_CASE, ID_F_GEN);
    CParseTree* before = Np(vp, ID_MOD);
    CParseTree* group = Node(ID_TVP, ID_PRED, vp);
    Leaf("czytanie", 0, ID_ODS_NOUN, ID_PRED, group);
    vp->GetChildren()[0]->SetSyntRole(ID_MOD);
    // The VP's head is reached through its PRED children.
    CParseTree* after = Np(vp, ID_OBJ);
    after->SetMorphValue(ID_CASE, ID_F_GEN);
    transfer.TransferVerbPhrase(vp);
    // The leading phrase had one child, its noun, so the count of two means that "of" was added
    // inside it and not beside it.
    ASSERT_EQ(before->GetChildCount(), 2);
    EXPECT_EQ(before->GetChildren()[1]->GetText(), "of");
    EXPECT_TRUE(before->GetChildren()[1]->HasSyntRole(ID_MOD));
    CParseTree* of = after->GetParent();
    ASSERT_NE(of, vp);
    EXPECT_EQ(of->GetCategory(), ID_PP);
    // The first child is compared with itself, so this line checks the number of children and the
    // second one; the text of the first follows below.
    EXPECT_EQ(of->GetChildren(), (Children{of->GetChildren()[0], after}));
    EXPECT_EQ(of->GetChildren()[0]->GetText(), "of");
    EXPECT_TRUE(after->HasSyntRole(ID_MOD));
    EXPECT_EQ(vp->GetChildren(), (Children{before, group, of}));
}

TEST_F(PolEngPhraseVerbTest, ZebyClauseWithItsOwnSubjectBecomesObjectPlusInfinitive) {
    struct Row {
        const char* name;
        int clausePerson;
        bool negated;
        bool changed;
    };
    const Row rows[] = {
        {"different subject", ID_F_THIRD_P, false, true},
        {"different subject, negated", ID_F_THIRD_P, true, true},
        {"same subject", ID_F_FIRST_P, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree clause;
        CParseTree* vp = MakeVerbPhrase(clause);
        vp->SetMorphValue(ID_PERSON, ID_F_FIRST_P);
        vp->SetMorphValue(ID_NUMBER, ID_F_SING);
        CParseTree* group = Group(vp);
        CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, vp);
        // The person is set on the clause and not on its subject. In the last row the noun kot is
        // still the subject, but the clause is first person singular like the VP, so the features
        // decide and not the nodes.
        complement->SetMorphValue(ID_PERSON, row.clausePerson);
        complement->SetMorphValue(ID_NUMBER, ID_F_SING);
        Leaf(",", 0, ID_SEP_DELIM, ID_DUMMY, complement);
        CParseTree* conjunction = Leaf("zeby", P("I-PCONJ-żeby"), CPolEngPhraseRules::kConjPod, ID_CONJUNCT, complement);
        CParseTree* inner = Node(ID_VP, ID_PRED, complement);
        if (row.negated) inner->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        CParseTree* subject = Np(inner, ID_SUBJ, ID_NOUN, P("I-PN-kot"));
        CParseTree* innerGroup = Group(inner);
        transfer.TransferVerbPhrase(vp);
        if (!row.changed) {
            EXPECT_EQ(conjunction->GetParent(), complement);
            EXPECT_EQ(subject->GetParent(), inner);
            EXPECT_NE(inner->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
            continue;
        }
        // The subject leaves the inner VP and stands between the main verb and the clause, with
        // the role ID_OBJ and the accusative.
        EXPECT_EQ(vp->GetChildren(), (Children{group, subject, complement}));
        EXPECT_TRUE(subject->HasSyntRole(ID_OBJ));
        EXPECT_EQ(subject->GetMorphValue(ID_CASE), ID_F_ACC);
        EXPECT_EQ(inner->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
        EXPECT_EQ(inner->GetMorphValue(ID_CONDIT), ID_F_CONDIT_Y);
        EXPECT_EQ(innerGroup->GetMorphValue(ID_VB_FORM), ID_F_INF_FORM);
        // The conditional ends up on the inner VP but not on its verb group, so the two nodes must
        // not be expected to agree in this feature, although both are infinitives.
        EXPECT_EQ(innerGroup->GetMorphValue(ID_CONDIT), ID_F_CONDIT_N);
        // The comma and the conjunction are gone, since an English infinitive clause has neither.
        EXPECT_EQ(complement->GetChildren(), (Children{inner}));
        // The negation moves from the features into a word of its own: "not" comes first in the
        // inner VP, and the group is set to not negated so that it does not count twice.
        if (row.negated) {
            ASSERT_GE(inner->GetChildCount(), 1);
            EXPECT_EQ(inner->GetChildren()[0]->GetText(), "not");
            EXPECT_EQ(inner->GetChildren()[0]->GetCategory(), ID_NEG_ADV);
            EXPECT_EQ(innerGroup->GetMorphValue(ID_NEG), ID_F_NEG_N);
        }
    }
}

// Without a subject to move, the object has to be made from the features of the clause: third
// person plural gives an NP with the single word "they", placed between the verb and the clause.
TEST_F(PolEngPhraseVerbTest, ZebyClauseWithoutSubjectTakesAPronounObject) {
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause);
    vp->SetMorphValue(ID_PERSON, ID_F_FIRST_P);
    vp->SetMorphValue(ID_NUMBER, ID_F_SING);
    CParseTree* group = Group(vp);
    CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, vp);
    complement->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    complement->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    Leaf("aby", P("I-PCONJ-aby"), CPolEngPhraseRules::kConjPod, ID_CONJUNCT, complement);
    CParseTree* inner = Node(ID_VP, ID_PRED, complement);
    Group(inner);
    transfer.TransferVerbPhrase(vp);
    ASSERT_EQ(vp->GetChildCount(), 3);
    CParseTree* object = vp->GetChildren()[1];
    EXPECT_EQ(vp->GetChildren()[0], group);
    EXPECT_EQ(object->GetCategory(), ID_NP);
    EXPECT_TRUE(object->HasSyntRole(ID_OBJ));
    ASSERT_EQ(object->GetChildCount(), 1);
    EXPECT_EQ(object->GetChildren()[0]->GetText(), "they");
}

// For the first person singular the new object starts from the Polish word mi. The tagger ties mi
// to a lexeme id with a pronoun category, the dictionary leads from that id to the English "I",
// and the object must show both ends of this path.
TEST_F(PolEngPhraseVerbTest, FirstPersonPronounObjectIsMadeFromMi) {
    polish->tagger.words["mi"] = {{P("I-PN-kot"), ID_PER_PRON}};
    dictionary.Add(P("I-PN-kot"), E("I-EPER-PRON_I"));
    Tree clause;
    CParseTree* vp = MakeVerbPhrase(clause);
    vp->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    vp->SetMorphValue(ID_NUMBER, ID_F_SING);
    Group(vp);
    CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, vp);
    complement->SetMorphValue(ID_PERSON, ID_F_FIRST_P);
    complement->SetMorphValue(ID_NUMBER, ID_F_SING);
    Leaf("zeby", P("I-PCONJ-żeby"), CPolEngPhraseRules::kConjPod, ID_CONJUNCT, complement);
    // The inner VP has a verb but no subject, so the pronoun can come only from the first person
    // singular set on the clause above.
    Group(Node(ID_VP, ID_PRED, complement));
    // The created "I" is recognised by its lexeme.
    english->tagger.words["I"] = {{E("I-EPER-PRON_I"), ID_PER_PRON}};
    transfer.TransferVerbPhrase(vp);
    ASSERT_EQ(vp->GetChildCount(), 3);
    CParseTree* object = vp->GetChildren()[1];
    EXPECT_TRUE(object->HasSyntRole(ID_OBJ));
    ASSERT_EQ(object->GetChildCount(), 1);
    CParseTree* word = object->GetChildren()[0];
    EXPECT_TRUE(word->HasSyntRole(ID_PRED));
    // The Polish id under which the tagger knows mi must be kept beside the English word.
    EXPECT_EQ(word->GetPropertyValue(ID_ORIG_ID), P("I-PN-kot"));
    // The accusative marks the word as an object, so that the pronoun need not appear in its
    // subject form "I".
    EXPECT_EQ(word->GetMorphValue(ID_CASE), ID_F_ACC);
}

// As with the other phrase methods, null goes in and comes back without any tree being read.
TEST_F(PolEngPhraseVerbTest, NullVerbPhraseIsNull) { EXPECT_EQ(transfer.TransferVerbPhrase(nullptr), nullptr); }

} // namespace
