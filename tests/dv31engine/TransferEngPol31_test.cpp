// The 3.1 English-to-Polish rules: pre-rule contexts, prepositions, the
// verb-specific rules and the imperfective verb list.
#include "transfer/EngPolTransfer31.h"

#include "TransferKit31.h"

#include "CodePage.h"
#include "Property.h"

#include <memory>

using namespace transfer31_kit;

namespace {

// Each test builds a small English parse tree by hand, registers the lexemes it needs in the fake
// language modules, and calls one stage of the transfer directly on that tree. The stage edits the
// tree in place, so the checks read lexemes, roles and morphological values back from nodes the
// test still points to. A unique_ptr owns the root and the root owns its children, which is why
// the other pointers are plain. Rules find words by ident name through a name cache, so rows that
// reuse an index under another name must clear the cache and the word tables between runs.
class EngPol31Test : public Transfer31Test {
protected:
    // A Polish lexeme with an ident, analysed as the category.
    int Polish(const char* ident, int index, int category) {
        const int id = PolIdent(ident, index);
        // The tagger's table is keyed by the bare index, while the returned id also carries the
        // language. Assigning replaces an earlier entry, so an index can be reused from row to
        // row.
        polish->tagger.lexemes[index] = {0, category, {}};
        return id;
    }
    // The test framework makes a new fixture for each test, so no transfer state passes between
    // tests, but the rows of one loop share this object. It is constructed before SetUp creates
    // the language modules.
    Edition31::CEngPolTransfer transfer;
};

// The rule adds its own context even when the verb already carries one. The earlier value 3 stays
// in front and is what a plain lookup returns; the new 36 goes behind it.
TEST_F(EngPol31Test, PreRuleContextKeepsAnEarlierOneFirst) {
    std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
    CParseTree* verb = Leaf(Eng(1), ID_VERB, ID_PRED);
    verb->AddProperty(new CIntProperty(ID_REQ_CONTEXT, 3));
    vp->InsertChild(verb, -1);
    transfer.ApplyPreRules(vp.get());
    EXPECT_EQ(verb->GetPropertyValue(ID_REQ_CONTEXT), 3);
    int contexts = 0;
    int last = 0;
    // GetPropertyValue shows just one of several properties of the same type, so the whole list is
    // walked to prove that the second was added. After the loop, last holds the value furthest
    // back in the list.
    for (CProperty* p : verb->GetProperties())
        if (p && p->GetType() == ID_REQ_CONTEXT) {
            ++contexts;
            last = dynamic_cast<CIntProperty*>(p)->GetValue();
        }
    EXPECT_EQ(contexts, 2);
    EXPECT_EQ(last, 36);   // intransitive
}

// The context depends on the verb phrase's direct children: 36 without an object, 35 with one. If
// the verb sits in an inner verb phrase, that inner phrase decides and the outer one must not add
// a second context.
TEST_F(EngPol31Test, PreRuleContextOfAVerbPhrase) {
    struct Row {
        const char* name;
        int objectRole;   // 0: no object
        bool innerVp;
        int expected;     // 0: none
    } rows[] = {{"intransitive", 0, false, 36},
                {"any object makes it transitive", ID_OBJ, false, 35},
                {"a VP child stops both", 0, true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> clause(Node(ID_SNT, 0));
        CParseTree* vp = Node(ID_VP, ID_PRED);
        clause->InsertChild(vp, -1);
        CParseTree* verb = Leaf(Eng(1), ID_VERB, ID_PRED);
        vp->InsertChild(row.innerVp ? Node(ID_VP, ID_PRED, {verb}) : verb, -1);
        // A bare pronoun leaf with the object role is enough to make the verb transitive; no noun
        // phrase is needed around it.
        if (row.objectRole) vp->InsertChild(Leaf(Eng(2), ID_PRON, row.objectRole), -1);
        // The call starts at the clause, so the rules have to descend to reach the verb phrase.
        // The test above starts at the verb phrase itself.
        transfer.ApplyPreRules(clause.get());
        const CProperty* context = verb->FindProperty(ID_REQ_CONTEXT);
        if (row.innerVp) {
            // The inner VP itself is intransitive; its parent adds nothing more.
            ASSERT_NE(context, nullptr);
            EXPECT_EQ(verb->GetPropertyValue(ID_REQ_CONTEXT), 36);
            continue;
        }
        ASSERT_EQ(context != nullptr, row.expected != 0);
        if (context) {
            EXPECT_EQ(verb->GetPropertyValue(ID_REQ_CONTEXT), row.expected);
        }
    }
}

// Before a clause the preposition turns into the adverb "dopóki", and the clause becomes negated,
// future and perfective: "until he comes" gives "dopóki nie przyjdzie". The word is set as text
// with lexeme 0 instead of a dictionary entry.
TEST_F(EngPol31Test, UntilAndTillBeforeAClause) {
    for (const char* ident : {"I-EPREP_until", "I-EPREP_till"}) {
        SCOPED_TRACE(ident);
        // Both words use index 20. A cached "until" from the first row would still give that id,
        // and "till" could then pass by matching the wrong name.
        Edition31::g_categoryIdCache.Clear();
        const int prepId = EngIdent(ident, 20);
        std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD));
        CParseTree* prep = Leaf(prepId, ID_PREP, ID_PRED);
        pp->InsertChild(prep, -1);
        CParseTree* clause = Node(ID_SNT, ID_MOD, {Leaf(Eng(21), ID_VERB, ID_PRED)});
        pp->InsertChild(clause, -1);
        CParseTree* verb = clause->GetChildren()[0];
        transfer.TransferPrepositionalPhrase(pp.get());
        EXPECT_EQ(prep->GetLexemeId(), 0);
        EXPECT_EQ(prep->GetOwnText(), CString(CP1250("dopóki")));
        EXPECT_EQ(prep->GetCategory(), ID_ADV0);
        // Tense and aspect land on the verb leaf, while the negation is stored on the clause node
        // above it.
        EXPECT_EQ(verb->GetMorphValue(ID_TENSE), ID_F_FUTURE);
        EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), ID_F_PERFECT_Y);
        EXPECT_TRUE(clause->HasMorphValue(ID_NEG, ID_F_NEG_Y));
        // EngIdent appends readings to a lemma and never replaces them, so the table is emptied
        // before the next row.
        english->tagger.words.clear();
    }
}

