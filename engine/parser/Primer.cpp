// Primers: locating the start node of a path, their comparison and archive form.
#include "Primer.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "FeatureStrategy.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "TreePath.h"

// Finds the node where a tree path starts: at a fixed stack position, by counting nodes that pass
// a restriction, or by building a new node. A counting primer holds a negative position and raises
// it by one at each hit, so its search ends when the count reaches zero. Primers that have a path
// resolve it first and search from the node it gives; the tree primer resolves its head and link
// paths and keeps the built node between calls. Loading reads the fields in exactly the order
// storing wrote them. Paths, restrictions and templates are owned raw pointers, so replacing one
// must delete the old one.
IMPLEMENT_SERIAL(CPrimerPath, CObject, kSchema1)
IMPLEMENT_SERIAL(CPosPrimer, CPrimerPath, kSchema1)
IMPLEMENT_SERIAL(CRestrPrimer, CPrimerPath, kSchema1)
IMPLEMENT_DYNAMIC(CPathRestrPrimer, CRestrPrimer)
IMPLEMENT_SERIAL(CSurfPrimer, CPathRestrPrimer, kSchema1)
IMPLEMENT_SERIAL(CRightPrimer, CPathRestrPrimer, kSchema1)
IMPLEMENT_SERIAL(CFootPrimer, CPathRestrPrimer, kSchema1)
IMPLEMENT_SERIAL(CLexicalPrimer, CPrimerPath, kSchema1)
IMPLEMENT_SERIAL(CTreePrimer, CPrimerPath, kSchema1)

namespace {

// Compares exact runtime classes, so a derived primer never equals its base. The callers rely on
// this test before they static_cast the other primer; a null other gives false, but the first
// argument must not be null.
bool SameClass(const CObject* a, const CObject* b) { return b && a->GetRuntimeClass() == b->GetRuntimeClass(); }

// Two missing paths are equal, while a missing path and a present one differ; IsEqual is called
// only when both exist.
bool PathsEqual(const CPath* a, const CPath* b) {
    if (!a || !b) return a == b;
    return a->IsEqual(b);
}

// Reads an owned path reference, replacing (and deleting) the held one.
void ReadPath(CArchive& ar, CPath*& path) {
    // The pointer is cleared between the delete and the read, so that if the read throws, the
    // owner's destructor does not delete the old path a second time.
    delete path;
    path = nullptr;
    path = ar.ReadOwned<CPath>();
}

}  // namespace

// ---- CPrimerPath

void CPrimerPath::Serialize(CArchive& ar) { CObject::Serialize(ar); }
CParseTree* CPrimerPath::Locate(CParseState*) { return nullptr; }
bool CPrimerPath::IsEqual(const CPrimerPath*) const { return false; }

// ---- CPosPrimer

void CPosPrimer::Serialize(CArchive& ar) {
    CPrimerPath::Serialize(ar);
    if (ar.IsStoring()) ar << m_nPosition;
    else ar >> m_nPosition;
}

CParseTree* CPosPrimer::Locate(CParseState* state) { return state ? state->GetAt(m_nPosition) : nullptr; }

bool CPosPrimer::IsEqual(const CPrimerPath* other) const {
    return SameClass(this, other) && static_cast<const CPosPrimer*>(other)->m_nPosition == m_nPosition;
}

// ---- CRestrPrimer

CRestrPrimer::CRestrPrimer(CPRestr* restriction, int position) : m_nPosition(position), m_pRestriction(restriction) {}

CRestrPrimer::~CRestrPrimer() { delete m_pRestriction; }

// Setting the pointer that is already held must not delete it, or the primer would keep a dangling
// restriction.
void CRestrPrimer::SetRestriction(CPRestr* restriction) {
    if (restriction != m_pRestriction) delete m_pRestriction;
    m_pRestriction = restriction;
}

void CRestrPrimer::Serialize(CArchive& ar) {
    CPrimerPath::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nPosition;
        ar.WriteObject(m_pRestriction);
        ar << m_nStart;
    } else {
        ar >> m_nPosition;
        delete m_pRestriction;
        m_pRestriction = nullptr;
        m_pRestriction = ar.ReadOwned<CPRestr>();
        ar >> m_nStart;
    }
}

