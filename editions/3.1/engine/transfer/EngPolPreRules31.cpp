// The 3.1 English-to-Polish pre-passes over the source tree: the node
// pre-rules and the rules over the sentence's word sequence.
#include "EngPolTransfer31.h"
#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CategoryTable31.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"

#include <vector>

namespace Edition31 {


namespace {

using PT = RuleKit::PT;

// English module values of VB-FORM.
constexpr int kGerForm = 0x20100009;
constexpr int kToInfForm = 0x20100016;
// Combined with a feature value by OR, as in ID_F_GEN | kLockBit, so one int carries both the
// value and the mark. It is bit 22, and the value's own bits stay readable below it.
constexpr int kLockBit = 0x400000;

// Dictionary contexts chosen for a head verb.
constexpr int kTransitive = 35;
constexpr int kIntransitive = 36;
constexpr int kReflexive = 37;

// The result may be kCategoryError, which IsLexeme and LanguageNameRule test for before they
// compare with it.
int Id(const char* ident) { return Edition31::GetCategoryId(ident); }

// An ident the lexicons do not know (ERROR) matches no lexeme.
bool IsLexeme(const CParseTree* node, const char* ident) {
    if (!node) return false;
    const int id = Id(ident);
    // Zero is refused as well because a leaf can carry lexeme id 0 (RepairAsNoun sets it), and two
    // zeros must not count as a match.
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}

// A null node answers false here and in Has, so results of searches and of At can be passed in
// without a check of their own.
bool IsA(const CParseTree* node, int category) { return node && node->IsCategoryA(category); }
bool Has(const CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }

// The replacement a leaf translation gives takes the leaf's place.
CParseTree* TranslateInPlace(::CEngPolTransfer& transfer, CParseTree* leaf, int targetLexeme) {
    if (!leaf) return nullptr;
    // The parent is read before the transfer, while the leaf is still in its old place. The index
    // test below then skips the swap if the leaf no longer hangs there, and the caller gets the
    // new node either way.
    CParseTree* parent = leaf->GetParent();
    CParseTree* result = transfer.TransferLeafAs(leaf, targetLexeme);
    if (result && result != leaf && parent && parent->GetChildIndex(leaf) >= 0)
        parent->ReplaceChild(leaf, result, false);
    return result;
}


// ---- pre-rules on the English tree

// A property already on the head stays first (lookups find the first one).
void SetContext(CParseTree* leaf, int context) { PT::AddIntProperty(leaf, ID_REQ_CONTEXT, context); }

bool IsPassiveChain(CParseTree* vp) {
    // Looks at the top of the chain of verb phrases, so a passive mark on an outer phrase also
    // counts for the inner phrase that holds the main verb.
    return Has(PT::GetTopOfCategoryChain(vp, ID_VP), ID_PASSIVE, ID_F_PASSIVE_Y);
}

// The head leaf of a VP when it is a verb.
CParseTree* HeadVerb(CParseTree* node) {
    if (!IsA(node, ID_VP)) return nullptr;
    CParseTree* head = PT::FindHeadLeaf(node);
    return IsA(head, ID_VERB) ? head : nullptr;
}

// The head verb of a VP that has no VP child.
CParseTree* InnermostHeadVerb(CParseTree* node) {
    // In a stack of nested verb phrases this picks out the lowest one, so the context rules act
    // once per stack and not at each level.
    return PT::FindChildOfCategory(node, ID_VP) ? nullptr : HeadVerb(node);
}

void IntransitiveRule(CParseTree* node) {
    CParseTree* head = InnermostHeadVerb(node);
    // One object, indirect object, clause complement or passive mark is enough to rule this
    // context out: "she sleeps" gets 36, "she reads a book" does not.
    if (!head || PT::FindChildWithRole(node, ID_OBJ) || PT::FindChildWithRole(node, ID_IOBJ) ||
        PT::FindDescendant(node, ID_SNT, ID_PRED_COMP) || IsPassiveChain(node))
        return;
    SetContext(head, kIntransitive);
}

void TransitiveRule(CParseTree* node) {
    CParseTree* head = InnermostHeadVerb(node);
    if (!head || !node->GetParent() || !head->GetParent()) return;
    // The same four tests as in IntransitiveRule with the result turned round, so a verb gets 35
    // or 36 but not both. A passive counts as transitive although its object has become the
    // subject. A change to one list of tests has to be made in the other too.
    if (!PT::FindChildWithRole(node, ID_OBJ) && !PT::FindChildWithRole(node, ID_IOBJ) &&
        !PT::FindDescendant(node, ID_SNT, ID_PRED_COMP) && !IsPassiveChain(node))
        return;
    SetContext(head, kTransitive);
}

void ReflexiveRule(CParseTree* node) {
    CParseTree* head = HeadVerb(node);
    if (!head || PT::FindChildOfCategory(node, ID_VP) || PT::FindChildWithRole(node, ID_IOBJ)) return;
    CParseTree* object = PT::FindChildWithRole(node, ID_OBJ);
    // The object's head decides, so a reflexive pronoun deeper inside a larger object does not set
    // this context.
    if (object && IsA(PT::FindHeadLeaf(object), ID_REFL_PRON)) SetContext(head, kReflexive);
}

void LanguageNameRule(CParseTree* node) {
    if (!node->IsLeaf() || !IsA(node, ID_PN)) return;
    const int language = Id("WN-EN-natural_language");
    // The error test comes first because the concept may be absent from the lexicon, and the error
    // value must not be used as a category.
    if (language == kCategoryError || !IsCategoryA(node->GetLexemeId(), language)) return;
    CParseTree* np = PT::FindAncestorOfCategory(node, ID_NP);
    if (!np) return;
    while (CParseTree* outer = PT::FindAncestorOfCategory(np, ID_NP)) np = outer;
    // The count is taken on the outermost noun phrase, found by climbing above. A language name
    // that is the whole phrase becomes an adjective, while one with other words around it needs
    // the determiner test below.
    bool adjective = np->GetLeafCount() == 1;
    if (!adjective) {
        CParseTree* det = PT::FindDescendant(np, ID_DET, ID_DETERM);
        // The determiner must allow the singular and exclude the plural; one that fits both
        // numbers says nothing, and the name stays a proper noun.
        adjective = det && Has(det, ID_NUMBER, ID_F_SING) && !Has(det, ID_NUMBER, ID_F_PLURAL);
    }
    if (adjective) PT::SelectReadingOfCategory(node, ID_ADJ);
}

void OneAsPronounRule(CParseTree* node) {
    // The pronoun reading is looked up before it is selected, so an entry without one keeps its
    // present reading.
    if (node->IsLeaf() && IsLexeme(node, "I-ENOUN_one") && PT::FindReadingOfCategory(node, ID_PRON))
        PT::SelectReadingOfCategory(node, ID_PRON);
}

// A capitalised word the parser took for a verb becomes a noun.
void RepairAsNoun(CParseTree* leaf) {
    leaf->SetSyntRole(ID_PRED);
    PT::SelectReadingOfCategory(leaf, ID_NOUN);
    // Selecting a noun reading may leave the leaf a verb. It then gives up its lexeme and becomes
    // a bare ID_NOUN0, so that no verb entry is tied to a node used as a name.
    if (leaf->IsCategoryA(ID_VERB)) {
        leaf->SetLexemeId(0);
        leaf->SetCategory(ID_NOUN0);
    }
}

// The head leaf of the VP when it is a capitalised verb.
CParseTree* CapitalisedHeadVerb(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    return head && PT::StartsWithCapital(head) && head->IsCategoryA(ID_VERB) ? head : nullptr;
}

// Handles "Miss Rose" parsed as a clause, with "Miss" as the subject and "Rose" as its verb. The
// clause and its verb phrase are relabelled as noun phrases in place; no node is moved, and the
// change is made only when the verb is capitalised.
void MissRule(CParseTree* node) {
    bool found = false;
    for (CParseTree* child : node->GetChildren()) {
        // Exactly one live child means that "Miss" stands alone in its phrase. A fuller subject
        // already has its name, and the verb after it is a real one.
        if (PT::IsRemoved(child) || !child->IsCategoryA(ID_NP) || PT::CountLiveChildren(child) != 1) continue;
        if (IsLexeme(PT::FindHeadLeaf(child), "I-EPN_Miss")) {
            found = true;
            break;
        }
    }
    if (!found) return;
    CParseTree* vp = PT::FindDescendantAcrossClauses(node, ID_VP, ID_PRED);
    CParseTree* head = CapitalisedHeadVerb(vp);
    if (!head) return;
    node->SetCategory(ID_NP);
    vp->SetCategory(ID_NP);
    RepairAsNoun(head);
}

void TitleRule(CParseTree* node) {
    if (!IsA(node, ID_SNT)) return;
    CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
    if (!subject || PT::CountLiveChildren(subject) != 1) return;
    CParseTree* title = PT::FindHeadLeaf(subject);
    // These titles are recognised by their text because the leaf has no lexeme; one that the
    // lexicon does know is left alone here.
    if (!title || title->GetLexemeId() != 0) return;
    const CString text = title->GetText();
    if (!(text == "Mr." || text == "Ms." || text == "Ms" || text == "Mrs." || text == "Mrs")) return;
    CParseTree* vp = PT::FindChild(node, ID_VP, ID_PRED);
    CParseTree* head = CapitalisedHeadVerb(vp);
    if (!head) return;
    node->SetCategory(ID_NP);
    // The title becomes the head of the new noun phrase and the former verb phrase its modifier,
    // so "Mrs. Rose" ends as a title with a name attached. MissRule changes categories only and
    // leaves these two roles as they were.
    subject->SetSyntRole(ID_PRED);
    vp->SetCategory(ID_NP);
    vp->SetSyntRole(ID_MOD);
    RepairAsNoun(head);
}

void VerbGroupFormsRule(CParseTree* node) {
    // A sentence with several morphological forms is still ambiguous, and narrowing its parts to
    // one of them could discard the right reading. Only a single form is passed down.
    if (!IsA(node, ID_SNT) || !node->GetSyntForm() || node->GetSyntForm()->GetMorphForms().size() != 1) return;
    for (int key : {ID_VB_FORM, ID_PERSON, ID_NUMBER}) {
        // Zero means that the sentence has no value for this key, so there is nothing to restrict
        // by.
        if (node->GetMorphValue(key) == 0) continue;
        const int value = node->GetMorphValueRaw(key);
        PT::RestrictVerbGroupForms(node, key, value);
        if (key != ID_NUMBER) continue;
        CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
        if (!subject) continue;
        // In "Tom and Ann are here" the plural belongs to the whole phrase while each name is
        // singular. The value therefore stops at the subject node when it has a conjunction or
        // complement child, and follows the heads down only in a simple subject.
        if (PT::FindChildOfCategory(subject, ID_CONJ) || PT::FindChildWithRole(subject, ID_COMPL))
            PT::RestrictMorphForms(subject, ID_NUMBER, value);
        else
            PT::RestrictMorphFormsDownHeads(subject, ID_NUMBER, value);
    }
}

void DeleteFirstMorphForm(CParseTree* node) {
    CSyntForm* reading = node->GetSyntForm();
    if (!reading || reading->GetMorphForms().empty()) return;
    std::vector<CMorphForm*>& forms = reading->GetMorphForms();
    // The vector holds plain pointers, so the form is freed first and its slot erased after;
    // erasing alone would leak it. Pointers to this form held elsewhere are dead afterwards.
    delete forms.front();
    forms.erase(forms.begin());
}

bool FirstFormIsExactly(CParseTree* node, int key, int value) {
    CSyntForm* reading = node->GetSyntForm();
    // Compares the whole value for equality, so a form whose value combines the infinitive with
    // something else does not count.
    return reading && !reading->GetMorphForms().empty() && reading->GetMorphForms().front() &&
           reading->GetMorphForms().front()->GetValue(key) == value;
}

// For a verb with other forms besides the infinitive, the others win. Forms of infinitive,
// infinitive, present lose the first one before the loop and the second inside it, leaving the
// present. With only two forms the loop leaves the leaf alone.
void AmbiguousInfinitiveRule(CParseTree* node) {
    if (!node->IsLeaf() || !IsA(node, ID_VERB) || !node->GetSyntForm() ||
        node->GetSyntForm()->GetMorphForms().size() < 2 || node->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM)
        return;
    DeleteFirstMorphForm(node);
    // Again from the leaf up through its verb phrases: each drops a first
    // form that is exactly the infinitive. The leaf keeps its last form, so
    // it never ends without any reading form.
    for (CParseTree* n = node; n; n = PT::FindAncestorOfCategory(n, ID_VP)) {
        // The continue still runs the loop's step, so a leaf down to one form is spared while the
        // verb phrases above it are trimmed.
        if (n == node && node->GetSyntForm()->GetMorphForms().size() < 2) continue;
        if (FirstFormIsExactly(n, ID_VB_FORM, ID_F_INF_FORM)) DeleteFirstMorphForm(n);
    }
}

void DeterminerMarksRule(CParseTree* node) {
    CParseTree* det = IsA(node, ID_NP) ? PT::FindDescendantWithRole(node, ID_DETERM) : nullptr;
    // When no node with the determiner role is found, or the node is not a noun phrase, a
    // determiner that is itself a head is tried. Its negation and question marks are then copied
    // up, where rules that look only at the phrase can see them.
    if (!det) det = PT::FindDescendant(node, ID_DET, ID_PRED);
    if (!det) return;
    if (Has(det, ID_NEG, ID_F_NEG_Y)) node->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    if (Has(det, ID_WH, ID_F_WH_Y)) node->SetMorphValue(ID_WH, ID_F_WH_Y);
}

// "gave me a book", "showed the boy the way": two object noun phrases of a
// verb come from the parser as two OBJ; the second is marked IOBJ, as the
// clause rules of the verb phrase expect (their swap of the two noun objects
// then leaves the first in the dative: "dała mi książkę"). Left as two
// direct objects both came out in the nominative.
void IndirectObjectRule(CParseTree* node) {
    // A verb phrase that already has an indirect object is left alone, so the parser's own marking
    // is not overridden.
    if (!HeadVerb(node) || PT::FindChildWithRole(node, ID_IOBJ)) return;
    CParseTree* first = PT::FindChild(node, ID_NP, ID_OBJ);
    CParseTree* second = first ? PT::FindChildAfter(node, ID_NP, ID_OBJ, first) : nullptr;
    if (!second) return;
    CParseTree* firstHead = PT::FindHeadLeaf(first);
    CParseTree* secondHead = PT::FindHeadLeaf(second);
    // The first object may be a noun or a personal pronoun, but the second has to be a noun and
    // not also a pronoun. In "gave me a book" it is "book" that gets the IOBJ role.
    if (!(IsA(firstHead, ID_NOUN) || IsA(firstHead, ID_PER_PRON)) || !IsA(secondHead, ID_NOUN) ||
        IsA(secondHead, ID_PRON))
        return;
    second->SetSyntRole(ID_IOBJ);
}

// ---- word sequences

class WordSequence {
public:
    WordSequence(::CEngPolTransfer& transfer, CParseTree* tree) : m_transfer(transfer), m_tree(tree) {}

