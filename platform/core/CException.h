// The exception family: CException with its report text, CFileException and
// CArchiveException.
#pragma once
#include "CObject.h"
#include "CString.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    // Copies the message into buf (at most maxLen - 1 bytes and a zero).
    virtual BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const;
    // The message as a string: the text a report shows.
    CString GetReportText() const;
    // Shows the report through the handler the user interface installs (a
    // message box there); without one nothing is shown. Answers the
    // handler's result, 0 without one.
    virtual int ReportError(UINT type = 0, UINT messageId = 0) const;
    using ReportHandler = int (*)(const CString& text, UINT type);
    static void SetReportHandler(ReportHandler handler);
    // Frees an exception that was thrown as a pointer.
    void Delete() { delete this; }
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const override;
    // Maps an errno value to a cause.
    static int OsErrorToCause(int err);
    [[noreturn]] static void ThrowOsError(int err, const char* fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    CArchiveException(int cause = none, const char* fileName = nullptr, const char* detail = nullptr)
        : m_cause(cause), m_strFileName(fileName), m_strDetail(detail) {}
    BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
    CString m_strDetail;
};

// Throw helpers: the engine catches these by pointer.
[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr, const char* detail = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
