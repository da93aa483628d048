// The 3.1 transfer base: pair check, lexical transfer of one node, word
// expansion and the replacement of a matched verb-phrase region.
#include "transfer/TransferBase31.h"

#include "TransferKit31.h"

#include "Property.h"

#include <memory>

using namespace transfer31_kit;

namespace {

// The shared base with the 3.1 operations; leaves are translated.
class Stage : public Edition31::CTransferBase<TestTransfer> {};

// A user dictionary that knows one lexeme and one word.
class FakeUserDictionaries : public Edition31::CUserDictionaryTranslations {
public:
    // The arguments are recorded before the lexeme is compared, so a test can inspect them even
    // after a miss. The translation is written only on a hit.
    bool FindTranslationById(int lexemeId, int partOfSpeech, int code, CString& translation) override {
        lastPartOfSpeech = partOfSpeech;
        lastCode = code;
        if (lexemeId != knownLexeme) return false;
        translation = "ulubiony";
        return true;
    }
    // The match is exact and case-sensitive, and the two integer arguments are ignored.
    bool FindTranslation(const CString& word, int, int, CString& translation) override {
        if (word != "Kowalsky") return false;
        translation = "Kowalski";
        return true;
    }
    // Phrase lookups always miss, so a hit in these tests can only come from the lexeme or the
    // word.
    bool FindPhraseTranslation(const CString&, int, int, CString&) override { return false; }
    // At its default this matches lexeme 0. The test of a word without a lexeme leaves it so, and
    // would therefore see "ulubiony" if the text were taken from the lookup by id.
    int knownLexeme = 0;
    int lastPartOfSpeech = 0;
    int lastCode = 0;
};

class TransferBase31Test : public Transfer31Test {
protected:
    // The dictionaries registered by the tests are locals of the test bodies and are already
    // destroyed when this runs, so the registered pointer is cleared before the base fixture shuts
    // down.
    void TearDown() override {
        Edition31::SetUserDictionaryTranslations(nullptr);
        Transfer31Test::TearDown();
    }
    Stage stage;
};

// LoadRection answers true only for a pair it has not yet checked and whose two languages both
// have phrase databases. A false therefore does not mean the databases are absent: the last call
// returns it just because the pair was checked before.
TEST_F(TransferBase31Test, PairCheckAnswersOnceAndNeedsPhraseDatabases) {
    EXPECT_FALSE(stage.LoadRection());   // no phrase databases
    EXPECT_FALSE(stage.LoadRection());   // the same pair again
    // Without the reset the pair would still count as checked, and the next call would answer
    // false even with both databases present.
    CTransferBase::ResetCachedLanguages();
    english->phrases = std::make_unique<CPhraseDatabase>();
    polish->phrases = std::make_unique<CPhraseDatabase>();
    EXPECT_TRUE(stage.LoadRection());
    EXPECT_FALSE(stage.LoadRection());
    EXPECT_EQ(CTransferBase::GetCachedSourceLanguage(), kEnglish);
    EXPECT_EQ(CTransferBase::GetCachedTargetLanguage(), kPolish);
}

// The node ends up with the user's text and lexeme 0, and ORIG-ID keeps the source lexeme. The
// lookup is made with part of speech -1 although the reading is an adjective.
TEST_F(TransferBase31Test, UserDictionaryHitByLexemeWithoutPartOfSpeech) {
    FakeUserDictionaries user;
    user.knownLexeme = Eng(1);
    Edition31::SetUserDictionaryTranslations(&user);
    Edition31::GetEngineSettings().userDictionariesOn = true;
    // The ordinary dictionary can translate the lexeme too, so the 0 expected below shows that the
    // user entry takes precedence.
    dictionary.Add(Eng(1), Pol(1));
    std::unique_ptr<CParseTree> node(Word("favourite", {{Eng(1), ID_ADJ}}));
    stage.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(user.lastPartOfSpeech, -1);
    EXPECT_EQ(user.lastCode, 1);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "ulubiony");
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(1));
}

// With lexeme 0 the translation has to be found by the word's text. The capitalisation mark must
// survive the replacement, while the user dictionary part is dropped from the node.
TEST_F(TransferBase31Test, UserDictionaryWordWithoutLexemeKeepsCapitalMarks) {
    FakeUserDictionaries user;
    Edition31::SetUserDictionaryTranslations(&user);
    Edition31::GetEngineSettings().userDictionariesOn = true;
    std::unique_ptr<CParseTree> node(Word("Kowalsky", {{0, ID_NOUN}}));
    node->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
    node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, 2));
    stage.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetOwnText(), "Kowalski");
    EXPECT_NE(node->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    EXPECT_EQ(node->FindProperty(ID_USER_DICTIONARY_PART), nullptr);
}

