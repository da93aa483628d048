// Tests of the tree-phrase pass: slot idioms marked by hand in small trees,
// rebuilt in the shape of target phrases read from phrase databases on disk.
#include "TreePhrasePass.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngLanguageModule.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "PolLanguageModule.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Checks the tree-phrase pass by building small parse trees by hand and comparing shapes, lexemes
// and properties before and after. Whole-pass tests store a source and a target phrase through
// database files, link the two in an in-memory dictionary, mark sentence nodes as elements of the
// source phrase and run the pass. Other tests call one step of the pass directly, such as finding,
// slot checking, filling or structuring. The host object records what the pass asks of later
// stages, so a test can tell a moved node from a translated one. The fixture sets up the language
// pair, dictionary and option globals first and restores the globals at the end.
int Eng(int n) { return kEnglishLanguageId | kSubKindLexeme | n; }
int Pol(int n) { return kPolishLanguageId | kSubKindLexeme | n; }
// Phrase ids differ from word ids in the sub-kind bits, so Eng(1) and EngPhrase(1) are separate
// keys in the one translation map.
int EngPhrase(int n) { return kEnglishLanguageId | kSubKindPhrase | n; }
int PolPhrase(int n) { return kPolishLanguageId | kSubKindPhrase | n; }

// With a parent the node becomes its last child, so the order of the calls is the order of the
// words. With nullptr it is a root, which the caller must delete or insert into a tree.
CParseTree* Node(int lexeme, int category, int role, CParseTree* parent, const char* text = "") {
    CParseTree* node = CreateTreeNode(lexeme, category, role, parent);
    node->SetText(text);
    return node;
}

// A slot marker of a phrase: no lexeme, the text names the slot.
CParseTree* Marker(const char* text, CParseTree* parent, int category = ID_NP) {
    return Node(0, category, 0, parent, text);
}

// Appends a new form with this single attribute. Calling it twice on a node gives two forms, not
// one form with two attributes.
void SetForm(CParseTree* node, int key, int value) {
    auto* form = new CMorphForm;
    form->SetValue(key, value);
    node->GetSyntForm()->GetMorphForms().push_back(form);
}

// Marks a sentence node as the element at `position` of phrase 1.
void MarkAs(CParseTree* node, CParseTree* element, int position, int phrase = 1) {
    // The pass finds the nodes of an occurrence by this number. The gap property added below tells
    // which element of the phrase the node stands for.
    node->AddProperty(new CIntProperty(ID_PHRASE_TREE, phrase));
    // The property gets a clone of the element, so the phrase tree in the test can be deleted
    // before or after the sentence.
    auto* gap = new CGapProperty(ID_SOURCE_GAP_PHRASE, element->Clone(), nullptr, phrase);
    // Positions count the source phrase's elements from 0: in "keep <NP> in mind" the slot is 1
    // and "mind" is 3.
    gap->SetGapNumber(position);
    node->AddProperty(gap);
}

// Stops at the first node that has a property of the type. The tests use it to show that phrase
// marks and removal marks do not outlive a run.
bool HasMarkAnywhere(CParseTree* tree, int type) {
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    for (CParseTree* node : nodes)
        if (node->FindProperty(type))
            return true;
    return false;
}

// Shape of a subtree: category (roles after ':'), children in brackets.
std::string Shape(const CParseTree* node) {
    // Categories and roles share this one table, since both are ids of the same kind of constant.
    static const std::map<int, const char*> names = {
        {ID_SNT, "SNT"},   {ID_VP, "VP"},       {ID_TVP, "TVP"},   {ID_VERB, "VERB"}, {ID_AUX, "AUX"},
        {ID_NP, "NP"},     {ID_NOUN, "NOUN"},   {ID_ODS_NOUN, "ODS"}, {ID_ADJP, "ADJP"}, {ID_ADJ, "ADJ"},
        {ID_AP, "AP"},     {ID_ADV, "ADV"},     {ID_DP, "DP"},     {ID_DET1, "DET1"}, {ID_PP, "PP"},
        {ID_PREP, "PREP"}, {ID_PART, "PART"},   {ID_PRED, "PRED"}, {ID_MOD, "MOD"},   {ID_DETERM, "DETERM"},
        {ID_OBJ, "OBJ"}};
    // An id missing from the table is printed as its number, so an unexpected category shows up as
    // a readable mismatch.
    auto name = [](int id) {
        auto it = names.find(id);
        return it == names.end() ? std::to_string(id) : std::string(it->second);
    };
    std::string text = name(node->GetCategory());
    // Role 0 means no role and prints nothing. An object NP of determiner and noun gives
    // "NP:OBJ[DET1:DETERM NOUN:PRED]", while a phrase root without a role gives a bare "VP".
    if (node->GetSyntRole())
        text += ":" + name(node->GetSyntRole());
    // A leaf gets no brackets, so a phrase node that lost its children reads differently from one
    // that still has some.
    if (!node->IsLeaf()) {
        text += "[";
        for (size_t i = 0; i < node->GetChildren().size(); ++i)
            text += (i ? " " : "") + Shape(node->GetChildren()[i]);
        text += "]";
    }
    return text;
}

