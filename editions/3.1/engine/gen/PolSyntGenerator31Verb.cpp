// Edition 3.1 Polish verb-phrase and leaf rules.
#include "PolSyntGenerator31.h"

#include "GenRuleSupport.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"

#include <algorithm>

namespace Edition31 {

using namespace genrules;

namespace {

constexpr int kPolishLanguage = 0x10000000;
constexpr int kAspectPairDerivation = 8;

// The aspect partner of a verb (derivation base of type 8) in the Polish side's lexicon;
// the id itself when there is none.
int AspectPartner(int verbId)
{
    CLanguageModule* module = GetLanguageDirection()->source == kPolishLanguage ? GetSourceLanguageModule()
                                                                                 : GetTargetLanguageModule();
    CLexicon* lexicon = module ? module->GetLexicon() : nullptr;
    if (!lexicon)
        return verbId;
    const int base = lexicon->GetDerivationBase(verbId, kAspectPairDerivation);
    return base != 0 ? base : verbId;
}

// The first table row keyed on the id; null when none.
const std::vector<int>* FindRow(const std::vector<std::vector<int>>& table, int id)
{
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const std::vector<int>& row, int key) { return !row.empty() && row[0] < key; });
    return it != table.end() && !it->empty() && (*it)[0] == id ? &*it : nullptr;
}

bool IsNegated(CParseTree* node)
{
    return node && node->GetMorphValue(ID_NEG) == ID_F_NEG_Y;
}

bool HasNieBelow(CParseTree* node, int category)
{
    return PT::FindDescendantWithLexeme(node, category, ID_MOD, Lexeme("I-PADVP-nie")) != nullptr;
}

// The table cases of rules on verbs apply to a verb phrase that no negation reaches.
bool TableCasesApply(CParseTree* vp, CParseTree* head)
{
    if (!head || !head->IsCategoryA(ID_VERB) || ((head->GetLexemeId() >> 20) & 0x3F) != 2)
        return false;
    if (IsNegated(vp) || IsNegated(head) || HasNieBelow(vp, ID_NEG_ADV))
        return false;
    if (PT::FindAncestor(vp, ID_SNT, ID_PRED_COMP)) {
        CParseTree* governing = PT::FindAncestor(vp, ID_VP, ID_PRED);
        if (governing && (IsNegated(governing) || HasNieBelow(governing, ID_NEG_ADV)))
            return false;
    }
    return true;
}

// The object of a negated verb phrase: the first NP with role OBJ across clauses, else the first DP.
CParseTree* DeepObject(CParseTree* vp)
{
    CParseTree* object = PT::FindDescendantAcrossClauses(vp, ID_NP, ID_OBJ);
    return object ? object : PT::FindDescendantAcrossClauses(vp, ID_DP, ID_OBJ);
}

bool IsNegatedWithNie(CParseTree* node, bool nieAsChild)
{
    if (IsNegated(node))
        return true;
    const int nie = Lexeme("I-PADVP-nie");
    return nieAsChild ? PT::FindChildWithLexeme(node, ID_ADV, ID_MOD, nie) != nullptr
                      : PT::FindDescendantWithLexeme(node, ID_ADV, ID_MOD, nie) != nullptr;
}

// The clause whose subject the participle and adjective rules read.
CParseTree* AgreementClause(CParseTree* vp)
{
    CParseTree* clause = PT::FindAncestorOfCategory(vp, ID_SNT);
    if (clause && clause->GetMorphValue(ID_VB_FORM) != ID_F_BASE_FORM)
        clause = PT::FindAncestorOfCategory(clause, ID_SNT);
    return clause;
}

// The clause begins with an indicative statement that can take "że".
bool CanTakeZe(CParseTree* clause)
{
    if (FindDescendantWithLexemeAnyRole(clause, Name("CONJ-POD"), Lexeme("I-PCONJ-że")))
        return false;
    if (clause->GetMorphValue(ID_MODE) != ID_F_IND || PT::FindChildWithRole(clause, ID_COMPL))
        return false;
    CParseTree* first = PT::FindFirstLeaf(clause);
    return first && first->GetMorphValue(ID_WH) != ID_F_WH_Y;
}

