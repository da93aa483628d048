// Stored other versions of changed pages, the frame marker, and the swap and
// translated-state check built on them.
#pragma once
#include "PageState.h"
#include "PageTypes.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

struct CPageVersion {
    std::u16string html;  // frame marker + the version not shown
    HWND window = nullptr;
    bool seen = false;
    bool plain = false;
    bool toggled = false;
};

constexpr int kFrameMarkerLength = 22;

extern std::list<CPageVersion> g_pageVersions;
extern int32_t g_frameMarkerCounter;
extern HWND g_targetWindow;
extern bool g_undoAvailable;

// "<B ID=SK" + nine digits + "></B>".
std::u16string FormatFrameMarker(int32_t counter);
// Case-blind comparison of the first n characters (false when either is shorter).
bool SameHead(const std::u16string& a, const std::u16string& b, size_t n);

void SwapOriginalAndTranslation(IPageDocument* document, HWND window);
void CheckTranslatedFrame(IPageDocument* document, HWND window);
