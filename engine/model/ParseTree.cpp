// Parse-tree nodes: lifetime, archive form, roles, readings, properties,
// navigation, edits and text.
#include "ParseTree.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "KeptVectors.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "Property.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

IMPLEMENT_SERIAL(CParseTree, CObject, kSchema1)

constinit thread_local unsigned long g_childListEdits [[gnu::tls_model("initial-exec")]] = 0;

// ---------------------------------------------------------------- lifetime

// A node nearly always gets a role and a reading: both lists start with kept
// buffers when the thread has them.
using KeptRoleLists = model_detail::CKeptVectors<int>;
using KeptReadingLists = model_detail::CKeptVectors<CSyntForm*>;
// Property lists take a kept buffer at their first property (many nodes
// never get one).
using KeptPropertyLists = model_detail::CKeptVectors<CProperty*>;

CParseTree::CParseTree() {
    KeptRoleLists::Take(m_syntRoles);
    KeptReadingLists::Take(m_syntForms);
}

CParseTree::~CParseTree() {
    NoteChildListEdit();
    for (CSyntForm* f : m_syntForms) delete f;
    KeptReadingLists::Give(m_syntForms);
    m_syntForms.clear();
    m_pSyntForm = nullptr;
    // REF and IS-INDEXED destructors edit the lists of linked nodes; the
    // helper deletes each property while it is still in this list.
    DeletePropertyList(m_properties);
    KeptPropertyLists::Give(m_properties);
    for (CParseTree* c : m_children) {
        if (!c) continue;
        c->m_pParent = nullptr;
        delete c;
    }
    m_children.clear();
    KeptRoleLists::Give(m_syntRoles);
}

CParseTree* CreateTreeNode(int lexemeId, int category, int role, CParseTree* parent) {
    auto* node = new CParseTree;
    auto* form = new CSyntForm;
    form->SetLexemeId(lexemeId);
    form->SetCategory(category);
    node->SetSyntForm(form);
    node->SetSyntRole(role);
    if (parent) {
        parent->GetChildren().push_back(node);
        node->SetParent(parent);
    }
    return node;
}

CParseTree* CParseTree::CloneNode() const {
    auto* node = new CParseTree;
    for (const CSyntForm* f : m_syntForms) {
        auto* copy = new CSyntForm(*f);
        node->m_syntForms.push_back(copy);
        if (f == m_pSyntForm) node->m_pSyntForm = copy;
    }
    node->m_syntRoles = m_syntRoles;
    node->m_semRoles = m_semRoles;
    node->m_text = m_text;
    return node;
}

// ---------------------------------------------------------------- archive

void CParseTree::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pParent);
        WriteIntVector(ar, m_syntRoles);
        WriteObjectVector(ar, m_syntForms);
        ar.WriteObject(m_pSyntForm);
        WriteObjectVector(ar, m_properties);
        ar << m_text;
        WriteIntVector(ar, m_semRoles);
        ar << 0;  // reserved
        WriteObjectVector(ar, m_children);
        return;
    }

    CParseTree* parent = nullptr;
    ar >> parent;
    m_pParent = parent;
    ReadIntVector(ar, m_syntRoles);

    UINT count = ar.ReadCount(kMinObjectReferenceSize);
    for (UINT i = 0; i < count; ++i) {
        // Owned: a reading held twice would be deleted twice.
        if (CSyntForm* f = ar.ReadOwned<CSyntForm>()) m_syntForms.push_back(f);
    }
    // The current reading is one of those just read, or one of its own that
    // the node takes among its readings (SetSyntForm). Another node's
    // reading would be owned twice: deleted twice, or while its owner still
    // uses it.
    CSyntForm* current = nullptr;
    ar >> current;
    if (current && std::find(m_syntForms.begin(), m_syntForms.end(), current) == m_syntForms.end() &&
        !ar.ClaimOwnership(current))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(),
                                 "current reading held by another node");
    SetSyntForm(current);

    count = ar.ReadCount(kMinObjectReferenceSize);
    ForgetRemoveMark();
    if (count > 0 && m_properties.capacity() == 0) KeptPropertyLists::Take(m_properties);
    for (UINT i = 0; i < count; ++i) {
        m_properties.push_back(ar.ReadOwned<CProperty>());
    }
    ar >> m_text;
    ReadIntVector(ar, m_semRoles);
    int reserved = 0;
    ar >> reserved;

    count = ar.ReadCount(kMinObjectReferenceSize);
    NoteChildListEdit();
    for (UINT i = 0; i < count; ++i) {
        CParseTree* child = ar.ReadOwned<CParseTree>();
        if (!child) continue;
        // A child must be a node nobody else holds: not this node, not an
        // ancestor, not a child already read, not another node's child.
        const bool owned = child == this || child->Contains(this) ||
                           std::find(m_children.begin(), m_children.end(), child) != m_children.end() ||
                           (child->m_pParent && child->m_pParent != this);
        if (owned) AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "tree node held twice");
        child->m_pParent = this;
        m_children.push_back(child);
        NoteChildListEdit();
    }
}

