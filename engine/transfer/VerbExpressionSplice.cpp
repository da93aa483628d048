// Splicing the English verbal expressions that stand for a Polish verb into
// the verb's own phrase.
#include "VerbExpressionSplice.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <vector>

namespace {

constexpr int kEnglishId = 0x20000000;
constexpr int kLanguageBits = static_cast<int>(0xF0000000u);

// An English expression in place of a verb: a verb phrase of several
// English words carrying the phrase marks, the verb of its parent.
bool IsSpliceable(CParseTree* node) {
    if (!node || node->IsLeaf() || !node->GetSyntForm() || !node->IsCategoryA(ID_VP)) return false;
    if ((node->GetLexemeId() & kLanguageBits) != kEnglishId || !node->FindProperty(ID_DESTINATION_PHRASE)) return false;
    CParseTree* parent = node->GetParent();
    if (!parent || !parent->GetSyntForm() || !parent->IsCategoryA(ID_VP) || !node->HasSyntRole(ID_PRED)) return false;
    CParseTree* head = node->FindChildByRole(ID_PRED);
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_VERB)) return false;
    for (CParseTree* child : node->GetChildren())
        if (!child || !child->IsLeaf()) return false;
    return true;
}

// A dative object (an indirect one in English): its node or its head
// carries the Polish dative.
bool IsDativeObject(CParseTree* node) {
    if (!node || !node->GetSyntForm() || !(node->HasSyntRole(ID_OBJ) || node->HasSyntRole(ID_IOBJ))) return false;
    if (node->HasMorphValue(ID_CASE, ID_F_DAT)) return true;
    CParseTree* head = node->IsLeaf() ? nullptr : node->FindChildByRole(ID_PRED);
    return head && head->HasMorphValue(ID_CASE, ID_F_DAT);
}

// The indirect object that the Polish verb had after it comes between the
// expression's verb and the rest of it: "zadał mi pytanie" is "asked me a
// question", "daj mi znać" "let me know".
void DativeAfterTheVerb(CParseTree* parent, CParseTree* head, int after) {
    const std::vector<CParseTree*> children = parent->GetChildren();
    for (size_t i = static_cast<size_t>(after); i < children.size(); ++i) {
        if (!IsDativeObject(children[i])) continue;
        parent->RemoveChild(children[i], false);
        parent->InsertChild(children[i], parent->GetChildIndex(head) + 1);
        return;
    }
}

} // namespace

int SpliceVerbExpressions(CParseTree* tree) {
    if (!tree) return 0;
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    int spliced = 0;
    for (CParseTree* node : nodes) {
        if (!IsSpliceable(node)) continue;
        CParseTree* parent = node->GetParent();
        int at = parent->GetChildIndex(node);
        const std::vector<CParseTree*> words = node->GetChildren();
        for (CParseTree* word : words) node->RemoveChild(word, false);
        parent->RemoveChild(node, true);
        for (CParseTree* word : words) parent->InsertChild(word, at++);
        if (CParseTree* verb = parent->FindChildByRole(ID_PRED); verb && words.size() > 1 && words.front() == verb)
            DativeAfterTheVerb(parent, verb, at);
        // The present of a perfective verb speaks of the future ("weźmie
        // udział": he will take part), as for a verb of one word.
        CParseTree* head = parent->FindChildByRole(ID_PRED);
        if (head && head->GetMorphValue(ID_TENSE) == ID_F_PRESENT && head->HasMorphValue(ID_ASPECT, ID_F_PF) &&
            !head->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
            head->SetMorphValue(ID_TENSE, ID_F_FUTURE);
        ++spliced;
    }
    return spliced;
}
