// Polish-to-English clause rules from the question rule on: do-support and
// auxiliaries of questions, single negation, sequence of tenses, the future,
// impersonal and experiencer subjects, relative words and fixed idioms.
#include "PolEngTransferClauseTools.h"

#include "CodePage.h"
#include "SyntForm.h"

#include <string>
#include <vector>

namespace {

using R = CPolEngClauseRules;
using T = ParseTreeTools;

constexpr int kGerundForm = 0x20100009;   // English VB-FORM F-GER-FORM
constexpr int kConjPod = 0x10100003;      // Polish subordinating conjunction
constexpr int kPartPyt = 0x10100006;      // Polish question particle

CParseTree* VerbPhraseOf(CParseTree* clause) { return clause->FindChild(ID_VP, ID_PRED); }
CParseTree* SubjectOf(CParseTree* clause) { return clause->FindChild(ID_NP, ID_SUBJ); }
CParseTree* ObjectOf(CParseTree* vp) { return vp ? vp->FindChild(ID_NP, ID_OBJ) : nullptr; }
bool HasWh(CParseTree* node) { return node && node->HasMorphValue(ID_WH, ID_F_WH_Y); }
int Position(CParseTree* node) { return node ? node->GetIndexInParent() : -1; }

CParseTree* Path2(CParseTree* node, int first, int second) {
    return node ? node->FindChildByRolePath(first, second, 0) : nullptr;
}
CParseTree* Path3(CParseTree* node, int first, int second, int third) {
    return node ? node->FindChildByRolePath(first, second, third, 0) : nullptr;
}

// Where a subject goes in the clause: after the comma and conjunction that
// open it and after the relative phrase that opens a relative clause ("a
// house in which there was ...").
int OpeningEnd(CParseTree* clause) {
    int at = 0;
    for (CParseTree* child : clause->GetChildren()) {
        if (!child || T::IsRemoved(child)) {
            ++at;
            continue;
        }
        const bool opening = child->HasSyntRole(ID_DUMMY) || child->HasSyntRole(ID_CONJUNCT);
        bool relative = false;
        if (!opening && clause->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_PP)) {
            std::vector<CParseTree*> leaves;
            child->CollectLeaves(leaves);
            for (CParseTree* leaf : leaves)
                relative = relative || R::Is(leaf, "I-EPRON0_which") || R::Is(leaf, "I-EPRON0_whom") ||
                           R::Is(leaf, "I-EDET0_whose");
        }
        if (!opening && !relative) break;
        ++at;
    }
    return at;
}

CParseTree* NewSubject(const char* word, int category) {
    CParseTree* pronoun = R::NewWord(word, category, ID_PRED);
    if (!pronoun) return nullptr;
    CParseTree* subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
    subject->InsertChild(pronoun);
    return subject;
}

// The third-person singular "be" of an impersonal passive ("it was said").
CParseTree* NewImpersonalBe(int tense) {
    CParseTree* be = R::NewWord("be", ID_AUX, ID_MOD);
    if (!be) return nullptr;
    be->SetMorphValue(ID_TENSE, tense);
    be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    be->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    be->SetMorphValue(ID_NUMBER, ID_F_SING);
    return be;
}

// Sets the lexeme of a new English word; the word is then its lexeme.
void SetLexeme(CParseTree* word, const char* ident) {
    if (const int id = R::Id(ident); word && id) T::SetLexeme(word, id);
}

// Sets the lexeme on a new English word (its text kept).
void SetEnglishLexeme(CParseTree* word, const char* ident) {
    const int id = R::Id(ident);
    if (!word || !id) return;
    const CString text = word->GetOwnText();
    T::SetLexeme(word, id);
    word->SetText(text);
}

CParseTree* FindWhNpOrPp(CParseTree* clause) {
    for (CParseTree* child : clause->GetChildren())
        if (child && !T::IsRemoved(child) && child->HasSyntRole(ID_MOD) &&
            (child->IsCategoryA(ID_NP) || child->IsCategoryA(ID_PP)) && HasWh(child))
            return child;
    return nullptr;
}

CParseTree* FindConjunction(CParseTree* clause, int role, const char* ident) {
    const int id = R::Id(ident);
    return id ? T::FindChildWithLexeme(clause, kConjPod, role, id) : nullptr;
}

bool HasModalPredicate(CParseTree* clause) { return T::FindDescendant(clause, ID_MODAL, ID_PRED) != nullptr; }

// A clause whose parent is a complement clause of a past-tense VP.
// A clause of "że" beside a clause in the past ("Anna powiedziała, że jest
// zmęczona": Anna said that she was tired).
// So too a question reported with "czy" ("zapytała, czy mam czas": she
// asked whether I had time).
bool BesidePastClause(CParseTree* clause) {
    CParseTree* parent = clause->GetParent();
    if (!parent || !parent->IsCategoryA(ID_SNT) || !clause->HasSyntRole(ID_PRED_COMP)) return false;
    bool whether = false;
    for (CParseTree* child : clause->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_CONJUNCT)) {
            const std::string name = GetCategoryName(child->GetLexemeId()).GetString();
            whether = whether || name == "I-PPART-PYT_czy" || name.find("_whether") != std::string::npos;
        }
    if (!whether && !FindConjunction(clause, ID_CONJUNCT, CP1250("I-PCONJ-że"))) return false;
    CParseTree* main = parent->FindChild(ID_SNT, ID_PRED);
    return main && main->HasMorphValue(ID_TENSE, ID_F_PAST) && !main->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
}

bool UnderPastComplement(CParseTree* clause) {
    CParseTree* parent = clause->GetParent();
    if (!parent || !parent->IsCategoryA(ID_SNT) || !parent->HasSyntRole(ID_PRED_COMP)) return false;
    CParseTree* vp = parent->GetParent();
    return vp && vp->IsCategoryA(ID_VP) && vp->HasMorphValue(ID_TENSE, ID_F_PAST);
}

// Rules 18 and 20: a negative pronoun beside a negative subject.
void NegativePronounAsObject(CPolEngTransfer& transfer, CParseTree* object) {
    if (!object || !object->HasMorphValue(ID_NEG, ID_F_NEG_Y)) return;
    CParseTree* pronoun = object->FindChild(ID_PRON0, ID_PRED);
    if (R::Is(pronoun, "I-PPRON-nikt")) R::Become(transfer, pronoun, "I-EPRON_anybody");
    else if (R::Is(pronoun, "I-PPRON-nic")) R::Become(transfer, pronoun, "I-EPRON_anything");
}

// Moves the VP's children before its first verbal child behind its PRED child.
void MoveLeadingChildrenBehindPred(CParseTree* vp) {
    CParseTree* pred = vp->FindChildByRole(ID_PRED);
    if (!pred) return;
    std::vector<CParseTree*> leading;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || T::IsRemoved(child)) continue;
        if (R::IsVerbal(child) || child == pred) break;
        leading.push_back(child);
    }
    CParseTree* after = pred;
    for (CParseTree* child : leading) {
        T::MoveAfter(child, after);
        after = child;
    }
}

