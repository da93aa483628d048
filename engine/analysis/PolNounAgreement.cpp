// Polish nouns of one spelling told apart by the adjective before them.
#include "PolNounAgreement.h"

#include "PolReadingTools.h"

#include <algorithm>
#include <cstddef>

namespace {

// Looks at each pair of neighbouring words and, where the first has only adjective or determiner
// readings, lets its forms choose among the noun lexemes of the second. The choice is made per
// lexeme, not per reading: lexeme ids are first sorted by agreement, and only then are readings
// dropped from the node in place.
bool IsAdjectival(const CSyntForm* r) {
    return r && (IsCategoryA(r->GetCategory(), ID_ADJ) || IsCategoryA(r->GetCategory(), ID_DET));
}

// A reading with lexeme id 0 neither votes nor gets dropped.
bool IsNounReading(const CSyntForm* r) { return r && r->GetLexemeId() != 0 && IsCategoryA(r->GetCategory(), ID_NOUN); }

// Whether some form of the noun reading agrees with some reading of the
// adjective.
bool Agrees(const CSyntForm* noun, const std::vector<CSyntForm*>& adjective) {
    for (const CSyntForm* a : adjective)
        if (PolishFormsAgree(a, noun)) return true;
    return false;
}

}  // namespace

// Case, number and gender must all match within one pair of forms. A case or gender of 0 matches
// nothing, while two numbers of 0 count as equal.
bool PolishFormsAgree(const CSyntForm* adjective, const CSyntForm* noun) {
    if (!adjective || !noun) return false;
    for (const CMorphForm* n : noun->GetMorphForms()) {
        if (!n) continue;
        for (const CMorphForm* f : adjective->GetMorphForms())
            if (f && f->GetValue(ID_CASE) != 0 && f->GetValue(ID_CASE) == n->GetValue(ID_CASE) &&
                f->GetValue(ID_NUMBER) == n->GetValue(ID_NUMBER) && f->GetValue(ID_GENDER) != 0 &&
                f->GetValue(ID_GENDER) == n->GetValue(ID_GENDER))
                return true;
    }
    return false;
}

void PreferPolishNounsAgreeingWithTheirAdjective(std::vector<CParseTree*>& nodes) {
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        CParseTree* before = nodes[i - 1];
        if (!node || !before || node->GetSyntForms().size() < 2 || before->GetSyntForms().empty()) continue;
        const std::vector<CSyntForm*>& adjective = before->GetSyntForms();
        // One null or other reading is enough to skip the pair; all_of is true for an empty list,
        // hence the emptiness test above.
        if (!std::all_of(adjective.begin(), adjective.end(), IsAdjectival)) continue;
        // The noun lexemes of the word, and which of them agree.
        std::vector<int> agreeing, others;
        for (const CSyntForm* r : node->GetSyntForms()) {
            if (!IsNounReading(r)) continue;
            std::vector<int>& into = Agrees(r, adjective) ? agreeing : others;
            if (std::find(into.begin(), into.end(), r->GetLexemeId()) == into.end()) into.push_back(r->GetLexemeId());
        }
        if (agreeing.empty()) continue;
        // A lexeme with two readings can be in both lists. With agreeing {5} and others {5, 9}, 9
        // causes the drop and both readings of 5 stay; with others {5} nothing goes.
        bool drop = false;
        for (int lexeme : others)
            if (std::find(agreeing.begin(), agreeing.end(), lexeme) == agreeing.end()) drop = true;
        if (!drop) continue;
        PolReadings::DropReadings(node, [&agreeing](const CSyntForm* r) {
            return IsNounReading(r) &&
                   std::find(agreeing.begin(), agreeing.end(), r->GetLexemeId()) == agreeing.end();
        });
    }
}

