// CArchive: binary loading and storing over a CFile. Integers are
// little-endian; strings carry a length prefix; objects are written with their
// class name and schema at the class's first occurrence and as back-references
// afterwards, so identity survives across one archive. Everything read is
// checked against what remains in the file: damage raises CArchiveException*.
#pragma once
#include "CException.h"
#include "CFile.h"
#include "CObject.h"
#include "CString.h"

#include <map>
#include <set>
#include <string>
#include <memory>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }
    // Writes buffered bytes to the file (storing).
    void Flush();
    // Flushes and detaches from the file; the file stays open.
    void Close();
    // Detaches without flushing.
    void Abort();

    // Raw bytes. Read answers the number of bytes read (fewer at the end).
    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count);
    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buf, UINT count);

    // Bytes still to be read (buffered plus the rest of the file).
    ULONGLONG GetRemaining() const;
    // Reads a 32-bit element count and checks that count elements of at least
    // minElementSize bytes each can still be in the archive.
    UINT ReadCount(UINT minElementSize = 1);
    // Throws CArchiveException(badIndex) unless count * minElementSize bytes remain.
    void CheckAvailable(ULONGLONG count, UINT minElementSize = 1) const;

    CArchive& operator<<(BYTE v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(char v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(signed char v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(bool v) { BYTE b = v ? 1 : 0; return WriteRaw(&b, 1); }
    CArchive& operator<<(WORD v) { return WriteLE(v); }
    CArchive& operator<<(short v) { return WriteLE(static_cast<WORD>(v)); }
    CArchive& operator<<(int v) { return WriteLE(static_cast<DWORD>(v)); }
    CArchive& operator<<(unsigned v) { return WriteLE(static_cast<DWORD>(v)); }
    CArchive& operator<<(long v) { return WriteLE(static_cast<DWORD>(v)); }
    CArchive& operator<<(unsigned long v) { return WriteLE(static_cast<DWORD>(v)); }
    CArchive& operator<<(long long v) { return WriteLE(static_cast<ULONGLONG>(v)); }
    CArchive& operator<<(unsigned long long v) { return WriteLE(static_cast<ULONGLONG>(v)); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator<<(const std::string& s) { return *this << CString(s); }

    CArchive& operator>>(BYTE& v) { ReadExact(&v, 1); return *this; }
    CArchive& operator>>(char& v) { ReadExact(&v, 1); return *this; }
    CArchive& operator>>(signed char& v) { ReadExact(&v, 1); return *this; }
    CArchive& operator>>(bool& v) { BYTE b; ReadExact(&b, 1); v = b != 0; return *this; }
    CArchive& operator>>(WORD& v) { v = ReadLE<WORD>(); return *this; }
    CArchive& operator>>(short& v) { v = static_cast<short>(ReadLE<WORD>()); return *this; }
    CArchive& operator>>(int& v) { v = static_cast<int>(ReadLE<DWORD>()); return *this; }
    CArchive& operator>>(unsigned& v) { v = ReadLE<DWORD>(); return *this; }
    CArchive& operator>>(long& v) { v = static_cast<int>(ReadLE<DWORD>()); return *this; }
    CArchive& operator>>(unsigned long& v) { v = ReadLE<DWORD>(); return *this; }
    CArchive& operator>>(long long& v) { v = static_cast<long long>(ReadLE<ULONGLONG>()); return *this; }
    CArchive& operator>>(unsigned long long& v) { v = ReadLE<ULONGLONG>(); return *this; }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(std::string& s);

    // Objects. A null pointer is stored as a null reference. ReadObject checks
    // that what it reads is of the required class (when one is given).
    void WriteObject(const CObject* obj);
    CObject* ReadObject(const CRuntimeClass* required);
    // ReadObject for a reference its reader will own. What an archive hands
    // to owners is a tree: a reference to an object that already has an
    // owner, or to one still being read (it would own itself through the
    // reference), raises badIndex instead of being deleted twice later or
    // destroyed in a cycle.
    CObject* ReadOwnedObject(const CRuntimeClass* required);
    // ReadObject for a reference to an object read before (null allowed): a
    // new object, which nothing would own, raises badIndex.
    CObject* ReadReference(const CRuntimeClass* required);
    // Makes the reader of an object read before (by ReadObject) its owner:
    // false when another reader owns it already or it is still being read
    // (what it holds would then own it), or when this archive did not read it.
    bool ClaimOwnership(const CObject* obj);
    // Objects read inside each other at most this deep (a stored automaton
    // nests two objects per state of its longest chain, up to 3000 states):
    // a damaged archive nesting deeper raises badIndex instead of
    // overflowing the stack.
    static constexpr int kMaxNesting = 8000;
    template <class T>
    T* ReadOwned() { return static_cast<T*>(ReadOwnedObject(T::GetThisClass())); }
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr, UINT* schema = nullptr);
    // The schema of the object being loaded (valid inside its Serialize).
    UINT GetObjectSchema();

    // Name used in error reports: the file's path.
    const char* GetFileNameForErrors() const;

private:
    template <class T>
    CArchive& WriteLE(T v) {
        BYTE b[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
        return WriteRaw(b, sizeof(T));
    }
    template <class T>
    T ReadLE() {
        BYTE b[sizeof(T)];
        ReadExact(b, sizeof(T));
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(b[i]) << (8 * i));
        return v;
    }
    CArchive& WriteRaw(const void* p, UINT n) { Write(p, n); return *this; }
    void FillBuffer();
    void WriteTag(DWORD tag);
    DWORD ReadTag();
    const CRuntimeClass* ClassFromTag(DWORD tag, UINT& schema);
    CObject* ReadObjectImpl(const CRuntimeClass* required, bool owned);
    [[noreturn]] void Fail(int cause, const char* detail = nullptr) const;

    CFile* m_file;
    bool m_loading;
    bool m_flushOnDelete;
    std::unique_ptr<BYTE[]> m_buf;
    size_t m_bufSize = 0;
    size_t m_bufPos = 0;   // loading: next byte to read; storing: bytes buffered
    size_t m_bufEnd = 0;   // loading: valid bytes in the buffer
    // Loading: the file's length and the position after the last buffer
    // fill, taken once so that bounds checks cost no system calls.
    ULONGLONG m_fileLength = 0;
    ULONGLONG m_filePos = 0;

    // Object and class maps. Index 0 is the null reference; classes and
    // objects share one running index, as in the format's reference scheme.
    DWORD m_mapCount = 1;
    std::map<const void*, DWORD> m_storeMap;      // object or class -> index
    std::vector<const void*> m_loadArray;         // index -> object or class
    std::vector<bool> m_loadIsClass;
    std::vector<bool> m_loadInProgress; // the object's Serialize is running
    std::vector<bool> m_loadOwned;      // the object has its owner (by slot)
    int m_nesting = 0;
    UINT m_loadSchema = 0xFFFF;
};

// Object reference operators for every CObject.
CArchive& operator<<(CArchive& ar, const CObject* obj);
CArchive& operator>>(CArchive& ar, CObject*& obj);
CArchive& operator>>(CArchive& ar, const CObject*& obj);
