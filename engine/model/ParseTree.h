// CParseTree: the node of every tree the engine builds (roles, readings,
// properties, children, surface text), with its archive and packed forms,
// pattern matching and deep copy.
#pragma once
#include "CObject.h"
#include "CategoryIds.h"
#include "CString.h"
#include "MorphForm.h"
#include "Packable.h"
#include "Property.h"
#include "SyntForm.h"

#include <atomic>
#include <string>
#include <vector>

class CArchive;

// Moves on with every change of a child list: each edit the node class makes
// and each handing out of a child list that may be changed (GetChildren of a
// non-const node). Per thread, as trees are. A list of leaves collected when it
// had some value holds while it has that value still (CLeafList).
extern constinit thread_local unsigned long g_childListEdits [[gnu::tls_model("initial-exec")]];

class CParseTree final : public CObject, public CPackedTree {
    DECLARE_SERIAL(CParseTree)
    DECLARE_MODEL_BLOCKS
public:
    CParseTree();
    // Deletes every reading, every non-null property and the whole subtree.
    ~CParseTree() override;
    CParseTree(const CParseTree&) = delete;
    CParseTree& operator=(const CParseTree&) = delete;

    // Archive: parent, syntactic roles, readings, current reading,
    // properties, text, semantic roles, a reserved 0, children.
    void Serialize(CArchive& ar) override;

    // ---- packed form (own data: roles, text, current reading, properties)
    int GetOwnPackedSize() override;
    int PackOwnData(BYTE* dest) override;
    int UnpackOwnData(const BYTE* src, size_t available) override;
    int GetPackedChildCount() override;
    CPackedTree* GetPackedChild(int i) override;
    CPackedTree* AddPackedChild() override;

    // ---- construction and copies
    // New node with copies of all readings (the copy of the current one
    // current), both role lists and the text; no parent, children or properties.
    CParseTree* CloneNode() const;
    // Deep copy of the subtree with its properties and cross-references; the
    // copy has no parent.
    CParseTree* Clone();
    // The same copy as Clone for a subtree whose properties are all values
    // (no links, no link handles), made without Clone's link handling; any
    // other subtree gets Clone itself.
    CParseTree* CloneValues();

    // ---- plain accessors
    CParseTree* GetParent() { return m_pParent; }
    const CParseTree* GetParentConst() const { return m_pParent; }
    // Sets the pointer only; no list changes.
    void SetParent(CParseTree* parent) { m_pParent = parent; }
    std::vector<CSyntForm*>& GetSyntForms() { return m_syntForms; }
    const std::vector<CSyntForm*>& GetSyntFormsConst() const { return m_syntForms; }
    // The list may be edited through the reference: the removal mark's
    // answer is found again on the next HasRemoveMark. A reference kept
    // across a HasRemoveMark call must not add or remove a mark after it.
    std::vector<CProperty*>& GetProperties() {
        m_removeMark.store(kMarkUnknown, std::memory_order_relaxed);
        return m_properties;
    }
    const std::vector<CProperty*>& GetProperties() const { return m_properties; }
    std::vector<int>& GetSyntRoles() { return m_syntRoles; }
    const std::vector<int>& GetSyntRoles() const { return m_syntRoles; }
    std::vector<int>& GetSemRoles() { return m_semRoles; }
    const std::vector<int>& GetSemRoles() const { return m_semRoles; }
    // The list may be changed through the reference: the child-list count
    // moves on now. A reference kept across a CLeafList::Of call must not
    // change the list after it.
    std::vector<CParseTree*>& GetChildren() {
        NoteChildListEdit();
        return m_children;
    }
    const std::vector<CParseTree*>& GetChildren() const { return m_children; }
    static unsigned long GetChildListEdits() { return g_childListEdits; }
    static void NoteChildListEdit() { ++g_childListEdits; }
    // The current reading, or null.
    CSyntForm* GetSyntForm() const { return m_pSyntForm; }
    void SetText(const CString& text) { m_text = text; }
    // The stored surface text (GetText builds the text of the subtree).
    const CString& GetOwnText() const { return m_text; }
    // Appends a property (the node owns it) and returns it.
    CProperty* AddProperty(CProperty* property);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    bool IsLeaf() const { return m_children.empty(); }

