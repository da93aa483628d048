// The scoped pen, brush and font objects and the off-screen painting context.
#include "XPColors.h"

#include <QPaintDevice>

// ---- CSelectedPen ----

CSelectedPen::CSelectedPen(QPainter* painter, COLORREF color)
    : CSelectedPen(painter, ToQColor(color))
{
}

// Selects itself into the painter and keeps the pen found there until the destructor runs, so
// several on one painter must be destroyed in reverse order. With a null painter it is a plain pen
// that selects nothing.
CSelectedPen::CSelectedPen(QPainter* painter, const QColor& color)
    : QPen(color, 1, Qt::SolidLine), m_painter(painter)
{
    // A cosmetic pen stays one device pixel wide whatever the painter's scale.
    setCosmetic(true);
    if (m_painter != nullptr)
    {
        m_oldPen = m_painter->pen();
        m_painter->setPen(*this);
    }
}

CSelectedPen::~CSelectedPen()
{
    if (m_painter != nullptr)
        m_painter->setPen(m_oldPen);
}

void CSelectedPen::SetColor(COLORREF color)
{
    SetColor(ToQColor(color));
}

void CSelectedPen::SetColor(const QColor& color)
{
    setColor(color);
    // The painter holds its own copy, so a changed pen has to be set again; m_oldPen stays the one
    // from construction.
    if (m_painter != nullptr)
        m_painter->setPen(*this);
}

COLORREF CSelectedPen::GetColor() const
{
    return ToColorRef(color());
}

// ---- CSelectedBrush ----

namespace
{
QBrush MakeBrush(const QColor& color)
{
    if (!color.isValid())
        return QBrush(Qt::NoBrush);
    return QBrush(color, Qt::SolidPattern);
}

// Turns the hollow marker into an invalid QColor, from which MakeBrush makes a brush that fills
// nothing.
QColor BrushColor(COLORREF color)
{
    return color == HOLLOW_BRUSH_COLOR ? QColor() : ToQColor(color);
}
} // namespace

CSelectedBrush::CSelectedBrush(QPainter* painter, COLORREF color)
    : CSelectedBrush(painter, BrushColor(color))
{
}

CSelectedBrush::CSelectedBrush(QPainter* painter, const QColor& color)
    : QBrush(MakeBrush(color)), m_painter(painter)
{
    if (m_painter != nullptr)
    {
        m_oldBrush = m_painter->brush();
        m_painter->setBrush(*this);
    }
}

CSelectedBrush::~CSelectedBrush()
{
    if (m_painter != nullptr)
        m_painter->setBrush(m_oldBrush);
}

void CSelectedBrush::SetColor(COLORREF color)
{
    SetColor(BrushColor(color));
}

void CSelectedBrush::SetColor(const QColor& color)
{
    // The whole brush is replaced because setColor() would keep the style, and a hollow brush
    // would stay hollow under its new colour.
    QBrush::operator=(MakeBrush(color));
    if (m_painter != nullptr)
        m_painter->setBrush(*this);
}

COLORREF CSelectedBrush::GetColor() const
{
    // The hollow stock brush reports black in its logical record.
    return IsHollow() ? RGB(0, 0, 0) : ToColorRef(color());
}

// ---- CSelectedFont ----

CSelectedFont::CSelectedFont(QPainter* painter, bool bold) : m_painter(painter)
{
    if (m_painter == nullptr)
        return;
    m_oldFont = m_painter->font();
    QFont::operator=(m_oldFont);
    // Only the exact Bold weight counts as bold: a demi-bold font is left alone when bold is false
    // and raised when it is true.
    const bool isBold = m_oldFont.weight() == QFont::Bold;
    if (bold != isBold)
    {
        setWeight(bold ? QFont::Bold : QFont::Normal);
        m_painter->setFont(*this);
        m_selected = true;
    }
}

CSelectedFont::~CSelectedFont()
{
    if (m_selected && m_painter != nullptr)
        m_painter->setFont(m_oldFont);
}

// ---- CBufferedDC ----

namespace
{
QRect TargetClipBox(QPainter* target)
{
    if (target == nullptr)
        return QRect();
    // toAlignedRect() rounds the clip outwards, so partly covered pixels stay in the buffer.
    if (target->hasClipping())
        return target->clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = target->device();
    return device != nullptr ? QRect(0, 0, device->width(), device->height()) : QRect();
}
} // namespace

CBufferedDC::CBufferedDC(QPainter* target, const QRect& rect)
    : m_target(target), m_rect(rect.isEmpty() ? TargetClipBox(target) : rect)
{
    // With nothing to paint the painter is not begun here, and the null m_buffer keeps the
    // destructor from drawing.
    if (m_rect.isEmpty())
        return;
    // The buffer covers only the painted rectangle; a translation lets callers paint in the
    // target's coordinates, and the clip keeps painting inside the rectangle.
    m_buffer = QImage(m_rect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; transparent ones let the target show through wherever the
    // caller paints nothing.
    m_buffer.fill(Qt::transparent);
    begin(&m_buffer);
    translate(-m_rect.topLeft());
    setClipRect(m_rect);
    if (m_target != nullptr)
    {
        setFont(m_target->font());
        setPen(m_target->pen());
        setBrush(m_target->brush());
    }
}

CBufferedDC::~CBufferedDC()
{
    // Painting on the image ends before the image itself is drawn to the target.
    if (isActive())
        end();
    if (m_target != nullptr && m_target->isActive() && !m_buffer.isNull())
        m_target->drawImage(m_rect.topLeft(), m_buffer);
}
