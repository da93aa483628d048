// Tests of the HLS colour transforms, the luminance/saturation adjustment and system colours.
#include "XPColors.h"

#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

namespace
{
// Packs hue into the low byte, luminance into the second and saturation into the third: Hls(85,
// 127, 255) is 0xFF7F55. The arguments must lie in 0 to 255, or they run into the neighbouring
// byte.
DWORD Hls(int h, int l, int s)
{
    return static_cast<DWORD>(h | (l << 8) | (s << 16));
}

TEST(Colors, RgbToHlsOfKnownColours)
{
    struct Row
    {
        const char* name;
        COLORREF rgb;
        DWORD hls;
    };
    // The bytes are cut, not rounded. Green has hue 120 degrees, 120 * 255 / 360 = 85, and
    // luminance (255 + 0) / 2 = 127.5, stored as 127. Magenta at 300 degrees gives 212.5, stored
    // as 212. For the light pink, (150 - 200) / 100 is -0.5, which wraps to 330 degrees and
    // becomes 233.
    const Row rows[] = {
        {"black", RGB(0, 0, 0), Hls(0, 0, 0)},
        {"white", RGB(255, 255, 255), Hls(0, 255, 0)},
        {"mid grey", RGB(128, 128, 128), Hls(0, 128, 0)},
        // Red is max: (6 + 1 - 1) * 60 = 360 degrees is not above 360, so the hue byte is 255.
        {"red", RGB(255, 0, 0), Hls(255, 127, 255)},
        {"green", RGB(0, 255, 0), Hls(85, 127, 255)},
        {"blue", RGB(0, 0, 255), Hls(170, 127, 255)},
        // Red and blue tie for max: the later test (blue) decides the hue.
        {"magenta", RGB(255, 0, 255), Hls(212, 127, 255)},
        // Light luminance takes the second saturation formula: 100 / (510 - 400).
        {"light pink", RGB(250, 150, 200), Hls(233, 200, 231)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RgbToHls(row.rgb), row.hls);
    }
}

TEST(Colors, GreysConvertToZeroSaturationAndBackExactly)
{
    for (int v = 0; v <= 255; ++v)
    {
        SCOPED_TRACE(v);
        const COLORREF grey = RGB(v, v, v);
        const DWORD hls = RgbToHls(grey);
        // A grey has no hue, so the hue byte must be 0 along with the saturation. The luminance
        // byte then equals the channel value, which makes the way back exact.
        EXPECT_EQ(hls & 0xFF, 0u);
        EXPECT_EQ((hls >> 16) & 0xFF, 0u);
        EXPECT_EQ(HlsToRgb(hls), grey);
    }
}

TEST(Colors, HlsToRgbOfKnownValues)
{
    struct Row
    {
        const char* name;
        DWORD hls;
        COLORREF rgb;
    };
    // Luminance 127 at full saturation gives a strongest channel of 2 * 127 = 254, not 255, so
    // pure red and green lose one step. At luminance 255 or 0 both channel limits meet, and hue
    // and saturation no longer matter.
    const Row rows[] = {
        {"grey is the luminance byte", Hls(40, 77, 0), RGB(77, 77, 77)},
        {"red at hue 255", Hls(255, 127, 255), RGB(254, 0, 0)},
        {"green", Hls(85, 127, 255), RGB(0, 254, 0)},
        {"full luminance is white", Hls(30, 255, 200), RGB(255, 255, 255)},
        {"full luminance, other saturation", Hls(200, 255, 13), RGB(255, 255, 255)},
        {"zero luminance is black", Hls(30, 0, 200), RGB(0, 0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HlsToRgb(row.hls), row.rgb);
    }
}

// HueToRgb gives one channel from the lower level m1, the upper level m2 and a hue in degrees. It
// rises from 0 to 60, stays at m2 up to 180, falls until 240 and then stays at m1. A hue outside
// the circle is moved by 360 first: 390 becomes 30 and -150 becomes 210, both halfway between the
// levels, 0.4 * 255 = 102.
TEST(Colors, HueToRgbSegments)
{
    struct Row
    {
        const char* name;
        float h;
        int expected;
    };
    // m1 = 0.2, m2 = 0.6.
    const Row rows[] = {
        {"rising at 30", 30.0f, 102},   // (0.2 + 0.4 * 0.5) * 255
        {"flat at 60", 60.0f, 153},     // m2
        {"flat at 179", 179.0f, 153},
        {"falling at 210", 210.0f, 102},
        {"low at 240", 240.0f, 51},     // m1
        {"wraps above 360", 390.0f, 102},
        {"wraps below 0", -150.0f, 102},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The tolerance of 1 allows for float results that land just beside a whole number.
        EXPECT_NEAR(HueToRgb(0.2f, 0.6f, row.h), row.expected, 1);
    }
}

// Shared by the tests that run over many colours: greys with both extremes, a pure primary, muted
// and saturated mixes, and a nearly black colour where quantisation weighs most.
const COLORREF kSamples[] = {
    RGB(212, 208, 200), RGB(10, 36, 106), RGB(49, 106, 197), RGB(255, 0, 0), RGB(0, 128, 64),
    RGB(128, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0), RGB(236, 233, 216), RGB(1, 2, 3),
};

TEST(Colors, AdjustByZeroKeepsTheColourUpToQuantisation)
{
    // The 8-bit hue, luminance and saturation of the round trip move a channel by at most 2.
    for (const COLORREF c : kSamples)
    {
        SCOPED_TRACE(c);
        const COLORREF a = AdjustColorLumSat(c, 0, 0);
        EXPECT_NEAR(GetRValue(a), GetRValue(c), 2);
        EXPECT_NEAR(GetGValue(a), GetGValue(c), 2);
        EXPECT_NEAR(GetBValue(a), GetBValue(c), 2);
    }
    // Greys and the pure primaries come back exactly or one lower.
    for (const COLORREF c : {RGB(212, 212, 212), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0)})
    {
        SCOPED_TRACE(c);
        const COLORREF a = AdjustColorLumSat(c, 0, 0);
        // The two comparisons together allow the original value or one less, never more. Red shows
        // the loss: luminance 127.5 is stored as 127, and the channel returns as 254.
        EXPECT_LE(GetRValue(a), GetRValue(c));
        EXPECT_GE(GetRValue(a) + 1, GetRValue(c));
        EXPECT_LE(GetBValue(a), GetBValue(c));
        EXPECT_GE(GetBValue(a) + 1, GetBValue(c));
    }
}

TEST(Colors, FullLuminanceGivesWhiteAndMinusFullGivesBlack)
{
    for (const COLORREF c : kSamples)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(AdjustColorLumSat(c, 100, 0), RGB(255, 255, 255));
        // The saturation change must not show here, since at full luminance any saturation gives
        // white.
        EXPECT_EQ(AdjustColorLumSat(c, 100, -57), RGB(255, 255, 255));
        EXPECT_EQ(AdjustColorLumSat(c, -100, 0), RGB(0, 0, 0));
    }
}

