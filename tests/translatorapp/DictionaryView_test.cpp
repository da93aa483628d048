// Tests of the dictionary pane: the word at a selection, hit-testing of
// results and the three word commands against a fake frame.
#include "DictionaryView.h"

#include "Paragraph.h"
#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A caret takes the word around it, also when it stands right behind the last letter, as at 3 in
// "cat". In the second row the range 3 to 10 covers " black " and loses its blanks. Hyphen and
// apostrophe are delimiters, so position 7 in "well-known" gives "known". A result is cut to 100
// characters.
TEST(DictionaryViewWord, WordAtSelection) {
    const std::string longWord(150, 'x');
    struct Row { const char* name; std::string text; int start, end; std::string expected; };
    const Row rows[] = {
        {"caret inside a word", "the black cat", 6, 6, "black"},
        {"selection with blanks", "the black cat", 3, 10, "black"},
        {"caret between delimiters", "one, two", 4, 4, ""},
        {"hyphen ends the word", "well-known fact", 7, 7, "known"},
        {"apostrophe ends the word", "don't", 1, 1, "don"},
        {"caret at the end", "cat", 3, 3, "cat"},
        {"long selection is cut", longWord, 0, 150, std::string(100, 'x')},
        {"empty text", "", 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindWordInText(row.text.c_str(), row.start, row.end), CString(row.expected.c_str()));
    }
}

