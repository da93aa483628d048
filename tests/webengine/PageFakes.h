// In-memory browser windows, documents, window records and engine for the page tests.
#pragma once
#include "Operation.h"
#include "PageText.h"
#include "PageVersion.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The number is widened to pointer size before the cast. The handle serves only as a value to
// compare and as a map key, so no real window is needed.
inline HWND FakeHandle(int n) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(n)); }

// The html and the inner text are independent: writing one doesn't update the other, so a test of
// a plain-text page has to set text itself.
struct FakeDocument : IPageDocument {
    std::u16string html;
    std::u16string text;  // inner text of a plain-text page
    bool failWrite = false;
    std::vector<std::shared_ptr<FakeDocument>> frames;
    // Counts successful writes only, so 0 proves the page was left alone, which comparing html
    // can't show when the same text is written again.
    int writes = 0;

    explicit FakeDocument(std::u16string h = u"") : html(std::move(h)) {}
    bool HasBody() override { return true; }
    bool GetBodyHtml(std::u16string& out) override { out = html; return true; }
    bool GetBodyText(std::u16string& out) override { out = text; return true; }
    bool PutBodyHtml(const std::u16string& h) override
    {
        if (failWrite) return false;
        html = h;
        ++writes;
        return true;
    }
    bool PutCharset(const std::u16string&) override { return true; }
    int GetFrameCount() override { return static_cast<int>(frames.size()); }
    // The index isn't checked, so callers must keep it from 0 to GetFrameCount() less one.
    std::shared_ptr<IPageDocument> GetFrameDocument(int i) override { return frames[i]; }
};

// The document is shared with the test that added it, so its html can be read after a run and even
// after the window has left the collection.
struct FakeBrowser : IBrowserWindow {
    HWND handle;
    std::u16string url, title;
    std::shared_ptr<FakeDocument> document;
    FakeBrowser(int h, std::u16string u, std::shared_ptr<FakeDocument> d)
        : handle(FakeHandle(h)), url(std::move(u)), title(u"title"), document(std::move(d)) {}
    bool GetHandle(HWND& w) override { w = handle; return true; }
    bool GetLocationUrl(std::u16string& u) override { u = url; return true; }
    bool GetLocationName(std::u16string& t) override { t = title; return true; }
    std::shared_ptr<IPageDocument> GetDocument() override { return document; }
};

struct FakeCollection : IBrowserWindowCollection {
    std::vector<std::shared_ptr<FakeBrowser>> windows;
    int GetCount() override { return static_cast<int>(windows.size()); }
    std::shared_ptr<IBrowserWindow> GetItem(int i) override { return windows[i]; }
};

// A refresh works as mark and sweep: clear the seen flags, update every window still open, then
// purge what stayed unseen. Purging right after clearing would empty the records.
struct FakeRecords : IBrowserWindowRecords {
    struct Info { std::u16string url, title; int state = 0; bool seen = false; };
    std::map<HWND, Info> windows;
    void ClearSeenFlags() override { for (auto& [h, i] : windows) i.seen = false; }
    void UpdateWindowInfo(HWND w, const std::u16string& u, const std::u16string& t) override
    {
        // Creates the record on first sight with state 0. An existing record keeps its state,
        // since only the address, title and flag are set here.
        Info& i = windows[w];
        i.url = u;
        i.title = t;
        i.seen = true;
    }
    // For an unknown window this makes a record that isn't marked as seen, so the next purge
    // removes it unless an update comes first.
    void SetWindowState(HWND w, int s) override { windows[w].state = s; }
    // The count check keeps a mere read from inserting a record, which would upset tests that
    // expect the map to be empty.
    int GetWindowState(HWND w) override { return windows.count(w) ? windows[w].state : 0; }
    void PurgeUnseenWindows() override { std::erase_if(windows, [](const auto& p) { return !p.second.seen; }); }
};

// The engine returns a fixed result, or, when none is set, the text it was
// given with every letter of the runs in capitals; it can be told to cancel.
struct FakeHost : IPageEngineHost {
    std::shared_ptr<FakeCollection> collection = std::make_shared<FakeCollection>();
    bool browserAvailable = true;
    FakeRecords records;
    std::string lastInput;
    std::string fixedResult;
    // A flag of its own is needed because an empty fixedResult is itself a result that tests want
    // returned.
    bool useFixed = false;
    bool cancel = false;
    std::string result;
    std::vector<int> progress;

    // Registers this object as the global host, so it must outlive the operations run through it,
    // and a second one would take the first one's place.
    FakeHost() { SetPageEngineHost(this); }
    ~FakeHost() override
    {
        SetPageEngineHost(nullptr);
        // These globals outlast a test. Without the reset, page versions of one test would show up
        // in the counts of the next; 2 is the page state of an untranslated page.
        g_pageVersions.clear();
        g_targetWindow = nullptr;
        g_stateBeforeCommand = 2;
        g_undoAvailable = false;
    }
    std::shared_ptr<IBrowserWindowCollection> OpenBrowserWindows() override
    {
        if (!browserAvailable) return nullptr;
        return collection;
    }
    IBrowserWindowRecords* WindowRecords() override { return &records; }
    bool Run(const std::string& text)
    {
        // Stored before the cancel check, so the input can be examined after a cancelled run too.
        lastInput = text;
        if (cancel) return false;
        // Only a to z change, by subtracting 32, so d (100) becomes D (68). The control bytes that
        // mark the places of markup pass through untouched, and the page can be put together
        // again.
        result = text;
        if (useFixed) result = fixedResult;
        else
            for (char& c : result)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return true;
    }
    bool TranslateText(const std::string& text, bool) override { return Run(text); }
    bool HintText(const std::string& text, int) override { return Run(text); }
    int GetResultLength() override { return static_cast<int>(result.size()); }
    std::string CopyResultText() override { return result; }
    void ReportProgress(int p) override { progress.push_back(p); }
    void RefreshToolbar() override {}

    std::shared_ptr<FakeDocument> AddWindow(int handle, std::u16string html, std::u16string url = u"http://a/")
    {
        auto doc = std::make_shared<FakeDocument>(std::move(html));
        collection->windows.push_back(std::make_shared<FakeBrowser>(handle, std::move(url), doc));
        // The returned document is the one in the window, so the test sees each write made to the
        // page.
        return doc;
    }
};