    // ---- roles
    // First syntactic role, 0 when none. Asked of most nodes a search passes.
    int GetSyntRole() const { return m_syntRoles.empty() ? 0 : m_syntRoles.front(); }
    // The role list becomes the one role.
    void SetSyntRole(int role);
    bool HasSyntRole(int role) const {
        for (int r : m_syntRoles)
            if (r == role) return true;
        return false;
    }
    // True when this node has no roles, or has every role of the other.
    bool HasSyntRolesOf(const CParseTree* other) const;

    // ---- readings, category and morphology (of the current reading; without
    // one, getters answer 0 or false and setters change nothing)
    // Makes the reading current, appending it when it is not a reading yet;
    // null only clears the current reading.
    void SetSyntForm(CSyntForm* form);
    int GetLexemeId() const { return m_pSyntForm ? m_pSyntForm->GetLexemeId() : 0; }
    void SetLexemeId(int lexemeId);
    int GetCategory() const { return m_pSyntForm ? m_pSyntForm->GetCategory() : 0; }
    void SetCategory(int category);
    bool IsCategoryA(int ancestor) const { return m_pSyntForm && ::IsCategoryA(m_pSyntForm->GetCategory(), ancestor); }
    // Value of the key in form 0, lock mark cleared (form 0 created when missing).
    int GetMorphValue(int key) { return GetMorphValueRaw(key) & kLockMask; }
    // The same with the lock mark kept.
    int GetMorphValueRaw(int key) { return m_pSyntForm ? m_pSyntForm->GetMorphForm(0)->GetValue(key) : 0; }
    // Sets the key in form 0; a value of 0 is ignored.
    void SetMorphValue(int key, int value)
    {
        if (value != 0 && m_pSyntForm)
            m_pSyntForm->GetMorphForm(0)->SetValue(key, value);
    }
    // Removes every attribute with the key from form 0.
    void RemoveMorphValue(int key);
    // The attributes of form 0 (created when missing); an empty list without
    // a current reading.
    std::vector<CMorphAttribute>& GetMorphAttributes();
    // Sets each attribute whose key has no value (0 after masking) on the node.
    void FillMorphValues(const std::vector<CMorphAttribute>& attributes);
    // Whether any form of the current reading has the key with the value,
    // both compared without the lock mark.
    bool HasMorphValue(int key, int value) const;
    // The same with the lock mark compared.
    bool HasMorphValueExact(int key, int value) const;
    // True when no form of the current reading has a non-zero value for the key.
    bool IsMorphValueUnset(int key) const;
    // Same lexeme id and category, and every key of this form 0 with the same
    // value in the other's form 0.
    bool HasSameReading(CParseTree* other);
    // First reading having the key with the value in any form, null when none.
    CSyntForm* FindSyntFormWithMorphValue(int key, int value) const;
    bool HasSyntFormWithLexemeId(int lexemeId) const;
    // Delete the readings of the category (that have the key with the
    // value), in order, as long as more than one reading remains.
    void RemoveSyntFormsOfCategory(int category);
    void RemoveSyntFormsWithMorphValue(int category, int key, int value);
    // Makes the PRED head chain through this node agree on a form.
    bool SelectHeadChainSyntForms(int key, int value);

