// Tests of find and replace in a text pane: wrapping searches, the replace
// loop, the dialog's record and keeping the dialog clear of the match.
#include "FindReplace.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

// Runs CFindReplace without a real text pane or main window. It asks its host for the active edit,
// searches that edit's text from the selection, and then moves the selection or replaces it.
// FakeEdit keeps text and selection as plain members and FakeHost collects the messages, so the
// tests set a state, make one call and read the result. Searches come in directly through FindText
// and ReplaceText, through OnFindReplaceMessage with the dialog's flags, or through the commands
// that open the dialog.
class FakeEdit : public CFindEdit {
public:
    explicit FakeEdit(QString t) : text(std::move(t)) {}
    QString GetText() const override { return text; }
    void GetSel(int& a, int& b) const override
    {
        a = start;
        b = end;
    }
    // Stores the offsets unchecked, so tests must pass positions inside the text.
    void SetSel(int a, int b) override
    {
        start = a;
        end = b;
    }
    void ReplaceSel(const QString& with) override
    {
        text.replace(start, end - start, with);
        // Leaves an empty selection right behind the inserted text. A search that goes on from
        // there does not meet the replacement again.
        start = end = start + static_cast<int>(with.size());
    }
    bool IsReadOnly() const override { return readOnly; }
    QPoint GetSelectionScreenPoint() const override { return point; }

    QString text;
    int start = 0;
    int end = 0;
    bool readOnly = false;
    // Far off the screen, so the point does not lie under a dialog and gives no reason to move it.
    QPoint point{-1000, -1000};
};

class FakeHost : public CFindReplaceHost {
public:
    CFindEdit* GetActiveFindEdit() override { return edit; }
    bool IsBusy() override { return busy; }
    void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
    int GetScreenHeight() override { return 768; }
    QWidget* GetDialogParent() override { return nullptr; }

    // Null means that no text pane is active.
    CFindEdit* edit = nullptr;
    bool busy = false;
    std::vector<QString> messages;
};

struct FindReplaceTest : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        host.edit = &edit;
    }
    FakeEdit edit{"one two one two"};
    FakeHost host;
    // Declared after the host it points to, so it is built later and destroyed earlier. The edit
    // is hooked up only in SetUp, after this constructor has run.
    CFindReplace frame{&host};
};

} // namespace

