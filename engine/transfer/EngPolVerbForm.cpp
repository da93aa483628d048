// English-to-Polish verb group: modal/auxiliary consumption, aspect and
// tense choice, passive auxiliary and the requested Polish verb form.
#include "EngPolVerbForm.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "TransferBase.h"
#include "LiteralIdCache.h"

#include <array>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// English module attribute and values the parser leaves on VP nodes.
constexpr int kProgressive = 0x20100005;
constexpr int kProgressiveY = 0x20100007;
constexpr int kProgressiveN = 0x20100008;
constexpr int kGerForm = 0x20100009;
constexpr int kToInfForm = 0x20100016;

constexpr int kLockBit = 0x400000;

int Id(const char* ident) { return g_literalIds.Get(ident); }

// Compares a lexeme with an ident; an ident the lexicons do not know never
// matches (its id is ERROR, which must not equal an unknown lexeme).
bool IsLexeme(int lexemeId, const char* ident) {
    const int id = Id(ident);
    return id != kCategoryError && id != 0 && lexemeId == id;
}

bool Has(CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }
int Value(CParseTree* node, int key) { return node ? node->GetMorphValue(key) : 0; }

void Set(CParseTree* node, int key, int value) {
    if (node && value) PT::SetAttributeIfUnlocked(node, key, value);
}

// A clause whose verb group is in the past: simple past, or present
// perfect that is not progressive.
bool IsPastVerbGroup(CParseTree* vp) {
    if (!vp || !Has(vp, ID_VB_FORM, ID_F_BASE_FORM)) return false;
    if (Has(vp, ID_TENSE, ID_F_PAST)) return true;
    return Has(vp, ID_TENSE, ID_F_PRESENT) && Has(vp, ID_PERFECT, ID_F_PERFECT_Y) &&
           Has(vp, kProgressive, kProgressiveN);
}

// "have never seen": the perfect of experience, imperfective in Polish
// ("nigdy nie widziałem"), as with "ever".
bool SaysNever(CParseTree* vp) {
    const int never = Id("I-EADV0_never");
    if (never == kCategoryError || never == 0) return false;
    for (CParseTree* level = vp; level && level->IsCategoryA(ID_VP); level = PT::FindChild(level, ID_VP, ID_PRED))
        for (CParseTree* child : level->GetChildren())
            if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_ADV) && PT::GetOriginalLexeme(child) == never)
                return true;
    return false;
}

// The English word of a leaf as written: the end of its English lexeme's
// ident, else its text. Valid until the cache of recent names is asked again.
const char* EnglishWordSource(CParseTree* leaf) {
    const int english = PT::GetOriginalLexeme(leaf);
    const char* ident = english > 0 ? CachedCategoryName(english) : "";
    const char* cut = std::strrchr(ident, '_');
    if (std::strncmp(ident, "I-E", 3) == 0 && cut) return cut + 1;
    return leaf->GetOwnText().GetString();
}

// The source, lowered, is the word (lower case); with plural, the word and
// an "s" also answer. Compared in place, without a lowered copy.
bool EnglishWordIs(const char* source, const char* word, bool plural = false) {
    size_t i = 0;
    for (; word[i]; ++i)
        if (!source[i] || std::tolower(static_cast<unsigned char>(source[i])) != word[i]) return false;
    if (!source[i]) return true;
    return plural && std::tolower(static_cast<unsigned char>(source[i])) == 's' && !source[i + 1];
}

// The clause of the verb group says that what it tells happened again and
// again ("often", "usually", "every Sunday"): the simple past and future are
// imperfective then ("odwiedzała babcię w każdą niedzielę", "zwykle czytał").
bool SaysHabit(CParseTree* vp) {
    CParseTree* clause = PT::FindAncestorOfCategory(vp, ID_SNT);
    if (!clause) return false;
    static const char* const kAdverbs[] = {"often", "always", "usually", "sometimes", "rarely", "seldom",
                                           "frequently", "generally", "normally", "regularly", "occasionally",
                                           "constantly", "repeatedly", "daily", "weekly", "monthly", "yearly"};
    static const char* const kTimes[] = {"day", "week", "month", "year", "morning", "evening", "night",
                                         "afternoon", "weekend", "summer", "winter", "spring", "autumn",
                                         "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                                         "sunday", "hour", "time"};
    std::vector<CParseTree*> pending(clause->GetChildren().begin(), clause->GetChildren().end());
    // "Every day she wrote": the parse may put a phrase that opens the sentence
    // in the clause around.
    if (CParseTree* outer = clause->GetParent(); outer && outer->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED))
        pending.insert(pending.end(), outer->GetChildren().begin(), outer->GetChildren().end());
    while (!pending.empty()) {
        CParseTree* node = pending.back();
        pending.pop_back();
        // Not the clauses inside, not what the subject or the object holds.
        if (!node || PT::IsRemoved(node) || node->IsCategoryA(ID_SNT)) continue;
        if (!node->IsLeaf()) {
            if (node->IsCategoryA(ID_NP) && (node->HasSyntRole(ID_SUBJ) || node->HasSyntRole(ID_OBJ)) &&
                !PT::FindDescendantOfCategory(node, ID_DET)) continue;
            pending.insert(pending.end(), node->GetChildren().begin(), node->GetChildren().end());
            continue;
        }
        // The words compared in place: asked of every word of the clause.
        const bool adverbWord = node->IsCategoryA(ID_ADV);
        const char* word = EnglishWordSource(node);
        if (adverbWord)
            for (const char* adverb : kAdverbs)
                if (EnglishWordIs(word, adverb)) return true;
        if (!EnglishWordIs(word, "every") && !EnglishWordIs(word, "each")) continue;
        CParseTree* phrase = node->GetParent();
        if (!phrase || phrase->HasSyntRole(ID_SUBJ)) continue;
        CParseTree* head = PT::FindHeadLeaf(phrase);
        if (!head || head == node) continue;
        const char* noun = EnglishWordSource(head);
        for (const char* time : kTimes)
            if (EnglishWordIs(noun, time, true)) return true;
    }
    return false;
}

