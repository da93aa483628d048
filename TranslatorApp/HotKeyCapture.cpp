// The hot key's clipboard pick-up.
#include "HotKeyCapture.h"

#include "AppSettings.h"

UINT HotKeyControlToModifiers(UINT flags)
{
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
        if (m_waitCounter >= kHotKeyWaitLimitMs) {
            // The foreground program copied nothing: give up.
            m_host.StopTimer(kHotKeyTimerId);
            m_waiting = false;
            m_waitCounter = 0;
        } else {
            m_waitCounter += kHotKeyTimerPeriodMs;
        }
        return;
    }
    m_host.StopTimer(kHotKeyTimerId);
    m_waiting = false;
    PickUp();
}

void CHotKeyCapture::PickUp()
{
    m_host.RestoreAndActivate();
    IHotKeyPastePane* target = m_settings.m_afterHotkey0NewDoc1Append == 1 ? m_host.GetAppendTarget() : nullptr;
    if (target) {
        int start = 0;
        int end = 0;
        target->GetSel(start, end);
        const int length = target->GetTextLength();
        target->SetSel(length, length);
        target->Paste();
        target->SetSel(start, end);
    } else {
        m_host.MakeNewDocument();
        if (m_host.SetActiveDocumentDirection(m_settings.m_translationDirectionAfterHotkey)) {
            if (IHotKeyPastePane* pane = m_host.GetActiveDocumentPane()) {
                pane->Paste();
                const int length = pane->GetTextLength();
                pane->SetSel(length, length);
            }
        }
    }
    if (m_settings.m_translateAfterHotkey)
        m_host.TranslateActive();
}
