// Speech output stand-in: a voice with rate, volume, voice choice, asynchronous
// queued speech with word-boundary events, and an audio output that writes WAV
// files in a chosen wave format. Backed by espeak-ng when it is built in.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using HRESULT = int;  // 32 bits, so that failure codes are negative
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)1)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005u)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057u)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

namespace platform {

// Flags of CSpeechVoice::Speak, with the values the speech API gives them.
enum : unsigned {
    SPF_ASYNC = 1,
    SPF_PURGEBEFORESPEAK = 2,
    SPF_IS_NOT_XML = 16,
};

// Event kinds, numbered as in the speech API.
enum SpeechEventId { SPEI_END_INPUT_STREAM = 2, SPEI_WORD_BOUNDARY = 5 };

// The wave format of a speech-API stream format number (4 = 8 kHz 8 bit mono
// .. 39 = 48 kHz 16 bit stereo). Valid() is false for any other number.
struct WaveFormat {
    int samplesPerSec = 0;
    int bitsPerSample = 0;
    int channels = 0;
    bool Valid() const { return samplesPerSec > 0; }
};
WaveFormat WaveFormatOfStreamFormat(int streamFormat);
// The stream format number of a wave format, or -1 when it has none.
int StreamFormatOfWaveFormat(const WaveFormat& format);

// One voice the engine offers: a stable identifier and a readable description.
struct SpeechVoiceToken {
    QString id;           // e.g. "pl", "en"
    QString description;  // e.g. "Polish (pl)"
};

// The audio output device object: receives a wave format; while it is a
// voice's output, each spoken text is written to FilePath() as a WAV file in
// that format.
class CSpeechAudioOut {
public:
    CSpeechAudioOut();
    // Fails with E_INVALIDARG for a format number outside 4..39.
    HRESULT SetFormat(int streamFormat);
    int Format() const { return m_format.load(); }
    void SetFilePath(const QString& path) { m_path = path; }
    QString FilePath() const { return m_path; }

private:
    std::atomic<int> m_format{0};  // 0: none set yet; read by the synthesis thread
    QString m_path;
};

// A position in the spoken text, as the voice status reports it.
struct SpeechVoiceStatus {
    int inputWordPos = 0;  // UTF-16 units from the start of the spoken text
    int inputWordLen = 0;
};

// The voice: an abstract interface so that callers can be tested with a fake.
class CSpeechVoice {
public:
    virtual ~CSpeechVoice() = default;

    virtual std::vector<SpeechVoiceToken> Voices() const = 0;
    virtual HRESULT GetVoice(SpeechVoiceToken& token) const = 0;
    virtual HRESULT SetVoice(const SpeechVoiceToken& token) = 0;
    virtual HRESULT GetRate(int& rate) const = 0;      // -10..10
    virtual HRESULT SetRate(int rate) = 0;
    virtual HRESULT GetVolume(int& volume) const = 0;  // 0..100
    virtual HRESULT SetVolume(int volume) = 0;
    // The stream format the voice renders in (S_FALSE when it has no output).
    virtual HRESULT GetOutputFormat(int& streamFormat) const = 0;
    // Makes `out` the output (nullptr: the default audio device). The object
    // must outlive the voice or be replaced first.
    virtual HRESULT SetOutput(CSpeechAudioOut* out, bool allowFormatChanges) = 0;
    // Queues text (SPF_PURGEBEFORESPEAK first drops the queue; an empty text
    // with that flag only purges).
    virtual HRESULT Speak(const std::u16string& text, unsigned flags) = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Resume() = 0;
    virtual HRESULT GetStatus(SpeechVoiceStatus& status) const = 0;
    // Chooses the events queued for the callback (bit (1 << id) per event).
    virtual HRESULT SetInterest(unsigned long long interest) = 0;
    // Called on the thread that registered it, once per batch of new events.
    virtual HRESULT SetNotifyCallback(std::function<void()> callback) = 0;
    // Takes the next queued event; false when none is left.
    virtual bool GetEvent(int& eventId) = 0;
};

// The engine's voice, or nullptr when no speech engine is built in or it
// cannot be started. Create it on the user-interface thread.
std::unique_ptr<CSpeechVoice> CreateSpeechVoice();
// True once speaking found no usable sound device: speech then runs silently
// (its word and end events still arrive), and the program says so.
bool SpeechAudioMissing();
// Whether a speech engine is built into this program.
bool SpeechEngineBuiltIn();

}  // namespace platform
