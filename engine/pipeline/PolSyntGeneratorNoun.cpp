// Polish noun-phrase and adjective-phrase rules: numerals and quantity words, attributes, apposition,
// coordination, relative pronouns, the genitive of time and modifier agreement.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "LiteralIdCache.h"

#include <initializer_list>
#include <string>
#include <string_view>

// "więcej", "mniej" and "ile" before a noun count it too ("więcej ludzi"); several
// lexemes share these spellings, so the name of the lexeme decides.
bool PolSyntIsNamedQuantityWord(CParseTree* node)
{
    if (!node || ParseTreeTools::IsRemoved(node) || !node->IsLeaf() || node->GetLexemeId() == 0)
        return false;
    // The phrase rules may have made the word a determiner phrase: the name alone decides.
    // The name from the cache of recent names, not built as a string: it is
    // read before the next name is asked for.
    const char* cached = CachedCategoryName(node->GetLexemeId());
    const std::string_view name = cached ? cached : "";
    // The words in code page 1250, converted once.
    static const std::string kWords[] = {CP1250("więcej"), CP1250("mniej"), CP1250("ile")};
    for (const std::string& spelt : kWords) {
        if (name.size() > spelt.size() + 1 && name.compare(name.size() - spelt.size(), spelt.size(), spelt) == 0 &&
            (name[name.size() - spelt.size() - 1] == '_' || name[name.size() - spelt.size() - 1] == '-')) {
            // "więcej niż trzy godziny": the number after niż counts the noun.
            CParseTree* next = ParseTreeTools::GetLiveSibling(node, 1);
            const std::string after = next && next->IsLeaf() ? GetCategoryName(next->GetLexemeId()).GetString() : "";
            static const std::string than = CP1250("niż");
            return after.size() < than.size() || after.compare(after.size() - than.size(), than.size(), than) != 0;
        }
    }
    return false;
}

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

// The lexeme id of a UTF-8 ident; 0 when the ident names no lexeme (it then matches nothing).
int LexemeOf(const char* utf8Ident)
{
    const int id = g_literalIds.GetUtf8(utf8Ident);
    return id == ID_UNAVAIL || id == ID_ERROR ? 0 : id;
}

// A Polish-module attribute or value name.
int NameOf(const char* name)
{
    return g_literalIds.Get(name);
}

// The word lists the rules below test nodes against.
CPolIdentSet g_shortQuantityWords{"I-PADV-dużo", "I-PNUMP-kilku", "I-PNUMP-paru", "I-PADV-trochę", "I-PADV-mało"};
CPolIdentSet g_manyWords{"I-PNUMP-wielu", "I-PNUMP-wiele", "I-PADV-wiele"};
CPolIdentSet g_bothThreeFour{"I-PNUM-oba", "I-PNUM-obydwa", "I-PNUM-trzy", "I-PNUM-cztery"};
CPolIdentSet g_oneToFour{"I-PNUM-jeden", "I-PNUM-dwa", "I-PNUM-trzy", "I-PNUM-cztery"};
CPolIdentSet g_titleNouns{"I-PN-Pan", "I-PN-Pani", "I-PN-panna"};
CPolIdentSet g_procent{"I-PN-procent"};
CPolIdentSet g_threeFour{"I-PNUM-trzy", "I-PNUM-cztery"};
CPolIdentSet g_procentTuzin{"I-PN-procent", "I-PN-tuzin"};
CPolIdentSet g_timeNouns{"I-PN-tydzień", "I-PN-miesiąc", "I-PN-dzień", "I-PN-rok", "I-PN-ranek",
                               "I-PN-noc", "I-PN-wieczór", "I-PN-popołudnie", "I-PN-wiosna", "I-PN-lato",
                               "I-PN-jesień", "I-PN-poniedziałek", "I-PN-wtorek", "I-PN-środa",
                               "I-PN-czwartek", "I-PN-piątek", "I-PN-sobota", "I-PN-niedziela", "I-PN-zima"};

// True when the node is live and its lexeme is one of the idents.
bool HasAnyLexeme(CParseTree* node, CPolIdentSet& idents)
{
    return node && !ParseTreeTools::IsRemoved(node) && idents.Contains(node->GetLexemeId());
}

// The node's text (its lemma, for a translated word) is the word.
bool WordStartIs(CParseTree* node, const char* word)
{
    return node && std::string(node->GetText().GetString()) == word;
}

