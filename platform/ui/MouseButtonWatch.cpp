// Mouse-button watch on X11 through XInput2 raw events, with libX11 and
// libXi loaded at run time.
#include "MouseButtonWatch.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace platform {

// Reports presses of one chosen mouse button anywhere on the display as a Qt signal, whichever
// window they land on. The constructor loads the libraries, opens a private connection and checks
// for XInput2; if a step fails, the display pointer stays null and Start answers false. Start
// selects raw button presses on the root window, the socket notifier then wakes ReadEvents, and
// that filters them by the button and Ctrl setting from SetButton. Stop clears the selection and
// the started flag, so presses still queued are dropped.
struct CMouseButtonWatch::Api {
    void* x11 = nullptr;
    void* xi = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    int (*ConnectionNumberOf)(Display*) = nullptr;
    int (*Pending)(Display*) = nullptr;
    int (*NextEvent)(Display*, XEvent*) = nullptr;
    Bool (*GetEventData)(Display*, XGenericEventCookie*) = nullptr;
    void (*FreeEventData)(Display*, XGenericEventCookie*) = nullptr;
    Bool (*QueryExtension)(Display*, const char*, int*, int*, int*) = nullptr;
    Window (*RootOf)(Display*) = nullptr;
    Bool (*QueryPointer)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    Status (*XIQueryVersion)(Display*, int*, int*) = nullptr;
    int (*XISelectEvents)(Display*, Window, XIEventMask*, int) = nullptr;

    // libXi builds on libX11, so it is closed first.
    ~Api()
    {
        if (xi)
            dlclose(xi);
        if (x11)
            dlclose(x11);
    }
    template <class F> bool Bind(void* lib, F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
    bool Load()
    {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xi = dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL);
        // Both libraries are required; if only one was opened, the destructor closes it.
        if (!x11 || !xi)
            return false;
        return Bind(x11, OpenDisplay, "XOpenDisplay") && Bind(x11, CloseDisplay, "XCloseDisplay")
               && Bind(x11, ConnectionNumberOf, "XConnectionNumber") && Bind(x11, Pending, "XPending")
               && Bind(x11, NextEvent, "XNextEvent") && Bind(x11, GetEventData, "XGetEventData")
               && Bind(x11, FreeEventData, "XFreeEventData") && Bind(x11, QueryExtension, "XQueryExtension")
               && Bind(x11, RootOf, "XDefaultRootWindow") && Bind(x11, QueryPointer, "XQueryPointer")
               && Bind(x11, Flush, "XFlush") && Bind(xi, XIQueryVersion, "XIQueryVersion")
               && Bind(xi, XISelectEvents, "XISelectEvents");
    }
};

CMouseButtonWatch::CMouseButtonWatch(QObject* parent) : QObject(parent)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        m_reason = QStringLiteral("no X display (DISPLAY is not set)");
        return;
    }
    // Kept local until every check has passed, so an early return unloads the libraries and m_api
    // is set only together with m_display.
    auto api = std::make_unique<Api>();
    if (!api->Load()) {
        m_reason = QStringLiteral("the X libraries (libX11, libXi) cannot be loaded");
        return;
    }
    // Null makes Xlib read DISPLAY itself; name serves the check above and the message below.
    Display* display = api->OpenDisplay(nullptr);
    if (!display) {
        m_reason = QStringLiteral("the X display %1 cannot be opened").arg(QString::fromLocal8Bit(name));
        return;
    }
    // The version goes in as the 2.0 this client asks for, and the call overwrites it with the
    // server's answer.
    int event = 0, error = 0, major = 2, minor = 0;
    // m_opcode receives the extension's number, by which ReadEvents recognises its events.
    if (!api->QueryExtension(display, "XInputExtension", &m_opcode, &event, &error)
        || api->XIQueryVersion(display, &major, &minor) != Success) {
        // Must come before the return, which destroys api and with it the library that holds this
        // function.
        api->CloseDisplay(display);
        m_reason = QStringLiteral("the X display has no XInput2");
        return;
    }
    m_api = std::move(api);
    m_display = display;
    m_notifier = new QSocketNotifier(m_api->ConnectionNumberOf(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CMouseButtonWatch::ReadEvents);
}

CMouseButtonWatch::~CMouseButtonWatch()
{
    if (m_display)
        m_api->CloseDisplay(static_cast<Display*>(m_display));
}

bool CMouseButtonWatch::IsAvailable() const { return m_display != nullptr; }

// Takes effect from the next event read, even while started, because the server is asked for all
// buttons and the filtering happens in ReadEvents.
void CMouseButtonWatch::SetButton(int xButton, bool controlRequired)
{
    m_button = xButton;
    m_control = controlRequired;
}

bool CMouseButtonWatch::Start()
{
    if (!m_display)
        return false;
    auto* display = static_cast<Display*>(m_display);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    // The mask has one bit per event type: XI_RawButtonPress is 15, so bit 7 of byte 1 is set.
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    // Raw events are delivered only to selections on a root window. A repeated Start just replaces
    // the selection with the same one.
    m_api->XISelectEvents(display, m_api->RootOf(display), &mask, 1);
    m_api->Flush(display);
    m_started = true;
    return true;
}

void CMouseButtonWatch::Stop()
{
    if (!m_display || !m_started)
        return;
    auto* display = static_cast<Display*>(m_display);
    // Left all zero: selecting an empty mask for the same devices cancels what Start selected.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    m_api->XISelectEvents(display, m_api->RootOf(display), &mask, 1);
    m_api->Flush(display);
    m_started = false;
}

void CMouseButtonWatch::ReadEvents()
{
    auto* display = static_cast<Display*>(m_display);
    // Several matching presses read in one go give a single signal, sent once the queue is empty.
    bool pressed = false;
    while (m_api->Pending(display) > 0) {
        XEvent event;
        m_api->NextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        // GetEventData comes last in the test because each success allocates data that must be
        // released by FreeEventData below.
        if (cookie->type != GenericEvent || cookie->extension != m_opcode || !m_api->GetEventData(display, cookie))
            continue;
        // The started flag drops presses that were already on their way when Stop was called.
        if (cookie->evtype == XI_RawButtonPress && m_started) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            if (raw->detail == m_button) {
                Window root = 0, child = 0;
                int rx = 0, ry = 0, wx = 0, wy = 0;
                unsigned state = 0;
                // The modifier state is asked for separately, so it is the state at the time of
                // reading, not at the press itself.
                m_api->QueryPointer(display, m_api->RootOf(display), &root, &child, &rx, &ry, &wx, &wy,
                                    &state);
                if (!m_control || (state & ControlMask))
                    pressed = true;
            }
        }
        m_api->FreeEventData(display, cookie);
    }
    if (pressed)
        emit buttonPressed();
}

} // namespace platform
