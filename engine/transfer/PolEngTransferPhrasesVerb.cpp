// Polish-to-English rules of verb phrases: word order of the verb and its
// complements, idioms (regret, rain, would like) and object plus infinitive.
#include "PolEngTransfer.h"
#include "PolEngTransferPhrasesRules.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <string>
#include <vector>

using R = CPolEngPhraseRules;

namespace {

bool HeadIsOneOf(CParseTree* node, int a, int b, int c) {
    CParseTree* head = R::Head(node);
    return head && (head->IsCategoryA(a) || head->IsCategoryA(b) || head->IsCategoryA(c));
}

bool PathCarriesRef(CParseTree* node, int first, int second) {
    if (!node) return false;
    CParseTree* target = node->FindChildByRolePath(first, second, 0);
    return target && target->FindProperty(ID_REF) != nullptr;
}

bool HasWh(CParseTree* node) { return node && node->GetMorphValue(ID_WH) == ID_F_WH_Y; }

// Whether the noun phrase names a person or an animal. A masculine
// inanimate noun names neither whatever its semantic classes say (the
// glosses of "autobus" make it a person): "jadę autobusem" is by bus.
bool IsPersonOrAnimal(CParseTree* np) {
    if (!R::IsA(np, CP1250("WN-PN-człowiek")) && !R::IsA(np, CP1250("WN-PN-zwierzę"))) return false;
    const int inanimate = GetCategoryId("F-MNZYW", nullptr);
    return inanimate == kCategoryError || (np->GetMorphValue(ID_GENDER) & ~kLockMark) != inanimate;
}

// The verb a Polish participle is made from (its derivation base), as a
// lexeme id of the source language; 0 when the lexicon knows none.
int ParticipleVerb(int lexemeId) {
    CLanguageModule* source = GetSourceLanguageModule();
    CLexicon* lexicon = source ? source->GetLexicon() : nullptr;
    if (!lexicon || lexemeId == 0 || (lexemeId & static_cast<int>(0xF0000000u)) != source->GetLanguageId()) return 0;
    const int base = lexicon->GetDerivationBase(lexemeId, 0);
    return base == 0 ? 0 : (base | source->GetLanguageId() | 0x200000);
}

// The passive: "zostać" (or "być") with a passive participle as its
// complement is "be" with the past participle of the participle's verb
// ("został zbudowany": "was built", "jest zamknięty": "is closed"): the
// adjective translations of participles often miss the verb's sense.
void MakePassive(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf()) return;
    const bool become = R::Is(verb, CP1250("I-PV-zostać"));
    if (!become && !R::Is(verb, CP1250("I-PV-być")) && !R::Is(verb, CP1250("I-PV-będę"))) return;
    CParseTree* complement = vp->FindChild(ID_ADJP, ID_COMPL);
    CParseTree* participle = complement ? R::Head(complement) : nullptr;
    // A participle the clause rules took out of the object.
    if (!participle)
        for (CParseTree* child : vp->GetChildren())
            if (child && child->IsLeaf() && child->HasSyntRole(ID_COMPL) &&
                ParseTreeTools::FindReadingOfCategory(child, ID_IMSB_ADJ))
                participle = child;
    if (!participle || !participle->IsLeaf()) return;
    // The future "będzie" with a participle that is an adjective too
    // ("będzie zajęty": will be busy) keeps the adjective without a doer.
    const bool future = R::Is(verb, CP1250("I-PV-będę"));
    // "było otwarte przez Toma": "być" with the doer after it is a passive
    // too ("was opened by Tom"), not the copula with an adjective.
    bool doer = false;
    for (CParseTree* holder : {vp, complement})
        for (CParseTree* child : holder ? holder->GetChildren() : std::vector<CParseTree*>())
            if (R::IsExactly(child, ID_PP) && R::Is(child->FindChild(ID_PREP, ID_PRED), "I-PPREP-przez")) doer = true;
    if (CParseTree* instrumental = complement ? complement->FindChild(ID_NP, ID_OBJ) : nullptr;
        instrumental && (instrumental->GetMorphValue(ID_CASE) & ~kLockMark) == ID_F_INSTR)
        doer = true;
    // "zostało zamknięte": the adjective reading gives way to the participle.
    if ((become || doer) && participle->GetCategory() != ID_IMSB_ADJ)
        if (CSyntForm* reading = ParseTreeTools::FindReadingOfCategory(participle, ID_IMSB_ADJ)) participle->SetSyntForm(reading);
    if (participle->GetCategory() != ID_IMSB_ADJ) return;
    if (future && !doer && ParseTreeTools::FindReadingOfCategory(participle, ID_ADJ0)) return;
    // "zostać" with a participle is "be" even when the participle's verb has
    // no translation.
    if (become) {
        R::Become(transfer, verb, "I-EAUX_be");
        // The non-past of "zostać" is the future ("zostanie wkrótce
        // otwarty": will soon be opened); an adverb before the participle
        // follows the modal.
        if (verb->HasMorphValue(ID_TENSE, ID_F_PRESENT) || verb->HasMorphValue(ID_TENSE, ID_F_FUTURE)) {
            const char* modal = CPolEngTransfer::FutureModalOf(vp);
            if (modal && *modal) {
                CParseTree* word = R::NewWord(modal, ID_MODAL, ID_MOD);
                if (word && vp->InsertChild(word, verb->GetIndexInParent())) {
                    if (complement && complement != participle)
                        for (CParseTree* child : std::vector<CParseTree*>(complement->GetChildren()))
                            if (child && child->IsCategoryA(ID_ADV) && !child->IsCategoryA(ID_NEG_ADV) &&
                                child->HasSyntRole(ID_MOD) && R::Position(child) < R::Position(participle))
                                ParseTreeTools::MoveSubtree(child, vp, verb->GetIndexInParent());
                } else {
                    delete word;
                }
            }
            verb->SetMorphValue(ID_TENSE, ID_F_PRESENT);
            verb->SetMorphValue(ID_VB_FORM, modal && !*modal ? ID_F_BASE_FORM : ID_F_INF_FORM);
        }
    }
    const int base = ParticipleVerb(participle->GetLexemeId());
    if (base != 0 && !R::IsUntranslated(base)) {
        participle->SetCategory(ID_VERB);
        participle->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
        transfer.TransferLeafAs(participle, base);
    }
    // The doer of a passive: "przez" is "by".
    for (CParseTree* holder : {vp, complement})
        for (CParseTree* child : holder ? holder->GetChildren() : std::vector<CParseTree*>()) {
            if (!R::IsExactly(child, ID_PP)) continue;
            CParseTree* prep = child->FindChild(ID_PREP, ID_PRED);
            if (R::Is(prep, "I-PPREP-przez")) R::Become(transfer, prep, "I-EPREP_by");
        }
    // ... and so is the instrumental the participle took ("otoczone
    // górami": surrounded by mountains).
    if (complement)
        if (CParseTree* instrumental = complement->FindChild(ID_NP, ID_OBJ);
            instrumental && (instrumental->GetMorphValue(ID_CASE) & ~kLockMark) == ID_F_INSTR)
            R::WrapInWordPhrase(instrumental, R::NewWord("by", ID_PREP, ID_PRED), ID_PP, ID_MOD);
}

