// WM_CLASS of an X window, read on a connection of its own (kept open).
#include "WindowClass.h"

#if defined(WEBAPP_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

std::string X11WindowClass(unsigned long window)
{
    static std::mutex lock;
    static Display* display = nullptr;
    static bool tried = false;
    const std::lock_guard<std::mutex> guard(lock);
    if (!tried) {
        tried = true;
        display = XOpenDisplay(nullptr);
    }
    if (!display || window == 0) return {};
    // A window that is gone would end the program through the default handler.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XClassHint hint{};
    std::string out;
    if (XGetClassHint(display, static_cast<Window>(window), &hint)) {
        out = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return out;
}
#else
std::string X11WindowClass(unsigned long)
{
    return {};
}
#endif
