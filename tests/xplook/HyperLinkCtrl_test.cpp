// Tests of CHyperLinkCtrl: attaching, fitting, colours, clicking and opening links.
#include "HyperLinkCtrl.h"

#include "Registry.h"
#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QInputDevice>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <vector>

namespace {

// Qt's device registry, touched before the test application exists, outlives
// it; otherwise the pointing device that mouse events create is torn down
// after the registry at exit.
const bool g_deviceRegistryFirst = !QInputDevice::devices().isEmpty();

// Records what the link asks of the shell and answers with fixed codes.
class FakeShell : public CHyperLinkShell
{
public:
    // Both arguments are stored before the answer is given, so a test can check what was asked for
    // even when openResult stands for a failure. The result is read at call time, so a test may
    // change it between two calls.
    int ShellOpen(const QString& address, int showCommand) override
    {
        opened.push_back(address);
        shows.push_back(showCommand);
        return openResult;
    }
    // The show command is dropped here, because the tests only check the command line built from
    // the registry entry.
    int Exec(const QString& commandLine, int) override
    {
        executed.push_back(commandLine);
        return execResult;
    }
    void WarningBox(const QString& message) override { warnings.push_back(message); }

    // By the ShellExecute convention a result above 32 means success, so both defaults succeed.
    // Tests lower them to 31, 5 or 2 to make a step fail. The two defaults differ, which lets a
    // test tell whose result came back.
    int openResult = 42;
    int execResult = 33;
    std::vector<QString> opened, executed, warnings;
    std::vector<int> shows;
};

// Swaps two process-wide settings, the current shell and the registry root, for the length of one
// test. A test that opens links without this fixture would reach neither the fake shell nor the
// temporary registry.
class HyperLinkTest : public ::testing::Test
{
protected:
    // The application comes first because widgets need one. If the temporary directory is not
    // valid, the assertion leaves SetUp before the registry is redirected and the test body is
    // skipped, so no keys get written outside the directory.
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(m_root.isValid());
        platform::Registry::SetRoot(m_root.path().toUtf8().constData());
        CHyperLinkShell::SetCurrent(&shell);
    }
    // Runs before the fixture's members are destroyed, and also after a failed SetUp. The global
    // shell pointer is therefore dropped while the fake still exists, and the registry root is
    // reset before its directory is deleted.
    void TearDown() override
    {
        CHyperLinkShell::SetCurrent(nullptr);
        platform::Registry::SetRoot(nullptr);
    }
    // ASSERT_EQ returns only from this helper, so a failure here is recorded but the calling test
    // goes on.
    static void SetClassesDefault(const char* key, const char* value)
    {
        platform::RegKey k;
        ASSERT_EQ(k.Create(platform::Hive::ClassesRoot, key), platform::RegSuccess);
        ASSERT_EQ(k.SetStringValue("", value), platform::RegSuccess);
    }

    FakeShell shell;
    QTemporaryDir m_root;
};

TEST_F(HyperLinkTest, StartsWithLinkColoursAndFlags)
{
    CHyperLinkCtrl link;
    EXPECT_EQ(link.GetLinkColor(), RGB(0, 0, 238));
    EXPECT_EQ(link.GetVisitedColor(), RGB(85, 26, 139));
    EXPECT_EQ(link.GetHoverColor(), GetSysColorRef(COLOR_HIGHLIGHT));
    EXPECT_FALSE(link.GetVisited());
    EXPECT_FALSE(link.IsHovering());
    EXPECT_TRUE(link.GetUnderlined());
    EXPECT_TRUE(link.GetFitToText());
    EXPECT_TRUE(link.GetLink().isEmpty());
    EXPECT_FALSE(link.HasLinkCursor());
    // The palette already carries the link colour although the control has not been attached yet.
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(RGB(0, 0, 238)));
}

