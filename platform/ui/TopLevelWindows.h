// Top-level windows of the X11 display, found by title and class (the
// client list of the window manager, else the root's children). libX11 is
// loaded by name, so that callers run without it or a display.
#pragma once

#include <string>

namespace platform {

// True when a top-level window has that title (exactly; empty matches any)
// and that class (WM_CLASS name or class, exactly; empty matches any), not
// both empty; with raise, that window is brought to the front.
bool FindTopLevelWindow(const std::string& title, const std::string& windowClass, bool raise);

} // namespace platform
