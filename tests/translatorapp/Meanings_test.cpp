// Tests of the meanings control: the written entry and its results, clicks
// on and between results, user-dictionary results, phrase texts and the cursor.
#include "MeaningsCtrl.h"

#include "../fixtures/xplook/QtTestApp.h"
#include "EngineOptions.h"
#include "WyrazyCtrl.h"

#include <gtest/gtest.h>

#include <QTextCursor>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lexeme ids in these tests are one of these constants combined with a small number, so PL | 1 is
// "kot" and EN | 2 is "cat".
constexpr int EN = kEnglishLanguageId;
constexpr int PL = kPolishLanguageId;

// Polish "kot" with the English translations "cat" and "tomcat", and a user
// entry "puss".
class Lookups : public CLookupServices {
public:
    bool englishToPolish = false;
    // The direction is remembered because the source and target languages are swapped by it.
    void SetDirection(bool e) override { englishToPolish = e; }
    int GetSourceLanguageId() override { return englishToPolish ? EN : PL; }
    int GetTargetLanguageId() override { return englishToPolish ? PL : EN; }
    // Only "kot" has a reading. Any other word, the empty one included, gives no readings and so
    // no dictionary results.
    std::vector<CLookupReading> AnalyseWord(int, const CString& word) override
    {
        if (word == CString("kot"))
            return {{PL | 1}};
        return {};
    }
    // An id that is not in the table gives an empty lemma.
    CString GetLemma(int id) override
    {
        static const std::map<int, std::string> lemmas = {{PL | 1, "kot"}, {EN | 2, "cat"}, {EN | 3, "tomcat"}};
        auto it = lemmas.find(id);
        return it == lemmas.end() ? CString() : CString(it->second);
    }
    void GetMorphInfo(int, int& inflection, int& pos) override { inflection = 0, pos = 1; }
    bool IsReflexiveVerb(int) override { return false; }
    CString FormatLexemeNote(int) override { return CString(); }
    std::vector<std::pair<int, int>> GetTranslations(int id) override
    {
        if (id == (PL | 1))
            return {{EN | 2, 40}, {EN | 3, 40}};
        return {};
    }
    bool GetPhraseText(int, bool, CString&) override { return false; }
    // The entry is returned whatever g_UserDictionariesOn says, so a result list without "puss"
    // shows that the control did the filtering.
    std::vector<CLookupUserMatch> FindUserEntries(const CString& word, int) override
    {
        if (word == CString("kot"))
            return {{"puss", 0, 40, 1, 7, 0}};
        return {};
    }
    CString GetPartOfSpeechAbbrev(int, int) override { return "n"; }
    CString GetContextAbbrev(int) override { return CString(); }
};

// Both kinds of call go into one vector, so a test also checks the order in which the owner hears
// of them.
class Recorder : public CMeaningsOwner {
public:
    std::vector<std::string> calls;
    void FillForms(int id, const CString& text) override
    {
        calls.push_back("forms " + std::to_string(id) + " " + text.GetString());
    }
    void SetCorrectionText(const CString& text) override { calls.push_back(std::string("correction ") + text.GetString()); }
};

// Phrase texts from a table instead of the phrase database.
class PhraseMeanings : public CMeaningsCtrl {
protected:
    // A single phrase id has a text, and that text is "kot", so its entry can be compared with the
    // one for the plain word. Other ids give an empty text.
    CString GetSourcePhraseText(int id, bool) override { return id == 0x10300005 ? CString("kot") : CString(); }
};

class MeaningsTest : public ::testing::Test {
protected:
    // The switch is global and is put off so that each test starts from the dictionary results
    // alone. The control gets a size and is shown because PointAt depends on the layout of its
    // text.
    void SetUp() override
    {
        TestApp();
        SetLookupServices(&lookups);
        g_UserDictionariesOn = 0;
        meanings = std::make_unique<PhraseMeanings>();
        meanings->SetOwner(&owner);
        meanings->resize(400, 300);
        meanings->show();
    }
    // The control is destroyed while the lookup services are still registered, and the switch is
    // put back for the tests that follow.
    void TearDown() override
    {
        meanings.reset();
        SetLookupServices(nullptr);
        g_UserDictionariesOn = 0;
    }
    std::vector<std::string> Translations()
    {
        std::vector<std::string> out;
        for (const CLookupResult& r : meanings->GetResults())
            out.push_back(r.translation.GetString());
        return out;
    }
    // A point on the character at a position of the text.
    QPoint PointAt(int position)
    {
        // cursorRect gives the thin caret rectangle at the left edge of the character, in viewport
        // coordinates. Two pixels to the right lands on the character itself and not on the border
        // with the one before.
        QTextCursor cursor(meanings->document());
        cursor.setPosition(position);
        return meanings->cursorRect(cursor).center() + QPoint(2, 0);
    }