// The modules of the pair with phrase databases the test fills.
class EngWithPhrases : public CEngLanguageModule {
public:
    // Replaces the module's own database with whatever the test has set, which is null until
    // NewDatabases has run.
    CPhraseDatabase* GetPhrasesDatabase() const override { return phrases; }
    // Not owned. The fixture holds the database and must set this pointer again whenever it
    // replaces it.
    CPhraseDatabase* phrases = nullptr;
};
class PolWithPhrases : public CPolLanguageModule {
public:
    CPhraseDatabase* GetPhrasesDatabase() const override { return phrases; }
    CPhraseDatabase* phrases = nullptr;
};

// Answers from a map that the tests fill, so a word or phrase has a translation exactly when its
// id is a key.
class Dictionary : public CBilingualDictionary {
public:
    // Reports success without reading anything, as the entries come from the map.
    int Open(const char*, const char*) override { return 0; }
    // An id has at most one translation, so the count is 0 or 1.
    int GetTranslationCount(DWORD id, int) const override { return translations.count(static_cast<int>(id)) ? 1 : 0; }
    // The translation index is ignored, and an id without an entry gives 0.
    DWORD GetTranslation(DWORD id, int, int) const override {
        auto it = translations.find(static_cast<int>(id));
        return it == translations.end() ? 0 : static_cast<DWORD>(it->second);
    }
    // Maps full source ids to full target ids, for words and phrases alike. Whether a phrase id
    // maps to a phrase or to a word decides which way the pass goes.
    std::map<int, int> translations;
};

// Records the stage calls; the lexical transfer puts the preset target on.
class Host : public CTreePhraseHost {
public:
    CParseTree* TranslateLexeme(CParseTree* node, int presetTarget, bool) override {
        // Keeps the node pointer together with the requested target, so a test can check both
        // which source word was reused and which target word it received.
        translated.push_back({node, presetTarget});
        // Puts the preset on directly and returns the same node, so lexeme checks see the pass's
        // choice and the tree keeps its nodes.
        node->SetLexemeId(presetTarget);
        return node;
    }
    CParseTree* TranslatePhrases(CParseTree* tree) override {
        // Only counts the call and returns the tree unchanged, so a dissolved occurrence can be
        // compared with the shape it had before.
        ++phrasePasses;
        return tree;
    }
    int MakePassiveParticiple(CParseTree* node) override {
        // Records the node without inflecting it. The test of the adjective phrase checks that it
        // is the verb group.
        participles.push_back(node);
        return 0;
    }

    // Grows over the whole test, so a test that loops over rows must clear it before it checks the
    // size for one row.
    std::vector<std::pair<CParseTree*, int>> translated;
    std::vector<CParseTree*> participles;
    int phrasePasses = 0;
};

class TreePhrasePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The modules are created with plain new because the language pair takes them over, so the
        // fixture must not delete them.
        eng = new EngWithPhrases;
        pol = new PolWithPhrases;
        SetUpLanguagePair("data", eng, pol, 0);
        // Has to follow the creation of the modules, as it writes the database pointers into them.
        NewDatabases();
        g_currentDictionary = &dictionary;
        g_PhrasesOn = 1;
        // 15 sets the four low bits, 8 + 4 + 2 + 1, so the bit for tree phrases is among them.
        g_PhrasesLevel = 15;
    }
    void TearDown() override {
        // Frees the sentence while the language pair still exists. Tests that leave the pointer
        // null are fine, as deleting null does nothing.
        delete sentence;
        ReleaseLanguagePair();
        // The options are globals and would carry over into the next test, so values changed by a
        // test are put back here.
        g_PhrasesOn = 1;
        g_PhrasesLevel = 15;
    }

    // Empty phrase databases for both modules.
    void NewDatabases() {
        // The assignments destroy the previous databases, so the module pointers are set again
        // before anything can read phrases.
        sourcePhrases = std::make_unique<CPhraseDatabase>();
        targetPhrases = std::make_unique<CPhraseDatabase>();
        eng->phrases = sourcePhrases.get();
        pol->phrases = targetPhrases.get();
    }
    // Stores the trees (kept by the test for marking) with their kinds and
    // opens the database from its file, the only way its phrases can be read
    // back.
    static void Store(CPhraseDatabase& db, const std::vector<std::pair<CParseTree*, int>>& trees,
                      const char* tag) {
        // The ASSERT macros need a void function and leave just this one on failure. The calling
        // test goes on, and its own checks then fail.
        for (const auto& [tree, kind] : trees)
            ASSERT_EQ(db.AddPhrase(tree, kind), 0);
        // The tag keeps the source and target files apart, and the process id keeps test processes
        // running at the same time from overwriting each other's files.
        const std::string stem = (std::filesystem::temp_directory_path() /
                                  ("treephrase_" + std::string(tag) + "_" + std::to_string(::getpid())))
                                     .string();
        ASSERT_EQ(db.Save(stem.c_str(), tag, 1), 0);
        // Opened in memory, so the file can be removed straight afterwards and nothing stays in
        // the temporary directory.
        ASSERT_EQ(db.Open(stem.c_str(), tag, kPhraseOpenInMemory), 0);
        std::filesystem::remove(stem + ".phr");
    }
    // Source phrase 1 (kind 'G') translated by target phrase 1.
    void Idiom(CParseTree* source, CParseTree* target) {
        // Each database gets a single phrase, so both have number 1. That is the number MarkAs
        // uses by default.
        Store(*sourcePhrases, {{source, kPhraseKindG}}, "Eng");
        Store(*targetPhrases, {{target, kPhraseKindC}}, "Pol");
        // Written anew on each call. A test that wants another translation, or none, must change
        // the entry after calling Idiom.
        dictionary.translations[EngPhrase(1)] = PolPhrase(1);
    }
    // Builds a new pass for each run, so nothing kept in a pass object can link two runs.
    int Run() {
        CTreePhrasePass pass(host);
        return pass.ApplyTreePhrases(sentence);
    }

    EngWithPhrases* eng = nullptr;  // owned by the language pair
    PolWithPhrases* pol = nullptr;
    std::unique_ptr<CPhraseDatabase> sourcePhrases;
    std::unique_ptr<CPhraseDatabase> targetPhrases;
    Dictionary dictionary;
    Host host;
    // Owned by the fixture and deleted in TearDown. Tests that build a local root instead delete
    // it themselves.
    CParseTree* sentence = nullptr;
};

