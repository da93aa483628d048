// CMemoryDC: off-screen drawing over a target painter.
#include "MemoryDC.h"

#include <QPaintDevice>

CMemoryDC::CMemoryDC(QPainter* target, const QRect& rect)
    : m_target(target)
{
    bool printing = target->device() != nullptr && target->device()->devType() == QInternal::Printer;
    if (!printing)
        m_buffer = std::make_unique<CBufferedDC>(target, rect);
}

// The buffer copies itself back onto the target as it is destroyed.
CMemoryDC::~CMemoryDC() = default;
