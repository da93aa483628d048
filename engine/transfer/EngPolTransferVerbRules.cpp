// English-to-Polish lexical rules of the verb phrase, before and after the verb-form stage.
#include "EngPolTransferVerbRules.h"
#include "EngPolTransferPhrasesSupport.h"
#include "EngPolParticiplePhrases.h"

#include "EngPolTransfer.h"
#include "EngPolVerbForm.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "LiteralIdCache.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// Values and categories of the language modules the rules test or write.
constexpr int kGerForm = 0x20100009;
constexpr int kToInfForm = 0x20100016;
constexpr int kConjPod = 0x10100003;
constexpr int kComplementiser = 0x20100004;  // COMP
constexpr int kLock = 0x400000;
constexpr int kProgressive = 0x20100005;
constexpr int kProgressiveN = 0x20100008;

int Id(const char* ident) { return g_literalIds.Get(ident); }

// An ident the lexicons do not know (ERROR) matches nothing.
bool Is(CParseTree* node, const char* ident) {
    if (!node || PT::IsRemoved(node)) return false;
    const int id = Id(ident);
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}

bool IsAny(CParseTree* node, std::initializer_list<const char*> idents) {
    for (const char* ident : idents)
        if (Is(node, ident)) return true;
    return false;
}

// Lexeme id for the searches; ERROR stays ERROR and then finds nothing
// (no live node carries the lexeme 1).
int Lex(const char* ident) { return Id(ident); }

bool Has(CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }

void SetDown(CParseTree* node, int key, int value) {
    if (node && value) PT::SetAttributeDown(node, key, value);
}
void SetHere(CParseTree* node, int key, int value) {
    if (node && value) PT::SetAttributeIfUnlocked(node, key, value);
}

void Removed(CParseTree* node) {
    if (node) PT::RemoveWithEmptyParents(node, false);
}
void MarkedRemoved(CParseTree* node) {
    if (node) PT::MarkSubtreeRemoved(node, false);
}

void MoveTo(CParseTree* node, CParseTree* parent, int index) {
    if (node && parent) PT::MoveSubtree(node, parent, index);
}

void SetRole(CParseTree* node, int role) {
    if (node) node->SetSyntRole(role);
}

bool IsPerson(CParseTree* leaf) {
    if (!leaf) return false;
    const int person = Id("WN-EN-person");
    return person != kCategoryError && person != 0 && IsCategoryA(leaf->GetLexemeId(), person);
}

bool IsLexemeAny(int lexeme, std::initializer_list<const char*> idents) {
    for (const char* ident : idents) {
        const int id = Id(ident);
        if (id != kCategoryError && id != 0 && lexeme == id) return true;
    }
    return false;
}

// The clause of vp is the sentence itself, not a clause inside it.
bool IsMainClause(CParseTree* vp) {
    CParseTree* clause = PT::GetLiveParent(vp);
    while (clause && !clause->IsCategoryA(ID_SNT)) clause = PT::GetLiveParent(clause);
    return clause && !PT::GetLiveParent(clause);
}

// The subject of the clause of vp is a person: a personal pronoun other
// than "it", a name, or a noun of persons.
bool SubjectIsSomeone(CParseTree* vp) {
    CParseTree* clause = PT::GetLiveParent(vp);
    while (clause && !clause->IsCategoryA(ID_SNT)) clause = PT::GetLiveParent(clause);
    CParseTree* head = PT::FindHeadLeaf(PT::FindChild(clause, ID_NP, ID_SUBJ));
    if (!head) return false;
    if (head->IsCategoryA(ID_PER_PRON)) return PT::GetOriginalLexeme(head) != Lex("I-EPRON_it");
    const int person = Id("WN-EN-person");
    const int english = PT::GetOriginalLexeme(head);
    return head->IsCategoryA(ID_PN) ||
           (person != kCategoryError && person != 0 && english && IsCategoryA(english, person));
}

// Someone who can be given or told something: a person, an animal, a pronoun,
// a name that is no place, or a word the lexicon does not know (mostly a name).
bool ReceivesSomething(CParseTree* leaf) {
    if (!leaf) return false;
    if (leaf->GetLexemeId() == 0 || IsPerson(leaf) || leaf->IsCategoryA(ID_PER_PRON) ||
        leaf->IsCategoryA(ID_PRON) || Is(leaf, "I-ENOUN0_people"))
        return true;
    auto inClass = [leaf](const char* name) {
        const int id = Id(name);
        return id != kCategoryError && id != 0 && IsCategoryA(leaf->GetLexemeId(), id);
    };
    return inClass("WN-EN-animal") || (leaf->IsCategoryA(ID_PN) && !inClass("WN-EN-location"));
}

// A new node of the category and role whose reading comes from the Polish
// analysis of the word (the preferred lexeme when the word has it).
CParseTree* NewWord(int category, int role, const char* word, const char* preferredIdent = nullptr) {
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    int preferred = preferredIdent ? Id(preferredIdent) : 0;
    if (preferred == kCategoryError) preferred = 0;
    PT::ReplaceLexeme(node, false, word, preferred);
    return node;
}

// Inserts a parentless node at the index (appended when past the end).
void InsertAt(CParseTree* parent, CParseTree* child, int index) {
    if (index < 0 || index > parent->GetChildCount()) index = -1;
    parent->InsertChild(child, index);
}

// The clause subject: the first live SUBJ noun phrase of the VP's SNT parent.
CParseTree* ClauseOf(CParseTree* vp) {
    CParseTree* parent = vp->GetParent();
    return parent && parent->IsCategoryA(ID_SNT) ? parent : nullptr;
}
CParseTree* SubjectOf(CParseTree* vp) { return PT::FindChild(ClauseOf(vp), ID_NP, ID_SUBJ); }

CParseTree* OnlyLiveChild(CParseTree* node) {
    if (!node || PT::CountLiveChildren(node) != 1) return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child)) return child;
    return nullptr;
}

// Any SNT descendant (children first, clauses not entered) with the value.
CParseTree* FindClauseWithValue(CParseTree* node, int key, int value) {
    if (!node || PT::IsRemoved(node)) return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_SNT) && Has(child, key, value)) return child;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child) && !child->IsCategoryA(ID_SNT))
            if (CParseTree* found = FindClauseWithValue(child, key, value)) return found;
    return nullptr;
}

int IndexIn(CParseTree* node) { return node ? node->GetIndexInParent() : -1; }

const std::initializer_list<const char*> kCopulaLikeVerbs = {"I-EAUX_be", "I-EVERB_get", "I-EVERB_become",
                                                             "I-EVERB_look", "I-EVERB_seem"};

} // namespace

bool CEngPolTransfer::ApplyFirstVerbPhraseRules(CParseTree* vp) {
    return vp ? CEngPolVerbPhraseRules(*this).ApplyFirstGroup(vp) : false;
}

void CEngPolTransfer::ApplySecondVerbPhraseRules(CParseTree* vp) {
    if (vp) CEngPolVerbPhraseRules(*this).ApplySecondGroup(vp);
}

CParseTree* CEngPolVerbPhraseRules::As(CParseTree* leaf, const char* ident) {
    if (!leaf) return nullptr;
    const int id = Id(ident);
    if (id == kCategoryError || id == 0) return leaf;
    CParseTree* result = m_transfer.TransferLeafAs(leaf, id);
    return result ? result : leaf;
}

namespace {

// The English words the rules of the first group wait for, and their ids
// under the current category epoch and modules; 0 for a word the modules do
// not know (it matches nothing, as in the rules' own searches).
enum GateWord {
    kAuxBe, kVerbBe, kVerbGo, kVerbBear, kVerbSee, kVerbHear, kVerbStay, kVerbRemain, kVerbSit, kVerbWait,
    kVerbLive, kVerbCome, kVerbReturn, kVerbGet, kVerbWalk, kVerbDrive, kVerbRun, kVerbHurry, kVerbFly,
    kVerbRide, kVerbHead, kVerbRush, kVerbBecome, kVerbLook, kVerbSeem, kVerbAllow, kVerbMake, kVerbGive,
    kVerbOffer, kVerbBake, kVerbCare, kVerbTell, kVerbPermit, kVerbAsk, kVerbCharge, kVerbWatch, kModalWould,
    kVerbLike, kVerbLove, kModalNeed, kModalMust, kAuxHave, kVerbClaim, kGateWords
};

constexpr const char* kGateIdents[kGateWords] = {
    "I-EAUX_be", "I-EVERB_be", "I-EVERB_go", "I-EVERB_bear", "I-EVERB_see", "I-EVERB_hear", "I-EVERB_stay",
    "I-EVERB_remain", "I-EVERB_sit", "I-EVERB_wait", "I-EVERB_live", "I-EVERB_come", "I-EVERB_return",
    "I-EVERB_get", "I-EVERB_walk", "I-EVERB_drive", "I-EVERB_run", "I-EVERB_hurry", "I-EVERB_fly",
    "I-EVERB_ride", "I-EVERB_head", "I-EVERB_rush", "I-EVERB_become", "I-EVERB_look", "I-EVERB_seem",
    "I-EVERB_allow", "I-EVERB_make", "I-EVERB_give", "I-EVERB_offer", "I-EVERB_bake", "I-EVERB_care",
    "I-EVERB_tell", "I-EVERB_permit", "I-EVERB_ask", "I-EVERB_charge", "I-EVERB_watch", "I-EMODAL_would",
    "I-EVERB_like", "I-EVERB_love", "I-EMODAL_need", "I-EMODAL_must", "I-EAUX_have", "I-EVERB_claim",
};

const int* GateIds() {
    static CCategoryAnswersStamp stamp;
    static int ids[kGateWords];
    if (stamp.Renew())
        for (int i = 0; i < kGateWords; ++i) {
            const int id = Id(kGateIdents[i]);
            ids[i] = id == kCategoryError ? 0 : id;
        }
    return ids;
}

// Whether a rule that needs one of the words as a child of the phrase or as
// its head leaf may apply. Children are read from the tree at each test; the
// head found is kept until a rule runs (Stale), since a rule may move,
// replace or translate words.
class CVerbPhraseGate {
public:
    explicit CVerbPhraseGate(CParseTree* vp) : m_vp(vp) {}

    bool Child(std::initializer_list<GateWord> words) const {
        for (CParseTree* child : m_vp->GetChildren()) {
            const int lexeme = child ? child->GetLexemeId() : 0;
            if (lexeme != 0)
                for (GateWord word : words)
                    if (m_ids[word] == lexeme) return true;
        }
        return false;
    }

    bool Head(std::initializer_list<GateWord> words) {
        if (!m_headFresh) {
            CParseTree* head = PT::FindHeadLeaf(m_vp);
            m_head = head ? head->GetLexemeId() : 0;
            m_headFresh = true;
        }
        if (m_head != 0)
            for (GateWord word : words)
                if (m_ids[word] == m_head) return true;
        return false;
    }

    void Stale() { m_headFresh = false; }

private:
    CParseTree* m_vp;
    const int* m_ids = GateIds();
    bool m_headFresh = false;
    int m_head = 0;
};

} // namespace

// Rules that want a given English word as a child or as the head of the
// phrase and return untouched without it run only when the phrase holds one
// there now; every rule that runs makes the gate look for the head again.
bool CEngPolVerbPhraseRules::ApplyFirstGroup(CParseTree* vp) {
    CVerbPhraseGate gate(vp);
    auto run = [&](bool may, auto rule) {
        if (may) {
            gate.Stale();
            (this->*rule)(vp);
        }
    };
    using R = CEngPolVerbPhraseRules;
    run(true, &R::GerundOrParticipleAtTop);
    run(gate.Head({kVerbGo, kVerbBear}), &R::BeGoneBeBorn);
    run(gate.Head({kVerbSee, kVerbHear}), &R::CanSeeHear);
    run(gate.Head({kAuxBe}), &R::BeLikelyTo);
    run(gate.Head({kAuxBe, kVerbBe, kVerbStay, kVerbRemain, kVerbSit, kVerbWait, kVerbLive, kVerbGo, kVerbCome,
                   kVerbReturn, kVerbGet, kVerbWalk, kVerbDrive, kVerbRun, kVerbHurry, kVerbFly, kVerbRide,
                   kVerbHead, kVerbRush}),
        &R::BeGoHome);
    run(gate.Head({kAuxBe, kVerbBe}), &R::BePrepositionBeforeObject);
    run(true, &R::EachAfterQuantity);
    run(gate.Head({kAuxBe, kVerbGet, kVerbBecome, kVerbLook, kVerbSeem}), &R::SortOfAdjective);
    run(gate.Head({kVerbAllow}), &R::BeAllowedTo);
    run(gate.Head({kVerbMake, kVerbGive, kVerbOffer, kVerbBake}), &R::PassiveWithDative);
    run(gate.Head({kVerbCare}), &R::NotCare);
    run(gate.Child({kAuxBe, kVerbBe}), &R::DativeExperiencer);
    run(gate.Child({kAuxBe, kVerbBe, kVerbBecome}), &R::BecomeWithNoun);
    run(gate.Child({kAuxBe, kVerbBe}), &R::BeenTo);
    run(gate.Child({kAuxBe, kVerbBe}), &R::AfraidNotOrSo);
    run(gate.Child({kAuxBe, kVerbBe}), &R::BeAfraid);
    run(gate.Child({kAuxBe, kVerbBe}), &R::AfraidBeforeAClause);
    run(gate.Child({kAuxBe, kVerbBe}), &R::BeRight);
    run(gate.Head({kVerbTell}), &R::BeTold);
    run(gate.Head({kAuxBe, kVerbGet, kVerbBecome, kVerbLook, kVerbSeem}), &R::KindOfAdjective);
    run(gate.Head({kVerbTell, kVerbPermit, kVerbAsk, kVerbCharge, kVerbWatch}) || Has(vp, ID_NEG, ID_F_NEG_Y),
        &R::SingleWordChoices);
    run(true, &R::GradeBeforeAdverb);
    run(true, &R::MoreAsQuantity);
    bool modalHandled = false;
    if (gate.Child({kModalWould}) && gate.Head({kVerbLike, kVerbLove})) {
        gate.Stale();
        modalHandled = WouldLikeTo(vp);
    }
    run(gate.Child({kModalNeed, kModalMust}), &R::NeedMustNot);
    run(gate.Child({kAuxHave}), &R::HaveTo);
    run(true, &R::ShouldExpectedGoingTo);
    run(gate.Head({kVerbClaim, kVerbMake}) || gate.Child({kVerbGet}), &R::GetAdjectiveMadePerson);
    return modalHandled;
}