// "zostać" with a noun phrase in the instrumental is "become" ("został
// lekarzem": became a doctor); without one it stays "stay" ("został w domu").
// True when the verb became "become".
bool BecomeOfZostać(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !R::Is(verb, CP1250("I-PV-zostać")) || vp->FindChild(ID_ADJP, ID_COMPL)) return false;
    CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
    if (!object || (object->GetMorphValue(ID_CASE) & ~kLockMark) != ID_F_INSTR || R::IsA(object, "WN-PN-okres_czasu"))
        return false;
    if (R::Id("I-EVERB_become") == 0) return false;
    R::Become(transfer, verb, "I-EVERB_become");
    return true;
}

// The conditional of a verb ("kupiłbym dom", "zostalibyśmy w domu"):
// "would" with the infinitive. A condition with "gdyby" or a purpose with
// "żeby" keeps the past ("if it rained"), and a question has its "would"
// from the clause rules.
void ConditionalWould(CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !(verb->IsCategoryA(ID_VERB) || verb->IsCategoryA(ID_AUX)) ||
        verb->IsCategoryA(ID_MODAL) || !verb->HasMorphValue(ID_MODE, ID_F_SBJUNT))
        return;
    const CString name = GetCategoryName(verb->GetLexemeId());
    if (name == CP1250("I-PVERB_chcieć") || name == CP1250("I-PV-móc") || name == CP1250("I-PVERB_móc")) return;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->IsCategoryA(ID_MODAL) && child->HasSyntRole(ID_MOD)) return;
    for (CParseTree* up = vp->GetParent(); up && up->IsCategoryA(ID_SNT); up = up->GetParent()) {
        if (up->HasMorphValue(ID_MODE, ID_F_INDQ)) return;
        for (CParseTree* child : up->GetChildren()) {
            if (!child || !child->IsLeaf() || !(child->HasSyntRole(ID_CONJUNCT) || child->HasSyntRole(ID_MOD))) continue;
            const CString word = GetCategoryName(child->GetLexemeId());
            for (const char* conjunction : {"I-PCONJ-POD_gdyby", "I-PCONJ-POD_żeby", "I-PCONJ-POD_aby", "I-PCONJ-POD_jakby",
                                            "I-PCONTRACTION_gdybym", "I-PPART_gdyby", "I-ECONJ0_if", "I-ECOMP_if"})
                if (word == CP1250(conjunction)) return;
        }
        if (!up->HasSyntRole(ID_PRED)) break;
    }
    CParseTree* would = R::NewWord("would", ID_MODAL, ID_MOD);
    if (!would) return;
    if (!vp->InsertChild(would, verb->GetIndexInParent())) {
        delete would;
        return;
    }
    verb->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    verb->SetMorphValue(ID_TENSE, ID_F_PRESENT);
}

// The child of the node whose lexeme has the name, or null.
CParseTree* ChildNamed(CParseTree* node, const char* name) {
    if (!node) return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (child && child->IsLeaf() && CategoryNameIs(child->GetLexemeId(), CP1250(name))) return child;
    return nullptr;
}

// "już" with a perfective past is the present perfect ("już przeczytałem":
// I have already read); "jeszcze nie" with it too, "jeszcze" becoming "yet"
// at the end ("jeszcze nie przeczytałem": I have not read it yet).
bool PerfectOfAlreadyAndYet(CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || verb->GetMorphValue(ID_TENSE) != ID_F_PAST ||
        !(verb->HasMorphValue(ID_ASPECT, ID_F_PF) || verb->HasMorphValue(ID_PERFECT, ID_F_PERFECT_Y)))
        return false;
    CParseTree* clause = vp->GetParent();
    // A question has its auxiliary already.
    if (!clause || !clause->IsCategoryA(ID_SNT) || clause->GetMorphValue(ID_CONDIT) == ID_F_CONDIT_Y ||
        clause->HasMorphValue(ID_MODE, ID_F_INDQ))
        return false;
    // The clause's particle may be translated before its verb phrase.
    CParseTree* still = ChildNamed(vp, "I-PPART_jeszcze");
    for (const char* name : {"I-PPART_jeszcze", "I-EADV0_still", "I-EADV_still"})
        if (!still) still = ChildNamed(clause, name);
    const bool negated = vp->FindChild(ID_NEG_ADV, ID_MOD) != nullptr;
    if (ChildNamed(vp, "I-PADV0_już") && !negated) {
        // already
    } else if (still && negated) {
        CParseTree* yet = R::NewWord("yet", ID_ADV0, ID_MOD);
        if (!yet) return false;
        if (still->GetParent()) still->GetParent()->RemoveChild(still, true);
        // After the verb phrase, which its objects end.
        if (!clause->InsertChild(yet, clause->GetChildIndex(vp) + 1)) {
            delete yet;
            return false;
        }
    } else {
        return false;
    }
    // The present tense is set once the verb is translated: a perfective
    // Polish present is a future.
    verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
    return true;
}

// "jeszcze nie wiem", "jeszcze nie jestem gotowy": "jeszcze" with a negated
// verb that is no perfective past is "yet" after the verb phrase ("I don't
// know yet"); a question keeps it.
void NotYetOfJeszczeNie(CParseTree* vp) {
    CParseTree* clause = vp->GetParent();
    if (!clause || !clause->IsCategoryA(ID_SNT) || clause->HasMorphValue(ID_MODE, ID_F_INDQ) ||
        !vp->FindChild(ID_NEG_ADV, ID_MOD))
        return;
    CParseTree* still = ChildNamed(vp, "I-PPART_jeszcze");
    for (const char* name : {"I-PPART_jeszcze", "I-EADV0_still", "I-EADV_still"})
        if (!still) still = ChildNamed(clause, name);
    if (!still || !still->IsLeaf()) return;
    // (A word of the clause only right before the verb phrase.)
    if (still->GetParent() == clause && ParseTreeTools::GetLiveSibling(still, 1) != vp) return;
    // (Only before the negation: "nie ma jeszcze" keeps its word order.)
    CParseTree* negation = vp->FindChild(ID_NEG_ADV, ID_MOD);
    if (still->GetParent() == vp && R::Position(still) > R::Position(negation)) return;
    CParseTree* yet = R::NewWord("yet", ID_ADV0, ID_MOD);
    if (!yet) return;
    still->GetParent()->RemoveChild(still, true);
    if (!clause->InsertChild(yet, clause->GetChildIndex(vp) + 1)) delete yet;
}

