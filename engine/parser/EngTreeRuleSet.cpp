// The English tree rules: pass 1 over the children of the root, pass 2 over
// every node, top-down.
#include "EngTreeRuleSet.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LiteralIdCache.h"
#include "ParseTree.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

using T = ParseTreeTools;

CLiteralIdCache g_literalIds;

// The node's lexeme is the ident's (an ident nobody knows matches nothing).
bool Is(CParseTree* node, const char* ident) {
    if (!node)
        return false;
    const int id = g_literalIds.Get(ident);
    return id != kCategoryError && T::HasLexeme(node, id);
}

bool IsAny(CParseTree* node, std::initializer_list<const char*> idents) {
    for (const char* ident : idents)
        if (Is(node, ident))
            return true;
    return false;
}

int Lex(const char* ident) { return g_literalIds.Get(ident); }

// The category before the walk over the properties for the removal mark.
bool IsA(CParseTree* node, int category) { return node && node->IsCategoryA(category) && !T::IsRemoved(node); }

bool Ambiguous(CParseTree* node) { return T::HasReadingOfOtherCategory(node); }

// The live child of the node's parent `offset` places from the node.
CParseTree* Sibling(CParseTree* node, int offset) {
    if (!node || !node->GetParent())
        return nullptr;
    return T::GetLiveChild(node->GetParent(), node->GetIndexInParent() + offset);
}
CParseTree* Next(CParseTree* node) { return Sibling(node, 1); }
CParseTree* Prev(CParseTree* node) { return Sibling(node, -1); }

CParseTree* Head(CParseTree* node) { return T::FindHeadLeaf(node); }

CParseTree* Child(CParseTree* parent, int category, int role) { return T::FindChild(parent, category, role); }
CParseTree* ChildWith(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : T::FindChildWithLexeme(parent, category, role, id);
}
CParseTree* DescendantWith(CParseTree* node, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : T::FindDescendantWithLexeme(node, category, role, id);
}

// Re-hangs the node; true when it now hangs under the new parent.
bool Move(CParseTree* node, CParseTree* newParent, int index) {
    if (!node || !newParent)
        return false;
    CParseTree* moved = node;
    T::MoveSubtree(moved, newParent, index);
    return node->GetParent() == newParent;
}

// Index of a live node in its parent; -1 when it has none.
int IndexOf(CParseTree* node) { return node && node->GetParent() ? node->GetIndexInParent() : -1; }

bool HasValue(CParseTree* node, int key, int value) { return T::HasAttributeValue(node, key, value); }

CParseTree* LastLiveChild(CParseTree* node) {
    if (!node)
        return nullptr;
    for (int i = node->GetChildCount() - 1; i >= 0; --i)
        if (CParseTree* child = T::GetLiveChild(node, i))
            return child;
    return nullptr;
}

bool IsVpWithPred(CParseTree* node) { return IsA(node, ID_VP) && T::HasRole(node, ID_PRED); }

// A pass-2 rule: true when it ends the pass (a reparse), with its tree.
using NodeRule = bool (*)(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result);

// Narrows the readings of a word and has the whole sentence parsed again.
bool KeepAndReparse(CEngTreeRuleSet& set, CParseTree* word, int category, CParseTree*& result) {
    T::KeepReadingsOfCategory(word, category);
    result = set.ReparseTree(nullptr);
    return true;
}

// 1: "no" heading the subject of a clause read as a determiner.
bool NoBeforeClause(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    CParseTree* leaf = Head(Child(n, ID_NP, ID_PRED));
    if (!Is(leaf, "I-EDET0_no"))
        return false;
    CParseTree* complement = Child(Child(n, ID_SNT, ID_MOD), ID_NP, ID_COMPL);
    if (!Prev(complement))
        return false;
    return KeepAndReparse(set, leaf, ID_EXCLAM, result);
}

// 2: "kind" as the object without a determiner is the adjective.
bool KindAsObject(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    CParseTree* object = Child(n, ID_NP, ID_OBJ);
    CParseTree* leaf = Head(object);
    if (!Is(leaf, "I-ENOUN0_kind") || T::FindDescendantWithRole(object, ID_DETERM) || !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_ADJ, result);
}

// 3: "nice" before an infinitive clause is the adverb.
bool NiceBeforeInfinitive(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    CParseTree* leaf = Head(head);
    if (!Is(leaf, "I-EPN_Nice") || !HasValue(Child(n, ID_SNT, ID_MOD), ID_MODE, ID_F_INF) || !Next(head) ||
        !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_ADV, result);
}

// 4: "early" with "home" is the adverb.
bool EarlyHome(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* complement = Child(n, ID_ADJP, ID_ADJ_COMP);
    CParseTree* leaf = Head(complement);
    if (!Is(leaf, "I-EADJ0_early") || !ChildWith(complement, ID_ADV0, ID_MOD, "I-EADV0_home") || !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_ADV, result);
}

// 5: "have ... in" with an object: "in" is the preposition.
bool HaveIn(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_VP) || !Is(Head(n), "I-EAUX_have"))
        return false;
    CParseTree* particle = ChildWith(n, ID_PART, ID_MOD, "I-EPART_in");
    if (!particle || !Child(n, ID_NP, ID_OBJ) || !Ambiguous(particle))
        return false;
    return KeepAndReparse(set, particle, ID_PREP, result);
}

// 6: "have been" + base form: the head is the past participle.
bool HaveBeenParticiple(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* leaf = Head(n);
    if (leaf && DescendantWith(n, ID_AUX, ID_MOD, "I-EAUX_have") && DescendantWith(n, ID_AUX, ID_MOD, "I-EAUX_be") &&
        HasValue(leaf, ID_VB_FORM, ID_F_BASE_FORM))
        T::SetAttributeIfUnlocked(leaf, ID_VB_FORM, ID_F_PPART_FORM);
    return false;
}