namespace {
// Whether the verb leaf is, or was before its transfer, one of the English verbs.
bool EnglishVerbIsAny(CParseTree* verb, std::initializer_list<const char*> idents) {
    const int english = verb ? PT::GetOriginalLexeme(verb) : 0;
    for (const char* ident : idents)
        if (Is(verb, ident) || (english && english == Lex(ident))) return true;
    return false;
}
} // namespace

// Gerund and past participle of a VP standing alone become Polish
// participles; a modifier of the top node becomes an infinitive or a
// passive participle.
void CEngPolVerbPhraseRules::GerundOrParticipleAtTop(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (Has(vp, ID_VB_FORM, kGerForm) && head && !vp->GetParent())
        SetHere(vp, ID_VB_FORM, Has(vp, ID_PERFECT, ID_F_PERFECT_Y) ? ID_IMSU_ADV : ID_IMSW_ADV);
    if (Has(vp, ID_VB_FORM, ID_F_PPART_FORM) && head && !vp->GetParent()) SetHere(vp, ID_VB_FORM, ID_IMSB_ADJ);
    CParseTree* parent = vp->GetParent();
    if (PT::HasRole(vp, ID_MOD) && parent && !parent->GetParent()) {
        if (Has(vp, ID_VB_FORM, ID_F_INF_FORM) || Has(vp, ID_VB_FORM, kToInfForm)) {
            SetDown(vp, ID_VB_FORM, ID_F_INF_FORM);
        } else if (Has(vp, ID_VB_FORM, ID_F_PPART_FORM)) {
            SetHere(vp, ID_PERFECT, ID_F_PERFECT_Y);
            SetHere(vp, ID_VB_FORM, ID_IMSB_ADJ);
        }
    }
    // "..., closing the airport", "Walking home, I ...": a gerund phrase set off
    // from its clause by a comma says what the subject did meanwhile: the
    // contemporary adverbial participle ("zamykając lotnisko", "Idąc do domu").
    if (PT::HasRole(vp, ID_MOD) && parent && parent->IsCategoryA(ID_SNT) && head && head->IsCategoryA(ID_VERB) &&
        vp->GetMorphValue(ID_VB_FORM) == kGerForm &&
        // The subject may stand in the clause the parse left beside the phrase.
        (PT::FindChild(parent, ID_NP, ID_SUBJ) || PT::FindChild(PT::FindChild(parent, ID_SNT, ID_PRED), ID_NP, ID_SUBJ))) {
        CParseTree* before = PT::GetLiveSibling(vp, -1);
        CParseTree* after = PT::GetLiveSibling(vp, 1);
        // Not after a preposition the parse left loose ("in the shooting").
        // "Having lost the match, they ...": done before, the anterior one
        // ("Przegrawszy mecz").
        // Right after the clause's own verb phrase it says the same ("walked
        // home singing": "szła do domu, śpiewając").
        // Not after a verb that takes what is done as its object ("likes
        // doing it", "finished eating"), nor after be or have, nor after a
        // phrase that holds a clause, whose verb the phrase may belong to.
        CParseTree* verbBefore = before && before->IsCategoryA(ID_VP) && before->HasSyntRole(ID_PRED) &&
                                         !PT::FindChildOfCategory(before, ID_SNT)
                                     ? PT::FindHeadLeaf(before)
                                     : nullptr;
        const bool afterPredicate =
            verbBefore && verbBefore->IsCategoryA(ID_VERB) && !verbBefore->IsCategoryA(ID_AUX) &&
            !EnglishVerbIsAny(verbBefore, {"I-EVERB_like", "I-EVERB_love", "I-EVERB_hate", "I-EVERB_enjoy",
                                    "I-EVERB_prefer", "I-EVERB_finish", "I-EVERB_start", "I-EVERB_begin",
                                    "I-EVERB_stop", "I-EVERB_keep", "I-EVERB_mind", "I-EVERB_avoid",
                                    "I-EVERB_miss", "I-EVERB_consider", "I-EVERB_imagine", "I-EVERB_suggest",
                                    "I-EVERB_recommend", "I-EVERB_remember", "I-EVERB_forget", "I-EVERB_try",
                                    "I-EVERB_continue", "I-EVERB_practise", "I-EVERB_practice", "I-EVERB_risk",
                                    "I-EVERB_deny", "I-EVERB_admit", "I-EVERB_have", "I-EVERB_be",
                                    "I-EVERB_get", "I-EVERB_go", "I-EVERB_see", "I-EVERB_hear",
                                    "I-EVERB_feel", "I-EVERB_watch", "I-EVERB_find", "I-EVERB_catch"});
        if (((before && before->IsCategoryA(ID_SEP_DELIM)) || (after && after->IsCategoryA(ID_SEP_DELIM)) ||
             afterPredicate) &&
            !(before && before->IsCategoryA(ID_PREP)))
            SetHere(vp, ID_VB_FORM, Has(vp, ID_PERFECT, ID_F_PERFECT_Y) ? ID_IMSU_ADV : ID_IMSW_ADV);
    }
}

// "be gone" -> "odejść" (past perfective), "be born" -> "urodzić się".
void CEngPolVerbPhraseRules::BeGoneBeBorn(CParseTree* vp) {
    for (int rule = 0; rule < 2; ++rule) {
        // The passive and the head word before the search for the auxiliary.
        if (!Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y)) continue;
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (!Is(head, rule == 0 ? "I-EVERB_go" : "I-EVERB_bear")) continue;
        CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
        if (!aux) continue;
        if (rule == 0 && Is(head, "I-EVERB_go") && Has(head, ID_VB_FORM, ID_F_PPART_FORM)) {
            SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
            Removed(aux);
            As(head, CP1250("I-PV-odejść"));
            SetDown(vp, ID_VB_FORM, ID_F_BASE_FORM);
            SetDown(vp, ID_TENSE, ID_F_PAST);
            SetDown(vp, ID_PERFECT, ID_F_PERFECT_Y);
        } else if (rule == 1 && Is(head, "I-EVERB_bear") && Has(head, ID_VB_FORM, ID_F_PPART_FORM)) {
            SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
            Removed(aux);
            As(head, CP1250("I-PV-urodzić"));
            SetDown(vp, ID_VB_FORM, ID_F_BASE_FORM);
            SetDown(vp, ID_REFL, ID_F_REFL_Y);
        }
    }
}

// "can see/hear": Polish uses the plain present of the verb.
void CEngPolVerbPhraseRules::CanSeeHear(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!IsAny(head, {"I-EVERB_see", "I-EVERB_hear"}) || !Has(head, ID_VB_FORM, ID_F_INF_FORM)) return;
    CParseTree* modal = PT::FindDescendantWithLexeme(vp, ID_MODAL, ID_MOD, Lex("I-EVERB_can"));
    if (!modal) return;
    Removed(modal);
    SetDown(vp, ID_VB_FORM, ID_F_BASE_FORM);
    SetDown(vp, ID_TENSE, ID_F_PRESENT);
}

// "X is likely to do" -> "X może robić".
void CEngPolVerbPhraseRules::BeLikelyTo(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!SubjectOf(vp) || !Is(head, "I-EAUX_be")) return;
    CParseTree* likely = PT::FindDescendantWithLexeme(vp, ID_ADJ0, ID_PRED, Lex("I-EADJ0_likely"));
    if (!likely || PT::FindChild(vp, ID_NP, ID_OBJ)) return;
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_MOD);
    if (!clause || !PT::FindChild(clause, ID_VP, ID_PRED)) return;
    CParseTree* to = PT::FindDescendantWithLexeme(clause, ID_MODAL, ID_MOD, Lex("I-EMODAL_to"));
    if (!to) return;
    Removed(likely);
    As(head, CP1250("I-PV-móc"));
    SetRole(clause, ID_PRED_COMP);
    Removed(to);
}

// "was inside the building": a word that is also a preposition between be
// and the noun phrase the parse made its object heads a phrase of place with
// it ("był wewnątrz budynku"), so the noun takes that preposition's case, not
// the instrumental of what one is.
void CEngPolVerbPhraseRules::BePrepositionBeforeObject(CParseTree* vp) {
    if (!IsAny(PT::FindHeadLeaf(vp), {"I-EAUX_be", "I-EVERB_be"})) return;
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    CParseTree* word = object ? PT::GetLiveSibling(object, -1) : nullptr;
    if (!word || !word->IsLeaf() || !word->HasSyntRole(ID_COMPL) || word->IsCategoryA(ID_VERB) ||
        !PT::SelectReadingOfCategory(word, ID_PREP))
        return;
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_COMPL, nullptr);
    InsertAt(vp, pp, IndexIn(word));
    PT::MoveSubtree(word, pp, -1);
    word->SetSyntRole(ID_PRED);
    PT::MoveSubtree(object, pp, -1);
    object->SetSyntRole(ID_MOD);
}

// "be home", "stay home" -> "być w domu", "zostać w domu"; "go home" -> "iść do domu".
void CEngPolVerbPhraseRules::BeGoHome(CParseTree* vp) {
    // Verbs of being somewhere: "home" is where, not whither.
    const std::initializer_list<const char*> staying = {"I-EAUX_be", "I-EVERB_be", "I-EVERB_stay", "I-EVERB_remain",
                                                       "I-EVERB_sit", "I-EVERB_wait", "I-EVERB_live"};
    for (int rule = 0; rule < 2; ++rule) {
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (rule == 0 ? !IsAny(head, staying) : (!SubjectOf(vp) || !Is(head, "I-EVERB_go"))) continue;
        CParseTree* home = PT::FindChildWithLexeme(vp, ID_ADV0, ID_MOD, Lex("I-EADV0_home"));
        if (!home || PT::FindChild(vp, ID_NP, ID_OBJ)) continue;
        Removed(home);
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, vp);
        InsertAt(pp, NewWord(ID_PREP, ID_PRED, rule == 0 ? "w" : "do"), -1);
        InsertAt(pp, NewWord(ID_NP, ID_MOD, "domu"), -1);
    }
    // "We went home", "Come home": the parser may read the bare "home"
    // after a verb of motion as its object.
    CParseTree* head = PT::FindHeadLeaf(vp);
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    if (!object || PT::CountLiveChildren(object) != 1 ||
        !IsAny(PT::FindHeadLeaf(object), {"I-ENOUN0_home", "I-ENOUN_home"}))
        return;
    if (IsAny(head, staying)) {
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        InsertAt(pp, NewWord(ID_PREP, ID_PRED, "w"), -1);
        InsertAt(pp, NewWord(ID_NP, ID_MOD, "domu"), -1);
        InsertAt(vp, pp, IndexIn(object) + 1);
        MarkedRemoved(object);
        return;
    }
    if (!IsAny(head, {"I-EVERB_go", "I-EVERB_come", "I-EVERB_return", "I-EVERB_get", "I-EVERB_walk",
                      "I-EVERB_drive", "I-EVERB_run", "I-EVERB_hurry", "I-EVERB_fly", "I-EVERB_ride",
                      "I-EVERB_head", "I-EVERB_rush"}))
        return;
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    InsertAt(pp, NewWord(ID_PREP, ID_PRED, "do"), -1);
    InsertAt(pp, NewWord(ID_NP, ID_MOD, "domu"), -1);
    InsertAt(vp, pp, IndexIn(object) + 1);
    MarkedRemoved(object);
}

// "cost ten cents each", "gave us two books each": each after an amount is
// the distributive "po" before it ("kosztują po dziesięć centów", "dali nam
// po dwie książki"); an amount of one stands in the locative after it ("po
// jednym dolarze", "po dolarze"), any other in the accusative.
void CEngPolVerbPhraseRules::EachAfterQuantity(CParseTree* vp) {
    for (CParseTree* each : std::vector<CParseTree*>(vp->GetChildren())) {
        if (!each || PT::IsRemoved(each) || !each->IsCategoryA(ID_NP) || PT::CountLiveChildren(each) != 1 ||
            !IsAny(PT::FindHeadLeaf(each), {"I-EPRON0_each", "I-EDET0_each", "I-EPRON_each"}))
            continue;
        CParseTree* amount = PT::GetLiveSibling(each, -1);
        if (!amount || !amount->IsCategoryA(ID_NP) || amount->IsLeaf()) continue;
        std::vector<CParseTree*> leaves;
        amount->CollectLeaves(leaves);
        bool counted = false;
        bool one = false;
        for (CParseTree* leaf : leaves) {
            if (!leaf || PT::IsRemoved(leaf)) continue;
            if (IsAny(leaf, {"I-ENUM_one", "I-EIN-ART_a", "I-EART_a"})) {
                counted = one = true;
            } else if (leaf->IsCategoryA(ID_NUM) || PT::HasAlternativeReadingOfCategory(leaf, ID_NUM)) {
                counted = true;
            }
        }
        if (!counted) continue;
        MarkedRemoved(each);
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        InsertAt(vp, pp, IndexIn(amount));
        InsertAt(pp, NewWord(ID_PREP, ID_PRED, "po"), -1);
        MoveTo(amount, pp, -1);
        SetRole(amount, ID_MOD);
        SetDown(amount, ID_CASE, (one ? ID_F_LOC : ID_F_ACC) | kLock);
        return;
    }
}

// "be a sort of ADJ" -> "być trochę ADJ".
void CEngPolVerbPhraseRules::SortOfAdjective(CParseTree* vp) {
    if (!IsAny(PT::FindHeadLeaf(vp), kCopulaLikeVerbs)) return;
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    if (!PT::FindDescendantWithLexeme(object, ID_NOUN0, ID_PRED, Lex("I-ENOUN0_sort"))) return;
    CParseTree* pp = PT::FindChildOfCategory(object, ID_PP);
    if (!PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, Lex("I-EPREP_of"))) return;
    CParseTree* adjective = PT::FindChild(PT::FindChild(pp, ID_NP, ID_MOD), ID_ADJP, ID_PRED);
    if (!adjective) return;
    MoveTo(adjective, vp, 1);
    MarkedRemoved(pp);
    MarkedRemoved(object);
    InsertAt(vp, NewWord(ID_ADV0, ID_MOD, CP1250("trochę")), 1);
}

