// English numbers of several words: their values, their Polish words, and the
// merging of a row's number words into one cardinal.
#include "EngNumberWords.h"
#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cuts at single blanks: a word ends at the next blank and the search goes on one place after it,
// so "three hundred and" gives three words. An empty text gives none, while two blanks in a row
// would put an empty word between them.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    size_t from = 0;
    while (from < text.size()) {
        size_t blank = text.find(' ', from);
        if (blank == std::string::npos) blank = text.size();
        words.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
    return words;
}

// A run that makes no number answers -1, so values and refusals share one table. A multiplier
// takes the count before it and the parts add up: two million five hundred thousand is 2 * 1000000
// + 500 * 1000 = 2500000. Nineteen hundred is 19 * 100 = 1900, so the count before a hundred may
// pass nine.
TEST(EngNumberWords, RunsOfWordsMakeOneNumberOrNone) {
    const struct {
        const char* name;
        const char* words;
        // Needs 64 bits: 17 * 1000000000 + 600 lies beyond the range of a 32-bit integer.
        long long value;
    } rows[] = {
        {"hundreds", "three hundred", 300},
        {"hundreds and tens", "three hundred and fifty", 350},
        {"tens and units without a hyphen", "twenty five", 25},
        {"hyphenated tens and units", "Twenty-five", 25},
        {"a count of millions and of thousands", "two million five hundred thousand", 2500000},
        {"a century of years", "nineteen hundred", 1900},
        {"the longest and the shortest number words", "seventeen billion six hundred", 17000000600},
        {"two units are no number", "five six", -1},
        {"a hundred twice is no number", "two hundred hundred", -1},
        {"a smaller multiplier before a larger", "thousand million", -1},
        {"and at the end", "three hundred and", -1},
        {"and after a unit", "five and six", -1},
        {"a word that is no number", "three cats", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(eng_numbers::RunValue(Split(row.words)), row.value);
    }
}

// The word for the multiplier follows its count: 2 gives miliony, 10 gives milionów, 12 takes the
// many form though it ends in 2, and 22 goes back to the few form. A fraction such as 2.3 takes
// the genitive singular and a decimal comma.
TEST(EngNumberWords, PolishWordsTakeTheFormOfTheirCount) {
    const struct {
        const char* name;
        const char* english;
        const char* polish;  // UTF-8; empty: none
    } rows[] = {
        {"hundreds", "three hundred", "trzysta"},
        {"hundreds and tens", "five hundred and sixty", "pięćset sześćdziesiąt"},
        {"a thousand alone", "one thousand", "tysiąc"},
        {"two to four millions", "two million", "dwa miliony"},
        {"five millions and more", "ten million", "dziesięć milionów"},
        {"twelve to fourteen take the many form", "twelve thousand", "dwanaście tysięcy"},
        {"twenty-two takes the few form", "twenty-two thousand", "dwadzieścia dwa tysiące"},
        {"digits and a multiplier", "340 million", "340 milionów"},
        {"a few in digits", "3 billion", "3 miliardy"},
        {"one in digits", "1 million", "1 milion"},
        {"a fraction takes the genitive", "2.3 million", "2,3 miliona"},
        {"digits and hundred are left as they are", "3 hundred", ""},
        {"a single plain word is left alone", "seven", ""},
        {"no number", "three cats", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::ToUtf8(eng_numbers::PolishNumberText(row.english).GetString()), row.polish);
    }
}

// A node of the text with one reading of the category.
CParseTree* Word(const char* text, int category) {
    CParseTree* node = new CParseTree;
    node->SetText(text);
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(category);
    node->GetSyntForms().push_back(reading);
    return node;
}

// The rows set merges beside their near misses: a single number word, an "and" between two units
// and bare digits before a noun come through with the same texts and no mark.
TEST(EngNumberWords, RowsMergeNumbersOfSeveralWordsOnly) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> words;
        std::vector<const char*> texts;  // the row's texts afterwards
        bool marked;                     // the first node is written as Polish words
    } rows[] = {
        {"words of one number", {{"Three", ID_CARD_NUM}, {"hundred", ID_CARD_NUM}, {"soldiers", ID_NOUN0}},
         {"Three hundred", "soldiers"}, true},
        {"digits and their multiplier", {{"340", ID_CARD_NUM}, {"million", ID_CARD_NUM}, {"users", ID_NOUN0}},
         {"340 million", "users"}, true},
        {"a hyphenated number alone", {{"twenty-five", ID_NOUN0}, {"people", ID_NOUN0}}, {"twenty-five", "people"}, true},
        {"a single number word keeps its lexeme", {{"one", ID_CARD_NUM}, {"of", ID_PREP}, {"them", ID_PER_PRON}},
         {"one", "of", "them"}, false},
        {"and that joins no number stays", {{"five", ID_CARD_NUM}, {"and", ID_CONJ}, {"six", ID_CARD_NUM}},
         {"five", "and", "six"}, false},
        {"a year in digits is no count", {{"2016", ID_CARD_NUM}, {"people", ID_NOUN0}}, {"2016", "people"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParseTree*> nodes;
        for (const auto& [text, category] : row.words) nodes.push_back(Word(text, category));
        // Works on the vector in place: "Three", "hundred", "soldiers" comes back as two nodes,
        // the first with the text "Three hundred". The texts are therefore gathered only after the
        // call.
        eng_numbers::ReadNumberWords(nodes);
        std::vector<std::string> texts;
        for (CParseTree* node : nodes) texts.push_back(node->GetOwnText().GetString());
        EXPECT_EQ(texts, std::vector<std::string>(row.texts.begin(), row.texts.end()));
        // The property on the first node is the sign that the number gets Polish words. It is
        // checked apart from the texts because "twenty-five" keeps its text and is marked all the
        // same.
        EXPECT_EQ(nodes.front()->FindProperty(ID_NUMBER_TO_WORD) != nullptr, row.marked);
        if (row.marked) {
            // Stops here if the list has another size, since front() on an empty list is
            // undefined. The one reading left must be a cardinal without a lexeme, even for
            // "twenty-five", which goes in as a noun.
            ASSERT_EQ(nodes.front()->GetSyntForms().size(), 1u);
            EXPECT_EQ(nodes.front()->GetSyntForms().front()->GetCategory(), ID_CARD_NUM);
            EXPECT_EQ(nodes.front()->GetSyntForms().front()->GetLexemeId(), 0);
        }
        for (CParseTree* node : nodes) delete node;
    }
}

}  // namespace