// 7: "be not to ...": the negation moves up to the verb phrase.
bool BeNotTo(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* leaf = Head(n);
    if (!Is(leaf, "I-EAUX_be") || !HasValue(leaf, ID_VB_FORM, ID_F_BASE_FORM))
        return false;
    CParseTree* clause = Child(n, ID_SNT, ID_PRED_COMP);
    if (!HasValue(clause, ID_MODE, ID_F_INF))
        return false;
    CParseTree* negation = T::FindChildOfCategory(clause, ID_NEG_ADV);
    if (negation && Move(negation, n, IndexOf(clause)))
        T::SetAttributeIfUnlocked(n, ID_NEG, ID_F_NEG_Y);
    return false;
}

// 8: "know what to do": the infinitive clause is the complement.
bool KnowWhatTo(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP) || !Is(Head(n), "I-EVERB_know"))
        return false;
    CParseTree* clause = Child(n, ID_SNT, ID_MOD);
    if (!clause || !DescendantWith(clause, ID_MODAL, ID_MOD, "I-EVERB_to"))
        return false;
    CParseTree* phrase = T::FindChildOfCategory(clause, ID_VP);
    if (!T::FindDescendant(phrase, ID_VP, ID_PRED) || !DescendantWith(n, ID_NP, ID_OBJ, "I-EPRON0_what"))
        return false;
    clause->SetSyntRole(ID_PRED_COMP);
    return false;
}

// 9: "capable of": the phrase after the verb joins the adjective phrase.
bool CapableOf(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* verb = Child(n, ID_VP, ID_PRED);
    CParseTree* adjective = T::FindChildOfCategory(verb, ID_ADJP);
    if (!ChildWith(adjective, ID_ADJ0, ID_PRED, "I-EADJ0_capable") || !ChildWith(n, ID_PP, ID_MOD, "I-EPREP_of"))
        return false;
    if (CParseTree* next = Next(verb))
        Move(next, adjective, 1);
    return false;
}

// 10: an adjective complement after an object modifies the next phrase.
bool ComplementAfterObject(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!Child(n, ID_NP, ID_OBJ))
        return false;
    CParseTree* complement = Child(n, ID_ADJP, ID_ADJ_COMP);
    if (!complement || ChildWith(complement, ID_ADJ0, ID_PRED, "I-EADJ0_worth"))
        return false;
    CParseTree* next = Next(complement);
    if (next && Move(complement, next, 1))
        complement->SetSyntRole(ID_MOD);
    return false;
}

// 11: "Miss/Mr/Mrs X": X is the noun.
bool TitleBeforeName(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    if (!IsAny(Head(head), {"I-EPN_Miss", "I-EPN_Mr", "I-EPN_Mrs"}) || !Child(n, ID_ADV0, ID_MOD))
        return false;
    CParseTree* next = Next(head);
    if (!Ambiguous(next))
        return false;
    return KeepAndReparse(set, next, ID_NOUN, result);
}

// 12: "real" before another adjective is the adverb.
bool RealBeforeAdjective(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* leaf = Head(Child(Child(n, ID_NP, ID_PRED), ID_ADJP, ID_MOD));
    if (!Is(leaf, "I-EADJ0_real") || !Child(n, ID_ADJP, ID_MOD) || !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_ADV, result);
}

// 13-15: a question opened by a modal or auxiliary: "there" is the pronoun.
bool ThereAfter(CEngTreeRuleSet& set, CParseTree* base, CParseTree*& result) {
    CParseTree* there = ChildWith(Child(base, ID_VP, ID_PRED), ID_ADV, ID_MOD, "I-EADV0_there");
    if (!T::HasAlternativeReadingOfCategory(there, ID_PRON))
        return false;
    return KeepAndReparse(set, there, ID_PRON, result);
}
bool ThereAfterModal(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* first = T::FindFirstLeaf(n);
    return IsA(first, ID_MODAL) && ThereAfter(set, T::GetLiveParent(first), result);
}
bool ThereAfterAuxiliary(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* first = T::FindFirstLeaf(n);
    CParseTree* parent = T::GetLiveParent(first);
    return IsA(first, ID_AUX) && IsVpWithPred(parent) && ThereAfter(set, parent, result);
}
bool ThereAfterNestedAuxiliary(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* first = T::FindFirstLeaf(n);
    CParseTree* parent = T::GetLiveParent(first);
    CParseTree* grandparent = T::GetLiveParent(parent);
    return IsA(first, ID_AUX) && IsVpWithPred(parent) && IsVpWithPred(grandparent) &&
           ThereAfter(set, grandparent, result);
}

// 16: a modal heading an infinitive clause loses its infinitive forms.
bool ModalInInfinitiveClause(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* clause = Child(n, ID_SNT, ID_MOD);
    if (!HasValue(clause, ID_VB_FORM, ID_F_INF_FORM))
        return false;
    CParseTree* leaf = Head(clause);
    if (!IsA(leaf, ID_MODAL) || !T::IsAttributeAmbiguous(leaf, ID_VB_FORM, ID_F_INF_FORM))
        return false;
    T::RemoveMorphFormsWithAttribute(leaf, ID_VB_FORM, ID_F_INF_FORM);
    result = set.ReparseTree(nullptr);
    return true;
}

// 17: "up to": "up" is the preposition.
bool UpTo(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* leaf = Head(n);
    if (!Is(leaf, "I-EVERB_up") || !ChildWith(Child(n, ID_PP, ID_MOD), ID_PREP, ID_PRED, "I-EPREP_to") ||
        !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_PREP, result);
}

