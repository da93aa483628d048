// Tests of the grouping and layout of dictionary entries.
#include "DictLookup31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"

#include <gtest/gtest.h>

using namespace Edition31;

namespace {

// The ids and the shown texts are separate arguments, so a test can give two records different
// reading ids and the same visible line. Leaving out the context or the marks gives an empty
// string, and the result range is not set here.
CLookupRecord Record(int part, int reading, const char* readingText, const char* translation,
                     const char* context = "", const char* marks = "") {
    CLookupRecord r;
    r.partOfSpeech = part;
    r.readingLexemeId = reading;
    r.readingText = readingText;
    r.translationText = translation;
    r.contextLabel = context;
    r.readingMarks = marks;
    return r;
}

// Joins the run texts and drops the fonts, so a layout can be compared as one string; fonts need
// their own checks.
CString Joined(const std::vector<CEntryRun>& runs) {
    CString text;
    for (const CEntryRun& run : runs) text += run.text;
    return text;
}

}  // namespace

TEST(DictLookup31, GroupNames) {
    struct Row {
        const char* name;
        int code;
        bool english;
        bool polishInterface;
        const char* window;
        const char* pane;
    };
    const Row rows[] = {
        {"English noun, Polish texts", 0, true, true, "rzecz.", "rzecz."},
        {"English noun, English texts", 0, true, false, "noun", "noun"},
        {"Polish code 6, English texts", 6, false, false, CP1250("prép."), "prep."},
        {"Polish code 14, English texts", 14, false, false, "", "concr."},
        {"Polish code 16", 16, false, true, "???", "???"},
        {"English beyond the table", 17, true, true, "", ""},
        {"Polish beyond the table", 20, false, true, "???", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetWindowGroupName(row.code, row.english, row.polishInterface), row.window);
        EXPECT_EQ(GetPaneGroupName(row.code, row.english, row.polishInterface), row.pane);
    }
}

// The result tells whether the record was added. Five calls with two refusals leave three records;
// a missing context label is enough to make a record distinct.
TEST(DictLookup31, RecordsAreCollectedOnce) {
    std::vector<CLookupRecord> records;
    EXPECT_TRUE(AddLookupRecord(records, Record(0, 1, "bank", "bank", "+ekon")));
    EXPECT_FALSE(AddLookupRecord(records, Record(0, 1, "bank", "bank", "+ekon")));
    EXPECT_TRUE(AddLookupRecord(records, Record(0, 1, "bank", "bank")));
    // A homonym shown alike gives the same line; one with its own marks does not.
    EXPECT_FALSE(AddLookupRecord(records, Record(0, 2, "bank", "bank")));
    EXPECT_TRUE(AddLookupRecord(records, Record(0, 3, "bank", "bank", "", " m")));
    EXPECT_EQ(records.size(), 3u);
}

TEST(DictLookup31, WindowLayout) {
    // The verb is put in first, yet the noun group must come out first, so the group order does
    // not follow the order of insertion.
    std::vector<CLookupRecord> records = {Record(1, 7, "run", "biec"), Record(0, 5, "dom", "house", "", " m"),
                                          Record(0, 5, "dom", "home", "+bud"), Record(0, 6, "dom", "family")};
    EXPECT_TRUE(FormatWindowEntry("dom", {}, false, true).empty());
    const std::vector<CEntryRun> runs = FormatWindowEntry("dom", records, false, true);
    // A comma joins translations of one reading, a semicolon closes a reading that has another
    // after it in the group, and the last one, "family", ends bare. Readings 5 and 6 stay apart
    // though both show "dom".
    EXPECT_EQ(Joined(runs), "dom\r\n\r\nrzecz.\r\ndom m\r\n  house,\r\n  +bud home;\r\n\r\ndom\r\n  family\r\n\r\n"
                            "czas.\r\nrun\r\n  biec\r\n\r\n");
    // These indexes depend on how the text is cut into runs. A different cut moves them even when
    // the joined text stays the same.
    EXPECT_EQ(runs[3].font, efTranslation);
    EXPECT_EQ(runs[5].font, efPartOfSpeech);  // reading marks
}

