// Beeps as PCM on the desktop's sound system, played on a thread of their own.
#include "TonePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#ifdef HAVE_PCAUDIO
#include <pcaudiolib/audio.h>
#endif

namespace platform {

// Builds the tone list for one finishing sound; nothing is played here. Mode 1 gives five entries,
// 320 ms in all (3 x 100 ms plus 2 x 10 ms), and mode 2 gives twenty entries of 20 ms, 400 ms in
// all. An unknown mode gives an empty list, which Play ignores.
std::vector<Tone> FinishSoundTones(int mode)
{
    std::vector<Tone> tones;
    switch (mode) {
    case 0:
        tones.push_back({500, 100});
        break;
    case 1:
        // The pause goes in front of every beep but the first, so the sound neither starts nor
        // ends with silence.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                tones.push_back({0, 10});
            tones.push_back({1000, 100});
        }
        break;
    case 2:
        for (int i = 0; i < 10; ++i) {
            tones.push_back({1000, 20});
            tones.push_back({2000, 20});
        }
        break;
    default:
        break;
    }
    return tones;
}

// Appends the samples of each tone to one buffer, so tones rendered together follow each other
// without a gap. A rate of zero or below gives an empty buffer.
std::vector<int16_t> RenderTones(const std::vector<Tone>& tones, int sampleRate)
{
    std::vector<int16_t> samples;
    if (sampleRate <= 0)
        return samples;
    // A quarter of full scale: audible, not startling.
    constexpr double kAmplitude = 8192.0;
    for (const Tone& tone : tones) {
        // The product is taken in 64 bits so that long tones do not overflow, and the division
        // truncates: 100 ms at 22050 Hz is 2205 samples, 10 ms is 220. A negative length counts as
        // zero.
        const int count = static_cast<int>(static_cast<int64_t>(std::max(0, tone.milliseconds)) * sampleRate / 1000);
        // A sine at or above half the sample rate cannot be represented, so such a tone becomes
        // silence of the same length, as a pause does. At 22050 Hz this starts at 11025 Hz.
        if (tone.frequency <= 0 || tone.frequency * 2 >= sampleRate) {
            samples.insert(samples.end(), static_cast<size_t>(count), 0);
            continue;
        }
        // 2 ms fades, or a fifth of a very short beep.
        const int fade = std::max(1, std::min(sampleRate / 500, count / 5));
        const double step = 2.0 * std::numbers::pi * tone.frequency / sampleRate;
        // The gain rises from 0 over the first samples and falls back to exactly 0 on the last
        // one. A 20 ms beep at 22050 Hz has 441 samples and fades over 44 at each end; a 5 ms beep
        // has 110 and fades over 22. The lower limit of 1 on the fade keeps the divisions valid
        // for tiny counts.
        for (int i = 0; i < count; ++i) {
            double gain = 1.0;
            if (i < fade)
                gain = static_cast<double>(i) / fade;
            else if (count - 1 - i < fade)
                gain = static_cast<double>(count - 1 - i) / fade;
            samples.push_back(static_cast<int16_t>(std::lround(kAmplitude * gain * std::sin(step * i))));
        }
    }
    return samples;
}

namespace {

#ifdef HAVE_PCAUDIO
// Keeps one pcaudiolib object for its whole life and opens and closes the stream on it as often as
// needed. A failed Open leaves the object in place for the next attempt.
class CSystemToneSink : public IToneSink {
public:
    explicit CSystemToneSink(const char* device) : m_device(device ? device : "") {}
    ~CSystemToneSink() override
    {
        // An open stream must be drained and closed before the object it belongs to is destroyed.
        Close();
        if (m_object)
            audio_object_destroy(m_object);
    }
    bool Open(int sampleRate, QString& error) override
    {
        // An empty device name is passed as null, which selects the default device.
        if (!m_object)
            m_object = create_audio_device_object(m_device.empty() ? nullptr : m_device.c_str(), "Dravolin",
                                                  "Finish sound");
        if (!m_object) {
            error = QStringLiteral("no sound system answers");
            return false;
        }
        const int result = audio_object_open(m_object, AUDIO_OBJECT_FORMAT_S16LE, static_cast<uint32_t>(sampleRate), 1);
        if (result != 0) {
            const char* why = audio_object_strerror(m_object, result);
            error = QString::fromLocal8Bit(why ? why : "the sound device cannot be opened");
            return false;
        }
        m_open = true;
        return true;
    }
    bool Write(const std::vector<int16_t>& samples) override
    {
        // The length is passed in bytes, not samples.
        return m_open && audio_object_write(m_object, samples.data(), samples.size() * sizeof(int16_t)) == 0;
    }
    void Close() override
    {
        if (!m_open)
            return;
        audio_object_drain(m_object);
        audio_object_close(m_object);
        m_open = false;
    }

private:
    std::string m_device;
    audio_object* m_object = nullptr;
    bool m_open = false;
};
#else
// Takes the place of the real sink when pcaudiolib is not built in. Open fails with a reason, so
// the player reports a missing device through its usual path.
class CSystemToneSink : public IToneSink {
public:
    explicit CSystemToneSink(const char*) {}
    bool Open(int, QString& error) override
    {
        error = QStringLiteral("the program was built without sound output");
        return false;
    }
    bool Write(const std::vector<int16_t>&) override { return false; }
    void Close() override {}
};
#endif

// Tones that follow within this time keep the device open.
constexpr auto kQuietBeforeClose = std::chrono::milliseconds(300);

} // namespace

