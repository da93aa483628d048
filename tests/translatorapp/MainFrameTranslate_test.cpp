// Tests of the main frame's translate commands on fake panes, frame and
// translator: which paragraphs are cut and translated, appending, continuing,
// re-translation, navigation, minimising, finish sounds and the shutdown.
#include "TranslateCommands.h"

#include "AppSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pane's text with a selection; the job writes into it through the same object.
class FakePane : public ITranslatePane, public ITranslationJobPane {
public:
    // Offsets into this text are byte positions, as in std::string. Tests assign it directly,
    // which leaves the selection as it was, so a test that depends on the selection calls SetSel
    // after setting the text.
    std::string text;
    int selStart = 0;
    int selEnd = 0;
    bool readOnly = false;

    void GetSel(int& s, int& e) const override { s = selStart; e = selEnd; }
    // Clamps like an edit control. A negative start puts the caret at the end whatever e is, and a
    // negative end means the end of the text. With "A. B." (length 5), (0, -1) selects 0 to 5,
    // (-1, -1) gives 5 and 5, and (4, 2) becomes 2 to 4.
    void SetSel(int s, int e) override
    {
        const int length = static_cast<int>(text.size());
        if (s < 0) {
            selStart = selEnd = length;
            return;
        }
        selStart = std::min(s, length);
        selEnd = e < 0 ? length : std::min(e, length);
        // Keeps selStart at or below selEnd, which ReplaceSel needs for the length it subtracts.
        if (selEnd < selStart)
            std::swap(selStart, selEnd);
    }
    int GetTextLength() const override { return static_cast<int>(text.size()); }
    // Half-open range: a negative or too large end is cut to the text length. With "A. B.", (2,
    // -1) returns " B.".
    CString GetTextRange(int s, int e) const override
    {
        const int length = static_cast<int>(text.size());
        if (e < 0 || e > length)
            e = length;
        // Must come before substr, which throws when the start lies beyond the text. Since e is at
        // most the length here, a start that passes is inside the text.
        if (s < 0 || s >= e)
            return CString();
        return CString(text.substr(s, e - s).c_str());
    }
    CString GetSelText() const override { return GetTextRange(selStart, selEnd); }
    // Leaves the caret behind the inserted text, so repeated calls append one after the other. It
    // writes even when readOnly is set; that flag is only recorded for the tests to read.
    void ReplaceSel(const CString& t) override
    {
        text.replace(selStart, selEnd - selStart, t.GetString());
        selStart = selEnd = selStart + t.GetLength();
    }
    bool IsReadOnly() const override { return readOnly; }
    void SetReadOnly(bool on) override { readOnly = on; }
    void HideSelection(bool) override {}
    void EnableEvents(bool) override {}
    void SetModify(bool) override {}
    void EmptyUndoBuffer() override {}
    void SetFocus() override {}
    // The commands and the job share one object, so whatever the job writes or selects changes the
    // same text and selection that the commands read afterwards.
    ITranslationJobPane* GetJobPane() override { return this; }
    void ApplyFormatOf(const ITranslationJobPane&) override {}
    void ApplyCharFormat(const CJobCharFormat&) override {}
};

class FakeFrame : public ITranslateDocFrame {
public:
    FakePane source;
    FakePane translation;
    // Owns the paragraphs through raw pointers; DeleteParagraphs frees them. A CParagraph pointer
    // taken by a test dangles after that call.
    CParagraphList paragraphs;
    bool englishToPolish = true;
    int mode = 0;
    bool cut = false, translated = false, someUntranslated = false, someUnreviewed = false, modified = false;