// ---------------------------------------------------------------- accessors

namespace {

// The append to a full property list. Most nodes that get a property get a
// few: room for them at once, rather than growing the list one step at a
// time. Out of line, so that an append into room the list has saves no
// registers.
[[gnu::noinline]] void AppendPropertyGrowing(std::vector<CProperty*>& properties, CProperty* property) {
    constexpr size_t kFirstRoom = 4;
    if (properties.capacity() == 0) KeptPropertyLists::Take(properties);
    if (properties.size() == properties.capacity())
        properties.reserve(properties.capacity() < kFirstRoom ? kFirstRoom : 2 * properties.capacity());
    properties.push_back(property);
}

}  // namespace

CProperty* CParseTree::AddProperty(CProperty* property) {
    if (m_properties.size() == m_properties.capacity()) [[unlikely]]
        AppendPropertyGrowing(m_properties, property);
    else
        m_properties.push_back(property);
    if (property && property->GetType() == ID_REMOVE_MARK) m_removeMark.store(kMarkYes, std::memory_order_relaxed);
    return property;
}

void CParseTree::SetSyntRole(int role) {
    m_syntRoles.assign(1, role);
}

bool CParseTree::HasSyntRolesOf(const CParseTree* other) const {
    if (m_syntRoles.empty()) return true;
    if (!other) return true;
    for (int r : other->m_syntRoles)
        if (!HasSyntRole(r)) return false;
    return true;
}

// ---------------------------------------------------------------- readings

namespace {

// SetSyntForm's append of a reading the node does not have yet.
[[gnu::noinline]] void AppendReading(std::vector<CSyntForm*>& readings, CSyntForm* form) { readings.push_back(form); }

}  // namespace

void CParseTree::SetSyntForm(CSyntForm* form) {
    // A plain walk: a node has a few readings, and most often the form is
    // one of them.
    if (form) {
        bool held = false;
        for (const CSyntForm* f : m_syntForms)
            if (f == form) {
                held = true;
                break;
            }
        if (!held) AppendReading(m_syntForms, form);
    }
    m_pSyntForm = form;
}

void CParseTree::SetLexemeId(int lexemeId) {
    if (m_pSyntForm) m_pSyntForm->SetLexemeId(lexemeId);
}

void CParseTree::SetCategory(int category) {
    if (m_pSyntForm) m_pSyntForm->SetCategory(category);
}

void CParseTree::RemoveMorphValue(int key) {
    if (!m_pSyntForm || m_pSyntForm->GetMorphForms().empty()) return;
    CMorphForm* form = m_pSyntForm->GetMorphForms().front();
    while (form->FindAttribute(key)) form->RemoveAttribute(key);
}

std::vector<CMorphAttribute>& CParseTree::GetMorphAttributes() {
    if (!m_pSyntForm) {
        // Without a reading there are no attributes; hand out a fresh empty list.
        thread_local std::vector<CMorphAttribute> none;
        none.clear();
        return none;
    }
    return m_pSyntForm->GetMorphForm(0)->GetAttributes();
}

void CParseTree::FillMorphValues(const std::vector<CMorphAttribute>& attributes) {
    for (const CMorphAttribute& a : attributes)
        if (GetMorphValue(a.m_nKey) == 0) SetMorphValue(a.m_nKey, a.m_nValue);
}

bool CParseTree::HasMorphValue(int key, int value) const {
    if (!m_pSyntForm) return false;
    for (const CMorphForm* f : m_pSyntForm->GetMorphForms())
        if ((f->GetValue(key) & kLockMask) == (value & kLockMask)) return true;
    return false;
}

