// Archive helpers shared by the model tests: store an object, store a
// hand-made body under a real class name, load and check for damage.
#pragma once
#include "CArchive.h"
#include "CFile.h"

#include <functional>
#include <vector>

namespace archive_test {

using Bytes = std::vector<BYTE>;

inline Bytes FileBytes(const CMemFile& file) { return Bytes(file.GetData(), file.GetData() + file.GetLength()); }

// An object stored with its class tag.
inline Bytes StoreObject(const CObject* obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(obj);
        ar.Close();
    }
    return FileBytes(file);
}

// Writes a hand-made body under a real class name, registered like the
// object itself, so that back-references keep their numbers.
class CRawObject : public CObject {
public:
    CRawObject(const CRuntimeClass* cls, std::function<void(CArchive&)> body) : m_cls(cls), m_body(std::move(body)) {}
    const CRuntimeClass* GetRuntimeClass() const override { return m_cls; }
    void Serialize(CArchive& ar) override { m_body(ar); }

private:
    const CRuntimeClass* m_cls;
    std::function<void(CArchive&)> m_body;
};

inline Bytes StoreRaw(const CRuntimeClass* cls, std::function<void(CArchive&)> body) {
    CRawObject raw(cls, std::move(body));
    return StoreObject(&raw);
}

// The object of class T (or derived) that the bytes hold.
template <class T>
T* LoadAs(const Bytes& bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return static_cast<T*>(ar.ReadObject(T::GetThisClass()));
}

// Whether loading throws an engine or archive exception (deleted here).
template <class T>
bool LoadFailsAs(const Bytes& bytes) {
    try {
        delete LoadAs<T>(bytes);
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace archive_test
