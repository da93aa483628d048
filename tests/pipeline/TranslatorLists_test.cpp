// Tests of the word-form list of a target lexeme and the packed list of a
// word's alternative translations.
#include "fixtures/pipeline/ChoicesTestKit.h"

#include <string>

using namespace choices_kit;

namespace {

// Checks the lists of alternative translations that the translator hands out, both as text grown
// in a string and as a packed block of zero-separated fields. The fixture fills small English and
// Polish word lists, and the tests add dictionary links between their lexemes. A word then leads
// to its English lexemes, through the links to Polish lexemes, and from these to their forms. In
// the output '+' starts a base form and '-' an inflected one, each followed by a number field.
class TranslatorListsTest : public ChoicesTest {
protected:
    // The base set-up must run first, because the word lists filled here are reached through its
    // english and polish pointers.
    void SetUp() override {
        ChoicesTest::SetUp();
        // Each key pairs a lexeme number with a form number. Lexeme 44 has only form 3, which
        // shows that the form number is written out and not a running count.
        polish->words.forms = {{{42, 0}, "kot"}, {{42, 1}, "kota"}, {{42, 2}, "kotu"},
                               {{43, 0}, "kocur"}, {{44, 3}, "x"}};
        // "tom" names lexeme 6 twice to provoke a duplicate, and "dog" has a lexeme that no test
        // links to a translation.
        english->words.words = {{"cat", {5}}, {"tom", {6, 6}}, {"dog", {7}}};
        translator = std::make_unique<KitTranslator>(&english->words, &polish->words);
    }
    void TearDown() override {
        // The translator holds pointers to the word lists, so it goes before the base fixture is
        // torn down.
        translator.reset();
        ChoicesTest::TearDown();
    }
    // The block with every zero byte shown as '*'; "<none>" when none was written.
    static std::string Shown(char* block, int length) {
        if (!block) return "<none>";
        std::string text(block, static_cast<size_t>(length));
        for (char& c : text)
            if (c == 0) c = '*';
        delete[] block;
        return text;
    }
    std::string Alternatives(const char* word, bool capitalAware) {
        char* block = nullptr;
        // An odd starting value shows whether the call wrote the length: when no block is returned
        // it must still be -7.
        int length = -7;
        if (capitalAware)
            translator->ListTranslationAlternatives(word, block, length);
        else
            translator->ListTranslationAlternativesPlain(word, block, length);
        if (!block) {
            EXPECT_EQ(length, -7);
        }
        return Shown(block, length);
    }