// Without a restriction nothing passes, so a primer that lacks one runs through its whole range
// without a hit.
bool CRestrPrimer::Passes(CParseTree* node) const { return m_pRestriction && node && m_pRestriction->Test(node); }

// Walks from just below the start towards the bottom of the stack, which is at -n. With position
// -2, start 0 and passing entries at -1 and -3, k goes to -1 at the first and to 0 at the second,
// so the entry at -3 is returned. Position 0 skips the loop and gives the start entry untested; a
// positive position gives null.
CParseTree* CRestrPrimer::Locate(CParseState* state) {
    if (!state) return nullptr;
    int k = m_nPosition;
    int i = m_nStart;
    const int n = state->GetStackCount();
    while (k < 0) {
        --i;
        if (i < -n) break;
        if (Passes(state->GetAt(i))) ++k;
    }
    return k == 0 ? state->GetAt(i) : nullptr;
}

bool CRestrPrimer::IsEqualRestr(const CPrimerPath* other) const {
    if (!SameClass(this, other)) return false;
    auto* o = static_cast<const CRestrPrimer*>(other);
    if (o->m_nPosition != m_nPosition) return false;
    // When either restriction is missing, the pointers are compared instead, which makes them
    // equal only if both are null.
    if (!m_pRestriction || !o->m_pRestriction) return m_pRestriction == o->m_pRestriction;
    return m_pRestriction->IsEqual(o->m_pRestriction);
}

bool CRestrPrimer::IsEqual(const CPrimerPath* other) const {
    return IsEqualRestr(other) && static_cast<const CRestrPrimer*>(other)->m_nStart == m_nStart;
}

// ---- CPathRestrPrimer

CPathRestrPrimer::~CPathRestrPrimer() { delete m_pPath; }

void CPathRestrPrimer::SetPath(CPath* path) {
    if (path != m_pPath) delete m_pPath;
    m_pPath = path;
}

void CPathRestrPrimer::Serialize(CArchive& ar) {
    CRestrPrimer::Serialize(ar);
    if (ar.IsStoring()) ar.WriteObject(m_pPath);
    else ReadPath(ar, m_pPath);
}

bool CPathRestrPrimer::IsEqual(const CPrimerPath* other) const {
    // The cast relies on the base comparison coming first: it has already checked that the other
    // primer is not null and has the same class.
    return CRestrPrimer::IsEqual(other) && PathsEqual(m_pPath, static_cast<const CPathRestrPrimer*>(other)->m_pPath);
}

// ---- CSurfPrimer

CParseTree* CSurfPrimer::Locate(CParseState* state) {
    // The counter is a member because the recursive Search calls share it. It must be reset here,
    // since the previous call leaves its own count behind.
    m_nCounter = m_nPosition;
    if (m_pPath) {
        CParseTree* node = m_pPath->Resolve(state);
        return node ? Search(node) : nullptr;
    }
    if (!state) return nullptr;
    int i = m_nStart;
    CParseTree* result = nullptr;
    // The count carries on from one stack entry to the next: with position -3 and two hits in the
    // top entry, the first hit in the entry below ends the loop. If the stack runs out first, the
    // last Search has returned null, and so does this method.
    while (m_nCounter < 0) {
        --i;
        if (i < -state->GetStackCount()) break;
        CParseTree* entry = state->GetAt(i);
        if (entry) result = Search(entry);
    }
    return result;
}

// Visits the children from right to left and counts passing leaves. A passing phrase is counted
// just after its PRED child's subtree, thus before the children to the left of that head. If
// phrase and head child both pass, only the head's own count is taken, so the pair is not counted
// twice. Returns null until the counter reaches 0.
CParseTree* CSurfPrimer::Search(CParseTree* node) {
    if (node->IsLeaf()) {
        if (Passes(node)) {
            ++m_nCounter;
            if (m_nCounter == 0) return node;
        }
        return nullptr;
    }
    auto& children = node->GetChildren();
    for (int c = static_cast<int>(children.size()) - 1; c >= 0; --c) {
        CParseTree* child = children[c];
        if (!child) continue;
        CParseTree* r = Search(child);
        // This test must come before the head check below: a further hit would raise the counter
        // from 0 to 1, and the node already found would be lost.
        if (m_nCounter == 0) return r;
        for (int role : child->GetSyntRoles()) {
            if (role != ID_PRED) continue;
            // The phrase is counted at its head, unless the head passes too.
            if (Passes(node) && !Passes(child)) {
                ++m_nCounter;
                if (m_nCounter == 0) return node;
            }
        }
    }
    return nullptr;
}

