// The 3.1 English-to-Polish rules of a prepositional phrase: the Polish
// preposition or conjunction and the case of its noun phrase.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"

namespace Edition31 {

using namespace RuleKit;

namespace {

// The PREP child of role PRED with the lexeme of the English preposition.
CParseTree* Preposition(CParseTree* phrase, const char* ident) { return Child(phrase, ID_PREP, ID_PRED, ident); }

// The head leaf of the noun phrase has one of the lexemes, or one that is-a
// the concept.
bool HeadIsTimeWord(CParseTree* head, std::initializer_list<const char*> idents, const char* conceptIdent) {
    if (head == nullptr)
        return false;
    if (IsAny(head, idents))
        return true;
    const int id = Lex(conceptIdent);
    return conceptIdent && id != kCategoryError && head->GetLexemeId() != 0 && Edition31::IsCategoryA(head->GetLexemeId(), id);
}

bool IsConcept(CParseTree* node, const char* conceptIdent) {
    const int id = Lex(conceptIdent);
    return node && id != kCategoryError && node->GetLexemeId() != 0 && Edition31::IsCategoryA(node->GetLexemeId(), id);
}

struct PrepositionRow {
    const char* english;
    const char* polish;
    int caseSet;
};

}  // namespace

CParseTree* CEngPolTransfer::TransferPrepositionalPhrase(CParseTree* n) {
    if (n == nullptr)
        return nullptr;
    auto object = [n] { return FindChild(n, ID_NP, ID_MOD); };

    // P1: at + a possessive determiner phrase -> u.
    if (CParseTree* p = Preposition(n, "I-EPREP_at")) {
        CParseTree* l = FindChild(object(), ID_DP, ID_PRED);
        if (l && FindChildOfCategory(l, 0x20100000) && FindChildWithRole(l, 20))
            p->SetLexemeId(Lex("I-PPREP-u"));
    }
    // P2: out of -> z.
    if (CParseTree* e = FindChild(n, ID_PREP, ID_PRED)) {
        CParseTree* l = Child(e, ID_PREP, ID_PRED, "I-EPREP_out");
        CParseTree* m = Child(e, ID_PREP, ID_MOD, "I-EPREP_of");
        if (l && m && object()) {
            MarkSubtreeRemoved(l, false);
            MarkSubtreeRemoved(m, false);
            Become(*this, e, "I-PPREP-z");
            Set(FindChildOfCategory(n, ID_NP), ID_CASE, ID_F_GEN);
        }
    }
    // P3: about + a number -> około.
    {
        CParseTree* l = Desc(n, ID_PREP, ID_PRED, "I-EPREP_about");
        if (!l)
            l = Desc(n, ID_PREP, ID_MOD, "I-EPREP_about");
        CParseTree* o = object();
        if (l && o && FindDescendantOfCategory(o, ID_NUM)) {
            CParseTree* result = Become(*this, FindHeadLeaf(l), CP1250("I-PPREP-około"));
            if (result && IsA(result->GetParent(), ID_PREP) && o->GetParent() == n)
                MoveSubtree(result, n, n->GetChildIndex(o));
        }
    }
    // P4: from + a location -> z with the genitive.
    if (CParseTree* p = Preposition(n, "I-EPREP_from"); p && IsConcept(FindHeadLeaf(object()), "WN-EN-location")) {
        Become(*this, p, "I-PPREP-z");
        Set(object(), ID_CASE, ID_F_GEN | kLock);
    }
    // P5: as + a clause.
    if (CParseTree* p = Preposition(n, "I-EPREP_as"); p && FindChildOfCategory(n, ID_SNT))
        Become(*this, p, FindChildOfCategory(n->GetParent(), ID_SNT) ? CP1250("I-PCONJ-ponieważ") : "I-PPREP-jako");
    // P6: before + a clause -> zanim.
    if (CParseTree* p = Preposition(n, "I-EPREP_before"); p && FindChildOfCategory(n, ID_SNT))
        Become(*this, p, "I-PCONJ-zanim");
    // P7: a preposition before a modifying clause is a conjunction.
    if (CParseTree* u = FindChild(n, ID_PREP, ID_PRED); u && FindChild(n, ID_SNT, ID_MOD)) {
        if (Is(u, "I-EPREP_for"))
            Become(*this, u, CP1250("I-PCONJ-ponieważ"));
        else
            SelectReadingOfCategory(u, ID_CONJ);
    }
    // P8, P9: by + a time word or a number -> do.
    if (CParseTree* p = Preposition(n, "I-EPREP_by")) {
        CParseTree* head = FindHeadLeaf(object());
        if (HeadIsTimeWord(head, {"I-ENOUN0_time", "I-ENOUN0_day", "I-ENOUN0_week", "I-ENOUN0_month"},
                           "WN-EN-period") ||
            (object() && FindDescendantOfCategory(object(), ID_NUM)))
            Become(*this, p, "I-PPREP-do");
    }
    // P10: after + a gerund: the gerund is perfective.
    if (Preposition(n, "I-EPREP_after")) {
        CParseTree* o = object();
        CParseTree* u = FindChild(o, ID_VP, ID_PRED);
        CParseTree* h = FindHeadLeaf(u);
        if (o && CountLiveChildren(o) == 1 && Has(u, ID_VB_FORM, kGerForm) && h && h->IsLeaf())
            Set(h, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    }
    // P11: in + a language -> w języku + the language adjective.
    if (Preposition(n, "I-EPREP_in")) {
        CParseTree* o = object();
        CParseTree* u = FindChildOfCategory(o, ID_PN);
        if (u && CountLiveChildren(n) == 2 && CountLiveChildren(o) == 1 && IsConcept(u, "WN-EN-natural_language")) {
            CParseTree* v = NewWord(ID_NOUN0, ID_PRED, CP1250("język"));
            o->InsertChild(v, 0);
            SelectReadingOfCategory(u, ID_ADJ);
            u->SetSyntRole(ID_MOD);
        }
    }
    // P12: until / till + a clause -> dopóki with the clause negated.
    {
        CParseTree* p = Preposition(n, "I-EPREP_until");
        if (!p)
            p = Preposition(n, "I-EPREP_till");
        CParseTree* t = FindChildOfCategory(n, ID_SNT);
        CParseTree* h = FindHeadLeaf(t);
        if (p && t && h) {
            SetLiteralWord(p, CP1250("dopóki"), ID_ADV0, ID_MOD);
            Set(t, ID_NEG, ID_F_NEG_Y);
            Set(h, ID_TENSE, ID_F_FUTURE | kLock);
            Set(h, ID_PERFECT, ID_F_PERFECT_Y | kLock);
        }
    }
    // P13: close to -> blisko with the genitive.
    if (CParseTree* a = FindChild(n, ID_PREP, ID_PRED)) {
        CParseTree* t = Child(a, ID_ADV0, ID_PRED, "I-EADV0_close");
        CParseTree* u = Child(a, ID_PREP, ID_MOD, "I-EPREP_to");
        if (t && u) {
            CParseTree* r = FindChildOfCategory(n, ID_NP);
            Remove(u);
            Become(*this, t, "I-PADV-blisko");
            Set(r, ID_CASE, ID_F_GEN | kLock);
        }
    }
    // P14: after + a clause -> po tym jak.
    if (CParseTree* p = Preposition(n, "I-EPREP_after"); p && FindChildOfCategory(n, ID_SNT))
        SetLiteralWord(p, "po tym jak", ID_ADV0, ID_MOD);
    // P15: at a meeting -> na with the locative.
    if (CParseTree* p = Preposition(n, "I-EPREP_at")) {
        if (CParseTree* t = Desc(n, ID_NOUN, ID_PRED, "I-ENOUN0_meeting")) {
            Become(*this, p, "I-PPREP-na");
            SetAttributeOnPhrase(t, ID_CASE, ID_F_LOC);
        }
    }
    // P16: for + a period noun -> przez with the accusative.
    if (CParseTree* p = Preposition(n, "I-EPREP_for")) {
        CParseTree* u = FindHeadLeaf(object());
        if (IsAny(u, {"I-ENOUN0_year", "I-ENOUN0_month", "I-ENOUN0_week", "I-ENOUN0_day", "I-ENOUN0_time",
                      "I-ENOUN0_hour"})) {
            Become(*this, p, "I-PPREP-przez");
            SetAttributeOnPhrase(u, ID_CASE, ID_F_ACC | kLock);
        }
    }
    // P17: at + a number -> o + the ordinal in the locative feminine.
    if (CParseTree* p = Preposition(n, "I-EPREP_at")) {
        CParseTree* t = FindChildOfCategory(n, ID_NP);
        if (CParseTree* c = FindChildOfCategory(t, ID_CARD_NUM)) {
            Become(*this, p, "I-PPREP-o");
            CParseTree* parent = c->GetParent();
            CParseTree* result = TransferNode(c);
            if (result && result != c && parent && parent->GetChildIndex(c) >= 0)
                parent->ReplaceChild(c, result, false);
            if (result)
                DeriveOrdinalNumeral(result);
            Set(t, ID_CASE, ID_F_LOC | kLock);
            Set(t, ID_GENDER, ID_F_FEM);
            Set(t, ID_NUMBER, ID_F_SING);
        }
    }
    // P18: on + a weekday -> w with the accusative.
    if (CParseTree* p = Preposition(n, "I-EPREP_on")) {
        for (const char* day : {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday", "I-EPN_Friday",
                                "I-EPN_Saturday", "I-EPN_Sunday"}) {
            if (CParseTree* u = Desc(n, ID_PN, ID_PRED, day)) {
                Become(*this, p, "I-PPREP-w");
                Set(u, ID_CASE, ID_F_ACC | kLock);
                break;
            }
        }
    }
    // P19: of + a noun phrase: the phrase becomes a genitive noun phrase.
    if (CParseTree* p = Preposition(n, "I-EPREP_of")) {
        if (CParseTree* t = FindChildOfCategory(n, ID_NP)) {
            Remove(p);
            Set(t, ID_CASE, ID_F_GEN | kLock);
            n->SetCategory(ID_NP);
            CopyMorphForms(t, n);
        }
    }
    // P20: the preposition table.
    if (CParseTree* a = FindChild(n, ID_PREP, ID_PRED)) {
        CParseTree* t = FindChildOfCategory(n, ID_NP);
        if (t && n->GetChildIndex(t) == n->GetChildIndex(a) + 1) {
            static const PrepositionRow kRows[] = {
                {"I-EPREP_against", "I-PPREP-przeciw", ID_F_DAT},
                {"I-EPREP_after", "I-PPREP-po", ID_F_LOC},
                {"I-EPREP_around", CP1250("I-PPREP-dookoła"), ID_F_GEN},
                {"I-EPREP_since", CP1250("I-PADVP-odkąd"), ID_F_NOM},
                {"I-EPREP_in", "I-PPREP-w", ID_F_LOC},
            };
            const int original = a->GetLexemeId();
            for (const PrepositionRow& row : kRows) {
                const int caseValue = t->GetMorphValue(ID_CASE) ? t->GetMorphValue(ID_CASE) : ID_F_NOM;
                const int english = Lex(row.english);
                if (english == kCategoryError || original != english || caseValue != ID_F_NOM)
                    continue;
                if (CParseTree* result = Become(*this, a, row.polish))
                    a = result;
                Set(t, ID_CASE, row.caseSet);
            }
        }
    }
    return TransferChildren(n);
}

}  // namespace Edition31
