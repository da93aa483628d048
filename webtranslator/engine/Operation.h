// The one entry point of page operations: a walk over the open browser
// windows that applies an operation to the target window's page and frames.
#pragma once
#include "PageTypes.h"

#include <functional>

// Operation codes passed by the callers (HTML codes); plain-text pages use
// the code one higher for 0, 2, 4 and 9.
enum PageOperationCode {
    kOpTranslate = 0,
    kOpHintStatus = 2,
    kOpHintTooltip = 4,
    kOpSwap = 6,
    kOpCheckTranslated = 7,
    kOpChangeWord = 8,
    kOpReset = 9,
    kOpRefreshList = 11,
};

void RunOperation(int code);
void ProcessDocument(IPageDocument* document, int code, HWND window);
void DispatchDocumentOperation(IPageDocument* document, int code, HWND window);
void ProcessFrames(IPageDocument* document, int code, HWND window);

// True when the address ends in ".txt" (any case).
bool IsPlainTextAddress(const std::u16string& url);
// The window state a finished operation leaves, or -1 for "unchanged".
int WindowStateAfter(int code);

// The word change at the cursor is supplied by the code that
// owns the popup menu; without a handler code 8 does nothing.
using WordChangeHandler = std::function<void(IPageDocument* document, HWND window)>;
void SetWordChangeHandler(WordChangeHandler handler);
