// The pre-parse choice between the possessive and the personal pronoun
// readings of "jej", "jego" and "ich".
#include "PolPossessiveReadings.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParserEngine.h"
#include "PolPreParseReadings.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <algorithm>
#include <string>

namespace {

const CSyntForm* First(const CParseTree* node) {
    return node && !node->GetSyntFormsConst().empty() ? node->GetSyntFormsConst().front() : nullptr;
}

bool FirstIs(const CParseTree* node, int category) {
    const CSyntForm* reading = First(node);
    return reading && IsCategoryA(reading->GetCategory(), category);
}

bool HasReading(const CParseTree* node, int category) {
    if (!node) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

int FindReading(const CParseTree* node, int category) {
    const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k] && IsCategoryA(readings[k]->GetCategory(), category)) return static_cast<int>(k);
    return -1;
}

constexpr auto MoveToFront = &CPolPreParseReadings::MoveReadingToFront;

// Some form of the reading is in the case.
bool HasCase(const CSyntForm* reading, int value) {
    if (!reading) return false;
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && ClearLockMark(form->GetValue(ID_CASE)) == value) return true;
    return false;
}

// Some reading of the category has a form in the case.
bool HasCaseReading(const CParseTree* node, int category, int value) {
    if (!node) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), category) && HasCase(r, value)) return true;
    return false;
}

// A noun reading of the word names a stretch of time ("wczoraj", "rano").
bool IsTimeNoun(const CParseTree* node) {
    const int time = GetCategoryId(CP1250("WN-PN-okres_czasu"), nullptr);
    if (time == kCategoryError || time == 0) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_NOUN) && IsCategoryA(r->GetLexemeId(), time)) return true;
    return false;
}

// A word a possessive before it determines: a noun, an adjective, a
// numeral or a determiner that agrees with a noun. A word that is a
// preposition too ("do") is none, nor a noun of time that is an adverb
// too ("wczoraj", "rano"), a name or a pronoun.
bool CanBeDetermined(const CParseTree* node) {
    if (!node || HasReading(node, ID_PREP) || HasReading(node, ID_VERB) || HasReading(node, ID_DELIM)) return false;
    const CSyntForm* reading = First(node);
    if (!reading) return false;
    const int category = reading->GetCategory();
    if (IsCategoryA(category, ID_PN) || IsCategoryA(category, ID_PRON)) return false;
    if (HasReading(node, ID_ADV0) && !HasReading(node, ID_ADJ) && IsTimeNoun(node)) return false;
    return HasReading(node, ID_NOUN) || HasReading(node, ID_ADJ) || HasReading(node, ID_NUM) || HasReading(node, ID_DET1);
}

// Verbs that take a person in the dative beside a thing in the accusative.
bool IsVerbOfGiving(const CSyntForm* reading) {
    if (!reading || !IsCategoryA(reading->GetCategory(), ID_VERB)) return false;
    const std::string name = GetCategoryName(reading->GetLexemeId()).GetString();
    if (name.compare(0, 8, "I-PVERB_") != 0) return false;
    static const char* const kLemmas[] = {
        "dać", "dawać", "podać", "podawać", "oddać", "oddawać", "pokazać", "pokazywać", "powiedzieć", "mówić",
        "kupić", "kupować", "przynieść", "przynosić", "wysłać", "wysyłać", "przesłać", "przysłać", "napisać",
        "pisać", "obiecać", "obiecywać", "pożyczyć", "pożyczać", "podarować", "zaproponować", "proponować",
        "wyjaśnić", "wyjaśniać", "opowiedzieć", "opowiadać", "sprzedać", "sprzedawać", "wręczyć", "przekazać",
        "przekazywać", "zostawić", "przeczytać", "czytać", "ugotować", "przygotować", "zadać", "zadawać",
        "dostarczyć", "przypomnieć", "zrobić", "zapłacić", "płacić", "wybaczyć", "polecić", "zaśpiewać"};
    for (const char* lemma : kLemmas)
        if (name == std::string(CP1250((std::string("I-PVERB_") + lemma).c_str()))) return true;
    return false;
}

bool HasVerbOfGiving(const CParseTree* node) {
    if (!node) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (IsVerbOfGiving(r)) return true;
    return false;
}

