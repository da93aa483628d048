// Changes to finished Polish parse trees: subjects after the verb.
#include "PolTreeShapes.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ChildWalk.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeature.h"
#include "SyntForm.h"

#include <algorithm>
#include <vector>

namespace {

// Whether the noun phrase can be the subject of the verb phrase: a
// nominative form that agrees with the verb in number, gender and person.
// A noun (not a personal pronoun) is in the third person, which the lexicon
// leaves unsaid: the verb must have a third-person form or none with a person.
bool CanBeSubjectOf(CParseTree* np, CParseTree* vp) {
    if (!np || !vp || !np->IsCategoryA(ID_NP) || GetPolMatchType(np, vp) != ID_F_SUBJ_VERB) return false;
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (head && head->IsCategoryA(ID_PER_PRON)) return true;
    const CSyntForm* reading = vp->GetSyntForm();
    if (!reading) return true;
    bool personless = reading->GetMorphForms().empty();
    for (const CMorphForm* form : reading->GetMorphForms()) {
        const int person = form ? ClearLockMark(form->GetValue(ID_PERSON)) : 0;
        if (person == ID_F_THIRD_P) return true;
        if (person == 0) personless = true;
    }
    return personless;
}

// Whether a numeral determines the noun phrase ("pięciu chłopców", "kilka
// książek").
bool IsQuantified(CParseTree* np) {
    CParseTree* determiner = np ? np->FindChildByRole(ID_DETERM) : nullptr;
    return determiner && determiner->IsCategoryA(ID_NUM);
}

// Whether the verb phrase has the form a quantified subject takes: the third
// person singular, neuter in the past ("pięciu chłopców grało").
bool HasQuantifiedSubjectForm(CParseTree* vp) {
    const CSyntForm* reading = vp->GetSyntForm();
    if (!reading) return false;
    for (const CMorphForm* form : reading->GetMorphForms()) {
        if (!form || ClearLockMark(form->GetValue(ID_NUMBER)) != ID_F_SING) continue;
        if (ClearLockMark(form->GetValue(ID_PERSON)) != ID_F_THIRD_P) continue;
        if (ClearLockMark(form->GetValue(ID_TENSE)) != ID_F_PAST || ClearLockMark(form->GetValue(ID_GENDER)) == ID_F_NEUT)
            return true;
    }
    return false;
}

// A clause without a subject whose verb phrase begins with a quantified
// object before the verb, of a verb in the subject form of such phrases:
// the object is the subject ("pięciu chłopców grało w piłkę").
void RaiseQuantifiedSubject(CParseTree* clause, CParseTree* vp) {
    if (clause->FindChildByRole(ID_SUBJ)) return;
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    CParseTree* first = vp->GetChildren().empty() ? nullptr : vp->GetChildren().front();
    if (!verb) return;
    // "Zginęło pięć osób": after a verb in the neuter past the quantified
    // phrase is the subject too; it follows the verb phrase in the clause.
    if (!first || first == verb || !first->HasSyntRole(ID_OBJ) || !IsQuantified(first)) {
        CParseTree* after = nullptr;
        for (CParseTree* child : vp->GetChildren())
            if (child && child->HasSyntRole(ID_OBJ) && vp->GetChildIndex(child) > vp->GetChildIndex(verb)) after = child;
        // ("Było trzech mężczyzn" stays the clause of "there were".)
        if (!after || !IsQuantified(after) || verb->IsCategoryA(ID_AUX)) return;
        const CSyntForm* reading = vp->GetSyntForm();
        bool neuterPast = false;
        for (const CMorphForm* form : reading ? reading->GetMorphForms() : std::vector<CMorphForm*>())
            if (form && ClearLockMark(form->GetValue(ID_NUMBER)) == ID_F_SING &&
                ClearLockMark(form->GetValue(ID_PERSON)) == ID_F_THIRD_P &&
                ClearLockMark(form->GetValue(ID_TENSE)) == ID_F_PAST && ClearLockMark(form->GetValue(ID_GENDER)) == ID_F_NEUT)
                neuterPast = true;
        if (!neuterPast) return;
        vp->RemoveChild(after, false);
        after->SetSyntRole(ID_SUBJ);
        clause->InsertChild(after, clause->GetChildIndex(vp) + 1);
        return;
    }
    if (!HasQuantifiedSubjectForm(vp)) return;
    vp->RemoveChild(first, false);
    first->SetSyntRole(ID_SUBJ);
    clause->InsertChild(first, clause->GetChildIndex(vp));
}

// The subject before the verb phrase becomes its first word, the object;
// the object after the verb becomes the subject, right after the phrase.
void ExchangeSubjectAndObject(CParseTree* clause, CParseTree* vp, CParseTree* subject, CParseTree* object) {
    vp->RemoveChild(object, false);
    clause->RemoveChild(subject, false);
    object->SetSyntRole(ID_SUBJ);
    subject->SetSyntRole(ID_OBJ);
    vp->InsertChild(subject, 0);
    clause->InsertChild(object, clause->GetChildIndex(vp) + 1);
}

// The first object of the verb phrase after its verb; null when there is none.
CParseTree* FirstObjectAfter(CParseTree* vp, CParseTree* verb) {
    for (CParseTree* child : vp->GetChildren())
        if (child && child->HasSyntRole(ID_OBJ) && vp->GetChildIndex(child) > vp->GetChildIndex(verb)) return child;
    return nullptr;
}

// "Oryginalny projekt przygotowała Marta": a subject before the verb that
// does not agree with it, which can be accusative, and an object after the
// verb that agrees with it and can be nominative change roles: the first is
// the object (it stays before the verb, in the verb phrase), the second the
// subject.
void SwapDisagreeingSubject(CParseTree* clause, CParseTree* vp) {
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!subject || !verb || !subject->IsCategoryA(ID_NP) || CanBeSubjectOf(subject, vp)) return;
    if (!subject->HasMorphValue(ID_CASE, ID_F_ACC)) return;
    if (clause->GetChildIndex(subject) > clause->GetChildIndex(vp)) return;
    CParseTree* object = FirstObjectAfter(vp, verb);
    if (!object || !object->HasMorphValue(ID_CASE, ID_F_NOM) || !CanBeSubjectOf(object, vp)) return;
    ExchangeSubjectAndObject(clause, vp, subject, object);
}

