// Tests of the derivation index: look-ups, file reading and writing, and
// missing or damaged files.
#include "DerivationIndex.h"

#include "LexiconTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lextest::Int32s;
using lextest::TempDir;

// The ".drv" bytes of sorted arrays: count, by-base triples, by-derived triples.
std::string DrvBytes(const std::vector<DerivationTriple>& byBase, const std::vector<DerivationTriple>& byDerived,
                     int count)
{
    // The count is a separate argument, not taken from the vectors, so that the damaged-file rows
    // can write a count that disagrees with the records, such as 2 before a single triple.
    std::string out = Int32s({count});
    for (const auto& t : byBase)
        out += Int32s({t.base, t.derived, t.kind});
    for (const auto& t : byDerived)
        out += Int32s({t.base, t.derived, t.kind});
    return out;
}

CDerivationIndex IndexOf(const std::vector<DerivationTriple>& triples)
{
    // Builds an index in memory from triples in whatever order a test lists them. Sort comes after
    // the last Add, because the look-ups on the returned index rely on sorted arrays.
    CDerivationIndex index("");
    for (const auto& t : triples)
        index.Add(t);
    index.Sort();
    return index;
}

struct LookupRow {
    const char* name;
    std::vector<DerivationTriple> triples;
    bool derivedQuery;  // FindDerived (a, b) when true, FindBase (a) when false
    int a;
    int b;
    // 0 stands for "no such link", so no row uses 0 as a linked lexeme.
    int expected;
};

TEST(DerivationIndex, LookUps)
{
    // Out of order on purpose: base 10 comes before base 5, so the rows also depend on the Sort in
    // IndexOf.
    const std::vector<DerivationTriple> three = {{10, 21, 2}, {5, 6, 1}, {10, 20, 8}};
    // When two bases share a derived lexeme, the by-derived order puts the smaller kind first: of
    // {30, 40, 8} and {31, 40, 2}, FindBase(40) meets kind 2 and gives 31. In the unsigned rows -5
    // counts as 0xFFFFFFFB and so sorts after 3 and 7; a signed comparison in either the sort or
    // the search would make them disagree.
    const std::vector<LookupRow> rows = {
        {"single derived", {{10, 20, 8}}, true, 10, 8, 20},
        {"single base", {{10, 20, 8}}, false, 20, 0, 10},
        {"three: kind 8", three, true, 10, 8, 20},
        {"three: kind 2", three, true, 10, 2, 21},
        {"three: kind without link", three, true, 10, 3, 0},
        {"three: base without links", three, true, 7, 1, 0},
        {"three: base of 21", three, false, 21, 0, 10},
        {"three: base of 6", three, false, 6, 0, 5},
        {"three: no base", three, false, 10, 0, 0},
        {"same derived: smallest kind wins", {{30, 40, 8}, {31, 40, 2}}, false, 40, 0, 31},
        {"empty derived", {}, true, 10, 8, 0},
        {"empty base", {}, false, 20, 0, 0},
        {"lexeme numbers compare unsigned", {{-5, 1, 0}, {3, 2, 0}, {7, -9, 1}}, true, -5, 0, 1},
        {"unsigned derived", {{-5, 1, 0}, {3, 2, 0}, {7, -9, 1}}, false, -9, 0, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CDerivationIndex index = IndexOf(row.triples);
        // Only FindDerived takes the kind; for FindBase rows b is a filler.
        EXPECT_EQ(row.derivedQuery ? index.FindDerived(row.a, row.b) : index.FindBase(row.a), row.expected);
    }
}

TEST(DerivationIndex, SortOrdersByKeyThenKindUnsigned)
{
    // Sorted by base this gives {5, 30, 1}, {10, 20, 2}, {10, 21, 8}, {-1, 3, 0}: kind 2 precedes
    // 8 within base 10, and -1 comes last as the largest unsigned number.
    const CDerivationIndex index = IndexOf({{10, 21, 8}, {10, 20, 2}, {-1, 3, 0}, {5, 30, 1}});
    std::vector<int> bases, kinds, derived;
    for (const auto& t : index.GetByBase()) {
        bases.push_back(t.base);
        kinds.push_back(t.kind);
    }
    for (const auto& t : index.GetByDerived())
        derived.push_back(t.derived);
    EXPECT_EQ(bases, (std::vector<int>{5, 10, 10, -1}));
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 8, 0}));
    EXPECT_EQ(derived, (std::vector<int>{3, 20, 21, 30}));
}

