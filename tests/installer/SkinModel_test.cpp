// The skinned window's model: skin keys, buttons and their images, hover
// and click tracking, shape runs and program texts.
#include "SkinModel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace installer;

namespace {

// Checks the window model without a window: Load reads the skin from a description, the mouse
// calls track the hovered and the pressed button, and ImageFor and CommandFor derive the picture
// and the action from that state. The text below is shared by the loading, mouse and shape tests,
// so a change to its numbers affects them all. Buttons come out of Load enabled but not visible,
// and a test has to show them before they can be hit. The last tests need no skin and work on
// buttons, texts and pixels made by hand.
const char* kSkin = "[Main]\nBitmapBack = back.bmp\nBitmapButtons = buttons.bmp\n"
                    "TextColor = 10,20,30,14\nCustomCursors = 0\nWindowTitle = Setup\n"
                    "TextLine1 = 0,0,100,20,\n"
                    "TextLine2 = 0,30,100,20,Ready\n"
                    "Button1 = 0,0,50,20,Leave,Exit,0,0,0,20,,,0,40,0,60\n"
                    "Button2 = 60,0,50,20,Install it,Install,50,0,-1,20\n"
                    "Button4 = 0,100,10,10,Never read\n";

std::unique_ptr<InfFile, void (*)(InfFile*)> Inf(const char* text)
{
    return {LoadInfText(text, nullptr), FreeInfFile};
}

} // namespace

TEST(SkinModelTest, ReadsSkinKeys)
{
    auto inf = Inf(kSkin);
    SkinModel skin;
    ASSERT_TRUE(skin.Load(inf.get(), "Main"));
    EXPECT_EQ(skin.bitmapMask, ""); // rectangular window
    EXPECT_EQ(skin.red, 10);
    EXPECT_EQ(skin.fontHeight, 14);
    EXPECT_FALSE(skin.ownCursors);
    // TextLine1 has an empty text and still counts as a line.
    ASSERT_EQ(skin.lines.size(), 2u);
    EXPECT_EQ(skin.lines[1].text, "Ready");
    ASSERT_EQ(skin.buttons.size(), 2u); // Button3 is missing, so Button4 is not read
    const SetupButton& install = skin.buttons[1];
    EXPECT_EQ(install.rect.left, 60);
    EXPECT_EQ(install.caption, "Install");
    // After the caption come pairs of image positions, the pressed one first (50,0) and then the
    // normal one (-1,20). An x of -1 means that no image is shown.
    EXPECT_EQ(install.normal.x, -1);
    EXPECT_EQ(install.over.x, 0);   // missing first value reads 0 ...
    EXPECT_EQ(install.over.y, -1);  // ... and its second value -1
    EXPECT_EQ(install.flags, kButtonEnabled);
}

