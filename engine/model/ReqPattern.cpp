// Requirement patterns: building the slots of a frame, matching the sentence
// around a verb, costs, archive and text forms, and the clause searches.
#include "ReqPattern.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "Property.h"

#include <algorithm>
#include <unordered_set>

IMPLEMENT_SERIAL(CReqPattern, CObject, kSchema1)

namespace {

bool HasLexeme(const CParseTree* node, int lexemeId) {
    return node && node->GetSyntForm() && node->GetSyntForm()->GetLexemeId() == lexemeId;
}

// Whether the node's current reading is-a the category (false without one).
bool IsNodeA(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && IsCategoryA(node->GetSyntForm()->GetCategory(), category);
}

int NodeCategory(const CParseTree* node) {
    return node && node->GetSyntForm() ? node->GetSyntForm()->GetCategory() : 0;
}

CString ValueName(int value) { return GetCategoryName(value & kLockMask); }

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* detail) {
    AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), detail);
}

}  // namespace

CReqPattern::CReqPattern(int lexemeId, CParseTree* frameTree, int entryIndex)
    : m_nLexemeId(lexemeId), m_nEntryIndex(entryIndex) {
    if (!frameTree) return;
    if (CParseTree* parent = frameTree->GetParent()) parent->RemoveChild(frameTree, false);
    frameTree->SetParent(nullptr);
    m_pFrameTree = frameTree;

    std::vector<CParseTree*> nodes;
    frameTree->CollectNodes(nodes);
    auto head = std::find_if(nodes.begin(), nodes.end(), [&](CParseTree* n) { return HasLexeme(n, lexemeId); });
    if (head == nodes.end()) return;  // no head: no slots

    // The verb, then at every level up to the root the siblings around the
    // node reached: the constituents of the frame in surface order.
    m_pHeadNode = *head;
    m_bAdjunctSeen = false;
    std::vector<CParseTree*> slots{m_pHeadNode};
    for (CParseTree* x = m_pHeadNode; x->GetParent(); x = x->GetParent()) {
        const std::vector<CParseTree*>& siblings = x->GetParent()->GetChildren();
        auto at = std::find(siblings.begin(), siblings.end(), x);
        if (at == siblings.end()) break;  // not a child of its parent: stop at this level
        slots.insert(slots.begin(), siblings.begin(), at);
        slots.insert(slots.end(), at + 1, siblings.end());
    }
    m_slots = std::move(slots);
    auto first = std::find_if(m_slots.begin(), m_slots.end(), [&](CParseTree* n) { return HasLexeme(n, lexemeId); });
    m_nHeadSlot = static_cast<int>(first - m_slots.begin());
    m_nScore = 0;
    m_slotFilled.assign(m_slots.size(), 0);
}

CReqPattern::~CReqPattern() { delete m_pFrameTree; }

// ---- slots -------------------------------------------------------------------

bool CReqPattern::IsSlotFilled(int i) const {
    return i >= 0 && i < static_cast<int>(m_slotFilled.size()) && m_slotFilled[static_cast<size_t>(i)] == 1;
}

void CReqPattern::SetSlotFilled(int i) {
    if (i >= 0 && i < static_cast<int>(m_slotFilled.size())) m_slotFilled[static_cast<size_t>(i)] = 1;
}

void CReqPattern::ClearSlotFilled(int i) {
    if (i >= 0 && i < static_cast<int>(m_slotFilled.size())) m_slotFilled[static_cast<size_t>(i)] = 0;
}

// ---- matching ----------------------------------------------------------------

// One side of MatchContext: constituents from i onward in direction step,
// each into the nearest free slot on that side of the head or skipped as an
// adjunct.
bool CReqPattern::FillSide(const std::vector<CParseTree*>& constituents, int position, int i, int step,
                           std::vector<int>& filledNow) {
    const int count = static_cast<int>(constituents.size());
    const int slotCount = static_cast<int>(m_slots.size());
    CParseTree* verb = constituents[static_cast<size_t>(position)];
    for (; i >= 0 && i < count; i += step) {
        CParseTree* c = constituents[static_cast<size_t>(i)];
        int j = m_nHeadSlot + step;
        while (j >= 0 && j < slotCount && IsSlotFilled(j)) j += step;
        if (c && j >= 0 && j < slotCount) {
            CParseTree* slot = m_slots[static_cast<size_t>(j)];
            if (slot && c->HasSyntRolesOf(slot) && c->MatchesPatternTree(slot, false)) {
                SetSlotFilled(j);
                filledNow.push_back(j);
                m_nScore += GetMatchCost(m_bAdjunctSeen, false);
                continue;
            }
        }
        if (c && IsAdjunctOf(c, verb)) {
            m_bAdjunctSeen = true;
            m_nScore -= 1;
            continue;
        }
        return false;
    }
    return true;
}

