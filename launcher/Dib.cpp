// CDib: a device-independent bitmap in one memory block.
#include "Dib.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds and edits a bitmap held in one byte vector: a 40-byte header, the palette, then the pixel
// rows with the bottom row first. Create must succeed before the drawing calls have an effect,
// because it sets the sizes from which every offset is computed. Pixel access goes through
// RowOffset, which hides the bottom-up order, and palette colours are read and written in place in
// the same block.
void Put16(std::vector<BYTE>& b, size_t at, unsigned v)
{
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}
void Put32(std::vector<BYTE>& b, size_t at, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

} // namespace

bool CDib::Create(int width, int height, int bitsPerPixel)
{
    // Resetting first means a rejected size or depth leaves an empty image, even if one existed
    // before.
    m_block.clear();
    m_width = m_height = m_bits = m_rowLength = m_paletteSize = 0;
    // The upper limit also keeps the int arithmetic in range: 16384 x 16384 at 32 bits takes 2^30
    // bytes.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    switch (bitsPerPixel) {
    case 1: m_paletteSize = 2; break;
    case 4: m_paletteSize = 16; break;
    case 8: m_paletteSize = 256; break;
    case 16: case 24: case 32: m_paletteSize = 0; break;
    default: return false;
    }
    m_width = width;
    m_height = height;
    m_bits = bitsPerPixel;
    // Rounds the row up to whole 32-bit units: 10 pixels at 24 bits are 240 bits, so 8 units or 32
    // bytes, two of them padding.
    m_rowLength = ((width * bitsPerPixel + 31) / 32) * 4;
    // GetImageSize needs the height and row length set above. The zero fill also supplies the
    // header fields not written below.
    m_block.assign(static_cast<size_t>(kHeaderSize + 4 * m_paletteSize + GetImageSize()), 0);
    // BITMAPINFOHEADER, little-endian, field by field.
    Put32(m_block, 0, kHeaderSize);
    Put32(m_block, 4, static_cast<unsigned>(width));
    Put32(m_block, 8, static_cast<unsigned>(height)); // positive: bottom row first
    Put16(m_block, 12, 1);
    Put16(m_block, 14, static_cast<unsigned>(bitsPerPixel));
    Put32(m_block, 16, 0); // no compression
    Put32(m_block, 20, static_cast<unsigned>(GetImageSize()));
    Put32(m_block, 32, static_cast<unsigned>(m_paletteSize));
    return true;
}

void CDib::SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue)
{
    if (index < 0 || index >= m_paletteSize)
        return;
    size_t at = static_cast<size_t>(kHeaderSize + 4 * index);
    m_block[at] = blue;
    m_block[at + 1] = green;
    m_block[at + 2] = red;
    m_block[at + 3] = 0;
}

DibColor CDib::GetPaletteEntry(int index) const
{
    if (index < 0 || index >= m_paletteSize)
        return 0;
    size_t at = static_cast<size_t>(kHeaderSize + 4 * index);
    return DibRgb(m_block[at + 2], m_block[at + 1], m_block[at]);
}

void CDib::TintPalette(DibColor colour, int percent)
{
    int c = std::clamp(percent, 0, 100);
    // Integer division drops the fraction: from 100 toward 255 at 50 percent gives 177. Repeated
    // tints start from the already tinted colours.
    auto mix = [c](int target, int old) { return static_cast<BYTE>((target * c + old * (100 - c)) / 100); };
    for (int i = 0; i < m_paletteSize; ++i) {
        DibColor old = GetPaletteEntry(i);
        SetPaletteEntry(i, mix(DibRed(colour), DibRed(old)), mix(DibGreen(colour), DibGreen(old)),
                        mix(DibBlue(colour), DibBlue(old)));
    }
}

void CDib::Fill(BYTE value)
{
    if (m_block.empty())
        return;
    // The bottom row is stored first, so its offset is where the pixels begin. Row padding is
    // filled too.
    std::memset(m_block.data() + RowOffset(m_height - 1), value, static_cast<size_t>(GetImageSize()));
}

int CDib::RowOffset(int y) const
{
    // With 8 bits, height 3 and 4-byte rows, y = 2 gives 1064 and y = 0 gives 1072.
    return kHeaderSize + 4 * m_paletteSize + (m_height - 1 - y) * m_rowLength;
}

void CDib::SetPixel(int x, int y, BYTE index)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_bits > 8)
        return;
    BYTE* row = m_block.data() + RowOffset(y);
    if (m_bits == 8) {
        row[x] = index;
    } else if (m_bits == 4) {
        BYTE& b = row[x / 2];
        // The even, left pixel takes the high half of the byte; the neighbour's half is preserved.
        b = (x % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | ((index & 0x0F) << 4))
                         : static_cast<BYTE>((b & 0xF0) | (index & 0x0F));
    } else {
        // The leftmost pixel is the highest bit: x = 10 uses mask 0x20 in byte 1.
        BYTE mask = static_cast<BYTE>(0x80 >> (x % 8));
        BYTE& b = row[x / 8];
        b = (index & 1) ? static_cast<BYTE>(b | mask) : static_cast<BYTE>(b & ~mask);
    }
}

BYTE CDib::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_bits > 8)
        return 0;
    const BYTE* row = m_block.data() + RowOffset(y);
    if (m_bits == 8)
        return row[x];
    if (m_bits == 4)
        return (x % 2 == 0) ? static_cast<BYTE>(row[x / 2] >> 4) : static_cast<BYTE>(row[x / 2] & 0x0F);
    return (row[x / 8] & (0x80 >> (x % 8))) ? 1 : 0;
}

DibColor CDib::GetPixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    if (m_bits <= 8)
        return GetPaletteEntry(GetPixel(x, y));
    const BYTE* p = m_block.data() + RowOffset(y) + x * (m_bits / 8);
    if (m_bits == 16) {
        unsigned v = p[0] | (p[1] << 8);
        // Scales 0..31 to 0..255, so 31 becomes 255 and 16 becomes 131.
        return DibRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    return DibRgb(p[2], p[1], p[0]);
}

void CDib::CopyFrom(const CDib& other)
{
    // The sizes must travel with the block, since RowOffset and the bounds checks rely on them
    // matching.
    m_block = other.m_block;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bits = other.m_bits;
    m_rowLength = other.m_rowLength;
    m_paletteSize = other.m_paletteSize;
}
