// Edition 3.1 Polish noun-phrase rules.
#include "PolSyntGenerator31.h"

#include "GenRuleSupport.h"

namespace Edition31 {

using namespace genrules;

namespace {

// Rewrites one Polish noun phrase in place by running numbered rules over its direct children and
// the clauses beneath them, then hands the children on to TransformChildren. The rules share no
// state but the tree: each reads the roles, cases, lexemes and child order that earlier ones left,
// so their sequence matters. Early rules settle which words count as determiners or modifiers,
// middle ones fix cases, word order and relative pronouns, and the last ones spread agreement from
// the head. The helpers in the unnamed namespace hold the longer rules and the word tests.
bool IsQuantityWord(CParseTree* node)
{
    return HasAnyIdent(node, {"I-PNUMP-wielu", "I-PNUMP-kilku", "I-PNUMP-parę", "I-PADV-dużo", "I-PADV-mało",
                              "I-PADV-trochę"});
}

// Looks through the descendants rather than at the head alone, so a title inside a longer phrase
// counts too. Rule 7 uses a match to withhold the genitive, rule 21 to recognise a title.
bool HasTitleNoun(CParseTree* node)
{
    for (const char* ident : {"I-PN-Pan", "I-PN-Pani", "I-PN-panna"})
        if (PT::FindDescendantWithLexeme(node, ID_NOUN0, ID_PRED, Lexeme(ident)))
            return true;
    return false;
}

// The role of the node is one of the subject and the object.
bool IsSubjectOrObject(CParseTree* node)
{
    const int role = node->GetSyntRole();
    return role == ID_SUBJ || role == ID_OBJ;
}

// A comma node inserted before `at` in `parent`.
void InsertCommaNodeBefore(CParseTree* parent, CParseTree* at)
{
    // Category ID_SEP_DELIM with role ID_DUMMY is the pair by which rule 6 finds a comma between
    // siblings.
    CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_DUMMY, nullptr);
    comma->SetText(",");
    InsertBefore(parent, comma, at);
}

// "dwa", "trzy", "cztery" as determiners of a head phrase become modifiers.
void SmallNumeralsAsModifiers(CParseTree* n)
{
    // target is the node whose role will change, numeral the leaf whose word is tested. They
    // differ when the determiner is a DP ending in a cardinal: the whole DP then becomes the
    // modifier.
    CParseTree* target = PT::FindChild(n, ID_DP, ID_DETERM);
    CParseTree* numeral = nullptr;
    if (target && IsA(PT::GetRightmostDescendant(target), ID_CARD_NUM)) {
        numeral = PT::GetRightmostDescendant(target);
    } else {
        // Overwriting target drops a DP that did not end in a cardinal, so that DP keeps its role.
        // If there is no bare numeral either, both pointers are null and nothing changes.
        target = PT::FindChild(n, ID_CARD_NUM, ID_DETERM);
        numeral = target;
    }
    // The head is an NP, or (as the parser builds "two sisters") the noun
    // itself: left a determiner, the numeral missed the noun's gender
    // ("dwaj siostry").
    if (numeral && HasAnyIdent(numeral, {"I-PNUM-dwa", "I-PNUM-trzy", "I-PNUM-cztery"}) &&
        (PT::FindChild(n, ID_NP, ID_PRED) || PT::FindChild(n, ID_NOUN, ID_PRED)))
        target->SetSyntRole(ID_MOD);
}

// Counting determiners put their noun into the genitive or share the phrase's case.
void CountingDeterminer(CPolSyntGenerator* generator, CParseTree* n)
{
    CParseTree* t = PT::FindChildWithRole(n, ID_DETERM);
    // Possessors, plain determiners, adjectives and ordinals do not govern the noun's case, so
    // they leave here. NP possessors get their genitive in rule 7, and rule 26 gives agreement to
    // the determiner kinds refused here.
    if (!t || t->IsCategoryA(ID_NP) || t->IsCategoryA(ID_DET0) || t->IsCategoryA(ID_ADJ) ||
        t->IsCategoryA(ID_ORD_NUM) || IsDeterminerHeadedDP(t))
        return;
    CParseTree* u = PT::FindChildOfCategory(n, ID_NP);
    if (!u)
        return;
    CParseTree* v = PT::FindHeadLeaf(t);
    if (!v)
        v = t;
    // In a plural phrase "dużo" turns into the numeral "wiele", but a grade other than regular or
    // unset keeps the adverb. The category changes with the word because the numeral rules in
    // TransformLeaf test for ID_NUM.
    if (HasIdent(v, "I-PADV-dużo") && n->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) {
        const int grade = v->GetMorphValue(ID_GRADE);
        if (grade == ID_F_GR_REG || grade == 0) {
            SetLexemeByIdent(v, "I-PNUMP-wiele");
            v->SetCategory(ID_NUM);
        }
    }
    // With the preposition "z" inside the determiner the cases stay as they are. The change to
    // "wiele" above has already been made by then.
    if (PT::FindDescendantWithLexeme(t, ID_PREP, ID_MOD, Lexeme("I-PPREP-z")))
        return;
    // The noun phrase is transformed ahead of the other children so that the gender copied below
    // is the one its own rules settled on. Its index is read first, because TransformNode may
    // return a different node that has to take the same place.
    const int index = n->GetChildIndex(u);
    CParseTree* w = generator->TransformNode(u);
    if (!w)
        return;
    if (w != u && index >= 0)
        n->ReplaceChildAt(index, w, false);
    // The destination comes first: the numeral takes the noun's gender.
    PT::CopyAttribute(v, w, ID_GENDER);
    // Example: a nominative phrase with "pięć" puts its noun in the genitive, "pięć kobiet", and
    // leaves the numeral's case alone. A dative phrase gives both parts its own case, "pięciu
    // kobietom". A case of 0 means unset, and neither part is touched.
    const int phraseCase = n->GetMorphValue(ID_CASE);
    if (phraseCase == ID_F_NOM || phraseCase == ID_F_GEN || phraseCase == ID_F_ACC || phraseCase == ID_F_VOC) {
        PT::SetAttributeDown(w, ID_CASE, Locked(ID_F_GEN));
    } else if (phraseCase != 0) {
        PT::SetAttributeDown(t, ID_CASE, Locked(phraseCase));
        PT::SetAttributeDown(w, ID_CASE, Locked(phraseCase));
    }
}

// "ktoś"/"kto" or "coś"/"co" with a relative "który": the relative becomes "kto" or "co".
void IndefiniteWithRelative(CParseTree* n, const char* indefinite, const char* plain, int gender)
{
    // The indefinite form is tried first and the plain one is the fallback. Either way the head
    // ends up indefinite, so "kto, który" and "ktoś, który" both become "ktoś, kto".
    CParseTree* pronoun = PT::FindDescendantWithLexeme(n, ID_PRON0, ID_PRED, Lexeme(indefinite));
    if (!pronoun)
        pronoun = PT::FindDescendantWithLexeme(n, ID_PRON0, ID_PRED, Lexeme(plain));
    CParseTree* relative = PT::FindChildOfCategory(n, ID_SNT);
    CParseTree* ktory = relative ? FindRelativeKtory(relative) : nullptr;
    if (!pronoun || !ktory)
        return;
    CParseTree* head = PT::FindHeadLeaf(pronoun);
    if (HasIdent(head, plain))
        SetLexemeByIdent(head, indefinite);
    PT::SetAttributeDown(n, ID_GENDER, gender);
    PT::SetAttributeDown(ktory, ID_CASE, ID_F_NOM);
    // Word and category change together, since NeedsZeBeforeObjectClause looks for "kto" and "co"
    // under ID_PRON0.
    SetLexemeByIdent(ktory, plain);
    ktory->SetCategory(ID_PRON0);
}

// An object's indicative clause gets "że" in front of it.
bool NeedsZeBeforeObjectClause(CParseTree* n, CParseTree* e)
{
    // A null clause is accepted, because rule 13 passes on its lookup result unchecked.
    if (n->GetSyntRole() != ID_OBJ || !e || !PT::FindAncestorOfCategory(n, ID_SNT))
        return false;
    if (FindDescendantWithLexemeAnyRole(e, Name("CONJ-POD"), Lexeme("I-PCONJ-że")))
        return false;
    CParseTree* first = PT::FindFirstLeaf(e);
    if (!first || HasIdent(first, "I-PDETP-który"))
        return false;
    // A relative or question word already links the clause to the phrase, so "że" would be a
    // second connector.
    if (PT::FindDescendantWithLexeme(e, ID_DET0, ID_PRED, Lexeme("I-PDETP-który")) ||
        PT::FindDescendantWithLexeme(e, ID_PRON0, ID_PRED, Lexeme("I-PPRON-kto")) ||
        PT::FindDescendantWithLexeme(e, ID_PRON0, ID_PRED, Lexeme("I-PPRON-co")))
        return false;
    if (e->GetMorphValue(ID_MODE) != ID_F_IND || PT::FindChildWithRole(e, ID_COMPL))
        return false;
    return first->GetMorphValue(ID_WH) != ID_F_WH_Y;
}

// A one-child phrase of a weekday becomes "w" + the day in the accusative.
void WeekdayWithW(CParseTree* n)
{
    // n must stay the node its parent holds, so it becomes the PP itself while k takes over its
    // old lexeme, category, role, forms and children. k has to be created before n changes
    // category, and the children moved before k is inserted, or k would be among the nodes moved
    // into itself.
    CParseTree* k = CreateTreeNode(n->GetLexemeId(), n->GetCategory(), n->GetSyntRole(), nullptr);
    // The source comes first here, the reverse of CopyAttribute.
    PT::CopyMorphForms(n, k);
    PT::MoveChildren(n, k, 0);
    n->SetCategory(ID_PP);
    n->InsertChild(k);
    PT::SetAttributeDown(k, ID_CASE, Locked(ID_F_ACC));
    CParseTree* preposition = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
    n->InsertChild(preposition, 0);
    const int preferred = Name("I-PPREP-w");
    PT::ReplaceLexeme(preposition, false, "w", IsResolved(preferred) ? preferred : 0);
}

const char* const kWeekdays[] = {"I-PN-poniedziałek", "I-PN-wtorek", "I-PN-środa",   "I-PN-czwartek",
                                 "I-PN-piątek",       "I-PN-sobota", "I-PN-niedziela"};
const char* const kTimeNouns[] = {"I-PN-tydzień", "I-PN-miesiąc", "I-PN-dzień",   "I-PN-rok",   "I-PN-ranek",
                                  "I-PN-noc",     "I-PN-wieczór", "I-PN-popołudnie", "I-PN-wiosna", "I-PN-lato",
                                  "I-PN-jesień",  "I-PN-zima"};

bool IsWeekday(CParseTree* node)
{
    for (const char* ident : kWeekdays)
        if (HasIdent(node, ident))
            return true;
    return false;
}

// Weekdays count as time nouns too, so rule 22 covers both lists while rule 23 tests weekdays
// alone.
bool IsTimeNoun(CParseTree* node)
{
    for (const char* ident : kTimeNouns)
        if (HasIdent(node, ident))
            return true;
    return IsWeekday(node);
}

// The head noun (or DP) with role PRED.
CParseTree* FindNounHead(CParseTree* n)
{
    CParseTree* head = PT::FindChild(n, ID_NOUN, ID_PRED);
    return head ? head : PT::FindChild(n, ID_DP, ID_PRED);
}

} // namespace