bool CParseTree::HasMorphValueExact(int key, int value) const {
    if (!m_pSyntForm) return false;
    for (const CMorphForm* f : m_pSyntForm->GetMorphForms())
        if (f->GetValue(key) == value) return true;
    return false;
}

bool CParseTree::IsMorphValueUnset(int key) const {
    if (!m_pSyntForm) return false;
    for (const CMorphForm* f : m_pSyntForm->GetMorphForms())
        if ((f->GetValue(key) & kLockMask) != 0) return false;
    return true;
}

bool CParseTree::HasSameReading(CParseTree* other) {
    if (!other) return false;
    if (GetLexemeId() != other->GetLexemeId() || GetCategory() != other->GetCategory()) return false;
    if (!m_pSyntForm || m_pSyntForm->GetMorphForms().empty()) return true;
    const CMorphForm* mine = m_pSyntForm->GetMorphForms().front();
    const CMorphForm* theirs = nullptr;
    if (other->m_pSyntForm && !other->m_pSyntForm->GetMorphForms().empty())
        theirs = other->m_pSyntForm->GetMorphForms().front();
    for (const CMorphAttribute& a : mine->GetAttributes())
        if ((theirs ? theirs->GetValue(a.m_nKey) : 0) != a.m_nValue) return false;
    return true;
}

CSyntForm* CParseTree::FindSyntFormWithMorphValue(int key, int value) const {
    for (CSyntForm* f : m_syntForms)
        if (f->HasMorphValue(key, value)) return f;
    return nullptr;
}

bool CParseTree::HasSyntFormWithLexemeId(int lexemeId) const {
    for (const CSyntForm* f : m_syntForms)
        if (f->GetLexemeId() == lexemeId) return true;
    return false;
}

void CParseTree::DeleteSyntFormAt(size_t index) {
    CSyntForm* f = m_syntForms[index];
    m_syntForms.erase(m_syntForms.begin() + static_cast<std::ptrdiff_t>(index));
    // The node never keeps a deleted reading: the first one left becomes current.
    if (f == m_pSyntForm) m_pSyntForm = m_syntForms.empty() ? nullptr : m_syntForms.front();
    delete f;
}

void CParseTree::RemoveSyntFormsOfCategory(int category) {
    for (size_t i = 0; i < m_syntForms.size() && m_syntForms.size() > 1;) {
        if (m_syntForms[i]->GetCategory() == category)
            DeleteSyntFormAt(i);
        else
            ++i;
    }
}

void CParseTree::RemoveSyntFormsWithMorphValue(int category, int key, int value) {
    for (size_t i = 0; i < m_syntForms.size() && m_syntForms.size() > 1;) {
        if (m_syntForms[i]->GetCategory() == category && m_syntForms[i]->HasMorphValue(key, value))
            DeleteSyntFormAt(i);
        else
            ++i;
    }
}

bool CParseTree::SelectHeadChainSyntForms(int key, int value) {
    if (!m_pSyntForm || !FindSyntFormWithMorphValue(key, value)) return false;
    const int category = m_pSyntForm->GetCategory();

    // Upward: this node, then each parent while the node visited is a head.
    for (CParseTree* node = this; node;) {
        if (CSyntForm* f = node->FindSyntFormWithMorphValue(key, value)) {
            f->SetCategory(category);
            node->m_pSyntForm = f;
        } else {
            node->SetMorphValue(key, value);
            if (CParseTree* head = node->FindChildByRole(ID_PRED)) node->SetLexemeId(head->GetLexemeId());
        }
        if (node->GetSyntRole() != ID_PRED) break;
        node = node->m_pParent;
    }

    // Downward through the head children.
    for (CParseTree* node = FindChildByRole(ID_PRED); node && node->GetSyntRole() == ID_PRED;
         node = node->FindChildByRole(ID_PRED)) {
        if (CSyntForm* f = node->FindSyntFormWithMorphValue(key, value)) {
            f->SetCategory(category);
            node->m_pSyntForm = f;
        }
    }
    return true;
}

// ---------------------------------------------------------------- properties

CProperty* CParseTree::FindPropertyWithValue(int type, int value) const {
    for (CProperty* p : m_properties) {
        int v = 0;
        if (p && p->GetType() == type && GetPropertyIntValue(p, v) && v == value) return p;
    }
    return nullptr;
}

