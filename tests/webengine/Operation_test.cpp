// Walks over browser windows: target choice, plain-text pages, frames, window
// states, page-version lifetime, swap of versions and translated-state check.
#include "Operation.h"

#include "PageFakes.h"

#include <gtest/gtest.h>

namespace {

// Only the end of the address counts, and case doesn't matter. A query after the extension makes
// the answer false, and an address shorter than the extension with its dot must be accepted as
// input and give false.
TEST(OperationCodes, PlainTextAddress)
{
    struct Row { const char* name; std::u16string url; bool plain; };
    const Row rows[] = {
        {"lower", u"http://a/b.txt", true},
        {"capitals", u"http://a/B.TXT", true},
        {"query_after", u"http://a/b.txt?x=1", false},
        {"html", u"http://a/b.html", false},
        {"too_short", u"txt", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPlainTextAddress(row.url), row.plain);
    }
}

TEST(OperationCodes, WindowStates)
{
    // Pairs of an operation code and the state it leads to. Several codes share a state, as 2 and
    // 3 both give 4, so the code can't be told back from the state.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 1}, {2, 4}, {3, 4}, {4, 3}, {5, 3}, {6, 2},
                                        {7, -1}, {8, 7}, {9, 0}, {10, 0}, {11, -1}, {12, 0}};
    for (auto [code, state] : rows) {
        SCOPED_TRACE(code);
        EXPECT_EQ(WindowStateAfter(code), state);
    }
}

class OperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Marker numbers come from this global counter. Restarting it lets each test expect
        // SK000000001 on the first document it translates.
        g_frameMarkerCounter = 1;
        g_targetWindow = FakeHandle(1);
    }
    FakeHost host;
};

TEST_F(OperationTest, OnlyTargetChangesAndBothRecordsRefreshed)
{
    auto target = host.AddWindow(1, u"dog", u"http://one/");
    auto other = host.AddWindow(2, u"cat", u"http://two/");
    RunOperation(kOpTranslate);
    EXPECT_NE(target->html, u"dog");
    EXPECT_EQ(other->html, u"cat");
    // The count is checked first because the subscripts below would insert an empty record for a
    // missing window.
    ASSERT_EQ(host.records.windows.size(), 2u);
    EXPECT_EQ(host.records.windows[FakeHandle(1)].url, u"http://one/");
    EXPECT_EQ(host.records.windows[FakeHandle(2)].title, u"title");
    EXPECT_EQ(host.records.windows[FakeHandle(1)].state, 1);
}

TEST_F(OperationTest, PlainTextPageUsesInnerText)
{
    auto doc = host.AddWindow(1, u"<PRE>a</PRE>", u"http://x/NOTE.TXT");
    // The html and the inner text are set apart, so the result shows which one was read: the PRE
    // tag would turn up in the output if the html had been used.
    doc->text = u"a";
    RunOperation(kOpTranslate);
    EXPECT_EQ(doc->html, u"<B ID=SK000000001></B><XMP>A");
    EXPECT_TRUE(g_pageVersions.back().plain);
}

TEST_F(OperationTest, ClosedWindowVersionsGoOnRefreshNotOnCheck)
{
    host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    ASSERT_EQ(g_pageVersions.size(), 1u);
    // An empty collection stands for closed windows. The check leaves their page versions alone;
    // the refresh drops both the versions and the window records.
    host.collection->windows.clear();
    RunOperation(kOpCheckTranslated);
    EXPECT_EQ(g_pageVersions.size(), 1u);
    RunOperation(kOpRefreshList);
    EXPECT_TRUE(g_pageVersions.empty());
    EXPECT_TRUE(host.records.windows.empty());
}

TEST_F(OperationTest, BrowserUnavailableDropsEverything)
{
    host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    // The window is still in the collection, but the host now returns a null collection, which has
    // to count as no windows at all.
    host.browserAvailable = false;
    RunOperation(kOpRefreshList);
    EXPECT_TRUE(g_pageVersions.empty());
    EXPECT_TRUE(host.records.windows.empty());
}

