// Placement of the installer's message box with caller-given buttons: text,
// one row of buttons, and the box size, from measured text sizes.
#pragma once
#include <vector>

namespace installer {

struct BoxRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct MessageBoxMetrics {
    int textWidth = 0, textHeight = 0;     // the measured message text
    std::vector<int> buttonTextWidths;     // each button's text width
    int buttonTextHeight = 0;              // height of a button's text
    int frameWidth = 0, frameHeight = 0;   // dialog frame
    int captionHeight = 0;
};

struct MessageBoxLayout {
    BoxRect text;
    std::vector<BoxRect> buttons;
    int width = 0, height = 0; // the whole box
};

MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& m);

} // namespace installer