// A word that ends the clause the pronoun is in.
bool EndsClause(const CParseTree* node) {
    return HasReading(node, ID_TER_DELIM) || HasReading(node, ID_SEP_DELIM) || FirstIs(node, ID_CONJ);
}

// The clause has a noun after position i that can only be a dative ("dałem
// jej ojcu prezent": jej is the father's).
bool LaterDative(const std::vector<CParseTree*>& words, size_t i) {
    for (size_t k = i + 1; k < words.size() && !EndsClause(words[k]); ++k)
        if (HasCaseReading(words[k], ID_NOUN, ID_F_DAT) && !HasCaseReading(words[k], ID_NOUN, ID_F_ACC) &&
            !HasCaseReading(words[k], ID_NOUN, ID_F_NOM))
            return true;
    return false;
}

}  // namespace

bool CPolPossessiveReadings::IsPersonal(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* w = i < words.size() ? words[i] : nullptr;
    if (!w || !HasReading(w, ID_PER_PRON) || !HasReading(w, ID_DET0)) return false;
    const CString text = CParserEngine::LowerCaseText(w->GetOwnText());
    if (!(text == CString("jej") || text == CString("jego") || text == CString("ich"))) return false;
    CParseTree* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    if (!CanBeDetermined(next)) return true;
    // "jej" alone is also the dative: after a verb of giving, before the
    // thing given in the accusative (a noun, or adjectives and their noun).
    if (text != CString("jej") || i == 0 || !HasVerbOfGiving(words[i - 1]) || LaterDative(words, i)) return false;
    size_t k = i + 1;
    while (k < words.size() && !HasReading(words[k], ID_NOUN) && CanBeDetermined(words[k])) ++k;
    // (The genitive is the object of a negated verb: "nie dałem jej prezentu".)
    return k < words.size() && (HasCaseReading(words[k], ID_NOUN, ID_F_ACC) || HasCaseReading(words[k], ID_NOUN, ID_F_GEN));
}

void CPolPossessiveReadings::ChooseReadings(const std::vector<CParseTree*>& words) {
    for (size_t i = 0; i < words.size(); ++i)
        if (IsPersonal(words, i)) MoveToFront(words[i], static_cast<size_t>(FindReading(words[i], ID_PER_PRON)));
}

void CPolPossessiveReadings::PreferTimeAdverbs(const std::vector<CParseTree*>& words) {
    // A finite verb of the first or second person as the word's first reading.
    auto speakerVerb = [](const CParseTree* node) {
        const CSyntForm* reading = First(node);
        return reading && IsCategoryA(reading->GetCategory(), ID_VERB) &&
               (reading->HasMorphValue(ID_PERSON, ID_F_FIRST_P) || reading->HasMorphValue(ID_PERSON, ID_F_SECOND_P));
    };
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* w = words[i];
        if (!w || !FirstIs(w, ID_NOUN)) continue;
        // (The lexeme's place among the concepts is dear to look up: only a
        // word that is an adverb too needs it.)
        const int adverb = FindReading(w, ID_ADV0);
        if (adverb <= 0 || !IsTimeNoun(w)) continue;
        if ((i > 0 && speakerVerb(words[i - 1])) || (i + 1 < words.size() && speakerVerb(words[i + 1])))
            MoveToFront(w, static_cast<size_t>(adverb));
    }
    // After "za" or "zbyt" ("jest za gorąco": it is too hot) a noun that is
    // an adverb too is the adverb, and "za" the particle of degree.
    for (size_t i = 1; i < words.size(); ++i) {
        CParseTree* w = words[i];
        CParseTree* degree = words[i - 1];
        if (!w || !degree || !FirstIs(w, ID_NOUN) || HasReading(w, ID_ADJ)) continue;
        const CString before = CParserEngine::LowerCaseText(degree->GetOwnText());
        if (!(before == CString("za") || before == CString("zbyt"))) continue;
        const int adverb = FindReading(w, ID_ADV0);
        const int particle = FindReading(degree, ID_PART);
        if (adverb <= 0 || (before == CString("za") && particle < 0)) continue;
        // (Not before a noun phrase that "za" governs: "za domem".)
        if (i + 1 < words.size() && CanBeDetermined(words[i + 1])) continue;
        MoveToFront(w, static_cast<size_t>(adverb));
        if (particle > 0) MoveToFront(degree, static_cast<size_t>(particle));
    }
}
