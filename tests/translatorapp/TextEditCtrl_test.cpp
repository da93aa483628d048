// Tests of the text panes' rich edit: the notification switch, program
// edits, text ranges, right-click caret placement, the first-key overwrite
// synchronisation, formats, RTF transfer and the messages it sends.
#include "TextEditCtrl.h"

#include "CodePage.h"
#include "FindReplace.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Records what the pane reports. The overrides keep only the message number and a count of
// selection changes, because the tests ask whether and how often something was sent, not with
// which arguments.
struct FakeHost : CTextEditHost {
    std::vector<UINT> messages;
    int selChanges = 0;
    bool polish = false;
    LRESULT OnEditMessage(CTextEditCtrl*, UINT message, WPARAM, LPARAM) override
    {
        messages.push_back(message);
        return 0;
    }
    void OnEditSelChange(CTextEditCtrl*, const CHARRANGE&) override { ++selChanges; }
    bool IsPolishText() const override { return polish; }
    int Count(UINT message) const { return static_cast<int>(std::count(messages.begin(), messages.end(), message)); }
};

// overwrite, speaking and paused are set by a test and read by the pane; messages, stopped and the
// reading position are written by the pane and checked by the test.
struct FakeFrame : CTextEditFrame {
    std::vector<UINT> messages;
    bool overwrite = false;
    CTextEditCtrl* speaking = nullptr;
    bool paused = false;
    bool stopped = false;
    // A value of -1 means that no reading position was handed over.
    int readStart = -1, readEnd = -1;
    LRESULT SendMessage(UINT message, WPARAM, LPARAM) override
    {
        messages.push_back(message);
        return 0;
    }
    bool IsOverwriteMode() const override { return overwrite; }
    CTextEditCtrl* GetSpeakingEdit() const override { return speaking; }
    bool IsSpeechPaused() const override { return paused; }
    void SetReadingPosition(int start, int end) override { readStart = start, readEnd = end; }
    void StopSpeech() override { stopped = true; }
};

// The mask each fixture pane starts with; tests compare against it to see that a temporary
// switch-off was undone.
constexpr DWORD kPaneMask = ENM_CHANGE | ENM_SELCHANGE | ENM_MOUSEEVENTS;

class TextEditCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the control is made, since a widget needs a QApplication; this is
        // also why edit is a pointer and not a plain member.
        TestApp();
        edit = std::make_unique<CTextEditCtrl>(nullptr, &host, &frame);
        edit->resize(300, 200);
        edit->SetEventMask(kPaneMask);
    }
    // Needed by tests that turn characters into pixels or scroll, because the layout is settled
    // only once the pane is shown and its events are processed.
    void Show()
    {
        edit->show();
        QApplication::processEvents();
    }
    FakeHost host;
    FakeFrame frame;
    // Declared last so that it is destroyed first, while the host and frame it points to still
    // exist.
    std::unique_ptr<CTextEditCtrl> edit;
};

TEST_F(TextEditCtrlTest, EnableEventsNestsAndRestoresTheMask)
{
    // EnableEvents returns the state it found. It does not count: after two calls with FALSE a
    // single TRUE brings the mask back, so a caller that may be nested must pass the returned
    // value back instead of TRUE.
    EXPECT_EQ(edit->EnableEvents(FALSE), TRUE);
    EXPECT_EQ(edit->GetEventMask(), 0u);
    EXPECT_EQ(edit->EnableEvents(FALSE), FALSE);
    EXPECT_EQ(edit->GetEventMask(), 0u);
    EXPECT_EQ(edit->EnableEvents(TRUE), FALSE);
    EXPECT_EQ(edit->GetEventMask(), kPaneMask);
    EXPECT_EQ(edit->EnableEvents(TRUE), TRUE);
    EXPECT_EQ(edit->GetEventMask(), kPaneMask);
}

TEST_F(TextEditCtrlTest, SetEventMaskReturnsThePreviousMask)
{
    EXPECT_EQ(edit->SetEventMask(ENM_CHANGE | ENM_KEYEVENTS), kPaneMask);
    EXPECT_EQ(edit->GetSavedEventMask(), ENM_CHANGE | ENM_KEYEVENTS);
}

