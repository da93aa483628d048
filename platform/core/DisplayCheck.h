// Whether the window system can be reached before a program creates its
// windows: without a display the toolkit would abort the process.
#pragma once

#include <string>

namespace platform {

// True when windows can be shown: an explicit toolkit platform (offscreen,
// Wayland, ...), a Wayland session, or an X display that accepts a
// connection. Otherwise false, with the reason in *reason.
bool IsDisplayAvailable(std::string* reason = nullptr);

// For a program's main: true when a display is there; otherwise prints
// "<program>: <reason>" and a hint to standard error and returns false, and
// main returns 1.
bool RequireDisplay(const char* program);

} // namespace platform