// "Pierwszy etap wygrał Polak", "ten dom kupił mój brat": the object after
// a full verb that can only be nominative is the subject, though the noun
// phrase before the verb agrees with it too; that one, when it can be
// accusative, is the object fronted.
void SwapNominativeObject(CParseTree* clause, CParseTree* vp) {
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!subject || !verb || !subject->IsCategoryA(ID_NP) || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) ||
        verb->IsCategoryA(ID_AUX) || verb->IsCategoryA(ID_MODAL))
        return;
    if (!subject->HasMorphValue(ID_CASE, ID_F_ACC)) return;
    if (clause->GetChildIndex(subject) > clause->GetChildIndex(vp)) return;
    CParseTree* object = FirstObjectAfter(vp, verb);
    if (!object || !object->IsCategoryA(ID_NP) || !object->HasMorphValue(ID_CASE, ID_F_NOM)) return;
    for (const int oblique : {ID_F_ACC, ID_F_GEN, ID_F_DAT, ID_F_INSTR, ID_F_LOC})
        if (object->HasMorphValue(ID_CASE, oblique)) return;
    // The head word itself, in none of its readings of that lexeme, is in
    // an oblique case ("dzieła" is also accusative: no subject).
    // (A singular: the lexicon spells some plurals of adjectival nouns as
    // if only nominative.)
    CParseTree* head = object->FollowRoleChain(ID_PRED);
    if (!head || !head->IsLeaf() || !head->HasMorphValue(ID_NUMBER, ID_F_SING) || head->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
        return;
    for (const CSyntForm* reading : head->GetSyntForms())
        if (reading)
            for (const CMorphForm* form : reading->GetMorphForms())
                for (const int oblique : {ID_F_ACC, ID_F_GEN, ID_F_DAT, ID_F_INSTR, ID_F_LOC})
                    if (form && ClearLockMark(form->GetValue(ID_CASE)) == oblique) return;
    // The object ends the clause: a word after it would be a clause of its
    // own that the parse took apart ("nie rozumie dlaczego Tom wybrał").
    if (vp->GetChildren().back() != object) return;
    for (size_t k = static_cast<size_t>(clause->GetChildIndex(vp)) + 1; k < clause->GetChildren().size(); ++k)
        if (const CParseTree* after = clause->GetChildren()[k]; after && !after->IsCategoryA(ID_DELIM)) return;
    if (!CanBeSubjectOf(object, vp)) return;
    ExchangeSubjectAndObject(clause, vp, subject, object);
}

// "książka, którą czytam": a relative pronoun the grammar took for the
// subject of its clause that does not agree with the verb (an accusative
// or a first-person verb) is the verb's object; it stays first.
void LowerRelativeObject(CParseTree* clause, CParseTree* vp) {
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    CParseTree* pronoun = subject ? subject->FollowRoleChain(ID_PRED) : nullptr;
    if (!pronoun || !pronoun->IsCategoryA(ID_DET0) || !clause->FindChildByRole(ID_DUMMY)) return;
    const CString text = pronoun->GetOwnText();
    if (text.GetLength() < 5 || !(text.Left(3) == CString(CP1250("któ")))) return;
    if (CanBeSubjectOf(subject, vp)) return;
    // A passive verb group takes no object: a nominative pronoun is its
    // subject ("plik, który zostanie utworzony").
    if (CParseTree* group = vp->FindChildByRole(ID_PRED);
        group && group->GetCategory() == ID_TVP && group->FindChild(ID_IMSB_ADJ, ID_PRED) && subject->HasMorphValue(ID_CASE, ID_F_NOM))
        return;
    // (The dative too: "człowiek, któremu pomogłem": whom I helped.)
    if (!subject->HasMorphValue(ID_CASE, ID_F_ACC) && !subject->HasMorphValue(ID_CASE, ID_F_GEN) &&
        !subject->HasMorphValue(ID_CASE, ID_F_DAT))
        return;
    clause->RemoveChild(subject, false);
    subject->SetSyntRole(ID_OBJ);
    vp->InsertChild(subject, 0);
}

// "Zostało zorganizowane przyjęcie": a passive verb group without a
// subject before it takes the nominative noun phrase after it that agrees.
void RaisePassiveSubject(CParseTree* clause, CParseTree* vp) {
    if (clause->FindChildByRole(ID_SUBJ)) return;
    CParseTree* group = vp->FindChildByRole(ID_PRED);
    if (!group || group->GetCategory() != ID_TVP || !group->FindChild(ID_IMSB_ADJ, ID_PRED)) return;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || !child->HasSyntRole(ID_OBJ) || vp->GetChildIndex(child) < vp->GetChildIndex(group)) continue;
        if (!child->HasMorphValue(ID_CASE, ID_F_NOM) || !CanBeSubjectOf(child, vp)) return;
        vp->RemoveChild(child, false);
        child->SetSyntRole(ID_SUBJ);
        clause->InsertChild(child, clause->GetChildIndex(vp) + 1);
        return;
    }
}