// A table entry supplies both the Polish preposition and the case of its noun phrase. It applies
// only while the phrase has no case: with a genitive already set, "against" keeps its lexeme and
// the genitive stays instead of becoming dative.
TEST_F(EngPol31Test, PrepositionTable) {
    struct Row {
        const char* name;
        const char* english;
        const char* polish;
        int presetCase;   // 0: none
        int expectedCase;
        bool changed;
    } rows[] = {
        {"against", "I-EPREP_against", "I-PPREP-przeciw", 0, ID_F_DAT, true},
        {"in", "I-EPREP_in", "I-PPREP-w", 0, ID_F_LOC, true},
        {"a case already set", "I-EPREP_against", "I-PPREP-przeciw", ID_F_GEN, ID_F_GEN, false},
        {"not in the table", "I-EPREP_with", "I-PPREP-z", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int prepId = EngIdent(row.english, 30);
        // The Polish target is registered in the unchanged rows too, so there the result cannot
        // come from a target that failed to resolve.
        const int target = Polish(row.polish, 31, ID_PREP);
        std::unique_ptr<CParseTree> pp(Node(ID_PP, ID_MOD));
        pp->InsertChild(Leaf(prepId, ID_PREP, ID_PRED), -1);
        CParseTree* np = Node(ID_NP, ID_MOD, {Leaf(Eng(32), ID_NOUN, ID_PRED)});
        if (row.presetCase) np->SetMorphValue(ID_CASE, row.presetCase);
        pp->InsertChild(np, -1);
        transfer.TransferPrepositionalPhrase(pp.get());
        // One comparison serves both outcomes: the lexeme must equal the target exactly when the
        // row expects a change.
        EXPECT_EQ(pp->GetChildren()[0]->GetLexemeId() == target, row.changed);
        EXPECT_EQ(np->GetMorphValue(ID_CASE), row.expectedCase);
        english->tagger.words.clear();
        // All rows put their target at index 31, so a name left from an earlier row would resolve
        // to the next row's lexeme.
        polish->idents.clear();
        polish->tagger.words.clear();
    }
}

// Here "would" is the head of a phrase with nothing else in it, so there is no verb to carry the
// conditional. The rule supplies "zrobić" as that verb and marks the phrase conditional and
// perfective.
TEST_F(EngPol31Test, WouldWithoutObjectBecomesConditionalZrobic) {
    const int would = EngIdent("I-EMODAL_would", 40);
    const int zrobic = Polish(CP1250("I-PV-zrobić"), 41, ID_VERB);
    std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
    CParseTree* modal = Leaf(would, ID_MODAL, ID_PRED);
    vp->InsertChild(modal, -1);
    // The flag starts as true, so the false expected below can only come from the rule, which ends
    // the processing of this phrase.
    bool goOn = true;
    transfer.ApplyVerbLexicalRules(vp.get(), goOn);
    EXPECT_FALSE(goOn);
    // The child is fetched again from the phrase, so the check holds whether the rule edits the
    // modal leaf or puts another node in its place.
    EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), zrobic);
    // The raw value is compared with the 0x400000 bit included, so the rule has to write the value
    // together with that bit.
    EXPECT_EQ(vp->GetMorphValueRaw(ID_CONDIT), ID_F_CONDIT_Y | 0x400000);
    EXPECT_EQ(vp->GetMorphValueRaw(ID_PERFECT), ID_F_PERFECT_Y | 0x400000);
}