TEST(DerivationIndex, LoadsTheFileAsWritten)
{
    TempDir dir;
    // Under base 10 the file holds kind 8 before kind 2, which is not the order Sort would give.
    // FindDerived(10, 2) must still reach 21.
    const std::vector<DerivationTriple> byBase = {{5, 6, 1}, {10, 20, 8}, {10, 21, 2}};
    const std::vector<DerivationTriple> byDerived = {{5, 6, 1}, {10, 20, 8}, {10, 21, 2}};
    dir.Write("Eng.drv", DrvBytes(byBase, byDerived, 3));
    CDerivationIndex index(dir.File("Eng.drv").c_str());
    ASSERT_TRUE(index.Load());
    EXPECT_EQ(index.GetByBase().size(), 3u);
    EXPECT_EQ(index.GetByDerived().size(), 3u);
    EXPECT_EQ(index.FindDerived(10, 2), 21);
    EXPECT_EQ(index.FindBase(20), 10);
}

TEST(DerivationIndex, SaveSortsAndWritesTheFormat)
{
    TempDir dir;
    const std::string path = dir.File("Pol.drv");
    CDerivationIndex index(path.c_str());
    // Added with base 10 before base 5 and without a call of Sort, so the order in the file has to
    // come from Save itself.
    index.Add({10, 21, 8});
    index.Add({5, 30, 1});
    ASSERT_TRUE(index.Save());

    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(1000, '\0');
    // Shrinking the buffer to what fread returned makes the comparison cover the file's length
    // too, so trailing bytes would fail it.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // Count 2, then both triples by base (5, 10), then the same two by derived (21 before 30),
    // which reverses them.
    EXPECT_EQ(bytes, Int32s({2, 5, 30, 1, 10, 21, 8, 10, 21, 8, 5, 30, 1}));

    CDerivationIndex again(path.c_str());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.FindDerived(5, 1), 30);
    EXPECT_EQ(again.FindBase(21), 10);
}

TEST(DerivationIndex, SaveFailsWhenTheFileCannotBeCreated)
{
    TempDir dir;
    // The parent folders do not exist, and Save reports this with false instead of creating them.
    CDerivationIndex index(dir.File("no/such/folder/x.drv").c_str());
    index.Add({1, 2, 3});
    EXPECT_FALSE(index.Save());
}

TEST(DerivationIndex, UnsortedFileIsStillSearchedRight)
{
    TempDir dir;
    const std::vector<DerivationTriple> triples = {{10, 21, 2}, {5, 6, 1}, {10, 20, 8}};
    // Both arrays carry the same unsorted list. Base 5 stands behind base 10, where a binary
    // search over the raw order could miss it.
    dir.Write("x.drv", DrvBytes(triples, triples, 3));
    CDerivationIndex index(dir.File("x.drv").c_str());
    ASSERT_TRUE(index.Load());
    EXPECT_EQ(index.FindDerived(5, 1), 6);
    EXPECT_EQ(index.FindBase(6), 5);
    EXPECT_EQ(index.FindBase(21), 10);
}

TEST(DerivationIndex, MissingOrDamagedFilesLeaveItEmpty)
{
    const std::vector<DerivationTriple> one = {{10, 20, 8}};
    struct Row {
        const char* name;
        bool write;
        std::string bytes;
    };
    // Loading is all or nothing. In the row with the cut by-derived array the by-base record is
    // complete, yet both arrays must end up empty. The huge count checks that a size computed from
    // it, far beyond 32 bits, does not pass for a small one.
    const std::vector<Row> rows = {
        {"missing file", false, ""},
        {"empty file", true, ""},
        {"count cut short", true, "\x01\x00"},
        {"count larger than the records", true, DrvBytes(one, one, 2)},
        {"by-derived array cut short", true, DrvBytes(one, {}, 1) + Int32s({10, 20})},
        {"negative count", true, DrvBytes(one, one, -1)},
        {"huge count", true, DrvBytes(one, one, 0x7fffffff)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        if (row.write)
            dir.Write("x.drv", row.bytes);
        CDerivationIndex index(dir.File("x.drv").c_str());
        EXPECT_FALSE(index.Load());
        EXPECT_TRUE(index.GetByBase().empty());
        EXPECT_TRUE(index.GetByDerived().empty());
        // Look-ups stay usable after a failed Load and give the "no link" answer.
        EXPECT_EQ(index.FindDerived(10, 8), 0);
        EXPECT_EQ(index.FindBase(20), 0);
    }
}

TEST(DerivationIndex, EmptyFileOfCountZeroLoads)
{
    TempDir dir;
    // A count of 0 with nothing after it is a complete file, unlike the file of no bytes above,
    // for which Load returns false.
    dir.Write("x.drv", Int32s({0}));
    CDerivationIndex index(dir.File("x.drv").c_str());
    EXPECT_TRUE(index.Load());
    EXPECT_EQ(index.FindDerived(0, 0), 0);
}

} // namespace
