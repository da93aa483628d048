// Polish-to-English clause rules: subjects, word order, questions with
// do-support, single negation, tenses and idioms of the clause.
#include "PolEngTransfer.h"

#include "BilingualDictionary.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "PolEngTransferClauseTools.h"
#include "PolEngTransferPhrasesRules.h"
#include "MorphForm.h"
#include "SyntForm.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using R = CPolEngClauseRules;

constexpr int kGerundForm = 0x20100009;   // English VB-FORM F-GER-FORM
constexpr int kConjPod = 0x10100003;      // Polish subordinating conjunction

CParseTree* VerbPhraseOf(CParseTree* clause) { return clause->FindChild(ID_VP, ID_PRED); }
CParseTree* SubjectOf(CParseTree* clause) { return clause->FindChild(ID_NP, ID_SUBJ); }
CParseTree* ObjectOf(CParseTree* vp) { return vp ? vp->FindChild(ID_NP, ID_OBJ) : nullptr; }

bool HasWh(CParseTree* node) { return node && node->HasMorphValue(ID_WH, ID_F_WH_Y); }

int Position(CParseTree* node) { return node ? node->GetIndexInParent() : -1; }

bool Precedes(CParseTree* a, CParseTree* b) {
    return a && b && a->GetParent() && a->GetParent() == b->GetParent() && Position(a) < Position(b);
}

CParseTree* FirstLiveChild(CParseTree* node) { return node ? ParseTreeTools::GetLiveChild(node, 0) : nullptr; }

constexpr int kReflexiveCategory = 37;  // the dictionary's reflexive senses
constexpr int kAnyTranslationCategory = 40;  // a translation of any sense

// Whether "się" with the verb says who does nothing: the verb has a reading
// without "się" and the dictionary gives it no reflexive sense ("mówi się":
// it is said; but "uczy się": learns, "boi się": is afraid).
bool IsImpersonalReflexive(CParseTree* verb) {
    // The reading choice marks a verb that "się" stood with.
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || !verb->GetSyntForm() ||
        !verb->FindProperty(ID_REQ_CONTEXT) || verb->GetPropertyValue(ID_REQ_CONTEXT) != kReflexiveCategory)
        return false;
    // The lexicon keeps the verb with and without "się" as two lexemes of
    // one name.
    bool plain = false;
    const CString name = GetCategoryName(verb->GetLexemeId());
    for (const CSyntForm* reading : verb->GetSyntForms())
        if (reading && reading->HasMorphValue(ID_REFL, ID_F_REFL_N) && GetCategoryName(reading->GetLexemeId()) == name)
            plain = true;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    return plain && dictionary &&
           dictionary->GetTranslationCount(static_cast<DWORD>(verb->GetLexemeId()), kReflexiveCategory) == 0;
}

// The impersonal "się" with no object and no clause it speaks of says what
// people do: "they" with the active verb ("w Polsce pracuje się dużo": in
// Poland they work a lot). Not with an infinitive ("opłaca się porównać":
// it pays to compare), which keeps the clause's "it".
void TheyOfImpersonal(CParseTree* clause, CParseTree* vp, CParseTree* verb) {
    if (clause->HasMorphValue(ID_MODE, ID_F_INDQ) || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) ||
        verb->IsCategoryA(ID_MODAL) || verb->IsCategoryA(ID_AUX))
        return;
    // (Only a verb the dictionary translates: one it lacks is more often a
    // verb of the weather or of things, "ociepli się": it will get warmer.)
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary || dictionary->GetTranslationCount(static_cast<DWORD>(verb->GetLexemeId()), kAnyTranslationCategory) == 0)
        return;
    for (CParseTree* holder : {clause, vp, verb->GetParent()})
        for (CParseTree* child : holder ? holder->GetChildren() : std::vector<CParseTree*>())
            if (child && child != vp && !ParseTreeTools::IsRemoved(child) && child->IsCategoryA(ID_VP) &&
                child->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
                return;
    // (Nor before a clause of "że", also one the parse left in pieces:
    // "zdaje się, że ...": it seems that.)
    if (CParseTree* parent = clause->GetParent(); parent && parent->IsCategoryA(ID_SNT))
        for (CParseTree* child : parent->GetChildren())
            if (child && child != clause &&
                ((child->IsCategoryA(ID_SNT) && child->HasSyntRole(ID_PRED_COMP)) || child->IsCategoryA(kConjPod)))
                return;
    CParseTree* they = R::NewWord("they", ID_PER_PRON, ID_PRED);
    if (!they) return;
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(they);
    if (!clause->InsertChild(subject, vp->GetIndexInParent())) {
        delete subject;
        return;
    }
    ParseTreeTools::SetAttributeDown(subject, ID_PERSON, ID_F_THIRD_P);
    ParseTreeTools::SetAttributeDown(subject, ID_NUMBER, ID_F_PLURAL);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
    // The verb group loses the impersonal form and takes the subject's
    // number; a negation inside it goes to the verb phrase, where the
    // English negation looks for it.
    for (CParseTree* node = clause; node && node != verb; node = node->FindChildByRole(ID_PRED)) {
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    }
    verb->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    // The group of the verb and its "się" becomes the verb alone, which the
    // English rules of the verb phrase expect; a negation inside the group
    // goes before it.
    if (CParseTree* group = verb->GetParent(); group && group != vp && group->IsCategoryA(ID_TVP) && group->GetParent() == vp) {
        if (CParseTree* negation = group->FindChild(ID_NEG_ADV, ID_MOD))
            ParseTreeTools::MoveSubtree(negation, vp, group->GetIndexInParent());
        ParseTreeTools::MoveSubtree(verb, vp, group->GetIndexInParent());
        R::Delete(group);
    }
}

// "wcale nie": "not ... at all", the "at all" after what the verb phrase
// holds ("on wcale nie ma dzieci": he doesn't have children at all).
void AtAllAfterNegation(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    if (!vp || !vp->FindChild(ID_NEG_ADV, ID_MOD)) return;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && !ParseTreeTools::IsRemoved(child) &&
            CategoryNameIs(child->GetLexemeId(), "I-PADV0_wcale")) {
            ParseTreeTools::MoveSubtree(child, vp, -1);
            return;
        }
}

// The verb group of the impersonal "się" the parse built (TVP [VERB:PRED
// się:MOD]: "tu się pracuje", "mówi się po polsku") in a clause without a
// subject, an object or a clause of "że" after it: "they".
void TheyOfImpersonalGroup(CParseTree* clause) {
    if (SubjectOf(clause) || clause->FindChild(ID_SNT, ID_PRED)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* group = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* verb = group && group->IsCategoryA(ID_TVP) ? group->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || ObjectOf(vp) || vp->FindChild(ID_NP, ID_IOBJ) || !clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) ||
        !group->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM))
        return;
    bool się = false;
    for (CParseTree* child : group->GetChildren())
        się = się || (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) &&
                      CategoryNameIs(child->GetLexemeId(), CP1250("I-PPART_się")));
    if (!się) return;
    for (CParseTree* child : clause->GetChildren())
        if (child && (child->HasSyntRole(ID_CONJUNCT) || HasWh(child))) return;
    if (CParseTree* parent = clause->GetParent();
        parent && parent->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED) && parent->FindChild(ID_SNT, ID_PRED_COMP))
        return;
    TheyOfImpersonal(clause, vp, verb);
}

// The impersonal "się" of a clause without a subject, in the third person
// singular: the English passive, its object the subject ("pije się kawę":
// coffee is drunk), else "it" ("mówi się, że": it is said that).
void MakeImpersonalPassive(CParseTree* clause) {
    if (SubjectOf(clause) || clause->FindChild(ID_SNT, ID_PRED)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!IsImpersonalReflexive(verb) || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        !verb->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    const int tense = verb->GetMorphValue(ID_TENSE);
    if (tense == ID_F_PAST && !verb->HasMorphValue(ID_GENDER, ID_F_NEUT)) return;
    if (tense != ID_F_PAST && tense != ID_F_PRESENT) return;
    CParseTree* object = ObjectOf(vp);
    if (object && (HasWh(CPolEngTransfer::FindDeterminer(object)) || R::HasCategory(R::Head(object), ID_PER_PRON)))
        return;
    // Only a main clause that says something of a whole clause ("mówi się,
    // że") or of its object; a subordinate clause keeps its dropped subject.
    for (CParseTree* child : clause->GetChildren())
        if (child && (child->HasSyntRole(ID_CONJUNCT) || HasWh(child))) return;
    CParseTree* parent = clause->GetParent();
    const bool thatClause = clause->HasSyntRole(ID_PRED) && parent && parent->IsCategoryA(ID_SNT) &&
                            parent->FindChild(ID_SNT, ID_PRED_COMP) != nullptr;
    // (In the present only: the past of a verb with "się" and no subject
    // is more often a thing's, "nie powiodło się": it failed.)
    if (!object && !thatClause) {
        if (tense == ID_F_PRESENT) TheyOfImpersonal(clause, vp, verb);
        return;
    }
    CParseTree* subject = nullptr;
    if (object) {
        subject = object;
        ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
        ParseTreeTools::MoveSubtree(subject, clause, 0);
        subject->SetSyntRole(ID_SUBJ);
    } else {
        CParseTree* it = R::NewWord("it", ID_PER_PRON, ID_PRED);
        if (!it) return;
        subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
        subject->InsertChild(it);
        if (!clause->InsertChild(subject, 0)) {
            delete subject;
            return;
        }
    }
    CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
    if (!be) return;
    const int number = subject->GetMorphValue(ID_NUMBER) ? subject->GetMorphValue(ID_NUMBER) : ID_F_SING;
    be->SetMorphValue(ID_TENSE, tense);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    be->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    be->SetMorphValue(ID_NUMBER, number);
    if (!R::Insert(vp, be, verb->GetIndexInParent())) return;
    verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
    ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, number);
}

// "zostało podpalone więzienie": the participle read as the first modifier
// of the object that follows "zostać" is the verb's complement, and without
// a subject of its own the object is the subject of the passive.
// So too with "być" before nothing but its negation ("nie są czytane inne
// pliki": other files aren't read); after a place it says what there is.
void PassiveSubjectFromObject(CParseTree* clause) {
    if (SubjectOf(clause)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf()) return;
    if (!R::Is(verb, CP1250("I-PV-zostać"))) {
        if (!R::Is(verb, CP1250("I-PV-być")) || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
        for (CParseTree* holder : {clause, vp})
            for (CParseTree* child : holder->GetChildren())
                if (child && child != vp && child != verb && !ParseTreeTools::IsRemoved(child) &&
                    !child->IsCategoryA(ID_NEG_ADV) && !child->IsCategoryA(ID_DELIM) &&
                    child->GetIndexInParent() < (holder == vp ? verb->GetIndexInParent() : vp->GetIndexInParent()))
                    return;
    }
    CParseTree* object = ObjectOf(vp);
    if (!object || object->GetIndexInParent() != verb->GetIndexInParent() + 1 || object->GetChildren().size() < 2)
        return;
    // (The third person, with a nominative in its number: "jestem zmęczony
    // sprzątaniem" keeps its speaker.)
    if (R::Is(verb, CP1250("I-PV-być")) &&
        (!verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) || (object->GetMorphValue(ID_CASE) & ~kLockMark) != ID_F_NOM ||
         (object->GetMorphValue(ID_NUMBER) & ~kLockMark) != (verb->GetMorphValue(ID_NUMBER) & ~kLockMark)))
        return;
    CParseTree* first = object->GetChildren().front();
    if (!first || !first->IsLeaf() || !first->HasSyntRole(ID_MOD) ||
        !ParseTreeTools::FindReadingOfCategory(first, ID_IMSB_ADJ))
        return;
    vp->InsertChild(first, verb->GetIndexInParent() + 1);
    first->SetSyntRole(ID_COMPL);
    ParseTreeTools::SetAttributeDown(object, ID_CASE, ID_F_NOM);
    clause->InsertChild(object, vp->GetIndexInParent());
    object->SetSyntRole(ID_SUBJ);
}

// Gives a pronoun the forms of "it": nominative, third person singular neuter.
void SetItForms(CParseTree* pronoun) {
    pronoun->SetMorphValue(ID_CASE, ID_F_NOM);
    pronoun->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    pronoun->SetMorphValue(ID_NUMBER, ID_F_SING);
    pronoun->SetMorphValue(ID_GENDER, ID_F_NEUT);
}

// Makes word the subject of clause: a noun phrase of its person, number and
// case just before vp. False, with the phrase and the word deleted, when it
// cannot go in.
bool InsertSubjectBefore(CParseTree* clause, CParseTree* vp, CParseTree* word) {
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(word);
    for (int key : {ID_PERSON, ID_NUMBER, ID_CASE}) subject->SetMorphValue(key, word->GetMorphValue(key));
    if (clause->InsertChild(subject, vp->GetIndexInParent())) return true;
    delete subject;
    return false;
}

// Puts the object word of vp into a noun phrase of its own in its place (with
// the word's number, case, gender and person when withForms), so that it
// takes an article; null when the phrase cannot go in.
CParseTree* ObjectPhraseOf(CParseTree* vp, CParseTree* word, bool withForms) {
    CParseTree* phrase = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
    if (withForms)
        for (int key : {ID_NUMBER, ID_CASE, ID_GENDER, ID_PERSON}) phrase->SetMorphValue(key, word->GetMorphValue(key));
    const int at = word->GetIndexInParent();
    vp->RemoveChild(word, false);
    word->SetSyntRole(ID_PRED);
    phrase->InsertChild(word);
    if (!vp->InsertChild(phrase, at)) {
        delete phrase;
        return nullptr;
    }
    return phrase;
}

// "być" without a subject, with a noun phrase in the nominative: "there is"
// ("W lodówce jest mleko": there is milk in the refrigerator); the verb
// agrees with that noun phrase and a place before it goes to the end.
void ThereIs(CParseTree* clause) {
    // (A question of "czy" asks so too: "Czy jest tu wolny stolik?": is
    // there a free table here?)
    bool yesNo = false;
    if (clause->HasMorphValue(ID_MODE, ID_F_INDQ))
        for (CParseTree* child : clause->GetChildren())
            yesNo = yesNo || (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) &&
                              CategoryNameIs(child->GetLexemeId(), "I-PPART-PYT_czy"));
    if (SubjectOf(clause) || clause->FindChild(ID_SNT, ID_PRED) || (clause->HasMorphValue(ID_MODE, ID_F_INDQ) && !yesNo))
        return;
    for (CParseTree* child : clause->GetChildren())
        if (child && (child->HasSyntRole(ID_CONJUNCT) || HasWh(child))) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być")) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P))
        return;
    CParseTree* thing = vp->FindChildByRole(ID_OBJ);
    if (!thing || !(thing->IsCategoryA(ID_NOUN) || thing->IsCategoryA(ID_NP))) return;
    // A quantity word counts its noun in the genitive ("jest wiele
    // kościołów": there are many churches).
    CParseTree* quantity = thing->IsCategoryA(ID_NP) ? thing->FindChildByRole(ID_DETERM) : nullptr;
    const bool counted = quantity && quantity->IsLeaf() && quantity->IsCategoryA(ID_NUM) &&
                         (thing->GetMorphValue(ID_CASE) & ~kLockMark) == ID_F_GEN;
    if ((thing->GetMorphValue(ID_CASE) & ~kLockMark) != ID_F_NOM && !counted) return;
    // After the negation the noun phrase is a genitive that reads as a
    // nominative too ("nie było wody"): the rule of the negated "być" says
    // there was none.
    if (vp->FindChild(ID_NEG_ADV, ID_MOD) && thing->HasMorphValue(ID_CASE, ID_F_GEN)) return;
    // (Not beside what the verb says of a subject it dropped: "są
    // organizowane w ...".)
    if (counted && vp->FindChild(ID_ADJP, ID_COMPL)) return;
    if (R::HasCategory(R::Head(thing), ID_PER_PRON) || (thing->IsLeaf() && thing->GetCategory() == ID_PER_PRON)) return;
    // "Jest zimno": a word that reads as an adverb too says how it is.
    CParseTree* head = thing->IsLeaf() ? thing : R::Head(thing);
    if (!head || ParseTreeTools::FindReadingOfCategory(head, ID_ADV) || ParseTreeTools::FindReadingOfCategory(head, ID_ADJ))
        return;
    for (CParseTree* child : clause->GetChildren())
        if (child && child->IsCategoryA(ID_CONJ)) return;
    // A bare noun becomes a noun phrase, which takes its article.
    if (thing->IsLeaf()) {
        thing = ObjectPhraseOf(vp, thing, true);
        if (!thing) return;
    }
    CParseTree* there = R::NewWord("there", ID_PRON0, ID_PRED);
    if (!there) return;
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(there);
    const int number = thing->GetMorphValue(ID_NUMBER);
    // A place before the verb follows the noun phrase.
    for (CParseTree* child : std::vector<CParseTree*>(clause->GetChildren()))
        if (child && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) &&
            child->GetIndexInParent() < vp->GetIndexInParent())
            vp->InsertChild(child, -1);
    // So does an adverb of place (or "wtedy") between the verb and the noun
    // phrase ("są tam przykłady": there are examples there).
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (!child || !child->IsLeaf() || !child->IsCategoryA(ID_ADV) || !child->HasSyntRole(ID_MOD) ||
            !Precedes(verb, child) || !Precedes(child, thing))
            continue;
        const CString name = GetCategoryName(child->GetLexemeId());
        for (const char* place : {"I-PADV0_tam", "I-PADV0_tu", "I-PADV0_tutaj", "I-PADV0_wszędzie", "I-PADV0_gdzieś", "I-PADV0_wtedy"})
            if (name == CP1250(place)) {
                vp->InsertChild(child, -1);
                break;
            }
    }
    if (!clause->InsertChild(subject, vp->GetIndexInParent())) {
        delete subject;
        return;
    }
    if (number) {
        ParseTreeTools::SetAttributeDown(subject, ID_NUMBER, number);
        ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, number);
        clause->SetMorphValue(ID_NUMBER, number);
    }
}

// "Doszło do wypadku", "dochodzi do starć": "dojść do" without a subject
// says that a thing happened, "there was" ("there was an accident"); the
// thing is the noun phrase after "be", which agrees with it.
bool IsOneOf(CParseTree* leaf, std::initializer_list<const char*> idents);

void ThereWasOfDojśćDo(CPolEngTransfer& transfer, CParseTree* clause) {
    if (SubjectOf(clause) || clause->FindChild(ID_SNT, ID_PRED) || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        !verb->HasMorphValue(ID_NUMBER, ID_F_SING) ||
        !(IsOneOf(verb, {"I-PVERB_dojść", "I-PVERB_dochodzić"})))
        return;
    if (verb->HasMorphValue(ID_TENSE, ID_F_PAST) && !verb->HasMorphValue(ID_GENDER, ID_F_NEUT)) return;
    CParseTree* pp = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (!pp && child && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) && Precedes(verb, child) &&
            R::Is(child->FindChild(ID_PREP, ID_PRED), "I-PPREP-do"))
            pp = child;
    CParseTree* thing = pp ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
    CParseTree* head = thing ? R::Head(thing) : nullptr;
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON) || vp->FindChild(ID_NP, ID_OBJ))
        return;
    pp->RemoveChild(thing, false);
    thing->SetSyntRole(ID_OBJ);
    if (!vp->ReplaceChild(pp, thing, true)) {
        delete thing;
        return;
    }
    ParseTreeTools::SetAttributeDown(thing, ID_CASE, ID_F_NOM);
    R::Become(transfer, verb, "I-EAUX_be");
    CParseTree* there = R::NewWord("there", ID_PRON0, ID_PRED);
    if (!there) return;
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(there);
    if (!clause->InsertChild(subject, vp->GetIndexInParent())) {
        delete subject;
        return;
    }
    // A numeral counts its noun in the plural ("doszło do kilku starć").
    CParseTree* quantity = thing->FindChildByRole(ID_DETERM);
    const int number = quantity && quantity->IsLeaf() && quantity->IsCategoryA(ID_NUM) ? ID_F_PLURAL
                                                                                      : head->GetMorphValue(ID_NUMBER) & ~kLockMark;
    if (number) {
        ParseTreeTools::SetAttributeDown(subject, ID_NUMBER, number);
        ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, number);
        clause->SetMorphValue(ID_NUMBER, number);
    }
}

