// Requirement patterns: building the slots of a frame, matching the sentence
// around a verb, costs, archive and text forms, and the clause searches.
#include "ReqPattern.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "Property.h"

#include <algorithm>
#include <unordered_set>

// Flattens a verb's frame tree into a row of slots around the verb and fills those slots from the
// constituents standing left and right of the verb in a sentence. The frame is reached through a
// pointer to const and may be shared, while the slot flags, the score and the current head node
// belong to each pattern, so matching with one leaves the others as they were. Storing ends the
// sharing: a pattern not marked as owning its frame clones it first. Loading builds a private
// frame and throws when the head or a slot lies outside its tree. The free functions at the end
// follow PRED and REF links to a clause's requirement property and its verb.
IMPLEMENT_SERIAL(CReqPattern, CObject, kSchema1)

namespace {

// False for a null node and for one without a current reading, so callers can pass whatever a tree
// walk gives them.
bool HasLexeme(const CParseTree* node, int lexemeId) {
    return node && node->GetSyntForm() && node->GetSyntForm()->GetLexemeId() == lexemeId;
}

// Whether the node's current reading is-a the category (false without one).
bool IsNodeA(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && IsCategoryA(node->GetSyntForm()->GetCategory(), category);
}

// Gives 0 when there is no node or no current reading.
int NodeCategory(const CParseTree* node) {
    return node && node->GetSyntForm() ? node->GetSyntForm()->GetCategory() : 0;
}

// Bits outside kLockMask are dropped before the lookup, so they have no effect on the name.
CString ValueName(int value) { return GetCategoryName(value & kLockMask); }

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* detail) {
    AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), detail);
}

}  // namespace

// The head and the slots point into this tree and go with it; nothing else in the frame is
// deleted.
CReqFrame::~CReqFrame() { delete tree; }

std::shared_ptr<const CReqFrame> CReqFrame::Make(int lexemeId, CParseTree* frameTree) {
    if (!frameTree) return nullptr;
    // The frame will delete this tree, so the former parent must let go of it first. The cleared
    // parent also makes frameTree the root at which the climb below stops.
    if (CParseTree* parent = frameTree->GetParent()) parent->RemoveChild(frameTree, false);
    frameTree->SetParent(nullptr);
    auto frame = std::make_shared<CReqFrame>();
    frame->tree = frameTree;

    std::vector<CParseTree*> nodes;
    frameTree->CollectNodes(nodes);
    auto head = std::find_if(nodes.begin(), nodes.end(), [&](CParseTree* n) { return HasLexeme(n, lexemeId); });
    // Such a frame still owns its tree, but head stays null and headSlot stays -1.
    if (head == nodes.end()) return frame;  // no head: no slots

    // The verb, then at every level up to the root the siblings around the
    // node reached: the constituents of the frame in surface order.
    frame->head = *head;
    std::vector<CParseTree*> slots{frame->head};
    // Each level wraps its siblings around what is already there. With root children [NP, VP] and
    // VP children [V, NP2], the row grows from {V} to {V, NP2} and then to {NP, V, NP2}. Ancestors
    // of the head, here VP, never become slots themselves.
    for (CParseTree* x = frame->head; x->GetParent(); x = x->GetParent()) {
        const std::vector<CParseTree*>& siblings = x->GetParent()->GetChildren();
        auto at = std::find(siblings.begin(), siblings.end(), x);
        if (at == siblings.end()) break;  // not a child of its parent: stop at this level
        slots.insert(slots.begin(), siblings.begin(), at);
        slots.insert(slots.end(), at + 1, siblings.end());
    }
    frame->slots = std::move(slots);
    // The search cannot fail, because the head itself is in the row. In the row {NP, V, NP2} it
    // gives headSlot 1.
    auto first = std::find_if(frame->slots.begin(), frame->slots.end(), [&](CParseTree* n) { return HasLexeme(n, lexemeId); });
    frame->headSlot = static_cast<int>(first - frame->slots.begin());
    return frame;
}