// A number written out in words whose last word is tysiąc, milion or miliard
// in any form ("dwa tysiące", "pięć milionów").
bool EndsWithMultiplier(CParseTree* node)
{
    if (!node || !node->IsLeaf() || GetIdIndex(node->GetLexemeId()) != 0)
        return false;
    const std::string text = node->GetText().GetString();
    const size_t blank = text.rfind(' ');
    const std::string last = blank == std::string::npos ? text : text.substr(blank + 1);
    for (const char* stem : {CP1250("tysi"), "milion", "miliard"})
        if (last.rfind(stem, 0) == 0)
            return true;
    return false;
}

// A number written with a decimal point or comma ("2.5", "0,3").
bool IsFractionText(CParseTree* node)
{
    const std::string text = node ? node->GetText().GetString() : std::string();
    return text.find_first_of("0123456789") != std::string::npos && text.find_first_of(".,") != std::string::npos;
}

// Quantity words that govern the genitive (the short list).
bool IsShortQuantityWord(CParseTree* node)
{
    return HasAnyLexeme(node, g_shortQuantityWords);
}

// The short list plus "wielu".
bool IsQuantityWord(CParseTree* node)
{
    // "wiele" also as the adverb the dictionary gives for "many".
    return IsShortQuantityWord(node) || HasAnyLexeme(node, g_manyWords) ||
           PolSyntIsNamedQuantityWord(node);
}

// "jeden", "dwa", "trzy", "cztery" and "oba": numerals that agree like adjectives.
bool IsSmallNumeral(CParseTree* node)
{
    // "Trzech studentów przyszło": with men, trzy and cztery take the form
    // that counts like five.
    if (HasAnyLexeme(node, g_bothThreeFour))
        return !PolSyntBothOfMen(node);
    return HasAnyLexeme(node, g_oneToFour);
}

bool IsSmallDigitText(CParseTree* node)
{
    return PolSyntIsAgreeingDigits(node);
}

// A cardinal from five on, which governs its noun ("pięć", "20").
bool IsLargeNumeral(CParseTree* node)
{
    return ParseTreeTools::IsOfCategory(node, ID_CARD_NUM) && !IsSmallNumeral(node) && !IsSmallDigitText(node) &&
           !WordStartIs(node, "jeden");
}

bool IsTitleNoun(CParseTree* node)
{
    return HasAnyLexeme(node, g_titleNouns);
}

bool IsTimeNoun(CParseTree* node)
{
    return HasAnyLexeme(node, g_timeNouns);
}

// The first live node below `node` that passes, in the toolkit's descendant order: all children
// first, then each child's subtree; removed nodes and clauses are not entered.
template <class Pred>
CParseTree* FindBelowWhere(CParseTree* node, Pred pass)
{
    if (!node || ParseTreeTools::IsRemoved(node))
        return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (child && !ParseTreeTools::IsRemoved(child) && pass(child))
            return child;
    for (CParseTree* child : node->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child) || child->GetCategory() == ID_SNT)
            continue;
        if (CParseTree* found = FindBelowWhere(child, pass))
            return found;
    }
    return nullptr;
}

// A case value with the lock bit; an unset case stays unset.
int Locked(int value)
{
    return value == 0 ? 0 : (value | kLockMark);
}

} // namespace

bool PolSyntIsQuantityWord(CParseTree* node) { return IsQuantityWord(node); }

bool PolSyntIsAgreeingDigits(CParseTree* numeral)
{
    if (!numeral)
        return false;
    const std::string text = numeral->GetText().GetString() ? numeral->GetText().GetString() : "";
    // "trzydzieści dwa lata": a numeral of several words agrees like its last
    // one, except with men, whom it counts like five ("dwudziestu dwóch").
    if (const size_t blank = text.rfind(' '); blank != std::string::npos && blank + 1 < text.size()) {
        const std::string last = text.substr(blank + 1);
        CParseTree* noun = numeral->GetParent() ? ParseTreeTools::FindHeadLeaf(numeral->GetParent()) : nullptr;
        if ((last != "dwa" && last != "dwie" && last != "trzy" && last != "cztery") ||
            (noun && noun != numeral && HasAnyLexeme(noun, g_procent)))
            return false;
        return !PolSyntBothOfMen(numeral);
    }
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (text == "1")
        return true;
    const char last = text.back();
    const bool teen = text.size() > 1 && text[text.size() - 2] == '1';
    // "32 procent": procent after a number keeps the genitive plural.
    CParseTree* noun = numeral->GetParent() ? ParseTreeTools::FindHeadLeaf(numeral->GetParent()) : nullptr;
    if (noun && noun != numeral && HasAnyLexeme(noun, g_procent))
        return false;
    // "22 studentów przyszło": men are counted like five.
    return last >= '2' && last <= '4' && !teen && !PolSyntBothOfMen(numeral);
}

