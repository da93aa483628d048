// The headword list of the dictionary window: the index files of both
// directions, the page of rows shown from them, prefix search and keyboard
// moves (CHeadwordListModel), and its list-box window (CHeadwordListBox).
#pragma once
#include "CString.h"

#include <QListWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;

// The index file of a direction below the program folder.
CString GetHeadwordIndexPath(const CString& programFolder, bool englishToPolish);
// Every 4-byte little-endian record of the file (a trailing partial record
// is ignored); false when the file cannot be opened.
bool ReadHeadwordIndex(const CString& path, std::vector<int32_t>& records);

// Gives the text of a headword from its lexeme index (low 20 bits of a
// record); false when the lexicon has no text for it.
using HeadwordTextFn = std::function<bool(int lexemeIndex, CString& text)>;

class CHeadwordListModel {
public:
    struct Row {
        CString text;
        int position; // in the index
    };

    void SetIndexes(std::vector<int32_t> engPol, std::vector<int32_t> polEng);
    void SetTextSource(HeadwordTextFn source) { m_text = std::move(source); }
    void SetVisibleRows(int rows) { m_visibleRows = rows < 1 ? 1 : rows; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetTotal() const { return static_cast<int>(Current().size()); }
    int GetDirection() const { return m_direction; }

    // Switches to direction d (1 = English to Polish, 0 = Polish to English),
    // keeping each direction's selected headword.
    void SetDirection(int d);
    // Refills the rows from a position; returns the first position shown.
    int ShowFrom(int first);
    int GetFirstShown() const { return m_first; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    // By data: the row holding that position (none selected when no row
    // has it); else the row number.
    void SelectItem(int value, bool byData);
    // The selection changed to a row: take its position, scroll when the row
    // is partly hidden.
    void OnSelectionChange(int row);
    // Position of the first headword beginning with text, or its alphabetical
    // neighbour; -1 for an empty index. high -1 = the last position.
    int FindPrefix(int low, int high, const CString& text);
    // Row whose text equals text with the same case, searched after startRow
    // with wrap-around; -1 when none.
    int FindVisibleRow(int startRow, const CString& text) const;
    int GetHeadwordValue(int position) const;
    CString GetHeadwordText(int position) const;

    void MoveUp();
    void MoveDown();
    void PageUp();
    void PageDown();
    void MoveHome();
    void MoveEnd();
    void ScrollLines(int delta);

private:
    const std::vector<int32_t>& Current() const { return m_direction == 0 ? m_polEng : m_engPol; }

    std::vector<int32_t> m_engPol;
    std::vector<int32_t> m_polEng;
    HeadwordTextFn m_text;
    int m_direction = -1;
    int m_selectedIndex = -1;
    int m_savedSelection[2] = {-1, -1};
    int m_visibleRows = 1;
    int m_first = 0;
    int m_selectedRow = -1;
    std::vector<Row> m_rows;
};

// The list box over the model: shows the rows, its own scroll bar over the
// whole index, and hands its keys to the entry box's owner.
class CHeadwordListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CHeadwordListBox(QWidget* parent = nullptr);
    CHeadwordListModel& Model() { return m_model; }

    // Reads both index files below the program folder; a missing file is
    // reported through the error callback and leaves its direction empty.
    void LoadIndex(const CString& programFolder, const std::function<void(const CString&)>& error);
    void SetDirection(int d);
    int ShowFrom(int first);
    void SelectItem(int value, bool byData);
    void UpdateRowCount();
    // Keyboard handling shared with the entry box; true when handled.
    bool VKeyToItem(int key);

signals:
    void headwordSelected(const QString& text);
    void enterPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Refresh();

    CHeadwordListModel m_model;
    QScrollBar* m_scrollBar = nullptr;
    bool m_refreshing = false;
};