// "Coś się stało": a pronoun object before the verb of a clause without a
// subject that can be the subject (nominative, agreeing) is the subject.
void RaisePronounSubject(CParseTree* clause, CParseTree* vp) {
    if (clause->FindChildByRole(ID_SUBJ) || vp->GetChildren().empty()) return;
    CParseTree* first = vp->GetChildren().front();
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!first || first == verb || !first->IsLeaf() || !first->HasSyntRole(ID_OBJ) || !first->IsCategoryA(ID_PRON0)) return;
    if (!first->HasMorphValue(ID_CASE, ID_F_NOM) || GetPolMatchType(first, vp) != ID_F_SUBJ_VERB) return;
    const CSyntForm* reading = vp->GetSyntForm();
    bool third = false;
    if (reading)
        for (const CMorphForm* form : reading->GetMorphForms())
            if (form && ClearLockMark(form->GetValue(ID_PERSON)) == ID_F_THIRD_P) third = true;
    if (!third) return;
    vp->RemoveChild(first, false);
    first->SetSyntRole(ID_SUBJ);
    clause->InsertChild(first, clause->GetChildIndex(vp));
}

// Whether no form of the node's reading has a case: a name the lexicon
// does not know ("Hsieh", "Noosa").
bool HasNoCase(const CParseTree* node) {
    const CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading) return true;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && ClearLockMark(form->GetValue(ID_CASE)) != 0) return false;
    return true;
}

// Whether some form of the verb phrase's reading is in the third person.
bool HasThirdPersonForm(CParseTree* vp) {
    const CSyntForm* reading = vp->GetSyntForm();
    if (!reading) return false;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && ClearLockMark(form->GetValue(ID_PERSON)) == ID_F_THIRD_P) return true;
    return false;
}

// "Podczas wyborów Hsieh zasugerował": a clause without a subject whose
// prepositional phrase before the verb ends in a name of one word and no
// case, right before the third-person verb, that the grammar joined to the
// noun of the phrase: the name is the subject, between the phrase and the
// verb phrase.
void RaiseNameBeforeVerb(CParseTree* clause, CParseTree* vp) {
    if (clause->FindChildByRole(ID_SUBJ)) return;
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !HasThirdPersonForm(vp)) return;
    std::vector<CParseTree*> verbLeaves;
    verb->CollectLeaves(verbLeaves);
    if (verbLeaves.empty()) return;
    CParseTree* name = verbLeaves.front()->GetPrevLeaf();
    if (!name || !name->GetSyntForm() || !name->IsCategoryA(ID_PN) || !name->HasSyntRole(ID_MOD) || !HasNoCase(name))
        return;
    CParseTree* np = name->GetParent();
    if (!np || np->GetCategory() != ID_NP || np->GetChildren().back() != name) return;
    CParseTree* head = np->FindChildByRole(ID_PRED);
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) ||
        name->GetPrevLeaf() != head)
        return;
    // A nominative after the verb is the subject rather ("Na wyspach Chatham
    // żyło inne plemię").
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsCategoryA(ID_NP) && vp->GetChildIndex(child) > vp->GetChildIndex(verb) &&
            child->HasMorphValue(ID_CASE, ID_F_NOM))
            return;
    // The noun phrase belongs to a prepositional phrase of this verb phrase.
    CParseTree* pp = np->GetParent();
    while (pp && pp->GetParent() != vp) pp = pp->GetParent();
    if (!pp || pp->GetCategory() != ID_PP || vp->GetChildIndex(pp) > vp->GetChildIndex(verb)) return;
    np->RemoveChild(name, false);
    auto* subject = new CParseTree;
    auto* form = new CSyntForm(*name->GetSyntForm());
    form->SetCategory(ID_NP);
    subject->SetSyntForm(form);
    subject->SetSyntRole(ID_SUBJ);
    name->SetSyntRole(ID_PRED);
    subject->InsertChild(name);
    // The phrase goes before the subject, as the grammar puts a phrase
    // before a clause with its subject.
    vp->RemoveChild(pp, false);
    clause->InsertChild(pp, clause->GetChildIndex(vp));
    clause->InsertChild(subject, clause->GetChildIndex(vp));
}