bool CSurfPrimer::IsEqual(const CPrimerPath* other) const {
    if (!IsEqualRestr(other)) return false;
    auto* o = static_cast<const CSurfPrimer*>(other);
    // Locate reads the start only when there is no path, so two primers with equal paths find the
    // same node whatever their starts are.
    if (m_pPath) return o->m_pPath && m_pPath->IsEqual(o->m_pPath);
    return !o->m_pPath && o->m_nStart == m_nStart;
}

// ---- CRightPrimer

CParseTree* CRightPrimer::Locate(CParseState* state) {
    // Goes down the last children from the path's node, and each later match overwrites the
    // result, so the lowest one wins. A passing PRED child directly below a passing node does not
    // replace it, but a failing node in between ends the run and lets the next passing node count
    // again. The position is not used; without a path the result is null.
    CParseTree* node = m_pPath ? m_pPath->Resolve(state) : nullptr;
    CParseTree* result = nullptr;
    bool inRun = false;
    while (node) {
        if (Passes(node)) {
            if (!inRun) {
                result = node;
                inRun = true;
            } else if (!node->HasSyntRole(ID_PRED)) {
                result = node;
            }
        } else {
            inRun = false;
        }
        node = node->IsLeaf() ? nullptr : node->GetChildren().back();
    }
    return result;
}

// ---- CFootPrimer

CParseTree* CFootPrimer::Locate(CParseState* state) {
    CParseTree* top = m_pPath ? m_pPath->Resolve(state) : nullptr;
    if (!top) return nullptr;
    // Goes down to the rightmost leaf first, because runs are counted from the bottom up. A null
    // last child ends the descent early.
    CParseTree* q = top;
    while (!q->IsLeaf() && q->GetChildren().back()) q = q->GetChildren().back();
    int k = m_nPosition;
    bool inRun = false;
    // If the nodes from the leaf upwards pass, pass, fail and pass, position -2 becomes -1 at the
    // leaf, stays there for the second node and reaches 0 at the fourth, which is returned. The
    // exit test stands after the count so that the top node itself is still examined.
    for (;;) {
        if (Passes(q)) {
            if (!inRun) {
                inRun = true;
                ++k;
                if (k == 0) break;
            }
        } else {
            inRun = false;
        }
        if (q == top || !q->GetParent()) break;
        q = q->GetParent();
    }
    return k == 0 ? q : nullptr;
}

// ---- CLexicalPrimer

CLexicalPrimer::~CLexicalPrimer() {
    delete m_pAux;
    for (CPath* p : m_paths) delete p;
}

void CLexicalPrimer::Serialize(CArchive& ar) {
    CPrimerPath::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_paths.size());
        for (CPath* p : m_paths) ar.WriteObject(p);
    } else {
        for (CPath* p : m_paths) delete p;
        m_paths.clear();
        const UINT count = ar.ReadCount(4);
        // Room is reserved up front so that push_back need not allocate while it holds a path that
        // was just read and has no other owner yet.
        m_paths.reserve(count);
        for (UINT i = 0; i < count; ++i) m_paths.push_back(ar.ReadOwned<CPath>());
    }
}

CParseTree* CLexicalPrimer::Locate(CParseState*) { return nullptr; }

bool CLexicalPrimer::IsEqual(const CPrimerPath* other) const {
    if (!SameClass(this, other)) return false;
    auto* o = static_cast<const CLexicalPrimer*>(other);
    if (o->m_paths.size() != m_paths.size()) return false;
    // The order of the paths matters: the same paths in another order make the primers unequal.
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (!PathsEqual(m_paths[i], o->m_paths[i])) return false;
    return true;
}

// ---- CTreePrimer

CTreePrimer::~CTreePrimer() {
    delete m_pHeadPath;
    ReleaseNode();
    for (auto& link : m_links) delete link.m_pPath;
    delete m_pFormTemplate;
}

void CTreePrimer::SetHeadPath(CPath* path, int headCategory) {
    if (path != m_pHeadPath) delete m_pHeadPath;
    m_pHeadPath = path;
    m_nHeadCategory = headCategory;
}

