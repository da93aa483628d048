// CEngFeatureStrategy: the English phrase rules, the form builders and the
// attachment and filtering of valency frames.
#include "EngFeatureStrategy.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngLanguageModule.h"
#include "FeatureStrategyForms.h"
#include "LanguageDirection.h"
#include "ParseState.h"
#include "Property.h"
#include "ReqPattern.h"
#include "UnPackDb.h"

#include <typeinfo>

using namespace FeatureForms;

namespace {

// Builds the morphological forms of English phrases and keeps the valency frames of verbs in step
// with the parse. A shift attaches frames to a leaf; a reduction computes the node's forms from
// its PRED child and the siblings, one routine for each kind of phrase, and then filters the
// frames of that child against the row; an adjunction filters them again. The Propagate routines
// append to the form list of the node, and some also rewrite the forms stored on children. The
// static builders combine two form lists and add new forms to a third.
constexpr int kEnglish = 0x20000000;

bool IsA(CParseTree* node, int category) { return node && node->GetSyntForm() && node->IsCategoryA(category); }
// Compares the ids directly, so a subcategory that IsA accepts fails here. Both tests are false
// for a node without a current reading.
bool IsExactly(CParseTree* node, int category) {
    return node && node->GetSyntForm() && node->GetCategory() == category;
}
int LexemeOf(CParseTree* node) { return node && node->GetSyntForm() ? node->GetLexemeId() : 0; }
bool HasRole(CParseTree* node, int role) { return node && node->HasSyntRole(role); }
bool Carries(CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }

// The index found for ID_PRED is the h passed to the Propagate routines. They use children[h]
// without a check, so -1 has to be caught before they are called.
int FirstRoleIndex(const std::vector<CParseTree*>& children, int role) {
    for (size_t i = 0; i < children.size(); ++i)
        if (HasRole(children[i], role)) return static_cast<int>(i);
    return -1;
}

// The caller owns the new form and has to put it into a list that is released later.
CMorphForm* Copy(const CMorphForm* form) { return new CMorphForm(*form); }

// CMP of a complementiser by its lexeme; 0 for any other.
int ComplementiserValue(int lexeme) {
    switch (lexeme) {
    case LEX_ENG_THAT: return ID_F_THAT_CMP;
    case LEX_ENG_IF: return ID_F_IF_CMP;
    case LEX_ENG_WHETHER: return ID_F_WHETHER_CMP;
    case LEX_ENG_FOR: return ID_F_FOR_CMP;
    default: return 0;
    }
}

// The first form whose VB-FORM is the value, null when none.
const CMorphForm* FirstWithForm(const Forms& forms, int vbForm) {
    for (const CMorphForm* form : forms)
        if (form && form->GetValue(ID_VB_FORM) == vbForm) return form;
    return nullptr;
}

// A perfect infinitive under a modal refers to the past, as in "may have left", so the tense
// becomes ID_F_PAST in place of the auxiliary's own. Other infinitives keep the tense the
// auxiliary gives.
void CombineModal(const Forms& aux, const CMorphForm* v, Forms& out) {
    if (v->GetValue(ID_PERFECT) == ID_F_PERFECT_Y)
        CEngFeatureStrategy::CombineVerbForms(aux, v, ID_TENSE, ID_F_PAST, out);
    else
        CEngFeatureStrategy::CombineVerbForms(aux, v, 0, 0, out);
}

void CombineAuxiliaryForms(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    const Forms& verb = OfOrEmpty(head);
    // The auxiliary, modal or "to" that governs the head; an adverb or a
    // question word before it ("how to open", "also will") changes nothing.
    CParseTree* mod = nullptr;
    for (int i = 0; i < h && !mod; ++i)
        if (HasRole(children[i], ID_MOD) && (IsA(children[i], ID_AUX) || IsA(children[i], ID_MODAL)))
            mod = children[i];
    // Only without an auxiliary or modal before the head does the first MOD of another category
    // count. This is how a lone "not" gets to its own branch below.
    for (int i = 0; i < h && !mod; ++i)
        if (HasRole(children[i], ID_MOD)) mod = children[i];
    if (!mod) {
        CopyInto(head, out);
        // With no MOD before the head, only the first MOD after it is examined. If that one is not
        // ID_NEG_ADV, a later negation is not seen.
        for (size_t i = h + 1; i < children.size(); ++i) {
            if (HasRole(children[i], ID_MOD)) {
                if (IsExactly(children[i], ID_NEG_ADV)) SetAll(out, ID_NEG, ID_F_NEG_Y);
                break;
            }
        }
        return;
    }
    const Forms& aux = OfOrEmpty(mod);
    int lexeme = LexemeOf(mod);
    if (lexeme == LEX_ENG_BE) {
        // The order of these tests decides when the verb has several forms: a participle gives the
        // passive ("is opened"), then a gerund the progressive ("is opening"), and only then does
        // a bare infinitive take the auxiliary's values with no mark added.
        if (const CMorphForm* v = FirstWithForm(verb, ID_F_PPART_FORM))
            CEngFeatureStrategy::CombineVerbForms(aux, v, ID_PASSIVE, ID_F_PASSIVE_Y, out);
        else if (const CMorphForm* g = FirstWithForm(verb, ID_ENG_F_GER_FORM))
            CEngFeatureStrategy::CombineVerbForms(aux, g, ID_ENG_PROGRESSIVE, ID_ENG_F_PROGRESSIVE_Y, out);
        else if (const CMorphForm* f = FirstWithForm(verb, ID_F_INF_FORM))
            CEngFeatureStrategy::CombineVerbForms(aux, f, 0, 0, out);
    } else if (lexeme == LEX_ENG_HAVE) {
        // Goes through the forms in list order, so whichever of the participle and the
        // to-infinitive comes first decides. "have gone" becomes perfect, while "have to go" is
        // combined as under a modal.
        for (const CMorphForm* v : verb) {
            if (!v) continue;
            int vbForm = v->GetValue(ID_VB_FORM);
            if (vbForm == ID_F_PPART_FORM) {
                CEngFeatureStrategy::CombineVerbForms(aux, v, ID_PERFECT, ID_F_PERFECT_Y, out);
                break;
            }
            if (vbForm == ID_ENG_F_TO_INF_FORM) {
                CombineModal(aux, v, out);
                break;
            }
        }
    } else if (lexeme == LEX_ENG_DO) {
        if (const CMorphForm* v = FirstWithForm(verb, ID_F_INF_FORM))
            CEngFeatureStrategy::CombineVerbForms(aux, v, 0, 0, out);
    } else if (IsExactly(mod, ID_NEG_ADV)) {
        CopyInto(head, out);
        SetAll(out, ID_NEG, ID_F_NEG_Y);
    } else if (IsA(mod, ID_MODAL)) {
        if (const CMorphForm* v = FirstWithForm(verb, ID_F_INF_FORM)) {
            if (lexeme == LEX_ENG_PLAIN_MODAL)
                CEngFeatureStrategy::CombineVerbForms(aux, v, 0, 0, out);
            else
                CombineModal(aux, v, out);
        }
    } else if (IsA(mod, ID_AUX) && Carries(mod, ID_TENSE, ID_F_FUTURE)) {
        // The future auxiliary (will, shall) read as AUX gives its tense,
        // person and number to the infinitive it governs.
        if (const CMorphForm* v = FirstWithForm(verb, ID_F_INF_FORM)) {
            // This list only borrows the auxiliary's forms, hence the const_cast. It must not be
            // passed to DeleteElements, because the forms still belong to the auxiliary.
            Forms future;
            for (const CMorphForm* a : aux)
                if (a && a->GetValue(ID_TENSE) == ID_F_FUTURE) future.push_back(const_cast<CMorphForm*>(a));
            CEngFeatureStrategy::CombineVerbForms(future, v, 0, 0, out);
        }
    } else if (lexeme == LEX_ENG_TO) {
        for (const CMorphForm* v : verb) {
            if (!v || v->GetValue(ID_VB_FORM) != ID_F_INF_FORM) continue;
            // The new VB-FORM is the one the branch for "have" looks for, so "to go" built here
            // can later stand under "have".
            CMorphForm* copy = Copy(v);
            copy->SetValue(ID_MODE, ID_F_INF);
            copy->SetValue(ID_VB_FORM, ID_ENG_F_TO_INF_FORM);
            out.push_back(copy);
        }
    }
    // When the head lacks the form its auxiliary governs, nothing has been added yet. The head's
    // own forms are then copied so that the phrase is not left without forms.
    if (out.empty()) CopyInto(head, out);
    // "not" between the auxiliary and its verb phrase negates the whole.
    for (int i = 0; i < h; ++i)
        if (HasRole(children[i], ID_MOD) && IsExactly(children[i], ID_NEG_ADV)) SetAll(out, ID_NEG, ID_F_NEG_Y);
}

void PropagateVP(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    if (IsA(head, ID_VERB)) {
        CombineAuxiliaryForms(children, h, out);
        // A verb phrase that no auxiliary made perfect, progressive or passive
        // is none of them; the auxiliaries above it turn one of these on.
        for (CMorphForm* form : out) {
            if (!form) continue;
            if (!form->GetValue(ID_PERFECT)) form->SetValue(ID_PERFECT, ID_F_PERFECT_N);
            if (!form->GetValue(ID_ENG_PROGRESSIVE)) form->SetValue(ID_ENG_PROGRESSIVE, ID_ENG_F_PROGRESSIVE_N);
            if (!form->GetValue(ID_PASSIVE)) form->SetValue(ID_PASSIVE, ID_F_PASSIVE_N);
        }
    } else if (IsExactly(head, ID_NP) || IsExactly(head, ID_ADJP) || IsExactly(head, ID_PP)) {
        // These heads have no verb form to pass on, so a base form with mode ID_F_PREP is made up
        // for them. CombineSubjectVerb recognises that mode and does not turn it into the
        // indicative. Person and number stay unset and agree with any subject.
        CMorphForm* form = new CMorphForm;
        form->SetValue(ID_VB_FORM, ID_F_BASE_FORM);
        form->SetValue(ID_MODE, ID_F_PREP);
        out.push_back(form);
    } else {
        CopyInto(head, out);
    }
}

// The lexeme of the verb at the bottom of the head's verb chain.
int VerbChainLexeme(CParseTree* node) {
    while (node && !node->IsLeaf()) {
        CParseTree* first = node->GetChildren().front();
        CParseTree* next = IsA(first, ID_VERB) ? first : node->FindChildByRole(ID_PRED);
        // Stops at the last node reached, so a chain that breaks off yields that node's lexeme.
        // HeadVerbLexeme in the feature code gives 0 in the same case.
        if (!next) break;
        node = next;
    }
    return LexemeOf(node);
}

void PropagateVerbClause(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    const Forms& verb = OfOrEmpty(head);
    int lexeme = VerbChainLexeme(head);
    CParseTree* compl_ = nullptr;
    bool subjectFound = false;
    bool questionSubject = false;
    // Searches from the left for the subject and stops at the first one found. A COMPL met before
    // it is remembered for the end of the routine; if there are several, the last one counts.
    for (int i = 0; i < h && !subjectFound; ++i) {
        CParseTree* child = children[i];
        if (HasRole(child, ID_COMPL)) {
            compl_ = child;
            continue;
        }
        // A quantity with its "of" phrase read as an adjective phrase is a
        // subject too ("Most of the guests have left").
        if ((IsA(child, ID_NOUN) || IsExactly(child, ID_ADJP)) && HasRole(child, ID_SUBJ)) {
            CEngFeatureStrategy::CombineSubjectVerb(OfOrEmpty(child), verb, lexeme, out);
            subjectFound = true;
            // A question word as the subject ("Who came?"); a relative
            // pronoun is no question.
            if (Carries(child, ID_WH, ID_F_WH_Y) && !IsA(child, ID_REL_PRON) &&
                !IsA(child->FindChildByRole(ID_PRED), ID_REL_PRON))
                questionSubject = true;
        } else if (IsA(child, ID_NOUN) && HasRole(child, ID_OBJ)) {
            // An object before the verb is read as the subject of a passive. The marked copies
            // serve only as input: CombineSubjectVerb copies what it needs, so they can be deleted
            // right after the call.
            Forms passive;
            for (const CMorphForm* v : verb) {
                if (!v) continue;
                CMorphForm* copy = Copy(v);
                copy->SetValue(ID_PASSIVE, ID_F_PASSIVE_Y);
                passive.push_back(copy);
            }
            CEngFeatureStrategy::CombineSubjectVerb(OfOrEmpty(child), passive, lexeme, out);
            DeleteElements(passive);
            subjectFound = true;
        }
    }
    if (!subjectFound) {
        CParseTree* subject = nullptr;
        // Only the first SUBJ right of the head counts. When neither side has a subject, the
        // clause is read as an imperative.
        for (size_t i = h + 1; i < children.size(); ++i) {
            if (HasRole(children[i], ID_SUBJ)) {
                subject = children[i];
                break;
            }
        }
        if (subject) {
            CEngFeatureStrategy::CombineSubjectVerb(OfOrEmpty(subject), verb, lexeme, out);
            // The subject after the verb ("Are you tired?"): an inverted
            // clause, a question; not after the words reported ("The road
            // is closed, said the police").
            bool reported = false;
            for (int i = 0; i < h; ++i)
                if (children[i] && IsA(children[i], ID_SNT) && HasRole(children[i], ID_OBJ)) reported = true;
            if (!reported) {
                SetAll(out, ID_INV, ID_F_INV_Y);
                ReplaceAll(out, ID_MODE, ID_F_IND, ID_F_INDQ);
            }
        } else
            CEngFeatureStrategy::ImperativeForms(verb, out);
    }
    // Reached with an empty list when no verb form agreed with the subject or no infinitive was
    // there for an imperative. The verb's own forms are copied instead, with first and second
    // person moved to the end: persons 1, 3, 2 come out as 3, 1, 2.
    if (out.empty()) {
        Forms later;
        for (const CMorphForm* v : verb) {
            if (!v) continue;
            int person = v->GetValue(ID_PERSON);
            (person == ID_F_FIRST_P || person == ID_F_SECOND_P ? later : out).push_back(Copy(v));
        }
        out.insert(out.end(), later.begin(), later.end());
    }
    // Has to follow the combination above, because CombineSubjectVerb writes ID_F_NIL_CMP and "not
    // inverted" into the indicative forms it makes, and a complementiser or fronted verb must
    // replace those values.
    if (compl_) {
        if (IsA(compl_, ID_ENG_COMP)) {
            if (int cmp = ComplementiserValue(LexemeOf(compl_))) SetAll(out, ID_CMP, cmp);
        } else if (IsA(compl_, ID_VERB)) {
            SetAll(out, ID_INV, ID_F_INV_Y);
        }
    }
    if (questionSubject) ReplaceAll(out, ID_MODE, ID_F_IND, ID_F_INDQ);
    // A clause just formed from its verb counts as no question phrase, even with a question word
    // as subject; there only the mode shows the question. PropagateClauseOfClause sets ID_F_WH_Y
    // when a question phrase is added in front as COMPL.
    SetAll(out, ID_WH, ID_F_WH_N);
}

// A clause headed by a clause: the mode follows the complementisers,
// auxiliaries and fronted modifiers around the inner clause.
void PropagateClauseOfClause(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    bool conjunctSeen = false;
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        if (!child) continue;
        int index = static_cast<int>(i);
        // A child before the inner clause that is no question phrase first takes back the question
        // mode. This has to precede the tests below, since an auxiliary in front sets it again:
        // ID_F_INDQ goes to ID_F_IND here and back to ID_F_INDQ there.
        if (index < h && !Carries(child, ID_WH, ID_F_WH_Y)) ReplaceAll(out, ID_MODE, ID_F_INDQ, ID_F_IND);
        if (HasRole(child, ID_COMPL)) {
            if (IsA(child, ID_ENG_COMP)) {
                if (int cmp = ComplementiserValue(LexemeOf(child))) SetAll(out, ID_CMP, cmp);
            } else if (IsA(child, ID_NEG_ADV)) {
                SetAll(out, ID_NEG, ID_F_NEG_Y);
            } else if (conjunctSeen) {
                // a coordinated clause keeps its mode
            } else if (IsA(child, ID_AUX) || IsA(child, ID_MODAL)) {
                SetAll(out, ID_INV, ID_F_INV_Y);
                ReplaceAll(out, ID_MODE, ID_F_IND, ID_F_INDQ);
            } else if (Carries(child, ID_WH, ID_F_WH_Y)) {
                SetAll(out, ID_WH, ID_F_WH_Y);
            } else if (IsA(child, ID_PP) || IsA(child, ID_ADV)) {
                ReplaceAll(out, ID_MODE, ID_F_INDQ, ID_F_IND);
                if (Forms* own = Of(child)) ReplaceAll(*own, ID_MODE, ID_F_INDQ, ID_F_IND);
            }
        }
        if (HasRole(child, ID_CONJUNCT)) {
            if (LexemeOf(child) == LEX_ENG_AND) SetAll(out, ID_CONJT, ID_F_AND);
            // Affects the children after the conjunction. Their complementisers and negations are
            // still applied, but auxiliaries, question phrases and fronted modifiers in COMPL
            // position no longer change the clause.
            conjunctSeen = true;
        }
        if (HasRole(child, ID_MOD) && !Carries(child, ID_WH, ID_F_WH_Y) && !Carries(head, ID_WH, ID_F_WH_Y) &&
            (IsA(child, ID_PP) || IsA(child, ID_ADV)) && index == h - 1) {
            ReplaceAll(out, ID_MODE, ID_F_INDQ, ID_F_IND);
            // A modifier directly before the inner clause also changes the forms stored further
            // down. The walk follows the PRED children and ends at the first node that has no
            // forms or no question mode to replace.
            for (CParseTree* node = head; node; node = node->FindChildByRole(ID_PRED)) {
                Forms* forms = Of(node);
                if (!forms || !ReplaceAll(*forms, ID_MODE, ID_F_INDQ, ID_F_IND)) break;
            }
        }
    }
}

