// Placement, row search, search-text lookup and small rules of the main window.
#include "PopupDictLogic.h"

#include "CString.h"
#include "CodePage.h"
#include "DictionaryFiles.h"

#include <algorithm>
#include <array>

// Computes the main window's decisions from plain values: where it opens, what a search selects
// and which rows a scroll shows. LookupSearchText first asks the word list for the text, then ties
// the found ids to rows of the lexicon, and falls back on FindRow for the nearest row. FindRow is
// a binary search, so the rows must already be in PolishCompare order of their lower-cased texts.
// ListScrollTarget gives a first index, which VisibleRowRange can turn into the rows to fill.
CPoint2 NearCursorPosition(int x, int y, int screenWidth, int screenHeight, int w, int h)
{
    CPoint2 p;
    // On a screen 768 high with y = 400, 338 is left below, which is less than 400, so a window
    // 300 high goes above at 25. With y = 360 it goes below at 435.
    p.y = (screenHeight - y - 30 < y) ? y - 75 - h : y + 75;
    p.x = x - w / 2;
    if (p.x + w > screenWidth)
        p.x = screenWidth - w;
    // This comes after the right-edge check, so a window wider than the screen starts at 0.
    if (p.x < 0)
        p.x = 0;
    // Moving the window down to the top edge could cover the cursor, so it also shifts sideways.
    // On a width of 1024, x = 700 becomes 350 and x = 100 becomes 562.
    if (p.y < 0) {
        p.y = 0;
        p.x = (p.x > screenWidth / 2 ? p.x : p.x + screenWidth) / 2;
    }
    return p;
}

std::string LowerCp1250(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        c = Cp1250ToLower(c);
    return s;
}

namespace {

// Collation weights: letters after digits and signs, each Polish letter right after its base.
const std::array<int, 256>& Weights()
{
    // Built once, on the first call. Letters are 4 apart to leave room for the Polish ones: a is
    // 1000, ą 1002, b 1004. Both cases share a weight, and other bytes from 128 up sort after all
    // letters.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> w{};
        for (int b = 0; b < 256; ++b)
            w[b] = b < 128 ? b : 2000 + b;
        for (int c = 'a'; c <= 'z'; ++c) {
            w[c] = 1000 + (c - 'a') * 4;
            w[c - 'a' + 'A'] = w[c];
        }
        const std::pair<const char*, char> polish[] = {{"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'},
                                                       {"ó", 'o'}, {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}};
        // The two variants of z need different weights, so ź gets 1101 and ż 1102, in the order of
        // the list above.
        int zVariant = 1;
        for (const auto& [utf8, base] : polish) {
            const unsigned char lower = static_cast<unsigned char>(platform::Cp1250Literal(utf8)[0]);
            const int weight = w[static_cast<unsigned char>(base)] + (base == 'z' ? zVariant++ : 2);
            w[lower] = weight;
            w[static_cast<unsigned char>(Cp1250ToUpper(static_cast<char>(lower)))] = weight;
        }
        return w;
    }();
    return table;
}

} // namespace

