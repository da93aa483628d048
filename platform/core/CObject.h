// CObject and run-time class information: the is-a test, dynamic creation by
// class name and the schema number of serialisable classes.
#pragma once
#include "WinTypes.h"

#include <string_view>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // null: no dynamic creation
    const CRuntimeClass* m_pBaseClass;

    // Registers the class under its name (done by the IMPLEMENT_ macros).
    CRuntimeClass(const char* name, int size, UINT schema, CObject* (*create)(), const CRuntimeClass* base);

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != 0xFFFF && m_pfnCreateObject != nullptr; }

    // The registered class of that name, or null.
    static const CRuntimeClass* FromName(const char* name);
    // The same for a name that need not end in a NUL (a name with a NUL in
    // it names no class).
    static const CRuntimeClass* FromName(std::string_view name);
    static CObject* CreateObject(const char* name);
};

class CObject {
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    // Inline: downcasts ask it of every property and action they look at.
    bool IsKindOf(const CRuntimeClass* cls) const {
        for (const CRuntimeClass* c = GetRuntimeClass(); c; c = c->m_pBaseClass)
            if (c == cls) return true;
        return false;
    }
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                   \
public:                                                               \
    static const CRuntimeClass class##class_name;                     \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; } \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                 \
    DECLARE_DYNAMIC(class_name)                                       \
    static CObject* CreateObject();

// A serialisable class also gets a typed extraction operator that checks the
// class of what it reads (CArchiveException badClass otherwise).
#define DECLARE_SERIAL(class_name)                                    \
    DECLARE_DYNCREATE(class_name)                                     \
    friend CArchive& operator>>(CArchive& ar, class_name*& obj);

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, create) \
    const CRuntimeClass class_name::class##class_name(                \
        #class_name, static_cast<int>(sizeof(class_name)), schema, create, RUNTIME_CLASS(base_name)); \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name)                      \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                    \
    CObject* class_name::CreateObject() { return new class_name; }    \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)               \
    CObject* class_name::CreateObject() { return new class_name; }    \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& obj) {            \
        obj = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar;                                                    \
    }

// The schema every stored engine class uses.
constexpr UINT kSchema1 = 1;

// DYNAMIC_DOWNCAST: the object as that class when it is one, else null.
template <class T>
T* DynamicDowncast(CObject* obj) {
    return obj && obj->IsKindOf(T::GetThisClass()) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* DynamicDowncast(const CObject* obj) {
    return obj && obj->IsKindOf(T::GetThisClass()) ? static_cast<const T*>(obj) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, obj) DynamicDowncast<class_name>(obj)
