// CHotKeyCapture: the global hot key's pick-up of text from another program:
// after the hot key the selection there is copied (Ctrl+C), the frame waits
// on a timer for the clipboard to change and pastes the text into a new or
// the current document, translating it when the options ask for it.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CAppSettings;

// Hot-key id of the translate hot key, its wait timer and the wait limit.
inline constexpr int kHotKeyId = 100;
inline constexpr int kHotKeyTimerId = 1;
inline constexpr int kHotKeyTimerPeriodMs = 100;
inline constexpr int kHotKeyWaitLimitMs = 3000;

// Flags of the hot-key control (Shift 1, Ctrl 2, Alt 4, extended 8) to the
// hot-key registration's (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8).
UINT HotKeyControlToModifiers(UINT controlFlags);

// A text pane the clipboard is pasted into.
class IHotKeyPastePane {
public:
    virtual ~IHotKeyPastePane() = default;
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual int GetTextLength() const = 0;
    // The rich edit's own paste of the clipboard at the selection.
    virtual void Paste() = 0;
    // The text (code page 1250) in place of the selection.
    virtual void PasteText(const CString& text) = 0;
};

// What the pick-up needs of the main frame.
class IHotKeyCaptureHost {
public:
    virtual ~IHotKeyCaptureHost() = default;
    virtual bool IsBusy() const = 0;
    // Releases the modifier keys still held and sends Ctrl+C to the
    // foreground program.
    virtual void SendCopyToForeground() = 0;
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void StopTimer(int id) = 0;
    // Restores the main window when minimised and brings it to the front.
    virtual void RestoreAndActivate() = 0;
    // The source pane of the active text pane's document frame; null when
    // there is no active text pane.
    virtual IHotKeyPastePane* GetAppendTarget() = 0;
    // The application's new-document command.
    virtual void MakeNewDocument() = 0;
    // After a new document: whether a document frame is active; its
    // direction set, and its active pane.
    virtual bool SetActiveDocumentDirection(int direction) = 0;
    virtual IHotKeyPastePane* GetActiveDocumentPane() = 0;
    // Translates the whole text of the active document.
    virtual void TranslateActive() = 0;
    // The text another program has selected (the X primary selection; code
    // page 1250), empty when there is none.
    virtual CString GetSelectionText() = 0;
    // Tells the user that nothing could be copied from the other program.
    virtual void ReportNothingCopied() = 0;
};

class CHotKeyCapture {
public:
    CHotKeyCapture(IHotKeyCaptureHost& host, CAppSettings& settings) : m_host(host), m_settings(settings) {}

    // The hot key was pressed (ignored while a translation runs).
    void OnHotKey();
    // A timer message; only the wait timer is handled here.
    void OnTimer(int id);
    // The clipboard changed (ignored while joining the viewers).
    void OnClipboardChanged();
    // Joining the clipboard viewers: the notification sent meanwhile is ignored.
    void BeginJoinViewers() { m_ignoreClipboard = true; }
    void EndJoinViewers() { m_ignoreClipboard = false; }

    bool IsWaiting() const { return m_waiting; }
    bool IsClipboardChanged() const { return m_clipboardChanged; }
    int GetWaitCounter() const { return m_waitCounter; }

private:
    // Puts the clipboard (or, when given, the text) into the document.
    void PickUp(const CString* text = nullptr);

    IHotKeyCaptureHost& m_host;
    CAppSettings& m_settings;
    bool m_clipboardChanged = false;
    bool m_ignoreClipboard = false;
    bool m_waiting = false;
    int m_waitCounter = 0;
};
