// The Polish parser's reading choice: the reflexive particle, reading
// preferences and the search for readings that parse.
#include "PolReadingChoice.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Tagger.h"
#include "MorphForm.h"
#include "ParserEngine.h"
#include "PolPreParseReadings.h"
#include "ParseTree.h"
#include "PolFeature.h"
#include "SyntForm.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The category argument of a dictionary look-up that counts every translation.
constexpr int kAnyTranslationCategory = 40;
// The Polish module's subordinating and coordinating conjunctions.
constexpr int kConjPod = 0x10100003;
constexpr int kConjRown = 0x10100001;

bool HasCategory(const CParseTree* node, int category) {
    if (!node) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

// The lemma part of a reading's lexeme ident ("I-PADJ0_miły" gives "miły").
std::string Lemma(const CSyntForm* reading) {
    return reading ? LemmaOfIdent(reading->GetLexemeId()) : std::string();
}

constexpr auto MoveToFront = &CPolPreParseReadings::MoveReadingToFront;

// The index of the first reading of the category, or -1.
int FindReading(const CParseTree* node, int category, bool exact = false) {
    const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k] && (exact ? readings[k]->GetCategory() == category : IsCategoryA(readings[k]->GetCategory(), category)))
            return static_cast<int>(k);
    return -1;
}

bool IsReflexiveParticle(const CParseTree* node) {
    if (!node) return false;
    static const std::string sie = platform::FromUtf8("się");
    const CString& own = node->GetOwnText();
    // Lower-casing keeps the length: only a word of that length is lowered.
    if (static_cast<size_t>(own.GetLength()) != sie.size()) return false;
    return CParserEngine::LowerCaseText(own).str() == sie;
}

bool CanFollowPreposition(const CParseTree* node) {
    return HasCategory(node, ID_NOUN) || HasCategory(node, ID_ADJ) || HasCategory(node, ID_PRON) ||
           HasCategory(node, ID_DET) || HasCategory(node, ID_NUM);
}

// An upper-case letter of code page 1250 (ASCII and the Polish capitals).
bool IsUpperLetter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return true;
    if (u < 0x80) return false;
    // (The Polish capitals lie above ASCII; a table of those bytes.)
    static const std::array<bool, 256> capitals = [] {
        std::array<bool, 256> table{};
        for (const char letter : platform::FromUtf8("ĄĆĘŁŃÓŚŹŻ")) table[static_cast<unsigned char>(letter)] = true;
        return table;
    }();
    return capitals[u];
}

// Whether a name reading spelt as the word is a name the lexicons know as
// such: English has a name of that spelling, or the dictionary translates it.
bool IsKnownName(const CSyntForm* reading, const CString& text) {
    const std::string lemma = Lemma(reading);
    // An inflected form ("Tomowi") counts by its lemma, which must be
    // capitalised like the word.
    if (lemma.empty() || text.IsEmpty() || lemma[0] != text[0]) return false;
    for (const char* prefix : {"I-EPN_", "I-ENAME_"}) {
        const int id = GetCategoryId((prefix + lemma).c_str(), nullptr);
        if (id != kCategoryError && id != 0) return true;
    }
    const CBilingualDictionary* dictionary = GetCurrentDictionary();
    return dictionary && dictionary->GetTranslationCount(static_cast<DWORD>(reading->GetLexemeId()), kAnyTranslationCategory) > 0;
}

// Whether the dictionary translates the reading's lexeme.
bool IsTranslatedReading(const CSyntForm* reading) {
    const CBilingualDictionary* dictionary = GetCurrentDictionary();
    return reading && dictionary &&
           dictionary->GetTranslationCount(static_cast<DWORD>(reading->GetLexemeId()), kAnyTranslationCategory) > 0;
}

// Whether a comma follows word i.
bool HasLaterComma(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = i + 1; k < words.size(); ++k)
        if (HasCategory(words[k], ID_SEP_DELIM)) return true;
    return false;
}

// Whether the sentence ends with a question mark.
bool EndsWithQuestion(const std::vector<CParseTree*>& words) {
    for (size_t k = words.size(); k > 0; --k) {
        const CParseTree* w = words[k - 1];
        if (!w || w->GetSyntFormsConst().empty()) continue;
        return w->GetSyntFormsConst().front()->GetLexemeId() == ID_QUESTION;
    }
    return false;
}

// The English ident of the prefix spelt as the word, 0 when English has none.
int EnglishIdent(const char* prefix, const CString& text) {
    const int id = GetCategoryId((prefix + std::string(text.GetString())).c_str(), nullptr);
    return id != kCategoryError && id != 0 && (id & 0xF0000000) == 0x20000000 ? id : 0;
}

// The English name spelt as the word, 0 when English knows none.
int EnglishName(const CString& text) {
    for (const char* prefix : {"I-EPN_", "I-ENAME_"})
        if (const int id = EnglishIdent(prefix, text)) return id;
    return 0;
}

// Whether no word but delimiters stands before word i.
bool IsSentenceStart(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = 0; k < i; ++k)
        if (words[k] && !HasCategory(words[k], ID_DELIM)) return false;
    return true;
}

// Whether a word after word i, before the next delimiter or conjunction,
// can be an infinitive.
bool InfinitiveFollows(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = i + 1; k < words.size(); ++k) {
        const CParseTree* w = words[k];
        if (!w) continue;
        if (HasCategory(w, ID_DELIM) || HasCategory(w, ID_CONJ)) return false;
        for (const CSyntForm* r : w->GetSyntFormsConst())
            if (r && IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) return true;
    }
    return false;
}

// Whether the first finite verb after word i in its clause is plural only
// ("Dane zostały zapisane"): a name, which is singular, cannot be its
// subject.
bool NextVerbIsPlural(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = i + 1; k < words.size(); ++k) {
        const CParseTree* w = words[k];
        if (!w) continue;
        if (HasCategory(w, ID_DELIM) || HasCategory(w, ID_CONJ)) return false;
        bool verb = false, singular = false, plural = false;
        for (const CSyntForm* r : w->GetSyntFormsConst()) {
            if (!r || !IsCategoryA(r->GetCategory(), ID_VERB) || r->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) continue;
            if (!r->HasMorphValue(ID_PERSON, ID_F_THIRD_P)) continue;
            verb = true;
            singular = singular || r->HasMorphValue(ID_NUMBER, ID_F_SING);
            plural = plural || r->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
        }
        if (verb) return plural && !singular;
    }
    return false;
}

// Whether every form of the reading is in the locative or the vocative,
// with at least one locative.
bool IsLocativeOnly(const CSyntForm* reading) {
    bool locative = false;
    for (const CMorphForm* f : reading->GetMorphForms()) {
        if (!f) continue;
        const int c = ClearLockMark(f->GetValue(ID_CASE));
        if (c != ID_F_LOC && c != ID_F_VOC) return false;
        locative = locative || c == ID_F_LOC;
    }
    return locative;
}

// Whether a word that can be a preposition stands before word i in its
// clause (since the last delimiter or conjunction).
bool PrepositionBefore(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = i; k-- > 0;) {
        const CParseTree* w = words[k];
        if (!w) continue;
        if (HasCategory(w, ID_PREP)) return true;
        if (HasCategory(w, ID_DELIM) || HasCategory(w, ID_CONJ)) return false;
    }
    return false;
}

// Whether English knows the word as a given name (not only as a name of
// another kind: "Dane", a person of Denmark, is a name too).
bool IsEnglishGivenName(const CString& text) { return EnglishIdent("I-ENAME_", text) != 0; }

// Whether every form of the name reading is in the locative, or in the
// vocative with no comma or exclamation mark after word i while the word
// is also something other than a noun: at the start of a sentence no
// preposition stands before the word and no address is set off, so such a
// reading cannot be the word's ("Obie kobiety": not the river Ob). (A
// vocative that is also a common noun may be a foreign name in the
// nominative: "Taro".)
bool IsOnlyOblique(const CSyntForm* reading, const std::vector<CParseTree*>& words, size_t i) {
    const CParseTree* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    bool otherThanNoun = false;
    for (const CSyntForm* r : words[i]->GetSyntFormsConst())
        otherThanNoun = otherThanNoun || (r && !IsCategoryA(r->GetCategory(), ID_NOUN) && !IsCategoryA(r->GetCategory(), ID_PN));
    const bool address = !otherThanNoun || (next && (HasCategory(next, ID_SEP_DELIM) || next->GetOwnText() == "!"));
    bool any = false;
    for (const CMorphForm* f : reading->GetMorphForms()) {
        if (!f) continue;
        const int c = ClearLockMark(f->GetValue(ID_CASE));
        if (c != ID_F_LOC && !(c == ID_F_VOC && !address)) return false;
        any = true;
    }
    return any;
}

