// Tests of the flat status bar: indicator set-up, pane layout, height and the colours it paints.
#include "StatusBarXP.h"

#include "XPColors.h"
#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSizeGrip>

#include <map>

namespace
{
constexpr UINT kIdCaps = 59137;
constexpr UINT kIdNum = 59138;
// Left out of the text source below, so looking it up gives a null string and setting up the
// indicators has to fail.
constexpr UINT kIdMissing = 4711;

const QColor kFace(200, 200, 200);
const QColor kHighlight(250, 250, 0);
const QColor kShadow(100, 100, 100);

// Replaces the application palette for one test and puts it back afterwards. Without that, the
// test colours would reach widgets created by later tests.
class StatusBarXPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        saved = QApplication::palette();
        QPalette palette = saved;
        // Distinct colours so that a pixel tells which one was painted.
        palette.setColor(QPalette::Button, kFace);
        palette.setColor(QPalette::Light, kHighlight);
        palette.setColor(QPalette::Dark, kShadow);
        QApplication::setPalette(palette);
        // The grip would take room at the right end. With it off, the last pane reaches the bar's
        // last pixel, as the layout tests expect.
        bar.setSizeGripEnabled(false);
        // An unknown id gives a null string, which is not the same as an empty one: null makes
        // SetIndicators fail, while an empty text is accepted and gives a blank pane.
        bar.SetIndicatorTextSource([](UINT id) -> QString {
            static const std::map<UINT, QString> texts = {{kIdCaps, "CAP"}, {kIdNum, "NUM"}};
            const auto it = texts.find(id);
            return it == texts.end() ? QString() : it->second;
        });
    }
    void TearDown() override { QApplication::setPalette(saved); }

    // Paints the bar into an image without showing it. The black fill is none of the three test
    // colours, so a pixel the bar leaves alone cannot pass for a painted one.
    QImage Render(int width, int height)
    {
        bar.resize(width, height);
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::black);
        bar.render(&image);
        return image;
    }

    // Members are initialised in the order they are declared, so this has to stay above bar: a
    // QWidget cannot be created before the application. The comma operator drops the call's result
    // and yields true.
    bool appReady = (TestApp(), true); // before any widget
    QPalette saved;
    CStatusBarXP bar;
};

// The separator comes first, so pane 0 becomes the stretching pane and panes 1 and 2 have texts of
// their own.
const UINT kIndicators[] = {CStatusBarXP::ID_SEPARATOR, kIdCaps, kIdNum};

TEST_F(StatusBarXPTest, SetIndicatorsMakesFlatPanes)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetMinHeight(), 20);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bar.GetPaneStyle(i) & SBPS_NOBORDERS);
        EXPECT_EQ(bar.GetItemID(i), kIndicators[i]);
    }
    EXPECT_TRUE(bar.GetPaneStyle(0) & SBPS_STRETCH);
    EXPECT_FALSE(bar.GetPaneStyle(1) & SBPS_STRETCH);
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    // The starting values differ from the expected ones, so the checks notice if GetPaneInfo
    // leaves an output unset.
    UINT id = 0;
    UINT style = 0;
    int width = -1;
    ASSERT_TRUE(bar.GetPaneInfo(2, id, style, width));
    EXPECT_EQ(id, kIdNum);
    // The stored width is that of the text alone; the rectangle of a pane comes out wider than
    // this.
    EXPECT_EQ(width, bar.fontMetrics().horizontalAdvance("NUM"));
    EXPECT_EQ(bar.CommandToIndex(kIdNum), 2);
    EXPECT_EQ(bar.CommandToIndex(kIdMissing), -1);
}

TEST_F(StatusBarXPTest, SetIndicatorsFailsAndKeepsThePanes)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    const UINT missing[] = {CStatusBarXP::ID_SEPARATOR, kIdMissing};
    struct Row
    {
        const char* name;
        const UINT* ids;
        int count;
    };
    // In the first row the failure comes only at the second id, so the old panes must not be
    // replaced step by step. The huge count goes far beyond the three entries of the array and has
    // to be refused before the ids are read.
    const Row rows[] = {
        {"id without text", missing, 2},
        {"negative count", kIndicators, -1},
        {"null ids", nullptr, 2},
        {"huge count", kIndicators, 1 << 20},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(bar.SetIndicators(row.ids, row.count));
        EXPECT_EQ(bar.GetCount(), 3);
        EXPECT_EQ(bar.GetItemID(1), kIdCaps);
    }
    // A null pointer is accepted when the count is 0, and the call then removes the panes.
    EXPECT_TRUE(bar.SetIndicators(nullptr, 0));
    EXPECT_EQ(bar.GetCount(), 0);
}

