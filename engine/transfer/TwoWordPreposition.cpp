// English prepositions of two words read as a modifier and a preposition.
#include "TwoWordPreposition.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <cctype>
#include <string>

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

}  // namespace

void TwoWordPreposition::Apply(CEngPolTransfer& transfer, CParseTree* node) {
    if (!node || PT::IsRemoved(node) || !node->GetSyntForm() || !node->IsCategoryA(ID_PP)) return;
    CParseTree* prep = PT::FindChild(node, ID_PREP, ID_PRED);
    if (!prep || !prep->IsLeaf()) return;
    const int at = node->GetChildIndex(prep);
    CParseTree* before = at > 0 ? node->GetChildren()[static_cast<size_t>(at - 1)] : nullptr;
    if (!before || !before->IsLeaf() || PT::IsRemoved(before) || !before->HasSyntRole(ID_MOD)) return;
    const std::string first = Lower(before->GetOwnText()), second = Lower(prep->GetOwnText());
    for (const Pair& pair : kPairs) {
        if (first != pair.first || second != pair.second) continue;
        const int polish = GetCategoryId(CP1250(pair.polish), nullptr);
        if (polish == kCategoryError || polish == 0) return;
        CParseTree* result = transfer.TransferLeafAs(prep, polish);
        if (!result) return;
        if (result != prep) node->ReplaceChild(prep, result, false);
        PT::RemoveWithEmptyParents(before, false);
        return;
    }
}
