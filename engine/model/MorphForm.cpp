// Morphological attributes and forms: access, archive form and packed form.
#include "MorphForm.h"

#include "CArchive.h"
#include "KeptVectors.h"

// Stores a morphological form as a list of key/value attributes with optional alternatives, and
// moves it through two encodings: CArchive in Serialize and packed 32-bit integers in WritePacked
// and ReadPacked. Both write an attribute count, then key, value, number of alternatives and the
// alternatives. The unchecked and checked packed readers share ReadAttribute and ReadForm and
// differ only in whether their cursor has an end. Forms take their list buffer from
// KeptAttributeLists when constructed and hand it back when destroyed.
IMPLEMENT_SERIAL(CMorphForm, CObject, kSchema1)

// ---------------------------------------------------------------- attribute

void CMorphAttribute::FreeAlternatives(std::vector<int>* alternatives) { delete alternatives; }

// Makes a separate list, so a later change to one attribute's alternatives does not reach the
// other. The new list is complete before the old one is released.
void CMorphAttribute::CopyAlternativesFrom(const CMorphAttribute& other) {
    if (this == &other) return;
    m_pAlternatives = other.m_pAlternatives ? std::make_unique<std::vector<int>>(*other.m_pAlternatives) : nullptr;
}

// The 12 bytes are key, value and count, so an attribute with three alternatives takes 24. The sum
// must agree with what WritePacked writes, as callers size their buffers by it.
int CMorphAttribute::GetPackedSize() const {
    return 12 + 4 * (m_pAlternatives ? static_cast<int>(m_pAlternatives->size()) : 0);
}

int CMorphAttribute::WritePacked(BYTE* dest) const {
    // A null list and an empty one are both written as a count of 0, so the reader cannot tell
    // them apart.
    const int n = m_pAlternatives ? static_cast<int>(m_pAlternatives->size()) : 0;
    PutPackedInt(dest, m_nKey);
    PutPackedInt(dest + 4, m_nValue);
    PutPackedInt(dest + 8, n);
    for (int i = 0; i < n; ++i) PutPackedInt(dest + 12 + 4 * i, (*m_pAlternatives)[static_cast<size_t>(i)]);
    return 12 + 4 * n;
}

namespace {

int ReadAttribute(CMorphAttribute& attr, CPackedCursor& cur) {
    const size_t start = cur.GetConsumed();
    attr.m_nKey = cur.ReadInt();
    attr.m_nValue = cur.ReadInt();
    // The count is checked against the bytes left before anything is reserved, so with a bounded
    // cursor a damaged count throws instead of asking for a huge list.
    const int n = cur.ReadCount(4);
    if (n > 0) {
        if (!attr.m_pAlternatives) attr.m_pAlternatives = std::make_unique<std::vector<int>>();
        // The reserve adds the present size because the alternatives are appended. Into a fresh
        // attribute, a stored value 5 with alternatives 7 and 9 reads as value 7 and list 7, 9,
        // using 20 bytes.
        attr.m_pAlternatives->reserve(attr.m_pAlternatives->size() + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) attr.m_pAlternatives->push_back(cur.ReadInt());
        // The packed reader reports the first alternative as the value.
        attr.m_nValue = attr.m_pAlternatives->front();
    }
    return static_cast<int>(cur.GetConsumed() - start);
}

int ReadForm(std::vector<CMorphAttribute>& attributes, CPackedCursor& cur) {
    const size_t start = cur.GetConsumed();
    // 12 bytes is the smallest attribute, one without alternatives. With 30 bytes left after the
    // count, at most two attributes are accepted.
    const int count = cur.ReadCount(12);
    attributes.resize(static_cast<size_t>(count));
    for (auto& attr : attributes) ReadAttribute(attr, cur);
    return static_cast<int>(cur.GetConsumed() - start);
}

}  // namespace

int CMorphAttribute::ReadPacked(const BYTE* src) {
    CPackedCursor cur(src);
    return ReadAttribute(*this, cur);
}

int CMorphAttribute::ReadPackedChecked(const BYTE* src, size_t available) {
    CPackedCursor cur(src, available);
    return ReadAttribute(*this, cur);
}

// ---------------------------------------------------------------- form

// A form of an inflected word may hold a dozen attributes: lists of up to 16
// are kept.
using KeptAttributeLists = model_detail::CKeptVectors<CMorphAttribute, 16>;

CMorphForm::CMorphForm() { KeptAttributeLists::Take(m_attributes); }

CMorphForm::CMorphForm(const CMorphForm& other) : CObject(other), CPackedItem(other) {
    // The buffer is taken before the assignment so that the copy can fill its existing capacity.
    // Initialising the list straight from the other form would allocate a new one.
    KeptAttributeLists::Take(m_attributes);
    m_attributes = other.m_attributes;
}

CMorphForm& CMorphForm::operator=(const CMorphForm& other) {
    if (this != &other) m_attributes = other.m_attributes;
    return *this;
}

CMorphForm::~CMorphForm() { KeptAttributeLists::Give(m_attributes); }