// The first reading, a noun, has no translation, so the verb reading supplies one. ORIG-ID must
// then name the reading that was used, Eng(4), and not the first one.
TEST_F(TransferBase31Test, ReadingOfAnotherCategoryStandsIn) {
    dictionary.Add(Eng(4), Pol(4));
    polish->tagger.lexemes[4] = {0, ID_VERB, {}};
    std::unique_ptr<CParseTree> node(Word("run", {{Eng(2), ID_NOUN}, {Eng(4), ID_VERB}}));
    stage.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(4));
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(4));
}

// The lexeme stays Eng(1) in both rows, so ORIG-ID is the only sign of whether a translation was
// found.
TEST_F(TransferBase31Test, HintAndMissingTranslation) {
    struct Row {
        const char* name;
        bool translated;
        bool origId;
    } rows[] = {{"translation with hint 0 keeps the source", true, true},
                {"no translation gets no ORIG-ID", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The dictionary belongs to the fixture and outlives a row, so the first row's entry must
        // be cleared or the second row would find it.
        dictionary.entries.clear();
        if (row.translated) dictionary.Add(Eng(1), Pol(1));
        std::unique_ptr<CParseTree> node(Word("cat", {{Eng(1), ID_NOUN}}));
        node->AddProperty(new CSimpleProperty(ID_TRANSLATE_HINT, 0));
        stage.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetLexemeId(), Eng(1));
        EXPECT_EQ(node->FindProperty(ID_ORIG_ID) != nullptr, row.origId);
    }
}

// Three translations of one word carry the domains 3, 3 and 40. Domain 3 must be counted twice,
// once per translation, and the entry with 40 must raise no counter in the array.
TEST_F(TransferBase31Test, AutoContextCountsDomainsOfTheWord) {
    Edition31::GetEngineSettings().autoContext = true;
    dictionary.Add(Eng(1), Pol(1), 3);
    dictionary.Add(Eng(1), Pol(2), 3);
    dictionary.Add(Eng(1), Pol(3), 40);
    std::unique_ptr<CParseTree> node(Word("file", {{Eng(1), ID_NOUN}}));
    stage.TranslateLexeme(node.get(), 0, false);
    EXPECT_EQ(Edition31::g_textDomainCounts[3], 2);
    int others = 0;
    for (int i = 0; i < Edition31::kTextDomainCount; ++i)
        if (i != 3) others += Edition31::g_textDomainCounts[i];
    EXPECT_EQ(others, 0);
}

// The list holds only the further translation: Pol(1), the first entry, is left out and Pol(5)
// remains.
TEST_F(TransferBase31Test, AlternativesListedWhenAsked) {
    Edition31::GetEngineSettings().showAlternativeTranslations = true;
    dictionary.Add(Eng(1), Pol(1));
    dictionary.Add(Eng(1), Pol(5), 38);
    std::unique_ptr<CParseTree> node(Word("cat", {{Eng(1), ID_NOUN}}));
    stage.TranslateLexeme(node.get(), 0, true);
    // The cast gives null both when the property is missing and when it has another type, so the
    // one check below covers both.
    auto* list = dynamic_cast<CIdVectorProperty*>(node->FindProperty(370));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetIds(), std::vector<int>{Pol(5)});
}

// The parts come out in reverse order. From {7, 8} the last part, 8, becomes the first child with
// role PRED, and 7 follows, marked as part of a compound.
TEST_F(TransferBase31Test, CompoundUnderNounPhraseBecomesSiblingLeaves) {
    english->tagger.lexemes[7] = {0, ID_NOUN, {}};
    english->tagger.lexemes[8] = {0, ID_NOUN, {}};
    std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ));
    CParseTree* compound = Word("", {{Eng(9), ID_NOUN}}, np.get());
    compound->AddProperty(new CIdVectorProperty(ID_COMPOUND_WORD, {Eng(7), Eng(8)}));
    // The compound leaf is replaced by its parts, so the pointer to it must not be used after this
    // call.
    stage.ExpandCompoundWords(np.get());
    ASSERT_EQ(np->GetChildCount(), 2);
    EXPECT_EQ(np->GetChildren()[0]->GetLexemeId(), Eng(8));
    EXPECT_TRUE(np->GetChildren()[0]->HasSyntRole(ID_PRED));
    EXPECT_EQ(np->GetChildren()[1]->GetLexemeId(), Eng(7));
    EXPECT_NE(np->GetChildren()[1]->FindProperty(ID_PART_OF_COMPOUND_WORD), nullptr);
}

