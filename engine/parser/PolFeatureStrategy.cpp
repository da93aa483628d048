// CPolFeatureStrategy: the Polish phrase rules and agreement filters.
#include "PolFeatureStrategy.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "FeatureStrategyForms.h"

using namespace FeatureForms;

namespace {

// Gives a phrase node its morphological forms from its children, once the children are in place.
// PropagateFeatures picks one rule by the node's category; a rule that returns false leaves the
// work to CopyPredForms, which takes the PRED child's forms. The rules also change the children:
// the filters delete child forms that do not agree, and the reflexive rule switches a child's
// current reading, so such steps run before the copying. A node's forms are alternatives, and 0
// stands for a value that is not given. The constant below is the mark ValueOf strips from a
// stored value.
constexpr int kLockBit = 0x400000;

bool IsA(CParseTree* node, int category) { return node && node->GetSyntForm() && node->IsCategoryA(category); }
bool IsExactly(CParseTree* node, int category) {
    return node && node->GetSyntForm() && node->GetCategory() == category;
}
// 0 stands for a missing node or reading, so a comparison with a real lexeme id then fails without
// a separate null test.
int LexemeOf(CParseTree* node) { return node && node->GetSyntForm() ? node->GetLexemeId() : 0; }
bool Carries(CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }
bool IsLexeme(CParseTree* node, const char* ident) {
    return node && node->GetSyntForm() && node->GetLexemeId() == GetCategoryId(ident);
}

// The key's value in the first form of the current reading, lock cleared;
// 0 without a form (nothing is created).
int ValueOf(CParseTree* node, int key) {
    const Forms* forms = Of(node);
    if (!forms || forms->empty() || !forms->front()) return 0;
    return forms->front()->GetValue(key) & ~kLockBit;
}

// Both nodes must exist and be children of the same parent; otherwise the indexes say nothing
// about word order.
bool Before(CParseTree* a, CParseTree* b) { return a->GetIndexInParent() < b->GetIndexInParent(); }

// The node pairs whose head chains the agreement filters descend.
bool IsFilterPair(CParseTree* node, CParseTree* child) {
    // The pairs are directed, parent first: a noun leads down to a determiner, but a determiner
    // does not lead down to a noun. A PRED child outside these pairs ends the descent.
    static const int kPairs[][2] = {{ID_NOUN, ID_NOUN}, {ID_NOUN, ID_DET}, {ID_ADJ, ID_ADJ}, {ID_ADV, ID_ADV},
                                    {ID_VERB, ID_VERB}};
    if (!node || !child) return false;
    for (const auto& pair : kPairs)
        if (IsA(node, pair[0]) && IsA(child, pair[1])) return true;
    return false;
}

// Called for two values that differ and are both given. The order of the arguments matters: the
// first test looks both ways, the other two look at e only. With e = ID_POL_F_NMOS and g =
// ID_POL_F_MZYW the answer is true; with the two exchanged it is false.
bool GendersAgree(int e, int g) {
    auto masculine = [](int v) { return v == ID_POL_F_MOS || v == ID_POL_F_MZYW || v == ID_POL_F_MNZYW; };
    if ((e == ID_F_MASC && masculine(g)) || (g == ID_F_MASC && masculine(e))) return true;
    if (e == ID_POL_F_MOS && g != ID_POL_F_NMOS) return true;
    if (e == ID_POL_F_NMOS && g != ID_POL_F_MOS) return true;
    return false;
}

// a is a form of the first node of the filter (its gender is e).
bool FormsAgree(const CMorphForm* a, const CMorphForm* b, const int* keys) {
    for (const int* key = keys; *key; ++key) {
        int e = a->GetValue(*key);
        int g = b->GetValue(*key);
        // A value missing on either side agrees with anything, so a form with no gender passes the
        // gender key. Only two given, different values can fail.
        if (e == g || e == 0 || g == 0) continue;
        if (*key == ID_GENDER && GendersAgree(e, g)) continue;
        return false;
    }
    return true;
}

// The fallback for every rule that declines. Without a PRED child the node keeps the forms it has.
void CopyPredForms(CParseTree* node) {
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (pred) CopyInto(pred, *Of(node));
}

// Builds one form for each head form that shares its case with a form of the other noun. Head
// forms in nominative and accusative against nominative and genitive leave a single nominative
// form. Copying the head's form keeps its remaining attributes; gender, person and number are then
// set for the pair.
void PolCoordinateNouns(CParseTree* node, CParseTree* head, CParseTree* other) {
    Forms& out = *Of(node);
    Forms result;
    for (const CMorphForm* h : OfOrEmpty(head)) {
        if (!h) continue;
        const CMorphForm* match = nullptr;
        for (const CMorphForm* q : OfOrEmpty(other)) {
            // The first form with the case is enough. Two forms that both lack a case match as
            // well, since 0 equals 0.
            if (q && q->GetValue(ID_CASE) == h->GetValue(ID_CASE)) {
                match = q;
                break;
            }
        }
        if (!match) continue;
        CMorphForm* form = new CMorphForm(*h);
        // One masculine personal member makes the whole group masculine personal; any other mix,
        // such as feminine with neuter, becomes ID_F_NEUT.
        bool personal = h->GetValue(ID_GENDER) == ID_POL_F_MOS || match->GetValue(ID_GENDER) == ID_POL_F_MOS;
        form->SetValue(ID_GENDER, personal ? ID_POL_F_MOS : ID_F_NEUT);
        auto either = [&](int person) { return h->GetValue(ID_PERSON) == person || match->GetValue(ID_PERSON) == person; };
        // The lowest person wins, as in "ty i on" (second and third person), which gives the
        // second; the third person is what remains when neither noun has the first or second.
        form->SetValue(ID_PERSON, either(ID_F_FIRST_P) ? ID_F_FIRST_P
                                  : either(ID_F_SECOND_P) ? ID_F_SECOND_P
                                                          : ID_F_THIRD_P);
        form->SetValue(ID_NUMBER, ID_F_PLURAL);
        result.push_back(form);
    }
    // With no common case there is nothing to coordinate, and the head's forms stand for the
    // phrase.
    if (result.empty())
        CopyInto(head, out);
    else {
        // The old forms are destroyed before the vector is overwritten, since their pointers would
        // be lost; the new forms then belong to the node.
        DeleteElements(out);
        out = result;
    }
}

// Handles a group with "się". The verb is the PRED child when the modifier is the particle,
// otherwise the modifier itself.
void PolReflexiveForms(CParseTree* node, CParseTree* mod, CParseTree* pred) {
    CParseTree* x = IsA(mod, ID_PART) ? pred : mod;
    // Makes the first reflexive reading of the verb current. This has to come before the copying
    // below, which should see that reading's forms and lexeme. Without a reflexive reading the
    // current one stays.
    for (CSyntForm* reading : x->GetSyntForms()) {
        if (reading && reading->HasMorphValue(ID_REFL, ID_F_REFL_Y)) {
            x->SetSyntForm(reading);
            break;
        }
    }
    Forms& out = *Of(node);
    CopyInto(x, out);
    node->SetLexemeId(LexemeOf(x));
    // The verb is still not reflexive although "się" stands with it: that is the impersonal use
    // ("mówi się"), so the forms are marked as the impersonal form with the reflexive subtype.
    if (!out.empty() && out.front() && out.front()->GetValue(ID_REFL) == ID_F_REFL_N) {
        SetAll(out, ID_VB_FORM, ID_F_NNP_FORM);
        SetAll(out, ID_POL_NNP_TYPE, ID_POL_F_REFL_NNP);
    }
}

// For an auxiliary with a verb. The node takes the verb's forms, but an infinitive lends no finite
// form, so the verb form then comes from the auxiliary's first form, or is 0 if it has none.
void PropagateCompoundVerbFeatures(CParseTree* node, CParseTree* mod, CParseTree* pred) {
    Forms& out = *Of(node);
    CopyInto(pred, out);
    if (AnyHas(OfOrEmpty(pred), ID_VB_FORM, ID_F_INF_FORM)) {
        const Forms& modForms = OfOrEmpty(mod);
        SetAll(out, ID_VB_FORM, modForms.empty() || !modForms.front() ? 0 : modForms.front()->GetValue(ID_VB_FORM));
    }
    // This changes the auxiliary child, not the node: one form without gender is enough for all
    // its forms to take the gender of the verb's first form, including those that already had one.
    if (Forms* own = Of(mod)) {
        bool withoutGender = false;
        for (const CMorphForm* form : *own) withoutGender = withoutGender || (form && form->GetValue(ID_GENDER) == 0);
        if (withoutGender) {
            const Forms& predForms = OfOrEmpty(pred);
            int gender = predForms.empty() || !predForms.front() ? 0 : predForms.front()->GetValue(ID_GENDER);
            SetAll(*own, ID_GENDER, gender);
        }
    }
}

// Looks through all the verb's forms first and then sets one mode for the whole node: infinitive
// before imperative before the base mode. One infinitive form among several therefore makes each
// form of the node ID_F_INF, which IsModalWithInfinitive later looks for.
void PolVerbHeadForms(CParseTree* node, CParseTree* pred) {
    Forms& out = *Of(node);
    CopyInto(pred, out);
    bool presentPerfective = false;
    bool imperative = false;
    bool infinitive = false;
    for (const CMorphForm* form : OfOrEmpty(pred)) {
        if (!form) continue;
        // Present tense and perfective aspect must meet in the same form. In Polish such a form
        // speaks of the future ("zrobię"), so the node's tense becomes future.
        presentPerfective = presentPerfective ||
                            (form->GetValue(ID_TENSE) == ID_F_PRESENT && form->GetValue(ID_PERFECT) == ID_F_PERFECT_Y);
        imperative = imperative || form->GetValue(ID_VB_FORM) == ID_F_IMP_FORM;
        infinitive = infinitive || form->GetValue(ID_VB_FORM) == ID_F_INF_FORM;
    }
    SetAll(out, ID_MODE, infinitive ? ID_F_INF : imperative ? ID_F_IMP : ID_F_BASE_MD);
    if (presentPerfective) SetAll(out, ID_TENSE, ID_F_FUTURE);
}

// m is a modal whose infinitive is x.
bool IsModalWithInfinitive(CParseTree* m, CParseTree* x) {
    if (!IsA(m, ID_MODAL) || !x) return false;
    // A phrase shows its infinitive by the mode PolVerbHeadForms set, a bare verb by its verb
    // form. Only the first form is asked.
    return (IsA(x, ID_TVP) && ValueOf(x, ID_MODE) == ID_F_INF) || ValueOf(x, ID_VB_FORM) == ID_F_INF_FORM;
}

}  // namespace

