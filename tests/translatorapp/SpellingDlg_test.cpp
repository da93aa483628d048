// The spelling dialog: its states, the marking of the word, Change with and
// without a chosen suggestion, and the two buttons that store the word.
#include "SpellingDlg.h"

#include "CodePage.h"
#include "SpellChecker.h"
#include "Transducer.h"
#include "UserDataManager.h"
#include "UserDictPageDialogs.h"
#include "WordSet.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// These ids serve both as the language of a word set and as the source or target of a user
// dictionary.
constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;

// The dialog with its questions, file dialog and entry dialog answered by the test.
class TestSpellingDlg : public CSpellingDlg {
public:
    using CSpellingDlg::CSpellingDlg;
    // One reply for both kinds of question; a test that needs a refusal sets it to false before
    // calling the handler.
    bool answer = true;
    // Left empty, it plays a cancelled file dialog, because PromptForNewFile returns false for an
    // empty path.
    CString newPath;
    // Holds just the last text shown, since each new message overwrites it.
    std::string message;
    int questions = 0;
    // The entry is filled in even when this is false, so a cancelled dialog must be recognised by
    // the return value and not by an empty entry.
    bool entryConfirmed = true;

protected:
    // The comma operator counts the question first and then yields the prepared answer.
    bool AskOkCancel(const CString&) override { return ++questions, answer; }
    bool AskYesNo(const CString&) override { return ++questions, answer; }
    void ShowMessage(const CString& text) override { message = text.GetString(); }
    bool PromptForNewFile(const CUserDataFileDialogSpec&, CString& path) override
    {
        path = newPath;
        return !newPath.IsEmpty();
    }
    // The translation records which language pair the dialog asked for: 0x21000000 gives
    // "po-polsku", another value "in-english". A test can then read the direction back from the
    // saved entry.
    bool EditNewEntry(int languagePair, CUserDictionary*, CUserDictEntry& entry) override
    {
        entry = CUserDictEntry(m_givenWord, languagePair == 0x21000000 ? "po-polsku" : "in-english");
        return entryConfirmed;
    }
};

// Passing the text through a real control gives the sentence in the very RTF form that control
// writes, so tests need no hand-written RTF.
CString RtfOf(const char* text)
{
    CTextEditCtrl scratch;
    scratch.SetWindowText(text);
    return scratch.GetRtfText();
}

CString PlainOf(const CString& rtf)
{
    CTextEditCtrl scratch;
    scratch.SetRtfText(rtf);
    return scratch.GetWindowText();
}

// Looks for the five characters of "\par " starting eight from the end, which leaves three
// characters after them unchecked. The length test comes first so that the start position cannot
// become negative.
bool EndsWithParagraph(const CString& rtf)
{
    return rtf.GetLength() >= 8 && rtf.Mid(rtf.GetLength() - 8, 5) == "\\par ";
}

class SpellingDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The QApplication must exist before a widget is created, and the tests construct their
        // dialogs after SetUp.
        TestApp();
        // "teh" reaches "ten" by one change and "the" by one swap, while "cat" is too far away;
        // this is why the tests expect two suggestions for it.
        for (const char* word : {"the", "ten", "cat"})
            m_transducer.AddWord(word, "001", 0);
        char folder[] = "/tmp/spelling_dlg_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }
    void TearDown() override
    {
        // With the error_code overload a failed removal is not thrown out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // A dialog on "a teh cat" (or the given sentence) for the word at 2..5.
    void Open(TestSpellingDlg& dialog, const char* word = "teh", const char* sentence = "a teh cat",
              bool userDictionaries = true)
    {
        // The members are the dialog's input and have to be set before OnInitDialog, which
        // prepares the states and the marking checked afterwards. The word starts at 2, behind "a
        // ", and its end follows from its length: 2 + 3 = 5 for "teh", 2 + 4 = 6 for "qqqq".
        dialog.SetUserData(&m_userData);
        dialog.m_sentenceRtf = RtfOf(sentence);
        dialog.m_word = word;
        dialog.m_wordStart = 2;
        dialog.m_wordEnd = 2 + static_cast<int>(std::string(word).size());
        dialog.m_userDictionariesOn = userDictionaries;
        dialog.OnInitDialog();
    }

    // The expected look of the buttons and the list, given in this order in the tests' braces. The
    // first two are about being shown, the others about being enabled.
    struct State {
        bool ignoreShown, undoShown, ignoreAll, ignoreAlways, add, list, change, changeAll;
    };
    static void ExpectState(TestSpellingDlg& d, const State& s)
    {
        // isHidden gives the widget's own setting even while the dialog is not on the screen, when
        // isVisible would be false for its children regardless.
        EXPECT_EQ(!d.GetButton(510)->isHidden(), s.ignoreShown);
        EXPECT_EQ(!d.GetButton(516)->isHidden(), s.undoShown);
        EXPECT_EQ(d.GetButton(511)->isEnabled(), s.ignoreAll);
        EXPECT_EQ(d.GetButton(512)->isEnabled(), s.ignoreAlways);
        EXPECT_EQ(d.GetButton(517)->isEnabled(), s.add);
        EXPECT_EQ(d.GetSuggestionList()->isEnabled(), s.list);
        EXPECT_EQ(d.GetButton(513)->isEnabled(), s.change);
        EXPECT_EQ(d.GetButton(514)->isEnabled(), s.changeAll);
    }
    static bool WordIsBoldRed(TestSpellingDlg& d)
    {
        CTextEditCtrl* box = d.GetSentenceBox();
        // The format can be read only for the current selection, so the word is left selected in
        // the box afterwards.
        box->SetSel(d.m_wordStart, d.m_wordEnd);
        const CHARFORMAT format = box->GetSelectionFormat();
        // The colour value keeps red in its lowest byte, so 0x0000FF is pure red and not blue.
        return (format.dwEffects & CFE_BOLD) != 0 && format.crTextColor == 0x0000FF;
    }

    CTransducer m_transducer;
    CUserDataManager m_userData;
    std::string m_folder;
};

TEST_F(SpellingDlgTest, OpeningListsSuggestionsAndMarksTheWord)
{
    CSuggestionFinder finder(&m_transducer);
    TestSpellingDlg dialog(&finder);
    Open(dialog);
    ASSERT_EQ(dialog.GetSuggestionList()->count(), 2);
    EXPECT_EQ(dialog.GetSuggestionList()->currentRow(), 0);
    // Opening selects the first suggestion and puts it into m_word; the word as it stood in the
    // sentence survives in m_givenWord, which the store buttons use.
    EXPECT_EQ(dialog.m_word, "ten");
    EXPECT_EQ(dialog.m_givenWord, "teh");
    ExpectState(dialog, {true, false, true, true, true, true, true, true});
    EXPECT_TRUE(WordIsBoldRed(dialog));
}

TEST_F(SpellingDlgTest, EveryButtonAndLabelShowsItsWholeText)
{
    CSuggestionFinder finder(&m_transducer);
    TestSpellingDlg dialog(&finder);
    Open(dialog);
    // The search also returns hidden children, so the undo button is measured although it does not
    // show at opening.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QLabel*>(w))
            continue;
        // Buttons and labels share no base class with a text() method, so the text is read through
        // the Qt property.
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
        EXPECT_GE(w->width(), w->sizeHint().width());
        // geometry() is relative to the widget's parent, so this comparison relies on the buttons
        // and labels sitting directly on the dialog.
        EXPECT_TRUE(dialog.rect().contains(w->geometry()));
    }
}

TEST_F(SpellingDlgTest, OpeningWithoutSuggestionsOrUserDictionaries)
{
    CSuggestionFinder finder(&m_transducer);
    TestSpellingDlg dialog(&finder);
    Open(dialog, "qqqq", "a qqqq cat", false);
    EXPECT_EQ(dialog.GetSuggestionList()->count(), 0);
    // With an empty list there is nothing to change to, so the list, Change and Change all are
    // disabled. Add is disabled as well, while Ignore always stays available with user
    // dictionaries off.
    ExpectState(dialog, {true, false, true, true, false, false, false, false});
}

