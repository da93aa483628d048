// Readings of a node: copies, access, archive form and packed form.
#include "SyntForm.h"

#include "CArchive.h"
#include "KeptVectors.h"

// Keeps a reading's category, lexeme id and owned list of forms together through copying,
// archiving and packing. Both stored layouts put the two numbers and the form count ahead of the
// forms, and each form reads and writes its own part. Loading appends to the list without clearing
// it, so it expects a reading that has no forms yet.
IMPLEMENT_SERIAL(CSyntForm, CObject, kSchema1)

using KeptFormLists = model_detail::CKeptVectors<CMorphForm*>;

CSyntForm::CSyntForm() { KeptFormLists::Take(m_morphForms); }

CSyntForm::CSyntForm(const CSyntForm& other)
    : CObject(other), CPackedItem(other), m_nCategory(other.m_nCategory), m_nLexemeId(other.m_nLexemeId) {
    KeptFormLists::Take(m_morphForms);
    CopyMorphForms(other.m_morphForms, m_morphForms);
}

CSyntForm::~CSyntForm() {
    // The list holds plain pointers, so giving it back would not free the forms.
    for (CMorphForm* f : m_morphForms) delete f;
    KeptFormLists::Give(m_morphForms);
}

void CSyntForm::CopyFrom(const CSyntForm& other) {
    // Source and target list would be the same one, and the copy replaces the target's forms.
    if (this == &other) return;
    m_nCategory = other.m_nCategory;
    m_nLexemeId = other.m_nLexemeId;
    CopyMorphForms(other.m_morphForms, m_morphForms);
}

void CSyntForm::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nCategory << m_nLexemeId << static_cast<int>(m_morphForms.size());
        for (const CMorphForm* f : m_morphForms) ar.WriteObject(f);
    } else {
        ar >> m_nCategory >> m_nLexemeId;
        // An object reference takes at least a 2-byte tag.
        const UINT count = ar.ReadCount(2);
        for (UINT i = 0; i < count; ++i) {
            CMorphForm* f = ar.ReadOwned<CMorphForm>();
            // A null reference carries no form; the reading never holds nulls.
            if (f) m_morphForms.push_back(f);
        }
    }
}

int CSyntForm::GetPackedSize() const {
    // Three 4-byte numbers come before the forms; WritePacked starts its forms at the same offset,
    // and the two must stay in step.
    int size = 12;
    for (const CMorphForm* f : m_morphForms) size += f->GetPackedSize();
    return size;
}

int CSyntForm::WritePacked(BYTE* dest) const {
    PutPackedInt(dest, m_nCategory);
    PutPackedInt(dest + 4, m_nLexemeId);
    PutPackedInt(dest + 8, static_cast<int>(m_morphForms.size()));
    int pos = 12;
    for (const CMorphForm* f : m_morphForms) pos += f->WritePacked(dest + pos);
    return pos;
}

int CSyntForm::ReadPacked(const BYTE* src) {
    m_nCategory = GetPackedInt(src);
    m_nLexemeId = GetPackedInt(src + 4);
    const int count = GetPackedInt(src + 8);
    int pos = 12;
    for (int i = 0; i < count; ++i) {
        auto* f = new CMorphForm;
        // Stored before it is read, so the list already owns the form if the read throws.
        m_morphForms.push_back(f);
        pos += f->ReadPacked(src + pos);
    }
    return pos;
}

int CSyntForm::ReadPackedChecked(const BYTE* src, size_t available) {
    CPackedCursor cur(src, available);
    m_nCategory = cur.ReadInt();
    m_nLexemeId = cur.ReadInt();
    // Every packed form takes at least its 4-byte attribute count.
    const int count = cur.ReadCount(4);
    for (int i = 0; i < count; ++i) {
        auto* f = new CMorphForm;
        m_morphForms.push_back(f);
        // The form parses from the current position within the bytes left, and its returned size
        // moves the cursor to the next form.
        cur.Take(static_cast<size_t>(f->ReadPackedChecked(cur.GetPos(), cur.GetRemaining())));
    }
    return static_cast<int>(cur.GetConsumed());
}

CMorphForm* CSyntForm::GetMorphFormOutOfRange(unsigned i) {
    // Asking for form 3 of an empty reading adds one form and returns it as form 0, so a mere
    // look-up can change the reading.
    if (m_morphForms.empty()) m_morphForms.push_back(new CMorphForm);
    if (i >= m_morphForms.size()) i = 0;
    return m_morphForms[i];
}

bool CSyntForm::HasMorphValue(int key, int value) const {
    for (const CMorphForm* f : m_morphForms)
        if (f->GetValue(key) == value) return true;
    return false;
}