// 18: a personal pronoun takes no adjective modifier.
bool PronounWithAdjective(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_NP) || !IsA(Head(n), ID_PER_PRON))
        return false;
    CParseTree* leaf = Head(Child(n, ID_ADJP, ID_MOD));
    if (!Ambiguous(leaf))
        return false;
    T::RemoveReadingOfCategory(leaf, ID_ADJ);
    result = set.ReparseTree(nullptr);
    return true;
}

// 19: "provided" opening a clause with a subject is the conjunction.
bool ProvidedAsConjunction(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* first = T::FindFirstLeaf(n);
    if (!Is(first, "I-EVERB_provide") || !HasValue(first, ID_TENSE, ID_F_PAST) ||
        !T::HasAlternativeReadingOfCategory(first, ID_CONJ) || !Child(n, ID_NP, ID_SUBJ))
        return false;
    return KeepAndReparse(set, first, ID_CONJ, result);
}

bool IsRootClause(CParseTree* n) { return IsA(n, ID_SNT) && !T::GetLiveParent(n); }

// 20: "be ... you" with a modifier: the sentence is parsed without the
// modifier, which then joins the verb phrase of the new tree.
bool BeYouModifier(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsRootClause(n))
        return false;
    CParseTree* modifier = T::FindChildWithRole(Child(n, ID_VP, ID_PRED), ID_MOD);
    CParseTree* first = T::FindFirstLeaf(n);
    CParseTree* phrase = T::GetLiveParent(first);
    if (!modifier || !Is(first, "I-EVERB_be") || !IsVpWithPred(phrase) ||
        !Is(Head(Child(phrase, ID_NP, ID_OBJ)), "I-EPRON_you") || modifier->Contains(first))
        return false;
    T::DetachFromParent(modifier);
    result = set.ReparseTree(n);
    if (!result) {
        delete modifier;
        return true;
    }
    CParseTree* target = T::FindDescendantAcrossClauses(result, ID_VP, ID_PRED);
    if (target)
        target->InsertChild(modifier, -1);
    else if (!result->InsertChild(modifier, 1))
        result->InsertChild(modifier, -1);
    return true;
}

// 21: "have you not ...": the negation is taken out, the sentence parsed
// again and the negation put back on the new tree.
bool HaveYouNot(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsRootClause(n))
        return false;
    CParseTree* first = T::FindFirstLeaf(n);
    CParseTree* inner = T::GetLiveParent(first);
    CParseTree* outer = T::GetLiveParent(inner);
    CParseTree* phrase = T::GetLiveParent(outer);
    if (!Is(first, "I-EVERB_have") || !IsVpWithPred(inner) || !IsVpWithPred(outer) || !IsA(phrase, ID_VP) ||
        !Is(Head(Child(phrase, ID_NP, ID_OBJ)), "I-EPRON_you"))
        return false;
    CParseTree* negation = ChildWith(phrase, ID_ADV, ID_MOD, "I-EADV_not");
    if (!negation)
        return false;
    T::DetachFromParent(negation);
    result = set.ReparseTree(n);
    if (!result) {
        delete negation;
        return true;
    }
    CParseTree* c = Child(result, ID_SNT, ID_PRED);
    CParseTree* d = Child(c, ID_SNT, ID_PRED);
    CParseTree* e = Child(d, ID_SNT, ID_PRED);
    if (e) {
        CParseTree* copy = d->CloneNode();
        if (!d->InsertChild(copy, 1))
            d->InsertChild(copy, -1);
        copy->InsertChild(negation, -1);
        Move(e, copy, -1);
        return true;
    }
    // The negation lives on as the NEG attribute; the word itself goes.
    delete negation;
    if (CParseTree* head = Head(result))
        T::SetAttributeIfUnlocked(head, ID_NEG, ID_F_NEG_Y);
    else
        T::SetAttributeDown(result, ID_NEG, ID_F_NEG_Y);
    return true;
}

// 22: a noun phrase after a clause that ends in its verb is that verb's object.
bool TrailingObject(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsRootClause(n))
        return false;
    CParseTree* phrase = Child(n, ID_NP, ID_MOD);
    CParseTree* clause = T::GetLiveSibling(phrase, -1);
    if (!phrase || clause == phrase || !IsA(clause, ID_SNT))
        return false;
    CParseTree* last = T::FindLastLeaf(clause);
    if (!last || last != Head(clause) || !IsA(last, ID_VERB))
        return false;
    CParseTree* verb = T::FindAncestorOfCategory(last, ID_VP);
    if (!verb || Child(verb, ID_NP, ID_OBJ))
        return false;
    if (Move(phrase, verb, -1))
        phrase->SetSyntRole(ID_OBJ);
    return false;
}

// 23: "only one" after a determiner: "one" is the pronoun.
bool OnlyOne(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_NP) || !T::FindChildWithRole(n, ID_DETERM))
        return false;
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    CParseTree* leaf = Head(head);
    if (!ChildWith(head, ID_ADJP, ID_MOD, "I-EADJ0_only") || !Is(leaf, "I-ECARD-NUM_one") || !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_PRON0, result);
}

