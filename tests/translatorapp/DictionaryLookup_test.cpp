// Tests of the dictionary query: variants, order, merging, phrase texts and the
// written entry with its translation ranges, against a fake engine.
#include "DictionaryLookup.h"

#include "CodePage.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Language ids are or-ed into lexeme ids below, as in noun = EN | 1 and kot = PL | 10, so lexemes
// of both languages can share one map.
constexpr int EN = kEnglishLanguageId;
constexpr int PL = kPolishLanguageId;

// The engine is replaced by maps that a test fills directly. Whatever a test leaves out answers
// with an empty string, an empty list, false or part of speech 0, so each test sets up only the
// data it is about.
class FakeServices : public CLookupServices {
public:
    bool englishToPolish = true;
    // Forms are matched exactly, case included: a reading stored under "cat" is not found for
    // "Cat". The tests of case variants rely on this.
    std::map<std::string, std::vector<int>> readings;   // form -> lexeme ids
    std::map<int, std::string> lemmas;
    std::map<int, int> pos;
    std::map<int, std::string> notes;
    std::set<int> reflexive;
    // Each pair is a target lexeme id and a context code. The code is the key into contextLabels,
    // so in AddCat the pair {kotka, 5} gets "zool.", while 40 has no label and prints none.
    std::map<int, std::vector<std::pair<int, int>>> translations;
    // Keyed by the bare phrase number, without the language and kind bits: the target EN |
    // kLexemeKindPhrase | 4 is found under 4.
    std::map<int, std::string> phrases;
    std::map<std::string, std::vector<CLookupUserMatch>> userEntries;
    std::map<int, std::string> posLabels;
    std::map<int, std::string> contextLabels;

    void SetDirection(bool e) override { englishToPolish = e; }
    int GetSourceLanguageId() override { return englishToPolish ? EN : PL; }
    int GetTargetLanguageId() override { return englishToPolish ? PL : EN; }
    std::vector<CLookupReading> AnalyseWord(int, const CString& word) override {
        std::vector<CLookupReading> out;
        auto it = readings.find(word.GetString());
        if (it != readings.end())
            for (int id : it->second) out.push_back({id});
        return out;
    }
    CString GetLemma(int id) override { return lemmas.count(id) ? CString(lemmas[id]) : CString(); }
    // A lexeme missing from pos reports part of speech 0; the inflection is the same for every
    // lexeme.
    void GetMorphInfo(int id, int& inflection, int& p) override { inflection = 7; p = pos.count(id) ? pos[id] : 0; }
    bool IsReflexiveVerb(int id) override { return reflexive.count(id) != 0; }
    CString FormatLexemeNote(int id) override { return notes.count(id) ? CString(notes[id]) : CString(); }
    // Indexing with an unknown id adds an empty list to the map and returns it, which is how a
    // reading without translations comes about.
    std::vector<std::pair<int, int>> GetTranslations(int id) override { return translations[id]; }
    // On failure text stays as the caller passed it, so a missing phrase must be recognised by the
    // return value.
    bool GetPhraseText(int index, bool, CString& text) override {
        if (!phrases.count(index)) return false;
        text = phrases[index].c_str();
        return true;
    }
    std::vector<CLookupUserMatch> FindUserEntries(const CString& word, int) override {
        return userEntries[word.GetString()];
    }
    CString GetPartOfSpeechAbbrev(int code, int) override { return posLabels.count(code) ? CString(posLabels[code]) : CString(); }
    CString GetContextAbbrev(int c) override { return contextLabels.count(c) ? CString(contextLabels[c]) : CString(); }
};

// A control whose caret is always at the end of its text.
class FakeText : public CLookupTextTarget {
public:
    std::string text;
    void SetSelectionFormat(const CDictCharFormat&) override {}
    // Text only ever grows at the end, in step with the caret reported by GetSelection. Offsets
    // recorded during writing therefore stay valid and can be checked with substr afterwards.
    void ReplaceSelection(const CString& s) override { text += s.GetString(); }
    void GetSelection(int& start, int& end) const override { start = end = static_cast<int>(text.size()); }
};

