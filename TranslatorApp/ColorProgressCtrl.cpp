// Gradient progress bar: band layout and painting.
#include "ColorProgressCtrl.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Paints a progress bar as a colour gradient made of solid bands. Position changes go through
// SetPos, which requests a repaint; paintEvent then calls Render, which fills the rectangles that
// Layout computes and draws the percentage over them. COffscreenDC collects the fills in a pixmap
// and copies them to the target in its destructor, so its scope decides when they appear.
COffscreenDC::COffscreenDC(QPainter& target, const QRect& clipBox) : m_target(target), m_clipBox(clipBox)
{
    const QPaintDevice* device = target.device();
    m_offscreen = !(device && device->devType() == QInternal::Printer) && !clipBox.isEmpty();
    if (!m_offscreen)
        return;
    m_bitmap = QPixmap(clipBox.size());
    m_painter = std::make_unique<QPainter>(&m_bitmap);
    m_painter->setFont(target.font());
    // Shifts the origin so that callers keep drawing in the target's coordinates although the
    // pixmap starts at 0,0.
    m_painter->translate(-clipBox.topLeft());
}

COffscreenDC::~COffscreenDC()
{
    if (!m_offscreen)
        return;
    // Painting on the pixmap must end before it is drawn as a source.
    m_painter->end();
    m_target.drawPixmap(m_clipBox.topLeft(), m_bitmap);
}

CColorProgressCtrl::CColorProgressCtrl(QWidget* parent)
    : QProgressBar(parent), m_clrBkGround(GetSysColorRef(COLOR_BTNFACE))
{
    QProgressBar::setRange(m_nLower, m_nUpper);
    QProgressBar::setValue(m_nPos);
    // The base class draws no text because Render draws the percentage itself.
    setTextVisible(false);
}

void CColorProgressCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    m_nPos = lower;
    // The base class gets ordered bounds, while the members keep the order given; with reversed
    // bounds HasProgress is false for every position.
    QProgressBar::setRange(std::min(lower, upper), std::max(lower, upper));
    QProgressBar::setValue(lower);
}

int CColorProgressCtrl::SetPos(int position)
{
    const int previous = m_nPos;
    m_nPos = position;
    QProgressBar::setValue(position);
    // The base class ignores out-of-range values and may skip small repaints, so one is requested
    // here.
    update();
    return previous;
}

int CColorProgressCtrl::SetStep(int step)
{
    const int previous = m_nStep;
    m_nStep = step;
    return previous;
}

int CColorProgressCtrl::StepIt()
{
    const int previous = m_nPos;
    int next = m_nPos + m_nStep;
    // Carries the excess past the upper bound: in 0..100, stepping by 10 from 95 gives 105, then
    // 5. Landing exactly on 100 does not wrap.
    if (next > m_nUpper)
        next = m_nLower + (next - m_nUpper);
    SetPos(next);
    return previous;
}

bool CColorProgressCtrl::HasProgress() const
{
    // A non-positive upper bound has no done fraction to show.
    return m_nLower < m_nPos && m_nPos < m_nUpper && m_nUpper > 0;
}

std::vector<CProgressBand> CColorProgressCtrl::Layout(int width, int height) const
{
    std::vector<CProgressBand> bands;
    if (!HasProgress()) {
        bands.push_back({QRect(0, 0, width, height), GetSysColorRef(COLOR_BTNFACE)});
        return bands;
    }
    const int done = static_cast<int>(static_cast<double>(m_nPos) / m_nUpper * width);
    const int r0 = GetRValue(m_clrStart), g0 = GetGValue(m_clrStart), b0 = GetBValue(m_clrStart);
    const int dr = GetRValue(m_clrEnd) - r0, dg = GetGValue(m_clrEnd) - g0, db = GetBValue(m_clrEnd) - b0;
    // The channel that changes most sets the band count, so no channel moves by more than one
    // level per band.
    const int steps = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    if (steps == 0) {
        // One colour: the done part in it, the rest in the background.
        bands.push_back({QRect(0, 0, done, height + 1), m_clrStart});
        bands.push_back({QRect(done, 0, width - done, height + 1), m_clrBkGround});
        return bands;
    }
    const double bandWidth = static_cast<double>(width) / steps;
    const double cr = static_cast<double>(dr) / steps, cg = static_cast<double>(dg) / steps,
                 cb = static_cast<double>(db) / steps;
    for (int i = 0; i < steps; ++i) {
        // Both edges are truncated from the same products, so neighbouring bands meet without
        // gaps; bands narrower than a pixel can come out empty, and Render skips them.
        const int left = static_cast<int>(i * bandWidth);
        const int right = static_cast<int>((i + 1) * bandWidth);
        const COLORREF colour = RGB(static_cast<int>(r0 + i * cr), static_cast<int>(g0 + i * cg),
                                    static_cast<int>(b0 + i * cb));
        bands.push_back({QRect(left, 0, right - left, height + 1), colour});
        // The band containing the done edge is painted whole. With width 400, 200 steps and done
        // 100, band 50 spans 100..102 and the background starts at 102.
        if (done < right) {
            bands.push_back({QRect(right, 0, width - right, height + 1), m_clrBkGround});
            break;
        }
    }
    return bands;
}

QString CColorProgressCtrl::PercentText() const
{
    const double percent = m_nUpper != 0 ? m_nPos * 100.0 / m_nUpper : 0.0;
    return QString::asprintf("%.0f%%", percent);
}

void CColorProgressCtrl::Render(QPainter& painter, const QRect& rect) const
{
    // Painted off screen first and copied in one piece, without flicker.
    {
        // The block ends before the text is drawn; otherwise the copied pixmap would cover it.
        COffscreenDC dc(painter, rect);
        for (const CProgressBand& band : Layout(rect.width(), rect.height()))
            if (band.rect.width() > 0)
                dc.Painter().fillRect(band.rect.translated(rect.topLeft()), ToQColor(band.colour));
    }
    if (HasProgress() && m_bShowPercent) {
        painter.setPen(ToQColor(m_clrText));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, PercentText());
    }
}

void CColorProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter, rect());
}
