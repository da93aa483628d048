// Tests of the engine utilities: archive vectors, letter tables, bit fields,
// Polish number words, pair ordering, ReplaceFirst and the dumps.
#include "EngineUtils.h"

#include "CFile.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <sstream>

// A small serialisable class for the object-vector round trip.
class CVecItem : public CObject {
    DECLARE_SERIAL(CVecItem)
public:
    CVecItem() = default;
    explicit CVecItem(int v) : m_value(v) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << m_value; else ar >> m_value;
    }
    int m_value = 0;
};
IMPLEMENT_SERIAL(CVecItem, CObject, kSchema1)

namespace {

// Runs the callback on a storing archive over a new memory file and hands the file back rewound,
// ready for a loading archive. The tests pass that archive a raw pointer, so the returned owner
// has to outlive it; declaring the file before the archive ensures that.
template <class Store>
std::unique_ptr<CMemFile> Stored(Store store) {
    auto file = std::make_unique<CMemFile>();
    {
        CArchive ar(file.get(), CArchive::store);
        store(ar);
        // Close flushes what the archive still buffers; the file's length and contents are
        // complete only after it.
        ar.Close();
    }
    file->Seek(0, CFile::begin);
    return file;
}

// Plain char may be signed, in which case '\xDF' is -33 and would not equal 0xDF; going through
// unsigned char makes such comparisons hold on either kind of platform.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

}  // namespace

// ---- archive vectors ------------------------------------------------------

TEST(ArchiveVectors, IntVectorRoundTripReplacesContents) {
    std::vector<int> in = {5, -1, 0x7fffffff, 0};
    auto file = Stored([&](CArchive& ar) { WriteIntVector(ar, in); });
    // The format is a four-byte count followed by four bytes for each element, here 4 + 4 * 4 = 20
    // bytes.
    EXPECT_EQ(file->GetLength(), 4u + 4u * in.size());
    CArchive ar(file.get(), CArchive::load);
    // The target starts with six elements, more than the four stored, so leftovers from an append
    // or a partial overwrite would show in the comparison.
    std::vector<int> out = {9, 9, 9, 9, 9, 9};
    ReadIntVector(ar, out);
    EXPECT_EQ(out, in);
}

TEST(ArchiveVectors, UnsignedIntVectorUsesTheSameFormat) {
    std::vector<UINT> in = {0xffffffffu, 1u};
    auto file = Stored([&](CArchive& ar) { WriteIntVector(ar, in); });
    CArchive ar(file.get(), CArchive::load);
    std::vector<int> asInt;
    ReadIntVector(ar, asInt);
    EXPECT_EQ(asInt, (std::vector<int>{-1, 1}));
}

// A count that the data cannot satisfy has to end in a CArchiveException. The first row claims
// 1000 elements but holds two, so its file is 12 bytes long; the others claim a negative count and
// the largest int.
TEST(ArchiveVectors, CountBeyondTheDataIsRejected) {
    struct Row { const char* name; int count; int present; };
    const Row rows[] = {{"count larger than the data", 1000, 2}, {"negative count", -1, 0}, {"huge count", 0x7fffffff, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto file = Stored([&](CArchive& ar) {
            ar << row.count;
            for (int i = 0; i < row.present; ++i) ar << i;
        });
        CArchive ar(file.get(), CArchive::load);
        std::vector<int> out;
        try {
            ReadIntVector(ar, out);
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            // These exceptions are thrown as pointers, so the handler that swallows one has to
            // release it.
            e->Delete();
        }
    }
}

TEST(ArchiveVectors, ObjectVectorRoundTripKeepsIdentityAndNulls) {
    CVecItem a(1), b(2);
    // The same object stands at both ends, with a null in between. The archive stores a repeated
    // object as a reference to its first occurrence, so loading must give one object in two
    // places, not two equal copies.
    std::vector<CVecItem*> in = {&a, nullptr, &b, &a};
    auto file = Stored([&](CArchive& ar) { WriteObjectVector(ar, in); });
    CArchive ar(file.get(), CArchive::load);
    std::vector<CVecItem*> out;
    ReadObjectVectorAs(ar, out, RUNTIME_CLASS(CVecItem));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->m_value, 1);
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(out[2]->m_value, 2);
    EXPECT_EQ(out[3], out[0]);
    // Slots 0 and 3 are the same object, so only slots 0 and 2 are deleted; deleting every slot
    // would free the first item twice.
    delete out[0];
    delete out[2];
}