class DictionaryLookupTest : public ::testing::Test {
protected:
    // The services are installed through a global setting that points at this fixture's member, so
    // TearDown has to reset it before the fixture is destroyed.
    void SetUp() override { SetLookupServices(&fake); }
    void TearDown() override { SetLookupServices(nullptr); }

    // An English noun "cat" and verb "cat" with Polish translations.
    void AddCat() {
        // Noun and verb share the form and the lemma "cat" and differ only in id and part of
        // speech, which gives two groups under one headword.
        const int noun = EN | 1, verb = EN | 2, kot = PL | 10, kotka = PL | 11, wymiotowac = PL | 12;
        fake.readings["cat"] = {noun, verb};
        // These assignments replace whole maps, so a test that adds or changes data must do it
        // after calling AddCat.
        fake.lemmas = {{noun, "cat"}, {verb, "cat"}, {kot, "kot"}, {kotka, "kotka"}, {wymiotowac, CP1250("rzygać")}};
        fake.pos = {{noun, 1}, {verb, 2}};
        // Notes carry their own leading space because the entry joins them straight to the lemma:
        // "kot" and " m" give "kot m".
        fake.notes = {{kot, " m"}, {kotka, " f"}};
        fake.translations[noun] = {{kot, 40}, {kotka, 5}};
        fake.translations[verb] = {{wymiotowac, 40}};
        fake.posLabels = {{1, "n"}, {2, "v"}};
        fake.contextLabels = {{5, "zool."}};
    }

    // Runs one whole query and returns the written text. User entries are added before Search, so
    // they take part in the same results. The results are copied out after WriteResults, when
    // their start and end ranges are filled in.
    std::string Write(const char* word, bool englishToPolish, bool withUser = false,
                      std::vector<CLookupResult>* results = nullptr) {
        FakeText control;
        CDictionaryLookup lookup(word, englishToPolish);
        if (withUser) lookup.AddUserDictionaryResults();
        lookup.Search().WriteResults(control);
        if (results) *results = lookup.GetResults();
        return control.text;
    }

    FakeServices fake;
};

// The variants are the word as typed, in lower case, capitalised and in upper case, held in a set
// so equal ones collapse. "cAt" gives four, "cat" three because the typed form is already lower
// case, and "a" two because capitalised and upper case are both "A".
TEST_F(DictionaryLookupTest, WordVariants) {
    struct Row { const char* name; const char* word; std::set<std::string> expected; };
    const Row rows[] = {
        {"empty", "", {}},
        {"mixed", "cAt", {"cAt", "cat", "Cat", "CAT"}},
        {"lower", "cat", {"cat", "Cat", "CAT"}},
        {"single letter", "a", {"a", "A"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetWordVariants(row.word), row.expected);
    }
}

// "Cat" alone would give only the noun and "CAT" only the verb. Since all variants are looked up,
// the query "cat" meets noun, verb, noun and verb again, which is 2 + 1 + 2 + 1 = 6 translations,
// and merging duplicates leaves three.
TEST_F(DictionaryLookupTest, CaseOfTheQueryDoesNotChangeTheEntries) {
    AddCat();
    fake.readings["Cat"] = {EN | 1};
    fake.readings["CAT"] = {EN | 2};
    std::vector<CLookupResult> lower, capital, upper;
    Write("cat", true, false, &lower);
    Write("Cat", true, false, &capital);
    Write("CAT", true, false, &upper);
    ASSERT_EQ(lower.size(), 3u);
    EXPECT_EQ(capital.size(), 3u);
    EXPECT_EQ(upper.size(), 3u);
}

TEST_F(DictionaryLookupTest, EntryLayoutGroupsByPartOfSpeechAndHeadword) {
    AddCat();
    std::vector<CLookupResult> results;
    std::string text = Write("cat", true, false, &results);
    std::string expected = std::string("cat") + "\r\n" + "\r\nn" + " \r\n" + "cat" + " \r\n  " + "kot m" +
                           " \r\n  " + "zool. " + "kotka f" + "\r\n" + "\r\nv" + " \r\n" + "cat" + " \r\n  " +
                           CP1250("rzygać");
    EXPECT_EQ(text, expected);
    // Start and end are offsets into the written text with end one past the last character, so
    // each range must cut out exactly its own translation.
    for (const CLookupResult& r : results)
        EXPECT_EQ(text.substr(r.start, r.end - r.start), r.translation.GetString());
}

// Even the looked-up word, which heads a normal entry, must be absent. The "dog" row has a reading
// but no translations, so finding the word is not enough to write anything.
TEST_F(DictionaryLookupTest, NothingWrittenWithoutResults) {
    struct Row { const char* name; const char* word; };
    const Row rows[] = {{"empty word", ""}, {"unknown word", "zzz"}, {"reading without translations", "dog"}};
    fake.readings["dog"] = {EN | 3};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Write(row.word, true), "");
    }
}

