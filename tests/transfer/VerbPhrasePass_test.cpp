// Tests of the verb-phrase pass: the options, matching source phrases inside
// verb phrases (particles after objects, words before the verb, words taken
// by other phrases), the word comparison and the replacement by the target
// phrase.
#include "VerbPhrasePass.h"

#include "fixtures/transfer/VerbPhrasePassTestKit.h"

#include "Property.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vppass_kit;

namespace {

// Checks how verb phrases of a sentence are matched with stored source phrases and replaced by a
// target phrase. The fixture fills both phrase databases, links them through the dictionary and
// builds a sentence whose object separates the verb from its particle. Tests then run the pass and
// inspect the child count, node identity, lexemes and properties. The last tests call the matching
// helpers directly, without the databases. Phrases have to be added and the databases finished
// before a sentence is processed.
constexpr int kPick = 1, kUp = 2, kIt = 3, kReally = 4, kHe = 5;
// Numbered apart from the source words, so kPick and kLift are both 1. Eng() and Pol() add the
// language bits that tell them apart.
constexpr int kLift = 1, kTogether = 2, kLiftWord = 3;

// A source phrase tree: a VP root of the verb's lexeme, one leaf per word.
struct Word {
    int category;
    int role;
    int lexeme;
    const char* text;
};

// The root carries the verb's lexeme because a verb phrase of the sentence is compared with it.
// The caller owns the returned tree.
CParseTree* PhraseTree(int rootLexeme, std::initializer_list<Word> words) {
    CParseTree* root = CreateTreeNode(rootLexeme, ID_VP, 0, nullptr);
    for (const Word& w : words)
        Node(root, w.category, w.role, w.lexeme, w.text);
    return root;
}

class VerbPhrasePassTest : public PairTest {
protected:
    void SetUp() override {
        PairTest::SetUp();
        // The modules come from the base set-up, so their databases can be attached only after it
        // has run.
        source->phrases = &sourcePhrases;
        target->phrases = &targetPhrases;
    }
    void TearDown() override {
        // The tree is freed before the base class takes down the language pair.
        delete tree;
        PairTest::TearDown();
    }

    // Stores the source phrases (kind V) and the target phrase "lift
    // together", and lets the dictionary translate the first source phrase
    // by target (0: by the target phrase).
    void AddPhrases(std::initializer_list<CParseTree*> phrases, int translation = 0) {
        // Takes over the trees passed in: the database does not keep them, so each is deleted once
        // it has been added.
        for (CParseTree* phrase : phrases) {
            EXPECT_EQ(sourcePhrases.AddPhrase(phrase, kPhraseKindV), 0);
            delete phrase;
        }
        CParseTree* lift = CreateTreeNode(Pol(kLift), ID_VP, 0, nullptr);
        Node(lift, ID_VERB, ID_PRED, Pol(kLift), "podnieść");
        Node(lift, ID_ADV, ID_MOD, Pol(kTogether), "razem");
        EXPECT_EQ(targetPhrases.AddPhrase(lift, kPhraseKindV), 0);
        delete lift;
        Finish(sourcePhrases, "Eng");
        Finish(targetPhrases, "Pol");
        // The numbers are looked up after both databases are finished, because a database numbers
        // its phrases in its own order.
        sourceNumber = NumberOf(sourcePhrases, Eng(kPick));
        targetNumber = NumberOf(targetPhrases, Pol(kLift));
        // A translation of 0 selects the target phrase "lift together". Another value is stored as
        // it is, which lets a test map the phrase to a plain word.
        dictionary.translations[EngPhrase(sourceNumber)] = translation ? translation : PolPhrase(targetNumber);
    }

    // "pick" + "up".
    static CParseTree* PickUp() {
        return PhraseTree(Eng(kPick), {{ID_VERB, ID_PRED, Eng(kPick), "pick"}, {ID_PART, ID_MOD, Eng(kUp), "up"}});
    }