// Returns the node it was given, even when rule 23 has turned it into a prepositional phrase; null
// gives null.
CParseTree* CPolSyntGenerator::TransformNounPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const n = node;

    // 1. Numerals two to four as modifiers.
    SmallNumeralsAsModifiers(n);

    // 2. Quantity words as determiners.
    if (CParseTree* modifier = FindChildWithRole(n, ID_MOD)) {
        // The new role is what lets rule 4 find the word. CountingDeterminer still turns away
        // those of category ID_ADJ.
        if ((modifier->IsCategoryA(ID_ADJ) || modifier->IsCategoryA(ID_DET) || modifier->IsCategoryA(ID_ADV)) &&
            IsQuantityWord(FindHeadLeaf(modifier)))
            modifier->SetSyntRole(ID_DETERM);
    }

    // 3. Adjectives as modifiers.
    if (CParseTree* determiner = FindChildWithRole(n, ID_DETERM); determiner && determiner->IsCategoryA(ID_ADJ)) {
        // Quantity words are exempt, otherwise this rule would undo the promotion made by rule 2.
        CParseTree* head = FindHeadLeaf(determiner);
        if (head && !IsQuantityWord(head))
            determiner->SetSyntRole(ID_MOD);
    }

    // 4. Counting determiners.
    CountingDeterminer(this, n);

    // 5. "ktokolwiek" with a relative "który".
    if (FindDescendantWithLexeme(n, ID_PRON0, ID_PRED, Lexeme("I-PPRON-ktokolwiek"))) {
        CParseTree* relative = FindChildOfCategory(n, ID_SNT);
        if (CParseTree* ktory = relative ? FindRelativeKtory(relative) : nullptr) {
            SetAttributeDown(n, ID_GENDER, ID_F_NEUT);
            SetLexemeByIdent(ktory, "I-PPRON-kto");
            ktory->SetCategory(ID_PRON0);
        }
    }

    // 6. Apposition after a comma.
    if (CParseTree* head = FindChild(n, ID_NP, ID_PRED)) {
        // Order is part of the test: head, then comma, then the modifier NP, which takes the
        // head's case.
        CParseTree* comma = FindChildAfter(n, ID_SEP_DELIM, ID_DUMMY, head);
        if (CParseTree* apposition = comma ? FindChildAfter(n, ID_NP, ID_MOD, comma) : nullptr)
            CopyAttribute(apposition, head, ID_CASE);
    }

    // 7. Genitive of a possessor.
    if (CParseTree* head = FindChild(n, ID_NP, ID_PRED); head && FindHeadLeaf(head)) {
        CParseTree* possessor = FindChild(n, ID_NP, ID_DETERM);
        if (possessor && !HasTitleNoun(possessor) && CountLiveChildren(n) > 1)
            SetAttributeDown(possessor, ID_CASE, Locked(ID_F_GEN));
    }

    // 8. The possessor goes after the head.
    {
        // The head moves to the possessor's index: [possessor, head] becomes [head, possessor], as
        // in "dom ojca". A possessor with a numeral as its head leaf stays in front.
        CParseTree* possessor = FindChild(n, ID_NP, ID_DETERM);
        CParseTree* head = FindChild(n, ID_NP, ID_PRED);
        if (possessor && head && PrecedesSibling(possessor, head) && !FindHeadLeafOfCategory(possessor, ID_NUM))
            MoveSubtree(head, n, n->GetChildIndex(possessor));
    }

    // 9, 10. "ktoś"/"kto" and "coś"/"co" with a relative "który".
    IndefiniteWithRelative(n, "I-PPRON-ktoś", "I-PPRON-kto", ID_F_MASC);
    IndefiniteWithRelative(n, "I-PPRON-coś", "I-PPRON-co", ID_F_NEUT);

    // 11. Coordination of two masculine-personal nouns.
    {
        const int mos = Name("F-MOS");
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        CParseTree* b = FindChild(n, ID_NP, ID_COMPL);
        if (a && b && HasAttributeValue(a, ID_GENDER, mos) && HasAttributeValue(b, ID_GENDER, mos))
            SetAttributeIfUnlocked(n, ID_GENDER, Name("F-NMOS"));
    }

    // 12. Verbal noun head.
    if (CParseTree* head = FindHeadLeaf(n); head && head->IsCategoryA(ID_ODS_NOUN))
        CopyAgreementToPhrase(head, n);

    // 13. "że" before an object's clause.
    if (CParseTree* clause = FindChild(n, ID_SNT, ID_MOD); NeedsZeBeforeObjectClause(n, clause)) {
        CParseTree* ze = CreateTreeNode(0, Name("CONJ-POD"), ID_COMPL, nullptr);
        InsertBefore(n, ze, clause);
        ReplaceLexeme(ze, false, CP1250("że"), 0);
    }

    // 14. Negated verbal noun.
    if (CParseTree* first = FindChildOfCategory(n, ID_NP); first && first->GetMorphValue(ID_NEG) == ID_F_NEG_Y)
        if (CParseTree* verbalNoun = FindChild(n, ID_ODS_NOUN, ID_PRED))
            SetAttributeIfUnlocked(verbalNoun, ID_NEG, ID_F_NEG_Y);

    // 15. Determiner phrase first.
    if (CountLiveChildren(n) == 2) {
        // The two must be direct neighbours, determiner first. The DP then takes the determiner's
        // index, so [determiner, DP] becomes [DP, determiner].
        CParseTree* determiner = FindChildWithRole(n, ID_DETERM);
        CParseTree* phrase = FindChild(n, ID_DP, ID_PRED);
        if (determiner && phrase && GetLiveSibling(determiner, 1) == phrase)
            MoveSubtree(phrase, n, n->GetChildIndex(determiner));
    }

    // 16. Coordinated noun.
    if (CParseTree* head = FindChild(n, ID_NP, ID_PRED))
        if (CParseTree* member = FindChild(n, ID_NP, ID_COMPL))
            CopyAttribute(member, head, ID_CASE);

    // 17. "wszystek" with "życie" is "cały".
    {
        const int wszystek = Lexeme("I-PDETP-wszystek");
        CParseTree* g = FindDescendantWithLexeme(n, ID_DET0, ID_PRED, wszystek);
        if (!g)
            g = FindDescendantWithLexeme(n, ID_DET0, ID_DETERM, wszystek);
        if (g) {
            // The NP around the determiner is excluded, so "życie" is sought in a different child.
            // Once the word is "cały", rule 19 no longer matches this determiner.
            CParseTree* h = FindAncestorOfCategory(g, ID_NP);
            CParseTree* i = FindChildOfCategoryExcept(n, ID_NP, h);
            if (HasIdent(FindHeadLeaf(i), "I-PN-życie"))
                SetLexemeByIdent(g, "I-PADJ-cały");
        }
    }

    // 18. "cokolwiek" with a relative "który" inside the phrase.
    if (CParseTree* first = FindChildOfCategory(n, ID_NP);
        first && FindDescendantWithLexeme(first, ID_PRON0, ID_PRED, Lexeme("I-PPRON-cokolwiek"))) {
        CParseTree* relative = FindChildOfCategory(n, ID_SNT);
        CParseTree* ktory = relative ? FindRelativeKtory(relative) : nullptr;
        if (ktory && ktory->GetParent()) {
            SetAttributeDown(n, ID_GENDER, ID_F_NEUT);
            SetAttributeDown(first, ID_GENDER, ID_F_NEUT);
            // The comma goes directly before the pronoun under the pronoun's own parent, not under
            // n, which is why that parent is checked first.
            InsertCommaNodeBefore(ktory->GetParent(), ktory);
            SetLexemeByIdent(ktory, "I-PPRON-co");
            ktory->SetCategory(ID_PRON);
        }
    }

    // 19. "wszystek" with a relative "który": "wszystko, co".
    if (FindDescendantWithLexeme(n, ID_DET0, ID_PRED, Lexeme("I-PDETP-wszystek"))) {
        CParseTree* relative = FindChildOfCategory(n, ID_SNT);
        CParseTree* ktory = relative ? FindRelativeKtory(relative) : nullptr;
        if (ktory && ktory->GetParent()) {
            SetLexemeByIdent(ktory, "I-PPRON-co");
            ktory->SetText("");
            InsertCommaNodeBefore(ktory->GetParent(), ktory);
        }
    }

    // 20. Relative pronoun agreement.
    {
        CParseTree* i = FindChild(n, ID_NP, ID_PRED);
        if (!i)
            i = FindChild(n, ID_DP, ID_PRED);
        CParseTree* j = FindChildOfCategory(n, ID_SNT);
        CParseTree* k = FindChild(j, ID_DET, ID_DETERM);
        CParseTree* l = FindChild(k, ID_DET, ID_PRED);
        if (!l)
            l = FindChild(k, ID_DET, ID_DETERM);
        CParseTree* inner = FindChild(j, ID_SNT, ID_PRED);
        if (i && FindHeadLeaf(i) && l && inner) {
            const int index = n->GetChildIndex(i);
            // As in CountingDeterminer, the head is transformed early so that the relative copies
            // settled values, and its index is read beforehand in case another node comes back.
            CParseTree* transformed = TransformNode(i);
            if (transformed && transformed != i && index >= 0)
                n->ReplaceChildAt(index, transformed, false);
            if (transformed)
                i = transformed;
            // Case is left out because a relative takes its case from its role in its own clause,
            // as in "człowiek, którego widzę".
            for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER})
                CopyAttribute(l, i, key);
            CParseTree* m = FindChild(inner, ID_NOUN, ID_SUBJ);
            // The inner subject follows the head when it refers back to the relative determiner;
            // one that refers elsewhere keeps its own values.
            if (m && m->GetRefTarget() == k)
                for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER})
                    CopyAttribute(m, i, key);
        }
    }

    // 21. Titles: "pan", "pani", "panna" before a name.
    if (CParseTree* j = FindChild(n, ID_NP, ID_PRED); j && FindHeadLeaf(j)) {
        CParseTree* k = FindChild(n, ID_NP, ID_MOD);
        if (!k)
            k = FindChild(n, ID_NP, ID_OBJ);
        if (k && PrecedesSibling(k, j) && FindHeadLeaf(k) && HasTitleNoun(k) && CountLiveChildren(n) > 1) {
            // Values flow both ways: the title takes its case from the name, while the name and
            // the whole phrase take the title's gender. With "pani" before a name, both become
            // feminine.
            CopyAttribute(k, j, ID_CASE);
            CopyAttribute(j, k, ID_GENDER);
            CopyAttribute(n, k, ID_GENDER);
        }
    }

    // 22. Time expressions in the genitive.
    if (!IsSubjectOrObject(n) && CountLiveChildren(n) != 1 && !FindAncestorOfCategory(n, ID_PP)) {
        // Covers adverbial phrases such as "następnego dnia". The child count separates this rule
        // from rule 23, which handles a phrase with exactly one live child.
        CParseTree* head = FindHeadLeaf(n);
        if (head && head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL && IsTimeNoun(head))
            SetAttributeInSubtree(n, ID_CASE, ID_F_GEN);
    }

    // 23. A weekday alone gets "w".
    if (!IsSubjectOrObject(n) && CountLiveChildren(n) == 1 && !FindAncestorOfCategory(n, ID_PP)) {
        CParseTree* head = FindHeadLeaf(n);
        // The previous-leaf test prevents a doubled "w". After the change the inner phrase has a
        // PP above it, so it fails this rule's condition if it is transformed in turn.
        if (head && head != n && IsWeekday(head) && !HasIdent(GetPreviousLeafByIndex(head), "I-PPREP-w"))
            WeekdayWithW(n);
    }

    // 24. An adverb agrees with the noun head.
    if (CParseTree* adverb = FindChildOfCategory(n, ID_ADV))
        if (CParseTree* noun = FindChild(n, ID_NOUN, ID_PRED))
            CopyAgreement(adverb, noun);

    // 25. Adjectives agree with the head.
    if (CParseTree* head = FindNounHead(n)) {
        for (CParseTree* child : n->GetChildren()) {
            // Adjectives still in the determiner role are passed over, and the loop stops after
            // the first one that qualifies.
            if (child != head && IsA(child, ID_ADJ) && child->GetSyntRole() != ID_DETERM) {
                CopyAgreement(child, head);
                break;
            }
        }
    }

    // 26. Determiners agree with the head.
    if (CParseTree* head = FindNounHead(n)) {
        CParseTree* determiner = FindChildOfCategoryExcept(n, ID_DET, head);
        // Counting determiners are kept out, since rule 4 has already worked out their case and
        // gender relation to the noun.
        if (determiner && (determiner->GetSyntRole() != ID_DETERM || determiner->IsCategoryA(ID_NP) ||
                           determiner->IsCategoryA(ID_DET0) || IsDeterminerHeadedDP(determiner)))
            CopyAgreement(determiner, head);
    }

    // 27. A modifier phrase takes the head's case in a longer phrase.
    if (CountLiveChildren(n) > 2)
        if (CParseTree* head = FindChild(n, ID_NP, ID_PRED))
            if (CParseTree* modifier = FindChild(n, ID_NP, ID_MOD))
                CopyAttribute(modifier, head, ID_CASE);

    // The children come last so that they see the final roles, cases and order. Leaf rules depend
    // on this: TransformLeaf, for instance, picks the form of "on" from its gender.
    TransformChildren(n);
    return n;
}

} // namespace Edition31
