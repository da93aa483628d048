// Tests of the word-set editor and the word-set language dialog: filling and
// taking the controls, label-edit checks, switching, opening and creating sets.
#include "WordSetEditor.h"

#include "CodePage.h"
#include "ShellUtils.h"
#include "WordSetLanguageDlg.h"
#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <deque>
#include <filesystem>

namespace {

constexpr int kEnglish = CWordSetLanguageDlg::kLanguageEnglish;
constexpr int kPolish = CWordSetLanguageDlg::kLanguagePolish;

// An editor whose message boxes and dialogs answer from the test.
class TestEditor : public CWordSetEditorDlg {
public:
    // Messages and yes/no questions share this list, so a test on its whole content also sees the
    // questions.
    std::vector<CString> messages;
    bool answerYes = true;
    std::deque<CString> paths; // empty: the file dialog is cancelled
    std::vector<CString> titles;
    bool languageOk = true;
    // Copied into the caller's selection even when languageOk is false, as if the user had picked
    // something and then cancelled.
    int languageSelection = 0;

protected:
    void ShowMessage(const CString& text, bool) override { messages.push_back(text); }
    bool AskYesNo(const CString& text) override
    {
        messages.push_back(text);
        return answerYes;
    }
    // Each call uses up one queued path. The title is recorded before the queue is checked, so a
    // cancelled prompt still shows that the dialog was asked for. On cancel the path stays as the
    // caller passed it.
    bool PromptForWordSetFile(const CString& title, CString& path) override
    {
        titles.push_back(title);
        if (paths.empty())
            return false;
        path = paths.front();
        paths.pop_front();
        return true;
    }
    bool AskLanguage(int& selection) override
    {
        selection = languageSelection;
        return languageOk;
    }
};

class WordSetEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // mkdtemp writes the folder's final name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/wordset_editor_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_first = Path("first.kws");
        m_second = Path("second.kws");
        WriteSet(m_first, kEnglish, "Pierwszy", {"alpha", "beta", "gamma"});
        WriteSet(m_second, kPolish, "Drugi", {"kot"});
        CStringArray list;
        list.Add(m_first);
        list.Add(m_second);
        // The sets go straight into the editor's own table, without any dialog.
        ASSERT_TRUE(m_editor.m_table.LoadSets(list));
        // FillControls shows the set of the current path, so the path has to be set first.
        m_editor.m_currentPath = m_first;
        m_editor.FillControls();
    }
    void TearDown() override
    {
        std::error_code ignored;
        // With an error code remove_all does not throw on a file system error, so trouble in
        // cleaning up cannot end the test run.
        std::filesystem::remove_all(m_folder, ignored);
    }
    CString Path(const char* name) const { return CString((m_folder + "/" + name).c_str()); }
    // The files are written through CWordSet::Save, so the editor reads the format that the class
    // itself produces. ASSERT_TRUE needs a function returning void, and when it fails it leaves
    // only this helper, not the calling test.
    static void WriteSet(const CString& path, int language, const char* description,
                         std::initializer_list<const char*> words)
    {
        CWordSet set;
        set.Reset(language, description);
        for (const char* word : words)
            set.Insert(word);
        ASSERT_TRUE(set.Save(path));
    }
    QListWidget* List() { return m_editor.GetWordList(); }
    // The controls carry their number as object name, which is how a test reaches them. The result
    // is null when the number or the widget type does not match.
    template <class T> T* Control(int id) { return m_editor.findChild<T*>(QString::number(id)); }
    // Reads the words from the table, not from the list on screen, so a test can see whether edits
    // were taken over. A path that is not in the table gives the same empty result as a set
    // without words.
    std::vector<CString> Words(const CString& path)
    {
        const CWordSet* set = m_editor.m_table.FindSet(path);
        return set == nullptr ? std::vector<CString>{} : std::vector<CString>(set->GetWords().begin(), set->GetWords().end());
    }
    // Runs the queued commit and end-of-edit handling.
    static void Settle()
    {
        // Handling one event can queue another; the extra rounds pick up such follow-ups.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // While a label is edited, the list view keeps its line edit as a child of the viewport. Null
    // means that no edit is open.
    QLineEdit* OpenEditor() { return List()->viewport()->findChild<QLineEdit*>(); }

    // Members are built in the order of declaration, and the editor is a widget that needs a
    // running application. This line must stay above m_editor; the call in SetUp comes after the
    // members exist and would be too late.
    bool m_appReady = (TestApp(), true); // before any widget member
    std::string m_folder;
    CString m_first, m_second;
    TestEditor m_editor;
};