bool PolSyntBothOfMen(CParseTree* numeral)
{
    CParseTree* phrase = numeral ? numeral->GetParent() : nullptr;
    while (phrase && !phrase->IsCategoryA(ID_NP))
        phrase = phrase->GetParent();
    CParseTree* noun = ParseTreeTools::FindHeadLeaf(phrase);
    // "Trzech zostało skazanych": trzy or cztery alone counts people by its own gender.
    if (noun == numeral)
        return HasAnyLexeme(numeral, g_threeFour) &&
               numeral->GetMorphValue(ID_GENDER) == NameOf("F-MOS");
    if (!noun || !noun->IsCategoryA(ID_NOUN))
        return false;
    const int lexical = noun->GetMorphValue(NameOf("GENDER-LEX"));
    return (lexical ? lexical : noun->GetMorphValue(ID_GENDER)) == NameOf("F-MOS");
}

CParseTree* CPolSyntGenerator::TransformNounPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* n = node;
    AgreeStoredPhraseWords(n, true);

    // 0a. A noun with only plural forms ("okulary", "drzwi") heading a phrase
    // is plural, also where it came in a stored phrase that took the English
    // number or none ("okulary słoneczne"), and its words and verb agree.
    if (CParseTree* head = FindHeadLeaf(n);
        head && head != n && head->IsCategoryA(ID_NOUN) && head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL &&
        (head->GetMorphValueRaw(NameOf("GENDER-LEX")) & ~kLockMark) == NameOf("F-NMOS"))
        SetAttributeDown(n, ID_NUMBER, Locked(ID_F_PLURAL));

    // 0. "low-income countries", "a high-speed train": a compound of an
    // adjective and a noun before the head noun is its genitive attribute,
    // the noun heading it ("krajów niskiego dochodu").
    if (CParseTree* head = FindChild(n, ID_NOUN, ID_PRED); head && head->IsLeaf())
        for (CParseTree* c : n->GetChildren()) {
            if (!c || ParseTreeTools::IsRemoved(c) || c->IsLeaf() || c->GetSyntRole() != ID_MOD ||
                !c->IsCategoryA(ID_NP) || CountLiveChildren(c) != 2)
                continue;
            CParseTree* adjective = FindChild(c, ID_ADJ, ID_PRED);
            CParseTree* noun = FindChild(c, ID_NOUN, ID_MOD);
            if (!adjective || !noun || !adjective->IsLeaf() || !noun->IsLeaf() || !PrecedesSibling(adjective, noun))
                continue;
            adjective->SetSyntRole(ID_MOD);
            noun->SetSyntRole(ID_PRED);
            c->SetSyntRole(ID_DETERM);
            break;
        }

    // 1. An ordinal determiner agrees with the head phrase.
    if (CParseTree* x = FindChildWithRole(n, ID_DETERM); IsOfCategory(x, ID_ORD_NUM))
        if (CParseTree* head = FindChild(n, ID_NP, ID_PRED))
            CopyAgreement(x, head);

    // 1a. "jedna z kobiet": "jeden" before "z" and a noun takes that noun's
    // gender, and so does the phrase, for its verb ("Jedna z dziewczyn jest chora").
    // So do dwa, trzy, cztery ("dwie z ofiar", "dwaj z nich"), żaden
    // ("Żadna z dziewczyn nie była gotowa") and każdy ("Każda z dziewczyn").
    // A larger number ("piętnaście z tych skał", "pięciu z graczy") too, its
    // verb in the neuter singular ("Pięciu z graczy przyszło").
    if (CParseTree* one = FindChildWithRole(n, ID_PRED); one && ((IsOfCategory(FindHeadLeaf(one), ID_NUM) &&
                                                          (WordStartIs(FindHeadLeaf(one), "jeden") ||
                                                           IsSmallNumeral(FindHeadLeaf(one)) ||
                                                           IsOfCategory(FindHeadLeaf(one), ID_CARD_NUM))) ||
                                                         (IsOfCategory(FindHeadLeaf(one), ID_DET) &&
                                                          (WordStartIs(FindHeadLeaf(one), CP1250("żaden")) ||
                                                           WordStartIs(FindHeadLeaf(one), CP1250("każdy"))))))
        if (CParseTree* pp = FindChild(n, ID_PP, ID_MOD))
            if (CParseTree* noun = FindHeadLeaf(FindChildOfCategory(pp, ID_NP));
                noun && IsOfCategory(noun, ID_NOUN) &&
                // Of a pronoun the gender is not known: "trzy z nich".
                (WordStartIs(FindHeadLeaf(one), "jeden") || !noun->IsCategoryA(ID_PER_PRON)) &&
                // A larger number only counts out of a "z" phrase.
                (!IsLargeNumeral(FindHeadLeaf(one)) || FindChildWithLexeme(pp, ID_PREP, ID_PRED, LexemeOf("I-PPREP-z"))))
                if (const int gender = noun->GetMorphValue(NameOf("GENDER-LEX")) ? noun->GetMorphValue(NameOf("GENDER-LEX"))
                                                                                 : noun->GetMorphValue(ID_GENDER)) {
                    SetAttributeDown(one, ID_GENDER, gender);
                    n->SetMorphValue(ID_GENDER, gender);
                    // "Trzech z moich przyjaciół przyszło": trzy and cztery of masculine
                    // persons count like five, the verb in the neuter singular.
                    const bool large = IsLargeNumeral(FindHeadLeaf(one));
                    if (large || (gender == NameOf("F-MOS") &&
                                  HasAnyLexeme(FindHeadLeaf(one), g_threeFour))) {
                        n->SetMorphValue(ID_GENDER, ID_F_NEUT);
                        n->SetMorphValue(ID_NUMBER, ID_F_SING | kLockMark);
                    }
                }

    // 2. Partitive "z": "dużo z nich" - the quantity phrase becomes the determiner.
    if (CParseTree* y = FindChild(n, ID_NP, ID_MOD)) {
        if (CParseTree* z = FindChild(n, ID_DET, ID_PRED)) {
            CParseTree* q = FindHeadLeaf(z);
            const bool quantity = IsShortQuantityWord(q) || IsOfCategory(q, ID_CARD_NUM);
            const int prepZ = LexemeOf("I-PPREP-z");
            if (quantity && prepZ != 0 && FindChildWithLexeme(z, ID_PREP, ID_MOD, prepZ)) {
                CopyAttribute(n, y, ID_GENDER);
                z->SetSyntRole(ID_DETERM);
                y->SetSyntRole(ID_PRED);
            }
        }
    }

    // 3. A quantity modifier becomes a determiner phrase.
    if (CParseTree* z = FindChildWithRole(n, ID_MOD)) {
        CParseTree* q = FindHeadLeaf(z);
        if (IsQuantityWord(q) || (IsOfCategory(q, ID_CARD_NUM) && !IsSmallNumeral(q))) {
            // A numeral that is a word by itself stays one: rule 4 tells a
            // governing numeral by its category ("dziesięć centów").
            if (!(z == q && IsOfCategory(q, ID_CARD_NUM)))
                z->SetCategory(ID_DP);
            z->SetSyntRole(ID_DETERM);
        }
    }

    // 4. Small numerals (and the digits 1 to 4) agree like adjectives: they become modifiers.
    if (CParseTree* head = FindHeadLeaf(n); head && !HasReference(head)) {
        CParseTree* x = FindChildWithRole(n, ID_DETERM);
        CParseTree* q = FindHeadLeaf(x);
        if (x && !IsOfCategory(x, ID_NOUN) && q && !IsQuantityWord(q)) {
            const bool governingNumeral = IsOfCategory(q, ID_CARD_NUM) && !IsSmallNumeral(q) && !IsSmallDigitText(q);
            if (!governingNumeral)
                x->SetSyntRole(ID_MOD);
        }
        // "wszyscy moi przyjaciele": a second determiner agrees as well; a
        // governing numeral after it still counts ("te sześć kobiet").
        if (x && x->GetSyntRole() == ID_MOD)
            for (CParseTree* y : n->GetChildren())
                if (y && y != x && !ParseTreeTools::IsRemoved(y) && y->IsLeaf() && y->GetSyntRole() == ID_DETERM &&
                    (IsOfCategory(y, ID_DET) || IsOfCategory(y, ID_ADJ)) && !IsQuantityWord(y) &&
                    !(IsOfCategory(y, ID_CARD_NUM) && !IsSmallNumeral(y) && !IsSmallDigitText(y)))
                    y->SetSyntRole(ID_MOD);
    }

    // 5. Under a quantity determiner the noun takes the genitive in the direct cases.
    CParseTree* countedHead = nullptr;  // the noun whose case a counted determiner takes
    if (CParseTree* x = FindChildWithRole(n, ID_DETERM); x && !IsOfCategory(x, ID_NOUN)) {
        if (CParseTree* m = FindChildOfCategory(n, ID_NOUN)) {
            CParseTree* q = FindHeadLeaf(x);
            if (!q)
                q = x;
            const int duzo = LexemeOf("I-PADV-dużo");
            const int grade = q->GetMorphValue(ID_GRADE);
            if (duzo != 0 && q->GetLexemeId() == duzo && n->GetMorphValue(ID_NUMBER) == ID_F_PLURAL &&
                (grade == ID_F_GR_REG || grade == 0)) {
                const int wiele = LexemeOf("I-PNUMP-wiele");
                if (wiele != 0) {
                    SetLexeme(q, wiele);
                    q->SetCategory(ID_NUM);
                }
            }
            const int prepZ = LexemeOf("I-PPREP-z");
            if (!(prepZ != 0 && FindDescendantWithLexeme(x, ID_PREP, ID_MOD, prepZ))) {
                TransformNode(m);
                CopyAttribute(q, m, ID_GENDER);
                const int c = n->GetMorphValue(ID_CASE);
                // A phrase no rule gave a case stands in the nominative ("mniej niż
                // dziesięć dolarów").
                const bool direct = c == 0 || c == ID_F_NOM || c == ID_F_GEN || c == ID_F_ACC || c == ID_F_VOC;
                // After tysiąc, milion or miliard the noun is in the genitive in
                // every case ("z dwoma tysiącami pracowników").
                SetAttributeDown(m, ID_CASE, Locked(direct || EndsWithMultiplier(q) ? ID_F_GEN : c));
                // A whole number counts procent and tuzin in the plural, where
                // English keeps the singular ("five percent": "pięć procent"); a
                // fraction takes the genitive singular ("2,5 procenta").
                if (IsOfCategory(q, ID_CARD_NUM) && !IsFractionText(q) &&
                    HasAnyLexeme(FindHeadLeaf(m), g_procentTuzin))
                    SetAttributeDown(m, ID_NUMBER, ID_F_PLURAL);
                SetAttributeDown(x, ID_CASE, Locked(c));
                // "pięciu innych mężczyzn", "z pięcioma innymi": a determiner
                // after the counting word agrees with the counted noun.
                for (CParseTree* y : n->GetChildren())
                    if (y && y != x && y != m && !ParseTreeTools::IsRemoved(y) && y->IsLeaf() &&
                        (y->GetSyntRole() == ID_DETERM || y->GetSyntRole() == ID_MOD) && IsOfCategory(y, ID_DET) &&
                        !IsOfCategory(y, ID_NUM) &&
                        !IsQuantityWord(y) && n->GetChildIndex(y) > n->GetChildIndex(x)) {
                        y->SetSyntRole(ID_MOD);
                        countedHead = m;
                    }
            }
        }
    }

    // 6. Apposition after a comma takes the case of the first member.
    {
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        CParseTree* d = FindChild(n, ID_SEP_DELIM, ID_DUMMY);
        CParseTree* b = FindChild(n, ID_NP, ID_MOD);
        if (a && d && b && AreOrderedSiblings(a, d, b))
            CopyAttribute(b, a, ID_CASE);
    }

    // 7. A noun attribute stands in the genitive, titles ("Pan", "Pani", "panna") excepted.
    // 8. The genitive attribute follows its head, unless it is a numeral phrase.
    // Several attributes before the head follow it nearest first ("pojazd
    // ognia lotniska" of "airport fire vehicle").
    {
        std::vector<CParseTree*> attributes;
        for (CParseTree* c : n->GetChildren())
            if (c && !ParseTreeTools::IsRemoved(c) && c->GetSyntRole() == ID_DETERM && IsOfCategory(c, ID_NOUN))
                attributes.push_back(c);
        CParseTree* head = FindChild(n, ID_NOUN, ID_PRED);
        for (CParseTree* t : attributes)
            if (head && FindHeadLeaf(head) && CountLiveChildren(n) >= 2 &&
                !FindBelowWhere(t, [](CParseTree* c) {
                    return ParseTreeTools::NodeMatches(c, ID_NOUN0, ID_PRED, true) && IsTitleNoun(c);
                }))
                SetAttributeDown(t, ID_CASE, Locked(ID_F_GEN));
        for (CParseTree* t : attributes)
            if (head && PrecedesSibling(t, head) && !FindHeadLeafOfCategory(t, ID_NUM))
                MoveSubtree(t, n, n->GetChildIndex(head) + 1);
    }

    // 9. A coordination takes the masculine personal plural when one of its
    // members is a masculine person ("ojciec i brat przyszli", "brat i siostra
    // przyszli"), the other plural when none is ("matka i siostra przyszły",
    // "kot i pies spały").
    {
        const int mos = NameOf("F-MOS");
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        CParseTree* b = FindChild(n, ID_NP, ID_COMPL);
        // "on" of a person is masculine personal.
        auto genderOf = [mos](CParseTree* member) {
            const int gender = member->GetMorphValue(ID_GENDER);
            CParseTree* head = FindHeadLeaf(member);
            return head && head->IsCategoryA(ID_PER_PRON) && gender == ID_F_MASC ? mos : gender;
        };
        if (a && b && FindChildWithRole(n, ID_CONJUNCT) && n->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) {
            const int ga = genderOf(a);
            const int gb = genderOf(b);
            if (ga == mos || gb == mos)
                SetAttributeIfUnlocked(n, ID_GENDER, mos);
            else if (ga != 0 && gb != 0)
                SetAttributeIfUnlocked(n, ID_GENDER, NameOf("F-NMOS"));
        }
    }

    // 9a. Members joined by "lub" or "albo" whose nearer one is plural take
    // the plural verb ("brat lub rodzice byli").
    if (CParseTree* b = FindChild(n, ID_NP, ID_COMPL);
        b && FindChild(n, ID_NP, ID_PRED) && b->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        if (CParseTree* conjunction = FindChildWithRole(n, ID_CONJUNCT);
            conjunction && (WordStartIs(conjunction, "lub") || WordStartIs(conjunction, "albo")) &&
            !(n->GetMorphValueRaw(ID_NUMBER) & kLockMark))
            for (int key : {ID_NUMBER, ID_GENDER})
                if (const int value = b->GetMorphValue(key))
                    n->SetMorphValue(key, value);

    // 10. A negated phrase negates its verbal-noun head.
    if (CParseTree* np = FindChildOfCategory(n, ID_NP); HasAttributeValue(np, ID_NEG, ID_F_NEG_Y))
        if (CParseTree* verbal = FindChild(n, ID_ODS_NOUN, ID_PRED))
            SetAttributeIfUnlocked(verbal, ID_NEG, ID_F_NEG_Y);

    // 11. The members of a coordination share the case.
    {
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        CParseTree* b = FindChild(n, ID_NP, ID_COMPL);
        if (a && b)
            CopyAttribute(b, a, ID_CASE);
    }

    // 12. The relative pronoun takes person, number and gender from its antecedent.
    {
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        if (!a)
            a = FindChild(n, ID_DP, ID_PRED);
        CParseTree* r = FindChildOfCategory(n, ID_SNT);
        CParseTree* d = FindChildOfCategory(r, ID_DET);
        CParseTree* w = FindChild(d, ID_DET, ID_PRED);
        if (!w)
            w = FindChild(d, ID_DET, ID_DETERM);
        CParseTree* q = FindChild(r, ID_SNT, ID_PRED);
        if (a && FindHeadLeaf(a) && w && q) {
            TransformNode(a);
            for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER})
                CopyAttribute(w, a, key);
            CParseTree* subject = FindChild(q, ID_NOUN, ID_SUBJ);
            if (subject && subject->GetRefTarget() == d && d->GetSyntRole() != ID_DETERM)
                for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER})
                    CopyAttribute(subject, a, key);
        }
        // "Kobieta, która została aresztowana": który as the subject of the
        // relative clause after the head noun gives the clause's verb the noun's
        // gender and number.
        CParseTree* noun = FindChild(n, ID_NOUN, ID_PRED);
        CParseTree* subject = r ? FindChild(r, ID_NP, ID_SUBJ) : nullptr;
        CParseTree* relative = FindHeadLeaf(subject);
        const int ktory = LexemeOf("I-PDETP-który");
        if (!w && noun && noun->IsLeaf() && relative && ktory != 0 && relative->GetLexemeId() == ktory &&
            CountLiveChildren(subject) == 1) {
            TransformNode(noun);
            for (int key : {ID_PERSON, ID_NUMBER, ID_GENDER}) {
                CopyAttribute(relative, noun, key);
                CopyAttribute(subject, noun, key);
            }
        }
    }

    // 13. A time expression used adverbially stands in the genitive ("tego roku").
    {
        const int role = n->GetSyntRole();
        CParseTree* head = FindHeadLeaf(n);
        if (role != ID_SUBJ && role != ID_OBJ && n->GetChildCount() != 1 && head &&
            head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL && !FindAncestorOfCategory(n, ID_PP) && IsTimeNoun(head))
            SetAttributeInSubtree(n, ID_CASE, ID_F_GEN);
    }

    // 14. An adverb inside the phrase agrees with the noun.
    if (CParseTree* adverb = FindChildOfCategory(n, ID_ADV))
        if (CParseTree* noun = FindChild(n, ID_NOUN, ID_PRED))
            CopyAgreement(adverb, noun);

    // 15 and 16. Adjectives and determiners agree with the head.
    CParseTree* h = FindChild(n, ID_NOUN, ID_PRED);
    if (!h)
        h = FindChild(n, ID_DP, ID_PRED);
    // The genitive the transfer locked on the adjective of a pronoun of things
    // stays ("coś ważnego").
    CParseTree* first = FindChildOfCategoryExcept(n, ID_ADJ, h);
    const bool ownCase = first && h && h->IsCategoryA(ID_PRON) && (first->GetMorphValueRaw(ID_CASE) & kLockMark) &&
                         first->GetMorphValue(ID_CASE) == ID_F_GEN;
    if (CParseTree* a1 = first; a1 && !ownCase && a1->GetSyntRole() != ID_DETERM) {
        CopyAgreement(a1, h);
        if (CParseTree* a2 = FindChildOfCategoryExcept(n, ID_ADJ, a1))
            CopyAgreement(a2, h);
    }
    CParseTree* caseSource = countedHead && countedHead == h ? h : n;
    CParseTree* det = FindChildOfCategoryExcept(n, ID_DET, h);
    if (det && det->GetSyntRole() != ID_DETERM) {
        CopyAttribute(det, h, ID_NUMBER);
        CopyAttribute(det, h, ID_GENDER);
        CopyAttribute(det, caseSource, ID_CASE);
    }
    if (det && (det->GetSyntRole() != ID_DETERM || countedHead))
        for (CParseTree* other : n->GetChildren())
            if (other && other != det && other != h && !ParseTreeTools::IsRemoved(other) && other->IsLeaf() &&
                IsOfCategory(other, ID_DET) && other->GetSyntRole() == ID_MOD) {
                CopyAttribute(other, h, ID_NUMBER);
                CopyAttribute(other, h, ID_GENDER);
                CopyAttribute(other, caseSource, ID_CASE);
            }

    // 16a. A participle phrase after the noun agrees with it ("listy napisane
    // przez ojca", "kobieta siedząca na ławce"); its own objects keep their case.
    if (h)
        for (CParseTree* vp : n->GetChildren()) {
            if (!vp || ParseTreeTools::IsRemoved(vp) || !vp->IsCategoryA(ID_VP) || vp->GetSyntRole() != ID_MOD)
                continue;
            CParseTree* participle = FindChildWithRole(vp, ID_PRED);
            if (!participle || !participle->IsLeaf() || !IsOfCategory(participle, ID_IMS_ADJ))
                continue;
            for (CParseTree* node : {vp, participle})
                for (int key : {ID_CASE, ID_NUMBER, ID_GENDER})
                    CopyAttribute(node, key == ID_CASE ? n : h, key);
        }

    // 16b. A common noun and a name after it, one of them heading the
    // phrase, stand in one case ("twojego kuzyna Petera", "w śródmieściu
    // Oslo"). A name after a head noun is its genitive attribute unless the
    // noun names a person of the name's sex ("ciotkę Marię", "brata Toma"),
    // not a title ("panią Smith").
    if (CParseTree* head = FindChildWithRole(n, ID_PRED); head && head->IsLeaf() && IsOfCategory(head, ID_NOUN))
        for (int side : {-1, 1}) {
            CParseTree* other = ParseTreeTools::GetLiveSibling(head, side);
            if (!other || !other->IsLeaf() || other->GetSyntRole() != ID_MOD || !IsOfCategory(other, ID_NOUN))
                continue;
            CParseTree* noun = side < 0 ? other : head;
            CParseTree* name = side < 0 ? head : other;
            if (!IsOfCategory(name, ID_PN) || IsOfCategory(noun, ID_PN) || IsOfCategory(noun, ID_PRON) ||
                IsOfCategory(name, ID_PRON) || noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL ||
                name->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
                continue;
            if (name == other) {
                const int person = g_literalIds.Get("WN-EN-person");
                const int english = ParseTreeTools::GetOriginalLexeme(noun);
                const bool feminine = noun->GetMorphValue(ID_GENDER) == ID_F_FEM;
                if (IsTitleNoun(noun) || !person || person == ID_UNAVAIL || person == ID_ERROR || !english ||
                    !IsCategoryA(english, person) || feminine != (name->GetMorphValue(ID_GENDER) == ID_F_FEM))
                    continue;
            }
            CopyAttribute(other, n, ID_CASE);
            // "mojemu przyjacielowi Annie": the words before the noun are its own.
            if (name == head)
                for (CParseTree* word : n->GetChildren())
                    if (word && word != noun && !ParseTreeTools::IsRemoved(word) && word->IsLeaf() &&
                        word->GetSyntRole() == ID_MOD && (IsOfCategory(word, ID_DET) || IsOfCategory(word, ID_ADJ)) &&
                        !IsOfCategory(word, ID_NUM) && PrecedesSibling(word, noun))
                        for (int key : {ID_GENDER, ID_NUMBER})
                            CopyAttribute(word, noun, key);
        }

    // 17. Apposition without a comma.
    {
        CParseTree* a = FindChild(n, ID_NP, ID_PRED);
        CParseTree* b = FindChild(n, ID_NP, ID_MOD);
        if (a && b && CountLiveChildren(n) > 2)
            CopyAttribute(b, a, ID_CASE);
    }

    TransformChildren(n);
    return n;
}