    // SNT [NP he, VP [VERB pick (past, singular), NP it, PART up]]; vp is set.
    void BuildObjectBeforeParticle() {
        tree = Node(nullptr, ID_SNT, 0);
        Node(Node(tree, ID_NP, ID_SUBJ), ID_PRON, ID_PRED, Eng(kHe), "he");
        vp = Node(tree, ID_VP, ID_PRED, Eng(kPick));
        // Past tense and singular are set here so that a test can find them again on the head of
        // the target phrase.
        verb = Node(vp, ID_VERB, ID_PRED, Eng(kPick), "picked",
                    {{{ID_TENSE, ID_F_PAST}, {ID_NUMBER, ID_F_SING}}});
        // The object between verb and particle makes the occurrence discontinuous, so the matcher
        // must step over it.
        object = Node(vp, ID_NP, ID_OBJ);
        Node(object, ID_NOUN, ID_PRED, Eng(kIt), "it");
        particle = Node(vp, ID_PART, ID_MOD, Eng(kUp), "up");
    }

    // Owned by the fixture. The other node pointers lead into this tree and have to be set again
    // when it is rebuilt, and after a replacement the verb and particle pointers are not used.
    CParseTree* tree = nullptr;
    CParseTree* vp = nullptr;
    CParseTree* verb = nullptr;
    CParseTree* object = nullptr;
    CParseTree* particle = nullptr;
    int sourceNumber = 0;
    int targetNumber = 0;
};

TEST_F(VerbPhrasePassTest, OptionsSwitchThePassOff) {
    struct Row {
        const char* name;
        int on;
        // Level 11 is 8 + 2 + 1 and lacks the bit 4. Level 4 has that bit alone, and it is enough
        // for the pass to run.
        int level;
        int expected;
    } rows[] = {
        {"phrases off", 0, 15, 0},
        {"level without the verb-phrase bit", 1, 11, 0},
        {"verb-phrase bit alone", 1, 4, 1},
    };
    AddPhrases({PickUp()});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row may have changed the tree, so each row starts from a new one.
        delete tree;
        BuildObjectBeforeParticle();
        g_PhrasesOn = row.on;
        g_PhrasesLevel = row.level;
        EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), row.expected);
        // The verb and the particle merge into one phrase node beside the object, which takes the
        // VP from three children to two.
        EXPECT_EQ(vp->GetChildCount(), row.expected ? 2 : 3);
    }
}

TEST_F(VerbPhrasePassTest, ParticleAfterObjectIsReplacedWithTheVerb) {
    AddPhrases({PickUp()});
    BuildObjectBeforeParticle();
    EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), 1);

    ASSERT_EQ(vp->GetChildCount(), 2);
    // The target phrase stands where the verb stood, before the object, and the place of the
    // particle closes up.
    CParseTree* phrase = vp->GetChildren()[0];
    EXPECT_EQ(vp->GetChildren()[1], object);
    EXPECT_EQ(phrase->GetLexemeId(), Pol(kLift));
    // The stored target root has role 0, so this role was taken from the replaced verb.
    EXPECT_EQ(phrase->GetSyntRole(), ID_PRED);
    EXPECT_EQ(phrase->GetParent(), vp);
    ASSERT_EQ(phrase->GetChildCount(), 2);
    std::vector<CParseTree*> nodes;
    phrase->CollectNodes(nodes);
    for (CParseTree* node : nodes) {
        // The source property is the bare number in the source database, while the destination
        // property is the full phrase id.
        EXPECT_EQ(node->GetPropertyValue(ID_SOURCE_PHRASE), sourceNumber);
        EXPECT_EQ(node->GetPropertyValue(ID_DESTINATION_PHRASE), PolPhrase(targetNumber));
    }
    // The verb's tense and number pass down the phrase's head.
    CParseTree* head = phrase->GetChildren()[0];
    EXPECT_EQ(head->GetMorphValue(ID_TENSE), ID_F_PAST);
    EXPECT_EQ(head->GetMorphValue(ID_NUMBER), ID_F_SING);
    // The subject outside the verb phrase is untouched.
    EXPECT_EQ(tree->GetChildCount(), 2);
}

TEST_F(VerbPhrasePassTest, PhraseIsMatchedAgainInTheNextSentence) {
    AddPhrases({PickUp()});
    // The phrase's source tree is read for the first sentence and found
    // again for the second; the match must not have changed it.
    for (const char* name : {"first sentence", "second sentence", "third sentence"}) {
        SCOPED_TRACE(name);
        delete tree;
        BuildObjectBeforeParticle();
        EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), 1);
        ASSERT_EQ(vp->GetChildCount(), 2);
        EXPECT_EQ(vp->GetChildren()[0]->GetLexemeId(), Pol(kLift));
        EXPECT_EQ(vp->GetChildren()[1], object);
    }
}