void PropagateSNT(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    // A verb as head means that the clause is being formed here from subject and verb. A clause as
    // head already has its forms, which are copied and then adjusted to what surrounds it; other
    // heads just pass their forms on.
    if (IsA(head, ID_VERB)) {
        PropagateVerbClause(children, h, out);
        return;
    }
    CopyInto(head, out);
    if (IsExactly(head, ID_SNT)) PropagateClauseOfClause(children, h, out);
}

int ConjunctionValue(int lexeme) {
    switch (lexeme) {
    case ID_COMMA: return ID_F_COMMA;
    case ID_SEMICOLON: return ID_F_SCOLON;
    case LEX_ENG_AND: return ID_F_AND;
    case LEX_ENG_OR: return ID_F_OR;
    case LEX_ENG_BUT: return ID_F_BUT;
    default: return 0;
    }
}

// A verb phrase after the head of a noun phrase modifies it as a participle
// ("a soup made from beans", "the house built in 1900"): its forms are the
// participle's, not those of the past tense the word also has.
void KeepParticipleFormsOfModifiers(const std::vector<CParseTree*>& children, int h) {
    // Only after a common noun: a name or a list before a verb is rather the
    // subject of a clause the parse did not finish.
    if (!IsA(children[h], ID_NOUN0)) return;
    for (CParseTree* child : children)
        if (HasRole(child, ID_CONJUNCT)) return;
    for (size_t i = h + 1; i < children.size(); ++i) {
        CParseTree* vp = children[i];
        if (!HasRole(vp, ID_MOD) || !IsExactly(vp, ID_VP)) continue;
        // A participle takes no direct object ("the reason led the war" is
        // a clause).
        bool object = false;
        for (CParseTree* part : vp->GetChildren()) object = object || HasRole(part, ID_OBJ);
        if (object) continue;
        Forms* forms = Of(vp);
        if (!forms || !AnyHas(*forms, ID_VB_FORM, ID_F_PPART_FORM)) continue;
        // Counts down because each deletion shifts the later entries; counting up would skip the
        // one after it. The AnyHas test above guarantees that at least one participle form
        // remains.
        for (size_t k = forms->size(); k-- > 0;)
            if (!(*forms)[k] || (*forms)[k]->GetValue(ID_VB_FORM) != ID_F_PPART_FORM) DeleteAt(*forms, k);
    }
}

