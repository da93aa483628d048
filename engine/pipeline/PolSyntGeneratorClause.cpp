// Polish clause rules: negation, agreement of predicates and quantity subjects, question
// word order and czy, and dropped subject pronouns.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "LiteralIdCache.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// The id of a name or lexeme ident given in UTF-8.
int Name(const char* utf8)
{
    return g_literalIds.GetUtf8(utf8);
}

// An ident that names no lexeme resolves to 0 or 1 and matches nothing.
bool IsResolved(int id)
{
    return id != 0 && id != 1;
}

// The resolved lexeme of an ident, 1 (matching no node) when it is unknown.
int Lexeme(const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    return IsResolved(id) ? id : 1;
}

bool IsLive(CParseTree* node)
{
    return node && !PT::IsRemoved(node);
}

// The node is live and its lexeme is one of the idents.
bool HasAnyIdent(CParseTree* node, std::initializer_list<const char*> idents)
{
    // The lexeme is compared before the call: most nodes asked have another.
    const int lexeme = node ? node->GetLexemeId() : 0;
    for (const char* ident : idents)
        if (const int id = Lexeme(ident); node && lexeme == id && PT::HasLexeme(node, id))
            return true;
    return false;
}

bool IsQuantityWord(CParseTree* node)
{
    return HasAnyIdent(node, {"I-PADV-dużo", "I-PNUMP-kilku", "I-PNUMP-paru", "I-PADV-trochę", "I-PADV-mało",
                              "I-PNUMP-wiele", "I-PADV-wiele"}) ||
           PolSyntIsNamedQuantityWord(node);
}

bool IsSmallNumeral(CParseTree* node)
{
    // "Trzech studentów przyszło": with men, trzy and cztery take the form
    // that counts like five.
    if (HasAnyIdent(node, {"I-PNUM-oba", "I-PNUM-obydwa", "I-PNUM-trzy", "I-PNUM-cztery"}))
        return !PolSyntBothOfMen(node);
    // "22 psy zostały znalezione": digits that agree like "dwa".
    return HasAnyIdent(node, {"I-PNUM-jeden", "I-PNUM-dwa", "I-PNUM-trzy", "I-PNUM-cztery"}) ||
           PolSyntIsAgreeingDigits(node);
}

// A cardinal lexeme of a vague amount ("wiele", "mało", "mniej"), not a number.
bool IsVagueAmount(CParseTree* node)
{
    CString name = node->GetLexemeId() ? GetCategoryName(node->GetLexemeId()) : CString();
    const int underscore = name.Find('_');
    if (underscore < 0)
        return false;
    const CString lemma = name.Mid(underscore + 1);
    for (const char* word : {"wiele", "niewiele", "mało", "mniej", "więcej", "dużo", "kilka", "parę", "ile"})
        if (lemma == CString(CP1250(word)))
            return true;
    return false;
}

bool IsLiveCardinal(CParseTree* node)
{
    return IsLive(node) && node->IsCategoryA(ID_CARD_NUM);
}

// Noun, comma, question clause: an address before a question.
bool IsAddressBeforeQuestion(CParseTree* first, CParseTree* clause)
{
    CParseTree* comma = PT::GetLiveChild(clause, 1);
    CParseTree* question = PT::GetLiveChild(clause, 2);
    return IsLive(first) && first->IsCategoryA(ID_NOUN) && PT::HasLexeme(comma, ID_COMMA) && IsLive(question) &&
           question->IsCategoryA(ID_SNT) && PT::HasAttributeValue(question, ID_MODE, ID_F_INDQ);
}

// A parentless Polish word node (category, role) with a preferred lexeme.
CParseTree* NewWordNode(const char* utf8Word, int category, int role, const char* preferredIdent)
{
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    const int preferred = Name(preferredIdent);
    PT::ReplaceLexeme(node, false, CP1250(utf8Word), IsResolved(preferred) ? preferred : 0);
    return node;
}

// Carries a subject's negation to the verb phrase.
void NegationFromSubject(CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NP, ID_SUBJ);
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    if (subject && predicate && PT::HasAttributeValue(subject, ID_NEG, ID_F_NEG_Y))
        PT::SetAttributeDown(predicate, ID_NEG, ID_F_NEG_Y);
    // "Żaden mężczyzna nie przyszedł", "Nikt nie wie", "Nic się nie stało".
    if (!subject || !predicate)
        return;
    std::vector<CParseTree*> words;
    subject->CollectLeaves(words);
    for (CParseTree* word : words)
        if (IsLive(word) && HasAnyIdent(word, {"I-PDETP-żaden", "I-PPRON-nic", "I-PPRON-nikt"})) {
            PT::SetAttributeDown(predicate, ID_NEG, ID_F_NEG_Y);
            return;
        }
}

