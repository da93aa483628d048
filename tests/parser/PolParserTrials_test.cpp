// Tests of the Polish parser's parse after its reading search: whichever way
// the result is made (the tree of the chosen trial taking the words in place
// of their copies, or a parse of the words once more), it is the tree a plain
// parse of the words with the chosen readings gives, and it holds the words
// themselves.
#include "PolParser.h"

#include "fixtures/parser/ParserEngineTestKit.h"
#include "fixtures/parser/ParserTestKit.h"
#include "fixtures/parser/PolParserTestKit.h"

#include "CategoryIds.h"
#include "FeatureStrategy.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace polparser_kit;

// The parser with two rules: a verb is a verb phrase, a noun and a verb
// phrase are a clause. A plain engine parse is open to the tests.
class TrialParser : public CPolParser {
public:
    TrialParser() {
        Load("/nonexistent-polparser-data");
        AddRule(engine_kit::Rule("vp", engine_kit::Reduce(ID_VP, {{-1, ID_PRED}}), {ID_VERB}), 0);
        AddRule(engine_kit::Rule("snt", engine_kit::Reduce(ID_SNT, {{-2, ID_SUBJ}, {-1, ID_PRED}}), {ID_NOUN, ID_VP}), 0);
    }
    int PlainParse(const std::vector<CParseTree*>& words, CParseTree*& result) {
        return CParserEngine::Parse(words, result, 0);
    }
};

std::string DumpOf(CParseTree* tree) {
    if (!tree) return "(none)";
    CString text;
    tree->Dump(text, 0);
    return text.GetString();
}

// The readings of the twin put in the order of the word's readings
// (matched by category), the first current as the search leaves it.
void TakeOrder(const CParseTree* word, CParseTree* twin) {
    std::vector<CSyntForm*>& readings = twin->GetSyntForms();
    std::vector<CSyntForm*> ordered;
    for (const CSyntForm* wanted : word->GetSyntFormsConst())
        for (CSyntForm* reading : readings)
            if (reading->GetCategory() == wanted->GetCategory() &&
                std::find(ordered.begin(), ordered.end(), reading) == ordered.end()) {
                ordered.push_back(reading);
                break;
            }
    ASSERT_EQ(ordered.size(), readings.size());
    readings = ordered;
    twin->SetSyntForm(readings.front());
}

bool Holds(CParseTree* tree, const CParseTree* node) {
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

struct Row {
    const char* name;
    std::vector<WordInput> words;
    // A change to the words before the parse (for both the words and the twins).
    std::function<void(std::vector<CParseTree*>&)> prepare;
    int verbWord;  // the word that ends with its verb reading first, -1 none
};

TEST(PolParserTrialsTest, ResultIsThePlainParseOfTheWordsThemselves) {
    const Rd noun{ID_NOUN0}, adjective{ID_ADJ0}, verb{ID_VERB};
    const auto none = [](std::vector<CParseTree*>&) {};
    const std::vector<Row> rows = {
        {"the first readings parse", {{"kot", {noun}}, {"spi", {verb, adjective}}}, none, 1},
        {"the second reading of a word parses", {{"kot", {noun}}, {"spi", {adjective, verb}}}, none, 1},
        {"no reading parses", {{"kot", {noun}}, {"szary", {adjective, noun}}}, none, -1},
        {"a word with a child",
         {{"kot", {noun}}, {"spi", {adjective, verb}}},
         [](std::vector<CParseTree*>& words) { parser_kit::Node(words[0], ID_ADJ0, ID_MOD); },
         1},
        {"a word that refers to another",
         {{"kot", {noun}}, {"spi", {adjective, verb}}},
         [](std::vector<CParseTree*>& words) { ParseTreeTools::AddReference(words[1], words[0]); },
         1},
        {"a word with an integer property",
         {{"kot", {noun}}, {"spi", {adjective, verb}}},
         [](std::vector<CParseTree*>& words) { words[0]->AddProperty(new CIntProperty(ID_SAVE_POSITION, 0)); },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PolishPair pair;
        SetFeatureStrategy(nullptr);
        TrialParser parser;
        std::vector<CParseTree*> words, twins;
        for (const WordInput& input : row.words) {
            words.push_back(MakeWord(input));
            twins.push_back(MakeWord(input));
        }
        row.prepare(words);
        row.prepare(twins);

        CParseTree* result = nullptr;
        const int code = parser.Parse(words, result, 0);
        ASSERT_NE(result, nullptr);
        for (const CParseTree* word : words) EXPECT_TRUE(Holds(result, word));
        if (row.verbWord >= 0) {
            EXPECT_EQ(words[static_cast<size_t>(row.verbWord)]->GetCategory(), ID_VERB);
        }

        for (size_t i = 0; i < words.size(); ++i) TakeOrder(words[i], twins[i]);
        CParseTree* plain = nullptr;
        EXPECT_EQ(parser.PlainParse(twins, plain), code);
        EXPECT_EQ(DumpOf(result), DumpOf(plain));
        delete result->GetRoot();
        if (plain) delete plain->GetRoot();
    }
}

}  // namespace