CReqPattern::CReqPattern(int lexemeId, CParseTree* frameTree, int entryIndex)
    : CReqPattern(lexemeId, CReqFrame::Make(lexemeId, frameTree), entryIndex) {
    // The delegated constructor cleared the mark. The frame was made just now for this pattern
    // alone, so storing need not clone it.
    m_bOwnFrame = true;
}

CReqPattern::CReqPattern(int lexemeId, std::shared_ptr<const CReqFrame> frame, int entryIndex)
    : m_pFrame(std::move(frame)), m_bOwnFrame(false), m_nLexemeId(lexemeId), m_nEntryIndex(entryIndex) {
    // Without a frame the head stays null and there are no flags, so slot queries read false and
    // MatchHead fails.
    if (!m_pFrame) return;
    m_pHeadNode = m_pFrame->head;
    m_slotFilled.assign(m_pFrame->slots.size(), 0);
}

CReqPattern::~CReqPattern() = default;

const std::vector<CParseTree*>& CReqPattern::NoSlots() {
    // One static empty list lets GetSlots return a reference even when the pattern has no frame.
    static const std::vector<CParseTree*> none;
    return none;
}

// ---- slots -------------------------------------------------------------------

bool CReqPattern::IsSlotFilled(int i) const {
    // Only the value 1 counts as filled; any other number read from an archive reads as free.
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
    const std::vector<CParseTree*>& slots = GetSlots();
    const int slotCount = static_cast<int>(slots.size());
    const int headSlot = GetHeadSlot();
    // The index is valid only because MatchContext has checked the position. Adjuncts are judged
    // against this sentence verb, not against the pattern's head node as in GetAdjunctCost.
    CParseTree* verb = constituents[static_cast<size_t>(position)];
    for (; i >= 0 && i < count; i += step) {
        CParseTree* c = constituents[static_cast<size_t>(i)];
        // The search starts again beside the head for each constituent and moves outward past
        // filled slots. With four slots and headSlot 1, the first match on the right takes slot 2
        // and the next slot 3; after that j reaches 4 and only an adjunct can still pass.
        int j = headSlot + step;
        while (j >= 0 && j < slotCount && IsSlotFilled(j)) j += step;
        if (c && j >= 0 && j < slotCount) {
            CParseTree* slot = slots[static_cast<size_t>(j)];
            // Only the nearest free slot is tried. A constituent that does not fit it is never
            // offered a farther one; it must pass as an adjunct or the side fails.
            if (slot && c->HasSyntRolesOf(slot) && c->MatchesPatternTree(slot, false)) {
                SetSlotFilled(j);
                filledNow.push_back(j);
                // Adds 100 while no adjunct has been passed and 70 afterwards. From a score of 0,
                // a filled slot, an adjunct and another filled slot give 100 - 1 + 70 = 169. The
                // mark belongs to the pattern, so an adjunct on the left also affects the right
                // side.
                m_nScore += GetMatchCost(m_bAdjunctSeen, false);
                continue;
            }
        }
        if (c && IsAdjunctOf(c, verb)) {
            m_bAdjunctSeen = true;
            m_nScore -= 1;
            continue;
        }
        // A null constituent ends here too, since it can neither fill a slot nor be an adjunct.
        return false;
    }
    // Slots left free do not matter here: success means that each constituent found a place, not
    // that the frame is complete.
    return true;
}

