// Tests of the gradient progress bar: when it is empty, the bands of the
// done part and the percentage text.
#include "ColorProgressCtrl.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Right edge of the last gradient band (the background rectangle follows it).
int DoneRight(const std::vector<CProgressBand>& bands)
{
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the edge where the
    // next one starts. A lone background band means nothing is done and gives 0.
    return bands.size() >= 2 ? bands[bands.size() - 2].rect.right() + 1 : 0;
}

TEST(ColorProgressCtrl, Defaults)
{
    TestApp();
    CColorProgressCtrl bar;
    // Start values that differ from the expected bounds show that GetRange fills both arguments.
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(bar.GetStep(), 10);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.GetStartColor(), RGB(255, 0, 0));
    EXPECT_EQ(bar.GetEndColor(), RGB(0, 0, 255));
    EXPECT_EQ(bar.GetTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(bar.GetShowPercent(), FALSE);
}

TEST(ColorProgressCtrl, EmptyAtAndBeyondTheBounds)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetRange(0, 1000);
    // A position at or past the upper bound counts as empty too, so 1000 of 1000 leaves plain
    // background. Position 1 covers less than a pixel (200 / 1000 = 0.2), yet its first band is
    // drawn.
    struct Row {
        const char* name;
        int pos;
        bool empty;
    } rows[] = {
        {"at the lower bound", 0, true}, {"at the upper bound", 1000, true},  {"beyond", 1200, true},
        {"below", -5, true},             {"just above the lower", 1, false}, {"half", 500, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bar.SetPos(row.pos);
        const auto bands = bar.Layout(200, 20);
        if (row.empty) {
            ASSERT_EQ(bands.size(), 1u);
            EXPECT_EQ(bands[0].rect, QRect(0, 0, 200, 20));
            EXPECT_EQ(bands[0].colour, GetSysColorRef(COLOR_BTNFACE));
        } else {
            EXPECT_GE(bands.size(), 2u);
        }
    }
}

TEST(ColorProgressCtrl, SetRangeMovesThePositionToTheLowerBound)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetPos(50);
    // The old position 50 lies above the new range, and it goes to the lower bound 10 instead of
    // being clamped to 20.
    bar.SetRange(10, 20);
    EXPECT_EQ(bar.GetPos(), 10);
}

TEST(ColorProgressCtrl, DialogColoursHalfWay)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetStep(1);
    bar.SetRange(0, 1000);
    bar.SetStartColor(RGB(0, 0, 100));
    bar.SetEndColor(RGB(0, 0, 200));
    bar.SetPos(500);
    // The colours differ by 100 in blue, hence 100 bands of 300 / 100 pixels. Bands 0 to 50 make
    // 51, and the background rectangle is the 52nd.
    const auto bands = bar.Layout(300, 20); // 100 bands of 3 pixels
    // done width 150 lies in band 50 (150..153), which is still drawn
    EXPECT_EQ(bands.size(), 52u);
    EXPECT_EQ(DoneRight(bands), 153);
    EXPECT_EQ(bands.front().colour, RGB(0, 0, 100));
    EXPECT_EQ(bands[50].colour, RGB(0, 0, 150));
    EXPECT_EQ(bands.back().rect.left(), 153);
    EXPECT_EQ(bands.back().rect.right() + 1, 300);
    EXPECT_EQ(bands.back().colour, bar.GetBkColor());
    // A gradient band is one pixel taller than the height passed in, unlike the background-only
    // band of an empty bar.
    EXPECT_EQ(bands.front().rect.height(), 21);
}

TEST(ColorProgressCtrl, ResizingChangesBandWidthNotBandCount)
{
    TestApp();
    CColorProgressCtrl bar; // red to blue: 255 bands
    bar.SetPos(99);
    // Width 255 gives 1-pixel bands and 252 + 1 = 253 of them; width 510 gives 2-pixel bands and
    // 504 / 2 + 1 = 253 again.
    for (int width : {255, 510}) {
        SCOPED_TRACE(width);
        const auto bands = bar.Layout(width, 10);
        const int bandWidth = width / 255;
        EXPECT_EQ(bands[0].rect.width(), bandWidth);
        // the done part covers the first 99% of the run
        EXPECT_EQ(DoneRight(bands), (static_cast<int>(0.99 * width) / bandWidth + 1) * bandWidth);
    }
}

TEST(ColorProgressCtrl, EqualColoursFillTheDonePart)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetStartColor(RGB(1, 2, 3));
    bar.SetEndColor(RGB(1, 2, 3));
    bar.SetPos(25);
    const auto bands = bar.Layout(100, 10);
    // Equal colours leave no steps to divide the bar by, so the done part is one band cut exactly
    // at 25% of 100 pixels.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].rect.width(), 25);
    EXPECT_EQ(bands[0].colour, RGB(1, 2, 3));
}

TEST(ColorProgressCtrl, PercentText)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetRange(0, 1000);
    bar.SetPos(333);
    EXPECT_EQ(bar.PercentText(), "33%");
    // 99.5% becomes 100%, so the text is rounded to the nearest whole number and not cut off.
    bar.SetPos(995);
    EXPECT_EQ(bar.PercentText(), "100%");
}

TEST(ColorProgressCtrl, RenderPaintsTheGradient)
{
    TestApp();
    CColorProgressCtrl bar;
    bar.SetPos(50);
    QImage image(255, 10, QImage::Format_RGB32);
    // Green is neither a gradient nor a background colour here, so a pixel left unpainted would
    // fail the checks.
    image.fill(Qt::green);
    {
        QPainter p(&image);
        bar.Render(p, image.rect());
    }
    EXPECT_EQ(image.pixelColor(0, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(250, 5), ToQColor(bar.GetBkColor()));
}

} // namespace

namespace {

TEST(OffscreenDC, DrawingLandsOnTheTargetAtTheEnd)
{
    TestApp();
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter target(&image);
    {
        COffscreenDC dc(target, QRect(5, 5, 10, 10));
        EXPECT_TRUE(dc.IsOffscreen());
        dc.Painter().fillRect(QRect(5, 5, 10, 10), Qt::blue); // target coordinates
        // The target painter is closed to look at the image while the off-screen drawing is still
        // pending.
        target.end();
        EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white)) << "nothing reaches the target before the end";
        // The painter must be active again before the block ends, because the destructor of dc
        // copies the drawing to it.
        target.begin(&image);
    }
    target.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::blue));
    // The rectangle covers pixels 5 to 14, so 15 is the first one outside and keeps the white.
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));
}

} // namespace