// "keep <NP> in mind" -> "pamiętać o <NP>" on SNT[VP[keep NP PP[in mind]]].
class KeepInMindTest : public TreePhrasePassTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the modules and databases that the idiom
        // is stored in later.
        TreePhrasePassTest::SetUp();
        // The source phrase is flat, with four elements at positions 0 to 3, whereas the sentence
        // below has "in mind" inside a PP. The marks, not the nesting, tie the two together.
        source = Node(Eng(100), ID_VP, 0, nullptr);
        CParseTree* keepWord = Node(Eng(1), ID_VERB, 0, source, "keep");
        CParseTree* slot = Marker("<NP>", source);
        CParseTree* inWord = Node(Eng(2), ID_PREP, 0, source, "in");
        CParseTree* mindWord = Node(Eng(3), ID_NOUN, 0, source, "mind");
        target = Node(Pol(100), ID_VP, 0, nullptr);
        Node(Pol(1), ID_VERB, 0, target, "pamietac");
        Node(Pol(2), ID_PREP, 0, target, "o");
        Marker("<NP>", target);
        // Of the source words only the verb has a translation, and it is the very verb of the
        // target phrase.
        dictionary.translations[Eng(1)] = Pol(1);

        sentence = Node(0, ID_SNT, 0, nullptr);
        vp = Node(Eng(1), ID_VP, ID_PRED, sentence);
        keep = Node(Eng(1), ID_VERB, ID_PRED, vp, "keep");
        // The slot is filled by this whole NP. Its determiner and noun get no marks of their own
        // and travel with it.
        object = Node(Eng(6), ID_NP, ID_OBJ, vp);
        Node(Eng(5), ID_DET1, ID_DETERM, object, "the");
        Node(Eng(6), ID_NOUN, ID_PRED, object, "plan");
        // Both words of this PP are fixed words of the idiom, so the PP has nothing left to hold
        // once the occurrence is rebuilt.
        pp = Node(Eng(2), ID_PP, ID_MOD, vp);
        in = Node(Eng(2), ID_PREP, ID_PRED, pp, "in");
        mind = Node(Eng(3), ID_NOUN, ID_MOD, pp, "mind");
        MarkAs(keep, keepWord, 0);
        MarkAs(object, slot, 1);
        MarkAs(in, inWord, 2);
        MarkAs(mind, mindWord, 3);
    }
    void TearDown() override {
        // The base class frees just the sentence, so the two phrase trees are deleted here. The
        // sentence's gap properties hold clones and do not point into them.
        delete source;
        delete target;
        TreePhrasePassTest::TearDown();
    }

    CParseTree *source = nullptr, *target = nullptr;
    CParseTree *vp = nullptr, *keep = nullptr, *object = nullptr, *pp = nullptr, *in = nullptr, *mind = nullptr;
};

TEST_F(KeepInMindTest, RebuildsTheOccurrenceInTheTargetShape) {
    Idiom(source, target);
    // A dissolved occurrence also gives 1, so it is the shape and lexeme checks below that prove
    // the rebuilding.
    EXPECT_EQ(Run(), 1);
    // The verb group of the target took the verb's place, the target
    // preposition now governs the filler, and "in mind" is gone.
    EXPECT_EQ(Shape(vp), "VP:PRED[TVP:PRED[VERB:PRED] PP:MOD[PREP:PRED NP:OBJ[DET1:DETERM NOUN:PRED]]]");
    CParseTree* tvp = vp->GetChildren()[0];
    EXPECT_EQ(tvp->GetChildren()[0]->GetLexemeId(), Pol(1));
    CParseTree* preposition = vp->GetChildren()[1]->GetChildren()[0];
    EXPECT_EQ(preposition->GetLexemeId(), Pol(2));
    EXPECT_NE(preposition->FindProperty(ID_DESTINATION_GAP_PHRASE), nullptr);
    // Compares pointers: the filler must be the original NP moved into the new PP, not a copy of
    // it.
    EXPECT_EQ(vp->GetChildren()[1]->GetChildren()[1], object);
    EXPECT_NE(object->FindProperty(ID_DESTINATION_GAP_PHRASE), nullptr);
    // The destination property holds the full phrase id, while the source property on the next
    // line holds the bare number within the source database.
    EXPECT_EQ(object->GetPropertyValue(ID_DESTINATION_PHRASE), PolPhrase(1));
    EXPECT_EQ(object->GetPropertyValue(ID_SOURCE_PHRASE), 1);
    EXPECT_FALSE(HasMarkAnywhere(sentence, ID_PHRASE_TREE));
    EXPECT_FALSE(HasMarkAnywhere(sentence, ID_REMOVE_MARK));
    // The word-by-word phrase pass is requested for dissolved occurrences, so a successful rebuild
    // must not trigger it.
    EXPECT_EQ(host.phrasePasses, 0);
}

