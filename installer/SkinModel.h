// The skinned window's model: its section's skin keys, buttons and text
// lines, hover and click tracking, image choice and shape runs, without
// drawing.
#pragma once
#include "InfFile.h"

#include <functional>
#include <string>
#include <vector>

namespace installer {

struct SkinPoint {
    long x = -1, y = -1;
    bool Drawn() const { return x >= 0; }
};

struct SkinRect {
    long left = 0, top = 0, width = 0, height = 0;
    bool Contains(long x, long y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

enum SetupButtonFlag : unsigned { kButtonVisible = 0x1, kButtonEnabled = 0x2, kButtonSynchronous = 0x4 };

struct SetupButton {
    SkinRect rect;
    std::string help, caption;
    SkinPoint pressed, normal, over, disabled; // image positions; pressed is also the shape position
    std::string section, program;
    std::function<int()> action;
    unsigned flags = kButtonEnabled; // created enabled, hidden, without an action
};

struct SetupTextLine {
    SkinRect rect;
    std::string text;
};

// What a button command does, in this order of preference.
enum class ButtonCommand { None, Action, Program, Section, Close };

struct ProgramLaunch {
    std::string folder, file, arguments;
};
// A program text split as a button starts it: folder up to the last
// separator ("." without one), file after it, arguments from the first blank.
ProgramLaunch SplitProgramText(const std::string& text);

// Runs of non-black pixels, one one-pixel-high rectangle per run, rows from
// the top, each row from the left.
std::vector<SkinRect> PixelRuns(const std::vector<std::vector<bool>>& nonBlack);

class SkinModel {
public:
    // Reads the skin keys of the section. False when the section is missing
    // or names no BitmapBack or BitmapButtons (the skin failed).
    bool Load(InfFile* inf, const std::string& section);

    std::string section;
    std::string bitmapBack, bitmapMask, bitmapButtons, bitmapButtonsMask;
    std::string fontFace, fontFile;
    int red = 128, green = 128, blue = 128;
    long fontHeight = 0;
    std::string title;
    bool ownCursors = true;
    std::vector<SetupButton> buttons;
    std::vector<SetupTextLine> lines;

    // Optional test of a button's shape (point relative to the shape
    // position); without it buttons are rectangular.
    std::function<bool(const SetupButton&, long, long)> shapeContains;

    // The first visible, enabled button under the point; -1 for none.
    int HitTest(long x, long y) const;
    // Mouse tracking. MouseUp returns the button to send a command for, -1
    // when the press ended elsewhere.
    void MouseMove(long x, long y);
    void MouseDown();
    int MouseUp(long x, long y);
    int Hovered() const { return m_hovered; }
    int Pressed() const { return m_pressed; }
    // The image a button shows now (disabled, pressed, over, normal).
    SkinPoint ImageFor(int index) const;
    ButtonCommand CommandFor(int index) const;
    // The first text line shows the hovered button's help text.
    std::string HelpLine() const;

private:
    int m_hovered = -1, m_pressed = -1;
};

} // namespace installer
