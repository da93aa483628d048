// Tests of the edition 3.1 Polish clause and prepositional-phrase rules and of the two passes.
#include "GenPolTestKit.h"
#include "gen/GenRuleSupport.h"

#include <memory>

using namespace gen31_kit;

namespace {

using GenPolClauseTest = Gen31Test;

// Like the other builders, this returns a node that nobody owns until it is put into a tree held
// by a unique_ptr.
CParseTree* Subject(CParseTree* head) { return Node(ID_NP, ID_SUBJ, {}, {head}); }
CParseTree* Predicate(int verb) { return Node(ID_VP, ID_PRED, {}, {Leaf(verb, ID_VERB, ID_PRED)}); }

// A negative subject flips the negation of the verb phrase: an unmarked one becomes negative, and
// one already negative becomes affirmative.
TEST_F(GenPolClauseTest, NegativeSubjectTogglesTheVerbPhrase) {
    struct Row {
        const char* name;
        int verbNegation;
        int expected;
    };
    const Row rows[] = {{"affirmative verb phrase", 0, ID_F_NEG_Y}, {"negated verb phrase", ID_F_NEG_Y, ID_F_NEG_N}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {{ID_NEG, ID_F_NEG_Y}}, {Leaf(kKot, ID_NOUN, ID_PRED)});
        Attrs verbAttrs;
        // Zero in the table means that the attribute is absent, not that it is set to zero.
        if (row.verbNegation) verbAttrs.push_back({ID_NEG, row.verbNegation});
        CParseTree* predicate = Node(ID_VP, ID_PRED, verbAttrs, {Leaf(kChciec, ID_VERB, ID_PRED)});
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {subject, predicate}));
        generator.TransformClause(s.get());
        EXPECT_EQ(predicate->GetMorphValue(ID_NEG), row.expected);
    }
}

// The pronoun goes only in pass 2. With "jest" it depends on the person: "ja" is dropped, but "ty"
// stays.
TEST_F(GenPolClauseTest, SubjectPronounIsDroppedInTheSecondPassOnly) {
    struct Row {
        const char* name;
        int pronoun;
        int verb;
        int pass;
        bool dropped;
    };
    const Row rows[] = {{"ja, second pass", kJa, kChciec, 2, true},
                        {"ja, first pass", kJa, kChciec, 1, false},
                        {"ty with jest stays", kTy, kJest, 2, false},
                        {"ja with jest goes", kJa, kJest, 2, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.pronoun, ID_PER_PRON, ID_PRED, {{ID_CASE, ID_F_NOM}});
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {Subject(pronoun), Predicate(row.verb)}));
        // The rule reads the pass number, so it must be set before the clause is transformed.
        generator.SetPassNumber(row.pass);
        generator.TransformClause(s.get());
        // The pronoun is still examined after it was dropped, so a dropped node has to remain
        // allocated and count as removed.
        EXPECT_EQ(Gone(pronoun), row.dropped);
    }
}

// After "być" the predicate noun goes from nominative to instrumental, unless the subject is
// "ten", where the nominative stays.
TEST_F(GenPolClauseTest, PredicateNounAfterBycIsInstrumental) {
    struct Row {
        const char* name;
        int subjectHead;
        int subjectCategory;
        bool instrumental;
    };
    const Row rows[] = {{"noun subject", kKot, ID_NOUN, true}, {"subject ten", kTen, ID_DET0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* object = Node(ID_NP, ID_OBJ, {{ID_CASE, ID_F_NOM}}, {Leaf(kPani, ID_NOUN, ID_PRED)});
        CParseTree* predicate = Node(ID_VP, ID_PRED, {}, {Leaf(kByc, ID_VERB, ID_PRED), object});
        std::unique_ptr<CParseTree> s(
            Node(ID_SNT, ID_PRED, {}, {Subject(Leaf(row.subjectHead, row.subjectCategory, ID_PRED)), predicate}));
        generator.TransformClause(s.get());
        EXPECT_EQ(object->GetMorphValue(ID_CASE) == ID_F_INSTR, row.instrumental);
    }
}

// With the numeral "pięć" in the subject the verb phrase becomes neuter singular, although the
// noun is feminine plural. Without it the verb phrase copies the gender and number of the subject.
TEST_F(GenPolClauseTest, CountingDeterminerGivesNeuterSingularAgreement) {
    struct Row {
        const char* name;
        bool counted;
    };
    const Row rows[] = {{"plain subject", false}, {"subject with a numeral", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {{ID_GENDER, ID_F_FEM}, {ID_NUMBER, ID_F_PLURAL}},
                                   {Leaf(kKot, ID_NOUN, ID_PRED, {{ID_GENDER, ID_F_FEM}, {ID_NUMBER, ID_F_PLURAL}})});
        // The numeral goes in front of the noun as a determiner; its presence is the only
        // difference between the two rows.
        if (row.counted) subject->InsertChild(Leaf(kPiecN, ID_CARD_NUM, ID_DETERM), 0);
        CParseTree* predicate = Predicate(kChciec);
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {subject, predicate}));
        generator.TransformClause(s.get());
        EXPECT_EQ(predicate->GetMorphValue(ID_GENDER), row.counted ? ID_F_NEUT : ID_F_FEM);
        EXPECT_EQ(predicate->GetMorphValue(ID_NUMBER), row.counted ? ID_F_SING : ID_F_PLURAL);
        // The raw value carries the lock mark along with the case, so this checks both at once:
        // accusative for a counted subject, nominative for a plain one, and locked either way.
        EXPECT_EQ(subject->GetMorphValueRaw(ID_CASE), (row.counted ? ID_F_ACC : ID_F_NOM) | kLockMark);
        // The subject keeps the agreement it had.
        EXPECT_EQ(subject->GetMorphValue(ID_GENDER), ID_F_FEM);
    }
}