    // The leaves are collected again before each pass because the rules remove, move and replace
    // nodes. Within a pass the list is not refreshed; only Translate updates its own entry, so
    // positions keep their meaning until the pass ends. A new pass needs its own Collect.
    void Run() {
        Collect();
        for (size_t i = 0; i < Size(); ++i) BelieveSo(i);
        Collect();
        OfTheMany();
        Collect();
        for (size_t i = 0; i < Size(); ++i) HaveNotGot(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) HaveGot(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) NounHyphenNoun(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) NounHyphenGerund(i);
        Collect();
        // Adverbs go before adjectives. A word that counts as both loses its hyphen in this pass
        // and so no longer matches in the next one.
        for (size_t i = 0; i < Size(); ++i) ModifierHyphenParticiple(i, ID_ADV);
        Collect();
        for (size_t i = 0; i < Size(); ++i) ModifierHyphenParticiple(i, ID_ADJ);
        Collect();
        for (size_t i = 0; i < Size(); ++i) GerundHyphenNoun(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) TooAtEnd(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) WithoutBeing(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) UsedTo(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) UseFor(i);
        Collect();
        ToAtStart();
        Collect();
        for (size_t i = 0; i < Size(); ++i) AsAs(i);
        Collect();
        for (size_t i = 0; i < Size(); ++i) AdjectiveTo(i);
    }

