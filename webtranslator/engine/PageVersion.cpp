// Page versions, frame markers, swap of versions and translated-state check.
#include "PageVersion.h"

#include <cstdio>

// Keeps the other version of each processed page body and exchanges it with the one on display. A
// version is found by its window together with the marker at the head of the body, as a page and
// its frames share one window handle. TranslatePageText appends the records, and RunOperation
// removes those whose window is gone. The variables here are the state shared by the page
// operations.
std::list<CPageVersion> g_pageVersions;
int32_t g_frameMarkerCounter = 1;
HWND g_targetWindow = nullptr;
int g_pageOperation = 0;
bool g_frameTranslated = false;
bool g_undoAvailable = false;
// Starts at 2, the "no record" answer of GetTargetPageState, so a cancelled run does not swap
// before a command has set it.
int g_stateBeforeCommand = 2;
std::atomic<unsigned char> g_stopRequested{0};

namespace {

IPageEngineHost* s_host = nullptr;

const std::u16string kCharset = u"windows-1250";
const std::u16string kXmp = u"<XMP>";

char16_t Upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

}  // namespace

void SetPageEngineHost(IPageEngineHost* host) { s_host = host; }
IPageEngineHost* GetPageEngineHost() { return s_host; }

// Padding to nine digits keeps the length constant up to 999999999, so the marker can be compared
// and skipped by a fixed length: 1 gives "<B ID=SK000000001></B>".
std::u16string FormatFrameMarker(int32_t counter)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "<B ID=SK%09i></B>", static_cast<int>(counter));
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

bool SameHead(const std::u16string& a, const std::u16string& b, size_t n)
{
    if (a.size() < n || b.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

int GetTargetPageState()
{
    // New versions are appended, so the last match is the window's newest.
    const CPageVersion* last = nullptr;
    for (const CPageVersion& v : g_pageVersions)
        if (v.window == g_targetWindow) last = &v;
    if (!last) return 2;
    return last->toggled ? 1 : 0;
}

void SwapOriginalAndTranslation(IPageDocument* document, HWND window)
{
    std::u16string current;
    if (!document || !document->HasBody() || !document->GetBodyHtml(current) || current.empty()) return;
    CPageVersion* record = nullptr;
    for (CPageVersion& v : g_pageVersions)
        if (v.window == window && SameHead(v.html, current, kFrameMarkerLength)) {
            record = &v;
            break;
        }
    if (!record) return;

    record->toggled = !record->toggled;
    if (s_host) s_host->RefreshToolbar();

    std::u16string show = record->html;
    // Plain text is stored without XMP; the tag goes in behind the marker, which has to stay at
    // the head for the next lookup.
    if (record->plain) show.insert(kFrameMarkerLength, kXmp);
    document->PutCharset(kCharset);
    if (!document->PutBodyHtml(show)) return;
    document->PutCharset(kCharset);

    // Takes the tag off again before storing, or each swap would add another one.
    if (record->plain && current.size() >= kFrameMarkerLength + kXmp.size() &&
        SameHead(current.substr(kFrameMarkerLength, kXmp.size()), kXmp, kXmp.size()))
        current.erase(kFrameMarkerLength, kXmp.size());
    record->html = std::move(current);
    record->seen = true;
}

void CheckTranslatedFrame(IPageDocument* document, HWND window)
{
    g_frameTranslated = false;
    std::u16string html;
    if (!document || !document->HasBody() || !document->GetBodyHtml(html) || html.empty()) return;
    for (const CPageVersion& v : g_pageVersions)
        if (v.window == window && SameHead(v.html, html, kFrameMarkerLength)) {
            g_frameTranslated = true;
            return;
        }
}
