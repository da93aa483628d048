// Tag-question word tests and the node builder for their Polish rendering.
#include "TagQuestion.h"

#include "CString.h"
#include "CategoryIds.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <cstring>

namespace {

// Clears the reference unless the node's text is exactly the text.
void KeepIfText(CParseTree*& node, const char* text) {
    // Only an exact match keeps the node. A null reference stays null, so these tests can run one
    // after another without a check between them.
    if (node && node->GetText() != CString(text)) node = nullptr;
}

// Whether the text begins with a character that lower-casing changes.
bool BeginsWithCapital(const CParseTree* node) {
    CString text = node->GetText();
    if (text.IsEmpty()) return false;
    return ToLowerChar(text[0]) != text[0];
}

}  // namespace

int GetWordClassCode(int category) {
    switch (category) {
    case ID_VERB: return 1;
    case ID_ADJ: return 2;
    case ID_ADV: return 3;
    case ID_PREP: return 6;
    case ID_CONJ: return 7;
    case ID_PART: return 8;
    default: return 0;
    }
}

void PickCapitalisedFollowers(const std::vector<CParseTree*>& words, CParseTree*& second, CParseTree*& third,
                              int i) {
    // The places are worked out in 64 bits, so adding to a large i cannot overflow, and a negative
    // i is caught by the range checks: i = -2 gives places 0 and 1.
    const long long count = static_cast<long long>(words.size());
    const long long secondIndex = static_cast<long long>(i) + 2;
    const long long thirdIndex = static_cast<long long>(i) + 3;
    if (secondIndex >= 0 && secondIndex < count) second = words[static_cast<size_t>(secondIndex)];
    if (thirdIndex >= 0 && thirdIndex < count) third = words[static_cast<size_t>(thirdIndex)];
    // With no second word the function ends here, and third is left untested. Otherwise the two
    // are judged apart: a lower-case second does not clear a capitalised third.
    if (!second) return;
    if (!BeginsWithCapital(second)) second = nullptr;
    if (third && !BeginsWithCapital(third)) third = nullptr;
}

void KeepIfComma(CParseTree*& node) { KeepIfText(node, ","); }

void KeepIfNot(CParseTree*& node) { KeepIfText(node, "not"); }

void KeepIfQuestionMark(CParseTree*& node) { KeepIfText(node, "?"); }

void KeepIfPersonalPronoun(CParseTree*& node) {
    if (!node) return;
    // One matching reading is enough; a node without readings falls through and is cleared.
    for (const CSyntForm* form : node->GetSyntForms())
        if (form && form->GetCategory() == ID_PER_PRON) return;
    node = nullptr;
}

int GetAuxiliaryCode(CParseTree*& node) {
    if (!node) return 0;
    static const struct {
        const char* text;
        int code;
    } kAuxiliaries[] = {{"do", 1},  {"did", 2},  {"was", 3},  {"has", 4}, {"will", 5},
                        {"could", 6}, {"are", 7}, {"were", 8}, {"have", 9}, {"is", 8}};
    // The comparison covers the whole text, so "Do" or "doing" matches no entry. A result of 0
    // therefore goes with a null reference.
    const CString text = node->GetText();
    for (const auto& entry : kAuxiliaries)
        if (std::strcmp(static_cast<const char*>(text), entry.text) == 0) return entry.code;
    node = nullptr;
    return 0;
}

void MakeTagQuestionNode(CParseTree*& node) {
    // The reference is overwritten without deleting the node it held before.
    node = CreateTreeNode(0, ID_NOUN, 0, nullptr);
    auto* marker = new CStringProperty;
    marker->SetValue("tag-question: keep");
    node->GetProperties().push_back(marker);
    // front() needs the new node to have a reading already.
    node->GetSyntForms().front()->GetMorphForms().push_back(new CMorphForm);
    // The leading space and the question mark belong to this single node's text.
    node->SetText(CP1250(" nieprawdaż ?"));
    node->SetMorphValue(ID_NUMBER, ID_F_SING);
    node->SetMorphValue(ID_PERSON, ID_F_FIRST_P);
}