    // False when the collection holds a null entry.
    bool Collect() {
        // Emptied first, so the list holds only the leaves of the tree as it stands now.
        m_words.clear();
        m_tree->CollectLeaves(m_words);
        for (CParseTree* w : m_words)
            if (!w) return false;
        return true;
    }

private:
    size_t Size() const { return m_words.size(); }
    // The leaf at i + k, none past the end.
    CParseTree* At(size_t i, size_t k = 0) const { return i + k < m_words.size() ? m_words[i + k] : nullptr; }

    CParseTree* Translate(size_t index, int target) {
        CParseTree* result = TranslateInPlace(m_transfer, m_words[index], target);
        // The new leaf is written back so that later steps of the same pass see the Polish node. A
        // null result keeps the old entry.
        if (result) m_words[index] = result;
        return result;
    }
    // A literal 0 as the second argument selects the int overload, an exact match, and not this
    // one with a null ident.
    CParseTree* Translate(size_t index, const char* ident) { return Translate(index, Id(ident)); }

    static void Remove(CParseTree* node) { PT::RemoveWithEmptyParents(node, false); }
    static void DissolveIfSingle(CParseTree* node) {
        // Taking a word out can leave a phrase with one live child; the extra level is then
        // dissolved.
        if (node && PT::CountLiveChildren(node) == 1) PT::DissolveNode(node);
    }
    static bool IsHyphen(const CParseTree* node) {
        // The property separates a hyphen inside a compound from a dash between phrases, which has
        // the same lexeme.
        return node && node->GetLexemeId() == ID_DASH && node->FindProperty(ID_IS_HYPHEN);
    }
    static bool IsPresentHave(const CParseTree* node) {
        // Tests for "not past" and not for "present", so a form without a tense value also passes,
        // while "had got" does not.
        return IsLexeme(node, "I-EAUX_have") && !Has(node, ID_TENSE, ID_F_PAST);
    }
    static bool IsGot(const CParseTree* node) {
        return IsLexeme(node, "I-EVERB_get") && Has(node, ID_VB_FORM, ID_F_PPART_FORM);
    }
    static bool IsAs(const CParseTree* node) {
        // The parser may have read the word as a preposition, adverb or conjunction, and each
        // reading has its own lexeme.
        return IsLexeme(node, "I-EPREP_as") || IsLexeme(node, "I-EADV0_as") || IsLexeme(node, "I-ECONJ0_as");
    }
    // Re-hangs a node; the local copy keeps the caller's pointer intact.
    static void Move(CParseTree* node, CParseTree* parent, int index) {
        CParseTree* moving = node;
        PT::MoveSubtree(moving, parent, index);
    }

