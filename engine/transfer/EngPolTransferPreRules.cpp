// English-to-Polish pre-rules, word-sequence rules and post-rules.
#include "EngPolTransfer.h"
#include "EngPolFeminineNoun.h"
#include "EngPolPassiveWithoutParticiple.h"
#include "EngPolParticiplePhrases.h"
#include "EngPolRaisingPredicate.h"
#include "EngPolTransferVerbRules.h"
#include "PluralTranslation.h"
#include "SubjectWordChoice.h"
#include "TwoWordPreposition.h"
#include "PhraseTransfer.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "Property.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"
#include "LiteralIdCache.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// English module values of VB-FORM.
constexpr int kGerForm = 0x20100009;
constexpr int kToInfForm = 0x20100016;
constexpr int kLockBit = 0x400000;

// Dictionary contexts chosen for a head verb.
constexpr int kTransitive = 35;
constexpr int kIntransitive = 36;
constexpr int kReflexive = 37;

int Id(const char* ident) { return g_literalIds.Get(ident); }

// An ident the lexicons do not know (ERROR) matches no lexeme. The rules ask
// these tests of every word: inline, like the category tests below.
[[gnu::always_inline]] inline bool IsLexeme(const CParseTree* node, const char* ident) {
    if (!node) return false;
    const int id = Id(ident);
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}

[[gnu::always_inline]] inline bool IsA(const CParseTree* node, int category) {
    return node && node->IsCategoryA(category);
}
[[gnu::always_inline]] inline bool IsExactly(const CParseTree* node, int category) {
    return node && node->GetCategory() == category;
}
bool Has(const CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }

// The replacement a leaf translation gives takes the leaf's place.
CParseTree* TranslateInPlace(CEngPolTransfer& transfer, CParseTree* leaf, int targetLexeme) {
    if (!leaf) return nullptr;
    CParseTree* parent = leaf->GetParent();
    CParseTree* result = transfer.TransferLeafAs(leaf, targetLexeme);
    if (result && result != leaf && parent && parent->GetChildIndex(leaf) >= 0)
        parent->ReplaceChild(leaf, result, false);
    return result;
}

CParseTree* TranslateInPlace(CEngPolTransfer& transfer, CParseTree* leaf, const char* ident) {
    return TranslateInPlace(transfer, leaf, Id(ident));
}

// ---- pre-rules on the English tree

void SetContext(CParseTree* leaf, int context) {
    leaf->RemoveProperties(ID_REQ_CONTEXT);
    PT::AddIntProperty(leaf, ID_REQ_CONTEXT, context);
}

bool IsPassiveChain(CParseTree* vp) {
    return Has(PT::GetTopOfCategoryChain(vp, ID_VP), ID_PASSIVE, ID_F_PASSIVE_Y);
}

// The head leaf of a VP when it is a verb.
CParseTree* HeadVerb(CParseTree* node) {
    if (!IsA(node, ID_VP)) return nullptr;
    CParseTree* head = PT::FindHeadLeaf(node);
    return IsA(head, ID_VERB) ? head : nullptr;
}

// A clause below the verb phrase that may stand for its object: not a
// clause of time or cause that a preposition ("as the factory hired
// workers") or a word of its own ("when it started to rain", "because ...")
// opens, which leaves the verb without an object ("The town grew as ...",
// "We left when ...").
bool HasClauseForObject(CParseTree* node) {
    for (CParseTree* child : node->GetChildren()) {
        if (!child || IsA(child, ID_PP))
            continue;
        if (IsA(child, ID_SNT) && child->HasSyntRole(ID_MOD)) {
            CParseTree* first = nullptr;
            for (CParseTree* c : child->GetChildren())
                if (c && !PT::IsRemoved(c)) {
                    first = c;
                    break;
                }
            bool opened = false;
            if (first && first->IsLeaf() && PT::FindChild(child, ID_NP, ID_SUBJ)) {
                CString word = first->GetOwnText();
                word.MakeLower();
                for (const char* w : {"when", "while", "as", "because", "although", "though", "before", "after",
                                      "until", "since", "once", "unless", "whenever"})
                    if (word == w)
                        opened = true;
            }
            if (!opened)
                return true;
            continue;
        }
        if (!child->IsLeaf() && !IsA(child, ID_SNT) && HasClauseForObject(child))
            return true;
    }
    return false;
}

void IntransitiveRule(CParseTree* node) {
    CParseTree* head = HeadVerb(node);
    if (!head || PT::FindChildWithRole(node, ID_OBJ) || PT::FindChildWithRole(node, ID_IOBJ) ||
        PT::FindDescendant(node, ID_SNT, ID_PRED_COMP) || HasClauseForObject(node) || IsPassiveChain(node))
        return;
    SetContext(head, kIntransitive);
}

void TransitiveRule(CParseTree* node) {
    CParseTree* head = HeadVerb(node);
    if (!head || !node->GetParent()) return;
    CParseTree* object = PT::FindChild(node, ID_NP, ID_OBJ);
    if (!object && !PT::FindChildWithRole(node, ID_IOBJ) && !HasClauseForObject(node) &&
        !PT::FindDescendant(node, ID_SNT, ID_PRED_COMP) && !IsPassiveChain(node))
        return;
    if (object) {
        const int either = Id("I-EDET0_either");
        if (either != kCategoryError && PT::FindChildWithLexeme(object, ID_DET0, ID_PRED, either)) return;
    }
    SetContext(head, kTransitive);
}

void ReflexiveRule(CParseTree* node) {
    CParseTree* head = HeadVerb(node);
    if (!head || PT::FindChildOfCategory(node, ID_VP) || PT::FindChildWithRole(node, ID_IOBJ)) return;
    CParseTree* object = PT::FindChildWithRole(node, ID_OBJ);
    if (object && IsA(PT::FindHeadLeaf(object), ID_REFL_PRON)) SetContext(head, kReflexive);
}

void LanguageNameRule(CParseTree* node) {
    if (!node->IsLeaf() || !IsA(node, ID_PN)) return;
    const int language = Id("WN-EN-natural_language");
    if (language == kCategoryError || !IsCategoryA(node->GetLexemeId(), language)) return;
    CParseTree* np = PT::FindAncestorOfCategory(node, ID_NP);
    if (!np) return;
    while (CParseTree* outer = PT::FindAncestorOfCategory(np, ID_NP)) np = outer;
    bool adjective = np->GetLeafCount() == 1;
    if (!adjective) {
        CParseTree* det = PT::FindDescendant(np, ID_DET, ID_DETERM);
        adjective = det && Has(det, ID_NUMBER, ID_F_SING) && !Has(det, ID_NUMBER, ID_F_PLURAL);
    }
    if (adjective) PT::SelectReadingOfCategory(node, ID_ADJ);
    // The name alone stands for the language (język), a thing: "na angielski".
    const int inanimate = Id("F-MNZYW");
    if (adjective && np->GetLeafCount() == 1 && inanimate != kCategoryError && inanimate != 0)
        PT::SetAttributeDown(np, ID_GENDER, inanimate | kLockMark);
}

void OneAsPronounRule(CParseTree* node) {
    if (node->IsLeaf() && IsLexeme(node, "I-ENOUN_one") && PT::FindReadingOfCategory(node, ID_PRON))
        PT::SelectReadingOfCategory(node, ID_PRON);
}

// "ten years", "eleven days": a number word the tagger read as an adjective
// before a plural noun is the count, the noun's determiner, so that Polish
// puts the noun in the genitive ("dziesięć lat").
void NumberWordBeforeNounRule(CParseTree* node) {
    if (!IsA(node, ID_NP)) return;
    CParseTree* head = PT::FindChildWithRole(node, ID_PRED);
    if (!head || !head->IsLeaf() || !IsA(head, ID_NOUN) || !Has(head, ID_NUMBER, ID_F_PLURAL)) return;
    for (CParseTree* child : node->GetChildren()) {
        if (!child || child == head || !child->IsLeaf() || !child->HasSyntRole(ID_MOD) || IsA(child, ID_CARD_NUM) ||
            !IsA(child, ID_ADJ) || !PT::FindReadingOfCategory(child, ID_CARD_NUM))
            continue;
        if (node->GetChildIndex(child) + 1 != node->GetChildIndex(head)) continue;
        PT::SelectReadingOfCategory(child, ID_CARD_NUM);
        if (IsA(child, ID_CARD_NUM)) child->SetSyntRole(ID_DETERM);
    }
}

// "Version 2.0.1", "Room 101": a number or a token of digits (the reader
// takes "2.0.1" for a noun) after a noun is the
// number of the thing the noun names, and the noun is the phrase's head, so
// that a verb or an adjective agrees with it ("Wersja 2.0.1 została wydana").
void NumberedNounHeadRule(CParseTree* node) {
    if (!IsA(node, ID_NP)) return;
    CParseTree* number = PT::FindChildWithRole(node, ID_PRED);
    if (!number || !number->IsLeaf()) return;
    const CString& digits = number->GetOwnText();
    if (digits.IsEmpty() || digits[0] < '0' || digits[0] > '9') return;
    CParseTree* noun = PT::GetLiveSibling(number, -1);
    if (!noun || !noun->IsLeaf() || !noun->HasSyntRole(ID_MOD) || !IsA(noun, ID_NOUN)) return;
    noun->SetSyntRole(ID_PRED);
    number->SetSyntRole(ID_MOD);
}