// 24: "... not ... by" deep in nested clauses: "by" becomes a prepositional
// phrase over a trace of the fronted complement.
bool NotByPassive(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsRootClause(n))
        return false;
    CParseTree* s1 = Child(n, ID_SNT, ID_PRED);
    CParseTree* c1 = Child(s1, ID_NP, ID_COMPL);
    CParseTree* s2 = Child(s1, ID_SNT, ID_PRED);
    if (!c1 || !Child(s2, ID_VERB, ID_COMPL))
        return false;
    CParseTree* s3 = Child(s2, ID_SNT, ID_PRED);
    CParseTree* negation = ChildWith(s3, ID_ADV, ID_COMPL, "I-ENEG-ADV_not");
    CParseTree* s4 = Child(s3, ID_SNT, ID_PRED);
    CParseTree* verb = Child(s4, ID_VP, ID_PRED);
    CParseTree* by = LastLiveChild(verb);
    if (!negation || !by || !by->IsLeaf() || !by->GetSyntForm())
        return false;
    const bool adverb = Is(by, "I-EADV0_by");
    if (!adverb && !T::HasAlternativeReadingOfCategory(by, ID_PREP))
        return false;
    if (adverb) {
        by->SetLexemeId(Lex("I-EPREP_by"));
        by->SetCategory(ID_PREP);
    } else {
        T::SelectReadingOfCategory(by, ID_PREP);
    }
    CParseTree* word = by->CloneNode();
    word->SetSyntRole(ID_PRED);
    CParseTree* trace = c1->CloneNode();
    trace->SetSyntRole(ID_MOD);
    by->SetCategory(ID_PP);
    by->InsertChild(word, -1);
    by->InsertChild(trace, -1);
    T::AddReference(trace, c1);
    CParseTree* copy = verb->CloneNode();
    s4->InsertChild(copy, verb->GetIndexInParent());
    Move(negation, copy, -1);
    Move(verb, copy, -1);
    T::DissolveNode(s3);
    return false;
}

// 25: an indirect object holding a clause: its head becomes the clause's
// subject and the rest joins the verb phrase.
bool IndirectObjectClause(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP) || Child(n, ID_NP, ID_OBJ))
        return false;
    CParseTree* indirect = Child(n, ID_NP, ID_IOBJ);
    CParseTree* clause = T::FindChildOfCategory(indirect, ID_SNT);
    CParseTree* verb = Child(clause, ID_VP, ID_PRED);
    CParseTree* head = Child(indirect, ID_NP, ID_PRED);
    CParseTree* adverb = Child(n, ID_ADV0, ID_MOD);
    if (!verb || !head || !adverb)
        return false;
    const int index = IndexOf(verb) - 1;
    if (Move(head, clause, index < 0 ? 0 : index))
        head->SetSyntRole(ID_SUBJ);
    T::MoveChildren(indirect, n, IndexOf(adverb) + 1);
    T::MarkSubtreeRemoved(indirect, false);
    return false;
}

// 26: "only" inside a determiner phrase moves to the front of the noun phrase.
bool OnlyInDeterminer(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* determiner = Child(n, ID_DP, ID_DETERM);
    if (!Next(determiner) || !Child(n, ID_NP, ID_PRED))
        return false;
    if (CParseTree* only = DescendantWith(determiner, ID_ADV0, ID_MOD, "I-EADV0_only"))
        Move(only, n, 0);
    return false;
}

// 27: "require X to ...": X becomes the object and the infinitive a clause.
bool RequireObjectTo(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_VP))
        return false;
    CParseTree* verb = ChildWith(n, ID_VERB, ID_PRED, "I-EVERB_require");
    if (!verb || Child(n, ID_NP, ID_OBJ) || Child(n, ID_NP, ID_IOBJ))
        return false;
    CParseTree* clause = T::FindChildOfCategory(n, ID_SNT);
    CParseTree* phrase = Child(clause, ID_VP, ID_PRED);
    CParseTree* subject = Child(clause, ID_NP, ID_SUBJ);
    if (!phrase || !subject || !DescendantWith(clause, ID_MODAL, ID_MOD, "I-EMODAL_to"))
        return false;
    CParseTree* infinitive = CreateTreeNode(0, ID_SNT, ID_MOD, nullptr);
    n->InsertChild(infinitive, IndexOf(verb) + 1);
    if (Move(subject, n, IndexOf(verb) + 1))
        subject->SetSyntRole(ID_OBJ);
    Move(phrase, infinitive, -1);
    T::MarkSubtreeRemoved(clause, false);
    return false;
}

// 28: an object "no X": "no" becomes X's determiner.
bool NoAsDeterminer(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!T::HasRole(n, ID_OBJ))
        return false;
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    CParseTree* leaf = Head(head);
    CParseTree* modifier = Child(n, ID_NP, ID_MOD);
    if (!Is(leaf, "I-EDET0_no") || leaf == head || !modifier)
        return false;
    if (!Move(leaf, n, IndexOf(modifier)))
        return false;
    leaf->SetSyntRole(ID_DETERM);
    T::MarkSubtreeRemoved(head, false);
    modifier->SetSyntRole(ID_PRED);
    return false;
}

// 29: an object "<number> of X": "of X" becomes a prepositional phrase.
bool NumberOf(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!T::HasRole(n, ID_OBJ))
        return false;
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    CParseTree* determiner = Child(n, ID_DP, ID_DETERM);
    CParseTree* leaf = Head(determiner);
    if (!head || !Is(leaf, "I-EPREP_of") || leaf == determiner || !Child(determiner, ID_CARD_NUM, ID_MOD))
        return false;
    CParseTree* phrase = CreateTreeNode(0, ID_PP, ID_MOD, n);
    Move(leaf, phrase, -1);
    if (Move(head, phrase, -1))
        head->SetSyntRole(ID_MOD);
    determiner->SetSyntRole(ID_PRED);
    return false;
}

