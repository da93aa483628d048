// Tests of CPhraseDatabase: adding, saving, opening, unpacking and refusing damaged files.
#include "PhraseDatabase.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "PhraseTestUtil.h"
#include "StrException.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Tree = std::unique_ptr<CParseTree>;

// Builds a tree from pairs of lexeme id and text and adds it. The tree is freed on return, so the
// database has to keep its own packed copy. The result is that of AddPhrase: 0 when added,
// otherwise a negative code such as -3 for a duplicate.
int Add(CPhraseDatabase& db, std::initializer_list<std::pair<int, const char*>> words, int kind, int rootId = 0) {
    Tree tree(MakePhrase(words, rootId));
    return db.AddPhrase(tree.get(), kind);
}

// Offsets of the blocks of a saved file.
struct Layout {
    // Each offset points to the int that leads a block: n the number of index entries, t the
    // number of texts, b the size of the text block, m the length of the word list, p the size of
    // the tree pool, w the number of word-index pairs.
    size_t n, t, b, m, p, w;
};
// Every offset depends on the sizes read before it, so this works on an undamaged file and has to
// run before a test changes the bytes. With three entries, t is 256 + 4 + 60 = 320 and b is 324.
Layout LayoutOf(const std::vector<unsigned char>& f) {
    Layout l{};
    l.n = 256;
    l.t = l.n + 4 + 20 * static_cast<size_t>(PeekInt(f, l.n));
    l.b = l.t + 4;
    l.m = l.b + 4 + static_cast<size_t>(PeekInt(f, l.b));
    l.p = l.m + 4 + 4 * static_cast<size_t>(PeekInt(f, l.m));
    l.w = l.p + 4 + static_cast<size_t>(PeekInt(f, l.p));
    return l;
}

// Saves a small database of three phrases before each test and keeps its bytes. After sorting,
// "kick the bucket" is number 1, "New York" number 2 and "take off" number 3. Tests write changed
// copies to a second file, so the first one stays good.
class PhraseDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = TempPath("db");
        CPhraseDatabase db;
        ASSERT_EQ(Add(db, {{0, "kick"}, {0, "the"}, {0, "bucket"}}, 0x10), 0);
        ASSERT_EQ(Add(db, {{0x20200005, "New"}, {0x20200009, "York"}}, 0x25, 0x20200001), 0);
        ASSERT_EQ(Add(db, {{0x20200007, "take"}, {0x20200008, "off"}}, 0x5A), 0);
        // The word index has to exist before saving, since the tests look up phrases by word in
        // the opened file and damage the stored pairs.
        db.BuildWordIndex();
        ASSERT_EQ(db.Save(base.c_str(), "Eng", 0), 0);
        bytes = ReadAllBytes(base + ".phr");
    }
    // The second file is written by some of the tests. Where it is missing, remove merely returns
    // an error that nobody reads.
    void TearDown() override {
        std::remove((base + ".phr").c_str());
        std::remove((base + "x.phr").c_str());
    }
    std::string base;
    std::vector<unsigned char> bytes;
};

