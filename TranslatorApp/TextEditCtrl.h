// The rich edit of the text panes: a QTextEdit with the rich-edit operations
// the panes use (character positions, selections, formats, RTF streams), a
// switch that silences its notifications during program edits, and the
// private messages it sends to its host and to the main frame.
#pragma once
#include "FormatBar.h" // CHARFORMAT

#include "CString.h"
#include "StreamFormats.h"
#include "WinTypes.h"

#include <QTextEdit>

#include <cstdint>
#include <vector>

#include <QTextCursor>

using LRESULT = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using DWORD_PTR = std::uintptr_t;

// A range of character positions; cpMax -1 means the end of the text.
struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// Paragraph format: only the alignment is carried.
struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wAlignment = 1; // PFA_LEFT
};

// Edit-stream callback: (cookie, buffer, count, out count) -> error (0 ok).
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// Character format mask bits and effects (the size, face and charset bits
// are in FormatBar.h).
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_PROTECTED = 0x00000010;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFE_BOLD = 0x0001;
inline constexpr DWORD CFE_ITALIC = 0x0002;
inline constexpr DWORD CFE_UNDERLINE = 0x0004;
inline constexpr DWORD CFE_STRIKEOUT = 0x0008;
inline constexpr DWORD CFE_PROTECTED = 0x0010;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;

inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;
inline constexpr WORD PFA_JUSTIFY = 4;

// Event mask bits.
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_KEYEVENTS = 0x00010000;
inline constexpr DWORD ENM_MOUSEEVENTS = 0x00020000;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;

// Stream formats (SF_TEXT, SF_RTF in StreamFormats.h).
inline constexpr UINT SFF_SELECTION = 0x8000;

// Messages the control sends to its host and to the main frame.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_EDIT_CHANGED = 0x300;
inline constexpr UINT WM_EDIT_KILLFOCUS = 0x414;
inline constexpr UINT WM_EDIT_SETFOCUS = 0x415;
inline constexpr UINT WM_PANE_DICTIONARY = 0x401;
// 0x404 find and 0x405 replace are WM_PANE_FIND and WM_PANE_REPLACE (FindReplace.h).

// Key flags of mouse messages.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

// Commands the control answers.
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_FORMAT_FONT = 57696;
inline constexpr UINT ID_DICTIONARY = 4986;

inline constexpr UINT IDS_DEFAULT_FACE = 7680; // "Times New Roman"

class CTextEditCtrl;

// The window that holds the control (a text pane's view, the spelling
// dialog): receives 0x300, 0x414, 0x415, WM_LBUTTONDOWN and WM_RBUTTONUP
// (wParam key flags, lParam (y << 16) | x in client coordinates), and the
// selection changes while ENM_SELCHANGE is in the event mask.
class CTextEditHost {
public:
    virtual ~CTextEditHost() = default;
    virtual LRESULT OnEditMessage(CTextEditCtrl* edit, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnEditSelChange(CTextEditCtrl* edit, const CHARRANGE& range) { (void)edit; (void)range; }
    // The pane's Polish-text flag: formats applied with the Polish flag get
    // the east-European character set.
    virtual bool IsPolishText() const { return false; }
};

// What the control needs of the main frame: its private messages (0x401,
// 0x404, 0x405), the shared overwrite flag and the speech reading state.
class CTextEditFrame {
public:
    virtual ~CTextEditFrame() = default;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool IsOverwriteMode() const = 0;
    // The control being read aloud (made read-only by the frame), or null.
    virtual CTextEditCtrl* GetSpeakingEdit() const { return nullptr; }
    // Speech object: neither stopped nor running, but paused.
    virtual bool IsSpeechPaused() const { return false; }
    virtual void SetReadingPosition(int start, int end) { (void)start; (void)end; }
    virtual void StopSpeech() {}
};

// The rich-edit layer: the rich-edit operations on a QTextEdit. Positions
// are character positions; each paragraph end counts as one character '\r'.
// Texts cross this interface in code page 1250.
class CRichEditCtrl : public QTextEdit {
public:
    explicit CRichEditCtrl(QWidget* parent = nullptr);
    ~CRichEditCtrl() override;