// "X is allowed to do" -> "X-owi wolno robić".
void CEngPolVerbPhraseRules::BeAllowedTo(CParseTree* vp) {
    CParseTree* subject = SubjectOf(vp);
    CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!subject || !aux || !Is(head, "I-EVERB_allow") || !Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y)) return;
    CParseTree* clause = PT::FindDescendantOfCategory(vp, ID_SNT);
    if (!Has(clause, ID_VB_FORM, kToInfForm)) return;
    CParseTree* to = PT::FindDescendantWithLexeme(clause, ID_MODAL, ID_MOD, Lex("I-EMODAL_to"));
    if (!to) return;
    SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
    MoveTo(subject, vp, 1);
    Removed(to);
    SetDown(subject, ID_CASE, ID_F_DAT | kLock);
    aux = As(aux, "I-PV-wolno");
    Removed(head);
    SetRole(aux, ID_PRED);
    SetDown(vp, ID_VB_FORM, ID_F_INF_FORM);
}

// Passive of make/give/offer/bake with a thing as object: the subject goes
// to the dative and the verb to the impersonal form.
void CEngPolVerbPhraseRules::PassiveWithDative(CParseTree* vp) {
    CParseTree* subject = SubjectOf(vp);
    CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!subject || !aux || !Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y)) return;
    if (!IsAny(head, {"I-EVERB_make", "I-EVERB_give", "I-EVERB_offer", "I-EVERB_bake"}) ||
        head->FindProperty(ID_PHRASE_TREE))
        return;
    CParseTree* object = PT::FindDescendant(vp, ID_NP, ID_OBJ);
    if (!object || IsPerson(PT::FindHeadLeaf(object))) return;
    Removed(aux);
    SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
    MoveTo(subject, vp, 1);
    SetDown(subject, ID_CASE, ID_F_DAT | kLock);
    SetDown(head, ID_VB_FORM, ID_F_NNP_FORM | kLock);
    SetDown(object, ID_CASE, ID_F_ACC);
}

// "X does not care" -> "to X-a nie obchodzi".
void CEngPolVerbPhraseRules::NotCare(CParseTree* vp) {
    CParseTree* clause = ClauseOf(vp);
    CParseTree* subject = SubjectOf(vp);
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!subject || !Is(head, "I-EVERB_care") || !Has(vp, ID_PASSIVE, ID_F_PASSIVE_N)) return;
    if (PT::FindChild(vp, ID_NP, ID_OBJ) || PT::FindDescendant(vp, ID_SNT, ID_PRED_COMP) ||
        PT::FindDescendantWithLexeme(vp, ID_PP, ID_MOD, Lex("I-EPREP_about")) || !Has(vp, ID_NEG, ID_F_NEG_Y))
        return;
    MoveTo(subject, vp, 1);
    SetDown(subject, ID_CASE, ID_F_GEN | kLock);
    As(head, CP1250("I-PV-obchodzić"));
    // "I don't care if it rains": the clause is what does not matter, so no
    // "to" stands for it.
    if (PT::FindDescendant(vp, ID_SNT, ID_OBJ)) {
        SetDown(head, ID_PERSON, ID_F_THIRD_P | kLock);
        SetDown(head, ID_NUMBER, ID_F_SING | kLock);
        SetDown(head, ID_GENDER, ID_F_NEUT | kLock);
        return;
    }
    CParseTree* np = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    InsertAt(clause, np, IndexIn(vp));
    CParseTree* det = NewWord(ID_DET0, ID_PRED, "to", "I-PDETP-to");
    InsertAt(np, det, -1);
    SetHere(det, ID_CASE, ID_F_NOM);
    SetHere(det, ID_GENDER, ID_F_NEUT);
}

// "I am sorry" -> "przykro mi", "we were cold" -> "było nam zimno": the
// feeling is an adverb with the person in the dative and the verb in the
// third person neuter; the present tense drops the verb.
void CEngPolVerbPhraseRules::DativeExperiencer(CParseTree* vp) {
    // "will be sorry": the verb stands in the inner phrase, the subject and
    // the tense at the top of the chain.
    CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
    CParseTree* subject = top ? SubjectOf(top) : nullptr;
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* adjp = PT::FindChildOfCategory(vp, ID_ADJP);
    if (!subject || !be || !adjp || !IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) || PT::FindChild(vp, ID_VP, ID_PRED))
        return;
    CParseTree* adjective = PT::FindHeadLeaf(adjp);
    const int feeling = PT::GetOriginalLexeme(adjective);
    CParseTree* person = PT::FindHeadLeaf(subject);
    const int personLexeme = PT::GetOriginalLexeme(person);
    auto isLexeme = [](int lexeme, std::initializer_list<const char*> idents) {
        for (const char* ident : idents) {
            const int id = Id(ident);
            if (id != kCategoryError && id != 0 && lexeme == id) return true;
        }
        return false;
    };
    // Personal pronouns say a person feels it; "he is cold" of anything else
    // describes the thing, and only "sorry" takes any person noun.
    const bool pronoun = isLexeme(personLexeme, {"I-EPRON_I", "I-EPRON_you", "I-EPRON_he", "I-EPRON_she",
                                                 "I-EPRON_we", "I-EPRON_they"});
    const bool sorry = isLexeme(feeling, {"I-EADJ_sorry"});
    const bool weather = isLexeme(feeling, {"I-EADJ_cold", "I-EADJ_hot", "I-EADJ_warm"});
    const int personClass = Id("WN-EN-person");
    const bool personNoun = personClass != kCategoryError && personClass != 0 && personLexeme &&
                            IsCategoryA(personLexeme, personClass);
    if (!(sorry && (pronoun || personNoun)) && !(weather && pronoun)) return;
    // Only the adjective with its degree adverb: "cold to the touch", "sorry
    // about it" keep their own shape.
    for (CParseTree* child : adjp->GetChildren())
        if (child && !PT::IsRemoved(child) && child != adjective && !child->IsCategoryA(ID_ADV)) return;
    if (PT::FindChild(vp, ID_SNT, ID_MOD) || PT::FindChild(vp, ID_PP, ID_MOD)) return;
    if (weather) adjective = As(adjective, "I-PADV-zimno");
    if (isLexeme(feeling, {"I-EADJ_hot"})) adjective = As(adjective, CP1250("I-PADV-gorąco"));
    if (isLexeme(feeling, {"I-EADJ_warm"})) adjective = As(adjective, CP1250("I-PADV-ciepło"));
    const bool present = top == vp && Has(vp, ID_TENSE, ID_F_PRESENT) && !Has(vp, ID_NEG, ID_F_NEG_Y) &&
                         !PT::FindChild(vp, ID_MODAL, ID_MOD) && !PT::FindChild(vp, ID_AUX, ID_MOD) &&
                         !Has(vp, ID_PERFECT, ID_F_PERFECT_Y);
    SetDown(subject, ID_CASE, ID_F_DAT | kLock);
    SetDown(be, ID_PERSON, ID_F_THIRD_P | kLock);
    SetDown(be, ID_NUMBER, ID_F_SING | kLock);
    SetDown(be, ID_GENDER, ID_F_NEUT | kLock);
    if (!pronoun) {
        // "Chłopcu jest przykro": a noun keeps the verb and stands first.
        MoveTo(subject, vp, IndexIn(be));
    } else if (present) {
        // "przykro mi", "tak mi przykro": the short pronoun before the
        // adverb when a degree word opens the phrase.
        if (adjp->GetChildIndex(adjective) > 0)
            MoveTo(subject, adjp, adjp->GetChildIndex(adjective));
        else
            MoveTo(subject, vp, IndexIn(adjp) + 1);
        Removed(be);
    } else {
        MoveTo(subject, vp, IndexIn(be) + 1);
    }
}

// "She became a writer" -> "stała się pisarką": the noun after "become" is
// in the instrumental, as after "be"; an adjective standing alone after "be"
// keeps the nominative.
void CEngPolVerbPhraseRules::BecomeWithNoun(CParseTree* vp) {
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* noun = PT::FindChild(vp, ID_NP, ID_OBJ);
    // "The bridge is the longest": an adjective without its noun after the
    // copula stays in the nominative ("jest najdłuższy").
    if (IsAny(verb, {"I-EAUX_be", "I-EVERB_be"}) && noun && PT::FindChild(noun, ID_ADJP, ID_PRED) &&
        !PT::FindChildOfCategory(noun, ID_NOUN)) {
        SetDown(noun, ID_CASE, ID_F_NOM | kLock);
        // It agrees with the subject, as a predicate adjective does.
        CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
        if (CParseTree* subject = PT::FindHeadLeaf(top ? SubjectOf(top) : nullptr)) {
            const int gender = subject->GetMorphValue(ID_GENDER);
            const int number = subject->GetMorphValue(ID_NUMBER);
            if (gender) SetDown(noun, ID_GENDER, gender | kLock);
            if (number) SetDown(noun, ID_NUMBER, number | kLock);
        }
        return;
    }
    if (!Is(verb, "I-EVERB_become") || !noun || PT::FindChild(vp, ID_NP, ID_IOBJ)) return;
    SetDown(noun, ID_CASE, ID_F_INSTR | kLock);
}

// "I have been to London" -> "byłem w Londynie"; "been to the doctor" ->
// "byłem u lekarza": the place is where one was, a person whom one saw.
void CEngPolVerbPhraseRules::BeenTo(CParseTree* vp) {
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) || !Has(be, ID_VB_FORM, ID_F_PPART_FORM)) return;
    for (CParseTree* pp : vp->GetChildren()) {
        if (!pp || PT::IsRemoved(pp) || !pp->IsCategoryA(ID_PP)) continue;
        CParseTree* to = PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, Lex("I-EPREP_to"));
        CParseTree* place = PT::FindChildOfCategory(pp, ID_NP);
        if (!to || !place) continue;
        if (IsPerson(PT::FindHeadLeaf(place))) {
            As(to, "I-PPREP-u");
            SetDown(place, ID_CASE, ID_F_GEN | kLock);
        } else {
            As(to, "I-PPREP-w");
            SetDown(place, ID_CASE, ID_F_LOC | kLock);
        }
    }
}

// "I'm afraid not", "I'm afraid so": a polite answer, "obawiam się, że
// nie" / "że tak"; the not answers, it does not negate the verb.
void CEngPolVerbPhraseRules::AfraidNotOrSo(CParseTree* vp) {
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* adjp = PT::FindChild(vp, ID_ADJP, ID_COMPL);
    CParseTree* afraid = PT::FindHeadLeaf(adjp);
    if (!IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) || !IsAny(afraid, {"I-EADJ_afraid", "I-EADJ0_afraid"}) ||
        PT::CountLiveChildren(adjp) != 1 || PT::CountLiveChildren(vp) != 3)
        return;
    CParseTree* answer = PT::GetLiveChild(vp, 2);
    if (!answer || !answer->IsLeaf() || !answer->HasSyntRole(ID_MOD)) return;
    CString word = answer->GetOwnText();
    word.MakeLower();
    if ((word != "not" && word != "so") || PT::GetLiveChild(vp, 1) != adjp) return;
    if (As(be, CP1250("I-PV-obawiać")) == be && Is(be, "I-EAUX_be")) return;
    SetDown(vp, ID_REFL, ID_F_REFL_Y);
    // The clause above says no negation either.
    for (CParseTree* level = vp; level; level = PT::GetLiveParent(level)) SetHere(level, ID_NEG, ID_F_NEG_N | kLock);
    SetDown(vp, ID_NEG, ID_F_NEG_N | kLock);
    Removed(afraid);
    Removed(answer);
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
    comma->SetText(",");
    InsertAt(vp, comma, -1);
    InsertAt(vp, NewWord(kConjPod, ID_MOD, CP1250("że")), -1);
    // Written as it stands: a "nie" of the analysis would negate the verb.
    CParseTree* polish = CreateTreeNode(0, ID_ADV0, ID_MOD, nullptr);
    PT::SetLiteralWord(polish, word == "not" ? "nie" : "tak", 0, 0);
    InsertAt(vp, polish, -1);
}

// "She is afraid of dogs" -> "boi się psów": the verb "bać się" with what
// one fears in the genitive.
void CEngPolVerbPhraseRules::BeAfraid(CParseTree* vp) {
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* adjp = PT::FindChildOfCategory(vp, ID_ADJP);
    CParseTree* afraid = PT::FindHeadLeaf(adjp);
    if (!IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) || !IsAny(afraid, {"I-EADJ_afraid", "I-EADJ0_afraid"}) ||
        PT::FindChild(vp, ID_VP, ID_PRED))
        return;
    // "afraid of dogs" may hang below the adjective.
    CParseTree* pp = PT::FindChildOfCategory(adjp, ID_PP);
    if (pp) MoveTo(pp, vp, IndexIn(adjp) + 1);
    for (CParseTree* child : adjp->GetChildren())
        if (child && !PT::IsRemoved(child) && child != afraid && !child->IsCategoryA(ID_ADV)) return;
    if (!pp) pp = PT::FindChildOfCategory(vp, ID_PP);
    CParseTree* of = pp ? PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, Lex("I-EPREP_of")) : nullptr;
    CParseTree* feared = of ? PT::FindChildOfCategory(pp, ID_NP) : nullptr;
    // "afraid that ...", "afraid to ...": other shapes.
    if (PT::FindChild(vp, ID_SNT, ID_MOD) || PT::FindChild(vp, ID_SNT, ID_PRED_COMP) || (pp && !feared)) return;
    if (As(be, CP1250("I-PV-bać")) == be && Is(be, "I-EAUX_be")) return;
    SetDown(vp, ID_REFL, ID_F_REFL_Y);
    // A degree word stays with the verb: "bardzo się boi".
    for (CParseTree* child : std::vector<CParseTree*>(adjp->GetChildren()))
        if (child && !PT::IsRemoved(child) && child != afraid) MoveTo(child, vp, IndexIn(be));
    Removed(afraid);
    if (feared) {
        MoveTo(feared, vp, IndexIn(pp));
        SetRole(feared, ID_OBJ);
        SetDown(feared, ID_CASE, ID_F_GEN | kLock);
        Removed(pp);
    }
}

// "I'm afraid I can't come" -> "obawiam się, że nie mogę przyjść": "afraid"
// before a clause of its own without "that" regrets politely; "obawiać się"
// with ", że" and the clause.
void CEngPolVerbPhraseRules::AfraidBeforeAClause(CParseTree* vp) {
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* adjp = PT::FindChildOfCategory(vp, ID_ADJP);
    CParseTree* afraid = PT::FindHeadLeaf(adjp);
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    if (!IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) || !IsAny(afraid, {"I-EADJ_afraid", "I-EADJ0_afraid"}) || !clause ||
        !PT::FindChild(clause, ID_NP, ID_SUBJ) || PT::CountLiveChildren(adjp) != 1 || PT::FindChild(vp, ID_VP, ID_PRED))
        return;
    if (As(be, CP1250("I-PV-obawiać")) == be && Is(be, "I-EAUX_be")) return;
    SetDown(vp, ID_REFL, ID_F_REFL_Y);
    Removed(afraid);
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
    comma->SetText(",");
    InsertAt(vp, comma, IndexIn(clause));
    InsertAt(vp, NewWord(kConjPod, ID_MOD, CP1250("że")), IndexIn(clause));
    SetRole(clause, ID_MOD);
}