void PropagateNP(const std::vector<CParseTree*>& children, int h, Forms& out) {
    // Changes the forms stored on the verb phrases after the head, not the forms of this noun
    // phrase.
    KeepParticipleFormsOfModifiers(children, h);
    CParseTree* head = children[h];
    CParseTree* det = nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        if (static_cast<int>(i) != h && HasRole(children[i], ID_DETERM)) {
            det = children[i];
            break;
        }
    }
    // Only a determiner that is-a DET merges its forms with the head. With another kind of phrase
    // in that role the head's forms are taken as if there were no determiner.
    if (!det || !IsA(det, ID_DET)) {
        if (IsA(head, ID_PN)) {
            for (const CMorphForm* form : OfOrEmpty(head)) {
                if (!form) continue;
                CMorphForm* copy = Copy(form);
                copy->SetValue(ID_PERSON, ID_F_THIRD_P);
                // Without a case the name counts as both nominative and accusative in
                // CombineSubjectVerb, so it can be the subject of a finite verb as well as of an
                // infinitive.
                copy->RemoveValue(ID_CASE);
                copy->SetValue(ID_WH, ID_F_WH_N);
                out.push_back(copy);
            }
        } else if (IsA(head, ID_PRON)) {
            CopyInto(head, out);
            // Pronouns other than the personal ones (everyone, nothing,
            // which) are of the third person.
            for (CMorphForm* form : out)
                if (form && !form->GetValue(ID_PERSON)) form->SetValue(ID_PERSON, ID_F_THIRD_P);
        } else {
            CopyInto(head, out);
            if (!IsA(head, ID_NOUN)) SetAll(out, ID_PERSON, ID_F_THIRD_P);
        }
    } else if (LexemeOf(det) == LEX_ENG_OVERRIDE_DET) {
        CEngFeatureStrategy::OverrideDeterminerForms(OfOrEmpty(det), OfOrEmpty(head), out);
    } else if (LexemeOf(det) == LEX_ENG_REL_DET && [&] {
                   // The determiner's lexeme alone is not enough: the head must also carry an
                   // ID_GAP property with the value ID_REL_FILLER. Otherwise the determiner is
                   // merged like an ordinary one.
                   const CSimpleProperty* gap = DYNAMIC_DOWNCAST(CSimpleProperty, head->FindProperty(ID_GAP));
                   return gap && gap->GetValue() == ID_REL_FILLER;
               }()) {
        CopyInto(head, out);
        SetAll(out, ID_WH, ID_F_WH_Y);
    } else {
        CEngFeatureStrategy::MergeDeterminerForms(OfOrEmpty(det), OfOrEmpty(head), out);
    }
    // Coordination: head, CONJUNCT, then COMPL.
    for (size_t i = h + 1; i < children.size(); ++i) {
        // Only the first CONJUNCT after the head is handled. The break at the end of the loop body
        // leaves even when no COMPL follows it.
        if (!HasRole(children[i], ID_CONJUNCT)) continue;
        CParseTree* complement = nullptr;
        for (size_t j = i + 1; j < children.size() && !complement; ++j)
            if (HasRole(children[j], ID_COMPL)) complement = children[j];
        if (complement) {
            int conjt = ConjunctionValue(LexemeOf(children[i]));
            // A list joined by commas takes the conjunction of its last two
            // ("the museum, the library and the theatre" is an "and" list).
            if (conjt == ID_F_COMMA && Carries(complement, ID_CONJT, ID_F_AND)) conjt = ID_F_AND;
            if (conjt) SetAll(out, ID_CONJT, conjt);
            // The size is taken before the loop because the loop appends to the same list. Each
            // singular form stays and gets a plural twin, so one singular form becomes two and the
            // coordination agrees with a singular or a plural verb.
            size_t count = out.size();
            for (size_t k = 0; k < count; ++k) {
                if (out[k] && out[k]->GetValue(ID_NUMBER) == ID_F_SING) {
                    CMorphForm* plural = Copy(out[k]);
                    plural->SetValue(ID_NUMBER, ID_F_PLURAL);
                    out.push_back(plural);
                }
            }
        }
        break;
    }
    // A question phrase as the determiner ("how many books") makes the
    // noun phrase a question phrase.
    if (det && !IsA(det, ID_DET) && Carries(det, ID_WH, ID_F_WH_Y)) SetAll(out, ID_WH, ID_F_WH_Y);
}

