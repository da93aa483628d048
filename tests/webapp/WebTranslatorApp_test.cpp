// Tests of the web translator's window records, start-up order and undo/redo flag.
#include "WebTranslatorApp.h"

#include <gtest/gtest.h>

namespace {

// Makes distinct handles out of small numbers. They serve only as keys for the records, so no real
// window is needed; intptr_t widens the int to pointer size before the cast.
HWND W(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(n)); }

TEST(WebTranslatorAppRecords, StateWithoutRecordCreatesEmptyRecordThatWalkFills)
{
    CWebTranslatorApp app;
    // Setting a state for an unknown window creates its record with seen still 0 and no texts. The
    // later UpdateWindowInfo must find that same record, fill it and leave the state alone, hence
    // the size of 1 both times.
    app.SetWindowState(W(5), kPageTranslated);
    ASSERT_EQ(app.GetWindowRecords().size(), 1u);
    EXPECT_EQ(app.GetWindowRecords()[0].seen, 0);
    EXPECT_TRUE(app.GetWindowRecords()[0].title.empty());
    EXPECT_TRUE(app.GetWindowRecords()[0].address.empty());
    app.UpdateWindowInfo(W(5), u"http://a", u"A");
    ASSERT_EQ(app.GetWindowRecords().size(), 1u);
    EXPECT_EQ(app.GetWindowRecords()[0].title, u"A");
    EXPECT_EQ(app.GetWindowRecords()[0].address, u"http://a");
    EXPECT_EQ(app.GetWindowState(W(5)), kPageTranslated);
    // An unknown window reads as state 0, and asking must not create a record, which the next line
    // confirms.
    EXPECT_EQ(app.GetWindowState(W(6)), 0);
    EXPECT_FALSE(app.HasWindow(W(6)));
}

TEST(WebTranslatorAppRecords, ClosedWindowDisappearsAtEndOfNextWalkKeepingOrder)
{
    CWebTranslatorApp app;
    for (int n : {1, 2, 3})
        app.UpdateWindowInfo(W(n), u"u", u"t");
    // One walk is three steps in this order: clear the flags, report each open window, purge those
    // not reported. Without the clearing, window 2 would still count as seen from the first round
    // and would stay.
    app.ClearSeenFlags();
    // Reported as 3 and then 1, yet the records stay in the order 1, 3, because an update changes
    // a record in place.
    app.UpdateWindowInfo(W(3), u"u3", u"t3");
    app.UpdateWindowInfo(W(1), u"u1", u"t1");
    app.PurgeUnseenWindows();
    ASSERT_EQ(app.GetWindowRecords().size(), 2u);
    EXPECT_EQ(app.GetWindowRecords()[0].window, W(1));
    EXPECT_EQ(app.GetWindowRecords()[1].window, W(3));
    EXPECT_FALSE(app.HasWindow(W(2)));
}

TEST(WebTranslatorAppTarget, UndoFollowsMarkerOnlyForProcessedPages)
{
    struct Row {
        const char* name;
        int state;      // -1: no record
        int translated;
        int expected;
    } rows[] = {
        {"never processed, marker present", kPageNothing, 1, 0},
        {"no record", -1, 1, 0},
        {"translated with marker", kPageTranslated, 1, 1},
        {"translated without marker", kPageTranslated, 0, 0},
        {"swapped", kPageSwapped, 1, 1},
        {"hint tooltip", kPageHintTooltip, 1, 1},
        {"hint status bar", kPageHintStatusBar, 1, 1},
        {"word changed", kPageWordChanged, 1, 1},
        {"unknown state", 5, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWebTranslatorApp app;
        // For -1 nothing is set, so the app has no record at all, which is a different case from a
        // record holding kPageNothing.
        if (row.state >= 0)
            app.SetWindowState(W(9), row.state);
        g_targetWindow = W(9);
        // Starts as the opposite of the expected result, so the row passes only if the handler
        // really writes the flag.
        g_undoAvailable = 1 - row.expected;
        int toolbarUpdates = 0;
        HWND asked = nullptr;
        CWebTranslatorApp::TargetHooks hooks;
        // Keeps the handle it was asked about, to show that the handler queries the current global
        // target. The check holds for every row, so the page is asked even when its state already
        // rules out undo.
        hooks.isPageTranslated = [&](HWND w) { asked = w; return row.translated; };
        hooks.updateToolbar = [&] { ++toolbarUpdates; };
        EXPECT_EQ(app.OnTargetActivated(hooks), row.expected);
        EXPECT_EQ(g_undoAvailable ? 1 : 0, row.expected);
        EXPECT_EQ(asked, W(9));
        EXPECT_EQ(toolbarUpdates, 1);
    }
    // Both globals outlive the app object and would leak into later tests.
    g_targetWindow = nullptr;
    g_undoAvailable = false;
}

TEST(WebTranslatorAppStartup, DialogRunsOnlyWhenBothMessagesRegister)
{
    struct Row {
        const char* name;
        UINT activate;
        UINT keyboard;
        bool runs;
    } rows[] = {
        {"both registered", 0xC001, 0xC002, true},
        {"activate fails", 0, 0xC002, false},
        {"keyboard fails", 0xC001, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWebTranslatorApp app;
        // Each hook adds a letter, so one string proves both the order and the number of calls:
        // settings, libraries, dialog with its tray sign, two registrations, the modal run and the
        // destruction.
        std::string order;
        CWebTranslatorApp::StartupHooks hooks;
        hooks.loadSettings = [&] { order += "L"; };
        hooks.initialiseLibraries = [&] { order += "I"; };
        hooks.createDialog = [&](bool tray) { order += tray ? "C+" : "C-"; };
        hooks.registerMessage = [&](const char* name) {
            // Noted before the answer is given, so a failed registration counts too. "LIC+RRD"
            // shows that the second message is still tried after the first fails, and that the
            // dialog is destroyed without having run.
            order += "R";
            return std::string(name) == "SKActivate" ? row.activate : row.keyboard;
        };
        hooks.runDialog = [&] { order += "M"; };
        hooks.destroyDialog = [&] { order += "D"; };
        // FALSE comes back in every case, which under the MFC convention ends the program without
        // entering the main message loop. DialogRan is what tells a normal run from a failed
        // start.
        EXPECT_EQ(app.InitInstance(hooks, true, true), FALSE);
        EXPECT_EQ(app.DialogRan(), row.runs);
        EXPECT_EQ(order, row.runs ? "LIC+RRMD" : "LIC+RRD");
    }
}

TEST(WebTranslatorAppStartup, TrayFlagNeedsBothOptions)
{
    for (auto [minToTray, startFromTray] : {std::pair{true, false}, std::pair{false, true}}) {
        CWebTranslatorApp app;
        // Starts as true, so the false expected below can only come from the createDialog hook.
        bool tray = true;
        CWebTranslatorApp::StartupHooks hooks;
        hooks.createDialog = [&](bool t) { tray = t; };
        app.InitInstance(hooks, minToTray, startFromTray);
        EXPECT_FALSE(tray);
    }
}

} // namespace