    // Text and positions.
    LONG GetTextLength() const;
    CString GetWindowText() const;
    void SetWindowText(const CString& text);
    CString GetTextRangeRaw(LONG start, LONG end) const; // end -1: to the end
    void GetSel(LONG& start, LONG& end) const;
    void GetSel(CHARRANGE& range) const;
    void SetSel(LONG start, LONG end); // end -1: to the end; start -1: no selection (caret at the end)
    void SetSel(const CHARRANGE& range);
    // Replaces the selection; the caret follows the inserted text.
    void ReplaceSel(const CString& text, BOOL canUndo = FALSE);
    void Clear(); // deletes the selection

    // Read-only state, selection display, limits, undo.
    void SetReadOnly(BOOL readOnly);
    BOOL GetReadOnly() const;
    void HideSelection(BOOL hide, BOOL permanent);
    BOOL IsSelectionHidden() const { return m_bHideSelection; }
    void LimitText(LONG limit);
    LONG GetLimitText() const { return m_nLimit; }
    BOOL CanUndo() const;
    void Undo();
    void EmptyUndoBuffer();
    BOOL GetModify() const;
    void SetModify(BOOL modified);

    // Lines and scrolling.
    int GetLineCount() const;
    int LineFromChar(LONG position) const; // -1: the caret's line
    LONG LineIndex(int line) const;
    int GetFirstVisibleLine() const;
    void LineScroll(int lines);

    // Formats.
    DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
    BOOL SetSelectionCharFormat(const CHARFORMAT& format);
    BOOL SetDefaultCharFormat(const CHARFORMAT& format);
    DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
    DWORD GetParaFormat(PARAFORMAT& format) const;
    BOOL SetParaFormat(const PARAFORMAT& format);

    // Clipboard.
    void Copy();
    void Cut();
    virtual void Paste();
    BOOL CanPaste(UINT format = 0) const;

    // Streams (SF_TEXT or SF_RTF, optionally | SFF_SELECTION).
    LONG StreamIn(UINT format, EDITSTREAM& stream);
    LONG StreamOut(UINT format, EDITSTREAM& stream);

    // Event mask as EM_GETEVENTMASK / EM_SETEVENTMASK hold it.
    DWORD GetEventMask() const { return m_dwEventMask; }
    DWORD SetEventMaskRaw(DWORD mask);

