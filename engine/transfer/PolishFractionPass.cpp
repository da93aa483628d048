// Fractions of a Polish sentence put in their English shape before the
// transfer.
#include "PolishFractionPass.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "ParseTreeTools.h"

#include <string>
#include <vector>

namespace {

// A numerator: the forms of a cardinal that count the feminine ordinal
// after it, with the English number.
struct Numerator {
    const char* polish;  // UTF-8
    const char* english;
};
constexpr Numerator kNumerators[] = {
    {"jedna", "one"},     {"jednej", "one"},     {"jedną", "one"},     {"dwie", "two"},      {"dwóch", "two"},
    {"dwu", "two"},       {"dwiema", "two"},     {"trzy", "three"},    {"trzech", "three"},  {"trzema", "three"},
    {"cztery", "four"},   {"czterech", "four"},  {"czterema", "four"}, {"pięć", "five"},     {"pięciu", "five"},
    {"sześć", "six"},     {"sześciu", "six"},    {"siedem", "seven"},  {"siedmiu", "seven"}, {"osiem", "eight"},
    {"ośmiu", "eight"},   {"dziewięć", "nine"},  {"dziewięciu", "nine"}};

// A denominator: the stem of a feminine ordinal's forms and the English
// noun of the fraction. ("druga" is left out: "jedna druga" is rare, and
// "dwie drugie" none.)
struct Denominator {
    const char* stem;  // UTF-8
    const char* english;
    const char* plural;
};
constexpr Denominator kDenominators[] = {
    {"trzec", "third", "thirds"},     {"czwart", "quarter", "quarters"}, {"piąt", "fifth", "fifths"},
    {"szóst", "sixth", "sixths"},     {"siódm", "seventh", "sevenths"},  {"ósm", "eighth", "eighths"},
    {"dziewiąt", "ninth", "ninths"},  {"dziesiąt", "tenth", "tenths"}};

// The endings of the feminine ordinal's forms after its stem ("trzecia",
// "trzeciej", "trzecią", "trzecie", "trzecich", "trzecim", "trzecimi").
constexpr const char* kEndings[] = {"ia", "iej", "ią", "ie", "ich", "im", "imi", "a", "ej", "ą", "e", "ych", "ym", "ymi"};

std::string Lower(const CString& text) { return CParserEngine::LowerCaseText(text).GetString(); }

const Numerator* NumeratorOf(const CParseTree* leaf) {
    const std::string text = Lower(leaf->GetOwnText());
    for (const Numerator& n : kNumerators)
        if (text == CP1250(n.polish)) return &n;
    return nullptr;
}

const Denominator* DenominatorOf(const CParseTree* leaf) {
    const std::string text = Lower(leaf->GetOwnText());
    for (const Denominator& d : kDenominators) {
        const std::string stem = CP1250(d.stem);
        if (text.compare(0, stem.size(), stem) != 0) continue;
        const std::string ending = text.substr(stem.size());
        for (const char* e : kEndings)
            if (ending == CP1250(e)) return &d;
    }
    return nullptr;
}

// Makes the leaf the English word, in its place and with its roles; false
// when the lexicon lacks the word.
bool Become(CParseTree* leaf, const char* word, int category) {
    CParseTree* english = ParseTreeTools::CreateEnglishWordNode(word, category, leaf->GetSyntRole());
    if (!english) return false;
    leaf->SetCategory(category);
    leaf->SetLexemeId(english->GetLexemeId());
    leaf->SetText(english->GetOwnText());
    delete english;
    return true;
}

} // namespace

int ShapePolishFractions(CParseTree* tree) {
    if (!tree) return 0;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    int shaped = 0;
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* count = leaves[i];
        CParseTree* fraction = leaves[i + 1];
        if (!count->GetParent() || count->GetParent() != fraction->GetParent() ||
            !count->GetParent()->IsCategoryA(ID_NP))
            continue;
        // (The ordinal's reading is an adjective or the noun of an hour:
        // "trzecia" is also three o'clock.)
        if (!(fraction->IsCategoryA(ID_ADJ) || fraction->IsCategoryA(ID_NOUN)) || !fraction->HasSyntRole(ID_PRED))
            continue;
        const Numerator* numerator = NumeratorOf(count);
        const Denominator* denominator = numerator ? DenominatorOf(fraction) : nullptr;
        if (!denominator) continue;
        const bool one = std::string(numerator->english) == "one";
        if (!Become(fraction, one ? denominator->english : denominator->plural, ID_NOUN0)) continue;
        // A dictionary phrase the words were found in ("trzy czwarte") is
        // the fraction now: the phrase pass would find its words no more.
        count->RemoveProperty(ID_PHRASE_TREE);
        for (CParseTree* node = fraction; node; node = node->GetParent()) node->RemoveProperty(ID_PHRASE_TREE);
        fraction->SetMorphValue(ID_NUMBER, one ? ID_F_SING : ID_F_PLURAL);
        Become(count, numerator->english, ID_CARD_NUM);
        ++shaped;
        ++i;
    }
    return shaped;
}
