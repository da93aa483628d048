// The per-direction word history.
#include "WordHistory.h"

// Keeps twelve word slots and a current position that Add, Next and Previous move. Each of these
// three ends by calling UpdateFlags, so the back and forward flags match the position after every
// path through them. HistoryMenuItems reads the slots on either side of the position without
// moving it.
void CWordHistory::Add(const std::string& word)
{
    for (int i = 0; i < kSize; ++i)
        if (!m_words[i].empty() && m_words[i] == word) {
            m_current = i;
            UpdateFlags();
            return;
        }
    int slot = -1;
    if (m_current == kSize - 1) {
        for (int i = 0; i + 1 < kSize; ++i)
            m_words[i] = m_words[i + 1];
        slot = kSize - 1;
    } else {
        for (int i = m_current + 1; i < kSize; ++i)
            if (m_words[i].empty()) {
                slot = i;
                break;
            }
        // No slot is empty after the current one, so the last is overwritten. With all twelve
        // filled and slot 4 current, a new word replaces slot 11 and becomes current, while slots
        // 5 to 10 stay.
        if (slot < 0)
            slot = kSize - 1;
    }
    m_words[slot] = word;
    m_current = slot;
    UpdateFlags();
}

std::string CWordHistory::Next()
{
    std::string word;
    if (m_current + 1 < kSize && !m_words[m_current + 1].empty()) {
        ++m_current;
        word = m_words[m_current];
    }
    UpdateFlags();
    return word;
}

std::string CWordHistory::Previous()
{
    std::string word;
    if (m_current - 1 >= 0 && !m_words[m_current - 1].empty()) {
        --m_current;
        word = m_words[m_current];
    }
    UpdateFlags();
    return word;
}

std::string CWordHistory::GetAt(int index) const
{
    if (index < 0 || index >= kSize)
        return {};
    return m_words[index];
}

void CWordHistory::UpdateFlags()
{
    m_canGoBack = m_current - 1 >= 0 && !m_words[m_current - 1].empty();
    m_canGoForward = m_current + 1 < kSize && m_current + 1 >= 0 && !m_words[m_current + 1].empty();
}

std::vector<std::pair<int, std::string>> HistoryMenuItems(const CWordHistory& history, bool back)
{
    std::vector<std::pair<int, std::string>> items;
    const int current = history.GetCurrent();
    if (back) {
        // With slot 3 current, filled slots 2, 1 and 0 give command ids 3, 2 and 1.
        for (int i = current - 1; i >= 0; --i)
            if (!history.GetAt(i).empty())
                items.emplace_back(i + 1, history.GetAt(i));
    } else {
        for (int i = current + 1; i < CWordHistory::kSize; ++i)
            if (!history.GetAt(i).empty())
                items.emplace_back(i + 1, history.GetAt(i));
    }
    return items;
}
