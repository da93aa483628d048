// The installer's skinned window offscreen: the options page and its
// variants, the licence before anything is made, the install on its own
// thread, and the uninstall dialogs, with a small skin of its own.
#include "SetupDialogs.h"
#include "SetupWindow.h"

#include "InstallEngine.h"
#include "installer/InstallerTestSupport.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <thread>

using namespace installer;

namespace {

class SetupWindowTest : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        TestApp();
        Write("src/prog", "program");
        // A set of small pictures, texts and an install script is made for each test, so the real
        // skin is not needed.
        QImage back(300, 200, QImage::Format_RGB32);
        back.fill(Qt::darkBlue);
        back.save(QString::fromStdString(Path("src/back.png")));
        QImage buttons(100, 80, QImage::Format_RGB32);
        buttons.fill(Qt::gray);
        buttons.save(QString::fromStdString(Path("src/buttons.png")));
        Write("src/licence.txt", "The licence.");
        // The common tail of the six plain buttons: a size of 10 by 20 and four picture positions,
        // 0, 20, 40 and 60, which together use the 80 rows of the buttons image. Only the place in
        // front differs. Buttons 7 and 8 are written out because they also carry a text and an
        // install section.
        const std::string button = ",10,20,0,0,0,20,,,0,40,0,60\n";
        Write("src/setup.inf",
              "[InstallerSetup]\nWindowTitle = T\nSizes = 1,2\nLicenceTxt = %SRCDIR%\\licence.txt\n"
              "LicenceMsgs = Licence,Accept,Decline,Accept?\nMessages = Copying,Done,Failed,Space,Restart,Cancelled,"
              "Installing\nBitmapBack = %SRCDIR%\\back.png\nBitmapButtons = %SRCDIR%\\buttons.png\n"
              "TextLine1 = 0,150,300,20,\nTextLine2 = 0,170,300,20,\n"
              "Button1 = 0,0" + button + "Button2 = 0,20" + button + "Button3 = 0,40" + button +
              "Button4 = 0,60" + button + "Button5 = 0,80" + button + "Button6 = 0,100" + button +
              "Button7 = 100,0,10,20,,Full,0,0,0,20,Install1,,0,40,0,60\n"
              "Button8 = 100,20,10,20,,Small,0,0,0,20,Install2,,0,40,0,60\n"
              "[Install1]\nCopyFiles = F\n[Install2]\nCopyFiles = F\n[F]\nprog\n");
        m_state.secondFolder = Path("src");
        m_options.inf = OpenSetupInf("setup.inf", m_state.secondFolder, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // opened script without checking it again.
        ASSERT_NE(m_options.inf, nullptr);
        ASSERT_EQ(ReadInstallerSetup(m_state, m_options, m_env, nullptr, nullptr), 0);
        // Keeps the installation inside the test's own folder.
        m_options.defaultFolder = Path("target");
    }
    void TearDown() override
    {
        // The runner is shared by all windows and holds references to local variables of the test
        // that set it, so it must not stay for the next one.
        WindowPrompt::Runner() = nullptr;
        FreeInfFile(m_options.inf);
        InstallerTest::TearDown();
    }
    // Lets the action's thread finish, answering its dialogs meanwhile.
    static void WaitIdle(SetupWindow& window)
    {
        // Events are processed here because the action's thread needs this thread to answer its
        // dialogs; simply waiting for it could block both. The wait gives up after 1000 rounds of
        // 10 ms, and the caller's own checks then show the failure.
        for (int waited = 0; window.IsBusy() && waited < 10000; waited += 10) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more round for events queued just before the action ended.
        QApplication::processEvents();
    }
    SetupRunState m_state;
    SetupOptions m_options;
};

TEST_F(SetupWindowTest, InstallShowsTheOptionsPageAndAVariantInstallsAfterTheLicence)
{
    std::vector<std::string> dialogs;
    // The runner refers to this variable, so changing it later changes the answer to the next
    // licence dialog.
    bool acceptLicence = false;
    // Stands in for showing a dialog: it records the title and returns the result at once. The
    // casts to int give all return statements the same type, which the lambda needs.
    WindowPrompt::Runner() = [&](QDialog& dialog) {
        dialogs.push_back(dialog.windowTitle().toStdString());
        if (dynamic_cast<LicenceDialog*>(&dialog))
            return acceptLicence ? int(QDialog::Accepted) : int(QDialog::Rejected);
        return int(QDialog::Accepted);
    };
    SetupWindow window(m_state, m_options, m_env);
    ASSERT_TRUE(window.LoadSkin("InstallerSetup"));
    // A reference to the live buttons, so each check below sees the flags as the last command left
    // them.
    auto& b = window.Skin().buttons;
    ASSERT_EQ(b.size(), 8u);
    EXPECT_FALSE(b[6].flags & kButtonVisible);

    // Commands count from 0 like the vector, while the script's names count from 1: command 1 is
    // Button2, and commands 6 and 7 are the variants Button7 and Button8.
    window.Command(1); // Install: the options page
    EXPECT_TRUE(b[5].flags & kButtonVisible);
    EXPECT_TRUE(b[6].flags & kButtonVisible);
    EXPECT_TRUE(b[7].flags & kButtonVisible);
    EXPECT_FALSE(b[1].flags & kButtonVisible);

    window.Command(7); // the second variant, declining the licence
    WaitIdle(window);
    // The licence was the only dialog, so declining it ended the action before any other question.
    EXPECT_EQ(dialogs, std::vector<std::string>{"Licence"});
    EXPECT_FALSE(Exists("target")) << "nothing is made before the licence is accepted";
    // The window writes the chosen section into the fixture's options. It stays there although the
    // licence was declined.
    EXPECT_EQ(m_options.installSection, "Install2");

    acceptLicence = true;
    window.Command(1);
    window.Command(6); // the first variant
    // Checked as soon as Command returns and before WaitIdle runs, so the copying can't have been
    // done within the call.
    EXPECT_TRUE(window.IsBusy()) << "the install runs on its own thread";
    // The copied file and the button flags are settled only when the action has ended.
    WaitIdle(window);
    EXPECT_EQ(Read(Path("target/prog")), "program");
    EXPECT_FALSE(b[1].flags & kButtonEnabled) << "installed: Install is disabled";
    EXPECT_FALSE(b[6].flags & kButtonVisible) << "back on the main page";
}

