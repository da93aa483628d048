// The spelling checker's run over a text control with scripted answers in
// place of the dialog, and its unknown-word tests.
#include "SpellChecker.h"

#include "CategoryIds.h"
#include "EngineOptions.h"
#include "LexicalStage.h"
#include "ParseTree.h"
#include "Property.h"
#include "SentenceReader.h"
#include "StrException.h"
#include "TextEditCtrl.h"
#include "TextToken.h"
#include "UserDataManager.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Known words get a lexeme, the others the lexeme-less NOUN0 guess.
class WordListStage : public CLexicalStage {
public:
    // Compared byte by byte, so the case of a word matters.
    std::set<std::string> known;
    int AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) override
    {
        // The result holds one node for each token in the same order, which lets a reading be
        // matched to its word.
        nodes.clear();
        for (const CSentenceToken& token : tokens) {
            const bool isKnown = known.count(token.text.GetString()) != 0;
            // The unknown case is lexeme 0 together with NOUN0; either a lexeme or another
            // category alone would already make the reading known.
            nodes.push_back(CreateTreeNode(isKnown ? 5 : 0, isKnown ? ID_NOUN : ID_NOUN0, 0, nullptr));
        }
        return 0;
    }
};

// One answer of the dialog: the result and, for Change all, the replacement
// word or, for Change, the new sentence as plain text.
struct Answer {
    int result;
    std::string text;
};

// Replaces the modal dialog by a list of answers given in order, so the whole run of the checker
// can be tested without a user.
class ScriptedChecker : public CSpellChecker {
public:
    ScriptedChecker(const CSpellCheckerEngine& engine, std::vector<Answer> answers, int language = kSpellEnglish)
        : CSpellChecker(language, engine), m_answers(std::move(answers))
    {
    }
    // Every word the checker asked about, in order, including one that was answered with a cancel.
    std::vector<std::string> asked;

protected:
    int AskUser(CTextEditCtrl*, CSpellingRequest& request) override
    {
        asked.emplace_back(request.word.GetString());
        // When the answers run out the run is cancelled. An unexpected question thus ends the test
        // with an exception instead of continuing on made-up input; the word has already been
        // recorded, so the count is one ahead of the index.
        if (asked.size() > m_answers.size())
            return kSpellCancel;
        const Answer& answer = m_answers[asked.size() - 1];
        // Answers go back through the request: Change all returns a word, Change a whole sentence.
        if (answer.result == kSpellChangeAll)
            request.word = answer.text.c_str();
        if (answer.result == kSpellChange) {
            // The checker expects the changed sentence as RTF. A scratch control converts it: set
            // the plain text, select it all with 0 and -1, and read the selection back.
            CTextEditCtrl scratch;
            scratch.SetWindowText(answer.text.c_str());
            scratch.SetSel(0, -1);
            request.sentenceRtf = scratch.GetSelectedRtf();
        }
        return answer.result;
    }

private:
    std::vector<Answer> m_answers;
};

class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        m_stage.known = {"one", "two", "three", "fixed"};
        m_engine.reader = &m_reader;
        m_engine.lexicalStage = &m_stage;
        // The case options are globals shared with other tests, so they are saved here and put
        // back in TearDown.
        m_savedAllCaps = g_DontTranslateAllCapitalized;
        m_savedFirstCaps = g_DontTranslateFirstCapitalized;
        // On, so that XYZ is passed over; the other option is off, so that Xyz is still reported.
        g_DontTranslateAllCapitalized = 1;
        g_DontTranslateFirstCapitalized = 0;
    }
    void TearDown() override
    {
        g_DontTranslateAllCapitalized = m_savedAllCaps;
        g_DontTranslateFirstCapitalized = m_savedFirstCaps;
    }

    CSentenceReader m_reader;
    WordListStage m_stage;
    CSpellCheckerEngine m_engine;
    CUserDataManager m_userData;
    int m_savedAllCaps = 0;
    int m_savedFirstCaps = 0;
};