// "You are right" -> "masz rację": a person who is right has it ("mieć
// rację"); "nie masz racji" takes the genitive of the negation.
void CEngPolVerbPhraseRules::BeRight(CParseTree* vp) {
    CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
    CParseTree* subject = top ? SubjectOf(top) : nullptr;
    CParseTree* be = PT::FindChild(vp, ID_VERB, ID_PRED);
    // The parser gives "right" as an adjective phrase or as a bare word.
    CParseTree* adjp = PT::FindChildOfCategory(vp, ID_ADJP);
    if (!adjp) adjp = PT::FindChildWithRole(vp, ID_COMPL);
    CParseTree* right = PT::FindHeadLeaf(adjp);
    CParseTree* person = PT::FindHeadLeaf(subject);
    if (!subject || !adjp || !IsAny(be, {"I-EAUX_be", "I-EVERB_be"}) ||
        !IsAny(right, {"I-EADJ_right", "I-EADJ0_right", "I-EADV_right", "I-EADV0_right"}) ||
        (!adjp->IsLeaf() && PT::CountLiveChildren(adjp) != 1) || PT::FindChild(vp, ID_VP, ID_PRED) ||
        PT::FindChild(vp, ID_PP, ID_MOD) || PT::FindChild(vp, ID_SNT, ID_MOD))
        return;
    const int personClass = Id("WN-EN-person");
    const int english = PT::GetOriginalLexeme(person);
    const bool personal = person && (person->IsCategoryA(ID_PER_PRON) || person->IsCategoryA(ID_PN) ||
                                     (personClass != kCategoryError && personClass != 0 && english &&
                                      IsCategoryA(english, personClass)));
    if (!personal || PT::GetOriginalLexeme(person) == Id("I-EPRON_it")) return;
    if (As(be, "I-PV-ma") == be && IsAny(be, {"I-EAUX_be", "I-EVERB_be"})) return;
    CParseTree* np = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
    InsertAt(np, NewWord(ID_NOUN, ID_PRED, "racja"), -1);
    InsertAt(vp, np, IndexIn(adjp));
    SetDown(np, ID_CASE, ID_F_ACC);
    SetDown(np, ID_NUMBER, ID_F_SING | kLock);
    Removed(adjp);
}

namespace {

// A lexicon may keep the impersonal past ("kazano") as a word of its own or
// as a form of its verb ("kazać"), which the verb form then gives.
const char* ImpersonalIdent(const char* impersonal, const char* verb) {
    const int id = Id(impersonal);
    return id == kCategoryError || id == 0 ? verb : impersonal;
}

} // namespace

// "X was told to do" -> "X-owi kazano robić"; "X was told that" ->
// "X-owi powiedziano, że".
void CEngPolVerbPhraseRules::BeTold(CParseTree* vp) {
    // Both rules need a passive of tell: asked before the searches.
    auto passiveTell = [vp] { return Is(PT::FindHeadLeaf(vp), "I-EVERB_tell") && Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y); };
    if (!passiveTell()) return;
    {
        CParseTree* subject = SubjectOf(vp);
        CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
        CParseTree* head = PT::FindHeadLeaf(vp);
        CParseTree* clause = PT::FindDescendant(vp, ID_SNT, ID_PRED_COMP);
        CParseTree* to = PT::FindDescendantWithLexeme(clause, ID_MODAL, ID_MOD, Lex("I-EMODAL_to"));
        if (subject && aux && Is(head, "I-EVERB_tell") && Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y) &&
            Has(clause, ID_VB_FORM, kToInfForm) && to) {
            SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
            MoveTo(subject, vp, 1);
            SetDown(subject, ID_CASE, ID_F_DAT | kLock);
            Removed(aux);
            As(head, ImpersonalIdent("I-PV-kazano", CP1250("I-PV-kazać")));
            SetDown(vp, ID_VB_FORM, ID_F_NNP_FORM);
            SetDown(vp, ID_TENSE, ID_F_PAST);
            Removed(to);
        }
    }
    if (!passiveTell()) return;
    CParseTree* subject = SubjectOf(vp);
    CParseTree* aux = PT::FindChildWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
    CParseTree* head = PT::FindHeadLeaf(vp);
    CParseTree* clause = PT::FindDescendant(vp, ID_SNT, ID_PRED_COMP);
    if (!subject || !aux || !Is(head, "I-EVERB_tell") || !Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y)) return;
    if (!Has(clause, ID_MODE, ID_F_IND) || !Has(clause, ID_VB_FORM, ID_F_BASE_FORM)) return;
    SetDown(vp, ID_PASSIVE, ID_F_PASSIVE_N);
    MoveTo(subject, vp, 1);
    SetDown(subject, ID_CASE, ID_F_DAT | kLock);
    Removed(aux);
    As(head, ImpersonalIdent("I-PV-powiedziano", CP1250("I-PV-powiedzieć")));
    SetDown(vp, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    SetDown(vp, ID_VB_FORM, ID_F_NNP_FORM);
}

// "be kind of ADJ" in its two parse shapes -> "być trochę ADJ".
void CEngPolVerbPhraseRules::KindOfAdjective(CParseTree* vp) {
    const int of = Lex("I-EPREP_of");
    if (IsAny(PT::FindHeadLeaf(vp), kCopulaLikeVerbs)) {
        CParseTree* kind = PT::FindDescendantOfCategory(vp, ID_ADJP);
        CParseTree* pp = PT::FindDescendant(vp, ID_PP, ID_MOD);
        CParseTree* adjective = PT::FindChild(PT::FindChild(pp, ID_NP, ID_MOD), ID_ADJP, ID_PRED);
        if (PT::FindChildWithLexeme(kind, ID_ADJ0, ID_PRED, Lex("I-EADJ0_kind")) &&
            PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, of) && adjective) {
            MarkedRemoved(kind);
            MoveTo(adjective, vp, 1);
            MarkedRemoved(pp);
            InsertAt(vp, NewWord(ID_ADV0, ID_MOD, CP1250("trochę")), 1);
        }
    }
    if (!IsAny(PT::FindHeadLeaf(vp), kCopulaLikeVerbs)) return;
    CParseTree* kind = PT::FindDescendantOfCategory(vp, ID_ADJP);
    if (!PT::FindChildWithLexeme(kind, ID_ADJ0, ID_PRED, Lex("I-EADJ0_kind"))) return;
    CParseTree* pp = PT::FindChild(vp, ID_PP, ID_MOD);
    CParseTree* ofPrep = PT::FindDescendantWithLexeme(pp, ID_PREP, ID_MOD, of);
    CParseTree* prep = PT::FindDescendant(pp, ID_PREP, ID_PRED);
    CParseTree* np = PT::FindChild(pp, ID_NP, ID_MOD);
    if (!ofPrep || !prep || !np) return;
    MarkedRemoved(kind);
    MarkedRemoved(ofPrep);
    MoveTo(prep, pp, 1);
    MoveTo(np, pp, -1);
    InsertAt(vp, NewWord(ID_ADV0, ID_MOD, CP1250("trochę")), 1);
}

// Rules that choose one verb or pronoun: tell with a personal object, be
// permitted, ask a question, charge with, not anything, watch somebody.
// "You will pay more", "She wants more": more after a verb without an object,
// grading no word after it, says how much: "więcej"; with an object it says
// how strongly and stays "bardziej" ("likes her more").
void CEngPolVerbPhraseRules::MoreAsQuantity(CParseTree* vp) {
    if (PT::FindChild(vp, ID_NP, ID_OBJ) || PT::FindChild(vp, ID_SNT, ID_OBJ)) return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb || !verb->IsLeaf() || Is(verb, "I-EAUX_be") || Is(verb, "I-EVERB_be")) return;
    for (CParseTree* more : std::vector<CParseTree*>(vp->GetChildren())) {
        if (!more || PT::IsRemoved(more) || !more->IsLeaf() || !more->IsCategoryA(ID_ADV) ||
            !more->HasSyntRole(ID_MOD) || !Has(more, ID_GRADE, ID_F_GR_COMP) || IndexIn(more) < IndexIn(verb))
            continue;
        CString word = more->GetOwnText();
        word.MakeLower();
        if (word != "more") continue;
        CParseTree* next = PT::GetLiveSibling(more, 1);
        if (next && (next->IsCategoryA(ID_ADV) || next->IsCategoryA(ID_ADJ) || next->IsCategoryA(ID_AP) ||
                     next->IsCategoryA(ID_ADJP) || next->IsCategoryA(ID_PP)))
            continue;
        PT::SetLiteralWord(more, CP1250("więcej"), 0, ID_MOD);
    }
}

// "more quickly", "most often": more or most right before an adverb of the
// verb gives the adverb its grade ("szybciej", "najczęściej"); an adverb
// compared only with a separate word keeps "bardziej".
void CEngPolVerbPhraseRules::GradeBeforeAdverb(CParseTree* vp) {
    const std::vector<CParseTree*> children = vp->GetChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* more = children[i];
        CParseTree* adverb = children[i + 1];
        if (!more || !adverb || PT::IsRemoved(more) || PT::IsRemoved(adverb) || !more->IsLeaf() ||
            !adverb->IsLeaf() || !more->IsCategoryA(ID_ADV) || !adverb->IsCategoryA(ID_ADV) ||
            !more->HasSyntRole(ID_MOD) || !adverb->HasSyntRole(ID_MOD) || !Has(adverb, ID_GRADE, ID_F_GR_REG))
            continue;
        CString word = more->GetOwnText();
        word.MakeLower();
        const int grade = word == "most" ? ID_F_GR_SUP : word == "more" ? ID_F_GR_COMP : 0;
        CString text = adverb->GetOwnText();
        // Only adverbs of manner and frequency of their own ("quickly", "often"), not a degree word ("more so").
        if (grade == 0 || !(Has(more, ID_GRADE, ID_F_GR_COMP) || Has(more, ID_GRADE, ID_F_GR_SUP)) ||
            text.GetLength() < 4)
            continue;
        CParseTree* translated = m_transfer.TransferNode(adverb);
        if (translated && translated != adverb)
            vp->ReplaceChild(adverb, translated, false);
        if (!translated || !translated->IsLeaf() || translated->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_DESCR) ||
            translated->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_NO))
            continue;
        translated->SetMorphValue(ID_GRADE, grade);
        // Graded by inflection: where the lexicon has no such form the
        // generation puts "bardziej" before the plain form again.
        translated->SetMorphValue(ID_GRAD_TYPE, ID_F_GRAD_FLEX);
        PT::MarkSubtreeRemoved(more, false);
    }
}

void CEngPolVerbPhraseRules::SingleWordChoices(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_tell")) {
        CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
        CParseTree* object = PT::FindDescendant(inner, ID_NP, ID_OBJ);
        CParseTree* objectHead = PT::FindHeadLeaf(object);
        if (objectHead && (PT::FindDescendantExact(object, ID_PRON0, ID_PRED) || IsPerson(objectHead)) &&
            !PT::FindDescendant(inner, ID_NP, ID_IOBJ) &&
            !PT::FindChildWithLexeme(vp, ID_PP, ID_MOD, Lex("I-EPREP_to")))
            SetRole(object, ID_IOBJ);
    }
    head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_permit") && PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be")) &&
        Has(vp, ID_PASSIVE, ID_F_PASSIVE_Y) && !PT::FindChild(vp, ID_NP, ID_OBJ))
        As(head, CP1250("I-PV-dozwalać"));
    head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_ask") && Is(PT::FindHeadLeaf(PT::FindChild(vp, ID_NP, ID_IOBJ)), "I-ENOUN0_question"))
        As(head, CP1250("I-PV-zadać"));
    head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_charge") && !PT::FindChild(vp, ID_NP, ID_OBJ) &&
        PT::FindChildWithLexeme(vp, ID_PP, ID_MOD, Lex("I-EPREP_with")))
        As(head, CP1250("I-PV-obciążyć"));
    if (Has(vp, ID_NEG, ID_F_NEG_Y)) {
        const int anything = Lex("I-EPRON0_anything");
        CParseTree* np = PT::FindDescendantWithLexeme(vp, ID_NP, ID_OBJ, anything);
        if (!np) np = PT::FindDescendantWithLexeme(vp, ID_NP, ID_IOBJ, anything);
        if (CParseTree* pronoun = PT::FindChildWithLexeme(np, ID_PRON0, ID_PRED, anything))
            As(pronoun, "I-PPRON-nic");
    }
    head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_watch") && IsPerson(PT::FindHeadLeaf(PT::FindChild(vp, ID_NP, ID_OBJ))))
        As(head, CP1250("I-PV-obserwować"));
}

// "would like/love to" -> conditional "chciałbym"; consumes the modal.
bool CEngPolVerbPhraseRules::WouldLikeTo(CParseTree* vp) {
    CParseTree* would = PT::FindChildWithLexeme(vp, ID_MODAL, ID_MOD, Lex("I-EMODAL_would"));
    CParseTree* inner = PT::FindDescendant(vp, ID_VP, ID_PRED);
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (!would || !inner || !IsAny(head, {"I-EVERB_like", "I-EVERB_love"})) return false;
    // "I would like a cup of tea": what one would like is wanted too ("Chciałbym filiżankę herbaty").
    const bool thing = IsAny(head, {"I-EVERB_like"}) && PT::FindChild(inner, ID_NP, ID_OBJ);
    if (!thing && !FindClauseWithValue(inner, ID_VB_FORM, kToInfForm)) return false;
    As(head, CP1250("I-PV-chcieć"));
    SetDown(vp, ID_CONDIT, ID_F_CONDIT_Y | kLock);
    SetDown(vp, ID_VB_FORM, ID_F_BASE_FORM);
    SetDown(vp, ID_TENSE, ID_F_PAST | kLock);
    SetDown(vp, ID_MODE, ID_F_IND);
    Removed(would);
    return true;
}

