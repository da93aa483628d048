// The passive of a verb without a passive participle, made active or impersonal.
#include "EngPolPassiveWithoutParticiple.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "LiteralIdCache.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <vector>

namespace {

using PT = ParseTreeTools;

CLiteralIdCache g_literalIds;

constexpr int kLock = 0x400000;

int Id(const char* ident) { return g_literalIds.Get(ident); }

bool IsLexeme(int lexemeId, const char* ident) {
    const int id = Id(ident);
    return id != kCategoryError && id != 0 && lexemeId == id;
}

bool IsLive(CParseTree* node) { return node && !PT::IsRemoved(node); }

// The relative word "który" heads the phrase.
bool IsRelativeWord(CParseTree* phrase) {
    return IsLexeme(PT::FindHeadLeaf(phrase) ? PT::FindHeadLeaf(phrase)->GetLexemeId() : 0, CP1250("I-PDETP-który"));
}

// The verb leaf the verb-form stage marked: no participle was found for it.
bool IsMarkedVerb(CParseTree* node) {
    return IsLive(node) && node->IsLeaf() && node->IsCategoryA(ID_VERB) &&
           node->GetMorphValueRaw(ID_PASSIVE) == (ID_F_PASSIVE_Y | kLock);
}

// The verb chain of a clause: its VP levels down to the marked verb, through
// the complement clause of a modal, and the modal on the way.
struct VerbChain {
    std::vector<CParseTree*> levels;
    CParseTree* verb = nullptr;
    CParseTree* modal = nullptr;
};

bool FindMarkedVerb(CParseTree* vp, VerbChain& chain) {
    for (CParseTree* level = vp; IsLive(level);) {
        chain.levels.push_back(level);
        CParseTree* next = nullptr;
        for (CParseTree* child : level->GetChildren()) {
            if (!IsLive(child)) continue;
            if (IsMarkedVerb(child)) {
                chain.verb = child;
                return true;
            }
            if (child->HasSyntRole(ID_PRED) && child->IsCategoryA(ID_MODAL) && child->IsLeaf())
                chain.modal = child;
            else if (child->HasSyntRole(ID_PRED) && child->IsCategoryA(ID_TVP))
                if (CParseTree* modal = PT::FindChildOfCategory(child, ID_MODAL); modal && modal->IsLeaf())
                    chain.modal = modal;
            if (child->IsCategoryA(ID_VP) && child->HasSyntRole(ID_PRED))
                next = child;
            else if (child->IsCategoryA(ID_SNT) && child->HasSyntRole(ID_PRED_COMP) &&
                     !PT::FindChildWithRole(child, ID_SUBJ))
                next = PT::FindChild(child, ID_VP, ID_PRED);
        }
        level = next;
    }
    return false;
}

// The noun phrase of "by" among the phrases of the chain's levels.
CParseTree* FindAgent(const VerbChain& chain, CParseTree*& pp) {
    const int by = Id("I-EPREP_by");
    for (CParseTree* level : chain.levels)
        for (CParseTree* child : level->GetChildren()) {
            if (!IsLive(child) || !child->IsCategoryA(ID_PP)) continue;
            CParseTree* prep = PT::FindChild(child, ID_PREP, ID_PRED);
            CParseTree* np = PT::FindChildOfCategory(child, ID_NP);
            if (prep && np && by != kCategoryError && PT::GetOriginalLexeme(prep) == by) {
                pp = child;
                return np;
            }
        }
    return nullptr;
}

// The Polish predicative that says of no one in particular what the English
// modal says of the subject; null for a modal that has none.
const char* ImpersonalModal(CParseTree* modal) {
    const int english = PT::GetOriginalLexeme(modal);
    for (const char* ident : {"I-EMODAL_can", "I-EMODAL_could", "I-EMODAL_may", "I-EMODAL_might", "I-EVERB_can",
                              "I-EVERB_may"})
        if (IsLexeme(english, ident)) return CP1250("można");
    for (const char* ident : {"I-EMODAL_must", "I-EVERB_must", "I-EMODAL_need", "I-EVERB_need"})
        if (IsLexeme(english, ident)) return "trzeba";
    for (const char* ident : {"I-EMODAL_should", "I-EVERB_should", "I-EMODAL_ought", "I-EVERB_ought"})
        if (IsLexeme(english, ident)) return CP1250("należy");
    return nullptr;
}

// The subject of the passive goes after the verb as its object; the verb's
// government gives it its case.
// A relative word stays at the front of its clause ("któremu nie można ufać").
CParseTree* SubjectToObject(CParseTree* subject, CParseTree* verb) {
    if (!IsLive(subject)) return subject;
    if (!IsRelativeWord(subject)) {
        CParseTree* parent = verb->GetParent();
        CParseTree* moved = subject;
        PT::MoveSubtree(moved, parent, parent->GetChildIndex(verb) + 1);
        subject = moved;
    }
    subject->SetSyntRole(ID_OBJ);
    PT::SetAttributeInSubtree(subject, ID_CASE, ID_F_ACC);
    return subject;
}

// "jego", "jej", "ich" of the English possessive that the subject's "swój"
// translated: the agent made the subject no longer owns what it names.
void PossessivesOfTheOldSubject(CEngPolTransfer& transfer, CParseTree* agent) {
    const int swoj = Id(CP1250("I-PDETP-swój"));
    if (swoj == kCategoryError || swoj == 0) return;
    std::vector<CParseTree*> leaves;
    agent->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!IsLive(leaf) || leaf->GetLexemeId() != swoj) continue;
        const int english = PT::GetOriginalLexeme(leaf);
        const char* word = IsLexeme(english, "I-EDET0_her")     ? "jej"
                           : IsLexeme(english, "I-EDET0_their") ? "ich"
                           : IsLexeme(english, "I-EDET0_his") || IsLexeme(english, "I-EDET0_its") ? "jego"
                                                                                                    : nullptr;
        if (!word) continue;
        const int id = PT::LookupLexeme(word, ID_DET0, 0, 0, false);
        if (id == 0 || id == kCategoryError) continue;
        CParseTree* result = transfer.TransferLeafAs(leaf, id);
        if (result && result != leaf && leaf->GetParent()) leaf->GetParent()->ReplaceChild(leaf, result, false);
    }
}

