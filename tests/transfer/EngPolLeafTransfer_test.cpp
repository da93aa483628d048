// Tests of the English-to-Polish leaf transfer: special leaves, removals,
// the lexeme fix-ups and the pronoun options.
#include "EngPolLeafTransfer.h"

#include "fixtures/transfer/EngPolLeafTestKit.h"
#include "ParseTreeTools.h"

#include <memory>
#include <vector>

namespace {

using namespace engpolleaf_kit;

using Tree = std::unique_ptr<CParseTree>;

// A null parent makes a root, which the caller must hold in a Tree. Nodes created under a parent
// are kept as plain pointers, and the tests never free them.
CParseTree* Phrase(int category, CParseTree* parent) { return CreateTreeNode(0, category, 0, parent); }

// ---- returned unchanged ----------------------------------------------------

TEST_F(EngPolLeafTest, NullGivesNull) {
    // All three entry points hand back null for a null node. TransferLeafAs gets a real target
    // here, so a usable lexeme does not change that.
    EXPECT_EQ(leaf.TransferLeaf(nullptr), nullptr);
    EXPECT_EQ(leaf.TransferLeafAs(nullptr, kPies), nullptr);
    EXPECT_EQ(leaf.ApplyPronounOptions(nullptr), nullptr);
}

TEST_F(EngPolLeafTest, PolishLeafInnerNodeAndRemovedLeafAreUntouched) {
    Tree root(Phrase(ID_NP, nullptr));
    // The leaf already carries a Polish lexeme, so neither the lexeme nor the text may be
    // rewritten.
    CParseTree* polishLeaf = Word("pies", {{kPies, ID_NOUN}}, root.get());
    EXPECT_EQ(leaf.TransferLeaf(polishLeaf), polishLeaf);
    EXPECT_EQ(polishLeaf->GetLexemeId(), kPies);
    EXPECT_EQ(polishLeaf->GetOwnText(), "pies");

    // An inner node keeps its English leaf below.
    Tree inner(Phrase(ID_NP, nullptr));
    CParseTree* child = Word("dog", {{kDog, ID_NOUN}}, inner.get());
    // Neither call descends into children: the dog leaf keeps kDog, so a caller has to pass the
    // leaf itself to have it translated.
    EXPECT_EQ(leaf.TransferLeaf(inner.get()), inner.get());
    EXPECT_EQ(leaf.ApplyPronounOptions(inner.get()), inner.get());
    EXPECT_EQ(child->GetLexemeId(), kDog);

    CParseTree* removed = Word("dog", {{kDog, ID_NOUN}}, root.get());
    // The mark must be set before the transfer. The same word unmarked would become kPies, so the
    // kDog checked below shows that removed leaves are passed over.
    ParseTreeTools::MarkRemoved(removed, false);
    EXPECT_EQ(leaf.TransferLeaf(removed), removed);
    EXPECT_EQ(removed->GetLexemeId(), kDog);
}

TEST_F(EngPolLeafTest, OrdinaryLeafGetsTheDictionaryTranslation) {
    Tree root(Phrase(ID_NP, nullptr));
    CParseTree* dog = Word("dog", {{kDog, ID_NOUN}}, root.get());
    // The node is rewritten in place: the returned pointer is the one passed in, and its lexeme
    // changes from kDog to kPies.
    EXPECT_EQ(leaf.TransferLeaf(dog), dog);
    EXPECT_EQ(dog->GetLexemeId(), kPies);
}

// ---- TransferLeafAs fix-ups ------------------------------------------------

TEST_F(EngPolLeafTest, TransferLeafAsTakesLexicalGenderAndKeepsNumberPossibility) {
    // The lexeme table is keyed by the low 20 bits of the id. This entry disagrees with the
    // English node below on both values (feminine against masculine, both against singular), so
    // the checks can tell which side won.
    polish->tagger.lexemes[kPies & 0xFFFFF] = {0, ID_NOUN, {{0x10100067, ID_F_FEM}, {ID_POSSIBLE_NUMB, ID_F_POSSIBLE_BOTH}}};
    Tree root(Phrase(ID_NP, nullptr));
    CParseTree* dog = Word("dog", {{kDog, ID_NOUN, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_SING}, {ID_GENDER, ID_F_MASC}}}},
                           root.get());
    // Target 0 means that the dictionary picks the lexeme, here kPies for kDog.
    CParseTree* result = leaf.TransferLeafAs(dog, 0);
    ASSERT_EQ(result, dog);
    EXPECT_EQ(dog->GetLexemeId(), kPies);
    EXPECT_EQ(dog->GetMorphValue(ID_GENDER), ID_F_FEM);
    // The Polish entry says "both", which decides nothing, so the singular possibility of the
    // English node survives.
    EXPECT_EQ(dog->GetMorphValue(ID_POSSIBLE_NUMB), ID_F_POSSIBLE_SING);
}