TEST_F(DictionaryLookupTest, ReflexiveHeadwordsAndPhraseTranslations) {
    const int bac = PL | 1, fear = EN | 2, phrase = EN | kLexemeKindPhrase | 4, missing = EN | kLexemeKindPhrase | 5;
    fake.readings[CP1250("bać")] = {bac};
    fake.lemmas = {{bac, CP1250("bać")}, {fear, "fear"}};
    fake.reflexive = {bac, fear};
    // Three kinds of target: a plain lexeme, a phrase with a text and a phrase whose text can't be
    // fetched. The last still counts as a result, with an empty translation, hence three results.
    fake.translations[bac] = {{fear, 40}, {phrase, 40}, {missing, 40}};
    fake.phrases[4] = "be afraid of sb/sth";
    std::vector<CLookupResult> results;
    Write(CP1250("bać"), false, false, &results);
    ASSERT_EQ(results.size(), 3u);
    // A reflexive Polish headword gets its particle, while "fear", also marked reflexive, is
    // expected below without an addition because English has none.
    EXPECT_EQ(results[0].headword, CString(CP1250("bać")) + " " + CP1250("się"));
    std::set<std::string> translations;
    for (const CLookupResult& r : results) translations.insert(r.translation.GetString());
    EXPECT_EQ(translations, (std::set<std::string>{"", "fear", "be afraid of sb/sth"}));
}

TEST_F(DictionaryLookupTest, UserTranslationMergesWithDictionaryOneAndIsMarked) {
    AddCat();
    // Same part of speech, headword and text as the dictionary's "kot".
    fake.userEntries["cat"] = {{"kot m", 0, 40, 1, 3, 0}, {"mruczek", 0, 5, 1, 4, 77}};
    // The dictionary text has to equal the user's "kot m" exactly for the two to merge, so the
    // notes go and the lemma itself becomes "kot m".
    fake.notes.clear();
    fake.lemmas[PL | 10] = "kot m";
    std::vector<CLookupResult> results;
    std::string text = Write("cat", true, true, &results);
    // Two dictionary nouns, one verb and two user entries make five, and the merged "kot m" brings
    // them to four.
    ASSERT_EQ(results.size(), 4u);
    int marked = 0;
    for (const CLookupResult& r : results) {
        // The merged "kot m" is among the marked ones, so merging must keep the user entry's kind
        // in the target id.
        if ((r.targetId & kLexemeKindMask) != kLexemeKindUserEntry) continue;
        ++marked;
        // The mark stands right after the range and is not part of it. It takes six characters, a
        // space and five letters and signs, as CP1250 uses one byte for each.
        EXPECT_EQ(text.substr(r.end, 6), std::string(" ") + CP1250("użyt."));
    }
    EXPECT_EQ(marked, 2);
    // Within the nouns the order is "kot m", "kotka", "mruczek", since a space sorts before "k";
    // the verb comes last.
    const CLookupResult& mruczek = results[2];
    ASSERT_EQ(mruczek.translation, "mruczek");
    EXPECT_EQ(mruczek.sourceId, 77 | kLexemeKindUserSource | EN);
    EXPECT_EQ(mruczek.targetId, 4 | kLexemeKindUserEntry | PL);
    // A user context within the subject domains gets its label like any other.
    EXPECT_NE(text.find("zool. mruczek"), std::string::npos);
}

