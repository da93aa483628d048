// Tests of the pane caption bar and its buttons: commands to the child
// frame, which buttons show, the glow and the border colour.
#include "PaneCaption.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the child frame and keeps each call in order, so a test can check both what was
// sent and how often.
struct FakeFrame : CPaneCaptionFrame {
    std::vector<unsigned> messages;
    std::vector<int> modes;
    void SendFrameMessage(unsigned message) override { messages.push_back(message); }
    void SetMode(int mode) override { modes.push_back(mode); }
};

// Id the fake menu returns. 0 means the menu was closed without a choice. The value outlives a
// test, so a test that opens a menu sets it first.
unsigned g_choice = 0;
// Items of the menu opened last. Each call of ChooseFromMenu overwrites them, so they must be
// checked before the next button is clicked.
std::vector<CCaptionMenuItem> g_shown;
unsigned ChooseFromMenu(QWidget*, const std::vector<CCaptionMenuItem>& items, QPoint)
{
    g_shown = items;
    return g_choice;
}

class PaneCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is built, so this comes before
        // the caption.
        TestApp();
        // With this function in place a click returns at once instead of waiting for a user at a
        // real menu.
        CCaptionButton::SetMenuFunction(&ChooseFromMenu);
        caption = std::make_unique<CPaneCaption>(nullptr, &frame);
        caption->resize(800, 22);
    }
    // The menu function is shared by the whole button class, not held by one caption, so it would
    // otherwise carry over into later tests.
    void TearDown() override { CCaptionButton::SetMenuFunction(nullptr); }
    // Writes the state fields directly. The buttons take over the new values only through the
    // SetState call at the end, so the fields have to be set before it.
    void SetPane(bool source, bool polish, int mode = 0)
    {
        caption->m_bSourcePane = source;
        caption->m_bPolish = polish;
        caption->m_nManualMode = mode;
        caption->SetState();
    }
    // Declared before the caption so that it is destroyed after it, since the caption holds a
    // pointer to this frame.
    FakeFrame frame;
    std::unique_ptr<CPaneCaption> caption;
};

// The language picked is the source language on the source pane and the target language on the
// translation pane. English therefore means Polish to English on the translation pane, but English
// to Polish on the source pane.
TEST_F(PaneCaptionTest, LanguageChoiceSetsTheDirection)
{
    struct Row {
        const char* name;
        bool source;
        unsigned choice;
        unsigned message;
    } rows[] = {
        {"English on the translation pane", false, ID_LANG_ENGLISH, WM_DIRECTION_POL_ENG},
        {"English on the source pane", true, ID_LANG_ENGLISH, WM_DIRECTION_ENG_POL},
        {"Polish on the translation pane", false, ID_LANG_POLISH, WM_DIRECTION_ENG_POL},
        {"Polish on the source pane", true, ID_LANG_POLISH, WM_DIRECTION_POL_ENG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The Polish flag is off in each row. Choosing English on the source pane thus picks the
        // language already shown, and a message is still expected.
        SetPane(row.source, false);
        // The rows share one frame, so old messages must go before the count of exactly one is
        // checked.
        frame.messages.clear();
        g_choice = row.choice;
        caption->LanguageButton().OnClick();
        ASSERT_EQ(frame.messages.size(), 1u);
        EXPECT_EQ(frame.messages[0], row.message);
        EXPECT_FALSE(caption->LanguageButton().IsHover()) << "the glow fades after the menu";
    }
}

TEST_F(PaneCaptionTest, MenusCheckTheCurrentState)
{
    // Polish and mode 1 are both the second entry of their menus, so the check mark is expected at
    // index 1 in each.
    SetPane(true, true, 1);
    g_choice = 0;
    caption->LanguageButton().OnClick();
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_FALSE(g_shown[0].checked);
    EXPECT_TRUE(g_shown[1].checked);
    EXPECT_TRUE(frame.messages.empty()) << "closing the menu sends nothing";
    // This click replaces the language items in g_shown with the mode items, so the size is
    // checked again before indexing.
    caption->ModeButton().OnClick();
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[1].id, ID_MODE_MANUAL);
    EXPECT_TRUE(g_shown[1].checked);
}

