// Logic of the setup dialogs and the progress display: folder chooser,
// message-box layout, bar and sweep geometry, the 16-bit uninstall bar.
#include "FolderChooser.h"
#include "InstallerTestSupport.h"
#include "MessageBoxLayout.h"
#include "ProgressModel.h"

#include <memory>

using namespace installer;

// Checks the calculations behind the dialogs without opening a window: paths offered by the folder
// chooser, positions in a message box and lengths of the progress bar. The objects are filled with
// plain numbers or from a description in memory, and the results are compared with values worked
// out by hand. Only the folder validation touches the disk, so it alone uses the InstallerTest
// folder. ScaledProgress is tested apart from ProgressModel, since it gives a range and a value
// instead of pixels.
TEST(FolderChooserPaths, ListedFolderAndPick)
{
    FolderChooser chooser;
    chooser.programPath = "Maker/Prod";
    struct Row {
        const char* name;
        const char* path;
        const char* listed;
    };
    // A path ending in programPath loses that whole part, another path loses its last name. Below
    // the root the result stays "/" and does not become empty.
    const Row rows[] = {
        {"ends in the subfolder", "/opt/apps/Maker/Prod", "/opt/apps"},
        {"without the subfolder", "/opt/apps/Other", "/opt/apps"},
        {"no separator", "plain", ""},
        {"subfolder below the root", "/Maker/Prod", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chooser.ListedFolder(row.path), row.listed);
    }
    // The reverse of ListedFolder: programPath is appended to the picked folder, without a double
    // slash after the root.
    EXPECT_EQ(chooser.PathAfterPick("/srv"), "/srv/Maker/Prod");
    EXPECT_EQ(chooser.PathAfterPick("/"), "/Maker/Prod");
}

class FolderChooserTest : public InstallerTest {};

TEST_F(FolderChooserTest, ValidateFolder)
{
    std::unique_ptr<InfFile, void (*)(InfFile*)> inf(
        LoadInfText("[InstallerSetup]\nGetFolderMsgs = Folder,Caption,\"Cannot create %s\",\"Use %s?\",Cancel\n",
                    nullptr),
        FreeInfFile);
    FolderChooser chooser;
    chooser.Prepare(inf.get(), "Prod", Path("pf/Prod"));
    ScriptedPrompt prompt;
    // A new folder is made and accepted without a question.
    EXPECT_TRUE(chooser.ValidateFolder(Path("new/deep/Prod"), &prompt));
    EXPECT_TRUE(fs::is_directory(Path("new/deep/Prod")));
    EXPECT_EQ(chooser.installFolder, Path("new/deep/Prod"));
    EXPECT_TRUE(prompt.texts.empty());
    // An existing folder is asked about; No refuses and clears the mark.
    prompt.confirmAnswer = false;
    // The folder exists now because the first call made it, so the order of these calls matters.
    // The refusal also takes back the acceptance of that call.
    EXPECT_FALSE(chooser.ValidateFolder(Path("new/deep/Prod"), &prompt));
    EXPECT_FALSE(chooser.accepted);
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.texts[0], "Use " + Path("new/deep/Prod") + "?");
    chooser.useExistingWithoutAsking = true;
    // The prompt would still answer No; the call succeeds because the question is skipped.
    EXPECT_TRUE(chooser.ValidateFolder(Path("new/deep/Prod"), &prompt));
    // A path that cannot be made, or a relative one, is refused with the text.
    Write("file", "x");
    // "file" is a plain file, so no folder can be made below it.
    EXPECT_FALSE(chooser.ValidateFolder(Path("file/sub"), &prompt));
    EXPECT_EQ(prompt.texts.back(), "Cannot create " + Path("file/sub"));
    EXPECT_FALSE(chooser.ValidateFolder("relative/dir", &prompt));
}