// A capitalised word the parser took for a verb becomes a noun.
void RepairAsNoun(CParseTree* leaf) {
    leaf->SetSyntRole(ID_PRED);
    PT::SelectReadingOfCategory(leaf, ID_NOUN);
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

void MissRule(CParseTree* node) {
    bool found = false;
    for (CParseTree* child : node->GetChildren()) {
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
    if (!title || title->GetLexemeId() != 0) return;
    const CString text = title->GetText();
    if (!(text == "Mr." || text == "Ms." || text == "Ms" || text == "Mrs." || text == "Mrs")) return;
    CParseTree* vp = PT::FindChild(node, ID_VP, ID_PRED);
    CParseTree* head = CapitalisedHeadVerb(vp);
    if (!head) return;
    node->SetCategory(ID_NP);
    subject->SetSyntRole(ID_PRED);
    vp->SetCategory(ID_NP);
    vp->SetSyntRole(ID_MOD);
    RepairAsNoun(head);
}

void VerbGroupFormsRule(CParseTree* node) {
    if (!IsA(node, ID_SNT) || !node->GetSyntForm() || node->GetSyntForm()->GetMorphForms().size() != 1) return;
    for (int key : {ID_VB_FORM, ID_PERSON, ID_NUMBER}) {
        if (node->GetMorphValue(key) == 0) continue;
        const int value = node->GetMorphValueRaw(key);
        PT::RestrictVerbGroupForms(node, key, value);
        if (key != ID_NUMBER) continue;
        CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
        if (!subject) continue;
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
    delete forms.front();
    forms.erase(forms.begin());
}

bool FirstFormIsExactly(CParseTree* node, int key, int value) {
    CSyntForm* reading = node->GetSyntForm();
    return reading && !reading->GetMorphForms().empty() && reading->GetMorphForms().front() &&
           reading->GetMorphForms().front()->GetValue(key) == value;
}

// The lower-case text of a leaf.
CString LowerText(CParseTree* leaf) {
    CString word = leaf ? leaf->GetOwnText() : CString();
    word.MakeLower();
    return word;
}

bool IsAttachedWord(CParseTree* leaf) {
    const CString word = LowerText(leaf);
    return leaf && leaf->IsLeaf() && (word == "attached" || word == "enclosed");
}

// "Please find the report attached" and "Please find attached the report":
// the letter formula "W załączeniu przesyłam raport", what is sent its
// object in the accusative ("przesyłam fakturę").
void PleaseFindAttachedRule(CParseTree* clause) {
    if (!IsExactly(clause, ID_SNT) || PT::FindChild(clause, ID_NP, ID_SUBJ)) return;
    // The formula found as a phrase, the noun phrase after it.
    if (CParseTree* formula = PT::FindChild(clause, ID_NP, ID_PRED); formula && !formula->IsLeaf()) {
        std::vector<CParseTree*> leaves;
        formula->CollectLeaves(leaves);
        CParseTree* sent = PT::GetLiveSibling(formula, 1);
        if (leaves.size() >= 2 && LowerText(leaves[leaves.size() - 2]) == "find" && IsAttachedWord(leaves.back()) &&
            sent && sent->IsCategoryA(ID_NP) && sent->HasSyntRole(ID_MOD)) {
            sent->SetSyntRole(ID_OBJ);
            PT::SetAttributeDown(sent, ID_CASE, ID_F_ACC | kLockBit);
        }
        return;
    }
    // find with a clause of the thing and its participle.
    CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* find = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* inner = PT::FindChild(vp, ID_SNT, ID_OBJ);
    CParseTree* sent = PT::FindChild(inner, ID_NP, ID_SUBJ);
    CParseTree* participle = PT::FindChild(inner, ID_VP, ID_PRED);
    if (!find || !find->IsLeaf() || LowerText(find) != "find" || !sent || PT::CountLiveChildren(inner) != 2 ||
        PT::CountLiveChildren(vp) != 2 || PT::CountLiveChildren(participle) != 1 ||
        !IsAttachedWord(PT::GetLiveChild(participle, 0)))
        return;
    for (CParseTree* child : clause->GetChildren())
        if (child && !PT::IsRemoved(child) && child->IsLeaf() && LowerText(child) == "please")
            PT::MarkSubtreeRemoved(child, false);
    PT::SetLiteralWord(find, CP1250("w załączeniu przesyłam"), ID_ADV0, ID_PRED);
    PT::MoveSubtree(sent, vp, vp->GetChildIndex(find) + 1);
    sent->SetSyntRole(ID_OBJ);
    PT::SetAttributeDown(sent, ID_CASE, ID_F_ACC | kLockBit);
    PT::MarkSubtreeRemoved(inner, false);
}

// "She asked if he was here", "I'll see if it works": the parser may give a
// clause with a subject of its own the imperative reading. A subject other
// than you makes it a statement: the clause, its verb groups and their verbs
// take the finite reading back, so the verb keeps its tense and person.
void ImperativeWithSubjectRule(CParseTree* node) {
    if (!IsExactly(node, ID_SNT) || !FirstFormIsExactly(node, ID_MODE, ID_F_IMP)) return;
    CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
    CParseTree* pronoun = subject ? PT::FindHeadLeaf(subject) : nullptr;
    if (!pronoun) return;
    CString word = pronoun->GetOwnText();
    word.MakeLower();
    if (word == "you") return;
    auto finite = [](CParseTree* n, bool clause) {
        CSyntForm* reading = n ? n->GetSyntForm() : nullptr;
        if (!reading || reading->GetMorphForms().empty() || !reading->GetMorphForms().front()) return;
        CMorphForm* form = reading->GetMorphForms().front();
        if (form->GetValue(ID_VB_FORM) == ID_F_IMP_FORM) form->SetValue(ID_VB_FORM, ID_F_BASE_FORM);
        if (form->GetValue(ID_MODE) == ID_F_IMP) {
            if (clause)
                form->SetValue(ID_MODE, ID_F_IND);
            else
                form->RemoveAttribute(ID_MODE);
        }
    };
    finite(node, true);
    for (CParseTree* vp = PT::FindChild(node, ID_VP, ID_PRED); vp; vp = PT::FindChild(vp, ID_VP, ID_PRED)) {
        finite(vp, false);
        finite(PT::FindChild(vp, ID_VERB, ID_PRED), false);
        finite(PT::FindChild(vp, ID_AUX, ID_PRED), false);
    }
}

void AmbiguousInfinitiveRule(CParseTree* node) {
    if (!node->IsLeaf() || !IsA(node, ID_VERB) || !node->GetSyntForm() ||
        node->GetSyntForm()->GetMorphForms().size() < 2 || node->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM)
        return;
    DeleteFirstMorphForm(node);
    // Again from the leaf up through its verb phrases: each drops a first
    // form that is exactly the infinitive. The leaf keeps its last form, so
    // it never ends without any reading form.
    for (CParseTree* n = node; n; n = PT::FindAncestorOfCategory(n, ID_VP)) {
        if (n == node && node->GetSyntForm()->GetMorphForms().size() < 2) continue;
        if (FirstFormIsExactly(n, ID_VB_FORM, ID_F_INF_FORM)) DeleteFirstMorphForm(n);
    }
}

void DeterminerMarksRule(CParseTree* node) {
    CParseTree* det = IsA(node, ID_NP) ? PT::FindDescendantWithRole(node, ID_DETERM) : nullptr;
    if (!det) det = PT::FindDescendant(node, ID_DET, ID_PRED);
    if (!det) return;
    if (Has(det, ID_NEG, ID_F_NEG_Y)) node->SetMorphValue(ID_NEG, ID_F_NEG_Y);
    if (Has(det, ID_WH, ID_F_WH_Y)) node->SetMorphValue(ID_WH, ID_F_WH_Y);
}

// ---- word sequences

class WordSequence {
public:
    WordSequence(CEngPolTransfer& transfer, CParseTree* tree) : m_transfer(transfer), m_tree(tree) {}

    // Each loop runs only where the words hold what its rule starts from
    // (Triggers); the rules fire rarely, and most sentences have none of
    // their words.
    void Run() {
        Collect();
        if (Any(kBelieve)) for (size_t i = 0; i < Size(); ++i) BelieveSo(i);
        Collect();
        // The rules of the first word alone ask it themselves.
        OfTheMany();
        Collect();
        if (Any(kHave)) for (size_t i = 0; i < Size(); ++i) HaveNotGot(i);
        Collect();
        if (Any(kHave)) {
            for (size_t i = 0; i < Size(); ++i) HaveGotNegative(i);
            for (size_t i = 0; i < Size(); ++i) HaveGot(i);
        }
        Collect();
        if (Any(kHyphen)) for (size_t i = 0; i < Size(); ++i) NounHyphenNoun(i);
        Collect();
        if (Any(kHyphen)) for (size_t i = 0; i < Size(); ++i) NounHyphenGerund(i);
        Collect();
        if (Any(kHyphen)) for (size_t i = 0; i < Size(); ++i) ModifierHyphenParticiple(i, ID_ADV);
        Collect();
        if (Any(kHyphen)) for (size_t i = 0; i < Size(); ++i) ModifierHyphenParticiple(i, ID_ADJ);
        Collect();
        if (Any(kHyphen)) for (size_t i = 0; i < Size(); ++i) GerundHyphenNoun(i);
        Collect();
        if (Any(kToo)) for (size_t i = 0; i < Size(); ++i) TooAtEnd(i);
        Collect();
        if (Any(kA)) for (size_t i = 0; i < Size(); ++i) ALittle(i);
        Collect();
        if (Any(kNo)) for (size_t i = 0; i < Size(); ++i) NoLonger(i);
        Collect();
        if (Any(kOClock)) for (size_t i = 0; i < Size(); ++i) OClockAfterPreposition(i);
        Collect();
        if (Any(kAgo)) for (size_t i = 0; i < Size(); ++i) OneAgo(i);
        Collect();
        if (Any(kWithout)) for (size_t i = 0; i < Size(); ++i) WithoutBeing(i);
        Collect();
        if (Any(kUse)) for (size_t i = 0; i < Size(); ++i) UsedTo(i);
        Collect();
        if (Any(kUse)) for (size_t i = 0; i < Size(); ++i) UseFor(i);
        Collect();
        ToAtStart();
        Collect();
        if (Any(kAs)) for (size_t i = 0; i < Size(); ++i) AsWellAs(i);
        Collect();
        if (Any(kAs)) for (size_t i = 0; i < Size(); ++i) AsAs(i);
        Collect();
        if (Any(kModalTo)) for (size_t i = 0; i < Size(); ++i) AdjectiveTo(i);
        Collect();
        if (Any(kWhose)) for (size_t i = 0; i < Size(); ++i) LooseWhose(i);
    }

    // False when the collection holds a null entry. The leaves are collected
    // again only when a child list may have changed since.
    bool Collect() {
        if (m_collected && m_edits == CParseTree::GetChildListEdits()) return m_complete;
        m_words.clear();
        m_tree->CollectLeaves(m_words);
        m_edits = CParseTree::GetChildListEdits();
        m_collected = true;
        m_triggersStale = true;
        m_complete = std::find(m_words.begin(), m_words.end(), nullptr) == m_words.end();
        return m_complete;
    }

private:
    // The words a rule of Run needs one of before it can do anything: the
    // word its test starts from, or one that must stand beside it.
    enum Trigger : unsigned {
        kBelieve = 1u << 0,   // I-EVERB_believe
        kHave = 1u << 2,      // I-EAUX_have
        kHyphen = 1u << 3,    // a hyphen
        kToo = 1u << 4,       // I-EADV0_too
        kA = 1u << 5,         // text "a", any case
        kNo = 1u << 6,        // text "no", any case
        kOClock = 1u << 7,    // text "o'clock", any case
        kAgo = 1u << 8,       // text "ago", any case
        kWithout = 1u << 9,   // text "without"
        kUse = 1u << 10,      // I-EVERB_use
        kAs = 1u << 11,       // one of the as lexemes
        kModalTo = 1u << 12,  // I-EMODAL_to
        kWhose = 1u << 13,    // own text "whose", any case
    };

    // Whether the words hold the trigger. The answer stands until a word
    // may have changed: a new collection (a child list changed), a
    // translation, or a rule that gives a word another reading or text
    // (each marks it).
    bool Any(unsigned trigger) {
        if (m_triggersStale) {
            m_triggers = Triggers();
            m_triggersStale = false;
        }
        return (m_triggers & trigger) != 0;
    }

    // Whether the text, lowered, is the word, as CString == compares them:
    // up to the text's first NUL (length: the word's).
    static bool LowerIs(const char* text, size_t textLength, const char* word, size_t length) {
        if (textLength != length) return false;
        for (size_t k = 0; k < length; ++k)
            if (Cp1250ToLower(text[k]) != word[k]) return false;
        return true;
    }

    // The text triggers of a word's text: "a", "no", "ago", "o'clock" in any
    // case, "without" as written.
    static unsigned TextTriggers(const std::string& text) {
        const char* chars = text.c_str();
        const size_t length = std::strlen(chars);
        switch (length) {
        case 1: return LowerIs(chars, length, "a", 1) ? kA : 0u;
        case 2: return LowerIs(chars, length, "no", 2) ? kNo : 0u;
        case 3: return LowerIs(chars, length, "ago", 3) ? kAgo : 0u;
        case 7:
            return (LowerIs(chars, length, "o'clock", 7) ? kOClock : 0u) |
                   (std::memcmp(chars, "without", 7) == 0 ? kWithout : 0u);
        default: return 0;
        }
    }

    // The triggers the words hold now, in one walk over them.
    unsigned Triggers() const {
        // An unknown ident matches no word: 0, which no lexeme below is.
        auto known = [](const char* ident) {
            const int id = Id(ident);
            return id == kCategoryError ? 0 : id;
        };
        const int believe = known("I-EVERB_believe"), have = known("I-EAUX_have"), too = known("I-EADV0_too"),
                  use = known("I-EVERB_use"), asPrep = known("I-EPREP_as"), asAdverb = known("I-EADV0_as"),
                  asConj = known("I-ECONJ0_as"), to = known("I-EMODAL_to");
        unsigned found = 0;
        for (const CParseTree* word : m_words) {
            if (!word) continue;
            if (const int lexeme = word->GetLexemeId(); lexeme != 0) {
                if (lexeme == believe) found |= kBelieve;
                else if (lexeme == have) found |= kHave;
                else if (lexeme == too) found |= kToo;
                else if (lexeme == use) found |= kUse;
                else if (lexeme == asPrep || lexeme == asAdverb || lexeme == asConj) found |= kAs;
                else if (lexeme == to) found |= kModalTo;
                else if (IsHyphen(word)) found |= kHyphen;
            }
            // The text the rules read: GetText, which for a word with a text
            // of its own is that text.
            const std::string& own = word->GetOwnText().str();
            if (own.size() >= 5 && LowerIs(own.c_str(), std::strlen(own.c_str()), "whose", 5)) found |= kWhose;
            if (!own.empty() && (word->GetChildren().empty() || !word->GetParentConst()))
                found |= TextTriggers(own);
            else
                found |= TextTriggers(word->GetText().str());
        }
        return found;
    }

    size_t Size() const { return m_words.size(); }
    // The leaf at i + k, none past the end.
    CParseTree* At(size_t i, size_t k = 0) const { return i + k < m_words.size() ? m_words[i + k] : nullptr; }

    CParseTree* Translate(size_t index, int target) {
        m_triggersStale = true;
        CParseTree* result = TranslateInPlace(m_transfer, m_words[index], target);
        if (result) {
            m_words[index] = result;
            m_collected = false;
        }
        return result;
    }
    CParseTree* Translate(size_t index, const char* ident) { return Translate(index, Id(ident)); }

    static void Remove(CParseTree* node) { PT::RemoveWithEmptyParents(node, false); }
    static void DissolveIfSingle(CParseTree* node) {
        if (node && PT::CountLiveChildren(node) == 1) PT::DissolveNode(node);
    }
    static bool IsHyphen(const CParseTree* node) {
        return node && node->GetLexemeId() == ID_DASH && node->FindProperty(ID_IS_HYPHEN);
    }
    static bool IsPresentHave(const CParseTree* node) {
        return IsLexeme(node, "I-EAUX_have") && !Has(node, ID_TENSE, ID_F_PAST);
    }
    static bool IsGot(const CParseTree* node) {
        return IsLexeme(node, "I-EVERB_get") && Has(node, ID_VB_FORM, ID_F_PPART_FORM);
    }
    static bool IsAs(const CParseTree* node) {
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
        if (!parent || !(parent->IsCategoryA(ID_VP) || parent->GetLeafCount() <= 1)) return;
        m_triggersStale = true;
        PT::SetLiteralWord(so, CP1250("że tak"), ID_ADV0, ID_PRED);
    }

    // of the many (sentence start) -> spośród
    void OfTheMany() {
        if (!At(0, 2) || !IsLexeme(At(0), "I-EPREP_of") || !IsLexeme(At(0, 1), "I-EART_the") ||
            !IsLexeme(At(0, 2), "I-EADJ0_many"))
            return;
        Translate(0, CP1250("I-PPREP-spośród"));
        Remove(m_words[1]);
    }

    // have not got -> nie mamy
    void HaveNotGot(size_t i) {
        CParseTree* notWord = At(i, 1);
        CParseTree* got = At(i, 2);
        if (!got || !IsPresentHave(At(i)) || !IsLexeme(notWord, "I-EADV_not") || !IsGot(got)) return;
        CParseTree* gotParent = got->GetParent();
        CParseTree* notParent = notWord->GetParent();
        Remove(got);
        Remove(notWord);
        CParseTree* have = Translate(i, "I-PV-mamy");
        PT::SetAttributeDown(PT::FindAncestor(have, ID_VP, ID_PRED), ID_NEG, ID_F_NEG_Y);
        PT::SetAttributeDown(notParent, ID_NEG, ID_F_NEG_Y);
        DissolveIfSingle(gotParent);
        DissolveIfSingle(notParent);
    }

    // have got nothing: negated "mamy"
    void HaveGotNegative(size_t i) {
        CParseTree* got = At(i, 1);
        CParseTree* next = At(i, 2);
        if (!next || !IsPresentHave(At(i)) || !IsGot(got) || !Has(next, ID_NEG, ID_F_NEG_Y)) return;
        CParseTree* gotParent = got->GetParent();
        PT::SetAttributeDown(At(i), ID_NEG, ID_F_NEG_Y);
        Remove(got);
        Translate(i, "I-PV-mamy");
        DissolveIfSingle(gotParent);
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
        const int index = parent->GetChildIndex(hyphen);
        CParseTree* group = CreateTreeNode(0, ID_NP, ID_PRED, nullptr);
        for (CParseTree* word : {At(i), hyphen, second}) Move(word, group, -1);
        if (group->GetChildCount() == 0) {
            delete group;
            return;
        }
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
        PT::SetAttributeDown(noun, ID_CASE, ID_F_GEN | kLockBit);
        if (CParseTree* parent = noun->GetParent()) Move(gerund, parent, parent->GetChildIndex(noun));
        if (CParseTree* verb = Translate(i + 2, 0)) m_transfer.MakeVerbalNoun(verb);
    }

    // adverb/adjective-participle: the modifier as an adverb, a passive participle
    void ModifierHyphenParticiple(size_t i, int category) {
        CParseTree* verb = At(i, 2);
        if (!verb || !IsA(At(i), category) || !IsHyphen(At(i, 1)) || !IsA(verb, ID_VERB) ||
            !(Has(verb, ID_VB_FORM, ID_F_PPART_FORM) || Has(verb, ID_VB_FORM, kGerForm)))
            return;
        m_triggersStale = true;
        Remove(At(i, 1));
        PT::SelectAdverbReadings(At(i));
        if (CParseTree* participle = Translate(i + 2, 0)) m_transfer.MakePassiveParticiple(participle);
    }

    // gerund-noun: the noun before a passive participle
    void GerundHyphenNoun(size_t i) {
        CParseTree* verb = At(i);
        CParseTree* noun = At(i, 2);
        if (!noun || !IsA(verb, ID_VERB) || !Has(verb, ID_VB_FORM, kGerForm) || !IsHyphen(At(i, 1)) ||
            !IsA(noun, ID_NOUN))
            return;
        Remove(At(i, 1));
        if (CParseTree* parent = verb->GetParent()) Move(noun, parent, parent->GetChildIndex(verb));
        if (CParseTree* participle = Translate(i, 0)) m_transfer.MakePassiveParticiple(participle);
    }

    // too at the end of a clause -> także
    void TooAtEnd(size_t i) {
        if (!At(i, 1) || !IsLexeme(At(i), "I-EADV0_too") || !IsA(At(i, 1), ID_DELIM)) return;
        Translate(i, CP1250("I-PADV-także"));
        if (i > 0 && IsA(m_words[i - 1], ID_DELIM)) Remove(m_words[i - 1]);
    }

    // no longer -> już with the verb negated ("już nie mieszka"): "no" is no
    // determiner here, and the negation it gives stays on the verb
    void NoLonger(size_t i) {
        CParseTree* longer = At(i, 1);
        if (!longer) return;
        CString no = At(i)->GetText(), word = longer->GetText();
        no.MakeLower();
        word.MakeLower();
        if (no != "no" || word != "longer") return;
        CParseTree* clause = PT::FindAncestorOfCategory(longer, ID_SNT);
        CParseTree* vp = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
        if (!vp || !Translate(i + 1, CP1250("I-PADV-już"))) return;
        Remove(At(i));
        PT::SetAttributeDown(vp, ID_NEG, ID_F_NEG_Y);
    }

    // a little / a bit before an adjective or adverb -> trochę ("trochę zimne")
    void ALittle(size_t i) {
        CParseTree* word = At(i, 1);
        CParseTree* modified = At(i, 2);
        if (!modified || !(IsA(modified, ID_ADJ) || IsA(modified, ID_ADV))) return;
        CString a = At(i)->GetText(), little = word->GetText();
        a.MakeLower();
        little.MakeLower();
        if (a != "a" || (little != "little" && little != "bit")) return;
        if (!Translate(i + 1, CP1250("I-PADV-trochę"))) return;
        Remove(At(i));
    }

    // at / until 8 o'clock: Polish names the hour alone ("o 8", "do 8")
    void OClockAfterPreposition(size_t i) {
        CParseTree* clock = At(i, 2);
        if (!clock || !IsA(At(i), ID_PREP) || !IsA(At(i, 1), ID_CARD_NUM)) return;
        CString text = clock->GetText();
        text.MakeLower();
        if (text == "o'clock") Remove(clock);
    }

    // one year ago -> "rok temu": Polish counts one by the noun alone
    void OneAgo(size_t i) {
        CParseTree* ago = At(i, 2);
        if (!ago || !IsA(At(i, 1), ID_NOUN)) return;
        CString one = At(i)->GetText(), text = ago->GetText();
        one.MakeLower();
        text.MakeLower();
        if ((one == "one" || one == "1") && text == "ago") Remove(At(i));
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
        Move(participle, modifier, 0);
        PT::SetAttributeIfUnlocked(participle, ID_NEG, ID_F_NEG_Y | kLockBit);
        Remove(At(i, 1));
        Remove(At(i, 2));
        if (CParseTree* translated = Translate(i + 3, 0)) {
            m_transfer.MakePerfective(translated);
            m_transfer.MakePassiveParticiple(translated);
        }
    }

    // we are used to -> przyzwyczaić
    void UsedTo(size_t i) {
        CParseTree* to = At(i, 3);
        if (!to || !IsA(At(i), ID_PER_PRON) || IsLexeme(At(i), "I-EPRON_it") || !IsLexeme(At(i, 1), "I-EAUX_be") ||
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
        if (At(0) && IsLexeme(At(0), "I-EMODAL_to")) {
            PT::SelectReadingOfCategory(At(0), ID_CONJ0);
            m_triggersStale = true;
        }
    }

    // as well as -> oraz ("English as well as French": "angielski oraz francuski")
    // Only after a noun: "sings as well as her sister" compares.
    void AsWellAs(size_t i) {
        if (i == 0 || !At(i, 2) || !IsAs(At(i)) || !IsLexeme(At(i, 1), "I-EADV0_well") || !IsAs(At(i, 2)) ||
            !IsA(At(i - 1), ID_NOUN) || IsA(At(i - 1), ID_PRON))
            return;
        CParseTree* first = At(i);
        CParseTree* well = At(i, 1);
        if (!Translate(i + 2, "I-PCONJ-oraz")) return;
        Remove(first);
        Remove(well);
    }

    // as ... as -> tak ... jak
    void AsAs(size_t i) {
        CParseTree* middle = At(i, 1);
        if (!At(i, 2) || !IsAs(At(i)) || !(IsA(middle, ID_ADJ) || IsA(middle, ID_ADV)) || !IsAs(At(i, 2))) return;
        Translate(i, "I-PADVP-tak");
        Translate(i + 2, "I-PADVP-jak");
    }

    // whose after a noun that the parse left outside any relative clause ("the man whose
    // brother ..." in pieces): "którego", in the genitive, agreeing with that noun. A whose
    // inside its noun phrase is left to the relative-clause rules.
    void LooseWhose(size_t i) {
        CParseTree* whose = At(i);
        if (i == 0 || !At(i, 1) || !whose->GetParent() || IsA(whose->GetParent(), ID_NP)) return;
        CString word = whose->GetOwnText();
        word.MakeLower();
        if (word != "whose") return;
        CParseTree* noun = m_words[i - 1];
        if (!IsA(noun, ID_NOUN) || IsA(noun, ID_PRON)) return;
        CParseTree* which = Translate(i, CP1250("I-PDETP-który"));
        if (!which) return;
        PT::SetAttributeDown(which, ID_CASE, ID_F_GEN | kLockBit);
        PT::LinkAdjustPair(which, noun);
    }

    // able to -> by (an infinitive follows)
    void AdjectiveTo(size_t i) {
        if (!At(i, 1) || !IsA(At(i), ID_ADJ) || IsLexeme(At(i), "I-EADJ_likely") || !IsLexeme(At(i, 1), "I-EMODAL_to"))
            return;
        CParseTree* by = Translate(i + 1, "I-PCONJ-by");
        CParseTree* parent = by ? by->GetParent() : nullptr;
        if (Has(parent, ID_VB_FORM, kToInfForm)) PT::SetAttributeDown(parent, ID_VB_FORM, ID_F_INF_FORM);
    }

    CEngPolTransfer& m_transfer;
    CParseTree* m_tree;
    std::vector<CParseTree*> m_words;
    bool m_collected = false;   // m_words holds the leaves as of m_edits
    bool m_triggersStale = true;  // m_triggers may no longer be the words'
    unsigned m_triggers = 0;
    bool m_complete = false;    // and none of them is null
    unsigned long m_edits = 0;  // the child-list count then
};

// ---- post-rules on the Polish tree

void DefaultNumberRule(CParseTree* node) {
    if (node->IsLeaf() && node->GetSyntForm() && node->GetLexemeId() == 0 && node->IsMorphValueUnset(ID_NUMBER))
        PT::SetAttributeDown(node, ID_NUMBER, ID_F_SING);
}

void PlainInfinitiveRule(CParseTree* node) {
    CSyntForm* reading = node->GetSyntForm();
    if (!reading || !node->HasMorphValue(ID_VB_FORM, kToInfForm)) return;
    for (CMorphForm* form : reading->GetMorphForms())
        if (form && form->GetValue(ID_VB_FORM) == kToInfForm) form->SetValue(ID_VB_FORM, ID_F_INF_FORM);
}

// The first leaf below the node, removed or not.
CParseTree* FirstLeafAnyState(CParseTree* node) {
    while (node && !node->IsLeaf()) node = node->GetChildren().front();
    return node;
}

void HeadRule(CParseTree* node, int phrase, int head) {
    if (!IsExactly(node, phrase) || PT::CountLiveChildren(node) == 0 || PT::FindChildWithRole(node, ID_PRED)) return;
    std::vector<CParseTree*>& children = node->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!PT::IsRemoved(*it) && (*it)->IsCategoryA(head)) {
            (*it)->SetSyntRole(ID_PRED);
            return;
        }
    }
    if (CParseTree* leaf = FirstLeafAnyState(node)) leaf->SetSyntRole(ID_PRED);
}

void CoordinationNumberRule(CParseTree* node) {
    if (IsExactly(node, ID_NP) && Has(node, ID_NUMBER, ID_F_SING) && Has(node, ID_NUMBER, ID_F_PLURAL) &&
        Has(node, ID_CONJT, ID_F_AND))
        PT::RestrictMorphForms(node, ID_NUMBER, ID_F_PLURAL);
}

void DeterminerAloneRule(CParseTree* node) {
    if (!IsExactly(node, ID_NP) || node->GetSyntRole() == ID_SUBJ || PT::CountLiveChildren(node) != 1 ||
        !PT::FindChildOfCategory(node, ID_DET))
        return;
    node->SetCategory(ID_DP);
    for (CParseTree* up = node->GetParent();
         up && IsExactly(up, ID_NP) && up->GetSyntRole() == ID_PRED && !PT::FindChildOfCategory(up, ID_NOUN);
         up = up->GetParent())
        up->SetCategory(ID_DP);
}

// A pronoun "on" that the clause rules made of the "it" of a reported clause
// ("The company said that it ...") takes the gender of the noun subject of the
// clause above it ("Firma powiedziała, że ona ..."), locked for its verb.
void PronounOfTheSubjectAboveRule(CParseTree* node) {
    if (!IsExactly(node, ID_SNT)) return;
    CParseTree* noun = PT::FindHeadLeaf(PT::FindChild(node, ID_NP, ID_SUBJ));
    if (!noun || !IsA(noun, ID_NOUN) || IsA(noun, ID_PRON)) return;
    const int gender = noun->GetMorphValue(ID_GENDER);
    if (!gender) return;
    const int on = Id("I-PPPRON-on");
    const int it = Id("I-EPRON_it");
    for (CParseTree* vp = PT::FindChild(node, ID_VP, ID_PRED); vp; vp = PT::FindChild(vp, ID_VP, ID_PRED)) {
        for (CParseTree* clause : vp->GetChildren()) {
            if (!IsExactly(clause, ID_SNT) || PT::IsRemoved(clause)) continue;
            CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
            CParseTree* pronoun = PT::FindHeadLeaf(subject);
            if (!pronoun || PT::CountLiveChildren(subject) != 1) continue;
            const int original = PT::GetOriginalLexeme(pronoun);
            // "they" of a plural noun above: its gender too ("Komitety
            // powiedziały, że skończyły").
            const bool singular = on && it && IsLexeme(pronoun, "I-PPPRON-on") && original == it &&
                                  Has(noun, ID_NUMBER, ID_F_SING);
            const bool plural = original == Id("I-EPRON_they") && IsA(pronoun, ID_PER_PRON) &&
                                noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
            if (!singular && !plural) continue;
            for (CParseTree* n : {subject, pronoun}) {
                n->SetMorphValue(ID_GENDER, gender | kLockBit);
                n->SetMorphValue(ID_NUMBER, (singular ? ID_F_SING : ID_F_PLURAL) | kLockBit);
            }
        }
    }
}

void TvpLevelRule(CParseTree* node) {
    if (!IsExactly(node, ID_VP)) return;
    CParseTree* verb = PT::FindChildOfCategory(node, ID_VERB);
    if (!verb || !verb->IsLeaf()) return;
    // A verb with value properties only is copied without Clone's link
    // handling. Its valency patterns, which only the parser reads, stay with
    // the verb: held aside, they keep the copy on the plain path.
    std::vector<CProperty*>& properties = verb->GetProperties();
    properties.erase(std::remove(properties.begin(), properties.end(), nullptr), properties.end());
    const auto patterns = std::find_if(properties.begin(), properties.end(),
                                       [](const CProperty* p) { return p->GetType() == ID_REQ_DATA; });
    CProperty* held = patterns != properties.end() ? *patterns : nullptr;
    const std::ptrdiff_t heldAt = patterns - properties.begin();
    if (held) properties.erase(patterns);
    CParseTree* tvp = verb->CloneValues();
    if (held) {
        std::vector<CProperty*>& kept = verb->GetProperties();
        kept.insert(kept.begin() + heldAt, held);
    }
    if (!tvp) return;
    tvp->SetCategory(ID_TVP);
    tvp->RemoveProperties(ID_PHRASE_TREE);
    // The group takes the verb's place: an adverb before the verb stays before
    // it ("powoli otworzyła drzwi").
    node->InsertChild(tvp, node->GetChildIndex(verb));
    CParseTree* moving = verb;
    PT::MoveSubtree(moving, tvp, -1);
    // "also" is "też" after the verb ("powiedział też").
    if (CParseTree* also = PT::GetLiveSibling(tvp, -1);
        also && also->IsLeaf() && also->HasSyntRole(ID_MOD) && PT::GetOriginalLexeme(also) == Id("I-EADV0_also"))
        PT::MoveSubtree(also, node, node->GetChildIndex(tvp) + 1);
    if (!IsLexeme(verb, CP1250("I-PV-być"))) return;
    for (CParseTree* child : node->GetChildren()) {
        if (child != tvp && PT::HasRole(child, ID_PRED)) {
            child->SetSyntRole(ID_MOD);
            break;
        }
    }
    tvp->SetSyntRole(ID_PRED);
    verb->SetSyntRole(ID_PRED);
}

// A noun phrase that says when or how long ("last week", "every day", "two hours").
bool IsTimeNounPhrase(CParseTree* np) {
    CParseTree* head = PT::FindHeadLeaf(np);
    if (!head || head->GetLexemeId() == 0) return false;
    for (const char* name : {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"}) {
        const int id = Id(name);
        if (id != kCategoryError && id != 0 && IsCategoryA(head->GetLexemeId(), id)) return true;
    }
    return false;
}

// "gave him the book": of two object noun phrases of a verb the second is the
// indirect object of the parse (the verb-phrase rules then swap the two), unless
// it says when ("met her last week").
// "gave her a book", "showed her the house": her before an article cannot
// own the noun, so it is an object pronoun of its own, the first of two
// objects, not a possessive ("dałem jej książkę").
void PronounBeforeArticleRule(CParseTree* node) {
    CParseTree* verb = HeadVerb(node);
    if (!verb) return;
    bool twoObjects = false;
    for (const char* ident : {"I-EVERB_give", "I-EVERB_show", "I-EVERB_send", "I-EVERB_tell", "I-EVERB_bring",
                              "I-EVERB_offer", "I-EVERB_buy", "I-EVERB_teach", "I-EVERB_lend", "I-EVERB_hand",
                              "I-EVERB_pass", "I-EVERB_sell", "I-EVERB_pay", "I-EVERB_promise", "I-EVERB_owe"})
        twoObjects = twoObjects || IsLexeme(verb, ident);
    if (!twoObjects) return;
    CParseTree* np = PT::FindChild(node, ID_NP, ID_OBJ);
    CParseTree* her = PT::GetLiveChild(np, 0);
    CParseTree* article = PT::GetLiveChild(np, 1);
    if (!her || !her->IsLeaf() || !her->HasSyntRole(ID_MOD) || !article || !article->IsLeaf() ||
        !IsA(article, ID_ART) || !PT::FindReadingOfCategory(her, ID_PER_PRON))
        return;
    CString word = her->GetOwnText();
    word.MakeLower();
    if (word != "her") return;
    CParseTree* object = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
    if (!node->InsertChild(object, node->GetChildIndex(np))) {
        delete object;
        return;
    }
    PT::MoveSubtree(her, object, 0);
    her->SetSyntRole(ID_PRED);
    PT::SelectReadingOfCategory(her, ID_PER_PRON);
    PT::CopyMorphForms(her, object);
}

void SecondObjectRule(CParseTree* node) {
    if (!HeadVerb(node) || PT::FindChildWithRole(node, ID_IOBJ)) return;
    CParseTree* first = PT::FindChild(node, ID_NP, ID_OBJ);
    CParseTree* second = first ? PT::FindChildAfter(node, ID_NP, ID_OBJ, first) : nullptr;
    if (!second || IsTimeNounPhrase(second) || IsTimeNounPhrase(first)) return;
    // A person or thing first and a thing named by a noun second: not "put it there".
    CParseTree* firstHead = PT::FindHeadLeaf(first);
    CParseTree* secondHead = PT::FindHeadLeaf(second);
    if (!(IsA(firstHead, ID_NOUN) || IsA(firstHead, ID_PER_PRON)) || !IsA(secondHead, ID_NOUN) ||
        IsA(secondHead, ID_PRON))
        return;
    second->SetSyntRole(ID_IOBJ);
}

// "was not busy" parsed with "not" inside the complement of be: Polish negates the
// verb ("nie byłem zajęty"), so the verb phrase takes the negation and "not" goes.
void NegatedComplementOfBeRule(CParseTree* node) {
    // A clause left flat ("are not you curious", "is not at home"): "not" goes before be.
    if (IsA(node, ID_SNT)) {
        for (CParseTree* be : node->GetChildren()) {
            if (!be || PT::IsRemoved(be) || !be->IsLeaf() || !IsA(be, ID_AUX) || !IsLexeme(be, "I-EAUX_be")) continue;
            CParseTree* next = PT::GetLiveSibling(be, 1);
            if (!IsA(next, ID_NEG_ADV) || !next->IsLeaf()) return;
            CString word = next->GetOwnText();
            word.MakeLower();
            if (word == "not" || word == "n't") PT::MoveBefore(next, be);
            return;
        }
        return;
    }
    if (!IsA(node, ID_VP)) return;
    CParseTree* be = PT::FindChild(node, ID_AUX, ID_PRED);
    if (!IsLexeme(be, "I-EAUX_be")) return;
    for (CParseTree* complement : node->GetChildren()) {
        if (!complement || complement == be || PT::IsRemoved(complement) || complement->IsLeaf() ||
            complement->IsCategoryA(ID_SNT) || complement->IsCategoryA(ID_VP))
            continue;
        CParseTree* first = PT::GetLiveChild(complement, 0);
        if (!IsA(first, ID_NEG_ADV) || !first->IsLeaf() || PT::CountLiveChildren(complement) < 2) continue;
        CString word = first->GetOwnText();
        word.MakeLower();
        if (word != "not" && word != "n't") continue;
        PT::MarkSubtreeRemoved(first, false);
        PT::SetAttributeDown(node, ID_NEG, ID_F_NEG_Y);
        be->SetMorphValue(ID_NEG, ID_F_NEG_Y);
        return;
    }
}

// The index of the first finite form of the tense whose person and number do not clash
// with the subject's (a zero on either side matches); -1 when there is none.
int FiniteFormIndex(CParseTree* node, int tense, int person, int number) {
    CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading) return -1;
    const std::vector<CMorphForm*>& forms = reading->GetMorphForms();
    for (size_t i = 0; i < forms.size(); ++i) {
        const CMorphForm* form = forms[i];
        if (!form || (form->GetValue(ID_VB_FORM) & ~kLockBit) != ID_F_BASE_FORM ||
            (form->GetValue(ID_TENSE) & ~kLockBit) != tense)
            continue;
        const int p = form->GetValue(ID_PERSON) & ~kLockBit;
        const int n = form->GetValue(ID_NUMBER) & ~kLockBit;
        if ((person == 0 || p == 0 || p == person) && (number == 0 || n == 0 || n == number))
            return static_cast<int>(i);
    }
    return -1;
}

void MoveFormToFront(CParseTree* node, int index) {
    if (index <= 0) return;
    std::vector<CMorphForm*>& forms = node->GetSyntForm()->GetMorphForms();
    CMorphForm* form = forms[static_cast<size_t>(index)];
    forms.erase(forms.begin() + index);
    forms.insert(forms.begin(), form);
}

// The clause's own words (not those of clauses inside it) name a past time:
// "yesterday", "two days ago", "last week".
bool SaysPastTime(CParseTree* clause) {
    std::vector<CParseTree*> pending(clause->GetChildren().begin(), clause->GetChildren().end());
    while (!pending.empty()) {
        CParseTree* node = pending.back();
        pending.pop_back();
        if (!node || PT::IsRemoved(node) || IsA(node, ID_SNT)) continue;
        if (!node->IsLeaf()) {
            pending.insert(pending.end(), node->GetChildren().begin(), node->GetChildren().end());
            continue;
        }
        CString word = node->GetOwnText();
        word.MakeLower();
        if (word == "yesterday" || word == "ago" || word == "last") return true;
    }
    return false;
}

// A verb whose present and past are spelt alike ("read", "put", "hit") is read in the
// past when no present form fits the subject ("he read") or when the clause depends on a
// clause in the past ("the book that I read was good").
void PastOfAmbiguousVerbRule(CParseTree* node) {
    if (!IsA(node, ID_SNT)) return;
    CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
    CParseTree* vp = PT::FindChild(node, ID_VP, ID_PRED);
    CParseTree* verb = vp ? PT::FindChild(vp, ID_VERB, ID_PRED) : nullptr;
    if (!subject || !verb || !verb->IsLeaf() || !FirstFormIsExactly(vp, ID_TENSE, ID_F_PRESENT) ||
        !FirstFormIsExactly(vp, ID_VB_FORM, ID_F_BASE_FORM))
        return;
    const int person = subject->GetMorphValue(ID_PERSON);
    const int number = subject->GetMorphValue(ID_NUMBER);
    const int pastInPhrase = FiniteFormIndex(vp, ID_F_PAST, person, number);
    const int pastOfVerb = FiniteFormIndex(verb, ID_F_PAST, person, number);
    if (pastInPhrase < 0 || pastOfVerb < 0) return;
    bool past = FiniteFormIndex(vp, ID_F_PRESENT, person, number) < 0 || SaysPastTime(node);
    if (!past) {
        CParseTree* top = node;
        while (top->GetParent() && IsA(top->GetParent(), ID_SNT) && top->HasSyntRole(ID_PRED)) top = top->GetParent();
        CParseTree* governing = top->HasSyntRole(ID_MOD) || top->HasSyntRole(ID_COMPL)
                                    ? PT::FindAncestorOfCategory(top, ID_SNT)
                                    : nullptr;
        past = governing && governing->GetMorphValue(ID_TENSE) == ID_F_PAST;
    }
    if (!past) return;
    MoveFormToFront(vp, pastInPhrase);
    MoveFormToFront(verb, pastOfVerb);
    if (FirstFormIsExactly(node, ID_TENSE, ID_F_PRESENT)) {
        const int pastOfClause = FiniteFormIndex(node, ID_F_PAST, person, number);
        if (pastOfClause > 0) MoveFormToFront(node, pastOfClause);
    }
}

// "The plane crashed onto a runway at nine and exploded.": where the parse
// falls apart after a clause, a finite verb phrase left after "and", "but"
// or "or" is the clause's second predicate, and the pieces between them
// belong to the first. Both go into the clause as a coordination of verb
// phrases, so that the second verb takes the subject's tense, person and
// gender ("i wybuchł") instead of standing alone.
void LooseCoordinatedPredicateRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    std::vector<CParseTree*> children;
    for (CParseTree* child : root->GetChildren())
        if (child && !PT::IsRemoved(child)) children.push_back(child);
    size_t first = children.size();
    for (size_t i = 0; i < children.size() && first == children.size(); ++i)
        if (IsA(children[i], ID_SNT) && children[i]->HasSyntRole(ID_PRED)) first = i;
    if (first == children.size()) return;
    CParseTree* clause = children[first];
    CParseTree* vp1 = PT::FindChild(clause, ID_VP, ID_PRED);
    // Narration in the past only: both verbs in the simple past.
    // ("hit", "put": a reading in the past is enough for the first.)
    if (!PT::FindChild(clause, ID_NP, ID_SUBJ) || !vp1 || vp1->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM ||
        !Has(vp1, ID_TENSE, ID_F_PAST))
        return;
    for (size_t j = first + 1; j + 1 < children.size(); ++j) {
        CParseTree* conj = children[j];
        CParseTree* vp2 = children[j + 1];
        // The pieces between are words of place, time and manner: no verb, no
        // clause, no dash or end of sentence.
        if (IsA(conj, ID_SNT) || IsA(conj, ID_VP) || IsA(conj, ID_TER_DELIM) || IsA(conj, ID_BAL_DELIM) ||
            PT::FindDescendant(conj, ID_VERB, ID_PRED) || (conj->IsLeaf() && IsA(conj, ID_VERB)))
            return;
        CString word = conj->IsLeaf() ? conj->GetOwnText() : CString();
        word.MakeLower();
        // "..., and was then struck by a car.": the parser's clause without a
        // subject of its own that holds only the verb phrase (and the full stop).
        CParseTree* loose = nullptr;
        if (IsA(vp2, ID_SNT) && !PT::FindChild(vp2, ID_NP, ID_SUBJ) && PT::FindChild(vp2, ID_VP, ID_PRED)) {
            int verbPhrases = 0;
            bool onlyVerb = true;
            for (CParseTree* part : vp2->GetChildren()) {
                if (!part || PT::IsRemoved(part)) continue;
                if (IsA(part, ID_VP)) ++verbPhrases;
                else if (!IsA(part, ID_TER_DELIM)) onlyVerb = false;
            }
            if (onlyVerb && verbPhrases == 1) {
                loose = vp2;
                vp2 = PT::FindChild(loose, ID_VP, ID_PRED);
            }
        }
        if (!(word == "and" || word == "but" || word == "or") || !IsA(vp2, ID_VP) ||
            vp2->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM || vp2->GetMorphValue(ID_TENSE) != ID_F_PAST)
            continue;
        CParseTree* head = HeadVerb(vp2);
        if (!head || !head->IsLeaf() || head->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM) return;
        // The first verb is read in the past as well ("hit", not "hits").
        if (!FirstFormIsExactly(vp1, ID_TENSE, ID_F_PAST)) {
            CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
            const int person = subject->GetMorphValue(ID_PERSON);
            const int number = subject->GetMorphValue(ID_NUMBER);
            CParseTree* verb = HeadVerb(vp1);
            const int inPhrase = FiniteFormIndex(vp1, ID_F_PAST, person, number);
            const int ofVerb = verb && verb->IsLeaf() ? FiniteFormIndex(verb, ID_F_PAST, person, number) : -1;
            if (inPhrase < 0 || ofVerb < 0) return;
            MoveFormToFront(vp1, inPhrase);
            MoveFormToFront(verb, ofVerb);
            if (const int ofClause = FiniteFormIndex(clause, ID_F_PAST, person, number); ofClause > 0)
                MoveFormToFront(clause, ofClause);
        }
        CParseTree* coordination = CreateTreeNode(0, ID_VP, ID_PRED, nullptr);
        PT::CopyMorphForms(vp1, coordination);
        clause->InsertChild(coordination, clause->GetChildIndex(vp1));
        CParseTree* moved = vp1;
        PT::MoveSubtree(moved, coordination, -1);
        for (size_t k = first + 1; k < j; ++k) {
            CParseTree* piece = children[k];
            PT::MoveSubtree(piece, vp1, -1);
        }
        PT::MoveSubtree(conj, coordination, -1);
        conj->SetSyntRole(ID_CONJUNCT);
        PT::MoveSubtree(vp2, coordination, -1);
        vp2->SetSyntRole(ID_COMPL);
        if (loose) PT::DissolveNode(loose);
        return;
    }
}

// A question whose fronted do the parse left outside its clause ("Do you have any
// brothers or sisters?" in pieces): do opens it as "czy", and did puts the clause
// after it into the past.
void LooseFrontedDoRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    CParseTree* first = PT::GetLiveChild(root, 0);
    CParseTree* last = PT::FindLastLeaf(root);
    if (!first || !first->IsLeaf() || !IsA(first, ID_AUX) || !IsLexeme(first, "I-EAUX_do") || !last ||
        CString(last->GetOwnText()) != "?")
        return;
    // A question whose do no trace in the clause stands for ("Do you really want to
    // stay?"): the generator opens it with "czy"; do goes, did leaves the past.
    if (Has(root, ID_MODE, ID_F_INDQ)) {
        CParseTree* clause = PT::FindChild(root, ID_SNT, ID_PRED);
        if (first->FindProperty(ID_IS_INDEXED) || !clause || !first->HasSyntRole(ID_COMPL)) return;
        const bool past = first->GetMorphValue(ID_TENSE) == ID_F_PAST;
        PT::MarkSubtreeRemoved(first, false);
        if (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED); vp && past) {
            PT::SetAttributeDown(vp, ID_TENSE, ID_F_PAST);
            PT::SetAttributeDown(clause, ID_TENSE, ID_F_PAST);
        }
        return;
    }
    CParseTree* next = PT::GetLiveSibling(first, 1);
    if (next && next->IsLeaf()) {
        CString word = next->GetOwnText();
        word.MakeLower();
        if (word == "not" || word == "n't") return;
    }
    const bool past = first->GetMorphValue(ID_TENSE) == ID_F_PAST;
    PT::SetLiteralWord(first, "czy", 0, ID_MOD);
    if (!past) return;
    if (CParseTree* clause = PT::FindChild(root, ID_SNT, ID_PRED))
        if (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED)) {
            PT::SetAttributeDown(vp, ID_TENSE, ID_F_PAST);
            PT::SetAttributeDown(clause, ID_TENSE, ID_F_PAST);
        }
}