// The verbs whose translation keeps the dictionary's (imperfective) verb in
// the simple past and future.
constexpr std::array<const char*, 144> kImperfectiveOnlyVerbs = {
    "I-EVERB_administer", "I-EVERB_admire", "I-EVERB_advocate", "I-EVERB_amount",
    "I-EVERB_attempt", "I-EVERB_auction", "I-EVERB_await", "I-EVERB_battle",
    "I-EVERB_be", "I-EVERB_beat", "I-EVERB_beg", "I-EVERB_beware",
    "I-EVERB_branch", "I-EVERB_broadcast", "I-EVERB_care", "I-EVERB_celebrate",
    "I-EVERB_chew", "I-EVERB_cling", "I-EVERB_collaborate", "I-EVERB_complain",
    "I-EVERB_comprise", "I-EVERB_consist", "I-EVERB_contend", "I-EVERB_contradict",
    "I-EVERB_cooperate", "I-EVERB_cost", "I-EVERB_count", "I-EVERB_create",
    "I-EVERB_cry", "I-EVERB_dance", "I-EVERB_defer", "I-EVERB_desire",
    "I-EVERB_differ", "I-EVERB_discuss", "I-EVERB_distinguish", "I-EVERB_dominate",
    "I-EVERB_doubt", "I-EVERB_drift", "I-EVERB_equal", "I-EVERB_exert",
    "I-EVERB_fare", "I-EVERB_feel", "I-EVERB_fight", "I-EVERB_fit",
    "I-EVERB_float", "I-EVERB_flow", "I-EVERB_function", "I-EVERB_gaze",
    "I-EVERB_govern", "I-EVERB_grumble", "I-EVERB_handle", "I-EVERB_hate",
    "I-EVERB_haul", "I-EVERB_hover", "I-EVERB_idle", "I-EVERB_indicate",
    "I-EVERB_indulge", "I-EVERB_insist", "I-EVERB_intend", "I-EVERB_interfere",
    "I-EVERB_intervene", "I-EVERB_labor", "I-EVERB_labour", "I-EVERB_lack",
    "I-EVERB_lag", "I-EVERB_lash", "I-EVERB_last", "I-EVERB_laugh",
    "I-EVERB_lecture", "I-EVERB_like", "I-EVERB_linger", "I-EVERB_listen",
    "I-EVERB_live", "I-EVERB_look", "I-EVERB_love", "I-EVERB_manage",
    "I-EVERB_march", "I-EVERB_matter", "I-EVERB_mimic", "I-EVERB_negotiate",
    "I-EVERB_nominate", "I-EVERB_nullify", "I-EVERB_operate", "I-EVERB_oversee",
    "I-EVERB_owe", "I-EVERB_own", "I-EVERB_panic", "I-EVERB_plague",
    "I-EVERB_portray", "I-EVERB_possess", "I-EVERB_practice", "I-EVERB_practice",
    "I-EVERB_praise", "I-EVERB_pray", "I-EVERB_prefer", "I-EVERB_pretend",
    "I-EVERB_progress", "I-EVERB_propel", "I-EVERB_rain", "I-EVERB_range",
    "I-EVERB_reflect", "I-EVERB_regard", "I-EVERB_reinvest", "I-EVERB_represent",
    "I-EVERB_respect", "I-EVERB_sail", "I-EVERB_see", "I-EVERB_seek",
    "I-EVERB_seem", "I-EVERB_simulate", "I-EVERB_sleep", "I-EVERB_slide",
    "I-EVERB_smell", "I-EVERB_smell", "I-EVERB_snow", "I-EVERB_speak",
    "I-EVERB_speed", "I-EVERB_stand", "I-EVERB_struggle", "I-EVERB_subsidize",
    "I-EVERB_suppose", "I-EVERB_sweat", "I-EVERB_swim", "I-EVERB_swing",
    "I-EVERB_symbolize", "I-EVERB_tackle", "I-EVERB_talk", "I-EVERB_tap",
    "I-EVERB_tend", "I-EVERB_think", "I-EVERB_threaten", "I-EVERB_thrive",
    "I-EVERB_tolerate", "I-EVERB_trail", "I-EVERB_trouble", "I-EVERB_value",
    "I-EVERB_wait", "I-EVERB_walk", "I-EVERB_wander", "I-EVERB_want",
    "I-EVERB_want", "I-EVERB_watch", "I-EVERB_wear", "I-EVERB_woo",
};