// "W domu brak wody", "Brak danych": "brak" with the genitive says that
// there is none of the thing ("there is no water at home", "there are no
// data").
void ThereIsNoOfBrak(CPolEngTransfer& transfer, CParseTree* clause) {
    if (SubjectOf(clause) || clause->FindChild(ID_SNT, ID_PRED) || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* brak = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!brak || !brak->IsLeaf() || !CategoryNameIs(brak->GetLexemeId(), "I-PMODAL_brak")) return;
    CParseTree* thing = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == brak || ParseTreeTools::IsRemoved(child)) continue;
        // (Not with a dative: "brak mi słów".)
        if (child->HasSyntRole(ID_IOBJ) || child->IsCategoryA(ID_PER_PRON) || R::HasCategory(R::Head(child), ID_PER_PRON)) return;
        if (!thing && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_OBJ) && Precedes(brak, child)) thing = child;
    }
    if (!thing || CPolEngTransfer::FindDeterminer(thing)) return;
    CParseTree* there = R::NewWord("there", ID_PRON0, ID_PRED);
    CParseTree* no = there ? R::NewWord("no", ID_ADJ0, ID_DETERM) : nullptr;
    if (!no) {
        delete there;
        return;
    }
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(there);
    // A place before "brak" follows the noun phrase.
    for (CParseTree* child : std::vector<CParseTree*>(clause->GetChildren()))
        if (child && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) && Precedes(child, vp))
            ParseTreeTools::MoveSubtree(child, vp, -1);
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren()))
        if (child && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) && Precedes(child, brak))
            ParseTreeTools::MoveSubtree(child, vp, -1);
    if (!clause->InsertChild(subject, vp->GetIndexInParent())) {
        delete subject;
        delete no;
        return;
    }
    if (!thing->InsertChild(no, 0)) delete no;
    ParseTreeTools::SetAttributeDown(thing, ID_CASE, ID_F_NOM);
    const int number = thing->GetMorphValue(ID_NUMBER) == ID_F_PLURAL ? ID_F_PLURAL : ID_F_SING;
    ParseTreeTools::SetAttributeDown(subject, ID_NUMBER, number);
    for (CParseTree* node : {clause, vp}) {
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, number);
    }
    if (CParseTree* be = R::Become(transfer, brak, "I-EAUX_be")) {
        be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        be->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        be->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        be->SetMorphValue(ID_NUMBER, number);
    }
}

// "trzeba", "można", "należy" with an infinitive and no subject: "we
// should", "we can", "you should" with the bare infinitive.
void ImpersonalModal(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    if (!vp) return;
    CParseTree* modal = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_MODAL)) modal = child;
    CParseTree* inner = vp->FindChild(ID_VP, ID_PRED);
    if (!modal || !inner || !modal->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM)) return;
    const CString name = GetCategoryName(modal->GetLexemeId());
    // "Warto zobaczyć", "nie warto czekać": "it is worth" with the -ing form
    // ("it is worth seeing", "it isn't worth waiting").
    if (name == CP1250("I-PMODAL_warto") && !SubjectOf(clause) && R::Id("I-EAUX_be")) {
        CParseTree* verb = inner->FindChildByRole(ID_PRED);
        if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB)) return;
        CParseTree* it = R::NewWord("it", ID_PER_PRON, ID_PRED);
        CParseTree* worth = R::NewWord("worth", ID_ADJ0, ID_MOD);
        if (!it || !worth) {
            delete it;
            delete worth;
            return;
        }
        SetItForms(it);
        if (!InsertSubjectBefore(clause, vp, it)) {
            delete worth;
            return;
        }
        modal->SetCategory(ID_AUX);
        for (CParseTree* node : {clause, vp, modal}) {
            node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
            node->SetMorphValue(ID_NUMBER, ID_F_SING);
            node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        }
        R::Become(transfer, modal, "I-EAUX_be");
        if (!R::Insert(inner, worth, verb->GetIndexInParent())) return;
        ParseTreeTools::SetAttributeDown(inner, ID_VB_FORM, kGerundForm);
        return;
    }
    const char* pronoun = nullptr;
    const char* english = nullptr;
    if (name == CP1250("I-PMODAL_można")) pronoun = "we", english = "I-EMODAL_can";
    // "Nie trzeba" says it is not needed: "we need not".
    else if (name == CP1250("I-PMODAL_trzeba"))
        pronoun = "we", english = vp->FindChild(ID_NEG_ADV, ID_MOD) && R::Id("I-EMODAL_need") ? "I-EMODAL_need"
                                                                                             : "I-EMODAL_should";
    else if (name == CP1250("I-PMODAL_należy")) pronoun = "you", english = "I-EMODAL_should";
    // "Tu wolno palić": you may smoke here; "nie wolno": you mustn't.
    else if (name == CP1250("I-PMODAL_wolno"))
        pronoun = "you", english = vp->FindChild(ID_NEG_ADV, ID_MOD) ? "I-EMODAL_must" : "I-EMODAL_may";
    if (!pronoun || R::Id(english) == 0) return;
    // "Szczegóły można znaleźć w dokumentacji": the thing in front that the
    // parse took for the subject is the object of the infinitive; English
    // makes it the subject of the passive ("details can be found in the
    // documentation").
    if (CParseTree* subject = SubjectOf(clause)) {
        CParseTree* head = R::Head(subject);
        CParseTree* verb = inner->FindChildByRole(ID_PRED);
        if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) || !verb ||
            !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || inner->FindChildByRole(ID_OBJ) || !Precedes(subject, vp))
            return;
        CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
        if (!be) return;
        be->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        if (!R::Insert(inner, be, verb->GetIndexInParent())) return;
        for (CParseTree* node : {clause, vp}) node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        modal->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        R::Become(transfer, modal, english);
        inner->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
        verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
        return;
    }
    const int person = pronoun[0] == 'w' ? ID_F_FIRST_P : ID_F_SECOND_P;
    CParseTree* word = R::NewWord(pronoun, ID_PER_PRON, ID_PRED);
    if (!word) return;
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(word);
    if (!clause->InsertChild(subject, vp->GetIndexInParent())) {
        delete subject;
        return;
    }
    for (CParseTree* node : {subject, word}) {
        node->SetMorphValue(ID_PERSON, person);
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        node->SetMorphValue(ID_CASE, ID_F_NOM);
    }
    for (CParseTree* node : {clause, vp}) {
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_PERSON, person);
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    }
    modal->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    R::Become(transfer, modal, english);
    ParseTreeTools::SetAttributeDown(inner, ID_VB_FORM, ID_F_INF_FORM);
}

// "to" as the subject of a full verb ("To mnie zaskoczyło", "To nie
// trwało długo") is "it"; with "być" it stays "this" ("To jest mój pies").
// The "to" that is the subject of the clause: the subject's one word, or a
// word of the clause before its verb phrase; null when there is none.
CParseTree* SubjectTo(CParseTree* clause, CParseTree* vp) {
    CParseTree* to = nullptr;
    if (CParseTree* subject = SubjectOf(clause); subject && subject->GetChildren().size() == 1)
        to = subject->GetChildren().front();
    for (CParseTree* child : clause->GetChildren()) {
        if (to || child == vp) break;
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD)) to = child;
    }
    if (!to || !to->IsLeaf() || !CategoryNameIs(to->GetLexemeId(), "I-PPRON0_to") ||
        !to->HasMorphValue(ID_CASE, ID_F_NOM))
        return nullptr;
    return to;
}

void ItOfTo(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    // "To (jest) oczywiste", "to za drogie": "to" of "być" with what it is
    // like and no noun phrase is "it" ("it's obvious", "it's too dear").
    if (verb && verb->IsLeaf() && CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być")) &&
        vp->FindChild(ID_ADJP, ID_COMPL) && !vp->FindChild(ID_NP, ID_OBJ) && !clause->HasMorphValue(ID_MODE, ID_F_INDQ))
        if (CParseTree* to = SubjectTo(clause, vp); to && R::Id("I-EPER-PRON_it")) {
            ParseTreeTools::ReplaceLexeme(to, false, "it", R::Id("I-EPER-PRON_it"));
            if ((to->GetLexemeId() & static_cast<int>(0xF0000000u)) == 0x20000000) {
                to->SetCategory(ID_PER_PRON);
                SetItForms(to);
            }
            return;
        }
    // A copula the parse supplied ("To prawda") has no text.
    const bool inferredCopula = verb && verb->IsLeaf() && verb->GetOwnText().IsEmpty() &&
                                CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być"));
    if (inferredCopula) {
        // "To prawda": this is true.
        CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
        CParseTree* noun = object && object->GetChildren().size() == 1 ? object->GetChildren().front() : nullptr;
        if (noun && noun->IsLeaf() && CategoryNameIs(noun->GetLexemeId(), "I-PNOUN0_prawda") && R::Id("I-EADJ0_true")) {
            ParseTreeTools::ReplaceLexeme(noun, false, "true", R::Id("I-EADJ0_true"));
            if ((noun->GetLexemeId() & static_cast<int>(0xF0000000u)) == 0x20000000) {
                noun->SetCategory(ID_ADJ0);
                object->SetCategory(ID_ADJP);
                object->SetSyntRole(ID_COMPL);
            }
        }
        return;
    }
    if (!verb || !verb->IsLeaf() || verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        !verb->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    CParseTree* to = SubjectTo(clause, vp);
    if (!to)
        return;
    const int it = R::Id("I-EPER-PRON_it");
    if (it == 0) return;
    ParseTreeTools::ReplaceLexeme(to, false, "it", it);
    if ((to->GetLexemeId() & static_cast<int>(0xF0000000u)) != 0x20000000) return;
    to->SetCategory(ID_PER_PRON);
    SetItForms(to);
}

// A sentence that is "to" and a noun phrase without a verb ("To dobry
// pomysł", "To prawda"): "to" is the subject and "być" is understood: "it
// is a good idea". The noun must not be neuter, or "to" is its determiner.
void ToWithoutVerb(CParseTree* clause) {
    if (clause->GetParent() || VerbPhraseOf(clause) || SubjectOf(clause)) return;
    CParseTree* np = clause->FindChild(ID_NP, ID_PRED);
    if (!np || np->GetChildren().size() < 2) return;
    CParseTree* to = np->GetChildren().front();
    CParseTree* noun = np->FindChild(ID_NOUN, ID_PRED);
    if (!to || !to->IsLeaf() || !noun || noun->HasMorphValue(ID_GENDER, ID_F_NEUT)) return;
    const CString text = to->GetOwnText();
    if (!(text == "to" || text == "To") || !CategoryNameIs(to->GetLexemeId(), "I-PDET0_ten")) return;
    for (CParseTree* child : clause->GetChildren())
        if (child && child != np && !child->IsCategoryA(ID_DELIM)) return;
    const int it = R::Id("I-EPER-PRON_it");
    CParseTree* be = R::NewWord("be", ID_AUX, ID_PRED);
    if (it == 0 || !be) {
        delete be;
        return;
    }
    const int at = np->GetIndexInParent();
    np->RemoveChild(to, false);
    ParseTreeTools::ReplaceLexeme(to, false, "it", it);
    to->SetCategory(ID_PER_PRON);
    to->SetSyntRole(ID_PRED);
    SetItForms(to);
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(to);
    for (int key : {ID_PERSON, ID_NUMBER}) subject->SetMorphValue(key, to->GetMorphValue(key));
    clause->RemoveChild(np, false);
    CParseTree* vp = CreateTreeNode(0, ID_VP, ID_PRED, nullptr);
    for (CParseTree* node : {be, vp, clause}) {
        node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
    }
    vp->InsertChild(be);
    np->SetSyntRole(ID_OBJ);
    ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_NOM);
    vp->InsertChild(np);
    // "To prawda": it is true.
    if (np->GetChildren().size() == 1 && CategoryNameIs(noun->GetLexemeId(), "I-PNOUN0_prawda") &&
        R::Id("I-EADJ0_true") != 0) {
        ParseTreeTools::ReplaceLexeme(noun, false, "true", R::Id("I-EADJ0_true"));
        if ((noun->GetLexemeId() & static_cast<int>(0xF0000000u)) == 0x20000000) {
            noun->SetCategory(ID_ADJ0);
            np->SetCategory(ID_ADJP);
            np->SetSyntRole(ID_COMPL);
        }
    }
    clause->InsertChild(subject, at);
    clause->InsertChild(vp, at + 1);
}

// "mówi się" reports what people say: "it is said".
void SayOfImpersonalSpeech(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? R::Head(vp) : nullptr;
    const bool impersonal = (verb && verb->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) && vp->FindChild(ID_AUX, ID_MOD)) ||
                            clause->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM);
    if (verb && verb->IsLeaf() && impersonal && CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_mówić")))
        R::Become(transfer, verb, "I-EVERB_say");
}

// "Nigdy tego nie zapomnę", "Zawsze tu przychodzi": an adverb of frequency
// that opens the clause stands in English between the subject and the verb
// ("I will never forget this"): it moves to the front of the verb phrase,
// where the generator places it after an auxiliary or modal.
void FrequencyAdverbIntoVerbPhrase(CParseTree* clause) {
    CParseTree* adverb = FirstLiveChild(clause);
    if (!adverb || !adverb->IsLeaf() || !adverb->IsCategoryA(ID_ADV) || !adverb->HasSyntRole(ID_MOD)) return;
    static const char* const kFrequency[] = {"I-PADV0_nigdy", "I-PADV0_zawsze", "I-PADV0_często", "I-PADV0_rzadko",
                                             "I-PADV0_zwykle", "I-PADV0_czasem", "I-PADV0_czasami", "I-PADV0_ciągle"};
    const CString name = GetCategoryName(adverb->GetLexemeId());
    bool frequency = false;
    for (const char* ident : kFrequency) frequency = frequency || name == CP1250(ident);
    if (!frequency || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    // The verb phrase of the clause, or of its one inner clause.
    // Only where the clause or its verb phrase follows the adverb at once.
    CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
    CParseTree* next = ParseTreeTools::GetLiveSibling(adverb, 1);
    if (!next || (next != inner && next != VerbPhraseOf(clause)) || clause->FindChild(ID_SNT, ID_PRED_COMP)) return;
    if (inner && (inner->FindChildByRole(ID_CONJUNCT) || inner->FindChild(ID_SNT, ID_PRED))) return;
    CParseTree* vp = VerbPhraseOf(inner ? inner : clause);
    if (!vp || !vp->FindChildByRole(ID_PRED)) return;
    ParseTreeTools::MoveSubtree(adverb, vp, 0);
}

// Whether the node is the relative pronoun "który" (a word, or a noun
// phrase it heads alone).
bool IsRelativePronoun(CParseTree* node) {
    if (node && !node->IsLeaf() && node->IsCategoryA(ID_NP) && ParseTreeTools::CountLiveChildren(node) == 1)
        node = node->FindChildByRole(ID_PRED);
    return node && node->IsLeaf() && CategoryNameIs(node->GetLexemeId(), CP1250("I-PDET0_który"));
}

// The noun a relative clause speaks of: the head of the noun phrase that
// holds it, or of the object (or noun phrase) just before it.
CParseTree* AntecedentOf(CParseTree* clause) {
    CParseTree* parent = clause->GetParent();
    if (!parent) return nullptr;
    if (parent->IsCategoryA(ID_NP)) return R::Head(parent);
    CParseTree* before = ParseTreeTools::GetLiveSibling(clause, -1);
    if (before && before->IsCategoryA(ID_VP)) before = ObjectOf(before);
    if (before && before->IsCategoryA(ID_NP)) return R::Head(before);
    // Otherwise the noun that stands right before the clause, past its
    // comma ("całuję dziewczynę, której nie znam", "z ludźmi, którzy").
    CParseTree* root = clause;
    while (root->GetParent()) root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    std::vector<CParseTree*> own;
    clause->CollectLeaves(own);
    if (own.empty()) return nullptr;
    const auto first = std::find(leaves.begin(), leaves.end(), own.front());
    for (auto it = first; it != leaves.begin();) {
        CParseTree* leaf = *--it;
        if (!leaf || ParseTreeTools::IsRemoved(leaf) || leaf->IsCategoryA(ID_SEP_DELIM)) continue;
        return leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PER_PRON) ? leaf : nullptr;
    }
    return nullptr;
}

// "książka, którą czytam", "dom, w którym mieszkam": the relative pronoun
// that is the object of the clause's verb, or the object of a preposition,
// opens the English clause before its subject ("the book that I read", "the
// house in which I live"): "who"/"whom" of people, "that"/"which" of
// things. A restrictive clause after a noun loses the comma that closed it.
// The comma after a relative clause, inside the noun phrase it qualifies.
void DropClosingComma(CParseTree* clause) {
    if (CParseTree* parent = clause->GetParent(); parent && parent->IsCategoryA(ID_NP))
        if (CParseTree* after = ParseTreeTools::GetLiveSibling(clause, 1);
            after && after->IsLeaf() && after->IsCategoryA(ID_SEP_DELIM) && after->HasSyntRole(ID_DUMMY))
            R::Delete(after);
}

// A person: by its concept, or by the masculine personal gender the Polish
// noun or name kept ("Marek, który mieszka obok": Mark, who lives nearby;
// "lekarz, który": the doctor who).
bool IsPersonAntecedent(CParseTree* antecedent) {
    // (Every form of it masculine personal: a gender the agreement chose
    // among others says nothing.)
    if (antecedent && antecedent->IsLeaf() && (antecedent->IsCategoryA(ID_NOUN) || antecedent->IsCategoryA(ID_PN)) &&
        !antecedent->IsCategoryA(ID_PRON) && antecedent->GetSyntForm()) {
        bool personal = !antecedent->GetSyntForm()->GetMorphForms().empty();
        for (const CMorphForm* form : antecedent->GetSyntForm()->GetMorphForms()) {
            const int gender = form ? form->GetValue(ID_GENDER) & ~kLockMark : 0;
            personal = personal && gender && CategoryNameIs(gender, "F-MOS");
        }
        if (personal) return true;
    }
    return R::IsConcept(antecedent, CP1250("WN-PN-człowiek")) || R::IsConcept(antecedent, "WN-EN-person") ||
           R::Is(antecedent, "I-ENOUN0_people");
}

void RelativePhraseFirst(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!clause->HasSyntRole(ID_MOD)) return;
    // The subject "który": "who" of people ("chłopiec, który płacze"); the
    // masculine personal plural "którzy" always speaks of people, and "ci"
    // before it is "those" ("ci, którzy przyszli": those who came).
    // (The parse may leave the pronoun a word of the clause, no phrase.)
    if (CParseTree* subject = SubjectOf(clause) ? SubjectOf(clause) : clause->FindChildByRole(ID_SUBJ);
        subject && IsRelativePronoun(subject)) {
        CParseTree* pronoun = subject->IsLeaf() ? subject : subject->FindChildByRole(ID_PRED);
        const int gender = pronoun ? pronoun->GetMorphValue(ID_GENDER) & ~kLockMark : 0;
        const bool personal = pronoun && pronoun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && gender &&
                              CategoryNameIs(gender, "F-MOS");
        CParseTree* antecedent = AntecedentOf(clause);
        if (personal && antecedent && antecedent->IsLeaf() && R::Id("I-EPRONDEM_that") &&
            (CategoryNameIs(antecedent->GetLexemeId(), "I-PDET0_ten") ||
             CategoryNameIs(antecedent->GetLexemeId(), "I-EPRONDEM_this")))
        {
            ParseTreeTools::ReplaceLexeme(antecedent, false, "those", R::Id("I-EPRONDEM_that"));
            antecedent->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        }
        if (pronoun && (personal || IsPersonAntecedent(antecedent))) R::Become(transfer, pronoun, "I-EPRON0_who");
        DropClosingComma(clause);
        return;
    }
    // The owner "którego", "której" of the subject ("kobieta, której syn
    // mieszka w Paryżu": the woman whose son lives in Paris).
    if (CParseTree* subject = SubjectOf(clause);
        subject && subject->FindChildByRole(ID_DETERM) &&
        CategoryNameIs(subject->FindChildByRole(ID_DETERM)->GetLexemeId(), CP1250("I-PDET0_który"))) {
        DropClosingComma(clause);
        return;
    }
    CParseTree* vp = VerbPhraseOf(clause);
    // An impersonal verb ("które wykorzystano": which was used) makes its
    // object the subject of the passive: the later rules do that.
    if (!vp || clause->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM)) return;
    CParseTree* phrase = nullptr;
    CParseTree* pronoun = nullptr;
    bool prepositional = false;
    for (CParseTree* holder : {clause, vp}) {
        for (CParseTree* child : holder->GetChildren()) {
            if (phrase || !child || ParseTreeTools::IsRemoved(child)) continue;
            // (Also the pronoun a word of its own: "książka, którą mi dałeś".)
            if (holder == vp && (child->IsCategoryA(ID_NP) || child->IsLeaf()) && child->HasSyntRole(ID_OBJ) &&
                IsRelativePronoun(child)) {
                phrase = child;
            } else if (child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) &&
                       IsRelativePronoun(child->FindChildByRole(ID_MOD))) {
                phrase = child;
                prepositional = true;
            }
        }
    }
    if (!phrase) return;
    // A pronoun object that is a word of its own becomes a noun phrase, as
    // the later rules look for one.
    if (!prepositional && phrase->IsLeaf()) {
        CParseTree* np = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
        for (int key : {ID_NUMBER, ID_CASE, ID_GENDER}) np->SetMorphValue(key, phrase->GetMorphValue(key));
        CParseTree* holder = phrase->GetParent();
        const int at = phrase->GetIndexInParent();
        holder->RemoveChild(phrase, false);
        phrase->SetSyntRole(ID_PRED);
        np->InsertChild(phrase);
        if (!holder->InsertChild(np, at)) {
            delete np;
            return;
        }
        phrase = np;
    }
    pronoun = prepositional ? phrase->FindChildByRole(ID_MOD) : phrase;
    // The pronoun of a preposition stands as the noun phrase the
    // preposition rules look for.
    if (prepositional && pronoun && pronoun->IsLeaf()) {
        CParseTree* np = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
        for (int key : {ID_NUMBER, ID_CASE, ID_GENDER}) np->SetMorphValue(key, pronoun->GetMorphValue(key));
        const int at = pronoun->GetIndexInParent();
        phrase->RemoveChild(pronoun, false);
        pronoun->SetSyntRole(ID_PRED);
        np->InsertChild(pronoun);
        if (!phrase->InsertChild(np, at)) {
            delete np;
            return;
        }
    }
    if (pronoun && !pronoun->IsLeaf()) pronoun = pronoun->FindChildByRole(ID_PRED);
    if (!pronoun) return;
    // Its place: after the comma and conjunction that open the clause.
    int at = 0;
    while (at < clause->GetChildCount()) {
        CParseTree* child = clause->GetChildren()[static_cast<size_t>(at)];
        if (!child || !(child->HasSyntRole(ID_DUMMY) || child->HasSyntRole(ID_CONJUNCT))) break;
        ++at;
    }
    ParseTreeTools::MoveSubtree(phrase, clause, at);
    if (!prepositional) ParseTreeTools::SetAttributeDown(phrase, ID_CASE, ID_F_ACC);
    // The antecedent is English already (its phrase was transferred first).
    const bool person = IsPersonAntecedent(AntecedentOf(clause));
    const char* english = person ? (prepositional ? "I-EPRON0_whom" : "I-EPRON0_who")
                                 : (prepositional ? "I-EPRON0_which" : "I-EPRON0_that");
    if (R::Id(english) == 0) english = person ? "I-EPRON0_who" : "I-EPRON0_which";
    R::Become(transfer, pronoun, english);
    DropClosingComma(clause);
}

