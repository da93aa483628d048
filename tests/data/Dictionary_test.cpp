// Tests of the built dictionary data: both bilingual dictionaries, the phrase
// and semantic files load; frequent words translate as expected both ways;
// the concept idents of the grammars and the English fixed classes resolve.
#include "BilingualDictionaryFile.h"
#include "CodePage.h"
#include "EngLexicon.h"
#include "PhraseDatabase.h"
#include "PhraseDictionary.h"
#include "PolLexicon.h"
#include "SemanticDictionary.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tag bits put on a lexeme number to make the id that the dictionary and concept calls take. The
// low 20 bits are zero, so the number can be ORed in and masked out again: English lexeme 5
// becomes 0x20200005.
constexpr DWORD kEngLexeme = 0x20200000;
constexpr DWORD kPolLexeme = 0x10200000;
// Lexeme skips its class check for this value. The word classes in the tables start at 0, so it
// collides with none of them.
constexpr int kAnyClass = -1;

// The environment variable wins over the compiled-in DATA_DIR, but only when it has text: a
// variable set to nothing counts as unset.
std::string DataDir() {
    const char* env = std::getenv("DRAVOLIN_DATA_DIR");
    return env && *env ? env : DATA_DIR;
}

// The lexicons, dictionaries and semantic files, loaded once.
class DictionaryData : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed ASSERT leaves this function at once,
    // so the pointers not yet assigned stay null.
    static void SetUpTestSuite() {
        const std::string data = DataDir();
        ASSERT_TRUE(std::filesystem::exists(data + "/EngPol/EngPol.wrd")) << "no dictionary data in " << data;
        eng = new CEngLexicon((data + "/Eng").c_str());
        pol = new CPolLexicon((data + "/Pol").c_str());
        ASSERT_TRUE(eng->Load());
        ASSERT_TRUE(pol->Load());
        engPol = new CBilingualDictionaryFile;
        polEng = new CBilingualDictionaryFile;
        // Success is 0 for this Open, whereas Load above returns a true value and
        // CPhraseDictionary::Open in FilesLoad returns 1. Check the convention of the class before
        // copying one of these lines.
        ASSERT_EQ(engPol->Open("EngPol", (data + "/EngPol/EngPol.wrd").c_str()), 0);
        ASSERT_EQ(polEng->Open("PolEng", (data + "/PolEng/PolEng.wrd").c_str()), 0);
        engSemantic = new CSemanticDb((data + "/Eng").c_str(), "Eng");
        polSemantic = new CSemanticDb((data + "/Pol").c_str(), "Pol");
    }
    // Deleting a null pointer does nothing, so this also works when the set-up stopped half way.
    static void TearDownTestSuite() {
        delete eng;
        delete pol;
        delete engPol;
        delete polEng;
        delete engSemantic;
        delete polSemantic;
    }

    // Lexeme number of a lemma (engine text) in a word class; 0 when none.
    static int Lexeme(CLexicon* lexicon, const char* lemma, int wordClass) {
        // Both vectors are outputs of the lookup. Only the lexeme numbers are used; the forms are
        // needed just to make the call.
        std::vector<int> lexemes, forms;
        lexicon->LookupWord(lemma, lexemes, forms, 8);
        for (int l : lexemes) {
            char text[256];
            int pattern = 0, cls = -1;
            // Fills in the class that the test below compares. The starting value of -1 matches no
            // class asked for in the tables.
            lexicon->GetMorphInfo(l, pattern, cls);
            const char* found = lexicon->GetLemma(l, text, sizeof text);
            // A candidate counts only if its own lemma is the text looked up, so a lexeme that the
            // lookup returns under another lemma is passed over. The first match in lookup order
            // wins, and a null lemma is skipped.
            if (found && std::string(found) == lemma && (wordClass == kAnyClass || cls == wordClass)) return l;
        }
        return 0;
    }
    // Takes a tagged id as GetTranslation returns it and drops the tag: 0x10200007 & 0xfffff is
    // lexeme 7. The text stays in the engine's code page, so Polish results need ToUtf8 before
    // they are compared with the tables. A lexeme without a lemma gives an empty string, which
    // fails the comparison instead of crashing.
    static std::string Lemma(CLexicon* lexicon, DWORD id) {
        char text[256];
        const char* found = lexicon->GetLemma(static_cast<int>(id & 0xfffff), text, sizeof text);
        return found ? found : "";
    }

    // Static because the suite's set-up and tear-down are static. The tests share these objects,
    // so a change of state in one test would be seen by the next.
    static CEngLexicon* eng;
    static CPolLexicon* pol;
    static CBilingualDictionaryFile* engPol;
    static CBilingualDictionaryFile* polEng;
    static CSemanticDb* engSemantic;
    static CSemanticDb* polSemantic;
};

