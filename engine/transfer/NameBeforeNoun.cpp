// A name before the capitalised common noun it names, as that noun's attribute.
#include "NameBeforeNoun.h"
#include "CategoryIds.h"
#include "EngineUtils.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"

namespace {

bool Capitalised(CParseTree* leaf) {
    const CString& text = leaf->GetOwnText();
    return !text.IsEmpty() && IsUpperChar(text[0]);
}

// A name, or a capitalised word the lexicon lacks ("Heathrow").
bool IsName(CParseTree* leaf) {
    return leaf && leaf->IsLeaf() && Capitalised(leaf) &&
           (leaf->IsCategoryA(ID_PN) || (leaf->IsCategoryA(ID_NOUN) && leaf->GetLexemeId() == 0));
}

}  // namespace

bool NameBeforeCommonNounFollowsIt(CParseTree* np) {
    if (!np)
        return false;
    CParseTree* head = nullptr;
    CParseTree* name = nullptr;
    CParseTree* before = nullptr;
    CParseTree* previous = nullptr;
    CParseTree* beforePrevious = nullptr;
    for (CParseTree* child : np->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child))
            continue;
        if (child->HasSyntRole(ID_PRED)) {
            head = child;
            name = previous;
            before = beforePrevious;
            break;
        }
        beforePrevious = previous;
        previous = child;
    }
    const bool commonHead = head && head->IsLeaf() && head->IsCategoryA(ID_NOUN) && !head->IsCategoryA(ID_PN) &&
                            !head->IsCategoryA(ID_PRON) && !head->IsCategoryA(ID_NUM) && head->GetLexemeId() != 0 &&
                            !head->FindProperty(ID_PHRASE_TREE) && Capitalised(head);
    if (!commonHead || !IsName(name) || !name->HasSyntRole(ID_MOD) || name->FindProperty(ID_PHRASE_TREE))
        return false;
    // "Tom Hanks film", "New York University": a name of several words stays as it is.
    if (before && before->IsLeaf() && Capitalised(before))
        return false;
    name->SetSyntRole(ID_DETERM);
    return true;
}
