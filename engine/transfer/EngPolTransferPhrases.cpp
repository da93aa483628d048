// English-to-Polish rules of prepositional phrases: the Polish preposition
// (or conjunction) for an English one, and the case it governs.
#include "EngPolTransfer.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "EngPolTransferPhrasesSupport.h"
#include "LiteralIdCache.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <string>
#include <vector>

namespace {

// A time of day written with digits: "11:20", "9.30".
bool IsClockTime(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf()) return false;
    const CString text = leaf->GetOwnText();
    const std::string t = text.GetString();
    const size_t mark = t.find_first_of(":.");
    if (mark == std::string::npos || mark == 0 || mark > 2 || t.size() != mark + 3) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (i != mark && (t[i] < '0' || t[i] > '9')) return false;
    return true;
}

// The Polish ordinal of an hour from one to twelve, for a lexicon without the derivation
// ("at nine": "o dziewiątej"); null for another number.
const char* ClockOrdinal(CParseTree* number) {
    // Digits stay digits ("o 5 pm"); only a number written as a word is replaced.
    static const struct {
        const char* word;
        const char* ordinal;  // UTF-8
    } hours[] = {{"one", "pierwszy"},   {"two", "drugi"},        {"three", "trzeci"},    {"four", "czwarty"},
                 {"five", "piąty"},     {"six", "szósty"},       {"seven", "siódmy"},    {"eight", "ósmy"},
                 {"nine", "dziewiąty"}, {"ten", "dziesiąty"},    {"eleven", "jedenasty"}, {"twelve", "dwunasty"}};
    if (!number) return nullptr;
    CString text = number->GetOwnText();
    text.MakeLower();
    for (const auto& hour : hours)
        if (text == hour.word) return CP1250(hour.ordinal);
    return nullptr;
}

// "about" or "around" inside a noun phrase before its number.
bool IsApproximately(CParseTree* node) {
    return node && node->IsLeaf() &&
           (CEngPolPhraseRules::IsLexeme(node, "I-EPREP_about") || CEngPolPhraseRules::IsLexeme(node, "I-EPREP_around") ||
            CEngPolPhraseRules::IsLexeme(node, "I-EADV_about") || CEngPolPhraseRules::IsLexeme(node, "I-EADV_around") ||
            node->GetOwnText().CompareNoCase("about") == 0 || node->GetOwnText().CompareNoCase("around") == 0 ||
            // an earlier rule may have made it "około" already
            CEngPolPhraseRules::IsLexeme(node, CP1250("I-PPREP-około")));
}

// The number in the noun phrase after "at" names an hour: it is the phrase's
// only word, or the other words are a.m., p.m. or o'clock, and it is a number
// of a clock (up to 24).
bool IsHourNumber(CParseTree* np, CParseTree* number) {
    for (CParseTree* child : np->GetChildren()) {
        if (!child || child == number || ParseTreeTools::IsRemoved(child)) continue;
        CString text = child->IsLeaf() ? child->GetOwnText() : CString();
        text.MakeLower();
        if (text != "am" && text != "pm" && text != "a.m." && text != "p.m." && text != "o'clock" &&
            !IsApproximately(child))
            return false;
    }
    if (!number->IsLeaf()) return true;
    const std::string text = number->GetOwnText().GetString();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return true;
    return text.size() <= 2 && std::stoi(text) <= 24;
}

// A date written in digits, year first ("2026-12-18").
bool IsDigitDate(CParseTree* leaf) {
    const std::string text = leaf ? leaf->GetOwnText().GetString() : std::string();
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

// A leaf written as the English name of a month ("May", "january").
bool IsMonthName(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf()) return false;
    CString text = leaf->GetOwnText();
    text.MakeLower();
    static const char* const kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                          "july",    "august",   "september", "october", "november", "december"};
    for (const char* month : kMonths)
        if (text == month) return true;
    return false;
}

using PT = ParseTreeTools;
using R = CEngPolPhraseRules;
constexpr int kLock = CEngPolPhraseRules::kLockBit;

// The ids of the idents of the noun lists below, which outnumber the
// shared cache of recent names.
CLiteralIdCache g_literalIds;

// The preposition of a rule: the PP's first PREP child with role PRED
// carrying the English lexeme.
CParseTree* Preposition(CParseTree* pp, const char* ident) {
    const int id = g_literalIds.Get(ident);
    return R::Known(id) && R::AnyChildHasLexeme(pp, id) ? PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, id) : nullptr;
}

// The prepositions the rules name, and their ids under the current category
// epoch and modules (0 for one the modules do not know): a phrase is asked
// for dozens of them, and a child carrying the lexeme is looked for before
// the search.
enum PrepositionWord {
    kPrepAbout,
    kPrepAfter,
    kPrepAround,
    kPrepAs,
    kPrepAt,
    kPrepBefore,
    kPrepBy,
    kPrepFor,
    kPrepFrom,
    kPrepIn,
    kPrepInside,
    kPrepOf,
    kPrepOn,
    kPrepOnto,
    kPrepPer,
    kPrepSince,
    kPrepThan,
    kPrepTill,
    kPrepTo,
    kPrepUntil,
    kPrepWith,
    kPrepWithin,
    kPrepositionWords
};

constexpr const char* kPrepositionIdents[kPrepositionWords] = {
    "I-EPREP_about",
    "I-EPREP_after",
    "I-EPREP_around",
    "I-EPREP_as",
    "I-EPREP_at",
    "I-EPREP_before",
    "I-EPREP_by",
    "I-EPREP_for",
    "I-EPREP_from",
    "I-EPREP_in",
    "I-EPREP_inside",
    "I-EPREP_of",
    "I-EPREP_on",
    "I-EPREP_onto",
    "I-EPREP_per",
    "I-EPREP_since",
    "I-EPREP_than",
    "I-EPREP_till",
    "I-EPREP_to",
    "I-EPREP_until",
    "I-EPREP_with",
    "I-EPREP_within",
};

const int* PrepositionIds() {
    static CCategoryAnswersStamp stamp;
    static int ids[kPrepositionWords];
    if (stamp.Renew())
        for (int i = 0; i < kPrepositionWords; ++i) {
            const int id = g_literalIds.Get(kPrepositionIdents[i]);
            ids[i] = R::Known(id) ? id : 0;
        }
    return ids;
}

inline CParseTree* Preposition(CParseTree* pp, PrepositionWord word) {
    const int id = PrepositionIds()[word];
    return id && R::AnyChildHasLexeme(pp, id) ? PT::FindChildWithLexeme(pp, ID_PREP, ID_PRED, id) : nullptr;
}

// The head's lexeme and its removal mark are read once, not for each ident.
bool HeadHasOneOf(CParseTree* head, std::initializer_list<const char*> idents) {
    if (!head || PT::IsRemoved(head)) return false;
    const int lexeme = head->GetLexemeId();
    for (const char* ident : idents)
        if (const int id = g_literalIds.Get(ident); R::Known(id) && id == lexeme)
            return true;
    return false;
}

// The ids of the "I-ENOUN0_" idents of a list of English lemmas, resolved
// again only when the category epoch or the installed modules change (the
// rule CLiteralIdCache keeps): the idents are built from the lemmas, and
// building and resolving them for every phrase was most of the rules' cost.
class NounIds {
public:
    template <size_t N>
    explicit NounIds(const char* const (&nouns)[N]) : m_nouns(nouns), m_count(N) {}

    const std::vector<int>& Get() {
        if (!m_ready || m_epoch != GetCategoryEpoch() || m_source != g_sourceLanguageModule ||
            m_target != g_targetLanguageModule) {
            m_ids.clear();
            for (size_t i = 0; i < m_count; ++i)
                m_ids.push_back(R::Id((std::string("I-ENOUN0_") + m_nouns[i]).c_str()));
            m_epoch = GetCategoryEpoch();
            m_source = g_sourceLanguageModule;
            m_target = g_targetLanguageModule;
            m_ready = true;
        }
        return m_ids;
    }

private:
    const char* const* m_nouns;
    size_t m_count;
    std::vector<int> m_ids;
    bool m_ready = false;
    unsigned long m_epoch = 0;
    const void* m_source = nullptr;
    const void* m_target = nullptr;
};

// The head is one of the English nouns of the list.
bool HeadIsNounOf(CParseTree* head, NounIds& nouns) {
    if (!head || !head->IsLeaf() || PT::IsRemoved(head)) return false;
    const int lexeme = head->GetLexemeId();
    for (int id : nouns.Get())
        if (R::Known(id) && id == lexeme)
            return true;
    return false;
}

