// Tests of the morphology store: file format, reading and writing, code
// decoding and encoding, rules, variants, constraints and damaged files.
#include "MorphStore.h"

#include "LexiconTestFiles.h"

#include "CException.h"
#include "ParseTree.h"
#include "StrException.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lextest::TempDir;
using Ints = std::vector<int>;

constexpr int kCase = 116, kNumber = 114, kGender = 117, kSing = 180, kPlural = 181;

// Flex: CASE (7 values, 3 bits), NUMBER (2 values, 1 bit); set 0 = [CASE,
// NUMBER], set 1 empty. Lex: set 0 = [GENDER (3 values)], set 1 empty.
const std::string kFlexText = "2 116 7 190 191 192 193 194 195 196 114 2 180 181 2 2 0 1 0 ";
// Two sets: the first has one feature, attribute 117 with the three values 301 to 303, and the
// second has none. Unlike flex sets, which list indexes into a shared feature list, lex sets
// contain their features directly.
const std::string kLexText = "2 1 117 3 301 302 303 0 ";
// Record 0: default 21, GENDER index 1 gives 22; variants (1,sg) = (3,sg);
// NUMBER index 1 derives 400=401; generation-only: 500=501 from GENDER index
// 2; plural keeps only NUMBER. Record 1: default 30, nothing else.
const std::string kRecordText = "2 "
                                "21 0 1 0 0 1 1 1 1 1 22 "
                                "1 3 2 0 1 2 1 0 2 3 0 "
                                "2 0 1 1 1 400 1 1 1 1 1 401 1 1 200 1 500 1 1 2 1 1 501 "
                                "1 0 1 1 0 1 1 1 1 1 1 "
                                "30 0 0 0 0 0 0 0 0 ";
// The file is read in this order, flex, lex, then records. The tests of damaged files cut it at
// these joints to reach each section's own message.
const std::string kText = kFlexText + kLexText + kRecordText;

// Key rows and output rows run in parallel: row i of the keys belongs to row i of the outputs. A
// key column is a position in the flex list, or 200 for the first position of the lex list.
CMorphRule Rule(bool generationOnly, Ints keys, Ints outputs, std::vector<Ints> keyRows, std::vector<Ints> outRows)
{
    CMorphRule r;
    r.m_generationOnly = generationOnly;
    r.m_keyColumns = std::move(keys);
    r.m_outputAttributes = std::move(outputs);
    r.m_keyRows = std::move(keyRows);
    r.m_outputRows = std::move(outRows);
    return r;
}

// Builds through the interface the same content that kText spells out. The writer test compares
// the two character by character, so a change to one needs the same change to the other.
void BuildSample(CMorphStore& store)
{
    CMorphFeatureTables& t = store.GetTables();
    t.AddFlexFeature({kCase, {190, 191, 192, 193, 194, 195, 196}});
    t.AddFlexFeature({kNumber, {kSing, kPlural}});
    t.AddFlexSet({0, 1});
    t.AddFlexSet({});
    t.AddLexSet({{kGender, {301, 302, 303}}});
    t.AddLexSet({});
    // Called once all features and sets are in, since the place of each feature within a code
    // depends on the value counts of the set's members.
    t.BuildLayouts();
    CPosMorphRecord r0;
    r0.SetDefaultCategory(21);
    // In a category rule column 0 is the first lex feature, GENDER, whereas in the derivation
    // rules below column 0 would be the first flex feature.
    r0.SetCategoryRule(Rule(false, {0}, {}, {{1}}, {{22}}));
    // The first row names the features, CASE and NUMBER. The rows after it are value indexes that
    // count as the same form.
    r0.AddVariantTable({{0, 1}, {1, 0}, {3, 0}});
    r0.AddDerivationRule(Rule(false, {1}, {400}, {{1}}, {{401}}));
    r0.AddDerivationRule(Rule(true, {200}, {500}, {{2}}, {{501}}));
    // The output row lists the features that stay in use. With NUMBER at index 1 that is feature
    // 1, so CASE is switched off.
    r0.AddConstraintRule(Rule(false, {1}, {}, {{1}}, {{1}}));
    CPosMorphRecord r1;
    r1.SetDefaultCategory(30);
    store.GetRecords() = {r0, r1};
}

std::string ReadText(const std::string& path)
{
    // Binary mode avoids any line-end translation, so the comparison sees the exact bytes.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class MorphStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("Morph.dat", kText);
        ASSERT_EQ(store.Read(dir.File("Morph.dat").c_str()), 0);
    }
    TempDir dir;
    CMorphStore store;
};

