// Tests of the user-dictionary editor: the information line, the entry list,
// adding, changing and removing entries, files and unsaved changes.
#include "UserDictEditorDlg.h"

#include "../lexicons/UserDictFakes.h"
#include "CodePage.h"
#include "UserDictEntryDlg.h"
#include "UserDictionary.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

using namespace userdict_test;

namespace {

// Each question the editor would put to the user is answered at once from a public field, so a
// test scripts the reply before it calls the dialog. Counters and stored values record what was
// asked, for checks afterwards.
class ScriptedHost : public CUserDictEditorHost {
public:
    int AskYesNoCancel(QWidget*, const CString&) override
    {
        ++saveQuestions;
        return saveAnswer;
    }
    bool AskYesNo(QWidget*, const CString&) override { return removeAnswer; }
    bool PromptOpenPath(QWidget*, CString& path) override
    {
        // The path is written even when it is empty. The return value alone tells the caller
        // whether a file was picked, so an empty openPath plays the part of a cancelled prompt.
        path = openPath.c_str();
        return !openPath.empty();
    }
    bool PromptNewPath(QWidget*, CString& path) override
    {
        path = newPath.c_str();
        return !newPath.empty();
    }
    int ChooseDirection(QWidget*) override { return direction; }
    void ShowError(QWidget*, const CString& text) override { errors.push_back(platform::ToUtf8(text.str())); }
    // Hands back nextEntry whatever the caller passed in, and reports it as modified. The index is
    // kept because it tells the two uses apart: -1 when adding, the row number when changing.
    int RunEntryDialog(QWidget*, int, CUserDictionary*, int index, CUserDictEntry& entry, bool& modified) override
    {
        lastIndex = index;
        entry = nextEntry;
        modified = true;
        return entryResult;
    }

    // With this default, a question about unsaved changes that a test did not plan for counts as
    // Cancel and does not save.
    int saveAnswer = kCancel;
    int saveQuestions = 0;
    bool removeAnswer = true;
    std::string openPath, newPath;
    int direction = 0;
    CUserDictEntry nextEntry;
    int entryResult = 1;
    // Neither -1 nor a row number, so a check of lastIndex cannot pass unless the entry dialog was
    // really run.
    int lastIndex = -99;
    std::vector<std::string> errors;
};

class UserDictEditorTest : public UserDictFixture {
protected:
    // Puts the four header lines before the entries: signature, direction, description and a blank
    // line. The description "opis" is what the editor later returns from GetDescription.
    std::string WriteDictionary(const std::string& name, const std::vector<std::string>& entries)
    {
        std::vector<std::string> lines = {"//DV3UserDictionary ver.2.0", "//EngPol", "//opis", ""};
        lines.insert(lines.end(), entries.begin(), entries.end());
        return WriteLines(name, lines);
    }
    // Starts the dialog without a window. The paths and the selected index must be in place before
    // OnInitDialog, which works from them.
    void Open(CUserDictEditorDlg& dlg, const std::vector<std::string>& paths, int index = 0)
    {
        for (const std::string& p : paths)
            dlg.m_paths.Add(p.c_str());
        dlg.m_selectedIndex = index;
        dlg.OnInitDialog();
    }
    // The dialogs keep a pointer to this host. They are locals of the test bodies, so they are
    // destroyed before the fixture and its host.
    ScriptedHost host;
};

// The noun form follows the count: 1 gives "hasło", 3 gives "hasła", while 0 and 5 give "haseł".
// 22 is expected to read like 5 and not like 3, so the last digit alone does not choose the form.
TEST_F(UserDictEditorTest, InformationLineCountsHeadwords)
{
    struct Row {
        const char* name;
        int direction;
        int count;
        const char* expected;
    };
    const Row rows[] = {
        {"one", kUserDictEngPol, 1, "Słownik angielsko - polski, 1 hasło"},
        {"three", kUserDictEngPol, 3, "Słownik angielsko - polski, 3 hasła"},
        {"none", kUserDictEngPol, 0, "Słownik angielsko - polski, 0 haseł"},
        {"five", kUserDictPolEng, 5, "Słownik polsko - angielski, 5 haseł"},
        {"twenty-two", kUserDictEngPol, 22, "Słownik angielsko - polski, 22 haseł"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::ToUtf8(CUserDictEditorDlg::FormatInformation(row.direction, row.count).str()),
                  row.expected);
    }
}

// Index 0 points at nothing when the path list is empty. Controls that need a dictionary are
// disabled, but New stays enabled so that one can still be created.
TEST_F(UserDictEditorTest, EmptyPathListShowsNoDictionary)
{
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {}, 0);
    EXPECT_EQ(dlg.GetDictionary(), nullptr);
    for (int control : {CUserDictEditorDlg::kFileList, CUserDictEditorDlg::kDescription,
                        CUserDictEditorDlg::kEntryList, CUserDictEditorDlg::kAddButton,
                        CUserDictEditorDlg::kModifyButton, CUserDictEditorDlg::kRemoveButton}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(dlg.IsEnabled(control));
    }
    EXPECT_TRUE(dlg.IsEnabled(CUserDictEditorDlg::kNewButton));
    EXPECT_EQ(dlg.GetCloseText(), CString("Za&mknij"));
}

