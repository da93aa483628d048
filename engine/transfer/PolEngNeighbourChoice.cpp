// The Polish-to-English word choice by neighbours: the candidates are the
// dictionary's English translations of the word, the neighbours the English
// lemmas of the content words beside it in the tree (those translated
// already by their lexeme, the others by their first translations); the
// association table decides with its margins. Words elsewhere in the
// sentence do not count: in the English texts counted they misled more
// often than they helped.
#include "PolEngNeighbourChoice.h"

#include "BilingualDictionary.h"
#include "CategoryTable.h"
#include "CategoryIds.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PolNounAgreement.h"
#include "PolReadingTools.h"
#include "WordAssociations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsWordOf(int id, unsigned language) {
    const unsigned u = static_cast<unsigned>(id);
    return (u & 0xf0000000u) == language && (u & 0x3f00000u) == 0x200000u;
}
bool IsEnglishWord(int id) { return IsWordOf(id, 0x20000000u); }
bool IsPolishWord(int id) { return IsWordOf(id, 0x10000000u); }

// A noun, verb or adjective: adverbs and pronouns go with anything.
bool IsContentLeaf(CParseTree* leaf) {
    return (leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PRON)) || leaf->IsCategoryA(ID_VERB) ||
           leaf->IsCategoryA(ID_ADJ);
}

// Usage labels (35..39: the reflexive sense, "+alt", compound parts) mark
// translations of another use of the word ("uczyć się": learn, not a sense
// of "uczyć"); subject domains and the general category are senses of it.
constexpr int kFirstUsageLabel = 35;

