// The generated faces of a textured button: palette ramps from the system
// colours, fill patterns with noise, the hover face and the strips.
#pragma once

#include "Dib.h"

#include <functional>

// The three system colours the ramp runs through.
struct TextureColors
{
    DibColor shadow;
    DibColor face;
    DibColor highlight;
};

// The six images of a textured button.
struct TextureImages
{
    CDib face;
    CDib hover;
    CDib hoverCopy;
    CDib faceCopy;
    CDib row;    // W x 1, alternating indices 0 and 255
    CDib column; // 1 x H, alternating indices 0 and 255
};

// A source of C run-time random numbers (0..32767).
using TextureRandom = std::function<int()>;

// The ramp: indices 0..128 blend from shadow to face in 128 steps, 128..255
// from face to highlight.
void BuildTexturePalette(CDib& image, const TextureColors& colors);
// Fills an 8-bit face with the pattern (1 diagonal gradient, 2 vertical, 3
// horizontal, 4 vertical cubic shading, 5 horizontal cubic, 6 both, 7
// vertical cubic with bevelled sides, 8 scratches then a diagonal gradient, 9
// as 6 from the bottom up; any other: noise only). Each pixel is its base
// index plus rand() / (32767 / (2 * noise)) - noise, kept within 0..255.
void FillTexturePattern(CDib& face, int pattern, int noise, const TextureRandom& random);
// All six images for a button of width x height. False when the size cannot
// be made into an image.
bool MakeTexture(TextureImages& images, int width, int height, int pattern, int noise, int hoverPercent,
                 int tintPercent, DibColor tint, const TextureColors& colors, const TextureRandom& random);