// Whether the verb's first verb reading has a form for an impersonal
// clause: the third person singular of the present or future, or the
// neuter singular of the past ("mówiło się").
bool IsImpersonalForm(const CParseTree* verb) {
    for (const CSyntForm* r : verb->GetSyntFormsConst()) {
        if (!r || !IsCategoryA(r->GetCategory(), ID_VERB)) continue;
        for (const CMorphForm* f : r->GetMorphForms()) {
            if (!f || ClearLockMark(f->GetValue(ID_NUMBER)) != ID_F_SING) continue;
            const int tense = ClearLockMark(f->GetValue(ID_TENSE));
            const int person = ClearLockMark(f->GetValue(ID_PERSON));
            const int gender = ClearLockMark(f->GetValue(ID_GENDER));
            if (tense == ID_F_PAST ? gender == ID_F_NEUT : person == ID_F_THIRD_P) return true;
        }
        return false;
    }
    return false;
}

// Whether the verb is one that Polish commonly makes impersonal with "się"
// ("mówi się", "tu się nie pali", "tu się dobrze mieszka"); with most other
// verbs a "się" without a subject in sight is the reflexive of a dropped
// subject ("zaczęło się": it began).
bool TakesImpersonalSie(const CParseTree* verb) {
    static const std::vector<std::string> lemmas = [] {
        std::vector<std::string> list;
        for (const char* utf8 : {"mówić", "powiedzieć", "pisać", "napisać", "palić", "słyszeć",
                                 "wiedzieć", "myśleć", "sądzić", "uważać", "przypuszczać", "czytać", "jeść", "pić",
                                 "pracować", "mieszkać", "żyć", "jechać", "dojechać", "iść", "dojść", "płacić",
                                 "śpiewać", "tańczyć", "mówić", "opowiadać", "twierdzić", "wierzyć", "używać",
                                 "stosować", "budować", "sprzedawać", "kupować", "produkować", "obchodzić"})
            list.push_back(platform::FromUtf8(utf8));
        return list;
    }();
    for (const CSyntForm* r : verb->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_VERB))
            return std::find(lemmas.begin(), lemmas.end(), Lemma(r)) != lemmas.end();
    return false;
}

// Whether the verb also has a reading without "się" (a verb such as "bać"
// has only reflexive ones).
bool HasNonReflexiveReading(const CParseTree* verb) {
    for (const CSyntForm* r : verb->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_REFL, ID_F_REFL_N)) return true;
    return false;
}

bool HasReflexiveReading(const CParseTree* verb) {
    for (const CSyntForm* r : verb->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_REFL, ID_F_REFL_Y)) return true;
    return false;
}

// Whether the clause around word i (between commas, conjunctions and the
// ends of the sentence) holds a noun or pronoun that is not governed by a
// preposition: a subject or an object, which the impersonal "się" lacks.
bool ClauseHasNoun(const std::vector<CParseTree*>& words, size_t i) {
    auto boundary = [](const CParseTree* w) {
        if (!w || w->GetSyntFormsConst().empty()) return false;
        const int category = w->GetSyntFormsConst().front()->GetCategory();
        return IsCategoryA(category, ID_DELIM) || IsCategoryA(category, ID_CONJ);
    };
    size_t begin = i, end = i;
    while (begin > 0 && !boundary(words[begin - 1])) --begin;
    while (end + 1 < words.size() && !boundary(words[end + 1])) ++end;
    bool afterPreposition = false;
    for (size_t k = begin; k <= end; ++k) {
        const CParseTree* w = words[k];
        if (k == i || !w || w->GetSyntFormsConst().empty()) continue;
        const int category = w->GetSyntFormsConst().front()->GetCategory();
        if (IsCategoryA(category, ID_PREP)) {
            afterPreposition = true;
            continue;
        }
        const bool nominal = IsCategoryA(category, ID_NOUN) || IsCategoryA(category, ID_PRON);
        if (nominal && !afterPreposition) return true;
        // The phrase of a preposition ends at its noun.
        if (nominal) afterPreposition = false;
    }
    return false;
}

// Whether some form of each reading shares a case and a number with one of
// the other's.
bool AgreeInCaseAndNumber(const CSyntForm* a, const CSyntForm* b) {
    if (!a || !b) return false;
    for (const CMorphForm* x : a->GetMorphForms())
        for (const CMorphForm* y : b->GetMorphForms())
            if (x && y && ClearLockMark(x->GetValue(ID_CASE)) != 0 &&
                ClearLockMark(x->GetValue(ID_CASE)) == ClearLockMark(y->GetValue(ID_CASE)) &&
                ClearLockMark(x->GetValue(ID_NUMBER)) == ClearLockMark(y->GetValue(ID_NUMBER)))
                return true;
    return false;
}

// Whether some form of the reading is in the case (and the number, when it
// is not 0).
bool HasFormIn(const CSyntForm* reading, int grammaticalCase, int number) {
    if (!reading) return false;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && ClearLockMark(form->GetValue(ID_CASE)) == grammaticalCase &&
            (number == 0 || ClearLockMark(form->GetValue(ID_NUMBER)) == number))
            return true;
    return false;
}

// The index of the verb of becoming before word i ("zostać", "stać się",
// over "się" and one adverb between them), or -1.
int BecomeVerbBefore(const std::vector<CParseTree*>& words, size_t i) {
    size_t at = i;
    auto firstOf = [&words](size_t k) -> const CSyntForm* {
        return words[k] && !words[k]->GetSyntFormsConst().empty() ? words[k]->GetSyntFormsConst().front() : nullptr;
    };
    if (at > 0 && firstOf(at - 1) && firstOf(at - 1)->GetCategory() == ID_ADV0) --at;
    bool sie = false;
    if (at > 0 && IsReflexiveParticle(words[at - 1])) {
        sie = true;
        --at;
    }
    if (at == 0 || !firstOf(at - 1)) return -1;
    const CSyntForm* verb = firstOf(at - 1);
    if (!IsCategoryA(verb->GetCategory(), ID_VERB) && !IsCategoryA(verb->GetCategory(), ID_AUX)) return -1;
    const std::string lemma = Lemma(verb);
    if (lemma == CP1250("zostać") || lemma == CP1250("zostawać")) return static_cast<int>(at - 1);
    // "stać się", the particle standing apart or already bound to the verb.
    if ((lemma == CP1250("stać") || lemma == CP1250("stawać")) && (sie || verb->HasMorphValue(ID_REFL, ID_F_REFL_Y)))
        return static_cast<int>(at - 1);
    return -1;
}

// "został przewodniczącym", "stał się dorosłym": after a verb of becoming, a
// word that is an adjective or a noun, in the instrumental and ending its
// phrase, is the noun the subject became. The index of that noun reading
// (in the instrumental of the verb's number), or -1.
int NounAfterBecome(const std::vector<CParseTree*>& words, size_t i) {
    const CParseTree* w = words[i];
    if (!HasCategory(w, ID_ADJ)) return -1;
    const int at = BecomeVerbBefore(words, i);
    if (at < 0) return -1;
    const CSyntForm* verb = words[static_cast<size_t>(at)]->GetSyntFormsConst().front();
    const CMorphForm* verbForm = verb->GetMorphForms().empty() ? nullptr : verb->GetMorphForms().front();
    const int number = verbForm ? ClearLockMark(verbForm->GetValue(ID_NUMBER)) : 0;
    // A noun in the instrumental after it is the one the word qualifies.
    if (i + 1 < words.size() && words[i + 1])
        for (const CSyntForm* r : words[i + 1]->GetSyntFormsConst())
            if (r && IsCategoryA(r->GetCategory(), ID_NOUN) && HasFormIn(r, ID_F_INSTR, 0)) return -1;
    const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k] && readings[k]->GetCategory() == ID_NOUN0 && HasFormIn(readings[k], ID_F_INSTR, number))
            return static_cast<int>(k);
    return -1;
}

// Drops the readings that `drop` picks, always keeping at least one, and makes
// the first one left the word's reading.
template <class Drop>
void DropReadingsIf(CParseTree* w, Drop drop) {
    std::vector<CSyntForm*>& readings = w->GetSyntForms();
    for (size_t k = 0; k < readings.size() && readings.size() > 1;) {
        CSyntForm* r = readings[k];
        if (r && drop(r)) {
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
            delete r;
        } else {
            ++k;
        }
    }
    w->SetSyntForm(readings.front());
}

// The verb of an impersonal clause loses its reflexive readings, so that
// the verb group of "się" and the verb is marked impersonal.
void DropReflexiveReadings(CParseTree* verb) {
    DropReadingsIf(verb, [](const CSyntForm* r) {
        return IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_REFL, ID_F_REFL_Y) &&
               !r->HasMorphValue(ID_REFL, ID_F_REFL_N);
    });
}

// "się" keeps its particle reading only.
void KeepParticle(CParseTree* w) {
    const int particle = FindReading(w, ID_PART);
    if (particle > 0) MoveToFront(w, static_cast<size_t>(particle));
    std::vector<CSyntForm*>& readings = w->GetSyntForms();
    while (readings.size() > 1) {
        delete readings.back();
        readings.pop_back();
    }
    w->SetSyntForm(readings.empty() ? nullptr : readings.front());
}