// The participle of a passive infinitive after powinien agrees with the verb.
void PassiveAfterPowinien(CParseTree* s)
{
    if (!PT::FindChild(s, ID_NP, ID_SUBJ))
        return;
    CParseTree* head = PT::FindHeadLeaf(s);
    if (!PT::HasLexeme(head, Lexeme("I-PV-powinien")))
        return;
    CParseTree* complement = PT::FindDescendant(s, ID_SNT, ID_PRED_COMP);
    if (!PT::HasAttributeValue(complement, ID_VB_FORM, ID_F_INF_FORM))
        return;
    CParseTree* verbGroup = PT::FindDescendant(complement, ID_TVP, ID_PRED);
    if (!verbGroup)
        return;
    bool auxiliary = false;
    for (const char* ident : {"I-PV-być", "I-PV-będę", "I-PV-zostać"})
        auxiliary = auxiliary || PT::FindChildWithLexeme(verbGroup, ID_VERB, ID_PRED, Lexeme(ident));
    if (!auxiliary)
        return;
    CParseTree* participle = PT::FindChild(verbGroup, ID_IMS_ADJ, ID_MOD);
    if (!participle)
        participle = PT::FindChild(PT::FindChild(verbGroup, ID_VERB, ID_MOD), ID_IMS_ADJ, ID_PRED);
    if (!participle)
        return;
    if (CParseTree* sie = PT::FindDescendantWithLexeme(verbGroup, ID_PART, ID_MOD, Lexeme("I-PPART-się")))
        PT::RemoveWithEmptyParents(sie, false);
    CParseTree* outer = PT::FindAncestorOfCategory(s, ID_SNT);
    const bool topClause = outer == nullptr;
    if (outer && !PT::HasAttributeValue(outer, ID_VB_FORM, ID_F_BASE_FORM))
        outer = PT::FindAncestorOfCategory(outer, ID_SNT);
    if ((outer && PT::FindChild(outer, ID_NOUN, ID_SUBJ)) || topClause)
        PT::CopyAgreement(participle, head);
}

// In a wh-question a one-word być after the subject moves before it.
void BycFirstInWhQuestion(CParseTree* s)
{
    if (!PT::HasAttributeValue(PT::GetLeafAt(s, 0), ID_WH, ID_F_WH_Y))
        return;
    CParseTree* inner = PT::FindChildOfCategory(s, ID_SNT);
    CParseTree* subject = PT::FindChild(inner, ID_NP, ID_SUBJ);
    CParseTree* subjectHead = PT::FindHeadLeaf(subject);
    if (!subjectHead || PT::HasLexeme(subjectHead, Lexeme("I-PDETP-ten")))
        return;
    CParseTree* verb = PT::FindChild(inner, ID_VP, ID_PRED);
    if (!verb || inner->GetChildIndex(verb) < inner->GetChildIndex(subject))
        return;
    if (!PT::HasLexeme(PT::FindHeadLeaf(verb), Lexeme("I-PV-być")) || verb->GetLeafCount() != 1)
        return;
    PT::MoveSubtree(verb, inner, inner->GetChildIndex(subject));
}

// czy opens a yes/no question.
bool NeedsQuestionParticle(CParseTree* s)
{
    if (PT::CountLiveChildren(s) < 1 ||
        PT::FindDescendantWithLexeme(s, ID_PART, ID_MOD, Lexeme("I-PPART-nieprawdaż")))
        return false;
    if (s->GetChildren().empty())
        return false;
    CParseTree* first = s->GetChildren().front();
    if (!first)
        return false;
    if (first->IsCategoryA(ID_SNT) && PT::HasAttributeValue(first, ID_MODE, ID_F_INDQ))
        return false;
    if (IsLive(first) && first->IsCategoryA(ID_PP)) {
        CParseTree* object = PT::FindChildOfCategory(first, ID_NP);
        if (object && PT::HasAttributeValue(object, ID_WH, ID_F_WH_Y))
            return false;
    }
    if (first->GetMorphValue(ID_WH) == ID_F_WH_Y)
        return false;
    CParseTree* firstLeaf = PT::GetLeafAt(s, 0);
    if (!firstLeaf || firstLeaf->GetMorphValue(ID_WH) == ID_F_WH_Y || firstLeaf->IsCategoryA(ID_CONJ) ||
        firstLeaf->IsCategoryA(ID_DELIM))
        return false;
    if (s->GetMorphValue(ID_MODE) != ID_F_INDQ || s->GetMorphValue(ID_NEG) == ID_F_NEG_Y)
        return false;
    CParseTree* head = PT::FindHeadLeaf(s);
    if (!head || !head->IsCategoryA(ID_VERB))
        return false;
    if (s->GetParent() && s->GetParent()->GetMorphValue(ID_MODE) == ID_F_INDQ)
        return false;
    return !IsAddressBeforeQuestion(firstLeaf, s);
}

