// Tests of CFlatButtonPart: faces and glyphs, tracking with auto-repeat, hot look.
#include "FlatButtonPart.h"

#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

// Qt's device registry, touched before the test application exists, outlives
// it; otherwise the pointing device that mouse events create is torn down
// after the registry at exit.
const bool g_deviceRegistryFirst = !QInputDevice::devices().isEmpty();

// Marks pixels that the part left alone. Checks against it mean something only while no tested
// system colour is the same magenta.
const QColor kBackground(255, 0, 255);

// Paints a part on an image filled with a colour no system colour has.
QImage Render(CFlatButtonPart& part, WORD flags = 0, QSize size = QSize(24, 24))
{
    // The default image is larger than the parts drawn on it, so pixels outside their rectangles
    // can be checked too.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    part.Draw(&p, flags);
    // Painting is finished before the image is handed out, so no painter is still active on it.
    p.end();
    return image;
}

// The pixel as a colour of 8 bits a channel, as the system colours are used.
QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Colours compared at 8 bits a channel, as they reach the pixels.
QColor Norm(const QColor& c)
{
    // QColor keeps 16 bits a channel and compares them all. Going through rgb() reduces a colour
    // to the 8 bits an image pixel can hold; without that, equal-looking colours could compare as
    // different.
    return QColor(c.rgb());
}
QColor Sys(int index)
{
    return Norm(GetSysColor(index));
}

// The window that owns a part: paints it and passes its mouse moves on.
class Owner : public QWidget
{
public:
    explicit Owner(QWidget* parent, CFlatButtonPart& part) : QWidget(parent), m_part(part)
    {
        // Without mouse tracking Qt sends move events only while a button is held, and the hot
        // look depends on moves with no button down.
        setMouseTracking(true);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Recorded before drawing, so each entry is the look of one repaint; tests use the entries
        // to see both whether and how the part was redrawn.
        painted.push_back(m_part.GetPaintFlags());
        // Passing 0 leaves the look to the part's own flags, the ones recorded just above.
        m_part.Draw(&p, 0);
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_part.OnMouseMove(this, e->position().toPoint()); }

    std::vector<WORD> painted;

private:
    // Only a reference is held, so the part must outlive this widget.
    CFlatButtonPart& m_part;
};

// The owner's parent, which receives the repeated commands.
class Host : public QWidget, public ICommandSink
{
public:
    // The low word of wParam carries the control's id and the high word the repeat code, as the
    // spin tests expect.
    void OnCommand(DWORD wParam, QWidget* control) override
    {
        commands.push_back(wParam);
        from = control;
    }
    std::vector<DWORD> commands;
    QWidget* from = nullptr;
};

// Runs f from the event loop that Track runs, after the events posted before.
void Later(std::function<void()> f)
{
    // Track blocks in its own event loop, so a test has to queue its steps before calling it. A
    // queued call runs in order with the posted mouse events, which lets a test look at the part
    // between two of them. Variables captured by reference must stay alive until the loop has run.
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

void PostMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
{
    // A release is sent after the button has gone up, so no button counts as held; for the other
    // types the left button is still down, as it is during tracking.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    // postEvent takes ownership of the event, which must therefore be created with new and not
    // deleted here.
    QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held,
                                                   Qt::NoModifier));
}