bool CReqPattern::MatchContext(int position, std::vector<CParseTree*> constituents) {
    if (position < 0 || position >= static_cast<int>(constituents.size())) return false;
    std::vector<int> filledNow;
    if (!FillSide(constituents, position, position - 1, -1, filledNow) ||
        !FillSide(constituents, position, position + 1, +1, filledNow)) {
        for (int j : filledNow) ClearSlotFilled(j);
        return false;
    }
    return true;
}

bool CReqPattern::IsAdjunctOf(CParseTree* node, CParseTree* head) {
    if (!node) return false;
    if (!node->GetSyntForm()) {
        // Try every reading; the node is left without a current reading.
        const std::vector<CSyntForm*> readings = node->GetSyntForms();
        bool result = false;
        for (CSyntForm* reading : readings) {
            if (!reading) continue;
            node->SetSyntForm(reading);
            result = IsAdjunctOf(node, head);
            if (result) break;
        }
        node->SetSyntForm(nullptr);
        return result;
    }
    const int a = NodeCategory(node);
    const int b = NodeCategory(head);
    if (node->HasSyntRole(ID_DUMMY)) return true;
    if (IsCategoryA(b, ID_PP)) return IsCategoryA(a, ID_ADV);
    if (node->HasSyntRole(ID_MOD) && !IsCategoryA(a, ID_PART)) return true;
    if (IsCategoryA(b, ID_VERB) || IsCategoryA(b, ID_SNT))
        return IsCategoryA(a, ID_PP) || IsCategoryA(a, ID_ADV) || IsCategoryA(a, ID_DELIM);
    if (IsCategoryA(b, ID_NOUN))
        return IsCategoryA(a, ID_PP) || IsCategoryA(a, ID_ADJ) || IsCategoryA(a, ID_DELIM) ||
               IsCategoryA(a, ID_DET) || IsCategoryA(a, ID_SNT);
    return false;
}

int CReqPattern::GetMatchCost(bool matched, bool exact) {
    if (!matched) return 100;
    return exact ? 30 : 70;
}

int CReqPattern::GetAdjunctCost(CParseTree* node) const { return IsAdjunctOf(node, m_pHeadNode) ? 1 : 1000; }

bool CReqPattern::MatchHead(CParseTree* node) {
    if (!node || !m_pHeadNode) return false;
    if (!node->MatchesPattern(m_pHeadNode, false)) return false;
    if (m_pHeadNode->GetParent()) m_nScore -= 10000;
    return true;
}

CParseTree* CReqPattern::MoveHeadUp() {
    if (!m_pHeadNode || !m_pHeadNode->GetParent()) return nullptr;
    m_pHeadNode = m_pHeadNode->GetParent();
    return m_pHeadNode;
}

CParseTree* CReqPattern::GetHeadParent() const { return m_pHeadNode ? m_pHeadNode->GetParent() : nullptr; }

int CReqPattern::GetWordCategory(int category) {
    switch (category) {
    case ID_VP: return ID_VERB;
    case ID_NP: return ID_NOUN;
    case ID_AP: return ID_ADV;
    default: return category;
    }
}

