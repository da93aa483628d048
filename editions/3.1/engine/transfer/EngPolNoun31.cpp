// The 3.1 English-to-Polish rules of a noun phrase: readings of names and
// numerals, titles, "time", "one", partitives with "of", dashes, noun
// chains, and the verbal-noun forms of gerund phrases.
#include "EngPolTransfer31.h"

#include "EngPolRuleKit31.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <vector>

namespace Edition31 {

using namespace RuleKit;

namespace {

// Rewrites a noun phrase for Polish and then transfers its children. TransferNounPhrase first
// corrects readings, then reshapes phrases with "one", "of" and dashes. A phrase of just a head
// and a noun modifier returns at N19, so the N20 rules see only other shapes. Chains of nouns take
// a separate path: TransferNounChainLevels first tries to turn the modifiers into adjectives and,
// if the chain does not qualify, uses the general method. The rules share one tree, so their order
// matters.
constexpr int kEnglishCategory = 0x20100000;
// These three are values for ID_VB_FORM, set by N20g, N20d and N20h in turn.
constexpr int kVerbalNoun = 23;
constexpr int kActiveParticiple = 33;
constexpr int kContemporaryAdverbial = 42;

bool IsTitle(CParseTree* leaf) {
    // Only words without a lexeme are compared, with exact case and full stop. "Miss" has a
    // lexeme, so N4 tests it separately.
    if (leaf == nullptr || leaf->GetLexemeId() != 0)
        return false;
    const CString text = leaf->GetText();
    return text == "Mr." || text == "Ms." || text == "Ms" || text == "Mrs." || text == "Mrs";
}

bool Before(CParseTree* parent, CParseTree* a, CParseTree* b) {
    // False if either node is missing, so callers can pass the results of a search unchecked.
    return parent && a && b && parent->GetChildIndex(a) < parent->GetChildIndex(b);
}

}  // namespace

CParseTree* CEngPolTransfer::TransferNounPhrase(CParseTree* n) {
    if (n == nullptr)
        return nullptr;
    // Looked up afresh at each use, because the rules in between change roles and so may change
    // which child is the head.
    auto pred = [n] { return FindChild(n, ID_NP, ID_PRED); };
    // N1: a numeral modifier.
    if (CParseTree* m = FindChild(n, ID_NP, ID_MOD); m && pred()) {
        CParseTree* head = FindHeadLeaf(m);
        if (CSyntForm* numeral = FindReadingOfCategory(head, ID_NUM))
            head->SetSyntForm(numeral);
    }
    // N2: "mine" standing alone is a pronoun.
    if (CParseTree* head = FindHeadLeaf(n); n->GetParent() && Is(head, "I-ENOUN0_mine") &&
                                            !((n->HasSyntRole(ID_MOD) || n->HasSyntRole(ID_PRED)) &&
                                              IsA(n->GetParent(), ID_NP)))
        SelectReadingOfCategory(head, ID_PRON);
    // N3: a language name in a singular clause is an adjective.
    for (const char* name : {"I-EPN_English", "I-EPN_Dutch", "I-EPN_French", "I-EPN_Irish"}) {
        if (CParseTree* e = Desc(n, ID_PN, ID_PRED, name)) {
            CParseTree* clause = FindAncestorOfCategory(n, ID_SNT);
            // The number can hold both values at once; a clause that may be plural does not count
            // as singular.
            if (Has(clause, ID_NUMBER, ID_F_SING) && !Has(clause, ID_NUMBER, ID_F_PLURAL))
                SelectReadingOfCategory(e, ID_ADJ);
            // The first name found ends the search, even if the clause test failed.
            break;
        }
    }
    // N4, N5: a name after a title stays as written.
    if (CParseTree* m = FindChild(n, ID_NP, ID_MOD); m && Before(n, m, pred())) {
        CParseTree* title = FindHeadLeaf(m);
        CParseTree* name = FindHeadLeaf(pred());
        if ((Is(title, "I-EPN_Miss") || IsTitle(title)) && StartsWithCapital(name))
            name->SetLexemeId(0);
    }
    // N6: "time" after a numeral or determiner -> raz.
    {
        CParseTree* d = FindChildOfCategory(n, ID_NUM);
        // A numeral is preferred to a determiner, as in "three times". "all" is excluded, so "all
        // the time" is not turned into "raz".
        if (!d)
            d = FindChildOfCategory(n, ID_DET0);
        CParseTree* t = Desc(n, ID_NOUN0, ID_PRED, "I-ENOUN0_time");
        if (d && !Is(d, "I-EDET0_all") && t)
            Become(*this, t, "I-PN-raz");
    }
    // N7: "that" before an adjective is an adverb.
    if (CParseTree* d = Child(n, ID_DET0, ID_DETERM, "I-EDET0_that"); d && IsA(FindHeadLeaf(n), ID_ADJ))
        SelectReadingOfCategory(d, ID_ADV);
    // N8: "present" with a modifier -> prezent.
    if (CParseTree* h = FindHeadLeaf(pred()); Is(h, "I-ENOUN0_present")) {
        CParseTree* det = FindChildOfCategory(n, ID_DET);
        // A determiner other than "the" is enough, so "my present" becomes "prezent" while "the
        // present" alone does not.
        if (FindChild(n, ID_NP, ID_MOD) || FindChildOfCategory(n, ID_ADJ) || (det && !Is(det, "I-EDEF-ART_the")))
            Become(*this, h, "I-PN-prezent");
    }
    // N9: "one" after a modifier: the modifier heads the phrase.
    if (CParseTree* j = ChildExact(n, ID_PRON0, ID_PRED, "I-EPRON0_one")) {
        // The head leaf is fetched before "one" is removed, since its agreement is still copied to
        // the new head below.
        CParseTree* one = FindHeadLeaf(n);
        Remove(j);
        CParseTree* l = n->GetParent();
        CParseTree* m = FindChildWithRole(n, ID_MOD);
        // If the phrase has no modifier of its own, one in the parent phrase is used.
        if (!m && l)
            m = FindChildWithRole(l, ID_MOD);
        if (m) {
            CopyAgreement(m, one);
            m->SetSyntRole(ID_PRED);
        }
        if (CParseTree* g = l ? FindGoverningHead(n) : nullptr)
            LinkAdjustPair(l, g);
    }
    // N10: determiner + "one": the determiner heads the phrase.
    if (CParseTree* d = FindChildOfCategory(n, ID_DET); d && !IsA(d, ID_ART)) {
        CParseTree* p = pred();
        CParseTree* o = FindChildWithRole(p, ID_PRED);
        // "one" must be the only live child of the head phrase, so that nothing is left without a
        // head when the determiner takes over.
        if (p && o && o->IsLeaf() && Is(o, "I-ECARD-NUM_one") && CountLiveChildren(p) == 1) {
            Remove(o);
            d->SetSyntRole(ID_PRED);
        }
    }
    // N11: "no one" -> nikt, negated.
    if (CParseTree* l = Child(n, ID_DET0, ID_DETERM, "I-EDET0_no")) {
        CParseTree* p = pred();
        CParseTree* o = FindHeadLeaf(p);
        if (Is(o, "I-EPRON0_one") && CountLiveChildren(p) == 1) {
            Remove(l);
            Become(*this, o, "I-PPRON-nikt");
            // "nikt" takes the place of both words, so the negation that "no" carried has to be
            // recorded on the phrase.
            Set(n, ID_NEG, ID_F_NEG_Y);
        }
    }
    // N12: "some of" -> trochę, genitive plural.
    if (CParseTree* m = FindChild(n, ID_DP, ID_DETERM)) {
        CParseTree* v = Child(m, ID_DET0, ID_MOD, "I-EDET0_some");
        CParseTree* a = Desc(m, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* b = FindChildOfCategory(n, ID_NP);
        if (v && a && b) {
            // Two words become one: "some" goes and the leaf of "of" turns into "trochę", which
            // governs the genitive set below.
            Remove(v);
            Become(*this, a, CP1250("I-PADV-trochę"));
            Set(b, ID_CASE, ID_F_GEN | kLock);
            Set(b, ID_NUMBER, ID_F_PLURAL | kLock);
        }
    }
    // N13: "each of" -> każdy z.
    if (CParseTree* u = FindChild(n, ID_DP, ID_DETERM)) {
        CParseTree* v = Child(u, ID_DET0, ID_MOD, "I-EDET0_each");
        CParseTree* c = Desc(u, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* d = FindChildOfCategory(n, ID_NP);
        if (v && c && d) {
            if (CParseTree* r = Become(*this, v, CP1250("I-PDETP-każdy")))
                Set(r, ID_PERSON, ID_F_THIRD_P);
            // The determiner phrase becomes the head, and the noun goes into a new prepositional
            // phrase. "each of the books" thus gives "każdy" followed by "z" and the books in the
            // genitive plural.
            u->SetSyntRole(ID_PRED);
            CParseTree* w = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
            n->InsertChild(w, n->GetChildIndex(d));
            // Become may return another node, and the move below must take the one that is now in
            // the tree.
            if (CParseTree* r = Become(*this, c, "I-PPREP-z"))
                c = r;
            // Both moves append, so "z" has to go in first to stand before its noun.
            MoveSubtree(c, w, -1);
            MoveSubtree(d, w, -1);
            Set(d, ID_CASE, ID_F_GEN | kLock);
            Set(d, ID_NUMBER, ID_F_PLURAL | kLock);
        }
    }
    // N14: "one of" -> jeden z.
    if (CParseTree* a = Desc(pred(), ID_PRON0, ID_PRED, "I-EPRON0_one")) {
        CParseTree* p = pred();
        CParseTree* v = FindChildOfCategory(n, ID_PP);
        CParseTree* c = Child(v, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* d = FindChildOfCategory(v, ID_NP);
        // Here "of" already shares a prepositional phrase with its noun, so nothing has to be
        // built or moved as in N13.
        if (c && d) {
            Become(*this, a, "I-PDETP-jeden");
            Set(p, ID_NUMBER, ID_F_SING | kLock);
            LinkAdjustPair(p, d);
            Become(*this, c, "I-PPREP-z");
            Set(d, ID_CASE, ID_F_GEN | kLock);
        }
    }
    // N15: determiner + "of" + noun phrase.
    if (CParseTree* v = FindChild(n, ID_DP, ID_DETERM)) {
        CParseTree* a = FindChildOfCategory(v, ID_DET);
        CParseTree* c = Child(v, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* p = pred();
        if (a && c && p) {
            // The head changes hands: the determiner phrase takes the predicate role and the old
            // head becomes a genitive modifier after "z".
            v->SetSyntRole(ID_PRED);
            a->SetSyntRole(ID_PRED);
            p->SetSyntRole(ID_MOD);
            if (CParseTree* r = Become(*this, c, "I-PPREP-z"))
                r->SetSyntRole(ID_MOD);
            Set(p, ID_CASE, ID_F_GEN | kLock);
            CParseTree* parent = p->GetParent();
            // The noun is transferred early because the determiner needs the gender of the Polish
            // noun, which may differ from what the English node holds. The index test covers a
            // node that has left its parent during the transfer.
            CParseTree* transferred = TransferNode(p);
            if (transferred && transferred != p && parent && parent->GetChildIndex(p) >= 0)
                parent->ReplaceChild(p, transferred, false);
            if (transferred)
                CopyAttribute(v, FindHeadLeaf(transferred), ID_GENDER);
        }
    }
    // N16: "most" + plural -> większość.
    if (CParseTree* o = Child(n, ID_DET0, ID_DETERM, "I-EDET0_most"); o && Has(pred(), ID_NUMBER, ID_F_PLURAL)) {
        Become(*this, o, CP1250("I-PN-większość"));
        Set(pred(), ID_CASE, ID_F_GEN | kLock);
    }
    // N17: adjective-dash-noun: the dash dropped.
    {
        CParseTree* a = FindChild(n, ID_ADJ, ID_MOD);
        CParseTree* w = FindChild(n, ID_BAL_DELIM, ID_DUMMY);
        CParseTree* b = FindChild(n, ID_NOUN, ID_PRED);
        // The order must be adjective, dash, noun; a dash elsewhere stays.
        if (a && w && b && w->GetLexemeId() == ID_DASH && Before(n, a, w) && Before(n, w, b))
            Remove(w);
    }
    // N18: noun-dash-noun: the modifier as an adjective after the head.
    {
        CParseTree* q = FindChild(n, ID_NOUN, ID_MOD);
        CParseTree* w = FindChild(n, ID_NOUN, ID_PRED);
        CParseTree* dash = FindChildOfCategory(n, ID_BAL_DELIM);
        if (q && w && dash && dash->GetLexemeId() == ID_DASH) {
            SelectReadingOfCategory(FindHeadLeaf(q), ID_ADJ);
            Remove(dash);
            // A modifier already behind the head is not moved.
            if (Before(n, q, w))
                MoveSubtree(q, n, n->GetChildIndex(w) + 1);
        }
    }
    // N19: a two-part noun chain.
    CParseTree* p = pred();
    CParseTree* m = FindChild(n, ID_NP, ID_MOD);
    if (CountLiveChildren(n) == 2 && p && m) {
        CParseTree* first = nullptr;
        CParseTree* second = nullptr;
        CParseTree* third = nullptr;
        // The split fills the three parts, which the reordering then takes over; its result is
        // returned with no further rule applied.
        if (SplitNounChainByCapitalization(n, first, second, third))
            return ReorderNounChainByCapitalization(n, first, second, third);
        CParseTree* r = FindDescendantOfCategory(m, ID_REFL_PRON);
        if (m->GetLeafCount() == 1 && r) {
            if (CParseTree* same = Become(*this, r, "I-PADJ-sam")) {
                LinkAdjustPair(same, p);
                // The new word comes from inside the modifier, so it is moved out in front of the
                // head before the modifier is removed.
                MoveSubtree(same, n, n->GetChildIndex(p));
            }
            Remove(m);
        }
        return TransferChildren(n);
    }
    // N20a: a possessive determiner phrase before the head.
    if (CParseTree* w = FindChild(n, ID_DP, ID_DETERM)) {
        CParseTree* b = FindChildOfCategory(w, kEnglishCategory);
        CParseTree* a = FindChild(w, ID_NP, ID_MOD);
        // All three parts are needed: the owner, the kEnglishCategory child that marks it, and a
        // head. The owner then stands first, in the genitive and as determiner.
        if (b && a && p) {
            a->SetSyntRole(ID_DETERM);
            Remove(b);
            Set(a, ID_CASE, ID_F_GEN | kLock);
            DissolveNode(w);
            MoveSubtree(a, n, 0);
        }
    }
    // N20b: a possessive head: the genitive (w -> u).
    if (CParseTree* a = FindChild(n, ID_DP, ID_PRED)) {
        CParseTree* c = FindChildOfCategory(a, kEnglishCategory);
        CParseTree* b = FindChildWithRole(a, 20);
        if (c && b) {
            Remove(c);
            DissolveNode(a);
            DissolveNode(b);
            Set(n, ID_CASE, ID_F_GEN | kLock);
            // The preposition around the phrase is sought by its Polish lexeme, so it must have
            // been transferred already. "at John's" then gets "u" in place of "w".
            if (CParseTree* d = FindAncestorOfCategory(n, ID_PP))
                if (CParseTree* w = Desc(d, ID_PREP, ID_PRED, "I-PPREP-w"))
                    w->SetLexemeId(Lex("I-PPREP-u"));
        }
    }
    // N20c: a to-infinitive modifier -> by.
    if (CParseTree* b = FindChild(n, ID_SNT, ID_MOD); b && CountLiveChildren(b) == 1) {
        CParseTree* c = FindChild(b, ID_VP, ID_PRED);
        CParseTree* d = GetLeftmostDescendant(c);
        if (Has(c, ID_VB_FORM, kToInfForm) && Is(d, "I-EMODAL_to")) {
            Become(*this, d, "I-PCONJ-by");
            Set(b, ID_VB_FORM, ID_F_INF_FORM | kLock);
            // The clause value above is locked, but an aspect already locked on the verb phrase is
            // kept.
            SetIfUnlocked(c, ID_PERFECT, ID_F_PERFECT_Y);
        }
    }
    // N20d: a gerund modifier -> an active participle.
    if (CParseTree* c = FindChild(n, ID_SNT, ID_MOD); c && CountLiveChildren(c) == 1) {
        CParseTree* d = FindChild(c, ID_VP, ID_PRED);
        if (Has(d, ID_VB_FORM, kGerForm)) {
            // The clause is now treated as an adjective phrase, so its participle can describe the
            // noun.
            c->SetCategory(ID_ADJP);
            SetIfUnlocked(d, ID_PERFECT, ID_F_PERFECT_N);
            SetIfUnlocked(d, ID_VB_FORM, kActiveParticiple);
        }
    }
    // N20e: a determiner agrees with the antecedent of the head.
    if (CParseTree* s = FindChildOfCategory(n, ID_DET); s && p && p->GetRefTarget())
        LinkAdjustPair(s, p->GetRefTarget());
    // N20f: "as" + noun phrase -> jako in the head's case.
    if (CParseTree* d = FindChild(n, ID_PP, ID_MOD); d && p) {
        CParseTree* v = Child(d, ID_PREP, ID_PRED, "I-EPREP_as");
        CParseTree* w = FindChildOfCategory(d, ID_NP);
        if (v && w) {
            Become(*this, v, "I-PPREP-jako");
            CopyAttribute(w, p, ID_CASE);
        }
    }
    // N20g, N20h: a gerund phrase as a verbal noun or an adverbial participle.
    {
        CParseTree* v = FindChild(n, ID_VP, ID_PRED);
        CParseTree* head = FindHeadLeaf(n);
        // The head must be a verb directly inside a verb phrase, which leaves out a gerund read as
        // a noun.
        const bool gerundHead = v && IsA(head, ID_VERB) && IsA(head->GetParent(), ID_VP);
        if (gerundHead && n->GetSyntRole() != ID_PRED) {
            SetIfUnlocked(v, ID_PERFECT, ID_F_PERFECT_N);
            SetIfUnlocked(v, ID_VB_FORM, kVerbalNoun);
        }
        // Both blocks can apply, and the later value wins unless the form is locked. A subject, as
        // in "Reading helps", keeps 23; a modifier of the clause, as in "Smiling, he left", gets
        // 23 and then 42.
        if (gerundHead && IsA(n->GetParent(), ID_SNT) && n->GetSyntRole() != ID_SUBJ) {
            SetIfUnlocked(v, ID_PERFECT, ID_F_PERFECT_N);
            SetIfUnlocked(v, ID_VB_FORM, kContemporaryAdverbial);
        }
    }
    return TransferChildren(n);
}

namespace {

CParseTree* NpModChild(CParseTree* node) { return ParseTreeTools::FindChild(node, ID_NP, ID_MOD); }
CParseTree* PredChild(CParseTree* node) { return node ? ParseTreeTools::FindChildWithRole(node, ID_PRED) : nullptr; }
bool HasAdjectiveReading(CParseTree* node) {
    return node && ParseTreeTools::FindReadingOfCategory(node, ID_ADJ) != nullptr;
}

}  // namespace

bool CEngPolTransfer::TransferAdjectivalChain(CParseTree* b) {
    using PT = RuleKit::PT;
    if (!b)
        return false;
    // A determiner is left outside the chain: the walk then starts at the head below it. If there
    // is none, the walk ends at once and the result is false.
    CParseTree* start = PT::FindChildWithRole(b, ID_DETERM) ? PredChild(b) : b;
    // The walk: two live children at every level, and below the first an
    // inner head with an adjective reading.
    CParseTree* stop = nullptr;
    for (CParseTree* k = start; k;) {
        if (PT::CountLiveChildren(k) != 2 || (k != start && !HasAdjectiveReading(PredChild(PredChild(k))))) {
            stop = k;
            break;
        }
        CParseTree* next = NpModChild(k);
        if (!next) {
            stop = k;
            break;
        }
        k = next;
    }
    // Nothing has been changed up to here. The caller relies on that, since after false it runs
    // the general method on the same tree.
    if (!stop || !HasAdjectiveReading(PredChild(stop)))
        return false;
    // The levels are listed before any change, because moving and dissolving nodes breaks the
    // links the walk follows.
    std::vector<CParseTree*> levels;
    for (CParseTree* k = start; k; k = NpModChild(k))
        levels.push_back(k);
    for (CParseTree* k : levels) {
        // With two live children the word sits one phrase deeper, in the head; a last level with
        // one child holds it directly.
        CParseTree* inner = PT::CountLiveChildren(k) == 2 ? PredChild(k) : k;
        CParseTree* t = PredChild(inner);
        if (!t)
            continue;
        // The top level holds the real noun, which is transferred but keeps its category.
        if (k == start) {
            CParseTree* parent = t->GetParent();
            CParseTree* result = TransferNode(t);
            if (result && result != t && parent)
                parent->ReplaceChild(t, result, false);
            continue;
        }
        CParseTree* parentOfK = k->GetParent();
        // The phrase becomes adjectival before the word is transferred, so that the transfer
        // already sees it as an adjective.
        if (CParseTree* phrase = t->GetParent())
            phrase->SetCategory(ID_ADJP);
        PT::SelectReadingOfCategory(t, ID_ADJ);
        CParseTree* result = TransferNode(t);
        CParseTree* phrase = result ? result->GetParent() : nullptr;
        // The adjective is appended to the head phrase of the level above, so it comes after the
        // noun.
        CParseTree* target = PredChild(parentOfK);
        if (phrase && target && phrase != target)
            PT::MoveSubtree(phrase, target, -1);
        // Dissolving a level hands the next one to its parent. With noun N and modifiers B and C,
        // C then finds N's phrase as its target too, which gives N, B, C.
        if (NpModChild(k))
            PT::DissolveNode(k);
    }
    return true;
}

void CEngPolTransfer::TransferNounChainLevels(CParseTree* b) {
    // The adjectival reading has priority; the general method runs only if the tree was left
    // untouched.
    if (!TransferAdjectivalChain(b))
        ::CEngPolTransfer::TransferNounChainLevels(b);
}

}  // namespace Edition31