// "Biały Dom wydał oświadczenie": a clause without a subject whose verb
// phrase opens with a noun phrase of a dictionary phrase (the grammar gave
// it no case and the role MOD) right before the third-person verb, its last
// word in the nominative and in the verb's number: the phrase is the
// subject. Not when a nominative after the verb can be the subject.
void RaisePhraseBeforeVerb(CParseTree* clause, CParseTree* vp) {
    if (clause->FindChildByRole(ID_SUBJ) || vp->GetChildren().size() < 2) return;
    CParseTree* phrase = vp->GetChildren().front();
    CParseTree* verb = vp->GetChildren()[1];
    if (!phrase || !verb || !phrase->IsCategoryA(ID_NP) || !phrase->HasSyntRole(ID_MOD) || !HasNoCase(phrase) ||
        phrase->IsLeaf() || !verb->HasSyntRole(ID_PRED) || !verb->IsLeaf() || !HasThirdPersonForm(vp))
        return;
    std::vector<CParseTree*> words;
    phrase->CollectLeaves(words);
    CParseTree* last = words.empty() ? nullptr : words.back();
    const int number = ClearLockMark(vp->GetMorphValue(ID_NUMBER));
    if (!last || !last->IsCategoryA(ID_NOUN) || !last->HasMorphValue(ID_CASE, ID_F_NOM) || number == 0 ||
        !last->HasMorphValue(ID_NUMBER, number))
        return;
    for (CParseTree* child : vp->GetChildren())
        if (child && child != phrase && child->IsCategoryA(ID_NP) && child->HasMorphValue(ID_CASE, ID_F_NOM) &&
            CanBeSubjectOf(child, vp))
            return;
    vp->RemoveChild(phrase, false);
    phrase->SetSyntRole(ID_SUBJ);
    clause->InsertChild(phrase, clause->GetChildIndex(vp));
}

void RaiseInClause(CParseTree* clause) {
    CParseTree* vp = clause->FindChild(ID_VP, ID_PRED);
    if (!vp) return;
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    const std::vector<CParseTree*> children = vp->GetChildren();
    for (CParseTree* child : children) {
        if (!child || !child->HasSyntRole(ID_SUBJ)) continue;
        if (!subject && CanBeSubjectOf(child, vp)) {
            // The subject leaves the verb phrase and follows it in the clause;
            // the transfer puts it first.
            vp->RemoveChild(child, false);
            clause->InsertChild(child, clause->GetChildIndex(vp) + 1);
            subject = child;
        } else {
            child->SetSyntRole(ID_OBJ);
        }
    }
    LowerRelativeObject(clause, vp);
    RaiseQuantifiedSubject(clause, vp);
    RaisePassiveSubject(clause, vp);
    RaisePronounSubject(clause, vp);
    RaiseNameBeforeVerb(clause, vp);
    RaisePhraseBeforeVerb(clause, vp);
    SwapDisagreeingSubject(clause, vp);
    SwapNominativeObject(clause, vp);
}

// Whether the text is a year written in figures (three or four digits).
bool IsYearNumber(const CString& text) {
    const int n = text.GetLength();
    if (n < 3 || n > 4) return false;
    for (int k = 0; k < n; ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    return true;
}

// "w 1990 roku", "wiosną 2016 roku": the year in figures with "roku" is the
// year alone, NP [1990:PRED] ("in 1990"); "roku" leaves the tree.
void FoldYear(CParseTree* np) {
    CParseTree* head = np->FindChildByRole(ID_PRED);
    CParseTree* number = np->FindChildByRole(ID_DETERM);
    if (!head || !number || !head->IsLeaf() || !number->IsLeaf() || !number->IsCategoryA(ID_CARD_NUM)) return;
    if (!(head->GetOwnText() == "roku") || !IsYearNumber(number->GetOwnText())) return;
    if (np->GetChildren().size() != 2) return;
    np->RemoveChild(head, true);
    number->SetSyntRole(ID_PRED);
}

// The cases of the node's current reading's forms, lock marks cleared.
std::vector<int> CasesOf(const CParseTree* node) {
    std::vector<int> cases;
    const CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading) return cases;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (const int value = form ? ClearLockMark(form->GetValue(ID_CASE)) : 0; value) cases.push_back(value);
    return cases;
}

// Whether some reading of the noun's lexeme stands in one of the cases.
bool HasReadingInCase(CParseTree* noun, const std::vector<int>& cases) {
    const CSyntForm* current = noun->GetSyntForm();
    for (const CSyntForm* reading : noun->GetSyntForms()) {
        if (!reading || !current || reading->GetLexemeId() != current->GetLexemeId()) continue;
        for (const CMorphForm* form : reading->GetMorphForms())
            for (int value : cases)
                if (form && ClearLockMark(form->GetValue(ID_CASE)) == value) return true;
    }
    return false;
}

} // namespace

void CPolTreeShapes::JoinLoosePrepositions(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinLoosePrepositions(child); });
    std::vector<CParseTree*>& children = tree->GetChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* preposition = children[i];
        CParseTree* np = children[i + 1];
        if (!preposition || !np || !preposition->IsLeaf() || !preposition->IsCategoryA(ID_PREP) ||
            !preposition->HasSyntRole(ID_MOD) || !preposition->GetSyntForm() || np->GetCategory() != ID_NP ||
            !np->HasSyntRole(ID_MOD))
            continue;
        CParseTree* head = np->FollowRoleChain(ID_PRED);
        if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || !HasReadingInCase(head, CasesOf(preposition)))
            continue;
        auto* pp = new CParseTree;
        auto* form = new CSyntForm(*preposition->GetSyntForm());
        form->SetCategory(ID_PP);
        pp->SetSyntForm(form);
        pp->SetSyntRole(ID_MOD);
        tree->RemoveChild(preposition, false);
        tree->RemoveChild(np, false);
        preposition->SetSyntRole(ID_PRED);
        pp->InsertChild(preposition);
        pp->InsertChild(np);
        tree->InsertChild(pp, static_cast<int>(i));
    }
}