// The conditional of "chcieć" standing as a word of the verb phrase
// ("chciałbym kawę", "chciałbym odwiedzić Koreę"): "would like", with "to"
// before the infinitive it governs; so too "wolałbym": would prefer, and
// "musiałbym": would have to. A question has its "would" from the clause
// rules.
void WouldLike(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* want = nullptr;
    const char* english = nullptr;
    for (CParseTree* child : vp->GetChildren()) {
        if (!child || !child->IsLeaf() || !(child->HasSyntRole(ID_PRED) || child->HasSyntRole(ID_MOD)) ||
            !(child->HasMorphValue(ID_MODE, ID_F_SBJUNT) || child->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y)))
            continue;
        const CString name = GetCategoryName(child->GetLexemeId());
        if (name == CP1250("I-PMODAL_chcieć") || name == CP1250("I-PVERB_chcieć")) want = child, english = "I-EVERB_like";
        else if (name == CP1250("I-PMODAL_woleć") || name == CP1250("I-PVERB_woleć")) want = child, english = "I-EVERB_prefer";
        // (Only before the infinitive it governs.)
        else if ((name == CP1250("I-PMODAL_musieć") || name == CP1250("I-PVERB_musieć")) && child->HasSyntRole(ID_MOD))
            want = child, english = "I-EVERB_have";
    }
    // "Poproszę kawę": asking for a thing one would like ("I'd like coffee");
    // not "poproszę go o pomoc", which asks someone.
    bool asking = false;
    if (!want)
        if (CParseTree* verb = vp->FindChildByRole(ID_PRED);
            verb && verb->IsLeaf() && CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_poprosić")) &&
            verb->HasMorphValue(ID_PERSON, ID_F_FIRST_P) && verb->HasMorphValue(ID_NUMBER, ID_F_SING) &&
            !verb->HasMorphValue(ID_TENSE, ID_F_PAST) && !vp->FindChild(ID_PP, ID_MOD) && !vp->FindChildByRole(ID_IOBJ))
            if (CParseTree* object = vp->FindChild(ID_NP, ID_OBJ); object && object->HasMorphValue(ID_CASE, ID_F_ACC) &&
                                                                   R::Head(object) && !R::Head(object)->IsCategoryA(ID_PER_PRON))
                want = verb, english = "I-EVERB_like", asking = true;
    if (!want) return;
    CParseTree* clause = vp->GetParent();
    const bool question = clause && clause->IsCategoryA(ID_SNT) && clause->HasMorphValue(ID_MODE, ID_F_INDQ);
    if (asking && question) return;
    if (asking)
        for (CParseTree* node : {clause, vp, want})
            if (node) node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
    const int like = R::Id(english);
    if (like == 0) return;
    want->SetCategory(ID_VERB);
    want->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    transfer.TransferLeafAs(want, like);
    CParseTree* inner = want->HasSyntRole(ID_MOD) ? vp->FindChild(ID_VP, ID_PRED) : nullptr;
    CParseTree* verb = inner ? inner->FindChildByRole(ID_PRED) : nullptr;
    if (verb && verb->IsLeaf() && verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        if (CParseTree* to = R::NewWord("to", ID_MODAL, ID_MOD))
            if (!inner->InsertChild(to, inner->GetChildIndex(verb))) delete to;
    if (question) return;
    if (CParseTree* would = R::NewWord("would", ID_MODAL, ID_MOD))
        if (!vp->InsertChild(would, vp->GetChildIndex(want))) delete would;
}

// "Powinienem był to zrobić": "powinien" in the past (its "był" bound to
// it before the parse) is "should have" with the past participle ("I should
// have done it").
void ShouldHave(CParseTree* vp) {
    CParseTree* should = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) &&
            CategoryNameIs(child->GetLexemeId(), CP1250("I-PMODAL_powinien")) &&
            child->HasMorphValue(ID_TENSE, ID_F_PAST))
            should = child;
    if (!should) return;
    CParseTree* holder = vp;
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (verb && verb->IsCategoryA(ID_VP)) {
        holder = verb;
        verb = verb->FindChildByRole(ID_PRED);
    }
    if (!verb || !verb->IsLeaf() || !verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) return;
    CParseTree* have = R::NewWord("have", ID_AUX, ID_MOD);
    if (!have) return;
    have->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    if (!holder->InsertChild(have, verb->GetIndexInParent())) {
        delete have;
        return;
    }
    should->SetMorphValue(ID_TENSE, ID_F_PRESENT);
    verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
    if (holder != vp) holder->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
}

// The past of "musieć" before its infinitive is "had to" ("musiałem iść":
// I had to go); "have" is a full verb, which negates and asks with do
// ("nie musiałem czekać": I didn't have to wait).
void HadToOfMusieć(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* must = nullptr;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_MODAL) &&
            CategoryNameIs(child->GetLexemeId(), CP1250("I-PMODAL_musieć")) &&
            child->HasMorphValue(ID_TENSE, ID_F_PAST) && !child->HasMorphValue(ID_MODE, ID_F_SBJUNT) &&
            !child->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y))
            must = child;
    // (Not the past form of the compound future: "będę musiał": I'll have to.)
    for (CParseTree* phrase : {vp, vp->GetParent()}) {
        if (!phrase || !phrase->IsCategoryA(ID_VP)) continue;
        if (phrase->HasMorphValue(ID_TENSE, ID_F_FUTURE)) return;
        for (CParseTree* child : phrase->GetChildren())
            if (child && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_AUX) && !child->IsCategoryA(ID_MODAL)) return;
    }
    CParseTree* inner = must ? vp->FindChild(ID_VP, ID_PRED) : nullptr;
    CParseTree* verb = inner ? inner->FindChildByRole(ID_PRED) : nullptr;
    const int have = R::Id("I-EVERB_have");
    if (!verb || !verb->IsLeaf() || !verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) || have == 0) return;
    must = transfer.TransferLeafAs(must, have);
    if (must) must->SetCategory(ID_VERB);
    if (CParseTree* to = R::NewWord("to", ID_MODAL, ID_MOD))
        if (!inner->InsertChild(to, inner->GetChildIndex(verb))) delete to;
}

// "Nie musisz tego robić": not having to is "need not" ("you needn't do
// it"), never "must not", which forbids.
void NeedNotOfMusieć(CPolEngTransfer& transfer, CParseTree* vp) {
    if (!vp->FindChild(ID_NEG_ADV, ID_MOD) || R::Id("I-EMODAL_need") == 0) return;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_MODAL) &&
            CategoryNameIs(child->GetLexemeId(), CP1250("I-PMODAL_musieć")) &&
            !child->HasMorphValue(ID_MODE, ID_F_SBJUNT)) {
            R::Become(transfer, child, "I-EMODAL_need");
            return;
        }
}

// "może" read as the particle "maybe" before the infinitive of a clause
// that has no finite verb ("Może zmienić zdanie") is the modal "can" in
// the third person.
void MayBeModal(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* clause = vp->GetParent();
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!clause || !clause->IsCategoryA(ID_SNT) || !vp->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) ||
        !clause->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) || !verb || !verb->IsLeaf() ||
        !verb->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        return;
    CParseTree* maybe = ChildNamed(vp, CP1250("I-PADV0_może"));
    if (!maybe || maybe->GetIndexInParent() > verb->GetIndexInParent() || R::Id("I-EMODAL_can") == 0) return;
    maybe->SetCategory(ID_MODAL);
    R::Become(transfer, maybe, "I-EMODAL_can");
    // "Może to pomóc ludziom", "może to potrwać dni": "to" between them,
    // where the infinitive has an object of its own or takes none, is the
    // subject, the "it" English gives a clause without one.
    if (CParseTree* to = ChildNamed(vp, "I-PPRON0_to");
        to && to->IsLeaf() && to->HasMorphValue(ID_CASE, ID_F_NOM) && maybe->GetIndexInParent() < to->GetIndexInParent() &&
        to->GetIndexInParent() < verb->GetIndexInParent()) {
        bool otherObject = false;
        for (CParseTree* child : vp->GetChildren())
            otherObject = otherObject || (child && child != to && child->IsCategoryA(ID_NP) &&
                                          (child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)));
        const bool reflexive = verb->FindProperty(ID_REQ_CONTEXT) != nullptr || ChildNamed(vp, CP1250("I-PPART_się")) ||
                               ChildNamed(vp, CP1250("I-PPER-PRON_się"));
        if ((otherObject || reflexive) && to->GetParent()) to->GetParent()->RemoveChild(to, true);
    }
    for (CParseTree* node : {clause, vp}) {
        node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        node->SetMorphValue(ID_NUMBER, ID_F_SING);
    }
}