CEngLexicon* DictionaryData::eng = nullptr;
CPolLexicon* DictionaryData::pol = nullptr;
CBilingualDictionaryFile* DictionaryData::engPol = nullptr;
CBilingualDictionaryFile* DictionaryData::polEng = nullptr;
CSemanticDb* DictionaryData::engSemantic = nullptr;
CSemanticDb* DictionaryData::polSemantic = nullptr;

TEST_F(DictionaryData, FilesLoad) {
    const std::string data = DataDir();
    // The counts here are floors, not exact sizes: the data may grow without a change to the test,
    // while a truncated or nearly empty file fails.
    EXPECT_GT(engPol->GetEntryCount(), 50000);
    EXPECT_GT(polEng->GetEntryCount(), 50000);
    EXPECT_GT(engSemantic->GetNames().size(), 1000u);
    EXPECT_GT(polSemantic->GetNames().size(), 1000u);
    for (const char* code : {"Eng", "Pol"}) {
        SCOPED_TRACE(code);
        CPhraseDatabase phrases;
        // The path has no extension, for example data/Eng/Eng. Success is 0 here, but 1 for the
        // companion below.
        EXPECT_EQ(phrases.Open((data + "/" + code + "/" + code).c_str(), code, 1), 0) << phrases.GetLoadError().GetString();
        EXPECT_GT(phrases.GetPhraseCount(), 1000);
        CPhraseDictionary companion;
        EXPECT_EQ(companion.Open((data + "/" + code + "/" + code).c_str(), code), 1);
        // Two classes read phrase data from the same base path and must agree on the number of
        // phrases.
        EXPECT_EQ(companion.GetPhraseCount(), phrases.GetPhraseCount());
    }
}

// Serves both directions. The class number is that of the source language, and the numberings
// differ: the preposition "in" is 11 in English while "w" is 6 in Polish, and "and" is 12 while
// "i" is 7.
struct TranslationRow {
    const char* name;
    const char* source;  // UTF-8 lemma
    int wordClass;
    const char* expected;  // UTF-8 lemma of the first translation
};

TEST_F(DictionaryData, FrequentEnglishWordsTranslate) {
    const TranslationRow rows[] = {
        {"be", "be", 1, "być"},         {"have", "have", 1, "mieć"},   {"take", "take", 1, "brać"},
        {"go", "go", 1, "iść"},         {"dog", "dog", 0, "pies"},     {"house", "house", 0, "dom"},
        {"water", "water", 0, "woda"},  {"cold", "cold", 2, "zimny"},  {"good", "good", 2, "dobry"},
        {"very", "very", 3, "bardzo"},  {"not", "not", 3, "nie"},      {"in", "in", 11, "w"},
        {"and", "and", 12, "i"},        {"because", "because", 12, "ponieważ"},
    };
    for (const TranslationRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int lexeme = Lexeme(eng, row.source, row.wordClass);
        ASSERT_NE(lexeme, 0) << "not in the English lexicon";
        // Index 0 asks for the first translation, so the test depends on the order of the
        // translations and not just on their presence.
        const DWORD target = engPol->GetTranslation(kEngLexeme | lexeme, 0, 40);
        // An id of 0 counts as no translation and must not reach Lemma, which would look up lexeme
        // 0. ASSERT ends the whole test, so the rows after a failing one are not checked.
        ASSERT_NE(target, 0u);
        EXPECT_EQ(platform::ToUtf8(Lemma(pol, target)), row.expected);
    }
}

