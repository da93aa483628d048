// Tests of the word-form generators: punctuation, untranslated and inflected
// words, alternatives, block information, capitalisation, the English
// possessive, contractions and construction from the language pair.
#include "WordFormGeneratorBase.h"

#include "fixtures/pipeline/WordFormTestKit.h"

#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTreeTools.h"
#include "StrException.h"
#include "SyntForm.h"
#include "TestSupport.h"

#include <string>
#include <vector>

using namespace wordform_kit;

namespace {

// Property type under which the tests attach a list of alternative lexeme or phrase ids to a node.
// GenerateWordForm turns that list into secondText.
constexpr int kAlternatives = 370;

std::string Str(const CString& s) { return std::string(static_cast<const char*>(s)); }

// Generates the nodes and answers the output words.
std::vector<CTextTokenEx> Generate(WordFormGeneratorBase& generator, const std::vector<CParseTree*>& nodes) {
    std::vector<CTextTokenEx> words;
    // The returned count is the full length of the list, including words it held before the call.
    // With the empty list passed here that equals the number of words produced; a test that starts
    // with a filled list calls GenerateText itself.
    const int count = generator.GenerateText(nodes, words);
    EXPECT_EQ(count, static_cast<int>(words.size()));
    return words;
}

} // namespace

TEST_F(WordFormTest, WordFormOfOneNode) {
    // Forms are keyed by bare lexeme index and form code, lemmas by the index alone, while nodes
    // carry the index with its language, as in Pol(5). Lexeme 5 has both a form and a lemma, so
    // "kota" in the result proves that the form wins. Lexeme 6 has just a lemma and 7 has neither.
    targetModule->forms.forms[{5, 0}] = "kota";
    targetModule->forms.lemmas[5] = "kot";
    targetModule->forms.lemmas[6] = "pies";
    struct Row {
        const char* name;
        const char* text;
        int lexeme;
        int category;
        const char* expected;
        int type;
    };
    // Type 4 marks punctuation and 0 an ordinary word. The category decides when there is no
    // lexeme: a plain delimiter loses its text but keeps type 4, while a strange delimiter and a
    // noun keep their text with type 0. A punctuation lexeme supplies its own character when the
    // node's text is empty, so a comma gives ","; text that is present wins, so ";" stays ";".
    const Row rows[] = {
        {"delimiter category without lexeme", ".", 0, ID_TER_DELIM, "", 4},
        {"strange delimiter keeps its text", "#", 0, ID_STRANGE_DELIM, "#", 0},
        {"non-punctuation without lexeme", "xyz", 0, ID_NOUN, "xyz", 0},
        {"comma with empty text", "", ID_COMMA, ID_COMMA, ",", 4},
        {"comma that kept its source text", ";", ID_COMMA, ID_COMMA, ";", 4},
        {"line break", "\r\n", ID_PERIOD, ID_PERIOD, "\r\n", 4},
        {"right bracket", "", ID_RIGHT_BRACKET, ID_RIGHT_BRACKET, "]", 4},
        {"quote", "", ID_QUOTE, ID_QUOTE, "\"", 4},
        {"source-language word copied", "Smith", Eng(9), ID_NOUN, "Smith", 0},
        {"inflected form", "cat", Pol(5), ID_NOUN, "kota", 0},
        {"lemma when the form is missing", "dog", Pol(6), ID_NOUN, "pies", 0},
        {"no form and no lemma", "bird", Pol(7), ID_NOUN, "", 0},
    };
    MorphWordFormGenerator generator;
    Bind(generator);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Keep(Leaf(row.text, row.lexeme, row.category));
        const CTextTokenEx form = generator.GenerateWordForm(node);
        EXPECT_EQ(Str(form.text), row.expected);
        EXPECT_EQ(form.type, row.type);
        // None of these nodes carries the alternatives property, so there must be no second text,
        // whichever branch produced the first.
        EXPECT_TRUE(form.secondText.IsEmpty());
    }
}

TEST_F(WordFormTest, NodeWithoutReadingGivesNoWord) {
    MorphWordFormGenerator generator;
    Bind(generator);
    // A bare node has text but no reading. That differs from a reading with lexeme 0, which can
    // still fall back on the source text: here "loose" is not used, and GenerateText drops the
    // node instead of adding an empty word.
    CParseTree* node = Keep(new CParseTree);
    node->SetText("loose");
    EXPECT_TRUE(generator.GenerateWordForm(node).text.IsEmpty());
    EXPECT_TRUE(Generate(generator, {node}).empty());
}

