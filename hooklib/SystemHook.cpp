// The desktop-wide activation hook: a source of window activations (the X11
// active-window watch by default) that calls an installed hook procedure.
#include "SystemHook.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <poll.h>
#include <unistd.h>

#if defined(SKMONITOR_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SKMONITOR_HAVE_X11)
// The display connection and the other members have no lock because two threads take turns: Start
// makes its Xlib calls before the thread exists, Run has the connection while the thread lives,
// and Stop closes it after the join.
class X11ActivationSource : public IActivationSource
{
public:
    // The thread must be joined before m_thread is destroyed, since destroying a joinable
    // std::thread ends the program.
    ~X11ActivationSource() override { Stop(); }

    bool Start(std::function<void(std::uintptr_t)> onActivate, std::string& error) override
    {
        // A second Start first ends the earlier watch; otherwise its display and pipe would leak,
        // and assigning to a running m_thread would end the program.
        Stop();
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            error = "no X display: the activation watch is unavailable";
            return false;
        }
        m_display = XOpenDisplay(nullptr);
        if (m_display == nullptr) {
            error = std::string("cannot open the X display ") + name + ": the activation watch is unavailable";
            return false;
        }
        // Made when missing, so that a window manager started later is heard as well.
        m_atom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        // From here on a failure must close the display itself, because no thread has been started
        // yet.
        if (pipe(m_wake) != 0) {
            error = "cannot create the wake-up pipe of the activation watch";
            XCloseDisplay(m_display);
            m_display = nullptr;
            return false;
        }
        m_root = DefaultRootWindow(m_display);
        XSelectInput(m_display, m_root, PropertyChangeMask);
        // Read after XSelectInput, not before: a change between the two calls then still arrives
        // as an event, and m_last filters it out when this read has already seen it.
        m_last = ReadActive(); // the window active now is not an activation
        XFlush(m_display);
        // Set before the thread is created, because Run calls it without a lock.
        m_onActivate = std::move(onActivate);
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    void Stop() override
    {
        // The order matters: the byte ends the poll in Run, the join waits for a callback still
        // running, and then the display and the pipe that the thread was using can be closed. The
        // byte is not read; its presence is the signal.
        if (m_thread.joinable()) {
            char byte = 1;
            (void)!write(m_wake[1], &byte, 1);
            m_thread.join();
        }
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
        // Resetting each end to -1 lets Stop run again, as it does from the destructor, without
        // closing a descriptor number that has since been given to something else.
        for (int& fd : m_wake) {
            if (fd >= 0)
                close(fd);
            fd = -1;
        }
    }

private:
    // The active window of the root's property; 0 when absent or malformed.
    std::uintptr_t ReadActive()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::uintptr_t window = 0;
        // Asks for one 32-bit item. Xlib hands format 32 data over as unsigned long, even where
        // that type has 64 bits, hence the cast below.
        if (XGetWindowProperty(m_display, m_root, m_atom, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success
            && type == XA_WINDOW && format == 32 && count >= 1 && data != nullptr)
            window = static_cast<std::uintptr_t>(*reinterpret_cast<unsigned long*>(data));
        // Xlib may return data of another type too, so it is freed whether or not the checks
        // passed.
        if (data != nullptr)
            XFree(data);
        return window;
    }

