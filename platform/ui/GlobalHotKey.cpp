// Global hot keys and synthetic key strokes on X11. The X libraries are
// loaded by name when the object is made, so that the program runs (with
// the hot key unavailable) where they or a display are missing.
#include "GlobalHotKey.h"

#include <QSocketNotifier>

#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <cstdlib>

namespace platform {

// Turns grabbed key presses on the X root window into a Qt signal and fakes a Ctrl+C for the
// window that has the focus. Register translates a Windows-style key and its modifier flags into a
// keycode and mask, which ReadEvents compares with incoming events when the connection's socket
// becomes readable. A match is noted as the key being down before the signal goes out, so a copy
// requested from a slot waits for the release or a timeout. All of it uses one private display
// connection; when the constructor cannot open it, the display pointer stays null.
unsigned long VirtualKeyToKeySym(unsigned vk)
{
    // The lower-case keysym finds the key itself, since Shift travels in the modifier mask: 0x43
    // gives XK_a + 2, which is XK_c.
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return XK_0 + (vk - '0');
    // Both code ranges run from F1 to F24 without gaps, so 0x74 gives XK_F1 + 4, which is F5.
    if (vk >= 0x70 && vk <= 0x87)
        return XK_F1 + (vk - 0x70);
    if (vk >= 0x60 && vk <= 0x69)
        return XK_KP_0 + (vk - 0x60);
    switch (vk) {
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0D: return XK_Return;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Prior;
    case 0x22: return XK_Next;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case kVkShift: return XK_Shift_L;
    case kVkControl: return XK_Control_L;
    case kVkMenu:
    case kVkLMenu: return XK_Alt_L;
    case kVkRMenu: return XK_Alt_R;
    // Register refuses a key that maps to 0.
    default: return 0;
    }
}

// X leaves the meaning of Mod1 and Mod4 to the keyboard map; Alt and the Windows key sit there by
// convention. Control with Alt (flags 3) gives 4 | 8 = 12.
unsigned ModifiersToXMask(unsigned modifiers)
{
    unsigned mask = 0;
    if (modifiers & kModAlt)
        mask |= Mod1Mask;
    if (modifiers & kModControl)
        mask |= ControlMask;
    if (modifiers & kModShift)
        mask |= ShiftMask;
    if (modifiers & kModWin)
        mask |= Mod4Mask;
    return mask;
}

// Needs no display. The releases come first because a held Alt or Shift would turn Ctrl+C into
// another shortcut. With only Shift held the result is Shift up, Ctrl down, C down, C up, Ctrl up.
std::vector<SyntheticKey> PlanCopyKeystrokes(const HeldModifiers& held)
{
    std::vector<SyntheticKey> keys;
    // A held left Alt sets both menu and leftMenu in QueryHeldModifiers, so it yields four release
    // events here.
    const std::pair<unsigned, bool> alts[] = {
        {kVkMenu, held.menu}, {kVkLMenu, held.leftMenu}, {kVkRMenu, held.rightMenu}};
    for (const auto& [vk, down] : alts) {
        if (!down)
            continue;
        keys.push_back({vk, false, false});
        // SendKey turns the extended form of kVkMenu into the right Alt key; for the other two
        // keys it ignores the flag.
        keys.push_back({vk, false, true});
    }
    if (held.shift)
        keys.push_back({kVkShift, false, false});
    if (held.control)
        keys.push_back({kVkControl, false, false});
    keys.push_back({kVkControl, true, false});
    keys.push_back({kVkC, true, false});
    keys.push_back({kVkC, false, false});
    keys.push_back({kVkControl, false, false});
    return keys;
}

// The X functions used, taken from the libraries by name.
struct CGlobalHotKey::Api {
    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*RootOf)(Display*) = nullptr;
    int (*ConnectionOf)(Display*) = nullptr;
    int (*GrabKey)(Display*, int, unsigned, Window, Bool, int, int) = nullptr;
    int (*UngrabKey)(Display*, int, unsigned, Window) = nullptr;
    KeyCode (*KeysymToKeycode)(Display*, KeySym) = nullptr;
    int (*Pending)(Display*) = nullptr;
    int (*NextEvent)(Display*, XEvent*) = nullptr;
    int (*QueryKeymap)(Display*, char*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    XErrorHandler (*SetErrorHandler)(XErrorHandler) = nullptr;
    // The one optional function: it stays null without libXtst, and SendCopyToForeground tests it
    // before any key is sent.
    int (*FakeKeyEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*UngrabKeyboard)(Display*, Time) = nullptr;

    // Runs after the owner's destructor body has closed the display, so the code behind the
    // pointers is still loaded for that last call.
    ~Api()
    {
        if (xtst)
            dlclose(xtst);
        if (x11)
            dlclose(x11);
    }

    // F is deduced from the member passed in, which gives the untyped address from dlsym its
    // signature.
    template <typename F>
    bool Load(void* library, F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }

    bool LoadAll()
    {
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call.
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11)
            return false;
        // A missing libXtst does not count as failure, because hot keys work without it and only
        // the copy is refused.
        xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        bool ok = Load(x11, OpenDisplay, "XOpenDisplay") && Load(x11, CloseDisplay, "XCloseDisplay") &&
                  Load(x11, RootOf, "XDefaultRootWindow") &&
                  Load(x11, ConnectionOf, "XConnectionNumber") && Load(x11, GrabKey, "XGrabKey") &&
                  Load(x11, UngrabKey, "XUngrabKey") && Load(x11, KeysymToKeycode, "XKeysymToKeycode") &&
                  Load(x11, Pending, "XPending") && Load(x11, NextEvent, "XNextEvent") &&
                  Load(x11, QueryKeymap, "XQueryKeymap") && Load(x11, Flush, "XFlush") &&
                  Load(x11, Sync, "XSync") && Load(x11, SetErrorHandler, "XSetErrorHandler") &&
                  Load(x11, UngrabKeyboard, "XUngrabKeyboard");
        if (xtst)
            Load(xtst, FakeKeyEvent, "XTestFakeKeyEvent");
        return ok;
    }
};