// "Był to zimny dzień", "Jest to dobry pomysł": "to" after "być" without a
// subject is the subject, "it" ("it was a cold day"); a degree adverb the
// parse left before the noun phrase joins it ("bardzo zimny dzień").
void ItOfToAfterBe(CParseTree* clause) {
    if (clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    // "To był najlepszy dzień": "to" before "być" is the subject and the
    // noun phrase the parse took for the subject after the verb says what
    // it was ("it was the best day").
    if (CParseTree* subject = SubjectOf(clause)) {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
        CParseTree* first = vp ? ParseTreeTools::GetLiveChild(vp, 0) : nullptr;
        if (!Precedes(vp, subject) || !verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być")) ||
            !first || !first->IsCategoryA(ID_NP) || !first->HasSyntRole(ID_OBJ) || ParseTreeTools::CountLiveChildren(first) != 1 ||
            Position(first) > Position(verb))
            return;
        CParseTree* to = first->FindChildByRole(ID_PRED);
        if (!to || !to->IsLeaf() || !CategoryNameIs(to->GetLexemeId(), "I-PPRON0_to")) return;
        first->SetSyntRole(ID_SUBJ);
        ParseTreeTools::MoveSubtree(first, clause, Position(vp));
        subject->SetSyntRole(ID_OBJ);
        ParseTreeTools::MoveSubtree(subject, vp, -1);
        return;
    }
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być")) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P))
        return;
    // "Były to trudne czasy", "Są to przykłady": with a plural "być" the
    // subject is "they" ("they were hard times").
    const bool plural = verb->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && !verb->HasMorphValue(ID_NUMBER, ID_F_SING);
    if (!plural && !verb->HasMorphValue(ID_NUMBER, ID_F_SING)) return;
    CParseTree* next = ParseTreeTools::GetLiveSibling(verb, 1);
    // "to" as a word of its own after the verb.
    // (Also read as the determiner "ten" with no noun: "jest to jeden z
    // nich".)
    const auto isTo = [](CParseTree* word) {
        return word && word->IsLeaf() &&
               (CategoryNameIs(word->GetLexemeId(), "I-PPRON0_to") ||
                (CategoryNameIs(word->GetLexemeId(), "I-PDET0_ten") && word->GetOwnText() == "to"));
    };
    if (next && next->IsLeaf() && next->HasSyntRole(ID_OBJ) && isTo(next)) {
        next = ObjectPhraseOf(vp, next, false);
        if (!next) return;
    }
    if (!next || !next->IsCategoryA(ID_NP) || !next->HasSyntRole(ID_OBJ)) return;
    CParseTree* to = nullptr;
    if (ParseTreeTools::CountLiveChildren(next) == 1) {
        // "Był to ... dzień": "to" a noun phrase of its own, another after it.
        CParseTree* pronoun = next->FindChildByRole(ID_PRED);
        CParseTree* after = ParseTreeTools::GetLiveSibling(next, 1);
        if (after && after->IsCategoryA(ID_ADV) && !after->IsCategoryA(ID_NEG_ADV)) after = ParseTreeTools::GetLiveSibling(after, 1);
        if (!pronoun || !isTo(pronoun) || !after ||
            !(after->IsCategoryA(ID_NP) || after->IsCategoryA(ID_ADJP)))
            return;
        to = pronoun;
        const int at = next->GetIndexInParent();
        vp->RemoveChild(next, false);
        next->RemoveChild(to, false);
        delete next;
        (void)at;
    } else {
        // "Jest to dobry pomysł": "to" read as the determiner of a noun that
        // is not neuter ("to dziecko" is "this child").
        CParseTree* first = ParseTreeTools::GetLiveChild(next, 0);
        CParseTree* noun = R::Head(next);
        // (A neuter noun too when "być" opens the clause: "Jest to
        // największe miasto": it is the biggest city.)
        const bool opening = FirstLiveChild(clause) == vp && FirstLiveChild(vp) == verb;
        if (!first || !first->IsLeaf() || !first->HasSyntRole(ID_DETERM) || !(first->GetOwnText() == "to") ||
            !CategoryNameIs(first->GetLexemeId(), "I-PDET0_ten") || !noun ||
            (noun->HasMorphValue(ID_GENDER, ID_F_NEUT) && !opening))
            return;
        to = first;
        next->RemoveChild(to, false);
    }
    const int it = R::Id(plural ? "I-EPER-PRON_they" : "I-EPER-PRON_it");
    if (it == 0) {
        delete to;
        return;
    }
    ParseTreeTools::ReplaceLexeme(to, false, plural ? "they" : "it", it);
    to->SetCategory(ID_PER_PRON);
    to->SetSyntRole(ID_PRED);
    SetItForms(to);
    if (plural) {
        to->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        to->SetMorphValue(ID_GENDER, 0);
    }
    if (!InsertSubjectBefore(clause, vp, to)) return;
    // The degree adverb before the noun phrase belongs to its adjective.
    CParseTree* adverb = ParseTreeTools::GetLiveSibling(verb, 1);
    CParseTree* phrase = adverb ? ParseTreeTools::GetLiveSibling(adverb, 1) : nullptr;
    if (adverb && adverb->IsLeaf() && adverb->IsCategoryA(ID_ADV) && !adverb->IsCategoryA(ID_NEG_ADV) && phrase &&
        phrase->IsCategoryA(ID_NP)) {
        CParseTree* adjective = ParseTreeTools::GetLiveChild(phrase, 0);
        if (adjective && adjective->IsCategoryA(ID_ADJ)) {
            const int at = adjective->GetIndexInParent();
            vp->RemoveChild(adverb, false);
            if (!phrase->InsertChild(adverb, at)) delete adverb;
        }
    }
}

// "Trudno (jest) żyć", "Łatwo to powiedzieć": an adverb that says how
// something is, with "być" and an infinitive, is "it is" with the adjective
// and the infinitive ("it is hard to live", "it is easy to say").
void PredicativeAdverbWithInfinitive(CPolEngTransfer& transfer, CParseTree* clause) {
    if (SubjectOf(clause)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* adverb = vp ? ParseTreeTools::GetLiveChild(vp, 0) : nullptr;
    if (!adverb || !adverb->IsLeaf() || !adverb->IsCategoryA(ID_ADV) || !adverb->HasSyntRole(ID_MOD)) return;
    static const char* const kAdjectives[][2] = {
        {"I-PADV0_trudno", "I-EADJ0_hard"},       {"I-PADV0_ciężko", "I-EADJ0_hard"},
        {"I-PADV0_łatwo", "I-EADJ0_easy"},        {"I-PADV0_miło", "I-EADJ0_nice"},
        {"I-PADV0_przyjemnie", "I-EADJ0_pleasant"}, {"I-PADV0_niebezpiecznie", "I-EADJ0_dangerous"},
        {"I-PADV0_niemożliwie", "I-EADJ0_impossible"}, {"I-PADV0_ważno", "I-EADJ0_important"}};
    const char* english = nullptr;
    const CString name = GetCategoryName(adverb->GetLexemeId());
    for (const auto& row : kAdjectives)
        if (name == CP1250(row[0])) english = row[1];
    if (!english || R::Id(english) == 0) return;
    // The infinitive: the verb phrase's head, or its head phrase.
    CParseTree* head = vp->FindChildByRole(ID_PRED);
    CParseTree* infinitive = head && head->IsLeaf() ? head : head ? head->FindChildByRole(ID_PRED) : nullptr;
    if (!infinitive || !infinitive->IsLeaf() || !infinitive->IsCategoryA(ID_VERB) ||
        !infinitive->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        return;
    CParseTree* be = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_AUX) &&
            CategoryNameIs(child->GetLexemeId(), CP1250("I-PAUX_być")))
            be = child;
    const int tense = be ? be->GetMorphValue(ID_TENSE) : ID_F_PRESENT;
    if (be && tense != ID_F_PRESENT && tense != ID_F_PAST) return;
    // "to" as the object of the infinitive is the subject, "it".
    for (CParseTree* holder : {vp, head && !head->IsLeaf() ? head : nullptr})
        for (CParseTree* child : holder ? std::vector<CParseTree*>(holder->GetChildren()) : std::vector<CParseTree*>()) {
            CParseTree* word = child && !child->IsLeaf() && child->IsCategoryA(ID_NP) &&
                                       ParseTreeTools::CountLiveChildren(child) == 1
                                   ? child->FindChildByRole(ID_PRED)
                                   : child;
            if (child && child->HasSyntRole(ID_OBJ) && word && word->IsLeaf() &&
                CategoryNameIs(word->GetLexemeId(), "I-PPRON0_to"))
                R::Delete(child);
        }
    if (be) {
        vp->RemoveChild(be, false);
        delete be;
    }
    be = R::NewWord("be", ID_AUX, ID_MOD);
    CParseTree* it = R::NewWord("it", ID_PER_PRON, ID_PRED);
    if (!be || !it) {
        delete be;
        delete it;
        return;
    }
    for (CParseTree* node : {be, it}) {
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
    }
    be->SetMorphValue(ID_TENSE, tense);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    it->SetMorphValue(ID_CASE, ID_F_NOM);
    R::Become(transfer, adverb, english);
    adverb->SetCategory(ID_ADJ0);
    // It is ADJ [to] VERB: "be" first, then the adjective, then the verb;
    // an infinitive standing as a word of the phrase takes its "to" here.
    if (!R::Insert(vp, be, 0)) {
        delete it;
        return;
    }
    if (infinitive == head) R::Insert(vp, R::NewWord("to", ID_MODAL, ID_MOD), infinitive->GetIndexInParent());
    else if (ParseTreeTools::CountLiveChildren(head) == 1)
        R::Insert(head, R::NewWord("to", ID_MODAL, ID_MOD), infinitive->GetIndexInParent());
    if (!InsertSubjectBefore(clause, vp, it)) return;
    for (CParseTree* node : {clause, vp}) {
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
        node->SetMorphValue(ID_TENSE, tense);
    }
}

// "Jaki jest twój ulubiony kolor?": "jaki" read as the subject of "być"
// before a noun phrase asks what that noun phrase is; the noun phrase is the
// subject ("what is your favourite colour").
void QuestionWordBeforeBe(CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* subject = SubjectOf(clause);
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* object = ObjectOf(vp);
    if (!subject || !verb || !object || !Precedes(subject, vp) || ParseTreeTools::CountLiveChildren(subject) != 1 ||
        !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PAUX_być")) || !object->HasMorphValue(ID_CASE, ID_F_NOM))
        return;
    CParseTree* word = subject->FindChildByRole(ID_PRED);
    const CString name = word ? GetCategoryName(word->GetLexemeId()) : CString();
    if (!(name == "I-PDET0_jaki" || name == "I-PPRON0_co")) return;
    subject->SetSyntRole(ID_MOD);
    subject->SetMorphValue(ID_WH, ID_F_WH_Y);
    object->SetSyntRole(ID_SUBJ);
    ParseTreeTools::MoveSubtree(object, clause, Position(vp));
}

// "Ile kosztuje ten bilet?": after "ile" and a verb in the present, a noun
// phrase that can be nominative and agrees with the verb is its subject
// ("how much does this ticket cost").
void SubjectAfterHowMuch(CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ) || SubjectOf(clause)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* first = vp ? ParseTreeTools::GetLiveChild(vp, 0) : nullptr;
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* object = ObjectOf(vp);
    if (!first || !first->IsLeaf() || !CategoryNameIs(first->GetLexemeId(), "I-PADV0_ile") || !verb || !verb->IsLeaf() ||
        !verb->IsCategoryA(ID_VERB) || !verb->HasMorphValue(ID_TENSE, ID_F_PRESENT) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) || !object || !Precedes(verb, object))
        return;
    CParseTree* head = R::Head(object);
    const int number = verb->GetMorphValue(ID_NUMBER);
    bool agrees = false;
    if (const CSyntForm* reading = head && head->IsLeaf() ? head->GetSyntForm() : nullptr)
        for (const CMorphForm* form : reading->GetMorphForms())
            agrees = agrees || (form && ClearLockMark(form->GetValue(ID_CASE)) == ID_F_NOM &&
                                ClearLockMark(form->GetValue(ID_NUMBER)) == number);
    if (!agrees) return;
    ParseTreeTools::SetAttributeDown(object, ID_CASE, ID_F_NOM);
    ParseTreeTools::MoveSubtree(object, clause, Position(vp) + 1);
    object->SetSyntRole(ID_SUBJ);
}

// "Nie było go w domu", "Nie ma go tutaj": the negated "być" or "ma"
// without a subject says someone is not there; the person in the genitive
// is the English subject of "be" ("he wasn't at home", "he isn't here").
void AbsentPerson(CPolEngTransfer& transfer, CParseTree* clause) {
    if (SubjectOf(clause) || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !vp->FindChild(ID_NEG_ADV, ID_MOD) || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        !verb->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    const CString name = GetCategoryName(verb->GetLexemeId());
    const bool be = (name == CP1250("I-PAUX_być") && !verb->HasMorphValue(ID_TENSE, ID_F_PRESENT)) ||
                    name == CP1250("I-PAUX_będzieć");
    const bool has = name == CP1250("I-PVERB_mieć") && verb->HasMorphValue(ID_TENSE, ID_F_PRESENT);
    if (!be && !has) return;
    CParseTree* person = nullptr;
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (!child || !child->HasSyntRole(ID_OBJ) || person) continue;
        CParseTree* head = child->IsLeaf() ? child : R::Head(child);
        // A place the parse hung on the pronoun belongs to the verb ("nie ma
        // jej w pracy").
        if (!child->IsLeaf() && head && head->IsLeaf() &&
            (head->IsCategoryA(ID_DET) || head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN)))
            for (CParseTree* inner : std::vector<CParseTree*>(child->GetChildren()))
                if (inner && inner->IsCategoryA(ID_PP) && inner->HasSyntRole(ID_MOD))
                    ParseTreeTools::MoveSubtree(inner, vp, -1);
        // "jej" read as the possessive is the pronoun here.
        if (head && head->IsLeaf() && head->IsCategoryA(ID_DET) && (child->IsLeaf() || ParseTreeTools::CountLiveChildren(child) == 1))
            if (CSyntForm* pronoun = ParseTreeTools::FindReadingOfCategory(head, ID_PER_PRON);
                pronoun && pronoun->HasMorphValue(ID_CASE, ID_F_GEN))
                head->SetSyntForm(pronoun);
        if (head && head->IsLeaf() && (head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN)) &&
            head->HasMorphValue(ID_CASE, ID_F_GEN) && (child->IsLeaf() || ParseTreeTools::CountLiveChildren(child) == 1))
            person = child;
    }
    if (!person) return;
    CParseTree* head = person->IsLeaf() ? person : R::Head(person);
    if (person->IsLeaf()) {
        CParseTree* phrase = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
        vp->RemoveChild(person, false);
        person->SetSyntRole(ID_PRED);
        phrase->InsertChild(person);
        person = phrase;
    } else {
        vp->RemoveChild(person, false);
        person->SetSyntRole(ID_SUBJ);
    }
    int number = head->GetMorphValue(ID_NUMBER);
    int personValue = head->IsCategoryA(ID_PER_PRON) ? head->GetMorphValue(ID_PERSON) : ID_F_THIRD_P;
    if (number == 0) number = ID_F_SING;
    if (personValue == 0) personValue = ID_F_THIRD_P;
    ParseTreeTools::SetAttributeDown(person, ID_CASE, ID_F_NOM);
    for (CParseTree* node : {person, head}) {
        node->SetMorphValue(ID_NUMBER, number);
        node->SetMorphValue(ID_PERSON, personValue);
    }
    if (!clause->InsertChild(person, vp->GetIndexInParent())) {
        delete person;
        return;
    }
    if (has) R::Become(transfer, verb, "I-EAUX_be");
    // Without a place of its own the clause says "here" or "there" ("nie
    // ma Toma": Tom isn't here).
    bool place = false;
    for (CParseTree* child : vp->GetChildren())
        place = place || (child && (child->IsCategoryA(ID_PP) || child->IsCategoryA(ID_ADV) || child->IsCategoryA(ID_AP)) &&
                          !child->IsCategoryA(ID_NEG_ADV));
    if (!place) R::Insert(vp, R::NewWord(has ? "here" : "there", ID_ADV0, ID_MOD), -1);
    for (CParseTree* node : {clause, vp, verb}) {
        node->SetMorphValue(ID_NUMBER, number);
        node->SetMorphValue(ID_PERSON, personValue);
    }
}

// "Nikt nic nie wie": the parse took "nic" for the subject and left "nikt"
// before the clause; "nikt" is the subject, "nic" the object.
void NobodyNothing(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* nobody = FirstLiveChild(clause);
    CParseTree* inner = nobody ? ParseTreeTools::GetLiveSibling(nobody, 1) : nullptr;
    if (!nobody || !nobody->IsCategoryA(ID_NP) || !nobody->HasSyntRole(ID_MOD) || !inner || !inner->IsCategoryA(ID_SNT) ||
        !inner->HasSyntRole(ID_PRED))
        return;
    CParseTree* subject = SubjectOf(inner);
    CParseTree* vp = VerbPhraseOf(inner);
    CParseTree* who = R::Head(nobody);
    CParseTree* what = subject ? R::Head(subject) : nullptr;
    if (!vp || !who || !what || !CategoryNameIs(who->GetLexemeId(), "I-PPRON0_nikt") ||
        !CategoryNameIs(what->GetLexemeId(), "I-PPRON0_nic"))
        return;
    subject->SetSyntRole(ID_OBJ);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_ACC);
    ParseTreeTools::MoveSubtree(subject, vp, 0);
    nobody->SetSyntRole(ID_SUBJ);
    ParseTreeTools::MoveSubtree(nobody, inner, 0);
    // English negates once: "nobody knows anything".
    R::Become(transfer, what, R::Id("I-EPRON0_anything") ? "I-EPRON0_anything" : "I-EPRON_anything");
}