    Lookups lookups;
    Recorder owner;
    std::unique_ptr<CMeaningsCtrl> meanings;
};

TEST_F(MeaningsTest, ResultsAndTheirRanges)
{
    meanings->ShowMeanings("kot", FALSE, 0);
    ASSERT_EQ(Translations(), (std::vector<std::string>{"cat", "tomcat"}));
    const std::string text = meanings->GetText().GetString();
    // Start and end are positions in the control's own text, with the end exclusive, so cutting
    // that range out must give back exactly the translation.
    for (const CLookupResult& r : meanings->GetResults())
        EXPECT_EQ(text.substr(r.start, r.end - r.start), r.translation.GetString());
    const CLookupResult* r = meanings->SelectResultById(EN | 3);
    // A fatal check, since the pointer is dereferenced a few lines further on.
    ASSERT_NE(r, nullptr);
    int start = 0, end = 0;
    meanings->GetSelection(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(r->start, r->end));
    // No result has this id, and that is reported as null.
    EXPECT_EQ(meanings->SelectResultById(EN | 9), nullptr);
    // "tom" is a prefix of "tomcat" but not of "cat", so only the second result can match.
    EXPECT_NE(meanings->SelectResultByPrefix("tom"), nullptr);

    meanings->Clear();
    EXPECT_TRUE(meanings->GetResults().empty());
    EXPECT_EQ(meanings->GetText(), CString());
}

TEST_F(MeaningsTest, UserDictionaryResultsOnlyWhenSwitchedOn)
{
    meanings->ShowMeanings("kot", FALSE, 0);
    EXPECT_EQ(Translations().size(), 2u);
    // The word is looked up again after the switch changes, and "puss" must then be among the
    // results.
    g_UserDictionariesOn = 1;
    meanings->ShowMeanings("kot", FALSE, 0);
    const std::vector<std::string> withUser = Translations();
    EXPECT_NE(std::find(withUser.begin(), withUser.end(), "puss"), withUser.end());
}

TEST_F(MeaningsTest, PhraseWithoutWordShowsThePhraseEntry)
{
    // With no word given, the phrase id decides. Its text "kot" leads to the same two translations
    // as the word. The second id has no text, so nothing is listed.
    meanings->ShowMeanings("", FALSE, 0x10300005);
    EXPECT_EQ(Translations().size(), 2u);
    meanings->ShowMeanings("", FALSE, 0x10300006);
    EXPECT_TRUE(meanings->GetResults().empty());
}

TEST_F(MeaningsTest, ClicksAndCursor)
{
    meanings->ShowMeanings("kot", FALSE, 0);
    const CLookupResult first = meanings->GetResults().front();
    struct Row { const char* name; int position; std::vector<std::string> calls; int cursor; };
    // Position first.start + 1 is the "a" of "cat", inside a result: the forms are filled first
    // and the correction is set after that. Position 1 lies in the headword, outside any result:
    // the forms are asked for with id 0 and an empty text, and no correction is sent.
    const Row rows[] = {
        {"on a translation", first.start + 1, {"forms " + std::to_string(first.targetId) + " cat", "correction cat"},
         kCursorWordPointer},
        {"on the headword, between results", 1, {"forms 0 "}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder is shared by the rows, so it is emptied before each click.
        owner.calls.clear();
        meanings->HandleClick(PointAt(row.position));
        EXPECT_EQ(owner.calls, row.calls);
        EXPECT_EQ(meanings->CursorAt(PointAt(row.position)), row.cursor);
    }
}

}  // namespace
