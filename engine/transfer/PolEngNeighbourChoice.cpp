// The Polish-to-English word choice by neighbours: the candidates are the
// dictionary's English translations of the word, the neighbours the English
// lemmas of the content words beside it in the tree (those translated
// already by their lexeme, the others by their first translations); the
// association table decides with its margins. Words elsewhere in the
// sentence do not count: in the English texts counted they misled more
// often than they helped.
#include "PolEngNeighbourChoice.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "WordAssociations.h"

#include <algorithm>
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
