// Run-time class registry and the CObject root.
#include "CObject.h"

#include "CArchive.h"

#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace {
// Function-local so that classes registered from other translation units'
// static initialisers always find it constructed. Looked up by the name's
// bytes, without a string made for each look-up (archives ask per class).
using ClassRegistry = std::map<std::string, const CRuntimeClass*, std::less<>>;
ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}
}  // namespace

CRuntimeClass::CRuntimeClass(const char* name, int size, UINT schema, CObject* (*create)(), const CRuntimeClass* base)
    : m_lpszClassName(name), m_nObjectSize(size), m_wSchema(schema), m_pfnCreateObject(create), m_pBaseClass(base) {
    Registry()[name] = this;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    if (!name) return nullptr;
    return FromName(std::string_view(name));
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* name) {
    const CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

const CRuntimeClass CObject::classCObject("CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr);

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

