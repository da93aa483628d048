// Tests of the user's word choices and the per-word rules applied after
// lexical analysis.
#include "WordChoiceRules.h"

#include "fixtures/pipeline/ChoicesTestKit.h"
#include "lexicons/LexiconTestFiles.h"

#include "EngLexicon.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace choices_kit;

namespace {

// Checks how a user's word choices and the general word rules change the analysed words of a
// sentence. A rule can act in two ways: it narrows or replaces a word's readings, or it attaches a
// translate hint, which later decides the translation. The helpers therefore read both back, and a
// hint of (-2, -2) stands for no hint while (0, -1) means the word is kept as it is. Choices are
// passed by word index and last for one sentence; the other rules depend on global options, the
// user dictionary and the not-translated sets. The last tests cover the translator's own store of
// choices and its lookup of a lexeme's words.
constexpr int kNoun = ID_NOUN;
constexpr int kVerb = 12;
// The two delimiter lexemes are used as bare numbers, without the language part that Eng() adds to
// the word lexemes.
constexpr int kPeriodLexeme = 67;
constexpr int kQuoteLexeme = 70;

// Owns the word nodes of one sentence.
struct Sentence {
    std::vector<CParseTree*> words;
    // The rules work on raw node pointers and leave the nodes alive, so the sentence deletes them.
    // A copy of this struct would delete them a second time.
    ~Sentence() {
        for (CParseTree* w : words) delete w;
    }
    // Hands the node back so that a test can build, mark and add a word in one expression and keep
    // the pointer.
    CParseTree* Add(CParseTree* w) {
        words.push_back(w);
        return w;
    }
};

// Keeps the order of the readings, which the tests rely on when they name the reading expected to
// stay.
std::vector<int> LexemesOf(const CParseTree* word) {
    std::vector<int> lexemes;
    for (const CSyntForm* f : word->GetSyntFormsConst()) lexemes.push_back(f->GetLexemeId());
    return lexemes;
}

// Counts instead of searching, so that a second hint added by mistake is noticed. Null entries in
// the property list are skipped.
int CountHints(const CParseTree* word) {
    int n = 0;
    for (const CProperty* p : word->GetProperties())
        if (p && p->GetType() == ID_TRANSLATE_HINT) ++n;
    return n;
}

// The state a word has after it was turned into an unknown one: a single ID_NOUN0 reading with
// lexeme 0, which is also the current reading, and the not-a-word property at the front of the
// list. The size checks come first because the later terms use the first elements.
bool IsUnknownWord(const CParseTree* word) {
    const auto& readings = word->GetSyntFormsConst();
    return readings.size() == 1 && readings[0]->GetLexemeId() == 0 && readings[0]->GetCategory() == ID_NOUN0 &&
           !word->GetProperties().empty() && word->GetProperties().front()->GetType() == ID_NOT_WORD &&
           word->GetSyntForm() == readings[0];
}

using WordChoiceTest = ChoicesTest;

// Word 1 has two choices. The first keeps it untranslated, and the second would fit as well, since
// lexeme 3 translates to the chosen meaning, but it must be ignored. Had it been applied, the hint
// would be (Pol(9), 5) and not (0, -1).
TEST_F(WordChoiceTest, RepeatedIndexAppliesOnlyTheFirstChoice) {
    Sentence s;
    s.Add(Word("a", {{Eng(1), kNoun}}));
    s.Add(Word("cat", {{Eng(2), kNoun}, {Eng(3), kVerb}}));
    s.Add(Word("sat", {{Eng(4), kVerb}}));
    dictionary.Add(Eng(3), Pol(9));
    ApplyWordChoices({CWordChoice(1, wcKeepUntranslated), CWordChoice(1, wcChosenMeaning, Pol(9), 5),
                      CWordChoice(2, wcKeepUntranslated)},
                     s.words);
    // Word 0 has no choice and so no hint, which shows that indexes count from zero.
    EXPECT_EQ(HintOf(s.words[0]), std::make_pair(-2, -2));
    EXPECT_TRUE(IsUnknownWord(s.words[1]));
    EXPECT_EQ(CountHints(s.words[1]), 1);
    EXPECT_EQ(HintOf(s.words[1]), std::make_pair(0, -1));
    // The replacement reading also carries a person value, so agreement with a kept word still
    // works as for a third-person noun.
    EXPECT_EQ(s.words[1]->GetMorphValue(ID_PERSON), ID_F_THIRD_P);
    EXPECT_TRUE(IsUnknownWord(s.words[2]));
    EXPECT_EQ(HintOf(s.words[2]), std::make_pair(0, -1));
}

// Choices that must leave the word as it was. The index is checked at both ends: with one word in
// the sentence, 5 and -3 are both ignored.
TEST_F(WordChoiceTest, ChoicesThatChangeNothing) {
    struct Row {
        const char* name;
        CWordChoice choice;
    };
    const Row rows[] = {
        {"typed translation", CWordChoice(0, wcTypedTranslation)},
        {"no choice", CWordChoice(0, wcNone)},
        {"index past the words", CWordChoice(5, wcKeepUntranslated)},
        {"negative index", CWordChoice(-3, wcKeepUntranslated)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence s;
        s.Add(Word("cat", {{Eng(2), kNoun}, {Eng(3), kVerb}}));
        ApplyWordChoices({row.choice}, s.words);
        EXPECT_EQ(LexemesOf(s.words[0]), (std::vector<int>{Eng(2), Eng(3)}));
        EXPECT_EQ(CountHints(s.words[0]), 0);
    }
}

// A reading stays if the dictionary links its lexeme to the chosen meaning. For Pol(9) these are
// lexemes 3 and 5, so 4 is dropped. If none fits, as for Pol(8), the last reading is kept, because
// a word must not end up without readings.
TEST_F(WordChoiceTest, ChosenDictionaryMeaningKeepsTheFittingReadings) {
    dictionary.Add(Eng(3), Pol(9));
    dictionary.Add(Eng(5), Pol(9));
    struct Row {
        const char* name;
        int meaning;
        std::vector<int> left;
    };
    const Row rows[] = {
        {"one reading fits", Pol(7), {Eng(4)}},
        {"two readings fit", Pol(9), {Eng(3), Eng(5)}},
        {"nothing fits: the last stays", Pol(8), {Eng(5)}},
    };
    dictionary.Add(Eng(4), Pol(7));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence s;
        s.Add(Word("cat", {{Eng(3), kNoun}, {Eng(4), kVerb}, {Eng(5), kVerb}}));
        ApplyWordChoices({CWordChoice(0, wcChosenMeaning, row.meaning, 77)}, s.words);
        EXPECT_EQ(LexemesOf(s.words[0]), row.left);
        // The hint records the chosen meaning and the choice's last number even when no reading
        // fitted.
        EXPECT_EQ(HintOf(s.words[0]), std::make_pair(row.meaning, 77));
        // The current reading may have been one of those removed, so it must be set again, to the
        // first that is left.
        ASSERT_NE(s.words[0]->GetSyntForm(), nullptr);
        EXPECT_EQ(s.words[0]->GetLexemeId(), row.left.front());
    }
}

// A meaning from the user dictionary has no lexeme to compare, so the readings are matched by the
// category that the entry's part of speech maps to.
TEST_F(WordChoiceTest, ChosenUserTranslationMatchesThePartOfSpeech) {
    // Maps parts of speech to categories. Number 3 is left out on purpose, so that the second
    // entry has no category of its own.
    english->wordClassCategories = {{1, kNoun}, {2, kVerb}};
    UserDictionary({CUserDictEntry("run", "biec", 2), CUserDictEntry("run", "bieg", 3)});
    {
        SCOPED_TRACE("a reading of the entry's category");
        Sentence s;
        s.Add(Word("run", {{Eng(3), kNoun}, {Eng(4), kVerb}}));
        // The meaning id is built from the target language and the entry's position in the list: 0
        // is the verb "biec", 1 is "bieg".
        ApplyChosenMeaning(s.words[0], MakeUserDictMeaningId(kPolish, 0));
        EXPECT_EQ(LexemesOf(s.words[0]), (std::vector<int>{Eng(4)}));
    }
    {
        SCOPED_TRACE("no reading fits: one of the entry's category is added");
        Sentence s;
        s.Add(Word("run", {{Eng(3), kNoun}, {Eng(4), kNoun}}));
        ApplyChosenMeaning(s.words[0], MakeUserDictMeaningId(kPolish, 1));
        const auto& readings = s.words[0]->GetSyntForms();
        // The last old reading stays and the new one follows it with lexeme 0, as the entry
        // belongs to no lexicon. It also gets one morphological form.
        ASSERT_EQ(readings.size(), 2u);
        EXPECT_EQ(readings[0]->GetLexemeId(), Eng(4));
        EXPECT_EQ(readings[1]->GetLexemeId(), 0);
        EXPECT_EQ(readings[1]->GetCategory(), ID_NOUN0);  // part of speech 3 is not mapped
        EXPECT_EQ(readings[1]->GetMorphForms().size(), 1u);
    }
    {
        SCOPED_TRACE("an entry that does not exist keeps the last reading");
        Sentence s;
        s.Add(Word("run", {{Eng(3), kNoun}, {Eng(4), kVerb}}));
        // Position 40 is beyond the two entries, so nothing can match and the last reading is
        // kept.
        ApplyChosenMeaning(s.words[0], MakeUserDictMeaningId(kPolish, 40));
        EXPECT_EQ(LexemesOf(s.words[0]), (std::vector<int>{Eng(4)}));
    }
}

// Words of "<first> <second>" with the marks given, for the capital rules.
struct CapitalRow {
    const char* name;
    // The two option fields are copied into the global options before the row runs.
    int dontTranslateFirst;
    int pronounsTranslated;
    int sourceLanguage;   // 0: the pair's
    // Puts a quote mark before the first word, which moves both words one place on.
    bool leadingQuote;
    int secondCategory;
    bool firstCapitalized;
    std::pair<int, int> firstHint;
    std::pair<int, int> secondHint;
};

// A capital at the start of a sentence says nothing about the word, so "Then" never gets a hint,
// while "Paris" in second place is taken for a name and kept. A leading quote does not count as a
// word: "Then" is at index 1 there and is still initial. With a German source the rule does not
// apply, since capitals are ordinary on nouns.
TEST_F(WordChoiceTest, CapitalizedWordsInsideASentence) {
    const std::pair<int, int> none{-2, -2};
    const std::pair<int, int> keep{0, -1};
    const CapitalRow rows[] = {
        {"name in mid-sentence is kept", 1, 0, 0, false, kNoun, true, none, keep},
        {"option off", 0, 0, 0, false, kNoun, true, none, none},
        {"after a leading quote the first word is still initial", 1, 0, 0, true, kNoun, true, none, keep},
        {"German source", 1, 0, 0x30000000, false, kNoun, true, none, none},
        {"pronoun translated when asked", 1, 1, 0, false, ID_PER_PRON, true, none, none},
        {"pronoun kept otherwise", 1, 0, 0, false, ID_PER_PRON, true, none, keep},
    };
    for (const CapitalRow& row : rows) {
        SCOPED_TRACE(row.name);
        g_DontTranslateFirstCapitalized = row.dontTranslateFirst;
        g_TranslateFirstCapitalizedPron = row.pronounsTranslated;
        // The source language is global, so it is saved here and put back right after the rules
        // have run, before the next row reads it.
        const CLanguageDirection saved = g_languageDirection;
        if (row.sourceLanguage) g_languageDirection.source = row.sourceLanguage;
        Sentence s;
        if (row.leadingQuote) s.Add(Word("\"", {{kQuoteLexeme, ID_DELIM}}));
        // The capital is known to the rules as a property on the node, so both words are marked
        // besides being written with one.
        CParseTree* first = s.Add(Mark(Word("Then", {{Eng(1), kNoun}}), ID_MARKED_CAPITALIZATION));
        CParseTree* second = s.Add(Mark(Word("Paris", {{Eng(2), row.secondCategory}}), ID_MARKED_CAPITALIZATION));
        s.Add(Word(".", {{kPeriodLexeme, ID_DELIM}}));
        ApplyWordRules(s.words);
        g_languageDirection = saved;
        EXPECT_EQ(HintOf(first), row.firstHint);
        EXPECT_EQ(HintOf(second), row.secondHint);
        EXPECT_EQ(LexemesOf(second), (std::vector<int>{Eng(2)}));  // the readings stay
    }
}

// The sets are compared with regard to case. A marked capital may be matched in lower case only
// inside a sentence: "windows" is found when the word is not initial and missed when it is.
// "Linux" matches as written in either place.
TEST_F(WordChoiceTest, NotTranslatedSets) {
    NotTranslated({"nato", "windows", "Linux"});
    struct Row {
        const char* name;
        const char* text;
        int mark;   // 0, MARKED-CAPITALIZATION or ALL-CAPITALIZED
        bool initial;
        bool found;
    };
    const Row rows[] = {
        {"as written, at the start", "Linux", ID_MARKED_CAPITALIZATION, true, true},
        {"in capitals, listed in lower case", "nato", ID_ALL_CAPITALIZED, false, true},
        {"capitalised in mid-sentence", "windows", ID_MARKED_CAPITALIZATION, false, true},
        {"capitalised at the start is not lowered", "windows", ID_MARKED_CAPITALIZATION, true, false},
        {"not listed", "cat", 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence s;
        CParseTree* word = s.Add(Word(row.text, {{Eng(2), kNoun}}));
        // Given to each word so that the test can see it removed: a word that is found loses its
        // compound property and keeps its readings.
        word->AddProperty(new CSimpleProperty(ID_COMPOUND_WORD, 1));
        if (row.mark) Mark(word, row.mark);
        EXPECT_EQ(CheckNotTranslatedSets(word, row.initial), row.found);
        EXPECT_EQ(HintOf(word), row.found ? std::make_pair(0, -1) : std::make_pair(-2, -2));
        EXPECT_EQ(word->FindProperty(ID_COMPOUND_WORD) == nullptr, row.found);
        EXPECT_EQ(LexemesOf(word), (std::vector<int>{Eng(2)}));
    }
}

// Words in capitals become unknown words, unlike names with one capital, which get the hint but
// keep their readings. A phrase from the user dictionary is exempt even though it is marked as all
// capitals, because the user has supplied its translation.
TEST_F(WordChoiceTest, WordsInCapitals) {
    g_DontTranslateAllCapitalized = 1;
    Sentence s;
    CParseTree* caps = s.Add(Mark(Word("usa", {{Eng(2), kNoun}}), ID_ALL_CAPITALIZED));
    CParseTree* phrase = s.Add(Mark(Mark(Word("ibm", {{Eng(3), kNoun}}), ID_ALL_CAPITALIZED), ID_USER_DICTIONARY_PHRASE));
    CParseTree* plain = s.Add(Word("cat", {{Eng(4), kNoun}}));
    ApplyWordRules(s.words);
    EXPECT_TRUE(IsUnknownWord(caps));
    EXPECT_EQ(HintOf(caps), std::make_pair(0, -1));
    EXPECT_EQ(LexemesOf(phrase), (std::vector<int>{Eng(3)}));
    EXPECT_EQ(HintOf(phrase), std::make_pair(-2, -2));
    EXPECT_EQ(HintOf(plain), std::make_pair(-2, -2));
}

TEST_F(WordChoiceTest, UserDictionaryReadings) {
    english->wordClassCategories = {{1, kNoun}, {2, kVerb}};
    // The first entry maps to the verb category. The second has part of speech -1, which maps to
    // nothing, so its reading falls back to ID_NOUN0.
    UserDictionary({CUserDictEntry("foo", "fu", 2), CUserDictEntry("zork", "zorek", -1)});
    g_UserDictionariesOn = 1;
    Sentence s;
    // The capital here comes from the start of the sentence, so the entry "foo" can be found only
    // by trying the word in lower case.
    CParseTree* known = s.Add(Word("Foo", {{Eng(5), kNoun}}));
    Mark(known, ID_MARKED_CAPITALIZATION);
    known->SetText("Foo");
    CParseTree* unknown = s.Add(Word("zork", {{0, ID_NOUN0}}));
    CParseTree* kept = s.Add(Word("foo", {{Eng(5), kNoun}}));
    // The hint is set before the rules run, so the user dictionary must notice it and add no
    // reading to this word, although "foo" is listed.
    AddTranslateHint(kept, 0, -1);
    ApplyWordRules(s.words);

    SCOPED_TRACE("sentence-initial word found in lower case");
    // A match in lower case also changes the node's text to the form that was found.
    EXPECT_EQ(known->GetOwnText(), CString("foo"));
    // For a word the lexicon knows, the entry's reading is added behind the existing one; it does
    // not replace it.
    ASSERT_EQ(known->GetSyntForms().size(), 2u);
    EXPECT_EQ(known->GetSyntForms()[1]->GetLexemeId(), 0);
    EXPECT_EQ(known->GetSyntForms()[1]->GetCategory(), kVerb);
    EXPECT_EQ(known->GetSyntForms()[1]->GetMorphForms().size(), 1u);

    SCOPED_TRACE("unknown word gets the entry's reading only");
    // An unknown word had only a placeholder reading, which is replaced, so the count stays at one
    // and the current reading must point to the new one.
    ASSERT_EQ(unknown->GetSyntForms().size(), 1u);
    EXPECT_EQ(unknown->GetSyntForms()[0]->GetCategory(), ID_NOUN0);
    EXPECT_EQ(unknown->GetSyntForm(), unknown->GetSyntForms()[0]);

    SCOPED_TRACE("kept-untranslated word is left alone");
    EXPECT_EQ(LexemesOf(kept), (std::vector<int>{Eng(5)}));
}

// The two callbacks frame a sentence: OnWordsAnalysed applies the stored choices and
// OnSentenceDone clears them. Without the clearing, the choice for index 0 would also hit "dog" in
// the second sentence.
TEST_F(WordChoiceTest, ChoicesHoldForOneSentence) {
    KitTranslator translator(&english->words, &polish->words);
    translator.SetWordChoices({CWordChoice(0, wcKeepUntranslated)});
    std::vector<CTextTokenEx> output;
    Sentence first;
    first.Add(Word("cat", {{Eng(2), kNoun}}));
    translator.OnWordsAnalysed(first.words);
    translator.OnSentenceDone(output);
    Sentence second;
    second.Add(Word("dog", {{Eng(3), kNoun}}));
    translator.OnWordsAnalysed(second.words);
    EXPECT_EQ(HintOf(first.words[0]), std::make_pair(0, -1));
    EXPECT_EQ(HintOf(second.words[0]), std::make_pair(-2, -2));
    EXPECT_TRUE(translator.GetWordChoices().empty());
}

TEST_F(WordChoiceTest, SetWordChoicesReplacesTheList) {
    KitTranslator translator(&english->words, &polish->words);
    translator.SetWordChoices({CWordChoice(0, wcKeepUntranslated), CWordChoice(1, wcKeepUntranslated)});
    // The second call replaces the first list as a whole, so two choices become one and nothing is
    // merged.
    translator.SetWordChoices({CWordChoice(4, wcChosenMeaning, Pol(1), 2)});
    ASSERT_EQ(translator.GetWordChoices().size(), 1u);
    EXPECT_EQ(translator.GetWordChoices()[0].m_wordIndex, 4);
}

// The plain word lists used here are no transducer, so there is nothing to walk through. The
// result is 0, and the array is still emptied of what the caller had in it.
TEST_F(WordChoiceTest, LexemeWordsNeedATransducerLexicon) {
    KitTranslator translator(&english->words, &polish->words);
    CStringArray words;
    words.Add("old");
    EXPECT_EQ(translator.GetLexemeWords(Pol(3), words), 0);
    EXPECT_EQ(words.GetSize(), 0);
}

// Writes a tiny lexicon to a temporary folder and looks up words by lexeme, the reverse of the
// usual direction. Three of the four words carry lexeme 1234 with different form codes, and "dog"
// belongs to another lexeme and must be left out.
TEST_F(WordChoiceTest, LexemeWordsListEveryFormOfTheTargetLexeme) {
    lextest::TempDir dir;
    lextest::TransducerBytes t;
    t.Add("cats", lextest::Code(1234, 0x00F));
    t.Add("cat", lextest::Code(1234, 0));
    t.Add("kitty", lextest::Code(1234, 5));
    t.Add("dog", lextest::Code(7, 0));
    dir.Write("Eng.tdf", t.Build());
    // One entry for each lexeme number from 0 to 1234, hence 1235; with fewer, the highest lexeme
    // used here would have none.
    dir.Write("Eng.lxf", lextest::Int32s(std::vector<int32_t>(1235, 0)));
    dir.Write("Eng.drv", lextest::Int32s({0}));
    dir.Write("EngFlexSet.dat", lextest::Int32s({0}));
    CEngLexicon target(dir.Path().c_str());
    // Loading is asserted, since without the lexicon data the lookups below would mean nothing.
    ASSERT_TRUE(target.Load());
    KitTranslator translator(&english->words, &target);
    CStringArray words;
    words.Add("old");
    // The result is the number of words found, and "old" must be gone: the array is replaced, not
    // extended.
    ASSERT_EQ(translator.GetLexemeWords(Pol(1234), words), 3);
    std::vector<std::string> got;
    for (const CString& w : words) got.push_back(w.str());
    // Sorted because the order in which the transducer yields its words is not part of what is
    // tested.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"cat", "cats", "kitty"}));
    // Lexeme 99 has no words, and the second call must clear the three left by the first.
    EXPECT_EQ(translator.GetLexemeWords(Pol(99), words), 0);
    EXPECT_EQ(words.GetSize(), 0);
}

} // namespace
