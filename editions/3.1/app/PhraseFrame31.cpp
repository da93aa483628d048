// Edition31::CPhraseFrame: columns filled one by one on the user-interface thread.
#include "PhraseFrame31.h"

#include "ChildFrame.h"
#include "PhraseEditCtrl.h"
#include "PhraseView.h"

#include <QApplication>

namespace Edition31 {

// Fills two phrase columns with the paragraphs' texts, one column at a time, then pads them so
// that the pairs line up. The first show queues ActivateFrame, which fills the unbuilt columns and
// aligns them; a column without a size starts the single-shot timer, whose timeout runs Fill for
// another attempt. A view's m_ready marks its column as filled and is checked before filling, so
// the texts are not appended twice. m_aligning keeps an alignment from starting inside a fill made
// by ActivateFrame or inside another alignment.
CPhraseFrame::CPhraseFrame(QWidget* parent) : ::CPhraseFrame(parent)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kPhraseRetryDelayMs);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { Fill(); });
}

bool CPhraseFrame::IsBuilt(const CPhraseView* view) const { return view && view->m_ready; }

void CPhraseFrame::showEvent(QShowEvent* event)
{
    ::CPhraseFrame::showEvent(event);
    // The first showing is the window's activation.
    if (!m_activated) {
        m_activated = true;
        // Queued, so the filling runs from the event loop after this show event has returned;
        // m_activated is set first, so a later show does not queue it again.
        QMetaObject::invokeMethod(this, [this] { ActivateFrame(); }, Qt::QueuedConnection);
    }
}

void CPhraseFrame::ActivateFrame()
{
    if (GetChildFrame())
        GetChildFrame()->EnablePanes(false);
    for (CPhraseView* view : {GetLeftView(), GetRightView()}) {
        if (IsBuilt(view))
            continue;
        // Holds off a Realign that arrives while FillColumn runs, even once m_ready is set; the
        // alignment follows below, when both columns have been tried.
        m_aligning = true;
        FillColumn(view);
        m_aligning = false;
    }
    AlignColumns();
    update();
}

void CPhraseFrame::Fill()
{
    for (CPhraseView* view : {GetLeftView(), GetRightView()})
        if (!IsBuilt(view))
            FillColumn(view);
    // This path aligns just the first time; after that, ActivateFrame and Realign call
    // AlignColumns themselves.
    if (IsBuilt(GetLeftView()) && IsBuilt(GetRightView()) && !m_alignedOnce)
        AlignColumns();
}

void CPhraseFrame::FillColumn(CPhraseView* view)
{
    CChildFrame* child = GetChildFrame();
    if (!child || !view || IsBuilt(view))
        return;
    if (view->width() <= 0 || view->height() <= 0 || isMinimized()) {
        m_retryTimer.start();
        return;
    }
    m_retryTimer.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool source = view == GetLeftView();
    CPhraseEditCtrl& edit = view->GetEdit();
    edit.HideSelection(TRUE, TRUE);
    for (CParagraph* p : child->GetParagraphList()) {
        if (source) {
            p->m_reserved1 = 0;
            // The text length before and after the append gives the paragraph's range in the
            // column: with 120 characters present and 30 added, start is 120 and end is 150.
            p->m_sourceColumnStart = edit.GetTextLength();
            p->m_sourceText = FlattenSentence(child->GetSourceText(p->m_sourceStart, p->m_sourceEnd));
            edit.SetSel(p->m_sourceColumnStart, p->m_sourceColumnStart);
            edit.ReplaceSel(p->m_sourceText, FALSE);
            p->m_sourceColumnEnd = edit.GetTextLength();
        } else {
            p->m_reserved2 = 0;
            p->m_translationColumnStart = edit.GetTextLength();
            p->m_translationText =
                FlattenSentence(child->GetTranslationText(p->m_translationStart, p->m_translationEnd));
            edit.SetSel(p->m_translationColumnStart, p->m_translationColumnStart);
            edit.ReplaceSel(p->m_translationText, FALSE);
            p->m_translationColumnEnd = edit.GetTextLength();
        }
    }
    edit.HideSelection(FALSE, TRUE);
    // Set before the check below, so the column that finishes second finds both built and calls
    // MarkFilled.
    view->m_ready = true;
    if (IsBuilt(GetLeftView()) && IsBuilt(GetRightView()))
        MarkFilled();
    QApplication::restoreOverrideCursor();
    view->update();
}

void CPhraseFrame::AlignColumns()
{
    CChildFrame* child = GetChildFrame();
    if (!child || !IsBuilt(GetLeftView()) || !IsBuilt(GetRightView()))
        return;
    if (m_alignedOnce)
        GetSplitter()->hide();
    if (m_aligning)
        return;
    m_aligning = true;
    CPhraseEditCtrl& left = GetLeftView()->GetEdit();
    CPhraseEditCtrl& right = GetRightView()->GetEdit();
    CEditColumn sourceColumn(left), translationColumn(right);
    CParagraphList& pairs = child->GetParagraphList();
    AlignPhrasePairs(pairs, sourceColumn, translationColumn, 0, static_cast<int>(pairs.size()));
    left.OnVScroll(SB_TOP);
    right.OnVScroll(SB_TOP);
    GetSplitter()->show();
    m_aligning = false;
    m_alignedOnce = true;
}

}  // namespace Edition31
