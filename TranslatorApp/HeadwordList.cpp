// The headword list: index files, the shown page, prefix search, keyboard
// moves and the list-box window over them.
#include "HeadwordList.h"

#include "CodePage.h"
#include "EngineUtils.h"
#include "HeadwordIndex.h"
#include "Path.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <strings.h>

namespace {

// Shows a long sorted headword index one page at a time. The model keeps an index per direction,
// the rows of the current page and the selection, held both as a position in the index and as a
// row on the page; row -1 means the selected headword is off the page. The list box passes keys,
// wheel, clicks and scroll bar actions to the model, then rebuilds its items from the model's rows
// with Refresh. The indexes must be loaded and the visible row count set before a page is shown.
CString Lower(const CString& s) { return CString(LowerHeadword(s.GetString()).c_str()); }

// Compares bytes and is case-sensitive, so callers lower both strings first. An empty prefix
// matches every text.
bool StartsWith(const CString& text, const CString& prefix) {
    return std::strncmp(text.GetString(), prefix.GetString(), static_cast<size_t>(prefix.GetLength())) == 0;
}

QString ToQt(const CString& s) { return QString::fromStdString(platform::ToUtf8(s.GetString())); }

} // namespace

CString GetHeadwordIndexPath(const CString& programFolder, bool englishToPolish) {
    CString data = platform::JoinPath(programFolder, "data");
    return platform::JoinPath(data, englishToPolish ? "EngPol/EngPol.lex" : "PolEng/PolEng.lex");
}

// Reads little-endian 32-bit records whatever the machine's byte order: bytes 01 02 00 00 give
// 513. One to three leftover bytes at the end are dropped. An empty file succeeds with no records;
// a file that cannot be opened returns false, also with records cleared.
bool ReadHeadwordIndex(const CString& path, std::vector<int32_t>& records) {
    records.clear();
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) return false;
    unsigned char bytes[4];
    while (in.read(reinterpret_cast<char*>(bytes), 4))
        records.push_back(static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                               (static_cast<uint32_t>(bytes[2]) << 16) |
                                               (static_cast<uint32_t>(bytes[3]) << 24)));
    return true;
}

void CHeadwordListModel::SetIndexes(std::vector<int32_t> engPol, std::vector<int32_t> polEng) {
    m_engPol = std::move(engPol);
    m_polEng = std::move(polEng);
    m_rows.clear();
    m_selectedRow = -1;
}

// Each direction remembers its own selected position, saved here on leaving it and restored on
// return. Position -1 means nothing was selected yet, so the first headword is taken.
void CHeadwordListModel::SetDirection(int d) {
    d = d == 0 ? 0 : 1;
    if (d != m_direction) {
        if (m_direction >= 0) m_savedSelection[m_direction] = m_selectedIndex;
        m_selectedIndex = m_savedSelection[d];
        m_direction = d;
    }
    if (m_selectedIndex == -1) {
        ShowFrom(0);
        SelectItem(0, false);
    } else {
        ShowFrom(m_selectedIndex);
        if (m_selectedRow >= 0) OnSelectionChange(m_selectedRow);
    }
}

// Fills the page from position first, clamped to the index, and returns the position really used.
// Before the last page it loads one row more than fits, to fill a partly visible line at the
// bottom. With 100 headwords and 10 visible rows, first 20 loads 20..30, while 95 is moved back to
// 90 and loads 90..99. The selected position is not changed, only its row is worked out again.
int CHeadwordListModel::ShowFrom(int first) {
    const int total = GetTotal();
    if (total == 0 || !m_text) return 0;
    m_rows.clear();
    m_selectedRow = -1;
    const int v = m_visibleRows;
    if (first < 0) first = 0;
    int end;
    if (first > total - v - 1) {
        first = std::max(total - v, 0);
        end = std::min(first + v, total);
    } else {
        end = first + v + 1;
    }
    for (int p = first; p < end; ++p) {
        m_rows.push_back({GetHeadwordText(p), p});
        // The extra bottom row is not marked as selected, even when it holds the selected
        // position.
        if (p == m_selectedIndex && p - first < v) m_selectedRow = p - first;
    }
    m_first = first;
    return first;
}

// With byData, value is an index position and is stored even when it is not on the page, leaving
// row -1. Otherwise value is a row, and one outside the page leaves the selection unchanged.
void CHeadwordListModel::SelectItem(int value, bool byData) {
    if (byData) {
        m_selectedRow = -1;
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (m_rows[r].position == value) m_selectedRow = static_cast<int>(r);
        m_selectedIndex = value;
    } else if (value >= 0 && value < static_cast<int>(m_rows.size())) {
        m_selectedRow = value;
        m_selectedIndex = m_rows[value].position;
    }
}

void CHeadwordListModel::OnSelectionChange(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    m_selectedRow = row;
    m_selectedIndex = m_rows[row].position;
    // The extra bottom row was picked, so scroll by one to bring it fully into view. With 10
    // visible rows from position 0, row 10 becomes row 9 of a page starting at 1.
    if (row >= m_visibleRows) ScrollLines(1);
}