TEST_F(WordFormTest, AlternativesSkipTheMainTextAndRestoreTheReading) {
    FormLexicon& lexicon = targetModule->forms;
    // Lexemes 5 and 6 differ in case alone, which makes 6 a duplicate of the main text. Index 99,
    // used in the rows below, has no lemma at all.
    lexicon.lemmas = {{5, "zamek"}, {6, "Zamek"}, {7, "zamka"}, {8, "klucz"}};
    MorphWordFormGenerator generator;
    Bind(generator);
    struct Row {
        const char* name;
        std::vector<int> list;
        bool capitalised;
        const char* main;
        const char* second;
    };
    // Each alternative is generated like a word of its own, compared with the main text and joined
    // with ", ". In the first row Pol(5) gives "zamek" again and is dropped, leaving "zamka,
    // klucz". An id whose index part is zero is passed over, and an id that yields no text leaves
    // no stray separator. In the capitalised row the main text stays "zamek", because
    // GenerateWordForm capitalises just the alternatives; the word's own capital is seen in the
    // result of GenerateText.
    const Row rows[] = {
        {"first equals main, others joined", {Pol(5), Pol(7), Pol(8)}, false, "zamek", "zamka, klucz"},
        {"case-insensitive duplicate dropped", {Pol(6), Pol(8)}, false, "zamek", "klucz"},
        {"zero index skipped", {kPolish | 0x200000, Pol(7)}, false, "zamek", "zamka"},
        {"unknown lexeme without text skipped", {Pol(99), Pol(8)}, false, "zamek", "klucz"},
        {"alternatives capitalised like the word", {Pol(7)}, true, "zamek", "Zamka"},
        {"empty list", {}, false, "zamek", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Keep(Leaf("castle", Pol(5)));
        node->AddProperty(new CIdVectorProperty(kAlternatives, row.list));
        if (row.capitalised) node->SetIntProperty(ID_MARKED_CAPITALIZATION, 1);
        const CTextTokenEx form = generator.GenerateWordForm(node);
        EXPECT_EQ(Str(form.text), row.main);
        EXPECT_EQ(Str(form.secondText), row.second);
        // Working through the alternatives must leave the node with its own lexeme. GenerateText
        // reports that id as idDst, so a leftover alternative would name the wrong target word.
        EXPECT_EQ(node->GetLexemeId(), Pol(5));
    }
}

TEST_F(WordFormTest, PhraseAlternativeGivesItsLeafText) {
    CPhraseDatabase* db = new CPhraseDatabase;
    CParseTree* phrase = new CParseTree;
    transferbase_kit::Word("dobry", {Reading{Pol(20), ID_ADJ}}, phrase);
    transferbase_kit::Word(CP1250("dzień"), {Reading{Pol(21), ID_NOUN}}, phrase);
    // The phrase is deleted right after it is added, so the database must not depend on the
    // caller's tree. Saving and reopening then makes the test read the phrase from its stored
    // form.
    ASSERT_EQ(db->AddPhrase(phrase, 0), 0);
    delete phrase;
    const std::string stem = (dataDir / "phrases").string();
    ASSERT_EQ(db->Save(stem.c_str(), "Pol", 1), 0);
    ASSERT_EQ(db->Open(stem.c_str(), "Pol", kPhraseOpenInMemory), 0);
    // The module's smart pointer owns the database from here on, so the test does not delete it.
    targetModule->phrases.reset(db);
    targetModule->forms.lemmas[5] = "witaj";

    MorphWordFormGenerator generator;
    Bind(generator);
    CParseTree* node = Keep(Leaf("hello", Pol(5)));
    // The phrase added first answers to index 1. Index 9 does not exist and must contribute
    // nothing, not even a separator. The leaves of phrase 1 are joined with a space, giving "dobry
    // dzień" in code page 1250.
    node->AddProperty(new CIdVectorProperty(kAlternatives, {transferbase_kit::PolPhrase(1), transferbase_kit::PolPhrase(9)}));
    const CTextTokenEx form = generator.GenerateWordForm(node);
    EXPECT_EQ(Str(form.text), "witaj");
    EXPECT_EQ(Str(form.secondText), std::string("dobry ") + CP1250("dzień"));
}

TEST_F(WordFormTest, BlockInformationOfOutputWords) {
    targetModule->forms.lemmas = {{5, "kot"}, {7, "kocur"}};
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> properties;  // int properties by type
        int lexeme;
        const char* text;
        // Zero is a real hint, meaning that the word is kept untranslated, so the absence of a
        // hint needs the separate value -1. A positive hint is the id of the chosen lexeme.
        int hint;  // -1 none
        int idSrc, idDst, idPhrSrc, idPhrDst, forse, no;
        const char* expected;
    };
    // A phrase id replaces the word id on its own side: with source phrase 44, idSrc becomes 0 and
    // idPhrSrc 44. A chosen meaning overrides the target phrase: hint Pol(7) gives idDst Pol(7),
    // idPhrDst 0 and ForseTranslate 1, although phrase 55 is on the node. The text is still "kot",
    // since the hint changes the block information and not the lexeme that is generated.
    const Row rows[] = {
        {"plain word", {{ID_ORIG_ID, Eng(3)}}, Pol(5), "cat", -1, Eng(3), Pol(5), 0, 0, 0, 0, "kot"},
        {"source phrase hides the source id",
         {{ID_ORIG_ID, Eng(3)}, {ID_SOURCE_PHRASE, 44}}, Pol(5), "cat", -1, 0, Pol(5), 44, 0, 0, 0, "kot"},
        {"target phrase hides the target id", {{ID_DESTINATION_PHRASE, 55}}, Pol(5), "cat", -1, 0, 0, 0, 55, 0, 0,
         "kot"},
        {"chosen meaning", {{ID_DESTINATION_PHRASE, 55}}, Pol(5), "cat", Pol(7), 0, Pol(7), 0, 0, 1, 0, "kot"},
        {"kept untranslated", {{ID_ORIG_ID, Eng(3)}}, Eng(3), "Cat", 0, Eng(3), Eng(3), 0, 0, 0, 1, "Cat"},
    };
    MorphWordFormGenerator generator;
    Bind(generator);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Keep(Leaf(row.text, row.lexeme));
        for (auto [type, value] : row.properties) node->AddProperty(new CIntProperty(type, value));
        // The property is added for 0 as well, which the last row needs in order to get
        // NoTranslate.
        if (row.hint >= 0) node->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, row.hint, -1));
        const std::vector<CTextTokenEx> words = Generate(generator, {node});
        ASSERT_EQ(words.size(), 1u);
        const CBlockInfo& info = words[0].blockInfo;
        EXPECT_EQ(Str(words[0].text), row.expected);
        EXPECT_EQ(info.idSrc, row.idSrc);
        EXPECT_EQ(info.idDst, row.idDst);
        EXPECT_EQ(info.idPhrSrc, row.idPhrSrc);
        EXPECT_EQ(info.idPhrDst, row.idPhrDst);
        EXPECT_EQ(info.ForseTranslate, row.forse);
        EXPECT_EQ(info.NoTranslate, row.no);
    }
}

