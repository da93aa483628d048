// Tests of the edition 3.1 word-form generators: traces, punctuation, alternatives, module choice.
#include "fixtures/pipeline/WordFormTestKit.h"
#include "TestSupport.h"

#include "ParseTreeTools.h"
#include "gen/WordFormGenerator31.h"

using namespace wordform_kit;

namespace {

// Leaves are turned into word tokens, and the tests compare the number, text and type of those
// tokens. The shared generator is attached with Bind before use, while the Polish and English ones
// are constructed inside the tests. The Polish constructor checks the installed language pair, so
// InstallPair must come before it wherever the pair matters. This constant is the property id
// under which a leaf carries its alternative lexemes.
constexpr int kAlternatives = 370;

class GenWordFormsTest : public WordFormTest {
protected:
    Edition31::WordFormGenerator generator;
};

// Being a trace and being a phrase must coincide for the word to vanish: a verb trace still gives
// one word, and so does an NP leaf without a reference.
TEST_F(GenWordFormsTest, PhraseTracesYieldNoWord) {
    struct Row {
        const char* name;
        int category;
        bool trace;
        size_t words;
    };
    const Row rows[] = {{"noun-phrase trace", ID_NP, true, 0}, {"verb trace", ID_VERB, true, 1}, {"plain word", ID_NP, false, 1}};
    Bind(generator);
    CParseTree* antecedent = Keep(Leaf("kot", 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Keep(Leaf("slad", 0, row.category));
        if (row.trace) ParseTreeTools::AddReference(node, antecedent);
        std::vector<CTextTokenEx> words;
        EXPECT_EQ(generator.GenerateText({node}, words), static_cast<int>(row.words));
    }
}

// The lexeme outranks the leaf's own text, so a comma leaf holding a semicolon yields a comma. A
// line break is the exception and survives although its lexeme is a period.
TEST_F(GenWordFormsTest, PunctuationComesFromTheTable) {
    struct Row {
        const char* name;
        int lexeme;
        const char* own;
        const char* expected;
    };
    const Row rows[] = {{"typographic quote", ID_QUOTE, "\x84", "\""},
                        {"comma", ID_COMMA, ";", ","},
                        {"line break", ID_PERIOD, "\r\n", "\r\n"}};
    Bind(generator);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Keep(Leaf(row.own, row.lexeme, ID_DELIM));
        const CTextTokenEx word = generator.GenerateWordForm(node);
        EXPECT_STREQ(static_cast<const char*>(word.text), row.expected);
        EXPECT_EQ(word.type, 4);
    }
}

TEST_F(GenWordFormsTest, EveryAlternativeIsListedWithTheCapitalisation) {
    targetModule->forms.lemmas = {{5, "zamek"}, {6, "zamek"}, {7, "klucz"}};
    Bind(generator);
    CParseTree* node = Keep(Leaf("castle", Pol(5)));
    node->AddProperty(new CIdVectorProperty(kAlternatives, {Pol(6), Pol(7)}));
    node->SetIntProperty(ID_MARKED_CAPITALIZATION, 1);
    // The main form stays in lower case in text, and the capitalisation shows in secondText:
    // lexemes 6 and 7 give "Zamek, Klucz".
    const CTextTokenEx word = generator.GenerateWordForm(node);
    EXPECT_STREQ(static_cast<const char*>(word.text), "zamek");
    // The same spelling as the main form is listed too.
    EXPECT_STREQ(static_cast<const char*>(word.secondText), "Zamek, Klucz");
    // Listing the alternatives must not leave one of their lexemes on the leaf.
    EXPECT_EQ(node->GetLexemeId(), Pol(5));
}

// The contraction list must stay empty although the file exists. Polish on the source side is
// enough for the constructor; a pair without Polish on either side gives the error.
TEST_F(GenWordFormsTest, PolishGeneratorNeedsAPolishSideAndReadsNoContractions) {
    WriteFile("PolContr.dat", "nie=nie+jest\n");
    {
        Edition31::PolWordFormGenerator polish;
        EXPECT_TRUE(polish.GetContractions().empty());
    }
    InstallPair(kPolish, kEnglish);
    EXPECT_EQ(testsupport::ErrorOf([] { Edition31::PolWordFormGenerator polish; }), "");
    InstallPair(kEnglish, 0x30000000);
    EXPECT_EQ(testsupport::ErrorOf([] { Edition31::PolWordFormGenerator polish; }),
              "Brak leksykonu polskiego przy tworzeniu PolWordFormGenerator");
    EXPECT_EQ(testsupport::ErrorOf([] { Edition31::EngWordFormGenerator english; }), "");
}

TEST_F(GenWordFormsTest, EnglishGeneratorJoinsThePossessive) {
    InstallPair(kPolish, kEnglish);
    Edition31::EngWordFormGenerator english;
    std::vector<CTextTokenEx> words;
    // Three leaves give two tokens: the possessive merges into the name, and since James already
    // ends in s only the apostrophe is added.
    english.GenerateText({Keep(Leaf("James", 0)), Keep(Leaf("'s", 0)), Keep(Leaf("car", 0))}, words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_STREQ(static_cast<const char*>(words[0].text), "James'");
}

} // namespace