void CPolTreeShapes::JoinModalAndInfinitive(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinModalAndInfinitive(child); });
    std::vector<CParseTree*>& children = tree->GetChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* vp = children[i];
        CParseTree* infinitive = children[i + 1];
        // (Or the verb phrase of a clause the modal made of its own:
        // "Mogę ci jutro pomóc".)
        if (vp && vp->GetCategory() == ID_SNT && vp->HasSyntRole(ID_PRED)) vp = vp->FindChild(ID_VP, ID_PRED);
        if (!vp || !infinitive || vp->GetCategory() != ID_VP || infinitive->GetCategory() != ID_VP ||
            !infinitive->HasSyntRole(ID_MOD) || !infinitive->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
            continue;
        CParseTree* modal = vp->FindChildByRole(ID_PRED);
        // The pronoun object may have adverbs and prepositional phrases
        // after it ("jutro", "o coś"): they go to the end of the
        // infinitive's phrase.
        std::vector<CParseTree*> adverbs;
        CParseTree* pronoun = nullptr;
        for (auto it = vp->GetChildren().rbegin(); it != vp->GetChildren().rend(); ++it) {
            CParseTree* child = *it;
            if (child && child != modal && child->HasSyntRole(ID_MOD) &&
                ((child->IsLeaf() && child->IsCategoryA(ID_ADV)) || child->GetCategory() == ID_PP)) {
                adverbs.insert(adverbs.begin(), child);
                continue;
            }
            pronoun = child;
            break;
        }
        CParseTree* word = pronoun ? pronoun->FollowRoleChain(ID_PRED) : nullptr;
        if (!modal || !modal->IsLeaf() || !modal->IsCategoryA(ID_MODAL) || !pronoun || pronoun == modal ||
            !pronoun->IsCategoryA(ID_NP) || !pronoun->HasSyntRole(ID_OBJ) || !word || !word->IsCategoryA(ID_PER_PRON))
            continue;
        const bool dative = pronoun->HasMorphValue(ID_CASE, ID_F_DAT);
        // A dative is the infinitive's indirect object, an accusative or
        // genitive its object ("muszę go zobaczyć").
        if (!dative && !(pronoun->HasMorphValue(ID_CASE, ID_F_ACC) || pronoun->HasMorphValue(ID_CASE, ID_F_GEN))) continue;
        vp->RemoveChild(pronoun, false);
        pronoun->SetSyntRole(dative ? ID_IOBJ : ID_OBJ);
        infinitive->InsertChild(pronoun, 0);
        for (CParseTree* adverb : adverbs) {
            vp->RemoveChild(adverb, false);
            infinitive->InsertChild(adverb);
        }
        tree->RemoveChild(infinitive, false);
        modal->SetSyntRole(ID_MOD);
        infinitive->SetSyntRole(ID_PRED);
        vp->InsertChild(infinitive);
    }
}

namespace {

// Whether the verb's lemma (its lexeme's ident after the '_') is one of `lemmas`.
template <size_t N>
bool LemmaIsOneOf(const CParseTree* verb, const char* const (&lemmas)[N]) {
    const std::string lemma = LemmaOfIdent(verb->GetLexemeId());
    if (lemma.empty()) return false;
    for (const char* l : lemmas)
        if (lemma == CP1250(l)) return true;
    return false;
}

// The verbs whose dative object is the doer of the infinitive after them:
// the pronoun stays theirs ("kazał mi czekać": "told me to wait").
bool DativeNamesTheDoer(const CParseTree* verb) {
    static const char* const kLemmas[] = {
        "kazać", "pomóc", "pomagać", "pozwolić", "pozwalać", "dać", "dawać", "radzić", "doradzić",
        "poradzić", "zabronić", "zabraniać", "polecić", "polecać", "obiecać", "obiecywać", "nakazać",
        "rozkazać", "umożliwić", "umożliwiać", "przeszkadzać", "przeszkodzić", "przypomnieć",
        "przypominać", "zalecić", "zalecać", "zlecić", "kazywać", "proponować", "zaproponować",
        "zezwolić", "zezwalać", "wolno", "udać", "udawać", "zdarzyć", "zdarzać", "chcieć"};
    return LemmaIsOneOf(verb, kLemmas);
}

// The verbs whose accusative object is the doer of the infinitive after
// them ("poprosiłem ją przyjść", "nauczył go pływać").
bool AccusativeNamesTheDoer(const CParseTree* verb) {
    static const char* const kLemmas[] = {
        "prosić", "poprosić", "uczyć", "nauczyć", "zmusić", "zmuszać", "namówić", "namawiać", "zachęcić",
        "zachęcać", "zaprosić", "zapraszać", "widzieć", "zobaczyć", "słyszeć", "usłyszeć", "wysłać", "posłać",
        "wysyłać", "posyłać", "zostawić", "zostawiać", "prosić", "błagać", "upoważnić", "zobowiązać", "mieć"};
    return LemmaIsOneOf(verb, kLemmas);
}

} // namespace