    ~FakeFrame() override { DeleteParagraphs(); }
    CParagraphList& GetParagraphs() override { return paragraphs; }
    // Drops the cut mark together with the list, because without paragraphs the source counts as
    // not yet cut. The translated, untranslated and modified flags stay as they are.
    void DeleteParagraphs() override
    {
        for (CParagraph* p : paragraphs)
            delete p;
        paragraphs.clear();
        cut = false;
    }
    ITranslatePane* GetSourcePane() override { return &source; }
    ITranslatePane* GetTranslationPane() override { return &translation; }
    bool IsEnglishToPolish() const override { return englishToPolish; }
    int GetMode() const override { return mode; }
    void SetMode(int m) override { mode = m; }
    // Recomputes someUntranslated from the paragraph states alone: one paragraph in
    // stateNotTranslated is enough, and an empty list gives false. States 0, -1, -1 after a
    // cancelled run give true. someUnreviewed is left untouched.
    void RunChecks() override
    {
        someUntranslated = false;
        for (CParagraph* p : paragraphs)
            someUntranslated = someUntranslated || p->m_state == CParagraph::stateNotTranslated;
    }
    void Repaint() override {}
    void Activate() override {}
    bool IsCut() const override { return cut; }
    void SetCut(bool on) override { cut = on; }
    bool IsTranslated() const override { return translated; }
    void SetTranslated(bool on) override { translated = on; }
    bool IsSomeUntranslated() const override { return someUntranslated; }
    void SetSomeUntranslated(bool on) override { someUntranslated = on; }
    bool IsSomeUnreviewed() const override { return someUnreviewed; }
    void SetSomeUnreviewed(bool on) override { someUnreviewed = on; }
    bool IsTranslationModified() const override { return modified; }
    void SetTranslationModified(bool on) override { modified = on; }

    // Copies the states in paragraph order so that a test can compare them with one list. The
    // tests expect 0 for a translated paragraph and -1 for one the run did not reach.
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (CParagraph* p : paragraphs)
            states.push_back(p->m_state);
        return states;
    }
};

// Cuts after every '.' or line feed; records the texts it translates.
class FakeEngine : public ITranslateEngine {
public:
    std::string cutText;
    // Where the next sentence starts. BeginCutting sets it back to 0, so the same text can be cut
    // again by a later run.
    size_t position = 0;
    // The texts in the order they arrived, added up over all runs. Tests clear it between runs to
    // see what the second one alone translated.
    std::vector<std::string> translated;
    // Counted separately so that a test can check that each begun translation was also ended.
    int begins = 0;
    int ends = 0;
    bool* cancelFlag = nullptr; // set by the first translation when given
    bool* closeFlag = nullptr;  // likewise: the user closes the window meanwhile

    BOOL BeginTranslation() override { ++begins; return TRUE; }
    void EndTranslation() override { ++ends; }
    void SetWordChoices(const std::vector<CWordChoice>&) override {}
    // Leaves the buffer unchanged, so the tests judge which paragraphs reach the engine and not
    // the wording that comes out. The text is recorded before the flags are raised: the paragraph
    // during which the user cancels or closes still counts as translated.
    void Translate(char* text, CTranslationCallback*) override
    {
        translated.emplace_back(text);
        if (cancelFlag)
            *cancelFlag = true;
        if (closeFlag)
            *closeFlag = true;
    }
    void BeginCutting(const CString& text, bool) override
    {
        cutText = text.GetString();
        position = 0;
    }
    // Returns half-open ranges that join without gaps, so the blank after a full stop belongs to
    // the next sentence. "One. Two. Three" gives 0 to 4, 4 to 9 and 9 to 15; ".\n" gives two
    // pieces of one character each.
    bool NextSentence(int& start, int& end) override
    {
        if (position >= cutText.size())
            return false;
        start = static_cast<int>(position);
        size_t stop = cutText.find_first_of(".\n", position);
        // The end of the text needs its own case: npos + 1 wraps to 0, which would send position
        // back to the start and cut the same text forever.
        stop = stop == std::string::npos ? cutText.size() : stop + 1;
        end = static_cast<int>(stop);
        position = stop;
        return true;
    }
    void ResetDomainStatistics(int) override {}
};

class FakeProgress : public ITranslateProgress {
public:
    // Points at the host's flag instead of holding a copy, so a cancel raised in the middle of a
    // run is seen at the next query. Null means not cancelled.
    bool* cancelled = nullptr;
    int progressCalls = 0;
    void SetProgress(int, int) override { ++progressCalls; }
    bool IsCancelled() const override { return cancelled && *cancelled; }
    bool IsPaused() const override { return false; }
    void RestartEstimate() override {}
    void ShowDialog(bool) override {}
};