TEST_F(WordSetEditorTest, FillingShowsTheSetReversedWithItsFileAndLanguage)
{
    // The set holds alpha, beta, gamma and the list shows them last first, so row 0 is "gamma".
    // Other tests rely on these row numbers.
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->item(0)->text(), QString("gamma"));
    EXPECT_EQ(List()->item(2)->text(), QString("alpha"));
    EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdDescription)->text(), QString("Pierwszy"));
    EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdLanguage)->text(), QString(" ANGIELSKI    "));
    auto* files = Control<QComboBox>(CWordSetEditorDlg::kIdFiles);
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->currentIndex(), 0);

    // Changing a word needs exactly one selected item, deleting at least one, and adding does not
    // depend on the selection.
    struct Row {
        const char* name;
        int selected;
        bool modify, remove;
    } rows[] = {{"none", 0, false, false}, {"one", 1, true, true}, {"two", 2, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        List()->clearSelection();
        for (int i = 0; i < row.selected; ++i)
            List()->item(i)->setSelected(true);
        EXPECT_EQ(Control<QPushButton>(CWordSetEditorDlg::kIdModify)->isEnabled(), row.modify);
        EXPECT_EQ(Control<QPushButton>(CWordSetEditorDlg::kIdDelete)->isEnabled(), row.remove);
        EXPECT_TRUE(Control<QPushButton>(CWordSetEditorDlg::kIdAdd)->isEnabled());
    }
}

TEST_F(WordSetEditorTest, EndOfLabelEditChecksTheWord)
{
    // The order of the checks shows where a text breaks two rules. "don't go" is reported for its
    // apostrophe, and only with apostrophes allowed does the blank in "don' t" come up. The
    // proposed text "Nowe hasło" contains a blank as well, yet it is refused without a message, so
    // it has to be recognised before the blank is checked.
    struct Row {
        const char* name;
        int apostrophes;
        bool cancelled;
        const char* text;
        bool taken;
        const char* message; // null: none
    } rows[] = {
        {"plain word", 0, false, "delta", true, nullptr},
        {"left as new word", 0, false, "Nowe hasło", false, nullptr},
        {"cancelled", 0, true, "", false, nullptr},
        {"empty", 0, false, "", false, "Podane hasło jest puste lub znajduje się już w zestawie."},
        {"duplicate", 0, false, "beta", false, "Podane hasło jest puste lub znajduje się już w zestawie."},
        {"blank", 0, false, "two words", false, "Hasło nie może zawierać znaku spacji."},
        {"apostrophe refused", 0, false, "don't", false, "Hasło nie może zawierać znaku apostrofu."},
        {"apostrophe and blank", 0, false, "don't go", false, "Hasło nie może zawierać znaku apostrofu."},
        {"apostrophe allowed", 1, false, "don't", true, nullptr},
        {"apostrophe allowed, blank", 1, false, "don' t", false, "Hasło nie może zawierać znaku spacji."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Refusal differs by case: a new item disappears from the list, while an existing one
        // keeps its old text.
        for (bool newWord : {true, false}) {
            SCOPED_TRACE(newWord ? "new word" : "changed word");
            m_editor.m_apostrophesAllowed = row.apostrophes;
            m_editor.messages.clear();
            // The edits of the previous round changed only the list, not the table, so filling
            // again brings back the original three words.
            m_editor.FillControls();
            int rowIndex = 0; // "gamma"
            if (newWord) {
                // A new word is an item already appended to the list, here at row 3, before its
                // label is checked.
                List()->addItem(QString());
                rowIndex = List()->count() - 1;
            }
            const CString text = CP1250(row.text);
            // A null text tells the editor that the edit was cancelled, which is different from
            // the empty text of the "empty" row.
            const bool taken = m_editor.OnEndLabelEdit(rowIndex, row.cancelled ? nullptr : &text);
            EXPECT_EQ(taken, row.taken);
            if (row.taken) {
                EXPECT_EQ(List()->count(), newWord ? 4 : 3);
                EXPECT_EQ(List()->item(rowIndex)->text(), QString::fromUtf8(row.text));
            } else if (newWord) {
                EXPECT_EQ(List()->count(), 3); // the refused new word is gone
            } else {
                EXPECT_EQ(List()->item(0)->text(), QString("gamma")); // the old text stays
            }
            if (row.message == nullptr)
                EXPECT_TRUE(m_editor.messages.empty());
            else
                EXPECT_EQ(m_editor.messages, std::vector<CString>{CString(CP1250(row.message))});
        }
    }
}

TEST_F(WordSetEditorTest, AddStartsEditingWithTheNewWordTextAndReturnCommits)
{
    Control<QPushButton>(CWordSetEditorDlg::kIdAdd)->click();
    ASSERT_EQ(List()->count(), 4);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString::fromUtf8("Nowe hasło"));
    // The proposed text is fully selected, so typing replaces it.
    EXPECT_EQ(editor->selectedText(), editor->text());
    // A second word cannot be added while a label is still being edited.
    EXPECT_FALSE(Control<QPushButton>(CWordSetEditorDlg::kIdAdd)->isEnabled());
    editor->setText("omega");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The commit is queued rather than done inside the key event, so the list is only settled
    // after this call.
    Settle();
    ASSERT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->item(3)->text(), QString("omega"));
    EXPECT_TRUE(Control<QPushButton>(CWordSetEditorDlg::kIdAdd)->isEnabled());

    // Insert in the list adds too; leaving the proposed text removes the item quietly.
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(List(), &insert);
    ASSERT_EQ(List()->count(), 5);
    // A new in-place editor belongs to the new item; the pointer from the first edit must not be
    // used again.
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // sendEvent does not take ownership, so the same event object on the stack can be sent again.
    QApplication::sendEvent(editor, &enter);
    Settle();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_TRUE(m_editor.messages.empty());

    m_editor.accept();
    EXPECT_EQ(m_editor.result(), QDialog::Accepted);
    // The list reads gamma, beta, alpha, omega at this point. Accepting stores the words in the
    // table in alphabetical order, whatever their order on screen.
    EXPECT_EQ(Words(m_first), (std::vector<CString>{"alpha", "beta", "gamma", "omega"}));
}

