// Polish adverbs of a comparative form that are words of their own.
#include "PolAdverbGrades.h"

#include "PolReadingTools.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Whether the reading is an adverb whose lemma (from its lexeme's ident,
// "I-PADV0_więcej") is the written word.
bool IsOwnAdverb(const CSyntForm* reading, const std::string& word) {
    if (!reading || !IsCategoryA(reading->GetCategory(), ID_ADV)) return false;
    const std::string lemma = PolReadings::LemmaOf(reading);
    return !lemma.empty() && PolReadings::LowerAscii(lemma) == word;
}

}  // namespace

void PreferPolishAdverbsOfTheirOwn(std::vector<CParseTree*>& nodes) {
    for (CParseTree* node : nodes) {
        if (!node) continue;
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        if (readings.size() < 2) continue;
        // (The word is spelt out only for a word with an adverb reading.)
        if (std::none_of(readings.begin(), readings.end(),
                         [](const CSyntForm* r) { return r && IsCategoryA(r->GetCategory(), ID_ADV); }))
            continue;
        const std::string word = PolReadings::LowerAscii(node->GetOwnText().GetString());
        if (std::none_of(readings.begin(), readings.end(), [&word](const CSyntForm* r) { return IsOwnAdverb(r, word); }))
            continue;
        PolReadings::DropReadings(node, [&word](const CSyntForm* r) {
            return IsCategoryA(r->GetCategory(), ID_ADV) && !IsOwnAdverb(r, word);
        });
    }
}
