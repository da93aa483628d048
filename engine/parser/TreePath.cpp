// Tree paths, step functions and restrictions: resolution, comparison and
// archive form.
#include "TreePath.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "Property.h"

// Finds a node by starting at the one a primer locates and passing it through a chain of steps,
// each handing its result to the next until one yields null. Steps are stored in reverse, the last
// in the vector running first, and both resolution and the prefix comparison of paths depend on
// that. Restrictions stand apart from the chain and test one node against a category table id.
// Paths own their primer and steps, while the tree nodes they return remain the property of
// others.
IMPLEMENT_SERIAL(CPFunct, CObject, kSchema1)
IMPLEMENT_SERIAL(CPRoleFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPFirstFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPLastFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPParentFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPRefFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPIterFunct, CPFunct, kSchema1)
IMPLEMENT_SERIAL(CPRestr, CObject, kSchema1)
IMPLEMENT_SERIAL(CPSimpleRestr, CPRestr, kSchema1)
IMPLEMENT_SERIAL(CPath, CObject, kSchema1)

// ---- step functions

void CPFunct::Serialize(CArchive& ar) { CObject::Serialize(ar); }

CParseTree* CPFunct::Apply(CParseTree* /*node*/) { return nullptr; }

bool CPFunct::IsEqual(const CPFunct* other) const {
    // Compares the exact run-time class, not a base class. Overrides call this first, which is
    // what makes their static_cast of the other step valid.
    return other && other->GetRuntimeClass() == GetRuntimeClass();
}

void CPRoleFunct::Serialize(CArchive& ar) {
    CPFunct::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nRole;
    else
        ar >> m_nRole;
}

CParseTree* CPRoleFunct::Apply(CParseTree* node) {
    if (!node || node->IsLeaf()) return nullptr;
    return node->FindChildByRole(m_nRole);
}

bool CPRoleFunct::IsEqual(const CPFunct* other) const {
    return CPFunct::IsEqual(other) && static_cast<const CPRoleFunct*>(other)->m_nRole == m_nRole;
}

CParseTree* CPFirstFunct::Apply(CParseTree* node) {
    // The leaf test must come first, because front() needs a non-empty child list.
    if (!node || node->IsLeaf()) return nullptr;
    return node->GetChildren().front();
}

CParseTree* CPLastFunct::Apply(CParseTree* node) {
    if (!node || node->IsLeaf()) return nullptr;
    return node->GetChildren().back();
}

CParseTree* CPParentFunct::Apply(CParseTree* node) { return node ? node->GetParent() : nullptr; }

CParseTree* CPRefFunct::Apply(CParseTree* node) {
    if (!node) return nullptr;
    // The downcast gives null when the property found is not a CRefProperty, and the step then
    // leads nowhere.
    const CRefProperty* ref = DYNAMIC_DOWNCAST(CRefProperty, node->FindProperty(ID_REF));
    return ref ? ref->GetTarget() : nullptr;
}

CPIterFunct::~CPIterFunct() { delete m_pInner; }

void CPIterFunct::Serialize(CArchive& ar) {
    CPFunct::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pInner);
    } else {
        delete m_pInner;
        // Cleared before the read so that a read that throws does not leave a deleted pointer for
        // the destructor to delete again.
        m_pInner = nullptr;
        m_pInner = ar.ReadOwned<CPFunct>();
    }
}

CParseTree* CPIterFunct::Apply(CParseTree* node) {
    // Without an inner step the node itself is the answer, as it is when the first inner step
    // leads nowhere.
    if (!node || !m_pInner) return node;
    // Trees are finite and acyclic for child steps; a REF or parent step can
    // cycle, so a node met again ends the walk.
    CParseTree* current = node;
    // Only a return to the starting node is recognised: from A, the steps A to B to A stop at B. A
    // loop that does not pass through the start is ended by the count, and the node reached at
    // that moment is returned.
    for (int guard = 0; guard < 100000; ++guard) {
        CParseTree* next = m_pInner->Apply(current);
        if (!next || next == node) break;
        current = next;
    }
    return current;
}

bool CPIterFunct::IsEqual(const CPFunct* other) const {
    if (!CPFunct::IsEqual(other)) return false;
    const CPFunct* otherInner = static_cast<const CPIterFunct*>(other)->m_pInner;
    // When either inner step is missing, the two are equal only if both are.
    if (!m_pInner || !otherInner) return m_pInner == otherInner;
    return m_pInner->IsEqual(otherInner);
}

// ---- restrictions

void CPRestr::Serialize(CArchive& ar) { CObject::Serialize(ar); }

bool CPRestr::Test(CParseTree* /*node*/) { return false; }

bool CPRestr::IsEqual(const CPRestr* /*other*/) const { return false; }