namespace {

// Set by the error handler while a grab is checked.
bool g_grabFailed = false;

// The server answers BadAccess when another client already grabs the combination. Xlib's default
// handler would end the program on it.
int GrabErrorHandler(Display*, XErrorEvent* event)
{
    if (event->error_code == BadAccess)
        g_grabFailed = true;
    return 0;
}

// Lock keys that must not stop a hot key from matching.
constexpr unsigned kIgnoredMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

} // namespace

// Each early return leaves m_display null and m_reason filled, which is how the other methods know
// that no X function may be called.
CGlobalHotKey::CGlobalHotKey(QObject* parent) : QObject(parent), m_api(std::make_unique<Api>())
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) {
        m_reason = QStringLiteral("Global hot keys are unavailable: no X display.");
        return;
    }
    if (!m_api->LoadAll()) {
        m_reason = QStringLiteral("Global hot keys are unavailable: the X11 library cannot be loaded.");
        return;
    }
    Display* display = m_api->OpenDisplay(displayName);
    if (!display) {
        m_reason = QStringLiteral("Global hot keys are unavailable: the X display cannot be opened.");
        return;
    }
    m_display = display;
    m_notifier = new QSocketNotifier(m_api->ConnectionOf(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
    // A key held longer than this no longer holds the copy back.
    m_releaseWait.setSingleShot(true);
    m_releaseWait.setInterval(kReleaseWaitMs);
    connect(&m_releaseWait, &QTimer::timeout, this, [this] {
        if (!m_copyPending)
            return;
        // The grab that pressing the key began would take the copy for
        // this program: it ends first.
        m_api->UngrabKeyboard(static_cast<Display*>(m_display), CurrentTime);
        // Cleared by hand because, with the grab ended, the key's release may no longer reach
        // ReadEvents.
        m_pressedKeycode = 0;
        SendCopyNow();
    });
}

CGlobalHotKey::~CGlobalHotKey()
{
    if (!m_display)
        return;
    // Unregister erases the entry, so begin() moves on until the map is empty.
    while (!m_keys.empty())
        Unregister(m_keys.begin()->first);
    // Deleted before the connection closes, so that it never watches a closed descriptor.
    delete m_notifier;
    m_api->CloseDisplay(static_cast<Display*>(m_display));
}

bool CGlobalHotKey::IsAvailable() const { return m_display != nullptr; }

bool CGlobalHotKey::Register(int id, unsigned modifiers, unsigned virtualKey)
{
    // The old key of this id goes first, so a failure further down leaves the id unregistered.
    Unregister(id);
    if (!m_display)
        return false;
    Display* display = static_cast<Display*>(m_display);
    const unsigned long keysym = VirtualKeyToKeySym(virtualKey);
    if (keysym == 0)
        return false;
    // Keycode 0 means that no key of the current keyboard map produces the keysym.
    const int keycode = m_api->KeysymToKeycode(display, keysym);
    if (keycode == 0)
        return false;
    const unsigned mask = ModifiersToXMask(modifiers);
    const Window root = m_api->RootOf(display);
    // Delivers errors of earlier requests to the previous handler, so that they are not taken for
    // a failed grab.
    m_api->Sync(display, False);
    g_grabFailed = false;
    XErrorHandler previous = m_api->SetErrorHandler(&GrabErrorHandler);
    // X matches the modifier state exactly, so each lock-key combination needs a grab of its own:
    // Ctrl (4) is grabbed as 4, 6, 20 and 22.
    for (unsigned extra : kIgnoredMasks)
        m_api->GrabKey(display, keycode, mask | extra, root, False, GrabModeAsync, GrabModeAsync);
    // Grab errors arrive asynchronously; this round trip must end before the handler is restored
    // and the flag is read.
    m_api->Sync(display, False);
    m_api->SetErrorHandler(previous);
    if (g_grabFailed) {
        // Some of the four grabs may have succeeded, so all are given back.
        for (unsigned extra : kIgnoredMasks)
            m_api->UngrabKey(display, keycode, mask | extra, root);
        m_api->Flush(display);
        return false;
    }
    m_keys[id] = Grab{keycode, mask};
    return true;
}

void CGlobalHotKey::Unregister(int id)
{
    // An unknown id is ignored, which lets Register call this without checking.
    auto it = m_keys.find(id);
    if (it == m_keys.end())
        return;
    if (m_display) {
        Display* display = static_cast<Display*>(m_display);
        const Window root = m_api->RootOf(display);
        for (unsigned extra : kIgnoredMasks)
            m_api->UngrabKey(display, it->second.keycode, it->second.mask | extra, root);
        m_api->Flush(display);
    }
    m_keys.erase(it);
}

void CGlobalHotKey::ReadEvents()
{
    if (!m_display)
        return;
    Display* display = static_cast<Display*>(m_display);
    // Drains everything, because events already in Xlib's own queue would not make the socket
    // readable again.
    while (m_api->Pending(display) > 0) {
        XEvent event;
        m_api->NextEvent(display, &event);
        if (event.type == KeyRelease) {
            // The grabbed key is up: the keyboard is the focused program's
            // again, and the copy that waited for that goes now.
            if (static_cast<int>(event.xkey.keycode) == m_pressedKeycode) {
                m_pressedKeycode = 0;
                if (m_copyPending)
                    SendCopyNow();
            }
            continue;
        }
        if (event.type != KeyPress)
            continue;
        // Removes Caps Lock and Num Lock to match the stored mask: Ctrl with Num Lock is 20, which
        // becomes 4.
        const unsigned state = event.xkey.state & ~(LockMask | Mod2Mask);
        for (const auto& [id, grab] : m_keys) {
            if (grab.keycode == static_cast<int>(event.xkey.keycode) && grab.mask == state) {
                // While the key is down its grab sends every key event to
                // this program, synthetic ones included.
                m_pressedKeycode = grab.keycode;
                emit hotKeyPressed(id);
                // Leaving at once also means the map iterator is not advanced after a slot has
                // changed m_keys through Register or Unregister.
                break;
            }
        }
    }
}

HeldModifiers CGlobalHotKey::QueryHeldModifiers() const
{
    HeldModifiers held;
    if (!m_display)
        return held;
    Display* display = static_cast<Display*>(m_display);
    char keys[32] = {};
    m_api->QueryKeymap(display, keys);
    auto isDown = [&](unsigned long keysym) {
        const int code = m_api->KeysymToKeycode(display, keysym);
        // The key map holds one bit per keycode: code 37 is bit 5 of byte 4. Code 0, a keysym
        // without a key, counts as not held.
        return code > 0 && code < 256 && (keys[code / 8] & (1 << (code % 8))) != 0;
    };
    held.leftMenu = isDown(XK_Alt_L);
    // Layouts with AltGr report the right Alt key as ISO_Level3_Shift.
    held.rightMenu = isDown(XK_Alt_R) || isDown(XK_ISO_Level3_Shift);
    held.menu = held.leftMenu || held.rightMenu;
    held.shift = isDown(XK_Shift_L) || isDown(XK_Shift_R);
    held.control = isDown(XK_Control_L) || isDown(XK_Control_R);
    return held;
}

void CGlobalHotKey::SendKey(const SyntheticKey& key)
{
    Display* display = static_cast<Display*>(m_display);
    unsigned long keysym = VirtualKeyToKeySym(key.virtualKey);
    // The generic Alt key stands for the left one, its extended form for the right one.
    if (key.virtualKey == kVkMenu && key.extended)
        keysym = XK_Alt_R;
    const int code = m_api->KeysymToKeycode(display, keysym);
    // A key missing from the keyboard map is skipped and the rest of the sequence still goes out.
    if (code != 0)
        m_api->FakeKeyEvent(display, static_cast<unsigned>(code), key.down ? True : False, CurrentTime);
}

bool CGlobalHotKey::SendCopyToForeground()
{
    if (!m_display || !m_api->FakeKeyEvent)
        return false;
    if (m_pressedKeycode != 0) {
        // Sent now, Ctrl+C would come back to this program through the grab.
        m_copyPending = true;
        m_releaseWait.start();
        // True here means accepted, not yet sent. Another request during the wait restarts the
        // timer but still leads to a single copy.
        return true;
    }
    SendCopyNow();
    return true;
}

void CGlobalHotKey::SendCopyNow()
{
    m_copyPending = false;
    m_releaseWait.stop();
    // The modifiers are read now, not at the request, since the user may have let go of some
    // during the wait.
    for (const SyntheticKey& key : PlanCopyKeystrokes(QueryHeldModifiers()))
        SendKey(key);
    // The fake events may still sit in Xlib's output buffer; without this they could wait there
    // until a later X call.
    m_api->Flush(static_cast<Display*>(m_display));
}

} // namespace platform
