// Tests of the semantic dictionary file, the overlay with its local classes,
// the English fixed classes and the class table.
#include "SemanticDictionary.h"

#include "ByteIo.h"
#include "LanguageDirection.h"
#include "ScrambledText.h"
#include "StrException.h"
#include "model/CategoryFakeModule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
// A concept id is a table index with this flag, so dog at index 1 is 1 | C, while a bare 1 is what
// a failed lookup gives.
constexpr int C = kConceptIdFlag;
constexpr int kEng = 0x20000000;
constexpr int Lexeme(int number) { return kEng | 0x200000 | number; }

// animal, dog, entity with parents 2, 0, 2; lexeme 100 in animal, 105 in
// dog, 300 in entity.
CSemanticDb MakeZoo() {
    CSemanticDb db;
    // The names are in alphabetical order because the lookup by name relies on it. A block is its
    // first lexeme number and its first entry; an entry starts with a concept index and an offset
    // from the block's start, so block {100, 0} and entry {1, 5, 0} put lexeme 105 in dog. entity
    // ends the parent chain by being its own parent.
    db.SetTables({"animal", "dog", "entity"}, {2, 0, 2}, {{100, 0}, {300, 2}}, {{0, 0, 0}, {1, 5, 0}, {2, 0, 0}});
    return db;
}

// Loading the file throws, and the tables stay empty.
void ExpectRefused(const std::string& path) {
    CSemanticDb db;
    try {
        db.Load(path.c_str(), "Eng");
        ADD_FAILURE() << "no error";
    } catch (CStrException* e) {
        delete e;
    }
    EXPECT_TRUE(db.GetNames().empty());
}

class SemanticFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("semdb_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string PathOf(const char* name) const { return (dir / name).string(); }

    // A semantic file written field by field: header, names, parents, then
    // the block and entry counts as given (for damaged files).
    void WriteRaw(const std::string& path, int nameCount, const std::vector<const char*>& names,
                  const std::vector<int16_t>& parents, int blockCount, const std::vector<std::pair<int, int>>& blocks,
                  int entryCount, const std::vector<int>& entryConcepts) {
        // The counts are parameters of their own, apart from the vectors, so a file can announce
        // more than it holds. The header is filled in properly, which leaves the tables as the
        // reason for a refusal.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        CDataFileHeader header;
        header.Set(kDataFileMaker, "Semantic Dictionary", "2.0", "Eng");
        header.Write(f);
        WriteFileInt32(f, nameCount);
        for (const char* n : names) WriteScrambledString(n, f, 2);
        for (int16_t p : parents) {
            const BYTE b[2] = {static_cast<BYTE>(p), static_cast<BYTE>(static_cast<uint16_t>(p) >> 8)};
            std::fwrite(b, 1, 2, f);
        }
        WriteFileInt32(f, blockCount);
        for (auto [l, e] : blocks) {
            WriteFileInt32(f, l);
            WriteFileInt32(f, e);
        }
        WriteFileInt32(f, entryCount);
        for (int c : entryConcepts) {
            // An entry takes four bytes: the concept index, low byte first, then two zero bytes,
            // so the entries made here have offset 0.
            const BYTE b[4] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), 0, 0};
            std::fwrite(b, 1, 4, f);
        }
        std::fclose(f);
    }

    fs::path dir;
};

// GetId drops a leading "N-" and answers 1, without the concept flag, for a name it does not know.
// Callers must tell that apart from the concept at index 1, which is 1 | C.
TEST(SemanticDb, NamesResolveBySortedLookup) {
    CSemanticDb db = MakeZoo();
    EXPECT_EQ(db.GetId("dog"), 1 | C);
    EXPECT_EQ(db.GetId("N-dog"), 1 | C);
    EXPECT_EQ(db.GetId("cat"), 1);
    EXPECT_EQ(db.GetId("WN-EN-dog"), 1);  // the whole ident is looked up unchanged
    EXPECT_EQ(db.GetName(2 | C), "entity");
    EXPECT_EQ(db.GetName(3 | C), "");  // beyond the concepts
}