// Whether a noun reading of the word has a genitive plural form.
bool HasGenitivePluralNoun(const CParseTree* node) {
    if (!node) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst()) {
        if (!r || !IsCategoryA(r->GetCategory(), ID_NOUN)) continue;
        for (const CMorphForm* f : r->GetMorphForms())
            if (f && ClearLockMark(f->GetValue(ID_CASE)) == ID_F_GEN && ClearLockMark(f->GetValue(ID_NUMBER)) == ID_F_PLURAL)
                return true;
    }
    return false;
}

} // namespace

// The dictionary's category of reflexive senses.
constexpr int kReflexiveContext = 37;

void CPolReadingChoice::BindReflexive(std::vector<CParseTree*>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!IsReflexiveParticle(w)) continue;
        // The verb before it first ("uczę się"), then the one after it ("się uczę").
        CParseTree* verb = nullptr;
        // A modal before "się" leaves it to the infinitive after it ("muszę
        // się uczyć").
        // (An active participle takes it too: "dziewczynka bawiąca się
        // lalką".)
        auto takes = [](CParseTree* w) {
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            return (HasCategory(w, ID_VERB) || HasCategory(w, ID_IMSC_ADJ)) &&
                   !(readings.empty() || (readings.front() && IsCategoryA(readings.front()->GetCategory(), ID_MODAL)));
        };
        // "udało mi się znaleźć", "wydaje mi się": over a personal pronoun
        // it belongs to the verb before, when that verb has a reflexive
        // sense, rather than to the infinitive after it.
        if (i >= 2 && HasCategory(words[i - 1], ID_PER_PRON) && !HasCategory(words[i - 1], ID_VERB) &&
            takes(words[i - 2]) && HasCategory(words[i - 2], ID_VERB) && HasReflexiveReading(words[i - 2]))
            verb = words[i - 2];
        for (size_t d = 1; d <= 2 && !verb; ++d) {
            if (i >= d && takes(words[i - d]) && !HasCategory(words[i - d], ID_DELIM)) verb = words[i - d];
            else if (i + d < words.size() && HasCategory(words[i + d], ID_VERB)) verb = words[i + d];
        }
        // "się tego nie spodziewałam": over a pronoun and the negation.
        if (!verb && i + 3 < words.size() && HasCategory(words[i + 3], ID_VERB) && words[i + 1] && words[i + 2] &&
            (HasCategory(words[i + 1], ID_PRON) || HasCategory(words[i + 1], ID_PER_PRON)) &&
            HasCategory(words[i + 2], ID_NEG_ADV) && !HasCategory(words[i + 1], ID_VERB))
            verb = words[i + 3];
        if (!verb) continue;
        // The transfer asks the dictionary for the verb's reflexive sense.
        verb->SetIntProperty(ID_REQ_CONTEXT, kReflexiveContext);
        std::vector<CSyntForm*>& readings = verb->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k)
            if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) &&
                readings[k]->HasMorphValue(ID_REFL, ID_F_REFL_Y)) {
                MoveToFront(verb, k);
                break;
            }
        // "mówi się", "tu się nie pali": beside a verb that Polish makes
        // impersonal, in the third person singular, with no noun in its
        // clause, "się" makes the clause impersonal; it stays as the
        // particle, which the grammar joins to the verb, and the verb keeps
        // its non-reflexive readings.
        if (TakesImpersonalSie(verb) && HasNonReflexiveReading(verb) && IsImpersonalForm(verb) &&
            !ClauseHasNoun(words, i)) {
            KeepParticle(w);
            DropReflexiveReadings(verb);
            continue;
        }
        delete w;
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
}

void CPolReadingChoice::BindConditional(std::vector<CParseTree*>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!w) continue;
        // Every form of the particle starts with b: other words are not lowered.
        const char first = w->GetOwnText().IsEmpty() ? '\0' : w->GetOwnText().GetAt(0);
        if (first != 'b' && first != 'B') continue;
        const CString text = CParserEngine::LowerCaseText(w->GetOwnText());
        if (!(text == "by" || text == "bym" || text == CP1250("byś") || text == CP1250("byśmy") ||
              text == CP1250("byście")))
            continue;
        const CSyntForm* aux = nullptr;
        for (const CSyntForm* r : w->GetSyntFormsConst())
            if (r && GetCategoryName(r->GetLexemeId()) == "I-PAUX_bym") aux = r;
        if (!aux || aux->GetMorphForms().empty() || !aux->GetMorphForms().front()) continue;
        const int person = ClearLockMark(aux->GetMorphForms().front()->GetValue(ID_PERSON));
        const int number = ClearLockMark(aux->GetMorphForms().front()->GetValue(ID_NUMBER));
        // The past form after it, over its object pronoun, an adverb and the
        // negation ("by tego nie zrobił"), never over another verb or a
        // delimiter.
        CParseTree* verb = nullptr;
        for (size_t k = i + 1; k < words.size() && k <= i + 4 && !verb; ++k) {
            CParseTree* next = words[k];
            const CSyntForm* firstReading = next && !next->GetSyntFormsConst().empty() ? next->GetSyntFormsConst().front() : nullptr;
            if (!firstReading || IsCategoryA(firstReading->GetCategory(), ID_DELIM) ||
                (IsCategoryA(firstReading->GetCategory(), ID_CONJ) && !HasCategory(next, ID_NEG_ADV)))
                break;
            bool past = false;
            for (const CSyntForm* r : next->GetSyntFormsConst())
                if (r && IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_TENSE, ID_F_PAST) &&
                    (text == "by" || number == 0 || r->HasMorphValue(ID_NUMBER, number)))
                    past = true;
            if (past) verb = next;
            else if (HasCategory(next, ID_VERB)) break;
        }
        if (!verb) continue;
        std::vector<CSyntForm*>& readings = verb->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            CSyntForm* r = readings[k];
            if (!r || !IsCategoryA(r->GetCategory(), ID_VERB) || !r->HasMorphValue(ID_TENSE, ID_F_PAST)) continue;
            for (CMorphForm* form : r->GetMorphForms()) {
                if (!form) continue;
                form->RemoveAttribute(ID_TENSE);
                form->SetValue(ID_MODE, ID_F_SBJUNT);
                if (person) form->SetValue(ID_PERSON, person);
            }
        }
        for (size_t k = 0; k < readings.size(); ++k)
            if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) &&
                readings[k]->HasMorphValue(ID_MODE, ID_F_SBJUNT)) {
                MoveToFront(verb, k);
                verb->SetSyntForm(readings.front());
                break;
            }
        delete w;
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
}

void CPolReadingChoice::BindPastOfShould(std::vector<CParseTree*>& words) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        CParseTree* should = words[i];
        CParseTree* was = words[i + 1];
        if (!should || !was || should->GetSyntFormsConst().empty() || !should->GetSyntFormsConst().front())
            continue;
        // The past of być first: it needs no name of the modal's lexeme,
        // which would be built for the first reading of every word.
        const char first = was->GetOwnText().IsEmpty() ? '\0' : was->GetOwnText().GetAt(0);
        if (first != 'b' && first != 'B') continue;
        const CString text = CParserEngine::LowerCaseText(was->GetOwnText());
        if (!(text == CP1250("był") || text == CP1250("była") || text == CP1250("było") || text == CP1250("byli") ||
              text == CP1250("były")))
            continue;
        if (!CategoryNameIs(should->GetSyntFormsConst().front()->GetLexemeId(), "I-PMODAL_powinien")) continue;
        for (CSyntForm* reading : should->GetSyntForms())
            if (reading)
                for (CMorphForm* form : reading->GetMorphForms())
                    if (form) form->SetValue(ID_TENSE, ID_F_PAST);
        delete was;
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

