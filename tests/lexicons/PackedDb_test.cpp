// Tests of the packed verb-frame database and the paged tree store: building,
// reopening, the queries, damaged and missing files, the group window.
#include "UnPackDb.h"

#include "CException.h"
#include "CategoryIds.h"
#include "ModuleFactories.h"
#include "ParseTree.h"
#include "StrException.h"
#include "Transducer.h"
#include "TransducerTestUtil.h"
#include "TreeStore.h"
#include "fixtures/frames/SampleFrameDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tdtest::ReadBytes;
using tdtest::TempFolder;
using tdtest::WriteBytes;

using namespace sample_frames;

// Paths of one sample database inside a test's folder. The builder gets phr and idx but not quick,
// so quick names a file that does not exist until a test writes it itself, as the hex number
// lookup test does.
struct Built {
    std::string phr, idx, quick;
};

// The sample frame database in the folder.
Built BuildDb(const TempFolder& dir, std::vector<int>* map = nullptr) {
    Built b{dir.File("Ang.phr"), dir.File("Ang.idx"), dir.File("Ang_quick.idx")};
    BuildSampleFrameDb(b.phr, b.idx, map);
    return b;
}

// Turns word indexes into the full ids that the query's callback is asked about. Index 5 becomes
// 0x20200005. The records themselves store their words with 0x200000 alone, so a set built without
// the 0x20000000 bit would match nothing.
std::set<int> Registered(std::initializer_list<int> indexes) {
    std::set<int> ids;
    for (int i : indexes) ids.insert(0x20000000 | 0x200000 | i);
    return ids;
}

// The queries hand back raw pointers that the caller owns. Clearing after the deletes lets the
// same vector be used again without stale pointers.
void FreeEntries(std::vector<CUnPackEntry*>& entries) {
    for (CUnPackEntry* e : entries) delete e;
    entries.clear();
}

void FreeTrees(std::vector<CParseTree*>& trees) {
    for (CParseTree* t : trees) delete t;
    trees.clear();
}

}  // namespace

// The map is indexed by the order of adding and gives the number after sorting: the tell record,
// added as 1, moves to 2, and the second give, added as 2, moves up to 1 so that both gives stand
// together.
TEST(UnPackDbBuild, SortMapsAddedRecordsToGlobalNumbers) {
    TempFolder dir;
    std::vector<int> map;
    BuildDb(dir, &map);
    // Sorted by lexeme then sequence: give(0), give(2), tell(1), wait(3).
    EXPECT_EQ(map, (std::vector<int>{0, 2, 1, 3}));
}