// The cases are tried from special to general, and the first that applies decides. The filters run
// first and keep their effect even when the function returns false, so the fallback copies a head
// already narrowed by its adjective and determiner.
bool PolPropagateNP(CParseTree* node) {
    static const int kAgreementKeys[] = {ID_NUMBER, ID_CASE, ID_GENDER, 0};
    CParseTree* head = node->FindChildByRole(ID_PRED);
    CParseTree* det = node->FindChildByRole(ID_DETERM);
    CParseTree* adj = node->FindChild(ID_ADJ, ID_MOD);
    CParseTree* conjunct = node->FindChildByRole(ID_CONJUNCT);
    CParseTree* compl_ = node->FindChildByRole(ID_COMPL);
    Forms& out = *Of(node);
    if (head && adj) PolFilterAgreeingForms(head, adj, kAgreementKeys);
    // A question determiner is left out of the filter, so it does not narrow the head's forms.
    if (head && det && IsA(det, ID_DET) && !Carries(det, ID_WH, ID_F_WH_Y))
        PolFilterAgreeingForms(head, det, kAgreementKeys);
    // "Marta Suplicy": a name of two words whose head the lexicon does not
    // know takes the case, number and gender of the name before it.
    if (CParseTree* first = node->FindChild(ID_PN, ID_MOD);
        first && head && IsA(head, ID_PN) && ValueOf(head, ID_CASE) == 0 && ValueOf(first, ID_CASE) != 0) {
        CopyInto(first, out);
        return true;
    }
    if (IsA(head, ID_DP)) {
        CopyInto(head, out);
        // Only the first form gets the third person; the others keep what they had.
        if (!out.empty() && out.front()) out.front()->SetValue(ID_PERSON, ID_F_THIRD_P);
        return true;
    }
    // Here the determiner, not the head, supplies case, number and gender; the head, which must
    // carry the ID_REF property, supplies just the person.
    if (det && head && (IsLexeme(det, "I-PDETP-jaki") || IsLexeme(det, CP1250("I-PDETP-który"))) &&
        head->FindProperty(ID_REF)) {
        CopyInto(det, out);
        SetAll(out, ID_PERSON, ValueOf(head, ID_PERSON));
        return true;
    }
    // The order head, conjunction, second noun is required; other arrangements go on to the tests
    // below.
    if (conjunct && compl_ && head && Before(head, conjunct) && Before(conjunct, compl_) && IsA(head, ID_NOUN) &&
        IsA(compl_, ID_NOUN)) {
        PolCoordinateNouns(node, head, compl_);
        return true;
    }
    if (head && ((IsA(head, ID_PRON) && ValueOf(head, ID_NEG) == ID_F_NEG_Y) || ValueOf(det, ID_NEG) == ID_F_NEG_Y)) {
        CopyInto(head, out);
        SetAll(out, ID_NEG, ID_F_NEG_Y);
        return true;
    }
    // An ordinary head needs no more than the copy the caller makes. Below this point there is no
    // head: forms the node already has are kept, and an empty node gets one third-person form.
    if (head) return false;
    if (!out.empty()) return false;
    CMorphForm* form = new CMorphForm;
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    out.push_back(form);
    return true;
}

