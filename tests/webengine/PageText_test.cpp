// Cutting of page text into runs and markup, and in-place translation of a page.
#include "PageText.h"

#include "PageFakes.h"

#include <gtest/gtest.h>

namespace {

// Separators in the run text, one for each markup entry: byte 2 for inline markup and byte 3 for
// markup that ends a block. The blanks around the byte keep it apart from the words.
const std::string S = " \x02 ";
const std::string B = " \x03\r\n";

struct CutRow {
    const char* name;
    std::u16string html;
    std::string runs;
    std::vector<std::u16string> markup;
};

TEST(PageTextCut, RunsAndMarkup)
{
    // Neighbouring tags join into one entry, as in the closing and opening P between two
    // paragraphs. Text that reaches the end of the page is closed by an inline separator with an
    // empty entry, so the number of separators equals the number of entries in each row.
    const CutRow rows[] = {
        {"bold_inline", u"A <b>big</b> dog.", "A " + S + "big" + S + "dog." + S, {u"<b>", u"</b> ", u""}},
        {"paragraphs_are_blocks", u"<P>One</P><P>Two</P>", B + "One" + B + "Two" + B, {u"<P>", u"</P><P>", u"</P>"}},
        {"line_break_tag_ends_block", u"a<BR>b", "a" + B + "b" + S, {u"<BR>", u""}},
        {"table_cells_inline", u"<TD>x</TD><TD>y", S + "x" + S + "y" + S, {u"<TD>", u"</TD><TD>", u""}},
        {"nested_script_skipped", u"a<SCRIPT>x='<SCRIPT>'</SCRIPT>y</SCRIPT>b", "a" + B + "b" + S,
         {u"<SCRIPT>x='<SCRIPT>'</SCRIPT>y</SCRIPT>", u""}},
        {"entity_with_blank", u"cat &amp; dog", "cat " + S + "dog" + S, {u"&amp; ", u""}},
        {"quoted_angle_in_attribute", u"<A title=\"a>b\">x", B + "x" + S, {u"<A title=\"a>b\">", u""}},
        {"blank_before_block_tag_kept", u"Read the <A href=\"x\">book</A> now", "Read the " + B + "book" + B + "now" + S,
         {u" <A href=\"x\">", u"</A> ", u""}},
        {"blank_before_field_kept", u"Name: <INPUT value=\"J\">", "Name: " + B, {u" <INPUT value=\"J\">"}},
        {"line_break_in_text", u"a\r\nb", "a b" + S, {u""}},
        {"line_break_in_pre", u"<PRE>a\nb</PRE>", S + "a \nb" + S, {u"<PRE>", u"</PRE>"}},
        {"comment_inline", u"a<!-- x -->b", "a" + S + "b" + S, {u"<!-- x -->", u""}},
        {"style_block", u"<STYLE>p{}</STYLE>t", B + "t" + S, {u"<STYLE>p{}</STYLE>", u""}},
        {"unclosed_tag_at_end", u"x<B", "x" + B, {u"<B"}},
    };
    for (const CutRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CPageCut cut = CutPageText(row.html, 0, 0);
        EXPECT_EQ(cut.runs, row.runs);
        EXPECT_EQ(cut.markup, row.markup);
    }
}

// The character after the tag name matters: FORM followed by a blank is inline, while FORM closed
// at once is not.
TEST(PageTextCut, InlinePrefixesNeedBlankOrClose)
{
    EXPECT_TRUE(IsInlineTag(u"<i>", 0));
    EXPECT_TRUE(IsInlineTag(u"<FORM action=x>", 0));
    EXPECT_FALSE(IsInlineTag(u"<FORM>", 0));
    EXPECT_FALSE(IsInlineTag(u"<BR>", 0));
    EXPECT_TRUE(IsInlineTag(u"</strong>", 0));
}

TEST(PageTextRebuild, DropsLeftoverMarkupAndSkipsBlanks)
{
    // One separator meets three markup entries. The first takes its place, the second is put after
    // the last text and the third is dropped. The blank after the separator goes too, while the
    // one before it stays, hence x, a blank, then the tag.
    const std::u16string page = RebuildPageText(u"M", "x" + S + "y", {u"<b>", u"</b>", u"<i>"}, 0);
    EXPECT_EQ(page, u"Mx <b>y</b>");
}

TEST(PageTextRebuild, PlainResultMapping)
{
    // Bytes 4 and 5 become angle brackets, byte 1 a blank and byte 8 a line feed. A literal
    // bracket starts a tag that is dropped, and an unclosed one takes the rest of the text with
    // it, as x<y shows. Code 3 writes the brackets as entities.
    EXPECT_EQ(PostProcessResult("a\x04<skip>b\x05\x01\x08", 1), "<XMP>a<b> \n");
    EXPECT_EQ(PostProcessResult("a\x04" "b\x05", 3), "</XMP><PRE>a&lt;b&gt;");
    EXPECT_EQ(PostProcessResult("x<y", 1), "<XMP>x");
}

class PageTextTest : public ::testing::Test {
protected:
    void SetUp() override { g_frameMarkerCounter = 1; }
    void Translate(FakeDocument& doc, int code = 0)
    {
        // The operation code travels in a global, not as an argument, so it must be set before the
        // call.
        g_pageOperation = code;
        TranslatePageText(&doc, FakeHandle(1));
    }
    FakeHost host;
};

TEST_F(PageTextTest, TranslatesInPlaceBehindMarker)
{
    FakeDocument doc(u"A <b>big</b> dog.");
    Translate(doc);
    // The doubled blanks come from the separators: "A " plus the blank before byte 2 makes two,
    // while the blank after the byte is dropped.
    EXPECT_EQ(doc.html, u"<B ID=SK000000001></B>A  <b>BIG </b> DOG. ");
    ASSERT_EQ(g_pageVersions.size(), 1u);
    // The version holds the original text behind the same marker as the page, which is how the two
    // are matched later.
    EXPECT_EQ(g_pageVersions.back().html, u"<B ID=SK000000001></B>A <b>big</b> dog.");
    EXPECT_FALSE(g_pageVersions.back().plain);
}

TEST_F(PageTextTest, SecondTranslationSkipsOldMarker)
{
    FakeDocument doc(u"dog");
    Translate(doc);
    Translate(doc);
    // The marker of the first translation must not reach the engine, which would take it for text.
    // It is replaced by a new one, and the marker is 22 characters long.
    EXPECT_EQ(host.lastInput.find("SK"), std::string::npos);
    EXPECT_EQ(doc.html.substr(0, 22), u"<B ID=SK000000002></B>");
    EXPECT_EQ(g_pageVersions.size(), 2u);
}

TEST_F(PageTextTest, ForeignMarkerWithoutRecordLeavesPage)
{
    // The lower-case marker is recognised as well, but no version exists for 7, so the page is
    // neither translated nor recorded.
    FakeDocument doc(u"<b id=sk000000007></b>dog");
    Translate(doc);
    EXPECT_EQ(doc.writes, 0);
    EXPECT_TRUE(g_pageVersions.empty());
}

TEST_F(PageTextTest, PlainTextShownInXmp)
{
    FakeDocument doc;
    doc.text = u"x<y\r\nz";
    Translate(doc, 1);
    // The bracket is sent as byte 4 so that it isn't taken for a tag, and the line break as a
    // blank and byte 8. Both are turned back in the result.
    EXPECT_EQ(host.lastInput, "x\x04y \x08z");
    EXPECT_EQ(doc.html, u"<B ID=SK000000001></B><XMP>X<Y \nZ");
    EXPECT_TRUE(g_pageVersions.back().plain);
}

TEST_F(PageTextTest, TypographicApostropheBecomesPlain)
{
    FakeDocument doc(u"don\u2019t");
    Translate(doc);
    EXPECT_EQ(host.lastInput, "don't" + S);
}

TEST_F(PageTextTest, CancelRemovesRecordAndSignals)
{
    FakeDocument doc(u"dog");
    // Set to true beforehand, so that finding it false shows the cancel cleared it.
    g_undoAvailable = true;
    host.cancel = true;
    EXPECT_THROW(Translate(doc), CPageOperationCancelled);
    EXPECT_TRUE(g_pageVersions.empty());
    EXPECT_FALSE(g_undoAvailable);
    EXPECT_EQ(doc.html, u"dog");
}

TEST_F(PageTextTest, EmptyResultOrFailedWriteKeepsPageAndRecord)
{
    struct Row { const char* name; bool emptyResult; bool failWrite; };
    for (const Row row : {Row{"empty_result", true, false}, Row{"failed_write", false, true}}) {
        SCOPED_TRACE(row.name);
        // Both rows share one fixture, so the version left by the first row has to go before the
        // second is counted.
        g_pageVersions.clear();
        FakeDocument doc(u"dog");
        doc.failWrite = row.failWrite;
        host.useFixed = row.emptyResult;
        host.fixedResult = "";
        Translate(doc);
        EXPECT_EQ(doc.html, u"dog");
        // Unlike a cancel, neither failure throws or removes the version that was recorded before
        // the engine ran.
        EXPECT_EQ(g_pageVersions.size(), 1u);
    }
}

}  // namespace