// "Pada deszcz", "padał śnieg": the weather is "it" with the verb of the
// rain or snow ("it is raining", "it was snowing").
void FallingWeather(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_padać")) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) || !verb->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    CParseTree* weather = SubjectOf(clause);
    if (!weather) weather = ObjectOf(vp);
    CParseTree* noun = weather && ParseTreeTools::CountLiveChildren(weather) == 1 ? R::Head(weather) : nullptr;
    const CString name = noun ? GetCategoryName(noun->GetLexemeId()) : CString();
    const char* english = name == "I-PNOUN0_deszcz" ? "I-EVERB_rain" : name == CP1250("I-PNOUN0_śnieg") ? "I-EVERB_snow" : nullptr;
    // "padało", "pada" with nothing that falls: the rain ("gdyby nie
    // padało": if it did not rain), simple in the past ("padało przez pięć
    // dni": it rained for five days). (Neuter in the past.)
    bool simplePast = false;
    if (!weather && !clause->FindChildByRole(ID_SUBJ) && !verb->HasMorphValue(ID_PERSON, ID_F_FIRST_P) &&
        (verb->GetMorphValue(ID_TENSE) != ID_F_PAST || verb->HasMorphValue(ID_GENDER, ID_F_NEUT))) {
        english = "I-EVERB_rain";
        simplePast = verb->GetMorphValue(ID_TENSE) == ID_F_PAST;
    }
    if (!english || R::Id(english) == 0) return;
    CParseTree* it = R::NewWord("it", ID_PER_PRON, ID_PRED);
    if (!it) return;
    const int tense = verb->GetMorphValue(ID_TENSE);
    R::Delete(weather);
    SetItForms(it);
    if (!InsertSubjectBefore(clause, vp, it)) return;
    verb = R::Become(transfer, verb, english);
    // Now and then: "it is raining", "it was raining"; a question or a
    // negation keeps the simple form its rules give it.
    if (!verb || !(tense == ID_F_PRESENT || tense == ID_F_PAST) || vp->FindChild(ID_NEG_ADV, ID_MOD) || simplePast)
        return;
    // How often it rains takes the simple form: "it sometimes snows".
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->IsCategoryA(ID_ADV) && Precedes(child, verb)) return;
    // (A question puts its own "be" first: "is it raining".)
    if (clause->HasMorphValue(ID_MODE, ID_F_INDQ)) {
        verb->SetMorphValue(ID_VB_FORM, kGerundForm);
        return;
    }
    CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
    if (!be) return;
    be->SetMorphValue(ID_TENSE, tense);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    be->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    be->SetMorphValue(ID_NUMBER, ID_F_SING);
    if (R::Insert(vp, be, verb->GetIndexInParent())) verb->SetMorphValue(ID_VB_FORM, kGerundForm);
}

// Whether the leaf is one of the idents (Polish names written in UTF-8).
bool IsOneOf(CParseTree* leaf, std::initializer_list<const char*> idents) {
    if (!leaf || !leaf->IsLeaf()) return false;
    // The ident is read once from the cache of recent names (no call in the
    // loop asks that cache again).
    const char* name = CachedCategoryName(leaf->GetLexemeId());
    for (const char* ident : idents)
        if (std::strcmp(name, CP1250(ident)) == 0) return true;
    return false;
}

// An action going on as one speaks: the imperfective present of a verb of
// action with "teraz", "właśnie" or "obecnie" beside it is the English
// progressive ("teraz czytam książkę": I am reading a book now), and so is
// "co robisz?" (what are you doing?). Verbs of state keep the simple present
// ("teraz wiem": now I know), and so does a habit ("teraz zawsze wstaję
// wcześnie").
// Verbs of state, perception and attitude, which English keeps simple.
bool IsStateVerb(CParseTree* verb) {
    return IsOneOf(verb, {"I-PVERB_być", "I-PVERB_mieć", "I-PVERB_wiedzieć", "I-PVERB_znać", "I-PVERB_umieć",
                       "I-PVERB_rozumieć", "I-PVERB_lubić", "I-PVERB_kochać", "I-PVERB_nienawidzić", "I-PVERB_chcieć",
                       "I-PVERB_woleć", "I-PVERB_potrzebować", "I-PVERB_pamiętać", "I-PVERB_wierzyć", "I-PVERB_sądzić",
                       "I-PVERB_uważać", "I-PVERB_wydawać", "I-PVERB_widzieć", "I-PVERB_słyszeć", "I-PVERB_czuć",
                       "I-PVERB_należeć", "I-PVERB_kosztować", "I-PVERB_znaczyć", "I-PVERB_zawierać",
                       "I-PVERB_istnieć", "I-PVERB_mieszkać", "I-PVERB_móc", "I-PVERB_musieć", "I-PVERB_potrafić",
                       "I-PVERB_wyglądać", "I-PVERB_zależeć", "I-PVERB_ważyć", "I-PVERB_pasować", "I-PVERB_żałować",
                       "I-PVERB_martwić", "I-PVERB_bać", "I-PVERB_mylić", "I-PVERB_nazywać", "I-PVERB_dziękować",
                       "I-PVERB_prosić", "I-PVERB_przepraszać", "I-PVERB_obiecywać", "I-PVERB_zgadzać"});
}

void ProgressiveOfNow(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_MODAL) ||
        verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_TENSE, ID_F_PRESENT) ||
        !verb->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM) || verb->HasMorphValue(ID_ASPECT, ID_F_PF) ||
        verb->HasMorphValue(ID_PERFECT, ID_F_PERFECT_Y) || verb->HasMorphValue(ID_MODE, ID_F_SBJUNT) ||
        clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y))
        return;
    // (Verbs of state, perception and attitude English keeps simple.)
    if (IsStateVerb(verb)) return;
    // "Co się dzieje?": what is happening.
    // "w tej chwili": at the moment.
    bool now = IsOneOf(verb, {"I-PVERB_dziać"}) || CPolEngTransfer::HasAtThisMomentPhrase(clause);
    for (CParseTree* parent : {clause, vp})
        for (CParseTree* child : parent->GetChildren()) {
            if (!child || ParseTreeTools::IsRemoved(child)) continue;
            // A habit beside "teraz" stays simple.
            if (IsOneOf(child, {"I-PADV0_zawsze", "I-PADV0_często", "I-PADV0_codziennie", "I-PADV0_zwykle",
                                "I-PADV0_nigdy", "I-PADV0_rzadko", "I-PADV0_czasem", "I-PADV0_czasami",
                                "I-PADV0_zazwyczaj", "I-PADV0_ciągle"}))
                return;
            if (IsOneOf(child, {"I-PADV0_teraz", "I-PADV0_właśnie", "I-PPART_właśnie", "I-PADV0_obecnie",
                                "I-PPART_teraz"}))
                now = true;
        }
    const bool question = clause->HasMorphValue(ID_MODE, ID_F_INDQ);
    // "Co robisz?": asked of what one is doing now.
    // (Not with more words: "co robisz w wolnym czasie" asks of a habit.)
    if (!now && question && IsOneOf(verb, {"I-PVERB_robić"}) && ParseTreeTools::CountLiveChildren(vp) <= 2) {
        int words = 0;
        bool what = false;
        for (CParseTree* parent : {clause, vp})
            for (CParseTree* child : parent->GetChildren()) {
                if (!child || ParseTreeTools::IsRemoved(child) || child == vp || child == verb ||
                    child->IsCategoryA(ID_TER_DELIM))
                    continue;
                ++words;
                what = what || IsOneOf(child, {"I-PPRON0_co"}) || IsOneOf(R::Head(child), {"I-PPRON0_co"});
            }
        now = what && words == 1;
    }
    if (!now) return;
    // A question puts its own "be" first: "are you reading"; a negated one
    // keeps its "do"; one that asks for the subject has no inversion ("ile
    // osób teraz pracuje": how many people are working now).
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    bool asksSubject = false;
    if (question && subject && verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P)) {
        std::vector<CParseTree*> leaves;
        if (subject->IsLeaf())
            leaves.push_back(subject);
        else
            subject->CollectLeaves(leaves);
        for (CParseTree* leaf : leaves)
            asksSubject = asksSubject || IsOneOf(leaf, {"I-PPRON0_kto", "I-PPRON0_co", "I-PCARD-NUM_ile", "I-PADV0_ile",
                                                        "I-PPRON0_ile", "I-PDET0_jaki", "I-PDET0_który",
                                                        "I-PADJ0_jaki", "I-PADJ0_który", "I-PPRON0_który"});
    }
    if (question && !asksSubject) {
        if (vp->FindChild(ID_NEG_ADV, ID_MOD)) return;
        verb->SetMorphValue(ID_VB_FORM, kGerundForm);
        return;
    }
    CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
    if (!be) return;
    be->SetMorphValue(ID_TENSE, ID_F_PRESENT);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    be->SetMorphValue(ID_PERSON, verb->GetMorphValue(ID_PERSON));
    be->SetMorphValue(ID_NUMBER, verb->GetMorphValue(ID_NUMBER));
    // Before the adverbs that stand before the verb: "I am currently
    // working".
    int at = verb->GetIndexInParent();
    while (at > 0) {
        CParseTree* before = vp->GetChildren()[static_cast<size_t>(at - 1)];
        if (!before || ParseTreeTools::IsRemoved(before) || !before->IsLeaf() || !before->IsCategoryA(ID_ADV) ||
            before->IsCategoryA(ID_NEG_ADV))
            break;
        --at;
    }
    if (R::Insert(vp, be, at)) verb->SetMorphValue(ID_VB_FORM, kGerundForm);
}

// "Co się stało?", "wypadek się stał": "stać się" with nothing it becomes
// is "happen" ("what happened?"), and "z" with the one it happened to is
// "to" ("co się z nim stało": what happened to him).
void HappenOfStaćSię(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!IsOneOf(verb, {"I-PVERB_stać"}) || R::Id("I-EVERB_happen") == 0) return;
    bool reflexive = verb->GetSyntForm() && verb->GetSyntForm()->HasMorphValue(ID_REFL, ID_F_REFL_Y);
    CParseTree* się = nullptr;
    CParseTree* with = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == verb || ParseTreeTools::IsRemoved(child)) continue;
        CParseTree* head = child->IsLeaf() ? child : R::Head(child);
        if (IsOneOf(head, {"I-PPER-PRON_się", "I-PPART_się"}) && !się) {
            się = child;
            continue;
        }
        // What it becomes: a noun phrase or an adjective.
        if (child->IsCategoryA(ID_NP) || child->IsCategoryA(ID_ADJP) || child->IsCategoryA(ID_ADJ) ||
            child->IsCategoryA(ID_NOUN) || child->HasSyntRole(ID_COMPL) || child->HasSyntRole(ID_OBJ))
            return;
        if (child->IsCategoryA(ID_PP) && IsOneOf(child->FindChildByRole(ID_PRED), {"I-PPREP_z"})) with = child;
    }
    if (!reflexive && !się) return;
    for (CParseTree* child : clause->GetChildren())
        if (child && !ParseTreeTools::IsRemoved(child) && (child->IsCategoryA(ID_ADJP) || child->HasSyntRole(ID_COMPL)))
            return;
    R::Delete(się);
    if (with && R::Id("I-EPREP_to")) R::Become(transfer, with->FindChildByRole(ID_PRED), "I-EPREP_to");
    R::Become(transfer, verb, "I-EVERB_happen");
}

// The past of an imperfective verb of action beside a clause of time with a
// perfective past is what went on when the other happened: the past
// progressive ("kiedy wszedłem, on czytał gazetę": when I came in, he was
// reading the paper).
void PastProgressiveBesideEvent(CParseTree* clause) {
    CParseTree* time = clause->FindChild(ID_SNT, ID_PRED_COMP);
    CParseTree* main = clause->FindChild(ID_SNT, ID_PRED);
    CParseTree* conjunction = time ? time->FindChild(kConjPod, ID_CONJUNCT) : nullptr;
    if (!main || !IsOneOf(conjunction, {"I-PCONJ-POD_kiedy", "I-PCONJ-POD_gdy"})) return;
    auto verbOf = [](CParseTree* part) -> CParseTree* {
        CParseTree* vp = VerbPhraseOf(part);
        CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
        if (!verb || !verb->IsLeaf() || verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_TENSE, ID_F_PAST) ||
            !verb->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM) || vp->FindChild(ID_NEG_ADV, ID_MOD) ||
            vp->FindChild(ID_MODAL, ID_MOD) || part->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y))
            return nullptr;
        return verb;
    };
    CParseTree* timeVerb = verbOf(time);
    CParseTree* mainVerb = verbOf(main);
    if (!timeVerb || !mainVerb) return;
    const bool timePerfective = timeVerb->HasMorphValue(ID_ASPECT, ID_F_PF);
    const bool mainPerfective = mainVerb->HasMorphValue(ID_ASPECT, ID_F_PF);
    // (Not the clause of time itself: "kiedy występował w drużynie, zdobył
    // 400 goli" says how long, when he played.)
    CParseTree* verb = nullptr;
    if (timePerfective && !mainPerfective && mainVerb->HasMorphValue(ID_ASPECT, ID_F_IMPF)) verb = mainVerb;
    if (!verb || IsStateVerb(verb) || IsOneOf(verb, {"I-PVERB_siedzieć", "I-PVERB_leżeć", "I-PVERB_stać"})) return;
    CParseTree* vp = verb->GetParent();
    CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
    if (!be) return;
    be->SetMorphValue(ID_TENSE, ID_F_PAST);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    be->SetMorphValue(ID_PERSON, verb->GetMorphValue(ID_PERSON));
    be->SetMorphValue(ID_NUMBER, verb->GetMorphValue(ID_NUMBER));
    if (R::Insert(vp, be, verb->GetIndexInParent())) verb->SetMorphValue(ID_VB_FORM, kGerundForm);
}

// Whether the clause, or a clause it stands in, asks a question.
bool InQuestion(CParseTree* clause) {
    for (CParseTree* up = clause; up; up = up->GetParent()) {
        if (!up->IsCategoryA(ID_SNT)) continue;
        if (up->HasMorphValue(ID_MODE, ID_F_INDQ)) return true;
        for (CParseTree* child : up->GetChildren())
            if (child && child->IsLeaf() && child->IsCategoryA(ID_TER_DELIM) && child->GetOwnText() == "?") return true;
    }
    return false;
}

// "Pan"/"Pani" alone (the noun or the capitalised word read as a name) that
// speaks to the one addressed: a capitalised one always does (as the lone
// subject opening a statement too: "Pan ma rację": you are right), a
// lower-case one in a question.
bool IsPoliteAddress(CParseTree* word, CParseTree* clause) {
    // (Also "państwo" in the plural, the persons spoken to: "Gdzie państwo
    // mieszkają?", not the state.)
    const bool several = word && word->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && IsOneOf(word, {"I-PNOUN0_państwo"});
    if (!several && !IsOneOf(word, {"I-PNOUN0_pan", "I-PNOUN0_pani", "I-PPN_Pan", "I-PPN_Pani"})) return false;
    const CString text = word->GetOwnText();
    const bool capital = text.GetLength() > 0 && text[0] == 'P';
    return capital || InQuestion(clause);
}

// The one word of a noun phrase that holds nothing else, or null.
CParseTree* LoneWordOf(CParseTree* phrase) {
    if (!phrase) return nullptr;
    if (phrase->IsLeaf()) return phrase;
    if (!phrase->IsCategoryA(ID_NP) || ParseTreeTools::CountLiveChildren(phrase) != 1) return nullptr;
    CParseTree* head = phrase->FindChildByRole(ID_PRED);
    return head && head->IsLeaf() ? head : nullptr;
}

// Polite "Pan"/"Pani" with a verb in the third person is "you" ("Czy Pan
// wie...?": do you know...?; "Dziękuję Panu": I thank you); the clause then
// agrees with "you".
void PoliteYou(CPolEngTransfer& transfer, CParseTree* clause) {
    const int you = R::Id("I-EPER-PRON_you");
    if (you == 0) return;
    // The outer clause of a question asks first: it finds the subject in
    // the clause it heads.
    while (!clause->FindChildByRole(ID_SUBJ))
        if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED))
            clause = inner;
        else
            break;
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    CParseTree* word = LoneWordOf(subject);
    CParseTree* vp = VerbPhraseOf(clause);
    if (word && vp && IsPoliteAddress(word, clause) && !clause->HasMorphValue(ID_PERSON, ID_F_FIRST_P) &&
        !clause->HasMorphValue(ID_PERSON, ID_F_SECOND_P)) {
        word = R::Become(transfer, word, "I-EPER-PRON_you");
        if (word) {
            word->SetCategory(ID_PER_PRON);
            word->SetMorphValue(ID_CASE, ID_F_NOM);
            word->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
            word->SetText("you");
            word->RemoveProperty(ID_MARKED_CAPITALIZATION);
            if (subject != word) subject->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
            ParseTreeTools::SetAttributeDown(vp, ID_PERSON, ID_F_SECOND_P);
            // The clauses this one heads ask and agree with "you" too.
            for (CParseTree* up = clause; up && up->IsCategoryA(ID_SNT); up = up->GetParent()) {
                up->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
                if (!up->HasSyntRole(ID_PRED)) break;
            }
        }
    }
    // Its other cases after the verb.
    if (!vp) return;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child) || child->HasSyntRole(ID_PRED)) continue;
        CParseTree* object = LoneWordOf(child);
        if (!object && child->IsCategoryA(ID_PP)) object = LoneWordOf(child->FindChild(ID_NP, ID_MOD));
        if (!object || object->HasMorphValue(ID_CASE, ID_F_NOM) || !IsPoliteAddress(object, clause)) continue;
        const CString text = object->GetOwnText();
        if (text.GetLength() == 0 || text[0] != 'P') continue;
        if (CParseTree* pronoun = R::Become(transfer, object, "I-EPER-PRON_you")) {
            pronoun->SetCategory(ID_PER_PRON);
            pronoun->SetText("you");
            pronoun->RemoveProperty(ID_MARKED_CAPITALIZATION);
            pronoun->SetMorphValue(ID_CASE, ID_F_ACC);
            pronoun->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
        }
    }
}

// "Skąd on jest?": asking where one comes from is "where ... from" with
// "be", the preposition at the end ("Where is he from?").
void WhereFrom(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    if (CParseTree* own = VerbPhraseOf(clause); own && IsOneOf(own->FindChildByRole(ID_PRED), {"I-PVERB_wiedzieć"}))
        for (CParseTree* child : own->GetChildren())
            if (child && child->HasSyntRole(ID_MOD) && IsOneOf(child, {"I-PADV0_skąd"}) && R::Id("I-EADV0_how")) {
                R::Become(transfer, child, "I-EADV0_how");
                return;
            }
    CParseTree* whence = FirstLiveChild(clause);
    CParseTree* inner = whence ? ParseTreeTools::GetLiveSibling(whence, 1) : nullptr;
    if (!whence || !whence->IsLeaf() || !IsOneOf(whence, {"I-PADV0_skąd"}) || !inner || !inner->IsCategoryA(ID_SNT))
        return;
    CParseTree* vp = VerbPhraseOf(inner);
    CParseTree* be = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    // ("Skąd wiesz?": how one knows, "how do you know?".)
    if (IsOneOf(be, {"I-PVERB_wiedzieć"}) && R::Id("I-EADV0_how")) {
        R::Become(transfer, whence, "I-EADV0_how");
        return;
    }
    if (!SubjectOf(inner) || !IsOneOf(be, {"I-PAUX_być"}) || ParseTreeTools::CountLiveChildren(vp) != 1 ||
        !R::Id("I-EADV0_where"))
        return;
    R::Become(transfer, whence, "I-EADV0_where");
    if (CParseTree* from = R::NewWord("from", ID_PREP, ID_MOD))
        if (!vp->InsertChild(from)) delete from;
}

bool IsMasculineValue(int gender);

// "Boli mnie głowa", "bolą mnie nogi": "boleć" with a personal pronoun
// object says whose body part hurts: "my head hurts", "my legs hurt". The
// pronoun becomes the owner of the body part, which is the subject (the parse
// may have read the noun after the pronoun as a second object).
void HurtingBodyPart(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_boleć")) ||
        clause->HasMorphValue(ID_MODE, ID_F_INDQ))
        return;
    CParseTree* pronoun = nullptr;
    CParseTree* part = SubjectOf(clause);
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_OBJ)) continue;
        if (child->IsLeaf() && child->GetCategory() == ID_PER_PRON && !pronoun)
            pronoun = child;
        else if (!part && child->IsCategoryA(ID_NP) && child->HasMorphValue(ID_CASE, ID_F_NOM))
            part = child;
    }
    CParseTree* noun = part ? R::Head(part) : nullptr;
    if (!pronoun || !noun || !noun->IsLeaf() || !noun->IsCategoryA(ID_NOUN) || part->FindChildByRole(ID_DETERM)) return;
    const int person = pronoun->GetMorphValue(ID_PERSON);
    const int number = pronoun->GetMorphValue(ID_NUMBER);
    const int gender = pronoun->GetMorphValue(ID_GENDER);
    const char* owner = nullptr;
    if (number == ID_F_SING)
        owner = person == ID_F_FIRST_P ? "my" : person == ID_F_SECOND_P ? "your" : IsMasculineValue(gender) ? "his"
                : gender == ID_F_FEM ? "her" : nullptr;
    else if (number == ID_F_PLURAL)
        owner = person == ID_F_FIRST_P ? "our" : person == ID_F_SECOND_P ? "your" : "their";
    if (!owner) return;
    if (!SubjectOf(clause)) {
        part->SetSyntRole(ID_SUBJ);
        ParseTreeTools::MoveSubtree(part, clause, vp->GetIndexInParent());
    }
    R::Delete(pronoun);
    if (CParseTree* determiner = R::NewWord(owner, ID_DET0, ID_DETERM))
        if (!part->InsertChild(determiner, 0)) delete determiner;
    ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, part->GetMorphValue(ID_NUMBER));
}