// A frame is returned when the callback accepts all of its words. Give has record 0 without words
// and record 1 with "for", so an empty set yields {0} and a set with "for" yields {0, 1}. Wait's
// record 3 needs both "for" and "him", so one of them is not enough.
TEST(UnPackDbQuery, FramesApplyWhenTheirWordsAreRegistered) {
    TempFolder dir;
    Built b = BuildDb(dir);
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
    struct Row {
        const char* name;
        int verb;
        std::set<int> registered;
        std::vector<int> numbers;
    } rows[] = {
        {"word-free frame applies in any sentence", kGive, {}, {0}},
        {"frame with its word registered", kGive, Registered({kFor}), {0, 1}},
        {"only part of the words", kWait, Registered({kFor}), {}},
        {"all of the words", kWait, Registered({kFor, kHim}), {3}},
        {"unknown lexeme", 1234, Registered({kFor}), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The vector starts with an unrelated entry. If the query appended instead of replacing,
        // the rows that expect no numbers would end with one entry and the size check would fail.
        std::vector<CUnPackEntry*> entries{new CUnPackEntry(1, nullptr)};  // replaced
        std::vector<int> numbers;
        db.FindEntriesInSet(kEng | row.verb, entries, [&](int id) { return row.registered.count(id) > 0; }, numbers);
        EXPECT_EQ(numbers, row.numbers);
        ASSERT_EQ(entries.size(), row.numbers.size());
        for (CUnPackEntry* e : entries) {
            // The entry keeps the bare lexeme index, while the root of its tree carries the full
            // id with the language bits.
            EXPECT_EQ(e->m_nLexemeIndex, row.verb);
            ASSERT_NE(e->m_pTree, nullptr);
            EXPECT_EQ(e->m_pTree->GetLexemeId(), kEng | row.verb);
        }
        FreeEntries(entries);
    }
}

TEST(UnPackDbQuery, RecordNumbersGroupsAndRanges) {
    TempFolder dir;
    Built b = BuildDb(dir);
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
    EXPECT_EQ(db.GetRecordCount(), 4);
    // The argument is a record number, not a group number. Record 0 opens the give group and gives
    // its size 2, record 1 lies inside that group and gives 0, and record 2 opens the tell group
    // of size 1.
    EXPECT_EQ(db.GetGroupSize(0), 2);
    EXPECT_EQ(db.GetGroupSize(1), 0);
    EXPECT_EQ(db.GetGroupSize(2), 1);
    EXPECT_EQ(db.GetKeyOfRecord(1), kGive);
    EXPECT_EQ(db.GetKeyOfRecord(3), kWait);
    EXPECT_EQ(db.GetKeyOfRecord(4), -1);
    EXPECT_EQ(db.IsFlagged(2), 1);
    int first = 0, last = 0;
    // Both ends of the range are inclusive, so 0 and 1 mean two records. A lexeme without records
    // gives -1 and -2, for which last - first + 1 is again the right count, 0.
    db.GetRecordRange(kEng | kGive, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    db.GetRecordRange(kEng | 999, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -2);

    // GetTree returns a new tree for the caller to delete. Numbers run from 0 to 3 here, and those
    // outside give null instead of throwing.
    std::unique_ptr<CParseTree> lastTree(db.GetTree(3));
    ASSERT_NE(lastTree, nullptr);
    EXPECT_EQ(lastTree->GetLexemeId(), kEng | kWait);
    EXPECT_EQ(db.GetTree(4), nullptr);
    EXPECT_EQ(db.GetTree(-1), nullptr);

    // Takes the second record of the first group, so the search must land one past the number that
    // the index table holds for that group. An offset where no record starts, such as 3, gives -1.
    const int offset = db.GetGroups()[0][1].dataOffset;
    EXPECT_EQ(db.FindRecordByOffset(offset), db.GetIndexTable()[0].value + 1);
    EXPECT_EQ(db.FindRecordByOffset(3), -1);

    std::vector<int> numbers;
    std::vector<CParseTree*> trees;
    db.GetTreesOfKey(kEng | kGive, numbers, trees);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1}));
    FreeTrees(trees);
}

TEST(UnPackDbQuery, RecordsContainingIds) {
    TempFolder dir;
    Built b = BuildDb(dir);
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
    std::vector<CParseTree*> trees;
    std::vector<int> numbers;
    // The ids searched for also choose the groups to look in. "For" is stored in records of give
    // and wait but heads no group, so the count is 0. An empty id list is a different case and
    // returns -1.
    EXPECT_EQ(db.FindRecordsContaining({0x200000 | kFor}, trees, numbers), 0);
    EXPECT_TRUE(numbers.empty());  // no group is keyed by "for"
    EXPECT_EQ(db.FindRecordsContaining({}, trees, numbers), -1);
    // In the sample database the ids of a record leave out the verb itself, so looking for wait
    // among them finds nothing even though wait has a group.
    EXPECT_EQ(db.FindFirstRecordContaining({0x200000 | kWait}), -1);  // its ids are for, him
    EXPECT_TRUE(CUnPackDB::RecordContains(0x200000 | kHim, db.GetGroups()[2][0]));
    FreeTrees(trees);
}

// The index and the data file both say which lexeme a record belongs to. Here they are made to
// disagree, and both queries must drop the record instead of returning a give tree under tell.
TEST(UnPackDbQuery, RecordWithAnotherStoredLexemeIsNotReturned) {
    TempFolder dir;
    Built b = BuildDb(dir);
    int offset = 0;
    {
        // This database serves just to learn the offset. It is closed at the end of the block,
        // before the data file is rewritten.
        CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
        offset = db.GetGroups()[1][0].dataOffset;  // tell's record
    }
    std::string bytes = ReadBytes(b.phr);
    // A record begins with its lexeme, and this replaces the first byte of it. The index file
    // stays as it was and still lists the record under tell.
    bytes[static_cast<size_t>(offset)] = static_cast<char>(kGive);
    WriteBytes(b.phr, bytes);
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
    std::vector<CUnPackEntry*> entries;
    std::vector<int> numbers;
    // The callback accepts every id, so an empty result cannot come from the word filter.
    db.FindEntriesInSet(kEng | kTell, entries, [](int) { return true; }, numbers);
    EXPECT_TRUE(entries.empty());
    std::vector<CParseTree*> trees;
    db.GetTreesOfKey(kEng | kTell, numbers, trees);
    EXPECT_TRUE(trees.empty());
}

