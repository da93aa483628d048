// The read-only column edit of the sentence-beside-sentence window.
#include "PhraseEditCtrl.h"

#include "PhraseFrame.h"
#include "PhraseView.h"

#include <QKeyEvent>
#include <QScrollBar>

// Shows one column as read-only text and keeps its vertical position equal to that of its partner,
// set with SetOther. A scroll here goes from scrollContentsBy or OnVScroll through SyncOther to
// the partner's OnSyncScroll, and m_syncing stops the partner from sending it back. Escape,
// resizing and the right mouse button are handed on to the frame or the view.
CPhraseEditCtrl::CPhraseEditCtrl(CPhraseView* view, QWidget* parent) : CRichEditCtrl(parent), m_view(view)
{
    SetReadOnly(TRUE);
    SetEventMaskRaw(GetEventMask() | ENM_SELCHANGE);
    setStyleSheet(QStringLiteral("background: white;"));
}

int CPhraseEditCtrl::GetScrollPos() const
{
    return verticalScrollBar()->value();
}

void CPhraseEditCtrl::OnVScroll(UINT wParam)
{
    // The earlier flag is restored rather than cleared: called from OnSyncScroll it is still true
    // afterwards, so SyncOther is skipped and the two columns do not answer each other endlessly.
    const bool previous = m_syncing;
    m_syncing = true;
    if ((wParam & 0xFFFF) == SB_TOP)
        verticalScrollBar()->setValue(0);
    else if ((wParam & 0xFFFF) == SB_THUMBPOSITION)
        verticalScrollBar()->setValue(static_cast<int>(wParam >> 16));
    m_syncing = previous;
    if (!m_syncing)
        SyncOther();
}

void CPhraseEditCtrl::OnSyncScroll(UINT wParam)
{
    m_syncing = true;
    OnVScroll(wParam);
    m_syncing = false;
}

void CPhraseEditCtrl::SyncOther()
{
    if (m_other)
        m_other->OnSyncScroll((static_cast<UINT>(GetScrollPos()) << 16) + SB_THUMBPOSITION);
}

void CPhraseEditCtrl::scrollContentsBy(int dx, int dy)
{
    CRichEditCtrl::scrollContentsBy(dx, dy);
    if (!m_syncing && m_other && m_other->GetScrollPos() != GetScrollPos())
        SyncOther();
}

void CPhraseEditCtrl::keyPressEvent(QKeyEvent* event)
{
    CRichEditCtrl::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) {
        if (m_view && m_view->GetFrame())
            m_view->GetFrame()->OnClose();
        return;
    }
    if (m_other && m_other->GetScrollPos() != GetScrollPos())
        SyncOther();
}

void CPhraseEditCtrl::resizeEvent(QResizeEvent* event)
{
    CRichEditCtrl::resizeEvent(event);
    // Posted, so that it runs after the resize; m_ready holds it back until Fill has finished.
    if (m_view && m_view->m_ready && m_view->GetFrame())
        m_view->GetFrame()->PostMessage(WM_PHRASE_REALIGN);
}

void CPhraseEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    CRichEditCtrl::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && m_view)
        m_view->ShowContextMenu(mapTo(m_view, event->position().toPoint()));
}

void CPhraseEditCtrl::focusInEvent(QFocusEvent* event)
{
    CRichEditCtrl::focusInEvent(event);
}

void CPhraseEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted without the base class, as mouseReleaseEvent already opens the view's menu.
    event->accept();
}
