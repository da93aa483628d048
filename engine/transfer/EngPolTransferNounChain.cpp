// Capitalised noun chains: split an English NP chain where the
// capitalisation of its head words changes, and rebuild it in Polish order.
#include "EngPolTransfer.h"

#include "EngPolTransferNounTools.h"
#include "EngineUtils.h"
#include "Property.h"

using namespace engpol_noun;
using PT = ParseTreeTools;

namespace {

CParseTree* NpChild(CParseTree* node, int role) { return PT::FindChild(node, ID_NP, role); }

bool HasProperty(CParseTree* node, int type) { return node && node->FindProperty(type) != nullptr; }

// The first live leaf when it is a name.
CParseTree* LeadingName(CParseTree* node) {
    CParseTree* leaf = PT::FindFirstLeaf(node);
    return leaf && !PT::IsRemoved(leaf) && leaf->IsCategoryA(ID_PN) ? leaf : nullptr;
}

// The head word of one level of the chain, none when it cannot be told.
CParseTree* LevelHeadWord(CParseTree* level, CParseTree* np) {
    // A level below np that is marked as a phrase tree counts as one unit, so its children are not
    // examined; np itself is exempt and is judged by its children.
    if (level != np && HasProperty(level, ID_PHRASE_TREE) && !HasProperty(level, ID_SOURCE_GAP_PHRASE))
        return PT::FindHeadLeaf(level);
    const int live = PT::CountLiveChildren(level);
    CParseTree* mod = NpChild(level, ID_MOD);
    CParseTree* head = NpChild(level, ID_PRED);
    // Only a modifier standing directly before its head fits here; any other two-child shape ends
    // in null, which makes the split give up.
    if (live == 2 && mod && head && mod->GetIndexInParent() + 1 == head->GetIndexInParent()) {
        if (HasProperty(head, ID_PHRASE_TREE))
            return PT::FindHeadLeaf(head);
        if (CParseTree* noun = PT::FindChild(head, ID_NOUN0, ID_PRED))
            return noun;
        if (CParseTree* name = PT::FindChild(head, ID_PN, ID_PRED))
            return name;
        return LeadingName(head);
    }
    if (live == 1 && (PT::FindChild(level, ID_NOUN0, ID_PRED) || PT::FindChild(level, ID_PN, ID_PRED)))
        return PT::FindChildWithRole(level, ID_PRED);
    return nullptr;
}

bool IsCapitalised(CParseTree* word) {
    if (HasProperty(word, ID_MARKED_CAPITALIZATION) || HasProperty(word, ID_ALL_CAPITALIZED) ||
        word->GetCategory() == ID_PN)
        return true;
    const CString& text = word->GetOwnText();
    return !text.IsEmpty() && IsUpperChar(text[0]);
}

}  // namespace

// Walks down the MOD noun phrases from np and records the level where each run of equal
// capitalisation starts. On success `second` is the lower-case run, with `first` and `third` the
// capitalised runs above and below it. On false the three outputs are left unset, but role swaps
// already made stay in the tree.
bool CEngPolTransfer::SplitNounChainByCapitalization(CParseTree* np, CParseTree*& first, CParseTree*& second,
                                                     CParseTree*& third) {
    if (!np)
        return false;
    CParseTree* slots[3] = {np, nullptr, nullptr};
    int flips = 0;
    // Starting from true makes slot 0 stand for a capitalised run: heads read from np down as
    // upper, lower, upper give flips 1 and 2 and fill all three slots.
    bool previous = true;
    for (CParseTree* level = np; level; level = NpChild(level, ID_MOD)) {
        // A name placed after its head noun becomes the head.
        CParseTree* mod = NpChild(level, ID_MOD);
        CParseTree* head = NpChild(level, ID_PRED);
        if (PT::CountLiveChildren(level) == 2 && mod && head &&
            mod->GetIndexInParent() == head->GetIndexInParent() + 1 &&
            (PT::FindChild(mod, ID_PN, ID_PRED) || LeadingName(mod))) {
            // This must precede both the head lookup and the step to the next level, since each
            // goes by these roles.
            mod->SetSyntRole(ID_PRED);
            head->SetSyntRole(ID_MOD);
        }
        CParseTree* word = LevelHeadWord(level, np);
        if (!word)
            return false;
        const bool capitalised = IsCapitalised(word);
        if (capitalised != previous) {
            // A third change would index past the three slots, so deeper levels simply stay inside
            // the last run.
            if (++flips > 2)
                break;
            slots[flips] = level;
            previous = capitalised;
        }
    }
    first = slots[0];
    second = slots[1];
    third = slots[2];
    // A lower-case head at np flips at once and puts np in slot 1 too, so there is no upper run
    // above it.
    if (first == second)
        first = nullptr;
    // With no flip the whole chain is capitalised and is handed over as `third` alone.
    if (!second && !third) {
        third = first;
        first = nullptr;
    }
    return true;
}

