// CMorphAttribute and CMorphForm: a morphological form as an ordered bundle of
// attribute/value pairs, with alternative values per attribute.
#pragma once
#include "CObject.h"
#include "CategoryTable.h"
#include "Packable.h"

#include <memory>
#include <vector>

class CArchive;

// A morphological value without the lock mark (kLockMark, CategoryTable.h),
// as the id functions want it.
inline int ClearLockMark(int value) { return value & kLockMask; }

// One attribute of a form: key, value and optional alternative values.
// Copies carry their own copy of the alternatives list. A plain value (no
// virtual functions: forms hold attributes by the handful and copy and drop
// them all the time; the packed-form functions are called on the type).
class CMorphAttribute {
public:
    CMorphAttribute() = default;
    CMorphAttribute(int key, int value) : m_nKey(key), m_nValue(value) {}
    // Inline: every copy of a form copies its attributes.
    CMorphAttribute(const CMorphAttribute& other) : m_nKey(other.m_nKey), m_nValue(other.m_nValue)
    {
        if (other.m_pAlternatives)
            CopyAlternativesFrom(other);
    }
    CMorphAttribute& operator=(const CMorphAttribute& other)
    {
        m_nKey = other.m_nKey;
        m_nValue = other.m_nValue;
        if (other.m_pAlternatives || m_pAlternatives)
            CopyAlternativesFrom(other);
        return *this;
    }
    CMorphAttribute(CMorphAttribute&&) noexcept = default;
    CMorphAttribute& operator=(CMorphAttribute&&) noexcept = default;
    // Most attributes have no alternatives: the list is freed out of line, so
    // that dropping a form's attributes is a short walk.
    ~CMorphAttribute()
    {
        if (m_pAlternatives) [[unlikely]]
            FreeAlternatives(m_pAlternatives.release());
    }

    int GetKey() const { return m_nKey; }
    int GetValue() const { return m_nValue; }
    // The alternatives, null when the attribute has a single value.
    std::vector<int>* GetAlternatives() const { return m_pAlternatives.get(); }

    // Packed: key, value, n, n alternatives (12 + 4 n bytes).
    int GetPackedSize() const;
    int WritePacked(BYTE* dest) const;
    // With n above 0 the alternatives are appended to the list and the value
    // becomes the first alternative.
    int ReadPacked(const BYTE* src);
    int ReadPackedChecked(const BYTE* src, size_t available);

    int m_nKey = 0;    // attribute id, 0 when unset
    int m_nValue = 0;  // value id (may carry kLockMark), 0 when unset
    std::unique_ptr<std::vector<int>> m_pAlternatives;  // null: single value

private:
    // The alternatives become a copy of the other's (none when it has none).
    void CopyAlternativesFrom(const CMorphAttribute& other);
    static void FreeAlternatives(std::vector<int>* alternatives);
};

// A morphological form. Keys are expected to be unique; every operation acts
// on the first attribute with a key.
class CMorphForm final : public CObject, public CPackedItem {
    DECLARE_SERIAL(CMorphForm)
    DECLARE_MODEL_BLOCKS
public:
    // The attribute list starts with a kept buffer when the thread has one.
    CMorphForm();
    CMorphForm(const CMorphForm& other);
    CMorphForm& operator=(const CMorphForm& other);
    ~CMorphForm() override;
    void Serialize(CArchive& ar) override;

    int GetPackedSize() const override;
    int WritePacked(BYTE* dest) const override;
    int ReadPacked(const BYTE* src) override;
    int ReadPackedChecked(const BYTE* src, size_t available) override;

    std::vector<CMorphAttribute>& GetAttributes() { return m_attributes; }
    const std::vector<CMorphAttribute>& GetAttributes() const { return m_attributes; }
    int GetCount() const { return static_cast<int>(m_attributes.size()); }
    // Key of attribute i; 0 when i is out of range.
    int GetKeyAt(int i) const;
    // Value of the key, lock mark kept; 0 when absent. Inline: the rules
    // ask for values of every form they look at.
    int GetValue(int key) const
    {
        for (const CMorphAttribute& attr : m_attributes)
            if (attr.m_nKey == key)
                return attr.m_nValue;
        return 0;
    }
    // Value and alternatives list (null when single); 0 and null when absent.
    int GetValues(int key, std::vector<int>** alternatives);
    int GetValues(int key, const std::vector<int>** alternatives) const;
    // Sets the value and drops the alternatives; appends {key, value} when
    // absent. Inline: the feature rules set values on every form they build.
    CMorphAttribute& SetValue(int key, int value)
    {
        for (CMorphAttribute& attr : m_attributes) {
            if (attr.m_nKey == key) {
                attr.m_nValue = value;
                if (attr.m_pAlternatives)
                    attr.m_pAlternatives.reset();
                return attr;
            }
        }
        return AppendValue(key, value);
    }
    // Empty list: nothing. One value: that becomes the value (an alternatives
    // list stays). Two or more: a new alternatives list with the values, the
    // value field kept (0 for a new attribute).
    void SetValues(int key, const std::vector<int>& values);
    // Remove the first attribute with the key; nothing when absent.
    void RemoveValue(int key);
    void RemoveAttribute(int key);

    // The first attribute with the key, null when absent.
    CMorphAttribute* FindAttribute(int key);
    const CMorphAttribute* FindAttribute(int key) const;

private:
    // SetValue's append of a key the form does not have.
    CMorphAttribute& AppendValue(int key, int value);

    std::vector<CMorphAttribute> m_attributes;
};

// Deletes the target's forms, then fills it with deep copies of the source's.
void CopyMorphForms(const std::vector<CMorphForm*>& source, std::vector<CMorphForm*>& target);
