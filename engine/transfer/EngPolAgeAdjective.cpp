// Age and duration adjectives with a number: the Polish stem in the
// transfer, the agreeing ending in the generator.
#include "EngPolAgeAdjective.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "LiteralIdCache.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

// English unit and the Polish stem after the number's combining form.
struct Unit {
    const char* english;
    // Stored without an ending. Inflect adds it, and SpellAgeAdjective recognises a transferred
    // word by this exact tail, so a change here affects both stages.
    const char* polish;
};
const Unit kUnits[] = {
    {"year", "letn"}, {"month", "miesięczn"}, {"week", "tygodniow"},
    {"day", "dniow"}, {"hour", "godzinn"},    {"minute", "minutow"},
};

// Number words and the combining forms Polish compounds take ("pięcio-").
struct NumberWord {
    const char* english;
    const char* polish;
};
// Only these words are known. "thirteen" or "one" gives no stem, while the same number in digits
// does.
const NumberWord kNumbers[] = {
    {"two", "dwu"},          {"three", "trzy"},          {"four", "cztero"},        {"five", "pięcio"},
    {"six", "sześcio"},      {"seven", "siedmio"},       {"eight", "ośmio"},        {"nine", "dziewięcio"},
    {"ten", "dziesięcio"},   {"eleven", "jedenasto"},    {"twelve", "dwunasto"},    {"fifteen", "piętnasto"},
    {"twenty", "dwudziesto"}, {"thirty", "trzydziesto"}, {"forty", "czterdziesto"}, {"fifty", "pięćdziesięcio"},
};

// Splits at each separator and lowers the letters, keeping empty parts: "Five-Year-Old" gives
// "five", "year", "old", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

bool AllDigits(const std::string& text) {
    // An empty number, as in "-year-old", and one of five or more digits are refused.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Turns the lookup's error value into 0, so callers can test for a missing ident with a plain zero
// check.
int Id(const char* ident) {
    const int id = g_literalIds.Get(ident);
    return id == kCategoryError ? 0 : id;
}

// A gender value equal to the id of the ident (an unknown ident matches none).
bool IsGender(int gender, const char* ident) {
    const int id = Id(ident);
    // Without the zero test, a leaf with no gender value (0) would match an ident that is unknown.
    return id != 0 && gender == id;
}

// The adjective the leaf agrees as; its spelling is never used.
const char* CarrierIdent() { return CP1250("I-PADJ-letni"); }

} // namespace