TEST_F(PhraseDatabaseTest, OpensInBothModesAndUnpacksByNumberOrId) {
    // With flags 1 the file stays open and trees are read from it on demand. With 5 everything is
    // loaded and the file is closed. The answers must be the same in both modes.
    for (int flags : {1, 5}) {
        SCOPED_TRACE(flags);
        CPhraseDatabase db;
        ASSERT_EQ(db.Open(base.c_str(), "Eng", flags), 0) << db.GetLoadError().GetString();
        EXPECT_EQ(db.HasOpenFile(), flags == 1);
        ASSERT_EQ(db.GetPhraseCount(), 3);
        EXPECT_EQ(db.GetPhraseKind(1), 'H');
        EXPECT_EQ(db.GetTextList().GetAt(1), CString("kick the bucket"));
        // A phrase can be named by its number, counted from 1, or by an id that is the number
        // combined with 0x20300000. Both give a new tree that the caller owns. Numbers 0 and 4 lie
        // outside the three phrases and give null.
        Tree byNumber(db.GetPhraseTree(2));
        Tree byId(db.GetPhraseTree(0x20300002));
        ASSERT_TRUE(byNumber && byId);
        EXPECT_EQ(byNumber->GetText(), CString("New York"));
        EXPECT_EQ(byId->GetText(), byNumber->GetText());
        EXPECT_EQ(byNumber->GetLexemeId(), 0x20200001);
        EXPECT_EQ(byNumber->GetChildren()[1]->GetSyntRole(), 84);
        EXPECT_EQ(db.GetPhraseTree(0), nullptr);
        EXPECT_EQ(db.GetPhraseTree(4), nullptr);
        EXPECT_EQ(db.GetPhraseFlags(0), 0);
        // The letter comes from the high half of the kind byte: 0x5A gives G and 0x10 gives H.
        EXPECT_EQ(db.GetPhraseKind(0x20300003), 'G');
        EXPECT_EQ(db.GetPhrasesWithWord(0x20200009), std::vector<int>{2});
    }
}

TEST_F(PhraseDatabaseTest, CapitalisedLeavesAreMarked) {
    CPhraseDatabase db;
    ASSERT_EQ(db.Open(base.c_str(), "Eng", 5), 0);
    Tree york(db.GetPhraseTree(2));
    for (CParseTree* leaf : york->GetChildren())
        EXPECT_EQ(leaf->GetPropertyValue(ID_MARKED_CAPITALIZATION), 4);
    // For lower-case words the property must be missing altogether, not present with the value 0,
    // hence the test for null.
    Tree take(db.GetPhraseTree(3));
    for (CParseTree* leaf : take->GetChildren())
        EXPECT_EQ(leaf->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
}

TEST_F(PhraseDatabaseTest, FileEndingAfterPoolOrWithZeroPairsOpens) {
    Layout l = LayoutOf(bytes);
    // The first copy ends right after the pool, without even the count of the word index. The
    // second adds four zero bytes, a count of 0. Both are valid files and give an empty word
    // index.
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(l.w));
    std::vector<unsigned char> zero = cut;
    zero.insert(zero.end(), 4, 0);
    for (const auto& file : {cut, zero}) {
        WriteAllBytes(base + "x.phr", file);
        CPhraseDatabase db;
        EXPECT_EQ(db.Open((base + "x").c_str(), "Eng", 5), 0);
        EXPECT_TRUE(db.GetWordIndex().empty());
    }
}

