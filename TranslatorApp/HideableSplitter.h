// CSplitterWnd, a static grid of panes with per-row and per-column sizes, and
// CHideableSplitter, which can hide one column and show it again.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

// Control id of the first pane; a pane's id is this + row * 16 + column.
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;

// Size information of one row or column.
struct CSplitterRowCol {
    int minSize = 0;
    int idealSize = 0;
    int currentSize = 0;
};

class CSplitterWnd : public QWidget {
public:
    // Gap between neighbouring panes.
    static constexpr int kBarSize = 6;

    explicit CSplitterWnd(QWidget* parent = nullptr);

    // Static grid of rows x columns (both at least 1).
    void CreateStatic(int rows, int columns);
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    // Places a pane (taken as a child) at a cell; it gets the cell's id.
    void SetPane(int row, int column, QWidget* pane);
    // The pane whose id is that of the cell, or null.
    QWidget* GetPane(int row, int column) const;
    static int IdFromRowCol(int row, int column) { return AFX_IDW_PANE_FIRST + row * 16 + column; }
    int GetPaneId(const QWidget* pane) const;
    void SetPaneId(QWidget* pane, int id);
    QWidget* FindPaneById(int id) const;

    void SetColumnInfo(int column, int ideal, int minimum);
    void SetRowInfo(int row, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void GetRowInfo(int row, int& current, int& minimum) const;
    CSplitterRowCol& ColumnInfo(int index) { return m_colInfo[static_cast<size_t>(index)]; }
    CSplitterRowCol& RowInfo(int index) { return m_rowInfo[static_cast<size_t>(index)]; }

    // Lays the panes out from the ideal sizes: each column but the last gets
    // its ideal size (as far as room is left), the last one the rest; a size
    // below the minimum gives the pane no room. The same for the rows.
    virtual void RecalcLayout();

    // The active pane; the default is the pane holding the keyboard focus.
    using ActivePaneFn = std::function<QWidget*()>;
    using SetActivePaneFn = std::function<void(QWidget*)>;
    void SetActivePaneFunctions(ActivePaneFn get, SetActivePaneFn set);
    QWidget* GetActivePane(int* row = nullptr, int* column = nullptr) const;
    void SetActivePane(QWidget* pane);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Current sizes from the ideal ones over the available length.
    static void Distribute(std::vector<CSplitterRowCol>& info, int count, int available);

    int m_rows = 0;
    int m_columns = 0;
    // Room for one column or row more than shown: a hidden one keeps its size there.
    std::vector<CSplitterRowCol> m_colInfo;
    std::vector<CSplitterRowCol> m_rowInfo;
    std::map<const QWidget*, int> m_ids;
    std::vector<QWidget*> m_panes;
    ActivePaneFn m_getActive;
    SetActivePaneFn m_setActive;
};

class CHideableSplitter : public CSplitterWnd {
public:
    explicit CHideableSplitter(QWidget* parent = nullptr);

    bool IsColumnHidden(int index) const { return index == m_hiddenColumn; }
    int GetHiddenColumn() const { return m_hiddenColumn; }
    void HideColumn(int index);
    void ShowColumn();
    // Keeps every column (and row) from squeezing the ones after it below
    // their minimum sizes, then lays out.
    void RecalcLayout() override;

private:
    int m_hiddenColumn = -1;
};