// Here the end counts as a hit: character 8 still belongs to the range 5 to 8, so a click just
// behind the last letter finds the translation. A position in no range gives null.
TEST(DictionaryViewWord, HitTestUsesInclusiveRanges) {
    std::vector<CLookupResult> results(2);
    results[0].start = 5;
    results[0].end = 8;
    results[1].start = 12;
    results[1].end = 15;
    struct Row { const char* name; int character; int expected; };
    const Row rows[] = {{"before", 4, -1}, {"first start", 5, 0}, {"first end", 8, 0},
                        {"gap", 10, -1}, {"second", 13, 1}, {"outside text", -1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CLookupResult* hit = HitTestResults(results, row.character);
        // The hit points into the vector itself, so subtracting its start gives the index; -1
        // stands for no hit.
        EXPECT_EQ(hit ? static_cast<int>(hit - results.data()) : -1, row.expected);
    }
}

// Records what the view asks of its frame. The word lists are one plain set, so a test can read
// the effect of a command directly.
class FakeHost : public CDictionaryViewHost {
public:
    // The pointers belong to the test, and a paragraph's place in this list is the index passed to
    // TranslateParagraph.
    std::vector<CParagraph*> paragraphs;
    std::vector<int> kinds;
    std::vector<int> translated;
    std::set<std::string> notTranslated;
    int saves = 0;

    void SetWordChoice(CParagraph*, CTextSegment* word, int meaningId, const void*, int kind, bool) override {
        kinds.push_back(kind);
        // The choice must be stored on the segment as well as recorded, because the next toggle
        // depends on the state the word is in.
        word->SetChoice(kind);
        (void)meaningId;
    }
    std::vector<CParagraph*> GetParagraphs() override { return paragraphs; }
    void TranslateParagraph(int index) override { translated.push_back(index); }
    void ResyncSelection() override {}
    bool IsNotTranslatedWord(const CString& w) override { return notTranslated.count(w.GetString()) != 0; }
    void AddNotTranslatedWord(const CString& w) override { notTranslated.insert(w.GetString()); }
    void RemoveNotTranslatedWord(const CString& w) override { notTranslated.erase(w.GetString()); }
    void SaveNotTranslatedLists() override { ++saves; }
    // The integer argument is ignored, so both ways of asking about a word give the same answer.
    bool IsInNotTranslatedSets(const CString& w, int) override { return IsNotTranslatedWord(w); }
    bool GetPhraseText(int, int, bool, CString&) override { return false; }
    std::vector<std::pair<int, int>> GetPhraseTranslations(int) override { return {}; }
};

// ShowWordInfo is never called here, so the view has no word to act on. Both flags start as true
// so that UpdateCommand has to clear them itself.
TEST(DictionaryViewCommands, WithoutAContextNothingHappens) {
    TestApp();
    FakeHost host;
    CDictionaryView view(&host);
    view.OnTranslateThisWay();
    view.OnDontTranslateHere();
    view.OnNeverTranslate();
    EXPECT_TRUE(host.kinds.empty());
    EXPECT_EQ(host.saves, 0);
    bool enabled = true, checked = true;
    for (int id : {ID_DICT_TRANSLATE_THIS_WAY, ID_DICT_DONT_TRANSLATE_HERE, ID_DICT_NEVER_TRANSLATE}) {
        view.UpdateCommand(id, enabled, checked);
        EXPECT_FALSE(enabled);
        EXPECT_FALSE(checked);
    }
}

TEST(DictionaryViewCommands, DontTranslateHereToggles) {
    TestApp();
    FakeHost host;
    CParagraph paragraph;
    // The state matters: the same call on a reviewed paragraph is tested below to leave the word
    // alone.
    paragraph.m_state = CParagraph::stateTranslated;
    host.paragraphs = {&paragraph};
    CTextSegment word;
    CDictionaryView view(&host);
    // The first pass sets the choice and the second, finding it set, takes it back. The word is
    // shown anew before each command.
    for (int expected : {CTextSegment::choiceKeepUntranslated, CTextSegment::choiceNone}) {
        view.ShowWordInfo(&paragraph, &word, nullptr, 0, 0, false, nullptr, nullptr, true);
        view.OnDontTranslateHere();
        ASSERT_FALSE(host.kinds.empty());
        EXPECT_EQ(host.kinds.back(), expected);
    }
    // Each toggle translates the paragraph again, and it is the only one in the list, so index 0
    // appears twice.
    EXPECT_EQ(host.translated, (std::vector<int>{0, 0}));
}

// The click must be reported as not handled, and no word choice may reach the frame.
TEST(DictionaryViewCommands, ReviewedParagraphIgnoresClicks) {
    TestApp();
    FakeHost host;
    CParagraph paragraph;
    paragraph.m_state = CParagraph::stateReviewed;
    CTextSegment word;
    CDictionaryView view(&host);
    view.ShowWordInfo(&paragraph, &word, nullptr, 0, 0, false, nullptr, nullptr, true);
    EXPECT_FALSE(view.OnPaneClick(QPoint(1, 1), true));
    EXPECT_TRUE(host.kinds.empty());
}

// One English word "cat" with the Polish translation "kot".
class CatServices : public CLookupServices {
public:
    void SetDirection(bool) override {}
    int GetSourceLanguageId() override { return kEnglishLanguageId; }
    int GetTargetLanguageId() override { return kPolishLanguageId; }
    // Only the exact form "cat" has a reading, so other spellings of the word add nothing and the
    // view ends up with one result.
    std::vector<CLookupReading> AnalyseWord(int, const CString& w) override {
        if (w == "cat") return {{kEnglishLanguageId | 1}};
        return {};
    }
    // The source id gives "cat" and any other id gives "kot", which is enough for the single pair
    // of words used here.
    CString GetLemma(int id) override { return id == (kEnglishLanguageId | 1) ? "cat" : "kot"; }
    void GetMorphInfo(int, int& i, int& p) override { i = p = 0; }
    bool IsReflexiveVerb(int) override { return false; }
    CString FormatLexemeNote(int) override { return CString(); }
    std::vector<std::pair<int, int>> GetTranslations(int) override { return {{kPolishLanguageId | 2, 40}}; }
    bool GetPhraseText(int, bool, CString&) override { return false; }
    std::vector<CLookupUserMatch> FindUserEntries(const CString&, int) override { return {}; }
    CString GetPartOfSpeechAbbrev(int, int) override { return CString(); }
    CString GetContextAbbrev(int) override { return CString(); }
};

// The command is a toggle on the looked-up word: the first pass puts "cat" into the set and the
// second takes it out. There is no paragraph or segment, so the word comes only from the source
// text and the caret.
TEST(DictionaryViewCommands, NeverTranslateTogglesTheWordInTheSets) {
    TestApp();
    CatServices services;
    SetLookupServices(&services);
    FakeHost host;
    CRichEditCtrl source;
    source.SetWindowText("a cat here");
    CDictionaryView view(&host);
    for (bool expectedInSets : {true, false}) {
        // Position 3 in "a cat here" lies inside "cat", which takes up 2 to 4.
        view.ShowWordInfo(nullptr, nullptr, nullptr, 3, 3, true, &source, nullptr, true);
        ASSERT_EQ(view.GetLookedUpWord(), "cat");
        ASSERT_EQ(view.GetResults().size(), 1u);
        const CLookupResult& result = view.GetResults().front();
        // The range recorded in the result must match the pane's own text, since clicks are mapped
        // to results through it.
        EXPECT_EQ(view.GetPane()->GetTextRangeRaw(result.start, result.end), "kot");
        view.OnNeverTranslate();
        EXPECT_EQ(host.notTranslated.count("cat") != 0, expectedInSets);
        bool enabled = false, checked = false;
        // The word is shown again before asking for the command's state, so the check mark is read
        // for a fresh lookup against the changed set.
        view.ShowWordInfo(nullptr, nullptr, nullptr, 3, 3, true, &source, nullptr, true);
        view.UpdateCommand(ID_DICT_NEVER_TRANSLATE, enabled, checked);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(checked, expectedInSets);
    }
    // One save for each toggle, the removal included.
    EXPECT_EQ(host.saves, 2);
    // The services are a local object, so the global setting is cleared before they go out of
    // scope.
    SetLookupServices(nullptr);
}

} // namespace