// Events and places one goes "na" and is "na" at in Polish: "to" is "na"
// with the accusative, "at" "na" with the locative ("na spotkanie", "na
// stadionie").
const char* const kOnEventsAndPlaces[] = {
    "party", "concert", "wedding", "match", "lecture", "conference", "festival", "exam", "station", "airport",
    "beach", "market", "lunch", "dinner", "breakfast", "university", "summit", "funeral", "session", "rally",
    "demonstration", "protest", "championship", "competition", "tournament", "interview", "course",
    "lesson", "stadium", "square", "ceremony", "celebration", "reception", "premiere", "exhibition", "congress",
    "assembly", "gathering", "training", "platform", "stop", "island", "coast", "farm", "field",
    "pitch", "campus", "border"};
NounIds g_onEventsAndPlaces(kOnEventsAndPlaces);

// Places one is "na" in, in Polish ("in the square": "na placu", "in the
// war": "na wojnie", "in the list": "na liście").
const char* const kInIsOn[] = {"square", "field", "pitch", "campus", "corridor", "yard", "countryside", "course",
                               "lesson", "war", "ward", "desert", "territory", "area", "website", "list",
                               "wedding", "funeral", "concert", "festival", "conference", "exhibition",
                               "championship", "ice", "deck", "platform", "border", "surface", "balcony"};
NounIds g_inIsOn(kInIsOn);

// One row of the closing preposition table.
struct CaseRow {
    const char* english;
    int requiredCase;
    const char* polish;
    int newCase;
};

}  // namespace

