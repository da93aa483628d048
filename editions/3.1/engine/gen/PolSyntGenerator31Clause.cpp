// Edition 3.1 Polish clause and prepositional-phrase rules.
#include "PolSyntGenerator31.h"

#include "GenRuleSupport.h"

#include <vector>

namespace Edition31 {

using namespace genrules;

namespace {

int LiveLeafCount(CParseTree* node)
{
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    int count = 0;
    for (CParseTree* leaf : leaves)
        count += IsLive(leaf) ? 1 : 0;
    return count;
}

// A live child of the category (is-a) whose WH is F-WH-Y.
bool HasWhChildOfCategory(CParseTree* node, int category)
{
    for (CParseTree* child : node->GetChildren())
        if (IsA(child, category) && child->GetMorphValue(ID_WH) == ID_F_WH_Y)
            return true;
    return false;
}

// A negative subject toggles the negation of the verb phrase.
void NegationFromSubject(CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NP, ID_SUBJ);
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    if (!subject || !predicate || subject->GetMorphValue(ID_NEG) != ID_F_NEG_Y)
        return;
    const bool negated = predicate->GetMorphValue(ID_NEG) == ID_F_NEG_Y;
    PT::SetAttributeDown(predicate, ID_NEG, negated ? ID_F_NEG_N : ID_F_NEG_Y);
}

// A noun or adjective after "być" goes into the instrumental.
void InstrumentalAfterByc(CParseTree* s)
{
    CParseTree* subject = PT::FindDescendant(s, ID_NP, ID_SUBJ);
    if (!subject) {
        CParseTree* determiner = PT::FindDescendant(s, ID_DP, ID_DETERM);
        if (determiner && PT::FindDescendantWithLexeme(determiner, ID_DET0, ID_PRED, Lexeme("I-PDETP-który")))
            subject = determiner;
    }
    if (!subject || subject->GetMorphValue(ID_WH) == ID_F_WH_Y)
        return;
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    CParseTree* object = PT::FindDescendant(predicate, ID_NP, ID_OBJ);
    CParseTree* objectHead = PT::FindHeadLeaf(object);
    if (!objectHead || !(objectHead->IsCategoryA(ID_NOUN) || objectHead->IsCategoryA(ID_ADJ)))
        return;
    if (!PT::FindDescendantWithLexeme(predicate, ID_VERB, ID_PRED, Lexeme("I-PV-być")))
        return;
    if (HasWhChildOfCategory(s, ID_ADV))
        return;
    const int subjectCase = subject->GetMorphValue(ID_CASE);
    if (subjectCase != ID_F_NOM && subjectCase != 0)
        return;
    if (PT::FindDescendantWithLexeme(subject, ID_DET0, ID_PRED, Lexeme("I-PDETP-ten")))
        return;
    PT::SetAttributeDown(object, ID_CASE, ID_F_INSTR);
}

// In a wh-question a one-word "być" after the subject moves before it.
void BycBeforeSubjectInQuestion(CParseTree* s)
{
    CParseTree* firstLeaf = PT::FindFirstLeaf(s);
    if (!firstLeaf || firstLeaf->GetMorphValue(ID_WH) != ID_F_WH_Y)
        return;
    CParseTree* inner = PT::FindChildOfCategory(s, ID_SNT);
    CParseTree* subject = PT::FindChild(inner, ID_NP, ID_SUBJ);
    if (!subject || HasIdent(PT::FindHeadLeaf(subject), "I-PDETP-ten"))
        return;
    CParseTree* verb = PT::FindChildAfter(inner, ID_VP, ID_PRED, subject);
    if (!verb || !HasIdent(PT::FindHeadLeaf(verb), "I-PV-być") || LiveLeafCount(verb) != 1)
        return;
    PT::MoveSubtree(verb, inner, inner->GetChildIndex(subject));
}

// Impersonal "powiedziano" from "zostać powiedziany": the subject becomes a dative object.
void ImpersonalPowiedziano(CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NP, ID_SUBJ);
    CParseTree* zostac = PT::FindDescendantExactWithLexeme(s, ID_VERB, ID_PRED, Lexeme("I-PV-zostać"));
    CParseTree* adjective = PT::FindDescendantWithLexeme(s, ID_ADJ, ID_PRED, Lexeme("I-PADJ-powiedziany"));
    if (!subject || !zostac || !adjective || !adjective->GetParent())
        return;
    PT::DeriveLexeme(adjective, 8, false);
    PT::SetAttributeDown(adjective, ID_VB_FORM, Locked(ID_F_NNP_FORM));
    PT::RemoveWithEmptyParents(zostac, false);
    PT::SetAttributeDown(subject, ID_CASE, Locked(ID_F_DAT));
    subject->SetSyntRole(ID_OBJ);
    CParseTree* parent = adjective->GetParent();
    // The moved copy goes after the adjective; the old subject stays marked until the sweep.
    PT::MoveSubtree(subject, parent, parent->GetChildIndex(adjective) + 1);
}

