// Small tests and edits of a Polish word's readings shared by the word-level
// reading rules.
#pragma once

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <cstddef>
#include <string>
#include <vector>

namespace PolReadings {

// ASCII letters in lower case; the others as they are (the lemmas compared
// with a word differ from it in an ASCII letter at most).
inline std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The lemma of a reading, from its lexeme's ident ("I-PNOUN0_alba").
inline std::string LemmaOf(const CSyntForm* reading) { return LemmaOfIdent(reading->GetLexemeId()); }

// An imperative of a full verb (not of the auxiliary).
inline bool IsFullVerbImperative(const CSyntForm* reading) {
    if (!IsCategoryA(reading->GetCategory(), ID_VERB) || IsCategoryA(reading->GetCategory(), ID_AUX)) return false;
    for (const CMorphForm* f : reading->GetMorphForms())
        if (f && f->GetValue(ID_VB_FORM) == ID_F_IMP_FORM) return true;
    return false;
}

// Deletes the readings `drop` picks, from the last, while more than one is
// left; a node whose current reading goes takes the first one left, so it
// never keeps a deleted reading.
template <class Drop>
void DropReadings(CParseTree* node, Drop drop) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    bool currentDropped = false;
    for (size_t k = readings.size(); k-- > 0 && readings.size() > 1;) {
        CSyntForm* r = readings[k];
        if (!r || !drop(r)) continue;
        if (node->GetSyntForm() == r) {
            node->SetSyntForm(nullptr);
            currentDropped = true;
        }
        delete r;
        readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (currentDropped && !readings.empty()) node->SetSyntForm(readings.front());
}

}  // namespace PolReadings