TEST_F(VerbPhrasePassTest, VerbGroupHeadIsReplacedInsideTheGroup) {
    AddPhrases({PickUp()});
    tree = Node(nullptr, ID_SNT, 0);
    vp = Node(tree, ID_VP, ID_PRED, Eng(kPick));
    // The verb sits one level deeper here, in a group with an auxiliary, while the object and the
    // particle hang on the VP.
    CParseTree* group = Node(vp, ID_VERB, ID_PRED, Eng(kPick));
    Node(group, ID_AUX, ID_MOD, 0x20200005, "has");
    Node(group, ID_VERB, ID_PRED, Eng(kPick), "picked");
    Node(Node(vp, ID_NP, ID_OBJ), ID_NOUN, ID_PRED, Eng(kIt), "it");
    Node(vp, ID_PART, ID_MOD, Eng(kUp), "up");

    EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrasesInSubtree(tree), 1);
    // The particle is gone from the VP, which leaves the group and the object.
    ASSERT_EQ(vp->GetChildCount(), 2);
    // The auxiliary stays and the phrase takes the place of the head verb within the group.
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_EQ(group->GetChildren()[1]->GetLexemeId(), Pol(kLift));
    EXPECT_EQ(group->GetChildren()[1]->GetSyntRole(), ID_PRED);
}

TEST_F(VerbPhrasePassTest, PhrasesThatDoNotFitAreLeftAlone) {
    // The phrase has a word before its verb. That word must directly precede the verb in the
    // sentence, whereas an object may come between verb and particle.
    AddPhrases({PhraseTree(Eng(kPick), {{ID_ADV, ID_MOD, Eng(kReally), "really"},
                                        {ID_VERB, ID_PRED, Eng(kPick), "pick"},
                                        {ID_PART, ID_MOD, Eng(kUp), "up"}})});
    struct Row {
        const char* name;
        bool objectBeforeVerb;  // an object stands between the adverb and the verb
        bool particleInPP;    // the particle stands in a PP below the VP
        bool particleTaken;   // the particle belongs to another phrase
        int expected;
    } rows[] = {
        {"words before the verb directly before it", false, false, false, 1},
        {"object between the adverb and the verb", true, false, false, 0},
        {"particle inside a prepositional phrase", false, true, false, 0},
        {"particle already in a phrase", false, false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete tree;
        tree = Node(nullptr, ID_SNT, 0);
        vp = Node(tree, ID_VP, ID_PRED, Eng(kPick));
        Node(vp, ID_ADV, ID_MOD, Eng(kReally), "really");
        if (row.objectBeforeVerb)
            Node(vp, ID_NP, ID_OBJ, Eng(kIt), "it");
        Node(vp, ID_VERB, ID_PRED, Eng(kPick), "pick");
        // The particle goes into a new PP or straight into the VP, so the rest of the row is built
        // the same way in both cases.
        CParseTree* home = row.particleInPP ? Node(vp, ID_PP, ID_MOD) : vp;
        CParseTree* up = Node(home, ID_PART, ID_MOD, Eng(kUp), "up");
        if (row.particleInPP)
            Node(home, ID_NP, ID_OBJ, Eng(kIt), "it");
        // A phrase mark from elsewhere makes the word unavailable, whatever its number is.
        if (row.particleTaken)
            up->SetIntProperty(ID_PHRASE_TREE, 7);
        // Counted before the run, because a rejected phrase must leave the VP with the same number
        // of children.
        const int before = vp->GetChildCount();

        EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrasesInSubtree(tree), row.expected);
        // On a match the adverb, verb and particle become one node, so three children turn into
        // one.
        EXPECT_EQ(vp->GetChildCount(), row.expected ? 1 : before);
    }
}

