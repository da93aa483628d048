// English clause rules: agreement with the subject, subject pronouns, questions, imperatives, "will".
#include "EngSyntGenerator.h"

#include "EngSyntGeneratorRules.h"

#include <cstring>
#include <string>
#include <vector>

using namespace engrules;

namespace {

// The contracted negative of a question's modal; null when the modal has none.
const char* NegativeContraction(CParseTree* modal, CParseTree* auxiliary)
{
    if (HasLexemeIdent(modal, "I-EMODAL_should"))
        return "I-ECONTRACTION_shouldn't";
    if (HasLexemeIdent(modal, "I-EMODAL_must"))
        return "I-ECONTRACTION_mustn't";
    if (HasLexemeIdent(modal, "I-EMODAL_need"))
        return "I-ECONTRACTION_needn't";
    if (HasLexemeIdent(modal, "I-EMODAL_can"))
        return Attr(auxiliary, ID_CONDIT) == ID_F_CONDIT_Y ? "I-ECONTRACTION_couldn't" : "I-ECONTRACTION_can't";
    return nullptr;
}

// The personal pronoun for a verb's number, person and gender; null for no pronoun.
// F-MASC, or one of the Polish masculine genders (personal, animate,
// inanimate) that a Polish verb or adjective brings along.
bool IsMasculineGender(int gender)
{
    if (gender == ID_F_MASC)
        return true;
    if (gender == 0)
        return false;
    const std::string name = GetCategoryName(gender).GetString();
    return name == "F-MOS" || name == "F-NMOS" || name == "F-MZYW" || name == "F-MNZYW";
}

const char* PronounFor(int number, int person, int gender)
{
    if (number == ID_F_SING) {
        switch (person) {
        case ID_F_FIRST_P: return "I";
        case ID_F_SECOND_P: return "you";
        case ID_F_THIRD_P:
            if (IsMasculineGender(gender))
                return "he";
            if (gender == ID_F_FEM)
                return "she";
            return gender == ID_F_NEUT || gender == 0 ? "it" : nullptr;
        default: return nullptr;
        }
    }
    switch (person) {
    case ID_F_FIRST_P: return "we";
    case ID_F_SECOND_P: return "you";
    case ID_F_THIRD_P: return "they";
    default: return nullptr;
    }
}

// Whether the clause is the second member of a coordination that agrees with the first member.
bool AgreesWithFirstConjunct(CParseTree* clause)
{
    CParseTree* parent = clause->GetParent();
    if (parent == nullptr || !parent->IsCategoryA(ID_SNT) || parent->FindChild(ID_CONJ, ID_CONJUNCT) == nullptr)
        return false;
    if (clause->GetSyntRole() != ID_PRED_COMP || parent->FindChild(ID_SEP_DELIM, ID_CONJUNCT) != nullptr)
        return false;
    CParseTree* first = parent->FindChild(ID_SNT, ID_PRED);
    return first != nullptr && Attr(first, ID_PERSON) == Attr(clause, ID_PERSON) &&
           Attr(first, ID_NUMBER) == Attr(clause, ID_NUMBER) && Attr(first, ID_GENDER) == Attr(clause, ID_GENDER);
}

// Whether the parent clause's main clause holds a wh-complementiser determiner.
bool ParentHasWhComplement(CParseTree* clause)
{
    CParseTree* parent = clause->GetParent();
    if (parent == nullptr || !parent->IsCategoryA(ID_SNT))
        return false;
    CParseTree* main = parent->FindChild(ID_SNT, ID_PRED);
    if (main == nullptr)
        return false;
    for (CParseTree* child : main->GetChildren())
        if (child != nullptr && child->IsCategoryA(ID_COMPL) && child->HasSyntRole(ID_DETERM) &&
            Attr(child, ID_WH) == ID_F_WH_Y)
            return true;
    return false;
}

} // namespace

namespace {

void FrontOpeningPhrases(CParseTree* s, CParseTree* subject);

// A clause whose verb stands in it without a verb phrase ("Byłem tam": the
// verb and an adverb), with no noun phrase before the verb that could be its
// subject.
bool HasBareVerbPredicate(CParseTree* s)
{
    CParseTree* verb = s->FindChildByRole(ID_PRED);
    if (verb == nullptr || !verb->IsLeaf() || !(verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_AUX)))
        return false;
    for (CParseTree* child : s->GetChildren()) {
        if (child == verb)
            break;
        if (child != nullptr && (child->IsCategoryA(ID_NP) || child->IsCategoryA(ID_NOUN)))
            return false;
    }
    return true;
}

// The index of the relative phrase that opens a clause after its comma and
// conjunction ("that" of "the book that I read", "in which" of "the house
// in which I live"); -1 when the clause opens otherwise.
int OpeningRelativePhrase(CParseTree* s)
{
    int at = 0;
    while (at < s->GetChildCount()) {
        CParseTree* child = s->GetChildren()[static_cast<size_t>(at)];
        if (child == nullptr || !(child->HasSyntRole(ID_CONJUNCT) || child->HasSyntRole(ID_DUMMY)))
            break;
        ++at;
    }
    if (at >= s->GetChildCount())
        return -1;
    CParseTree* phrase = s->GetChildren()[static_cast<size_t>(at)];
    if (phrase == nullptr || phrase->HasSyntRole(ID_SUBJ) || !(phrase->IsCategoryA(ID_NP) || phrase->IsCategoryA(ID_PP)))
        return -1;
    std::vector<CParseTree*> leaves;
    phrase->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (HasLexemeIn(leaf, {"I-EPRON0_which", "I-EPRON0_who", "I-EPRON0_whom", "I-EPRON0_that"}))
            return at;
    return -1;
}

// Whether a verb phrase chain holds a negation (its "won't" stays).
bool HasNegation(CParseTree* vp)
{
    for (; vp != nullptr; vp = vp->FindChild(ID_VP, ID_PRED))
        for (CParseTree* child : vp->GetChildren())
            if (child != nullptr && (child->IsCategoryA(ID_NEG_ADV) || Attr(child, ID_NEG) == ID_F_NEG_Y ||
                                     std::string(GetCategoryName(child->GetLexemeId()).GetString()).find("n't") != std::string::npos))
                return true;
    return false;
}

// Whether the noun phrase's gender can be the one a verb shows: both
// masculine, or the same gender.
bool GenderMatches(CParseTree* np, int gender)
{
    const int own = Attr(np, ID_GENDER);
    return IsMasculineGender(own) == IsMasculineGender(gender) && (IsMasculineGender(gender) || own == gender);
}

// Whether the noun phrase names a thing rather than a person: its head is
// a common noun of the English lexicon outside the concept of persons, and
// no word in it names a person ("the face of Mary"). A pronoun or a name is
// none.
bool NamesThing(CParseTree* np)
{
    const int person = Ident("WN-EN-person");
    if (np == nullptr || person == ID_ERROR || person == 0)
        return false;
    // (An article the generator put in front is a PRED child too.)
    CParseTree* head = nullptr;
    for (CParseTree* child : np->GetChildren())
        if (head == nullptr && child != nullptr && child->IsLeaf() && child->HasSyntRole(ID_PRED) &&
            !ParseTreeTools::IsRemoved(child) && child->IsCategoryA(ID_NOUN))
            head = child;
    if (head == nullptr || head->IsCategoryA(ID_PN) || head->IsCategoryA(ID_PRON))
        return false;
    std::vector<CParseTree*> leaves;
    np->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (leaf != nullptr && leaf->IsCategoryA(ID_NOUN) &&
            (leaf->IsCategoryA(ID_PN) || (leaf->GetLexemeId() & 0xF0000000) != 0x20000000 ||
             IsCategoryA(leaf->GetLexemeId(), person)))
            return false;
    return true;
}

