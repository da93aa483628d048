// The first word of a Polish sentence: a capital that only the position asks for.
#include "PolSentenceStart.h"

#include "PolNounAgreement.h"
#include "PolReadingTools.h"

#include <cstddef>
#include <string>

namespace {

// The upper-case letters of code page 1250 that Polish uses beside A-Z.
bool IsUpper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0xA5 || c == 0xC6 || c == 0xCA || c == 0xA3 || c == 0xD1 || c == 0xD3 ||
           c == 0x8C || c == 0x8F || c == 0xAF;
}

bool StartsUpper(CParseTree* node) {
    const CString text = node->GetOwnText();
    return text.GetLength() > 0 && IsUpper(static_cast<unsigned char>(text[0]));
}

// A word: a node with a reading that is no punctuation.
bool IsWord(CParseTree* node) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r && !IsCategoryA(r->GetCategory(), ID_DELIM))
            return true;
    return false;
}

bool HasReadingOf(CParseTree* node, int category) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

}  // namespace

void ReadPolishSentenceStart(std::vector<CParseTree*>& nodes) {
    size_t first = 0;
    while (first < nodes.size() && !IsWord(nodes[first])) ++first;
    if (first >= nodes.size()) return;
    CParseTree* node = nodes[first];
    if (!StartsUpper(node)) return;
    // An adjective before a lower-case noun it agrees with ("Łączna liczba
    // ofiar", "Nowa ustawa"): the capital is the position's, not a name's.
    if (first + 1 < nodes.size() && nodes[first + 1] && !StartsUpper(nodes[first + 1]) &&
        HasReadingOf(node, ID_PN) && HasReadingOf(node, ID_ADJ)) {
        bool agrees = false;
        for (const CSyntForm* a : node->GetSyntForms())
            if (a && IsCategoryA(a->GetCategory(), ID_ADJ))
                for (const CSyntForm* n : nodes[first + 1]->GetSyntForms())
                    if (n && n->GetLexemeId() != 0 && IsCategoryA(n->GetCategory(), ID_NOUN) && PolishFormsAgree(a, n))
                        agrees = true;
        if (agrees) {
            PolReadings::DropReadings(node, [](const CSyntForm* r) { return IsCategoryA(r->GetCategory(), ID_PN); });
            return;
        }
    }
    const bool conjunction = HasReadingOf(node, ID_CONJ);
    if (!conjunction && !HasReadingOf(node, ID_PART)) return;
    const bool nameFollows = first + 1 < nodes.size() && StartsUpper(nodes[first + 1]) && IsWord(nodes[first + 1]);
    const std::string word = PolReadings::LowerAscii(node->GetOwnText().GetString());
    PolReadings::DropReadings(node, [&](const CSyntForm* r) {
        if (IsCategoryA(r->GetCategory(), ID_PN)) return !nameFollows;
        if (IsCategoryA(r->GetCategory(), ID_VERB) && !IsCategoryA(r->GetCategory(), ID_AUX))
            return PolReadings::IsFullVerbImperative(r);
        if (conjunction && IsCategoryA(r->GetCategory(), ID_NOUN0))
            return PolReadings::LowerAscii(PolReadings::LemmaOf(r)) != word;
        return false;
    });
}