// For a lexeme, the block with the largest start not above it is the one that counts; the entry
// with the matching offset gives the concept, and the parents are climbed from there. Lexeme 100
// has offset 0 in block 100, so animal, whose parent is entity; 301 has offset 1 in block 300,
// where there is no entry. An ancestor at index 0 is answered with false even for lexeme 100,
// which is in animal.
TEST(SemanticDb, IsAAnswersForConceptsAndLexemes) {
    CSemanticDb db = MakeZoo();
    const int animal = 0 | C, dog = 1 | C, entity = 2 | C;
    struct Row {
        const char* name;
        int id;
        int ancestor;
        bool expected;
    } rows[] = {
        {"concept dog is-a entity", dog, entity, true},
        {"concept entity is not a dog", entity, dog, false},
        {"concept is-a itself", dog, dog, true},
        {"lexeme 105 in dog", Lexeme(105), dog, true},
        {"lexeme 100 in animal is-a entity", Lexeme(100), entity, true},
        {"lexeme 300 is not a dog", Lexeme(300), dog, false},
        {"lexeme before the first block", Lexeme(50), entity, false},
        {"lexeme without an entry", Lexeme(301), entity, false},
        {"lexeme between entries of a block", Lexeme(102), entity, false},
        {"ancestor index 0 answers false", Lexeme(100), animal, false},
        {"ancestor that is no concept", Lexeme(105), 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(db.IsA(row.id, row.ancestor), row.expected);
    }
    std::vector<int> related{7};
    db.GetRelated(dog, entity, related);
    EXPECT_TRUE(related.empty());
}

// Answers asked again come from what the database keeps of them; new
// tables answer anew.
TEST(SemanticDb, KeptAnswersFollowNewTables) {
    CSemanticDb db = MakeZoo();
    const int animal = 0 | C, dog = 1 | C, entity = 2 | C;
    struct Row {
        const char* name;
        int id;
        int ancestor;
        bool zoo;    // with the zoo's tables
        bool moved;  // with lexeme 105 in animal and 300 in dog
    } rows[] = {
        {"lexeme 105 and dog", Lexeme(105), dog, true, false},
        {"lexeme 300 and dog", Lexeme(300), dog, false, true},
        {"lexeme 300 and entity", Lexeme(300), entity, true, true},
        {"lexeme 105 and entity", Lexeme(105), entity, true, true},
        {"lexeme 100 and animal (index 0)", Lexeme(100), animal, false, false},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pass ? ", asked again" : ""));
            EXPECT_EQ(db.IsA(row.id, row.ancestor), row.zoo);
        }
    // The same object now has 105 in animal and 300 in dog, so the first two answers must flip,
    // and an answer kept from the old tables would fail there. entity still holds for both, since
    // dog leads to animal and animal to entity.
    db.SetTables({"animal", "dog", "entity"}, {2, 0, 2}, {{100, 0}, {300, 2}}, {{0, 0, 0}, {0, 5, 0}, {1, 0, 0}});
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ", new tables");
        EXPECT_EQ(db.IsA(row.id, row.ancestor), row.moved);
    }
}

// A block's entries are searched when they rise by lexeme number and walked
// from the start otherwise; a walk stops at the first larger number.
TEST(SemanticDb, BlockEntriesAnswerInOrderOrNot) {
    const int dog = 1 | C, entity = 2 | C;
    CSemanticDb ordered;
    // lexemes 100 (animal), 103 (dog, then entity), 107 (dog).
    ordered.SetTables({"animal", "dog", "entity"}, {2, 2, 2}, {{100, 0}},
                      {{0, 0, 0}, {1, 3, 0}, {2, 3, 0}, {1, 7, 0}});
    // The offsets are 0, 7, 3, and a search for 3 ends at the 7. SetTables takes such a table
    // without complaint, so whoever builds one must keep the offsets rising if each lexeme is to
    // be found.
    CSemanticDb unordered;
    // 107 comes before 103, so the walk never reaches 103.
    unordered.SetTables({"animal", "dog", "entity"}, {2, 2, 2}, {{100, 0}},
                        {{0, 0, 0}, {1, 7, 0}, {1, 3, 0}});
    struct Row {
        const char* name;
        CSemanticDb* db;
        int id;
        int ancestor;
        bool expected;
    } rows[] = {
        {"ordered: second entry of a lexeme", &ordered, Lexeme(103), entity, true},
        {"ordered: first entry of a lexeme", &ordered, Lexeme(103), dog, true},
        {"ordered: last lexeme of the block", &ordered, Lexeme(107), dog, true},
        {"ordered: lexeme between entries", &ordered, Lexeme(105), entity, false},
        {"ordered: lexeme past the last entry", &ordered, Lexeme(120), entity, false},
        {"unordered: entry before the larger number", &unordered, Lexeme(107), dog, true},
        {"unordered: entry after the larger number", &unordered, Lexeme(103), dog, false},
        {"unordered: first lexeme", &unordered, Lexeme(100), entity, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.db->IsA(row.id, row.ancestor), row.expected);
    }
}

