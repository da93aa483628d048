// Strip layouts, window moves, frames, fills, gradients, fonts and text helpers.
#include "WindowHelpers.h"

#include "CodePage.h"
#include "Path.h"
#include "TextEditCtrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// Places windows by cutting bands off a RECT which the caller passes from call to call, and adds
// the drawing, text and path helpers that go with it. The four docking functions share Dock, which
// shrinks the caller's area, so the order of the calls decides the layout. Moves go through
// MoveWindowIfChanged, which leaves a window alone when its geometry already fits. Text helpers
// work on code-page bytes and convert to Unicode for Qt's fonts and metrics. The data directory is
// the one piece of state kept between calls.
RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom)
{
    RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

RECT ToRECT(const QRect& rect)
{
    // The exclusive edges come from the width and height because QRect::right() is the last pixel
    // inside: x 10 with width 5 gives right 15 here, where QRect::right() says 14.
    return MakeRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}

QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

BOOL MoveWindowIfChanged(QWidget* window, int x, int y, int width, int height, int right, int bottom)
{
    if (!window)
        return FALSE;
    // Both edges must differ from -1 to take over. The width and height passed in are then
    // ignored, which is why the layout functions pass 0 for them.
    if (right != -1 && bottom != -1) {
        width = right - x;
        height = bottom - y;
    }
    const QRect wanted(x, y, width, height);
    if (window->geometry() == wanted)
        return FALSE;
    window->setGeometry(wanted);
    return TRUE;
}

namespace {

// Caps the rectangle at the maxima, centred.
void CapSize(RECT& r, int maxWidth, int maxHeight)
{
    // Halving rounds down, so an odd spare pixel lands below: a height of 100 capped at 41 moves
    // top by 29 and leaves 30 free at the bottom.
    if (maxHeight > 0 && maxHeight < r.Height()) {
        r.top += (r.Height() - maxHeight) / 2;
        r.bottom = r.top + maxHeight;
    }
    if (maxWidth > 0 && maxWidth < r.Width()) {
        r.left += (r.Width() - maxWidth) / 2;
        r.right = r.left + maxWidth;
    }
}

enum class Edge { Top, Bottom, Left, Right };

// The area loses the whole band, margin included, and the caps give nothing back to it. With an
// area 100 high, Edge::Top, 25 percent and margin 2, the band is rows 0 to 25, the window gets 2
// to 23 and area.top becomes 25.
RECT Dock(Edge edge, RECT& area, QWidget* window, int margin, int size, int percent, int maxWidth, int maxHeight)
{
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    // The percentage is of what earlier calls have left, not of the original area: two cuts of 50
    // percent from a height of 100 give 50 and then 25.
    if (percent != 0)
        size = percent * (vertical ? area.Height() : area.Width()) / 100;
    RECT band = area;
    switch (edge) {
    case Edge::Top:
        // The band's edge must be worked out before area moves. In the other order size would be
        // counted twice.
        band.bottom = area.top + size;
        area.top += size;
        break;
    case Edge::Bottom:
        band.top = area.bottom - size;
        area.bottom -= size;
        break;
    case Edge::Left:
        band.right = area.left + size;
        area.left += size;
        break;
    case Edge::Right:
        band.left = area.right - size;
        area.right -= size;
        break;
    }
    RECT strip = MakeRect(band.left + margin, band.top + margin, band.right - margin, band.bottom - margin);
    CapSize(strip, maxWidth, maxHeight);
    MoveWindowIfChanged(window, strip.left, strip.top, 0, 0, strip.right, strip.bottom);
    return strip;
}

} // namespace

BOOL PlaceWindowInRect(RECT& area, QWidget* window, int margin, int maxWidth, int maxHeight)
{
    // Here area ends up as the window's own rectangle, unlike in the docking functions, where it
    // becomes the remainder.
    area.left += margin;
    area.top += margin;
    area.right -= margin;
    area.bottom -= margin;
    CapSize(area, maxWidth, maxHeight);
    return MoveWindowIfChanged(window, area.left, area.top, 0, 0, area.right, area.bottom);
}

RECT DockWindowTop(RECT& area, QWidget* window, int margin, int size, int percent, int maxWidth, int maxHeight)
{
    return Dock(Edge::Top, area, window, margin, size, percent, maxWidth, maxHeight);
}

RECT DockWindowBottom(RECT& area, QWidget* window, int margin, int size, int percent, int maxWidth, int maxHeight)
{
    return Dock(Edge::Bottom, area, window, margin, size, percent, maxWidth, maxHeight);
}

RECT DockWindowLeft(RECT& area, QWidget* window, int margin, int size, int percent, int maxWidth, int maxHeight)
{
    return Dock(Edge::Left, area, window, margin, size, percent, maxWidth, maxHeight);
}

RECT DockWindowRight(RECT& area, QWidget* window, int margin, int size, int percent, int maxWidth, int maxHeight)
{
    return Dock(Edge::Right, area, window, margin, size, percent, maxWidth, maxHeight);
}

RECT CenterWindowInRect(const RECT* area, QWidget* window, int width, int height)
{
    if (!area)
        return RECT();
    // The same rounded half is taken off both sides, so an odd difference leaves the result one
    // pixel larger: 101 wide for a width of 50 gives 51. A width above the area's makes dx
    // negative and the result sticks out evenly on both sides.
    const int dx = (area->Width() - width) / 2;
    const int dy = (area->Height() - height) / 2;
    const RECT r = MakeRect(area->left + dx, area->top + dy, area->right - dx, area->bottom - dy);
    MoveWindowIfChanged(window, r.left, r.top, 0, 0, r.right, r.bottom);
    return r;
}

void ShowWindowIfValid(QWidget* window)
{
    if (window)
        window->show();
}

void HideWindowIfValid(QWidget* window)
{
    if (window)
        window->hide();
}

int GetScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is 0, which callers must not divide by.
    return screen ? screen->geometry().width() : 0;
}

int GetScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void CreateFontByName(QFont& font, const CString& face, int height, int weight, BOOL italic, BOOL underline,
                      BOOL strikeOut)
{
    // The old font is replaced entirely, so none of its settings survive. A height or weight of 0
    // or less keeps the default of the new font.
    font = QFont(QString::fromStdString(platform::ToUtf8(face.str())));
    if (height > 0)
        font.setPixelSize(height);
    // Windows weights run 0..1000 (400 normal, 700 bold), Qt's 1..1000 the same way.
    if (weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic != FALSE);
    font.setUnderline(underline != FALSE);
    font.setStrikeOut(strikeOut != FALSE);
}

void DrawFrame(QPainter& dc, int left, int top, int right, int bottom, COLORREF colour, int penWidth)
{
    dc.save();
    // Insets the centre of the pen so that the stroke stays inside the rectangle. With width 3, h
    // is 1: the left line is centred on left + 1 and covers left to left + 2, and the right one
    // ends at right - 1.
    const int h = (penWidth - 1) >> 1;
    QPen pen(ToQColor(colour));
    pen.setWidth(std::max(penWidth, 1));
    // The outline is four separate lines, and square caps fill the corners where wide ones meet.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    dc.setPen(pen);
    const QPoint a(left + h, top + h), b(left + h, bottom - h - 1), c(right - h - 1, bottom - h - 1),
        d(right - h - 1, top + h);
    dc.drawLine(a, b);
    dc.drawLine(b, c);
    dc.drawLine(c, d);
    dc.drawLine(d, a);
    dc.restore();
}

void DrawFilledRect(QPainter& dc, int left, int top, int right, int bottom, COLORREF fill, COLORREF pen, int penWidth)
{
    dc.save();
    if (penWidth <= 0) {
        // no outline: the fill covers the whole rectangle
        dc.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(fill));
    } else {
        // Rectangle fills inside the outline, which runs along the edges
        dc.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(fill));
        // The frame must follow the fill, which also covers the pixels of the outline.
        DrawFrame(dc, left, top, right, bottom, pen, penWidth);
    }
    dc.restore();
}

