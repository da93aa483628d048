// Dates and centuries of a Polish sentence put in their English shape
// before the transfer.
#include "PolishDatePass.h"
#include "PolEngNameTests.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"

#include <string>
#include <vector>

namespace {

bool IsDigits(const CString& text, int minimum, int maximum) {
    if (text.GetLength() < minimum || text.GetLength() > maximum) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool IsMonth(const CParseTree* node) {
    if (!node || !node->IsLeaf() || !node->IsCategoryA(ID_NOUN)) return false;
    static const char* const kMonths[] = {"styczeń", "luty",     "marzec",      "kwiecień", "maj",      "czerwiec",
                                          "lipiec",  "sierpień", "wrzesień",    "październik", "listopad", "grudzień"};
    // The months' idents, built once: the test runs for every noun heading a phrase.
    static const std::vector<std::string> kIdents = [] {
        std::vector<std::string> idents;
        for (const char* month : kMonths) idents.push_back(std::string("I-PNOUN0_") + CP1250(month));
        return idents;
    }();
    static const std::vector<const char*> kNames = [] {
        std::vector<const char*> names;
        for (const std::string& ident : kIdents) names.push_back(ident.c_str());
        return names;
    }();
    static CCategoryNameSet months(kNames.data(), kNames.size());
    // (The set, which compares a new ident with each, is asked only for a
    // lemma of the first letter and length of a month's.)
    static const PolEngNames::CLemmaShapes shapes(kNames.data(), kNames.size());
    return shapes.MayBeOneOf(CachedCategoryName(node->GetLexemeId())) && months.Contains(node->GetLexemeId());
}

bool IsYearWord(const CParseTree* node) {
    return node && node->IsLeaf() && CategoryNameIs(node->GetLexemeId(), "I-PNOUN0_rok");
}

// A year below the month: a noun phrase of a number of three or four
// digits and, maybe, "roku".
bool IsYearPhrase(CParseTree* node) {
    if (!node || node->IsLeaf() || !node->IsCategoryA(ID_NP)) return false;
    bool number = false;
    for (CParseTree* child : node->GetChildren()) {
        if (!child) continue;
        if (child->IsLeaf() && child->IsCategoryA(ID_NUM) && IsDigits(child->GetOwnText(), 3, 4)) number = true;
        else if (!IsYearWord(child)) return false;
    }
    return number;
}

// "5 maja 1990 roku" under the verb: the year as the month's modifier,
// without "roku", and "on" before a date that has no preposition.
bool ShapeDate(CParseTree* np) {
    if (!np || np->IsLeaf() || !np->IsCategoryA(ID_NP)) return false;
    CParseTree* month = np->FindChildByRole(ID_PRED);
    if (!IsMonth(month)) return false;
    CParseTree* day = nullptr;
    CParseTree* year = nullptr;
    for (CParseTree* child : np->GetChildren()) {
        if (!child || child == month) continue;
        if (child->IsLeaf() && child->IsCategoryA(ID_NUM) && IsDigits(child->GetOwnText(), 1, 2)) day = child;
        else if (IsYearPhrase(child)) year = child;
        else return false;
    }
    if (!day) return false;
    if (year) {
        year->GetSyntRoles().assign(1, ID_MOD);
        for (size_t i = year->GetChildren().size(); i-- > 0;)
            if (IsYearWord(year->GetChildren()[i])) year->RemoveChildAt(static_cast<int>(i), true);
        if (CParseTree* number = year->GetChildren().empty() ? nullptr : year->GetChildren().front())
            number->GetSyntRoles().assign(1, ID_PRED);
    }
    CParseTree* parent = np->GetParent();
    if (!parent || !(parent->IsCategoryA(ID_VP) || parent->IsCategoryA(ID_SNT)) || np->HasSyntRole(ID_SUBJ)) return true;
    // The date a clause of "być" names ("dzisiaj jest 3 czerwca") takes no
    // preposition.
    if (CParseTree* verb = parent->FindChildByRole(ID_PRED); verb && verb->IsCategoryA(ID_AUX)) return true;
    CParseTree* on = ParseTreeTools::CreateEnglishWordNode("on", ID_PREP, ID_PRED);
    if (!on) return true;
    CParseTree* pp = on->CloneNode();
    pp->SetCategory(ID_PP);
    pp->GetSyntRoles().assign(1, ID_MOD);
    pp->SetText("");
    parent->InsertChild(pp, parent->GetChildIndex(np));
    np->GetSyntRoles().assign(1, ID_MOD);
    pp->InsertChild(on);
    pp->InsertChild(np);
    return true;
}

// The century reading of "w." or "wieku" after a Roman numeral: the
// numeral becomes the English ordinal with "the" before it.
bool ShapeCentury(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || !leaf->IsCategoryA(ID_ACRONYM) ||
        !CategoryNameIs(leaf->GetLexemeId(), "I-PACRONYM_w"))
        return false;
    CParseTree* numeral = leaf->GetPrevLeaf();
    if (!numeral || !numeral->GetParent()) return false;
    const std::string ordinal = RomanOrdinal(numeral->GetOwnText().GetString());
    if (ordinal.empty()) return false;
    numeral->SetText(ordinal.c_str());
    CParseTree* before = numeral->GetPrevLeaf();
    if (before && (before->IsCategoryA(ID_ART) || before->IsCategoryA(ID_DET))) return true;
    if (CParseTree* the = ParseTreeTools::CreateEnglishWordNode("the", ID_DEF_ART, numeral->GetSyntRole()))
        numeral->GetParent()->InsertChild(the, numeral->GetParent()->GetChildIndex(numeral));
    return true;
}

// "w roku 2008": the year's number stands in the place of "roku" ("in
// 2008", "od roku 1990": since 1990). The number is the next word, three or
// four digits; as the last word of the sentence it may carry the period.
bool ShapeYearAfterRok(CParseTree* leaf) {
    if (!IsYearWord(leaf) || !leaf->GetParent()) return false;
    CParseTree* before = leaf->GetPrevLeaf();
    if (!before || !before->IsCategoryA(ID_PREP)) return false;
    CParseTree* number = leaf->GetNextLeaf();
    if (!number || !number->IsLeaf() || !number->IsCategoryA(ID_NUM)) return false;
    CString text = number->GetOwnText();
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == '.' && !number->GetNextLeaf())
        text = text.Left(text.GetLength() - 1);
    if (!IsDigits(text, 3, 4)) return false;
    CParseTree* holder = leaf->GetParent();
    CParseTree* from = number->GetParent();
    if (!from || number == holder) return false;
    const std::vector<int> roles = leaf->GetSyntRoles();
    ParseTreeTools::MoveSubtree(number, holder, holder->GetChildIndex(leaf));
    if (number->GetParent() != holder) return false;
    number->GetSyntRoles() = roles;
    holder->RemoveChild(leaf, true);
    // A phrase the number leaves empty goes with it.
    while (from && from->GetChildren().empty() && from->GetParent()) {
        CParseTree* up = from->GetParent();
        up->RemoveChild(from, true);
        from = up;
    }
    return true;
}

