// The attribute operations of the tree toolkit: setting morphological values
// on phrases and subtrees under the lock rule, copying agreement between
// nodes, and narrowing a reading's alternative forms.
#include "ParseTreeTools.h"

#include "CategoryIds.h"
#include "ChildWalk.h"
#include "CategoryTable.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <vector>

namespace {

// The Polish module's lexical gender, copied with the agreement attributes.
constexpr int kGenderLex = 0x10100067;

// A null pointer counts as not live, so the callers below need no null test of their own before
// asking.
[[gnu::always_inline]] inline bool IsLive(const CParseTree* node) { return node && !ParseTreeTools::IsRemoved(node); }

// A plain bit test on the stored value. An unset attribute reads as 0 and so counts as unlocked,
// which lets a first write through whatever the value is.
bool IsLocked(int value) { return (value & kLockMark) != 0; }

// The lock rule: a locked value gives way only to another locked value.
void WriteUnderLock(CParseTree* node, int key, int value) {
    // Nodes without a syntactic form are skipped silently, so the subtree and child loops can pass
    // whatever they find, null included.
    if (!node || !node->GetSyntForm())
        return;
    // The raw read is needed because the lock mark is part of the stored value. An unlocked value
    // gives way to anything, 0 included; a locked one stays unless the new value also carries
    // kLockMark.
    if (!IsLocked(node->GetMorphValueRaw(key)) || IsLocked(value))
        node->SetMorphValue(key, value);
}

// Returns a list of its own, so the caller's loop does not depend on the tree's child lists. A
// null node gives an empty list and the loops over it do nothing.
std::vector<CParseTree*> SubtreeNodes(CParseTree* node) {
    std::vector<CParseTree*> nodes;
    if (node)
        node->CollectNodes(nodes);
    return nodes;
}

// Deletes form i of the reading.
void DeleteForm(std::vector<CMorphForm*>& forms, size_t i) {
    // The list holds plain pointers, so erasing the slot alone would leak the form. The slot goes
    // right after the delete, before anything can read the dangling pointer.
    delete forms[i];
    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
}

// Deletes, in list order, every form whose value of the key is set and
// differs from the value (raw), while more than one form is left.
bool DeleteDisagreeingForms(std::vector<CMorphForm*>& forms, int key, int value) {
    bool deleted = false;
    // The index moves on only when nothing was deleted, because an erase brings the next form to
    // place i. With values 3, 5, 0 and a wanted 5, the 3 goes and 5 and 0 stay. With values 3, 4
    // and a wanted 5, the 3 goes and the 4 stays as the last form, although it disagrees.
    for (size_t i = 0; i < forms.size();) {
        // A null entry reads as unset and is therefore kept, like a form that says nothing about
        // the key.
        const int present = forms[i] ? forms[i]->GetValue(key) : 0;
        if (forms.size() > 1 && present != 0 && present != value) {
            DeleteForm(forms, i);
            deleted = true;
        } else {
            ++i;
        }
    }
    return deleted;
}

// Compares the values as they are, lock mark included. Callers use it as a guard before deleting:
// once one form agrees, that form is never deleted, so the limit of one remaining form cannot
// leave a disagreeing one behind.
bool AnyFormHas(const std::vector<CMorphForm*>& forms, int key, int value) {
    for (const CMorphForm* form : forms)
        if (form && form->GetValue(key) == value)
            return true;
    return false;
}

// The sibling setters work on the siblings of the node or, where the node is
// an only child, of the topmost ancestor reached through single children.
CParseTree* SiblingAnchor(CParseTree* node) {
    CParseTree* anchor = node;
    // The last condition stops the climb below the root, so an anchor that was reached by climbing
    // still has a parent whose children can be walked. With root > A > B > node, each an only
    // child, the anchor is A; if the root has two more children, those are the siblings.
    while (anchor->GetParent() && anchor->GetParent()->GetChildCount() == 1 && anchor->GetParent()->GetParent())
        anchor = anchor->GetParent();
    return anchor;
}

// Calls apply for the siblings on one side of the anchor, from left to right. Entries are passed
// on unchecked, so apply has to accept a null pointer; the subtree setters used here do.
template <class Apply>
void ForSiblings(CParseTree* node, bool earlier, Apply apply) {
    if (!node || !node->GetParent())
        return;
    CParseTree* anchor = SiblingAnchor(node);
    CParseTree* parent = anchor->GetParent();
    if (!parent)
        return;
    // A copy of the list, so that apply is free to change the parent's children during the walk.
    std::vector<CParseTree*> siblings = parent->GetChildren();
    const int index = parent->GetChildIndex(anchor);
    for (int i = 0; i < static_cast<int>(siblings.size()); ++i)
        if (earlier ? i < index : i > index)
            apply(siblings[i]);
}

}  // namespace

