// Tests of the lexicon compiler: the tiny fixtures of tests/fixtures/lexdata
// built into a temporary folder and read back through the language lexicons,
// the morphology store and the query helpers.
#include "LexiconBuild.h"

#include "CodePage.h"
#include "EngLexicon.h"
#include "LemmaIndex.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "LexiconBuildSource.h"
#include "LexiconTestFiles.h"
#include "MorphStore.h"
#include "PolLexicon.h"
#include "StrException.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Ends with a slash because the tests append bare file names such as "morph.txt" to it.
const std::string kFixtures = std::string(FIXTURES_DIR) + "/lexdata/";

// Looks a language up by name. The check is EXPECT, since ASSERT needs a function returning void,
// so after an unknown name the caller still gets the default-constructed description and the test
// goes on with one recorded failure.
CLexiconBuildLanguage Language(const char* name)
{
    CLexiconBuildLanguage language;
    EXPECT_TRUE(CLexiconBuildLanguage::Find(name, language));
    return language;
}

// Compiles the two standard word files against the shared description. The numbers kDobry to
// kNozyczki hold for this pair of files; tests that add spellings.lex call the compiler
// themselves. Input errors arrive as exceptions, not in the report.
CLexiconBuildReport BuildFixture(const std::string& folder, const char* lang = "pol")
{
    return CLexiconCompiler::Build(Language(lang), kFixtures + "morph.txt",
                                   {kFixtures + "words.lex", kFixtures + "more.lex"}, folder);
}

// Expected words are written in UTF-8 here, while the lexicon takes and returns words in its own
// code page. Words with Polish letters go through this on the way in and through ToUtf8 on the way
// out; plain ASCII words are passed as they are.
std::string Cp(const char* utf8) { return platform::FromUtf8(utf8); }

using testsupport::ErrorOf;

// Lets the tests name categories, attributes and values as the fixture does, without depending on
// their numeric ids.
int Id(const char* name) { return LexiconBuildCategoryId(name); }

// Lexeme numbers of the fixture: sorted by lemma, then set (NOUN-M 0, ADJ 1).
constexpr int kDobry = 1, kKotNoun = 2, kKotAdj = 3, kNiedobry = 4, kNozyczki = 5;
// Form codes of NOUN-M: NUMBER << 3 | CASE << 1 | *VARIANT.
constexpr int kGenSg = 2, kAccSg = 4, kLocSg = 6, kNomPl = 8, kGenPl = 10, kGenPlAlt = 11;

// GoogleTest creates a new fixture object for each test, so every test gets its own folder and
// cannot pick up files built by another one.
class LexiconBuildFixture : public ::testing::Test {
protected:
    lextest::TempDir dir;
};

