// Polish-to-English noun-phrase and prepositional-phrase rules: genitive
// dependents, possessives, polite you, partitives, verbal nouns and the
// choice of the English preposition.
#include "PolEngTransfer.h"

#include "../fixtures/transfer/PolEngPhraseTestKit.h"
#include "PolEngTransferPhrasesRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polengphrase_kit;

namespace {

using Tree = std::unique_ptr<CParseTree>;
using Children = std::vector<CParseTree*>;
using R = CPolEngPhraseRules;

// A genitive dependent is wrapped in a new phrase, in one of two shapes. An animate owner gives a
// DP of owner and "'s" in front of the head, as in "cat's house". Otherwise a PP of "of" and the
// dependent follows the head. An owner with a genitive of its own also takes "of", although it is
// animate.
TEST_F(PolEngPhraseTest, GenitiveDependentTakesPossessiveOrOf) {
    struct Row {
        const char* name;
        bool animate;
        bool ownDependent;      // the dependent has a genitive dependent itself
        bool startsWithPrep;
        const char* expected;   // "'s", "of" or nullptr (unchanged)
    };
    const Row rows[] = {
        {"animate owner", true, false, false, "'s"},
        {"animate owner with its own genitive", true, true, false, "of"},
        {"thing", false, false, false, "of"},
        {"dependent beginning with a preposition", false, false, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share the lexeme kot, so an animate class left over from an earlier row would
        // turn the "thing" row into a possessive.
        ClearClasses();
        if (row.animate) Class(P("I-PN-kot"), "WN-PN-byt_ożywiony");
        Tree np(Node(ID_NP, 0, nullptr));
        CParseTree* head = Leaf("dom", P("I-PN-dom"), ID_NOUN, ID_PRED, np.get());
        CParseTree* dependent = Node(ID_NP, ID_DETERM, np.get(), P("I-PN-kot"));
        // Children stand in the order in which they are created, so the preposition has to be made
        // before the noun for the dependent to begin with it.
        if (row.startsWithPrep) Leaf("przed", 0, ID_PREP, ID_MOD, dependent);
        Leaf("kota", P("I-PN-kot"), ID_NOUN, ID_PRED, dependent);
        // The nested NP stays empty: having a child with the role ID_DETERM is what this row is
        // about, not what that child contains.
        if (row.ownDependent) Node(ID_NP, ID_DETERM, dependent);
        transfer.TransferNounPhrase(np.get());
        // Unchanged means both the order of the children and the role, which a wrapped dependent
        // would have lost.
        if (!row.expected) {
            EXPECT_EQ(np->GetChildren(), (Children{head, dependent}));
            EXPECT_TRUE(dependent->HasSyntRole(ID_DETERM));
            continue;
        }
        CParseTree* phrase = dependent->GetParent();
        // Without a wrapper the parent would still be the NP, and the checks below would examine
        // the wrong node, so the test stops here.
        ASSERT_NE(phrase, np.get());
        // In both shapes the dependent gives up ID_DETERM for ID_MOD, its role inside the new
        // phrase.
        EXPECT_TRUE(dependent->HasSyntRole(ID_MOD));
        ASSERT_EQ(phrase->GetChildCount(), 2);
        // The conversion to std::string makes this a comparison of text; two const char pointers
        // would be compared by address.
        if (std::string(row.expected) == "'s") {
            // The owner comes first: "cat's house".
            EXPECT_EQ(np->GetChildren(), (Children{phrase, head}));
            EXPECT_EQ(phrase->GetCategory(), ID_DP);
            EXPECT_TRUE(phrase->HasSyntRole(ID_PRED));
            EXPECT_EQ(phrase->GetChildren()[0], dependent);
            EXPECT_EQ(phrase->GetChildren()[1]->GetText(), "'s");
            EXPECT_EQ(phrase->GetChildren()[1]->GetCategory(), R::kEnglishGen);
        } else {
            EXPECT_EQ(np->GetChildren(), (Children{head, phrase}));
            EXPECT_EQ(phrase->GetCategory(), ID_PP);
            EXPECT_TRUE(phrase->HasSyntRole(ID_MOD));
            EXPECT_EQ(phrase->GetChildren()[0]->GetText(), "of");
            EXPECT_EQ(phrase->GetChildren()[1], dependent);
        }
    }
}

// Number, person and gender are read from the VP above the NP. Gender does not matter in the
// plural: a feminine third person plural still gives "their". A missing person or number leaves
// the word alone, although SetPossessiveDeterminer, when called directly, takes the plural for an
// antecedent without a number.
TEST_F(PolEngPhraseTest, ReflexivePossessiveInNounPhraseFollowsItsParent) {
    struct Row {
        const char* name;
        int number;
        int person;
        int gender;
        const char* expected;   // nullptr: left for the leaf transfer
    };
    const Row rows[] = {
        {"first singular", ID_F_SING, ID_F_FIRST_P, 0, "I-EDET0_my"},
        {"third singular feminine", ID_F_SING, ID_F_THIRD_P, ID_F_FEM, "I-EDET0_her"},
        {"third singular neuter", ID_F_SING, ID_F_THIRD_P, ID_F_NEUT, "I-EDET0_its"},
        // (Without a gender the word asks the clause's subject.)
        {"third singular without a gender", ID_F_SING, ID_F_THIRD_P, 0, nullptr},
        {"second plural", ID_F_PLURAL, ID_F_SECOND_P, 0, "I-EDET0_your"},
        {"third plural", ID_F_PLURAL, ID_F_THIRD_P, ID_F_FEM, "I-EDET0_their"},
        {"no person", ID_F_SING, 0, 0, nullptr},
        {"no number", 0, ID_F_FIRST_P, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree vp(Node(ID_VP, 0, nullptr));
        vp->SetMorphValue(ID_NUMBER, row.number);
        vp->SetMorphValue(ID_PERSON, row.person);
        // A zero gender stands for "not given". With the third person singular it leaves the
        // choice open, whereas the first and second person rows get their word without any gender.
        vp->SetMorphValue(ID_GENDER, row.gender);
        CParseTree* np = Node(ID_NP, ID_OBJ, vp.get());
        Leaf("dom", P("I-PN-dom"), ID_NOUN, ID_PRED, np);
        CParseTree* det = Node(ID_DP, ID_DETERM, np, P("I-PDETP-swój"));
        CParseTree* word = Leaf("swoj", P("I-PDETP-swój"), ID_DET, ID_PRED, det);
        transfer.TransferNounPhrase(np);
        if (row.expected)
            EXPECT_EQ(word->GetLexemeId(), E(row.expected));
        else
            EXPECT_EQ(word->GetLexemeId() & 0xF0000000, 0x10000000);
    }
}

// The relative który as a determiner of a noun that denotes a person becomes "whose". The class is
// attached to the lexeme id, so kot counts as a person in this test, whatever the word means
// elsewhere.
TEST_F(PolEngPhraseTest, RelativeKtoryOfAPersonIsWhose) {
    Class(P("I-PN-kot"), "WN-PN-człowiek");
    Tree np(Node(ID_NP, ID_COMPL, nullptr, P("I-PN-kot")));
    Leaf("kot", P("I-PN-kot"), ID_NOUN, ID_PRED, np.get());
    CParseTree* det = Node(ID_DP, ID_DETERM, np.get(), P("I-PDETP-który"));
    CParseTree* word = Leaf("ktorego", P("I-PDETP-który"), ID_DET, ID_PRED, det);
    transfer.TransferNounPhrase(np.get());
    EXPECT_EQ(word->GetLexemeId(), E("I-EDET0_whose"));
}

// The same NP is built twice and differs in the mode of the clause above it. With ID_F_INDQ the
// polite pan becomes "you"; with mode 0 it must not.
TEST_F(PolEngPhraseTest, PolitePanIsYouOnlyInAQuestion) {
    for (int mode : {ID_F_INDQ, 0}) {
        SCOPED_TRACE(mode ? "question" : "statement");
        Tree clause(Node(ID_SNT, 0, nullptr));
        clause->SetMorphValue(ID_MODE, mode);
        CParseTree* np = Node(ID_NP, ID_SUBJ, clause.get(), P("I-PN-pan"));
        CParseTree* word = Leaf("pan", P("I-PN-pan"), ID_NOUN, ID_PRED, np);
        transfer.TransferNounPhrase(np);
        // One comparison covers both runs: in the statement any lexeme passes except "you".
        EXPECT_EQ(word->GetLexemeId() == E("I-EPER-PRON_you"), mode == ID_F_INDQ);
    }
}

// This is the pattern of "none of us": żaden heads the NP from inside a DP, and a PP with z and a
// genitive object follows. Both words change together, żaden to "none" and z to "of".
TEST_F(PolEngPhraseTest, PartitiveGenitiveTakesOf) {
    Tree np(Node(ID_NP, 0, nullptr));
    CParseTree* dp = Node(ID_DP, ID_PRED, np.get(), P("I-PDETP-żaden"));
    CParseTree* none = Leaf("zaden", P("I-PDETP-żaden"), ID_DET, ID_PRED, dp);
    CParseTree* pp = Node(ID_PP, ID_MOD, np.get());
    CParseTree* prep = Leaf("z", P("I-PPREP-z"), ID_PREP, ID_PRED, pp);
    CParseTree* inner = Node(ID_NP, ID_MOD, pp);
    Leaf("nas", 0, ID_PER_PRON, ID_PRED, inner);
    // The genitive is set on the inner NP and not on the pronoun leaf, so the partitive shows at
    // phrase level.
    inner->SetMorphValue(ID_CASE, ID_F_GEN);
    transfer.TransferNounPhrase(np.get());
    EXPECT_EQ(none->GetLexemeId(), E("I-EADV0_none"));
    EXPECT_EQ(prep->GetLexemeId(), E("I-EPREP_of"));
}

// A verbal noun without a dictionary entry is traced to its verb: czytanie leads through the base
// lexicon to czytać, whose translation the head takes over in the gerund form. The base lexicon is
// filled with the low 20 bits of both ids. A noun that the dictionary knows keeps its own
// translation and category.
TEST_F(PolEngPhraseTest, UntranslatedVerbalNounBecomesAGerundOfItsVerb) {
    struct Row {
        const char* name;
        const char* text;
        bool translated;
        bool non;
        // The default lets the rows leave this out; the last row alone turns it off.
        bool verbTranslated = true;
    };
    const Row rows[] = {
        {"plain", "czytanie", false, false},
        {"negated", "nieczytanie", false, true},
        {"capitalised negation", "Nieczytanie", false, true},
        {"nie only at the start", "czytanienie", false, false},
        {"translated by the dictionary", "czytanie", true, false},
        {"verb untranslated and without a base", "czytanie", false, false, false},
    };
    // czytanie derives from czytac.
    polish->baseLexicon.bases[P("I-PN-czytanie") & 0xFFFFF] = P("I-PV-czytać") & 0xFFFFF;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The entries of one row must not reach the next, or the noun translated in the fifth row
        // would still be translated in the sixth.
        dictionary.entries.clear();
        // "cat" and "rain" have nothing to do with reading, so a match shows that the id came
        // through the entry added here: through the noun for "cat", through the verb for "rain".
        if (row.translated) dictionary.Add(P("I-PN-czytanie"), E("I-ENOUN0_cat"));
        if (row.verbTranslated) dictionary.Add(P("I-PV-czytać"), E("I-EVERB_rain"));
        Tree np(Node(ID_NP, 0, nullptr));
        CParseTree* head = Leaf(row.text, P("I-PN-czytanie"), ID_ODS_NOUN, ID_PRED, np.get());
        transfer.TransferNounPhrase(np.get());
        // Two cases leave the node a noun: the dictionary has the noun itself, or the verb it
        // derives from has no translation either, so that there is nothing to make a gerund of.
        if (row.translated || !row.verbTranslated) {
            if (row.translated) {
                EXPECT_EQ(head->GetLexemeId(), E("I-ENOUN0_cat"));
            }
            EXPECT_EQ(head->GetCategory(), ID_ODS_NOUN);
            EXPECT_EQ(np->GetChildCount(), 1);
            continue;
        }
        // The head now carries the verb, translated as a gerund.
        EXPECT_EQ(head->GetLexemeId(), E("I-EVERB_rain"));
        EXPECT_EQ(head->GetCategory(), ID_VERB);
        EXPECT_EQ(head->GetMorphValue(ID_VB_FORM), R::kEnglishGerForm);
        // A negated noun gains one child in front. For example, nieczytanie gives "non" plus the
        // head, while czytanienie stays a single child because its nie is not at the start. The
        // capital in Nieczytanie makes no difference.
        ASSERT_EQ(np->GetChildCount(), row.non ? 2 : 1);
        if (row.non) {
            EXPECT_EQ(np->GetChildren()[0]->GetText(), "non");
            EXPECT_EQ(np->GetChildren()[0]->GetCategory(), ID_ADV0);
            EXPECT_EQ(np->GetChildren()[1], head);
        }
    }
}

// The semantic class of the object, or the category of its head where no class is given, selects
// the English preposition. The rows for z show the split: a place name gives "from", an abstract
// noun gives "with", and a period fits neither, so the dictionary decides.
TEST_F(PolEngPhraseTest, PrepositionFollowsTheClassOfItsObject) {
    struct Row {
        const char* name;
        const char* prep;
        const char* semanticClass;   // nullptr: none
        int headCategory;
        const char* expected;        // nullptr: left to the dictionary
    };
    const Row rows[] = {
        {"do with a period", "I-PPREP-do", "WN-PN-okres_czasu", ID_NOUN, "I-EPREP_till"},
        {"w with an institution", "I-PPREP-w", "WN-PN-instytucja", ID_NOUN, "I-EPREP_at"},
        {"obok with a verbal noun", "I-PPREP-obok", nullptr, ID_ODS_NOUN, "I-EPREP_beside"},
        {"przez with a person", "I-PPREP-przez", "WN-PN-człowiek", ID_NOUN, "I-EPREP_by"},
        {"przez with a pronoun", "I-PPREP-przez", nullptr, ID_PER_PRON, "I-EPREP_by"},
        {"przez with a thing", "I-PPREP-przez", "WN-PN-byt_nieożywiony", ID_NOUN, "I-EPREP_through"},
        {"u with an animal", "I-PPREP-u", "WN-PN-zwierzę", ID_NOUN, "I-EPREP_with"},
        {"pod with a place name", "I-PPREP-pod", "WN-PN-nazwa_geograficzna", ID_NOUN, "I-EPREP_near"},
        {"z with a place name", "I-PPREP-z", "WN-PN-nazwa_geograficzna", ID_NOUN, "I-EPREP_from"},
        {"ze with a person", "I-PPREP-ze", "WN-PN-człowiek", ID_NOUN, "I-EPREP_with"},
        {"z with an abstract noun", "I-PPREP-z", "WN-PN-abstrakcja", ID_NOUN, "I-EPREP_with"},
        {"z with anything else", "I-PPREP-z", "WN-PN-okres_czasu", ID_NOUN, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearClasses();
        dictionary.entries.clear();
        // The dictionary offers "in" for every preposition, and no rule row expects "in". A result
        // other than "in" therefore comes from a rule, and "in" means that no rule took hold.
        dictionary.Add(P(row.prep), E("I-EPREP_in"));
        // The class belongs to the lexeme that the object NP and its head share, so it can be
        // found from either node.
        if (row.semanticClass) Class(P("I-PN-dom"), row.semanticClass);
        Tree pp(Node(ID_PP, 0, nullptr));
        CParseTree* prep = Leaf("prep", P(row.prep), ID_PREP, ID_PRED, pp.get());
        CParseTree* object = Node(ID_NP, ID_MOD, pp.get(), P("I-PN-dom"));
        Leaf("dom", P("I-PN-dom"), row.headCategory, ID_PRED, object);
        transfer.TransferPrepositionalPhrase(pp.get());
        EXPECT_EQ(prep->GetLexemeId(), E(row.expected ? row.expected : "I-EPREP_in"));
    }
}

// An adverb stands between w and its object. The rules that depend on the pair then stay out: no
// "at" for the institution and no "room" for pokój. The gerund form of a verbal noun does not
// depend on the two being neighbours and is still set.
TEST_F(PolEngPhraseTest, SeparatedObjectKeepsThePrepositionButGetsTheGerund) {
    // The class is what gives "at" after w in the table above, so keeping "in" here shows the
    // effect of the gap.
    Class(P("I-PN-pokój"), "WN-PN-instytucja");
    dictionary.Add(P("I-PPREP-w"), E("I-EPREP_in"));
    Tree pp(Node(ID_PP, 0, nullptr));
    CParseTree* prep = Leaf("w", P("I-PPREP-w"), ID_PREP, ID_PRED, pp.get());
    Leaf("ogole", 0, ID_ADV, ID_DUMMY, pp.get());
    CParseTree* object = Node(ID_NP, ID_MOD, pp.get(), P("I-PN-pokój"));
    CParseTree* head = Leaf("pokoju", P("I-PN-pokój"), ID_ODS_NOUN, ID_PRED, object);
    transfer.TransferPrepositionalPhrase(pp.get());
    EXPECT_EQ(prep->GetLexemeId(), E("I-EPREP_in"));
    EXPECT_NE(head->GetLexemeId(), E("I-ENOUN0_room"));
    EXPECT_EQ(head->GetMorphValue(ID_VB_FORM), R::kEnglishGerForm);
}

// With nothing between w and pokoju the noun becomes "room". This is the counterpart of the test
// above, where the separated noun must not get that word.
TEST_F(PolEngPhraseTest, WPokojuIsInTheRoom) {
    dictionary.Add(P("I-PPREP-w"), E("I-EPREP_in"));
    Tree pp(Node(ID_PP, 0, nullptr));
    Leaf("w", P("I-PPREP-w"), ID_PREP, ID_PRED, pp.get());
    CParseTree* object = Node(ID_NP, ID_MOD, pp.get(), P("I-PN-pokój"));
    CParseTree* head = Leaf("pokoju", P("I-PN-pokój"), ID_NOUN, ID_PRED, object);
    transfer.TransferPrepositionalPhrase(pp.get());
    EXPECT_EQ(head->GetLexemeId(), E("I-ENOUN0_room"));
}

// One Polish preposition becomes two English words, so the phrase grows from two children to
// three. The second word, "from", is the preposition proper and takes ID_PRED, while "apart"
// modifies it.
TEST_F(PolEngPhraseTest, PozaWithAnAbstractNounIsApartFrom) {
    Class(P("I-PN-dom"), "WN-PN-abstrakcja");
    Tree pp(Node(ID_PP, 0, nullptr));
    Leaf("poza", P("I-PPREP-poza"), ID_PREP, ID_PRED, pp.get());
    CParseTree* object = Node(ID_NP, ID_MOD, pp.get(), P("I-PN-dom"));
    Leaf("dom", P("I-PN-dom"), ID_NOUN, ID_PRED, object);
    transfer.TransferPrepositionalPhrase(pp.get());
    ASSERT_EQ(pp->GetChildCount(), 3);
    EXPECT_EQ(pp->GetChildren()[0]->GetText(), "apart");
    EXPECT_TRUE(pp->GetChildren()[0]->HasSyntRole(ID_MOD));
    EXPECT_EQ(pp->GetChildren()[1]->GetText(), "from");
    EXPECT_EQ(pp->GetChildren()[1]->GetCategory(), ID_PREP);
    EXPECT_TRUE(pp->GetChildren()[1]->HasSyntRole(ID_PRED));
    // The object must be the same node as before and must stay behind both new words.
    EXPECT_EQ(pp->GetChildren()[2], object);
}

// The genitive that dla demands in Polish becomes the accusative. The case is set on the phrase
// and on the pronoun beforehand, because both have to change: a phrase and a head that disagree
// would leave the form of the pronoun open.
TEST_F(PolEngPhraseTest, GenitiveComplementBecomesAccusative) {
    Tree pp(Node(ID_PP, 0, nullptr));
    Leaf("dla", 0, ID_PREP, ID_PRED, pp.get());
    CParseTree* object = Node(ID_NP, ID_MOD, pp.get());
    CParseTree* pronoun = Leaf("niego", 0, ID_PER_PRON, ID_PRED, object, {{ID_CASE, ID_F_GEN}});
    object->SetMorphValue(ID_CASE, ID_F_GEN);
    transfer.TransferPrepositionalPhrase(pp.get());
    EXPECT_EQ(object->GetMorphValue(ID_CASE), ID_F_ACC);
    EXPECT_EQ(pronoun->GetMorphValue(ID_CASE), ID_F_ACC);
}

// Forms whose case the preposition does not govern are dropped. With locative governed, {ACC, LOC}
// shrinks to {LOC}. With instrumental governed no form fits, so both stay and the object is not
// left without forms. The value kAccLoc admits two cases: {ACC, NOM} keeps ACC, and {ACC, LOC}
// keeps both.
TEST_F(PolEngPhraseTest, ObjectFormsNarrowToTheGovernedCase) {
    struct Row {
        const char* name;
        int governed;
        std::vector<int> cases;   // CASE of the object's forms
        std::vector<int> kept;
    };
    const Row rows[] = {
        {"single case present", ID_F_LOC, {ID_F_ACC, ID_F_LOC}, {ID_F_LOC}},
        {"single case absent", ID_F_INSTR, {ID_F_ACC, ID_F_LOC}, {ID_F_ACC, ID_F_LOC}},
        {"pair, first case", R::kAccLoc, {ID_F_ACC, ID_F_NOM}, {ID_F_ACC}},
        {"pair, second case", R::kAccLoc, {ID_F_LOC, ID_F_NOM}, {ID_F_LOC}},
        {"pair, both cases", R::kAccLoc, {ID_F_ACC, ID_F_LOC}, {ID_F_ACC, ID_F_LOC}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree pp(Node(ID_PP, 0, nullptr));
        Leaf("na", 0, ID_PREP, ID_PRED, pp.get(), {{ID_CASE, row.governed}});
        CParseTree* object = Node(ID_NP, ID_MOD, pp.get());
        CParseTree* noun = Leaf("stole", 0, ID_NOUN, ID_PRED, object);
        // The phrase and its head get the same list of cases, so that the two agree before the
        // rule runs.
        for (CParseTree* node : {object, noun}) {
            // The reference matters: with a copy of the list, the node itself would keep pointers
            // to forms that the next line deletes.
            auto& forms = node->GetSyntForm()->GetMorphForms();
            // The list holds plain pointers, so clearing it would not free the forms. They are
            // deleted first, and the new ones pushed below replace them.
            for (CMorphForm* form : forms) delete form;
            forms.clear();
            for (int value : row.cases) {
                CMorphForm* form = new CMorphForm;
                form->SetValue(ID_CASE, value);
                forms.push_back(form);
            }
        }
        transfer.TransferPrepositionalPhrase(pp.get());
        std::vector<int> kept;
        for (CMorphForm* form : object->GetSyntForm()->GetMorphForms()) kept.push_back(form->GetValue(ID_CASE));
        EXPECT_EQ(kept, row.kept);
    }
}

} // namespace
