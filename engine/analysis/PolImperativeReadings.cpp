// Polish imperatives that the word before rules out.
#include "PolImperativeReadings.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <cstddef>

namespace {

bool IsImperative(const CSyntForm* reading) {
    if (!IsCategoryA(reading->GetCategory(), ID_VERB) || IsCategoryA(reading->GetCategory(), ID_AUX)) return false;
    for (const CMorphForm* f : reading->GetMorphForms())
        if (f && f->GetValue(ID_VB_FORM) == ID_F_IMP_FORM) return true;
    return false;
}

// A word read as a preposition, a determiner or an adjective, and never as
// a verb.
bool IsModifierOnly(CParseTree* node) {
    bool modifier = false;
    for (const CSyntForm* r : node->GetSyntForms()) {
        if (!r) continue;
        const int category = r->GetCategory();
        if (IsCategoryA(category, ID_VERB)) return false;
        modifier = modifier || IsCategoryA(category, ID_PREP) || IsCategoryA(category, ID_DET) ||
                   IsCategoryA(category, ID_ADJ);
    }
    return modifier;
}

}  // namespace

void DropPolishImperativesAfterModifiers(std::vector<CParseTree*>& nodes) {
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node || !nodes[i - 1] || !IsModifierOnly(nodes[i - 1])) continue;
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        bool other = false;
        for (const CSyntForm* r : readings) other = other || (r && !IsImperative(r));
        if (!other) continue;
        bool currentDropped = false;
        for (size_t k = readings.size(); k-- > 0;) {
            CSyntForm* r = readings[k];
            if (!r || !IsImperative(r)) continue;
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
