// Deep copy of parse trees through a memory archive (keeping cross-references
// to nodes outside the copied subtree), hand-over of references, and the dump.
#include "ParseTree.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "Property.h"

#include <algorithm>

namespace {

// Outer nodes the subtree's links name while it is copied; handle values
// are positions in these lists.
struct OuterLinks {
    std::vector<CParseTree*> referenced;  // targets of REFs leaving the subtree
    std::vector<CParseTree*> referring;   // outer nodes listed in IS-INDEXED
};

// Replaces the links that leave the subtree by handle properties, so that
// archiving the subtree neither pulls in nor loses the outer nodes.
void DetachOuterLinks(CParseTree* root, OuterLinks& links) {
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    for (CParseTree* node : nodes) {
        auto& props = node->GetProperties();
        props.erase(std::remove(props.begin(), props.end(), nullptr), props.end());
        std::vector<CProperty*> handles;
        for (size_t i = 0; i < props.size();) {
            CProperty* p = props[i];
            if (auto* ref = DYNAMIC_DOWNCAST(CRefProperty, p); ref && p->GetType() == ID_REF) {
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
            } else if (auto* indexed = DYNAMIC_DOWNCAST(CIndexedProperty, p); indexed && p->GetType() == ID_IS_INDEXED) {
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

}  // namespace

CParseTree* CParseTree::Clone() {
    OuterLinks links;
    DetachOuterLinks(this, links);

    CParseTree* parent = m_pParent;
    m_pParent = nullptr;
    CParseTree* copy = nullptr;
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.WriteObject(this);
            ar.Close();
        }
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load, 4096);
            ar >> copy;
            ar.Close();
        }
    } catch (...) {
        m_pParent = parent;
        RestoreOuterLinks(this, links, false);
        throw;
    }
    m_pParent = parent;

    RestoreOuterLinks(this, links, false);
    if (copy) {
        copy->m_pParent = nullptr;
        RestoreOuterLinks(copy, links, true);
    }
    return copy;
}

void CParseTree::MoveReferencesTo(CParseTree* other) {
    if (!other || other == this) return;

    // The nodes that refer to this one now refer to the other.
    if (CIndexedProperty* indexed = FindIndexedProperty(this)) {
        m_properties.erase(std::find(m_properties.begin(), m_properties.end(), indexed));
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
