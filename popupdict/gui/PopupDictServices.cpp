// Stand-ins of the outside services, and synthetic input through XTest.
#include "PopupDictServices.h"

#ifdef POPUPDICT_HAVE_X11
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include <cstdlib>

namespace {

// Provides fallback implementations of the four service interfaces, each handed out by a function
// that returns a reference to a local static, built on the first call and shared by later callers.
// Three of them do nothing or report failure, so a caller can use them like working services. The
// fourth sends input through XTest on an X connection of its own, which its constructor opens and
// its destructor closes. A null m_display means unavailable, and both input methods then return
// without sending anything.
class CNullClickHook : public IClickHookLibrary
{
public:
    void setHookInfo(int, int) override {}
    void setHook(QWidget*) override {}
    void clearHook(QWidget*) override {}
};

class CNullHotKey : public IGlobalHotKey
{
public:
    bool Register(int, const std::string&) override { return false; }
    void Unregister(int) override {}
};

class CNoBrowser : public IBrowserWordSource
{
public:
    // NotBrowser, unlike Failed, sends the caller on to the clipboard; word is left untouched.
    Result WordAt(const QPoint&, std::string&) override { return NotBrowser; }
};

class CXTestInput : public ISyntheticInput
{
public:
    CXTestInput()
    {
#ifdef POPUPDICT_HAVE_X11
        if (std::getenv("DISPLAY"))
            m_display = XOpenDisplay(nullptr);
        if (m_display) {
            int a, b, c, d;
            // The server may lack the XTest extension. Closing the connection and clearing the
            // pointer makes IsAvailable() false; the four output values are required by the call
            // but not used.
            if (!XTestQueryExtension(m_display, &a, &b, &c, &d)) {
                XCloseDisplay(m_display);
                m_display = nullptr;
            }
        }
#endif
    }
    ~CXTestInput() override
    {
#ifdef POPUPDICT_HAVE_X11
        if (m_display)
            XCloseDisplay(m_display);
#endif
    }
    bool IsAvailable() const override { return m_display != nullptr; }
    void SelectWordAndCopy() override
    {
#ifdef POPUPDICT_HAVE_X11
        if (!m_display)
            return;
        // A modifier still held from the user's own key press would turn the click into a Ctrl or
        // Shift click.
        Key(XK_Control_L, false);
        Key(XK_Shift_L, false);
        for (int i = 0; i < 2; ++i) {
            // CurrentTime is zero and stands here for no delay, so the two clicks follow each
            // other at once and count as a double click.
            XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        }
        // The double click makes the word the primary selection, which the
        // window reads; Ctrl+C would interrupt a program in a terminal.
        XFlush(m_display);
#endif
    }
    void CopySelection() override
    {
#ifdef POPUPDICT_HAVE_X11
        if (!m_display)
            return;
        Key(XK_Control_L, true);
        Key(XK_c, true);
        Key(XK_c, false);
        Key(XK_Control_L, false);
        // Xlib buffers requests; without the flush the keys could wait until some later call on
        // this connection.
        XFlush(m_display);
#endif
    }

private:
#ifdef POPUPDICT_HAVE_X11
    void Key(KeySym sym, bool down)
    {
        // The keycode is 0 when no key of the current layout gives the symbol; nothing is sent
        // then.
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        if (code)
            XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    }
    Display* m_display = nullptr;
#else
    void* m_display = nullptr;
#endif
};

} // namespace

IClickHookLibrary& NullClickHook()
{
    static CNullClickHook hook;
    return hook;
}

IGlobalHotKey& NullGlobalHotKey()
{
    static CNullHotKey key;
    return key;
}

IBrowserWordSource& NoBrowserWordSource()
{
    static CNoBrowser browser;
    return browser;
}

ISyntheticInput& DefaultSyntheticInput()
{
    static CXTestInput input;
    return input;
}