void CPolReadingChoice::PreferReadings(const std::vector<CParseTree*>& words, bool prepositions) {
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!w || w->GetSyntFormsConst().size() < 2) continue;
        const CSyntForm* first = w->GetSyntFormsConst().front();
        const CString text = w->GetOwnText();
        // (Lowered only at the lengths of the words it is compared with:
        // "być" and "jak" of three bytes, "raczej" of six.)
        const CString lower =
            text.GetLength() == 3 || text.GetLength() == 6 ? CParserEngine::LowerCaseText(text) : CString();
        // "może być": the infinitive, never the genitive plural of "bycie"
        // (which the parse search would otherwise try when the verb group
        // does not fit).
        if (lower == CP1250("być") && FindReading(w, ID_AUX) >= 0) {
            DropReadingsIf(w, [](const CSyntForm* r) { return r->GetCategory() == ID_NOUN0; });
            continue;
        }
        // "Jak" opening a question asks how ("Jak on to zrobił?"): the
        // adverb, not the conjunction of comparison.
        // (Not before "się", whose questions of how one is and what one is
        // called the clause rules read: "jak się masz?".)
        if (lower == "jak" && IsSentenceStart(words, i) && !words.empty() &&
            words.back() && words.back()->GetOwnText() == "?" && FindReading(w, ID_ADV0) >= 0 &&
            !(i + 1 < words.size() && words[i + 1] &&
              CParserEngine::LowerCaseText(words[i + 1]->GetOwnText()) == CP1250("się"))) {
            DropReadingsIf(w, [](const CSyntForm* r) { return r->GetCategory() != ID_ADV0; });
            continue;
        }
        // After the future of "być" a past form of a verb is the compound
        // future ("będziesz miał czas": you will have time), not a noun
        // spelt so ("miał": coal dust).
        if (i > 0 && words[i - 1] && first->GetCategory() != ID_VERB) {
            std::vector<CSyntForm*>& readings = w->GetSyntForms();
            bool pastVerb = false;
            for (const CSyntForm* r : readings)
                pastVerb = pastVerb || (r && IsCategoryA(r->GetCategory(), ID_VERB) && r->HasMorphValue(ID_TENSE, ID_F_PAST));
            // (The word before is read only for a word with a past form.)
            bool future = false;
            if (pastVerb) {
                const CString before = CParserEngine::LowerCaseText(words[i - 1]->GetOwnText());
                for (const char* form : {CP1250("będę"), CP1250("będziesz"), CP1250("będzie"), CP1250("będziemy"),
                                         CP1250("będziecie"), CP1250("będą")})
                    future = future || before == CString(form);
            }
            if (future && pastVerb) {
                DropReadingsIf(w, [](const CSyntForm* r) { return r->GetCategory() == ID_NOUN0; });
                continue;
            }
        }
        // "raczej" ("jest raczej trudne", "raczej nie przyjdzie") is the
        // particle of degree, never the comparative of the adjective "raczy":
        // it stands where an adverb does.
        if (lower == "raczej" && FindReading(w, ID_PART, true) >= 0) {
            KeepParticle(w);
            w->GetSyntForms().front()->SetCategory(ID_ADV0);
            w->SetSyntForm(w->GetSyntForms().front());
            continue;
        }
        // "kilka książek", "wiele osób", "dużo jabłek": before a noun in the
        // genitive plural a numeral rather than a noun ("kilka": sprat), an
        // adverb or a name of the same spelling.
        const int numeral = FindReading(w, ID_NUM);
        if (numeral >= 0 && i + 1 < words.size() && HasGenitivePluralNoun(words[i + 1])) {
            // Already first (from an earlier call): it stays there.
            if (numeral > 0) MoveToFront(w, static_cast<size_t>(numeral));
            continue;
        }
        // "Mary" read only as a Polish common noun ("mara"), though English
        // knows the name: the name, as English has it.
        // At the start of a sentence a word that is also a verb ("Mam":
        // I have) keeps its reading.
        // At the start a common noun that the dictionary translates takes
        // an English name that is no given name ("Tony", not "Tom") unless
        // a plural verb follows ("Dane są": the data are).
        if (!text.IsEmpty() && IsUpperLetter(text[0]) && FindReading(w, ID_PN) < 0 && FindReading(w, ID_NOUN0, true) >= 0 &&
            !(IsSentenceStart(words, i) && HasCategory(w, ID_VERB))) {
            const int name = EnglishName(text);
            const bool initialCommonWord = IsSentenceStart(words, i) &&
                                           IsTranslatedReading(w->GetSyntFormsConst()[static_cast<size_t>(FindReading(w, ID_NOUN0, true))]) &&
                                           NextVerbIsPlural(words, i) && !IsEnglishGivenName(text);
            if (name != 0 && !initialCommonWord) {
                const size_t noun = static_cast<size_t>(FindReading(w, ID_NOUN0, true));
                CSyntForm* reading = w->GetSyntForms()[noun];
                reading->SetCategory(ID_PN);
                reading->SetLexemeId(name);
                for (CMorphForm* form : reading->GetMorphForms())
                    if (form) form->SetValue(ID_NUMBER, ID_F_SING);
                MoveToFront(w, noun);
                continue;
            }
        }
        // A capitalised word with a name reading is a name inside a
        // sentence; at its start only when no common noun is spelt so.
        if (!text.IsEmpty() && IsUpperLetter(text[0])) {
            const int name = FindReading(w, ID_PN);
            const bool initial = IsSentenceStart(words, i);
            // At the start a word the dictionary translates as another
            // word ("Nadal": still) keeps that reading.
            if (name > 0 && !(initial && IsOnlyOblique(w->GetSyntFormsConst()[static_cast<size_t>(name)], words, i)) &&
                (!initial || (FindReading(w, ID_NOUN0, true) < 0 && !IsTranslatedReading(first)) ||
                 IsKnownName(w->GetSyntFormsConst()[static_cast<size_t>(name)], text))) {
                MoveToFront(w, static_cast<size_t>(name));
                continue;
            }
            // A name first in a form the start of a sentence rules out gives
            // way to the word's other reading.
            if (name == 0 && initial && IsOnlyOblique(first, words, i)) {
                const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
                for (size_t k = 1; k < readings.size(); ++k)
                    if (readings[k] && !IsCategoryA(readings[k]->GetCategory(), ID_PN)) {
                        MoveToFront(w, k);
                        break;
                    }
                continue;
            }
        }
        if (const int noun = NounAfterBecome(words, i); noun >= 0) {
            MoveToFront(w, static_cast<size_t>(noun));
            // Only the instrumental: "przewodniczącym" is no dative plural here.
            CSyntForm* reading = w->GetSyntForms().front();
            std::vector<CMorphForm*>& forms = reading->GetMorphForms();
            for (size_t k = 0; k < forms.size() && forms.size() > 1;) {
                if (forms[k] && ClearLockMark(forms[k]->GetValue(ID_CASE)) != ID_F_INSTR) {
                    delete forms[k];
                    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(k));
                } else {
                    ++k;
                }
            }
            continue;
        }
        // "mężczyzna siedzący przy oknie", "dziewczynka bawiąca się": right
        // after a noun, before a preposition or "się", an active participle
        // rather than the adjective of the same spelling: it heads a phrase
        // of its own. So too rather than the noun made from it ("leżące":
        // lying ones) when it agrees with the noun before it.
        // The same holds for a passive participle ("dom zbudowany w 1990
        // roku": built, not the adjective "well-built").
        int participle = FindReading(w, ID_IMSC_ADJ, true);
        if (participle < 0) participle = FindReading(w, ID_IMSB_ADJ, true);
        if (participle > 0 &&
            (IsCategoryA(first->GetCategory(), ID_ADJ) ||
             (first->GetCategory() == ID_NOUN0 && i > 0 && words[i - 1] && !words[i - 1]->GetSyntFormsConst().empty() &&
              AgreeInCaseAndNumber(w->GetSyntFormsConst()[static_cast<size_t>(participle)],
                                   words[i - 1]->GetSyntFormsConst().front()))) &&
            i > 0 && i + 1 < words.size() &&
            words[i - 1] && !words[i - 1]->GetSyntFormsConst().empty() &&
            IsCategoryA(words[i - 1]->GetSyntFormsConst().front()->GetCategory(), ID_NOUN) && words[i + 1] &&
            !words[i + 1]->GetSyntFormsConst().empty() &&
            (words[i + 1]->GetSyntFormsConst().front()->GetCategory() == ID_PREP || IsReflexiveParticle(words[i + 1]))) {
            MoveToFront(w, static_cast<size_t>(participle));
            continue;
        }
        // "Jest zimno", "było mi ciepło": after a form of "być" (and a
        // dative pronoun), closing the clause, a word that is an adverb or a
        // noun is the adverb that says how it is ("it's cold").
        if (const int adverb = FindReading(w, ID_ADV0, true);
            adverb > 0 && first->GetCategory() == ID_NOUN0 && i > 0 &&
            (i + 1 == words.size() || HasCategory(words[i + 1], ID_TER_DELIM) || HasCategory(words[i + 1], ID_SEP_DELIM))) {
            size_t at = i - 1;
            // (Over an adverb of degree: "jest mi bardzo zimno".)
            if (at > 0 && words[at] && !words[at]->GetSyntFormsConst().empty() &&
                words[at]->GetSyntFormsConst().front()->GetCategory() == ID_ADV0)
                --at;
            if (at > 0 && words[at] && !words[at]->GetSyntFormsConst().empty() &&
                words[at]->GetSyntFormsConst().front()->GetCategory() == ID_PER_PRON &&
                words[at]->GetSyntFormsConst().front()->HasMorphValue(ID_CASE, ID_F_DAT))
                --at;
            if (words[at] && !words[at]->GetSyntFormsConst().empty() &&
                words[at]->GetSyntFormsConst().front()->GetCategory() == ID_AUX) {
                MoveToFront(w, static_cast<size_t>(adverb));
                continue;
            }
        }
        // After a form of "być" an adjective says what the subject is
        // ("jesteście gotowi").
        // (The words before are read only for a word the rule can concern.)
        const int adjectiveAfterCopula =
            IsCategoryA(first->GetCategory(), ID_ADJ) ? -1 : FindReading(w, ID_ADJ0, true);
        // Also over adverbs between them ("była tak piękna") and "taki" ending
        // the clause with it ("byłeś taki młody").
        size_t before = i;
        if (adjectiveAfterCopula > 0) {
            const bool endsClause = i + 1 == words.size() || HasCategory(words[i + 1], ID_TER_DELIM) ||
                                    HasCategory(words[i + 1], ID_SEP_DELIM) || HasCategory(words[i + 1], ID_CONJ);
            while (before > 1 && words[before - 1] && !words[before - 1]->GetSyntFormsConst().empty() &&
                   (IsCategoryA(words[before - 1]->GetSyntFormsConst().front()->GetCategory(), ID_ADV) ||
                    (endsClause && Lemma(words[before - 1]->GetSyntFormsConst().front()) == "taki")) &&
                   !HasCategory(words[before - 1], ID_AUX))
                --before;
        }
        if (adjectiveAfterCopula > 0 && before > 0 && HasCategory(words[before - 1], ID_AUX) &&
            !IsCategoryA(first->GetCategory(), ID_ADJ)) {
            MoveToFront(w, static_cast<size_t>(adjectiveAfterCopula));
            continue;
        }
        // "mój", "swojego" before an adjective or a noun: the determiner, not
        // the noun of the same spelling.
        const bool firstNoun = first->GetCategory() == ID_NOUN0;
        // (The readings are searched only where the first is a noun, as the
        // rules below ask.)
        const int determiner = firstNoun ? FindReading(w, ID_DET0, true) : -1;
        if (determiner > 0 && first->GetCategory() == ID_NOUN0 && i + 1 < words.size() &&
            (HasCategory(words[i + 1], ID_NOUN) || HasCategory(words[i + 1], ID_ADJ))) {
            MoveToFront(w, static_cast<size_t>(determiner));
            continue;
        }
        // "Wczoraj odwiedził nas wujek": before a verb whose subject it
        // cannot be, a noun that is also an adverb is the adverb.
        const int timeAdverb = firstNoun ? FindReading(w, ID_ADV0, true) : -1;
        if (timeAdverb > 0 && first->GetCategory() == ID_NOUN0 && i + 1 < words.size() && words[i + 1] &&
            !words[i + 1]->GetSyntFormsConst().empty() &&
            IsCategoryA(words[i + 1]->GetSyntFormsConst().front()->GetCategory(), ID_VERB) &&
            GetPolMatchType(w, words[i + 1]) != ID_F_SUBJ_VERB) {
            MoveToFront(w, static_cast<size_t>(timeAdverb));
            continue;
        }
        // "znam go": the pronoun, not a common noun of the same spelling
        // ("go", the game), unless capitalised inside the sentence.
        const int personal = firstNoun ? FindReading(w, ID_PER_PRON) : -1;
        if (personal > 0 && first->GetCategory() == ID_NOUN0 && (IsSentenceStart(words, i) || !IsUpperLetter(text[0]))) {
            MoveToFront(w, static_cast<size_t>(personal));
            continue;
        }
        // "ona", "ono", "oni": the pronoun, not an adjective of the same spelling.
        const int pronoun = IsCategoryA(first->GetCategory(), ID_ADJ) ? FindReading(w, ID_PER_PRON) : -1;
        if (pronoun > 0 && IsCategoryA(first->GetCategory(), ID_ADJ) && Lemma(first) == "on") {
            MoveToFront(w, static_cast<size_t>(pronoun));
            continue;
        }
        // "nowego narzędzia": the adjective rather than the noun made from
        // it before a noun.
        const int adjective = firstNoun ? FindReading(w, ID_ADJ0, true) : -1;
        // (The noun after it is looked at first: lemmas are dear to look up.)
        if (adjective > 0 && first->GetCategory() == ID_NOUN0 && i + 1 < words.size() && HasCategory(words[i + 1], ID_NOUN)) {
            const std::string noun = Lemma(first), adj = Lemma(w->GetSyntFormsConst()[static_cast<size_t>(adjective)]);
            const bool sameStem = noun.size() > 2 && adj.size() > 2 && noun.compare(0, noun.size() - 1, adj, 0, adj.size() - 1) == 0;
            if (sameStem) {
                MoveToFront(w, static_cast<size_t>(adjective));
                continue;
            }
        }
        // "wolne oprogramowanie": before a noun it agrees with in case and
        // number, a word read first as a noun ("wolne": a day off) is the
        // adjective.
        if (adjective > 0 && first->GetCategory() == ID_NOUN0 && i + 1 < words.size() && words[i + 1] &&
            !words[i + 1]->GetSyntFormsConst().empty() && words[i + 1]->GetSyntFormsConst().front() &&
            words[i + 1]->GetSyntFormsConst().front()->GetCategory() == ID_NOUN0 && !IsUpperLetter(text[0])) {
            const CSyntForm* reading = w->GetSyntFormsConst()[static_cast<size_t>(adjective)];
            const CSyntForm* noun = words[i + 1]->GetSyntFormsConst().front();
            bool agrees = false;
            for (const CMorphForm* a : reading->GetMorphForms())
                for (const CMorphForm* b : noun->GetMorphForms())
                    agrees = agrees || (a && b && ClearLockMark(a->GetValue(ID_CASE)) != 0 &&
                                        ClearLockMark(a->GetValue(ID_CASE)) == ClearLockMark(b->GetValue(ID_CASE)) &&
                                        ClearLockMark(a->GetValue(ID_NUMBER)) == ClearLockMark(b->GetValue(ID_NUMBER)) &&
                                        ClearLockMark(a->GetValue(ID_GENDER)) == ClearLockMark(b->GetValue(ID_GENDER)));
            if (agrees) {
                MoveToFront(w, static_cast<size_t>(adjective));
                continue;
            }
        }
        // "w krajach biednych", "firmy prawniczej": after a noun it agrees
        // with in case, number and gender, with no noun after it, a word read
        // first as the noun made from an adjective is the adjective (not
        // after a word that is also an adverb: "aresztowała wczoraj
        // podejrzanego").
        if (adjective > 0 && first->GetCategory() == ID_NOUN0 && i > 0 && words[i - 1] && !IsUpperLetter(text[0]) &&
            !words[i - 1]->GetSyntFormsConst().empty() && words[i - 1]->GetSyntFormsConst().front() &&
            words[i - 1]->GetSyntFormsConst().front()->GetCategory() == ID_NOUN0 &&
            FindReading(words[i - 1], ID_ADV0) < 0 && !(i + 1 < words.size() && HasCategory(words[i + 1], ID_NOUN))) {
            const CSyntForm* reading = w->GetSyntFormsConst()[static_cast<size_t>(adjective)];
            const CSyntForm* noun = words[i - 1]->GetSyntFormsConst().front();
            // (Not the words that stand for a noun themselves: "dzieci, jedne
            // ..., inne ...".)
            const std::string lemma = Lemma(reading);
            bool agrees = Lemma(first) == lemma && lemma != "jeden" && lemma != "inny" && lemma != CP1250("niektóry");
            bool found = false;
            for (const CMorphForm* a : reading->GetMorphForms())
                for (const CMorphForm* b : noun->GetMorphForms())
                    found = found || (a && b && ClearLockMark(a->GetValue(ID_CASE)) != 0 &&
                                      ClearLockMark(a->GetValue(ID_CASE)) == ClearLockMark(b->GetValue(ID_CASE)) &&
                                      ClearLockMark(a->GetValue(ID_NUMBER)) == ClearLockMark(b->GetValue(ID_NUMBER)) &&
                                      ClearLockMark(a->GetValue(ID_GENDER)) == ClearLockMark(b->GetValue(ID_GENDER)));
            if (agrees && found) {
                MoveToFront(w, static_cast<size_t>(adjective));
                continue;
            }
        }
        // "zbyt zmęczony", "zbyt duży dom": before an adjective a word that
        // is an adverb or a noun is the adverb.
        const int adverb = firstNoun ? FindReading(w, ID_ADV0, true) : -1;
        if (adverb > 0 && first->GetCategory() == ID_NOUN0 && i + 1 < words.size() && words[i + 1] &&
            !words[i + 1]->GetSyntFormsConst().empty() &&
            IsCategoryA(words[i + 1]->GetSyntFormsConst().front()->GetCategory(), ID_ADJ) && !HasCategory(words[i + 1], ID_NOUN)) {
            MoveToFront(w, static_cast<size_t>(adverb));
            continue;
        }
        // "wiedzą, że", "twierdzą, że", "myślą, co": a noun in an oblique case
        // that is also a finite verb, before a comma and a word that opens a
        // clause of saying or knowing, with no verb before it in its clause,
        // is the verb ("they know that", not "with knowledge").
        if (first->GetCategory() == ID_NOUN0 && !first->HasMorphValue(ID_CASE, ID_F_NOM) && i + 2 < words.size() &&
            words[i + 1] && HasCategory(words[i + 1], ID_SEP_DELIM) && words[i + 2]) {
            static const char* const kOpeners[] = {"że", "iż", "czy", "co", "jak", "gdzie", "kiedy", "dlaczego", "kto"};
            const CString opener = CParserEngine::LowerCaseText(words[i + 2]->GetOwnText());
            bool opens = false;
            for (const char* o : kOpeners) opens = opens || opener == CP1250(o);
            bool verbBefore = false;
            for (size_t k = i; opens && k-- > 0;) {
                if (!words[k] || HasCategory(words[k], ID_DELIM)) break;
                if (!words[k]->GetSyntFormsConst().empty() &&
                    IsCategoryA(words[k]->GetSyntFormsConst().front()->GetCategory(), ID_VERB))
                    verbBefore = true;
            }
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            size_t verb = 0;
            for (size_t k = 1; opens && !verbBefore && k < readings.size() && !verb; ++k)
                if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) &&
                    !readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
                    (readings[k]->HasMorphValue(ID_PERSON, ID_F_FIRST_P) || readings[k]->HasMorphValue(ID_PERSON, ID_F_SECOND_P) ||
                     readings[k]->HasMorphValue(ID_PERSON, ID_F_THIRD_P)))
                    verb = k;
            if (verb) {
                MoveToFront(w, verb);
                continue;
            }
        }
        // "Dam ci dzień": first in the sentence, a noun that is also a verb
        // of the first or second person is the verb (the speaker's own
        // subject), not a genitive plural ("dam": of ladies).
        if (first->GetCategory() == ID_NOUN0 && IsSentenceStart(words, i)) {
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            size_t verb = 0;
            for (size_t k = 1; k < readings.size() && !verb; ++k)
                if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) &&
                    !readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
                    (readings[k]->HasMorphValue(ID_TENSE, ID_F_PRESENT) || readings[k]->HasMorphValue(ID_TENSE, ID_F_PAST) ||
                     readings[k]->HasMorphValue(ID_TENSE, ID_F_FUTURE)) &&
                    (readings[k]->HasMorphValue(ID_PERSON, ID_F_FIRST_P) || readings[k]->HasMorphValue(ID_PERSON, ID_F_SECOND_P)))
                    verb = k;
            if (verb) {
                MoveToFront(w, verb);
                continue;
            }
        }
        // "mam nadzieję": right after a finite verb a word that is a finite
        // verb or a noun is the noun (its object).
        if (const int noun = FindReading(w, ID_NOUN0, true);
            noun > 0 && IsCategoryA(first->GetCategory(), ID_VERB) && !first->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
            i > 0 && words[i - 1] && !words[i - 1]->GetSyntFormsConst().empty()) {
            const CSyntForm* prior = words[i - 1]->GetSyntFormsConst().front();
            // Not after an auxiliary ("będziemy mogli": we will be able).
            if (IsCategoryA(prior->GetCategory(), ID_VERB) && !prior->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
                !HasCategory(words[i - 1], ID_AUX)) {
                MoveToFront(w, static_cast<size_t>(noun));
                continue;
            }
        }
        // "Tom może wrócić": before an infinitive the modal verb, not the
        // adverb ("maybe") of the same spelling.
        const int modal = FindReading(w, ID_MODAL, true);
        if (modal > 0 && !IsCategoryA(first->GetCategory(), ID_MODAL) && i + 1 < words.size() && words[i + 1] &&
            !words[i + 1]->GetSyntFormsConst().empty() &&
            IsCategoryA(words[i + 1]->GetSyntFormsConst().front()->GetCategory(), ID_VERB) &&
            words[i + 1]->GetSyntFormsConst().front()->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
            MoveToFront(w, static_cast<size_t>(modal));
            continue;
        }
        // "Ten dom należy do brata": a word that is both a predicative and
        // a finite verb is the verb unless an infinitive follows in its
        // clause ("należy zamknąć drzwi": one should close the door).
        if (IsCategoryA(first->GetCategory(), ID_MODAL) && first->HasMorphValue(ID_VB_FORM, ID_F_NNP_FORM) &&
            !InfinitiveFollows(words, i)) {
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            for (size_t k = 1; k < readings.size(); ++k)
                if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) &&
                    !IsCategoryA(readings[k]->GetCategory(), ID_MODAL) &&
                    !readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
                    MoveToFront(w, k);
                    break;
                }
            continue;
        }
        // "iść": of several verb readings the one whose lemma is spelt as
        // the word, an infinitive.
        // (Lemmas are dear to look up: only a word with another verb
        // reading needs them.)
        const std::vector<CSyntForm*>& verbReadings = w->GetSyntFormsConst();
        if (IsCategoryA(first->GetCategory(), ID_VERB) &&
            std::any_of(verbReadings.begin() + 1, verbReadings.end(),
                        [](const CSyntForm* r) { return r && IsCategoryA(r->GetCategory(), ID_VERB); })) {
            const std::string lower = CParserEngine::LowerCaseText(text).GetString();
            const std::vector<CSyntForm*>& readings = verbReadings;
            if (Lemma(first) != lower)
                for (size_t k = 1; k < readings.size(); ++k)
                    if (readings[k] && IsCategoryA(readings[k]->GetCategory(), ID_VERB) && Lemma(readings[k]) == lower) {
                        MoveToFront(w, k);
                        break;
                    }
        }
        // "gdy", "kiedy" opening a clause: after a comma, or first in a
        // sentence that goes on after a comma and asks nothing; "a", "i"
        // after a comma join clauses.
        const bool afterComma = i > 0 && HasCategory(words[i - 1], ID_SEP_DELIM);
        const int subordinating = FindReading(w, kConjPod, true);
        if (subordinating > 0 && (afterComma || (IsSentenceStart(words, i) && HasLaterComma(words, i) && !EndsWithQuestion(words)))) {
            MoveToFront(w, static_cast<size_t>(subordinating));
            continue;
        }
        const int coordinating = FindReading(w, kConjRown, true);
        // (Also when it is first already: the preposition rule below would
        // move "a" back.)
        if (coordinating >= 0 && afterComma) {
            MoveToFront(w, static_cast<size_t>(coordinating));
            continue;
        }
        // Two nouns of one spelling ("stole": the plural of "stola", the
        // locative of "stół"): after a preposition the one with a singular
        // form, the commoner number.
        if (first->GetCategory() == ID_NOUN0 && i > 0 && HasCategory(words[i - 1], ID_PREP) &&
            !first->HasMorphValue(ID_NUMBER, ID_F_SING)) {
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            bool moved = false;
            for (size_t k = 1; k < readings.size() && !moved; ++k)
                if (readings[k] && readings[k]->GetCategory() == ID_NOUN0 && readings[k]->HasMorphValue(ID_NUMBER, ID_F_SING)) {
                    MoveToFront(w, k);
                    moved = true;
                }
            if (moved) continue;
        }
        // "Drzewa straciły liście": a noun in the locative (or vocative) only
        // with no preposition before it in its clause cannot stand there:
        // another noun of the spelling ("liście": leaves, not "list") goes
        // first.
        if (first->GetCategory() == ID_NOUN0 && IsLocativeOnly(first) && !PrepositionBefore(words, i)) {
            const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
            bool moved = false;
            // A subject or an object first (the nominative or accusative of
            // "liść", not the dative of "lista").
            for (int pass = 0; pass < 2 && !moved; ++pass)
                for (size_t k = 1; k < readings.size() && !moved; ++k)
                    if (readings[k] && readings[k]->GetCategory() == ID_NOUN0 && !IsLocativeOnly(readings[k]) &&
                        (pass == 1 || readings[k]->HasMorphValue(ID_CASE, ID_F_NOM) ||
                         readings[k]->HasMorphValue(ID_CASE, ID_F_ACC))) {
                        MoveToFront(w, k);
                        moved = true;
                    }
            if (moved) continue;
        }
        // "na" before a noun phrase is a preposition.
        const int preposition = prepositions ? FindReading(w, ID_PREP) : -1;
        if (preposition > 0 && i + 1 < words.size() && CanFollowPreposition(words[i + 1]))
            MoveToFront(w, static_cast<size_t>(preposition));
    }
}

