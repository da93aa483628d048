// The exception family and its messages.
#include "CException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Turns numeric causes and errno values into message text and throws exceptions as heap pointers.
// ReportError passes the text from GetReportText to one process-wide handler; GetReportText asks
// the virtual GetErrorMessage, so the derived class decides the wording. The message builders
// share CopyMessage, which fits the text into the caller's buffer.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// Cuts an overlong message instead of failing: with maxLen 8, "Unknown error" becomes "Unknown"
// plus the zero. The zero length test comes first because maxLen - 1 would wrap around.
BOOL CopyMessage(const CString& msg, char* buf, UINT maxLen) {
    if (!buf || maxLen == 0) return FALSE;
    size_t n = std::min<size_t>(static_cast<size_t>(msg.GetLength()), maxLen - 1);
    std::memcpy(buf, msg.GetString(), n);
    buf[n] = '\0';
    return TRUE;
}
}  // namespace

BOOL CException::GetErrorMessage(char* buf, UINT maxLen, UINT*) const {
    return CopyMessage("Unknown error", buf, maxLen);
}

CString CException::GetReportText() const {
    // Fixed buffer, so report text longer than 1023 bytes is cut.
    char buf[1024];
    if (!GetErrorMessage(buf, sizeof buf)) return CString();
    return CString(buf);
}

namespace {
CException::ReportHandler g_reportHandler = nullptr;
}

int CException::ReportError(UINT type, UINT) const {
    // The text is built only when a handler is installed.
    return g_reportHandler ? g_reportHandler(GetReportText(), type) : 0;
}

void CException::SetReportHandler(ReportHandler handler) { g_reportHandler = handler; }

BOOL CFileException::GetErrorMessage(char* buf, UINT maxLen, UINT*) const {
    // Indexed by Cause, so the order must match the enum from none (0) to endOfFile (14).
    static const char* const texts[] = {
        "No error", "An unspecified error occurred", "File not found", "Invalid path",
        "Too many open files", "Access denied", "Invalid file", "Cannot remove the current directory",
        "Directory full", "Seek error", "Hardware I/O error", "Sharing violation", "Lock violation",
        "Disk full", "Attempt to read past the end of the file"};
    // m_cause is a public int; a value outside the table, such as 99, gets the generic text.
    int c = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    CString msg = texts[c];
    if (!m_strFileName.IsEmpty()) msg += CString(": ") + m_strFileName;
    return CopyMessage(msg, buf, maxLen);
}

// Several errno values share one cause, so ThrowOsError keeps the raw number beside it.
int CFileException::OsErrorToCause(int err) {
    switch (err) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
        case EMFILE: case ENFILE: return tooManyOpenFiles;
        case EACCES: case EPERM: case EROFS: case EISDIR: return accessDenied;
        case EBADF: return invalidFile;
        case ESPIPE: case EINVAL: return badSeek;
        case EIO: return hardIO;
        case ETXTBSY: case EBUSY: return sharingViolation;
        case ENOSPC: case EDQUOT: return diskFull;
        default: return genericException;
    }
}

void CFileException::ThrowOsError(int err, const char* fileName) {
    // Thrown by pointer: whoever catches it must call Delete() or pass it on.
    throw new CFileException(OsErrorToCause(err), err, fileName);
}

BOOL CArchiveException::GetErrorMessage(char* buf, UINT maxLen, UINT*) const {
    // Same order as CArchiveException::Cause, none (0) to badSchema (7).
    static const char* const texts[] = {
        "No error", "An unexpected error occurred while reading or writing an archive",
        "Attempt to write to an archive opened for loading", "Unexpected end of archive",
        "Attempt to read from an archive opened for storing", "Invalid or damaged archive data",
        "Archive contains an object of an unexpected class", "Archive contains an unknown schema"};
    int c = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : genericException;
    CString msg = texts[c];
    // Cause 5 with detail "x" and file "a.dat" gives "Invalid or damaged archive data (x): a.dat".
    if (!m_strDetail.IsEmpty()) msg += CString(" (") + m_strDetail + ")";
    if (!m_strFileName.IsEmpty()) msg += CString(": ") + m_strFileName;
    return CopyMessage(msg, buf, maxLen);
}

void AfxThrowArchiveException(int cause, const char* fileName, const char* detail) {
    throw new CArchiveException(cause, fileName, detail);
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
    throw new CFileException(cause, osError, fileName);
}