// A quantity subject (dużo, kilku, numerals from five on) gives the verb the neuter singular.
void QuantitySubject(CPolSyntGenerator* generator, CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NOUN, ID_SUBJ);
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    // "Większość studentów przyszła": a subject the parse read as an adjective
    // phrase ("most of the students") agrees through its head noun.
    CParseTree* nounHead = nullptr;
    if (!subject) {
        subject = PT::FindChild(s, ID_ADJP, ID_SUBJ);
        nounHead = PT::FindHeadLeaf(subject);
        if (!nounHead || !nounHead->IsCategoryA(ID_NOUN))
            return;
    }
    if (!subject)
        return;
    // "Gdzie jest twoja siostra?": a subject whose be stands before it, outside
    // a verb phrase, is still the nominative.
    if (!predicate && PT::FindChild(s, ID_AUX, ID_PRED) && !nounHead) {
        PT::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
        return;
    }
    if (!predicate || !PT::FindHeadLeaf(predicate))
        return;

    bool quantity = false;
    CParseTree* level = PT::FindHeadLeaf(subject);
    if (!level)
        level = subject;
    // "Trochę jedzenia zostało zjedzone": the quantity word heads the
    // subject itself, the noun it counts after it.
    if (level != subject && IsQuantityWord(level) && PT::FindChild(subject, ID_NP, ID_MOD))
        quantity = true;
    while (level) {
        // Any of the determiners counts ("te sześć kobiet", "moich trzech braci").
        for (CParseTree* determiner : level->GetChildren()) {
            if (!determiner || PT::IsRemoved(determiner) || determiner->GetSyntRole() != ID_DETERM)
                continue;
            CParseTree* word = PT::FindHeadLeaf(determiner);
            if (!word)
                continue;
            // "Dwoje dzieci przyszło": children take the collective numeral, which counts like five.
            const bool collective = IsSmallNumeral(word) && PT::HasLexeme(PT::FindHeadLeaf(subject), Lexeme("I-PN-dziecko"));
            if (IsQuantityWord(word) || (IsLiveCardinal(word) && !IsSmallNumeral(word)) || collective) {
                quantity = true;
                break;
            }
        }
        if (quantity)
            break;
        if (level == subject)
            break;
        level = level->GetParent();
    }
    // "Wielu zostało rannych", "Pięciu przyszło": a quantity word alone as the
    // subject, which the transfer gave the gender of the people it counts,
    // or a counting numeral alone counts too.
    if (CParseTree* head = PT::FindHeadLeaf(subject);
        !quantity && head && head != subject && PT::CountLiveChildren(subject) == 1 &&
        (((head->GetMorphValueRaw(ID_GENDER) & kLockMark) && IsQuantityWord(head)) ||
         (IsLiveCardinal(head) && !IsSmallNumeral(head) && !IsQuantityWord(head) &&
          !HasAnyIdent(head, {"I-PNUM-oba", "I-PNUM-obydwa"}) && !IsVagueAmount(head))))
        quantity = true;
    // "Więcej ludzi przyszło": więcej and mniej are still modifiers here.
    if (CParseTree* modifier = PT::FindChildWithRole(subject, ID_MOD); !quantity && PolSyntIsNamedQuantityWord(modifier))
        quantity = PT::FindChildOfCategory(subject, ID_NOUN) != nullptr;
    if (!quantity) {
        CParseTree* determinerPhrase = PT::FindChild(subject, ID_DP, ID_PRED);
        CParseTree* word = PT::FindHeadLeaf(determinerPhrase);
        if (word && (IsQuantityWord(word) || IsLiveCardinal(word)) &&
            PT::FindChildWithLexeme(determinerPhrase, ID_PREP, ID_MOD, Lexeme("I-PPREP-z")))
            quantity = true;
    }

    generator->TransformNode(subject);
    if (nounHead) {
        subject->SetMorphValue(ID_GENDER, nounHead->GetMorphValue(ID_GENDER));
        subject->SetMorphValue(ID_NUMBER, nounHead->GetMorphValue(ID_NUMBER));
        subject->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    }
    const int gender = subject->GetMorphValueRaw(ID_GENDER);
    const int number = subject->GetMorphValueRaw(ID_NUMBER);
    const int person = subject->GetMorphValueRaw(ID_PERSON);
    if (quantity) {
        subject->SetMorphValue(ID_GENDER, ID_F_NEUT);
        subject->SetMorphValue(ID_NUMBER, ID_F_SING);
        subject->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        subject->SetMorphValue(ID_CASE, ID_F_ACC | kLockMark);
    } else {
        PT::SetAttributeDown(subject, ID_CASE, ID_F_NOM | kLockMark);
    }
    for (int key : {ID_GENDER, ID_NUMBER, ID_PERSON})
        PT::CopyAttribute(predicate, subject, key);
    subject->SetMorphValue(ID_GENDER, gender);
    subject->SetMorphValue(ID_NUMBER, number);
    subject->SetMorphValue(ID_PERSON, person);
}

