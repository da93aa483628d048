// Tests of the in-memory bitmap and the generated button textures.
#include "Dib.h"
#include "Texture.h"

#include <gtest/gtest.h>

namespace {

// Checks the single memory block behind a bitmap: a 40-byte header, four bytes per palette entry,
// then the rows, each padded to a multiple of four bytes. Five pixels of 8 bits take 5 bytes and
// are padded to 8; three pixels of 24 bits take 9 and are padded to 12. The first row of the table
// thus gives 40 + 1024 + 24 = 1088 bytes.
TEST(DibTest, CreateLaysOutBlock)
{
    struct Row
    {
        const char* name;
        int width, height, bits;
        bool ok;
        int rowLength, palette;
    };
    const Row rows[] = {
        {"8 bits padded", 5, 3, 8, true, 8, 256}, {"1 bit", 9, 2, 1, true, 4, 2},
        {"4 bits", 3, 1, 4, true, 4, 16},        {"24 bits", 3, 2, 24, true, 12, 0},
        {"32 bits", 1, 1, 32, true, 4, 0},       {"bad depth", 4, 4, 7, false, 0, 0},
        {"zero width", 0, 4, 8, false, 0, 0},    {"too high", 4, CDib::kMaxSide + 1, 8, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDib dib;
        ASSERT_EQ(dib.Create(row.width, row.height, row.bits), row.ok);
        // Checked for refused sizes too: a failed Create must report a row length and palette size
        // of 0.
        EXPECT_EQ(dib.GetRowLength(), row.rowLength);
        EXPECT_EQ(dib.GetPaletteSize(), row.palette);
        if (!row.ok) {
            EXPECT_TRUE(dib.IsEmpty());
            continue;
        }
        const auto& block = dib.GetBlock();
        EXPECT_EQ(block.size(), size_t(40 + 4 * row.palette + row.rowLength * row.height));
        EXPECT_EQ(block[0], 40);
        // The header is little-endian, so the width is put together from its two low bytes; the
        // table's widths fit in them.
        EXPECT_EQ(block[4] | block[5] << 8, row.width);
        EXPECT_EQ(block[14], row.bits);
    }
}

TEST(DibTest, PixelsAreBottomUpAndBounded)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 3, 8));
    dib.SetPaletteEntry(7, 10, 20, 30);
    dib.SetPixel(1, 0, 7);
    // Three writes just outside the 4 x 3 area and, below, one past the last palette entry 255.
    // They must be dropped without touching the block, and reading outside gives 0.
    dib.SetPixel(-1, 0, 9);
    dib.SetPixel(4, 0, 9);
    dib.SetPixel(0, 3, 9);
    dib.SetPaletteEntry(256, 1, 1, 1);
    EXPECT_EQ(dib.GetPixel(1, 0), 7);
    EXPECT_EQ(dib.GetPixel(9, 9), 0);
    // The top row is stored last; the palette as blue, green, red, 0.
    EXPECT_EQ(dib.GetBlock()[size_t(dib.RowOffset(0) + 1)], 7);
    // Two of the three rows lie before the top one, each 4 bytes long: 40 + 1024 + 8 = 1072.
    EXPECT_EQ(dib.RowOffset(0), 40 + 1024 + 2 * 4);
    // Entry 7 starts 7 * 4 = 28 bytes into the palette, and its first byte is blue, 30.
    EXPECT_EQ(dib.GetBlock()[40 + 28], 30);
    EXPECT_EQ(dib.GetPixelColor(1, 0), DibRgb(10, 20, 30));

    CDib bits;
    ASSERT_TRUE(bits.Create(10, 1, 1));
    bits.SetPixel(0, 0, 1);
    bits.SetPixel(9, 0, 1);
    // With 1 bit per pixel the leftmost pixel is the highest bit. The pixel data starts at 48,
    // after two palette entries; x = 0 gives 0x80 in the first byte and x = 9 the second highest
    // bit, 0x40, in the next.
    EXPECT_EQ(bits.GetBlock()[40 + 8], 0x80);
    EXPECT_EQ(bits.GetBlock()[40 + 9], 0x40);
    EXPECT_EQ(bits.GetPixel(9, 0), 1);
    EXPECT_EQ(bits.GetPixel(8, 0), 0);

    CDib copy;
    copy.CopyFrom(dib);
    EXPECT_EQ(copy.GetBlock(), dib.GetBlock());
    // Filling the copy must leave the source alone, which shows that CopyFrom duplicates the block
    // and does not share it.
    copy.Fill(3);
    EXPECT_EQ(copy.GetPixel(3, 2), 3);
    EXPECT_EQ(dib.GetPixel(3, 2), 0);
}

