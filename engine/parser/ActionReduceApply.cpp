// Application of the reduction, adjunction and done actions.
#include "ActionReduce.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "FeatureStrategy.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <iterator>
#include <utility>

// Carries out reductions, adjunctions and the closing of a parse on the state's stack, where -1 is
// the top entry and lower numbers lie deeper. A reduction takes its primers' nodes off the stack,
// then moves a single node, widens an existing one or builds a new parent, and runs the chained
// action last. An adjunction hands its target to the reduction as an extra first primer and puts
// the result where the target was. Closing applies a temporary reduction over the stack entries.
IMPLEMENT_SERIAL(CDoneAction, CParserAction, kSchema1)

namespace {

bool ContainsRole(const std::vector<int>& roles, int role) {
    for (int r : roles)
        if (r == role) return true;
    return false;
}

// Puts a built node into the state at the index; a refused insertion puts it
// on top so that no node is lost.
void PlaceNode(CParseState* state, CParseTree* node, int index, bool registerLexemes) {
    if (index == 0 || !state->InsertAt(node, index, registerLexemes ? TRUE : FALSE))
        state->InsertAt(node, -1, registerLexemes ? TRUE : FALSE);
}

}  // namespace

int CReduceAction::CheckStack(CParseState* state) const { return CheckStack(state, nullptr); }

// Changes nothing in the stack. At most one role among all the primers may be ID_SAME or ID_PRED,
// so an entry carrying both is refused. The indexes array needs room for every primer and may be
// partly filled on failure.
int CReduceAction::CheckStack(CParseState* state, int* indexes) const {
    const int n = static_cast<int>(m_primers.size());
    if (n == 0) return kActionMalformed;
    // Taking n of c entries leaves c - n, so the deepest insertion place is n - c - 1: with c = 5
    // and n = 2, three remain and -4 puts the result beneath them.
    const int c = state->GetStackCount();
    // Index 0 would store nothing and lose the result.
    if (m_nIndex < n - c - 1 || m_nIndex == 0) return kActionBadPosition;
    int previous = 0;
    int heads = 0;
    for (int i = 0; i < n; ++i) {
        const CPrimerEntry& entry = m_primers[i];
        const int index = entry.LocateInStack(state);
        if (index == 1) return kActionMalformed;
        // Strictly rising indexes also reject two primers that find the same node.
        if (i > 0 && index <= previous) return kActionMalformed;
        previous = index;
        if (indexes) indexes[i] = index;
        const auto& roles = entry.GetRoles();
        if (roles.empty()) return kActionMalformed;
        for (size_t r = 0; r < roles.size(); ++r) {
            if (GetCategoryKind(roles[r]) != 5) return kActionMalformed;
            if (roles[r] == ID_SAME && r != 0) return kActionMalformed;
            if (roles[r] == ID_SAME || roles[r] == ID_PRED) ++heads;
        }
    }
    return heads > 1 ? kActionMalformed : kActionApplied;
}

