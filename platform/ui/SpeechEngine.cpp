// The espeak-ng voice behind CSpeechVoice, the wave-format table and the WAV
// writer of the audio output object.
#include "SpeechEngine.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef HAVE_ESPEAK_NG
#include <espeak-ng/espeak_ng.h>
#endif

namespace platform {

namespace {
// Stream formats 4..39: rate outermost, then 8 before 16 bits, mono before stereo.
constexpr int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
}  // namespace

// Computes a format from its number. The 36 numbers are nine rates with four variants each: for
// 22, k is 18, so the rate is kRates[4] = 22050, the remainder 2 gives 16 bits, and the even k
// gives mono. A number outside 4 to 39 returns a default WaveFormat, which SetFormat relies on to
// refuse it.
WaveFormat WaveFormatOfStreamFormat(int streamFormat)
{
    if (streamFormat < 4 || streamFormat > 39)
        return {};
    int k = streamFormat - 4;
    return {kRates[k / 4], (k % 4) / 2 ? 16 : 8, k % 2 ? 2 : 1};
}

// Searches the same numbers, so the two functions cannot disagree; -1 means that no stream format
// matches exactly.
int StreamFormatOfWaveFormat(const WaveFormat& format)
{
    for (int n = 4; n <= 39; ++n) {
        WaveFormat f = WaveFormatOfStreamFormat(n);
        if (f.samplesPerSec == format.samplesPerSec && f.bitsPerSample == format.bitsPerSample &&
            f.channels == format.channels)
            return n;
    }
    return -1;
}

CSpeechAudioOut::CSpeechAudioOut() : m_path(QDir::temp().filePath(QStringLiteral("speech-output.wav"))) {}

// A refused number leaves the earlier format in place.
HRESULT CSpeechAudioOut::SetFormat(int streamFormat)
{
    if (!WaveFormatOfStreamFormat(streamFormat).Valid())
        return E_INVALIDARG;
    m_format = streamFormat;
    return S_OK;
}

#ifdef HAVE_ESPEAK_NG

namespace {

// The library keeps one synthesizer per process: one voice object uses it at a time.
std::mutex g_espeakMutex;
// Together these make the start a one-time attempt per process: after success or failure
// StartEspeak returns the remembered result.
bool g_espeakReady = false;
bool g_espeakFailed = false;
// The synthesizer's output mode, and whether the audio device proved unusable.
int g_outputMode = ENOUTPUT_MODE_SYNCHRONOUS;
// Once set it stays set, and later jobs go straight to silent synthesis.
bool g_noAudio = false;

// Initializes the library in silent mode and loads both voices that Voices() offers as a test that
// their data is present. Which one is left selected does not matter, since Run sets the voice for
// each job.
bool StartEspeak()
{
    std::lock_guard lock(g_espeakMutex);
    if (g_espeakReady || g_espeakFailed)
        return g_espeakReady;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK ||
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK ||
        espeak_ng_SetVoiceByName("en") != ENS_OK || espeak_ng_SetVoiceByName("pl") != ENS_OK) {
        if (context)
            espeak_ng_ClearErrorContext(&context);
        g_espeakFailed = true;
        return false;
    }
    g_espeakReady = true;
    return true;
}

// Appends the lowest bytes of value, least significant first, as WAV requires: 0x1234 in two bytes
// gives 34 12.
void PutLE(std::string& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// 16-bit mono samples at `rate` converted to `format` (linear resampling).
std::string ConvertSamples(const std::vector<short>& in, int rate, const WaveFormat& format)
{
    std::string out;
    if (in.empty())
        return out;
    // The duration stays the same while the sample count changes: 22050 samples at 22050 Hz become
    // 8000 at 8000 Hz.
    size_t count = size_t(double(in.size()) * format.samplesPerSec / rate);
    out.reserve(count * format.channels * (format.bitsPerSample / 8));
    for (size_t i = 0; i < count; ++i) {
        // The place of output sample i in the input. From 22050 to 8000 Hz, sample 1 falls at
        // 2.756, so it mixes about 24% of input sample 2 with 76% of sample 3. Both indexes are
        // held to the last sample, which is repeated at the end.
        double src = double(i) * rate / format.samplesPerSec;
        size_t a = std::min(size_t(src), in.size() - 1);
        size_t b = std::min(a + 1, in.size() - 1);
        double t = src - double(a);
        int s = int(std::lround(in[a] * (1 - t) + in[b] * t));
        // The input is mono, so stereo output gets the same value in both channels.
        for (int c = 0; c < format.channels; ++c) {
            if (format.bitsPerSample == 8)
                out.push_back(char((s >> 8) + 128));
            else
                PutLE(out, unsigned(s) & 0xFFFF, 2);
        }
    }
    return out;
}

// Builds the whole file in memory, a 44-byte header and then the samples, and replaces any file at
// the path. Returns false when the file cannot be opened or is not written in full.
bool WriteWav(const QString& path, const WaveFormat& format, const std::string& data)
{
    std::string file = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk header make 36.
    PutLE(file, unsigned(36 + data.size()), 4);
    file += "WAVEfmt ";
    PutLE(file, 16, 4);
    PutLE(file, 1, 2);  // PCM
    PutLE(file, unsigned(format.channels), 2);
    PutLE(file, unsigned(format.samplesPerSec), 4);
    // Bytes for one sample of all channels: 4 for 16-bit stereo. Times the rate it gives the bytes
    // per second.
    int block = format.channels * format.bitsPerSample / 8;
    PutLE(file, unsigned(format.samplesPerSec * block), 4);
    PutLE(file, unsigned(block), 2);
    PutLE(file, unsigned(format.bitsPerSample), 2);
    file += "data";
    PutLE(file, unsigned(data.size()), 4);
    file += data;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(file.data(), qint64(file.size())) == qint64(file.size());
}

// An event waiting for GetEvent. For a word boundary pos and len are UTF-16 units in the spoken
// text; for the end of the stream both are 0.
struct QueuedEvent {
    int id = 0;
    int pos = 0;
    int len = 0;
};

class CEspeakVoice;

// Carries events from the synthesis thread to the thread that created the voice.
class CNotifier : public QObject {
public:
    using QObject::QObject;
};

// Speaks queued texts on a thread of its own. Speak adds jobs, Run synthesizes them one by one,
// and the library calls back into OnSynth with samples and word events. Queue stores the events
// and posts a call to the notifier's thread, where the callback can fetch them with GetEvent. A
// purge raises m_generation, and work that carries an older number is abandoned and its events
// dropped.
class CEspeakVoice final : public CSpeechVoice {
public:
    CEspeakVoice() : m_notifier(new CNotifier), m_worker([this] { Run(); }) {}

    ~CEspeakVoice() override
    {
        {
            // Lifts a pause and raises the generation, so that a job held or running in OnSynth is
            // told to stop and the join below can finish.
            std::lock_guard lock(m_mutex);
            m_quit = true;
            m_jobs.clear();
            ++m_generation;
            m_paused = false;
        }
        m_wake.notify_all();
        m_worker.join();
        // Deleted after the join, because the thread posts to it until then. Calls still queued
        // for it are discarded with it, so they cannot reach the destroyed voice.
        delete m_notifier;
    }

    std::vector<SpeechVoiceToken> Voices() const override
    {
        return {{QStringLiteral("en"), QStringLiteral("English (en)")},
                {QStringLiteral("pl"), QStringLiteral("Polish (pl)")}};
    }
    HRESULT GetVoice(SpeechVoiceToken& token) const override
    {
        std::lock_guard lock(m_mutex);
        for (const auto& v : Voices())
            if (v.id == m_voice)
                token = v;
        return S_OK;
    }
    // Accepts an id from Voices() and nothing else. Like rate and volume, it applies from the next
    // job on, since Run copies the settings when a job starts.
    HRESULT SetVoice(const SpeechVoiceToken& token) override
    {
        auto voices = Voices();
        if (std::none_of(voices.begin(), voices.end(), [&](const auto& v) { return v.id == token.id; }))
            return E_INVALIDARG;
        std::lock_guard lock(m_mutex);
        m_voice = token.id;
        return S_OK;
    }
    HRESULT GetRate(int& rate) const override
    {
        std::lock_guard lock(m_mutex);
        rate = m_rate;
        return S_OK;
    }
    HRESULT SetRate(int rate) override
    {
        if (rate < -10 || rate > 10)
            return E_INVALIDARG;
        std::lock_guard lock(m_mutex);
        m_rate = rate;
        return S_OK;
    }
    HRESULT GetVolume(int& volume) const override
    {
        std::lock_guard lock(m_mutex);
        volume = m_volume;
        return S_OK;
    }
    HRESULT SetVolume(int volume) override
    {
        if (volume < 0 || volume > 100)
            return E_INVALIDARG;
        std::lock_guard lock(m_mutex);
        m_volume = volume;
        return S_OK;
    }
    HRESULT GetOutputFormat(int& streamFormat) const override
    {
        std::lock_guard lock(m_mutex);
        // The synthesizer's own rendering: 22 kHz 16 bit mono.
        streamFormat = m_out && m_out->Format() ? m_out->Format() : StreamFormatOfWaveFormat({22050, 16, 1});
        return S_OK;
    }
    // The object is kept by pointer and not owned, so it must stay alive until it is replaced or
    // the voice is gone. A job already running keeps the format and path it started with.
    HRESULT SetOutput(CSpeechAudioOut* out, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_out = out;
        return S_OK;
    }
    // Queues the text and returns at once. With the purge flag, waiting jobs and unread events go
    // first and the running job becomes outdated, so a purge with empty text simply stops the
    // speech. A purge does not lift a pause.
    HRESULT Speak(const std::u16string& text, unsigned flags) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (flags & SPF_PURGEBEFORESPEAK) {
                m_jobs.clear();
                ++m_generation;
                m_events.clear();
            }
            if (!text.empty())
                m_jobs.push_back({text, m_generation});
        }
        // Wakes Run when it waits for a job, and also OnSynth when a paused job has just been
        // purged.
        m_wake.notify_all();
        return S_OK;
    }
    // Just sets the flag: OnSynth holds at its next call, and Run takes no new job while it is
    // set.
    HRESULT Pause() override
    {
        std::lock_guard lock(m_mutex);
        m_paused = true;
        return S_OK;
    }
    HRESULT Resume() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_paused = false;
        }
        m_wake.notify_all();
        return S_OK;
    }
    // Reports the word of the last boundary event taken with GetEvent, which may lag behind the
    // synthesis.
    HRESULT GetStatus(SpeechVoiceStatus& status) const override
    {
        std::lock_guard lock(m_mutex);
        status = m_status;
        return S_OK;
    }
    // One bit for each event id. Queue tests it when an event arises, so events already queued are
    // unaffected.
    HRESULT SetInterest(unsigned long long interest) override
    {
        std::lock_guard lock(m_mutex);
        m_interest = interest;
        return S_OK;
    }
    HRESULT SetNotifyCallback(std::function<void()> callback) override
    {
        std::lock_guard lock(m_mutex);
        m_callback = std::move(callback);
        return S_OK;
    }
    // Takes the oldest event and returns false when there is none. A word boundary also becomes
    // the position that GetStatus reports.
    bool GetEvent(int& eventId) override
    {
        std::lock_guard lock(m_mutex);
        if (m_events.empty())
            return false;
        QueuedEvent e = m_events.front();
        m_events.pop_front();
        eventId = e.id;
        if (e.id == SPEI_WORD_BOUNDARY)
            m_status = {e.pos, e.len};
        return true;
    }

