// The main frame's speech commands: which pane is read, its read-only state
// and selection while it is read, the word highlight, and the update rules
// of the speech menu and toolbar.
#pragma once

#include "Speech.h"

#include <string>

class QWidget;

// Command ids of the speech menu and toolbar.
enum : unsigned {
    ID_SPEECH_FROM_START = 104,
    ID_SPEECH_START = 7154,
    ID_SPEECH_PAUSE = 7155,
    ID_SPEECH_STOP = 7156,
    ID_SPEECH_OPTIONS = 7157,
};

// The rich edit of a text pane, as far as reading it aloud needs it. The text
// is code page 1250, one character per position.
class ISpeechPane {
public:
    virtual ~ISpeechPane() = default;
    virtual void GetSel(long& start, long& end) const = 0;
    virtual void SetSel(long start, long end) = 0;
    virtual long GetTextLength() const = 0;
    // Characters [start, end); end -1 for the end of the text.
    virtual std::string GetTextRange(long start, long end) const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};

// The document frame whose pane is read (marked while it is read).
class ISpeechDocFrame {
public:
    virtual ~ISpeechDocFrame() = default;
    virtual void SetSpeaking(bool speaking) = 0;
};

// What the main frame finds active when a command runs or is updated.
struct SpeechActiveView {
    // The active document frame; nullptr when the active frame is the main
    // window itself or a sentence-beside-sentence frame.
    ISpeechDocFrame* frame = nullptr;
    // The active pane's edit when it is a source view, else nullptr.
    ISpeechPane* sourcePane = nullptr;
    // The pane holds Polish text (from the frame's direction and the pane).
    bool paneHoldsPolish = false;
};

// Application state the update rules read.
struct SpeechCommandState {
    bool busy = false;                 // a translation is running
    bool allowOtherLanguages = false;  // "AllowSpeechOtherLanguages"
    bool speakOnTranslate = false;     // "SpeakOnTranslate"
};

struct SpeechCommandUI {
    bool enabled = false;
    bool checked = false;
};

class CSpeechCommands : public ISpeechEventTarget {
public:
    explicit CSpeechCommands(CSpeech& speech) : m_speech(speech) {}

    // Reads the active source pane from its selection (or the caret to the end).
    void OnSpeechStart(const SpeechActiveView& view);
    // Reads the whole active source pane.
    void OnSpeechFromStart(const SpeechActiveView& view);
    void OnSpeechPause() { m_speech.TogglePause(); }
    void OnSpeechStop() { StopSpeaking(); }
    // Runs the speech options dialog modally.
    void OnSpeechOptions(QWidget* parent);

    void StopSpeaking() override;
    void HighlightSpokenWord(int start, int end) override;

    // Reading single words: speaks when available and stopped, otherwise
    // stops when stopWhenBusy is set.
    void SpeakText(const std::string& text, bool stopWhenBusy);
    void StopSpeechOutput();

    SpeechCommandUI UpdateCommand(unsigned id, const SpeechActiveView& view, const SpeechCommandState& state) const;

    ISpeechDocFrame* SpeechFrame() const { return m_pSpeechFrame; }
    ISpeechPane* SpeechPane() const { return m_pSpeechPane; }
    long SpeechStart() const { return m_nSpeechStart; }

private:
    void StartReading(const SpeechActiveView& view, long start, long end, long savedStart, long savedEnd);

    CSpeech& m_speech;
    ISpeechDocFrame* m_pSpeechFrame = nullptr;
    ISpeechPane* m_pSpeechPane = nullptr;
    long m_nSavedSelStart = 0;
    long m_nSavedSelEnd = 0;
    long m_nSpeechStart = 0;
};