TEST_F(WordSetEditorTest, DeleteAsksAndRemovesTheMarkedWord)
{
    // Row 1 is "beta" in either direction of the three words.
    List()->setCurrentRow(1); // "beta"
    m_editor.answerYes = false;
    m_editor.OnDelete();
    EXPECT_EQ(List()->count(), 3);
    // The question itself is recorded by AskYesNo; answering no must leave the list as it was.
    EXPECT_EQ(m_editor.messages, std::vector<CString>{CString(CP1250("Czy usunąć wybrane hasło z zestawu?"))});
    m_editor.answerYes = true;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The key takes the same path as OnDelete, this time with a yes.
    QApplication::sendEvent(List(), &del);
    ASSERT_EQ(List()->count(), 2);
    // GetListedWords follows the order on screen: with "beta" gone, gamma is at 0 and alpha at 1.
    EXPECT_EQ(m_editor.GetListedWords().GetAt(1), "alpha");
}

TEST_F(WordSetEditorTest, SwitchingSetsKeepsTheTypedWords)
{
    // The text is set on the item directly, so the label checks are not involved. Only the switch
    // below carries it into the table.
    List()->item(0)->setText("zeta");
    Control<QLineEdit>(CWordSetEditorDlg::kIdDescription)->setText("Zmieniony");
    // Before the other set is shown, the words and the description on screen must be stored in the
    // set being left; filling the controls first would lose them.
    m_editor.OnFileChosen(1);
    EXPECT_EQ(m_editor.m_currentPath, m_second);
    EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdLanguage)->text(), QString(" POLSKI    "));
    ASSERT_EQ(List()->count(), 1);
    EXPECT_EQ(Words(m_first), (std::vector<CString>{"alpha", "beta", "zeta"}));
    EXPECT_EQ(m_editor.m_table.FindSet(m_first)->GetDescription(), "Zmieniony");
    m_editor.OnFileChosen(0);
    // "zeta" is the last word of the stored set and therefore the first one in the reversed list.
    EXPECT_EQ(List()->item(0)->text(), QString("zeta"));
}

TEST_F(WordSetEditorTest, OpenReloadsAddsOrRefusesAFile)
{
    // An existing set is read again from its file.
    List()->item(0)->setText("changed");
    // The queue holds one path per expected prompt, so each OnOpen below uses up exactly the path
    // given just before it.
    m_editor.paths = {m_first};
    m_editor.OnOpen();
    EXPECT_EQ(m_editor.titles.back(), CP1250("Podaj nazwę pliku zestawu haseł"));
    // The file wins over the typed text: "changed" must not end up in the set when the file being
    // opened is the current one.
    EXPECT_EQ(Words(m_first), (std::vector<CString>{"alpha", "beta", "gamma"}));

    // A new file joins the table and becomes current.
    const CString third = Path("third.kws");
    WriteSet(third, kPolish, "Trzeci", {"pies", "dom"});
    m_editor.paths = {third};
    m_editor.OnOpen();
    EXPECT_EQ(m_editor.m_currentPath, third);
    EXPECT_EQ(List()->count(), 2);
    // The file list grows with the table, from two entries to three.
    EXPECT_EQ(Control<QComboBox>(CWordSetEditorDlg::kIdFiles)->count(), 3);

    // A file that cannot be read leaves the table as it was.
    m_editor.paths = {Path("missing.kws")};
    m_editor.OnOpen();
    EXPECT_EQ(m_editor.m_table.FindSet(Path("missing.kws")), nullptr);
    // After the failed open the previous set stays current.
    EXPECT_EQ(m_editor.m_currentPath, third);
    // The list was not cleared in this test, so a single message also proves that the two
    // successful opens reported nothing.
    EXPECT_EQ(m_editor.messages, std::vector<CString>{CString(CP1250("Otwarcie pliku zestawu haseł nie powiodło się."))});

    // Cancelling the file dialog changes nothing.
    m_editor.OnOpen();
    // The queue is empty by now, so the prompt returned false and the table keeps its three sets.
    EXPECT_EQ(m_editor.m_table.GetSets().size(), 3u);
}