TEST_F(EngPolLeafTest, TransferLeafAsWithoutLexicalGenderKeepsGender) {
    // No gender is listed, so there is nothing to replace the masculine of the node. The number
    // possibility is a definite plural, which wins over the English singular.
    polish->tagger.lexemes[kLas & 0xFFFFF] = {0, ID_NOUN, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_PLURAL}}};
    Tree root(Phrase(ID_NP, nullptr));
    CParseTree* dog = Word("dog", {{kDog, ID_NOUN, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_SING}, {ID_GENDER, ID_F_MASC}}}},
                           root.get());
    // A non-zero target is used as it stands: the result is kLas, although the dictionary gives
    // kPies for kDog.
    CParseTree* result = leaf.TransferLeafAs(dog, kLas);
    ASSERT_EQ(result, dog);
    EXPECT_EQ(dog->GetLexemeId(), kLas);
    EXPECT_EQ(dog->GetMorphValue(ID_GENDER), ID_F_MASC);
    // A definite possibility of the Polish lexeme stays.
    EXPECT_EQ(dog->GetMorphValue(ID_POSSIBLE_NUMB), ID_F_POSSIBLE_PLURAL);
}

// ---- anybody / anything ----------------------------------------------------

TEST_F(EngPolLeafTest, AnybodyAndAnythingUnderNegation) {
    // The last value builds a different tree: the NP hangs straight from the negated clause, with
    // no VP between them.
    enum Neg { kNone, kOnVp, kOnSnt, kOnSntWithoutVp };
    struct Row {
        const char* name;
        int lexeme;
        Neg negation;
        int expected;
    } rows[] = {
        {"anybody, negated VP", kAnybody, kOnVp, kNikt},
        {"anybody, negated clause", kAnybody, kOnSnt, kNikt},
        {"anybody, no negation", kAnybody, kNone, kKtos},
        {"anybody, negated clause, no VP", kAnybody, kOnSntWithoutVp, kKtos},
        {"anything, negated VP", kAnything, kOnVp, kNic},
        {"anything, negated clause", kAnything, kOnSnt, kNic},
        {"anything, no negation", kAnything, kNone, kCos},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Phrase(ID_SNT, nullptr));
        CParseTree* parent = root.get();
        // Both clause cases put the negation on the root, and they differ only in whether a VP
        // follows. For kAnybody, SNT(neg) > VP > NP gives kNikt, while SNT(neg) > NP gives kKtos,
        // so clause negation counts here only when a VP lies between.
        if (row.negation == kOnSnt || row.negation == kOnSntWithoutVp) root->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        if (row.negation != kOnSntWithoutVp) {
            parent = Phrase(ID_VP, root.get());
            if (row.negation == kOnVp) parent->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        }
        CParseTree* np = Phrase(ID_NP, parent);
        CParseTree* word = Word("any", {{row.lexeme, ID_NOUN}}, np);
        CParseTree* result = leaf.TransferLeaf(word);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetLexemeId(), row.expected);
    }
}

// ---- forms of address ------------------------------------------------------

