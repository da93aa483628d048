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
}

void CTextEditJobPane::HideSelection(bool hide) { m_edit.HideSelection(hide ? TRUE : FALSE, TRUE); }

void CTextEditJobPane::ApplyFormatOf(const ITranslationJobPane& source) {
    const auto* other = dynamic_cast<const CTextEditJobPane*>(&source);
    if (!other) return;
    const BOOL previous = m_edit.EnableEvents(FALSE);
    m_edit.SetSelectionFormat(other->m_edit.GetSelectionFormat(), TRUE);
    PARAFORMAT paragraph;
    other->m_edit.GetParaFormat(paragraph);
    m_edit.SetParaFormat(paragraph);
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