TEST(ArchiveVectors, ObjectVectorOfTheWrongClassIsRejected) {
    CVecItem a(1);
    std::vector<CVecItem*> in = {&a};
    auto file = Stored([&](CArchive& ar) { WriteObjectVector(ar, in); });
    CArchive ar(file.get(), CArchive::load);
    std::vector<CObject*> out;
    try {
        // CVecItem does not derive from CFile, so the run-time class given here must reject the
        // element, even though a vector of CObject* could hold it.
        ReadObjectVector(ar, out, RUNTIME_CLASS(CFile));
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        e->Delete();
    }
}

// Three vectors share one archive and are read back in the order of writing. The first two match
// the class their reader expects; the third does not and must throw.
TEST(ArchiveVectors, ModelClassReadersCheckTheClass) {
    CSyntForm reading;
    reading.SetCategory(84);
    reading.SetLexemeId(0x10000007);
    CSimpleProperty property(289, 1);
    std::vector<CSyntForm*> readings = {&reading};
    std::vector<CProperty*> properties = {&property};
    auto file = Stored([&](CArchive& ar) {
        WriteObjectVector(ar, readings);
        WriteObjectVector(ar, properties);
        // This repeats an object already written, so the entry refers back to the reading from the
        // first vector. The failed read below therefore leaves no further object to delete.
        WriteObjectVector(ar, readings);
    });
    CArchive ar(file.get(), CArchive::load);
    std::vector<CSyntForm*> readBack;
    ReadSyntFormVector(ar, readBack);
    ASSERT_EQ(readBack.size(), 1u);
    EXPECT_EQ(readBack[0]->GetCategory(), 84);
    EXPECT_EQ(readBack[0]->GetLexemeId(), 0x10000007);
    std::vector<CProperty*> props;
    ReadPropertyVector(ar, props);
    ASSERT_EQ(props.size(), 1u);
    ASSERT_NE(DYNAMIC_DOWNCAST(CSimpleProperty, props[0]), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSimpleProperty, props[0])->GetValue(), 1);
    std::vector<CParseTree*> trees;
    try {
        ReadTreeVector(ar, trees);  // holds a reading, not a tree
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        e->Delete();
    }
    delete readBack[0];
    delete props[0];
}

// ---- letters --------------------------------------------------------------

TEST(Letters, LowerAndUpperPairsMapBothWays) {
    struct Row { const char* name; char lower; char upper; };
    // The distance between the two cases varies: a ogonek is 0xB9 and 0xA5, 0x14 apart, l stroke
    // is 0x10 apart and c acute 0x20. One fixed offset could therefore not serve the whole table.
    const Row rows[] = {
        {"a ogonek", '\xB9', '\xA5'}, {"c acute", '\xE6', '\xC6'}, {"e ogonek", '\xEA', '\xCA'},
        {"l stroke", '\xB3', '\xA3'}, {"n acute", '\xF1', '\xD1'}, {"o acute", '\xF3', '\xD3'},
        {"s acute", '\x9C', '\x8C'}, {"z dot", '\xBF', '\xAF'}, {"z acute", '\x9F', '\x8F'},
        {"a umlaut", '\xE4', '\xC4'}, {"o umlaut", '\xF6', '\xD6'}, {"u umlaut", '\xFC', '\xDC'},
        {"a grave (1252)", '\xE0', '\xC0'}, {"a circumflex", '\xE2', '\xC2'}, {"e acute", '\xE9', '\xC9'},
        {"e grave (1252)", '\xE8', '\xC8'}, {"e diaeresis", '\xEB', '\xCB'}, {"i circumflex", '\xEE', '\xCE'},
        {"o circumflex", '\xF4', '\xD4'}, {"u grave (1252)", '\xF9', '\xD9'}, {"u circumflex (1252)", '\xFB', '\xDB'},
        {"c cedilla", '\xE7', '\xC7'}, {"ascii a", 'a', 'A'}, {"ascii z", 'z', 'Z'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(U(ToUpperChar(row.lower)), U(row.upper));
        EXPECT_EQ(U(ToLowerChar(row.upper)), U(row.lower));
        EXPECT_EQ(U(ToUpperChar(row.upper)), U(row.upper));
        EXPECT_EQ(U(ToLowerChar(row.lower)), U(row.lower));
        EXPECT_TRUE(IsUpperChar(row.upper));
        EXPECT_FALSE(IsLowerChar(row.upper));
        EXPECT_TRUE(IsLowerChar(row.lower));
        EXPECT_FALSE(IsUpperChar(row.lower));
    }
}

TEST(Letters, PolishLettersFromUtf8MatchTheTables) {
    std::string lower = CP1250("ąćęłńóśżź");
    std::string upper = CP1250("ĄĆĘŁŃÓŚŻŹ");
    EXPECT_EQ(lower, kPolishLowerLetters);
    EXPECT_EQ(upper, kPolishUpperLetters);
}

TEST(Letters, SharpSAndOtherBytes) {
    // Sharp s has no partner of the other case in these tables, so it counts as both upper and
    // lower, and both mappings return it unchanged.
    EXPECT_TRUE(IsUpperChar('\xDF'));
    EXPECT_TRUE(IsLowerChar('\xDF'));
    EXPECT_EQ(U(ToUpperChar('\xDF')), 0xDF);
    EXPECT_EQ(U(ToLowerChar('\xDF')), 0xDF);
    EXPECT_TRUE(IsUpperChar('\xC0'));  // shown as R acute in code page 1250
    struct Row { const char* name; char ch; };
    const Row neither[] = {{"digit", '5'}, {"blank", ' '}, {"zero byte", '\0'}, {"s caron", '\x9A'}, {"S caron", '\x8A'}};
    for (const Row& row : neither) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(IsUpperChar(row.ch));
        EXPECT_FALSE(IsLowerChar(row.ch));
        EXPECT_EQ(ToUpperChar(row.ch), row.ch);
        EXPECT_EQ(ToLowerChar(row.ch), row.ch);
    }
}

