// Tests of G phrases: words placed on the leaves of a parse tree built by
// hand, gaps filled with its subtrees, and the chosen phrase marked.
#include "GapPhrase.h"

#include "EngineOptions.h"
#include "Property.h"
#include "SemanticNet.h"
#include "lexicons/PhraseMatchTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace phrasetest;

namespace {

// A pattern element: a word (lexeme, text) or a gap (lexeme 0, pattern).
struct Element {
    int lexeme;
    const char* text;
    // Morphological values the element demands of the node that fills it; empty means no demand.
    Values form = {};
};

// A G phrase: a root with one leaf per element.
CParseTree* Pattern(std::initializer_list<Element> elements, int rootId) {
    CParseTree* root = CreateTreeNode(rootId, ID_VP, 0, nullptr);
    for (const Element& e : elements) {
        // A zero lexeme makes the leaf a gap. The ID_NP category given to gap leaves does not
        // decide what fits: the matcher reads the bracketed list in the text, and a gap written
        // "NP" without brackets takes no node.
        CParseTree* leaf = CreateTreeNode(e.lexeme, e.lexeme ? ID_PART : ID_NP, 0, root);
        leaf->SetText(e.text);
        // No form is attached when there are no values, so a plain element carries no agreement
        // demand at all.
        if (!e.form.empty()) {
            auto* form = new CMorphForm;
            for (const auto& [key, value] : e.form)
                form->SetValue(key, value);
            leaf->GetSyntForm()->GetMorphForms().push_back(form);
        }
    }
    return root;
}

CParseTree* Node(int category, CParseTree* parent, int role = ID_OBJ) {
    return CreateTreeNode(0, category, role, parent);
}

const CGapProperty* GapOf(CParseTree* node) {
    for (CProperty* p : node->GetProperties())
        if (auto* gap = dynamic_cast<CGapProperty*>(p); gap && gap->GetType() == ID_SOURCE_GAP_PHRASE)
            return gap;
    return nullptr;
}

class GapPhraseTest : public PhrasePairTest {
protected:
    void TearDown() override {
        // The fixture owns only the root. take, object and back point into the same tree and must
        // not be deleted on their own.
        delete sentence;
        PhrasePairTest::TearDown();
    }
    // Adds the patterns (every one translatable) and opens the database.
    void Patterns(std::initializer_list<CParseTree*> patterns) {
        for (CParseTree* p : patterns)
            Add(db, p, kPhraseKindG);
        Finish(db);
        // Phrase ids follow the order of adding, starting at 1. A phrase whose id is missing from
        // this set is not inserted, so a test switches phrases on and off here.
        for (int n = 1; n <= static_cast<int>(patterns.size()); ++n)
            dictionary.translatable.insert(PhraseId(n));
    }
    enum Middle { kNothing, kNounPhrase, kOneWord };
    // SNT: take, [NP: the, book] or "it" or nothing, back.
    void TakeBack(Middle middle = kNounPhrase) {
        // Tests may build the sentence several times. The old tree goes first, and with it the
        // nodes the other pointers referred to, which are then set anew.
        delete sentence;
        sentence = Node(ID_SNT, nullptr, 0);
        take = Word("take", {{Lex(1)}}, sentence);
        // Stays null when nothing stands between the two words; GapMarkers tests the pointer
        // before looking at the node.
        object = nullptr;
        if (middle == kNounPhrase) {
            object = Node(ID_NP, sentence);
            Word("the", {{Lex(2)}}, object);
            Word("book", {{Lex(3)}}, object);
        } else if (middle == kOneWord) {
            object = Word("it", {{Lex(5)}}, sentence);
        }
        back = Word("back", {{Lex(4)}}, sentence);
    }