void CEngPolPhraseRules::ApplyPrepositionalRules(CEngPolTransfer& t, CParseTree* pp) {
    // An adjective's complement ("proud of his son") follows the adjective.
    if (ApplyAdjectivePrepositionRules(t, pp)) return;

    // The rule's noun phrase; re-read where a rule may have replaced it.
    auto modNp = [pp] { return PT::FindChild(pp, ID_NP, ID_MOD); };

    // as of a time: "do" with the genitive where the clause tells what had
    // happened by then ("Do piątku nikt nie został aresztowany"), else "od"
    // ("Od przyszłego tygodnia sklep będzie zamknięty").
    if (CParseTree* of = Preposition(pp, kPrepOf)) {
        CParseTree* as = PT::GetLiveSibling(of, -1);
        CParseTree* np = modNp();
        if (as && as->IsLeaf() && as->HasSyntRole(ID_MOD) &&
            (IsLexeme(as, "I-EPREP_as") || IsLexeme(as, "I-EADV0_as") || IsLexeme(as, "I-ECONJ0_as")) && np) {
            CParseTree* clause = PT::FindAncestorOfCategory(pp, ID_SNT);
            CParseTree* verb = clause ? PT::FindChild(clause, ID_VP, ID_PRED) : nullptr;
            const bool past = verb && (verb->GetMorphValue(ID_TENSE) == ID_F_PAST ||
                                       (clause && clause->GetMorphValue(ID_TENSE) == ID_F_PAST));
            PT::MarkSubtreeRemoved(as, false);
            TranslateAs(t, of, past ? "I-PPREP-do" : "I-PPREP-od", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
            return;
        }
    }

    // with a tool or a weapon a verb acts by: the instrumental alone ("cut
    // the bread with a knife": "kroić chleb nożem"); a noun's "with" stays "z"
    // ("a man with a knife").
    if (CParseTree* with = Preposition(pp, kPrepWith); with && pp->GetParent() &&
                                                              pp->GetParent()->IsCategoryA(ID_VP)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (np && head && head->IsCategoryA(ID_NOUN) && !head->IsCategoryA(ID_PRON) &&
            (InClass(head, "WN-EN-implement") || InClass(head, "WN-EN-weapon") ||
             // Small things held to do a thing with that the classes lack,
             // after a verb with an object ("opened the door with a key";
             // "came with a key" stays "z").
             (PT::FindChild(pp->GetParent(), ID_NP, ID_OBJ) && HeadHasOneOf(head, {"I-ENOUN0_key", "I-ENOUN0_pen", "I-ENOUN0_pencil", "I-ENOUN0_brush",
                                 "I-ENOUN0_spoon", "I-ENOUN0_fork", "I-ENOUN0_chopstick", "I-ENOUN0_finger",
                                 "I-ENOUN0_hand", "I-ENOUN0_towel", "I-ENOUN0_sponge",
                                 "I-ENOUN0_cloth", "I-ENOUN0_rope", "I-ENOUN0_chalk", "I-ENOUN0_crayon",
                                 "I-ENOUN0_camera", "I-ENOUN0_stick", "I-ENOUN0_needle", "I-ENOUN0_glue",
                                 "I-ENOUN0_napkin", "I-ENOUN0_tongue", "I-ENOUN0_teeth", "I-ENOUN0_tooth"})))) {
            PT::MarkSubtreeRemoved(with, false);
            PT::SetAttributeDown(np, ID_CASE, ID_F_INSTR | kLock);
            pp->SetCategory(ID_NP);
            PT::CopyMorphForms(np, pp);
            return;
        }
    }
    // The lower-case word of the noun phrase's determiner ("the", "a"), empty for none.
    auto articleOf = [](CParseTree* np) {
        CParseTree* determiner = np ? PT::FindChildWithRole(np, ID_DETERM) : nullptr;
        CString article = determiner && determiner->IsLeaf() ? determiner->GetOwnText() : CString();
        article.MakeLower();
        return article;
    };

    // 1. out of: a compound preposition, "z" with the genitive.
    if (CParseTree* compound = PT::FindChild(pp, ID_PREP, ID_PRED); compound && !compound->IsLeaf()) {
        CParseTree* out = ChildWithLexeme(compound, ID_PREP, ID_PRED, "I-EPREP_out");
        CParseTree* of = ChildWithLexeme(compound, ID_PREP, ID_MOD, "I-EPREP_of");
        if (out && of && modNp()) {
            PT::MarkSubtreeRemoved(out, false);
            PT::MarkSubtreeRemoved(of, false);
            TranslateAs(t, compound, "I-PPREP-z");
            PT::SetAttributeDown(PT::FindChildOfCategory(pp, ID_NP), ID_CASE, ID_F_GEN);
        }
    }

    // 2. around / about this (that) time: "o tej porze".
    if (CParseTree* prep = Preposition(pp, kPrepAround) ? Preposition(pp, kPrepAround)
                                                              : Preposition(pp, kPrepAbout)) {
        CParseTree* np = modNp();
        CParseTree* det = ChildWithLexeme(np, ID_DET0, ID_DETERM, "I-EDET0_this");
        if (!det)
            det = ChildWithLexeme(np, ID_DET0, ID_DETERM, "I-EDET0_that");
        CParseTree* head = PT::FindHeadLeaf(np);
        if (prep && det && IsLexeme(head, "I-ENOUN0_time") && head->HasMorphValue(ID_NUMBER, ID_F_SING)) {
            TranslateAs(t, prep, "I-PPREP-o", kLock);
            TranslateAs(t, head, "I-PN-pora");
            PT::SetAttributeDown(np, ID_GENDER, ID_F_FEM | kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        }
    }

    // 3. since with a noun phrase: "od" with the genitive.
    if (CParseTree* prep = Preposition(pp, kPrepSince); prep && modNp()) {
        TranslateAs(t, prep, "I-PPREP-od", kLock);
        PT::SetAttributeDown(modNp(), ID_CASE, ID_F_GEN | kLock);
    }

    // 4. before with a present-tense clause: "zanim" with the future.
    if (CParseTree* prep = Preposition(pp, kPrepBefore)) {
        CParseTree* clause = PT::FindChild(pp, ID_SNT, ID_MOD);
        CParseTree* head = PT::FindHeadLeaf(clause);
        if (clause && head && head != clause && head->HasMorphValue(ID_TENSE, ID_F_PRESENT) &&
            clause->HasMorphValue(ID_TENSE, ID_F_PRESENT)) {
            TranslateAs(t, prep, CP1250("I-PCONJ-zanim"), kLock);
            PT::SetAttributeDown(clause, ID_TENSE, ID_F_FUTURE | kLock);
            PT::SetAttributeDown(head, ID_TENSE, ID_F_FUTURE | kLock);
        }
    }

    // 5. about with a number: "około", taken out of a compound preposition.
    // Both readings need the noun phrase with a number or a clock time: asked
    // before the searches for about.
    if (CParseTree* np = modNp();
        np && (PT::FindDescendantOfCategory(np, ID_NUM) || IsClockTime(PT::FindHeadLeaf(np)))) {
        CParseTree* about = DescendantWithLexeme(pp, ID_PREP, ID_PRED, "I-EPREP_about");
        if (!about)
            about = DescendantWithLexeme(pp, ID_PREP, ID_MOD, "I-EPREP_about");
        CParseTree* leaf = PT::FindHeadLeaf(about);
        CParseTree* forPrep = Preposition(pp, kPrepFor);
        if (leaf && np && forPrep && leaf->GetParent() == np && PT::FindDescendantOfCategory(np, ID_NUM)) {
            // "for about two weeks": "około" alone, with the genitive ("około dwóch tygodni").
            // A new word, so that no verb reads for or about as its own
            // preposition ("czekali około godziny", not "na godzinę").
            CParseTree* okolo = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
            PT::ReplaceLexeme(okolo, false, CP1250("około"), GetCategoryId(CP1250("I-PPREP-około")));
            pp->InsertChild(okolo, pp->GetChildIndex(forPrep));
            PT::MarkSubtreeRemoved(forPrep, false);
            PT::MarkSubtreeRemoved(leaf, false);
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
            for (CParseTree* child : np->GetChildren())
                if (child && !PT::IsRemoved(child))
                    PT::SetAttributeDown(child, ID_CASE, ID_F_GEN | kLock);
        } else if (leaf && np && (PT::FindDescendantOfCategory(np, ID_NUM) || IsClockTime(PT::FindHeadLeaf(np)))) {
            leaf = TranslateAs(t, leaf, CP1250("I-PPREP-około"));
            CParseTree* parent = leaf ? leaf->GetParent() : nullptr;
            if (parent && parent != pp && parent->GetCategory() == ID_PREP)
                PT::MoveSubtree(leaf, pp, np->GetIndexInParent());
            // "at about 9:30": about says it alone, as around does.
            if (CParseTree* at = PT::GetLiveSibling(pp, -1);
                at && at->IsLeaf() && PT::GetOriginalLexeme(at) == GetCategoryId("I-EPREP_at"))
                PT::MarkSubtreeRemoved(at, false);
        }
    }

    // 5a. around a number or a clock time: "około" ("około 9:30", "około
    // dwudziestu osób").
    if (CParseTree* around = Preposition(pp, kPrepAround)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (np && head && (PT::FindDescendantOfCategory(np, ID_NUM) || IsClockTime(head))) {
            TranslateAs(t, around, CP1250("I-PPREP-około"), kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
            // "at around 9:30": around says it alone.
            if (CParseTree* at = PT::GetLiveSibling(pp, -1);
                at && at->IsLeaf() && PT::GetOriginalLexeme(at) == GetCategoryId("I-EPREP_at"))
                PT::MarkSubtreeRemoved(at, false);
        }
    }

    // 5b. than with a noun phrase: "niż" with the nominative ("starszy niż ja").
    if (CParseTree* than = Preposition(pp, kPrepThan); than && modNp()) {
        TranslateAs(t, than, CP1250("I-PPREP-niż"), kLock);
        PT::SetAttributeDown(modNp(), ID_CASE, ID_F_NOM | kLock);
    }

    // 5c. next to, the parse's adjective before a to phrase: "obok" with the
    // genitive ("siedzi obok mnie").
    if (CParseTree* to = Preposition(pp, kPrepTo); to && modNp()) {
        CParseTree* before = PT::GetLiveSibling(pp, -1);
        CParseTree* next = before && before->IsCategoryA(ID_ADJP) && PT::CountLiveChildren(before) == 1
                               ? PT::FindHeadLeaf(before)
                               : nullptr;
        if (next && PT::GetOriginalLexeme(next) == GetCategoryId("I-EADJ0_next")) {
            PT::MarkSubtreeRemoved(before, false);
            TranslateAs(t, to, "I-PPREP-obok", kLock);
            PT::SetAttributeDown(modNp(), ID_CASE, ID_F_GEN | kLock);
        }
    }

    // 6. from a place: "z" with the genitive.
    if (CParseTree* prep = Preposition(pp, kPrepFrom)) {
        CParseTree* np = modNp();
        if (np && InClass(PT::FindHeadLeaf(np), "WN-EN-location")) {
            TranslateAs(t, prep, "I-PPREP-z");
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
        } else if (np && PT::GetLiveSibling(prep, 1) == np) {
            // From anything else: "od" a person or a time, "z" a thing, both
            // with the genitive (not the instrumental of "z" = "with").
            CParseTree* head = PT::FindHeadLeaf(np);
            // From a clock time or the start of a thing it is "od" too ("od
            // 9:00", "od początku").
            const bool od = head && (InClass(head, "WN-EN-person") || InClass(head, "WN-EN-period") ||
                                     head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN) ||
                                     IsClockTime(head) ||
                                     HeadHasOneOf(head, {"I-ENOUN0_start", "I-ENOUN0_beginning", "I-ENOUN0_outset"}));
            TranslateAs(t, prep, od ? "I-PPREP-od" : "I-PPREP-z");
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
        }
    }

    // 7. as with a clause: "ponieważ" beside another clause, else "jako";
    // a clause with a subject of its own is one of cause after a comma ("...,
    // as they were found guilty": ponieważ) and of time elsewhere ("As the
    // storm approached", "grew as the factory hired": gdy).
    if (CParseTree* prep = Preposition(pp, kPrepAs); prep && PT::FindChildOfCategory(pp, ID_SNT)) {
        CParseTree* clause = PT::FindChildOfCategory(pp, ID_SNT);
        CParseTree* before = PT::FindPreviousLeaf(prep);
        if (PT::FindChildOfCategory(pp->GetParent(), ID_SNT))
            TranslateAs(t, prep, CP1250("I-PCONJ-ponieważ"));
        else if (PT::FindChild(clause, ID_NP, ID_SUBJ))
            TranslateAs(t, prep, before && before->IsCategoryA(ID_SEP_DELIM) ? CP1250("I-PCONJ-ponieważ") : "I-PCONJ-gdy");
        else
            TranslateAs(t, prep, "I-PPREP-jako");
    }

    // 7a. as after the object of a verb that names what it is taken for
    // ("saw him as a hero", "chose her as leader"): "jako" with the
    // object's accusative.
    if (CParseTree* prep = Preposition(pp, kPrepAs); prep && modNp() && PT::GetLiveSibling(prep, 1) == modNp()) {
        CParseTree* vp = pp->GetParent();
        CParseTree* verb = vp && vp->IsCategoryA(ID_VP) ? PT::FindChild(vp, ID_VERB, ID_PRED) : nullptr;
        CParseTree* object = vp ? PT::FindChild(vp, ID_NP, ID_OBJ) : nullptr;
        const int verbLexeme = verb ? PT::GetOriginalLexeme(verb) : 0;
        bool regard = false;
        for (const char* ident : {"I-EVERB_see", "I-EVERB_regard", "I-EVERB_consider", "I-EVERB_describe",
                                  "I-EVERB_treat", "I-EVERB_view", "I-EVERB_choose", "I-EVERB_elect",
                                  "I-EVERB_appoint", "I-EVERB_hire", "I-EVERB_employ", "I-EVERB_recognize",
                                  "I-EVERB_recognise", "I-EVERB_accept", "I-EVERB_present", "I-EVERB_portray",
                                  "I-EVERB_depict", "I-EVERB_imagine", "I-EVERB_remember", "I-EVERB_define",
                                  "I-EVERB_classify", "I-EVERB_identify", "I-EVERB_introduce", "I-EVERB_list"})
            regard = regard || (verbLexeme && verbLexeme == GetCategoryId(ident));
        if (regard && object && PT::PrecedesSibling(object, pp)) {
            TranslateAs(t, prep, "I-PPREP-jako");
            PT::SetAttributeDown(modNp(), ID_CASE, ID_F_ACC | kLock);
        }
    }

    // 8. before with a clause: "zanim".
    if (CParseTree* prep = Preposition(pp, kPrepBefore); prep && PT::FindChildOfCategory(pp, ID_SNT))
        TranslateAs(t, prep, "I-PCONJ-zanim");

    // 9. Other prepositions before a clause become conjunctions.
    if (CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
        prep && !IsLexeme(prep, "I-EPREP_before") && PT::FindChild(pp, ID_SNT, ID_MOD)) {
        if (IsLexeme(prep, "I-EPREP_for"))
            TranslateAs(t, prep, CP1250("I-PCONJ-ponieważ"));
        else
            PT::SelectReadingOfCategory(prep, ID_CONJ);
    }

    // 10. inside: the genitive.
    if (Preposition(pp, kPrepInside) && modNp())
        PT::SetAttributeDown(modNp(), ID_CASE, ID_F_GEN);

    // 11. onto: the locked accusative.
    if (Preposition(pp, kPrepOnto) && modNp())
        PT::SetAttributeDown(modNp(), ID_CASE, ID_F_ACC | kLock);

    // per with the unit a rate is counted in ("100 miles per hour", "five
    // dollars per person"): "na" with the singular accusative ("na godzinę",
    // "na osobę"), not the locative of place.
    // Per day, week, month or year is an adverb ("dziennie", "rocznie").
    if (CParseTree* per = Preposition(pp, kPrepPer); per && modNp() && PT::CountLiveChildren(modNp()) == 1) {
        static const struct {
            const char* english;
            const char* polish;  // UTF-8
        } kRates[] = {{"I-ENOUN0_day", "dziennie"},
                      {"I-ENOUN0_week", "tygodniowo"},
                      {"I-ENOUN0_month", "miesięcznie"},
                      {"I-ENOUN0_year", "rocznie"}};
        CParseTree* unit = PT::FindHeadLeaf(modNp());
        for (const auto& rate : kRates)
            if (IsLexeme(unit, rate.english)) {
                PT::MarkSubtreeRemoved(modNp(), false);
                PT::SetLiteralWord(per, CP1250(rate.polish), ID_ADV, ID_PRED);
                pp->SetCategory(ID_AP);
                return;
            }
    }
    if (CParseTree* per = Preposition(pp, kPrepPer); per && modNp()) {
        TranslateAs(t, per, "I-PPREP-na", kLock);
        // "per second" counts in seconds, not the second of an order.
        if (CParseTree* unit = PT::FindHeadLeaf(modNp()); unit && PT::CountLiveChildren(modNp()) == 1) {
            CString word = unit->GetOwnText();
            word.MakeLower();
            if (word == "second")
                TranslateAs(t, unit, "I-PN-sekunda");
        }
        PT::SetAttributeDown(modNp(), ID_CASE, ID_F_ACC | kLock);
    }

    // by an amount after a verb of change ("increased by ten percent", "fell
    // by 20 percent", "grew by two million"): "o" with the accusative
    // ("wzrosły o dziesięć procent").
    if (CParseTree* prep = Preposition(pp, kPrepBy); prep && modNp() && PT::GetLiveSibling(prep, 1) == modNp()) {
        CParseTree* vp = pp->GetParent();
        CParseTree* verb = vp && vp->IsCategoryA(ID_VP) ? PT::FindHeadLeaf(vp) : nullptr;
        const int verbLexeme = verb ? PT::GetOriginalLexeme(verb) : 0;
        bool change = false;
        for (const char* ident : {"I-EVERB_increase", "I-EVERB_decrease", "I-EVERB_rise", "I-EVERB_fall",
                                  "I-EVERB_grow", "I-EVERB_drop", "I-EVERB_decline", "I-EVERB_reduce", "I-EVERB_cut",
                                  "I-EVERB_raise", "I-EVERB_climb", "I-EVERB_lower", "I-EVERB_shrink",
                                  "I-EVERB_expand", "I-EVERB_jump", "I-EVERB_slow", "I-EVERB_lengthen",
                                  "I-EVERB_shorten", "I-EVERB_extend", "I-EVERB_exceed", "I-EVERB_differ"})
            change = change || (verbLexeme && verbLexeme == GetCategoryId(ident)) || R::IsLexeme(verb, ident);
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        const bool amount = head && (PT::FindDescendantOfCategory(np, ID_NUM) ||
                                     HeadHasOneOf(head, {"I-ENOUN0_half", "I-ENOUN0_third", "I-ENOUN0_quarter",
                                                        "I-ENOUN0_percent", "I-ENOUN0_per cent"}));
        // "cut by two ministers": people are the agent.
        if (change && amount && !InClass(head, "WN-EN-person") && !InClass(head, "WN-EN-organization")) {
            TranslateAs(t, prep, "I-PPREP-o");
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
            // An amount counts no persons: "o dziesięć", not "o dziesięciu".
            if (const int inanimate = GetCategoryId("F-MNZYW"); inanimate > ID_ERROR) {
                if (head->IsCategoryA(ID_NUM))
                    PT::SetAttributeDown(head, ID_GENDER, inanimate | kLock);
                for (CParseTree* child : np->GetChildren())
                    if (child && child != head && !PT::IsRemoved(child) && !child->HasSyntRole(ID_PRED))
                        PT::SetAttributeDown(child, ID_GENDER, inanimate | kLock);
            }
        }
    }

    // by a means of transport, a bare noun ("by train", "by car"): the
    // instrumental alone ("pociągiem", "samochodem").
    if (CParseTree* prep = Preposition(pp, kPrepBy)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (np && head && PT::CountLiveChildren(np) == 1 && PT::GetLiveSibling(prep, 1) == np &&
            head->IsCategoryA(ID_NOUN) && head->HasMorphValue(ID_NUMBER, ID_F_SING) &&
            InClass(head, "WN-EN-conveyance")) {
            PT::MarkSubtreeRemoved(prep, false);
            PT::SetAttributeDown(np, ID_CASE, ID_F_INSTR | kLock);
        }
    }

    // 12. by a time: "do".
    if (CParseTree* prep = Preposition(pp, kPrepBy)) {
        CParseTree* head = PT::FindHeadLeaf(modNp());
        if (modNp() && (HeadHasOneOf(head, {"I-ENOUN0_time", "I-ENOUN0_day", "I-ENOUN0_week", "I-ENOUN0_month",
                                            "I-ENOUN0_year", "I-ENOUN0_noon", "I-ENOUN0_midnight", "I-ENOUN0_morning",
                                            "I-ENOUN0_evening", "I-ENOUN0_afternoon", "I-ENOUN0_dawn",
                                            "I-ENOUN0_weekend", "I-ENOUN0_decade", "I-ENOUN0_century",
                                            "I-ENOUN0_summer", "I-ENOUN0_winter", "I-ENOUN0_spring",
                                            "I-ENOUN0_autumn", "I-ENOUN0_deadline"}) ||
                        InClass(head, "WN-EN-period")))
            TranslateAs(t, prep, "I-PPREP-do");
    }

    // 13. by a number: "do" ("by 5"); a number that counts the noun after it
    // leaves the agent's "przez" ("by two brothers").
    if (CParseTree* prep = Preposition(pp, kPrepBy);
        prep && PT::FindDescendantOfCategory(modNp(), ID_NUM) && PT::FindHeadLeaf(modNp()) &&
        PT::FindHeadLeaf(modNp())->IsCategoryA(ID_NUM))
        TranslateAs(t, prep, "I-PPREP-do");

    // 13a. by foot: "pieszo"; a bike or a taxi is the instrumental alone like the
    // other means of transport ("rowerem", "taksówką").
    if (CParseTree* prep = Preposition(pp, kPrepBy); prep && modNp() && PT::CountLiveChildren(modNp()) == 1) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (IsLexeme(head, "I-ENOUN0_foot") && head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
            PT::MarkSubtreeRemoved(np, false);
            PT::SetLiteralWord(prep, "pieszo", ID_ADV, ID_PRED);
            pp->SetCategory(ID_AP);
        } else if (HeadHasOneOf(head, {"I-ENOUN0_bike", "I-ENOUN0_bicycle", "I-ENOUN0_taxi", "I-ENOUN0_tram",
                                       "I-ENOUN0_metro", "I-ENOUN0_subway", "I-ENOUN0_motorcycle"}) &&
                   head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
            PT::MarkSubtreeRemoved(prep, false);
            PT::SetAttributeDown(np, ID_CASE, ID_F_INSTR | kLock);
        }
    }

    // 13b. by a place, not the agent of a passive: beside water "nad" with the
    // instrumental ("nad rzeką"), beside a thing one sits or stands at "przy"
    // with the locative ("przy stole"); a window or a door may be the way
    // out ("left by the door") and keeps "przez".
    // Only a single place with at most its article, and never inside a passive
    // ("surrounded by seas", "killed by friendly fire" keep "przez").
    const auto inPassive = [pp] {
        for (CParseTree* n = pp->GetParent(); n; n = n->GetParent()) {
            if (n->HasMorphValue(ID_PASSIVE, ID_F_PASSIVE_Y))
                return true;
            if (n->IsCategoryA(ID_SNT))
                break;
        }
        return false;
    };
    if (CParseTree* prep = Preposition(pp, kPrepBy); prep && modNp() && PT::GetLiveSibling(prep, 1) == modNp() &&
                                                           PT::CountLiveChildren(modNp()) <= 2 && !inPassive()) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (head && head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
            head = nullptr;
        if (HeadHasOneOf(head, {"I-ENOUN0_river", "I-ENOUN0_lake", "I-ENOUN0_sea", "I-ENOUN0_ocean",
                                "I-ENOUN0_stream", "I-ENOUN0_pond", "I-ENOUN0_canal"})) {
            TranslateAs(t, prep, "I-PPREP-nad");
            PT::SetAttributeDown(np, ID_CASE, ID_F_INSTR | kLock);
        } else if (HeadHasOneOf(head, {"I-ENOUN0_fireplace", "I-ENOUN0_desk",
                                       "I-ENOUN0_stove", "I-ENOUN0_entrance", "I-ENOUN0_fire", "I-ENOUN0_bedside",
                                       "I-ENOUN0_counter", "I-ENOUN0_fence",
                                       "I-ENOUN0_table", "I-ENOUN0_bed", "I-ENOUN0_road", "I-ENOUN0_gate",
                                       "I-ENOUN0_wall"})) {
            TranslateAs(t, prep, "I-PPREP-przy");
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        }
    }

    // 14. after with a gerund: the perfective verb ("po opuszczeniu biura"),
    // the gerund in a noun phrase or right under the preposition.
    if (Preposition(pp, kPrepAfter)) {
        CParseTree* np = modNp();
        CParseTree* vp = PT::FindChild(np, ID_VP, ID_PRED);
        if (vp && PT::CountLiveChildren(np) != 1)
            vp = nullptr;
        else if (!np)
            vp = PT::FindChild(pp, ID_VP, ID_MOD);
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (vp && vp->HasMorphValue(ID_VB_FORM, kGerundForm) && head)
            PT::SetAttributeDown(head, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    }

    // 15. in a language: "w języku" with the adjective of the language name.
    if (Preposition(pp, kPrepIn) && PT::CountLiveChildren(pp) == 2) {
        CParseTree* np = modNp();
        CParseTree* name = PT::FindChildOfCategory(np, ID_PN);
        if (PT::CountLiveChildren(np) == 1 && name && InClass(name, "WN-EN-natural_language")) {
            CParseTree* noun = CreateTreeNode(0, ID_NOUN0, ID_PRED, nullptr);
            PT::ReplaceLexeme(noun, false, CP1250("język"), 0);
            noun->SetSyntRole(ID_PRED);
            np->InsertChild(noun, 0);
            PT::SelectReadingOfCategory(name, ID_ADJ);
            name->SetSyntRole(ID_MOD);
        }
    }

    // 16. till or until with a clause: "dopóki nie" with the perfective, the
    // present as the future ("dopóki nie wrócisz"), the past staying past
    // ("dopóki nie przyszedł").
    CParseTree* till = Preposition(pp, kPrepTill);
    if (!till)
        till = Preposition(pp, kPrepUntil);
    for (const char* ident : {"I-ECONJ0_until", "I-ECONJ0_till"})
        if (!till)
            till = ChildWithLexeme(pp, ID_CONJ, ID_PRED, ident);
    if (CParseTree* prep = till) {
        CParseTree* clause = PT::FindChildOfCategory(pp, ID_SNT);
        CParseTree* head = PT::FindHeadLeaf(clause);
        if (clause && head && head != clause && clause->GetMorphValue(ID_NEG) != ID_F_NEG_Y) {
            const bool past = head->GetMorphValue(ID_TENSE) == ID_F_PAST || clause->GetMorphValue(ID_TENSE) == ID_F_PAST;
            PT::SetLiteralWord(prep, CP1250("dopóki"), ID_ADV0, ID_MOD);
            // A clause after the main one is set off by a comma.
            if (PT::GetLiveSibling(pp, -1) && PT::GetLiveChild(pp, 0) == prep)
                PT::InsertCommaBefore(prep, ID_MOD);
            PT::SetAttributeDown(clause, ID_NEG, ID_F_NEG_Y);
            // On the clause's verb group as well: its aspect is chosen there.
            for (CParseTree* node : {clause, head}) {
                if (!past)
                    PT::SetAttributeDown(node, ID_TENSE, ID_F_FUTURE | kLock);
                PT::SetAttributeDown(node, ID_PERFECT, ID_F_PERFECT_Y | kLock);
            }
        }
    }

    // 17. close to: "blisko" with the genitive.
    if (CParseTree* compound = PT::FindChild(pp, ID_PREP, ID_PRED); compound && !compound->IsLeaf()) {
        CParseTree* close = ChildWithLexeme(compound, ID_ADV0, ID_PRED, "I-EADV0_close");
        CParseTree* to = ChildWithLexeme(compound, ID_PREP, ID_MOD, "I-EPREP_to");
        if (close && to && PT::FindChildOfCategory(pp, ID_NP)) {
            PT::RemoveWithEmptyParents(to, false);
            TranslateAs(t, close, "I-PADV-blisko");
            PT::SetAttributeDown(PT::FindChildOfCategory(pp, ID_NP), ID_CASE, ID_F_GEN | kLock);
        }
    }

    // 18. after with a clause: "po tym jak".
    if (CParseTree* prep = Preposition(pp, kPrepAfter); prep && PT::FindChildOfCategory(pp, ID_SNT))
        PT::SetLiteralWord(prep, "po tym jak", ID_ADV0, ID_MOD);

    // after / before with a clause in the simple past: the event is done,
    // the verb perfective ("after he left": "po tym jak wyszedł").
    if (Preposition(pp, kPrepAfter) || Preposition(pp, kPrepBefore) ||
        R::DescendantWithLexeme(pp, ID_ADV0, ID_MOD, "I-EPREP_after")) {
        CParseTree* clause = PT::FindChildOfCategory(pp, ID_SNT);
        CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED);
        CParseTree* head = PT::FindHeadLeaf(vp);
        if (vp && head && head != vp && head->IsCategoryA(ID_VERB) && vp->HasMorphValue(ID_TENSE, ID_F_PAST) &&
            !PT::FindDescendantOfCategory(vp, ID_AUX) && !PT::FindDescendantOfCategory(vp, ID_MODAL))
            PT::SetAttributeDown(head, ID_PERFECT, ID_F_PERFECT_Y | kLock);
    }

    // 19. at the meeting: "na" with the locative.
    if (CParseTree* prep = Preposition(pp, kPrepAt)) {
        if (CParseTree* meeting = DescendantWithLexeme(pp, ID_NOUN, ID_PRED, "I-ENOUN0_meeting")) {
            TranslateAs(t, prep, "I-PPREP-na");
            PT::SetAttributeOnPhrase(meeting, ID_CASE, ID_F_LOC);
        }
    }

    // 19b. arrive at or in a place says where one comes to, as "to" does: "do"
    // with the genitive ("przyjechał do Londynu", "do hotelu"); the places of
    // 19a take "na" with the accusative ("przyjechaliśmy na stację").
    if (CParseTree* prep = Preposition(pp, kPrepAt) ? Preposition(pp, kPrepAt)
                                                        : Preposition(pp, kPrepIn)) {
        CParseTree* vp = pp->GetParent();
        CParseTree* verb = vp && vp->IsCategoryA(ID_VP) ? PT::FindChild(vp, ID_VERB, ID_PRED) : nullptr;
        CParseTree* head = PT::FindHeadLeaf(modNp());
        if (verb && PT::GetOriginalLexeme(verb) == GetCategoryId("I-EVERB_arrive") && head &&
            PT::GetLiveSibling(prep, 1) == modNp() && !InClass(head, "WN-EN-period") &&
            !InClass(head, "WN-EN-time_unit")) {
            const bool on = HeadHasOneOf(head, {"I-ENOUN0_party", "I-ENOUN0_concert", "I-ENOUN0_wedding",
                                                "I-ENOUN0_match", "I-ENOUN0_lecture", "I-ENOUN0_conference",
                                                "I-ENOUN0_festival", "I-ENOUN0_exam", "I-ENOUN0_station",
                                                "I-ENOUN0_airport", "I-ENOUN0_beach", "I-ENOUN0_market",
                                                "I-ENOUN0_university"});
            if (on) {
                TranslateAs(t, prep, "I-PPREP-na", kLock);
                PT::SetAttributeDown(modNp(), ID_CASE, ID_F_ACC | kLock);
            } else if (InClass(head, "WN-EN-location") || InClass(head, "WN-EN-building") ||
                       head->IsCategoryA(ID_PN)) {
                TranslateAs(t, prep, "I-PPREP-do", kLock);
                PT::SetAttributeDown(modNp(), ID_CASE, ID_F_GEN | kLock);
            }
        }
    }

    // 19a. to and at an event or one of the places Polish goes "on": "na" with
    // the accusative ("na imprezę", "na lotnisko") and the locative ("na
    // imprezie", "na lotnisku").
    {
        CParseTree* to = Preposition(pp, kPrepTo);
        CParseTree* at = to ? nullptr : Preposition(pp, kPrepAt);
        CParseTree* head = PT::FindHeadLeaf(modNp());
        if ((to || at) && head && HeadIsNounOf(head, g_onEventsAndPlaces)) {
            TranslateAs(t, to ? to : at, "I-PPREP-na");
            PT::SetAttributeDown(modNp(), ID_CASE, (to ? ID_F_ACC : ID_F_LOC) | kLock);
        }
    }

    // 20. for a period: "przez" with the accusative. For a day or the next
    // week it is meant for ("planned for Sunday", "booked for next week"):
    // "na" with the accusative.
    if (CParseTree* prep = Preposition(pp, kPrepFor)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        static const char* const kDays[] = {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday",
                                            "I-EPN_Friday", "I-EPN_Saturday", "I-EPN_Sunday"};
        bool day = false;
        for (const char* ident : kDays)
            day = day || IsLexeme(head, ident);
        bool coming = false;
        if (np)
            for (CParseTree* child : np->GetChildren())
                if (child && child != head && !PT::IsRemoved(child))
                    coming = coming || IsLexeme(PT::FindHeadLeaf(child), "I-EADJ0_next");
        const auto span = [](CParseTree* noun) {
            return HeadHasOneOf(noun, {"I-ENOUN0_year", "I-ENOUN0_month", "I-ENOUN0_week", "I-ENOUN0_day",
                                       "I-ENOUN0_time", "I-ENOUN0_hour", "I-ENOUN0_minute", "I-ENOUN0_second",
                                       "I-ENOUN0_decade", "I-ENOUN0_century", "I-ENOUN0_night", "I-ENOUN0_period",
                                       "I-ENOUN0_while", "I-ENOUN0_moment", "I-ENOUN0_millennium", "I-ENOUN0_lifetime",
                                       "I-ENOUN0_generation", "I-ENOUN0_eternity",
                                       "I-ENOUN0_fortnight", "I-ENOUN0_spell", "I-ENOUN0_stretch"}) ||
                   // "for ages", not "for his age".
                   (HeadHasOneOf(noun, {"I-ENOUN0_age"}) && noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL);
        };
        // "typical for the period": a definite time after an adjective is
        // its measure and keeps "dla"; a counted one ("empty for two
        // centuries", "valid for a year") is still a span.
        CParseTree* before = PT::GetLiveSibling(pp, -1);
        const CString spanArticle = np ? articleOf(np) : CString();
        const bool afterAdjective = ((before && before->IsCategoryA(ID_ADJP)) ||
                                     (pp->GetParent() && pp->GetParent()->IsCategoryA(ID_ADJP))) &&
                                    !PT::FindChildOfCategory(np, ID_CARD_NUM) && spanArticle != "a" &&
                                    spanArticle != "an";
        // "for thousands of years", "for a couple of weeks": the count heads
        // the phrase and the unit is its of-phrase.
        bool countedSpan = false;
        if (np && HeadHasOneOf(head, {"I-ENOUN0_thousand", "I-ENOUN0_hundred", "I-ENOUN0_million",
                                      "I-ENOUN0_dozen", "I-ENOUN0_couple", "I-ENOUN0_number", "I-ENOUN0_lot",
                                      "I-ENOUN0_plenty", "I-ENOUN0_billion"}))
            for (CParseTree* child : np->GetChildren())
                if (child && child->IsCategoryA(ID_PP) && !PT::IsRemoved(child) &&
                    Preposition(child, kPrepOf))
                    if (CParseTree* unitNp = PT::FindChildOfCategory(child, ID_NP))
                        countedSpan = countedSpan || span(PT::FindHeadLeaf(unitNp));
        // "for the summer", "for the night": the stretch a stay is planned
        // for, the article its only word.
        const bool planned = np && !afterAdjective && PT::CountLiveChildren(np) == 2 && spanArticle == "the" &&
                             HeadHasOneOf(head, {"I-ENOUN0_summer", "I-ENOUN0_winter", "I-ENOUN0_spring",
                                                 "I-ENOUN0_autumn", "I-ENOUN0_weekend", "I-ENOUN0_week",
                                                 "I-ENOUN0_night", "I-ENOUN0_season",
                                                 "I-ENOUN0_holiday", "I-ENOUN0_holidays", "I-ENOUN0_month"});
        if (np && (day || planned ||
                   (coming && HeadHasOneOf(head, {"I-ENOUN0_year", "I-ENOUN0_month", "I-ENOUN0_week",
                                                  "I-ENOUN0_weekend"})))) {
            TranslateAs(t, prep, "I-PPREP-na", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
        } else if (np && !afterAdjective && (span(head) || countedSpan)) {
            TranslateAs(t, prep, "I-PPREP-przez");
            PT::SetAttributeOnPhrase(head, ID_CASE, ID_F_ACC | kLock);
        } else if (np && HeadHasOneOf(head, {"I-ENOUN0_breakfast", "I-ENOUN0_lunch", "I-ENOUN0_dinner",
                                             "I-ENOUN0_supper", "I-ENOUN0_dessert", "I-ENOUN0_walk",
                                             "I-ENOUN0_holiday", "I-ENOUN0_vacation", "I-ENOUN0_trip",
                                             "I-ENOUN0_picnic", "I-ENOUN0_drink", "I-ENOUN0_coffee",
                                             "I-ENOUN0_tea", "I-ENOUN0_ride", "I-ENOUN0_swim",
                                             "I-ENOUN0_excursion", "I-ENOUN0_honeymoon"})) {
            // What a time or an outing is meant for: "na obiad", "na spacer".
            TranslateAs(t, prep, "I-PPREP-na");
            PT::SetAttributeOnPhrase(head, ID_CASE, ID_F_ACC | kLock);
        } else if (CParseTree* gerund = PT::FindChild(pp, ID_VP, ID_MOD);
                   !np && gerund && gerund->HasMorphValue(ID_VB_FORM, kGerundForm) &&
                   PT::GetLiveSibling(prep, 1) == gerund && !AdjectiveGoverns(pp) &&
                   !CEngPolTransfer::VerbGovernsPreposition(pp->GetParent(), "for") &&
                   ((pp->GetParent() && pp->GetParent()->IsCategoryA(ID_NP)) ||
                    (pp->GetParent() && pp->GetParent()->IsCategoryA(ID_ADJP)) ||
                    (PT::GetLiveSibling(pp, -1) && PT::GetLiveSibling(pp, -1)->IsCategoryA(ID_ADJP) &&
                     PT::FindHeadLeaf(PT::GetLiveSibling(pp, -1)) &&
                     PT::FindHeadLeaf(PT::GetLiveSibling(pp, -1))->IsCategoryA(ID_ADJ)) ||
                    (PT::GetLiveSibling(pp, -1) && PT::GetLiveSibling(pp, -1)->IsCategoryA(ID_NP)))) {
            // What a thing or a quality is for, a gerund after the noun or
            // the adjective: "do" with the verbal noun ("a knife for
            // cutting": "nóż do krojenia").
            if (CParseTree* verb = PT::FindHeadLeaf(gerund)) {
                TranslateAs(t, prep, "I-PPREP-do");
                verb->SetMorphValue(ID_CASE, ID_F_GEN | kLock);
            }
        }
    }

    // 20a. in a counted time from now: "za" with the accusative ("za dziesięć
    // minut", "za godzinę"); in a past clause it says how long it took.
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        CParseTree* determiner = np ? PT::FindChildWithRole(np, ID_DETERM) : nullptr;
        const CString article = articleOf(np);
        // "in ten minutes", "in an hour", not "in the past ten years".
        const bool counted = np && ((PT::FindChildOfCategory(np, ID_CARD_NUM) && (!determiner || determiner->IsCategoryA(ID_NUM))) ||
                                    article == "a" || article == "an" || article == "few");
        CParseTree* clause = PT::FindAncestorOfCategory(pp, ID_SNT);
        const bool past = clause && (clause->GetMorphValue(ID_TENSE) == ID_F_PAST ||
                                     PT::FindDescendantOfCategory(clause, ID_VP) &&
                                         PT::FindDescendantOfCategory(clause, ID_VP)->GetMorphValue(ID_TENSE) == ID_F_PAST);
        if (counted && !past &&
            HeadHasOneOf(head, {"I-ENOUN0_minute", "I-ENOUN0_hour", "I-ENOUN0_day", "I-ENOUN0_week", "I-ENOUN0_month",
                                "I-ENOUN0_year", "I-ENOUN0_second", "I-ENOUN0_moment"})) {
            TranslateAs(t, prep, "I-PPREP-za", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
        }
    }

    // 21. at a clock time: "o" with the feminine ordinal in the locative.
    if (CParseTree* prep = Preposition(pp, kPrepAt)) {
        CParseTree* np = PT::FindChildOfCategory(pp, ID_NP);
        if (!np)
            np = PT::FindChildOfCategory(pp, ID_DP);
        CParseTree* number = PT::FindChildOfCategory(np, ID_CARD_NUM);
        // A number that counts a noun is no hour ("at 20 places", "at 300
        // barrels a day"); only the number of the phrase, or one before a.m. or
        // p.m., is.
        if (number && !IsHourNumber(np, number))
            number = nullptr;
        else if (!number && np && PT::CountLiveChildren(np) == 1 && IsClockTime(PT::FindHeadLeaf(np))) {
            // "at 11:20": "o 11:20", the time written as it stands.
            TranslateAs(t, prep, "I-PPREP-o");
        } else if (number) {
            // "at about six": "około szóstej", about in the place of at.
            CParseTree* about = nullptr;
            for (CParseTree* child : np->GetChildren())
                if (child && !PT::IsRemoved(child) && IsApproximately(child)) about = child;
            if (about) {
                PT::MarkSubtreeRemoved(about, false);
                TranslateAs(t, prep, CP1250("I-PPREP-około"), kLock);
            } else {
                TranslateAs(t, prep, "I-PPREP-o");
            }
            const char* ordinal = ClockOrdinal(number);
            if (CParseTree* result = Transfer(t, number))
                if (!t.DeriveOrdinalNumeral(result) && ordinal)
                    PT::ReplaceLexeme(result, false, ordinal, PT::LookupLexeme(ordinal, ID_ADJ0, 0, 0, false));
            PT::SetAttributeDown(np, ID_CASE, (about ? ID_F_GEN : ID_F_LOC) | kLock);
            // The hour ("godzina") is feminine: "o dziewiątej".
            PT::SetAttributeDown(np, ID_GENDER, ID_F_FEM | kLock);
            PT::SetAttributeDown(np, ID_NUMBER, ID_F_SING);
        }
    }

    // 21a. at a time of the day: "o północy", "o świcie", "o zmierzchu", "o
    // wschodzie słońca"; "w południe" with the accusative.
    if (CParseTree* prep = Preposition(pp, kPrepAt); prep && modNp() && PT::GetLiveSibling(prep, 1) == modNp()) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (HeadHasOneOf(head, {"I-ENOUN0_midnight", "I-ENOUN0_dawn", "I-ENOUN0_dusk", "I-ENOUN0_sunrise",
                                "I-ENOUN0_sunset", "I-ENOUN0_daybreak", "I-ENOUN0_nightfall", "I-ENOUN0_twilight"})) {
            TranslateAs(t, prep, "I-PPREP-o", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        } else if (HeadHasOneOf(head, {"I-ENOUN0_noon", "I-ENOUN0_midday"})) {
            TranslateAs(t, prep, "I-PPREP-w", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
        }
    }

    // 22. at someone's: "u" with the genitive.
    if (CParseTree* prep = Preposition(pp, kPrepAt)) {
        CParseTree* dp = PT::FindChild(modNp(), ID_DP, ID_PRED);
        if (dp && PT::FindChildOfCategory(dp, kEnglishGenitive) && PT::FindChild(dp, ID_NP, ID_MOD) &&
            !PT::FindChild(pp, ID_NP, ID_PRED)) {
            TranslateAs(t, prep, "I-PPREP-u");
            PT::SetAttributeDown(PT::FindChildOfCategory(pp, ID_NP), ID_CASE, ID_F_GEN | kLock);
        }
    }

    // 23. on a weekday: "w" with the accusative.
    if (CParseTree* prep = Preposition(pp, kPrepOn)) {
        static const char* const kDays[] = {"I-EPN_Monday",   "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday",
                                            "I-EPN_Friday",   "I-EPN_Saturday", "I-EPN_Sunday"};
        for (const char* day : kDays) {
            if (CParseTree* name = DescendantWithLexeme(pp, ID_PN, ID_PRED, day)) {
                TranslateAs(t, prep, "I-PPREP-w");
                PT::SetAttributeDown(name, ID_CASE, ID_F_ACC | kLock);
                break;
            }
        }
    }

    // on a date ("on 5 May", "on 2026-12-18"): Polish says the date alone,
    // "5 maja".
    if (CParseTree* prep = Preposition(pp, kPrepOn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (np && ((PT::FindDescendantOfCategory(np, ID_CARD_NUM) && IsMonthName(head)) ||
                   (PT::CountLiveChildren(np) == 1 && IsDigitDate(head))))
            PT::MarkSubtreeRemoved(prep, false);
    }

    // in the morning / evening / afternoon / future / past: "rano", "wieczorem",
    // "po południu", "w przyszłości", "w przeszłości".
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        static const struct {
            const char* english;
            const char* polish;  // UTF-8 words, the last one the head
        } kParts[] = {{"I-ENOUN0_morning", "rano"},
                      {"I-ENOUN0_evening", "wieczorem"},
                      {"I-ENOUN0_afternoon", "po południu"},
                      {"I-ENOUN0_future", "w przyszłości"},
                      {"I-EADJ0_future", "w przyszłości"},
                      {"I-ENOUN0_past", "w przeszłości"},
                      {"I-EADJ0_past", "w przeszłości"}};
        const CString article = articleOf(np);
        const bool plain = np && PT::CountLiveChildren(np) == 2 && article == "the";
        for (const auto& part : kParts) {
            if (!plain || !IsLexeme(head, part.english) || head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
                continue;
            // The phrase says it in words of its own, which the generator writes as they stand.
            PT::MarkSubtreeRemoved(np, false);
            PT::SetLiteralWord(prep, CP1250(part.polish), ID_ADV, ID_PRED);
            pp->SetCategory(ID_AP);
            break;
        }
    }

    // in a season ("in winter", "in the spring"): the noun in the instrumental
    // alone, "zimą", "wiosną"; at or on the weekend: "w weekend".
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        const CString article = articleOf(np);
        const bool plain = np && (PT::CountLiveChildren(np) == 1 || (PT::CountLiveChildren(np) == 2 && article == "the"));
        static const struct {
            const char* english;
            const char* polish;  // UTF-8
        } kSeasons[] = {{"I-ENOUN0_spring", "wiosną"}, {"I-ENOUN0_summer", "latem"}, {"I-ENOUN0_autumn", "jesienią"},
                        {"I-ENOUN0_fall", "jesienią"},  {"I-ENOUN0_winter", "zimą"}};
        for (const auto& season : kSeasons) {
            if (!plain || !head || !IsLexeme(head, season.english) || head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
                continue;
            PT::MarkSubtreeRemoved(np, false);
            PT::SetLiteralWord(prep, CP1250(season.polish), ID_ADV, ID_PRED);
            pp->SetCategory(ID_AP);
            break;
        }
    }
    CParseTree* atOrOn = Preposition(pp, kPrepAt);
    if (!atOrOn) atOrOn = Preposition(pp, kPrepOn);
    if (CParseTree* prep = atOrOn) {
        CParseTree* np = modNp();
        if (IsLexeme(PT::FindHeadLeaf(np), "I-ENOUN0_weekend")) {
            TranslateAs(t, prep, "I-PPREP-w", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
        }
    }

    // in a place Polish is "on" ("in the world", "in the street", "in the
    // sky", "in the north", "in the photo"): "na" with the locative.
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        if (np && head && head->IsLeaf() &&
            (HeadHasOneOf(head, {"I-ENOUN0_world", "I-ENOUN0_street", "I-ENOUN0_sky", "I-ENOUN0_north",
                                "I-ENOUN0_south", "I-ENOUN0_east", "I-ENOUN0_west", "I-ENOUN0_photo",
                                "I-ENOUN0_photograph", "I-ENOUN0_picture", "I-ENOUN0_screen", "I-ENOUN0_page",
                                "I-ENOUN0_map", "I-ENOUN0_island", "I-ENOUN0_planet", "I-ENOUN0_market",
                                "I-ENOUN0_farm", "I-ENOUN0_stage", "I-ENOUN0_coast", "I-ENOUN0_continent"}) ||
                     HeadIsNounOf(head, g_inIsOn))) {
            TranslateAs(t, prep, "I-PPREP-na", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        }
    }

    // at an edge or an event Polish is "on" ("at the border", "at the top",
    // "at the festival"): "na" with the locative; on a vehicle one rides in
    // or on the Internet: "w" with the locative; on the phone: "przez".
    {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        CParseTree* at = Preposition(pp, kPrepAt);
        CParseTree* on = Preposition(pp, kPrepOn);
        if (np && head && head->IsLeaf() && at &&
            HeadHasOneOf(head, {"I-ENOUN0_border", "I-ENOUN0_beginning", "I-ENOUN0_top", "I-ENOUN0_bottom",
                                "I-ENOUN0_edge", "I-ENOUN0_surface", "I-ENOUN0_corner", "I-ENOUN0_festival",
                                "I-ENOUN0_ceremony", "I-ENOUN0_exhibition", "I-ENOUN0_match", "I-ENOUN0_show",
                                "I-ENOUN0_level", "I-ENOUN0_stage", "I-ENOUN0_start", "I-ENOUN0_finish",
                                "I-ENOUN0_crossing", "I-ENOUN0_intersection", "I-ENOUN0_junction",
                                "I-ENOUN0_checkpoint", "I-ENOUN0_site", "I-ENOUN0_event", "I-ENOUN0_game",
                                "I-ENOUN0_opening", "I-ENOUN0_forum", "I-ENOUN0_hearing"})) {
            TranslateAs(t, at, "I-PPREP-na", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        } else if (np && head && head->IsLeaf() && on &&
                   HeadHasOneOf(head, {"I-ENOUN0_train", "I-ENOUN0_bus", "I-ENOUN0_plane", "I-ENOUN0_aircraft",
                                       "I-ENOUN0_airplane", "I-ENOUN0_internet", "I-ENOUN0_radio"})) {
            TranslateAs(t, on, "I-PPREP-w", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        } else if (np && head && head->IsLeaf() && on && HeadHasOneOf(head, {"I-ENOUN0_phone", "I-ENOUN0_telephone"})) {
            TranslateAs(t, on, "I-PPREP-przez", kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLock);
        }
    }

    // within a counted time, or in, over or during the last or next few of a
    // unit: "w ciągu" with the genitive ("w ciągu dwóch tygodni", "w ciągu
    // ostatnich trzech miesięcy"); past is "ostatni" there.
    {
        CParseTree* prep = Preposition(pp, kPrepWithin);
        const bool within = prep != nullptr;
        for (const char* ident : {"I-EPREP_in", "I-EPREP_over", "I-EPREP_during"})
            if (!prep)
                prep = Preposition(pp, ident);
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        CParseTree* edge = nullptr;
        if (np)
            for (CParseTree* child : np->GetChildren())
                if (child && child != head && !PT::IsRemoved(child) && child->IsLeaf() &&
                    (IsLexeme(child, "I-EADJ0_last") || IsLexeme(child, "I-EADJ0_past") ||
                     IsLexeme(child, "I-EADJ0_next")))
                    edge = child;
        const bool counted = np && (PT::FindChildOfCategory(np, ID_CARD_NUM) || PT::FindChildOfCategory(np, ID_NUM) ||
                                    (head && head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL));
        if (prep && np && head && head->IsLeaf() && counted && (within || edge) &&
            HeadHasOneOf(head, {"I-ENOUN0_year", "I-ENOUN0_month", "I-ENOUN0_week", "I-ENOUN0_day", "I-ENOUN0_hour",
                                "I-ENOUN0_minute", "I-ENOUN0_decade", "I-ENOUN0_century"})) {
            PT::SetLiteralWord(prep, CP1250("w ciągu"), ID_PREP, ID_PRED);
            PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
            for (CParseTree* child : np->GetChildren())
                if (child && !PT::IsRemoved(child))
                    PT::SetAttributeDown(child, ID_CASE, ID_F_GEN | kLock);
            if (edge && IsLexeme(edge, "I-EADJ0_past"))
                TranslateAs(t, edge, "I-PADJ-ostatni");
        }
    }

    // in a decade ("in the 1970s"): "w latach 70.".
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* head = PT::FindHeadLeaf(np);
        const std::string text = head && head->IsLeaf() ? head->GetOwnText().GetString() : std::string();
        const bool decade = text.size() == 5 && text[4] == 's' && text[3] == '0' &&
                            text.find_first_not_of("0123456789", 0) == 4 && (text[0] == '1' || text[0] == '2');
        if (decade) {
            TranslateAs(t, prep, "I-PPREP-w", kLock);
            const std::string years = text.compare(0, 2, "19") == 0 ? text.substr(2, 2) : text.substr(0, 4);
            PT::SetLiteralWord(head, ("latach " + years + ".").c_str(), 0, 0);
            for (CParseTree* child : np->GetChildren())
                if (child && child != head && !PT::IsRemoved(child) && child->HasSyntRole(ID_DETERM))
                    PT::MarkSubtreeRemoved(child, false);
        }
    }

    // in a year ("in 1950"): "w 1950 roku", the year noun in the locative.
    if (CParseTree* prep = Preposition(pp, kPrepIn)) {
        CParseTree* np = modNp();
        CParseTree* year = np && PT::CountLiveChildren(np) == 1 ? PT::FindChildOfCategory(np, ID_CARD_NUM) : nullptr;
        if (year && R::IsYearNumber(year)) {
            TranslateAs(t, prep, "I-PPREP-w", kLock);
            CParseTree* noun = CreateTreeNode(0, ID_NOUN0, ID_PRED, nullptr);
            PT::ReplaceLexeme(noun, false, "rok", 0);
            if (noun->GetLexemeId() == 0)
                noun->SetText("roku");
            year->SetSyntRole(ID_MOD);
            np->InsertChild(noun);
            PT::SetAttributeDown(np, ID_NUMBER, ID_F_SING | kLock);
            PT::SetAttributeDown(np, ID_CASE, ID_F_LOC | kLock);
        }
    }

    // A year after a month ("in May 1969", "on 3 May 1990") or alone after
    // since, until, before, after or during: Polish names it with "roku"
    // ("w maju 1969 roku", "od 1995 roku"), "rokiem" after "przed".
    {
        CParseTree* np = modNp();
        CParseTree* year = nullptr;
        bool before = false;
        if (np && IsMonthName(PT::FindHeadLeaf(np))) {
            for (CParseTree* child : np->GetChildren())
                if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_MOD) &&
                    PT::CountLiveChildren(child) == 1)
                    if (CParseTree* leaf = PT::FindChildOfCategory(child, ID_CARD_NUM); leaf && R::IsYearNumber(leaf))
                        year = leaf;
        } else if (np && PT::CountLiveChildren(np) == 1) {
            CParseTree* leaf = PT::FindChildOfCategory(np, ID_CARD_NUM);
            // The English word: a duration rule may have made since "od" already.
            CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
            const int english = prep ? PT::GetOriginalLexeme(prep) : 0;
            for (const char* ident : {"I-EPREP_since", "I-EPREP_until", "I-EPREP_till", "I-EPREP_before",
                                      "I-EPREP_after", "I-EPREP_during"})
                if (leaf && R::IsYearNumber(leaf) && english && english == R::Id(ident)) {
                    year = leaf;
                    before = english == R::Id("I-EPREP_before");
                }
        }
        if (year)
            PT::SetLiteralWord(year, (std::string(year->GetOwnText().GetString()) + (before ? " rokiem" : " roku")).c_str(),
                               0, 0);
    }

    // 24. The name Sam is kept as written (not the verb or noun "sam").
    if (CParseTree* sam = DescendantWithLexeme(modNp(), ID_PN, ID_PRED, "I-EPN_Sam"))
        sam->SetLexemeId(0);

    // 25. of: the phrase becomes a genitive noun phrase, unless the verb it
    // completes has its own preposition for it ("died of cancer": "zmarł na
    // raka"), which the verb's pass gives it later.
    if (CParseTree* of = Preposition(pp, kPrepOf);
        of && !CEngPolTransfer::VerbGovernsPreposition(pp->GetParent(), "of")) {
        if (PT::FindChild(pp, ID_SNT, ID_MOD)) {
            PT::MarkSubtreeRemoved(of, false);
            pp->SetCategory(ID_NP);
        } else if (CParseTree* np = PT::FindChildOfCategory(pp, ID_NP)) {
            CParseTree* adjp = PT::FindChild(np, ID_ADJP, ID_PRED);
            if (!adjp || PT::FindChildWithRole(adjp, ID_DETERM)) {
                PT::MarkSubtreeRemoved(of, false);
                PT::SetAttributeDown(np, ID_CASE, ID_F_GEN | kLock);
                pp->SetCategory(ID_NP);
                PT::CopyMorphForms(np, pp);
            }
        }
    }

    // 26. The preposition table: a Polish preposition by the case of the
    // noun phrase right after it.
    if (CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED)) {
        CParseTree* np = PT::FindChildOfCategory(pp, ID_NP);
        if (np && PT::GetLiveSibling(prep, 1) == np) {
            static const CaseRow kRows[] = {
                {"I-EPREP_against", ID_F_NOM, "I-PPREP-przeciw", ID_F_DAT},
                {"I-EPREP_after", ID_F_NOM, "I-PPREP-po", ID_F_LOC},
                {"I-EPREP_around", ID_F_NOM, "I-PPREP-dookoła", ID_F_GEN},
                {"I-EPREP_since", ID_F_NOM, "I-PADVP-odkąd", ID_F_NOM},
                {"I-EPREP_in", ID_F_NOM, "I-PPREP-w", ID_F_LOC},
            };
            int npCase = np->GetMorphValue(ID_CASE);
            if (npCase == 0)
                npCase = ID_F_NOM;
            for (const CaseRow& row : kRows) {
                if (IsLexeme(prep, row.english) && row.requiredCase == npCase) {
                    TranslateAs(t, prep, CP1250(row.polish));
                    PT::SetAttributeDown(np, ID_CASE, row.newCase);
                    break;
                }
            }
        }
    }
}

CParseTree* CEngPolTransfer::TransferPrepositionalPhrase(CParseTree* node) {
    if (!node)
        return nullptr;
    CEngPolPhraseRules::ApplyPrepositionalRules(*this, node);
    return TransferChildren(node);
}