// A node whose current reading has the given attribute values.
struct Node {
    explicit Node(const std::vector<std::pair<int, int>>& values)
    {
        // The reading is put in place first because the values set next belong to the node's
        // current reading.
        tree.SetSyntForm(new CSyntForm);
        for (const auto& [k, v] : values)
            tree.SetMorphValue(k, v);
    }
    CParseTree tree;
};

TEST(MorphFeatureDef, BitWidthsByValueCount)
{
    // The width is what the largest index needs: five values go up to index 4, binary 100, so 3
    // bits. A single value still takes one bit, and no values take none.
    const std::pair<int, int> rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3},
                                        {8, 3}, {9, 4}, {16, 4}, {17, 5}, {32, 5}};
    for (const auto& [count, bits] : rows) {
        SCOPED_TRACE(count);
        EXPECT_EQ(CMorphFeatureDef::MorphBitWidth(count), bits);
    }
}

TEST(MorphStoreFile, WriterGivesTheFileFormatAndReadingGivesItBack)
{
    TempDir dir;
    CMorphStore built;
    BuildSample(built);
    built.Write(dir.File("a.dat").c_str());
    EXPECT_EQ(ReadText(dir.File("a.dat")), kText);

    // Line breaks and runs of white space read like single blanks.
    std::string spaced = kText;
    // Every seventh position is looked at and changed only if it holds a blank, so no number is
    // split or joined.
    for (size_t i = 0; i < spaced.size(); i += 7)
        if (spaced[i] == ' ')
            spaced[i] = '\n';
    dir.Write("b.dat", "  " + spaced + "\t\n");
    CMorphStore read;
    ASSERT_EQ(read.Read(dir.File("b.dat").c_str()), 0);
    // Writing the loosely spaced input out again must give the plain form, so the original spacing
    // is not kept.
    read.Write(dir.File("c.dat").c_str());
    EXPECT_EQ(ReadText(dir.File("c.dat")), kText);
}

TEST_F(MorphStoreTest, DecodesFlexAndLexCodes)
{
    Ints ff, fv, lf, lv;
    // The first feature takes the highest bits. The flex code is 11, binary 101 1, which is CASE
    // index 5 and NUMBER index 1. Lex code 1 is GENDER index 1.
    store.DecodeCodes(0, (5 << 1) | 1, 1, ff, fv, lf, lv);
    EXPECT_EQ(ff, (Ints{0, 1}));
    EXPECT_EQ(fv, (Ints{5, 1}));
    EXPECT_EQ(lf, (Ints{0}));
    EXPECT_EQ(lv, (Ints{1}));
    EXPECT_EQ(store.GetFlexAttribute(0), kCase);
    EXPECT_EQ(store.GetFlexValue(0, 5), 195);
    EXPECT_EQ(store.GetLexAttribute(0), kGender);
    EXPECT_EQ(store.GetLexValue(0, 1), 302);
    EXPECT_EQ(store.GetFlexValueIndex(1, kPlural), 1);
    // A value that is not found gives -1, because 0 is a valid index. Attribute and value look-ups
    // that go out of range give 0 instead.
    EXPECT_EQ(store.GetFlexValueIndex(1, 999), -1);
    EXPECT_EQ(store.FindFlexFeature(kNumber), 1);
    EXPECT_EQ(store.FindLexFeature(kGender), 0);
    EXPECT_EQ(store.FindLexFeature(kCase), -1);

    // Out of range: nothing decoded, attribute and value 0.
    ff.clear(), fv.clear();
    store.DecodeCodes(7, 11, 1, ff, fv, lf, lv);
    EXPECT_TRUE(ff.empty() && fv.empty());
    EXPECT_EQ(store.GetFlexAttribute(-1), 0);
    // CASE has indexes 0 to 6, so 7 is the first one past the end, although it would fit the 3-bit
    // field.
    EXPECT_EQ(store.GetFlexValue(0, 7), 0);
    EXPECT_EQ(store.GetLexValue(5, 0), 0);
}

