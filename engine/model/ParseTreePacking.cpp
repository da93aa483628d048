// Packed form of parse-tree nodes: own data (roles, text, current reading,
// properties) and the class codes of packed properties.
#include "ParseTree.h"

#include "CObject.h"
#include "KeptVectors.h"
#include "Property.h"
#include "StrException.h"

#include <cstring>
#include <memory>

namespace {

// Class codes of packed properties, by position. Code 8 names no class of the
// family and is never written.
constexpr const char* kPropertyClassCodes[] = {
    "CSimpleProperty",   "CBlockInfoProperty", "CStringProperty",  "CIntProperty", "CRefProperty",
    "CTransVarProperty", "CIndexedProperty",   "CEngReqProperty",  "CReqGroupProperty",
    "CReqTraceProperty", "CAdvancedProperty",  "CIdVectorProperty", "CBoolProperty",
};
// The count follows the table, 13 entries giving codes 0 to 12. A position is what gets stored, so
// reordering or inserting entries would make existing packed data read back as other classes; a
// new class goes at the end.
constexpr int kPropertyClassCodeCount = static_cast<int>(sizeof kPropertyClassCodes / sizeof kPropertyClassCodes[0]);

// Code, or a CStrException* naming the class that has none.
int RequirePropertyCode(const CProperty* property) {
    const int code = GetPackedPropertyCode(property);
    if (code < 0)
        throw new CStrException("property class %s cannot be packed",
                                property ? property->GetRuntimeClass()->m_lpszClassName : "(null)");
    return code;
}

}  // namespace

// The exact runtime class name is compared, so a class merely derived from a listed one gets -1,
// as does a null property.
int GetPackedPropertyCode(const CProperty* property) {
    if (!property) return -1;
    const char* name = property->GetRuntimeClass()->m_lpszClassName;
    for (int i = 0; i < kPropertyClassCodeCount; ++i)
        if (std::strcmp(name, kPropertyClassCodes[i]) == 0) return i;
    return -1;
}

// The call to RequirePropertyCode is there for its exception: a class without a code fails while
// sizing, before any byte is written. The 1 is the code byte.
int GetPackedPropertySize(const CProperty* property) {
    RequirePropertyCode(property);
    return 1 + property->GetPackedSize();
}

int WritePackedProperty(const CProperty* property, BYTE* dest) {
    dest[0] = static_cast<BYTE>(RequirePropertyCode(property));
    return 1 + property->WritePacked(dest + 1);
}

// The caller owns the returned property. bytesRead counts the code byte as well as the payload, so
// it can be used directly to step to the next property.
CProperty* ReadPackedProperty(const BYTE* src, size_t available, int* bytesRead) {
    if (available < 1) ThrowPackedFormatError("property code missing");
    const int code = src[0];
    const CRuntimeClass* cls = code < kPropertyClassCodeCount ? CRuntimeClass::FromName(kPropertyClassCodes[code]) : nullptr;
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CProperty))) ThrowPackedFormatError("unknown property class code");
    // Held by a smart pointer until the payload has been read, so an exception in between deletes
    // the half-read object.
    std::unique_ptr<CObject> obj(cls->CreateObject());
    auto* property = DYNAMIC_DOWNCAST(CProperty, obj.get());
    if (!property) ThrowPackedFormatError("unknown property class code");
    const int payload = property->ReadPackedChecked(src + 1, available - 1);
    if (bytesRead) *bytesRead = 1 + payload;
    obj.release();
    return property;
}

// Own data: roles, semantic roles, text, current reading (flag byte and the
// reading), a reserved byte, then the properties with their class codes.
int CParseTree::GetOwnPackedSize() {
    // The 13 covers three 4-byte counts (roles, semantic roles, text length) and the reading's
    // flag byte; the 5 further down is the reserved byte and the 4-byte property count. One role,
    // the text "cat", no reading and no properties give 4 + 0 + 3 + 13 + 5 = 25.
    int size = 4 * static_cast<int>(m_syntRoles.size()) + 4 * static_cast<int>(m_semRoles.size()) + m_text.GetLength() + 13;
    if (m_pSyntForm) size += m_pSyntForm->GetPackedSize();
    size += 5;
    for (const CProperty* p : m_properties)
        if (p) size += GetPackedPropertySize(p);
    return size;
}