    // Mouse and key messages sent to the control itself, as a window sends
    // them to a rich edit (point in client coordinates).
    void SendMouseDown(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void SendMouseUp(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void SendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
    // Client point of a character position (top left of its cell).
    QPoint PosFromChar(LONG position) const;

    // Qt cursor over a character range.
    QTextCursor RangeCursor(LONG start, LONG end) const;

    // While detached, the selection that GetSel, SetSel, ReplaceSel and the
    // selection formats use is kept apart from the widget's, so that a long
    // run of program edits neither scrolls nor repaints at every step;
    // attaching again gives the widget that selection.
    void DetachSelection(bool detach);
    bool IsSelectionDetached() const { return m_detached; }

    // Positions of this control count the bytes of its text in engine text
    // (a character the code page lacks is a mark of several bytes there), so
    // that positions and the lengths of the texts read and written agree;
    // these convert them to and from Qt's positions.
    LONG EngineFromPane(int pane) const;
    int PaneFromEngine(LONG engine) const;

    // One edit block of the document over many program edits: layout and
    // change signals wait for its end. The control keeps its positions right
    // inside the block by tracking its own edits there.
    void BeginEditBatch();
    void EndEditBatch();

protected:
    // The selection the program's edits use: the widget's, or the detached one.
    QTextCursor SelCursor() const { return m_detached ? m_detachedCursor : textCursor(); }
    void SetSelCursor(const QTextCursor& cursor)
    {
        if (m_detached)
            m_detachedCursor = cursor;
        else
            setTextCursor(cursor);
    }

    void keyPressEvent(QKeyEvent* event) override;
    // Change and selection notifications: called for every change; the
    // derived control filters them by the event mask.
    virtual void OnTextChanged() {}
    virtual void OnSelectionChanged() {}

    DWORD m_dwEventMask = 0;
    LONG m_nLimit = 32767;
    BOOL m_bHideSelection = FALSE;
    bool m_bInProgramChange = false;
    bool m_detached = false;
    QTextCursor m_detachedCursor;
    CHARRANGE m_lastSel{-1, -1};

private:
    // The characters that take more than one byte in engine text: the Qt
    // position of each, the one after it and its extra bytes, kept up to date
    // change by change (a full scan of a long document at every change would
    // make a translation's many small changes slow); and the extra bytes up to
    // and including each, summed when asked.
    struct WideChar {
        int start;
        int after;
        LONG extra;
    };
    static void ScanWideChars(const QString& text, int offset, std::vector<WideChar>& out);
    void OnContentsChange(int position, int removed, int added);
    void TrackChange(int position, int removed, int added);
    QTextCursor m_editBatch;
    int m_editBatchDepth = 0;
    bool m_closingEditBatch = false;
    const std::vector<WideChar>& WideChars() const;
    mutable std::vector<WideChar> m_wide;
    mutable std::vector<LONG> m_wideSums;
    mutable bool m_wideKnown = false;
    mutable bool m_wideSumsKnown = false;
};

class CTextEditCtrl : public CRichEditCtrl {
public:
    explicit CTextEditCtrl(QWidget* parent = nullptr, CTextEditHost* host = nullptr, CTextEditFrame* frame = nullptr);
    ~CTextEditCtrl() override;

    void SetHost(CTextEditHost* host) { m_host = host; }
    CTextEditHost* GetHost() const { return m_host; }
    void SetMainFrame(CTextEditFrame* frame) { m_frame = frame; }
    // The application's main window (null when none was given).
    CTextEditFrame* GetMainFrame() const { return m_frame; }

    // Records mask as the saved event mask and sets it; returns the previous mask.
    virtual DWORD SetEventMask(DWORD mask);
    DWORD GetSavedEventMask() const { return m_dwSavedEventMask; }
    // Switches notifications on or off; returns the previous state, which
    // callers pass back to restore (calls nest).
    BOOL EnableEvents(BOOL enable);
    BOOL AreEventsEnabled() const { return m_bEventsEnabled; }
    BOOL IsFirstKeyPending() const { return m_bFirstKey; }

    CString GetText(LONG start, LONG end) const { return GetTextRange(start, end); }
    CString GetTextRange(LONG start, LONG end) const; // end -1: to the end
    CString GetSelectedText() const;
    // Program edit: replaces range by text with notifications off, not undoable.
    void ReplaceRange(CHARRANGE range, const CString& text);
    // Makes the line holding position the first visible line.
    void ScrollToPosition(LONG position);

    CHARFORMAT GetSelectionFormat() const;
    // forcePolish: on a Polish-text host the character set becomes 238.
    void SetSelectionFormat(CHARFORMAT format, BOOL forcePolish);
    // Sets bold, italic, underline and strikeout from effects, keeping a
    // strikeout the selection had.
    void SetSelectionEffects(DWORD effects);
    // 12-point automatic-colour format with the face of string faceId.
    static void GetDefaultCharFormat(CHARFORMAT& format, UINT faceId);
    using CRichEditCtrl::GetDefaultCharFormat;
    // Font dialog on the selection.
    void OnFormatFont();
    void Paste() override;

    CString GetRtfText();
    CString GetSelectedRtf();
    void SetRtfText(const CString& rtf);
    void ReplaceSelectionRtf(const CString& rtf);

    // Runs a command of the control's menu (copy, cut, paste, font,
    // dictionary, find, replace); false when it is not one of them.
    bool OnCommand(UINT id);

    // Face names of the string table used by the control.
    static CString LoadFaceName(UINT id);

    // The font dialog; tests replace it. Returns true on OK with format filled.
    using FontDialogFn = bool (*)(QWidget* parent, CHARFORMAT& format);
    static void SetFontDialog(FontDialogFn fn);

protected:
    void OnTextChanged() override;
    void OnSelectionChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The host shows its own context menu on WM_RBUTTONUP.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnRButtonDown(QMouseEvent* event);
    LRESULT SendToHost(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL m_bFirstKey = TRUE;
    BOOL m_bEventsEnabled = TRUE;
    DWORD m_dwSavedEventMask = 0;
    CTextEditHost* m_host = nullptr;
    CTextEditFrame* m_frame = nullptr;
};

// Pause after a double click (milliseconds).
inline constexpr int kDoubleClickPauseMs = 500;
