// The class of a top-level window of the X display, to tell a browser window
// from others.
#pragma once
#include <string>

// "res_name/res_class" of the window's WM_CLASS; "" without a display or
// when the window has none.
std::string X11WindowClass(unsigned long window);