// An English adverb in "-ly" the sources lack takes the Polish adverbs of its
// adjective's translations, with the stem's softening (radosny - radośnie),
// never the adjective itself nor the adjective's compounding form in "-o"
// (koherentno-, radosno-) that the lexicon files with the adverbs.
TEST_F(DictionaryData, AdverbsOfAdjectivesTakePolishAdverbs) {
    struct Row {
        const char* name;
        const char* adverb;
        const char* first;      // UTF-8 lemma of the first translation
        const char* forbidden;  // UTF-8 lemma none of the translations may be
    };
    // The forbidden word is the adjective itself in some rows (spokojny) and the compounding form
    // in others (bolesno, koherentno).
    const Row rows[] = {
        {"-ny gives -nie", "peacefully", "spokojnie", "spokojny"},
        {"-sny gives -śnie", "painfully", "boleśnie", "bolesno"},
        {"-ki gives -ko", "swiftly", "szybko", "szybki"},
        {"-owy gives -owo", "routinely", "rutynowo", "rutynowy"},
        {"-ły gives -le", "furiously", "wściekle", "wściekły"},
        {"no compounding form", "coherently", "spójnie", "koherentno"},
    };
    // Used for both lexicons: adverbs have class 3 in English and in Polish, as "very" and
    // "bardzo" show in the other tables.
    constexpr int kAdverbClass = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int lexeme = Lexeme(eng, row.adverb, kAdverbClass);
        ASSERT_NE(lexeme, 0) << "not in the English lexicon";
        const int count = engPol->GetTranslationCount(kEngLexeme | lexeme, 40);
        ASSERT_GT(count, 0);
        // Goes through all the translations, because the forbidden word may stand at any position.
        // Only the first one is compared with the expected lemma.
        for (int i = 0; i < count; ++i) {
            const DWORD target = engPol->GetTranslation(kEngLexeme | lexeme, i, 40);
            const std::string lemma = platform::ToUtf8(Lemma(pol, target));
            if (i == 0) {
                EXPECT_EQ(lemma, row.first);
                int pattern = 0, wordClass = -1;
                pol->GetMorphInfo(static_cast<int>(target & 0xfffff), pattern, wordClass);
                // The spelling alone does not show the word class, so the class of the lexeme is
                // checked too. It starts at -1, so a call that leaves it unset fails here.
                EXPECT_EQ(wordClass, kAdverbClass);
            }
            EXPECT_NE(lemma, row.forbidden);
        }
    }
}

TEST_F(DictionaryData, FrequentPolishWordsTranslate) {
    const TranslationRow rows[] = {
        {"być", "być", 1, "be"},     {"mieć", "mieć", 1, "have"},     {"iść", "iść", 1, "go"},
        {"pies", "pies", 0, "dog"},  {"dom", "dom", 0, "house"},      {"woda", "woda", 0, "water"},
        {"zimny", "zimny", 2, "cold"}, {"dobry", "dobry", 2, "good"}, {"bardzo", "bardzo", 3, "very"},
        {"w", "w", 6, "in"},         {"i", "i", 7, "and"},            {"że", "że", 7, "that"},
    };
    for (const TranslationRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The table is UTF-8 but the lexicon is searched in the engine's code page, so a source
        // word such as "być" must be converted first. The expected English lemmas are plain ASCII
        // and need no conversion.
        const int lexeme = Lexeme(pol, CP1250(row.source), row.wordClass);
        ASSERT_NE(lexeme, 0) << "not in the Polish lexicon";
        const DWORD target = polEng->GetTranslation(kPolLexeme | lexeme, 0, 40);
        ASSERT_NE(target, 0u);
        EXPECT_EQ(Lemma(eng, target), row.expected);
    }
}