bool CReqPattern::ContainsId(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// ---- archive and text ----------------------------------------------------------

CReqPattern* CReqPattern::CopyOnto(CParseTree* frameCopy,
                                   const std::function<CParseTree*(const CParseTree*)>& copyOf) const {
    auto* copy = new CReqPattern;
    copy->m_nEntryIndex = m_nEntryIndex;
    copy->m_nLexemeId = m_nLexemeId;
    copy->m_pFrameTree = frameCopy;
    copy->m_pHeadNode = copyOf(m_pHeadNode);
    copy->m_slots.reserve(m_slots.size());
    for (const CParseTree* slot : m_slots) copy->m_slots.push_back(copyOf(slot));
    copy->m_slotFilled = m_slotFilled;
    copy->m_nScore = m_nScore;
    copy->m_bAdjunctSeen = m_bAdjunctSeen;
    copy->m_nHeadSlot = m_nHeadSlot;
    return copy;
}

void CReqPattern::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nEntryIndex << m_nLexemeId;
        ar.WriteObject(m_pFrameTree);
        ar.WriteObject(m_pHeadNode);
        ar << static_cast<int>(m_slots.size());
        for (CParseTree* slot : m_slots) ar.WriteObject(slot);
        ar << static_cast<int>(m_slotFilled.size());
        for (int flag : m_slotFilled) ar << flag;
        ar << m_nScore << static_cast<BYTE>(m_bAdjunctSeen ? 1 : 0) << m_nHeadSlot;
        return;
    }

    ar >> m_nEntryIndex >> m_nLexemeId;
    auto* frame = ar.ReadOwned<CParseTree>();
    // The frame tree is owned: a root that belongs to another tree is damage.
    if (frame && frame->GetParent()) ThrowDamaged(ar, "frame tree has a parent");
    if (frame != m_pFrameTree) {
        delete m_pFrameTree;
        m_pFrameTree = frame;
    }
    auto inFrame = [&](const CParseTree* node) { return m_pFrameTree && m_pFrameTree->Contains(node); };

    auto* head = static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree)));
    if (head && !inFrame(head)) ThrowDamaged(ar, "head node outside the frame tree");
    m_pHeadNode = head;

    m_slots.clear();
    UINT slotCount = ar.ReadCount(2);
    m_slots.reserve(slotCount);
    for (UINT i = 0; i < slotCount; ++i) {
        auto* slot = static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree)));
        if (!slot || !inFrame(slot)) ThrowDamaged(ar, "slot outside the frame tree");
        m_slots.push_back(slot);
    }
    UINT flagCount = ar.ReadCount(4);
    if (flagCount != slotCount) ThrowDamaged(ar, "slot flags do not match the slots");
    m_slotFilled.assign(flagCount, 0);
    for (UINT i = 0; i < flagCount; ++i) ar >> m_slotFilled[i];
    BYTE adjunct = 0;
    ar >> m_nScore >> adjunct >> m_nHeadSlot;
    m_bAdjunctSeen = adjunct != 0;
    if (!m_slots.empty() && (m_nHeadSlot < 0 || m_nHeadSlot >= static_cast<int>(m_slots.size())))
        ThrowDamaged(ar, "head slot outside the slots");
}

CString CReqPattern::Describe() const {
    CString text;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const CParseTree* slot = m_slots[i];
        if (i) text += "; ";
        if (!slot) continue;
        const std::vector<int>& roles = slot->GetSyntRoles();
        for (size_t r = 0; r < roles.size(); ++r) {
            if (r) text += " ";
            text += GetCategoryName(roles[r]);
        }
        text += "(";
        text += GetCategoryName(NodeCategory(slot));
        const CSyntForm* reading = slot->GetSyntForm();
        if (reading && reading->GetLexemeId() != 0) text += " " + GetCategoryName(reading->GetLexemeId());
        if (reading) {
            for (const CMorphForm* form : reading->GetMorphForms()) {
                if (!form) continue;
                text += "(";
                bool firstAttr = true;
                for (const CMorphAttribute& attr : form->GetAttributes()) {
                    if (!firstAttr) text += " ";
                    firstAttr = false;
                    text += GetCategoryName(attr.GetKey()) + "=";
                    if (const std::vector<int>* alts = attr.GetAlternatives()) {
                        for (size_t k = 0; k < alts->size(); ++k) {
                            if (k) text += "/";
                            text += ValueName((*alts)[k]);
                        }
                    } else {
                        text += ValueName(attr.GetValue());
                    }
                }
                text += ")";
            }
        }
        text += ")";
        if (IsSlotFilled(static_cast<int>(i))) text += "[REDUCED]";
    }
    return text;
}

// ---- clause searches -------------------------------------------------------------

CEngReqProperty* FindEngReqProperty(CParseTree* node) {
    // REF targets may lead back to a node already seen; such a cycle ends
    // the search.
    std::unordered_set<const CParseTree*> seen;
    CParseTree* x = node;
    while (x) {
        if (!seen.insert(x).second) return nullptr;
        if (x->GetSyntForm() && !IsNodeA(x, ID_VERB) && !IsNodeA(x, ID_SNT)) return nullptr;
        if (CParseTree* pred = x->FindChildByRole(ID_PRED)) {
            x = pred;
            continue;
        }
        if (CRefProperty* ref = FindRefProperty(x)) {
            x = ref->GetTarget();
            continue;  // no target: none
        }
        return DYNAMIC_DOWNCAST(CEngReqProperty, x->FindProperty(ID_REQ_DATA));
    }
    return nullptr;
}

CParseTree* FindHeadVerb(CParseTree* node) {
    if (!node) return nullptr;
    CParseTree* x = node;
    if (!x->GetSyntForm()) return x;
    if (IsNodeA(x, ID_VERB)) {
        while (x->HasSyntRole(ID_PRED) && x->GetParent() && IsNodeA(x->GetParent(), ID_VERB)) x = x->GetParent();
        return x;
    }
    for (;;) {
        x = x->FindChildByRole(ID_PRED);
        if (!x) return nullptr;
        if (IsNodeA(x, ID_VERB)) return x;
    }
}
