// CTextEditJobPane: selection, text and format operations on a CTextEditCtrl.
#include "TextEditJobPane.h"

#include "FormatBar.h"
#include "TextEditCtrl.h"

#include <algorithm>
#include <cstring>

void CTextEditJobPane::GetSel(int& start, int& end) const {
    LONG s = 0, e = 0;
    m_edit.GetSel(s, e);
    start = s;
    end = e;
}

void CTextEditJobPane::SetSel(int start, int end) {
    // The rich edit takes a reversed range as the same characters.
    m_edit.SetSel(std::min(start, end), std::max(start, end));
}

CString CTextEditJobPane::GetSelText() const { return m_edit.GetSelectedText(); }

CString CTextEditJobPane::GetTextRange(int start, int end) const {
    if (end <= start) return CString();
    return m_edit.GetTextRange(start, end);
}

void CTextEditJobPane::ReplaceSel(const CString& text) {
    const BOOL previous = m_edit.EnableEvents(FALSE);
    m_edit.ReplaceSel(text, FALSE);
    m_edit.EnableEvents(previous);
    if (m_batchDepth > 0) m_batchChanged = true;
}

void CTextEditJobPane::HideSelection(bool hide) {
    // During a job the selection reaches the widget only while it is shown:
    // that is when the job scrolls a sentence into view.
    // Scrolling is for the eye: at most 20 times a second.
    if (m_inJob) {
        if (!hide && m_shown.isValid() && m_shown.elapsed() < 50) return;
        if (!hide) m_shown.start();
        m_edit.DetachSelection(hide);
    }
    m_edit.HideSelection(hide ? TRUE : FALSE, TRUE);
}

void CTextEditJobPane::BeginJob() {
    m_inJob = true;
    m_edit.DetachSelection(true);
}

void CTextEditJobPane::EndJob() {
    m_inJob = false;
    // The next job of the run goes on with the same selection; the pane
    // takes it when the run ends (HideSelection false) or when it is time to
    // show it.
    if (!m_shown.isValid() || m_shown.elapsed() >= 50) {
        m_shown.start();
        m_edit.DetachSelection(false);
    }
}

void CTextEditJobPane::ApplyFormatOf(const ITranslationJobPane& source) {
    const auto* other = dynamic_cast<const CTextEditJobPane*>(&source);
    if (!other) return;
    const BOOL previous = m_edit.EnableEvents(FALSE);
    m_edit.SetSelectionFormat(other->m_edit.GetSelectionFormat(), TRUE);
    PARAFORMAT paragraph;
    other->m_edit.GetParaFormat(paragraph);
    // The same alignment again would only make the block be laid out anew.
    PARAFORMAT own;
    m_edit.GetParaFormat(own);
    if (own.wAlignment != paragraph.wAlignment) m_edit.SetParaFormat(paragraph);
    m_edit.EnableEvents(previous);
}

void CTextEditJobPane::ApplyCharFormat(const CJobCharFormat& job) {
    // The control's default record (automatic colour, no effects) with the
    // job's face and size.
    CHARFORMAT format;
    CTextEditCtrl::GetDefaultCharFormat(format, kDefaultFaceId);
    if (!job.faceName.IsEmpty()) {
        std::memset(format.szFaceName, 0, sizeof(format.szFaceName));
        std::strncpy(format.szFaceName, job.faceName, sizeof(format.szFaceName) - 1);
        format.dwMask |= CFM_FACE;
    }
    if (job.pointSize > 0) {
        format.yHeight = job.pointSize * 20;
        format.dwMask |= CFM_SIZE;
    }
    const BOOL previous = m_edit.EnableEvents(FALSE);
    m_edit.SetSelectionFormat(format, TRUE);
    m_edit.EnableEvents(previous);
}

void CTextEditJobPane::BeginBatch() {
    if (m_batchDepth++ > 0) return;
    // One edit block of the document: its layout and change signals wait
    // for the end of the block.
    m_edit.BeginEditBatch();
}

void CTextEditJobPane::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    const BOOL previous = m_edit.EnableEvents(FALSE);
    m_edit.EndEditBatch();
    // The block's end takes the change mark away: what the job wrote is a
    // change of the text all the same (the document asks to save it).
    if (m_batchChanged) m_edit.document()->setModified(true);
    m_edit.EnableEvents(previous);
    m_batchChanged = false;
}
