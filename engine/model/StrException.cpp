// CStrException: message formatting and the error-message copy.
#include "StrException.h"

#include <cstdarg>
#include <cstring>

// Formats the exception's message once, at construction, and hands out copies cut to the caller's
// buffer.
IMPLEMENT_DYNAMIC(CStrException, CException)

CStrException::CStrException(const char* fmt, ...) {
    if (!fmt)
        return;
    va_list args;
    va_start(args, fmt);
    m_message.FormatV(fmt, args);
    va_end(args);
}

BOOL CStrException::GetErrorMessage(char* buf, UINT maxLen, UINT* /*helpContext*/) const {
    if (buf && maxLen > 0) {
        size_t n = static_cast<size_t>(m_message.GetLength());
        // maxLen is at least 1 here, so maxLen - 1 cannot wrap; a buffer of 5 takes four
        // characters and the zero.
        if (n > maxLen - 1)
            n = maxLen - 1;
        std::memcpy(buf, m_message.GetString(), n);
        buf[n] = '\0';
    }
    return TRUE;
}