// ---- setting attributes -----------------------------------------------------

void ParseTreeTools::SetAttributeDown(CParseTree* node, int key, int value) {
    // Writes to the node, then goes down through heads and complements, so that the value reaches
    // the words that carry the phrase. Modifiers and other roles are left alone unless they are
    // the only live child.
    if (!node)
        return;
    // Case is not written on a verb node, but the walk still goes on below it, so nominal parts
    // under it can receive the value.
    if (!(key == ID_CASE && node->IsCategoryA(ID_VERB)))
        WriteUnderLock(node, key, value);
    if (node->IsLeaf())
        return;
    const bool single = CountLiveChildren(node) == 1;
    // Writing values changes no child list: the list is read in place.
    const std::vector<CParseTree*>& children = node->GetChildren();
    for (CParseTree* child : children) {
        if (!child)
            continue;
        const int role = child->GetSyntRole();
        // A clause in head or complement position keeps its own attributes and ends the walk on
        // that branch. An only live child is entered whatever its role or category, clauses
        // included.
        if (single || ((role == ID_PRED || role == ID_COMPL) && child->GetCategory() != ID_SNT))
            SetAttributeDown(child, key, value);
    }
}

void ParseTreeTools::SetAttributeOnPhrase(CParseTree* node, int key, int value) {
    if (!node)
        return;
    // The node is written first because the later walk down from the top need not reach it: its
    // own role may be neither head nor complement.
    SetAttributeDown(node, key, value);
    CParseTree* top = node;
    // The loop looks at the parent's role, not at the role of the current node. It climbs as long
    // as the parent is itself a head and stops at a clause.
    while (top->GetParent() && top->GetParent()->GetSyntRole() == ID_PRED && top->GetCategory() != ID_SNT)
        top = top->GetParent();
    // One more step, because the loop ends just below the full phrase. For a V in a head V' in a
    // VP that is a modifier, the loop stops at V' and this step reaches the VP.
    if (top->GetParent() && top->GetCategory() != ID_SNT)
        top = top->GetParent();
    SetAttributeDown(top, key, value);
}

// Touches this node alone, without going up or down. A value with the lock mark still replaces a
// locked one.
void ParseTreeTools::SetAttributeIfUnlocked(CParseTree* node, int key, int value) { WriteUnderLock(node, key, value); }

void ParseTreeTools::SetAttributeOnChildren(CParseTree* node, int key, int value) {
    if (!node)
        return;
    // Reaches the direct children whatever their role and goes no deeper. Null entries are dropped
    // by WriteUnderLock.
    for (CParseTree* child : node->GetChildren())
        WriteUnderLock(child, key, value);
}

void ParseTreeTools::SetAttributeInSubtree(CParseTree* node, int key, int value) {
    // Unlike SetAttributeDown, this makes no difference between roles, does not stop at clauses
    // and writes case on verbs too.
    for (CParseTree* n : SubtreeNodes(node))
        WriteUnderLock(n, key, value);
}