std::unique_ptr<IToneSink> MakeSystemToneSink(const char* device)
{
    return std::make_unique<CSystemToneSink>(device);
}

CTonePlayer& CTonePlayer::Instance()
{
    // Created on the first call, whose thread becomes the owner of the QObject; destroyed at
    // program exit, which joins the player's thread.
    static CTonePlayer player(MakeSystemToneSink());
    return player;
}

CTonePlayer::CTonePlayer(std::unique_ptr<IToneSink> sink, QObject* parent) : QObject(parent), m_sink(std::move(sink))
{
    // Started in the body, when all members exist, because Run uses the mutex, the queue and the
    // sink at once.
    m_thread = std::thread([this] { Run(); });
}

// Run looks at the stop flag only when the queue is empty, so tones already queued are still
// played before the join returns.
CTonePlayer::~CTonePlayer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CTonePlayer::Play(const std::vector<Tone>& tones)
{
    if (tones.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_missing)
            return; // said once; nothing can be played
        m_queue.insert(m_queue.end(), tones.begin(), tones.end());
    }
    m_wake.notify_all();
}

void CTonePlayer::WaitUntilDone()
{
    std::unique_lock lock(m_mutex);
    m_wake.notify_all();
    // The busy flag stays set while the device is held open, so this also waits for the quiet time
    // and the closing of the device, not just for the last tone.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

bool CTonePlayer::IsDeviceMissing() const
{
    std::lock_guard lock(m_mutex);
    return m_missing;
}

void CTonePlayer::SetSink(std::unique_ptr<IToneSink> sink)
{
    // Run uses the sink without holding the mutex, so the old one may be destroyed only after the
    // thread has gone idle and closed it.
    WaitUntilDone();
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
    // A new sink gets a fresh start: tones are accepted again and a failure is reported again.
    m_missing = false;
    m_reported = false;
}

// Body of the player's thread. It holds the mutex except while it renders, opens, writes, closes
// an idle stream or emits, so Play does not have to wait for the sound. The local flag records
// whether the sink is open between batches.
void CTonePlayer::Run()
{
    std::unique_lock lock(m_mutex);
    bool open = false;
    for (;;) {
        if (m_queue.empty()) {
            if (open) {
                // Tones that come soon go on the open stream; else it is
                // drained and closed.
                const bool more =
                    m_wake.wait_for(lock, kQuietBeforeClose, [this] { return !m_queue.empty() || m_stop; });
                // The wait also ends early on a stop request; the queue is then empty and the
                // device is closed without waiting out the quiet time.
                if (!more || m_queue.empty()) {
                    IToneSink* sink = m_sink.get();
                    lock.unlock();
                    sink->Close();
                    lock.lock();
                    open = false;
                }
                continue;
            }
            m_busy = false;
            m_idle.notify_all();
            if (m_stop)
                return;
            m_wake.wait(lock, [this] { return !m_queue.empty() || m_stop; });
            continue;
        }
        // Set before the queue is emptied and the lock released, so that WaitUntilDone does not
        // take an empty queue for finished playback.
        m_busy = true;
        const std::vector<Tone> tones(m_queue.begin(), m_queue.end());
        m_queue.clear();
        IToneSink* sink = m_sink.get();
        lock.unlock();
        const std::vector<int16_t> samples = RenderTones(tones, kSampleRate);
        QString error;
        bool ok = open || (sink && sink->Open(kSampleRate, error));
        if (ok && !open)
            open = true;
        if (ok)
            ok = sink->Write(samples);
        lock.lock();
        if (!ok) {
            if (open) {
                sink->Close();
                open = false;
            }
            // From here on Play drops its tones until SetSink clears the flag; whatever was queued
            // meanwhile is dropped too.
            m_missing = true;
            m_queue.clear();
            if (!m_reported) {
                m_reported = true;
                if (error.isEmpty())
                    error = QStringLiteral("the sound device does not take the sound");
                // The signal is emitted from this thread without the lock, since a directly
                // connected slot may call back into the player, for example IsDeviceMissing, which
                // takes the same mutex.
                lock.unlock();
                emit deviceMissing(error);
                lock.lock();
            }
        }
    }
}

} // namespace platform