TEST_F(MorphStoreTest, EncodingThenDecodingGivesTheSameValueIndexes)
{
    for (int c = 0; c < 7; ++c)
        for (int n = 0; n < 2; ++n) {
            int code = -1;
            // The result is the number of features in the set, not the code, which comes back
            // through the last argument.
            EXPECT_EQ(store.EncodeFlexCode(0, {c, n}, code), 2);
            Ints ff, fv;
            store.GetTables().DecodeFlexCode(0, code, ff, fv);
            EXPECT_EQ(fv, (Ints{c, n}));
        }
    // An index too wide for its field does not spill into the next field.
    int code = 0;
    // Index 3 is binary 11, but NUMBER has one bit. Cut to that bit it gives 1; unmasked, the code
    // would be 3 and the upper bit would change CASE.
    store.EncodeFlexCode(0, {0, 3}, code);
    EXPECT_EQ(code, 1);
}

TEST_F(MorphStoreTest, CategoryFromTheCategoryRule)
{
    EXPECT_EQ(store.GetCategory(0, {0}, {1}), 22);
    // Index 2 matches no key row, so the record's default category applies. A record number that
    // does not exist gives 0.
    EXPECT_EQ(store.GetCategory(0, {0}, {2}), 21);
    EXPECT_EQ(store.GetCategory(0, {}, {}), 21);
    EXPECT_EQ(store.GetCategory(1, {}, {}), 30);  // rule without key rows
    EXPECT_EQ(store.GetCategory(9, {}, {}), 0);
}

TEST_F(MorphStoreTest, Variants)
{
    std::vector<Ints> out;
    // The given values match one row of the table, and the other rows are returned without the one
    // asked about.
    EXPECT_EQ(store.GetVariants(0, {0, 1}, {1, 0}, out), 1);
    EXPECT_EQ(out, (std::vector<Ints>{{3, 0}}));
    out.clear();
    // NUMBER comes first this time, so {0, 1} means singular and CASE index 1. The table's columns
    // are matched by feature, not by position.
    EXPECT_EQ(store.GetVariants(0, {1, 0}, {0, 1}, out), 1);  // in the features' order
    EXPECT_EQ(out, (std::vector<Ints>{{0, 3}}));
    out.clear();
    EXPECT_EQ(store.GetVariants(0, {0, 1}, {2, 0}, out), 0);
    EXPECT_EQ(store.GetVariants(1, {}, {}, out), 0);  // no features, no tables
}

TEST_F(MorphStoreTest, CheckFormDropsOrZeroesSwitchedOffFeatures)
{
    Ints f{0, 1}, v{4, 1};
    // Plural meets the constraint that switches CASE off. The last argument chooses how: true
    // removes the feature from both lists, false keeps it and sets its value to 0.
    EXPECT_TRUE(store.CheckForm(0, f, v, true));
    EXPECT_EQ(f, (Ints{1}));
    EXPECT_EQ(v, (Ints{1}));

    f = {0, 1}, v = {4, 1};
    EXPECT_TRUE(store.CheckForm(0, f, v, false));
    EXPECT_EQ(f, (Ints{0, 1}));
    EXPECT_EQ(v, (Ints{0, 1}));

    f = {0, 1}, v = {4, 0};
    // No constraint row matches the singular, so the lists stay as they were and the result is
    // false.
    EXPECT_FALSE(store.CheckForm(0, f, v, true));
    EXPECT_EQ(v, (Ints{4, 0}));
}

TEST_F(MorphStoreTest, GenerationOnlyRuleIsSkippedWhenAnalysing)
{
    Ints attrs, values;
    // Plural gives 400=401. GENDER index 2 would also fit the second rule, but that one is flagged
    // for generation and must not add 500=501.
    EXPECT_TRUE(store.DeriveAttributes(0, {0, 1}, {0, 1}, {0}, {2}, attrs, values));
    EXPECT_EQ(attrs, (Ints{400}));
    EXPECT_EQ(values, (Ints{401}));
    attrs.clear(), values.clear();
    EXPECT_FALSE(store.DeriveAttributes(0, {0, 1}, {0, 0}, {0}, {2}, attrs, values));
    EXPECT_TRUE(attrs.empty());

    // Generating, the flagged rule writes its key row into the lex value.
    Node node({{500, 501}});
    // The value -1 marks a lex value not yet known, which the rule is expected to fill in.
    Ints ff{0, 1}, fv{0, 0}, lf{0}, lv{-1};
    // The rule is used backwards: the node has 500=501, which is an output row, so the matching
    // key row supplies GENDER index 2.
    EXPECT_TRUE(store.GetRecord(0)->ApplyRules(&node.tree, ff, fv, lf, lv));
    EXPECT_EQ(lv, (Ints{2}));
}