// A preposition left alone at the end of a relative clause is joined with the phrase of "który" in
// a new prepositional phrase at the front, as in "o którym".
TEST_F(GenPolClauseTest, StrandedPrepositionGoesBeforeTheRelativePronoun) {
    CParseTree* ktory = Leaf(kKtory, ID_DET0, ID_PRED);
    CParseTree* holder = Node(ID_NP, ID_OBJ, {}, {ktory});
    CParseTree* stranded = Node(ID_PP, ID_MOD, {}, {Leaf(kO, ID_PREP, ID_PRED)});
    std::unique_ptr<CParseTree> s(
        Node(ID_SNT, ID_MOD, {}, {holder, Predicate(kChciec), stranded}));
    generator.TransformClause(s.get());
    EXPECT_TRUE(Gone(stranded));
    // Live leaves out removed nodes, so the front is the first child that survives the rule.
    CParseTree* added = Live(s.get()).front();
    ASSERT_TRUE(added->IsCategoryA(ID_PP));
    EXPECT_EQ(added->GetSyntRole(), ID_MOD);
    ASSERT_EQ(Live(added).size(), 2u);
    EXPECT_EQ(Live(added)[0]->GetLexemeId(), kO);
    // The phrase of the pronoun is moved as a whole and not copied.
    EXPECT_EQ(Live(added)[1], holder);
}

// Before a bare noun phrase "odkąd" turns into the preposition "od", as in "od roku". A verb
// phrase among the children keeps it an adverb.
TEST_F(GenPolClauseTest, OdkadWithoutAVerbIsThePrepositionOd) {
    struct Row {
        const char* name;
        bool withVerb;
        int lexeme;
        int category;
    };
    const Row rows[] = {{"no verb", false, kOd, ID_PREP}, {"with a verb", true, kOdkad, ID_ADV0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* odkad = Leaf(kOdkad, ID_ADV0, ID_PRED);
        std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD, {}, {odkad, Node(ID_NP, ID_MOD, {}, {Leaf(kRok, ID_NOUN, ID_PRED)})}));
        if (row.withVerb) pp->InsertChild(Predicate(kChciec));
        generator.TransformPrepPhrase(pp.get());
        // The leaf is rewritten in place, so lexeme and category have to change together on the
        // same node.
        EXPECT_EQ(odkad->GetLexemeId(), row.lexeme);
        EXPECT_EQ(odkad->GetCategory(), row.category);
    }
}