    // believe so -> "że tak"
    void BelieveSo(size_t i) {
        CParseTree* so = At(i, 1);
        if (!so || !IsLexeme(At(i), "I-EVERB_believe") || !IsLexeme(so, "I-EADV0_so")) return;
        CParseTree* parent = so->GetParent();
        // Keeps "believe so many things" out: there "so" belongs to a phrase of several words that
        // is not a verb phrase. It has to hang directly in the verb phrase or stand alone in its
        // own.
        if (!parent || !(parent->IsCategoryA(ID_VP) || parent->GetLeafCount() <= 1)) return;
        PT::SetLiteralWord(so, CP1250("że tak"), ID_ADV0, ID_PRED);
    }

    // of the many (sentence start) -> spośród
    void OfTheMany() {
        if (!At(0, 2) || !IsLexeme(At(0), "I-EPREP_of") || !IsLexeme(At(0, 1), "I-EDEF-ART_the") ||
            !IsLexeme(At(0, 2), "I-EADJ0_many"))
            return;
        Translate(0, CP1250("I-PPREP-spośród"));
        // Only "the" is removed; "many" stays in the tree to be translated with the rest.
        Remove(m_words[1]);
    }

    // have not got -> nie mamy
    void HaveNotGot(size_t i) {
        CParseTree* notWord = At(i, 1);
        CParseTree* got = At(i, 2);
        if (!got || !IsPresentHave(At(i)) || !IsLexeme(notWord, "I-ENEG-ADV_not") || !IsGot(got)) return;
        // Both parents are noted before the removals, since afterwards the removed words can no
        // longer be relied on to lead to them.
        CParseTree* gotParent = got->GetParent();
        CParseTree* notParent = notWord->GetParent();
        Remove(got);
        Remove(notWord);
        CParseTree* have = Translate(i, "I-PV-mamy");
        // The search starts from the translated leaf, because that is the one now in the tree. The
        // negation that "not" carried has to be set as a feature, as the word itself is gone.
        PT::SetAttributeDown(PT::FindAncestor(have, ID_VP, ID_PRED), ID_NEG, ID_F_NEG_Y);
        PT::SetAttributeDown(notParent, ID_NEG, ID_F_NEG_Y);
        DissolveIfSingle(gotParent);
        DissolveIfSingle(notParent);
    }