void InsertZeBefore(CParseTree* vp, CParseTree* clause)
{
    CParseTree* ze = CreateTreeNode(0, Name("CONJ-POD"), ID_COMPL, nullptr);
    InsertBefore(vp, ze, clause);
    PT::ReplaceLexeme(ze, false, CP1250("że"), 0);
}

// The auxiliary of a tensed verb phrase ("być", else "będę", else "zostać") and its participle.
CParseTree* FindParticipleAuxiliary(CParseTree* tensed, CParseTree*& participle)
{
    participle = nullptr;
    CParseTree* auxiliary = nullptr;
    for (const char* ident : {"I-PV-być", "I-PV-będę", "I-PV-zostać"})
        if (!auxiliary)
            auxiliary = PT::FindChildWithLexeme(tensed, ID_VERB, ID_PRED, Lexeme(ident));
    if (!auxiliary)
        return nullptr;
    participle = PT::FindChild(tensed, ID_IMS_ADJ, ID_MOD);
    if (!participle)
        participle = PT::FindChild(PT::FindChild(tensed, ID_VERB, ID_MOD), ID_IMS_ADJ, ID_PRED);
    return auxiliary;
}

} // namespace

CParseTree* CPolSyntGenerator::TransformVerbPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const vp = node;
    const int byc = Lexeme("I-PV-być");

    // 1. Instrumental after "być" in the infinitive.
    if (CParseTree* w = FindDescendantWithLexeme(vp, ID_AUX, ID_PRED, byc);
        w && vp->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM && w->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM)
        SetAttributeDown(FindChild(vp, ID_NOUN, ID_OBJ), ID_CASE, ID_F_INSTR);

    // 2. Instrumental after a reflexive verb.
    {
        CParseTree* head = FindHeadLeaf(vp);
        CParseTree* tensed = FindDescendantOfCategory(vp, ID_TVP);
        const bool reflexive = (head && head->GetMorphValue(ID_REFL) == ID_F_REFL_Y) ||
                               (tensed && tensed->GetMorphValue(ID_REFL) == ID_F_REFL_Y);
        CParseTree* object = FindChild(vp, ID_NP, ID_OBJ);
        if (reflexive && object && !FindChild(vp, ID_NOUN, ID_IOBJ))
            SetAttributeDown(object, ID_CASE, ID_F_INSTR);
    }

    // 3. The subject of a bare infinitive becomes a dative object.
    if (FindChild(vp, ID_IMS_ADV, ID_PRED)) {
        CParseTree* s = FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (s && s->GetMorphValue(ID_MODE) == ID_F_BARE_INF) {
            CParseTree* subject = FindChild(s, ID_NP, ID_SUBJ);
            CParseTree* verb = FindChild(s, ID_VP, ID_PRED);
            if (subject && verb) {
                MoveSubtree(subject, vp, vp->GetChildIndex(s));
                subject->SetSyntRole(ID_OBJ);
                SetAttributeDown(subject, ID_CASE, Locked(ID_F_DAT));
                SetAttributeDown(verb, ID_VB_FORM, ID_F_INF_FORM);
            }
        }
    }

    // 4, 5. Cases of the verb's objects from the verb tables.
    if (CParseTree* head = FindHeadLeaf(vp); TableCasesApply(vp, head)) {
        CParseTree* object = FindChildWithRole(vp, ID_OBJ);
        CParseTree* indirect = FindChildWithRole(vp, ID_IOBJ);
        const int verb = AspectPartner(head->GetLexemeId());
        if (object && indirect) {
            if (const std::vector<int>* row = FindRow(m_twoObjectVerbs, verb); row && row->size() >= 3) {
                SetAttributeDown(indirect, ID_CASE, Locked((*row)[1]));
                SetAttributeDown(object, ID_CASE, Locked((*row)[2]));
            }
        } else if (object) {
            if (const std::vector<int>* row = FindRow(m_verbCases, verb); row && row->size() >= 2)
                SetAttributeDown(object, ID_CASE, Locked((*row)[1]));
        }
    }

    // 6. "iść" to a geographical name is "jechać".
    if (CParseTree* head = FindHeadLeaf(vp); HasIdent(head, "I-PV-iść")) {
        CParseTree* phrase = FindChild(vp, ID_PP, ID_MOD);
        CParseTree* place = FindChildWithLexeme(phrase, ID_PREP, ID_PRED, Lexeme("I-PPREP-do"))
                                ? FindHeadLeaf(FindChild(phrase, ID_NP, ID_MOD))
                                : nullptr;
        const int placeConcept = Name("WN-PN-nazwa_geograficzna");
        const int jechac = Name("I-PV-jechać");
        if (place && IsResolved(placeConcept) && IsResolved(jechac) && ::IsCategoryA(place->GetLexemeId(), placeConcept))
            SetLexeme(head, jechac);
    }

    // 7. "coś" before the verb.
    if (CParseTree* tensed = FindChild(vp, ID_TVP, ID_PRED); tensed && !HasIdent(FindHeadLeaf(tensed), "I-PV-być")) {
        CParseTree* object = FindChildWithRole(vp, ID_OBJ);
        if (object && GetLiveSibling(tensed, 1) == object && HasIdent(FindHeadLeaf(object), "I-PPRON-coś"))
            MoveSubtree(object, vp, vp->GetChildIndex(tensed));
    }

    // 8. Gender of a subjectless clause.
    {
        CParseTree* predicate = FindChildWithRole(vp, ID_PRED);
        CParseTree* clause = FindChildOfCategory(vp, ID_SNT);
        if (predicate && clause && predicate != clause && !FindDescendant(clause, ID_NP, ID_SUBJ) &&
            !FindDescendantWithLexeme(clause, ID_AUX, ID_MOD, Lexeme("I-PV-bym")))
            CopyAttribute(clause, predicate, ID_GENDER);
    }

    // 9. "aby"/"by" take a perfective infinitive.
    {
        CParseTree* conjunction = FindChildOfCategory(vp, Name("CONJ-POD"));
        CParseTree* governed = FindChild(vp, ID_VP, ID_PRED);
        if (governed && HasAnyIdent(conjunction, {"I-PCONJ-aby", "I-PCONJ-by"})) {
            SetAttributeDown(governed, ID_VB_FORM, Locked(ID_F_INF_FORM));
            SetAttributeDown(governed, ID_PERFECT, Locked(ID_F_PERFECT_Y));
        }
    }

    // 10. Coordinated verb phrase.
    if (CParseTree* first = FindChild(vp, ID_VP, ID_PRED))
        if (CParseTree* member = FindChild(vp, ID_VP, ID_COMPL)) {
            CopyAgreement(member, first);
            CopyAttribute(member, first, ID_VB_FORM);
        }

    // 11. "że" after verbs of saying and thinking.
    if (CParseTree* clause = FindChild(vp, ID_SNT, ID_MOD); clause && FindAncestorOfCategory(vp, ID_SNT)) {
        CParseTree* tensed = FindChild(vp, ID_VP, ID_PRED);
        CParseTree* head = FindHeadLeaf(vp);
        if (tensed && head && head->IsCategoryA(ID_VERB) &&
            HasAnyIdent(head, {"I-PVERB-powiedzieć", "I-PVERB-mówić", "I-PVERB-myśleć"}) &&
            GetLiveSibling(tensed, 1) == clause && CanTakeZe(clause))
            InsertZeBefore(vp, clause);
    }

    // 12. "że" before a predicate complement clause.
    if (CParseTree* clause = FindChild(vp, ID_SNT, ID_PRED_COMP); clause && FindAncestorOfCategory(vp, ID_SNT)) {
        CParseTree* verb = FindChild(vp, ID_VERB, ID_PRED);
        if (!verb)
            verb = FindChildOfCategory(vp, ID_IMS_ADV);
        if (verb && PrecedesSibling(verb, clause) && clause->GetMorphValue(ID_VB_FORM) == ID_F_BASE_FORM &&
            CanTakeZe(clause))
            InsertZeBefore(vp, clause);
    }

    // 13. Genitive of negation through an infinitive.
    if (IsNegatedWithNie(vp, true)) {
        CParseTree* complement = FindDescendant(vp, ID_SNT, ID_PRED_COMP);
        if (complement && complement->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM) {
            CParseTree* object = DeepObject(vp);
            if (object && object->GetMorphValue(ID_CASE) == ID_F_ACC)
                SetAttributeDown(object, ID_CASE, Locked(ID_F_GEN));
        }
    }

    // 14. Genitive of negation of a deeper object.
    if (IsNegatedWithNie(vp, false)) {
        CParseTree* object = DeepObject(vp);
        CParseTree* governing = FindAncestor(object, ID_VP, ID_PRED);
        if (object && governing && IsNegatedWithNie(governing, false) &&
            object->GetMorphValue(ID_CASE) == ID_F_ACC)
            SetAttributeDown(object, ID_CASE, Locked(ID_F_GEN));
    }

    // 15. "teraz" before the verb.
    if (CParseTree* verb = FindChild(vp, ID_VP, ID_PRED))
        if (CParseTree* teraz = FindChildWithLexeme(vp, ID_ADV0, ID_MOD, Lexeme("I-PADV-teraz")))
            MoveSubtree(teraz, vp, vp->GetChildIndex(verb));

    // 16. Negation before the verb.
    if (CParseTree* verb = FindChild(vp, ID_VERB, ID_PRED))
        if (CParseTree* negation = FindChildOfCategoryAfter(vp, ID_NEG_ADV, verb))
            MoveSubtree(negation, vp, vp->GetChildIndex(verb));

    // 17. A separate "nie" in a tensed verb phrase.
    if (CParseTree* tensed = FindChild(vp, ID_TVP, ID_PRED)) {
        CParseTree* head = FindHeadLeaf(vp);
        CParseTree* first = FindFirstLeaf(vp);
        if (IsNegated(head) && !FindChildOfCategory(tensed, ID_NEG_ADV) && !HasIdent(first, "I-PADVP-nie")) {
            SetAttributeDown(head, ID_NEG, Locked(ID_F_NEG_N));
            CParseTree* nie = CreateTreeNode(0, ID_NEG_ADV, ID_MOD, nullptr);
            tensed->InsertChild(nie, 0);
            const int preferred = Name("I-PADVP-nie");
            ReplaceLexeme(nie, false, "nie", IsResolved(preferred) ? preferred : 0);
        }
    }

    // 18, 19. Accusative object, genitive under "nie".
    {
        CParseTree* object = FindChild(vp, ID_NOUN, ID_OBJ);
        if (!object)
            object = FindChild(vp, ID_DP, ID_OBJ);
        CParseTree* head = FindHeadLeaf(vp);
        if (object && head && !HasIdent(head, "I-PV-być")) {
            const bool nie = HasNieBelow(vp, ID_ADV);
            if (!nie) {
                SetAttributeDown(object, ID_CASE, ID_F_ACC);
                if (head->GetMorphValue(ID_CASE) == ID_F_INSTR && !head->IsCategoryA(ID_VERB))
                    SetAttributeDown(object, ID_CASE, ID_F_GEN);
            } else {
                SetAttributeDown(object, ID_CASE, ID_F_GEN);
            }
        }
    }

    // 20. Modifier and indirect-object nouns.
    SetAttributeDown(FindChild(vp, ID_NOUN, ID_MOD), ID_CASE, ID_F_ACC);
    SetAttributeDown(FindChild(vp, ID_NOUN, ID_IOBJ), ID_CASE, ID_F_DAT);

    // 21, 22. Agreement with "być".
    {
        CParseTree* f = FindChild(vp, ID_NP, ID_OBJ);
        if (!f)
            f = FindChild(vp, ID_NP, ID_MOD);
        CParseTree* g = FindHeadLeaf(f);
        CParseTree* b = FindDescendantWithLexeme(vp, ID_AUX, ID_PRED, byc);
        if (g && b) {
            if (!g->IsCategoryA(ID_NOUN)) {
                if (!HasIdent(g, "I-EPRON_one"))
                    CopyAgreement(f, b);
            } else if (CParseTree* clause = FindAncestorOfCategory(vp, ID_SNT)) {
                CParseTree* subject = FindDescendant(clause, ID_NP, ID_SUBJ);
                if (HasIdent(FindHeadLeaf(subject), "I-PDETP-ten"))
                    CopyAgreement(b, f);
            }
        }
    }

    // 23. A one-word determiner object agrees with "być".
    if (CParseTree* determiner = FindChild(vp, ID_DP, ID_OBJ); determiner && CountLiveChildren(determiner) == 1) {
        CParseTree* verbHead = FindHeadLeaf(FindChildOfCategory(vp, ID_VERB));
        if (HasIdent(verbHead, "I-PV-być"))
            CopyAgreement(determiner, verbHead);
    }

    // 24. Negation spreading to the verb.
    if (CParseTree* verb = FindChild(vp, ID_VERB, ID_PRED)) {
        if (IsNegated(FindChildOfCategory(vp, ID_NP)))
            SetAttributeDown(verb, ID_NEG, ID_F_NEG_Y);
        if (IsNegated(FindChildOfCategory(vp, ID_AP)))
            SetAttributeDown(verb, ID_NEG, ID_F_NEG_Y);
        CParseTree* adverb = FindDescendantOfCategory(vp, ID_ADV);
        if (IsNegated(adverb) && !HasIdent(adverb, "I-PADVP-nie"))
            SetAttributeDown(verb, ID_NEG, ID_F_NEG_Y);
    }

    // 25. Participle agreement; 26. adjective agreement.
    {
        CParseTree* tensed = FindChild(vp, ID_TVP, ID_PRED);
        CParseTree* participle = nullptr;
        CParseTree* auxiliary = tensed ? FindParticipleAuxiliary(tensed, participle) : nullptr;
        CParseTree* clause = AgreementClause(vp);
        const bool clauseHasSubject = clause && FindChild(clause, ID_NOUN, ID_SUBJ);
        if (auxiliary && participle && clauseHasSubject)
            CopyAgreement(participle, auxiliary);

        CParseTree* adjective = FindChildOfCategory(vp, ID_ADJ);
        if (adjective && adjective->GetSyntRole() != ID_PRED && FindHeadLeaf(vp) && clauseHasSubject) {
            CParseTree* source = tensed ? auxiliary : FindChild(vp, ID_VERB, ID_PRED);
            if (source)
                CopyAgreement(adjective, source);
        }
    }

    // 27. The object of a verbal noun is in the genitive.
    if (CParseTree* head = FindHeadLeaf(vp); head && head->IsCategoryA(ID_ODS_NOUN))
        SetAttributeDown(FindChild(vp, ID_NP, ID_OBJ), ID_CASE, ID_F_GEN);

    TransformChildren(vp);
    return vp;
}