void DrawVerticalGradient(QPainter& dc, int left, int top, int right, int bottom, COLORREF topColour,
                          COLORREF bottomColour)
{
    // Equal edges would make span zero, and it is the divisor below. A bottom above top draws
    // nothing, since the loop never starts.
    if (top == bottom)
        return;
    dc.save();
    const double span = bottom - top;
    // Linear blend, cut to a whole number: from 0 to 200 over rows 10 to 20, row 15 gives 0 + 5 *
    // 200 / 10 = 100. The bottom row gets exactly bottomColour.
    auto channel = [&](int a, int b, int y) { return static_cast<int>(a + (y - top) * (b - a) / span); };
    for (int y = top; y <= bottom; ++y) {
        const QColor c(channel(GetRValue(topColour), GetRValue(bottomColour), y),
                       channel(GetGValue(topColour), GetGValue(bottomColour), y),
                       channel(GetBValue(topColour), GetBValue(bottomColour), y));
        dc.setPen(c);
        // a GDI line leaves out its last point
        if (right > left)
            dc.drawLine(left, y, right - 1, y);
    }
    dc.restore();
}

CString GetModuleDirectory()
{
    std::string dir = platform::GetExecutableDir().str();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return CString(dir);
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Empty means not set; storing an empty path therefore brings back the module directory.
CString g_dataDirectory;

} // namespace

char* CollapseBlanksInPlace(char* text)
{
    if (!text)
        return text;
    // Rewriting in place works because out never overtakes in. A run of blanks becomes one space,
    // also at the ends: two spaces, "a", a tab and "b" give " a b".
    char* out = text;
    bool inBlank = false;
    for (const char* in = text; *in; ++in) {
        if (IsBlank(*in)) {
            if (!inBlank)
                *out++ = ' ';
            inBlank = true;
        } else {
            *out++ = *in;
            inBlank = false;
        }
    }
    *out = 0;
    return text;
}

CString CollapseBlanks(CString& text)
{
    std::string s = text.str();
    s.push_back(0);
    CollapseBlanksInPlace(s.data());
    // The text is changed as well as returned. It is read back up to the first zero byte, so an
    // embedded zero cuts off the rest.
    text = CString(s.c_str());
    return text;
}

char* JoinHyphenatedInPlace(char* text)
{
    if (!text)
        return text;
    char* out = text;
    for (char* in = text; *in; ++in) {
        // Drops a hyphen with no space on either side: "well-known" becomes "wellknown", while "a
        // - b" and a leading hyphen stay. A hyphen at the very end goes too, since the closing
        // zero is not a space. Looking back at in[-1] is sound because, once a character has been
        // dropped, writing stays behind that position.
        const bool drop = *in == '-' && in != text && in[-1] != ' ' && in[1] != ' ';
        if (!drop)
            *out++ = *in;
    }
    *out = 0;
    return text;
}

void SplitIntoLines(const CString& text, CStringArray& lines)
{
    lines.RemoveAll();
    std::string piece;
    // The empty piece between '\r' and '\n' is skipped here, so a CR LF pair ends one line. A line
    // of blanks alone collapses to a single space and is kept.
    auto add = [&] {
        CString line(piece);
        CollapseBlanks(line);
        if (!line.IsEmpty())
            lines.Add(line);
        piece.clear();
    };
    for (char c : text.str()) {
        if (c == '\r' || c == '\n')
            add();
        else
            piece.push_back(c);
    }
    // The last line has no line end to trigger the call in the loop.
    add();
}

