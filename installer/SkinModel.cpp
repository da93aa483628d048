// The skinned window's model without drawing.
#include "SkinModel.h"

namespace installer {

// Cuts at the first blank before looking for a separator, so a slash inside the arguments never
// counts as part of the path. "bin\tool.exe /s a" gives folder "bin", file "tool.exe" and
// arguments "/s a".
ProgramLaunch SplitProgramText(const std::string& text)
{
    ProgramLaunch out;
    std::string command = text;
    std::size_t blank = command.find(' ');
    if (blank != std::string::npos) {
        out.arguments = command.substr(blank + 1);
        command.resize(blank);
    }
    std::size_t slash = command.find_last_of("\\/");
    if (slash == std::string::npos) {
        out.folder = ".";
        out.file = command;
    } else {
        out.folder = command.substr(0, slash);
        out.file = command.substr(slash + 1);
    }
    return out;
}

// Rows may differ in length, and an empty one adds nothing. Row 2 with the pixels 0 1 1 0 1 gives
// {1, 2, 2, 1} and {4, 2, 1, 1}.
std::vector<SkinRect> PixelRuns(const std::vector<std::vector<bool>>& nonBlack)
{
    std::vector<SkinRect> runs;
    for (std::size_t y = 0; y < nonBlack.size(); ++y) {
        const std::vector<bool>& row = nonBlack[y];
        std::size_t x = 0;
        while (x < row.size()) {
            if (!row[x]) {
                ++x;
                continue;
            }
            std::size_t start = x;
            while (x < row.size() && row[x])
                ++x;
            runs.push_back({static_cast<long>(start), static_cast<long>(y), static_cast<long>(x - start), 1});
        }
    }
    return runs;
}

namespace {

// Takes the cursor by copy, so the lookup cannot move the caller's position in the section.
std::string Value59(InfCursor c, const char* key)
{
    std::string v;
    GetInfKeyValue(c, key, v);
    return v;
}

long Number(const InfCursor& c, int field)
{
    long v = 0;
    GetInfNumber(c, field, v);
    return v;
}

// An image position pair: its second value is read only with the first.
SkinPoint Pair(const InfCursor& c, int field)
{
    long x = 0;
    if (!GetInfNumber(c, field, x))
        return {0, -1};
    return {x, Number(c, field + 1)};
}

} // namespace

// The reset also drops shapeContains and the hover and press state, so set the shape test after
// loading. The name must not be this model's own section member, which the reset empties before it
// is read.
bool SkinModel::Load(InfFile* inf, const std::string& name)
{
    *this = SkinModel();
    section = name;
    InfCursor c;
    if (!FindInfSection(inf, name.c_str(), nullptr, c))
        return false;
    bitmapBack = Value59(c, "BitmapBack");
    bitmapMask = Value59(c, "BitmapMask");
    bitmapButtons = Value59(c, "BitmapButtons");
    bitmapButtonsMask = Value59(c, "BitmapButtonsMask");
    if (InfCursor f = c; FindInfKey(f, "TextFont")) {
        fontFace = GetInfFieldText(f, 1).substr(0, 31);
        fontFile = GetInfFieldText(f, 2);
    }
    // Without the key the colour stays at 128 each.
    if (InfCursor t = c; FindInfKey(t, "TextColor")) {
        red = static_cast<int>(Number(t, 1));
        green = static_cast<int>(Number(t, 2));
        blue = static_cast<int>(Number(t, 3));
        fontHeight = Number(t, 4);
    }
    title = Value59(c, "WindowTitle");
    // Only the lowest bit counts: 3 turns it on, 2 turns it off, and a missing key leaves it on.
    if (InfCursor k = c; FindInfKey(k, "CustomCursors"))
        ownCursors = (Number(k, 1) & 1) != 0;
    // Numbering starts at 1 and ends at the first gap: with TextLine1, TextLine2 and TextLine4,
    // the fourth is not read.
    for (int i = 1;; ++i) {
        InfCursor t = c;
        if (!FindInfKey(t, ("TextLine" + std::to_string(i)).c_str()))
            break;
        lines.push_back({{Number(t, 1), Number(t, 2), Number(t, 3), Number(t, 4)}, GetInfFieldText(t, 5)});
    }
    // Button1 lands at index 0, the one CommandFor may treat as Close. Buttons start enabled but
    // hidden, so HitTest skips them until kButtonVisible is set.
    for (int i = 1;; ++i) {
        InfCursor b = c;
        if (!FindInfKey(b, ("Button" + std::to_string(i)).c_str()))
            break;
        SetupButton button;
        button.rect = {Number(b, 1), Number(b, 2), Number(b, 3), Number(b, 4)};
        button.help = GetInfFieldText(b, 5);
        button.caption = GetInfFieldText(b, 6);
        button.pressed = Pair(b, 7);
        button.normal = Pair(b, 9);
        button.section = GetInfFieldText(b, 11);
        button.program = GetInfFieldText(b, 12);
        button.over = Pair(b, 13);
        button.disabled = Pair(b, 15);
        buttons.push_back(button);
    }
    return !bitmapBack.empty() && !bitmapButtons.empty();
}

int SkinModel::HitTest(long x, long y) const
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const SetupButton& b = buttons[i];
        if (!(b.flags & kButtonVisible) || !(b.flags & kButtonEnabled) || !b.rect.Contains(x, y))
            continue;
        // The shape test gets the point relative to the button's corner: x 105 on a button at left
        // 100 becomes 5. A miss falls through to later buttons that overlap.
        if (b.pressed.x >= 0 && shapeContains && !shapeContains(b, x - b.rect.left, y - b.rect.top))
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

void SkinModel::MouseMove(long x, long y) { m_hovered = HitTest(x, y); }

// Takes the button from the last MouseMove, so the move must come first.
void SkinModel::MouseDown() { m_pressed = m_hovered; }

// Refreshes the hover before comparing, so pressing button 2 and releasing over button 3 returns
// -1. The press is cleared either way.
int SkinModel::MouseUp(long x, long y)
{
    MouseMove(x, y);
    int clicked = m_pressed >= 0 && m_pressed == m_hovered ? m_pressed : -1;
    m_pressed = -1;
    return clicked;
}

// The index must be valid, as it is not checked here. A pressed button keeps its pressed image
// when the pointer leaves it, until MouseUp.
SkinPoint SkinModel::ImageFor(int index) const
{
    const SetupButton& b = buttons[static_cast<std::size_t>(index)];
    if (!(b.flags & kButtonEnabled))
        return b.disabled;
    if (index == m_pressed)
        return b.pressed;
    if (index == m_hovered)
        return b.over;
    return b.normal;
}

// Accepts the -1 of MouseUp directly and answers None.
ButtonCommand SkinModel::CommandFor(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size())
        return ButtonCommand::None;
    const SetupButton& b = buttons[static_cast<std::size_t>(index)];
    if (b.action)
        return ButtonCommand::Action;
    if (!b.program.empty())
        return ButtonCommand::Program;
    if (!b.section.empty())
        return ButtonCommand::Section;
    return index == 0 ? ButtonCommand::Close : ButtonCommand::None;
}

std::string SkinModel::HelpLine() const
{
    return m_hovered >= 0 ? buttons[static_cast<std::size_t>(m_hovered)].help : std::string();
}

} // namespace installer