TEST_F(KeepInMindTest, SourcePrepositionOfTheFillerTakesTheTargetPreposition) {
    Idiom(source, target);
    // The filler already stands in a PP: its preposition is translated.
    CParseTree* around = Node(Eng(7), ID_PP, ID_MOD, nullptr);
    CParseTree* on = Node(Eng(7), ID_PREP, ID_PRED, around, "on");
    // The false keeps the replaced NP alive, because it goes into the new PP on the next line,
    // after the preposition.
    vp->ReplaceChild(object, around, false);
    around->InsertChild(object);
    EXPECT_EQ(Run(), 1);
    // A single call to the host shows that "on" received the target preposition and that no other
    // source word was sent for translation.
    ASSERT_EQ(host.translated.size(), 1u);
    EXPECT_EQ(host.translated[0].first, on);
    EXPECT_EQ(host.translated[0].second, Pol(2));
    EXPECT_NE(on->FindProperty(ID_DESTINATION_GAP_PHRASE), nullptr);
    // The same shape as in the plain case: the PP already around the filler is reused, and no
    // second one is wrapped round it.
    EXPECT_EQ(Shape(vp), "VP:PRED[TVP:PRED[VERB:PRED] PP:MOD[PREP:PRED NP:OBJ[DET1:DETERM NOUN:PRED]]]");
}

// A pass that is switched off must not even dissolve the occurrence, so the marks have to survive
// as well as the shape.
TEST_F(KeepInMindTest, OptionsOffChangeNothing) {
    Idiom(source, target);
    struct Row {
        const char* name;
        int on;
        // 7 is 4 + 2 + 1 and lacks the bit 8 that 15 contains, which is the one this pass needs.
        int level;
    } rows[] = {{"phrases off", 0, 15}, {"no tree-phrase bit", 1, 7}};
    const std::string before = Shape(sentence);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_PhrasesOn = row.on;
        g_PhrasesLevel = row.level;
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Shape(sentence), before);
        EXPECT_TRUE(keep->FindProperty(ID_PHRASE_TREE));
        EXPECT_EQ(host.phrasePasses, 0);
    }
    CParseTree* none = nullptr;
    // The options go back on before the null tree is passed, so that the null tree and not a
    // switched-off option gives the 0.
    g_PhrasesOn = 1;
    g_PhrasesLevel = 15;
    EXPECT_EQ(CTreePhrasePass(host).ApplyTreePhrases(none), 0);
}

// Each row breaks the idiom in one way: its dictionary entry is missing, its source has a slot
// that no sentence node fills, or its entry leads to a word id instead of a phrase id.
TEST_F(KeepInMindTest, OccurrenceThatCannotBeRebuiltIsDissolved) {
    struct Row {
        const char* name;
        bool translated;
        bool secondSlot;
        bool targetIsWord;
    } rows[] = {
        {"no translation of the idiom", false, false, false},
        {"a required slot left empty", true, true, false},
        {"idiom translated by a single word", true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The extra marker must be in the source tree before Idiom stores it, or the database
        // would hold the phrase without the second slot.
        if (row.secondSlot)
            Marker("<NP2>", source);
        // Idiom adds a phrase on each call. Without fresh databases the later rows would find
        // several phrases, and number 1 might not be the row's own.
        NewDatabases();
        Idiom(source, target);
        // Idiom has just written the entry again, so this row's change has to come after it and
        // cannot leak into the next row.
        if (!row.translated)
            dictionary.translations.erase(EngPhrase(1));
        if (row.targetIsWord)
            dictionary.translations[EngPhrase(1)] = Pol(9);
        host.phrasePasses = 0;
        const std::string before = Shape(sentence);
        // The occurrence counts as handled although no word was changed.
        EXPECT_EQ(Run(), 1);
        // The words stay as they were, for the word-by-word phrase pass.
        EXPECT_EQ(Shape(sentence), before);
        EXPECT_FALSE(HasMarkAnywhere(sentence, ID_PHRASE_TREE));
        // The count was set to 0 for this row, so 1 means that the dissolved occurrence led to
        // exactly one request for the word phrase pass.
        EXPECT_EQ(host.phrasePasses, 1);
        // Marks back for the next row.
        for (CParseTree* node : {keep, object, in, mind})
            node->AddProperty(new CIntProperty(ID_PHRASE_TREE, 1));
        // Takes the extra marker off again, so the next row starts from the four original
        // elements.
        if (row.secondSlot)
            source->RemoveChildAt(source->GetChildCount() - 1, true);
    }
}

// Both occurrences carry phrase number 1. The finder lists a number as done once it has returned
// it, so one run rebuilds one occurrence of an idiom.
TEST_F(KeepInMindTest, SecondOccurrenceOfTheSameIdiomStaysWordByWord) {
    Idiom(source, target);
    // A second "keep NP in mind" in the same sentence.
    CParseTree* vp2 = Node(Eng(1), ID_VP, ID_MOD, sentence);
    CParseTree* keep2 = Node(Eng(1), ID_VERB, ID_PRED, vp2, "keep");
    CParseTree* object2 = Node(Eng(8), ID_NP, ID_OBJ, vp2, "it");
    CParseTree* in2 = Node(Eng(2), ID_PREP, ID_MOD, vp2, "in");
    CParseTree* mind2 = Node(Eng(3), ID_NOUN, ID_MOD, vp2, "mind");
    // The elements come from the same source phrase with the same positions 0 to 3, so nothing in
    // these marks tells the second occurrence from the first.
    MarkAs(keep2, source->GetChildren()[0], 0);
    MarkAs(object2, source->GetChildren()[1], 1);
    MarkAs(in2, source->GetChildren()[2], 2);
    MarkAs(mind2, source->GetChildren()[3], 3);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Shape(vp), "VP:PRED[TVP:PRED[VERB:PRED] PP:MOD[PREP:PRED NP:OBJ[DET1:DETERM NOUN:PRED]]]");
    // This VP keeps its four children and roles, with "in" and "mind" directly under it as they
    // were built.
    EXPECT_EQ(Shape(vp2), "VP:MOD[VERB:PRED NP:OBJ PREP:MOD NOUN:MOD]");
    EXPECT_EQ(keep2->GetLexemeId(), Eng(1));
    // The marks of the untouched occurrence must go too, so that its words count as free again.
    EXPECT_FALSE(HasMarkAnywhere(sentence, ID_PHRASE_TREE));
}