void SplitIntoWords(const CString& text, CStringArray& words)
{
    words.RemoveAll();
    std::string piece;
    for (char c : text.str()) {
        // Only spaces and tabs separate words, and runs of them add no empty entries. A line end
        // stays inside its word.
        if (c == ' ' || c == '\t') {
            if (!piece.empty())
                words.Add(CString(piece));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty())
        words.Add(CString(piece));
}

void WrapTextToWidth(QPainter& dc, const CString& text, CStringArray& lines, RECT& rect)
{
    lines.RemoveAll();
    // Empty text leaves rect as it was, bottom included.
    if (text.IsEmpty())
        return;
    const QFontMetrics metrics(dc.font());
    auto width = [&](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(platform::ToUtf8(s)));
    };
    std::string line, word;
    const std::string& s = text.str();
    // The index runs one past the text so that the last word is flushed by the same branch as a
    // line end.
    for (size_t i = 0; i <= s.size(); ++i) {
        const bool atEnd = i == s.size();
        const unsigned char c = atEnd ? 0 : static_cast<unsigned char>(s[i]);
        if (!atEnd && (c == ' ' || c == '\t')) {
            // The space after the word counts towards the width. With 10-pixel characters and a
            // width of 60, "ab cd " just fits, then "ef" makes 80, which gives the lines "ab cd "
            // and "ef". Words themselves are never split.
            if (width(line + word + " ") > rect.Width()) {
                lines.Add(CString(line));
                line = word + " ";
            } else {
                line += word + " ";
            }
            word.clear();
        } else if (atEnd || c == '\n') {
            if (width(line + word) > rect.Width()) {
                lines.Add(CString(line));
                lines.Add(CString(word));
            } else {
                lines.Add(CString(line + word));
            }
            line.clear();
            word.clear();
        } else {
            word.push_back(static_cast<char>(c));
        }
    }
    // A sample with an accent, a tail and a descender sets one height for all lines, so the result
    // does not depend on which letters the text has.
    const int lineHeight = metrics.boundingRect(QString::fromUtf8("ĄŹy")).height();
    rect.bottom = rect.top + lines.GetSize() * lineHeight;
}

RECT SplitRectHorizontally(RECT& area, int percent, int gap)
{
    // The gap is centred on the cut: 0 to 200 at 50 percent with gap 10 gives x = 95, returns 0 to
    // 95 and leaves area starting at 105. SplitRectVertically does the same with top and bottom.
    const int x = area.left + percent * area.Width() / 100 - gap / 2;
    const RECT result = MakeRect(area.left, area.top, x, area.bottom);
    area.left = x + gap;
    return result;
}

RECT SplitRectVertically(RECT& area, int percent, int gap)
{
    const int y = area.top + percent * area.Height() / 100 - gap / 2;
    const RECT result = MakeRect(area.left, area.top, area.right, y);
    area.top = y + gap;
    return result;
}

void CopyBitmapKeyed(const QImage& source, QImage& target, int x, int y, int width, int height, COLORREF key)
{
    for (int i = 0; i < height && i < source.height(); ++i) {
        for (int j = 0; j < width && j < source.width(); ++j) {
            const QRgb p = source.pixel(j, i);
            // The pixel is repacked because QRgb and COLORREF order the channels differently.
            // Alpha plays no part in the match.
            if (RGB(qRed(p), qGreen(p), qBlue(p)) == key)
                continue;
            if (target.valid(x + j, y + i))
                target.setPixel(x + j, y + i, p);
        }
    }
}

void AppendFormattedText(CRichEditCtrl& edit, const CString& text, const CHARFORMAT& format)
{
    // The text lands wherever the selection is, so to append, the caller first moves it to the
    // end.
    edit.SetSelectionCharFormat(format);
    edit.ReplaceSel(text, FALSE);
}

void SetHelperDataDirectory(const CString& directory)
{
    g_dataDirectory = directory;
}

CString GetHelperDataDirectory()
{
    return g_dataDirectory.IsEmpty() ? GetModuleDirectory() : g_dataDirectory;
}

CString MakeRelativeToModuleDirectory(const CString& path)
{
    const std::string module = GetModuleDirectory().str();
    const std::string& p = path.str();
    // A byte-for-byte prefix test. The trailing slash of the module directory keeps
    // "/opt/application/x" from matching "/opt/app/".
    if (!module.empty() && p.compare(0, module.size(), module) == 0)
        return CString(p.substr(module.size()));
    return path;
}