// The reduction's own failures are returned before the first node is taken. After that the only
// code returned is the chained action's, so a nonzero result does not by itself mean that the
// stack is unchanged.
int CReduceAction::Apply(CParseState* state, bool check) {
    // The stack indexes the check found stand while the nodes are taken when
    // every primer is a plain position: it counts from the top, and the check
    // has the primers' nodes rising towards the top, so taking one leaves
    // the places of those after it as they were.
    constexpr size_t kInPlace = 16;
    int known[kInPlace];
    bool useKnown = false;
    if (check) {
        useKnown = m_primers.size() <= kInPlace;
        for (const CPrimerEntry& entry : m_primers) useKnown = useKnown && entry.LocatesByPosition();
        if (const int code = CheckStack(state, useKnown ? known : nullptr)) return code;
    } else {
        // Without the check the caller vouches for the primers; still never
        // build from nothing or take a node that is not on the stack.
        if (m_primers.empty()) return kActionMalformed;
        for (const auto& entry : m_primers)
            if (entry.LocateInStack(state) == 1) return kActionMalformed;
    }
    state->SetShiftFlag(false);
    const size_t n = m_primers.size();
    // The nodes taken, in place for the usual few primers.
    CParseTree* inPlace[kInPlace];
    std::vector<CParseTree*> spilled;
    if (n > kInPlace) spilled.resize(n);
    CParseTree** const collected = n > kInPlace ? spilled.data() : inPlace;
    int count = 0;
    int host = -1;
    int head = -1;
    for (size_t i = 0; i < n; ++i) {
        const CPrimerEntry& entry = m_primers[i];
        const int index = useKnown ? known[i] : entry.LocateInStack(state);
        if (index == 1) continue;  // an earlier primer took the same node
        CParseTree* node = state->RemoveAt(index);
        collected[count++] = node;
        const auto& roles = entry.GetRoles();
        if (!roles.empty() && roles.front() == ID_SAME) {
            host = count - 1;
            // A leaf is not widened but becomes the head child of a new node, so it needs the
            // ID_PRED role itself.
            if (n != 1 && node->IsLeaf()) node->GetSyntRoles().push_back(ID_PRED);
        } else {
            auto& own = node->GetSyntRoles();
            own.insert(own.end(), roles.begin(), roles.end());
            if (ContainsRole(roles, ID_PRED)) head = count - 1;
        }
    }

    if (host >= 0 && n == 1) {
        PlaceNode(state, collected[host], m_nIndex, false);
        return ApplyChained(state, true);
    }
    if (host >= 0 && collected[host]->IsLeaf()) {
        head = host;
        host = -1;
    }

    if (host >= 0) {
        CParseTree* result = collected[host];
        // The host keeps its own children in the middle: taken nodes A, H, B with H holding x and
        // y give H the children A, x, y, B. The copies tell Adjoin which children are new on each
        // side.
        std::vector<CParseTree*> before(collected, collected + host);
        std::vector<CParseTree*> after(collected + host + 1, collected + count);
        auto& children = result->GetChildren();
        children.insert(children.begin(), before.begin(), before.end());
        children.insert(children.end(), after.begin(), after.end());
        PlaceNode(state, result, m_nIndex, false);
        for (CParseTree* child : children)
            if (child) child->SetParent(result);
        CFeatureStrategy::Adjoin(result, before, after);
        return ApplyChained(state, true);
    }

    auto* result = new CParseTree;
    auto* reading = new CSyntForm;
    int lexemeId = m_nLexemeId;
    int category = m_nCategory;
    // A zero lexeme id or category is filled in from the head; without a head, or when the head
    // has no current reading, it stays zero.
    if (head >= 0) {
        CParseTree* h = collected[head];
        if (lexemeId == 0) lexemeId = h->GetSyntForm() ? h->GetLexemeId() : 0;
        if (category == 0) category = h->GetSyntForm() ? h->GetCategory() : 0;
    }
    reading->SetLexemeId(lexemeId);
    reading->SetCategory(category);
    result->SetSyntForm(reading);
    result->GetChildren().assign(collected, collected + count);
    // Lexemes are registered only when the action itself names one, not when the id came from the
    // head.
    PlaceNode(state, result, m_nIndex, m_nLexemeId != 0);
    for (CParseTree* child : result->GetChildren())
        if (child) child->SetParent(result);
    CFeatureStrategy::Reduce(result);
    return ApplyChained(state, true);
}

int CAdjoinAction::Apply(CParseState* state, bool check) {
    CParseTree* target = m_pPath ? m_pPath->Resolve(state) : nullptr;
    if (!target) return kActionMissingNode;
    CParseTree* parent = target->GetParent();
    std::vector<int> savedRoles;
    int childIndex = -1;
    CParseTree* below = nullptr;
    int position = 0;
    if (parent) {
        // The reduction may still fail, so the roles and child index needed to put the target back
        // are saved before it is detached.
        savedRoles = target->GetSyntRoles();
        target->GetSyntRoles().clear();
        childIndex = parent->GetChildIndex(target);
        parent->RemoveChildAt(childIndex, false);
        // One past the deepest entry, so the target becomes the bottom: with three entries it goes
        // to -4. That keeps it ahead of the other primers in the rising order CheckStack demands.
        position = -(state->GetStackCount() + 1);
        if (!state->InsertAt(target, position, FALSE)) {
            target->GetSyntRoles() = savedRoles;
            parent->InsertChild(target, childIndex);
            return kActionBadPosition;
        }
    } else {
        const int c = state->GetStackCount();
        for (int k = 1; k <= c; ++k) {
            if (state->GetAt(-k) == target) {
                position = -k;
                if (k < c) below = state->GetAt(-k - 1);
                break;
            }
        }
        if (position == 0) return kActionMissingNode;
    }

    CPrimerEntry front;
    front.SetPrimer(new CPosPrimer(position));
    front.GetRoles().push_back(m_nRole);
    // The primer list is changed only for this call. The erase after it must run on both outcomes,
    // or the next use would carry a stale position.
    m_primers.insert(m_primers.begin(), front);
    const int code = CReduceAction::Apply(state, check);
    m_primers.erase(m_primers.begin());

    if (code != 0) {
        // A reduction refused before taking nodes leaves the target at the bottom, from where it
        // goes back under its parent with its old roles.
        if (parent && state->GetStackCount() > 0 && state->GetAt(-state->GetStackCount()) == target) {
            state->RemoveAt(-state->GetStackCount());
            target->GetSyntRoles() = savedRoles;
            parent->InsertChild(target, childIndex);
        }
        return code;
    }

    CParseTree* result = state->RemoveAt(-1);
    if (!result) return kActionMissingNode;
    if (parent) {
        result->GetSyntRoles() = savedRoles;
        parent->InsertChild(result, childIndex);
    } else if (below) {
        int found = 0;
        for (int k = 1; k <= state->GetStackCount(); ++k) {
            if (state->GetAt(-k) == below) {
                found = -k;
                break;
            }
        }
        // With the entry below gone, the old place cannot be found; the result goes on top so that
        // it is not lost, and a failure code is returned.
        if (found == 0) {
            state->InsertAt(result, -1, FALSE);
            return kActionNoReading;
        }
        // Inserting at the index of the entry below puts the result directly above it: an entry at
        // -2 moves to -3.
        state->InsertAt(result, found, FALSE);
    } else {
        state->InsertAt(result, -(state->GetStackCount() + 1), FALSE);
    }
    return ApplyChained(state, true);
}

