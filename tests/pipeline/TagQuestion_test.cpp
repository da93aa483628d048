// Tests of the tag-question word tests and of the node builder.
#include "TagQuestion.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the helpers that recognise the words of a tag question and build its replacement node.
// The word tests take a node pointer by reference and answer through it: a matching word leaves
// the pointer alone, any other sets it to null, so the tests compare the pointer afterwards with
// the node they passed in. Nodes come from the word helper as plain leaves with a text and a
// category, noun unless stated, and each test holds them in a smart pointer because the functions
// under test receive bare ones. The last test checks the finished node field by field.
CParseTree* Word(const char* text, int category = ID_NOUN) {
    CParseTree* node = CreateTreeNode(0, category, 0, nullptr);
    node->SetText(text);
    return node;
}

// Owns the word nodes of one test.
struct Words {
    // Ownership and access are split: the functions under test want a vector of raw pointers, so
    // list repeats the pointers held by owned in the same order. Nothing may delete through list.
    std::vector<std::unique_ptr<CParseTree>> owned;
    std::vector<CParseTree*> list;
    explicit Words(const std::vector<const char*>& texts) {
        for (const char* text : texts) {
            owned.emplace_back(Word(text));
            list.push_back(owned.back().get());
        }
    }
};

// The category must match exactly. ID_AUX gives 0 although it is related to the verb, and so does
// a category of zero.
TEST(TagQuestion, WordClassCodes) {
    const struct {
        const char* name;
        int category;
        int code;
    } rows[] = {{"verb", ID_VERB, 1},  {"adjective", ID_ADJ, 2}, {"adverb", ID_ADV, 3},
                {"preposition", ID_PREP, 6}, {"conjunction", ID_CONJ, 7}, {"particle", ID_PART, 8},
                {"noun", ID_NOUN, 0}, {"aux is not verb exactly", ID_AUX, 0}, {"zero", 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetWordClassCode(row.category), row.code);
    }
}