TEST(SemanticDb, ParentCycleEndsTheWalk) {
    // 1 -> 2 -> 1 never reaches 0 and has no root: the walk gives up.
    CSemanticDb db;
    db.SetTables({"a", "b", "c"}, {0, 2, 1}, {}, {});
    // The first argument is the ancestor and the second the starting point. From 1 the first step
    // already reaches 2, so that question is true in spite of the cycle, while the search for 0
    // circles between 1 and 2 and must still end.
    EXPECT_FALSE(db.IsAncestorIndex(0, 1));
    EXPECT_TRUE(db.IsAncestorIndex(2, 1));
    EXPECT_FALSE(db.IsAncestorIndex(0, 5));  // index out of range
}

TEST_F(SemanticFile, SaveAndLoadKeepTheTables) {
    CSemanticDb zoo = MakeZoo();
    ASSERT_TRUE(zoo.Save(PathOf("EngSemantic.db").c_str(), "Eng"));
    // This constructor takes a folder and a language and forms the file name from them, which is
    // why the file saved above has to be called EngSemantic.db.
    CSemanticDb db(dir.string().c_str(), "Eng");
    EXPECT_EQ(db.GetNames().size(), 3u);
    EXPECT_EQ(db.GetId("entity"), 2 | C);
    EXPECT_TRUE(db.IsA(Lexeme(105), 2 | C));
    EXPECT_EQ(db.GetHeader().GetLanguage(), "Eng");
}

// Having no file is not an error: lookups then behave as they do for an unknown name or lexeme. A
// file that exists but is damaged throws instead.
TEST_F(SemanticFile, MissingFileGivesEmptyTables) {
    CSemanticDb db(dir.string().c_str(), "Pol");
    EXPECT_EQ(db.GetId("entity"), 1);
    EXPECT_FALSE(db.IsA(Lexeme(1), 1 | C));
}