TEST_F(VerbPhrasePassTest, PhrasesOfTheVerbAreFoundOnceTheDatabaseHasThem) {
    // Only a phrase of another verb: the VP of "pick" has none.
    AddPhrases({PhraseTree(Eng(kHe), {{ID_VERB, ID_PRED, Eng(kHe), "he"}, {ID_PART, ID_MOD, Eng(kUp), "up"}})});
    BuildObjectBeforeParticle();
    // Nothing is replaced, so the same tree can be used again below.
    EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), 0);
    EXPECT_EQ(vp->GetChildCount(), 3);

    // The same database given "pick up" later.
    CParseTree* pickUp = PickUp();
    EXPECT_EQ(sourcePhrases.AddPhrase(pickUp, kPhraseKindV), 0);
    delete pickUp;
    // The database has to be finished again after the addition, and the phrase number is then
    // looked up anew because the order may have changed.
    Finish(sourcePhrases, "Eng");
    sourceNumber = NumberOf(sourcePhrases, Eng(kPick));
    ASSERT_NE(sourceNumber, 0);
    dictionary.translations[EngPhrase(sourceNumber)] = PolPhrase(targetNumber);
    // Would give 0 if the earlier lookup, which found no phrase for this verb, were remembered
    // after the database had changed.
    EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), 1);
    EXPECT_EQ(vp->GetChildCount(), 2);
}

TEST_F(VerbPhrasePassTest, TranslationThatIsAWordIsSkipped) {
    AddPhrases({PickUp()}, Pol(kLiftWord));
    BuildObjectBeforeParticle();
    // The dictionary gives a word id, which names no phrase tree to insert, so the original verb
    // has to stay.
    EXPECT_EQ(CVerbPhrasePass().InsertVerbPhrases(tree), 0);
    EXPECT_EQ(vp->GetChildCount(), 3);
    EXPECT_EQ(vp->GetChildren()[0], verb);
}

TEST_F(VerbPhrasePassTest, MatchListsTheCoveredWords) {
    AddPhrases({PickUp()});
    BuildObjectBeforeParticle();
    std::unique_ptr<CParseTree> phrase(PickUp());
    CVerbPhrasePass pass;
    CVerbPhrasePass::NodeList matched;
    // The phrase comes straight from the test here, so matching is checked without the database or
    // the dictionary.
    ASSERT_TRUE(pass.MatchVerbPhrase(phrase.get(), vp, matched));
    // The list follows the order of the words, from the verb to the particle. The object that was
    // stepped over is not in it, so a replacement leaves it alone.
    EXPECT_EQ(matched.front(), verb);
    EXPECT_EQ(matched.back(), particle);
    EXPECT_EQ(std::count(matched.begin(), matched.end(), object), 0);
    // The VP must carry the phrase's lexeme.
    vp->SetLexemeId(0);
    EXPECT_FALSE(pass.MatchVerbPhrase(phrase.get(), vp, matched));
    vp->SetLexemeId(Eng(kIt));
    EXPECT_FALSE(pass.MatchVerbPhrase(phrase.get(), vp, matched));
}

