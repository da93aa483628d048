// CPhraseEditCtrl: the read-only text of one column of the sentence-beside-
// sentence window, scrolling together with the other column.
#pragma once

#include "TextEditCtrl.h"

class CPhraseView;

// Message of the scroll sync between the two columns; wParam = (position << 16) | SB_THUMBPOSITION.
inline constexpr UINT WM_PHRASE_SYNC_SCROLL = 0x417;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_THUMBPOSITION = 4;

class CPhraseEditCtrl : public CRichEditCtrl {
public:
    explicit CPhraseEditCtrl(CPhraseView* view, QWidget* parent = nullptr);

    bool m_sourceColumn = false;
    bool IsSyncing() const { return m_syncing; }
    void SetOther(CPhraseEditCtrl* other) { m_other = other; }
    CPhraseEditCtrl* GetOther() const { return m_other; }

    // Vertical scroll position (the scroll bar's value).
    int GetScrollPos() const;
    // WM_VSCROLL: SB_TOP or SB_THUMBPOSITION with the position in the high word;
    // unless syncing, the other column follows.
    void OnVScroll(UINT wParam);
    // 0x417 from the other column.
    void OnSyncScroll(UINT wParam);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SyncOther();

    CPhraseView* m_view;
    CPhraseEditCtrl* m_other = nullptr;
    bool m_syncing = false;
};