// "Jest mi zimno", "było nam przykro": "być" with a dative pronoun and an
// adverb of how one feels says it of the one in the dative, who is the
// English subject ("I am cold", "we were sorry").
void ExperiencerOfBeing(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* be = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!IsOneOf(be, {"I-PAUX_być", "I-PAUX_będzieć"}) || clause->FindChildByRole(ID_SUBJ) ||
        !be->HasMorphValue(ID_PERSON, ID_F_THIRD_P))
        return;
    CParseTree* dative = nullptr;
    CParseTree* feeling = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == be || ParseTreeTools::IsRemoved(child)) continue;
        CParseTree* pronoun = LoneWordOf(child);
        if (!dative && child->IsCategoryA(ID_NP) && pronoun && pronoun->IsCategoryA(ID_PER_PRON) &&
            pronoun->HasMorphValue(ID_CASE, ID_F_DAT))
            dative = child;
        else if (!feeling && IsOneOf(child, {"I-PADV0_zimno", "I-PADV0_ciepło", "I-PADV0_gorąco", "I-PADV0_duszno",
                                             "I-PADV0_przykro", "I-PADV0_smutno", "I-PADV0_wesoło", "I-PADV0_niedobrze",
                                             "I-PADV0_słabo", "I-PADV0_miło", "I-PADV0_nudno", "I-PADV0_głupio",
                                             "I-PADV0_wygodnie", "I-PADV0_przyjemnie"}))
            feeling = child;
        // (The negation and an adverb of degree stay: "nie jest mi zimno",
        // "jest mi bardzo zimno".)
        else if (!(child->IsLeaf() && (child->IsCategoryA(ID_NEG_ADV) || child->IsCategoryA(ID_ADV0))))
            return;
    }
    if (!dative || !feeling) return;
    CParseTree* pronoun = LoneWordOf(dative);
    const int person = pronoun->GetMorphValue(ID_PERSON);
    const int number = pronoun->GetMorphValue(ID_NUMBER);
    if (!person || !number) return;
    dative->SetSyntRole(ID_SUBJ);
    ParseTreeTools::SetAttributeDown(dative, ID_CASE, ID_F_NOM);
    ParseTreeTools::MoveSubtree(dative, clause, vp->GetIndexInParent());
    for (CParseTree* node : {clause, vp}) {
        node->SetMorphValue(ID_PERSON, person);
        node->SetMorphValue(ID_NUMBER, number);
    }
    be->SetMorphValue(ID_PERSON, person);
    be->SetMorphValue(ID_NUMBER, number);
    // What one is, not how: after the verb as its complement.
    feeling->SetSyntRole(ID_COMPL);
}

// Whether a form of the word's reading is the genitive singular.
bool HasGenitiveSingular(CParseTree* word) {
    if (!word || !word->GetSyntForm()) return false;
    for (const CMorphForm* form : word->GetSyntForm()->GetMorphForms())
        if (form && ClearLockMark(form->GetValue(ID_CASE)) == ID_F_GEN &&
            ClearLockMark(form->GetValue(ID_NUMBER)) == ID_F_SING)
            return true;
    return false;
}

// "Nie mam książki", "szukam książki": the object of a negated verb, or of
// a verb that governs the genitive, stands in the genitive, whose singular
// is spelt as the nominative plural of many nouns: the object is singular
// ("I don't have the book", not "books").
void GenitiveObjectNumber(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || IsOneOf(verb, {"I-PAUX_być", "I-PVERB_być"})) return;
    const bool negated = vp->FindChild(ID_NEG_ADV, ID_MOD) != nullptr;
    if (!negated && !IsOneOf(verb, {"I-PVERB_szukać", "I-PVERB_potrzebować", "I-PVERB_używać", "I-PVERB_unikać",
                                    "I-PVERB_poszukiwać", "I-PVERB_oczekiwać"}))
        return;
    CParseTree* object = ObjectOf(vp);
    CParseTree* noun = object ? object->FindChildByRole(ID_PRED) : nullptr;
    if (!noun || !noun->IsLeaf() || !noun->IsCategoryA(ID_NOUN) || !noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) ||
        noun->HasMorphValue(ID_CASE, ID_F_GEN) == false || !HasGenitiveSingular(noun))
        return;
    // A determiner or adjective that shows the plural keeps it ("nie mam
    // tych książek" is no question here: that form is no singular). The
    // possessives "jego", "jej", "ich" show no number.
    for (CParseTree* child : object->GetChildren())
        if (child && child != noun && !ParseTreeTools::IsRemoved(child) && child->IsLeaf() &&
            (child->IsCategoryA(ID_DET) || child->IsCategoryA(ID_ADJ)) && !HasGenitiveSingular(child) &&
            !IsOneOf(child, {"I-PDET0_jego", "I-PDET0_jej", "I-PDET0_ich"}))
            return;
    for (CParseTree* node : {object, noun}) {
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
        node->SetMorphValue(ID_CASE, ID_F_GEN);
    }
}

// "Udało mi się", "nie udało mu się zdać": "udać się" speaks of the one in
// the dative, who is the English subject: "I succeeded", "he didn't manage
// to pass" ("manage to" before an infinitive).
void SucceedOfUdaćSię(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* holder = clause;
    CParseTree* vp = VerbPhraseOf(clause);
    if (!vp)
        if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED)) {
            holder = inner;
            vp = VerbPhraseOf(inner);
        }
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!IsOneOf(verb, {"I-PVERB_udać", "I-PVERB_udawać"}) || holder->FindChildByRole(ID_SUBJ) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) || !verb->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    CParseTree* dative = nullptr;
    CParseTree* pronoun = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == verb || ParseTreeTools::IsRemoved(child)) continue;
        // (A noun phrase too: "mojemu bratu udało się": my brother managed.)
        CParseTree* word = LoneWordOf(child);
        if (!word && child->IsCategoryA(ID_NP)) word = R::Head(child);
        if (word && (word->IsCategoryA(ID_PER_PRON) || word->IsCategoryA(ID_NOUN)) && word->HasMorphValue(ID_CASE, ID_F_DAT) &&
            !word->HasMorphValue(ID_CASE, ID_F_NOM) && !word->HasMorphValue(ID_CASE, ID_F_ACC)) {
            dative = child;
            pronoun = word;
        }
    }
    if (!dative) return;
    // The infinitive it speaks of: in the verb phrase or beside it.
    CParseTree* infinitive = nullptr;
    for (CParseTree* parent : {vp, clause})
        for (CParseTree* child : parent->GetChildren())
            if (!infinitive && child && child != vp && child->IsCategoryA(ID_VP) && child->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
                infinitive = child;
    const char* english = infinitive && R::Id("I-EVERB_manage") ? "I-EVERB_manage" : "I-EVERB_succeed";
    if (R::Id(english) == 0) return;
    const int person = pronoun->IsCategoryA(ID_PER_PRON) ? pronoun->GetMorphValue(ID_PERSON) : ID_F_THIRD_P;
    const int number = pronoun->GetMorphValue(ID_NUMBER);
    if (!person || !number) return;
    CParseTree* subject = dative;
    if (dative->IsLeaf()) {
        subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
        if (!holder->InsertChild(subject, vp->GetIndexInParent())) {
            delete subject;
            return;
        }
        ParseTreeTools::MoveSubtree(dative, subject, 0);
        dative->SetSyntRole(ID_PRED);
        for (int key : {ID_PERSON, ID_NUMBER}) subject->SetMorphValue(key, dative->GetMorphValue(key));
    } else {
        ParseTreeTools::MoveSubtree(subject, holder, vp->GetIndexInParent());
    }
    subject->SetSyntRole(ID_SUBJ);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
    for (CParseTree* node : {holder, vp}) {
        node->SetMorphValue(ID_PERSON, person);
        node->SetMorphValue(ID_NUMBER, number);
    }
    if (holder != clause) {
        clause->SetMorphValue(ID_PERSON, person);
        clause->SetMorphValue(ID_NUMBER, number);
    }
    verb->SetMorphValue(ID_PERSON, person);
    verb->SetMorphValue(ID_NUMBER, number);
    R::Become(transfer, verb, english);
    if (CParseTree* to = infinitive ? infinitive->FindChildByRole(ID_PRED) : nullptr; to && to->IsLeaf())
        R::Insert(infinitive, R::NewWord("to", ID_MODAL, ID_MOD), to->GetIndexInParent());
}

// "żeby jej pomóc", "żeby ci to powiedzieć": a clause of an infinitive has
// no subject; the pronoun the parse took for one is the infinitive's
// object, after it in English ("to help her").
void InfinitiveClauseObject(CParseTree* clause) {
    if (!clause->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) || !clause->FindChildByRole(ID_CONJUNCT)) return;
    CParseTree* subject = SubjectOf(clause);
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* word = LoneWordOf(subject);
    if (!word || !verb || !verb->IsLeaf() || !verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) || !Precedes(subject, vp))
        return;
    const bool pronoun = (word->IsCategoryA(ID_PER_PRON) && !word->HasMorphValue(ID_CASE, ID_F_NOM)) ||
                         IsOneOf(word, {"I-PDET0_jej", "I-PDET0_jego", "I-PDET0_ich"});
    if (!pronoun) return;
    subject->SetSyntRole(ID_OBJ);
    ParseTreeTools::MoveSubtree(subject, vp, verb->GetIndexInParent() + 1);
}

// "Czy wiesz, gdzie jest dworzec?": the sentence asks with the clause of
// "czy" that opens it, whatever clause follows the comma.
void AskingClauseOfCzy(CParseTree* clause) {
    CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
    CParseTree* last = ParseTreeTools::GetLiveChild(clause, ParseTreeTools::CountLiveChildren(clause) - 1);
    if (!inner || inner->HasMorphValue(ID_MODE, ID_F_INDQ) || !last || !last->IsLeaf() ||
        !last->IsCategoryA(ID_TER_DELIM) || last->GetOwnText() != "?")
        return;
    for (CParseTree* child : inner->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && CategoryNameIs(child->GetLexemeId(), "I-PPART-PYT_czy")) {
            inner->SetMorphValue(ID_MODE, ID_F_INDQ);
            return;
        }
}

// "Nie wiem, gdzie jest dworzec": a clause after a comma that a question
// adverb opens asks within the sentence: the adverb opens it, and English
// keeps the order of a statement ("where the station is"); the noun phrase
// that "być" has with no subject is the subject.
void EmbeddedQuestion(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!(clause->HasSyntRole(ID_COMPL) || clause->HasSyntRole(ID_PRED_COMP)) ||
        clause->HasMorphValue(ID_MODE, ID_F_INDQ))
        return;
    CParseTree* comma = FirstLiveChild(clause);
    if (!comma || !comma->IsLeaf() || !comma->IsCategoryA(ID_SEP_DELIM)) {
        CParseTree* before = ParseTreeTools::GetLiveSibling(clause, -1);
        if (!before || !before->IsLeaf() || !before->IsCategoryA(ID_SEP_DELIM)) return;
        comma = before;
    }
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* adverb = FirstLiveChild(vp);
    // (Or the pronoun "co", "kogo" as the object: "nie rozumiem, co
    // mówisz": I don't understand what you say.)
    const bool object = adverb && adverb->HasSyntRole(ID_OBJ) && IsOneOf(adverb, {"I-PPRON0_co", "I-PPRON0_kto"}) &&
                        !clause->FindChildByRole(ID_SUBJ);
    // "najlepsza książka, jaką czytałem": "jaki" as the object relates the
    // clause to the noun before the comma: "the best book that I read".
    if (CParseTree* which = LoneWordOf(adverb); which && adverb->HasSyntRole(ID_OBJ) && IsOneOf(which, {"I-PDET0_jaki"}) &&
                                               !clause->FindChildByRole(ID_SUBJ)) {
        ParseTreeTools::MoveSubtree(adverb, clause, vp->GetIndexInParent());
        adverb->GetSyntRoles().assign(1, ID_CONJUNCT);
        R::Become(transfer, which, R::Id("I-EPRON0_that") ? "I-EPRON0_that" : "I-EPRON0_which");
        R::Delete(comma);
        return;
    }
    if (!object && !IsOneOf(adverb, {"I-PADV0_gdzie", "I-PADV0_kiedy", "I-PADV0_dlaczego", "I-PADV0_jak",
                                     "I-PADV0_dokąd", "I-PADV0_skąd", "I-PADV0_czemu"}))
        return;
    ParseTreeTools::MoveSubtree(adverb, clause, vp->GetIndexInParent());
    adverb->GetSyntRoles().assign(1, ID_CONJUNCT);
    // "wiem, jak to zrobić": I know how to do it.
    if (IsOneOf(adverb, {"I-PADV0_jak"}) && R::Id("I-EADV0_how")) adverb = R::Become(transfer, adverb, "I-EADV0_how");
    CParseTree* be = vp->FindChildByRole(ID_PRED);
    CParseTree* thing = ObjectOf(vp);
    if (!SubjectOf(clause) && IsOneOf(be, {"I-PAUX_być"}) && thing && thing->HasMorphValue(ID_CASE, ID_F_NOM)) {
        thing->SetSyntRole(ID_SUBJ);
        ParseTreeTools::MoveSubtree(thing, clause, vp->GetIndexInParent());
        const int number = thing->GetMorphValue(ID_NUMBER);
        if (number) ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, number);
    }
    R::Delete(comma);
}

// "Jutro będzie padać", "będzie padał deszcz": the future of the weather is
// "will" with its verb ("it will rain tomorrow"); "jutro" that the parse
// took for the subject says when.
void FutureWeather(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* will = vp ? vp->FindChild(ID_AUX, ID_MOD) : nullptr;
    CParseTree* inner = vp ? vp->FindChild(ID_VP, ID_PRED) : nullptr;
    CParseTree* verb = inner ? inner->FindChildByRole(ID_PRED) : nullptr;
    if (!IsOneOf(will, {"I-PAUX_będzieć"}) || !IsOneOf(verb, {"I-PVERB_padać"}) || !will->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    CParseTree* subject = SubjectOf(clause);
    CParseTree* when = subject ? LoneWordOf(subject) : nullptr;
    if (subject && !IsOneOf(when, {"I-PNOUN0_jutro"})) return;
    CParseTree* weather = ObjectOf(inner);
    CParseTree* noun = weather && ParseTreeTools::CountLiveChildren(weather) == 1 ? R::Head(weather) : nullptr;
    const char* english = !weather                                ? "I-EVERB_rain"
                          : IsOneOf(noun, {"I-PNOUN0_deszcz"})    ? "I-EVERB_rain"
                          : IsOneOf(noun, {"I-PNOUN0_śnieg"})     ? "I-EVERB_snow"
                                                                  : nullptr;
    if (!english || R::Id(english) == 0 || R::Id("I-EADV0_tomorrow") == 0) return;
    CParseTree* it = R::NewWord("it", ID_PER_PRON, ID_PRED);
    if (!it) return;
    if (subject) {
        when = R::Become(transfer, when, "I-EADV0_tomorrow");
        if (when) when->SetCategory(ID_ADV0);
        subject->SetSyntRole(ID_MOD);
        ParseTreeTools::MoveSubtree(subject, vp, -1);
    }
    R::Delete(weather);
    SetItForms(it);
    if (!InsertSubjectBefore(clause, vp, it)) return;
    verb = R::Become(transfer, verb, english);
    if (verb) verb->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
}

// "Czasem chodzę do kina": "czasem" (the instrumental of "czas") before
// the verb is "sometimes", which stands before the verb.
void SometimesOfCzasem(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* phrase = FirstLiveChild(clause);
    if (!vp || !phrase || !phrase->IsCategoryA(ID_NP) || ParseTreeTools::CountLiveChildren(phrase) != 1 || !Precedes(phrase, vp))
        return;
    CParseTree* noun = R::Head(phrase);
    if (!noun || !noun->IsLeaf() || !CategoryNameIs(noun->GetLexemeId(), "I-PNOUN0_czas") ||
        !noun->HasMorphValue(ID_CASE, ID_F_INSTR) || noun->HasMorphValue(ID_CASE, ID_F_NOM) || R::Id("I-EADV0_sometimes") == 0)
        return;
    phrase->RemoveChild(noun, false);
    R::Delete(phrase);
    noun->SetSyntRole(ID_MOD);
    if (!vp->InsertChild(noun, 0)) {
        delete noun;
        return;
    }
    CParseTree* adverb = R::Become(transfer, noun, "I-EADV0_sometimes");
    if (!adverb) return;
    adverb->SetCategory(ID_ADV0);
    for (int key : {ID_CASE, ID_NUMBER, ID_GENDER}) adverb->RemoveMorphValue(key);
}

// "Ile masz lat?": how old one is, "how old are you".
// "Ona ma dwadzieścia lat": having a number of years is being that old
// ("she is twenty years old").
void YearsOld(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* years = ObjectOf(vp);
    // (A word of degree before the number may stand there too: "miała
    // zaledwie 15 lat".)
    int words = years ? ParseTreeTools::CountLiveChildren(years) : 0;
    if (years && years->FindChildByRole(ID_MOD) && !years->FindChildByRole(ID_MOD)->IsCategoryA(ID_ADJ)) --words;
    if (!IsOneOf(verb, {"I-PVERB_mieć"}) || !years || words != 2) return;
    CParseTree* noun = years->FindChildByRole(ID_PRED);
    CParseTree* number = years->FindChildByRole(ID_DETERM);
    if (!noun || !noun->IsLeaf() || noun->GetOwnText().CompareNoCase("lat") != 0 ||
        !IsOneOf(noun, {"I-PNOUN0_rok", "I-PNOUN0_lato"}) || !number || !number->IsCategoryA(ID_NUM) ||
        R::Id("I-ENOUN0_year") == 0)
        return;
    CParseTree* old = R::NewWord("old", ID_ADJ0, ID_MOD);
    if (!old) return;
    if (!R::Insert(years, old, -1)) return;
    R::Become(transfer, noun, "I-ENOUN0_year");
    R::Become(transfer, verb, "I-EAUX_be");
}

// "Przeczytawszy list, zaczął płakać": an anterior adverbial participle
// the parse left a word of the clause is "having" with its past participle
// ("Having read the letter, ...").
void HavingBeforeAnteriorParticiple(CParseTree* clause) {
    for (CParseTree* child : std::vector<CParseTree*>(clause->GetChildren()))
        if (child && child->IsLeaf() && child->GetCategory() == ID_IMSU_ADV && !ParseTreeTools::IsRemoved(child))
            R::Insert(clause, R::NewWord("having", ID_AUX, ID_MOD), Position(child));
}

// "Jak wygląda twój dom?": English asks what the thing looks like ("What
// does your house look like?"); a nominative noun phrase after the verb is
// its subject.
void WhatLooksLike(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* holder = clause;
    CParseTree* how = nullptr;
    if (CParseTree* first = FirstLiveChild(clause); first && first->IsLeaf() && IsOneOf(first, {"I-PADV0_jak"}))
        if (CParseTree* inner = ParseTreeTools::GetLiveSibling(first, 1);
            inner && inner->IsCategoryA(ID_SNT) && inner->HasSyntRole(ID_PRED)) {
            how = first;
            holder = inner;
        }
    CParseTree* vp = VerbPhraseOf(holder);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !IsOneOf(verb, {"I-PVERB_wyglądać"})) return;
    if (!how)
        for (CParseTree* child : vp->GetChildren())
            if (child && child->IsLeaf() && Precedes(child, verb) && IsOneOf(child, {"I-PADV0_jak"})) how = child;
    if (!how) return;
    CParseTree* what = R::NewWord("what", ID_PRON0, ID_OBJ);
    CParseTree* like = what ? R::NewWord("like", ID_PREP, ID_MOD) : nullptr;
    if (!like) {
        delete what;
        return;
    }
    what->SetMorphValue(ID_WH, ID_F_WH_Y);
    R::Delete(how);
    if (!R::Insert(vp, what, Position(verb))) {
        delete like;
        return;
    }
    if (!SubjectOf(holder))
        for (CParseTree* child : vp->GetChildren()) {
            if (!child || child == what || !child->HasSyntRole(ID_OBJ) || !child->HasMorphValue(ID_CASE, ID_F_NOM)) continue;
            // "Jak to wygląda?": "to" is the "it" the clause gets as its
            // subject (what does it look like).
            if (IsOneOf(child, {"I-PPRON0_to"})) {
                R::Delete(child);
                break;
            }
            if (child->IsCategoryA(ID_NP) && Precedes(verb, child)) {
                ParseTreeTools::MoveSubtree(child, holder, Position(vp) + 1);
                child->SetSyntRole(ID_SUBJ);
                break;
            }
        }
    R::Insert(vp, like, -1);
}

