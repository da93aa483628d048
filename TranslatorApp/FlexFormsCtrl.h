// CFlexFormsCtrl: the list of inflected forms of a chosen meaning, one form a
// row, sorted and without repeats; click picks a form, double click applies it.
#pragma once

#include "CString.h"
#include "WyrazyCtrl.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollBar;

// What the forms list asks of its owner dialog.
class CFormsListOwner {
public:
    virtual ~CFormsListOwner() = default;
    virtual void SetCorrectionText(const CString& text) = 0;
    virtual void OnApply() = 0;
};

// One form of the list.
struct CFormItem {
    enum { flagSelected = 1, flagHot = 2 };
    CString text;
    CString code;   // set only by ParseFormList
    CString entry;  // set only by ParseFormList
    QRect rect{QPoint(-1000, -1000), QPoint(-1000, -1000)};
    int flags = 0;
    int meaningId = 0;
};

class CFlexFormsCtrl : public QWidget {
public:
    explicit CFlexFormsCtrl(QWidget* parent = nullptr);
    ~CFlexFormsCtrl() override;

    // Replaces the items by the texts under one meaning id, sorted and
    // de-duplicated; returns the number left.
    int SetItems(const CStringArray& texts, int meaningId);
    // Meaning id first, then byte-wise text order.
    static int CompareItems(const CFormItem& a, const CFormItem& b);
    // Selects the first visible form containing the text and scrolls to it;
    // an empty text selects the first form.
    void SelectContaining(const CString& text);
    void RemoveAll();
    void ClearSelectedFlags();
    CFormItem* HitTest(QPoint point) const;
    void SetFilterText(const CString& text);
    // Fills from a "-"-separated list of "form*code" pieces.
    void ParseFormList(const CString& text);
    void ScrollLineDown() { OnVScroll(CWyrazyCtrl::kLineDown, 0); }
    void ScrollLineUp() { OnVScroll(CWyrazyCtrl::kLineUp, 0); }
    void OnVScroll(CWyrazyCtrl::ScrollCode code, int position);

    // The items the filter lets through, in order.
    std::vector<CFormItem*> GetVisibleItems() const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CFormItem* GetItem(int index) const;
    // Tooltip text of the visible item at a position; "" for none.
    CString GetToolTipText(int position) const;

    // Brings the scroll bar in line and lays the rows out, as a paint does;
    // false when the scroll bar changed (paint again).
    bool LayoutPass();
    void Relayout();
    QRect GetClientRect() const;
    QRect GetRowsRect() const;

    void HandleMouseMove(QPoint point);
    void HandleButtonDown(QPoint point);
    void HandleDoubleClick(QPoint point);

    bool HasScrollBar() const { return m_scrollBar != nullptr; }
    int GetScrollPos() const;
    int GetScrollMax() const;
    int GetPendingFirstRow() const { return m_pendingFirstRow; }
    bool HasCapture() const { return m_capture; }
    void SetOwner(CFormsListOwner* owner) { m_owner = owner; }

    static constexpr int kRowHeight = 16;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SortAndDeduplicate();
    void CreateScrollBar(int maximum, int position);
    void DestroyScrollBar();
    CFormsListOwner* Owner() const;

    std::vector<CFormItem*> m_items;  // owned
    QScrollBar* m_scrollBar = nullptr;  // exists only while the rows do not fit
    int m_pendingFirstRow = 0;
    CString m_filter;
    bool m_capture = false;
    CFormsListOwner* m_owner = nullptr;
};