// Pins the counters for the fixture, so a change to words.lex, more.lex or morph.txt must be
// matched here, in the lexeme constants and in the line number expected below.
TEST_F(LexiconBuildFixture, ReportCountsLexemesFormsAndLinks)
{
    const CLexiconBuildReport report = BuildFixture(dir.Path());
    EXPECT_EQ(report.m_lexemes, 5);
    // kot 7 (kota twice), nożyczki 2, kot ADJ 1 (its lemma), dobry 3, niedobry 1.
    EXPECT_EQ(report.m_forms, 14);
    EXPECT_EQ(report.m_setsUsed, 2);
    EXPECT_EQ(report.m_setCount, 2);
    EXPECT_EQ(report.m_skippedWords, 1); // Fårö (its F line goes with it)
    EXPECT_EQ(report.m_withoutLemmaForm, 0);
    EXPECT_EQ(report.m_lemmaMismatches, 0);
    // One derivation link of the fixture finds both its lexemes and one does not. An unresolved
    // link does not stop the build: it is counted and a sample with its file and line is kept.
    EXPECT_EQ(report.m_linksResolved, 1);
    EXPECT_EQ(report.m_linksSkipped, 1);
    // ASSERT, because the next line indexes the first sample and must not run on an empty list.
    ASSERT_EQ(report.m_linkSamples.size(), 1u);
    EXPECT_NE(report.m_linkSamples[0].find("words.lex:23"), std::string::npos) << report.m_linkSamples[0];
    const std::vector<std::string> lines = report.Format();
    EXPECT_EQ(lines.front(), "lexemes 5");
    for (const char* name : {"Pol.tdf", "PolGen.tdf", "Pol.lxf", "Pol.drv", "PolFlexSet.dat", "PolMorph.dat"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
    // A build called this way must not leave a lexeme listing in the folder above its output.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "Pol-lexemes.txt"));
}

// Reads one build back in every direction: word to lexeme and code, lexeme and code to word,
// lexeme to lemma, and derivation links both ways.
TEST_F(LexiconBuildFixture, LexiconAnswersWordsLemmasAndDerivations)
{
    BuildFixture(dir.Path());
    CPolLexicon lexicon(dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());

    std::vector<int> lexemes, codes;
    // One spelling with two readings of the same lexeme gives two results, with the lexeme number
    // repeated: genitive singular is 1 << 1 = 2 and accusative singular is 2 << 1 = 4.
    ASSERT_EQ(lexicon.LookupWord("kota", lexemes, codes, 4), 2);
    EXPECT_EQ(lexemes, (std::vector<int>{kKotNoun, kKotNoun}));
    // The order of the readings is not part of what is tested, so the codes are sorted before they
    // are compared.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{kGenSg, kAccSg}));
    // A word with two lexemes, and a word of the second source file.
    ASSERT_EQ(lexicon.LookupWord("kot", lexemes, codes, 4), 2);
    std::sort(lexemes.begin(), lexemes.end());
    EXPECT_EQ(lexemes, (std::vector<int>{kKotNoun, kKotAdj}));
    ASSERT_EQ(lexicon.LookupWord("kocie", lexemes, codes, 4), 1);
    EXPECT_EQ(codes[0], kLocSg);
    // The word the build skipped must be absent from the transducer too, not just counted in the
    // report.
    EXPECT_EQ(lexicon.LookupWord(Cp("Fårö").c_str(), lexemes, codes, 4), 0);
    // A form long enough for the empty steps that Polish code strings take
    // after the fifth letter reads back the same code string.
    ASSERT_EQ(lexicon.LookupWord(Cp("nożyczek").c_str(), lexemes, codes, 4), 1);
    EXPECT_EQ(lexemes[0], kNozyczki);
    EXPECT_EQ(codes[0], kGenPl);
    CStringArray forms;
    EXPECT_GE(lexicon.GetAllForms(kNozyczki, forms), 2);

    // Codes follow the layout given at the top: genitive plural is 1 << 3 | 1 << 1 = 10, and
    // setting the lowest bit, *VARIANT, gives 11 for the other spelling. Code 0 is the nominative
    // singular, which a plural-only noun does not have.
    struct Row {
        const char* name;
        int lexeme;
        int code;
        const char* word; // UTF-8, "" for none
    } rows[] = {
        {"preferred spelling", kKotNoun, kGenPl, "kotów"},
        {"other spelling", kKotNoun, kGenPlAlt, "kotow"},
        {"plural only", kNozyczki, kGenPl, "nożyczek"},
        {"missing form", kNozyczki, 0, ""},
        {"comparative", kDobry, 2, "lepszy"},
    };
    char text[128];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const char* word = lexicon.GetWord(row.lexeme, row.code, text, sizeof text, false);
        // GetWord returns null when the lexeme has no word for the code; that is turned into an
        // empty string so it can be compared with the "" in the table.
        EXPECT_EQ(word ? platform::ToUtf8(word) : std::string(), row.word);
    }

    // The adjective "kot" has no F lines, so its lemma is the only form it has; it must still be
    // found under its own number, apart from the noun spelled the same.
    struct LemmaRow {
        const char* name;
        int lexeme;
        const char* lemma;
    } lemmas[] = {
        {"noun", kKotNoun, "kot"},
        {"plural only", kNozyczki, "nożyczki"},
        {"lemma without F lines", kKotAdj, "kot"},
        {"adjective", kNiedobry, "niedobry"},
    };
    for (const LemmaRow& row : lemmas) {
        SCOPED_TRACE(row.name);
        lexicon.GetLemma(row.lexeme, text, sizeof text);
        EXPECT_EQ(platform::ToUtf8(text), row.lemma);
    }

    std::vector<int> set;
    EXPECT_EQ(lexicon.GetFlexionSet(1, set), 3);
    // Codes 0 and 8 are the two NUMBER values with CASE and *VARIANT both at zero.
    EXPECT_EQ(set, (std::vector<int>{0, kNomPl}));
    EXPECT_EQ(lexicon.GetFlexionSet(2, set), 3);
    EXPECT_EQ(set, (std::vector<int>{0}));

    // A link can be followed from base to derived word and back under the same kind, 1. Lexeme
    // numbers start at 1, so 0 is free to mean that there is no link.
    EXPECT_EQ(lexicon.GetDerivation(kDobry, 1), kNiedobry);
    EXPECT_EQ(lexicon.GetDerivationBase(kNiedobry, 1), kDobry);
    EXPECT_EQ(lexicon.GetDerivation(kKotNoun, 1), 0);

    // Entry: class 1, set 0, lex code GENDER=F-FEM (index 1).
    int pattern = -1, wordClass = -1, rest = -1;
    lexicon.GetMorphInfoEx(kNozyczki, pattern, wordClass, rest);
    EXPECT_EQ(pattern, 0);
    EXPECT_EQ(wordClass, 1);
    EXPECT_EQ(rest, 1);
    lexicon.GetMorphInfoEx(kDobry, pattern, wordClass, rest);
    EXPECT_EQ(pattern, 1);
    EXPECT_EQ(wordClass, 2);
    EXPECT_EQ(rest, 0);
}

// Reverse look-ups give the same words in the same order through the
// code-first transducer (with the whole code first or only its beginning),
// through the generation transducer and, when those files are missing,
// through the main one; one code may have several words.
TEST_F(LexiconBuildFixture, GenerationTransducersGiveTheMainTransducersWords)
{
    // Each pass builds into the same folder again, which also restores the transducer files the
    // previous pass removed at its end.
    for (int leading : {3, 9}) {
        SCOPED_TRACE("code characters first: " + std::to_string(leading));
        CLexiconBuildLanguage language = Language("pol");
        language.m_codeFirst = leading;
        // spellings.lex is added for "żuk", which has three words under one code; the two standard
        // files alone would not exercise that case.
        CLexiconCompiler::Build(language, kFixtures + "morph.txt",
                                {kFixtures + "words.lex", kFixtures + "more.lex", kFixtures + "spellings.lex"},
                                dir.Path());
        // Loads a new lexicon from whatever files are in the folder at that moment, checks which
        // transducers it found, and returns all answers as one flat list. Two runs agree only if
        // every word, its position and every missing form agree.
        auto reverse = [&](const char* name, bool expectGeneration, bool expectWords) {
            SCOPED_TRACE(name);
            CPolLexicon lexicon(dir.Path().c_str());
            EXPECT_TRUE(lexicon.Load());
            EXPECT_EQ(lexicon.GetGenerationTransducer() != nullptr, expectGeneration);
            EXPECT_EQ(lexicon.GetWordTransducer() != nullptr, expectWords);
            std::vector<int> lexemes, codes;
            EXPECT_EQ(lexicon.LookupWord(Cp("żuki").c_str(), lexemes, codes, 4), 1);
            // The number of "żuk" depends on the contents of spellings.lex, so it is looked up and
            // not fixed. It falls back to 0 when the look-up fails, because a lambda that returns
            // a value cannot use ASSERT.
            const int zuk = lexemes.empty() ? 0 : lexemes[0];
            std::vector<std::string> words;
            char text[256];
            for (int lexeme : {kKotNoun, kNozyczki, kDobry, zuk}) {
                CStringArray forms;
                lexicon.GetAllForms(lexeme, forms);
                for (int i = 0; i < forms.GetSize(); ++i)
                    words.push_back(forms[i].str());
                // The same codes are asked of nouns and of the adjective, so some of them have no
                // word. That is intended: the missing answers must match between the transducers
                // as well.
                for (int code : {0, kGenPl, kGenPlAlt, 2, 8}) {
                    // With the last argument true the words of a code come back joined by '|';
                    // with false a single word is returned.
                    for (bool all : {false, true}) {
                        const char* word = lexicon.GetWord(lexeme, code, text, sizeof text, all);
                        // The dash keeps a place for a missing form; without it the lists could
                        // shift and still look equal.
                        words.push_back(word ? word : "-");
                    }
                }
            }
            return words;
        };
        // The list made with all files present is the reference. The files are then removed one at
        // a time, and each later run must give the same list from the transducers that are left.
        const std::vector<std::string> withAll = reverse("with PolGen.tdf and PolWords.tdf", true, true);
        // Makes sure the reference really contains a code with several words, in this order;
        // otherwise the equality checks could pass without covering that case.
        EXPECT_NE(std::find(withAll.begin(), withAll.end(), Cp("żuk|żuka|żuki")), withAll.end());
        std::filesystem::remove(dir.File("PolWords.tdf"));
        EXPECT_EQ(reverse("with PolGen.tdf only", true, false), withAll);
        std::filesystem::remove(dir.File("PolGen.tdf"));
        EXPECT_EQ(reverse("with the main transducer only", false, false), withAll);
    }
}

// Binary mode keeps the bytes exactly as stored on every platform, which matters because the index
// is patched by byte position. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before a lexicon opens the file.
void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The build writes a lemma index beside the lexicon; the lexicon answers
// from it what the walk over the transducer answers, and walks instead when
// the index is missing, damaged or was built for other files.
TEST_F(LexiconBuildFixture, LemmaIndexAnswersAsTheWalkAndIsLeftWhenItDoesNotFit)
{
    // A second lexicon with more words, whose index is well formed but belongs to different files.
    // It is built once, before the rows run, because one of them copies from it.
    const std::string other = dir.File("other");
    CLexiconCompiler::Build(Language("pol"), kFixtures + "morph.txt",
                            {kFixtures + "words.lex", kFixtures + "more.lex", kFixtures + "spellings.lex"}, other);
    const std::string index = dir.File("PolLemma.dat");
    // Each row alters the index of a new build and says whether the lexicon should still report
    // having one. The lemmas must come out the same in every row; only the way they are found may
    // differ.
    struct Row {
        const char* name;
        std::function<void()> change;
        bool used;
    } rows[] = {
        {"as built", [] {}, true},
        {"missing", [&] { std::filesystem::remove(index); }, false},
        {"written alone", [&] {
             std::filesystem::remove(index);
             CLexiconCompiler::WriteLemmaIndex(Language("pol"), dir.Path());
         }, true},
        {"another lexicon's", [&] { std::filesystem::copy_file(other + "/PolLemma.dat", index,
                                                                std::filesystem::copy_options::overwrite_existing); },
         false},
        {"other magic", [&] {
             std::string bytes = ReadBytes(index);
             bytes[0] = 'X';
             WriteFileBytes(index, bytes);
         }, false},
        {"cut short", [&] {
             const std::string bytes = ReadBytes(index);
             WriteFileBytes(index, bytes.substr(0, bytes.size() - 1));
         }, false},
        {"offset past the texts", [&] {
             // The end offset of kKotNoun's lemma points beyond the text bytes.
             std::string bytes = ReadBytes(index);
             // The offsets are 4-byte numbers straight after the header, and the end of lexeme n
             // is entry n + 1. For kKotNoun that is entry 3, 12 bytes past the header. This row
             // expects the index to be accepted at load, so the bad offset has to be noticed when
             // the lemma is read, and "kot" must still come back.
             const size_t at = CLemmaIndex::kHeaderSize + (kKotNoun + 1) * 4;
             bytes.replace(at, 4, lextest::Int32s({0x7FFFFFFF}));
             WriteFileBytes(index, bytes);
         }, true},
    };
    const struct {
        int lexeme;
        const char* lemma;
    } lemmas[] = {{kDobry, "dobry"}, {kKotNoun, "kot"}, {kKotAdj, "kot"}, {kNiedobry, "niedobry"},
                  {kNozyczki, "nożyczki"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rebuilding for each row undoes the damage of the row before. The change must come after
        // the build and before Load, which is when the lexicon decides whether to use the index.
        BuildFixture(dir.Path());
        row.change();
        CPolLexicon lexicon(dir.Path().c_str());
        ASSERT_TRUE(lexicon.Load());
        EXPECT_EQ(lexicon.HasLemmaIndex(), row.used);
        char text[64];
        for (const auto& lemma : lemmas) {
            // Short buffers are cut alike.
            lexicon.GetLemma(lemma.lexeme, text, sizeof text);
            EXPECT_EQ(platform::ToUtf8(text), lemma.lemma);
            // A buffer of 3 bytes leaves room for two characters and the terminator, so "dobry"
            // comes back as "do" whether it was read from the index or found by the walk.
            lexicon.GetLemma(lemma.lexeme, text, 3);
            EXPECT_EQ(std::string(text), Cp(lemma.lemma).substr(0, 2));
        }
        // The entry table has 4 bytes per entry, so this covers every number in it, including 0,
        // which belongs to no lexeme.
        for (int n = 0; n < lexicon.GetEntryTableSize() / 4; ++n)
            EXPECT_EQ(lexicon.GetLemma(n, text, sizeof text), lexicon.FindLemmaByWalk(n)) << n;
    }
}

// Compiles the same Polish fixture in the English file layout. The two languages pack their
// entries differently, yet the unpacked pattern, word class and lex code must equal those of the
// Polish test.
TEST_F(LexiconBuildFixture, EnglishLayoutLoadsThroughTheEnglishLexicon)
{
    BuildFixture(dir.Path(), "eng");
    CEngLexicon lexicon(dir.Path().c_str());
    ASSERT_TRUE(lexicon.Load());
    int pattern = -1, wordClass = -1, rest = -1;
    lexicon.GetMorphInfoEx(kNozyczki, pattern, wordClass, rest);
    EXPECT_EQ(pattern, 0);
    EXPECT_EQ(wordClass, 1);
    EXPECT_EQ(rest, 1);
    char text[64];
    lexicon.GetLemma(kNozyczki, text, sizeof text);
    EXPECT_EQ(platform::ToUtf8(text), "nożyczki");
}

// Follows a word through the query helpers in both directions: analysis decodes lexicon codes into
// attributes, and generation turns attributes back into a word.
TEST_F(LexiconBuildFixture, MorphStoreDecodesAsTheTaggerDoes)
{
    // The files go into a "Pol" subfolder, while Load below is given the folder above it.
    BuildFixture(dir.File("Pol"));
    CLexiconQuery query;
    query.Load(dir.Path(), Language("pol"));
    std::vector<CLexiconAnalysis> out;

    // "koty" is stored as nominative plural, code 8. The accusative plural, code 12, is added by
    // the variants rule of the set, so it comes second and carries the m_variant flag. The hidden
    // *VARIANT feature does not appear in the formatted text.
    ASSERT_TRUE(query.Analyse("koty", out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(CLexiconQuery::Format(out[0]), "kot NOUN NUMBER=F-PLURAL,CASE=F-NOM,GENDER=F-MASC");
    EXPECT_FALSE(out[0].m_variant);
    EXPECT_EQ(CLexiconQuery::Format(out[1]), "kot NOUN NUMBER=F-PLURAL,CASE=F-ACC,GENDER=F-MASC");
    EXPECT_TRUE(out[1].m_variant);

    // The category rule: feminine nouns are NOUN1.
    ASSERT_TRUE(query.Analyse(Cp("nożyczek").c_str(), out));
    EXPECT_EQ(platform::ToUtf8(CLexiconQuery::Format(out[0])), "nożyczki NOUN1 NUMBER=F-PLURAL,CASE=F-GEN,GENDER=F-FEM");

    // The constraint drops NUMBER of comparatives; the derivation rule adds F-GRADE.
    ASSERT_TRUE(query.Analyse("lepszy", out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(CLexiconQuery::Format(out[0]), "dobry ADJ GRADE=F-GR-COMP,F-GRADE=F-GR-COMP");

    // Both spellings are genitive plural. "kotow" has the second *VARIANT value, code 11, and so
    // is not the preferred one; "kotów" has the first, code 10.
    ASSERT_TRUE(query.Analyse("kotow", out));
    EXPECT_FALSE(out[0].m_preferred);
    ASSERT_TRUE(query.Analyse(Cp("kotów").c_str(), out));
    EXPECT_TRUE(out[0].m_preferred);
    EXPECT_FALSE(query.Analyse("kotek", out));

    // A set of -1 leaves the set open. Attributes that are not given take the first value of their
    // feature, so an empty list asks for code 0. The accusative plural row reaches "koty" through
    // the variants rule, and the comparative row shows a requested plural being set back to the
    // first NUMBER value before the look-up.
    struct Row {
        const char* name;
        const char* lemma;
        int set;
        std::vector<std::pair<int, int>> values;
        const char* word; // UTF-8, "" for none
    } rows[] = {
        {"preferred spelling", "kot", -1, {{Id("NUMBER"), Id("F-PLURAL")}, {Id("CASE"), Id("F-GEN")}}, "kotów"},
        {"missing values take the first", "kot", 0, {}, "kot"},
        {"equivalent combination", "kot", 0, {{Id("NUMBER"), Id("F-PLURAL")}, {Id("CASE"), Id("F-ACC")}}, "koty"},
        {"constraint zeroes NUMBER", "dobry", 1, {{Id("GRADE"), Id("F-GR-COMP")}, {Id("NUMBER"), Id("F-PLURAL")}},
         "lepszy"},
        {"set chooses the reading", "kot", 1, {}, "kot"},
        {"wrong set", "dobry", 0, {}, ""},
        {"unknown lemma", "kotek", -1, {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::ToUtf8(query.Generate(row.lemma, row.set, row.values)), row.word);
    }
    // Two lexemes share this lemma. With a set given, that set decides; with -1 the noun is found,
    // which has the lower number.
    EXPECT_EQ(query.FindLexeme("kot", 1), kKotAdj);
    EXPECT_EQ(query.FindLexeme("kot", -1), kKotNoun);
}

// ---- errors ----

struct ErrorRow {
    const char* name;
    std::string text;
    const char* message; // expected part of the message, with the line
};

TEST(LexiconBuildMorph, ErrorsNameFileAndLine)
{
    const ErrorRow rows[] = {
        {"keyword outside a set", "flex NUMBER F-SING\n", "m.txt:1: 'flex' outside a set"},
        {"unknown keyword", "set A class 1 category NOUN\nflexx NUMBER F-SING\nend\n",
         "m.txt:2: unknown keyword 'flexx'"},
        {"bad set line", "set A class 1 NOUN\n", "m.txt:1: expected: set <SETNAME> class"},
        {"class not a number", "set A class x category NOUN\nend\n", "m.txt:1: word class must be a number"},
        {"unknown category", "set A class 1 category NOPE\nend\n", "m.txt:1: unknown category 'NOPE'"},
        {"set twice", "set A class 1 category NOUN\nend\nset A class 2 category NOUN\nend\n",
         "m.txt:3: set A is defined twice"},
        {"no end", "set A class 1 category NOUN\nflex NUMBER F-SING\n", "has no 'end'"},
        {"set inside a set", "set A class 1 category NOUN\nset B class 1 category NOUN\n",
         "m.txt:2: set A has no 'end' before the next set"},
        {"no set", "# nothing", "m.txt:1: no set defined"},
        {"unknown attribute", "set A class 1 category NOUN\nflex NOPE F-SING\nend\n",
         "m.txt:2: unknown attribute 'NOPE'"},
        {"unknown value", "set A class 1 category NOUN\nflex NUMBER F-NOPE\nend\n", "m.txt:2: unknown value 'F-NOPE'"},
        {"feature without values", "set A class 1 category NOUN\nflex NUMBER\nend\n", "m.txt:2: expected: flex"},
        {"feature twice", "set A class 1 category NOUN\nflex NUMBER F-SING\nflex NUMBER F-PLURAL\nend\n",
         "m.txt:3: feature NUMBER is listed twice"},
        {"value twice", "set A class 1 category NOUN\nflex NUMBER F-SING F-SING\nend\n",
         "m.txt:2: value 'F-SING' is listed twice"},
        {"hidden without name", "set A class 1 category NOUN\nflex * a b\nend\n", "m.txt:2: a hidden feature needs"},
        {"more than 12 flex bits",
         "set A class 1 category NOUN\nflex *A a b c d e f g h i j k l m n o p q\nflex *B a b c d e f g h i j k l m "
         "n o p q\nflex *C a b c d e\nend\n",
         "m.txt:4: the flex fields of set A need 13 bits"},
        {"feature after a rule",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nvariants NUMBER : F-SING | F-PLURAL\nflex CASE "
         "F-NOM\nend\n",
         "m.txt:4: flex and lex lines must come before the rules"},
        {"catrule unknown feature", "set A class 1 category NOUN\ncatrule GENDER F-MASC=NOUN\nend\n",
         "m.txt:2: set A has no lex feature 'GENDER'"},
        {"catrule without =",
         "set A class 1 category NOUN\nlex GENDER F-MASC F-FEM\ncatrule GENDER F-MASC\nend\n",
         "m.txt:3: expected <VALUE>=<CATEGORY>"},
        {"catrule twice",
         "set A class 1 category NOUN\nlex GENDER F-MASC F-FEM\ncatrule GENDER F-MASC=NOUN\ncatrule GENDER "
         "F-FEM=NOUN\nend\n",
         "m.txt:4: set A has a second 'catrule'"},
        {"derive without arrow", "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER\nend\n",
         "m.txt:3: expected: derive"},
        {"derive without rows",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER -> CASE\nend\n",
         "m.txt:3: expected ':' and rows"},
        {"derive short row",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER -> CASE : -> F-NOM\nend\n",
         "m.txt:3: a derive row needs 1 key values"},
        {"derive output count",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER -> CASE : F-SING -> F-NOM "
         "F-GEN\nend\n",
         "m.txt:3: a derive row needs 1 output values"},
        {"derive hidden output",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER -> *X : F-SING -> a\nend\n",
         "m.txt:3: a derived attribute cannot be hidden"},
        {"derive unknown lex key",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive lex:GENDER -> CASE : F-MASC -> "
         "F-NOM\nend\n",
         "m.txt:3: set A has no lex feature 'GENDER'"},
        {"derive trailing bar",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nderive NUMBER -> CASE : F-SING -> F-NOM "
         "|\nend\n",
         "m.txt:3: a derive line ends with '|'"},
        {"constraint unknown feature", "set A class 1 category NOUN\nconstraint CASE = F-NOM keep\nend\n",
         "m.txt:2: set A has no flex feature 'CASE'"},
        {"constraint without keep",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nconstraint NUMBER = F-SING\nend\n",
         "m.txt:3: 'constraint' needs 'keep'"},
        {"constraint value count",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nconstraint NUMBER = keep NUMBER\nend\n",
         "m.txt:3: 'constraint' needs 1 values"},
        {"constraint without =",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nconstraint NUMBER F-SING keep\nend\n",
         "m.txt:3: set A has no flex feature 'F-SING'"},
        {"variants one row",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nvariants NUMBER : F-SING\nend\n",
         "m.txt:3: 'variants' needs at least two rows"},
        {"variants short row",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nflex CASE F-NOM F-GEN\nvariants NUMBER CASE : "
         "F-SING F-NOM | F-PLURAL\nend\n",
         "m.txt:4: every variants row needs 2 values"},
        {"variants value of another feature",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nvariants NUMBER : F-SING | F-NOM\nend\n",
         "m.txt:3: feature NUMBER has no value 'F-NOM'"},
        {"variants feature twice",
         "set A class 1 category NOUN\nflex NUMBER F-SING F-PLURAL\nvariants NUMBER NUMBER : F-SING F-SING | "
         "F-PLURAL F-PLURAL\nend\n",
         "m.txt:3: feature NUMBER is listed twice"},
        {"end with tokens", "set A class 1 category NOUN\nend now\n", "m.txt:2: 'end' takes nothing"},
        {"continued line keeps its first line number",
         "set A class 1 category NOUN\nflex NUMBER \\\n  F-NOPE\nend\n", "m.txt:2: unknown value 'F-NOPE'"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new description for each row, so that sets left from a text that failed halfway cannot
        // cause a duplicate-set error in the next one.
        CLexiconMorphDescription morph;
        // "m.txt" is only a label for the messages; the text is parsed from memory. ErrorOf gives
        // an empty string when nothing is thrown, so a text that is wrongly accepted fails the
        // check below.
        const std::string message = ErrorOf([&] { morph.Parse(row.text, "m.txt"); });
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
    }
}

// One step past each limit: 33 values where 32 are allowed, and 128 sets where 127 are allowed.
TEST(LexiconBuildMorph, TooManyValuesAndSets)
{
    std::string values;
    for (int i = 0; i < 33; ++i)
        values += " v" + std::to_string(i);
    CLexiconMorphDescription morph;
    EXPECT_NE(ErrorOf([&] { morph.Parse("set A class 1 category NOUN\nlex *X" + values + "\nend\n", "m.txt"); })
                  .find("m.txt:2: feature *X has more than 32 values"),
              std::string::npos);
    std::string sets;
    for (int i = 0; i < 128; ++i)
        sets += "set S" + std::to_string(i) + " class 1 category NOUN\nend\n";
    EXPECT_NE(ErrorOf([&] { morph.Parse(sets, "m.txt"); }).find("m.txt:255: more than 127 sets"), std::string::npos);
}

// Checks the packing directly on the description, without building a lexicon, and then checks that
// the store made from it unpacks the same codes.
TEST(LexiconBuildMorph, FieldsSharedFeaturesAndVariantExpansion)
{
    CLexiconMorphDescription morph;
    morph.ParseFile(kFixtures + "morph.txt");
    ASSERT_EQ(morph.GetSetCount(), 2);
    const CMorphSetDesc& noun = morph.GetSet(0);
    // NUMBER needs 1 bit, CASE 2 bits and *VARIANT 1 bit. The feature listed first gets the
    // highest position, which gives the shifts 3, 1 and 0.
    EXPECT_EQ(noun.m_flexBits, 4);
    EXPECT_EQ(noun.m_flex[0].m_shift, 3);
    EXPECT_EQ(noun.m_flex[1].m_shift, 1);
    EXPECT_EQ(noun.m_flex[2].m_shift, 0);
    // Values of a hidden feature have no category ids, so they are numbered from 1 within the
    // feature.
    EXPECT_EQ(noun.m_flex[2].m_valueIds, (std::vector<int>{1, 2}));
    // EncodeFlex takes value positions, not ids: second NUMBER, second CASE and second *VARIANT
    // give 8 + 2 + 1 = 11.
    EXPECT_EQ(noun.EncodeFlex({1, 1, 1}), kGenPlAlt);
    // NUMBER F-SING F-PLURAL is one store feature in both sets.
    const CMorphSetDesc& adj = morph.GetSet(1);
    EXPECT_EQ(adj.m_flex[1].m_featureIndex, noun.m_flex[0].m_featureIndex);
    EXPECT_EQ(morph.FindSet("ADJ"), 1);
    EXPECT_EQ(morph.FindSet("VERB"), -1);

    // The store decodes what the description encodes.
    const CMorphStore& store = morph.GetStore();
    std::vector<int> ff, fv, lf, lv;
    // Set 0 with flex code 11 and lex code 1. The features go to ff and lf and their value
    // positions to fv and lv; ff is used again below to ask for the variants.
    store.DecodeCodes(0, kGenPlAlt, 1, ff, fv, lf, lv);
    EXPECT_EQ(fv, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(lv, (std::vector<int>{1}));
    // The variants line is expanded over *VARIANT: two tables.
    std::vector<std::vector<int>> rows;
    // Asks for the equivalents of the nominative plural with the second *VARIANT value. The answer
    // is the accusative plural with that same *VARIANT value; the combination asked about is not
    // repeated in the result.
    store.GetVariants(0, ff, std::vector<int>{1, 0, 1}, rows);
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 2, 1}}));
}

// Only the word text is faulty in these rows. The sets come from the real fixture description, so
// one description serves all rows, while each row gets a new source so that an earlier L line
// cannot affect the "F before L" case.
TEST(LexiconBuildSource, ErrorsNameFileAndLine)
{
    const ErrorRow rows[] = {
        {"unknown record", "X\tkot\n", "w.lex:1: unknown record type 'X'"},
        {"L field count", "L\tkot\n", "w.lex:1: expected: L <lemma>"},
        {"empty lemma", "L\t\tNOUN-M\n", "w.lex:1: empty lemma"},
        {"unknown set", "L\tkot\tNOUN-X\n", "w.lex:1: unknown set 'NOUN-X'"},
        {"flex value on L", "L\tkot\tNOUN-M\tCASE=F-GEN\n", "w.lex:1: set NOUN-M has no lex feature 'CASE'"},
        {"F before L", "# first\nF\tkot\n", "w.lex:2: F line before any L line"},
        {"F field count", "L\tkot\tNOUN-M\nF\tkot\tCASE=F-GEN\tx\n", "w.lex:2: expected: F <form>"},
        {"empty form", "L\tkot\tNOUN-M\nF\t\n", "w.lex:2: empty form"},
        {"unknown flex feature", "L\tkot\tNOUN-M\nF\tkota\tGRADE=F-GR-REG\n",
         "w.lex:2: set NOUN-M has no flex feature 'GRADE'"},
        {"unknown value", "L\tkot\tNOUN-M\nF\tkota\tCASE=F-DAT\n", "w.lex:2: feature CASE has no value 'F-DAT'"},
        {"hidden value", "L\tkot\tNOUN-M\nF\tkota\t*VARIANT=other\n", "w.lex:2: feature *VARIANT has no value"},
        {"value twice", "L\tkot\tNOUN-M\nF\tkota\tCASE=F-GEN,CASE=F-ACC\n", "w.lex:2: feature CASE is given twice"},
        {"no =", "L\tkot\tNOUN-M\nF\tkota\tCASE\n", "w.lex:2: expected <ATTR>=<VALUE>: 'CASE'"},
        {"empty item", "L\tkot\tNOUN-M\nF\tkota\tCASE=F-GEN,\n", "w.lex:2: expected <ATTR>=<VALUE>: ''"},
        {"long form", "L\tkot\tNOUN-M\nF\t" + std::string(241, 'a') + "\n", "w.lex:2: form longer than 240"},
        {"D field count", "D\t1\tdobry\tADJ\tniedobry\n", "w.lex:1: expected: D <kind>"},
        {"D kind", "D\t12\tdobry\tADJ\tniedobry\tADJ\n", "w.lex:1: derivation kind must be a number"},
        {"D set", "D\t1\tdobry\tADJ\tniedobry\tVERB\n", "w.lex:1: unknown set 'VERB'"},
    };
    CLexiconMorphDescription morph;
    morph.ParseFile(kFixtures + "morph.txt");
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        CLexemeSource source(morph);
        const std::string message = ErrorOf([&] { source.ReadText(row.text, "w.lex"); });
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
    }
}

// Lemma, set and lex code together identify a lexeme. An L line without GENDER takes the first
// value, masculine, so it joins the L line of b.lex that says so, while the feminine one stays
// separate.
TEST(LexiconBuildSource, SameLexemeInTwoFilesIsJoined)
{
    CLexiconMorphDescription morph;
    morph.ParseFile(kFixtures + "morph.txt");
    CLexemeSource source(morph);
    source.ReadText("L\tkot\tNOUN-M\nF\tkota\tCASE=F-GEN\nL\tkot\tNOUN-M\tGENDER=F-FEM\n", "a.lex");
    // An F line belongs to the L line before it in its own file, yet "kocie" must end up on the
    // same lexeme as "kota" from a.lex. Its code is CASE 3 << 1 = 6.
    source.ReadText("L\tkot\tNOUN-M\tGENDER=F-MASC\nF\tkocie\tCASE=F-LOC\n", "b.lex");
    ASSERT_EQ(source.GetLexemes().size(), 2u); // masculine (explicitly or by default) and feminine
    ASSERT_EQ(source.GetForms().size(), 2u);
    EXPECT_EQ(source.GetForms()[0].m_lexeme, source.GetForms()[1].m_lexeme);
    EXPECT_EQ(source.GetForms()[1].m_code, kLocSg);
}

// These descriptions parse without error but do not fit the entry of the chosen language, so the
// error comes from the compiler and depends on the language.
TEST(LexiconBuildCompiler, LimitsOfTheEntryAreErrors)
{
    lextest::TempDir dir;
    struct Row {
        const char* name;
        const char* lang;
        std::string morph;
        const char* message;
    };
    std::string sets33;
    for (int i = 0; i < 33; ++i)
        sets33 += "set S" + std::to_string(i) + " class 1 category NOUN\nend\n";
    // Four features of 17 values take 5 bits each, 20 in all: one more than the Polish entry
    // holds, but acceptable for English, as the last check of this test shows.
    std::string lex20 = "set A class 1 category NOUN\n";
    for (int i = 0; i < 4; ++i) {
        lex20 += "lex *L" + std::to_string(i);
        for (int v = 0; v < 17; ++v)
            lex20 += " v" + std::to_string(v);
        lex20 += "\n";
    }
    lex20 += "end\n";
    const Row rows[] = {
        {"English holds 32 sets", "eng", sets33, "m.txt:65: set S32 is set number 32; the Eng entry holds at most 32"},
        {"Polish word class of 4 bits", "pol", "set A class 16 category NOUN\nend\n",
         "m.txt:1: word class 16 of set A does not fit the 4 bits"},
        {"Polish lex code of 19 bits", "pol", lex20, "m.txt:1: the lex fields of set A need 20 bits; the Pol entry holds 19"},
    };
    // The first row defines no set A, so this line would be an error of its own there. The
    // expected message is about the set limit, which means the entry limits are checked before the
    // word files are read.
    dir.Write("w.lex", "L\tkot\tA\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dir.Write("m.txt", row.morph);
        const std::string message = ErrorOf(
            [&] { CLexiconCompiler::Build(Language(row.lang), dir.File("m.txt"), {dir.File("w.lex")}, dir.File("out")); });
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
    }
    // English holds the lex code of 20 bits.
    dir.Write("m.txt", lex20);
    EXPECT_EQ(ErrorOf([&] {
                  CLexiconCompiler::Build(Language("eng"), dir.File("m.txt"), {dir.File("w.lex")}, dir.File("out"));
              }),
              "");
}

// N lines pin a lexeme to a number. The other lexemes are sorted as usual and take the numbers
// still free.
TEST(LexiconBuildCompiler, FixedNumbersAreKeptAndTheRestFollowInOrder)
{
    lextest::TempDir dir;
    dir.Write("m.txt", "set A class 1 category NOUN\nend\nset B class 2 category VERB\nend\n");
    dir.Write("w.lex", "L\tzebra\tA\nL\tala\tA\nL\tkot\tA\nL\tkot\tB\n");
    struct Row {
        const char* name;
        const char* fixed;
        const char* message; // empty: builds
    } rows[] = {
        {"zebra gets 2, ala 1 and kot 3 stay sorted", "N\t2\tzebra\tA\n", ""},
        {"lexeme not defined", "N\t2\tkoń\tA\n", "n.lex:1: no lexeme 'koń'"},
        {"one number twice", "N\t2\tzebra\tA\nN\t2\tala\tA\n", "n.lex:2: number 2 is given to two lexemes"},
        {"one lexeme two numbers", "N\t2\tzebra\tA\nN\t3\tzebra\tA\n", "n.lex:2: lexeme 'zebra' already has"},
        {"above the lexemes", "N\t9\tzebra\tA\n", "fixed lexeme number 9 is above the 4 lexemes"},
        {"not a number", "N\tx\tzebra\tA\n", "n.lex:1: lexeme number must be from 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dir.Write("n.lex", row.fixed);
        CLexiconBuildReport report;
        const std::string message = ErrorOf([&] {
            report = CLexiconCompiler::Build(Language("pol"), dir.File("m.txt"),
                                             {dir.File("w.lex"), dir.File("n.lex")}, dir.File("out"));
        });
        if (*row.message) {
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
            continue;
        }
        ASSERT_EQ(message, "");
        EXPECT_EQ(report.m_lemmaMismatches, 0);
        CPolLexicon lexicon(dir.File("out").c_str());
        ASSERT_TRUE(lexicon.Load());
        char text[64];
        // Sorted, the lexemes are ala, kot A, kot B and zebra. With zebra held at 2, the others
        // fill 1, 3 and 4 in that order.
        const std::pair<int, const char*> expected[] = {{1, "ala"}, {2, "zebra"}, {3, "kot"}, {4, "kot"}};
        for (const auto& [number, lemma] : expected) {
            ASSERT_NE(lexicon.GetLemma(number, text, sizeof text), nullptr) << number;
            EXPECT_STREQ(text, lemma) << number;
        }
    }
}

// The loop makes 1000000 different lemmas, w0 to w999999, exactly one more than the limit.
TEST(LexiconBuildCompiler, MoreThan999999LexemesIsAnError)
{
    lextest::TempDir dir;
    dir.Write("m.txt", "set A class 1 category NOUN\nend\n");
    std::string lex;
    // The longest line, for w999999, has 12 characters with its tabs and newline, so this reserves
    // enough for the whole text and avoids repeated copying.
    lex.reserve(12 * 1000000);
    char line[32];
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(line, sizeof line, "L\tw%d\tA\n", i);
        lex += line;
    }
    dir.Write("w.lex", lex);
    const std::string message = ErrorOf(
        [&] { CLexiconCompiler::Build(Language("pol"), dir.File("m.txt"), {dir.File("w.lex")}, dir.File("out")); });
    EXPECT_NE(message.find("1000000 lexemes; the lexicon holds at most 999999"), std::string::npos) << message;
}

TEST(LexiconBuildCompiler, MissingInputsNameTheFile)
{
    lextest::TempDir dir;
    EXPECT_NE(ErrorOf([&] {
                  CLexiconCompiler::Build(Language("pol"), dir.File("none.txt"), {}, dir.File("out"));
              }).find("none.txt:0: cannot open"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  CLexiconCompiler::Build(Language("pol"), kFixtures + "morph.txt", {dir.File("none.lex")},
                                          dir.File("out"));
              }).find("none.lex:0: cannot open"),
              std::string::npos);
}

// ---- coverage ----

TEST(LexiconBuildCoverage, CountsWordsAndNames)
{
    const std::vector<std::string> lexicon = {"the", "dog", "dogs", "ran", "well", "known", "i", "smith"};
    // Compares exactly, and the list is all lower case. Any folding of capitals therefore has to
    // come from the coverage code, which is what the rows check.
    auto known = [&](const std::string& w) { return std::find(lexicon.begin(), lexicon.end(), w) != lexicon.end(); };
    struct Row {
        const char* name;
        const char* text;
        // Names and words are counted apart: "the dog Smith" gives one name and two words. That
        // name counts as unknown although "smith" is listed, because it is looked up as written,
        // while the all-capital "DOGS" is also tried in lower case. A hyphenated word counts once
        // and is known only if each part is, so "xx-dog" is the one unknown word of its row.
        long names, unknownNames, words, unknownWords;
    } rows[] = {
        {"sentence start lower-cased", "The dog ran.", 0, 0, 3, 0},
        {"name mid sentence", "the dog Smith", 1, 1, 2, 0},
        {"name after a full stop is a word", "the dog. Smith ran", 0, 0, 4, 0},
        {"all capitals mid sentence: a known name", "the DOGS ran", 1, 0, 2, 0},
        {"possessive", "the dog's dogs", 0, 0, 3, 0},
        {"hyphenated parts", "well-known dog-ran xx-dog", 0, 0, 3, 1},
        {"digits and punctuation are no words", "42 , dog 3.5 !", 0, 0, 1, 0},
        {"unknown", "the cat", 0, 0, 2, 1},
        {"non-Latin letters", "the \xce\xb1\xce\xb2", 0, 0, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Counts add up over the lines given to an object, so every row starts with a new one.
        CLexiconCoverage coverage(known, true);
        coverage.AddLine(row.text);
        EXPECT_EQ(coverage.GetNames(), row.names);
        EXPECT_EQ(coverage.GetUnknownNames(), row.unknownNames);
        EXPECT_EQ(coverage.GetWords(), row.words);
        EXPECT_EQ(coverage.GetUnknownWords(), row.unknownWords);
    }
    CLexiconCoverage coverage(known, false);
    coverage.AddLine("cat dog cat Ąb");
    coverage.AddLine("Żółw cat");
    const auto list = coverage.GetUnknownList();
    ASSERT_EQ(list.size(), 3u);
    // The counts run across both lines, two "cat" in the first and one in the second, and the most
    // frequent unknown word comes first. "dog" is known and so not listed.
    EXPECT_EQ(list[0], (std::pair<std::string, long>("cat", 3)));
    // Only "Ąb" counts as a name. "Żółw" opens the second line and is treated as the start of a
    // sentence, although the first line has no full stop.
    EXPECT_EQ(coverage.GetNames(), 1);
    // Letters beyond ASCII need their own check because the pairs differ: Ż and Ł have odd code
    // points and Ą an even one, with the small letter directly after the capital in each case. A
    // rule for one parity alone would miss the other.
    EXPECT_EQ(CLexiconCoverage::ToLower(U'Ż'), U'ż');
    EXPECT_EQ(CLexiconCoverage::ToLower(U'Ł'), U'ł');
    EXPECT_EQ(CLexiconCoverage::ToLower(U'Ą'), U'ą');
}

} // namespace