TEST_F(WordFormTest, BlockDataIsCopiedAndFlagsRecomputed) {
    targetModule->forms.lemmas[5] = "kot";
    MorphWordFormGenerator generator;
    Bind(generator);
    CParseTree* node = Keep(Leaf("cat", Pol(5)));
    BlockInfo block;
    block.nFirst = 7;
    block.nSecond = 8;
    block.sSrc = "cat";
    // Both flags and idSrc are given values that do not fit the node, which has neither a hint nor
    // an original id. If they were copied along with the rest, the checks below would see 1, 1 and
    // 99.
    block.ForseTranslate = 1;
    block.NoTranslate = 1;
    block.idSrc = 99;
    node->AddProperty(new CBlockInfoProperty(ID_BLOCK_DATA, block));
    const std::vector<CTextTokenEx> words = Generate(generator, {node});
    ASSERT_EQ(words.size(), 1u);
    const CBlockInfo& info = words[0].blockInfo;
    EXPECT_EQ(info.nFirst, 7);
    EXPECT_EQ(info.nSecond, 8);
    EXPECT_EQ(Str(info.sSrc), "cat");
    // These values are derived from the node: no hint gives 0 for both flags, no ID_ORIG_ID gives
    // 0 for idSrc, and idDst comes from the lexeme. The positions and the source text above have
    // no such origin and must be carried over from the block.
    EXPECT_EQ(info.ForseTranslate, 0);
    EXPECT_EQ(info.NoTranslate, 0);
    EXPECT_EQ(info.idSrc, 0);
    EXPECT_EQ(info.idDst, Pol(5));
    // The block's 7 and 8 stay in blockInfo; they do not become the start and end of the output
    // word.
    EXPECT_EQ(words[0].start, 0);
    EXPECT_EQ(words[0].end, 0);
}