// Delivers one tick of the auto-repeat timer that Track runs on the owner.
void TickRepeat(QWidget* owner)
{
    // The timer is found by its object name and exists only while Track runs, so this has to be
    // called from a function queued with Later.
    QTimer* timer = owner->findChild<QTimer*>(QStringLiteral("autoRepeat"));
    // A failed ASSERT leaves only this helper; the calling test goes on without the tick.
    ASSERT_NE(timer, nullptr);
    // QTimer reacts only to an event with its own timer id. Sending that event directly gives one
    // tick at a chosen moment, with no waiting for real time.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Sets up a host window with one owner widget inside it, which draws the part and passes it mouse
// moves. The owner covers x 10 to 69 and y 10 to 49 of the host, leaving host area around it for a
// pointer that has left the owner.
class FlatButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.setGeometry(0, 0, 100, 60);
        // The host is the parent and deletes the owner, so the test has no delete of its own.
        owner = new Owner(&host, part);
        owner->setGeometry(10, 10, 60, 40);
        // This id comes back in the low word of the commands the host receives.
        owner->setProperty("controlId", 77);
        host.show();
    }

    // The order of these members matters. They are built from the top down, so the application
    // exists before Host, and destroyed from the bottom up, so the host and its owner widget go
    // before the part they refer to.
    QApplication& app = TestApp(); // before any widget
    CFlatButtonPart part;
    Host host;
    Owner* owner = nullptr;
};

// The arrow is given by its apex and number of rows, and each further row is one pixel wider on
// both sides. Three rows up from apex (5, 2) end at y 4 with x 3 to 7; the two rows of the
// downward arrow lie at y 10 and y 9.
TEST(FlatButtonDraw, ArrowTriangleRows)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    DrawArrowTriangle(&p, 5, 2, 3, false);
    DrawArrowTriangle(&p, 5, 10, 2, true);
    p.end();
    struct Row {
        const char* name;
        int x, y;
        bool set;
    };
    const Row rows[] = {
        {"apex of the upward arrow", 5, 2, true},
        {"beside the apex", 4, 2, false},
        {"last row left end", 3, 4, true},
        {"last row right end", 7, 4, true},
        {"past the last row", 5, 5, false},
        {"apex of the downward arrow", 5, 10, true},
        {"row above the downward apex", 4, 9, true},
        {"above the downward arrow", 5, 8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(At(image, row.x, row.y) == QColor(Qt::black), row.set);
    }
}