TEST_F(SpellingDlgTest, TypingUnmarksAndEditStateUndoRestores)
{
    CSuggestionFinder finder(&m_transducer);
    TestSpellingDlg dialog(&finder);
    Open(dialog);
    CTextEditCtrl* box = dialog.GetSentenceBox();
    // Tab carries a text of its own but must not count as an edit of the sentence.
    box->SendKey(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_TRUE(dialog.IsWordMarked());
    box->SetSel(0, 0);
    box->SendKey(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_FALSE(dialog.IsWordMarked());
    EXPECT_TRUE(dialog.m_word.IsEmpty());
    // After an edit by hand the ignore button gives way to undo, and Change is the one remaining
    // enabled action among those checked.
    ExpectState(dialog, {false, true, false, false, false, false, true, false});

    dialog.GetButton(516)->click();
    EXPECT_EQ(box->GetWindowText(), "a teh cat");
    EXPECT_TRUE(dialog.IsWordMarked());
    EXPECT_TRUE(WordIsBoldRed(dialog));
    // Undo enables the list again but not Change and Change all: m_word was emptied by the typing,
    // and a suggestion has to be chosen anew.
    ExpectState(dialog, {true, false, true, true, true, true, false, false});
}

TEST_F(SpellingDlgTest, ChangeReturnsTheSentence)
{
    struct Row {
        const char* name;
        bool chooseSecond;
        bool edit;
        const char* sentence;
        // The default lets the first three rows leave this field out.
        bool undoEdit = false;
    };
    const Row rows[] = {
        {"first suggestion", false, false, "a ten cat"},
        {"other suggestion", true, false, "a the cat"},
        {"edited by hand", false, true, "xa teh cat"},
        {"edit undone, then a suggestion", false, true, "a ten cat", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSuggestionFinder finder(&m_transducer);
        TestSpellingDlg dialog(&finder);
        Open(dialog);
        // Must be noted before the click, because Change writes the new sentence into the same
        // member.
        const bool givenParagraph = EndsWithParagraph(dialog.m_sentenceRtf);
        if (row.chooseSecond)
            dialog.GetSuggestionList()->setCurrentRow(1);
        if (row.edit) {
            dialog.GetSentenceBox()->SetSel(0, 0);
            dialog.GetSentenceBox()->SendKey(Qt::Key_X, Qt::NoModifier, "x");
        }
        if (row.undoEdit) {
            dialog.GetButton(516)->click();
            // Without this choice Change would still be disabled after the undo, and click() does
            // nothing on a disabled button.
            dialog.GetSuggestionList()->setCurrentRow(0);
        }
        dialog.GetButton(513)->click();
        EXPECT_EQ(dialog.GetResultCode(), kSpellChange);
        EXPECT_EQ(PlainOf(dialog.m_sentenceRtf), row.sentence);
        EXPECT_EQ(EndsWithParagraph(dialog.m_sentenceRtf), givenParagraph);
        // The replaced word keeps the sentence's own format.
        CTextEditCtrl result;
        result.SetRtfText(dialog.m_sentenceRtf);
        // In "a ten cat" this range is the replaced word; in "xa teh cat" it is " te", which still
        // overlaps the word that was marked.
        result.SetSel(2, 5);
        EXPECT_EQ(result.GetSelectionFormat().dwEffects & CFE_BOLD, 0u);
        // ... and its colour: the marking's red does not go back into the pane.
        EXPECT_NE(result.GetSelectionFormat().dwEffects & CFE_AUTOCOLOR, 0u);
    }
}

TEST_F(SpellingDlgTest, SimpleButtonsEndWithTheirCodes)
{
    // For these buttons the result code equals the button's own id. The real finder matters:
    // Change all (514) is enabled at opening only with a suggestion, and a disabled button would
    // ignore the click.
    for (int id : {510, 511, 514, 2}) {
        SCOPED_TRACE(id);
        CSuggestionFinder finder(&m_transducer);
        TestSpellingDlg dialog(&finder);
        Open(dialog);
        dialog.GetButton(id)->click();
        EXPECT_EQ(dialog.GetResultCode(), id);
    }
}

TEST_F(SpellingDlgTest, WordsWithForbiddenCharactersCannotBeAdded)
{
    for (const char* word : {"co-op", "don't", "etc.", "a_b"}) {
        SCOPED_TRACE(word);
        TestSpellingDlg dialog(nullptr);
        Open(dialog, word, "a word here");
        dialog.OnAddToDictionary();
        // A code of 0 means the dialog has not ended, so the user can go on with another choice.
        EXPECT_EQ(dialog.GetResultCode(), 0);
        EXPECT_NE(dialog.message.find("_;:=?!.+<>[](){}\\#@*$%^&'\"`|-"), std::string::npos);
        EXPECT_EQ(m_userData.GetDictionaries().GetDictionaryCount(), 0);
    }
}

TEST_F(SpellingDlgTest, AlwaysIgnoreStoresTheWordInTheDefaultSet)
{
    const CString path = (m_folder + "/ignored.kws").c_str();
    CWordSet set;
    set.Reset(kEnglishId, "mine");
    // The set is entered under its path first, and that path is then named as the default, so the
    // dialog finds a default for the language.
    m_userData.GetIgnoredSets().GetSets()[path] = set;
    m_userData.GetIgnoredSets().SetDefaultSet(path);

    TestSpellingDlg dialog(nullptr);
    Open(dialog);
    dialog.GetButton(512)->click();
    EXPECT_EQ(dialog.GetResultCode(), kSpellIgnoreAlways);
    // Reading the file back shows that the word was saved and not just added to the set in memory.
    CWordSet saved;
    ASSERT_TRUE(saved.Load(path));
    EXPECT_TRUE(saved.Contains("teh"));
    // A default set already exists, so there is no reason to ask about creating one.
    EXPECT_EQ(dialog.questions, 0);
}

TEST_F(SpellingDlgTest, MissingDefaultsAreCreatedOnlyWhenTheUserAgrees)
{
    struct Row {
        const char* name;
        bool answer;
        bool giveFile;
        int result;
    };
    // The declined row offers a file as well, so the refusal alone must stop the creation.
    const Row rows[] = {
        {"declined", false, true, 0},
        {"file dialog cancelled", true, false, 0},
        {"created", true, true, kSpellIgnoreAlways},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A separate manager for each row keeps a set created by one row from serving as the
        // default in another.
        CUserDataManager userData;
        TestSpellingDlg dialog(nullptr);
        Open(dialog);
        // Open installs the fixture's manager, so the row's own one has to be set after it.
        dialog.SetUserData(&userData);
        dialog.answer = row.answer;
        if (row.giveFile)
            dialog.newPath = (m_folder + "/" + row.name + ".kws").c_str();
        dialog.OnIgnoreAlways();
        EXPECT_EQ(dialog.GetResultCode(), row.result);
        CWordSet* created = userData.GetIgnoredSets().GetDefaultSet(kEnglishId);
        EXPECT_EQ(created != nullptr, row.result != 0);
        if (created != nullptr) {
            EXPECT_TRUE(created->Contains("teh"));
        }
    }
}

TEST_F(SpellingDlgTest, AddToDictionaryCreatesTheDefaultAndSavesTheEntry)
{
    TestSpellingDlg dialog(nullptr);
    Open(dialog);
    // The word's language selects the direction: a Polish word goes to the second-to-first default
    // dictionary, while the dialog as opened uses the first-to-second one.
    dialog.m_language = kSpellPolish;
    dialog.newPath = (m_folder + "/new.dvu").c_str();
    dialog.OnAddToDictionary();
    EXPECT_EQ(dialog.GetResultCode(), kSpellAddToDictionary);
    CUserDictionary* dictionary = m_userData.GetDictionaries().GetSndFstDefault();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->GetPath(), dialog.newPath);

    CUserDictionary reread;
    // The languages are given as Polish to English, matching the direction in which the new
    // dictionary was created.
    EXPECT_EQ(reread.Load(dialog.newPath, kPolishId, kEnglishId, 0, "bad", "missing"), udsOk);
    ASSERT_EQ(reread.GetEntryCount(), 1);
    EXPECT_EQ(reread.GetEntry(0)->m_source, "teh");
    EXPECT_EQ(reread.GetEntry(0)->m_translation, "in-english");
}

TEST_F(SpellingDlgTest, CancelledEntryDialogKeepsTheDialogOpen)
{
    TestSpellingDlg dialog(nullptr);
    Open(dialog);
    dialog.newPath = (m_folder + "/kept.dvu").c_str();
    dialog.entryConfirmed = false;
    dialog.OnAddToDictionary();
    EXPECT_EQ(dialog.GetResultCode(), 0);
    // The dictionary is created before the entry dialog appears, so it stays as the default,
    // without entries, when the entry is cancelled.
    ASSERT_NE(m_userData.GetDictionaries().GetFstSndDefault(), nullptr);
    EXPECT_EQ(m_userData.GetDictionaries().GetFstSndDefault()->GetEntryCount(), 0);
}

TEST_F(SpellingDlgTest, FilesThatCannotBeWrittenAreTold)
{
    struct Row {
        const char* name;
        bool ignoreAlways;  // else "add to dictionary"
        const char* message;
        int result;
    };
    const Row rows[] = {
        {"ignored words", true, "Nie można zapisać zestawu haseł", kSpellIgnoreAlways},
        {"user dictionary", false, "Nie można zapisać słownika użytkownika", kSpellAddToDictionary},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = m_folder + "/gone";
        // Each row deletes this folder again, so it has to be created inside the loop.
        std::filesystem::create_directories(folder);
        CUserDataManager userData;
        if (row.ignoreAlways) {
            const CString path = (folder + "/ignored.kws").c_str();
            CWordSet set;
            set.Reset(kEnglishId, "mine");
            userData.GetIgnoredSets().GetSets()[path] = set;
            userData.GetIgnoredSets().SetDefaultSet(path);
        } else {
            const std::string path = folder + "/mine.dvu";
            // The temporary stream closes at the end of this statement, so the file is complete on
            // disk before LoadDictionaries reads it.
            std::ofstream(path, std::ios::binary) << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//d\r\n\r\n";
            CStringArray paths;
            paths.Add(path.c_str());
            CUserDictLanguages languages;
            languages.m_source = kEnglishId;
            languages.m_target = kPolishId;
            userData.GetDictionaries().LoadDictionaries(paths, languages, "bad", "missing");
            // The second path stays empty, so only one direction gets a default dictionary.
            CString fstSnd = path.c_str(), sndFst;
            userData.GetDictionaries().SetDefaults(fstSnd, sndFst);
            ASSERT_NE(userData.GetDictionaries().GetFstSndDefault(), nullptr);
        }
        // The order matters: the defaults are set up while the folder exists, and it is gone by
        // the time the dialog saves, so the write fails.
        std::filesystem::remove_all(folder);
        TestSpellingDlg dialog(nullptr);
        Open(dialog);
        dialog.SetUserData(&userData);
        if (row.ignoreAlways)
            dialog.OnIgnoreAlways();
        else
            dialog.OnAddToDictionary();
        // The message is converted from the code page to UTF-8 to match the literals, and rfind
        // with position 0 tests for a prefix, so the rest of the message may vary.
        EXPECT_EQ(platform::ToUtf8(dialog.message).rfind(row.message, 0), 0u) << dialog.message;
        EXPECT_EQ(dialog.GetResultCode(), row.result) << "the word is taken for this run all the same";
    }
}

}  // namespace
