// Tests of the phrase transfer: phrase nodes replaced by a target word or a
// target phrase, and leaves of target phrase ids expanded into the phrase.
#include "PhraseTransfer.h"

#include "ParseTreeTools.h"
#include "fixtures/transfer/PhraseTransferTestKit.h"

#include <gtest/gtest.h>

using namespace phrasekit;

namespace {

// Checks phrase nodes of a source sentence, which are recognised by an ID_PHRASE_TREE mark. Each
// test enters a translation for a phrase id in the dictionary, builds a sentence around the
// phrase, runs the stage and inspects the node that carried the mark.
class PhraseTransferNodeTest : public PhraseTransferTest {
protected:
    void SetUp() override {
        // The base set-up comes first and InstallPhrases last, after all phrases have been added
        // to both collections. Tests that need another phrase should add it in between.
        PhraseTransferTest::SetUp();
        source.Add(Phrase(ID_NP, {{"hot", EngLex(10), ID_ADJ}, {"dog", EngLex(11), ID_NOUN}}), kPhraseKindC);
        // The only source phrase here of kPhraseKindG; the first test relies on that kind being
        // skipped by this stage.
        source.Add(Phrase(ID_VP, {{"take", EngLex(20), ID_VERB}, {"back", EngLex(21), ID_ADV}}), kPhraseKindG);
        source.Add(Phrase(ID_NP, {{"red", EngLex(40), ID_ADJ}, {"tape", EngLex(41), ID_NOUN}}), kPhraseKindC);
        source.Add(Phrase(ID_NP, {{"old", EngLex(42), ID_ADJ}, {"trousers", EngLex(43), ID_NOUN}}), kPhraseKindC);
        target.Add(Phrase(ID_NP, {{"goracy", PolLex(10), ID_ADJ}, {"pies", PolLex(11), ID_NOUN}}), kPhraseKindC);
        // A kPhraseKindH target, which ends up as plain text in the node instead of as a subtree.
        target.Add(Phrase(ID_NP, {{"biurokracja", PolLex(12), ID_NOUN}}), kPhraseKindH);
        // The plural sits on the root of the phrase, and the number test needs it there to show
        // that such a phrase does not take over a singular.
        target.Add(Phrase(ID_NP, {{"stare", PolLex(22), ID_ADJ}, {"spodnie", PolLex(23), ID_NOUN}},
                          {{ID_NUMBER, ID_F_PLURAL}}),
                   kPhraseKindC);
        InstallPhrases();
    }
    // SNT [NP marked with the phrase: the words, with "stand" before or
    // after them when asked], "." ; returns the NP.
    CParseTree* Sentence(const char* first, const char* second, int mark, int extraAt = -1) {
        // The fixture's tree pointer is simply overwritten, so a test that calls this in a loop
        // deletes the old tree first.
        tree = Node(nullptr, ID_SNT, 0, nullptr, 0);
        CParseTree* np = Node(tree, ID_NP);
        // With the default of -1 neither this branch nor the one below runs, and extra keeps the
        // value it had before the call.
        if (extraAt == 0)
            extra = Node(np, ID_NOUN, EngLex(12), "stand", ID_MOD);
        // Both words get the same lexeme id whatever their text, so a phrase such as "red tape"
        // can only be matched to its node by the words' text. They carry the mark as well, while
        // "stand" does not, which is how the words of the phrase differ from the others in the
        // constituent.
        for (const char* text : {first, second})
            Node(np, ID_NOUN, EngLex(11), text)->AddProperty(new CIntProperty(ID_PHRASE_TREE, mark));
        if (extraAt == 1)
            extra = Node(np, ID_NOUN, EngLex(12), "stand", ID_MOD);
        np->AddProperty(new CIntProperty(ID_PHRASE_TREE, mark));
        Node(tree, ID_TER_DELIM, ID_PERIOD, ".");
        return np;
    }
    CParseTree* extra = nullptr;
};

// A phrase of kPhraseKindG must pass through untouched even though a translation exists. The
// children, the mark and the absence of a source phrase property are all checked, and no lexeme
// may have been asked for.
TEST_F(PhraseTransferNodeTest, TreePhraseNodeIsLeftToTheTreePhrasePass) {
    const int number = source.Number("take back");
    // The translation is entered under the bare number and under the full phrase id, so the node
    // cannot be left alone merely because a look-up failed.
    dictionary.translations[number] = PolLex(99);
    dictionary.translations[kEng | kSubKindPhrase | number] = PolLex(99);
    CParseTree* vp = Sentence("take", "back", number);
    EXPECT_EQ(stage.TranslatePhraseNode(tree), tree);
    EXPECT_EQ(vp->GetChildCount(), 2);
    EXPECT_EQ(vp->FindProperty(ID_SOURCE_PHRASE), nullptr);
    EXPECT_EQ(vp->GetPropertyValue(ID_PHRASE_TREE), number);
    EXPECT_TRUE(stage.lexemeCalls.empty());
}

// When the translation is a single word, the marked node itself becomes that word and a new node
// takes its place in the sentence. For "hot dog stand" the result is a noun phrase with the
// translated node and "stand" as children, in the order of the source.
TEST_F(PhraseTransferNodeTest, TargetWordKeepsTheOtherWordsOfTheConstituent) {
    struct Row {
        const char* name;
        int extraAt;
        bool wordFirst;
    } rows[] = {{"phrase words first", 1, true}, {"phrase words last", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Frees the sentence of the previous row, since Sentence will overwrite the pointer.
        delete tree;
        dictionary.translations[SourceId("hot dog")] = PolLex(50);
        // Cleared so that the comparison at the end of the loop sees the calls of this row only.
        stage.lexemeCalls.clear();
        CParseTree* np = Sentence("hot", "dog", SourceId("hot dog"), row.extraAt);
        CParseTree* result = stage.TranslatePhraseNode(np);
        // An ASSERT, because the checks below take result and np to be two different nodes.
        ASSERT_NE(result, np);
        EXPECT_EQ(tree->GetChildren()[0], result);
        // The constituent's own category, headed by the translation, so that
        // the other words agree with it.
        EXPECT_EQ(result->GetCategory(), ID_NP);
        EXPECT_TRUE(np->HasSyntRole(ID_PRED));
        const std::vector<CParseTree*> expected =
            row.wordFirst ? std::vector<CParseTree*>{np, extra} : std::vector<CParseTree*>{extra, np};
        EXPECT_EQ(result->GetChildren(), expected);
        EXPECT_EQ(np->GetLexemeId(), PolLex(50));
        EXPECT_EQ(np->GetPropertyValue(ID_SOURCE_PHRASE), SourceId("hot dog"));
        EXPECT_EQ(np->FindProperty(ID_PHRASE_TREE), nullptr);
        EXPECT_EQ(stage.lexemeCalls, std::vector<int>{PolLex(50)});
    }
}

// When the translation is a phrase, the node stays where it is and only its children change. If
// the node has the category of the phrase root, the words of the phrase become its direct
// children, otherwise the root is put in as one child. That gives three children in the first row
// and two in the second, with "stand" kept last in both.
TEST_F(PhraseTransferNodeTest, TargetPhraseTakesThePlaceOfThePhraseWords) {
    struct Row {
        const char* name;
        int nodeCategory;
        std::vector<std::string> children;
    } rows[] = {{"same category: the phrase's words", ID_NP, {"goracy", "pies", "stand"}},
                {"other category: the phrase root", ID_NOUN, {"goracy pies", "stand"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete tree;
        dictionary.translations[SourceId("hot dog")] = TargetId("goracy pies");
        CParseTree* np = Sentence("hot", "dog", SourceId("hot dog"), 1);
        // Sentence makes a noun phrase, so the category is changed afterwards to produce the row
        // where node and phrase root differ.
        np->SetCategory(row.nodeCategory);
        EXPECT_EQ(stage.TranslatePhraseNode(tree), tree);
        EXPECT_EQ(tree->GetChildren()[0], np);
        EXPECT_EQ(ChildTexts(np), row.children);
        EXPECT_EQ(np->GetLexemeId(), TargetId("goracy pies"));
        EXPECT_EQ(np->GetPropertyValue(ID_SOURCE_PHRASE), SourceId("hot dog"));
        EXPECT_EQ(np->GetPropertyValue(ID_DESTINATION_PHRASE), TargetId("goracy pies"));
        EXPECT_EQ(np->GetPropertyValue(ID_ORIG_ID), SourceId("hot dog"));
        EXPECT_EQ(np->FindProperty(ID_PHRASE_TREE), nullptr);
        // The target phrase id is put on the first leaf as well as on the node, so it can also be
        // found from the words.
        CParseTree* first = ParseTreeTools::FindFirstLeaf(np);
        EXPECT_EQ(first->GetPropertyValue(ID_DESTINATION_PHRASE), TargetId("goracy pies"));
        EXPECT_TRUE(stage.lexemeCalls.empty());
    }
}

// A phrase root without a number of its own takes the singular of the node, and a root marked
// plural keeps its plural.
TEST_F(PhraseTransferNodeTest, TargetPhraseTakesTheNodesNumberUnlessPlural) {
    struct Row {
        const char* name;
        const char* source;
        const char* target;
        int expected;
    } rows[] = {{"phrase takes the node's number", "hot dog", "goracy pies", ID_F_SING},
                {"plural phrase stays plural", "old trousers", "stare spodnie", ID_F_PLURAL}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete tree;
        dictionary.translations[SourceId(row.source)] = TargetId(row.target);
        const std::string words(row.source);
        // Splits at the first space: for "hot dog" the space is at 3, so the parts are characters
        // 0 to 2 and everything from 4 on. The phrases in the table must have exactly two words.
        const std::string first = words.substr(0, words.find(' ')), second = words.substr(words.find(' ') + 1);
        CParseTree* np = Sentence(first.c_str(), second.c_str(), SourceId(row.source));
        np->SetCategory(ID_NOUN);  // the phrase root stays a child of the node
        np->SetMorphValue(ID_NUMBER, ID_F_SING);
        stage.TranslatePhraseNode(tree);
        // An ASSERT, because the next line reads the first child without a check of its own.
        ASSERT_EQ(np->GetChildCount(), 1);
        EXPECT_EQ(np->GetChildren()[0]->GetMorphValue(ID_NUMBER), row.expected);
    }
}

// The node loses its children and its lexeme id becomes 0, so the text is all that is left to
// print. The target phrase id is still recorded as a property.
TEST_F(PhraseTransferNodeTest, KindHTargetBecomesPlainText) {
    dictionary.translations[SourceId("red tape")] = TargetId("biurokracja");
    CParseTree* np = Sentence("red", "tape", SourceId("red tape"));
    stage.TranslatePhraseNode(tree);
    EXPECT_TRUE(np->IsLeaf());
    EXPECT_EQ(np->GetLexemeId(), 0);
    EXPECT_EQ(std::string(np->GetOwnText()), "biurokracja");
    EXPECT_EQ(np->GetPropertyValue(ID_DESTINATION_PHRASE), TargetId("biurokracja"));
}

// No translation is entered for the phrase. The words must then stay in place, and so must the
// mark.
TEST_F(PhraseTransferNodeTest, PhraseWithoutTranslationStaysAsItWas) {
    CParseTree* np = Sentence("hot", "dog", SourceId("hot dog"), 1);
    stage.TranslatePhraseNode(tree);
    EXPECT_EQ(ChildTexts(np), (std::vector<std::string>{"hot", "dog", "stand"}));
    EXPECT_EQ(np->GetPropertyValue(ID_PHRASE_TREE), SourceId("hot dog"));
}

// The node is marked as "hot dog" but holds "hot" and "cat". Both words have the lexeme id they
// would have in a matching sentence, so the text alone tells them apart. Although a translation
// exists, it is not used, and only the full stop remains in the sentence. A null tree gives null
// back.
TEST_F(PhraseTransferNodeTest, NodeWhoseWordsAreNotThePhrasesIsTranslatedAway) {
    dictionary.translations[SourceId("hot dog")] = PolLex(50);
    Sentence("hot", "cat", SourceId("hot dog"));
    EXPECT_EQ(stage.TranslatePhrases(tree), tree);
    EXPECT_EQ(ChildTexts(tree), std::vector<std::string>{"."});
    EXPECT_EQ(stage.TranslatePhrases(nullptr), nullptr);
}

// Checks the opposite case: a leaf whose lexeme id is the id of a target phrase is replaced by a
// copy of that phrase's words, and takes part in the sentence with its old role.
class PhraseTransferExpansionTest : public PhraseTransferTest {
protected:
    void SetUp() override {
        PhraseTransferTest::SetUp();
        // A phrase that is a single node without children, which follows a different path from the
        // phrases with a root above their words.
        target.Add(Node(nullptr, ID_NOUN, PolLex(20), "kot", 0), kPhraseKindC);
        target.Add(Phrase(ID_NOUN, {{"czarny", PolLex(21), ID_ADJ}, {"kot", PolLex(20), ID_NOUN}}), kPhraseKindC);
        target.Add(Phrase(ID_NOUN, {{"stare", PolLex(22), ID_ADJ}, {"spodnie", PolLex(23), ID_NOUN}},
                          {{ID_NUMBER, ID_F_PLURAL}}),
                   kPhraseKindC);
        target.Add(Phrase(ID_VERB, {{"patrzec", PolLex(30), ID_VERB}, {"na", PolLex(31), ID_PREP}}), kPhraseKindC);
        target.Add(Phrase(ID_NP, {{"biurokracja", PolLex(12), ID_NOUN}}), kPhraseKindH);
        // Built by hand because the verb needs a verb group of its own inside the phrase: VP over
        // TVP over "dac", with "rade" beside the TVP.
        CParseTree* verbGroup = Node(nullptr, ID_VP, 0, nullptr, 0);
        Node(Node(verbGroup, ID_TVP), ID_VERB, PolLex(32), "dac");
        Node(verbGroup, ID_NOUN, PolLex(33), "rade", ID_OBJ);
        target.Add(verbGroup, kPhraseKindC);
        InstallPhrases();
        tree = Node(nullptr, ID_SNT, 0, nullptr, 0);
    }
    // A noun leaf of the sentence standing for the target phrase.
    CParseTree* Leaf(const char* phrase, int number = ID_F_SING) {
        // The leaf becomes the last child of the sentence. Its text is not the text of the phrase,
        // so the expected words can only come from the lexeme id.
        return Node(tree, ID_NOUN, TargetId(phrase), "---phrase id---", ID_OBJ, {{ID_NUMBER, number}});
    }
};

// A one-word phrase takes over the role and records the phrase id, but the number of the leaf is
// not copied: the leaf is singular and the result has 0.
TEST_F(PhraseTransferExpansionTest, OneWordPhraseReplacesTheLeafWithoutAgreement) {
    CParseTree* leaf = Leaf("kot");
    CParseTree* result = stage.ExpandTargetPhrase(leaf);
    ASSERT_EQ(tree->GetChildren()[0], result);
    EXPECT_TRUE(result->IsLeaf());
    EXPECT_EQ(result->GetLexemeId(), PolLex(20));
    EXPECT_EQ(result->GetSyntRole(), ID_OBJ);
    EXPECT_EQ(result->GetPropertyValue(ID_DESTINATION_PHRASE), TargetId("kot"));
    EXPECT_EQ(result->GetMorphValue(ID_NUMBER), 0);
}

// The marks of the leaf are spread over the new nodes. The original id goes to the phrase root and
// to its noun "kot". The capitalization mark goes to the first word only, where the value 1
// becomes 4, and "kot" must not have one.
TEST_F(PhraseTransferExpansionTest, PhraseRootTakesTheLeafsPlaceAndMarks) {
    CParseTree* leaf = Leaf("czarny kot");
    ParseTreeTools::AddSimpleProperty(leaf, ID_ORIG_ID, EngLex(7));
    ParseTreeTools::AddSimpleProperty(leaf, ID_MARKED_CAPITALIZATION, 1);
    CParseTree* result = stage.ExpandTargetPhrase(leaf);
    ASSERT_EQ(tree->GetChildren()[0], result);
    EXPECT_EQ(result->GetCategory(), ID_NP);
    EXPECT_EQ(result->GetSyntRole(), ID_OBJ);
    EXPECT_EQ(ChildTexts(result), (std::vector<std::string>{"czarny", "kot"}));
    EXPECT_EQ(result->GetPropertyValue(ID_ORIG_ID), EngLex(7));
    EXPECT_EQ(result->GetChildren()[1]->GetPropertyValue(ID_ORIG_ID), EngLex(7));
    EXPECT_EQ(result->GetChildren()[0]->GetPropertyValue(ID_MARKED_CAPITALIZATION), 4);
    EXPECT_EQ(result->GetChildren()[1]->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
}

// The phrase root is stored as a noun and is recategorised by the word class of the leaf, for
// instance to a noun phrase for a noun. For a word class that has no rule, here a preposition, the
// root keeps its stored category.
TEST_F(PhraseTransferExpansionTest, PhraseRootCategoryFollowsTheLeaf) {
    struct Row {
        const char* name;
        int leafCategory;
        int rootCategory;
    } rows[] = {{"noun", ID_NOUN, ID_NP},
                {"adjective", ID_ADJ, ID_ADJP},
                {"adverb", ID_ADV, ID_AP},
                {"conjunction", ID_CONJ, ID_CONJ},
                {"other word class", ID_PREP, ID_NOUN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* leaf = Leaf("czarny kot");
        leaf->SetCategory(row.leafCategory);
        CParseTree* result = stage.ExpandTargetPhrase(leaf);
        ASSERT_NE(result, leaf);
        EXPECT_EQ(result->GetCategory(), row.rootCategory);
    }
}

// The adverbs beside the verb move into the expanded phrase, one in front of its words and one
// behind. The outer verb phrase is therefore left with a single child, and the same adverb nodes
// are found inside it.
TEST_F(PhraseTransferExpansionTest, VerbPhraseTakesInTheVerbsCompanions) {
    CParseTree* vp = Node(tree, ID_VP);
    CParseTree* before = Node(vp, ID_ADV, PolLex(40), "juz", ID_MOD);
    Node(vp, ID_VERB, TargetId("patrzec na"), "---phrase id---", ID_PRED);
    CParseTree* after = Node(vp, ID_ADV, PolLex(41), "dzis", ID_MOD);
    EXPECT_EQ(stage.ExpandTargetPhrases(tree), tree);
    ASSERT_EQ(vp->GetChildCount(), 1);
    CParseTree* phrase = vp->GetChildren()[0];
    EXPECT_EQ(phrase->GetChildren().front(), before);
    EXPECT_EQ(phrase->GetChildren().back(), after);
    EXPECT_EQ(ChildTexts(phrase), (std::vector<std::string>{"juz", "patrzec", "na", "dzis"}));
}

// The leaf stands in a TVP and the phrase brings a TVP too. The outcome must be one verb group
// next to "rade", directly under the outer verb phrase.
TEST_F(PhraseTransferExpansionTest, VerbPhraseInsideAVerbGroupDoesNotNestVerbGroups) {
    CParseTree* vp = Node(tree, ID_VP);
    Node(Node(vp, ID_TVP), ID_VERB, TargetId("dac rade"), "---phrase id---");
    stage.ExpandTargetPhrases(tree);
    // The marked nodes have to be taken out first, otherwise they would still count as children in
    // the check below.
    ParseTreeTools::RemoveMarkedNodes(tree);
    ASSERT_EQ(vp->GetChildCount(), 2);
    EXPECT_EQ(vp->GetChildren()[0]->GetCategory(), ID_TVP);
    EXPECT_EQ(ChildTexts(vp), (std::vector<std::string>{"dac", "rade"}));
}

// The raw value is compared so that the lock mark is visible. A number taken from the leaf is
// stored without it, while the plural that belongs to the phrase comes out with it, even for a
// singular leaf.
TEST_F(PhraseTransferExpansionTest, NumberOfTheExpandedPhrase) {
    struct Row {
        const char* name;
        const char* phrase;
        int leafNumber;
        int expectedRaw;
    } rows[] = {{"phrase takes the word's number", "czarny kot", ID_F_PLURAL, ID_F_PLURAL},
                {"plural phrase stays plural", "stare spodnie", ID_F_SING, ID_F_PLURAL | kLockMark}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* result = stage.ExpandTargetPhrase(Leaf(row.phrase, row.leafNumber));
        ASSERT_FALSE(result->IsLeaf());
        EXPECT_EQ(result->GetMorphValueRaw(ID_NUMBER), row.expectedRaw);
    }
}

// Every row breaks one condition for expansion and meets the others, so each condition is tested
// on its own. The same leaf must come back, still in its place and without children.
TEST_F(PhraseTransferExpansionTest, LeavesThatStayAsTheyAre) {
    struct Row {
        const char* name;
        const char* phrase;
        int language;   // of the lexeme id
        bool removed;
        int cachedTarget;
    } rows[] = {{"phrase id of the source language", "czarny kot", kEng, false, kPol},
                {"kind H target phrase", "biurokracja", kPol, false, kPol},
                {"removed leaf", "czarny kot", kPol, true, kPol},
                {"target language not known yet", "czarny kot", kPol, false, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* leaf = Leaf(row.phrase);
        // Only the language bits of the id are exchanged. The rows with kPol get their old id
        // back, and the first row gets the same phrase number under the source language.
        leaf->SetLexemeId((TargetId(row.phrase) & ~kLanguageMask) | row.language);
        if (row.removed)
            ParseTreeTools::MarkRemoved(leaf, true);
        // Set in every row, so that no row depends on the value left by the one before it.
        Stage::SetTargetLanguage(row.cachedTarget);
        EXPECT_EQ(stage.ExpandTargetPhrase(leaf), leaf);
        EXPECT_EQ(tree->GetChildren().back(), leaf);
        EXPECT_TRUE(leaf->IsLeaf());
    }
}

// For a verb and preposition phrase the result is not a nested phrase. The verb takes the place of
// the leaf, and the preposition becomes the head of a new prepositional phrase around the object.
// The object node itself is kept, but its role changes from object to modifier, because it now
// depends on the preposition.
TEST_F(PhraseTransferExpansionTest, VerbWithPrepositionHandsThePrepositionToItsObject) {
    CParseTree* vp = Node(tree, ID_VP);
    Node(vp, ID_VERB, TargetId("patrzec na"), "---phrase id---", ID_PRED);
    CParseTree* object = Node(vp, ID_NP, 0, nullptr, ID_OBJ);
    Node(object, ID_NOUN, PolLex(20), "kot");
    EXPECT_EQ(stage.ExpandTargetPhrases(tree), tree);
    ASSERT_EQ(vp->GetChildCount(), 2);
    CParseTree* verb = vp->GetChildren()[0];
    CParseTree* pp = vp->GetChildren()[1];
    EXPECT_EQ(verb->GetLexemeId(), PolLex(30));
    EXPECT_EQ(verb->GetSyntRole(), ID_PRED);
    EXPECT_EQ(pp->GetCategory(), ID_PP);
    EXPECT_EQ(pp->GetSyntRole(), ID_MOD);
    ASSERT_EQ(pp->GetChildCount(), 2);
    EXPECT_EQ(pp->GetChildren()[0]->GetLexemeId(), PolLex(31));
    EXPECT_EQ(pp->GetChildren()[0]->GetSyntRole(), ID_PRED);
    EXPECT_EQ(pp->GetChildren()[1], object);
    EXPECT_EQ(object->GetSyntRole(), ID_MOD);
}

// Two leaves side by side, one expanded to a phrase with a root and one to a single word.
// Replacing the first must not make the walk over the children miss the second.
TEST_F(PhraseTransferExpansionTest, EveryPhraseLeafOfTheTreeIsExpanded) {
    Leaf("czarny kot");
    Leaf("kot");
    EXPECT_EQ(stage.ExpandTargetPhrases(tree), tree);
    EXPECT_EQ(ChildTexts(tree), (std::vector<std::string>{"czarny kot", "kot"}));
    EXPECT_EQ(tree->GetChildren()[1]->GetLexemeId(), PolLex(20));
}

} // namespace