TEST_F(PaneCaptionTest, ModeChoiceReachesTheFrame)
{
    SetPane(true, false, 0);
    g_choice = ID_MODE_MANUAL;
    caption->ModeButton().OnClick();
    // One entry with the value 1 shows that the frame was told once, and the button itself has to
    // follow as well.
    EXPECT_EQ(frame.modes, std::vector<int>{1});
    EXPECT_EQ(caption->ModeButton().GetMode(), 1);
    EXPECT_EQ(caption->ModeButton().GetLabel(), QString::fromUtf8(" RĘCZNY    "));
    // 7 is no known mode. The label must become empty rather than keep the text of the manual mode
    // set before.
    caption->ModeButton().SetMode(7);
    EXPECT_TRUE(caption->ModeButton().GetLabel().isEmpty());
}

TEST_F(PaneCaptionTest, LabelsFollowTheState)
{
    // Pane and language both change between the two calls, so each label and each caption is seen
    // to be replaced, not just set once.
    SetPane(false, true);
    EXPECT_EQ(caption->LanguageButton().GetLabel(), QString::fromUtf8(" POLSKI    "));
    EXPECT_EQ(caption->GetCaption(), QString::fromUtf8(" Tekst wynikowy:  "));
    SetPane(true, false);
    EXPECT_EQ(caption->LanguageButton().GetLabel(), QString::fromUtf8(" ANGIELSKI    "));
    EXPECT_EQ(caption->GetCaption(), QString::fromUtf8(" Tekst źródłowy:  "));
}

TEST_F(PaneCaptionTest, TranslationPaneShowsOnlyTheLanguageButton)
{
    // isVisible is true only when the parent is visible too, so without this the checks for
    // visible buttons would fail.
    caption->show();
    // A narrow and a wide bar are tried because the two hidden buttons must stay hidden even where
    // there is plenty of room.
    for (int width : {200, 2000}) {
        SCOPED_TRACE(width);
        caption->resize(width, 22);
        SetPane(false, true);
        caption->LayoutButtons();
        EXPECT_TRUE(caption->LanguageButton().isVisible());
        EXPECT_FALSE(caption->ModeButton().isVisible());
        EXPECT_FALSE(caption->DictionaryButton().isVisible());
    }
    // The bar is still 2000 wide from the last pass of the loop, so all three buttons have room.
    SetPane(true, false);
    caption->LayoutButtons();
    EXPECT_TRUE(caption->ModeButton().isVisible());
    EXPECT_TRUE(caption->DictionaryButton().isVisible());
    const QRect lang = caption->LanguageButton().geometry();
    const QRect mode = caption->ModeButton().geometry();
    const QRect dict = caption->DictionaryButton().geometry();
    // Neighbouring buttons are 15 pixels apart. The sum uses left plus width because
    // QRect::right() lies one pixel short of that.
    EXPECT_EQ(mode.left(), lang.left() + lang.width() + 15);
    EXPECT_EQ(dict.left(), mode.left() + mode.width() + 15);
    EXPECT_EQ(lang.height(), mode.height());
    // The button is centred in the 22 pixel bar with integer division: a height of 18 would give a
    // top of 2.
    EXPECT_EQ(lang.top(), (22 - lang.height()) / 2);
}

TEST_F(PaneCaptionTest, DictionaryButtonTogglesAndDoubleClickCountsTwice)
{
    SetPane(true, false);
    CDictionaryButton& button = caption->DictionaryButton();
    button.resize(80, 18);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    // Qt reports the second press of a quick double click as this event type, not as another
    // press. It must toggle as well, or every second quick click would be lost.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&button, &dbl);
    EXPECT_EQ(frame.messages, (std::vector<unsigned>{WM_TOGGLE_POCKET_DICTIONARY, WM_TOGGLE_POCKET_DICTIONARY}));
}