// The English lexemes among the first `most` translations of a Polish
// lexeme that are senses of the word itself.
std::vector<int> EnglishTranslations(CBilingualDictionary& dictionary, int polish, int most) {
    std::vector<int> out;
    const DWORD source = static_cast<DWORD>(polish);
    const int count = dictionary.GetTranslationCount(source, kBilingualGeneralCategory);
    for (int i = 0; i < count && static_cast<int>(out.size()) < most; ++i) {
        const CBilingualTranslation entry = dictionary.GetTranslationEntry(source, i, kBilingualGeneralCategory);
        const int t = static_cast<int>(entry.target);
        if (entry.category >= kFirstUsageLabel && entry.category < kBilingualGeneralCategory) continue;
        if (IsEnglishWord(t) && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// The content head leaves of the phrases beside the word and beside its
// phrase: the noun an adjective modifies, a noun's genitive noun, a verb's
// subject and object, the verb of an object.
std::vector<CParseTree*> SyntacticNeighbours(CParseTree* word) {
    std::vector<CParseTree*> out;
    CParseTree* parent = word->GetParent();
    for (int level = 0; parent && level < 2; ++level, parent = parent->GetParent())
        for (CParseTree* child : parent->GetChildren()) {
            if (!child || ParseTreeTools::IsRemoved(child)) continue;
            CParseTree* head = child->IsLeaf() ? child : ParseTreeTools::FindHeadLeaf(child);
            if (head && head != word && !ParseTreeTools::IsRemoved(head) && IsContentLeaf(head) &&
                std::find(out.begin(), out.end(), head) == out.end())
                out.push_back(head);
        }
    return out;
}

}  // namespace

int PolEngNeighbourChoice::Choose(CParseTree* word, CBilingualDictionary& dictionary) {
    if (!word || !word->IsLeaf() || word->IsCategoryA(ID_PN) || !IsContentLeaf(word))
        return 0;
    // A compound part, a number in words or a word asked in a context of
    // its own (a verb with "się") keeps the dictionary's choice for that.
    if (word->FindProperty(ID_PART_OF_COMPOUND_WORD) || word->FindProperty(ID_NUMBER_TO_WORD) ||
        word->FindProperty(ID_REQ_CONTEXT))
        return 0;
    const CWordAssociations& associations = CurrentPolEngWordAssociations();
    const int polish = word->GetLexemeId();
    if (associations.Empty() || !IsPolishWord(polish))
        return 0;
    // The dictionary's own choice first, then its next translations.
    const int first =
        static_cast<int>(dictionary.ChooseTranslation(static_cast<DWORD>(polish), 0, kBilingualGeneralCategory));
    if (!IsEnglishWord(first))
        return 0;
    std::vector<int> candidates{first};
    for (const int t : EnglishTranslations(dictionary, polish, 6))
        if (t != first) candidates.push_back(t);
    if (candidates.size() < 2)
        return 0;

    std::vector<CWordAssociations::Neighbour> neighbours;
    for (CParseTree* leaf : SyntacticNeighbours(word)) {
        CWordAssociations::Neighbour n;
        const int id = leaf->GetLexemeId();
        if (IsEnglishWord(id)) n.lemmas.push_back(id);
        else if (IsPolishWord(id)) n.lemmas = EnglishTranslations(dictionary, id, 3);
        if (!n.lemmas.empty()) neighbours.push_back(std::move(n));
    }
    return associations.Choose(candidates, neighbours);
}

namespace {

bool IsCommonNounReading(const CSyntForm* r) {
    return r && IsPolishWord(r->GetLexemeId()) && ::IsCategoryA(r->GetCategory(), ID_NOUN) &&
           !::IsCategoryA(r->GetCategory(), ID_PRON) && !::IsCategoryA(r->GetCategory(), ID_PN);
}
bool IsAdjectivalReading(const CSyntForm* r) {
    return r && (::IsCategoryA(r->GetCategory(), ID_ADJ) || ::IsCategoryA(r->GetCategory(), ID_DET));
}
bool HasCase(const CSyntForm* r, int value) {
    for (const CMorphForm* f : r->GetMorphForms())
        if (f && f->GetValue(ID_CASE) == value) return true;
    return false;
}

// The reading the parser starts from: the current one, else the first.
const CSyntForm* FirstReading(CParseTree* word) {
    if (!word) return nullptr;
    if (const CSyntForm* r = word->GetSyntForm()) return r;
    return word->GetSyntForms().empty() ? nullptr : word->GetSyntForms().front();
}

// The noun readings of `lexeme` among the word's readings.
std::vector<const CSyntForm*> ReadingsOf(CParseTree* word, int lexeme) {
    std::vector<const CSyntForm*> out;
    for (const CSyntForm* r : word->GetSyntForms())
        if (IsCommonNounReading(r) && r->GetLexemeId() == lexeme) out.push_back(r);
    return out;
}

// The English lemmas a neighbouring word stands for: the translations of
// its current reading, when that is a noun, verb or adjective.
CWordAssociations::Neighbour NeighbourOf(CParseTree* word, CBilingualDictionary& dictionary) {
    CWordAssociations::Neighbour n;
    const CSyntForm* r = FirstReading(word);
    if (!r || !IsPolishWord(r->GetLexemeId())) return n;
    const int category = r->GetCategory();
    if ((::IsCategoryA(category, ID_NOUN) && !::IsCategoryA(category, ID_PRON)) || ::IsCategoryA(category, ID_VERB) ||
        ::IsCategoryA(category, ID_ADJ))
        n.lemmas = EnglishTranslations(dictionary, r->GetLexemeId(), 3);
    return n;
}

// The words beside `at` that speak for the noun lexeme `lexeme` there: an
// adjective before that agrees with one of its readings, a noun before
// whose genitive attribute it can be, a noun after with a genitive form
// (its attribute), a verb on either side.
std::vector<CWordAssociations::Neighbour> NeighboursFor(const std::vector<CParseTree*>& words, size_t at, int lexeme,
                                                        CBilingualDictionary& dictionary) {
    std::vector<CWordAssociations::Neighbour> out;
    const std::vector<const CSyntForm*> readings = ReadingsOf(words[at], lexeme);
    auto add = [&](CParseTree* word) {
        CWordAssociations::Neighbour n = NeighbourOf(word, dictionary);
        if (!n.lemmas.empty()) out.push_back(std::move(n));
    };
    auto isVerb = [](const CSyntForm* r) { return r && ::IsCategoryA(r->GetCategory(), ID_VERB); };
    if (at > 0 && FirstReading(words[at - 1])) {
        CParseTree* before = words[at - 1];
        const std::vector<CSyntForm*>& theirs = before->GetSyntForms();
        if (std::all_of(theirs.begin(), theirs.end(), IsAdjectivalReading)) {
            bool agrees = false;
            for (const CSyntForm* a : theirs)
                for (const CSyntForm* r : readings) agrees = agrees || PolishFormsAgree(a, r);
            if (agrees) add(before);
        } else if (IsCommonNounReading(FirstReading(before))) {
            if (std::any_of(readings.begin(), readings.end(), [](const CSyntForm* r) { return HasCase(r, ID_F_GEN); }))
                add(before);
        } else if (isVerb(FirstReading(before))) {
            add(before);
        }
    }
    if (at + 1 < words.size() && FirstReading(words[at + 1])) {
        CParseTree* after = words[at + 1];
        const CSyntForm* r = FirstReading(after);
        if ((IsCommonNounReading(r) && HasCase(r, ID_F_GEN)) || isVerb(r)) add(after);
    }
    return out;
}

// Whether one English lemma is the other with an ending ("profession",
// "professional"): a word stands beside its own derivatives in any sense.
bool Derived(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    return shorter.size() >= 4 && longer.compare(0, shorter.size(), shorter) == 0;
}

// The neighbours' lemmas less those derived from or into a candidate's.
std::vector<CWordAssociations::Neighbour> WithoutDerivatives(const std::vector<CWordAssociations::Neighbour>& neighbours,
                                                             const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<std::string> candidates;
    for (const int lemma : a) candidates.push_back(LemmaOfIdent(lemma));
    for (const int lemma : b) candidates.push_back(LemmaOfIdent(lemma));
    std::vector<CWordAssociations::Neighbour> out;
    for (const CWordAssociations::Neighbour& n : neighbours) {
        CWordAssociations::Neighbour kept;
        kept.weight = n.weight;
        for (const int lemma : n.lemmas) {
            const std::string text = LemmaOfIdent(lemma);
            if (std::none_of(candidates.begin(), candidates.end(),
                             [&text](const std::string& c) { return Derived(c, text); }))
                kept.lemmas.push_back(lemma);
        }
        if (!kept.lemmas.empty()) out.push_back(std::move(kept));
    }
    return out;
}

}  // namespace

void PolEngNeighbourChoice::ChooseNounReadings(std::vector<CParseTree*>& words, CBilingualDictionary& dictionary) {
    const CWordAssociations& associations = CurrentPolEngWordAssociations();
    if (associations.Empty()) return;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        // A word the user chose a meaning for keeps the readings of that.
        if (!word || word->FindProperty(ID_TRANSLATE_HINT) || word->FindProperty(ID_PART_OF_COMPOUND_WORD) ||
            !IsCommonNounReading(FirstReading(word)))
            continue;
        // Only a word the tagger reads as nouns alone: beside a verb or an
        // adjective reading the parser's choice says more.
        const std::vector<CSyntForm*>& readings = word->GetSyntForms();
        if (!std::all_of(readings.begin(), readings.end(), IsCommonNounReading)) continue;
        const int current = FirstReading(word)->GetLexemeId();
        std::vector<int> others;
        for (const CSyntForm* r : readings)
            if (r->GetLexemeId() != current &&
                std::find(others.begin(), others.end(), r->GetLexemeId()) == others.end())
                others.push_back(r->GetLexemeId());
        if (others.empty()) continue;
        const std::vector<int> currentEnglish = EnglishTranslations(dictionary, current, 3);
        if (currentEnglish.empty()) continue;
        for (const int other : others) {
            const std::vector<int> otherEnglish = EnglishTranslations(dictionary, other, 3);
            if (otherEnglish.empty() || otherEnglish.front() == currentEnglish.front()) continue;
            const std::vector<CWordAssociations::Neighbour> unrelated =
                WithoutDerivatives(NeighboursFor(words, i, other, dictionary), currentEnglish, otherEnglish);
            // Another lexeme is not a rarer synonym: the plain margin
            // suffices, the other's best translation against the current's.
            auto best = [&](const std::vector<int>& lemmas) {
                double most = 0;
                for (const int lemma : lemmas) most = std::max(most, associations.Score(lemma, unrelated));
                return most;
            };
            if (unrelated.empty() || best(otherEnglish) <= best(currentEnglish) + CWordAssociations::kMargin)
                continue;
            PolReadings::DropReadings(word, [other](const CSyntForm* r) {
                return IsCommonNounReading(r) && r->GetLexemeId() != other;
            });
            break;
        }
    }
}