bool CReqPattern::MatchContext(int position, const std::vector<CParseTree*>& constituents) {
    if (position < 0 || position >= static_cast<int>(constituents.size())) return false;
    std::vector<int> filledNow;
    // The left side runs first, walking outward from the verb, and the right side is tried only if
    // the left succeeds.
    if (!FillSide(constituents, position, position - 1, -1, filledNow) ||
        !FillSide(constituents, position, position + 1, +1, filledNow)) {
        // filledNow lists just the slots taken by this call, so flags set earlier stay set.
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
        // Each reading is made current for the recursive call, which then goes on to the category
        // tests below. The loop stops at the first reading that qualifies, and null entries are
        // skipped.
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
    // The order of these tests matters. A DUMMY role passes beside any head. A PP head is settled
    // next and takes only adverbs, so a MOD role does not help there. Beside other heads MOD is
    // enough unless the node is a PART, which must still pass the category lists below.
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

// Uses the pattern's current head node, so the answer can change after MoveHeadUp.
int CReqPattern::GetAdjunctCost(CParseTree* node) const { return IsAdjunctOf(node, m_pHeadNode) ? 1 : 1000; }

bool CReqPattern::MatchHead(CParseTree* node) {
    if (!node || !m_pHeadNode) return false;
    if (!node->MatchesPattern(m_pHeadNode, false)) return false;
    // Matching below the root of the frame costs heavily: a score of 170 becomes -9830. Once
    // MoveHeadUp has reached the root, a match costs nothing. The deduction is made again on every
    // successful call.
    if (m_pHeadNode->GetParent()) m_nScore -= 10000;
    return true;
}

CParseTree* CReqPattern::MoveHeadUp() {
    if (!m_pHeadNode || !m_pHeadNode->GetParent()) return nullptr;
    // Only this pattern's head node climbs; the head and the slots of the frame, which others may
    // share, stay as they are.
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
    // The new frame takes ownership of frameCopy, and the copy keeps its default mark as owner.
    // With neither a frame nor a tree given, the copy has no frame.
    if (frameCopy || m_pFrame) {
        auto frame = std::make_shared<CReqFrame>();
        frame->tree = frameCopy;
        frame->head = m_pFrame ? copyOf(m_pFrame->head) : nullptr;
        if (m_pFrame) {
            frame->slots.reserve(m_pFrame->slots.size());
            for (const CParseTree* slot : m_pFrame->slots) frame->slots.push_back(copyOf(slot));
            frame->headSlot = m_pFrame->headSlot;
        }
        copy->m_pFrame = std::move(frame);
    }
    // copyOf is called even when the head node is null, so it must accept null. For other nodes it
    // has to return nodes of frameCopy, or the copy would point outside the tree it owns.
    copy->m_pHeadNode = copyOf(m_pHeadNode);
    copy->m_slotFilled = m_slotFilled;
    copy->m_nScore = m_nScore;
    copy->m_bAdjunctSeen = m_bAdjunctSeen;
    return copy;
}

CReqPattern* CReqPattern::CopySharingFrame() const {
    auto* copy = new CReqPattern;
    copy->m_nEntryIndex = m_nEntryIndex;
    copy->m_nLexemeId = m_nLexemeId;
    copy->m_pFrame = m_pFrame;
    // Marks the copy as a sharer, so storing it clones the frame first. The mark of this pattern
    // is left unchanged.
    copy->m_bOwnFrame = false;
    copy->m_pHeadNode = m_pHeadNode;
    copy->m_slotFilled = m_slotFilled;
    copy->m_nScore = m_nScore;
    copy->m_bAdjunctSeen = m_bAdjunctSeen;
    return copy;
}

void CReqPattern::UnshareFrame() {
    // Set before the early return, so a pattern without a tree is also settled and later stores
    // skip this step.
    m_bOwnFrame = true;
    if (!m_pFrame || !m_pFrame->tree) return;
    // The copy is the frame tree's archive round trip (what storing and
    // loading the pattern made of it before); it has the frame's shape: its
    // nodes stand in the same order.
    std::vector<CParseTree*> from, to;
    m_pFrame->tree->CollectNodes(from);
    // The inner block closes the storing archive before the bytes are taken, so that they are
    // complete when read back.
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        ar.WriteObject(m_pFrame->tree);
        ar.Close();
    }
    const std::vector<BYTE> bytes = stored.Detach();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CParseTree* tree = ar.ReadOwned<CParseTree>();
    if (tree) tree->CollectNodes(to);
    // Maps a node by its position: the third node collected from the old tree becomes the third of
    // the new one. Null, an unknown node or a position beyond the new list gives null.
    auto copyOf = [&](const CParseTree* node) -> CParseTree* {
        if (!node) return nullptr;
        auto at = std::find(from.begin(), from.end(), node);
        const auto index = static_cast<size_t>(at - from.begin());
        return at != from.end() && index < to.size() ? to[index] : nullptr;
    };
    auto frame = std::make_shared<CReqFrame>();
    frame->tree = tree;
    frame->head = copyOf(m_pFrame->head);
    frame->slots.reserve(m_pFrame->slots.size());
    for (const CParseTree* slot : m_pFrame->slots) frame->slots.push_back(copyOf(slot));
    frame->headSlot = m_pFrame->headSlot;
    // The head node must be moved before the old frame is let go. If this was its last holder, the
    // old tree is deleted and the pointer would dangle.
    m_pHeadNode = copyOf(m_pHeadNode);
    m_pFrame = std::move(frame);
}

void CReqPattern::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // This replaces the frame, so it has to come before the slots are fetched by reference and
        // before any pointer is written.
        if (!m_bOwnFrame) UnshareFrame();
        const std::vector<CParseTree*>& slots = GetSlots();
        ar << m_nEntryIndex << m_nLexemeId;
        // The tree goes first, so that the head and slot objects written after it are read back as
        // nodes of that same tree, which loading insists on.
        ar.WriteObject(GetFrameTree());
        ar.WriteObject(m_pHeadNode);
        ar << static_cast<int>(slots.size());
        for (CParseTree* slot : slots) ar.WriteObject(slot);
        ar << static_cast<int>(m_slotFilled.size());
        for (int flag : m_slotFilled) ar << flag;
        ar << m_nScore << static_cast<BYTE>(m_bAdjunctSeen ? 1 : 0) << GetHeadSlot();
        return;
    }

    ar >> m_nEntryIndex >> m_nLexemeId;
    auto* read = ar.ReadOwned<CParseTree>();
    // The frame tree is owned: a root that belongs to another tree is damage.
    if (read && read->GetParent()) ThrowDamaged(ar, "frame tree has a parent");
    // The frame read is this pattern's own, filled in as it is read.
    auto frame = std::make_shared<CReqFrame>();
    frame->tree = read;
    // Should the archive give back the tree the pattern holds already, the
    // new frame alone owns it.
    if (m_pFrame && m_pFrame->tree == read) const_cast<CReqFrame*>(m_pFrame.get())->tree = nullptr;
    // Installed before the remaining checks, so the tree is already owned if one of them throws.
    // The local pointer stays non-const so that the frame can still be filled.
    m_pFrame = frame;
    m_bOwnFrame = true;
    // The previous head may have been deleted with the old frame; clearing it keeps a throw below
    // from leaving a stale pointer.
    m_pHeadNode = nullptr;
    // With no tree this is false for every node, so a null tree is accepted only with a null head
    // and no slots.
    auto inFrame = [&](const CParseTree* node) { return read && read->Contains(node); };

    auto* head = static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree)));
    if (head && !inFrame(head)) ThrowDamaged(ar, "head node outside the frame tree");
    m_pHeadNode = head;
    frame->head = head;

    UINT slotCount = ar.ReadCount(2);
    frame->slots.reserve(slotCount);
    for (UINT i = 0; i < slotCount; ++i) {
        auto* slot = static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree)));
        if (!slot || !inFrame(slot)) ThrowDamaged(ar, "slot outside the frame tree");
        frame->slots.push_back(slot);
    }
    UINT flagCount = ar.ReadCount(4);
    // Flags and slots are used with the same index, so their counts must agree.
    if (flagCount != slotCount) ThrowDamaged(ar, "slot flags do not match the slots");
    m_slotFilled.assign(flagCount, 0);
    for (UINT i = 0; i < flagCount; ++i) ar >> m_slotFilled[i];
    BYTE adjunct = 0;
    int headSlot = -1;
    ar >> m_nScore >> adjunct >> headSlot;
    frame->headSlot = headSlot;
    m_bAdjunctSeen = adjunct != 0;
    // Matching counts outward from the head slot, so it must lie within the row. A pattern without
    // slots is exempt, as its head slot is normally -1.
    if (!frame->slots.empty() && (headSlot < 0 || headSlot >= static_cast<int>(frame->slots.size())))
        ThrowDamaged(ar, "head slot outside the slots");
}