// A positive percentage covers that share of the distance to 255, and a negative one that share of
// the distance to 0. Fractions are dropped: 192 + 18.9 gives 210. In the tinted row, luminance 100
// with saturation 127 puts the channels at about 149.8 and 50.2, hence 149 and 50.
TEST(Colors, AdjustMovesLuminanceAShareOfTheWay)
{
    struct Row
    {
        const char* name;
        COLORREF colour;
        int lum;
        int sat;
        COLORREF expected;
    };
    const Row rows[] = {
        // Grey 192: 192 + 63 * 30 / 100 = 210.
        {"grey lighter by 30", RGB(192, 192, 192), 30, 0, RGB(210, 210, 210)},
        // Grey 200: 200 * 80 / 100 = 160.
        {"grey darker by 20", RGB(200, 200, 200), -20, 0, RGB(160, 160, 160)},
        // A grey has hue 0: raising its saturation tints it red (S 0 -> 127).
        {"grey gains red saturation", RGB(100, 100, 100), 0, 50, RGB(149, 50, 50)},
        // Saturation -100 leaves the grey of the luminance: red's 127.
        {"red desaturated fully", RGB(255, 0, 0), 0, -100, RGB(127, 127, 127)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AdjustColorLumSat(row.colour, row.lum, row.sat), row.expected);
    }
}

