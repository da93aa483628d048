// CStrException: the engine's exception for missing or unreadable files and
// similar faults, carrying a printf-style message.
#pragma once
#include "CException.h"
#include "CString.h"

class CStrException : public CException {
    DECLARE_DYNAMIC(CStrException)
public:
    // The message is fmt filled with the arguments, printf-style. Most throw
    // sites do `throw new CStrException(...)`; the catcher deletes it.
    explicit CStrException(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    CStrException(const CStrException&) = default;
    CStrException& operator=(const CStrException&) = default;
    ~CStrException() override = default;

    // Copies at most maxLen - 1 characters of the message and a zero into buf
    // (nothing when buf is null or maxLen is 0); the help context is ignored.
    // Returns TRUE.
    BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const override;

    const CString& GetMessage() const { return m_message; }

    CString m_message;
};