TEST(MessageBoxLayoutTest, ButtonsRowAndCentring)
{
    MessageBoxMetrics m;
    m.textHeight = 10;
    m.buttonTextHeight = 10;
    m.buttonTextWidths = {20, 40};
    m.frameWidth = 3;
    m.frameHeight = 2;
    m.captionHeight = 18;
    struct Row {
        const char* name;
        int textWidth;
        int firstX, width;
    };
    // Buttons: max(20, 30) + 6 + 4 = 40 and 40 + 10 = 50; row 40 + 8 + 50 = 98.
    const Row rows[] = {{"short text: the row gives the width", 50, 0, 98 + 6},
                        {"long text centres the row", 300, 101, 300 + 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m.textWidth = row.textWidth;
        MessageBoxLayout l = LayoutMessageBox(m);
        ASSERT_EQ(l.buttons.size(), 2u);
        EXPECT_EQ(l.buttons[0].x, row.firstX);
        // 48 is the width of the first button, 40, plus the gap of 8.
        EXPECT_EQ(l.buttons[1].x, row.firstX + 48);
        EXPECT_EQ(l.buttons[0].width, 40);
        // Text height 10 plus a gap of 12.
        EXPECT_EQ(l.buttons[0].y, 22);
        EXPECT_EQ(l.buttons[0].height, 16);
        EXPECT_EQ(l.width, row.width);
        // In order: text, gap, caption, the frame of 2 twice, the button of 16, and 4 more, 64 in
        // all.
        EXPECT_EQ(l.height, 10 + 12 + 18 + 4 + 16 + 4);
    }
}

TEST(ProgressModelTest, BarAndSweepGeometry)
{
    ProgressInfo info;
    // The bar grows in whole steps: 33 of 100 on a length of 200 gives 66, and the rest below a
    // multiple of 10 is cut off.
    info.step = 10;
    info.barLength = 200;
    ProgressModel bar(info, 20, 8);
    bar.Reset(100);
    for (int i = 0; i < 33; ++i)
        bar.Step();
    EXPECT_EQ(bar.FilledLength(), 60); // 66 lowered to a multiple of 10
    for (int i = 0; i < 100; ++i)
        bar.Step();
    EXPECT_EQ(bar.FilledLength(), 200); // beyond the total: full
    // A total of 0 must neither divide by zero nor fill the bar.
    bar.Reset(0);
    bar.Step();
    EXPECT_EQ(bar.FilledLength(), 0);

    ProgressInfo tiles;
    tiles.x = 5;
    tiles.step = 25;
    tiles.tileMode = 1;
    tiles.barLength = 300;
    ProgressModel tiled(tiles, 20, 8);
    // One step of four fills 75 of 300, which holds three tiles of step 25, the first at x = 5.
    // Tiles 20 wide leave 5 free between them.
    tiled.Reset(4);
    tiled.Step();
    EXPECT_EQ(tiled.TileWidth(), 20);
    EXPECT_EQ(tiled.TileStarts(), (std::vector<long>{5, 30, 55}));

    ProgressInfo sweep;
    sweep.sweepHeight = 40;
    ProgressModel sw(sweep, 20, 80);
    sw.Reset(8);
    sw.Step();
    sw.Step();
    sw.Step();
    // Three of eight steps move the sweep by 40 * 3 / 8 = 15.
    EXPECT_EQ(sw.SweepShift(), 15);
}

TEST(ProgressModelTest, ReadsProgressInfo)
{
    std::unique_ptr<InfFile, void (*)(InfFile*)> inf(
        LoadInfText("[InstallerSetup]\nProgressInfo = m.bmp,b.bmp,bar.bmp,10,20,0,0,0,1,300,4\n", nullptr),
        FreeInfFile);
    ProgressInfo info = ReadProgressInfo(inf.get());
    EXPECT_EQ(info.barBitmap, "bar.bmp");
    EXPECT_EQ(info.x, 10);
    EXPECT_EQ(info.y, 20);
    // The filled length is lowered to a multiple of the step, which has no meaning for a step of
    // 0.
    EXPECT_EQ(info.step, 1); // 0 counts as 1
    EXPECT_EQ(info.tileMode, 1);
    EXPECT_EQ(info.barLength, 300);
    EXPECT_EQ(info.offset, 4);
}

TEST(ScaledProgressTest, LargeTotalsFitSixteenBits)
{
    ScaledProgress p;
    // The total is above 65535, so the range stops there and the value is scaled: 100000 * 65535 /
    // 200000 = 32767.5, cut to 32767. The product alone is too large for 32 bits.
    p.Reset(200000);
    for (int i = 0; i < 100000; ++i)
        p.Step();
    EXPECT_EQ(p.Range(), 65535);
    EXPECT_EQ(p.Value(), 32767);
    // A total that fits is used unscaled, and Reset starts the count again from 0.
    p.Reset(10);
    p.Step();
    EXPECT_EQ(p.Range(), 10);
    EXPECT_EQ(p.Value(), 1);
}
