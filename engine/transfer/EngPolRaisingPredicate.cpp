// English predicates over an infinitive said with a Polish adverb.
#include "EngPolRaisingPredicate.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "LiteralIdCache.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"

#include <cstring>
#include <iterator>

namespace {

using PT = ParseTreeTools;

CLiteralIdCache g_literalIds;

constexpr int kLockBit = 0x400000;
constexpr int kProgressive = 0x20100005;
constexpr int kProgressiveY = 0x20100007;

bool IsLexeme(const CParseTree* node, const char* ident) {
    if (!node) return false;
    const int id = g_literalIds.Get(ident);
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}

bool IsBe(const CParseTree* node) {
    return node && node->IsLeaf() && !PT::IsRemoved(node) &&
           (IsLexeme(node, "I-EAUX_be") || IsLexeme(node, "I-EVERB_be"));
}

// What the predicate says, and how Polish says it.
struct Predicate {
    const char* word;    // the English adjective or participle, lower case
    const char* adverb;  // the Polish adverb's ident (UTF-8), none for "mieć" alone
    bool future;         // it speaks of what is to come: "mieć" with the infinitive in the past
    bool negated;        // "unlikely": the verb is negated
};

// Adjectives after be ("is likely to").
const Predicate kAdjectives[] = {
    {"likely", "I-PADV-prawdopodobnie", true, false},
    {"unlikely", "I-PADV-prawdopodobnie", true, true},
    {"certain", "I-PADV-niewątpliwie", true, false},
    {"bound", "I-PADV-niewątpliwie", true, false},
    // "known" read as an adjective ("was known to have been ill"): what
    // people know of the subject, "podobno był chory".
    {"known", "I-PADV-podobno", false, false},
};
// Participles of a passive be ("is said to"): what people say or think of
// the subject, and what is expected of it ("ma wzrosnąć", "miał otworzyć").
const Predicate kParticiples[] = {
    {"said", "I-PADV-podobno", false, false},
    {"believed", "I-PADV-podobno", false, false},
    {"thought", "I-PADV-podobno", false, false},
    {"reported", "I-PADV-podobno", false, false},
    {"rumoured", "I-PADV-podobno", false, false},
    {"rumored", "I-PADV-podobno", false, false},
    {"alleged", "I-PADV-podobno", false, false},
    // "was known to have been ill": "podobno był chory".
    {"known", "I-PADV-podobno", false, false},
    {"expected", nullptr, true, false},
    {"supposed", nullptr, true, false},
    {"scheduled", nullptr, true, false},
    {"set", nullptr, true, false},
};

template <size_t N>
const Predicate* Find(const Predicate (&table)[N], const CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || PT::IsRemoved(leaf)) return nullptr;
    CString word = leaf->GetOwnText();
    word.MakeLower();
    for (const Predicate& row : table)
        if (word == row.word) return &row;
    return nullptr;
}

// The verb phrase of "to V" in a clause without a subject of its own; none
// for anything else.
CParseTree* InfinitiveOf(CParseTree* clause, CParseTree*& to) {
    if (!clause || PT::IsRemoved(clause) || PT::FindChild(clause, ID_NP, ID_SUBJ)) return nullptr;
    CParseTree* toPhrase = PT::FindChild(clause, ID_VP, ID_PRED);
    to = PT::GetLiveChild(toPhrase, 0);
    if (!to || !to->IsLeaf() || !IsLexeme(to, "I-EMODAL_to")) return nullptr;
    CParseTree* inner = PT::FindChild(toPhrase, ID_VP, ID_PRED);
    if (!inner || PT::FindChildWithRole(toPhrase, ID_OBJ)) return nullptr;
    return inner;
}

// The value in every form of the node's reading, where it is not locked:
// the later stages ask whether any form has a value.
void SetEverywhere(CParseTree* node, int key, int value) {
    CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading) return;
    for (CMorphForm* form : reading->GetMorphForms())
        if (form && !(form->GetValue(key) & kLockBit)) form->SetValue(key, value);
}