TEST(Letters, AccentVariants) {
    struct Row { const char* name; char base; std::vector<unsigned char> variants; };
    // Variants are indexed from 0 under an upper-case base and are themselves lower-case bytes:
    // 'A' with index 0 gives 0xE0, with index 1 gives 0xE2. Lower-case 'e' has none, unlike 'E'.
    const Row rows[] = {
        {"A", 'A', {0xE0, 0xE2}}, {"E", 'E', {0xE9, 0xE8, 0xEB}}, {"I", 'I', {0xEE}},
        {"O", 'O', {0xF4}}, {"U", 'U', {0xF9, 0xFB}}, {"C cedilla", '\xC7', {0xE7}}, {"B", 'B', {}},
        {"lower e", 'e', {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(GetAccentVariantCount(row.base), static_cast<int>(row.variants.size()));
        for (size_t i = 0; i < row.variants.size(); ++i) {
            char ch = row.base;
            EXPECT_TRUE(SetAccentVariant(ch, static_cast<int>(i)));
            EXPECT_EQ(U(ch), row.variants[i]);
        }
        char ch = row.base;
        // The count is one past the last valid index; for "B" it is 0, so even the first index
        // fails. A refused index must leave the character as it was.
        EXPECT_FALSE(SetAccentVariant(ch, static_cast<int>(row.variants.size())));
        EXPECT_FALSE(SetAccentVariant(ch, -1));
        EXPECT_EQ(ch, row.base);
    }
}

// ---- bit fields -----------------------------------------------------------

TEST(BitFieldLayout, ShiftsAndMasksFromWidths) {
    const signed char widths[] = {3, 5, 2};
    CBitFieldLayout layout(3, widths);
    EXPECT_EQ(layout.GetFieldCount(), 3);
    // The first width is the highest field and the last one ends at bit 0, so a shift is the sum
    // of the widths after it: 5 + 2 = 7 for field 0, 2 for field 1. Masks stay in place and are
    // not shifted down: 31 << 2 = 0x7C.
    EXPECT_EQ(layout.GetShift(0), 7);
    EXPECT_EQ(layout.GetShift(1), 2);
    EXPECT_EQ(layout.GetShift(2), 0);
    EXPECT_EQ(layout.GetMask(0), 0x380);
    EXPECT_EQ(layout.GetMask(1), 0x7C);
    EXPECT_EQ(layout.GetMask(2), 0x3);
    // The word is 640 + 76 + 2 = 718, or 0x2CE. Field 1 is 0x2CE & 0x7C = 76, and 76 >> 2 = 19.
    int word = (5 << 7) | (19 << 2) | 2;
    EXPECT_EQ(layout.Extract(0, word), 5);
    EXPECT_EQ(layout.Extract(1, word), 19);
    EXPECT_EQ(layout.Extract(2, word), 2);
    EXPECT_EQ(layout.Extract(3, word), 0);
    EXPECT_EQ(layout.Extract(-1, word), 0);
}

TEST(BitFieldLayout, OneFieldOf32Bits) {
    // A width equal to that of the word is the edge case: 1 << 32 is undefined for a 32-bit int,
    // so the mask cannot come from the plain shift formula.
    CBitFieldLayout layout(std::vector<int>{32});
    EXPECT_EQ(layout.GetShift(0), 0);
    EXPECT_EQ(static_cast<UINT>(layout.GetMask(0)), 0xFFFFFFFFu);
    int word = static_cast<int>(0x80000000u);
    EXPECT_LT(layout.Extract(0, word), 0);
    EXPECT_EQ(layout.Extract(0, word), word);
}

TEST(BitFieldLayout, TopFieldExtractsArithmetically) {
    CBitFieldLayout layout(std::vector<int>{4, 28});
    // An arithmetic right shift copies the sign bit down, so a field that reaches bit 31 comes out
    // signed: the top four bits 0xF give -1, not 15. The field below is masked clear of that bit
    // and gives 5.
    EXPECT_EQ(layout.Extract(0, static_cast<int>(0xF0000000u)), -1);
    EXPECT_EQ(layout.Extract(1, static_cast<int>(0xF0000005u)), 5);
}

TEST(BitFieldLayout, EmptyAndInvalidLayouts) {
    CBitFieldLayout empty;
    EXPECT_EQ(empty.GetFieldCount(), 0);
    EXPECT_EQ(empty.Extract(0, 123), 0);
    struct Row { const char* name; std::vector<int> widths; };
    // The first row adds up to 33 bits, one too many. The second has a total of 2, which would
    // fit, so the negative width has to be caught on its own.
    const Row rows[] = {{"more than 32 bits", {20, 13}}, {"negative width", {3, -1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            CBitFieldLayout bad(row.widths);
            ADD_FAILURE() << "no exception";
        } catch (CStrException* e) {
            e->Delete();
        }
    }
}

// ---- Polish number words --------------------------------------------------

TEST(PolNumberWriter, NumbersInWords) {
    struct Row { const char* name; int n; const char* utf8; bool ok; };
    // Zero succeeds with an empty text. The form of the thousands word follows the last digits of
    // the thousands count: 2 to 4 take "tysiące", as in 22 000 and 102 000, but 12 to 14 take
    // "tysięcy", as in 112 000, and so do 5 and 21. A count of exactly 1 drops the number and
    // gives "tysiąc".
    const Row rows[] = {
        {"zero", 0, "", true},
        {"seven", 7, "siedem", true},
        {"ten", 10, "dziesięć", true},
        {"fifteen", 15, "piętnaście", true},
        {"nineteen", 19, "dziewiętnaście", true},
        {"twenty", 20, "dwadzieścia", true},
        {"twenty-four", 24, "dwadzieścia cztery", true},
        {"111", 111, "sto jedenaście", true},
        {"210", 210, "dwieście dziesięć", true},
        {"999", 999, "dziewięćset dziewięćdziesiąt dziewięć", true},
        {"1 000", 1000, "tysiąc", true},
        {"1 005", 1005, "tysiąc pięć", true},
        {"2 000", 2000, "dwa tysiące", true},
        {"4 000", 4000, "cztery tysiące", true},
        {"5 000", 5000, "pięć tysięcy", true},
        {"5 013", 5013, "pięć tysięcy trzynaście", true},
        {"12 000", 12000, "dwanaście tysięcy", true},
        {"14 000", 14000, "czternaście tysięcy", true},
        {"21 000", 21000, "dwadzieścia jeden tysięcy", true},
        {"22 000", 22000, "dwadzieścia dwa tysiące", true},
        {"23 001", 23001, "dwadzieścia trzy tysiące jeden", true},
        {"34 000", 34000, "trzydzieści cztery tysiące", true},
        {"112 000", 112000, "sto dwanaście tysięcy", true},
        {"102 000", 102000, "sto dwa tysiące", true},
        {"999 999", 999999, "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć", true},
    };
    CPolNumberWriter writer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString text;
        EXPECT_EQ(writer.NumberToWords(row.n, text), row.ok);
        EXPECT_EQ(platform::ToUtf8(text.str()), row.utf8);
    }
}

TEST(PolNumberWriter, OutOfRangeNumbersFail) {
    CPolNumberWriter writer;
    CString text;
    EXPECT_FALSE(writer.NumberToWords(1000000, text));
    EXPECT_FALSE(writer.NumberToWords(-5, text));
    EXPECT_TRUE(text.IsEmpty());
    CString digits = "x";
    // 1000 and -1 lie just outside what three digits can hold. A refused number leaves the
    // caller's text as it was, here "x".
    EXPECT_FALSE(writer.ThreeDigitsToWords(1000, digits));
    EXPECT_FALSE(writer.ThreeDigitsToWords(-1, digits));
    EXPECT_STREQ(digits, "x");
}

TEST(PolNumberWriter, BufferFormIsOwnedByTheCaller) {
    CPolNumberWriter writer;
    char* text = nullptr;
    EXPECT_TRUE(writer.NumberToWords(2000, text));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, CP1250("dwa tysiące"));
    // This overload allocates the text and passes it out through the pointer, so the caller has to
    // release it, with the array form of delete.
    delete[] text;
}

// ---- other services -------------------------------------------------------

TEST(KeyPairLess, OrdersByFirstThenSecondUnsigned) {
    using P = std::pair<UINT, UINT>;
    EXPECT_TRUE(KeyPairLess(P(1, 5), P(1, 7)));
    EXPECT_FALSE(KeyPairLess(P(2, 0), P(1, 9)));
    // An equal pair is not less than itself; std::sort, used below, needs such a strict ordering,
    // and its behaviour is undefined without it.
    EXPECT_FALSE(KeyPairLess(P(3, 3), P(3, 3)));
    // Signed ids compare as unsigned: -1 is the largest.
    EXPECT_TRUE(KeyPairLess(std::pair<int, int>(1, 0), std::pair<int, int>(-1, 0)));
    std::vector<P> v = {{2, 1}, {1, 9}, {1, 2}};
    std::sort(v.begin(), v.end(), [](const P& a, const P& b) { return KeyPairLess(a, b); });
    EXPECT_EQ(v, (std::vector<P>{{1, 2}, {1, 9}, {2, 1}}));
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstOccurrence) {
    struct Row { const char* name; const char* text; const char* find; const char* repl; bool ok; const char* result; };
    // The third row finds "bca" at index 1 and cuts it out of "abcabc", leaving "a" and "bc". An
    // empty search text counts as not found instead of matching at the start.
    const Row rows[] = {
        {"first of two", "a-b-c", "-", "+", true, "a+b-c"},
        {"longer replacement", "abc", "b", "XYZ", true, "aXYZc"},
        {"shorter replacement", "abcabc", "bca", "", true, "abc"},
        {"not found", "abc", "d", "X", false, "abc"},
        {"empty find", "abc", "", "X", false, "abc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString text = row.text;
        EXPECT_EQ(ReplaceFirst(text, row.find, row.repl), row.ok);
        EXPECT_STREQ(text, row.result);
        char buf[32];
        std::strcpy(buf, row.text);
        EXPECT_EQ(ReplaceFirst(buf, sizeof buf, row.find, row.repl), row.ok);
        EXPECT_STREQ(buf, row.result);
    }
}

TEST(ReplaceFirst, BufferTooSmallForTheResultIsLeftUnchanged) {
    char buf[6] = "abc";
    EXPECT_FALSE(ReplaceFirst(buf, sizeof buf, "b", "XYZW"));  // needs 7 bytes
    EXPECT_STREQ(buf, "abc");
    // This relies on the refused call before it: "abc" has to be intact for the result to be
    // "aXYZc", five characters and the terminator.
    EXPECT_TRUE(ReplaceFirst(buf, sizeof buf, "b", "XYZ"));    // exactly 6
    EXPECT_STREQ(buf, "aXYZc");
}

namespace {
struct FakeNode {
    CString text;
    CString GetText() const { return text; }
};
}  // namespace

TEST(Dumps, TokensAndNodes) {
    std::ostringstream os;
    DumpTokens(os, std::list<CString>{"Ala", "ma", "kota"});
    // Each token is followed by one blank and the size note brings its own, which is why two
    // blanks precede it here and one precedes it for the empty vector.
    EXPECT_EQ(os.str(), "Ala ma kota  //size=3");
    std::ostringstream empty;
    DumpTokens(empty, std::vector<CString>{});
    EXPECT_EQ(empty.str(), " //size=0");
    FakeNode a{"the cat"}, b{"sleeps"};
    std::vector<FakeNode*> nodes = {&a, &b};
    std::ostringstream on;
    DumpNodes(on, nodes);
    EXPECT_EQ(on.str(), "the cat sleeps  //size=2");
}