    // ---- properties (types are property ids)
    // Whether the node has a REMOVE-MARK property. Asked of nearly every node
    // a search passes, so the answer is kept until the list may change.
    bool HasRemoveMark() const {
        unsigned char state = m_removeMark.load(std::memory_order_relaxed);
        if (state == kMarkUnknown) {
            state = FindProperty(ID_REMOVE_MARK) ? kMarkYes : kMarkNo;
            m_removeMark.store(state, std::memory_order_relaxed);
        }
        return state == kMarkYes;
    }
    // HasRemoveMark's answer while it is known without a walk over the
    // properties: kRemoveMarkNo, kRemoveMarkYes, else kRemoveMarkUnknown.
    static constexpr unsigned char kRemoveMarkNo = 0, kRemoveMarkYes = 1, kRemoveMarkUnknown = 2;
    unsigned char GetKnownRemoveMark() const { return m_removeMark.load(std::memory_order_relaxed); }
    CProperty* FindProperty(int type) const {
        // Asked for every node a rule looks at (REMOVE-MARK above all).
        for (CProperty* p : m_properties)
            if (p && p->GetType() == type) return p;
        return nullptr;
    }
    // First property of the type whose first value field equals the value.
    CProperty* FindPropertyWithValue(int type, int value) const;
    // First value field of the first property of the type, 0 when none.
    int GetPropertyValue(int type) const;
    // Sets the first property of the type, creating a CIntProperty when none.
    void SetIntProperty(int type, int value);
    // Deletes and removes the first property of the type.
    void RemoveProperty(int type);
    // Deletes and removes every property of the type; returns the number left.
    int RemoveProperties(int type);
    // Delete every REF (IS-INDEXED) property of the node and its descendants.
    void RemoveRefPropertiesDeep();
    void RemoveIndexedPropertiesDeep();
    // Target of the REF property, null when none.
    CParseTree* GetRefTarget() const;
    // The REF target unless it is an ancestor (then the node itself); without
    // REF the node itself, or null when nullIfNone is set.
    CParseTree* ResolveReference(bool nullIfNone);
    // Node i of the IS-INDEXED list; null when none.
    CParseTree* GetIndexedNode(int i) const;
    bool HasReqData() const;
    bool HasReqTrace(int id) const;
    // Hands the node's IS-INDEXED and REF links over to the other node.
    void MoveReferencesTo(CParseTree* other);

    // ---- children and navigation
    CParseTree* GetRoot();
    int GetDepth() const;
    // Position among the parent's children, -1 for a root.
    int GetIndexInParent() const;
    // Position of the child, -1 when it is not a child.
    int GetChildIndex(const CParseTree* child) const;
    // Whether the node is this node or lies below it.
    bool Contains(const CParseTree* node) const;
    CParseTree* FindChildByRole(int role) const;
    // One FindChildByRole step per role of the list, which ends with 0; null
    // as soon as a step fails.
    CParseTree* FindChildByRolePath(int role, ...);
    // Descends through children with the role; the last node reached.
    CParseTree* FollowRoleChain(int role);
    // First child with the role whose category is-a the category.
    CParseTree* FindChild(int category, int role) const;
    // First child whose first role and category equal those given.
    CParseTree* FindChildExact(int category, int role) const;
    bool HasChildOfCategory(int category) const;
    // Appends the leaves left to right (the node itself when a leaf).
    void CollectLeaves(std::vector<CParseTree*>& leaves);
    int GetLeafCount() const;
    // Appends the node and all descendants in pre-order.
    void CollectNodes(std::vector<CParseTree*>& nodes);
    // The leaf before (after) this node in the whole tree; null at the start (end).
    CParseTree* GetPrevLeaf();
    CParseTree* GetNextLeaf();

    // ---- edits (false and no change for a bad index or child)
    // Inserts at position (-1 appends); a child of this node moves, the
    // position counting the children before the move.
    bool InsertChild(CParseTree* child, int position = -1);
    bool RemoveChildAt(int index, bool deleteChild);
    bool RemoveChild(CParseTree* child, bool deleteChild);
    bool ReplaceChildAt(int index, CParseTree* node, bool deleteOld);
    bool ReplaceChild(CParseTree* oldChild, CParseTree* node, bool deleteOld);

    // ---- text
    CString GetText() const;
    // GetText of each leaf, joined by single spaces.
    CString GetLeafText() const;
    bool HasText(const char* text) const;
    // Whether GetText() equals the text, found without building it: the walk
    // stops at the first character that differs.
    bool TextEquals(const std::string& text) const;
    // Appends GetText to the string, but stops once it holds more than limit
    // characters: enough to tell whether the text equals one of at most limit.
    void AppendTextUpTo(std::string& out, size_t limit) const;
    bool NeedsLowerCase() const;
    // The text with the node's capitalisation applied.
    CString GetDisplayText() const;

