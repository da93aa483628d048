// English prepositions of two words read as a modifier and a preposition.
#include "TwoWordPreposition.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using PT = ParseTreeTools;

struct Pair {
    const char* first;   // the modifier, in lower case
    const char* second;  // the preposition
    const char* polish;  // the Polish preposition's ident (UTF-8)
};
const Pair kPairs[] = {
    {"thanks", "to", "I-PPREP-dzięki"},
};

std::string Lower(const CString& text) {
    std::string lower = text.GetString() ? text.GetString() : "";
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The pair's preposition leaf takes the Polish preposition and the word
// before it goes; false when the two words are no listed pair.
bool Join(CEngPolTransfer& transfer, CParseTree* before, CParseTree* prep) {
    if (!before || !before->IsLeaf() || PT::IsRemoved(before) || !before->HasSyntRole(ID_MOD)) return false;
    if (!prep || !prep->IsLeaf() || PT::IsRemoved(prep) || !prep->GetSyntForm() || !prep->IsCategoryA(ID_PREP))
        return false;
    const std::string first = Lower(before->GetOwnText()), second = Lower(prep->GetOwnText());
    for (const Pair& pair : kPairs) {
        if (first != pair.first || second != pair.second) continue;
        const int polish = GetCategoryId(CP1250(pair.polish), nullptr);
        if (polish == kCategoryError || polish == 0) return false;
        CParseTree* parent = prep->GetParent();
        CParseTree* result = transfer.TransferLeafAs(prep, polish);
        if (!result) return false;
        if (result != prep && parent) parent->ReplaceChild(prep, result, false);
        PT::RemoveWithEmptyParents(before, false);
        return true;
    }
    return false;
}

}  // namespace

void TwoWordPreposition::Apply(CEngPolTransfer& transfer, CParseTree* node) {
    if (!node || PT::IsRemoved(node) || !node->GetSyntForm() || node->IsLeaf()) return;
    // The children are copied for the walk only where a pair can be joined:
    // in a prepositional phrase, or before one.
    if (!node->IsCategoryA(ID_PP) &&
        std::none_of(node->GetChildren().begin() + 1, node->GetChildren().end(),
                     [](CParseTree* child) { return child && child->IsCategoryA(ID_PP); }))
        return;
    const std::vector<CParseTree*> children = node->GetChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        CParseTree* next = children[i + 1];
        if (!next || PT::IsRemoved(next) || !next->GetSyntForm()) continue;
        // "(PP thanks to X)": the pair inside the phrase; "thanks (PP to X)":
        // the word before the phrase that opens with the preposition.
        if (node->IsCategoryA(ID_PP) && next->HasSyntRole(ID_PRED))
            Join(transfer, children[i], next);
        else if (next->IsCategoryA(ID_PP) && !next->GetChildren().empty())
            Join(transfer, children[i], next->GetChildren().front());
    }
}
