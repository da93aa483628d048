// Polish numbers in digits and the words beside them.
#include "PolNumberWords.h"

#include "CodePage.h"
#include "PolReadingTools.h"

#include <cstddef>
#include <string>

namespace {

// Rewrites the node list where digits stand beside a Polish word: a number, a hyphen and a measure
// adjective become one node, an hour word before a clock time goes, and "lat" is narrowed to
// years. The unit table links joining and translation: joining keeps only readings found in it and
// puts the number into the text, from which the English is later built together with the node's
// selected reading. Nodes taken out are also deleted, so pointers to them kept elsewhere become
// invalid.
struct Measure {
    const char* lemma;    // the adjective's lemma (UTF-8)
    const char* english;  // what follows the number in English
};

constexpr Measure kMeasures[] = {
    {"letni", "year-old"},       {"osobowy", "person"},     {"dniowy", "day"},        {"godzinny", "hour"},
    {"minutowy", "minute"},      {"sekundowy", "second"},   {"tygodniowy", "week"},   {"miesięczny", "month"},
    {"kilometrowy", "kilometre"}, {"metrowy", "metre"},     {"procentowy", "percent"}, {"piętrowy", "storey"},
    {"krotny", "time"},          {"punktowy", "point"},     {"tonowy", "tonne"},      {"calowy", "inch"},
};

// The English unit of a reading whose lemma is in the table; null otherwise.
const char* MeasureOf(const CSyntForm* r) {
    if (!r || !IsCategoryA(r->GetCategory(), ID_ADJ)) return nullptr;
    const std::string lemma = PolReadings::LemmaOf(r);
    // The table is UTF-8 and is converted before comparing; otherwise lemmas with Polish letters,
    // such as "miesięczny", would not match.
    for (const Measure& m : kMeasures)
        if (lemma == CP1250(m.lemma)) return m.english;
    return nullptr;
}

bool AllDigits(const std::string& s) {
    // Without this test an empty text would pass as a number.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digits before the hyphen of a joined word, empty when there are none.
std::string LeadingNumber(const std::string& text) {
    const size_t dash = text.find('-');
    // "12-letni" gives "12"; a hyphen at the very start or end gives nothing.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return {};
    const std::string number = text.substr(0, dash);
    return AllDigits(number) ? number : std::string();
}

}  // namespace

void JoinPolishNumberCompounds(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        const std::string number = nodes[i]->GetOwnText().str();
        if (!AllDigits(number) || nodes[i + 1]->GetOwnText().str() != "-") continue;
        CParseTree* adjective = nodes[i + 2];
        bool measure = false;
        for (const CSyntForm* r : adjective->GetSyntFormsConst())
            measure = measure || MeasureOf(r) != nullptr;
        if (!measure) continue;
        // The check above guarantees that at least one reading survives this.
        PolReadings::DropReadings(adjective, [](const CSyntForm* r) { return MeasureOf(r) == nullptr; });
        adjective->SetText((number + "-" + adjective->GetOwnText().str()).c_str());
        delete nodes[i];
        delete nodes[i + 1];
        // "5", "-", "letni" leaves one node "5-letni" at index i, so the loop goes on with the
        // word after it.
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i), nodes.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
}

std::string PolishNumberCompoundEnglish(const CParseTree* node) {
    if (!node) return {};
    const std::string number = LeadingNumber(node->GetOwnText().str());
    // Only the selected reading counts here, not the whole list, so one must be set for a result.
    const char* unit = number.empty() ? nullptr : MeasureOf(node->GetSyntForm());
    return unit ? number + "-" + unit : std::string();
}

bool IsPolishClockTime(const std::string& text) {
    // (One or two digits, the mark and two digits: four or five bytes.)
    if (text.size() < 4 || text.size() > 5) return false;
    const size_t mark = text.find_first_of(":.");
    // The mark must leave exactly two characters after it: "9:30" has mark 1 and size 4, "14.30"
    // mark 2 and size 5.
    if (mark == std::string::npos || mark == 0 || mark > 2 || text.size() != mark + 3) return false;
    return AllDigits(text.substr(0, mark)) && AllDigits(text.substr(mark + 1));
}

namespace {

bool IsHourWord(const CParseTree* node) {
    const std::string text = PolReadings::LowerAscii(node->GetOwnText().str());
    // The abbreviation is recognised by spelling alone, whatever its readings.
    if (text == "godz." || text == "godz") return true;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_NOUN) && PolReadings::LemmaOf(r) == "godzina") return true;
    return false;
}

}  // namespace

void DropPolishHourBeforeTime(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
        if (IsPolishClockTime(nodes[i + 1]->GetOwnText().str()) && IsHourWord(nodes[i])) {
            delete nodes[i];
            // The time moves into index i, and the loop steps past it.
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void ReadPolishLatAsYears(std::vector<CParseTree*>& nodes) {
    for (CParseTree* node : nodes) {
        const std::string& text = node->GetOwnText().str();
        if (text.size() != 3 || PolReadings::LowerAscii(text) != "lat") continue;
        bool years = false;
        for (const CSyntForm* r : node->GetSyntFormsConst())
            years = years || (r && PolReadings::LemmaOf(r) == "rok");
        // "lato" goes only when a "rok" reading is there to remain.
        if (years)
            PolReadings::DropReadings(node, [](const CSyntForm* r) { return PolReadings::LemmaOf(r) == "lato"; });
    }
}