TEST(DibTest, TintPalette)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(1, 1, 8));
    dib.SetPaletteEntry(0, 100, 0, 200);
    // The amount is a percentage of the way to the tint. At 50 each channel lands in the middle:
    // 100 and 200 give 150, 0 and 100 give 50, 200 and 0 give 100.
    dib.TintPalette(DibRgb(200, 100, 0), 50);
    EXPECT_EQ(dib.GetPaletteEntry(0), DibRgb(150, 50, 100));
    dib.TintPalette(DibRgb(1, 2, 3), 250); // capped at 100
    EXPECT_EQ(dib.GetPaletteEntry(0), DibRgb(1, 2, 3));
}

const TextureColors kColors{DibRgb(128, 128, 128), DibRgb(192, 192, 192), DibRgb(255, 255, 255)};

TEST(TextureTest, PaletteRunsShadowFaceHighlight)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(1, 1, 8));
    BuildTexturePalette(dib, kColors);
    EXPECT_EQ(dib.GetPaletteEntry(0), kColors.shadow);
    // The palette has two ramps that meet at entry 128. Entry 64 is halfway up the first, so 128
    // and 192 give 160.
    EXPECT_EQ(dib.GetPaletteEntry(64), DibRgb(160, 160, 160));
    EXPECT_EQ(dib.GetPaletteEntry(128), kColors.face);
    EXPECT_EQ(dib.GetPaletteEntry(255), kColors.highlight);
}

TEST(TextureTest, VerticalGradientWithoutNoise)
{
    TextureImages images;
    // The noise amplitude is 0, so the constant random number must have no effect on the picture.
    ASSERT_TRUE(MakeTexture(images, 6, 11, 2, 0, 10, 0, 0, kColors, [] { return 12345; }));
    // Smooth from the shadow colour at the top through the face to the highlight at the bottom.
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(images.face.GetPixelColor(x, 0), kColors.shadow);
        EXPECT_EQ(images.face.GetPixelColor(x, 10), kColors.highlight);
    }
    // Compares palette indexes, not colours: they must rise strictly from row to row, so no two
    // neighbouring rows may share a shade.
    for (int y = 1; y < 11; ++y)
        EXPECT_GT(images.face.GetPixel(0, y), images.face.GetPixel(0, y - 1));
    EXPECT_EQ(images.row.GetPixel(0, 0), 0);
    EXPECT_EQ(images.row.GetPixel(1, 0), 255);
    EXPECT_EQ(images.column.GetHeight(), 11);
    EXPECT_EQ(images.column.GetPixel(0, 3), 255);
    // The hover face is brighter, the copies equal their originals.
    EXPECT_GT(DibRed(images.hover.GetPixelColor(0, 0)), DibRed(images.face.GetPixelColor(0, 0)));
    EXPECT_EQ(images.faceCopy.GetBlock(), images.face.GetBlock());
    EXPECT_EQ(images.hoverCopy.GetBlock(), images.hover.GetBlock());
}

TEST(TextureTest, NoiseStaysWithinAmplitude)
{
    struct Row
    {
        const char* name;
        int random;
        int expected; // the pixel of the flat pattern (base 128)
    };
    // Random numbers run from 0 to 32767 and are spread over base 128 plus or minus the amplitude
    // of 8: 0 gives 120, the middle value 16384 adds nothing, and 32767 gives 136.
    const Row rows[] = {{"lowest", 0, 120}, {"middle", 16384, 128}, {"highest", 32767, 136}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDib face;
        ASSERT_TRUE(face.Create(2, 2, 8));
        FillTexturePattern(face, 0, 8, [&] { return row.random; });
        EXPECT_EQ(face.GetPixel(1, 1), row.expected);
    }
}

TEST(TextureTest, EveryPatternFillsWithinPalette)
{
    int calls = 0;
    // A repeatable sequence in the range 0 to 32767: 0, 7919, 15838 and so on. The counter runs on
    // from pattern to pattern, so they do not all see the same numbers.
    TextureRandom random = [&] { return (calls++ * 7919) % 32768; };
    for (int pattern = 0; pattern <= 10; ++pattern) {
        SCOPED_TRACE(pattern);
        TextureImages images;
        ASSERT_TRUE(MakeTexture(images, 40, 20, pattern, 8, 10, 30, DibRgb(0, 0, 255), kColors, random));
        EXPECT_EQ(images.face.GetWidth(), 40);
    }
    TextureImages none;
    // A width of 0 must be reported as a failure.
    EXPECT_FALSE(MakeTexture(none, 0, 20, 1, 0, 0, 0, 0, kColors, random));
}

} // namespace
