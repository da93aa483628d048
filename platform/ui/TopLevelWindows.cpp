// Top-level windows of the X11 display by title and class.
#include "TopLevelWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Function table for libX11, filled at run time so that the program does not link against it. The
// pointers may be called only after Load has returned true and while this object lives, because
// the destructor unloads the library.
struct X11 {
    void* lib = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*RootOf)(Display*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    Status (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    Status (*FetchName)(Display*, Window, char**) = nullptr;
    Status (*GetClassHint)(Display*, Window, XClassHint*) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*RaiseWindow)(Display*, Window) = nullptr;
    int (*Flush)(Display*) = nullptr;
    ~X11()
    {
        if (lib)
            dlclose(lib);
    }
    template <class F> bool Bind(F& f, const char* name)
    {
        // The pointer type is deduced from the member, so the member's declaration must match the
        // signature of the library function; nothing checks this at run time.
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
    bool Load()
    {
        lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        // Stops at the first missing name and leaves the later pointers null. The library handle
        // is released by the destructor in that case too.
        return lib && Bind(OpenDisplay, "XOpenDisplay") && Bind(CloseDisplay, "XCloseDisplay")
               && Bind(RootOf, "XDefaultRootWindow") && Bind(InternAtom, "XInternAtom")
               && Bind(GetWindowProperty, "XGetWindowProperty") && Bind(QueryTree, "XQueryTree")
               && Bind(FetchName, "XFetchName") && Bind(GetClassHint, "XGetClassHint") && Bind(Free, "XFree")
               && Bind(RaiseWindow, "XRaiseWindow") && Bind(Flush, "XFlush");
    }
};

// Prefers the window manager's list of client windows and falls back to the direct children of the
// root when that property is absent, of another type or empty.
std::vector<Window> TopLevels(X11& x, Display* d)
{
    std::vector<Window> out;
    const Window root = x.RootOf(d);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    // The length limit counts 32-bit units, so up to 4096 windows are read.
    if (x.GetWindowProperty(d, root, x.InternAtom(d, "_NET_CLIENT_LIST", False), 0, 4096, False, XA_WINDOW, &type,
                            &format, &count, &rest, &data)
            == Success
        && data && format == 32) {
        // Xlib returns format 32 data as an array of long, 8 bytes each on 64-bit systems, which
        // is the size of Window. Reading it as 32-bit integers would give wrong ids there.
        const auto* windows = reinterpret_cast<const Window*>(data);
        out.assign(windows, windows + count);
    }
    if (data)
        x.Free(data);
    if (!out.empty())
        return out;
    // Without a usable list the root's children are taken. Under a window manager that puts frames
    // around windows these can be the frames rather than the programs' own windows.
    Window r = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (x.QueryTree(d, root, &r, &parent, &children, &n) && children) {
        out.assign(children, children + n);
        x.Free(children);
    }
    return out;
}

} // namespace

bool FindTopLevelWindow(const std::string& title, const std::string& windowClass, bool raise)
{
    if (title.empty() && windowClass.empty())
        return false;
    // Without a display name there is nothing to connect to, so the library is not even loaded.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    X11 x;
    if (!x.Load())
        return false;
    Display* d = x.OpenDisplay(nullptr);
    if (!d)
        return false;
    bool found = false;
    for (Window w : TopLevels(x, d)) {
        // An empty criterion counts as met from the start, and its property is then not requested
        // from the server.
        bool titleOk = title.empty(), classOk = windowClass.empty();
        if (!titleOk) {
            char* text = nullptr;
            // XFetchName reads the WM_NAME property; the text belongs to Xlib's allocator and must
            // go back through XFree.
            if (x.FetchName(d, w, &text) && text) {
                titleOk = title == text;
                x.Free(text);
            }
        }
        if (!classOk) {
            XClassHint hint{nullptr, nullptr};
            if (x.GetClassHint(d, w, &hint)) {
                // WM_CLASS holds two strings, and a match with either is enough. Both are
                // allocated separately and freed separately, whether they matched or not.
                classOk = (hint.res_name && windowClass == hint.res_name)
                          || (hint.res_class && windowClass == hint.res_class);
                if (hint.res_name)
                    x.Free(hint.res_name);
                if (hint.res_class)
                    x.Free(hint.res_class);
            }
        }
        if (titleOk && classOk) {
            found = true;
            if (raise) {
                // Raising only queues a request on the client side; the flush sends it to the
                // server.
                x.RaiseWindow(d, w);
                x.Flush(d);
            }
            break;
        }
    }
    // The connection must be closed while the library is still loaded; the table unloads it when
    // the function returns.
    x.CloseDisplay(d);
    return found;
}

} // namespace platform