// Verbs kept imperfective in the simple past whose future is the perfective
// ("I'll see" is "zobaczę", while "I saw her" stays "widziałem ją").
// "have lived here for ten years": a for or since phrase of the verb group
// that the duration rules made "od" ("od dziesięciu lat").
bool HasDurationSince(CParseTree* vp) {
    for (CParseTree* level = vp; level && level->IsCategoryA(ID_VP); level = PT::FindChild(level, ID_VP, ID_PRED))
        for (CParseTree* pp : level->GetChildren()) {
            if (!pp || PT::IsRemoved(pp) || !pp->IsCategoryA(ID_PP) || !pp->HasSyntRole(ID_MOD)) continue;
            CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
            // "have lived here since 2005" too: "od 2005 roku" with the present.
            if (prep && (IsLexeme(PT::GetOriginalLexeme(prep), "I-EPREP_for") ||
                         IsLexeme(PT::GetOriginalLexeme(prep), "I-EPREP_since")) &&
                IsLexeme(prep->GetLexemeId(), "I-PPREP-od"))
                return true;
        }
    return false;
}

bool IsPerfectiveInTheFuture(int lexemeId) { return IsLexeme(lexemeId, "I-EVERB_see"); }

// The verb group asks in its sentence whether one has seen or heard something.
bool AsksAboutSeeingOrHearing(CParseTree* top, int english) {
    if (!IsLexeme(english, "I-EVERB_see") && !IsLexeme(english, "I-EVERB_hear")) return false;
    CParseTree* root = top;
    while (root->GetParent()) root = root->GetParent();
    CParseTree* last = PT::FindLastLeaf(root);
    return last && CString(last->GetOwnText()) == "?";
}

// The leaf's lexeme is a verb lemma ("pomóc", "ufać"), not a participle or
// an adjective that the dictionary gave for an English participle.
bool HasVerbLemma(CParseTree* leaf) {
    const int lexeme = leaf ? leaf->GetLexemeId() : 0;
    if (lexeme <= 0) return false;
    const CString name = GetCategoryName(lexeme);
    const std::string ident = name.GetString();
    if (ident.empty()) return false;
    const char last = ident.back();
    return last == 'c' || ident.compare(ident.size() - 1, 1, CP1250("ć")) == 0 || (last == 'e' &&
           ident.size() > 4 && ident.compare(ident.size() - 4, 4, CP1250(" się")) == 0);
}

// A "by" phrase in the verb phrase names who does it.
bool HasAgent(CParseTree* vp) {
    for (CParseTree* child : vp ? vp->GetChildren() : std::vector<CParseTree*>{})
        if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_PP))
            if (CParseTree* prep = PT::FindChild(child, ID_PREP, ID_PRED))
                if (IsLexeme(PT::GetOriginalLexeme(prep), "I-EPREP_by") || IsLexeme(prep->GetLexemeId(), "I-EPREP_by"))
                    return true;
    return false;
}

// Verbs whose present passive tells what is generally done, not a state
// that a deed left: "Komputery są używane do ...", "Bilety są sprzedawane online".
bool NamesAPractice(int english) {
    for (const char* ident : {"I-EVERB_use", "I-EVERB_speak", "I-EVERB_sell", "I-EVERB_consider", "I-EVERB_regard",
                              "I-EVERB_play", "I-EVERB_celebrate", "I-EVERB_practise", "I-EVERB_practice",
                              "I-EVERB_eat", "I-EVERB_drink", "I-EVERB_wear", "I-EVERB_teach", "I-EVERB_study",
                              "I-EVERB_watch", "I-EVERB_visit", "I-EVERB_grow", "I-EVERB_produce", "I-EVERB_apply"})
        if (english > 0 && english == g_literalIds.Get(ident)) return true;
    return false;
}