// "Dziękuję" thanks the one spoken to: "thank you" ("dziękuję za pomoc":
// I thank you for the help).
void ThankYou(CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_dziękować")) ||
        !verb->HasMorphValue(ID_PERSON, ID_F_FIRST_P) || !verb->HasMorphValue(ID_NUMBER, ID_F_SING) ||
        vp->FindChildByRole(ID_OBJ) || vp->FindChildByRole(ID_IOBJ))
        return;
    CParseTree* you = R::NewWord("you", ID_PER_PRON, ID_PRED);
    if (!you) return;
    CParseTree* object = CreateTreeNode(0, ID_NP, ID_OBJ, nullptr);
    object->InsertChild(you);
    for (CParseTree* node : {object, you}) {
        node->SetMorphValue(ID_CASE, ID_F_ACC);
        node->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
    }
    if (!vp->InsertChild(object, verb->GetIndexInParent() + 1)) delete object;
}

// The object of "mieć" in the phrase when it is the one noun `nounIdent`
// alone ("mam nadzieję", "masz rację"); its verb in `verb`.
CParseTree* ObjectOfHaving(CParseTree* vp, const char* nounIdent, CParseTree*& verb) {
    verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_mieć"))) return nullptr;
    for (CParseTree* object : vp->GetChildren()) {
        if (!object || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_OBJ) || object->GetChildren().size() != 1)
            continue;
        CParseTree* noun = R::Head(object);
        if (noun && noun->IsLeaf() && GetCategoryName(noun->GetLexemeId()) == nounIdent) return object;
    }
    return nullptr;
}

// "mieć nadzieję" is one verb: "hope" ("mam nadzieję, że...": I hope that...).
void HopeOfHavingHope(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* verb = nullptr;
    CParseTree* object = ObjectOfHaving(vp, "I-PNOUN0_nadzieja", verb);
    if (!object) return;
    R::Become(transfer, verb, "I-EVERB_hope");
    vp->RemoveChild(object, true);
}

// "mieć rację" is being right ("masz rację": you are right; "nie miał
// racji": he wasn't right): "be" with the adjective in place of the object.
void RightOfHavingRight(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* verb = nullptr;
    CParseTree* object = ObjectOfHaving(vp, "I-PNOUN0_racja", verb);
    if (!object || !R::Head(object)->HasMorphValue(ID_NUMBER, ID_F_SING)) return;
    CParseTree* right = R::NewWord("right", ID_ADJ0, ID_PRED);
    if (!right) return;
    CParseTree* phrase = CreateTreeNode(0, ID_ADJP, ID_COMPL, nullptr);
    phrase->InsertChild(right);
    vp->ReplaceChild(object, phrase, true);
    R::Become(transfer, verb, "I-EAUX_be");
    verb->SetCategory(ID_AUX);
}

// "żeby"/"aby" with a subject of its own and a past form ("..., żebyś
// przyszedł", "żebym mógł pomóc") is a purpose clause: "so that you would
// come", "so that I could help". The clause's conjunction is translated
// before its verb phrase (as "to").
void SoThatWithSubject(CParseTree* vp) {
    constexpr int kComplementiser = 0x20100004;
    CParseTree* clause = vp->GetParent();
    if (!clause || !clause->IsCategoryA(ID_SNT) || !clause->FindChild(ID_NP, ID_SUBJ)) return;
    CParseTree* conjunction = nullptr;
    for (CParseTree* child : clause->GetChildren())
        if (child && child->IsLeaf() && child->HasSyntRole(ID_CONJUNCT) &&
            (R::Is(child, CP1250("I-PCONJ-żeby")) || R::Is(child, "I-PCONJ-aby") || R::Is(child, "I-EMODAL_to")))
            conjunction = child;
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!conjunction || !verb || !verb->IsLeaf() || verb->GetMorphValue(ID_TENSE) != ID_F_PAST) return;
    CParseTree* that = R::NewWord("that", kComplementiser, ID_CONJUNCT);
    if (!that) return;
    const int at = conjunction->GetIndexInParent();
    clause->ReplaceChild(conjunction, that, true);
    if (CParseTree* so = R::NewWord("so", ID_ADV0, ID_MOD))
        if (!clause->InsertChild(so, at)) delete so;
    if (!verb->IsCategoryA(ID_MODAL)) {
        if (CParseTree* would = R::NewWord("would", ID_MODAL, ID_MOD))
            if (!vp->InsertChild(would, verb->GetIndexInParent())) delete would;
        verb->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        verb->SetMorphValue(ID_TENSE, ID_F_PRESENT);
    }
}

// "mówić po polsku": the language is the verb's object ("speak Polish"),
// not "in Polish" as elsewhere ("napisany po polsku": written in Polish).
void SpeakLanguage(CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !CategoryNameIs(verb->GetLexemeId(), CP1250("I-PVERB_mówić"))) return;
    for (CParseTree* phrase : vp->GetChildren()) {
        if (!phrase || phrase->IsLeaf() || phrase->GetChildren().size() != 2) continue;
        CParseTree* po = phrase->GetChildren()[0];
        CParseTree* language = phrase->GetChildren()[1];
        if (!po || !language || !po->IsLeaf() || !language->IsLeaf() ||
            !CategoryNameIs(po->GetLexemeId(), CP1250("I-PPREP_po")))
            continue;
        static const char* const kLanguages[][2] = {
            {"I-PADV0_polsku", "Polish"},   {"I-PADV0_angielsku", "English"}, {"I-PADV0_francusku", "French"},
            {"I-PADV0_niemiecku", "German"}, {"I-PADV0_hiszpańsku", "Spanish"},
            {"I-PADV0_rosyjsku", "Russian"}, {"I-PADV0_włosku", "Italian"},   {"I-PADV0_japońsku", "Japanese"},
            {"I-PADV0_chińsku", "Chinese"},
        };
        const CString name = GetCategoryName(language->GetLexemeId());
        for (const auto& row : kLanguages)
            if (name == CString(CP1250(row[0]))) {
                CParseTree* word = R::NewWord(row[1], ID_NOUN0, ID_MOD);
                if (!word) return;
                vp->ReplaceChild(phrase, word, true);
                return;
            }

    }
}

// "nigdy nie", "nigdzie nie": English keeps one negation ("never", "nowhere")
// without "not"; the adverb may stand in the verb phrase or head the clause
// ("Nigdy tego nie zapomnę"). "nowhere" follows the verb ("I go nowhere").
void NeverWithoutNot(CParseTree* vp) {
    CParseTree* negation = vp->FindChild(ID_NEG_ADV, ID_MOD);
    if (!negation) return;
    CParseTree* clause = vp->GetParent();
    CParseTree* outer = clause && clause->IsCategoryA(ID_SNT) ? clause->GetParent() : nullptr;
    CParseTree* never = ChildNamed(vp, "I-PADV0_nigdy");
    if (!never && outer && outer->IsCategoryA(ID_SNT)) {
        never = ChildNamed(outer, "I-PADV0_nigdy");
        if (!never) never = ChildNamed(outer, "I-EADV0_never");
    }
    CParseTree* nowhere = never ? nullptr : ChildNamed(vp, "I-PADV0_nigdzie");
    if (!never && !nowhere) return;
    vp->RemoveChild(negation, true);
    ParseTreeTools::SetAttributeDown(vp, ID_NEG, ID_F_NEG_N);
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED); nowhere && verb && R::Position(nowhere) < R::Position(verb))
        ParseTreeTools::MoveSubtree(nowhere, vp, verb->GetIndexInParent() + 1);
}

} // namespace