// Removes the "have" of a perfect infinitive ("to have walked"); true when
// there was one, so that what it says was so in the past.
bool DropPerfect(CParseTree* inner) {
    CParseTree* have = PT::FindChild(inner, ID_AUX, ID_MOD);
    if (!have || !IsLexeme(have, "I-EAUX_have") || !PT::FindChild(inner, ID_VP, ID_PRED)) return false;
    PT::MarkSubtreeRemoved(have, false);
    return true;
}

bool HasNegation(CParseTree* node) {
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child) && child->IsLeaf() && child->IsCategoryA(ID_NEG_ADV)) return true;
    return false;
}

// Participles of a passive be that say what came to light ("was found to
// be", "was shown to be") and active verbs that say the same ("proved to
// be"): Polish "okazać się".
const char* const kTurnedOutParticiples[] = {"found", "shown", "proved", "proven"};
const char* const kTurnedOutVerbs[] = {"I-EVERB_prove"};

// Active verbs over an infinitive that say how the deed came about ("happened
// to see", "tends to forget", "continued to work"): an adverb on the
// infinitive's verb.
// "seem" and "appear" over a perfect infinitive say what the speaker makes
// of what happened ("seems to have forgotten": "wygląda na to, że
// zapomniał", said at the clause's start); over
// another they keep their verb ("wydaje się być szczęśliwa", "wydawał się
// mieć zły dzień").
const struct {
    const char* verb;    // English verb ident
    const char* adverb;  // Polish adverb ident (UTF-8)
    bool perfectOnly;
} kAdverbVerbs[] = {
    {"I-EVERB_happen", "I-PADV-przypadkowo", false},
    {"I-EVERB_tend", "I-PADV-zwykle", false},
    {"I-EVERB_continue", "I-PADV-nadal", false},
    {"I-EVERB_seem", "I-PADV-widocznie", true},
    {"I-EVERB_appear", "I-PADV-widocznie", true},
};

bool IsWord(const CParseTree* leaf, const char* const* begin, const char* const* end) {
    if (!leaf || !leaf->IsLeaf() || PT::IsRemoved(leaf)) return false;
    CString word = leaf->GetOwnText();
    word.MakeLower();
    for (const char* const* w = begin; w != end; ++w)
        if (word == *w) return true;
    return false;
}

// The one complement of a bare "be" ("be effective", "be a doctor"), which
// Polish puts straight after "okazać się"; none when be has anything else
// (a negation, an adverb, "have").
CParseTree* SoleComplementOfBe(CParseTree* inner) {
    if (!inner || PT::CountLiveChildren(inner) != 2) return nullptr;
    CParseTree* be = PT::GetLiveChild(inner, 0);
    CParseTree* complement = PT::GetLiveChild(inner, 1);
    if (!IsBe(be) || !be->HasSyntRole(ID_PRED) || !complement) return nullptr;
    if (complement->IsCategoryA(ID_ADJP) && complement->HasSyntRole(ID_COMPL)) return complement;
    if (complement->IsCategoryA(ID_NP) && (complement->HasSyntRole(ID_OBJ) || complement->HasSyntRole(ID_COMPL)))
        return complement;
    return nullptr;
}

}  // namespace

namespace EngPolRaisingPredicate {

void Apply(CEngPolTransfer& transfer, CParseTree* vp) {
    if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || !vp->GetSyntForm()) return;
    // The top of the verb group: its attributes are the clause's.
    if (CParseTree* parent = PT::GetLiveParent(vp); parent && parent->IsCategoryA(ID_VP)) return;
    CParseTree* be = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (IsBe(child) && (child->HasSyntRole(ID_PRED) || child->HasSyntRole(ID_MOD))) {
            be = child;
            break;
        }
    if (!be || HasNegation(vp)) return;

