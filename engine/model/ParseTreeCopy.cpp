// Deep copy of parse trees, field by field or through a memory archive
// (keeping cross-references to nodes outside the copied subtree), hand-over
// of references, and the dump.
#include "ParseTree.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "KeptVectors.h"
#include "Property.h"
#include "ReqPattern.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Outer nodes the subtree's links name while it is copied; handle values
// are positions in these lists.
struct OuterLinks {
    std::vector<CParseTree*> referenced;  // targets of REFs leaving the subtree
    std::vector<CParseTree*> referring;   // outer nodes listed in IS-INDEXED
};

// Replaces the links that leave the subtree (its nodes) by handle
// properties, so that archiving the subtree neither pulls in nor loses the
// outer nodes.
void DetachOuterLinks(CParseTree* root, const std::vector<CParseTree*>& nodes, OuterLinks& links) {
    for (CParseTree* node : nodes) {
        auto& props = node->GetProperties();
        props.erase(std::remove(props.begin(), props.end(), nullptr), props.end());
        std::vector<CProperty*> handles;
        for (size_t i = 0; i < props.size();) {
            CProperty* p = props[i];
            // The type first: most properties are neither link.
            const int type = p->GetType();
            if (auto* ref = type == ID_REF ? DYNAMIC_DOWNCAST(CRefProperty, p) : nullptr) {
                CParseTree* target = ref->GetTarget();
                if (target && !root->Contains(target)) {
                    handles.push_back(new CIntProperty(ID_REF_HANDLE, static_cast<int>(links.referenced.size())));
                    links.referenced.push_back(target);
                    // The link stays registered at the target: the source node
                    // keeps referring to it once the REF is restored.
                    ref->SetTarget(nullptr);
                    props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
                    delete ref;
                    continue;
                }
            } else if (auto* indexed = type == ID_IS_INDEXED ? DYNAMIC_DOWNCAST(CIndexedProperty, p) : nullptr) {
                auto& list = indexed->GetNodes();
                for (size_t k = 0; k < list.size();) {
                    if (list[k] && !root->Contains(list[k])) {
                        handles.push_back(new CIntProperty(ID_IS_INDEXED_HANDLE, static_cast<int>(links.referring.size())));
                        links.referring.push_back(list[k]);
                        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
                    } else {
                        ++k;
                    }
                }
                if (list.empty()) {
                    props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
                    delete indexed;
                    continue;
                }
            }
            ++i;
        }
        props.insert(props.end(), handles.begin(), handles.end());
    }
}

CIndexedProperty* GetOrAddIndexedProperty(CParseTree* node) {
    if (CIndexedProperty* ip = FindIndexedProperty(node)) return ip;
    auto* ip = new CIndexedProperty;
    node->AddProperty(ip);
    return ip;
}

// Turns the handles of a subtree back into links. With registering (the copy),
// the outer side of each link learns about the node as well.
void RestoreOuterLinks(CParseTree* root, const OuterLinks& links, bool registering) {
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    for (CParseTree* node : nodes) {
        auto& props = node->GetProperties();
        std::vector<CProperty*> handles;
        for (CProperty* p : props)
            if (p && (p->GetType() == ID_REF_HANDLE || p->GetType() == ID_IS_INDEXED_HANDLE) && DYNAMIC_DOWNCAST(CIntProperty, p))
                handles.push_back(p);
        for (CProperty* h : handles) {
            const int index = static_cast<const CIntProperty*>(h)->GetValue();
            if (h->GetType() == ID_REF_HANDLE) {
                if (index >= 0 && static_cast<size_t>(index) < links.referenced.size()) {
                    CParseTree* target = links.referenced[static_cast<size_t>(index)];
                    node->AddProperty(new CRefProperty(target));
                    if (registering) GetOrAddIndexedProperty(target)->AddNode(node);
                }
            } else if (index >= 0 && static_cast<size_t>(index) < links.referring.size()) {
                CParseTree* referrer = links.referring[static_cast<size_t>(index)];
                GetOrAddIndexedProperty(node)->AddNode(referrer);
                if (registering) referrer->AddProperty(new CRefProperty(node));
            }
            DeleteProperty(props, h);
        }
    }
}