TEST_F(WordFormTest, CapitalisationMarksAndEmptyWords) {
    // The first lemma begins with a letter outside ASCII, so capitalising it works only if the
    // code page 1250 mapping is applied.
    targetModule->forms.lemmas = {{5, CP1250("łódź")}, {6, "kot"}};
    MorphWordFormGenerator generator;
    Bind(generator);
    CParseTree* marked = Keep(Leaf("boat", Pol(5)));
    marked->SetIntProperty(ID_MARKED_CAPITALIZATION, 1);
    // Lexeme 9 has neither form nor lemma. Its empty word is left out of the list, so "KOT"
    // follows directly at index 2.
    CParseTree* empty = Keep(Leaf("bird", Pol(9)));
    CParseTree* all = Keep(Leaf("cat", Pol(6)));
    all->SetIntProperty(ID_ALL_CAPITALIZED, 1);
    std::vector<CTextTokenEx> words;
    words.push_back(CTextTokenEx());  // the list is appended to
    words[0].text = "before";
    // One word was there before and two are added, so the answer is 3: the length of the list, not
    // the number of new words.
    EXPECT_EQ(generator.GenerateText({marked, empty, all}, words), 3);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(Str(words[1].text), CP1250("Łódź"));
    EXPECT_EQ(Str(words[2].text), "KOT");
}

TEST_F(WordFormTest, EnglishPossessiveJoinsThePreviousWord) {
    // The pair is installed before the generator is built, because the constructor checks the
    // languages of the current pair. With Polish as the source, the Polish ids given to the nodes
    // below count as untranslated and their texts are copied as they stand.
    InstallPair(kPolish, kEnglish);
    struct Row {
        const char* name;
        std::vector<const char*> texts;
        std::vector<const char*> expected;
    };
    // A word that is exactly "'s" is joined to the one before it and removed; after a final s just
    // the apostrophe is added, so "boss" gives "boss'". In the fourth row the first "'s" joins
    // "a", the second moves into its place and is stepped over, and the last one joins "b". That
    // leaves "a's", "'s", "b's". A leading "'s" has nothing to join.
    const Row rows[] = {
        {"name", {"John", "'s", "car"}, {"John's", "car"}},
        {"word ending in s", {"boss", "'s", "desk"}, {"boss'", "desk"}},
        {"first word stays", {"'s", "dog"}, {"'s", "dog"}},
        {"moved-in word not examined", {"a", "'s", "'s", "b", "'s"}, {"a's", "'s", "b's"}},
        {"only the exact ending", {"x", "'S", "y", "s"}, {"x", "'S", "y", "s"}},
    };
    EngWordFormGenerator generator;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParseTree*> nodes;
        for (const char* text : row.texts) nodes.push_back(Keep(Leaf(text, kPolish | 0x200000 | 1)));
        const std::vector<CTextTokenEx> words = Generate(generator, nodes);
        std::vector<std::string> texts;
        for (const CTextTokenEx& w : words) texts.push_back(Str(w.text));
        // The expected texts are turned into strings first, since comparing the const char* values
        // would compare addresses.
        EXPECT_EQ(texts, std::vector<std::string>(row.expected.begin(), row.expected.end()));
    }
}

