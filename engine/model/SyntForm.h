// CSyntForm: one reading of a parse-tree node (category, lexeme and the
// alternative morphological forms).
#pragma once
#include "CObject.h"
#include "MorphForm.h"
#include "Packable.h"

#include <vector>

class CArchive;

class CSyntForm final : public CObject, public CPackedItem {
    DECLARE_SERIAL(CSyntForm)
    DECLARE_MODEL_BLOCKS
public:
    // The form list starts with a kept buffer when the thread has one.
    CSyntForm();
    CSyntForm(const CSyntForm& other);
    CSyntForm& operator=(const CSyntForm& other) { CopyFrom(other); return *this; }
    ~CSyntForm() override;
    void Serialize(CArchive& ar) override;

    // Packed: category, lexeme id, form count, then each form.
    int GetPackedSize() const override;
    int WritePacked(BYTE* dest) const override;
    int ReadPacked(const BYTE* src) override;
    int ReadPackedChecked(const BYTE* src, size_t available) override;

    // Category and lexeme id copied, forms deep-copied; the old forms are
    // deleted. Copying onto itself changes nothing.
    void CopyFrom(const CSyntForm& other);

    int GetCategory() const { return m_nCategory; }
    void SetCategory(int category) { m_nCategory = category; }
    int GetLexemeId() const { return m_nLexemeId; }
    void SetLexemeId(int lexemeId) { m_nLexemeId = lexemeId; }
    std::vector<CMorphForm*>& GetMorphForms() { return m_morphForms; }
    const std::vector<CMorphForm*>& GetMorphForms() const { return m_morphForms; }
    // Form i; form 0 when i is out of range; with no form at all an empty
    // form is created and appended. Never null.
    CMorphForm* GetMorphForm(unsigned i)
    {
        // Inline: asked for every attribute read or set on a node.
        if (i < m_morphForms.size())
            return m_morphForms[i];
        return GetMorphFormOutOfRange(i);
    }
    // Whether any form's value of the key equals the value (lock mark included).
    bool HasMorphValue(int key, int value) const;

private:
    // GetMorphForm for an index the list does not hold.
    CMorphForm* GetMorphFormOutOfRange(unsigned i);

    int m_nCategory = 0;
    int m_nLexemeId = 0;
    std::vector<CMorphForm*> m_morphForms;  // owned
};