TEST_F(EngPolLeafTest, FormsOfAddress) {
    // Lexeme 0 stands for a word the lexicon does not know, and an expected 0 means it stays
    // untranslated. The text is matched with its case, and the full stop is required for "Mr." but
    // optional for "Mrs" and "Ms". A known lexeme goes first: "Mr." with kDog becomes kPies.
    struct Row {
        const char* name;
        const char* text;
        int lexeme;
        int role;
        int expected;
    } rows[] = {
        {"Mr with full stop", "Mr.", 0, ID_PRED, kPanTitle},
        {"Mr without full stop", "Mr", 0, ID_PRED, 0},
        {"Mrs with full stop", "Mrs.", 0, ID_PRED, kPaniTitle},
        {"Mrs without full stop", "Mrs", 0, ID_PRED, kPaniTitle},
        {"Ms with full stop", "Ms.", 0, ID_PRED, kPaniTitle},
        {"Ms without full stop", "Ms", 0, ID_PRED, kPaniTitle},
        {"Miss", "Miss", 0, ID_PRED, kPanna},
        {"other case", "MR.", 0, ID_PRED, 0},
        {"lower case miss", "miss", 0, ID_PRED, 0},
        {"word the lexicon knows", "Mr.", kDog, ID_PRED, kPies},
        {"not the head", "Mr.", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Phrase(ID_NP, nullptr));
        CParseTree* word = Word(row.text, {{row.lexeme, ID_NOUN}}, root.get());
        // A row with role 0 leaves the role unset, so the word is not the head of its phrase and
        // "Mr." stays at lexeme 0.
        if (row.role) word->SetSyntRole(row.role);
        CParseTree* result = leaf.TransferLeaf(word);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetLexemeId(), row.expected);
    }
}

// ---- woods, removals, unknown NOUN0 ----------------------------------------

TEST_F(EngPolLeafTest, WoodsBecomesSingular) {
    Tree root(Phrase(ID_NP, nullptr));
    // The leaf starts as a plural so that the singular checked below must have been written by the
    // transfer, together with the change to kLas.
    CParseTree* woods = Word("woods", {{kWoods, ID_NOUN0, {{ID_NUMBER, ID_F_PLURAL}}}}, root.get());
    CParseTree* result = leaf.TransferLeaf(woods);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLexemeId(), kLas);
    EXPECT_EQ(result->GetMorphValue(ID_NUMBER), ID_F_SING);
}

TEST_F(EngPolLeafTest, ArticlesEndingsAndParticlesAreRemovedUntranslated) {
    // The category selects the removal, not the lexeme: the two article rows share kThe and differ
    // in category alone.
    struct Row {
        const char* name;
        int lexeme;
        int category;
    } rows[] = {
        {"definite article", kThe, ID_DEF_ART},
        {"indefinite article", kThe, ID_IN_ART},
        {"possessive ending", kAnEnding, 0x20100000},
        {"particle", kUp, ID_PART},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Phrase(ID_NP, nullptr));
        // This phrase holds nothing but the word, so removing the word leaves it empty and the
        // removal has to climb one level.
        CParseTree* determiner = Phrase(ID_DP, root.get());
        CParseTree* word = Word("w", {{row.lexeme, row.category}}, determiner);
        // The second child keeps the root from becoming empty, which is what stops the climb
        // there. It must be in place before the transfer.
        Word("dog", {{kDog, ID_NOUN}}, root.get());
        EXPECT_EQ(leaf.TransferLeaf(word), word);
        EXPECT_EQ(word->GetLexemeId(), row.lexeme);
        EXPECT_TRUE(ParseTreeTools::IsRemoved(word));
        // The parent whose only child it was goes with it; the phrase stays.
        EXPECT_TRUE(ParseTreeTools::IsRemoved(determiner));
        EXPECT_FALSE(ParseTreeTools::IsRemoved(root.get()));
    }
}

// A node carrying TRANSFER-TRANSLATE is removed only by force: the ending and
// the particle are then translated, the article still comes back untranslated.
TEST_F(EngPolLeafTest, UnremovableEndingIsTranslatedButArticleIsNot) {
    struct Row {
        const char* name;
        int lexeme;
        int category;
        int expected;
    } rows[] = {
        {"possessive ending", kAnEnding, 0x20100000, kTen},
        {"particle", kUp, ID_PART, kTen},
        {"definite article", kThe, ID_DEF_ART, kThe},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree root(Phrase(ID_NP, nullptr));
        CParseTree* word = Word("w", {{row.lexeme, row.category}}, root.get());
        // The property is set with the value 0, so its presence, not its value, protects the leaf
        // from removal.
        word->SetIntProperty(ID_TRANSFER_TRANSLATE, 0);
        CParseTree* result = leaf.TransferLeaf(word);
        ASSERT_EQ(result, word);
        EXPECT_FALSE(ParseTreeTools::IsRemoved(word));
        EXPECT_EQ(word->GetLexemeId(), row.expected);
    }
}

