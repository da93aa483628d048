// The 3.1 English-to-Polish clause rules: tag questions and conjunctions,
// infinitives, copulas and impersonal subjects, passives, imperatives,
// prepositions and relative clauses, tried in order on one clause.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "SyntForm.h"

namespace Edition31 {

using namespace RuleKit;

namespace {

// Reshapes one English clause in place so that its words, roles and attributes suit Polish, then
// hands the children on for transfer. The rules run in a fixed order on the same node, and a rule
// sees the tree as the earlier ones left it, so a changed role or category can switch a later rule
// on or off. Most lookups may come back null, and a rule acts once the parts it needs are found.
// Values set with kLock are meant to hold against later SetIfUnlocked calls, so moving a rule can
// change the outcome of others.
constexpr int kThatCategory = 0x20100004;
constexpr int kVerbalNoun = 23;
constexpr int kAnteriorAdverbial = 41;
constexpr int kContemporaryAdverbial = 42;

// The clause's subject noun phrase has a personal pronoun as its head.
bool HasPronounSubject(CParseTree* clause) {
    return PT::FindChild(PT::FindChild(clause, ID_NP, ID_SUBJ), ID_PER_PRON, ID_PRED) != nullptr;
}

// A tag question whose verb (of the category) refers to the auxiliary W.
bool IsTagQuestion(CParseTree* s, CParseTree* w, bool throughNegation, int category) {
    if (!w)
        return false;
    CParseTree* c = PT::FindChild(s, ID_SNT, ID_PRED);
    // With throughNegation set, the predicate clause must hold "not" itself, and the clause one
    // level further down is the one tested for the pronoun and verb.
    if (throughNegation && !Child(c, ID_NEG_ADV, ID_COMPL, "I-ENEG-ADV_not"))
        return false;
    CParseTree* b = throughNegation ? PT::FindChild(c, ID_SNT, ID_PRED) : c;
    if (!b || !HasPronounSubject(b))
        return false;
    CParseTree* verb = PT::FindChild(PT::FindChild(b, ID_VP, ID_PRED), category, ID_PRED);
    // The reference must lead to this very node; another auxiliary with the same word does not
    // count.
    return verb && verb->GetRefTarget() == w;
}

CParseTree* Subject(CParseTree* s) { return PT::FindChild(s, ID_NP, ID_SUBJ); }

// A name the lexicon does not know gives kCategoryError and so never matches. The comparison goes
// through IsCategoryA, not through equality of the two ids.
bool IsConcept(CParseTree* node, const char* ident) {
    const int id = Lex(ident);
    return node && id != kCategoryError && node->GetLexemeId() != 0 && Edition31::IsCategoryA(node->GetLexemeId(), id);
}

}  // namespace

CParseTree* CEngPolTransfer::TransferSentence(CParseTree* s) {
    if (s == nullptr)
        return nullptr;
    // The parent is read before the transfer, and the result is put in only if the old node is
    // still among that parent's children. A null result falls back to the old node, so callers can
    // go on using the tree.
    auto transferInPlace = [this](CParseTree* node) {
        CParseTree* parent = node ? node->GetParent() : nullptr;
        CParseTree* result = TransferNode(node);
        if (result && result != node && parent && parent->GetChildIndex(node) >= 0)
            parent->ReplaceChild(node, result, false);
        return result ? result : node;
    };

    // S1, S2: "so that", "just so" before a clause -> żeby.
    for (int variant = 0; variant < 2; ++variant) {
        CParseTree* k = FindChildOfCategory(s, ID_CONJ);
        // Both variants need a conjunction with exactly two live children, so a miss here ends the
        // loop and not just this round.
        if (!k || CountLiveChildren(k) != 2)
            break;
        CParseTree* a = variant == 0 ? Child(k, ID_CONJ0, ID_PRED, "I-ECONJ0_so") : Child(k, ID_ADV0, ID_MOD, "I-EADV0_just");
        CParseTree* b = variant == 0 ? Child(k, kThatCategory, ID_MOD, "I-ECOMP_that") : Child(k, ID_CONJ0, ID_PRED, "I-ECONJ_so");
        CParseTree* n = GetLiveSibling(k, 1);
        if (a && b && IsA(n, ID_SNT)) {
            Remove(a);
            MarkSubtreeRemoved(b, false);
            Become(*this, k, CP1250("I-PCONJ-żeby"));
            // Polish puts the past form of the verb after żeby, whatever the English tense, hence
            // the lock.
            Set(n, ID_TENSE, ID_F_PAST | kLock);
        }
    }
    // S3 to S7: tag questions -> nieprawdaż.
    {
        // "Shall" is looked up only when "will" is absent; the two then share one test.
        CParseTree* will = Child(s, ID_AUX, ID_COMPL, "I-EMODAL_will");
        if (!will)
            will = Child(s, ID_AUX, ID_COMPL, "I-EMODAL_shall");
        CParseTree* doAux = Child(s, ID_AUX, ID_COMPL, "I-EAUX_do");
        // "Do" is accepted with and without "not", so "did you?" and "didn't you?" both match. The
        // other auxiliaries need the negation.
        if (IsTagQuestion(s, will, true, ID_MODAL) || IsTagQuestion(s, doAux, false, ID_AUX) ||
            IsTagQuestion(s, doAux, true, ID_AUX) ||
            IsTagQuestion(s, Child(s, ID_AUX, ID_COMPL, "I-EAUX_have"), true, ID_AUX) ||
            IsTagQuestion(s, Child(s, ID_AUX, ID_COMPL, "I-EAUX_be"), true, ID_AUX)) {
            // The clause node itself becomes the single word, so its old children have to go
            // first. The new role makes it a modifier of what stands around it.
            MarkChildrenRemoved(s, false);
            ReplaceLexeme(s, false, CP1250("nieprawdaż"), 0);
            s->SetSyntRole(ID_MOD);
        }
    }
    // S8: "..., wouldn't you?" after a clause: dropped with its comma.
    if (CParseTree* p = s->GetParent(); p && s->HasSyntRole(ID_COMPL) && Child(s, ID_MODAL, ID_COMPL, "I-EMODAL_would")) {
        CParseTree* d = FindChild(s, ID_SNT, ID_PRED);
        // The inner clause must have its own "would" and a personal pronoun below it, which sets
        // the tag apart from a real question with "would".
        if (d && FindDescendant(d, ID_PER_PRON, ID_PRED) && Desc(d, ID_MODAL, ID_PRED, "I-EMODAL_would")) {
            CParseTree* delimiter = FindChildOfCategory(p, ID_DELIM);
            // A delimiter other than a comma, such as a question mark, stays in the sentence.
            if (delimiter && delimiter->GetLexemeId() == ID_COMMA)
                Remove(delimiter);
            Remove(s);
        }
    }
    // S9: unless -> dopóki, the subordinate clause negated.
    if (CParseTree* b = FindChild(s, ID_SNT, ID_COMPL); b && FindChild(s, ID_SNT, ID_PRED)) {
        if (CParseTree* d = Child(s, ID_CONJ0, ID_CONJUNCT, "I-ECONJ0_unless")) {
            SetLiteralWord(d, CP1250("dopóki"), 0, 0);
            // "Unless you come" is "dopóki nie przyjdziesz": the English word holds the negation,
            // the Polish one needs it on the verb of the complement clause.
            Set(b, ID_NEG, ID_F_NEG_Y | kLock);
        }
    }
    // S10: a past subordinate clause with "would": both conditional past.
    {
        CParseTree* b = FindChild(s, ID_SNT, ID_PRED);
        CParseTree* c = FindChild(s, ID_SNT, ID_COMPL);
        if (b && c && Has(c, ID_TENSE, ID_F_PAST) &&
            (Desc(b, ID_MODAL, ID_MOD, "I-EMODAL_would") || Desc(b, ID_MODAL, ID_PRED, "I-EMODAL_would"))) {
            for (CParseTree* clause : {c, b}) {
                Set(clause, ID_TENSE, ID_F_PAST);
                Set(clause, ID_CONDIT, ID_F_CONDIT_Y);
            }
        }
    }
    // S11: will in the main clause: the subordinate clause in the future.
    {
        CParseTree* m = FindChild(s, ID_SNT, ID_PRED);
        CParseTree* c = FindChild(s, ID_SNT, ID_COMPL);
        if (m && c && (Desc(m, ID_MODAL, ID_MOD, "I-EMODAL_will") || Desc(m, ID_MODAL, ID_MOD, "I-EMODAL_shall")))
            Set(c, ID_TENSE, ID_F_FUTURE | kLock);
    }
    // S12: when + present: both clauses in the future.
    if (Child(s, ID_CONJ, ID_CONJUNCT, "I-ECONJ_when")) {
        CParseTree* c = FindChild(s, ID_SNT, ID_COMPL);
        CParseTree* d = FindChild(s, ID_SNT, ID_PRED);
        // Only the subordinate clause is tested for the present; the main clause becomes future
        // whatever tense it had.
        if (c && d && Has(c, ID_TENSE, ID_F_PRESENT)) {
            c->SetMorphValue(ID_TENSE, ID_F_FUTURE);
            d->SetMorphValue(ID_TENSE, ID_F_FUTURE);
        }
    }
    // S13: a bare "to".
    if (Has(s, ID_VB_FORM, kToInfForm) && s->GetLeafCount() == 1)
        Remove(Desc(s, ID_MODAL, ID_PRED, "I-EMODAL_to"));
    // S14: a gerund clause alone: an adverbial participle.
    if (CountLiveChildren(s) == 1) {
        CParseTree* v = FindChild(s, ID_VP, ID_PRED);
        CParseTree* h = FindHeadLeaf(v);
        if (v && h && Has(v, ID_VB_FORM, kGerForm)) {
            // "Having" is expressed by the participle form chosen below, so the auxiliary has no
            // word of its own in Polish.
            Remove(Child(v, ID_AUX, ID_MOD, "I-EAUX_have"));
            transferInPlace(h);
            // The perfect value picks the form: a perfect phrase, as in "having read", gets the
            // anterior participle, and a plain "reading" the contemporary one. A locked verb form
            // is left alone.
            SetIfUnlocked(v, ID_VB_FORM, Has(v, ID_PERFECT, ID_F_PERFECT_Y) ? kAnteriorAdverbial : kContemporaryAdverbial);
        }
    }
    // S15: subject + to-infinitive -> "bym" clause.
    if (Has(s, ID_VB_FORM, kToInfForm)) {
        CParseTree* f = Subject(s);
        CParseTree* g = FindHeadLeaf(f);
        CParseTree* d = FindChild(s, ID_VP, ID_PRED);
        CParseTree* h = FindHeadLeaf(d);
        CParseTree* t = Desc(d, ID_MODAL, ID_MOD, "I-EMODAL_to");
        // The rule needs the subject, its head, the verb phrase, its head and "to" together; with
        // any of them missing the clause keeps its infinitive.
        if (f && g && d && h && t) {
            Remove(t);
            Set(s, ID_VB_FORM, ID_F_BASE_FORM);
            CParseTree* e = CreateTreeNode(0, ID_VERB, ID_MOD, nullptr);
            ReplaceLexeme(e, false, "bym", 0);
            // The new word goes directly before the subject, at the index the subject holds now.
            s->InsertChild(e, s->GetChildIndex(f));
            LinkAdjustPair(e, f);
            // As a complement, this phrase no longer answers the later lookups for a verb phrase
            // in the ID_PRED role, so those rules pass it by.
            d->SetSyntRole(ID_COMPL);
            CopyAgreement(d, g);
            transferInPlace(h);
            Set(d, ID_PERFECT, kLock);
            // Set after CopyAgreement, so the third person stands whatever was copied. "Bym"
            // already carries the person, and the verb beside it takes the bare past form.
            Set(d, ID_PERSON, ID_F_THIRD_P | kLock);
            Set(d, ID_TENSE, ID_F_PAST | kLock);
            Set(f, ID_CASE, ID_F_NOM | kLock);
        }
    }
    // S16: "that is" -> "this is".
    if (CParseTree* f = Subject(s); f && CountLiveChildren(f) == 1 && Is(FindHeadLeaf(f), "I-EDET0_that") &&
                                    Is(FindHeadLeaf(FindChild(s, ID_VP, ID_PRED)), "I-EAUX_be"))
        FindHeadLeaf(f)->SetLexemeId(Lex("I-EDET0_this"));
    // S17: "this is ...": neuter, the object in the nominative.
    if (CParseTree* g = Child(Subject(s), ID_DET0, ID_PRED, "I-EDET0_this")) {
        // S16 has just turned "that" into "this", so both wordings can come through here.
        CParseTree* h = FindChild(s, ID_VP, ID_PRED);
        if (CParseTree* u = Desc(h, ID_AUX, ID_PRED, "I-EAUX_is")) {
            Set(g, ID_GENDER, ID_F_NEUT);
            if (CParseTree* e = FindChild(h, ID_NP, ID_OBJ)) {
                Set(e, ID_CASE, ID_F_NOM | kLock);
                // The verb takes its agreement from the object and not from the neuter pronoun, as
                // in "to są książki".
                CopyAgreement(u, e);
            }
        }
    }
    // S18: "the purpose is to do" -> a verbal noun.
    if (CParseTree* p = FindHeadLeaf(Subject(s)); Is(p, "I-ENOUN0_purpose")) {
        CParseTree* h = FindChild(s, ID_VP, ID_PRED);
        CParseTree* v = Desc(h, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* f = FindDescendantOfCategory(h, ID_SNT);
        CParseTree* y = Desc(f, ID_MODAL, ID_MOD, "I-EMODAL_to");
        CParseTree* g = y ? y->GetParent() : nullptr;
        // The infinitive clause must be the very next sibling of "be" under the same parent; an
        // infinitive elsewhere in the phrase does not trigger the rule.
        if (v && f && Has(f, ID_VB_FORM, kToInfForm) && v->GetParent() && f->GetParent() == v->GetParent() &&
            v->GetParent()->GetChildIndex(f) == v->GetParent()->GetChildIndex(v) + 1 && g && FindHeadLeaf(g)) {
            Remove(y);
            SetIfUnlocked(g, ID_PERFECT, kLock);
            SetIfUnlocked(g, ID_VB_FORM, kVerbalNoun);
            // The cases swap against English: "the purpose is to do" becomes "celem jest
            // zrobienie", with the purpose in the instrumental and the verbal noun in the
            // nominative.
            SetAttributeOnPhrase(p, ID_CASE, ID_F_INSTR);
            SetAttributeOnPhrase(g, ID_CASE, ID_F_NOM | kLock);
            // Comes last, because the phrase that receives the form and case above was found
            // through this clause node.
            DissolveNode(f);
        }
    }
    // S19: "he is English": the language name as a noun object.
    {
        CParseTree* g = FindHeadLeaf(Subject(s));
        CParseTree* v = FindChild(s, ID_VP, ID_PRED);
        CParseTree* e = FindChildOfCategory(v, ID_ADJP);
        CParseTree* a = FindChild(e, ID_ADJ, ID_PRED);
        // Null unless the adjective is a leaf that also has a reading as a name, so "he is tall"
        // normally stops here.
        CSyntForm* name = a && a->IsLeaf() ? FindReadingOfCategory(a, ID_PN) : nullptr;
        const int language = Lex("WN-EN-natural_language");
        // The subject's head must be a person or the pronoun "it", the verb must be "be", and the
        // name must fall under natural languages.
        if ((IsConcept(g, "WN-EN-person") || (IsA(g, ID_PER_PRON) && Is(g, "I-EPRON_it"))) &&
            Child(v, ID_AUX, ID_PRED, "I-EAUX_be") && name && language != kCategoryError && name->GetLexemeId() != 0 &&
            Edition31::IsCategoryA(name->GetLexemeId(), language)) {
            // The word, its phrase and the role change together: switching the reading alone would
            // leave a noun inside an adjective phrase.
            SelectReadingOfCategory(a, ID_PN);
            e->SetCategory(ID_NP);
            e->SetSyntRole(ID_OBJ);
        }
    }
    // S20: "it is me": the pronoun is the subject.
    if (Desc(Subject(s), ID_PER_PRON, ID_PRED, "I-EPER-PRON_it")) {
        CParseTree* f = FindChild(s, ID_VP, ID_PRED);
        CParseTree* b = Desc(f, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* w = FindChild(f, ID_NP, ID_OBJ);
        if (b && w && IsA(FindHeadLeaf(w), ID_PER_PRON)) {
            // Polish says "to ja" with no verb. The pronoun therefore takes over the predicate
            // role, and the nominative replaces the object form "me".
            Remove(b);
            w->SetSyntRole(ID_PRED);
            Set(w, ID_CASE, ID_F_NOM | kLock);
        }
    }
    // S21: "it rains": no subject, neuter third person.
    if (CParseTree* n = Subject(s); n && Child(n, ID_PER_PRON, ID_PRED, "I-EPER-PRON_it")) {
        CParseTree* e = FindChild(s, ID_VP, ID_PRED);
        CParseTree* r = nullptr;
        // Stops at the first verb found. A verb unknown to the lexicon is skipped, and r stays
        // null when none of them is in the phrase.
        for (const char* verb : {"I-EVERB_rain", "I-EVERB_snow", "I-EVERB_freeze", "I-EVERB_hail", "I-EVERB_thaw",
                                 "I-EVERB_pour"}) {
            const int id = Lex(verb);
            if (id != kCategoryError && (r = FindDescendantWithLexemeAcrossClauses(e, ID_VERB, ID_PRED, id)))
                break;
        }
        if (e && r) {
            Remove(n);
            // The phrase and the verb leaf both get the values, since the removed subject can no
            // longer supply them. The neuter shows in the past, as in "padało" for "it rained".
            for (CParseTree* node : {e, r}) {
                Set(node, ID_GENDER, ID_F_NEUT | kLock);
                Set(node, ID_PERSON, ID_F_THIRD_P);
                Set(node, ID_NUMBER, ID_F_SING);
                Set(node, ID_PERFECT, ID_F_PERFECT_N);
            }
        }
    }
    // S22 to S24: "there is".
    auto there = [&] { return Child(Subject(s), ID_PRON0, ID_PRED, "I-EPRON0_there"); };
    // The three rules go from narrow to broad: negated "there is", plain "there is", then whatever
    // still has "there". The word is looked up afresh for each, as an earlier rule may have
    // removed it.
    if (CParseTree* y = there()) {
        CParseTree* f = FindChild(s, ID_VP, ID_PRED);
        CParseTree* g = Desc(f, ID_AUX, ID_PRED, "I-EAUX_is");
        CParseTree* o = FindDescendant(f, ID_NP, ID_OBJ);
        CParseTree* no = Desc(f, ID_DET0, ID_DETERM, "I-EDET0_no");
        // The negation may sit on the phrase, on the object or in the word "no"; one of them is
        // enough. An auxiliary used as a modifier rules the case out.
        if (f && !FindDescendant(f, ID_AUX, ID_MOD) && g && o && (Has(f, ID_NEG, ID_F_NEG_Y) || Has(o, ID_NEG, ID_F_NEG_Y) || no)) {
            Remove(y);
            // Negated existence takes the genitive in Polish: "nie ma wody".
            Set(o, ID_CASE, ID_F_GEN | kLock);
            // "Ma" serves the present only. Other tenses keep the verb they have, as in "nie było
            // wody". A null from Become leaves g as it was, so the settings below still have a
            // node.
            if (Has(s, ID_TENSE, ID_F_PRESENT))
                if (CParseTree* r = Become(*this, g, "I-PV-ma"))
                    g = r;
            // Locked: the verb-form rules of the phrase would otherwise give
            // "ma" the phrase's own (positive) negation value again, and the
            // object its accusative ("Nie ma żadną wodę").
            SetIfUnlocked(g, ID_NEG, ID_F_NEG_Y | kLock);
            SetIfUnlocked(g, ID_GENDER, ID_F_NEUT);
            if (CParseTree* first = GetLeftmostDescendant(f); Is(first, "I-EDET0_no"))
                Become(*this, first, CP1250("I-PDETP-żaden"));
        }
    }
    // The positive case: what exists becomes the nominative, and the verb phrase is linked to it
    // because no subject is left to agree with, as in "są książki".
    if (CParseTree* y = there()) {
        CParseTree* f = FindChild(s, ID_VP, ID_PRED);
        CParseTree* o = FindDescendant(f, ID_NP, ID_OBJ);
        if (Desc(f, ID_AUX, ID_PRED, "I-EAUX_be") && !FindDescendantOfCategory(f, ID_NEG_ADV) &&
            !Desc(f, ID_DET0, ID_DETERM, "I-EDET0_no") && o && FindHeadLeaf(o)) {
            Remove(y);
            Set(o, ID_CASE, ID_F_NOM | kLock);
            LinkAdjustPair(f, o);
        }
    }
    // Takes what the two rules above left over, for example a verb other than "be". It needs
    // nothing but a verb phrase.
    if (CParseTree* y = there()) {
        if (CParseTree* f = FindChild(s, ID_VP, ID_PRED)) {
            Remove(y);
            Set(f, ID_PERSON, ID_F_THIRD_P | kLock);
            Set(f, ID_CASE, ID_F_NOM | kLock);
        }
    }
    // S25: "thank you" without a subject.
    if (DescExact(s, ID_VERB, ID_PRED, "I-EVERB_thank") && Desc(s, ID_PER_PRON, ID_PRED, "I-EPER-PRON_you") &&
        !FindDescendant(s, ID_NP, ID_SUBJ)) {
        Set(s, ID_VB_FORM, ID_F_BASE_FORM);
        // Must come before S29, which looks for an imperative without a subject and could
        // otherwise turn the thanks into a command.
        Set(s, ID_MODE, ID_F_IND);
        // The speaker thanks, and the formula names no one: "Dziękuję",
        // "Dziękuję bardzo" (a plural without a person gave "Dziękują ciebie").
        Set(s, ID_NUMBER, ID_F_SING | kLock);
        Set(s, ID_PERSON, ID_F_FIRST_P | kLock);
        CParseTree* you = Desc(s, ID_PER_PRON, ID_PRED, "I-EPER-PRON_you");
        CParseTree* object = you ? you->GetParent() : nullptr;
        // The object goes only if "you" is its one live child; with more words in it, the phrase
        // is kept.
        if (object && object->IsCategoryA(ID_NP) && object->HasSyntRole(ID_OBJ) && CountLiveChildren(object) == 1)
            Remove(object);
    }
    // S26: "I will." -> będzieć in the future.
    if (Subject(s) && !FindDescendantWithRole(s, ID_OBJ)) {
        CParseTree* m = Desc(s, ID_MODAL, ID_PRED, "I-EMODAL_will");
        if (!m)
            m = Desc(s, ID_MODAL, ID_PRED, "I-EMODAL_shall");
        if (m && CountLiveChildren(m->GetParent()) == 1)
            if (CParseTree* r = Become(*this, m, CP1250("I-PV-będzieć")))
                SetAttributeOnPhrase(r, ID_TENSE, ID_F_FUTURE);
    }
    // S27: "X is thought to do" -> "sądzi się, że X robi".
    {
        CParseTree* o = FindChild(s, ID_NP, ID_OBJ);
        CParseTree* h = FindChild(s, ID_VP, ID_PRED);
        CParseTree* b = Desc(s, ID_AUX, ID_MOD, "I-EAUX_be");
        CParseTree* p = b ? b->GetParent() : nullptr;
        CParseTree* k = DescExact(p, ID_VERB, ID_PRED, "I-EVERB_think");
        CParseTree* g = FindChildOfCategory(h, ID_SNT);
        CParseTree* l = FindHeadLeaf(g);
        CParseTree* t = Desc(g, ID_MODAL, ID_MOD, "I-EMODAL_to");
        // The passive "think" and the infinitive clause with "to" must both be there, along with
        // the object that is to become the inner subject.
        if (o && h && p && k && Has(k, ID_VB_FORM, ID_F_PPART_FORM) && g && Has(g, ID_VB_FORM, kToInfForm) && l && t) {
            Remove(t);
            Set(l, ID_VB_FORM, ID_F_BASE_FORM);
            // The noun phrase moves to the front of the inner clause and becomes its subject. S28
            // just below then no longer finds it as an object of this clause.
            MoveSubtree(o, g, 0);
            o->SetSyntRole(ID_SUBJ);
            // The phrase with "be" and "thought" is emptied and reused as the fixed wording that
            // introduces the inner clause.
            MarkChildrenRemoved(p, false);
            SetLiteralWord(p, CP1250("sądzi się, że"), ID_CONJ, ID_COMPL);
        }
    }
    // S28: the object of a passive is the subject.
    if (CParseTree* o = FindChild(s, ID_NP, ID_OBJ); o && Has(FindChild(s, ID_VP, ID_PRED), ID_PASSIVE, ID_F_PASSIVE_Y))
        o->SetSyntRole(ID_SUBJ);
    // S29: an imperative at the start: second person singular.
    if (Has(s, ID_MODE, ID_F_IMP) && !Subject(s)) {
        CParseTree* f = FindChild(s, ID_VP, ID_PRED);
        CParseTree* h = FindHeadLeaf(f);
        CParseTree* p = s->GetParent();
        bool first = p == nullptr;
        if (p && IsA(p, ID_SNT)) {
            const int index = p->GetChildIndex(s);
            CParseTree* firstChild = p->GetChildCount() > 0 ? p->GetChildren()[0] : nullptr;
            // Besides standing first, a clause passes when the first sibling is already in the
            // imperative form, when it comes second and contains "please", or when it is the
            // parent's first clause. This covers joined commands.
            first = index == 0 || (IsA(firstChild, ID_SNT) && Has(firstChild, ID_VB_FORM, ID_F_IMP_FORM)) ||
                    (index == 1 && Desc(s, ID_ADV, ID_MOD, "I-EADV_please")) || FindChildOfCategory(p, ID_SNT) == s;
        }
        // "Let" is left out because it does not command the listener in the way other verbs do,
        // and a past tense cannot be an imperative.
        if (f && h && first && !Is(h, "I-EVERB_let") && !Has(f, ID_TENSE, ID_F_PAST)) {
            SetAttributeOnPhrase(s, ID_PERSON, ID_F_SECOND_P | kLock);
            SetAttributeOnPhrase(s, ID_VB_FORM, ID_F_IMP_FORM | kLock);
            SetAttributeOnPhrase(s, ID_NUMBER, ID_F_SING | kLock);
        }
    }
    // S30: an infinitive modifier clause.
    if (s->HasSyntRole(ID_MOD) && Has(s, ID_VB_FORM, ID_F_INF_FORM) && !Has(s, ID_VB_FORM, ID_F_IMP_FORM) &&
        !Subject(s) && IsA(s->GetParent(), ID_SNT)) {
        // S29 runs earlier and may have given this clause the imperative form; the test above then
        // keeps the infinitive from overwriting it.
        CParseTree* f = FindChild(s, ID_VP, ID_PRED);
        if (f && FindHeadLeaf(f))
            SetAttributeOnPhrase(f, ID_VB_FORM, ID_F_INF_FORM | kLock);
    }
    // S31: "of" before the next child: dropped, the genitive.
    if (CParseTree* f = Child(s, ID_PREP, ID_MOD, "I-EPREP_of")) {
        const int index = s->GetChildIndex(f);
        // An "of" at the end has nothing after it to carry the genitive, so it stays.
        if (index < CountLiveChildren(s) - 1) {
            // Fetched before the removal, while "of" still holds its place and index + 1 means its
            // neighbour.
            CParseTree* n = s->GetChildren()[static_cast<size_t>(index + 1)];
            Remove(f);
            Set(n, ID_CASE, ID_F_GEN | kLock);
        }
    }
    // S32 to S34: relative clauses -> który.
    if (s->HasSyntRole(ID_MOD) && FindChild(s, ID_SNT, ID_PRED)) {
        CParseTree* g = FindChild(s, ID_NP, ID_COMPL);
        CParseTree* d = FindChild(g, ID_DET0, ID_DETERM);
        CParseTree* h = FindChildWithRole(g, ID_PRED);
        if (d && h && h->GetRefTarget()) {
            if (CParseTree* r = Become(*this, d, CP1250("I-PDETP-który")))
                r->SetSyntRole(ID_PRED);
            h->RemoveRefPropertiesDeep();
            MarkSubtreeRemoved(h, false);
            // The phrase now holds just the pronoun, so it becomes a determiner phrase. S33 and
            // S34 look for an ID_NP complement and therefore no longer match it.
            g->SetCategory(ID_DP);
            g->SetSyntRole(ID_DETERM);
        }
    }
    if (s->HasSyntRole(ID_MOD) && FindChild(s, ID_SNT, ID_PRED)) {
        CParseTree* g = FindChild(s, ID_NP, ID_COMPL);
        CParseTree* h = Child(g, ID_PRON0, ID_PRED, "I-EPRON0_who");
        // Without "who", an inner noun phrase as the head is tried; it must have a reference
        // target as well.
        if (!h)
            h = FindChild(g, ID_NP, ID_PRED);
        if (h && h->GetRefTarget()) {
            // The references are cleared on the new word because WordFormGenerator::GenerateText
            // skips a non-verb leaf that still has ID_REF, and który would be missing from the
            // output.
            if (CParseTree* r = Become(*this, h, CP1250("I-PDETP-który")))
                r->RemoveRefPropertiesDeep();
            g->SetCategory(ID_DP);
            g->SetSyntRole(ID_DETERM);
        }
    }
    if (s->HasSyntRole(ID_MOD) && !FindDescendant(s, ID_NP, ID_SUBJ)) {
        CParseTree* g = FindChild(s, ID_NP, ID_COMPL);
        CParseTree* d = Child(g, ID_DET0, ID_DETERM, "I-EDET0_whose");
        if (d && d->GetRefTarget()) {
            if (CParseTree* r = Become(*this, d, CP1250("I-PDETP-który"))) {
                // "Whose" shows possession, so the pronoun is fixed in the genitive, as in
                // "którego", whatever the case of the noun it belongs to.
                Set(r, ID_CASE, ID_F_GEN | kLock);
                r->RemoveRefPropertiesDeep();
            }
            g->SetCategory(ID_DP);
            g->SetSyntRole(ID_DETERM);
        }
    }
    // S35: "what is X" -> jaki.
    if (Has(s, ID_MODE, ID_F_INDQ)) {
        CParseTree* h = FindChild(s, ID_NP, ID_COMPL);
        CParseTree* a = FindHeadLeaf(h);
        CParseTree* z = FindChild(s, ID_SNT, ID_PRED);
        CParseTree* b = Child(z, ID_AUX, ID_COMPL, "I-EAUX_be");
        CParseTree* c = FindChild(z, ID_SNT, ID_PRED);
        CParseTree* e = Desc(c, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* g = FindChild(c, ID_NP, ID_SUBJ);
        // The inner "be" must refer to the fronted one, which proves that they are one verb moved
        // to the front.
        if (Is(a, "I-EPRON0_what") && b && e && e->GetRefTarget() == b && g) {
            // The inner "be" goes and the fronted one stays as the verb of the sentence; S36
            // relies on this.
            Remove(e);
            Set(g, ID_CASE, ID_F_NOM | kLock);
            Become(*this, a, "I-PDETP-jaki");
            // "Jaki" has to agree with the subject, as in "jaka jest pogoda", so the two phrases
            // are linked.
            LinkAdjustPair(h, g);
        }
    }
    // S36: a fronted question verb is dropped.
    if (Has(s, ID_MODE, ID_F_INDQ)) {
        CParseTree* g = FindChild(s, ID_VERB, ID_COMPL);
        CParseTree* ancestor = FindAncestorOfCategory(s, ID_SNT);
        CParseTree* question = FindChild(ancestor, ID_NP, ID_COMPL);
        // After S35 the fronted verb is the one left in the sentence. When the enclosing clause
        // shows its "jaki", the verb must stay here.
        const bool whatLike = question && Child(question, ID_DET0, ID_PRED, "I-PDETP-jaki");
        CParseTree* indexed = g ? g->GetIndexedNode(0) : nullptr;
        // Exactly one node may refer to the verb; with a second one it would be unclear which
        // takes its place.
        if (g && !whatLike && indexed && !g->GetIndexedNode(1)) {
            // The links are undone on both sides before the verb goes, so no reference to a
            // removed node remains.
            indexed->RemoveRefPropertiesDeep();
            g->RemoveIndexedPropertiesDeep();
            Remove(g);
            CParseTree* h = FindChild(s, ID_SNT, ID_PRED);
            if (CParseTree* a = Child(h, ID_NEG_ADV, ID_COMPL, "I-ENEG-ADV_not")) {
                Remove(a);
                // The negation moves from the clause to the verb phrase, or to the head leaf when
                // there is no such phrase. Clearing it here keeps it from standing in two places.
                Set(s, ID_NEG, ID_F_NEG_N);
                CParseTree* target = FindChild(FindChild(h, ID_SNT, ID_PRED), ID_VP, ID_PRED);
                SetIfUnlocked(target ? target : FindHeadLeaf(h), ID_NEG, ID_F_NEG_Y);
            }
        }
    }
    // S37: "what colour is" -> "jakiego koloru jest".
    if (CParseTree* g = FindChild(s, ID_NP, ID_COMPL); g && Has(g, ID_WH, ID_F_WH_Y) &&
                                                       Desc(g, ID_NOUN0, ID_PRED, "I-ENOUN0_colour")) {
        CParseTree* z = FindChild(s, ID_SNT, ID_PRED);
        if (CParseTree* q = Child(z, ID_AUX, ID_COMPL, "I-EAUX_be")) {
            // Polish asks "jakiego koloru", a genitive that depends on no verb or preposition, so
            // it is locked here.
            Set(g, ID_CASE, ID_F_GEN | kLock);
            CParseTree* r = CreateTreeNode(0, ID_VERB, ID_PRED, nullptr);
            // The new verb takes the index of the fronted "be" while that is still in the clause;
            // the old one is marked as removed afterwards.
            z->InsertChild(r, z->GetChildIndex(q));
            ReplaceLexeme(r, false, "jest", 0);
            MarkSubtreeRemoved(q, false);
        }
    }
    // The children come last, so their own transfer sees the roles, cases and locks set above.
    // This also runs when a rule has removed the clause itself, since no rule returns early.
    return TransferChildren(s);
}

}  // namespace Edition31