// Polish tells something to somebody in the dative, so a lone object of "tell" is taken as the
// person and becomes the indirect object. When an indirect object is already there, the direct one
// keeps its role. Either way goOn stays true and later rules still run.
TEST_F(EngPol31Test, ObjectOfTellBecomesIndirect) {
    struct Row {
        const char* name;
        bool withIndirect;
    } rows[] = {{"object alone", false}, {"indirect object present", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        // Both rows register "tell" at index 42, so readings left from the first row name the same
        // id and need no clearing.
        const int tell = EngIdent("I-EVERB_tell", 42);
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
        vp->InsertChild(Leaf(tell, ID_VERB, ID_PRED), -1);
        CParseTree* object = Node(ID_NP, ID_OBJ, {Leaf(Eng(43), ID_NOUN, ID_PRED)});
        vp->InsertChild(object, -1);
        if (row.withIndirect) vp->InsertChild(Node(ID_NP, ID_IOBJ, {Leaf(Eng(44), ID_NOUN, ID_PRED)}), -1);
        bool goOn = true;
        transfer.ApplyVerbLexicalRules(vp.get(), goOn);
        EXPECT_TRUE(goOn);
        EXPECT_EQ(object->HasSyntRole(ID_IOBJ), !row.withIndirect);
    }
}

// The form of the English leaf selects three things together. A gerund gives the intransitive
// context 36, form 33 and imperfective aspect; a past participle gives the transitive context 35,
// form 34 and perfective aspect.
TEST_F(EngPol31Test, ParticipleInsideAnAdjectivePhrase) {
    struct Row {
        const char* name;
        int leafForm;
        int context;
        int phraseForm;
        int perfect;
    } rows[] = {{"gerund: active participle", 0x20100009, 36, 33, ID_F_PERFECT_N},
                {"past participle: passive participle", ID_F_PPART_FORM, 35, 34, ID_F_PERFECT_Y}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> adjp(Node(ID_ADJP, ID_MOD));
        // The form is given only on the inner leaf. The context is written back to that leaf, but
        // the participle form and aspect go to the VERB node around it.
        CParseTree* leaf = Leaf(Eng(50), ID_VERB, ID_PRED, {{ID_VB_FORM, row.leafForm}});
        CParseTree* verb = Node(ID_VERB, ID_PRED, {leaf});
        adjp->InsertChild(verb, -1);
        transfer.TransferAdjectivePhrase(adjp.get());
        EXPECT_EQ(leaf->GetPropertyValue(ID_REQ_CONTEXT), row.context);
        EXPECT_EQ(verb->GetMorphValue(ID_VB_FORM), row.phraseForm);
        EXPECT_EQ(verb->GetMorphValue(ID_PERFECT), row.perfect);
    }
}

// The modal starts as a modifier and the negated inner phrase as the head. The rule swaps these
// roles, so that the Polish modal verb heads the group, and moves the negation to the outer
// phrase: "need not go" is built as "nie musieć" with the main verb below it.
TEST_F(EngPol31Test, NegatedNeedAndMustHeadTheVerbGroup) {
    struct Row {
        const char* name;
        const char* modal;
        const char* polish;
    } rows[] = {{"need not", "I-EMODAL_need", CP1250("I-PV-musieć")}, {"must not", "I-EMODAL_must", "I-PV-powinien"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int modalId = EngIdent(row.modal, 70);
        const int target = Polish(row.polish, 71, ID_VERB);
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
        vp->InsertChild(Leaf(modalId, ID_MODAL, ID_MOD), -1);
        CParseTree* inner = Node(ID_VP, ID_PRED, {Leaf(Eng(72), ID_VERB, ID_PRED)});
        inner->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        vp->InsertChild(inner, -1);
        // The result is false although the rule applied; the "would like to" test below gets true.
        EXPECT_FALSE(transfer.ApplyFirstVerbPhraseRules(vp.get()));
        CParseTree* head = vp->GetChildren()[0];
        EXPECT_EQ(head->GetLexemeId(), target);
        EXPECT_TRUE(head->HasSyntRole(ID_PRED));
        EXPECT_TRUE(inner->HasSyntRole(ID_MOD));
        // The inner negation is overwritten with an explicit "no" and not just dropped. Were it
        // left in place, both phrases would count as negated.
        EXPECT_EQ(inner->GetMorphValueRaw(ID_NEG), ID_F_NEG_N | 0x400000);
        EXPECT_EQ(vp->GetMorphValueRaw(ID_NEG), ID_F_NEG_Y | 0x400000);
        english->tagger.words.clear();
        polish->tagger.words.clear();
    }
}

// "Would like to" is treated as one expression: "like" becomes "chcieć", the modal is marked
// removed, and the past tense is recorded on the outer phrase.
TEST_F(EngPol31Test, WouldLikeToSkipsTheModalStage) {
    const int would = EngIdent("I-EMODAL_would", 73);
    const int like = EngIdent("I-EVERB_like", 74);
    const int want = Polish(CP1250("I-PV-chcieć"), 75, ID_VERB);
    std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
    vp->InsertChild(Leaf(would, ID_MODAL, ID_MOD), -1);
    CParseTree* inner = Node(ID_VP, ID_PRED, {Leaf(like, ID_VERB, ID_PRED)});
    CParseTree* clause = Node(ID_SNT, ID_PRED_COMP, {Leaf(Eng(76), ID_VERB, ID_PRED)});
    clause->SetMorphValue(ID_VB_FORM, 0x20100016);
    inner->InsertChild(clause, -1);
    vp->InsertChild(inner, -1);
    EXPECT_TRUE(transfer.ApplyFirstVerbPhraseRules(vp.get()));
    EXPECT_EQ(inner->GetChildren()[0]->GetLexemeId(), want);
    // The removed modal is still child 0. Removal only marks the node here, so code that walks the
    // children has to test for the mark.
    EXPECT_TRUE(ParseTreeTools::IsRemoved(vp->GetChildren()[0]));
    EXPECT_EQ(vp->GetMorphValueRaw(ID_TENSE), ID_F_PAST | 0x400000);
}

// With a direct object present, "to" is dropped and its noun phrase becomes a dative indirect
// object, as in "give a book to Anna". Without an object the same phrase may express a direction,
// so role, case and preposition stay untouched.
TEST_F(EngPol31Test, ToSomebodyAfterAnObjectBecomesDative) {
    struct Row {
        const char* name;
        bool withObject;
    } rows[] = {{"object present", true}, {"no object", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int to = EngIdent("I-EPREP_to", 80);
        std::unique_ptr<CParseTree> vp(Node(ID_VP, ID_PRED));
        vp->InsertChild(Leaf(Eng(81), ID_VERB, ID_PRED), -1);
        if (row.withObject) vp->InsertChild(Node(ID_NP, ID_OBJ, {Leaf(Eng(82), ID_NOUN, ID_PRED)}), -1);
        CParseTree* noun = Node(ID_NP, ID_MOD, {Leaf(Eng(83), ID_NOUN, ID_PRED)});
        CParseTree* pp = Node(ID_PP, ID_MOD, {Leaf(to, ID_PREP, ID_PRED), noun});
        vp->InsertChild(pp, -1);
        transfer.ApplySecondVerbPhraseRules(vp.get());
        EXPECT_EQ(noun->HasSyntRole(ID_IOBJ), row.withObject);
        // Zero is what the lookup yields when no case has been set.
        EXPECT_EQ(noun->GetMorphValue(ID_CASE), row.withObject ? ID_F_DAT : 0);
        EXPECT_EQ(ParseTreeTools::IsRemoved(pp), row.withObject);
        english->tagger.words.clear();
    }
}

// "Unless" carries its own negation, which "dopóki" does not, so the rule moves it onto the clause
// that follows the conjunction. As with "until", the conjunction ends with lexeme 0 and its own
// text.
TEST_F(EngPol31Test, UnlessBecomesDopokiWithTheClauseNegated) {
    const int unless = EngIdent("I-ECONJ0_unless", 90);
    std::unique_ptr<CParseTree> s(Node(ID_SNT, 0));
    s->InsertChild(Node(ID_SNT, ID_PRED, {Leaf(Eng(91), ID_VERB, ID_PRED)}), -1);
    CParseTree* conjunction = Leaf(unless, ID_CONJ0, ID_CONJUNCT);
    s->InsertChild(conjunction, -1);
    CParseTree* subordinate = Node(ID_SNT, ID_COMPL, {Leaf(Eng(92), ID_VERB, ID_PRED)});
    s->InsertChild(subordinate, -1);
    transfer.TransferSentence(s.get());
    EXPECT_EQ(conjunction->GetLexemeId(), 0);
    EXPECT_EQ(conjunction->GetOwnText(), CString(CP1250("dopóki")));
    EXPECT_EQ(subordinate->GetMorphValueRaw(ID_NEG), ID_F_NEG_Y | 0x400000);
}

// The "there" subject is removed and the object takes its case from the negation of the verb
// phrase: "there is no time" gives the genitive "nie ma czasu", "there is time" the nominative
// "jest czas".
TEST_F(EngPol31Test, ThereSubjects) {
    struct Row {
        const char* name;
        bool negated;
        int objectCase;
    } rows[] = {{"there is no: genitive", true, ID_F_GEN}, {"there is: nominative", false, ID_F_NOM}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int there = EngIdent("I-EPRON0_there", 93);
        const int is = EngIdent("I-EAUX_is", 94);
        // "Be" is registered at the same index as "is", so both names resolve to one lexeme and
        // the leaf matches a rule that asks for either.
        EngIdent("I-EAUX_be", 94);
        std::unique_ptr<CParseTree> s(Node(ID_SNT, 0));
        CParseTree* subject = Node(ID_NP, ID_SUBJ, {Leaf(there, ID_PRON0, ID_PRED)});
        s->InsertChild(subject, -1);
        CParseTree* object = Node(ID_NP, ID_OBJ, {Leaf(Eng(95), ID_NOUN, ID_PRED)});
        CParseTree* vp = Node(ID_VP, ID_PRED, {Leaf(is, ID_AUX, ID_PRED), object});
        if (row.negated) vp->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        s->InsertChild(vp, -1);
        transfer.TransferSentence(s.get());
        EXPECT_TRUE(ParseTreeTools::IsRemoved(subject));
        EXPECT_EQ(object->GetMorphValue(ID_CASE), row.objectCase);
        english->tagger.words.clear();
    }
}

// A name after a title loses its lexeme, so its written text is used and it is not translated as a
// common word. The capital letter decides: "Brown" after "Mr." is kept, "brown" keeps its lexeme.
TEST_F(EngPol31Test, NameAfterATitleStaysAsWritten) {
    struct Row {
        const char* name;
        bool miss;          // the title is "Miss" (else the text "Mr.")
        const char* text;   // the name
        bool kept;
    } rows[] = {{"Miss Smith", true, "Smith", true}, {"Mr. Brown", false, "Brown", true},
                {"Mr. lower-case", false, "brown", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int miss = EngIdent("I-EPN_Miss", 100);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ));
        // The title can be recognised in two ways, by the lexeme of "Miss" or by the text "Mr.",
        // which has lexeme 0 here. The rows cover one way each.
        CParseTree* title = Word(row.miss ? "" : "Mr.", {{row.miss ? miss : 0, ID_PN}});
        title->SetSyntRole(ID_PRED);
        np->InsertChild(Node(ID_NP, ID_MOD, {title}), -1);
        CParseTree* name = Word(row.text, {{Eng(101), ID_PN}});
        name->SetSyntRole(ID_PRED);
        np->InsertChild(Node(ID_NP, ID_PRED, {name}), -1);
        np->InsertChild(Leaf(Eng(102), ID_DET0, ID_DETERM), -1);   // keeps the chain rule out
        transfer.TransferNounPhrase(np.get());
        EXPECT_EQ(name->GetLexemeId() == 0, row.kept);
        english->tagger.words.clear();
    }
}

// Two English words merge into one Polish pronoun: the determiner is removed and "one" becomes
// "nikt". The negation is kept on the noun phrase because Polish also negates the verb after
// "nikt".
TEST_F(EngPol31Test, NoOneBecomesNiktAndNegatesThePhrase) {
    const int no = EngIdent("I-EDET0_no", 103);
    const int one = EngIdent("I-EPRON0_one", 104);
    const int nikt = Polish("I-PPRON-nikt", 105, ID_PRON0);
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ));
    np->InsertChild(Leaf(no, ID_DET0, ID_DETERM), -1);
    CParseTree* head = Node(ID_NP, ID_PRED, {Leaf(one, ID_PRON0, ID_PRED)});
    np->InsertChild(head, -1);
    transfer.TransferNounPhrase(np.get());
    EXPECT_TRUE(ParseTreeTools::IsRemoved(np->GetChildren()[0]));
    EXPECT_EQ(head->GetChildren()[0]->GetLexemeId(), nikt);
    EXPECT_TRUE(np->HasMorphValue(ID_NEG, ID_F_NEG_Y));
}