namespace {

// Whether the dictionary translates the reading's lexeme.
bool IsTranslated(const CSyntForm* reading) {
    const CBilingualDictionary* dictionary = GetCurrentDictionary();
    return reading && dictionary &&
           dictionary->GetTranslationCount(static_cast<DWORD>(reading->GetLexemeId()), kAnyTranslationCategory) > 0;
}


// Whether a reading may be tried in place of the first one: a name, a
// delimiter, or a reading the dictionary translates (any reading when no
// dictionary is loaded).
bool IsUsableReading(const CSyntForm* reading) {
    if (!reading) return false;
    if (!GetCurrentDictionary()) return true;
    const int category = reading->GetCategory();
    return IsCategoryA(category, ID_PN) || IsCategoryA(category, ID_DELIM) || IsTranslated(reading);
}

} // namespace

namespace {

// A reading of a content word: a common noun, an adverb or a full verb.
// (Not an adjective: the transfer finds one of a participle or with "nie-"
// through the word it comes from.)
bool IsContentReading(const CSyntForm* r) {
    if (!r) return false;
    const int c = r->GetCategory();
    if (c == ID_NOUN0 || c == ID_ADV0) return true;
    return IsCategoryA(c, ID_VERB) && !IsCategoryA(c, ID_AUX) && !IsCategoryA(c, ID_MODAL);
}

bool IsUntranslatedContent(const CSyntForm* r) { return IsContentReading(r) && !IsTranslated(r); }

} // namespace

