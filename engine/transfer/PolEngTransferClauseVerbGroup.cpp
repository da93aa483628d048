// Polish-to-English verb-group rules: auxiliaries, negation, the analytic
// future, the conditional, and participles or verbal nouns translated
// through their base verb.
#include "PolEngTransfer.h"

#include "BilingualDictionary.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "PolEngTransferClauseTools.h"
#include "SyntForm.h"

namespace {

using R = CPolEngClauseRules;

constexpr int kGerundForm = 0x20100009;      // English VB-FORM F-GER-FORM
constexpr int kPolishNegation = 0x10200007;  // the Polish negation word
constexpr int kAnyCategory = 40;

bool IsTranslated(int lexemeId) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    return dictionary && dictionary->GetTranslationCount(static_cast<DWORD>(lexemeId), kAnyCategory) > 0;
}

bool IsUntranslated(CParseTree* node) { return node && !IsTranslated(node->GetLexemeId()); }

CParseTree* FreshPred(CParseTree* group) { return group->FindChildByRole(ID_PRED); }

} // namespace

const char* CPolEngTransfer::FutureModalOf(CParseTree* node) {
    // A clause of time or condition speaks of the future in the present
    // ("jeśli plik zostanie utworzony": if the file is created).
    if (CParseTree* clause = FindAncestorOfCategory(node, ID_SNT))
        if (CParseTree* opener = clause->FindChildByRole(ID_CONJUNCT); opener && opener->IsLeaf()) {
            static const char* const kOpeners[] = {"I-PCONJ-POD_jeśli", "I-PCONJ-POD_jeżeli", "I-PCONJ-POD_gdy",
                                                   "I-PCONJ-POD_kiedy", "I-PCONJ-POD_zanim", "I-PCONJ-POD_dopóki",
                                                   "I-PCONJ-POD_aż",    "I-ECOMP_if",         "I-ECONJ0_when",
                                                   "I-ECONJ0_if",       "I-ECONJ0_before",    "I-ECONJ0_until"};
            const int original = ParseTreeTools::GetOriginalLexeme(opener);
            for (const char* ident : kOpeners)
                if (CategoryNameIs(opener->GetLexemeId(), CP1250(ident)) || CategoryNameIs(original, CP1250(ident)))
                    return "";
        }
    // A question has its "will" in front already.
    for (CParseTree* clause = FindAncestorOfCategory(node, ID_SNT); clause;
         clause = clause->HasSyntRole(ID_PRED) ? clause->GetParent() : nullptr) {
        if (!clause->IsCategoryA(ID_SNT)) break;
        for (CParseTree* child : clause->GetChildren())
            if (child && child->HasSyntRole(ID_COMPL) && child->IsCategoryA(ID_AUX) &&
                (CategoryNameIs(child->GetLexemeId(), "I-EAUX_will") ||
                 CategoryNameIs(child->GetLexemeId(), "I-EMODAL_will")))
                return nullptr;
    }
    // Reported after a verb in the past: "would" ("bał się, że zostanie
    // odrzucony": he feared he would be rejected).
    for (CParseTree* up = node->GetParent(); up; up = up->GetParent()) {
        if (!up->IsCategoryA(ID_SNT) || !up->HasSyntRole(ID_PRED_COMP)) continue;
        CParseTree* parent = up->GetParent();
        CParseTree* main = parent && parent->IsCategoryA(ID_SNT) ? parent->FindChild(ID_SNT, ID_PRED) : parent;
        return main && main->HasMorphValue(ID_TENSE, ID_F_PAST) ? "would" : "will";
    }
    return "will";
}