TEST_F(MorphStoreTest, FormCodeOfANode)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> values;
        int code;
    } rows[] = {
        {"plain", {{kCase, 195}, {kNumber, kSing}}, 5 << 1},
        {"variant made canonical", {{kCase, 193}, {kNumber, kSing}}, 1 << 1},
        {"plural switches case off", {{kCase, 195}, {kNumber, kPlural}}, 1},
        {"unknown value reads 0", {{kCase, 999}, {kNumber, kSing}}, 0},
        {"derived plural, case switched off", {{kCase, 194}, {400, 401}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node node(row.values);
        // The steps build on each other. 195 is CASE index 5, which gives 5 << 1. Index 3 in the
        // singular is replaced by its first variant, index 1. In the last row 400=401 first yields
        // plural, and the constraint then zeroes CASE, leaving 1, so the derivation rules must run
        // before the constraints.
        EXPECT_EQ(store.GetFormCode(0, 0, &node.tree), row.code);
    }
}

TEST(MorphStoreFile, MissingFileThrowsFileException)
{
    TempDir dir;
    CMorphStore store;
    try {
        store.Read(dir.File("none.dat").c_str());
        FAIL() << "no exception";
    } catch (CFileException* e) {
        // A file that cannot be opened gives a CFileException with its cause, while bad content
        // gives a CStrException with a section message.
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(MorphStoreFile, DamagedFilesFailWithTheSectionMessage)
{
    const char* kFlex = "blad podczas czytania fleks info";
    const char* kLex = "blad podczas czytania lex info";
    const char* kRec = "blad podczas czytania informacji o morfologi dla danych czesci mowy";
    // No features and then 128 empty sets: well formed apart from being one set over the limit of
    // 127.
    std::string many = "0 128 ";
    for (int i = 0; i < 128; ++i)
        many += "0 ";
    std::string values33 = "1 116 33 ";
    for (int i = 0; i < 33; ++i)
        values33 += "1 ";
    // Each text is broken at one point. In "1 116 2 1 2 1 1 5" the one feature is followed by a
    // set whose only member is 5, though 0 is the only index that exists.
    const struct {
        const char* name;
        std::string text;
        const char* message;  // null: any CStrException
    } rows[] = {
        {"empty file", "", kFlex},
        {"truncated feature", "2 116 7 190 191 ", kFlex},
        {"malformed number", "2 116 7 190 1x1 ", kFlex},
        {"number out of range", "1 116 99999999999 ", kFlex},
        {"negative count", "-1 ", kFlex},
        {"count beyond the file", "1000000000 116 1 1 ", kFlex},
        {"member past the features", "1 116 2 1 2 1 1 5 ", kFlex},
        {"more than 127 sets", many, kFlex},
        {"more than 32 values", values33, kFlex},
        {"lex info missing", kFlexText, kLex},
        {"lex feature truncated", kFlexText + "1 1 117 3 301 ", kLex},
        {"record count missing", kFlexText + kLexText, kRec},
        {"record count too large", kFlexText + kLexText + "3 30 0 0 0 0 0 0 0 0 ", kRec},
        {"flag other than 0 or 1", kFlexText + kLexText + "1 30 2 0 0 0 0 0 0 0 ", kRec},
        {"truncated record", kFlexText + kLexText + kRecordText.substr(0, 40), kRec},
        {"set wider than 32 bits", "", nullptr},  // text built below
    };
    TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        // Seven features of 32 values need 7 * 5 = 35 bits, more than a 32-bit code can hold,
        // although each feature on its own is within the limits.
        if (!row.message) {
            // Seven 5-bit features in one set.
            text = "7 ";
            for (int f = 0; f < 7; ++f) {
                text += "1 32 ";
                for (int v = 0; v < 32; ++v)
                    text += "1 ";
            }
            // One set with all seven members, followed by zero lex sets and zero records, so the
            // width is the one thing wrong with the file.
            text += "1 7 0 1 2 3 4 5 6 0 0 ";
        }
        dir.Write("bad.dat", text);
        CMorphStore store;
        // The store is filled before the failing read, so the checks at the end show that Read
        // leaves the old content alone unless the whole file is good.
        BuildSample(store);
        try {
            store.Read(dir.File("bad.dat").c_str());
            ADD_FAILURE() << "no exception";
        } catch (CStrException* e) {
            if (row.message) {
                EXPECT_STREQ(e->GetMessage(), row.message);
            }
            delete e;
        }
        // The store keeps what it had.
        EXPECT_EQ(store.GetRecordCount(), 2);
        EXPECT_EQ(store.GetFlexAttribute(1), kNumber);
    }
}

TEST(MorphStoreFile, UncreatableFileThrowsFileException)
{
    TempDir dir;
    CMorphStore store;
    try {
        // The parent folders do not exist, so the file cannot be created.
        store.Write(dir.File("no/such/folder.dat").c_str());
        FAIL() << "no exception";
    } catch (CFileException* e) {
        e->Delete();
    }
}

TEST(MorphStore, NegativeMemberHasNoBitsAndNoAttribute)
{
    CMorphStore store;
    CMorphFeatureTables& t = store.GetTables();
    t.AddFlexFeature({kNumber, {kSing, kPlural}});
    // Member -1 refers to no feature. It still has its place in the decoded lists, with index 0,
    // but takes no bits, so the single bit of code 1 goes to NUMBER.
    t.AddFlexSet({-1, 0});
    t.BuildLayouts();
    Ints f, v;
    t.DecodeFlexCode(0, 1, f, v);
    EXPECT_EQ(f, (Ints{-1, 0}));
    EXPECT_EQ(v, (Ints{0, 1}));
    EXPECT_EQ(store.GetFlexAttribute(-1), 0);
    EXPECT_EQ(MorphNameToId(""), 0);
}

} // namespace

namespace {

// A lex column names a position in the set's own lex list when generating,
// as when analysing, also in a set after the first (whose lex feature has
// index 1 in the store).
TEST(MorphStoreRules, LexColumnOfALaterSetIsAPositionInItsList)
{
    CMorphStore store;
    CMorphFeatureTables& t = store.GetTables();
    t.AddFlexFeature({kNumber, {kSing, kPlural}});
    t.AddFlexSet({0});
    t.AddFlexSet({0});
    t.AddLexSet({{kGender, {301, 302}}});
    // This feature has index 1 in the store but position 0 in its own set. Column 200 must mean
    // the position, or the rule would miss it.
    t.AddLexSet({{kGender, {301, 302, 303}}});
    t.BuildLayouts();
    CPosMorphRecord r0, r1;
    // Key index 2 is the value 303, which the first set's feature does not have, so using the
    // wrong set would show up.
    r1.AddDerivationRule(Rule(false, {200}, {500}, {{2}}, {{501}}));
    store.GetRecords() = {r0, r1};

    Ints attrs, values;
    EXPECT_TRUE(store.DeriveAttributes(1, {0}, {0}, {1}, {2}, attrs, values));
    EXPECT_EQ(attrs, (Ints{500}));

    Node node({{500, 501}});
    // The lex list holds the store index 1 at position 0, and the unknown value waiting to be
    // filled stands at that same position.
    Ints ff{0}, fv{0}, lf{1}, lv{-1};
    EXPECT_TRUE(store.GetRecord(1)->ApplyRules(&node.tree, ff, fv, lf, lv));
    EXPECT_EQ(lv, (Ints{2}));
}

// A derived value that rows of both numbers give (a plural noun's gender
// that a singular row also gives) keeps the node's own number.
TEST(MorphStoreRules, GenerationKeepsTheKeyValuesTheNodeHas)
{
    // The record is used without a store, since ApplyRules needs just the node and the lists of
    // features and values.
    CPosMorphRecord record;
    // keys: NUMBER (flex feature 0), lex gender; output: attribute 500.
    record.AddDerivationRule(Rule(false, {0, 200}, {500}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
                                  {{501}, {502}, {502}, {502}}));
    struct Row {
        const char* name;
        int number;   // value index the node has, -1 none
        int derived;  // the node's value of attribute 500
        int wantNumber;
        int wantGender;
    } rows[] = {
        {"plural kept, first agreeing row", 1, 502, 1, 0},
        {"singular kept", 0, 502, 0, 1},
        {"no number: the first row fills it", -1, 502, 0, 1},
        {"no agreeing row: only the missing value is filled", 1, 501, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node node({{500, row.derived}});
        // Value 502 is given by rows (0,1), (1,0) and (1,1). A plural node passes over the first
        // and takes gender 0 from (1,0); a singular or numberless one takes (0,1). Value 501 comes
        // from (0,0) alone, which disagrees with plural, so the number stays 1 and the gender
        // alone is filled with 0.
        Ints ff{0}, fv{row.number}, lf{1}, lv{-1};
        EXPECT_TRUE(record.ApplyRules(&node.tree, ff, fv, lf, lv));
        // A number the node already has must survive; it is replaced only when it was -1.
        EXPECT_EQ(fv, (Ints{row.wantNumber}));
        EXPECT_EQ(lv, (Ints{row.wantGender}));
    }
}

} // namespace
