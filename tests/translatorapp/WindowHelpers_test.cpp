// Tests of the layout and drawing helpers: strip cuts, window moves, frames,
// fills, gradients and the text helpers.
#include "WindowHelpers.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WindowHelpers, MoveWindowIfChanged)
{
    TestApp();
    // The child belongs to the parent and is deleted with it at the end of the test.
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    EXPECT_EQ(MoveWindowIfChanged(nullptr, 0, 0, 10, 10), FALSE);
    EXPECT_EQ(MoveWindowIfChanged(child, 5, 6, 20, 30), TRUE);
    EXPECT_EQ(child->geometry(), QRect(5, 6, 20, 30));
    EXPECT_EQ(MoveWindowIfChanged(child, 5, 6, 20, 30), FALSE) << "already there";
    // With width and height 0 the size comes from right and bottom: 25 - 5 = 20 and 36 - 6 = 30,
    // the place the child already has.
    EXPECT_EQ(MoveWindowIfChanged(child, 5, 6, 0, 0, 25, 36), FALSE) << "right and bottom give the same place";
    EXPECT_EQ(MoveWindowIfChanged(child, 1, 2, 0, 0, 11, 12), TRUE);
    EXPECT_EQ(child->geometry(), QRect(1, 2, 10, 10));
}

TEST(WindowHelpers, StripCuts)
{
    TestApp();
    // The four dock functions share one signature, so a pointer to them lets one loop check each
    // edge. A row gives either a size in pixels or a percentage and leaves the other at 0; a
    // maximum of 0 means no cap.
    struct Row {
        const char* name;
        RECT (*dock)(RECT&, QWidget*, int, int, int, int, int);
        RECT area;
        int margin, size, percent, maxWidth, maxHeight;
        RECT strip, rest;
    } rows[] = {
        {"right 55 percent", DockWindowRight, MakeRect(0, 0, 1000, 100), 0, 0, 55, 0, 0,
         MakeRect(450, 0, 1000, 100), MakeRect(0, 0, 450, 100)},
        {"right 55 percent with margin", DockWindowRight, MakeRect(0, 0, 1000, 100), 5, 0, 55, 0, 0,
         MakeRect(455, 5, 995, 95), MakeRect(0, 0, 450, 100)},
        {"left capped and centred", DockWindowLeft, MakeRect(0, 0, 500, 50), 5, 145, 0, 160, 30,
         MakeRect(5, 10, 140, 40), MakeRect(145, 0, 500, 50)},
        {"top", DockWindowTop, MakeRect(10, 10, 110, 110), 2, 20, 0, 0, 0, MakeRect(12, 12, 108, 28),
         MakeRect(10, 30, 110, 110)},
        {"bottom percent", DockWindowBottom, MakeRect(0, 0, 100, 200), 0, 0, 25, 40, 0, MakeRect(30, 150, 70, 200),
         MakeRect(0, 0, 100, 150)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        QWidget* child = new QWidget(&parent);
        // The dock function shrinks the rectangle it is given, so it works on a copy; the row's
        // own area is needed again for the second call.
        RECT area = row.area;
        const RECT strip = row.dock(area, child, row.margin, row.size, row.percent, row.maxWidth, row.maxHeight);
        EXPECT_EQ(strip, row.strip);
        EXPECT_EQ(area, row.rest);
        EXPECT_EQ(child->geometry(), ToQRect(row.strip));
        RECT again = row.area;
        row.dock(again, nullptr, row.margin, row.size, row.percent, row.maxWidth, row.maxHeight);
        EXPECT_EQ(again, row.rest) << "a null window still cuts the strip";
    }
}

TEST(WindowHelpers, PlaceAndCentre)
{
    TestApp();
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    RECT area = MakeRect(0, 0, 200, 100);
    // The margin of 10 leaves 180 by 80. The width is capped to 50 around the middle at 100,
    // giving 75 to 125, while 0 leaves the height uncapped. The area itself is replaced by the
    // result.
    EXPECT_EQ(PlaceWindowInRect(area, child, 10, 50, 0), TRUE);
    EXPECT_EQ(area, MakeRect(75, 10, 125, 90));
    EXPECT_EQ(child->geometry(), QRect(75, 10, 50, 80));

    const RECT outer = MakeRect(0, 0, 101, 51);
    // (101 - 50) / 2 gives 25 and (51 - 20) / 2 gives 15. The same margins are kept on the far
    // sides, so the result is 51 by 21, one pixel larger each way than asked.
    EXPECT_EQ(CenterWindowInRect(&outer, child, 50, 20), MakeRect(25, 15, 76, 36));
    EXPECT_EQ(CenterWindowInRect(nullptr, child, 50, 20), RECT());
}

TEST(WindowHelpers, SplitRects)
{
    RECT area = MakeRect(0, 0, 100, 60);
    // The gap of 4 is shared around the cut at 50: the returned part ends at 48 and the remaining
    // area starts at 52.
    EXPECT_EQ(SplitRectHorizontally(area, 50, 4), MakeRect(0, 0, 48, 60));
    EXPECT_EQ(area, MakeRect(52, 0, 100, 60));
    RECT tall = MakeRect(0, 0, 10, 100);
    EXPECT_EQ(SplitRectVertically(tall, 30, 0), MakeRect(0, 0, 10, 30));
    EXPECT_EQ(tall, MakeRect(0, 30, 10, 100));
}

// Paints on a white 12 by 12 image, so an untouched pixel is recognised by its colour. The
// parameter is a plain function pointer, which only lambdas without captures convert to.
QImage Draw(void (*paint)(QPainter&))
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paint(p);
    // The painter has to let go of the image before it is returned and read.
    p.end();
    return image;
}

