// Tests of the scoped pen, brush and font objects and the off-screen painting context.
#include "XPColors.h"

#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace
{
// Gives each test a fresh white image of 40 by 30 pixels, so a pixel that is not white was painted
// by that test.
class DrawObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        image = QImage(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
    }
    QImage image;
};

TEST_F(DrawObjectsTest, PenIsSelectedChangedAndRestored)
{
    QPainter painter(&image);
    // Red and three pixels wide differs from the pen selected below in both colour and width, so
    // the checks after the block notice if either is not restored.
    painter.setPen(QPen(Qt::red, 3));
    {
        // The block sets the lifetime of the selection: the old pen comes back when the object is
        // destroyed at the closing brace.
        CSelectedPen pen(&painter, RGB(10, 20, 30));
        EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
        EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
        // A cosmetic pen keeps its width whatever the painter's scale. Widths 0 and 1 both draw
        // one pixel wide, so either is accepted.
        EXPECT_TRUE(painter.pen().isCosmetic());
        EXPECT_LE(painter.pen().width(), 1);
        EXPECT_EQ(pen.GetColor(), RGB(10, 20, 30));
        // Changing the colour replaces the painter's pen but not the remembered one: the red pen
        // still returns at the end of the block.
        pen.SetColor(RGB(40, 50, 60));
        EXPECT_EQ(painter.pen().color(), QColor(40, 50, 60));
        EXPECT_EQ(pen.GetColor(), RGB(40, 50, 60));
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.pen().width(), 3);
}

TEST_F(DrawObjectsTest, BrushSolidHollowAndRestored)
{
    QPainter painter(&image);
    // The dense pattern is neither hollow nor solid, so the original brush cannot be confused with
    // a state set inside the block.
    painter.setBrush(QBrush(Qt::green, Qt::Dense4Pattern));
    {
        CSelectedBrush brush(&painter, HOLLOW_BRUSH_COLOR);
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        EXPECT_TRUE(brush.IsHollow());
        // A hollow brush reports black, the same as a solid black one would; IsHollow is what
        // tells them apart.
        EXPECT_EQ(brush.GetColor(), RGB(0, 0, 0));
        brush.SetColor(RGB(7, 8, 9));
        EXPECT_EQ(painter.brush().style(), Qt::SolidPattern);
        EXPECT_EQ(painter.brush().color(), QColor(7, 8, 9));
        EXPECT_EQ(brush.GetColor(), RGB(7, 8, 9));
        brush.SetColor(QColor()); // an invalid colour is the hollow brush too
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
    }
    EXPECT_EQ(painter.brush().style(), Qt::Dense4Pattern);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
}

TEST_F(DrawObjectsTest, HollowBrushLeavesTheInsideUnpainted)
{
    {
        // The painter is declared first and so destroyed last, which lets the pen and brush
        // objects put back the old tools on a painter that still exists.
        QPainter painter(&image);
        CSelectedPen pen(&painter, RGB(0, 0, 255));
        CSelectedBrush brush(&painter, HOLLOW_BRUSH_COLOR);
        // The outline starts at (5, 5) and (10, 10) lies well inside it, so the inner pixel has to
        // stay white.
        painter.drawRect(QRect(5, 5, 10, 10));
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
}

TEST_F(DrawObjectsTest, FontWeightIsChangedOnlyWhenNeeded)
{
    // The selects field says whether the object had to put another font on the painter. Light
    // asked to be not bold counts as already right, so it keeps its own weight instead of being
    // raised to 400.
    struct Row
    {
        const char* name;
        int startWeight;
        bool bold;
        bool selects;
        int weightInside;
    };
    const Row rows[] = {
        {"normal made bold", QFont::Normal, true, true, 700},
        {"bold kept bold", QFont::Bold, true, false, 700},
        {"bold made normal", QFont::Bold, false, true, 400},
        {"normal kept normal", QFont::Normal, false, false, 400},
        {"light made bold", QFont::Light, true, true, 700},
        {"light is not bold", QFont::Light, false, false, QFont::Light},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        QPainter painter(&image);
        QFont start("Sans", 10);
        start.setItalic(true);
        start.setWeight(static_cast<QFont::Weight>(row.startWeight));
        painter.setFont(start);
        {
            CSelectedFont font(&painter, row.bold);
            EXPECT_EQ(font.IsSelected(), row.selects);
            EXPECT_EQ(painter.font().weight(), row.weightInside);
            EXPECT_TRUE(painter.font().italic()); // the same font otherwise
        }
        // The starting weight must be back in either case, also when no font was selected.
        EXPECT_EQ(painter.font().weight(), row.startWeight);
    }
}

TEST_F(DrawObjectsTest, BufferedPaintingReachesOnlyTheRectangle)
{
    QPainter target(&image);
    {
        // The rectangle covers x 10 to 29 and y 5 to 19. The pixels read at the end are its two
        // opposite corners and their neighbours just outside. Destroying dc at the end of the
        // block is what copies the buffer.
        CBufferedDC dc(&target, QRect(10, 5, 20, 15));
        EXPECT_EQ(dc.GetRect(), QRect(10, 5, 20, 15));
        dc.fillRect(QRect(0, 0, 40, 30), Qt::red); // clipped to the rectangle
        // Drawing on the buffer uses the target's coordinates, so this pixel arrives at (12, 7)
        // and is not shifted by the rectangle's corner.
        dc.fillRect(QRect(12, 7, 1, 1), Qt::blue); // target coordinates
        // Nothing reaches the target before the buffer is copied.
        EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
    }
    target.end();
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 7), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 19), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(29, 20), QColor(Qt::white));
}

TEST_F(DrawObjectsTest, EmptyRectangleMeansTheClipBox)
{
    {
        // This painter has to end with the block, because an image takes only one active painter
        // and a second one is opened below.
        QPainter target(&image);
        CBufferedDC dc(&target, QRect());
        EXPECT_EQ(dc.GetRect(), QRect(0, 0, 40, 30)); // no clipping: the whole image
    }
    QPainter target(&image);
    // The clip covers x 3 to 10 and y 4 to 9, so (10, 9) is the last pixel painted and (11, 9)
    // stays white.
    target.setClipRect(QRect(3, 4, 8, 6));
    {
        CBufferedDC dc(&target);
        EXPECT_EQ(dc.GetRect(), QRect(3, 4, 8, 6));
        dc.fillRect(QRect(0, 0, 40, 30), Qt::red);
    }
    target.end();
    EXPECT_EQ(image.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(11, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}
} // namespace
