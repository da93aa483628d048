// The 3.1 English-to-Polish rules on the complements and word order of a
// verb phrase, run after its verb form is chosen.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"

namespace Edition31 {

using namespace RuleKit;

namespace {

// Rewrites one verb phrase in place so that its complements fit Polish. ApplySecondVerbPhraseRules
// runs the rules C1 to C11 in order on the same tree, so a later rule sees the roles, words and
// positions an earlier one has left. A rule looks for children by category, role and lexeme, and
// acts once its whole pattern is there. HomeAsPlace runs last, as it takes away an object that C1
// to C7 test for.
constexpr int kPolishConjunctionCategory = 0x10100003;

// The new leaf has no parent yet; the caller has to insert it, as C3 does right after the verb.
CParseTree* NewComma(int role) {
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, role, nullptr);
    comma->SetText(",");
    return comma;
}

// The node or one of its VERB descendants of role PRED has one of the lexemes.
bool VerbIsAny(CParseTree* verb, std::initializer_list<const char*> idents) {
    // The node itself is tried first, then the descendants, so a verb nested inside a larger
    // predicate also matches.
    if (IsAny(verb, idents))
        return true;
    for (const char* ident : idents)
        if (Desc(verb, ID_VERB, ID_PRED, ident))
            return true;
    return false;
}

// The PP modifier with "to" and a noun: what C6 and C7 share.
struct ToPhrase {
    CParseTree* phrase = nullptr;
    CParseTree* to = nullptr;
    CParseTree* noun = nullptr;
};
ToPhrase FindToPhrase(CParseTree* v) {
    ToPhrase found;
    found.phrase = PT::FindChild(v, ID_PP, ID_MOD);
    found.to = Child(found.phrase, ID_PREP, ID_PRED, "I-EPREP_to");
    found.noun = PT::FindChildOfCategory(found.phrase, ID_NP);
    // The result is all or nothing: without "to" or a noun head the three pointers are null, so C6
    // and C7 need to test only the phrase.
    if (!found.to || !IsA(PT::FindHeadLeaf(found.noun), ID_NOUN))
        return {};
    return found;
}

}  // namespace