TEST_F(WordSetEditorTest, NewAsksTheLanguageAndAddsAnEmptySet)
{
    // Selection 0 gives English and 1 Polish; -1, with nothing chosen, falls back to Polish.
    struct Row {
        const char* name;
        int selection;
        int language;
        const char* shown;
    } rows[] = {{"english", 0, kEnglish, " ANGIELSKI    "}, {"polish", 1, kPolish, " POLSKI    "},
                {"no choice", -1, kPolish, " POLSKI    "}};
    int count = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a file name of its own, because a path already in the table would select
        // the existing set instead of adding an empty one.
        const CString path = Path((std::string("new") + std::to_string(count++) + ".kws").c_str());
        m_editor.languageSelection = row.selection;
        m_editor.paths = {path};
        m_editor.OnNew();
        ASSERT_NE(m_editor.m_table.FindSet(path), nullptr);
        EXPECT_EQ(m_editor.m_table.FindSet(path)->GetLanguage(), row.language);
        EXPECT_EQ(m_editor.m_currentPath, path);
        EXPECT_EQ(List()->count(), 0);
        EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdLanguage)->text(), QString(row.shown));
        EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdDescription)->text(),
                  QString::fromUtf8("Nowy zestaw haseł..."));
    }
    EXPECT_EQ(m_editor.titles.back(), CP1250("Podaj nazwę pliku nowego zestawu haseł"));

    // Cancel in the language dialog ends before the file dialog.
    m_editor.languageOk = false;
    // The path is ready in the queue and a prompt would succeed, so the set stays out of the table
    // only because OnNew stops at the language question.
    m_editor.paths = {Path("never.kws")};
    m_editor.OnNew();
    EXPECT_EQ(m_editor.m_table.FindSet(Path("never.kws")), nullptr);

    // An existing path becomes current and keeps its words.
    m_editor.languageOk = true;
    // This assignment also discards the unused "never.kws", which would otherwise be the next
    // answer.
    m_editor.paths = {m_first};
    m_editor.OnNew();
    EXPECT_EQ(m_editor.m_currentPath, m_first);
    // The three words and the old description show that the existing set was not reset to an empty
    // one.
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(Control<QLineEdit>(CWordSetEditorDlg::kIdDescription)->text(), QString("Pierwszy"));
}

TEST_F(WordSetEditorTest, CancelLeavesTheCallersTableAlone)
{
    // This copy plays the caller's table. The checks at the end also show that copying gives
    // independent sets, since the editor's table goes on to gain another one.
    CWordSetTable original = m_editor.m_table;
    m_editor.paths = {Path("other.kws")};
    m_editor.OnNew();
    // Adds an uncommitted word on top of the new set, so that reject has both kinds of change to
    // drop.
    List()->addItem("x");
    m_editor.reject();
    EXPECT_EQ(m_editor.result(), QDialog::Rejected);
    // The opener only takes the table on Accepted; its own copy is untouched.
    EXPECT_EQ(original.GetSets().size(), 2u);
    EXPECT_EQ(original.FindSet(Path("other.kws")), nullptr);
}

TEST(WordSetLanguageDlg, SelectionAndLanguage)
{
    TestApp();
    CWordSetLanguageDlg dialog;
    // -1 means that no language has been chosen yet.
    EXPECT_EQ(dialog.m_selection, -1);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Język zestawu haseł"));
    // The buttons are found by their numbers as object names: 4881 stands for selection 0 and 4882
    // for selection 1.
    dialog.findChild<QAbstractButton*>("4882")->click();
    EXPECT_EQ(dialog.m_selection, 1);
    dialog.findChild<QAbstractButton*>("4881")->click();
    EXPECT_EQ(dialog.m_selection, 0);
    EXPECT_EQ(CWordSetLanguageDlg::LanguageOfSelection(0), 0x20000000);
    EXPECT_EQ(CWordSetLanguageDlg::LanguageOfSelection(1), 0x10000000);
    // Without a choice the result equals that of selection 1, the fallback that the "no choice"
    // row of the previous tests relies on.
    EXPECT_EQ(CWordSetLanguageDlg::LanguageOfSelection(-1), 0x10000000);
}

} // namespace