    CPhraseDatabase db;
    CParseTree* sentence = nullptr;
    CParseTree *take = nullptr, *object = nullptr, *back = nullptr;
};

TEST_F(GapPhraseTest, GapFilledBySubtreeOfAListedCategory) {
    // Two phrases compete for one sentence: "take <NP|PP> back" covers all of it, while "the book"
    // lies entirely inside the gap of the first.
    Patterns({Pattern({{Lex(1), "take"}, {0, "<NP|PP>"}, {Lex(4), "back"}}, Lex(60)),
              Pattern({{Lex(2), "the"}, {Lex(3), "book"}}, Lex(61))});
    TakeBack();
    CGapPhraseMatcher matcher(db);
    // One call marks one phrase. Candidates are tried on the tree itself, so the marks of those
    // not chosen have to be removed before it returns.
    ASSERT_TRUE(matcher.MarkTreePhrase(sentence));
    // The three-element phrase is chosen: its nodes numbered in element order.
    struct Row {
        const char* name;
        CParseTree* node;
        int gapNumber;
    } rows[] = {{"take", take, 0}, {"gap", object, 1}, {"back", back, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value is the running number of the phrase within the sentence, shared by all its
        // nodes; the second phrase below gets 2.
        EXPECT_EQ(row.node->GetPropertyValue(ID_PHRASE_TREE), 1);
        const CGapProperty* gap = GapOf(row.node);
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(gap->GetValue(), 1);
        EXPECT_EQ(gap->GetGapNumber(), row.gapNumber);
        ASSERT_NE(gap->GetGapNode(), nullptr);
    }
    // The gap property points back to the element of the stored pattern, here recognised by its
    // text.
    EXPECT_EQ(std::string(GapOf(object)->GetGapNode()->GetText()), "<NP|PP>");
    // The two-word candidate's properties are gone again.
    for (CParseTree* leaf : object->GetChildren()) {
        EXPECT_EQ(GapOf(leaf), nullptr);
        EXPECT_EQ(leaf->FindProperty(ID_PHRASE_TREE), nullptr);
    }
    // The next call finds the two-word phrase, whose leaves are still free.
    EXPECT_TRUE(matcher.MarkTreePhrase(sentence));
    // Only "the" and "book" are marked 2. Their parent keeps the 1 from the first phrase, since it
    // filled the gap there.
    EXPECT_EQ(object->GetChildren()[0]->GetPropertyValue(ID_PHRASE_TREE), 2);
    // Every leaf now belongs to a phrase, so nothing is left to match and the loop of calls would
    // end.
    EXPECT_FALSE(matcher.MarkTreePhrase(sentence));
}

TEST_F(GapPhraseTest, GapMarkers) {
    struct Row {
        const char* name;
        const char* pattern;
        Middle middle;
        bool marks;
        bool objectMarked;
    } rows[] = {
        {"category fits", "<NP>", kNounPhrase, true, true},
        {"category does not fit", "<PP>", kNounPhrase, false, false},
        {"empty gap refused", "<NP>", kNothing, false, false},
        {"'+' allows the empty gap", "<NP>+", kNothing, true, false},
        {"'<...>' stands for the empty gap", "<...>", kNothing, true, false},
        {"'<...>' fits no node", "<...>", kNounPhrase, false, false},
        {"'<.>' fits any node", "<.>", kOneWord, true, true},
        {"'<.>' tries no node above the smallest", "<.>", kNounPhrase, false, false},
        {"'!' fails on material that fits", "<NP>!", kNounPhrase, false, false},
        {"no brackets describe no node", "NP", kNounPhrase, false, false},
        {"two groups read as one list", "<PP>/<NP>", kNounPhrase, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new database per row keeps the patterns apart, so each pattern is phrase 1 and the
        // translatable set can be assigned as a whole.
        CPhraseDatabase fresh;
        Add(fresh, Pattern({{Lex(1), "take"}, {0, row.pattern}, {Lex(4), "back"}}, Lex(60)), kPhraseKindG);
        Finish(fresh);
        dictionary.translatable = {PhraseId(1)};
        TakeBack(row.middle);
        CGapPhraseMatcher matcher(fresh);
        EXPECT_EQ(matcher.MarkTreePhrase(sentence), row.marks);
        // A refused phrase must leave no trace, so the marks on the nodes are checked along with
        // the return value.
        EXPECT_EQ(take->FindProperty(ID_PHRASE_TREE) != nullptr, row.marks);
        if (object) {
            EXPECT_EQ(object->FindProperty(ID_PHRASE_TREE) != nullptr, row.objectMarked);
        }
        if (row.marks && !row.objectMarked) {
            EXPECT_EQ(GapOf(back)->GetGapNumber(), 1);  // no node for the gap: the counter skips it
        }
    }
}

TEST_F(GapPhraseTest, BangElementTakesNoNodeWhereNothingFits) {
    Patterns({Pattern({{Lex(1), "take"}, {0, "<NP>!"}, {Lex(4), "back"}}, Lex(60))});
    // "it" is a bare word here with no noun phrase above it, so "<NP>!" finds nothing that fits
    // and the phrase goes through. The word in between is passed over and stays unmarked.
    delete sentence;
    sentence = Node(ID_SNT, nullptr, 0);
    take = Word("take", {{Lex(1)}}, sentence);
    CParseTree* it = Word("it", {{Lex(5)}}, sentence);
    back = Word("back", {{Lex(4)}}, sentence);
    CGapPhraseMatcher matcher(db);
    EXPECT_TRUE(matcher.MarkTreePhrase(sentence));
    EXPECT_EQ(it->FindProperty(ID_PHRASE_TREE), nullptr);
    EXPECT_EQ(back->GetPropertyValue(ID_PHRASE_TREE), 1);
}

TEST_F(GapPhraseTest, OptionsAndUntranslatablePhrases) {
    Patterns({Pattern({{Lex(1), "take"}, {0, "<NP>"}, {Lex(4), "back"}}, Lex(60))});
    TakeBack();
    CGapPhraseMatcher matcher(db);
    // The level is read at each call, not when the matcher is made: the same matcher inserts
    // nothing at 7 and can insert at 15.
    g_PhrasesLevel = 7;
    EXPECT_EQ(matcher.InsertTreePhrases(sentence), 0);
    EXPECT_EQ(take->FindProperty(ID_PHRASE_TREE), nullptr);
    g_PhrasesLevel = 15;
    dictionary.translatable.clear();
    EXPECT_EQ(matcher.InsertTreePhrases(sentence), 0);
    dictionary.translatable.insert(PhraseId(1));
    // Succeeds only because the earlier calls that returned 0 left the nodes free. The result is
    // the number of phrases inserted.
    EXPECT_EQ(matcher.InsertTreePhrases(sentence), 1);
    EXPECT_EQ(matcher.InsertTreePhrases(nullptr), 0);
}

TEST_F(GapPhraseTest, ModifierNounPhraseOfAVerbPhraseIsNoGap) {
    // This pattern is never added to the database. NodeFitsGapNode is called directly on its
    // element, so the test deletes the pattern itself at the end.
    CParseTree* pattern = Pattern({{0, "<NP>"}}, Lex(60));
    CParseTree* element = pattern->GetChildren()[0];
    sentence = Node(ID_VP, nullptr, 0);
    CParseTree* modifier = Node(ID_NP, sentence, ID_MOD);
    CParseTree* subject = Node(ID_NP, sentence, ID_SUBJ);
    CGapPhraseMatcher matcher(db);
    // Both nodes are noun phrases under the same verb phrase and differ only in role, so the
    // refusal comes from ID_MOD.
    EXPECT_FALSE(matcher.NodeFitsGapNode(modifier, element));
    EXPECT_TRUE(matcher.NodeFitsGapNode(subject, element));
    modifier->AddProperty(new CIntProperty(ID_REF, 0));  // a trace is taken
    EXPECT_TRUE(matcher.NodeFitsGapNode(modifier, element));
    // Required agreement values: the node has them or has none.
    auto* form = new CMorphForm;
    form->SetValue(ID_NUMBER, ID_F_PLURAL);
    element->GetSyntForm()->GetMorphForms().push_back(form);
    // The subject carries no number yet, and a missing value does not conflict. Only a different
    // value, singular against plural, excludes the node.
    EXPECT_TRUE(matcher.NodeFitsGapNode(subject, element));
    subject->SetMorphValue(ID_NUMBER, ID_F_SING);
    EXPECT_FALSE(matcher.NodeFitsGapNode(subject, element));
    subject->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    EXPECT_TRUE(matcher.NodeFitsGapNode(subject, element));
    delete pattern;
}

// Semantic data that knows the concept of "person" and its members.
class PersonNet : public CSemanticNet {
public:
    std::set<int> persons;
    CString GetName(int) override { return CString(); }
    // 1 is the answer for an unknown name, so a look-up under another spelling than "WN-EN-person"
    // would not reach the concept.
    int GetId(const char* name) override { return std::string(name) == "WN-EN-person" ? kPerson : 1; }
    bool IsA(int id, int ancestor) override { return ancestor == kPerson && persons.count(id); }
    void GetRelated(int, int, std::vector<int>&) override {}
    static constexpr int kPerson = kEnglishLanguageId | 0x8000000 | 7;
};

class SemanticEnglish : public CEngLanguageModule {
public:
    // The module takes ownership of the net and deletes it when the pair is released. The test's
    // own pointer is valid only until then.
    explicit SemanticEnglish(CSemanticNet* net) { m_semantics.reset(net); }
};

TEST_F(GapPhraseTest, SemanticClassOfTheGap) {
    // The pair installed by the base fixture has to go before another one is set up, because this
    // test needs an English module that carries semantic data.
    ReleaseLanguagePair();
    auto* net = new PersonNet;
    net->persons = {Lex(30)};
    SetUpLanguagePair("data", new SemanticEnglish(net), new CPolLanguageModule, 0);
    g_currentDictionary = &dictionary;
    // The root is the key under which a gap stores its class demand, and the two others are
    // values. The -Y value asks for a member of the class, the -N value for a node outside it.
    const int semanticRoot = 0x20100042, personY = 0x2010004F, personN = 0x2010005E;
    CParseTree* pattern = Pattern({{0, "<NP>"}}, Lex(60));
    CParseTree* element = pattern->GetChildren()[0];
    auto* form = new CMorphForm;
    element->GetSyntForm()->GetMorphForms().push_back(form);
    sentence = Node(ID_SNT, nullptr, 0);
    CParseTree* person = CreateTreeNode(Lex(30), ID_NP, ID_SUBJ, sentence);
    CParseTree* thing = CreateTreeNode(Lex(31), ID_NP, ID_OBJ, sentence);
    struct Row {
        const char* name;
        int value;
        CParseTree* node;
        bool fits;
    } rows[] = {
        {"member of the -Y class", personY, person, true},
        {"no member of the -Y class", personY, thing, false},
        {"member of the -N class", personN, person, false},
        {"no member of the -N class", personN, thing, true},
    };
    CGapPhraseMatcher matcher(db);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The form is reused, so the value of the row before is removed; otherwise a row could
        // carry two demands.
        form->GetAttributes().clear();
        form->SetValue(semanticRoot, row.value);
        // Lexeme 30 is the only person. It passes -Y and fails -N, and lexeme 31 does the reverse.
        EXPECT_EQ(matcher.NodeFitsGapNode(row.node, element), row.fits);
    }
    delete pattern;
}

TEST(GapPhraseWords, AlignWithGaps) {
    const int A = Lex(1), B = Lex(2), C = Lex(3);
    // Each leaf lists the ids of its readings, and a word matches when one of them is equal. Leaf
    // 4 has two readings, so both A and C can stand there.
    const CReadingIds leaves = {{A}, {9}, {B}, {C}, {A, C}};
    struct Row {
        const char* name;
        std::vector<int> words;
        // Word number a is fixed at leaf b, and the others are placed outwards from it in both
        // directions.
        int a, b;
        bool ok;
        // One leaf index per word, with -1 for a gap. For {A, 0, C} starting at leaf 0, leaves 1
        // and 2 are passed over and C lands on leaf 3, the nearest, not on leaf 4. Without the 0
        // in between, C would have to stand on leaf 1, and the alignment fails.
        std::vector<int> placed;
    } rows[] = {
        {"adjacent words", {B, C}, 0, 2, true, {2, 3}},
        {"gap between words", {A, 0, B}, 0, 0, true, {0, -1, 2}},
        {"gap lets the word move right", {A, 0, C}, 0, 0, true, {0, -1, 3}},
        {"word after a word must be adjacent", {A, C}, 0, 0, false, {}},
        {"leftwards over a gap", {A, 0, C}, 2, 3, true, {0, -1, 3}},
        {"leftwards adjacent", {B, C}, 1, 3, true, {2, 3}},
        {"index word left of its place", {A, B}, 1, 0, false, {}},
        {"past the last leaf", {C, 0, B}, 0, 4, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> placed;
        EXPECT_EQ(CGapPhraseMatcher::AlignWithGaps(row.words, leaves, row.a, row.b, placed), row.ok);
        // The contents of placed are checked only after success; a failed call promises nothing
        // about them.
        if (row.ok) {
            EXPECT_EQ(placed, row.placed);
        }
    }
}

TEST_F(GapPhraseTest, AlternativesAndLeaves) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<int> ids;
    } rows[] = {
        {"one", "<NP>", {ID_NP}},
        {"list", "x<NP|PP|ADJ>y", {ID_NP, GetCategoryId("PP"), ID_ADJ}},
        {"two groups", "<NP>/<VP>", {ID_NP, ID_VP}},
        {"unknown name", "<NOPE>", {kCategoryError}},
        {"no bracket", "NP", {}},
        {"unclosed", "<NP", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Text outside the brackets is ignored and several groups are joined in order. An unknown
        // name stays in the list as kCategoryError, while text without a closed group gives an
        // empty list.
        EXPECT_EQ(CGapPhraseMatcher::ParseAlternatives(row.text), row.ids);
    }

    // Auxiliary traces are dropped; "has" and its kin give their current reading only.
    sentence = Node(ID_SNT, nullptr, 0);
    // The two words have the same readings and differ only in the capital letter. The special
    // treatment compares the text exactly, so "Has" keeps both ids.
    CParseTree* has = Word("has", {{Lex(9)}, {Lex(1)}}, sentence);
    CParseTree* capital = Word("Has", {{Lex(9)}, {Lex(1)}}, sentence);
    for (int i = 0; i < 2; ++i)
        Word("", {{Lex(8), ID_AUX}}, sentence)->AddProperty(new CIntProperty(ID_REF, 0));
    // A leaf already in a phrase keeps its place, so adjacency is still judged correctly, but its
    // ids are replaced by a single 0 and its own lexeme no longer matches.
    CParseTree* marked = Word("x", {{Lex(7)}}, sentence);
    marked->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
    const std::vector<CParseTree*> leaves = CGapPhraseMatcher::GetPhraseLeaves(sentence);
    ASSERT_EQ(leaves, (std::vector<CParseTree*>{has, capital, marked}));
    const CReadingIds ids = CGapPhraseMatcher::GetLeafReadingIds(leaves);
    EXPECT_EQ(ids[0], std::vector<int>{Lex(9)});
    EXPECT_EQ(ids[1], (std::vector<int>{Lex(9), Lex(1)}));
    EXPECT_EQ(ids[2], std::vector<int>{0});
}

TEST(GapPhraseWords, RemoveGapPropertyTakesTheFirstWithTheValue) {
    CParseTree* node = CreateTreeNode(0, ID_NP, 0, nullptr);
    node->AddProperty(new CGapProperty(ID_SOURCE_GAP_PHRASE, nullptr, nullptr, 4));
    node->AddProperty(new CGapProperty(ID_SOURCE_GAP_PHRASE, nullptr, nullptr, 5));
    node->AddProperty(new CGapProperty(ID_SOURCE_GAP_PHRASE, nullptr, nullptr, 5));
    // Values 4, 5, 5: one call removes one property, so the second 5 survives and two remain. An
    // absent value or a null node changes nothing.
    CGapPhraseMatcher::RemoveGapProperty(node, ID_SOURCE_GAP_PHRASE, 5);
    EXPECT_EQ(node->GetProperties().size(), 2u);
    CGapPhraseMatcher::RemoveGapProperty(node, ID_SOURCE_GAP_PHRASE, 6);
    CGapPhraseMatcher::RemoveGapProperty(nullptr, ID_SOURCE_GAP_PHRASE, 4);
    EXPECT_EQ(node->GetProperties().size(), 2u);
    delete node;
}

}  // namespace
