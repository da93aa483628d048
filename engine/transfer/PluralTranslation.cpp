// English singular nouns whose Polish translation is plural.
#include "PluralTranslation.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <cstring>

namespace {

using PT = ParseTreeTools;

struct PluralNoun {
    const char* english;  // the English lexeme's name
    const char* polish;   // the Polish lexeme's name (UTF-8)
};
constexpr PluralNoun kNouns[] = {
    {"I-ENOUN0_money", "I-PNOUN0_pieniądz"},
    {"I-ENOUN0_hair", "I-PNOUN0_włos"},
    {"I-ENOUN0_furniture", "I-PNOUN0_mebel"},
    {"I-ENOUN0_news", "I-PNOUN0_wiadomość"},
    {"I-ENOUN0_information", "I-PNOUN0_informacja"},
    {"I-ENOUN0_evidence", "I-PNOUN0_dowód"},
    {"I-ENOUN0_research", "I-PNOUN0_badanie"},
    {"I-ENOUN0_damage", "I-PNOUN0_szkoda"},
};
constexpr const char* kEnglishPrefix = "I-ENOUN0_";
constexpr bool AllStartWithPrefix() {
    for (const PluralNoun& noun : kNouns)
        for (size_t k = 0; kEnglishPrefix[k]; ++k)
            if (noun.english[k] != kEnglishPrefix[k]) return false;
    return true;
}
static_assert(AllStartWithPrefix(), "Apply compares the English names after their common prefix");

}  // namespace

void PluralTranslation::Apply(CParseTree* node) {
    // The category before the walk over the properties for the removal mark.
    if (!node || !node->GetSyntForm() || !node->IsCategoryA(ID_NP) || PT::IsRemoved(node)) return;
    CParseTree* head = PT::FindHeadLeaf(node);
    if (!head || PT::IsRemoved(head) || !head->GetSyntForm() || !head->IsCategoryA(ID_NOUN)) return;
    // The names come from the cache of recent names: no name is built per
    // noun, and the English one is fetched again only after the Polish one.
    const int english = PT::GetOriginalLexeme(head);
    const int polish = head->GetLexemeId();
    const size_t count = sizeof kNouns / sizeof kNouns[0];
    // Every English name of the table starts so: the rest is compared from
    // its first letter on.
    const size_t prefix = std::strlen(kEnglishPrefix);
    for (size_t i = 0; i < count; ++i) {
        const char* name = CachedCategoryName(english);
        if (std::strncmp(name, kEnglishPrefix, prefix) != 0) return;
        name += prefix;
        while (i < count && (name[0] != kNouns[i].english[prefix] || std::strcmp(name, kNouns[i].english + prefix) != 0))
            ++i;
        if (i == count) return;
        if (!CategoryNameIs(polish, CP1250(kNouns[i].polish))) continue;
        head->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        return;
    }
}