// The translate-as steps go through the overridable TranslateAs.
class CountingLeafTransfer : public CEngPolLeafTransfer {
public:
    using CEngPolLeafTransfer::CEngPolLeafTransfer;
    // Targets in call order. A 0 records a step that left the choice to the dictionary.
    std::vector<int> targets;

protected:
    // Records the target and then forwards to the base, so the leaf is still translated and the
    // caller gets the usual result.
    CParseTree* TranslateAs(CParseTree* node, int targetLexeme) override {
        targets.push_back(targetLexeme);
        return CEngPolLeafTransfer::TranslateAs(node, targetLexeme);
    }
};

TEST_F(EngPolLeafTest, TranslateStepsGoThroughTheHook) {
    CountingLeafTransfer counting(transfer);
    // Option 10 turns "you" into kPan, so its step passes an explicit target, while "dog" passes
    // 0.
    g_TranslateYou = 10;
    Tree root(Phrase(ID_NP, nullptr));
    CParseTree* you = Word("you", {{kYou, ID_NOUN}}, root.get());
    CParseTree* dog = Word("dog", {{kDog, ID_NOUN}}, root.get());
    counting.TransferLeaf(you);
    counting.TransferLeaf(dog);
    // Comparing the whole vector also checks that each of the two leaves reaches the hook exactly
    // once.
    EXPECT_EQ(counting.targets, (std::vector<int>{kPan, 0}));
}