// "there are many people": być, which agrees with the noun phrase after it, stands in
// the neuter singular when a quantity word or a numeral from five on counts the noun
// ("jest wiele ludzi", "było pięć kotów"). The phrase node itself carries the values the
// verb takes over; its words keep their own.
void QuantityAfterThereIs(CParseTree* s)
{
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    CParseTree* object = PT::FindChild(predicate, ID_NP, ID_OBJ);
    if (PT::FindChild(s, ID_NP, ID_SUBJ) || !object || !PT::FindDescendantWithLexeme(predicate, ID_VERB, ID_PRED, Lexeme("I-PV-być")))
        return;
    CParseTree* determiner = PT::FindHeadLeaf(PT::FindChildWithRole(object, ID_DETERM));
    if (CParseTree* modifier = PT::FindChildWithRole(object, ID_MOD); !determiner && PolSyntIsNamedQuantityWord(modifier))
        determiner = modifier;
    if (!determiner || !(IsQuantityWord(determiner) || (IsLiveCardinal(determiner) && !IsSmallNumeral(determiner))))
        return;
    object->SetMorphValue(ID_GENDER, ID_F_NEUT);
    object->SetMorphValue(ID_NUMBER, ID_F_SING);
    object->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
}

// "to jest ...": być agrees with the predicate noun, which stays in the nominative.
void ToWithPredicateNoun(CParseTree* s)
{
    CParseTree* predicate = PT::FindDescendant(s, ID_VP, ID_PRED);
    CParseTree* object = PT::FindChild(predicate, ID_NP, ID_OBJ);
    CParseTree* objectHead = PT::FindHeadLeaf(object);
    if (!objectHead || !objectHead->IsCategoryA(ID_NOUN))
        return;
    CParseTree* byc = PT::FindDescendantWithLexeme(s, ID_AUX, ID_PRED, Lexeme("I-PV-być"));
    CParseTree* subject = PT::FindChild(s, ID_NP, ID_SUBJ);
    const bool to = PT::FindDescendantWithLexeme(s, ID_NP, ID_SUBJ, Lexeme("I-PDETP-ten")) ||
                    (subject && PT::CountLiveChildren(subject) == 1 &&
                     PT::FindChildWithLexeme(subject, ID_PRON0, ID_PRED, Lexeme("I-PPRON-to")));
    if (!byc || !to)
        return;
    PT::CopyAgreement(byc, object);
    // Over a gender the subject "to" locked on the verb: "To była moja wina".
    for (int key : {ID_GENDER, ID_NUMBER})
        if (const int value = object->GetMorphValue(key))
            PT::SetAttributeDown(byc, key, value | kLockMark);
    PT::SetAttributeDown(object, ID_CASE, ID_F_NOM);
    // "To są moi rodzice": a demonstrative alone before być and a noun is
    // "to", whatever the number English gave it.
    if (subject && PT::CountLiveChildren(subject) == 1)
        if (CParseTree* ten = PT::FindChildWithLexeme(subject, ID_DET, ID_PRED, Lexeme("I-PDETP-ten")); ten && ten->IsLeaf()) {
            ten->SetMorphValue(ID_NUMBER, ID_F_SING | kLockMark);
            ten->SetMorphValue(ID_GENDER, ID_F_NEUT | kLockMark);
        }
}