    const Predicate* predicate = nullptr;
    CParseTree* word = nullptr;     // the adjective or participle leaf
    CParseTree* carrier = nullptr;  // what goes with it: the adjective phrase or the passive's verb phrase
    CParseTree* clause = nullptr;
    if (CParseTree* adjective = PT::FindChild(vp, ID_ADJP, ID_COMPL)) {
        word = PT::CountLiveChildren(adjective) == 1 ? PT::GetLiveChild(adjective, 0) : nullptr;
        predicate = Find(kAdjectives, word);
        carrier = adjective;
        clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    } else if (CParseTree* passive = PT::FindChild(vp, ID_VP, ID_PRED); passive && be->HasSyntRole(ID_MOD)) {
        word = PT::FindChild(passive, ID_VERB, ID_PRED);
        predicate = Find(kParticiples, word);
        carrier = passive;
        clause = PT::FindChild(passive, ID_SNT, ID_PRED_COMP);
        if (HasNegation(passive) || PT::CountLiveChildren(passive) != 2) predicate = nullptr;
    }
    CParseTree* to = nullptr;
    CParseTree* inner = predicate ? InfinitiveOf(clause, to) : nullptr;
    const int tense = vp->GetMorphValue(ID_TENSE);
    if (!inner || (tense != ID_F_PRESENT && tense != ID_F_PAST)) return;

    CParseTree* adverb = nullptr;
    if (predicate->adverb) {
        adverb = transfer.TransferLeafAs(word, g_literalIds.Get(CP1250(predicate->adverb)));
        if (!adverb) return;
        if (adverb != word) word->GetParent()->ReplaceChild(word, adverb, false);
        adverb->SetSyntRole(ID_MOD);
        PT::MoveSubtree(adverb, vp, vp->GetChildIndex(be));
    }
    SetEverywhere(vp, ID_VB_FORM, ID_F_BASE_FORM);
    if (predicate->negated) SetEverywhere(vp, ID_NEG, ID_F_NEG_Y | kLockBit);

    // What was to come, or what is expected: "mieć" in be's place keeps the
    // infinitive ("miał wygrać", "ma wzrosnąć").
    if (!predicate->adverb || (predicate->future && tense == ID_F_PAST)) {
        CParseTree* have = transfer.TransferLeafAs(be, g_literalIds.Get("I-PV-ma"));
        if (!have) return;
        if (have != be) vp->ReplaceChild(be, have, false);
        have->SetSyntRole(ID_PRED);
        if (clause->GetParent() != vp) {
            PT::MoveSubtree(clause, vp, vp->GetChildIndex(have) + 1);
            clause->SetSyntRole(ID_PRED_COMP);
        }
        PT::MarkSubtreeRemoved(carrier, false);
        SetEverywhere(vp, ID_PASSIVE, ID_F_PASSIVE_N);
        return;
    }

    // "to have walked": what was so, in the past.
    const bool earlier = DropPerfect(inner);
    // "to be destroyed": the infinitive's own passive is the clause's.
    const int passive = inner->GetMorphValue(ID_PASSIVE) == ID_F_PASSIVE_Y ? ID_F_PASSIVE_Y : ID_F_PASSIVE_N;
    const int progressive = inner->GetMorphValue(kProgressive);
    PT::MoveSubtree(inner, vp, vp->GetChildIndex(be) + 1);
    inner->SetSyntRole(ID_PRED);
    PT::MarkSubtreeRemoved(be, false);
    PT::MarkSubtreeRemoved(carrier, false);
    if (!PT::IsRemoved(clause)) PT::MarkSubtreeRemoved(clause, false);

    SetEverywhere(vp, ID_TENSE,
                               earlier ? ID_F_PAST : predicate->future && tense == ID_F_PRESENT ? ID_F_FUTURE : tense);
    SetEverywhere(vp, ID_PASSIVE, passive);
    SetEverywhere(vp, ID_PERFECT, ID_F_PERFECT_N);
    if (progressive) SetEverywhere(vp, kProgressive, progressive);
}

