// Tests of the Polish clause rules: negation, agreement, question word order and czy,
// quantity subjects and dropped subject pronouns.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenLeafTestKit.h"

#include "ParseTreeTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace polword_kit;

namespace {

class PolGenClauseTest : public PolWordTest {
protected:
    void SetUp() override {
        PolWordTest::SetUp();
        // The generator's question particle is looked up by its text, so the tagger must know
        // "czy". The lexeme and category given here are the ones the question tests expect on the
        // inserted node.
        polish->tagger.words["czy"] = {kCzy, Id("PART-PYT")};
    }
    // The default role suits a main or nested head clause; a test that needs a modifier clause
    // passes ID_MOD. The tests own just the outermost node, and the other pointers look into that
    // tree.
    static CParseTree* Clause(const Attrs& attrs, std::initializer_list<CParseTree*> children, int role = ID_PRED) {
        return Node(ID_SNT, role, attrs, children);
    }
    // The attributes go on the head leaf and not on the NP, so a value later found on the NP was
    // put there by the run.
    static CParseTree* Subject(int lexeme, int category = ID_NOUN, const Attrs& attrs = {}) {
        return Node(ID_NP, ID_SUBJ, {}, {Leaf(lexeme, category, ID_PRED, attrs)});
    }
    static CParseTree* Predicate(int lexeme = kChciec) {
        return Node(ID_VP, ID_PRED, {}, {Leaf(lexeme, ID_VERB, ID_PRED)});
    }
    CParseTree* Run(CParseTree* clause) { return generator.TransformClause(clause); }