// Lets a question word pass its mark up to the phrase it modifies: in "how old" the modifier makes
// the whole phrase a question phrase. Modifiers after the head are not considered.
bool ModBeforeHeadIsWh(const std::vector<CParseTree*>& children, int h) {
    for (int i = 0; i < h; ++i)
        if (HasRole(children[i], ID_MOD) && Carries(children[i], ID_WH, ID_F_WH_Y)) return true;
    return false;
}

void PropagatePP(CParseTree* node, const std::vector<CParseTree*>& children, int h, Forms& out) {
    CopyInto(children[h], out);
    if (node->GetChildCount() >= 2 && children[1] && children[1]->GetSyntForm()) {
        int wh = children[1]->GetSyntForm()->GetMorphForm(0)->GetValue(ID_WH);
        SetAll(out, ID_WH, wh);
    }
}

void PropagateDP(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CParseTree* head = children[h];
    if (LexemeOf(head) == LEX_ENG_OVERRIDE_DET) {
        // Under this head, the first DET modifier before it supplies the forms in place of the
        // head's own. Modifiers that are-a ID_IN_ART are passed over, and without a suitable one
        // the head's forms are used.
        for (int i = 0; i < h; ++i) {
            CParseTree* child = children[i];
            if (HasRole(child, ID_MOD) && IsA(child, ID_DET) && !IsA(child, ID_IN_ART)) {
                CopyInto(child, out);
                return;
            }
        }
        CopyInto(head, out);
        return;
    }
    CopyInto(head, out);
    if (ModBeforeHeadIsWh(children, h)) SetAll(out, ID_WH, ID_F_WH_Y);
}