TEST_F(PhraseDatabaseTest, DamagedFilesAreRefused) {
    // Taken from the good file, since the offsets could no longer be computed once a count is
    // damaged.
    const Layout l = LayoutOf(bytes);
    struct Row {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        // Two ways of refusing: false means that Open returns -1 and sets the load error, which
        // the rows with a bad count, a bad size or a cut file expect. True means that it throws,
        // for blocks that fit the file but contradict each other.
        bool throws;
    };
    // Entry i starts at n + 4 + 20 * i, with its word offset at byte 8 and its pool offset at byte
    // 12. Thus n + 4 + 40 + 8 is the word offset of the third entry: set to 0 while the second has
    // 2, the offsets run backwards. At w + 8 stands the phrase number of the first pair, and 9
    // names none of three phrases.
    const std::vector<Row> rows = {
        {"no entries", [&](auto& f) { PokeInt(f, l.n, 0); }, false},
        {"entry count beyond the file", [&](auto& f) { PokeInt(f, l.n, 0x7fffffff); }, false},
        {"text block beyond the file", [&](auto& f) { PokeInt(f, l.b, 0x7fffff00); }, false},
        {"empty word list", [&](auto& f) { PokeInt(f, l.m, 0); }, false},
        {"pool beyond the file", [&](auto& f) { PokeInt(f, l.p, 0x7fffff00); }, false},
        {"cut inside the index", [&](auto& f) { f.resize(l.n + 30); }, false},
        {"cut inside the pool", [&](auto& f) { f.resize(l.w - 3); }, false},
        {"word-index count cut", [&](auto& f) { f.resize(l.w + 2); }, false},
        {"word index beyond the file", [&](auto& f) { PokeInt(f, l.w, 1000000); }, false},
        {"pool offset outside the pool", [&](auto& f) { PokeInt(f, l.n + 4 + 20 + 12, 100000); }, true},
        {"word offsets out of order", [&](auto& f) { PokeInt(f, l.n + 4 + 40 + 8, 0); PokeInt(f, l.n + 4 + 20 + 8, 2); }, true},
        {"more texts than entries", [&](auto& f) { PokeInt(f, l.t, 5); }, true},
        {"text runs past its block", [&](auto& f) { f.at(l.b + 4) = 200; }, true},
        {"word index names no phrase", [&](auto& f) { PokeInt(f, l.w + 8, 9); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row, so that the damage does not add up.
        std::vector<unsigned char> file = bytes;
        row.damage(file);
        WriteAllBytes(base + "x.phr", file);
        CPhraseDatabase db;
        if (row.throws) {
            // The pointer is kept beyond the catch block so that the message can be checked, and
            // is then deleted here.
            CStrException* e = nullptr;
            try {
                db.Open((base + "x").c_str(), "Eng", 5);
            } catch (CStrException* thrown) {
                e = thrown;
            }
            ASSERT_NE(e, nullptr);
            EXPECT_FALSE(e->GetMessage().IsEmpty());
            delete e;
        } else {
            EXPECT_EQ(db.Open((base + "x").c_str(), "Eng", 5), -1);
            EXPECT_FALSE(db.GetLoadError().IsEmpty());
        }
        // Holds after both kinds of refusal: the file is closed and no half-loaded phrase can be
        // reached.
        EXPECT_FALSE(db.HasOpenFile());
        EXPECT_EQ(db.GetPhraseTree(1), nullptr);
    }
}

TEST_F(PhraseDatabaseTest, DamagedTreeInFileModeThrows) {
    const Layout l = LayoutOf(bytes);
    std::vector<unsigned char> file = bytes;
    // The pool begins after its size, and its first two bytes are the length of the first tree.
    // Two FF bytes make 65535.
    file.at(l.p + 4) = 0xff;  // length of tree 1 beyond the pool
    file.at(l.p + 5) = 0xff;
    WriteAllBytes(base + "x.phr", file);
    CPhraseDatabase db;
    // With flags 1 the trees are not examined on opening, so Open succeeds and the damage shows
    // when the tree is asked for.
    ASSERT_EQ(db.Open((base + "x").c_str(), "Eng", 1), 0);
    EXPECT_THROW(db.GetPhraseTree(1), CStrException*);
}

TEST(PhraseDatabase, MissingFileAndEmptyDatabase) {
    CPhraseDatabase db;
    EXPECT_EQ(db.Open(TempPath("none").c_str(), "Eng", 5), -1);
    const std::string path = TempPath("empty");
    // Save tells its failures apart: 2 for a database without phrases, 1 for a path that cannot be
    // written. The remove clears away whatever file the first call may have left.
    EXPECT_EQ(db.Save(path.c_str(), "Eng", 0), 2);
    std::remove((path + ".phr").c_str());
    EXPECT_EQ(db.Save("/nonexistent-dir/x", "Eng", 0), 1);
}

// Entries are sorted by key word first, then by their words. The phrase {3, 9} leads although its
// kind is higher, and {5, 3} comes before {5, 9} although it was added later.
TEST(PhraseDatabase, SameKeyPhrasesAreOrderedByWords) {
    CPhraseDatabase db;
    ASSERT_EQ(Add(db, {{3, "a"}, {9, "b"}}, 0x30), 0);
    ASSERT_EQ(Add(db, {{5, "c"}, {9, "b"}}, 0x20), 0);
    ASSERT_EQ(Add(db, {{5, "c"}, {3, "a"}}, 0x20), 0);
    const auto& index = db.GetIndex();
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[1].keyWord, 5);
    EXPECT_EQ(index[2].keyWord, 5);
    EXPECT_EQ(db.GetEntryWords(1), (std::vector<int>{5, 3}));
    EXPECT_EQ(db.GetEntryWords(2), (std::vector<int>{5, 9}));
    // Word offsets count ints in the common word list, and every phrase here has two words, so
    // they run 0, 2, 4. They must rise in the order of the entries, which means that an insertion
    // at the front shifts those behind it.
    EXPECT_EQ(index[0].wordOffset, 0);
    EXPECT_EQ(index[1].wordOffset, 2);
    EXPECT_EQ(index[2].wordOffset, 4);
    ASSERT_EQ(Add(db, {{1, "z"}, {2, "y"}}, 0x20), 0);  // key 1 goes first
    EXPECT_EQ(db.GetIndex()[0].keyWord, 1);
    EXPECT_EQ(db.GetIndex()[3].wordOffset, 6);
    // Built after the last addition, because phrase numbers change when an entry is put in front.
    // The two phrases with word 5 were numbers 2 and 3 and are now 3 and 4.
    db.BuildWordIndex();
    EXPECT_EQ(db.GetPhrasesWithWord(5), (std::vector<int>{3, 4}));
    EXPECT_TRUE(db.GetPhrasesWithWord(77).empty());
}

// A gap (word 0) of a tree phrase is never its index word, even where no
// other entry has the gap's key: the matchers look phrases up by the lexemes
// of the sentence. A phrase of gaps alone keeps the key 0.
TEST(PhraseDatabase, GapIsNoIndexWord) {
    // In the first row 40 is already used by the other phrase, while 41 and 42 are equally rare,
    // and the earlier one wins. In the third row 44 and 45 tie in the same way, so the key is 44.
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> words;
        int key;
    } rows[] = {
        {"gap inside: the rarest word", {{40, "take"}, {0, "<NP>"}, {41, "into"}, {42, "account"}}, 41},
        {"gap first", {{0, "<NP>"}, {43, "up"}}, 43},
        {"gap last", {{44, "look"}, {45, "after"}, {0, "<NP>"}}, 44},
        {"gaps alone", {{0, "<NP>"}, {0, "<PP>"}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPhraseDatabase db;
        // Another phrase keyed by the first word makes it no rarer than the gap.
        ASSERT_EQ(Add(db, {{40, "take"}, {46, "off"}}, 0x70), 0);
        // The tree is built by hand because Add takes an initializer list, which cannot be made
        // from the vector of a row. Nodes created with a parent belong to it, so deleting the root
        // frees them too.
        CParseTree* tree = CreateTreeNode(0, 0, 0, nullptr);
        for (const auto& [id, text] : row.words) CreateTreeNode(id, 0, 0, tree)->SetText(text);
        ASSERT_EQ(db.AddPhrase(tree, 0x50), 0);
        delete tree;
        // Without this flag the test would pass even if the phrase were missing from the index.
        // The high half of the kind, 0x50 against 0x70, tells it from the other phrase.
        bool found = false;
        for (const CPhraseIndexEntry& e : db.GetIndex())
            if ((e.kind & 0xf0) == 0x50) {
                EXPECT_EQ(e.keyWord, row.key);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

TEST(PhraseDatabase, DuplicatesAndLimits) {
    CPhraseDatabase db;
    EXPECT_EQ(db.AddPhrase(nullptr, 0x20), -1);
    // A duplicate has the same words, kind and root lexeme. With root 2 instead of 1 the phrase
    // counts as a new one.
    ASSERT_EQ(Add(db, {{5, "c"}, {9, "b"}}, 0x20, 1), 0);
    EXPECT_EQ(Add(db, {{5, "c"}, {9, "b"}}, 0x20, 1), -3);
    EXPECT_EQ(db.GetPhraseCount(), 1);
    EXPECT_EQ(Add(db, {{5, "c"}, {9, "b"}}, 0x20, 2), 0);
    // A word of 300 characters is refused with -2, and the count afterwards shows that nothing was
    // added for it.
    std::string longText(300, 'x');
    EXPECT_EQ(Add(db, {{5, longText.c_str()}}, 0x20), -2);
    EXPECT_EQ(db.GetPhraseCount(), 2);
}

TEST(PhraseDatabase, OneNodeTreeStoresItsTextOnce) {
    CParseTree node;
    node.SetText("ok");
    std::vector<BYTE> pool;
    CPhraseDatabase::WritePackedTree(&node, pool, true);
    // length, role, current reading, reading count, child count, text.
    ASSERT_EQ(pool.size(), 2u + 4 + 1 + 1 + 1 + 3);
    // The stored length does not count its own two bytes: the pool has 12 bytes and the first of
    // them holds 10.
    EXPECT_EQ(pool[0], pool.size() - 2);
    const BYTE* cursor = pool.data();
    Tree back(CPhraseDatabase::ReadPackedTree(cursor, pool.data() + pool.size(), true));
    EXPECT_EQ(back->GetOwnText(), CString("ok"));
    EXPECT_EQ(back->GetSyntForm(), nullptr);
    // Reading moves the cursor to just behind the tree, so a wrong length or an unread byte would
    // show here.
    EXPECT_EQ(cursor, pool.data() + pool.size());
    // Tries every shorter prefix, from 0 to 11 bytes. Wherever the data ends, the reader must
    // throw and not read past the end. The cursor is set anew each time because the call may move
    // it.
    for (size_t cut = 0; cut < pool.size(); ++cut) {
        const BYTE* c = pool.data();
        EXPECT_THROW(CPhraseDatabase::ReadPackedTree(c, pool.data() + cut, true), CStrException*);
    }
}

TEST(PhraseDatabase, ReadingsAndFormsSurvivePacking) {
    Tree tree(MakePhrase({{7, "go"}, {8, "home"}}, 3));
    CSyntForm* extra = new CSyntForm;
    extra->SetLexemeId(11);
    extra->SetCategory(12);
    extra->GetMorphForm(0)->SetValue(114, 181 | 0x400000);
    // Added to the leaf's readings before it is made the current one. The packed tree records
    // which reading of the list is current, and the test expects to get back the second.
    tree->GetChildren()[0]->GetSyntForms().push_back(extra);
    tree->GetChildren()[0]->SetSyntForm(extra);
    std::vector<BYTE> pool;
    CPhraseDatabase::WritePackedTree(tree.get(), pool, true);
    const BYTE* cursor = pool.data();
    Tree back(CPhraseDatabase::ReadPackedTree(cursor, pool.data() + pool.size(), true));
    CParseTree* leaf = back->GetChildren()[0];
    ASSERT_EQ(leaf->GetSyntForms().size(), 2u);
    EXPECT_EQ(leaf->GetSyntForm(), leaf->GetSyntForms()[1]);
    // The value is 0x4000B5, so the high flag bit has to survive along with the low number.
    EXPECT_EQ(leaf->GetSyntForm()->GetMorphForms()[0]->GetValue(114), 181 | 0x400000);
    EXPECT_EQ(back->GetText(), CString("go home"));
    // Parent links have to be set up again while reading, since a packed tree holds no pointers.
    EXPECT_EQ(back->GetChildren()[1]->GetParent(), back.get());
}

TEST(PhraseDatabase, KindLettersAndTreesByLeadingWords) {
    const std::string base = TempPath("kinds");
    {
        CPhraseDatabase db;
        ASSERT_EQ(Add(db, {{5, "a"}, {6, "b"}, {7, "c"}}, 0x20), 0);
        ASSERT_EQ(Add(db, {{5, "a"}, {8, "d"}}, 0x00), 0);
        ASSERT_EQ(db.Save(base.c_str(), "Eng", 0), 0);
    }
    CPhraseDatabase db;
    ASSERT_EQ(db.Open(base.c_str(), "Eng", 5), 0);
    // The phrase {5, 8} is number 2, and the high half of its kind 0x00 stands for no letter.
    EXPECT_EQ(db.GetPhraseKind(2), '?');
    std::vector<CParseTree*> trees;
    // Reading 99 keys nothing; the search goes on with the others.
    db.FindPhraseTreesStartingWith({{99, 5}, {6}}, trees);
    ASSERT_EQ(trees.size(), 1u);
    // The mark goes on the root of a found tree and not on its children. Of the two phrases, the
    // one that starts with 5, 6 matches; the other has 8 in second place.
    EXPECT_EQ(trees[0]->GetPropertyValue(ID_PHRASE_TREE), 1);
    EXPECT_EQ(trees[0]->GetChildren()[0]->FindProperty(ID_PHRASE_TREE), nullptr);
    for (CParseTree* t : trees)
        delete t;
    CParseTree node;
    CPhraseDatabase::MarkPhraseTree(&node, 7);
    EXPECT_EQ(node.GetPropertyValue(ID_PHRASE_TREE), 7);
    // A null node must be accepted without effect.
    CPhraseDatabase::MarkPhraseTree(nullptr, 7);
    std::remove((base + ".phr").c_str());
}

}  // namespace

namespace {

// H phrases stand before the others and in the order of their texts. "a b" is added last but sorts
// before "b c", so its entry, recognised by kind 0x11, moves to the front. Such phrases have no
// words in the word list, and the entry behind them must still find its own.
TEST(PhraseDatabase, HPhrasesFollowTheirSortedTexts) {
    CPhraseDatabase db;
    ASSERT_EQ(Add(db, {{0, "b"}, {0, "c"}}, 0x10), 0);
    ASSERT_EQ(Add(db, {{5, "x"}, {6, "y"}}, 0x20), 0);
    ASSERT_EQ(Add(db, {{0, "a"}, {0, "b"}}, 0x11), 0);
    ASSERT_EQ(db.GetTextList().GetCount(), 2);
    EXPECT_EQ(db.GetTextList().GetAt(1), CString("a b"));
    EXPECT_EQ(db.GetIndex()[0].kind, 0x11);
    EXPECT_EQ(db.GetIndex()[1].kind, 0x10);
    EXPECT_EQ(db.GetIndex()[2].kind, 0x20);
    EXPECT_TRUE(db.GetEntryWords(0).empty());
    EXPECT_EQ(db.GetEntryWords(2), (std::vector<int>{5, 6}));
}

TEST(PhraseDatabase, AddingToADatabaseReadOnDemandKeepsOldTrees) {
    const std::string base = TempPath("grow");
    {
        CPhraseDatabase db;
        ASSERT_EQ(Add(db, {{5, "x"}, {6, "y"}}, 0x20), 0);
        ASSERT_EQ(db.Save(base.c_str(), "Eng", 0), 0);
    }
    {
        CPhraseDatabase db;
        // Opened with flags 1, so the tree of the old phrase is still in the file when the new
        // phrase is added.
        ASSERT_EQ(db.Open(base.c_str(), "Eng", 1), 0);
        ASSERT_EQ(Add(db, {{7, "z"}, {8, "w"}}, 0x20), 0);
        // The save overwrites the file that the old trees come from. They have to be fetched
        // before it is written, or "x y" would be lost.
        ASSERT_EQ(db.Save(base.c_str(), "Eng", 0), 0);  // the same file
    }
    CPhraseDatabase db;
    ASSERT_EQ(db.Open(base.c_str(), "Eng", 5), 0);
    ASSERT_EQ(db.GetPhraseCount(), 2);
    std::unique_ptr<CParseTree> first(db.GetPhraseTree(1)), second(db.GetPhraseTree(2));
    EXPECT_EQ(first->GetText(), CString("x y"));
    EXPECT_EQ(second->GetText(), CString("z w"));
    std::remove((base + ".phr").c_str());
}

}  // namespace

TEST(PhraseDatabase, RootLexemeIsReadInPlaceAsTheTreeHasIt) {
    // A root whose current reading follows one with forms, a root with one
    // reading, a root without readings.
    CPhraseDatabase built;
    // This root has two readings, and the second is the current one. To find its lexeme, a reader
    // has to step over the first reading with its two forms. Taking the first reading would give
    // 0x20200002 instead of 0x20200003.
    Tree second(MakePhrase({{0x20200007, "take"}, {0x20200008, "off"}}, 0x20200002));
    CSyntForm* current = new CSyntForm;
    current->SetLexemeId(0x20200003);
    current->SetCategory(21);
    second->GetSyntForm()->GetMorphForm(0)->SetValue(114, 181);
    second->GetSyntForm()->GetMorphForm(1)->SetValue(115, 182);
    second->GetSyntForms().push_back(current);
    second->SetSyntForm(current);
    ASSERT_EQ(built.AddPhrase(second.get(), 0x5A), 0);
    ASSERT_EQ(Add(built, {{0x20200005, "New"}, {0x20200009, "York"}}, 0x25, 0x20200001), 0);
    // A root without any reading, made by hand. The word sits in its child, which the root takes
    // over.
    Tree bare(new CParseTree);
    bare->InsertChild(CreateTreeNode(0x20200004, 18, 84, nullptr));
    bare->GetChildren()[0]->SetText("go");
    ASSERT_EQ(built.AddPhrase(bare.get(), 0x5A), 0);
    built.BuildWordIndex();
    const std::string base = TempPath("roots");
    ASSERT_EQ(built.Save(base.c_str(), "Eng", 0), 0);

    for (int flags : {1, 5}) {
        SCOPED_TRACE(flags);
        CPhraseDatabase db;
        ASSERT_EQ(db.Open(base.c_str(), "Eng", flags), 0) << db.GetLoadError().GetString();
        for (int number = 1; number <= db.GetPhraseCount(); ++number) {
            SCOPED_TRACE(number);
            Tree tree(db.GetPhraseTree(number));
            ASSERT_TRUE(tree);
            // The tree built in full is the standard: the short way must give the same lexeme for
            // all three kinds of root and in both modes.
            EXPECT_EQ(db.GetPhraseRootLexeme(number), tree->GetLexemeId());
        }
        // Numbers outside the database give 0, which differs from the -1 for a tree that cannot be
        // read.
        EXPECT_EQ(db.GetPhraseRootLexeme(0), 0);
        EXPECT_EQ(db.GetPhraseRootLexeme(db.GetPhraseCount() + 1), 0);
    }
    // A stored length running past the pool tells nothing: -1.
    std::vector<unsigned char> bytes = ReadAllBytes(base + ".phr");
    const Layout l = LayoutOf(bytes);
    bytes.at(l.p + 4) = 0xFF;
    bytes.at(l.p + 5) = 0xFF;
    WriteAllBytes(base + "x.phr", bytes);
    CPhraseDatabase damaged;
    ASSERT_EQ(damaged.Open((base + "x").c_str(), "Eng", 1), 0);
    // The entries are sorted, so the phrase whose tree lies first in the pool need not be number
    // 1. It is found by its pool offset 0, because that is the tree whose length was damaged.
    int first = 0;
    for (int number = 1; number <= damaged.GetPhraseCount(); ++number)
        if (damaged.GetIndex()[static_cast<size_t>(number - 1)].poolOffset == 0)
            first = number;
    ASSERT_NE(first, 0);
    EXPECT_EQ(damaged.GetPhraseRootLexeme(first), -1);
    std::remove((base + ".phr").c_str());
    std::remove((base + "x.phr").c_str());
}
