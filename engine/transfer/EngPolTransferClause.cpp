// English-to-Polish clause rules: conjunctions, tense shifts, tags, fixed
// formulas, existential and impersonal clauses, relative clauses, questions.
#include "EngPolTransfer.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "SyntForm.h"
#include "LiteralIdCache.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// English module ids the clause rules test.
constexpr int kComplementiser = 0x20100004;   // COMP
constexpr int kGerundForm = 0x20100009;       // F-GER-FORM
constexpr int kToInfinitiveForm = 0x20100016; // F-TO-INF-FORM

int Locked(int value) { return value | kLockMark; }

// The id of an ident; 0 when it is unknown, so that it matches nothing.
int Ident(const char* ident) {
    const int id = g_literalIds.Get(ident);
    return id == ID_ERROR ? 0 : id;
}

bool HasIdent(CParseTree* node, const char* ident) {
    const int id = Ident(ident);
    return id != 0 && PT::HasLexeme(node, id);
}

CParseTree* ChildLex(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Ident(ident);
    return id ? PT::FindChildWithLexeme(parent, category, role, id) : nullptr;
}

CParseTree* ChildLexAny(CParseTree* parent, int category, int role, std::initializer_list<const char*> idents) {
    for (const char* ident : idents)
        if (CParseTree* found = ChildLex(parent, category, role, ident))
            return found;
    return nullptr;
}

CParseTree* DescLex(CParseTree* node, int category, int role, const char* ident) {
    const int id = Ident(ident);
    return id ? PT::FindDescendantWithLexeme(node, category, role, id) : nullptr;
}

CParseTree* DescLexAny(CParseTree* node, int category, int role, std::initializer_list<const char*> idents) {
    for (const char* ident : idents)
        if (CParseTree* found = DescLex(node, category, role, ident))
            return found;
    return nullptr;
}

bool ValueIs(CParseTree* node, int key, int value) { return node && node->GetMorphValue(key) == value; }

bool IsExactly(CParseTree* node, int category) { return node && node->GetCategory() == category; }

bool RefersToSomething(CParseTree* node) { return node && node->GetRefTarget() != nullptr; }

void DropReferences(CParseTree* node) {
    if (node)
        node->RemoveRefPropertiesDeep();
}

void Remove(CParseTree* node) {
    if (node)
        PT::RemoveWithEmptyParents(node, false);
}

void RemoveSubtree(CParseTree* node) {
    if (node)
        PT::MarkSubtreeRemoved(node, false);
}

// A parentless node made from a Polish word.
CParseTree* NewWordNode(const char* word, int category, int role) {
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    PT::ReplaceLexeme(node, false, word, 0);
    return node;
}

// The node that took the old one's place, stored where the old one stood.
CParseTree* PutInPlace(CParseTree* old, CParseTree* result) {
    if (result && result != old) {
        CParseTree* parent = old->GetParent();
        if (parent)
            parent->ReplaceChild(old, result, false);
    }
    return result;
}

}  // namespace

// The clause rules in their fixed order; each rule tests its own nodes and
// does nothing when they are missing.
class CEngPolClauseRules {
public:
    explicit CEngPolClauseRules(CEngPolTransfer& transfer) : t(transfer) {}

    void Apply(CParseTree* s) {
        m_lexemes.fill(0);
        NoteLexemes(s);
        ParticipleAsPast(s);
        SoThatWithPastModal(s);
        NowThat(s);
        ConjunctionPair(s, ID_CONJ0, ID_PRED, "I-ECONJ0_so", kComplementiser, ID_MOD, "I-ECOMP_that");
        ConjunctionPair(s, ID_ADV0, ID_MOD, "I-EADV0_just", ID_CONJ0, ID_PRED, "I-ECONJ_so");
        TagQuestion(s, {"I-EMODAL_will", "I-EMODAL_shall"}, true, ID_MODAL);
        TagQuestion(s, {"I-EAUX_do"}, false, ID_AUX);
        TagQuestion(s, {"I-EAUX_do"}, true, ID_AUX);
        TagQuestion(s, {"I-EAUX_have"}, true, ID_AUX);
        TagQuestion(s, {"I-EAUX_be"}, true, ID_AUX);
        WouldTag(s);
        Unless(s);
        Conditional(s);
        FutureAfterIf(s);
        FutureAfterWhen(s);
        FutureInTimeOrCondition(s);
        FutureWithWhen(s);
        SeeYou(s);
        WelcomeTo(s);
        BareTo(s);
        LetWithObject(s);
        ConjunctionWithGerund(s);
        GerundClause(s);
        InfinitiveWithSubject(s);
        EveryTime(s);
        ItIsLate(s);
        ItIsHardTo(s);
        EverybodySubject(s);
        NoneOfSubject(s);
        ManyOfSubject(s);
        ThatIs(s);
        ThisIs(s);
        PurposeIsTo(s);
        Nationality(s);
        ItIsMe(s);
        WeatherVerb(s);
        ItOfTheSubjectAbove(s);
        IncludingAsPreposition(s);
        ThereIsNo(s);
        ThereIsNot(s);
        ThereIs(s);
        OtherThere(s);
        ThankYou(s);
        EllipticWill(s);
        PrepositionBeforeClause(s);
        IsThoughtTo(s);
        SinceClause(s);
        PassiveObject(s);
        Imperative(s);
        IfAfterAsking(s);
        LetUs(s);
        Please(s);
        InfinitiveModifier(s);
        // Relative clauses and questions.
        InsteadOf(s);
        SomebodyWho(s);
        SomethingThat(s);
        WhomWho(s);
        RelativeDeterminer(s);
        WhatRelative(s);
        IndefiniteRelative(s);
        HeWho(s);
        OrdinaryRelative(s);
        ToWhom(s);
        Whose(s);
        UntracedWhose(s);
        UntracedRelative(s);
        ContactRelative(s);
        WhatIs(s);
        AnythingSubject(s);
        HowAreYou(s);
        WhatDoesItLookLike(s);
        FrontedVerb(s);
        WhatColour(s);
    }

private:
    CEngPolTransfer& t;

    // The lexemes of the clause's nodes: every reading of every node below
    // the clause (clauses inside it and removed nodes included), as bits by a
    // hash of the id, noted when the rules begin. A rule that needs a node of
    // a lexeme inside the clause asks first: an id whose bit is clear is on
    // no node there. The rules take English lexemes away (they translate,
    // remove or move words out of the clause) and give Polish ones; the one
    // that gives an English lexeme notes it.
    std::array<uint64_t, 4> m_lexemes{};

