// Tests of the speech object (start-up, speak/pause/stop, voice and value
// changes, the event callback) and of the speech options dialog.
#include "Speech.h"

#include "SpeechFakeVoice.h"
#include "SpeechOptionsDlg.h"
#include "SpeechSettingsLink.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A speech object started on a fake voice that the test keeps looking at.
struct Started {
    CSpeech speech;
    // Owned by the speech object once Init has run; valid only as long as that object keeps the
    // voice.
    FakeSpeechVoice* voice;
    HRESULT hr;
    Started()
    {
        auto v = std::make_unique<FakeSpeechVoice>();
        voice = v.get();
        hr = speech.Init(nullptr, std::move(v));
    }
};

TEST(Speech, WithoutEngineIsUnavailableAndDoesNothing)
{
    CSpeech speech;
    // A null voice must give a failure code and leave the object usable: later calls are dropped
    // or return E_FAIL, and the chosen values keep their defaults of 50, 0 and 0.
    EXPECT_TRUE(FAILED(speech.Init(nullptr, nullptr)));
    EXPECT_FALSE(speech.IsAvailable());
    EXPECT_EQ(speech.m_nChosenVolume, 50u);
    EXPECT_EQ(speech.m_nChosenRate, 0);
    EXPECT_EQ(speech.m_nChosenFormatIndex, 0);
    speech.Speak(u"text");
    EXPECT_TRUE(speech.IsStopped());
    speech.TogglePause();
    EXPECT_FALSE(speech.IsPaused());
    speech.SetVolume(10);
    speech.SetRate(5);
    EXPECT_EQ(speech.m_nChosenVolume, 50u);
    EXPECT_EQ(speech.m_nChosenRate, 0);
    // Format 4 is a number from the table, the one at index 0, so the failure comes from the
    // missing voice and not from the argument.
    EXPECT_EQ(speech.SetFormat(4), E_FAIL);
    EXPECT_EQ(speech.SetVoice({"en", ""}), E_FAIL);
}

// Start-up copies rate, volume and format from the voice twice: the engine values stay as the
// defaults to return to, the chosen ones are what the user changes later.
TEST(Speech, InitReadsEngineValuesIntoChosenOnes)
{
    Started s;
    ASSERT_EQ(s.hr, S_OK);
    EXPECT_TRUE(s.speech.IsAvailable());
    EXPECT_TRUE(s.speech.IsStopped());
    EXPECT_EQ(s.speech.m_nEngineRate, 3);
    EXPECT_EQ(s.speech.m_nEngineVolume, 80u);
    // The index is a place in the format table, not the format number. The table starts at format
    // 4, so 22 becomes 18.
    EXPECT_EQ(s.speech.m_nEngineFormatIndex, 18);  // format 22: 22 kHz 16 bit mono
    EXPECT_EQ(s.speech.m_nChosenRate, 3);
    EXPECT_EQ(s.speech.m_nChosenVolume, 80u);
    EXPECT_EQ(s.speech.m_nChosenFormatIndex, 18);
    // The mask has one bit per event id, and the shifts are done in 64 bits to match its width.
    // Events outside it are not asked for.
    EXPECT_EQ(s.voice->interest,
              (1ull << platform::SPEI_WORD_BOUNDARY) | (1ull << platform::SPEI_END_INPUT_STREAM));
    EXPECT_TRUE(bool(s.voice->callback));
    // The default voice is the current one already ("EN" vs "en"): no purge, no change.
    EXPECT_EQ(s.voice->Purges(), 0);
}

TEST(Speech, InitOnEngineOfThisProgram)
{
    TestApp();
    CSpeech speech;
    // Without a voice argument Init makes the program's own. The test holds on builds with and
    // without an engine, because both results are compared with SpeechEngineBuiltIn.
    HRESULT hr = speech.Init(nullptr);
    EXPECT_EQ(SUCCEEDED(hr), platform::SpeechEngineBuiltIn());
    EXPECT_EQ(speech.IsAvailable(), platform::SpeechEngineBuiltIn());
    if (speech.IsAvailable()) {
        EXPECT_EQ(speech.m_nEngineFormatIndex, 18);  // the synthesizer's 22 kHz 16 bit mono
        EXPECT_EQ(speech.m_nEngineRate, 0);
        EXPECT_EQ(speech.m_nEngineVolume, 100u);
        EXPECT_EQ(speech.m_nEngineVoiceIndex, 0);
    }
}

