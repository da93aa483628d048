// Tests of the RTF reader and writer: round trips of text and character
// formats, the control words read, and malformed input.
#include "Rtf.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Reads into a new, empty document. Plain text joins paragraphs with a line feed, so a\par b comes
// back as "a\nb" and a trailing \par shows as a final "\n".
QString Read(const QByteArray& rtf, bool dropFinalPar = false)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    platform::ReadRtf(rtf, c, dropFinalPar);
    return doc.toPlainText();
}

QTextCharFormat FormatAt(const QTextDocument& doc, int position)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // A cursor's charFormat describes the character before it, so the cursor goes one past the
    // wanted character. The cast is needed because QTextCursor takes a non-const document; nothing
    // is changed through it.
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST(Rtf, ReadsControlWordsAndText)
{
    TestApp();
    // Byte escapes depend on a code page: in 1250 the bytes BF, F3, B3 and E6 are ż, ó, ł and ć.
    // The charset row names no \ansicpg, so B9 becomes ą only through charset 238 of the selected
    // font. In the unicode row, 8364 is U+20AC and the question mark after it is the fallback to
    // skip. The huge parameters do not fit 32 bits, yet the text after them must survive.
    struct Row {
        const char* name;
        QByteArray rtf;
        QString text;
    } rows[] = {
        {"plain", "{\\rtf1 abc}", "abc"},
        {"paragraphs", "{\\rtf1 a\\par b\\par\nc}", "a\nb\nc"},
        {"cp1250 escapes", "{\\rtf1\\ansi\\ansicpg1250 za\\'bf\\'f3\\'b3\\'e6}", QString::fromUtf8("zażółć")},
        {"font charset 238",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'b9}", QString::fromUtf8("ą")},
        {"unicode escape skips its fallback", "{\\rtf1 a\\u8364?b}", QString::fromUtf8("a€b")},
        {"tab and escaped braces", "{\\rtf1 a\\tab \\{x\\}\\\\}", "a\t{x}\\"},
        {"skipped destinations", "{\\rtf1{\\info{\\title T}}{\\*\\generator G;}{\\stylesheet{S;}}x}", "x"},
        {"not rtf is plain text", "ab\r\ncd", "ab\ncd"},
        {"unbalanced groups end with the data", "{\\rtf1 {\\b abc", "abc"},
        {"extra closing braces", "{\\rtf1 ab}}}cd", "ab"},
        {"huge parameters are bounded", "{\\rtf1\\fs99999999999999\\uc99999999999 x\\cf-4000000000 y}", "xy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Read(row.rtf), row.text);
    }
}

TEST(Rtf, DeepNestingIsReadAsItsParent)
{
    TestApp();
    QByteArray rtf = "{\\rtf1 ";
    // A hundred thousand open groups would exhaust the stack of a reader that recursed once per
    // group. The closing braces must still be matched one by one: if they ended the outer group
    // early, " end" would be lost like the text after the extra braces in the table above.
    for (int i = 0; i < 100000; ++i)
        rtf += '{';
    rtf += "deep";
    for (int i = 0; i < 100000; ++i)
        rtf += '}';
    rtf += " end}";
    EXPECT_EQ(Read(rtf), "deep end");
}

TEST(Rtf, FinalParagraphMarkIsDroppedOnlyWhenAsked)
{
    TestApp();
    // \par ends a paragraph, so one mark after "a" leaves an empty second paragraph, seen as
    // "a\n". The flag removes a single mark, so two marks still leave one line feed.
    EXPECT_EQ(Read("{\\rtf1 a\\par}", true), "a");
    EXPECT_EQ(Read("{\\rtf1 a\\par}", false), "a\n");
    EXPECT_EQ(Read("{\\rtf1 a\\par\\par}", true), "a\n");
}

TEST(Rtf, RoundTripKeepsTextAndFormats)
{
    TestApp();
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    bold.setFontFamilies(QStringList{"Arial"});
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    italic.setForeground(QColor(200, 10, 20));
    // "Zażółć " takes positions 0 to 6, so the italic run starts at 7 and position 8, checked
    // below, lies inside it. The second run also holds braces, a backslash and a euro sign, which
    // must not be taken for RTF syntax when read back.
    c.insertText(QString::fromUtf8("Zażółć "), bold);
    c.insertText(QString::fromUtf8("gęślą {jaźń}\\ €"), italic);
    c.insertBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("second\tline");

    const QByteArray rtf = platform::WriteRtf(doc);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\ansicpg1250"));
    EXPECT_FALSE(rtf.contains("\\par\n}")) << "no paragraph mark after the last paragraph";

    QTextDocument back;
    QTextCursor bc(&back);
    // The flag is on although the writer leaves no final mark, so the text comparison also shows
    // that no real paragraph break is dropped.
    platform::ReadRtf(rtf, bc, true);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    const QTextCharFormat f0 = FormatAt(back, 0);
    EXPECT_EQ(f0.fontWeight(), QFont::Bold);
    // RTF stores font sizes in half points, so 14 points travel as 28 and must be halved again.
    EXPECT_DOUBLE_EQ(f0.fontPointSize(), 14.0);
    EXPECT_EQ(f0.fontFamilies().toStringList().value(0), "Arial");
    const QTextCharFormat f1 = FormatAt(back, 8);
    EXPECT_TRUE(f1.fontItalic());
    EXPECT_TRUE(f1.fontUnderline());
    // The first run's bold must be switched off before the second run, not carried into it.
    EXPECT_NE(f1.fontWeight(), QFont::Bold);
    EXPECT_EQ(f1.foreground().color(), QColor(200, 10, 20));
    EXPECT_EQ(back.lastBlock().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST(Rtf, RangeWritesOnlyItsCharacters)
{
    TestApp();
    QTextDocument doc;
    doc.setPlainText("one\ntwo three");
    // Positions count the paragraph break as one character: in "one\ntwo three" the break is 3,
    // "two" is 4 to 6 and "three" starts at 8. The end is exclusive, so 4 to 7 gives "two", and an
    // end of -1 means the end of the document.
    struct Row {
        const char* name;
        int start, end;
        QString text;
    } rows[] = {
        {"inside a paragraph", 4, 7, "two"},
        {"across a paragraph end", 1, 6, "ne\ntw"},
        {"to the end", 8, -1, "three"},
        {"empty", 2, 2, ""},
        {"out of range is clamped", -5, 1000, "one\ntwo three"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Read(platform::WriteRtf(doc, row.start, row.end)), row.text);
    }
}

TEST(Rtf, ReadingReplacesTheSelection)
{
    TestApp();
    QTextDocument doc;
    doc.setPlainText("abcdef");
    QTextCursor c(&doc);
    // Anchor 2 and position 4 select "cd", which the inserted text replaces. The space after \b
    // only ends the control word, so it does not appear in the result.
    c.setPosition(2);
    c.setPosition(4, QTextCursor::KeepAnchor);
    platform::ReadRtf("{\\rtf1 XY\\b Z}", c);
    EXPECT_EQ(doc.toPlainText(), "abXYZef");
}

TEST(Rtf, RunInsideAParagraphKeepsItsAlignment)
{
    TestApp();
    QTextDocument doc;
    doc.setPlainText("abc");
    QTextCursor c(&doc);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.setBlockFormat(right);
    c.setPosition(1);
    // \qc asks for centring, but the text has no \par and lands between "a" and "bc", so the
    // paragraph keeps its own alignment.
    platform::ReadRtf("{\\rtf1\\pard\\qc X}", c);
    EXPECT_EQ(doc.toPlainText(), "aXbc");
    EXPECT_EQ(doc.firstBlock().blockFormat().alignment() & Qt::AlignRight, Qt::AlignRight);
}

} // namespace