void HowOld(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    CParseTree* how = vp ? ParseTreeTools::GetLiveChild(vp, 0) : nullptr;
    CParseTree* years = ObjectOf(vp);
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_AUX) || !how || !how->IsLeaf() ||
        !CategoryNameIs(how->GetLexemeId(), "I-PADV0_ile") || !years || ParseTreeTools::CountLiveChildren(years) != 1)
        return;
    CParseTree* noun = R::Head(years);
    const CString name = noun ? GetCategoryName(noun->GetLexemeId()) : CString();
    if (!noun || !noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) return;
    const bool have = CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_mieć"));
    if (!have || !(name == "I-PNOUN0_lato" || name == "I-PNOUN0_rok")) {
        // "Ile masz książek?": how many books do you have; the question
        // phrase is the object with "how many".
        if (!noun->IsLeaf() || !noun->IsCategoryA(ID_NOUN) || !noun->HasMorphValue(ID_CASE, ID_F_GEN) || !Precedes(verb, years))
            return;
        CParseTree* many = R::NewWord("many", ID_ADJ0, ID_MOD);
        CParseTree* word = R::NewWord("how", ID_ADV0, ID_MOD);
        if (!many || !word) {
            delete many;
            delete word;
            return;
        }
        R::Delete(how);
        if (!R::Insert(years, many, 0) || !R::Insert(years, word, 0)) return;
        years->SetMorphValue(ID_WH, ID_F_WH_Y);
        return;
    }
    CParseTree* old = R::NewWord("old", ID_ADJ0, ID_PRED);
    CParseTree* english = R::NewWord("how", ID_ADV0, ID_MOD);
    if (!old || !english) {
        delete old;
        delete english;
        return;
    }
    CParseTree* phrase = CreateTreeNode(0, ID_AP, ID_MOD, nullptr);
    phrase->InsertChild(english);
    phrase->InsertChild(old);
    phrase->SetMorphValue(ID_WH, ID_F_WH_Y);
    const int at = how->GetIndexInParent();
    R::Delete(how);
    R::Delete(years);
    if (!vp->InsertChild(phrase, at)) {
        delete phrase;
        return;
    }
    R::Become(transfer, verb, "I-EAUX_be");
}

bool IsMasculineValue(int gender);

// "Jak się nazywasz?": what one's name is, "what is your name".
void WhatIsYourName(CPolEngTransfer& transfer, CParseTree* clause) {
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* how = FirstLiveChild(clause);
    CParseTree* inner = how ? ParseTreeTools::GetLiveSibling(how, 1) : nullptr;
    if (!how || !how->IsLeaf() || !inner || !inner->IsCategoryA(ID_SNT) || !inner->HasSyntRole(ID_PRED)) return;
    // A polite "pan"/"pani" the clause made "you" asks the same ("Jak się
    // pani nazywa?": what is your name?); the name becomes the subject.
    CParseTree* polite = SubjectOf(inner);
    if (polite) {
        CParseTree* word = LoneWordOf(polite);
        if (!word || !R::Is(word, "I-EPER-PRON_you")) return;
    }
    const CString word = GetCategoryName(how->GetLexemeId());
    if (!(word == "I-PCONJ-POD_jak" || word == "I-PADV0_jak")) return;
    CParseTree* vp = VerbPhraseOf(inner);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || ParseTreeTools::CountLiveChildren(vp) != 1) return;
    // "Jak się masz?": how are you.
    if (CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_mieć")) && verb->FindProperty(ID_REQ_CONTEXT) &&
        verb->GetPropertyValue(ID_REQ_CONTEXT) == kReflexiveCategory) {
        CParseTree* english = R::NewWord("how", ID_ADV0, ID_MOD);
        if (!english) return;
        english->SetMorphValue(ID_WH, ID_F_WH_Y);
        R::Delete(how);
        if (!inner->InsertChild(english, 0)) delete english;
        if (CParseTree* subject = transfer.CreateSubjectPronoun(verb->GetMorphValue(ID_NUMBER), verb->GetMorphValue(ID_PERSON),
                                                                verb->GetMorphValue(ID_GENDER)))
            if (!inner->InsertChild(subject, vp->GetIndexInParent())) delete subject;
        R::Become(transfer, verb, "I-EAUX_be");
        return;
    }
    if (!CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_nazywać"))) return;
    const int person = verb->GetMorphValue(ID_PERSON);
    const int number = verb->GetMorphValue(ID_NUMBER);
    const int gender = verb->GetMorphValue(ID_GENDER);
    const char* owner = nullptr;
    if (number == ID_F_SING)
        owner = person == ID_F_FIRST_P ? "my" : person == ID_F_SECOND_P ? "your" : IsMasculineValue(gender) ? "his"
                : gender == ID_F_FEM ? "her" : "its";
    else if (number == ID_F_PLURAL)
        owner = person == ID_F_FIRST_P ? "our" : person == ID_F_SECOND_P ? "your" : "their";
    CParseTree* what = owner ? R::NewWord("what", ID_PRON0, ID_PRED) : nullptr;
    CParseTree* name = what ? R::NewWord("name", ID_NOUN0, ID_PRED) : nullptr;
    CParseTree* determiner = name ? R::NewWord(owner, ID_DET0, ID_DETERM) : nullptr;
    if (!determiner) {
        delete what;
        delete name;
        return;
    }
    R::Delete(how);
    if (polite) R::Delete(polite);
    CParseTree* question = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
    question->InsertChild(what);
    question->SetMorphValue(ID_WH, ID_F_WH_Y);
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(determiner);
    subject->InsertChild(name);
    for (CParseTree* node : {subject, name}) {
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_CASE, ID_F_NOM);
    }
    if (!inner->InsertChild(question, 0)) delete question;
    if (!inner->InsertChild(subject, vp->GetIndexInParent())) delete subject;
    verb = R::Become(transfer, verb, "I-EAUX_be");
    for (CParseTree* node : {inner, vp, verb}) {
        if (!node) continue;
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
    }
}

// "Proszę, otwórz drzwi", "Zamknij okno, proszę": a clause of "proszę"
// alone beside an imperative is "please".
void PleaseBesideImperative(CParseTree* clause) {
    auto loneProszę = [](CParseTree* inner) {
        CParseTree* vp = SubjectOf(inner) ? nullptr : VerbPhraseOf(inner);
        CParseTree* ask = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
        return ask && ask->IsLeaf() && ParseTreeTools::CountLiveChildren(inner) == 1 &&
               ParseTreeTools::CountLiveChildren(vp) == 1 && CategoryNameIs(ask->GetLexemeId(), CP1250("I-PVERB_prosić")) &&
               ask->HasMorphValue(ID_PERSON, ID_F_FIRST_P) && ask->HasMorphValue(ID_NUMBER, ID_F_SING) &&
               ask->HasMorphValue(ID_TENSE, ID_F_PRESENT);
    };
    CParseTree* ask = nullptr;
    CParseTree* imperative = nullptr;
    for (CParseTree* child : clause->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child) || !child->IsCategoryA(ID_SNT)) continue;
        if (child->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM)) imperative = child;
        else if (!ask && loneProszę(child)) ask = child;
    }
    if (!ask || !imperative) return;
    CParseTree* please = R::NewWord("please", ID_ADV0, ID_MOD);
    if (!please) return;
    const int at = ask->GetIndexInParent();
    R::Delete(ask);
    if (!clause->InsertChild(please, at)) delete please;
}

// "Proszę podać numer 12": an infinitive the parse left as a bare verb
// among the clause's fragments becomes a verb phrase of the words after it
// up to the closing punctuation, the first noun phrase its object. Null when
// the leaf is no infinitive.
CParseTree* GatherBareInfinitive(CParseTree* clause, CParseTree* verb) {
    if (!verb->IsCategoryA(ID_VERB) || !verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) return nullptr;
    const int at = verb->GetIndexInParent();
    CParseTree* phrase = CreateTreeNode(verb->GetLexemeId(), ID_VP, ID_MOD, nullptr);
    phrase->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    if (!clause->InsertChild(phrase, at)) {
        delete phrase;
        return nullptr;
    }
    ParseTreeTools::MoveSubtree(verb, phrase, -1);
    verb->SetSyntRole(ID_PRED);
    bool object = false;
    for (CParseTree* next = ParseTreeTools::GetLiveSibling(phrase, 1); next && !next->IsCategoryA(ID_DELIM);
         next = ParseTreeTools::GetLiveSibling(phrase, 1)) {
        if (!object && next->IsCategoryA(ID_NP)) {
            object = true;
            next->SetSyntRole(ID_OBJ);
            ParseTreeTools::SetAttributeDown(next, ID_CASE, ID_F_ACC);
        }
        ParseTreeTools::MoveSubtree(next, phrase, -1);
    }
    return phrase;
}

// "Proszę usiąść", "Proszę mi pomóc": a request with an infinitive is
// "please" with the imperative ("please sit down", "please help me").
void PleaseWithInfinitive(CParseTree* clause) {
    // The infinitive the parse hung in the verb phrase of "proszę" stands
    // beside the clause of "proszę", as after a plain parse.
    if (CParseTree* vp = SubjectOf(clause) ? nullptr : VerbPhraseOf(clause))
        if (CParseTree* ask = vp->FindChildByRole(ID_PRED);
            ask && ask->IsLeaf() && CategoryNameIs(ask->GetLexemeId(), CP1250("I-PVERB_prosić")))
            if (CParseTree* infinitive = vp->FindChild(ID_VP, ID_MOD);
                infinitive && infinitive->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
                infinitive->GetIndexInParent() > ask->GetIndexInParent()) {
                CParseTree* inner = CreateTreeNode(0, ID_SNT, ID_PRED, nullptr);
                const int at = vp->GetIndexInParent();
                clause->RemoveChild(vp, false);
                inner->InsertChild(vp);
                if (!clause->InsertChild(inner, at)) {
                    inner->RemoveChild(vp, false);
                    delete inner;
                    clause->InsertChild(vp, at);
                    return;
                }
                ParseTreeTools::MoveSubtree(infinitive, clause, at + 1);
            }
    CParseTree* inner = FirstLiveChild(clause);
    CParseTree* infinitive = inner ? ParseTreeTools::GetLiveSibling(inner, 1) : nullptr;
    if (!inner || !inner->IsCategoryA(ID_SNT) || !inner->HasSyntRole(ID_PRED) || SubjectOf(inner) || !infinitive)
        return;
    CParseTree* vp = VerbPhraseOf(inner);
    CParseTree* ask = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!ask || !ask->IsLeaf() || !CategoryNameIs(ask->GetLexemeId(), CP1250("I-PVERB_prosić")) ||
        !ask->HasMorphValue(ID_PERSON, ID_F_FIRST_P) || !ask->HasMorphValue(ID_NUMBER, ID_F_SING) ||
        !ask->HasMorphValue(ID_TENSE, ID_F_PRESENT))
        return;
    if (infinitive->IsLeaf()) infinitive = GatherBareInfinitive(clause, infinitive);
    // "Proszę zadzwoń do mnie": an imperative after "proszę" takes it as
    // "please" as well.
    const bool imperative = infinitive && infinitive->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM) &&
                            infinitive->HasMorphValue(ID_PERSON, ID_F_SECOND_P);
    if (!infinitive || !infinitive->IsCategoryA(ID_VP) ||
        !(imperative || infinitive->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)))
        return;
    // Only "proszę" and a dative pronoun ("mi") in its phrase.
    CParseTree* dative = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == ask || ParseTreeTools::IsRemoved(child)) continue;
        CParseTree* word = child->IsLeaf() ? child : R::Head(child);
        if (!word || !word->IsCategoryA(ID_PER_PRON) || !word->HasMorphValue(ID_CASE, ID_F_DAT) || dative) return;
        dative = child;
    }
    CParseTree* please = R::NewWord("please", ID_ADV0, ID_MOD);
    if (!please) return;
    if (dative) {
        CParseTree* verb = infinitive->FindChildByRole(ID_PRED);
        ParseTreeTools::MoveSubtree(dative, infinitive, verb ? verb->GetIndexInParent() + 1 : -1);
        dative->SetSyntRole(ID_OBJ);
        ParseTreeTools::SetAttributeDown(dative, ID_CASE, ID_F_ACC);
    }
    const int at = inner->GetIndexInParent();
    R::Delete(inner);
    if (!clause->InsertChild(please, at)) delete please;
    infinitive->SetSyntRole(ID_PRED);
    // The imperative the generator then spells as the bare verb.
    infinitive->SetMorphValue(ID_VB_FORM, ID_F_IMP_FORM);
    if (CParseTree* verb = infinitive->FindChildByRole(ID_PRED)) ParseTreeTools::SetAttributeDown(verb, ID_VB_FORM, ID_F_IMP_FORM);
    clause->SetMorphValue(ID_VB_FORM, ID_F_IMP_FORM);
    clause->SetMorphValue(ID_MODE, ID_F_IMP);
    clause->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
}

// Whether a phrase holds a question or relative word ("na jaki
// uniwersytet", "w którym mieście").
bool AsksOrRelates(CParseTree* phrase) {
    if (HasWh(phrase)) return true;
    std::vector<CParseTree*> leaves;
    phrase->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!leaf) continue;
        if (leaf->HasMorphValue(ID_WH, ID_F_WH_Y)) return true;
        const CString name = GetCategoryName(leaf->GetLexemeId());
        for (const char* ident : {"I-PDET0_jaki", "I-PDET0_który", "I-PDET0_czyj", "I-PPRON0_co", "I-PPRON0_kto",
                                  "I-PDET0_ile", "I-PNUM_ile"})
            if (name == CP1250(ident)) return true;
    }
    return false;
}

bool IsMasculineValue(int gender) {
    const CString name = GetCategoryName(gender);
    return name == "F-MASC" || name == "F-MOS" || name == "F-MZYW" || name == "F-MNZYW";
}

// Whether a verb's gender and a noun's agree: one masculine value for the
// several of the noun, the others alike.
bool GendersAgree(int verb, int noun) {
    if (verb == 0 || noun == 0) return false;
    if (IsMasculineValue(verb) && IsMasculineValue(noun)) return true;
    return verb == noun;
}

// "W parku bawią się dzieci", "Do pokoju weszła kobieta": a noun phrase
// after the verb that can be nominative, agrees with a verb of the third
// person and cannot be its object (the verb took "się", or it is a past form
// whose gender it shares) is the subject, which the parse took for the
// object of a clause without one.
void PostverbalSubject(CParseTree* clause) {
    if (SubjectOf(clause) || clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        verb->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM))
        return;
    // The first object after the verb.
    CParseTree* object = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (!object && child && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_OBJ) && Precedes(verb, child)) object = child;
    if (!object || vp->FindChild(ID_NP, ID_SUBJ)) return;
    CParseTree* head = R::Head(object);
    // ("mieszka 20 tys. osób": a number of thousands heads its phrase.)
    const CString headText = head ? head->GetOwnText() : CString();
    const bool thousands = head && head->IsLeaf() && head->IsCategoryA(ID_ACRONYM) &&
                           (headText == "tys." || headText == "tys" || headText == "mln" || headText == "mld");
    if (!head || !head->IsLeaf() || !(head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) || thousands)) return;
    // A numeral with a plural noun in the genitive ("mieszka tu wielu
    // studentów", "bawi się kilkoro dzieci") takes the verb in the singular,
    // neuter in the past; the parse may have read the noun in another case.
    const int number = verb->GetMorphValue(ID_NUMBER);
    const int gender = verb->HasMorphValue(ID_TENSE, ID_F_PAST) ? verb->GetMorphValue(ID_GENDER) : 0;
    CParseTree* numeral = object->FindChildByRole(ID_DETERM);
    const bool quantified = numeral && numeral->IsLeaf() && numeral->IsCategoryA(ID_NUM) &&
                            (head->HasMorphValue(ID_NUMBER, ID_F_PLURAL) || thousands) && number == ID_F_SING &&
                            (gender == 0 || gender == ID_F_NEUT);
    if (!quantified && !head->HasMorphValue(ID_CASE, ID_F_NOM)) return;
    // A nominative form in the verb's number (and gender, in the past).
    bool agrees = quantified;
    if (const CSyntForm* reading = head->GetSyntForm())
        for (const CMorphForm* form : reading->GetMorphForms())
            agrees = agrees || (form && ClearLockMark(form->GetValue(ID_CASE)) == ID_F_NOM &&
                                ClearLockMark(form->GetValue(ID_NUMBER)) == number &&
                                (gender == 0 || GendersAgree(gender, ClearLockMark(form->GetValue(ID_GENDER)))));
    // "się" leaves the verb no accusative object, and verbs of being
    // somewhere, coming and going take none.
    const bool reflexive = verb->FindProperty(ID_REQ_CONTEXT) && verb->GetPropertyValue(ID_REQ_CONTEXT) == kReflexiveCategory;
    static const char* const kIntransitive[] = {
        "stać", "leżeć", "siedzieć", "wisieć", "mieszkać", "żyć", "istnieć", "przyjść", "przyjechać", "przybyć",
        "przylecieć", "wejść", "wyjść", "nadejść", "wybuchnąć", "zginąć", "umrzeć", "powstać", "trwać", "rosnąć",
        "spać", "płynąć", "biec", "iść", "jechać", "lecieć", "padać", "nastąpić", "dojść", "wrócić", "zniknąć",
        "dzwonić", "zadzwonić", "spaść", "spadać", "upaść", "przypłynąć", "dopłynąć", "wyjechać", "odjechać",
        "powstawać", "wybuchać", "ginąć", "umierać", "zmarć", "wzrosnąć", "wzrastać", "maleć", "zmaleć",
        "przychodzić", "przyjeżdżać", "przybywać", "wchodzić", "wychodzić", "nadchodzić", "następować",
        "dochodzić", "wracać", "znikać", "upadać", "panować", "pozostać", "pozostawać", "wystąpić",
        "występować", "obowiązywać", "paść", "zabraknąć", "przetrwać", "istnieć", "nadejść", "zapanować",
        "pracować", "przebywać", "czekać", "protestować", "uczestniczyć", "uciec", "uciekać", "odejść",
        "zachorować", "głosować"};
    // The idents built and converted once, not for every clause.
    static const std::vector<std::string> kIntransitiveIdents = [] {
        std::vector<std::string> idents;
        for (const char* lemma : kIntransitive) idents.emplace_back(CP1250((std::string("I-PVERB_") + lemma).c_str()));
        return idents;
    }();
    bool intransitive = false;
    for (const std::string& ident : kIntransitiveIdents)
        intransitive = intransitive || CategoryNameIs(verb->GetLexemeId(), ident.c_str());
    // An object in the accusative before the verb leaves the noun phrase
    // after it the subject ("Tę książkę czyta dziecko").
    bool frontObject = false;
    // So does the relative pronoun of the clause in a case other than the
    // nominative ("książka, którą czyta wielu studentów", "człowiek,
    // którego szuka policja").
    CParseTree* relativeObject = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || child == object || !child->IsCategoryA(ID_NP) || !child->HasSyntRole(ID_OBJ) || !Precedes(child, verb))
            continue;
        if (child->HasMorphValue(ID_CASE, ID_F_ACC) && !child->HasMorphValue(ID_CASE, ID_F_NOM)) frontObject = true;
        CParseTree* word = R::Head(child);
        if (word && word->IsLeaf() && IsOneOf(word, {"I-PDET0_który", "I-PPRON0_który"}) &&
            !word->HasMorphValue(ID_CASE, ID_F_NOM) && FirstLiveChild(vp) == child)
            relativeObject = child, frontObject = true;
    }
    // So does an accusative personal pronoun after the verb ("dotknął go
    // kryzys": the crisis hit him); a dative one does not ("dał mu dom").
    CParseTree* pronounObject = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        CParseTree* word = child && child->IsCategoryA(ID_NP) && !child->IsLeaf() ? R::Head(child) : child;
        if (!word || !child->HasSyntRole(ID_OBJ) || !word->IsLeaf() || !word->IsCategoryA(ID_PER_PRON) ||
            !Precedes(verb, child) || !Precedes(child, object))
            continue;
        if (word->HasMorphValue(ID_CASE, ID_F_NOM)) continue;
        static const char* const kAccusatives[] = {"go", "ją", "je", "ich", "cię", "ciebie", "mnie", "nas", "was"};
        const CString text = word->GetOwnText();
        for (const char* form : kAccusatives)
            if (text == CP1250(form)) pronounObject = word, frontObject = true;
    }
    if (number == 0 || !agrees || !(reflexive || intransitive || frontObject)) return;
    // Not beside a dative ("podoba mi się ten kolor": English makes the one
    // who likes the subject), nor in a clause that asks ("na jaki
    // uniwersytet").
    std::vector<CParseTree*> leaves;
    vp->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!leaf || leaf == verb || leaf == pronounObject || object->Contains(leaf) ||
            (relativeObject && relativeObject->Contains(leaf)))
            continue;
        if (leaf->IsCategoryA(ID_PER_PRON) || leaf->HasMorphValue(ID_WH, ID_F_WH_Y)) return;
        if ((leaf->IsCategoryA(ID_DET) || leaf->IsCategoryA(ID_PRON)) && AsksOrRelates(leaf)) return;
    }
    if (vp->FindChild(ID_NP, ID_IOBJ)) return;
    ParseTreeTools::SetAttributeDown(object, ID_CASE, ID_F_NOM);
    ParseTreeTools::MoveSubtree(object, clause, Position(vp) + 1);
    object->SetSyntRole(ID_SUBJ);
    // The English verb agrees with the plural of the quantified subject.
    if (quantified) {
        clause->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, ID_F_PLURAL);
    }
}

