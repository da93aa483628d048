// CSearchHistory: adding, stepping back and forward over a fixed number of words.
#include "SearchHistory.h"

#include <cstring>

CSearchHistory::CSearchHistory(int capacity)
    : m_capacity(capacity < 1 ? 1 : capacity), m_entries(static_cast<size_t>(m_capacity)) {}

void CSearchHistory::Add(const CString& word) {
    m_canBack = m_canForward = false;
    int found = -1;
    for (int i = 0; i < m_capacity && found < 0; ++i)
        if (IsFilled(i) && std::strcmp(m_entries[i].GetString(), word.GetString()) == 0) found = i;
    if (found >= 0) {
        m_position = found;
    } else {
        ++m_position;
        while (m_position < m_capacity - 1 && IsFilled(m_position)) ++m_position;
        // A full history makes room at the last slot by dropping the oldest
        // word, also when the position was further back (the newest word is
        // kept rather than overwritten).
        if (m_position >= m_capacity || IsFilled(m_position)) {
            m_position = m_capacity - 1;
            for (int i = 0; i + 1 < m_capacity; ++i) m_entries[i] = m_entries[i + 1];
        }
        m_entries[m_position] = word;
    }
    m_canBack = m_position > 0;
    m_canForward = m_position < m_capacity - 1 && IsFilled(m_position + 1);
}

CString CSearchHistory::GetAt(int index) const {
    if (index < 0 || index >= m_capacity) return CString();
    return m_entries[index];
}

CString CSearchHistory::Back() {
    m_canBack = false;
    if (m_position <= 0 || !IsFilled(m_position - 1)) return CString();
    --m_position;
    m_canBack = m_position > 0 && IsFilled(m_position - 1);
    m_canForward = true;
    return m_entries[m_position];
}

CString CSearchHistory::Forward() {
    m_canForward = false;
    if (m_position < 0 || m_position >= m_capacity - 1 || !IsFilled(m_position + 1)) return CString();
    ++m_position;
    m_canForward = m_position < m_capacity - 1 && IsFilled(m_position + 1);
    m_canBack = true;
    return m_entries[m_position];
}
