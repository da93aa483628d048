// CDictRichEdit: event mask, line scrolling, focus hand-back and the text
// target of dictionary lookups.
#include "DictRichEdit.h"

#include <QScrollBar>

#include <cstring>

CHARFORMAT ToCharFormat(const CDictCharFormat& format) {
    CHARFORMAT out;
    static_assert(sizeof(CHARFORMAT) == sizeof(CDictCharFormat));
    std::memcpy(static_cast<void*>(&out), &format, sizeof out);
    out.cbSize = sizeof(CHARFORMAT);
    return out;
}

CDictCharFormat FromCharFormat(const CHARFORMAT& format) {
    CDictCharFormat out;
    std::memcpy(&out, &format, sizeof out);
    return out;
}

// The control never takes the keyboard focus, so clicks leave it where it was.
CDictRichEdit::CDictRichEdit(QWidget* parent) : CRichEditCtrl(parent) { setFocusPolicy(Qt::NoFocus); }

void CDictRichEdit::SetEventMask(DWORD mask) {
    m_eventMask = mask;
    SetEventMaskRaw(mask);
}

void CDictRichEdit::ScrollLineDown() { LineScroll(1); }

void CDictRichEdit::ScrollLineUp() { LineScroll(-1); }

int CDictRichEdit::CharFromPos(QPoint point) const {
    if (GetTextLength() == 0) return -1;
    return cursorForPosition(point).position();
}

void CDictRichEdit::Empty() {
    bool readOnly = GetReadOnly();
    SetReadOnly(FALSE);
    SetWindowText("");
    SetSel(0, 0);
    SetReadOnly(readOnly);
}

void CDictRichEdit::SetSelectionFormat(const CDictCharFormat& format) {
    if (format.cbSize == 0) return; // no format loaded: keep the current one
    SetSelectionCharFormat(ToCharFormat(format));
}

void CDictRichEdit::ReplaceSelection(const CString& text) { ReplaceSel(text, FALSE); }

void CDictRichEdit::GetSelection(int& start, int& end) const {
    LONG s = 0, e = 0;
    GetSel(s, e);
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}
