// Tests of the speech engine stand-in: the wave-format table, the audio
// output object and, when espeak-ng is built in, voices, events and WAV output.
#include "SpeechEngine.h"

#include "fixtures/xplook/QtTestApp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each row is checked in both directions, so a number and its format must lead back to each other.
TEST(SpeechWaveFormat, TableMapsStreamNumbers)
{
    // The rows fit runs of four numbers per sample rate starting at 4: 8 bit mono, 8 bit stereo,
    // 16 bit mono, 16 bit stereo. For 22, 22 - 4 = 18 is four full runs and a remainder of 2,
    // which is 16 bit mono at the fifth rate.
    struct Row {
        const char* name;
        int number;
        WaveFormat format;
    } rows[] = {
        {"first 8k 8 bit mono", 4, {8000, 8, 1}},
        {"8k 8 bit stereo", 5, {8000, 8, 2}},
        {"8k 16 bit mono", 6, {8000, 16, 1}},
        {"11k 8 bit mono", 8, {11025, 8, 1}},
        {"22k 16 bit mono", 22, {22050, 16, 1}},
        {"44k 16 bit stereo", 35, {44100, 16, 2}},
        {"last 48k 16 bit stereo", 39, {48000, 16, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WaveFormat f = WaveFormatOfStreamFormat(row.number);
        EXPECT_EQ(f.samplesPerSec, row.format.samplesPerSec);
        EXPECT_EQ(f.bitsPerSample, row.format.bitsPerSample);
        EXPECT_EQ(f.channels, row.format.channels);
        EXPECT_EQ(StreamFormatOfWaveFormat(f), row.number);
    }
}

TEST(SpeechWaveFormat, NumbersOutsideTableAreInvalid)
{
    // 3 and 40 are the direct neighbours of the valid range 4 to 39, so an off-by-one at either
    // end shows here.
    for (int n : {-1, 0, 3, 40, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(WaveFormatOfStreamFormat(n).Valid());
        // A new object for each number: Format() giving 0 shows that the refused number was not
        // stored.
        CSpeechAudioOut out;
        EXPECT_EQ(out.SetFormat(n), E_INVALIDARG);
        EXPECT_EQ(out.Format(), 0);
    }
    // A format missing from the table, here 24 bits, gives -1 and not 0.
    EXPECT_EQ(StreamFormatOfWaveFormat({44100, 24, 2}), -1);
}

// Word events as (position, length) pairs in order of arrival, and the number of streams that have
// ended.
struct Seen {
    std::vector<std::pair<int, int>> words;
    int ends = 0;
};

// Collects the events of `voice` until `ends` end-of-stream events arrived.
bool WaitForEnds(CSpeechVoice& voice, Seen& seen, int ends)
{
    QElapsedTimer clock;
    clock.start();
    // Speech runs asynchronously, so the loop keeps the event loop turning while it waits. The 30
    // second limit turns a lost end event into a failed test instead of a hang.
    while (seen.ends < ends && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        int id;
        // Empties the queue on each pass, since several events may have come in during one
        // processEvents call.
        while (voice.GetEvent(id)) {
            if (id == SPEI_END_INPUT_STREAM)
                ++seen.ends;
            else if (id == SPEI_WORD_BOUNDARY) {
                // GetEvent hands over only an id. The word's place comes from the status, which is
                // read before the next event is taken.
                SpeechVoiceStatus st;
                voice.GetStatus(st);
                seen.words.push_back({st.inputWordPos, st.inputWordLen});
            }
        }
    }
    // One pass can take in more ends than were asked for, hence not an equality.
    return seen.ends >= ends;
}

class EspeakVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // Skipping in SetUp keeps the test body from running, so the tests can use voice without a
        // null check.
        if (!SpeechEngineBuiltIn())
            GTEST_SKIP() << "no speech engine built in";
        voice = CreateSpeechVoice();
        ASSERT_NE(voice, nullptr);
        ASSERT_TRUE(dir.isValid());
        out.SetFilePath(dir.filePath("out.wav"));
    }
    std::unique_ptr<CSpeechVoice> voice;
    QTemporaryDir dir;
    CSpeechAudioOut out;
};

TEST_F(EspeakVoiceTest, OffersEnglishAndPolishAndChecksRanges)
{
    auto voices = voice->Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].id, "en");
    EXPECT_EQ(voices[1].id, "pl");
    // An unknown id is refused, and the calls below probe the range edges: 11 is too high a rate
    // and -10 is allowed, 101 is too high a volume and 0 is allowed.
    EXPECT_EQ(voice->SetVoice({"xx", ""}), E_INVALIDARG);
    EXPECT_EQ(voice->SetVoice(voices[1]), S_OK);
    SpeechVoiceToken current;
    voice->GetVoice(current);
    EXPECT_EQ(current.id, "pl");
    EXPECT_EQ(voice->SetRate(11), E_INVALIDARG);
    EXPECT_EQ(voice->SetRate(-10), S_OK);
    EXPECT_EQ(voice->SetVolume(101), E_INVALIDARG);
    EXPECT_EQ(voice->SetVolume(0), S_OK);
    // Starts at -1, so a 0 afterwards can only come from GetVolume.
    int v = -1;
    voice->GetVolume(v);
    EXPECT_EQ(v, 0);
}