TEST_F(TreePhrasePassTest, OneWordTargetTakesTheFillerOfItsCategory) {
    // "kick the bucket" -> one verb.
    CParseTree* source = Node(Eng(100), ID_VP, 0, nullptr);
    CParseTree* kickWord = Node(Eng(1), ID_VERB, 0, source, "kick");
    CParseTree* theWord = Node(Eng(2), ID_DET1, 0, source, "the");
    CParseTree* bucketWord = Node(Eng(3), ID_NOUN, 0, source, "bucket");
    // The target phrase is a single leaf, so there are no child elements to fill and the root
    // itself is the target word.
    CParseTree* target = Node(Pol(9), ID_VERB, 0, nullptr, "umrzec");
    Idiom(source, target);
    sentence = Node(0, ID_SNT, 0, nullptr);
    CParseTree* vp = Node(Eng(1), ID_VP, ID_PRED, sentence);
    CParseTree* object = Node(Eng(3), ID_NP, ID_OBJ, vp);
    CParseTree* the = Node(Eng(2), ID_DET1, ID_DETERM, object, "the");
    CParseTree* bucket = Node(Eng(3), ID_NOUN, ID_PRED, object, "bucket");
    CParseTree* kick = Node(Eng(1), ID_VERB, ID_PRED, nullptr, "kick");
    // The object was created first, so the verb is inserted at index 0 to give the word order
    // "kick the bucket".
    vp->InsertChild(kick, 0);
    MarkAs(kick, kickWord, 0);
    MarkAs(the, theWord, 1);
    MarkAs(bucket, bucketWord, 2);
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(host.translated.size(), 1u);
    // The verb is chosen because its category equals the target's, and it receives the target
    // lexeme through the host.
    EXPECT_EQ(host.translated[0].first, kick);
    EXPECT_EQ(host.translated[0].second, Pol(9));
    // "the" and "bucket" find no target word and are removed, and the NP left empty goes with
    // them.
    EXPECT_EQ(Shape(vp), "VP:PRED[VERB:PRED]");
    EXPECT_EQ(kick->GetPropertyValue(ID_DESTINATION_PHRASE), PolPhrase(1));
    delete source;
    delete target;
}

TEST_F(TreePhrasePassTest, FixedTargetWordGoesNextToThePlacedFiller) {
    // "<NP> up" -> "<NP> no": the particle cannot take the source word.
    CParseTree* source = Node(Eng(100), ID_VP, 0, nullptr);
    CParseTree* slot = Marker("<NP>", source);
    CParseTree* upWord = Node(Eng(7), ID_PART, 0, source, "up");
    CParseTree* target = Node(Pol(100), ID_VP, 0, nullptr);
    Marker("<NP>", target);
    Node(Pol(7), ID_PART, 0, target, "no");
    Idiom(source, target);
    // The particle's own translation is Pol(8), not the Pol(7) of the target phrase, so the two
    // words cannot be paired by translation.
    dictionary.translations[Eng(7)] = Pol(8);
    sentence = Node(0, ID_SNT, 0, nullptr);
    CParseTree* vp = Node(Eng(1), ID_VP, ID_PRED, sentence);
    // This verb is outside the idiom and carries no mark, so it has to stay where it is.
    Node(Eng(1), ID_VERB, ID_PRED, vp, "go");
    CParseTree* object = Node(Eng(6), ID_NP, ID_OBJ, vp, "it");
    CParseTree* up = Node(Eng(7), ID_PART, ID_MOD, vp, "up");
    MarkAs(object, slot, 0);
    MarkAs(up, upWord, 1);
    EXPECT_EQ(Run(), 1);
    // This is also the shape before the run, so the lexeme on the next line is what shows that the
    // particle was exchanged.
    EXPECT_EQ(Shape(vp), "VP:PRED[VERB:PRED NP:OBJ PART:MOD]");
    EXPECT_EQ(vp->GetChildren()[2]->GetLexemeId(), Pol(7));
    // No host call means that the target particle came in from the phrase and "up" was not turned
    // into it.
    EXPECT_TRUE(host.translated.empty());
    delete source;
    delete target;
}

