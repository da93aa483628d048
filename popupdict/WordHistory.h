// CWordHistory: the last twelve words looked up in one direction, with a current position
// to move back and forward from.
#pragma once

#include <array>
#include <string>

class CWordHistory
{
public:
    static constexpr int kSize = 12;

    // A word already present only becomes current; a new one goes into the first empty
    // slot after the current one (or the last slot), shifting all words towards the start
    // when the current slot is the last.
    void Add(const std::string& word);
    // The next / previous word (moving there), or "" when there is none.
    std::string Next();
    std::string Previous();
    // The word of a slot, "" outside 0..11.
    std::string GetAt(int index) const;
    int GetCurrent() const { return m_current; }
    bool CanGoBack() const { return m_canGoBack; }
    bool CanGoForward() const { return m_canGoForward; }

private:
    void UpdateFlags();
    std::array<std::string, kSize> m_words;
    int m_current = -1;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
};

#include <utility>
#include <vector>

// The items of a history drop-down: (command id, word). Back: the words before the current
// one, most recent first; forward: the non-empty words after it. The command id less one
// is the word's slot in both menus.
std::vector<std::pair<int, std::string>> HistoryMenuItems(const CWordHistory& history, bool back);
