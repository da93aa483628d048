// English-to-Polish noun-phrase rules: readings, function words, partitive
// and possessive regrouping, and the case, number and form settings of NPs.
#include "EngPolTransfer.h"

#include "CodePage.h"
#include "EngineUtils.h"
#include "EngPolAgeAdjective.h"
#include "EngPolLeafTransfer.h"
#include "EngPolTransferNounTools.h"
#include "EngPolTransferPhrasesSupport.h"
#include "NameBeforeNoun.h"

#include <cctype>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

using namespace engpol_noun;
using PT = ParseTreeTools;

namespace {

CParseTree* NpChild(CParseTree* np, int role) { return PT::FindChild(np, ID_NP, role); }

// The first ident of the list that some node found by `find` carries.
template <class Find>
CParseTree* FirstOfIdents(std::initializer_list<const char*> idents, Find find) {
    for (const char* ident : idents)
        if (CParseTree* found = find(ident))
            return found;
    return nullptr;
}

// True when the Polish lexicon has a name spelt as the text ("I-PPN_Tom").
bool IsPolishNameSpelt(const CString& text) {
    if (text.IsEmpty())
        return false;
    const int polish = PT::LookupLexeme(text.GetString(), ID_PN, 0, 0, false);
    return polish != 0 && polish != kCategoryError && GetCategoryName(polish) == CString("I-PPN_") + text;
}

// A woman's given name of the English name list that the Polish lexicon may lack ("Mary").
bool IsEnglishWomansName(const CString& text) {
    static const std::set<std::string> kNames = {
#include "WomensGivenNames.inc"
    };
    return !text.IsEmpty() && kNames.count(text.GetString()) > 0;
}

// The lexical gender of the Polish name spelt as the text, 0 when the Polish
// lexicon has none.
int PolishNameGender(const CString& text) {
    int gender = 0;
    PolishNameSpeltAs(text, gender);
    return gender;
}

// A woman's name by the Polish lexicon's gender of the name spelt as the
// text, or, where the lexicon gives no gender, by the English name list.
bool WomansGivenName(const CString& text) {
    const int gender = PolishNameGender(text);
    return gender == ID_F_FEM || (gender == 0 && IsEnglishWomansName(text));
}

bool HasLeadingCapital(CParseTree* node) {
    if (!node)
        return false;
    const CString& text = node->GetOwnText();
    return !text.IsEmpty() && IsUpperChar(text[0]);
}

// A PP child with a PREP child (role PRED) of the ident; the PREP comes back too.
CParseTree* PpChildWithPrep(CParseTree* np, int ppRole, const char* ident, CParseTree*& prep) {
    for (CParseTree* child : np->GetChildren()) {
        // A word has no PREP child to find: the words go before the match.
        if (!child || child->IsLeaf() || !PT::NodeMatches(child, ID_PP, ppRole, true))
            continue;
        if (CParseTree* found = ChildWithIdent(child, ID_PREP, ID_PRED, ident)) {
            prep = found;
            return child;
        }
    }
    return nullptr;
}

// A DETERM DP child with a DET0 MOD child of the ident and a PRED PREP "of" below.
CParseTree* PartitiveDp(CParseTree* np, const char* ident, CParseTree*& det, CParseTree*& of) {
    CParseTree* dp = PT::FindChild(np, ID_DP, ID_DETERM);
    if (!dp)
        return nullptr;
    det = ChildWithIdent(dp, ID_DET0, ID_MOD, ident);
    of = det ? DescendantWithIdent(dp, ID_PREP, ID_PRED, "I-EPREP_of") : nullptr;
    return det && of ? dp : nullptr;
}

// An SNT child with role MOD whose only live child is a VP with role PRED.
CParseTree* ClauseOfOneVerbPhrase(CParseTree* np, CParseTree*& vp) {
    CParseTree* snt = PT::FindChild(np, ID_SNT, ID_MOD);
    if (!snt || PT::CountLiveChildren(snt) != 1)
        return nullptr;
    vp = PT::FindChild(snt, ID_VP, ID_PRED);
    return vp ? snt : nullptr;
}

void SetGenitive(CParseTree* node) { PT::SetAttributeDown(node, ID_CASE, Locked(ID_F_GEN)); }

}  // namespace

namespace {

// The English words of the children that rules wait for (see
// CEngPolNounRules::ChildMayBe), and their ids under the current category
// epoch and modules; 0 for a word the modules do not know.
enum GateWord {
    kArtThe,
    kDet0That,
    kNoun0Order,
    kPron0One,
    kDet0No,
    kDet0All,
    kNoun0Time,
    kDet0Many,
    kDet0Several,
    kDet0Few,
    kGateWords
};

constexpr const char* kGateIdents[kGateWords] = {
    "I-EART_the",
    "I-EDET0_that",
    "I-ENOUN0_order",
    "I-EPRON0_one",
    "I-EDET0_no",
    "I-EDET0_all",
    "I-ENOUN0_time",
    "I-EDET0_many",
    "I-EDET0_several",
    "I-EDET0_few",
};

const int* GateIds() {
    static CCategoryAnswersStamp stamp;
    static int ids[kGateWords];
    if (stamp.Renew())
        for (int i = 0; i < kGateWords; ++i)
            ids[i] = IdentId(kGateIdents[i]);
    return ids;
}

}  // namespace

// The NP rules, in their fixed order; each does nothing when a node it names
// is missing.
class CEngPolNounRules {
public:
    CEngPolNounRules(CEngPolTransfer& transfer, CParseTree* np) : t(transfer), np(np) {}

private:
    const int* gateIds = GateIds();

public:

    // The rules in the groups under OneWord need a second child, a phrase
    // among the children or a word beside the head: a phrase of one word is
    // left to the others. OneWord is asked again before each group, as the
    // rules before it may have changed the phrase.
    CParseTree* Run() {
        HerAlone();
        if (!OneWord()) {
            AdverbBeforeTime();
            YearBeforeNoun();
            MeasureBeforeNoun();
            NumeralModifier();
            AboutNumber();
        }
        MineAsPronoun();
        LanguageName();
        WeekdayModifier();
        if (!OneWord()) {
            TimeModifier();
            ZoneAfterClockTime();
            TitleBeforeName();
            PersonNounBeforeName();
        }
        Times();
        if (!OneWord()) {
            if (ChildMayBe({kArtThe}))
                TheSame();
            if (ChildMayBe({kDet0That}))
                ThatBeforeAdjective();
            if (ChildMayBe({kNoun0Order}))
                OrderWithGerund();
            PresentAsGift();
            DifficultyWithGerund();
        }
        if (ChildMayBe({kPron0One}))
            OneAsHead();
        if (!OneWord()) {
            ThisOne();
            NoneOf();
            if (ChildMayBe({kDet0No}))
                NoOne();
            SomeOf();
            SomeOfCounted();
            EachOf();
            OneOf();
            SmallNumberOf();
            DeterminerWithOf();
            AllOf();
            if (ChildMayBe({kDet0All}))
                AllBeforeHead();
            if (ChildMayBe({kDet0All}))
                AllWithSingular();
            if (ChildMayBe({kNoun0Time}))
                HowManyTimes();
            ManyOf();
            if (ChildMayBe({kDet0Many, kDet0Several, kDet0Few}))
                QuantityDeterminer();
            SomeBeforePlural();
        }
        SomeAsSubject();
        AllAsSubject();
        QuantityAsSubject();
        if (!OneWord()) {
            BothAnd();
            GradeBeforeAdjective();
            MoreThanNumber();
            OverNumber();
            TimeBeforeLaterOrAgo();
        }
        OwnPossessive();
        MostWithPlural();
        if (!OneWord()) {
            MostOf();
            AdjectiveDashNoun();
            NounDashNoun();
            NounModifierAsGenitive();
            NamesBeforeLowerCaseNoun();
        }
        if (!KeepCapitalisedNameAsWritten(np))
            NameBeforeCommonNounFollowsIt(np);
        if (TwoNounPhrases(result))
            return result;
        if (!OneWord()) {
            PossessiveS();
            DozenTimes();
            PossessivePlace();
            PurposeClause();
            ParticipleClause();
            EverythingThat();
            TraceDeterminer();
            AsBeforeNounPhrase();
            OfMine();
            GerundObject();
            GerundUnderClause();
        }
        t.TransferChildren(np);
        NamesAgreeWithTitle();
        NamesOfAWoman();
        WordsAgreeWithHead();
        return np;
    }

    // Whether a child of the phrase carries the lexeme of one of the words.
    bool ChildMayBe(std::initializer_list<GateWord> words) const {
        for (CParseTree* child : np->GetChildren())
            if (const int lexeme = child ? child->GetLexemeId() : 0)
                for (GateWord word : words)
                    if (gateIds[word] == lexeme)
                        return true;
        return false;
    }

    // The phrase holds one child, a word of no phrase category.
    bool OneWord() const {
        const std::vector<CParseTree*>& children = static_cast<const CParseTree*>(np)->GetChildren();
        if (children.size() != 1 || !children[0] || !children[0]->IsLeaf())
            return false;
        for (int category : {ID_NP, ID_DP, ID_PP, ID_SNT, ID_ADJP, ID_AP, ID_VP})
            if (children[0]->IsCategoryA(category))
                return false;
        return true;
    }

private:
    CParseTree* Head() { return PT::FindHeadLeaf(np); }

    // "written by her": "her" alone after a preposition determines no noun;
    // it is the pronoun, which takes the preposition's case ("przez nią"), not "jej".
    void HerAlone() {
        CParseTree* her = PT::GetLiveChild(np, 0);
        if (PT::CountLiveChildren(np) != 1 || !her || !her->IsLeaf() || !her->HasSyntRole(ID_PRED) ||
            her->IsCategoryA(ID_PER_PRON) || !np->GetParent() || !np->GetParent()->IsCategoryA(ID_PP))
            return;
        CString word = her->GetOwnText();
        word.MakeLower();
        if (word == "her")
            PT::SelectReadingOfCategory(her, ID_PER_PRON);
    }

    // "fell sharply last year": an adverb that the parse put at the start of
    // a phrase of time after the verb belongs to the verb, so that the phrase
    // says when ("spadły ostro w zeszłym roku").
    void AdverbBeforeTime() {
        CParseTree* parent = np->GetParent();
        CParseTree* adverb = PT::GetLiveChild(np, 0);
        CParseTree* head = Head();
        if (!parent || !parent->IsCategoryA(ID_VP) || !adverb || !adverb->IsLeaf() || !adverb->IsCategoryA(ID_ADV) ||
            !adverb->HasSyntRole(ID_MOD) || !head || head == adverb || !head->IsCategoryA(ID_NOUN))
            return;
        CString word = head->GetOwnText();
        word.MakeLower();
        bool time = false;
        for (const char* noun : {"year", "month", "week", "day", "night", "morning", "evening", "afternoon",
                                 "weekend", "summer", "winter", "spring", "autumn", "time", "century"})
            time = time || word == noun;
        if (!time)
            return;
        CParseTree* moved = adverb;
        PT::MoveSubtree(moved, parent, parent->GetChildIndex(np));
        // The verb's words were translated before its phrases: this one is translated here.
        TransferInPlace(t, moved);
    }