void CPSimpleRestr::Serialize(CArchive& ar) {
    CPRestr::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

bool CPSimpleRestr::Test(CParseTree* node) {
    if (!node) return false;
    // The kind of the stored id decides which part of the node is looked at, so one class serves
    // every kind of test. Categories and lexemes are read only after GetSyntForm() has proved
    // non-null.
    switch (GetCategoryKind(m_nValue)) {
    case 1:  // category
        return node->GetSyntForm() && ::IsCategoryA(node->GetCategory(), m_nValue);
    case 2:  // lexeme
        return node->GetSyntForm() && ::IsCategoryA(node->GetLexemeId(), m_nValue);
    case 4:  // property type
        return node->FindProperty(m_nValue) != nullptr;
    case 5:  // role
        return node->HasSyntRole(m_nValue);
    case 7:  // property value
        // Looks through all properties of the node, whatever their type, for a simple one holding
        // the id as its value.
        for (const CProperty* property : node->GetProperties()) {
            const CSimpleProperty* simple = DYNAMIC_DOWNCAST(CSimpleProperty, property);
            if (simple && simple->GetValue() == m_nValue) return true;
        }
        return false;
    default:
        return false;
    }
}

bool CPSimpleRestr::IsEqual(const CPRestr* other) const {
    return other && other->GetRuntimeClass() == GetRuntimeClass() &&
           static_cast<const CPSimpleRestr*>(other)->m_nValue == m_nValue;
}

// ---- paths

CPath::~CPath() {
    delete m_pPrimer;
    for (CPFunct* step : m_steps) delete step;
}

void CPath::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_steps.size());
        for (const CPFunct* step : m_steps) ar.WriteObject(step);
        ar.WriteObject(m_pPrimer);
        return;
    }
    // Paths are loaded into new objects; anything held is released first so
    // that a reload cannot leak.
    for (CPFunct* step : m_steps) delete step;
    // The steps are cleared and the primer nulled before anything is read, so a read that throws
    // leaves no deleted pointers for the destructor.
    m_steps.clear();
    delete m_pPrimer;
    m_pPrimer = nullptr;
    UINT count = ar.ReadCount(2);  // an object reference takes at least 2 bytes
    m_steps.reserve(count);
    for (UINT i = 0; i < count; ++i) m_steps.push_back(ar.ReadOwned<CPFunct>());
    m_pPrimer = ar.ReadOwned<CPrimerPath>();
}

CParseTree* CPath::Resolve(CParseState* state) const {
    if (!m_pPrimer) return nullptr;
    CParseTree* node = m_pPrimer->Locate(state);
    // Walks from the last index down to 0; testing i before the decrement keeps the unsigned index
    // from wrapping. For steps [A, B] B is applied first, then A. With no steps the primer's node
    // is the result, and a null step makes it null.
    for (size_t i = m_steps.size(); i-- > 0 && node;)
        node = m_steps[i] ? m_steps[i]->Apply(node) : nullptr;
    return node;
}

namespace {

bool PrimersEqual(const CPrimerPath* a, const CPrimerPath* b) {
    // Two missing primers do not count as equal, so a path without a primer equals no path, unlike
    // two missing steps, which do match.
    if (!a || !b) return false;
    return a->IsEqual(b);
}

bool StepsEqual(const CPFunct* a, const CPFunct* b) {
    if (!a || !b) return a == b;
    return a->IsEqual(b);
}

}  // namespace

bool CPath::IsEqual(const CPath* other) const {
    if (!other) return false;
    if (!PrimersEqual(m_pPrimer, other->m_pPrimer)) return false;
    if (m_steps.size() != other->m_steps.size()) return false;
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (!StepsEqual(m_steps[i], other->m_steps[i])) return false;
    return true;
}

bool CPath::Extends(const CPath* other) const {
    if (!other) return false;
    if (PrimersEqual(m_pPrimer, other->m_pPrimer)) {
        size_t mine = m_steps.size();
        size_t theirs = other->m_steps.size();
        if (mine <= theirs) return false;
        // As the first steps applied sit at the end of the vector, the shared beginning of two
        // paths is a common tail and the extra steps come in front. For mine [F, R] and theirs
        // [R], d is 1 and only m_steps[1] is compared with theirs[0].
        size_t d = mine - theirs;
        for (size_t j = 0; j < theirs; ++j)
            if (!StepsEqual(m_steps[d + j], other->m_steps[j])) return false;
        return true;
    }
    const CPosPrimer* otherPos = DYNAMIC_DOWNCAST(CPosPrimer, other->m_pPrimer);
    // With different primers, the other path must be a bare position without steps; the steps of
    // this path play no part from here on.
    if (!otherPos || !other->m_steps.empty()) return false;
    int p = otherPos->GetPosition();
    if (const CPosPrimer* pos = DYNAMIC_DOWNCAST(CPosPrimer, m_pPrimer)) {
        int q = pos->GetPosition();
        // Both positions must lie on the same side of zero, and this one farther out: -3 extends
        // -1 and 3 extends 1, but 3 does not extend -1. Position 0 is never extended this way.
        return (p < 0 && q < 0 && q < p) || (p > 0 && q > 0 && q > p);
    }
    // A restriction primer counts only against negative positions, and its start may equal the
    // position: for p = -2, starts of -2 and -3 pass while -1 does not.
    if (const CRestrPrimer* restr = DYNAMIC_DOWNCAST(CRestrPrimer, m_pPrimer))
        return p < 0 && restr->GetStart() <= p;
    return false;
}