void PropagateAP(const std::vector<CParseTree*>& children, int h, Forms& out) {
    CopyInto(children[h], out);
    if (ModBeforeHeadIsWh(children, h)) SetAll(out, ID_WH, ID_F_WH_Y);
}

void PropagateADJP(const std::vector<CParseTree*>& children, int h, Forms& out) {
    PropagateAP(children, h, out);
    CParseTree* head = children[h];
    if (IsA(head, ID_VERB) && Carries(head, ID_VB_FORM, ID_F_PPART_FORM))
        if (Forms* own = Of(head)) SetAll(*own, ID_PASSIVE, ID_F_PASSIVE_Y);
}

}  // namespace

// Makes one copy of v for each auxiliary form. Tense, person, number, VB-FORM and mode come from
// the auxiliary where it has them; everything else, such as a passive mark set lower down, stays
// from the verb. The key is written afterwards, so it can replace a value just taken, as
// CombineModal does with the tense; key 0 writes nothing. In "has opened" the participle's copy
// becomes third person singular and perfect.
void CEngFeatureStrategy::CombineVerbForms(const Forms& aux, const CMorphForm* v, int key, int value, Forms& out) {
    static const int kTaken[] = {ID_TENSE, ID_PERSON, ID_NUMBER, ID_VB_FORM, ID_MODE};
    if (!v) return;
    for (const CMorphForm* a : aux) {
        if (!a) continue;
        CMorphForm* form = Copy(v);
        for (int k : kTaken)
            if (int x = a->GetValue(k)) form->SetValue(k, x);
        if (key) form->SetValue(key, value);
        if (a->GetValue(ID_NEG) == ID_F_NEG_Y) form->SetValue(ID_NEG, ID_F_NEG_Y);
        out.push_back(form);
    }
}