    // have got -> mamy
    void HaveGot(size_t i) {
        CParseTree* got = At(i, 1);
        if (!got || !IsPresentHave(At(i)) || !IsGot(got)) return;
        CParseTree* gotParent = got->GetParent();
        Remove(got);
        Translate(i, "I-PV-mamy");
        DissolveIfSingle(gotParent);
    }

    // noun-noun grouped under a new NP
    void NounHyphenNoun(size_t i) {
        CParseTree* hyphen = At(i, 1);
        CParseTree* second = At(i, 2);
        if (!second || !IsA(At(i), ID_NOUN) || !IsHyphen(hyphen) || !IsA(second, ID_NOUN)) return;
        CParseTree* parent = hyphen->GetParent();
        if (!parent) return;
        // Read before the moves, while the hyphen is still a child of this parent.
        const int index = parent->GetChildIndex(hyphen);
        CParseTree* group = CreateTreeNode(0, ID_NP, ID_PRED, nullptr);
        for (CParseTree* word : {At(i), hyphen, second}) Move(word, group, -1);
        // The group is not attached to the tree yet, so if nothing was moved into it, it has to be
        // freed here.
        if (group->GetChildCount() == 0) {
            delete group;
            return;
        }
        // The moves may have shortened the parent, so the index is held to the current count. If
        // the three words were its only children, the hyphen stood at 1, the count is now 0, and
        // the group goes in at 0.
        const int count = parent->GetChildCount();
        parent->InsertChild(group, index < count ? index : count);
    }