// Unlike a compound, the leaf itself stays and keeps its role but loses its lexeme, which gives
// three children. The mode decides the side on which the parts stand and whether the first of them
// gets role PRED.
TEST_F(TransferBase31Test, SharedWordPartsStandBesideTheLeaf) {
    struct Row {
        const char* name;
        int mode;
        int leafIndex;      // where the leaf stands after the expansion
        bool headHasPred;   // the first part has role PRED
    } rows[] = {{"mode 0: parts before the leaf", 0, 2, true}, {"mode 1: parts after the leaf", 1, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> np(Node(ID_NP, ID_OBJ));
        CParseTree* leaf = Word("", {{Eng(9), ID_NOUN}}, np.get());
        leaf->SetSyntRole(ID_MOD);
        // The first entry of the list is the mode, not a lexeme; the parts start at the second
        // entry and again come out with the last one first.
        leaf->AddProperty(new CIdVectorProperty(ID_SHARED_WORD, {row.mode, Eng(7), Eng(8)}));
        stage.ExpandSharedWords(np.get());
        ASSERT_EQ(np->GetChildCount(), 3);
        EXPECT_EQ(np->GetChildren()[row.leafIndex], leaf);
        EXPECT_EQ(leaf->GetLexemeId(), 0);
        EXPECT_TRUE(leaf->HasSyntRole(ID_MOD));
        // With the leaf at index 2 the parts begin at 0; with the leaf at index 0 they begin at 1.
        const int first = row.leafIndex == 0 ? 1 : 0;
        EXPECT_EQ(np->GetChildren()[first]->GetLexemeId(), Eng(8));
        EXPECT_EQ(np->GetChildren()[first]->HasSyntRole(ID_PRED), row.headHasPred);
    }
}

// The matched region covers both children, so the new phrase becomes the only child of vp. The
// verb inside that phrase takes over the tense of the old head but not its number, which reads
// back as 0.
TEST_F(TransferBase31Test, MatchedRegionWithoutParentHasItsPredReplaced) {
    std::unique_ptr<CParseTree> vp(Node(ID_VP, 0));
    CParseTree* head = Leaf(Eng(1), ID_VERB, ID_PRED, {{ID_TENSE, ID_F_PAST}, {ID_NUMBER, ID_F_PLURAL}});
    CParseTree* particle = Leaf(Eng(2), ID_PART, ID_MOD);
    vp->InsertChild(head, -1);
    vp->InsertChild(particle, -1);
    CParseTree* phrase = Node(ID_VP, ID_MOD, {Leaf(Pol(1), ID_VERB, ID_PRED), Leaf(Pol(2), ID_NOUN, ID_OBJ)});
    // Both matched nodes are gone from vp after this call, so head and particle are not used
    // again; phrase is now reached as a child of vp.
    stage.ReplaceMatchedPhrase(vp.get(), phrase, {head, particle});
    ASSERT_EQ(vp->GetChildCount(), 1);
    EXPECT_EQ(vp->GetChildren()[0], phrase);
    EXPECT_TRUE(phrase->HasSyntRole(ID_MOD));   // keeps its own role
    CParseTree* verb = phrase->GetChildren()[0];
    EXPECT_EQ(verb->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(verb->GetMorphValue(ID_NUMBER), 0);
}

// Target phrases need a phrase database on disk: the shared kit's fixture.
class ExpandPhrase31Test : public TransferBaseTest {
protected:
    Stage stage;
};

// A leaf whose lexeme names a stored phrase is replaced in its parent by a node with that phrase's
// two words. A removal mark on the leaf neither prevents the expansion nor passes to the result.
TEST_F(ExpandPhrase31Test, RemovedLeafIsExpandedToo) {
    CParseTree* phrase = CreateTreeNode(Pol(90), ID_NP, 0, nullptr);
    Word("czerwony", {{Pol(71), ID_ADJ}}, phrase)->SetSyntRole(ID_MOD);
    Word("dom", {{Pol(70), ID_NOUN}}, phrase)->SetSyntRole(ID_PRED);
    GivePhrases(*polish, {{phrase, 0x20}});
    // This has to follow GivePhrases, because the pair is not checked a second time once it has
    // been seen.
    stage.LoadRection();
    struct Row {
        const char* name;
        bool removed;
    } rows[] = {{"live leaf", false}, {"leaf marked removed", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> np(CreateTreeNode(0, ID_NP, ID_OBJ, nullptr));
        CParseTree* leaf = Word("", {{PolPhrase(1), ID_NOUN}}, np.get());
        if (row.removed) ParseTreeTools::MarkRemoved(leaf, true);
        CParseTree* result = stage.ExpandTargetPhrase(leaf);
        // Only the address of the old leaf is compared here; the node itself is not read after the
        // expansion.
        ASSERT_NE(result, leaf);
        EXPECT_EQ(np->GetChildren()[0], result);
        EXPECT_EQ(result->GetChildCount(), 2);
        EXPECT_FALSE(ParseTreeTools::IsRemoved(result));
    }
}

}  // namespace