// Appends the agreeing base forms first, then the subjunctives collected in aside, and last the
// forms made from infinitives. When nothing fits, nothing is added, and PropagateVerbClause relies
// on that to fall back to the verb's own forms.
void CEngFeatureStrategy::CombineSubjectVerb(const Forms& subject, const Forms& verb, int verbLexeme, Forms& out) {
    std::vector<std::pair<int, int>> pairs;
    bool nominative = false;
    bool accusative = false;
    for (const CMorphForm* s : subject) {
        if (!s) continue;
        int c = s->GetValue(ID_CASE);
        // A subject form without a case counts as nominative here and as accusative below. Equal
        // pairs of person and number are kept once, so that several subject forms with the same
        // values do not multiply the results.
        if (c == 0 || c == ID_F_NOM) {
            nominative = true;
            std::pair<int, int> pair{s->GetValue(ID_PERSON), s->GetValue(ID_NUMBER)};
            bool known = false;
            for (const auto& p : pairs) known = known || p == pair;
            if (!known) pairs.push_back(pair);
        }
        if (c == 0 || c == ID_F_ACC) accusative = true;
    }
    auto agrees = [](int a, int b) { return a == b || a == 0 || b == 0; };
    Forms aside;
    for (const CMorphForm* v : verb) {
        if (!v || v->GetValue(ID_VB_FORM) != ID_F_BASE_FORM) continue;
        int pv = v->GetValue(ID_PERSON);
        int nv = v->GetValue(ID_NUMBER);
        for (const auto& [ps, ns] : pairs) {
            if (agrees(pv, ps) && agrees(nv, ns)) {
                CMorphForm* form = Copy(v);
                // Only values the verb form lacks are filled in from the subject. A past form
                // without person or number becomes third person singular after "he", while a value
                // already there stays.
                if (pv == 0 && ps != 0) form->SetValue(ID_PERSON, ps);
                if (nv == 0 && ns != 0) form->SetValue(ID_NUMBER, ns);
                if (form->GetValue(ID_VB_FORM) == ID_F_BASE_FORM && v->GetValue(ID_MODE) != ID_F_PREP)
                    form->SetValue(ID_MODE, ID_F_IND);
                form->SetValue(ID_INV, ID_F_INV_N);
                form->SetValue(ID_CMP, ID_F_NIL_CMP);
                out.push_back(form);
                if (form->GetValue(ID_TENSE) == ID_F_PAST) {
                    // A past form that agrees can also be a subjunctive, as in "if he left", so a
                    // second copy with that mode is kept aside.
                    CMorphForm* subjunctive = Copy(form);
                    subjunctive->SetValue(ID_MODE, ID_F_SBJUNT);
                    aside.push_back(subjunctive);
                }
            }
            // "were" after any subject: the subjunctive.
            if (verbLexeme == LEX_ENG_BE && v->GetValue(ID_TENSE) == ID_F_PAST &&
                v->GetValue(ID_PERSON) == ID_F_THIRD_P && v->GetValue(ID_NUMBER) == ID_F_PLURAL) {
                CMorphForm* form = Copy(v);
                // The subject's person and number replace the third person plural that "were"
                // carries, so "if he were" comes out as third person singular.
                Put(form, ID_PERSON, ps);
                Put(form, ID_NUMBER, ns);
                form->SetValue(ID_MODE, ID_F_SBJUNT);
                form->SetValue(ID_INV, ID_F_INV_N);
                form->SetValue(ID_CMP, ID_F_NIL_CMP);
                aside.push_back(form);
            }
        }
    }
    out.insert(out.end(), aside.begin(), aside.end());
    for (const CMorphForm* v : verb) {
        if (!v || v->GetValue(ID_VB_FORM) != ID_F_INF_FORM) continue;
        // An infinitive takes an accusative subject as in "saw him leave", or a nominative one as
        // a present subjunctive, as in "that he leave". A caseless subject yields both forms, the
        // accusative one first.
        if (accusative) {
            CMorphForm* form = Copy(v);
            form->SetValue(ID_CASE, ID_F_ACC);
            out.push_back(form);
        }
        if (nominative) {
            CMorphForm* form = Copy(v);
            form->SetValue(ID_MODE, ID_F_SBJUNT);
            form->SetValue(ID_TENSE, ID_F_PRESENT);
            out.push_back(form);
        }
    }
}