    // ---- packing helpers, matching, dump
    bool MatchesPattern(CParseTree* pattern, bool relaxed);
    bool MatchesPatternTree(CParseTree* pattern, bool relaxed);
    // Appends a readable picture of the subtree.
    void Dump(CString& text, int indent);
    // Stage diagnostics; does nothing.
    void Trace(const char* /*label*/, int /*value*/) {}

private:
    // Appends GetText to the string (one buffer for the whole subtree).
    void AppendText(std::string& out) const;
    bool MatchesPatternReading(CParseTree* pattern, bool relaxed);
    void DeleteSyntFormAt(size_t index);

    // What HasRemoveMark knows of m_properties; every edit of the list
    // inside this class keeps it exact or makes it unknown.
    static constexpr unsigned char kMarkNo = kRemoveMarkNo, kMarkYes = kRemoveMarkYes, kMarkUnknown = kRemoveMarkUnknown;
    void ForgetRemoveMark() { m_removeMark.store(kMarkUnknown, std::memory_order_relaxed); }

    CParseTree* m_pParent = nullptr;         // not owned
    std::vector<int> m_syntRoles;
    std::vector<int> m_semRoles;
    std::vector<CSyntForm*> m_syntForms;     // owned
    std::vector<CProperty*> m_properties;    // owned; may hold nulls
    std::vector<CParseTree*> m_children;     // owned
    CSyntForm* m_pSyntForm = nullptr;        // one of m_syntForms, or null
    CString m_text;
    mutable std::atomic<unsigned char> m_removeMark{kMarkNo};
};

// The leaves of one tree (CollectLeaves), collected again only when some
// child list may have changed since the last collection; a change made
// through a child-list reference handed out before the last Of call is not
// seen.
class CLeafList {
public:
    const std::vector<CParseTree*>& Of(CParseTree* tree) {
        if (tree != m_tree || m_edits != CParseTree::GetChildListEdits() || !m_valid) {
            m_leaves.clear();
            if (tree) tree->CollectLeaves(m_leaves);
            m_tree = tree;
            m_edits = CParseTree::GetChildListEdits();
            m_valid = true;
        }
        return m_leaves;
    }
    // The next Of collects again.
    void Forget() { m_valid = false; }

private:
    CParseTree* m_tree = nullptr;
    unsigned long m_edits = 0;
    bool m_valid = false;
    std::vector<CParseTree*> m_leaves;
};

// New node with one reading (lexeme id, category) as its only and current
// reading and the one role; appended as last child of the parent when given.
CParseTree* CreateTreeNode(int lexemeId, int category, int role, CParseTree* parent);

// Clone copies a subtree field by field when it can, and through a store and
// load on a memory archive otherwise; both give the same tree. A check set
// here (tests only; null by default) sees every direct copy together with its
// source while the source's links that leave the subtree are still replaced
// by handles (REF-HANDLE, IS-INDEXED-HANDLE), so that an archive round trip
// of the source at that moment must give the same tree as the copy.
using CloneCheck = void (*)(CParseTree* source, CParseTree* copy);
void SetCloneCheck(CloneCheck check);

// A packed property: class-code byte, then the property's payload.
// Returns the bytes written; throws CStrException* for a class without code.
int WritePackedProperty(const CProperty* property, BYTE* dest);
// Packed size of a property (1 + payload); throws as WritePackedProperty.
int GetPackedPropertySize(const CProperty* property);
// Reads a packed property from at most `available` bytes; stores the bytes
// read in *bytesRead. Throws CStrException* for an unknown code or short data.
CProperty* ReadPackedProperty(const BYTE* src, size_t available, int* bytesRead);
// Class code of a property (0..12, 8 never), -1 when it cannot be packed.
int GetPackedPropertyCode(const CProperty* property);