CParseTree* CPolSyntGenerator::TransformAdjectivePhrase(CParseTree* node)
{
    if (!node)
        return nullptr;

    // Coordinated adjectives agree.
    if (CParseTree* first = FindChild(node, ID_ADJP, ID_PRED))
        if (CParseTree* second = FindChild(node, ID_ADJP, ID_COMPL))
            CopyAgreement(second, first);

    // "w takim samym mieście": a determiner before the adjective heading the
    // phrase agrees with it.
    if (CParseTree* head = FindChild(node, ID_ADJ, ID_PRED); head && head->IsLeaf())
        for (CParseTree* det : node->GetChildren())
            if (det && det != head && !ParseTreeTools::IsRemoved(det) && det->IsLeaf() && det->GetSyntRole() == ID_MOD &&
                IsOfCategory(det, ID_DET) && !IsOfCategory(det, ID_NUM) && PrecedesSibling(det, head))
                for (int key : {ID_CASE, ID_NUMBER, ID_GENDER})
                    CopyAttribute(det, node, key);

    // A negative adverb ("nigdy") carries negation to the verb; "nie" itself is placed elsewhere.
    const int nie = LexemeOf("I-PADVP-nie");
    const bool negativeAdverb = FindBelowWhere(node, [nie](CParseTree* c) {
        return c->IsCategoryA(ID_ADV) && c->GetSyntForm() && c->GetMorphValue(ID_NEG) == ID_F_NEG_Y &&
               !(nie != 0 && c->GetLexemeId() == nie);
    }) != nullptr;
    if (negativeAdverb)
        if (CParseTree* verb = FindAncestor(node, ID_VERB, ID_PRED))
            SetAttributeIfUnlocked(verb, ID_NEG, ID_F_NEG_Y);

    TransformChildren(node);
    return node;
}
