// Changes to finished Polish parse trees: subjects after the verb.
#include "PolTreeShapes.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeature.h"
#include "SyntForm.h"

#include <vector>

namespace {

// Whether the noun phrase can be the subject of the verb phrase: a
// nominative form that agrees with the verb in number, gender and person.
// A noun (not a personal pronoun) is in the third person, which the lexicon
// leaves unsaid: the verb must have a third-person form or none with a person.
bool CanBeSubjectOf(CParseTree* np, CParseTree* vp) {
    if (!np || !vp || !np->IsCategoryA(ID_NP) || GetPolMatchType(np, vp) != ID_F_SUBJ_VERB) return false;
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (head && head->IsCategoryA(ID_PER_PRON)) return true;
    const CSyntForm* reading = vp->GetSyntForm();
    if (!reading) return true;
    bool personless = reading->GetMorphForms().empty();
    for (const CMorphForm* form : reading->GetMorphForms()) {
        const int person = form ? ClearLockMark(form->GetValue(ID_PERSON)) : 0;
        if (person == ID_F_THIRD_P) return true;
        if (person == 0) personless = true;
    }
    return personless;
}

void RaiseInClause(CParseTree* clause) {
    CParseTree* vp = clause->FindChild(ID_VP, ID_PRED);
    if (!vp) return;
    CParseTree* subject = clause->FindChildByRole(ID_SUBJ);
    const std::vector<CParseTree*> children = vp->GetChildren();
    for (CParseTree* child : children) {
        if (!child || !child->HasSyntRole(ID_SUBJ)) continue;
        if (!subject && CanBeSubjectOf(child, vp)) {
            // The subject leaves the verb phrase and follows it in the clause;
            // the transfer puts it first.
            vp->RemoveChild(child, false);
            clause->InsertChild(child, clause->GetChildIndex(vp) + 1);
            subject = child;
        } else {
            child->SetSyntRole(ID_OBJ);
        }
    }
}

} // namespace

void CPolTreeShapes::RaiseLateSubjects(CParseTree* tree) {
    if (!tree) return;
    const std::vector<CParseTree*> children = tree->GetChildren();
    for (CParseTree* child : children) RaiseLateSubjects(child);
    if (tree->GetCategory() == ID_SNT) RaiseInClause(tree);
}
