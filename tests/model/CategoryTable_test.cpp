// Tests of the built-in category table: names, kinds, is-a, branches, the name
// index, the id constants and the language codes (no language pair set up).
#include "CategoryTable.h"

#include "CategoryIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Checks the built-in id space on its own: looking up names and ids, walking up the parents, the
// sorted name index, the id constants and the language codes. Most tests run a local table of rows
// through one function, and SCOPED_TRACE puts the row's label into a failure message. The
// expectations for module ids and for I- names hold only while no language pair is installed, so a
// pair left behind by another test in the same program could change them. Valid ids run from 0 to
// 377, with slot 370 empty.
TEST(CategoryTable, NamesResolveToIds) {
    struct Row {
        const char* name;
        const char* text;
        int id;
    } rows[] = {
        {"pred", "PRED", 84},
        {"lower case is unknown", "pred", 1},
        {"unavail", "UNAVAIL", 0},
        {"error", "ERROR", 1},
        {"last id", "!MAXNAMES", 377},
        {"removal mark", "REMOVE-MARK", 289},
        {"underscore name", "NOT_WORD", 63},
        {"after the gap", "USER-DICTIONARY-PHRASE", 371},
        {"empty text", "", 1},
        {"trailing blank", "PRED ", 1},
        {"ident without module", "I-EVERB_allow", 1},
    };
    // The match is exact in case and length: "PRED" gives 84, while "pred" and "PRED " give the
    // error id 1. The empty text gives 1 as well, although slot 370 has an empty name, so that
    // slot cannot be reached by name.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetCategoryId(row.text), row.id);
    }
    // Null is answered like an unknown name.
    EXPECT_EQ(GetCategoryId(nullptr), 1);
}

TEST(CategoryTable, NamesAndKindsOfIds) {
    struct Row {
        const char* name;
        int id;
        const char* text;
        int kind;
    } rows[] = {
        {"role", 84, "PRED", CK_ROLE},
        {"slot without entry", 370, "", CK_GENERAL},
        {"semantic root", 368, "SEM", CK_SEMANTIC},
        {"last id", 377, "!MAXNAMES", CK_GENERAL},
        {"lexeme", 67, "PERIOD", CK_LEXEME},
        {"attribute", 116, "CASE", CK_MORPH_ATTRIBUTE},
        {"value", 187, "F-NOM", CK_MORPH_VALUE},
        {"property value", 316, "SNT-ORDER-COMPLEX", CK_PROPERTY_VALUE},
        {"above the table", 378, "ERROR!", 0},
        {"far above the table", 0xFFFFF, "ERROR!", 0},
        {"negative", -1, "ERROR!", 0},
        {"module id without module", 0x20100005, "ERROR!", 0},
        {"lexeme id without module", 0x10200007, "ERROR!", 0},
        {"language nibble, sub-kind clear", 0x20000054, "PRED", CK_ROLE},
    };
    // Slot 370 lies inside the table and gives an empty name, while ids outside it give "ERROR!"
    // and kind 0. A language nibble alone does not make a module id: 0x20000054 has no sub-kind
    // bits, and its low part 0x54 is 84, so it is answered as PRED.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(GetCategoryName(row.id).GetString()), row.text);
        EXPECT_EQ(GetCategoryKind(row.id), row.kind);
    }
}

TEST(CategoryTable, EntriesBySlot) {
    const CCategoryEntry* modal = GetCategoryEntry(14);
    // ASSERT ends the test here on null, since the next checks dereference the pointer.
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->id, 14);
    EXPECT_STREQ(modal->name, "MODAL");
    EXPECT_EQ(modal->kind, CK_CATEGORY);
    EXPECT_EQ(modal->parent, 13);

    // The gap still yields an entry, with zeroed fields and an empty name; null is kept for ids
    // outside the table.
    const CCategoryEntry* empty = GetCategoryEntry(370);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->name, "");
    EXPECT_EQ(empty->kind, 0);
    EXPECT_EQ(empty->parent, 0);

    EXPECT_EQ(GetCategoryEntry(378), nullptr);
    EXPECT_EQ(GetCategoryEntry(-1), nullptr);
    // Building again hands back the start of the same table that the look-ups use, so entry
    // pointers obtained earlier stay comparable.
    EXPECT_EQ(BuildCategoryTable(), GetCategoryEntry(0));
}