    // noun-gerund: verbal noun before the noun in the genitive
    void NounHyphenGerund(size_t i) {
        CParseTree* noun = At(i);
        CParseTree* gerund = At(i, 2);
        if (!gerund || !IsA(noun, ID_NOUN) || !IsHyphen(At(i, 1)) || !IsA(gerund, ID_VERB) ||
            !Has(gerund, ID_VB_FORM, kGerForm))
            return;
        Remove(At(i, 1));
        // Set while the noun is still the English leaf, with the lock bit added to the genitive.
        PT::SetAttributeDown(noun, ID_CASE, ID_F_GEN | kLockBit);
        if (CParseTree* parent = noun->GetParent()) Move(gerund, parent, parent->GetChildIndex(noun));
        // The gerund now stands before the noun in the tree, but the word list was not reordered,
        // so its entry is still i + 2.
        if (CParseTree* verb = Translate(i + 2, 0)) m_transfer.DeriveVerbalNoun(verb);
    }

    // adverb/adjective-participle: the modifier as an adverb, a passive participle
    void ModifierHyphenParticiple(size_t i, int category) {
        CParseTree* verb = At(i, 2);
        if (!verb || !IsA(At(i), category) || !IsHyphen(At(i, 1)) || !IsA(verb, ID_VERB) ||
            !(Has(verb, ID_VB_FORM, ID_F_PPART_FORM) || Has(verb, ID_VB_FORM, kGerForm)))
            return;
        Remove(At(i, 1));
        PT::SelectAdverbReadings(At(i));
        if (CParseTree* participle = Translate(i + 2, 0)) m_transfer.DerivePassiveParticiple(participle);
    }