// The preposition of a relative clause goes in front of its "który" in a new phrase.
void PrepositionBeforeRelative(CParseTree* s)
{
    const int ktory = Lexeme("I-PDETP-który");
    CParseTree* word = PT::FindDescendantWithLexeme(s, ID_DET0, ID_PRED, ktory);
    if (!word)
        word = PT::FindDescendantWithLexeme(s, ID_DET0, ID_DETERM, ktory);
    CParseTree* holder = word ? word->GetParent() : nullptr;
    if (!holder)
        return;
    CParseTree* phrase = PT::FindDescendantAcrossClauses(s, ID_PP, ID_MOD);
    if (!phrase || PT::CountLiveChildren(phrase) != 1)
        return;
    CParseTree* preposition = PT::FindChild(phrase, ID_PREP, ID_PRED);
    if (!preposition || preposition->Contains(holder) || holder->Contains(phrase))
        return;
    CParseTree* added = PT::InsertParent(holder, ID_PP, ID_MOD);
    if (!added)
        return;
    PT::MoveSubtree(preposition, added, added->GetChildIndex(holder));
    PT::RemoveWithEmptyParents(phrase, false);
}

// The verb phrase agrees with the subject; a counting determiner gives neuter singular.
void AgreementWithSubject(CPolSyntGenerator* generator, CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NOUN, ID_SUBJ);
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    if (!subject || !predicate || !PT::FindHeadLeaf(predicate))
        return;
    const int index = s->GetChildIndex(subject);
    CParseTree* e = generator->TransformNode(subject);
    if (!e)
        return;
    if (e != subject && index >= 0)
        s->ReplaceChildAt(index, e, false);
    const int gender = e->GetMorphValueRaw(ID_GENDER);
    const int number = e->GetMorphValueRaw(ID_NUMBER);
    const int person = e->GetMorphValueRaw(ID_PERSON);

    bool stopped = false;
    CParseTree* level = PT::FindHeadLeaf(e);
    if (!level)
        level = e;
    for (; level; level = level->GetParent()) {
        CParseTree* determiner = PT::FindChildWithRole(level, ID_DETERM);
        if (determiner && !determiner->IsCategoryA(ID_NP) && !determiner->IsCategoryA(ID_DET0)) {
            CParseTree* head = determiner->IsCategoryA(ID_DP) ? PT::FindHeadLeaf(determiner) : nullptr;
            if (!(head && head->IsCategoryA(ID_DET0))) {
                stopped = true;
                break;
            }
        }
        if (level == e)
            break;
    }
    if (stopped) {
        e->SetMorphValue(ID_GENDER, ID_F_NEUT);
        e->SetMorphValue(ID_NUMBER, ID_F_SING);
        e->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        e->SetMorphValue(ID_CASE, Locked(ID_F_ACC));
    } else {
        PT::SetAttributeDown(e, ID_CASE, Locked(ID_F_NOM));
    }
    for (int key : {ID_GENDER, ID_NUMBER, ID_PERSON})
        PT::CopyAttribute(predicate, e, key);
    if (gender != 0)
        e->SetMorphValue(ID_GENDER, gender);
    if (number != 0)
        e->SetMorphValue(ID_NUMBER, number);
    if (person != 0)
        e->SetMorphValue(ID_PERSON, person);
}