    std::unique_ptr<KitTranslator> translator;
};

// The forms are appended to the text already present. If first is set on entry, form 0 is also
// written as the '+' base entry, and first is cleared once something was listed. Lexeme 42 with
// form 1 gives 000010000042: the form number in the fifth digit, the lexeme at the end.
TEST_F(TranslatorListsTest, WordFormsOfALexeme) {
    struct Row {
        const char* name;
        int lexeme;
        BOOL capitalize;
        BOOL first;
        const char* before;
        const char* expected;
    };
    const Row rows[] = {
        {"first item: form 0 as base and as form", Pol(42), FALSE, TRUE, "old",
         "+kot*000000000042*-kot*000000000042*-kota*000010000042*-kotu*000020000042*"},
        {"appended", Pol(42), FALSE, FALSE, "x",
         "x-kot*000000000042*-kota*000010000042*-kotu*000020000042*"},
        {"capitalised", Pol(43), TRUE, FALSE, "", "-Kocur*000000000043*"},
        {"marker of form 3", Pol(44), FALSE, FALSE, "", "-x*000030000044*"},
        {"phrase lexeme gives nothing", transferbase_kit::PolPhrase(42), FALSE, TRUE, "keep", "keep"},
        {"lexeme without forms", Pol(99), FALSE, TRUE, "keep", "keep"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString text = row.before;
        BOOL first = row.first;
        translator->ListWordForms(0, row.lexeme, 0, 0, 0, row.capitalize, text, first);
        EXPECT_EQ(std::string(text), row.expected);
        // A row whose text stays as it was listed nothing, and then the flag must keep its value
        // too, so that the next lexeme can still supply the base entry.
        const bool listed = std::string(row.expected) != row.before;
        EXPECT_EQ(first, listed ? FALSE : row.first);
    }
}

TEST_F(TranslatorListsTest, RangeListsOnlyTheGivenForms) {
    CString text;
    BOOL first = FALSE;
    // The two ones are the first and last form, both included, so only form 1 appears. With first
    // false no '+' entry is written.
    translator->ListWordFormsRange(Pol(42), 1, 1, 0, FALSE, text, first);
    EXPECT_EQ(std::string(text), "-kota*000010000042*");
}

TEST_F(TranslatorListsTest, AlternativesBlocks) {
    dictionary.Add(Eng(5), Pol(42));
    dictionary.Add(Eng(5), transferbase_kit::PolPhrase(3));  // a phrase is not listed
    dictionary.Add(Eng(5), Pol(43));
    dictionary.Add(Eng(6), Pol(43));
    // The block opens with the word itself, then gives each translation its base entry and forms,
    // and ends with two zero bytes, shown here as "**".
    const std::string cat = "cat*+kot*000000000042*-kot*000000000042*-kota*000010000042*-kotu*000020000042*"
                            "+kocur*000000000043*-kocur*000000000043**";
    struct Row {
        const char* name;
        const char* word;
        bool capitalAware;
        std::string expected;
    };
    // For "Cat" the plain call repeats the word as typed and leaves the forms in lower case. The
    // capital-aware call gives the lower-case word and capitalises the '-' forms, but not the '+'
    // base entries.
    const Row rows[] = {
        {"plain", "cat", false, cat},
        {"plain, capital found through the lower-case word", "Cat", false,
         "Cat" + cat.substr(3)},
        {"repeated lexemes listed once", "tom", false, "tom*+kocur*000000000043*-kocur*000000000043**"},
        {"known word without translations", "dog", false, "brak propozycji**"},
        {"unknown word", "zebra", false, "<none>"},
        {"empty word", "", false, "<none>"},
        {"capital-aware, lower-case word", "cat", true, cat},
        {"capital-aware, capitalised word: forms capitalised", "Cat", true,
         "cat*+kot*000000000042*-Kot*000000000042*-Kota*000010000042*-Kotu*000020000042*"
         "+kocur*000000000043*-Kocur*000000000043**"},
        {"capital-aware, word in capitals", "CAT", true,
         "cat*+kot*000000000042*-Kot*000000000042*-Kota*000010000042*-Kotu*000020000042*"
         "+kocur*000000000043*-Kocur*000000000043**"},
        {"capital-aware, unknown word", "zebra", true, "<none>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Alternatives(row.word, row.capitalAware), row.expected);
    }
}

// The text has 15 characters and two closing zero bytes, which makes 17.
TEST_F(TranslatorListsTest, NoProposalsBlockIsSeventeenBytes) {
    char* block = nullptr;
    int length = 0;
    translator->ListTranslationAlternativesPlain("dog", block, length);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 17);
    EXPECT_EQ(std::string(block, 17), std::string("brak propozycji\0\0", 17));
    delete[] block;
}

// Unlike the plain call, which returns no block for an empty word, this one returns three dashes.
// The reported length is 5, dashes plus two zeros, yet the block holds zeros up to at least byte
// 15.
TEST_F(TranslatorListsTest, EmptyWordGivesThePlaceholderBlock) {
    char* block = nullptr;
    int length = 0;
    translator->ListTranslationAlternatives("", block, length);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(std::string(block, 15), std::string("---\0\0\0\0\0\0\0\0\0\0\0\0", 15));
    delete[] block;
}

} // namespace