// Takes the three runs from the split and returns the root of the rebuilt phrase, which may be a
// new node or a former inner level instead of np.
CParseTree* CEngPolTransfer::ReorderNounChainByCapitalization(CParseTree* np, CParseTree* first, CParseTree* second,
                                                              CParseTree* third) {
    if (!np)
        return np;
    CParseTree* result = np;
    CParseTree* a = first;
    CParseTree* b = second;
    CParseTree* c = third;
    if (c && b) {
        c = TransferNounPhrase(c);
        if (PT::IsFirstOfCategory(np, ID_NOUN1)) {
            CParseTree* p = c ? c->GetParent() : nullptr;
            CParseTree* h = NpChild(p, ID_PRED);
            if (h && p == b) {
                c->SetSyntRole(ID_DETERM);
                PT::SwapNodes(c, h);
            } else if (h) {
                // The capitalised run becomes the DETERM of a new NP over b.
                CParseTree* n = CreateTreeNode(0, ID_NP, b->GetSyntRole(), nullptr);
                c->SetSyntRole(ID_DETERM);
                PT::MoveSubtree(c, n, -1);
                h->SetSyntRole(ID_MOD);
                PT::DissolveNode(p);
                b->SetSyntRole(ID_PRED);
                if (CParseTree* parent = b->GetParent()) {
                    // The new node takes b's index while b still holds it; b then moves in at 0,
                    // giving the order b, c.
                    parent->InsertChild(n, b->GetIndexInParent());
                    PT::MoveSubtree(b, n, 0);
                } else {
                    n->InsertChild(b, 0);
                    result = n;
                }
                b = n;
                // Without an upper run b was np itself, so the new node is now the top.
                if (!a)
                    result = n;
            }
        } else {
            PT::SetAttributeDown(c, ID_CASE, Locked(ID_F_GEN));
        }
    } else if (c) {
        b = c;
    }
    if (a && b) {
        CParseTree* q = b->GetParent();
        // Fetched before b becomes PRED, so that the search cannot find b instead.
        CParseTree* h = NpChild(q, ID_PRED);
        if (q && q == a) {
            b->SetSyntRole(ID_PRED);
            if (h)
                h->SetSyntRole(ID_MOD);
        } else if (q && h && q->GetParent() && a->GetParent()) {
            h->SetSyntRole(ID_MOD);
            PT::MoveSubtree(h, q->GetParent(), 1);
            b->SetSyntRole(ID_PRED);
            q->SetSyntRole(a->GetSyntRole());
            // q lies below a, so it must be lifted into a's place before a can move under it.
            PT::MoveSubtree(q, a->GetParent(), a->GetIndexInParent());
            a->SetSyntRole(ID_MOD);
            PT::MoveSubtree(a, q, -1);
            result = q;
        }
    }
    if (b)
        TransferNounChainLevels(b);
    return result;
}

void CEngPolTransfer::TransferNounChainLevels(CParseTree* b) {
    // A DETERM here is the lower run, already transferred by the reorder, so only the PRED side is
    // walked.
    if (PT::FindChildWithRole(b, ID_DETERM))
        b = PT::FindChildWithRole(b, ID_PRED);
    for (CParseTree* x = b; x;) {
        CParseTree* d = PT::FindChildWithRole(x, ID_PRED);
        // With two live children the PRED is itself a phrase, so the word to transfer sits one
        // level deeper, unless that phrase is a unit.
        if (!(d && HasProperty(d, ID_PHRASE_TREE)) && PT::CountLiveChildren(x) == 2)
            d = PT::FindChildWithRole(d, ID_PRED);
        if (x != b)
            x->SetSyntRole(ID_DETERM);
        // Read before the transfer, which may put another node into the tree.
        CParseTree* next = NpChild(x, ID_MOD);
        if (d)
            TransferInPlace(*this, d);
        x = next;
    }
}