TEST_F(FindReplaceTest, FindWrapsInBothDirections)
{
    // The words of "one two one two" start at 0, 4, 8 and 12. A downward search starts at the end
    // of the selection: with 0 to 3 selected, "one" is found at 8, not again at 0. A search that
    // fails also reports wrapped, and an empty search text counts as not found.
    struct Row {
        const char* name;
        const char* what;
        int selStart, selEnd;
        BOOL down, matchCase, wholeWord;
        BOOL found;
        int foundAt;
        BOOL wrapped;
    } rows[] = {
        {"down after caret", "two", 0, 0, TRUE, FALSE, FALSE, TRUE, 4, FALSE},
        {"down wraps to the top", "one", 9, 9, TRUE, FALSE, FALSE, TRUE, 0, TRUE},
        {"down from a selected match", "one", 0, 3, TRUE, FALSE, FALSE, TRUE, 8, FALSE},
        {"up from the start wraps to the last", "one", 0, 0, FALSE, FALSE, FALSE, TRUE, 8, TRUE},
        {"up takes the last before the caret", "two", 15, 15, FALSE, FALSE, FALSE, TRUE, 12, FALSE},
        {"match case", "ONE", 0, 0, TRUE, TRUE, FALSE, FALSE, 0, TRUE},
        {"ignore case", "ONE", 1, 1, TRUE, FALSE, FALSE, TRUE, 8, FALSE},
        {"whole word refuses a part", "tw", 0, 0, TRUE, FALSE, TRUE, FALSE, 0, TRUE},
        {"empty text", "", 0, 0, TRUE, FALSE, FALSE, FALSE, 0, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        edit.SetSel(row.selStart, row.selEnd);
        // Neither TRUE nor FALSE, so the check below fails if FindText leaves the value unset.
        BOOL wrapped = 2;
        EXPECT_EQ(frame.FindText(QString::fromLatin1(row.what), row.down, row.matchCase, row.wholeWord, wrapped),
                  row.found);
        EXPECT_EQ(wrapped, row.wrapped);
        if (row.found) {
            EXPECT_EQ(edit.start, row.foundAt);
            EXPECT_EQ(edit.end, row.foundAt + static_cast<int>(std::strlen(row.what)));
        }
        // The text is remembered even when it was not found.
        EXPECT_EQ(frame.GetLastSearch(), QString::fromLatin1(row.what));
    }
}

TEST_F(FindReplaceTest, ReplaceAllDoublingOneLetterReplacesEachOnce)
{
    // The replacement contains the search text, so a loop that searched its own output would not
    // end.
    edit.text = "a b a";
    // The offsets come back as plain numbers. They held "b" before, but in "aa b aa" the same 2 to
    // 3 covers the blank.
    edit.SetSel(2, 3);
    frame.ReplaceText("a", "aa", FALSE, FALSE, TRUE);
    EXPECT_EQ(edit.text, QString("aa b aa"));
    EXPECT_EQ(edit.start, 2); // the saved selection comes back
    EXPECT_EQ(edit.end, 3);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FindReplaceTest, ReplaceOnceDependsOnTheSelection)
{
    edit.SetSel(0, 3); // holds "one"
    // The selection matches, so it is replaced and the next match is selected. The text is now two
    // characters shorter, which puts the second "one" at 6 instead of 8.
    frame.ReplaceText("one", "1", FALSE, FALSE, FALSE);
    EXPECT_EQ(edit.text, QString("1 two one two"));
    EXPECT_EQ(edit.start, 6);
    EXPECT_EQ(edit.end, 9);

    edit.SetSel(2, 5); // holds "two"
    // The selection is another word, so nothing is replaced and the call only moves on to the next
    // match.
    frame.ReplaceText("one", "1", FALSE, FALSE, FALSE);
    EXPECT_EQ(edit.text, QString("1 two one two"));
    EXPECT_EQ(edit.start, 6);
}

TEST_F(FindReplaceTest, NotFoundIsReported)
{
    frame.OnFindReplaceMessage(FR_FINDNEXT | FR_DOWN, "zzz", QString());
    // Replacing all without a single match gives the same kind of message as a failed search, one
    // for each call.
    frame.OnFindReplaceMessage(FR_REPLACEALL, "zzz", "y");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], QString::fromUtf8(kTextNotFound));
    EXPECT_EQ(edit.text, QString("one two one two"));

    host.edit = nullptr; // no text pane: the record is ignored
    frame.OnFindReplaceMessage(FR_FINDNEXT | FR_DOWN, "zzz", QString());
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(FindReplaceTest, CommandsOpenDialogWithSelectionOrLastText)
{
    EXPECT_TRUE(frame.IsFindEnabled());
    EXPECT_TRUE(frame.IsReplaceEnabled());
    edit.readOnly = true;
    EXPECT_TRUE(frame.IsFindEnabled());
    EXPECT_FALSE(frame.IsReplaceEnabled());
    // A busy host blocks the search even though an edit is there.
    host.busy = true;
    EXPECT_FALSE(frame.IsFindEnabled());
    host.busy = false;

    // The selected word "two" becomes the search text of the dialog.
    edit.SetSel(4, 7);
    frame.OnFind();
    ASSERT_NE(frame.GetFindDialog(), nullptr);
    EXPECT_TRUE(frame.GetFindFields()->IsFindOnly());
    EXPECT_EQ(frame.GetFindFields()->GetFindString(), QString("two"));
    EXPECT_EQ(frame.GetFindFields()->GetFlags(), FR_DOWN);

    BOOL wrapped = FALSE;
    frame.FindText("one", TRUE, FALSE, FALSE, wrapped);
    // FindText has just selected a match. Without clearing it, "one" could come from the
    // selection, and the check would not show that the last search text is used.
    edit.SetSel(0, 0);
    frame.OnReplace();
    // The find dialog was still open; after OnReplace the fields belong to a replace dialog.
    EXPECT_FALSE(frame.GetFindFields()->IsFindOnly());
    EXPECT_EQ(frame.GetFindFields()->GetFindString(), QString("one"));
    frame.GetFindDialog()->close(); // ends with the terminating record
    EXPECT_EQ(frame.GetFindDialog(), nullptr);

    host.edit = nullptr;
    frame.OnFind();
    EXPECT_EQ(frame.GetFindDialog(), nullptr);
    EXPECT_FALSE(frame.IsFindEnabled());
}

TEST_F(FindReplaceTest, ReplaceAllWholeWordIgnoringCase)
{
    edit.text = "One tone one";
    frame.OnFindReplaceMessage(FR_REPLACEALL | FR_WHOLEWORD | FR_DOWN, "one", "1");
    EXPECT_EQ(edit.text, QString("1 tone 1"));
    EXPECT_TRUE(host.messages.empty());
}

TEST(ClearOfCaret, MovesUpOrDown)
{
    // A dialog over the point goes above it if it fits, with its top at 350 - 20 - 100 = 230. In
    // the next row 150 - 20 - 200 is negative, so the dialog goes below, at 150 + 40 = 190. With a
    // height of 700 neither place fits into 768 pixels, and there is no result.
    struct Row {
        const char* name;
        QRect dialog;
        QPoint point;
        bool moves;
        int top;
    } rows[] = {
        {"outside", QRect(0, 0, 100, 100), QPoint(200, 50), false, 0},
        {"room above", QRect(0, 300, 100, 100), QPoint(50, 350), true, 230},
        {"room below", QRect(0, 0, 100, 200), QPoint(50, 150), true, 190},
        {"no room", QRect(0, 0, 100, 700), QPoint(50, 600), false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto moved = ClearOfCaret(row.dialog, row.point, 768);
        ASSERT_EQ(moved.has_value(), row.moves);
        if (moved) {
            EXPECT_EQ(moved->top(), row.top);
            // The rectangle must be shifted as a whole; moving only its top edge would change the
            // height.
            EXPECT_EQ(moved->size(), row.dialog.size());
        }
    }
}