// ---- direct copy -------------------------------------------------------------
// The archive round trip of a subtree gives a tree of the same shape in which
// every object the subtree owns is new, with the fields the archive forms
// keep and the defaults for the rest, and every link to a node of the subtree
// points at that node's copy. For the usual trees the copy below builds
// exactly that tree field by field; trees holding anything it does not know
// (owned trees, requirement patterns, property classes of other modules,
// links that leave the subtree) go through the archive as before.

// Whether the archive round trip of the subtree (links already detached) is
// what CopyNode gives; notes on the way whether any handle property is there.
bool CanCopyDirectly(const CParseTree* root, const std::vector<CParseTree*>& nodes, bool& hasHandles,
                     bool inFrame = false);

// Whether the archive round trip of a REQ-DATA property is what CopyNode
// gives: every frame tree a root of its own whose links stay inside it and
// which holds no patterns itself; head and slots in the frame, as many flags
// as slots, the head slot among them (the archive rejects anything else).
bool CanCopyPatterns(const CEngReqProperty* property, bool inFrame, bool& hasHandles) {
    if (inFrame) return false;
    for (const CReqPattern* pattern : property->GetPatterns()) {
        if (!pattern) continue;
        CParseTree* frame = pattern->GetFrameTree();
        if (frame) {
            if (frame->GetParent()) return false;
            std::vector<CParseTree*> frameNodes;
            frame->CollectNodes(frameNodes);
            if (!CanCopyDirectly(frame, frameNodes, hasHandles, true)) return false;
        }
        const CParseTree* head = pattern->GetHeadNode();
        if (head && !(frame && frame->Contains(head))) return false;
        for (const CParseTree* slot : pattern->GetSlots())
            if (!slot || !(frame && frame->Contains(slot))) return false;
        const int slots = static_cast<int>(pattern->GetSlots().size());
        if (static_cast<int>(pattern->GetSlotFlags().size()) != slots) return false;
        if (slots > 0 && (pattern->GetHeadSlot() < 0 || pattern->GetHeadSlot() >= slots)) return false;
    }
    return true;
}

bool CanCopyDirectly(const CParseTree* root, const std::vector<CParseTree*>& nodes, bool& hasHandles, bool inFrame) {
    for (const CParseTree* node : nodes) {
        const CSyntForm* current = node->GetSyntForm();
        if (current && std::find(node->GetSyntFormsConst().begin(), node->GetSyntFormsConst().end(), current) ==
                           node->GetSyntFormsConst().end())
            return false;
        for (const CParseTree* child : node->GetChildren())
            if (child && child->GetParentConst() != node) return false;
        for (const CProperty* p : node->GetProperties()) {
            if (!p) continue;
            const CRuntimeClass* cls = p->GetRuntimeClass();
            if (p->GetType() == ID_REF_HANDLE || p->GetType() == ID_IS_INDEXED_HANDLE) hasHandles = true;
            // The value classes most nodes carry, before the other tests.
            if (cls == RUNTIME_CLASS(CIntProperty) || cls == RUNTIME_CLASS(CBlockInfoProperty) ||
                cls == RUNTIME_CLASS(CSimpleProperty))
                continue;
            if (cls == RUNTIME_CLASS(CRefProperty)) {
                const CParseTree* target = static_cast<const CRefProperty*>(p)->GetTarget();
                if (target && !root->Contains(target)) return false;
            } else if (cls == RUNTIME_CLASS(CIndexedProperty)) {
                for (const CParseTree* n : static_cast<const CIndexedProperty*>(p)->GetNodes())
                    if (n && !root->Contains(n)) return false;
            } else if (cls == RUNTIME_CLASS(CEngReqProperty)) {
                if (!CanCopyPatterns(static_cast<const CEngReqProperty*>(p), inFrame, hasHandles)) return false;
            } else if (cls == RUNTIME_CLASS(CTreeProperty) || cls == RUNTIME_CLASS(CGapProperty)) {
                return false;
            } else {
                // The value classes; anything else is a class only the archive knows.
                static const CRuntimeClass* const kValueClasses[] = {
                    RUNTIME_CLASS(CIntProperty),      RUNTIME_CLASS(CSimpleProperty),  RUNTIME_CLASS(CBoolProperty),
                    RUNTIME_CLASS(CBlockInfoProperty), RUNTIME_CLASS(CStringProperty),  RUNTIME_CLASS(CAdvancedProperty),
                    RUNTIME_CLASS(CIdVectorProperty), RUNTIME_CLASS(CTransVarProperty), RUNTIME_CLASS(CReqTraceProperty),
                    RUNTIME_CLASS(CProperty)};
                if (std::find(std::begin(kValueClasses), std::end(kValueClasses), cls) == std::end(kValueClasses))
                    return false;
            }
        }
    }
    return true;
}