void CEngPolTransfer::ApplySecondVerbPhraseRules(CParseTree* v) {
    if (v == nullptr || IsRemoved(v))
        return;
    // In a passive such as "was asked to go" the object has become the subject. C2 therefore also
    // accepts a clause in the complement role when the top verb phrase is passive.
    const bool passiveTop = Has(GetTopOfCategoryChain(v, ID_VP), ID_PASSIVE, ID_F_PASSIVE_Y);
    // C1: an infinitive clause after a verb without object.
    if (FindChild(v, ID_VERB, ID_PRED) && !FindChild(v, ID_NP, ID_OBJ)) {
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        // One live child means the clause is a bare verb phrase, with no subject or conjunction of
        // its own.
        if (t && CountLiveChildren(t) == 1 && Has(FindChild(t, ID_VP, ID_PRED), ID_VB_FORM, ID_F_INF_FORM)) {
            Set(t, ID_VB_FORM, ID_F_INF_FORM | kLock);
            // Stores the lock with no aspect value, whereas C2 picks ID_F_PERFECT_Y.
            Set(t, ID_PERFECT, kLock);
        }
    }
    // C2: "to" + infinitive after a verb without object -> by.
    if (CParseTree* b = FindChild(v, ID_VERB, ID_PRED); b && !FindChild(v, ID_NP, ID_OBJ)) {
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        CParseTree* u = FindChild(t, ID_VP, ID_PRED);
        CParseTree* g = GetLeftmostDescendant(u);
        // C2 needs a phrase without an object and C3 one with it, so the two do not both act on
        // the same phrase.
        if (t && (!t->HasSyntRole(ID_PRED_COMP) || passiveTop) && CountLiveChildren(t) == 1 &&
            Has(u, ID_VB_FORM, kToInfForm) && Is(g, "I-EMODAL_to") &&
            !VerbIsAny(b, {"I-EVERB_help", "I-EVERB_suppose", "I-EVERB_detest", "I-EVERB_adore"})) {
            Become(*this, g, "I-PCONJ-by");
            Set(t, ID_VB_FORM, ID_F_INF_FORM | kLock);
            Set(t, ID_PERFECT, ID_F_PERFECT_Y | kLock);
        }
    }
    // C3: object + "to" + infinitive.
    {
        CParseTree* p = FindChildWithRole(v, ID_PRED);
        CParseTree* o = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* t = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* u = t && CountLiveChildren(t) == 1 ? FindChild(t, ID_VP, ID_PRED) : nullptr;
        CParseTree* g = GetLeftmostDescendant(u);
        // Three outcomes follow, tried in order: a "bym" clause, a "że" clause after "prove",
        // "find" or "discover", and otherwise "by" with an infinitive. A person as object takes
        // the first one even after "find".
        if (p && o && u && Has(u, ID_VB_FORM, kToInfForm) && Is(g, "I-EMODAL_to")) {
            CParseTree* oh = FindHeadLeaf(o);
            const int person = Lex("WN-EN-person");
            const bool personObject = oh && person != kCategoryError && oh->GetLexemeId() != 0 &&
                                      Edition31::IsCategoryA(oh->GetLexemeId(), person);
            if (Has(u, ID_PASSIVE, ID_F_PASSIVE_Y) || personObject ||
                (IsA(oh, ID_PER_PRON) && Is(oh, "I-EPRON_it"))) {
                CParseTree* parent = o->GetParent();
                // The object is transferred now because the clause below copies its number and
                // gender. TransferNode may return another node, which then has to take the old
                // one's place in the tree.
                CParseTree* transferred = TransferNode(o);
                if (transferred && transferred != o && parent && parent->GetChildIndex(o) >= 0)
                    parent->ReplaceChild(o, transferred, false);
                if (transferred)
                    o = transferred;
                if (CParseTree* by = Become(*this, g, "I-PV-bym")) {
                    CopyAgreement(by, o);
                    Set(by, ID_VB_FORM, ID_F_BASE_FORM);
                    Set(by, ID_CONDIT, ID_F_CONDIT_Y);
                }
                // The clause becomes finite here, past and third person, so the infinitive marks
                // inside its verb phrase must give way to the base form.
                SetAttributeWhere(u, ID_VB_FORM, ID_F_INF_FORM, ID_VB_FORM, ID_F_BASE_FORM);
                Set(t, ID_TENSE, ID_F_PAST | kLock);
                Set(t, ID_PERSON, ID_F_THIRD_P | kLock);
                Set(t, ID_NUMBER, o->GetMorphValue(ID_NUMBER) | kLock);
                Set(t, ID_GENDER, o->GetMorphValue(ID_GENDER) | kLock);
                Set(t, ID_PERFECT, kLock);
            } else if (Is(FindHeadLeaf(u), "I-EAUX_be") &&
                       IsAny(FindHeadLeaf(p), {"I-EVERB_prove", "I-EVERB_find", "I-EVERB_discover"})) {
                MarkSubtreeRemoved(g, false);
                // With the verb at index 0 the comma goes to 1 and "że" to 2. The object, pushed
                // from 1 to 3, is then moved to the front of the clause as its subject.
                int index = v->GetChildIndex(p) + 1;
                v->InsertChild(NewComma(ID_MOD), index++);
                v->InsertChild(NewWord(kPolishConjunctionCategory, ID_MOD, CP1250("że")), index);
                MoveSubtree(o, t, 0);
                o->SetSyntRole(ID_SUBJ);
                Set(t, ID_VB_FORM, ID_F_BASE_FORM);
                Set(t, ID_TENSE, ID_F_PRESENT | kLock);
            } else {
                Become(*this, g, "I-PCONJ-by");
                Set(t, ID_VB_FORM, ID_F_INF_FORM | kLock);
                Set(t, ID_PERFECT, ID_F_PERFECT_Y | kLock);
            }
        }
    }
    // C4: a prepositional complement clause -> "że ... jest".
    if (FindChild(v, ID_VERB, ID_PRED)) {
        CParseTree* t = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* s = FindChild(t, ID_NP, ID_SUBJ);
        CParseTree* g = FindChild(t, ID_VP, ID_PRED);
        // The predicate is taken only if it stands alone in its verb phrase, so that "jest" can be
        // put in front of it.
        CParseTree* h = g && CountLiveChildren(g) == 1 ? FindChildWithRole(g, ID_PRED) : nullptr;
        if (t && Has(t, ID_MODE, ID_F_PREP) && s && h) {
            const int that = Lex(CP1250("I-PCONJ-że"));
            // An existing "że" is not doubled. If the lexeme cannot be looked up, the search is
            // skipped and the word is inserted.
            if (!(that != kCategoryError && FindDescendantWithLexeme(t, kPolishConjunctionCategory, ID_COMPL, that))) {
                CParseTree* c = NewWord(kPolishConjunctionCategory, ID_COMPL, CP1250("że"), that);
                // With a reflexive pronoun in the subject, "że" follows the subject, whose case
                // stays as it is; otherwise it opens the clause and the subject becomes
                // nominative.
                if (FindDescendantOfCategory(s, ID_REFL_PRON)) {
                    t->InsertChild(c, t->GetChildIndex(s) + 1);
                } else {
                    t->InsertChild(c, 0);
                    Set(s, ID_CASE, ID_F_NOM);
                }
            }
            CParseTree* l = NewWord(ID_AUX, ID_PRED, "jest", Lex(CP1250("I-PV-być")));
            CopyAgreement(l, s);
            Set(g, ID_VB_FORM, ID_F_BASE_FORM);
            g->InsertChild(l, 0);
            // "jest" now holds the predicate role, so the old predicate needs another: object for
            // a noun, complement for an adjective or adverb, modifier for the rest.
            h->SetSyntRole(IsA(h, ID_NOUN) ? ID_OBJ : (IsA(h, ID_ADJ) || IsA(h, ID_ADV)) ? ID_PRED_COMP : ID_MOD);
        }
    }
    // C5: two noun objects change places.
    {
        CParseTree* a = FindChild(v, ID_NOUN, ID_OBJ);
        CParseTree* b = FindChild(v, ID_NOUN, ID_IOBJ);
        if (a && b && !Is(a, "I-EPRON0_who")) {
            // Only the roles are swapped; both nouns keep their positions.
            a->SetSyntRole(ID_IOBJ);
            b->SetSyntRole(ID_OBJ);
        }
    }
    // C6: explain / suggest something to somebody: a dative object.
    if (CParseTree* h = FindHeadLeaf(v); IsA(h, ID_VERB) && !Is(h, "I-EAUX_be") &&
                                         IsAny(h, {"I-EVERB_explain", "I-EVERB_suggest"})) {
        CParseTree* a = FindAncestor(h, ID_VP, ID_PRED);
        ToPhrase to = FindToPhrase(v);
        // The verb's own phrase may lie deeper than v, so both are checked for an indirect object.
        // The one set here also keeps C7 from acting afterwards.
        if (a && FindChild(a, ID_NP, ID_OBJ) && !FindChild(v, ID_NP, ID_IOBJ) && !FindChild(a, ID_NP, ID_IOBJ) &&
            to.phrase) {
            Remove(to.to);
            to.noun->SetSyntRole(ID_IOBJ);
            // The noun leaves the prepositional phrase before that is dissolved, and goes to the
            // end of v. C7 does not move it, so there it stays where the phrase stood.
            MoveSubtree(to.noun, v, -1);
            Set(to.noun, ID_CASE, ID_F_DAT);
            DissolveNode(to.phrase);
        }
    }
    // C7: an object and "to" somebody: a dative object.
    if (CParseTree* h = FindHeadLeaf(v); IsA(h, ID_VERB) && !Is(h, "I-EAUX_be") && FindChild(v, ID_NP, ID_OBJ) &&
                                         !FindChild(v, ID_NP, ID_IOBJ)) {
        ToPhrase to = FindToPhrase(v);
        if (to.phrase) {
            Remove(to.to);
            to.noun->SetSyntRole(ID_IOBJ);
            Set(to.noun, ID_CASE, ID_F_DAT);
            DissolveNode(to.phrase);
        }
    }
    // C8: out of -> poza.
    if (CParseTree* x = Desc(v, ID_PART, ID_MOD, "I-EPART_out")) {
        CParseTree* p = FindChild(v, ID_PP, ID_MOD);
        CParseTree* l = Child(p, ID_PREP, ID_PRED, "I-EPREP_of");
        // Both words must be there, "out" as a particle and "of" with a noun phrase; one is
        // removed and the other becomes "poza".
        if (l && FindChild(p, ID_NP, ID_MOD)) {
            Remove(x);
            Become(*this, l, "I-PPREP-poza");
        }
    }
    // C9: no longer before the verb.
    if (CParseTree* h = FindChild(v, ID_VERB, ID_PRED)) {
        CParseTree* l = FindChild(v, ID_AP, ID_MOD);
        CParseTree* longer = Child(l, ID_ADV0, ID_PRED, "I-EADV0_long");
        if (Child(l, ID_ADV0, ID_MOD, "I-EADV0_no") && Has(longer, ID_GRADE, ID_F_GR_COMP) &&
            v->GetChildIndex(h) < v->GetChildIndex(l))
            MoveSubtree(l, v, v->GetChildIndex(h));
    }
    // C10: way -> sposób.
    if (CParseTree* head = FindHeadLeaf(FindChild(v, ID_NP, ID_MOD)); Is(head, "I-ENOUN0_way"))
        Become(*this, head, CP1250("I-PN-sposób"));
    // C11: more of -> więcej.
    if (CParseTree* m = Desc(v, ID_ADV0, ID_MOD, "I-EADV0_more"); m && Has(m, ID_GRADE, ID_F_GR_COMP)) {
        CParseTree* p = Child(FindChildOfCategory(v, ID_PP), ID_PREP, ID_PRED, "I-EPREP_of");
        // "more" and "of" must be neighbouring leaves, such as 2 and 3. Without the test for a
        // negative index, -1 for "more" would match "of" at leaf 0.
        if (p && GetLeafIndex(v, m) >= 0 && GetLeafIndex(v, p) == GetLeafIndex(v, m) + 1)
            Become(*this, m, CP1250("I-PADV-więcej"));
    }
    HomeAsPlace(v);
}

