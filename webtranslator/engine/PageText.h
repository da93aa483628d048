// In-place translation or hinting of one page's text: cutting the page into
// text runs and markup, and rebuilding it around the engine's result.
#pragma once
#include "PageTypes.h"

#include <string>
#include <vector>

// Raised when the engine run was cancelled; ends the running walk.
struct CPageOperationCancelled {};

// The runs of a page and the markup between them.
struct CPageCut {
    std::string runs;                  // code page 1252 runs with separators
    std::vector<std::u16string> markup;  // one entry per separator
};

// Cuts text from pos onward by the rules of the page operation code
// (0, 2, 4 HTML; 1, 3, 5 plain text already prepared).
CPageCut CutPageText(const std::u16string& text, size_t pos, int code);
// Puts the engine's result (code page 1250, runs ended by bytes 2 or 3) back
// between the markup entries, after the marker.
std::u16string RebuildPageText(const std::u16string& marker, const std::string& result,
                               const std::vector<std::u16string>& markup, int code);
// Maps the result of a plain-text run for display (codes 1, 3, 5).
std::string PostProcessResult(const std::string& result, int code);
bool IsInlineTag(const std::u16string& text, size_t pos);

void TranslatePageText(IPageDocument* document, HWND window);