// Whether a word of the clause asks for something (a wh-word): such a
// question is no yes-or-no question.
bool HasQuestionWord(CParseTree* clause) {
    std::vector<CParseTree*> leaves;
    clause->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!leaf) continue;
        if (leaf->HasMorphValue(ID_WH, ID_F_WH_Y)) return true;
        CString lower = leaf->GetOwnText();
        lower.MakeLower();
        const std::string text = platform::ToUtf8(lower.GetString());
        for (const char* word : {"kto", "co", "gdzie", "kiedy", "dlaczego", "czemu", "jak", "ile", "jaki", "jaka",
                                 "jakie", "który", "która", "które", "czyj", "kogo", "komu", "czego", "czym",
                                 "kim", "dokąd", "skąd", "po co", "jakim", "jaką", "ilu"})
            if (text == word) return true;
    }
    return false;
}

// Whether the node is a Polish modal word whose English is a modal that
// asks and negates by itself: "móc" (can), "musieć" (must), "powinien"
// (should); "chcieć" (want) takes do.
// Whether the verb takes as its complement an adjective phrase whose head
// can be read as a passive participle ("zostanie wkrótce otwarty").
bool HasParticipleComplement(CParseTree* verb) {
    CParseTree* vp = verb ? verb->GetParent() : nullptr;
    CParseTree* complement = vp ? vp->FindChild(ID_ADJP, ID_COMPL) : nullptr;
    CParseTree* participle = complement ? complement->FollowRoleChain(ID_PRED) : nullptr;
    return participle && participle != complement && participle->IsLeaf() &&
           ParseTreeTools::FindReadingOfCategory(participle, ID_IMSB_ADJ) != nullptr;
}

bool IsPolishModalOfEnglishModal(CParseTree* node) {
    if (!node || !node->IsLeaf() || !node->HasSyntRole(ID_MOD) || !node->IsCategoryA(ID_MODAL)) return false;
    const CString name = GetCategoryName(node->GetLexemeId());
    // (The past of "musieć" is "had to", which takes do.)
    if (name == CP1250("I-PMODAL_musieć"))
        return !node->HasMorphValue(ID_TENSE, ID_F_PAST) || node->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
    return name == CP1250("I-PMODAL_móc") || name == "I-PMODAL_powinien";
}

// The Polish modal beside the infinitive phrase that holds the clause's
// head ("czy możesz mi powiedzieć"), or null.
CParseTree* QuestionModal(CParseTree* clause, CParseTree* head) {
    CParseTree* infinitive = head ? head->GetParent() : nullptr;
    CParseTree* vp = infinitive ? infinitive->GetParent() : nullptr;
    // "może" read as the adverb beside an infinitive in one phrase ("jak Tom
    // może to zrobić"), which the verb phrase rules make "can".
    if (infinitive && infinitive->IsCategoryA(ID_VP) && head->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
        clause->Contains(infinitive))
        for (CParseTree* child : infinitive->GetChildren())
            if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_ADV0) &&
                CategoryNameIs(child->GetLexemeId(), CP1250("I-PADV0_może")))
                return child;
    if (!vp || !vp->IsCategoryA(ID_VP) || !clause->Contains(vp)) return nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (IsPolishModalOfEnglishModal(child)) return child;
    return nullptr;
}

} // namespace