// Whether a conjunction opens a clause of time or condition, by its name
// (the lexicon may number one ident twice).
bool IsTimeOrConditionWord(CParseTree* conjunction)
{
    const CString name = GetCategoryName(conjunction->GetLexemeId());
    for (const char* ident : {"I-ECONJ0_when", "I-ECONJ0_unless", "I-ECONJ0_until", "I-ECONJ0_till", "I-ECOMP_if",
                              "I-ECONJ0_if", "I-ECONJ0_before", "I-ECONJ0_after", "I-ECONJ0_as soon as"})
        if (name == ident)
            return true;
    return false;
}

} // namespace

CParseTree* CEngSyntGenerator::TransformClause(CParseTree* clause)
{
    if (clause == nullptr)
        return clause;
    CParseTree* const s = clause;

    // "would" fronted in a question before a "could" of the verb phrase
    // ("czy mógłbym": could I) is that "could".
    if (CParseTree* would = FindChildWithIdent(s, ID_MODAL, ID_COMPL, "I-EMODAL_would")) {
        CParseTree* vp = s->FindChild(ID_VP, ID_PRED);
        CParseTree* could = vp != nullptr ? FindChildWithIdent(vp, ID_MODAL, ID_MOD, "I-EMODAL_could") : nullptr;
        const int id = Ident(Attr(would, ID_NEG) == ID_F_NEG_Y ? "I-ECONTRACTION_couldn't" : "I-EMODAL_could");
        if (could != nullptr && id != ID_ERROR) {
            ParseTreeTools::SetLexeme(would, id);
            vp->RemoveChild(could, true);
        }
    }

    // "do" before a verb translated as "be" and more words ("czy się mylę":
    // am I wrong, "interesujesz się": are you interested) is that "be".
    if (CParseTree* doWord = FindChildWithIdent(s, ID_AUX, ID_COMPL, "I-EAUX_do"); doWord != nullptr && doWord->IsLeaf())
        if (CParseTree* vp = s->FindChild(ID_VP, ID_PRED)) {
            std::vector<CParseTree*> leaves;
            vp->CollectLeaves(leaves);
            CParseTree* be = nullptr;
            for (CParseTree* leaf : leaves) {
                if (leaf == nullptr || ParseTreeTools::IsRemoved(leaf) || !leaf->IsCategoryA(ID_VERB))
                    continue;
                CParseTree* group = leaf->GetParent();
                if (HasLexemeIdent(leaf, "I-EAUX_be") && leaf->GetSyntRoles().empty() && group != nullptr &&
                    group->FindChildByRole(ID_PRED) == nullptr)
                    be = leaf;
                break;
            }
            if (const int id = Ident("I-EAUX_be"); be != nullptr && id != ID_ERROR) {
                ParseTreeTools::SetLexeme(doWord, id);
                doWord->SetText("");
                ParseTreeTools::RemoveWithEmptyParents(be, false);
            }
        }

    // A Polish imperative ("zamknij", "chodźmy") makes an English one.
    if (Attr(s, ID_VB_FORM) == ID_F_IMP_FORM && Attr(s, ID_MODE) == 0 && s->FindChild(ID_NP, ID_SUBJ) == nullptr)
        s->SetMorphValue(ID_MODE, ID_F_IMP);

    // A noun phrase taken for the subject of a verb in the first or second
    // person is its fronted object ("nic nie wiem": I know nothing).
    if (CParseTree* subject = s->FindChild(ID_NP, ID_SUBJ)) {
        CParseTree* verb = s->FindChild(ID_VP, ID_PRED);
        const int verbPerson = verb != nullptr ? Attr(verb, ID_PERSON) : 0;
        const int subjectPerson = Attr(subject, ID_PERSON);
        if ((verbPerson == ID_F_FIRST_P || verbPerson == ID_F_SECOND_P) && subjectPerson != verbPerson &&
            (subjectPerson == 0 || subjectPerson == ID_F_THIRD_P) && !subject->FindChild(ID_CONJ, ID_CONJUNCT)) {
            subject->GetSyntRoles().assign(1, ID_OBJ);
            ParseTreeTools::MoveSubtree(subject, verb, -1);
        }
    }

    // The clause takes its number from the subject and passes it to its predicate.
    if (CParseTree* subject = s->FindChild(ID_NP, ID_SUBJ)) {
        const int number = Attr(subject, ID_NUMBER);
        s->SetMorphValue(ID_NUMBER, number);
        ParseTreeTools::SetAttributeDown(s->FindChildByRole(ID_PRED), ID_NUMBER, number);
    }

    CParseTree* whPhrase = Attr(s, ID_MODE) == ID_F_INDQ ? FindWhPhrase(s) : nullptr;
    if (whPhrase != nullptr)
        TakeSubjectAfterBe(s, whPhrase);
    // (A subject the transfer gave a clause without one, "it" of the
    // impersonal "się", takes the phrases that open the clause before it as
    // the generator's own pronoun does: "in Poland it is said".)
    CParseTree* givenSubject = s->FindChild(ID_NP, ID_SUBJ);
    CParseTree* givenWord = givenSubject != nullptr ? givenSubject->FindChildByRole(ID_PRED) : nullptr;
    const bool givenIt = givenWord != nullptr && givenWord->IsLeaf() && ParseTreeTools::CountLiveChildren(givenSubject) == 1 &&
                         HasLexemeIdent(givenWord, "I-EPER-PRON_it") && Attr(s, ID_MODE) != ID_F_INDQ && whPhrase == nullptr &&
                         OpeningRelativePhrase(s) < 0;
    if (s->FindChild(ID_VP, ID_PRED) != nullptr || HasBareVerbPredicate(s))
        InsertSubjectPronoun(s);
    if (givenIt)
        FrontOpeningPhrases(s, givenSubject);

    // A modifier clause drops its comma.
    if (s->GetSyntRole() == ID_MOD)
        if (CParseTree* comma = ParseTreeTools::FindChildWithLexeme(s, ID_DELIM, ID_DUMMY, ID_COMMA))
            ParseTreeTools::RemoveWithEmptyParents(comma, false);

    // Third-person singular agreement; "need" with such a subject is a full verb.
    CParseTree* subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
    if (subject != nullptr && !s->HasMorphValue(ID_MODE, ID_F_INF) && !s->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
        subject->HasMorphValue(ID_NUMBER, ID_F_SING) && subject->HasMorphValue(ID_PERSON, ID_F_THIRD_P)) {
        CParseTree* verb = ParseTreeTools::FindChild(s, ID_VP, ID_PRED);
        if (CParseTree* head = ParseTreeTools::FindHeadLeaf(verb)) {
            CParseTree* auxiliary = ParseTreeTools::FindChild(verb, ID_AUX, ID_MOD);
            if (HasLexemeIdent(head, "I-EMODAL_need")) {
                head->SetCategory(ID_VERB);
                ParseTreeTools::CopyAgreement(head, subject);
                ParseTreeTools::SetAttributeDown(head, ID_PERSON, ID_F_THIRD_P);
                ParseTreeTools::SetAttributeDown(head, ID_NUMBER, ID_F_SING);
            } else {
                ParseTreeTools::CopyAgreement(head, subject);
            }
            ParseTreeTools::CopyAgreement(auxiliary, subject);
        }
    }

    // In a question the head modal moves into the auxiliary's place, contracted when negative.
    if (Attr(s, ID_MODE) == ID_F_INDQ) {
        CParseTree* auxiliary = s->FindChild(ID_AUX, ID_COMPL);
        CParseTree* modal = s->FollowRoleChain(ID_PRED);
        if (auxiliary != nullptr && modal != s && modal->GetCategory() == ID_MODAL && !auxiliary->Contains(modal)) {
            CParseTree* copy = modal->Clone();
            if (Attr(auxiliary, ID_NEG) == ID_F_NEG_Y)
                if (const char* contraction = NegativeContraction(modal, auxiliary)) {
                    const int id = Ident(contraction);
                    if (id != ID_ERROR)
                        ParseTreeTools::SetLexeme(copy, id);   // the modal's old text must not show
                }
            if (s->ReplaceChild(auxiliary, copy, true))
                ParseTreeTools::RemoveWithEmptyParents(modal, false);
            else
                delete copy;
        }
    }

    // A question puts its auxiliary before the subject: "do you have", and
    // a head "be" or modal moves there itself ("are you", "can I").
    UseAnyWords(s);
    if (Attr(s, ID_MODE) == ID_F_INDQ) {
        if (whPhrase != nullptr)
            FrontWhPhrase(s, whPhrase);
        InvertQuestion(s);
        // The subject follows the auxiliary in front, before the adverbs
        // the clause holds ("czy jeszcze pada": is it still raining).
        CParseTree* front = s->FindChild(ID_AUX, ID_COMPL);
        if (front == nullptr)
            front = s->FindChild(ID_MODAL, ID_COMPL);
        if (CParseTree* asked = s->FindChild(ID_NP, ID_SUBJ); front != nullptr && asked != nullptr &&
                                                             asked->GetIndexInParent() > front->GetIndexInParent() + 1) {
            bool adverbsOnly = true;
            for (int i = front->GetIndexInParent() + 1; i < asked->GetIndexInParent(); ++i) {
                CParseTree* between = s->GetChildren()[static_cast<size_t>(i)];
                if (between != nullptr && !ParseTreeTools::IsRemoved(between) &&
                    !(between->IsLeaf() && between->IsCategoryA(ID_ADV) && !between->IsCategoryA(ID_NEG_ADV) &&
                      between->HasSyntRole(ID_MOD)))
                    adverbsOnly = false;
            }
            if (adverbsOnly)
                ParseTreeTools::MoveSubtree(asked, s, front->GetIndexInParent() + 1);
        }
        // A question made of a clause and its complement clause asks with
        // the first: "are you sure that ...".
        CParseTree* first = s->FindChild(ID_SNT, ID_PRED);
        // (Or a clause after a comma: "can you tell me, which ...".)
        if (first != nullptr && s->FindChild(ID_AUX, ID_COMPL) == nullptr && s->FindChild(ID_MODAL, ID_COMPL) == nullptr &&
            (s->FindChild(ID_SNT, ID_PRED_COMP) != nullptr ||
             (s->FindChild(ID_SNT, ID_MOD) != nullptr && s->FindChild(ID_SNT, ID_MOD)->FindChild(ID_VP, ID_PRED) != nullptr &&
              first->FindChild(ID_NP, ID_SUBJ) == nullptr)))
            first->SetMorphValue(ID_MODE, ID_F_INDQ);
    }

    // Imperatives: "let's" for the first person plural, the infinitive for the second person.
    if (Attr(s, ID_MODE) == ID_F_IMP) {
        if (s->FindChildByRole(ID_PRED) != nullptr && Attr(s, ID_NUMBER) == ID_F_PLURAL &&
            Attr(s, ID_PERSON) == ID_F_FIRST_P) {
            CParseTree* let = WordNode("let", ID_VERB, ID_MOD);
            const int id = Ident("I-ECONTRACTION_let's");
            if (id != ID_ERROR)
                ParseTreeTools::SetLexeme(let, id);
            InsertNew(s, let, 0);
        } else if (Attr(s, ID_PERSON) == ID_F_SECOND_P) {
            s->FollowRoleChain(ID_PRED)->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    }

    // No "will" in a clause introduced by a temporal or conditional conjunction.
    CParseTree* conjunction = s->FindChild(ID_CONJ0, ID_MOD);
    if (conjunction == nullptr)
        conjunction = s->FindChild(kEngComp, ID_CONJUNCT);
    // The clause that the conjunction itself opens ("if he works").
    if (CParseTree* own = s->FindChild(kEngComp, ID_CONJUNCT) != nullptr ? s->FindChild(kEngComp, ID_CONJUNCT)
                                                                          : s->FindChild(ID_CONJ0, ID_CONJUNCT);
        own != nullptr && IsTimeOrConditionWord(own))
        for (CParseTree* vp = s->FindChild(ID_VP, ID_PRED); vp != nullptr && !HasNegation(s->FindChild(ID_VP, ID_PRED));
             vp = vp->FindChild(ID_VP, ID_PRED)) {
            // (The "will" may stand in the chain's inner phrase too; the
            // lexicon may know "will" under more than one id.)
            CParseTree* predicate = vp->FindChildByRole(ID_PRED);
            // "będziesz" alone: "will" heads the phrase, and is "be" here.
            if (predicate != nullptr && predicate->IsLeaf() && GetCategoryName(predicate->GetLexemeId()) == CString("I-EMODAL_will")) {
                if (const int be = Ident("I-EAUX_be"); be != ID_ERROR) {
                    ParseTreeTools::ReplaceLexeme(predicate, false, "be", be);
                    predicate->SetCategory(ID_AUX);
                    predicate->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                    predicate->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
                    s->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                    ParseTreeTools::SetAttributeDown(vp, ID_TENSE, ID_F_PRESENT);
                }
                break;
            }
            CParseTree* will = GoverningModal(vp);
            if (will == nullptr || GetCategoryName(will->GetLexemeId()) != CString("I-EMODAL_will"))
                continue;
            vp->RemoveChild(will, true);
            s->SetMorphValue(ID_TENSE, ID_F_PRESENT);
            ParseTreeTools::SetAttributeDown(s->FindChild(ID_VP, ID_PRED), ID_TENSE, ID_F_PRESENT);
            ParseTreeTools::SetAttributeDown(s->FindChild(ID_VP, ID_PRED), ID_VB_FORM, ID_F_BASE_FORM);
        }
    if (HasLexemeIn(conjunction, {"I-ECONJ0_when", "I-ECONJ0_unless", "I-ECONJ0_until", "I-ECONJ0_till",
                                  "I-ECOMP_if"})) {
        if (CParseTree* subordinate = s->FindChild(ID_SNT, ID_PRED)) {
            CParseTree* will = subordinate->FindChildByRolePath(ID_PRED, ID_PRED, ID_MOD, 0);
            if (HasLexemeIdent(will, "I-EMODAL_will")) {
                s->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                subordinate->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                CParseTree* predicate = subordinate->FindChildByRole(ID_PRED);
                ParseTreeTools::SetAttributeDown(predicate, ID_TENSE, ID_F_PRESENT);
                ParseTreeTools::SetAttributeDown(predicate, ID_VB_FORM, ID_F_BASE_FORM);
                will->GetParent()->RemoveChild(will, true);
            }
        }
    }

    return TransformChildren(s);
}

namespace {

// Whether a leaf is an English question word.
bool IsWhWord(CParseTree* leaf)
{
    return HasLexemeIn(leaf, {"I-EADV0_where", "I-EADV0_why", "I-EADV0_when", "I-EADV0_how", "I-EPRON0_what",
                              "I-EPRON0_who", "I-EPRON0_whom", "I-EDET0_what", "I-EDET0_which", "I-EPRON0_which",
                              "I-EADV0_whither", "I-ECONJ0_when", "I-ECONJ0_why", "I-ECONJ0_where"});
}

} // namespace

CParseTree* CEngSyntGenerator::FindWhPhrase(CParseTree* s)
{
    // The question word of the clause (not of a clause within it) and the
    // phrase it opens: a direct child of the clause or of its verb phrase.
    std::vector<CParseTree*> leaves;
    s->CollectLeaves(leaves);
    CParseTree* verb = s->FindChild(ID_VP, ID_PRED);
    for (CParseTree* leaf : leaves) {
        if (leaf == nullptr || ParseTreeTools::IsRemoved(leaf) || !IsWhWord(leaf) ||
            ParseTreeTools::FindAncestorOfCategory(leaf, ID_SNT) != s)
            continue;
        // A question word that a phrase of several words took in ("kiedy
        // się urodziłeś": be born) leaves it for the verb phrase.
        if (CParseTree* group = leaf->GetParent(); verb != nullptr && group != nullptr && group->IsCategoryA(ID_TVP) &&
                                                  group->GetParent() == verb && leaf->HasSyntRole(ID_MOD) &&
                                                  ParseTreeTools::GetLiveIndex(leaf) == 0) {
            CParseTree* moved = leaf;
            ParseTreeTools::MoveSubtree(moved, verb, group->GetIndexInParent());
            return leaf;
        }
        CParseTree* phrase = leaf;
        while (phrase->GetParent() != nullptr && phrase->GetParent() != s && phrase->GetParent() != verb)
            phrase = phrase->GetParent();
        if (phrase->GetParent() == nullptr)
            return nullptr;
        // The verb itself is no question phrase.
        if (phrase->HasSyntRole(ID_PRED))
            return nullptr;
        return phrase;
    }
    return nullptr;
}

void CEngSyntGenerator::TakeSubjectAfterBe(CParseTree* s, CParseTree* whPhrase)
{
    // "Kto przyszedł?": a question word in the nominative before a verb in
    // the third person is the subject ("who came").
    CParseTree* predicate = s->FindChild(ID_VP, ID_PRED);
    if (s->FindChildByRole(ID_SUBJ) == nullptr && predicate != nullptr && Attr(predicate, ID_PERSON) == ID_F_THIRD_P &&
        Attr(whPhrase, ID_CASE) == ID_F_NOM && (whPhrase->IsCategoryA(ID_NP) || whPhrase->IsCategoryA(ID_PRON)) &&
        whPhrase->GetIndexInParent() < predicate->GetIndexInParent() && whPhrase->GetParent() == s &&
        HasLexemeIn(ParseTreeTools::FindHeadLeaf(whPhrase) != nullptr ? ParseTreeTools::FindHeadLeaf(whPhrase) : whPhrase,
                    {"I-EPRON0_who", "I-EPRON0_what"})) {
        whPhrase->GetSyntRoles().assign(1, ID_SUBJ);
        return;
    }
    // "Gdzie jest Tom?": the noun phrase after "be" is the subject of the
    // question ("where is Tom"), not an object.
    if (s->FindChildByRole(ID_SUBJ) != nullptr)
        return;
    CParseTree* verb = s->FindChild(ID_VP, ID_PRED);
    CParseTree* head = verb != nullptr ? verb->FindChildByRole(ID_PRED) : nullptr;
    if (head == nullptr || !head->IsLeaf() || !HasLexemeIdent(head, "I-EAUX_be"))
        return;
    CParseTree* object = verb->FindChild(ID_NP, ID_OBJ);
    if (object == nullptr || object == whPhrase || object->Contains(whPhrase))
        return;
    object->GetSyntRoles().assign(1, ID_SUBJ);
    ParseTreeTools::MoveSubtree(object, s, verb->GetIndexInParent() + 1);
    for (int key : {ID_NUMBER, ID_PERSON})
        if (Attr(object, key) != 0)
            head->SetMorphValue(key, Attr(object, key));
    if (Attr(object, ID_PERSON) == 0)
        head->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
}

void CEngSyntGenerator::FrontWhPhrase(CParseTree* s, CParseTree* whPhrase)
{
    CParseTree* subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
    // A question word that is the subject keeps the order: "who came".
    if (subject == nullptr || subject == whPhrase || subject->Contains(whPhrase))
        return;
    // Its place is first, after a conjunction that opens the clause.
    int first = 0;
    while (first < s->GetChildCount() && s->GetChildren()[static_cast<size_t>(first)] != nullptr &&
           (s->GetChildren()[static_cast<size_t>(first)]->HasSyntRole(ID_CONJUNCT) ||
            s->GetChildren()[static_cast<size_t>(first)]->HasSyntRole(ID_DUMMY)))
        ++first;
    ParseTreeTools::MoveSubtree(whPhrase, s, first);
    // The subject comes after the question phrase, the auxiliary between them.
    subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
    if (subject != nullptr && subject->GetIndexInParent() < whPhrase->GetIndexInParent())
        ParseTreeTools::MoveSubtree(subject, s, whPhrase->GetIndexInParent() + 1);
    if (s->FindChild(ID_AUX, ID_COMPL) != nullptr || s->FindChild(ID_MODAL, ID_COMPL) != nullptr)
        return;
    // A full verb asks with "do" ("why do you cry"); "be", a modal and the
    // future's "will" move themselves (InvertQuestion).
    CParseTree* verb = s->FindChild(ID_VP, ID_PRED);
    CParseTree* head = verb != nullptr ? verb->FindChildByRole(ID_PRED) : nullptr;
    // A phrase of several words that opens with "be" ("be born") puts its
    // "be" before the subject: "when were you born".
    if (head != nullptr && !head->IsLeaf() && head->IsCategoryA(ID_TVP) && head->FindChildByRole(ID_PRED) == nullptr)
        if (CParseTree* be = ParseTreeTools::GetLiveChild(head, 0);
            be != nullptr && be->IsLeaf() && HasLexemeIdent(be, "I-EAUX_be") && ParseTreeTools::CountLiveChildren(head) > 1) {
            subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
            if (subject == nullptr)
                return;
            ParseTreeTools::MoveSubtree(be, s, subject->GetIndexInParent());
            be->SetCategory(ID_AUX);
            be->GetSyntRoles().assign(1, ID_COMPL);
            for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER})
                be->SetMorphValue(key, Attr(verb, key));
            be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            return;
        }
    // A verb with its particle or preposition ("look for") asks so too:
    // "what are you looking for" is "what do you look for".
    if (head != nullptr && !head->IsLeaf() && head->IsCategoryA(ID_TVP) && head->FindChild(ID_AUX, ID_MOD) == nullptr &&
        head->FindChild(ID_MODAL, ID_MOD) == nullptr)
        if (CParseTree* inner = head->FindChildByRole(ID_PRED); inner != nullptr && inner->IsLeaf())
            head = inner;
    if (head == nullptr || !head->IsLeaf() || !head->IsCategoryA(ID_VERB) || GoverningModal(verb) != nullptr)
        return;
    // ("have" with an object asks with "do" too: "how many books do you have".)
    const bool fullHave = HasLexemeIdent(head, "I-EAUX_have") && verb->FindChild(ID_NP, ID_OBJ) != nullptr;
    if ((head->IsCategoryA(ID_AUX) && !HasLexemeIdent(head, "I-EAUX_do") && !fullHave &&
         !(HasLexemeIdent(head, "I-EAUX_have") &&
           ((whPhrase->IsCategoryA(ID_NP) && whPhrase->HasSyntRole(ID_OBJ)) || HasLexemeIdent(whPhrase, "I-EPRON0_what")))) ||
        head->IsCategoryA(ID_MODAL))
        return;
    // The conditional asks with "would": "what would you do".
    const bool future = Attr(head, ID_TENSE) == ID_F_FUTURE || Attr(head, ID_MODE) == ID_F_SBJUNT;
    // A verb in its -ing form asks with "be": "what are you doing".
    const bool progressive = !future && head->HasMorphValue(ID_VB_FORM, kEngGerForm);
    CParseTree* auxiliary = Attr(head, ID_MODE) == ID_F_SBJUNT ? WordNode("would", ID_MODAL, ID_COMPL)
                            : future                           ? WordNode("will", ID_MODAL, ID_COMPL)
                            : progressive ? WordNode("be", ID_AUX, ID_COMPL)
                                          : WordNode("do", ID_AUX, ID_COMPL);
    if (auxiliary == nullptr)
        return;
    for (int key : {ID_TENSE, ID_PERSON, ID_NUMBER})
        auxiliary->SetMorphValue(key, Attr(head, key));
    auxiliary->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
    if (InsertNew(s, auxiliary, subject->GetIndexInParent()) != nullptr && !progressive)
        head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
}