// Each row breaks one rule. With two concepts, a parent or an entry's concept must be 0 or 1, and
// a block must start within the entries, so a start of 5 with a single entry is refused.
TEST_F(SemanticFile, DamagedFilesAreRefused) {
    struct Row {
        const char* name;
        int nameCount;
        std::vector<int16_t> parents;
        int blockCount;
        std::vector<std::pair<int, int>> blocks;
        int entryCount;
        std::vector<int> entries;
    } rows[] = {
        {"name count beyond the file", 1000000, {0, 0}, 0, {}, 0, {}},
        {"parent outside the concepts", 2, {0, 9}, 0, {}, 0, {}},
        {"block count beyond the file", 2, {0, 0}, 100000, {}, 0, {}},
        {"block past the entries", 2, {0, 0}, 1, {{10, 5}}, 1, {0}},
        {"entry count beyond the file", 2, {0, 0}, 1, {{10, 0}}, 50000000, {}},
        {"entry names an unknown concept", 2, {0, 0}, 1, {{10, 0}}, 1, {7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = PathOf("EngSemantic.db");
        WriteRaw(path, row.nameCount, {"a", "b"}, row.parents, row.blockCount, row.blocks, row.entryCount,
                 row.entries);
        ExpectRefused(path);
    }
}

TEST_F(SemanticFile, CutFilesAreRefused) {
    // Header 256, count 4, "animal" 2 + 6, "dog" 2 + 3, parents 4, block and
    // entry counts 4 each: 285 bytes.
    const std::string path = PathOf("EngSemantic.db");
    WriteRaw(path, 2, {"animal", "dog"}, {0, 0}, 0, {}, 0, {});
    ASSERT_EQ(fs::file_size(path), 285u);
    // Each length ends the file inside one field. The concept count fills bytes 256 to 259, so 258
    // cuts it in half; the names end at 273, so 275 leaves one parent of two.
    const struct {
        const char* name;
        size_t length;
    } rows[] = {
        {"header", 100}, {"concept count", 258}, {"first name", 263}, {"second name's length", 269},
        {"parents", 275}, {"block count", 278}, {"entry count", 283},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteRaw(path, 2, {"animal", "dog"}, {0, 0}, 0, {}, 0, {});
        fs::resize_file(path, row.length);
        ExpectRefused(path);
    }
    // The uncut file must load, which shows that the refusals came from the missing bytes and not
    // from the way the file is built.
    WriteRaw(path, 2, {"animal", "dog"}, {0, 0}, 0, {}, 0, {});
    CSemanticDb whole;
    whole.Load(path.c_str(), "Eng");
    ASSERT_EQ(whole.GetNames().size(), 2u);
    EXPECT_EQ(whole.GetNames()[1], "dog");
}

TEST(SemanticOverlay, LocalClassesTakePrecedence) {
    auto* inner = new CSemanticDb(MakeZoo());
    CSemanticOverlay overlay(inner);
    // Local members replace the inner net one class at a time. Once 7 is added to entity, only
    // local members count for entity, so lexeme 100 is refused although the zoo has it; dog has no
    // local members, so the zoo answers for 105.
    overlay.AddIsA(Lexeme(7), 2 | C);
    EXPECT_TRUE(overlay.IsA(Lexeme(7), 2 | C));
    EXPECT_FALSE(overlay.IsA(Lexeme(100), 2 | C));  // the inner net is not asked
    EXPECT_TRUE(overlay.IsA(Lexeme(105), 1 | C));   // no local class: the inner net
    EXPECT_EQ(overlay.GetId("dog"), 1 | C);

    CSemanticOverlay empty;
    EXPECT_EQ(empty.GetName(5), "ERROR!");
    EXPECT_EQ(empty.GetId("dog"), 1);
    EXPECT_FALSE(empty.IsA(Lexeme(105), 1 | C));
}

TEST(Semantics, FixedClassesResolveThroughTheModules) {
    auto* eng = new FakeLanguageModule(kEnglishLanguageId, "Eng", 'E');
    auto* pol = new FakeLanguageModule(kPolishLanguageId, "Pol", 'P');
    SetUpLanguagePair("data", eng, pol, 0);
    eng->Answer("I-EADV_very", 0x200042);
    eng->Answer("I-ENOUN_time", 0x200043);
    {
        // The inner scope destroys semantics while the language pair is still set up. No
        // dictionary can be loaded from this folder, so the answers come from the ident lists,
        // which the modules turn into ids.
        CSemantics semantics("/nonexistent");
        const int very = GetCategoryId("I-EADV_very");
        EXPECT_EQ(very, 0x20200042);
        EXPECT_TRUE(semantics.IsA(very, kClassNonArbvxAdv));
        EXPECT_FALSE(semantics.IsA(very, kClassVxnNoun));
        EXPECT_TRUE(semantics.IsA(GetCategoryId("I-ENOUN_time"), kClassVxnNoun));
        EXPECT_FALSE(semantics.IsA(0x20200099, kClassNonArbvxAdv));
        // Idents that do not resolve add the id 1.
        EXPECT_TRUE(semantics.IsA(1, kClassNonArbvxAdv));
        EXPECT_EQ(CSemantics::AdverbIdents().size(), 59u);
        EXPECT_EQ(CSemantics::NounIdents().size(), 38u);
    }
    ReleaseLanguagePair();
}

// The walk starts at the child's parent, so a class is not its own subclass, and a number missing
// from the table has no ancestors.
TEST(SemanticClasses, SubclassesFollowTheTable) {
    struct Row {
        const char* name;
        int child, parent;
        bool expected;
    } rows[] = {
        {"chain 14-12-11-10-6", 14, 6, true},
        {"not its own ancestor", 6, 6, false},
        {"45 through 39", 45, 35, true},
        {"unrelated", 7, 35, false},
        {"unknown class", 99, 6, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CSemanticClasses::IsSubclass(row.child, row.parent), row.expected);
    }
}

TEST_F(SemanticFile, ClassFileLoadsWordsWithClasses) {
    const std::string path = PathOf("classes.dat");
    FILE* f = std::fopen(path.c_str(), "wb");
    // The file holds one record: two ids, 11 and 12, then one class, 14, in two bytes with the low
    // byte first.
    WriteFileInt32(f, 1);
    WriteFileInt32(f, 2);
    WriteFileInt32(f, 11);
    WriteFileInt32(f, 12);
    WriteFileInt32(f, 1);
    const BYTE cls[2] = {14, 0};
    std::fwrite(cls, 1, 2, f);
    std::fclose(f);
    CSemanticClasses classes;
    ASSERT_TRUE(classes.Load(path.c_str()));
    // The whole id sequence has to match, so {11} alone finds nothing. The class test is strict:
    // 14 lies below 6, but a word of class 14 is not reported as belonging to 14 itself.
    EXPECT_TRUE(classes.BelongsToClass({11, 12}, 6));
    EXPECT_FALSE(classes.BelongsToClass({11, 12}, 14));
    EXPECT_FALSE(classes.BelongsToClass({11}, 6));
    EXPECT_FALSE(CSemanticClasses().Load(PathOf("none.dat").c_str()));
}

}  // namespace
