// Reduction and adjunction actions: archive form, comparison and shapes.
#include "ActionReduce.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "TreePath.h"

// Stores, compares and classifies reductions and adjunctions. An adjunction handles its reduction
// part first, then adds its path and role. Shape queries look only at the number of primers, their
// roles and the category, so one reduction can answer to several kinds, while an adjunction
// answers to none.
IMPLEMENT_SERIAL(CReduceAction, CParserAction, kSchema1)
IMPLEMENT_SERIAL(CAdjoinAction, CReduceAction, kSchema1)

void CReduceAction::Serialize(CArchive& ar) {
    CParserAction::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nLexemeId << m_nCategory << m_nIndex;
        WritePrimerEntries(ar, m_primers);
    } else {
        ar >> m_nLexemeId >> m_nCategory >> m_nIndex;
        ReadPrimerEntries(ar, m_primers);
    }
}

bool CReduceAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CReduceAction*>(other);
    return m_nCategory == o->m_nCategory && m_nLexemeId == o->m_nLexemeId && m_nIndex == o->m_nIndex &&
           m_primers == o->m_primers;
}

namespace {

bool HasRole(const CPrimerEntry& entry, int role) {
    for (int r : entry.GetRoles())
        if (r == role) return true;
    return false;
}

bool FirstRoleIs(const CPrimerEntry& entry, int role) {
    return !entry.GetRoles().empty() && entry.GetRoles().front() == role;
}

}  // namespace

// Kinds overlap: three primers with ID_DUMMY on the second and ID_PRED on the third answer true to
// 7, 10 and 15. A caller that wants one shape must ask for the narrower kinds first.
bool CReduceAction::IsKind(int kind) const {
    const size_t n = m_primers.size();
    switch (kind) {
    case 6: return n == 4;
    case 7: return n == 3 && HasRole(m_primers[1], ID_DUMMY) && HasRole(m_primers[2], ID_PRED);
    case 8:
        return n == 3 && HasRole(m_primers[0], ID_PRED) && HasRole(m_primers[1], ID_CONJUNCT) &&
               HasRole(m_primers[2], ID_COMPL);
    case 9:
        // ID_SAME counts only as the first role, the one place where CheckStack accepts it.
        return n == 3 && (FirstRoleIs(m_primers[0], ID_SAME) || FirstRoleIs(m_primers[1], ID_SAME) ||
                          FirstRoleIs(m_primers[2], ID_SAME));
    case 10: return n == 3;
    case 11: return n == 1;
    case 12:
        return n == 2 && (HasRole(m_primers[0], ID_PRED) || HasRole(m_primers[0], ID_SAME)) &&
               HasRole(m_primers[1], ID_DUMMY);
    case 13: return n == 2 && IsCategoryA(m_nCategory, ID_PP);
    case 14: return n == 2 && IsCategoryA(m_nCategory, ID_SNT);
    case 15: return true;
    default: return false;
    }
}

CAdjoinAction::~CAdjoinAction() { delete m_pPath; }

void CAdjoinAction::SetPath(CPath* path) {
    // Passing the path already held keeps it alive.
    if (path != m_pPath) delete m_pPath;
    m_pPath = path;
}

void CAdjoinAction::Serialize(CArchive& ar) {
    CReduceAction::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pPath);
        ar << m_nRole;
    } else {
        delete m_pPath;
        // Cleared before the read, so that a read that throws leaves no dangling pointer for the
        // destructor.
        m_pPath = nullptr;
        m_pPath = ar.ReadOwned<CPath>();
        ar >> m_nRole;
    }
}

bool CAdjoinAction::IsEqualFields(const CParserAction* other) const {
    auto* o = static_cast<const CAdjoinAction*>(other);
    if (!CReduceAction::IsEqualFields(other) || m_nRole != o->m_nRole) return false;
    // With a path missing on either side, the pointers match only when both are null.
    if (!m_pPath || !o->m_pPath) return m_pPath == o->m_pPath;
    return m_pPath->IsEqual(o->m_pPath);
}

bool CAdjoinAction::IsKind(int) const { return false; }