// The passive of the verb group can be said actively or impersonally: in
// the past ("pomożono mu"), or in the infinitive after can, may, must or
// should ("nie można mu ufać").
bool TakesActiveOrImpersonal(CParseTree* vp, CParseTree* top) {
    if (Has(top, ID_VB_FORM, ID_F_BASE_FORM))
        return IsPastVerbGroup(top) || (Has(top, ID_TENSE, ID_F_PAST) && Has(top, ID_PERFECT, ID_F_PERFECT_Y)) ||
               // ... and in the present simple said of no one in particular
               // ("Potrzebuje się ochotników").
               (Has(top, ID_TENSE, ID_F_PRESENT) && Has(top, ID_PERFECT, ID_F_PERFECT_N) &&
                Has(top, kProgressive, kProgressiveN) && !Has(top, ID_CONDIT, ID_F_CONDIT_Y) && !HasAgent(vp));
    CParseTree* clause = PT::FindAncestorOfCategory(vp, ID_SNT);
    if (!clause || !clause->HasSyntRole(ID_PRED_COMP)) return false;
    CParseTree* above = PT::GetLiveParent(clause);
    CParseTree* modal = above ? PT::FindChild(above, ID_MODAL, ID_PRED) : nullptr;
    const int english = PT::GetOriginalLexeme(modal);
    for (const char* ident : {"I-EMODAL_can", "I-EMODAL_could", "I-EMODAL_may", "I-EMODAL_might", "I-EVERB_can",
                              "I-EVERB_may", "I-EMODAL_must", "I-EVERB_must", "I-EMODAL_should", "I-EVERB_should"})
        if (IsLexeme(english, ident)) return true;
    return false;
}

} // namespace

CEngPolVerbForm::CEngPolVerbForm(CTransferBase& stage) : m_stage(stage) {}

CEngPolVerbForm::~CEngPolVerbForm() = default;

CParseTree* CEngPolVerbForm::TransferLeaf(CParseTree* leaf) { return m_stage.TransferNode(leaf); }

CParseTree* CEngPolVerbForm::TransferLeafAs(CParseTree* leaf, int targetLexeme) {
    return m_stage.TranslateLexeme(leaf, targetLexeme, false);
}

bool CEngPolVerbForm::ApplyFirstLexicalRules(CParseTree*) { return false; }

void CEngPolVerbForm::ApplySecondLexicalRules(CParseTree*) {}

CParseTree* CEngPolVerbForm::ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) {
    goOn = true;
    return vp;
}

CParseTree* CEngPolVerbForm::PutInPlace(CParseTree* node, CParseTree* replacement) {
    if (replacement && replacement != node && node && node->GetParent())
        node->GetParent()->ReplaceChild(node, replacement, false);
    return replacement;
}

CParseTree* CEngPolVerbForm::TransferLeafAsIdent(CParseTree* leaf, const char* ident) {
    return PutInPlace(leaf, TransferLeafAs(leaf, Id(ident)));
}

bool CEngPolVerbForm::IsImperfectiveOnlyVerb(int lexemeId) {
    // Resolved once per language pair: the list is longer than the id cache.
    static CCategoryIdSet verbs(kImperfectiveOnlyVerbs.data(), kImperfectiveOnlyVerbs.size());
    return verbs.Contains(lexemeId);
}

CParseTree* CEngPolVerbForm::TransferVerbPhrase(CParseTree* vp) {
    if (!vp) return nullptr;
    const bool modalHandled = ApplyFirstLexicalRules(vp);
    const bool goOn = modalHandled ? true : ApplyModalAndAuxiliaryStage(vp);
    if (goOn) {
        bool verbForm = true;
        ApplyVerbLexicalRules(vp, verbForm);
        if (verbForm) ApplyVerbFormStage(vp);
    }
    ApplySecondLexicalRules(vp);
    return m_stage.TransferChildren(vp);
}

