// CSpeech: the program's single speech object (voice, audio output, the
// engine's and the user's rate, volume, format and voice), and the speech
// format table shown by the speech options.
#pragma once

#include "SpeechEngine.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

// The main frame's side of speech output: what the speech object calls when a
// word is spoken and when the text ends. The main frame implements it.
class ISpeechEventTarget {
public:
    virtual ~ISpeechEventTarget() = default;
    // Speech ended: stop and give the read pane back.
    virtual void StopSpeaking() = 0;
    // [start, end) in characters of the text handed to CSpeech::Speak.
    virtual void HighlightSpokenWord(int start, int end) = 0;
};

// The format table: index k = 0..35 is the stream format number k + 4.
constexpr int kSpeechFormatCount = 36;
inline int SpeechFormatNumber(int index) { return index + 4; }
// "8kHz 8 Bit Mono" .. "48kHz 16 Bit Stereo"; empty outside 0..35.
const char* SpeechFormatText(int index);

class CSpeech {
public:
    CSpeech();
    virtual ~CSpeech();
    CSpeech(const CSpeech&) = delete;
    CSpeech& operator=(const CSpeech&) = delete;

    // Starts the engine's voice; mainWnd is not used. Unavailable on failure.
    HRESULT Init(QWidget* mainWnd);
    // The same with a given voice (nullptr: no engine).
    HRESULT Init(QWidget* mainWnd, std::unique_ptr<platform::CSpeechVoice> voice);
    // Deferred start: the synthesizer and the audio output are opened by the
    // first call that needs the voice (speaking, a setting of the voice, the
    // speech options), not at the program's start. Until then the object
    // counts as available when available says a voice can be made, and the
    // engine's values are not known. makeVoice makes the voice (nullptr: no
    // engine); started runs once after the start, on either outcome.
    void InitLater(std::function<std::unique_ptr<platform::CSpeechVoice>()> makeVoice, bool available,
                   std::function<void()> started = {});
    // Starts a deferred voice now; the availability after it (true at once
    // for a started one).
    bool Start();
    // The voice was made (or the object was never deferred).
    bool IsStarted() const { return !m_makeVoice; }

    bool IsAvailable() const { return m_bAvailable != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    bool IsStopped() const { return m_bStopped != 0; }
    // Marks the object stopped without touching the voice (a message spoken at
    // start-up is no reading-aloud of a pane).
    void MarkStopped() { m_bStopped = 1; }

    // Queues text; while paused the text is dropped and the paused speech resumes.
    void Speak(const std::u16string& text);
    void Stop();
    void TogglePause();
    void SetVolume(int volume);
    void SetRate(int rate);
    HRESULT SetFormat(int streamFormat);
    HRESULT SetVoice(const platform::SpeechVoiceToken& token);

    // Drains the voice's event queue and reports to the main frame.
    static void OnSpeechEvent(CSpeech* registering);

    // The application's single speech object and main frame (nullptr: none).
    static void SetApplicationSpeech(CSpeech* speech);
    static CSpeech* ApplicationSpeech();
    static void SetMainFrame(ISpeechEventTarget* frame);
    static ISpeechEventTarget* MainFrame();

    platform::CSpeechVoice* Voice() const { return m_pVoice.get(); }
    platform::CSpeechAudioOut* AudioOut() const { return m_pAudio.get(); }

    // Values read from the voice by Init (the Defaults of the options dialog).
    unsigned m_nEngineVolume = 50;
    int m_nEngineRate = 0;
    int m_nEngineFormatIndex = 0;
    int m_nEngineVoiceIndex = 0;
    // The user's values, loaded and saved by the settings store.
    unsigned m_nChosenVolume = 50;
    int m_nChosenRate = 0;
    int m_nChosenFormatIndex = 0;
    int m_nChosenVoiceIndex = 0;

private:
    std::unique_ptr<platform::CSpeechAudioOut> m_pAudio;
    std::unique_ptr<platform::CSpeechVoice> m_pVoice;  // destroyed before the audio output
    std::function<std::unique_ptr<platform::CSpeechVoice>()> m_makeVoice; // set while the start is deferred
    std::function<void()> m_started;
    int m_bAvailable = 0;
    int m_bPaused = 0;
    int m_bStopped = 1;
};
