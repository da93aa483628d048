// Polish adverbs of a comparative form that are words of their own.
#include "PolAdverbGrades.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Whether the reading is an adverb whose lemma (from its lexeme's ident,
// "I-PADV0_więcej") is the written word.
bool IsOwnAdverb(const CSyntForm* reading, const std::string& word) {
    if (!reading || !IsCategoryA(reading->GetCategory(), ID_ADV)) return false;
    const std::string ident = GetCategoryName(reading->GetLexemeId()).GetString();
    const size_t cut = ident.find('_');
    return cut != std::string::npos && LowerAscii(ident.substr(cut + 1)) == word;
}

}  // namespace

void PreferPolishAdverbsOfTheirOwn(std::vector<CParseTree*>& nodes) {
    for (CParseTree* node : nodes) {
        if (!node) continue;
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        if (readings.size() < 2) continue;
        const std::string word = LowerAscii(node->GetOwnText().GetString());
        if (std::none_of(readings.begin(), readings.end(), [&word](const CSyntForm* r) { return IsOwnAdverb(r, word); }))
            continue;
        bool currentDropped = false;
        for (size_t k = readings.size(); k-- > 0;) {
            CSyntForm* r = readings[k];
            if (!r || !IsCategoryA(r->GetCategory(), ID_ADV) || IsOwnAdverb(r, word)) continue;
            if (node->GetSyntForm() == r) {
                node->SetSyntForm(nullptr);
                currentDropped = true;
            }
            delete r;
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (currentDropped && !readings.empty()) node->SetSyntForm(readings.front());
    }
}