// Participles of "it is ... that" and the Polish verbs said impersonally.
const struct {
    const char* word;
    const char* verb;  // ident (UTF-8)
} kImpersonal[] = {
    {"believed", "I-PV-uważać"},   {"thought", "I-PV-sądzić"},     {"said", "I-PV-mówić"},
    {"expected", "I-PV-oczekiwać"}, {"estimated", "I-PV-szacować"}, {"reported", "I-PV-podawać"},
    {"claimed", "I-PV-twierdzić"},  {"assumed", "I-PV-zakładać"},   {"argued", "I-PV-twierdzić"},
    {"suggested", "I-PV-sugerować"},
};

void ImpersonalPassive(CEngPolTransfer& transfer, CParseTree* clause) {
    if (!clause || PT::IsRemoved(clause) || !clause->IsCategoryA(ID_SNT)) return;
    CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
    CParseTree* it = PT::CountLiveChildren(subject) == 1 ? PT::GetLiveChild(subject, 0) : nullptr;
    CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
    if (!it || !it->IsLeaf() || !IsLexeme(it, "I-EPRON_it") || !vp || HasNegation(vp)) return;
    CParseTree* be = PT::FindChild(vp, ID_AUX, ID_MOD);
    CParseTree* passive = PT::FindChild(vp, ID_VP, ID_PRED);
    if (!IsBe(be) || !passive || PT::CountLiveChildren(vp) != 2 || HasNegation(passive)) return;
    const int tense = vp->GetMorphValue(ID_TENSE);
    if (vp->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM || (tense != ID_F_PRESENT && tense != ID_F_PAST)) return;
    CParseTree* verb = PT::FindChild(passive, ID_VERB, ID_PRED);
    CParseTree* that = PT::FindChild(passive, ID_SNT, ID_OBJ);
    if (!verb || !verb->IsLeaf() || !that || !PT::FindChild(that, ID_VP, ID_PRED)) return;
    CString word = verb->GetOwnText();
    word.MakeLower();
    const char* ident = nullptr;
    for (const auto& row : kImpersonal)
        if (word == row.word) ident = row.verb;
    const int id = ident ? g_literalIds.Get(CP1250(ident)) : 0;
    if (id == 0 || id == kCategoryError) return;

    CParseTree* polish = transfer.TransferLeafAs(verb, id);
    if (!polish) return;
    if (polish != verb) passive->ReplaceChild(verb, polish, false);
    PT::MarkSubtreeRemoved(subject, false);
    PT::MarkSubtreeRemoved(be, false);
    // The impersonal form: the third person with "się" in the present, the
    // "-no, -to" form in the past; said of what goes on, imperfective.
    polish->SetMorphValue(ID_VB_FORM, ID_F_NNP_FORM | kLockBit);
    if (tense == ID_F_PRESENT) polish->SetMorphValue(g_literalIds.Get("NNP-TYPE"), g_literalIds.Get("F-REFL-NNP"));
    polish->SetMorphValue(ID_TENSE, tense | kLockBit);
    for (CParseTree* level : {vp, passive}) {
        SetEverywhere(level, ID_PASSIVE, ID_F_PASSIVE_N);
        SetEverywhere(level, ID_VB_FORM, ID_F_NNP_FORM);
        SetEverywhere(level, kProgressive, kProgressiveY);
    }
}

void SeemAndAppear(CParseTree* clause) {
    if (!clause || PT::IsRemoved(clause) || !clause->IsCategoryA(ID_SNT)) return;
    CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb || !verb->IsLeaf()) return;
    const bool appear = IsLexeme(verb, "I-EVERB_appear");
    if (!appear && !IsLexeme(verb, "I-EVERB_seem")) return;
    const int seem = g_literalIds.Get("I-EVERB_seem");
    const auto asSeem = [&] {
        if (appear && seem != 0 && seem != kCategoryError) verb->SetLexemeId(seem);
    };
    CParseTree* to = nullptr;
    if (appear && InfinitiveOf(PT::FindChild(vp, ID_SNT, ID_PRED_COMP), to)) {
        asSeem();
        return;
    }
    CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
    CParseTree* it = PT::CountLiveChildren(subject) == 1 ? PT::GetLiveChild(subject, 0) : nullptr;
    CParseTree* that = PT::FindChild(vp, ID_SNT, ID_OBJ);
    if (!it || !it->IsLeaf() || !IsLexeme(it, "I-EPRON_it") || !that || !PT::FindChild(that, ID_VP, ID_PRED) ||
        PT::FindChildWithRole(vp, ID_OBJ) != that)
        return;
    PT::MarkSubtreeRemoved(subject, false);
    asSeem();
}

