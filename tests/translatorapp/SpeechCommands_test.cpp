// Tests of the main frame's speech commands: which text is read, the pane's
// selection and read-only state while it is read, and the update rules.
#include "SpeechCommands.h"

#include "CodePage.h"
#include "SpeechFakeVoice.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A text pane on a QTextEdit (plain text, one character per position).
class EditPane : public ISpeechPane {
public:
    QTextEdit edit;
    void GetSel(long& s, long& e) const override
    {
        // selectionStart is the smaller position whichever way the selection was made; with no
        // selection both values are the caret position.
        QTextCursor c = edit.textCursor();
        s = c.selectionStart();
        e = c.selectionEnd();
    }
    void SetSel(long s, long e) override
    {
        // textCursor returns a copy, so nothing changes in the widget until setTextCursor. The
        // first setPosition moves anchor and caret to s, the second moves only the caret and so
        // stretches the selection to e.
        QTextCursor c = edit.textCursor();
        c.setPosition(int(s));
        c.setPosition(int(e), QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
    }
    long GetTextLength() const override { return edit.toPlainText().size(); }
    std::string GetTextRange(long s, long e) const override
    {
        // A negative e means up to the end of the text. On the fixture's text the range 9 to 13
        // takes four characters from position 9, "Trzy".
        QString text = edit.toPlainText();
        QString part = e < 0 ? text.mid(int(s)) : text.mid(int(s), int(e - s));
        return platform::FromUtf8(part.toStdString());
    }
    void SetReadOnly(bool readOnly) override { edit.setReadOnly(readOnly); }
};

// Keeps the last state the commands reported, so a test can see both that speaking was announced
// and that it was withdrawn.
struct DocFrame : ISpeechDocFrame {
    bool speaking = false;
    void SetSpeaking(bool s) override { speaking = s; }
};

class SpeechCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move, because the speech object owns the voice from
        // Init on. The tests reach the voice only through this pointer and must not delete it.
        auto v = std::make_unique<FakeSpeechVoice>();
        voice = v.get();
        speech.Init(nullptr, std::move(v));
        pane.edit.setPlainText(QString::fromUtf8("One two. Trzy cztery."));
        // The last value marks the pane as Polish or not. With false the commands treat it as the
        // English pane, although half of its text is Polish.
        view = {&frame, &pane, false};
    }
    // The application comes before the first widget member.
    struct AppFirst {
        // Members are built in the order they are declared, and a QTextEdit cannot be constructed
        // without a QApplication, so this one has to stay above the pane.
        AppFirst() { TestApp(); }
    } app;
    CSpeech speech;
    FakeSpeechVoice* voice = nullptr;
    EditPane pane;
    DocFrame frame;
    SpeechActiveView view;
    // Refers to the speech object above, which therefore has to be declared first and is destroyed
    // last.
    CSpeechCommands commands{speech};
};

