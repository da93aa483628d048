// CFile over a POSIX file descriptor and CMemFile over a growing buffer.
#pragma once
#include "CException.h"
#include "CString.h"

#include <vector>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030, shareDenyNone = 0x0040,
        modeNoInherit = 0x0080, modeCreate = 0x1000, modeNoTruncate = 0x2000,
        typeText = 0x4000, typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException*.
    CFile(const char* fileName, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; on failure fills *error (when given) and returns false.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    bool IsOpen() const { return m_fd >= 0; }

    const CString& GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

protected:
    int m_fd = -1;
    CString m_strFileName;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // A memory file that grows in steps of growBytes.
    explicit CMemFile(UINT growBytes = 1024);
    // A memory file over a copy of the given bytes, positioned at 0.
    CMemFile(const BYTE* data, UINT size, UINT growBytes = 0);
    ~CMemFile() override = default;

    BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_size; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The bytes written so far (GetLength() of them are valid).
    const BYTE* GetData() const { return m_buf.data(); }
    // Takes the contents out and leaves the file empty.
    std::vector<BYTE> Detach();
    // Replaces the contents with a copy of the given bytes, positioned at 0.
    void Attach(const BYTE* data, UINT size, UINT growBytes = 0);
    // Bytes reserved: a multiple of the growth step.
    size_t GetCapacity() const { return m_buf.size(); }

private:
    void GrowTo(size_t needed);

    std::vector<BYTE> m_buf;
    size_t m_size = 0;
    size_t m_pos = 0;
    UINT m_growBytes;
};
