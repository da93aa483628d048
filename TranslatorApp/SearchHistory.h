// CSearchHistory: the words looked up in one direction of the dictionary
// window, with a current position for Previous and Next.
#pragma once
#include "CString.h"

#include <vector>

class CSearchHistory {
public:
    explicit CSearchHistory(int capacity);

    // Moves to the word when it is stored, else stores it after the filled
    // entries (dropping the oldest when every slot is filled).
    void Add(const CString& word);
    // Entry at an index; "" outside 0 .. capacity - 1 and for a free slot.
    CString GetAt(int index) const;
    // Moves one entry back / forward and returns it; "" when it cannot move.
    CString Back();
    CString Forward();
    bool CanBack() const { return m_canBack; }
    bool CanForward() const { return m_canForward; }
    CString GetCurrent() const { return GetAt(m_position); }
    int GetPosition() const { return m_position; }
    int GetCapacity() const { return m_capacity; }

private:
    bool IsFilled(int index) const { return index >= 0 && index < m_capacity && !m_entries[index].IsEmpty(); }

    int m_capacity;
    std::vector<CString> m_entries;
    int m_position = -1;
    bool m_canBack = false;
    bool m_canForward = false;
};