// Stands in for the main window and the dialogs. Answers are set beforehand through the fields;
// what the commands then do is read back from the counters, the log and the beeps.
class FakeHost : public ITranslateHost {
public:
    CAppSettings settings;
    FakeFrame frame;
    FakeEngine engine;
    bool hasFrame = true;
    bool busy = false;
    bool enabled = true;
    bool cancel = false;
    bool discardAnswer = true;
    // Handed back through dontAsk together with the answer, as if the user had ticked the box in
    // the dialog.
    bool discardDontAsk = false;
    int discardDialogs = 0;
    bool yesNoAnswer = true;
    int yesNoQuestions = 0;
    bool shutdownAnswer = true;
    // Holds the actions in the order they happened. Most tests compare it as a whole, so an extra,
    // missing or misplaced action fails as well.
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> beeps;

    CAppSettings& Settings() override { return settings; }
    // Null when hasFrame is off, which is the state with no document open.
    ITranslateDocFrame* GetActiveDocFrame() override { return hasFrame ? &frame : nullptr; }
    ITranslateEngine* GetEngine(bool) override { return &engine; }
    bool IsBusy() const override { return busy; }
    void SetBusy(bool on) override { busy = on; }
    bool closing = false;
    bool IsClosing() const override { return closing; }
    // Records whether the busy mark was still set, so a test can tell a close after the
    // translation has ended from one that came too early.
    void CloseMainWindow() override { log.push_back(busy ? "close while busy" : "close"); }
    void PumpMessages() override {}
    void WaitForMessages() override {}
    bool IsMainWindowEnabled() const override { return enabled; }
    void EnableMainWindow(bool on) override { enabled = on; }
    void ActivateMainWindow() override {}
    void SetBarsForTranslation(bool) override {}
    // The caller owns the progress object, and a test cannot reach it. The link to cancel is
    // therefore made here; since the flag outlives each run, a test sets it back before
    // translating again.
    std::unique_ptr<ITranslateProgress> CreateProgress() override
    {
        auto progress = std::make_unique<FakeProgress>();
        progress->cancelled = &cancel;
        return progress;
    }
    void MinimizeForProgress(bool minimize) override { log.push_back(minimize ? "minimize" : "restore"); }
    void SetWaitCursor(bool) override {}
    ITranslationJobHost* GetJobHost() override { return nullptr; }
    void SetCurrentJob(CParagraphTranslationJob*) override {}
    bool RunDiscardChangesDialog(bool& dontAsk) override
    {
        ++discardDialogs;
        dontAsk = discardDontAsk;
        return discardAnswer;
    }
    bool AskYesNo(const CString&) override
    {
        ++yesNoQuestions;
        return yesNoAnswer;
    }
    void RunManualDialog(ITranslateDocFrame&, int index) override { log.push_back("manual " + std::to_string(index)); }
    void StartSpeaking() override { log.push_back("speak"); }
    void Beep(int frequency, int ms) override { beeps.emplace_back(frequency, ms); }
    void Sleep(int) override {}
    // Constant, so that no test result depends on chance.
    int Random() override { return 0; }
    bool RunShutdownDialog() override
    {
        log.push_back("shutdown dialog");
        return shutdownAnswer;
    }
    void SaveBothTexts() override { log.push_back("save texts"); }
    void SaveAllSettings() override { log.push_back("save settings"); }
    void ShutdownSystem() override { log.push_back("power off"); }
    std::vector<ITranslateDocFrame*> GetDocFramesFromActive() override { return {&frame}; }
    void ActivateDocFrame(ITranslateDocFrame&) override {}
};

class TranslateCommandsTest : public ::testing::Test {
protected:
    FakeHost host;
    // Built from host, so it has to be declared after it: members are constructed in the order of
    // declaration and destroyed in reverse. Each test gets a new fixture and with it new settings,
    // frame and counters.
    CTranslateCommands commands{host};
};