void CPolReadingChoice::DropUntranslatedReadings(const std::vector<CParseTree*>& words) {
    if (!GetCurrentDictionary()) return;
    for (CParseTree* w : words) {
        if (!w || w->GetSyntFormsConst().size() < 2) continue;
        const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
        if (std::none_of(readings.begin(), readings.end(), IsUntranslatedContent)) continue;
        if (std::none_of(readings.begin(), readings.end(), [](const CSyntForm* r) {
                return r && !IsCategoryA(r->GetCategory(), ID_PN) && IsTranslated(r);
            }))
            continue;
        DropReadingsIf(w, IsUntranslatedContent);
    }
}

void CPolReadingChoice::PreferTranslatedReadings(const std::vector<CParseTree*>& words) {
    if (!GetCurrentDictionary()) return;
    for (CParseTree* w : words) {
        if (!w || w->GetSyntFormsConst().size() < 2) continue;
        const std::vector<CSyntForm*>& readings = w->GetSyntFormsConst();
        if (IsCategoryA(readings.front()->GetCategory(), ID_DELIM) || IsCategoryA(readings.front()->GetCategory(), ID_PN) ||
            IsTranslated(readings.front()))
            continue;
        for (size_t k = 1; k < readings.size(); ++k)
            if (readings[k] && !IsCategoryA(readings[k]->GetCategory(), ID_PN) && IsTranslated(readings[k])) {
                MoveToFront(w, k);
                break;
            }
    }
}