void CEngSyntGenerator::UseAnyWords(CParseTree* s)
{
    // In a question or a negated clause "some" and "no" words after the
    // negation become "any" words: "do you have any ideas", "I do not see
    // anything". A subject "nobody" keeps its own negation and the verb
    // loses its "not": "nobody came".
    std::vector<CParseTree*> leaves;
    s->CollectLeaves(leaves);
    CParseTree* negation = nullptr;
    size_t negationAt = leaves.size();
    const int notId = Ident("I-ENEG-ADV_not");
    for (size_t i = 0; i < leaves.size() && notId != ID_ERROR; ++i)
        if (leaves[i] != nullptr && leaves[i]->GetLexemeId() == notId) {
            negation = leaves[i];
            negationAt = i;
            break;
        }
    if (negation == nullptr && Attr(s, ID_MODE) != ID_F_INDQ)
        return;
    CParseTree* subject = s->FindChild(ID_NP, ID_SUBJ);
    static const char* const kPairs[][2] = {
        {"some", "any"}, {"something", "anything"}, {"somebody", "anybody"}, {"someone", "anyone"}, {"somewhere", "anywhere"},
        // Polish negates twice ("nic nie widzę"); English once.
        {"nothing", "anything"}, {"nobody", "anybody"}, {"nowhere", "anywhere"}, {"no", "any"}};
    for (size_t i = 0; i < leaves.size(); ++i) {
        CParseTree* leaf = leaves[i];
        if (leaf == nullptr || ParseTreeTools::IsRemoved(leaf))
            continue;
        // Every word looked at below begins "some" or "no": the others are
        // passed over on the cached name, before the clause is looked for.
        if (const char* name = CachedCategoryName(leaf->GetLexemeId());
            std::strncmp(name, "I-E", 3) != 0 || std::strchr(name, '_') == nullptr ||
            (std::strncmp(std::strchr(name, '_') + 1, "some", 4) != 0 && std::strncmp(std::strchr(name, '_') + 1, "no", 2) != 0))
            continue;
        if (ParseTreeTools::FindAncestorOfCategory(leaf, ID_SNT) != s)
            continue;   // a clause of its own decides for itself
        const std::string ident = GetCategoryName(leaf->GetLexemeId()).GetString();
        const size_t underscore = ident.find('_');
        if (ident.rfind("I-E", 0) != 0 || underscore == std::string::npos)
            continue;
        const std::string word = ident.substr(underscore + 1);
        // ("żaden" is "no": "nie mam żadnych pieniędzy": I don't have any
        // money, "żaden uczeń nie przyszedł": no student came.)
        // (Only "no" before its noun: "ani" is "no" too.)
        if (word == "no" && (leaf->GetParent() == nullptr || !leaf->GetParent()->IsCategoryA(ID_NP) || leaf->HasSyntRole(ID_PRED)))
            continue;
        const bool negative = word == "nothing" || word == "nobody" || word == "nowhere" || word == "no";
        CParseTree* verb = s->FindChildByRole(ID_PRED);
        const bool agrees = verb == nullptr || Attr(verb, ID_PERSON) == 0 || Attr(verb, ID_PERSON) == ID_F_THIRD_P;
        if (negative && negation != nullptr && i < negationAt && subject != nullptr && subject->Contains(leaf) && agrees) {
            ParseTreeTools::RemoveWithEmptyParents(negation, false);
            negation = nullptr;
            continue;
        }
        if (negative && (negation == nullptr || i < negationAt))
            continue;
        if (!negative && negation != nullptr && i < negationAt && Attr(s, ID_MODE) != ID_F_INDQ)
            continue;
        for (const auto& pair : kPairs)
            if (word == pair[0]) {
                const int wanted = Ident((ident.substr(0, underscore + 1) + pair[1]).c_str());
                ParseTreeTools::ReplaceLexeme(leaf, false, pair[1], wanted == ID_ERROR ? 0 : wanted);
                break;
            }
    }
}

