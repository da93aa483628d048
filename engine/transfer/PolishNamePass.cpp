// Polish given names before a family name keep their Polish form.
#include "PolishNamePass.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <string>
#include <vector>

namespace {

constexpr int kLanguageBits = static_cast<int>(0xF0000000u);
// Any category of the bilingual dictionary.
constexpr int kAnyCategory = 40;

bool StartsUpper(const CString& text) {
    const unsigned char c = text.GetLength() > 0 ? static_cast<unsigned char>(text[0]) : 0;
    return (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

bool IsPolishName(const CParseTree* node) {
    return node && node->IsLeaf() && node->IsCategoryA(ID_PN) &&
           (node->GetLexemeId() & kLanguageBits) == kPolishLanguageId && StartsUpper(node->GetOwnText());
}

int TranslationCount(const CParseTree* node) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    return dictionary ? dictionary->GetTranslationCount(static_cast<DWORD>(node->GetLexemeId()), kAnyCategory) : 0;
}

// The base form of a Polish name: its ident after the category ("I-PPN_Marek").
std::string BaseForm(const CParseTree* node) { return LemmaOfIdent(node->GetLexemeId()); }

} // namespace

int KeepPolishGivenNames(CParseTree* tree) {
    if (!tree) return 0;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    int kept = 0;
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* given = leaves[i];
        CParseTree* family = leaves[i + 1];
        if (!IsPolishName(given) || !IsPolishName(family) || given->GetParent() != family->GetParent()) continue;
        if (TranslationCount(given) == 0 || TranslationCount(family) != 0) continue;
        const std::string base = BaseForm(given);
        if (base.empty() || !StartsUpper(CString(base.c_str()))) continue;
        // A word of no lexeme stays as written: the name's base form.
        given->SetLexemeId(0);
        given->SetText(base.c_str());
        ++kept;
    }
    return kept;
}