    // "the 2009 season", "her 1998 book": a year before a singular noun
    // says when, "z 2009 roku" after the noun ("w swojej książce z 1998
    // roku"); before a plural it counts ("2000 people"). Words that describe
    // the noun may stand between ("the 1998 world champion": "mistrz świata
    // z 1998 roku"), the year then goes after the last common noun before
    // the head or a name ("the 1998 world champion Ann Lee"); a capitalised
    // head after a determiner and a year names an event ("the 2010 Winter
    // Games"), also in the plural. A unit between makes an amount ("a 1600
    // km road").
    void YearBeforeNoun() {
        CParseTree* head = PT::FindChildWithRole(np, ID_PRED);
        if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PRON))
            return;
        CParseTree* year = nullptr;
        for (CParseTree* c = PT::GetLiveSibling(head, -1); c; c = PT::GetLiveSibling(c, -1))
            if (c->IsLeaf() && c->IsCategoryA(ID_CARD_NUM)) {
                year = c;
                break;
            }
        if (!year || !CEngPolPhraseRules::IsYearNumber(year))
            return;
        CParseTree* before = PT::GetLiveSibling(year, -1);
        if (before && !before->IsCategoryA(ID_DET) && !before->IsCategoryA(ID_DP))
            return;
        // The words between: adjectives and nouns that are no unit; the last
        // lower-case common noun among them and the head is the noun the
        // year describes.
        auto commonNoun = [](CParseTree* leaf) {
            return leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PN) && !HasLeadingCapital(leaf) &&
                   GetCategoryName(PT::GetOriginalLexeme(leaf)).Find("I-ENOUN") == 0;
        };
        CParseTree* anchor = nullptr;  // the last common noun before the head
        bool capitalised = false;
        for (CParseTree* c = PT::GetLiveSibling(year, 1); c && c != head; c = PT::GetLiveSibling(c, 1)) {
            if (!c->IsLeaf() || !(c->IsCategoryA(ID_ADJ) || c->IsCategoryA(ID_NOUN)) || c->IsCategoryA(ID_CARD_NUM) ||
                IsUnitWord(c))
                return;
            if (c->IsCategoryA(ID_PN) || (HasLeadingCapital(c) && !c->IsCategoryA(ID_ADJ)))
                capitalised = true;
            else if (capitalised)
                return;  // a common word after a name: not a chain this rule knows
            else if (commonNoun(c))
                anchor = c;
        }
        const bool headCommon = commonNoun(head);
        const bool plural = head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
        if (headCommon) {
            // A lower-case head: singular, and the year after a determiner
            // or with words between ("2004 world champion").
            if (plural || capitalised || (!before && PT::GetLiveSibling(year, 1) == head))
                return;
            anchor = head;
        } else if (!anchor) {
            // A capitalised head ("In 2014 Scotland" needs the determiner).
            if (!before || (!HasLeadingCapital(head) && !head->IsCategoryA(ID_PN)))
                return;
        }
        PT::SetLiteralWord(year, (std::string("z ") + year->GetOwnText().GetString() + " roku").c_str(), ID_PN, ID_MOD);
        // Before a name the year stays with the noun before it, which the
        // name rule below makes the head.
        PT::MoveAfter(year, anchor ? anchor : head);
        yearAfterNoun = anchor && anchor != head ? year : nullptr;
    }

    // Units of measure that a number before them counts ("a 1500 metre race").
    static bool IsUnitWord(CParseTree* leaf) {
        static const char* const kUnits[] = {
            "km", "m", "cm", "mm", "mi", "ft", "in", "kg", "g", "lb", "t", "mph", "kph", "ha",
            "mile", "metre", "meter", "kilometre", "kilometer", "foot", "feet", "inch", "yard",
            "pound", "ton", "tonne", "gram", "kilogram", "litre", "liter", "gallon", "acre",
            "hectare", "dollar", "euro", "page", "seat", "room", "bed", "man", "person", "word",
            "year", "hour", "minute", "second", "day", "week", "month", "volt", "watt", "horsepower"};
        CString text = leaf->GetOwnText();
        text.MakeLower();
        for (const char* unit : kUnits)
            if (text == unit)
                return true;
        return false;
    }

    void NumeralModifier() {
        CParseTree* mod = NpChild(np, ID_MOD);
        if (mod && NpChild(np, ID_PRED))
            PT::SelectReadingOfCategory(PT::FindHeadLeaf(mod), ID_NUM);
    }

    // "about twenty people", "around 5 dollars": "około" before the numeral,
    // which takes the genitive ("około dwudziestu osób").
    void AboutNumber() {
        for (CParseTree* about : np->GetChildren()) {
            if (!about || PT::IsRemoved(about) || !about->IsLeaf() || !about->HasSyntRole(ID_MOD) ||
                !(HasIdent(about, "I-EPREP_about") || HasIdent(about, "I-EPREP_around") ||
                  HasIdent(about, "I-EADV0_about") || HasIdent(about, "I-EADV0_around")))
                continue;
            CParseTree* number = PT::GetLiveSibling(about, 1);
            // "about a year", "about an hour": "około roku", the article left out.
            if (number && number->IsLeaf() && number->HasSyntRole(ID_DETERM) &&
                (HasIdent(number, "I-EART_a") || HasIdent(number, "I-EART_an"))) {
                CParseTree* head = Head();
                if (!head || head == number || !head->IsCategoryA(ID_NOUN) || PT::GetLiveSibling(number, 1) != head)
                    return;
                if (!AboutAfterFor(about)) {
                    TranslateAs(t, about, CP1250("I-PPREP-około"));
                    if (CParseTree* translated = PT::GetLiveSibling(number, -1); translated && translated->IsLeaf())
                        translated->SetSyntRole(ID_DUMMY);
                }
                PT::MarkSubtreeRemoved(number, false);
                PT::SetAttributeDown(head, ID_CASE, Locked(ID_F_GEN));
                return;
            }
            if (!number || !number->IsLeaf() || !number->IsCategoryA(ID_NUM) || !number->HasSyntRole(ID_DETERM))
                return;
            if (!AboutAfterFor(about)) {
                TranslateAs(t, about, CP1250("I-PPREP-około"));
                if (CParseTree* translated = PT::GetLiveSibling(number, -1); translated && translated->IsLeaf())
                    translated->SetSyntRole(ID_DUMMY);
            }
            PT::SetAttributeDown(number, ID_CASE, Locked(ID_F_GEN));
            // The counted noun too: after "dwa", "trzy", "cztery" it would agree ("około trzech godzin").
            if (CParseTree* head = Head(); head && head != number && head->IsCategoryA(ID_NOUN))
                PT::SetAttributeDown(head, ID_CASE, Locked(ID_F_GEN));
            return;
        }
    }

    // "for about a year": "około" alone stands for both ("pracowała tam
    // około roku"). False when the phrase is not one of for.
    bool AboutAfterFor(CParseTree* about) {
        CParseTree* pp = np->GetParent();
        if (!pp || !pp->IsCategoryA(ID_PP) || !np->HasSyntRole(ID_MOD))
            return false;
        CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
        if (!prep || !prep->IsLeaf() || PT::GetLiveSibling(prep, 1) != np)
            return false;
        if (!HasIdent(prep, "I-EPREP_for") && !HasIdent(prep, "I-PPREP-przez"))
            return false;
        // A new word takes the place of both, so that no verb reads for or
        // about as its own preposition ("czekałem około godziny", not "na
        // godzinę"; "rozmawialiśmy około godziny", not "o godzinie").
        CParseTree* okolo = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
        PT::ReplaceLexeme(okolo, false, CP1250("około"), IdentId(CP1250("I-PPREP-około")));
        pp->InsertChild(okolo, pp->GetChildIndex(prep));
        PT::MarkSubtreeRemoved(prep, false);
        PT::MarkSubtreeRemoved(about, false);
        return true;
    }

    void MineAsPronoun() {
        CParseTree* parent = np->GetParent();
        CParseTree* head = Head();
        if (!parent || !HasIdent(head, "I-ENOUN0_mine"))
            return;
        const bool modifierOfNp =
            (np->HasSyntRole(ID_MOD) || np->HasSyntRole(ID_PRED)) && parent->IsCategoryA(ID_NP);
        // "the mine", "an old mine", "coal mines": with a word before it, or in
        // the plural, mine is the noun.
        if (head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
            return;
        for (CParseTree* child : np->GetChildren())
            if (child && child != head && !PT::IsRemoved(child) && np->GetChildIndex(child) < np->GetChildIndex(head) &&
                !child->IsCategoryA(ID_DELIM))
                return;
        if (!modifierOfNp)
            PT::SelectReadingOfCategory(head, ID_PRON);
    }

    void LanguageName() {
        // The clause's number before the searches for the names.
        CParseTree* clause = PT::FindAncestorOfCategory(np, ID_SNT);
        if (!clause || !clause->HasMorphValue(ID_NUMBER, ID_F_SING) || clause->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
            return;
        CParseTree* name = FirstOfIdents(
            {"I-EPN_English", "I-EPN_Dutch", "I-EPN_French", "I-EPN_Irish"},
            [&](const char* ident) { return DescendantWithIdent(np, ID_PN, ID_PRED, ident); });
        if (name)
            PT::SelectReadingOfCategory(name, ID_ADJ);
    }

    void WeekdayModifier() {
        // The weekday first: the other tests walk the tree.
        if (PT::CountLiveChildren(np) != 1 || !np->GetParent())
            return;
        CParseTree* head = Head();
        if (!head)
            return;
        const bool weekday = FirstOfIdents({"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday",
                                            "I-EPN_Thursday", "I-EPN_Friday", "I-EPN_Saturday",
                                            "I-EPN_Sunday"},
                                           [&](const char* ident) { return HasIdent(head, ident) ? head : nullptr; });
        if (!weekday || !SaysWhen() || PT::FindAncestorOfCategory(np, ID_PP))
            return;
        if (HasIdent(PT::FindPreviousLeaf(head), "I-EPREP_in"))
            return;
        // The NP becomes a PP "w" + the weekday in the accusative.
        CParseTree* inner = CreateTreeNode(np->GetLexemeId(), np->GetCategory(), np->GetSyntRole(), nullptr);
        PT::CopyMorphForms(np, inner);
        PT::MoveChildren(np, inner, 0);
        np->SetCategory(ID_PP);
        np->InsertChild(inner);
        PT::SetAttributeDown(inner, ID_CASE, Locked(ID_F_ACC));
        CParseTree* prep = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
        PT::ReplaceLexeme(prep, false, "w", IdentId("I-PPREP-w"));
        prep->SetSyntRole(ID_PRED);
        np->InsertChild(prep, 0);
    }

    // Rules 5 and 6: a capitalised name after Miss or a title stays untranslated.
    void TitleBeforeName() {
        if (TitleLeafBeforeName())
            return;
        CParseTree* mod = NpChild(np, ID_MOD);
        CParseTree* pred = NpChild(np, ID_PRED);
        if (!mod || !pred || !PT::PrecedesSibling(mod, pred))
            return;
        CParseTree* title = PT::FindHeadLeaf(mod);
        CParseTree* name = PT::FindHeadLeaf(pred);
        if (!title || !name)
            return;
        if (HasIdent(title, "I-EPN_Miss") && HasLeadingCapital(name))
            name->SetLexemeId(0);
        if (title->GetLexemeId() == 0) {
            const CString& text = title->GetOwnText();
            const bool isTitle =
                text == "Mr." || text == "Ms." || text == "Ms" || text == "Mrs." || text == "Mrs";
            if (isTitle && HasLeadingCapital(name))
                name->SetLexemeId(0);
        }
    }

    // "the Italian tenor Marco Bellini", "the river Vltava": a common noun
    // before the name of what it is heads the phrase and takes its case ("z
    // włoskim tenorem Marco Bellini"); the name after it is kept as written.
    void PersonNounBeforeName() {
        std::vector<CParseTree*> live;
        for (CParseTree* child : np->GetChildren())
            if (child && !PT::IsRemoved(child))
                live.push_back(child);
        if (live.size() < 2 || !live.back()->HasSyntRole(ID_PRED))
            return;
        size_t first = live.size();
        while (first > 0 && live.size() - first < 3) {
            CParseTree* c = live[first - 1];
            if (!c->IsLeaf() || !HasLeadingCapital(c) || c->IsCategoryA(ID_ADJ) || c->IsCategoryA(ID_DET) ||
                (first < live.size() && !c->HasSyntRole(ID_MOD)))
                break;
            --first;
        }
        if (first == 0 || first == live.size())
            return;
        // A year the rule above put after the noun stays between ("mistrz z
        // 1998 roku Jan Kos").
        if (first > 1 && live[first - 1] == yearAfterNoun)
            --first;
        CParseTree* noun = live[first - 1];
        if (!noun->IsLeaf() || !noun->HasSyntRole(ID_MOD) || !noun->IsCategoryA(ID_NOUN) || noun->IsCategoryA(ID_PN) ||
            noun->IsCategoryA(ID_PRON) || HasLeadingCapital(noun) || noun->GetLexemeId() == 0 ||
            noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
            return;
        // A name Polish lacks: one it has may be a phrase of its own that the
        // parse ran into the noun ("after the war Germany"). A numeral before
        // the noun counts it, not the name.
        bool name = false;
        for (size_t i = first; i < live.size(); ++i)
            name = name || (live[i]->GetLexemeId() == 0 && live[i] != yearAfterNoun);
        if (!name || PT::FindChildOfCategory(np, ID_CARD_NUM))
            return;
        // A case a rule gave the old head ("from" with the genitive) goes to the noun.
        if (const int caseBefore = live.back()->GetMorphValueRaw(ID_CASE))
            noun->SetMorphValue(ID_CASE, caseBefore);
        noun->SetSyntRole(ID_PRED);
        for (size_t i = first; i < live.size(); ++i)
            if (live[i] == yearAfterNoun)
                continue;
            else if (live[i]->GetLexemeId() == 0 || !live[i]->IsCategoryA(ID_PN))
                PT::SetLiteralWord(live[i], live[i]->GetOwnText().GetString(), ID_PN, ID_MOD);
            else
                live[i]->SetSyntRole(ID_MOD);
    }

    // "at 9:30 local time", "at noon Eastern time": the time of a zone after a
    // clock time is its genitive attribute ("o 9:30 lokalnego czasu"), also
    // where the parse left it beside the phrase of the clock time.
    void ZoneAfterClockTime() {
        CParseTree* head = Head();
        CParseTree* parent = np->GetParent();
        if (!head || !parent || !HasIdent(head, "I-ENOUN0_time") || PT::CountLiveChildren(np) != 2 ||
            !PT::FindChild(np, ID_ADJ, ID_MOD))
            return;
        CParseTree* before = PT::GetLiveSibling(np, -1);
        CParseTree* clock = before && before->IsCategoryA(ID_PP) ? PT::FindHeadLeaf(NpChild(before, ID_MOD)) : nullptr;
        if (!clock)
            return;
        CString text = clock->GetOwnText();
        text.MakeLower();
        bool digits = text == "noon" || text == "midnight";
        for (int i = 0; i < text.GetLength(); ++i)
            digits = digits || (text[i] >= '0' && text[i] <= '9');
        if (!digits)
            return;
        np->GetSyntRoles().assign(1, ID_MOD);
        PT::SetAttributeDown(np, ID_CASE, Locked(ID_F_GEN));
    }

    // The phrase says when: it is no noun phrase of the verb's, or an object
    // after the first one, or a time after a verb that does not take it as
    // its object ("came last week", "will come Monday"; not "spent last week",
    // "enjoyed every day").
    bool SaysWhen() {
        bool adverbial = HasFirstRole(np, ID_MOD);
        if (!adverbial && HasFirstRole(np, ID_OBJ))
            for (CParseTree* sibling : np->GetParent()->GetChildren()) {
                if (sibling == np)
                    break;
                if (sibling && !PT::IsRemoved(sibling) && sibling->IsCategoryA(ID_NP) && sibling->HasSyntRole(ID_OBJ))
                    adverbial = true;
            }
        // "came last week", "runs every morning": a time after a verb that does not
        // take it as its object ("spent last week", "enjoyed every day") says when.
        if (!adverbial && HasFirstRole(np, ID_OBJ) && np->GetParent()->IsCategoryA(ID_VP)) {
            CParseTree* verb = PT::FindHeadLeaf(np->GetParent());
            adverbial = verb && verb->IsCategoryA(ID_VERB);
            for (const char* ident : {"I-EVERB_spend", "I-EVERB_have", "I-EVERB_remember", "I-EVERB_enjoy",
                                      "I-EVERB_love", "I-EVERB_like", "I-EVERB_hate", "I-EVERB_need",
                                      "I-EVERB_plan", "I-EVERB_waste", "I-EVERB_choose", "I-EVERB_take",
                                      "I-EVERB_pick", "I-EVERB_prefer", "I-EVERB_book", "I-EVERB_forget"})
                adverbial = adverbial && PT::GetOriginalLexeme(verb) != IdentId(ident);
        }
        return adverbial;
    }

    // "last week", "next year", "every day", "each week" beside the verb: Polish says
    // "w zeszłym tygodniu", "w przyszłym roku" (a PP of the locative) and,
    // for the times of day and "every", "zeszłej nocy", "każdego dnia" (the
    // genitive). Taken as a time only where it is no first object.
    void TimeModifier() {
        CParseTree* head = Head();
        if (!head || !np->GetParent())
            return;
        // Only the time itself, perhaps with its article: "abroad next year" parsed
        // as one phrase stays as it is.
        int words = 0;
        for (CParseTree* child : np->GetChildren())
            if (child && !PT::IsRemoved(child) && !child->IsCategoryA(ID_ART))
                ++words;
        if (words != 2)
            return;
        static const char* const kWhich[][2] = {{"I-EADJ0_last", CP1250("I-PADJ-zeszły")},
                                                {"I-EADJ0_next", CP1250("I-PADJ-przyszły")},
                                                {"I-EDET0_this", CP1250("I-PDETP-ten")},
                                                {"I-EDET0_every", CP1250("I-PDETP-każdy")},
                                                {"I-EDET0_each", CP1250("I-PDETP-każdy")}};
        CParseTree* which = nullptr;
        const char* polish = nullptr;
        for (const auto& row : kWhich)
            for (CParseTree* child : np->GetChildren())
                if (!which && child != head && HasIdent(child, row[0])) {
                    which = child;
                    polish = row[1];
                }
        if (!which)
            return;
        const bool dayPart = FirstOfIdents({"I-ENOUN0_night", "I-ENOUN0_day", "I-ENOUN0_evening", "I-ENOUN0_morning"},
                                           [&](const char* ident) { return HasIdent(head, ident) ? head : nullptr; });
        const bool period = FirstOfIdents({"I-ENOUN0_week", "I-ENOUN0_month", "I-ENOUN0_year", "I-ENOUN0_weekend",
                                           "I-ENOUN0_summer", "I-ENOUN0_winter", "I-ENOUN0_spring",
                                           "I-ENOUN0_autumn", "I-ENOUN0_century"},
                                          [&](const char* ident) { return HasIdent(head, ident) ? head : nullptr; });
        if (!dayPart && !period)
            return;
        // The walks up the tree last.
        if (PT::FindAncestorOfCategory(np, ID_PP) || !SaysWhen())
            return;
        // Read before the translation replaces the English word.
        const bool every = HasIdent(which, "I-EDET0_every") || HasIdent(which, "I-EDET0_each");
        TranslateAs(t, which, polish);
        np->GetSyntRoles().assign(1, ID_MOD);
        // The morning of a day is "ranek" ("każdego ranka", "zeszłego ranka").
        if (HasIdent(head, "I-ENOUN0_morning"))
            TranslateAs(t, head, "I-PN-ranek");
        if (dayPart || every) {
            PT::SetAttributeDown(np, ID_CASE, Locked(ID_F_GEN));
            return;
        }
        CParseTree* inner = CreateTreeNode(np->GetLexemeId(), np->GetCategory(), ID_MOD, nullptr);
        PT::CopyMorphForms(np, inner);
        PT::MoveChildren(np, inner, 0);
        np->SetCategory(ID_PP);
        np->InsertChild(inner);
        PT::SetAttributeDown(inner, ID_CASE, Locked(ID_F_LOC));
        CParseTree* prep = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
        PT::ReplaceLexeme(prep, false, "w", IdentId("I-PPREP-w"));
        prep->SetSyntRole(ID_PRED);
        np->InsertChild(prep, 0);
    }

    // The live children of the phrase before its head (role PRED) into
    // before; the head, null when the phrase has none.
    CParseTree* ChildrenBeforeHead(std::vector<CParseTree*>& before) const {
        for (CParseTree* child : np->GetChildren()) {
            if (!child || PT::IsRemoved(child))
                continue;
            if (child->HasSyntRole(ID_PRED))
                return child;
            before.push_back(child);
        }
        return nullptr;
    }

    // "configuration files" -> "pliki konfiguracji": a common noun right before
    // the head noun becomes its genitive attribute, which Polish puts after it.
    // A run of such nouns does so word by word, the nearest first ("airport
    // fire vehicle": "pojazd ognia lotniska"); the generator keeps that order.
    void NounModifierAsGenitive() {
        std::vector<CParseTree*> before;
        CParseTree* head = ChildrenBeforeHead(before);
        auto commonNoun = [](CParseTree* leaf) {
            return leaf && leaf->IsLeaf() && leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PN) &&
                   !leaf->IsCategoryA(ID_PRON) && !leaf->IsCategoryA(ID_NUM) && !leaf->FindProperty(ID_PHRASE_TREE) &&
                   !HasLeadingCapital(leaf) && leaf->GetLexemeId() != 0;
        };
        if (!commonNoun(head))
            return;
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            CParseTree* modifier = *it;
            if (!commonNoun(modifier) || !modifier->HasSyntRole(ID_MOD))
                return;
            // A gerund ("swimming pool") keeps its place; a word that is an
            // adjective too is read as one ("gold medal": "złoty medal").
            if (modifier->HasMorphValue(ID_VB_FORM, 0x20100009))
                return;
            if (PT::HasAlternativeReadingOfCategory(modifier, ID_ADJ)) {
                PT::SelectReadingOfCategory(modifier, ID_ADJ);
                return;
            }
            modifier->SetSyntRole(ID_DETERM);
        }
    }

    // "the Abu Simbel temple", "the Great Britain team": a name before a
    // lower-case common noun follows it in Polish ("świątynia Abu Simbel"),
    // with the nouns that went after the head before it ("stacja autobusów
    // Port Arthur"). A name Polish inflects takes the genitive ("drużyna
    // Wielkiej Brytanii"); a capitalised common word inside the name is kept
    // as written.
    void NamesBeforeLowerCaseNoun() {
        std::vector<CParseTree*> before;
        CParseTree* head = ChildrenBeforeHead(before);
        if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) ||
            head->IsCategoryA(ID_PRON) || head->IsCategoryA(ID_NUM) || head->GetLexemeId() == 0 ||
            head->FindProperty(ID_PHRASE_TREE))
            return;
        // A capitalised head ("New York University") takes only a place name
        // Polish has as one phrase, right before it ("Uniwersytet Nowego Jorku").
        const bool capitalHead = HasLeadingCapital(head);
        // The nouns that already follow the head as its genitive attributes.
        size_t end = before.size();
        while (end > 0 && before[end - 1]->HasSyntRole(ID_DETERM) && before[end - 1]->IsLeaf() &&
               before[end - 1]->IsCategoryA(ID_NOUN) && !HasLeadingCapital(before[end - 1]))
            --end;
        auto nameLeaf = [](CParseTree* c) {
            return c->IsLeaf() && HasLeadingCapital(c) && (c->IsCategoryA(ID_PN) ||
                                                           (c->IsCategoryA(ID_NOUN) && c->GetLexemeId() == 0));
        };
        auto nameNode = [](CParseTree* c) {
            if (c->IsLeaf() || !c->IsCategoryA(ID_NOUN0))
                return false;
            std::vector<CParseTree*> leaves;
            c->CollectLeaves(leaves);
            bool proper = false;
            for (CParseTree* leaf : leaves) {
                if (PT::IsRemoved(leaf))
                    continue;
                if (!HasLeadingCapital(leaf))
                    return false;
                proper = proper || leaf->IsCategoryA(ID_PN) || leaf->FindProperty(ID_PHRASE_TREE);
            }
            return proper;
        };
        auto capitalNoun = [](CParseTree* c) {
            return c->IsLeaf() && HasLeadingCapital(c) && c->IsCategoryA(ID_NOUN) && !c->IsCategoryA(ID_PRON) &&
                   !c->FindProperty(ID_PHRASE_TREE);
        };
        size_t start = end;
        bool name = false;
        while (start > 0 && start + 3 > end) {
            CParseTree* c = before[start - 1];
            if (!c->HasSyntRole(ID_MOD) || !(nameLeaf(c) || nameNode(c) || capitalNoun(c)))
                break;
            name = name || nameLeaf(c) || nameNode(c);
            --start;
        }
        // Without a word before it a lone name may be a phrase of its own
        // that the parse ran into the noun ("take Tom home").
        if (!name || start == end || (start == 0 && end - start < 2 && !capitalHead))
            return;
        if (capitalHead && (end - start != 1 || end != before.size() || !nameNode(before[start])))
            return;
        // A longer capitalised run is a name of its own ("the New York Stock Exchange").
        if (start > 0 && before[start - 1]->IsLeaf() && HasLeadingCapital(before[start - 1]) &&
            !before[start - 1]->IsCategoryA(ID_DET))
            return;
        // "by the time Tom gets here": a noun before the name ends a phrase of its own.
        if (start > 0 && before[start - 1]->IsCategoryA(ID_NOUN))
            return;
        // A name of several words is kept as written ("Port Arthur"); one
        // that opens with a known name, a person's, stays where it is ("a Tom
        // Hanks film").
        const bool several = end - start > 1;
        if (several && before[start]->IsLeaf() && IsPolishNameSpelt(before[start]->GetOwnText()))
            return;
        int at = np->GetChildIndex(head) + 1;
        for (size_t i = start; i < end; ++i) {
            CParseTree* c = before[i];
            if (c->IsLeaf() && c->GetLexemeId() != 0 && (several || !c->IsCategoryA(ID_PN)))
                PT::SetLiteralWord(c, c->GetOwnText().GetString(), ID_PN, ID_MOD);
            else
                SetGenitive(c);
            PT::MoveSubtree(c, np, at);
            at = np->GetChildIndex(c) + 1;
        }
    }

    // "Mrs. White", "Mr. Green", "Senator John Kerry": a title word, then one
    // to three capitalised words that end the phrase. The title becomes the
    // head, so that it takes the case and gives the verb its gender ("pani
    // White przyszła", "widziałem panią White", "spotkaliśmy senatora
    // Johna Kerry"). A woman's names are kept as written; a man's names are
    // left to the transfer of names, which inflects those the Polish lexicon
    // knows as men's names, and agree with the title.
    bool TitleLeafBeforeName() {
        CParseTree* title = nullptr;
        std::vector<CParseTree*> names;
        for (CParseTree* child : np->GetChildren()) {
            if (!child || PT::IsRemoved(child))
                continue;
            if (!title) {
                // An article before the title ("the Reverend Smith") stays
                // out of it.
                if (child->IsLeaf() && child->HasSyntRole(ID_DETERM) && child->IsCategoryA(ID_ART))
                    continue;
                if (!child->IsLeaf() || !child->HasSyntRole(ID_MOD))
                    return false;
                title = child;
            } else {
                if (!child->IsLeaf() || !HasLeadingCapital(child) || names.size() == 3)
                    return false;
                names.push_back(child);
            }
        }
        if (!title || names.empty() || !names.back()->HasSyntRole(ID_PRED))
            return false;
        for (size_t i = 0; i + 1 < names.size(); ++i)
            if (!names[i]->HasSyntRole(ID_MOD))
                return false;
        static const struct {
            const char* text;
            const char* word;  // the Polish title, UTF-8
            bool woman;
        } kTitles[] = {
            {"Mr", "pan", false},          {"Mr.", "pan", false},          {"Mrs", "pani", true},
            {"Mrs.", "pani", true},        {"Ms", "pani", true},           {"Ms.", "pani", true},
            {"Miss", "panna", true},       {"Dr", "doktor", false},        {"Dr.", "doktor", false},
            {"Prof.", "profesor", false},  {"Professor", "profesor", false}, {"Doctor", "doktor", false},
            {"President", "prezydent", false}, {"Senator", "senator", false}, {"Governor", "gubernator", false},
            {"General", "generał", false}, {"Colonel", "pułkownik", false}, {"Captain", "kapitan", false},
            {"Sergeant", "sierżant", false}, {"Lieutenant", "porucznik", false}, {"Mayor", "burmistrz", false},
            {"Chancellor", "kanclerz", false}, {"Ambassador", "ambasador", false}, {"Inspector", "inspektor", false},
            {"Coach", "trener", false},    {"Judge", "sędzia", false},     {"Bishop", "biskup", false},
            {"Cardinal", "kardynał", false},
            {"Pope", "papież", false},     {"King", "król", false},        {"Queen", "królowa", true},
            {"Prince", "książę", false},   {"Princess", "księżniczka", true},
            {"Emperor", "cesarz", false},  {"Empress", "cesarzowa", true}, {"Minister", "minister", false},
            {"Marshal", "marszałek", false}, {"Admiral", "admirał", false}, {"Commander", "dowódca", false},
            {"Secretary", "sekretarz", false}, {"Archbishop", "arcybiskup", false}, {"Sultan", "sułtan", false},
            {"Tsar", "car", false},        {"Rabbi", "rabin", false},      {"Sheikh", "szejk", false},
            {"Lord", "lord", false},       {"Father", "ojciec", false},
            {"Sister", "siostra", true},   {"Detective", "detektyw", false}, {"Chairman", "przewodniczący", false},
        };
        const char* word = nullptr;
        bool woman = false;
        for (const auto& entry : kTitles)
            if (title->GetOwnText() == entry.text) {
                word = entry.word;
                woman = entry.woman;
            }
        if (!word)
            return false;
        // Of several names the Polish title takes only a man's; a woman's
        // several names keep the English reading.
        if (names.size() > 1 && woman)
            return false;
        const std::string polish = platform::FromUtf8(word);
        // A case the phrase was given before ("the reign of King X") stays.
        const int caseBefore =
            title->GetMorphValueRaw(ID_CASE) ? title->GetMorphValueRaw(ID_CASE) : np->GetMorphValueRaw(ID_CASE);
        PT::ReplaceLexeme(title, false, polish.c_str(), 0);
        if (caseBefore != 0)
            title->SetMorphValue(ID_CASE, caseBefore);
        // Polish writes a title in lower case ("senator", "prezydent").
        title->RemoveProperty(ID_MARKED_CAPITALIZATION);
        title->SetSyntRole(ID_PRED);
        if (!title->IsCategoryA(ID_NOUN) || title->IsCategoryA(ID_PN))
            title->SetCategory(ID_NOUN0);
        if (woman || names.size() == 1 && !IsPersonalName(names.back())) {
            for (CParseTree* name : names)
                PT::SetLiteralWord(name, name->GetOwnText().GetString(), ID_PN, ID_MOD);
            return true;
        }
        for (CParseTree* name : names)
            name->SetSyntRole(ID_MOD);
        titleOfNames = title;
        return true;
    }

    // The lexemes of both are of one language (a name left English is not).
    static bool SameLanguage(CParseTree* a, CParseTree* b) {
        constexpr unsigned kLanguageBits = 0xF0000000u;
        return (static_cast<unsigned>(a->GetLexemeId()) & kLanguageBits) ==
               (static_cast<unsigned>(b->GetLexemeId()) & kLanguageBits);
    }

    // A capitalised word read as a name ("Green" may be read as the colour).
    static bool IsPersonalName(CParseTree* leaf) { return leaf && leaf->IsCategoryA(ID_PN); }

    // After the transfer: the words before the head noun that a rule moved
    // under a numeral agree with the noun.
    void WordsAgreeWithHead() {
        if (!agreeWithHead)
            return;
        CParseTree* head = PT::FindChildWithRole(np, ID_PRED);
        if (!head || !head->IsLeaf())
            return;
        for (CParseTree* child : np->GetChildren())
            if (child && child != head && !PT::IsRemoved(child) && child->IsLeaf() &&
                (child->IsCategoryA(ID_DET) || child->IsCategoryA(ID_ADJ)) && !child->IsCategoryA(ID_NUM))
                PT::LinkAdjustPair(child, head);
    }

    // After the transfer: the names after a title agree with it in case.
    void NamesAgreeWithTitle() {
        if (!titleOfNames)
            return;
        CParseTree* title = nullptr;
        for (CParseTree* child : np->GetChildren())
            if (child && !PT::IsRemoved(child) && child->HasSyntRole(ID_PRED) && child->IsLeaf())
                title = child;
        if (!title)
            return;
        for (CParseTree* child : np->GetChildren())
            if (child && child != title && !PT::IsRemoved(child) && child->IsLeaf() && child->IsCategoryA(ID_PN) &&
                SameLanguage(child, title))
                PT::LinkAdjustPair(child, title);
    }

    // After the transfer: names headed by a given name that the Polish lexicon
    // has as a woman's ("Anna Berg", "Maria") are hers, so that the verb, the
    // adjectives and the participles said of them are feminine ("Anna Berg
    // była zmęczona").
    void NamesOfAWoman() {
        CParseTree* head = PT::FindChildWithRole(np, ID_PRED);
        auto nameLeaf = [](CParseTree* c) {
            return c && c->IsLeaf() && !PT::IsRemoved(c) && HasLeadingCapital(c) &&
                   (c->IsCategoryA(ID_PN) || (c->IsCategoryA(ID_NOUN) && c->GetLexemeId() == 0));
        };
        if (!nameLeaf(head) || head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
            return;
        std::vector<CParseTree*> run{head};
        for (CParseTree* c = PT::GetLiveSibling(head, -1); nameLeaf(c) && run.size() < 4; c = PT::GetLiveSibling(c, -1))
            run.insert(run.begin(), c);
        CParseTree* given = run.front();
        const bool feminine = given->GetLexemeId() != 0 && GetCategoryName(given->GetLexemeId()).Find("I-PPN_") == 0
                                  ? given->GetMorphValue(ID_GENDER) == ID_F_FEM
                                  : WomansGivenName(given->GetOwnText());
        if (!feminine)
            return;
        for (CParseTree* leaf : run)
            leaf->SetMorphValue(ID_GENDER, Locked(ID_F_FEM));
        PT::SetAttributeDown(np, ID_GENDER, Locked(ID_F_FEM));
    }

    void Times() {
        CParseTree* count = PT::FindChildOfCategory(np, ID_NUM);
        if (!count)
            count = PT::FindChildOfCategory(np, ID_DET0);
        if (!count || HasIdent(count, "I-EDET0_all"))
            return;
        CParseTree* time = DescendantWithIdent(np, ID_NOUN0, ID_PRED, "I-ENOUN0_time");
        if (!time)
            return;
        // Determiners of an amount or an owner measure time, they do not
        // count its occurrences: "no time" is "żadnego czasu", "his time"
        // "jego czas", while "this time" and "every time" are "raz".
        for (const char* amount : {"I-EDET0_no", "I-EDET0_some", "I-EDET0_any", "I-EDET0_much", "I-EDET0_more",
                                   "I-EDET0_most", "I-EDET0_less", "I-EDET0_little", "I-EDET0_enough",
                                   "I-EDET0_my", "I-EDET0_your", "I-EDET0_his", "I-EDET0_her", "I-EDET0_its",
                                   "I-EDET0_our", "I-EDET0_their"})
            if (HasIdent(count, amount))
                return;
        TranslateAs(t, time, "I-PN-raz");
    }

    // "the same city": the one already meant, "to samo miasto" ("w tym samym
    // mieście"), not "takie samo", which is one of a kind.
    void TheSame() {
        CParseTree* article = PT::FindChildOfCategory(np, ID_DET);
        if (!HasIdent(article, "I-EART_the"))
            return;
        // "do the same": the same alone is "to samo", neuter; said of
        // something after be or remain it stays the adjective ("są takie same").
        CParseTree* verb = np->GetParent() && np->GetParent()->IsCategoryA(ID_VP) ? PT::FindHeadLeaf(np->GetParent())
                                                                                  : nullptr;
        // The verb may be Polish already: its English lexeme decides. Asked
        // only of a phrase of "same" alone.
        auto copula = [verb] {
            const CString english = verb ? GetCategoryName(PT::GetOriginalLexeme(verb)) : CString();
            bool found = false;
            for (const char* ident : {"I-EAUX_be", "I-EVERB_be", "I-EVERB_remain", "I-EVERB_stay", "I-EVERB_become",
                                      "I-EVERB_look", "I-EVERB_seem", "I-EVERB_feel"})
                found = found || HasIdent(verb, ident) || english == ident;
            return found;
        };
        if (CParseTree* adjp = PT::FindChild(np, ID_ADJP, ID_PRED); adjp && PT::CountLiveChildren(np) == 2 &&
                                                                     PT::CountLiveChildren(adjp) == 1 && !copula()) {
            CParseTree* alone = PT::GetLiveChild(adjp, 0);
            CString word = alone && alone->IsLeaf() ? alone->GetOwnText() : CString();
            word.MakeLower();
            if (word == "same") {
                CParseTree* ten = TranslateAs(t, article, "I-PDETP-ten");
                CParseTree* sam = TranslateAs(t, alone, "I-PADJ-sam");
                for (CParseTree* node : {ten, sam, np})
                    if (node) {
                        node->SetMorphValue(ID_GENDER, Locked(ID_F_NEUT));
                        node->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
                    }
                return;
            }
        }
        CParseTree* same = DescendantWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_same");
        if (!same || !(PT::FindDescendant(np, ID_NP, ID_PRED) || PT::FindChild(np, ID_NOUN, ID_PRED)))
            return;
        TranslateAs(t, article, "I-PDETP-ten");
        TranslateAs(t, same, "I-PADJ-sam");
    }

    void ThatBeforeAdjective() {
        CParseTree* that = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_that");
        CParseTree* head = Head();
        if (that && head && head->IsCategoryA(ID_ADJ))
            PT::SelectReadingOfCategory(that, ID_ADV);
    }

    void OrderWithGerund() {
        CParseTree* order = ChildWithIdent(np, ID_NOUN, ID_PRED, "I-ENOUN0_order");
        CParseTree* pp = PT::FindChild(np, ID_PP, ID_DETERM);
        CParseTree* object = NpChild(pp, ID_MOD);
        CParseTree* verb = PT::FindHeadLeaf(object);
        if (order && verb && verb->HasMorphValue(ID_VB_FORM, kGerForm))
            TranslateAs(t, order, CP1250("I-PN-porządek"));
    }

    void PresentAsGift() {
        CParseTree* present = PT::FindHeadLeaf(NpChild(np, ID_PRED));
        if (!HasIdent(present, "I-ENOUN0_present"))
            return;
        CParseTree* det = PT::FindChildOfCategory(np, ID_DET);
        if (NpChild(np, ID_MOD) || PT::FindChildOfCategory(np, ID_ADJ) ||
            (det && !HasIdent(det, "I-EART_the")))
            TranslateAs(t, present, "I-PN-prezent");
    }

    void DifficultyWithGerund() {
        CParseTree* noun = PT::FindHeadLeaf(NpChild(np, ID_PRED));
        if (!HasIdent(noun, "I-ENOUN0_difficulty") && !HasIdent(noun, "I-ENOUN0_trouble"))
            return;
        CParseTree* adjp = PT::FindChild(np, ID_ADJP, ID_MOD);
        CParseTree* gerund = PT::FindHeadLeaf(adjp);
        CParseTree* vp = PT::FindChild(adjp, ID_VP, ID_PRED);
        if (!gerund || !vp || !gerund->HasMorphValue(ID_VB_FORM, kGerForm))
            return;
        // "z" + the gerund's verb phrase as a new prepositional modifier.
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, np);
        pp->InsertChild(PT::CreateWordNode("z", ID_PREP, ID_PRED, false));
        CParseTree* object = CreateTreeNode(0, ID_NP, ID_MOD, pp);
        PT::MoveSubtree(vp, object, -1);
        PT::MarkSubtreeRemoved(adjp, false);
    }

    void OneAsHead() {
        const int oneId = IdentId("I-EPRON0_one");
        CParseTree* one = oneId ? PT::FindChildExactWithLexeme(np, ID_PRON0, ID_PRED, oneId) : nullptr;
        if (!one)
            return;
        CParseTree* parent = np->GetParent();
        CParseTree* modifier = PT::FindChildWithRole(np, ID_MOD);
        if (!modifier)
            modifier = PT::FindChildWithRole(parent, ID_MOD);
        if (!modifier)
            return;
        CParseTree* head = Head();
        Remove(one);
        PT::CopyAgreement(modifier, head);
        CParseTree* governing = PT::FindGoverningHead(np);
        if (governing && parent)
            PT::LinkAdjustPair(parent, governing);
        modifier->SetSyntRole(ID_PRED);
    }

    void ThisOne() {
        CParseTree* det = PT::FindChildOfCategory(np, ID_DET);
        CParseTree* pred = NpChild(np, ID_PRED);
        if (!det || det->IsCategoryA(ID_ART) || !pred)
            return;
        CParseTree* one = PT::FindChildWithRole(pred, ID_PRED);
        if (!one || !one->IsLeaf() || !HasIdent(one, "I-ENUM_one") || PT::CountLiveChildren(pred) != 1)
            return;
        Remove(one);
        det->SetSyntRole(ID_PRED);
    }

    void NoneOf() {
        if (!ChildWithIdent(np, ID_PRON, ID_PRED, "I-EPRON_none"))
            return;
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_SYNT_ROLE, "I-EPREP_of", of);
        CParseTree* object = NpChild(pp, ID_MOD);
        if (!object)
            return;
        TranslateAs(t, of, "I-PPREP-z");
        SetGenitive(object);
    }

    void NoOne() {
        CParseTree* no = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_no");
        // "one" as a phrase of its own or as the word itself beside "no".
        CParseTree* pred = PT::FindChildWithRole(np, ID_PRED);
        CParseTree* head = PT::FindHeadLeaf(pred);
        if (!no || !pred || !head || (!pred->IsLeaf() && PT::CountLiveChildren(pred) != 1))
            return;
        // Besides "no" and "one" only modifiers ("no one other than you",
        // "no one else", "no one who knew").
        for (CParseTree* child : np->GetChildren())
            if (child && child != no && child != pred && !PT::IsRemoved(child) && !child->HasSyntRole(ID_MOD))
                return;
        CString word = head->GetOwnText();
        word.MakeLower();
        if (!HasIdent(head, "I-EPRON0_one") && word != CString("one"))
            return;
        Remove(no);
        CParseTree* nikt = TranslateAs(t, head, "I-PPRON-nikt");
        PT::SetAttributeDown(np, ID_NEG, ID_F_NEG_Y);
        // Nikt is masculine, whatever gender English one had, and so is its
        // phrase, modifiers and all, for the verb ("Nikt w szkole go nie widział").
        if (nikt && nikt->GetLexemeId() == GetCategoryId("I-PPRON-nikt"))
            for (CParseTree* node : {nikt, np}) {
                node->SetMorphValue(ID_GENDER, Locked(ID_F_MASC));
                node->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
            }
    }

    void SomeOf() {
        CParseTree *some = nullptr, *of = nullptr;
        CParseTree* dp = PartitiveDp(np, "I-EDET0_some", some, of);
        CParseTree* object = PT::FindChildOfCategory(np, ID_NP);
        if (!dp || !object)
            return;
        Remove(some);
        // "Część pracowników została aresztowana": some of things counted is
        // a part of them, some of a mass a little of it ("trochę wody").
        CParseTree* counted = PT::FindHeadLeaf(object);
        const bool plural = counted && counted->IsCategoryA(ID_NOUN) && counted->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
        TranslateAs(t, of, plural ? CP1250("I-PN-część") : CP1250("I-PADV-trochę"));
        SetGenitive(object);
        PT::SetAttributeDown(object, ID_NUMBER, Locked(ID_F_PLURAL));
    }

    // "Some of the workers were arrested" read with some as the head and the
    // phrase of of after it: things counted are a part of them ("Część
    // pracowników została aresztowana"); a mass keeps the dictionary's
    // "trochę" ("trochę wody").
    void SomeOfCounted() {
        CParseTree* some = ChildWithIdent(np, ID_DET0, ID_PRED, "I-EDET0_some");
        if (!some)
            return;
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_MOD, "I-EPREP_of", of);
        CParseTree* counted = PT::FindHeadLeaf(NpChild(pp, ID_MOD));
        // "some of them", "some of us": a part of the people named, "z" and
        // the genitive ("Część z nich była zmęczona").
        if (some && some->IsLeaf() && counted && counted->IsCategoryA(ID_PER_PRON) &&
            counted->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) {
            if (CParseTree* part = TranslateAs(t, some, CP1250("I-PN-część")))
                part->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
            TranslateAs(t, of, "I-PPREP-z");
            SetGenitive(NpChild(pp, ID_MOD));
            return;
        }
        if (!some || !some->IsLeaf() || !counted || !counted->IsCategoryA(ID_NOUN) || counted->IsCategoryA(ID_PRON) ||
            counted->GetMorphValue(ID_NUMBER) != ID_F_PLURAL)
            return;
        // A relative clause of the things counted would agree with część:
        // some goes before the noun instead ("Niektóre skały, które są
        // rzadkie").
        if (PT::FindChildOfCategory(np, ID_SNT) || PT::FindChildOfCategory(NpChild(pp, ID_MOD), ID_SNT)) {
            QuantityOfBecomesDeterminer({"some"}, true);
            return;
        }
        if (CParseTree* part = TranslateAs(t, some, CP1250("I-PN-część")))
            part->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
    }

    void EachOf() {
        CParseTree *each = nullptr, *of = nullptr;
        CParseTree* dp = PartitiveDp(np, "I-EDET0_each", each, of);
        CParseTree* object = PT::FindChildOfCategory(np, ID_NP);
        if (!dp) {
            // "each of the boys", "either of them" read as the determiner
            // heading the phrase with the phrase of of after it: "z" and the
            // genitive ("każdy z chłopców", "każdy z nich").
            CParseTree* head = FirstOfIdents({"I-EDET0_each", "I-EDET0_either", "I-EDET0_neither"},
                                             [&](const char* ident) { return ChildWithIdent(np, ID_DET0, ID_PRED, ident); });
            if (!head)
                return;
            CParseTree* pp = PpChildWithPrep(np, ID_MOD, "I-EPREP_of", of);
            object = NpChild(pp, ID_MOD);
            if (!object || !PT::PrecedesSibling(head, pp))
                return;
            TranslateAs(t, of, "I-PPREP-z");
            SetGenitive(object);
            PT::SetAttributeDown(object, ID_NUMBER, Locked(ID_F_PLURAL));
            return;
        }
        if (!object)
            return;
        each = TranslateAs(t, each, CP1250("I-PDETP-każdy"));
        each->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        dp->SetSyntRole(ID_PRED);
        CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
        np->InsertChild(pp, np->GetChildIndex(object));
        of = TranslateAs(t, of, "I-PPREP-z");
        PT::MoveSubtree(of, pp, -1);
        PT::MoveSubtree(object, pp, -1);
        SetGenitive(object);
        PT::SetAttributeDown(object, ID_NUMBER, Locked(ID_F_PLURAL));
    }

    void OneOf() {
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_SYNT_ROLE, "I-EPREP_of", of);
        CParseTree* object = PT::FindChildOfCategory(pp, ID_NP);
        if (!object)
            return;
        CParseTree* pred = NpChild(np, ID_PRED);
        CParseTree* one = DescendantWithIdent(pred, ID_PRON0, ID_PRED, "I-EPRON0_one");
        // "one of the best films": the parse may give one as the phrase's own
        // head word, which then gets a phrase of its own.
        if (!pred && object) {
            CParseTree* head = PT::FindChildWithRole(np, ID_PRED);
            CString word = head && head->IsLeaf() ? head->GetOwnText() : CString();
            word.MakeLower();
            if (word == "one") {
                one = head;
                pred = PT::InsertParent(head, ID_NP, ID_PRED);
            }
        }
        if (!one || !object)
            return;
        TranslateAs(t, one, "I-PDETP-jeden");
        PT::SetAttributeDown(pred, ID_NUMBER, Locked(ID_F_SING));
        // The generator gives "jeden" the gender of the noun it is one of.
        PT::LinkAdjustPair(pred, object);
        TranslateAs(t, of, "I-PPREP-z");
        SetGenitive(object);
    }

    // "Two of the victims": two, three or four before of is the numeral before
    // "z" and the genitive plural; the generator gives the numeral the gender
    // of that noun ("Dwie z ofiar były dziećmi").
    void SmallNumberOf() {
        CParseTree* number = PT::FindChildWithRole(np, ID_PRED);
        if (!number || !number->IsLeaf() || !(number->IsCategoryA(ID_NUM) || number->IsCategoryA(ID_NOUN)))
            return;
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_SYNT_ROLE, "I-EPREP_of", of);
        CParseTree* object = PT::FindChildOfCategory(pp, ID_NP);
        if (!number || !number->IsLeaf() || !(number->IsCategoryA(ID_NUM) || number->IsCategoryA(ID_NOUN)) ||
            !object || !of)
            return;
        CString word = number->GetOwnText();
        word.MakeLower();
        const char* polish = word == "two" ? "dwa" : word == "three" ? "trzy" : word == "four" ? "cztery" : nullptr;
        // A larger number read as one ("five of the ten players": "pięciu z
        // dziesięciu graczy") counts out of the phrase the same way.
        // Only a cardinal before a plural, not a share ("80% of its exports")
        // nor an ordinal ("the 1st of May").
        if (!polish) {
            CParseTree* counted = PT::FindHeadLeaf(object);
            if (!number->IsCategoryA(ID_CARD_NUM) || word == "one" || word.Find('%') >= 0 || !counted ||
                counted->GetMorphValue(ID_NUMBER) != ID_F_PLURAL)
                return;
            for (CParseTree* child : np->GetChildren())
                if (child && child != number && !PT::IsRemoved(child) && child->IsLeaf() &&
                    (child->GetOwnText() == "%" || child->GetOwnText() == "percent"))
                    return;
        }
        // The tagger may read the number as a noun ("Three of my friends").
        if (!number->IsCategoryA(ID_NUM)) {
            PT::ReplaceLexeme(number, false, polish, IdentId((std::string("I-PNUM-") + polish).c_str()));
            if (!number->IsCategoryA(ID_NUM))
                return;
        }
        CParseTree* pred = PT::InsertParent(number, ID_NP, ID_PRED);
        if (!pred)
            return;
        PT::SetAttributeDown(pred, ID_NUMBER, Locked(ID_F_PLURAL));
        PT::SetAttributeDown(np, ID_NUMBER, Locked(ID_F_PLURAL));
        TranslateAs(t, of, "I-PPREP-z");
        SetGenitive(object);
        PT::SetAttributeDown(object, ID_NUMBER, Locked(ID_F_PLURAL));
    }

    void DeterminerWithOf() {
        CParseTree* dp = PT::FindChild(np, ID_DP, ID_DETERM);
        CParseTree* det = PT::FindChildOfCategory(dp, ID_DET);
        CParseTree* of = ChildWithIdent(dp, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* object = NpChild(np, ID_PRED);
        if (!det || !of || !object)
            return;
        dp->SetSyntRole(ID_PRED);
        object->SetSyntRole(ID_MOD);
        det->SetSyntRole(ID_PRED);
        of = TranslateAs(t, of, "I-PPREP-z");
        of->SetSyntRole(ID_MOD);
        SetGenitive(object);
        object = TransferInPlace(t, object);
        PT::CopyAttribute(dp, PT::FindHeadLeaf(object), ID_GENDER);
    }

    void AllBeforeHead() {
        CParseTree* all = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_all");
        CParseTree* pred = NpChild(np, ID_PRED);
        if (all && pred && PT::CountLiveChildren(np) == 2)
            PT::MoveBefore(all, pred);
    }

    // "She sent a parcel to her father": a possessive that names the
    // clause's own subject is left out, as Polish does ("do ojca", not "do
    // jej ojca"). The subject is a personal pronoun of the same person and
    // number, or a noun of the third person and the same number.
    void OwnPossessive() {
        // Inside the subject ("my brother and his wife") the owner is someone
        // else: "jego żona".
        for (CParseTree* up = np; up && !up->IsCategoryA(ID_SNT); up = up->GetParent())
            if (up->IsCategoryA(ID_NP) && HasFirstRole(up, ID_SUBJ))
                return;
        struct Possessive {
            const char* text;
            int person, number, gender;
        };
        static const Possessive kPossessives[] = {
            {"my", ID_F_FIRST_P, ID_F_SING, 0},      {"our", ID_F_FIRST_P, ID_F_PLURAL, 0},
            {"your", ID_F_SECOND_P, 0, 0},           {"his", ID_F_THIRD_P, ID_F_SING, ID_F_MASC},
            {"her", ID_F_THIRD_P, ID_F_SING, ID_F_FEM}, {"its", ID_F_THIRD_P, ID_F_SING, ID_F_NEUT},
            {"their", ID_F_THIRD_P, ID_F_PLURAL, 0}};
        // The possessive among the determiners ("her two daughters").
        CParseTree* owner = nullptr;
        const Possessive* own = nullptr;
        for (CParseTree* child : np->GetChildren()) {
            if (own || !child || PT::IsRemoved(child) || !child->IsLeaf() || !child->HasSyntRole(ID_DETERM))
                continue;
            const CString& text = child->GetOwnText();
            for (const Possessive& p : kPossessives)
                if (text.CompareNoCase(p.text) == 0) {
                    own = &p;
                    owner = child;
                }
        }
        if (!own)
            return;
        CParseTree* clause = PT::FindAncestorOfCategory(np, ID_SNT);
        CParseTree* subjectPhrase = PT::FindChild(clause, ID_NP, ID_SUBJ);
        CParseTree* subject = PT::FindHeadLeaf(subjectPhrase);
        // "he and his friend": a subject of several people owns nothing alone;
        // "it was his own car": what be says of the subject keeps its owner.
        if (!subject || PT::FindChildWithRole(subjectPhrase, ID_CONJUNCT))
            return;
        if (CParseTree* vp = np->GetParent(); vp && vp->IsCategoryA(ID_VP) && HasFirstRole(np, ID_OBJ) &&
                                              (HeadHasOneOfIdents(PT::FindHeadLeaf(vp), {"I-EAUX_be"}) ||
                                               PT::GetOriginalLexeme(PT::FindHeadLeaf(vp)) == IdentId("I-EAUX_be")))
            return;
        const bool pronoun = subject->IsCategoryA(ID_PER_PRON);
        if (!pronoun && !subject->IsCategoryA(ID_NOUN))
            return;
        const int person = pronoun ? subject->GetMorphValue(ID_PERSON) : ID_F_THIRD_P;
        // "Większość ludzi pisze o swoim życiu": most of them own it together.
        const int number = HasIdent(subject, CP1250("I-PN-większość")) ? ID_F_PLURAL : subject->GetMorphValue(ID_NUMBER);
        if (person != own->person || (own->number && number != own->number))
            return;
        // A noun subject may be of any gender; a pronoun's is its own.
        if (pronoun && own->gender && subject->GetMorphValue(ID_GENDER) != own->gender)
            return;
        // Polish leaves out the owner of one's relatives and body ("wysłała
        // paczkę ojcu", "umył ręce"); of anything else it says "swój"
        // ("stracił swoje klucze").
        CParseTree* head = Head();
        const int english = PT::GetOriginalLexeme(head);
        bool ownPart = false;
        if (const int bodyPart = IdentId("WN-EN-body_part"))
            ownPart = english && IsCategoryA(english, bodyPart);
        ownPart = ownPart || HeadHasOneOfIdents(head, {"I-ENOUN0_father", "I-ENOUN0_mother", "I-ENOUN0_parent",
                                                        "I-ENOUN0_brother", "I-ENOUN0_sister", "I-ENOUN0_son",
                                                        "I-ENOUN0_daughter", "I-ENOUN0_wife", "I-ENOUN0_husband",
                                                        "I-ENOUN0_grandfather", "I-ENOUN0_grandmother",
                                                        "I-ENOUN0_uncle", "I-ENOUN0_aunt", "I-ENOUN0_family",
                                                        "I-ENOUN0_hair", "I-ENOUN0_tooth", "I-ENOUN0_face",
                                                        "I-ENOUN0_child", "I-ENOUN0_eye", "I-ENOUN0_nose"});
        if (ownPart)
            Remove(owner);
        else
            TranslateAs(t, owner, CP1250("I-PDETP-swój"));
    }

    static bool HeadHasOneOfIdents(CParseTree* head, std::initializer_list<const char*> idents) {
        const int english = PT::GetOriginalLexeme(head);
        for (const char* ident : idents)
            if (const int id = IdentId(ident); id && english == id)
                return true;
        return false;
    }

    // "all night", "all the time": before a singular noun "all" is "cały".
    void AllWithSingular() {
        CParseTree* all = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_all");
        CParseTree* head = Head();
        if (!all || !head || head == all || !head->HasMorphValue(ID_NUMBER, ID_F_SING) ||
            head->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
            return;
        TranslateAs(t, all, CP1250("I-PADJ-cały"));
    }

    // "many", "several", "a few" before a plural noun are the numerals
    // "wiele" and "kilka": they take the noun's gender, so that a
    // masculine-personal noun has "wielu", "kilku" ("Wielu ludzi przyszło.").
    // "few" without the article is "niewiele".
    // "disappointed many of his friends": many, several or few as the head
    // before of and a plural noun count that noun, as before it ("wielu
    // swoich przyjaciół", "kilka z tych książek" is "kilka tych książek").
    // "many of them" keeps its of.
    void ManyOf() {
        if (CParseTree* head = QuantityOfBecomesDeterminer({"many", "several", "few"}, true))
            agreeWithHead = head;
    }

    // "All of the students came": all of a noun is all before it ("Wszyscy
    // studenci przyszli", "cała woda"); "all of them" keeps its of.
    void AllOf() {
        if (!QuantityOfBecomesDeterminer({"all"}, false))
            AllOfPronoun();
    }

    // "I hate all of them", "all of us": the pronoun heads the phrase and
    // all follows it, agreeing ("ich wszystkich", "my wszyscy").
    void AllOfPronoun() {
        CParseTree* all = PT::FindChildWithRole(np, ID_PRED);
        if (!all || !all->IsLeaf() || PT::CountLiveChildren(np) != 2)
            return;
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_MOD, "I-EPREP_of", of);
        CParseTree* object = pp ? NpChild(pp, ID_MOD) : nullptr;
        if (!all || !all->IsLeaf() || !object || PT::CountLiveChildren(np) != 2 || PT::CountLiveChildren(pp) != 2 ||
            PT::CountLiveChildren(object) != 1)
            return;
        CString word = all->GetOwnText();
        word.MakeLower();
        CParseTree* pronoun = PT::FindHeadLeaf(object);
        if (word != "all" || !pronoun || !pronoun->IsCategoryA(ID_PER_PRON) ||
            !pronoun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) || !PT::SelectReadingOfCategory(all, ID_DET))
            return;
        all->SetSyntRole(ID_MOD);
        pronoun->SetSyntRole(ID_PRED);
        PT::MoveSubtree(pronoun, np, np->GetChildIndex(all));
        Remove(pp);
        agreeWithHead = pronoun;
    }

    // A head word of the list before of and a noun phrase (not a pronoun)
    // becomes a determiner of that noun, which heads the phrase; for a count
    // only a plural noun. Gives the noun, none when nothing changed.
    CParseTree* QuantityOfBecomesDeterminer(std::initializer_list<const char*> words, bool count) {
        CParseTree* many = PT::FindChildWithRole(np, ID_PRED);
        if (!many || !many->IsLeaf() || PT::GetLiveChild(np, 0) != many)
            return nullptr;
        CParseTree* of = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_MOD, "I-EPREP_of", of);
        CParseTree* object = pp ? NpChild(pp, ID_MOD) : nullptr;
        // The head and the phrase of of come first; a clause after them stays.
        if (!many || !many->IsLeaf() || !object || PT::GetLiveChild(np, 0) != many || PT::GetLiveChild(np, 1) != pp ||
            PT::CountLiveChildren(pp) != 2)
            return nullptr;
        CString word = many->GetOwnText();
        word.MakeLower();
        bool listed = false;
        for (const char* each : words)
            listed = listed || word == each;
        if (!listed)
            return nullptr;
        CParseTree* head = PT::FindHeadLeaf(object);
        if (!head || head == object || head->IsCategoryA(ID_PRON) || PT::FindChildWithRole(object, ID_PRED) != head ||
            (count && !head->HasMorphValue(ID_NUMBER, ID_F_PLURAL)))
            return nullptr;
        if (!PT::SelectReadingOfCategory(many, ID_DET))
            return nullptr;
        // "the" of the noun goes with of; a possessive stays.
        if (count)
            for (CParseTree* child : object->GetChildren())
                if (child && child->IsLeaf() && !PT::IsRemoved(child) && HasIdent(child, "I-EART_the"))
                    Remove(child);
        // A numeral gives the noun its case, as in "kilka książek"; the
        // noun's own determiners and adjectives agree with the noun.
        many->SetSyntRole(ID_DETERM);
        PT::MoveChildren(object, np, np->GetChildIndex(many) + 1);
        Remove(pp);
        return head;
    }

    // "How many times have you been there?": times counted by how many are
    // "razy" ("Ile razy"), as after a number.
    void HowManyTimes() {
        CParseTree* ap = PT::FindChild(np, ID_AP, ID_DETERM);
        CParseTree* pred = PT::FindChild(np, ID_NOUN, ID_PRED);
        if (!ap || !pred || !pred->IsLeaf() || pred->GetMorphValue(ID_NUMBER) != ID_F_PLURAL ||
            !HasIdent(pred, "I-ENOUN0_time"))
            return;
        CParseTree* many = PT::FindChildWithRole(ap, ID_PRED);
        CString word = many && many->IsLeaf() ? many->GetOwnText() : CString();
        word.MakeLower();
        if (word == "many")
            TranslateAs(t, pred, "I-PN-raz");
    }

    void QuantityDeterminer() {
        CParseTree* pred = NpChild(np, ID_PRED);
        if (!pred)
            pred = PT::FindChild(np, ID_NOUN, ID_PRED);
        if (!pred || !pred->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
            return;
        CParseTree* article = PT::FindChild(np, ID_IN_ART, ID_DETERM);
        const char* numeral = nullptr;
        CParseTree* det = nullptr;
        if ((det = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_many")))
            numeral = "wiele";
        else if ((det = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_several")))
            numeral = "kilka";
        else if ((det = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_few")))
            numeral = article ? "kilka" : "niewiele";
        if (!det || !det->IsLeaf())
            return;
        const int id = PT::LookupLexeme(numeral, ID_CARD_NUM, 0, 0, false);
        if (id == 0 || id == kCategoryError)
            return;
        CParseTree* parent = det->GetParent();
        CParseTree* result = t.TransferLeafAs(det, id);
        PutInPlace(parent, det, result);
        if (article && numeral == std::string("kilka"))
            PT::MarkSubtreeRemoved(article, false);
    }

    // "both Peter and Paul": both before the first of two phrases joined by
    // and is "zarówno X, jak i Y", not the numeral "oba", which would count
    // the first phrase alone.
    void BothAnd() {
        CParseTree* first = PT::FindChild(np, ID_NP, ID_PRED);
        CParseTree* both = first ? PT::GetLiveChild(first, 0) : nullptr;
        if (!both || !both->IsLeaf() || !both->HasSyntRole(ID_DETERM))
            return;
        CString word = both->GetOwnText();
        word.MakeLower();
        if (word != "both")
            return;
        CParseTree* conjunction = nullptr;
        int conjunctions = 0;
        for (CParseTree* child : np->GetChildren())
            if (child && !PT::IsRemoved(child) && child->IsLeaf() && child->HasSyntRole(ID_CONJUNCT)) {
                conjunction = child;
                ++conjunctions;
            }
        if (conjunctions != 1 || !PT::PrecedesSibling(first, conjunction))
            return;
        CString joiner = conjunction->GetOwnText();
        joiner.MakeLower();
        if (joiner != "and")
            return;
        PT::SetLiteralWord(both, CP1250("zarówno"), 0, ID_MOD);
        PT::SetLiteralWord(conjunction, "jak i", 0, ID_CONJUNCT);
        // Polish puts a comma before "jak i"; one written there stays alone.
        CParseTree* before = PT::GetLiveSibling(conjunction, -1);
        if (before && before->GetLexemeId() == ID_COMMA)
            return;
        CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
        comma->SetText(",");
        np->InsertChild(comma, np->GetChildIndex(conjunction));
    }

    // The word, alone in the phrase, becomes the Polish word id that speaks of
    // people: the word and the phrase plural and masculine personal, and in
    // the nominative when asked.
    void AsPeople(CParseTree* word, int id, bool nominative) {
        constexpr int kMasculinePersonal = 0x1010001F;  // F-MOS
        CParseTree* parent = word->GetParent();
        CParseTree* polish = t.TransferLeafAs(word, id);
        PutInPlace(parent, word, polish);
        if (!polish)
            return;
        for (CParseTree* node : {polish, np}) {
            if (nominative)
                node->SetMorphValue(ID_CASE, Locked(ID_F_NOM));
            node->SetMorphValue(ID_NUMBER, Locked(ID_F_PLURAL));
            node->SetMorphValue(ID_GENDER, Locked(kMasculinePersonal));
        }
    }

    // "Some believe that...", "It is believed by some": some alone as the
    // subject or after a preposition speaks of people, "niektórzy", plural
    // and masculine personal; the verb agrees with it.
    void SomeAsSubject() {
        CParseTree* some = PT::GetLiveChild(np, 0);
        const bool afterPreposition = np->GetParent() && np->GetParent()->IsCategoryA(ID_PP);
        if (!(HasFirstRole(np, ID_SUBJ) || afterPreposition) || PT::CountLiveChildren(np) != 1 || !some ||
            !some->IsLeaf() ||
            !some->HasSyntRole(ID_PRED))
            return;
        CString word = some->GetOwnText();
        word.MakeLower();
        if (word != "some")
            return;
        const int id = PT::LookupLexeme(CP1250("niektóry"), ID_DET0, 0, 0, false);
        if (id == 0 || id == kCategoryError)
            return;
        AsPeople(some, id, false);
    }

    // "All were ready", "Not all agree": all alone as the subject of a plural
    // verb speaks of people, "wszyscy", plural and masculine personal; of a
    // singular one it stays "wszystko" ("All is well").
    void AllAsSubject() {
        CParseTree* all = PT::GetLiveChild(np, 0);
        if (!HasFirstRole(np, ID_SUBJ) || PT::CountLiveChildren(np) != 1 || !all || !all->IsLeaf() ||
            !all->HasSyntRole(ID_PRED))
            return;
        CString word = all->GetOwnText();
        word.MakeLower();
        CParseTree* clause = np->GetParent();
        if (word != "all" || !clause || !clause->IsCategoryA(ID_SNT))
            return;
        bool plural = false;
        for (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED); vp && !plural;
             vp = PT::FindChild(vp, ID_VP, ID_PRED))
            for (CParseTree* verb : vp->GetChildren())
                if (verb && verb->IsLeaf() && !PT::IsRemoved(verb) && verb->IsCategoryA(ID_VERB)) {
                    // "were" is singular only after "you", which is no subject here.
                    CString form = verb->GetOwnText();
                    form.MakeLower();
                    plural = plural || form == "were" || (verb->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
                                                          !verb->HasMorphValue(ID_NUMBER, ID_F_SING));
                }
        if (!plural)
            return;
        const int id = GetCategoryId("I-PDETP-wszystek");
        if (id == 0 || id == kCategoryError)
            return;
        AsPeople(all, id, true);
    }

    // "Many were injured", "Several came": many, several or few alone as the
    // subject count people, "wielu", "kilku", "niewielu", masculine personal;
    // the verb answers in the neuter singular ("Wielu zostało rannych").
    void QuantityAsSubject() {
        CParseTree* many = PT::GetLiveChild(np, 0);
        if (!HasFirstRole(np, ID_SUBJ) || PT::CountLiveChildren(np) != 1 || !many || !many->IsLeaf() ||
            !many->HasSyntRole(ID_PRED))
            return;
        CString word = many->GetOwnText();
        word.MakeLower();
        const char* numeral = word == "many" ? "wiele" : word == "several" ? "kilka" : word == "few" ? "niewiele" : nullptr;
        if (!numeral)
            return;
        const int id = PT::LookupLexeme(numeral, ID_CARD_NUM, 0, 0, false);
        if (id == 0 || id == kCategoryError)
            return;
        AsPeople(many, id, false);
    }

    // "some" before a plural noun as the subject: "niektórzy", "niektóre"
    // ("Niektórzy naukowcy uważają"), not "trochę", which measures a mass.
    // Elsewhere some before a plural counts: "kilka" ("Jest kilka problemów",
    // "kupiłem kilka jabłek").
    void SomeBeforePlural() {
        CParseTree* some = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_some");
        CParseTree* pred = PT::FindChild(np, ID_NOUN, ID_PRED);
        // The reading chosen decides ("people" is also a singular noun).
        if (!some || !some->IsLeaf() || !pred || pred->GetMorphValue(ID_NUMBER) != ID_F_PLURAL)
            return;
        if (!HasFirstRole(np, ID_SUBJ)) {
            CParseTree* parent = np->GetParent();
            if (!parent || !(parent->IsCategoryA(ID_VP) && (HasFirstRole(np, ID_OBJ) || HasFirstRole(np, ID_COMPL))))
                return;
            const int kilka = PT::LookupLexeme("kilka", ID_CARD_NUM, 0, 0, false);
            if (kilka == 0 || kilka == kCategoryError)
                return;
            CParseTree* above = some->GetParent();
            PutInPlace(above, some, t.TransferLeafAs(some, kilka));
            return;
        }
        const int id = PT::LookupLexeme(CP1250("niektóry"), ID_DET0, 0, 0, false);
        if (id == 0 || id == kCategoryError)
            return;
        CParseTree* parent = some->GetParent();
        PutInPlace(parent, some, t.TransferLeafAs(some, id));
    }

    // "the most popular sport", "a more useful tool": most or more right
    // before an adjective of the phrase gives the adjective its grade
    // ("najpopularniejszy sport"); an adjective compared only with a separate
    // word keeps "najbardziej", "bardziej".
    void GradeBeforeAdjective() {
        const std::vector<CParseTree*> children = np->GetChildren();
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            CParseTree* most = children[i];
            CParseTree* adjective = children[i + 1];
            if (!most || !adjective || PT::IsRemoved(most) || PT::IsRemoved(adjective) || !most->IsLeaf() ||
                !adjective->IsLeaf() || !most->IsCategoryA(ID_ADV) || !adjective->IsCategoryA(ID_ADJ) ||
                !most->HasSyntRole(ID_MOD))
                continue;
            CString word = most->GetOwnText();
            word.MakeLower();
            const int grade = word == "most" ? ID_F_GR_SUP : word == "more" ? ID_F_GR_COMP : 0;
            if (grade == 0 || !adjective->HasMorphValue(ID_GRADE, ID_F_GR_REG))
                continue;
            CParseTree* translated = TransferInPlace(t, adjective);
            if (!translated || !translated->IsLeaf() || translated->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_DESCR) ||
                translated->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_NO))
                continue;
            translated->SetMorphValue(ID_GRADE, grade);
            PT::MarkSubtreeRemoved(most, false);
        }
    }

    // "More than twenty people came": more or less before than and the number
    // of the phrase is "więcej", "mniej" ("Więcej niż dwudziestu ludzi przyszło").
    void MoreThanNumber() {
        const std::vector<CParseTree*> children = np->GetChildren();
        for (size_t i = 0; i + 2 < children.size(); ++i) {
            CParseTree* more = children[i];
            CParseTree* than = children[i + 1];
            CParseTree* number = children[i + 2];
            if (!more || !than || !number || PT::IsRemoved(more) || PT::IsRemoved(than) || !more->IsLeaf() ||
                !than->IsLeaf() || !number->HasSyntRole(ID_DETERM) || !PT::FindHeadLeaf(number) ||
                !PT::FindHeadLeaf(number)->IsCategoryA(ID_NUM))
                continue;
            CString word = more->GetOwnText();
            word.MakeLower();
            CString next = than->GetOwnText();
            next.MakeLower();
            if (!(next == "than") || !(word == "more" || word == "less" || word == "fewer"))
                continue;
            PT::SetLiteralWord(more, word == "more" ? CP1250("więcej") : "mniej", 0, ID_MOD);
            return;
        }
    }

    // "a 99 year lease", "a two hour meeting": a number and a unit of time
    // before the head noun measure it; Polish says it in one adjective that
    // agrees with the noun ("99-letnia dzierżawa", "dwugodzinne spotkanie").
    void MeasureBeforeNoun() {
        // Read in place: the list changes only after the last look at it.
        const std::vector<CParseTree*>& children = np->GetChildren();
        if (children.size() < 3)
            return;
        std::vector<CParseTree*> live;
        for (CParseTree* child : children)
            if (child && !PT::IsRemoved(child))
                live.push_back(child);
        for (size_t i = 0; i + 2 < live.size(); ++i) {
            CParseTree* number = live[i];
            CParseTree* unit = live[i + 1];
            CParseTree* head = live[i + 2];
            // The tagger may read a number word as an adjective ("five year
            // plan"); the adjectives know only numbers.
            if (!number->IsLeaf() || !unit->IsLeaf() ||
                !unit->IsCategoryA(ID_NOUN) || !unit->HasSyntRole(ID_MOD) || !head->IsLeaf() ||
                !head->IsCategoryA(ID_NOUN) || !head->HasSyntRole(ID_PRED))
                continue;
            std::string text = number->GetOwnText().GetString();
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!EngPolAge::TransferMeasureAdjective(unit, text))
                continue;
            Remove(number);
            return;
        }
    }

    // "A week later", "a year ago": the length of time before later, ago or
    // earlier is said in the accusative ("Tydzień później", "rok temu"),
    // also where the phrase stands apart from the verb.
    void TimeBeforeLaterOrAgo() {
        CParseTree* head = PT::FindChildWithRole(np, ID_PRED);
        if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN))
            return;
        CParseTree* after = PT::GetLiveSibling(head, 1);
        if (!after || !after->IsLeaf() || !after->HasSyntRole(ID_MOD) || PT::GetLiveSibling(after, 1))
            return;
        CString word = after->GetOwnText();
        word.MakeLower();
        if (word != "later" && word != "ago" && word != "earlier")
            return;
        std::string unit = head->GetOwnText().GetString();
        for (char& c : unit)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (unit.size() > 1 && unit.back() == 's')
            unit.pop_back();
        static const char* const kUnits[] = {"second", "minute", "hour", "day",   "week",    "month",
                                             "year",   "decade", "century", "night", "moment", "while"};
        bool time = false;
        for (const char* each : kUnits)
            time = time || unit == each;
        if (!time)
            return;
        // A case set already ("about three thousand years later": około with
        // the genitive) stays.
        for (CParseTree* child : np->GetChildren())
            if (child && !PT::IsRemoved(child) && (child->GetMorphValueRaw(ID_CASE) & kLockMark))
                return;
        for (CParseTree* child : np->GetChildren())
            if (child && child != after && !PT::IsRemoved(child))
                PT::SetAttributeDown(child, ID_CASE, Locked(ID_F_ACC));
    }

    // "over 80 people", "above 300 metres": over or above right before the
    // number of the phrase gives an amount beyond it, "ponad" ("ponad 80
    // osób"); the preposition of place ("nad") would say where.
    void OverNumber() {
        const std::vector<CParseTree*> children = np->GetChildren();
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            CParseTree* over = children[i];
            CParseTree* number = children[i + 1];
            if (!over || !number || PT::IsRemoved(over) || !over->IsLeaf() || !over->HasSyntRole(ID_MOD) ||
                !number->HasSyntRole(ID_DETERM) || !PT::FindHeadLeaf(number) ||
                !PT::FindHeadLeaf(number)->IsCategoryA(ID_NUM))
                continue;
            CString word = over->GetOwnText();
            word.MakeLower();
            if (word != "over" && word != "above")
                continue;
            PT::SetLiteralWord(over, "ponad", 0, ID_MOD);
            return;
        }
    }

    // "across most of the islands", "spent most of the time": most as the
    // head before of is the noun "większość" with the genitive after it.
    void MostOf() {
        CParseTree* most = PT::FindChildWithRole(np, ID_PRED);
        CParseTree* of = nullptr;
        if (!most || !most->IsLeaf() || !PpChildWithPrep(np, ID_MOD, "I-EPREP_of", of))
            return;
        CString word = most->GetOwnText();
        word.MakeLower();
        if (word != "most")
            return;
        TranslateAs(t, most, CP1250("I-PN-większość"));
    }

    void MostWithPlural() {
        CParseTree* most = ChildWithIdent(np, ID_DET0, ID_DETERM, "I-EDET0_most");
        CParseTree* pred = NpChild(np, ID_PRED);
        if (most && pred && pred->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) {
            TranslateAs(t, most, CP1250("I-PN-większość"));
            SetGenitive(pred);
            return;
        }
        MostAsModifier();
        MostAlone();
    }

    // "Most will stay": most alone as the subject is "większość", and the
    // verb agrees with it ("Większość zostanie").
    void MostAlone() {
        CParseTree* most = PT::FindChildWithRole(np, ID_PRED);
        CParseTree* clause = np->GetParent();
        if (!most || !most->IsLeaf() || PT::CountLiveChildren(np) != 1 || !HasFirstRole(np, ID_SUBJ) || !clause ||
            !clause->IsCategoryA(ID_SNT))
            return;
        CString word = most->GetOwnText();
        word.MakeLower();
        if (word != "most")
            return;
        most = TranslateAs(t, most, CP1250("I-PN-większość"));
        if (!most || most->GetLexemeId() != IdentId(CP1250("I-PN-większość")))
            return;
        most->SetMorphValue(ID_GRADE, ID_F_GR_REG);
        np->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
        if (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED))
            AgreeVerbWithSingularFeminine(vp);
    }

    // The verb group and a predicative adjective take the singular feminine
    // of większość; the objects and adverbials below keep their own.
    static void AgreeVerbWithSingularFeminine(CParseTree* node) {
        node->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
        node->SetMorphValue(ID_GENDER, Locked(ID_F_FEM));
        for (CParseTree* child : node->GetChildren())
            if (child && !PT::IsRemoved(child) &&
                (child->IsCategoryA(ID_VP) || child->IsCategoryA(ID_VERB) || child->IsCategoryA(ID_AUX) ||
                 (child->IsCategoryA(ID_ADJP) && child->HasSyntRole(ID_COMPL)) ||
                 (child->IsCategoryA(ID_ADJ) && node->IsCategoryA(ID_ADJP))))
                AgreeVerbWithSingularFeminine(child);
    }

    // "Most families left": the parse may give most as a modifier of the
    // noun. "większość" heads the phrase, the noun after it in the genitive
    // plural, and the verb agrees with większość ("Większość rodzin opuściła
    // miasto"). So too as an object and after a preposition, which gives
    // większość its case ("w większości szkół").
    void MostAsModifier() {
        CParseTree* noun = PT::FindChild(np, ID_NOUN, ID_PRED);
        CParseTree* holder = np->GetParent();
        // English most, also where the clause has already translated it.
        auto isMost = [](CParseTree* node) {
            CString word = node->GetOwnText();
            word.MakeLower();
            const int original = PT::GetOriginalLexeme(node);
            return word == "most" || (word.IsEmpty() && original != 0 && original == GetCategoryId("I-EADV0_most"));
        };
        // The parse may leave most in the clause right before the subject
        // ("While most shops are open"): it belongs to the noun, where a new
        // word takes its place (the clause keeps its children in place).
        auto onlyPhrasesAfter = [&] {
            for (CParseTree* child : np->GetChildren())
                if (child && !PT::IsRemoved(child) && np->GetChildIndex(child) > np->GetChildIndex(noun) &&
                    !child->IsCategoryA(ID_PP))
                    return false;
            return true;
        };
        CParseTree* placedMost = nullptr;
        if (CParseTree* before = PT::GetLiveSibling(np, -1);
            before && before->IsLeaf() && before->HasSyntRole(ID_MOD) && noun && PT::GetLiveChild(np, 0) == noun &&
            onlyPhrasesAfter() &&
            noun->IsLeaf() && noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL && HasFirstRole(np, ID_SUBJ) && holder &&
            holder->IsCategoryA(ID_SNT) && isMost(before)) {
            placedMost = CreateTreeNode(0, ID_NOUN, ID_MOD, nullptr);
            PT::ReplaceLexeme(placedMost, false, CP1250("większość"), IdentId(CP1250("I-PN-większość")));
            np->InsertChild(placedMost, 0);
            PT::MarkSubtreeRemoved(before, false);
        }
        const bool placed = HasFirstRole(np, ID_SUBJ) || HasFirstRole(np, ID_OBJ) ||
                            (HasFirstRole(np, ID_MOD) && holder && holder->IsCategoryA(ID_PP));
        // A relative clause or an adjective after the noun would agree with
        // większość ("Większość ludzi, która"); a phrase of a preposition may stay.
        if (!noun || !noun->IsLeaf() || noun->GetMorphValue(ID_NUMBER) != ID_F_PLURAL || !placed ||
            !onlyPhrasesAfter())
            return;
        CParseTree* most = PT::GetLiveSibling(noun, -1);
        // "most other towns": words that cannot be graded may stand between
        // most and the noun; they take the noun's genitive plural
        // ("większość innych miast").
        std::vector<CParseTree*> between;
        while (most && most != placedMost && most->IsLeaf() && !isMost(most) &&
               (most->IsCategoryA(ID_ADJ) || most->IsCategoryA(ID_DET)) &&
               (most->HasSyntRole(ID_MOD) || most->HasSyntRole(ID_DETERM))) {
            CString word = most->GetOwnText();
            word.MakeLower();
            if (word != "other" && word != "such")
                return;
            between.push_back(most);
            most = PT::GetLiveSibling(most, -1);
        }
        // The parse may wrap most alone in an adjective phrase.
        if (most && !between.empty() && most->IsCategoryA(ID_ADJP) && PT::CountLiveChildren(most) == 1 &&
            PT::GetLiveChild(most, 0)->IsLeaf() && isMost(PT::GetLiveChild(most, 0))) {
            CParseTree* wrapper = most;
            most = PT::GetLiveChild(wrapper, 0);
            PT::MoveBefore(most, wrapper);
            PT::MarkSubtreeRemoved(wrapper, false);
            most->SetSyntRole(ID_MOD);
        }
        if (!most || !most->IsLeaf() || !most->HasSyntRole(ID_MOD) || PT::GetLiveChild(np, 0) != most ||
            (most != placedMost && !isMost(most)))
            return;
        // They and the noun make a phrase of their own after większość,
        // where they agree with the noun.
        CParseTree* counted = nullptr;
        if (!between.empty()) {
            counted = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
            np->InsertChild(counted, np->GetChildIndex(noun));
            for (auto it = between.rbegin(); it != between.rend(); ++it) {
                CParseTree* word = *it;
                word->SetSyntRole(ID_MOD);
                PT::MoveToBack(word, counted);
            }
            PT::MoveToBack(noun, counted);
            noun->SetSyntRole(ID_PRED);
        }
        if (most != placedMost)
            most = TranslateAs(t, most, CP1250("I-PN-większość"));
        if (!most)
            return;
        most->SetSyntRole(ID_PRED);
        // A case the preposition already gave the phrase is większość's ("z większości wiosek").
        if (const int phraseCase = np->GetMorphValueRaw(ID_CASE); phraseCase != 0)
            most->SetMorphValue(ID_CASE, phraseCase);
        // The grade of English most is no grade of the adjectives that agree with it.
        most->SetMorphValue(ID_GRADE, ID_F_GR_REG);
        np->SetMorphValue(ID_GRADE, ID_F_GR_REG);
        if (counted) {
            PT::SetAttributeDown(counted, ID_CASE, Locked(ID_F_GEN));
            PT::SetAttributeDown(counted, ID_NUMBER, Locked(ID_F_PLURAL));
        } else {
            noun->SetSyntRole(ID_MOD);
            PT::SetAttributeDown(noun, ID_CASE, Locked(ID_F_GEN));
            PT::SetAttributeDown(noun, ID_NUMBER, Locked(ID_F_PLURAL));
        }
        np->SetMorphValue(ID_NUMBER, Locked(ID_F_SING));
        if (CParseTree* clause = np->GetParent(); clause && clause->IsCategoryA(ID_SNT) && HasFirstRole(np, ID_SUBJ))
            if (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED)) {
                PT::SetAttributeDown(vp, ID_NUMBER, Locked(ID_F_SING));
                PT::SetAttributeDown(vp, ID_GENDER, Locked(ID_F_FEM));
            }
    }

    CParseTree* DashChild(int role) {
        for (CParseTree* child : np->GetChildren())
            if (child && child->GetLexemeId() == ID_DASH && PT::NodeMatches(child, ID_BAL_DELIM, role, true))
                return child;
        return nullptr;
    }

    void AdjectiveDashNoun() {
        CParseTree* adj = PT::FindChild(np, ID_ADJ, ID_MOD);
        CParseTree* dash = DashChild(ID_DUMMY);
        CParseTree* noun = PT::FindChild(np, ID_NOUN, ID_PRED);
        if (adj && dash && noun && PT::AreOrderedSiblings(adj, dash, noun))
            Remove(dash);
    }

    void NounDashNoun() {
        CParseTree* mod = PT::FindChild(np, ID_NOUN, ID_MOD);
        CParseTree* pred = PT::FindChild(np, ID_NOUN, ID_PRED);
        CParseTree* dash = DashChild(ID_SYNT_ROLE);
        if (!mod || !pred || !dash || PT::FindDescendantOfCategory(np, ID_CARD_NUM))
            return;
        PT::SelectReadingOfCategory(PT::FindHeadLeaf(mod), ID_ADJ);
        Remove(dash);
        if (PT::PrecedesSibling(mod, pred))
            PT::MoveAfter(mod, pred);
    }

    // True when the NP was finished here (result set).
    bool TwoNounPhrases(CParseTree*& out) {
        CParseTree* pred = NpChild(np, ID_PRED);
        CParseTree* mod = NpChild(np, ID_MOD);
        if (PT::CountLiveChildren(np) != 2 || !pred || !mod)
            return false;
        CParseTree *first = nullptr, *second = nullptr, *third = nullptr;
        if (t.SplitNounChainByCapitalization(np, first, second, third) && np->GetParent()) {
            out = t.ReorderNounChainByCapitalization(np, first, second, third);
            return true;
        }
        CParseTree* reflexive = PT::FindDescendantOfCategory(mod, ID_REFL_PRON);
        std::vector<CParseTree*> leaves;
        mod->CollectLeaves(leaves);
        int liveLeaves = 0;
        for (CParseTree* leaf : leaves)
            liveLeaves += PT::IsRemoved(leaf) ? 0 : 1;
        if (reflexive && liveLeaves == 1) {
            // "himself" after a noun: "sam", agreeing with the head, before it.
            reflexive = TranslateAs(t, reflexive, "I-PADJ-sam");
            PT::LinkAdjustPair(reflexive, pred);
            PT::MoveSubtree(reflexive, np, np->GetChildIndex(pred));
            Remove(mod);
        }
        t.TransferChildren(np);
        out = np;
        return true;
    }

    void PossessiveS() {
        CParseTree* dp = PT::FindChild(np, ID_DP, ID_DETERM);
        CParseTree* gen = PT::FindChildOfCategory(dp, kGenCategory);
        CParseTree* possessor = NpChild(dp, ID_MOD);
        CParseTree* pred = NpChild(np, ID_PRED);
        if (!gen || !possessor || !pred)
            return;
        possessor->SetSyntRole(ID_DETERM);
        Remove(gen);
        SetGenitive(possessor);
        PT::DissolveNode(dp);
        PT::MoveSubtree(pred, np, 0);
    }

    void DozenTimes() {
        CParseTree* head = Head();
        if (HasFirstRole(np, ID_MOD) && HasIdent(head, "I-ENOUN_time") &&
            DescendantWithIdent(np, ID_NP, ID_MOD, "I-ENOUN_dozen"))
            TranslateAs(t, head, "I-PN-raz");
    }

    void PossessivePlace() {
        CParseTree* dp = PT::FindChild(np, ID_DP, ID_PRED);
        CParseTree* gen = PT::FindChildOfCategory(dp, kGenCategory);
        CParseTree* possessor = PT::FindChildOfCategory(dp, ID_NP);
        if (!gen || !possessor)
            return;
        Remove(gen);
        PT::DissolveNode(dp);
        PT::DissolveNode(possessor);
        SetGenitive(np);
        CParseTree* pp = PT::FindAncestorOfCategory(np, ID_PP);
        const int u = IdentId("I-PPREP-u");
        if (CParseTree* w = DescendantWithIdent(pp, ID_PREP, ID_PRED, "I-PPREP-w"); w && u)
            w->SetLexemeId(u);
    }

    void PurposeClause() {
        CParseTree* vp = nullptr;
        CParseTree* snt = ClauseOfOneVerbPhrase(np, vp);
        if (!snt || !vp->HasMorphValue(ID_VB_FORM, kToInfForm))
            return;
        CParseTree* to = PT::GetLeftmostDescendant(vp);
        if (!HasIdent(to, "I-EMODAL_to"))
            return;
        TranslateAs(t, to, "I-PCONJ-by");
        PT::SetAttributeDown(snt, ID_VB_FORM, Locked(ID_F_INF_FORM));
        PT::SetAttributeIfUnlocked(vp, ID_PERFECT, ID_F_PERFECT_Y);
    }

    void ParticipleClause() {
        CParseTree* vp = nullptr;
        CParseTree* snt = ClauseOfOneVerbPhrase(np, vp);
        if (!snt || !vp->HasMorphValue(ID_VB_FORM, kGerForm))
            return;
        snt->SetCategory(ID_ADJP);
        PT::SetAttributeIfUnlocked(vp, ID_PERFECT, ID_F_PERFECT_N);
        PT::SetAttributeIfUnlocked(vp, ID_VB_FORM, ID_IMSC_ADJ);
    }

    void EverythingThat() {
        CParseTree* head = Head();
        if (!HasIdent(head, "I-EPRON0_everything") && !HasIdent(head, "I-EDET0_all"))
            return;
        CParseTree* snt = PT::FindChild(np, ID_SNT, ID_MOD);
        CParseTree* object = NpChild(snt, ID_COMPL);
        CParseTree* that = ChildWithIdent(object, ID_DET0, ID_DETERM, "I-EDET0_that");
        if (!that)
            return;
        TranslateAs(t, that, "I-PPRON-co");
        np->SetMorphValue(ID_GENDER, ID_F_NEUT);
    }

    void TraceDeterminer() {
        CParseTree* det = PT::FindChildOfCategory(np, ID_DET);
        CParseTree* pred = NpChild(np, ID_PRED);
        CParseTree* antecedent = pred ? pred->GetRefTarget() : nullptr;
        if (det && antecedent)
            PT::LinkAdjustPair(det, antecedent);
    }

    void AsBeforeNounPhrase() {
        CParseTree* pred = NpChild(np, ID_PRED);
        CParseTree* as = nullptr;
        CParseTree* pp = PpChildWithPrep(np, ID_MOD, "I-EPREP_as", as);
        CParseTree* object = PT::FindChildOfCategory(pp, ID_NP);
        if (!pred || !object)
            return;
        TranslateAs(t, as, "I-PPREP-jako");
        PT::CopyAttribute(object, pred, ID_CASE);
    }

    void OfMine() {
        for (CParseTree* pp : np->GetChildren()) {
            if (!PT::NodeMatches(pp, ID_PP, ID_MOD, true))
                continue;
            // Both readings need the of of the first such phrase.
            if (!ChildWithIdent(pp, ID_PREP, ID_PRED, "I-EPREP_of"))
                return;
            CParseTree* owner = NpChild(pp, ID_MOD);
            // The tagger may read the mine of "a friend of mine" as the noun.
            if (CParseTree* mine = PT::FindHeadLeaf(owner); mine && PT::CountLiveChildren(owner) == 1 &&
                                                            HasIdent(mine, "I-ENOUN0_mine") &&
                                                            ChildWithIdent(pp, ID_PREP, ID_PRED, "I-EPREP_of"))
                PT::SelectReadingOfCategory(mine, ID_PRON);
            CParseTree* pronoun = FirstOfIdents(
                {"I-EPRON_mine", "I-EPRON_yours", "I-EPRON_his", "I-EPRON_hers", "I-EPRON_ours", "I-EPRON_theirs"},
                [&](const char* ident) { return ChildWithIdent(owner, ID_PRON0, ID_PRED, ident); });
            if (!pronoun || !ChildWithIdent(pp, ID_PREP, ID_PRED, "I-EPREP_of"))
                return;
            PT::MoveSubtree(pronoun, np, 0);
            PT::MarkSubtreeRemoved(pp, false);
            return;
        }
    }

    void GerundObject() {
        CParseTree* vp = PT::FindChild(np, ID_VP, ID_PRED);
        CParseTree* head = Head();
        CParseTree* parent = np->GetParent();
        if (HasFirstRole(np, ID_PRED) || !vp || !head || !head->IsCategoryA(ID_VERB) || !parent ||
            !parent->IsCategoryA(ID_VP))
            return;
        CParseTree* verb = PT::FindHeadLeaf(parent);
        if (!verb || HasIdent(verb, CP1250("I-PV-przestać")) || HasIdent(verb, CP1250("I-PV-zacząć")) ||
            np->GetMorphValue(ID_VB_FORM) == ID_F_INF_FORM)
            return;
        PT::SetAttributeIfUnlocked(vp, ID_PERFECT, ID_F_PERFECT_N);
        PT::SetAttributeIfUnlocked(vp, ID_VB_FORM, ID_ODS_NOUN);
    }

    void GerundUnderClause() {
        CParseTree* parent = np->GetParent();
        CParseTree* vp = PT::FindChild(np, ID_VP, ID_PRED);
        CParseTree* head = Head();
        if (!parent || !parent->IsCategoryA(ID_SNT) || HasFirstRole(np, ID_SUBJ) || !vp || !head ||
            !head->IsCategoryA(ID_VERB) || !head->GetParent() || !head->GetParent()->IsCategoryA(ID_VP))
            return;
        PT::SetAttributeIfUnlocked(vp, ID_PERFECT, ID_F_PERFECT_N);
        PT::SetAttributeIfUnlocked(vp, ID_VB_FORM, ID_IMSW_ADV);
    }

    CEngPolTransfer& t;
    CParseTree* np;
    CParseTree* yearAfterNoun = nullptr;  // a year moved after the noun before a name
    CParseTree* result = nullptr;
    CParseTree* titleOfNames = nullptr;  // a title the names after it agree with
    CParseTree* agreeWithHead = nullptr;  // a noun whose words agree with it
};

CParseTree* CEngPolTransfer::TransferNounPhrase(CParseTree* node) {
    if (!node)
        return node;
    return CEngPolNounRules(*this, node).Run();
}