void CEngSyntGenerator::InvertQuestion(CParseTree* s)
{
    CParseTree* subject = ParseTreeTools::FindChild(s, ID_NP, ID_SUBJ);
    if (subject == nullptr || Attr(subject, ID_WH) == ID_F_WH_Y)
        return;
    const int subjectIndex = subject->GetIndexInParent();
    CParseTree* verb = ParseTreeTools::FindChild(s, ID_VP, ID_PRED);
    CParseTree* head = verb != nullptr ? verb->FindChildByRole(ID_PRED) : nullptr;
    const bool headLeaf = head != nullptr && head->IsLeaf();
    const bool be = headLeaf && head->GetCategory() == ID_AUX && HasLexemeIdent(head, "I-EAUX_be");
    bool modal = headLeaf && head->GetCategory() == ID_MODAL;
    // A modal that the parse left beside the verb phrase ("can" of "mogę
    // iść"), or that the verb phrase holds beside its head phrase.
    CParseTree* loose = s->FindChild(ID_MODAL, ID_MOD);
    if (loose == nullptr && verb != nullptr)
        loose = GoverningModal(verb);
    if (loose != nullptr && loose->IsLeaf() && IsEnglishModal(loose) && !be && !modal) {
        head = loose;
        modal = true;
    }
    if (CParseTree* auxiliary = s->FindChild(ID_AUX, ID_COMPL)) {
        // The fronted "will" stands once: the verb phrase drops its own.
        const std::string auxiliaryIdent = GetCategoryName(auxiliary->GetLexemeId()).GetString();
        if (verb != nullptr && auxiliaryIdent.size() > 5 && auxiliaryIdent.compare(auxiliaryIdent.size() - 5, 5, "_will") == 0)
            if (CParseTree* own = GoverningModal(verb); own != nullptr && HasLexemeIdent(own, "I-EMODAL_will"))
                verb->RemoveChild(own, true);
        // A question about the future asks with "will" ("pomożesz mi?").
        if (HasLexemeIdent(auxiliary, "I-EAUX_do") && headLeaf && Attr(head, ID_TENSE) == ID_F_FUTURE && !be) {
            ParseTreeTools::ReplaceLexeme(auxiliary, false, "will", Ident("I-EMODAL_will"));
            head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
        // "do" gives way to a "be" or modal that heads the verb phrase.
        if (HasLexemeIdent(auxiliary, "I-EAUX_do") && (be || modal) && Attr(auxiliary, ID_NEG) != ID_F_NEG_Y) {
            const int index = auxiliary->GetIndexInParent();
            s->RemoveChild(auxiliary, true);
            ParseTreeTools::MoveSubtree(head, s, index < subjectIndex ? index : subjectIndex);
            head->GetSyntRoles().assign(1, ID_COMPL);
            head->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            return;
        }
        // "do you not see": a fronted "do" takes the negation with it,
        // "don't you see".
        if (HasLexemeIdent(auxiliary, "I-EAUX_do") && verb != nullptr)
            if (CParseTree* negation = ParseTreeTools::FindChildWithLexeme(verb, ID_NEG_ADV, ID_MOD, Ident("I-ENEG-ADV_not"))) {
                const bool past = Attr(auxiliary, ID_TENSE) == ID_F_PAST;
                const bool third = Attr(auxiliary, ID_PERSON) == ID_F_THIRD_P && Attr(auxiliary, ID_NUMBER) == ID_F_SING;
                const int id = Ident(past ? "I-ECONTRACTION_didn't" : third ? "I-ECONTRACTION_doesn't" : "I-ECONTRACTION_don't");
                if (id != ID_ERROR) {
                    ParseTreeTools::SetLexeme(auxiliary, id);
                    verb->RemoveChild(negation, true);
                }
            }
        if (auxiliary->GetIndexInParent() > subjectIndex)
            ParseTreeTools::MoveSubtree(auxiliary, s, subjectIndex);
        return;
    }
    if (s->FindChild(ID_MODAL, ID_COMPL) != nullptr)
        return;
    // The head of the verb phrase, when it is a finite "be" or a modal
    // standing as a word of its own: it leaves the phrase for the front.
    if (verb == nullptr || verb->GetIndexInParent() < subjectIndex || !(be || modal))
        return;
    // An infinitive "be" stays: the auxiliary of an enclosing clause asks
    // ("will the bridge be opened").
    if (be && !modal && Attr(head, ID_VB_FORM) == ID_F_INF_FORM)
        return;
    // A following verb phrase keeps the clause's head: "can I go".
    ParseTreeTools::MoveSubtree(head, s, subjectIndex);
    head->GetSyntRoles().assign(1, ID_COMPL);
    // A modal that contracts takes the verb phrase's "not" along ("why
    // can't Tom come"); "may" keeps it after the subject.
    if (modal && head->IsLeaf() && !be &&
        (HasLexemeIdent(head, "I-EMODAL_can") || HasLexemeIdent(head, "I-EMODAL_could") ||
         HasLexemeIdent(head, "I-EMODAL_should") || HasLexemeIdent(head, "I-EMODAL_must") ||
         HasLexemeIdent(head, "I-EMODAL_would")))
        if (CParseTree* negation = ParseTreeTools::FindChildWithLexeme(verb, ID_NEG_ADV, ID_MOD, Ident("I-ENEG-ADV_not")))
            ParseTreeTools::MoveSubtree(negation, s, head->GetIndexInParent() + 1);
}

namespace {

// A prepositional phrase or a linking adverb that opens the verb phrase
// opens the clause before a pronoun subject ("przez trzy miesiące
// aresztowano": for three months they arrested; "ponadto został": moreover
// he was; "w Polsce mówi się": in Poland it is said).
void FrontOpeningPhrases(CParseTree* s, CParseTree* subject)
{
    if (subject == nullptr || subject->GetParent() != s)
        return;
    auto opensClause = [](CParseTree* child) {
        if (child == nullptr || !child->HasSyntRole(ID_MOD))
            return false;
        // (Not a pronoun's phrase: "when I speak to you".)
        if (child->IsCategoryA(ID_PP) && !child->IsLeaf()) {
            CParseTree* object = child->FindChild(ID_NP, ID_MOD);
            CParseTree* word = object != nullptr ? object->FollowRoleChain(ID_PRED) : nullptr;
            // (Nor a time of day, which the verb phrase puts last: "I
            // watch television in the evening".)
            return object != nullptr && !(word != nullptr && word->IsCategoryA(ID_PER_PRON)) &&
                   !(word != nullptr && HasLexemeIn(word, {"I-ENOUN0_morning", "I-ENOUN0_evening", "I-ENOUN0_afternoon",
                                                           "I-ENOUN0_night"}));
        }
        return child->IsLeaf() && HasLexemeIn(child, {"I-EADV0_moreover", "I-EADV0_however", "I-EADV0_furthermore",
                                                      "I-EADV0_therefore", "I-EADV0_meanwhile", "I-EADV0_besides",
                                                      "I-EADV0_thus", "I-EADV0_finally", "I-EADV0_first",
                                                      "I-EADV0_then", "I-EADV0_nevertheless", "I-EADV0_additionally"});
    };
    int at = subject->GetIndexInParent();
    // (A linking adverb the parse left in the clause after the subject.)
    if (CParseTree* next = ParseTreeTools::GetLiveSibling(subject, 1); next != nullptr && next->IsLeaf() && opensClause(next)) {
        ParseTreeTools::MoveSubtree(next, s, at);
        return;
    }
    CParseTree* vp = ParseTreeTools::GetLiveSibling(subject, 1);
    if (vp == nullptr || !vp->IsCategoryA(ID_VP) || !vp->HasSyntRole(ID_PRED))
        return;
    CParseTree* head = vp->FindChildByRole(ID_PRED);
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child))
            continue;
        if (child == head || !opensClause(child))
            break;
        ParseTreeTools::MoveSubtree(child, s, at++);
    }
}