// 30: "see/ask" with a subject and no object: an imperative with the next
// phrase as its object.
bool SeeAskImperative(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_SNT) || !Child(n, ID_NP, ID_SUBJ))
        return false;
    CParseTree* verb = Child(n, ID_VP, ID_PRED);
    CParseTree* leaf = Head(verb);
    if (!IsAny(leaf, {"I-EVERB_see", "I-EVERB_ask"}) || Child(verb, ID_NP, ID_OBJ))
        return false;
    CParseTree* next = Next(verb);
    CParseTree* onPath = leaf == verb ? nullptr : T::GetChildOnPath(leaf, verb);
    if (!next || !onPath || IsA(next, ID_DELIM))
        return false;
    // An object held by an inner verb phrase of an auxiliary chain ("have
    // seen the film") is an object all the same.
    for (CParseTree* level = onPath; level && level != leaf; level = Child(level, ID_VP, ID_PRED))
        if (Child(level, ID_NP, ID_OBJ))
            return false;
    if (Move(next, verb, IndexOf(onPath) + 1))
        next->SetSyntRole(ID_OBJ);
    T::SetAttributeDown(n, ID_VB_FORM, ID_F_IMP_FORM);
    T::SetAttributeDown(n, ID_MODE, ID_F_IMP);
    return false;
}

// 31: "a bit/little" + adjective: the measure modifies the next phrase.
bool ABitAdjective(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* head = Child(n, ID_NP, ID_PRED);
    if (!IsAny(Head(head), {"I-ENOUN0_bit", "I-ENOUN0_little"}) || !Child(head, ID_IN_ART, ID_DETERM) ||
        !Child(n, ID_ADJP, ID_MOD))
        return false;
    CParseTree* next = Next(head);
    if (!next)
        return false;
    head->SetSyntRole(ID_MOD);
    next->SetSyntRole(ID_PRED);
    return false;
}

bool ParentIsNounPhrase(CParseTree* n) { return IsA(T::GetLiveParent(n), ID_NP); }

// 32: a clause without subject in the infinitive and imperative mode takes
// the imperative form.
bool ImperativeClause(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (ParentIsNounPhrase(n) || !IsA(n, ID_SNT) || Child(n, ID_NP, ID_SUBJ))
        return false;
    if (HasValue(n, ID_VB_FORM, ID_F_INF_FORM) && HasValue(n, ID_MODE, ID_F_IMP))
        T::SetAttributeIfUnlocked(n, ID_VB_FORM, ID_F_IMP_FORM);
    return false;
}

// 33: a bare infinitive opening a clause without subject and object is an
// imperative.
bool BareInfinitiveImperative(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (ParentIsNounPhrase(n) || !IsA(n, ID_SNT) || Child(n, ID_NP, ID_SUBJ) || Child(n, ID_NP, ID_OBJ))
        return false;
    CParseTree* verb = Child(n, ID_VP, ID_PRED);
    if (HasValue(verb, ID_VB_FORM, ID_F_INF_FORM) && HasValue(verb, ID_MODE, ID_F_BARE_INF)) {
        T::SetAttributeIfUnlocked(verb, ID_VB_FORM, ID_F_IMP_FORM);
        T::SetAttributeIfUnlocked(verb, ID_MODE, ID_F_IMP);
    }
    return false;
}

// 34: "after" followed by two more phrases is the conjunction.
bool AfterAsConjunction(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_VP) || !Child(n, ID_NP, ID_OBJ))
        return false;
    CParseTree* verb = Child(n, ID_VP, ID_PRED);
    CParseTree* after = ChildWith(Child(n, ID_PP, ID_MOD), ID_PREP, ID_PRED, "I-EPREP_after");
    if (!verb || !after || !Next(Next(verb)) || !Ambiguous(after))
        return false;
    return KeepAndReparse(set, after, ID_CONJ, result);
}

// 35: "telephone/phone number": "number" is the noun.
bool PhoneNumber(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!IsA(n, ID_SNT) || !IsAny(Head(Child(n, ID_NP, ID_SUBJ)), {"I-ENOUN0_telephone", "I-ENOUN0_phone"}))
        return false;
    CParseTree* leaf = Head(Child(n, ID_VP, ID_PRED));
    if (!Is(leaf, "I-EVERB_number") || !Ambiguous(leaf))
        return false;
    return KeepAndReparse(set, leaf, ID_NOUN0, result);
}

// 36: a name as the object after a named subject continues the name.
bool NameAfterName(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* subject = Child(n, ID_NP, ID_SUBJ);
    CParseTree* object = Child(Child(n, ID_VP, ID_PRED), ID_NP, ID_OBJ);
    if (!T::FindChildOfCategory(subject, ID_PN) || !T::FindChildOfCategory(object, ID_PN))
        return false;
    if (Move(object, subject, -1))
        object->SetSyntRole(ID_MOD);
    return false;
}

// 37: "who all ...": "all" joins "who", which becomes the subject.
bool WhoAll(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* who = ChildWith(n, ID_NP, ID_PRED, "I-EPRON0_who");
    CParseTree* clause = Child(Child(n, ID_SNT, ID_MOD), ID_SNT, ID_PRED);
    CParseTree* subject = Child(clause, ID_NP, ID_SUBJ);
    if (!who || !Child(clause, ID_VP, ID_PRED) || !subject)
        return false;
    CParseTree* all = ChildWith(subject, ID_DET0, ID_PRED, "I-EDET0_all");
    if (!all || !Move(all, who, -1))
        return false;
    all->SetSyntRole(ID_MOD);
    T::MarkSubtreeRemoved(subject, false);
    who->SetSyntRole(ID_SUBJ);
    return false;
}