void CTreePrimer::Serialize(CArchive& ar) {
    CPrimerPath::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nCategory << m_nLexemeId;
        ar.WriteObject(m_pHeadPath);
        ar << m_nHeadCategory;
        ar << static_cast<BYTE>(m_bComplete ? 1 : 0);
        ar.WriteObject(m_pFormTemplate);
        ar << static_cast<int>(m_links.size());
        for (const auto& link : m_links) {
            ar.WriteObject(link.m_pPath);
            ar << link.m_nRole << link.m_nCategory;
        }
    } else {
        // The built node comes from the old fields, so it is dropped before the new ones are read.
        ReleaseNode();
        ar >> m_nCategory >> m_nLexemeId;
        ReadPath(ar, m_pHeadPath);
        ar >> m_nHeadCategory;
        BYTE complete = 0;
        ar >> complete;
        m_bComplete = complete != 0;
        delete m_pFormTemplate;
        m_pFormTemplate = nullptr;
        m_pFormTemplate = ar.ReadOwned<CMorphForm>();
        for (auto& link : m_links) delete link.m_pPath;
        m_links.clear();
        // Each link holds at least an object tag and two ints.
        const UINT count = ar.ReadCount(10);
        for (UINT i = 0; i < count; ++i) {
            CTreePrimerLink link;
            // The link is stored with a null path before the path is read, so the path has an
            // owner at once and the destructor frees it if a later read throws.
            m_links.push_back(link);
            m_links.back().m_pPath = ar.ReadOwned<CPath>();
            ar >> m_links.back().m_nRole >> m_links.back().m_nCategory;
        }
    }
}

// Tree primers never compare equal, not even to themselves, so a search for an equal primer cannot
// find one.
bool CTreePrimer::IsEqual(const CPrimerPath*) const { return false; }

// The link is kept whichever value is returned. A true result leaves the complete flag as it was
// and does not set it.
bool CTreePrimer::AddLink(const CTreePrimerLink& link) {
    m_links.push_back(link);
    if (link.m_pPath) {
        auto* tree = DYNAMIC_DOWNCAST(CTreePrimer, link.m_pPath->GetPrimer());
        if (tree && tree->GetFlag()) return true;
    }
    m_bComplete = false;
    return false;
}

void CTreePrimer::SetMorphValue(int key, int value) {
    if (!m_pFormTemplate) m_pFormTemplate = new CMorphForm;
    m_pFormTemplate->SetValue(key, value);
}

void CTreePrimer::ReleaseNode() {
    if (!m_pNode) return;
    // The copy flags run parallel to the children: 1 marks a copy made by this primer, 0 a node
    // shared with another tree primer. The child list is emptied before the node is deleted, so
    // that its destructor cannot reach deleted or shared children.
    auto& children = m_pNode->GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (i < m_copyFlags.size() && m_copyFlags[i] == 1) delete children[i];
    children.clear();
    delete m_pNode;
    m_pNode = nullptr;
    m_copyFlags.clear();
}

// The caller owns the returned copy and must set its parent; only the copies below it get theirs
// here. Null readings and null children are left out.
CParseTree* CTreePrimer::CopySubtree(CParseTree* node) {
    auto* copy = new CParseTree;
    for (CSyntForm* form : node->GetSyntForms())
        if (form) copy->GetSyntForms().push_back(new CSyntForm(*form));
    copy->GetSyntRoles() = node->GetSyntRoles();
    copy->SetText(node->GetText());
    for (CParseTree* child : node->GetChildren()) {
        if (!child) continue;
        CParseTree* childCopy = CopySubtree(child);
        childCopy->SetParent(copy);
        copy->GetChildren().push_back(childCopy);
    }
    return copy;
}

// A current reading decides alone, even if another reading would fit. Without one, the first
// reading that fits is taken, and head category 0 accepts any. On false the lexeme id is left
// unchanged.
bool CTreePrimer::TakeHeadLexeme(CParseTree* head, int& lexemeId) const {
    if (head->GetSyntForm()) {
        if (m_nHeadCategory != 0 && !IsCategoryA(head->GetCategory(), m_nHeadCategory)) return false;
        lexemeId = head->GetLexemeId();
        return true;
    }
    for (CSyntForm* form : head->GetSyntForms()) {
        if (!form) continue;
        if (m_nHeadCategory == 0 || IsCategoryA(form->GetCategory(), m_nHeadCategory)) {
            lexemeId = form->GetLexemeId();
            return true;
        }
    }
    // A head without readings has no lexeme to give.
    return false;
}