// "Czy jest to możliwe?": in a question that keeps być and its adjective in
// the clause itself, both agree with the subject, "to" neuter as well.
void QuestionComplementAgreement(CParseTree* s)
{
    CParseTree* subject = PT::FindChild(s, ID_NP, ID_SUBJ);
    CParseTree* adjective = PT::FindChild(s, ID_ADJP, ID_COMPL);
    CParseTree* byc = PT::FindChild(s, ID_AUX, ID_PRED);
    CParseTree* head = PT::FindHeadLeaf(subject);
    if (!adjective || !byc || !head || head == subject || PT::IsRemoved(head))
        return;
    for (int key : {ID_GENDER, ID_NUMBER})
        if (const int value = head->GetMorphValue(key)) {
            PT::SetAttributeDown(adjective, key, value);
            PT::SetAttributeDown(byc, key, value);
        }
    PT::SetAttributeDown(adjective, ID_CASE, ID_F_NOM);
}

// Masculine, feminine or neuter, whatever the kind of masculine.
int GenderKind(int gender)
{
    if (gender == ID_F_FEM || gender == ID_F_NEUT)
        return gender;
    return gender == 0 ? 0 : ID_F_MASC;
}

// The head verb of the predicate of s.
CParseTree* FiniteVerb(CParseTree* s)
{
    CParseTree* predicate = PT::FindChild(s, ID_VP, ID_PRED);
    return predicate ? PT::FindHeadLeafOfCategory(predicate, ID_VERB) : nullptr;
}

// The verb of s is a past form, which shows the subject's gender and number
// ("Kupił dom.", "Powiedziała, że ...").
bool VerbShowsGender(CParseTree* s)
{
    CParseTree* verb = FiniteVerb(s);
    return verb && verb->GetMorphValue(ID_TENSE) == ID_F_PAST;
}

// s is coordinated after a clause whose verb has another gender or number:
// the pronoun marks the change of subject ("Zamknęła bramę i on ...").
bool FollowsClauseOfAnotherSubject(CParseTree* s, CParseTree* pronoun)
{
    for (int offset = -1; offset >= -3; --offset) {
        CParseTree* before = PT::GetLiveSibling(s, offset);
        if (!before)
            return false;
        if (!before->IsCategoryA(ID_SNT))
            continue;
        CParseTree* verb = FiniteVerb(before);
        return verb && (GenderKind(verb->GetMorphValue(ID_GENDER)) != GenderKind(pronoun->GetMorphValue(ID_GENDER)) ||
                        verb->GetMorphValue(ID_NUMBER) != pronoun->GetMorphValue(ID_NUMBER));
    }
    return false;
}

// The pronoun, subject of the clause s, names the subject of the clause
// that s depends on: a third person singular of the same gender there.
bool RepeatsOuterSubject(CParseTree* s, CParseTree* subject, CParseTree* pronoun)
{
    if (subject->GetParent() != s)
        return false;
    CParseTree* outer = s->GetParent();
    while (outer && !outer->IsCategoryA(ID_SNT))
        outer = outer->GetParent();
    CParseTree* outerHead = outer ? PT::FindHeadLeaf(PT::FindChild(outer, ID_NP, ID_SUBJ)) : nullptr;
    // A subject pronoun the outer clause dropped is still told by its verb.
    if (outer && !outerHead && VerbShowsGender(outer))
        outerHead = FiniteVerb(outer);
    if (!outerHead || outerHead == pronoun || outerHead->GetMorphValue(ID_NUMBER) != ID_F_SING ||
        !(outerHead->IsCategoryA(ID_PER_PRON) || outerHead->IsCategoryA(ID_NOUN) || outerHead->IsCategoryA(ID_VERB)))
        return false;
    if ((outerHead->IsCategoryA(ID_PER_PRON) || outerHead->IsCategoryA(ID_VERB)) &&
        outerHead->GetMorphValue(ID_PERSON) != ID_F_THIRD_P)
        return false;
    const int gender = GenderKind(pronoun->GetMorphValue(ID_GENDER));
    return gender != 0 && gender == GenderKind(outerHead->GetMorphValue(ID_GENDER));
}

