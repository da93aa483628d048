// How a flat button looks in a given state: pressed look, background colour,
// border and icon choice, decided apart from painting.
#pragma once

#include "WinTypes.h"

// Pressed styles: how far the content moves while pressed.
enum FlatPressedStyle : int { PressedMoveDownRight = 0, PressedMoveDown = 1, PressedNoMove = 2 };

struct FlatOffset
{
    int dx;
    int dy;
};
// (1, 1), (0, 2) or (0, 0) for styles 0, 1, 2; (0, 0) for any other.
FlatOffset PressedOffset(int style);

// The state one drawing of the button starts from.
struct FlatButtonState
{
    bool flat = true;
    bool hover = false;
    bool selected = false; // the item is pushed
    bool focused = false;
    bool disabled = false;
    bool checkMode = false;
    bool checked = false;
    bool menuOpen = false;
    bool defaultButton = false;
    bool drawBorder = true;
    bool drawFlatFocus = false;
    int pressedStyle = PressedMoveDownRight;
};

// Pressed: in check mode, selected or checked; otherwise selected with a
// pressed offset, or the popup menu open.
bool IsPressedLook(const FlatButtonState& s);
// A black frame around the button: not flat and (focused or the default button).
bool HasOuterFrame(const FlatButtonState& s);

enum class FlatBackground { Over, Focus, Out };
// Over (also while pressed), else focus, else out.
FlatBackground BackgroundKind(const FlatButtonState& s);

enum class FlatBorder {
    None,
    ShadowFrame, // pressed, not flat
    FlatSunken,  // pressed, flat: shadow top-left, highlight bottom-right
    Raised,      // not pressed, not flat: four lines
    FlatRaised,  // not pressed, flat, hovered, border flag set
};
FlatBorder BorderKind(const FlatButtonState& s);

// The hover icon is shown when hovered (or checked in check mode) and present.
bool UsesHoverIcon(const FlatButtonState& s, bool hasHoverIcon);
// Where the content moves: the pressed offset while pressed, else none.
FlatOffset ContentOffset(const FlatButtonState& s);
// The focus rectangle: focused and (not flat or the flat focus flag set).
bool DrawsFocusRect(const FlatButtonState& s);