TEST_F(EspeakVoiceTest, WritesWavInChosenFormatWithWordPositions)
{
    struct Row {
        const char* name;
        int format;
        int rate, bits, channels;
    } rows[] = {{"8k 8 bit mono", 4, 8000, 8, 1}, {"48k 16 bit stereo", 39, 48000, 16, 2}};
    // Bit n of the mask asks for event n. WaitForEnds needs both: word events to collect and end
    // events to stop.
    voice->SetInterest((1ull << SPEI_WORD_BOUNDARY) | (1ull << SPEI_END_INPUT_STREAM));
    voice->SetVoice({"pl", ""});
    // Both rows write to the same path, so the second passes only if the first file is replaced;
    // with appended data the header would still show 8000 Hz mono.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(out.SetFormat(row.format), S_OK);
        voice->SetOutput(&out, false);
        int fmt = 0;
        voice->GetOutputFormat(fmt);
        EXPECT_EQ(fmt, row.format);
        Seen seen;
        voice->Speak(u"Zażółć gęślą jaźń", SPF_ASYNC | SPF_IS_NOT_XML);
        ASSERT_TRUE(WaitForEnds(*voice, seen, 1));
        // Positions count UTF-16 units, not bytes: "Zażółć" has 6, so the next word starts at 7,
        // after the space. In UTF-8 the same word takes 10 bytes.
        std::vector<std::pair<int, int>> expected = {{0, 6}, {7, 5}, {13, 4}};
        EXPECT_EQ(seen.words, expected);

        QFile f(out.FilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray wav = f.readAll();
        // 44 bytes is the plain WAV header alone, so a larger file holds samples.
        ASSERT_GT(wav.size(), 44);
        // Reads n bytes as a little-endian number, highest byte first: 80 BB 00 00 becomes 0xBB80
        // = 48000. The cast stops bytes from 0x80 up from being sign-extended.
        auto le = [&](int at, int n) {
            unsigned v = 0;
            for (int i = n - 1; i >= 0; --i)
                v = (v << 8) | static_cast<unsigned char>(wav[at + i]);
            return v;
        };
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le(22, 2), unsigned(row.channels));
        EXPECT_EQ(le(24, 4), unsigned(row.rate));
        EXPECT_EQ(le(34, 2), unsigned(row.bits));
        // The data size in the header has to match the bytes that follow it, so it must be right
        // once the end event has arrived.
        EXPECT_EQ(le(40, 4), unsigned(wav.size() - 44));
        // The data holds whole frames: 1 byte each for 8 bit mono, 4 for 16 bit stereo.
        EXPECT_EQ((wav.size() - 44) % (row.channels * row.bits / 8), 0);
    }
}

TEST_F(EspeakVoiceTest, PurgeDropsQueuedAndPausedSpeech)
{
    out.SetFormat(6);
    voice->SetOutput(&out, false);
    // Pausing first holds both texts back, so the purge meets speech that is still waiting.
    voice->Pause();
    voice->Speak(u"one two three", SPF_ASYNC);
    voice->Speak(u"four", SPF_ASYNC);
    voice->Speak(u"", SPF_PURGEBEFORESPEAK);
    voice->Resume();
    // Only the text spoken after the purge reaches its end.
    voice->Speak(u"five", SPF_ASYNC);
    Seen seen;
    ASSERT_TRUE(WaitForEnds(*voice, seen, 1));
    // A word left over from "one two three" would add other pairs, such as {0, 3}. No interest
    // mask is set in this test, so both kinds of event must arrive by default.
    std::vector<std::pair<int, int>> expected = {{0, 4}};
    EXPECT_EQ(seen.words, expected);
}

TEST_F(EspeakVoiceTest, DefaultOutputDeliversWordEvents)
{
    // Played on the audio device, or silently when there is none.
    voice->SetInterest((1ull << SPEI_WORD_BOUNDARY) | (1ull << SPEI_END_INPUT_STREAM));
    // SetOutput is not called here, so the speech goes to the voice's default output and not to
    // the fixture's file.
    voice->Speak(u"one", SPF_ASYNC | SPF_IS_NOT_XML);
    Seen seen;
    ASSERT_TRUE(WaitForEnds(*voice, seen, 1));
    std::vector<std::pair<int, int>> expected = {{0, 3}};
    EXPECT_EQ(seen.words, expected);
}

}  // namespace