int CParseTree::GetPropertyValue(int type) const {
    int v = 0;
    if (const CProperty* p = FindProperty(type)) GetPropertyIntValue(p, v);
    return v;
}

void CParseTree::SetIntProperty(int type, int value) {
    CProperty* p = FindProperty(type);
    if (!p) {
        AddProperty(new CIntProperty(type, value));
        return;
    }
    if (auto* ip = DYNAMIC_DOWNCAST(CIntProperty, p))
        ip->SetValue(value);
    else if (auto* sp = DYNAMIC_DOWNCAST(CSimpleProperty, p))
        sp->SetValue(value);
    else if (auto* ap = DYNAMIC_DOWNCAST(CAdvancedProperty, p))
        ap->SetValue(value);
    else if (auto* gp = DYNAMIC_DOWNCAST(CGapProperty, p))
        gp->SetValue(value);
    else if (auto* bp = DYNAMIC_DOWNCAST(CBoolProperty, p))
        bp->SetValue(value != 0);
}

void CParseTree::RemoveProperty(int type) {
    if (CProperty* p = FindProperty(type)) DeleteProperty(m_properties, p);
    // A property's destructor may edit other lists, never this node's mark;
    // but a second mark may remain.
    if (type == ID_REMOVE_MARK) ForgetRemoveMark();
}

int CParseTree::RemoveProperties(int type) {
    if (type == ID_REMOVE_MARK) ForgetRemoveMark();
    while (CProperty* p = FindProperty(type))
        if (!DeleteProperty(m_properties, p)) break;
    return static_cast<int>(m_properties.size());
}

void CParseTree::RemoveRefPropertiesDeep() {
    std::vector<CParseTree*> nodes;
    CollectNodes(nodes);
    for (CParseTree* n : nodes) n->RemoveProperties(ID_REF);
}

void CParseTree::RemoveIndexedPropertiesDeep() {
    std::vector<CParseTree*> nodes;
    CollectNodes(nodes);
    for (CParseTree* n : nodes) n->RemoveProperties(ID_IS_INDEXED);
}

CParseTree* CParseTree::GetRefTarget() const {
    const CRefProperty* ref = FindRefProperty(this);
    return ref ? ref->GetTarget() : nullptr;
}

CParseTree* CParseTree::ResolveReference(bool nullIfNone) {
    CParseTree* target = GetRefTarget();
    if (!target) return nullIfNone ? nullptr : this;
    if (target != this && target->Contains(this)) return this;
    return target;
}

CParseTree* CParseTree::GetIndexedNode(int i) const {
    const CIndexedProperty* ip = FindIndexedProperty(this);
    if (!ip || i < 0 || i >= ip->GetCount()) return nullptr;
    return ip->GetNodes()[static_cast<size_t>(i)];
}

bool CParseTree::HasReqData() const {
    const auto* p = DYNAMIC_DOWNCAST(CEngReqProperty, FindProperty(ID_REQ_DATA));
    return p && p->GetPatternCount() > 0;
}

bool CParseTree::HasReqTrace(int id) const {
    const auto* p = DYNAMIC_DOWNCAST(CReqTraceProperty, FindProperty(ID_REQ_TRACE));
    return p && p->Contains(id);
}

// ---------------------------------------------------------------- navigation

CParseTree* CParseTree::GetRoot() {
    CParseTree* n = this;
    while (n->m_pParent) n = n->m_pParent;
    return n;
}

int CParseTree::GetDepth() const {
    int depth = 0;
    for (const CParseTree* n = m_pParent; n; n = n->m_pParent) ++depth;
    return depth;
}

int CParseTree::GetIndexInParent() const {
    return m_pParent ? m_pParent->GetChildIndex(this) : -1;
}

int CParseTree::GetChildIndex(const CParseTree* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == child) return static_cast<int>(i);
    return -1;
}

bool CParseTree::Contains(const CParseTree* node) const {
    for (; node; node = node->m_pParent)
        if (node == this) return true;
    return false;
}

CParseTree* CParseTree::FindChildByRole(int role) const {
    for (CParseTree* c : m_children)
        if (c && c->HasSyntRole(role)) return c;
    return nullptr;
}