// The buffer must hold GetOwnPackedSize() bytes, and the node must not change between the two
// calls. Any change of layout has to be made in the sizing, here and in UnpackOwnData together.
int CParseTree::PackOwnData(BYTE* dest) {
    BYTE* p = dest;
    auto putInt = [&p](int v) {
        PutPackedInt(p, v);
        p += 4;
    };
    putInt(static_cast<int>(m_syntRoles.size()));
    for (int r : m_syntRoles) putInt(r);
    putInt(static_cast<int>(m_semRoles.size()));
    for (int r : m_semRoles) putInt(r);
    putInt(m_text.GetLength());
    std::memcpy(p, m_text.GetString(), static_cast<size_t>(m_text.GetLength()));
    p += m_text.GetLength();
    *p++ = m_pSyntForm ? 1 : 0;
    // Only the current reading is stored; the node's other readings are not packed.
    if (m_pSyntForm) p += m_pSyntForm->WritePacked(p);
    *p++ = 0;  // reserved
    // Null entries are left out of the count because they are not written either; the reader
    // expects exactly this many properties.
    int count = 0;
    for (const CProperty* prop : m_properties)
        if (prop) ++count;
    putInt(count);
    for (const CProperty* prop : m_properties)
        if (prop) p += WritePackedProperty(prop, p);
    return static_cast<int>(p - dest);
}

// Reads the fields in the order PackOwnData writes them. Roles and text are replaced, while the
// reading and the properties are appended to what the node already has.
int CParseTree::UnpackOwnData(const BYTE* src, size_t available) {
    CPackedCursor cur(src, available);
    int n = cur.ReadCount(4);
    // Most nodes have one role: the list is made with it.
    if (n == 1 && m_syntRoles.empty()) {
        m_syntRoles = {cur.ReadInt()};
    } else {
        m_syntRoles.resize(static_cast<size_t>(n));
        for (int& r : m_syntRoles) r = cur.ReadInt();
    }
    n = cur.ReadCount(4);
    m_semRoles.resize(static_cast<size_t>(n));
    for (int& r : m_semRoles) r = cur.ReadInt();
    // The text takes its bytes in place.
    n = cur.ReadCount(1);
    // The length is passed explicitly because no terminator is packed after the text.
    m_text.str().assign(reinterpret_cast<const char*>(cur.Take(static_cast<size_t>(n))), static_cast<size_t>(n));
    if (cur.ReadByte() != 0) {
        auto* form = new CSyntForm;
        // The reading is listed in the node before it is filled, so it stays reachable from there
        // if reading its data throws.
        m_syntForms.push_back(form);
        m_pSyntForm = form;
        cur.Take(static_cast<size_t>(form->ReadPackedChecked(cur.GetPos(), cur.GetRemaining())));
    }
    cur.ReadByte();  // reserved
    // Every property takes its code byte and at least a 4-byte type.
    n = cur.ReadCount(5);
    ForgetRemoveMark();
    if (n > 0 && m_properties.capacity() == 0) model_detail::CKeptVectors<CProperty*>::Take(m_properties);
    for (int i = 0; i < n; ++i) {
        int read = 0;
        CProperty* prop = ReadPackedProperty(cur.GetPos(), cur.GetRemaining(), &read);
        m_properties.push_back(prop);
        // ReadPackedProperty works on a plain pointer, so the cursor has to be moved on by the
        // size it reported.
        cur.Take(static_cast<size_t>(read));
    }
    return static_cast<int>(cur.GetConsumed());
}

// Children marked as removed count too, as long as they are still in the list.
int CParseTree::GetPackedChildCount() {
    return static_cast<int>(m_children.size());
}

CPackedTree* CParseTree::GetPackedChild(int i) {
    if (i < 0 || i >= static_cast<int>(m_children.size())) return nullptr;
    return m_children[static_cast<size_t>(i)];
}

// The new child is empty but already linked both ways, and the parent's list holds it.
CPackedTree* CParseTree::AddPackedChild() {
    auto* child = new CParseTree;
    child->m_pParent = this;
    m_children.push_back(child);
    NoteChildListEdit();
    return child;
}