TEST_F(TranslateCommandsTest, WholeTextIsCutIntoOneParagraphPerSentence)
{
    // The last sentence has no full stop, which covers the end-of-text case of the cutter.
    host.frame.source.text = "One. Two. Three";
    commands.OnTranslate(true);
    ASSERT_EQ(host.frame.paragraphs.size(), 3u);
    EXPECT_EQ(host.engine.translated, (std::vector<std::string>{"One.", " Two.", " Three"}));
    // " Two." takes the source from 4 up to but not including 9, with the blank that follows
    // "One.".
    EXPECT_EQ(host.frame.paragraphs[1]->m_sourceStart, 4);
    EXPECT_EQ(host.frame.paragraphs[1]->m_sourceEnd, 9);
    EXPECT_EQ(host.frame.States(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(host.frame.translated);
    // From here on the test checks that the run has undone what it switched for its duration: busy
    // mark, disabled window and read-only source.
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.frame.source.readOnly);
    // Three paragraphs, but one begin and one end: the engine is opened once for the run and not
    // once for each paragraph.
    EXPECT_EQ(host.engine.begins, 1);
    EXPECT_EQ(host.engine.ends, 1);
}

TEST_F(TranslateCommandsTest, CommandsNeedASourcePaneAndAnIdleTranslator)
{
    host.frame.source.text = "One.";
    // False says that the command has no source pane. Text and frame are there, so nothing else
    // holds the translation back.
    commands.OnTranslate(false);
    EXPECT_TRUE(host.engine.translated.empty());
    host.busy = true;
    EXPECT_FALSE(commands.TranslateRange(0, -1, 0, false, false, true));
    // Cleared again so that the next refusal can only come from the missing frame.
    host.busy = false;
    host.hasFrame = false;
    EXPECT_FALSE(commands.TranslateRange(0, -1, 0, false, false, true));
    EXPECT_TRUE(host.engine.translated.empty());
}

TEST_F(TranslateCommandsTest, AppendingTranslatesOnlyTheNewParagraphs)
{
    // With appending on, the second run keeps the first two paragraphs and adds two for the same
    // text, which makes 4 paragraphs but only 2 new translations.
    host.settings.m_appendTranslations = 1;
    host.frame.source.text = "A. B.";
    commands.OnTranslate(true);
    ASSERT_EQ(host.frame.paragraphs.size(), 2u);
    host.engine.translated.clear();
    commands.OnTranslate(true);
    EXPECT_EQ(host.frame.paragraphs.size(), 4u);
    EXPECT_EQ(host.engine.translated.size(), 2u);
    EXPECT_EQ(host.discardDialogs, 0);
}

TEST_F(TranslateCommandsTest, ContinueTranslatesOnlyUntranslatedParagraphs)
{
    host.frame.source.text = "A. B. C.";
    host.engine.cancelFlag = &host.cancel; // cancelled after the first paragraph
    commands.OnTranslate(true);
    // Removed before continuing, because Translate raises the flag at every call and would stop
    // the second run after " B.".
    host.engine.cancelFlag = nullptr;
    EXPECT_EQ(host.frame.States(), (std::vector<int>{0, -1, -1}));
    EXPECT_TRUE(host.frame.someUntranslated);
    // The progress of the next run reads this same flag and would report a cancel at once.
    host.cancel = false;
    host.engine.translated.clear();
    commands.OnContinueTranslation(true);
    // Continuing works on the paragraphs cut by the first run, so "A." with state 0 is passed over
    // and the other two keep their leading blanks.
    EXPECT_EQ(host.engine.translated, (std::vector<std::string>{" B.", " C."}));
    EXPECT_EQ(host.frame.States(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TranslateCommandsTest, CancelledTranslationSkipsFinishSoundAndShutdown)
{
    // Sound and shutdown are both switched on, so their absence can only be due to the cancel.
    host.settings.m_beepOnFinishTranslation = 1;
    host.settings.m_shutdownRequest = 1;
    host.frame.source.text = "A. B.";
    host.engine.cancelFlag = &host.cancel;
    commands.OnTranslate(true);
    EXPECT_TRUE(host.beeps.empty());
    // Counts this one entry instead of comparing the whole log, since other actions do not matter
    // here.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "shutdown dialog"), 0);
}

TEST_F(TranslateCommandsTest, CloseDuringATranslationStopsItAndClosesOnceItHasEnded)
{
    host.settings.m_beepOnFinishTranslation = 1;
    host.frame.source.text = "A. B. C.";
    host.engine.closeFlag = &host.closing; // the close comes while the first paragraph runs
    commands.OnTranslate(true);
    // No further paragraph is begun, the panes and bars are back before the
    // close runs again, and the unfinished run plays no sound.
    EXPECT_EQ(host.engine.translated, (std::vector<std::string>{"A."}));
    // "close" and not "close while busy": the window is closed exactly once, and only after the
    // busy mark is gone.
    EXPECT_EQ(host.log, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(host.frame.source.readOnly);
    EXPECT_TRUE(host.beeps.empty());
    // While the close is pending no new translation starts.
    host.engine.closeFlag = nullptr;
    // host.closing is still true here, and that alone makes the call return false.
    EXPECT_FALSE(commands.TranslateRange(0, -1, 0, true, true, true));
    // The user kept the window (cancelled the save question): translating works in full again.
    host.closing = false;
    host.engine.translated.clear();
    commands.OnTranslate(true);
    EXPECT_EQ(host.engine.translated.size(), 3u);
}

TEST_F(TranslateCommandsTest, MinimizedForTheWholeTranslationAlsoWhenCancelled)
{
    host.settings.m_minimizeOnTranslate = 1;
    host.frame.source.text = "A. B.";
    // Both ways out of the run must restore the window. One pair of entries for two paragraphs
    // also shows that it is not minimised anew for each of them.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        host.log.clear();
        host.cancel = false;
        host.engine.cancelFlag = cancel ? &host.cancel : nullptr;
        // The host is shared by both passes, so the paragraphs of the first are removed and the
        // second cuts and translates the text afresh.
        host.frame.DeleteParagraphs();
        commands.TranslateRange(0, -1, 0, false, true, true);
        EXPECT_EQ(host.log, (std::vector<std::string>{"minimize", "restore"}));
    }
}

TEST_F(TranslateCommandsTest, DiscardQuestionGuardsAnEditedTranslation)
{
    // The first four values after the name are the input, the last three the expected result.
    // warningAfter is the setting after the command, which "do not ask again" turns from 1 to 0.
    struct Row {
        const char* name;
        int warning;
        bool modified;
        bool answer;
        bool dontAsk;
        int dialogs;
        bool translatedAgain;
        int warningAfter;
    };
    // In the last row the answer is no and the text is translated all the same: with the warning
    // off the dialog does not run, so its answer has no effect.
    const Row rows[] = {
        {"unchanged translation", 1, false, true, false, 0, true, 1},
        {"edited, answer yes", 1, true, true, false, 1, true, 1},
        {"edited, answer no", 1, true, false, false, 1, false, 1},
        {"edited, do not ask again", 1, true, true, true, 1, true, 0},
        {"warning off", 0, true, false, false, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A host of its own for each row, because the command can change the warning setting and
        // the recorded texts would carry over to the next row.
        FakeHost h;
        CTranslateCommands c(h);
        h.settings.m_warningAfterModifiedTranslated = row.warning;
        h.frame.source.text = "A.";
        h.frame.modified = row.modified;
        h.discardAnswer = row.answer;
        h.discardDontAsk = row.dontAsk;
        c.OnTranslate(true);
        EXPECT_EQ(h.discardDialogs, row.dialogs);
        EXPECT_EQ(!h.engine.translated.empty(), row.translatedAgain);
        EXPECT_EQ(h.settings.m_warningAfterModifiedTranslated, row.warningAfter);
    }
}

TEST_F(TranslateCommandsTest, ParagraphsWithoutTextAreTranslatedOnTheSpotByNavigation)
{
    // Cut into ".", "\n", "." and "\n", none of which holds text. The search therefore finds no
    // sentence and returns -1, but marks all four as translated on its way.
    host.frame.source.text = ".\n.\n";
    EXPECT_EQ(commands.FindNextSentence(-1), -1);
    // No translate command has run, so it was the search that cut the text.
    EXPECT_TRUE(host.frame.cut);
    ASSERT_EQ(host.frame.paragraphs.size(), 4u);
    EXPECT_EQ(host.frame.States(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(commands.HasNextSentence(-1));
    // 4 is one past the last index, so the backward search covers the whole list and still finds
    // nothing.
    EXPECT_FALSE(commands.HasPrevSentence(4));
}

TEST_F(TranslateCommandsTest, NavigationSkipsReviewedParagraphsInAutomaticMode)
{
    host.frame.source.text = "A. B. C.";
    // The search begins behind the given index, so -1 includes paragraph 0. This first call also
    // cuts the text, which the direct access to paragraphs[1] below relies on.
    EXPECT_EQ(commands.FindNextSentence(-1), 0);
    host.frame.paragraphs[1]->m_state = CParagraph::stateReviewed;
    // Paragraph 1 is reviewed and is passed over in both directions: from 0 forward to 2, from 2
    // back to 0.
    EXPECT_EQ(commands.FindNextSentence(0), 2);
    EXPECT_EQ(commands.FindPrevSentence(2), 0);
    EXPECT_TRUE(commands.HasNextSentence(0));
    EXPECT_FALSE(commands.HasNextSentence(2));
    // Only reviewed ones left after 0: the second pass takes them.
    host.frame.paragraphs[2]->m_state = CParagraph::stateReviewed;
    // With 1 and 2 both reviewed the first pass finds nothing, and the second returns the nearer
    // one.
    EXPECT_EQ(commands.FindNextSentence(0), 1);
    // The given index itself is a candidate here, unlike in FindNextSentence: paragraph 0 is not
    // reviewed and is returned at once.
    EXPECT_EQ(commands.FindFirstSentenceToReview(0), 0);
}

TEST_F(TranslateCommandsTest, RetranslationAtAPositionOutsideEveryParagraphDoesNothing)
{
    host.frame.source.text = "A. B.";
    commands.OnTranslate(true);
    host.engine.translated.clear();
    // Ten characters, set before SetSel, which clamps to the length. With a shorter text the
    // selection 8 to 9 would slip towards the paragraphs and the test would lose its point.
    host.frame.translation.text = "xxxxxxxxxx";
    // The ranges are set by hand, 0 to 2 and 3 to 5, so that the test does not depend on where the
    // job wrote its output.
    host.frame.paragraphs[0]->m_translationStart = 0;
    host.frame.paragraphs[0]->m_translationEnd = 2;
    host.frame.paragraphs[1]->m_translationStart = 3;
    host.frame.paragraphs[1]->m_translationEnd = 5;
    host.frame.translation.SetSel(8, 9);
    commands.OnRetranslateKeepChanges(true);
    commands.OnRetranslateDiscardChanges(true);
    EXPECT_TRUE(host.engine.translated.empty());
}

TEST_F(TranslateCommandsTest, RetranslationWithoutChangesAsksFirst)
{
    host.frame.source.text = "A. B.";
    commands.OnTranslate(true);
    CParagraph* second = host.frame.paragraphs[1];
    second->m_translationStart = 3;
    second->m_translationEnd = 5;
    host.frame.translation.text = "xxxxxx";
    host.engine.translated.clear();
    // Caret inside the second paragraph's range of 3 to 5, so " B." is the one to be translated
    // again.
    host.frame.translation.SetSel(4, 4);
    commands.OnRetranslateKeepChanges(true);
    EXPECT_EQ(host.engine.translated, (std::vector<std::string>{" B."}));
    EXPECT_EQ(host.yesNoQuestions, 0);

    // Set once more, because the retranslation may write into this pane and ReplaceSel moves the
    // caret.
    host.frame.translation.SetSel(4, 4);
    host.yesNoAnswer = false;
    commands.OnRetranslateDiscardChanges(true);
    EXPECT_EQ(host.yesNoQuestions, 1);
    // Still the one text from the first command: after the answer no, nothing is translated.
    EXPECT_EQ(host.engine.translated.size(), 1u);
}

TEST_F(TranslateCommandsTest, ReviewedParagraphAsksBeforeAutomaticRetranslation)
{
    host.frame.source.text = "A.";
    commands.OnTranslate(true);
    // The reviewed state is what brings up the question. The same command on an unreviewed
    // paragraph asks nothing, as the test before this one shows.
    host.frame.paragraphs[0]->m_state = CParagraph::stateReviewed;
    host.frame.paragraphs[0]->m_translationEnd = 1;
    host.frame.translation.text = "x";
    host.frame.translation.SetSel(0, 0);
    host.engine.translated.clear();
    host.yesNoAnswer = false;
    commands.OnRetranslateKeepChanges(true);
    EXPECT_EQ(host.yesNoQuestions, 1);
    EXPECT_TRUE(host.engine.translated.empty());
}

TEST_F(TranslateCommandsTest, ManualModeOpensTheDialogAtTheFirstSentence)
{
    // Mode 1 is the manual mode; the frame starts with 0, the automatic one.
    host.frame.mode = 1;
    host.frame.source.text = ".\nB.";
    commands.OnTranslate(true);
    // "." and the line break hold no sentence: translated on the spot, skipped.
    EXPECT_EQ(host.log, (std::vector<std::string>{"manual 2"}));
    // Index 2 stays at -1 because the host only logs the dialog and translates nothing in it.
    EXPECT_EQ(host.frame.States(), (std::vector<int>{0, 0, -1}));
}

TEST_F(TranslateCommandsTest, FinishSoundFollowsTheBeepMode)
{
    struct Row {
        const char* name;
        int on;
        int mode;
        std::vector<std::pair<int, int>> beeps;
    };
    // Ten pairs of a low and a high tone, 20 beeps in all, compared one by one with frequency and
    // length.
    std::vector<std::pair<int, int>> trill;
    for (int i = 0; i < 10; ++i) {
        trill.emplace_back(1000, 20);
        trill.emplace_back(2000, 20);
    }
    // An unknown mode must stay silent and not fall back to one of the known sounds.
    const Row rows[] = {
        {"off", 0, 0, {}},
        {"once", 1, 0, {{500, 100}}},
        {"triple", 1, 1, {{1000, 100}, {1000, 100}, {1000, 100}}},
        {"trill", 1, 2, trill},
        {"unknown mode", 1, 7, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.beeps.clear();
        host.settings.m_beepOnFinishTranslation = row.on;
        host.settings.m_beepModeOnFinishTranslation = row.mode;
        commands.PlayFinishSound();
        EXPECT_EQ(host.beeps, row.beeps);
    }
}

TEST_F(TranslateCommandsTest, ShutdownAfterTranslation)
{
    struct Row {
        const char* name;
        int request;
        bool answer;
        std::vector<std::string> log;
        int requestAfter;
        int lastRunAfter;
    };
    // The order matters in the confirmed row: texts and settings are saved before the power goes
    // off. A cancelled dialog takes the request back to 0, so it is not asked again after the next
    // translation.
    const Row rows[] = {
        {"no request", 0, true, {}, 0, 0},
        {"confirmed", 1, true, {"shutdown dialog", "save texts", "save settings", "power off"}, 1, 1},
        {"cancelled", 1, false, {"shutdown dialog"}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.log.clear();
        host.settings.m_shutdownRequest = row.request;
        // Set back for each row, since the confirmed one leaves a 1 that would make the cancelled
        // one fail.
        host.settings.m_systemShutdownOnLastRun = 0;
        host.shutdownAnswer = row.answer;
        commands.ShutdownAfterTranslation();
        EXPECT_EQ(host.log, row.log);
        EXPECT_EQ(host.settings.m_shutdownRequest, row.requestAfter);
        EXPECT_EQ(host.settings.m_systemShutdownOnLastRun, row.lastRunAfter);
    }
}

TEST_F(TranslateCommandsTest, UpdateRules)
{
    host.frame.source.text = "A. B.";
    // Without a selection the translate-selection rows could not tell a missing selection from the
    // wrong pane.
    host.frame.source.SetSel(0, 2);
    struct Row {
        const char* name;
        unsigned id;
        bool sourceView;
        bool sourcePane;
        bool busy;
        bool enabled;
    };
    // Neighbouring rows differ in what decides the result: the busy mark, the source view, or the
    // pane that has the focus. Continue stays off because nothing has been cut or translated yet.
    const Row rows[] = {
        {"translate all", kCmdTranslateAll, true, true, false, true},
        {"translate all while busy", kCmdTranslateAll, true, true, true, false},
        {"translate all without source view", kCmdTranslateAll, false, false, false, false},
        {"selection in source pane", kCmdTranslateSelection, true, true, false, true},
        {"selection in translation pane", kCmdTranslateSelection, true, false, false, false},
        {"continue before any translation", kCmdTranslateContinue, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.busy = row.busy;
        EXPECT_EQ(commands.UpdateCommand(row.id, row.sourceView, row.sourcePane, false).enabled, row.enabled);
    }
}

TEST(TranslateCommandHelpers, HoldsText)
{
    struct Row {
        const char* name;
        const char* text;
        bool holds;
    };
    // A leading line feed or return means no text even when a letter follows, while a leading
    // blank does not matter. Such pieces are the ones navigation passes over.
    const Row rows[] = {
        {"sentence", "Tak.", true}, {"empty", "", false},  {"period", ".", false},
        {"line feed", "\nA", false}, {"return", "\rA", false}, {"blank first", " A.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTranslateCommands::HoldsText(CString(row.text)), row.holds);
    }
}

} // namespace
