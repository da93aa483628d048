// The 3.1 English-to-Polish rules tied to particular verbs, modals and
// constructions of a verb phrase, tried in order before the aspect and
// voice of the main verb are chosen.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "SyntForm.h"

namespace Edition31 {

using namespace RuleKit;

namespace {

// Category of the "że" node that A29 creates.
constexpr int kPolishConjunctionCategory = 0x10100003;
// A29 looks for a child of this category to see whether the clause already has its own "that".
constexpr int kThatCategory = 0x20100004;
// The value A28 stores under ID_REQ_CONTEXT.
constexpr int kCurrentContext = 36;

// The VP child of role MOD of a verb phrase (where its "not" hangs).
CParseTree* ModifierPhrase(CParseTree* v) { return PT::FindChild(v, ID_VP, ID_MOD); }

// The verb group has a fixed conditional form: CONDIT, TENSE and PERFECT
// locked on the phrase, its "not" removed.
void LockConditional(CParseTree* v) {
    Set(v, ID_CONDIT, ID_F_CONDIT_Y | kLock);
    // The lock bit stands alone here: the phrase gets no tense value, and a later SetIfUnlocked
    // cannot fill one in.
    Set(v, ID_TENSE, kLock);
    Set(v, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    // The "not" is looked for as a complement inside the modifier VP, not directly under the
    // phrase.
    CParseTree* inner = ModifierPhrase(v);
    if (CParseTree* negation = Child(inner, ID_NEG_ADV, ID_COMPL, "I-ENEG-ADV_not"))
        PT::MarkSubtreeRemoved(negation, false);
}

// A VERB descendant of role PRED, of exactly that category, with one of the lexemes.
CParseTree* VerbAmong(CParseTree* v, std::initializer_list<const char*> verbs) {
    // The order of the list decides, not the order in the tree: the first listed verb that occurs
    // anywhere below the phrase is returned.
    for (const char* verb : verbs)
        if (CParseTree* found = DescExact(v, ID_VERB, ID_PRED, verb))
            return found;
    return nullptr;
}

CParseTree* Comma(int role) {
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, role, nullptr);
    comma->SetText(",");
    return comma;
}

// Inserts the nodes into the parent right after the anchor, in order.
void InsertAfter(CParseTree* parent, CParseTree* anchor, std::initializer_list<CParseTree*> nodes) {
    // The anchor must be a child of the parent. The index is read once and then counted up: with
    // the anchor at 2, two nodes land at 3 and 4 and later children move right.
    int index = parent->GetChildIndex(anchor) + 1;
    for (CParseTree* node : nodes)
        parent->InsertChild(node, index++);
}

}  // namespace

// Tries all the rules in turn on the same phrase. There is no exit after a match, so a later rule
// sees the tree as earlier ones left it, and moving a rule can change which others apply. Only A1
// and A2 clear goOn, because LockConditional has then fixed the form. The phrase itself is
// returned in every case.
CParseTree* CEngPolTransfer::ApplyVerbLexicalRules(CParseTree* v, bool& goOn) {
    goOn = true;
    // For a null or removed phrase goOn stays true and nothing is changed.
    if (v == nullptr || IsRemoved(v))
        return v;

    // A1: would (no object) -> zrobić, conditional.
    if (CParseTree* w = Desc(v, ID_MODAL, ID_PRED, "I-EMODAL_would"); w && !FindDescendantOfCategory(v, 86)) {
        Become(*this, w, CP1250("I-PV-zrobić"));
        LockConditional(v);
        goOn = false;
    }
    // A2: could, might -> móc, conditional.
    {
        // "could" and "might" are found as the lexemes "can" and "may" with a past TENSE, which is
        // why the tense is tested below; a present "can" is left alone.
        CParseTree* g = Desc(v, ID_MODAL, ID_PRED, "I-EMODAL_can");
        if (!g)
            g = Desc(v, ID_MODAL, ID_PRED, "I-EMODAL_may");
        if (g && Has(g, ID_TENSE, ID_F_PAST)) {
            Become(*this, g, CP1250("I-PV-móc"));
            LockConditional(v);
            goOn = false;
        }
    }
    // A3: help somebody do.
    if (Is(FindHeadLeaf(v), "I-EVERB_help")) {
        CParseTree* i = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* k = FindChild(i, ID_NP, ID_SUBJ);
        CParseTree* l = FindChild(i, ID_VP, ID_PRED);
        // All parts are checked before anything moves, so a clause that lacks its subject or verb
        // phrase is left whole.
        if (i && Has(i, ID_MODE, ID_F_BARE_INF) && k && l) {
            // The person goes to the clause's own index and so stands in front of it: "help Tom
            // cook" becomes the verb, a dative object "Tom" and a clause with the infinitive.
            MoveSubtree(k, v, v->GetChildIndex(i));
            k->SetSyntRole(ID_OBJ);
            Set(k, ID_CASE, ID_F_DAT | kLock);
            Set(l, ID_VB_FORM, ID_F_INF_FORM);
        }
    }
    // A4: be late -> spóźnić się.
    if (CParseTree* i = Child(v, ID_AUX, ID_PRED, "I-EAUX_be")) {
        // "be" has to be a direct child, while "late" may sit deeper, for example in an adjective
        // phrase.
        if (CParseTree* j = Desc(v, ID_ADJ0, ID_PRED, "I-EADJ0_late")) {
            if (CParseTree* r = Become(*this, i, CP1250("I-PVZ-spóźnić")))
                Set(r, ID_REFL, ID_F_REFL_Y);
            Remove(j);
        }
    }
    // A5: let somebody do.
    if (CParseTree* k = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_let")) {
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        CParseTree* j = FindChild(t, ID_NP, ID_SUBJ);
        // "we" is excluded because "let's" belongs to A22, which needs the pronoun still inside
        // the clause.
        if (t && Has(t, ID_MODE, ID_F_BARE_INF) && j && !Is(FindHeadLeaf(j), "I-EPER-PRON_we") &&
            Has(j, ID_CASE, ID_F_ACC) && FindChild(t, ID_VP, ID_PRED)) {
            // Puts the person right behind the verb: with "let" at 0 it becomes child 1, and the
            // clause without its subject follows.
            MoveSubtree(j, v, v->GetChildIndex(k) + 1);
            j->SetSyntRole(ID_IOBJ);
            Set(j, ID_CASE, ID_F_DAT | kLock);
            Set(t, ID_VB_FORM, ID_F_INF_FORM);
        }
    }
    // A6: be about to -> miałem.
    {
        CParseTree* j = Desc(v, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* m = Desc(v, ID_ADV0, ID_MOD, "I-EADV0_about");
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        CParseTree* k = Desc(t, ID_MODAL, ID_MOD, "I-EMODAL_to");
        // All four parts must be there, since "about" and "to" are removed and the clause is
        // dissolved into the phrase.
        if (j && m && t && Has(t, ID_VB_FORM, kToInfForm) && k) {
            Remove(m);
            Remove(k);
            Become(*this, j, CP1250("I-PV-miałem"));
            SetAttributeWhere(t, ID_VB_FORM, ID_F_BASE_FORM, ID_VB_FORM, ID_F_INF_FORM);
            DissolveNode(t);
        }
    }
    // A7: used to -> the past imperfective.
    if (CParseTree* k = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_use"); k && Has(k, ID_TENSE, ID_F_PAST)) {
        CParseTree* t = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* l = Desc(t, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (t && Has(t, ID_VB_FORM, kToInfForm) && l) {
            // At most one adverb is moved, the first of this list that is found. It has to happen
            // while "use" is still in the tree, because its index gives the new place, in front of
            // the verb.
            for (const char* adverb : {"I-EADV0_often", "I-EADV0_sometimes", "I-EADV0_usually", "I-EADV0_never"}) {
                if (CParseTree* o = Desc(t, ID_ADV0, ID_MOD, adverb)) {
                    MoveSubtree(o, v, v->GetChildIndex(k));
                    break;
                }
            }
            Remove(k);
            Remove(l);
            // The values are carried down from the clause node, so they must be set before that
            // node is dissolved. The locked imperfective keeps the sense of a habit in "he used to
            // swim".
            Set(t, ID_TENSE, ID_F_PAST);
            Set(t, ID_PERFECT, ID_F_PERFECT_N | kLock);
            DissolveNode(t);
        }
    }
    // A8: keep doing -> dalej.
    if (CParseTree* l = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_keep")) {
        CParseTree* t = FindChildOfCategory(v, ID_NP);
        CParseTree* m = FindChild(t, ID_VP, ID_PRED);
        // The gerund must be the only live child of the noun phrase: "keep singing" qualifies,
        // "keep the old house" does not.
        if (t && CountLiveChildren(t) == 1 && m && Has(m, ID_VB_FORM, kGerForm) && FindHeadLeaf(m)) {
            // Agreement and verb form are taken from "keep" before it is removed. In "he keeps
            // singing" the verb "sing" thus becomes the finite verb, and "dalej" is added at the
            // end.
            CopyAgreement(m, l);
            CopyAttribute(m, l, ID_VB_FORM);
            Remove(l);
            v->InsertChild(NewWord(ID_ADV0, ID_MOD, "dalej"), -1);
            DissolveNode(t);
        }
    }
    // A9: see somebody do -> ", jak" + a clause.
    if (VerbAmong(v, {"I-EVERB_watch", "I-EVERB_see", "I-EVERB_feel", "I-EVERB_smell", "I-EVERB_hear",
                      "I-EVERB_imagine"})) {
        CParseTree* t = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* m = FindChild(t, ID_VP, ID_PRED);
        CParseTree* h = FindHeadLeaf(m);
        CParseTree* verbPhrase = h ? FindAncestorOfCategory(h, ID_VP) : nullptr;
        // A noun phrase as object of the main verb blocks the rule; the person seen must be the
        // subject inside the clause.
        if (t && Has(t, ID_MODE, ID_F_BARE_INF) && !FindChild(v, ID_NP, ID_OBJ) && FindChild(t, ID_NP, ID_SUBJ) && h &&
            (Has(verbPhrase, ID_VB_FORM, ID_F_INF_FORM) || Has(verbPhrase, ID_VB_FORM, kGerForm))) {
            CParseTree* j = NewWord(ID_ADV0, ID_MOD, "jak", Lex("I-PADVP-jak"));
            CParseTree* n = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_CONJUNCT, nullptr);
            ReplaceLexeme(n, false, ",", ID_COMMA);
            CParseTree* o = CreateTreeNode(0, ID_SNT, ID_PRED, nullptr);
            CopyMorphForms(t, o);
            // The children move into the inner clause before "jak" is inserted; otherwise "jak"
            // would move along with them. "saw him leave" ends as the verb, a comma and a clause
            // made of "jak" and the inner clause "him leave".
            MoveChildren(t, o, 0);
            t->InsertChild(j, 0);
            t->InsertChild(o, -1);
            // Inserting at the clause's own index puts the comma directly in front of it.
            v->InsertChild(n, v->GetChildIndex(t));
        }
    }
    // A10: be to -> miałem.
    if (CParseTree* m = Child(v, ID_AUX, ID_PRED, "I-EAUX_be")) {
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        // The clause must follow "be" at once, say at index 1 when "be" is at 0. In "he is ready
        // to go" a word stands between them and the rule does not apply.
        if (t && Has(t, ID_VB_FORM, kToInfForm) && v->GetChildIndex(t) == v->GetChildIndex(m) + 1) {
            Become(*this, m, CP1250("I-PV-miałem"));
            Set(v, ID_VB_FORM, ID_F_BASE_FORM);
        }
    }
    // A11: call somebody something -> nazwać.
    if (CParseTree* n = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_call")) {
        CParseTree* o = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* p = FindChild(v, ID_NP, ID_IOBJ);
        // Both complements are needed, as in "call him a fool"; "call Tom" keeps its usual
        // translation.
        if (o && p) {
            Become(*this, n, CP1250("I-PV-nazwać"));
            Set(o, ID_CASE, ID_F_GEN | kLock);
            Set(p, ID_CASE, ID_F_INSTR | kLock);
        }
    }
    // A12: ask to do -> prosić, by.
    if (CParseTree* o = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_ask"); o && !FindChild(v, ID_NP, ID_OBJ)) {
        CParseTree* p = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* x = Desc(p, ID_MODAL, ID_MOD, "I-EMODAL_to");
        // The parent of "to" is read now because "to" is about to be replaced in the tree by "by".
        CParseTree* r = x ? x->GetParent() : nullptr;
        if (p && Has(p, ID_VB_FORM, kToInfForm) && r) {
            Become(*this, o, CP1250("I-PV-prosić"));
            Become(*this, x, "I-PCONJ-by");
            Set(r, ID_VB_FORM, ID_F_INF_FORM);
        }
    }
    // A13: ask somebody to do -> prosić, bym.
    if (CParseTree* p = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_ask")) {
        CParseTree* q = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* r = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* s = Desc(r, ID_MODAL, ID_MOD, "I-EMODAL_to");
        CParseTree* t = s ? s->GetParent() : nullptr;
        // Needs an object, whereas A12 needs its absence, so the two rules never both apply to the
        // same phrase.
        if (q && r && Has(r, ID_VB_FORM, kToInfForm) && t) {
            Become(*this, p, CP1250("I-PV-prosić"));
            if (CParseTree* u = Become(*this, s, "I-PV-bym")) {
                // The particle agrees with the person asked, not with the one who asks, so the
                // agreement comes from the object.
                CopyAgreement(u, q);
                Set(u, ID_VB_FORM, ID_F_BASE_FORM);
                Set(u, ID_CONDIT, ID_F_CONDIT_Y);
            }
            CopyAgreement(t, q);
            SetAttributeWhere(t, ID_VB_FORM, ID_F_INF_FORM, ID_VB_FORM, ID_F_BASE_FORM);
            Set(t, ID_TENSE, ID_F_PAST);
            // Must come after the agreement is copied, because it overwrites the person. In "ask
            // me to wait" the person shows on the particle, as in "bym czekał", while the verb
            // stays in the third person.
            Set(t, ID_PERSON, ID_F_THIRD_P);
        }
    }
    // A14: smell, taste, sound, look + adjective -> the adverb.
    if (CountLiveChildren(v) == 2 &&
        VerbAmong(v, {"I-EVERB_smell", "I-EVERB_taste", "I-EVERB_fell", "I-EVERB_sound", "I-EVERB_look"})) {
        // The test above also finds a verb deeper in the phrase, but only a direct child is used
        // here. If there is none, verb stays null and no reading is changed.
        CParseTree* verb = nullptr;
        for (const char* ident : {"I-EVERB_smell", "I-EVERB_taste", "I-EVERB_fell", "I-EVERB_sound", "I-EVERB_look"})
            if ((verb = ChildExact(v, ID_VERB, ID_PRED, ident)) != nullptr)
                break;
        if (CParseTree* q = verb ? FindChild(FindChildOfCategory(v, ID_ADJP), ID_ADJ, ID_PRED) : nullptr)
            SelectAdverbReadings(q);
    }
    // A15: be said to -> podobno.
    if (CParseTree* q = FindChild(v, ID_VP, ID_PRED)) {
        CParseTree* r = DescExact(q, ID_AUX, ID_MOD, "I-EAUX_be");
        CParseTree* s = DescExact(q, ID_VERB, ID_PRED, "I-EVERB_say");
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        CParseTree* t3 = FindDescendant(t, ID_VP, ID_PRED);
        CParseTree* u = Desc(t3, ID_MODAL, ID_MOD, "I-EMODAL_to");
        // "he is said to be rich" has all of these parts: "to", "is" and "said" go, "podobno"
        // opens the inner verb phrase, and the clause is dissolved into the outer one.
        if (r && s && t && Has(t, ID_VB_FORM, kToInfForm) && t3 && u) {
            Remove(u);
            Remove(r);
            Set(t3, ID_VB_FORM, ID_F_BASE_FORM);
            t3->InsertChild(NewWord(ID_ADV0, ID_MOD, "podobno"), 0);
            Remove(s);
            DissolveNode(t);
        }
    }
    // A16: he is 20 -> ma 20 lat.
    if (CParseTree* r = DescExact(v, ID_AUX, ID_PRED, "I-EAUX_is")) {
        CParseTree* t = FindChild(v, ID_NP, ID_OBJ);
        // The object must be a bare numeral: one live child and one leaf. "he is 20" qualifies,
        // "they are 20 men" does not.
        if (t && CountLiveChildren(t) == 1 && t->GetLeafCount() == 1 && IsA(FindHeadLeaf(t), ID_NUM)) {
            Become(*this, r, CP1250("I-PV-miałem"));
            // Set before the noun phrase for "rok" is attached; the value is carried down, so a
            // later call would lock "rok" in the accusative too.
            Set(t, ID_CASE, ID_F_ACC | kLock);
            CParseTree* s = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
            CParseTree* u = NewWord(ID_NOUN0, ID_PRED, "rok");
            CopyMorphForms(u, s);
            s->InsertChild(u, -1);
            t->InsertChild(s, -1);
            // Set after "rok" has been inserted, so that the plural and the genitive reach it and
            // it comes out as "lat".
            Set(s, ID_NUMBER, ID_F_PLURAL);
            Set(s, ID_CASE, ID_F_GEN);
        }
    }
    // A17: 20 years old: "old" dropped.
    if (CParseTree* s = DescExact(v, ID_AUX, ID_PRED, "I-EAUX_is")) {
        CParseTree* u = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* w = FindChild(u, ID_ADJP, ID_MOD);
        // "old" must head an adjective phrase that modifies the object, as in "20 years old"; a
        // plain "he is old" has no such object and is left alone.
        if (CParseTree* x = Child(w, ID_ADJ0, ID_PRED, "I-EADJ0_old")) {
            Remove(x);
            Become(*this, s, CP1250("I-PV-miałem"));
            Set(u, ID_CASE, ID_F_ACC | kLock);
        }
    }
    // A18, A19: tell / speak / read / write / hear of -> o.
    if (VerbAmong(v, {"I-EVERB_tell", "I-EVERB_speak", "I-EVERB_read", "I-EVERB_write", "I-EVERB_hear"})) {
        // Here the "of" phrase hangs directly on the verb phrase, as in "speak of war".
        if (CParseTree* u = Child(FindChildOfCategory(v, ID_PP), ID_PREP, ID_PRED, "I-EPREP_of"))
            Become(*this, u, "I-PPREP-o");
        // The "of" phrase may instead belong to the object, as in "tell stories of war", so it is
        // looked for there as well.
        CParseTree* u = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* t = FindChildOfCategory(u, ID_PP);
        CParseTree* w = FindChild(u, ID_NP, ID_PRED);
        if (CParseTree* x = t && w ? Child(t, ID_PREP, ID_PRED, "I-EPREP_of") : nullptr) {
            Set(w, ID_CASE, ID_F_DAT | kLock);
            Become(*this, x, "I-PPREP-o");
        }
    }
    // A20: tell somebody to do -> kazać.
    if (CParseTree* u = DescExact(v, ID_VERB, ID_PRED, "I-EVERB_tell")) {
        CParseTree* w = FindChild(v, ID_NP, ID_OBJ);
        CParseTree* t = FindChild(v, ID_SNT, ID_PRED_COMP);
        // A clause with a question word is excluded, so "tell him what to do" is not turned into
        // an order.
        if (w && t && Has(t, ID_VB_FORM, kToInfForm) && !Has(t, ID_WH, ID_F_WH_Y)) {
            Become(*this, u, CP1250("I-PV-kazać"));
            Set(w, ID_CASE, ID_F_DAT | kLock);
        }
    }
    // A21: the object of "tell" is the indirect object.
    if (DescExact(v, ID_VERB, ID_PRED, "I-EVERB_tell")) {
        CParseTree* w = FindChild(v, ID_NP, ID_OBJ);
        // The role changes only when there is no indirect object yet, so the phrase never gets
        // two. The rule has to follow A20, which still looks for the person under the object role.
        if (w && !FindChild(v, ID_NP, ID_IOBJ))
            w->SetSyntRole(ID_IOBJ);
    }
    // A22: let's -> the first person plural imperative.
    if (CParseTree* l = Child(v, ID_VERB, ID_PRED, "I-EVERB_let")) {
        CParseTree* w = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* p = Desc(w, ID_PER_PRON, ID_PRED, "I-EPER-PRON_we");
        CParseTree* x = FindDescendant(w, ID_VP, ID_PRED);
        if (w && p && x) {
            Remove(l);
            SetAttributeOnPhrase(x, ID_VB_FORM, ID_F_IMP_FORM | kLock);
            SetAttributeOnPhrase(x, ID_NUMBER, ID_F_PLURAL | kLock);
            SetAttributeOnPhrase(x, ID_PERFECT, ID_F_PERFECT_Y | kLock);
            // Both phrases take their agreement from "we" while the pronoun is still in the tree;
            // it is removed only afterwards.
            CopyAgreementToPhrase(x, p);
            CopyAgreementToPhrase(v, p);
            Remove(p);
            DissolveNode(w);
        }
    }
    // A23: wish ... would -> żałować, negated future.
    if (CParseTree* w = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_wish")) {
        CParseTree* x = FindChild(v, ID_SNT, ID_PRED_COMP);
        // "would" may stand in the tree as a modal or as an auxiliary, so the same ident is tried
        // under both categories.
        CParseTree* o = Desc(x, ID_MODAL, ID_MOD, "I-EMODAL_would");
        if (!o)
            o = Desc(x, ID_AUX, ID_MOD, "I-EMODAL_would");
        // The node above "would" is fetched before "would" is removed, since the main verb phrase
        // is found through it.
        CParseTree* a = o ? o->GetParent() : nullptr;
        CParseTree* y = FindChild(a, ID_VP, ID_PRED);
        if (x && a && y && FindHeadLeaf(y)) {
            Become(*this, w, CP1250("I-PV-żałować"));
            Remove(o);
            Set(y, ID_TENSE, ID_F_FUTURE);
            Set(y, ID_VB_FORM, ID_F_BASE_FORM | kLock);
            // A negation that is already locked on the verb phrase is kept.
            SetAttributeIfUnlocked(y, ID_NEG, ID_F_NEG_Y | kLock);
        }
    }
    // A24: wish + a clause -> żałować, the clause's negation reversed.
    if (CParseTree* x = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_wish")) {
        CParseTree* y = FindChild(v, ID_SNT, ID_PRED_COMP);
        CParseTree* z = FindChild(y, ID_VP, ID_PRED);
        if (y && !Has(y, ID_VB_FORM, kToInfForm) && z && FindHeadLeaf(z)) {
            Become(*this, x, CP1250("I-PV-żałować"));
            // With a modal in the clause, tense and negation go on the modal instead of the whole
            // verb phrase, and its own NEG value is the one reversed.
            if (CParseTree* modal = FindChild(z, ID_MODAL, ID_MOD))
                z = modal;
            Set(z, ID_TENSE, ID_F_FUTURE);
            Set(z, ID_NEG, (Has(z, ID_NEG, ID_F_NEG_Y) ? ID_F_NEG_N : ID_F_NEG_Y) | kLock);
        }
    }
    // A25: try to do: perfective.
    if (Child(v, ID_VERB, ID_PRED, "I-EVERB_try")) {
        CParseTree* y = FindChild(FindChild(v, ID_SNT, ID_PRED_COMP), ID_VP, ID_PRED);
        // Without a complement clause y is null, and Has then answers false.
        if (Has(y, ID_VB_FORM, kToInfForm))
            Set(y, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    }
    // A26: like doing -> the infinitive.
    if (Child(v, ID_VERB, ID_PRED, "I-EVERB_like")) {
        // Looks for the gerund inside a noun phrase, as in "like swimming"; the locked infinitive
        // goes on the verb itself.
        CParseTree* y = FindDescendantExact(FindChildOfCategory(v, ID_NP), ID_VERB, ID_PRED);
        if (Has(y, ID_VB_FORM, kGerForm))
            Set(y, ID_VB_FORM, ID_F_INF_FORM | kLock);
    }
    // A27: know + a clause -> wiedzieć.
    if (CParseTree* head = FindHeadLeaf(v); IsA(head, ID_VERB) && Is(head, "I-EVERB_know") && FindChildOfCategory(v, ID_SNT))
        Become(*this, head, CP1250("I-PV-wiedzieć"));
    // A28: dream, conclude + a clause: the current context.
    {
        CParseTree* z = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_dream");
        if (!z)
            z = ChildExact(v, ID_VERB, ID_PRED, "I-EVERB_conclude");
        if (z && FindChild(v, ID_SNT, ID_PRED_COMP)) {
            // An earlier context requirement is dropped first, so that the new one stands alone.
            z->RemoveProperties(ID_REQ_CONTEXT);
            AddIntProperty(z, ID_REQ_CONTEXT, kCurrentContext);
        }
    }
    // A29: think + a clause without "that" -> ", że".
    if (CParseTree* a = Child(v, ID_VERB, ID_PRED, "I-EVERB_think")) {
        CParseTree* t = FindChildOfCategory(v, ID_SNT);
        if (t && !FindChildOfCategory(t, kThatCategory))
            InsertAfter(v, a, {Comma(ID_MOD), NewWord(kPolishConjunctionCategory, ID_MOD, CP1250("że"))});
    }
    // A30: it is mine -> the pronoun.
    if (Child(v, ID_AUX, ID_PRED, "I-EAUX_be")) {
        CParseTree* head = FindHeadLeaf(FindChild(v, ID_NP, ID_OBJ));
        // "mine" has been read as a noun here; as the head of the object of "be" it is switched to
        // its pronoun reading.
        if (Is(head, "I-ENOUN0_mine"))
            SelectReadingOfCategory(head, ID_PRON);
    }
    // A31: a gerund object -> the infinitive.
    if (CParseTree* t = FindChild(v, ID_NP, ID_OBJ); Has(t, ID_VB_FORM, kGerForm) && FindDescendantExact(t, ID_VERB, ID_PRED))
        Set(t, ID_VB_FORM, ID_F_INF_FORM);
    return v;
}

}  // namespace Edition31