// In the second pass ja, ty, my, wy alone as a nominative subject are left out
// (ty, my, wy stay with "jest").
void DropSubjectPronoun(CParseTree* s)
{
    CParseTree* subject = PT::FindDescendant(s, ID_NP, ID_SUBJ);
    if (!subject || PT::CountLiveChildren(subject) != 1)
        return;
    for (const char* ident : {"I-PPPRON-ja", "I-PPPRON-ty", "I-PPPRON-my", "I-PPPRON-wy"}) {
        CParseTree* pronoun = PT::FindDescendantWithLexeme(subject, ID_PER_PRON, ID_PRED, Lexeme(ident));
        if (!pronoun)
            continue;
        if (pronoun->GetMorphValue(ID_CASE) != ID_F_NOM)
            return;
        if (HasIdent(PT::FindHeadLeaf(s), "I-PV-jest") && !HasIdent(pronoun, "I-PPPRON-ja"))
            return;
        PT::RemoveWithEmptyParents(pronoun, false);
        return;
    }
}

// czy opens a yes-no question.
bool NeedsQuestionParticle(CParseTree* s)
{
    if (PT::CountLiveChildren(s) < 1 ||
        PT::FindDescendantWithLexeme(s, ID_PART, ID_MOD, Lexeme("I-PPART-nieprawdaż")))
        return false;
    CParseTree* first = PT::GetLiveChild(s, 0);
    if (!first || first->IsCategoryA(ID_SNT) || first->GetMorphValue(ID_WH) == ID_F_WH_Y)
        return false;
    CParseTree* firstLeaf = PT::FindFirstLeaf(s);
    if (!firstLeaf || firstLeaf->GetMorphValue(ID_WH) == ID_F_WH_Y)
        return false;
    if (s->GetMorphValue(ID_MODE) != ID_F_INDQ || s->GetMorphValue(ID_NEG) == ID_F_NEG_Y)
        return false;
    CParseTree* head = PT::FindHeadLeaf(s);
    if (!head || !head->IsCategoryA(ID_VERB))
        return false;
    if (s->GetParent() && s->GetParent()->GetMorphValue(ID_MODE) == ID_F_INDQ)
        return false;
    // The clause is transformed in both passes: a particle the first pass
    // put in front already asks the question ("Czy czy lubisz").
    if (firstLeaf->IsCategoryA(Name("PART-PYT")) || firstLeaf->GetLexemeId() == Lexeme("I-PPART-czy"))
        return false;
    return !firstLeaf->IsCategoryA(ID_CONJ) && !firstLeaf->IsCategoryA(ID_DELIM);
}

} // namespace

CParseTree* CPolSyntGenerator::TransformClause(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const S = node;

    NegationFromSubject(S);

    // Apposition.
    if (CParseTree* predicate = FindChild(S, ID_NP, ID_PRED))
        if (CParseTree* modifier = FindChild(S, ID_NP, ID_MOD))
            CopyAgreement(modifier, predicate);

    InstrumentalAfterByc(S);
    BycBeforeSubjectInQuestion(S);

    // A participial modifier agrees with the clause it modifies.
    if (CParseTree* clause = FindChild(S, ID_SNT, ID_PRED)) {
        CParseTree* participle = FindChild(S, ID_VP, ID_MOD);
        if (participle && participle->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM) {
            CParseTree* transformed = TransformNode(clause);
            CopyAgreement(participle, transformed ? transformed : clause);
        }
    }

    ImpersonalPowiedziano(S);
    PrepositionBeforeRelative(S);

    // "co" as subject is neuter.
    if (CParseTree* subject = FindChild(S, ID_NP, ID_SUBJ))
        if (FindChildWithLexeme(subject, ID_PRON0, ID_PRED, Lexeme("I-PPRON-co")))
            SetAttributeDown(subject, ID_GENDER, ID_F_NEUT);

    // "cokolwiek" with a relative clause: neuter, and the relative "który" goes.
    if (CParseTree* phrase = FindChildOfCategory(S, ID_NP)) {
        CParseTree* relative = FindChildOfCategory(phrase, ID_SNT);
        if (relative && FindDescendantWithLexeme(phrase, ID_PRON0, ID_PRED, Lexeme("I-PPRON-cokolwiek"))) {
            if (CParseTree* word = FindRelativeKtory(relative)) {
                SetAttributeDown(S, ID_GENDER, ID_F_NEUT);
                SetAttributeDown(phrase, ID_GENDER, ID_F_NEUT);
                RemoveWithEmptyParents(word, false);
            }
        }
    }

    if (NeedsQuestionParticle(S)) {
        CParseTree* particle = CreateTreeNode(0, Name("PART-PYT"), ID_MOD, nullptr);
        S->InsertChild(particle, 0);
        const int preferred = Name("I-PPART-czy");
        ReplaceLexeme(particle, false, "czy", IsResolved(preferred) ? preferred : 0);
    }

    AgreementWithSubject(this, S);
    if (GetPassNumber() == 2)
        DropSubjectPronoun(S);

    TransformChildren(S);
    return S;
}