// "need not" -> "nie musieć", "must not" -> "nie powinien": the negation
// moves onto the Polish modal, which becomes the head.
void CEngPolVerbPhraseRules::NeedMustNot(CParseTree* vp) {
    struct Modal {
        const char* english;
        const char* polish;
    };
    for (const Modal& modal : {Modal{"I-EMODAL_need", CP1250("I-PV-musieć")}, Modal{"I-EMODAL_must", "I-PV-powinien"}}) {
        CParseTree* node = PT::FindChildWithLexeme(vp, ID_MODAL, ID_MOD, Lex(modal.english));
        CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
        if (!node || !Has(inner, ID_NEG, ID_F_NEG_Y)) continue;
        node = As(node, modal.polish);
        SetDown(inner, ID_NEG, ID_F_NEG_N | kLock);
        SetRole(node, ID_PRED);
        SetRole(inner, ID_MOD);
        SetHere(vp, ID_NEG, ID_F_NEG_Y | kLock);
    }
}

// "have to": the auxiliary becomes "musieć", with a bare complement or a
// verb-phrase complement.
void CEngPolVerbPhraseRules::HaveTo(CParseTree* vp) {
    const int to = Lex("I-EMODAL_to");
    {
        CParseTree* have = PT::FindChildWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_have"));
        CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
        CParseTree* toNode = PT::FindChildWithLexeme(inner, ID_MODAL, ID_PRED, to);
        if (have && toNode && !PT::FindChild(inner, ID_VP, ID_PRED)) {
            have = As(have, CP1250("I-PV-musieć"));
            SetRole(have, ID_PRED);
            PT::CopyAgreement(have, vp);
            PT::InsertParent(have, ID_TVP, ID_PRED);
            Removed(toNode);
        }
    }
    CParseTree* have = PT::FindChildWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_have"));
    CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
    CParseTree* toNode = PT::FindChildWithLexeme(inner, ID_MODAL, ID_MOD, to);
    CParseTree* verb = PT::FindDescendant(PT::FindChild(inner, ID_VP, ID_PRED), ID_VERB, ID_PRED);
    if (!have || !toNode || !verb) return;
    have = As(have, CP1250("I-PV-musieć"));
    SetRole(have, ID_PRED);
    PT::CopyAgreement(have, vp);
    SetHere(have, ID_PERFECT, ID_F_PERFECT_N | kLock);
    PT::InsertParent(inner, ID_SNT, ID_PRED_COMP);
    // "has to be closed": the passive is the infinitive's ("musi zostać
    // zamknięty"); musieć and the will above it stay active.
    for (CParseTree* up = vp; up && up->IsCategoryA(ID_VP); up = PT::GetLiveParent(up))
        if (Has(up, ID_PASSIVE, ID_F_PASSIVE_Y)) SetHere(up, ID_PASSIVE, ID_F_PASSIVE_N | kLock);
    if (Has(verb, ID_NEG, ID_F_NEG_Y)) {
        SetDown(inner, ID_NEG, ID_F_NEG_N | kLock);
        SetDown(vp, ID_NEG, ID_F_NEG_Y | kLock);
    }
}

// "should" with an auxiliary "to" and a past form; "be expected to";
// "be going to" (the Polish perfective future).
void CEngPolVerbPhraseRules::ShouldExpectedGoingTo(CParseTree* vp) {
    const int be = Lex("I-EAUX_be");
    const int to = Lex("I-EMODAL_to");
    // Each rule's cheap test comes before its subtree searches.
    if (PT::FindChildWithLexeme(vp, ID_MODAL, ID_MOD, Lex("I-EMODAL_should"))) {
        CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
        CParseTree* aux = PT::FindDescendantWithLexeme(inner, ID_AUX, ID_MOD, Lex("I-EAUX_to"));
        CParseTree* innerHead = PT::FindHeadLeaf(inner);
        if (aux && (Has(innerHead, ID_TENSE, ID_F_PAST) || Has(innerHead, ID_VB_FORM, ID_F_PPART_FORM)))
            As(aux, CP1250("I-PV-być"));
    }
    if (CParseTree* clause = PT::FindChildOfCategory(PT::GetLiveParent(vp), ID_SNT);
        Has(clause, ID_VB_FORM, ID_F_INF_FORM)) {
        CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, be);
        CParseTree* expect = aux ? PT::FindDescendantExactWithLexeme(vp, ID_VERB, ID_PRED, Lex("I-EVERB_expect")) : nullptr;
        CParseTree* toNode = expect ? PT::FindDescendantWithLexeme(clause, ID_MODAL, ID_MOD, to) : nullptr;
        if (aux && expect && toNode) {
            MarkedRemoved(toNode);
            PT::SetAttributeWhere(clause, ID_VB_FORM, ID_F_BASE_FORM, ID_VB_FORM, ID_F_INF_FORM);
            Removed(expect);
            SetRole(aux, ID_PRED);
            As(aux, "I-PV-ma");
        }
    }
    CParseTree* aux = PT::FindChildWithLexeme(vp, ID_AUX, ID_MOD, be);
    if (!aux) return;
    CParseTree* go = PT::FindDescendantExactWithLexeme(vp, ID_VERB, ID_PRED, Lex("I-EVERB_go"));
    CParseTree* inner = go ? go->GetParent() : nullptr;
    if (!Has(inner, ID_VB_FORM, kGerForm)) return;
    CParseTree* clause = PT::FindChildOfCategory(inner, ID_SNT);
    CParseTree* toNode = PT::FindDescendantWithLexeme(clause, ID_MODAL, ID_MOD, to);
    CParseTree* leaf = PT::FindHeadLeaf(clause);
    if (!Has(clause, ID_VB_FORM, kToInfForm) || !toNode || !leaf) return;
    // "was going to" tells of an intention or a plan in the past: someone's
    // is "zamierzać" with the infinitive ("Zamierzał zbudować dom."), that of
    // a thing "mieć" ("Miało padać."). A verb with no perfective partner has
    // no perfective future either: "Zamierzam spać."
    // In a clause that reports what was said or thought Polish keeps the
    // future ("Myślałem, że Tom tu będzie."). States keep the future too.
    const bool someone = SubjectIsSomeone(vp);
    const bool past = Has(aux, ID_TENSE, ID_F_PAST) && IsMainClause(vp);
    const int english = PT::GetOriginalLexeme(leaf);
    const bool state = IsLexemeAny(english, {"I-EVERB_be", "I-EAUX_be", "I-EVERB_see", "I-EVERB_feel", "I-EVERB_seem",
                                             "I-EVERB_like", "I-EVERB_love", "I-EVERB_hate", "I-EVERB_want",
                                             "I-EVERB_prefer", "I-EVERB_think", "I-EVERB_cost", "I-EVERB_last",
                                             "I-EVERB_matter", "I-EVERB_own", "I-EVERB_possess"});
    if (past || (someone && !state && CEngPolVerbForm::IsImperfectiveOnlyVerb(english))) {
        if (CParseTree* target = aux->GetRefTarget()) Removed(target);
        Removed(aux);
        go = As(go, someone || !past ? CP1250("I-PV-zamierzać") : "I-PV-ma");
        SetHere(inner, ID_VB_FORM, ID_F_BASE_FORM);
        return;
    }
    if (CParseTree* target = aux->GetRefTarget()) Removed(target);
    Removed(aux);
    Removed(go);
    Removed(toNode);
    // The progressive of "am going" must not make the future imperfective:
    // the verb-form stage reads the aspect at the top of the verb chain.
    // A passive infinitive makes the whole chain passive ("Dom zostanie sprzedany.").
    const bool passive = Has(PT::FindChild(clause, ID_VP, ID_PRED), ID_PASSIVE, ID_F_PASSIVE_Y);
    for (CParseTree* level = vp; level && level->IsCategoryA(ID_VP); level = PT::GetLiveParent(level)) {
        if (passive) SetHere(level, ID_PASSIVE, ID_F_PASSIVE_Y);
        SetHere(level, kProgressive, kProgressiveN);
        SetHere(level, ID_PERFECT, ID_F_PERFECT_Y);
        SetHere(level, ID_TENSE, ID_F_FUTURE);
    }
    SetDown(clause, ID_TENSE, ID_F_FUTURE | kLock);
    SetDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    SetDown(clause, ID_VB_FORM, ID_F_BASE_FORM | kLock);
    SetDown(leaf, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    PT::DissolveNode(clause);
}

// "claim a life", "get ADJ", "be made somebody".
void CEngPolVerbPhraseRules::GetAdjectiveMadePerson(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    if (Is(head, "I-EVERB_claim") && Is(PT::FindHeadLeaf(PT::FindChild(vp, ID_NP, ID_OBJ)), "I-ENOUN_life"))
        As(head, CP1250("I-PV-pochłonąć"));

    CParseTree* get = PT::FindChildWithLexeme(vp, ID_VERB, ID_PRED, Lex("I-EVERB_get"));
    CParseTree* adjective = PT::FindChildOfCategory(vp, ID_ADJP);
    CParseTree* adjectiveHead = PT::FindHeadLeaf(adjective);
    if (get && adjectiveHead && !PT::FindChild(vp, ID_PP, ID_MOD)) {
        get = As(get, CP1250("I-PV-stać"));
        SetDown(get, ID_REFL, ID_F_REFL_Y);
        if (Has(adjectiveHead, ID_TENSE, ID_F_PAST) || Has(adjectiveHead, ID_VB_FORM, ID_F_PPART_FORM))
            As(get, CP1250("I-PV-zostać"));
    }

    head = PT::FindHeadLeaf(vp);
    if (!Is(head, "I-EVERB_make")) return;
    if (!Has(head, ID_VB_FORM, ID_F_PPART_FORM) &&
        !(Has(head, ID_VB_FORM, ID_F_BASE_FORM) && Has(head, ID_TENSE, ID_F_PAST)))
        return;
    CParseTree* aux = PT::FindDescendantWithLexeme(vp, ID_AUX, ID_MOD, Lex("I-EAUX_be"));
    CParseTree* object = PT::FindDescendant(vp, ID_NP, ID_OBJ);
    if (!aux || !IsPerson(PT::FindHeadLeaf(object))) return;
    Removed(aux);
    CParseTree* top = vp;
    for (int step = 0; step < 2; ++step) {
        CParseTree* parent = PT::GetLiveParent(top);
        if (!parent || !parent->IsCategoryA(ID_VP) || PT::CountLiveChildren(parent) != 1) break;
        top = parent;
    }
    SetDown(top, ID_PASSIVE, ID_F_PASSIVE_N | kLock);
    SetDown(top, ID_PERFECT, ID_F_PERFECT_N);
    head = As(head, CP1250("I-PV-zostać"));
    SetDown(head, ID_VB_FORM, ID_F_BASE_FORM);
    SetDown(head, ID_TENSE, ID_F_PAST);
    SetDown(object, ID_CASE, ID_F_INSTR);
}

void CEngPolVerbPhraseRules::ApplySecondGroup(CParseTree* vp) {
    // The rules of clauses change nothing without a clause among the
    // children: one is looked for before each of them, as a rule before may
    // change the children.
    auto hasClause = [vp] { return PT::FindChildOfCategory(vp, ID_SNT) != nullptr; };
    if (hasClause()) ObjectWithParticiple(vp);
    if (hasClause()) InfinitiveClauses(vp);
    FutureInTimeClauses(vp);
    if (hasClause()) MandativeThatClause(vp);
    if (hasClause()) ThatClauses(vp);
    if (hasClause()) ObjectAndToInfinitive(vp);
    if (hasClause()) PredicativeClause(vp);
    IndirectObjects(vp);
    AdverbialChoices(vp);
    LanguageAdverbs(vp);
}

namespace {

// The Polish adverb of a language named by the English noun phrase's text
// ("English" -> "angielsku", said after "po"); null for any other text.
const char* LanguageAdverb(CParseTree* np) {
    if (!np || PT::IsRemoved(np) || PT::CountLiveChildren(np) != 1) return nullptr;
    static const struct {
        const char* name;
        const char* adverb;  // UTF-8
    } kLanguages[] = {
        {"English", "angielsku"},     {"Polish", "polsku"},       {"German", "niemiecku"},
        {"French", "francusku"},      {"Spanish", "hiszpańsku"},  {"Russian", "rosyjsku"},
        {"Italian", "włosku"},        {"Chinese", "chińsku"},     {"Japanese", "japońsku"},
        {"Portuguese", "portugalsku"}, {"Czech", "czesku"},       {"Ukrainian", "ukraińsku"},
        {"Greek", "grecku"},          {"Arabic", "arabsku"},      {"Swedish", "szwedzku"},
        {"Dutch", "niderlandzku"},    {"Turkish", "turecku"},     {"Korean", "koreańsku"},
        {"Hungarian", "węgiersku"},   {"Norwegian", "norwesku"},  {"Danish", "duńsku"},
        {"Finnish", "fińsku"},        {"Slovak", "słowacku"},
    };
    CString text = np->GetText();
    PT::NormalizeSpaces(text);
    for (const auto& language : kLanguages)
        if (text == language.name) return language.adverb;
    return nullptr;
}

// Puts "po" with the adverb in the place of the node.
void PutPoAdverb(CParseTree* node, const char* adverbUtf8) {
    CParseTree* parent = node->GetParent();
    if (!parent) return;
    const int index = node->GetIndexInParent();
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    InsertAt(pp, NewWord(ID_PREP, ID_PRED, "po", "I-PPREP-po"), -1);
    const std::string adverb = platform::FromUtf8(adverbUtf8);
    InsertAt(pp, NewWord(ID_ADV0, ID_MOD, adverb.c_str()), -1);
    MarkedRemoved(node);
    InsertAt(parent, pp, index);
}

} // namespace

// "speak English", "write it in English": the language is "po angielsku".
void CEngPolVerbPhraseRules::LanguageAdverbs(CParseTree* vp) {
    CParseTree* head = PT::FindHeadLeaf(vp);
    // The parser may read the language as an adjective complement.
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    if (!object) object = PT::FindChildOfCategory(vp, ID_ADJP);
    const int verb = PT::GetOriginalLexeme(head);
    if (verb && (verb == Lex("I-EVERB_speak") || verb == Lex("I-EVERB_understand")))
        if (const char* adverb = LanguageAdverb(object)) PutPoAdverb(object, adverb);
    // "in English" after a verb of speaking or writing.
    // The verbs of speaking, and be ("The letter is in German": "List jest po
    // niemiecku"), resolved once per language pair.
    static const char* const kSpeaking[] = {"I-EVERB_speak",   "I-EVERB_talk", "I-EVERB_say",        "I-EVERB_write",
                                            "I-EVERB_tell",    "I-EVERB_answer", "I-EVERB_reply",    "I-EVERB_ask",
                                            "I-EVERB_explain", "I-EVERB_sing", "I-EVERB_read",       "I-EVERB_understand",
                                            "I-EAUX_be"};
    static CCategoryAnswersStamp stamp;
    static int speakingIds[std::size(kSpeaking)];
    if (stamp.Renew())
        for (size_t i = 0; i < std::size(kSpeaking); ++i) speakingIds[i] = Lex(kSpeaking[i]);
    bool speaking = false;
    for (int id : speakingIds) speaking = speaking || (verb && verb == id);
    if (speaking) PutLanguageAdverbsAfterIn(vp);
}