TEST_F(HyperLinkTest, AttachingFillsTextAndAddressFromEachOther)
{
    struct Row {
        const char* name;
        const char* text;
        const char* address;
        const char* wantText;
        const char* wantAddress;
    };
    const Row rows[] = {
        {"empty text shows the address", "", "http://example.org", "http://example.org", "http://example.org"},
        {"empty address opens the text", "www.example.org", "", "www.example.org", "www.example.org"},
        {"both kept", "Home page", "http://example.org", "Home page", "http://example.org"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHyperLinkCtrl link;
        link.setText(row.text);
        link.SetLink(row.address);
        // Attaching is done by hand here, as no dialog does it. Text and address are set
        // beforehand because an empty one is filled from the other by this step.
        link.PreSubclassWindow();
        EXPECT_TRUE(link.IsAttached());
        EXPECT_EQ(link.text(), QString(row.wantText));
        EXPECT_EQ(link.GetLink(), QString(row.wantAddress));
        EXPECT_EQ(link.toolTip(), QString(row.wantAddress));
        EXPECT_TRUE(link.font().underline());
        ASSERT_TRUE(link.HasLinkCursor());
        EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(HyperLinkTest, FitsToTextKeepingTheAlignedEdge)
{
    struct Row {
        const char* name;
        Qt::Alignment align;
    };
    const Row rows[] = {
        {"left aligned shrinks to the left edge", Qt::AlignLeft | Qt::AlignTop},
        {"right aligned shrinks to the right edge", Qt::AlignRight | Qt::AlignTop},
        {"centred shrinks to the centre", Qt::AlignHCenter | Qt::AlignTop},
        {"vertically centred shrinks equally top and bottom", Qt::AlignLeft | Qt::AlignVCenter},
    };
    // The odd height makes rounding visible in the vertically centred row. If the text were 16
    // high, d would be (41 - 16) / 2 = 12 and the fitted height 41 - 24 = 17, one pixel more than
    // the text needs.
    const QRect start(10, 20, 200, 41);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHyperLinkCtrl link;
        link.setText("Link text");
        link.setAlignment(row.align);
        link.setGeometry(start);
        link.PreSubclassWindow();
        // The font is read after attaching, since attaching turns the underline on and the metrics
        // have to match the font the control ends up with.
        const QFontMetrics fm(link.font());
        const int w = fm.horizontalAdvance("Link text"), h = fm.height();
        // Shrinking can only be seen when the text is smaller than the starting rectangle on both
        // axes, so the test stops here if a font is too large.
        ASSERT_LT(w, start.width());
        ASSERT_LT(h, start.height());
        QRect want;
        // The vertically centred row also has AlignLeft set, so left alignment cannot be tested
        // for as a case of its own. It is what remains in the final branch.
        if (row.align & Qt::AlignRight) {
            want = QRect(start.x() + start.width() - w, start.y(), w, h);
        } else if (row.align & Qt::AlignHCenter) {
            const int d = (start.width() - w) / 2;
            // The same margin is taken off both sides, so an odd remainder stays in the width: a
            // text 55 wide gives d = 72 and a fitted width of 200 - 144 = 56.
            want = QRect(start.x() + d, start.y(), start.width() - 2 * d, h);
        } else if (row.align & Qt::AlignVCenter) {
            const int d = (start.height() - h) / 2;
            want = QRect(start.x(), start.y() + d, w, start.height() - 2 * d);
        } else {
            want = QRect(start.x(), start.y(), w, h);
        }
        EXPECT_EQ(link.geometry(), want);
    }
}

TEST_F(HyperLinkTest, FittingOnlyWhenAttachedAndAsked)
{
    const QRect start(0, 0, 300, 50);
    CHyperLinkCtrl link;
    link.setText("Link");
    link.setGeometry(start);
    link.FitToText();
    EXPECT_EQ(link.geometry(), start) << "not attached yet";

    // The flag has to be cleared before attaching, because attaching would otherwise fit the
    // control at once.
    link.SetFitToText(false);
    link.PreSubclassWindow();
    EXPECT_EQ(link.geometry(), start) << "fit-to-text off";

    // Turning the flag on for an attached link refits it straight away, with no separate call of
    // FitToText.
    link.SetFitToText(true);
    EXPECT_LT(link.geometry().width(), start.width());
}

TEST_F(HyperLinkTest, UnderlineFollowsTheFlagOnceAttached)
{
    CHyperLinkCtrl link;
    link.setText("Link");
    // Cleared before attaching, the flag must keep the attach step from underlining the font. Once
    // attached, the setter changes the font itself.
    link.SetUnderlined(false);
    EXPECT_FALSE(link.font().underline());
    link.PreSubclassWindow();
    EXPECT_FALSE(link.font().underline());
    link.SetUnderlined(true);
    EXPECT_TRUE(link.font().underline());
}

TEST_F(HyperLinkTest, TextColourFollowsHoverThenVisited)
{
    CHyperLinkCtrl link;
    link.setText("Link");
    link.setGeometry(0, 0, 100, 20);
    link.PreSubclassWindow();
    link.SetLinkColors(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    // Taken after attaching, because that step has shrunk the 100 by 20 control to its text. A
    // rectangle read earlier could place the "inside" points outside the link.
    const QRect inside = link.rect();

    EXPECT_EQ(link.CtlColor(), RGB(1, 2, 3));
    link.SetVisited(true);
    EXPECT_EQ(link.CtlColor(), RGB(4, 5, 6));

    // The handler is called directly with a point in the link's own coordinates, so the link need
    // not be shown for this test.
    link.OnMouseMove(inside.center());
    EXPECT_TRUE(link.IsHovering());
    EXPECT_EQ(link.CtlColor(), RGB(7, 8, 9)) << "hover wins over visited";
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(RGB(7, 8, 9)));

    link.OnMouseMove(inside.center() + QPoint(1, 0));
    EXPECT_TRUE(link.IsHovering()) << "a move inside keeps hovering";

    // Five pixels past the right edge counts as leaving. The colour falls back to the visited one,
    // not the plain link colour, since the visited flag is still set.
    link.OnMouseMove(QPoint(inside.right() + 5, 0));
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(link.CtlColor(), RGB(4, 5, 6));

    // Leaving out the third colour does not keep the earlier RGB(7, 8, 9); it is replaced by the
    // default.
    link.SetLinkColors(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(link.GetHoverColor(), GetSysColorRef(COLOR_HIGHLIGHT)) << "-1 stands for the highlight";
}

TEST_F(HyperLinkTest, HoverCapturesTheMouseUntilThePointerLeaves)
{
    QWidget dialog;
    dialog.setGeometry(0, 0, 200, 100);
    auto* link = new CHyperLinkCtrl(&dialog);
    link->setText("http://example.org");
    link->setGeometry(10, 10, 150, 30);
    link->PreSubclassWindow();
    // Qt lets only visible widgets grab the mouse, so the dialog has to be shown before the first
    // move. The link is a child of the dialog and is deleted with it.
    dialog.show();

    // Sends a real move event, so the path from Qt's event delivery to the hover code is covered
    // as well.
    auto move = [&](QPoint pos) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(link->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(link, &e);
    };
    move(QPoint(3, 3));
    EXPECT_TRUE(link->IsHovering());
    EXPECT_EQ(QWidget::mouseGrabber(), link);
    // The link is at most 150 wide, so x = 400 lies outside it. In real use such a move reaches
    // the link only because it holds the grab, which is how it learns that the pointer has left.
    move(QPoint(400, 3));
    EXPECT_FALSE(link->IsHovering());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(HyperLinkTest, LinkCursorCanBeReplacedAndReset)
{
    CHyperLinkCtrl link;
    const QCursor cross(Qt::CrossCursor);
    link.SetLinkCursor(&cross);
    EXPECT_EQ(link.GetLinkCursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(link.cursor().shape(), Qt::CrossCursor);
    link.PreSubclassWindow();
    EXPECT_EQ(link.cursor().shape(), Qt::CrossCursor) << "attaching keeps a cursor already set";
    // Null asks for the default pointing hand; it does not leave the link without a cursor.
    link.SetLinkCursor(nullptr);
    EXPECT_EQ(link.GetLinkCursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HyperLinkTest, SuccessfulClickMarksVisited)
{
    CHyperLinkCtrl link;
    link.setText("http://example.org");
    link.PreSubclassWindow();
    // The press alone opens the link; no release is sent. The address was filled from the text
    // when the link was attached.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&link, &press);

    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], "http://example.org");
    EXPECT_EQ(shell.shows[0], SW_SHOW);
    EXPECT_TRUE(link.GetVisited());
    EXPECT_EQ(link.CtlColor(), link.GetVisitedColor());
    EXPECT_TRUE(shell.warnings.empty());
}

TEST_F(HyperLinkTest, ClickBeforeAttachingDoesNothing)
{
    CHyperLinkCtrl link;
    link.setText("http://example.org");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&link, &press);
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(HyperLinkTest, FailureWithoutHandlerReportsTheShellError)
{
    // With no .htm class registered in this test's registry the fallback finds no command. Exec is
    // therefore not reached and the text for 31, the shell's own result, is shown.
    shell.openResult = 31;
    CHyperLinkCtrl link;
    link.SetLink("http://example.org");
    link.PreSubclassWindow();
    link.OnClicked();

    EXPECT_TRUE(shell.executed.empty());
    EXPECT_FALSE(link.GetVisited());
    ASSERT_EQ(shell.warnings.size(), 1u);
    EXPECT_EQ(shell.warnings[0], "Unable to open hyperlink:\n\n"
                                 "There is no application associated\nwith the given filename extension.");
}

TEST_F(HyperLinkTest, FallsBackToTheRegisteredWebPageHandler)
{
    // A failed open starts the lookup: the default value of .htm names the class "htmlfile", and
    // that class's shell\open\command key holds the command to run.
    shell.openResult = 2;
    SetClassesDefault(".htm", "htmlfile");
    SetClassesDefault("htmlfile\\shell\\open\\command", "\"/opt/browser\" -nohome \"%1\"");

    // The 33 comes from Exec, which shows that the fallback's result replaces the shell's 2.
    EXPECT_EQ(CHyperLinkCtrl::OpenLink("http://example.org", SW_SHOW), 33);
    ASSERT_EQ(shell.executed.size(), 1u);
    // Two blanks stand before the address: one was in front of the quoted placeholder, the other
    // is added when the address is joined on.
    EXPECT_EQ(shell.executed[0], "\"/opt/browser\" -nohome  http://example.org");

    shell.execResult = 2;
    CHyperLinkCtrl link;
    link.SetLink("http://example.org");
    link.PreSubclassWindow();
    link.OnClicked();
    ASSERT_EQ(shell.warnings.size(), 1u);
    EXPECT_EQ(shell.warnings[0], "Unable to open hyperlink:\n\nThe specified file was not found.");
}

TEST_F(HyperLinkTest, MissingHandlerKeyReturnsTheShellResult)
{
    shell.openResult = 5;
    // The class exists but has no open command, so the lookup stops halfway and the shell's 5
    // comes back unchanged.
    SetClassesDefault(".htm", "htmlfile");
    EXPECT_EQ(CHyperLinkCtrl::OpenLink("http://example.org", SW_SHOW), 5);
    EXPECT_TRUE(shell.executed.empty());

    // A class name longer than the read buffer is not used either.
    SetClassesDefault(".htm", std::string(300, 'x').c_str());
    EXPECT_EQ(CHyperLinkCtrl::OpenLink("http://example.org", SW_SHOW), 5);
    EXPECT_TRUE(shell.executed.empty());
}

// These are plain string functions that need no shell, registry or widget. They have their own
// suite name because googletest does not allow TEST and TEST_F to share one.
TEST(HyperLinkCommand, CutsAtThePlaceholder)
{
    struct Row {
        const char* name;
        const char* command;
        const char* want;
    };
    // The command is cut where the placeholder starts, so a trailing -x is lost, and then a blank
    // and the address are added. The quoted form is looked for first: in the third row the bare %1
    // before it stays in the result.
    const Row rows[] = {
        {"quoted placeholder", "browser \"%1\" -x", "browser  A"},
        {"bare placeholder", "browser %1 -x", "browser  A"},
        {"quoted one wins over an earlier bare one", "browser %1 \"%1\"", "browser %1  A"},
        {"no placeholder keeps the command", "browser -new", "browser -new A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CHyperLinkCtrl::BuildCommandLine(row.command, "A"), QString(row.want));
    }
}

TEST(HyperLinkCommand, ErrorTexts)
{
    struct Row {
        const char* name;
        int code;
        const char* want;
    };
    // Known codes give a fixed text, and a code outside the table is put into the message as a
    // signed number. Zero is a known code here and does not mean success.
    const Row rows[] = {
        {"out of memory", 0, "The operating system is out\nof memory or resources."},
        {"sharing violation keeps its blank", 26, "A sharing violation occurred. "},
        {"dll not found", 32, "The specified dynamic-link library was not found."},
        {"unknown code", 99, "Unknown Error (99) occurred."},
        {"negative code", -1, "Unknown Error (-1) occurred."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CHyperLinkCtrl::GetErrorText(row.code), QString(row.want));
    }
}

} // namespace
