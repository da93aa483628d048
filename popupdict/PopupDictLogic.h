// The main window's decisions that need no window: where it opens near the cursor, the
// row search over a lexicon list, the lookup of the search text, the hot-key choices and
// the timing of hook clicks.
#pragma once

#include "WordList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CPoint2
{
    int x = 0;
    int y = 0;
    bool operator==(const CPoint2&) const = default;
};

// Top left of a w x h window opened near the cursor (x, y) on a W x H screen: above the
// cursor when there is less room below, else below it; kept on the screen.
CPoint2 NearCursorPosition(int x, int y, int screenWidth, int screenHeight, int w, int h);

// Lower-casing in code page 1250, and Polish collation order of lower-cased texts.
std::string LowerCp1250(const std::string& text);
int PolishCompare(const std::string& a, const std::string& b);

// The row of the first text beginning with text (compared lower-cased), or where the
// search stopped when none does; -1 for an empty list.
int FindRow(int rowCount, const std::function<std::string(int)>& rowText, const std::string& text);

// What a change of the search field selects.
struct CSearchOutcome
{
    bool empty = false;        // the text was empty: list from its top, entry view cleared
    int selectedIndex = -1;    // row of the lexicon list to select
    bool approximate = false;  // reached by the nearest-row search
    std::vector<uint32_t> ids; // ids the entry view shows, the chosen one first
    std::string lookedUp;      // the text searched (possibly lower-cased)
};

// The lookup of the search field's text: what comes before its first space, lower-cased when
// only that form is known; ids found by the word list select their row, else the nearest
// row is taken.
CSearchOutcome LookupSearchText(const std::string& fieldText, CWordList& source,
                                const std::vector<uint32_t>& lexicon);

// The hot-key choices: index -1 none, 0 Ctrl+D, 1 Ctrl+F2, 2 Ctrl+F3; the key name for the
// system (empty for none or an unknown index).
std::string HotKeyName(int index);
// Command of a hot-key choice (32802 for none .. 32805).
inline int HotKeyCommand(int index) { return 32803 + index; }

// Lets one hook click through per 400 ms: armed at start, disarmed by a click until re-armed.
class CClickGate
{
public:
    static constexpr int kRearmMs = 400;
    // True when the click is taken (and the gate closes).
    bool TryTake()
    {
        if (!m_armed)
            return false;
        m_armed = false;
        return true;
    }
    void Rearm() { m_armed = true; }
    bool IsArmed() const { return m_armed; }

private:
    bool m_armed = true;
};

// True when a browser address names a plain text file (ends in ".txt", any case).
bool IsTextDocumentAddress(const std::string& address);

// The rows the word list shows from a first index: [start, stop) of the lexicon list for
// N ids and R visible rows.
struct CRowRange
{
    int start = 0;
    int stop = 0;
};
CRowRange VisibleRowRange(int first, int count, int visibleRows);

// Scroll bar actions of the word list and the first index they lead to.
enum class ListScroll { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb, End };
// For Thumb, thumb is the thumb position. Returns the new first index to fill from.
int ListScrollTarget(ListScroll action, int position, int count, int visibleRows, int thumb = 0);