void ParseTreeTools::SetAttributeWhere(CParseTree* node, int testKey, int testValue, int key, int value) {
    if (!node)
        return;
    // The test decides about this node only. The walk below goes on whether or not it holds, so a
    // matching head deep down is found under nodes that do not match.
    if (node->GetSyntForm() && node->GetMorphValue(testKey) == testValue)
        WriteUnderLock(node, key, value);
    const bool single = CountLiveChildren(node) == 1;
    std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children) {
        if (!child)
            continue;
        // Follows heads only; complements, which SetAttributeDown enters, are left out here. An
        // only live child is again entered whatever its role.
        if (single || (child->GetSyntRole() == ID_PRED && child->GetCategory() != ID_SNT))
            SetAttributeWhere(child, testKey, testValue, key, value);
    }
}

// Tests every node of the subtree by itself. The write goes straight to SetMorphValue and does not
// pass through WriteUnderLock.
void ParseTreeTools::SetAttributeWhereInSubtree(CParseTree* node, int testKey, int testValue, int key, int value) {
    for (CParseTree* n : SubtreeNodes(node))
        if (n->HasMorphValue(testKey, testValue))
            n->SetMorphValue(key, value);
}

// Covers the whole subtree of each earlier sibling, while the node's own subtree stays untouched.
// For an only child the siblings are those of the anchor further up.
void ParseTreeTools::SetAttributeOnEarlierSiblings(CParseTree* node, int key, int value) {
    ForSiblings(node, true, [&](CParseTree* sibling) { SetAttributeInSubtree(sibling, key, value); });
}

void ParseTreeTools::SetAttributeWhereOnEarlierSiblings(CParseTree* node, int testKey, int testValue, int key,
                                                        int value) {
    ForSiblings(node, true, [&](CParseTree* sibling) {
        SetAttributeWhereInSubtree(sibling, testKey, testValue, key, value);
    });
}

// The mirror of SetAttributeOnEarlierSiblings: same anchor, same lock rule, but the siblings after
// it.
void ParseTreeTools::SetAttributeOnLaterSiblings(CParseTree* node, int key, int value) {
    ForSiblings(node, false, [&](CParseTree* sibling) { SetAttributeInSubtree(sibling, key, value); });
}

void ParseTreeTools::SetAttributeWhereOnLaterSiblings(CParseTree* node, int testKey, int testValue, int key,
                                                      int value) {
    ForSiblings(node, false, [&](CParseTree* sibling) {
        SetAttributeWhereInSubtree(sibling, testKey, testValue, key, value);
    });
}

CParseTree* ParseTreeTools::SetBaseFormAndLockCases(CParseTree* node) {
    if (!node)
        return nullptr;
    // This goes down the heads and complements under the lock rule, so a verb form that is already
    // locked stays.
    SetAttributeDown(node, ID_VB_FORM, ID_F_BASE_FORM);
    // Locks the case of the first NP child with the role unless it is the
    // exempt case; true when the stored value changed.
    auto lockCase = [node](int role, int exempt) {
        CParseTree* phrase = node->FindChild(ID_NP, role);
        if (!phrase || !phrase->GetSyntForm())
            return false;
        const int present = phrase->GetMorphValueRaw(ID_CASE);
        // An unset case has nothing to lock, and the exempt case stays open to later changes. A
        // case that is already locked answers false, which is what ends the loop below.
        if (present == 0 || present == exempt || IsLocked(present))
            return false;
        SetAttributeDown(phrase, ID_CASE, present | kLockMark);
        // Reads the value back instead of assuming that the write took effect. Otherwise a refused
        // write would report a change on every round and the loop would not end.
        return phrase->GetMorphValueRaw(ID_CASE) != present;
    };
    for (;;) {
        // The two results go into separate variables so that both calls run; joined in one
        // condition, the second could be skipped. A round that locks something is followed by one
        // that finds it locked and leaves.
        const bool objectChanged = lockCase(ID_OBJ, ID_F_ACC);
        const bool modifierChanged = lockCase(ID_MOD, ID_F_NOM);
        if (!objectChanged && !modifierChanged)
            break;
    }
    return node;
}