// "Zginęło co najmniej 10 osób", "przyszło prawie sto osób": a word of
// degree right before a number goes with the number's noun phrase, so that
// it stays before the number in English (at least 10 people died).
void DegreeWordIntoQuantity(CParseTree* clause) {
    static const char* const kDegreeWords[] = {"co najmniej", "przynajmniej", "prawie", "niemal", "niemalże",
                                               "zaledwie", "aż", "blisko", "ponad"};
    // A word of degree outside a noun phrase (an adverb or its phrase).
    auto isDegreeWord = [](CParseTree* node) {
        if (!node->GetParent() || ParseTreeTools::IsRemoved(node) ||
            !(node->IsCategoryA(ID_ADV) || node->IsCategoryA(ID_AP)) || node->GetParent()->IsCategoryA(ID_NP))
            return false;
        std::string text = node->GetText().GetString();
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool degree = false;
        for (const char* word : kDegreeWords) degree = degree || text == CP1250(word);
        return degree;
    };
    // Most clauses have none: they are found by a walk that changes nothing
    // before the nodes are listed for the moves.
    auto anyBelow = [&isDegreeWord](auto& self, CParseTree* node) -> bool {
        for (CParseTree* child : node->GetChildren())
            if (child && (isDegreeWord(child) || self(self, child))) return true;
        return false;
    };
    if (!anyBelow(anyBelow, clause)) return;
    std::vector<CParseTree*> nodes;
    clause->CollectNodes(nodes);
    for (CParseTree* node : nodes) {
        if (!node || node == clause || !isDegreeWord(node)) continue;
        std::vector<CParseTree*> leaves;
        node->CollectLeaves(leaves);
        CParseTree* number = leaves.empty() ? nullptr : leaves.back()->GetNextLeaf();
        CParseTree* quantity = number ? number->GetParent() : nullptr;
        if (!number || !number->IsCategoryA(ID_NUM) || !number->HasSyntRole(ID_DETERM) || !quantity ||
            !quantity->IsCategoryA(ID_NP) || FirstLiveChild(quantity) != number || node->Contains(quantity))
            continue;
        if (quantity->InsertChild(node, 0)) node->SetSyntRole(ID_MOD);
    }
}

// "W Polsce żyje około 38 milionów ludzi", "ponad 300 osób zostało
// ewakuowanych": "około" or "ponad" before a number says how many, and the
// phrase is the noun phrase of that many ("about 38 million people"): the
// verb's object after it, or before it the subject of a clause without one.
void QuantityOfPreposition(CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !R::IsVerbal(verb)) return;
    for (CParseTree* holder : {clause, vp})
        for (CParseTree* pp : std::vector<CParseTree*>(holder->GetChildren())) {
            CParseTree* prep = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) && !ParseTreeTools::IsRemoved(pp)
                                   ? pp->FindChild(ID_PREP, ID_PRED)
                                   : nullptr;
            CParseTree* np = prep ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
            CParseTree* number = np ? FirstLiveChild(np) : nullptr;
            if (!number || !number->IsLeaf() || !number->IsCategoryA(ID_NUM) || !number->HasSyntRole(ID_DETERM) ||
                ParseTreeTools::CountLiveChildren(pp) != 2)
                continue;
            const char* english = IsOneOf(prep, {"I-PPREP_około"})                        ? "about"
                                  : IsOneOf(prep, {"I-PPREP_ponad", "I-PPREP_przeszło"}) ? "over"
                                                                                         : nullptr;
            if (!english) continue;
            const bool before = holder == clause ? Precedes(pp, vp) : Precedes(pp, verb);
            if (before && SubjectOf(clause)) continue;
            CParseTree* word = R::NewWord(english, ID_ADV0, ID_MOD);
            if (!word) continue;
            if (!np->InsertChild(word, 0)) {
                delete word;
                continue;
            }
            pp->RemoveChild(np, false);
            holder->ReplaceChild(pp, np, true);
            if (before) {
                ParseTreeTools::MoveSubtree(np, clause, Position(vp));
                np->SetSyntRole(ID_SUBJ);
                ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_NOM);
                clause->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
                ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, ID_F_PLURAL);
                // (The auxiliary of a verb group too: "zostało ewakuowanych":
                // were evacuated.)
                for (CParseTree* child : verb->GetChildren())
                    if (child && child->IsLeaf() && child->IsCategoryA(ID_AUX)) child->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
            } else {
                np->SetSyntRole(ID_OBJ);
            }
        }
}

// The first two digits of the years of a century, written in Roman numerals
// or as the English ordinal the earlier rules made of them ("XIX", "19th":
// 18); empty for another text.
std::string CenturyDigits(const CString& century) {
    static const char* const kCenturies[][3] = {{"XV", "15th", "14"},    {"XVI", "16th", "15"}, {"XVII", "17th", "16"},
                                                 {"XVIII", "18th", "17"}, {"XIX", "19th", "18"}, {"XX", "20th", "19"},
                                                 {"XXI", "21st", "20"}};
    for (const auto& row : kCenturies)
        if (century == row[0] || century == row[1]) return row[2];
    return {};
}

// "w latach 60.": in the 1960s; "z lat 30. XIX wieku": from the 1830s. The
// ordinal after "latach" is the decade, which the parse may have given to
// the noun phrase after it; it becomes the head of the phrase of "latach",
// with "the". A century after it ("XIX wieku", "XIX w.") gives the decade's
// first digits and goes.
void DecadeOfLata(CParseTree* clause) {
    std::vector<CParseTree*> leaves;
    clause->CollectLeaves(leaves);
    for (CParseTree* noun : leaves) {
        CParseTree* np = noun && !ParseTreeTools::IsRemoved(noun) ? noun->GetParent() : nullptr;
        CParseTree* pp = np ? np->GetParent() : nullptr;
        if (!pp || !np->IsCategoryA(ID_NP) || !pp->IsCategoryA(ID_PP) || ParseTreeTools::CountLiveChildren(np) != 1 ||
            !IsOneOf(noun, {"I-PNOUN0_lato", "I-PNOUN0_rok"}) || !noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) ||
            !pp->FindChild(ID_PREP, ID_PRED))
            continue;
        CParseTree* decade = noun->GetNextLeaf();
        const CString text = decade ? decade->GetOwnText() : CString();
        if (!decade || decade->GetCategory() != ID_ORD_NUM || text.GetLength() != 3 || text[0] < '1' || text[0] > '9' ||
            text[1] != '0' || text[2] != '.')
            continue;
        CParseTree* roman = decade->GetNextLeaf();
        CParseTree* wieku = roman ? roman->GetNextLeaf() : nullptr;
        std::string century = roman ? CenturyDigits(roman->GetOwnText()) : std::string();
        const bool named = !century.empty() && wieku &&
                           (wieku->GetOwnText() == "wieku" || wieku->GetOwnText() == "w." || wieku->GetOwnText() == "w");
        if (!named) century = "19";
        CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM);
        if (!the) continue;
        if (!np->InsertChild(decade, -1)) {
            delete the;
            continue;
        }
        decade->SetSyntRole(ID_PRED);
        decade->SetText((century + text[0] + "0s").c_str());
        np->RemoveChild(noun, true);
        if (!np->InsertChild(the, 0)) delete the;
        if (named) {
            ParseTreeTools::RemoveWithEmptyParents(wieku, true);
            ParseTreeTools::RemoveWithEmptyParents(roman, true);
        }
    }
}

// "W wieku pięciu lat nauczył się czytać": the parse may take the years
// after "w wieku" for the subject of the clause after it; they belong to
// "wieku" (the prepositional phrase rule makes "at the age of five"), and the
// clause is left without a subject, which takes its pronoun.
void YearsIntoAgePhrase(CParseTree* clause) {
    for (CParseTree* pp : std::vector<CParseTree*>(clause->GetChildren())) {
        CParseTree* prep = pp && pp->IsCategoryA(ID_PP) && !ParseTreeTools::IsRemoved(pp) ? pp->FindChild(ID_PREP, ID_PRED)
                                                                                         : nullptr;
        CParseTree* age = prep && IsOneOf(prep, {"I-PPREP_w"}) ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
        CParseTree* noun = age ? age->FindChildByRole(ID_PRED) : nullptr;
        if (!noun || !IsOneOf(noun, {"I-PNOUN0_wiek"}) || ParseTreeTools::CountLiveChildren(age) != 1) continue;
        CParseTree* inner = ParseTreeTools::GetLiveSibling(pp, 1);
        CParseTree* years = inner && inner->IsCategoryA(ID_SNT) && inner->HasSyntRole(ID_PRED) ? FirstLiveChild(inner) : nullptr;
        CParseTree* number = years && years->IsCategoryA(ID_NP) && years->HasSyntRole(ID_SUBJ) ? FirstLiveChild(years) : nullptr;
        CParseTree* lat = years ? years->FindChildByRole(ID_PRED) : nullptr;
        if (!number || !number->IsLeaf() || !number->IsCategoryA(ID_NUM) || !lat ||
            !IsOneOf(lat, {"I-PNOUN0_rok", "I-PNOUN0_lato"}) || !lat->HasMorphValue(ID_NUMBER, ID_F_PLURAL) ||
            ParseTreeTools::CountLiveChildren(years) != 2)
            continue;
        if (age->InsertChild(years, -1)) years->SetSyntRole(ID_MOD);
    }
}

// "Spotkanie przełożono", "zamek zbudowano w XIV wieku": the impersonal
// -no/-to form has no subject, so a noun phrase the parse took for its
// subject (its nominative and accusative are one form) is its object, which
// the English passive makes the subject again ("the meeting was postponed").
void ImpersonalSubjectIsObject(CParseTree* clause) {
    CParseTree* subject = SubjectOf(clause);
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!subject || !verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_MODAL) ||
        !verb->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM) || ObjectOf(vp) || vp->FindChild(ID_NP, ID_IOBJ))
        return;
    CParseTree* head = R::Head(subject);
    // (Not a time it happened: "20 marca zorganizowano spotkanie".)
    if (!head || !head->IsLeaf() || !(head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN)) ||
        head->IsCategoryA(ID_PRON) || HasWh(subject) || AsksOrRelates(subject) ||
        R::IsConcept(head, CP1250("WN-PN-okres_czasu")) || R::IsConcept(head, CP1250("WN-PN-miesiąc")) ||
        ParseTreeTools::FindDescendantOfCategory(subject, ID_NUM))
        return;
    ParseTreeTools::MoveSubtree(subject, vp, Position(verb));
    subject->SetSyntRole(ID_OBJ);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_ACC);
}

} // namespace

// "Matka obiad ugotowała", "Ojciec samochód kupił wczoraj": a nominative
// opening the sentence before a noun that reads as the accusative too and a
// verb without an object; the parse took the second noun for the subject and
// the first for a word beside the clause. The first is the subject, the
// second the verb's object (mother cooked lunch).
// Whether the phrase of "od" that holds the noun phrase has a phrase of
// "do" right after it ("od listopada do marca").
bool StartsARange(CParseTree* ppNp) {
    CParseTree* pp = ppNp ? ppNp->GetParent() : nullptr;
    CParseTree* next = pp ? ParseTreeTools::GetLiveSibling(pp, 1) : nullptr;
    auto isDo = [](CParseTree* node) {
        return node && node->IsCategoryA(ID_PP) && R::Is(node->FindChild(ID_PREP, ID_PRED), "I-PPREP-do");
    };
    if (isDo(next)) return true;
    for (CParseTree* child : ppNp ? ppNp->GetChildren() : std::vector<CParseTree*>())
        if (isDo(child)) return true;
    return false;
}

void SubjectObjectVerb(CParseTree* clause) {
    CParseTree* first = FirstLiveChild(clause);
    CParseTree* inner = first ? ParseTreeTools::GetLiveSibling(first, 1) : nullptr;
    if (!first || !first->IsCategoryA(ID_NP) || !first->HasSyntRole(ID_MOD) || !first->HasMorphValue(ID_CASE, ID_F_NOM) ||
        !inner || !inner->IsCategoryA(ID_SNT) || !inner->HasSyntRole(ID_PRED))
        return;
    CParseTree* firstHead = R::Head(first);
    CParseTree* subject = FirstLiveChild(inner);
    CParseTree* vp = subject ? ParseTreeTools::GetLiveSibling(subject, 1) : nullptr;
    if (!firstHead || !firstHead->IsLeaf() || !firstHead->IsCategoryA(ID_NOUN) || firstHead->IsCategoryA(ID_PRON) ||
        !subject || !subject->IsCategoryA(ID_NP) || !subject->HasSyntRole(ID_SUBJ) || !vp || !vp->IsCategoryA(ID_VP) ||
        !vp->HasSyntRole(ID_PRED) || ObjectOf(vp) || vp->FindChild(ID_SNT, ID_PRED_COMP))
        return;
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    CParseTree* object = R::Head(subject);
    if (!verb || !verb->IsLeaf() || verb->GetCategory() != ID_VERB || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        verb->GetMorphValue(ID_NUMBER) != first->GetMorphValue(ID_NUMBER) || !object || !object->IsLeaf() ||
        !object->IsCategoryA(ID_NOUN) || object->IsCategoryA(ID_PRON) || object->IsCategoryA(ID_PN))
        return;
    // The past agrees with its subject in gender: the first noun must fit it.
    const int verbGender = verb->GetMorphValue(ID_GENDER);
    if (verbGender == ID_F_FEM && !first->HasMorphValue(ID_GENDER, ID_F_FEM)) return;
    if (verbGender == ID_F_NEUT && !first->HasMorphValue(ID_GENDER, ID_F_NEUT)) return;
    bool accusative = false;
    for (const CSyntForm* reading : object->GetSyntForms())
        if (reading && reading->GetLexemeId() == object->GetLexemeId() && reading->HasMorphValue(ID_CASE, ID_F_ACC))
            accusative = true;
    if (!accusative) return;
    ParseTreeTools::MoveSubtree(subject, vp, verb->GetIndexInParent() + 1);
    subject->SetSyntRole(ID_OBJ);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_ACC);
    ParseTreeTools::MoveSubtree(first, inner, 0);
    first->SetSyntRole(ID_SUBJ);
    for (int key : {ID_NUMBER, ID_GENDER}) inner->SetMorphValue(key, first->GetMorphValueRaw(key));
}

// "Naukowcy z uniwersytetu ogłosili", "jeden z silników przestał", "książka
// o psach leży": a phrase of "z", "o" or "dla" between a noun subject and
// its verb belongs to the noun, which the parse gave to the verb; it goes
// with the subject ("scientists from the university", "one of the
// engines"). "z" after a word of quantity is "of".
void PhraseOfTheSubject(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* subject = SubjectOf(clause);
    CParseTree* vp = VerbPhraseOf(clause);
    if (!subject || !vp || ParseTreeTools::GetLiveSibling(subject, 1) != vp) return;
    CParseTree* pp = FirstLiveChild(vp);
    CParseTree* head = R::Head(subject);
    // (Also a number that heads the subject alone: "pięciu z nich przyszło":
    // five of them came.)
    const bool number = head && head->IsLeaf() && head->IsCategoryA(ID_CARD_NUM);
    if (!pp || !pp->IsCategoryA(ID_PP) || !pp->HasSyntRole(ID_MOD) || !head || !head->IsLeaf() ||
        !(head->IsCategoryA(ID_NOUN) || number) || head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN))
        return;
    CParseTree* prep = pp->FindChildByRole(ID_PRED);
    CParseTree* np = pp->FindChild(ID_NP, ID_MOD);
    if (!prep || !np || R::IsConcept(np, CP1250("WN-PN-okres_czasu"))) return;
    const int objectCase = np->GetMorphValue(ID_CASE) & ~kLockMark;
    const bool from = IsOneOf(prep, {"I-PPREP_z", "I-PPREP_ze"}) && objectCase == ID_F_GEN;
    // (Not where the verb's own word is the phrase: "wyszedł z domu".)
    CParseTree* verb = ParseTreeTools::GetLiveSibling(pp, 1);
    if (verb && verb->IsLeaf() && verb->IsCategoryA(ID_NEG_ADV)) verb = ParseTreeTools::GetLiveSibling(verb, 1);
    if (!verb || !verb->IsLeaf() || !verb->HasSyntRole(ID_PRED)) return;
    // Before "być" that says what the subject is, any place goes with the
    // noun ("dom na wzgórzu jest stary": the house on the hill is old).
    CParseTree* said = ParseTreeTools::GetLiveSibling(verb, 1);
    const bool copula = IsOneOf(verb, {"I-PAUX_być"}) && said &&
                        ((said->IsCategoryA(ID_ADJP) && said->HasSyntRole(ID_COMPL)) ||
                         (said->IsCategoryA(ID_NP) && said->HasSyntRole(ID_OBJ)));
    if (!copula && !from && !(IsOneOf(prep, {"I-PPREP_o"}) && objectCase == ID_F_LOC) && !IsOneOf(prep, {"I-PPREP_dla"}))
        return;
    ParseTreeTools::MoveSubtree(pp, subject, -1);
    if (from && (number || IsOneOf(head, {"I-PNOUN0_jeden", "I-PNOUN0_część", "I-PNOUN0_większość", "I-PNOUN0_połowa",
                               "I-PNOUN0_reszta", "I-PNOUN0_każdy", "I-PNOUN0_żaden", "I-PNOUN0_wiele",
                               "I-PNOUN0_kilka", "I-PNOUN0_jedna", "I-PNOUN0_jedno"})))
        R::Become(transfer, prep, "I-EPREP_of");
    // The verb agrees with the number in English: "five of them live",
    // where the Polish verb is the neuter singular.
    if (from && number && !CategoryNameIs(head->GetLexemeId(), "I-PCARD-NUM_jeden")) {
        clause->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        ParseTreeTools::SetAttributeDown(vp, ID_NUMBER, ID_F_PLURAL);
        ParseTreeTools::SetAttributeDown(subject, ID_NUMBER, ID_F_PLURAL);
    }
}

// "Ona z mężem mieszkają w Krakowie": a singular subject with a "z" phrase
// of the instrumental before a plural verb names the two who act: the
// subject is both, "she and her husband". A person after "z" without a
// determiner is the subject's own ("z mężem": her husband); "razem" before
// the phrase goes with it.
void CompanionIntoSubject(CParseTree* clause) {
    CParseTree* subject = SubjectOf(clause);
    CParseTree* vp = VerbPhraseOf(clause);
    CParseTree* head = R::Head(subject);
    if (!subject || !vp || !head || !head->IsLeaf() || !subject->HasMorphValue(ID_NUMBER, ID_F_SING) ||
        subject->HasMorphValue(ID_NUMBER, ID_F_PLURAL) || !clause->HasMorphValue(ID_NUMBER, ID_F_PLURAL) ||
        clause->HasMorphValue(ID_NUMBER, ID_F_SING) || !Precedes(subject, vp))
        return;
    CParseTree* together = nullptr;
    CParseTree* pp = nullptr;
    for (CParseTree* child = FirstLiveChild(vp); child && !pp; child = ParseTreeTools::GetLiveSibling(child, 1)) {
        if (child->HasSyntRole(ID_PRED) || R::IsVerbal(child)) break;
        if (child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD)) pp = child;
        else if (child->IsCategoryA(ID_NP) && child->GetText() == "razem") together = child;
        else if (!(child->IsLeaf() && child->IsCategoryA(ID_ADV))) break;
    }
    CParseTree* prep = pp ? pp->FindChild(ID_PREP, ID_PRED) : nullptr;
    CParseTree* companion = pp ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
    CParseTree* companionHead = R::Head(companion);
    if (!IsOneOf(prep, {"I-PPREP_z", "I-PPREP_ze"}) || !companion || !companionHead ||
        (companion->GetMorphValue(ID_CASE) & ~kLockMark) != ID_F_INSTR)
        return;
    if (!companionHead->IsCategoryA(ID_PN) && !R::IsConcept(companionHead, CP1250("WN-PN-byt_ożywiony"))) return;
    CParseTree* both = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    if (!clause->InsertChild(both, Position(subject))) {
        delete both;
        return;
    }
    both->InsertChild(subject);
    subject->SetSyntRole(ID_PRED);
    R::Insert(both, R::NewWord("and", ID_CONJ0, ID_CONJUNCT), -1);
    both->InsertChild(companion);
    companion->SetSyntRole(ID_COMPL);
    ParseTreeTools::SetAttributeDown(companion, ID_CASE, ID_F_NOM);
    for (int key : {ID_PERSON, ID_GENDER, ID_CASE}) both->SetMorphValue(key, subject->GetMorphValueRaw(key));
    both->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    // The subject's own person: "her husband", "my wife".
    if (!companionHead->IsCategoryA(ID_PN) && !CPolEngTransfer::FindDeterminer(companion)) {
        const int number = subject->GetMorphValue(ID_NUMBER) & ~kLockMark;
        const int personOf = (head->GetMorphValue(ID_PERSON) & ~kLockMark) ? head->GetMorphValue(ID_PERSON) & ~kLockMark
                                                                              : ID_F_THIRD_P;
        const std::string gender = GetCategoryName(head->GetMorphValue(ID_GENDER) & ~kLockMark).GetString();
        const char* own = nullptr;
        if (number == ID_F_SING && personOf == ID_F_FIRST_P) own = "my";
        else if (number == ID_F_SING && personOf == ID_F_SECOND_P) own = "your";
        else if (number == ID_F_SING && gender == "F-FEM") own = "her";
        else if (number == ID_F_SING && (gender == "F-MOS" || gender == "F-MASC")) own = "his";
        if (own) R::Insert(companion, R::NewWord(own, ID_DET0, ID_DETERM), 0);
    }
    R::Delete(pp);
    R::Delete(together);
}

