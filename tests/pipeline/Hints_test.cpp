// Tests of the hint markup: every token of a source text as an Acronym
// element titled with the token's dictionary translations.
#include "fixtures/pipeline/ChoicesTestKit.h"

#include <string>

using namespace choices_kit;

namespace {

// Builds the expected text of one token. The space and line feed after the closing tag belong to
// each element, so they also stand between elements.
std::string Element(const std::string& title, const std::string& token) {
    return "<Acronym title=\"" + title + "\">" + token + "</Acronym> \n";
}

class HintsTest : public ChoicesTest {
protected:
    // The base set-up comes first because the lines below fill its objects. Lexeme 5 (cat) leads
    // to 42 and 43, hence "kot, kocur"; lexeme 8 (run) leads to a word and then a phrase, the case
    // where the list ends in a comma.
    void SetUp() override {
        ChoicesTest::SetUp();
        polish->words.forms = {{{42, 0}, "kot"}, {{43, 0}, "kocur"}, {{50, 0}, "pies"}};
        english->words.words = {{"cat", {5}}, {"dog", {7}}, {"run", {8}}};
        dictionary.Add(Eng(5), Pol(42));
        dictionary.Add(Eng(5), Pol(43));
        dictionary.Add(Eng(7), Pol(50));
        dictionary.Add(Eng(8), Pol(50));
        dictionary.Add(Eng(8), transferbase_kit::PolPhrase(4));
        translator = std::make_unique<KitTranslator>(&english->words, &polish->words);
    }
    void TearDown() override {
        // The translator was given pointers to the word tables of the fixture, so it is destroyed
        // before the base class tears down.
        translator.reset();
        ChoicesTest::TearDown();
    }
    std::unique_ptr<KitTranslator> translator;
};

TEST_F(HintsTest, MarkupOfTexts) {
    const std::string catElement = Element("kot, kocur", "cat");
    const std::string dogElement = Element("pies", "dog");
    struct Row {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The byte 2 separates pieces: one between two pieces vanishes from the output, a second one
    // or one at the start is kept, and the output ends with one even for empty text. The literals
    // are split after \x02 because a hex escape would otherwise swallow the d of dog.
    const Row rows[] = {
        {"two translations joined by a comma", "cat", catElement + "\x02"},
        {"unknown word and full stop have empty titles", "zebra.", Element("", "zebra") + Element("", ".") + "\x02"},
        {"capitalised word known in lower case", "Cat", Element("kot, kocur", "Cat") + "\x02"},
        {"two pieces", "cat\x02" "dog", catElement + dogElement + "\x02"},
        {"two separators between the pieces", "cat\x02\x02" "dog", catElement + "\x02" + dogElement + "\x02"},
        {"separator at the start", "\x02" "dog", "\x02" + dogElement + "\x02"},
        {"skipped phrase translation last leaves the comma", "run", Element("pies, ", "run") + "\x02"},
        {"line break is a token", "cat\r\ndog", catElement + Element("", "\r\n") + dogElement + "\x02"},
        {"empty text", "", "\x02"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(translator->MakeAcronymHints(row.text.c_str())), row.expected);
    }
}

// The fixture's dictionary translates dog as "pies", so "kot" can come just from the dictionary
// set here.
TEST_F(HintsTest, OwnDictionaryReferenceIsUsed) {
    transferbase_kit::FakeDictionary other;
    other.Add(Eng(7), Pol(42));
    translator->SetBilingualDictionary(&other);
    EXPECT_EQ(std::string(translator->MakeAcronymHints("dog")), Element("kot", "dog") + "\x02");
}

// A full stop does not end a piece: both sentences run on in one output, with a single separator
// at the end.
TEST_F(HintsTest, SeveralSentencesOfOnePiece) {
    EXPECT_EQ(std::string(translator->MakeAcronymHints("cat. dog.")),
              Element("kot, kocur", "cat") + Element("", ".") + Element("pies", "dog") + Element("", ".") + "\x02");
}

} // namespace
