// Tests of the document window: direction, selection synchronisation, the
// pocket dictionary delay and the spelling command.
#include "ChildFrame.h"

#include "ChildFrameTestOwner.h"
#include "HideableSplitter.h"
#include "SpellChecker.h"
#include "TranslateView.h"

#include <gtest/gtest.h>

namespace {

// Drives a child frame directly, through commands, messages and its notification methods, and
// checks the panes, paragraph list and flags that result. For selection tests, Select places a
// caret without raising events, the test calls OnPaneSelChange itself, and Selection reads what
// the frame did to the panes. Tests with a row table put the frame back into a known state at the
// top of each pass, because the fixture's frame and owner live through the whole table. The last
// tests exercise the splitter and the translate view on their own.
void Select(CSourceView* pane, int start, int end)
{
    CTextEditCtrl& edit = pane->GetEdit();
    // The earlier setting is restored afterwards instead of events being switched on, so a caller
    // that already had them off keeps them off.
    const BOOL previous = edit.EnableEvents(FALSE);
    edit.SetSel(start, end);
    edit.EnableEvents(previous);
}

CHARRANGE Selection(CSourceView* pane)
{
    CHARRANGE range;
    pane->GetEdit().GetSel(range);
    return range;
}

class ChildFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // The frame is built on the fixture's owner with its default fields, which gives direction
        // 0 and no settings.
        frame = std::make_unique<CChildFrame>(owner, nullptr);
        frame->resize(800, 600);
    }

    // "cat dog" / "kot pies": the first word a plain word, the second a
    // phrase target.
    CParagraph* MakeWordParagraph()
    {
        SetPaneTexts(*frame, "cat dog", "kot pies");
        // The ranges span both texts: "cat dog" is 7 long and "kot pies" 8. The word offsets below
        // must stay inside them.
        CParagraph* p = AddParagraph(*frame, 0, 7, 0, 8);
        p->AddSourceWord(0, 3, 0);
        p->AddSourceWord(4, 7, 1);
        p->AddOutputSegment(0, 3, 0, 3, 0, 11, 1, 21, 1, "cat", "kot");
        p->AddOutputSegment(4, 7, 4, 8, 1, 12, 1, 22, 2, "dog", "pies");
        // Set by hand, since no translation has run that would mark the document as translated.
        frame->m_translated = 1;
        return p;
    }

    void MakeSentences()
    {
        SetPaneTexts(*frame, "One. Two. X", "Raz. Dwa. Y");
        // The first range includes the blank after its sentence, 0 to 5, and the second is 5 to 9.
        // The last letter at 10 is left outside both on purpose, as text that belongs to no
        // paragraph.
        AddParagraph(*frame, 0, 5, 0, 5);
        AddParagraph(*frame, 5, 9, 5, 9);
        frame->m_translated = 1;
        frame->SetSentenceTracking(1);
    }

    FakeChildFrameOwner owner;
    std::unique_ptr<CChildFrame> frame;
};

TEST_F(ChildFrameTest, PanesAreMarkedAndTakeTheDirection)
{
    EXPECT_EQ(frame->GetSourcePane()->m_sourcePane, 1);
    EXPECT_EQ(frame->GetTranslationPane()->m_sourcePane, 0);
    EXPECT_FALSE(frame->IsSourcePolish());
    EXPECT_EQ(frame->GetTranslationPane()->m_polish, 1);
    // Column 1 holds the pocket dictionary, which is hidden in a new frame.
    EXPECT_TRUE(frame->GetSplitter().IsColumnHidden(1));

    // The remembered direction is read while a frame is built, so it takes a second frame to see
    // it; the first keeps direction 0.
    owner.rememberedDirection = 1;
    CChildFrame second(owner, nullptr);
    EXPECT_TRUE(second.IsPolishToEnglish());
    EXPECT_TRUE(second.IsSourcePolish());
}