namespace {

// "do" with a place after a verb of motion is "to" (step 3 of the
// prepositional phrase); some English verbs take another word there:
// "przyjechali do Krakowa" came to Cracow (not "arrived to"), "wyjechał do
// Paryża" left for Paris, "wstąpił do wojska" joined the army.
void DirectionAfterVerbOfMotion(CPolEngTransfer& transfer, CParseTree* vp) {
    CParseTree* verb = vp->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB)) return;
    const bool arrive = R::Is(verb, "I-EVERB_arrive");
    const bool leave = R::Is(verb, "I-EVERB_leave");
    const bool enter = R::Is(verb, "I-EVERB_enter") || R::Is(verb, "I-EVERB_join") || R::Is(verb, "I-EVERB_reach");
    if (!arrive && !leave && !enter) return;
    for (CParseTree* pp : std::vector<CParseTree*>(vp->GetChildren())) {
        CParseTree* prep = pp && pp->IsCategoryA(ID_PP) && pp->HasSyntRole(ID_MOD) && !ParseTreeTools::IsRemoved(pp)
                               ? pp->FindChild(ID_PREP, ID_PRED)
                               : nullptr;
        CParseTree* object = prep ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
        if (!object || !R::Is(prep, "I-EPREP_to")) continue;
        if (arrive) {
            R::Become(transfer, verb, "I-EVERB_come");
        } else if (leave) {
            R::Become(transfer, prep, "I-EPREP_for");
        } else if (!vp->FindChild(ID_NP, ID_OBJ)) {
            pp->RemoveChild(object, false);
            object->GetSyntRoles().assign(1, ID_OBJ);
            vp->ReplaceChild(pp, object, true);
            // The place keeps the "the" it had after the preposition
            // ("joined the army").
            CParseTree* head = R::Head(object);
            if (head && head->IsLeaf() && head->IsCategoryA(ID_NOUN0) && !head->IsCategoryA(ID_PN) &&
                object->HasMorphValue(ID_NUMBER, ID_F_SING) && !object->FindChildByRole(ID_DETERM))
                if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !object->InsertChild(the, 0))
                    delete the;
        }
        return;
    }
}

} // namespace