// Concept idents the grammars name: both forms of each name resolve.
TEST_F(DictionaryData, ConceptIdentsResolve) {
    const char* english[] = {"person", "period", "natural_language", "location", "time_unit", "time_interval",
                             "volume", "relative_quantity", "quantity", "linear_measure", "inhabitant",
                             "indefinite_quantity", "definite_quantity", "building"};
    for (const char* name : english) {
        SCOPED_TRACE(name);
        // Id 1 counts as unresolved in this test, so the bare name and the prefixed ident must
        // both give something else.
        const int bare = engSemantic->GetId(name);
        const int ident = engSemantic->GetId((std::string("WN-EN-") + name).c_str());
        EXPECT_NE(bare, 1);
        EXPECT_NE(ident, 1);
        // The two ids need not be equal. It is enough that the bare name belongs to the concept of
        // the prefixed ident.
        EXPECT_TRUE(engSemantic->IsA(bare, ident));
    }
    const char* polish[] = {"człowiek", "byt_ożywiony", "okres_czasu", "zwierzę", "nazwa_geograficzna",
                            "abstrakcja", "instytucja", "byt_fizyczny", "roślina", "byt_nieożywiony", "byt",
                            "żywioł", "zjawisko_metereologiczne", "zjawisko_atmosferyczne", "zbiorowość_zwierząt",
                            "zbiorowość_ludzi", "zbiorowość", "urządzenie", "substancja_chemiczna", "płyn",
                            "produkt", "pierwiastek", "odsłownik", "obiekt", "narzędzie", "materia",
                            "inna_materia", "inna_istota", "informacja", "gaz", "część_rośliny", "część_ciała",
                            "część", "cząstka_elementarna"};
    for (const char* name : polish) {
        SCOPED_TRACE(name);
        const int bare = polSemantic->GetId(CP1250(name));
        // The prefix is WN-PN- here and WN-EN- above. It is joined on before the conversion, which
        // leaves its ASCII characters unchanged.
        const int ident = polSemantic->GetId(CP1250((std::string("WN-PN-") + name).c_str()));
        EXPECT_NE(bare, 1);
        EXPECT_NE(ident, 1);
        EXPECT_TRUE(polSemantic->IsA(bare, ident));
    }
    // Entry 0 must hold this placeholder; a real concept stored there would fail the check.
    EXPECT_EQ(engSemantic->GetName(0), "!dummy");
}

// Rows that expect false keep the test from passing with an IsA that says yes to everything.
struct ConceptRow {
    const char* name;
    const char* word;
    const char* conceptName;
    bool expected;
};

TEST_F(DictionaryData, WordsBelongToTheirConcepts) {
    const ConceptRow english[] = {
        {"teacher is a person", "teacher", "WN-EN-person", true},
        {"teacher by the bare name", "teacher", "N-person", true},
        {"city is a location", "city", "WN-EN-location", true},
        {"hour is a time unit", "hour", "WN-EN-time_unit", true},
        {"week is a period", "week", "WN-EN-period", true},
        {"table is no person", "table", "WN-EN-person", false},
    };
    for (const ConceptRow& row : english) {
        SCOPED_TRACE(row.name);
        const int lexeme = Lexeme(eng, row.word, 0);
        ASSERT_NE(lexeme, 0);
        // The first argument is a tagged lexeme here, whereas ConceptIdentsResolve passes a
        // concept id. The tag fits in a positive int, so the cast keeps its value.
        EXPECT_EQ(engSemantic->IsA(static_cast<int>(kEngLexeme) | lexeme, engSemantic->GetId(row.conceptName)), row.expected);
    }
    const ConceptRow polish[] = {
        {"nauczyciel is a człowiek", "nauczyciel", "WN-PN-człowiek", true},
        {"pies is a zwierzę", "pies", "WN-PN-zwierzę", true},
        {"pies is a byt_ożywiony", "pies", "WN-PN-byt_ożywiony", true},
        {"tydzień is an okres_czasu", "tydzień", "WN-PN-okres_czasu", true},
        {"stół is no człowiek", "stół", "WN-PN-człowiek", false},
    };
    for (const ConceptRow& row : polish) {
        SCOPED_TRACE(row.name);
        const int lexeme = Lexeme(pol, CP1250(row.word), 0);
        ASSERT_NE(lexeme, 0);
        EXPECT_EQ(polSemantic->IsA(static_cast<int>(kPolLexeme) | lexeme, polSemantic->GetId(CP1250(row.conceptName))),
                  row.expected);
    }
}

// The idents of the English fixed classes name lexemes of the lexicon.
TEST_F(DictionaryData, FixedClassIdentsNameLexemes) {
    // Collects every ident that fails, so one run reports the whole list instead of stopping at
    // the first.
    std::vector<std::string> missing;
    // Skips a seven-character prefix such as "I-EADV_" to reach the lemma; the class is then given
    // as a number. Each ident in the list must be at least that long.
    for (const char* ident : CSemantics::AdverbIdents())
        if (!Lexeme(eng, ident + 7, 3)) missing.push_back(ident);
    // The prefix skipped here is one character longer than for the adverbs, and the class is 0,
    // the nouns.
    for (const char* ident : CSemantics::NounIdents())
        if (!Lexeme(eng, ident + 8, 0)) missing.push_back(ident);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