// A reading as the archive gives it back: category, lexeme id and the forms
// without null entries; an attribute's empty alternatives list comes back as
// none.
CSyntForm* CopyReading(const CSyntForm* from) {
    auto* copy = new CSyntForm;
    copy->SetCategory(from->GetCategory());
    copy->SetLexemeId(from->GetLexemeId());
    auto& forms = copy->GetMorphForms();
    forms.reserve(from->GetMorphForms().size());
    for (const CMorphForm* f : from->GetMorphForms()) {
        if (!f) continue;
        auto* form = new CMorphForm;
        auto& attributes = form->GetAttributes();
        attributes.reserve(f->GetAttributes().size());
        for (const CMorphAttribute& a : f->GetAttributes()) {
            CMorphAttribute& copied = attributes.emplace_back(a.m_nKey, a.m_nValue);
            if (a.m_pAlternatives && !a.m_pAlternatives->empty())
                copied.m_pAlternatives = std::make_unique<std::vector<int>>(*a.m_pAlternatives);
        }
        forms.push_back(form);
    }
    return copy;
}

// Pairs of source node and copy, in pre-order of the source.
using NodePairs = std::vector<std::pair<const CParseTree*, CParseTree*>>;

void FillLinks(NodePairs& pairs, const std::vector<std::pair<const CProperty*, CProperty*>>& links);

// Copies a node's roles, text and readings (the current one among them) onto its copy.
void CopyOwnData(const CParseTree* from, CParseTree* copy) {
    copy->GetSyntRoles() = from->GetSyntRoles();
    copy->GetSemRoles() = from->GetSemRoles();
    copy->SetText(from->GetOwnText());
    const auto& readings = from->GetSyntFormsConst();
    auto& copyReadings = copy->GetSyntForms();
    copyReadings.reserve(readings.size());
    CSyntForm* current = nullptr;
    for (const CSyntForm* r : readings) {
        if (!r) continue;
        copyReadings.push_back(CopyReading(r));
        if (r == from->GetSyntForm()) current = copyReadings.back();
    }
    if (current) copy->SetSyntForm(current);
}

// Copies the node and its subtree without the link properties' targets (the
// link properties get their places in the lists; FillLinks sets them).
CParseTree* CopyNode(const CParseTree* from, NodePairs& pairs, std::vector<std::pair<const CProperty*, CProperty*>>& links) {
    auto* copy = new CParseTree;
    pairs.emplace_back(from, copy);
    CopyOwnData(from, copy);

    const auto& props = from->GetProperties();
    auto& copyProps = copy->GetProperties();
    if (!props.empty()) model_detail::CKeptVectors<CProperty*>::Take(copyProps);
    copyProps.reserve(props.size());
    for (const CProperty* p : props) {
        if (!p) {
            copyProps.push_back(nullptr);
            continue;
        }
        CProperty* c = CopyArchivedProperty(p);
        if (!c && p->GetRuntimeClass() == RUNTIME_CLASS(CEngReqProperty)) {
            auto* req = new CEngReqProperty;
            req->SetType(p->GetType());
            for (const CReqPattern* pattern : static_cast<const CEngReqProperty*>(p)->GetPatterns()) {
                if (!pattern) {
                    req->AppendPattern(nullptr);
                    continue;
                }
                // Frames are read-only once made: the copy shares the frame
                // (what a copy of the frame tree would hold).
                req->AppendPattern(pattern->CopySharingFrame());
            }
            c = req;
        } else if (!c) {
            // REF or IS-INDEXED (CanCopyDirectly let no other class through).
            if (p->GetRuntimeClass() == RUNTIME_CLASS(CRefProperty))
                c = new CRefProperty;
            else
                c = new CIndexedProperty;
            c->SetType(p->GetType());
            links.emplace_back(p, c);
        }
        copyProps.push_back(c);
    }

    auto& children = copy->GetChildren();
    children.reserve(from->GetChildren().size());
    for (const CParseTree* child : from->GetChildren()) {
        if (!child) continue;
        CParseTree* c = CopyNode(child, pairs, links);
        c->SetParent(copy);
        children.push_back(c);
    }
    return copy;
}