void DecideToInfinitive(CEngPolTransfer& transfer, CParseTree* vp) {
    if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || PT::FindChildWithRole(vp, ID_OBJ)) return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    CParseTree* to = nullptr;
    if (!verb || !verb->IsLeaf() || !IsLexeme(verb, "I-EVERB_decide") ||
        !InfinitiveOf(PT::FindChild(vp, ID_SNT, ID_PRED_COMP), to))
        return;
    const int id = g_literalIds.Get(CP1250("I-PV-decydować"));
    if (id == 0 || id == kCategoryError) return;
    CParseTree* polish = transfer.TransferLeafAs(verb, id);
    if (!polish) return;
    if (polish != verb) vp->ReplaceChild(verb, polish, false);
    polish->SetMorphValue(ID_REFL, ID_F_REFL_Y | kLockBit);
}

void TurnedOut(CEngPolTransfer& transfer, CParseTree* vp) {
    if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || !vp->GetSyntForm()) return;
    if (CParseTree* parent = PT::GetLiveParent(vp); parent && parent->IsCategoryA(ID_VP)) return;
    if (HasNegation(vp)) return;
    CParseTree* verb = nullptr;     // the leaf that becomes "okazać się"
    CParseTree* carrier = nullptr;  // the passive's verb phrase, which goes
    CParseTree* clause = nullptr;
    CParseTree* be = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (IsBe(child) && child->HasSyntRole(ID_MOD)) be = child;
    if (CParseTree* passive = PT::FindChild(vp, ID_VP, ID_PRED); be && passive) {
        CParseTree* participle = PT::FindChild(passive, ID_VERB, ID_PRED);
        if (!IsWord(participle, std::begin(kTurnedOutParticiples), std::end(kTurnedOutParticiples)) ||
            HasNegation(passive) || PT::CountLiveChildren(passive) != 2)
            return;
        verb = be;
        carrier = passive;
        clause = PT::FindChild(passive, ID_SNT, ID_PRED_COMP);
    } else if (!be) {
        CParseTree* active = PT::FindChild(vp, ID_VERB, ID_PRED);
        bool listed = false;
        for (const char* ident : kTurnedOutVerbs) listed = listed || IsLexeme(active, ident);
        // "proved it to be true" proves something: no such use.
        if (!listed || PT::FindChildWithRole(vp, ID_OBJ)) return;
        verb = active;
        clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    }
    CParseTree* to = nullptr;
    CParseTree* inner = InfinitiveOf(clause, to);
    const int tense = vp->GetMorphValue(ID_TENSE);
    // Only "to be": "was found to have stolen" is no trait that came to light.
    if (!inner || (tense != ID_F_PRESENT && tense != ID_F_PAST) || PT::FindChild(inner, ID_AUX, ID_MOD)) return;
    CParseTree* be2 = PT::GetLiveChild(inner, 0);
    if (!IsBe(be2) || !be2->HasSyntRole(ID_PRED)) return;
    const int id = g_literalIds.Get(CP1250("I-PV-okazać"));
    if (id == 0 || id == kCategoryError) return;
    CParseTree* polish = transfer.TransferLeafAs(verb, id);
    if (!polish) return;
    if (polish != verb) verb->GetParent()->ReplaceChild(verb, polish, false);
    polish->SetSyntRole(ID_PRED);
    polish->SetMorphValue(ID_REFL, ID_F_REFL_Y | kLockBit);
    if (carrier) {
        PT::MoveSubtree(clause, vp, vp->GetChildIndex(polish) + 1);
        clause->SetSyntRole(ID_PRED_COMP);
        PT::MarkSubtreeRemoved(carrier, false);
    }
    SetEverywhere(vp, ID_PASSIVE, ID_F_PASSIVE_N);
    SetEverywhere(vp, ID_VB_FORM, ID_F_BASE_FORM);
    // "okazał się skuteczny", not "okazał się być skuteczny".
    if (CParseTree* complement = SoleComplementOfBe(inner)) {
        PT::MoveSubtree(complement, vp, vp->GetChildIndex(clause));
        // A noun after "okazać się" is in the instrumental ("okazał się
        // dobrym przyjacielem"); it stays the object, as after be, so that
        // it takes a woman's form after a woman ("okazała się najlepszą studentką").
        if (complement->IsCategoryA(ID_NP)) {
            complement->SetSyntRole(ID_OBJ);
            PT::SetAttributeDown(complement, ID_CASE, ID_F_INSTR | kLockBit);
        }
        PT::MarkSubtreeRemoved(clause, false);
    }
}