// ---- copying ----------------------------------------------------------------

int ParseTreeTools::CopyAttribute(CParseTree* to, CParseTree* from, int key) {
    // A return of 0 means either that a node or its form is missing or that the source value is
    // unset; the caller cannot tell these apart.
    if (!to || !from || !to->GetSyntForm() || !from->GetSyntForm())
        return 0;
    // Read raw, so the lock mark travels along and a locked source value can replace a locked
    // target value. An unset source writes 0 and so clears an unlocked target.
    const int value = from->GetMorphValueRaw(key);
    SetAttributeDown(to, key, value);
    return value;
}

void ParseTreeTools::CopyAgreement(CParseTree* to, CParseTree* from) {
    if (!to || !from || !to->GetSyntForm() || !from->GetSyntForm())
        return;
    // Each key is copied separately and spreads down from the target. Keys unset at the source are
    // copied as 0 as well.
    for (int key : {ID_CASE, ID_NUMBER, ID_PERSON, ID_GENDER, kGenderLex, ID_TENSE, ID_GRADE, ID_VB_FORM, ID_CONDIT})
        CopyAttribute(to, from, key);
}

namespace {

// The keys of the phrase agreement, each with whether it goes to the phrase
// (true) or only down from the target (false).
struct PhraseAgreementKey {
    int key;
    bool onPhrase;
};
// Verb form and conditional, which CopyAgreement copies, are not in this table. Number is the one
// key that does not climb to the enclosing phrase.
constexpr PhraseAgreementKey kPhraseAgreement[] = {
    {ID_CASE, true},   {ID_NUMBER, false}, {ID_PERSON, true}, {ID_GENDER, true},
    {kGenderLex, true}, {ID_TENSE, true},  {ID_GRADE, true},
};

void CopyPhraseAgreement(CParseTree* to, CParseTree* from, bool missingOnly) {
    if (!to || !from || !to->GetSyntForm() || !from->GetSyntForm())
        return;
    for (const PhraseAgreementKey& entry : kPhraseAgreement) {
        // Only the target node is asked whether the value is missing. When it is, the write still
        // spreads over the phrase and can replace unlocked values on the other nodes there.
        if (missingOnly && to->GetMorphValue(entry.key) != 0)
            continue;
        const int value = from->GetMorphValueRaw(entry.key);
        if (entry.onPhrase)
            ParseTreeTools::SetAttributeOnPhrase(to, entry.key, value);
        else
            ParseTreeTools::SetAttributeDown(to, entry.key, value);
    }
}

}  // namespace

void ParseTreeTools::CopyAgreementToPhrase(CParseTree* to, CParseTree* from) { CopyPhraseAgreement(to, from, false); }

void ParseTreeTools::CopyMissingAgreementToPhrase(CParseTree* to, CParseTree* from) {
    CopyPhraseAgreement(to, from, true);
}

void ParseTreeTools::CopyMorphForms(CParseTree* from, CParseTree* to) {
    // The source comes first here, while CopyAgreement and its relatives take the target first.
    // Copying a node onto itself is turned away, since the loop would write to the attributes it
    // is reading.
    if (!from || !to || !from->GetSyntForm() || !to->GetSyntForm() || from == to)
        return;
    const std::vector<CMorphForm*>& source = from->GetSyntForm()->GetMorphForms();
    std::vector<CMorphForm*>& target = to->GetSyntForm()->GetMorphForms();
    // Merges form by form, by position. Attributes that the target form has and the source form
    // lacks stay, and the values are written without the lock rule.
    for (size_t i = 0; i < source.size(); ++i) {
        if (target.size() < i + 1)
            target.push_back(new CMorphForm());
        if (!target[i])
            target[i] = new CMorphForm();
        // The target form at this place has been created by now, so a null source form leaves an
        // entry there and the positions stay in step.
        if (!source[i])
            continue;
        for (const CMorphAttribute& attribute : source[i]->GetAttributes())
            target[i]->SetValue(attribute.GetKey(), attribute.GetValue());
    }
    // Trims from the end, so that no merged form moves. With two source and four target forms,
    // place 3 goes, then place 2; an empty source leaves the target empty.
    while (target.size() > source.size())
        DeleteForm(target, target.size() - 1);
}