// Each infinitive form gives two results: a second person singular imperative and an unchanged
// copy, so a clause without a subject can still be used as an infinitive. Verb forms of other
// kinds add nothing.
void CEngFeatureStrategy::ImperativeForms(const Forms& verb, Forms& out) {
    for (const CMorphForm* v : verb) {
        if (!v || v->GetValue(ID_VB_FORM) != ID_F_INF_FORM) continue;
        CMorphForm* imperative = Copy(v);
        imperative->SetValue(ID_MODE, ID_F_IMP);
        imperative->SetValue(ID_PERSON, ID_F_SECOND_P);
        imperative->SetValue(ID_NUMBER, ID_F_SING);
        out.push_back(imperative);
        out.push_back(Copy(v));
    }
}

// Combines the pairs of forms whose numbers agree, where an absent number agrees with any. A
// singular determiner before a noun with a singular and a plural form leaves only the singular.
// The determiner's own values replace the noun's, and its number is taken where the noun form has
// none.
void CEngFeatureStrategy::MergeDeterminerForms(const Forms& det, const Forms& head, Forms& out) {
    size_t before = out.size();
    for (const CMorphForm* d : det) {
        if (!d) continue;
        for (const CMorphForm* h : head) {
            if (!h) continue;
            int nd = d->GetValue(ID_NUMBER);
            int nh = h->GetValue(ID_NUMBER);
            if (nd != nh && nd != 0 && nh != 0) continue;
            CMorphForm* form = Copy(h);
            if (nh == 0 && nd != 0) form->SetValue(ID_NUMBER, nd);
            if (int wh = d->GetValue(ID_WH)) form->SetValue(ID_WH, wh);
            // Relies on the ids from ID_DEFINITE to ID_COMPLEMENT being consecutive. An id placed
            // between them would be copied from the determiner as well, here and in
            // OverrideDeterminerForms.
            for (int key = ID_DEFINITE; key <= ID_COMPLEMENT; ++key)
                if (int x = d->GetValue(key)) form->SetValue(key, x);
            if (d->GetValue(ID_NEG) == ID_F_NEG_Y) form->SetValue(ID_NEG, ID_F_NEG_Y);
            out.push_back(form);
        }
    }
    // No pair agreed in number, so the determiner is ignored and the head's forms are copied. The
    // comparison is with the size on entry because out may already hold forms.
    if (out.size() == before) {
        for (const CMorphForm* h : head)
            if (h) out.push_back(Copy(h));
    }
}

// Checks no agreement, unlike MergeDeterminerForms: two determiner forms and three noun forms give
// six results. The determiner's value for each listed key is handed to Put even when it is 0, so
// the noun's number and case do not outrank the determiner's.
void CEngFeatureStrategy::OverrideDeterminerForms(const Forms& det, const Forms& head, Forms& out) {
    if (det.empty()) {
        for (const CMorphForm* h : head)
            if (h) out.push_back(Copy(h));
        return;
    }
    std::vector<int> keys{ID_WH, ID_NUMBER, ID_CASE};
    for (int key = ID_DEFINITE; key <= ID_COMPLEMENT; ++key) keys.push_back(key);
    for (const CMorphForm* d : det) {
        if (!d) continue;
        for (const CMorphForm* h : head) {
            if (!h) continue;
            CMorphForm* form = Copy(h);
            for (int key : keys) Put(form, key, d->GetValue(key));
            out.push_back(form);
        }
    }
}

void CEngFeatureStrategy::PropagateFeatures(CParseTree* node) {
    Forms* out = Of(node);
    if (!out) return;
    std::vector<CParseTree*>& children = node->GetChildren();
    int h = FirstRoleIndex(children, ID_PRED);
    if (h < 0) return;
    // Subcategories of SNT share one routine through the is-a test, while the other phrases need
    // the exact id. A category without a routine simply takes over the forms of its PRED child.
    int category = node->GetCategory();
    if (::IsCategoryA(category, ID_SNT))
        PropagateSNT(children, h, *out);
    else if (category == ID_VP)
        PropagateVP(children, h, *out);
    else if (category == ID_NP)
        PropagateNP(children, h, *out);
    else if (category == ID_PP)
        PropagatePP(node, children, h, *out);
    else if (category == ID_DP)
        PropagateDP(children, h, *out);
    else if (category == ID_AP)
        PropagateAP(children, h, *out);
    else if (category == ID_ADJP)
        PropagateADJP(children, h, *out);
    else
        CopyInto(children[h], *out);
}