// "on" standing alone in its noun phrase after a preposition takes the form with n, as in "o nim".
// "ja" has no such form and is left alone.
TEST_F(GenPolClauseTest, LonePronounAfterAPrepositionTakesItsNForm) {
    struct Row {
        const char* name;
        int pronoun;
        bool nForm;
    };
    const Row rows[] = {{"on", kOn, true}, {"ja", kJa, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* pronoun = Leaf(row.pronoun, ID_PER_PRON, ID_PRED);
        std::unique_ptr<CParseTree> pp(
            Node(ID_PP, ID_MOD, {}, {Leaf(kO, ID_PREP, ID_PRED), Node(ID_NP, ID_MOD, {}, {pronoun})}));
        generator.TransformPrepPhrase(pp.get());
        EXPECT_EQ(pronoun->GetMorphValue(Id("ZAIM-OS-FORMA")) == Id("F-ZOF-NI"), row.nForm);
    }
}

// Resolving removes the trace itself. Its phrase goes too when nothing else is in it, but stays
// when an adjective remains; the antecedent is kept in both cases.
TEST_F(GenPolClauseTest, ResolvedTraceTakesItsEmptiedPhraseAlong) {
    struct Row {
        const char* name;
        bool alone;   // the trace is its phrase's only child
    };
    const Row rows[] = {{"only child", true}, {"with a sibling", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* antecedent = Node(ID_NP, ID_SUBJ, {}, {Leaf(kKot, ID_NOUN, ID_PRED)});
        CParseTree* trace = Leaf(0, ID_NOUN, ID_PRED);
        CParseTree* phrase = Node(ID_NP, ID_OBJ, {}, {trace});
        if (!row.alone) phrase->InsertChild(Leaf(kDobry, ID_ADJ, ID_MOD));
        std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {antecedent, Predicate(kChciec), phrase}));
        // The link must exist before the traces are resolved, and the test stops here if it cannot
        // be made.
        ASSERT_TRUE(ParseTreeTools::AddReference(trace, antecedent));
        generator.ResolveTraces(s.get());
        EXPECT_TRUE(Gone(trace));
        // This asks about the phrase's own mark, apart from the state of the nodes around it.
        EXPECT_EQ(ParseTreeTools::IsRemoved(phrase), row.alone);
        EXPECT_FALSE(Gone(antecedent));
    }
}

// The preparing pass must leave both attributes as they were, singular number included. Only the
// leaf rule then turns the possible plural into a real one.
TEST_F(GenPolClauseTest, PrePassLeavesThePossiblePluralToTheLeafRules) {
    CParseTree* noun = Leaf(kKot, ID_NOUN, ID_PRED, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_PLURAL}, {ID_NUMBER, ID_F_SING}});
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ, {}, {noun}));
    generator.PreparePass(np.get());
    EXPECT_EQ(noun->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(noun->GetMorphValue(ID_POSSIBLE_NUMB), ID_F_POSSIBLE_PLURAL);
    generator.TransformLeaf(noun);
    EXPECT_EQ(noun->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

TEST_F(GenPolClauseTest, GenerateRunsTwoPassesAndCollectsTheLeaves) {
    CParseTree* pronoun = Leaf(kJa, ID_PER_PRON, ID_PRED, {{ID_CASE, ID_F_NOM}});
    CParseTree* verb = Leaf(kChciec, ID_VERB, ID_PRED);
    std::unique_ptr<CParseTree> s(Node(ID_SNT, ID_PRED, {}, {Subject(pronoun), Node(ID_VP, ID_PRED, {}, {verb})}));
    std::vector<CParseTree*> out;
    generator.Generate(s.get(), out);
    // The number of the last pass remains set after the call, so a later direct call of a rule
    // would run as in the second pass.
    EXPECT_EQ(generator.GetPassNumber(), 2);
    // The tree has two leaves, but "ja" is dropped in the second pass, so only the verb is
    // collected.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetLexemeId(), kChciec);
    // A null tree is accepted and adds nothing; the result of the earlier call is not cleared
    // either.
    generator.Generate(nullptr, out);
    EXPECT_EQ(out.size(), 1u);
}

} // namespace

TEST(GenRuleToolkit31, RoleSyntRoleIsNoWildcard) {
    // The generators' toolkit finds a child by its first role only; the shared one takes
    // role 82 as any role.
    std::unique_ptr<CParseTree> parent(CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr));
    // The node is attached to its parent on creation, so the parent's unique_ptr frees it as well.
    CParseTree* child = CreateTreeNode(0, ID_NOUN0, ID_PRED, parent.get());
    EXPECT_EQ(ParseTreeTools::FindChild(parent.get(), ID_NOUN0, ID_SYNT_ROLE), child);
    EXPECT_EQ(Edition31::genrules::PT::FindChild(parent.get(), ID_NOUN0, ID_SYNT_ROLE), nullptr);
    // The same search with the child's real role succeeds, so the null above is due to the role
    // and not to the category.
    EXPECT_EQ(Edition31::genrules::PT::FindChild(parent.get(), ID_NOUN0, ID_PRED), child);
}