CParseTree* CParseTree::FindChildByRolePath(int role, ...) {
    CParseTree* node = FindChildByRole(role);
    va_list args;
    va_start(args, role);
    for (int r = va_arg(args, int); node && r != 0; r = va_arg(args, int)) node = node->FindChildByRole(r);
    va_end(args);
    return node;
}

CParseTree* CParseTree::FollowRoleChain(int role) {
    CParseTree* node = this;
    while (CParseTree* c = node->FindChildByRole(role)) node = c;
    return node;
}

namespace {

// FindChild's full test, from child `from` on.
[[gnu::noinline]] CParseTree* FindChildOfRoleFrom(const std::vector<CParseTree*>& children, size_t from, int category,
                                                  int role) {
    for (size_t i = from; i < children.size(); ++i)
        if (CParseTree* c = children[i]; c && c->HasSyntRole(role) && c->IsCategoryA(category)) return c;
    return nullptr;
}

}  // namespace

CParseTree* CParseTree::FindChild(int category, int role) const {
    // The walk decides the children of built-in categories and hands the rest
    // of the search to the full test at the first other one (a call in tail
    // position: the walk itself saves no registers).
    if (static_cast<unsigned>(category) >= static_cast<unsigned>(kBuiltInIdLimit))
        return FindChildOfRoleFrom(m_children, 0, category, role);
    CParseTree* const* const begin = m_children.data();
    CParseTree* const* const end = begin + m_children.size();
    for (CParseTree* const* it = begin; it != end; ++it) {
        CParseTree* c = *it;
        if (!c || !c->HasSyntRole(role) || !c->m_pSyntForm) continue;
        const int id = c->m_pSyntForm->GetCategory();
        if (id == category) return c;
        if (static_cast<unsigned>(id) >= static_cast<unsigned>(kBuiltInIdLimit))
            return FindChildOfRoleFrom(m_children, static_cast<size_t>(it - begin), category, role);
        // The empty volatile asm keeps the compiler from working out the
        // category's word and bit before the walk, in registers it would have
        // to save, for the few children that need them.
        int wanted = category;
        asm volatile("" : "+r"(wanted));
        if ((g_builtInAncestors[static_cast<size_t>(id)][static_cast<size_t>(wanted) / 64] >> (wanted % 64)) & 1)
            return c;
    }
    return nullptr;
}

CParseTree* CParseTree::FindChildExact(int category, int role) const {
    for (CParseTree* c : m_children)
        if (c && c->GetSyntRole() == role && c->m_pSyntForm && c->GetCategory() == category) return c;
    return nullptr;
}

bool CParseTree::HasChildOfCategory(int category) const {
    for (const CParseTree* c : m_children)
        if (c && c->IsCategoryA(category)) return true;
    return false;
}

namespace {

// The leaves below a node with children; a leaf child is taken in place,
// without a call of its own.
void CollectLeavesBelow(const std::vector<CParseTree*>& children, std::vector<CParseTree*>& leaves) {
    for (CParseTree* c : children) {
        if (!c) continue;
        // Read through the const list: collecting is no change.
        if (c->IsLeaf()) leaves.push_back(c);
        else CollectLeavesBelow(static_cast<const CParseTree*>(c)->GetChildren(), leaves);
    }
}

}  // namespace

void CParseTree::CollectLeaves(std::vector<CParseTree*>& leaves) {
    if (m_children.empty()) {
        leaves.push_back(this);
        return;
    }
    // A sentence has a few dozen leaves: room for them at once rather than
    // growing the list step by step.
    constexpr size_t kLeafRoom = 32;
    if (leaves.capacity() - leaves.size() < kLeafRoom) leaves.reserve(leaves.size() + kLeafRoom);
    CollectLeavesBelow(m_children, leaves);
}

int CParseTree::GetLeafCount() const {
    if (m_children.empty()) return 1;
    int n = 0;
    for (const CParseTree* c : m_children)
        if (c) n += c->GetLeafCount();
    return n;
}

namespace {

void CollectNodesFrom(CParseTree* node, std::vector<CParseTree*>& nodes) {
    nodes.push_back(node);
    for (CParseTree* c : static_cast<const CParseTree*>(node)->GetChildren())
        if (c) CollectNodesFrom(c, nodes);
}

}  // namespace