TEST(SkinModelTest, FailedSkins)
{
    struct Row {
        const char* name;
        const char* text;
    };
    // Both bitmaps are required, unlike the mask, which may be missing.
    const Row rows[] = {{"no background", "[Main]\nBitmapButtons = b.bmp\n"},
                        {"no buttons bitmap", "[Main]\nBitmapBack = a.bmp\n"},
                        {"no section", "[Other]\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto inf = Inf(row.text);
        SkinModel skin;
        EXPECT_FALSE(skin.Load(inf.get(), "Main"));
    }
}

TEST(SkinModelTest, HoverClickAndImages)
{
    auto inf = Inf(kSkin);
    SkinModel skin;
    ASSERT_TRUE(skin.Load(inf.get(), "Main"));
    for (SetupButton& b : skin.buttons)
        b.flags |= kButtonVisible;
    // Button2 covers x from 60 and is 50 wide, so this point hits index 1.
    skin.MouseMove(70, 5);
    EXPECT_EQ(skin.Hovered(), 1);
    EXPECT_EQ(skin.HelpLine(), "Install it");
    EXPECT_EQ(skin.ImageFor(1).x, 0); // the over image
    EXPECT_EQ(skin.ImageFor(0).y, 20); // Button1 normal
    // MouseDown takes no position: it presses the button found by the last MouseMove, which
    // therefore has to come first.
    skin.MouseDown();
    EXPECT_EQ(skin.ImageFor(1).x, 50); // pressed
    // Released over another button: nothing happens.
    EXPECT_EQ(skin.MouseUp(10, 5), -1);
    // The release elsewhere ended that click, so a new one starts with a move and a press.
    skin.MouseMove(70, 5);
    skin.MouseDown();
    EXPECT_EQ(skin.MouseUp(70, 5), 1); // a button with an invisible normal image still clicks
    // Disabled and hidden buttons are not hit; the background is.
    skin.buttons[1].flags &= ~kButtonEnabled;
    EXPECT_EQ(skin.HitTest(70, 5), -1);
    EXPECT_EQ(skin.ImageFor(1).x, 0); // the disabled image
    skin.buttons[0].flags &= ~kButtonVisible;
    EXPECT_EQ(skin.HitTest(10, 5), -1);
    EXPECT_EQ(skin.HitTest(200, 200), -1);
}

TEST(SkinModelTest, ShapeLimitsHits)
{
    auto inf = Inf(kSkin);
    SkinModel skin;
    ASSERT_TRUE(skin.Load(inf.get(), "Main"));
    skin.buttons[0].flags |= kButtonVisible;
    // The shape narrows the rectangle: x = 30 is within the 50 wide button but outside its shape,
    // so it is not hit.
    skin.shapeContains = [](const SetupButton&, long x, long) { return x < 25; };
    EXPECT_EQ(skin.HitTest(10, 5), 0);
    EXPECT_EQ(skin.HitTest(30, 5), -1);
}

TEST(SkinModelTest, CommandsInOrder)
{
    SkinModel skin;
    // The first button stays empty and closes the window by its position alone.
    skin.buttons.resize(4);
    skin.buttons[1].action = [] { return 0; };
    // Set along with an action to show that the program is then not chosen.
    skin.buttons[1].program = "ignored";
    skin.buttons[2].program = "run";
    skin.buttons[3].section = "Other";
    struct Row {
        const char* name;
        int index;
        ButtonCommand command;
    };
    const Row rows[] = {{"first button closes", 0, ButtonCommand::Close},
                        {"action wins", 1, ButtonCommand::Action},
                        {"program", 2, ButtonCommand::Program},
                        {"section", 3, ButtonCommand::Section},
                        {"out of range", 9, ButtonCommand::None}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(skin.CommandFor(row.index), row.command);
    }
}

TEST(SkinModelTest, ProgramTextsAndPixelRuns)
{
    // The arguments start after the blank that ends the file name; the last backslash before it
    // separates folder and file.
    ProgramLaunch a = SplitProgramText("tools\\bin\\run.sh -a -b");
    EXPECT_EQ(a.folder, "tools\\bin");
    EXPECT_EQ(a.file, "run.sh");
    EXPECT_EQ(a.arguments, "-a -b");
    ProgramLaunch b = SplitProgramText("run.sh");
    // Without a folder in the text the current folder is used, so the field is not empty.
    EXPECT_EQ(b.folder, ".");
    EXPECT_EQ(b.arguments, "");

    // Rows may differ in length. The first gives two runs, at 0 with width 2 and at 3 with width
    // 1; the second gives none; the third gives one, whose top is its row number 2.
    std::vector<std::vector<bool>> pixels = {{true, true, false, true}, {false, false, false, false}, {true}};
    std::vector<SkinRect> runs = PixelRuns(pixels);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].width, 2);
    EXPECT_EQ(runs[1].left, 3); // the last pixel of a row is included
    EXPECT_EQ(runs[1].width, 1);
    EXPECT_EQ(runs[2].top, 2);
}