TEST(Colors, AdjustKeepsHueAndMovesSaturation)
{
    const COLORREF base = RGB(49, 106, 197);
    const DWORD before = RgbToHls(base);
    // The base has luminance 123 and saturation 153. Raising the first by 70 percent aims at 215,
    // and lowering the second by 57 percent aims at 65. The result passes through 8-bit RGB before
    // it is measured again, so the hue is compared with a tolerance and the other two only by
    // direction.
    const DWORD after = RgbToHls(AdjustColorLumSat(base, 70, -57));
    EXPECT_NEAR(static_cast<int>(after & 0xFF), static_cast<int>(before & 0xFF), 2);
    EXPECT_GT((after >> 8) & 0xFF, (before >> 8) & 0xFF);
    EXPECT_LT((after >> 16) & 0xFF, (before >> 16) & 0xFF);
}

TEST(Colors, PercentagesOutsideTheRangeAreClamped)
{
    const COLORREF c = RGB(49, 106, 197);
    // A value beyond the range acts like its nearest limit, so 150 equals 100 and -300 equals
    // -100. The last check shows the same for saturation.
    EXPECT_EQ(AdjustColorLumSat(c, 150, 0), AdjustColorLumSat(c, 100, 0));
    EXPECT_EQ(AdjustColorLumSat(c, -300, 0), AdjustColorLumSat(c, -100, 0));
    EXPECT_EQ(AdjustColorLumSat(c, 10, 500), AdjustColorLumSat(c, 10, 100));
}

TEST(Colors, QColorOverloadMatchesColorRef)
{
    const QColor c(49, 106, 197);
    // Both sides are packed to a COLORREF, so the comparison does not depend on how QColor stores
    // its channels.
    EXPECT_EQ(ToColorRef(AdjustColorLumSat(c, 85, -50)), AdjustColorLumSat(ToColorRef(c), 85, -50));
    EXPECT_EQ(ToColorRef(QColor(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
}

TEST(Colors, SystemColoursComeFromThePalette)
{
    // A different colour for each role makes a mix-up of two roles visible. The palette is passed
    // in, so the application's own palette plays no part.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(11, 12, 13));
    palette.setColor(QPalette::Highlight, QColor(21, 22, 23));
    palette.setColor(QPalette::Dark, QColor(31, 32, 33));
    palette.setColor(QPalette::Light, QColor(41, 42, 43));
    palette.setColor(QPalette::ButtonText, QColor(51, 52, 53));
    palette.setColor(QPalette::HighlightedText, QColor(61, 62, 63));
    struct Row
    {
        const char* name;
        int index;
        QColor expected;
    };
    // An index with no colour of its own gives black, and so does a negative one.
    const Row rows[] = {
        {"face", COLOR_BTNFACE, QColor(11, 12, 13)},
        {"3d face alias", COLOR_3DFACE, QColor(11, 12, 13)},
        {"highlight", COLOR_HIGHLIGHT, QColor(21, 22, 23)},
        {"shadow", COLOR_BTNSHADOW, QColor(31, 32, 33)},
        {"button highlight", COLOR_BTNHIGHLIGHT, QColor(41, 42, 43)},
        {"button text", COLOR_BTNTEXT, QColor(51, 52, 53)},
        {"highlight text", COLOR_HIGHLIGHTTEXT, QColor(61, 62, 63)},
        {"unknown index", 99, QColor(0, 0, 0)},
        {"negative index", -1, QColor(0, 0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetSysColor(row.index, palette), row.expected);
    }
}

TEST(Colors, SystemColoursFollowTheApplicationPalette)
{
    TestApp();
    // The palette belongs to the application object, so it is saved and put back at the end.
    // EXPECT rather than ASSERT keeps a failed check from leaving the test before the palette is
    // restored.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(1, 100, 200));
    QApplication::setPalette(palette);
    // Called without a palette, the function follows the application's current one, here the
    // palette set just above.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), QColor(1, 100, 200));
    EXPECT_EQ(GetSysColorRef(COLOR_BTNFACE), RGB(1, 100, 200));
    QApplication::setPalette(saved);
}
} // namespace
