// CWyrazyCtrl: a word list shown as flowing text, one item per word, with
// marking, selection, inactive words, dragging and line scrolling.
#pragma once

#include "CString.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollBar;
class CWyrazyCtrl;

// Messages the list reports to its owner (ids kept for the owner's tables).
inline constexpr int WM_WORDLIST_HOVER = 0x8CE;
inline constexpr int WM_WORDLIST_SELECT = 0x8CF;
inline constexpr int WM_WORDLIST_DROP = 0x8D0;
inline constexpr int WM_WORDLIST_SCROLLED = 0x8D1;

// Drop codes of WM_WORDLIST_DROP.
inline constexpr int kDropAfterItem = 0x1000000;
inline constexpr int kDropOutside = 0x2000000;
inline constexpr int kDropInvalid = 0x4000000;

// Cursor ids the word controls show (program cursors and the no-entry cursor).
inline constexpr int kCursorWordPointer = 7470;
inline constexpr int kCursorWordDrag = 7471;
inline constexpr int kCursorWordDragOut = 7472;
inline constexpr int kCursorNo = 32648;
// Control id of the vertical scroll bar of the custom lists.
inline constexpr int kListScrollBarId = 34545;

// Receives what the user does in a word list. Hover, select and drop are
// delivered at once; scrolled is delivered from the event loop (posted).
class CWordListOwner {
public:
    virtual ~CWordListOwner() = default;
    virtual int OnWordHover(int index, CWyrazyCtrl* list) = 0;
    virtual int OnWordSelected(int index, CWyrazyCtrl* list) = 0;
    virtual int OnWordDropped(int code, int draggedIndex) = 0;
    virtual int OnWordListScrolled(int position, CWyrazyCtrl* list) = 0;
};

// One word of the list.
struct CWordItem {
    enum { flagMarked = 1, flagSelected = 2, flagInactive = 8, flagNeighbour = 0x10 };
    QRect rect;          // client coordinates at the current scroll position
    CString text;        // code page 1250; may begin with "\r\n"
    void* data = nullptr;  // caller's pointer, not owned
    int flags = 0;
    int index = 0;
    bool IsInactive() const { return (flags & flagInactive) != 0; }
};

class CWyrazyCtrl : public QWidget {
public:
    explicit CWyrazyCtrl(QWidget* parent = nullptr);
    ~CWyrazyCtrl() override;

    // Appends an item; flag 0x10 also makes it inactive.
    void AddItem(const CString& text, void* data, int flags);
    // Deletes all items; the scroll position stays.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CWordItem* GetItem(int index) const;
    int GetLastIndex() const { return GetCount() - 1; }

    // Marks one item; an index outside the list clears every mark.
    void MarkItem(int index);
    // Clear one flag of every item; return the item count.
    int ClearMarks();
    int ClearSelection();
    int ClearInactive();
    // Selects the item; outside the list clears the selection.
    void SelectItem(int index);
    void SelectRange(int first, int last);

    CWordItem* HitTest(QPoint point) const;
    // The item after which a word dropped at the point would go.
    CWordItem* HitTestGap(QPoint point) const;
    // Client area less the scroll bar when it exists.
    QRect GetItemsRect() const;
    // Client area (the widget less its one-pixel frame), at (0, 0).
    QRect GetClientRect() const;

    void EnsureSelectionVisible();
    void ScrollToItem(int index);
    int GetFirstVisibleItem() const;
    void ScrollLineDown() { OnVScroll(kLineDown, 0); }
    void ScrollLineUp() { OnVScroll(kLineUp, 0); }

    // Scroll request codes of OnVScroll.
    enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom };
    void OnVScroll(ScrollCode code, int position);

    // Lays the items out and brings the scroll bar in line with them, as a
    // paint does; returns false when the scroll bar changed (paint again).
    bool LayoutPass();
    // Runs layout passes until the scroll bar is settled.
    void Relayout();

    // Mouse handling in client coordinates; overThis false when the pointer
    // is over another window.
    void HandleMouseMove(QPoint point, bool overThis = true);
    void HandleButtonDown(QPoint point);
    void HandleButtonUp(QPoint point);

    bool HasScrollBar() const { return m_scrollBar != nullptr; }
    int GetScrollPos() const;
    int GetScrollMax() const;
    int GetCursorId() const { return m_cursorId; }
    bool IsDragging() const { return m_dragging; }
    int GetDropMarker() const { return m_dropMarker; }
    bool HasCapture() const { return m_capture; }

    void SetOwner(CWordListOwner* owner) { m_owner = owner; }
    // Width and height of a text in pixels; the owner dialog's font by default.
    void SetTextMeasure(std::function<QSize(const CString&)> measure) { m_measure = std::move(measure); }

    // Options and state the owner sets directly.
    unsigned m_backgroundColor = 0xFFFFFF;  // COLORREF 0x00BBGGRR
    bool m_mouseInputOff = false;
    bool m_greyText = false;
    bool m_draggingAllowed = false;
    int m_pendingScrollTarget = -1;

    static constexpr int kLineHeight = 16 * 12 / 10;
    // Distance of the rows (an edition may set its own).
    int m_lineHeight = kLineHeight;
    // The selected item also gets a bar 4 pixels wide at its right edge.
    bool m_barOnSelected = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QSize Measure(const CString& text) const;
    void SetCursorId(int id);
    void CreateScrollBar(int maximum, int position);
    void DestroyScrollBar();
    void MoveAll(int dy);
    // Drop target for the point while dragging (step shared by move and release).
    CWordItem* DragTarget(QPoint point) const;
    bool CanTakeWord(const CWordItem* target) const;
    CWordListOwner* Owner() const;

    std::vector<CWordItem*> m_items;  // owned
    QScrollBar* m_scrollBar = nullptr;  // exists only while the text overflows
    bool m_dragging = false;
    CWordItem* m_draggedItem = nullptr;
    int m_dropMarker = -1;
    bool m_capture = false;
    int m_cursorId = kCursorWordPointer;
    CWordListOwner* m_owner = nullptr;
    std::function<QSize(const CString&)> m_measure;
};

// Converts engine text (code page 1250) to a Qt string and back.
QString WordTextToQt(const CString& text);
CString WordTextFromQt(const QString& text);
// A COLORREF (0x00BBGGRR) as a Qt colour.
QColor ColorFromRef(unsigned ref);