void ParseTreeTools::CopyAttributesLocked(CParseTree* from, CParseTree* to) {
    if (!from || !to || !from->GetSyntForm() || !to->GetSyntForm())
        return;
    const std::vector<CMorphForm*>& source = from->GetSyntForm()->GetMorphForms();
    // Only the first form is copied. Without one, the target is left as it was, with no empty form
    // added.
    if (source.empty() || !source[0])
        return;
    std::vector<CMorphForm*>& target = to->GetSyntForm()->GetMorphForms();
    if (target.empty())
        target.push_back(new CMorphForm());
    if (!target[0])
        target[0] = new CMorphForm();
    // A copy first: from and to may be the same node.
    const std::vector<CMorphAttribute> attributes = source[0]->GetAttributes();
    // Every copied value gets the lock mark, so later unlocked writes through WriteUnderLock no
    // longer change it. These writes skip the lock rule themselves and replace locked values too.
    for (const CMorphAttribute& attribute : attributes)
        target[0]->SetValue(attribute.GetKey(), attribute.GetValue() | kLockMark);
}

void ParseTreeTools::ImposeAttributesDownHeads(CParseTree* from, CParseTree* to) {
    if (!from)
        return;
    // Every node on the head line gets the attributes of the same source. A head without a
    // syntactic form is passed over and the walk goes on below it.
    for (CParseTree* head = to; head; head = head->FindChildByRole(ID_PRED))
        CopyAttributesLocked(from, head);
}

// ---- narrowing and testing forms --------------------------------------------

bool ParseTreeTools::RestrictMorphForms(CParseTree* node, int key, int value) {
    if (!node || !node->GetSyntForm())
        return false;
    std::vector<CMorphForm*>& forms = node->GetSyntForm()->GetMorphForms();
    // If no form agrees, all are kept, so a value the word cannot have does not cost it readings.
    // With values 3, 5, 0, restricting to 5 leaves 5 and 0, and restricting to 7 leaves all three.
    if (!AnyFormHas(forms, key, value))
        return false;
    return DeleteDisagreeingForms(forms, key, value);
}

bool ParseTreeTools::RestrictMorphFormsDownHeads(CParseTree* node, int key, int value) {
    bool deleted = false;
    // The call stands before the || so that it runs at every level, even after an earlier
    // deletion. The walk ends at the first head without a syntactic form.
    for (CParseTree* head = node; head && head->GetSyntForm(); head = FindChildWithRole(head, ID_PRED))
        deleted = RestrictMorphForms(head, key, value) || deleted;
    return deleted;
}

