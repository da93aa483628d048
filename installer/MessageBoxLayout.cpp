// Placement of the installer's message box.
#include "MessageBoxLayout.h"

#include <algorithm>

namespace installer {

// Stacks the message text over one row of buttons and sizes the box around the wider of the two,
// working only from measurements the caller passes in.
MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& m)
{
    MessageBoxLayout out;
    out.text = {0, 4, m.textWidth, m.textHeight};
    int buttonHeight = m.buttonTextHeight + 2 * m.frameHeight + 2;
    int x = 0;
    for (int w : m.buttonTextWidths) {
        // With button text 14 high and a frame 3 wide, a 30-wide label is raised to 42 and gives a
        // button 52 wide.
        int width = std::max(w, 3 * m.buttonTextHeight) + 2 * m.frameWidth + 4;
        out.buttons.push_back({x, m.textHeight + 12, width, buttonHeight});
        x += width + 8;
    }
    int rowWidth = out.buttons.empty() ? 0 : x - 8;
    int width = rowWidth;
    if (m.textWidth > rowWidth) {
        int shift = (m.textWidth - rowWidth + 1) / 2; // centred under the text
        for (BoxRect& b : out.buttons)
            b.x += shift;
        width = m.textWidth;
    }
    out.width = width + 2 * m.frameWidth;
    out.height = m.textHeight + 12 + m.captionHeight + 2 * m.frameHeight + buttonHeight + 4;
    return out;
}

} // namespace installer