TEST_F(OperationTest, FramesAfterTopLastFirstOneLevel)
{
    auto top = host.AddWindow(1, u"top");
    auto first = std::make_shared<FakeDocument>(u"first");
    auto second = std::make_shared<FakeDocument>(u"second");
    auto nested = std::make_shared<FakeDocument>(u"nested");
    first->frames.push_back(nested);
    top->frames = {first, second};
    RunOperation(kOpTranslate);
    // Markers are numbered in the order the documents are changed.
    EXPECT_EQ(top->html.substr(0, 22), u"<B ID=SK000000001></B>");
    // The marker numbers show the order of the walk: the top document gets 1, then the frames from
    // last to first get 2 and 3. A frame inside a frame isn't visited, so nested keeps its text.
    EXPECT_EQ(second->html.substr(0, 22), u"<B ID=SK000000002></B>");
    EXPECT_EQ(first->html.substr(0, 22), u"<B ID=SK000000003></B>");
    EXPECT_EQ(nested->html, u"nested");
}

TEST_F(OperationTest, ResetLeavesPageAndClearsState)
{
    auto doc = host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    const std::u16string translated = doc->html;
    RunOperation(kOpReset);
    // Reset sets the recorded state to 0 without writing the original text back to the page.
    EXPECT_EQ(doc->html, translated);
    EXPECT_EQ(host.records.windows[FakeHandle(1)].state, 0);
}

TEST_F(OperationTest, CheckKeepsStateAndReportsTranslated)
{
    auto doc = host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    RunOperation(kOpCheckTranslated);
    EXPECT_TRUE(g_frameTranslated);
    EXPECT_EQ(host.records.windows[FakeHandle(1)].state, 1);
    // The page still carries its marker, so the changed answer shows that a marker counts as
    // translated only while a page version exists for it.
    g_pageVersions.clear();
    RunOperation(kOpCheckTranslated);
    EXPECT_FALSE(g_frameTranslated);
}

TEST_F(OperationTest, SwapGoesBackAndForth)
{
    auto doc = host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    const std::u16string translated = doc->html;
    // The page state is 0 while the translation is shown, 1 while the original is shown and 2 for
    // a page never translated. The window record uses other numbers: 1 after translating and 2
    // after a swap.
    EXPECT_EQ(GetTargetPageState(), 0);
    RunOperation(kOpSwap);
    // The original returns with the marker still in front, which is what lets the second swap find
    // the version again.
    EXPECT_EQ(doc->html, u"<B ID=SK000000001></B>dog");
    EXPECT_EQ(GetTargetPageState(), 1);
    EXPECT_EQ(host.records.windows[FakeHandle(1)].state, 2);
    RunOperation(kOpSwap);
    EXPECT_EQ(doc->html, translated);
    EXPECT_EQ(GetTargetPageState(), 0);
}

TEST_F(OperationTest, SwapOfUntranslatedPageDoesNothing)
{
    auto doc = host.AddWindow(1, u"dog");
    RunOperation(kOpSwap);
    EXPECT_EQ(doc->writes, 0);
    EXPECT_EQ(GetTargetPageState(), 2);
}

TEST_F(OperationTest, PlainSwapAddsAndRemovesXmp)
{
    auto doc = host.AddWindow(1, u"", u"http://x/a.txt");
    doc->text = u"a<b";
    RunOperation(kOpTranslate);
    RunOperation(kOpSwap);
    EXPECT_EQ(doc->html, u"<B ID=SK000000001></B><XMP>a<b");
    RunOperation(kOpSwap);
    // A version of a plain page is stored without the XMP tag. The tag is added when the text goes
    // to the page and taken off when it goes back to the record, so repeated swaps don't pile up
    // tags.
    EXPECT_EQ(g_pageVersions.back().html, u"<B ID=SK000000001></B>a<b");
}

TEST_F(OperationTest, CancelEndsWalkAndRestoresPage)
{
    auto doc = host.AddWindow(1, u"dog");
    RunOperation(kOpTranslate);
    RunOperation(kOpSwap);  // page shows the original again
    // The state before the command is 1, the original on show, and a cancelled translation has to
    // end in that same state.
    g_stateBeforeCommand = GetTargetPageState();
    host.cancel = true;
    RunOperation(kOpTranslate);
    // The cancelled run leaves no version of its own; the one left belongs to the first
    // translation. RunOperation also returns normally, although TranslatePageText signals a cancel
    // by throwing.
    EXPECT_EQ(g_pageVersions.size(), 1u);
    EXPECT_EQ(GetTargetPageState(), 1);
    EXPECT_EQ(doc->html, u"<B ID=SK000000001></B>dog");
}

}  // namespace