void CPolReadingChoice::ReadAdverbNotPreposition(const std::vector<CParseTree*>& words) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        CParseTree* w = words[i];
        const CParseTree* next = words[i + 1];
        if (!w || !next || FindReading(w, ID_PREP) < 0 || FindReading(w, ID_ADV0, true) < 0 || !HasCategory(next, ID_VERB))
            continue;
        // A number or a word without readings may still be its object.
        if (next->GetSyntFormsConst().empty() || HasCategory(next, ID_NUM)) continue;
        std::vector<int> cases;
        for (const CSyntForm* r : w->GetSyntFormsConst())
            if (r && IsCategoryA(r->GetCategory(), ID_PREP))
                for (const CMorphForm* form : r->GetMorphForms())
                    if (const int c = form ? ClearLockMark(form->GetValue(ID_CASE)) : 0; c) cases.push_back(c);
        if (cases.empty()) continue;
        bool governed = false;
        for (const CSyntForm* r : next->GetSyntFormsConst()) {
            if (!r) continue;
            const int category = r->GetCategory();
            if (!(IsCategoryA(category, ID_NOUN) || IsCategoryA(category, ID_ADJ) || IsCategoryA(category, ID_PRON) ||
                  IsCategoryA(category, ID_DET)))
                continue;
            for (const int c : cases) governed = governed || HasFormIn(r, c, 0);
        }
        if (governed) continue;
        DropReadingsIf(w, [](const CSyntForm* r) { return IsCategoryA(r->GetCategory(), ID_PREP); });
        if (const int adverb = FindReading(w, ID_ADV0, true); adverb > 0) MoveToFront(w, static_cast<size_t>(adverb));
    }
}

void CPolReadingChoice::ReadRomanNumerals(const std::vector<CParseTree*>& words) {
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        CParseTree* w = words[i];
        const CParseTree* before = words[i - 1];
        const CParseTree* next = words[i + 1];
        if (!w || !before || !next) continue;
        const CString text = w->GetOwnText();
        if (!(text == "I" || text == "V" || text == "X")) continue;
        // A new sentence or a quotation may open with the conjunction.
        if (IsSentenceStart(words, i) || HasCategory(before, ID_TER_DELIM) || HasCategory(before, ID_BAL_DELIM)) continue;
        const CString after = next->GetOwnText();
        if (after.IsEmpty() || IsUpperLetter(after[0]) || !(HasCategory(next, ID_NOUN) || HasCategory(next, ID_ADJ))) continue;
        w->SetSyntForm(nullptr);
        for (CSyntForm* r : w->GetSyntForms()) delete r;
        w->GetSyntForms().clear();
        CSyntForm* reading = new CSyntForm;
        reading->SetCategory(ID_CARD_NUM);
        reading->GetMorphForms().push_back(new CMorphForm);
        w->GetSyntForms().push_back(reading);
        w->SetSyntForm(reading);
    }
}

void CPolReadingChoice::ReadNames(const std::vector<CParseTree*>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!w || w->GetSyntFormsConst().empty()) continue;
        const CString& text = w->GetOwnText();
        std::vector<CSyntForm*>& readings = w->GetSyntForms();
        if (!text.IsEmpty() && IsUpperLetter(text[0]) && !IsSentenceStart(words, i) && FindReading(w, ID_PN) < 0 &&
            readings.front()->GetCategory() == ID_NOUN0 && GetCurrentDictionary() && !IsTranslated(readings.front()) &&
            EnglishName(text) == 0) {
            // ("Mary", which English knows, is left to PreferReadings.)
            bool onlyNouns = true;
            for (const CSyntForm* r : readings)
                if (r && r->GetCategory() != ID_NOUN0) onlyNouns = false;
            if (onlyNouns)
                for (CSyntForm* r : readings)
                    if (r) r->SetCategory(ID_PN);
        }
        // Of two names the one the dictionary translates ("Krakowie":
        // Kraków before the family name Krak).
        if (readings.front() && readings.front()->GetCategory() == ID_PN && GetCurrentDictionary() &&
            !IsTranslated(readings.front()))
            for (size_t k = 1; k < readings.size(); ++k)
                if (readings[k] && readings[k]->GetCategory() == ID_PN && IsTranslated(readings[k])) {
                    MoveToFront(w, k);
                    break;
                }
        // An adjective, determiner or numeral before it may be plural
        // ("piękne Polki"): then the forms stay.
        // (Only a word with a name reading has forms to lose.)
        if (std::none_of(readings.begin(), readings.end(), [](const CSyntForm* r) { return r && r->GetCategory() == ID_PN; }))
            continue;
        const CParseTree* prev = i > 0 ? words[i - 1] : nullptr;
        if (prev && (HasCategory(prev, ID_ADJ) || HasCategory(prev, ID_DET) || HasCategory(prev, ID_NUM))) continue;
        for (CSyntForm* r : readings) {
            if (!r || r->GetCategory() != ID_PN || !r->HasMorphValue(ID_NUMBER, ID_F_SING)) continue;
            std::vector<CMorphForm*>& forms = r->GetMorphForms();
            for (size_t k = 0; k < forms.size() && forms.size() > 1;) {
                if (forms[k] && ClearLockMark(forms[k]->GetValue(ID_NUMBER)) == ID_F_PLURAL) {
                    delete forms[k];
                    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(k));
                } else {
                    ++k;
                }
            }
        }
    }
}

namespace {

// Whether the reading has a form in the genitive.
bool HasGenitiveForm(const CSyntForm* reading) {
    for (const CMorphForm* f : reading->GetMorphForms())
        if (f && ClearLockMark(f->GetValue(ID_CASE)) == ID_F_GEN) return true;
    return false;
}

// Whether the node is a preposition of several words whose last word is a
// noun ("w czasie", not "w związku z", whose own preposition governs): a
// phrase tree, or a phrase token with the words as its text.
bool IsNounEndedPhrasePreposition(CParseTree* node) {
    if (!node || !node->IsCategoryA(ID_PREP)) return false;
    if (!node->GetChildren().empty()) {
        std::vector<CParseTree*> leaves;
        node->CollectLeaves(leaves);
        return leaves.size() >= 2 && HasCategory(leaves.back(), ID_NOUN) && !HasCategory(leaves.back(), ID_PREP);
    }
    const std::string text = node->GetOwnText().GetString();
    const size_t space = text.rfind(' ');
    if (space == std::string::npos) return false;
    // The simple prepositions that may end such a token.
    static const char* const simple[] = {"w", "we", "z", "ze", "na", "do", "o", "od", "ode", "po", "za", "u", "ku",
                                         "dla", "przy", "przez", "pod", "nad", "przed", "przeciw", "wobec"};
    const std::string last = CParserEngine::LowerCaseText(CString(text.substr(space + 1).c_str())).GetString();
    return std::none_of(std::begin(simple), std::end(simple), [&](const char* p) { return last == p; });
}

} // namespace