// Opening must neither throw nor leave new files behind, hence the two checks while the database
// is still open. GetGroupSize gives -1 here, unlike the 0 it gives for a record inside a group.
TEST(UnPackDbOpen, MissingFilesAreAnEmptyDatabaseAndAreNotCreated) {
    TempFolder dir;
    const std::string phr = dir.File("none.phr"), idx = dir.File("none.idx");
    CUnPackDB db(phr.c_str(), idx.c_str(), dir.File("none_quick.idx").c_str());
    EXPECT_FALSE(std::filesystem::exists(phr));
    EXPECT_FALSE(std::filesystem::exists(idx));
    EXPECT_EQ(db.GetRecordCount(), 0);
    EXPECT_EQ(db.GetGroupSize(0), -1);
    EXPECT_EQ(db.GetTree(0), nullptr);
    std::vector<int> numbers;
    // False means that there is no quick index to ask. With an index present, an unknown word
    // returns true and an empty list.
    EXPECT_FALSE(db.QuickLookup("give", numbers));
    std::vector<CUnPackEntry*> entries;
    db.FindEntriesInSet(kEng | kGive, entries, [](int) { return true; }, numbers);
    EXPECT_TRUE(entries.empty());
}

// Files of zero bytes count as an empty database, not as damage, so the constructor does not throw
// as it does for an index that is cut short.
TEST(UnPackDbOpen, EmptyIndexFileAnswersNothing) {
    TempFolder dir;
    WriteBytes(dir.File("e.phr"), "");
    WriteBytes(dir.File("e.idx"), "");
    CUnPackDB db(dir.File("e.phr").c_str(), dir.File("e.idx").c_str(), nullptr);
    EXPECT_EQ(db.GetGroupSize(0), -1);
    EXPECT_EQ(db.GetRecordCount(), 0);
}

TEST(UnPackDbOpen, DamagedIndexIsRejected) {
    TempFolder dir;
    Built b = BuildDb(dir);
    const std::string good = ReadBytes(b.idx);
    // Returns a copy of the good index with one int replaced, low byte first: 100000 is 0x186A0
    // and is written as A0 86 01 00. The cast to unsigned turns -1 into four FF bytes. The good
    // string itself stays unchanged for the next row.
    auto withInt = [&](size_t at, int value) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(static_cast<unsigned>(value) >> (8 * i));
        return s;
    };
    // The offset of the first group stands at byte 8. Its two low bytes are enough as long as the
    // group starts below 65536, which holds for this small index. At that offset lie the record
    // count and, four bytes on, the id count, which two of the rows overwrite.
    const int group0 = static_cast<unsigned char>(good[8]) | static_cast<unsigned char>(good[9]) << 8;
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"key count beyond the file", withInt(0, 100000)},
        {"negative key count", withInt(0, -1)},
        {"group offset beyond the file", withInt(8, 1 << 20)},
        {"record count beyond the file", withInt(static_cast<size_t>(group0), 1 << 28)},
        {"id count beyond the file", withInt(static_cast<size_t>(group0) + 4, 1 << 28)},
        {"cut short", good.substr(0, good.size() - 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the index is damaged. The data file stays good, so an exception can come from
        // nothing but the checks of the index.
        WriteBytes(b.idx, row.bytes);
        bool threw = false;
        try {
            CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
        } catch (CStrException* e) {
            threw = true;
            // The exception is thrown by pointer and the catcher owns it, so it has to be released
            // here.
            e->Delete();
        }
        EXPECT_TRUE(threw);
    }
}