    ClauseOnlyGenerator generator;
};

TEST_F(PolGenClauseTest, NullClauseGivesNull) {
    EXPECT_EQ(Run(nullptr), nullptr);
}

// The negation is passed from the subject NP down to the VP and on to the verb leaf inside it,
// neither of which was marked before.
TEST_F(PolGenClauseTest, NegativeSubjectNegatesTheVerbPhrase) {
    CParseTree* subject = Node(ID_NP, ID_SUBJ, {{ID_NEG, ID_F_NEG_Y}}, {Leaf(kKot, ID_NOUN, ID_PRED)});
    CParseTree* predicate = Predicate();
    std::unique_ptr<CParseTree> s(Clause({}, {subject, predicate}));
    Run(s.get());
    EXPECT_EQ(predicate->GetMorphValue(ID_NEG), ID_F_NEG_Y);
    EXPECT_EQ(predicate->GetChildren()[0]->GetMorphValue(ID_NEG), ID_F_NEG_Y);
}

// The modifier NP takes case and number from the head NP: its nominative becomes instrumental, and
// the missing number becomes plural.
TEST_F(PolGenClauseTest, PredicativeNounPhraseAgreement) {
    CParseTree* a = Node(ID_NP, ID_PRED, {{ID_CASE, ID_F_INSTR}, {ID_NUMBER, ID_F_PLURAL}});
    CParseTree* b = Node(ID_NP, ID_MOD, {{ID_CASE, ID_F_NOM}});
    std::unique_ptr<CParseTree> s(Clause({}, {a, b}));
    Run(s.get());
    EXPECT_EQ(b->GetMorphValue(ID_CASE), ID_F_INSTR);
    EXPECT_EQ(b->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

// The participle sits two levels below powinien, next to być in an infinitive complement. In the
// top clause it changes from neuter to the feminine of powinien; in the nested clause it stays
// neuter. The leaf się is removed in both cases.
TEST_F(PolGenClauseTest, ParticipleAfterPowinienWithPassiveInfinitive) {
    struct Row {
        const char* name;
        bool nested;      // inside a clause that is not in the base form and has no further clause
        bool agrees;
    };
    const Row rows[] = {{"top clause", false, true}, {"nested clause", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* participle = Leaf(kMyc, ID_IMS_ADJ, ID_MOD, {{ID_GENDER, ID_F_NEUT}});
        CParseTree* sie = Leaf(kSie, ID_PART, ID_MOD);
        CParseTree* group = Node(ID_TVP, ID_PRED, {}, {Leaf(kByc, ID_VERB, ID_PRED), participle, sie});
        CParseTree* complement = Node(ID_SNT, ID_PRED_COMP, {{ID_VB_FORM, ID_F_INF_FORM}}, {group});
        CParseTree* head = Leaf(kPowinien, ID_VERB, ID_PRED, {{ID_GENDER, ID_F_FEM}, {ID_NUMBER, ID_F_SING}});
        CParseTree* s = Clause({}, {Subject(kKot), Node(ID_VP, ID_PRED, {}, {head, complement})});
        // In the nested row the outer clause takes over s, so exactly one root is owned either
        // way. Run still starts at s, which makes the surrounding clause the one difference
        // between the rows.
        std::unique_ptr<CParseTree> root(row.nested ? Clause({}, {s}) : s);
        Run(s);
        EXPECT_TRUE(Gone(sie));
        EXPECT_EQ(participle->GetMorphValue(ID_GENDER), row.agrees ? ID_F_FEM : ID_F_NEUT);
    }
}

// The wh-word stands in the outer clause, while subject and verb are in the inner one, so the move
// happens inside the inner clause: [subject, być] becomes [być, subject]. With ten as the
// subject's head the order is kept.
TEST_F(PolGenClauseTest, BycMovesBeforeTheSubjectInWhQuestions) {
    struct Row {
        const char* name;
        int subjectHead;
        bool moves;
    };
    const Row rows[] = {{"noun subject", kKot, true}, {"subject ten", kTen, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* subject = Subject(row.subjectHead);
        CParseTree* verb = Predicate(kByc);
        CParseTree* inner = Clause({}, {subject, verb});
        std::unique_ptr<CParseTree> s(
            Clause({}, {Node(ID_NP, ID_OBJ, {}, {Leaf(kCo, ID_PRON0, ID_PRED, {{ID_WH, ID_F_WH_Y}})}), inner}));
        Run(s.get());
        EXPECT_EQ(inner->GetChildIndex(verb), row.moves ? 0 : 1);
        EXPECT_EQ(inner->GetChildIndex(subject), row.moves ? 1 : 0);
    }
}

// The participle phrase has no gender or number of its own and takes both from the clause beside
// it, which carries them on its own node.
TEST_F(PolGenClauseTest, ParticiplePhraseAgreesWithTheClause) {
    CParseTree* q = Clause({{ID_GENDER, ID_F_FEM}, {ID_NUMBER, ID_F_PLURAL}}, {Subject(kKot)});
    CParseTree* p = Node(ID_VP, ID_MOD, {{ID_VB_FORM, ID_F_PPART_FORM}}, {Leaf(kMyc, ID_VERB, ID_PRED)});
    std::unique_ptr<CParseTree> s(Clause({}, {q, p}));
    Run(s.get());
    EXPECT_EQ(p->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_EQ(p->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

// The feminine on the leaf is there to be overruled: the subject phrase ends up neuter because of
// the word co, not by taking the leaf's gender.
TEST_F(PolGenClauseTest, CoAsSubjectIsNeuter) {
    CParseTree* subject = Subject(kCo, ID_PRON0, {{ID_GENDER, ID_F_FEM}});
    std::unique_ptr<CParseTree> s(Clause({}, {subject, Predicate()}));
    Run(s.get());
    EXPECT_EQ(subject->GetMorphValue(ID_GENDER), ID_F_NEUT);
}

// The relative clause after cokolwiek loses its determiner który but keeps its noun. The neuter of
// cokolwiek is set on the phrase and on the whole clause, where agreement can find it.
TEST_F(PolGenClauseTest, CokolwiekWithRelativeClauseDropsKtory) {
    CParseTree* ktory = Leaf(kKtory, ID_DET0, ID_DETERM);
    CParseTree* relative = Clause({}, {Node(ID_NP, ID_SUBJ, {}, {ktory, Leaf(kKot, ID_NOUN, ID_PRED)}), Predicate()},
                                  ID_MOD);
    CParseTree* phrase = Node(ID_NP, ID_OBJ, {}, {Leaf(kCokolwiek, ID_PRON0, ID_PRED), relative});
    std::unique_ptr<CParseTree> s(Clause({}, {phrase}));
    Run(s.get());
    EXPECT_TRUE(Gone(ktory));
    EXPECT_EQ(s->GetMorphValue(ID_GENDER), ID_F_NEUT);
    EXPECT_EQ(phrase->GetMorphValue(ID_GENDER), ID_F_NEUT);
}

// Both clauses start as questions. A question inside a question gets no czy, so the outer mode has
// to become a statement before the inner clause can open with the particle. The address stays
// first in the outer clause.
TEST_F(PolGenClauseTest, AddressBeforeQuestionMakesTheOuterClauseAStatement) {
    CParseTree* question = Clause({{ID_MODE, ID_F_INDQ}}, {Subject(kKot), Predicate()});
    CParseTree* address = Leaf(kPani, ID_NOUN, ID_MOD);
    std::unique_ptr<CParseTree> s(
        Clause({{ID_MODE, ID_F_INDQ}}, {address, Leaf(ID_COMMA, ID_DELIM, ID_MOD), question}));
    Run(s.get());
    EXPECT_EQ(s->GetMorphValue(ID_MODE), ID_F_IND);
    EXPECT_EQ(s->GetChildren()[0], address);
    // The question itself is now the one that opens with czy.
    EXPECT_EQ(question->GetChildren()[0]->GetLexemeId(), kCzy);
}

// The first row meets all the conditions for czy; each later row breaks one of them: the mode, the
// negation, the first word, the tag at the end or the surrounding question.
TEST_F(PolGenClauseTest, QuestionParticleCzy) {
    struct Row {
        const char* name;
        Attrs attrs;
        bool conjunctionFirst;
        bool whFirst;
        bool tag;
        bool insideQuestion;
        bool expected;
    };
    const Row rows[] = {
        {"yes/no question", {{ID_MODE, ID_F_INDQ}}, false, false, false, false, true},
        {"statement", {{ID_MODE, ID_F_IND}}, false, false, false, false, false},
        {"negated question", {{ID_MODE, ID_F_INDQ}, {ID_NEG, ID_F_NEG_Y}}, false, false, false, false, false},
        {"wh-word first", {{ID_MODE, ID_F_INDQ}}, false, true, false, false, false},
        {"conjunction first", {{ID_MODE, ID_F_INDQ}}, true, false, false, false, false},
        {"tag question", {{ID_MODE, ID_F_INDQ}}, false, false, true, false, false},
        {"question inside a question", {{ID_MODE, ID_F_INDQ}}, false, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* s = Clause(row.attrs, {});
        // The children are appended in sentence order. The conjunction has to come before the
        // subject to be the first child, and the tag goes in last, after the predicate.
        if (row.conjunctionFirst) s->InsertChild(Leaf(kZe, ID_CONJ, ID_MOD));
        s->InsertChild(Subject(kKot, ID_NOUN, row.whFirst ? Attrs{{ID_WH, ID_F_WH_Y}} : Attrs{}));
        s->InsertChild(Predicate());
        if (row.tag) s->InsertChild(Leaf(kNieprawdaz, ID_PART, ID_MOD));
        std::unique_ptr<CParseTree> root(row.insideQuestion ? Clause({{ID_MODE, ID_F_INDQ}}, {s}) : s);
        // Remembered before the run: the particle is inserted at the front, so an unchanged first
        // child means that no czy was added there.
        CParseTree* first = s->GetChildren()[0];
        Run(s);
        CParseTree* now = s->GetChildren()[0];
        if (!row.expected) {
            EXPECT_EQ(now, first);
            continue;
        }
        ASSERT_NE(now, first);
        EXPECT_EQ(now->GetLexemeId(), kCzy);
        EXPECT_EQ(now->GetCategory(), Id("PART-PYT"));
        EXPECT_EQ(now->GetSyntRole(), ID_MOD);
    }
}

// With a quantity subject such as pięć or dużo the verb goes into neuter singular third person,
// whatever the noun is. The subject keeps its own gender, number and person but takes the
// accusative. With plain dwa the verb agrees with the noun and the subject is nominative; dwa
// followed by z counts as a quantity again.
TEST_F(PolGenClauseTest, QuantitySubjects) {
    struct Row {
        const char* name;
        int word;
        int category;
        bool throughDeterminerPhrase;   // "dwa z ..." as the subject's head
        bool quantity;
    };
    const Row rows[] = {
        {"numeral from five on", kPiec, ID_CARD_NUM, false, true},
        {"quantity word", kDuzo, ID_ADV, false, true},
        {"small numeral", kDwa, ID_CARD_NUM, false, false},
        {"small numeral with z", kDwa, ID_CARD_NUM, true, true},
    };
    const int personal = Id("F-MOS");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // These values differ from neuter, singular and third person in every feature, so each
        // check can tell ordinary agreement from the quantity rule. That is why a noun is given
        // the first person here.
        const Attrs agreement = {{ID_GENDER, personal}, {ID_NUMBER, ID_F_PLURAL}, {ID_PERSON, ID_F_FIRST_P}};
        CParseTree* subject;
        // Here the numeral is the head of a DP and the noun sits in an object phrase after z, so
        // the quantity must be recognised through the DP. In the other shape the numeral is a
        // determiner beside the noun.
        if (row.throughDeterminerPhrase) {
            CParseTree* rest = Node(ID_NP, ID_OBJ, {}, {Leaf(kKot, ID_NOUN, ID_PRED, agreement)});
            CParseTree* phrase =
                Node(ID_DP, ID_PRED, {}, {Leaf(row.word, row.category, ID_PRED, agreement), Leaf(kZ, ID_PREP, ID_MOD), rest});
            subject = Node(ID_NOUN, ID_SUBJ, {}, {phrase});
        } else {
            subject = Node(ID_NOUN, ID_SUBJ, {},
                           {Leaf(row.word, row.category, ID_DETERM), Leaf(kKot, ID_NOUN, ID_PRED, agreement)});
        }
        CParseTree* predicate = Predicate();
        std::unique_ptr<CParseTree> s(Clause({}, {subject, predicate}));
        Run(s.get());
        const int verbGender = row.quantity ? ID_F_NEUT : personal;
        const int verbNumber = row.quantity ? ID_F_SING : ID_F_PLURAL;
        const int verbPerson = row.quantity ? ID_F_THIRD_P : ID_F_FIRST_P;
        EXPECT_EQ(predicate->GetMorphValue(ID_GENDER), verbGender);
        EXPECT_EQ(predicate->GetMorphValue(ID_NUMBER), verbNumber);
        EXPECT_EQ(predicate->GetMorphValue(ID_PERSON), verbPerson);
        // The value must reach the verb leaf as well as the VP node above it.
        EXPECT_EQ(predicate->GetChildren()[0]->GetMorphValue(ID_NUMBER), verbNumber);
        EXPECT_EQ(subject->GetMorphValue(ID_GENDER), personal);
        EXPECT_EQ(subject->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
        EXPECT_EQ(subject->GetMorphValue(ID_PERSON), ID_F_FIRST_P);
        // The raw value is compared because the case is stored with the lock mark joined to it by
        // bitwise or. Both outcomes are locked, the accusative for pięć as well as the nominative
        // for dwa.
        EXPECT_EQ(subject->GetMorphValueRaw(ID_CASE), (row.quantity ? ID_F_ACC : ID_F_NOM) | kLockMark);
    }
}

// "there are many people": the noun phrase after być carries the neuter singular the verb takes.
TEST_F(PolGenClauseTest, QuantityAfterThereIs) {
    const struct {
        const char* name;
        int word;
        int category;
        bool quantity;
    } rows[] = {
        {"quantity word", kDuzo, ID_ADV, true},
        {"numeral from five on", kPiec, ID_CARD_NUM, true},
        {"small numeral", kDwa, ID_CARD_NUM, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The clause has no subject. The phrase starts as plural with no gender, so singular and
        // neuter can come from the quantity rule alone; for dwa the plural stays and the gender is
        // still 0.
        CParseTree* object = Node(ID_NP, ID_OBJ, {{ID_NUMBER, ID_F_PLURAL}},
                                  {Leaf(row.word, row.category, ID_DETERM), Leaf(kKot, ID_NOUN, ID_PRED)});
        std::unique_ptr<CParseTree> s(
            Clause({}, {Node(ID_VP, ID_PRED, {}, {Leaf(kByc, ID_VERB, ID_PRED), object})}));
        Run(s.get());
        EXPECT_EQ(object->GetMorphValue(ID_NUMBER), row.quantity ? ID_F_SING : ID_F_PLURAL);
        EXPECT_EQ(object->GetMorphValue(ID_GENDER), row.quantity ? ID_F_NEUT : 0);
    }
}

// The pronoun ten as subject does not decide the agreement: być takes the plural from the noun
// after it, and that noun phrase changes from instrumental to nominative.
TEST_F(PolGenClauseTest, ToWithPredicateNoun) {
    CParseTree* byc = Leaf(kByc, ID_AUX, ID_PRED);
    CParseTree* object =
        Node(ID_NP, ID_OBJ, {{ID_CASE, ID_F_INSTR}, {ID_NUMBER, ID_F_PLURAL}},
             {Leaf(kKot, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_INSTR}, {ID_NUMBER, ID_F_PLURAL}})});
    // The last argument puts the lexeme on the NP itself, in addition to the leaf, unlike the
    // phrases built by Subject.
    CParseTree* subject = Node(ID_NP, ID_SUBJ, {}, {Leaf(kTen, ID_PRON0, ID_PRED)}, kTen);
    std::unique_ptr<CParseTree> s(Clause({}, {subject, Node(ID_VP, ID_PRED, {}, {byc, object})}));
    Run(s.get());
    EXPECT_EQ(byc->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_NOM);
}

// "it" as the pronoun "to" with a locked neuter: być still agrees with the noun.
TEST_F(PolGenClauseTest, PronounToWithPredicateNoun) {
    const int feminine = ID_F_FEM;
    CParseTree* byc = Leaf(kByc, ID_AUX, ID_PRED);
    CParseTree* object = Node(ID_NP, ID_OBJ, {{ID_GENDER, feminine}, {ID_NUMBER, ID_F_SING}},
                              {Leaf(kKot, ID_NOUN, ID_PRED, {{ID_GENDER, feminine}, {ID_NUMBER, ID_F_SING}})});
    // The neuter is locked on the pronoun, and być has no gender at first. Its feminine afterwards
    // therefore comes from the noun, in spite of the lock on the subject.
    CParseTree* subject =
        Node(ID_NP, ID_SUBJ, {}, {Leaf(kTo, ID_PRON0, ID_PRED, {{ID_GENDER, ID_F_NEUT | kLockMark}})});
    std::unique_ptr<CParseTree> s(Clause({}, {subject, Node(ID_VP, ID_PRED, {}, {byc, object})}));
    Run(s.get());
    EXPECT_EQ(byc->GetMorphValue(ID_GENDER), feminine);
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_NOM);
}

// A pronoun is dropped if it is ja or ty, stands in the nominative and is alone in its phrase. The
// last three rows each break one of these conditions, and the pronoun stays.
TEST_F(PolGenClauseTest, DroppedSubjectPronouns) {
    struct Row {
        const char* name;
        int pronoun;
        int caseValue;
        bool secondChild;
        bool dropped;
    };
    const Row rows[] = {
        {"ja in the nominative", kJa, ID_F_NOM, false, true},
        {"ty in the nominative", kTy, ID_F_NOM, false, true},
        {"on stays", kOn, ID_F_NOM, false, false},
        {"ja in the genitive stays", kJa, ID_F_GEN, false, false},
        {"ja beside another word stays", kJa, ID_F_NOM, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.pronoun, ID_PER_PRON, ID_PRED, {{ID_CASE, row.caseValue}});
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {}, {pronoun});
        // The second word turns the phrase into something like "all of us", which would lose its
        // head if the pronoun were removed.
        if (row.secondChild) subject->InsertChild(Leaf(kWszystek, ID_DET0, ID_DETERM));
        // A tensed verb group, so that the quantity-subject rule leaves the subject's case alone.
        CParseTree* verbs = Node(ID_TVP, ID_PRED, {}, {Leaf(kChciec, ID_VERB, ID_PRED)});
        std::unique_ptr<CParseTree> s(Clause({}, {subject, verbs}));
        Run(s.get());
        EXPECT_EQ(Gone(pronoun), row.dropped);
    }
}

// Run is called on the outer clause alone. The negation reaches the inner verb phrase because the
// transformation also goes into clauses among the children, here one with the role of a modifier.
TEST_F(PolGenClauseTest, InnerClausesAreTransformed) {
    CParseTree* predicate = Predicate();
    CParseTree* inner =
        Clause({}, {Node(ID_NP, ID_SUBJ, {{ID_NEG, ID_F_NEG_Y}}, {Leaf(kKot, ID_NOUN, ID_PRED)}), predicate}, ID_MOD);
    std::unique_ptr<CParseTree> s(Clause({}, {Subject(kKot), Predicate(), inner}));
    Run(s.get());
    EXPECT_EQ(predicate->GetMorphValue(ID_NEG), ID_F_NEG_Y);
}

} // namespace