TEST_F(TreePhrasePassTest, OpenWordGoesToTheFirstTargetWordThatMayTakeIt) {
    struct Row {
        const char* name;
        // The target words get Pol(1), Pol(2) and so on in this order. With a negation first and
        // an adverb second, a plain adverb passes over Pol(1) and takes Pol(2).
        std::vector<int> targets;
        int fillerCategory;
        int expectedTarget;  // 0: the filler finds no place and goes
    } rows[] = {
        {"particle takes nothing", {ID_PART}, ID_ADV, 0},
        {"negation takes a negation", {ID_NEG_ADV}, ID_NEG_ADV, Pol(1)},
        {"negation refuses another adverb", {ID_NEG_ADV, ID_ADV}, ID_ADV, Pol(2)},
        {"first open word wins", {ID_ADV, ID_ADV}, ID_ADV, Pol(1)},
    };
    // The filler's translation equals none of the target words, so the category alone has to
    // decide the place.
    dictionary.translations[Eng(5)] = Pol(50);
    CParseTree* element = Node(Eng(5), ID_ADV, 0, nullptr, "not");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.translated.clear();
        CParseTree* phrase = Node(Pol(100), ID_VP, 0, nullptr);
        int n = 1;
        for (int category : row.targets)
            Node(Pol(n++), category, 0, phrase, "w");
        CParseTree* root = Node(0, ID_SNT, 0, nullptr);
        CParseTree* filler = Node(Eng(5), row.fillerCategory, ID_MOD, root, "not");
        MarkAs(filler, element, 0);
        std::vector<CParseTree*> fillers = {filler};
        // One entry per child of the target phrase, null while the place is free. Filling stores
        // the node that took the place.
        std::vector<CParseTree*> slots(row.targets.size(), nullptr);
        // The last two arguments are the bare source phrase number and the full id of the target
        // phrase.
        CTreePhrasePass(host).FillTargetPhrase(phrase, fillers, slots, 1, PolPhrase(1));
        if (row.expectedTarget) {
            ASSERT_EQ(host.translated.size(), 1u);
            EXPECT_EQ(host.translated[0].second, row.expectedTarget);
            // A placed filler loses its phrase mark, so it is no longer seen as an open element.
            EXPECT_FALSE(filler->FindProperty(ID_PHRASE_TREE));
        } else {
            EXPECT_TRUE(host.translated.empty());
            // Filling just marks the leftover word for removal. The node is still in the tree at
            // this point, so it can be examined here.
            EXPECT_TRUE(filler->FindProperty(ID_REMOVE_MARK));
        }
        delete root;
        delete phrase;
    }
    delete element;
}

TEST_F(TreePhrasePassTest, InnerFillerGivesWayToItsHeadWord) {
    // Differs from the target word Pol(3), so the match cannot come from the translation.
    dictionary.translations[Eng(3)] = Pol(50);
    CParseTree* element = Node(Eng(3), ID_NOUN, 0, nullptr, "cat");
    CParseTree* phrase = Node(Pol(100), ID_VP, 0, nullptr);
    CParseTree* word = Node(Pol(3), ID_ADJ, 0, phrase, "dobry");
    // Gives the target word a form that the source noun lacks, so its presence on the noun
    // afterwards proves that it was taken over.
    SetForm(word, ID_GENDER, ID_F_MASC);
    sentence = Node(0, ID_SNT, 0, nullptr);
    CParseTree* object = Node(Eng(3), ID_NP, ID_OBJ, sentence);
    Node(Eng(2), ID_DET1, ID_DETERM, object, "the");
    CParseTree* cat = Node(Eng(3), ID_NOUN, ID_PRED, object, "cat");
    // The mark is on the NP although the element is a noun, so the pass has to go down to the head
    // word inside it.
    MarkAs(object, element, 0);
    std::vector<CParseTree*> fillers = {object};
    std::vector<CParseTree*> slots(1, nullptr);
    CTreePhrasePass(host).FillTargetPhrase(phrase, fillers, slots, 1, PolPhrase(1));
    // The noun took the phrase's place and role and the adjective's lexeme;
    // noun and adjective are unrelated, so it also has the adjective's forms.
    ASSERT_EQ(sentence->GetChildren().size(), 1u);
    EXPECT_EQ(sentence->GetChildren()[0], cat);
    EXPECT_EQ(cat->GetSyntRole(), ID_OBJ);
    ASSERT_EQ(host.translated.size(), 1u);
    EXPECT_EQ(host.translated[0].second, Pol(3));
    EXPECT_TRUE(cat->HasMorphValue(ID_GENDER, ID_F_MASC));
    // The place records the noun that finally stands in the tree, not the NP that was passed in as
    // the filler.
    EXPECT_EQ(slots[0], cat);
    delete phrase;
    delete element;
}