bool CPolEngClauseRules::ApplyQuestion(CPolEngTransfer& transfer, CParseTree* clause) {
    // "Wiesz, kto zabił Toma?": a question mark after a clause and the
    // clause after its comma that the parse joined as two clauses asks with
    // the first, whose rule then runs.
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        !clause->HasMorphValue(ID_MODE, ID_F_INDQ) && inner && clause->FindChild(ID_SNT, ID_COMPL) &&
        !clause->FindChild(ID_VP, ID_PRED) && T::FindChildWithLexeme(clause, ID_DELIM, ID_DUMMY, ID_QUESTION) &&
        inner->FindChild(ID_VP, ID_PRED) && !inner->HasMorphValue(ID_PERSON, ID_F_FIRST_P) &&
        !(clause->GetParent() && clause->GetParent()->IsCategoryA(ID_SNT))) {
        inner->SetMorphValue(ID_MODE, ID_F_INDQ);
        return false;
    }
    if (!clause->HasMorphValue(ID_MODE, ID_F_INDQ)) return false;
    CParseTree* czy = clause->FindChild(kPartPyt, ID_MOD);
    if (!Is(czy, "I-PPART-czy")) czy = nullptr;
    // "Czy wiesz, że ...?": the question is the clause of "czy", which the
    // clause after the comma belongs to; that clause asks.
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        !czy && inner && Is(inner->FindChild(kPartPyt, ID_MOD), "I-PPART-czy")) {
        inner->SetMorphValue(ID_MODE, ID_F_INDQ);
        clause->SetMorphValue(ID_MODE, ID_F_IND);
        return false;
    }
    // "Co Tom może zrobić?": the parse took the name after "co" for a word
    // of its phrase; the name is the subject, "co" the question's object.
    if (CParseTree* subject = SubjectOf(clause); !czy && subject && HasWh(subject) && T::CountLiveChildren(subject) == 2)
        if (CParseTree* what = subject->FindChildByRole(ID_PRED), *name = subject->FindChild(ID_PN, ID_MOD);
            what && name && what->IsLeaf() && CategoryNameIs(what->GetLexemeId(), "I-PPRON0_co") && name->IsLeaf() &&
            name->HasMorphValue(ID_CASE, ID_F_NOM)) {
            subject->RemoveChild(name, false);
            CParseTree* named = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
            name->SetSyntRole(ID_PRED);
            named->InsertChild(name);
            for (int key : {ID_NUMBER, ID_GENDER, ID_CASE}) named->SetMorphValue(key, name->GetMorphValueRaw(key));
            subject->SetSyntRole(ID_MOD);
            T::SetAttributeDown(subject, ID_CASE, ID_F_ACC);
            if (!clause->InsertChild(named, Position(subject) + 1)) delete named;
        }
    CParseTree* adverb = czy ? nullptr : clause->FindChild(ID_ADV0, ID_MOD);
    // A question adverb that the parse left in the verb phrase before a
    // verb and its infinitive opens the clause ("dlaczego musiałeś iść":
    // why did you have to go); beside the verb alone the generator fronts
    // it ("gdzie jesteś": where are you).
    if (CParseTree* vp = VerbPhraseOf(clause); !czy && !adverb && vp && vp->FindChild(ID_VP, ID_PRED))
        if (CParseTree* first = T::GetLiveChild(vp, 0);
            first && first->IsLeaf() && first->IsCategoryA(ID_ADV0) && first->HasSyntRole(ID_MOD) && HasWh(first) &&
            !CategoryNameIs(first->GetLexemeId(), "I-PADV0_jak")) {
            T::MoveSubtree(first, clause, Position(vp));
            adverb = first;
        }
    CParseTree* whPhrase = czy || adverb ? nullptr : FindWhNpOrPp(clause);
    CParseTree* whDeterminer = Path2(clause, ID_SUBJ, ID_DETERM);
    if (HasWh(whDeterminer)) {
        // A subject asked for by its determiner keeps the order of a
        // statement ("który chłopiec przyszedł": which boy came); a phrase
        // in another case that the parse took for the subject is a fronted
        // question phrase ("jakiego koloru jest twój dom": what colour is
        // your house).
        CParseTree* subject = SubjectOf(clause);
        if (subject->HasMorphValue(ID_CASE, ID_F_NOM)) return false;
        if (!czy && !adverb && !whPhrase) {
            subject->SetSyntRole(ID_MOD);
            whPhrase = subject;
            // The nominative after "być" is then its subject.
            CParseTree* vp = VerbPhraseOf(clause);
            CParseTree* object = ObjectOf(vp);
            if (object && object->HasMorphValue(ID_CASE, ID_F_NOM) && Is(vp->FindChildByRole(ID_PRED), CP1250("I-PV-być"))) {
                T::MoveSubtree(object, clause, Position(vp));
                object->SetSyntRole(ID_SUBJ);
            }
        }
    }
    if (!HasWh(whDeterminer) || whPhrase) whDeterminer = Path3(clause, ID_PRED, ID_OBJ, ID_DETERM);
    if (!HasWh(whDeterminer)) whDeterminer = nullptr;
    // A question without "czy" asks yes or no all the same: its auxiliary
    // goes first, and the subject the generator gives it comes after it.
    const bool plain = !czy && !adverb && !whPhrase && !whDeterminer;
    // "Wiesz, jak to zrobić?": a question of a clause and its complement
    // clause asks with the first, which the rule then reaches.
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        plain && inner && !clause->FindChild(ID_VP, ID_PRED) && clause->FindChild(ID_SNT, ID_PRED_COMP) &&
        inner->FindChild(ID_VP, ID_PRED) && !HasQuestionWord(inner) &&
        // (Not "przepraszam, czy ...": the speaker asks no one whether he is sorry.)
        !inner->HasMorphValue(ID_PERSON, ID_F_FIRST_P)) {
        inner->SetMorphValue(ID_MODE, ID_F_INDQ);
        clause->SetMorphValue(ID_MODE, ID_F_IND);
        return false;
    }
    CParseTree* parent = clause->GetParent();
    const bool askingFirst = parent && parent->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED) &&
                             (parent->FindChild(ID_SNT, ID_PRED_COMP) || parent->FindChild(ID_SNT, ID_COMPL)) &&
                             !parent->HasMorphValue(ID_MODE, ID_F_INDQ) &&
                             T::FindChildWithLexeme(parent, ID_DELIM, ID_DUMMY, ID_QUESTION);
    if (plain && (HasQuestionWord(clause) || !clause->FindChild(ID_VP, ID_PRED) ||
                  (parent && parent->IsCategoryA(ID_SNT) && !askingFirst)))
        return false;

    CParseTree* pred = clause->FindChildByRole(ID_PRED);
    CParseTree* head = Head(clause);
    bool negated = clause->HasMorphValue(ID_NEG, ID_F_NEG_Y);
    if (negated) T::SetAttributeDown(pred, ID_NEG, ID_F_NEG_N);
    // The negation of the clause a question word stands before ("dlaczego
    // Tom nie przyszedł"): the auxiliary in front takes it ("why didn't Tom
    // come").
    CParseTree* innerNegation = nullptr;
    if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED); !negated && inner && !inner->FindChild(ID_SNT, ID_PRED))
        if (CParseTree* innerVp = VerbPhraseOf(inner);
            innerVp && !IsPolishModalOfEnglishModal(innerVp->FindChild(ID_MODAL, ID_MOD))) {
            innerNegation = innerVp->FindChild(ID_NEG_ADV, ID_MOD);
            if (!innerNegation || !innerNegation->IsLeaf() ||
                !CategoryNameIs(innerNegation->GetLexemeId(), "I-PNEG-ADV_nie"))
                innerNegation = nullptr;
            negated = innerNegation != nullptr;
        }
    const int tense = clause->GetMorphValue(ID_TENSE);
    const int number = clause->GetMorphValue(ID_NUMBER);
    const int person = clause->GetMorphValue(ID_PERSON);

    // The English auxiliary.
    CParseTree* aux = nullptr;
    bool perfect = false;
    // A modal is no auxiliary here: the generator puts the English modal
    // first ("czy możesz": can you).
    CParseTree* polishAux = head && head->IsCategoryA(ID_AUX) && !head->IsCategoryA(ID_MODAL) ? head : nullptr;
    if (!polishAux && head && head->GetParent()) polishAux = head->GetParent()->FindChild(ID_AUX, ID_MOD);
    if (polishAux && polishAux->IsCategoryA(ID_MODAL)) polishAux = nullptr;
    CParseTree* modal = QuestionModal(clause, head);
    if (clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y) &&
        !(modal && CategoryNameIs(modal->GetLexemeId(), CP1250("I-PMODAL_móc")))) {
        aux = NewWord("would", ID_MODAL, ID_COMPL);
        if (aux) {
            aux->SetMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
            if (negated) {
                aux->SetMorphValue(ID_NEG, ID_F_NEG_Y);
                SetLexeme(aux, "I-ECONTRACTION_wouldn't");
            }
        }
        T::SetAttributeDown(clause->FindChild(ID_SNT, ID_PRED), ID_CONDIT, ID_F_CONDIT_N);
    } else if (head && head->IsLeaf() && head->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) &&
               clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) && !modal &&
               (head == polishAux || (!polishAux && !head->IsCategoryA(ID_MODAL)))) {
        // The present perfect the clause rules chose ("mieszkasz tu od dwóch
        // lat?": have you lived here for two years) asks with "have"; the
        // verb keeps its participle.
        perfect = true;
        aux = NewWord("have", ID_AUX, ID_COMPL);
        // (The front "haven't" carries the negation of the verb phrase.)
        CParseTree* nie = head->GetParent() ? head->GetParent()->FindChild(ID_NEG_ADV, ID_MOD) : nullptr;
        if (!nie || !nie->IsLeaf() || !CategoryNameIs(nie->GetLexemeId(), "I-PNEG-ADV_nie")) nie = nullptr;
        // ("nie byłeś nigdy": "never" alone negates, "have you never been".)
        for (CParseTree* holder : {head->GetParent(), clause})
            for (CParseTree* child : holder ? holder->GetChildren() : std::vector<CParseTree*>())
                if (child && child->IsLeaf() && (CategoryNameIs(child->GetLexemeId(), "I-PADV0_nigdy") ||
                                                 CategoryNameIs(child->GetLexemeId(), "I-EADV0_never")))
                    nie = nullptr, negated = false;
        if (aux && (negated || nie)) {
            aux->SetMorphValue(ID_NEG, ID_F_NEG_Y);
            const int contraction = CPolEngTransfer::GetNegativeContraction(Id("I-EAUX_have"), tense, number, person);
            if (contraction) T::SetLexeme(aux, contraction);
            Delete(nie);
        }
    } else if (polishAux && Is(polishAux, CP1250("I-PV-zostać")) && (polishAux != head || HasParticipleComplement(head)) &&
               (polishAux->HasMorphValue(ID_TENSE, ID_F_PRESENT) || polishAux->HasMorphValue(ID_TENSE, ID_F_FUTURE))) {
        // "Czy dom zostanie zbudowany?": will the house be built; the verb
        // group keeps its "be" (so does the verb with the participle read as
        // its adjective: "czy most zostanie wkrótce otwarty").
        aux = NewWord("will", ID_AUX, ID_COMPL);
    } else if (polishAux) {
        aux = NewWord(Is(polishAux, CP1250("I-PV-będę")) ? "will" : "be", ID_AUX, ID_COMPL);
        if (polishAux == head && head->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
            head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            head = Become(transfer, head, "I-EAUX_be");
        } else {
            if (polishAux == head) head = nullptr;
            T::RemoveWithEmptyParents(polishAux, false);
        }
    } else if (clause->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
        aux = NewWord("will", ID_AUX, ID_COMPL);
        if (aux && negated) {
            aux->SetMorphValue(ID_NEG, ID_F_NEG_Y);
            SetLexeme(aux, "I-ECONTRACTION_won't");
        }
        T::SetAttributeDown(pred, ID_TENSE, ID_F_PRESENT);
        if (head) head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    } else if (head && head->HasMorphValue(ID_VB_FORM, kGerundForm)) {
        aux = NewWord("be", ID_AUX, ID_COMPL);
        if (aux && negated && !(person == ID_F_FIRST_P && number == ID_F_SING)) {
            aux->SetMorphValue(ID_NEG, ID_F_NEG_Y);
            const int contraction = CPolEngTransfer::GetNegativeContraction(Id("I-EAUX_be"), tense, number, person);
            if (contraction) T::SetLexeme(aux, contraction);
        }
    } else if (modal) {
        // "Czy możesz mi powiedzieć...?", "dlaczego Tom nie może": the
        // English modal asks itself (can you tell me, why can't Tom) and
        // takes no do; the generator puts it first with its negation.
        Delete(czy);
        return true;
    } else {
        aux = NewWord("do", ID_AUX, ID_COMPL);
        if (aux && negated) {
            aux->SetMorphValue(ID_NEG, ID_F_NEG_Y);
            const int contraction = CPolEngTransfer::GetNegativeContraction(Id("I-EAUX_do"), tense, number, person);
            if (contraction) T::SetLexeme(aux, contraction);
        }
        if (head) head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        // A verb like "chcieć" before the infinitive is the finite verb that
        // do-support leaves bare ("dlaczego Tom nie chce": why doesn't Tom want).
        CParseTree* infinitive = head ? head->GetParent() : nullptr;
        CParseTree* vp = infinitive ? infinitive->GetParent() : nullptr;
        if (CParseTree* modal = vp && vp->IsCategoryA(ID_VP) && clause->Contains(vp) ? vp->FindChild(ID_MODAL, ID_MOD)
                                                                                   : nullptr;
            modal && modal->IsLeaf())
            modal->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    }
    if (!aux) return true;
    if (innerNegation && aux->HasMorphValue(ID_NEG, ID_F_NEG_Y)) Delete(innerNegation);

    // Its place.
    CParseTree* subject = SubjectOf(clause);
    CParseTree* subjectWh = CPolEngTransfer::FindDeterminer(subject);
    CParseTree* object = Path2(clause, ID_PRED, ID_OBJ);
    if (czy && perfect && clause->FindChild(ID_SNT, ID_PRED) && SubjectOf(clause->FindChild(ID_SNT, ID_PRED))) {
        // (The clause after "czy" holds the subject and the participle:
        // "has" goes to it, "has Tom ever been".)
        Delete(czy);
        Insert(clause->FindChild(ID_SNT, ID_PRED), aux, 0);
    } else if (czy) {
        clause->ReplaceChild(czy, aux, true);
    } else if (adverb || whPhrase) {
        CParseTree* before = adverb ? adverb : whPhrase;
        Insert(before->GetParent(), aux, Position(before) + 1);
    } else if (subject && HasWh(subjectWh)) {
        Insert(subject, aux, Position(subjectWh) + 1);
    } else if (plain) {
        Insert(clause, aux, 0);
    } else if (object) {
        T::MoveSubtree(object, clause, 0);
        Insert(clause, aux, 1);
        if (CParseTree* pronoun = transfer.CreateSubjectPronoun(number, person, clause->GetMorphValue(ID_GENDER)))
            Insert(clause, pronoun, 2);
    } else {
        delete aux;
        return true;
    }

    if (whDeterminer) {
        CParseTree* vp = VerbPhraseOf(clause);
        if (vp && Is(vp, CP1250("I-PV-być")) && T::CountLiveChildren(vp) == 1)
            Insert(clause, NewWord("like", ID_ADV0, ID_MOD), Position(vp) + 1);
    }
    for (int key : {ID_PERSON, ID_NUMBER, ID_VB_FORM, ID_TENSE}) aux->SetMorphValue(key, clause->GetMorphValueRaw(key));
    if (perfect) aux->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
    return true;
}