// 38: "all who ... who": the repeated "who" go and the subject joins the clause.
bool AllWhoRepeated(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_NP))
        return false;
    CParseTree* subject = Child(n, ID_NP, ID_SUBJ);
    if (!ChildWith(subject, ID_DET0, ID_MOD, "I-EDET0_all") || !ChildWith(subject, ID_PRON0, ID_PRED, "I-EPRON0_who"))
        return false;
    CParseTree* modifier = Child(n, ID_SNT, ID_MOD);
    CParseTree* complement = ChildWith(modifier, ID_NP, ID_COMPL, "I-EPRON0_who");
    CParseTree* clause = Child(modifier, ID_SNT, ID_PRED);
    CParseTree* verb = Child(clause, ID_VP, ID_PRED);
    CParseTree* object =
        DescendantWith(T::FindDescendant(clause, ID_SNT, ID_PRED_COMP), ID_NP, ID_OBJ, "I-EPRON0_who");
    if (!complement || !verb || !object)
        return false;
    T::MarkSubtreeRemoved(object, false);
    T::MarkSubtreeRemoved(complement, false);
    Move(subject, clause, IndexOf(verb));
    return false;
}

// 39: two coordinated verb phrases, the second in a subjectless clause,
// are gathered under a copy of the first.
bool CoordinatedVerbPhrases(CEngTreeRuleSet&, CParseTree* n, CParseTree*&) {
    if (!IsA(n, ID_SNT))
        return false;
    CParseTree* clause = Child(n, ID_SNT, ID_PRED);
    CParseTree* conjunction = Child(n, ID_CONJ, ID_CONJUNCT);
    CParseTree* second = Child(n, ID_SNT, ID_COMPL);
    if (!Child(clause, ID_NP, ID_SUBJ) || !conjunction || Is(conjunction, "I-ECONJ0_because") || !second ||
        T::CountLiveChildren(second) != 1)
        return false;
    CParseTree* first = Child(clause, ID_VP, ID_PRED);
    CParseTree* other = Child(second, ID_VP, ID_PRED);
    if (!Child(first, ID_VP, ID_PRED) || Child(second, ID_NP, ID_SUBJ) || !other)
        return false;
    CParseTree* copy = first->CloneNode();
    Move(first, copy, -1);
    Move(conjunction, copy, -1);
    if (Move(other, copy, -1))
        other->SetSyntRole(ID_COMPL);
    T::MarkSubtreeRemoved(second, false);
    clause->InsertChild(copy, -1);
    return false;
}

// 40: "the" and an adjective that may be a noun heading a subject before a
// comma ("The suspect, a young man, was arrested"): the noun.
bool AdjectiveSubjectBeforeComma(CEngTreeRuleSet& set, CParseTree* n, CParseTree*& result) {
    if (!T::HasRole(n, ID_SUBJ) || !Is(T::FindChildWithRole(n, ID_DETERM), "I-EART_the"))
        return false;
    CParseTree* head = Child(n, ID_ADJP, ID_PRED);
    CParseTree* leaf = Head(head);
    if (!leaf || !leaf->IsLeaf() || T::CountLiveChildren(head) != 1 || !IsA(Next(head), ID_SEP_DELIM) ||
        !T::HasAlternativeReadingOfCategory(leaf, ID_NOUN))
        return false;
    return KeepAndReparse(set, leaf, ID_NOUN, result);
}

// What a rule asks of the node before anything else: the walk tests it
// once per node and skips the rules whose first test would fail. The rules
// change only the nodes below the one they look at, never its category, its
// removal mark or its children count going from none to some, so the
// answers hold for every rule on the node.
enum class Gate : unsigned char { Any, Inner, VerbPhrase, NounPhrase, Clause };

// The words whose lexemes the rules look for. A rule that needs a word the
// tree has in none of its nodes' readings cannot apply, and the walk leaves
// it out for the whole tree. The rules add no lexeme to the tree that a
// reading of it lacked (they move, copy and mark nodes, and a new node has
// no lexeme; the one lexeme they set, that of "by" as a preposition, no rule
// needs), so the words found before the walk stand until it ends.
enum Word : unsigned {
    wNoDet, wKind, wNice, wEarly, wHome, wHaveAux, wInPart, wBeAux, wKnow, wToVerb, wWhat, wCapable, wOf, wMiss,
    wMr, wMrs, wReal, wThere, wUpVerb, wToPrep, wProvide, wBeVerb, wYou, wHaveVerb, wNotAdv, wOnlyAdj, wOne, wNotNeg,
    wOnlyAdv, wRequire, wToModal, wSee, wAsk, wBit, wLittle, wAfter, wTelephone, wPhone, wNumber, wWho, wAll, wThe,
    kWordCount
};
const char* const kWordIdents[kWordCount] = {
    "I-EDET0_no", "I-ENOUN0_kind", "I-EPN_Nice", "I-EADJ0_early", "I-EADV0_home", "I-EAUX_have", "I-EPART_in",
    "I-EAUX_be", "I-EVERB_know", "I-EVERB_to", "I-EPRON0_what", "I-EADJ0_capable", "I-EPREP_of", "I-EPN_Miss",
    "I-EPN_Mr", "I-EPN_Mrs", "I-EADJ0_real", "I-EADV0_there", "I-EVERB_up", "I-EPREP_to", "I-EVERB_provide",
    "I-EVERB_be", "I-EPRON_you", "I-EVERB_have", "I-EADV_not", "I-EADJ0_only", "I-ECARD-NUM_one", "I-ENEG-ADV_not",
    "I-EADV0_only", "I-EVERB_require", "I-EMODAL_to", "I-EVERB_see", "I-EVERB_ask", "I-ENOUN0_bit",
    "I-ENOUN0_little", "I-EPREP_after", "I-ENOUN0_telephone", "I-ENOUN0_phone", "I-EVERB_number", "I-EPRON0_who",
    "I-EDET0_all", "I-EART_the"};
static_assert(kWordCount <= 64);

constexpr uint64_t W(Word w) { return uint64_t{1} << w; }

struct GatedRule {
    Gate gate;
    NodeRule rule;
    uint64_t all = 0;  // words the rule needs every one of
    uint64_t any = 0;  // words it needs one of (none: no such need)
};