// Each row is a full run over the text: the questions asked must match in number, order and
// spelling, and the text must end up as given. The first word of a sentence is reported with a
// capital, so "xyz one" asks about "Xyz".
TEST_F(SpellCheckerTest, AnswersChangeTheTextAndWhatIsAskedNext)
{
    struct Row {
        const char* name;
        const char* text;
        // As the row names tell, 510 ignores one occurrence, 511 ignores the word for the run, 513
        // changes the sentence and 514 changes all. After 513 the sentence is read again from its
        // start, so an occurrence already ignored must not be asked about twice.
        std::vector<Answer> answers;
        std::vector<std::string> asked;
        const char* result;
    };
    const Row rows[] = {
        {"ignore once skips that occurrence only", "xyz one xyz. xyz.", {{510, ""}, {510, ""}, {510, ""}},
         {"Xyz", "xyz", "Xyz"}, "xyz one xyz. xyz."},
        {"ignore all skips the word for the run", "one xyz xyz. xyz.", {{511, ""}}, {"xyz"}, "one xyz xyz. xyz."},
        {"always ignore and adding skip it too", "one xyz. qq xyz.", {{512, ""}, {517, ""}}, {"xyz", "Qq"},
         "one xyz. qq xyz."},
        {"change all replaces the exact word only", "one xyz two xyz. one Xyz.", {{514, "abc"}, {510, ""}},
         {"xyz", "Xyz"}, "one abc two abc. one Xyz."},
        {"change reads the changed sentence again", "one xyz two. three qq.", {{513, "one fixed two."}, {510, ""}},
         {"xyz", "qq"}, "one fixed two. three qq."},
        {"an occurrence ignored once stays ignored after a change", "one qq xyz.",
         {{510, ""}, {513, "one qq fixed."}}, {"qq", "xyz"}, "one qq fixed."},
        {"words in capitals are not reported", "one XYZ two.", {}, {}, "one XYZ two."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTextEditCtrl control;
        control.SetWindowText(row.text);
        // An arbitrary selection that the run must restore, although it moves through the text and
        // may change its length.
        control.SetSel(1, 2);
        // A new checker for each row. Words answered with 512 or 517 are asked about again in
        // later rows, although the user data is shared.
        ScriptedChecker checker(m_engine, row.answers);
        checker.SetUserData(&m_userData);
        checker.Check(&control, 0, control.GetTextLength());
        EXPECT_EQ(checker.asked, row.asked);
        EXPECT_EQ(std::string(control.GetWindowText().GetString()), row.result);
        LONG start = 0;
        LONG end = 0;
        control.GetSel(start, end);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 2);
    }
}

TEST_F(SpellCheckerTest, CancelEndsTheRunWithItsException)
{
    CTextEditCtrl control;
    control.SetWindowText("one xyz. qq.");
    ScriptedChecker checker(m_engine, {{kSpellCancel, ""}});
    checker.SetUserData(&m_userData);
    CString message;
    // The exception is thrown as a pointer, so the handler owns it and must delete it. If nothing
    // is thrown, the message stays empty and the comparison fails.
    try {
        checker.Check(&control, 0, control.GetTextLength());
    } catch (CStrException* error) {
        message = error->GetMessage();
        delete error;
    }
    EXPECT_EQ(message, kSpellCancelMessage);
    // The second sentence's "qq" must not come up after the cancel.
    EXPECT_EQ(checker.asked, std::vector<std::string>{"xyz"});
}

TEST_F(SpellCheckerTest, WordsOfTheIgnoredSetsOfTheLanguageAreKnown)
{
    CWordSet english;
    // The first argument marks the language of the set, and it differs between the two sets.
    english.Reset(0x20000000, "e");
    english.Insert("xyz");
    CWordSet polish;
    polish.Reset(0x10000000, "p");
    polish.Insert("qq");
    m_userData.GetIgnoredSets().GetSets()["/tmp/english.kws"] = english;
    m_userData.GetIgnoredSets().GetSets()["/tmp/polish.kws"] = polish;
    CTextEditCtrl control;
    control.SetWindowText("one xyz qq.");
    // The checker runs in English by default, so "xyz" is known from the English set, while "qq"
    // is still asked about because its set belongs to the other language.
    ScriptedChecker checker(m_engine, {{510, ""}});
    checker.SetUserData(&m_userData);
    checker.Check(&control, 0, control.GetTextLength());
    EXPECT_EQ(checker.asked, std::vector<std::string>{"qq"});
}