void AdverbVerb(CEngPolTransfer& transfer, CParseTree* vp) {
    if (!vp || PT::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || !vp->GetSyntForm()) return;
    if (CParseTree* parent = PT::GetLiveParent(vp); parent && parent->IsCategoryA(ID_VP)) return;
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    const char* adverbIdent = nullptr;
    bool perfectOnly = false;
    for (const auto& row : kAdverbVerbs)
        if (IsLexeme(verb, row.verb)) {
            adverbIdent = row.adverb;
            perfectOnly = row.perfectOnly;
        }
    if (!adverbIdent || HasNegation(vp) || PT::FindChildWithRole(vp, ID_OBJ)) return;
    CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
    CParseTree* to = nullptr;
    CParseTree* inner = InfinitiveOf(clause, to);
    const int tense = vp->GetMorphValue(ID_TENSE);
    if (!inner || (tense != ID_F_PRESENT && tense != ID_F_PAST)) return;
    if (perfectOnly && !(IsLexeme(PT::FindChild(inner, ID_AUX, ID_MOD), "I-EAUX_have") &&
                         PT::FindChild(inner, ID_VP, ID_PRED)))
        return;
    // Only the verb, its infinitive and modifiers: "happened to me" is no such use.
    for (CParseTree* child : vp->GetChildren())
        if (child && !PT::IsRemoved(child) && child != verb && child != clause && !child->HasSyntRole(ID_MOD)) return;
    CParseTree* adverb = transfer.TransferLeafAs(verb, g_literalIds.Get(CP1250(adverbIdent)));
    if (!adverb) return;
    if (adverb != verb) vp->ReplaceChild(verb, adverb, false);
    adverb->SetSyntRole(ID_MOD);
    // What seems to have happened opens the clause: "Wygląda na to, że
    // zapomniał".
    if (CParseTree* outer = PT::GetLiveParent(vp); perfectOnly && outer && outer->IsCategoryA(ID_SNT)) {
        PT::SetLiteralWord(adverb, CP1250("wygląda na to, że"), ID_ADV0, ID_MOD);
        PT::MoveSubtree(adverb, outer, 0);
    }
    const bool earlier = DropPerfect(inner);
    const int passive = inner->GetMorphValue(ID_PASSIVE) == ID_F_PASSIVE_Y ? ID_F_PASSIVE_Y : ID_F_PASSIVE_N;
    const int progressive = inner->GetMorphValue(kProgressive);
    PT::MoveSubtree(inner, vp, vp->GetChildIndex(adverb) + 1);
    inner->SetSyntRole(ID_PRED);
    PT::MarkSubtreeRemoved(clause, false);
    SetEverywhere(vp, ID_VB_FORM, ID_F_BASE_FORM);
    SetEverywhere(vp, ID_TENSE, earlier ? ID_F_PAST : tense);
    SetEverywhere(vp, ID_PASSIVE, passive);
    SetEverywhere(vp, ID_PERFECT, ID_F_PERFECT_N);
    if (progressive) SetEverywhere(vp, kProgressive, progressive);
}

}  // namespace EngPolRaisingPredicate