TEST(Speech, FormatTableTexts)
{
    EXPECT_STREQ(SpeechFormatText(0), "8kHz 8 Bit Mono");
    EXPECT_STREQ(SpeechFormatText(3), "8kHz 16 Bit Stereo");
    // The entries tested here fit four per sampling rate, in the order 8 bit mono, 8 bit stereo,
    // 16 bit mono, 16 bit stereo: 31 is 7 * 4 + 3, a 16 bit stereo entry.
    EXPECT_STREQ(SpeechFormatText(31), "44kHz 16 Bit Stereo");
    EXPECT_STREQ(SpeechFormatText(35), "48kHz 16 Bit Stereo");
    // One past the last index gives an empty text and not a null pointer; EXPECT_STREQ tells the
    // two apart.
    EXPECT_STREQ(SpeechFormatText(36), "");
    for (int k = 0; k < kSpeechFormatCount; ++k)
        EXPECT_TRUE(platform::WaveFormatOfStreamFormat(SpeechFormatNumber(k)).Valid()) << k;
}

TEST(Speech, SpeakPauseStopStates)
{
    Started s;
    // Drops what Init recorded, so that the first call in the list further down is the first
    // Speak.
    s.voice->calls.clear();
    s.speech.TogglePause();  // stopped: nothing to pause
    EXPECT_TRUE(s.voice->calls.empty());
    EXPECT_FALSE(s.speech.IsPaused());
    s.speech.Speak(u"first");
    EXPECT_FALSE(s.speech.IsStopped());
    s.speech.TogglePause();
    EXPECT_TRUE(s.speech.IsPaused());
    // Speaking while paused resumes the paused text and drops the new one.
    s.speech.Speak(u"second");
    EXPECT_FALSE(s.speech.IsPaused());
    EXPECT_EQ(s.voice->Spoken(), std::vector<std::u16string>{u"first"});
    EXPECT_EQ(s.voice->calls.back().what, "Resume");
    // The asynchronous flag lets Speak return before the text is finished, without which there
    // would be nothing to pause. The other flag keeps characters such as < in the text from being
    // taken for markup.
    EXPECT_EQ(s.voice->calls.front().flags, platform::SPF_ASYNC | platform::SPF_IS_NOT_XML);
    // Stopping from the paused state has to clear both states, otherwise the next Speak would
    // resume instead of starting its text. It costs one purge.
    s.speech.TogglePause();
    s.speech.Stop();
    EXPECT_TRUE(s.speech.IsStopped());
    EXPECT_FALSE(s.speech.IsPaused());
    EXPECT_EQ(s.voice->Purges(), 1);
}