bool CEngPolVerbForm::ApplyModalAndAuxiliaryStage(CParseTree* vp) {
    CParseTree* modal = PT::FindChild(vp, ID_MODAL, ID_MOD);
    if (!modal) {
        // An auxiliary or "not" at an outer level carries nothing more: its
        // meaning is already in the attributes of the chain.
        if (CParseTree* aux = PT::FindChild(vp, ID_AUX, ID_MOD)) {
            PT::MarkSubtreeRemoved(aux, false);
            return false;
        }
        if (CParseTree* no = PT::FindChildWithLexeme(vp, ID_ADV, ID_MOD, Id("I-EADV_not"))) {
            PT::MarkSubtreeRemoved(no, false);
            // "does not seem": with the verb itself in this VP its form is made
            // here, and the verb group is negated.
            if (PT::FindChild(vp, ID_VERB, ID_PRED) && !PT::FindChild(vp, ID_VP, ID_PRED)) {
                CParseTree* member = PT::FindCoordinationMember(vp);
                Set(member ? member : PT::GetTopOfCategoryChain(vp, ID_VP), ID_NEG, ID_F_NEG_Y | kLockBit);
                return true;
            }
            return false;
        }
        // An adverb first stands before an inner VP that takes the verb form;
        // with the verb itself in this VP ("already seen it") the form is made here.
        CParseTree* adverb = PT::FindChild(vp, ID_ADV, ID_MOD);
        return !(adverb && vp->GetChildIndex(adverb) == 0 && PT::FindChild(vp, ID_VP, ID_PRED));
    }

    CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
    CParseTree* member = PT::FindCoordinationMember(vp);
    if (member && !PT::HeadChainLacksRole(top, ID_CONJUNCT)) top = member;
    if (!member) member = top;

    const int modalLexeme = modal->GetLexemeId();
    if (IsLexeme(modalLexeme, "I-EMODAL_to")) {
        PT::MarkSubtreeRemoved(modal, false);
        return false;
    }
    if (IsLexeme(modalLexeme, "I-EVERB_will") || IsLexeme(modalLexeme, "I-EVERB_shall")) {
        PT::MarkSubtreeRemoved(modal, false);
        Set(top, ID_TENSE, ID_F_FUTURE);
        return false;
    }

    const bool isWould = IsLexeme(modalLexeme, "I-EVERB_would");
    int condit = ID_F_CONDIT_N;
    CParseTree* clause = PT::FindAncestorOfCategory(vp, ID_SNT);
    if ((IsLexeme(modalLexeme, "I-EVERB_can") || IsLexeme(modalLexeme, "I-EVERB_may")) &&
        Has(modal, ID_TENSE, ID_F_PAST)) {
        // could/might: conditional, unless a past clause two positions to
        // the left makes it the plain past of the modal.
        condit = ID_F_CONDIT_Y;
        CParseTree* previous = clause ? PT::GetLiveSibling(clause, -2) : nullptr;
        if (previous && previous->IsCategoryA(ID_SNT) && IsPastVerbGroup(PT::FindChild(previous, ID_VP, ID_PRED)))
            condit = ID_F_CONDIT_N;
    } else if (isWould) {
        // would: conditional, unless the governing clause is in the past
        // (future in the past).
        condit = ID_F_CONDIT_Y;
        CParseTree* clauseTop = clause ? PT::GetTopOfCategoryChain(clause, ID_SNT) : nullptr;
        CParseTree* governing = clauseTop ? PT::GetLiveParent(clauseTop) : nullptr;
        if (governing && governing->IsCategoryA(ID_VP) &&
            IsPastVerbGroup(PT::GetTopOfCategoryChain(governing, ID_VP)))
            condit = ID_F_CONDIT_N;
    }
    Set(modal, ID_CONDIT, condit);

    CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED);
    if (inner && inner->GetChildCount() > 0) {
        CParseTree* first = inner->GetChildren().front();
        if (first && !PT::IsRemoved(first) && first->IsCategoryA(ID_ADV) && first->HasSyntRole(ID_MOD) &&
            IsLexeme(first->GetLexemeId(), "I-EADV_not")) {
            Set(modal, ID_NEG, ID_F_NEG_Y);
            PT::MarkSubtreeRemoved(first, false);
            PT::DissolveNode(inner);
            inner = PT::FindChild(vp, ID_VP, ID_PRED);
        }
    }

    if (isWould) {
        Set(top, ID_TENSE, ID_F_FUTURE);
        Set(top, ID_CONDIT, condit);
        PT::MarkSubtreeRemoved(modal, false);
        return false;
    }
    if (!inner) {
        modal->SetSyntRole(ID_PRED);   // the modal is the verb ("I can.")
        return false;
    }

    // The modal heads the Polish group; the rest becomes its complement.
    Set(modal, ID_TENSE, Has(inner, ID_PERFECT, ID_F_PERFECT_Y) ? ID_F_PAST : Value(member, ID_TENSE));
    if (CParseTree* parent = inner->GetParent()) {
        CParseTree* complement = CreateTreeNode(inner->GetLexemeId(), ID_SNT, ID_PRED_COMP, nullptr);
        const int index = parent->GetChildIndex(inner);
        if (!parent->InsertChild(complement, index)) {
            delete complement;
        } else {
            CParseTree* moved = inner;
            PT::MoveSubtree(moved, complement, -1);
        }
    }
    Set(modal, ID_NEG, Value(member, ID_NEG));
    Set(modal, ID_VB_FORM, ID_F_BASE_FORM);
    modal->SetSyntRole(ID_PRED);
    // The infinitive's aspect is decided afresh at its own level.
    if (!Has(inner, kProgressive, kProgressiveY)) inner->RemoveMorphValue(ID_PERFECT);
    return false;
}