TEST_F(ChildFrameTest, DirectionCommands)
{
    struct Row {
        const char* name;
        int start;
        int translated;
        UINT command;
        int direction;
        bool paragraphsKept;
        int resetFlag;
    };
    // A change of direction drops the paragraphs, but the reset flag is raised just for a document
    // that had been translated: the third row loses its paragraph and keeps 0.
    const Row rows[] = {
        {"same direction keeps everything", 0, 1, ID_ENGLISH_TO_POLISH, 0, true, 0},
        {"other direction of a translated document", 0, 1, ID_POLISH_TO_ENGLISH, 1, false, 1},
        {"other direction of an untranslated document", 1, 0, ID_ENGLISH_TO_POLISH, 0, false, 0},
        {"message from the caption button", 0, 1, WM_DIRECTION_POL_ENG, 1, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The starting direction goes first, because changing it can itself drop paragraphs and
        // raise the reset flag. The lines after it then set up the state the row is about.
        frame->SetDirection(row.start);
        frame->DeleteParagraphs();
        frame->m_translationReset = 0;
        AddParagraph(*frame, 0, 1, 0, 1);
        frame->m_translated = row.translated;
        // The caption button's request arrives as a window message, the menu's as a command; both
        // routes must end in the same state.
        if (row.command == WM_DIRECTION_POL_ENG)
            frame->SendMessage(row.command, 0, 0);
        else
            frame->OnCommand(row.command);
        EXPECT_EQ(frame->GetDirection(), row.direction);
        EXPECT_EQ(frame->GetParagraphList().size(), row.paragraphsKept ? 1u : 0u);
        EXPECT_EQ(frame->m_translationReset, row.resetFlag);
        EXPECT_EQ(frame->IsSourcePolish(), row.direction == 1);
    }
}

TEST_F(ChildFrameTest, WordSynchronisation)
{
    MakeWordParagraph();
    struct Row {
        const char* name;
        bool fromSource;
        int caret;
        CHARRANGE expected; // selection of the other pane
    };
    // Offsets follow MakeWordParagraph. Caret 1 lies in "cat" or "kot", both 0 to 3; caret 5 lies
    // in "dog", 4 to 7, and caret 7 is the position just behind it, which still counts as that
    // word.
    const Row rows[] = {
        {"source word selects its translation", true, 1, {0, 3}},
        {"phrase target collapses the translation selection", true, 5, {0, 0}},
        {"translation word selects its source word", false, 1, {0, 3}},
        {"caret at the end of the phrase word collapses", true, 7, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSourceView* pane = row.fromSource ? frame->GetSourcePane() : frame->GetTranslationPane();
        CSourceView* other = pane->GetSiblingPane();
        // Clears what the previous row selected in this pane, so that a selection found later
        // comes from this row.
        Select(other, 0, 0);
        Select(pane, row.caret, row.caret);
        // Select raised no event, so this is the one notification the frame handles for the row.
        frame->OnPaneSelChange(pane);
        EXPECT_EQ(Selection(other).cpMin, row.expected.cpMin);
        EXPECT_EQ(Selection(other).cpMax, row.expected.cpMax);
        EXPECT_EQ(frame->GetDictionaryContext().fromSource, row.fromSource ? 1 : 0);
        // The dictionary context follows the caret even where the other pane's selection
        // collapses.
        EXPECT_EQ(frame->GetDictionaryContext().start, row.caret);
    }
}

TEST_F(ChildFrameTest, NoSynchronisationWhileTranslatingOrSpeaking)
{
    MakeWordParagraph();
    owner.translationRunning = true;
    Select(frame->GetTranslationPane(), 0, 0);
    // Caret 1 is in "cat", which would select 0 to 3 in the translation if synchronisation ran; an
    // end of 0 shows that it did not.
    Select(frame->GetSourcePane(), 1, 1);
    frame->OnPaneSelChange(frame->GetSourcePane());
    EXPECT_EQ(Selection(frame->GetTranslationPane()).cpMax, 0);
    // Switched off before speaking is switched on, so the second half tests the speaking flag
    // alone. The first flag comes from the owner, the second is the frame's own.
    owner.translationRunning = false;
    frame->SetSpeaking(1);
    frame->OnPaneSelChange(frame->GetSourcePane());
    EXPECT_EQ(Selection(frame->GetTranslationPane()).cpMax, 0);
}

TEST_F(ChildFrameTest, SentenceTracking)
{
    MakeSentences();
    CSourceView* source = frame->GetSourcePane();
    CSourceView* translation = frame->GetTranslationPane();

    // Position 6 is inside the second sentence, 5 to 9. The frame widens the caret to the sentence
    // in the clicked pane as well as in the other one.
    Select(translation, 6, 6);
    frame->OnPaneSelChange(translation);
    EXPECT_EQ(Selection(source).cpMin, 5);
    EXPECT_EQ(Selection(source).cpMax, 9);
    EXPECT_EQ(Selection(translation).cpMin, 5);
    EXPECT_EQ(Selection(translation).cpMax, 9);

    // Text that belongs to no paragraph: the caret stays, the other pane collapses.
    Select(translation, 10, 10);
    frame->OnPaneSelChange(translation);
    EXPECT_EQ(Selection(translation).cpMin, 10);
    // The source still had 5 to 9 selected from the step before, and it collapses to the start of
    // that selection, not to the start of the text.
    EXPECT_EQ(Selection(source).cpMin, 5);
    EXPECT_EQ(Selection(source).cpMax, 5);
}

TEST_F(ChildFrameTest, TrackingReportsChangesOnly)
{
    // The return value is the previous setting, which gives 0, 1, 1 for the calls on, on, off. The
    // second call changes nothing and so adds no report to the owner's list.
    EXPECT_EQ(frame->SetSentenceTracking(1), 0);
    EXPECT_EQ(frame->SetSentenceTracking(1), 1);
    EXPECT_EQ(frame->SetSentenceTracking(0), 1);
    EXPECT_EQ(owner.trackingReports, (std::vector<bool>{true, false}));
}

TEST_F(ChildFrameTest, DictionaryDelay)
{
    CParagraph* p = MakeWordParagraph();
    // While the dictionary is hidden the context is still updated, so it is current when the pane
    // opens, but no timer starts. A null word and segment are accepted.
    frame->ScheduleDictionaryUpdate(p, nullptr, nullptr, 2, 2, 1);
    EXPECT_EQ(frame->GetDictionaryContext().start, 2);
    EXPECT_FALSE(frame->IsDictionaryTimerActive());

    frame->OnToggleDictionary();
    ASSERT_TRUE(frame->IsDictionaryVisible());
    EXPECT_FALSE(frame->GetSplitter().IsColumnHidden(1));
    frame->ScheduleDictionaryUpdate(p, nullptr, nullptr, 1, 1, 1);
    // The second request arrives while the first is pending and replaces its context, so position
    // 5 is what the timer will look up, not 1.
    frame->ScheduleDictionaryUpdate(p, nullptr, nullptr, 5, 5, 0);
    EXPECT_TRUE(frame->IsDictionaryTimerActive());
    EXPECT_EQ(frame->GetDictionaryContext().start, 5);
    EXPECT_EQ(frame->GetDictionaryContext().fromSource, 0);
    // Fires the timer by hand, so the test does not have to wait for the delay. Handling it also
    // stops it, making one lookup per pause.
    frame->OnTimer(kDictionaryTimerId);
    EXPECT_FALSE(frame->IsDictionaryTimerActive());

    frame->SendMessage(WM_TOGGLE_POCKET_DICTIONARY, 0, 0);
    EXPECT_FALSE(frame->IsDictionaryVisible());
    EXPECT_TRUE(frame->GetSplitter().IsColumnHidden(1));
    EXPECT_FALSE(frame->IsDictionaryTimerActive());
}

TEST_F(ChildFrameTest, DeletingParagraphsClearsTheContext)
{
    CParagraph* p = MakeWordParagraph();
    // The context now points at the paragraph and at its word and segment. Once the paragraphs are
    // deleted, a context left unchanged would refer to freed objects.
    frame->ScheduleDictionaryUpdate(p, p->m_sourceWords[0], p->m_outputSegments[0], 1, 1, 1);
    // Raised so that the 0 expected below can be told from a flag that was never set.
    frame->m_cutIntoParagraphs = 1;
    frame->ResetTranslation();
    EXPECT_TRUE(frame->GetParagraphList().empty());
    EXPECT_EQ(frame->GetDictionaryContext().paragraph, nullptr);
    EXPECT_EQ(frame->m_cutIntoParagraphs, 0);
    EXPECT_EQ(frame->m_translated, 0);
    EXPECT_EQ(frame->m_translationReset, 1);
}

TEST_F(ChildFrameTest, ParagraphStates)
{
    struct Row {
        const char* name;
        std::vector<int> states;
        int untranslated;
        int unreviewed;
    };
    // State 1 is reviewed, 0 translated but not reviewed, and -1 untranslated. An untranslated
    // paragraph also counts as unreviewed, so the third row expects both flags. An empty list sets
    // neither.
    const Row rows[] = {
        {"all reviewed", {1, 1}, 0, 0},
        {"one translated, not reviewed", {1, 0}, 0, 1},
        {"one untranslated", {-1, 1}, 1, 1},
        {"none", {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame->DeleteParagraphs();
        for (int state : row.states)
            AddParagraph(*frame, 0, 1, 0, 1, state);
        // The flags are not updated when paragraphs are added, so both checks have to run before
        // the flags are read.
        frame->CheckUntranslated();
        frame->CheckUnreviewed();
        EXPECT_EQ(frame->m_someUntranslated, row.untranslated);
        EXPECT_EQ(frame->m_someUnreviewed, row.unreviewed);
    }
}

TEST_F(ChildFrameTest, FindParagraphByTranslation)
{
    AddParagraph(*frame, 0, 5, 0, 5);
    // The translation range 6 to 12 differs from the source range 5 to 9, so a search by the wrong
    // pair of offsets would not find it.
    CParagraph* second = AddParagraph(*frame, 5, 9, 6, 12);
    EXPECT_EQ(frame->FindParagraphByTranslation(6, 12), second);
    // From 4 to 7 runs from the first paragraph, 0 to 5, into the second and so fits neither.
    // Position 13 lies past the last end, 12.
    EXPECT_EQ(frame->FindParagraphByTranslation(4, 7), nullptr);
    EXPECT_EQ(frame->FindParagraphByTranslation(13, 13), nullptr);
}

TEST_F(ChildFrameTest, SpellCheck)
{
    struct Row {
        const char* name;
        bool dictionaryActive;
        bool translationPane;
        int direction;
        const char* thrown;
        int language; // 0: no check
        bool message;
    };
    // The language follows from the pane and the direction together: with direction 0 the source
    // is English and the translation Polish, with direction 1 the translation is English. An
    // exception whose text is "CancelException" counts as the user stopping the check, so the
    // closing message still appears; other text suppresses it.
    const Row rows[] = {
        {"dictionary pane active does nothing", true, false, 0, "", 0, false},
        {"English source", false, false, 0, "", kSpellEnglish, true},
        {"Polish translation", false, true, 0, "", kSpellPolish, true},
        {"English translation", false, true, 1, "", kSpellEnglish, true},
        {"cancelled check still reports the end", false, false, 0, "CancelException", kSpellEnglish, true},
        {"engine error ends without the message", false, false, 0, "broken", kSpellEnglish, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The owner outlives the row, and without this the first row's 0 or a later row's language
        // could be left over from an earlier check.
        owner.spellLanguage = 0;
        owner.shownMessages.clear();
        owner.spellThrows = row.thrown;
        frame->SetDirection(row.direction);
        if (row.dictionaryActive)
            frame->SetActiveView(frame->GetDictionaryView());
        else
            frame->SetActivePane(row.translationPane ? frame->GetTranslationPane() : frame->GetSourcePane());
        frame->OnCommand(ID_SPELL_CHECK);
        EXPECT_EQ(owner.spellLanguage, row.language);
        EXPECT_EQ(owner.shownMessages.size(), row.message ? 1u : 0u);
        // Holds for the rows that throw too, so the frame must put the selection's visibility
        // right on its error path as well.
        EXPECT_FALSE(frame->GetSourcePane()->GetEdit().IsSelectionHidden());
    }
}

TEST_F(ChildFrameTest, NextPaneAndDestroy)
{
    // Starts from a known pane. With the dictionary hidden the command has two panes to move
    // between, so two steps lead back to the source.
    frame->SetActivePane(frame->GetSourcePane());
    frame->OnCommand(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveTextPane(), frame->GetTranslationPane());
    frame->OnCommand(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveTextPane(), frame->GetSourcePane());

    CAppSettings settings;
    owner.settings = &settings;
    frame->SetDirection(1);
    // Speaking must be on when the frame is destroyed, or there would be nothing for it to stop
    // and the counter would stay 0.
    frame->SetSpeaking(1);
    AddParagraph(*frame, 0, 1, 0, 1);
    frame->OnDestroyFrame();
    EXPECT_EQ(owner.rememberedDirection, 1);
    EXPECT_EQ(owner.stopSpeaking, 1);
    // The dictionary was never opened in this test, and closing the frame stores that as 0.
    EXPECT_EQ(settings.m_transDictionariesOn, 0);
    EXPECT_TRUE(frame->GetParagraphList().empty());
    // The settings object lives on this test's stack while the fixture's owner and frame last
    // longer, so the pointer is taken back before it dangles.
    owner.settings = nullptr;
}

TEST_F(ChildFrameTest, DictionaryColumnWidth)
{
    frame->show();
    frame->resize(900, 500);
    frame->ShowDictionaryPane(true);
    // Falls back to 250 when the view offers no usable width hint. In that case the translate view
    // is 900 - 250 = 650 wide here and 700 - 250 = 450 after the resize below.
    const int preferred = frame->GetDictionaryView()->sizeHint().width() > 0
                              ? frame->GetDictionaryView()->sizeHint().width()
                              : 250;
    EXPECT_EQ(frame->GetSplitter().ColumnInfo(0).idealSize, 900 - preferred);
    EXPECT_EQ(frame->GetTranslateView()->width(), 900 - preferred);
    EXPECT_EQ(frame->GetSourcePane()->GetCaption().DictionaryButton().GetDictionaryState(), 1);
    // Resizing the window changes the translate view; the dictionary keeps its preferred width.
    frame->resize(700, 500);
    EXPECT_EQ(frame->GetTranslateView()->width(), 700 - preferred);
    frame->ShowDictionaryPane(false);
    // With the dictionary hidden its share goes back to the translate view, which fills the full
    // 700.
    EXPECT_EQ(frame->GetTranslateView()->width(), 700);
    EXPECT_EQ(frame->GetSourcePane()->GetCaption().DictionaryButton().GetDictionaryState(), 0);
}

TEST_F(ChildFrameTest, MaximizedWhenTheOptionsSaySo)
{
    CAppSettings settings;
    owner.settings = &settings;
    struct Row {
        const char* name;
        int remember;
        int maximized;
        bool first;
        int documents;
        bool expected;
    };
    // The first window follows the saved setting whatever the number of documents, here 3. A later
    // one does so while there is a single document. Both options must be on in either case.
    const Row rows[] = {
        {"first window", 1, 1, true, 3, true},
        {"later window, single document", 1, 1, false, 1, true},
        {"later window, several documents", 1, 1, false, 2, false},
        {"sizes not remembered", 0, 1, true, 1, false},
        {"not maximized last time", 1, 0, true, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings.m_rememberSizes = row.remember;
        settings.m_childMaximized = row.maximized;
        // The record of whether a window has been shown is shared by all frames, so it is reset
        // per row or each row would see the one before.
        CChildFrame::ResetFirstWindowForTesting();
        if (!row.first)
            frame->OnShowWindow(true);
        // Overrides the document count, which the shared fake owner leaves at its base behaviour,
        // so the row can choose it.
        struct Count : FakeChildFrameOwner {
            int n = 1;
            int GetDocumentCount() const override { return n; }
        };
        Count counting;
        counting.settings = &settings;
        counting.n = row.documents;
        // Built after its owner in the same block, so it is destroyed first at the end of the
        // pass.
        CChildFrame other(counting, nullptr);
        EXPECT_EQ(other.OnShowWindow(true), row.expected);
    }
    owner.settings = nullptr;
}

TEST(HideableSplitterTest, HideAndShowColumn)
{
    TestApp();
    CHideableSplitter splitter;
    splitter.CreateStatic(1, 2);
    auto* left = new QWidget;
    auto* right = new QWidget;
    splitter.SetPane(0, 0, left);
    splitter.SetPane(0, 1, right);
    splitter.resize(500, 100);
    splitter.SetColumnInfo(0, 300, 0);
    splitter.RecalcLayout();
    const int width = right->width();
    // The left column takes its ideal 300 and the right one gets what is left after the bar.
    EXPECT_EQ(width, 500 - 300 - CSplitterWnd::kBarSize);

    // Hiding the active column moves the activation to the next column (wrapping).
    QWidget* active = right;
    // Both functions capture the local variable by reference, so the splitter reads and changes
    // the test's own notion of the active pane without real focus.
    splitter.SetActivePaneFunctions([&] { return active; }, [&](QWidget* pane) { active = pane; });
    splitter.HideColumn(1);
    EXPECT_TRUE(splitter.IsColumnHidden(1));
    EXPECT_EQ(active, left);
    // A hidden column is not counted and its pane cannot be fetched by index, though
    // IsColumnHidden still knows it by its old number.
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(splitter.GetPane(0, 1), nullptr);
    // No bar is drawn beside a single column, so the left pane gets all 500.
    EXPECT_EQ(left->width(), 500);

    splitter.ShowColumn();
    EXPECT_FALSE(splitter.IsColumnHidden(1));
    EXPECT_EQ(splitter.GetPane(0, 1), right);
    // Showing the column again restores the split from before, not a new default one.
    EXPECT_EQ(right->width(), width);
}

TEST(HideableSplitterTest, GrowingAColumnKeepsTheNeighboursMinimum)
{
    TestApp();
    CHideableSplitter splitter;
    splitter.CreateStatic(1, 2);
    auto* left = new QWidget;
    auto* right = new QWidget;
    splitter.SetPane(0, 0, left);
    splitter.SetPane(0, 1, right);
    splitter.resize(400, 100);
    // The third argument is the minimum: the right column may not shrink below 100.
    splitter.SetColumnInfo(1, 0, 100);
    splitter.SetColumnInfo(0, 200, 0);
    splitter.RecalcLayout();
    // An ideal of 390 out of 400 would leave the right column at most 10, so its minimum has to
    // win over the left column's wish.
    splitter.SetColumnInfo(0, 390, 0);
    splitter.RecalcLayout();
    EXPECT_GE(right->width(), 100);
}

TEST(TranslateViewTest, UpperPaneGetsHalfTheHeight)
{
    TestApp();
    FakeChildFrameOwner owner;
    CChildFrame frame(owner, nullptr);
    CTranslateView* view = frame.GetTranslateView();
    // Calls the size handler directly with an odd height, to fix the rounding: 401 / 2 gives 200
    // for the upper row.
    view->OnSize(300, 401);
    int current = 0, minimum = 0;
    view->GetSplitter().GetRowInfo(0, current, minimum);
    EXPECT_EQ(view->GetSplitter().RowInfo(0).idealSize, 200);
    EXPECT_EQ(minimum, 20);
    // The splitter reaches 2 pixels past the view on all four sides, so it starts at -2 and is 4
    // larger each way: 300 + 4 = 304 and 401 + 4 = 405.
    EXPECT_EQ(view->GetSplitter().geometry(), QRect(-2, -2, 304, 405));
}

} // namespace
