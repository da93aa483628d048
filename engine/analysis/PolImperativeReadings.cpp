// Polish imperatives that the words around them rule out.
#include "PolImperativeReadings.h"

#include "PolReadingTools.h"

#include "CodePage.h"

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

// Whether every reading of the word is a form of "który" (the relative
// pronoun that opens a clause about a noun before it).
bool IsRelativeKtóry(CParseTree* node) {
    if (!node || node->GetSyntFormsConst().empty()) return false;
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (!r || PolReadings::LemmaOf(r) != CP1250("który")) return false;
    return true;
}

// Whether some noun reading of the word agrees with some reading of the
// relative in number and gender.
bool NounAgreesWithRelative(CParseTree* word, CParseTree* relative) {
    for (const CSyntForm* noun : word->GetSyntFormsConst()) {
        if (!noun || !IsCategoryA(noun->GetCategory(), ID_NOUN)) continue;
        for (const CMorphForm* n : noun->GetMorphForms())
            for (const CSyntForm* r : relative->GetSyntFormsConst())
                for (const CMorphForm* f : r ? r->GetMorphForms() : std::vector<CMorphForm*>()) {
                    if (!n || !f) continue;
                    const int number = ClearLockMark(f->GetValue(ID_NUMBER));
                    const int gender = ClearLockMark(f->GetValue(ID_GENDER));
                    if (number == ClearLockMark(n->GetValue(ID_NUMBER)) && gender != 0 &&
                        gender == ClearLockMark(n->GetValue(ID_GENDER)))
                        return true;
                }
    }
    return false;
}

}  // namespace

void DropPolishImperativesBeforeRelatives(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node || node->GetSyntFormsConst().size() < 2 || !nodes[i + 1] || nodes[i + 1]->GetOwnText() != "," ||
            !IsRelativeKtóry(nodes[i + 2]) || !NounAgreesWithRelative(node, nodes[i + 2]))
            continue;
        PolReadings::DropReadings(node, PolReadings::IsFullVerbImperative);
    }
}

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