// Calls visit on each clause that encloses the clause, nearest first, with
// its own predicate clause and a clause of time or condition beside it
// ("jeśli on będzie pracować, zarobi": he will earn), until visit returns
// true; the clause itself is skipped.
template <class Visit>
void VisitEnclosingClauses(CParseTree* clause, Visit visit)
{
    for (CParseTree* up = clause->GetParent(); up != nullptr; up = up->GetParent()) {
        if (!up->IsCategoryA(ID_SNT))
            continue;
        CParseTree* condition = up->FindChild(ID_SNT, ID_PRED_COMP);
        CParseTree* opening = condition != nullptr ? condition->FindChildByRole(ID_CONJUNCT) : nullptr;
        if (opening == nullptr || !IsTimeOrConditionWord(opening))
            condition = nullptr;
        for (CParseTree* candidate : {up, up->FindChild(ID_SNT, ID_PRED), condition})
            if (candidate != nullptr && candidate != clause && visit(candidate))
                return;
    }
}

} // namespace

// The singular noun phrase subject of the clause that encloses the clause,
// or of a clause of time or condition beside it; null when there is none.
CParseTree* EnclosingSingularSubject(CParseTree* clause)
{
    CParseTree* found = nullptr;
    VisitEnclosingClauses(clause, [&](CParseTree* candidate) {
        CParseTree* subject = candidate->FindChild(ID_NP, ID_SUBJ);
        if (subject != nullptr && Attr(subject, ID_NUMBER) == ID_F_SING)
            found = subject;
        return found != nullptr;
    });
    return found;
}