TEST_F(StatusBarXPTest, PaneAccessOutOfRangeIsHarmless)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    EXPECT_EQ(bar.GetItemRect(3), QRect());
    EXPECT_EQ(bar.GetItemRect(-1), QRect());
    EXPECT_EQ(bar.GetItemID(9), CStatusBarXP::ID_SEPARATOR);
    EXPECT_FALSE(bar.SetPaneText(3, "x"));
    EXPECT_EQ(bar.GetPaneText(-1), QString());
    // These two setters return nothing, so the pane count is checked afterwards to show that index
    // 5 did not add a pane.
    bar.SetPaneInfo(5, 1, 0, 10);
    bar.SetPaneStyle(-2, 0);
    EXPECT_EQ(bar.GetCount(), 3);
}

TEST_F(StatusBarXPTest, StretchPaneFillsTheWidthLeftOver)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    bar.resize(500, 22);
    const QRect r0 = bar.GetItemRect(0);
    const QRect r1 = bar.GetItemRect(1);
    const QRect r2 = bar.GetItemRect(2);
    EXPECT_EQ(r0.left(), 0);
    EXPECT_LT(r0.right(), r1.left());
    EXPECT_LT(r1.right(), r2.left());
    // QRect::right() is the last column inside the rectangle, so 499 means the pane reaches the
    // end of a bar 500 wide.
    EXPECT_EQ(r2.right(), 499);
    EXPECT_GT(r1.width(), bar.fontMetrics().horizontalAdvance("CAP"));
    EXPECT_EQ(r0.top(), r1.top());
    EXPECT_EQ(r0.bottom(), r2.bottom());
    // Wider bar: only the stretch pane grows.
    bar.resize(700, 22);
    // The 200 extra pixels go to pane 0 in full, while pane 1 keeps its width.
    EXPECT_EQ(bar.GetItemRect(0).width(), r0.width() + 200);
    EXPECT_EQ(bar.GetItemRect(1).width(), r1.width());
}

TEST_F(StatusBarXPTest, BorderStylesShrinkThePaneArea)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    bar.resize(500, 24);
    const QRect plain0 = bar.GetItemRect(0);
    const QRect plain2 = bar.GetItemRect(2);
    // One pixel is taken off at each named side. Left and top are checked on the first pane, right
    // and bottom on the last, as those are the panes next to the edges.
    bar.SetBarStyle(CStatusBarXP::CBRS_BORDER_ANY);
    EXPECT_EQ(bar.GetItemRect(0).left(), plain0.left() + 1);
    EXPECT_EQ(bar.GetItemRect(0).top(), plain0.top() + 1);
    EXPECT_EQ(bar.GetItemRect(2).right(), plain2.right() - 1);
    EXPECT_EQ(bar.GetItemRect(2).bottom(), plain2.bottom() - 1);
}

TEST_F(StatusBarXPTest, DrawBordersShrinksByTheNamedSides)
{
    struct Row
    {
        const char* name;
        DWORD style;
        QRect expected;
    };
    const Row rows[] = {
        {"none", 0, QRect(0, 0, 50, 20)},
        {"top only", CStatusBarXP::CBRS_BORDER_TOP, QRect(0, 1, 50, 19)},
        {"left and bottom", CStatusBarXP::CBRS_BORDER_LEFT | CStatusBarXP::CBRS_BORDER_BOTTOM,
         QRect(1, 0, 49, 19)},
        {"all", CStatusBarXP::CBRS_BORDER_ANY, QRect(1, 1, 48, 18)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        QImage image(50, 20, QImage::Format_ARGB32);
        image.fill(Qt::black);
        bar.SetBarStyle(row.style);
        // The rectangle is both input and output: DrawBorders draws the lines and hands back what
        // is left inside. With all four sides, 50 by 20 at (0, 0) becomes 48 by 18 at (1, 1).
        QRect rc(0, 0, 50, 20);
        {
            QPainter painter(&image);
            bar.DrawBorders(&painter, rc);
        }
        EXPECT_EQ(rc, row.expected);
        // The black fill stays wherever no border is drawn, so this pixel halfway along the top
        // edge tells whether that side got a line. The next check does the same for the left side.
        EXPECT_EQ(image.pixelColor(25, 0), (row.style & CStatusBarXP::CBRS_BORDER_TOP) ? kFace : QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(0, 10), (row.style & CStatusBarXP::CBRS_BORDER_LEFT) ? kFace : QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::black));
    }
}