void CParseTree::CollectNodes(std::vector<CParseTree*>& nodes) {
    // A subtree with children has a few dozen nodes: room for them at once
    // rather than growing the list step by step.
    constexpr size_t kNodeRoom = 32;
    if (!m_children.empty() && nodes.capacity() - nodes.size() < kNodeRoom) nodes.reserve(nodes.size() + kNodeRoom);
    CollectNodesFrom(this, nodes);
}

CParseTree* CParseTree::GetNextLeaf() {
    for (CParseTree* n = this; n->m_pParent; n = n->m_pParent) {
        const auto& siblings = n->m_pParent->m_children;
        const int i = n->GetIndexInParent();
        if (i + 1 < static_cast<int>(siblings.size())) {
            CParseTree* s = siblings[static_cast<size_t>(i) + 1];
            while (!s->m_children.empty()) s = s->m_children.front();
            return s;
        }
    }
    return nullptr;
}

CParseTree* CParseTree::GetPrevLeaf() {
    for (CParseTree* n = this; n->m_pParent; n = n->m_pParent) {
        const auto& siblings = n->m_pParent->m_children;
        const int i = n->GetIndexInParent();
        if (i > 0) {
            CParseTree* s = siblings[static_cast<size_t>(i) - 1];
            while (!s->m_children.empty()) s = s->m_children.back();
            return s;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- edits

bool CParseTree::InsertChild(CParseTree* child, int position) {
    const int count = static_cast<int>(m_children.size());
    if (!child || position < -1 || position > count) return false;
    // A node cannot become a child of itself or of its own descendant.
    if (child->Contains(this)) return false;

    NoteChildListEdit();
    CParseTree* oldParent = child->m_pParent;
    if (oldParent == this) {
        // The old slot stays as a hole while the child goes to its new place,
        // so the position counts the children as they were.
        m_children[static_cast<size_t>(GetChildIndex(child))] = nullptr;
    }
    if (position == -1 || position == count)
        m_children.push_back(child);
    else
        m_children.insert(m_children.begin() + position, child);

    if (oldParent == this) {
        m_children.erase(std::find(m_children.begin(), m_children.end(), nullptr));
    } else if (oldParent) {
        oldParent->RemoveChild(child, false);
    }
    child->m_pParent = this;
    NoteChildListEdit();
    return true;
}

bool CParseTree::RemoveChildAt(int index, bool deleteChild) {
    if (index < 0 || index >= static_cast<int>(m_children.size())) return false;
    CParseTree* child = m_children[static_cast<size_t>(index)];
    m_children.erase(m_children.begin() + index);
    NoteChildListEdit();
    if (child) {
        child->m_pParent = nullptr;
        if (deleteChild) delete child;
    }
    return true;
}

bool CParseTree::RemoveChild(CParseTree* child, bool deleteChild) {
    return RemoveChildAt(GetChildIndex(child), deleteChild);
}

bool CParseTree::ReplaceChildAt(int index, CParseTree* node, bool deleteOld) {
    if (index < 0 || index >= static_cast<int>(m_children.size()) || !node) return false;
    CParseTree* old = m_children[static_cast<size_t>(index)];
    if (node == old) return true;
    // The new node must not hold this node (that would make a cycle).
    if (node->Contains(this)) return false;

    if (old) old->MoveReferencesTo(node);
    // Detach the new node first: it may be a sibling (indices shift) or lie
    // inside the replaced child (which may be deleted).
    if (node->m_pParent) node->m_pParent->RemoveChild(node, false);
    const int at = GetChildIndex(old);
    m_children[static_cast<size_t>(at)] = node;
    NoteChildListEdit();
    node->m_pParent = this;
    if (old) {
        old->m_pParent = nullptr;
        if (deleteOld) delete old;
    }
    return true;
}

bool CParseTree::ReplaceChild(CParseTree* oldChild, CParseTree* node, bool deleteOld) {
    return ReplaceChildAt(GetChildIndex(oldChild), node, deleteOld);
}

// ---------------------------------------------------------------- text

namespace {

// Lemma of a lexeme from the lexicon of its language, at most 1000 characters.
CString GetLexemeLemma(int lexemeId) {
    const CLanguageDirection* dir = GetLanguageDirection();
    if (!dir) return CString();
    const int language = lexemeId & kLanguageMask;
    CLanguageModule* module = nullptr;
    if (language == dir->source)
        module = GetSourceLanguageModule();
    else if (language == dir->target)
        module = GetTargetLanguageModule();
    if (!module) return CString();
    CLexicon* lexicon = module->GetLexicon();
    if (!lexicon) return CString();
    char buffer[1001] = {};
    const char* lemma = lexicon->GetLemma(lexemeId, buffer, sizeof buffer);
    return lemma ? CString(lemma) : CString();
}

// The rest of a text being compared with the text AppendText would build.
struct TextCursor {
    const char* next;
    size_t left;
    bool Take(const char* s, size_t n) {
        if (n > left || std::memcmp(next, s, n) != 0) return false;
        next += n;
        left -= n;
        return true;
    }
    bool Take(char c) {
        if (left == 0 || *next != c) return false;
        ++next;
        --left;
        return true;
    }
};

// AppendText's walk, comparing instead of appending; false at the first
// difference.
bool MatchText(const CParseTree* node, TextCursor& cursor) {
    const std::string& own = node->GetOwnText().str();
    const std::vector<CParseTree*>& children = node->GetChildren();
    if (!own.empty()) {
        if (!cursor.Take(own.data(), own.size())) return false;
        return children.empty() || !node->GetParentConst() || cursor.Take(' ');
    }
    if (!children.empty()) {
        bool first = true;
        for (const CParseTree* c : children) {
            if (!c) continue;
            if (!first && !cursor.Take(' ')) return false;
            if (!MatchText(c, cursor)) return false;
            first = false;
        }
        return true;
    }
    const CSyntForm* reading = node->GetSyntForm();
    if (reading && (reading->GetLexemeId() & kIndexMask) != 0) {
        const CString lemma = GetLexemeLemma(reading->GetLexemeId());
        return cursor.Take(lemma.GetString(), static_cast<size_t>(lemma.GetLength()));
    }
    return true;
}

}  // namespace

bool CParseTree::TextEquals(const std::string& text) const {
    if (!m_text.IsEmpty() && (m_children.empty() || !m_pParent)) return m_text.str() == text;
    TextCursor cursor{text.data(), text.size()};
    return MatchText(this, cursor) && cursor.left == 0;
}

CString CParseTree::GetText() const {
    // A node with its own text answers it without a copy of the subtree's.
    if (!m_text.IsEmpty() && (m_children.empty() || !m_pParent)) return m_text;
    CString text;
    AppendText(text.str());
    return text;
}

void CParseTree::AppendText(std::string& out) const {
    AppendTextUpTo(out, std::string::npos);
}

void CParseTree::AppendTextUpTo(std::string& out, size_t limit) const {
    if (out.size() > limit) return;
    if (!m_text.IsEmpty()) {
        out += m_text.str();
        if (!m_children.empty() && m_pParent) out += ' ';
        return;
    }
    if (!m_children.empty()) {
        bool first = true;
        for (const CParseTree* c : m_children) {
            if (!c) continue;
            if (out.size() > limit) return;
            if (!first) out += ' ';
            c->AppendTextUpTo(out, limit);
            first = false;
        }
        return;
    }
    if (m_pSyntForm && (m_pSyntForm->GetLexemeId() & kIndexMask) != 0)
        out += GetLexemeLemma(m_pSyntForm->GetLexemeId()).str();
}

CString CParseTree::GetLeafText() const {
    std::vector<CParseTree*> leaves;
    const_cast<CParseTree*>(this)->CollectLeaves(leaves);
    CString text;
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (i) text += ' ';
        text += leaves[i]->GetText();
    }
    return text;
}

bool CParseTree::HasText(const char* text) const {
    return GetText() == CString(text);
}

bool CParseTree::NeedsLowerCase() const {
    if (m_syntForms.empty()) return true;
    const CSyntForm* first = m_syntForms.front();
    if (first->GetLexemeId() == 0 && first->GetCategory() == ID_NOUN0 && !FindProperty(ID_COMPOUND_WORD) &&
        !FindProperty(ID_SHARED_WORD))
        return false;
    return true;
}

CString CParseTree::GetDisplayText() const {
    CString text = GetText();
    if (NeedsLowerCase()) text.MakeLower();
    if (FindProperty(ID_MARKED_CAPITALIZATION) && !text.IsEmpty()) text.SetAt(0, ToUpperChar(text[0]));
    if (FindProperty(ID_ALL_CAPITALIZED)) text.MakeUpper();
    return text;
}
