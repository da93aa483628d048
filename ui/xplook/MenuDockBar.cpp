// A dock bar that lays its bars out in rows and gives the menu bar a row of its own.
#include "MenuDockBar.h"

#include <algorithm>

namespace {
// Horizontal-layout view of a point or size: a vertical dock bar swaps the axes.
QPoint Axis(QPoint pt, bool horz) { return horz ? pt : pt.transposed(); }
QSize Axis(QSize size, bool horz) { return horz ? size : size.transposed(); }
} // namespace

QSize CMenuDockBar::CalcFixedLayout(bool stretch, bool horizontal, bool query)
{
    const bool horz = horizontal && m_bHorz;
    const QSize maxSize = Axis(m_rectLayout.isEmpty() ? m_sizeParentClient : m_rectLayout.size(), horz);
    const int cx = horz ? m_cxBorder2 : m_cyBorder2; // border along the row
    const int cy = horz ? m_cyBorder2 : m_cxBorder2; // border across rows
    QSize result(0, 0);
    QPoint pos(-cx, -cy);
    int rowHeight = 0;
    bool wrapped = false;

    for (size_t i = 0; i <= m_arrBars.size(); ++i)
    {
        Bar* bar = i < m_arrBars.size() ? m_arrBars[i] : nullptr;
        if (bar != nullptr && bar->visible && bar->calcSize)
        {
            const QSize size = Axis(bar->calcSize(), horz);
            QPoint place = pos;
            const QPoint present = Axis(bar->rect.topLeft(), horz);
            if (!m_bFloating)
            {
                // Keep a bar where the user put it, but within the dock bar.
                if (place.x() < present.x())
                    place.setX(present.x());
                if (place.x() + size.width() > maxSize.width())
                    place.setX(std::max(maxSize.width() - size.width(), pos.x()));
            }
            if (wrapped)
            {
                wrapped = false;
                place.setX(-cx);
            }
            else if ((place.x() >= maxSize.width() - cx || bar->id == kMenuBarId) && i > 0 &&
                     m_arrBars[i - 1] != nullptr)
            {
                // Start a new row before this bar and place it again there.
                m_arrBars.insert(m_arrBars.begin() + long(i), nullptr);
                wrapped = true;
                --i;
                continue;
            }
            QRect placed(Axis(place, horz), Axis(size, horz));
            if (placed != bar->rect && !query)
            {
                bar->rect = placed;
                if (!m_bFloating)
                    bar->mruDocked = placed;
            }
            pos.setX(place.x() + size.width() - cx);
            rowHeight = std::max(rowHeight, size.height());
            continue;
        }
        if (bar == nullptr && rowHeight != 0)
        {
            // End of a row: cover it and move to the next.
            QSize covered = Axis(result, horz);
            covered.setWidth(std::max(covered.width(), pos.x() + cx));
            covered.setHeight(std::max(covered.height(), pos.y() + cy + rowHeight));
            result = Axis(covered, horz);
            pos.setY(pos.y() + rowHeight - cy);
            pos.setX(-cx);
            rowHeight = 0;
        }
    }
    (void)stretch; // no inner margins to take off here
    return result;
}
