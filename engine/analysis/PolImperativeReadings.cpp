// Polish imperatives that the word before rules out.
#include "PolImperativeReadings.h"

#include "PolReadingTools.h"

#include <cstddef>

namespace {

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
        // (A word of one reading keeps it: the word before is read only for
        // a word of several.)
        if (!node || node->GetSyntFormsConst().size() < 2 || !nodes[i - 1] || !IsModifierOnly(nodes[i - 1])) continue;
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        bool other = false;
        for (const CSyntForm* r : readings) other = other || (r && !PolReadings::IsFullVerbImperative(r));
        if (!other) continue;
        PolReadings::DropReadings(node, PolReadings::IsFullVerbImperative);
    }
}