void PutLanguageAdverbsAfterIn(CParseTree* node) {
    if (!node || node->IsLeaf()) return;
    // The children are copied for the walk (an adverb changes them) only
    // where one is a prepositional phrase.
    const std::vector<CParseTree*>& children = node->GetChildren();
    if (std::none_of(children.begin(), children.end(),
                     [](CParseTree* child) { return child && child->IsCategoryA(ID_PP); }))
        return;
    for (CParseTree* child : std::vector<CParseTree*>(children)) {
        if (!child || PT::IsRemoved(child) || !child->IsCategoryA(ID_PP)) continue;
        CParseTree* in = PT::FindChildWithLexeme(child, ID_PREP, ID_PRED, Lex("I-EPREP_in"));
        if (!in || PT::CountLiveChildren(child) != 2) continue;
        const char* adverb = LanguageAdverb(PT::FindChildOfCategory(child, ID_NP));
        if (adverb && !CEngPolPhraseRules::AdjectiveGoverns(child)) PutPoAdverb(child, adverb);
    }
}

namespace {

// The VP's verb: its VERB child with role PRED, else a nested VP head.
CParseTree* VerbOf(CParseTree* vp) {
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    return verb ? verb : PT::FindChild(vp, ID_VP, ID_PRED);
}

// The clause's only live child when it is a VP with role PRED.
CParseTree* SoleVerbPhrase(CParseTree* clause) {
    CParseTree* only = OnlyLiveChild(clause);
    return only && only->IsCategoryA(ID_VP) && PT::HasRole(only, ID_PRED) ? only : nullptr;
}

// The verb or one of its VERB descendants with role PRED is one of the idents.
bool VerbIsAny(CParseTree* verb, std::initializer_list<const char*> idents) {
    if (!verb) return false;
    if (verb->IsCategoryA(ID_VERB) && IsAny(verb, idents)) return true;
    for (const char* ident : idents)
        if (PT::FindDescendantWithLexeme(verb, ID_VERB, ID_PRED, Lex(ident))) return true;
    return false;
}

// A clause that can take the Polish "że": indicative, no complementizer
// yet, not opened by "that" or a wh-word.
bool TakesThat(CParseTree* clause) {
    CParseTree* conj = PT::FindDescendantOfCategory(clause, ID_CONJ);
    if (conj && Is(conj, "I-ECONJ_that")) return false;
    if (!Has(clause, ID_MODE, ID_F_IND) || PT::FindChildWithRole(clause, ID_COMPL)) return false;
    // A clause opened by a conjunction of its own ("because it rained") takes no "że".
    // A comma already set before the clause's first word does not count; "czy" that
    // whether or if became opens a question clause of its own.
    CParseTree* first = PT::GetLiveChild(clause, 0);
    for (int i = 1; first && first->IsLeaf() && first->IsCategoryA(ID_DELIM); ++i) first = PT::GetLiveChild(clause, i);
    if (first && first->IsLeaf()) {
        CString word = first->GetOwnText();
        word.MakeLower();
        if (first->IsCategoryA(ID_CONJ) || first->IsCategoryA(ID_PREP) || Is(first, "I-PPART-czy") ||
            word == "whether" || word == "if")
            return false;
    }
    return !Has(PT::FindFirstLeaf(clause), ID_WH, ID_F_WH_Y);
}

} // namespace

// Bare infinitive clause, and a purpose clause with "to" ("żeby").
void CEngPolVerbPhraseRules::InfinitiveClauses(CParseTree* vp) {
    {
        CParseTree* clause = PT::FindChildOfCategory(vp, ID_SNT);
        CParseTree* inner = SoleVerbPhrase(clause);
        if (VerbOf(vp) && !PT::FindChild(vp, ID_NP, ID_OBJ) && Has(inner, ID_VB_FORM, ID_F_INF_FORM)) {
            SetDown(clause, ID_VB_FORM, ID_F_INF_FORM | kLock);
            SetDown(clause, ID_PERFECT, kLock);
        }
    }
    CParseTree* verb = VerbOf(vp);
    if (!verb || PT::FindChild(vp, ID_NP, ID_OBJ)) return;
    CParseTree* clause = PT::FindChildOfCategory(vp, ID_SNT);
    if (!clause) return;
    // After these verbs the infinitive says what for, which Polish says with
    // "aby" ("people were waiting to cross": "czekali, aby przejść").
    const auto verbIs = [verb](std::initializer_list<const char*> idents) {
        const int english = PT::GetOriginalLexeme(verb);
        for (const char* ident : idents)
            if (Is(verb, ident) || (english && english == Lex(ident))) return true;
        return VerbIsAny(verb, idents);
    };
    const bool forAPurpose =
        verbIs({"I-EVERB_wait", "I-EVERB_struggle", "I-EVERB_fight", "I-EVERB_campaign", "I-EVERB_lobby",
                         "I-EVERB_stop", "I-EVERB_pause", "I-EVERB_gather", "I-EVERB_queue", "I-EVERB_rush",
                         "I-EVERB_hurry", "I-EVERB_race", "I-EVERB_scramble", "I-EVERB_compete"});
    if (PT::HasRole(clause, ID_PRED_COMP) && !forAPurpose &&
        !Has(PT::GetTopOfCategoryChain(vp, ID_VP), ID_PASSIVE, ID_F_PASSIVE_Y))
        return;
    // "had to be closed": the passive is the infinitive's, "musieć" takes it bare.
    if (PT::HasRole(clause, ID_PRED_COMP) && PT::GetOriginalLexeme(verb) == Lex("I-EAUX_have")) return;
    CParseTree* inner = SoleVerbPhrase(clause);
    CParseTree* to = PT::GetLeftmostDescendant(inner);
    if (!Has(inner, ID_VB_FORM, kToInfForm) || !Is(to, "I-EMODAL_to")) return;
    if (VerbIsAny(verb, {"I-EVERB_help", "I-EVERB_suppose", "I-EVERB_want", "I-EVERB_detest", "I-EVERB_adore"}))
        return;
    As(to, "I-PCONJ-aby");
    SetDown(clause, ID_VB_FORM, ID_F_INF_FORM | kLock);
    SetDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLock);
}

namespace {
bool TakesClauseObject(CParseTree* verb);
} // namespace

// "read a book written by his friend": the parse may make the object and
// the past participle after it a clause of their own; the participle goes
// back to the noun as its phrase ("przeczytał książkę napisaną przez ...").
void CEngPolVerbPhraseRules::ObjectWithParticiple(CParseTree* vp) {
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_OBJ);
    if (!clause || !PT::FindChild(vp, ID_VERB, ID_PRED) || PT::FindChild(vp, ID_NP, ID_OBJ) ||
        PT::CountLiveChildren(clause) != 2)
        return;
    CParseTree* noun = PT::FindChild(clause, ID_NP, ID_SUBJ);
    CParseTree* participle = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* head = PT::FindHeadLeaf(participle);
    if (!noun || !participle || !head || !head->IsCategoryA(ID_VERB) ||
        !Has(participle, ID_VB_FORM, ID_F_PPART_FORM) || PT::FindChildOfCategory(participle, ID_AUX) ||
        PT::FindChild(participle, ID_NP, ID_OBJ) || PT::FindChildOfCategory(noun, ID_CONJ) ||
        PT::FindHeadLeaf(noun) == nullptr || PT::FindHeadLeaf(noun)->IsCategoryA(ID_PER_PRON))
        return;
    // "who won": a question word is the subject of a clause.
    CParseTree* nounHead = PT::FindHeadLeaf(noun);
    if (Has(noun, ID_WH, ID_F_WH_Y) || Has(nounHead, ID_WH, ID_F_WH_Y) ||
        IsAny(nounHead, {"I-EPRON0_who", "I-EPRON0_what", "I-EPRON0_which"}))
        return;
    // After a verb that takes a clause ("suggested the bank controlled a
    // third") the participle needs its doer ("heard the word used by").
    bool doer = false;
    for (CParseTree* pp : participle->GetChildren())
        if (pp && !PT::IsRemoved(pp) && pp->IsCategoryA(ID_PP) &&
            PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, Lex("I-EPREP_by")))
            doer = true;
    if (!doer && TakesClauseObject(PT::FindChild(vp, ID_VERB, ID_PRED))) return;
    const int index = IndexIn(clause);
    MoveTo(noun, vp, index);
    SetRole(noun, ID_OBJ);
    MoveTo(participle, noun, -1);
    SetRole(participle, ID_MOD);
    MarkedRemoved(clause);
    // Its verb takes the participle's reading, as after any noun ("made":
    // not the past tense).
    CParseTree* verb = PT::FindChild(participle, ID_VERB, ID_PRED);
    if (verb && verb->GetMorphValue(ID_VB_FORM) != ID_F_PPART_FORM) {
        const int raw = participle->GetMorphValueRaw(ID_VB_FORM);
        participle->SetMorphValue(ID_VB_FORM, 0);
        EngPolParticiplePhrases::ParticipleAfterNoun(noun);
        if (!participle->GetMorphValue(ID_VB_FORM)) participle->SetMorphValue(ID_VB_FORM, raw);
    }
}

// "will" with a "when" or "until" clause in the present: the clause takes
// the Polish perfective future.
void CEngPolVerbPhraseRules::FutureInTimeClauses(CParseTree* vp) {
    auto presentClause = [](CParseTree* clause) {
        return Has(clause, ID_VB_FORM, ID_F_BASE_FORM) && Has(clause, ID_TENSE, ID_F_PRESENT);
    };
    // A clause of "when" or a phrase of "until" to change, before the search
    // of the subtree for the modal.
    {
        CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_MOD);
        const bool when = presentClause(clause) && PT::FindHeadLeaf(clause) && PT::FindChild(clause, ID_SNT, ID_PRED) &&
                          PT::FindChildWithLexeme(clause, ID_ADV0, ID_MOD, Lex("I-EADV_when"));
        if (!when && !PT::FindChildWithLexeme(vp, ID_PP, ID_MOD, Lex("I-EPREP_until"))) return;
    }
    // Both lexemes in one walk (a search for id 0 would take a literal node,
    // which the walk for several skips).
    const int modals[] = {Lex("I-EVERB_will"), Lex("I-EVERB_shall")};
    if (modals[0] != 0 && modals[1] != 0
            ? !PT::FindDescendantWithFirstLexeme(vp, ID_MODAL, ID_MOD, modals, 2)
            : !PT::FindDescendantWithLexeme(vp, ID_MODAL, ID_MOD, modals[0]) &&
                  !PT::FindDescendantWithLexeme(vp, ID_MODAL, ID_MOD, modals[1]))
        return;
    {
        CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_MOD);
        CParseTree* leaf = PT::FindHeadLeaf(clause);
        CParseTree* inner = PT::FindChild(clause, ID_SNT, ID_PRED);
        if (presentClause(clause) && leaf && inner &&
            PT::FindChildWithLexeme(clause, ID_ADV0, ID_MOD, Lex("I-EADV_when"))) {
            SetDown(inner, ID_TENSE, ID_F_FUTURE | kLock);
            SetDown(leaf, ID_TENSE, ID_F_FUTURE | kLock);
            SetDown(inner, ID_PERFECT, ID_F_PERFECT_Y | kLock);
        }
    }
    CParseTree* pp = PT::FindChildWithLexeme(vp, ID_PP, ID_MOD, Lex("I-EPREP_until"));
    CParseTree* clause = PT::FindChild(pp, ID_SNT, ID_MOD);
    CParseTree* leaf = PT::FindHeadLeaf(clause);
    if (!presentClause(clause) || !leaf) return;
    SetDown(clause, ID_TENSE, ID_F_FUTURE | kLock);
    SetDown(leaf, ID_TENSE, ID_F_FUTURE | kLock);
    SetDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLock);
}

namespace {

// The clause opens with if, when, because and the like.
bool OpensWithSubordinator(CParseTree* clause) {
    CParseTree* first = PT::GetLiveChild(clause, 0);
    if (!first || !first->IsLeaf() || !first->HasSyntRole(ID_MOD)) return false;
    // The word may be Polish already: the English lexeme's ident ends in it.
    CString word = first->GetOwnText();
    if (word.IsEmpty()) {
        const std::string ident = GetCategoryName(PT::GetOriginalLexeme(first)).GetString();
        const size_t cut = ident.rfind('_');
        if (ident.rfind("I-E", 0) != 0 || cut == std::string::npos) return false;
        word = ident.substr(cut + 1).c_str();
    }
    word.MakeLower();
    for (const char* subordinator : {"if", "when", "unless", "because", "although", "though", "once", "while",
                                     "whenever", "until", "before", "after"})
        if (word == subordinator) return true;
    return false;
}

// Verbs that say something of a clause ("know that ...", "hope he comes").
bool TakesClauseObject(CParseTree* verb) {
    static const char* const kVerbs[] = {
        "I-EVERB_say", "I-EVERB_think", "I-EVERB_know", "I-EVERB_believe", "I-EVERB_hope", "I-EVERB_feel",
        "I-EVERB_see", "I-EVERB_hear", "I-EVERB_tell", "I-EVERB_show", "I-EVERB_mean", "I-EVERB_realize",
        "I-EVERB_realise", "I-EVERB_understand", "I-EVERB_find", "I-EVERB_decide", "I-EVERB_expect",
        "I-EVERB_suppose", "I-EVERB_guess", "I-EVERB_remember", "I-EVERB_forget", "I-EVERB_notice",
        "I-EVERB_agree", "I-EVERB_promise", "I-EVERB_fear", "I-EVERB_doubt", "I-EVERB_claim", "I-EVERB_report",
        "I-EVERB_learn", "I-EVERB_prove", "I-EVERB_ensure", "I-EVERB_insist", "I-EVERB_wish", "I-EVERB_assume",
        "I-EVERB_imagine", "I-EVERB_admit", "I-EVERB_deny", "I-EVERB_explain", "I-EVERB_announce",
        "I-EVERB_confirm", "I-EVERB_warn", "I-EVERB_predict", "I-EVERB_suggest", "I-EVERB_add", "I-EVERB_write",
        "I-EVERB_read", "I-EVERB_argue", "I-EVERB_reveal", "I-EVERB_indicate", "I-EVERB_state",
        "I-EVERB_demonstrate", "I-EVERB_recognize", "I-EVERB_acknowledge", "I-EVERB_discover", "I-EVERB_dream",
        "I-EVERB_pretend", "I-EVERB_worry", "I-EVERB_complain", "I-EVERB_check", "I-EVERB_bet", "I-EVERB_reckon",
        "I-EVERB_sense", "I-EVERB_estimate", "I-EVERB_emphasize", "I-EVERB_mention", "I-EVERB_answer",
        "I-EVERB_reply", "I-EVERB_note", "I-EVERB_convince", "I-EVERB_assure", "I-EVERB_remind",
        "I-EVERB_teach", "I-EVERB_hold", "I-EVERB_consider", "I-EVERB_determine", "I-EVERB_judge",
        "I-EVERB_conclude", "I-EVERB_ask", "I-EVERB_wonder", "I-EVERB_make", "I-EVERB_let",
        "I-EVERB_demand", "I-EVERB_require", "I-EVERB_request", "I-EVERB_recommend", "I-EVERB_propose",
        "I-EVERB_swear", "I-EVERB_hint", "I-EVERB_imply", "I-EVERB_allege"};
    const int english = verb ? PT::GetOriginalLexeme(verb) : 0;
    for (const char* ident : kVerbs)
        if (Is(verb, ident) || (english && english == Lex(ident))) return true;
    return false;
}

// Verbs that tell someone something, whose clause comes after the object
// ("told him that ...").
bool TellsSomeone(CParseTree* verb) {
    static const char* const kVerbs[] = {"I-EVERB_tell",     "I-EVERB_show",     "I-EVERB_promise", "I-EVERB_teach",
                                         "I-EVERB_remind",   "I-EVERB_convince", "I-EVERB_assure",  "I-EVERB_warn",
                                         "I-EVERB_inform",   "I-EVERB_persuade"};
    // The verb may be translated already: its English lexeme counts too.
    const int english = verb ? PT::GetOriginalLexeme(verb) : 0;
    for (const char* ident : kVerbs)
        if (Is(verb, ident) || (english && english == Lex(ident))) return true;
    return false;
}

} // namespace