// The code and the pointer must agree: a word with a nonzero code keeps its pointer, and code 0
// clears it. Matching is by exact text, so "is" gives 8 but "Is" gives 0. Codes are not unique, as
// "were" and "is" share 8.
TEST(TagQuestion, AuxiliaryCodes) {
    const struct {
        const char* text;
        int code;
    } rows[] = {{"do", 1},  {"did", 2},   {"was", 3}, {"has", 4},  {"will", 5}, {"could", 6},
                {"are", 7}, {"were", 8},  {"have", 9}, {"is", 8},  {"Is", 0},   {"isn't", 0},
                {"", 0},    {"does", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::unique_ptr<CParseTree> word(Word(row.text));
        // The call gets a copy of the pointer, so clearing it leaves the smart pointer still
        // owning the node.
        CParseTree* ref = word.get();
        EXPECT_EQ(GetAuxiliaryCode(ref), row.code);
        EXPECT_EQ(ref, row.code ? word.get() : nullptr);
    }
    // A null pointer is valid input and yields 0.
    CParseTree* none = nullptr;
    EXPECT_EQ(GetAuxiliaryCode(none), 0);
}

// The three text tests share one signature, so one table can drive them through a function
// pointer. Each compares the whole text: ",," is no comma and "Not" is not "not".
TEST(TagQuestion, TextTestsKeepOrClear) {
    using Test = void (*)(CParseTree*&);
    const struct {
        const char* name;
        Test test;
        const char* text;
        bool kept;
    } rows[] = {{"comma", KeepIfComma, ",", true},          {"comma other", KeepIfComma, ";", false},
                {"comma doubled", KeepIfComma, ",,", false},  {"not", KeepIfNot, "not", true},
                {"not capitalised", KeepIfNot, "Not", false}, {"n't is not not", KeepIfNot, "n't", false},
                {"question mark", KeepIfQuestionMark, "?", true},
                {"question mark other", KeepIfQuestionMark, "!", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> word(Word(row.text));
        CParseTree* ref = word.get();
        row.test(ref);
        EXPECT_EQ(ref, row.kept ? word.get() : nullptr);
        CParseTree* none = nullptr;
        // The same test must also accept a pointer that is already null and leave it so.
        row.test(none);
        EXPECT_EQ(none, nullptr);
    }
}

TEST(TagQuestion, PersonalPronounLooksAtEveryReading) {
    std::unique_ptr<CParseTree> it(Word("it", ID_NOUN));
    // The node's current reading stays a noun, so the pointer survives only if the whole list of
    // readings is searched.
    auto* pronoun = new CSyntForm;
    pronoun->SetCategory(ID_PER_PRON);
    it->GetSyntForms().push_back(pronoun);  // a second reading, not current
    CParseTree* ref = it.get();
    KeepIfPersonalPronoun(ref);
    EXPECT_EQ(ref, it.get());

    // An is-a relative of PER-PRON does not count: the category must be exact.
    std::unique_ptr<CParseTree> pron(Word("one", ID_PRON));
    ref = pron.get();
    KeepIfPersonalPronoun(ref);
    EXPECT_EQ(ref, nullptr);

    // Built without the word helper, so it has no text or category set; the test must cope with
    // such a node and clear the pointer.
    std::unique_ptr<CParseTree> bare(new CParseTree);
    ref = bare.get();
    KeepIfPersonalPronoun(ref);
    EXPECT_EQ(ref, nullptr);
}

// The candidates sit at i+2 and i+3. A position outside the list leaves its output untouched,
// while a word there without a leading capital sets it to null. With i = 0 and three words, index
// 2 is examined and index 3 does not exist, so third keeps its preset.
TEST(TagQuestion, PickCapitalisedFollowers) {
    std::unique_ptr<CParseTree> oldSecond(Word("Old2"));
    std::unique_ptr<CParseTree> oldThird(Word("Old3"));
    const struct {
        const char* name;
        std::vector<const char*> texts;
        // May be negative: -2 reaches indexes 0 and 1, while -100 reaches no word and must not
        // read before the list.
        int i;
        bool presetSecond;
        int secondIndex;  // index into the list, -1 null, -2 the preset node
        int thirdIndex;
    } rows[] = {
        {"only i+2 words keeps both", {"a", "b"}, 0, true, -2, -2},
        {"i+3 words sets only second", {"a", "b", "Tom"}, 0, true, 2, -2},
        {"both capitalised", {"a", "b", "Tom", "Ann"}, 0, false, 2, 3},
        {"third lower-case cleared", {"a", "b", "Tom", "ann"}, 0, false, 2, -1},
        {"second lower-case cleared, third still tested", {"a", "b", "tom", "ann"}, 0, false, -1, -1},
        {"second lower-case cleared, capital third kept", {"a", "b", "tom", "Ann"}, 0, false, -1, 3},
        {"digit is not a capital", {"a", "b", "7up"}, 0, false, -1, -1},
        {"punctuation is not a capital", {"a", "b", "\"Tom"}, 0, false, -1, -1},
        {"empty text is not a capital", {"a", "b", ""}, 0, false, -1, -1},
        {"later index", {"x", "a", "b", "Tom", "Ann"}, 1, false, 3, 4},
        {"no second and preset null: nothing", {"a"}, 0, false, -1, -1},
        {"negative index", {"Tom", "Ann"}, -2, false, 0, 1},
        {"far negative index", {"Tom"}, -100, false, -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Words words(row.texts);
        // Preset nodes tell an output that was left alone from one that was cleared; with null
        // presets both look the same.
        CParseTree* second = row.presetSecond ? oldSecond.get() : nullptr;
        CParseTree* third = row.presetSecond ? oldThird.get() : nullptr;
        PickCapitalisedFollowers(words.list, second, third, row.i);
        // Turns a table index into the pointer expected for it, since the nodes exist only once
        // the row's words are built.
        auto expected = [&](int index, CParseTree* preset) -> CParseTree* {
            if (index == -2) return preset;
            if (index == -1) return nullptr;
            return words.list[static_cast<size_t>(index)];
        };
        EXPECT_EQ(second, expected(row.secondIndex, oldSecond.get()));
        EXPECT_EQ(third, expected(row.thirdIndex, oldThird.get()));
    }
}

TEST(TagQuestion, PolishCapitalLetterCounts) {
    // The text is converted to code page 1250, where the leading letter is a single byte above the
    // ASCII range, so a test for A to Z alone would miss it.
    Words words({"a", "b", CP1250("Łódź")});
    CParseTree* second = nullptr;
    CParseTree* third = nullptr;
    PickCapitalisedFollowers(words.list, second, third, 0);
    EXPECT_EQ(second, words.list[2]);
}

TEST(TagQuestion, MakeTagQuestionNode) {
    CParseTree* raw = nullptr;
    MakeTagQuestionNode(raw);
    // The node comes back through a raw reference and belongs to the caller, so it is wrapped
    // before the first assertion that could leave the test.
    std::unique_ptr<CParseTree> node(raw);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_EQ(node->GetCategory(), ID_NOUN);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetSyntRole(), 0);
    EXPECT_TRUE(node->IsLeaf());
    // The text begins with a space and has another before the question mark; both are part of the
    // expected value.
    EXPECT_EQ(std::string(node->GetText()), std::string(CP1250(" nieprawdaż ?")));
    EXPECT_EQ(node->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(node->GetMorphValue(ID_PERSON), ID_F_FIRST_P);
    ASSERT_EQ(node->GetSyntForms().size(), 1u);
    EXPECT_EQ(node->GetSyntForms().front()->GetMorphForms().size(), 1u);
    // The size is asserted before front() is used, because front() on an empty list is undefined.
    ASSERT_EQ(node->GetProperties().size(), 1u);
    auto* marker = dynamic_cast<CStringProperty*>(node->GetProperties().front());
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->GetValue().IsEmpty());
}

}  // namespace