TEST_F(TextEditCtrlTest, ProgramEditsAreSilentAndUserEditsReported)
{
    // Filling the pane with events off and then clearing the records keeps the preparation out of
    // the counts below.
    edit->EnableEvents(FALSE);
    edit->SetWindowText("Ala ma kota");
    edit->EnableEvents(TRUE);
    host.messages.clear();
    host.selChanges = 0;

    // In "Ala ma kota" the range 4 to 6 is "ma"; the end position is not included.
    edit->ReplaceRange({4, 6}, "miala");
    EXPECT_EQ(edit->GetWindowText(), CString("Ala miala kota"));
    EXPECT_EQ(host.Count(WM_EDIT_CHANGED), 0);
    EXPECT_EQ(host.selChanges, 0);
    EXPECT_EQ(edit->AreEventsEnabled(), TRUE);
    EXPECT_FALSE(edit->CanUndo()) << "a program edit is not undoable";

    edit->SetSel(0, 0);
    edit->SendKey(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(edit->GetWindowText(), CString("xAla miala kota"));
    // A lower bound, because one key may cause more than one notification.
    EXPECT_GE(host.Count(WM_EDIT_CHANGED), 1);
    EXPECT_GE(host.selChanges, 1);
}

TEST_F(TextEditCtrlTest, ReplaceRangeKeepsNotificationsOffWhenTheyWereOff)
{
    edit->SetWindowText("abc");
    const BOOL before = edit->EnableEvents(FALSE);
    edit->ReplaceRange({0, 1}, "X");
    // ReplaceRange must restore the state it found; turning events on at its end would break a
    // caller that had switched them off for a longer run of edits.
    EXPECT_EQ(edit->AreEventsEnabled(), FALSE);
    edit->EnableEvents(before);
    EXPECT_EQ(edit->GetEventMask(), kPaneMask);
}

TEST_F(TextEditCtrlTest, TextRanges)
{
    // The \r\n takes a single position, so "gęślą" starts at 7 and the whole text is 6 + 1 + 5 =
    // 12 long. Ranges return the break as a lone \r.
    edit->SetWindowText(CString(CP1250("Zażółć\r\ngęślą")));
    struct Row {
        const char* name;
        LONG start, end;
        const char* utf8;
    } rows[] = {
        {"whole text with end -1", 0, -1, "Zażółć\rgęślą"},
        {"from the middle to the end", 7, -1, "gęślą"},
        {"inside", 2, 5, "żół"},
        {"across the paragraph end", 5, 8, "ć\rg"},
        {"end past the text", 10, 1000, "lą"},
        {"empty", 3, 3, ""},
        {"from the paragraph end", 6, 8, "\rg"},
        {"up to the paragraph end", 0, 6, "Zażółć"},
        {"the paragraph end alone", 6, 7, "\r"},
        {"start past the end", 8, 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(edit->GetTextRange(row.start, row.end), CString(CP1250(row.utf8)));
        EXPECT_EQ(edit->GetText(row.start, row.end), CString(CP1250(row.utf8)));
    }
    // Empty paragraphs between others, read across and from inside.
    edit->SetWindowText("a\r\n\r\n\r\nbc");
    EXPECT_EQ(edit->GetTextRange(0, -1), CString("a\r\r\rbc"));
    // The text reads a, three breaks, b, c; positions 2 to 5 cover the second and third break and
    // the b.
    EXPECT_EQ(edit->GetTextRange(2, 5), CString("\r\rb"));
    // Set back because the length and selection checks below are about the first text.
    edit->SetWindowText(CString(CP1250("Zażółć\r\ngęślą")));
    EXPECT_EQ(edit->GetTextLength(), 12);
    edit->SetSel(2, 4);
    EXPECT_EQ(edit->GetSelectedText(), CString(CP1250("żó")));
}

// Positions count the bytes of the engine text, where a character the code
// page lacks is a mark of several bytes; they stay right through edits
// anywhere in the text, also edits that split or join a surrogate pair.
TEST_F(TextEditCtrlTest, PositionsCountEngineBytesThroughEdits)
{
    edit->SetWindowText(platform::FromUtf8("Muñoz 😀 ok").c_str());
    const CString muno = platform::FromUtf8("Muño").c_str();
    EXPECT_EQ(edit->GetTextRange(0, muno.GetLength()), muno);
    // The length of the converted prefix is used as the position, so the one byte after it must be
    // the z, however many bytes the ñ took.
    edit->SetSel(muno.GetLength(), muno.GetLength() + 1);
    EXPECT_EQ(edit->GetSelectedText(), CString("z"));

    // Edits as a user or a translation makes them, each checked against the
    // text converted afresh.
    struct Edit {
        const char* name;
        int at, remove;  // Qt positions
        const char* insert;
    } edits[] = {
        {"insert before the wide letters", 0, 0, "Zoë "},
        {"insert between them", 7, 0, "東京"},
        {"remove one", 1, 1, ""},
        {"insert an emoji at the end", -1, 0, "🎉"},
        {"replace across a pair", 9, 3, "πx"},
        {"add a paragraph", -1, 0, "\nпривет"},
        {"remove half a pair's neighbourhood", 2, 4, ""},
    };
    // The edits build on one another. Before the fifth the text is "Zë Muñ東京oz 😀 ok🎉", so its
    // range 9 to 12 ends between the two halves of the first emoji.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        QTextCursor c(edit->document());
        // characterCount includes the closing paragraph mark, which is not a position a user can
        // edit behind.
        const int length = edit->document()->characterCount() - 1;
        const int at = e.at < 0 ? length : std::min(e.at, length);
        c.setPosition(at);
        // Keeping the anchor selects the range, and insertText then replaces it; an empty insert
        // is a plain removal. The end is clamped so that a long removal stops at the end of the
        // text.
        c.setPosition(std::min(at + e.remove, length), QTextCursor::KeepAnchor);
        c.insertText(QString::fromUtf8(e.insert));
        const QString text = edit->document()->toPlainText();
        EXPECT_EQ(edit->GetTextLength(), static_cast<LONG>(platform::FromUtf16(text.toStdU16String()).size()));
        // Checks each position up to and including the end of the text, in both directions,
        // because a stale position after an edit could show up far from the place of the edit.
        for (int p = 0; p <= text.size(); ++p) {
            if (p > 0 && p < text.size() && text[p - 1].isHighSurrogate())
                continue;  // no position between the halves of a pair
            const LONG bytes = static_cast<LONG>(platform::FromUtf16(text.left(p).toStdU16String()).size());
            EXPECT_EQ(edit->EngineFromPane(p), bytes) << p;
            EXPECT_EQ(edit->PaneFromEngine(bytes), p) << p;
        }
    }
}

TEST_F(TextEditCtrlTest, RightClickKeepsASelectionItFallsIn)
{
    edit->SetWindowText("alpha beta gamma delta");
    Show();
    struct Row {
        const char* name;
        LONG clickAt;
        LONG start, end; // selection after the click
    } rows[] = {
        {"inside the selection", 8, 6, 10},
        {"outside the selection", 17, 17, 17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        edit->EnableEvents(FALSE);
        edit->SetSel(6, 10);
        edit->EnableEvents(TRUE);
        host.messages.clear();
        host.selChanges = 0;
        // The small offset moves the point from the character's left edge to inside it, so the hit
        // test does not land on its neighbour.
        const QPoint p = edit->PosFromChar(row.clickAt) + QPoint(1, 3);
        edit->SendMouseDown(Qt::RightButton, p);
        LONG s = 0, e = 0;
        edit->GetSel(s, e);
        EXPECT_EQ(s, row.start);
        EXPECT_EQ(e, row.end);
        // Moving the caret for a right click counts as a program action, so the host hears nothing
        // of it and the mask must be back afterwards.
        EXPECT_EQ(host.selChanges, 0);
        EXPECT_EQ(host.Count(WM_EDIT_CHANGED), 0);
        EXPECT_EQ(edit->GetEventMask(), kPaneMask);
        EXPECT_FALSE(edit->IsSelectionHidden());
        edit->SendMouseUp(Qt::RightButton, p);
        EXPECT_EQ(host.Count(WM_RBUTTONUP), 1) << "the host shows its menu";
    }
}

TEST_F(TextEditCtrlTest, LeftButtonDownIsReportedToTheHost)
{
    edit->SetWindowText("text");
    Show();
    edit->SendMouseDown(Qt::LeftButton, QPoint(5, 5));
    edit->SendMouseUp(Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(host.Count(WM_LBUTTONDOWN), 1);
}

TEST_F(TextEditCtrlTest, FocusChangesAreReportedToTheHost)
{
    QFocusEvent in(QEvent::FocusIn);
    // Sending the events directly makes the test independent of whether the window system gives
    // the pane the focus. sendEvent does not take ownership, so events on the stack are fine.
    QApplication::sendEvent(edit.get(), &in);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit.get(), &out);
    EXPECT_EQ(host.Count(WM_EDIT_SETFOCUS), 1);
    EXPECT_EQ(host.Count(WM_EDIT_KILLFOCUS), 1);
}

TEST_F(TextEditCtrlTest, FirstKeyTakesTheFramesOverwriteMode)
{
    struct Row {
        const char* name;
        bool frameOverwrite; // after the frame saw the key
        int key;
        bool paneOverwrite;
    } rows[] = {
        {"letter in overwrite mode", true, Qt::Key_A, true},
        {"letter in insert mode", false, Qt::Key_A, false},
        {"Insert turning the frame to insert", false, Qt::Key_Insert, false},
        {"Insert turning the frame to overwrite", true, Qt::Key_Insert, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first-key state is used up by one key, so each row needs a pane of its own.
        CTextEditCtrl pane(nullptr, &host, &frame);
        frame.overwrite = row.frameOverwrite;
        EXPECT_EQ(pane.IsFirstKeyPending(), TRUE);
        pane.SendKey(row.key, Qt::NoModifier, row.key == Qt::Key_A ? "a" : "");
        EXPECT_EQ(pane.IsFirstKeyPending(), FALSE);
        // The pane copies the frame's mode, also for the Insert key. The frame has already handled
        // that key, so toggling here would leave the two in opposite modes.
        EXPECT_EQ(pane.overwriteMode(), row.paneOverwrite);
    }
}

TEST_F(TextEditCtrlTest, FirstLetterOverwritesInOverwriteMode)
{
    frame.overwrite = true;
    edit->SetWindowText("abc");
    edit->SetSel(0, 0);
    // The mode has to be taken over before the key is processed; otherwise the first letter would
    // be inserted and give "xabc".
    edit->SendKey(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(edit->GetWindowText(), CString("xbc"));
}

TEST_F(TextEditCtrlTest, ShiftedFirstKeyDoesNotPaste)
{
    QApplication::clipboard()->setText("PASTED");
    frame.overwrite = true;
    edit->SetWindowText("abc");
    edit->SetSel(3, 3);
    // Switching the mode through an Insert key press that kept the Shift would be Shift+Insert, a
    // paste shortcut. The clipboard text would then turn up in the pane. The caret is at the end,
    // so the letter is appended even in overwrite mode.
    edit->SendKey(Qt::Key_D, Qt::ShiftModifier, "D");
    EXPECT_EQ(edit->GetWindowText(), CString("abcD"));
}

TEST_F(TextEditCtrlTest, KeyStopsAPausedReadingOfThisPane)
{
    edit->SetWindowText("read this");
    edit->SetReadOnly(TRUE);
    edit->SetSel(2, 4);
    frame.speaking = edit.get();
    frame.paused = true;
    edit->SendKey(Qt::Key_Right);
    EXPECT_TRUE(frame.stopped);
    // The selection 2 to 4 reaches the frame as 3 and 5, each end one higher.
    EXPECT_EQ(frame.readStart, 3);
    EXPECT_EQ(frame.readEnd, 5);
    // The key also lifts the read-only state, so the pane can be edited again.
    EXPECT_EQ(edit->GetReadOnly(), FALSE);
}

TEST_F(TextEditCtrlTest, KeyLeavesAReadingOfAnotherPane)
{
    CTextEditCtrl other;
    // The reading is paused here too, so only the pane being spoken differs from the case before.
    frame.speaking = &other;
    frame.paused = true;
    edit->SendKey(Qt::Key_Right);
    EXPECT_FALSE(frame.stopped);
}

TEST_F(TextEditCtrlTest, DefaultCharFormat)
{
    CHARFORMAT cf;
    CTextEditCtrl::GetDefaultCharFormat(cf, IDS_DEFAULT_FACE);
    EXPECT_EQ(cf.cbSize, 60u);
    EXPECT_EQ(cf.dwMask, 0xF000001Fu);
    EXPECT_EQ(cf.dwEffects, CFE_AUTOCOLOR);
    // Heights are in twentieths of a point, so 240 is 12 points.
    EXPECT_EQ(cf.yHeight, 240);
    EXPECT_EQ(cf.bCharSet, 0);
    EXPECT_STREQ(cf.szFaceName, "Times New Roman");
    CHARFORMAT def;
    edit->GetDefaultCharFormat(def);
    EXPECT_STREQ(def.szFaceName, "Times New Roman");
    EXPECT_EQ(def.yHeight, 240);
}

TEST_F(TextEditCtrlTest, PolishCharacterSetOnlyOnPolishPanes)
{
    struct Row {
        const char* name;
        bool polishPane;
        BOOL force;
        BYTE charSet;
    } rows[] = {
        {"Polish pane, forced", true, TRUE, EASTEUROPE_CHARSET},
        {"English pane, forced", false, TRUE, 0},
        {"Polish pane, not forced", true, FALSE, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.polish = row.polishPane;
        edit->SetWindowText("word");
        edit->SetSel(0, 4);
        CHARFORMAT cf = edit->GetSelectionFormat();
        cf.dwMask |= CFM_CHARSET;
        // The character set is cleared explicitly, so an East European value in the result can
        // come only from SetSelectionFormat. It takes both a Polish pane and force to get it.
        cf.bCharSet = 0;
        edit->SetSelectionFormat(cf, row.force);
        EXPECT_EQ(edit->GetSelectionFormat().bCharSet, row.charSet);
    }
}

TEST_F(TextEditCtrlTest, SelectionEffectsKeepStrikeout)
{
    edit->SetWindowText("word");
    edit->SetSel(0, 4);
    CHARFORMAT strike;
    strike.dwMask = CFM_STRIKEOUT;
    strike.dwEffects = CFE_STRIKEOUT;
    edit->SetSelectionCharFormat(strike);
    // The argument names bold alone, and strikeout has to survive although it is not in it.
    edit->SetSelectionEffects(CFE_BOLD);
    const CHARFORMAT cf = edit->GetSelectionFormat();
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_TRUE(cf.dwEffects & CFE_STRIKEOUT);
    EXPECT_FALSE(cf.dwEffects & CFE_ITALIC);
}

TEST_F(TextEditCtrlTest, SelectionFormatMaskDropsMixedAttributes)
{
    edit->SetWindowText("ab");
    edit->SetSel(0, 1);
    edit->SetSelectionEffects(CFE_BOLD);
    edit->SetSel(0, 2);
    const CHARFORMAT cf = edit->GetSelectionFormat();
    // One letter is bold and the other is not, so the mask drops the bold bit: its value in
    // dwEffects would describe only part of the selection. Italic is off in both letters, so its
    // bit stays valid.
    EXPECT_FALSE(cf.dwMask & CFM_BOLD);
    EXPECT_TRUE(cf.dwMask & CFM_ITALIC);
}

TEST_F(TextEditCtrlTest, FontCommandAppliesTheDialogsFormat)
{
    edit->SetWindowText("word");
    edit->SetSel(0, 4);
    CTextEditCtrl::SetFontDialog([](QWidget*, CHARFORMAT& cf) {
        EXPECT_TRUE(cf.dwMask & CFM_COLOR);
        // Narrowing the mask leaves size and italic as the only attributes to be applied; 400
        // stands for 20 points.
        cf.dwMask = CFM_SIZE | CFM_ITALIC;
        cf.yHeight = 400;
        cf.dwEffects = CFE_ITALIC;
        return true;
    });
    EXPECT_TRUE(edit->OnCommand(ID_FORMAT_FONT));
    // The dialog function is static and shared by the controls, so leaving it set would carry it
    // into later tests.
    CTextEditCtrl::SetFontDialog(nullptr);
    const CHARFORMAT cf = edit->GetSelectionFormat();
    EXPECT_EQ(cf.yHeight, 400);
    EXPECT_TRUE(cf.dwEffects & CFE_ITALIC);
}

TEST_F(TextEditCtrlTest, RtfTransfer)
{
    edit->SetWindowText(CString(CP1250("Zażółć\rgęślą jaźń")));
    edit->SetSel(0, 3);
    edit->SetSelectionEffects(CFE_BOLD);
    const CString rtf = edit->GetRtfText();
    EXPECT_EQ(rtf.str().rfind("{\\rtf1", 0), 0u);

    CTextEditCtrl copy;
    copy.SetRtfText(rtf);
    EXPECT_EQ(copy.GetWindowText(), edit->GetWindowText());
    // Position 1 lies inside the bold range 0 to 3, which shows that the formatting came across
    // with the text.
    copy.SetSel(1, 2);
    EXPECT_TRUE(copy.GetSelectionFormat().dwEffects & CFE_BOLD);

    edit->SetSel(7, 12);
    const CString word = edit->GetSelectedRtf();
    copy.SetSel(0, 6);
    // Replaces "Zażółć" (0 to 6) by "gęślą" (7 to 12 in the source). The break at 6 is outside the
    // selection and must remain, with no second one brought in by the RTF.
    copy.ReplaceSelectionRtf(word);
    EXPECT_EQ(copy.GetWindowText(), CString(CP1250("gęślą\rgęślą jaźń")));
}

TEST_F(TextEditCtrlTest, StreamsInBlocksThroughTheCallback)
{
    std::string big(10000, 'a');
    CString source(std::string("{\\rtf1 ") + big + "}");
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = [](DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) -> DWORD {
        auto* s = reinterpret_cast<CString*>(cookie);
        // Hands over at most 7 bytes a call, so the 10008 bytes arrive in 1430 blocks and the
        // reader must join them. Once the source is used up the count is 0, which ends the stream.
        const LONG n = std::min<LONG>({count, 7, s->GetLength()});
        std::memcpy(buffer, s->GetString(), static_cast<size_t>(n));
        s->str().erase(0, static_cast<size_t>(n));
        *done = n;
        return 0;
    };
    edit->StreamIn(SF_RTF, es);
    EXPECT_EQ(edit->GetTextLength(), 10000);

    int calls = 0;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&calls);
    es.pfnCallback = [](DWORD_PTR cookie, BYTE*, LONG, LONG* done) -> DWORD {
        ++*reinterpret_cast<int*>(cookie);
        *done = 0;
        // A non-zero return has to stop the output at once and end up in dwError, hence the single
        // call expected below.
        return 5; // the target refuses
    };
    edit->StreamOut(SF_RTF, es);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(es.dwError, 5u);
}

TEST_F(TextEditCtrlTest, CommandsForTheMainFrame)
{
    struct Row {
        const char* name;
        UINT command;
        UINT message;
    } rows[] = {
        {"dictionary", ID_DICTIONARY, WM_PANE_DICTIONARY},
        {"find", ID_EDIT_FIND, WM_PANE_FIND},
        {"replace", ID_EDIT_REPLACE, WM_PANE_REPLACE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The frame is shared by the rows, so messages of the previous command must not be
        // counted.
        frame.messages.clear();
        EXPECT_TRUE(edit->OnCommand(row.command));
        ASSERT_EQ(frame.messages.size(), 1u);
        EXPECT_EQ(frame.messages[0], row.message);
    }
    // An id the pane does not know returns false and is not swallowed.
    EXPECT_FALSE(edit->OnCommand(1));
}

TEST_F(TextEditCtrlTest, ClipboardCommands)
{
    edit->SetWindowText("cut me");
    edit->SetSel(0, 4);
    EXPECT_TRUE(edit->OnCommand(ID_EDIT_CUT));
    // The range 0 to 4 includes the space, so "me" remains, and pasting at 2 gives "mecut " with
    // the space at the end.
    EXPECT_EQ(edit->GetWindowText(), CString("me"));
    edit->SetSel(2, 2);
    EXPECT_TRUE(edit->OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(edit->GetWindowText(), CString("mecut "));
    QApplication::clipboard()->clear();
    // Pasting from an empty clipboard still counts as a handled command but leaves the text alone.
    EXPECT_TRUE(edit->OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(edit->GetWindowText(), CString("mecut "));
}

TEST_F(TextEditCtrlTest, ScrollToPositionMakesItsLineTheFirstVisible)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + "\r";
    edit->SetWindowText(CString(text));
    Show();
    // Two characters into the line, so the test also shows that a position inside a line scrolls
    // to that line's top.
    const LONG position = edit->LineIndex(30) + 2;
    edit->ScrollToPosition(position);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 30);
    EXPECT_EQ(edit->LineFromChar(position), 30);
}

} // namespace
