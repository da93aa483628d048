// Tests of the launcher's windows: flat and textured buttons, the language
// dialog and the showcase, on the offscreen platform.
#include "FlatButton.h"
#include "LanguageDlg.h"
#include "LauncherApp.h"
#include "LauncherDialogs.h"
#include "TexturedButton.h"

#include "launcher/FakeLauncherSystem.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each row sets up one button state and checks the pressed look, the border and the content offset
// together, since all three are worked out from the same state.
TEST(FlatButtonLookTest, PressedLook)
{
    struct Row
    {
        const char* name;
        FlatButtonState state;
        bool pressed;
        FlatBorder border;
    };
    // Starts from the default state and applies one change, so a row names just the fields that
    // differ. The parameter is auto because each lambda in the table has its own type.
    auto make = [](auto change) {
        FlatButtonState s;
        change(s);
        return s;
    };
    // A pushed button with PressedNoMove does not look pressed, but an open menu or a checked
    // button does even with that style. The classic rows turn flat off and get other borders for
    // the same idle and pushed states.
    const Row rows[] = {
        {"idle flat", make([](FlatButtonState&) {}), false, FlatBorder::None},
        {"hover flat", make([](FlatButtonState& s) { s.hover = true; }), false, FlatBorder::FlatRaised},
        {"hover without border flag", make([](FlatButtonState& s) { s.hover = true; s.drawBorder = false; }), false,
         FlatBorder::None},
        {"pushed with offset", make([](FlatButtonState& s) { s.selected = true; }), true, FlatBorder::FlatSunken},
        {"pushed without offset", make([](FlatButtonState& s) { s.selected = true; s.pressedStyle = PressedNoMove; }),
         false, FlatBorder::None},
        {"menu open", make([](FlatButtonState& s) { s.menuOpen = true; s.pressedStyle = PressedNoMove; }), true,
         FlatBorder::FlatSunken},
        {"checked in check mode",
         make([](FlatButtonState& s) { s.checkMode = true; s.checked = true; s.pressedStyle = PressedNoMove; }), true,
         FlatBorder::FlatSunken},
        {"unchecked in check mode", make([](FlatButtonState& s) { s.checkMode = true; }), false, FlatBorder::None},
        {"pushed classic", make([](FlatButtonState& s) { s.flat = false; s.selected = true; }), true,
         FlatBorder::ShadowFrame},
        {"idle classic", make([](FlatButtonState& s) { s.flat = false; }), false, FlatBorder::Raised},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPressedLook(row.state), row.pressed);
        EXPECT_EQ(BorderKind(row.state), row.border);
        FlatOffset offset = ContentOffset(row.state);
        // Content moves only when the button looks pressed and its style allows moving. The open
        // menu row looks pressed but has PressedNoMove, so both offsets must be 0.
        EXPECT_EQ(offset.dx != 0 || offset.dy != 0, row.pressed && row.state.pressedStyle != PressedNoMove);
    }
    EXPECT_EQ(PressedOffset(PressedMoveDown).dy, 2);
}

// PressedNoMove matters here: with it a push alone gives no pressed look, so the look checked
// after each click can come only from the check mark.
TEST(FlatButtonTest, CheckModeClickTogglesAndStaysPressed)
{
    TestApp();
    CFlatButton button;
    button.SetCheckMode(true);
    button.SetPressedStyle(PressedNoMove);
    button.OnClicked();
    EXPECT_TRUE(button.GetCheck());
    EXPECT_TRUE(IsPressedLook(button.GetState()));
    button.OnClicked();
    EXPECT_FALSE(button.GetCheck());
    EXPECT_FALSE(IsPressedLook(button.GetState()));
}

TEST(FlatButtonTest, GreySecondIconOutOfHover)
{
    TestApp();
    QPixmap red(4, 4);
    // Pure red has unequal channels, so equal red, green and blue in the shown icon can only come
    // from the grey copy.
    red.fill(QColor(255, 0, 0));
    CFlatButton button;
    // The first icon is shown while hovering, the second the rest of the time.
    button.SetIcons(red, CFlatButton::GreyCopy(red));
    QImage out = button.CurrentIcon().toImage();
    EXPECT_EQ(qRed(out.pixel(1, 1)), qGreen(out.pixel(1, 1)));
    EXPECT_EQ(qGreen(out.pixel(1, 1)), qBlue(out.pixel(1, 1)));

    // The first flag is the held left button; it is false here, so hovering starts and the
    // coloured icon returns.
    button.OnMouseMove(false, true, true);
    ASSERT_TRUE(button.IsHover());
    EXPECT_EQ(button.CurrentIcon().toImage().pixel(1, 1), QColor(255, 0, 0).rgb());
    // A held left button does not start hovering; leaving ends it.
    button.CancelHover();
    button.OnMouseMove(true, true, true);
    EXPECT_FALSE(button.IsHover());
    // With constant tracking off, a move whose last flag is false no longer starts hovering,
    // although no button is held.
    button.SetAlwaysTrack(false);
    button.OnMouseMove(false, true, false);
    EXPECT_FALSE(button.IsHover());
}