// A capital on the first word of a sentence says nothing about the word, so the first-capital
// option does not skip it there. The all-capitals option applies in either place, and an empty
// word is skipped whatever the options are.
TEST_F(SpellCheckerTest, CaseRule)
{
    struct Row {
        const char* name;
        const char* word;
        bool first;
        int firstCaps;
        int allCaps;
        bool skipped;
    };
    const Row rows[] = {
        {"empty word", "", false, 0, 0, true},
        {"capitalised inside the sentence", "Xyz", false, 1, 0, true},
        {"capitalised as the first word", "Xyz", true, 1, 0, false},
        {"a digit counts as capitalised", "3xyz", false, 1, 0, true},
        {"capitalised with the option off", "Xyz", false, 0, 0, false},
        {"all capitals", "XYZ", true, 0, 1, true},
        {"all capitals with the option off", "XYZ", true, 0, 0, false},
        {"lower case", "xyz", false, 1, 1, false},
    };
    ScriptedChecker checker(m_engine, {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set directly for each row; TearDown restores the values found before the test.
        g_DontTranslateFirstCapitalized = row.firstCaps;
        g_DontTranslateAllCapitalized = row.allCaps;
        EXPECT_EQ(checker.IsSkippedByCase(row.word, row.first), row.skipped);
    }
}

// A document window whose checker cancels in its first dialog.
class CancellingHost : public CSpellingCommandHost {
public:
    explicit CancellingHost(const CSpellCheckerEngine& engine) : m_engine(engine) {}
    // Stays 0 until a checker is requested, which shows whether the command ran at all.
    int language = 0;
    std::vector<std::string> messages;
    CTranslationPipeline* GetTranslator(int) override { return nullptr; }
    void ShowInformation(const CString& text) override { messages.emplace_back(text.GetString()); }
    std::unique_ptr<CSpellChecker> CreateChecker(int checkerLanguage) override
    {
        language = checkerLanguage;
        // Receives the language chosen by the command, and its single answer ends the run at the
        // first unknown word.
        return std::make_unique<ScriptedChecker>(m_engine, std::vector<Answer>{{kSpellCancel, ""}}, checkerLanguage);
    }

private:
    CSpellCheckerEngine m_engine;
};

TEST_F(SpellCheckerTest, CommandChecksTheActivePaneInTheLanguageOfItsText)
{
    struct Row {
        const char* name;
        bool sourceActive;
        // Direction 0 goes from English to Polish and 1 the other way. The pane's language follows
        // from both columns: the translation pane of direction 0 holds Polish.
        int direction;
        int language;
    };
    const Row rows[] = {
        {"English source", true, 0, kSpellEnglish},
        {"Polish translation", false, 0, kSpellPolish},
        {"Polish source", true, 1, kSpellPolish},
        {"English translation", false, 1, kSpellEnglish},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTextEditCtrl source;
        CTextEditCtrl translation;
        // Each pane has one unknown word, so whichever is active leads to a dialog and with it to
        // the cancel.
        source.SetWindowText("one xyz.");
        translation.SetWindowText("two qq.");
        CancellingHost host(m_engine);
        RunSpellingCommand(host, row.sourceActive ? &source : &translation, &source, &translation, row.direction);
        EXPECT_EQ(host.language, row.language);
        // A cancel in the first dialog still ends with the message.
        EXPECT_EQ(host.messages, std::vector<std::string>{SpellingFinishedText()});
        // Neither pane may be left with a hidden selection, even though the run ended through an
        // exception.
        EXPECT_FALSE(source.IsSelectionHidden());
        EXPECT_FALSE(translation.IsSelectionHidden());
    }
}

TEST_F(SpellCheckerTest, CommandIgnoresOtherPanes)
{
    CTextEditCtrl source;
    CTextEditCtrl translation;
    CTextEditCtrl other;
    CancellingHost host(m_engine);
    // The active control is neither of the two panes, so no checker is made and no finishing
    // message appears.
    RunSpellingCommand(host, &other, &source, &translation, 0);
    EXPECT_EQ(host.language, 0);
    EXPECT_TRUE(host.messages.empty());
}

// A reading is unknown only when all conditions meet: no lexeme, category NOUN0 and neither of the
// two properties. Each known row breaks just one of them.
TEST(SpellCheckerReading, NodeWithoutLexemeIsUnknownUnlessCompoundOrShared)
{
    struct Row {
        const char* name;
        int lexeme;
        int category;
        int property;
        bool known;
    };
    const Row rows[] = {
        {"lexeme", 5, ID_NOUN0, 0, true},
        {"other category", 0, ID_NOUN, 0, true},
        {"lexeme-less guess", 0, ID_NOUN0, 0, false},
        {"compound word", 0, ID_NOUN0, ID_COMPOUND_WORD, true},
        {"shared word", 0, ID_NOUN0, ID_SHARED_WORD, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = CreateTreeNode(row.lexeme, row.category, 0, nullptr);
        // Zero stands for a row without a property.
        if (row.property != 0)
            node->AddProperty(new CSimpleProperty(row.property, 1));
        EXPECT_EQ(CSpellChecker::IsKnownReading(node), row.known);
        // The check only looks at the node; the test made it and has to delete it.
        delete node;
    }
}

}  // namespace