    // gerund-noun: the noun before a passive participle
    void GerundHyphenNoun(size_t i) {
        CParseTree* verb = At(i);
        CParseTree* noun = At(i, 2);
        if (!noun || !IsA(verb, ID_VERB) || !Has(verb, ID_VB_FORM, kGerForm) || !IsHyphen(At(i, 1)) ||
            !IsA(noun, ID_NOUN))
            return;
        Remove(At(i, 1));
        // The noun takes the verb's place and pushes it back by one; the verb is still entry i in
        // the word list.
        if (CParseTree* parent = verb->GetParent()) Move(noun, parent, parent->GetChildIndex(verb));
        if (CParseTree* participle = Translate(i, 0)) m_transfer.DerivePassiveParticiple(participle);
    }

    // too at the end of a clause -> także
    void TooAtEnd(size_t i) {
        if (!At(i, 1) || !IsLexeme(At(i), "I-EADV0_too") || !IsA(At(i, 1), ID_DELIM)) return;
        Translate(i, CP1250("I-PADV-także"));
        if (i > 0 && IsA(m_words[i - 1], ID_DELIM)) Remove(m_words[i - 1]);
    }

    // left without being seen: a negated perfective passive participle
    void WithoutBeing(size_t i) {
        CParseTree* verb = At(i);
        CParseTree* participle = At(i, 3);
        if (!participle || !IsA(verb, ID_VERB) || !verb->GetParent() || !(At(i, 1)->GetText() == "without") ||
            !(At(i, 2)->GetText() == "being") || !IsA(participle, ID_VERB) ||
            !Has(participle, ID_VB_FORM, ID_F_PPART_FORM))
            return;
        CParseTree* modifier = CreateTreeNode(0, ID_ADJP, ID_MOD, verb->GetParent());
        // The participle leaves its old phrase before "without" and "being" are removed, so that
        // parents emptied by the removals can go with them.
        Move(participle, modifier, 0);
        PT::SetAttributeIfUnlocked(participle, ID_NEG, ID_F_NEG_Y | kLockBit);
        Remove(At(i, 1));
        Remove(At(i, 2));
        if (CParseTree* translated = Translate(i + 3, 0)) {
            // The perfective comes first, so that the participle is formed from the perfective
            // verb.
            m_transfer.DerivePerfective(translated);
            m_transfer.DerivePassiveParticiple(translated);
        }
    }