CParseTree* CPolSyntGenerator::TransformPrepPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const p = node;
    const int pronounForm = Name("ZAIM-OS-FORMA");
    const int nForm = Name("F-ZOF-NI");
    const bool haveNForm = IsResolved(pronounForm) && IsResolved(nForm);
    const int prepDo = Lexeme("I-PPREP-do");

    // 1. A lone pronoun other than ja, ty, my, wy takes its n-form after a preposition.
    if (haveNForm && FindChild(p, ID_PREP, ID_PRED)) {
        CParseTree* object = FindChild(p, ID_NP, ID_MOD);
        if (object && CountLiveChildren(object) == 1) {
            CParseTree* head = FindHeadLeaf(object);
            if (head && !HasAnyIdent(head, {"I-PPPRON-ja", "I-PPPRON-ty", "I-PPPRON-my", "I-PPPRON-wy"}))
                SetAttributeDown(object, pronounForm, Locked(nForm));
        }
    }

    CParseTree* doPrep = FindChildWithLexeme(p, ID_PREP, ID_PRED, prepDo);

    // 2. "do" with a bare number names the hour.
    if (doPrep) {
        CParseTree* number = FindDescendantOfCategory(p, ID_CARD_NUM);
        if (number && CountLiveChildren(number->GetParent()) == 1) {
            DeriveOrdinalNumeral(number);
            SetAttributeOnPhrase(number, ID_GENDER, Locked(ID_F_FEM));
            SetAttributeOnPhrase(number, ID_NUMBER, Locked(ID_F_SING));
        }
    }

    // 3. "odkąd" without a verb is the preposition "od".
    if (CParseTree* odkad = FindChildWithLexeme(p, ID_ADV0, ID_PRED, Lexeme("I-PADVP-odkąd"))) {
        CParseTree* clause = FindChildOfCategory(p, ID_SNT);
        if (!FindDescendantOfCategory(p, ID_VERB) && (!clause || !FindDescendantOfCategory(clause, ID_VERB))) {
            SetLexemeByIdent(odkad, "I-PPREP-od");
            odkad->SetCategory(ID_PREP);
        }
    }

    // 4. A personal pronoun after "do" is marked for its n-form down to its words.
    if (doPrep && haveNForm)
        if (CParseTree* pronoun = FindDescendant(p, ID_PER_PRON, ID_PRED))
            AddSimplePropertyToSubtree(pronoun, pronounForm, nForm);

    // 5. The preposition goes first.
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && p->GetChildIndex(prep) == 2)
        MoveSubtree(prep, p, 0);

    // 6. A preposition phrase of one word is replaced by that word.
    CParseTree* dissolved = nullptr;
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && CountLiveChildren(prep) == 1) {
        if (CParseTree* word = FindFirstLeaf(prep)) {
            word->SetSyntRole(ID_PRED);
            DissolveNode(prep);
            dissolved = prep;
        }
    }

    // 7. The object takes the case the preposition governs.
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && CountLiveChildren(p) >= 2) {
        const auto& children = p->GetChildren();
        size_t at = static_cast<size_t>(p->GetChildIndex(prep)) + 1;
        // The emptied phrase of rule 6 sits right after its word; the object follows it.
        if (at < children.size() && children[at] == dissolved)
            ++at;
        CParseTree* object = at < children.size() ? children[at] : nullptr;
        CParseTree* head = FindHeadLeaf(prep);
        if (object && head) {
            const int index = head->GetLexemeId() & 0xFFFFF;
            for (const PrepositionCase& row : m_prepositionCases) {
                if (row.lexemeIndex != index)
                    continue;
                if (!object->FindProperty(ID_DESTINATION_PHRASE))
                    SetAttributeDown(object, ID_CASE, row.caseValue);
                break;
            }
        }
    }

    TransformChildren(p);
    return p;
}

} // namespace Edition31