// "Byłeś kiedyś w Paryżu?", "nigdy nie czytałem tej książki": a life so
// far is the present perfect in English. "kiedyś" in a question is "ever"
// (have you ever been); "nigdy" with the past of the speaker or the one
// spoken to says "I have never", "you have never". The adverb goes before
// the participle.
void EverAndNever(CPolEngTransfer& transfer, CParseTree* clause) {
    CParseTree* vp = VerbPhraseOf(clause);
    // "Czy byłeś ...?": the clause after "czy" holds the verb; the question
    // is asked of the whole.
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        !vp && inner && clause->HasMorphValue(ID_MODE, ID_F_INDQ) &&
        std::any_of(clause->GetChildren().begin(), clause->GetChildren().end(), [](CParseTree* child) {
            return child && child->IsLeaf() && CategoryNameIs(child->GetLexemeId(), "I-PPART-PYT_czy");
        }))
        vp = VerbPhraseOf(inner);
    CParseTree* head = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!head || !head->IsLeaf() || !clause->HasMorphValue(ID_TENSE, ID_F_PAST) || clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) ||
        clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y) || clause->HasSyntRole(ID_PRED_COMP) || head->IsCategoryA(ID_MODAL) ||
        !(head->IsCategoryA(ID_VERB) || IsOneOf(head, {"I-PAUX_być"}) || R::Is(head, CP1250("I-PV-być"))) || !head->HasMorphValue(ID_TENSE, ID_F_PAST))
        return;
    // (Not before a clause of what was thought or said, which keeps the
    // sequence of tenses: "I never thought that it would ...".)
    for (CParseTree* holder : {vp->GetParent(), vp->GetParent()->GetParent()})
        if (holder && holder->IsCategoryA(ID_SNT) && holder->FindChild(ID_SNT, ID_PRED_COMP)) return;
    // (Nor "być" of a state: "nigdy nie byłem dobry": I was never good; a
    // place is an experience: "I have never been in Paris".)
    if ((IsOneOf(head, {"I-PAUX_być"}) || R::Is(head, CP1250("I-PV-być"))) &&
        (vp->FindChild(ID_ADJP, ID_COMPL) || vp->FindChild(ID_NP, ID_OBJ)))
        return;
    const bool question = clause->HasMorphValue(ID_MODE, ID_F_INDQ);
    const int person = clause->GetMorphValue(ID_PERSON) & ~kLockMark;
    CParseTree* adverb = nullptr;
    bool ever = false;
    for (CParseTree* holder : {vp, vp->GetParent()})
        for (CParseTree* child : holder->GetChildren()) {
            if (adverb || !child || !child->IsLeaf() || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_MOD)) continue;
            if (question && IsOneOf(child, {"I-PADV0_kiedyś", "I-PADV0_kiedykolwiek"})) adverb = child, ever = true;
            else if (IsOneOf(child, {"I-PADV0_nigdy"}) && (question || person == ID_F_FIRST_P || person == ID_F_SECOND_P))
                adverb = child;
        }
    if (!adverb) return;
    if (ever) adverb = R::Become(transfer, adverb, "I-EADV0_ever");
    if (adverb->GetParent() == vp && Position(adverb) > Position(head)) ParseTreeTools::MoveSubtree(adverb, vp, Position(head));
    for (CParseTree* holder : {vp->GetParent(), clause}) {
        ParseTreeTools::SetAttributeDown(holder, ID_VB_FORM, ID_F_PPART_FORM);
        ParseTreeTools::SetAttributeDown(holder, ID_TENSE, ID_F_PRESENT);
    }
}

CParseTree* CPolEngTransfer::TransferSentence(CParseTree* node) {
    if (!node) return nullptr;
    CParseTree* clause = node;
    m_pClause = clause;
    ImpersonalSubjectIsObject(clause);
    DegreeWordIntoQuantity(clause);
    QuantityOfPreposition(clause);
    YearsIntoAgePhrase(clause);
    DecadeOfLata(clause);
    SubjectObjectVerb(clause);
    CompanionIntoSubject(clause);
    PhraseOfTheSubject(*this, clause);

    // 1. "to jest ..." with an adverb and a noun: "it is ...".
    {
        CParseTree* np = clause->FindChild(ID_NP, ID_PRED);
        CParseTree* to = np ? FindDescendantWithLexeme(np, ID_DET0, ID_PRED, R::Id("I-PDETP-to")) : nullptr;
        CParseTree* ap = clause->FindChild(ID_AP, ID_MOD);
        CParseTree* modNp = clause->FindChild(ID_NP, ID_MOD);
        if (m_sentenceRules.itIsOpening && to && R::Id("I-PDETP-to") && ap && modNp && R::HasCategory(modNp->FindChildByRole(ID_PRED), ID_NOUN0)) {
            CParseTree* inner = CreateTreeNode(0, ID_SNT, ID_PRED, nullptr);
            clause->InsertChild(inner, 0);
            inner->InsertChild(np);
            np->SetSyntRole(ID_SUBJ);
            R::Become(*this, to, "I-EPRON0_it");
            CParseTree* vp = CreateTreeNode(0, ID_VP, ID_PRED, inner);
            R::Insert(vp, R::NewWord("is", ID_AUX, ID_PRED), -1);
            vp->InsertChild(ap);
            vp->InsertChild(modNp);
            modNp->SetSyntRole(ID_OBJ);
        }
    }

    // 2. "nazywam się X": "my name is X".
    {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* head = R::Head(clause);
        if (!SubjectOf(clause) && vp &&
            R::IsLexeme(vp, LookupLexeme(CP1250("nazywać"), ID_VERB, ID_REFL, ID_F_REFL_Y, true)) && head && ObjectOf(vp) &&
            !vp->FindChild(ID_NP, ID_IOBJ)) {
            CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
            clause->InsertChild(subject, 0);
            for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER, ID_VB_FORM})
                SetAttributeDown(vp, key, clause->GetMorphValueRaw(key));
            R::Insert(subject, R::NewWord("name", ID_NOUN0, ID_PRED), -1);
            const int person = vp->GetMorphValue(ID_PERSON);
            const int number = vp->GetMorphValue(ID_NUMBER);
            const int gender = vp->GetMorphValue(ID_GENDER);
            const char* det = nullptr;
            if (number == ID_F_SING) {
                if (person == ID_F_FIRST_P) det = "my";
                else if (person == ID_F_SECOND_P) det = "your";
                else if (person == ID_F_THIRD_P)
                    det = gender == ID_F_MASC ? "his" : gender == ID_F_FEM ? "her" : gender == ID_F_NEUT ? "its" : nullptr;
            } else if (number == ID_F_PLURAL) {
                if (person == ID_F_FIRST_P) det = "our";
                else if (person == ID_F_THIRD_P) det = "their";
            }
            if (det) R::Insert(subject, R::NewWord(det, ID_DET0, ID_DETERM), 0);
            R::Become(*this, head, "I-EAUX_be");
            SetAttributeDown(vp, ID_PERSON, ID_F_THIRD_P);
        }
    }

    PoliteYou(*this, clause);
    HurtingBodyPart(*this, clause);
    WhereFrom(*this, clause);
    InfinitiveClauseObject(clause);
    SucceedOfUdaćSię(*this, clause);
    AskingClauseOfCzy(clause);
    EmbeddedQuestion(*this, clause);
    ExperiencerOfBeing(clause);
    GenitiveObjectNumber(clause);
    PleaseWithInfinitive(clause);
    PleaseBesideImperative(clause);
    NobodyNothing(*this, clause);
    FrequencyAdverbIntoVerbPhrase(clause);
    SometimesOfCzasem(*this, clause);
    WhatIsYourName(*this, clause);
    WhatLooksLike(*this, clause);
    HavingBeforeAnteriorParticiple(clause);
    HowOld(*this, clause);
    YearsOld(*this, clause);
    FallingWeather(*this, clause);
    FutureWeather(*this, clause);
    HappenOfStaćSię(*this, clause);
    ProgressiveOfNow(clause);
    PastProgressiveBesideEvent(clause);
    PostverbalSubject(clause);
    AbsentPerson(*this, clause);
    QuestionWordBeforeBe(clause);
    SubjectAfterHowMuch(clause);
    ItOfToAfterBe(clause);
    PredicativeAdverbWithInfinitive(*this, clause);
    ToWithoutVerb(clause);
    ThereIsNoOfBrak(*this, clause);
    ThereWasOfDojśćDo(*this, clause);
    ImpersonalModal(*this, clause);
    ItOfTo(clause);
    TheyOfImpersonalGroup(clause);
    AtAllAfterNegation(clause);
    MakeImpersonalPassive(clause);
    PassiveSubjectFromObject(clause);
    ThereIs(clause);
    SayOfImpersonalSpeech(*this, clause);

    // 3. "w jaki sposób" is a question phrase at the front.
    if (CParseTree* vp = VerbPhraseOf(clause)) {
        for (CParseTree* child : vp->GetChildren()) {
            if (!child || !child->IsCategoryA(ID_PP) || !child->HasSyntRole(ID_MOD)) continue;
            if (!(child->GetText() == CP1250("w jaki sposób"))) continue;
            child->SetMorphValue(ID_WH, ID_F_WH_Y);
            MoveSubtree(child, clause, 0);
            break;
        }
    }

    // 4. "zamierzać": "be going to".
    {
        const int zamierzac = LookupLexeme(CP1250("zamierzać"), ID_VERB, ID_REFL, ID_F_REFL_N, true);
        if (R::IsLexeme(clause, zamierzac)) {
            CParseTree* vp = VerbPhraseOf(clause);
            if (!vp)
                if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED)) vp = VerbPhraseOf(inner);
            CParseTree* head = R::Head(clause);
            if (head && head->GetLexemeId() == clause->GetLexemeId()) {
                head = R::Become(*this, head, "I-EVERB_go");
                head->SetMorphValue(ID_VB_FORM, kGerundForm);
                if (CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD)) {
                    if (R::Insert(head->GetParent(), be, Position(head)))
                        for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER, ID_VB_FORM})
                            be->SetMorphValue(key, clause->GetMorphValueRaw(key));
                }
                // An infinitive phrase gets its "to" from the generator; a
                // lone infinitive word takes it here, before it; without an
                // infinitive the clause ends with it ("zamierzam": I'm going to).
                if (vp && !vp->FindChild(ID_SNT, ID_PRED_COMP)) {
                    bool phrase = false;
                    CParseTree* word = nullptr;
                    for (CParseTree* child : vp->GetChildren()) {
                        if (!child || child == head || ParseTreeTools::IsRemoved(child)) continue;
                        // (A phrase of one word becomes that word.)
                        const bool infinitive = child->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM);
                        if (child->IsCategoryA(ID_VP) && infinitive && ParseTreeTools::CountLiveChildren(child) > 1) phrase = true;
                        else if (!word && infinitive && (child->IsCategoryA(ID_VP) || (child->IsLeaf() && child->IsCategoryA(ID_VERB))))
                            word = child;
                    }
                    if (!phrase) R::Insert(vp, R::NewWord("to", ID_PREP, ID_MOD), word ? Position(word) : -1);
                }
            }
        }
    }

    // 5. "w tej chwili" is "at the moment" (the progressive it asks for
    // is set with that of "teraz").
    if (CParseTree* moment = FindAtThisMomentPhrase(clause)) {
        R::Become(*this, moment->FindChildByRole(ID_PRED), "I-EPREP_at");
        if (CParseTree* np = moment->FindChild(ID_NP, ID_MOD)) R::Become(*this, FindDeterminer(np), "I-EDEF-ART_the");
    }

    // 6. "od" with a time span: present perfect with "for"/"since"; in
    // front, or after the verb of a present-tense clause ("mieszkam tu od
    // dwóch lat": I have lived here for two years).
    // "od" before a year is "since", before a number of units "for"; the
    // clause becomes the present perfect.
    auto sinceOrFor = [&](CParseTree* ppNp, CParseTree* prep) {
        const char* target = nullptr;
        CParseTree* det = ppNp->FindChildByRole(ID_DETERM);
        CParseTree* pred = ppNp->FindChildByRole(ID_PRED);
        if (CPolEngPhraseRules::YearNumber(ppNp)) target = "I-EPREP_since";
        else if (det && det->IsCategoryA(ID_NUM)) target = "I-EPREP_for";
        else if (pred && pred->IsCategoryA(ID_NUM)) target = "I-EPREP_since";
        // Without a number: spans in the plural are how long ("od lat": for
        // years), a day, a month or a time named in the singular the start
        // ("od poniedziałku": since Monday, "od zeszłego roku"); a bare unit
        // ("od roku") is left as it is.
        // (Not the start of a range: "od listopada do marca": from November
        // to March.)
        else if (pred && pred->IsLeaf() && pred->IsCategoryA(ID_NOUN) && !det && !StartsARange(ppNp)) {
            static const char* const kUnits[] = {"rok", "miesiąc", "tydzień", "dzień", "godzina", "minuta",
                                                  "sekunda", "wiek", "dekada", "doba", "chwila", "czas"};
            const std::string lemma = LemmaOfIdent(pred->GetLexemeId());
            bool unit = false;
            for (const char* u : kUnits) unit = unit || lemma == CP1250(u);
            if (ppNp->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && !ppNp->HasMorphValue(ID_NUMBER, ID_F_SING))
                target = "I-EPREP_for";
            else if (!unit || CountLiveChildren(ppNp) > 1)
                target = "I-EPREP_since";
        }
        if (target && R::Id(target)) {
            R::Become(*this, prep, target);
            SetAttributeDown(clause, ID_VB_FORM, ID_F_PPART_FORM);
            SetAttributeDown(clause, ID_TENSE, ID_F_PRESENT);
        }
    };
    // ... also before a clause with its subject, which the phrase opens ("od
    // lat miasto rośnie": the city has grown for years).
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED); inner && inner->HasMorphValue(ID_TENSE, ID_F_PRESENT))
        if (CParseTree* innerVp = VerbPhraseOf(inner); innerVp && innerVp->FindChildByRole(ID_PRED) &&
                                                       innerVp->FindChildByRole(ID_PRED)->IsLeaf() &&
                                                       innerVp->FindChildByRole(ID_PRED)->IsCategoryA(ID_VERB))
            for (CParseTree* pp : clause->GetChildren()) {
                if (pp == inner) break;
                CParseTree* ppNp = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
                CParseTree* prep = ppNp ? pp->FindChild(ID_PREP, ID_PRED) : nullptr;
                if (!ppNp || !R::IsConcept(ppNp, CP1250("WN-PN-okres_czasu")) || !R::Is(prep, "I-PPREP-od")) continue;
                CParseTree* saved = clause;
                clause = inner;
                sinceOrFor(ppNp, prep);
                clause = saved;
                break;
            }
    if (CParseTree* vp = VerbPhraseOf(clause); vp && clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) && FirstLiveChild(vp) &&
                                               !FirstLiveChild(vp)->IsCategoryA(ID_PP)) {
        // A span of time the parse gave the object belongs to the verb
        // ("znam Toma od lat": I have known Tom for years).
        for (CParseTree* object : std::vector<CParseTree*>(vp->GetChildren())) {
            if (!object || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_OBJ)) continue;
            for (CParseTree* pp : std::vector<CParseTree*>(object->GetChildren())) {
                CParseTree* ppNp = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
                if (!ppNp || !R::IsConcept(ppNp, CP1250("WN-PN-okres_czasu")) ||
                    !R::Is(pp->FindChild(ID_PREP, ID_PRED), "I-PPREP-od"))
                    continue;
                object->RemoveChild(pp, false);
                if (!vp->InsertChild(pp, vp->GetChildIndex(object) + 1)) delete pp;
                break;
            }
        }
        CParseTree* verb = vp->FindChildByRole(ID_PRED);
        for (CParseTree* pp : vp->GetChildren()) {
            CParseTree* ppNp = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) && Precedes(verb, pp)
                                   ? pp->FindChild(ID_NP, ID_MOD)
                                   : nullptr;
            CParseTree* prep = ppNp ? pp->FindChild(ID_PREP, ID_PRED) : nullptr;
            if (!ppNp || !R::IsConcept(ppNp, CP1250("WN-PN-okres_czasu")) || !R::Is(prep, "I-PPREP-od") || !verb ||
                !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB))
                continue;
            sinceOrFor(ppNp, prep);
            break;
        }
    }
    {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* pp = FirstLiveChild(vp);
        CParseTree* ppNp = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
        if (vp && FirstLiveChild(clause) == vp && ppNp) {
            CParseTree* prep = pp->FindChild(ID_PREP, ID_PRED);
            if (R::IsConcept(ppNp, CP1250("WN-PN-okres_czasu")) && R::Is(prep, "I-PPREP-od")) {
                sinceOrFor(ppNp, prep);
            }
            // (The negation and the adverbs stay with the verb, which
            // takes do-support: "w domu nie czytam": at home I don't read.)
            int to = Position(vp);
            while (CParseTree* first = FirstLiveChild(vp)) {
                if (R::IsVerbal(first) || (first->IsLeaf() && first->IsCategoryA(ID_ADV)) || !clause->InsertChild(first, to))
                    break;
                ++to;
            }
        }
    }

    // 7. The subject before the verb phrase.
    {
        CParseTree* subject = SubjectOf(clause);
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* first = FirstLiveChild(vp);
        const bool whObject = first && first->IsCategoryA(ID_NP) && HasWh(CPolEngTransfer::FindDeterminer(first));
        if (Precedes(vp, subject) && !whObject) {
            // A relative clause right after the subject is the subject's and
            // goes with it ("przyszedł chłopiec, który mieszka obok": the
            // boy who lives nearby came).
            if (CParseTree* relative = ParseTreeTools::GetLiveSibling(subject, 1);
                relative && relative->IsCategoryA(ID_SNT) && relative->HasSyntRole(ID_MOD) &&
                relative->FindChild(ID_SEP_DELIM, ID_DUMMY) && !relative->FindChildByRole(ID_CONJUNCT) && !subject->IsLeaf())
                ParseTreeTools::MoveSubtree(relative, subject, -1);
            SwapNodes(subject, vp);
            // A place or direction that opened the clause before the verb
            // and its subject follows the verb: "Na stole leży książka": a
            // book lies on the table.
            // (Not a phrase of a pronoun: "na którym", "w czym".)
            CParseTree* place = ParseTreeTools::GetLiveSibling(subject, -1);
            CParseTree* placeHead = place && place->IsCategoryA(ID_PP) ? R::Head(place->FindChild(ID_NP, ID_MOD)) : nullptr;
            // (Nor "oprócz", which adds to what the clause says: "Oprócz
            // Anny przyszedł Piotr": apart from Anna, Peter came.)
            if (placeHead && place->HasSyntRole(ID_MOD) && !AsksOrRelates(place) && !clause->HasMorphValue(ID_MODE, ID_F_INDQ) &&
                !R::Is(place->FindChild(ID_PREP, ID_PRED), CP1250("I-PPREP-oprócz")) &&
                (placeHead->IsCategoryA(ID_NOUN) || placeHead->IsCategoryA(ID_PN)))
                ParseTreeTools::MoveSubtree(place, vp, -1);
        }
    }
    RelativePhraseFirst(*this, clause);

    // 8. Past before past: past perfect in the first clause.
    if (CountLiveChildren(clause) > 2) {
        CParseTree* a = GetLiveChild(clause, 0);
        CParseTree* b = GetLiveChild(clause, 1);
        CParseTree* c = GetLiveChild(clause, 2);
        if (a && b && c && a->IsCategoryA(ID_SNT) && a->HasMorphValue(ID_TENSE, ID_F_PAST) && b->IsCategoryA(kConjPod) &&
            c->IsCategoryA(ID_SNT) && c->HasMorphValue(ID_TENSE, ID_F_PAST)) {
            SetAttributeDown(a, ID_VB_FORM, ID_F_PPART_FORM);
            SetAttributeDown(c, ID_VB_FORM, ID_F_BASE_FORM);
        }
    }

    // 9. A singular subject of a plural clause is plural.
    if (CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
        subject && subject->HasMorphValue(ID_NUMBER, ID_F_SING) && clause->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
        SetAttributeDown(subject, ID_NUMBER, ID_F_PLURAL | kLockMark);

    EverAndNever(*this, clause);

    // 10. Questions: an English auxiliary in front.
    const bool questionDone = R::ApplyQuestion(*this, clause);
    // 11 onwards: negation, tenses, impersonal subjects and idioms.
    R::ApplyLaterRules(*this, clause, questionDone);

    return TransferChildren(clause);
}