void CEngPolVerbForm::ApplyVerbFormStage(CParseTree* vp) {
    CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
    if (!verb || verb->IsCategoryA(ID_VP)) return;

    CParseTree* top = PT::GetTopOfCategoryChain(vp, ID_VP);
    CParseTree* member = PT::FindCoordinationMember(vp);
    if (!member) member = top;

    // Aspect choice: 0 leaves it open (simple past and future, participles).
    int aspect = Has(top, kProgressive, kProgressiveY) ? ID_F_PERFECT_N : Value(top, ID_PERFECT);
    const bool base = Has(top, ID_VB_FORM, ID_F_BASE_FORM);
    if (base && Has(top, ID_PERFECT, ID_F_PERFECT_Y) && (TransferTimeAdverbials(member) || SaysNever(member))) {
        aspect = ID_F_PERFECT_N;
    } else if (base && Has(top, ID_PERFECT, ID_F_PERFECT_Y) && AsksAboutSeeingOrHearing(top, PT::GetOriginalLexeme(verb))) {
        // "Have you seen my bag?": a question whether one saw or heard it is
        // imperfective ("Czy widziałeś moją torbę?").
        aspect = ID_F_PERFECT_N;
    } else if ((base && Has(top, ID_PERFECT, ID_F_PERFECT_N) && Has(top, kProgressive, kProgressiveN) &&
                // The tense the phrase stands in, not any of its forms: "read" has a past too.
                (Value(top, ID_TENSE) == ID_F_PAST || Value(top, ID_TENSE) == ID_F_FUTURE)) ||
               Value(top, ID_VB_FORM) == ID_F_PPART_FORM || Value(top, ID_VB_FORM) == kToInfForm) {
        aspect = 0;
        if (base && Value(top, ID_VB_FORM) == ID_F_BASE_FORM && !Has(top, ID_CONDIT, ID_F_CONDIT_Y) &&
            SaysHabit(member))
            aspect = ID_F_PERFECT_N;
    } else if (Has(top, ID_VB_FORM, ID_F_IMP_FORM) && !Has(top, ID_NEG, ID_F_NEG_Y)) {
        aspect = ID_F_PERFECT_Y;
    }

    const int english = PT::GetOriginalLexeme(verb);
    // "Chcę iść", "Muszę iść": the infinitive of go names the going, not its
    // end, and stays imperfective.
    if (aspect == 0 && (Value(top, ID_VB_FORM) == kToInfForm || Value(top, ID_VB_FORM) == ID_F_INF_FORM) &&
        IsLexeme(english, "I-EVERB_go"))
        aspect = ID_F_PERFECT_N;
    verb = PutInPlace(verb, TransferLeaf(verb));
    if (!verb) return;

    if (aspect == 0) {
        if (!IsListedVerb(english) || (Value(top, ID_TENSE) == ID_F_FUTURE && IsPerfectiveInTheFuture(english)))
            m_stage.MakePerfective(verb);
        aspect = ID_F_PERFECT_Y;
        Set(verb, ID_PERFECT, ID_F_PERFECT_Y);
    } else if (aspect == ID_F_PERFECT_Y) {
        m_stage.MakePerfective(verb);
        Set(verb, ID_PERFECT, Value(top, ID_PERFECT));
    } else {
        m_stage.MakeImperfective(verb);
        Set(verb, ID_PERFECT, Value(top, ID_PERFECT));
        // "She goes to school", "We often went there": going again and again
        // is "chodzić", not "iść" (which is going now, once). In the present
        // simple only going somewhere on foot or by car ("Wszystko idzie dobrze",
        // "Wełtawa płynie przez Pragę").
        static const struct {
            const char* once;
            const char* again;
            const char* againIdent;
            bool inPresentSimple;
        } kMotion[] = {{"I-PVERB_iść", "chodzić", "I-PVERB_chodzić", true},
                       {"I-PVERB_jechać", "jeździć", "I-PVERB_jeździć", true},
                       {"I-PVERB_lecieć", "latać", "I-PVERB_latać", false},
                       {"I-PVERB_biec", "biegać", "I-PVERB_biegać", false},
                       {"I-PVERB_płynąć", "pływać", "I-PVERB_pływać", false}};
        // Only a verb of motion changes: the walk over the clause for a habit waits for one.
        const CString name = GetCategoryName(verb->GetLexemeId());
        const auto* motion = std::find_if(std::begin(kMotion), std::end(kMotion),
                                          [&name](const auto& row) { return name == CP1250(row.once); });
        if (motion != std::end(kMotion)) {
            bool toPlace = false;
            for (CParseTree* child : vp->GetChildren())
                if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_PP))
                    if (CParseTree* prep = PT::FindChild(child, ID_PREP, ID_PRED))
                        toPlace = toPlace || IsLexeme(PT::GetOriginalLexeme(prep), "I-EPREP_to");
            const bool presentSimple = base && Has(top, ID_TENSE, ID_F_PRESENT) &&
                                       Has(top, ID_PERFECT, ID_F_PERFECT_N) && Has(top, kProgressive, kProgressiveN) &&
                                       !Has(top, ID_CONDIT, ID_F_CONDIT_Y) && toPlace;
            // Again and again, or in the present simple where the verb goes so.
            if ((presentSimple && motion->inPresentSimple) || (base && SaysHabit(member))) {
                const int perfect = verb->GetMorphValueRaw(ID_PERFECT);
                PT::ReplaceLexeme(verb, false, CP1250(motion->again), Id(CP1250(motion->againIdent)));
                if (perfect) verb->SetMorphValue(ID_PERFECT, perfect);
            }
        }
    }

    CParseTree* finite = verb;
    // The current value, not any form's: a rule that turns the passive into
    // an active verb ("be born") writes the reading's first form only.
    if (Value(member, ID_PASSIVE) == ID_F_PASSIVE_Y ||
        (Value(top, ID_PASSIVE) == ID_F_PASSIVE_Y && Has(member, ID_VB_FORM, ID_F_PPART_FORM))) {
        const char* auxIdent = CP1250("I-PVERB-być");
        if (aspect == ID_F_PERFECT_Y) auxIdent = CP1250("I-PVERB-zostać");
        if (base && Has(top, ID_TENSE, ID_F_FUTURE)) auxIdent = CP1250("I-PVERB-być");
        // The present passive names the state ("Drzwi są otwarte"), or what is
        // done again and again, which is imperfective ("Drzwi są otwierane
        // każdego dnia").
        if ((!base || Has(top, ID_TENSE, ID_F_PRESENT)) && Has(top, ID_PERFECT, ID_F_PERFECT_N) &&
            Has(top, kProgressive, kProgressiveN)) {
            if (base && (SaysHabit(member) || NamesAPractice(english)))
                m_stage.MakeImperfective(verb);
            else
                m_stage.MakePerfective(verb);
        }
        CParseTree* aux = CreateTreeNode(Id(auxIdent), ID_AUX, ID_PRED, nullptr);
        Set(aux, ID_PERFECT, ID_F_PERFECT_Y);
        CParseTree* group = aux->Clone();
        group->SetCategory(ID_TVP);
        group->InsertChild(aux);
        vp->InsertChild(group, vp->GetChildIndex(verb));
        verb->SetSyntRole(ID_MOD);
        CParseTree* moved = verb;
        PT::MoveSubtree(moved, group, -1);
        if (m_stage.MakePassiveParticiple(verb) != 0 || !verb->IsLeaf() || verb->GetCategory() != ID_VERB ||
            verb->FindProperty(ID_PHRASE_TREE) || IsLexeme(english, "I-EVERB_be") ||
            IsLexeme(english, "I-EAUX_be") || IsLexeme(verb->GetLexemeId(), CP1250("I-PV-być")) ||
            !HasVerbLemma(verb) || !TakesActiveOrImpersonal(vp, top)) {
            finite = aux;   // the finite attributes go to the auxiliary
        } else {
            // "pomóc", "ufać", "towarzyszyć": a verb whose object is not in the
            // accusative has no passive participle. The verb stays, in the
            // aspect chosen, marked with the locked passive for the post-rule
            // that makes the clause active or impersonal ("Nie można mu ufać").
            moved = verb;
            PT::MoveSubtree(moved, vp, vp->GetChildIndex(group));
            verb->SetSyntRole(ID_PRED);
            PT::MarkSubtreeRemoved(group, false);
            // The present said of no one is imperfective ("potrzebuje się").
            if (aspect == ID_F_PERFECT_Y && !(base && Has(top, ID_TENSE, ID_F_PRESENT) &&
                                              Has(top, ID_PERFECT, ID_F_PERFECT_N)))
                m_stage.MakePerfective(verb);
            else
                m_stage.MakeImperfective(verb);
            verb->SetMorphValue(ID_PASSIVE, ID_F_PASSIVE_Y | kLockBit);
        }
    }

    Set(finite, ID_NEG, Value(member, ID_NEG));

    const int form = Value(top, ID_VB_FORM);
    switch (form) {
    case ID_F_BASE_FORM:
        Set(finite, ID_VB_FORM, ID_F_BASE_FORM);
        Set(finite, ID_CONDIT, Value(top, ID_CONDIT));
        Set(finite, ID_TENSE, Has(top, ID_CONDIT, ID_F_CONDIT_Y) ? ID_F_PAST : Value(top, ID_TENSE));
        // The present perfect becomes the Polish past, but the present when it
        // says how long something has gone on ("Mieszkamy tu od dziesięciu lat");
        // how long something has not happened is the past ("Nie widziałem go
        // od dziesięciu lat").
        if (Has(top, ID_TENSE, ID_F_PRESENT) && Has(top, ID_PERFECT, ID_F_PERFECT_Y) &&
            Has(top, kProgressive, kProgressiveN) &&
            (!HasDurationSince(member) || Has(member, ID_NEG, ID_F_NEG_Y) || Has(top, ID_NEG, ID_F_NEG_Y)))
            Set(finite, ID_TENSE, ID_F_PAST);
        break;
    case ID_F_IMP_FORM: Set(finite, ID_VB_FORM, ID_F_IMP_FORM); break;
    case ID_F_INF_FORM: Set(finite, ID_VB_FORM, ID_F_INF_FORM); break;
    case ID_IMSC_ADJ: m_stage.MakeActiveParticiple(finite); break;
    case ID_IMSB_ADJ: m_stage.MakePassiveParticiple(finite); break;
    case ID_IMSW_ADV: m_stage.MakeContemporaryAdverbialParticiple(finite); break;
    case ID_IMSU_ADV: m_stage.MakeAnteriorAdverbialParticiple(finite); break;
    case ID_ODS_NOUN:
    case kGerForm: m_stage.MakeVerbalNoun(finite); break;
    case ID_F_PPART_FORM: m_stage.MakePassiveParticiple(finite); break;
    case ID_F_NNP_FORM: Set(finite, ID_VB_FORM, KeepsImpersonalForm() ? ID_F_NNP_FORM : ID_F_INF_FORM); break;
    case kToInfForm:
    default: Set(finite, ID_VB_FORM, ID_F_INF_FORM); break;
    }
}