// Parts of speech compare as unsigned, so -1 becomes the largest value and goes last although its
// headword "a" sorts before "b". Only on a tie does the headword count, then the translation.
// Results with equal keys are less in neither direction, so an ordered set would keep one of them.
TEST_F(DictionaryLookupTest, OrderUsesUnsignedPartOfSpeechThenTexts) {
    auto make = [](int p, const char* head, const char* tr) {
        CLookupResult r;
        r.sourcePos = p;
        r.headword = head;
        r.translation = tr;
        return r;
    };
    struct Row { const char* name; CLookupResult a, b; bool aBefore, bBefore; };
    const Row rows[] = {
        {"negative part of speech last", make(1, "b", "x"), make(-1, "a", "x"), true, false},
        {"headword decides", make(1, "a", "z"), make(1, "b", "a"), true, false},
        {"translation decides", make(1, "a", "a"), make(1, "a", "b"), true, false},
        {"equal keys are one element", make(1, "a", "a"), make(1, "a", "a"), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a < row.b, row.aBefore);
        EXPECT_EQ(row.b < row.a, row.bBefore);
    }
}

TEST_F(DictionaryLookupTest, GrammarSuffixes) {
    struct Row { const char* name; int value; const char* expected; };
    const Row rows[] = {
        {"plural", 258, " pl."}, {"masculine", 199, " m"}, {"polish masculine personal", 0x1010001F, " m"},
        {"polish inanimate", 0x10100021, " m"}, {"feminine", 200, " f"}, {"neuter", 201, " n"},
        {"polish reflexive", 0x1000009A, nullptr}, {"german reflexive", 0x3000009A, " sich"},
        {"english reflexive", 0x2000009A, ""}, {"other", 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A null expectation stands for the Polish particle, whose text must go through CP1250 and
        // so can't be a plain literal in the table.
        CString expected = row.expected ? CString(row.expected) : CString(" ") + CP1250("się");
        EXPECT_EQ(FormatGrammarSuffix(row.value), expected);
    }
}

// A leaf given neither a lexeme id nor an attribute gets no syntactic form at all; the "slot
// without reading" row needs just that.
CParseTree* Leaf(const char* text, int lexemeId = 0, int attribute = 0, int value = 0) {
    auto* leaf = new CParseTree;
    leaf->SetText(text);
    if (lexemeId || attribute) {
        leaf->SetSyntForm(new CSyntForm);
        leaf->SetLexemeId(lexemeId);
        if (attribute) leaf->SetMorphValue(attribute, value);
    }
    return leaf;
}

// Slots turn into pronouns in the language asked for, so the same values 116 and 189 give
// "kogo/co" or "sb/sth", whatever the case of the tag. Vanishing placeholders leave their
// separating blanks behind, hence " go " with a space on both sides.
TEST_F(DictionaryLookupTest, PhraseTreeText) {
    struct Row { const char* name; std::vector<CParseTree*> leaves; bool english; const char* expected; };
    const int word = EN | 0x200000 | 9;
    Row rows[] = {
        {"accusative slot in polish", {Leaf("bac", PL | 0x200000 | 1), Leaf("<NP>", 0, 116, 189)}, false,
         "bac kogo/co"},
        {"accusative slot in english", {Leaf("fear", word), Leaf("<np>", 0, 116, 189)}, true, "fear sb/sth"},
        {"person slot", {Leaf("ask", word), Leaf("<NP>", 0, 368, 0x2010004F)}, true, "ask sb"},
        {"vanishing placeholders", {Leaf("!<NP>"), Leaf("go", word), Leaf("<SNT>")}, true, " go "},
        {"tag after colon dropped", {Leaf("take:v", word), Leaf("off", word)}, true, "take off"},
        {"unknown placeholder kept", {Leaf("<XYZ>")}, true, "<XYZ>"},
        {"slot without reading", {Leaf("<NP>")}, false, ""},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree root;
        for (CParseTree* leaf : row.leaves) root.InsertChild(leaf);
        EXPECT_EQ(FormatPhraseTree(&root, row.english), CString(CP1250(row.expected)));
    }
}

} // namespace