TEST(FlatButtonTest, TexturedFaceIsDrawnAsBackground)
{
    TestApp();
    CTexturedButton button;
    button.resize(30, 20);
    button.SetTexture(2, 0, 10, 0, 0);
    ASSERT_TRUE(button.HasTexture());
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        button.DrawItem(&painter);
    }
    // Darker at the top than at the bottom: the vertical gradient.
    EXPECT_LT(qGray(image.pixel(15, 1)), qGray(image.pixel(15, 18)));
}

// A fake system records what the dialog asks for, so the choice is checked from its log and no
// program runs.
TEST(LanguageDlgTest, PicturesAndChoice)
{
    TestApp();
    struct Row
    {
        const char* name;
        int button;
        const char* started;
    };
    const Row rows[] = {{"polish", IDC_POLISH, "start /cd/Setup.pl/Start"},
                        {"english", IDC_ENGLISH, "start /cd/Setup.en/Start"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLauncherSystem system;
        // Both launchers are present in every row, so the one that starts depends on the button
        // alone.
        system.files = {"/cd/Setup.pl/Start", "/cd/Setup.en/Start"};
        CLanguageDlg dialog(system, "/cd/");
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dravolin 3.1"));
        ASSERT_NE(dialog.GetButton(row.button), nullptr);
        EXPECT_FALSE(dialog.GetButton(row.button)->icon().isNull());
        dialog.GetButton(row.button)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // One choice leaves three log entries, and the start is the middle one. The size is
        // asserted first because the next line indexes the log.
        ASSERT_EQ(system.log.size(), 3u);
        // rfind with position 0 matches only at the beginning, so the entry may carry more text
        // after the path.
        EXPECT_EQ(system.log[1].rfind(row.started, 0), 0u) << system.log[1];
    }
}

// Hovering over the same product again must not draw its picture a second time: three calls naming
// two products give two draws.
TEST(ShowcaseDlgTest, RedrawsOncePerProduct)
{
    TestApp();
    FakeLauncherSystem system;
    CShowcaseDlg dialog(system, "/cd/");
    dialog.OnProductHover(QStringLiteral("&Gelmirot"));
    dialog.OnProductHover(QStringLiteral("&Gelmirot"));
    EXPECT_EQ(dialog.GetPictureDraws(), 1);
    dialog.OnProductHover(QStringLiteral("&Fenvarel"));
    EXPECT_EQ(dialog.GetPictureDraws(), 2);
    EXPECT_EQ(dialog.GetSelected(), 2);
}

// Of the 70 rows, the first and the last lie in the cleared bands and row 35 lies between them, so
// the same colour is replaced at the ends and kept in the middle.
TEST(ShowcaseDlgTest, MagentaOnlyClearedInBands)
{
    TestApp();
    QImage picture(2, 70, QImage::Format_RGB32);
    // Near magenta rather than exactly 255, 0, 255, so the match must allow some tolerance.
    picture.fill(QColor(250, 3, 252));
    QImage cleared = CShowcaseDlg::ClearMagentaBands(picture, QColor(1, 2, 3));
    EXPECT_EQ(cleared.pixel(0, 0), QColor(1, 2, 3).rgb());
    EXPECT_EQ(cleared.pixel(0, 69), QColor(1, 2, 3).rgb());
    EXPECT_EQ(cleared.pixel(0, 35), QColor(250, 3, 252).rgb());
    picture.fill(QColor(250, 7, 252)); // green too high: kept
    EXPECT_EQ(CShowcaseDlg::ClearMagentaBands(picture, QColor(1, 2, 3)).pixel(0, 0), QColor(250, 7, 252).rgb());
}

// The dialog is built before the product exists, so Run starts disabled. The registry value and
// the program file are added afterwards, and one timer call must swap the buttons: Run and
// Uninstall on, Install off.
TEST(LauncherDlgTest, TimerFollowsInstallation)
{
    TestApp();
    FakeLauncherSystem system;
    CLauncherDlg dialog(system, "/cd/");
    EXPECT_FALSE(dialog.GetControl(IDC_RUN)->isEnabled());
    EXPECT_TRUE(dialog.GetControl(IDC_INSTALL)->isEnabled());
    // The fake registry is a map whose key is the registry key and the value name joined by a bar.
    system.machine[std::string(kLauncherProductKey) + "|DestinationPath"] = "/opt/dv";
    system.files.insert("/opt/dv/DV");
    dialog.OnTimer(kCheckInstalledTimer);
    EXPECT_TRUE(dialog.GetControl(IDC_RUN)->isEnabled());
    EXPECT_TRUE(dialog.GetControl(IDC_UNINSTALL)->isEnabled());
    EXPECT_FALSE(dialog.GetControl(IDC_INSTALL)->isEnabled());
}

} // namespace
