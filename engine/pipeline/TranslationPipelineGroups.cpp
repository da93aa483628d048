// Parsing of a sentence whose bracketed and quoted runs are parsed on their
// own and hung back into the sentence tree as group nodes.
#include "TranslationPipeline.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "SyntForm.h"

#include <cstddef>
#include <vector>

namespace {

// The marks of one kind of group.
struct GroupMarks {
    const char* opening;
    const char* closing;
};

// Searched in this order.
constexpr GroupMarks kGroupMarks[] = {{"(", ")"}, {"\"", "\""}};

// One run taken out of the sentence.
struct GroupRecord {
    int openingIndex = -1;
    int closingIndex = -1;
    bool atStart = false;
    bool atEnd = false;
    CParseTree* wordBefore = nullptr;
    CParseTree* wordAfter = nullptr;
    CParseTree* openingMark = nullptr;
    CParseTree* closingMark = nullptr;
    std::vector<CParseTree*> innerWords;
};

bool IsMark(const CParseTree* word, const char* mark) { return word && word->GetText() == CString(mark); }

// Finds the first pair of the kind (the innermost one for marks that differ),
// takes its words out of the list and records them. False when there is none.
bool TakeOutGroup(std::vector<CParseTree*>& words, const GroupMarks& marks, std::vector<GroupRecord>& groups) {
    const int n = static_cast<int>(words.size());
    int opening = -1;
    int closing = -1;
    for (int j = 0; j < n && !(opening >= 0 && closing >= 0); ++j) {
        if (IsMark(words[j], marks.closing)) {
            closing = j;
            if (opening >= 0) break;
        }
        if (IsMark(words[j], marks.opening)) opening = j;
        // A closing mark before the opening one is forgotten, and one word
        // never serves as both marks.
        if (opening > closing) closing = -1;
        if (closing == opening) closing = -1;
    }
    if (opening < 0 || closing < 0) return false;

    GroupRecord group;
    group.openingIndex = opening;
    group.closingIndex = closing;
    group.atStart = opening == 0;
    if (!group.atStart) group.atEnd = closing == n - 1;
    if (!group.atStart && !group.atEnd) {
        group.wordBefore = words[opening - 1];
        group.wordAfter = words[closing + 1];
    }
    group.openingMark = words[opening];
    group.closingMark = words[closing];
    group.innerWords.assign(words.begin() + opening + 1, words.begin() + closing);
    words.erase(words.begin() + opening, words.begin() + closing + 1);
    groups.push_back(std::move(group));
    return true;
}

// A mark takes part in the tree as a dummy with a current reading.
void PrepareMark(CParseTree* mark) {
    mark->SetSyntRole(ID_DUMMY);
    if (!mark->GetSyntForms().empty())
        mark->SetSyntForm(mark->GetSyntForms().front());
    else
        mark->SetSyntForm(new CSyntForm);
}

// A quotation is a noun phrase: its noun-phrase modifiers become heads, the
// last of them the only head, whose forms the quotation takes over.
void MakeQuotationHead(CParseTree* group) {
    if (group->FindChild(ID_NP, ID_PRED)) return;
    CParseTree* head = nullptr;
    for (CParseTree* child : group->GetChildren()) {
        if (child && child->IsCategoryA(ID_NP) && child->GetSyntRole() == ID_MOD) {
            child->SetSyntRole(ID_PRED);
            head = child;
        }
    }
    if (!head) return;
    for (CParseTree* child : group->GetChildren())
        if (child && child != head && child->GetSyntRole() == ID_PRED) child->SetSyntRole(ID_MOD);

    CSyntForm* source = head->GetSyntForm();
    CSyntForm* target = group->GetSyntForm();
    if (!source || !target) return;
    std::vector<CMorphForm*>& forms = target->GetMorphForms();
    for (CMorphForm* form : forms) delete form;
    forms.clear();
    for (const CMorphForm* form : source->GetMorphForms()) {
        auto* copy = new CMorphForm;
        *copy = *form;
        forms.push_back(copy);
    }
}

// The group node of a run: the quotation's own parse, or a clause that holds
// the parse; the marks become its first and last children.
CParseTree* BuildGroupNode(GroupRecord& group, CParseTree* inner) {
    CParseTree* node = nullptr;
    if (IsMark(group.openingMark, "\"")) {
        node = inner ? inner : CreateTreeNode(0, ID_NP, 0, nullptr);
        node->SetCategory(ID_NP);
        MakeQuotationHead(node);
    } else {
        node = CreateTreeNode(0, ID_SNT, 0, nullptr);
        if (inner) node->InsertChild(inner, 0);
    }
    node->InsertChild(group.openingMark, 0);
    node->InsertChild(group.closingMark, -1);
    return node;
}

// Inserts the node at the position, appending it when the position is bad.
void InsertAt(CParseTree* parent, CParseTree* node, int position) {
    if (!parent->InsertChild(node, position)) parent->InsertChild(node, -1);
}

// Places the group next to the word (after it when `after`, else before it),
// inside the nearest VP, NP or SNT above the word.
void AttachBesideWord(CParseTree* word, CParseTree* group, bool after) {
    CParseTree* p = word->GetParent();
    CParseTree* top = p;
    while (p && !p->IsCategoryA(ID_VP) && !p->IsCategoryA(ID_NP) && !p->IsCategoryA(ID_SNT)) {
        top = p;
        p = p->GetParent();
    }
    if (!p) {
        InsertAt(top, group, after ? -1 : 0);
        return;
    }
    const int index = top == p ? word->GetIndexInParent() : top->GetIndexInParent();
    InsertAt(p, group, after ? index + 1 : index);
}

bool IsLeafOf(const std::vector<CParseTree*>& leaves, const CParseTree* word) {
    if (!word) return false;
    for (const CParseTree* leaf : leaves)
        if (leaf == word) return true;
    return false;
}

// Hangs the group node into the tree (which it becomes when there is none).
void AttachGroup(CParseTree*& tree, const GroupRecord& group, CParseTree* node) {
    if (!tree) {
        tree = node;
        return;
    }
    if (group.atStart) {
        InsertAt(tree, node, 0);
        return;
    }
    if (group.atEnd) {
        tree->InsertChild(node, -1);
        return;
    }
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    if (IsLeafOf(leaves, group.wordBefore) && group.wordBefore->GetParent())
        AttachBesideWord(group.wordBefore, node, true);
    else if (IsLeafOf(leaves, group.wordAfter) && group.wordAfter->GetParent())
        AttachBesideWord(group.wordAfter, node, false);
    else
        tree->InsertChild(node, -1);
}

}  // namespace

void CTranslationPipeline::ParseWithGroups(std::vector<CParseTree*>& words, CParseTree*& tree) {
    if (words.empty() || !m_parser) return;
    m_parser->PreParse(words);

    std::vector<GroupRecord> groups;
    for (const GroupMarks& marks : kGroupMarks)
        while (TakeOutGroup(words, marks, groups)) {
        }

    m_parser->Parse(words, tree, 0);

    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        GroupRecord& group = *it;
        CParseTree* inner = nullptr;
        m_parser->Parse(group.innerWords, inner, 0);
        if (inner) inner->SetSyntRole(ID_PRED);
        PrepareMark(group.openingMark);
        PrepareMark(group.closingMark);
        CParseTree* node = BuildGroupNode(group, inner);
        AttachGroup(tree, group, node);
    }
}