TEST_F(EngPolLeafTest, UnknownNoun0WithoutNumberIsSingularNominative) {
    Tree root(Phrase(ID_NP, nullptr));
    CParseTree* bare = Word("Xyz", {{0, ID_NOUN0}}, root.get());
    leaf.TransferLeaf(bare);
    // Lexeme 0 with no number set: both number and case are filled in.
    EXPECT_EQ(bare->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(bare->GetMorphValue(ID_CASE), ID_F_NOM);

    CParseTree* plural = Word("Xyzs", {{0, ID_NOUN0, {{ID_NUMBER, ID_F_PLURAL}}}}, root.get());
    leaf.TransferLeaf(plural);
    EXPECT_EQ(plural->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    // The missing number is what triggers both defaults. A leaf that arrives with a plural keeps
    // it and gets no case either, so the value reads 0.
    EXPECT_EQ(plural->GetMorphValue(ID_CASE), 0);
}

// ---- I -------------------------------------------------------------------

TEST_F(EngPolLeafTest, PronounIByOption) {
    struct Row {
        const char* name;
        int option;
        int lexeme;
        int gender;
    } rows[] = {
        {"automatic", 0, kJaDict, 0},
        {"ja (on)", 1, kJa, ID_F_MASC},
        {"ja (ona)", 2, kJa, ID_F_FEM},
        {"out of range counts as automatic", 7, kJaDict, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture's transfer object exists before the option is set, and the results follow
        // the row, so the option takes effect at the transfer, not at construction.
        g_TranslateI = row.option;
        Tree root(Phrase(ID_NP, nullptr));
        // Person, number and case are filled in beforehand so that the checks for options 1 and 2
        // can show that they survive the change of lexeme.
        CParseTree* word = Word("I", {{kI, ID_NOUN, {{ID_PERSON, ID_F_FIRST_P}, {ID_NUMBER, ID_F_SING}, {ID_CASE, ID_F_NOM}}}},
                                root.get());
        CParseTree* result = leaf.TransferLeaf(word);
        ASSERT_EQ(result, word);
        EXPECT_EQ(word->GetLexemeId(), row.lexeme);
        // For the automatic rows the expected 0 means that no gender was written.
        EXPECT_EQ(word->GetMorphValue(ID_GENDER), row.gender);
        if (row.option == 1 || row.option == 2) {
            // Only lexeme and gender change.
            EXPECT_EQ(word->GetMorphValue(ID_PERSON), ID_F_FIRST_P);
            EXPECT_EQ(word->GetMorphValue(ID_NUMBER), ID_F_SING);
            EXPECT_EQ(word->GetMorphValue(ID_CASE), ID_F_NOM);
            EXPECT_EQ(word->GetOwnText(), "I");
        }
    }
}

// ---- you and your ------------------------------------------------------------

TEST_F(EngPolLeafTest, PronounYouByOption) {
    // Gender values expected with kWy: options 3 and 8 give the first, 4 and 9 the second.
    const int mos = 0x1010001F, nmos = 0x10100022;
    // Options 5 to 9 repeat 0 to 4 with a capital. Options 10 to 14 are capitalised and third
    // person, and 12 and 13 reuse the lexemes of 10 and 11 with a plural. Values outside 0 to 14,
    // here 15 and -1, behave like 0.
    struct Row {
        int option;
        int lexeme;
        int gender;
        int number;
        int person;
        bool capital;
    } rows[] = {
        {0, kTyDict, 0, 0, 0, false},   {1, kTy, ID_F_MASC, 0, 0, false},
        {2, kTy, ID_F_FEM, 0, 0, false}, {3, kWy, mos, 0, 0, false},
        {4, kWy, nmos, 0, 0, false},     {5, kTyDict, 0, 0, 0, true},
        {6, kTy, ID_F_MASC, 0, 0, true}, {7, kTy, ID_F_FEM, 0, 0, true},
        {8, kWy, mos, 0, 0, true},       {9, kWy, nmos, 0, 0, true},
        {10, kPan, 0, 0, ID_F_THIRD_P, true},
        {11, kPani, 0, 0, ID_F_THIRD_P, true},
        {12, kPan, 0, ID_F_PLURAL, ID_F_THIRD_P, true},
        {13, kPani, 0, ID_F_PLURAL, ID_F_THIRD_P, true},
        {14, kPanstwo, 0, ID_F_PLURAL, ID_F_THIRD_P, true},
        {15, kTyDict, 0, 0, 0, false},  {-1, kTyDict, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("TranslateYou " + std::to_string(row.option));
        g_TranslateYou = row.option;
        Tree root(Phrase(ID_NP, nullptr));
        // The leaf starts without morphological values, so a non-zero one afterwards comes from
        // the option and a 0 shows that nothing was set.
        CParseTree* word = Word("you", {{kYou, ID_NOUN}}, root.get());
        CParseTree* result = leaf.TransferLeaf(word);
        ASSERT_EQ(result, word);
        EXPECT_EQ(word->GetLexemeId(), row.lexeme);
        EXPECT_EQ(word->GetMorphValue(ID_GENDER), row.gender);
        EXPECT_EQ(word->GetMorphValue(ID_NUMBER), row.number);
        EXPECT_EQ(word->GetMorphValue(ID_PERSON), row.person);
        EXPECT_EQ(IsCapitalised(word), row.capital);
    }
}

TEST_F(EngPolLeafTest, PossessiveYourByOption) {
    // Options that differ only in gender for "you" coincide here: 1 and 2 both give kTwoj. Options
    // 10 to 14 use a noun in place of a possessive and so need the genitive wrapper. Option 14
    // sets no number here, unlike for "you".
    struct Row {
        int option;
        int lexeme;
        int number;
        bool capital;
        bool wrapped;
    } rows[] = {
        {0, kTwojDict, 0, false, false}, {1, kTwoj, 0, false, false},  {2, kTwoj, 0, false, false},
        {3, kWasz, 0, false, false},     {4, kWasz, 0, false, false},  {5, kTwojDict, 0, true, false},
        {6, kTwoj, 0, true, false},      {7, kTwoj, 0, true, false},   {8, kWasz, 0, true, false},
        {9, kWasz, 0, true, false},      {10, kPan, 0, true, true},    {11, kPani, 0, true, true},
        {12, kPan, ID_F_PLURAL, true, true}, {13, kPani, ID_F_PLURAL, true, true},
        {14, kPanstwo, 0, true, true},   {99, kTwojDict, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("TranslateYou " + std::to_string(row.option));
        g_TranslateYou = row.option;
        Tree root(Phrase(ID_NP, nullptr));
        CParseTree* word = Word("your", {{kYour, ID_DET}}, root.get());
        // The noun after the determiner makes position testable: the result must stay at index 0,
        // before it.
        Word("dog", {{kDog, ID_NOUN}}, root.get());
        CParseTree* result = leaf.TransferLeaf(word);
        // The result may be the leaf or a new NP around it, so the checks that follow look at the
        // leaf itself.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(word->GetLexemeId(), row.lexeme);
        EXPECT_EQ(word->GetMorphValue(ID_NUMBER), row.number);
        EXPECT_EQ(word->GetMorphValue(ID_CASE), row.wrapped ? ID_F_GEN : 0);
        EXPECT_EQ(IsCapitalised(word), row.capital);
        if (!row.wrapped) {
            EXPECT_EQ(result, word);
            EXPECT_EQ(root->GetChildIndex(word), 0);
            continue;
        }
        // A genitive NP copy of the leaf stands where the determiner stood,
        // with the leaf as its only child.
        EXPECT_EQ(result->GetCategory(), ID_NP);
        // Two children, the new NP and the noun, show that the wrapper replaced the determiner and
        // was not added beside it.
        EXPECT_EQ(root->GetChildCount(), 2);
        EXPECT_EQ(root->GetChildIndex(result), 0);
        ASSERT_EQ(result->GetChildCount(), 1);
        EXPECT_EQ(result->GetChildren()[0], word);
        EXPECT_EQ(result->GetLexemeId(), row.lexeme);
        EXPECT_EQ(result->GetMorphValue(ID_CASE), ID_F_GEN);
        EXPECT_TRUE(IsCapitalised(result));
    }
}

} // namespace

// ---- Polish names spelt as the English text ---------------------------------

namespace {

// A Polish module that names its lexemes.
class NamingModule : public FakeModule {
public:
    NamingModule() : FakeModule(kPolish, "Pol", 'P') {}
    // Looks the name up by the low 20 bits of the id, so names[30] answers for Pol(30). An id
    // without an entry gives the text "ERROR!".
    CString IdToName(int id) override {
        auto it = names.find(id & 0xFFFFF);
        return it == names.end() ? CString("ERROR!") : CString(it->second.c_str());
    }
    std::map<int, std::string> names;   // by lexeme index
};

class PolishNameTest : public TransferBaseTest {};

// The answers are kept by text, and asked again once the module's data changed.
TEST_F(PolishNameTest, AnswersAreKeptUntilTheDataChanges) {
    // The fixture's language pair is released before its module pointers are overwritten. The new
    // pair is set up once both modules exist and the Polish one has its data.
    ReleaseLanguagePair();
    auto* module = new NamingModule;
    module->names[30] = "I-PPN_Tom";
    // Spelling and name are separate tables and have to agree: this one leads from the text to
    // lexeme 30, and names leads from 30 back to a name containing "Tom".
    module->tagger.words["Tom"] = {{Pol(30), ID_PN}};
    english = new FakeModule(kEnglish, "Eng", 'E');
    polish = module;
    SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    int gender = -1;
    EXPECT_EQ(PolishNameSpeltAs("Tom", gender), Pol(30));
    // Asking for a missing name matters for the second half: this negative answer must not outlive
    // the change of data either.
    EXPECT_EQ(PolishNameSpeltAs("Tomek", gender), 0);
    EXPECT_EQ(gender, 0);

    // Another lexeme under the same spelling, and a name that was missing.
    module->names = {{31, "I-PPN_Tom"}, {32, "I-PPN_Tomek"}};
    // Both tables are replaced before the epoch moves on, so a fresh lookup finds a consistent
    // pair: Tom at 31 and Tomek at 32.
    module->tagger.words = {{"Tom", {{Pol(31), ID_PN}}}, {"Tomek", {{Pol(32), ID_PN}}}};
    // This call signals the change. Without it, the answers kept from before, Pol(30) and 0, could
    // still be returned.
    AdvanceCategoryEpoch();
    EXPECT_EQ(PolishNameSpeltAs("Tom", gender), Pol(31));
    EXPECT_EQ(PolishNameSpeltAs("Tomek", gender), Pol(32));
}

} // namespace