TEST(WindowHelpers, FilledRectWithoutPenCoversTheWholeRectangle)
{
    TestApp();
    const QImage image = Draw([](QPainter& p) { DrawFilledRect(p, 2, 2, 8, 8, RGB(255, 0, 0), RGB(0, 0, 0), 0); });
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0));
    // Right and bottom are exclusive: 7 is the last filled pixel and 8 stays white.
    EXPECT_EQ(image.pixelColor(7, 7), QColor(255, 0, 0)) << "right and bottom edges filled";
    EXPECT_EQ(image.pixelColor(8, 8), QColor(255, 255, 255));
}

TEST(WindowHelpers, FrameLiesInsideTheRectangle)
{
    TestApp();
    const QImage image = Draw([](QPainter& p) { DrawFrame(p, 2, 2, 8, 8, RGB(0, 0, 255), 1); });
    // The corners at 2 and 7 carry the frame, the inside at (4, 4) stays unpainted and nothing
    // reaches column 8.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(7, 7), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(8, 5), QColor(255, 255, 255));
}

TEST(WindowHelpers, VerticalGradientRunsTopToBottom)
{
    TestApp();
    const QImage image =
        Draw([](QPainter& p) { DrawVerticalGradient(p, 0, 0, 12, 10, RGB(0, 0, 0), RGB(100, 200, 250)); });
    EXPECT_EQ(image.pixelColor(5, 0), QColor(0, 0, 0));
    // Row 5 of 10 is halfway, so each channel has half its end value: 50, 100 and 125. Row 10
    // shows the full end colour, and the image is 12 high so that this row exists.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(50, 100, 125));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(100, 200, 250));
}