// "He suggested that we leave", "They insisted that he stay", "demanded that
// the law be changed": after a verb of asking or advising, a that-clause in
// the bare form says what is wanted, which Polish says with "żeby" and the
// past form ("żebyśmy wyszli", "żeby został"). A clause that states a fact
// ("insisted that he was innocent") keeps "że".
void CEngPolVerbPhraseRules::MandativeThatClause(CParseTree* vp) {
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_OBJ);
    const int english = verb ? PT::GetOriginalLexeme(verb) : 0;
    bool mandative = false;
    for (const char* ident : {"I-EVERB_suggest", "I-EVERB_insist", "I-EVERB_demand", "I-EVERB_recommend",
                              "I-EVERB_propose", "I-EVERB_request", "I-EVERB_require", "I-EVERB_urge",
                              "I-EVERB_ask", "I-EVERB_order", "I-EVERB_advise"})
        mandative = mandative || Is(verb, ident) || (english && english == Lex(ident));
    CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
    CParseTree* inner = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* that = PT::FindChild(clause, kComplementiser, ID_COMPL);
    if (!mandative || !subject || !inner || !that || !Is(that, "I-ECOMP_that") || PT::FindChild(vp, ID_NP, ID_OBJ))
        return;
    CParseTree* first = PT::GetLiveChild(inner, 0);
    if (!first || !first->IsLeaf()) return;
    CString word = first->GetOwnText();
    word.MakeLower();
    CParseTree* named = PT::FindHeadLeaf(subject);
    const bool pronoun = named && named->IsCategoryA(ID_PER_PRON);
    const bool thirdSingular = named && named->GetMorphValue(ID_PERSON) != ID_F_FIRST_P &&
                               named->GetMorphValue(ID_PERSON) != ID_F_SECOND_P &&
                               named->GetMorphValue(ID_NUMBER) != ID_F_PLURAL;
    const bool present = inner->GetMorphValue(ID_TENSE) == ID_F_PRESENT;
    const bool mainPast = vp->GetMorphValue(ID_TENSE) == ID_F_PAST;
    // The bare form: should, be, a third person without -s, or a present
    // under a past verb ("suggested that we leave").
    const bool should = Is(first, "I-EMODAL_should");
    const bool notPast = inner->GetMorphValue(ID_TENSE) != ID_F_PAST && first->GetMorphValue(ID_TENSE) != ID_F_PAST;
    const bool bare = should || word == "be" ||
                      (first->IsCategoryA(ID_VERB) && !first->IsCategoryA(ID_MODAL) && !first->IsCategoryA(ID_AUX) &&
                       notPast &&
                       ((thirdSingular && word.GetLength() > 0 && word[word.GetLength() - 1] != 's') ||
                        (present && mainPast)));
    if (!bare) return;
    if (should) {
        CParseTree* under = PT::FindChild(inner, ID_VP, ID_PRED);
        if (!under) return;
        MarkedRemoved(first);
    }
    CParseTree* zeby = As(that, CP1250("I-PCONJ-żeby"));
    if (!zeby) return;
    SetDown(clause, ID_VB_FORM, ID_F_BASE_FORM | kLock);
    SetDown(clause, ID_TENSE, ID_F_PAST | kLock);
    SetDown(clause, ID_MODE, ID_F_IND | kLock);
    const int person = named ? named->GetMorphValue(ID_PERSON) : 0;
    const int number = named ? named->GetMorphValue(ID_NUMBER) : 0;
    if (number) SetDown(inner, ID_NUMBER, number | kLock);
    if (pronoun) {
        // żeby takes the person's ending, the verb the third person, and
        // the pronoun goes ("żebyśmy wyszli", "żeby został").
        if (const int gender = named->GetMorphValue(ID_GENDER)) SetDown(inner, ID_GENDER, gender | kLock);
        if (person == ID_F_FIRST_P || person == ID_F_SECOND_P) {
            const bool plural = number == ID_F_PLURAL;
            zeby->SetLexemeId(0);
            zeby->SetText(person == ID_F_FIRST_P ? (plural ? CP1250("żebyśmy") : CP1250("żebym"))
                                                 : (plural ? CP1250("żebyście") : CP1250("żebyś")));
            // Without its lexeme the word gets no comma of its own.
            if (zeby->GetParent()) PT::InsertCommaBefore(zeby, ID_MOD);
        }
        SetDown(inner, ID_PERSON, ID_F_THIRD_P | kLock);
        MarkedRemoved(subject);
    }
}

// Clauses after say/imagine/think and complement clauses after the verb
// get the Polish complementizer "że".
void CEngPolVerbPhraseRules::ThatClauses(CParseTree* vp) {
    {
        CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_MOD);
        CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
        CParseTree* head = PT::FindHeadLeaf(vp);
        CParseTree* ancestor = PT::FindAncestorOfCategory(vp, ID_SNT);
        if (clause && inner && ancestor && !PT::IsRemoved(ancestor) && IndexIn(inner) + 1 == IndexIn(clause) &&
            head && head->IsCategoryA(ID_VERB) && IsAny(head, {"I-EVERB_say", "I-EVERB_imagine", "I-EVERB_think"}) &&
            TakesThat(clause))
            InsertAt(vp, NewWord(kConjPod, ID_COMPL, CP1250("że")), IndexIn(clause));
    }
    // "Let's see what happens": a clause whose subject is its question word
    // what is set apart by a comma ("Zobaczmy, co się stanie").
    if (CParseTree* object = PT::FindChild(vp, ID_SNT, ID_OBJ)) {
        CParseTree* subject = PT::FindChild(object, ID_NP, ID_SUBJ);
        CParseTree* before = PT::GetLiveSibling(object, -1);
        if (subject && PT::GetLiveChild(object, 0) == subject && PT::CountLiveChildren(subject) == 1 &&
            IsAny(PT::FindHeadLeaf(subject), {"I-EPRON0_what"}) && before && !before->IsCategoryA(ID_DELIM))
            PT::InsertCommaBefore(object, ID_MOD);
    }
    // "eats everything she puts": a clause with a subject of its own after everything,
    // something and the like opens with "co" ("wszystko, co ona kładzie").
    if (CParseTree* relative = PT::FindChild(vp, ID_SNT, ID_MOD); relative && PT::FindChild(relative, ID_NP, ID_SUBJ)) {
        CParseTree* object = PT::GetLiveSibling(relative, -1);
        if (object && object->IsCategoryA(ID_NP) && object->HasSyntRole(ID_OBJ) &&
            IsAny(PT::FindHeadLeaf(object), {"I-EPRON0_everything", "I-EPRON0_something", "I-EPRON0_anything",
                                             "I-EPRON0_nothing", "I-EDET0_all"}) &&
            !PT::FindChildWithRole(relative, ID_COMPL)) {
            CParseTree* co = NewWord(ID_PRON0, ID_COMPL, "co", "I-PPRON-co");
            InsertAt(relative, co, 0);
            if (co->GetParent()) PT::InsertCommaBefore(co, ID_MOD);
        }
    }
    // "I know what you want": a question word that the parse made the object,
    // with the clause after it, opens that clause after a comma ("Wiem, co chcesz").
    if (CParseTree* relative = PT::FindChild(vp, ID_SNT, ID_MOD); relative && PT::FindChild(relative, ID_NP, ID_SUBJ)) {
        CParseTree* object = PT::GetLiveSibling(relative, -1);
        CParseTree* head = object && object->IsCategoryA(ID_NP) && object->HasSyntRole(ID_OBJ) &&
                                   PT::CountLiveChildren(object) == 1
                               ? PT::FindHeadLeaf(object)
                               : nullptr;
        if (head && head != object && IsAny(head, {"I-EPRON0_what", "I-EPRON0_who", "I-EADV0_where",
                                                   "I-EADV0_how", "I-EADV0_why", "I-EADV0_when"}) &&
            PT::GetLiveSibling(object, -1) && !PT::GetLiveSibling(object, -1)->IsCategoryA(ID_DELIM)) {
            PT::InsertCommaBefore(object, ID_MOD);
            return;
        }
    }
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    // "He said he was tired", "I know you are here": a finite clause with its own
    // subject as the object of the verb.
    if (!clause)
        if (CParseTree* object = PT::FindChild(vp, ID_SNT, ID_OBJ); object && PT::FindChild(object, ID_NP, ID_SUBJ))
            clause = object;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb) verb = PT::FindChildOfCategory(vp, ID_IMS_ADV);
    // "I told him I was busy": the parse hangs a clause with a subject of its
    // own right after the object of a verb that tells someone something.
    // The verb's list last: the clause after an object turns most away.
    if (!clause && verb)
        if (CParseTree* object = PT::FindChild(vp, ID_SNT, ID_MOD); object && PT::FindChild(object, ID_NP, ID_SUBJ))
            if (CParseTree* before = PT::GetLiveSibling(object, -1);
                before && before->IsCategoryA(ID_NP) && before->HasSyntRole(ID_OBJ) && TellsSomeone(verb)) {
                clause = object;
                // The one told is "komu": "Powiedziałem Tomowi, że ...".
                static const char* const kToWhom[] = {"I-EVERB_tell", "I-EVERB_show", "I-EVERB_promise",
                                                      "I-EVERB_remind"};
                const int english = PT::GetOriginalLexeme(verb);
                for (const char* ident : kToWhom)
                    if (Is(verb, ident) || (english && english == Lex(ident))) SetDown(before, ID_CASE, ID_F_DAT | kLock);
            }
    if (!clause || !verb || IndexIn(verb) >= IndexIn(clause)) return;
    if (!Has(clause, ID_VB_FORM, ID_F_BASE_FORM) || !TakesThat(clause)) return;
    // "know what they want", "eats everything she puts": the clause belongs to the
    // question word or pronoun before it, not to the verb.
    if (CParseTree* object = PT::GetLiveSibling(clause, -1); object && object->IsCategoryA(ID_NP)) {
        CParseTree* head = PT::FindHeadLeaf(object);
        const bool question = Has(object, ID_WH, ID_F_WH_Y) || Has(head, ID_WH, ID_F_WH_Y) ||
                              IsAny(head, {"I-EPRON0_what"});
        if (question) {
            // "Wiesz, co oni chcą?": the comma before the question word.
            PT::InsertCommaBefore(object, ID_MOD);
            return;
        }
        if (IsAny(head, {"I-EPRON0_everything", "I-EPRON0_something", "I-EPRON0_anything", "I-EPRON0_nothing",
                         "I-EDET0_all"})) {
            // "wszystko, co ona kładzie".
            CParseTree* co = NewWord(ID_PRON0, ID_COMPL, "co", "I-PPRON-co");
            InsertAt(vp, co, IndexIn(clause));
            if (co->GetParent()) PT::InsertCommaBefore(co, ID_MOD);
            return;
        }
    }
    // "If it rains we will stay at home": the parse may hang the main clause on
    // the verb of a clause of if or when; a verb that says nothing of a clause
    // leaves it the main one after a comma ("Jeśli pada, zostaniemy w domu").
    // After an object only a verb that tells someone something takes a clause
    // ("When I saw him, I knew").
    const bool afterObject = PT::FindChild(vp, ID_NP, ID_OBJ) && !TellsSomeone(verb);
    if (OpensWithSubordinator(PT::FindAncestorOfCategory(vp, ID_SNT)) && (!TakesClauseObject(verb) || afterObject)) {
        PT::InsertCommaBefore(clause, ID_MOD);
        return;
    }
    InsertAt(vp, NewWord(kConjPod, ID_COMPL, CP1250("że")), IndexIn(clause));
}