private:
    struct Job {
        std::u16string text;
        unsigned generation;
    };

    // Runs on the synthesis thread with m_mutex not held.
    void Queue(const QueuedEvent& e, unsigned generation)
    {
        {
            std::lock_guard lock(m_mutex);
            // Drops events of a purged job, which could otherwise arrive after the new text was
            // queued, and events nobody asked for.
            if (generation != m_generation || !(m_interest & (1ull << e.id)))
                return;
            m_events.push_back(e);
        }
        QPointer<QObject> guard(m_notifier);
        QMetaObject::invokeMethod(
            m_notifier,
            [this, guard] {
                if (!guard)
                    return;
                std::function<void()> cb;
                {
                    std::lock_guard lock(m_mutex);
                    // Copied under the lock but called without it: the callback may call GetEvent,
                    // which takes the same non-recursive mutex and would deadlock.
                    cb = m_callback;
                }
                if (cb)
                    cb();
            },
            Qt::QueuedConnection);
    }

    // The library takes a plain function, so the object comes back through user_data, which Run
    // passes to espeak_ng_Synthesize as this.
    static int SynthCallback(short* wav, int count, espeak_EVENT* events)
    {
        auto* self = static_cast<CEspeakVoice*>(events->user_data);
        return self->OnSynth(wav, count, events);
    }

    // Called by the library during synthesis. It keeps the samples for the WAV file, queues word
    // events and answers 0 to go on or 1 to stop.
    int OnSynth(short* wav, int count, espeak_EVENT* events)
    {
        if (wav && count > 0)
            m_samples.insert(m_samples.end(), wav, wav + count);
        for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
            // Positions are 1-based code points; the caller counts UTF-16 units.
            if (e->type == espeakEVENT_WORD && e->length > 0) {
                int cp = e->text_position - 1;
                int last = int(m_unitOfCodePoint.size()) - 1;
                // The table has an extra entry for the end of the text, so a word's end can be
                // looked up like its start. For an emoji followed by " hi" the table is 0, 2, 3,
                // 4, 5; the word at position 3 with length 2 gives a = 2 and b = 4, hence unit 3
                // and length 2. Clamping keeps unexpected positions inside the table.
                int a = std::clamp(cp, 0, last), b = std::clamp(cp + e->length, 0, last);
                Queue({SPEI_WORD_BOUNDARY, m_unitOfCodePoint[a], m_unitOfCodePoint[b] - m_unitOfCodePoint[a]},
                      m_jobGeneration);
            }
        }
        // Pausing holds the synthesis (and so the audio) here until resumed or purged.
        std::unique_lock lock(m_mutex);
        // Quitting and purging must end the wait as well, or a paused job could not be abandoned.
        m_wake.wait(lock, [&] { return !m_paused || m_quit || m_generation != m_jobGeneration; });
        return (m_quit || m_generation != m_jobGeneration) ? 1 : 0;
    }

    // The synthesis thread: waits for a job, copies the settings under the lock, synthesizes
    // without m_mutex so that the other methods stay responsive, and then reports the end.
    void Run()
    {
        for (;;) {
            Job job;
            QString voice;
            int rate, volume;
            int format = 0;
            QString path;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit || (!m_jobs.empty() && !m_paused); });
                if (m_quit)
                    return;
                job = m_jobs.front();
                m_jobs.pop_front();
                voice = m_voice;
                rate = m_rate;
                volume = m_volume;
                // Format and path are copied so that the output object is not touched after the
                // lock is released. Format stays 0 when there is no output object, which means
                // playing aloud.
                if (m_out) {
                    format = m_out->Format();
                    path = m_out->FilePath();
                }
                m_jobGeneration = job.generation;
            }
            std::string utf8 = QString::fromStdU16String(job.text).toStdString();
            // Builds the map from code points to UTF-16 units that OnSynth reads, so it must be
            // complete before synthesis starts.
            m_unitOfCodePoint.clear();
            int unit = 0;
            for (size_t i = 0; i < job.text.size(); ++i) {
                char16_t c = job.text[i];
                if (c >= 0xDC00 && c <= 0xDFFF && i > 0)
                    ++unit;  // low surrogate: same code point as the unit before
                else
                    m_unitOfCodePoint.push_back(unit++);
            }
            m_unitOfCodePoint.push_back(unit);
            m_samples.clear();
            bool ok;
            {
                // Held for the whole synthesis, because voice, rate and callback are settings of
                // the shared library; a job of another voice object waits here.
                std::lock_guard lock(g_espeakMutex);
                // A job that goes to a file is synthesized silently, as is any job once the audio
                // device has failed.
                int mode = format || g_noAudio ? ENOUTPUT_MODE_SYNCHRONOUS
                                               : (ENOUTPUT_MODE_SYNCHRONOUS | ENOUTPUT_MODE_SPEAK_AUDIO);
                if (mode != g_outputMode) {
                    if (espeak_ng_InitializeOutput(espeak_ng_OUTPUT_MODE(mode), 0, nullptr) != ENS_OK) {
                        // No audio device: synthesize silently so that events still arrive.
                        mode = ENOUTPUT_MODE_SYNCHRONOUS;
                        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
                    }
                    g_outputMode = mode;
                }
                espeak_SetSynthCallback(&CEspeakVoice::SynthCallback);
                espeak_ng_SetVoiceByName(voice.toUtf8().constData());
                // Each 10 steps of rate triple or third the speed, around 175 words a minute.
                int wpm = int(std::lround(175.0 * std::pow(3.0, rate / 10.0)));
                // The clamp keeps to the range the library accepts: rate 0 gives 175 words, rate
                // 10 would give 525 and becomes 450, and rate -10 would give 58 and becomes 80.
                espeak_ng_SetParameter(espeakRATE, std::clamp(wpm, 80, 450), 0);
                espeak_ng_SetParameter(espeakVOLUME, volume, 0);
                auto synthesize = [&] {
                    // The size includes the terminating zero, hence the + 1.
                    return espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                                nullptr, this);
                };
                espeak_ng_STATUS status = synthesize();
                if (status == ENS_AUDIO_ERROR && g_outputMode != ENOUTPUT_MODE_SYNCHRONOUS) {
                    // No usable audio device: from now on synthesize silently,
                    // so that word events and the end of the text still arrive.
                    g_noAudio = true;
                    g_outputMode = ENOUTPUT_MODE_SYNCHRONOUS;
                    espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
                    // The failed attempt may already have delivered samples, which would otherwise
                    // stand twice in the buffer.
                    m_samples.clear();
                    status = synthesize();
                }
                ok = status == ENS_OK;
            }
            // Each finished job with a format replaces the file at path, so the file holds the
            // last text and not the sum of them.
            if (format && ok)
                WriteWav(path, WaveFormatOfStreamFormat(format),
                         ConvertSamples(m_samples, espeak_ng_GetSampleRate(), WaveFormatOfStreamFormat(format)));
            // Sent even when synthesis failed, so that a caller waiting for the end is not left
            // hanging. After a purge the generation no longer matches and Queue drops it.
            Queue({SPEI_END_INPUT_STREAM, 0, 0}, job.generation);
        }
    }

    // Guards the queues, settings, flags and status below, which callers and the synthesis thread
    // share. Mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<QueuedEvent> m_events;
    // Raised by each purge and by the destructor; a job is current while its number equals this
    // one.
    unsigned m_generation = 0;
    unsigned m_jobGeneration = 0;  // synthesis thread only (read under m_mutex)
    bool m_paused = false;
    bool m_quit = false;
    QString m_voice = QStringLiteral("en");
    int m_rate = 0;
    int m_volume = 100;
    CSpeechAudioOut* m_out = nullptr;
    unsigned long long m_interest = ~0ull;
    std::function<void()> m_callback;
    SpeechVoiceStatus m_status;
    // Synthesis thread only.
    std::vector<short> m_samples;
    // The UTF-16 offset of each code point of the current text, with the text's length as the last
    // entry.
    std::vector<int> m_unitOfCodePoint;
    CNotifier* m_notifier;
    // Declared last so that it starts after the other members are constructed; Run uses them at
    // once.
    std::thread m_worker;
};

}  // namespace

// Returns null when the library or one of its voices cannot be loaded, so callers must check the
// result.
std::unique_ptr<CSpeechVoice> CreateSpeechVoice()
{
    if (!StartEspeak())
        return nullptr;
    return std::make_unique<CEspeakVoice>();
}

bool SpeechEngineBuiltIn() { return true; }

// Becomes true once a job played aloud has failed with an audio error; before that, false does not
// show that a device works.
bool SpeechAudioMissing()
{
    std::lock_guard lock(g_espeakMutex);
    return g_noAudio;
}

#else

// Built without espeak-ng, the same three functions report that there is no engine, so callers
// need no conditional code of their own.
std::unique_ptr<CSpeechVoice> CreateSpeechVoice() { return nullptr; }
bool SpeechEngineBuiltIn() { return false; }
bool SpeechAudioMissing() { return false; }

#endif

}  // namespace platform