TEST(WindowHelpers, TextHelpers)
{
    // A hyphen goes only when it stands directly between two letters; next to a blank or at the
    // start of the text it stays.
    struct Row {
        const char* name;
        char* (*fn)(char*);
        const char* in;
        const char* out;
    } rows[] = {
        {"collapse runs", CollapseBlanksInPlace, "  a \t\r\n b  ", " a b "},
        {"collapse nothing", CollapseBlanksInPlace, "ab", "ab"},
        {"hyphen between letters", JoinHyphenatedInPlace, "roz-dzielone", "rozdzielone"},
        {"hyphen after a space", JoinHyphenatedInPlace, "a -b", "a -b"},
        {"hyphen before a space", JoinHyphenatedInPlace, "a- b", "a- b"},
        {"hyphen first", JoinHyphenatedInPlace, "-ab", "-ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The helpers change the text in place, so each literal is copied into a writable buffer,
        // which is longer than the longest input.
        char buffer[64];
        std::strcpy(buffer, row.in);
        EXPECT_STREQ(row.fn(buffer), row.out);
    }
    CString text("a  b");
    // CollapseBlanks both returns the result and changes its argument, so the two are checked.
    EXPECT_EQ(CollapseBlanks(text), CString("a b"));
    EXPECT_EQ(text, CString("a b"));

    CStringArray lines;
    // The old content has to be gone after the split.
    lines.Add("old");
    // The empty line between the two line breaks is dropped. Runs of blanks shrink to one, but a
    // single blank at either end of a line stays.
    SplitIntoLines("one  two\r\n\r\n three ", lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], CString("one two"));
    EXPECT_EQ(lines[1], CString(" three "));

    CStringArray words;
    // Blanks and tabs separate words, a line feed does not, so "c\nd" stays one word. The blanks
    // at both ends produce no empty words.
    SplitIntoWords(" a\tb  c\nd ", words);
    ASSERT_EQ(words.GetSize(), 3);
    EXPECT_EQ(words[2], CString("c\nd"));
}

TEST(WindowHelpers, WrapTextToWidth)
{
    TestApp();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    // Measured with the painter's own font, so the test holds whatever font the machine supplies.
    const int wordWidth = QFontMetrics(p.font()).horizontalAdvance("word ");
    // There is room for two words with their blanks and one pixel more, so the third word wraps.
    // The height starts at 0, which lets the check below see the rectangle grow.
    RECT rect = MakeRect(0, 10, wordWidth * 2 + 1, 10);
    CStringArray lines;
    WrapTextToWidth(p, "word word word\nend", lines, rect);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0], CString("word word "));
    EXPECT_EQ(lines[1], CString("word"));
    EXPECT_EQ(lines[2], CString("end"));
    EXPECT_GT(rect.bottom, rect.top);
    CStringArray none;
    WrapTextToWidth(p, "", none, rect);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(WindowHelpers, KeyedCopyLeavesOutTheKeyColour)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixelColor(0, 0, QColor(255, 0, 255));
    source.setPixelColor(1, 0, QColor(1, 2, 3));
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    // The 5 by 5 area reaches beyond the 4 by 4 target, and only (3, 3) lies inside it. That pixel
    // would receive source pixel (0, 0), which has the key colour, so it stays white.
    CopyBitmapKeyed(source, target, 3, 3, 5, 5, RGB(255, 0, 255));
    EXPECT_EQ(target.pixelColor(3, 3), QColor(255, 255, 255));
    // Starting one column further left brings source pixel (1, 0) onto (3, 3), and its colour is
    // copied.
    CopyBitmapKeyed(source, target, 2, 3, 2, 1, RGB(255, 0, 255));
    EXPECT_EQ(target.pixelColor(3, 3), QColor(1, 2, 3));
}

TEST(WindowHelpers, Directories)
{
    const CString module = GetModuleDirectory();
    ASSERT_FALSE(module.IsEmpty());
    EXPECT_EQ(module.str().back(), '/');
    // Until a data directory is set, the module directory takes its place.
    EXPECT_EQ(GetHelperDataDirectory(), module);
    SetHelperDataDirectory("/tmp/data/");
    EXPECT_EQ(GetHelperDataDirectory(), CString("/tmp/data/"));
    // The setting outlives the call, so "/tmp/data/" must not be left behind for tests that run
    // later in the same process.
    SetHelperDataDirectory("");
    EXPECT_EQ(MakeRelativeToModuleDirectory(CString(module.str() + "x/y.dat")), CString("x/y.dat"));
    // A path outside the module directory comes back unchanged.
    EXPECT_EQ(MakeRelativeToModuleDirectory("/elsewhere/y.dat"), CString("/elsewhere/y.dat"));
}

} // namespace