// In the sequence "of the many" the preposition becomes "spośród" and the article is removed. The
// rule looks the article up by one particular ident, so the same word registered under another
// category name leaves the sequence alone.
TEST_F(EngPol31Test, OfTheManyComparesTheDefiniteArticle) {
    struct Row {
        const char* name;
        const char* article;
        bool changed;
    } rows[] = {{"definite article ident", "I-EDEF-ART_the", true}, {"shared article ident", "I-EART_the", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::g_categoryIdCache.Clear();
        const int of = EngIdent("I-EPREP_of", 110);
        const int article = EngIdent(row.article, 111);
        const int many = EngIdent("I-EADJ0_many", 112);
        const int among = Polish(CP1250("I-PPREP-spośród"), 113, ID_PREP);
        std::unique_ptr<CParseTree> s(Node(ID_SNT, 0));
        CParseTree* ofLeaf = Leaf(of, ID_PREP, ID_MOD);
        // This leaf has the same lexeme id and category in both rows. The only difference is the
        // name under which the id was registered.
        CParseTree* theLeaf = Leaf(article, ID_DEF_ART, ID_DETERM);
        s->InsertChild(ofLeaf, -1);
        s->InsertChild(theLeaf, -1);
        s->InsertChild(Leaf(many, ID_ADJ0, ID_PRED), -1);
        transfer.ApplyWordSequenceRules(s.get());
        EXPECT_EQ(s->GetChildren()[0]->GetLexemeId() == among, row.changed);
        EXPECT_EQ(ParseTreeTools::IsRemoved(theLeaf), row.changed);
        english->tagger.words.clear();
        polish->tagger.words.clear();
        polish->idents.clear();
    }
}

// The list holds verb names that are resolved to lexeme ids, so a verb has to be registered before
// it can match. Lexeme 0, used for nodes that carry only text, must not count as listed.
TEST_F(EngPol31Test, ListedVerbs) {
    const int want = EngIdent("I-EVERB_want", 60);
    const int look = EngIdent("I-EVERB_look", 61);
    EXPECT_TRUE(Edition31::CEngPolTransfer::IsListedVerb(want));
    EXPECT_FALSE(Edition31::CEngPolTransfer::IsListedVerb(look));
    EXPECT_FALSE(Edition31::CEngPolTransfer::IsListedVerb(0));
    // The verb-form stage asks this edition's list, and keeps no impersonal form.
    ::CEngPolTransfer& stage = transfer;
    // The calls go through a reference to the shared base class, so they reach this edition's
    // answers only as long as these methods are virtual there with matching signatures.
    EXPECT_TRUE(stage.IsImperfectiveVerb(want));
    EXPECT_FALSE(stage.IsImperfectiveVerb(look));
    EXPECT_FALSE(stage.KeepsImpersonalVerbForm());
}

}  // namespace

