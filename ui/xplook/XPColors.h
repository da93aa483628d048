// System colours, HLS colour transforms and the scoped drawing objects of the XP look.
#pragma once

#include "WinTypes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>

// A colour in the Win32 layout: 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Converts between the Win32 colour layout and Qt colours (alpha is dropped / opaque).
COLORREF ToColorRef(const QColor& color);
QColor ToQColor(COLORREF color);

// System colour indices, numbered as Win32 numbers them.
enum : int
{
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_DESKTOP = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_BTNHILIGHT = 20,
    COLOR_3DHIGHLIGHT = 20,
    COLOR_3DHILIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The system colour of the given COLOR_* index, taken from the application's palette
// (QApplication::palette()); an unknown index gives black.
QColor GetSysColor(int index);
// The same from an explicit palette (for tests and widgets with their own palette).
QColor GetSysColor(int index, const QPalette& palette);
// GetSysColor in the Win32 colour layout.
COLORREF GetSysColorRef(int index);

// Packed HLS value in a COLORREF layout: bits 0-7 hue (degrees * 255 / 360),
// bits 8-15 luminance 0..255, bits 16-23 saturation 0..255.
DWORD RgbToHls(COLORREF rgb);
COLORREF HlsToRgb(DWORD hls);
// One channel 0..255 for hue h in degrees; a helper of HlsToRgb.
int HueToRgb(float m1, float m2, float h);

// Moves luminance and saturation by percentages (-100..100): a positive value moves the
// component that share of the remaining way toward 255, a negative one that share toward 0.
// Hue is kept. Values outside -100..100 are clamped to that range.
COLORREF AdjustColorLumSat(COLORREF color, int luminancePercent, int saturationPercent);
QColor AdjustColorLumSat(const QColor& color, int luminancePercent, int saturationPercent);

// Passed as a brush colour for the hollow (no-fill) brush.
constexpr COLORREF HOLLOW_BRUSH_COLOR = 0xFFFFFFFFu;

// A solid cosmetic pen one pixel wide, set on the painter for the object's lifetime;
// the painter's previous pen is put back on destruction.
class CSelectedPen : public QPen
{
public:
    CSelectedPen(QPainter* painter, COLORREF color);
    CSelectedPen(QPainter* painter, const QColor& color);
    ~CSelectedPen();
    CSelectedPen(const CSelectedPen&) = delete;
    CSelectedPen& operator=(const CSelectedPen&) = delete;

    void SetColor(COLORREF color);
    void SetColor(const QColor& color);
    COLORREF GetColor() const;

private:
    QPainter* m_painter;
    QPen m_oldPen;
};

// A solid brush (or the hollow brush for HOLLOW_BRUSH_COLOR / an invalid QColor), set on the
// painter for the object's lifetime; the previous brush is put back on destruction.
class CSelectedBrush : public QBrush
{
public:
    CSelectedBrush(QPainter* painter, COLORREF color);
    CSelectedBrush(QPainter* painter, const QColor& color);
    ~CSelectedBrush();
    CSelectedBrush(const CSelectedBrush&) = delete;
    CSelectedBrush& operator=(const CSelectedBrush&) = delete;

    void SetColor(COLORREF color);
    void SetColor(const QColor& color);
    // The brush colour; 0 (black) for the hollow brush, as its logical record reports.
    COLORREF GetColor() const;
    bool IsHollow() const { return style() == Qt::NoBrush; }

private:
    QPainter* m_painter;
    QBrush m_oldBrush;
};

// Makes the painter's current font bold (weight 700) or normal (weight 400) for the object's
// lifetime. When the font already has the asked weight nothing is changed or restored.
class CSelectedFont : public QFont
{
public:
    CSelectedFont(QPainter* painter, bool bold);
    ~CSelectedFont();
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

    // True when a font was set on the painter (and will be put back).
    bool IsSelected() const { return m_selected; }

private:
    QPainter* m_painter;
    QFont m_oldFont;
    bool m_selected = false;
};

// Off-screen painting in the target's own coordinates: paint on this object, and on
// destruction the rectangle is copied onto the target painter. An empty rectangle stands
// for the target's clip box (its whole device when it has no clipping). The buffer starts
// transparent, so pixels left unpainted keep the target's own.
class CBufferedDC : public QPainter
{
public:
    CBufferedDC(QPainter* target, const QRect& rect = QRect());
    ~CBufferedDC();
    CBufferedDC(const CBufferedDC&) = delete;
    CBufferedDC& operator=(const CBufferedDC&) = delete;

    // The rectangle that is painted and copied, in target coordinates.
    QRect GetRect() const { return m_rect; }

private:
    QPainter* m_target;
    QRect m_rect;
    QImage m_buffer;
};
