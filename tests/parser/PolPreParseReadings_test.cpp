// Tests of the reading tests and filters of the Polish pre-parse.
#include "PolPreParseReadings.h"

#include "fixtures/parser/ParserTestKit.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace parser_kit;
using R = CPolPreParseReadings;

// A word whose readings have the categories; reading k gets lexeme k + 1 and,
// when listed, the case value casesByReading[k] (0: no form).
std::unique_ptr<CParseTree> Word(std::vector<int> categories, std::vector<int> casesByReading = {}) {
    // Creates the first reading together with the node, with lexeme 1, which is why the loop below
    // starts at 1. The category list must not be empty, since front() needs an element.
    std::unique_ptr<CParseTree> node(CreateTreeNode(1, categories.front(), 0, nullptr));
    for (size_t k = 1; k < categories.size(); ++k) AddReading(node.get(), categories[k], static_cast<int>(k) + 1);
    // The case list may be shorter than the category list, and readings past its end get no form.
    // It must not be longer, because k indexes the readings.
    for (size_t k = 0; k < casesByReading.size(); ++k) {
        if (!casesByReading[k]) continue;
        CMorphForm* form = new CMorphForm;
        form->SetValue(ID_CASE, casesByReading[k]);
        node->GetSyntForms()[k]->GetMorphForms().push_back(form);
    }
    return node;
}

std::vector<int> Categories(const CParseTree* node) {
    std::vector<int> categories;
    for (const CSyntForm* reading : node->GetSyntFormsConst()) categories.push_back(reading->GetCategory());
    return categories;
}