// A rule whose first step reads a child of the node finds nothing under a
// leaf and fails there: it is gated on Inner.
const GatedRule kNodeRules[] = {
    {Gate::Inner, NoBeforeClause, W(wNoDet)},
    {Gate::Inner, KindAsObject, W(wKind)},
    {Gate::Inner, NiceBeforeInfinitive, W(wNice)},
    {Gate::VerbPhrase, EarlyHome, W(wEarly) | W(wHome)},
    {Gate::VerbPhrase, HaveIn, W(wHaveAux) | W(wInPart)},
    {Gate::VerbPhrase, HaveBeenParticiple, W(wHaveAux) | W(wBeAux)},
    {Gate::VerbPhrase, BeNotTo, W(wBeAux)},
    {Gate::VerbPhrase, KnowWhatTo, W(wKnow) | W(wToVerb) | W(wWhat)},
    {Gate::VerbPhrase, CapableOf, W(wCapable) | W(wOf)},
    {Gate::Inner, ComplementAfterObject},
    {Gate::Inner, TitleBeforeName, 0, W(wMiss) | W(wMr) | W(wMrs)},
    {Gate::NounPhrase, RealBeforeAdjective, W(wReal)},
    {Gate::Clause, ThereAfterModal, W(wThere)},
    {Gate::Clause, ThereAfterAuxiliary, W(wThere)},
    {Gate::Clause, ThereAfterNestedAuxiliary, W(wThere)},
    {Gate::NounPhrase, ModalInInfinitiveClause},
    {Gate::VerbPhrase, UpTo, W(wUpVerb) | W(wToPrep)},
    {Gate::NounPhrase, PronounWithAdjective},
    {Gate::Clause, ProvidedAsConjunction, W(wProvide)},
    {Gate::Clause, BeYouModifier, W(wBeVerb) | W(wYou)},
    {Gate::Clause, HaveYouNot, W(wHaveVerb) | W(wYou) | W(wNotAdv)},
    {Gate::Clause, TrailingObject},
    {Gate::NounPhrase, OnlyOne, W(wOnlyAdj) | W(wOne)},
    {Gate::Clause, NotByPassive, W(wNotNeg)},
    {Gate::VerbPhrase, IndirectObjectClause},
    {Gate::NounPhrase, OnlyInDeterminer, W(wOnlyAdv)},
    {Gate::VerbPhrase, RequireObjectTo, W(wRequire) | W(wToModal)},
    {Gate::Inner, NoAsDeterminer, W(wNoDet)},
    {Gate::Inner, NumberOf, W(wOf)},
    {Gate::Clause, SeeAskImperative, 0, W(wSee) | W(wAsk)},
    {Gate::NounPhrase, ABitAdjective, 0, W(wBit) | W(wLittle)},
    {Gate::Clause, ImperativeClause},
    {Gate::Clause, BareInfinitiveImperative},
    {Gate::VerbPhrase, AfterAsConjunction, W(wAfter)},
    {Gate::Clause, PhoneNumber, W(wNumber), W(wTelephone) | W(wPhone)},
    {Gate::Clause, NameAfterName},
    {Gate::NounPhrase, WhoAll, W(wWho) | W(wAll)},
    {Gate::NounPhrase, AllWhoRepeated, W(wAll) | W(wWho)},
    {Gate::Clause, CoordinatedVerbPhrases},
    {Gate::NounPhrase, AdjectiveSubjectBeforeComma, W(wThe)},
};
constexpr size_t kNodeRuleCount = sizeof kNodeRules / sizeof kNodeRules[0];

// The lexeme ids of the words, in a small open-addressed table, made again
// when the category epoch or the installed modules change. A word whose
// ident is unknown has no entry: no node has it.
class CWordLexemes {
public:
    // The words some reading in the subtree has.
    uint64_t Find(const CParseTree* node) {
        if (m_stamp.Renew())
            Build();
        uint64_t found = m_always;
        Collect(node, found);
        return found;
    }

private:
    static constexpr unsigned kBits = 7;
    static constexpr size_t kSlots = size_t{1} << kBits;
    struct Slot {
        int id = 0;
        uint64_t words = 0;  // 0: empty
    };

    static size_t SlotOf(int id) {
        return static_cast<size_t>((static_cast<uint32_t>(id) * 0x9E3779B1u) >> (32 - kBits));
    }

    void Build() {
        m_slots = {};
        m_always = 0;
        for (unsigned w = 0; w < kWordCount; ++w) {
            const int id = GetCategoryId(kWordIdents[w]);
            if (id == kCategoryError)
                continue;
            // A node without a reading has lexeme 0.
            if (id == 0) {
                m_always |= W(static_cast<Word>(w));
                continue;
            }
            size_t s = SlotOf(id);
            while (m_slots[s].words && m_slots[s].id != id)
                s = (s + 1) & (kSlots - 1);
            m_slots[s].id = id;
            m_slots[s].words |= W(static_cast<Word>(w));
        }
    }

    uint64_t WordsOf(int id) const {
        for (size_t s = SlotOf(id);; s = (s + 1) & (kSlots - 1)) {
            const Slot& slot = m_slots[s];
            if (!slot.words)
                return 0;
            if (slot.id == id)
                return slot.words;
        }
    }

    void Collect(const CParseTree* node, uint64_t& found) const {
        if (const CSyntForm* current = node->GetSyntForm())
            found |= WordsOf(current->GetLexemeId());
        for (const CSyntForm* reading : node->GetSyntFormsConst())
            if (reading)
                found |= WordsOf(reading->GetLexemeId());
        for (const CParseTree* child : node->GetChildren())
            if (child)
                Collect(child, found);
    }

    CCategoryAnswersStamp m_stamp;
    std::array<Slot, kSlots> m_slots{};
    uint64_t m_always = 0;
};