TEST_F(TreePhrasePassTest, VerbGroupUnderAnAdjectivePhraseBecomesAPassiveParticiple) {
    dictionary.translations[Eng(1)] = Pol(50);
    CParseTree* element = Node(Eng(1), ID_VERB, 0, nullptr, "broken");
    CParseTree* phrase = Node(Pol(100), ID_VP, 0, nullptr);
    // The whole group is one child of the phrase, so a single slot entry covers both of its words.
    CParseTree* group = Node(Pol(1), ID_TVP, 0, phrase);
    Node(Pol(1), ID_VERB, ID_PRED, group, "zepsuc");
    Node(Pol(2), ID_PART, ID_MOD, group, "sie");
    sentence = Node(0, ID_SNT, 0, nullptr);
    CParseTree* adjective = Node(Eng(1), ID_ADJP, ID_MOD, sentence);
    CParseTree* verb = Node(Eng(1), ID_VERB, ID_PRED, adjective, "broken");
    MarkAs(verb, element, 0);
    std::vector<CParseTree*> fillers = {verb};
    std::vector<CParseTree*> slots(1, nullptr);
    CTreePhrasePass(host).FillTargetPhrase(phrase, fillers, slots, 1, PolPhrase(1));
    // The group replaces the source verb and takes its role, and its particle is dropped in the
    // passive participle.
    EXPECT_EQ(Shape(adjective), "ADJP:MOD[TVP:PRED[VERB:PRED]]");
    // The host must receive the group node itself, once.
    EXPECT_EQ(host.participles, std::vector<CParseTree*>{group});
    // The group was moved out of the phrase rather than copied, so deleting the phrase below does
    // not free a node of the sentence.
    EXPECT_TRUE(phrase->IsLeaf());
    delete phrase;
    delete element;
}

TEST_F(TreePhrasePassTest, StructureGivesTheTargetWordsTheirPhrases) {
    struct Word {
        int category;
        // Key 0 stands for no form at all, so a plain word needs just its category.
        int key = 0;
        int value = 0;
        bool marker = false;
    };
    struct Row {
        const char* name;
        std::vector<Word> words;
        // For adjective and noun, the noun gets an NP, the adjective an ADJP, and the ADJP then
        // joins the NP as MOD. A leading preposition instead takes the finished NP into a PP.
        const char* shape;
    } rows[] = {
        {"noun", {{ID_NOUN}}, "VP[NP[NOUN:PRED]]"},
        {"adjective joins the noun", {{ID_ADJ}, {ID_NOUN}}, "VP[NP[ADJP:MOD[ADJ:PRED] NOUN:PRED]]"},
        {"determiner joins in the second round", {{ID_DET1}, {ID_NOUN}}, "VP[NP[DP:DETERM[DET1:PRED] NOUN:PRED]]"},
        {"preposition before a noun", {{ID_PREP}, {ID_NOUN}}, "VP[PP[PREP:PRED NP:MOD[NOUN:PRED]]]"},
        {"auxiliary before a verb", {{ID_AUX}, {ID_VERB}}, "VP[AUX TVP[VERB:PRED]]"},
        {"verbal noun alone", {{ID_ODS_NOUN}}, "VP[ODS]"},
        {"verbal noun before an auxiliary", {{ID_ODS_NOUN}, {ID_AUX}}, "VP[NP[ODS:PRED] TVP[AUX:PRED]]"},
        {"adverb", {{ID_ADV}}, "VP[AP[ADV:PRED]]"},
        {"question adverb", {{ID_ADV, ID_WH, ID_F_WH_Y}}, "VP[ADV]"},
        {"slot markers are skipped", {{ID_NOUN, 0, 0, true}}, "VP[NOUN]"},
        {"reflexive particle joins the verb", {{ID_VERB, ID_REFL, ID_F_REFL_Y}, {ID_PART}},
         "VP[TVP[TVP:PRED PART:MOD]]"},
    };
    CTreePhrasePass pass(host);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* phrase = Node(Pol(100), ID_VP, 0, nullptr);
        int n = 1;
        for (const Word& word : row.words) {
            // Markers have no lexeme and do not advance the counter.
            CParseTree* node = word.marker ? Marker("<x>", phrase, word.category)
                                           : Node(Pol(n++), word.category, 0, phrase, "w");
            if (word.key)
                SetForm(node, word.key, word.value);
        }
        // Restructures the phrase in place, so the same root is printed afterwards.
        pass.StructureTargetPhrase(phrase);
        EXPECT_EQ(Shape(phrase), row.shape);
        delete phrase;
    }
}

TEST_F(TreePhrasePassTest, SlotCheckCountsRequiredAndOptionalSlots) {
    struct Row {
        const char* name;
        std::vector<const char*> markers;
        int filled;
        bool accepted;
    } rows[] = {
        {"every slot filled", {"<NP>", "<PP>"}, 2, true},
        {"a required slot empty", {"<NP>", "<PP>"}, 1, false},
        {"optional slot empty", {"<NP>", "<.>"}, 1, true},
        {"optional by plus", {"<NP>", "<ADV+>"}, 1, true},
        {"more fillers than slots", {"<NP>"}, 2, false},
        {"marker with ! is no slot", {"<NP>", "<!x>"}, 1, true},
    };
    CTreePhrasePass pass(host);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* phrase = Node(Eng(100), ID_VP, 0, nullptr);
        // The fixed word is child 0, which puts the first marker at index 1.
        CParseTree* word = Node(Eng(1), ID_VERB, 0, phrase, "take");
        for (const char* text : row.markers)
            Marker(text, phrase);
        std::vector<CParseTree*> occurrence;
        // The fixed word is in the occurrence but must not count as a slot filler: with two
        // required slots and one filler there are two nodes, and the row still expects a refusal.
        CParseTree* fixed = Node(Eng(1), ID_VERB, 0, nullptr);
        MarkAs(fixed, word, 0);
        occurrence.push_back(fixed);
        for (int i = 0; i < row.filled; ++i) {
            CParseTree* filler = Node(Eng(9), ID_NP, 0, nullptr);
            // The element is the first marker for each filler, and the positions 1, 2 and so on
            // keep them distinct.
            MarkAs(filler, phrase->GetChildren()[1], i + 1);
            occurrence.push_back(filler);
        }
        // With "<NP>" and "<.>" one filler is enough, since the second slot is optional. With
        // "<NP>" and "<!x>" one is enough because the second marker is not counted.
        EXPECT_EQ(pass.CheckTreePhraseSlots(phrase, occurrence), row.accepted);
        for (CParseTree* node : occurrence)
            delete node;
        delete phrase;
    }
}