// Categories match by is-a: ID_PN and ID_NOUN0 count as ID_NOUN, ID_AUX and ID_MODAL as ID_VERB.
// The two category filters stop at the last reading whatever it is, so keeping the absent ID_PREP
// in noun, verb, adjective leaves the adjective and returns true. The two value filters instead
// change nothing and return false when no reading would remain.
TEST(PolPreParseReadings, Filters) {
    struct Row {
        const char* name;
        std::vector<int> categories;
        std::vector<int> cases;
        std::function<bool(CParseTree*)> op;
        // True when at least one reading was deleted, so a filter that finds nothing to do and one
        // that declines both give false.
        bool result;
        std::vector<int> left;
    } rows[] = {
        {"keep by is-a", {ID_VERB, ID_NOUN0, ID_PN, ID_ADV0}, {}, [](CParseTree* n) { return R::KeepReadingsOfCategory(n, ID_NOUN); },
         true, {ID_NOUN0, ID_PN}},
        {"keep a missing category leaves the last reading", {ID_NOUN0, ID_VERB, ID_ADJ0}, {},
         [](CParseTree* n) { return R::KeepReadingsOfCategory(n, ID_PREP); }, true, {ID_ADJ0}},
        {"keep with nothing to delete", {ID_VERB, ID_AUX}, {}, [](CParseTree* n) { return R::KeepReadingsOfCategory(n, ID_VERB); },
         false, {ID_VERB, ID_AUX}},
        {"remove stops at one reading", {ID_VERB, ID_AUX, ID_MODAL}, {},
         [](CParseTree* n) { return R::RemoveReadingsOfCategory(n, ID_VERB); }, true, {ID_MODAL}},
        {"remove keeps the others in order", {ID_VERB, ID_NOUN0, ID_VERB, ID_ADV0}, {},
         [](CParseTree* n) { return R::RemoveReadingsOfCategory(n, ID_VERB); }, true, {ID_NOUN0, ID_ADV0}},
        {"keep with value deletes other categories and values", {ID_NOUN0, ID_NOUN0, ID_VERB}, {ID_F_GEN, ID_F_NOM, ID_F_NOM},
         [](CParseTree* n) { return R::KeepReadingsWithValue(n, ID_NOUN0, ID_CASE, ID_F_NOM); }, true, {ID_NOUN0}},
        {"keep with value never empties the word", {ID_NOUN0, ID_VERB}, {ID_F_GEN},
         [](CParseTree* n) { return R::KeepReadingsWithValue(n, ID_NOUN0, ID_CASE, ID_F_NOM); }, false, {ID_NOUN0, ID_VERB}},
        {"remove with value goes below two readings", {ID_NOUN0, ID_NOUN0, ID_ADV0}, {ID_F_GEN, ID_F_GEN},
         [](CParseTree* n) { return R::RemoveReadingsWithValue(n, ID_NOUN0, ID_CASE, ID_F_GEN); }, true, {ID_ADV0}},
        {"remove with value never empties the word", {ID_NOUN0, ID_NOUN0}, {ID_F_GEN, ID_F_GEN},
         [](CParseTree* n) { return R::RemoveReadingsWithValue(n, ID_NOUN0, ID_CASE, ID_F_GEN); }, false, {ID_NOUN0, ID_NOUN0}},
        {"remove with value tests the category", {ID_VERB, ID_NOUN0}, {ID_F_GEN, ID_F_NOM},
         [](CParseTree* n) { return R::RemoveReadingsWithValue(n, ID_NOUN0, ID_CASE, ID_F_GEN); }, false, {ID_VERB, ID_NOUN0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, because the filters delete readings from the node itself.
        auto node = Word(row.categories, row.cases);
        EXPECT_EQ(row.op(node.get()), row.result);
        EXPECT_EQ(Categories(node.get()), row.left);
        // The current reading is always one of those left.
        EXPECT_EQ(node->GetSyntForm(), node->GetSyntForms().front());
    }
}

TEST(PolPreParseReadings, DeletingTheCurrentReadingMakesTheFirstLeftCurrent) {
    auto node = Word({ID_NOUN0, ID_VERB, ID_ADV0});
    // Makes the verb current before deleting it, so the noun, first of the two left, has to take
    // over. Leaving the current reading alone would keep a pointer to a deleted one.
    node->SetSyntForm(node->GetSyntForms()[1]);
    R::RemoveReadingsOfCategory(node.get(), ID_VERB);
    EXPECT_EQ(node->GetSyntForm(), node->GetSyntForms().front());
    // The verb is gone, so index 1 is now the adverb. Deleting the noun ahead of it shifts its
    // position, but the current reading is held by pointer and must not change.
    CSyntForm* adverb = node->GetSyntForms()[1];
    node->SetSyntForm(adverb);
    R::RemoveReadingsOfCategory(node.get(), ID_NOUN0);
    EXPECT_EQ(node->GetSyntForm(), adverb);  // a surviving current reading stays current
}

TEST(PolPreParseReadings, Tests) {
    // The three readings get lexemes 1, 2 and 3; the ID_PN reading has no form, the verb a
    // genitive and the noun a nominative.
    auto node = Word({ID_PN, ID_VERB, ID_NOUN0}, {0, ID_F_GEN, ID_F_NOM});
    EXPECT_TRUE(R::HasReadingOfCategory(node.get(), ID_NOUN));
    EXPECT_FALSE(R::HasReadingOfCategory(node.get(), ID_ADJ));
    EXPECT_TRUE(R::HasReadingWithValue(node.get(), ID_NOUN0, ID_CASE, ID_F_NOM));
    // Category and value must be found in the same reading: the word has a noun and a genitive,
    // but not together.
    EXPECT_FALSE(R::HasReadingWithValue(node.get(), ID_NOUN0, ID_CASE, ID_F_GEN));  // the genitive is a verb's
    EXPECT_TRUE(R::HasReadingWithLexeme(node.get(), 2));
    EXPECT_FALSE(R::HasReadingWithLexeme(node.get(), 4));

    // All seven functions accept a null node and answer false, so a caller can pass a neighbour
    // that does not exist without testing for it first.
    EXPECT_FALSE(R::HasReadingOfCategory(nullptr, ID_NOUN));
    EXPECT_FALSE(R::HasReadingWithValue(nullptr, ID_NOUN, ID_CASE, ID_F_NOM));
    EXPECT_FALSE(R::HasReadingWithLexeme(nullptr, 1));
    EXPECT_FALSE(R::KeepReadingsOfCategory(nullptr, ID_NOUN));
    EXPECT_FALSE(R::RemoveReadingsOfCategory(nullptr, ID_NOUN));
    EXPECT_FALSE(R::KeepReadingsWithValue(nullptr, ID_NOUN, ID_CASE, ID_F_NOM));
    EXPECT_FALSE(R::RemoveReadingsWithValue(nullptr, ID_NOUN, ID_CASE, ID_F_NOM));
}

}  // namespace