// Whether the node, or a node below it, is one the shapes above may change:
// the month of a date with a day, the century's "w.", "rok" after a
// preposition. Changes nothing.
bool HasDateCandidate(CParseTree* node) {
    if (!node->IsLeaf()) {
        if (node->IsCategoryA(ID_NP))
            if (CParseTree* month = node->FindChildByRole(ID_PRED); IsMonth(month)) {
                bool day = false;
                bool other = false;
                for (CParseTree* child : node->GetChildren()) {
                    if (!child || child == month) continue;
                    if (child->IsLeaf() && child->IsCategoryA(ID_NUM) && IsDigits(child->GetOwnText(), 1, 2)) day = true;
                    else if (!IsYearPhrase(child)) other = true;
                }
                if (day && !other) return true;
            }
        for (CParseTree* child : node->GetChildren())
            if (child && HasDateCandidate(child)) return true;
        return false;
    }
    if (node->IsCategoryA(ID_ACRONYM) && CategoryNameIs(node->GetLexemeId(), "I-PACRONYM_w")) return true;
    if (IsYearWord(node) && node->GetParent()) {
        CParseTree* before = node->GetPrevLeaf();
        if (before && before->IsCategoryA(ID_PREP)) return true;
    }
    return false;
}

} // namespace

const char* RomanOrdinal(const char* numeral) {
    static thread_local std::string out;
    out.clear();
    const std::string text = numeral ? numeral : "";
    auto value = [](char c) {
        switch (c) {
        case 'I': return 1;
        case 'V': return 5;
        case 'X': return 10;
        case 'L': return 50;
        case 'C': return 100;
        default: return 0;
        }
    };
    int total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int v = value(text[i]);
        if (v == 0) return "";
        const int next = i + 1 < text.size() ? value(text[i + 1]) : 0;
        total += next > v ? -v : v;
    }
    if (total <= 0 || total > 99) return "";
    // Written back, the numeral must be the one read: "IIX" is none.
    static const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    if (std::string(kTens[total / 10]) + kUnits[total % 10] != text) return "";
    const int last = total % 10;
    const char* suffix = (total % 100) / 10 == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    out = std::to_string(total) + suffix;
    return out.c_str();
}

int ShapePolishDates(CParseTree* tree) {
    if (!tree) return 0;
    // Most sentences have no date: they are not listed node by node.
    if (!HasDateCandidate(tree)) return 0;
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    int count = 0;
    for (CParseTree* node : nodes) {
        if (ShapeDate(node)) ++count;
        else if (ShapeCentury(node)) ++count;
    }
    // (Apart: this one deletes nodes, and only empty phrases besides the
    // year word, so the leaves gathered afresh stay valid.)
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (ShapeYearAfterRok(leaf)) ++count;
    return count;
}