CWordLexemes g_wordLexemes;

// The rules that can apply somewhere in a tree, in their order.
struct LiveRules {
    const GatedRule* rules[kNodeRuleCount];
    size_t count = 0;
};

}  // namespace

CParseTree* CEngTreeRuleSet::Pass1(CParseTree* tree) {
    if (!tree)
        return nullptr;
    for (int i = 0; i < tree->GetChildCount(); ++i) {
        CParseTree* c = GetLiveChild(tree, i);
        if (!c)
            continue;
        // 1: "no" before a separating delimiter is the exclamation.
        if (IsA(c, ID_SEP_DELIM)) {
            CParseTree* leaf = Head(GetLiveChild(tree, i - 1));
            if (Is(leaf, "I-EDET0_no") && Ambiguous(leaf)) {
                KeepReadingsOfCategory(leaf, ID_EXCLAM);
                return ReparseTree(nullptr);
            }
        }
        // 2: "back" before a prepositional phrase is the adverb.
        if (IsA(c, ID_PP)) {
            CParseTree* leaf = Head(GetLiveChild(tree, i - 1));
            if (Is(leaf, "I-EADJ0_back") && Ambiguous(leaf)) {
                KeepReadingsOfCategory(leaf, ID_ADV);
                return ReparseTree(nullptr);
            }
        }
        // 3: a conjunction and the next phrase join a verb phrase that lacks
        // an object.
        if (IsA(c, ID_SNT)) {
            CParseTree* verb = FindDescendant(c, ID_VP, ID_PRED);
            if (verb && FindChild(verb, ID_ADJ0, ID_MOD) && !FindChild(verb, ID_NP, ID_OBJ) &&
                !FindChild(verb, ID_NP, ID_MOD)) {
                CParseTree* conjunction = FindChild(verb, ID_CONJ0, ID_MOD);
                CParseTree* next = GetLiveChild(tree, i + 1);
                CParseTree* head = FindChild(next, ID_NP, ID_PRED);
                CParseTree* adjective = FindChild(head, ID_ADJ0, ID_MOD);
                if (conjunction && adjective) {
                    Move(conjunction, head, IndexOf(adjective));
                    if (Move(next, verb, -1))
                        next->SetSyntRole(ID_OBJ);
                }
            }
        }
        // 4: "of" before the last phrase: its head is the adjective.
        if (IsA(c, ID_PREP) && Is(c, "I-EPREP_of") && GetLiveChild(tree, i + 1) && !GetLiveChild(tree, i + 2)) {
            CParseTree* leaf = Head(GetLiveChild(tree, i + 1));
            if (Ambiguous(leaf)) {
                KeepReadingsOfCategory(leaf, ID_ADJ);
                return ReparseTree(nullptr);
            }
        }
        // 5: "outside" after a clause is the adverb.
        if (IsA(c, ID_SNT)) {
            CParseTree* leaf = Head(GetLiveChild(tree, i + 1));
            if (Is(leaf, "I-EADJ0_outside") && Ambiguous(leaf)) {
                KeepReadingsOfCategory(leaf, ID_ADV);
                return ReparseTree(nullptr);
            }
        }
        // 6: an adjective phrase and the phrase after it join the verb phrase
        // before them.
        if (IsA(c, ID_ADJP)) {
            CParseTree* next = GetLiveChild(tree, i + 1);
            CParseTree* verb = FindDescendant(GetLiveChild(tree, i - 1), ID_VP, ID_PRED);
            if (next && verb) {
                Move(c, verb, -1);
                Move(next, verb, -1);
            }
        }
        // 7: "before" at the end of the sentence is the adverb.
        if (IsA(c, ID_TER_DELIM)) {
            CParseTree* leaf = Head(GetLiveChild(tree, i - 1));
            if (Is(leaf, "I-EPREP_before") && Ambiguous(leaf)) {
                KeepReadingsOfCategory(leaf, ID_ADV);
                return ReparseTree(nullptr);
            }
        }
    }
    return tree;
}

namespace {

// The node rules on the node, then the walk into its children; true once a
// rule has had the sentence parsed again (the old tree is gone then, even
// when the new parse gave no tree).
bool WalkNodeRules(CEngTreeRuleSet& set, const LiveRules& live, CParseTree* node, CParseTree*& result) {
    if (!node || ParseTreeTools::IsRemoved(node))
        return false;
    // The node is live here: IsA on it is its category test alone.
    bool open[5] = {};
    open[static_cast<int>(Gate::Any)] = true;
    open[static_cast<int>(Gate::Inner)] = node->GetChildCount() > 0;
    open[static_cast<int>(Gate::VerbPhrase)] = node->IsCategoryA(ID_VP);
    open[static_cast<int>(Gate::NounPhrase)] = node->IsCategoryA(ID_NP);
    open[static_cast<int>(Gate::Clause)] = node->IsCategoryA(ID_SNT);
    for (size_t k = 0; k < live.count; ++k) {
        const GatedRule& entry = *live.rules[k];
        if (open[static_cast<int>(entry.gate)] && entry.rule(set, node, result))
            return true;
    }
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (WalkNodeRules(set, live, node->GetChildren()[static_cast<size_t>(i)], result))
            return true;
    return false;
}

}  // namespace

CParseTree* CEngTreeRuleSet::Pass2(CParseTree* node) {
    CParseTree* result = nullptr;
    if (!node)
        return result;
    const uint64_t words = g_wordLexemes.Find(node);
    LiveRules live;
    for (const GatedRule& entry : kNodeRules)
        if ((words & entry.all) == entry.all && (!entry.any || (words & entry.any)))
            live.rules[live.count++] = &entry;
    WalkNodeRules(*this, live, node, result);
    return result;
}