bool ParseTreeTools::RestrictVerbGroupForms(CParseTree* node, int key, int value) {
    if (!node || !node->GetSyntForm())
        return false;
    std::vector<CMorphForm*>& forms = node->GetSyntForm()->GetMorphForms();
    // A node with no agreeing form ends the walk here: neither its auxiliary nor its head is
    // narrowed.
    if (!AnyFormHas(forms, key, value))
        return false;
    bool deleted = false;
    // Runs from the last form to the first, so a deletion moves only forms already looked at.
    for (size_t i = forms.size(); i-- > 0;) {
        const int present = forms[i] ? forms[i]->GetValue(key) : 0;
        if (forms.size() > 1 && present != 0 && present != value) {
            DeleteForm(forms, i);
            deleted = true;
        }
    }

    CParseTree* head = FindChildWithRole(node, ID_PRED);
    CParseTree* auxiliary = FindChild(node, ID_AUX, ID_MOD);
    if (!auxiliary) {
        // Without an auxiliary the head itself carries the attribute, so the same key and value go
        // down to it.
        if (head)
            deleted = RestrictVerbGroupForms(head, key, value) || deleted;
        return deleted;
    }
    // With an auxiliary, the key and value go to it and not to the head, which gets only a verb
    // form below.
    deleted = RestrictVerbGroupForms(auxiliary, key, value) || deleted;

    // The head's verb form follows from the auxiliary. An ident the lexicon
    // does not know comes back as ERROR and must match no node.
    auto isLexeme = [auxiliary](const char* ident) {
        const int id = GetCategoryId(ident);
        return id != kCategoryError && auxiliary->GetLexemeId() == id;
    };
    // Stays 0 for an auxiliary that is none of the known kinds, and the head is then left alone.
    // After a modal or "do" the head keeps its infinitive ("can go"), after "have" or "be" its
    // past participle ("has gone").
    int verbForm = 0;
    if (auxiliary->IsCategoryA(ID_MODAL) || isLexeme("I-EAUX_do"))
        verbForm = ID_F_INF_FORM;
    else if (isLexeme("I-EAUX_have") || isLexeme("I-EAUX_be"))
        verbForm = ID_F_PPART_FORM;
    // The head may be null here; the call then returns false and the result is unchanged.
    if (verbForm != 0)
        deleted = RestrictVerbGroupForms(head, ID_VB_FORM, verbForm) || deleted;
    return deleted;
}

bool ParseTreeTools::RestrictMorphFormsInSubtree(CParseTree* node, int key, int value) {
    if (!node || !node->GetSyntForm())
        return false;
    // There is no test for an agreeing form, unlike in RestrictMorphForms. A node where every form
    // disagrees is cut down to its last form.
    bool deleted = DeleteDisagreeingForms(node->GetSyntForm()->GetMorphForms(), key, value);
    // The child-list count moves on, as when the list was copied here.
    CParseTree::NoteChildListEdit();
    // The recursive call comes first in the ||, so every child is narrowed even after a deletion
    // was noted. A child without a syntactic form ends the walk on its branch.
    ForEachChildNow(node, [&](CParseTree* child) { deleted = RestrictMorphFormsInSubtree(child, key, value) || deleted; });
    return deleted;
}

bool ParseTreeTools::IsAttributeAmbiguous(CParseTree* node, int key, int value) {
    if (!IsLive(node) || !node->GetSyntForm())
        return false;
    const std::vector<CMorphForm*>& forms = node->GetSyntForm()->GetMorphForms();
    if (forms.size() < 2)
        return false;
    size_t agreeing = 0;
    // Lock marks are cleared on both sides, so a locked and an unlocked copy of one value count as
    // equal. Null forms count towards the total but never as agreeing.
    for (const CMorphForm* form : forms)
        if (form && ClearLockMark(form->GetValue(key)) == ClearLockMark(value))
            ++agreeing;
    // True only for a real choice: with three forms, one or two agreeing forms give true, none or
    // all three give false.
    return agreeing > 0 && agreeing < forms.size();
}

bool ParseTreeTools::RemoveMorphFormsWithAttribute(CParseTree* node, int key, int value) {
    // This guard means that at least one form does not have the value, so the loop below cannot
    // empty the list and needs no size test.
    if (!IsAttributeAmbiguous(node, key, value))
        return false;
    std::vector<CMorphForm*>& forms = node->GetSyntForm()->GetMorphForms();
    bool deleted = false;
    for (size_t i = 0; i < forms.size();) {
        if (forms[i] && ClearLockMark(forms[i]->GetValue(key)) == ClearLockMark(value)) {
            DeleteForm(forms, i);
            deleted = true;
        } else {
            ++i;
        }
    }
    return deleted;
}

// A removed node answers false even if it still stores the value.
bool ParseTreeTools::HasAttributeValue(CParseTree* node, int key, int value) {
    return IsLive(node) && node->GetSyntForm() && node->GetMorphValue(key) == value;
}