int PolishCompare(const std::string& a, const std::string& b)
{
    const auto& w = Weights();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int wa = w[static_cast<unsigned char>(a[i])], wb = w[static_cast<unsigned char>(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first. Texts that differ only in case
    // compare equal.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

int FindRow(int rowCount, const std::function<std::string(int)>& rowText, const std::string& text)
{
    if (rowCount <= 0)
        return -1;
    const std::string key = LowerCp1250(text);
    // Rows before lo sort below the key and rows from hi on do not. Among "kot", "lis", "mak", the
    // key "le" gives row 1, though "lis" does not begin with it.
    int lo = 0, hi = rowCount;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (PolishCompare(LowerCp1250(rowText(mid)), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // A key after all rows leaves lo at rowCount, so the last row is returned.
    return std::min(lo, rowCount - 1);
}

CSearchOutcome LookupSearchText(const std::string& fieldText, CWordList& source, const std::vector<uint32_t>& lexicon)
{
    CSearchOutcome out;
    // Without a space, find gives npos and the whole text is kept. A leading space leaves nothing,
    // which counts as an empty search.
    std::string text = fieldText.substr(0, fieldText.find(' '));
    if (text.empty()) {
        out.empty = true;
        out.selectedIndex = lexicon.empty() ? -1 : 0;
        return out;
    }
    const int rows = static_cast<int>(lexicon.size());
    auto rowText = [&](int i) { return GetDisplayForm(source, lexicon[static_cast<size_t>(i)]); };

    int found = source.FindWord(text);
    // Only a text with an upper-case first letter is tried again, so "Dog" can find "dog". The
    // lower-cased text then replaces the original in all later steps.
    if (Cp1250ToLower(text[0]) != text[0] && found == 0) {
        text = LowerCp1250(text);
        found = source.FindWord(text);
    }
    out.lookedUp = text;
    const std::vector<uint32_t> ids = source.GetFoundIds();
    auto indexOf = [&](uint32_t id) {
        auto it = std::find(lexicon.begin(), lexicon.end(), id);
        return it == lexicon.end() ? -1 : static_cast<int>(it - lexicon.begin());
    };
    // FindRow returns a nearest row, so the row's text must equal the wanted one exactly before it
    // counts as a match.
    auto selectByRow = [&](const std::string& wanted) {
        const int row = FindRow(rows, rowText, wanted);
        return (row >= 0 && rowText(row) == wanted) ? row : -1;
    };
    int chosen = -1;
    int selected = -1;
    if (found > 0) {
        // This pass takes only ids whose display form is the searched text itself. The next pass
        // accepts any found id that has a row, for instance one found through an inflected form.
        for (size_t i = 0; i < ids.size() && chosen < 0; ++i) {
            if (GetDisplayForm(source, ids[i]) != text)
                continue;
            selected = indexOf(ids[i]);
            if (selected < 0)
                selected = selectByRow(text);
            if (selected >= 0)
                chosen = static_cast<int>(i);
        }
        for (size_t i = 0; i < ids.size() && chosen < 0; ++i) {
            selected = indexOf(ids[i]);
            if (selected < 0)
                selected = selectByRow(GetDisplayForm(source, ids[i]));
            if (selected >= 0)
                chosen = static_cast<int>(i);
        }
    }
    if (chosen >= 0) {
        out.selectedIndex = selected;
        out.ids = ids;
        // Moves the chosen id to the front and keeps the order of the others: 7, 9, 12 with chosen
        // = 2 becomes 12, 7, 9.
        std::rotate(out.ids.begin(), out.ids.begin() + chosen, out.ids.begin() + chosen + 1);
        return out;
    }
    // Reached when nothing was found or no found id has a row. The nearest row's id then stands
    // alone in ids, and an empty lexicon leaves ids empty.
    out.approximate = true;
    out.selectedIndex = FindRow(rows, rowText, text);
    if (out.selectedIndex >= 0)
        out.ids.push_back(lexicon[static_cast<size_t>(out.selectedIndex)]);
    return out;
}

std::string HotKeyName(int index)
{
    switch (index) {
    case 0: return "Ctrl+D";
    case 1: return "Ctrl+F2";
    case 2: return "Ctrl+F3";
    default: return {};
    }
}

bool IsTextDocumentAddress(const std::string& address)
{
    // Without this check the unsigned size() - 4 would wrap for short texts.
    if (address.size() < 4)
        return false;
    return LowerCp1250(address.substr(address.size() - 4)) == ".txt";
}

CRowRange VisibleRowRange(int first, int count, int visibleRows)
{
    CRowRange r;
    // Near the end the range is moved back to fill the view: with 100 ids and 10 rows, first = 95
    // gives 90 to 100. Before that, one extra row is included, so first = 20 gives 20 to 31.
    if (first > count - visibleRows - 1) {
        r.start = std::max(0, count - visibleRows);
        r.stop = std::min(count, r.start + visibleRows);
    } else {
        r.start = std::max(0, first);
        r.stop = r.start + visibleRows + 1;
    }
    return r;
}

int ListScrollTarget(ListScroll action, int position, int count, int visibleRows, int thumb)
{
    // Bottom and PageDown may pass the last full page. VisibleRowRange pulls such an index back:
    // 100 of 100 ids with 10 rows shows 90 to 100.
    switch (action) {
    case ListScroll::LineUp: return std::max(0, position - 1);
    case ListScroll::LineDown: return count - visibleRows >= position ? position + 1 : position;
    case ListScroll::PageUp: return std::max(0, position - visibleRows);
    case ListScroll::PageDown: return position + visibleRows;
    case ListScroll::Top: return 0;
    case ListScroll::Bottom: return count;
    case ListScroll::Thumb: return thumb;
    case ListScroll::End: return position;
    }
    return position;
}