namespace EngPolAge {

// Builds the uninflected stem in UTF-8, or returns an empty string when the text is not exactly
// number, unit and "old". "twenty-five-year-old" splits into four parts and is refused.
std::string PolishStem(const std::string& english) {
    const std::vector<std::string> parts = Split(english, '-');
    if (parts.size() != 3 || parts[2] != "old") return {};
    std::string unit = parts[1];
    // Accepts the plural unit too: "years" becomes "year". The size test keeps a lone "s" from
    // becoming empty.
    if (unit.size() > 1 && unit.back() == 's') unit.pop_back();
    const char* stem = nullptr;
    for (const Unit& u : kUnits)
        if (unit == u.english) stem = u.polish;
    if (!stem) return {};
    // Digits keep a hyphen before the stem, "5-year-old" giving "5-letn", while number words are
    // fused with it, "five-year-old" giving "pięcioletn".
    if (AllDigits(parts[0])) return parts[0] + "-" + stem;
    for (const NumberWord& n : kNumbers)
        if (parts[0] == n.english) return std::string(n.polish) + stem;
    return {};
}

// Adds the adjective ending for case, number and gender. A number other than plural counts as
// singular, a gender that is neither feminine nor neuter takes the masculine endings, and an
// unlisted case is spelled as the nominative.
std::string Inflect(const std::string& stem, int caseValue, int number, int gender) {
    // Only "letn" takes soft endings: the genitive is "5-letniego", but "5-tygodniowego" for a
    // hard stem.
    const bool soft = stem.size() >= 4 && stem.compare(stem.size() - 4, 4, "letn") == 0;
    const std::string i = soft ? "i" : "y";  // the vowel of the soft or hard endings
    const std::string e = soft ? "ie" : "e";
    const std::string a = soft ? "ia" : "a";
    const std::string o = soft ? "i" : "";   // before -ego, -ej, -emu, -ą
    const bool personal = IsGender(gender, "F-MOS");
    const bool plural = number == ID_F_PLURAL;
    if (plural) {
        switch (caseValue) {
        case ID_F_GEN:
        case ID_F_LOC: return stem + i + "ch";
        case ID_F_DAT: return stem + i + "m";
        case ID_F_INSTR: return stem + i + "mi";
        // Masculine personal plurals take the genitive form in the accusative ("5-letnich"), the
        // others the nominative one ("5-letnie").
        case ID_F_ACC: return stem + (personal ? i + "ch" : e);
        default: return stem + (personal ? "i" : e);
        }
    }
    const bool feminine = gender == ID_F_FEM || IsGender(gender, "F-FEM");
    const bool neuter = gender == ID_F_NEUT || IsGender(gender, "F-NEUT");
    const bool animate = personal || IsGender(gender, "F-MZYW");
    if (feminine) {
        switch (caseValue) {
        case ID_F_GEN:
        case ID_F_DAT:
        case ID_F_LOC: return stem + o + "ej";
        case ID_F_ACC:
        case ID_F_INSTR: return stem + o + "ą";
        default: return stem + a;
        }
    }
    switch (caseValue) {
    case ID_F_GEN: return stem + o + "ego";
    case ID_F_DAT: return stem + o + "emu";
    case ID_F_INSTR:
    case ID_F_LOC: return stem + i + "m";
    case ID_F_ACC:
        if (neuter) return stem + e;
        // Animate masculines borrow the genitive ending ("5-letniego"), inanimate ones the
        // nominative ("5-letni").
        return animate ? stem + o + "ego" : stem + i;
    default: return neuter ? stem + e : stem + i;
    }
}

// Puts the stem on the leaf under the carrier lexeme, leaving the ending to SpellAgeAdjective.
// Returns false, before changing the leaf, when the word gives no stem or the carrier is unknown.
bool TransferAgeAdjective(CParseTree* leaf) {
    // The lexicon may know the word ("five-year-old"), never its Polish.
    if (!leaf || !leaf->IsLeaf() || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_ADJ))
        return false;
    const std::string stem = PolishStem(platform::ToUtf8(leaf->GetText().GetString()));
    if (stem.empty()) return false;
    const int carrier = Id(CarrierIdent());
    if (!carrier) return false;
    ParseTreeTools::ReplaceLexeme(leaf, false, CP1250("letni"), carrier);
    // The replacement is confirmed by reading the lexeme back, since SpellAgeAdjective finds the
    // leaf by this id.
    if (leaf->GetLexemeId() != carrier) return false;
    // Must follow ReplaceLexeme, which is handed "letni" as the word; the stem has to be the text
    // that remains.
    leaf->SetText(platform::FromUtf8(stem).c_str());
    return true;
}

// Handles a number and unit standing as separate words, turning the unit leaf into the adjective.
// The caller passes the number as text.
bool TransferMeasureAdjective(CParseTree* unit, const std::string& number) {
    if (!unit || !unit->IsLeaf() || !unit->GetSyntForm() || number.empty())
        return false;
    const std::string english = platform::ToUtf8(unit->GetOwnText().GetString());
    // "a 99 years lease" is no measure of one unit.
    if (english.empty() || english.back() == 's') return false;
    // Borrows the age pattern: "99" and "year" become "99-year-old", which gives "99-letn".
    const std::string stem = PolishStem(number + "-" + english + "-old");
    if (stem.empty()) return false;
    const int carrier = Id(CarrierIdent());
    if (!carrier) return false;
    unit->SetCategory(ID_ADJ);
    ParseTreeTools::ReplaceLexeme(unit, false, CP1250("letni"), carrier);
    if (unit->GetLexemeId() != carrier) return false;
    unit->SetText(platform::FromUtf8(stem).c_str());
    return true;
}

// Finishes what the two transfer functions began: takes the stem from the leaf's text and replaces
// it with the inflected word. Returns false, with the leaf unchanged, for any other leaf.
bool SpellAgeAdjective(CParseTree* leaf) {
    const int carrier = Id(CarrierIdent());
    if (!leaf || !carrier || leaf->GetLexemeId() != carrier || leaf->GetText().IsEmpty()) return false;
    const std::string stem = platform::ToUtf8(leaf->GetText().GetString());
    bool ours = false;  // a stem the transfer wrote, not a word's own text
    for (const Unit& u : kUnits) {
        const size_t n = std::strlen(u.polish);
        // The stem must be longer than the unit, so a number part precedes it. The carrier's own
        // "letni" fails because it ends in a vowel, not in "letn".
        ours = ours || (stem.size() > n && stem.compare(stem.size() - n, n, u.polish) == 0);
    }
    if (!ours) return false;
    const std::string word = Inflect(stem, leaf->GetMorphValue(ID_CASE), leaf->GetMorphValue(ID_NUMBER),
                                     leaf->GetMorphValue(ID_GENDER));
    // Clearing the lexeme marks the text as final, so a second call no longer matches the carrier
    // and cannot add another ending.
    leaf->SetLexemeId(0);
    leaf->SetText(platform::FromUtf8(word).c_str());
    return true;
}

} // namespace EngPolAge
