// Window layout by cutting strips off a rectangle, moving windows only when
// their place changes, and small drawing, font, text and path helpers.
#pragma once

#include "CString.h"
#include "WinTypes.h"
#include "XPColors.h" // COLORREF, RGB

#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;
class QWidget;
class CRichEditCtrl;
struct CHARFORMAT;

// A rectangle in pixels of the parent's client area (right and bottom
// exclusive).
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool operator==(const RECT&) const = default;
};

RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom);
RECT ToRECT(const QRect& rect);
QRect ToQRect(const RECT& rect);

// Moves window to (x, y, width, height), or to (x, y)-(right, bottom) when
// both are given; FALSE when the window is null or already there.
BOOL MoveWindowIfChanged(QWidget* window, int x, int y, int width, int height, int right = -1, int bottom = -1);
// Shrinks area by margin, caps its size at the maxima (centred; 0 no cap)
// and moves the window there.
BOOL PlaceWindowInRect(RECT& area, QWidget* window, int margin, int maxWidth, int maxHeight);

// Cut a band of size pixels (or percent of the area, when percent is not 0)
// off one edge of area; the window gets the band shrunk by margin and capped
// at the maxima. The strip given to the window is returned.
RECT DockWindowTop(RECT& area, QWidget* window, int margin, int size, int percent = 0, int maxWidth = 0, int maxHeight = 0);
RECT DockWindowBottom(RECT& area, QWidget* window, int margin, int size, int percent = 0, int maxWidth = 0, int maxHeight = 0);
RECT DockWindowLeft(RECT& area, QWidget* window, int margin, int size, int percent = 0, int maxWidth = 0, int maxHeight = 0);
RECT DockWindowRight(RECT& area, QWidget* window, int margin, int size, int percent = 0, int maxWidth = 0, int maxHeight = 0);
// area shrunk equally on both sides to width x height; all 0 when area is null.
RECT CenterWindowInRect(const RECT* area, QWidget* window, int width, int height);

void ShowWindowIfValid(QWidget* window);
void HideWindowIfValid(QWidget* window);
int GetScreenWidth();
int GetScreenHeight();

// A font whose character height is height pixels.
void CreateFontByName(QFont& font, const CString& face, int height, int weight, BOOL italic, BOOL underline,
                      BOOL strikeOut);
// The outline of the rectangle, inside it, with a pen of width penWidth.
void DrawFrame(QPainter& dc, int left, int top, int right, int bottom, COLORREF colour, int penWidth);
// Filled rectangle; with penWidth 0 or less no outline and the fill covers
// the whole rectangle.
void DrawFilledRect(QPainter& dc, int left, int top, int right, int bottom, COLORREF fill, COLORREF pen, int penWidth);
// One-pixel rows from top to bottom inclusive blending topColour into bottomColour.
void DrawVerticalGradient(QPainter& dc, int left, int top, int right, int bottom, COLORREF topColour,
                          COLORREF bottomColour);
// The program's folder with a trailing separator.
CString GetModuleDirectory();

// Text helpers.
char* CollapseBlanksInPlace(char* text);
CString CollapseBlanks(CString& text);
char* JoinHyphenatedInPlace(char* text);
void SplitIntoLines(const CString& text, CStringArray& lines);
void SplitIntoWords(const CString& text, CStringArray& words);
// Word wrap of text to rect's width with the painter's font; rect's bottom
// becomes its top plus the lines' height.
void WrapTextToWidth(QPainter& dc, const CString& text, CStringArray& lines, RECT& rect);
RECT SplitRectHorizontally(RECT& area, int percent, int gap);
RECT SplitRectVertically(RECT& area, int percent, int gap);
// Copies width x height pixels of source to target at (x, y), leaving out
// the pixels of the key colour; pixels outside either image are skipped.
void CopyBitmapKeyed(const QImage& source, QImage& target, int x, int y, int width, int height, COLORREF key);
// Applies format to the selection, then replaces it with text.
void AppendFormattedText(CRichEditCtrl& edit, const CString& text, const CHARFORMAT& format);

// The folder of the windows' data (the program's folder until set); named apart
// from the engine's data folder, whose function has another return type.
void SetHelperDataDirectory(const CString& directory);
CString GetHelperDataDirectory();
CString MakeRelativeToModuleDirectory(const CString& path);
