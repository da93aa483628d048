// Reading a document pane aloud: start, stop, word highlight and the command
// update rules of the speech menu.
#include "SpeechCommands.h"

#include "SpeechOptionsDlg.h"

#include "CodePage.h"

#include <memory>

// Speaks a pane's text and keeps the pane read-only and its frame marked until the reading ends.
// Both start commands pass through StartReading, which records the pane, its frame, the offset of
// the text and the selection to put back. HighlightSpokenWord needs that offset, and StopSpeaking
// undoes the lock and the mark. The recorded pane pointer tells whether a reading is on; SpeakText
// and StopSpeechOutput leave it alone.
void CSpeechCommands::StartReading(const SpeechActiveView& view, long start, long end, long savedStart,
                                   long savedEnd)
{
    std::u16string text = platform::ToUtf16(view.sourcePane->GetTextRange(start, end));
    m_pSpeechFrame = view.frame;
    m_pSpeechPane = view.sourcePane;
    m_nSpeechStart = start;
    m_nSavedSelStart = savedStart;
    m_nSavedSelEnd = savedEnd;
    if (m_pSpeechFrame)
        m_pSpeechFrame->SetSpeaking(true);
    m_pSpeechPane->SetReadOnly(true);
    // Speaking starts last, because a word highlight that finds no recorded pane is dropped.
    m_speech.Speak(text);
}

void CSpeechCommands::OnSpeechStart(const SpeechActiveView& view)
{
    if (!view.sourcePane)
        return;
    long s = 0, e = 0;
    view.sourcePane->GetSel(s, e);
    // A bare caret has s == e and becomes the range to the end of the text: caret at 40 reads (40,
    // -1) and saves 40, 40.
    StartReading(view, s, s == e ? -1 : e, s, e);
}

void CSpeechCommands::OnSpeechFromStart(const SpeechActiveView& view)
{
    if (!view.sourcePane)
        return;
    long s = 0, e = 0;
    view.sourcePane->GetSel(s, e);
    StartReading(view, 0, -1, s, e);
}

void CSpeechCommands::OnSpeechOptions(QWidget* parent)
{
    auto dlg = std::make_unique<CSpeechOptionsDlg>(m_speech, parent);
    dlg->exec();
}

void CSpeechCommands::StopSpeaking()
{
    m_speech.Stop();
    if (m_pSpeechPane) {
        m_pSpeechPane->SetSel(m_nSavedSelStart, m_nSavedSelEnd);
        if (m_pSpeechFrame)
            m_pSpeechFrame->SetSpeaking(false);
        m_pSpeechPane->SetReadOnly(false);
    }
    // With the pane cleared, late highlights are ignored and a second stop leaves the selection as
    // the user has it.
    m_pSpeechFrame = nullptr;
    m_pSpeechPane = nullptr;
    m_nSpeechStart = 0;
}

void CSpeechCommands::HighlightSpokenWord(int start, int end)
{
    if (!m_pSpeechPane)
        return;
    // Word positions count from the start of the spoken text: word 5 to 9 of a reading begun at 40
    // selects 45 to 49.
    m_pSpeechPane->SetSel(start + m_nSpeechStart, end + m_nSpeechStart);
    // Selecting must not make the pane writable.
    m_pSpeechPane->SetReadOnly(true);
}

void CSpeechCommands::SpeakText(const std::string& text, bool stopWhenBusy)
{
    if (m_speech.IsAvailable() && m_speech.IsStopped())
        m_speech.Speak(platform::ToUtf16(text));
    else if (stopWhenBusy)
        m_speech.Stop();
}

void CSpeechCommands::StopSpeechOutput()
{
    if (m_speech.IsAvailable())
        m_speech.Stop();
}

SpeechCommandUI CSpeechCommands::UpdateCommand(unsigned id, const SpeechActiveView& view,
                                               const SpeechCommandState& state) const
{
    SpeechCommandUI ui;
    bool available = m_speech.IsAvailable();
    bool stopped = m_speech.IsStopped();
    switch (id) {
    case ID_SPEECH_START:
    case ID_SPEECH_FROM_START:
        ui.enabled = !state.busy && view.frame && available && stopped && view.sourcePane &&
                     view.sourcePane->GetTextLength() > 0 && (!view.paneHoldsPolish || state.allowOtherLanguages);
        break;
    case ID_SPEECH_STOP:
        ui.enabled = !state.busy && view.frame && available && !stopped;
        break;
    case ID_SPEECH_PAUSE:
        ui.enabled = view.frame && available && !stopped && (!state.busy || state.speakOnTranslate);
        ui.checked = m_speech.IsPaused();
        break;
    case ID_SPEECH_OPTIONS:
        ui.enabled = available && stopped && !state.busy;
        break;
    default:
        break;
    }
    return ui;
}
