// CDib: a device-independent bitmap in one memory block (header, palette,
// bottom-up pixel rows), as the launcher's textured buttons draw them.
#pragma once

#include "WinTypes.h"

#include <vector>

// A colour in the layout 0x00BBGGRR.
using DibColor = DWORD;
constexpr DibColor DibRgb(int r, int g, int b)
{
    return static_cast<DibColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int DibRed(DibColor c) { return static_cast<int>(c & 0xFF); }
constexpr int DibGreen(DibColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int DibBlue(DibColor c) { return static_cast<int>((c >> 16) & 0xFF); }

class CDib
{
public:
    static constexpr int kHeaderSize = 40;
    static constexpr int kMaxSide = 16384;

    // A zeroed image: width and height 1..kMaxSide, 1, 4, 8, 16, 24 or 32 bits
    // per pixel. False (and the image left empty) otherwise.
    bool Create(int width, int height, int bitsPerPixel);
    bool IsEmpty() const { return m_block.empty(); }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bits; }
    // Bytes per row, padded to a multiple of 4.
    int GetRowLength() const { return m_rowLength; }
    int GetImageSize() const { return m_rowLength * m_height; }
    // 2 colours for 1 bit, 16 for 4, 256 for 8, none otherwise.
    int GetPaletteSize() const { return m_paletteSize; }

    // Palette entries are stored blue, green, red, 0; an index outside the palette is ignored.
    void SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue);
    DibColor GetPaletteEntry(int index) const;
    // Moves every palette colour toward colour by percent (capped at 100):
    // each component (colour * percent + old * (100 - percent)) / 100.
    void TintPalette(DibColor colour, int percent);

    // Sets every pixel byte.
    void Fill(BYTE value);
    // The palette index of a pixel (1, 4 and 8 bits); (0, 0) is the top-left
    // pixel. Pixels outside the image are ignored (read as 0).
    void SetPixel(int x, int y, BYTE index);
    BYTE GetPixel(int x, int y) const;
    // The colour shown at a pixel (palette images) or stored there (16 bits
    // read as 5-5-5, 24 and 32 bits as blue, green, red).
    DibColor GetPixelColor(int x, int y) const;

    // Becomes a copy of other (size, palette and pixels).
    void CopyFrom(const CDib& other);

    // The whole block: header, palette, rows (bottom row first).
    const std::vector<BYTE>& GetBlock() const { return m_block; }
    // Offset of the first byte of image row y (y = 0 is the top row) in the block.
    int RowOffset(int y) const;

private:
    std::vector<BYTE> m_block;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_rowLength = 0;
    int m_paletteSize = 0;
};
