// How a flat button looks in a given state, decided apart from painting.
#include "FlatButtonLook.h"

// Turns a button's state flags into drawing choices; nothing is painted or stored here.
// IsPressedLook decides first, and the background, border and content offset follow its answer, so
// they agree within one drawing. The outer frame, hover icon and focus rectangle are read straight
// from the flags.
FlatOffset PressedOffset(int style)
{
    switch (style) {
    case PressedMoveDownRight: return {1, 1};
    case PressedMoveDown: return {0, 2};
    default: return {0, 0};
    }
}

bool IsPressedLook(const FlatButtonState& s)
{
    if (s.checkMode)
        return s.selected || s.checked;
    FlatOffset offset = PressedOffset(s.pressedStyle);
    // PressedNoMove gives (0, 0), so outside check mode selection alone does not look pressed
    // there, while an open menu still does.
    return (s.selected && (offset.dx != 0 || offset.dy != 0)) || s.menuOpen;
}

bool HasOuterFrame(const FlatButtonState& s)
{
    return !s.flat && (s.focused || s.defaultButton);
}

FlatBackground BackgroundKind(const FlatButtonState& s)
{
    if (s.hover || IsPressedLook(s))
        return FlatBackground::Over;
    if (s.focused)
        return FlatBackground::Focus;
    return FlatBackground::Out;
}

FlatBorder BorderKind(const FlatButtonState& s)
{
    if (IsPressedLook(s))
        return s.flat ? FlatBorder::FlatSunken : FlatBorder::ShadowFrame;
    if (!s.flat)
        return FlatBorder::Raised;
    return s.hover && s.drawBorder ? FlatBorder::FlatRaised : FlatBorder::None;
}

bool UsesHoverIcon(const FlatButtonState& s, bool hasHoverIcon)
{
    return hasHoverIcon && (s.hover || (s.checkMode && s.checked));
}

FlatOffset ContentOffset(const FlatButtonState& s)
{
    return IsPressedLook(s) ? PressedOffset(s.pressedStyle) : FlatOffset{0, 0};
}

bool DrawsFocusRect(const FlatButtonState& s)
{
    return s.focused && (!s.flat || s.drawFlatFocus);
}