// "Is your sister married?", "Why is he sad?": a question with be before its
// subject and what it says of it after. Polish keeps the order of the statement
// ("Czy twoja siostra jest zamężna?"), and the complement agrees with the subject
// as it does there: be and the complement go into a verb phrase after the
// subject, the shape of "your sister is married". A subject there or it keeps
// the question's order.
void InvertedBeQuestionRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent() || !Has(root, ID_MODE, ID_F_INDQ)) return;
    CParseTree* last = PT::FindLastLeaf(root);
    if (!last || CString(last->GetOwnText()) != "?") return;
    std::vector<CParseTree*> children;
    for (CParseTree* child : root->GetChildren())
        if (child && !PT::IsRemoved(child)) children.push_back(child);
    size_t i = 0;
    // One question word may open it ("Why is ...").
    if (i < children.size() && children[i]->HasSyntRole(ID_COMPL) && children[i]->GetMorphValue(ID_WH) == ID_F_WH_Y)
        ++i;
    if (i + 3 > children.size()) return;
    CParseTree* be = children[i];
    CParseTree* subject = children[i + 1];
    CParseTree* complement = children[i + 2];
    if (!be->IsLeaf() || !IsA(be, ID_AUX) || !be->HasSyntRole(ID_PRED) || !IsLexeme(be, "I-EAUX_be") ||
        !IsA(subject, ID_NP) || !subject->HasSyntRole(ID_SUBJ) || !complement->HasSyntRole(ID_COMPL) ||
        !(IsA(complement, ID_ADJP) || IsA(complement, ID_NP) || IsA(complement, ID_PP)))
        return;
    // Only the delimiter after the complement.
    for (size_t k = i + 3; k < children.size(); ++k)
        if (!IsA(children[k], ID_DELIM)) return;
    // "Is Russia part of Europe?": an of phrase is no complement of be; the
    // parse took the noun before it into the subject.
    if (IsA(complement, ID_PP) && IsLexeme(PT::FindChild(complement, ID_PREP, ID_PRED), "I-EPREP_of")) return;
    CParseTree* head = PT::FindHeadLeaf(subject);
    if (!head) return;
    CString word = head->GetOwnText();
    word.MakeLower();
    if (word == "there" || word == "it") return;
    // "Is that ...?": that as the subject is the demonstrative, as in the statement.
    if (IsA(head, Id("COMP"))) {
        CSyntForm* demonstrative = nullptr;
        for (CSyntForm* reading : head->GetSyntForms())
            if (reading && ::IsCategoryA(reading->GetCategory(), ID_DET) && !demonstrative) demonstrative = reading;
        if (!demonstrative) return;
        head->SetSyntForm(demonstrative);
        subject->SetLexemeId(head->GetLexemeId());
        subject->SetMorphValue(ID_NUMBER, ID_F_SING);
    }
    CParseTree* vp = PT::InsertParent(be, ID_VP, ID_PRED);
    if (!vp) return;
    PT::CopyMorphForms(be, vp);
    vp->SetCategory(ID_VP);
    vp->SetLexemeId(be->GetLexemeId());
    for (int key : {ID_PERSON, ID_NUMBER})
        if (const int value = root->GetMorphValue(key)) vp->SetMorphValue(key, value);
    vp->SetMorphValue(ID_PERFECT, ID_F_PERFECT_N);
    vp->SetMorphValue(Id("PROGRESSIVE"), Id("F-PROGRESSIVE-N"));
    vp->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_N);
    CParseTree* moved = complement;
    PT::MoveSubtree(moved, vp, -1);
    // An adjective alone ("Are you Japanese?") says what the subject is like,
    // a noun what it is: the object of be, as in the statement.
    CParseTree* complementHead = PT::FindHeadLeaf(moved);
    CSyntForm* adjective = nullptr;
    if (IsA(moved, ID_NP) && complementHead && complementHead->GetParent() == moved &&
        PT::CountLiveChildren(moved) == 1)
        for (CSyntForm* reading : complementHead->GetSyntForms())
            if (reading && ::IsCategoryA(reading->GetCategory(), ID_ADJ) && !adjective) adjective = reading;
    if (adjective) {
        complementHead->SetSyntForm(adjective);
        moved->SetCategory(ID_ADJP);
        moved->SetLexemeId(complementHead->GetLexemeId());
    } else if (IsA(moved, ID_NP))
        moved->SetSyntRole(ID_OBJ);
    moved = vp;
    PT::MoveSubtree(moved, root, root->GetChildIndex(subject) + 1);
}

