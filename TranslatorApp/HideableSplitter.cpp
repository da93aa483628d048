// Static grid splitter and the splitter whose column can be hidden.
#include "HideableSplitter.h"

#include <QApplication>
#include <QResizeEvent>

#include <algorithm>

// Keeps a grid of child widgets in which a pane's cell is known only by the id stored for it.
// SetPane gives out the ids, and GetPane turns a cell back into an id and searches for it. Layout
// runs from ideal sizes to current sizes in Distribute and then to widget geometry, again on each
// resize. CHideableSplitter hides or shows a column by renumbering ids and moving its size record,
// so the ids, the record order and m_columns must change together. CreateStatic has to come first,
// because the size setters ignore indexes outside the records it makes.
CSplitterWnd::CSplitterWnd(QWidget* parent) : QWidget(parent) {}

// Resets every size record to zero but leaves panes and their ids alone. Each list gets one record
// more than the grid shows; HideColumn parks the hidden column's sizes in that spare.
void CSplitterWnd::CreateStatic(int rows, int columns)
{
    m_rows = std::max(1, rows);
    m_columns = std::max(1, columns);
    m_rowInfo.assign(static_cast<size_t>(m_rows) + 1, CSplitterRowCol{});
    m_colInfo.assign(static_cast<size_t>(m_columns) + 1, CSplitterRowCol{});
}

// Ids leave 16 numbers per row, and a hidden column takes the number just past the last column. A
// grid that hides a column therefore needs at most 15 columns, or its ids run into the next row.
void CSplitterWnd::SetPane(int row, int column, QWidget* pane)
{
    if (!pane)
        return;
    pane->setParent(this);
    // Setting a known pane again only moves it to the new cell: its id is replaced and the list
    // keeps one entry.
    if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        m_panes.push_back(pane);
    m_ids[pane] = IdFromRowCol(row, column);
    pane->show();
}

int CSplitterWnd::GetPaneId(const QWidget* pane) const
{
    // 0 stands for a pane without an id; it cannot match a cell, since cell ids start at
    // AFX_IDW_PANE_FIRST.
    auto it = m_ids.find(pane);
    return it == m_ids.end() ? 0 : it->second;
}

void CSplitterWnd::SetPaneId(QWidget* pane, int id)
{
    if (pane)
        m_ids[pane] = id;
}

QWidget* CSplitterWnd::FindPaneById(int id) const
{
    // When two panes share an id, the one added first wins.
    for (QWidget* pane : m_panes)
        if (GetPaneId(pane) == id)
            return pane;
    return nullptr;
}

QWidget* CSplitterWnd::GetPane(int row, int column) const
{
    // The column test also keeps a hidden column's panes out of layout and activation, as their
    // ids lie past m_columns.
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    return FindPaneById(IdFromRowCol(row, column));
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column < 0 || column >= static_cast<int>(m_colInfo.size()))
        return;
    m_colInfo[static_cast<size_t>(column)].idealSize = std::max(0, ideal);
    m_colInfo[static_cast<size_t>(column)].minSize = std::max(0, minimum);
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row < 0 || row >= static_cast<int>(m_rowInfo.size()))
        return;
    m_rowInfo[static_cast<size_t>(row)].idealSize = std::max(0, ideal);
    m_rowInfo[static_cast<size_t>(row)].minSize = std::max(0, minimum);
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = minimum = 0;
    if (column < 0 || column >= static_cast<int>(m_colInfo.size()))
        return;
    current = m_colInfo[static_cast<size_t>(column)].currentSize;
    minimum = m_colInfo[static_cast<size_t>(column)].minSize;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = minimum = 0;
    if (row < 0 || row >= static_cast<int>(m_rowInfo.size()))
        return;
    current = m_rowInfo[static_cast<size_t>(row)].currentSize;
    minimum = m_rowInfo[static_cast<size_t>(row)].minSize;
}

// For 500 pixels and ideals of 200 and 150 before a last column, the sizes are 200, 150 and 500 -
// 200 - 6 - 150 - 6 = 138. The last column's ideal and minimum are not looked at.
void CSplitterWnd::Distribute(std::vector<CSplitterRowCol>& info, int count, int available)
{
    int left = std::max(0, available);
    for (int i = 0; i < count; ++i) {
        CSplitterRowCol& rc = info[static_cast<size_t>(i)];
        const bool last = i == count - 1;
        int size = last ? left : std::min(rc.idealSize, left);
        // Too little room for the minimum collapses the entry to 0, and what was left passes to
        // the entries after it.
        if (size < rc.minSize && !last)
            size = 0;
        rc.currentSize = size;
        left -= size;
        if (!last)
            left = std::max(0, left - kBarSize);
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (m_rows == 0 || m_columns == 0)
        return;
    Distribute(m_colInfo, m_columns, width());
    Distribute(m_rowInfo, m_rows, height());
    int y = 0;
    for (int r = 0; r < m_rows; ++r) {
        const int h = m_rowInfo[static_cast<size_t>(r)].currentSize;
        int x = 0;
        for (int c = 0; c < m_columns; ++c) {
            const int w = m_colInfo[static_cast<size_t>(c)].currentSize;
            if (QWidget* pane = GetPane(r, c))
                pane->setGeometry(x, y, w, h);
            // The gap is added even after a column of width 0, matching what Distribute took off.
            x += w + kBarSize;
        }
        y += h + kBarSize;
    }
}

void CSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CSplitterWnd::SetActivePaneFunctions(ActivePaneFn get, SetActivePaneFn set)
{
    m_getActive = std::move(get);
    m_setActive = std::move(set);
}

// A null answer from the callback falls back to the focus widget. Row and column are written only
// when a pane is found, so callers preset them.
QWidget* CSplitterWnd::GetActivePane(int* row, int* column) const
{
    QWidget* active = m_getActive ? m_getActive() : nullptr;
    if (!active)
        active = QApplication::focusWidget();
    if (!active)
        return nullptr;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            QWidget* pane = GetPane(r, c);
            if (pane && (pane == active || pane->isAncestorOf(active))) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return pane;
            }
        }
    return nullptr;
}