bool CEngPolVerbForm::TranslateDurationAdverbials(CParseTree* node) {
    for (CParseTree* level = node; level && !PT::IsRemoved(level) && !level->IsLeaf() && level->IsCategoryA(ID_VP);
         level = PT::FindChild(level, ID_VP, ID_PRED)) {
        // In the present perfect the phrase of for or since among the verb's
        // phrases ("have lived in London for five years"), else the first one.
        CParseTree* pp = PT::FindChild(level, ID_PP, ID_MOD);
        CParseTree* group = PT::GetTopOfCategoryChain(node, ID_VP);
        const bool perfect = Has(group, ID_TENSE, ID_F_PRESENT) && Has(group, ID_PERFECT, ID_F_PERFECT_Y);
        for (CParseTree* child : level->GetChildren()) {
            if (!perfect) break;
            if (!child || PT::IsRemoved(child) || !child->IsCategoryA(ID_PP) || !child->HasSyntRole(ID_MOD)) continue;
            const int lexeme = PT::GetOriginalLexeme(PT::FindChild(child, ID_PREP, ID_PRED));
            if (IsLexeme(lexeme, "I-EPREP_for") || IsLexeme(lexeme, "I-EPREP_since")) {
                pp = child;
                break;
            }
        }
        CParseTree* adverb = PT::FindChild(level, ID_ADV0, ID_MOD);
        CParseTree* prep = pp ? PT::FindChild(pp, ID_PREP, ID_PRED) : nullptr;
        const int prepLexeme = PT::GetOriginalLexeme(prep);

        if (prep && IsLexeme(prepLexeme, "I-EPREP_for")) {
            CParseTree* np = PT::FindChild(pp, ID_NP, ID_MOD);
            CParseTree* head = np ? PT::FindHeadLeaf(np) : nullptr;
            const int headLexeme = PT::GetOriginalLexeme(head);
            const int period = Id("WN-EN-period");
            const int timeUnit = Id("WN-EN-time_unit");
            if (head && (IsLexeme(headLexeme, "I-ENOUN0_time") || IsLexeme(headLexeme, "I-ENOUN0_day") ||
                         IsLexeme(headLexeme, "I-ENOUN0_week") || IsLexeme(headLexeme, "I-ENOUN0_month") ||
                         (period != kCategoryError && headLexeme && IsCategoryA(headLexeme, period)) ||
                         (timeUnit != kCategoryError && headLexeme && IsCategoryA(headLexeme, timeUnit)))) {
                // The present perfect of how long it has gone on: "od" with the
                // genitive and the present; else "przez" with the accusative.
                CParseTree* top = PT::GetTopOfCategoryChain(node, ID_VP);
                const bool sinceThen = Has(top, ID_TENSE, ID_F_PRESENT) && Has(top, ID_PERFECT, ID_F_PERFECT_Y) &&
                                       !Has(top, ID_VB_FORM, kToInfForm) &&
                                       // "for the last three years" stays "przez ostatnie trzy lata".
                                       !PT::FindChildWithLexeme(np, ID_ADJ0, ID_MOD, Id("I-EADJ0_last")) &&
                                       !PT::FindChildWithLexeme(np, ID_ADJ0, ID_MOD, Id("I-EADJ0_past"));
                TransferLeafAsIdent(prep, sinceThen ? "I-PPREP-od" : "I-PPREP-przez");
                if (CParseTree* noun = PT::FindChild(pp, ID_NOUN, ID_MOD))
                    PT::SetAttributeDown(noun, ID_CASE, (sinceThen ? ID_F_GEN : ID_F_ACC) | kLockBit);
                return true;
            }
        }
        if (prep && IsLexeme(prepLexeme, "I-EPREP_since")) {
            if (CParseTree* noun = PT::FindChild(pp, ID_NOUN, ID_MOD)) {
                TransferLeafAsIdent(prep, "I-PPREP-od");
                PT::SetAttributeDown(noun, ID_CASE, ID_F_GEN | kLockBit);
            } else if (PT::FindChild(pp, ID_SNT, ID_MOD)) {
                TransferLeafAsIdent(prep, CP1250("I-PADV-odkąd"));
            }
            return true;
        }
        if (adverb) {
            const int adverbLexeme = PT::GetOriginalLexeme(adverb);
            if (IsLexeme(adverbLexeme, "I-EADV0_before")) {
                TransferLeafAsIdent(adverb, "I-PADV-przedtem");
                return true;
            }
            if (IsLexeme(adverbLexeme, "I-EADV0_always")) {
                TransferLeafAsIdent(adverb, "I-PADV-zawsze");
                return true;
            }
            if (IsLexeme(adverbLexeme, "I-EADV0_ever")) {
                if (PT::HasAttributeValue(level, ID_NEG, ID_F_NEG_Y) ||
                    PT::HasAttributeValue(PT::FindHeadLeaf(level), ID_NEG, ID_F_NEG_Y))
                    TransferLeafAsIdent(adverb, "I-PADVP-nigdy");
                return true;
            }
        }
    }
    return false;
}
