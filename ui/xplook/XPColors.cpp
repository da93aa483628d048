// System colours from the application palette and the HLS luminance/saturation transforms.
#include "XPColors.h"

#include <QGuiApplication>

#include <algorithm>

// Supplies the colours the XP look paints with, as Qt colours or packed Win32 values, and shifts
// their luminance and saturation. GetSysColor reads the application palette on every call unless a
// palette is passed, so nothing here is cached. AdjustColorLumSat packs a colour with RgbToHls,
// moves two of the three bytes and unpacks the result with HlsToRgb. The packing truncates to 8
// bits, so a round trip can end slightly off the starting colour. Alpha is lost on the way through
// COLORREF.
COLORREF ToColorRef(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor GetSysColor(int index, const QPalette& p)
{
    // Each Win32 system colour is mapped onto the palette role that plays the same part.
    switch (index)
    {
    // Inactive captions read the Inactive group and grey text the Disabled group; the other
    // entries read Active, so they keep their colour when the window loses focus.
    case COLOR_SCROLLBAR: return p.color(QPalette::Active, QPalette::Button);
    case COLOR_BACKGROUND: return p.color(QPalette::Active, QPalette::Dark);
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION: return p.color(QPalette::Active, QPalette::Highlight);
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION: return p.color(QPalette::Inactive, QPalette::Mid);
    case COLOR_MENU:
    case COLOR_MENUBAR: return p.color(QPalette::Active, QPalette::Window);
    case COLOR_WINDOW: return p.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWFRAME: return p.color(QPalette::Active, QPalette::Shadow);
    case COLOR_MENUTEXT: return p.color(QPalette::Active, QPalette::WindowText);
    case COLOR_WINDOWTEXT: return p.color(QPalette::Active, QPalette::Text);
    case COLOR_CAPTIONTEXT: return p.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return p.color(QPalette::Active, QPalette::Button);
    case COLOR_APPWORKSPACE: return p.color(QPalette::Active, QPalette::Mid);
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT: return p.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return p.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_BTNFACE: return p.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW: return p.color(QPalette::Active, QPalette::Dark);
    case COLOR_GRAYTEXT: return p.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT: return p.color(QPalette::Active, QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT: return p.color(QPalette::Inactive, QPalette::WindowText);
    case COLOR_BTNHIGHLIGHT: return p.color(QPalette::Active, QPalette::Light);
    case COLOR_3DDKSHADOW: return p.color(QPalette::Active, QPalette::Shadow);
    case COLOR_3DLIGHT: return p.color(QPalette::Active, QPalette::Midlight);
    case COLOR_INFOTEXT: return p.color(QPalette::Active, QPalette::ToolTipText);
    case COLOR_INFOBK: return p.color(QPalette::Active, QPalette::ToolTipBase);
    case COLOR_HOTLIGHT: return p.color(QPalette::Active, QPalette::Link);
    default: return QColor(0, 0, 0);
    }
}

QColor GetSysColor(int index)
{
    return GetSysColor(index, QGuiApplication::palette());
}

COLORREF GetSysColorRef(int index)
{
    return ToColorRef(GetSysColor(index));
}

// The sum of the largest and smallest channel gives luminance, their distance saturation, and the
// largest channel picks the hue sector. Pure red has maxc 255 and minc 0, so l is 0.5, s is 1 and
// h is 360, packed as hue 255, luminance 127 and saturation 255.
DWORD RgbToHls(COLORREF rgb)
{
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int maxc = std::max({r, g, b});
    const int minc = std::min({r, g, b});
    const float l = static_cast<float>(maxc + minc) / 510.0f;
    float h = 0.0f;
    float s = 0.0f;
    // Greys skip this block and keep hue and saturation 0, which also keeps d and both saturation
    // divisors above zero.
    if (maxc != minc)
    {
        const float d = static_cast<float>(maxc - minc);
        s = l <= 0.5f ? d / static_cast<float>(maxc + minc)
                      : d / static_cast<float>(510 - (maxc + minc));
        const float rd = static_cast<float>(maxc - r) / d;
        const float gd = static_cast<float>(maxc - g) / d;
        const float bd = static_cast<float>(maxc - b) / d;
        // Tested in this order, each overriding the one before (a tie goes to the later channel).
        if (r == maxc)
            h = (6.0f + bd - gd) * 60.0f;
        if (g == maxc)
            h = (2.0f + rd - bd) * 60.0f;
        if (b == maxc)
            h = (4.0f + gd - rd) * 60.0f;
        // Red with more green than blue passes 360: (255, 128, 0) gives about 390, which becomes
        // 30. Exactly 360 stays and packs as 255; HueToRgb yields the same channels for 360 as for
        // 0.
        if (h > 360.0f)
            h -= 360.0f;
    }
    const DWORD hb = static_cast<DWORD>(static_cast<int>(h * 255.0f / 360.0f)) & 0xFF;
    const DWORD lb = static_cast<DWORD>(static_cast<int>(l * 255.0f)) & 0xFF;
    const DWORD sb = static_cast<DWORD>(static_cast<int>(s * 255.0f)) & 0xFF;
    return hb | (lb << 8) | (sb << 16);
}

// Reads one channel off a curve over the hue circle: rising from m1 to m2 up to 60 degrees, flat
// to 180, falling back to m1 at 240, flat after that. A single turn of correction is enough for
// the -120 to 480 that HlsToRgb passes.
int HueToRgb(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    float v;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    else
        v = m1;
    return static_cast<int>(v * 255.0f);
}

COLORREF HlsToRgb(DWORD hls)
{
    const int hb = static_cast<int>(hls & 0xFF);
    const int lb = static_cast<int>((hls >> 8) & 0xFF);
    const int sb = static_cast<int>((hls >> 16) & 0xFF);
    const float h = static_cast<float>(hb * 360) / 255.0f;
    const float s = static_cast<float>(sb) / 255.0f;
    const float l = static_cast<float>(lb) / 255.0f;
    // Without saturation the hue has no effect, so the luminance byte is copied into the three
    // channels, free of float rounding.
    if (s == 0.0f)
        return static_cast<COLORREF>(lb) * 0x010101u;
    // l + s - l * s written as l + s * (1 - l): the same value, but exact at full luminance,
    // so that full luminance gives white whatever the saturation.
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s * (1.0f - l);
    const float m1 = 2.0f * l - m2;
    return RGB(HueToRgb(m1, m2, h + 120.0f), HueToRgb(m1, m2, h), HueToRgb(m1, m2, h - 120.0f));
}

namespace
{
// Moves one 0..255 component the given share of the way toward 255 (positive) or 0 (negative).
int AdjustComponent(int value, int percent)
{
    // Integer division truncates: 127 moved by 70 gives 127 + 128 * 70 / 100 = 216, and 255 moved
    // by -57 gives 255 * 43 / 100 = 109.
    if (percent > 0)
        value = value + (255 - value) * percent / 100;
    else if (percent < 0)
        value = value * (percent + 100) / 100;
    return value & 0xFF;
}
} // namespace

COLORREF AdjustColorLumSat(COLORREF color, int luminancePercent, int saturationPercent)
{
    // Out-of-range percentages would wrap the 8-bit result; no caller uses them, so clamp.
    luminancePercent = std::clamp(luminancePercent, -100, 100);
    saturationPercent = std::clamp(saturationPercent, -100, 100);
    const DWORD hls = RgbToHls(color);
    const int l = AdjustComponent(static_cast<int>((hls >> 8) & 0xFF), luminancePercent);
    const int s = AdjustComponent(static_cast<int>((hls >> 16) & 0xFF), saturationPercent);
    return HlsToRgb((hls & 0xFF) | (static_cast<DWORD>(l) << 8) | (static_cast<DWORD>(s) << 16));
}

QColor AdjustColorLumSat(const QColor& color, int luminancePercent, int saturationPercent)
{
    return ToQColor(AdjustColorLumSat(ToColorRef(color), luminancePercent, saturationPercent));
}
