// Walk over browser windows and frames, dispatch of page operations.
#include "Operation.h"

#include "PageText.h"
#include "PageVersion.h"

namespace {

// Applies one operation code to the page in g_targetWindow while walking the open browser windows.
// RunOperation turns the code into its plain-text form where the address calls for it, and
// ProcessDocument passes it to the page and then to its frames. The walk also refreshes the window
// records and marks the page versions whose window is still open, so that the rest can be dropped
// at the end. A cancelled engine run arrives as an exception and ends the walk.
WordChangeHandler s_wordChange;

char16_t Lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// The plain-text code of an HTML code; -1 when the code has no action on a
// plain-text page.
int PlainTextCode(int code)
{
    switch (code) {
    case 0: return 1;
    case 2: return 3;
    case 4: return 5;
    case 9: return 10;
    case 6: case 7: case 8: case 11: return code;
    default: return -1;
    }
}

}  // namespace

void SetWordChangeHandler(WordChangeHandler handler) { s_wordChange = std::move(handler); }

bool IsPlainTextAddress(const std::u16string& url)
{
    // Without this check size() - 4 would wrap around for a shorter address.
    if (url.size() < 4) return false;
    const char16_t ext[] = u".txt";
    for (size_t i = 0; i < 4; ++i)
        if (Lower(url[url.size() - 4 + i]) != ext[i]) return false;
    return true;
}

int WindowStateAfter(int code)
{
    switch (code) {
    case 0: case 1: return 1;
    case 6: return 2;
    case 4: case 5: return 3;
    case 2: case 3: return 4;
    case 8: return 7;
    case 7: case 11: return -1;
    default: return 0;
    }
}

void DispatchDocumentOperation(IPageDocument* document, int code, HWND window)
{
    if (code >= 0 && code <= 5) {
        // TranslatePageText takes no code argument and reads it from here, so this must be set
        // before the call.
        g_pageOperation = code;
        TranslatePageText(document, window);
    } else if (code == 6) {
        SwapOriginalAndTranslation(document, window);
    } else if (code == 7) {
        CheckTranslatedFrame(document, window);
    } else if (code == 8) {
        if (s_wordChange) s_wordChange(document, window);
    }
}

void ProcessFrames(IPageDocument* document, int code, HWND window)
{
    // Only the first level of frames is visited, last frame first.
    const int length = document->GetFrameCount();
    // An unreadable frame count of -1 starts the loop at -2, so nothing runs. Frames get the
    // handle of the page's window; their versions are told apart by the marker alone.
    for (int i = length - 1; i >= 0; --i) {
        std::shared_ptr<IPageDocument> frame = document->GetFrameDocument(i);
        if (frame) DispatchDocumentOperation(frame.get(), code, window);
    }
}

void ProcessDocument(IPageDocument* document, int code, HWND window)
{
    DispatchDocumentOperation(document, code, window);
    // CheckTranslatedFrame clears g_frameTranslated on entry, so running code 7 on the frames too
    // would overwrite the page's own answer.
    if (code != 7) ProcessFrames(document, code, window);
}

void RunOperation(int code)
{
    IPageEngineHost* host = GetPageEngineHost();
    if (!host) return;
    IBrowserWindowRecords* records = host->WindowRecords();
    if (records) records->ClearSeenFlags();
    for (CPageVersion& v : g_pageVersions) v.seen = false;

    std::shared_ptr<IBrowserWindowCollection> windows = host->OpenBrowserWindows();
    bool cancelled = false;
    const int count = windows ? windows->GetCount() : -1;
    for (int i = 0; i < count && !cancelled; ++i) {
        std::shared_ptr<IBrowserWindow> browser = windows->GetItem(i);
        HWND handle = nullptr;
        if (!browser || !browser->GetHandle(handle)) continue;
        try {
            if (handle == g_targetWindow) {
                std::u16string url;
                browser->GetLocationUrl(url);
                bool act = true;
                if (IsPlainTextAddress(url)) {
                    // The mapped code replaces the HTML one for the rest of the walk, so the
                    // window state below is derived from it as well.
                    const int plain = PlainTextCode(code);
                    if (plain < 0) act = false;
                    else code = plain;
                }
                // The list refresh (11) does nothing to the page: its document
                // is not asked for, so a silent page cannot hold up the refresh.
                if (act && code != 11) {
                    std::shared_ptr<IPageDocument> document = browser->GetDocument();
                    if (document) ProcessDocument(document.get(), code, handle);
                }
                if (code != 7 && records) {
                    const int state = WindowStateAfter(code);
                    records->SetWindowState(handle, state >= 0 ? state : records->GetWindowState(handle));
                }
            }
        } catch (const CPageOperationCancelled&) {
            cancelled = true;
            break;
        }
        std::u16string url, title;
        browser->GetLocationUrl(url);
        browser->GetLocationName(title);
        if (records) records->UpdateWindowInfo(handle, url, title);
        if (code != 7)
            for (CPageVersion& v : g_pageVersions)
                if (v.window == handle) v.seen = true;
    }
    // A cancelled walk has not reached the later windows, and code 7 marks no version at all; in
    // both cases seen is still false for versions of open windows, and pruning would lose them.
    if (!cancelled && code != 7) g_pageVersions.remove_if([](const CPageVersion& v) { return !v.seen; });
    if (records) records->PurgeUnseenWindows();
}