CParseTree* CPolEngTransfer::TransferVerbGroup(CParseTree* node) {
    if (!node) return nullptr;
    CParseTree* group = node;

    // An auxiliary of the conditional second person has no English word.
    if (CParseTree* aux = group->FindChild(ID_AUX, ID_MOD); R::Is(aux, CP1250("I-PV-byś"))) R::Delete(aux);

    // The clause rules leave one negation in the sentence.
    if (group->HasMorphValue(ID_NEG, ID_F_NEG_N)) R::Delete(group->FindChild(ID_NEG_ADV, ID_MOD));

    // The auxiliary comes before the verb.
    {
        CParseTree* aux = group->FindChild(ID_AUX, ID_MOD);
        CParseTree* pred = FreshPred(group);
        if (aux && pred && pred->GetParent() == aux->GetParent() && pred->GetIndexInParent() < aux->GetIndexInParent())
            SwapNodes(pred, aux);
    }

    // "nie chcieć": the negation is "not", after the verb.
    if (CParseTree* neg = group->FindChild(ID_NEG_ADV, ID_MOD);
        R::IsLexeme(neg, kPolishNegation) && R::Is(group, CP1250("I-PV-chcieć")) &&
        !group->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y)) {
        neg = R::Become(*this, neg, "I-ENEG-ADV_not");
        CParseTree* pred = FreshPred(group);
        if (neg && pred && neg->GetParent() == group && neg->GetIndexInParent() < pred->GetIndexInParent())
            SwapNodes(neg, pred);
    }

    // Passive with być and będę.
    {
        CParseTree* aux = group->FindChild(ID_AUX, ID_MOD);
        CParseTree* participle = group->FindChild(ID_IMSB_ADJ, ID_PRED);
        if (aux && participle) {
            if (R::Is(aux, CP1250("I-PV-będę"))) {
                R::Insert(group, R::NewWord("will", ID_MODAL, ID_MOD), 0);
                aux->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                aux->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            } else if (R::Is(aux, CP1250("I-PV-byłaby")) &&
                       (aux->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y) || aux->HasMorphValue(ID_MODE, ID_F_SBJUNT))) {
                // (The ident names every form of "być": only the conditional
                // takes the bare infinitive.)
                aux->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                aux->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            } else if (R::Is(aux, CP1250("I-PV-być"))) {
                if (!group->HasMorphValue(ID_TENSE, ID_F_PRESENT)) aux->SetMorphValue(ID_TENSE, ID_F_PAST);
            } else if (aux->HasMorphValue(ID_TENSE, ID_F_PRESENT) || aux->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
                // The non-past of the perfective "zostać" is the future:
                // "zostanie zbudowany": will be built.
                const char* modal = FutureModalOf(group);
                if (modal && *modal) {
                    R::Insert(group, R::NewWord(modal, ID_MODAL, ID_MOD), 0);
                    // An adverb between them follows the modal ("zostanie
                    // wkrótce zbudowany": will soon be built).
                    for (CParseTree* child : std::vector<CParseTree*>(group->GetChildren()))
                        if (child && child->IsCategoryA(ID_ADV) && !child->IsCategoryA(ID_NEG_ADV) &&
                            child->HasSyntRole(ID_MOD) && aux->GetIndexInParent() < child->GetIndexInParent() &&
                            child->GetIndexInParent() < participle->GetIndexInParent())
                            ParseTreeTools::MoveSubtree(child, group, 1);
                }
                // (Without a modal the present of "be": "if it is created".)
                aux->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                aux->SetMorphValue(ID_VB_FORM, modal && !*modal ? ID_F_BASE_FORM : ID_F_INF_FORM);
            } else {
                aux->SetMorphValue(ID_TENSE, ID_F_PAST);
            }
            R::Become(*this, aux, "I-EVERB_be");
            SetAttributeDown(participle, ID_VB_FORM, ID_F_PPART_FORM);
            // The participle's verb gives the past participle: the adjective
            // translations of participles often miss the verb's sense
            // ("został zbudowany": was built, not "substantial").
            CLanguageModule* source = GetSourceLanguageModule();
            CLexicon* lexicon = source ? source->GetLexicon() : nullptr;
            const int lexeme = participle->GetLexemeId();
            const int verbBase = lexicon && lexeme && (lexeme & static_cast<int>(0xF0000000u)) == source->GetLanguageId()
                                     ? lexicon->GetDerivationBase(lexeme, 0)
                                     : 0;
            const int base = verbBase ? (verbBase | source->GetLanguageId() | 0x200000) : 0;
            if (base && IsTranslated(base))
                R::TranslateThroughBase(*this, participle, ID_F_PPART_FORM, base);
            else if (GetUntranslatedBase(participle->GetLexemeId()) == 0)
                TransferLeafAs(participle, 0);
            // Choosing someone for an office, with the office in the
            // instrumental, is electing or appointing ("został wybrany
            // prezydentem": was elected president).
            if (CParseTree* vp = group->GetParent(); base && vp && vp->IsCategoryA(ID_VP))
                if (CParseTree* office = vp->FindChild(ID_NP, ID_OBJ);
                    office && office->HasMorphValue(ID_CASE, ID_F_INSTR) && !office->HasMorphValue(ID_CASE, ID_F_ACC)) {
                    const CString name = GetCategoryName(base);
                    const char* english = name == CP1250("I-PVERB_wybrać") || name == CP1250("I-PVERB_wybierać") ||
                                                  name == CP1250("I-PVERB_obrać")
                                              ? "I-EVERB_elect"
                                          : name == CP1250("I-PVERB_mianować") ? "I-EVERB_appoint"
                                                                                : nullptr;
                    if (english && R::Id(english)) R::Become(*this, participle, english);
                }
            // The doer of a passive: "przez" is "by".
            if (CParseTree* vp = group->GetParent(); vp && vp->IsCategoryA(ID_VP))
                for (CParseTree* child : vp->GetChildren())
                    if (child && child->IsCategoryA(ID_PP))
                        if (CParseTree* prep = child->FindChild(ID_PREP, ID_PRED); R::Is(prep, "I-PPREP-przez"))
                            R::Become(*this, prep, "I-EPREP_by");
        }
    }

    // "nie musieć" is "need not".
    if (group->HasMorphValue(ID_NEG, ID_F_NEG_Y)) {
        CParseTree* head = R::Head(group);
        if (R::Is(head, CP1250("I-PV-musieć"))) R::Become(*this, head, "I-EMODAL_need");
    }

    // A passive participle the dictionary lacks: the past participle of its verb.
    if (CParseTree* participle = group->FindChild(ID_IMSB_ADJ, ID_PRED)) {
        RemoveReadings(participle, ID_IMSB_ADJ, ID_REFL, ID_F_REFL_Y);
        if (const int base = GetUntranslatedBase(participle->GetLexemeId()))
            R::TranslateThroughBase(*this, participle, ID_F_PPART_FORM, base);
    }

    // Active participles: an adjective reading the dictionary knows, else the
    // gerund of the base verb.
    if (CParseTree* head = R::Head(group);
        head && (R::HasCategory(head, ID_IMSC_ADJ) || R::HasCategory(head, ID_IMSW_ADV)) && IsUntranslated(head)) {
        CSyntForm* adjective = R::HasCategory(head, ID_IMSC_ADJ) ? FindReadingOfCategory(head, ID_ADJ0) : nullptr;
        if (adjective && IsTranslated(adjective->GetLexemeId()))
            head->SetSyntForm(adjective);
        else if (const int base = GetUntranslatedBase(head->GetLexemeId()))
            R::TranslateThroughBase(*this, head, kGerundForm, base);
    }

    // Particles have no English counterpart here ("się"), except one between
    // the auxiliary and the participle of a passive or the verb of the
    // compound future, which keeps its place
    // ("zostały też zamknięte": were also closed); "jeszcze" of a negated
    // passive is "yet" after the verb phrase ("nie został jeszcze wydany":
    // was not published yet).
    {
        // (The participle may be a verb translated through its base by now,
        // and "jeszcze" "still".)
        CParseTree* participle = FreshPred(group);
        if (participle && !participle->IsCategoryA(ID_IMSB_ADJ) && !participle->IsCategoryA(ID_VERB) &&
            !participle->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM))
            participle = nullptr;
        CParseTree* aux = group->FindChild(ID_AUX, ID_MOD);
        auto between = [&](CParseTree* word) {
            return word && participle && aux && word->IsLeaf() && aux->GetIndexInParent() < word->GetIndexInParent() &&
                   word->GetIndexInParent() < participle->GetIndexInParent();
        };
        if (CParseTree* particle = group->FindChild(ID_PART, ID_MOD); particle && !between(particle))
            R::Delete(particle);
        CParseTree* vp = group->GetParent();
        CParseTree* clause = vp ? vp->GetParent() : nullptr;
        CParseTree* still = nullptr;
        for (CParseTree* child : group->GetChildren())
            if (between(child) && (CategoryNameIs(child->GetLexemeId(), "I-PPART_jeszcze") ||
                                     CategoryNameIs(child->GetLexemeId(), "I-EADV0_still")))
                still = child;
        if (still && vp->IsCategoryA(ID_VP) && clause && clause->IsCategoryA(ID_SNT) &&
            (vp->FindChild(ID_NEG_ADV, ID_MOD) || group->HasMorphValue(ID_NEG, ID_F_NEG_Y))) {
            R::Delete(still);
            if (CParseTree* yet = R::NewWord("yet", ID_ADV0, ID_MOD);
                yet && !clause->InsertChild(yet, clause->GetChildIndex(vp) + 1))
                delete yet;
        }
    }

    // Anterior adverbial participle: "having" + past participle.
    if (CParseTree* head = R::Head(group); R::HasCategory(head, ID_IMSU_ADV)) {
        RemoveReadings(head, ID_IMSU_ADV, ID_REFL, ID_F_REFL_Y);
        if (const int base = GetUntranslatedBase(head->GetLexemeId())) {
            R::Insert(head->GetParent(), R::NewWord("having", ID_AUX, ID_MOD), 0);
            R::TranslateThroughBase(*this, head, ID_F_PPART_FORM, base);
        }
    }

    // "będzie" alone: "will be".
    if (CParseTree* pred = FreshPred(group); R::Is(pred, CP1250("I-PV-będzie"))) {
        const int count = CountLiveChildren(group);
        if (count == 1 || (count == 2 && group->FindChild(ID_NEG_ADV, ID_MOD))) {
            pred = R::Become(*this, pred, "I-EAUX_be");
            if (pred) pred->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            R::Insert(group, R::NewWord("will", ID_MODAL, ID_MOD), 0);
        }
    }

    // A verbal noun the dictionary lacks: the gerund of its verb.
    if (CParseTree* pred = FreshPred(group); R::HasCategory(pred, ID_ODS_NOUN) && IsUntranslated(pred)) {
        DeriveLexeme(pred, 7, false);
        pred->SetMorphValue(ID_VB_FORM, kGerundForm);
    }

    // Conditional without an auxiliary: "would" + infinitive.
    if (group->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y) && !group->FindChild(ID_MODAL, ID_MOD) &&
        !group->FindChild(ID_AUX, ID_MOD)) {
        R::Insert(group, R::NewWord("would", ID_MODAL, ID_MOD), 0);
        SetAttributeDown(FreshPred(group), ID_VB_FORM, ID_F_INF_FORM);
    }

    return TransferChildren(group);
}