TEST_F(UserDictEditorTest, RowsAndHeadwordCount)
{
    // Four rows give three headwords: the two "run" verbs count once, "run" as a noun counts
    // separately, and "table" is the third.
    std::string path = WriteDictionary("a.dvu", {"run[PART=VERB] _ biec", "run[PART=VERB] _ biegać", "run[PART=NOUN0] _ bieg",
                                                 "table _ stół"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {path});
    ASSERT_NE(dlg.GetDictionary(), nullptr);
    ASSERT_EQ(dlg.GetRows().size(), 4u);
    EXPECT_EQ(platform::ToUtf8(dlg.GetInformation().str()), "Słownik angielsko - polski, 3 hasła");
    EXPECT_EQ(dlg.GetRows()[3][0], CString("table"));
    // "table" has no PART tag and no profile, so both columns show their fallback texts.
    EXPECT_EQ(platform::ToUtf8(dlg.GetRows()[3][2].str()), "nieokreślona");
    EXPECT_EQ(dlg.GetRows()[3][3], CString("bez profilu"));
    EXPECT_EQ(dlg.GetSelectedIndex(), 0);
    EXPECT_FALSE(dlg.IsModified());
    EXPECT_EQ(dlg.GetDescription(), CString("opis"));
}

// Rows are kept in order, so an entry's index can change when it is added or edited, and the
// selection must follow the entry. "house" lands between "apple" and "zebra", at row 1.
TEST_F(UserDictEditorTest, AddedAndChangedEntriesAreSelected)
{
    std::string path = WriteDictionary("a.dvu", {"apple _ jabłko", "zebra _ zebra"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {path});
    host.nextEntry = CUserDictEntry("house", "dom", -1, 5);
    dlg.OnAdd();
    EXPECT_EQ(host.lastIndex, -1);
    EXPECT_EQ(dlg.GetSelectedIndex(), 1);
    EXPECT_EQ(dlg.GetRows()[1][3], CString("Techniczny"));
    EXPECT_TRUE(dlg.IsModified());
    // The star in the group text and the switch of the close button from "Za&mknij" to "&Anuluj"
    // both signal unsaved changes.
    EXPECT_EQ(dlg.GetGroupText(), CString(CP1250("Słownik")) + " *");
    EXPECT_EQ(dlg.GetCloseText(), CString("&Anuluj"));

    // Adding left row 1 selected, so row 0 is chosen explicitly to make "apple" the entry that
    // changes. Once it becomes "yacht" the order is house, yacht, zebra, and the selection moves
    // to 1.
    dlg.SelectRow(0);
    host.nextEntry = CUserDictEntry("yacht", "jacht", -1, 7);
    dlg.OnModify();
    EXPECT_EQ(host.lastIndex, 0);
    EXPECT_EQ(dlg.GetRows()[0][0], CString("house"));
    EXPECT_EQ(dlg.GetRows()[1][0], CString("yacht"));
    EXPECT_EQ(dlg.GetSelectedIndex(), 1);
    EXPECT_EQ(dlg.FindRow(host.nextEntry), 1);
}

TEST_F(UserDictEditorTest, RemovingRows)
{
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        int row;
        int expectedSelection;
        bool modifyEnabled;
    };
    // The selection keeps its row number, limited to the new last row. Removing row 2 of three
    // leaves rows 0 and 1, so 1 is selected; removing row 1 keeps 1, which now holds "c"; removing
    // the only row gives -1.
    const Row rows[] = {
        {"last row selects new last", {"a _ x", "b _ y", "c _ z"}, 2, 1, true},
        {"middle row keeps row number", {"a _ x", "b _ y", "c _ z"}, 1, 1, true},
        {"only row leaves nothing", {"a _ x"}, 0, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = WriteDictionary("r.dvu", row.entries);
        CUserDictEditorDlg dlg(nullptr, &host);
        Open(dlg, {path});
        dlg.SelectRow(row.row);
        // The host's removeAnswer is true by default, so the confirmation passes and the row goes.
        dlg.OnRemove();
        EXPECT_EQ(dlg.GetRows().size(), row.entries.size() - 1);
        EXPECT_EQ(dlg.GetSelectedIndex(), row.expectedSelection);
        EXPECT_EQ(dlg.IsEnabled(CUserDictEditorDlg::kModifyButton), row.modifyEnabled);
        EXPECT_EQ(dlg.IsEnabled(CUserDictEditorDlg::kRemoveButton), row.modifyEnabled);
        EXPECT_EQ(dlg.IsMenuCommandEnabled(CUserDictEditorDlg::kMenuRemove), row.modifyEnabled);
        EXPECT_TRUE(dlg.IsMenuCommandEnabled(CUserDictEditorDlg::kMenuAdd));
    }
}

TEST_F(UserDictEditorTest, RemoveAskedNoKeepsEntries)
{
    std::string path = WriteDictionary("a.dvu", {"a _ x"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {path});
    host.removeAnswer = false;
    // The Delete key leads to the same question as the remove command, and a No must leave both
    // the rows and the modified state alone.
    dlg.OnListKey(CUserDictEditorDlg::kKeyDelete);
    EXPECT_EQ(dlg.GetRows().size(), 1u);
    EXPECT_FALSE(dlg.IsModified());
}

TEST_F(UserDictEditorTest, OtherFileWithUnsavedChangesAsksFirst)
{
    std::string first = WriteDictionary("a.dvu", {"a _ x"});
    std::string second = WriteDictionary("b.dvu", {"b _ y", "c _ z"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {first, second});
    dlg.OnDescriptionChanged("nowy opis");
    host.saveAnswer = CUserDictEditorHost::kCancel;
    // Cancel must keep the first file selected and loaded. The row counts tell the files apart:
    // one row in the first, two in the second.
    dlg.OnSelectFile(1);
    EXPECT_EQ(host.saveQuestions, 1);
    EXPECT_EQ(dlg.GetFileSelection(), 0);
    EXPECT_EQ(dlg.GetRows().size(), 1u);

    host.saveAnswer = CUserDictEditorHost::kYes;
    dlg.OnSelectFile(1);
    EXPECT_EQ(dlg.GetFileSelection(), 1);
    EXPECT_EQ(dlg.GetRows().size(), 2u);
    // Answering Yes writes the old file before the switch, so the new description is already on
    // disk in its "//" header line.
    EXPECT_NE(ReadFile(first).find("//nowy opis"), std::string::npos);
}

TEST_F(UserDictEditorTest, OpenAndNewFiles)
{
    std::string first = WriteDictionary("a.dvu", {"a _ x"});
    std::string other = WriteDictionary("o.dvu", {"o _ p"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {first});

    // Opening a path that is already listed adds no second item.
    host.openPath = first;
    dlg.OnOpen();
    EXPECT_EQ(dlg.GetFileList().size(), 1u);
    host.openPath = other;
    dlg.OnOpen();
    EXPECT_EQ(dlg.GetFileList().size(), 2u);
    EXPECT_EQ(dlg.GetFileSelection(), 1);
    // An opened file joins the visible list but not m_paths, which still holds one path. A new
    // file joins both: m_paths grows to 2 while the selection is 2, the third item in the list.
    EXPECT_EQ(dlg.m_paths.GetSize(), 1);

    host.direction = 1;
    host.newPath = PathOf("n.dvu");
    dlg.OnNew();
    EXPECT_EQ(dlg.m_paths.GetSize(), 2);
    EXPECT_EQ(dlg.GetFileSelection(), 2);
    ASSERT_NE(dlg.GetDictionary(), nullptr);
    EXPECT_EQ(dlg.GetDictionary()->GetSourceLanguage(), kPolish);
    EXPECT_EQ(platform::ToUtf8(dlg.GetDescription().str()), "Nowy słownik...");
    EXPECT_EQ(dlg.GetRows().size(), 0u);
    EXPECT_FALSE(dlg.IsEnabled(CUserDictEditorDlg::kModifyButton));
}

TEST_F(UserDictEditorTest, CloseAndColumns)
{
    std::string path = WriteDictionary("a.dvu", {"a _ x"});
    CUserDictEditorDlg dlg(nullptr, &host);
    Open(dlg, {path});
    dlg.OnDescriptionChanged("zmiana");
    host.saveAnswer = CUserDictEditorHost::kCancel;
    dlg.OnClose();
    EXPECT_EQ(dlg.GetResult(), 0);
    // No closes with result 1, releases the dictionary and leaves the file as it was, whereas
    // Cancel above kept the result at 0.
    host.saveAnswer = CUserDictEditorHost::kNo;
    dlg.OnClose();
    EXPECT_EQ(dlg.GetResult(), 1);
    EXPECT_EQ(dlg.GetDictionary(), nullptr);
    EXPECT_EQ(ReadFile(path).find("zmiana"), std::string::npos);
    // A third of 601 is 200 and a sixth is 100, both rounded down. The last column gets 101,
    // taking the odd pixel.
    auto widths = CUserDictEditorDlg::ColumnWidths(601);
    EXPECT_EQ(widths[0], 200);
    EXPECT_EQ(widths[2], 100);
    EXPECT_EQ(widths[3], 101);
}

TEST_F(UserDictEditorTest, SaveFailureIsShownAndKeepsTheChanges)
{
    struct Row {
        const char* name;
        bool removeFolder;        // the file's folder is gone when saving
        const char* firstLine;    // of the file as written
        const char* message;      // beginning of the message shown
    };
    const Row rows[] = {
        {"folder gone", true, "//DV3UserDictionary ver.2.0", "Nie można zapisać słownika użytkownika"},
        {"file not read", false, "//SomethingElse", "Słownik"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The host is shared by both rows of the table, so old messages must go before the check
        // for exactly one error.
        host.errors.clear();
        std::filesystem::create_directories(dir / "sub");
        const std::string path = WriteLines("sub/a.dvu", {row.firstLine, "//EngPol", "//opis", "", "a _ x"});
        const std::string before = ReadFile(path);
        CUserDictEditorDlg dlg(nullptr, &host);
        Open(dlg, {path});
        dlg.OnDescriptionChanged("zmiana");
        // The folder goes only after the file has been loaded, so the failure comes from writing
        // and not from reading.
        if (row.removeFolder)
            std::filesystem::remove_all(dir / "sub");
        EXPECT_FALSE(dlg.OnSave());
        ASSERT_EQ(host.errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the expected text.
        EXPECT_EQ(host.errors[0].rfind(row.message, 0), 0u) << host.errors[0];
        // A failed write says why, as the document's save does.
        if (row.removeFolder)
            EXPECT_NE(host.errors[0].find(std::strerror(ENOENT)), std::string::npos) << host.errors[0];
        EXPECT_TRUE(dlg.IsModified());
        EXPECT_EQ(platform::ToUtf8(dlg.GetGroupText().str()), "Słownik *");
        // Closing asks again and, answered Yes, stays open with the changes.
        host.saveAnswer = CUserDictEditorHost::kYes;
        dlg.OnClose();
        EXPECT_EQ(dlg.GetResult(), 0);
        EXPECT_TRUE(dlg.IsModified());
        // With the folder gone there is no file to compare. In the other case the unrecognised
        // file must keep its exact contents.
        if (!row.removeFolder)
            EXPECT_EQ(ReadFile(path), before);
        std::filesystem::remove_all(dir / "sub");
    }
}

TEST_F(UserDictEditorTest, CommandsActOnTheRowTheKeyboardMovedTo)
{
    // Qt needs an application object before the first widget is created.
    TestApp();
    const std::string path = WriteDictionary("a.dvu", {"a _ x", "b _ y", "c _ z"});
    CUserDictEditorDlg dlg(nullptr, &host);
    dlg.m_paths.Add(path.c_str());
    std::unique_ptr<QDialog> window = dlg.CreateWindow();
    window->show();
    auto* list = window->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_EQ(dlg.GetSelectedIndex(), 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers at once, so the current row has moved from 0 to 1 before Delete is sent.
    // That removes "b"; a command still tied to row 0 would have removed "a".
    QApplication::sendEvent(list, &down);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(list, &del);
    ASSERT_EQ(dlg.GetRows().size(), 2u);
    EXPECT_EQ(dlg.GetRows()[0][0], CString("a"));
    EXPECT_EQ(dlg.GetRows()[1][0], CString("c"));
}

TEST_F(UserDictEditorTest, WindowOpensAndCloses)
{
    TestApp();
    std::string path = WriteDictionary("a.dvu", {"a _ x", "b _ y"});
    CUserDictEditorDlg dlg(nullptr, &host);
    dlg.m_paths.Add(path.c_str());
    // DoModal blocks until the window closes, so the close is queued beforehand and runs once the
    // modal event loop starts.
    QTimer::singleShot(0, [] {
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    });
    // Closing the window itself gives 2, not the 1 that OnClose sets. The rows can still be read
    // afterwards, though the dictionary has been released.
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_EQ(dlg.GetRows().size(), 2u);
    EXPECT_EQ(dlg.GetDictionary(), nullptr);
}

}  // namespace