// The storing and loading branches must keep the same field order, because the archive data has no
// tags to tell the fields apart.
void CMorphForm::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_attributes.size());
        for (const auto& attr : m_attributes) {
            const int n = attr.m_pAlternatives ? static_cast<int>(attr.m_pAlternatives->size()) : 0;
            ar << attr.m_nKey << attr.m_nValue << n;
            for (int i = 0; i < n; ++i) ar << (*attr.m_pAlternatives)[static_cast<size_t>(i)];
        }
    } else {
        const UINT count = ar.ReadCount(12);
        m_attributes.resize(count);
        for (auto& attr : m_attributes) {
            ar >> attr.m_nKey >> attr.m_nValue;
            const UINT n = ar.ReadCount(4);
            if (n > 0) {
                // The archive reader keeps the stored value (unlike the packed one).
                auto list = std::make_unique<std::vector<int>>(n);
                for (auto& v : *list) ar >> v;
                attr.m_pAlternatives = std::move(list);
            } else {
                // resize leaves attributes the form already had in place, so without the reset an
                // old alternatives list would survive beside the newly read value.
                attr.m_pAlternatives.reset();
            }
        }
    }
}

// The leading 4 bytes hold the attribute count. A form with one plain attribute and one with three
// alternatives takes 4 + 12 + 24 = 40 bytes.
int CMorphForm::GetPackedSize() const {
    int size = 4;
    for (const auto& attr : m_attributes) size += attr.GetPackedSize();
    return size;
}

int CMorphForm::WritePacked(BYTE* dest) const {
    PutPackedInt(dest, static_cast<int>(m_attributes.size()));
    int pos = 4;
    for (const auto& attr : m_attributes) pos += attr.WritePacked(dest + pos);
    return pos;
}

int CMorphForm::ReadPacked(const BYTE* src) {
    CPackedCursor cur(src);
    return ReadForm(m_attributes, cur);
}

// Replaces the default of CPackedItem, which relies on the size being known before reading. A
// form's size only emerges from its counts, so the cursor checks each field instead.
int CMorphForm::ReadPackedChecked(const BYTE* src, size_t available) {
    CPackedCursor cur(src, available);
    return ReadForm(m_attributes, cur);
}

// The pointer leads into the attribute list: an append or a removal may make it invalid.
CMorphAttribute* CMorphForm::FindAttribute(int key) {
    for (auto& attr : m_attributes)
        if (attr.m_nKey == key) return &attr;
    return nullptr;
}

const CMorphAttribute* CMorphForm::FindAttribute(int key) const {
    for (const auto& attr : m_attributes)
        if (attr.m_nKey == key) return &attr;
    return nullptr;
}

int CMorphForm::GetKeyAt(int i) const {
    if (i < 0 || i >= GetCount()) return 0;
    return m_attributes[static_cast<size_t>(i)].m_nKey;
}

// The list handed out still belongs to the attribute. A result of 0 does not prove the key absent,
// since SetValues with several values leaves a new attribute's value at 0.
int CMorphForm::GetValues(int key, std::vector<int>** alternatives) {
    CMorphAttribute* attr = FindAttribute(key);
    if (alternatives) *alternatives = attr ? attr->m_pAlternatives.get() : nullptr;
    return attr ? attr->m_nValue : 0;
}

int CMorphForm::GetValues(int key, const std::vector<int>** alternatives) const {
    const CMorphAttribute* attr = FindAttribute(key);
    if (alternatives) *alternatives = attr ? attr->m_pAlternatives.get() : nullptr;
    return attr ? attr->m_nValue : 0;
}

namespace {

// The append to a full list. A form built up value by value gets a handful
// of attributes: room for them at the first append, rather than growing the
// list one step at a time. Out of line, so that an append into room the list
// has saves no registers.
[[gnu::noinline]] CMorphAttribute& AppendGrowing(std::vector<CMorphAttribute>& attributes, int key, int value) {
    constexpr size_t kFirstRoom = 8;
    const size_t capacity = attributes.capacity();
    // Starting from no room the capacity goes 8, 16, 32. Growing moves the attributes, so
    // references returned earlier no longer hold.
    attributes.reserve(capacity < kFirstRoom ? kFirstRoom : 2 * capacity);
    return attributes.emplace_back(key, value);
}

}  // namespace

// Does not look for the key itself: SetValue has just searched for it, and appending without that
// search could give a form the same key twice.
CMorphAttribute& CMorphForm::AppendValue(int key, int value) {
    if (m_attributes.size() == m_attributes.capacity()) [[unlikely]]
        return AppendGrowing(m_attributes, key, value);
    return m_attributes.emplace_back(key, value);
}

void CMorphForm::SetValues(int key, const std::vector<int>& values) {
    if (values.empty()) return;
    CMorphAttribute* attr = FindAttribute(key);
    if (!attr) {
        m_attributes.emplace_back(key, 0);
        // The address is taken after the append, which may have moved the whole list.
        attr = &m_attributes.back();
    }
    if (values.size() == 1) {
        attr->m_nValue = values.front();  // an alternatives list it has stays
    } else {
        // The copy is made before the old list is freed, so the values may even be this
        // attribute's own alternatives.
        attr->m_pAlternatives = std::make_unique<std::vector<int>>(values);
    }
}

void CMorphForm::RemoveValue(int key) {
    RemoveAttribute(key);
}

void CMorphForm::RemoveAttribute(int key) {
    for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it) {
        if (it->m_nKey == key) {
            // erase invalidates the iterator, hence the immediate return. The other attributes
            // keep their order.
            m_attributes.erase(it);
            return;
        }
    }
}

void CopyMorphForms(const std::vector<CMorphForm*>& source, std::vector<CMorphForm*>& target) {
    // Copying a list onto itself has to stop here, or the loop below would delete the very forms
    // that are to be copied.
    if (&source == &target) return;
    for (CMorphForm* f : target) delete f;
    target.clear();
    target.reserve(source.size());
    // A null entry becomes an empty form, so the target has the same length and positions as the
    // source but no nulls. The target's owner must delete the new forms.
    for (const CMorphForm* f : source) target.push_back(f ? new CMorphForm(*f) : new CMorphForm);
}
