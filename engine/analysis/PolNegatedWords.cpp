// Negated participles and uninflected words read before the noun forms of their spelling.
#include "PolNegatedWords.h"

#include "BilingualDictionary.h"
#include "LanguageDirection.h"
#include "PolReadingTools.h"
#include "Property.h"
#include "Tagger.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Any category of translation.
constexpr int kAnyTranslationCategory = 40;

bool IsParticiple(const CSyntForm* r) {
    return r && (IsCategoryA(r->GetCategory(), ID_IMSB_ADJ) || IsCategoryA(r->GetCategory(), ID_IMSC_ADJ));
}

bool IsNegatedParticiple(const CSyntForm* r) { return IsParticiple(r) && r->HasMorphValue(ID_NEG, ID_F_NEG_Y); }

bool IsTranslated(const CSyntForm* r) {
    const CBilingualDictionary* dictionary = GetCurrentDictionary();
    return r && dictionary &&
           dictionary->GetTranslationCount(static_cast<DWORD>(r->GetLexemeId()), kAnyTranslationCategory) > 0;
}

// An adjective of its own spelt with "nie-" ("niedokończony"), not a
// participle.
bool IsOwnNegatedAdjective(const CSyntForm* r) {
    if (!r || !IsCategoryA(r->GetCategory(), ID_ADJ) || IsParticiple(r)) return false;
    const std::string lemma = PolReadings::LowerAscii(PolReadings::LemmaOf(r));
    return lemma.size() > 6 && lemma.compare(0, 3, "nie") == 0;
}

bool HasReadingOf(const CParseTree* node, int category) {
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

// The node before the participle: "nie" read as the negation only, with
// the participle's properties (its place in the text, its capital).
CParseTree* MakeNegation(CAbstractTagger* tagger, const CParseTree* word, const std::string& text) {
    CParseTree scratch;
    if (tagger->AnalyseWord("nie", &scratch) != 0) return nullptr;
    scratch.SetSyntForm(nullptr);
    std::vector<CSyntForm*> kept;
    for (CSyntForm* r : scratch.GetSyntForms()) {
        if (r && r->GetCategory() == ID_NEG_ADV)
            kept.push_back(r);
        else
            delete r;
    }
    scratch.GetSyntForms().clear();
    if (kept.empty()) return nullptr;
    CParseTree* negation = new CParseTree;
    for (const CProperty* p : word->GetProperties())
        if (p) negation->GetProperties().push_back(p->Clone());
    negation->SetText(text.c_str());
    negation->GetSyntForms() = kept;
    negation->SetSyntForm(kept.front());
    return negation;
}

}  // namespace

void ReadPolishNegatedParticiples(CAbstractTagger* tagger, std::vector<CParseTree*>& nodes) {
    if (!tagger) return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node) continue;
        const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
        if (std::none_of(readings.begin(), readings.end(), IsNegatedParticiple)) continue;
        const bool ownAdjective = std::any_of(readings.begin(), readings.end(), [](const CSyntForm* r) {
            return IsOwnNegatedAdjective(r) && IsTranslated(r);
        });
        if (ownAdjective) {
            PolReadings::DropReadings(node, IsNegatedParticiple);
            continue;
        }
        const std::string text = node->GetOwnText().GetString();
        if (text.size() < 7 || PolReadings::LowerAscii(text.substr(0, 3)) != "nie") continue;
        // Only a participle the dictionary translates gains from losing its
        // negation; an untranslated one stays a word of its own.
        if (std::none_of(readings.begin(), readings.end(),
                         [](const CSyntForm* r) { return IsNegatedParticiple(r) && IsTranslated(r); }))
            continue;
        CParseTree* negation = MakeNegation(tagger, node, text.substr(0, 3));
        if (!negation) continue;
        // The word keeps its participle readings only, without the negation.
        node->SetSyntForm(nullptr);
        std::vector<CSyntForm*>& own = node->GetSyntForms();
        for (size_t k = own.size(); k-- > 0;)
            if (!IsNegatedParticiple(own[k])) {
                delete own[k];
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(k));
            }
        for (CSyntForm* r : own)
            for (CMorphForm* f : r->GetMorphForms())
                if (f) f->SetValue(ID_NEG, ID_F_NEG_N);
        node->SetSyntForm(own.front());
        node->SetText(text.substr(3).c_str());
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i), negation);
        ++i;
    }
}

namespace {

bool IsRareCase(int c) { return c == ID_F_INSTR || c == ID_F_LOC || c == ID_F_VOC; }

int CaseOf(const CMorphForm* f) { return f ? ClearLockMark(f->GetValue(ID_CASE)) : 0; }

// A common noun reading whose forms are all instrumentals, locatives or vocatives.
bool IsRareCaseNoun(const CSyntForm* r) {
    // (A common noun only: "czym" is also the instrumental of the pronoun "co".)
    if (!r || r->GetCategory() != ID_NOUN0) return false;
    if (r->GetMorphForms().empty()) return false;
    for (const CMorphForm* f : r->GetMorphForms())
        if (!IsRareCase(CaseOf(f))) return false;
    return true;
}

bool IsOwnUninflected(const CSyntForm* r, const std::string& word) {
    if (!r) return false;
    const int c = r->GetCategory();
    if (!IsCategoryA(c, ID_ADV) && !IsCategoryA(c, ID_PART) && !IsCategoryA(c, ID_CONJ)) return false;
    return PolReadings::LowerAscii(PolReadings::LemmaOf(r)) == word;
}

// Whether the word before can hold the noun in its case: a preposition, or
// an adjective, determiner or numeral in a case of the noun's forms ("tym
// razem", "w tym prawie").
bool TakesTheNoun(const CParseTree* before, const CParseTree* word) {
    if (!before) return false;
    if (HasReadingOf(before, ID_PREP)) return true;
    for (const CSyntForm* m : before->GetSyntFormsConst()) {
        if (!m || !(IsCategoryA(m->GetCategory(), ID_ADJ) || IsCategoryA(m->GetCategory(), ID_DET) ||
                    IsCategoryA(m->GetCategory(), ID_NUM)))
            continue;
        for (const CSyntForm* n : word->GetSyntFormsConst()) {
            if (!IsRareCaseNoun(n)) continue;
            for (const CMorphForm* a : m->GetMorphForms())
                for (const CMorphForm* b : n->GetMorphForms())
                    if (CaseOf(a) != 0 && CaseOf(a) == CaseOf(b)) return true;
        }
    }
    return false;
}

}  // namespace

void PreferPolishUninflectedWords(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (!node || node->GetSyntFormsConst().size() < 2) continue;
        const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
        if (std::none_of(readings.begin(), readings.end(), IsRareCaseNoun)) continue;
        const std::string word = PolReadings::LowerAscii(node->GetOwnText().GetString());
        if (std::none_of(readings.begin(), readings.end(),
                         [&word](const CSyntForm* r) { return IsOwnUninflected(r, word); }))
            continue;
        if (i > 0 && TakesTheNoun(nodes[i - 1], node)) continue;
        // Before a preposition the phrase rules read the pair themselves
        // ("razem z siostrą": she and her sister).
        if (i + 1 < nodes.size() && nodes[i + 1] && HasReadingOf(nodes[i + 1], ID_PREP)) continue;
        PolReadings::DropReadings(node, IsRareCaseNoun);
    }
}