// Binary search for the first headword in low..high that begins with text, ignoring case; a
// negative high means the end of the index. It relies on the index being sorted in the order of
// CompareHeadwords. Without a match it returns the last position probed, a place near where text
// would stand, so callers cannot take the result as proof of a match. An empty index or range
// gives -1.
int CHeadwordListModel::FindPrefix(int low, int high, const CString& text) {
    const int total = GetTotal();
    if (total == 0 || !m_text) return -1;
    // Our own collation of the source language: the process's locale is
    // left alone.
    const bool polish = m_direction == 0;
    CString wanted = Lower(text);
    if (high < 0 || high > total - 1) high = total - 1;
    if (low < 0) low = 0;
    int mid = -1;
    while (low <= high) {
        mid = (low + high) / 2;
        CString h = Lower(GetHeadwordText(mid));
        CString g = mid > 0 ? Lower(GetHeadwordText(mid - 1)) : CString();
        // Only the first of a run of matches has a predecessor without the prefix. On a later one
        // the comparison below moves the search left.
        if (StartsWith(h, wanted) && !StartsWith(g, wanted)) return mid;
        if (CompareHeadwords(h.GetString(), wanted.GetString(), polish) < 0) low = mid + 1;
        else high = mid - 1;
    }
    return mid;
}

// Looks for an exact, case-sensitive match, starting after startRow and wrapping round, so
// startRow itself is tried last: with 3 rows and startRow 1 the order is 2, 0, 1. An invalid
// startRow begins at row 0.
int CHeadwordListModel::FindVisibleRow(int startRow, const CString& text) const {
    const int n = static_cast<int>(m_rows.size());
    if (n == 0) return -1;
    int start = startRow < 0 || startRow >= n ? n - 1 : startRow;
    for (int k = 1; k <= n; ++k) {
        int r = (start + k) % n;
        const CString& row = m_rows[r].text;
        if (strcasecmp(row.GetString(), text.GetString()) == 0 && std::strcmp(row.GetString(), text.GetString()) == 0)
            return r;
    }
    return -1;
}

int CHeadwordListModel::GetHeadwordValue(int position) const {
    const auto& index = Current();
    if (position < 0 || position >= static_cast<int>(index.size())) return 0;
    return index[position];
}

CString CHeadwordListModel::GetHeadwordText(int position) const {
    CString text;
    // Only the low 20 bits of the record go to the text reader; a failed read gives an empty text.
    if (m_text && !m_text(GetHeadwordValue(position) & 0xFFFFF, text)) text = CString();
    return text;
}

void CHeadwordListModel::ScrollLines(int delta) {
    int keep = m_selectedIndex;
    ShowFrom(std::max(m_first + delta, 0));
    m_selectedIndex = keep;
}

// At the top row, or with the selection off the page, the page scrolls up one line and its top row
// is selected.
void CHeadwordListModel::MoveUp() {
    if (m_selectedIndex <= 0) return;
    if (m_selectedRow <= 0) {
        ScrollLines(-1);
        SelectItem(0, false);
    } else {
        SelectItem(m_selectedRow - 1, false);
    }
}

void CHeadwordListModel::MoveDown() {
    if (m_selectedIndex >= GetTotal() - 1) return;
    if (m_selectedRow >= m_visibleRows - 1) {
        ScrollLines(1);
        // Selected by position because the scroll has renumbered the rows.
        SelectItem(m_selectedIndex + 1, true);
    } else {
        SelectItem(m_selectedRow + 1, false);
    }
}

void CHeadwordListModel::PageUp() {
    // Read before ShowFrom, which recalculates the selected row. The selection keeps its row on
    // the new page: with 10 visible rows, position 25 on a page from 20 goes to 15. Position 5 has
    // no full page above it and goes to the top row.
    int row = m_selectedRow < 0 ? 0 : m_selectedRow;
    bool keepRow = m_selectedIndex >= m_visibleRows - 1;
    ShowFrom(std::max(m_first - m_visibleRows, 0));
    SelectItem(keepRow ? row : 0, false);
}

void CHeadwordListModel::PageDown() {
    int row = m_selectedRow < 0 ? 0 : m_selectedRow;
    // Within the last page's worth of headwords the selection jumps to the final one: of 100 with
    // 10 visible rows, 92 goes to 99.
    bool lastPage = m_selectedIndex >= GetTotal() - m_visibleRows;
    ShowFrom(m_first + m_visibleRows);
    int lastVisible = std::min(m_visibleRows, static_cast<int>(m_rows.size())) - 1;
    SelectItem(lastPage ? lastVisible : std::min(row, lastVisible), false);
}

void CHeadwordListModel::MoveHome() {
    ShowFrom(0);
    SelectItem(0, false);
}

void CHeadwordListModel::MoveEnd() {
    // One past the end is clamped by ShowFrom to the last full page.
    ShowFrom(GetTotal());
    SelectItem(std::min(m_visibleRows, static_cast<int>(m_rows.size())) - 1, false);
}