// "How long have you been waiting?": the fronted have of a perfect progressive
// left no trace in its clause, whose verb group opens with been. Have goes back
// before been, so that the clause reads as "you have been waiting" does (the
// Polish present, "Jak długo czekasz?").
void FrontedHaveBeforeBeenRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    for (CParseTree* outer : {root, PT::FindChild(root, ID_SNT, ID_PRED)}) {
        CParseTree* have = outer ? PT::FindChild(outer, ID_AUX, ID_COMPL) : nullptr;
        CParseTree* clause = outer ? PT::FindChild(outer, ID_SNT, ID_PRED) : nullptr;
        CParseTree* vp = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
        CParseTree* been = vp ? PT::GetLiveChild(vp, 0) : nullptr;
        if (!have || !have->IsLeaf() || !IsLexeme(have, "I-EAUX_have") || have->FindProperty(ID_IS_INDEXED) ||
            !PT::FindChild(clause, ID_NP, ID_SUBJ) || !been || !been->IsLeaf() || !been->HasSyntRole(ID_MOD) ||
            !IsLexeme(been, "I-EAUX_be") || been->GetMorphValue(ID_VB_FORM) != ID_F_PPART_FORM ||
            !Has(PT::FindChild(vp, ID_VP, ID_PRED), ID_VB_FORM, kGerForm))
            continue;
        CParseTree* group = PT::InsertParent(vp, ID_VP, ID_PRED);
        if (!group) return;
        // Without a question word the question opens with czy where have stood.
        CParseTree* last = PT::FindLastLeaf(root);
        if (outer == root && last && CString(last->GetOwnText()) == "?" && !Has(root, ID_MODE, ID_F_INDQ)) {
            CParseTree* czy = have->CloneNode();
            PT::SetLiteralWord(czy, "czy", 0, ID_MOD);
            if (!root->InsertChild(czy, 0)) delete czy;
        }
        CParseTree* moved = have;
        PT::MoveSubtree(moved, group, 0);
        moved->SetSyntRole(ID_MOD);
        const int tense = have->GetMorphValue(ID_TENSE);
        for (CParseTree* node : {group, clause}) {
            node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            node->SetMorphValue(ID_PERFECT, ID_F_PERFECT_Y);
            if (tense) node->SetMorphValue(ID_TENSE, tense);
        }
        return;
    }
}