// ja, ty, my, wy alone as a nominative subject are left out, and so are oni
// and one: the verb says the person and number ("Przyszli wczoraj."); on and
// ona go before a past verb, whose ending says the gender too, unless the
// subject changes there.
void DropSubjectPronoun(CParseTree* s)
{
    CParseTree* subject = PT::FindDescendant(s, ID_NP, ID_SUBJ);
    if (!subject || PT::CountLiveChildren(subject) != 1)
        return;
    for (const char* ident : {"I-PPPRON-ja", "I-PPPRON-ty", "I-PPPRON-my", "I-PPPRON-wy", "I-PPPRON-oni", "I-PPPRON-one"}) {
        CParseTree* pronoun = PT::FindDescendantWithLexeme(subject, ID_PER_PRON, ID_PRED, Lexeme(ident));
        if (!pronoun)
            continue;
        // The lexicon may keep on, ona and ono under the lemma of oni: in the
        // singular only a pronoun that repeats the subject of the clause it
        // depends on goes ("Powiedział, że był zmęczony.").
        const bool third = std::string(ident) == "I-PPPRON-oni" || std::string(ident) == "I-PPPRON-one";
        if (third && pronoun->GetMorphValue(ID_NUMBER) != ID_F_PLURAL && !RepeatsOuterSubject(s, subject, pronoun) &&
            !(VerbShowsGender(s) && !FollowsClauseOfAnotherSubject(s, pronoun)))
            return;
        if (pronoun->GetMorphValue(ID_CASE) == ID_F_NOM)
            PT::RemoveWithEmptyParents(pronoun, false);
        return;
    }
}

} // namespace

CParseTree* CPolSyntGenerator::TransformClause(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const S = node;

    NegationFromSubject(S);

    // A predicative noun phrase agrees with the noun phrase it describes.
    if (CParseTree* predicate = FindChild(S, ID_NP, ID_PRED))
        if (CParseTree* modifier = FindChild(S, ID_NP, ID_MOD))
            CopyAgreement(modifier, predicate);

    PassiveAfterPowinien(S);
    BycFirstInWhQuestion(S);

    // A participle phrase agrees with the clause it modifies.
    if (CParseTree* clause = FindChild(S, ID_SNT, ID_PRED)) {
        CParseTree* participle = FindChild(S, ID_VP, ID_MOD);
        if (participle && participle->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM) {
            TransformNode(clause);
            CopyAgreement(participle, clause);
        }
    }

    // co as subject is neuter.
    if (CParseTree* subject = FindChild(S, ID_NP, ID_SUBJ))
        if (FindChildWithLexeme(subject, ID_PRON0, ID_PRED, Lexeme("I-PPRON-co")))
            SetAttributeDown(subject, ID_GENDER, ID_F_NEUT);

    // cokolwiek with a relative clause: neuter, and the relative który goes.
    if (CParseTree* phrase = FindChildOfCategory(S, ID_NP)) {
        CParseTree* relative = FindChildOfCategory(phrase, ID_SNT);
        if (relative && FindDescendantWithLexeme(phrase, ID_PRON0, ID_PRED, Lexeme("I-PPRON-cokolwiek"))) {
            const int ktory = Lexeme("I-PDETP-który");
            CParseTree* word = FindDescendantWithLexeme(relative, ID_DET0, ID_DETERM, ktory);
            if (!word)
                word = FindDescendantWithLexeme(relative, ID_DET0, ID_PRED, ktory);
            if (word) {
                SetAttributeDown(S, ID_GENDER, ID_F_NEUT);
                SetAttributeDown(phrase, ID_GENDER, ID_F_NEUT);
                RemoveWithEmptyParents(word, false);
            }
        }
    }

    // An address before a question makes the outer clause a statement.
    if (HasAttributeValue(S, ID_MODE, ID_F_INDQ) && IsAddressBeforeQuestion(GetLiveChild(S, 0), S))
        SetAttributeIfUnlocked(S, ID_MODE, ID_F_IND);

    if (NeedsQuestionParticle(S))
        S->InsertChild(NewWordNode("czy", Name("PART-PYT"), ID_MOD, "I-PPART-czy"), 0);

    QuantitySubject(this, S);
    QuantityAfterThereIs(S);
    ToWithPredicateNoun(S);
    QuestionComplementAgreement(S);
    DropSubjectPronoun(S);

    TransformChildren(S);
    return S;
}