void CPolTreeShapes::LowerDativeIntoInfinitive(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { LowerDativeIntoInfinitive(child); });
    if (tree->GetCategory() != ID_VP) return;
    CParseTree* verb = tree->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        return;
    std::vector<CParseTree*>& children = tree->GetChildren();
    const size_t at = static_cast<size_t>(tree->GetChildIndex(verb));
    if (at + 2 >= children.size()) return;
    CParseTree* pronoun = children[at + 1];
    // A negation of the infinitive between them goes with it ("obiecał tego
    // nie mówić": promised not to say it).
    CParseTree* negation = children[at + 2] && children[at + 2]->IsLeaf() && children[at + 2]->IsCategoryA(ID_NEG_ADV)
                               ? children[at + 2]
                               : nullptr;
    if (negation && at + 3 >= children.size()) return;
    CParseTree* infinitive = children[at + (negation ? 3 : 2)];
    CParseTree* word = pronoun ? pronoun->FollowRoleChain(ID_PRED) : nullptr;
    // (A personal pronoun, or "to" in the accusative or genitive.)
    const bool demonstrative = word && word->IsLeaf() && word->IsCategoryA(ID_PRON0) &&
                               GetCategoryName(word->GetLexemeId()) == CString("I-PPRON0_to");
    if (!pronoun || !infinitive || !word || !pronoun->HasSyntRole(ID_OBJ) ||
        !(word->IsCategoryA(ID_PER_PRON) || demonstrative) || infinitive->GetCategory() != ID_VP ||
        !infinitive->HasSyntRole(ID_MOD) || !infinitive->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        return;
    // A dative or an accusative (or the genitive of a negation) that the
    // verb itself takes stays with it.
    const bool dative = pronoun->HasMorphValue(ID_CASE, ID_F_DAT);
    const bool accusative = pronoun->HasMorphValue(ID_CASE, ID_F_ACC) || pronoun->HasMorphValue(ID_CASE, ID_F_GEN);
    if (pronoun->HasMorphValue(ID_CASE, ID_F_NOM) || (dative && DativeNamesTheDoer(verb)) ||
        (accusative && AccusativeNamesTheDoer(verb)) || (!dative && !accusative))
        return;
    // "się" is the verb's own.
    if (GetCategoryName(word->GetLexemeId()) == CString(CP1250("I-PPER-PRON_się"))) return;
    // Only an infinitive whose own verb leads its phrase takes it before it.
    const CParseTree* infinitiveVerb = infinitive->FindChildByRole(ID_PRED);
    if (!infinitiveVerb || infinitive->GetChildIndex(const_cast<CParseTree*>(infinitiveVerb)) != 0 ||
        !infinitiveVerb->IsLeaf() || !infinitiveVerb->IsCategoryA(ID_VERB))
        return;
    tree->RemoveChild(pronoun, false);
    infinitive->InsertChild(pronoun, 0);
    if (negation) {
        tree->RemoveChild(negation, false);
        infinitive->InsertChild(negation, 0);
    }
}

void CPolTreeShapes::JoinNounAfterJestTo(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinNounAfterJestTo(child); });
    if (tree->GetCategory() != ID_SNT) return;
    CParseTree* vp = tree->FindChildByRole(ID_PRED);
    CParseTree* subject = tree->FindChildByRole(ID_SUBJ);
    if (!vp || !subject || vp->GetCategory() != ID_VP || subject->GetCategory() != ID_NP ||
        tree->GetChildIndex(subject) != tree->GetChildIndex(vp) + 1 || vp->GetChildren().size() != 2)
        return;
    CParseTree* be = vp->GetChildren()[0];
    CParseTree* to = vp->GetChildren()[1];
    CParseTree* toWord = to ? to->FollowRoleChain(ID_PRED) : nullptr;
    if (!be || !be->IsLeaf() || !be->IsCategoryA(ID_AUX) || !be->HasSyntRole(ID_PRED) || !to || !to->HasSyntRole(ID_OBJ) ||
        !toWord || !toWord->IsLeaf() || GetCategoryName(toWord->GetLexemeId()) != CString("I-PPRON0_to"))
        return;
    tree->RemoveChild(subject, false);
    subject->SetSyntRole(ID_OBJ);
    vp->InsertChild(subject);
}

namespace {

// "Firma, producent aut, ogłosiła, że ...": a nominative noun phrase with a
// phrase between commas after it that opens a clause whose own clause (down
// its chain of heads) has no subject, and that can be the subject of that
// clause's verb, is that subject; the phrase between commas follows it.
void LowerOpeningSubject(CParseTree* clause) {
    std::vector<CParseTree*>& children = clause->GetChildren();
    if (children.size() < 5) return;
    CParseTree* np = children[0];
    CParseTree* comma = children[1];
    CParseTree* apposition = children[2];
    CParseTree* second = children[3];
    CParseTree* inner = children[4];
    auto isComma = [](CParseTree* node) { return node && node->IsLeaf() && node->IsCategoryA(ID_SEP_DELIM); };
    CParseTree* head = np ? np->FollowRoleChain(ID_PRED) : nullptr;
    // (A word the lexicon lacks has no case: "Konami, wydawca gry, ...".)
    const bool caseless = head && head != np && head->IsLeaf() && HasNoCase(head) && HasNoCase(np);
    if (!np || np->GetCategory() != ID_NP || !np->HasSyntRole(ID_MOD) ||
        !(np->HasMorphValue(ID_CASE, ID_F_NOM) || caseless) || !isComma(comma) || !apposition || apposition->GetCategory() != ID_NP || !isComma(second) || !inner ||
        inner->GetCategory() != ID_SNT || !inner->HasSyntRole(ID_PRED))
        return;
    // (Only where the clause is nested: a clause right after the commas the
    // later stages give the subject themselves.)
    CParseTree* own = inner->FindChild(ID_SNT, ID_PRED);
    if (!own) return;
    while (CParseTree* deeper = own->FindChild(ID_SNT, ID_PRED)) own = deeper;
    CParseTree* vp = own->FindChild(ID_VP, ID_PRED);
    if (!vp || own->FindChildByRole(ID_SUBJ) || !(caseless || CanBeSubjectOf(np, vp)) || !HasThirdPersonForm(vp)) return;
    for (CParseTree* moved : {second, apposition, comma, np}) {
        clause->RemoveChild(moved, false);
        own->InsertChild(moved, 0);
    }
    np->SetSyntRole(ID_SUBJ);
}

} // namespace