// "Have you ever seen a ghost?" with no trace of the fronted have: have goes (czy opens
// a question the parse did not mark as one) and the participle becomes the past, as the
// Polish past renders the present perfect ("Czy kiedykolwiek widziałeś ducha?").
void LooseFrontedHaveRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    CParseTree* first = PT::GetLiveChild(root, 0);
    CParseTree* last = PT::FindLastLeaf(root);
    CParseTree* clause = PT::FindChild(root, ID_SNT, ID_PRED);
    CParseTree* vp = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
    if (!first || !first->IsLeaf() || !IsA(first, ID_AUX) || !IsLexeme(first, "I-EAUX_have") ||
        !first->HasSyntRole(ID_COMPL) || first->FindProperty(ID_IS_INDEXED) || !last ||
        CString(last->GetOwnText()) != "?" || !vp || !PT::FindChild(clause, ID_NP, ID_SUBJ))
        return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb || !verb->IsLeaf() || !Has(verb, ID_VB_FORM, ID_F_PPART_FORM)) return;
    if (Has(root, ID_MODE, ID_F_INDQ))
        PT::MarkSubtreeRemoved(first, false);
    else
        PT::SetLiteralWord(first, "czy", 0, ID_MOD);
    for (CParseTree* node : {vp, verb}) {
        PT::SetAttributeDown(node, ID_VB_FORM, ID_F_BASE_FORM);
        PT::SetAttributeDown(node, ID_TENSE, ID_F_PAST);
    }
    PT::SetAttributeDown(clause, ID_TENSE, ID_F_PAST);
}

// The live leaves below the node, in order.
void CollectLiveLeaves(CParseTree* node, std::vector<CParseTree*>& leaves) {
    if (!node || PT::IsRemoved(node)) return;
    if (node->IsLeaf()) {
        leaves.push_back(node);
        return;
    }
    for (CParseTree* child : node->GetChildren()) CollectLiveLeaves(child, leaves);
}

// Whether the last live leaf is a question mark: the question rules test it
// before they collect the leaves.
bool EndsWithQuestionMark(CParseTree* root) {
    CParseTree* last = PT::FindLastLeaf(root);
    return last && CString(last->GetOwnText()) == "?";
}

// "Who did you talk to?", "Where are you from?": a preposition left at the end
// of a question goes before the question word, as Polish cannot strand it. The
// question word becomes the object of the preposition where the preposition
// stood, so that the verb gives it its Polish preposition and case; the phrase
// is fronted after the transfer ("Z kim rozmawiałeś?"). Where with from or to
// is skąd or dokąd.
bool StrandedPrepositionRule(CParseTree* root, CEngPolTransfer& transfer) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return false;
    CParseTree* wh = PT::GetLiveChild(root, 0);
    if (!wh || !wh->HasSyntRole(ID_COMPL) || wh->GetMorphValue(ID_WH) != ID_F_WH_Y) return false;
    std::vector<CParseTree*> leaves;
    CollectLiveLeaves(root, leaves);
    if (leaves.size() < 4 || CString(leaves.back()->GetOwnText()) != "?") return false;
    CParseTree* stranded = leaves[leaves.size() - 2];
    CParseTree* parent = stranded->GetParent();
    CString word = stranded->GetOwnText();
    word.MakeLower();
    static const char* const kStrandable[] = {"to", "from", "for", "about", "with", "of", "at", "on", "in", "into"};
    bool strandable = false;
    for (const char* p : kStrandable) strandable = strandable || word == p;
    // The preposition stands alone: no object after it, not the head of a phrase.
    if (!strandable || !parent || IsA(parent, ID_PP) || !stranded->HasSyntRole(ID_MOD) ||
        !(IsA(stranded, ID_PREP) || (IsA(stranded, ID_MODAL) && word == "to")) ||
        PT::GetLiveSibling(stranded, 1) != nullptr && !IsA(PT::GetLiveSibling(stranded, 1), ID_DELIM))
        return false;
    if (wh->IsLeaf()) {
        if (!IsLexeme(wh, "I-EADV0_where")) return false;
        if (word == "from" || word == "to") {
            CParseTree* adverb = TranslateInPlace(transfer, wh, CP1250(word == "from" ? "I-PADV-skąd" : "I-PADV-dokąd"));
            if (!adverb || !adverb->GetLexemeId()) return false;
        }
        PT::MarkSubtreeRemoved(stranded, false);
        return false;  // nothing to front
    }
    if (!IsA(wh, ID_NP)) return false;
    CParseTree* preposition = PT::CreateWordNode(word, ID_PREP, ID_PRED, true);
    if (!preposition || !IsA(preposition, ID_PREP)) {
        delete preposition;
        return false;
    }
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    pp->InsertChild(preposition);
    parent->InsertChild(pp, parent->GetChildIndex(stranded));
    PT::MarkSubtreeRemoved(stranded, false);
    CParseTree* moved = wh;
    PT::MoveSubtree(moved, pp, -1);
    moved->SetSyntRole(ID_MOD);
    return true;
}