// "go home", "come home" -> "do domu"; "be home", "stay home" -> "w domu".
// The parser reads the bare "home" after the verb as its object, which came
// out as an accusative ("Chcę iść dom").
void CEngPolTransfer::HomeAsPlace(CParseTree* v) {
    CParseTree* object = FindChild(v, ID_NP, ID_OBJ);
    CParseTree* head = FindHeadLeaf(v);
    // Only the bare word counts: "a new home" has more live children and remains an object.
    if (!object || CountLiveChildren(object) != 1 || !IsAny(FindHeadLeaf(object), {"I-ENOUN0_home", "I-ENOUN_home"}))
        return;
    // The verb itself is Polish by now: its English lexeme decides.
    const int original = head ? (GetOriginalLexeme(head) ? GetOriginalLexeme(head) : head->GetLexemeId()) : 0;
    auto among = [original](std::initializer_list<const char*> idents) {
        for (const char* ident : idents)
            if (original != 0 && Lex(ident) == original)
                return true;
        return false;
    };
    const char* preposition = nullptr;
    if (among({"I-EVERB_go", "I-EVERB_come", "I-EVERB_return", "I-EVERB_get", "I-EVERB_walk", "I-EVERB_drive",
                     "I-EVERB_run", "I-EVERB_hurry", "I-EVERB_fly", "I-EVERB_ride", "I-EVERB_rush"}))
        preposition = "do";
    else if (among({"I-EAUX_be", "I-EVERB_stay", "I-EVERB_remain", "I-EVERB_sit", "I-EVERB_wait",
                          "I-EVERB_live"}))
        preposition = "w";
    // After a verb in neither list "home" stays an object.
    if (!preposition)
        return;
    CParseTree* phrase = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    phrase->InsertChild(NewWord(ID_PREP, ID_PRED, preposition), -1);
    // "domu" is written in directly, since the genitive after "do" and the locative after "w" have
    // the same form.
    phrase->InsertChild(NewWord(ID_NP, ID_MOD, "domu"), -1);
    // On failure the phrase still belongs to this method, which deletes it and leaves the object
    // in place. The object is removed only once its replacement is in the tree.
    if (!v->InsertChild(phrase, v->GetChildIndex(object) + 1)) {
        delete phrase;
        return;
    }
    MarkSubtreeRemoved(object, false);
}

}  // namespace Edition31