namespace {

// F-MOS stays, anything else becomes F-NMOS.
void SetPluralGender(CParseTree* leaf)
{
    const int personal = Name("F-MOS");
    leaf->SetMorphValue(ID_GENDER, leaf->GetMorphValue(ID_GENDER) == personal ? personal : Name("F-NMOS"));
}

bool IsGenderNumeral(CParseTree* leaf)
{
    return HasAnyIdent(leaf, {"I-PNUM-dwa", "I-PNUMP-obu", "I-PNUMP-obydwu", "I-PNUM-półtora"});
}

// The leaf keeps its place, role and attributes, takes the category and gets a deep copy of
// itself as its child; the word goes before or after the copy.
void MakePhrase(CParseTree* leaf, int category, CParseTree* word, bool wordFirst)
{
    CParseTree* copy = leaf->Clone();
    leaf->InsertChild(copy);
    leaf->SetCategory(category);
    leaf->InsertChild(word, wordFirst ? 0 : -1);
}

} // namespace

CParseTree* CPolSyntGenerator::TransformLeaf(CParseTree* leaf)
{
    if (!leaf || !leaf->IsLeaf())
        return leaf;
    CParseTree* const L = leaf;

    // 1. Possible number.
    const int possible = L->GetMorphValue(ID_POSSIBLE_NUMB);
    if (possible == ID_F_POSSIBLE_PLURAL)
        L->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    else if (possible == ID_F_POSSIBLE_SING)
        L->SetMorphValue(ID_NUMBER, ID_F_SING);

    // 2. "powinien" has only past-tense forms.
    if (HasIdent(L, "I-PV-powinienem") && L->GetMorphValue(ID_TENSE) == ID_F_PRESENT)
        SetAttributeDown(L, ID_TENSE, ID_F_PAST);

    // 3. dwa, obu, obydwu, półtora: feminine only in the nominative-like cases.
    if (L->IsCategoryA(ID_NUM) && IsGenderNumeral(L)) {
        CParseTree* phrase = FindAncestorOfCategory(L, ID_NP);
        if (phrase && FindDescendant(phrase, ID_NOUN, ID_PRED)) {
            const int caseValue = L->GetMorphValue(ID_CASE);
            const bool nominativeLike = caseValue == ID_F_NOM || caseValue == ID_F_ACC || caseValue == ID_F_VOC;
            if (!(nominativeLike && L->GetMorphValue(ID_GENDER) == ID_F_FEM))
                SetPluralGender(L);
        }
    } else if (L->IsCategoryA(ID_NUM) && !L->IsCategoryA(ID_ORD_NUM)) {
        // 4. Other cardinal numerals take the plural genders.
        SetPluralGender(L);
    }

    // 5. A negated verbal noun gets a separate "nie".
    if (L->IsCategoryA(ID_ODS_NOUN) && L->GetMorphValue(ID_NEG) == ID_F_NEG_Y && L->GetParent()) {
        CParseTree* previous = GetPreviousLeafByIndex(L);
        if (!previous || !previous->IsCategoryA(ID_NEG_ADV)) {
            MakePhrase(L, ID_NP, NewWordNode("nie", ID_NEG_ADV, ID_MOD, "I-PADVP-nie"), true);
            return L;
        }
    }

    // 6. "on" by gender.
    if (HasIdent(L, "I-PPPRON-on")) {
        const int gender = L->GetMorphValue(ID_GENDER);
        if (gender == ID_F_FEM || gender == Name("F-NMOS"))
            ReplaceWordByIdent(L, "I-PPPRON-ona");
        else if (gender == ID_F_NEUT)
            ReplaceWordByIdent(L, "I-PPPRON-ono");
    }

    // 7. "ten" and "wszystek" default to the neuter.
    if (HasAnyIdent(L, {"I-PDETP-ten", "I-PDETP-wszystek"}) && L->GetMorphValue(ID_GENDER) == 0)
        SetAttributeIfUnlocked(L, ID_GENDER, ID_F_NEUT);

    // 8. The imperative of "przychodzić" is that of "chodzić".
    if (HasIdent(L, "I-PV-przychodzić") && L->GetMorphValue(ID_VB_FORM) == ID_F_IMP_FORM)
        ReplaceWordByIdent(L, "I-PV-chodzić");

    // 9. The future of "być" has a lexeme of its own.
    if (HasIdent(L, "I-PV-być") && L->GetMorphValue(ID_TENSE) == ID_F_FUTURE)
        ReplaceWordByIdent(L, "I-PV-będzieć");

    // 10, 11. Plurals of "człowiek" and "rok".
    if (HasIdentIndex(L, "I-PN-człowiek") && L->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        ReplaceWordByIdent(L, "I-PN-ludzi");
    if (HasIdentIndex(L, "I-PN-rok") && L->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        L->SetMorphValue(ID_GENDER, Name("F-NMOS"));

    // 12. Reflexive verbs get "się" after them unless their phrase holds one already.
    if (L->IsCategoryA(ID_VERB) && L->GetMorphValue(ID_REFL) == ID_F_REFL_Y && L->GetParent() &&
        !FindDescendantWithLexeme(L->GetParent(), ID_PART, ID_MOD, Lexeme("I-PPART-się")))
        MakePhrase(L, ID_TVP, NewWordNode("się", ID_PART, ID_MOD), false);
    return L;
}

} // namespace Edition31