CString CReqPattern::Describe() const {
    CString text;
    const std::vector<CParseTree*>& slots = GetSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const CParseTree* slot = slots[i];
        if (i) text += "; ";
        // A null slot still leaves its separator, so positions in the text keep matching slot
        // indexes.
        if (!slot) continue;
        const std::vector<int>& roles = slot->GetSyntRoles();
        for (size_t r = 0; r < roles.size(); ++r) {
            if (r) text += " ";
            text += GetCategoryName(roles[r]);
        }
        text += "(";
        text += GetCategoryName(NodeCategory(slot));
        const CSyntForm* reading = slot->GetSyntForm();
        // Lexeme id 0 is taken as no lexeme and is not printed.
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
                    // Alternatives are joined with slashes, as in KEY=A/B; an attribute without
                    // them prints its single value.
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
    // The chain is a few nodes long: the first ones seen are kept in place,
    // any further ones in a set.
    constexpr size_t kNear = 16;
    // Left uninitialised; only the first nearCount entries are ever read.
    const CParseTree* near[kNear];
    size_t nearCount = 0;
    std::unordered_set<const CParseTree*> far;
    auto firstVisit = [&](const CParseTree* n) {
        if (std::find(near, near + nearCount, n) != near + nearCount) return false;
        if (nearCount < kNear) {
            near[nearCount++] = n;
            return true;
        }
        // Reached from the 17th distinct node on; insert reports false for a node already in the
        // set.
        return far.insert(n).second;
    };
    CParseTree* x = node;
    while (x) {
        if (!firstVisit(x)) return nullptr;
        // A node without a current reading may be passed through, but one read as neither verb nor
        // clause ends the search.
        if (x->GetSyntForm() && !IsNodeA(x, ID_VERB) && !IsNodeA(x, ID_SNT)) return nullptr;
        // A PRED child takes precedence, so a REF is followed only from a node without one, and
        // the requirement property is looked up only where both are lacking.
        if (CParseTree* pred = x->FindChildByRole(ID_PRED)) {
            x = pred;
            continue;
        }
        if (CRefProperty* ref = FindRefProperty(x)) {
            x = ref->GetTarget();
            continue;  // no target: none
        }
        // Gives null both when the property is absent and when it is of another class.
        return DYNAMIC_DOWNCAST(CEngReqProperty, x->FindProperty(ID_REQ_DATA));
    }
    return nullptr;
}

CParseTree* FindHeadVerb(CParseTree* node) {
    if (!node) return nullptr;
    CParseTree* x = node;
    if (!x->GetSyntForm()) return x;
    // A verb climbs while it is itself the PRED of another verb. In a clause whose PRED is V1,
    // with V2 as the PRED of V1, starting from V2 gives V1, the same verb that the descent from
    // the clause reaches.
    if (IsNodeA(x, ID_VERB)) {
        while (x->HasSyntRole(ID_PRED) && x->GetParent() && IsNodeA(x->GetParent(), ID_VERB)) x = x->GetParent();
        return x;
    }
    // PRED children that are not verbs are passed through; a chain that ends without a verb gives
    // null.
    for (;;) {
        x = x->FindChildByRole(ID_PRED);
        if (!x) return nullptr;
        if (IsNodeA(x, ID_VERB)) return x;
    }
}