void CPolEngClauseRules::ApplyLaterRules(CPolEngTransfer& transfer, CParseTree* clause, bool questionDone) {
    // 11. Negative pronoun subjects take no second negation.
    if (CParseTree* subject = SubjectOf(clause);
        subject && subject->HasMorphValue(ID_NEG, ID_F_NEG_Y) && T::FindDescendantOfCategory(clause, ID_NEG_ADV)) {
        T::SetAttributeDown(clause->FindChildByRole(ID_PRED), ID_NEG, ID_F_NEG_N);
        CParseTree* head = subject->FollowRoleChain(ID_PRED);
        if (Is(subject, "I-PPRON-nic") || Is(head, "I-PPRON-nic")) Become(transfer, head, "I-EPRON0_nothing");
        else if (Is(subject, "I-PPRON-nikt") || Is(head, "I-PPRON-nikt")) Become(transfer, head, "I-EPRON0_nobody");
    }

    // 12. Sequence of tenses under a past-tense verb.
    if (CParseTree* head = Head(clause);
        head && UnderPastComplement(clause) && !clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y)) {
        CParseTree* parent = clause->GetParent();
        if (clause->HasMorphValue(ID_TENSE, ID_F_PAST))
            T::SetAttributeDown(parent->FindChildByRole(ID_PRED), ID_VB_FORM, ID_F_PPART_FORM);
        else if (clause->HasMorphValue(ID_TENSE, ID_F_PRESENT))
            head->SetMorphValue(ID_TENSE, ID_F_PAST);
    } else if (head && BesidePastClause(clause) && clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) &&
               head->HasMorphValue(ID_TENSE, ID_F_PRESENT) && !head->HasMorphValue(ID_ASPECT, ID_F_PF) &&
               !head->HasMorphValue(ID_PERFECT, ID_F_PERFECT_Y) && !head->IsCategoryA(ID_MODAL) &&
               !clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y)) {
        // (Its present only: a perfective present says the future, which
        // becomes "would" with the other future forms.)
        head->SetMorphValue(ID_TENSE, ID_F_PAST);
    }

    // 13. Present tense for the future in conditions.
    {
        CParseTree* predNode = nullptr;
        if (clause->HasSyntRole(ID_PRED_COMP) && FindConjunction(clause, ID_CONJUNCT, CP1250("I-PCONJ-jeśli")))
            predNode = clause->FindChildByRole(ID_PRED);
        if (!predNode)
            if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED_COMP)) {
                CParseTree* before = T::GetLiveSibling(inner, -1);
                if (before && before->IsCategoryA(kConjPod) && before->HasSyntRole(ID_CONJUNCT)) predNode = inner;
            }
        CParseTree* head = Head(predNode);
        if (predNode && head && predNode->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
            T::SetAttributeDown(predNode, ID_TENSE, ID_F_PRESENT);
            head->SetMorphValue(ID_TENSE, ID_F_PRESENT);
            head->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            // The past form of the compound future has the third person of
            // its own: the clause's person holds ("jeśli będziesz miał":
            // if you have).
            if (const int person = predNode->GetMorphValue(ID_PERSON) & ~kLockMark) head->SetMorphValue(ID_PERSON, person);
            if (CParseTree* parent = head->GetParent()) {
                CParseTree* aux = parent->FindChild(ID_AUX, ID_MOD);
                if (aux && (Is(aux, CP1250("I-PV-będę")) || Is(aux, "I-EMODAL_will"))) Delete(aux);
            }
        }
    }

    // 14. A future clause with a past base-form head.
    if (CParseTree* head = Head(clause); head && clause->HasMorphValue(ID_TENSE, ID_F_FUTURE) &&
                                         head->HasMorphValue(ID_TENSE, ID_F_PAST) &&
                                         head->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM)) {
        head->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    }

    // 15. No separating comma in a complement clause.
    if (clause->HasSyntRole(ID_PRED_COMP)) Delete(clause->FindChild(ID_SEP_DELIM, ID_DUMMY));

    // 16. Fronted adverb.
    if (CParseTree* adverb = Path2(clause, ID_PRED, ID_MOD); adverb && T::IsFirstChild(adverb)) {
        CParseTree* inner = Path2(adverb, ID_PRED, ID_PRED);
        if (Is(adverb, "I-PADV-tymczasem") || (inner && inner->IsCategoryA(ID_VP))) T::MoveSubtree(adverb, clause, 0);
    }

    // 17. Impersonal past: "one" + past; before a clause of "że" or an
    // infinitive, the passive of "it" ("uznano, że ...": it was recognized
    // that ..., "postanowiono zamknąć szkołę": it was decided to close the
    // school).
    if (CParseTree* vp = VerbPhraseOf(clause); vp && T::CountLiveChildren(vp) == 1) {
        CParseTree* head = Head(vp);
        CParseTree* parent = clause->GetParent();
        CParseTree* next = parent && parent->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED) ? T::GetLiveSibling(clause, 1)
                                                                                                : nullptr;
        const bool complement =
            next && head && head->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM) && !SubjectOf(clause) &&
            ((next->IsCategoryA(ID_SNT) && next->HasSyntRole(ID_PRED_COMP) &&
              FindConjunction(next, ID_CONJUNCT, CP1250("I-PCONJ-że"))) ||
             (next->IsCategoryA(ID_VP) && next->HasSyntRole(ID_MOD) && next->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)));
        if (complement && !HasCategory(head, ID_SEMI_MODAL)) {
            Insert(clause, NewSubject("it", ID_PER_PRON), 0);
            if (CParseTree* be = NewImpersonalBe(ID_F_PAST)) Insert(head->GetParent(), be, head->GetIndexInParent());
            head->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            head->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        } else if (head && !HasCategory(head, ID_SEMI_MODAL) && head->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM)) {
            head->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            T::SetAttributeInSubtree(head, ID_TENSE, ID_F_PAST);
            Insert(clause, NewSubject("one", ID_PRON0), 0);
        }
    }

    // 18-20. Negative pronouns and adverbs beside a negative subject.
    if (CParseTree* subject = SubjectOf(clause); subject && subject->HasMorphValue(ID_NEG, ID_F_NEG_Y)) {
        CParseTree* vp = VerbPhraseOf(clause);
        NegativePronounAsObject(transfer, ObjectOf(vp));
        if (CParseTree* adverb = vp ? vp->FindChild(ID_ADV, ID_MOD) : nullptr;
            adverb && adverb->HasMorphValue(ID_NEG, ID_F_NEG_Y)) {
            CParseTree* head = adverb->IsLeaf() ? adverb : adverb->FollowRoleChain(ID_PRED);
            if (Is(adverb, "I-PADVP-nigdy")) Become(transfer, head, "I-EADV_ever");
            else if (Is(adverb, "I-PADVP-nigdzie")) Become(transfer, head, "I-EADV_anywhere");
        }
        NegativePronounAsObject(transfer, vp ? vp->FindChild(ID_NP, ID_IOBJ) : nullptr);
    }

    // 21. A PP whose noun phrase holds a clause-like VP.
    if (CParseTree* vp = VerbPhraseOf(clause)) {
        CParseTree* pp = T::GetLiveChild(vp, 0);
        CParseTree* ppNp = pp && pp->IsCategoryA(ID_PP) ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
        CParseTree* inner = Path2(ppNp, ID_PRED, ID_PRED);
        if (inner && inner->IsCategoryA(ID_VP) && Head(inner)) {
            T::DetachFromParent(inner);
            CParseTree* modCopy = clause->CloneNode();
            modCopy->SetSyntRole(ID_MOD);
            CParseTree* compCopy = clause->CloneNode();
            compCopy->SetSyntRole(ID_PRED_COMP);
            pp->ReplaceChild(ppNp, modCopy, true);
            modCopy->InsertChild(inner);
            T::MoveSubtree(pp, clause, 0);
            inner->InsertChild(compCopy);
            compCopy->InsertChild(vp);
            for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER}) T::SetAttributeDown(inner, key, clause->GetMorphValueRaw(key));
        }
    }

    // 22. After "po": the tense of the complement clause.
    if (CParseTree* vp = VerbPhraseOf(clause); vp && Is(clause->GetParent(), "I-PPREP-po")) {
        if (CParseTree* inner = vp->FindChild(ID_SNT, ID_PRED_COMP)) {
            const int tense = inner->GetMorphValueRaw(ID_TENSE);
            T::SetAttributeDown(vp, ID_TENSE, tense);
            if ((tense & ~kLockMark) == ID_F_PAST) T::SetAttributeDown(vp, ID_VB_FORM, ID_F_PPART_FORM);
        }
    }

    // 23. "zanim" with a past clause: past perfect.
    if (FindConjunction(clause, ID_CONJUNCT, "I-PCONJ-zanim")) {
        CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        if (inner && inner->HasMorphValue(ID_TENSE, ID_F_PAST)) T::SetAttributeDown(inner, ID_VB_FORM, ID_F_PPART_FORM);
    }

    // 24. Unreal condition with "gdy": "if".
    if (clause->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y)) {
        CParseTree* conj = FindConjunction(clause, ID_MOD, "I-PCONJ-gdy");
        if (!conj) conj = FindConjunction(clause, ID_CONJUNCT, "I-PCONJ-gdy");
        CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED);
        if (conj && inner && Head(inner)) {
            Become(transfer, conj, "I-ECONJ0_if");
            T::SetAttributeDown(inner, ID_CONDIT, ID_F_CONDIT_N);
            if (CParseTree* comp = Path2(inner, ID_PRED, ID_PRED_COMP)) {
                if (CParseTree* compHead = Head(comp)) compHead->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
                T::SetAttributeDown(comp->FindChildByRole(ID_PRED), ID_TENSE, ID_F_PRESENT);
                Delete(comp->FindChild(kConjPod, ID_CONJUNCT));
            }
            if (inner->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
                T::SetAttributeDown(inner, ID_TENSE, ID_F_PRESENT);
                CParseTree* head = Head(inner);
                if (Is(head, CP1250("I-PV-będzie")) && Id(CP1250("I-PV-być"))) {
                    const CString text = head->GetOwnText();
                    T::SetLexeme(head, Id(CP1250("I-PV-być")));
                    head->SetText(text);
                }
            }
        }
    }

    // 25. Experiencer and impersonal subjects.
    if (CParseTree* vp = VerbPhraseOf(clause)) {
        const bool impersonal = clause->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM);
        if ((impersonal || HasCategory(Head(vp), ID_IMSB_ADJ)) &&
            (!transfer.m_sentenceRules.modalBlocksSubject || !HasModalPredicate(clause))) {
            CParseTree* iobj = vp->FindChild(ID_NP, ID_IOBJ);
            CParseTree* object = ObjectOf(vp);
            // The instrumental after a passive participle names what the
            // subject was made ("została wybrana prezydentem": she was
            // elected president); it stays after the verb.
            if (!impersonal && object && object->HasMorphValue(ID_CASE, ID_F_INSTR) &&
                !object->HasMorphValue(ID_CASE, ID_F_NOM) && !object->HasMorphValue(ID_CASE, ID_F_ACC))
                object = nullptr;
            // ("Wybrano go": he was chosen; a pronoun object the parse left
            // as a word of the verb phrase gets a noun phrase of its own.)
            if (!object && !iobj && impersonal)
                for (CParseTree* child : vp->GetChildren())
                    if (child && child->IsLeaf() && child->HasSyntRole(ID_OBJ) && child->IsCategoryA(ID_PER_PRON) &&
                        !child->HasMorphValue(ID_CASE, ID_F_DAT)) {
                        CParseTree* phrase = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
                        const int at = child->GetIndexInParent();
                        for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER}) phrase->SetMorphValue(key, child->GetMorphValueRaw(key));
                        vp->RemoveChild(child, false);
                        child->SetSyntRole(ID_PRED);
                        phrase->InsertChild(child);
                        if (!vp->InsertChild(phrase, at)) {
                            delete phrase;
                            break;
                        }
                        object = phrase;
                        break;
                    }
            auto personal = [](CParseTree* np) { return np && HasCategory(np->FollowRoleChain(ID_PRED), ID_PER_PRON); };
            auto animate = [](CParseTree* np) {
                return np && IsConcept(np->FollowRoleChain(ID_PRED), CP1250("WN-PN-byt_ożywiony"));
            };
            CParseTree* subject = personal(iobj)    ? iobj
                                  : personal(object) ? object
                                  : animate(iobj)    ? iobj
                                  : animate(object)  ? object
                                  : iobj             ? iobj
                                                     : object;
            if (subject) {
                T::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
                // Before the verb phrase: a conjunction and a fronted phrase
                // stay in front ("jeśli włączono opcję": if the option was
                // switched on).
                T::MoveSubtree(subject, clause, Position(vp));
                subject->SetSyntRole(ID_SUBJ);
                CParseTree* head = Head(clause);
                if (impersonal && head) {
                    CParseTree* be = NewWord("be", ID_AUX, ID_MOD);
                    if (Insert(head->GetParent(), be, 0)) {
                        be->SetMorphValue(ID_NUMBER, subject->GetMorphValueRaw(ID_NUMBER));
                        be->SetMorphValue(ID_PERSON, subject->GetMorphValueRaw(ID_PERSON));
                        // The Polish impersonal form speaks of the past
                        // ("powiedziano mi": I was told); "be" shows it.
                        be->SetMorphValue(ID_TENSE, ID_F_PAST);
                        be->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
                    }
                    head->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
                }
            }
        }
    }

    // 26. Relative "who" / "which".
    if (clause->HasSyntRole(ID_MOD)) {
        CParseTree* ref = Path2(clause, ID_SUBJ, ID_PRED);
        if (!T::HasReference(ref)) ref = Path3(clause, ID_PRED, ID_OBJ, ID_PRED);
        CParseTree* refParent = T::HasReference(ref) ? ref->GetParent() : nullptr;
        CParseTree* dp = CPolEngTransfer::FindDeterminer(refParent);
        if (dp && HasWh(dp)) {
            if (IsConcept(ref, CP1250("WN-PN-człowiek"))) Become(transfer, dp->FindChildByRole(ID_PRED), "I-EPRON0_who");
            if (CParseTree* pred = clause->FindChildByRole(ID_PRED)) {
                Delete(clause->FindChild(ID_SEP_DELIM, ID_DUMMY));
                T::MoveSubtree(dp, clause, Position(pred));
                if (refParent->GetParent() == pred) Delete(refParent);
            }
        }
    }

    // 27. "niech": let + object + infinitive.
    if (Is(clause->FindChild(ID_PART, ID_MOD), "I-PPART-niech")) {
        T::SetAttributeDown(Path2(clause, ID_PRED, ID_SUBJ), ID_CASE, ID_F_ACC);
        T::SetAttributeDown(clause->FindChildByRole(ID_PRED), ID_TENSE, ID_F_PRESENT);
        if (CParseTree* head = Head(clause)) head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    }

    // 28. "ma" without a subject: "there is".
    {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* head = Head(vp);
        CParseTree* object = ObjectOf(vp);
        CParseTree* vpPred = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
        // (Not in a clause of "że" after a clause of one person, whose
        // subject it keeps: "ona mówi, że nie ma czasu": she has no time.)
        CParseTree* parent = clause->GetParent();
        CParseTree* main = parent && parent->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED_COMP)
                               ? parent->FindChild(ID_SNT, ID_PRED)
                               : nullptr;
        const bool reported = main && FindConjunction(clause, ID_CONJUNCT, CP1250("I-PCONJ-że")) &&
                              main->HasMorphValue(ID_PERSON, ID_F_THIRD_P) && main->HasMorphValue(ID_NUMBER, ID_F_SING);
        // So is the negated past or future of "być" with the genitive ("nie
        // było wody": there was no water, "nie będzie czasu").
        // ("będzie" is a lexeme of its own, the future auxiliary.)
        const bool negatedBeing = head && head->IsLeaf() &&
                                  (CategoryNameIs(head->GetLexemeId(), CP1250("I-PAUX_być")) ||
                                   CategoryNameIs(head->GetLexemeId(), CP1250("I-PAUX_będzieć"))) &&
                                  vp->FindChild(ID_NEG_ADV, ID_MOD) && object && object->HasMorphValue(ID_CASE, ID_F_GEN) &&
                                  (clause->HasMorphValue(ID_TENSE, ID_F_PAST) || clause->HasMorphValue(ID_TENSE, ID_F_FUTURE)) &&
                                  (!clause->HasMorphValue(ID_TENSE, ID_F_PAST) || clause->HasMorphValue(ID_GENDER, ID_F_NEUT)) &&
                                  !clause->HasMorphValue(ID_MODE, ID_F_INDQ) &&
                                  // (Not "tego" or "go": "nie było go w domu".)
                                  Head(object) && Head(object)->IsLeaf() &&
                                  ((Head(object)->IsCategoryA(ID_NOUN) && !Head(object)->IsCategoryA(ID_PRON)) ||
                                   CategoryNameIs(Head(object)->GetLexemeId(), "I-PPRON0_nikt") ||
                                   CategoryNameIs(Head(object)->GetLexemeId(), "I-PPRON0_nic"));
        if (!reported && !SubjectOf(clause) && (Is(head, "I-PV-masz") || negatedBeing) && object && vpPred &&
            (clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) || negatedBeing) && clause->HasMorphValue(ID_PERSON, ID_F_THIRD_P) &&
            clause->HasMorphValue(ID_NUMBER, ID_F_SING)) {
            CParseTree* there = NewSubject("there", ID_PRON0);
            Insert(clause, there, OpeningEnd(clause));
            T::MoveAfter(object, vpPred);
            CParseTree* pp = T::FindChildBefore(vp, ID_PP, ID_MOD, vpPred);
            // (Or a place the clause opened with: "w lodówce nie ma mleka":
            // there is no milk in the refrigerator.)
            if (!pp)
                if (CParseTree* place = there && there->GetParent() == clause ? T::GetLiveSibling(there, 1) : nullptr;
                    place && place->IsCategoryA(ID_PP) && place->HasSyntRole(ID_MOD) && Position(place) < Position(vp))
                    pp = place;
            if (pp) T::MoveAfter(pp, object);
            // After the negation the object is in the genitive, whatever
            // other case its form could be: its number is that of the
            // genitive ("nie było wody": there was no water, not "waters").
            int number = object->GetMorphValueRaw(ID_NUMBER);
            if (vp->FindChild(ID_NEG_ADV, ID_MOD) && object->GetSyntForm())
                for (const CMorphForm* form : object->GetSyntForm()->GetMorphForms())
                    if (form && (form->GetValue(ID_CASE) & kLockMask) == ID_F_GEN && form->GetValue(ID_NUMBER) != 0) {
                        number = form->GetValue(ID_NUMBER);
                        T::SetAttributeDown(object, ID_NUMBER, number);
                        break;
                    }
            T::SetAttributeDown(vp, ID_NUMBER, number);
            if (there && there->GetParent() == clause) T::SetAttributeDown(there, ID_NUMBER, number);
            // (The future auxiliary keeps its "will": there will be no rain.)
            if (!CategoryNameIs(head->GetLexemeId(), CP1250("I-PAUX_będzieć"))) head = Become(transfer, head, "I-EAUX_be");
            if (CParseTree* neg = head && head->GetParent() ? head->GetParent()->FindChild(ID_NEG_ADV, ID_MOD) : nullptr) {
                Delete(neg);
                T::SetAttributeDown(vp, ID_NEG, ID_F_NEG_N);
                CParseTree* objectDp = CPolEngTransfer::FindDeterminer(object);
                // "nikogo", "niczego": there is nobody, nothing.
                CParseTree* pronoun = Head(object) ? Head(object) : object;
                const bool negative = pronoun && pronoun->IsLeaf() &&
                                      (CategoryNameIs(pronoun->GetLexemeId(), "I-PPRON0_nikt") ||
                                       CategoryNameIs(pronoun->GetLexemeId(), "I-PPRON0_nic"));
                if (negative) {
                    Become(transfer, pronoun, CategoryNameIs(pronoun->GetLexemeId(), "I-PPRON0_nikt") ? "I-EPRON0_nobody"
                                                                                                     : "I-EPRON0_nothing");
                    T::SetAttributeDown(object, ID_CASE, ID_F_NOM);
                }
                // ("nigdy nie było prądu": there was never any electricity,
                // one negation.)
                bool never = false;
                for (CParseTree* child : vp->GetChildren())
                    never = never || (child && child->HasSyntRole(ID_MOD) && child->IsLeaf() &&
                                      (CategoryNameIs(child->GetLexemeId(), "I-EADV0_never") ||
                                       CategoryNameIs(child->GetLexemeId(), "I-PADV0_nigdy")));
                if (!negative && !never && !(objectDp && objectDp->HasMorphValue(ID_NEG, ID_F_NEG_Y))) {
                    CParseTree* no = NewWord("no", ID_DET0, ID_PRED);
                    if (no) {
                        CParseTree* dp = CreateTreeNode(0, ID_DP, ID_DETERM, nullptr);
                        dp->InsertChild(no);
                        if (objectDp) object->ReplaceChild(objectDp, dp, true);
                        else object->InsertChild(dp, 0);
                    }
                }
            }
        }
    }

    // 29. "nie da się tego zrobić": "it cannot be done".
    {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* object = ObjectOf(vp);
        CParseTree* head = Head(vp);
        // (The lexemes of "dać" are looked up only for a clause that has the
        // rest of the pattern.)
        if (!SubjectOf(clause) && object && T::GetLiveChild(vp, 0) == object && Is(object, "I-PDETP-tego") &&
            (IsLexeme(head, T::LookupLexeme(CP1250("dać"), ID_VERB, ID_REFL, ID_F_REFL_N, true)) ||
             IsLexeme(head, T::LookupLexeme(CP1250("dać"), ID_SEMI_MODAL, ID_REFL, ID_F_REFL_N, true)))) {
            T::SetAttributeDown(clause, ID_TENSE, ID_F_PRESENT);
            object->SetSyntRole(ID_SUBJ);
            T::MoveSubtree(object, clause, Position(vp));
            Become(transfer, head, "I-EMODAL_can");
            CParseTree* comp = vp->FindChild(ID_SNT, ID_PRED_COMP);
            if (CParseTree* compHead = Head(comp)) {
                for (CSyntForm* form : compHead->GetSyntForms())
                    if (form && IsCategoryA(form->GetCategory(), ID_VERB) && !form->HasMorphValue(ID_REFL, ID_F_REFL_Y)) {
                        compHead->SetSyntForm(form);
                        break;
                    }
                compHead->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                compHead->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
                Insert(compHead->GetParent(), NewWord("be", ID_AUX, ID_MOD), 0);
            }
        }
    }

    // 30. Relative "co": "which".
    if (CParseTree* subject = SubjectOf(clause); Is(subject, "I-PPRON-co") && clause->GetParent() &&
                                               !ObjectOf(VerbPhraseOf(clause)) &&
                                               !(Id("I-PDETP-to") && T::FindChildWithLexeme(clause, ID_NP, ID_SUBJ, Id("I-PDETP-to"))))
        Become(transfer, subject->FollowRoleChain(ID_PRED), "I-EPRON0_which");

    // 31. A relative PP goes before the verb phrase.
    if (CParseTree* vp = VerbPhraseOf(clause)) {
        for (CParseTree* child : vp->GetChildren()) {
            if (!child || !child->IsCategoryA(ID_PP) || !child->HasSyntRole(ID_MOD)) continue;
            if (!T::HasReference(Path2(child, ID_MOD, ID_PRED))) continue;
            T::MoveSubtree(child, clause, Position(vp));
            break;
        }
    }

    // 32. "w" + place with a third-person auxiliary: "there".
    {
        CParseTree* vp = VerbPhraseOf(clause);
        CParseTree* head = Head(vp);
        CParseTree* pp = vp ? vp->FindChild(ID_PP, ID_MOD) : nullptr;
        if (!SubjectOf(clause) && ObjectOf(vp) && HasCategory(head, ID_AUX) && head->HasMorphValue(ID_PERSON, ID_F_THIRD_P) &&
            pp && T::IsFirstChild(pp) && Is(pp->FindChildByRole(ID_PRED), "I-PPREP-w"))
            Insert(clause, NewSubject("there", ID_PRON0), 0);
    }

    // 33. The question mode passes to an inner clause with a question word.
    if (clause->HasMorphValue(ID_MODE, ID_F_INDQ) && !questionDone) {
        if (CParseTree* inner = clause->FindChild(ID_SNT, ID_PRED)) {
            for (CParseTree* child : inner->GetChildren())
                if (HasWh(child)) {
                    inner->SetMorphValue(ID_MODE, ID_F_INDQ);
                    break;
                }
        }
    }

    // 34. Impersonal form without a subject: "it was ...".
    // A clause whose impersonal verb stands in a clause of its own leaves
    // the subject to that clause: one "it" and one "was". The "was" goes
    // before the participle ("it was done"), not after it.
    if (clause->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM) && !SubjectOf(clause) && !clause->FindChild(ID_SNT, ID_PRED) &&
        (!transfer.m_sentenceRules.modalBlocksSubject || !HasModalPredicate(clause))) {
        // The subject goes right before the verb phrase, after a place or
        // time the clause opens with ("in Poland it is said", not "it in
        // Poland is said").
        // (Not after a noun phrase the parse left beside the clause.)
        CParseTree* verbPhrase = VerbPhraseOf(clause);
        int at = verbPhrase && verbPhrase->GetParent() == clause ? Position(verbPhrase) : 0;
        for (int i = 0; i < at; ++i)
            if (CParseTree* child = clause->GetChildren()[static_cast<size_t>(i)];
                child && !T::IsRemoved(child) && !child->IsCategoryA(ID_PP) && !child->IsCategoryA(ID_ADV) &&
                !child->IsCategoryA(ID_AP) && !child->HasSyntRole(ID_DUMMY) && !child->HasSyntRole(ID_CONJUNCT))
                at = 0;
        Insert(clause, NewSubject("it", ID_PER_PRON), at);
        CParseTree* head = Head(clause);
        if (head && !head->IsCategoryA(ID_AUX) && head->GetParent()) {
            // The past of the "-no"/"-to" forms, the present of "się" ("mówi
            // się": it is said).
            CParseTree* be = NewImpersonalBe(clause->HasMorphValue(ID_TENSE, ID_F_PRESENT) ? ID_F_PRESENT : ID_F_PAST);
            Insert(head->GetParent(), be, head->GetIndexInParent());
            head->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            head->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        }
    }

    // 35. Future: "will" (or "would" under a past verb) + infinitive; not
    // in a question, whose auxiliary already carries the future.
    if (!questionDone && clause->HasMorphValue(ID_TENSE, ID_F_FUTURE) && !clause->FindChild(ID_SNT, ID_PRED) &&
        !clause->HasMorphValue(ID_MODE, ID_F_IMP)) {
        CParseTree* head = Head(clause);
        CParseTree* parent = head ? head->GetParent() : nullptr;
        const int bede = Id(CP1250("I-PV-będę"));
        if (head && head->IsLeaf() && parent && !Is(head, CP1250("I-PV-będę")) && !Is(head, "I-EAUX_be") &&
            !(bede && T::FindChildWithLexeme(parent, ID_AUX, ID_MOD, bede))) {
            Insert(parent, NewWord(UnderPastComplement(clause) ? "would" : "will", ID_MODAL, ID_MOD), 0);
            head->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    }

    // 36. "co" as the object of an infinitive goes after the verb.
    if (Is(clause->FindChild(ID_NP, ID_COMPL), "I-PPRON-co")) {
        CParseTree* inner = Path2(clause, ID_PRED, ID_PRED);
        if (inner && inner->IsCategoryA(ID_VP) && inner->FindChildByRole(ID_PRED) &&
            inner->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
            MoveLeadingChildrenBehindPred(inner);
    }

    // 37. "można", "trzeba", "należy": "we can", "we should", "you should".
    if (CParseTree* vp = T::FindChild(clause, ID_VP, ID_PRED);
        vp && transfer.m_sentenceRules.modalSubjects && !T::FindDescendantWithRole(vp, ID_SUBJ)) {
        CParseTree* modal = T::FindDescendant(vp, ID_MODAL, ID_PRED);
        const char* word = nullptr;
        if (modal && modal->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM)) {
            for (const char* candidate : {CP1250("można"), "trzeba", CP1250("należy")}) {
                const int lexeme = T::LookupLexeme(candidate, ID_MODAL, ID_VB_FORM, ID_F_NNP_FORM, true);
                if (modal->GetOwnText() == candidate || IsLexeme(modal, lexeme)) {
                    word = candidate;
                    break;
                }
            }
        }
        CParseTree* comp = word ? T::FindDescendant(vp, ID_SNT, ID_PRED_COMP) : nullptr;
        if (comp && !T::FindDescendant(comp, ID_NP, ID_OBJ)) {
            const bool mozna = CString(word) == CP1250("można");
            const bool nalezy = CString(word) == CP1250("należy");
            CParseTree* subject = NewSubject(nalezy ? "you" : "we", ID_PER_PRON);
            if (subject) {
                SetEnglishLexeme(subject->FindChildByRole(ID_PRED), nalezy ? "I-EPER-PRON_you" : "I-EPER-PRON_we");
                Insert(clause, subject, 0);
            }
            CParseTree* compParent = comp->GetParent();
            T::MoveChildren(comp, compParent, Position(comp));
            Delete(comp);
            modal->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            Become(transfer, modal, mozna ? "I-EVERB_can" : "I-EVERB_should");
        }
    }
}