TEST(CategoryTable, IsA) {
    struct Row {
        const char* name;
        int id;
        int ancestor;
        bool expected;
    } rows[] = {
        {"modal is-a verb", 14, 12, true},
        {"modal is-a concept", 14, 2, true},
        {"verb is not is-a unavail (walk stops at concept)", 12, 0, false},
        {"case is-a unavail", 116, 0, true},
        {"an id is-a itself", 12, 12, true},
        {"parent is not is-a child", 12, 14, false},
        {"sibling", 14, 17, false},
        {"role same is-a unavail", 107, 0, true},
        {"property is-a unavail", 289, 0, true},
        {"punctuation lexeme", 67, 66, true},
        {"property value through property", 265, 139, true},
        {"error is-a unavail", 1, 0, true},
        {"unknown built-in id", 370, 0, false},
        {"above the table", 400, 0, false},
        {"module id without module", 0x20100005, 0, false},
        {"negative id", -5, 0, false},
        {"negative ancestor", 12, -1, false},
        {"ancestor above the table", 12, 400, false},
        {"the last id", 377, 377, true},
    };
    // The walk climbs the parents and counts the starting id itself: 14 goes to 13 and then 12, so
    // MODAL is-a VERB. It ends at CONCEPT (2), which is why 12 is not is-a 0 while 116, whose path
    // avoids CONCEPT, is. Slot 370 is refused even though its zeroed parent field would seem to
    // lead to 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsCategoryA(row.id, row.ancestor), row.expected);
    }
}

TEST(CategoryTable, Branches) {
    struct Row {
        const char* name;
        int id;
        int ancestor;
        std::vector<int> expected;
    } rows[] = {
        {"modal under synt-elem", 14, 7, {12}},
        {"verb under verb is empty", 12, 12, {}},
        {"modal under verb", 14, 12, {13}},
        {"modal under aux", 14, 13, {14}},
        {"case under unavail", 116, 0, {116}},
        {"verb under unavail through concept", 12, 0, {2}},
        {"not a descendant", 14, 18, {}},
        {"slot without entry", 370, 0, {}},
        {"above the table", 1000, 0, {}},
        {"module id without module", 0x20100005, 2, {}},
    };
    // The result is the step just below the ancestor on the way up from the id: 14 climbs through
    // 13 and 12 to 7, so under 7 the answer is 12, and under 12 it is 13. An id under itself has
    // no such step and gives an empty list. Unlike the is-a walk, this one passes CONCEPT, so 12
    // under 0 gives 2.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetCategoryBranch(row.id, row.ancestor), row.expected);
    }
}

// Catches transcription slips: every entry's name resolves back to its id,
// the names are unique, and the kinds have the expected sizes.
TEST(CategoryTable, EveryEntryRoundTrips) {
    std::set<std::string> names;
    std::map<int, int> perKind;
    for (int id = 0; id < kBuiltInIdLimit; ++id) {
        // The empty slot has no name to resolve back and would fail the checks below.
        if (id == 370)
            continue;
        SCOPED_TRACE(id);
        const CCategoryEntry* entry = GetCategoryEntry(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, id);
        ASSERT_NE(entry->name, nullptr);
        EXPECT_STRNE(entry->name, "");
        // insert reports false in second when the name is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(names.insert(entry->name).second) << "duplicate name " << entry->name;
        EXPECT_EQ(GetCategoryId(entry->name), id);
        EXPECT_EQ(std::string(GetCategoryName(id).GetString()), entry->name);
        // Every entry is-a its parent, except CONCEPT, where the walk stops.
        if (id != ID_CONCEPT) {
            EXPECT_TRUE(IsCategoryA(id, entry->parent));
        }
        ++perKind[entry->kind];
    }
    // The 378 slots from 0 to 377 less the empty one.
    EXPECT_EQ(names.size(), 377u);
    // The counts add up to 377. Comparing whole maps also fails on a kind that is not listed, so a
    // new or moved entry means adjusting this table and the totals of 377.
    const std::map<int, int> expected = {{CK_GENERAL, 42},        {CK_CATEGORY, 62},      {CK_LEXEME, 15},
                                         {CK_MORPH_ATTRIBUTE, 33}, {CK_PROPERTY, 49},      {CK_ROLE, 33},
                                         {CK_MORPH_VALUE, 131},    {CK_PROPERTY_VALUE, 11}, {CK_SEMANTIC, 1}};
    EXPECT_EQ(perKind, expected);
}