TEST_F(PaneCaptionTest, DictionaryArrowFollowsItsState)
{
    CDictionaryButton& button = caption->DictionaryButton();
    button.SetDictionaryState(1);
    EXPECT_EQ(button.GetArrow(), CCaptionButton::Arrow::Right);
    button.SetDictionaryState(0);
    EXPECT_EQ(button.GetArrow(), CCaptionButton::Arrow::Left);
    // A state other than 0 and 1 gives no arrow, and the left arrow set just before must not
    // remain.
    button.SetDictionaryState(2);
    EXPECT_EQ(button.GetArrow(), CCaptionButton::Arrow::None);
}

// The expected levels mean 15 up and 2 down per tick. Three ticks give 45, and one tick after
// leaving gives 43, so the fade starts from the level reached and does not first climb to 100.
TEST_F(PaneCaptionTest, GlowRisesPartlyAndFadesFromThere)
{
    CDirectionButton& button = caption->LanguageButton();
    button.resize(80, 18);
    button.OnMouseMove(QPoint(10, 9));
    EXPECT_TRUE(button.IsHover());
    // The test drives the timer by hand: SyncHoverTimer after each change of hover, then OnTimer
    // once per tick, so no real time has to pass.
    button.SyncHoverTimer();
    EXPECT_TRUE(button.IsTimerRunning());
    for (int i = 0; i < 3; ++i)
        button.OnTimer();
    EXPECT_EQ(button.GetGlowLevel(), 45);
    button.OnMouseMove(QPoint(0, 0)); // on the border: outside
    EXPECT_FALSE(button.IsHover());
    button.SyncHoverTimer();
    button.OnTimer();
    EXPECT_EQ(button.GetGlowLevel(), 43);
    // From 43 the level needs 22 ticks to reach the bottom, so the last ones check that it stays
    // at 0 and does not go negative.
    for (int i = 0; i < 30; ++i)
        button.OnTimer();
    EXPECT_EQ(button.GetGlowLevel(), 0);
    EXPECT_FALSE(button.IsTimerRunning());

    button.OnMouseMove(QPoint(10, 9));
    button.SyncHoverTimer();
    // Seven steps of 15 would make 105, so this also checks the cap at 100.
    for (int i = 0; i < 7; ++i)
        button.OnTimer();
    EXPECT_EQ(button.GetGlowLevel(), 100);
    EXPECT_FALSE(button.IsTimerRunning());
    // Moves the pointer off the button so that the hover does not stay on at the end of the test.
    button.OnMouseMove(QPoint(500, 500));
}

// An active pane's border moves towards white by the level in percent, an inactive one's towards
// black. Fractions are cut off: 10 + 245 * 50 / 100 gives 132, and 201 * 50 / 100 gives 100.
TEST_F(PaneCaptionTest, BorderColour)
{
    struct Row {
        const char* name;
        COLORREF base;
        bool active;
        int level;
        COLORREF colour;
    } rows[] = {
        {"active, no glow", RGB(10, 100, 200), true, 0, RGB(10, 100, 200)},
        {"active, half", RGB(10, 100, 200), true, 50, RGB(132, 177, 227)},
        {"active, full", RGB(10, 100, 200), true, 100, RGB(255, 255, 255)},
        {"inactive, half", RGB(10, 100, 201), false, 50, RGB(5, 50, 100)},
        {"inactive, full", RGB(10, 100, 200), false, 100, RGB(0, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CCaptionButton::BorderColour(row.base, row.active, row.level), row.colour);
    }
}

TEST_F(PaneCaptionTest, ArrowShapes)
{
    // height 18: size 6 made odd: 7; left = 40 - 14 = 26
    const auto down = CCaptionButton::ArrowLines(CCaptionButton::Arrow::Down, 40, 18);
    // The down arrow is built of horizontal lines, each one pixel shorter at both ends and one
    // pixel lower. The first runs from 26 to 33 at y 7, so the fourth runs from 29 to 30 at y 10.
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0], QLine(26, 7, 33, 7));
    EXPECT_EQ(down[3], QLine(29, 10, 30, 10));
    const auto right = CCaptionButton::ArrowLines(CCaptionButton::Arrow::Right, 40, 18);
    EXPECT_EQ(right[0], QLine(26, 5, 26, 12));
    const auto left = CCaptionButton::ArrowLines(CCaptionButton::Arrow::Left, 40, 18);
    // The left arrow starts with its tallest line at the right, x 29, and shrinks towards x 26,
    // while the right arrow starts with its tallest line at 26.
    EXPECT_EQ(left[0], QLine(29, 5, 29, 12));
    EXPECT_EQ(left[1], QLine(28, 6, 28, 11));
    EXPECT_TRUE(CCaptionButton::ArrowLines(CCaptionButton::Arrow::None, 40, 18).empty());
}

