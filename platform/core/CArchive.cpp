// CArchive: buffered binary loading and storing with the object reference
// scheme. Tags (16-bit): 0 null; 0xFFFF new class (schema, name length, name
// follow); 0x8000|i the class of map index i; i an object already in the map;
// 0x7FFF a 32-bit tag follows (bit 31 marks a class). Classes and objects share
// one running map index that starts at 1.
#include "CArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
// Index 0x7FFF cannot use the short form: as an object it would equal kBigObjectTag, and as a
// class, with 0x8000 added, it would equal kNewClassTag.
constexpr DWORD kMaxSmallIndex = 0x7FFE;
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufSize, void*)
    : m_file(file), m_loading((mode & load) != 0), m_flushOnDelete((mode & bNoFlushOnDelete) == 0) {
    // Left uninitialised: every byte is written before it is read, and trees
    // are copied through short-lived archives.
    m_bufSize = bufSize > 0 ? static_cast<size_t>(bufSize) : 4096;
    m_buf.reset(new BYTE[m_bufSize]);
    if (m_loading) {
        if (m_file) {
            // Length and start position are taken once, here; GetRemaining measures the data left
            // from them.
            m_fileLength = m_file->GetLength();
            m_filePos = m_file->GetPosition();
        }
        // Slot 0 is a placeholder, since tag 0 means null, so the first class read gets index 1.
        // The four load vectors run in parallel and must grow together.
        m_loadArray.push_back(nullptr);
        m_loadIsClass.push_back(false);
        m_loadInProgress.push_back(false);
        m_loadOwned.push_back(false);
    }
}