TEST(DictLookup31, PaneRangesAndHits) {
    std::vector<CLookupRecord> records = {Record(0, 5, "dom", "house"), Record(0, 5, "dom", "home", "+bud")};
    // Formatting also fills in the result range of each record, so it must run before the ranges
    // are read or a hit is tested.
    const CString text = Joined(FormatPaneEntry("dom", records, false, true));
    EXPECT_EQ(text, "dom\r\n\r\nrzecz. \r\ndom \r\n  house,  \r\n  +bud home \r\n\r\n");
    EXPECT_EQ(text.Mid(records[0].resultStart, records[0].resultEnd - records[0].resultStart), "house");
    // The end is exclusive and the context label lies outside the range: "+bud" starts at 36,
    // while "home" runs from 41 to 45. A hit at 42 therefore finds record 1, and position 0, in
    // the headword, finds none.
    EXPECT_EQ(text.Mid(records[1].resultStart, records[1].resultEnd - records[1].resultStart), "home");
    EXPECT_EQ(HitTestLookupRecord(records, records[1].resultStart + 1), 1);
    EXPECT_EQ(HitTestLookupRecord(records, 0), -1);
}

TEST(DictLookup31, PhraseTreeText) {
    // "go" "<NP>"(genitive) "!<NP>" "<NP>"(no case) under one node.
    CParseTree* root = new CParseTree;
    auto leaf = [&](const char* text, int caseValue) {
        CParseTree* node = CreateTreeNode(0, 0, 0, nullptr);
        node->SetText(text);
        // Zero stands for no case, and the attribute is then left unset instead of being stored as
        // zero.
        if (caseValue) node->SetMorphValue(ID_CASE, caseValue);
        root->InsertChild(node);
    };
    leaf("go", 0);
    leaf("<NP>", ID_F_GEN);
    leaf("!<NP>", 0);
    leaf("<np>", 0);
    // Four leaves give three separating spaces even where a leaf yields no text. Here the last two
    // are empty, hence the two trailing spaces; in the English form just the "!<NP>" leaf is
    // empty, which leaves a double space in the middle.
    EXPECT_EQ(FormatPhraseTree(root, false), "go kogo/czego  ");
    EXPECT_EQ(FormatPhraseTree(root, true), "go sb/sth  sb/sth");
    EXPECT_EQ(FormatPhraseTree(nullptr, true), "");
    delete root;
}

TEST(DictLookup31, GrammarMarks) {
    struct Row {
        const char* name;
        bool polish;
        int part;
        std::vector<std::pair<int, int>> values;
        const char* marks;
        bool reflexive;
    };
    // Each non-empty mark starts with its own space, and number comes before gender, as in " s.
    // f". A reflexive verb reports the flag and loses its " t" mark.
    const Row rows[] = {
        {"Polish masculine noun", true, 0, {{ID_GENDER, ID_F_MASC}}, " m", false},
        {"Polish module masculine value", true, 0, {{ID_GENDER, 0x10100020}}, " m", false},
        {"Polish reflexive verb", true, 1, {{ID_REFL, ID_F_REFL_Y}}, "", true},
        {"English plural-only noun", false, 0, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_PLURAL}}, " pl.", false},
        {"English singular-only feminine noun", false, 0,
         {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_SING}, {ID_GENDER, ID_F_FEM}}, " s. f", false},
        {"English module gender ignored", false, 0,
         {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_BOTH}, {ID_GENDER, 0x10100020}}, "", false},
        {"English transitive verb", false, 1, {{ID_TRANSITIVE, ID_F_TRANSITIVE_Y}}, " t", false},
        {"English reflexive transitive verb", false, 1,
         {{ID_TRANSITIVE, ID_F_TRANSITIVE_Y}, {ID_REFL, ID_F_REFL_Y}}, "", false},
        {"adjective", true, 2, {{ID_GENDER, ID_F_MASC}}, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = CreateTreeNode(0, 0, 0, nullptr);
        for (const auto& [key, value] : row.values) node->SetMorphValue(key, value);
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails the row.
        bool reflexive = !row.reflexive;
        EXPECT_EQ(GetGrammarMarks(node, row.polish, row.part, reflexive), row.marks);
        EXPECT_EQ(reflexive, row.reflexive);
        delete node;
    }
}