bool PolPropagateSNT(CParseTree* node) {
    std::vector<CParseTree*>& children = node->GetChildren();
    // A closing question mark must get its role before the children are looked up by role, because
    // the question tests below find it as the ID_DUMMY child.
    if (!children.empty() && children.back() && LexemeOf(children.back()) == ID_QUESTION)
        children.back()->SetSyntRole(ID_DUMMY);
    CParseTree* compl_ = node->FindChildByRole(ID_COMPL);
    CParseTree* mod = node->FindChildByRole(ID_MOD);
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    CParseTree* same = node->FindChildByRole(ID_SAME);
    CParseTree* dummy = node->FindChildByRole(ID_DUMMY);
    CParseTree* subject = node->FindChildByRole(ID_SUBJ);
    Forms& out = *Of(node);
    if (compl_ && pred && Before(compl_, pred)) {
        if ((IsA(pred, ID_SNT) && IsA(compl_, ID_NOUN)) ||
            (IsA(compl_, ID_PP) && IsA(pred, ID_SNT) && ValueOf(pred, ID_WH) == ID_F_WH_Y)) {
            CopyInto(pred, out);
            const Forms& complForms = OfOrEmpty(compl_);
            // The question value comes from the last form of the fronted complement and replaces
            // the one copied from the clause.
            if (!complForms.empty() && complForms.back()) SetAll(out, ID_WH, complForms.back()->GetValue(ID_WH));
            return true;
        }
        int mode = ValueOf(pred, ID_MODE);
        if (IsA(compl_, ID_POL_CONJ_POD) && IsA(pred, ID_SNT) && (mode == ID_F_BASE_MD || mode == ID_F_IND)) {
            CopyInto(pred, out);
            // The first form of the conjunction that names a conjunction type decides the clause's
            // ID_CMP; without one, ID_POL_F_CONJT_PO is used.
            int cmp = 0;
            for (const CMorphForm* form : OfOrEmpty(compl_)) {
                if (form && form->GetValue(ID_CONJT)) {
                    cmp = form->GetValue(ID_CONJT);
                    break;
                }
            }
            SetAll(out, ID_CMP, cmp ? cmp : ID_POL_F_CONJT_PO);
            return true;
        }
    }
    // The exact category is asked for, so a clause of a subcategory of ID_SNT does not enter here.
    if (mod && pred && IsExactly(pred, ID_SNT) &&
        (Carries(pred, ID_MODE, ID_F_BASE_MD) || Carries(pred, ID_MODE, ID_F_IND))) {
        if (IsExactly(mod, ID_POL_PART_PYT)) {
            CopyInto(pred, out);
            SetAll(out, ID_CMP, ID_POL_F_CZY_CMP);
            SetAll(out, ID_MODE, ID_F_INDQ);
            return true;
        }
        if (IsExactly(mod, ID_ADV0) && Carries(mod, ID_WH, ID_F_WH_Y) && dummy && LexemeOf(dummy) == ID_QUESTION) {
            CopyInto(pred, out);
            SetAll(out, ID_MODE, ID_F_INDQ);
            return true;
        }
    }
    if (IsA(dummy, ID_TER_DELIM) && LexemeOf(dummy) == ID_QUESTION &&
        ((IsA(same, ID_SNT) && Before(same, dummy)) || (IsA(pred, ID_SNT) && Before(pred, dummy)) ||
         (IsA(node, ID_SNT) && children.back() == dummy))) {
        // The ID_SAME child is preferred to PRED as source. With neither, the node keeps its
        // forms, and the result is still true.
        if (CParseTree* source = same ? same : pred) {
            CopyInto(source, out);
            SetAll(out, ID_MODE, ID_F_INDQ);
        }
        return true;
    }
    if (IsA(pred, ID_VP)) {
        // The node's own gender has to be read before the copying below replaces the forms. The
        // subject's gender is used only when the node had none, and a subject without gender (0)
        // leaves the copied values alone.
        int gender = subject && ValueOf(node, ID_GENDER) == 0 ? ValueOf(subject, ID_GENDER) : 0;
        CopyInto(pred, out);
        ReplaceAll(out, ID_MODE, ID_F_BASE_MD, ID_F_IND);
        if (gender) SetAll(out, ID_GENDER, gender);
        return true;
    }
    return false;
}

