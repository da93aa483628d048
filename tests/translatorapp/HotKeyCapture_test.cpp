// Tests of the hot key's clipboard pick-up: the wait on the timer, the
// paste into a new or the current document and the translation after it.
#include "HotKeyCapture.h"

#include "AppSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps text and selection as plain values. Paste goes through PasteText, so the clipboard and the
// text handed over directly edit the pane in the same way.
class FakePastePane : public IHotKeyPastePane {
public:
    std::string text;
    std::string clipboard;
    int selStart = 0;
    int selEnd = 0;
    void GetSel(int& s, int& e) const override { s = selStart; e = selEnd; }
    void SetSel(int s, int e) override { selStart = s; selEnd = e; }
    int GetTextLength() const override { return static_cast<int>(text.size()); }
    void Paste() override
    {
        PasteText(CString(clipboard.c_str()));
    }
    void PasteText(const CString& t) override
    {
        // Replaces the selected range and leaves an empty selection behind the new text. With
        // "abc" and the caret at 3, pasting "copied" gives "abccopied" and the caret at 9.
        text.replace(selStart, selEnd - selStart, t.GetString());
        selStart = selEnd = selStart + t.GetLength();
    }
};

// Plays the program around the capture. The log holds the visible actions in order, so comparing
// it whole also catches an extra or misplaced step; the timer only sets a flag, and the tests
// deliver the ticks.
class FakeCaptureHost : public IHotKeyCaptureHost {
public:
    bool busy = false;
    bool timerRunning = false;
    bool hasActivePane = false;
    FakePastePane source;     // the current document's source pane
    FakePastePane newPane;    // the pane of a new document
    bool newDocumentMade = false;
    int direction = -1;
    std::vector<std::string> log;

    bool IsBusy() const override { return busy; }
    void SendCopyToForeground() override { log.push_back("copy"); }
    void StartTimer(int id, int ms) override
    {
        // Checked inside the fake, so every test that starts the wait also checks the timer's id
        // and its 100 ms period.
        EXPECT_EQ(id, kHotKeyTimerId);
        EXPECT_EQ(ms, 100);
        timerRunning = true;
    }
    void StopTimer(int) override { timerRunning = false; }
    void RestoreAndActivate() override { log.push_back("activate"); }
    // A null pointer means there is nothing to append to, and the capture must then make a new
    // document even when appending is set.
    IHotKeyPastePane* GetAppendTarget() override { return hasActivePane ? &source : nullptr; }
    void MakeNewDocument() override
    {
        newDocumentMade = true;
        log.push_back("new");
    }
    bool SetActiveDocumentDirection(int d) override
    {
        direction = d;
        // Succeeds only once a document was made, so setting the direction before MakeNewDocument
        // would fail.
        return newDocumentMade;
    }
    IHotKeyPastePane* GetActiveDocumentPane() override { return &newPane; }
    void TranslateActive() override { log.push_back("translate"); }
    std::string selection; // the other program's selected text
    CString GetSelectionText() override { return CString(selection.c_str()); }
    void ReportNothingCopied() override { log.push_back("nothing copied"); }
};

class HotKeyCaptureTest : public ::testing::Test {
protected:
    CAppSettings settings;
    FakeCaptureHost host;
    // Built from the host and the settings, and therefore declared after them.
    CHotKeyCapture capture{host, settings};

    // Ticks of the wait timer until it stops (at most limit).
    int TicksUntilStopped(int limit)
    {
        int ticks = 0;
        // The limit ends the loop if the capture never stops its timer, so such a failure shows as
        // a wrong count instead of a hanging test.
        while (host.timerRunning && ticks < limit) {
            capture.OnTimer(kHotKeyTimerId);
            ++ticks;
        }
        return ticks;
    }
};

TEST(HotKeyModifiers, ControlFlagsBecomeRegistrationFlags)
{
    struct Row {
        const char* name;
        UINT control;
        UINT modifiers;
    };
    // Shift and Alt change places, 1 to 4 and 4 to 1, while 2 and 8 stay. With both set the
    // exchange cancels out, so 5 remains 5.
    const Row rows[] = {
        {"none", 0, 0},        {"shift", 1, 4},           {"ctrl", 2, 2},        {"alt", 4, 1},
        {"extended", 8, 8},    {"alt+shift", 5, 5},       {"ctrl+alt+shift", 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HotKeyControlToModifiers(row.control), row.modifiers);
    }
}

TEST_F(HotKeyCaptureTest, GivesUpAfterThreeSecondsWithoutAClipboardChange)
{
    capture.OnHotKey();
    EXPECT_EQ(host.log, (std::vector<std::string>{"copy"}));
    // Thirty ticks of 100 ms make up the three seconds, and the tick after them gives up.
    EXPECT_EQ(TicksUntilStopped(100), 31);
    EXPECT_FALSE(capture.IsWaiting());
    EXPECT_EQ(capture.GetWaitCounter(), 0);
    EXPECT_FALSE(host.newDocumentMade);
    EXPECT_EQ(host.log, (std::vector<std::string>{"copy", "nothing copied"}));
}