void CSplitterWnd::SetActivePane(QWidget* pane)
{
    if (!pane)
        return;
    if (m_setActive)
        m_setActive(pane);
    else
        pane->setFocus();
}

CHideableSplitter::CHideableSplitter(QWidget* parent) : CSplitterWnd(parent) {}

// Only one column can be hidden at a time, and the only column never is.
void CHideableSplitter::HideColumn(int index)
{
    if (index < 0 || index >= m_columns || m_columns < 2 || m_hiddenColumn != -1)
        return;
    m_hiddenColumn = index;

    // Activation moves on while ids and m_columns still describe the old grid. Hiding the last
    // column passes it to column 0.
    int activeRow = -1, activeColumn = -1;
    if (GetActivePane(&activeRow, &activeColumn) && activeColumn == index) {
        const int next = index + 1 < m_columns ? index + 1 : 0;
        SetActivePane(GetPane(activeRow, next));
    }

    // The hidden pane leaves its id first, then the others move left in rising order, so each
    // takes an id just vacated. With three columns and index 1, column 1 becomes 3 and column 2
    // becomes 1.
    for (int r = 0; r < m_rows; ++r) {
        QWidget* hidden = GetPane(r, index);
        if (hidden) {
            hidden->hide();
            SetPaneId(hidden, IdFromRowCol(r, m_columns));
        }
        for (int c = index + 1; c < m_columns; ++c)
            if (QWidget* pane = GetPane(r, c))
                SetPaneId(pane, IdFromRowCol(r, c - 1));
    }
    // The hidden column's information is kept at the slot past the shown columns.
    const CSplitterRowCol kept = m_colInfo[static_cast<size_t>(index)];
    // Records A, B, C, spare with index 1 become A, C, B: two shown columns, then the kept one.
    m_colInfo.erase(m_colInfo.begin() + index);
    --m_columns;
    m_colInfo.resize(static_cast<size_t>(m_columns) + 1);
    m_colInfo[static_cast<size_t>(m_columns)] = kept;
    RecalcLayout();
}

void CHideableSplitter::ShowColumn()
{
    if (m_hiddenColumn < 0)
        return;
    const int index = m_hiddenColumn;
    m_hiddenColumn = -1;
    CSplitterRowCol kept = m_colInfo[static_cast<size_t>(m_columns)];
    const int count = m_columns;
    ++m_columns;

    for (int r = 0; r < m_rows; ++r) {
        // The hidden pane's id lies past the enlarged grid too, so GetPane would refuse it. It is
        // fetched before the others move right, from the highest column down, so that no two panes
        // share an id.
        QWidget* hidden = FindPaneById(IdFromRowCol(r, count + 1));
        for (int c = count - 1; c >= index; --c)
            if (QWidget* pane = GetPane(r, c))
                SetPaneId(pane, IdFromRowCol(r, c + 1));
        if (hidden) {
            SetPaneId(hidden, IdFromRowCol(r, index));
            hidden->show();
        }
    }
    m_colInfo.resize(static_cast<size_t>(count));
    // The parked record was not laid out while hidden, so its current size is still the width it
    // had when hidden.
    kept.idealSize = kept.currentSize;
    m_colInfo.insert(m_colInfo.begin() + index, kept);
    // Columns to the right start from the widths they have now; those to the left keep their
    // ideals.
    for (int c = index + 1; c < m_columns; ++c) {
        CSplitterRowCol& rc = m_colInfo[static_cast<size_t>(c)];
        rc.idealSize = rc.currentSize;
    }
    m_colInfo.resize(static_cast<size_t>(m_columns) + 1);
    RecalcLayout();
}

namespace {

// Lowers each ideal size (but the last) so that the columns after it keep
// at least their minimum sizes in the room the layout has, then raises it to
// its own minimum.
void PreventSqueeze(std::vector<CSplitterRowCol>& info, int count, int available)
{
    int room = available;
    for (int i = 0; i + 1 < count; ++i) {
        CSplitterRowCol& rc = info[static_cast<size_t>(i)];
        if (rc.currentSize < 0)
            break;
        // With room 500, an ideal of 400 and one following column of minimum 150, needed is 156
        // and the ideal drops by 56 to 344, which leaves exactly 150 after the gap. The lowered
        // ideal is stored, so widening the window later does not bring 400 back.
        int needed = 0;
        for (int j = i + 1; j < count; ++j)
            needed += info[static_cast<size_t>(j)].minSize + CSplitterWnd::kBarSize;
        const int shortfall = rc.idealSize - (room - needed);
        if (shortfall > 0)
            rc.idealSize -= shortfall;
        // The entry's own minimum is applied last, so it wins over those of later entries when
        // both do not fit.
        if (rc.idealSize < rc.minSize)
            rc.idealSize = rc.minSize;
        room = std::max(0, room - rc.idealSize - CSplitterWnd::kBarSize);
    }
}

} // namespace

// Must adjust the ideals before the base class reads them. The base resize handler reaches this
// override too.
void CHideableSplitter::RecalcLayout()
{
    PreventSqueeze(m_colInfo, m_columns, width());
    PreventSqueeze(m_rowInfo, m_rows, height());
    CSplitterWnd::RecalcLayout();
}