// The tests overlap, so their order decides: "się" first, then adverbs and modals, then the
// passive, the future and the other auxiliaries, and last a plain verb head. A modifier before
// PRED that fits none of the inner tests goes on to the ones further down.
bool PolPropagateTVP(CParseTree* node) {
    CParseTree* mod = node->FindChildByRole(ID_MOD);
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    Forms& out = *Of(node);
    if (mod && pred) {
        if (IsLexeme(mod, CP1250("I-PPART-się"))) {
            PolReflexiveForms(node, mod, pred);
            return true;
        }
        if (Before(mod, pred)) {
            if (IsA(mod, ID_ADV) && (IsA(pred, ID_TVP) || IsA(pred, ID_VERB))) {
                CopyInto(pred, out);
                if (IsA(mod, ID_NEG_ADV)) SetAll(out, ID_NEG, ID_F_NEG_Y);
                return true;
            }
            // Either the modifier or PRED may be the modal. Both ways the infinitive's forms are
            // taken, and the mode is reset to the base mode so that the phrase no longer passes
            // for an infinitive.
            if (IsModalWithInfinitive(mod, pred)) {
                CopyInto(pred, out);
                SetAll(out, ID_MODE, ID_F_BASE_MD);
                return true;
            }
            if (IsModalWithInfinitive(pred, mod)) {
                CopyInto(mod, out);
                SetAll(out, ID_MODE, ID_F_BASE_MD);
                return true;
            }
        } else if ((IsA(pred, ID_TVP) || IsA(pred, ID_VERB)) && IsA(mod, ID_ADV)) {
            CopyInto(pred, out);
            if (IsA(mod, ID_NEG_ADV)) SetAll(out, ID_NEG, ID_F_NEG_Y);
            return true;
        }
        // The passive ("został napisany"): person, number and tense come from the auxiliary,
        // gender and aspect from the participle. Both are set on all the copied forms, as 0 if the
        // participle lacks them.
        if ((IsLexeme(mod, CP1250("I-PV-być")) || IsLexeme(mod, CP1250("I-PV-zostać"))) && IsA(pred, ID_IMS_ADJ)) {
            int gender = ValueOf(pred, ID_GENDER);
            int perfect = ValueOf(pred, ID_PERFECT);
            CopyInto(mod, out);
            SetAll(out, ID_MODE, ID_F_BASE_MD);
            SetAll(out, ID_GENDER, gender);
            SetAll(out, ID_PERFECT, perfect);
            return true;
        }
        // The compound future ("będę pisał", "będę pisać"). It stands before the general auxiliary
        // case, which would take the forms of the main verb instead.
        if (IsA(mod, ID_VERB) && IsLexeme(mod, CP1250("I-PV-będę")) &&
            ((IsA(pred, ID_VERB) && ValueOf(pred, ID_TENSE) == ID_F_PAST) ||
             ValueOf(pred, ID_VB_FORM) == ID_F_INF_FORM || IsA(pred, ID_IMSB_ADJ))) {
            CopyInto(mod, out);
            SetAll(out, ID_MODE, ID_F_BASE_MD);
            SetAll(out, ID_TENSE, ID_F_FUTURE);
            return true;
        }
        if (IsA(mod, ID_AUX) && IsA(pred, ID_VERB)) {
            if (IsLexeme(mod, CP1250("I-PV-byś"))) {
                // The narrowing must come before the copying, so that the node receives only the
                // forms of the auxiliary that fit the verb's gender, as far as there are any.
                PolKeepFormsWithValue(mod, ID_GENDER, ValueOf(pred, ID_GENDER));
                CopyInto(mod, out);
                if (Carries(pred, ID_NEG, ID_F_NEG_Y)) SetAll(out, ID_NEG, ID_F_NEG_Y);
            } else {
                PropagateCompoundVerbFeatures(node, mod, pred);
            }
            return true;
        }
    }
    if (IsA(pred, ID_VERB)) {
        PolVerbHeadForms(node, pred);
        return true;
    }
    return false;
}