TEST_F(TreePhrasePassTest, FindingSkipsOtherKindsRemovedNodesAndNodesInsideTheOccurrence) {
    // Phrase 1 of kind C, phrase 2 of kind G.
    CParseTree* c = Node(Eng(101), ID_NP, 0, nullptr);
    Node(Eng(2), ID_NOUN, 0, c, "tea");
    CParseTree* g = Node(Eng(100), ID_VP, 0, nullptr);
    Node(Eng(1), ID_VERB, 0, g, "take");
    Marker("<NP>", g);
    Store(*sourcePhrases, {{c, kPhraseKindC}, {g, kPhraseKindG}}, "Eng");
    // The database numbers its phrases in its own index order.
    const int gNumber = sourcePhrases->GetPhraseFlags(1) == kPhraseKindG ? 1 : 2;
    // Two phrases have the numbers 1 and 2, so 3 minus one of them gives the other.
    const int cNumber = 3 - gNumber;
    sentence = Node(0, ID_SNT, 0, nullptr);
    // Stands first in the sentence, so the finder meets a phrase of the wrong kind before the one
    // it should return.
    Node(Eng(2), ID_NOUN, 0, sentence, "tea")->AddProperty(new CIntProperty(ID_PHRASE_TREE, cNumber));
    CParseTree* removed = Node(Eng(1), ID_VERB, 0, sentence, "take");
    removed->AddProperty(new CIntProperty(ID_PHRASE_TREE, gNumber));
    // Has the right phrase number, but a node already marked for removal must not start or join an
    // occurrence.
    removed->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    CParseTree* take = Node(Eng(1), ID_VERB, 0, sentence, "take");
    CParseTree* object = Node(Eng(3), ID_NP, 0, sentence);
    CParseTree* inner = Node(Eng(3), ID_NOUN, 0, object, "tea");
    MarkAs(take, g->GetChildren()[0], 0, gNumber);
    MarkAs(object, g->GetChildren()[1], 1, gNumber);
    // Carries the right number too, but it lies inside the object, which is already part of the
    // occurrence.
    inner->AddProperty(new CIntProperty(ID_PHRASE_TREE, gNumber));
    CTreePhrasePass pass(host);
    std::vector<int> done;
    std::vector<CParseTree*> occurrence;
    EXPECT_EQ(pass.FindNextTreePhrase(sentence, occurrence, done), gNumber);
    EXPECT_EQ(occurrence, (std::vector<CParseTree*>{take, object}));
    // The number of the kind C phrase is not listed, as it was skipped and not handled.
    EXPECT_EQ(done, std::vector<int>{gNumber});
    occurrence.clear();
    // The nodes still carry their marks, so it is the list of finished numbers that ends the
    // search.
    EXPECT_EQ(pass.FindNextTreePhrase(sentence, occurrence, done), 0);
    EXPECT_TRUE(occurrence.empty());
    delete c;
    delete g;
}

TEST_F(TreePhrasePassTest, OrderingDropsNullsAndKeepsTheFirstOfEqualPositions) {
    CParseTree* element = Node(Eng(1), ID_VERB, 0, nullptr);
    CParseTree* a = Node(Eng(1), ID_VERB, 0, nullptr);
    CParseTree* b = Node(Eng(2), ID_VERB, 0, nullptr);
    CParseTree* c = Node(Eng(3), ID_VERB, 0, nullptr);
    // The input positions are 2, 0 and 2. The sorted result is b, then a, then c: nodes with equal
    // positions both stay, in the order they were given.
    MarkAs(a, element, 2);
    MarkAs(b, element, 0);
    MarkAs(c, element, 2);
    std::vector<CParseTree*> fillers;
    CTreePhrasePass(host).OrderByGapPosition({a, nullptr, b, c}, fillers);
    EXPECT_EQ(fillers, (std::vector<CParseTree*>{b, a, c}));
    for (CParseTree* node : {element, a, b, c})
        delete node;
}

TEST_F(TreePhrasePassTest, RemovingPhraseMarksKeepsOtherPhrases) {
    CParseTree* root = Node(0, ID_SNT, 0, nullptr);
    CParseTree* child = Node(Eng(1), ID_VERB, 0, root);
    root->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
    child->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
    child->AddProperty(new CIntProperty(ID_PHRASE_TREE, 4));
    // The child holds the marks 3, 4 and 3, so removal must not stop at the first match and must
    // leave the 4 between them.
    child->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
    CTreePhrasePass::RemovePhraseMarks(root, 3);
    EXPECT_EQ(root->FindProperty(ID_PHRASE_TREE), nullptr);
    EXPECT_EQ(child->FindPropertyWithValue(ID_PHRASE_TREE, 3), nullptr);
    EXPECT_NE(child->FindPropertyWithValue(ID_PHRASE_TREE, 4), nullptr);
    delete root;
}

} // namespace
