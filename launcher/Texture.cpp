// The generated faces of a textured button.
#include "Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// Generates 8-bit button faces in which a pixel is an index on a brightness scale and the palette
// gives it its colour. MakeTexture creates the images, builds the palettes, tints and fills the
// face, and then copies it to make the hover image, so later changes to the face would not reach
// the copies. Blend supplies the palette steps in integer arithmetic and needs a nonzero step
// count: from 10 to 20 at step 64 of 128 gives 15.
int Blend(int from, int to, int step, int steps)
{
    return from + (to - from) * step / steps;
}

DibColor BlendColor(DibColor from, DibColor to, int step, int steps)
{
    return DibRgb(Blend(DibRed(from), DibRed(to), step, steps), Blend(DibGreen(from), DibGreen(to), step, steps),
                  Blend(DibBlue(from), DibBlue(to), step, steps));
}

// 0..1 across n positions (0 for a single position).
double Ramp(int i, int n)
{
    return n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
}

// Cubic shading: light on the first side, dark on the other, flat around the middle.
double Cubic(int i, int n)
{
    // The first position gives 255, the middle 128 and the last 1. A single position counts as the
    // first and gives 255.
    double t = 2.0 * Ramp(i, n) - 1.0; // -1..1
    return 128.0 - 127.0 * t * t * t;
}

} // namespace

void BuildTexturePalette(CDib& image, const TextureColors& colors)
{
    for (int i = 0; i <= 128; ++i) {
        DibColor c = BlendColor(colors.shadow, colors.face, i, 128);
        image.SetPaletteEntry(i, static_cast<BYTE>(DibRed(c)), static_cast<BYTE>(DibGreen(c)),
                              static_cast<BYTE>(DibBlue(c)));
    }
    // Entry 128 is written by both loops with the same plain face colour, so the two ramps meet
    // without a jump. This one has 127 steps, which puts the full highlight at 255.
    for (int i = 128; i <= 255; ++i) {
        DibColor c = BlendColor(colors.face, colors.highlight, i - 128, 127);
        image.SetPaletteEntry(i, static_cast<BYTE>(DibRed(c)), static_cast<BYTE>(DibGreen(c)),
                              static_cast<BYTE>(DibBlue(c)));
    }
}

void FillTexturePattern(CDib& face, int pattern, int noise, const TextureRandom& random)
{
    // An empty face must stop here, because the scratches take a remainder by the width and
    // height.
    const int w = face.GetWidth(), h = face.GetHeight();
    if (w == 0 || h == 0)
        return;
    // Scratches of pattern 8: raised marks on an empty face under the gradient.
    std::vector<BYTE> scratches;
    if (pattern == 8) {
        scratches.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int s = 0; s < 200; ++s) {
            int x = random() % w, y = random() % h, length = 2 + random() % 12;
            // Each mark runs diagonally down to the right and is cut at the edges. Marks are set,
            // not added, so crossings stay at 24.
            for (int k = 0; k < length && x + k < w && y + k < h; ++k)
                scratches[static_cast<size_t>(y + k) * static_cast<size_t>(w) + static_cast<size_t>(x + k)] = 24;
        }
    }
    // At most 16 pixels and a sixth of the width: 60 wide gives 10. Below 6 it is 0, and the
    // checks in pattern 7 then avoid dividing by it.
    const int bevel = std::min(16, w / 6);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double base;
            switch (pattern) {
            case 1: base = 255.0 * (Ramp(x, w) + Ramp(y, h)) / 2.0; break;
            case 2: base = 255.0 * Ramp(y, h); break;
            case 3: base = 255.0 * Ramp(x, w); break;
            case 4: base = Cubic(y, h); break;
            case 5: base = Cubic(x, w); break;
            case 6: base = (Cubic(x, w) + Cubic(y, h)) / 2.0; break;
            case 7:
                base = Cubic(y, h);
                // With a bevel of 10, the outermost left column is raised fully to 255 and the
                // outermost right one lowered to 0, fading inwards.
                if (bevel > 0 && x < bevel)
                    base += (255.0 - base) * (bevel - x) / bevel; // lit left edge
                else if (bevel > 0 && x >= w - bevel)
                    base -= base * (x - (w - bevel) + 1) / bevel; // shaded right edge
                break;
            case 8:
                base = scratches[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]
                     + 231.0 * (Ramp(x, w) + Ramp(y, h)) / 2.0;
                break;
            case 9: base = (Cubic(x, w) + Cubic(h - 1 - y, h)) / 2.0; break;
            default: base = 128.0; break;
            }
            int value = static_cast<int>(std::lround(base));
            if (noise > 0) {
                // For noise 10 the divisor is 1638, so random values from 0 to 32767 shift the
                // pixel by -10 to 10. The lower bound of 1 prevents a division by zero for very
                // large noise.
                int divisor = std::max(1, 32767 / (2 * noise));
                value += random() / divisor - noise;
            }
            // Noise can push the value outside 0 to 255, and the cast to a byte would wrap it
            // without the clamp.
            face.SetPixel(x, y, static_cast<BYTE>(std::clamp(value, 0, 255)));
        }
    }
}

bool MakeTexture(TextureImages& images, int width, int height, int pattern, int noise, int hoverPercent,
                 int tintPercent, DibColor tint, const TextureColors& colors, const TextureRandom& random)
{
    // If a creation fails, the images made before it stay as they are.
    if (!images.face.Create(width, height, 8) || !images.row.Create(width, 1, 8)
        || !images.column.Create(1, height, 8))
        return false;
    for (CDib* image : {&images.face, &images.row, &images.column})
        BuildTexturePalette(*image, colors);
    // Must follow the palette building, which sets all 256 entries and would overwrite the tint.
    // The row and column images stay untinted.
    images.face.TintPalette(tint, tintPercent);
    FillTexturePattern(images.face, pattern, std::max(0, noise), random);
    for (int x = 0; x < width; ++x)
        images.row.SetPixel(x, 0, x % 2 ? 255 : 0);
    for (int y = 0; y < height; ++y)
        images.column.SetPixel(0, y, y % 2 ? 255 : 0);
    images.hover.CopyFrom(images.face);
    // The hover image starts from the tinted face, so the highlight comes on top of that tint.
    images.hover.TintPalette(colors.highlight, hoverPercent);
    images.faceCopy.CopyFrom(images.face);
    images.hoverCopy.CopyFrom(images.hover);
    return true;
}