// A subject that is itself a negation ("No one", "Nobody", "Nothing"): made
// the object, its negation would land on the infinitive and turn the sense
// round ("Można nie ufać"), so such clauses keep their passive.
bool IsNegativeSubject(CParseTree* subject) {
    if (!IsLive(subject)) return false;
    std::vector<CParseTree*> leaves;
    subject->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!IsLive(leaf)) continue;
        const int english = PT::GetOriginalLexeme(leaf);
        for (const char* ident : {"I-EDET0_no", "I-EPRON_nobody", "I-EPRON_nothing", "I-EPRON_none", "I-EPRON_no one",
                                  "I-EPRON_noone", "I-EDET0_neither"})
            if (IsLexeme(english, ident) || IsLexeme(leaf->GetLexemeId(), ident)) return true;
        // "no one" already made "nikt", its "no" gone.
        for (const char* ident : {"I-PPRON-nikt", "I-PPRON-nic", "I-PDETP-żaden"})
            if (IsLexeme(leaf->GetLexemeId(), CP1250(ident))) return true;
    }
    return false;
}

// "No one can be trusted": "Nie można ufać nikomu". The modal says it of no
// one in particular and takes the negation; the negative word, now the verb's
// object, gives its negation up, which would otherwise land on the infinitive
// ("Można nie ufać").
void NegativeSubjectAfterModal(CEngPolTransfer& transfer, const VerbChain& chain, CParseTree* subject) {
    if (chain.verb->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM || !chain.modal) return;
    CParseTree* agentPp = nullptr;
    if (FindAgent(chain, agentPp)) return;
    const char* word = ImpersonalModal(chain.modal);
    const int id = word ? PT::LookupLexeme(word, ID_MODAL, 0, 0, false) : 0;
    if (id == 0 || id == kCategoryError) return;
    chain.verb->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_N);
    for (CParseTree* level : chain.levels) level->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_N);
    CParseTree* modal = transfer.TransferLeafAs(chain.modal, id);
    if (modal && modal != chain.modal && chain.modal->GetParent())
        chain.modal->GetParent()->ReplaceChild(chain.modal, modal, false);
    if (!modal) return;
    for (CParseTree* node : {modal, modal->GetParent(), chain.levels.front()})
        if (node) node->SetMorphValue(ID_NEG, ID_F_NEG_Y | kLock);
    std::vector<CParseTree*> nodes{SubjectToObject(subject, chain.verb)};
    while (!nodes.empty()) {
        CParseTree* node = nodes.back();
        nodes.pop_back();
        node->SetMorphValue(ID_NEG, ID_F_NEG_N | kLock);
        for (CParseTree* child : node->GetChildren())
            if (child) nodes.push_back(child);
    }
}

} // namespace