// With the flat look a disabled part ignores the hot bit, and FBP_NO_IDLE_FACE suppresses both
// frame and fill only while the part is idle.
TEST(FlatButtonDraw, FlatFacesAndFrames)
{
    TestApp();
    struct Row {
        const char* name;
        WORD flags;
        QColor frame, fill;
    };
    const QColor highlight = Sys(COLOR_HIGHLIGHT), face = Sys(COLOR_BTNFACE);
    const Row rows[] = {
        {"hot", FBP_FLAT | FBP_HOT | 3, highlight, Norm(CFlatButtonPart::HotFill())},
        {"hot and pressed", FBP_FLAT | FBP_HOT | FBP_PRESSED | 3, highlight, Norm(CFlatButtonPart::PressedFill())},
        {"idle, bordered", FBP_FLAT | FBP_BORDERED | 3, Sys(COLOR_BTNSHADOW), face},
        {"idle", FBP_FLAT | 3, Sys(COLOR_WINDOW), face},
        {"disabled and hot looks idle", FBP_FLAT | FBP_HOT | FBP_DISABLED | 3, Sys(COLOR_WINDOW), face},
        {"idle face left unpainted", FBP_FLAT | FBP_NO_IDLE_FACE | 3, kBackground, kBackground},
        {"hot face painted despite the bit", FBP_FLAT | FBP_NO_IDLE_FACE | FBP_HOT | 3, highlight,
         Norm(CFlatButtonPart::HotFill())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rectangle covers x 2 to 17 and y 2 to 13, so (17, 13) is its last pixel and (18, 14)
        // the first beyond the corner.
        CFlatButtonPart part(row.flags, QRect(2, 2, 16, 12));
        const QImage image = Render(part);
        EXPECT_EQ(At(image, 2, 2), row.frame);
        EXPECT_EQ(At(image, 17, 13), row.frame) << "last pixel inside the rectangle";
        EXPECT_EQ(At(image, 18, 14), kBackground) << "right and bottom lie outside";
        EXPECT_EQ(At(image, 9, 8), row.fill);
    }
}

// The two looks show a press differently. The classic one moves the glyph by one pixel each way,
// from (8, 6) to (9, 7), while the flat one leaves it at (8, 7) and changes its colour.
TEST(FlatButtonDraw, ArrowGlyphPositionAndColour)
{
    TestApp();
    struct Row {
        const char* name;
        WORD flags;
        int apexX, apexY;
        QColor glyph;
    };
    // Rectangle (0, 0)-(16, 16): centre 8, middle 8.
    const Row rows[] = {
        {"classic up arrow", FBP_UP_ARROW, 8, 6, Sys(COLOR_BTNTEXT)},
        {"classic up arrow pressed moves right and down", FBP_UP_ARROW | FBP_PRESSED, 9, 7, Sys(COLOR_BTNTEXT)},
        {"classic disabled is grey", FBP_UP_ARROW | FBP_DISABLED, 8, 6, Sys(COLOR_GRAYTEXT)},
        {"classic down arrow", FBP_DOWN_ARROW, 8, 9, Sys(COLOR_BTNTEXT)},
        {"flat up arrow", FBP_FLAT | FBP_UP_ARROW, 8, 7, Sys(COLOR_BTNTEXT)},
        {"flat pressed is nearly white", FBP_FLAT | FBP_HOT | FBP_PRESSED | FBP_UP_ARROW, 8, 7, QColor(240, 240, 240)},
        {"flat disabled is grey", FBP_FLAT | FBP_DISABLED | FBP_DOWN_ARROW, 8, 10, Sys(COLOR_GRAYTEXT)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFlatButtonPart part(row.flags, QRect(0, 0, 16, 16));
        const QImage image = Render(part);
        EXPECT_EQ(At(image, row.apexX, row.apexY), row.glyph);
        // The flags also hold state bits, so the kind is masked out before it is compared. It
        // decides on which side of the apex the next pixel lies: below for a down arrow, above for
        // an up arrow.
        const bool down = (row.flags & FBP_KIND_MASK) == FBP_DOWN_ARROW;
        EXPECT_NE(At(image, row.apexX, down ? row.apexY + 1 : row.apexY - 1), row.glyph) << "nothing beyond the apex";
    }
}

TEST(FlatButtonDraw, GlyphOverAnAlreadyHotFaceIsBlack)
{
    TestApp();
    CFlatButtonPart part(FBP_FLAT | FBP_HOT | FBP_UP_ARROW, QRect(0, 0, 16, 16));
    QImage image(24, 24, QImage::Format_RGB32);
    // The image starts with the hot fill in place of the marker colour, as if the face had already
    // been painted hot.
    image.fill(Norm(CFlatButtonPart::HotFill()));
    QPainter p(&image);
    part.Draw(&p, 0);
    p.end();
    EXPECT_EQ(At(image, 8, 7), QColor(Qt::black));
}

TEST(FlatButtonDraw, OddSpinPairLowerClassicFaceStartsOneRowLower)
{
    TestApp();
    // Height 15: middle row 7; the classic lower face starts at row 8.
    const QRect rect(0, 0, 16, 15);
    CFlatButtonPart classic(FBP_SPIN, rect);
    // The flags given to Draw replace the part's own here. Only the lower half is named, so the
    // upper half must stay as it was.
    const QImage c = Render(classic, FBP_SPIN | FBP_LOWER_PRESSED);
    EXPECT_EQ(At(c, 4, 7), kBackground) << "upper half is not repainted, row 7 is not the lower face";
    EXPECT_NE(At(c, 4, 8), kBackground);

    CFlatButtonPart flat(FBP_FLAT | FBP_SPIN, rect);
    const QImage f = Render(flat, FBP_FLAT | FBP_SPIN | FBP_LOWER_PRESSED);
    // The middle row is 15 / 2 = 7 in whole numbers. The flat lower half begins on that row with
    // its frame, while the classic one begins a row later, at 8.
    EXPECT_EQ(At(f, 4, 7), Sys(COLOR_WINDOW)) << "the flat lower face starts at the middle row";
    EXPECT_EQ(At(f, 4, 6), kBackground);
}

TEST(FlatButtonDraw, ClassicBorderKeepsAnEdgeAndPaintsInside)
{
    TestApp();
    CFlatButtonPart part(FBP_BORDERED | 3, QRect(0, 0, 10, 10));
    const QImage image = Render(part);
    // Column 9 is the last of a part 10 pixels wide. The corner there is dark and does not belong
    // to the face-coloured top line.
    EXPECT_EQ(At(image, 9, 0), Sys(COLOR_3DDKSHADOW)) << "dark pixel at the top-right";
    EXPECT_EQ(At(image, 5, 0), Sys(COLOR_BTNFACE)) << "face-coloured top line";
    EXPECT_EQ(At(image, 0, 5), Sys(COLOR_BTNFACE)) << "face-coloured left line";
    EXPECT_EQ(At(image, 1, 1), Sys(COLOR_BTNHIGHLIGHT)) << "the raised face starts one pixel in";

    CFlatButtonPart plain(3, QRect(0, 0, 10, 10));
    EXPECT_EQ(At(Render(plain), 0, 0), Sys(COLOR_BTNHIGHLIGHT)) << "without the border the face fills the button part";
}

TEST(FlatButtonDraw, CloseCrossAndEllipsisUseTheGlyphColour)
{
    TestApp();
    const QColor text = Sys(COLOR_BTNTEXT);
    CFlatButtonPart cross(FBP_CLOSE, QRect(0, 0, 15, 15));
    const QImage c = Render(cross);
    // x1 = 4, y1 = 4: the first stroke starts at its top-left end.
    EXPECT_EQ(At(c, 4, 4), text);
    // The stroke from (4, 4) runs diagonally, and (7, 7) is the centre of a square of 15 pixels.
    EXPECT_EQ(At(c, 7, 7), text) << "the strokes cross in the middle";

    CFlatButtonPart dots(FBP_ELLIPSIS, QRect(0, 0, 20, 16));
    const QImage d = Render(dots);
    // The exact place of the dots is left open: any pixel in the text colour counts. This works
    // only while the face and its edges use other colours.
    int glyphPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            glyphPixels += At(d, x, y) == text;
    EXPECT_GT(glyphPixels, 0);
}

TEST_F(FlatButtonTest, DisabledPartDoesNotTrack)
{
    part.SetFlags(FBP_DISABLED | FBP_UP_ARROW);
    part.SetRect(QRect(0, 0, 16, 16));
    // Forgets earlier repaints, so an entry found after Track could only come from Track itself.
    owner->painted.clear();
    // No event is queued that could end the tracking, so Track has to return at once; if it
    // entered its loop, the test would hang.
    EXPECT_EQ(part.Track(owner, QPoint(5, 5)), 0);
    EXPECT_TRUE(owner->painted.empty());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(FlatButtonTest, NoTrackingWhileAnotherWidgetHasTheGrab)
{
    part.SetFlags(FBP_UP_ARROW);
    part.SetRect(QRect(0, 0, 16, 16));
    host.grabMouse();
    EXPECT_EQ(part.Track(owner, QPoint(5, 5)), 0);
    // The grab applies to the whole application and would stop the tracking in later tests if it
    // were kept.
    host.releaseMouse();
}

TEST_F(FlatButtonTest, ReleaseOverThePartReturnsKindAndPressedBit)
{
    part.SetFlags(FBP_UP_ARROW);
    part.SetRect(QRect(0, 0, 16, 16));
    WORD during = 0;
    // Queued ahead of the release, so it reads the look while the button is still down.
    Later([&] { during = part.GetPaintFlags(); });
    // The release is at another point than the press, but both lie inside the 16 by 16 part, which
    // is what counts.
    PostMouse(owner, QEvent::MouseButtonRelease, QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(part.Track(owner, QPoint(5, 5)), FBP_UP_ARROW | FBP_PRESSED);
    EXPECT_EQ(during, FBP_UP_ARROW | FBP_PRESSED);
    EXPECT_EQ(part.GetPaintFlags(), FBP_UP_ARROW) << "drawn with its own flags again";
    EXPECT_FALSE(part.IsTracking());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(FlatButtonTest, EndingsThatReturnZero)
{
    struct Row {
        const char* name;
        // Queues the events that end the tracking; it has to run before Track, which returns only
        // when one of them has been handled.
        std::function<void(QWidget*)> post;
    };
    const Row rows[] = {
        {"released outside",
         [](QWidget* w) {
             // The point (40, 30) is off the part but still on the owner, so leaving the part is
             // enough to cancel the click.
             PostMouse(w, QEvent::MouseMove, QPoint(40, 30));
             PostMouse(w, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::LeftButton);
         }},
        {"escape",
         [](QWidget* w) {
             // Keys are posted straight to the widget and need no keyboard focus. A key other than
             // Escape goes through the loop first.
             QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
             QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         }},
        {"right button", [](QWidget* w) { PostMouse(w, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton); }},
        {"capture lost", [](QWidget* w) { Later([w] { w->releaseMouse(); }); }},
    };
    part.SetFlags(FBP_CLOSE);
    part.SetRect(QRect(0, 0, 16, 16));
    // The rows share one part, so each ending must free the mouse and bring back the plain flags
    // before the next row starts.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.post(owner);
        EXPECT_EQ(part.Track(owner, QPoint(5, 5)), 0);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(part.GetPaintFlags(), FBP_CLOSE);
    }
}

TEST_F(FlatButtonTest, SpinLowerHalfRepeatsOnlyWhileThePointerStaysOnIt)
{
    // Height 20 puts the middle at row 10, so the press at y 14 lands on the lower half and the
    // later move to y 8 on the upper one. The half pressed first stays the tracked one: on the
    // other half the part looks unpressed and ticks send nothing.
    part.SetFlags(FBP_SPIN);
    part.SetRect(QRect(0, 0, 16, 20));
    std::vector<WORD> looks;
    auto look = [&] { looks.push_back(part.GetPaintFlags()); };

    // The look is taken before the tick, so it shows the state left by the event queued just
    // before.
    Later([&] { look(); TickRepeat(owner); });
    PostMouse(owner, QEvent::MouseMove, QPoint(30, 30)); // off the button part
    Later([&] { look(); TickRepeat(owner); });
    PostMouse(owner, QEvent::MouseMove, QPoint(4, 8)); // upper half: still off the pressed half
    Later([&] { look(); TickRepeat(owner); });
    PostMouse(owner, QEvent::MouseMove, QPoint(5, 15)); // back on the lower half
    Later([&] { look(); TickRepeat(owner); });
    PostMouse(owner, QEvent::MouseButtonRelease, QPoint(5, 15), Qt::LeftButton);

    // The last argument holds two repeat codes, the low word for the upper half and the high word
    // for the lower. The press is on the lower half, so 4 is used.
    const WORD result = part.Track(owner, QPoint(5, 14), (4u << 16) | 3u);
    EXPECT_EQ(result, FBP_SPIN | FBP_LOWER_PRESSED);
    // The code can still be read after the tracking has ended.
    EXPECT_EQ(CFlatButtonPart::GetRepeatCode(), 4);
    // The entries are read by index below, so a wrong count must stop the test here.
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0], FBP_SPIN | FBP_LOWER_PRESSED);
    EXPECT_EQ(looks[1], FBP_SPIN) << "shown unpressed off the half";
    EXPECT_EQ(looks[2], FBP_SPIN);
    EXPECT_EQ(looks[3], FBP_SPIN | FBP_LOWER_PRESSED);
    const DWORD want = 77u | (4u << 16);
    // Four ticks give two commands, because two came while the pointer was off the lower half. The
    // release adds none; it is reported only by the return value.
    EXPECT_EQ(host.commands, (std::vector<DWORD>{want, want}));
    EXPECT_EQ(host.from, owner);
    EXPECT_EQ(owner->findChild<QTimer*>(QStringLiteral("autoRepeat")), nullptr) << "the timer ends with tracking";
}

TEST_F(FlatButtonTest, SpinUpperHalfUsesTheLowWord)
{
    part.SetFlags(FBP_SPIN);
    part.SetRect(QRect(0, 0, 16, 20));
    // One tick gives exactly one command, with the upper half's code 3 in the high word.
    Later([&] { TickRepeat(owner); });
    PostMouse(owner, QEvent::MouseButtonRelease, QPoint(5, 3), Qt::LeftButton);
    EXPECT_EQ(part.Track(owner, QPoint(5, 3), (4u << 16) | 3u), FBP_SPIN | FBP_PRESSED);
    EXPECT_EQ(host.commands, (std::vector<DWORD>{77u | (3u << 16)}));
}

TEST_F(FlatButtonTest, FlatHotLookFollowsThePointer)
{
    part.SetFlags(FBP_FLAT | FBP_ELLIPSIS);
    part.SetRect(QRect(0, 0, 16, 16));
    // Delivers the repaints still waiting from showing the window, so that they are not counted as
    // caused by the moves below.
    QCoreApplication::processEvents();
    owner->painted.clear();

    part.OnMouseMove(owner, QPoint(4, 4));
    EXPECT_TRUE(part.GetFlags() & FBP_HOT);
    // No events are processed after the move, so an entry here means the part was redrawn directly
    // and did not wait for the event loop.
    ASSERT_FALSE(owner->painted.empty());
    EXPECT_TRUE(owner->painted.back() & FBP_HOT) << "drawn hot at once";

    const size_t paints = owner->painted.size();
    part.OnMouseMove(owner, QPoint(5, 5));
    EXPECT_EQ(owner->painted.size(), paints) << "a second move inside changes nothing";
    EXPECT_TRUE(part.GetFlags() & FBP_HOT);

    // The point is right of the 16-pixel part but still inside the owner, so the owner's own move
    // events are enough to end the hot look.
    part.OnMouseMove(owner, QPoint(30, 5));
    EXPECT_FALSE(part.GetFlags() & FBP_HOT);

    CFlatButtonPart classic(FBP_UP_ARROW, QRect(0, 0, 16, 16));
    classic.OnMouseMove(owner, QPoint(4, 4));
    EXPECT_EQ(classic.GetFlags(), FBP_UP_ARROW) << "the classic look has no hot state";
}

TEST_F(FlatButtonTest, HoverTimerEndsTheHotLookWhenThePointerIsElsewhere)
{
    part.SetFlags(FBP_FLAT | FBP_CLOSE);
    part.SetRect(QRect(0, 0, 16, 16));
    part.OnMouseMove(owner, QPoint(4, 4));
    ASSERT_TRUE(part.GetFlags() & FBP_HOT);

    // The pointer still over the owner keeps the hot look.
    QCursor::setPos(owner->mapToGlobal(QPoint(4, 4)));
    // The timer procedure is called directly, so the test does not depend on a real interval. It
    // goes by the position of the cursor, which is set in global coordinates.
    CFlatButtonPart::HoverTimerProc(owner);
    QCoreApplication::processEvents();
    EXPECT_TRUE(part.GetFlags() & FBP_HOT);

    // The pointer left without a move over the owner.
    QCursor::setPos(host.mapToGlobal(QPoint(95, 55)));
    // Host point (95, 55) lies outside the owner, so the owner gets no move event from there and
    // only the timer can notice that the pointer has left.
    CFlatButtonPart::HoverTimerProc(owner);
    QCoreApplication::processEvents();
    EXPECT_FALSE(part.GetFlags() & FBP_HOT);
}

} // namespace
