// The speech object: start-up of the voice, the speak/pause/stop states and
// the event callback that drives the main frame's word highlight.
#include "Speech.h"

#include <utility>

namespace {
// Wraps one platform voice and keeps the available, paused and stopped flags around it. The voice
// comes either straight through Init or from a factory that InitLater stores and Start uses up, so
// speaking or changing a setting is what opens a deferred voice. The voice's notifications come
// back through OnSpeechEvent, which drains the event queue and passes word and end events to the
// registered frame. The two pointers below are shared by all CSpeech objects and own nothing.
CSpeech* g_appSpeech = nullptr;
ISpeechEventTarget* g_mainFrame = nullptr;

const char* const kFormatTexts[kSpeechFormatCount] = {
    "8kHz 8 Bit Mono",   "8kHz 8 Bit Stereo",   "8kHz 16 Bit Mono",   "8kHz 16 Bit Stereo",
    "11kHz 8 Bit Mono",  "11kHz 8 Bit Stereo",  "11kHz 16 Bit Mono",  "11kHz 16 Bit Stereo",
    "12kHz 8 Bit Mono",  "12kHz 8 Bit Stereo",  "12kHz 16 Bit Mono",  "12kHz 16 Bit Stereo",
    "16kHz 8 Bit Mono",  "16kHz 8 Bit Stereo",  "16kHz 16 Bit Mono",  "16kHz 16 Bit Stereo",
    "22kHz 8 Bit Mono",  "22kHz 8 Bit Stereo",  "22kHz 16 Bit Mono",  "22kHz 16 Bit Stereo",
    "24kHz 8 Bit Mono",  "24kHz 8 Bit Stereo",  "24kHz 16 Bit Mono",  "24kHz 16 Bit Stereo",
    "32kHz 8 Bit Mono",  "32kHz 8 Bit Stereo",  "32kHz 16 Bit Mono",  "32kHz 16 Bit Stereo",
    "44kHz 8 Bit Mono",  "44kHz 8 Bit Stereo",  "44kHz 16 Bit Mono",  "44kHz 16 Bit Stereo",
    "48kHz 8 Bit Mono",  "48kHz 8 Bit Stereo",  "48kHz 16 Bit Mono",  "48kHz 16 Bit Stereo",
};
}  // namespace

const char* SpeechFormatText(int index)
{
    return index >= 0 && index < kSpeechFormatCount ? kFormatTexts[index] : "";
}

CSpeech::CSpeech() = default;

CSpeech::~CSpeech()
{
    // Another object may be the registered one, so only this object's own registration is cleared.
    if (g_appSpeech == this)
        g_appSpeech = nullptr;
    // The voice goes first: it renders into the audio output object.
    m_pVoice.reset();
    m_pAudio.reset();
}

HRESULT CSpeech::Init(QWidget* mainWnd) { return Init(mainWnd, platform::CreateSpeechVoice()); }

void CSpeech::InitLater(std::function<std::unique_ptr<platform::CSpeechVoice>()> makeVoice, bool available,
                        std::function<void()> started)
{
    m_makeVoice = std::move(makeVoice);
    m_started = std::move(started);
    m_bAvailable = m_makeVoice && available ? 1 : 0;
    // Without a factory Start returns early and would never reach the callback, so it runs here.
    // The exchange empties the member first, which keeps it to a single run.
    if (!m_makeVoice && m_started)
        std::exchange(m_started, nullptr)();
}

bool CSpeech::Start()
{
    if (!m_makeVoice)
        return IsAvailable();
    // Taking the factory out ends the deferral before Init runs. Init calls SetVoice, which calls
    // Start again, and that nested call must return at the check above.
    auto makeVoice = std::exchange(m_makeVoice, nullptr);
    Init(nullptr, makeVoice());
    if (m_started)
        std::exchange(m_started, nullptr)();
    return IsAvailable();
}

HRESULT CSpeech::Init(QWidget*, std::unique_ptr<platform::CSpeechVoice> voice)
{
    using namespace platform;
    // Set before anything has succeeded because SetVoice below passes through Start, which reports
    // this flag. A failure clears it again at the end.
    m_bAvailable = 1;
    HRESULT hr = voice ? S_OK : E_FAIL;
    if (SUCCEEDED(hr)) {
        m_pVoice = std::move(voice);
        // A format that cannot be read or found leaves index 0 and is no failure.
        int format = 0;
        if (m_pVoice->GetOutputFormat(format) == S_OK) {
            // Finds the table index for the stream format number: format 10 gives k = 6, "11kHz 16
            // Bit Mono".
            for (int k = kSpeechFormatCount - 1; k >= 0; --k)
                if (SpeechFormatNumber(k) == format) {
                    m_nEngineFormatIndex = k;
                    break;
                }
        }
        m_pAudio = std::make_unique<CSpeechAudioOut>();
    }
    if (SUCCEEDED(hr)) {
        std::vector<SpeechVoiceToken> voices = m_pVoice->Voices();
        hr = voices.empty() ? E_FAIL : SetVoice(voices.front());
    }
    if (SUCCEEDED(hr)) {
        // Event ids serve as bit positions in a 64-bit mask, hence the 1ull operands.
        unsigned long long events = (1ull << SPEI_WORD_BOUNDARY) | (1ull << SPEI_END_INPUT_STREAM);
        hr = m_pVoice->SetInterest(events);
    }
    if (SUCCEEDED(hr))
        hr = m_pVoice->SetNotifyCallback([this] { OnSpeechEvent(this); });
    if (SUCCEEDED(hr)) {
        int rate = 0, volume = 0;
        hr = m_pVoice->GetRate(rate);
        if (SUCCEEDED(hr))
            m_nEngineRate = rate;
        if (SUCCEEDED(hr))
            hr = m_pVoice->GetVolume(volume);
        if (SUCCEEDED(hr))
            m_nEngineVolume = unsigned(volume) & 0xFFFF;
    }
    // Runs on failure too and overwrites the user's values, so saved settings have to be applied
    // after Init. The started callback comes late enough for that.
    m_nChosenVolume = m_nEngineVolume;
    m_nChosenRate = m_nEngineRate;
    m_nChosenFormatIndex = m_nEngineFormatIndex;
    m_nChosenVoiceIndex = m_nEngineVoiceIndex;
    if (FAILED(hr))
        m_bAvailable = 0;
    return hr;
}