// For a verb phrase headed by a verbal noun or participle. Each form of the head gives a new form
// with gender, number, person and aspect only; its case is not carried over. The new forms are
// added after those the node already has.
bool PolPropagateVP(CParseTree* node) {
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (!(IsA(pred, ID_ODS_NOUN) || IsA(pred, ID_IMSC_ADJ) || IsA(pred, ID_IMSB_ADJ))) return false;
    Forms& out = *Of(node);
    int mode = IsA(pred, ID_IMS_ADJ) ? ID_F_PPART : ID_F_GER;
    Forms result;
    for (const CMorphForm* p : OfOrEmpty(pred)) {
        if (!p) continue;
        CMorphForm* form = new CMorphForm;
        for (int key : {ID_GENDER, ID_NUMBER, ID_PERSON, ID_PERFECT}) form->SetValue(key, p->GetValue(key));
        form->SetValue(ID_TENSE, ID_F_PRESENT);
        form->SetValue(ID_VB_FORM, ID_F_NNP_FORM);
        form->SetValue(ID_MODE, mode);
        result.push_back(form);
    }
    out.insert(out.end(), result.begin(), result.end());
    return true;
}

// A verb phrase of a modal or auxiliary and the infinitive phrase it governs
// ("mogę iść", "będziemy pracować") agrees as its finite word does.
bool PolPropagateVerbChain(CParseTree* node) {
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (!IsA(pred, ID_VP)) return false;
    CParseTree* finite = nullptr;
    // The loop does not stop at a match, so with several modals or auxiliaries the last one
    // supplies the forms.
    for (CParseTree* child : node->GetChildren())
        if (child && child != pred && child->HasSyntRole(ID_MOD) && (IsA(child, ID_MODAL) || IsA(child, ID_AUX)))
            finite = child;
    if (!finite) return false;
    CopyInto(finite, *Of(node));
    return true;
}

