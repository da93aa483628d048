// CTonePlayer: beeps of a given frequency and length, rendered as PCM and
// played through the desktop's sound system (PulseAudio, else ALSA, by
// pcaudiolib), and the three finishing sounds the translators share.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// One beep; a frequency of 0 is a pause of that length.
struct Tone {
    int frequency = 0;
    int milliseconds = 0;
    bool operator==(const Tone&) const = default;
};

// The finishing sounds by their setting (0, 1, 2): one beep of 500 Hz for
// 100 ms; three beeps of 1000 Hz for 100 ms, 10 ms apart; ten pairs of a
// 1000 Hz and a 2000 Hz beep of 20 ms each. Empty for any other value.
std::vector<Tone> FinishSoundTones(int mode);

// 16-bit mono PCM of the tones at the rate; each beep is a sine with a short
// fade in and out so that it starts and ends without a click.
std::vector<int16_t> RenderTones(const std::vector<Tone>& tones, int sampleRate);

// Where rendered sound goes: the sound system, or a test's recorder.
class IToneSink {
public:
    virtual ~IToneSink() = default;
    // Opens the output for 16-bit mono at the rate; false (and why) when
    // there is no usable sound device.
    virtual bool Open(int sampleRate, QString& error) = 0;
    virtual bool Write(const std::vector<int16_t>& samples) = 0;
    // Waits until everything written has been played, then closes.
    virtual void Close() = 0;
};

// The sound system through pcaudiolib; device null for the default one.
std::unique_ptr<IToneSink> MakeSystemToneSink(const char* device = nullptr);

class CTonePlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 22050;

    // The program's player (on the default sound device).
    static CTonePlayer& Instance();

    explicit CTonePlayer(std::unique_ptr<IToneSink> sink, QObject* parent = nullptr);
    ~CTonePlayer() override;

    // Queues tones; they play one after the other on the player's own thread,
    // so the caller does not wait. The device stays open while tones follow
    // closely and is closed after a short quiet time.
    void Play(const std::vector<Tone>& tones);
    void Beep(int frequency, int milliseconds) { Play({{frequency, milliseconds}}); }
    void Pause(int milliseconds) { Play({{0, milliseconds}}); }

    // Blocks until everything queued has been played (or found unplayable).
    void WaitUntilDone();
    // The sound device could not be opened (then tones are dropped).
    bool IsDeviceMissing() const;
    // Another sink (tests); waits for what is queued first.
    void SetSink(std::unique_ptr<IToneSink> sink);

signals:
    // Sent once, on the thread that owns the player, when the first tone
    // finds no sound device; the text says why.
    void deviceMissing(const QString& reason);

private:
    void Run();

    std::unique_ptr<IToneSink> m_sink;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Tone> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    bool m_missing = false;
    bool m_reported = false;
    std::thread m_thread;
};

} // namespace platform