TEST_F(HotKeyCaptureTest, ProgramThatDoesNotCopyGivesItsSelectedText)
{
    // The selected text is only a fallback, so the full wait of 31 ticks passes first. It then
    // takes the same way as a copied text, and nothing is reported as missing.
    host.selection = "Selected in a terminal.";
    settings.m_translateAfterHotkey = 1;
    capture.OnHotKey();
    EXPECT_EQ(TicksUntilStopped(100), 31);
    EXPECT_TRUE(host.newDocumentMade);
    EXPECT_EQ(host.newPane.text, "Selected in a terminal.");
    EXPECT_EQ(host.log, (std::vector<std::string>{"copy", "activate", "new", "translate"}));
}

TEST_F(HotKeyCaptureTest, BusyTranslatorIgnoresTheHotKey)
{
    host.busy = true;
    capture.OnHotKey();
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(host.timerRunning);
}

TEST_F(HotKeyCaptureTest, ChangeBeforeTheHotKeyIsForgotten)
{
    // A change noted before the hot key belongs to some earlier copy. Were it not cleared, the
    // first tick would paste old clipboard contents.
    capture.OnClipboardChanged();
    capture.OnHotKey();
    capture.OnTimer(kHotKeyTimerId);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_FALSE(host.newDocumentMade);
}

TEST_F(HotKeyCaptureTest, SecondHotKeyRestartsTheWait)
{
    capture.OnHotKey();
    // With 20 ticks gone, a wait that merely continued would end after 11 more; the full 31 below
    // show that it starts again.
    for (int i = 0; i < 20; ++i)
        capture.OnTimer(kHotKeyTimerId);
    capture.OnHotKey();
    EXPECT_EQ(capture.GetWaitCounter(), 0);
    EXPECT_EQ(TicksUntilStopped(100), 31);
}

TEST_F(HotKeyCaptureTest, NotificationWhileJoiningIsIgnored)
{
    capture.OnHotKey();
    capture.BeginJoinViewers();
    // Comes between the begin and end calls, so it must not count as the copy being waited for.
    capture.OnClipboardChanged();
    capture.EndJoinViewers();
    EXPECT_FALSE(capture.IsClipboardChanged());
}

TEST_F(HotKeyCaptureTest, OtherTimersAreNotTheWait)
{
    capture.OnHotKey();
    capture.OnClipboardChanged();
    // The change is already noted, so only the check of the timer's id keeps this tick from
    // starting the pick-up.
    capture.OnTimer(3);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_FALSE(host.newDocumentMade);
}

TEST_F(HotKeyCaptureTest, PickUp)
{
    struct Row {
        const char* name;
        int append;
        bool activePane;
        int translate;
        bool newDocument;
        std::string sourceAfter;
        std::string newPaneAfter;
        bool translated;
    };
    const Row rows[] = {
        {"new document", 0, true, 0, true, "abc", "copied", false},
        {"append to the current source pane", 1, true, 0, false, "abccopied", "", false},
        {"append without an open document", 1, false, 0, true, "abc", "copied", false},
        {"new document and translate", 0, false, 1, true, "abc", "copied", true},
        {"append and translate", 1, true, 1, false, "abccopied", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own host and settings, since the log, the texts and the new document
        // flag would otherwise carry over.
        FakeCaptureHost h;
        CAppSettings s;
        s.m_afterHotkey0NewDoc1Append = row.append;
        s.m_translateAfterHotkey = row.translate;
        s.m_translationDirectionAfterHotkey = 1;
        h.hasActivePane = row.activePane;
        // The selection covers only the "b", so pasting without first moving to the end would give
        // "acopiedc" and not "abccopied".
        h.source.text = "abc";
        h.source.selStart = 1;
        h.source.selEnd = 2;
        h.source.clipboard = h.newPane.clipboard = "copied";
        CHotKeyCapture c(h, s);
        c.OnHotKey();
        // This tick comes before the change and must only go on waiting. The change alone does not
        // paste either; the next tick picks it up.
        c.OnTimer(kHotKeyTimerId);
        c.OnClipboardChanged();
        c.OnTimer(kHotKeyTimerId);
        EXPECT_FALSE(h.timerRunning);
        EXPECT_EQ(h.newDocumentMade, row.newDocument);
        EXPECT_EQ(h.source.text, row.sourceAfter);
        EXPECT_EQ(h.newPane.text, row.newPaneAfter);
        // Compares with exactly one, so a second translation fails as well as a missing one.
        EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "translate") == 1, row.translated);
        if (row.newDocument) {
            EXPECT_EQ(h.direction, 1);
            // The caret is left behind the pasted text, "copied" being 6 characters long.
            EXPECT_EQ(h.newPane.selStart, 6);
        } else {
            // The current pane's selection is given back.
            EXPECT_EQ(h.source.selStart, 1);
            EXPECT_EQ(h.source.selEnd, 2);
        }
    }
}

} // namespace