// "What time is it?" asks the hour: "Która jest godzina?". The words of the
// question, as the parse leaves them: what, time, a present be, it (and a
// word of time such as now).
void WhatTimeIsItRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent() || !EndsWithQuestionMark(root)) return;
    std::vector<CParseTree*> leaves;
    CollectLiveLeaves(root, leaves);
    if (leaves.size() < 5 || leaves.size() > 6 || CString(leaves.back()->GetOwnText()) != "?") return;
    CParseTree* what = leaves[0];
    CParseTree* time = leaves[1];
    CParseTree* be = leaves[2];
    CParseTree* it = leaves[3];
    auto spelt = [](CParseTree* leaf, const char* word) {
        CString text = leaf->GetOwnText();
        text.MakeLower();
        return text == word;
    };
    if (!spelt(what, "what") || !spelt(time, "time") || !spelt(it, "it") ||
        !(IsLexeme(be, "I-EAUX_be") || IsLexeme(be, "I-EVERB_be")) || !Has(be, ID_TENSE, ID_F_PRESENT))
        return;
    if (leaves.size() == 6 && !IsA(leaves[4], ID_ADV)) return;
    PT::SetLiteralWord(what, CP1250("która"), 0, 0);
    PT::MarkSubtreeRemoved(time, false);
    PT::SetLiteralWord(it, "godzina", 0, 0);
}

// "What are you afraid of?", "Who is she proud of?": the parser takes the
// question word for the subject of be and the person for its object, with
// the adjective's preposition left at the end. The person is the subject and
// the question word the object of the preposition after the adjective, as in
// "You are afraid of what", so that the adjective's Polish verb or
// preposition gives it its case; the phrase is fronted after the transfer
// ("Czego się boisz?", "Z kogo ona jest dumna?").
bool StrandedAdjectivePrepositionRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent() || !EndsWithQuestionMark(root)) return false;
    std::vector<CParseTree*> leaves;
    CollectLiveLeaves(root, leaves);
    if (leaves.size() < 6 || CString(leaves.back()->GetOwnText()) != "?") return false;
    CParseTree* stranded = leaves[leaves.size() - 2];
    if (!IsA(stranded, ID_PREP) || stranded->GetParent() != root || !stranded->HasSyntRole(ID_MOD)) return false;
    CParseTree* clause = PT::FindChild(root, ID_SNT, ID_PRED);
    CParseTree* wh = clause ? PT::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
    CParseTree* vp = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
    if (!wh || !vp || wh->GetMorphValue(ID_WH) != ID_F_WH_Y) return false;
    CParseTree* be = PT::FindChildWithRole(vp, ID_PRED);
    CParseTree* person = PT::FindChild(vp, ID_NP, ID_OBJ);
    CParseTree* adjp = PT::FindChild(vp, ID_ADJP, ID_COMPL);
    if (!be || !be->IsLeaf() || !(IsLexeme(be, "I-EAUX_be") || IsLexeme(be, "I-EVERB_be")) || !person || !adjp ||
        vp->GetChildIndex(adjp) < vp->GetChildIndex(person))
        return false;
    // The stranded word itself heads the phrase: it keeps its spelling, which
    // the adjective's table of prepositions reads.
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    vp->InsertChild(pp, vp->GetChildIndex(adjp) + 1);
    CParseTree* preposition = stranded;
    PT::MoveSubtree(preposition, pp, 0);
    preposition->SetSyntRole(ID_PRED);
    CParseTree* moved = wh;
    PT::MoveSubtree(moved, pp, -1);
    moved->SetSyntRole(ID_MOD);
    CParseTree* subject = person;
    PT::MoveSubtree(subject, clause, 0);
    subject->SetSyntRole(ID_SUBJ);
    PT::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
    // A question with its question word inside: the generator fronts the word
    // once the verb has given it its case.
    for (CParseTree* node : {root, clause}) PT::SetAttributeIfUnlocked(node, ID_WH, ID_F_WH_Y);
    // The verb agrees with its new subject.
    for (int key : {ID_PERSON, ID_NUMBER})
        if (const int value = PT::FindHeadLeaf(subject) ? PT::FindHeadLeaf(subject)->GetMorphValue(key) : 0)
            for (CParseTree* node : {clause, vp, be}) PT::SetAttributeDown(node, key, value);
    return true;
}

// "Who did you see?", "Which book did you read?": a question word before a
// clause with a subject of its own whose verb lacks its object is that object.
// It goes into the verb phrase as the object, so that the Polish verb gives it
// its case or preposition ("Kogo widziałeś?", "Komu pomożesz?"), and is fronted
// after the transfer.
bool QuestionWordObjectRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return false;
    CParseTree* wh = PT::GetLiveChild(root, 0);
    CParseTree* last = PT::FindLastLeaf(root);
    if (!IsA(wh, ID_NP) || !wh->HasSyntRole(ID_COMPL) || wh->GetMorphValue(ID_WH) != ID_F_WH_Y || !last ||
        CString(last->GetOwnText()) != "?")
        return false;
    // Which alone ("Which do you prefer?") names no noun whose gender the case could take.
    if (IsA(PT::FindHeadLeaf(wh), ID_DET)) return false;
    // Down the clauses of the fronted auxiliary to the one with the subject.
    CParseTree* clause = PT::FindChild(root, ID_SNT, ID_PRED);
    for (int depth = 0; clause && !PT::FindChild(clause, ID_NP, ID_SUBJ) && depth < 3; ++depth)
        clause = PT::FindChild(clause, ID_SNT, ID_PRED);
    CParseTree* vp = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
    if (!vp) return false;
    CParseTree* level = vp;
    while (CParseTree* inner = PT::FindChild(level, ID_VP, ID_PRED)) level = inner;
    CParseTree* verb = PT::FindChild(level, ID_VERB, ID_PRED);
    // have as the main verb ("How many brothers do you have?") is an auxiliary word.
    if (CParseTree* have = PT::FindChild(level, ID_AUX, ID_PRED); !verb && IsLexeme(have, "I-EAUX_have"))
        verb = have;
    if (!verb || !verb->IsLeaf() || (IsA(verb, ID_AUX) && !IsLexeme(verb, "I-EAUX_have")) ||
        PT::FindChildOfCategory(level, ID_NP) ||
        PT::FindChildOfCategory(level, ID_SNT) || PT::FindChildOfCategory(level, ID_PP) ||
        PT::FindChildOfCategory(level, ID_ADJP) || Has(level, ID_PASSIVE, ID_F_PASSIVE_Y) ||
        verb->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM && vp->GetMorphValue(ID_PERFECT) != ID_F_PERFECT_Y)
        return false;
    // Only the verb and words that stand in for the fronted auxiliary.
    for (CParseTree* child : level->GetChildren())
        if (child && !PT::IsRemoved(child) && child != verb && !IsA(child, ID_ADV) && !IsA(child, ID_AP) &&
            !(child->IsLeaf() && child->HasSyntRole(ID_MOD) && (IsA(child, ID_AUX) || IsA(child, ID_MODAL))))
            return false;
    CParseTree* moved = wh;
    PT::MoveSubtree(moved, level, -1);
    moved->SetSyntRole(ID_OBJ);
    PT::SetAttributeDown(moved, ID_CASE, ID_F_ACC);
    return true;
}

// "so as to", "in order to": the words before to say only that a purpose
// follows, which Polish says with "aby" and the perfective infinitive ("wyszedł
// wcześnie, aby złapać pociąg"). The parse gives them as an adverb phrase
// before the to of an infinitive clause.
void PurposeInfinitiveRule(CParseTree* clause, CEngPolTransfer& transfer) {
    if (!IsA(clause, ID_SNT)) return;
    CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* words = PT::GetLiveChild(vp, 0);
    CParseTree* to = PT::GetLiveChild(vp, 1);
    // "so as not to": the "not" goes after "aby" ("aby nie przegapić").
    CParseTree* negation = nullptr;
    if (to && to->IsLeaf() && IsA(to, ID_NEG_ADV)) {
        negation = to;
        to = PT::GetLiveChild(vp, 2);
    }
    if (!IsA(words, ID_AP) || !words->HasSyntRole(ID_MOD) || !to || !to->IsLeaf() || !IsLexeme(to, "I-EMODAL_to"))
        return;
    std::vector<CParseTree*> leaves;
    words->CollectLeaves(leaves);
    if (leaves.size() != 2) return;
    CString first = leaves[0]->GetOwnText();
    CString second = leaves[1]->GetOwnText();
    first.MakeLower();
    second.MakeLower();
    if (!((first == "so" && second == "as") || (first == "in" && second == "order"))) return;
    PT::MarkSubtreeRemoved(words, false);
    if (negation) PT::MoveSubtree(negation, vp, vp->GetChildIndex(to) + 1);
    TranslateInPlace(transfer, to, "I-PCONJ-aby");
    PT::SetAttributeDown(clause, ID_VB_FORM, ID_F_INF_FORM | kLockBit);
    PT::SetAttributeDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLockBit);
}

// A word that says how often: once, twice, or a number of times ("three times").
bool SaysHowOften(CParseTree* node) {
    if (!node || PT::IsRemoved(node)) return false;
    if (node->IsLeaf()) {
        CString word = node->GetOwnText();
        word.MakeLower();
        return word == "once" || word == "twice" || word == "thrice";
    }
    CParseTree* head = PT::FindHeadLeaf(node);
    return IsA(node, ID_NP) && head && head != node && IsLexeme(head, "I-ENOUN0_time") &&
           Has(head, ID_NUMBER, ID_F_PLURAL) && PT::CountLiveChildren(node) == 2;
}

// "twice a day", "three times a week": a or per before the period says in what
// time it happens so often: "dwa razy dziennie", "trzy razy w tygodniu", "raz w
// roku", "dwa razy na godzinę".
void FrequencyPeriodRule(CParseTree* parent, CEngPolTransfer& transfer) {
    if (!parent || parent->IsLeaf()) return;
    // The children are copied for the walk only where a noun phrase follows
    // the first.
    if (std::none_of(parent->GetChildren().begin() + 1, parent->GetChildren().end(),
                     [](CParseTree* child) { return IsA(child, ID_NP); }))
        return;
    const std::vector<CParseTree*> children = parent->GetChildren();
    for (size_t i = 1; i < children.size(); ++i) {
        CParseTree* np = children[i];
        if (!IsA(np, ID_NP) || PT::IsRemoved(np) || PT::CountLiveChildren(np) != 2 ||
            !SaysHowOften(PT::GetLiveSibling(np, -1)))
            continue;
        CParseTree* article = PT::GetLiveChild(np, 0);
        CParseTree* head = PT::GetLiveChild(np, 1);
        if (!article || !article->IsLeaf() || !head || !head->IsLeaf() || !head->HasSyntRole(ID_PRED)) continue;
        CString word = article->GetOwnText();
        word.MakeLower();
        if (!(word == "a" || word == "an" || word == "per")) continue;
        static const struct {
            const char* noun;
            const char* preposition;  // none: the adverb
            int nounCase;
        } kPeriods[] = {{"I-ENOUN0_day", nullptr, 0},
                        {"I-ENOUN0_week", "I-PPREP-w", ID_F_LOC},
                        {"I-ENOUN0_month", "I-PPREP-w", ID_F_LOC},
                        {"I-ENOUN0_year", "I-PPREP-w", ID_F_LOC},
                        {"I-ENOUN0_hour", "I-PPREP-na", ID_F_ACC},
                        {"I-ENOUN0_minute", "I-PPREP-na", ID_F_ACC}};
        for (const auto& period : kPeriods) {
            if (!IsLexeme(head, period.noun)) continue;
            np->SetSyntRole(ID_MOD);
            // once read as the conjunction ("once he came") is raz here.
            if (CParseTree* often = PT::GetLiveSibling(np, -1); often->IsLeaf() && !IsA(often, ID_ADV))
                PT::ReplaceLexeme(often, false, "raz", Id("I-PNOUN0_raz"));
            // "three times" that the parse made an object says how often, in the
            // accusative ("chodzimy pływać trzy razy", not "trzech razy").
            if (CParseTree* often = PT::GetLiveSibling(np, -1); !often->IsLeaf() && often->HasSyntRole(ID_OBJ)) {
                often->SetSyntRole(ID_MOD);
                for (CParseTree* word : often->GetChildren())
                    if (word && !PT::IsRemoved(word)) PT::SetAttributeDown(word, ID_CASE, ID_F_ACC | kLockBit);
            }
            if (!period.preposition) {
                PT::MarkSubtreeRemoved(article, false);
                TranslateInPlace(transfer, head, "I-PADV-dziennie");
                np->SetCategory(ID_AP);
                break;
            }
            CParseTree* noun = PT::InsertParent(head, ID_NP, ID_MOD);
            if (!noun) break;
            np->SetCategory(ID_PP);
            if (CParseTree* preposition = TranslateInPlace(transfer, article, period.preposition))
                preposition->SetSyntRole(ID_PRED);
            PT::SetAttributeDown(noun, ID_NUMBER, ID_F_SING | kLockBit);
            PT::SetAttributeDown(noun, ID_CASE, period.nounCase | kLockBit);
            break;
        }
    }
}

