// The first word of a Polish sentence: a capital that only the position asks for.
#include "PolSentenceStart.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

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

bool IsImperative(const CSyntForm* reading) {
    for (const CMorphForm* f : reading->GetMorphForms())
        if (f && f->GetValue(ID_VB_FORM) == ID_F_IMP_FORM) return true;
    return false;
}

// ASCII letters in lower case; the others as they are (the lemmas that
// matter here differ from the word in an ASCII letter).
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The lemma of a reading, from its lexeme's ident ("I-PNOUN0_alba").
std::string LemmaOf(const CSyntForm* reading) {
    const std::string ident = GetCategoryName(reading->GetLexemeId()).GetString();
    const size_t cut = ident.find('_');
    return cut == std::string::npos ? std::string() : ident.substr(cut + 1);
}

}  // namespace

void ReadPolishSentenceStart(std::vector<CParseTree*>& nodes) {
    size_t first = 0;
    while (first < nodes.size() && !IsWord(nodes[first])) ++first;
    if (first >= nodes.size()) return;
    CParseTree* node = nodes[first];
    if (!StartsUpper(node)) return;
    const bool conjunction = HasReadingOf(node, ID_CONJ);
    if (!conjunction && !HasReadingOf(node, ID_PART)) return;
    const bool nameFollows = first + 1 < nodes.size() && StartsUpper(nodes[first + 1]) && IsWord(nodes[first + 1]);
    const std::string word = LowerAscii(node->GetOwnText().GetString());
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    bool currentDropped = false;
    for (size_t i = readings.size(); i-- > 0 && readings.size() > 1;) {
        const CSyntForm* r = readings[i];
        bool drop = false;
        if (!r)
            continue;
        if (IsCategoryA(r->GetCategory(), ID_PN))
            drop = !nameFollows;
        else if (IsCategoryA(r->GetCategory(), ID_VERB) && !IsCategoryA(r->GetCategory(), ID_AUX))
            drop = IsImperative(r);
        else if (conjunction && IsCategoryA(r->GetCategory(), ID_NOUN0))
            drop = LowerAscii(LemmaOf(r)) != word;
        if (!drop) continue;
        // The node never keeps a deleted reading.
        if (node->GetSyntForm() == r) {
            node->SetSyntForm(nullptr);
            currentDropped = true;
        }
        delete r;
        readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (currentDropped && !readings.empty()) node->SetSyntForm(readings.front());
}
