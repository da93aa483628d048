// The translation progress reckoning and its dialog, with a fake main frame.
#include "TranslationProgressDlg.h"

#include "ShellUtils.h"
#include "TranslationProgress.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
struct FakeClock {
    time_t now = 1000000;
    std::function<time_t()> Fn()
    {
        // The function refers to this clock and reads now at each call, so later changes are seen.
        // The clock must therefore outlive whatever holds the function and must stay at its
        // address.
        return [this] { return now; };
    }
};

TEST(TranslationProgress, PercentTitleAndBar)
{
    // Percentages are cut off, not rounded, and the bar counts in thousandths: 1 of 3 gives 33%
    // and 333. A done count above the total is held at 100% and 1000.
    struct Row {
        const char* name;
        int done;
        int total;
        const char* percent;
        const char* title;
        int bar;
    } rows[] = {
        {"start", 0, 200, "  0%  ", "0% Dravolin 3.2", 0},
        {"truncated", 1, 3, "  33%  ", "33% Dravolin 3.2", 333},
        {"done beyond total", 250, 200, "  100%  ", "100% Dravolin 3.2", 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClock clock;
        CTranslationProgress p(clock.Fn());
        ASSERT_EQ(p.Report(row.done, row.total), TRUE);
        EXPECT_STREQ(p.m_strPercent, row.percent);
        EXPECT_STREQ(p.m_strTitle, row.title);
        EXPECT_EQ(p.m_nBarPos, row.bar);
    }
}

TEST(TranslationProgress, UnusableReportsChangeNothing)
{
    struct Row {
        const char* name;
        int done;
        int total;
    } rows[] = {{"negative done", -1, 10}, {"negative total", 1, -10}, {"zero total", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClock clock;
        CTranslationProgress p(clock.Fn());
        // A good report comes first, so that the texts and the bar have values a refused report
        // could spoil.
        ASSERT_TRUE(p.Report(10, 100));
        EXPECT_EQ(p.Report(row.done, row.total), FALSE);
        EXPECT_STREQ(p.m_strPercent, "  10%  ");
        EXPECT_EQ(p.m_nBarPos, 100);
    }
}

TEST(TranslationProgress, EstimateSteps)
{
    // Each step: seconds the clock moves, then a report of done out of 1000.
    struct Step {
        // Seconds are counted from the previous step, not from the first report.
        int seconds;
        int done;
        const char* remaining;
    };
    // The estimate is the time since the first report, divided by the points gained since then,
    // times the points left. From 10% to 20% in 10 seconds leaves 80 points, or 80 seconds; five
    // more seconds without progress make it 15 / 10 * 80 = 120. From 1% to 2% in 1000 seconds
    // leaves 98000 seconds, which is 27:13:20 and shows as 03:13:20.
    struct Row {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        {"first report shows none", {{0, 100, "  "}}},
        {"same second shows none", {{0, 100, "  "}, {0, 500, "  "}}},
        {"average speed since start", {{0, 100, "  "}, {10, 200, "  00:01:20"}}},
        {"at most a tenth of a point is no progress", {{0, 100, "  "}, {10, 101, "  "}}},
        {"stall stretches the average", {{0, 100, "  "}, {10, 200, "  00:01:20"}, {5, 200, "  00:02:00"}}},
        {"hours counted modulo 24", {{0, 10, "  "}, {1000, 20, "  03:13:20"}}},
        {"finished", {{0, 500, "  "}, {30, 1000, "  00:00:00"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClock clock;
        CTranslationProgress p(clock.Fn());
        // The steps of a row share one object, since the estimate depends on the earlier reports.
        for (const Step& step : row.steps) {
            clock.now += step.seconds;
            ASSERT_TRUE(p.Report(step.done, 1000));
            EXPECT_STREQ(p.m_strRemaining, step.remaining);
        }
    }
}

TEST(TranslationProgress, RestartStartsNewEstimate)
{
    FakeClock clock;
    CTranslationProgress p(clock.Fn());
    p.Report(100, 1000);
    clock.now += 10;
    p.Report(200, 1000);
    EXPECT_STREQ(p.m_strRemaining, "  00:01:20");

    // A long pause must not count as slow progress.
    clock.now += 3600;
    // The next report takes its own time and percentage as the new starting point and clears the
    // flag.
    p.m_bRestartEstimate = 1;
    p.Report(200, 1000);
    EXPECT_EQ(p.m_bRestartEstimate, 0);
    // The report that restarts the estimate has nothing to measure yet, so the previous text
    // stays.
    EXPECT_STREQ(p.m_strRemaining, "  00:01:20");
    clock.now += 20;
    p.Report(400, 1000);
    // Twenty points in 20 seconds since the restart leave 60 points, or one minute. Counted from
    // the very first report it would be 30 points in 3630 seconds, and the text would say
    // 02:01:00.
    EXPECT_STREQ(p.m_strRemaining, "  00:01:00");
}

TEST(TranslationProgress, AutoContextList)
{
    struct Row {
        const char* name;
        std::vector<CString> names;
        // The text begins with a space even when there are no names. After three names the rest is
        // replaced by "(...)".
        const char* text;
    } rows[] = {
        {"none", {}, " "},
        {"two, lower case", {"Medycyna", "PRAWO"}, " medycyna, prawo"},
        {"three", {"a", "b", "c"}, " a, b, c"},
        {"more than three", {"a", "b", "c", "d", "e"}, " a, b, c, (...)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(CTranslationProgress::FormatAutoContexts(row.names), row.text);
    }
}

// Stands in for the main window: the dialog reads its settings from the public fields, and what it
// does to the window is stored or counted there.
class FakeHost : public ITranslationProgressHost {
public:
    bool IsTranslatingAllDocuments() const override { return allDocuments; }
    BOOL GetShutdownRequest() const override { return shutdown; }
    // The request travels both ways: the dialog takes its starting state from it and writes the
    // user's choice back.
    void SetShutdownRequest(BOOL on) override { shutdown = on; }
    bool IsAutoContextOn() const override { return autoContext; }
    std::vector<CString> GetAutoContextNames() const override { return contexts; }
    CString GetMainTitle() const override { return title; }
    void SetMainTitle(const CString& t) override
    {
        title = t;
        // Counting the calls reveals a repeated set, which the title text alone would not show.
        ++titleSets;
    }
    void MinimizeMainWindow() override { ++minimized; }
    void RestoreMainWindow() override { ++restored; }

    bool allDocuments = false;
    BOOL shutdown = FALSE;
    bool autoContext = true;
    std::vector<CString> contexts = {"Informatyka"};
    CString title = "Dravolin 3.2";
    int titleSets = 0;
    int minimized = 0;
    int restored = 0;
};

class ProgressDlgTest : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget, so this runs ahead of each dialog.
    void SetUp() override { TestApp(); }
    // As fixture members the host and the clock outlive the dialogs, which are locals of the tests
    // and still use the host in their destructor.
    FakeHost host;
    FakeClock clock;
};

TEST_F(ProgressDlgTest, InitialState)
{
    struct Row {
        const char* name;
        bool allDocuments;
        // With all documents being translated a pending request is not taken over: the box stays
        // clear as well as disabled.
        BOOL request;
        bool autoContext;
        bool checkEnabled;
        bool checked;
    } rows[] = {
        {"single text takes the request", false, TRUE, true, true, true},
        {"all documents: box disabled", true, TRUE, true, false, false},
        {"auto context off", false, FALSE, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.allDocuments = row.allDocuments;
        host.shutdown = row.request;
        host.autoContext = row.autoContext;
        CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Postęp tłumaczenia"));
        EXPECT_EQ(dlg.ShutdownCheck()->isEnabled(), row.checkEnabled);
        EXPECT_EQ(dlg.ShutdownCheck()->isChecked(), row.checked);
        EXPECT_EQ(dlg.AutoLabel()->isEnabled(), row.autoContext);
        EXPECT_EQ(dlg.AutoValue()->isEnabled(), row.autoContext);
        // The maximum matches the thousandths in which the progress reckoning gives the bar
        // position.
        EXPECT_EQ(dlg.Bar()->maximum(), 1000);
        EXPECT_EQ(dlg.Bar()->value(), 0);
        EXPECT_EQ(dlg.PercentValue()->text(), QStringLiteral("  "));
        EXPECT_EQ(dlg.RemainingValue()->text(), QStringLiteral("  "));
        // A COLORREF keeps blue in bits 16 to 23, so these are the blues 100 and 200 with no red
        // or green.
        EXPECT_EQ(dlg.m_crFirst, 100u << 16);
        EXPECT_EQ(dlg.m_crSecond, 200u << 16);
        EXPECT_EQ(dlg.PauseButton()->text(), QStringLiteral("Wstrz&ymaj"));
    }
}

TEST_F(ProgressDlgTest, ReportsReachControlsAndTitle)
{
    host.contexts = {"Informatyka", "Medycyna"};
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    dlg.m_nShowIntervalMs = 0; // every report shown
    dlg.SetProgress(250, 1000);
    EXPECT_EQ(dlg.PercentValue()->text(), QStringLiteral("  25%  "));
    EXPECT_EQ(dlg.Bar()->value(), 250);
    EXPECT_STREQ(host.title, "25% Dravolin 3.2");
    EXPECT_EQ(dlg.AutoValue()->text(), QStringLiteral(" informatyka, medycyna"));
    // The count is taken after a shown report, so that only the next one is measured; 251 of 1000
    // is still 25%.
    const int sets = host.titleSets;
    dlg.SetProgress(251, 1000); // same whole percentage: the title is not set again
    EXPECT_EQ(host.titleSets, sets);
    clock.now += 10;
    dlg.SetProgress(500, 1000);
    // The first report was 25%, and 25 points in 10 seconds leave 50 points, or 20 seconds.
    EXPECT_EQ(dlg.RemainingValue()->text(), QStringLiteral("  00:00:20"));
    dlg.SetProgress(-1, 1000);
    // The refused report leaves the bar at its last good value.
    EXPECT_EQ(dlg.Bar()->value(), 500);
}

TEST_F(ProgressDlgTest, ReportsComingFasterThanTheDialogShowsWaitForTheNextPass)
{
    host.autoContext = false;
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    dlg.m_nShowIntervalMs = 60000;
    dlg.SetProgress(100, 1000);
    // The first report is shown at once, however long the interval is.
    EXPECT_EQ(dlg.Bar()->value(), 100);
    const int sets = host.titleSets;
    // None of these 800 reports reaches the bar or the title, although the percentage passes from
    // 10 to 90.
    for (int done = 101; done <= 900; ++done)
        dlg.SetProgress(done, 1000);
    EXPECT_EQ(dlg.Bar()->value(), 100);
    EXPECT_EQ(host.titleSets, sets);
    // Dropping the interval to 0 takes the place of waiting for it to pass.
    dlg.m_nShowIntervalMs = 0;
    dlg.SetProgress(900, 1000); // the next pass after the interval shows the newest state
    EXPECT_EQ(dlg.Bar()->value(), 900);
    EXPECT_EQ(dlg.PercentValue()->text(), QStringLiteral("  90%  "));
    EXPECT_STREQ(host.title, "90% Dravolin 3.2");
}

TEST_F(ProgressDlgTest, AutoContextOffLeavesTextAlone)
{
    host.autoContext = false;
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    // With automatic contexts off a report still copies this text to the label, but does not
    // replace it with the host's list.
    dlg.m_strAutoProfile = "kept";
    dlg.SetProgress(10, 100);
    EXPECT_EQ(dlg.AutoValue()->text(), QStringLiteral("kept"));
}

TEST_F(ProgressDlgTest, PauseToggles)
{
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    dlg.PauseButton()->click();
    EXPECT_EQ(dlg.m_bPaused, 1);
    EXPECT_EQ(dlg.PauseButton()->text(), QStringLiteral("Kontynuuj"));
    dlg.PauseButton()->click();
    EXPECT_EQ(dlg.m_bPaused, 0);
    // After a round trip the label comes back without the & that marked its shortcut letter at the
    // start.
    EXPECT_EQ(dlg.PauseButton()->text(), QStringLiteral("Wstrzymaj"));
}

TEST_F(ProgressDlgTest, CancelWithdrawsShutdownRequest)
{
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    // The dialog is shown first, so that finding it hidden after the cancel means something.
    dlg.show();
    dlg.ShutdownCheck()->click();
    // The click reaches the host at once, without waiting for the dialog to close, and so
    // cancelling has to take it back.
    EXPECT_EQ(host.shutdown, TRUE);
    EXPECT_EQ(dlg.m_bShutdown, 1);
    dlg.OnCancel();
    EXPECT_EQ(dlg.m_bCancelled, 1);
    EXPECT_EQ(host.shutdown, FALSE);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ProgressDlgTest, MinimiseAndRestoreMoveBothWindows)
{
    CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
    dlg.show();
    dlg.OnSysCommand(SC_MINIMIZE);
    EXPECT_EQ(host.minimized, 1);
    EXPECT_FALSE(dlg.isVisible());
    // While minimised the dialog is disabled as well as hidden, and restoring must undo both.
    EXPECT_FALSE(dlg.isEnabled());
    // Windows uses the low four bits of a system command for itself, so a restore may arrive with
    // them set and must still be recognised.
    dlg.OnSysCommand(SC_RESTORE + 1);
    EXPECT_EQ(host.restored, 1);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.isEnabled());
}

TEST_F(ProgressDlgTest, DestroyGivesBackPlainTitle)
{
    {
        CTranslationProgressDlg dlg(host, nullptr, clock.Fn());
        dlg.SetProgress(1, 2);
        EXPECT_STREQ(host.title, "50% Dravolin 3.2");
    }
    EXPECT_STREQ(host.title, "Dravolin 3.2");
}

} // namespace
