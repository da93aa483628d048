// Interfaces through which the page logic reaches browser windows, their
// documents and the translation engine, so that it runs on plain HTML strings.
#pragma once
#include <memory>
#include <string>

struct HWND__;
using HWND = HWND__*;

// The document of one page or frame. Every read answers false on failure.
class IPageDocument {
public:
    virtual ~IPageDocument() = default;
    virtual bool HasBody() = 0;
    virtual bool GetBodyHtml(std::u16string& html) = 0;
    virtual bool GetBodyText(std::u16string& text) = 0;
    virtual bool PutBodyHtml(const std::u16string& html) = 0;
    virtual bool PutCharset(const std::u16string& charset) = 0;
    // Number of frames, or -1 when the frames collection cannot be read.
    virtual int GetFrameCount() = 0;
    // The document of frame i, or null.
    virtual std::shared_ptr<IPageDocument> GetFrameDocument(int i) = 0;
    // The HTML of the word under the mouse cursor and of the two elements
    // after it (the word's markers); false when the cursor is not over a
    // word of this document. The word is remembered for ReplaceWordAtCursor.
    virtual bool GetWordHtmlAtCursor(std::u16string& html) { return false; }
    // Replaces the word found last (and its markers) by the HTML.
    virtual bool ReplaceWordAtCursor(const std::u16string& html) { return false; }
};

// One open browser window of the shell window collection.
class IBrowserWindow {
public:
    virtual ~IBrowserWindow() = default;
    virtual bool GetHandle(HWND& window) = 0;
    virtual bool GetLocationUrl(std::u16string& url) = 0;
    virtual bool GetLocationName(std::u16string& title) = 0;
    // The window's document, or null.
    virtual std::shared_ptr<IPageDocument> GetDocument() = 0;
};

class IBrowserWindowCollection {
public:
    virtual ~IBrowserWindowCollection() = default;
    // Number of windows, or -1 when the count cannot be read.
    virtual int GetCount() = 0;
    // Window i, or null when the item is missing or is no browser.
    virtual std::shared_ptr<IBrowserWindow> GetItem(int i) = 0;
};

// The application's records of open browser windows.
class IBrowserWindowRecords {
public:
    virtual ~IBrowserWindowRecords() = default;
    virtual void ClearSeenFlags() = 0;
    virtual void UpdateWindowInfo(HWND window, const std::u16string& url, const std::u16string& title) = 0;
    virtual void SetWindowState(HWND window, int state) = 0;
    virtual int GetWindowState(HWND window) = 0;
    virtual void PurgeUnseenWindows() = 0;
};

// What the page operations need from the rest of the program: the browser,
// the window records, the engine, progress and the main dialog's toolbar.
class IPageEngineHost {
public:
    virtual ~IPageEngineHost() = default;
    // The open browser windows, or null when the collection is not available.
    virtual std::shared_ptr<IBrowserWindowCollection> OpenBrowserWindows() = 0;
    virtual IBrowserWindowRecords* WindowRecords() = 0;
    // Engine runs over code-page-1252 text; false when cancelled.
    virtual bool TranslateText(const std::string& text, bool htmlPass) = 0;
    virtual bool HintText(const std::string& text, int code) = 0;
    virtual int GetResultLength() = 0;
    // The result text, 8-bit in code page 1250.
    virtual std::string CopyResultText() = 0;
    virtual void ReportProgress(int percent) = 0;
    virtual void RefreshToolbar() = 0;
};

// The host the page operations use; set by the application before the first
// operation.
void SetPageEngineHost(IPageEngineHost* host);
IPageEngineHost* GetPageEngineHost();
