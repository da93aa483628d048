// CDictRichEdit: the read-only rich-edit control that shows dictionary entries
// in the dictionary pane and the dictionary window.
#pragma once
#include "DictionaryLookup.h"
#include "TextEditCtrl.h"

class CDictRichEdit : public CRichEditCtrl, public CLookupTextTarget {
public:
    explicit CDictRichEdit(QWidget* parent = nullptr);

    // Remembers the mask and sets it on the control.
    virtual void SetEventMask(DWORD mask);
    DWORD GetRememberedEventMask() const { return m_eventMask; }
    void ScrollLineDown();
    void ScrollLineUp();
    // Character position under a client point, -1 outside the text.
    int CharFromPos(QPoint point) const;
    // Empties the control and puts the caret at the start.
    void Empty();

    // The lookup writes its entry through these.
    void SetSelectionFormat(const CDictCharFormat& format) override;
    void ReplaceSelection(const CString& text) override;
    void GetSelection(int& start, int& end) const override;

private:
    DWORD m_eventMask = 0;
    DWORD m_suspendedMask = 0;
};

// The character format of the settings store as the control takes it.
CHARFORMAT ToCharFormat(const CDictCharFormat& format);
CDictCharFormat FromCharFormat(const CHARFORMAT& format);