// Points the copied links at the copies of the nodes they name.
void FillLinks(NodePairs& pairs, const std::vector<std::pair<const CProperty*, CProperty*>>& links) {
    if (links.empty()) return;
    std::sort(pairs.begin(), pairs.end());
    auto copyOf = [&](const CParseTree* node) -> CParseTree* {
        if (!node) return nullptr;
        auto it = std::lower_bound(pairs.begin(), pairs.end(), node,
                                   [](const auto& pair, const CParseTree* n) { return pair.first < n; });
        return it != pairs.end() && it->first == node ? it->second : nullptr;
    };
    for (const auto& [from, to] : links) {
        if (from->GetRuntimeClass() == RUNTIME_CLASS(CRefProperty)) {
            static_cast<CRefProperty*>(to)->SetTarget(copyOf(static_cast<const CRefProperty*>(from)->GetTarget()));
        } else {
            auto& nodes = static_cast<CIndexedProperty*>(to)->GetNodes();
            for (const CParseTree* n : static_cast<const CIndexedProperty*>(from)->GetNodes()) nodes.push_back(copyOf(n));
        }
    }
}

// Steps of the archive copy after the links are detached: the root leaves its
// parent while it is written; the links are restored on both sides.
CParseTree* CopyThroughArchive(CParseTree* root, const OuterLinks& links) {
    CParseTree* parent = root->GetParent();
    root->SetParent(nullptr);
    CParseTree* copy = nullptr;
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.WriteObject(root);
            ar.Close();
        }
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load, 4096);
            ar >> copy;
            ar.Close();
        }
    } catch (...) {
        root->SetParent(parent);
        RestoreOuterLinks(root, links, false);
        throw;
    }
    root->SetParent(parent);

    RestoreOuterLinks(root, links, false);
    if (copy) {
        copy->SetParent(nullptr);
        RestoreOuterLinks(copy, links, true);
    }
    return copy;
}

}  // namespace

namespace {
CloneCheck g_cloneCheck = nullptr;
}  // namespace

void SetCloneCheck(CloneCheck check) { g_cloneCheck = check; }

namespace {

// CopyNode for a subtree without links, with CanCopyDirectly's tests made on
// the way; null (nothing left over) when a test fails. Null properties leave
// the source as Clone's detaching takes them out.
CParseTree* CopyValueNode(CParseTree* from) {
    const CSyntForm* current = from->GetSyntForm();
    const auto& readings = from->GetSyntFormsConst();
    if (current && std::find(readings.begin(), readings.end(), current) == readings.end()) return nullptr;
    for (const CParseTree* child : from->GetChildren())
        if (child && child->GetParentConst() != from) return nullptr;

    auto* copy = new CParseTree;
    std::vector<CProperty*>& props = from->GetProperties();
    if (std::find(props.begin(), props.end(), nullptr) != props.end())
        props.erase(std::remove(props.begin(), props.end(), nullptr), props.end());
    auto& copyProps = copy->GetProperties();
    if (!props.empty()) model_detail::CKeptVectors<CProperty*>::Take(copyProps);
    copyProps.reserve(props.size());
    for (const CProperty* p : props) {
        CProperty* c = p->GetType() == ID_REF_HANDLE || p->GetType() == ID_IS_INDEXED_HANDLE
                           ? nullptr
                           : CopyArchivedProperty(p);
        if (!c) {
            delete copy;
            return nullptr;
        }
        copyProps.push_back(c);
    }

    CopyOwnData(from, copy);

    auto& children = copy->GetChildren();
    children.reserve(from->GetChildren().size());
    for (CParseTree* child : from->GetChildren()) {
        if (!child) continue;
        CParseTree* c = CopyValueNode(child);
        if (!c) {
            delete copy;
            return nullptr;
        }
        c->SetParent(copy);
        children.push_back(c);
    }
    return copy;
}

}  // namespace