int CEngSyntGenerator::GenderOfEnclosingSubject(CParseTree* clause)
{
    int gender = 0;
    VisitEnclosingClauses(clause, [&](CParseTree* candidate) {
        CParseTree* subject = candidate->FindChild(ID_NP, ID_SUBJ);
        CParseTree* verb = candidate->FindChildByRole(ID_PRED);
        if (subject != nullptr && Attr(subject, ID_NUMBER) == ID_F_SING && Attr(subject, ID_GENDER) != 0)
            gender = Attr(subject, ID_GENDER);
        else if (subject == nullptr && verb != nullptr && Attr(verb, ID_PERSON) == ID_F_THIRD_P &&
                 Attr(verb, ID_NUMBER) == ID_F_SING && Attr(verb, ID_GENDER) != 0)
            gender = Attr(verb, ID_GENDER);
        return gender != 0;
    });
    return gender;
}

void CEngSyntGenerator::InsertSubjectPronoun(CParseTree* clause)
{
    if (clause == nullptr)
        return;
    CParseTree* const s = clause;
    if (s->FindChildByRole(ID_SUBJ) != nullptr || s->FindChild(ID_SNT, ID_PRED) != nullptr)
        return;
    if (Attr(s, ID_MODE) == ID_F_IMP || Attr(s, ID_VB_FORM) == ID_F_INF_FORM)
        return;
    if (AgreesWithFirstConjunct(s))
        return;
    const int relative = OpeningRelativePhrase(s);
    if (s->GetParent() != nullptr && s->GetParent()->IsCategoryA(ID_NP) && relative < 0)
        return;
    // A clause piece that a verb's translation put inside a verb phrase
    // ("potrafi": be able) shares that phrase's subject.
    if (s->GetParent() != nullptr && s->GetParent()->IsCategoryA(ID_VP) && s->HasSyntRole(ID_MOD))
        return;
    if (ParentHasWhComplement(s))
        return;
    CParseTree* verb = s->FindChildByRole(ID_PRED);
    if (verb == nullptr || Attr(verb, ID_NUMBER) == 0 || Attr(verb, ID_PERSON) == 0)
        return;
    // A noun phrase in the nominative that the parse left as a modifier
    // before a verb in the third person ("Ktoś odpowiedział", "On po prostu
    // śpi") is the subject, in the verb's number.
    CParseTree* verbWord = verb->FollowRoleChain(ID_PRED);
    const bool thirdPerson = Attr(verb, ID_PERSON) == ID_F_THIRD_P &&
                             (verbWord == nullptr || Attr(verbWord, ID_PERSON) == 0 || Attr(verbWord, ID_PERSON) == ID_F_THIRD_P);
    for (CParseTree* child : s->GetChildren()) {
        if (child == verb || !thirdPerson)
            break;
        if (child == nullptr || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_MOD) ||
            Attr(child, ID_CASE) != ID_F_NOM || (Attr(child, ID_NUMBER) != 0 && Attr(child, ID_NUMBER) != Attr(verb, ID_NUMBER)))
            continue;
        const bool nounPhrase = child->IsCategoryA(ID_NP) && !child->IsLeaf();
        const bool nounWord = child->IsLeaf() && (child->IsCategoryA(ID_NOUN) || child->IsCategoryA(ID_PRON0) ||
                                                  child->IsCategoryA(ID_PER_PRON));
        if (!nounPhrase && !nounWord)
            continue;
        if (nounWord) {
            CParseTree* phrase = child->Clone();
            phrase->SetCategory(ID_NP);
            phrase->SetSyntRole(ID_SUBJ);
            const int at = child->GetIndexInParent();
            s->RemoveChild(child, false);
            child->SetSyntRole(ID_PRED);
            phrase->InsertChild(child, 0);
            if (!s->InsertChild(phrase, at)) {
                delete phrase;
                return;
            }
        } else {
            child->SetSyntRole(ID_SUBJ);
        }
        return;
    }
    // "Niektóre skały, bardzo rzadkie, osiągają ...": a nominative noun
    // phrase the parse left before the clause, with only phrases between
    // commas after it, is the clause's subject already.
    if (CParseTree* parent = s->GetParent(); thirdPerson && parent != nullptr && parent->IsCategoryA(ID_SNT) && s->HasSyntRole(ID_PRED)) {
        bool subjectBefore = false;
        bool comma = false;
        for (CParseTree* child : parent->GetChildren()) {
            if (child == s)
                break;
            if (child == nullptr || ParseTreeTools::IsRemoved(child))
                continue;
            if (child->IsCategoryA(ID_SEP_DELIM)) {
                comma = true;
                continue;
            }
            if (child->IsCategoryA(ID_SNT) || child->IsCategoryA(ID_VP) || child->IsCategoryA(ID_VERB)) {
                subjectBefore = false;
                break;
            }
            if (!subjectBefore && child->IsCategoryA(ID_NP) && !child->IsLeaf() && child->HasSyntRole(ID_MOD) &&
                Attr(child, ID_CASE) == ID_F_NOM && Attr(child, ID_NUMBER) == Attr(verb, ID_NUMBER) && !comma)
                subjectBefore = true;
        }
        if (subjectBefore && comma)
            return;
    }
    int gender = Attr(verb, ID_GENDER);
    // A present-tense verb shows no gender: a clause within another clause
    // takes it from that clause's subject ("obiecał, że przyjdzie": he
    // promised that he would come).
    if (gender == 0 && Attr(verb, ID_PERSON) == ID_F_THIRD_P && Attr(verb, ID_NUMBER) == ID_F_SING)
        gender = GenderOfEnclosingSubject(s);
    // "Jest zmęczony": the adjective after "be" shows the gender.
    if (gender == 0 && Attr(verb, ID_PERSON) == ID_F_THIRD_P && Attr(verb, ID_NUMBER) == ID_F_SING)
        if (CParseTree* head = verb->FindChildByRole(ID_PRED); head != nullptr && HasLexemeIdent(head, "I-EAUX_be"))
            if (CParseTree* complement = verb->FindChild(ID_ADJP, ID_COMPL))
                gender = Attr(complement, ID_GENDER);
    // "Jest lekarzem", "zostanie nauczycielką": the person "be" or
    // "become" names shows it.
    if (gender == 0 && Attr(verb, ID_PERSON) == ID_F_THIRD_P && Attr(verb, ID_NUMBER) == ID_F_SING)
        if (CParseTree* head = verb->FollowRoleChain(ID_PRED);
            head != nullptr && (HasLexemeIdent(head, "I-EAUX_be") || HasLexemeIdent(head, "I-EVERB_become")))
            if (CParseTree* named = head->GetParent() != nullptr ? head->GetParent()->FindChild(ID_NP, ID_OBJ) : nullptr;
                named != nullptr && Attr(named, ID_NUMBER) == ID_F_SING && !NamesThing(named))
                if (CParseTree* noun = ParseTreeTools::FindDescendantExact(named, ID_NOUN0, ID_PRED);
                    noun != nullptr && Ident("WN-EN-person") != ID_ERROR && IsCategoryA(noun->GetLexemeId(), Ident("WN-EN-person")))
                    gender = Attr(named, ID_GENDER);
    // A thing the clause beside it names is "it" whatever its Polish gender
    // ("jeśli plik nie istnieje, zostanie utworzony": it will be created).
    // (Not in a relative clause, whose subject is another's: "the hotel in
    // which he lives".)
    if (gender != 0 && Attr(verb, ID_PERSON) == ID_F_THIRD_P && Attr(verb, ID_NUMBER) == ID_F_SING &&
        ParseTreeTools::FindAncestorOfCategory(s, ID_NP) == nullptr)
        if (CParseTree* antecedent = EnclosingSingularSubject(s);
            antecedent != nullptr && NamesThing(antecedent) && GenderMatches(antecedent, gender))
            gender = ID_F_NEUT;
    // "Kupiłem samochód, ale szybko się zepsuł": after a clause of the
    // speaker or the one spoken to, the thing that clause's object names is
    // "it" (but it soon broke down).
    if (gender != 0 && gender != ID_F_NEUT && Attr(verb, ID_PERSON) == ID_F_THIRD_P && Attr(verb, ID_NUMBER) == ID_F_SING &&
        s->HasSyntRole(ID_COMPL))
        if (CParseTree* parent = s->GetParent(); parent != nullptr && parent->IsCategoryA(ID_SNT))
            if (CParseTree* first = parent->FindChild(ID_SNT, ID_PRED); first != nullptr && first != s)
                if (CParseTree* firstVp = first->FindChild(ID_VP, ID_PRED);
                    firstVp != nullptr && (Attr(firstVp, ID_PERSON) == ID_F_FIRST_P || Attr(firstVp, ID_PERSON) == ID_F_SECOND_P))
                    if (CParseTree* object = firstVp->FindChild(ID_NP, ID_OBJ);
                        object != nullptr && Attr(object, ID_NUMBER) == ID_F_SING && NamesThing(object) &&
                        GenderMatches(object, gender))
                        gender = ID_F_NEUT;
    // "Dziękuję (za pomoc)": the speaker's thanks are "thank you (for the
    // help)", without "I", in a statement of its own.
    if (Attr(verb, ID_PERSON) == ID_F_FIRST_P && Attr(verb, ID_NUMBER) == ID_F_SING &&
        Attr(verb, ID_TENSE) == ID_F_PRESENT && s->GetParent() == nullptr && Attr(s, ID_MODE) != ID_F_INDQ)
        if (CParseTree* head = verb->FollowRoleChain(ID_PRED); head != nullptr && HasLexemeIdent(head, "I-EVERB_thank"))
            if (CParseTree* object = verb->FindChild(ID_NP, ID_OBJ); object != nullptr)
                if (CParseTree* you = object->FollowRoleChain(ID_PRED); you != nullptr && HasLexemeIdent(you, "I-EPER-PRON_you"))
                    return;
    const char* word = PronounFor(Attr(verb, ID_NUMBER), Attr(verb, ID_PERSON), gender);
    if (word == nullptr)
        return;

    CParseTree* pronoun = WordNode(word, ID_PER_PRON, ID_PRED);
    CParseTree* subject = pronoun->CloneValues();
    subject->SetCategory(ID_NP);
    subject->SetSyntRole(ID_SUBJ);
    subject->InsertChild(pronoun, 0);

    CParseTree* first = s->GetChildren().empty() ? nullptr : s->GetChildren().front();
    CParseTree* adverb = s->FindChild(ID_AP, ID_MOD);
    CParseTree* determiner = s->FindChild(ID_DP, ID_DETERM);
    const bool frontModifier = (adverb != nullptr && adverb == first) ||
                               (determiner != nullptr && Attr(determiner, ID_WH) == ID_F_WH_Y) ||
                               s->FindChild(ID_PP, ID_MOD) != nullptr;
    int position = 0;
    if (frontModifier) {
        CParseTree* auxiliary = s->FindChild(ID_AUX, ID_COMPL);
        position = auxiliary != nullptr ? auxiliary->GetIndexInParent() + 1 : 1;
    } else if (Attr(s, ID_MODE) == ID_F_INDQ) {
        // In a question the subject follows the auxiliary or modal that
        // opens it.
        CParseTree* auxiliary = s->FindChild(ID_AUX, ID_COMPL);
        if (auxiliary == nullptr)
            auxiliary = s->FindChild(ID_MODAL, ID_COMPL);
        if (auxiliary != nullptr && auxiliary->GetIndexInParent() == 0)
            position = 1;
    }
    // The comma and the conjunction that open a subordinate clause stay
    // before its subject.
    int opening = 0;
    while (opening < s->GetChildCount()) {
        CParseTree* child = s->GetChildren()[static_cast<size_t>(opening)];
        if (child == nullptr || !(child->HasSyntRole(ID_CONJUNCT) || child->HasSyntRole(ID_DUMMY)))
            break;
        ++opening;
    }
    if (position < opening)
        position = opening;
    // A relative phrase stays before the subject: "the house in which I live".
    if (relative >= 0 && position <= relative)
        position = relative + 1;
    if (InsertNew(s, subject, position) == nullptr || Attr(s, ID_MODE) == ID_F_INDQ || relative >= 0)
        return;
    FrontOpeningPhrases(s, subject);
}