// With this setting "you" becomes "państwo". The second reading in the Polish lexicon is
// preferred; with fewer than two, the rule falls back to the lexeme of the ident.
TEST_F(EngPol31Test, YouAsPanstwoTakesTheSecondReading) {
    const int you = EngIdent("I-EPRON_you", 40);
    // PolIdent adds only verbs to the tagger, so this ident resolves through the name table alone
    // and the readings of "państwo" are filled in by each row.
    const int dictionaryForm = Polish(CP1250("I-PN-państwo"), 41, ID_NOUN0);
    struct Row {
        const char* name;
        int readings;  // of "państwo" in the Polish lexicon
        int lexeme;
    } rows[] = {{"two readings", 2, Pol(43)}, {"one reading", 1, dictionaryForm}};
    // The setting is a global that outlives the test, so its old value is put back at the end.
    const int saved = g_TranslateYou;
    g_TranslateYou = 14;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& readings = polish->tagger.words[CP1250("państwo")];
        // Without clearing, the second row would add to the two readings of the first and would
        // never reach the fallback.
        readings.clear();
        // Two readings get the ids Pol(42) and Pol(43), so the expected Pol(43) is the second. One
        // reading gives only Pol(42), and the ident's Pol(41) is expected instead.
        for (int i = 0; i < row.readings; ++i) readings.push_back({Pol(42 + i), ID_NOUN0});
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_SUBJ, {Leaf(you, ID_PER_PRON, ID_PRED, {{ID_NUMBER, ID_F_SING}})}));
        // The checks use the returned leaf, since the transfer may hand back a different node from
        // the one passed in.
        CParseTree* leaf = transfer.TransferLeaf(np->GetChildren()[0]);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->GetLexemeId(), row.lexeme);
        EXPECT_EQ(leaf->GetMorphValue(ID_PERSON), ID_F_SECOND_P);
        // The English leaf was built as singular, so this shows that the transfer takes that
        // number away.
        EXPECT_FALSE(leaf->HasMorphValue(ID_NUMBER, ID_F_SING));
        EXPECT_NE(leaf->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    }
    g_TranslateYou = saved;
}