// An empty selection reads from the caret to the end, a real one reads just the selected text, and
// the from-start command reads everything whatever is selected. Each row then follows one reading
// through highlight and stop.
TEST_F(SpeechCommandsTest, StartReadsFromCaretOrSelection)
{
    struct Row {
        const char* name;
        long s, e;
        bool fromStart;
        std::u16string text;
        long start;
    } rows[] = {
        {"caret in the middle", 4, 4, false, u"two. Trzy cztery.", 4},
        {"selection", 9, 13, false, u"Trzy", 9},
        {"from start ignores selection", 9, 13, true, u"One two. Trzy cztery.", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pane.SetSel(row.s, row.e);
        // The voice is shared by the rows; without this the second row would also find the text
        // spoken in the first.
        voice->calls.clear();
        if (row.fromStart)
            commands.OnSpeechFromStart(view);
        else
            commands.OnSpeechStart(view);
        EXPECT_EQ(voice->Spoken(), std::vector<std::u16string>{row.text});
        EXPECT_EQ(commands.SpeechStart(), row.start);
        EXPECT_EQ(commands.SpeechPane(), &pane);
        EXPECT_TRUE(frame.speaking);
        EXPECT_TRUE(pane.edit.isReadOnly());
        // The first word spoken is highlighted where the reading began.
        commands.HighlightSpokenWord(0, 3);
        long s, e;
        pane.GetSel(s, e);
        EXPECT_EQ(s, row.start);
        EXPECT_EQ(e, row.start + 3);
        // Stopping brings back the user's selection, not the last highlight: the third row goes
        // from 0 to 3 back to 9 to 13.
        commands.StopSpeaking();
        pane.GetSel(s, e);
        EXPECT_EQ(s, row.s);
        EXPECT_EQ(e, row.e);
        EXPECT_FALSE(pane.edit.isReadOnly());
        EXPECT_FALSE(frame.speaking);
        EXPECT_EQ(commands.SpeechPane(), nullptr);
        EXPECT_TRUE(speech.IsStopped());
    }
}

// Positions of words are only valid while the text stays as it was when reading began, so each
// highlight has to make the pane read-only again if it was opened in between.
TEST_F(SpeechCommandsTest, PaneStaysReadOnlyAfterHighlight)
{
    pane.SetSel(0, 0);
    commands.OnSpeechStart(view);
    pane.edit.setReadOnly(false);  // as if something made it writable
    commands.HighlightSpokenWord(4, 7);
    EXPECT_TRUE(pane.edit.isReadOnly());
    QString before = pane.edit.toPlainText();
    pane.edit.setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    // sendEvent delivers the key before it returns, so the text can be compared at once without
    // running an event loop.
    QCoreApplication::sendEvent(&pane.edit, &key);
    EXPECT_EQ(pane.edit.toPlainText(), before);
}

TEST_F(SpeechCommandsTest, StartWithoutSourcePaneDoesNothing)
{
    voice->calls.clear();
    commands.OnSpeechStart({&frame, nullptr, false});
    EXPECT_TRUE(voice->Spoken().empty());
    EXPECT_TRUE(speech.IsStopped());
    EXPECT_FALSE(frame.speaking);
}

TEST_F(SpeechCommandsTest, EndOfTextThroughSpeechObjectStopsReading)
{
    // The voice's callback finds the commands through this static pointer. It is cleared again
    // below because the commands object dies with the test.
    CSpeech::SetMainFrame(&commands);
    pane.SetSel(2, 2);
    commands.OnSpeechStart(view);
    // A word boundary carries offset and length. Reading began at 2, so offset 2 with length 3
    // highlights 4 to 7, the word "two"; the end event then stops the reading and puts the caret
    // back at 2.
    voice->events = {{platform::SPEI_WORD_BOUNDARY, {2, 3}}, {platform::SPEI_END_INPUT_STREAM, {}}};
    voice->callback();
    CSpeech::SetMainFrame(nullptr);
    long s, e;
    pane.GetSel(s, e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 2);
    EXPECT_TRUE(speech.IsStopped());
    EXPECT_FALSE(pane.edit.isReadOnly());
}

TEST_F(SpeechCommandsTest, UpdateRules)
{
    enum Speech { Stopped, Speaking, Paused };
    // Columns after the state are the inputs, the last two the expected result. Starting needs a
    // stopped voice, no translation in progress, a document frame and a pane that is English or
    // explicitly allowed. Pausing during a translation is open only when speaking on translate is
    // on.
    struct Row {
        const char* name;
        unsigned id;
        Speech state;
        bool busy, polish, allowOther, speakOnTranslate, docFrame;
        bool enabled, checked;
    } rows[] = {
        {"start: English pane", ID_SPEECH_START, Stopped, false, false, false, false, true, true, false},
        {"start: Polish pane not allowed", ID_SPEECH_START, Stopped, false, true, false, false, true, false, false},
        {"from start: Polish pane allowed", ID_SPEECH_FROM_START, Stopped, false, true, true, false, true, true, false},
        {"start: busy", ID_SPEECH_START, Stopped, true, false, false, false, true, false, false},
        {"start: speaking", ID_SPEECH_START, Speaking, false, false, false, false, true, false, false},
        {"start: no document frame", ID_SPEECH_START, Stopped, false, false, false, false, false, false, false},
        {"stop: speaking", ID_SPEECH_STOP, Speaking, false, false, false, false, true, true, false},
        {"stop: stopped", ID_SPEECH_STOP, Stopped, false, false, false, false, true, false, false},
        {"stop: busy", ID_SPEECH_STOP, Speaking, true, false, false, false, true, false, false},
        {"pause: paused is checked", ID_SPEECH_PAUSE, Paused, false, false, false, false, true, true, true},
        {"pause: busy", ID_SPEECH_PAUSE, Speaking, true, false, false, false, true, false, false},
        {"pause: busy, speak on translate", ID_SPEECH_PAUSE, Speaking, true, false, false, true, true, true, false},
        {"options: stopped", ID_SPEECH_OPTIONS, Stopped, false, false, false, false, false, true, false},
        {"options: speaking", ID_SPEECH_OPTIONS, Speaking, false, false, false, false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Brings the shared speech object to a known state before each row. Pausing works only on
        // running speech, so the paused state is reached by speaking first.
        speech.Stop();
        if (row.state != Stopped)
            speech.Speak(u"x");
        if (row.state == Paused)
            speech.TogglePause();
        SpeechActiveView v{row.docFrame ? &frame : nullptr, &pane, row.polish};
        SpeechCommandUI ui = commands.UpdateCommand(row.id, v, {row.busy, row.allowOther, row.speakOnTranslate});
        EXPECT_EQ(ui.enabled, row.enabled);
        EXPECT_EQ(ui.checked, row.checked);
    }
}

TEST_F(SpeechCommandsTest, EverythingDisabledWithoutSpeechAndEmptyPane)
{
    CSpeech none;
    // A null voice makes the object unavailable, which has to disable the commands even though the
    // view has a frame and a pane with text.
    none.Init(nullptr, nullptr);
    CSpeechCommands off(none);
    for (unsigned id : {ID_SPEECH_START, ID_SPEECH_FROM_START, ID_SPEECH_PAUSE, ID_SPEECH_STOP, ID_SPEECH_OPTIONS})
        EXPECT_FALSE(off.UpdateCommand(id, view, {}).enabled) << id;
    off.StopSpeaking();  // only clears the frame's state
    pane.edit.clear();
    // Speech is available and stopped and the frame is there, so the empty pane is what disables
    // the command.
    EXPECT_FALSE(commands.UpdateCommand(ID_SPEECH_START, view, {}).enabled);
}

TEST_F(SpeechCommandsTest, SpeakTextForSingleWords)
{
    voice->calls.clear();
    // The word goes in as program code page bytes and must reach the voice as UTF-16; the Polish
    // letters would show a missing conversion.
    commands.SpeakText(platform::FromUtf8("żółw"), true);
    EXPECT_EQ(voice->Spoken(), std::vector<std::u16string>{u"żółw"});
    commands.SpeakText("cat", false);  // speaking: dropped
    EXPECT_FALSE(speech.IsStopped());
    // The flag matters only while something is being spoken: true stops it, false leaves it
    // running. In neither case is the new word spoken, so the count below stays at one.
    commands.SpeakText("cat", true);  // speaking: stops
    EXPECT_TRUE(speech.IsStopped());
    EXPECT_EQ(voice->Spoken().size(), 1u);
}

}  // namespace