int CDoneAction::Apply(CParseState* state, bool check) {
    state->SetShiftFlag(false);
    if (state->GetStackCount() == 1 && state->GetInputCount() == 0) {
        CParseTree* entry = state->GetAt(-1);
        if ((entry->GetSyntForm() && entry->IsCategoryA(ID_SNT)) || !entry->IsLeaf()) return 0;
        CReduceAction reduce;
        reduce.SetCategory(ID_SNT);
        reduce.GetPrimers().resize(1);
        reduce.GetPrimers()[0].SetPrimer(new CPosPrimer(-1));
        reduce.GetPrimers()[0].GetRoles().push_back(ID_PRED);
        reduce.Apply(state, check);
        return 0;
    }
    // Words come off the front of the input and go on top, which keeps their order. The count
    // limit bounds the stack, so words can be left in the input.
    while (state->GetInputCount() > 0 && state->GetStackCount() < 4099) {
        CParseTree* word = state->RemoveAt(1);
        if (!word->GetSyntForms().empty()) word->SetSyntForm(word->GetSyntForms().front());
        state->InsertAt(word, -1, FALSE);
    }
    static const int kHeads[] = {ID_SNT, ID_VP, ID_TVP, ID_NP, ID_VERB, ID_NOUN};
    constexpr int kNoRank = 1000;
    const int c = state->GetStackCount();
    if (c == 0) return 0;
    int best = kNoRank;
    int head = 0;
    for (int b = 0; b < c; ++b) {
        CParseTree* entry = state->GetAt(-c + b);
        // Once an ID_SNT entry is found (best is 0), later entries without a current reading stay
        // so, as nothing can outrank it.
        if (!entry->GetSyntForm() && best != 0 && !entry->GetSyntForms().empty()) {
            CSyntForm* chosen = entry->GetSyntForms().front();
            for (CSyntForm* form : entry->GetSyntForms()) {
                if (form && IsCategoryA(form->GetCategory(), ID_SNT)) {
                    chosen = form;
                    break;
                }
            }
            entry->SetSyntForm(chosen);
        }
        if (!entry->GetSyntForm()) continue;
        for (int r = 0; r < static_cast<int>(std::size(kHeads)); ++r) {
            if (entry->IsCategoryA(kHeads[r])) {
                // The strict comparison gives a tie to the deeper entry; when nothing ranks, head
                // stays 0 and the bottom entry is used.
                if (r < best) {
                    best = r;
                    head = b;
                }
                break;
            }
        }
    }
    CReduceAction reduce;
    reduce.SetCategory(ID_SNT);
    reduce.GetPrimers().resize(c);
    for (int b = 0; b < c; ++b) {
        reduce.GetPrimers()[b].SetPrimer(new CPosPrimer(-c + b));
        reduce.GetPrimers()[b].GetRoles().push_back(b == head ? ID_PRED : ID_MOD);
    }
    reduce.Apply(state, check);
    return 0;
}