TEST_F(PaneCaptionTest, PaintsWithoutFailing)
{
    SetPane(true, false);
    caption->SetActive(true);
    // grab() paints into a pixmap, so the bar need not be shown. The two pictures are only
    // compared with each other, which shows that the active state reaches the painting.
    const QImage active = caption->grab().toImage();
    caption->SetActive(false);
    const QImage inactive = caption->grab().toImage();
    EXPECT_NE(active, inactive);
}

} // namespace

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget. The bar must really paint here, since it is
        // its painting that could ask for more.
        return false;
    }
};

TEST_F(PaneCaptionTest, ShownBarStopsPaintingWhenNothingChanges)
{
    // A bar whose painting asked for more painting kept the program busy
    // while idle.
    struct Row {
        const char* name;
        bool source;
        bool active;
    };
    const Row rows[] = {{"source pane, active", true, true}, {"translation pane, inactive", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetPane(row.source, false);
        caption->SetActive(row.active);
        caption->show();
        // Lets the paints caused by showing the bar pass before counting starts.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        PaintCounter counter;
        caption->installEventFilter(&counter);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        caption->removeEventFilter(&counter);
        // A bar that asks for a repaint while painting would keep counting up over the 20 rounds.
        // One late paint is allowed.
        EXPECT_LE(counter.paints, 1);
        caption->hide();
    }
}

namespace {

// The hover's mouse grab never outlives a click: after the mode menu, or a
// press somewhere else, other windows get the mouse again.
TEST_F(PaneCaptionTest, HoverGrabEndsWithAClickOrAPressElsewhere)
{
    SetPane(true, false);
    // Qt lets only a visible widget grab the mouse, so the grab could not be tested on a hidden
    // bar.
    caption->show();
    CCaptionButton& button = caption->ModeButton();
    // Fixes the size so that x 10 is inside the button and x 500 is outside, whatever the layout
    // chose.
    button.resize(80, 18);
    struct Row {
        const char* name;
        QPoint press;
        size_t menus;  // menus shown by the press
    } rows[] = {
        {"click opens the menu", QPoint(10, 9), 1},
        {"press outside the button", QPoint(500, 9), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_choice = 0;
        g_shown.clear();
        // Each row needs a new hover, because the press in the row before has ended it.
        button.OnMouseMove(QPoint(10, 9));
        ASSERT_TRUE(button.IsHover());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(row.press), button.mapToGlobal(QPointF(row.press)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The event goes straight to the button even for x 500, just as a press elsewhere does
        // while the button holds the grab.
        QApplication::sendEvent(&button, &press);
        // g_shown holds items, not menus, so any content counts as one menu shown.
        EXPECT_EQ(g_shown.empty() ? 0u : 1u, row.menus);
        EXPECT_FALSE(button.IsHover());
        EXPECT_NE(QWidget::mouseGrabber(), &button);
    }
    caption->hide();
}

}  // namespace
