// CMemoryDC: off-screen drawing over a target painter, copied back when it
// ends; a printer is drawn on directly.
#pragma once

#include "XPColors.h"

#include <memory>

class CMemoryDC
{
public:
    // rect: the area of the target drawn (empty: the target's clip box).
    explicit CMemoryDC(QPainter* target, const QRect& rect = QRect());
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // The painter to draw on: the off-screen one, or the target when printing.
    QPainter* get() { return m_buffer ? m_buffer.get() : m_target; }
    QPainter* operator->() { return get(); }
    bool IsOffScreen() const { return m_buffer != nullptr; }

private:
    QPainter* m_target;
    std::unique_ptr<CBufferedDC> m_buffer;
};