TEST_F(StatusBarXPTest, EmptyPanesAreFramedInTheHighlightColour)
{
    // The text is empty but not null, so the panes are created and have nothing to draw. Otherwise
    // letters could cover the centre pixels checked below.
    bar.SetIndicatorTextSource([](UINT) { return QString(""); });
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    const QImage image = Render(400, 22);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const QRect rc = bar.GetItemRect(i);
        EXPECT_EQ(image.pixelColor(rc.topLeft()), kHighlight);
        EXPECT_EQ(image.pixelColor(rc.bottomRight()), kHighlight);
        EXPECT_EQ(image.pixelColor(rc.center()), kFace); // hollow: the face shows inside
    }
    // Between two panes: the face colour, no 3-D edge.
    EXPECT_EQ(image.pixelColor(bar.GetItemRect(1).left() - 1, bar.GetItemRect(1).center().y()), kFace);
}

TEST_F(StatusBarXPTest, TopBorderStyleShowsOnlyATopFaceLine)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    bar.SetBarStyle(CStatusBarXP::CBRS_BORDER_TOP);
    const QImage image = Render(400, 22);
    for (const int x : {0, 100, 399})
        EXPECT_EQ(image.pixelColor(x, 0), kFace) << x;
    // No left, right or bottom border line: the pane frames reach the edges there.
    const int midY = bar.GetItemRect(0).center().y();
    EXPECT_EQ(image.pixelColor(0, midY), kHighlight);
    EXPECT_EQ(image.pixelColor(399, midY), kHighlight);
    EXPECT_EQ(image.pixelColor(100, 21), kFace); // the bottom margin, not a border line
    const int top = bar.GetItemRect(0).top();
    // Without the top border the panes move up by the one pixel the line took.
    bar.SetBarStyle(0);
    EXPECT_EQ(bar.GetItemRect(0).top(), top - 1);
}

TEST_F(StatusBarXPTest, HeightIsAtLeastTwentyAndGrowsWithTheFont)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    struct Row
    {
        const char* name;
        int pixelSize;
        bool grows;
    };
    const Row rows[] = {{"small font", 8, false}, {"large font", 40, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        QFont font = bar.font();
        // A pixel size keeps the result independent of the screen resolution. At 8 pixels the
        // minimum of 20 decides the height, at 40 the font does.
        font.setPixelSize(row.pixelSize);
        bar.setFont(font);
        const int height = bar.sizeHint().height();
        if (row.grows)
            EXPECT_GT(height, 40);
        else
            EXPECT_EQ(height, 20);
        // The minimum equals the preferred height, so a layout cannot squeeze the bar below what
        // its font needs.
        EXPECT_EQ(bar.minimumSizeHint().height(), height);
    }
}

TEST_F(StatusBarXPTest, MessageShowsInTheStretchPaneAndDisabledPaneShowsNoText)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    // The flag is added to the present style; setting it alone would also clear SBPS_NOBORDERS.
    bar.SetPaneStyle(1, bar.GetPaneStyle(1) | SBPS_DISABLED);
    EXPECT_TRUE(bar.SetPaneText(0, "Ready"));
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    // Count the text-coloured pixels inside a pane.
    auto inked = [](const QImage& image, const QRect& rc) {
        // The loops leave out the outermost pixels, where the highlight frame lies and would be
        // counted as text. bottom() and right() are the last row and column inside the rectangle,
        // hence the strict comparison.
        int n = 0;
        for (int y = rc.top() + 1; y < rc.bottom(); ++y)
            for (int x = rc.left() + 1; x < rc.right(); ++x)
                if (image.pixelColor(x, y) != kFace)
                    ++n;
        return n;
    };
    const QImage image = Render(400, 22);
    EXPECT_GT(inked(image, bar.GetItemRect(0)), 0);
    EXPECT_EQ(inked(image, bar.GetItemRect(1)), 0);
    EXPECT_GT(inked(image, bar.GetItemRect(2)), 0);
    // A message shown on the bar takes the stretch pane whose own text is empty.
    bar.SetPaneText(0, "");
    // Pane 0 must be blank first. This proves that the pixels found after showMessage come from
    // the message and not from the earlier "Ready".
    EXPECT_EQ(inked(Render(400, 22), bar.GetItemRect(0)), 0);
    bar.showMessage("Opening");
    EXPECT_GT(inked(Render(400, 22), bar.GetItemRect(0)), 0);
}

TEST_F(StatusBarXPTest, PanesStayClearOfAShownSizeGrip)
{
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    bar.resize(400, 22);
    // Enabling the grip creates it as a child of the bar, where findChild can pick it up.
    bar.setSizeGripEnabled(true);
    QSizeGrip* grip = bar.findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(bar.GetItemRect(2).right(), 399); // hidden until the bar shows
    // What the bar does for its grip when it shows in a window that is not maximised.
    grip->show();
    // The bar itself is still not shown, so the grip is not visible on screen either; being marked
    // as shown is enough to reserve its width. The last pane then ends that many pixels earlier.
    EXPECT_EQ(bar.GetItemRect(2).right(), 399 - grip->sizeHint().width());
}
} // namespace