CParseTree* CParseTree::CloneValues() {
    CParseTree* copy = CopyValueNode(this);
    if (!copy) return Clone();
    if (g_cloneCheck) g_cloneCheck(this, copy);
    return copy;
}

CParseTree* CParseTree::Clone() {
    // Detaching the links changes no child list: the nodes serve the copy.
    std::vector<CParseTree*> nodes;
    CollectNodes(nodes);
    OuterLinks links;
    DetachOuterLinks(this, nodes, links);

    bool hasHandles = !links.referenced.empty() || !links.referring.empty();
    if (!CanCopyDirectly(this, nodes, hasHandles)) return CopyThroughArchive(this, links);

    NodePairs pairs;
    pairs.reserve(nodes.size());
    std::vector<std::pair<const CProperty*, CProperty*>> copiedLinks;
    CParseTree* copy = CopyNode(this, pairs, copiedLinks);
    FillLinks(pairs, copiedLinks);
    if (g_cloneCheck) g_cloneCheck(this, copy);
    // Without handles on either side there is nothing to restore.
    if (hasHandles) {
        RestoreOuterLinks(this, links, false);
        RestoreOuterLinks(copy, links, true);
    }
    return copy;
}

void CParseTree::MoveReferencesTo(CParseTree* other) {
    if (!other || other == this) return;

    // The nodes that refer to this one now refer to the other.
    if (CIndexedProperty* indexed = FindIndexedProperty(this)) {
        m_properties.erase(std::find(m_properties.begin(), m_properties.end(), indexed));
        ForgetRemoveMark();
        for (CParseTree* referrer : indexed->GetNodes()) {
            if (!referrer) continue;
            // The referrer's REF to this node (its first REF when none names it).
            CRefProperty* ref = nullptr;
            for (CProperty* p : referrer->GetProperties()) {
                auto* r = DYNAMIC_DOWNCAST(CRefProperty, p);
                if (r && p->GetType() == ID_REF && r->GetTarget() == this) {
                    ref = r;
                    break;
                }
            }
            if (!ref) ref = FindRefProperty(referrer);
            if (ref) ref->SetTarget(other);
        }
        other->AddProperty(indexed);
    }

    // This node's own reference becomes the other's.
    if (CRefProperty* ref = FindRefProperty(this)) {
        m_properties.erase(std::find(m_properties.begin(), m_properties.end(), ref));
        ForgetRemoveMark();
        if (CParseTree* target = ref->GetTarget())
            if (CIndexedProperty* ip = FindIndexedProperty(target)) ip->ReplaceNode(this, other);
        other->AddProperty(ref);
    }
}

void CParseTree::Dump(CString& text, int indent) {
    const CString pad(' ', indent);
    text += pad;
    text += "{";
    text += GetText();
    text += " ";
    text += GetCategoryName(GetSyntRole());
    text += " ";
    text += GetCategoryName(GetCategory());
    text += " ";
    if (m_pSyntForm) {
        for (const CMorphForm* f : m_pSyntForm->GetMorphForms()) {
            text += "\r\n";
            text += pad;
            for (const CMorphAttribute& a : f->GetAttributes()) {
                text += GetCategoryName(a.m_nKey & kLockMask);
                text += "=";
                text += GetCategoryName(a.m_nValue & kLockMask);
                text += " ";
            }
        }
    }
    if (m_children.empty()) {
        text += "}";
        return;
    }
    for (CParseTree* c : m_children) {
        if (!c) continue;
        text += "\r\n";
        c->Dump(text, indent + 2);
    }
    text += "\r\n";
    text += pad;
    text += "}";
}