    static unsigned LexemeBit(int id) { return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> 24; }
    void NoteLexeme(int id) {
        const unsigned bit = LexemeBit(id);
        m_lexemes[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
    void NoteLexemes(const CParseTree* node) {
        if (const CSyntForm* current = node->GetSyntForm())
            NoteLexeme(current->GetLexemeId());
        for (const CSyntForm* reading : node->GetSyntFormsConst())
            if (reading)
                NoteLexeme(reading->GetLexemeId());
        for (const CParseTree* child : node->GetChildren())
            if (child)
                NoteLexemes(child);
    }
    // False when no node of the clause has the ident's lexeme (or it is unknown).
    bool MayHold(const char* ident) {
        const int id = Ident(ident);
        if (!id)
            return false;
        const unsigned bit = LexemeBit(id);
        return (m_lexemes[bit >> 6] >> (bit & 63)) & 1;
    }
    bool MayHoldAny(std::initializer_list<const char*> idents) {
        for (const char* ident : idents)
            if (MayHold(ident))
                return true;
        return false;
    }

    CParseTree* Translate(CParseTree* node, const char* ident) {
        const int id = Ident(ident);
        if (!node || !id)
            return node;
        // The leaf transfer translates in place; a null answer leaves the node.
        CParseTree* result = t.TransferLeafAs(node, id);
        return result ? PutInPlace(node, result) : node;
    }

    CParseTree* TransferInPlace(CParseTree* node) { return node ? PutInPlace(node, t.TransferNode(node)) : nullptr; }

    CParseTree* Subject(CParseTree* s) { return PT::FindChild(s, ID_NP, ID_SUBJ); }
    CParseTree* Predicate(CParseTree* s) { return PT::FindChild(s, ID_VP, ID_PRED); }

    // The CONJ child made of exactly the two words, followed by a clause:
    // the words go, the conjunction becomes "żeby" and the clause the past.
    CParseTree* MatchConjunctionPair(CParseTree* s, int cat1, int role1, const char* ident1, int cat2, int role2,
                                     const char* ident2, CParseTree*& first, CParseTree*& second,
                                     CParseTree*& next) {
        CParseTree* conj = PT::FindChildOfCategory(s, ID_CONJ);
        if (!conj || PT::CountLiveChildren(conj) != 2)
            return nullptr;
        first = ChildLex(conj, cat1, role1, ident1);
        if (!first)
            first = ChildWithReading(conj, cat1, role1, ident1);
        second = ChildLex(conj, cat2, role2, ident2);
        if (!second)
            second = ChildWithReading(conj, cat2, role2, ident2);
        next = PT::GetLiveSibling(conj, 1);
        if (!first || !second || !IsExactly(next, ID_SNT))
            return nullptr;
        return conj;
    }
    void RewriteConjunctionPair(CParseTree* conj, CParseTree* first, CParseTree* second, CParseTree* next) {
        Remove(first);
        RemoveSubtree(second);
        Translate(conj, CP1250("I-PCONJ-żeby"));
        PT::SetAttributeDown(next, ID_TENSE, Locked(ID_F_PAST));
    }

    // A live child of the role that the parser read otherwise but that has a
    // reading of the category with the lexeme ("so" read as an adverb inside
    // "so that"): that reading is made current.
    CParseTree* ChildWithReading(CParseTree* parent, int category, int role, const char* ident) {
        const int id = Ident(ident);
        if (!parent || !id)
            return nullptr;
        for (CParseTree* child : parent->GetChildren()) {
            if (!child || PT::IsRemoved(child) || !child->IsLeaf() || !child->HasSyntRole(role))
                continue;
            for (CSyntForm* reading : child->GetSyntForms())
                if (reading && reading->GetLexemeId() == id && IsCategoryA(reading->GetCategory(), category)) {
                    child->SetSyntForm(reading);
                    return child;
                }
        }
        return nullptr;
    }

    // so that ... could.
    void SoThatWithPastModal(CParseTree* s) {
        if (!MayHoldAny({"I-ECONJ0_so", "I-ECOMP_that"}))
            return;
        CParseTree *so = nullptr, *that = nullptr, *next = nullptr;
        CParseTree* conj =
            MatchConjunctionPair(s, ID_CONJ0, ID_PRED, "I-ECONJ0_so", kComplementiser, ID_MOD, "I-ECOMP_that", so,
                                 that, next);
        // The searches below change nothing: not asked without the pair.
        if (!conj)
            return;
        CParseTree* complement = PT::FindChild(s, ID_SNT, ID_COMPL);
        // The lexicon gives "could" a lexeme of its own, in the present.
        CParseTree* modal = DescLex(s, ID_MODAL, ID_MOD, "I-EVERB_can");
        if (!ValueIs(modal, ID_TENSE, ID_F_PAST))
            modal = DescLex(complement, ID_MODAL, ID_MOD, "I-EMODAL_could");
        if (!conj || !complement || !modal)
            return;
        PT::SetAttributeDown(complement, ID_CONDIT, Locked(ID_F_CONDIT_N));
        RewriteConjunctionPair(conj, so, that, next);
    }

    // so that / just so.
    void ConjunctionPair(CParseTree* s, int cat1, int role1, const char* ident1, int cat2, int role2,
                         const char* ident2) {
        // Without either word the match changes nothing (either may make a reading current).
        if (!MayHold(ident1) && !MayHold(ident2))
            return;
        CParseTree *first = nullptr, *second = nullptr, *next = nullptr;
        if (CParseTree* conj = MatchConjunctionPair(s, cat1, role1, ident1, cat2, role2, ident2, first, second, next))
            RewriteConjunctionPair(conj, first, second, next);
    }

    // now that.
    void NowThat(CParseTree* s) {
        if (!s->HasSyntRole(ID_COMPL) || !HasIdent(PT::FindChildOfCategory(s, ID_ADV), "I-EADV0_now"))
            return;
        CParseTree* that = ChildLex(PT::FindChild(s, ID_SNT, ID_PRED), kComplementiser, ID_COMPL, "I-ECOMP_that");
        if (that)
            Translate(that, "I-PCONJ-kiedy");
    }

    // tag questions become "nieprawdaż".
    void TagQuestion(CParseTree* s, std::initializer_list<const char*> auxIdents, bool withNot, int traceCategory) {
        if (!MayHoldAny(auxIdents))
            return;
        // The inner clause first: most clauses have none, and then the tag
        // words need no search.
        CParseTree* x = PT::FindChild(s, ID_SNT, ID_PRED);
        if (!x)
            return;
        CParseTree* aux = nullptr;
        for (const char* ident : auxIdents) {
            aux = ChildLex(s, ID_AUX, ID_COMPL, ident);
            if (!aux)
                aux = ChildLex(s, ID_MODAL, ID_COMPL, ident);
            if (aux)
                break;
        }
        if (!aux)
            return;
        if (withNot) {
            if (!ChildLex(x, ID_NEG_ADV, ID_COMPL, "I-EADV_not"))
                return;
            x = PT::FindChild(x, ID_SNT, ID_PRED);
        }
        CParseTree* subject = Subject(x);
        CParseTree* trace = PT::FindChildWithRole(Predicate(x), ID_PRED);
        if (!PT::FindChild(subject, ID_PER_PRON, ID_PRED) || !trace || !trace->IsCategoryA(traceCategory) ||
            trace->GetRefTarget() != aux)
            return;
        PT::MarkChildrenRemoved(s, false);
        PT::ReplaceLexeme(s, false, CP1250("nieprawdaż"), 0);
        s->SetSyntRole(ID_MOD);
    }

    // a tag with would goes, with the comma before it.
    void WouldTag(CParseTree* s) {
        if (!MayHold("I-EMODAL_would"))
            return;
        CParseTree* parent = s->GetParent();
        CParseTree* inner = PT::FindChild(s, ID_SNT, ID_PRED);
        if (!s->HasSyntRole(ID_COMPL) || !parent || !ChildLex(s, ID_MODAL, ID_COMPL, "I-EMODAL_would") ||
            !PT::FindDescendant(inner, ID_PER_PRON, ID_PRED) || !DescLex(inner, ID_MODAL, ID_PRED, "I-EMODAL_would"))
            return;
        CParseTree* delim = PT::FindChildOfCategory(parent, ID_DELIM);
        if (delim && delim->GetLexemeId() == ID_COMMA)
            Remove(delim);
        Remove(s);
    }

    // unless -> "chyba że", the condition in the future.
    void Unless(CParseTree* s) {
        if (!MayHold("I-ECONJ0_unless"))
            return;
        CParseTree* condition = PT::FindChild(s, ID_SNT, ID_COMPL);
        CParseTree* unless = ChildLex(s, ID_CONJ0, ID_CONJUNCT, "I-ECONJ0_unless");
        if (!PT::FindChild(s, ID_SNT, ID_PRED) || !condition || !unless)
            return;
        PT::SetLiteralWord(unless, CP1250("chyba że"), 0, 0);
        PT::SetAttributeDown(condition, ID_TENSE, Locked(ID_F_FUTURE));
    }

    // if it rained, we would stay.
    void Conditional(CParseTree* s) {
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* c = PT::FindChild(s, ID_SNT, ID_COMPL);
        if (!p || !c || ChildLexAny(s, ID_CONJ0, ID_CONJUNCT, {"I-ECONJ0_but", "I-ECONJ0_because", "I-ECONJ0_and"}) ||
            !ValueIs(c, ID_TENSE, ID_F_PAST))
            return;
        if (!DescLex(p, ID_MODAL, ID_MOD, "I-EMODAL_would") && !DescLex(p, ID_MODAL, ID_PRED, "I-EMODAL_would") &&
            !ChildLex(p, ID_MODAL, ID_COMPL, "I-EMODAL_would"))
            return;
        PT::SetAttributeDown(c, ID_TENSE, ID_F_PAST);
        PT::SetAttributeDown(p, ID_TENSE, ID_F_PAST);
        PT::SetAttributeDown(c, ID_CONDIT, Locked(ID_F_CONDIT_Y));
        PT::SetAttributeDown(p, ID_CONDIT, ID_F_CONDIT_Y);
    }

    // if it rains, we will stay.
    void FutureAfterIf(CParseTree* s) {
        if (!MayHoldAny({"I-ECONJ_if", "I-ECONJ_unless"}))
            return;
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* c = PT::FindChild(s, ID_SNT, ID_COMPL);
        if (!p || !ValueIs(c, ID_TENSE, ID_F_PRESENT) ||
            !ChildLexAny(s, ID_CONJ, ID_CONJUNCT, {"I-ECONJ_if", "I-ECONJ_unless"}) ||
            !DescLexAny(p, ID_MODAL, ID_MOD, {"I-EMODAL_will", "I-EMODAL_shall"}))
            return;
        PT::SetAttributeDown(s, ID_TENSE, Locked(ID_F_FUTURE));
        PT::SetAttributeDown(c, ID_TENSE, Locked(ID_F_FUTURE));
    }

    // when he comes (, I will tell him): a perfective future.
    void FutureAfterWhen(CParseTree* s) {
        CParseTree* head = PT::FindHeadLeaf(s);
        CParseTree* parent = s->GetParent();
        if (!s->HasSyntRole(ID_MOD) || !ChildLex(s, ID_ADV0, ID_MOD, "I-EADV_when") ||
            !ValueIs(s, ID_VB_FORM, ID_F_BASE_FORM) || !ValueIs(s, ID_TENSE, ID_F_PRESENT) || !head || !parent ||
            !DescLexAny(parent, ID_MODAL, ID_MOD, {"I-EVERB_will", "I-EVERB_shall"}))
            return;
        PT::SetAttributeDown(s, ID_TENSE, Locked(ID_F_FUTURE));
        PT::SetAttributeDown(head, ID_TENSE, Locked(ID_F_FUTURE));
        PT::SetAttributeDown(s, ID_PERFECT, Locked(ID_F_PERFECT_Y));
    }

    // "if they pay me", "before I leave", "as soon as I arrive", "once you
    // finish" beside a clause with will: Polish says it in the future
    // ("jeśli mi zapłacą", "zanim wyjdę"), whose aspect the verb form chooses.
    void FutureInTimeOrCondition(CParseTree* s) {
        if (!s->HasSyntRole(ID_MOD) || !ValueIs(s, ID_VB_FORM, ID_F_BASE_FORM) || !ValueIs(s, ID_TENSE, ID_F_PRESENT))
            return;
        // The English word, also of a leaf translated already ("zanim").
        auto wordOf = [](CParseTree* leaf) {
            if (!leaf || !leaf->IsLeaf()) return std::string();
            if (const int english = PT::GetOriginalLexeme(leaf)) {
                const CString name = GetCategoryName(english);
                const std::string ident = name.GetString() ? name.GetString() : "";
                const size_t cut = ident.rfind('_');
                if (ident.rfind("I-E", 0) == 0 && cut != std::string::npos) return ident.substr(cut + 1);
            }
            CString text = leaf->GetOwnText();
            text.MakeLower();
            return std::string(text.GetString() ? text.GetString() : "");
        };
        CParseTree* parent = PT::GetLiveParent(s);
        CParseTree* outer = parent;
        bool opens = false;
        const std::string first = wordOf(PT::GetLiveChild(s, 0));
        if (first == "if" || first == "once" || first == "unless") {
            opens = true;
        } else if (parent && parent->IsCategoryA(ID_PP) && PT::GetLiveChild(parent, 0) &&
                   PT::GetLiveSibling(s, -1) == PT::GetLiveChild(parent, 0)) {
            const std::string word = wordOf(PT::GetLiveChild(parent, 0));
            // "as" only after "as soon" ("as soon as I arrive"), not "as you sow".
            CParseTree* before = PT::GetLiveSibling(parent, -1);
            const bool soon = before && PT::FindHeadLeaf(before) && wordOf(PT::FindHeadLeaf(before)) == "soon";
            opens = word == "before" || word == "after" || word == "once" || (word == "as" && soon);
            outer = PT::GetLiveParent(parent);
        }
        if (!opens || !outer) return;
        // The clause with will: the one the phrase stands in, or its verb phrase.
        CParseTree* main = outer->IsCategoryA(ID_VP) ? outer : PT::FindChild(outer, ID_VP, ID_PRED);
        if (!main || PT::IsRemoved(main)) return;
        main = PT::GetTopOfCategoryChain(main, ID_VP);
        if ((!DescLexAny(main, ID_MODAL, ID_MOD, {"I-EVERB_will", "I-EVERB_shall", "I-EMODAL_will", "I-EMODAL_shall"}) &&
             !ValueIs(main, ID_TENSE, ID_F_FUTURE)) ||
            ValueIs(main, ID_CONDIT, ID_F_CONDIT_Y) || DescLexAny(main, ID_MODAL, ID_MOD, {"I-EMODAL_would", "I-EVERB_would"}))
            return;
        PT::SetAttributeDown(s, ID_TENSE, Locked(ID_F_FUTURE));
    }

    // when in the main clause.
    void FutureWithWhen(CParseTree* s) {
        if (!MayHold("I-EADV0_when"))
            return;
        CParseTree* c = PT::FindChild(s, ID_SNT, ID_COMPL);
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        if (!ValueIs(c, ID_TENSE, ID_F_PRESENT) || !DescLex(p, ID_ADV0, ID_MOD, "I-EADV0_when"))
            return;
        c->SetMorphValue(ID_TENSE, ID_F_FUTURE);
        p->SetMorphValue(ID_TENSE, ID_F_FUTURE);
    }

    // see you!
    void SeeYou(CParseTree* s) {
        if (!MayHold("I-EVERB_see"))
            return;
        CParseTree* vp = Predicate(s);
        if (!ValueIs(s, ID_VB_FORM, ID_F_IMP_FORM) || Subject(s) || !HasIdent(PT::FindHeadLeaf(vp), "I-EVERB_see") ||
            !ChildLex(vp, ID_NP, ID_OBJ, "I-EPRON_you"))
            return;
        PT::ReplaceByText(s, "do zobaczenia");
    }

    // welcome to.
    void WelcomeTo(CParseTree* s) {
        if (!MayHold("I-EVERB_welcome"))
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (!ValueIs(s, ID_VB_FORM, ID_F_BASE_FORM) || Subject(s) || !HasIdent(head, "I-EVERB_welcome") ||
            !ChildLex(vp, ID_PP, ID_MOD, "I-EPREP_to"))
            return;
        Translate(head, CP1250("I-PVERB-witać"));
        PT::SetAttributeIfUnlocked(s, ID_PERSON, ID_F_FIRST_P);
        PT::SetAttributeIfUnlocked(s, ID_NUMBER, ID_F_PLURAL);
    }

    // a clause that is only "to".
    void BareTo(CParseTree* s) {
        if (!ValueIs(s, ID_VB_FORM, kToInfinitiveForm))
            return;
        CParseTree* to = DescLex(s, ID_MODAL, ID_PRED, "I-EMODAL_to");
        if (to && s->GetLeafCount() == 1)
            Remove(to);
    }

    // let him go: him becomes the dative object of let.
    void LetWithObject(CParseTree* s) {
        CParseTree* parent = s->GetParent();
        if (!s->HasSyntRole(ID_PRED_COMP) || !ValueIs(s, ID_MODE, ID_F_BARE_INF) || !parent ||
            !parent->IsCategoryA(ID_VP))
            return;
        CParseTree* let = ChildLex(parent, ID_VERB, ID_PRED, "I-EVERB_let");
        CParseTree* subject = Subject(s);
        if (!let || !subject || HasIdent(PT::FindHeadLeaf(subject), "I-EPRON_we") ||
            !ValueIs(subject, ID_CASE, ID_F_ACC) || !Predicate(s))
            return;
        PT::MoveSubtree(subject, parent, let->GetIndexInParent() + 1);
        subject->SetSyntRole(ID_IOBJ);
        PT::SetAttributeDown(subject, ID_CASE, Locked(ID_F_DAT));
        PT::SetAttributeDown(s, ID_VB_FORM, ID_F_INF_FORM);
    }

    // "while running in the park", "when using the tool": with no subject of
    // its own the gerund after while is the verbal noun after "podczas"
    // ("podczas biegania w parku"), after when the one after "przy" ("przy
    // używaniu narzędzia"); the clause becomes that prepositional phrase.
    void ConjunctionWithGerund(CParseTree* s) {
        CParseTree* vp = Predicate(s);
        const char* preposition = "podczas";
        CParseTree* conjunction = ChildLex(s, ID_CONJ0, ID_MOD, "I-ECONJ0_while");
        if (!conjunction) {
            conjunction = ChildLex(s, ID_ADV0, ID_MOD, "I-EADV0_when");
            preposition = "przy";
        }
        if (!conjunction || Subject(s) || PT::CountLiveChildren(s) != 2 || !vp ||
            !ValueIs(vp, ID_VB_FORM, kGerundForm) || !s->GetParent() || !PT::PrecedesSibling(conjunction, vp))
            return;
        CParseTree* prep = NewWordNode(preposition, ID_PREP, ID_PRED);
        s->InsertChild(prep, s->GetChildIndex(conjunction));
        Remove(conjunction);
        s->SetCategory(ID_PP);
        vp->SetSyntRole(ID_MOD);
        PT::SetAttributeIfUnlocked(vp, ID_PERFECT, ID_F_PERFECT_N);
    }

    // having finished: an adverbial participle.
    void GerundClause(CParseTree* s) {
        CParseTree* vp = Predicate(s);
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (PT::CountLiveChildren(s) != 1 || !vp || !ValueIs(vp, ID_VB_FORM, kGerundForm) || !head)
            return;
        // The complement of a verb ("loved writing poems", "started crying") is the
        // Polish infinitive: "kochał pisać wiersze", "zaczęła płakać".
        CParseTree* parent = s->GetParent();
        if (parent && parent->IsCategoryA(ID_VP) && (s->HasSyntRole(ID_PRED_COMP) || s->HasSyntRole(ID_OBJ)) &&
            PT::FindChild(parent, ID_VERB, ID_PRED)) {
            PT::SetAttributeDown(vp, ID_VB_FORM, Locked(ID_F_INF_FORM));
            return;
        }
        Remove(ChildLex(vp, ID_AUX, ID_MOD, "I-EAUX_have"));
        TransferInPlace(head);
        PT::SetAttributeIfUnlocked(vp, ID_VB_FORM,
                                   ValueIs(vp, ID_PERFECT, ID_F_PERFECT_Y) ? ID_IMSU_ADV : ID_IMSW_ADV);
    }

    // for him to come: "bym" with the past.
    void InfinitiveWithSubject(CParseTree* s) {
        // The searches below change nothing: asked only of a to-infinitive.
        if (!ValueIs(s, ID_VB_FORM, kToInfinitiveForm))
            return;
        CParseTree* subject = Subject(s);
        CParseTree* subjectHead = PT::FindHeadLeaf(subject);
        CParseTree* vp = Predicate(s);
        CParseTree* verbHead = PT::FindHeadLeaf(vp);
        CParseTree* ancestor = PT::FindAncestorOfCategory(s, ID_VP);
        CParseTree* to = DescLex(vp, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!ValueIs(s, ID_VB_FORM, kToInfinitiveForm) || !subjectHead || !verbHead || !ancestor ||
            ChildLex(ancestor, ID_VERB, ID_PRED, "I-EVERB_require") || !to)
            return;
        Remove(to);
        PT::SetAttributeDown(s, ID_VB_FORM, ID_F_BASE_FORM);
        CParseTree* bym = NewWordNode("bym", ID_VERB, ID_MOD);
        s->InsertChild(bym, subject->GetIndexInParent());
        PT::LinkAdjustPair(bym, subject);
        vp->SetSyntRole(ID_COMPL);
        PT::CopyAgreement(vp, subjectHead);
        TransferInPlace(verbHead);
        PT::SetAttributeDown(vp, ID_PERFECT, kLockMark);
        PT::SetAttributeDown(vp, ID_PERSON, Locked(ID_F_THIRD_P));
        PT::SetAttributeDown(vp, ID_TENSE, Locked(ID_F_PAST));
        PT::SetAttributeDown(subject, ID_CASE, Locked(ID_F_NOM));
    }

    // every time ...: "kiedy".
    void EveryTime(CParseTree* s) {
        CParseTree* parent = s->GetParent();
        if (!s->HasSyntRole(ID_MOD) || !ValueIs(s, ID_VB_FORM, ID_F_BASE_FORM) || !parent ||
            !parent->IsCategoryA(ID_NP))
            return;
        CParseTree* np = PT::FindChild(parent, ID_NP, ID_PRED);
        if (!HasIdent(PT::FindHeadLeaf(np), "I-ENOUN0_time") || !ChildLex(np, ID_DET0, ID_DETERM, "I-EDET0_every"))
            return;
        s->InsertChild(NewWordNode("kiedy", ID_ADV0, ID_MOD), 1);
    }

    // it is late -> "późno".
    // The clause has no subject then: być is neuter singular ("Było późno",
    // "że było późno"); a question keeps be and its complement in the clause
    // itself ("Czy było późno?").
    void ItIsLate(CParseTree* s) {
        if (!MayHold("I-EPRON_it"))
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* it = ChildLex(s, ID_NP, ID_SUBJ, "I-EPRON_it");
        // The searches below change nothing: not asked without "it".
        if (!it)
            return;
        CParseTree* late = DescLex(vp, ID_ADJ0, ID_PRED, "I-EADJ0_late");
        CParseTree* be = vp ? ChildLex(vp, ID_AUX, ID_PRED, "I-EAUX_be") : nullptr;
        if (!vp && (be = ChildLex(s, ID_AUX, ID_PRED, "I-EAUX_be")))
            late = ChildLex(PT::FindChild(s, ID_ADJP, ID_COMPL), ID_ADJ0, ID_PRED, "I-EADJ0_late");
        // "late" read as the adverb is "późno" as it stands.
        CParseTree* adverb = ChildLex(vp ? vp : s, ID_ADV0, ID_COMPL, "I-EADV0_late");
        if (!it || !be || !(late || adverb))
            return;
        if (late)
            Translate(late, CP1250("I-PADV-późno"));
        Remove(it);
        for (CParseTree* node : {vp ? vp : be, s}) {
            PT::SetAttributeDown(node, ID_GENDER, Locked(ID_F_NEUT));
            PT::SetAttributeDown(node, ID_PERSON, ID_F_THIRD_P);
            PT::SetAttributeDown(node, ID_NUMBER, ID_F_SING);
        }
    }

    // "It is difficult to learn Chinese": no subject, the adjective first as
    // the adverb Polish says it with, or in the neuter, then być and the
    // infinitive ("Trudno jest nauczyć się chińskiego", "Ważne jest spać").
    void ItIsHardTo(CParseTree* s) {
        if (!MayHold("I-EPRON_it"))
            return;
        CParseTree* it = ChildLex(s, ID_NP, ID_SUBJ, "I-EPRON_it");
        if (!it)
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* be = ChildLex(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* adjp = PT::FindChild(vp, ID_ADJP, ID_COMPL);
        CParseTree* adjective = PT::FindChild(adjp, ID_ADJ0, ID_PRED);
        CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!it || PT::CountLiveChildren(it) != 1 || !be || !adjective || PT::CountLiveChildren(adjp) != 1 ||
            !clause || PT::FindChild(clause, ID_NP, ID_SUBJ))
            return;
        // The to of the clause, or the "by" that a word rule made of it after the adjective.
        CParseTree* to = PT::FindFirstLeaf(clause);
        if (!to || to == clause || !(HasIdent(to, "I-EMODAL_to") || HasIdent(to, "I-PCONJ-by")))
            return;
        static const struct {
            const char* english;
            const char* polish;
        } kAdverbs[] = {{"I-EADJ0_difficult", "I-PADV-trudno"},       {"I-EADJ0_hard", "I-PADV-trudno"},
                        {"I-EADJ0_easy", CP1250("I-PADV-łatwo")},      {"I-EADJ0_nice", CP1250("I-PADV-miło")},
                        {"I-EADJ0_pleasant", "I-PADV-przyjemnie"},     {"I-EADJ0_strange", "I-PADV-dziwnie"},
                        {"I-EADJ0_sad", "I-PADV-smutno"},              {"I-EADJ0_dangerous", "I-PADV-niebezpiecznie"},
                        {"I-EADJ0_safe", "I-PADV-bezpiecznie"},        {"I-EADJ0_good", "I-PADV-dobrze"},
                        {"I-EADJ0_comfortable", "I-PADV-wygodnie"},    {"I-EADJ0_cheap", "I-PADV-tanio"},
                        {"I-EADJ0_expensive", "I-PADV-drogo"},         {"I-EADJ0_boring", "I-PADV-nudno"},
                        {"I-EADJ0_interesting", "I-PADV-ciekawie"}};
        bool adverb = false;
        for (const auto& row : kAdverbs)
            if (HasIdent(adjective, row.english)) {
                CParseTree* translated = Translate(adjective, row.polish);
                adverb = translated && translated != adjective;
                break;
            }
        Remove(it);
        Remove(to);
        for (CParseTree* node : {vp, s}) {
            PT::SetAttributeDown(node, ID_GENDER, Locked(ID_F_NEUT));
            PT::SetAttributeDown(node, ID_PERSON, ID_F_THIRD_P);
            PT::SetAttributeDown(node, ID_NUMBER, ID_F_SING);
        }
        if (!adverb) {
            PT::SetAttributeDown(adjp, ID_GENDER, Locked(ID_F_NEUT));
            PT::SetAttributeDown(adjp, ID_NUMBER, Locked(ID_F_SING));
            PT::SetAttributeDown(adjp, ID_CASE, Locked(ID_F_NOM));
        }
        // "Nie jest łatwo przestać": after a negation the adjective stays after być.
        bool negated = ValueIs(vp, ID_NEG, ID_F_NEG_Y) || ValueIs(s, ID_NEG, ID_F_NEG_Y);
        for (CParseTree* child : vp->GetChildren())
            if (child && child->IsLeaf() && !PT::IsRemoved(child) && child->HasSyntRole(ID_MOD)) {
                CString word = child->GetOwnText();
                word.MakeLower();
                negated = negated || word == "not" || word == "n't";
            }
        if (!negated)
            PT::MoveSubtree(adjp, vp, vp->GetChildIndex(be));
        PT::SetAttributeDown(clause, ID_VB_FORM, Locked(ID_F_INF_FORM));
        // "Konieczne jest być ostrożnym": an adjective after the infinitive
        // być, of no one in particular, is in the instrumental.
        if (CParseTree* said = PT::FindDescendant(clause, ID_ADJP, ID_COMPL)) {
            CParseTree* level = said->GetParent();
            if (level && level->IsCategoryA(ID_VP) && ChildLex(level, ID_AUX, ID_PRED, "I-EAUX_be"))
                PT::SetAttributeDown(said, ID_CASE, Locked(ID_F_INSTR));
        }
    }

    // "Prices increased by ten percent": a past participle that the tagger
    // read before by, alone as the verb of a clause with a subject and no
    // auxiliary, is the simple past ("Ceny wzrosły").
    void ParticipleAsPast(CParseTree* s) {
        CParseTree* vp = Predicate(s);
        CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
        if (!Subject(s) || !verb || !verb->IsLeaf() || !ValueIs(verb, ID_VB_FORM, ID_F_PPART_FORM) ||
            PT::FindChildOfCategory(vp, ID_AUX) || PT::FindChildOfCategory(vp, ID_MODAL) ||
            PT::FindChildOfCategory(s, ID_AUX) || PT::FindChildOfCategory(s, ID_MODAL) ||
            ValueIs(s, ID_PASSIVE, ID_F_PASSIVE_Y) || !ValueIs(s, ID_MODE, ID_F_IND))
            return;
        // Not where the parse made a clause of a noun and the participle after
        // it ("an astronomer named Horrocks observed", "artefacts made from").
        CParseTree* parent = s->GetParent();
        CParseTree* subjectHead = PT::FindHeadLeaf(Subject(s));
        if ((parent && !parent->IsCategoryA(ID_SNT)) || s->HasSyntRole(ID_MOD) || PT::FindChildOfCategory(vp, ID_SNT) ||
            !subjectHead || !(subjectHead->IsCategoryA(ID_NOUN) || subjectHead->IsCategoryA(ID_PRON)) ||
            PT::FindDescendantOfCategory(Subject(s), ID_VP))
            return;
        for (CParseTree* node : {s, vp, verb}) {
            node->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            node->SetMorphValue(ID_TENSE, ID_F_PAST);
        }
    }

    // everybody, everyone: "wszyscy", whose verb and adjectives are plural
    // ("Wszyscy się śmiali", "Wszyscy byli szczęśliwi").
    void EverybodySubject(CParseTree* s) {
        CParseTree* subject = Subject(s);
        if (!subject || PT::CountLiveChildren(subject) != 1 ||
            !ChildLexAny(subject, ID_PRON0, ID_PRED, {"I-EPRON0_everybody", "I-EPRON0_everyone"}))
            return;
        for (CParseTree* node : {subject, Predicate(s), s})
            if (node)
                PT::SetAttributeDown(node, ID_NUMBER, Locked(ID_F_PLURAL));
    }

    // "None of them came": none of is "żaden z" and the genitive, a subject in
    // the third person singular whose "żaden" takes the gender of the noun it
    // is none of ("Żaden z nich nie przyszedł", "Żadna z dziewczyn").
    void NoneOfSubject(CParseTree* s) {
        if (!MayHold("I-EADJ0_none"))
            return;
        CParseTree* subject = PT::FindChild(s, ID_ADJP, ID_SUBJ);
        CParseTree* none = ChildLex(subject, ID_ADJ0, ID_PRED, "I-EADJ0_none");
        CParseTree* pp = PT::FindChild(subject, ID_PP, ID_MOD);
        CParseTree* of = ChildLex(pp, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* object = PT::FindChild(pp, ID_NP, ID_MOD);
        // "none of this" is something else ("nic z tego").
        if (!none || !of || !ValueIs(PT::FindHeadLeaf(object), ID_NUMBER, ID_F_PLURAL))
            return;
        subject->SetCategory(ID_NP);
        none = Translate(none, CP1250("I-PDETP-żaden"));
        Translate(of, "I-PPREP-z");
        PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_GEN));
        if (CParseTree* head = PT::InsertParent(none, ID_NP, ID_PRED))
            PT::LinkAdjustPair(head, object);
        for (CParseTree* node : {subject, Predicate(s)})
            if (node) {
                PT::SetAttributeDown(node, ID_NUMBER, Locked(ID_F_SING));
                PT::SetAttributeDown(node, ID_PERSON, ID_F_THIRD_P);
            }
    }

    // "Many of the houses were destroyed": many, several or few of a plural
    // is the quantity before the noun, as in "many houses" ("Wiele domów
    // zostało zniszczonych", "Kilku moich przyjaciół przyszło").
    void ManyOfSubject(CParseTree* s) {
        if (!MayHold("I-EPREP_of"))
            return;
        CParseTree* subject = PT::FindChild(s, ID_ADJP, ID_SUBJ);
        CParseTree* pp = PT::FindChild(subject, ID_PP, ID_MOD);
        CParseTree* of = ChildLex(pp, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* object = PT::FindChild(pp, ID_NP, ID_MOD);
        CParseTree* many = PT::FindChildWithRole(subject, ID_PRED);
        if (!many || !many->IsLeaf() || !of || !object || PT::CountLiveChildren(subject) != 2 ||
            !ValueIs(PT::FindHeadLeaf(object), ID_NUMBER, ID_F_PLURAL) || PT::FindHeadLeaf(object) == object)
            return;
        CString word = many->GetOwnText();
        word.MakeLower();
        if (word != "many" && word != "several" && word != "few")
            return;
        // "the" of the noun goes with of; a possessive stays ("wielu moich przyjaciół").
        if (CParseTree* the = PT::FindChildWithLexeme(object, ID_IN_ART, ID_DETERM, Ident("I-EART_the")))
            Remove(the);
        for (CParseTree* child : object->GetChildren())
            if (child && child->IsLeaf() && !PT::IsRemoved(child) && HasIdent(child, "I-EART_the"))
                Remove(child);
        // "few of them" keeps its of ("niewielu z nich").
        if (PT::FindHeadLeaf(object)->IsCategoryA(ID_PRON) || !PT::SelectReadingOfCategory(many, ID_DET))
            return;
        // The noun and its words in the genitive the quantity governs.
        for (CParseTree* child : object->GetChildren())
            if (child && !PT::IsRemoved(child)) {
                PT::SetAttributeDown(child, ID_CASE, Locked(ID_F_GEN));
                PT::SetAttributeDown(child, ID_NUMBER, Locked(ID_F_PLURAL));
            }
        CParseTree* moved = many;
        PT::MoveSubtree(moved, object, 0);
        moved->SetSyntRole(ID_DETERM);
        CParseTree* phrase = object;
        PT::MoveSubtree(phrase, s, s->GetChildIndex(subject));
        phrase->SetSyntRole(ID_SUBJ);
        PT::MarkSubtreeRemoved(subject, false);
    }

    // that is -> this is.
    void ThatIs(CParseTree* s) {
        CParseTree* subject = Subject(s);
        CParseTree* head = PT::FindHeadLeaf(subject);
        const int thisId = Ident("I-EDET0_this");
        if (PT::CountLiveChildren(subject) != 1 || !HasIdent(head, "I-EDET0_that") ||
            !HasIdent(PT::FindHeadLeaf(Predicate(s)), "I-EAUX_be") || !thisId)
            return;
        head->SetLexemeId(thisId);
        NoteLexeme(thisId);
    }

    // this is ...: the verb agrees with the nominative object.
    void ThisIs(CParseTree* s) {
        if (!MayHold("I-EDET0_this"))
            return;
        CParseTree* demonstrative = ChildLex(Subject(s), ID_DET0, ID_PRED, "I-EDET0_this");
        if (!demonstrative)
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* aux = DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        if (!aux)
            return;
        PT::SetAttributeDown(demonstrative, ID_GENDER, ID_F_NEUT);
        if (CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ)) {
            PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_NOM));
            PT::CopyAgreement(aux, object);
        }
    }

    // "The purpose is to protect them": a noun of aim or way before "is to"
    // names what the infinitive does; Polish puts the noun in the
    // instrumental and keeps the infinitive ("Celem jest chronić je"), where
    // "is to" of a plan would be "ma".
    void PurposeIsTo(CParseTree* s) {
        CParseTree* subject = Subject(s);
        CParseTree* purpose = PT::FindHeadLeaf(subject);
        CParseTree* vp = Predicate(s);
        CParseTree* be = DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        // The nouns are looked at only for a head and a "be" of the predicate.
        if (!purpose || !be || be->GetParent() != vp)
            return;
        // Written out whole: a literal's id is resolved once, a name built
        // here would be looked up again for every clause.
        bool aim = false;
        for (const char* noun :
             {"I-ENOUN0_purpose", "I-ENOUN0_aim", "I-ENOUN0_goal", "I-ENOUN0_objective", "I-ENOUN0_task",
              "I-ENOUN0_job", "I-ENOUN0_idea", "I-ENOUN0_plan", "I-ENOUN0_mission", "I-ENOUN0_intention",
              "I-ENOUN0_ambition", "I-ENOUN0_role", "I-ENOUN0_function", "I-ENOUN0_priority", "I-ENOUN0_way",
              "I-ENOUN0_solution", "I-ENOUN0_answer", "I-ENOUN0_challenge", "I-ENOUN0_dream", "I-ENOUN0_duty",
              "I-ENOUN0_problem", "I-ENOUN0_point", "I-ENOUN0_wish", "I-ENOUN0_hope"})
            aim = aim || HasIdent(purpose, noun);
        if (!aim || !be || be->GetParent() != vp)
            return;
        CParseTree* clause = PT::FindChild(vp, ID_SNT, ID_PRED_COMP);
        if (!ValueIs(clause, ID_VB_FORM, kToInfinitiveForm) || PT::GetLiveSibling(be, 1) != clause)
            return;
        CParseTree* to = DescLex(clause, ID_MODAL, ID_MOD, "I-EMODAL_to");
        CParseTree* q = to ? to->GetParent() : nullptr;
        if (!q || !PT::FindHeadLeaf(q))
            return;
        Remove(to);
        PT::SetAttributeDown(clause, ID_VB_FORM, Locked(ID_F_INF_FORM));
        PT::SetAttributeDown(subject, ID_CASE, Locked(ID_F_INSTR));
        // The noun is the predicate of być, the infinitive what it is said of.
        subject->SetSyntRole(ID_OBJ);
        PT::SetAttributeDown(be, ID_GENDER, Locked(ID_F_NEUT));
        PT::SetAttributeDown(be, ID_NUMBER, Locked(ID_F_SING));
    }

    // he is English: the language noun reading as the object.
    void Nationality(CParseTree* s) {
        if (!MayHold("I-EAUX_be"))
            return;
        CParseTree* head = PT::FindHeadLeaf(Subject(s));
        if (!head)
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* adjp = PT::FindChildOfCategory(vp, ID_ADJP);
        CParseTree* adj = PT::FindChild(adjp, ID_ADJ, ID_PRED);
        const int language = Ident("WN-EN-natural_language");
        if (!ChildLex(vp, ID_AUX, ID_PRED, "I-EAUX_be") || !adj || !adj->IsLeaf() || !language)
            return;
        // The test of the noun's meaning, the dearest, last.
        const int person = Ident("WN-EN-person");
        const bool personal = (person && IsCategoryA(head->GetLexemeId(), person)) ||
                              (head->IsCategoryA(ID_PER_PRON) && HasIdent(head, "I-EPRON_it"));
        if (!personal)
            return;
        for (CSyntForm* form : adj->GetSyntForms()) {
            if (form && IsCategoryA(form->GetCategory(), ID_PN) && IsCategoryA(form->GetLexemeId(), language)) {
                adj->SetSyntForm(form);
                adjp->SetCategory(ID_NP);
                adjp->SetSyntRole(ID_OBJ);
                return;
            }
        }
    }

    // it is me.
    void ItIsMe(CParseTree* s) {
        // The subject "it" first: most clauses have none.
        if (!DescLex(Subject(s), ID_PER_PRON, ID_PRED, "I-EPRON_it"))
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* aux = DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_be");
        CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
        if (!aux || !IsExactly(PT::FindHeadLeaf(object), ID_PER_PRON))
            return;
        Remove(aux);
        object->SetSyntRole(ID_PRED);
        PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_NOM));
    }

    // "The company said that it had sold ...": the "it" subject of a reported
    // clause stands for the thing the clause above is about and takes its gender
    // ("Firma powiedziała, że ona sprzedała"), not "to". Left alone where "it"
    // says nothing (it is late, it seems, it rains) or the subject above is a
    // person or a pronoun.
    void ItOfTheSubjectAbove(CParseTree* s) {
        if (!MayHold("I-EPRON_it"))
            return;
        CParseTree* subject = Subject(s);
        CParseTree* head = PT::FindHeadLeaf(subject);
        const int person = Ident("WN-EN-person");
        if (!head || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON) || head->IsCategoryA(ID_PN) ||
            !ValueIs(head, ID_NUMBER, ID_F_SING) || (person && IsCategoryA(head->GetLexemeId(), person)))
            return;
        CParseTree* reported = nullptr;
        for (CParseTree* vp = Predicate(s); vp && !reported; vp = PT::FindChild(vp, ID_VP, ID_PRED)) {
            reported = PT::FindChild(vp, ID_SNT, ID_OBJ);
            if (!reported)
                reported = PT::FindChild(vp, ID_SNT, ID_COMPL);
        }
        CParseTree* inner = Subject(reported);
        CParseTree* it = ChildLex(inner, ID_PER_PRON, ID_PRED, "I-EPRON_it");
        CParseTree* vp = Predicate(reported);
        if (!it || PT::CountLiveChildren(inner) != 1 || !vp)
            return;
        // A lexical verb of its own, none of those with an empty "it".
        CParseTree* verb = nullptr;
        for (CParseTree* v = vp; v && !verb; v = PT::FindChild(v, ID_VP, ID_PRED))
            verb = PT::FindChild(v, ID_VERB, ID_PRED);
        if (!verb || HasIdent(verb, "I-EVERB_be") ||
            DescLexAny(vp, ID_VERB, ID_PRED,
                       {"I-EVERB_seem", "I-EVERB_appear", "I-EVERB_rain", "I-EVERB_snow", "I-EVERB_take",
                        "I-EVERB_happen", "I-EVERB_matter", "I-EVERB_look", "I-EVERB_sound", "I-EVERB_feel"}))
            return;
        if (PT::FindDescendant(vp, ID_SNT, ID_SYNT_ROLE) && PT::FindChild(vp, ID_ADJP, ID_COMPL))
            return;
        // The post-rules give it the gender of the Polish noun.
        Translate(it, "I-PPPRON-on");
    }

    // ", including two children": the gerund read of "including" before a noun
    // phrase is the preposition ("w tym"), not a participle of include.
    void IncludingAsPreposition(CParseTree* s) {
        for (CParseTree* vp : std::vector<CParseTree*>(s->GetChildren())) {
            if (!IsExactly(vp, ID_VP) || PT::IsRemoved(vp) || !vp->HasSyntRole(ID_MOD) || PT::CountLiveChildren(vp) != 2)
                continue;
            CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
            CParseTree* object = PT::FindChild(vp, ID_NP, ID_OBJ);
            if (!verb || !object || !verb->IsLeaf() || verb->GetOwnText().CompareNoCase("including") != 0)
                continue;
            const int prep = Ident("I-EPREP_including");
            CSyntForm* reading = nullptr;
            for (CSyntForm* r : verb->GetSyntForms())
                if (r && prep && r->GetLexemeId() == prep && IsCategoryA(r->GetCategory(), ID_PREP))
                    reading = r;
            if (!reading)
                continue;
            verb->SetSyntForm(reading);
            vp->SetCategory(ID_PP);
            object->SetSyntRole(ID_MOD);
            PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_NOM));
        }
    }

    // it rains: no subject, neuter imperfective verb.
    void WeatherVerb(CParseTree* s) {
        CParseTree* subject = Subject(s);
        CParseTree* vp = Predicate(s);
        if (!ChildLex(subject, ID_PER_PRON, ID_PRED, "I-EPRON_it") || !vp)
            return;
        CParseTree* verb = nullptr;
        for (const char* ident : {"I-EVERB_rain", "I-EVERB_snow", "I-EVERB_freeze", "I-EVERB_hail", "I-EVERB_thaw",
                                  "I-EVERB_pour"}) {
            const int id = Ident(ident);
            if (id && (verb = PT::FindDescendantWithLexemeAcrossClauses(vp, ID_VERB, ID_PRED, id)))
                break;
        }
        if (!verb)
            return;
        Remove(subject);
        for (CParseTree* node : {vp, verb}) {
            PT::SetAttributeDown(node, ID_GENDER, Locked(ID_F_NEUT));
            PT::SetAttributeDown(node, ID_PERSON, ID_F_THIRD_P);
            PT::SetAttributeDown(node, ID_NUMBER, ID_F_SING);
            PT::SetAttributeDown(node, ID_PERFECT, ID_F_PERFECT_N);
        }
    }

    CParseTree* ThereOf(CParseTree* clause) {
        return ChildLex(Subject(clause), ID_PRON0, ID_PRED, "I-EPRON0_there");
    }

    // The "is" of a negated existential: "ma", negated, neuter singular.
    void NegatedExistentialVerb(CParseTree* clause, CParseTree* be) {
        if (ValueIs(clause, ID_TENSE, ID_F_PRESENT))
            be = Translate(be, "I-PV-ma");
        if (CParseTree* antecedent = be->GetRefTarget())
            RemoveSubtree(antecedent);
        // Locked: the verb-form stage copies the clause's own negation (none)
        // to the finite verb afterwards.
        PT::SetAttributeIfUnlocked(be, ID_NEG, Locked(ID_F_NEG_Y));
        PT::SetAttributeIfUnlocked(be, ID_GENDER, ID_F_NEUT);
        PT::SetAttributeIfUnlocked(be, ID_NUMBER, ID_F_SING);
    }

    // there is no bread.
    void ThereIsNo(CParseTree* s) {
        if (!MayHold("I-EPRON0_there"))
            return;
        CParseTree* there = ThereOf(s);
        CParseTree* vp = Predicate(s);
        if (!there || !vp || PT::FindDescendant(vp, ID_AUX, ID_MOD))
            return;
        CParseTree* be = DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        CParseTree* object = PT::FindDescendant(vp, ID_NP, ID_OBJ);
        if (!be || !object)
            return;
        const bool negated = vp->HasMorphValue(ID_NEG, ID_F_NEG_Y) || object->HasMorphValue(ID_NEG, ID_F_NEG_Y);
        if (!negated && !DescLex(vp, ID_DET0, ID_DETERM, "I-EDET0_no"))
            return;
        Remove(there);
        PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_GEN));
        NegatedExistentialVerb(s, be);
        CParseTree* leftmost = PT::GetLeftmostDescendant(vp);
        if (HasIdent(leftmost, "I-EDET0_no"))
            Translate(leftmost, CP1250("I-PDETP-żaden"));
    }

    // there is not.
    void ThereIsNot(CParseTree* s) {
        if (!MayHold("I-EPRON0_there"))
            return;
        CParseTree* notAdverb = ChildLex(s, ID_ADV, ID_COMPL, "I-EADV_not");
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* there = ThereOf(p);
        CParseTree* vp = Predicate(p);
        if (!notAdverb || !there || !vp || PT::FindDescendant(vp, ID_AUX, ID_MOD))
            return;
        CParseTree* be = DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_is");
        CParseTree* object = PT::FindDescendant(vp, ID_NP, ID_OBJ);
        if (!be || !object)
            return;
        RemoveSubtree(notAdverb);
        Remove(there);
        PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_GEN));
        NegatedExistentialVerb(s, be);
    }

    // there is / there are: the verb agrees with the nominative object.
    void ThereIs(CParseTree* s) {
        if (!MayHold("I-EPRON0_there"))
            return;
        CParseTree* there = ThereOf(s);
        CParseTree* vp = Predicate(s);
        if (!there || !DescLex(vp, ID_AUX, ID_PRED, "I-EAUX_be") || PT::FindDescendantOfCategory(vp, ID_NEG_ADV) ||
            DescLex(vp, ID_DET0, ID_DETERM, "I-EDET0_no"))
            return;
        CParseTree* object = PT::FindDescendant(vp, ID_NP, ID_OBJ);
        if (!PT::FindHeadLeaf(object))
            return;
        Remove(there);
        PT::SetAttributeDown(object, ID_CASE, Locked(ID_F_NOM));
        PT::LinkAdjustPair(vp, object);
    }

    // any other there.
    void OtherThere(CParseTree* s) {
        if (!MayHold("I-EPRON0_there"))
            return;
        CParseTree* there = ThereOf(s);
        CParseTree* vp = Predicate(s);
        if (!there || !vp)
            return;
        Remove(there);
        PT::SetAttributeDown(vp, ID_PERSON, Locked(ID_F_THIRD_P));
        PT::SetAttributeDown(vp, ID_CASE, Locked(ID_F_NOM));
    }

    // thank you.
    void ThankYou(CParseTree* s) {
        if (!MayHold("I-EVERB_thank"))
            return;
        const int thank = Ident("I-EVERB_thank");
        if (!thank || !PT::FindDescendantExactWithLexeme(s, ID_VERB, ID_PRED, thank) ||
            !DescLex(s, ID_PER_PRON, ID_PRED, "I-EPRON_you") || PT::FindDescendant(s, ID_NP, ID_SUBJ))
            return;
        PT::SetAttributeDown(s, ID_VB_FORM, ID_F_BASE_FORM);
        PT::SetAttributeDown(s, ID_MODE, ID_F_IND);
        PT::SetAttributeDown(s, ID_NUMBER, Locked(ID_F_SING));
        // The one who thanks is the speaker: "Dziękuję".
        PT::SetAttributeDown(s, ID_PERSON, Locked(ID_F_FIRST_P));
        // The formula names no one: "Dziękuję bardzo", "Dziękuję za pomoc".
        CParseTree* you = DescLex(s, ID_PER_PRON, ID_PRED, "I-EPRON_you");
        CParseTree* object = you ? you->GetParent() : nullptr;
        if (object && object->IsCategoryA(ID_NP) && object->HasSyntRole(ID_OBJ) && PT::CountLiveChildren(object) == 1)
            Remove(object);
    }

    // (he) will: "będzie".
    void EllipticWill(CParseTree* s) {
        if (!MayHoldAny({"I-EMODAL_will", "I-EMODAL_shall"}))
            return;
        if (!Subject(s) || PT::FindDescendantWithRole(s, ID_OBJ))
            return;
        CParseTree* modal = DescLexAny(s, ID_MODAL, ID_PRED, {"I-EMODAL_will", "I-EMODAL_shall"});
        if (!modal || PT::CountLiveChildren(modal->GetParent()) != 1)
            return;
        modal = Translate(modal, CP1250("I-PV-będzieć"));
        PT::SetAttributeOnPhrase(modal, ID_TENSE, ID_F_FUTURE);
    }

    // a preposition before a clause gets the pronoun "on".
    void PrepositionBeforeClause(CParseTree* s) {
        CParseTree* prep = PT::FindChildOfCategory(s, ID_PREP);
        CParseTree* clause = PT::FindChildOfCategory(s, ID_SNT);
        if (!prep || !clause || PT::FindDescendantWithRole(clause, ID_OBJ))
            return;
        CParseTree* subject = PT::FindDescendant(clause, ID_NP, ID_SUBJ);
        if (!subject)
            return;
        const std::vector<CParseTree*>& children = s->GetChildren();
        for (size_t i = static_cast<size_t>(prep->GetIndexInParent()); i < children.size(); ++i) {
            if (PT::IsRemoved(children[i]))
                continue;
            const int kind = (children[i]->GetLexemeId() >> 20) & 0x3F;
            if (kind != 2 && kind != 3)
                return;
        }
        CParseTree* pp = CreateTreeNode(0, ID_PP, prep->GetSyntRole(), nullptr);
        s->InsertChild(pp, prep->GetIndexInParent());
        PT::MoveSubtree(prep, pp, -1);
        prep->SetSyntRole(ID_PRED);
        CParseTree* np = CreateTreeNode(0, ID_NP, ID_MOD, pp);
        np->InsertChild(NewWordNode("on", ID_NOUN0, ID_PRED));
        PT::LinkAdjustPair(np, subject);
    }

    // X is thought to ...: "sądzi się, że".
    void IsThoughtTo(CParseTree* s) {
        if (!MayHold("I-EVERB_think"))
            return;
        CParseTree* object = PT::FindChild(s, ID_NP, ID_OBJ);
        CParseTree* vp = Predicate(s);
        // The searches below only for a clause with both.
        if (!object || !vp)
            return;
        CParseTree* be = DescLex(s, ID_AUX, ID_MOD, "I-EAUX_be");
        CParseTree* q = be ? be->GetParent() : nullptr;
        const int think = Ident("I-EVERB_think");
        CParseTree* thought = think ? PT::FindDescendantExactWithLexeme(q, ID_VERB, ID_PRED, think) : nullptr;
        CParseTree* clause = PT::FindChildOfCategory(vp, ID_SNT);
        CParseTree* head = PT::FindHeadLeaf(clause);
        CParseTree* to = DescLex(clause, ID_MODAL, ID_MOD, "I-EMODAL_to");
        if (!object || !vp || !ValueIs(thought, ID_VB_FORM, ID_F_PPART_FORM) ||
            !ValueIs(clause, ID_VB_FORM, kToInfinitiveForm) || !head || !to)
            return;
        Remove(to);
        PT::SetAttributeDown(head, ID_VB_FORM, ID_F_BASE_FORM);
        PT::MoveSubtree(object, clause, 0);
        object->SetSyntRole(ID_SUBJ);
        PT::MarkChildrenRemoved(q, false);
        PT::SetLiteralWord(q, CP1250("sądzi się, że"), ID_CONJ, ID_COMPL);
    }

    // since before a clause: "odkąd".
    void SinceClause(CParseTree* s) {
        if (!MayHold("I-EPREP_since"))
            return;
        CParseTree* since = ChildLex(s, ID_PREP, ID_PRED, "I-EPREP_since");
        if (since && PT::FindChild(s, ID_SNT, ID_PRED))
            Translate(since, CP1250("I-PADVP-odkąd"));
    }

    // the object of a passive is the subject.
    void PassiveObject(CParseTree* s) {
        CParseTree* object = PT::FindChild(s, ID_NP, ID_OBJ);
        if (object && ValueIs(Predicate(s), ID_PASSIVE, ID_F_PASSIVE_Y))
            object->SetSyntRole(ID_SUBJ);
    }

    // imperative: second person singular.
    void Imperative(CParseTree* s) {
        CParseTree* vp = Predicate(s);
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (!vp && ValueIs(s, ID_MODE, ID_F_IMP) && !Subject(s)) {
            // "Be careful": the verb stands in the clause without a verb phrase.
            CParseTree* verb = PT::FindChildWithRole(s, ID_PRED);
            if (verb && verb->IsLeaf() && (verb->IsCategoryA(ID_AUX) || verb->IsCategoryA(ID_VERB)) &&
                (!s->GetParent() || PT::IsFirstChild(s))) {
                PT::SetAttributeDown(verb, ID_PERSON, Locked(ID_F_SECOND_P));
                PT::SetAttributeDown(verb, ID_VB_FORM, Locked(ID_F_IMP_FORM));
                PT::SetAttributeDown(verb, ID_NUMBER, Locked(ID_F_SING));
            }
            return;
        }
        if (!ValueIs(s, ID_MODE, ID_F_IMP) || Subject(s) || !head)
            return;
        CParseTree* parent = s->GetParent();
        bool qualifies = parent == nullptr;
        if (parent) {
            if (parent->GetCategory() != ID_SNT)
                return;
            CParseTree* first = PT::GetLiveChild(parent, 0);
            qualifies = PT::IsFirstChild(s) ||
                        (IsExactly(first, ID_SNT) && ValueIs(first, ID_VB_FORM, ID_F_IMP_FORM)) ||
                        (s->GetIndexInParent() == 1 && DescLex(s, ID_ADV, ID_MOD, "I-EADV_please")) ||
                        PT::FindChildOfCategory(parent, ID_SNT) == s;
        }
        if (!qualifies || HasIdent(head, "I-EVERB_let") || ValueIs(vp, ID_TENSE, ID_F_PAST))
            return;
        PT::SetAttributeOnPhrase(s, ID_PERSON, Locked(ID_F_SECOND_P));
        PT::SetAttributeOnPhrase(s, ID_VB_FORM, Locked(ID_F_IMP_FORM));
        PT::SetAttributeOnPhrase(s, ID_NUMBER, Locked(ID_F_SING));
    }

    // if after know, ask, wonder and the like asks a question: "czy" ("Nie wiem, czy
    // przyjdzie"), not the condition "jeśli".
    void IfAfterAsking(CParseTree* s) {
        CParseTree* parent = s->GetParent();
        if (!parent || (!s->HasSyntRole(ID_MOD) && !s->HasSyntRole(ID_OBJ) && !s->HasSyntRole(ID_PRED_COMP)))
            return;
        CParseTree* conj = PT::GetLiveChild(s, 0);
        if (!conj || !conj->IsLeaf())
            return;
        CString word = conj->GetOwnText();
        word.MakeLower();
        if (word != "if" && word != "whether")
            return;
        CParseTree* verb = nullptr;
        if (parent->IsCategoryA(ID_VP))
            verb = PT::FindChild(parent, ID_VERB, ID_PRED);
        else if (CParseTree* before = PT::GetLiveSibling(s, -1); before && before->IsCategoryA(ID_VP))
            verb = PT::FindHeadLeaf(before);
        static const char* const asking[] = {"I-EVERB_know", "I-EVERB_ask", "I-EVERB_wonder", "I-EVERB_see",
                                             "I-EVERB_check", "I-EVERB_remember", "I-EVERB_doubt", "I-EVERB_tell",
                                             "I-EVERB_decide", "I-EVERB_care"};
        // The verb before the clause is translated already: its English lexeme decides.
        const int english = verb ? PT::GetOriginalLexeme(verb) : 0;
        bool asks = false;
        for (const char* ident : asking)
            asks = asks || (english != 0 && english == Ident(ident));
        // "not sure if", "not certain whether": be with an adjective of knowing asks too.
        CParseTree* verbPhrase = verb ? verb->GetParent() : nullptr;
        if (!asks && verbPhrase && english == Ident("I-EAUX_be"))
            if (CParseTree* adjective = PT::FindHeadLeaf(PT::FindChild(verbPhrase, ID_ADJP, ID_COMPL)))
                for (const char* ident : {"I-EADJ0_sure", "I-EADJ0_certain", "I-EADJ0_unsure", "I-EADJ0_uncertain",
                                          "I-EADJ0_aware", "I-EADJ0_curious"})
                    asks = asks || PT::GetOriginalLexeme(adjective) == Ident(ident);
        if (!asks)
            return;
        Translate(conj, "I-PPART-czy");
        // The comma that opens the clause, inside it: its parent is transferring its children.
        PT::InsertCommaBefore(PT::GetLiveChild(s, 0), ID_MOD);
    }

    // let us / let's with a verb: the Polish imperative of the first person plural
    // ("Zróbmy to jeszcze raz"); let and us go.
    void LetUs(CParseTree* s) {
        if (!MayHold("I-EVERB_let"))
            return;
        if (Subject(s))
            return;
        CParseTree* vp = Predicate(s);
        CParseTree* let = ChildLex(vp, ID_VERB, ID_PRED, "I-EVERB_let");
        if (!let)
            return;
        CParseTree* clause = nullptr;
        for (CParseTree* child : vp->GetChildren())
            if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_SNT)) {
                clause = child;
                break;
            }
        CParseTree* us = Subject(clause);
        CParseTree* pronoun = PT::FindHeadLeaf(us);
        CParseTree* verb = Predicate(clause);
        if (!pronoun || !verb)
            return;
        // A noun may come with its own words ("let the children play").
        const bool named = (pronoun->IsCategoryA(ID_PN) || pronoun->IsCategoryA(ID_NOUN)) &&
                           !pronoun->IsCategoryA(ID_PRON) && !pronoun->IsCategoryA(ID_PER_PRON);
        if (PT::CountLiveChildren(us) != 1 && !named)
            return;
        CString word = pronoun->GetOwnText();
        word.MakeLower();
        // "let me know", "let us know": "daj mi znać", "daj nam znać".
        CParseTree* know = ChildLex(verb, ID_VERB, ID_PRED, "I-EVERB_know");
        if (PT::FindChild(verb, ID_NP, ID_OBJ))
            know = nullptr;
        if ((word != "us" && word != "'s") || know) {
            // let him go: "pozwól mu iść", the person in the dative, the verb an infinitive.
            // A name or a noun ("let Tom go") has no case to show it.
            if (s->GetParent() || !(ValueIs(us, ID_CASE, ID_F_ACC) || named))
                return;
            PT::MoveSubtree(us, vp, vp->GetChildIndex(let) + 1);
            us->SetSyntRole(ID_IOBJ);
            PT::SetAttributeDown(us, ID_CASE, Locked(ID_F_DAT));
            PT::SetAttributeOnPhrase(verb, ID_VB_FORM, Locked(ID_F_INF_FORM));
            if (know)
                Translate(know, CP1250("I-PV-znać"));
            let = Translate(let, know ? CP1250("I-PV-dać") : CP1250("I-PV-pozwolić"));
            PT::SetAttributeOnPhrase(let, ID_VB_FORM, Locked(ID_F_IMP_FORM));
            PT::SetAttributeOnPhrase(let, ID_PERSON, Locked(ID_F_SECOND_P));
            PT::SetAttributeOnPhrase(let, ID_NUMBER, Locked(ID_F_SING));
            return;
        }
        RemoveSubtree(let);
        RemoveSubtree(us);
        PT::SetAttributeOnPhrase(verb, ID_VB_FORM, Locked(ID_F_IMP_FORM));
        PT::SetAttributeOnPhrase(verb, ID_PERSON, Locked(ID_F_FIRST_P));
        PT::SetAttributeOnPhrase(verb, ID_NUMBER, Locked(ID_F_PLURAL));
    }

    // please: the fixed "proszę", set off by a comma when a clause follows it
    // ("Proszę, pomóż mi", "Piwo, proszę").
    void Please(CParseTree* s) {
        if (!MayHoldAny({"I-EEXCLAM_please", "I-EADV_please", "I-EADV0_please"}))
            return;
        // The clause's own words, not those of the clauses inside it, last
        // child first and each child's words before its earlier sibling's.
        std::vector<CParseTree*> words;
        auto collect = [&words](auto& self, CParseTree* node) -> void {
            if (!node || PT::IsRemoved(node) || node->IsCategoryA(ID_SNT))
                return;
            // Only a modifier "please" is kept: what the loop below changes
            // makes no other word one.
            if (!node->IsLeaf()) {
                const std::vector<CParseTree*>& children = node->GetChildren();
                for (size_t i = children.size(); i-- > 0;)
                    self(self, children[i]);
            } else if (node->HasSyntRole(ID_MOD) &&
                       (HasIdent(node, "I-EEXCLAM_please") || HasIdent(node, "I-EADV_please") ||
                        HasIdent(node, "I-EADV0_please"))) {
                words.push_back(node);
            }
        };
        const std::vector<CParseTree*>& children = s->GetChildren();
        for (size_t i = children.size(); i-- > 0;)
            collect(collect, children[i]);
        for (CParseTree* child : words) {
            if (!child || PT::IsRemoved(child) || !child->IsLeaf() || !child->HasSyntRole(ID_MOD) ||
                !(HasIdent(child, "I-EEXCLAM_please") || HasIdent(child, "I-EADV_please") ||
                  HasIdent(child, "I-EADV0_please")))
                continue;
            PT::SetLiteralWord(child, CP1250("proszę"), ID_ADV0, 0);
            CParseTree* next = PT::GetLiveSibling(child, 1);
            if (next && !next->IsCategoryA(ID_DELIM))
                PT::InsertCommaBefore(next, ID_MOD);
        }
    }

    // an infinitive modifier clause keeps the infinitive.
    void InfinitiveModifier(CParseTree* s) {
        CParseTree* vp = Predicate(s);
        CParseTree* parent = s->GetParent();
        if (!s->HasSyntRole(ID_MOD) || !s->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) ||
            ValueIs(s, ID_VB_FORM, ID_F_IMP_FORM) || Subject(s) || !PT::FindHeadLeaf(vp) ||
            !IsExactly(parent, ID_SNT))
            return;
        PT::SetAttributeOnPhrase(vp, ID_VB_FORM, Locked(ID_F_INF_FORM));
    }

    // ---- relative clauses and questions

    // instead of -> "zamiast".
    void InsteadOf(CParseTree* s) {
        if (!MayHold("I-EADV0_instead"))
            return;
        CParseTree* prep = PT::FindChild(s, ID_PREP, ID_MOD);
        CParseTree* of = ChildLex(prep, ID_PREP, ID_MOD, "I-EPREP_of");
        CParseTree* instead = ChildLex(prep, ID_ADV0, ID_PRED, "I-EADV0_instead");
        if (!of || !instead || (!PT::FindChildOfCategory(s, ID_SNT) && !PT::FindChild(s, ID_NP, ID_PRED)))
            return;
        Translate(instead, "I-PPREP-zamiast");
        Remove(of);
    }

    CParseTree* ParentNounPhrase(CParseTree* s) { return PT::GetParentOfCategory(s, ID_NP); }
    CParseTree* RelativeElement(CParseTree* s) { return PT::FindChild(s, ID_NP, ID_COMPL); }

    // somebody who -> "ktoś, kto".
    void SomebodyWho(CParseTree* s) {
        if (!MayHold("I-EPRON0_who"))
            return;
        CParseTree* subject = Subject(PT::FindChild(s, ID_SNT, ID_PRED));
        CParseTree* who = PT::FindHeadLeaf(RelativeElement(s));
        if (!subject || !DescLex(ParentNounPhrase(s), ID_PRON0, ID_PRED, CP1250("I-PPRON-ktoś")) ||
            !HasIdent(who, "I-EPRON0_who") || !RefersToSomething(who))
            return;
        PT::SetAttributeDown(s, ID_GENDER, ID_F_NEUT);
        DropReferences(who);
        RemoveSubtree(who);
        DropReferences(Translate(subject, "I-PPRON-kto"));
    }

    // something that -> "coś, co".
    void SomethingThat(CParseTree* s) {
        if (!MayHold("I-EDET_that"))
            return;
        CParseTree* subject = Subject(PT::FindChild(s, ID_SNT, ID_PRED));
        CParseTree* element = RelativeElement(s);
        CParseTree* trace = PT::FindChildWithRole(element, ID_PRED);
        if (!subject || !DescLex(ParentNounPhrase(s), ID_PRON0, ID_PRED, CP1250("I-PPRON-coś")) ||
            !ChildLex(element, ID_DET0, ID_DETERM, "I-EDET_that") || !RefersToSomething(trace))
            return;
        PT::SetAttributeDown(s, ID_GENDER, ID_F_NEUT);
        DropReferences(trace);
        RemoveSubtree(trace);
        RemoveSubtree(element);
        DropReferences(Translate(subject, "I-PPRON-co"));
    }

    // whom / who -> "który".
    void WhomWho(CParseTree* s) {
        if (!MayHoldAny({"I-EPRON0_whom", "I-EPRON0_who"}))
            return;
        CParseTree* element = RelativeElement(s);
        CParseTree* pronoun = ChildLexAny(element, ID_PRON0, ID_PRED, {"I-EPRON0_whom", "I-EPRON0_who"});
        CParseTree* trace = PT::FindChildWithRole(element, ID_PRED);
        if (!s->HasSyntRole(ID_MOD) || !PT::FindHeadLeaf(ParentNounPhrase(s)) || !PT::FindChild(s, ID_SNT, ID_PRED) ||
            !pronoun || !RefersToSomething(trace))
            return;
        const bool same = pronoun == trace;
        pronoun = Translate(pronoun, CP1250("I-PDETP-który"));
        pronoun->SetSyntRole(ID_PRED);
        DropReferences(same ? pronoun : trace);
        element->SetCategory(ID_DP);
    }

    // the book which I read: the determiner becomes "który".
    void RelativeDeterminer(CParseTree* s) {
        CParseTree* element = RelativeElement(s);
        CParseTree* determiner = PT::FindChild(element, ID_DET0, ID_DETERM);
        CParseTree* trace = PT::FindChildWithRole(element, ID_PRED);
        if (!s->HasSyntRole(ID_MOD) || !PT::FindChild(s, ID_SNT, ID_PRED) || !determiner || !RefersToSomething(trace))
            return;
        determiner = Translate(determiner, CP1250("I-PDETP-który"));
        determiner->SetSyntRole(ID_PRED);
        DropReferences(trace);
        RemoveSubtree(trace);
        element->SetCategory(ID_DP);
    }

    // what as a relative: "to, co".
    void WhatRelative(CParseTree* s) {
        if (!MayHold("I-EPRON0_what"))
            return;
        CParseTree* what = ChildLex(ParentNounPhrase(s), ID_PRON, ID_PRED, "I-EPRON0_what");
        CParseTree* trace = PT::FindChildWithRole(RelativeElement(s), ID_PRED);
        if (!s->HasSyntRole(ID_MOD) || !what || !PT::FindChild(s, ID_SNT, ID_PRED) ||
            !HasIdent(trace, "I-EPRON0_what") || !RefersToSomething(trace))
            return;
        Translate(what, "I-PPRON-to");
        DropReferences(Translate(trace, "I-PPRON-co"));
    }

    // everything (that) I know: "co".
    void IndefiniteRelative(CParseTree* s) {
        if (!MayHoldAny({"I-EPRON0_something", "I-EPRON0_anything", "I-EPRON0_everything", "I-EDET0_all", "I-EPRON0_nothing"}))
            return;
        CParseTree* element = RelativeElement(s);
        CParseTree* pronoun = ChildLexAny(element, ID_NP, ID_PRED,
                                          {"I-EPRON0_something", "I-EPRON0_anything", "I-EPRON0_everything",
                                           "I-EDET0_all", "I-EPRON0_nothing"});
        if (!s->HasSyntRole(ID_MOD) || !PT::FindChild(s, ID_SNT, ID_PRED) || !RefersToSomething(pronoun))
            return;
        DropReferences(Translate(pronoun, "I-PPRON-co"));
        element->SetCategory(ID_DP);
    }

    // he who: "ten, kto".
    void HeWho(CParseTree* s) {
        CParseTree* parent = ParentNounPhrase(s);
        CParseTree* head = PT::FindChild(parent, ID_NP, ID_PRED);
        CParseTree* element = RelativeElement(s);
        if (!s->HasSyntRole(ID_MOD) || !ChildLex(head, ID_PRON0, ID_PRED, "I-EPRON0_who") ||
            !PT::FindChild(s, ID_SNT, ID_PRED) || !element ||
            ChildLexAny(element, ID_NP, ID_PRED,
                        {"I-EPRON0_something", "I-EPRON0_somebody", "I-EPRON0_anything", "I-EPRON0_anybody",
                         "I-EPRON0_nothing", "I-EPRON0_what"}))
            return;
        CParseTree* trace = PT::FindChild(element, ID_NP, ID_PRED);
        if (!RefersToSomething(trace))
            return;
        DropReferences(Translate(trace, "I-PPRON-kto"));
        element->SetCategory(ID_NP);
        parent->InsertChild(NewWordNode("ten", ID_DET, ID_DETERM), head->GetIndexInParent());
    }

    // an ordinary relative clause: "który".
    void OrdinaryRelative(CParseTree* s) {
        CParseTree* element = RelativeElement(s);
        if (!s->HasSyntRole(ID_MOD) || !PT::FindDescendant(PT::FindChild(s, ID_SNT, ID_PRED), ID_VP, ID_PRED) ||
            !element ||
            ChildLexAny(element, ID_NP, ID_PRED,
                        {"I-EPRON0_something", "I-EPRON0_somebody", "I-EDET0_all", "I-EPRON0_everything",
                         "I-EPRON0_anything", "I-EPRON0_anybody", "I-EPRON0_nothing", "I-EPRON0_what",
                         "I-EPRON0_who"}))
            return;
        CParseTree* trace = PT::FindChild(element, ID_NP, ID_PRED);
        if (!RefersToSomething(trace))
            return;
        DropReferences(Translate(trace, CP1250("I-PDETP-który")));
        element->SetCategory(ID_DP);
    }

    // to whom: "który" agreeing with the antecedent.
    void ToWhom(CParseTree* s) {
        if (!MayHold("I-EPRON0_whom"))
            return;
        CParseTree* antecedent = PT::FindChild(ParentNounPhrase(s), ID_NP, ID_PRED);
        CParseTree* pp = PT::FindChildOfCategory(s, ID_PP);
        CParseTree* whom = ChildLex(PT::FindChild(pp, ID_NP, ID_MOD), ID_PRON0, ID_PRED, "I-EPRON0_whom");
        if (!s->HasSyntRole(ID_MOD) || !antecedent || !PT::FindChild(s, ID_SNT, ID_PRED) ||
            !PT::FindChild(pp, ID_PREP, ID_PRED) || !RefersToSomething(whom))
            return;
        whom = Translate(whom, CP1250("I-PDETP-który"));
        PT::LinkAdjustPair(whom, antecedent);
        DropReferences(whom);
    }

    // who, which, that with no trace of the word in the clause ("the man who
    // came", "the book that you read"): "który", agreeing with the noun,
    // in the accusative when the clause has a subject of its own.
    void UntracedRelative(CParseTree* s) {
        if (!s->HasSyntRole(ID_MOD))
            return;
        CParseTree* noun = ParentNounPhrase(s);
        CParseTree* head = PT::FindChildWithRole(noun, ID_PRED);
        CParseTree* proper = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* element = PT::FindChildWithRole(s, ID_COMPL);
        CParseTree* word = element && !element->IsLeaf() ? PT::FindHeadLeaf(element) : element;
        if (!s->HasSyntRole(ID_MOD) || !head || !proper || !word || !word->IsLeaf() || RefersToSomething(word))
            return;
        CString text = word->GetOwnText();
        text.MakeLower();
        if (text != "who" && text != "which" && text != "that")
            return;
        // "told me that he was ill": after a personal pronoun "that" opens what was said.
        if (text == "that" && head->IsCategoryA(ID_PER_PRON) && PT::FindChild(proper, ID_NP, ID_SUBJ)) {
            Translate(word, CP1250("I-PCONJ-że"));
            return;
        }
        // "the restriction that only one fold may be done": a clause with its own
        // subject and nothing missing says what the noun holds, "że".
        if (text == "that" && PT::FindChild(proper, ID_NP, ID_SUBJ) && IsCompleteClause(proper)) {
            Translate(word, CP1250("I-PCONJ-że"));
            return;
        }
        word = Translate(word, CP1250("I-PDETP-który"));
        PT::LinkAdjustPair(word, noun);
        if (const int number = head->GetMorphValue(ID_NUMBER))
            PT::SetAttributeDown(word, ID_NUMBER, Locked(number));
        if (PT::FindChild(proper, ID_NP, ID_SUBJ)) {
            PT::SetAttributeDown(word, ID_CASE, Locked(ID_F_ACC));
            return;
        }
        // The word is the subject: the clause proper takes it, so that its
        // verb agrees and is no imperative.
        PT::SetAttributeDown(word, ID_CASE, Locked(ID_F_NOM));
        PT::DetachFromParent(element);
        if (element->IsLeaf()) {
            CParseTree* np = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
            element->SetSyntRole(ID_PRED);
            np->InsertChild(element);
            element = np;
        }
        element->SetSyntRole(ID_SUBJ);
        proper->InsertChild(element, 0);
        // The verb of the clause agrees with it in the third person ("które może").
        PT::SetAttributeDown(element, ID_PERSON, ID_F_THIRD_P);
        if (const int number = head->GetMorphValue(ID_NUMBER))
            PT::SetAttributeDown(element, ID_NUMBER, number);
    }

    // The innermost verb phrase of a clause's verb group.
    CParseTree* VerbLevel(CParseTree* vp) {
        while (CParseTree* inner = PT::FindChild(vp, ID_VP, ID_PRED))
            vp = inner;
        return vp;
    }

    // A clause whose verb group surely lacks no object: passive, or with a
    // predicate adjective. (An object after the verb may be the indirect one,
    // "the watch that my father gave me".)
    bool IsCompleteClause(CParseTree* clause) {
        CParseTree* vp = Predicate(clause);
        if (!vp)
            return false;
        for (CParseTree* level = vp; level; level = PT::FindChild(level, ID_VP, ID_PRED))
            if (level->GetMorphValue(ID_PASSIVE) == ID_F_PASSIVE_Y)
                return true;
        return PT::FindChild(VerbLevel(vp), ID_ADJP, ID_COMPL) != nullptr;
    }

    // A relative clause without a relative word ("the book I read", "the man
    // we saw"): its own subject and a verb without the object, which the noun
    // is. Polish opens it with "który" in the accusative, agreeing with the
    // noun. Nouns of time, manner and reason ("the day I came") are left as
    // they are, as is a clause that ends in its preposition.
    void ContactRelative(CParseTree* s) {
        CParseTree* noun = ParentNounPhrase(s);
        CParseTree* head = PT::FindChildWithRole(noun, ID_PRED);
        CParseTree* vp = Predicate(s);
        if (!s->HasSyntRole(ID_MOD) || !head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) ||
            head->IsCategoryA(ID_PRON) || !Subject(s) || !vp || PT::CountLiveChildren(s) != 2 ||
            s->GetParent() != noun || s->GetIndexInParent() < head->GetIndexInParent())
            return;
        // The noun is Polish by now: its English lexeme is kept aside.
        const int english = PT::GetOriginalLexeme(head);
        auto isOneOf = [english](std::initializer_list<const char*> idents) {
            for (const char* ident : idents)
                if (Ident(ident) && english == Ident(ident))
                    return true;
            return false;
        };
        if (isOneOf({"I-ENOUN0_way", "I-ENOUN0_reason", "I-ENOUN0_place"}))
            return;
        const bool time = isOneOf({"I-ENOUN0_day", "I-ENOUN0_time", "I-ENOUN0_year", "I-ENOUN0_moment",
                                   "I-ENOUN0_week", "I-ENOUN0_month", "I-ENOUN0_night", "I-ENOUN0_morning"});
        CParseTree* level = VerbLevel(vp);
        CParseTree* verb = PT::FindChild(level, ID_VERB, ID_PRED);
        if (!verb || !verb->IsLeaf() || PT::FindChild(level, ID_NP, ID_OBJ) || PT::FindChild(level, ID_SNT, ID_PRED_COMP))
            return;
        for (CParseTree* child : level->GetChildren())
            if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_PP) && !PT::FindChild(child, ID_NP, ID_MOD))
                return;
        if (time) {
            // "the day I came": "dzień, kiedy przyszedłem".
            s->InsertChild(NewWordNode("kiedy", ID_ADV0, ID_MOD), 0);
            return;
        }
        CParseTree* word = CreateTreeNode(0, ID_DET, ID_COMPL, nullptr);
        PT::ReplaceLexeme(word, false, CP1250("który"), Ident(CP1250("I-PDETP-który")));
        if (word->GetLexemeId() == 0) {
            delete word;
            return;
        }
        s->InsertChild(word, 0);
        PT::LinkAdjustPair(word, noun);
        if (const int number = head->GetMorphValue(ID_NUMBER))
            PT::SetAttributeDown(word, ID_NUMBER, Locked(number));
        PT::SetAttributeDown(word, ID_CASE, Locked(ID_F_ACC));
    }

    // whose: "którego", a locked genitive.
    void Whose(CParseTree* s) {
        if (!MayHold("I-EDET0_whose"))
            return;
        CParseTree* element = RelativeElement(s);
        CParseTree* whose = ChildLex(element, ID_DET0, ID_DETERM, "I-EDET0_whose");
        if (!s->HasSyntRole(ID_MOD) || PT::FindDescendant(s, ID_NP, ID_SUBJ) || !RefersToSomething(whose))
            return;
        whose = Translate(whose, CP1250("I-PDETP-który"));
        PT::SetAttributeDown(whose, ID_CASE, Locked(ID_F_GEN));
        DropReferences(whose);
        element->SetCategory(ID_DP);
        element->SetSyntRole(ID_DETERM);
    }

    // whose without a trace of its noun phrase in the clause: "the man whose brother
    // is a doctor" (the phrase is the clause's subject), "the man whose car I bought"
    // (the phrase stands before a clause with a subject of its own). "którego" agrees
    // with the noun of the sentence and stays in the genitive.
    void UntracedWhose(CParseTree* s) {
        if (!MayHold("I-EDET0_whose"))
            return;
        CParseTree* noun = ParentNounPhrase(s);
        if (!s->HasSyntRole(ID_MOD) || !noun || !PT::FindChildWithRole(noun, ID_PRED))
            return;
        CParseTree* element = nullptr;
        CParseTree* whose = nullptr;
        for (CParseTree* child : s->GetChildren()) {
            if (!child || PT::IsRemoved(child) || !child->IsCategoryA(ID_NP))
                continue;
            whose = ChildLex(child, ID_DET0, ID_DETERM, "I-EDET0_whose");
            if (whose) {
                element = child;
                break;
            }
        }
        if (!whose || RefersToSomething(whose))
            return;
        CParseTree* proper = PT::FindChild(s, ID_SNT, ID_PRED);
        const bool subjectShape = !proper && Predicate(s) && !Subject(s);
        whose = Translate(whose, CP1250("I-PDETP-który"));
        PT::SetAttributeDown(whose, ID_CASE, Locked(ID_F_GEN));
        PT::LinkAdjustPair(whose, noun);
        if (subjectShape) {
            element->SetSyntRole(ID_SUBJ);
            PT::SetAttributeDown(element, ID_CASE, Locked(ID_F_NOM));
        } else if (proper && Subject(proper) && !PT::FindDescendant(proper, ID_NP, ID_OBJ)) {
            PT::SetAttributeDown(element, ID_CASE, ID_F_ACC);
        }
    }

    // The nodes of "what/how is X?": the fronted be (A), its trace (B) and
    // the subject (S) without "it"; false when one is missing.
    bool QuestionWithBe(CParseTree* s, CParseTree*& be, CParseTree*& subject) {
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* fronted = ChildLex(p, ID_AUX, ID_COMPL, "I-EAUX_be");
        CParseTree* inner = PT::FindChild(p, ID_SNT, ID_PRED);
        be = DescLex(inner, ID_AUX, ID_PRED, "I-EAUX_be");
        subject = Subject(inner);
        return fronted && be && be->GetRefTarget() == fronted && subject &&
               !ChildLex(subject, ID_PRON, ID_PRED, "I-EPRON_it");
    }

    // what is your name? -> "jakie jest ...".
    void WhatIs(CParseTree* s) {
        if (!MayHold("I-EPRON0_what"))
            return;
        CParseTree* element = RelativeElement(s);
        CParseTree* what = PT::FindHeadLeaf(element);
        CParseTree *be = nullptr, *subject = nullptr;
        if (!ValueIs(s, ID_MODE, ID_F_INDQ) || !HasIdent(what, "I-EPRON0_what") || !QuestionWithBe(s, be, subject))
            return;
        Remove(be);
        PT::SetAttributeDown(subject, ID_CASE, Locked(ID_F_NOM));
        Translate(what, "I-PDETP-jaki");
        PT::LinkAdjustPair(element, subject);
    }

    // anything as a subject: "cokolwiek".
    void AnythingSubject(CParseTree* s) {
        CParseTree* head = PT::FindHeadLeaf(Subject(s));
        if (!ValueIs(s, ID_MODE, ID_F_INDQ) && HasIdent(head, "I-EPRON_anything"))
            Translate(head, "I-PPRON-cokolwiek");
    }

    // how are you? -> a reflexive "mieć się".
    void HowAreYou(CParseTree* s) {
        if (!MayHold("I-EADV0_how"))
            return;
        CParseTree *be = nullptr, *subject = nullptr;
        if (!ValueIs(s, ID_MODE, ID_F_INDQ) || !ChildLex(s, ID_ADV0, ID_COMPL, "I-EADV0_how"))
            return;
        if (!QuestionWithBe(s, be, subject)) {
            // The flat parse: how, the verb and the subject side by side.
            be = ChildLex(s, ID_AUX, ID_PRED, "I-EAUX_be");
            subject = Subject(s);
            // Of a person only: "How was the film?" asks what it was like.
            CParseTree* head = PT::FindHeadLeaf(subject);
            const int person = Ident("WN-EN-person");
            const bool personal = head && (head->IsCategoryA(ID_PER_PRON) ||
                                           (person && IsCategoryA(PT::GetOriginalLexeme(head), person)));
            if (!be || !subject || !personal || PT::FindChild(s, ID_ADJP, ID_COMPL) ||
                PT::FindChild(s, ID_NP, ID_OBJ) || DescLex(subject, ID_PRON, ID_PRED, "I-EPRON_it"))
                return;
        }
        be = Translate(be, "I-PVZ-ma");
        PT::SetAttributeDown(be, ID_REFL, ID_F_REFL_Y);
        PT::SetAttributeDown(s, ID_VB_FORM, ID_F_BASE_FORM);
    }

    // what does it look like? -> "jak".
    void WhatDoesItLookLike(CParseTree* s) {
        if (!MayHold("I-EPRON0_what"))
            return;
        CParseTree* element = RelativeElement(s);
        if (!element || !element->HasMorphValue(ID_WH, ID_F_WH_Y) ||
            !ChildLex(element, ID_PRON0, ID_PRED, "I-EPRON0_what") ||
            !HasIdent(PT::FindHeadLeaf(s), "I-EVERB_look"))
            return;
        CParseTree* pp = PT::FindDescendant(PT::FindChild(s, ID_SNT, ID_PRED), ID_PP, ID_MOD);
        if (!HasIdent(PT::FindChild(pp, ID_PREP, ID_PRED), "I-EPREP_like") || !PT::FindChild(pp, ID_NP, ID_MOD))
            return;
        s->InsertChild(NewWordNode("jak", ID_ADV, ID_MOD), element->GetIndexInParent());
        Remove(element);
    }

    // a fronted verb in a question goes; a fronted "not" becomes the
    // negation of the verb.
    void FrontedVerb(CParseTree* s) {
        CParseTree* verb = PT::FindChild(s, ID_VERB, ID_COMPL);
        if (!ValueIs(s, ID_MODE, ID_F_INDQ) || !verb)
            return;
        const int jaki = Ident("I-PDETP-jaki");
        for (CParseTree* a = PT::FindAncestorOfCategory(s, ID_SNT); a; a = PT::FindAncestorOfCategory(a, ID_SNT))
            if (jaki && PT::FindChildWithLexeme(PT::FindChild(a, ID_NP, ID_COMPL), ID_DET0, ID_PRED, jaki))
                return;
        CIndexedProperty* indexed = FindIndexedProperty(verb);
        if (indexed && indexed->GetCount() == 1) {
            CParseTree* referrer = indexed->GetNodes().front();
            PT::RemoveRefProperties(referrer);   // also drops the verb's IS-INDEXED entry
            verb->RemoveIndexedPropertiesDeep();
            Remove(verb);
        }
        CParseTree* p = PT::FindChild(s, ID_SNT, ID_PRED);
        CParseTree* notAdverb = ChildLex(p, ID_NEG_ADV, ID_COMPL, "I-EADV_not");
        if (!notAdverb)
            return;
        Remove(notAdverb);
        PT::SetAttributeDown(s, ID_NEG, ID_F_NEG_N);
        CParseTree* vp = Predicate(PT::FindChild(p, ID_SNT, ID_PRED));
        PT::SetAttributeIfUnlocked(vp ? vp : PT::FindHeadLeaf(p), ID_NEG, ID_F_NEG_Y);
    }

    // what colour is it? -> a genitive.
    void WhatColour(CParseTree* s) {
        if (!MayHold("I-ENOUN0_colour"))
            return;
        CParseTree* element = RelativeElement(s);
        CParseTree* be = ChildLex(PT::FindChild(s, ID_SNT, ID_PRED), ID_AUX, ID_COMPL, "I-EAUX_be");
        if (!element || !element->HasMorphValue(ID_WH, ID_F_WH_Y) ||
            !DescLex(element, ID_NOUN0, ID_PRED, "I-ENOUN0_colour") || !be)
            return;
        PT::SetAttributeDown(element, ID_CASE, Locked(ID_F_GEN));
        RemoveSubtree(be);
    }
};

CParseTree* CEngPolTransfer::TransferSentence(CParseTree* node) {
    if (!node)
        return nullptr;
    CEngPolClauseRules(*this).Apply(node);
    return TransferChildren(node);
}