void CEngFeatureStrategy::OnAdjoin(CParseTree* head, std::vector<CParseTree*>& left, std::vector<CParseTree*>& right) {
    CFeatureStrategy::OnAdjoin(head, left, right);
    // Only a verb's or a clause's patterns are filtered: the row is made for
    // those alone.
    if (!IsA(head, ID_VERB) && !IsA(head, ID_SNT)) return;
    // The row is the left nodes, the head and the right nodes, so the head's index equals the
    // number of left nodes: with two of them it is 2.
    std::vector<CParseTree*> row(left);
    row.push_back(head);
    row.insert(row.end(), right.begin(), right.end());
    FilterRequirementPatterns(row, static_cast<int>(left.size()));
}

void CEngFeatureStrategy::OnReduce(CParseTree* node) {
    PropagateFeatures(node);
    if (!node) return;
    // The filter gets the children as its row, so the frames looked up are those of the PRED child
    // within its new surroundings. A node without a PRED child, such as a leaf, is not filtered.
    int h = FirstRoleIndex(node->GetChildren(), ID_PRED);
    if (h >= 0) FilterRequirementPatterns(node->GetChildren(), h);
}

void CEngFeatureStrategy::OnShift(CParseTree* node, CParseState* state) { AttachRequirementFrames(node, state); }

void CEngFeatureStrategy::FilterRequirementPatterns(const std::vector<CParseTree*>& row, int head) {
    if (head < 0 || head >= static_cast<int>(row.size())) return;
    CParseTree* node = row[head];
    bool verb = IsA(node, ID_VERB);
    if (!verb && !IsA(node, ID_SNT)) return;
    CEngReqProperty* property = FindEngReqProperty(node);
    if (!property) return;
    // After a removal i stays, because the next pattern has moved into that place: once pattern 0
    // is gone, the former pattern 1 is the new 0. Only a verb loses patterns; for a clause they
    // are matched too, but all of them stay.
    for (int i = 0; i < property->GetPatternCount();) {
        CReqPattern* pattern = property->GetPattern(i);
        bool fits = pattern && pattern->MatchContext(head, row);
        if (verb && !fits)
            property->RemovePattern(i);
        else
            ++i;
    }
}

void AttachRequirementFrames(CParseTree* node, CParseState* state) {
    if (!node || !node->IsLeaf() || !node->GetSyntForm()) return;
    // A leaf that already has a gap or requirement property keeps what it has, and no second set
    // of frames is added.
    for (const CProperty* p : node->GetProperties())
        if (p && (p->GetType() == ID_GAP || p->GetType() == ID_REQ_DATA)) return;
    int lexeme = node->GetLexemeId();
    CLanguageModule* module = nullptr;
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    // The source language is preferred, and the target is looked at only when the source is not
    // English. When neither is, module stays null, the cast below gives null and the leaf gets no
    // frames.
    if (source && source->GetLanguageId() == kEnglish)
        module = source;
    else if (target && target->GetLanguageId() == kEnglish)
        module = target;
    // The module is nearly always exactly the English class: its type check
    // is a name compare, the cast's hierarchy walk is left for subclasses.
    CEngLanguageModule* english = nullptr;
    if (module && typeid(*module) == typeid(CEngLanguageModule))
        english = static_cast<CEngLanguageModule*>(module);
    else
        english = dynamic_cast<CEngLanguageModule*>(module);
    if (!english) return;
    if (state && english->GetVerbFrameDb()) {
        // The frames are read once and shared by the patterns.
        // Kept between calls so that their storage is reused; Find empties them.
        static thread_local std::vector<std::shared_ptr<const CReqFrame>> frames;
        static thread_local std::vector<int> numbers;
        state->GetReqFrames().Find(*english->GetVerbFrameDb(), lexeme, state, frames, numbers);
        // The property is attached even when no frames were found. ComputeRole treats a property
        // without patterns like a missing one.
        CEngReqProperty* property = new CEngReqProperty;
        node->AddProperty(property);
        for (size_t i = 0; i < frames.size(); ++i) property->AddPattern(lexeme, std::move(frames[i]), numbers[i]);
        // The loop has moved the pointers out, so only empty ones are dropped here while the
        // storage is kept for the next call on this thread. numbers runs parallel to frames and
        // gives each its index.
        frames.clear();
        return;
    }
    // Used without a parse state or a frame database. Here the entries belong to this function:
    // each non-null one is deleted in the loop, whether or not it holds a tree.
    std::vector<CUnPackEntry*> entries;
    std::vector<int> indexes;
    english->FindReqEntries(lexeme, entries, state, indexes);
    CEngReqProperty* property = new CEngReqProperty;
    node->AddProperty(property);
    for (size_t i = 0; i < entries.size(); ++i) {
        CUnPackEntry* entry = entries[i];
        if (!entry) continue;
        if (!entry->m_pTree) {
            delete entry;
            continue;
        }
        // Falls back to index 0 when the index list is shorter than the list of entries.
        int index = i < indexes.size() ? indexes[i] : 0;
        property->AddPattern(lexeme, entry->m_pTree, index);
        // The tree now belongs to the pattern, so the entry has to let go of it before it is
        // deleted.
        entry->m_pTree = nullptr;
        delete entry;
    }
}