CParseTree* CTreePrimer::Locate(CParseState* state) {
    // A complete node is reused, so callers get the same pointer again. The head may have changed
    // with the parse state, so its lexeme is taken anew on each call.
    if (m_bComplete && m_pNode) {
        if (m_pHeadPath) {
            CParseTree* head = m_pHeadPath->Resolve(state);
            int lexemeId = 0;
            if (!head || !TakeHeadLexeme(head, lexemeId)) return nullptr;
            if (m_pNode->GetSyntForm()) m_pNode->SetLexemeId(lexemeId);
        }
        // The children are already attached, so the results are dropped; the paths are resolved
        // only for the effect this has on the primers behind them.
        for (auto& link : m_links)
            if (link.m_pPath) link.m_pPath->Resolve(state);
        return m_pNode;
    }

    ReleaseNode();
    m_pNode = new CParseTree;
    auto* reading = new CSyntForm;
    reading->SetCategory(m_nCategory);
    m_pNode->SetSyntForm(reading);
    if (m_pHeadPath) {
        CParseTree* head = m_pHeadPath->Resolve(state);
        int lexemeId = 0;
        if (!head || !TakeHeadLexeme(head, lexemeId)) return nullptr;
        reading->SetLexemeId(lexemeId);
    } else {
        reading->SetLexemeId(m_nLexemeId);
    }
    // Set before the links are tried; a link that finds nothing or needs a copy clears it again. A
    // node without links therefore stays complete.
    m_bComplete = true;

    if (m_links.empty()) {
        if (!m_pFormTemplate) m_pFormTemplate = new CMorphForm;
        // The reading gets a copy, so the template stays with the primer for the next build and
        // for storing.
        if (reading->GetMorphForms().empty()) reading->GetMorphForms().push_back(new CMorphForm(*m_pFormTemplate));
        return m_pNode;
    }

    for (auto& link : m_links) {
        CParseTree* c = link.m_pPath ? link.m_pPath->Resolve(state) : nullptr;
        if (!c) {
            m_bComplete = false;
            return nullptr;
        }
        auto* source = DYNAMIC_DOWNCAST(CTreePrimer, link.m_pPath->GetPrimer());
        // The child is another tree primer's own node, so it is attached without copying and its
        // flag is 0. The role is written on that shared node itself.
        if (source && source->GetFlag()) {
            if (link.m_nCategory != 0 && !c->IsCategoryA(link.m_nCategory)) return nullptr;
            c->SetSyntRole(link.m_nRole);
            m_pNode->GetChildren().push_back(c);
            m_copyFlags.push_back(0);
        } else {
            // A copy does not follow later changes in the parse state, so the node is marked
            // incomplete and the next call builds it again.
            m_bComplete = false;
            size_t j = 0;
            if (c->GetSyntForm()) {
                if (link.m_nCategory != 0 && !c->IsCategoryA(link.m_nCategory)) return nullptr;
            } else if (link.m_nCategory != 0) {
                auto& forms = c->GetSyntForms();
                for (j = 0; j < forms.size(); ++j)
                    if (forms[j] && IsCategoryA(forms[j]->GetCategory(), link.m_nCategory)) break;
                if (j == forms.size()) return nullptr;
            }
            // The located node belongs to someone else, so the role, parent and reading are set on
            // a copy. The category tests come first, so a child that does not fit is never copied.
            c = CopySubtree(c);
            if (j < c->GetSyntForms().size()) c->SetSyntForm(c->GetSyntForms()[j]);
            c->SetSyntRole(link.m_nRole);
            c->SetParent(m_pNode);
            m_pNode->GetChildren().push_back(c);
            m_copyFlags.push_back(1);
        }
        // The node takes the lexeme of its PRED child only when it has neither a lexeme nor a head
        // path of its own. With several such children, the last one wins.
        if (link.m_nRole == ID_PRED && m_nLexemeId == 0 && !m_pHeadPath && c->GetSyntForm())
            m_pNode->SetLexemeId(c->GetLexemeId());
    }
    CFeatureStrategy::Propagate(m_pNode);
    return m_pNode;
}