void CPolTreeShapes::RaiseLateSubjects(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { RaiseLateSubjects(child); });
    if (tree->GetCategory() == ID_SNT) RaiseInClause(tree);
    if (tree->GetCategory() == ID_SNT) LowerOpeningSubject(tree);
    if (tree->GetCategory() == ID_NP) FoldYear(tree);
}

void CPolTreeShapes::FrontDemonstratives(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { FrontDemonstratives(child); });
    if (tree->GetCategory() != ID_NP) return;
    CParseTree* head = tree->FindChildByRole(ID_PRED);
    CParseTree* determiner = tree->FindChildByRole(ID_DETERM);
    if (!head || !determiner || !determiner->IsLeaf() || !determiner->IsCategoryA(ID_DET) ||
        tree->GetChildIndex(determiner) < tree->GetChildIndex(head) ||
        GetCategoryName(determiner->GetLexemeId()) != CString("I-PDET0_ten"))
        return;
    tree->RemoveChild(determiner, false);
    tree->InsertChild(determiner, 0);
}

namespace {

bool IsDelimiter(const CParseTree* node) { return node && node->IsCategoryA(ID_DELIM); }

// The Polish module's category of coordinating conjunctions.
constexpr int kConjRown = 0x10100001;

// The phrase on the right edge of the node, down through clauses, verb
// phrases, prepositional and noun phrases, that a loose phrase of the
// second's category can be coordinated with: the deepest noun phrase that
// shares a case with it, or the deepest prepositional phrase; null when
// there is none.
bool ShareCase(CParseTree* a, CParseTree* b);
CParseTree* LastPhraseOf(CParseTree* node, CParseTree* second) {
    CParseTree* found = nullptr;
    while (node) {
        if (node != second && node->GetCategory() == second->GetCategory() && node->GetSyntForm() && ShareCase(node, second))
            found = node;
        if (!(node->IsCategoryA(ID_SNT) || node->IsCategoryA(ID_VP) || node->IsCategoryA(ID_PP) || node->IsCategoryA(ID_NP)))
            break;
        CParseTree* last = nullptr;
        for (auto it = node->GetChildren().rbegin(); it != node->GetChildren().rend(); ++it)
            if (*it && !IsDelimiter(*it)) {
                last = *it;
                break;
            }
        // (A coordination already there, or a clause of its own, ends the
        // walk.)
        if (!last || last->HasSyntRole(ID_COMPL) || (last->IsCategoryA(ID_SNT) && !last->HasSyntRole(ID_PRED))) break;
        node = last;
    }
    return found;
}

// Whether the two phrases share a case (a prepositional phrase: any case).
bool ShareCase(CParseTree* a, CParseTree* b) {
    if (a->GetCategory() == ID_PP) return true;
    const CSyntForm* reading = b->GetSyntForm();
    if (!reading) return false;
    for (const CMorphForm* form : reading->GetMorphForms()) {
        const int value = form ? ClearLockMark(form->GetValue(ID_CASE)) : 0;
        if (value != 0 && a->HasMorphValue(ID_CASE, value)) return true;
    }
    return false;
}

} // namespace

namespace {

// The clause alone among the delimiters of its parent clause gives it its
// children.
void HoistLoneClause(CParseTree* tree) {
    CParseTree* only = nullptr;
    for (CParseTree* child : tree->GetChildren()) {
        if (!child || IsDelimiter(child)) continue;
        if (only || !child->IsCategoryA(ID_SNT) || !child->HasSyntRole(ID_PRED)) return;
        only = child;
    }
    if (!only) return;
    int at = tree->GetChildIndex(only);
    tree->RemoveChild(only, false);
    for (CParseTree* child : std::vector<CParseTree*>(only->GetChildren())) {
        only->RemoveChild(child, false);
        tree->InsertChild(child, at++);
    }
    delete only;
}

} // namespace

void CPolTreeShapes::JoinLooseObject(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinLooseObject(child); });
    if (!tree->IsCategoryA(ID_SNT)) return;
    std::vector<CParseTree*>& children = tree->GetChildren();
    for (size_t i = 0; i + 2 < children.size(); ++i) {
        CParseTree* clause = children[i];
        if (!clause || !clause->IsCategoryA(ID_SNT) || !clause->HasSyntRole(ID_PRED)) continue;
        CParseTree* vp = clause->FindChild(ID_VP, ID_PRED);
        CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
        if (!verb || vp->GetChildren().empty() || vp->GetChildren().back() != verb || !verb->IsLeaf() ||
            !(verb->GetCategory() == ID_VERB) || clause->GetChildren().back() != vp)
            continue;
        size_t j = i + 1;
        // (Also a prepositional phrase: "kupił w sklepie samochód".)
        while (j < children.size() && children[j] && children[j]->HasSyntRole(ID_MOD) && !IsDelimiter(children[j]) &&
               ((children[j]->IsLeaf() && (children[j]->IsCategoryA(ID_PART) || children[j]->IsCategoryA(ID_ADV0))) ||
                children[j]->GetCategory() == ID_PP))
            ++j;
        if (j == i + 1 || j >= children.size()) continue;
        CParseTree* object = children[j];
        CParseTree* after = j + 1 < children.size() ? children[j + 1] : nullptr;
        if (!object || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_MOD) || (after && !IsDelimiter(after)) ||
            !(object->HasMorphValue(ID_CASE, ID_F_ACC) || object->HasMorphValue(ID_CASE, ID_F_GEN)))
            continue;
        for (size_t k = i + 1; k <= j; ++k) {
            CParseTree* moved = children[i + 1];
            tree->RemoveChild(moved, false);
            if (moved == object) moved->SetSyntRole(ID_OBJ);
            vp->InsertChild(moved);
        }
        HoistLoneClause(tree);
        return;
    }
}

