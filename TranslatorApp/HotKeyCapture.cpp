// The hot key's clipboard pick-up.
#include "HotKeyCapture.h"

#include "AppSettings.h"

// Carries the hot key from key press to pasted text as a small state machine driven by the host's
// timer. OnHotKey sends the copy and starts waiting, OnClipboardChanged only sets a flag, and
// OnTimer acts on it by calling PickUp or gives up at the limit.
UINT HotKeyControlToModifiers(UINT flags)
{
    // Shift and Alt swap bits, so the flags cannot be passed straight on: Shift+Ctrl, 3, becomes
    // 6.
    UINT modifiers = 0;
    if (flags & 1)
        modifiers |= 4; // Shift
    if (flags & 2)
        modifiers |= 2; // Ctrl
    if (flags & 4)
        modifiers |= 1; // Alt
    if (flags & 8)
        modifiers |= 8; // extended: the Windows key
    return modifiers;
}

void CHotKeyCapture::OnHotKey()
{
    if (m_host.IsBusy())
        return;
    m_host.StopTimer(kHotKeyTimerId);
    // Cleared before the copy is sent, so that only a change from then on counts.
    m_clipboardChanged = false;
    m_waitCounter = 0;
    m_host.SendCopyToForeground();
    m_host.StartTimer(kHotKeyTimerId, kHotKeyTimerPeriodMs);
    m_waiting = true;
}

void CHotKeyCapture::OnClipboardChanged()
{
    if (m_ignoreClipboard)
        return;
    m_clipboardChanged = true;
}

void CHotKeyCapture::OnTimer(int id)
{
    if (id != kHotKeyTimerId || !m_waiting)
        return;
    if (!m_clipboardChanged) {
        // Thirty ticks raise the counter to 3000 and the next one gives up, about 3.1 seconds
        // after the key.
        if (m_waitCounter >= kHotKeyWaitLimitMs) {
            // The foreground program copied nothing (a terminal takes Ctrl+C
            // for itself): what it has selected is taken instead; with no
            // selection either the user is told.
            m_host.StopTimer(kHotKeyTimerId);
            m_waiting = false;
            m_waitCounter = 0;
            const CString selected = m_host.GetSelectionText();
            if (!selected.IsEmpty())
                PickUp(&selected);
            else
                m_host.ReportNothingCopied();
        } else {
            m_waitCounter += kHotKeyTimerPeriodMs;
        }
        return;
    }
    m_host.StopTimer(kHotKeyTimerId);
    // Waiting ends before the paste, so a tick arriving during PickUp is ignored.
    m_waiting = false;
    PickUp();
}

void CHotKeyCapture::PickUp(const CString* text)
{
    auto paste = [text](IHotKeyPastePane& pane) {
        if (text)
            pane.PasteText(*text);
        else
            pane.Paste();
    };
    m_host.RestoreAndActivate();
    // Without a pane to append to, a new document is made instead.
    IHotKeyPastePane* target = m_settings.m_afterHotkey0NewDoc1Append == 1 ? m_host.GetAppendTarget() : nullptr;
    if (target) {
        // The text goes in at the end, behind the saved selection, so the old offsets still fit
        // when restored.
        int start = 0;
        int end = 0;
        target->GetSel(start, end);
        const int length = target->GetTextLength();
        target->SetSel(length, length);
        paste(*target);
        target->SetSel(start, end);
    } else {
        m_host.MakeNewDocument();
        if (m_host.SetActiveDocumentDirection(m_settings.m_translationDirectionAfterHotkey)) {
            if (IHotKeyPastePane* pane = m_host.GetActiveDocumentPane()) {
                paste(*pane);
                const int length = pane->GetTextLength();
                pane->SetSel(length, length);
            }
        }
    }
    if (m_settings.m_translateAfterHotkey)
        m_host.TranslateActive();
}
