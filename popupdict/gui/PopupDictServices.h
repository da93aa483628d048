// What the main window needs from outside the program: the click-catching library, the
// global hot key, the browser's word under the cursor and synthetic input. Each has a
// stand-in that reports itself unavailable.
#pragma once

#include <QPoint>

#include <string>

class QWidget;

// The outside mouse-hook library: posts the click message to the window while set.
class IClickHookLibrary
{
public:
    virtual ~IClickHookLibrary() = default;
    // mouseButton: 0 right, 1 middle; keys: 1 Ctrl required, 0 none.
    virtual void setHookInfo(int mouseButton, int keys) = 0;
    virtual void setHook(QWidget* window) = 0;
    virtual void clearHook(QWidget* window) = 0;
};

// A system-wide hot key with Ctrl; Register fails when the system has none to give.
class IGlobalHotKey
{
public:
    virtual ~IGlobalHotKey() = default;
    // keyName: "D", "F2" or "F3" (always with Ctrl).
    virtual bool Register(int id, const std::string& keyName) = 0;
    virtual void Unregister(int id) = 0;
};

// The word of a browser page under a screen point.
class IBrowserWordSource
{
public:
    enum Result {
        NotBrowser, // no browser page there (or a plain text file): use the clipboard
        Failed,     // the page was reached but gave no word: do nothing
        Found
    };
    virtual ~IBrowserWordSource() = default;
    virtual Result WordAt(const QPoint& screenPoint, std::string& word) = 0;
};

// Synthetic key strokes and clicks sent to the window under the mouse.
class ISyntheticInput
{
public:
    virtual ~ISyntheticInput() = default;
    // Releases Ctrl and Shift and double-clicks at the mouse (on X11 the word
    // becomes the primary selection).
    virtual void SelectWordAndCopy() = 0;
    // Presses Ctrl+C.
    virtual void CopySelection() = 0;
    virtual bool IsAvailable() const = 0;
};

// The stand-ins used when nothing better is given.
IClickHookLibrary& NullClickHook();
IGlobalHotKey& NullGlobalHotKey();
IBrowserWordSource& NoBrowserWordSource();
// XTest on the X display when there is one, else a stand-in that does nothing.
ISyntheticInput& DefaultSyntheticInput();