// The live leaves of the node spell the words, lower case ("as soon").
bool SpellsWords(CParseTree* node, std::initializer_list<const char*> words) {
    if (!node) return false;
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    size_t k = 0;
    for (CParseTree* leaf : leaves) {
        if (PT::IsRemoved(leaf)) continue;
        if (k >= words.size()) return false;
        CString text = leaf->GetOwnText();
        text.MakeLower();
        if (!(text == *(words.begin() + k))) return false;
        ++k;
    }
    return k == words.size();
}

// "as soon as he came": "gdy tylko" before the clause ("gdy tylko przyszedł"); a
// clause in the present after an order or a future speaks of the future
// ("Zadzwoń, gdy tylko przyjedziesz"). The parse gives "as soon" as an adverb
// phrase, with the as phrase of the clause beside it or inside it.
void AsSoonAsRule(CParseTree* parent, CEngPolTransfer& transfer) {
    if (!parent || parent->IsLeaf()) return;
    // The children are copied for the walk only where one is an adverb phrase.
    if (std::none_of(parent->GetChildren().begin(), parent->GetChildren().end(),
                     [](CParseTree* child) { return IsA(child, ID_AP); }))
        return;
    const std::vector<CParseTree*> children = parent->GetChildren();
    for (CParseTree* ap : children) {
        if (!IsA(ap, ID_AP) || PT::IsRemoved(ap) || !ap->HasSyntRole(ID_MOD)) continue;
        CParseTree* pp = PT::FindChild(ap, ID_PP, ID_MOD);
        if (!pp) pp = PT::GetLiveSibling(ap, 1);
        // "will call you as soon as I get home": the as phrase may follow the verb
        // phrase that as soon ends.
        if (!pp) pp = PT::GetLiveSibling(parent, 1);
        // The as before the clause is read as a preposition or a conjunction.
        CParseTree* as = pp && IsA(pp, ID_PP) ? PT::FindChildWithRole(pp, ID_PRED) : nullptr;
        CParseTree* clause = pp ? PT::FindChild(pp, ID_SNT, ID_MOD) : nullptr;
        if (!as || !as->IsLeaf() || !SpellsWords(as, {"as"}) || !clause || !PT::FindChild(clause, ID_NP, ID_SUBJ))
            continue;
        if (pp->GetParent() == ap) {
            CParseTree* moved = pp;
            PT::MoveSubtree(moved, parent, parent->GetChildIndex(ap) + 1);
        }
        if (!SpellsWords(ap, {"as", "soon"})) return;
        PT::MarkSubtreeRemoved(ap, false);
        CParseTree* when = TranslateInPlace(transfer, as, "I-PCONJ-gdy");
        if (!when || !when->GetParent()) return;
        CParseTree* only = PT::CreateWordNode("tylko", ID_PART, ID_MOD, false);
        if (!only) only = PT::CreateWordNode("tylko", ID_ADV, ID_MOD, false);
        if (only && !when->GetParent()->InsertChild(only, when->GetIndexInParent() + 1)) delete only;
        // The clause in the present after an order or a future: the perfective future.
        CParseTree* outer = PT::FindAncestorOfCategory(pp, ID_SNT);
        CParseTree* verb = outer ? PT::FindChild(outer, ID_VP, ID_PRED) : nullptr;
        const bool future = verb && (Has(verb, ID_VB_FORM, ID_F_IMP_FORM) || Has(outer, ID_VB_FORM, ID_F_IMP_FORM) ||
                                     Has(verb, ID_TENSE, ID_F_FUTURE) || Has(outer, ID_TENSE, ID_F_FUTURE));
        if (future && Has(clause, ID_TENSE, ID_F_PRESENT)) {
            PT::SetAttributeDown(clause, ID_TENSE, ID_F_FUTURE | kLockBit);
            PT::SetAttributeDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLockBit);
            if (CParseTree* head = PT::FindHeadLeaf(clause)) PT::SetAttributeDown(head, ID_TENSE, ID_F_FUTURE | kLockBit);
        }
        return;
    }
}

// "said on Monday that the law would help": a that clause that the parse hung
// on the day after a verb of saying is what was said, not a relative clause of
// the day ("powiedział w poniedziałek, że ..."). It goes to the verb as its
// complement; a clause that lacks its subject stays a relative one.
void SaidOnADayThatRule(CParseTree* vp) {
    if (!IsA(vp, ID_VP)) return;
    // The verb is asked about only where a prepositional phrase modifies it.
    if (std::none_of(vp->GetChildren().begin(), vp->GetChildren().end(),
                     [](CParseTree* pp) { return IsA(pp, ID_PP) && pp->HasSyntRole(ID_MOD); }))
        return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb) return;
    bool saying = false;
    for (const char* ident : {"I-EVERB_say", "I-EVERB_announce", "I-EVERB_report", "I-EVERB_state",
                              "I-EVERB_claim", "I-EVERB_explain", "I-EVERB_confirm", "I-EVERB_add",
                              "I-EVERB_warn", "I-EVERB_insist", "I-EVERB_admit", "I-EVERB_deny", "I-EVERB_reveal",
                              "I-EVERB_write", "I-EVERB_argue", "I-EVERB_tell"})
        saying = saying || IsLexeme(verb, ident);
    if (!saying) return;
    for (CParseTree* pp : vp->GetChildren()) {
        if (!IsA(pp, ID_PP) || PT::IsRemoved(pp) || !pp->HasSyntRole(ID_MOD)) continue;
        CParseTree* np = PT::FindChild(pp, ID_NP, ID_MOD);
        CParseTree* clause = PT::FindChild(np, ID_SNT, ID_MOD);
        CParseTree* that = clause ? PT::GetLiveChild(clause, 0) : nullptr;
        CParseTree* inner = clause ? PT::FindChild(clause, ID_SNT, ID_PRED) : nullptr;
        CParseTree* head = PT::FindHeadLeaf(np);
        if (!that || !that->IsLeaf() || !IsLexeme(that, "I-ECOMP_that") || !inner ||
            !PT::FindChild(inner, ID_NP, ID_SUBJ) || !PT::FindChild(inner, ID_VP, ID_PRED) || !head)
            continue;
        CString word = head->GetOwnText();
        word.MakeLower();
        bool day = IsTimeNounPhrase(np);
        for (const char* name : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
            day = day || word == name;
        if (!day) continue;
        CParseTree* moved = clause;
        PT::MoveSubtree(moved, vp, vp->GetChildIndex(pp) + 1);
        moved->SetSyntRole(ID_PRED_COMP);
        return;
    }
}

// "something important", "nothing new": an adjective after an indefinite
// pronoun that the parse left beside it belongs to it; Polish says the
// adjective of a thing in the genitive ("coś ważnego", "nic nowego") and
// agrees with a person ("ktoś ważny"). A pronoun so completed before a verb
// phrase with no subject is the subject.
void AdjectiveAfterIndefinitePronounRule(CParseTree* node) {
    if (!node || node->IsLeaf()) return;
    // Asked of every phrase: most have no adjective phrase among their children.
    if (std::none_of(node->GetChildren().begin(), node->GetChildren().end(),
                     [](CParseTree* child) { return child && IsA(child, ID_ADJP); }))
        return;
    std::vector<CParseTree*> children;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child)) children.push_back(child);
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* np = children[i];
        CParseTree* adjp = children[i + 1];
        if (!IsA(np, ID_NP) || PT::CountLiveChildren(np) != 1 || !IsA(adjp, ID_ADJP) ||
            PT::CountLiveChildren(adjp) != 1 || !PT::FindChild(adjp, ID_ADJ, ID_PRED))
            continue;
        CParseTree* pronoun = PT::GetLiveChild(np, 0);
        if (!pronoun || !pronoun->IsLeaf()) continue;
        bool thing = false, person = false;
        for (const char* ident : {"I-EPRON0_something", "I-EPRON0_nothing", "I-EPRON0_anything", "I-EPRON0_everything"})
            thing = thing || IsLexeme(pronoun, ident);
        for (const char* ident : {"I-EPRON0_someone", "I-EPRON0_somebody", "I-EPRON0_nobody", "I-EPRON0_anyone",
                                  "I-EPRON0_anybody", "I-EPRON0_everyone", "I-EPRON0_everybody"})
            person = person || IsLexeme(pronoun, ident);
        if (!thing && !person) continue;
        CParseTree* moved = adjp;
        PT::MoveSubtree(moved, np, -1);
        moved->SetSyntRole(ID_MOD);
        if (thing) {
            PT::SetAttributeDown(moved, ID_CASE, ID_F_GEN | kLockMark);
            PT::SetAttributeDown(moved, ID_NUMBER, ID_F_SING | kLockMark);
            PT::SetAttributeDown(moved, ID_GENDER, ID_F_NEUT | kLockMark);
        }
        CParseTree* next = i + 2 < children.size() ? children[i + 2] : nullptr;
        if (np->HasSyntRole(ID_MOD) && IsA(node, ID_SNT) && IsA(next, ID_VP) && !PT::FindChild(node, ID_NP, ID_SUBJ))
            np->SetSyntRole(ID_SUBJ);
        return;
    }
}

// "We were all in shock", "They are all here": "all" alone after "be" is said
// of the subject, not its predicate; it becomes the adverb-like word that the
// leaf transfer agrees with the subject ("Byliśmy wszyscy w szoku").
void AllAfterBeRule(CParseTree* vp) {
    if (!IsA(vp, ID_VP) || !PT::FindChildWithLexeme(vp, ID_AUX, ID_PRED, Id("I-EAUX_be"))) return;
    const int all = Id("I-EDET0_all");
    if (all == kCategoryError || all == 0) return;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || PT::IsRemoved(child) || child->IsLeaf() || PT::CountLiveChildren(child) != 1 ||
            !(IsA(child, ID_NP) || IsA(child, ID_ADJP)))
            continue;
        CParseTree* word = PT::GetLiveChild(child, 0);
        if (!word || !word->IsLeaf()) continue;
        const CSyntForm* reading = PT::FindReadingOfCategory(word, ID_DET0);
        if (!reading || reading->GetLexemeId() != all) continue;
        PT::SelectReadingOfCategory(word, ID_DET0);
        child->SetCategory(ID_ADV0);
        child->SetSyntRole(ID_MOD);
        return;
    }
}

// "In 2010, the company opened an office": Polish sets no comma after a
// phrase of time or place that opens the sentence ("W 2010 roku firma
// otworzyła biuro"); a phrase with a clause of its own keeps it.
// The same for one word of time or manner, or "however" ("Jednak plan się
// nie powiódł", "Wczoraj biuro wydało"); the words Polish sets apart as an
// aside keep it ("Niestety, wyszedł", "Tak, wiem").
bool IsOpeningWordWithoutComma(CParseTree* phrase) {
    if (!phrase || !phrase->HasSyntRole(ID_MOD) || phrase->GetLeafCount() != 1) return false;
    CParseTree* word = phrase->IsLeaf() ? phrase : PT::FindHeadLeaf(phrase);
    if (!word || !word->GetSyntForm() ||
        !(IsA(word, ID_ADV) || IsA(word, ID_CONJ) || (IsA(word, ID_NOUN) && IsA(phrase, ID_NP))))
        return false;
    CString text = word->GetOwnText();
    text.MakeLower();
    // A noun before a comma is mostly someone spoken to ("Tom, come here").
    if (IsA(word, ID_NOUN))
        return text == "yesterday" || text == "today" || text == "tomorrow" || text == "tonight";
    for (const char* aside : {"yes", "no", "well", "oh", "unfortunately", "fortunately", "luckily", "obviously",
                              "naturally", "certainly", "surely", "first", "firstly", "second", "secondly",
                              "thirdly", "lastly", "finally", "please", "sorry", "okay", "ok", "hey", "so",
                              "indeed", "still", "now", "anyway", "besides", "instead", "otherwise", "meanwhile",
                              "moreover", "interestingly", "surprisingly", "evidently", "apparently"})
        if (text == aside) return false;
    return true;
}

void CommaAfterOpeningPhraseRule(CParseTree* root) {
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    CParseTree* phrase = PT::GetLiveChild(root, 0);
    CParseTree* comma = PT::GetLiveSibling(phrase, 1);
    CParseTree* next = PT::GetLiveSibling(comma, 1);
    if (!((IsA(phrase, ID_PP) && phrase->HasSyntRole(ID_MOD)) || IsOpeningWordWithoutComma(phrase)) ||
        PT::FindDescendantOfCategory(phrase, ID_SNT) ||
        !comma || !comma->IsLeaf() || !(CString(comma->GetOwnText()) == ",") || !next ||
        !(next->HasSyntRole(ID_SUBJ) || (IsA(next, ID_VP) && next->HasSyntRole(ID_PRED))))
        return;
    // A long phrase (a list, an apposition) keeps its comma.
    std::vector<CParseTree*> leaves;
    phrase->CollectLeaves(leaves);
    if (leaves.size() > 6) return;
    for (CParseTree* leaf : leaves)
        if (CString(leaf->GetOwnText()) == ",") return;
    PT::MarkSubtreeRemoved(comma, false);
}

