// The display check of the programs' mains.
#include "DisplayCheck.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Opens and closes a connection to the X display through the X protocol
// library the toolkit uses; when that library is not there the display
// variable is trusted.
bool CanConnectToX(std::string* reason)
{
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return true;
    using ConnectFn = void* (*)(const char*, int*);
    using ErrorFn = int (*)(void*);
    using DisconnectFn = void (*)(void*);
    auto connect = reinterpret_cast<ConnectFn>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<ErrorFn>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<DisconnectFn>(dlsym(xcb, "xcb_disconnect"));
    bool ok = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        ok = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    dlclose(xcb);
    if (!ok && reason)
        *reason = std::string("cannot open the display \"") + std::getenv("DISPLAY") + "\"";
    return ok;
}

} // namespace

bool platform::IsDisplayAvailable(std::string* reason)
{
    if (IsSet("QT_QPA_PLATFORM")) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        // Only the X platform needs the display variable.
        if (std::strncmp(platform, "xcb", 3) != 0)
            return true;
    } else if (IsSet("WAYLAND_DISPLAY")) {
        return true;
    }
    if (!IsSet("DISPLAY")) {
        if (reason)
            *reason = "no display: DISPLAY is not set";
        return false;
    }
    return CanConnectToX(reason);
}

bool platform::RequireDisplay(const char* program)
{
    std::string reason;
    if (IsDisplayAvailable(&reason))
        return true;
    std::fprintf(stderr, "%s: %s\n%s: the program needs a graphical session (X11 or Wayland)\n", program,
                 reason.c_str(), program);
    return false;
}