TEST(VerbPhraseWordTest, PhraseWordAgainstSentenceNode) {
    // The lock mark is a bit added to the attribute value. It turns the attribute into a
    // condition: a locked plural refuses a singular noun, while an unlocked plural accepts it.
    const int locked = ID_F_PLURAL | kLockMark;
    struct Row {
        const char* name;
        int phraseLexeme;
        int phraseCategory;
        // The text decides only when both lexemes are 0. "go" matches "went" in the first row
        // because the lexemes and categories agree.
        const char* phraseText;
        Form phraseForm;
        int lexeme;
        int category;
        const char* text;
        Form form;
        bool phraseTree;
        bool matches;
    } rows[] = {
        {"same word", Eng(1), ID_VERB, "go", {}, Eng(1), ID_VERB, "went", {}, false, true},
        {"other lexeme", Eng(1), ID_VERB, "go", {}, Eng(2), ID_VERB, "go", {}, false, false},
        {"other category", Eng(1), ID_VERB, "go", {}, Eng(1), ID_NOUN, "go", {}, false, false},
        {"already in a phrase", Eng(1), ID_VERB, "go", {}, Eng(1), ID_VERB, "go", {}, true, false},
        {"unknown words with equal texts", 0, ID_NOUN, "xyz", {}, 0, ID_NOUN, "xyz", {}, false, true},
        {"unknown words with other texts", 0, ID_NOUN, "xyz", {}, 0, ID_NOUN, "abc", {}, false, false},
        {"past participle wanted and present", Eng(1), ID_VERB, "gone", {{ID_VB_FORM, ID_F_PPART_FORM}}, Eng(1),
         ID_VERB, "gone", {{ID_VB_FORM, ID_F_PPART_FORM}}, false, true},
        {"past participle wanted and absent", Eng(1), ID_VERB, "gone", {{ID_VB_FORM, ID_F_PPART_FORM}}, Eng(1),
         ID_VERB, "went", {{ID_VB_FORM, ID_F_BASE_FORM}}, false, false},
        {"imperative wanted and absent", Eng(1), ID_VERB, "go", {{ID_VB_FORM, ID_F_IMP_FORM}}, Eng(1), ID_VERB,
         "went", {}, false, false},
        {"locked attribute present", Eng(3), ID_NOUN, "legs", {{ID_NUMBER, locked}}, Eng(3), ID_NOUN, "legs",
         {{ID_NUMBER, ID_F_PLURAL}}, false, true},
        {"locked attribute absent", Eng(3), ID_NOUN, "legs", {{ID_NUMBER, locked}}, Eng(3), ID_NOUN, "leg",
         {{ID_NUMBER, ID_F_SING}}, false, false},
        {"unlocked attribute is no condition", Eng(3), ID_NOUN, "legs", {{ID_NUMBER, ID_F_PLURAL}}, Eng(3),
         ID_NOUN, "leg", {{ID_NUMBER, ID_F_SING}}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty form in the table becomes an empty list, so the node has no form rather than
        // one form without attributes.
        std::unique_ptr<CParseTree> p(Node(nullptr, row.phraseCategory, 0, row.phraseLexeme, row.phraseText,
                                           row.phraseForm.empty() ? std::vector<Form>{} : std::vector<Form>{row.phraseForm}));
        std::unique_ptr<CParseTree> n(
            Node(nullptr, row.category, 0, row.lexeme, row.text,
                 row.form.empty() ? std::vector<Form>{} : std::vector<Form>{row.form}));
        // Marks the node as belonging to a phrase, which must rule it out even though lexeme and
        // category agree.
        if (row.phraseTree)
            n->SetIntProperty(ID_PHRASE_TREE, 3);
        EXPECT_EQ(CVerbPhrasePass::NodeMatchesPhraseNode(p.get(), n.get()), row.matches);
    }
    // Missing nodes count as no match and are not dereferenced.
    EXPECT_FALSE(CVerbPhrasePass::NodeMatchesPhraseNode(nullptr, nullptr));
}

TEST(VerbPhraseChainTest, ChainIsTheVerbParentAndTheVerbPhrasesAbove) {
    std::unique_ptr<CParseTree> root(Node(nullptr, ID_SNT, 0));
    CParseTree* outer = Node(root.get(), ID_VP, ID_PRED);
    // One VP directly inside another gives the chain its second link.
    CParseTree* inner = Node(outer, ID_VP, ID_PRED);
    CParseTree* verb = Node(inner, ID_VERB, ID_PRED, Eng(1), "go");
    CParseTree* near = Node(inner, ID_PART, ID_MOD, Eng(2), "up");
    CParseTree* inPP = Node(Node(outer, ID_PP, ID_MOD), ID_PREP, ID_PRED, Eng(3), "in");
    CParseTree* outside = Node(Node(root.get(), ID_NP, ID_SUBJ), ID_NOUN, ID_PRED, Eng(4), "he");

    const CVerbPhrasePass::NodeList chain = CVerbPhrasePass::BuildVerbChain(verb);
    // The chain starts with the verb's parent and climbs through the VPs, stopping below the
    // sentence node.
    EXPECT_EQ(chain, (CVerbPhrasePass::NodeList{inner, outer}));
    EXPECT_TRUE(CVerbPhrasePass::IsUnderVerbChain(near, chain));
    // A word inside a PP still counts as being under the chain, so this check alone does not turn
    // down a particle in a PP.
    EXPECT_TRUE(CVerbPhrasePass::IsUnderVerbChain(inPP, chain));
    // The subject hangs on the sentence node, which is not part of the chain.
    EXPECT_FALSE(CVerbPhrasePass::IsUnderVerbChain(outside, chain));
    EXPECT_FALSE(CVerbPhrasePass::IsUnderVerbChain(nullptr, chain));
}

}  // namespace