namespace EngPolPassiveWithoutParticiple {

void ApplyToClause(CEngPolTransfer& transfer, CParseTree* clause) {
    if (!IsLive(clause) || clause->IsLeaf() || !clause->IsCategoryA(ID_SNT)) return;
    VerbChain chain;
    if (!FindMarkedVerb(PT::FindChild(clause, ID_VP, ID_PRED), chain)) return;
    CParseTree* verb = chain.verb;
    CParseTree* subject = PT::FindChildWithRole(clause, ID_SUBJ);
    if (IsNegativeSubject(subject)) {
        NegativeSubjectAfterModal(transfer, chain, subject);
        return;
    }
    verb->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_N);
    for (CParseTree* level : chain.levels) level->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_N);

    CParseTree* pp = nullptr;
    if (CParseTree* agent = FindAgent(chain, pp)) {
        // "Pacjentami opiekowały się pielęgniarki": the agent is the subject.
        int index = IsLive(subject) ? clause->GetChildIndex(subject) : 0;
        if (IsLive(subject) && IsRelativeWord(subject)) ++index;
        SubjectToObject(subject, verb);
        PossessivesOfTheOldSubject(transfer, agent);
        CParseTree* moved = agent;
        PT::MoveSubtree(moved, clause, index);
        moved->SetSyntRole(ID_SUBJ);
        PT::SetAttributeInSubtree(moved, ID_CASE, ID_F_NOM | kLock);
        PT::MarkSubtreeRemoved(pp, false);
        CParseTree* head = PT::FindHeadLeaf(moved);
        for (CParseTree* node : chain.levels) {
            for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER})
                if (head && head->GetMorphValue(key)) node->SetMorphValue(key, head->GetMorphValue(key));
        }
        for (CParseTree* node : {clause, verb, chain.modal})
            if (node && head)
                for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER})
                    if (head->GetMorphValue(key)) node->SetMorphValue(key, head->GetMorphValue(key));
        return;
    }

    if (verb->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM) {
        // "Nie można mu ufać": after a modal the infinitive stays, and the
        // modal says it of no one.
        const char* word = chain.modal ? ImpersonalModal(chain.modal) : nullptr;
        const int id = word ? PT::LookupLexeme(word, ID_MODAL, 0, 0, false) : 0;
        if (id == 0 || id == kCategoryError) return;
        CParseTree* modal = transfer.TransferLeafAs(chain.modal, id);
        if (modal && modal != chain.modal && chain.modal->GetParent())
            chain.modal->GetParent()->ReplaceChild(chain.modal, modal, false);
        SubjectToObject(subject, verb);
        return;
    }
    if (verb->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM) return;
    if (verb->GetMorphValue(ID_TENSE) != ID_F_PAST && verb->GetMorphValue(ID_TENSE) != ID_F_FUTURE &&
        verb->GetMorphValue(ID_TENSE) != ID_F_PRESENT)
        return;
    SubjectToObject(subject, verb);
    if (verb->GetMorphValue(ID_TENSE) == ID_F_PAST) {
        // "Pomożono mu": the past of no one in particular.
        verb->SetMorphValue(ID_VB_FORM, ID_F_NNP_FORM | kLock);
        return;
    }
    // "Pomoże się mu", "Pomaga się mu": the third person with się in the
    // future and the present.
    verb->SetMorphValue(ID_VB_FORM, ID_F_NNP_FORM | kLock);
    verb->SetMorphValue(Id("NNP-TYPE"), Id("F-REFL-NNP"));
}

} // namespace EngPolPassiveWithoutParticiple
