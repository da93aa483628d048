// The save-changes, discard-changes and shutdown dialogs and the splash window.
#include "DiscardChangesDlg.h"
#include "SaveChangesDlg.h"
#include "ShellUtils.h"
#include "ShutdownDlg.h"
#include "SplashWindow.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST(FitLabelText, ShortensTheNameFirst)
{
    // One unit per character keeps the widths easy to follow.
    auto measure = [](const QString& s) { return static_cast<int>(s.size()); };
    // The cut is made before the closing quote, so the tail of the label survives. With room for
    // 15, the 16 characters holding "ab.txt" lose "b.txt" down to "b..." and end at exactly 15.
    // The dots and the tail are kept even when they exceed the width, as in the row for width 2,
    // and a text shorter than the dots is left alone.
    struct Row {
        const char* name;
        const char* text;
        int width;
        const char* expected;
    } rows[] = {
        {"fits", "Save (\"a.txt\") ", 15, "Save (\"a.txt\") "},
        {"one too long", "Save (\"ab.txt\") ", 15, "Save (\"ab...\") "},
        {"much too long", "Save (\"a-very-long-name.txt\") ", 20, "Save (\"a-very-...\") "},
        {"nothing left to cut", "Save (\"x\") ", 2, "...\") "},
        {"shorter than the dots", "ab", 1, "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FitLabelText(QString::fromUtf8(row.text), row.width, measure), QString::fromUtf8(row.expected));
    }
}

TEST_F(DialogsTest, SaveChangesShowsNamesShortenedToWidth)
{
    CSaveChangesDlg dlg;
    // The names go in before OnInitDialog, which builds the check box texts from them.
    dlg.m_strSourceName = "short.txt";
    dlg.m_strResultName = CString(std::string(200, 'x')) + ".rtf";
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dravolin 3"));
    // The & marks the shortcut letter and is part of the text Qt returns.
    EXPECT_EQ(dlg.SourceCheck()->text(), QString::fromUtf8("Zapisz tekst ź&ródłowy (\"short.txt\") "));

    const QString result = dlg.ResultCheck()->text();
    EXPECT_TRUE(result.startsWith(QString::fromUtf8("Zapisz tekst &wynikowy (\"xxx")));
    EXPECT_TRUE(result.endsWith(QStringLiteral("x...\") ")));
    // The width is measured in the check box's own font, so the check holds whichever font is
    // installed.
    EXPECT_LE(dlg.ResultCheck()->fontMetrics().horizontalAdvance(result), dlg.TextWidth());
    // The boxes span the dialog up to 20 pixels before its right edge.
    EXPECT_EQ(dlg.ResultCheck()->x() + dlg.ResultCheck()->width(), dlg.width() - 20);
}

TEST_F(DialogsTest, SaveChangesButtons)
{
    struct Row {
        const char* name;
        // The handler is kept as a member pointer, so one loop body can press each button.
        void (CSaveChangesDlg::*press)();
        int result;
        int source;
        int target;
    } rows[] = {
        {"yes takes the boxes", &CSaveChangesDlg::OnOK, IDOK, 1, 0},
        {"no ignores the boxes", &CSaveChangesDlg::OnNo, IDNO, 0, 1},
        {"cancel ignores the boxes", &CSaveChangesDlg::OnCancel, IDCANCEL, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSaveChangesDlg dlg;
        // The fields start as source 0 and result 1, and the boxes are then set the other way
        // round. Yes copies the boxes back and gives 1 and 0; No and Cancel keep 0 and 1.
        dlg.m_bSaveResult = 1;
        dlg.OnInitDialog();
        // OnInitDialog has carried the field into its box.
        EXPECT_TRUE(dlg.ResultCheck()->isChecked());
        dlg.SourceCheck()->setChecked(true);
        dlg.ResultCheck()->setChecked(false);
        (dlg.*row.press)();
        EXPECT_EQ(dlg.result(), row.result);
        EXPECT_EQ(dlg.m_bSaveSource, row.source);
        EXPECT_EQ(dlg.m_bSaveResult, row.target);
    }
}

TEST_F(DialogsTest, DiscardChangesTakesCheckBoxEitherWay)
{
    struct Row {
        const char* name;
        void (CDiscardChangesDlg::*press)();
        int result;
    } rows[] = {
        {"yes", &CDiscardChangesDlg::OnYes, IDYES},
        {"no", &CDiscardChangesDlg::OnNo, IDNO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiscardChangesDlg dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dravolin 3"));
        EXPECT_FALSE(dlg.DontAskCheck()->isChecked());
        // The choice not to be asked again is kept with No as well as with Yes, unlike the boxes
        // of the save dialog, which count only with Yes.
        dlg.DontAskCheck()->setChecked(true);
        (dlg.*row.press)();
        EXPECT_EQ(dlg.result(), row.result);
        EXPECT_EQ(dlg.m_bDontAskAgain, 1);
    }
}

TEST_F(DialogsTest, ShutdownCountsDownHundredTicks)
{
    CShutdownDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Zamknięcie systemu"));
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Progress()->minimum(), 0);
    EXPECT_EQ(dlg.Progress()->maximum(), 100);
    EXPECT_EQ(dlg.Progress()->value(), 0);
    EXPECT_TRUE(dlg.IsCounting());

    dlg.OnTimer(2); // another timer's tick is not counted
    EXPECT_EQ(dlg.Progress()->value(), 0);
    // The ticks are passed in by hand, so nothing has to wait for a real timer. The 99th still
    // leaves the dialog open with result 0; the 100th, which fills the bar, ends it with IDOK.
    for (int i = 0; i < 99; ++i)
        dlg.OnTimer(CShutdownDlg::kTimerId);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.IsCounting());
    dlg.OnTimer(CShutdownDlg::kTimerId);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_FALSE(dlg.IsCounting());
}

TEST_F(DialogsTest, ShutdownIgnoresEnterAndCancelsOnEscape)
{
    CShutdownDlg dlg;
    dlg.OnInitDialog();
    dlg.show();
    // Qt reports the main Enter key and the one on the number pad as different keys, so both are
    // sent.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &press);
    }
    // A direct accept() must be ignored too, which leaves the countdown as the way to IDOK.
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.IsCounting());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &escape);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    // Cancelling must also stop the count, or later ticks could still finish the dialog with IDOK.
    EXPECT_FALSE(dlg.IsCounting());
}