void CPolTreeShapes::JoinLooseCoordination(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinLooseCoordination(child); });
    if (!tree->IsCategoryA(ID_SNT)) return;
    bool joined = false;
    for (size_t i = 1; i + 1 < tree->GetChildren().size(); ++i) {
        std::vector<CParseTree*>& children = tree->GetChildren();
        CParseTree* clause = children[i - 1];
        CParseTree* conjunction = children[i];
        CParseTree* second = children[i + 1];
        // (A noun or adjective phrase left after the phrase belongs to it:
        // the phrase then stays where it is.)
        CParseTree* after = i + 2 < children.size() ? children[i + 2] : nullptr;
        if (after && (after->IsCategoryA(ID_NP) || after->IsCategoryA(ID_ADJP))) continue;
        if (!clause || !conjunction || !second || !conjunction->IsLeaf() ||
            !(clause->IsCategoryA(ID_SNT) || clause->IsCategoryA(ID_VP) || clause->IsCategoryA(ID_PP) ||
              clause->IsCategoryA(ID_NP)) ||
            !(conjunction->IsCategoryA(ID_CONJ0) || conjunction->IsCategoryA(kConjRown)) ||
            !conjunction->HasSyntRole(ID_MOD) || !second->HasSyntRole(ID_MOD) ||
            !(second->GetCategory() == ID_NP || second->GetCategory() == ID_PP))
            continue;
        CParseTree* first = LastPhraseOf(clause, second);
        if (!first) continue;
        CParseTree* holder = first->GetParent();
        const int at = holder->GetChildIndex(first);
        const std::vector<int> roles = first->GetSyntRoles();
        auto* coordinated = new CParseTree;
        auto* form = new CSyntForm(*first->GetSyntForm());
        coordinated->SetSyntForm(form);
        coordinated->GetSyntRoles() = roles;
        holder->RemoveChild(first, false);
        tree->RemoveChild(conjunction, false);
        tree->RemoveChild(second, false);
        first->SetSyntRole(ID_PRED);
        conjunction->SetSyntRole(ID_CONJUNCT);
        second->SetSyntRole(ID_COMPL);
        coordinated->InsertChild(first);
        coordinated->InsertChild(conjunction);
        coordinated->InsertChild(second);
        holder->InsertChild(coordinated, at);
        joined = true;
        --i;
    }
    if (!joined) return;
    HoistLoneClause(tree);
}

namespace {

// The gender value of the name, 0 when the tables lack it.
int GenderNamed(const char* name) {
    const int id = GetCategoryId(name, nullptr);
    return id == kCategoryError ? 0 : id;
}

// Whether the noun phrase can take a genitive after it as its dependent: a
// common noun in the instrumental ("członkiem partii"), or one in the
// accusative that names no person (a verb that takes a person and a thing
// in the genitive, "uczę córkę matematyki", keeps both).
bool TakesGenitiveDependent(CParseTree* np) {
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON) || head->IsCategoryA(ID_PN))
        return false;
    const int grammaticalCase = ClearLockMark(np->GetMorphValue(ID_CASE));
    if (grammaticalCase == ID_F_INSTR) return true;
    if (grammaticalCase != ID_F_ACC || ClearLockMark(np->GetMorphValue(ID_NUMBER)) != ID_F_SING) return false;
    const int gender = ClearLockMark(np->GetMorphValue(ID_GENDER));
    return gender != 0 && (gender == GenderNamed("F-MNZYW") || gender == GenderNamed("F-NEUT"));
}

} // namespace

void CPolTreeShapes::JoinGenitiveToObject(CParseTree* tree) {
    if (!tree) return;
    ForEachChildNow(tree, [](CParseTree* child) { JoinGenitiveToObject(child); });
    if (!tree->IsCategoryA(ID_VP)) return;
    std::vector<CParseTree*>& children = tree->GetChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* object = children[i];
        CParseTree* genitive = children[i + 1];
        if (!object || !genitive || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_OBJ) ||
            !genitive->IsCategoryA(ID_NP) || !genitive->HasSyntRole(ID_OBJ) ||
            ClearLockMark(genitive->GetMorphValue(ID_CASE)) != ID_F_GEN || !TakesGenitiveDependent(object))
            continue;
        CParseTree* head = genitive->FollowRoleChain(ID_PRED);
        if (!head || head->IsCategoryA(ID_PRON) || head->IsCategoryA(ID_PER_PRON)) continue;
        tree->RemoveChild(genitive, false);
        genitive->SetSyntRole(ID_DETERM);
        if (!object->InsertChild(genitive)) delete genitive;
        return;
    }
}