TEST_F(WordFormTest, ConstructionNeedsTheLanguageInThePair) {
    const int german = kGermanLanguageId;
    struct Row {
        const char* name;
        int source, target;
        bool english;
        const char* error;
    };
    // Either side of the pair will do, as the two accepted Polish rows show. An empty error means
    // that the constructor finished; otherwise the message names the generator that could not be
    // built.
    const Row rows[] = {
        {"English generator, English source", kEnglish, kPolish, true, ""},
        {"English generator, no English", kPolish, german, true,
         "Brak leksykonu angielskiego przy tworzeniu EngWordFormGenerator"},
        {"Polish generator, Polish target", kEnglish, kPolish, false, ""},
        {"Polish generator, Polish source", kPolish, german, false, ""},
        {"Polish generator, no Polish", kEnglish, german, false,
         "Brak leksykonu polskiego przy tworzeniu PolWordFormGenerator"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This must come before the constructor runs, and again for each row, because the pair of
        // the previous row would otherwise decide the outcome.
        InstallPair(row.source, row.target);
        const std::string error = testsupport::ErrorOf([&] {
            if (row.english)
                EngWordFormGenerator generator;
            else
                PolWordFormGenerator generator;
        });
        EXPECT_EQ(error, row.error);
    }
}

TEST_F(WordFormTest, UnreadableMorphologyFile) {
    // A file that is missing leaves the store empty; one that cannot be read
    // as a morphology file fails with the reader's message.
    EXPECT_EQ(testsupport::ErrorOf([] { EngWordFormGenerator generator; }), "");
    // The generator reads this name from the data folder while it is being constructed, so the
    // file is written after the check without it and before the next construction.
    WriteFile("EngMorph.dat", "not a morphology file");
    EXPECT_FALSE(testsupport::ErrorOf([] { EngWordFormGenerator generator; }).empty());
}

TEST_F(WordFormTest, ContractionsFromTheDataFolder) {
    // Each line reads contracted=first+second, with an optional /alternative for the second part.
    // The first two lines end in CR LF and the last in LF alone, and a line that does not fit the
    // pattern is skipped without an error, which leaves two entries.
    WriteFile("PolContr.dat", "ze=z+mn\r\nbad line\nnie ma=nie+ma/m\n");
    PolWordFormGenerator generator;
    ASSERT_EQ(generator.GetContractions().size(), 2u);
    struct Row {
        const char* name;
        const char* first;
        const char* second;
        bool found;
        const char* contracted;
    };
    // "nie" and "m" match through the alternative after the slash. The entry for "ze" has no
    // alternative, and that empty field must not count as a match for an empty second word, or "z"
    // followed by nothing would contract.
    const Row rows[] = {
        {"first and second", "z", "mn", true, "ze"},
        {"alternative second part", "nie", "m", true, "nie ma"},
        {"case matters", "Z", "mn", false, "unchanged"},
        {"empty alternative is no match", "z", "", false, "unchanged"},
        {"unknown pair", "a", "b", false, "unchanged"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The preset value shows that the output argument is left untouched when no pair matches.
        CString contracted = "unchanged";
        EXPECT_EQ(generator.FindContraction(row.first, row.second, contracted), row.found);
        EXPECT_EQ(Str(contracted), row.contracted);
    }
}

TEST_F(WordFormTest, TreeToolkitSeesTheGeneratorAndItsContractions) {
    MorphWordFormGenerator generator;
    Bind(generator);
    // The fields are the contracted form, the first part, the second part and the alternative. The
    // entry is added after Bind and must still be found, so the toolkit has to see the generator's
    // current list.
    generator.GetContractions().push_back(WordFormContraction{"ze", "z", "mn", ""});
    CParseTree* first = Keep(Leaf("z", Eng(1)));
    CParseTree* second = Keep(Leaf("mn", Eng(2)));
    CParseTree* other = Keep(Leaf("ty", Eng(3)));
    CString contracted;
    EXPECT_TRUE(ParseTreeTools::GetContractedForm(generator.GetModelGenerator(), first, second, contracted));
    EXPECT_EQ(Str(contracted), "ze");
    EXPECT_FALSE(ParseTreeTools::GetContractedForm(generator.GetModelGenerator(), first, other, contracted));
}

TEST_F(WordFormTest, MorphValueOfTheCurrentReading) {
    CParseTree* node = Keep(Leaf("x", Pol(5)));
    CSyntForm* reading = node->GetSyntForm();
    CMorphForm* firstForm = new CMorphForm;
    firstForm->SetValue(ID_NOUN, 3);
    CMorphForm* secondForm = new CMorphForm;
    // The value has a high bit set besides the 12. The lookup must return it whole, leaving any
    // masking to the caller.
    secondForm->SetValue(ID_ADJ, 0x400000 | 12);
    reading->GetMorphForms().push_back(firstForm);
    reading->GetMorphForms().push_back(secondForm);
    // The two values sit in different morph forms of one reading, so the search has to go past the
    // first form to find ID_ADJ. Zero stands for a category that no form holds.
    EXPECT_EQ(MorphWordFormGenerator::FindMorphValue(node, ID_NOUN), 3);
    EXPECT_EQ(MorphWordFormGenerator::FindMorphValue(node, ID_ADJ), 0x400000 | 12);
    EXPECT_EQ(MorphWordFormGenerator::FindMorphValue(node, ID_VERB), 0);
}

TEST_F(WordFormTest, FormCodesFollowTheNodesValuesAndTheStoreRead) {
    // One flex feature, CASE (116) with three values, in set 0; a second
    // store lists the values the other way round.
    auto store = [](const char* values) {
        // The order of the three values is all that differs between the two stores. A form code
        // follows from a value's position there: 190 is first in Morph.dat and gives code 0, 192
        // is third and gives code 2.
        return std::string("1 116 3 ") + values + " 1 1 0 " + "1 0 " + "1 30 0 0 0 0 0 0 0 0 ";
    };
    WriteFile("Morph.dat", store("190 191 192"));
    WriteFile("Reversed.dat", store("192 191 190"));
    targetModule->forms.forms[{5, 0}] = "kot";
    targetModule->forms.forms[{5, 2}] = "kotu";
    MorphWordFormGenerator generator;
    generator.LoadMorphology((dataDir / "Morph.dat").string().c_str());
    Bind(generator);
    CParseTree* node = Keep(Leaf("cat", Pol(5)));
    // One node serves all the checks; setting feature 116 again replaces its earlier value before
    // the form is generated.
    auto formFor = [&](int caseValue) {
        node->SetMorphValue(116, caseValue);
        return Str(generator.GenerateWordForm(node).text);
    };
    EXPECT_EQ(formFor(190), "kot");
    EXPECT_EQ(formFor(192), "kotu");
    // The lock bit has to be removed before the value is looked up, otherwise 190 with the mark
    // would match no listed value.
    EXPECT_EQ(formFor(190 | kLockMark), "kot");
    // Loading again must replace the earlier store. Now 192 is listed first, so 190 gets code 2
    // and "kotu", and 192 gets code 0 and "kot". Bind is repeated after the load, as it was after
    // the first.
    generator.LoadMorphology((dataDir / "Reversed.dat").string().c_str());
    Bind(generator);
    EXPECT_EQ(formFor(190), "kotu");
    EXPECT_EQ(formFor(192), "kot");
}

TEST(EnglishArticleSound, AnGoesBeforeAVowelSound) {
    struct Row {
        const char* name;
        const char* word;
        bool an;
    };
    // The sound decides, not the letter. Numbers are judged as they are spoken: "18,000" starts
    // with eighteen, but "1800" is taken as one thousand eight hundred and gets "a". Capitals may
    // be spelled out, so "FBI" starts with "ef" and "USB" with "you". "NATO" and "MAN" are read as
    // words; spelled out they would start with "en" and "em" and need "an".
    const Row rows[] = {
        {"a vowel letter", "apple", true},
        {"a consonant letter", "dog", false},
        {"a silent h", "hour", true},
        {"u read as you", "university", false},
        {"eight", "8-hour", true},
        {"eighty", "80-year-old", true},
        {"eleven", "11-year-old", true},
        {"eighteen thousand", "18,000-seat", true},
        {"eighteen hundred read as one thousand", "1800", false},
        {"one hundred", "100-metre", false},
        {"capitals read as letters", "FBI", true},
        {"capitals of a consonant sound", "USB", false},
        {"two capitals", "EU", true},
        {"capitals read as a word", "NATO", false},
        {"a word in capitals", "MAN", false},
        {"capitals without a vowel", "HTML", true},
        {"a capitalised word", "Hungarian", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngWordFormGenerator::TakesAn(row.word), row.an);
    }
}