TEST_F(EngPol31Test, AdjectivalNounChainHangsOnTheHead) {
    // "iron gate": a chain level whose head can be read as an adjective.
    struct Row {
        const char* name;
        bool adjectiveReading;
        bool adjectival;  // the level became an ADJP of the head noun
    } rows[] = {{"adjective reading", true, true}, {"noun only", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* head = Node(ID_NP, ID_PRED, {Leaf(Eng(1), ID_NOUN0, ID_PRED)});
        // The noun reading comes first, so the first row also shows that an adjective reading is
        // found when it is not the leading one.
        std::vector<Reading> readings = {{Eng(2), ID_NOUN0, {}}};
        if (row.adjectiveReading) readings.push_back({Eng(3), ID_ADJ, {}});
        CParseTree* modifierWord = Word("iron", readings);
        modifierWord->SetSyntRole(ID_PRED);
        CParseTree* modifier = Node(ID_NP, ID_MOD, {modifierWord});
        // The chain takes ownership of both levels, with the modifier before its head as in the
        // English order.
        std::unique_ptr<CParseTree> chain(Node(ID_NP, ID_SUBJ, {modifier, head}));
        transfer.TransferNounChainLevels(chain.get());
        // This edition moves a copy: the phrase under the head is new, the
        // old one stays marked removed until the removed nodes are swept.
        CParseTree* moved = ParseTreeTools::FindChildOfCategory(head, ID_ADJP);
        EXPECT_EQ(moved != nullptr, row.adjectival);
        EXPECT_EQ(ParseTreeTools::IsRemoved(modifier), row.adjectival);
    }
}