// "my ex-wife", "his ex-girlfriend": ex- before a noun is the adjective "former"
// before the noun alone, so that both translate and agree ("moja była żona",
// "jego byłą dziewczynę").
void ExPrefixRule(CParseTree* np) {
    if (!IsA(np, ID_NP)) return;
    for (size_t i = 0; i < np->GetChildren().size(); ++i) {
        CParseTree* noun = np->GetChildren()[i];
        if (!noun || PT::IsRemoved(noun) || !noun->IsLeaf() || !IsA(noun, ID_NOUN) || !noun->HasSyntRole(ID_PRED))
            continue;
        const std::string text = noun->GetOwnText().GetString() ? noun->GetOwnText().GetString() : "";
        if (text.size() < 5 || (text.compare(0, 3, "ex-") != 0 && text.compare(0, 3, "Ex-") != 0)) continue;
        const std::string rest = text.substr(3);
        const int lexeme = PT::LookupLexeme(rest.c_str(), ID_NOUN, 0, 0, true);
        if (lexeme == 0 || lexeme == kCategoryError) continue;
        CParseTree* former = PT::CreateWordNode("former", ID_ADJ0, ID_MOD, true);
        if (!former || !IsA(former, ID_ADJ)) {
            delete former;
            continue;
        }
        const int number = noun->GetMorphValue(ID_NUMBER);
        PT::ReplaceLexeme(noun, true, rest.c_str(), lexeme);
        if (number) noun->SetMorphValue(ID_NUMBER, number);
        if (!np->InsertChild(former, static_cast<int>(i))) {
            delete former;
            continue;
        }
        return;
    }
}

// The innermost verb phrase of a verb group.
CParseTree* VerbLevel(CParseTree* vp) {
    while (CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED)) vp = inner;
    return vp;
}

// "This is the book I read", "I liked the film we saw": a clause with a
// subject of its own and a verb that lacks its object, right after the
// object noun, is a relative clause of that noun; the parser leaves it to the
// verb. Verbs that take an object and a clause ("tell him I came") keep it.
void AttachObjectRelative(CParseTree* vp) {
    if (!IsA(vp, ID_VP)) return;
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    CParseTree* noun = object ? PT::FindChildWithRole(object, ID_PRED) : nullptr;
    if (!clause || !noun || !noun->IsLeaf() || !IsA(noun, ID_NOUN) || IsA(noun, ID_PRON) ||
        vp->GetChildIndex(clause) != vp->GetChildIndex(object) + 1)
        return;
    CParseTree* verb = PT::FindHeadLeaf(vp);
    for (const char* ident : {"I-EVERB_tell", "I-EVERB_show", "I-EVERB_ask", "I-EVERB_promise", "I-EVERB_teach",
                              "I-EVERB_inform", "I-EVERB_remind", "I-EVERB_convince", "I-EVERB_assure",
                              "I-EVERB_warn", "I-EVERB_bet", "I-EVERB_persuade", "I-EVERB_advise", "I-EVERB_notify"})
        if (IsLexeme(verb, ident)) return;
    CParseTree* predicate = PT::FindChild(clause, ID_VP, ID_PRED);
    // Only the subject and the verb group: a question word ("know where we
    // are") makes it a clause of the verb.
    if (!PT::FindChild(clause, ID_NP, ID_SUBJ) || !predicate || PT::CountLiveChildren(clause) != 2) return;
    CParseTree* level = VerbLevel(predicate);
    CParseTree* inner = PT::FindChild(level, ID_VERB, ID_PRED);
    if (!inner || !inner->IsLeaf() || PT::FindChild(level, ID_NP, ID_OBJ) || PT::FindChild(level, ID_SNT, ID_PRED_COMP))
        return;
    CParseTree* moved = clause;
    PT::MoveSubtree(moved, object, -1);
    moved->SetSyntRole(ID_MOD);
}

// A personal pronoun takes no prepositional phrase: one the parse hung on a
// pronoun object completes the verb ("warned him of the danger", "thanked
// her for the flowers"), where the verb's Polish preposition finds it.
void PhraseAfterPronounObjectRule(CParseTree* vp) {
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    CParseTree* pronoun = object ? PT::FindChild(object, ID_PER_PRON, ID_PRED) : nullptr;
    if (!pronoun || !pronoun->IsLeaf() || PT::CountLiveChildren(object) != 2) return;
    CParseTree* pp = PT::FindChild(object, ID_PP, ID_MOD);
    if (!pp || PT::GetLiveSibling(pronoun, 1) != pp || !PT::FindChild(pp, ID_PREP, ID_PRED) ||
        !PT::FindChild(pp, ID_NP, ID_MOD))
        return;
    PT::MoveSubtree(pp, vp, vp->GetChildIndex(object) + 1);
}

}  // namespace

CParseTree* CEngPolTransfer::ApplyPreRules(CParseTree* root) {
    if (!root) return nullptr;
    // The node's kind is read once: each rule below tests it again itself, and
    // is skipped only where its test cannot pass. No rule makes the node a
    // clause or a verb phrase, or gives a word children; the ones that change
    // its category make it a noun phrase, an adjective or a pronoun.
    const bool clause = IsA(root, ID_SNT);
    const bool verbPhrase = IsA(root, ID_VP);
    const bool word = root->IsLeaf();
    if (clause && !root->GetParent()) {
        LooseFrontedDoRule(root);
        FrontedHaveBeforeBeenRule(root);
        LooseFrontedHaveRule(root);
        if (StrandedPrepositionRule(root, *this) || QuestionWordObjectRule(root) ||
            StrandedAdjectivePrepositionRule(root))
            m_frontQuestionPhrase = true;
        WhatTimeIsItRule(root);
        PleaseFindAttachedRule(root);
        InvertedBeQuestionRule(root);
        LooseCoordinatedPredicateRule(root);
    }
    if (clause) {
        EngPolParticiplePhrases::LooseSubject(root);
        EngPolRaisingPredicate::ImpersonalPassive(*this, root);
        EngPolRaisingPredicate::SeemAndAppear(root);
        ImperativeWithSubjectRule(root);
    }
    if (!word) AdjectiveAfterIndefinitePronounRule(root);
    if (verbPhrase) {
        EngPolRaisingPredicate::Apply(*this, root);
        EngPolRaisingPredicate::TurnedOut(*this, root);
        EngPolRaisingPredicate::AdverbVerb(*this, root);
        EngPolParticiplePhrases::ParticipleOfPlace(*this, root);
        EngPolRaisingPredicate::DecideToInfinitive(*this, root);
        AllAfterBeRule(root);
        PronounBeforeArticleRule(root);
        SecondObjectRule(root);
        PhraseAfterPronounObjectRule(root);
    }
    if (clause) PastOfAmbiguousVerbRule(root);
    if (clause || verbPhrase) NegatedComplementOfBeRule(root);
    if (verbPhrase) {
        IntransitiveRule(root);
        TransitiveRule(root);
        ReflexiveRule(root);
    }
    if (!word) PutLanguageAdverbsAfterIn(root);
    if (word) {
        LanguageNameRule(root);
        OneAsPronounRule(root);
    }
    // Both look at the children of a noun phrase: a word has none.
    if (!word) {
        NumberWordBeforeNounRule(root);
        NumberedNounHeadRule(root);
        ExPrefixRule(root);
    }
    if (clause) PurposeInfinitiveRule(root, *this);
    if (!word) FrequencyPeriodRule(root, *this);
    if (!word) {
        EngPolParticiplePhrases::ByGerund(*this, root);
        EngPolParticiplePhrases::ParticipleAfterNoun(root);
    }
    if (verbPhrase) SaidOnADayThatRule(root);
    if (clause) CommaAfterOpeningPhraseRule(root);
    if (!word) {
        AsSoonAsRule(root, *this);
        MissRule(root);
    }
    if (clause) {
        TitleRule(root);
        VerbGroupFormsRule(root);
    }
    if (word) AmbiguousInfinitiveRule(root);
    if (!word) DeterminerMarksRule(root);
    if (clause) SubjectWordChoice::ChooseForSeveral(*this, root);
    if (!word) TwoWordPreposition::Apply(*this, root);
    std::vector<CParseTree*>& children = root->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        CParseTree* result = ApplyPreRules(child);
        if (result != child && i < children.size()) root->ReplaceChildAt(static_cast<int>(i), result, false);
    }
    return root;
}

// The phrase of a preposition and a question word that the pre-rules made in
// place of a stranded preposition, or that a Polish verb made of its object,
// opens the question; so does the question word alone where a verb phrase
// idiom took the preposition away ("Czego szukasz?") or put words of its own
// there ("Co masz na myśli?").
void CEngPolTransfer::FrontQuestionPhrase(CParseTree* root) {
    if (!m_frontQuestionPhrase) return;
    m_frontQuestionPhrase = false;
    if (!IsA(root, ID_SNT) || root->GetParent()) return;
    // The case the verb gave a question word without a preposition stays at the front.
    auto front = [root](CParseTree* moved, bool keepCase) {
        const int wanted = moved->GetMorphValue(ID_CASE);
        if (keepCase && wanted != 0 && wanted != ID_F_NOM) PT::SetAttributeDown(moved, ID_CASE, wanted | kLockBit);
        PT::MoveSubtree(moved, root, 0);
        moved->SetSyntRole(ID_COMPL);
    };
    std::vector<CParseTree*> pending{root};
    while (!pending.empty()) {
        CParseTree* node = pending.back();
        pending.pop_back();
        if (!node || PT::IsRemoved(node) || node->IsLeaf()) continue;
        if (IsA(node, ID_PP) && node != PT::GetLiveChild(root, 0)) {
            CParseTree* object = PT::FindChild(node, ID_NP, ID_MOD);
            if (object && object->GetMorphValue(ID_WH) == ID_F_WH_Y && PT::IsLastChild(object)) {
                CParseTree* prep = PT::GetLiveChild(node, 0);
                if (prep == object)
                    front(node, true);
                else if (prep && prep->IsLeaf())
                    front(node, false);
                else
                    front(object, true);
                return;
            }
        }
        // A question word left as the object goes to the front in the generator,
        // once the verb has given it its case.
        for (CParseTree* child : node->GetChildren()) pending.push_back(child);
    }
}

CParseTree* CEngPolTransfer::ApplyNodePreRules(CParseTree* node) {
    if (!node) return node;
    AttachObjectRelative(node);
    // The delimiter, which most nodes lack, first.
    CParseTree* delimiter = PT::FindChild(node, ID_SEP_DELIM, ID_MOD);
    if (!delimiter) return node;
    CParseTree* adverbs = PT::FindChild(node, ID_AP, ID_MOD);
    if (!adverbs || node->GetChildIndex(adverbs) != node->GetChildIndex(delimiter) + 1) return node;
    CParseTree* so = PT::FindChildByWord(adverbs, ID_ADV0, ID_PRED, "so");
    if (!so) return node;
    CParseTree* conjunction = TranslateInPlace(*this, so, CP1250("I-PCONJ-więc"));
    if (!conjunction) return node;
    conjunction->SetSyntRole(ID_DUMMY);
    PT::MoveSubtree(conjunction, node, node->GetChildIndex(adverbs));
    PT::RemoveWithEmptyParents(adverbs, false);
    return node;
}

CParseTree* CEngPolTransfer::ApplyWordSequenceRules(CParseTree* tree) {
    if (!tree) return nullptr;
    WordSequence sequence(*this, tree);
    if (!sequence.Collect()) return tree;
    sequence.Run();
    return tree;
}

namespace {
// Whether a word of a name (not an adjective) stands among the head's
// siblings before it.
bool NameWordBeforeHead(CParseTree* head) {
    CParseTree* parent = head ? head->GetParent() : nullptr;
    if (!parent) return false;
    for (const CParseTree* child : static_cast<const CParseTree*>(parent)->GetChildren()) {
        if (child == head) break;
        if (child && child->IsLeaf() && child->IsCategoryA(ID_PN) && !child->IsCategoryA(ID_ADJ)) return true;
    }
    return false;
}

// "coś ważnego", "nic nowego": the adjective of a pronoun of things stays in
// the genitive singular neuter whatever case the pronoun takes.
void ThingPronounAdjectiveRule(CParseTree* np) {
    if (!IsA(np, ID_NP)) return;
    CParseTree* adjp = PT::FindChild(np, ID_ADJP, ID_MOD);
    CParseTree* head = PT::FindHeadLeaf(np);
    if (!adjp || !head || !head->GetSyntForm()) return;
    const int english = PT::GetOriginalLexeme(head);
    bool thing = false;
    for (const char* ident : {"I-EPRON0_something", "I-EPRON0_nothing", "I-EPRON0_anything", "I-EPRON0_everything"})
        thing = thing || (english != 0 && english == Id(ident));
    if (!thing) return;
    PT::SetAttributeDown(adjp, ID_CASE, ID_F_GEN | kLockMark);
    PT::SetAttributeDown(adjp, ID_NUMBER, ID_F_SING | kLockMark);
    PT::SetAttributeDown(adjp, ID_GENDER, ID_F_NEUT | kLockMark);
}
}  // namespace

CParseTree* CEngPolTransfer::ApplyPostRules(CParseTree* tree) {
    if (!tree) return nullptr;
    DefaultNumberRule(tree);
    PlainInfinitiveRule(tree);
    HeadRule(tree, ID_NP, ID_NOUN);
    HeadRule(tree, ID_VP, ID_VERB);
    CoordinationNumberRule(tree);
    DeterminerAloneRule(tree);
    PronounOfTheSubjectAboveRule(tree);
    TvpLevelRule(tree);
    if (IsExactly(tree, ID_SNT)) EngPolFeminine::ApplyToClause(tree);
    if (IsA(tree, ID_SNT)) EngPolPassiveWithoutParticiple::ApplyToClause(*this, tree);
    SubjectWordChoice::ChooseForWoman(tree);
    PluralTranslation::Apply(tree);
    ThingPronounAdjectiveRule(tree);
    // "White House": the name that translated "White" is the adjective before "Dom".
    // Only a name word beside the head and before it is read so: a phrase
    // without one is not handed over.
    if (IsExactly(tree, ID_NP))
        if (CParseTree* head = PT::FindHeadLeaf(tree); !IsA(head, ID_PN) && NameWordBeforeHead(head))
            PhraseTransferTools::ReadModifiersAsAdjectives(tree, true);
    std::vector<CParseTree*>& children = tree->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        CParseTree* result = ApplyPostRules(child);
        if (result != child && i < children.size()) tree->ReplaceChildAt(static_cast<int>(i), result, false);
    }
    return tree;
}