TEST(UnPackDbOpen, DamagedDataRecordThrowsOnRead) {
    TempFolder dir;
    Built b = BuildDb(dir);
    std::string data = ReadBytes(b.phr);
    // Cuts into record 3, the last one. The database still opens, because the index is intact and
    // a tree is not read until it is asked for, so the constructor stands outside the try block.
    WriteBytes(b.phr, data.substr(0, data.size() - 5));
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), nullptr);
    bool threw = false;
    try {
        // Deleting the result at once keeps the test free of a leak if the read should succeed.
        delete db.GetTree(3);
    } catch (CStrException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(UnPackDbQuick, LookupReadsHexNumbersWithoutPadding) {
    TempFolder dir;
    Built b = BuildDb(dir);
    {
        CTransducer t;
        t.SetReport(nullptr);
        t.AddWord("give", "1a~", 1);
        // The two outputs differ in length, and the "~" that fills up the first must not reach the
        // number: "1a~" is read as hex 1a, which is 26.
        t.AddWord("tell", "2", 1);
        t.Write(b.quick.c_str());
    }
    CUnPackDB db(b.phr.c_str(), b.idx.c_str(), b.quick.c_str());
    // The 99 shows that a lookup replaces the old contents, both on a hit and on a miss.
    std::vector<int> numbers{99};
    EXPECT_TRUE(db.QuickLookup("give", numbers));
    EXPECT_EQ(numbers, (std::vector<int>{0x1a}));
    EXPECT_TRUE(db.QuickLookup("nothing", numbers));
    EXPECT_TRUE(numbers.empty());
}

TEST(UnPackDbFactory, TheModulesOpenTheDatabaseThroughTheFactory) {
    TempFolder dir;
    Built b = BuildDb(dir);
    ASSERT_NE(GetVerbFrameDbFactory(), nullptr);
    ASSERT_NE(GetVerbFrameDbDeleter(), nullptr);
    // The quick index was never written, yet the other two files open normally. What the factory
    // creates goes back through the deleter, not through a plain delete.
    CUnPackDB* db = GetVerbFrameDbFactory()(b.phr.c_str(), b.idx.c_str(), b.quick.c_str());
    EXPECT_EQ(db->GetRecordCount(), 4);
    GetVerbFrameDbDeleter()(db);
}

// ---- the tree store ---------------------------------------------------------------

namespace {

// Writes the trees to a store file and closes it. The trees stay with the caller, who may free
// them once this returns, since the store that pointed to them is gone by then.
std::string SaveStore(const TempFolder& dir, std::vector<CParseTree*>& trees) {
    const std::string path = dir.File("trees.dat");
    CTreePageStore store(path.c_str());
    for (CParseTree* t : trees) store.AddTree(t);
    store.Save();
    return path;
}

}  // namespace

TEST(TreePageStore, SavedTreesReadBackInOrderAndByKey) {
    TempFolder dir;
    std::vector<CParseTree*> trees{Frame(kGive), Frame(kGive, {kFor}), Frame(kTell)};
    const std::string path = SaveStore(dir, trees);
    FreeTrees(trees);

    CTreePageStore store(path.c_str());
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.GetCount(), 3);
    // ReadNextTree returns null after the last tree and passes ownership of the others, so they
    // are kept in smart pointers.
    std::vector<std::unique_ptr<CParseTree>> read;
    while (CParseTree* t = store.ReadNextTree()) read.emplace_back(t);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2]->GetLexemeId(), kEng | kTell);
    EXPECT_EQ(read[1]->GetLeafCount(), 3);

    int first = 0, last = 0;
    store.FindKeyRange(kEng | kGive, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    store.FindKeyRange(0, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -2);
    // The whole sequence of leaves has to match. A frame starts with a leaf of lexeme 0, so the
    // verb alone finds nothing, although two trees contain it.
    EXPECT_EQ(store.FindTreeByLeaves({0, kEng | kGive, kEng | kFor}), 1);
    EXPECT_EQ(store.FindTreeByLeaves({kEng | kGive}), -1);
}