// Verb, object and to-infinitive: "żeby" with a past form, "że" after
// prove/find/discover with "to be", else "by" with the infinitive.
void CEngPolVerbPhraseRules::ObjectAndToInfinitive(CParseTree* vp) {
    CParseTree* pred = PT::FindChildWithRole(vp, ID_PRED);
    CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
    CParseTree* clause = PT::FindChildOfCategory(vp, ID_SNT);
    if (!pred || !object || !PT::HasRole(clause, ID_PRED_COMP)) return;
    CParseTree* inner = SoleVerbPhrase(clause);
    CParseTree* to = PT::GetLeftmostDescendant(inner);
    if (!Has(inner, ID_VB_FORM, kToInfForm) || !Is(to, "I-EMODAL_to")) return;
    CParseTree* objectHead = PT::FindHeadLeaf(object);
    CParseTree* innerHead = PT::FindHeadLeaf(inner);
    CParseTree* predHead = PT::FindHeadLeaf(pred);

    const int predEnglish = predHead ? PT::GetOriginalLexeme(predHead) : 0;
    const auto predIs = [predHead, predEnglish](std::initializer_list<const char*> idents) {
        for (const char* ident : idents)
            if (Is(predHead, ident) || (predEnglish && predEnglish == Lex(ident))) return true;
        return false;
    };
    // "to" goes; ", że" follows the verb and the object becomes the subject
    // of the clause ("spowodował, że rzeka wzrosła").
    const auto objectOpensThatClause = [&]() {
        MarkedRemoved(to);
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
        comma->SetText(",");
        InsertAt(vp, comma, IndexIn(predHead) + 1);
        InsertAt(vp, NewWord(kConjPod, ID_MOD, CP1250("że")), IndexIn(comma) + 1);
        MoveTo(object, clause, 0);
        SetRole(object, ID_SUBJ);
    };
    if (predIs({"I-EVERB_cause"}) && !Has(inner, ID_PASSIVE, ID_F_PASSIVE_Y)) {
        // "caused the river to rise": "spowodował, że rzeka wzrosła", the
        // object the subject of a clause in the tense of the verb.
        CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
        const int tense = top ? top->GetMorphValue(ID_TENSE) : 0;
        objectOpensThatClause();
        SetDown(object, ID_CASE, ID_F_NOM | kLock);
        SetDown(clause, ID_VB_FORM, ID_F_BASE_FORM | kLock);
        SetDown(clause, ID_TENSE, (tense ? tense : ID_F_PAST) | kLock);
        return;
    }
    if (predIs({"I-EVERB_allow", "I-EVERB_permit", "I-EVERB_enable", "I-EVERB_help"}) &&
        !Has(inner, ID_PASSIVE, ID_F_PASSIVE_Y)) {
        // "allowed us to leave": "pozwolili nam wyjść", the one allowed in
        // the dative, the verb an infinitive.
        MarkedRemoved(to);
        SetDown(object, ID_CASE, ID_F_DAT | kLock);
        SetDown(clause, ID_VB_FORM, ID_F_INF_FORM | kLock);
        SetDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLock);
        return;
    }
    if (Has(inner, ID_PASSIVE, ID_F_PASSIVE_Y) || IsPerson(objectHead) ||
        (objectHead && objectHead->IsCategoryA(ID_PER_PRON) && !Is(objectHead, "I-EPRON_it"))) {
        // "Chce, żeby przyszedł", "poprosiła go, żeby został": after a verb of
        // wanting or asking, żeby, whose verb is the past of the person named,
        // a third person (żeby has no ending); who is wanted is no object.
        const bool third = !(objectHead && objectHead->IsCategoryA(ID_PER_PRON) &&
                             objectHead->GetMorphValue(ID_PERSON) != ID_F_THIRD_P);
        // The verb may be Polish already: its English lexeme decides.
        const auto verbIs = [predHead](std::initializer_list<const char*> idents) {
            const int english = predHead ? PT::GetOriginalLexeme(predHead) : 0;
            for (const char* ident : idents)
                if (Is(predHead, ident) || (english && english == Lex(ident))) return true;
            return false;
        };
        // Moving someone to do it is said so too ("zachęcił ich, żeby czytali").
        const bool asking = verbIs({"I-EVERB_ask", "I-EVERB_beg", "I-EVERB_urge", "I-EVERB_encourage",
                                    "I-EVERB_force", "I-EVERB_persuade", "I-EVERB_convince", "I-EVERB_invite",
                                    "I-EVERB_inspire", "I-EVERB_motivate", "I-EVERB_compel", "I-EVERB_oblige",
                                    "I-EVERB_induce", "I-EVERB_remind"});
        const bool wanting = verbIs({"I-EVERB_want", "I-EVERB_expect", "I-EVERB_need", "I-EVERB_wish",
                                     "I-EVERB_prefer"});
        if (CParseTree* transferred = m_transfer.TransferNode(object)) object = transferred;
        CParseTree* zeby = nullptr;
        if ((asking || wanting) && !Has(inner, ID_PASSIVE, ID_F_PASSIVE_Y)) {
            zeby = As(to, CP1250("I-PCONJ-żeby"));
            SetDown(clause, ID_VB_FORM, ID_F_BASE_FORM | kLock);
            // Of "me", "you", "us": żeby takes the person's ending and the
            // verb stays in the third person ("Chcę, żebyś został").
            if (!third && zeby) {
                const bool plural = objectHead->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
                const bool first = objectHead->GetMorphValue(ID_PERSON) == ID_F_FIRST_P;
                zeby->SetLexemeId(0);
                zeby->SetText(first ? (plural ? CP1250("żebyśmy") : CP1250("żebym"))
                                    : (plural ? CP1250("żebyście") : CP1250("żebyś")));
                // Without its lexeme the word gets no comma of its own.
                if (zeby->GetParent()) PT::InsertCommaBefore(zeby, ID_MOD);
            }
        }
        SetDown(clause, ID_TENSE, ID_F_PAST | kLock);
        SetDown(clause, ID_PERSON, ID_F_THIRD_P | kLock);
        if (const int number = object->GetMorphValue(ID_NUMBER)) SetDown(clause, ID_NUMBER, number | kLock);
        if (const int gender = object->GetMorphValue(ID_GENDER)) SetDown(clause, ID_GENDER, gender | kLock);
        // The phrase may have no gender of its own yet: its noun has ("siostrę, żeby zaczekała").
        else if (CParseTree* named = PT::FindHeadLeaf(object); named && named->GetMorphValue(ID_GENDER))
            SetDown(clause, ID_GENDER, named->GetMorphValue(ID_GENDER) | kLock);
        SetDown(clause, ID_PERFECT, kLock);
        // Who is wanted is the subject of the wanted: a pronoun goes, a noun
        // stands after żeby ("Chcę, żeby mój syn był szczęśliwy").
        if (zeby && wanting) {
            CParseTree* named = PT::FindHeadLeaf(object);
            if (!named || named->IsCategoryA(ID_PER_PRON) || !zeby->GetParent()) {
                PT::MarkSubtreeRemoved(object, false);
            } else {
                MoveTo(zeby, clause, 0);
                MoveTo(object, clause, 1);
                SetRole(object, ID_SUBJ);
                SetDown(object, ID_CASE, ID_F_NOM | kLock);
            }
        }
    } else if (Is(innerHead, "I-EAUX_be") &&
               IsAny(predHead, {"I-EVERB_prove", "I-EVERB_find", "I-EVERB_discover"})) {
        objectOpensThatClause();
        SetDown(clause, ID_VB_FORM, ID_F_BASE_FORM);
        SetDown(clause, ID_TENSE, ID_F_PRESENT | kLock);
    } else {
        As(to, "I-PCONJ-aby");
        SetDown(clause, ID_VB_FORM, ID_F_INF_FORM | kLock);
        SetDown(clause, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    }
}

// A predicative clause ("find him a fool"): "że" and "jest" are supplied.
void CEngPolVerbPhraseRules::PredicativeClause(CParseTree* vp) {
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
    CParseTree* inner = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* only = OnlyLiveChild(inner);
    if (!VerbOf(vp) || !Has(clause, ID_MODE, ID_F_PREP) || !subject || !only || !PT::HasRole(only, ID_PRED))
        return;
    if (!PT::FindDescendantWithLexeme(clause, kConjPod, ID_COMPL, Lex(CP1250("I-PCONJ-że")))) {
        CParseTree* that = NewWord(kConjPod, ID_COMPL, CP1250("że"), CP1250("I-PCONJ-że"));
        if (PT::FindDescendantOfCategory(subject, ID_REFL_PRON)) {
            InsertAt(clause, that, IndexIn(subject) + 1);
        } else {
            InsertAt(clause, that, 0);
            SetDown(subject, ID_CASE, ID_F_NOM);
        }
    }
    CParseTree* is = NewWord(ID_AUX, ID_PRED, "jest", CP1250("I-PV-być"));
    PT::CopyAgreement(is, subject);
    InsertAt(inner, is, 0);
    SetDown(inner, ID_VB_FORM, ID_F_BASE_FORM);
    if (only->IsCategoryA(ID_NOUN))
        SetRole(only, ID_OBJ);
    else if (only->IsCategoryA(ID_ADJ) || only->IsCategoryA(ID_ADV))
        SetRole(only, ID_PRED_COMP);
    else
        SetRole(only, ID_MOD);
}

// Object/indirect-object swap, and "to"-phrases that become Polish datives.
void CEngPolVerbPhraseRules::IndirectObjects(CParseTree* vp) {
    {
        CParseTree* object = PT::FindChild(vp, ID_NOUN, ID_OBJ);
        CParseTree* indirect = PT::FindChild(vp, ID_NOUN, ID_IOBJ);
        if (object && indirect && !Is(object, "I-EPRON0_who") && !Is(indirect, "I-EPRON0_who")) {
            SetRole(object, ID_IOBJ);
            SetRole(indirect, ID_OBJ);
        }
    }
    const int to = Lex("I-EPREP_to");
    auto toPhrase = [to](CParseTree* vp, CParseTree*& prep, CParseTree*& np) {
        CParseTree* pp = PT::FindChild(vp, ID_PP, ID_MOD);
        prep = PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, to);
        np = PT::FindChildOfCategory(pp, ID_NP);
        CParseTree* head = PT::FindHeadLeaf(np);
        return prep && head && head->IsCategoryA(ID_NOUN) ? pp : nullptr;
    };
    {
        CParseTree* head = PT::FindHeadLeaf(vp);
        CParseTree* prep = nullptr;
        CParseTree* np = nullptr;
        // The verb before the search for the phrase above.
        const bool giving = head && head->IsCategoryA(ID_VERB) && !Is(head, "I-EAUX_be") &&
                            IsAny(head, {"I-EVERB_explain", "I-EVERB_suggest", "I-EVERB_give"});
        CParseTree* ancestor = giving ? PT::FindAncestor(head, ID_VP, ID_PRED) : nullptr;
        if (giving && ancestor &&
            PT::FindChild(ancestor, ID_NP, ID_OBJ) && !PT::FindChild(vp, ID_NP, ID_IOBJ) &&
            !PT::FindChild(ancestor, ID_NP, ID_IOBJ)) {
            if (CParseTree* pp = toPhrase(vp, prep, np)) {
                Removed(prep);
                SetRole(np, ID_IOBJ);
                MoveTo(np, vp, -1);
                SetDown(np, ID_CASE, ID_F_DAT);
                PT::DissolveNode(pp);
            }
        }
    }
    CParseTree* head = PT::FindHeadLeaf(vp);
    CParseTree* prep = nullptr;
    CParseTree* np = nullptr;
    if (!head || !head->IsCategoryA(ID_VERB) || Is(head, "I-EAUX_be")) return;
    if (!PT::FindChild(vp, ID_NP, ID_OBJ) || PT::FindChild(vp, ID_NP, ID_IOBJ)) return;
    // Only to someone ("wysłała paczkę ojcu"); to a place stays "do" ("zabrał dzieci do szkoły").
    if (CParseTree* pp = toPhrase(vp, prep, np); pp && !ReceivesSomething(PT::FindHeadLeaf(np))) return;
    if (CParseTree* pp = toPhrase(vp, prep, np)) {
        Removed(prep);
        SetRole(np, ID_IOBJ);
        SetDown(np, ID_CASE, ID_F_DAT);
        PT::DissolveNode(pp);
    }
}

// "out of", "no longer", "way", "more of" and the emphatic reflexive.
void CEngPolVerbPhraseRules::AdverbialChoices(CParseTree* vp) {
    {
        // The phrase of of, a child, before the search for the particle below.
        CParseTree* pp = PT::FindChild(vp, ID_PP, ID_MOD);
        CParseTree* of = PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, Lex("I-EPREP_of"));
        CParseTree* particle = of ? PT::FindDescendantWithLexeme(vp, ID_PART, ID_MOD, Lex("I-EPART_out")) : nullptr;
        if (particle && of && PT::FindChild(pp, ID_NP, ID_MOD) && !Is(PT::FindHeadLeaf(vp), "I-EVERB_be")) {
            Removed(particle);
            As(of, "I-PPREP-poza");
        }
    }
    {
        CParseTree* verb = VerbOf(vp);
        CParseTree* ap = PT::FindChild(vp, ID_AP, ID_MOD);
        CParseTree* no = PT::FindChildWithLexeme(ap, ID_ADV0, ID_MOD, Lex("I-EADV0_no"));
        CParseTree* longer = PT::FindChildWithLexeme(ap, ID_ADV0, ID_PRED, Lex("I-EADV0_long"));
        if (verb && no && Has(longer, ID_GRADE, ID_F_GR_COMP) && IndexIn(verb) < IndexIn(ap)) {
            SetDown(longer, ID_GRADE, ID_F_GR_REG | kLock);
            longer = As(longer, CP1250("I-PADV-już"));
            MoveTo(no, ap, IndexIn(longer) + 1);
            MoveTo(ap, vp, IndexIn(verb));
        }
    }
    {
        CParseTree* way = PT::FindHeadLeaf(PT::FindChild(vp, ID_NP, ID_MOD));
        if (Is(way, "I-ENOUN0_way")) As(way, CP1250("I-PN-sposób"));
    }
    {
        CParseTree* of = PT::FindChildWithLexeme(PT::FindChildOfCategory(vp, ID_PP), ID_PREP, ID_PRED,
                                                 Lex("I-EPREP_of"));
        CParseTree* more = of ? PT::FindDescendantWithLexeme(vp, ID_ADV0, ID_MOD, Lex("I-EADV0_more")) : nullptr;
        if (Has(more, ID_GRADE, ID_F_GR_COMP) && of &&
            PT::GetLeafIndex(vp, of) == PT::GetLeafIndex(vp, more) + 1 &&
            !IsAny(PT::FindHeadLeaf(vp), {"I-EVERB_read", "I-EVERB_speak", "I-EVERB_hear", "I-EVERB_write"}))
            As(more, CP1250("I-PADV-więcej"));
    }
    CParseTree* np = PT::FindChild(vp, ID_NP, ID_MOD);
    CParseTree* reflexive = PT::FindChild(np, ID_REFL_PRON, ID_PRED);
    if (reflexive && PT::FindDescendant(vp, ID_NP, ID_OBJ)) {
        As(reflexive, "I-PADJ-sam");
        SetDown(np, ID_CASE, ID_F_NOM | kLock);
    }
}