TEST_F(SetupWindowTest, UninstallDialogsUseTheirTexts)
{
    UninstallConfirmDialog confirm(nullptr, "T", "Remove?", "Remove", "Keep");
    EXPECT_EQ(confirm.windowTitle(), "T");
    EXPECT_EQ(confirm.OkButton()->text(), "Remove");
    // Pressing Enter confirms the removal.
    EXPECT_TRUE(confirm.OkButton()->isDefault());

    UninstallProgressDialog progress("T", "Removing");
    int steps = 0;
    progress.Run([&](IProgressTarget* target) {
        target->Reset(4);
        for (int i = 0; i < 3; ++i)
            target->Step();
        // Read inside the action, so this is the bar's value after three of four steps.
        steps = progress.Bar()->value();
    });
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(progress.Bar()->maximum(), 4);
    // The dialog is accepted because the action returned, although the bar had not reached its
    // maximum.
    EXPECT_EQ(progress.result(), QDialog::Accepted);
}

} // namespace

TEST_F(SetupWindowTest, LicenceButtonShowsTheBundledTextAndLongMessagesFitTheirLine)
{
    std::string shown;
    int buttons = 0;
    WindowPrompt::Runner() = [&](QDialog& dialog) {
        if (auto* licence = dynamic_cast<LicenceDialog*>(&dialog)) {
            // The text is copied while the dialog is open, as the dialog need not exist any longer
            // when Command returns.
            shown = licence->Text()->toPlainText().toStdString();
            // findChildren also looks inside nested widgets, so a button placed deeper would be
            // counted.
            buttons = static_cast<int>(dialog.findChildren<QPushButton*>().size());
        }
        return int(QDialog::Accepted);
    };
    SetupWindow window(m_state, m_options, m_env);
    ASSERT_TRUE(window.LoadSkin("InstallerSetup"));
    window.Command(4); // "Licencja"
    EXPECT_EQ(shown, "The licence.");
    EXPECT_EQ(buttons, 1) << "only a button to close it";

    // A message longer than its line wraps with a smaller font, within the line.
    const QRect line(0, 0, 300, 30);
    // The text has letters outside ASCII, so it is decoded as UTF-8 explicitly.
    const QString text = QString::fromUtf8("Brak dekodera wideo Indeo 5 w systemie (pakiet gstreamer1.0-libav lub "
                                           "ffmpeg); filmy demonstracyjne nie będą odtwarzane.");
    QFont font;
    font.setPixelSize(16);
    const QFont fitted = SetupWindow::FittingFont(font, line, text);
    // Measured with the line's width but with ample height, so text that needs more than 30 pixels
    // shows its true height. A single word wider than the line would show up in the width.
    const QRect needed = QFontMetrics(fitted).boundingRect(QRect(0, 0, line.width(), 10000),
                                                           Qt::AlignCenter | Qt::TextWordWrap, text);
    EXPECT_LE(needed.width(), line.width());
    EXPECT_LE(needed.height(), line.height());
    // At 16 pixels the message does not fit, so a font returned unchanged would be wrong.
    EXPECT_LT(fitted.pixelSize(), 16);
}

TEST_F(SetupWindowTest, FolderChooserOpensAtTheNearestExistingFolder)
{
    FolderChooser chooser;
    // Neither the last folder nor its parent exists, so the search has to climb two levels to
    // reach "home".
    chooser.Prepare(m_options.inf, "Dravolin 3", Path("home/Programs/Dravolin 3"));
    // Made after Prepare, so the folder has to be there only when the start folder is asked for.
    fs::create_directories(Path("home"));
    EXPECT_EQ(chooser.StartFolder(), Path("home"));
    // A relative path has no existing folder to climb to, so the user's home folder is used, or
    // the root if HOME is not set.
    chooser.Prepare(m_options.inf, "Dravolin 3", "relative/folder");
    EXPECT_EQ(chooser.StartFolder(), std::string(std::getenv("HOME") ? std::getenv("HOME") : "/"));
}