bool PolPropagatePP(CParseTree* node) {
    CParseTree* mod = node->FindChildByRole(ID_MOD);
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (!IsA(pred, ID_PREP) || !IsA(mod, ID_NP)) return false;
    Forms& out = *Of(node);
    CopyInto(pred, out);
    // SetAll can only write to forms that exist; a preposition without forms gets an empty one to
    // hold the question value of its noun phrase.
    if (out.empty()) out.push_back(new CMorphForm);
    SetAll(out, ID_WH, ValueOf(mod, ID_WH));
    return true;
}

void CPolFeatureStrategy::PropagateFeatures(CParseTree* node) {
    // The rules use the node's form list without testing it, so a node that has none must stop
    // here.
    if (!Of(node)) return;
    bool handled = false;
    // The first category that fits picks the rule; if that rule declines, no later category is
    // tried. Within a verb phrase the chain rule goes first, and the participle rule runs only
    // when it declines.
    if (IsA(node, ID_NP))
        handled = PolPropagateNP(node);
    else if (IsA(node, ID_SNT))
        handled = PolPropagateSNT(node);
    else if (IsA(node, ID_TVP))
        handled = PolPropagateTVP(node);
    else if (IsA(node, ID_VP))
        handled = PolPropagateVerbChain(node) || PolPropagateVP(node);
    else if (IsA(node, ID_PP))
        handled = PolPropagatePP(node);
    if (!handled) CopyPredForms(node);
}