class SplashTest : public DialogsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the images and windows below need its application
        // object.
        DialogsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    CString Write(const char* name, const QImage& image)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        // The image format follows from the extension of the name. EXPECT is used because ASSERT
        // needs a function returning void.
        EXPECT_TRUE(image.save(path));
        return PathFromQString(path);
    }
    static QImage Indexed(int w, int h, int colours)
    {
        QImage image(w, h, QImage::Format_Indexed8);
        image.setColorCount(colours);
        // Each index gets a colour of its own, so a palette entry can be checked by number: 5
        // gives 5, 250 and 35.
        for (int i = 0; i < colours; ++i)
            image.setColor(i, qRgb(i, 255 - i, (i * 7) & 255));
        // In an indexed image fill takes a colour index, not a colour.
        image.fill(1);
        return image;
    }
    // The folder and the images in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(SplashTest, PaletteFromColourTableOrHalftone)
{
    const CString indexed = Write("start.bmp", Indexed(400, 220, 256));
    QImage rgb(40, 20, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    const CString trueColour = Write("start.png", rgb);

    // The same variables go through each load, so anything left over from an earlier picture would
    // show.
    QImage bitmap;
    QVector<QRgb> palette;
    ASSERT_EQ(CSplashWindow::LoadBitmapAndPalette(indexed, bitmap, palette), TRUE);
    EXPECT_EQ(bitmap.size(), QSize(400, 220));
    ASSERT_EQ(palette.size(), 256);
    EXPECT_EQ(palette[5], qRgb(5, 250, 35));

    // A colour table shorter than the depth allows gives one entry per colour.
    ASSERT_EQ(CSplashWindow::LoadBitmapAndPalette(Write("small.bmp", Indexed(8, 8, 16)), bitmap, palette), TRUE);
    EXPECT_EQ(palette.size(), 16);

    ASSERT_EQ(CSplashWindow::LoadBitmapAndPalette(trueColour, bitmap, palette), TRUE);
    // A picture without a colour table still yields a palette, here of a fixed 216 entries.
    EXPECT_EQ(palette.size(), 216);

    EXPECT_EQ(CSplashWindow::LoadBitmapAndPalette(PathFromQString(m_dir.filePath("none.bmp")), bitmap, palette),
              FALSE);
    // A failed load empties the palette, which held 216 entries from the call before.
    EXPECT_TRUE(palette.isEmpty());
}

// A missing picture is missing: the reader's habit of trying the name with
// each format's extension added must not pick up another file.
TEST_F(SplashTest, MissingPictureIsNotFoundUnderAnotherExtension)
{
    QImage rgb(40, 20, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    // This name is the wanted one plus an extension, just what the reader would find by itself.
    Write("splash.bmp.png", rgb);
    QImage bitmap;
    QVector<QRgb> palette;
    EXPECT_EQ(CSplashWindow::LoadBitmapAndPalette(PathFromQString(m_dir.filePath("splash.bmp")), bitmap, palette),
              FALSE);
    EXPECT_EQ(CreateSplashWindow(true, PathFromQString(m_dir.filePath("splash.bmp"))), nullptr);
}

TEST_F(SplashTest, ShownOnlyWhenOnAndLoadable)
{
    const CString good = Write("start.bmp", Indexed(400, 220, 256));
    const CString missing = PathFromQString(m_dir.filePath("missing.bmp"));
    // The switch alone decides here: the picture is good, yet no window is made.
    EXPECT_EQ(CreateSplashWindow(false, good), nullptr);
    EXPECT_EQ(CreateSplashWindow(true, missing), nullptr);

    auto splash = CreateSplashWindow(true, good);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 220));
    ASSERT_NE(splash->OwnerWindow(), nullptr);
    // The splash window has an owner, which itself stays hidden.
    EXPECT_FALSE(splash->OwnerWindow()->isVisible());
    // A pixel of the drawn window is compared with the loaded picture to show that the picture
    // really is painted.
    EXPECT_EQ(splash->grab().toImage().pixel(10, 10), splash->Bitmap().pixel(10, 10));
}

} // namespace
