// Tests of the tone player: the finishing sounds' tones, the PCM they become,
// the order in which queued tones reach the sound output, and the one report
// of a missing sound device.
#include "TonePlayer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

using platform::Tone;

TEST(TonePlayerSounds, FinishingSoundsByTheirSetting)
{
    struct Row {
        const char* name;
        int mode;
        size_t tones;
        int milliseconds;
    };
    // Three beeps and the two pauses between them make 5 tones; with pauses of 10 ms, 300 of the
    // 320 ms are left for the beeps. The trill is 20 tones of 20 ms. Modes outside 0 to 2 give an
    // empty list, not an error.
    const Row rows[] = {
        {"one beep", 0, 1, 100}, {"three beeps", 1, 5, 320}, {"trill", 2, 20, 400}, {"unknown", 7, 0, 0},
        {"negative", -1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Tone> tones = platform::FinishSoundTones(row.mode);
        EXPECT_EQ(tones.size(), row.tones);
        int total = 0;
        for (const Tone& tone : tones)
            total += tone.milliseconds;
        EXPECT_EQ(total, row.milliseconds);
    }
    EXPECT_EQ(platform::FinishSoundTones(0).front(), (Tone{500, 100}));
    // A Tone is {frequency, milliseconds}, and frequency 0 stands for a pause.
    EXPECT_EQ(platform::FinishSoundTones(1)[1], (Tone{0, 10}));
    EXPECT_EQ(platform::FinishSoundTones(2)[1], (Tone{2000, 20}));
}

// Sign changes of the samples: two per period.
int ZeroCrossings(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    int crossings = 0;
    // Starts one past `from`, so the sample before the range is never looked at. Zero counts as
    // positive, so silence has no crossings.
    for (size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    return crossings;
}

TEST(TonePlayerSounds, TonesBecomeSinesOfTheirFrequencyWithoutClicks)
{
    const int rate = 22050;
    const std::vector<int16_t> pcm = platform::RenderTones({{1000, 100}, {0, 10}, {2000, 50}}, rate);
    // The sample count is rate * ms / 1000, rounded down for each tone: 10 ms is 220.5 and gives
    // 220, 50 ms is 1102.5 and gives 1102. The checks below index into the buffer, so a wrong size
    // stops the test here.
    ASSERT_EQ(pcm.size(), 2205u + 220u + 1102u);
    // About 100 periods of 1000 Hz in the first 100 ms, 100 of 2000 Hz in the last 50 ms.
    EXPECT_NEAR(ZeroCrossings(pcm, 0, 2205), 200, 3);
    // The second beep starts at 2205 + 220 = 2425. The tolerance of 3 leaves room for the
    // crossings at the edges.
    EXPECT_NEAR(ZeroCrossings(pcm, 2425, pcm.size()), 200, 3);
    // The pause is silent, and each beep starts and ends at rest.
    for (size_t i = 2205; i < 2425; ++i)
        ASSERT_EQ(pcm[i], 0);
    EXPECT_EQ(pcm.front(), 0);
    // 2204 is the last sample of the first beep; a value this close to zero means the tone has
    // faded out instead of being cut off.
    EXPECT_LE(std::abs(pcm[2204]), 50);
    int16_t loudest = 0;
    for (int16_t sample : pcm)
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    // Guards against a rendering so quiet that the checks for silence would pass anyway.
    EXPECT_GT(loudest, 4000);
    // Nothing to render: no samples; a frequency above what the rate carries is silence.
    EXPECT_TRUE(platform::RenderTones({}, rate).empty());
    // At 22050 samples a second nothing above 11025 Hz can be carried. The tone keeps its 220
    // samples, so the tones after it would not shift in time.
    const std::vector<int16_t> high = platform::RenderTones({{20000, 10}}, rate);
    EXPECT_EQ(high.size(), 220u);
    EXPECT_EQ(*std::max_element(high.begin(), high.end()), 0);
}

// A sink that keeps what it is given instead of playing it. The player owns the sink, so the
// results go into a Log that belongs to the test and can be read while the player still exists.
class Recorder : public platform::IToneSink {
public:
    struct Log {
        // Guards samples and opens, which the sink writes and the test reads, possibly on
        // different threads.
        std::mutex mutex;
        std::vector<int16_t> samples;
        int opens = 0;
    };
    Recorder(Log& log, bool works) : m_log(log), m_works(works) {}
    bool Open(int rate, QString& error) override
    {
        std::lock_guard lock(m_log.mutex);
        ++m_log.opens;
        EXPECT_EQ(rate, platform::CTonePlayer::kSampleRate);
        if (!m_works)
            error = QStringLiteral("nothing to play on");
        return m_works;
    }
    bool Write(const std::vector<int16_t>& samples) override
    {
        std::lock_guard lock(m_log.mutex);
        // Appends, so the result does not depend on how the player splits the tones into writes.
        m_log.samples.insert(m_log.samples.end(), samples.begin(), samples.end());
        return true;
    }
    void Close() override {}

private:
    Log& m_log;
    bool m_works;
};

TEST(TonePlayer, QueuedTonesPlayInOrderOnOneOpenStream)
{
    // Declared before the player and so destroyed after it, because the sink holds a reference to
    // it.
    Recorder::Log log;
    platform::CTonePlayer player(std::make_unique<Recorder>(log, true));
    for (const Tone& tone : platform::FinishSoundTones(2))
        player.Beep(tone.frequency, tone.milliseconds);
    player.WaitUntilDone();
    std::lock_guard lock(log.mutex);
    // Twenty separate Beep calls must give the same samples as rendering the whole list at once,
    // with nothing added, lost or reordered between them.
    EXPECT_EQ(log.samples, platform::RenderTones(platform::FinishSoundTones(2), platform::CTonePlayer::kSampleRate));
    EXPECT_EQ(log.opens, 1);
    EXPECT_FALSE(player.IsDeviceMissing());
}

TEST(TonePlayer, MissingDeviceIsReportedOnceAndLaterTonesAreDropped)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // The application object gives processEvents below a queue to work on. It keeps references to
    // argc and argv, so these are locals that outlive it.
    QCoreApplication app(argc, argv);
    struct Row {
        const char* name;
        // A factory rather than a sink, because each row needs a new one to hand over to its
        // player.
        std::function<std::unique_ptr<platform::IToneSink>(Recorder::Log&)> sink;
    };
    const Row rows[] = {
        {"a sink that cannot open", [](Recorder::Log& log) { return std::make_unique<Recorder>(log, false); }},
        // The sound system with a device nobody has.
        {"a device that does not exist",
         [](Recorder::Log&) { return platform::MakeSystemToneSink("no-such-sound-device-in-the-test"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder::Log log;
        platform::CTonePlayer player(row.sink(log));
        QStringList reports;
        QObject::connect(&player, &platform::CTonePlayer::deviceMissing,
                         [&](const QString& reason) { reports << reason; });
        player.Beep(500, 100);
        player.WaitUntilDone();
        // The first beep has already found the device missing. This second batch must neither
        // reach the sink nor cause another report.
        player.Play(platform::FinishSoundTones(1));
        player.WaitUntilDone();
        // Lets a report queued for this thread arrive before the reports are counted.
        QCoreApplication::processEvents();
        EXPECT_TRUE(player.IsDeviceMissing());
        // Stops here when the count is wrong, because front() needs an element.
        ASSERT_EQ(reports.size(), 1);
        EXPECT_FALSE(reports.front().isEmpty());
        std::lock_guard lock(log.mutex);
        EXPECT_TRUE(log.samples.empty());
    }
}

} // namespace