TEST(TreePageStore, WholeGroupIsReadOnce) {
    TempFolder dir;
    std::vector<CParseTree*> trees{Frame(kGive), Frame(kGive, {kFor}), Frame(kTell)};
    const std::string path = SaveStore(dir, trees);
    FreeTrees(trees);
    CTreePageStore store(path.c_str());
    store.Open();
    // Asking for tree 0 with true reads its whole key group, both give trees, so the counter
    // stands at 2. Tree 1 then comes from memory and the counter does not move.
    CParseTree* a = store.Get(0, true);
    const int reads = store.GetTreesRead();
    CParseTree* b = store.Get(1, true);
    EXPECT_EQ(store.GetTreesRead(), reads);
    EXPECT_EQ(reads, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(store.Get(3, true), nullptr);
    std::vector<CParseTree*> group;
    store.GetTreesOfKey(group, kEng | kTell);
    EXPECT_EQ(group.size(), 1u);
}

TEST(TreePageStore, DamagedTableIsRejected) {
    TempFolder dir;
    // The explicit length 4 is needed: without it the string would end at the first zero byte and
    // the file would have two bytes.
    WriteBytes(dir.File("bad.dat"), std::string("\xff\xff\x00\x00", 4));
    CTreePageStore store(dir.File("bad.dat").c_str());
    bool threw = false;
    try {
        store.Open();
    } catch (CStrException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(TreePageStore, TreeEquality) {
    std::unique_ptr<CParseTree> a(CreateTreeNode(kEng | kGive, ID_VERB, 0, nullptr));
    std::unique_ptr<CParseTree> b(CreateTreeNode(kEng | kGive, ID_NOUN, 0, nullptr));
    EXPECT_TRUE(CTreePageStore::TreesEqual(a.get(), b.get()));  // childless roots: category not compared
    std::unique_ptr<CParseTree> f1(Frame(kGive)), f2(Frame(kGive)), f3(Frame(kGive, {kFor}));
    EXPECT_TRUE(CTreePageStore::TreesEqual(f1.get(), f2.get()));
    EXPECT_FALSE(CTreePageStore::TreesEqual(f1.get(), f3.get()));
    EXPECT_FALSE(CTreePageStore::TreesEqual(f1.get(), nullptr));
    EXPECT_TRUE(CTreePageStore::TreesEqual(nullptr, nullptr));
    // The list holds f2 and the search is for f1, so a hit proves that trees are compared by
    // content and not by address.
    std::vector<CParseTree*> list{f2.get()};
    EXPECT_TRUE(ContainsEqualTree(list, f1.get()));
    std::vector<CParseTree*> nodes;
    // The frame with one word has five nodes, of which three are leaves. KeepLeavesOnly shortens
    // the list in place, and the nodes still belong to f3.
    CollectAllNodes(f3.get(), nodes);
    EXPECT_EQ(nodes.size(), 5u);
    KeepLeavesOnly(nodes);
    EXPECT_EQ(nodes.size(), 3u);
}

TEST(TreePageStore, DuplicateAmongTrailingPendingTrees) {
    CTreePageStore store("unused");
    std::unique_ptr<CParseTree> t1(Frame(kTell)), t2(Frame(kGive)), t3(Frame(kGive, {kFor}));
    store.AddTree(t1.get());
    store.AddTree(t2.get());
    store.AddTree(t3.get());
    std::unique_ptr<CParseTree> probe(Frame(kGive));
    // An impossible start value, so that both calls below must really write the index.
    int index = -5;
    // The search covers the run of pending trees at the end that share the last one's verb, here 1
    // and 2. The probe equals tree 1. On a miss the index becomes 3, the number of pending trees.
    EXPECT_TRUE(store.FindDuplicate(probe.get(), index));
    EXPECT_EQ(index, 1);
    std::unique_ptr<CParseTree> other(Frame(kTell));
    EXPECT_FALSE(store.FindDuplicate(other.get(), index));  // tell is not among the trailing give trees
    EXPECT_EQ(index, 3);
    // Locals are destroyed in reverse order, so the trees die before the store. Its list must be
    // emptied while they still exist.
    store.ClearPending();
}

TEST(UnPackDbBuild, FromTreeStoreAndTreeList) {
    TempFolder dir;
    std::vector<CParseTree*> trees{Frame(kGive), Frame(kWait, {kFor}), Frame(kGive, {kHim})};
    const std::string store = SaveStore(dir, trees);
    FreeTrees(trees);
    struct Row {
        const char* name;
        bool fromList;
        int records;
    } rows[] = {{"whole store", false, 3}, {"first two by the list", true, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string phr = dir.File("b.phr"), idx = dir.File("b.idx");
        {
            // The order matters: both files are created before records are added, and the index is
            // sorted before it is saved. The block closes the database so that it can be opened
            // again for reading below.
            CUnPackDB db;
            db.CreateDataFile(phr.c_str());
            db.CreateIndexFile(idx.c_str());
            if (row.fromList) {
                // The list names the first two trees of the store, so the third, give with "him",
                // is left out and two records remain.
                WriteBytes(dir.File("list.txt"), "1 give\n2 wait\n");
                db.BuildFromTreeList(dir.File("list.txt").c_str(), store.c_str());
            } else {
                db.BuildFromTreeStore(store.c_str());
            }
            db.Sort(nullptr);
            db.SaveIndex();
        }
        CUnPackDB db(phr.c_str(), idx.c_str(), nullptr);
        EXPECT_EQ(db.GetRecordCount(), row.records);
        int first = 0, last = 0;
        db.GetRecordRange(kEng | kWait, first, last);
        // Wait must be present before its group is used. Its lexeme sorts after give, which makes
        // its group the last one in both rows.
        ASSERT_GE(first, 0);
        // The ids are the lexemes of the leaves: the verb and its word.
        const CUnPackRecord& wait = db.GetGroups()[static_cast<size_t>(db.GetGroups().size() - 1)][0];
        EXPECT_EQ(wait.ids, (std::vector<int>{0x200000 | kWait, 0x200000 | kFor}));
        EXPECT_EQ(db.WriteBlockSizes(dir.File("sizes.txt").c_str(), 64), 1);
    }
}