void CSpeech::Speak(const std::u16string& text)
{
    if (!Start())
        return;
    // Lets TogglePause act again; only Stop and MarkStopped set the flag back.
    m_bStopped = 0;
    if (!m_bPaused)
        m_pVoice->Speak(text, platform::SPF_ASYNC | platform::SPF_IS_NOT_XML);
    m_pVoice->Resume();
    m_bPaused = 0;
}

void CSpeech::Stop()
{
    // A deferred object can count as available while m_pVoice is still null, so IsStarted is
    // tested as well.
    if (!m_bAvailable || !IsStarted())
        return;
    m_pVoice->Speak(std::u16string(), platform::SPF_PURGEBEFORESPEAK);
    m_bStopped = 1;
    m_bPaused = 0;
}

void CSpeech::TogglePause()
{
    if (!m_bAvailable || m_bStopped || !IsStarted())
        return;
    if (m_bPaused) {
        m_pVoice->Resume();
        m_bPaused = 0;
    } else {
        m_pVoice->Pause();
        m_bPaused = 1;
    }
}

void CSpeech::SetVolume(int volume)
{
    // The chosen value changes only when the voice accepts the new one.
    if (Start() && SUCCEEDED(m_pVoice->SetVolume(volume)))
        m_nChosenVolume = unsigned(volume) & 0xFFFF;
}

void CSpeech::SetRate(int rate)
{
    if (Start() && SUCCEEDED(m_pVoice->SetRate(rate)))
        m_nChosenRate = rate;
}

HRESULT CSpeech::SetFormat(int streamFormat)
{
    if (!Start() || !m_pAudio)
        return E_FAIL;
    HRESULT hr = m_pAudio->SetFormat(streamFormat);
    // The voice gets a raw pointer while m_pAudio keeps ownership. The chosen format index is left
    // to the caller.
    if (SUCCEEDED(hr))
        hr = m_pVoice->SetOutput(m_pAudio.get(), false);
    return hr;
}

HRESULT CSpeech::SetVoice(const platform::SpeechVoiceToken& token)
{
    if (!Start() || !m_pVoice)
        return E_FAIL;
    platform::SpeechVoiceToken current;
    HRESULT hr = m_pVoice->GetVoice(current);
    if (FAILED(hr))
        return hr;
    // Re-choosing the current voice must not interrupt the speech.
    if (current.id.isEmpty() || token.id.isEmpty() || current.id.compare(token.id, Qt::CaseInsensitive) != 0) {
        // Drops queued speech before the switch. An empty id on either side counts as a different
        // voice.
        m_pVoice->Speak(std::u16string(), platform::SPF_PURGEBEFORESPEAK);
        hr = m_pVoice->SetVoice(token);
    }
    return hr;
}

void CSpeech::OnSpeechEvent(CSpeech* registering)
{
    CSpeech* speech = g_appSpeech ? g_appSpeech : registering;
    if (!speech || !speech->m_pVoice)
        return;
    int id = 0;
    while (speech->m_pVoice->GetEvent(id)) {
        if (id == platform::SPEI_END_INPUT_STREAM) {
            if (g_mainFrame)
                g_mainFrame->StopSpeaking();
        } else if (id == platform::SPEI_WORD_BOUNDARY) {
            // The word's place is read from the voice's status: position 6 and length 5 give the
            // range [6, 11).
            platform::SpeechVoiceStatus status;
            speech->m_pVoice->GetStatus(status);
            if (g_mainFrame)
                g_mainFrame->HighlightSpokenWord(status.inputWordPos, status.inputWordPos + status.inputWordLen);
        }
        // The loop condition dereferences the voice, so it is tested again after the frame's
        // handlers have run.
        if (!speech->m_pVoice)
            break;
    }
}

void CSpeech::SetApplicationSpeech(CSpeech* speech) { g_appSpeech = speech; }
CSpeech* CSpeech::ApplicationSpeech() { return g_appSpeech; }
// The pointer is kept as given, so a frame must be unregistered with nullptr before it is
// destroyed.
void CSpeech::SetMainFrame(ISpeechEventTarget* frame) { g_mainFrame = frame; }
ISpeechEventTarget* CSpeech::MainFrame() { return g_mainFrame; }