void CPolReadingChoice::KeepGenitiveAfterPhrasePreposition(const std::vector<CParseTree*>& words) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!IsNounEndedPhrasePreposition(words[i])) continue;
        for (size_t j = i + 1; j < words.size(); ++j) {
            CParseTree* w = words[j];
            if (!w || w->GetSyntFormsConst().empty()) break;
            const bool noun = HasCategory(w, ID_NOUN) || HasCategory(w, ID_PN) || HasCategory(w, ID_PRON);
            if (!noun && !HasCategory(w, ID_ADJ) && !HasCategory(w, ID_DET)) break;
            std::vector<CSyntForm*>& readings = w->GetSyntForms();
            if (!HasGenitiveForm(readings.front()))
                for (size_t k = 1; k < readings.size(); ++k)
                    if (readings[k] && HasGenitiveForm(readings[k])) {
                        MoveToFront(w, k);
                        break;
                    }
            for (CSyntForm* r : readings) {
                if (!r || !HasGenitiveForm(r)) continue;
                std::vector<CMorphForm*>& forms = r->GetMorphForms();
                for (size_t k = 0; k < forms.size();) {
                    if (forms[k] && ClearLockMark(forms[k]->GetValue(ID_CASE)) != ID_F_GEN) {
                        delete forms[k];
                        forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(k));
                    } else {
                        ++k;
                    }
                }
            }
            // The noun ends the phrase; an adjective reading first goes on.
            const CSyntForm* first = readings.front();
            if (first && !IsCategoryA(first->GetCategory(), ID_ADJ) && !IsCategoryA(first->GetCategory(), ID_DET)) break;
        }
    }
}

void CPolReadingChoice::InsertCopulaAfterTo(std::vector<CParseTree*>& words) {
    size_t i = 0;
    while (i < words.size() && words[i] && HasCategory(words[i], ID_DELIM)) ++i;
    // Also after the "czy" of a question ("Czy to twoja książka?").
    if (i + 1 < words.size() && words[i] && CParserEngine::LowerCaseText(words[i]->GetOwnText()) == "czy") ++i;
    if (i + 2 >= words.size() || !words[i] || !(CParserEngine::LowerCaseText(words[i]->GetOwnText()) == "to"))
        return;
    // The word rules have not run yet: a word whose first reading is no
    // verb counts as no verb. The clause ends at the first comma ("to
    // mój dom, w którym mieszkam").
    // A word read first as a noun that can be a verb of the third person
    // counts too right after "to" and its adverbs or as the clause's last
    // word ("to bardzo boli", "to zajmie godzinę": not the nouns "bola",
    // "zajem").
    auto thirdPersonVerb = [](const CParseTree* w) {
        if (w->GetSyntFormsConst().front()->GetCategory() != ID_NOUN0) return false;
        for (const CSyntForm* reading : w->GetSyntFormsConst())
            if (reading && IsCategoryA(reading->GetCategory(), ID_VERB) && reading->HasMorphValue(ID_PERSON, ID_F_THIRD_P))
                return true;
        return false;
    };
    bool adverbsOnly = true;
    for (size_t k = 0; k < words.size(); ++k) {
        if (words[k] && HasCategory(words[k], ID_SEP_DELIM)) break;
        if (k != i && (!words[k] || words[k]->GetSyntFormsConst().empty() ||
                       IsCategoryA(words[k]->GetSyntFormsConst().front()->GetCategory(), ID_VERB)))
            return;
        if (k <= i || !words[k]) continue;
        const bool last = k + 1 >= words.size() || !words[k + 1] || HasCategory(words[k + 1], ID_DELIM);
        if ((adverbsOnly || last) && thirdPersonVerb(words[k])) return;
        if (!IsCategoryA(words[k]->GetSyntFormsConst().front()->GetCategory(), ID_ADV) || HasCategory(words[k], ID_NOUN))
            adverbsOnly = false;
    }
    CParseTree* next = words[i + 1];
    if (!next || next->GetSyntFormsConst().empty() || HasCategory(next, ID_DELIM) ||
        IsCategoryA(next->GetSyntFormsConst().front()->GetCategory(), ID_CONJ) ||
        CParserEngine::LowerCaseText(next->GetOwnText()) == "nie")
        return;
    const int pronoun = FindReading(words[i], ID_PRON0, true);
    if (pronoun < 0) return;
    CLanguageModule* module = GetSourceLanguageModule();
    CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
    if (!tagger) return;
    CParseTree* copula = new CParseTree();
    tagger->AnalyseWord("jest", copula);
    // Without readings the node would break the parse, which reads each
    // word's first reading.
    if (copula->GetSyntForms().empty()) {
        delete copula;
        return;
    }
    MoveToFront(words[i], static_cast<size_t>(pronoun));
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(i + 1), copula);
}

void CPolReadingChoice::ReadToAsCopula(std::vector<CParseTree*>& words) {
    // "Wszystkie androidy to roboty": between two noun phrases of a
    // clause without a verb, "to" says "is" or "are". The clause reaches
    // from the comma or dash before "to" to the one after it ("Wiem, że
    // miasto to atrakcja", "..., których sztuki są widziane ...").
    const CString to("to");
    auto bounds = [](const CParseTree* w) {
        return w && (HasCategory(w, ID_SEP_DELIM) || HasCategory(w, ID_BAL_DELIM) || w->GetOwnText() == CP1250("–") ||
                     w->GetOwnText() == CP1250("—"));
    };
    auto verbIn = [&](size_t from, size_t end) {
        for (size_t k = from; k < end; ++k)
            if (words[k] && HasCategory(words[k], ID_VERB) && !(CParserEngine::LowerCaseText(words[k]->GetOwnText()) == to))
                return true;
        return false;
    };
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!w || !(w->GetOwnText() == to)) continue;
        size_t first = i, end = i + 1;
        while (first > 0 && !bounds(words[first - 1])) --first;
        while (end < words.size() && !bounds(words[end])) ++end;
        if (verbIn(first, end)) continue;
        CParseTree* before = words[i - 1];
        // "MySpace to aktualnie trzecia witryna": adverbs may stand between.
        size_t a = i + 1;
        while (a + 1 < words.size() && words[a] && words[a]->GetSyntFormsConst().size() >= 1 &&
               IsCategoryA(words[a]->GetSyntFormsConst().front()->GetCategory(), ID_ADV) && !HasCategory(words[a], ID_NOUN) &&
               !HasCategory(words[a], ID_ADJ))
            ++a;
        CParseTree* after = words[a];
        if (!before || !after || !HasCategory(before, ID_NOUN) ||
            !(HasCategory(after, ID_NOUN) || HasCategory(after, ID_ADJ) || HasCategory(after, ID_DET) || HasCategory(after, ID_NUM)))
            continue;
        const std::vector<CSyntForm*>& readings = before->GetSyntFormsConst();
        const bool plural = !readings.empty() && readings.front()->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
                            !readings.front()->HasMorphValue(ID_NUMBER, ID_F_SING);
        CLanguageModule* module = GetSourceLanguageModule();
        CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
        if (!tagger) return;
        CParseTree copula;
        tagger->AnalyseWord(plural ? platform::FromUtf8("są").c_str() : "jest", &copula);
        if (copula.GetSyntForms().empty()) return;
        // The word keeps its text; its readings are those of the copula.
        for (CSyntForm* reading : w->GetSyntForms()) delete reading;
        w->GetSyntForms() = copula.GetSyntForms();
        copula.GetSyntForms().clear();
        copula.SetSyntForm(nullptr);
        w->SetSyntForm(w->GetSyntForms().front());
    }
}

int CPolReadingChoice::ScoreParse(int code, const CParseTree* tree) {
    if (!tree) return 1000;
    if (code != 0) return std::max(2, static_cast<int>(tree->GetChildren().size()));
    if (!tree->IsCategoryA(ID_SNT)) return 1;
    for (const CParseTree* child : tree->GetChildren())
        if (child && child->HasSyntRole(ID_PRED) && (child->IsCategoryA(ID_VP) || child->IsCategoryA(ID_SNT)))
            return 0;
    return 1;
}

int CPolReadingChoice::ChooseReadings(const std::vector<CParseTree*>& words, const TrialParse& trial, int maxTrials) {
    int best = trial(words);
    int trials = 1;
    int chosen = 0;
    // Readings the dictionary translates first; the others only when those
    // leave the sentence in fragments, since a reading the dictionary does
    // not translate comes out in Polish ("czas" as a predicative).
    for (int pass = 0; pass < 2 && best > 0; ++pass) {
        const bool usableOnly = pass == 0;
        for (int round = 0; round < 2 && best > 0 && trials < maxTrials; ++round) {
            size_t bestWord = words.size(), bestReading = 0;
            int bestTrial = 0;
            for (size_t i = 0; i < words.size() && best > 0 && trials < maxTrials; ++i) {
                CParseTree* w = words[i];
                if (!w) continue;
                const size_t count = w->GetSyntFormsConst().size();
                for (size_t k = 1; k < count && trials < maxTrials; ++k) {
                    if (IsUsableReading(w->GetSyntFormsConst()[k]) != usableOnly) continue;
                    MoveToFront(w, k);
                    const int score = trial(words);
                    const int number = trials++;
                    // Put the original order back: the reading now first returns to k.
                    std::vector<CSyntForm*>& readings = w->GetSyntForms();
                    std::rotate(readings.begin(), readings.begin() + 1, readings.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                    w->SetSyntForm(readings.front());
                    if (score < best) {
                        best = score;
                        bestWord = i;
                        bestReading = k;
                        bestTrial = number;
                        if (best == 0) break;
                    }
                }
            }
            if (bestWord == words.size()) break;
            MoveToFront(words[bestWord], bestReading);
            chosen = bestTrial;
        }
    }
    return chosen;
}