    // we are used to -> przyzwyczaić
    void UsedTo(size_t i) {
        CParseTree* to = At(i, 3);
        // The subject must be a personal pronoun other than "it", since "it is used to" normally
        // speaks of a purpose and not of a habit. Only the participle is translated here.
        if (!to || !IsA(At(i), ID_PER_PRON) || IsLexeme(At(i), "I-EPER-PRON_it") || !IsLexeme(At(i, 1), "I-EAUX_be") ||
            !IsLexeme(At(i, 2), "I-EVERB_use") || !Has(At(i, 2), ID_VB_FORM, ID_F_PPART_FORM) ||
            !(IsLexeme(to, "I-EMODAL_to") || IsLexeme(to, "I-EPREP_to")))
            return;
        Translate(i + 2, CP1250("I-PV-przyzwyczaić"));
    }

    // use for -> do
    void UseFor(size_t i) {
        if (!At(i, 2) || !IsLexeme(At(i), "I-EVERB_use") || !IsLexeme(At(i, 1), "I-EPREP_for")) return;
        Translate(i + 1, "I-PPREP-do");
    }

    // to at the sentence start is a conjunction
    void ToAtStart() {
        if (At(0) && IsLexeme(At(0), "I-EMODAL_to")) PT::SelectReadingOfCategory(At(0), ID_CONJ0);
    }

    // as ... as -> tak ... jak
    void AsAs(size_t i) {
        CParseTree* middle = At(i, 1);
        // Exactly one adjective or adverb may stand between the two words, so "as good as" matches
        // and "as very good as" does not.
        if (!At(i, 2) || !IsAs(At(i)) || !(IsA(middle, ID_ADJ) || IsA(middle, ID_ADV)) || !IsAs(At(i, 2))) return;
        Translate(i, "I-PADVP-tak");
        Translate(i + 2, "I-PADVP-jak");
    }

    // able to -> by (an infinitive follows)
    void AdjectiveTo(size_t i) {
        if (!At(i, 1) || !IsA(At(i), ID_ADJ) || !IsLexeme(At(i, 1), "I-EMODAL_to"))
            return;
        CParseTree* by = Translate(i + 1, "I-PCONJ-by");
        CParseTree* parent = by ? by->GetParent() : nullptr;
        // With "to" turned into a conjunction, a phrase still marked as a to-infinitive would
        // count it twice, so its form is reset to the plain infinitive. A failed translation gives
        // a null parent, which Has rejects.
        if (Has(parent, ID_VB_FORM, kToInfForm)) PT::SetAttributeDown(parent, ID_VB_FORM, ID_F_INF_FORM);
    }

    ::CEngPolTransfer& m_transfer;
    CParseTree* m_tree;
    // Pointers into the tree, not owned here.
    std::vector<CParseTree*> m_words;
};

}  // namespace

CParseTree* CEngPolTransfer::ApplyPreRules(CParseTree* root) {
    if (!root) return nullptr;
    // The node's own rules run before its children are visited, so a child is judged by its
    // repaired category: a verb phrase that TitleRule has made a noun phrase no longer matches the
    // verb rules when its turn comes.
    IntransitiveRule(root);
    TransitiveRule(root);
    ReflexiveRule(root);
    LanguageNameRule(root);
    OneAsPronounRule(root);
    MissRule(root);
    TitleRule(root);
    VerbGroupFormsRule(root);
    AmbiguousInfinitiveRule(root);
    DeterminerMarksRule(root);
    IndirectObjectRule(root);
    std::vector<CParseTree*>& children = root->GetChildren();
    // Goes by index and reads the size again each time, so a change in the number of children
    // during the recursion does not leave a stale iterator. A null child comes back as null and is
    // passed over.
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        CParseTree* result = ApplyPreRules(child);
        if (result != child && i < children.size()) root->ReplaceChildAt(static_cast<int>(i), result, false);
    }
    return root;
}

CParseTree* CEngPolTransfer::ApplyWordSequenceRules(CParseTree* tree) {
    if (!tree) return nullptr;
    WordSequence sequence(*this, tree);
    // The rules follow the collected pointers without further checks, so a list with a null entry
    // ends the work here with the tree unchanged.
    if (!sequence.Collect()) return tree;
    sequence.Run();
    return tree;
}

}  // namespace Edition31