CParseTree* CPolEngTransfer::TransferVerbPhrase(CParseTree* vp) {
    if (!vp) return nullptr;
    CParseTree* parent = vp->GetParent();
    CParseTree* grandparent = parent ? parent->GetParent() : nullptr;

    MakePassive(*this, vp);
    const bool become = BecomeOfZostać(*this, vp);
    const bool perfect = PerfectOfAlreadyAndYet(vp);
    if (!perfect) NotYetOfJeszczeNie(vp);
    WouldLike(*this, vp);
    ShouldHave(vp);
    HadToOfMusieć(*this, vp);
    NeedNotOfMusieć(*this, vp);
    ConditionalWould(vp);
    MayBeModal(*this, vp);
    ThankYou(vp);
    HopeOfHavingHope(*this, vp);
    RightOfHavingRight(*this, vp);
    SpeakLanguage(vp);
    SoThatWithSubject(vp);
    NeverWithoutNot(vp);

    // 1. The verb group goes before objects and a PP that precede it.
    if (CParseTree* group = vp->FindChild(ID_TVP, ID_PRED);
        group && !HeadIsOneOf(group, ID_IMSC_ADJ, ID_IMS_ADV, ID_ODS_NOUN)) {
        const int groupPos = R::Position(group);
        CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
        CParseTree* indirect = vp->FindChild(ID_NP, ID_IOBJ);
        CParseTree* pp = vp->FindChild(ID_PP, ID_MOD);
        CParseTree* clause = vp->FindChild(ID_SNT, ID_PRED_COMP);
        int objectPos = R::kNoPosition, indirectPos = R::kNoPosition, ppPos = R::kNoPosition;
        if (object && R::Position(object) < groupPos) {
            CParseTree* det = CPolEngTransfer::FindDeterminer(object);
            bool keep = HasWh(det);
            if (!keep && parent && grandparent && parent->HasSyntRole(ID_PRED_COMP)) {
                const int hadLexeme = LookupLexeme(CP1250("miałem"), ID_VERB, ID_REFL, ID_F_REFL_N, true);
                keep = hadLexeme != 0 && grandparent->GetLexemeId() == hadLexeme;
            }
            if (!keep) objectPos = R::Position(object);
        }
        if (indirect && R::Position(indirect) < groupPos) indirectPos = R::Position(indirect);
        if (pp && R::Position(pp) < groupPos) {
            CParseTree* np = pp->FindChild(ID_NP, ID_MOD);
            CParseTree* head = np ? R::Head(np) : nullptr;
            if (!(R::IsExactly(head, ID_ODS_NOUN) || R::IsExactly(head, ID_DET0))) {
                ppPos = R::Position(pp);
                if (pp->GetText() == CString(CP1250("w jaki sposób"))) pp->SetMorphValue(ID_WH, ID_F_WH_Y);
            }
        }
        const bool clauseAfter = clause && R::Position(clause) == groupPos + 1;
        int target = R::kNoPosition;
        if (objectPos < indirectPos && objectPos < ppPos) {
            target = objectPos;
        } else if (indirectPos != R::kNoPosition && indirectPos < objectPos && indirectPos < ppPos) {
            target = indirectPos;
        } else if (ppPos != R::kNoPosition && ppPos < objectPos && ppPos < indirectPos &&
                   !PathCarriesRef(pp, ID_MOD, ID_PRED) && !HasWh(pp) && grandparent) {
            const int co = R::Id("I-PPRON-co");
            for (CParseTree* child : grandparent->GetChildren())
                if (co && child && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_MOD) &&
                    child->GetLexemeId() == co)
                    target = ppPos;
        }
        if (target != R::kNoPosition) {
            vp->InsertChild(group, target);
            if (clauseAfter) MoveAfter(clause, group);
        }
    }

    // 2. "od" with a number: duration (for) or starting point (since).
    for (CParseTree* child : vp->GetChildren()) {
        if (!R::IsExactly(child, ID_PP)) continue;
        CParseTree* prep = child->FindChildByRole(ID_PRED);
        if (!R::Is(prep, "I-PPREP-od")) continue;
        CParseTree* number = child->FindChildByRolePath(ID_MOD, ID_DETERM, ID_PRED, 0);
        const char* english = nullptr;
        if (R::YearNumber(child->FindChild(ID_NP, ID_MOD))) {
            // From a year: since.
            english = "I-EPREP_since";
        } else if (number && number->IsCategoryA(ID_NUM)) {
            english = "I-EPREP_for";
        } else if (CParseTree* bare = child->FindChildByRolePath(ID_MOD, ID_PRED, ID_PRED, 0);
                   bare && bare->IsCategoryA(ID_NUM)) {
            english = "I-EPREP_since";
        }
        if (!english) continue;
        if (const int id = R::Id(english)) prep->SetLexemeId(id);
        SetAttributeDown(vp, ID_VB_FORM, ID_F_PPART_FORM);
    }

    // 3. Conditional "chcieć": would like.
    if (CParseTree* group = vp->FindChild(ID_TVP, ID_PRED);
        group && R::Is(group, CP1250("I-PV-chcieć")) && group->GetMorphValue(ID_CONDIT) == ID_F_CONDIT_Y) {
        CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
        CParseTree* clause = vp->FindChild(ID_SNT, ID_PRED_COMP);
        CParseTree* inner = clause ? clause->FindChild(ID_VP, ID_PRED) : nullptr;
        CParseTree* innerGroup = inner ? inner->FindChildByRole(ID_PRED) : nullptr;
        if (object && innerGroup) inner->InsertChild(object, inner->GetChildIndex(innerGroup) + 1);
        CParseTree* would = R::NewWord("would", ID_MODAL, ID_MOD);
        if (CParseTree* old = group->FindChildByRole(ID_PRED))
            group->ReplaceChild(old, would, true);
        else
            group->InsertChild(would, 0);
        group->InsertChild(R::NewWord("like", ID_VERB, ID_PRED));
    }

    // 4. "szkoda" with a clause: wish, with the clause's negation flipped and
    // its present moved to the past.
    if (CParseTree* clause = vp->FindChildByRole(ID_PRED_COMP); clause && R::Is(vp, "I-PV-szkoda")) {
        R::Become(*this, R::Head(vp), "I-EVERB_wish");
        const bool negated = clause->GetMorphValue(ID_NEG) == ID_F_NEG_Y;
        SetAttributeDown(clause, ID_NEG, negated ? ID_F_NEG_N : ID_F_NEG_Y);
        if (clause->GetMorphValue(ID_TENSE) == ID_F_PRESENT) SetAttributeDown(clause, ID_TENSE, ID_F_PAST);
        SetAttributeDown(vp, ID_PERSON, clause->GetMorphValue(ID_PERSON));
        R::DeleteChildrenWithRole(clause, ID_DUMMY);
        R::DeleteChildrenWithRole(clause, ID_CONJUNCT);
    }

    // 5. A PP right after the object goes before it.
    if (CParseTree* object = vp->FindChild(ID_NP, ID_OBJ); object && !R::IsExactly(R::Head(object), ID_PER_PRON)) {
        CParseTree* pp = vp->FindChild(ID_PP, ID_MOD);
        if (pp && R::Position(pp) == R::Position(object) + 1) {
            CParseTree* np = pp->FindChild(ID_NP, ID_MOD);
            bool swap = !HeadIsOneOf(object, ID_IMS_ADJ, ID_IMS_ADV, ID_ODS_NOUN) &&
                        !(np && HeadIsOneOf(np, ID_IMS_ADJ, ID_IMS_ADV, ID_ODS_NOUN)) && !HasWh(pp) &&
                        !PathCarriesRef(pp, ID_MOD, ID_PRED) && !R::IsA(object, "WN-PN-okres_czasu");
            if (swap && parent) {
                for (CParseTree* child : parent->GetChildren())
                    if (child && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_SUBJ) &&
                        R::Is(child, "I-EPRON0_there"))
                        swap = false;
            }
            if (swap) SwapNodes(pp, object);
        }
    }

    // 6. Position of the adverbial.
    if (CParseTree* ap = vp->FindChild(ID_AP, ID_MOD); ap) {
        CParseTree* head = R::Head(ap);
        const int grade = ap->GetMorphValue(ID_GRADE);
        // (A time span with a comparative moves as "ago" does: "pięć minut
        // później": five minutes later.)
        const bool span = ap->FindChild(ID_NP, ID_MOD) != nullptr;
        const bool movable = !(head && head->IsCategoryA(ID_IMS_ADV)) && ap->GetMorphValue(ID_NEG) != ID_F_NEG_Y &&
                             ((grade != ID_F_GR_COMP && grade != ID_F_GR_SUP) || span);
        CParseTree* inner = ap->FindChildByRolePath(ID_PRED, ID_PRED, 0);
        const bool leftAlone = R::Position(ap) == 0 && inner && inner->IsCategoryA(ID_VP);
        if (movable && !leftAlone) {
            if (R::Is(ap, CP1250("I-PADV-już"))) {
                if (CParseTree* pred = vp->FindChildByRole(ID_PRED); pred && pred != ap) MoveAfter(ap, pred);
            } else {
                CParseTree* clause = vp->FindChild(ID_SNT, ID_PRED_COMP);
                CParseTree* clausePred = clause ? clause->FindChildByRole(ID_PRED) : nullptr;
                const bool tiny = clause && clause->GetChildren().size() == 1 && clausePred &&
                                  clausePred->GetChildren().size() == 1;
                if (!clause || tiny)
                    MoveToBack(ap, vp);
                else
                    MoveBefore(ap, clause);
            }
        }
    }

    // 7. It rains.
    if (vp->GetChildren().size() == 1 && R::Is(R::Head(vp), CP1250("I-PV-padać")))
        R::Become(*this, R::Head(vp), "I-EVERB_rain");

    // 8. A pronoun indirect object after the object: "to" + pronoun.
    {
        CParseTree* group = vp->FindChild(ID_TVP, ID_PRED);
        CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
        CParseTree* indirect = vp->FindChild(ID_NP, ID_IOBJ);
        CParseTree* head = R::Head(indirect);
        if (group && object && indirect && R::Position(object) == R::Position(group) + 1 &&
            (R::IsExactly(head, ID_PER_PRON) || R::IsExactly(head, ID_PRON0))) {
            CParseTree* to = R::NewWord("to", ID_PREP, ID_PRED);
            indirect->SetSyntRole(ID_MOD);
            R::WrapInWordPhrase(indirect, to, ID_PREP, ID_MOD);
        }
    }

    // 9. "wysoki" of a person: tall.
    {
        bool person = vp->GetMorphValue(ID_PERSON) == ID_F_FIRST_P || vp->GetMorphValue(ID_PERSON) == ID_F_SECOND_P;
        if (!person && parent) {
            for (CParseTree* child : parent->GetChildren()) {
                if (!child || !child->IsCategoryA(ID_NP) || !child->HasSyntRole(ID_SUBJ)) continue;
                CParseTree* head = R::Head(child);
                if (R::IsExactly(head, ID_PER_PRON) || R::IsA(head, CP1250("WN-PN-człowiek"))) person = true;
                break;
            }
        }
        if (person)
            for (CParseTree* child : vp->GetChildren())
                if (child && child->IsCategoryA(ID_ADJ) && R::Is(child, "I-PADJ-wysoki"))
                    R::Become(*this, R::Head(child), "I-EADJ0_tall");
    }

    // "Wieczorem idzie do kina", "latem": a time of day or a season in the
    // instrumental says when: "in the evening".
    for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
        // (An object too: "przyjeżdża latem" takes no object in the
        // instrumental.)
        if (!R::IsExactly(child, ID_NP) || !(child->HasSyntRole(ID_MOD) || child->HasSyntRole(ID_OBJ)) ||
            ParseTreeTools::CountLiveChildren(child) != 1)
            continue;
        CParseTree* noun = R::Head(child);
        if (!noun || !noun->IsLeaf() || !noun->HasMorphValue(ID_CASE, ID_F_INSTR) || noun->HasMorphValue(ID_CASE, ID_F_NOM) ||
            !noun->HasMorphValue(ID_NUMBER, ID_F_SING))
            continue;
        const CString name = GetCategoryName(noun->GetLexemeId());
        const char* preposition = nullptr;
        for (const char* lemma : {"wieczór", "ranek", "popołudnie", "lato", "zima", "wiosna", "jesień"})
            if (name == CP1250((std::string("I-PNOUN0_") + lemma).c_str())) preposition = "in";
        if (!preposition) continue;
        child->SetSyntRole(ID_MOD);
        R::WrapInWordPhrase(child, R::NewWord(preposition, ID_PREP, ID_PRED), ID_PP, ID_MOD);
    }

    // "powiedz mi", "mówiła nam": saying to someone is telling them ("tell
    // me the truth", "she told us about it").
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED); verb && verb->IsLeaf() && R::Id("I-EVERB_tell")) {
        const CString name = GetCategoryName(verb->GetLexemeId());
        if (name == CP1250("I-PVERB_powiedzieć") || name == CP1250("I-PVERB_mówić")) {
            bool hearer = false;
            for (CParseTree* child : vp->GetChildren()) {
                CParseTree* word = child && child->IsLeaf() ? child : child ? R::Head(child) : nullptr;
                if (child && (child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)) && word && word->IsLeaf() &&
                    word->IsCategoryA(ID_PER_PRON) && word->HasMorphValue(ID_CASE, ID_F_DAT))
                    hearer = true;
                // ... or a person named in the dative only ("powiem Tomowi").
                if (child && child->IsCategoryA(ID_NP) && word && word->IsLeaf() &&
                    (word->IsCategoryA(ID_PN) || R::IsA(word, CP1250("WN-PN-człowiek"))) &&
                    (child->HasSyntRole(ID_IOBJ) ||
                     (child->HasSyntRole(ID_OBJ) && child->HasMorphValue(ID_CASE, ID_F_DAT) &&
                      !child->HasMorphValue(ID_CASE, ID_F_NOM) && !child->HasMorphValue(ID_CASE, ID_F_ACC) &&
                      !child->HasMorphValue(ID_CASE, ID_F_GEN))))
                    hearer = true;
            }
            if (hearer) R::Become(*this, verb, "I-EVERB_tell");
            // "On mówi, że jest zmęczony": speaking what a clause of "że"
            // says is saying it ("he says that he is tired").
            CParseTree* clause = vp->GetParent();
            CParseTree* outer = clause && clause->IsCategoryA(ID_SNT) && clause->HasSyntRole(ID_PRED) ? clause->GetParent() : nullptr;
            CParseTree* said = outer && outer->IsCategoryA(ID_SNT) ? outer->FindChild(ID_SNT, ID_PRED_COMP) : nullptr;
            CParseTree* that = said ? said->FindChildByRole(ID_CONJUNCT) : nullptr;
            if (!hearer && that && that->IsLeaf() && CategoryNameIs(that->GetLexemeId(), CP1250("I-PCONJ-POD_że")) &&
                name == CP1250("I-PVERB_mówić") && R::Id("I-EVERB_say"))
                R::Become(*this, verb, "I-EVERB_say");
        }
    }

    // "wyższy ode mnie": "od" after a comparative is "than"; also in the
    // object after the comparative that qualifies it ("nie ma nic
    // ważniejszego od zdrowia": nothing more important than health).
    std::vector<CParseTree*> holders{vp};
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsCategoryA(ID_NP) && !child->IsLeaf() && child->HasSyntRole(ID_OBJ)) holders.push_back(child);
    for (CParseTree* holder : holders) {
        for (CParseTree* child : holder->GetChildren()) {
            if (!R::IsExactly(child, ID_PP)) continue;
            CParseTree* prep = child->FindChild(ID_PREP, ID_PRED);
            CParseTree* before = ParseTreeTools::GetLiveSibling(child, -1);
            CParseTree* adjective = before && before->IsCategoryA(ID_ADJP) ? R::Head(before) : before;
            // (Also after an adverb: "biega szybciej od ciebie": runs faster than you.)
            if (R::Is(prep, "I-PPREP-od") && adjective && adjective->IsLeaf() &&
                (adjective->IsCategoryA(ID_ADJ) || adjective->IsCategoryA(ID_ADV)) &&
                adjective->HasMorphValue(ID_GRADE, ID_F_GR_COMP) && R::Id("I-EPREP_than"))
                R::Become(*this, prep, "I-EPREP_than");
        }
    }

    // "starszy o dwa lata": the measure of a difference, "o" with a number,
    // stands before the comparative in English and takes no preposition
    // ("two years older").
    for (CParseTree* compared : std::vector<CParseTree*>(vp->GetChildren())) {
        CParseTree* word = compared && compared->IsCategoryA(ID_ADJP) ? R::Head(compared) : compared;
        if (!word || !word->IsLeaf() || !(word->IsCategoryA(ID_ADJ) || word->IsCategoryA(ID_ADV)) ||
            !word->HasMorphValue(ID_GRADE, ID_F_GR_COMP))
            continue;
        for (CParseTree* pp : std::vector<CParseTree*>(vp->GetChildren())) {
            // (After it, or right before it: "o dwie godziny później".)
            if (!R::IsExactly(pp, ID_PP) || pp == compared ||
                (R::Position(pp) < R::Position(compared) && ParseTreeTools::GetLiveSibling(pp, 1) != compared))
                continue;
            CParseTree* prep = pp->FindChild(ID_PREP, ID_PRED);
            CParseTree* measure = pp->FindChild(ID_NP, ID_MOD);
            if (!R::Is(prep, "I-PPREP-o") || !measure || ParseTreeTools::CountLiveChildren(pp) != 2) continue;
            bool counted = false;
            for (CParseTree* child : measure->GetChildren())
                counted = counted || (child && child->IsCategoryA(ID_NUM) && !child->IsCategoryA(ID_ORD_NUM));
            if (!counted) continue;
            pp->RemoveChild(measure, false);
            measure->SetSyntRole(ID_MOD);
            if (!vp->InsertChild(measure, compared->GetIndexInParent())) {
                delete measure;
                continue;
            }
            vp->RemoveChild(pp, true);
            break;
        }
        break;
    }

    // 10. Instrumental object of a thing: "with" + object.
    if (CParseTree* object = vp->FindChild(ID_NP, ID_OBJ);
        object && object->GetMorphValue(ID_CASE) == ID_F_INSTR && !IsPersonOrAnimal(object) &&
        !R::IsExactly(R::Head(object), ID_PER_PRON) &&
        !R::Is(vp, CP1250("I-PV-być")) && !R::Is(vp, CP1250("I-PV-będę")) && !become) {
        // ("stać się", "stawać się" with the instrumental: become.)
        const int standLexeme = LookupLexeme(CP1250("stać"), ID_VERB, ID_REFL, ID_F_REFL_Y, true);
        const int standingLexeme = LookupLexeme(CP1250("stawać"), ID_VERB, ID_REFL, ID_F_REFL_Y, true);
        if ((standLexeme == 0 || vp->GetLexemeId() != standLexeme) &&
            (standingLexeme == 0 || vp->GetLexemeId() != standingLexeme))
            R::WrapInWordPhrase(object, R::NewWord("with", ID_PREP, ID_PRED), ID_PP, ID_MOD);
    }

    // An instrumental of a thing beside the object says with what ("kroi
    // chleb nożem": cuts bread with a knife); not one of time ("wieczorem").
    // (Also without an object when the verb's phrases come before it:
    // "pojechaliśmy do Krakowa pociągiem".)
    if (!R::Is(vp, CP1250("I-PV-być")) && !R::Is(vp, CP1250("I-PV-będę")))
        for (CParseTree* child : std::vector<CParseTree*>(vp->GetChildren())) {
            if (!child || !child->IsCategoryA(ID_NP) || !child->HasSyntRole(ID_MOD) ||
                (child->GetMorphValue(ID_CASE) & ~kLockMark) != ID_F_INSTR)
                continue;
            CParseTree* head = R::Head(child);
            if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON) ||
                head->IsCategoryA(ID_PN) || IsPersonOrAnimal(child) ||
                R::IsA(child, "WN-PN-okres_czasu") || (head->GetLexemeId() & 0xF0000000) != 0x10000000)
                continue;
            R::WrapInWordPhrase(child, R::NewWord("with", ID_PREP, ID_PRED), ID_PP, ID_MOD);
        }

    // A dative after the object is "to" in English ("oddam książkę Tomowi":
    // I'll return the book to Tom).
    if (CParseTree* object = vp->FindChild(ID_NP, ID_OBJ))
        if (CParseTree* indirect = vp->FindChild(ID_NP, ID_IOBJ);
            indirect && R::Position(indirect) > R::Position(object) &&
            (indirect->GetMorphValue(ID_CASE) & ~kLockMark) == ID_F_DAT && !R::IsExactly(R::Head(indirect), ID_PER_PRON))
            R::WrapInWordPhrase(indirect, R::NewWord("to", ID_PREP, ID_PRED), ID_PP, ID_MOD);

    // 11. Only one negation in English.
    if (CParseTree* ap = vp->FindChild(ID_AP, ID_MOD);
        ap && vp->GetMorphValue(ID_NEG) == ID_F_NEG_Y && ap->GetMorphValue(ID_NEG) == ID_F_NEG_Y) {
        if (CParseTree* group = vp->FindChild(ID_TVP, ID_PRED)) SetAttributeDown(group, ID_NEG, ID_F_NEG_N);
    }

    // 12. Genitive complements of a verbal noun take "of".
    if (CParseTree* group = vp->FindChild(ID_TVP, ID_PRED);
        group && R::IsExactly(R::Head(vp), ID_ODS_NOUN) && vp->GetMorphValue(ID_CASE) == ID_F_GEN) {
        std::vector<CParseTree*>& children = vp->GetChildren();
        const int at = R::Position(group);
        if (at > 0) {
            CParseTree* before = children[static_cast<size_t>(at - 1)];
            if (R::IsExactly(before, ID_PP) || R::IsExactly(before, ID_NP))
                before->InsertChild(R::NewWord("of", ID_PREP, ID_MOD));
        }
        if (static_cast<size_t>(at + 1) < children.size()) {
            CParseTree* after = children[static_cast<size_t>(at + 1)];
            if (after && after->GetMorphValue(ID_CASE) == ID_F_GEN) {
                after->SetSyntRole(ID_MOD);
                R::WrapInWordPhrase(after, R::NewWord("of", ID_PREP, ID_PRED), ID_PP, ID_MOD);
            }
        }
    }

    // 13. "żeby"/"aby" clause with its own subject: object plus infinitive.
    if (CParseTree* clause = vp->FindChild(ID_SNT, ID_PRED_COMP); clause) {
        CParseTree* pred = vp->FindChildByRole(ID_PRED);
        CParseTree* inner = clause->FindChildByRole(ID_PRED);
        CParseTree* conjunction = nullptr;
        for (CParseTree* child : clause->GetChildren())
            if (child && child->HasSyntRole(ID_CONJUNCT) && child->IsCategoryA(R::kConjPod) &&
                (R::Is(child, CP1250("I-PCONJ-żeby")) || R::Is(child, "I-PCONJ-aby"))) {
                conjunction = child;
                break;
            }
        const bool differ = vp->GetMorphValue(ID_NUMBER) != clause->GetMorphValue(ID_NUMBER) ||
                            vp->GetMorphValue(ID_PERSON) != clause->GetMorphValue(ID_PERSON) ||
                            vp->GetMorphValue(ID_GENDER) != clause->GetMorphValue(ID_GENDER);
        if (pred && inner && conjunction && differ) {
            inner->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
            inner->SetMorphValue(ID_CONDIT, ID_F_CONDIT_Y);
            CParseTree* innerPred = inner->FindChildByRole(ID_PRED);
            if (innerPred) {
                SetAttributeDown(innerPred, ID_VB_FORM, ID_F_INF_FORM);
                SetAttributeDown(innerPred, ID_CONDIT, ID_F_CONDIT_N);
            }
            CParseTree* object = inner->FindChild(ID_NP, ID_SUBJ);
            if (!object) {
                bool animateObject = false;
                const int from = R::Position(pred), to = R::Position(clause);
                for (int i = from + 1; i < to; ++i) {
                    CParseTree* child = vp->GetChildren()[static_cast<size_t>(i)];
                    if (child && child->IsCategoryA(ID_NP) && R::IsA(child, CP1250("WN-PN-byt_ożywiony")))
                        animateObject = true;
                }
                if (!animateObject) {
                    object = CreateSubjectPronoun(clause->GetMorphValue(ID_NUMBER), clause->GetMorphValue(ID_PERSON),
                                                  clause->GetMorphValue(ID_GENDER));
                    CParseTree* word = object ? object->FindChildByRole(ID_PRED) : nullptr;
                    if (word && R::Is(word, "I-EPER-PRON_I")) {
                        CParseTree* mi = CreateWordNode("mi", ID_PER_PRON, ID_PRED, true);
                        object->ReplaceChild(word, mi, true);
                        TransferLeafAs(mi, 0);
                    }
                }
            }
            if (object) {
                object->SetSyntRole(ID_OBJ);
                vp->InsertChild(object, vp->GetChildIndex(pred) + 1);
                SetAttributeDown(object, ID_CASE, ID_F_ACC);
            }
            if (inner->GetMorphValue(ID_NEG) == ID_F_NEG_Y) {
                if (innerPred) SetAttributeDown(innerPred, ID_NEG, ID_F_NEG_N);
                inner->InsertChild(R::NewWord("not", ID_NEG_ADV, ID_MOD), 0);
            }
            for (CParseTree* child : clause->GetChildren())
                if (child && child->HasSyntRole(ID_DUMMY) && child->IsCategoryA(ID_SEP_DELIM)) {
                    clause->RemoveChild(child, true);
                    break;
                }
            clause->RemoveChild(conjunction, true);
        }
    }

    CParseTree* result = TransferChildren(vp);
    if (result) DirectionAfterVerbOfMotion(*this, result);
    if (perfect && result)
        if (CParseTree* verb = result->FindChildByRole(ID_PRED); verb && verb->IsLeaf()) {
            // A verb translated by several words keeps its simple past.
            if (((verb->GetLexemeId() >> 20) & 0x3F) == 3)
                verb->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            else
                verb->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        }
    return result;
}