// An exception must not leave a destructor, so a failed last write is swallowed here. A caller
// that needs to know of it must call Flush or Close first.
CArchive::~CArchive() {
    if (m_file && !m_loading && m_flushOnDelete) {
        try {
            Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

const char* CArchive::GetFileNameForErrors() const { return m_file ? m_file->GetFilePath().GetString() : ""; }

void CArchive::Fail(int cause, const char* detail) const { AfxThrowArchiveException(cause, GetFileNameForErrors(), detail); }

void CArchive::Flush() {
    if (!m_file || m_loading) return;
    if (m_bufPos) {
        m_file->Write(m_buf.get(), static_cast<UINT>(m_bufPos));
        m_bufPos = 0;
    }
}

// Only lets go of the file; closing the CFile itself is left to its owner.
void CArchive::Close() {
    Flush();
    m_file = nullptr;
}

// Drops buffered bytes unwritten. With the file pointer cleared, the destructor does not flush
// either.
void CArchive::Abort() {
    m_bufPos = m_bufEnd = 0;
    m_file = nullptr;
}

void CArchive::Write(const void* buf, UINT count) {
    if (m_loading) Fail(CArchiveException::readOnly);
    if (!m_file) Fail(CArchiveException::genericException, "archive closed");
    const BYTE* p = static_cast<const BYTE*>(buf);
    while (count) {
        // A full buffer is flushed only when more bytes arrive. With 4096 bytes and position 4090,
        // writing 10 copies 6, flushes on the next turn, then copies 4.
        if (m_bufPos == m_bufSize) Flush();
        size_t n = std::min<size_t>(count, m_bufSize - m_bufPos);
        std::memcpy(m_buf.get() + m_bufPos, p, n);
        m_bufPos += n;
        p += n;
        count -= static_cast<UINT>(n);
    }
}

void CArchive::FillBuffer() {
    m_bufPos = 0;
    m_bufEnd = m_file ? m_file->Read(m_buf.get(), static_cast<UINT>(m_bufSize)) : 0;
    // m_filePos marks the file position just after the buffered bytes, not the position of the
    // next byte to be read.
    m_filePos += m_bufEnd;
}

// Returns fewer bytes than asked when the data ends, without an error; ReadExact turns that
// shortfall into an exception.
UINT CArchive::Read(void* buf, UINT count) {
    if (!m_loading) Fail(CArchiveException::writeOnly);
    BYTE* p = static_cast<BYTE*>(buf);
    UINT done = 0;
    while (done < count) {
        if (m_bufPos == m_bufEnd) {
            FillBuffer();
            if (m_bufEnd == 0) break;
        }
        size_t n = std::min<size_t>(count - done, m_bufEnd - m_bufPos);
        std::memcpy(p + done, m_buf.get() + m_bufPos, n);
        m_bufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buf, UINT count) {
    if (Read(buf, count) != count) Fail(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetRemaining() const {
    if (!m_loading || !m_file) return 0;
    // Unread buffer bytes plus those still in the file. With 10000 bytes in the file, 4096
    // buffered and 100 consumed, that is 3996 + 5904 = 9900. The comparison keeps the unsigned
    // subtraction from wrapping.
    return (m_bufEnd - m_bufPos) + (m_fileLength > m_filePos ? m_fileLength - m_filePos : 0);
}

// Meant to run before memory is reserved for a stored count, so that a damaged count fails here
// and not in a huge allocation. Dividing the product back detects overflow; an element size of 0
// is counted as 1 byte.
void CArchive::CheckAvailable(ULONGLONG count, UINT minElementSize) const {
    ULONGLONG need = count * (minElementSize ? minElementSize : 1);
    if ((minElementSize && need / minElementSize != count) || need > GetRemaining())
        Fail(CArchiveException::badIndex, "count exceeds the data left");
}

UINT CArchive::ReadCount(UINT minElementSize) {
    DWORD n = ReadLE<DWORD>();
    // Counts of 0x80000000 and above are refused as negative before they are compared with the
    // data left.
    if (static_cast<int32_t>(n) < 0) Fail(CArchiveException::badIndex, "negative count");
    CheckAvailable(n, minElementSize);
    return n;
}

CArchive& CArchive::operator<<(float v) {
    DWORD d;
    // The bit pattern is copied, not the value converted, so the number comes back exactly as
    // stored.
    std::memcpy(&d, &v, 4);
    return WriteLE(d);
}
CArchive& CArchive::operator<<(double v) {
    ULONGLONG d;
    std::memcpy(&d, &v, 8);
    return WriteLE(d);
}
CArchive& CArchive::operator>>(float& v) {
    DWORD d = ReadLE<DWORD>();
    std::memcpy(&v, &d, 4);
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    ULONGLONG d = ReadLE<ULONGLONG>();
    std::memcpy(&v, &d, 8);
    return *this;
}

// Strings: a byte length below 0xFF; else 0xFF and a 16-bit length below
// 0xFFFF; else 0xFF, 0xFFFF and a 32-bit length. The bytes follow.
CArchive& CArchive::operator<<(const CString& s) {
    DWORD n = static_cast<DWORD>(s.GetLength());
    // 0xFF is the escape byte, so a length of 255 already needs the longer form. A length of 300
    // is stored as 0xFF and then the 16-bit value 300.
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else {
        *this << static_cast<BYTE>(0xFF);
        if (n < 0xFFFF) {
            *this << static_cast<WORD>(n);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            *this << static_cast<unsigned>(n);
        }
    }
    Write(s.GetString(), n);
    return *this;
}

CArchive& CArchive::operator>>(std::string& s) {
    BYTE b;
    *this >> b;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        n = w;
        if (w == 0xFFFF) {
            unsigned d;
            *this >> d;
            n = d;
        }
    }
    // The length comes from the data, so it is checked before the string grows to it.
    CheckAvailable(n, 1);
    s.resize(n);
    if (n) ReadExact(s.data(), n);
    return *this;
}

CArchive& CArchive::operator>>(CString& s) { return *this >> s.str(); }

void CArchive::WriteTag(DWORD tag) {
    // tag: an index, with kBigClassTag set for a class reference.
    bool cls = (tag & kBigClassTag) != 0;
    DWORD index = tag & ~kBigClassTag;
    // Class index 5 is written as 0x8005. Class index 0x9C40 is too large for that and is written
    // as 0x7FFF followed by 0x80009C40.
    if (index <= kMaxSmallIndex) {
        *this << static_cast<WORD>(cls ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag;
        *this << static_cast<unsigned>(tag);
    }
}

// Writes the full description of a class once and a tag from then on. Classes and objects share
// m_storeMap, keyed by address.
void CArchive::WriteClass(const CRuntimeClass* cls) {
    if (m_loading) Fail(CArchiveException::readOnly);
    if (!cls || !cls->IsSerializable()) Fail(CArchiveException::badClass, cls ? cls->m_lpszClassName : "null class");
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        WriteTag(kBigClassTag | it->second);
        return;
    }
    *this << kNewClassTag;
    *this << static_cast<WORD>(cls->m_wSchema);
    size_t len = std::strlen(cls->m_lpszClassName);
    *this << static_cast<WORD>(len);
    Write(cls->m_lpszClassName, static_cast<UINT>(len));
    // The index is taken after the name is written, just as ClassFromTag adds its slot after
    // reading the name. Both sides must number in the same order, or later tags would point at the
    // wrong entry.
    m_storeMap.emplace(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* obj) {
    if (m_loading) Fail(CArchiveException::readOnly);
    if (!obj) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(obj);
    if (it != m_storeMap.end()) {
        WriteTag(it->second);
        return;
    }
    // The class takes its index before the object does. In a new archive the first object's class
    // gets 1 and the object 2; a second object of that class is written as tag 0x8001 and gets
    // index 3.
    WriteClass(obj->GetRuntimeClass());
    // Indexed before its fields, so that references back to it resolve.
    m_storeMap.emplace(obj, m_mapCount++);
    const_cast<CObject*>(obj)->Serialize(*this);
}

// Brings both tag sizes to one 32-bit form: 0x8005 becomes 0x80000005, and a new class becomes
// 0xFFFFFFFF. The two special words must be tested before the class bit, because 0xFFFF has that
// bit set too.
DWORD CArchive::ReadTag() {
    WORD w;
    *this >> w;
    if (w == kBigObjectTag) {
        unsigned d;
        *this >> d;
        return d;
    }
    if (w == kNewClassTag) return 0xFFFFFFFFu;
    if (w & kClassTag) return kBigClassTag | (w & 0x7FFF);
    return w;
}

// Resolves a class tag and gives its schema. A new class is read by name, looked up and given a
// slot; a known one is taken from its slot. An object tag is an error.
const CRuntimeClass* CArchive::ClassFromTag(DWORD tag, UINT& schema) {
    const CRuntimeClass* cls = nullptr;
    if (tag == 0xFFFFFFFFu) {
        WORD storedSchema, len;
        *this >> storedSchema >> len;
        CheckAvailable(len, 1);
        // Class names are short: read into the stack unless one is not.
        char small[64];
        std::string large;
        char* bytes = small;
        if (len > sizeof small) {
            large.resize(len);
            bytes = large.data();
        }
        if (len) ReadExact(bytes, len);
        const std::string_view stored(bytes, len);
        // The name ends at its first NUL, as a C string would.
        const std::string_view name = stored.substr(0, std::min(stored.find('\0'), stored.size()));
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable())
            Fail(CArchiveException::badClass, ("unknown class " + std::string(name)).c_str());
        // Only an exact schema match is accepted, which is why a later reference can take the
        // schema from the class itself.
        if (storedSchema != cls->m_wSchema) Fail(CArchiveException::badSchema, std::string(name).c_str());
        m_loadArray.push_back(cls);
        m_loadIsClass.push_back(true);
        m_loadInProgress.push_back(false);
        m_loadOwned.push_back(false);
        schema = storedSchema;
    } else if (tag & kBigClassTag) {
        DWORD index = tag & ~kBigClassTag;
        // The null test also refuses the slots of discarded objects, which are marked as classes
        // with a null pointer.
        if (index == 0 || index >= m_loadArray.size() || !m_loadIsClass[index] || !m_loadArray[index])
            Fail(CArchiveException::badIndex, "bad class reference");
        cls = static_cast<const CRuntimeClass*>(m_loadArray[index]);
        schema = cls->m_wSchema;
    } else {
        Fail(CArchiveException::badIndex, "class expected");
    }
    return cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required, UINT* schema) {
    if (!m_loading) Fail(CArchiveException::writeOnly);
    UINT s = 0;
    const CRuntimeClass* cls = ClassFromTag(ReadTag(), s);
    if (required && !cls->IsDerivedFrom(required)) Fail(CArchiveException::badClass, cls->m_lpszClassName);
    if (schema) *schema = s;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* required) { return ReadObjectImpl(required, false); }

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* required) { return ReadObjectImpl(required, true); }

CObject* CArchive::ReadReference(const CRuntimeClass* required) {
    // The size before the read separates old from new: an object found at or after this slot was
    // created by the read and did not exist before.
    const size_t before = m_loadArray.size();
    CObject* obj = ReadObjectImpl(required, false);
    // A new object takes a slot after those there were (after its class's,
    // when the class is new too).
    const bool created = obj && std::find(m_loadArray.begin() + static_cast<std::ptrdiff_t>(before), m_loadArray.end(),
                                          static_cast<const void*>(obj)) != m_loadArray.end();
    if (created) {
        // Created by this read: gone again, and so is its slot.
        delete obj;
        for (size_t i = before; i < m_loadArray.size(); ++i)
            if (!m_loadIsClass[i]) {
                m_loadOwned[i] = false;
                m_loadArray[i] = nullptr;
                m_loadIsClass[i] = true;
            }
        Fail(CArchiveException::badIndex, "reference to an object not read before");
    }
    return obj;
}

// Lets a caller take over an object that was read without an owner. It gives false for null, for
// an object this archive did not read, for one already owned and for one whose Serialize is still
// running. The search is linear over the map.
bool CArchive::ClaimOwnership(const CObject* obj) {
    if (!obj) return false;
    for (size_t i = 0; i < m_loadArray.size(); ++i) {
        if (m_loadIsClass[i] || m_loadArray[i] != static_cast<const void*>(obj)) continue;
        if (m_loadOwned[i] || m_loadInProgress[i]) return false;
        m_loadOwned[i] = true;
        return true;
    }
    return false;
}

// Reads null, a reference to an earlier object, or a new object. With owned set, the archive
// records that the object has an owner and refuses a second one, so two holders do not both delete
// it.
CObject* CArchive::ReadObjectImpl(const CRuntimeClass* required, bool owned) {
    if (!m_loading) Fail(CArchiveException::writeOnly);
    DWORD tag = ReadTag();
    // Null is accepted even when a class is required, so callers must expect it.
    if (tag == kNullTag) return nullptr;
    if (tag != 0xFFFFFFFFu && !(tag & kBigClassTag)) {
        // Discarded objects are marked as classes, so a reference to one fails here before its
        // null pointer is used.
        if (tag >= m_loadArray.size() || m_loadIsClass[tag]) Fail(CArchiveException::badIndex, "bad object reference");
        CObject* obj = static_cast<CObject*>(const_cast<void*>(m_loadArray[tag]));
        if (required && !obj->IsKindOf(required)) Fail(CArchiveException::badClass, obj->GetRuntimeClass()->m_lpszClassName);
        if (owned) {
            // An object still being read encloses the current read; owning it from inside would
            // form a ring of owners.
            if (m_loadInProgress[tag]) Fail(CArchiveException::badIndex, "object owned by what it holds");
            if (m_loadOwned[tag]) Fail(CArchiveException::badIndex, "object held by two owners");
            m_loadOwned[tag] = true;
        }
        return obj;
    }
    UINT schema = 0;
    const CRuntimeClass* cls = ClassFromTag(tag, schema);
    if (required && !cls->IsDerivedFrom(required)) Fail(CArchiveException::badClass, cls->m_lpszClassName);
    // Each nested object recurses through Serialize, so this limit bounds the stack that the data
    // can make the reader use.
    if (m_nesting >= kMaxNesting) Fail(CArchiveException::badIndex, "objects nested too deep");
    // Held by the unique_ptr until the read succeeds, so an exception on the way frees the object.
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj) Fail(CArchiveException::badClass, cls->m_lpszClassName);
    // Taken after ClassFromTag, which may have added a slot for a new class. The object is entered
    // before its Serialize, as in WriteObject, so references back to it from inside resolve.
    size_t slot = m_loadArray.size();
    m_loadArray.push_back(obj.get());
    m_loadIsClass.push_back(false);
    m_loadInProgress.push_back(true);
    // Owned from the start, so that a reference back to it from inside is
    // refused rather than making it its own owner.
    m_loadOwned.push_back(owned);
    // Reading an inner object overwrites m_loadSchema; the saved value lets the outer object still
    // ask for its own schema afterwards.
    UINT savedSchema = m_loadSchema;
    m_loadSchema = schema;
    ++m_nesting;
    try {
        obj->Serialize(*this);
    } catch (...) {
        --m_nesting;
        // The half-read object goes away with what it holds; every object
        // read inside it is gone or unreachable, so a later reference to any
        // of them is damage.
        for (size_t i = slot; i < m_loadArray.size(); ++i) {
            if (!m_loadIsClass[i]) {
                m_loadOwned[i] = false;
                m_loadArray[i] = nullptr;
                // A null pointer marked as a class is refused both ways: as an object because of
                // the mark, as a class because of the null.
                m_loadIsClass[i] = true;
            }
            m_loadInProgress[i] = false;
        }
        m_loadSchema = savedSchema;
        throw;
    }
    --m_nesting;
    // Cleared only once Serialize has returned; from then on the object can be given an owner.
    m_loadInProgress[slot] = false;
    m_loadSchema = savedSchema;
    return obj.release();
}

// Gives the schema once for each object: a second call during the same Serialize returns 0xFFFF,
// so the caller must keep the value.
UINT CArchive::GetObjectSchema() {
    UINT s = m_loadSchema;
    m_loadSchema = 0xFFFF;
    return s;
}

CArchive& operator<<(CArchive& ar, const CObject* obj) {
    ar.WriteObject(obj);
    return ar;
}
// Accepts an object of any class and records no owner for it; ClaimOwnership can do that later.
CArchive& operator>>(CArchive& ar, CObject*& obj) {
    obj = ar.ReadObject(nullptr);
    return ar;
}
CArchive& operator>>(CArchive& ar, const CObject*& obj) {
    obj = ar.ReadObject(nullptr);
    return ar;
}