    void Run()
    {
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            // The queue is emptied before each poll, because the round trip in ReadActive can pull
            // events into Xlib's own queue; the socket would then show nothing to read while an
            // event is waiting.
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type != PropertyNotify || event.xproperty.atom != m_atom)
                    continue;
                // The event carries no window, so the present value is read. If the property goes
                // from A to B to C before the first event is handled, both events read C, and C is
                // reported once.
                std::uintptr_t window = ReadActive();
                // No window active, or the same one set again: nothing was activated.
                if (window == 0 || window == m_last)
                    continue;
                // A value of 0 leaves m_last as it was, so window 5, then none, then 5 again gives
                // one call.
                m_last = window;
                m_onActivate(window);
            }
            // Waits without a timeout; a failed poll, such as one interrupted by a signal, goes
            // round again.
            if (poll(fds, 2, -1) < 0)
                continue;
            // Tested before the display, so that a stop request wins over events that have just
            // arrived.
            if (fds[1].revents != 0)
                return;
            if (fds[0].revents & (POLLERR | POLLHUP))
                return; // the display went away
        }
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    Atom m_atom = None;
    int m_wake[2] = {-1, -1};
    std::uintptr_t m_last = 0;
    std::function<void(std::uintptr_t)> m_onActivate;
    std::thread m_thread;
};
#else
class X11ActivationSource : public IActivationSource
{
public:
    bool Start(std::function<void(std::uintptr_t)>, std::string& error) override
    {
        error = "built without X11: the activation watch is unavailable";
        return false;
    }
    void Stop() override {}
};
#endif

// The active source is either the borrowed testSource or the one held in ownSource. The field next
// is atomic because CallNextHookEx reads it on the watch thread without taking the lock.
struct HookState
{
    std::mutex lock;
    IActivationSource* testSource = nullptr;
    std::unique_ptr<IActivationSource> ownSource;
    IActivationSource* active = nullptr;
    HHOOK handle = 0;
    DWORD nextHandle = 0;
    std::atomic<HOOKPROC> next{nullptr};
    std::string error;
};

HookState& State()
{
    static HookState* state = new HookState; // never destroyed: hooks may run at exit
    return *state;
}

} // namespace

IActivationSource* CreateX11ActivationSource()
{
    return new X11ActivationSource;
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, void*, DWORD)
{
    HookState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (idHook != WH_CBT || proc == nullptr) {
        s.error = "only the activation hook with a procedure can be installed";
        return 0;
    }
    if (s.handle != 0) {
        s.error = "an activation hook is already installed";
        return 0;
    }
    IActivationSource* source = s.testSource;
    if (source == nullptr) {
        s.ownSource.reset(CreateX11ActivationSource());
        source = s.ownSource.get();
    }
    std::string error;
    // The procedure is captured by value and runs on whatever thread the source calls from; the
    // window becomes wParam and lParam is 0.
    if (!source->Start([proc](std::uintptr_t window) { proc(HCBT_ACTIVATE, window, 0); }, error)) {
        s.error = error;
        s.ownSource.reset();
        return 0;
    }
    s.active = source;
    // Handles count up and skip 0, so that a stale handle is never taken for a new hook.
    if (++s.nextHandle == 0)
        ++s.nextHandle;
    // The first installation gets handle 1; after 0xFFFFFFFF the count goes on with 1.
    s.handle = s.nextHandle;
    s.error.clear();
    return s.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    HookState& s = State();
    IActivationSource* source = nullptr;
    std::unique_ptr<IActivationSource> own;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (hook == 0 || hook != s.handle)
            return FALSE;
        // The source is taken out of the state before it is stopped, so a second call with the
        // same handle gets FALSE. An own source lives on in the local pointer until Stop has
        // returned.
        source = s.active;
        own = std::move(s.ownSource);
        s.active = nullptr;
        s.handle = 0;
    }
    // Stopped outside the lock: the watch thread may be inside the hook procedure.
    if (source != nullptr)
        source->Stop();
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam)
{
    // Loaded once, so that the null test and the call use the same pointer even if it is changed
    // in between.
    HOOKPROC next = State().next.load();
    return next != nullptr ? next(code, wParam, lParam) : 0;
}

const char* GetHookError()
{
    return State().error.c_str();
}

void SetActivationSourceForTesting(IActivationSource* source)
{
    HookState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // A hook already installed keeps its source in active, and UnhookWindowsHookEx stops that one,
    // so the caller must keep a source alive until its hook is removed.
    s.testSource = source;
}

void SetNextHookForTesting(HOOKPROC next)
{
    State().next.store(next);
}