void PolFilterAgreeingForms(CParseTree* a, CParseTree* b, const int* keys) {
    Forms* fa = Of(a);
    Forms* fb = Of(b);
    if (!fa || !fb) return;
    // The flag keeps the forms of a in the first place in both directions, because the gender
    // comparison depends on the order.
    auto agreesWithAny = [keys](const CMorphForm* form, const Forms& others, bool formIsFirst) {
        for (const CMorphForm* other : others) {
            if (!other) continue;
            if (formIsFirst ? FormsAgree(form, other, keys) : FormsAgree(other, form, keys)) return true;
        }
        return false;
    };
    // The forms of a go first, then those of b are tested against what is left. With a =
    // {nominative, genitive} and b = {genitive, dative} both end with the genitive. With no
    // agreement, or with an empty b, forms are deleted from the front and the last one of a
    // survives. The index stays put after a deletion because the next form moves into its place.
    for (size_t i = 0; i < fa->size() && fa->size() > 1;) {
        if (!(*fa)[i] || !agreesWithAny((*fa)[i], *fb, true))
            DeleteAt(*fa, i);
        else
            ++i;
    }
    for (size_t i = 0; i < fb->size() && fb->size() > 1;) {
        if (!(*fb)[i] || !agreesWithAny((*fb)[i], *fa, false))
            DeleteAt(*fb, i);
        else
            ++i;
    }
    // Both nodes are final by now, so the heads inside them are narrowed to the same choice.
    for (CParseTree* node : {a, b}) {
        CParseTree* pred = node->FindChildByRole(ID_PRED);
        if (IsFilterPair(node, pred)) PolFilterChildForms(node, pred);
    }
}

void PolFilterChildForms(CParseTree* x, CParseTree* y) {
    // Each level is measured against x itself, not against the level above it.
    const Forms* fx = Of(x);
    // Each step goes one level down a finite tree.
    for (CParseTree* node = y; node && fx;) {
        Forms* fy = Of(node);
        if (fy) {
            // There is no minimum here, unlike in the other filters: a list can become empty, and
            // it does when x has no forms.
            for (size_t i = 0; i < fy->size();) {
                const CMorphForm* candidate = (*fy)[i];
                bool fits = false;
                for (const CMorphForm* form : *fx) {
                    if (!form || !candidate) continue;
                    bool all = true;
                    for (const CMorphAttribute& attribute : form->GetAttributes()) {
                        int v = candidate->GetValue(attribute.GetKey());
                        // A value the candidate lacks passes; a given one must equal that of x
                        // exactly. The looser gender comparison does not apply: ID_POL_F_MOS does
                        // not fit ID_F_MASC here.
                        if (v != 0 && v != attribute.GetValue()) {
                            all = false;
                            break;
                        }
                    }
                    if (all) {
                        fits = true;
                        break;
                    }
                }
                if (fits)
                    ++i;
                else
                    DeleteAt(*fy, i);
            }
        }
        CParseTree* pred = node->FindChildByRole(ID_PRED);
        node = IsFilterPair(node, pred) ? pred : nullptr;
    }
}

void PolKeepFormsWithValue(CParseTree* node, int key, int value) {
    for (CParseTree* current = node; current;) {
        if (Forms* forms = Of(current)) {
            // The last remaining form stays whatever its value. Of three forms with none matching,
            // the first two go and the third is kept; each level down the chain is treated
            // separately.
            for (size_t i = 0; i < forms->size() && forms->size() > 1;) {
                if (!(*forms)[i] || (*forms)[i]->GetValue(key) != value)
                    DeleteAt(*forms, i);
                else
                    ++i;
            }
        }
        CParseTree* pred = current->FindChildByRole(ID_PRED);
        current = IsFilterPair(current, pred) ? pred : nullptr;
    }
}