// A purge cuts off current speech, so it may happen only for a real change. Ids are compared
// without regard to case, and if the current voice cannot be read the call fails before it touches
// anything.
TEST(Speech, ChoosingVoicePurgesOnlyWhenItChanges)
{
    struct Row {
        const char* name;
        platform::SpeechVoiceToken token;
        HRESULT getVoice;
        int purges;
        HRESULT result;
    } rows[] = {
        {"same voice, other case", {"en", ""}, S_OK, 0, S_OK},
        {"other voice", {"pl", ""}, S_OK, 1, S_OK},
        {"current voice unreadable", {"pl", ""}, E_FAIL, 0, E_FAIL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Started s;
        s.voice->calls.clear();
        // Set after start-up, because Init reads the current voice as well.
        s.voice->getVoiceResult = row.getVoice;
        EXPECT_EQ(s.speech.SetVoice(row.token), row.result);
        EXPECT_EQ(s.voice->Purges(), row.purges);
        // Without a purge the id must still be the upper-case "EN"; a needless SetVoice in the
        // first row would have turned it into "en".
        EXPECT_EQ(s.voice->current.id, row.purges ? row.token.id : QString("EN"));
    }
}

TEST(Speech, FailedValueChangesKeepChosenValues)
{
    Started s;
    // Init has already succeeded, so the chosen values start at the voice's 80 and 3. A refused
    // change must leave them there, as they are meant to match what the voice really uses.
    s.voice->setVolumeResult = E_FAIL;
    s.voice->setRateResult = E_FAIL;
    s.speech.SetVolume(20);
    s.speech.SetRate(-4);
    EXPECT_EQ(s.speech.m_nChosenVolume, 80u);
    EXPECT_EQ(s.speech.m_nChosenRate, 3);
    s.voice->setVolumeResult = S_OK;
    s.speech.SetVolume(20);
    EXPECT_EQ(s.speech.m_nChosenVolume, 20u);
}

TEST(Speech, SetFormatMakesAudioOutputTheVoiceOutput)
{
    Started s;
    // Format 3 lies just below the table's first number, 4. It must be refused before an output is
    // attached, hence the null check on the next line.
    EXPECT_EQ(s.speech.SetFormat(3), E_INVALIDARG);
    EXPECT_EQ(s.voice->output, nullptr);
    // The highest format number of the table, at index 35.
    EXPECT_EQ(s.speech.SetFormat(39), S_OK);
    EXPECT_EQ(s.voice->output, s.speech.AudioOut());
    EXPECT_EQ(s.speech.AudioOut()->Format(), 39);
    EXPECT_EQ(s.speech.m_nChosenFormatIndex, 18);  // the dialog records the index, not SetFormat
}

TEST(Speech, SettingsLinkReadsEngineAndWritesChosenValuesOnly)
{
    Started s;
    s.voice->calls.clear();
    CSpeechSettingsAdapter link(s.speech);
    EXPECT_EQ(link.GetEngineRate(), 3);
    EXPECT_EQ(link.GetEngineVolume(), 80);
    EXPECT_EQ(link.GetEngineFormatIndex(), 18);
    // The order is format index, rate, voice index, volume. Four plain ints are easily swapped, so
    // the values all differ.
    link.SetChosen(2, -5, 1, 40);
    EXPECT_EQ(link.GetChosenFormatIndex(), 2);
    EXPECT_EQ(link.GetChosenRate(), -5);
    EXPECT_EQ(link.GetChosenVoiceIndex(), 1);
    EXPECT_EQ(link.GetChosenVolume(), 40);
    EXPECT_EQ(link.GetEngineRate(), 3);
    // Loading values does not hand them to the voice.
    EXPECT_TRUE(s.voice->calls.empty());
    EXPECT_EQ(s.voice->rate, 3);
}

// A deferred start makes the voice on the first call that needs it, once;
// stopping or pausing speech that never started opens nothing.
TEST(Speech, DeferredStartMakesTheVoiceOnFirstUse)
{
    struct Row {
        const char* name;
        std::function<void(CSpeech&)> use;
        // Whether this call has to create the voice. Stopping or pausing has no effect on speech
        // that never began, so these two must not open the audio device.
        bool starts;
    };
    const Row rows[] = {
        {"stop", [](CSpeech& s) { s.Stop(); }, false},
        {"pause", [](CSpeech& s) { s.TogglePause(); }, false},
        {"speak", [](CSpeech& s) { s.Speak(u"hello"); }, true},
        {"volume", [](CSpeech& s) { s.SetVolume(30); }, true},
        {"format", [](CSpeech& s) { s.SetFormat(22); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSpeech speech;
        int made = 0, started = 0;
        FakeSpeechVoice* voice = nullptr;
        // The first function makes the voice, the last is told when the start has been tried. Both
        // capture locals by reference, so they may be called only while this row is running.
        speech.InitLater(
            [&] {
                ++made;
                auto v = std::make_unique<FakeSpeechVoice>();
                // Kept before ownership leaves the lambda; it stays null in rows that start
                // nothing.
                voice = v.get();
                return v;
            },
            true, [&] { ++started; });
        // Before the first use the object reports itself available though no voice exists yet, so
        // availability must not be read as proof of a voice.
        EXPECT_TRUE(speech.IsAvailable());
        EXPECT_FALSE(speech.IsStarted());
        row.use(speech);
        EXPECT_EQ(made, row.starts ? 1 : 0);
        EXPECT_EQ(started, made);
        if (!row.starts)
            continue;
        EXPECT_TRUE(speech.IsStarted());
        EXPECT_EQ(speech.m_nEngineRate, 3); // the engine's values are known now
        // The second use must go to the voice already made; neither function may run again.
        row.use(speech);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(started, 1);
        // The text that triggered the start is not lost, and a second text is passed on while the
        // first is still being spoken, since only the paused state drops it.
        if (std::string(row.name) == "speak")
            EXPECT_EQ(voice->Spoken(), (std::vector<std::u16string>{u"hello", u"hello"}));
    }
}

// A voice that cannot be made leaves the object unavailable after its first
// use; the start is reported all the same.
TEST(Speech, DeferredStartWithoutEngineBecomesUnavailable)
{
    CSpeech speech;
    int started = 0;
    // The return type is spelled out because a bare nullptr would not convert to what the maker
    // has to return.
    speech.InitLater([] { return std::unique_ptr<platform::CSpeechVoice>(); }, true, [&] { ++started; });
    EXPECT_TRUE(speech.IsAvailable());
    speech.Speak(u"hello");
    EXPECT_FALSE(speech.IsAvailable());
    EXPECT_TRUE(speech.IsStopped());
    EXPECT_EQ(started, 1);
    // A failed start is final: asking again returns false, and the start is not reported a second
    // time.
    EXPECT_FALSE(speech.Start());
    EXPECT_EQ(started, 1);
}

// Does for the speech object what a main frame has to do: the end event only calls StopSpeaking,
// and it is this target that then stops the speech.
struct RecordingFrame : ISpeechEventTarget {
    std::vector<std::pair<int, int>> highlights;
    int stops = 0;
    // Must be set before events arrive, because StopSpeaking uses it without a check.
    CSpeech* speech = nullptr;
    void StopSpeaking() override
    {
        ++stops;
        speech->Stop();
    }
    void HighlightSpokenWord(int start, int end) override { highlights.push_back({start, end}); }
};

TEST(Speech, EventsReachMainFrame)
{
    Started s;
    RecordingFrame frame;
    frame.speech = &s.speech;
    // Both static pointers refer to locals of this test and are cleared as soon as the callback
    // has run.
    CSpeech::SetApplicationSpeech(&s.speech);
    s.speech.Speak(u"abc defgh");
    // The event with id 1 is neither a word boundary nor the end of the stream and must pass
    // without effect. The queue is filled again below because the first callback empties it.
    s.voice->events = {{platform::SPEI_WORD_BOUNDARY, {0, 3}}, {1, {}}, {platform::SPEI_WORD_BOUNDARY, {4, 5}},
                       {platform::SPEI_END_INPUT_STREAM, {}}};
    // No main frame yet: events are drained and ignored.
    s.voice->callback();
    EXPECT_TRUE(s.voice->events.empty());
    // Even the end event was ignored: with no target, nobody calls Stop.
    EXPECT_FALSE(s.speech.IsStopped());

    s.voice->events = {{platform::SPEI_WORD_BOUNDARY, {0, 3}}, {1, {}}, {platform::SPEI_WORD_BOUNDARY, {4, 5}},
                       {platform::SPEI_END_INPUT_STREAM, {}}};
    CSpeech::SetMainFrame(&frame);
    s.voice->callback();
    CSpeech::SetMainFrame(nullptr);
    CSpeech::SetApplicationSpeech(nullptr);
    // An event gives offset and length, the frame gets start and end, so offset 4 with length 5
    // arrives as 4 to 9.
    std::vector<std::pair<int, int>> expected = {{0, 3}, {4, 9}};
    EXPECT_EQ(frame.highlights, expected);
    EXPECT_EQ(frame.stops, 1);
    EXPECT_TRUE(s.speech.IsStopped());
}

class SpeechOptionsDlgTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST_F(SpeechOptionsDlgTest, ShowsChosenValues)
{
    Started s;
    // Written straight into the fields, so the voice still has its own 80. The dialog must show
    // these values and not the engine's.
    s.speech.m_nChosenVolume = 30;
    s.speech.m_nChosenRate = -2;
    s.speech.m_nChosenFormatIndex = 5;
    s.speech.m_nChosenVoiceIndex = 1;
    s.voice->calls.clear();
    CSpeechOptionsDlg dlg(s.speech);
    EXPECT_EQ(dlg.windowTitle(), "Opcje syntezy");
    EXPECT_EQ(dlg.m_comboFormat->count(), 36);
    EXPECT_EQ(dlg.m_comboFormat->currentIndex(), 5);
    // Each entry carries its format number as item data, here 39 for index 35.
    EXPECT_EQ(dlg.m_comboFormat->itemData(35).toInt(), 39);
    EXPECT_EQ(dlg.m_comboVoice->count(), 2);
    EXPECT_EQ(dlg.m_comboVoice->currentIndex(), 1);
    // The volume slider is upside down, with full volume at its minimum: it shows 100 - 30 = 70.
    EXPECT_EQ(dlg.m_sliderVolume->value(), 70);
    EXPECT_EQ(dlg.m_sliderRate->value(), -2);
    EXPECT_EQ(dlg.m_editSample->text(), "She was surprised to see such a strange shell on the sea shore.");
    // Opening the dialog puts nothing into force.
    EXPECT_TRUE(s.voice->calls.empty());
    EXPECT_EQ(s.voice->volume, 80);
}

TEST_F(SpeechOptionsDlgTest, WithoutVoiceTheVoiceListIsEmpty)
{
    CSpeech speech;
    speech.Init(nullptr, nullptr);
    CSpeechOptionsDlg dlg(speech);
    EXPECT_EQ(dlg.m_comboVoice->count(), 0);
    dlg.OnTest();  // does nothing
    EXPECT_TRUE(speech.IsStopped());
}

TEST_F(SpeechOptionsDlgTest, VolumeSliderEndsAndRate)
{
    Started s;
    CSpeechOptionsDlg dlg(s.speech);
    // Moving a slider takes effect at once, without a confirming button. Position 0 gives volume
    // 100, and position 100 gives 0.
    dlg.m_sliderVolume->setValue(dlg.m_sliderVolume->minimum());  // top
    EXPECT_EQ(s.voice->volume, 100);
    EXPECT_EQ(s.speech.m_nChosenVolume, 100u);
    dlg.m_sliderVolume->setValue(dlg.m_sliderVolume->maximum());  // bottom
    EXPECT_EQ(s.speech.m_nChosenVolume, 0u);
    dlg.m_sliderRate->setValue(-10);
    EXPECT_EQ(s.speech.m_nChosenRate, -10);
}

TEST(SpeechOptionsScroll, PositionForEachCode)
{
    using D = CSpeechOptionsDlg;
    struct Row {
        const char* name;
        int code, position, expected;
    } rows[] = {
        {"line up", D::SB_LINEUP, 5, 4},
        {"line up at minimum", D::SB_LINEUP, 0, 0},
        {"line down", D::SB_LINEDOWN, 5, 6},
        {"line down at maximum", D::SB_LINEDOWN, 100, 100},
        {"page up", D::SB_PAGEUP, 50, 40},
        {"page up past minimum", D::SB_PAGEUP, 4, 0},
        {"page up at minimum", D::SB_PAGEUP, 0, 0},
        {"page down past maximum", D::SB_PAGEDOWN, 95, 100},
        {"page down", D::SB_PAGEDOWN, 50, 60},
        {"top", D::SB_TOP, 50, 0},
        {"bottom", D::SB_BOTTOM, 50, 100},
        {"thumb position", D::SB_THUMBPOSITION, 50, 33},
        {"thumb track", D::SB_THUMBTRACK, 50, 33},
        {"end scroll keeps", 8, 50, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Range 0 to 100, page 10, thumb at 33. Steps are clamped: a page up from 4 would give -6
        // and ends at 0, a page down from 95 would give 105 and ends at 100. The thumb position
        // counts only for the two thumb codes.
        EXPECT_EQ(D::ScrollPosition(row.code, row.position, 0, 100, 10, 33), row.expected);
    }
}

TEST_F(SpeechOptionsDlgTest, ScrollNotificationsSetRateAndVolume)
{
    Started s;
    CSpeechOptionsDlg dlg(s.speech);
    dlg.OnVScroll(CSpeechOptionsDlg::SB_TOP, 0);
    EXPECT_EQ(s.speech.m_nChosenVolume, 100u);
    // One line down moves the slider from 0 to 1, which is volume 99 on the inverted scale.
    dlg.OnVScroll(CSpeechOptionsDlg::SB_LINEDOWN, 0);
    EXPECT_EQ(s.speech.m_nChosenVolume, 99u);
    // The rate starts at the engine's 3 and a page is 2, so it becomes 5.
    dlg.OnHScroll(CSpeechOptionsDlg::SB_PAGEDOWN, 0);
    EXPECT_EQ(s.speech.m_nChosenRate, 5);
    dlg.OnHScroll(CSpeechOptionsDlg::SB_BOTTOM, 0);
    EXPECT_EQ(s.speech.m_nChosenRate, 10);
}

TEST_F(SpeechOptionsDlgTest, SelectionsPutFormatAndVoiceIntoForce)
{
    Started s;
    CSpeechOptionsDlg dlg(s.speech);
    // The combo starts at index 18, so this is a real change and its handler runs; Qt emits no
    // index change for the index already selected.
    dlg.m_comboFormat->setCurrentIndex(0);
    EXPECT_EQ(s.speech.AudioOut()->Format(), 4);
    EXPECT_EQ(s.speech.m_nChosenFormatIndex, 0);
    dlg.m_comboVoice->setCurrentIndex(1);
    EXPECT_EQ(s.voice->current.id, "pl");
    EXPECT_EQ(s.speech.m_nChosenVoiceIndex, 1);
}

TEST_F(SpeechOptionsDlgTest, DefaultsRestoreEngineValuesAndFirstVoice)
{
    Started s;
    CSpeechOptionsDlg dlg(s.speech);
    // Each control is first moved away from its default, so a value that OnDefaults forgets would
    // show.
    dlg.m_sliderRate->setValue(7);
    dlg.m_sliderVolume->setValue(90);
    dlg.m_comboFormat->setCurrentIndex(2);
    dlg.m_comboVoice->setCurrentIndex(1);
    dlg.OnDefaults();
    EXPECT_EQ(dlg.m_sliderRate->value(), 3);
    // The engine's volume 80 on the inverted slider, 100 - 80.
    EXPECT_EQ(dlg.m_sliderVolume->value(), 20);
    EXPECT_EQ(dlg.m_comboFormat->currentIndex(), 18);
    EXPECT_EQ(dlg.m_comboVoice->currentIndex(), 0);
    EXPECT_EQ(s.speech.m_nChosenRate, 3);
    EXPECT_EQ(s.speech.m_nChosenVolume, 80u);
    EXPECT_EQ(s.speech.m_nChosenFormatIndex, 18);
    EXPECT_EQ(s.speech.m_nChosenVoiceIndex, 0);
    EXPECT_EQ(s.speech.AudioOut()->Format(), 22);
    // The id now has the list's spelling, which shows that the first listed voice was really set
    // after "pl".
    EXPECT_EQ(s.voice->current.id, "en");
}

TEST_F(SpeechOptionsDlgTest, TestSpeaksWhenStoppedAndStopsWhenSpeaking)
{
    Started s;
    CSpeechOptionsDlg dlg(s.speech);
    dlg.m_editSample->setText(QString::fromUtf8("Zażółć"));
    {
        // With signals blocked the new index is shown but not applied, so the format checked below
        // can come only from OnTest. The blocker ends with this scope, before the call.
        QSignalBlocker block(dlg.m_comboFormat);
        dlg.m_comboFormat->setCurrentIndex(1);
    }
    dlg.OnTest();
    EXPECT_EQ(s.speech.AudioOut()->Format(), 5);
    EXPECT_EQ(s.voice->Spoken(), std::vector<std::u16string>{u"Zażółć"});
    EXPECT_FALSE(s.speech.IsStopped());
    // The same button stops running speech, and this call must not speak the sample a second time.
    dlg.OnTest();
    EXPECT_TRUE(s.speech.IsStopped());
    EXPECT_EQ(s.voice->Spoken().size(), 1u);
}

}  // namespace