CHeadwordListBox::CHeadwordListBox(QWidget* parent) : QListWidget(parent) {
    // The widget holds a single page of items, so its own scroll bars could not reflect the whole
    // index; a separate bar works in index positions.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        const int v = m_model.GetVisibleRows();
        const int first = m_model.GetFirstShown();
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: ShowFrom(std::max(first - 1, 0)); break;
        case QAbstractSlider::SliderSingleStepAdd:
            if (m_model.GetTotal() - v >= first) ShowFrom(first + 1);
            break;
        case QAbstractSlider::SliderPageStepSub: ShowFrom(std::max(first - v, 0)); break;
        case QAbstractSlider::SliderPageStepAdd: ShowFrom(first + v); break;
        case QAbstractSlider::SliderToMinimum: ShowFrom(0); break;
        case QAbstractSlider::SliderToMaximum: ShowFrom(m_model.GetTotal()); break;
        // While this signal is emitted the slider position is already new but the bar's value is
        // still old.
        case QAbstractSlider::SliderMove: ShowFrom(m_scrollBar->sliderPosition()); break;
        default: break;
        }
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refresh clears and refills the list, which also changes the current row; those changes
        // must not count as the user's choice.
        if (m_refreshing || row < 0) return;
        m_model.OnSelectionChange(row);
        if (m_model.GetSelectedRow() != row) Refresh();
        if (QListWidgetItem* it = item(m_model.GetSelectedRow() < 0 ? row : m_model.GetSelectedRow()))
            emit headwordSelected(it->text());
    });
}

void CHeadwordListBox::LoadIndex(const CString& programFolder, const std::function<void(const CString&)>& error) {
    std::vector<int32_t> files[2];
    // A file that fails to load is reported and leaves its direction empty, while the other is
    // still loaded.
    for (int d = 0; d < 2; ++d) {
        CString path = GetHeadwordIndexPath(programFolder, d == 0);
        if (!ReadHeadwordIndex(path, files[d]) && error)
            error(d == 0 ? "EngPol/EngPol.lex" : "PolEng/PolEng.lex");
    }
    m_model.SetIndexes(std::move(files[0]), std::move(files[1]));
    UpdateRowCount();
    ShowFrom(0);
    SelectItem(0, false);
}

void CHeadwordListBox::SetDirection(int d) {
    m_model.SetDirection(d);
    Refresh();
}

int CHeadwordListBox::ShowFrom(int first) {
    int shown = m_model.ShowFrom(first);
    Refresh();
    return shown;
}

void CHeadwordListBox::SelectItem(int value, bool byData) {
    m_model.SelectItem(value, byData);
    Refresh();
}

void CHeadwordListBox::UpdateRowCount() {
    int rowHeight = std::max(fontMetrics().height(), 1);
    // At least one row, even before the widget has a real height. Division rounds down: 205 pixels
    // with 20-pixel rows give 10.
    m_model.SetVisibleRows(std::max(viewport()->height() / rowHeight, 1));
}

bool CHeadwordListBox::VKeyToItem(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The owner shows the entry at once; the typed text stays as it is.
        emit enterPressed();
        return true;
    case Qt::Key_PageUp: m_model.PageUp(); break;
    case Qt::Key_PageDown: m_model.PageDown(); break;
    case Qt::Key_End: m_model.MoveEnd(); break;
    case Qt::Key_Home: m_model.MoveHome(); break;
    case Qt::Key_Up: m_model.MoveUp(); break;
    case Qt::Key_Down: m_model.MoveDown(); break;
    default: return false;
    }
    // Signals from the row change are muted during Refresh, so the new headword is announced
    // explicitly below.
    Refresh();
    int row = m_model.GetSelectedRow();
    if (row >= 0 && row < static_cast<int>(m_model.GetRows().size()))
        emit headwordSelected(ToQt(m_model.GetRows()[row].text));
    return true;
}

void CHeadwordListBox::Refresh() {
    m_refreshing = true;
    clear();
    for (const CHeadwordListModel::Row& row : m_model.GetRows()) {
        auto* it = new QListWidgetItem(ToQt(row.text), this);
        it->setData(Qt::UserRole, row.position);
    }
    setCurrentRow(m_model.GetSelectedRow());
    // The range is set before the value, since the bar clamps its value to the range.
    m_scrollBar->setRange(0, m_model.GetTotal());
    m_scrollBar->setPageStep(m_model.GetVisibleRows());
    m_scrollBar->setValue(m_model.GetFirstShown());
    m_refreshing = false;
}

void CHeadwordListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    int w = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - w, 0, w, height());
    UpdateRowCount();
    // The same start is requested again because a taller window needs more rows and may pull the
    // last page back.
    ShowFrom(m_model.GetFirstShown());
}

void CHeadwordListBox::keyPressEvent(QKeyEvent* event) {
    if (!VKeyToItem(event->key())) QListWidget::keyPressEvent(event);
}

void CHeadwordListBox::wheelEvent(QWheelEvent* event) {
    // Moves one row per wheel event whatever its angle. The selected headword stays selected even
    // when it leaves the page.
    ShowFrom(std::max(m_model.GetFirstShown() + (event->angleDelta().y() > 0 ? -1 : 1), 0));
    event->accept();
}