TEST(CategoryTable, NameIndexIsSortedAndComplete) {
    BuildCategoryNameIndex();
    // An assertion, because front() below must not run on an empty index.
    ASSERT_EQ(g_categoryNameIndex.size(), 377u);
    for (size_t i = 1; i < g_categoryNameIndex.size(); ++i)
        EXPECT_LT(g_categoryNameIndex[i - 1].name, g_categoryNameIndex[i].name);
    // The exclamation mark sorts before letters in ASCII, so the entry with the highest id comes
    // first by name.
    EXPECT_EQ(g_categoryNameIndex.front().name, "!MAXNAMES");
    // Rebuilding gives the same index.
    BuildCategoryNameIndex();
    // An unchanged size shows that a rebuild replaces the entries and does not append to them.
    EXPECT_EQ(g_categoryNameIndex.size(), 377u);
}

TEST(CategoryTable, IdConstants) {
    struct Row {
        const char* name;
        int constant;
        int id;
    } rows[] = {
        {"ID_PRED", ID_PRED, 84},
        {"ID_REMOVE_MARK", ID_REMOVE_MARK, 289},
        {"ID__MAXNAMES", ID__MAXNAMES, 377},
        {"ID_NOT_WORD", ID_NOT_WORD, 63},
        {"ID_F_NOUN_REFL_PRON", ID_F_NOUN_REFL_PRON, 343},
        {"ID_USER_DICTIONARY_PHRASE", ID_USER_DICTIONARY_PHRASE, 371},
        {"ID_SEM", ID_SEM, 368},
    };
    // An identifier cannot hold a hyphen or an exclamation mark, so an underscore takes their
    // place: REMOVE-MARK is ID_REMOVE_MARK and !MAXNAMES is ID__MAXNAMES, while NOT_WORD keeps its
    // own.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.constant, row.id);
    }
}

TEST(CategoryTable, LanguageCodes) {
    struct CodeRow {
        const char* name;
        int id;
        const char* code;
    } codes[] = {
        {"polish", 0x10000000, "Pol"}, {"english", 0x20000000, "Eng"}, {"german", 0x30000000, "Ger"},
        {"french", 0x40000000, "Fre"}, {"russian", 0x50000000, "Rus"}, {"unknown nibble", 0x60000000, ""},
        {"none", 0, ""},               {"module id", 0x20100000, ""},
    };
    // The whole id must be a bare language id, not just its top nibble: 0x20000000 gives "Eng",
    // but 0x20100000 gives an empty text.
    for (const auto& row : codes) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(GetLanguageCode(row.id), row.code);
    }

    struct IdRow {
        const char* name;
        const char* code;
        int id;
    } ids[] = {
        {"capitals", "ENG", 0x20000000}, {"lower case", "eng", 0x20000000}, {"as written", "Eng", 0x20000000},
        {"mixed", "pOL", 0x10000000},    {"german", "GER", 0x30000000},     {"french", "fre", 0x40000000},
        {"russian", "Rus", 0x50000000},  {"unknown", "xyz", 0},             {"empty", "", 0},
        {"longer", "Engl", 0},           {"shorter", "En", 0},
    };
    // Case is ignored but length is not: "eng" and "ENG" both give 0x20000000, while "En" and
    // "Engl" give 0, the answer for no language.
    for (const auto& row : ids) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetLanguageIdFromCode(row.code), row.id);
    }
    EXPECT_EQ(GetLanguageIdFromCode(nullptr), 0);
}

}  // namespace