void CEngSyntGenerator::ThingPronounsAsIt(CParseTree* tree)
{
    if (tree == nullptr)
        return;
    const int he = Ident("I-EPER-PRON_he");
    const int she = Ident("I-EPER-PRON_she");
    const int it = Ident("I-EPER-PRON_it");
    if (he == ID_ERROR || she == ID_ERROR || it == ID_ERROR)
        return;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (size_t i = 0; i < leaves.size(); ++i) {
        CParseTree* pronoun = leaves[i];
        if (pronoun == nullptr || ParseTreeTools::IsRemoved(pronoun) || pronoun->GetCategory() != ID_PER_PRON ||
            !(pronoun->GetLexemeId() == he || pronoun->GetLexemeId() == she) || Attr(pronoun, ID_NUMBER) != ID_F_SING)
            continue;
        const int gender = Attr(pronoun, ID_GENDER);
        const int pronounCase = Attr(pronoun, ID_CASE);
        if (gender == 0 || pronounCase == 0 || pronounCase == ID_F_NOM)
            continue;
        CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(pronoun, ID_SNT);
        // The nearest singular subject or object before it of its gender is
        // what it stands for; not the subject of its own clause, which an
        // object pronoun never means.
        for (size_t k = i; k-- > 0;) {
            CParseTree* noun = leaves[k];
            if (noun == nullptr || ParseTreeTools::IsRemoved(noun) || !noun->IsCategoryA(ID_NOUN) ||
                noun->IsCategoryA(ID_PRON) || !noun->HasSyntRole(ID_PRED) || Attr(noun, ID_NUMBER) != ID_F_SING)
                continue;
            CParseTree* np = noun->GetParent();
            const int nounGender = Attr(noun, ID_GENDER);
            if (np == nullptr || !np->IsCategoryA(ID_NP) || nounGender == 0 ||
                !(np->HasSyntRole(ID_SUBJ) || np->HasSyntRole(ID_OBJ)))
                continue;
            if (np->HasSyntRole(ID_SUBJ) && np->GetParent() == clause)
                continue;
            if (IsMasculineGender(nounGender) != IsMasculineGender(gender) ||
                (!IsMasculineGender(gender) && nounGender != gender))
                continue;
            if (NamesThing(np))
                ParseTreeTools::ReplaceLexeme(pronoun, false, "it", it);
            break;
        }
    }
}
