// A name before the capitalised common noun it names, as that noun's attribute.
#include "NameBeforeNoun.h"
#include "CategoryIds.h"
#include "EngineUtils.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"

#include <vector>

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

// The position of a word's token in its sentence (0 for the first).
int TokenPosition(CParseTree* leaf) {
    for (const CProperty* p : leaf->GetProperties())
        if (p && p->GetType() == ID_BLOCK_POS)
            if (auto* ip = dynamic_cast<const CIntProperty*>(p))
                return ip->GetValue();
    return -1;
}

// Common nouns of place that Polish writes in lower case before the name
// they stand with ("ulica Parker", "rzeka Green", "jezioro Erie").
bool IsLowerCasePlaceNoun(CParseTree* leaf) {
    static const char* const kNouns[] = {"street", "road",   "avenue", "lane",  "boulevard", "square",
                                         "river",  "lake",   "island", "creek", "mountain",  "hill",
                                         "bridge", "station"};
    CString text = leaf->GetOwnText();
    text.MakeLower();
    for (const char* noun : kNouns)
        if (text == CString(noun))
            return true;
    return false;
}

}  // namespace

bool KeepCapitalisedNameAsWritten(CParseTree* np) {
    if (!np)
        return false;
    std::vector<CParseTree*> run;
    CParseTree* head = nullptr;
    for (CParseTree* child : np->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child))
            continue;
        if (child->HasSyntRole(ID_PRED)) {
            head = child;
            break;
        }
        if (child->HasSyntRole(ID_DETERM) && run.empty())
            continue;  // "the", "its" before the name
        run.push_back(child);
    }
    // The head is a common noun or a word the lexicon lacks ("Campground");
    // the names of a person are left to their own rules.
    if (!head || run.size() < 2 || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) ||
        head->IsCategoryA(ID_PRON) || head->FindProperty(ID_PHRASE_TREE) || !Capitalised(head))
        return false;
    bool name = false;
    for (CParseTree* c : run) {
        if (!c->IsLeaf() || !c->HasSyntRole(ID_MOD) || !Capitalised(c) || c->FindProperty(ID_PHRASE_TREE) ||
            !(c->IsCategoryA(ID_NOUN) || c->IsCategoryA(ID_ADJ)) || c->IsCategoryA(ID_PRON) ||
            c->IsCategoryA(ID_NUM))
            return false;
        name = name || IsName(c);
    }
    // The first word of a sentence is capitalised anyway: it counts only as a name.
    if (!name || (TokenPosition(run.front()) == 0 && !IsName(run.front())))
        return false;
    run.push_back(head);
    for (CParseTree* c : run)
        ParseTreeTools::SetLiteralWord(c, c->GetOwnText().GetString(), ID_PN, c == head ? ID_PRED : ID_MOD);
    return true;
}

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
    // Before a noun of place any capitalised word is its name ("Green
    // River": "rzeka Green"), unless it opens the sentence.
    const bool placeName = commonHead && name && name->IsLeaf() && Capitalised(name) && IsLowerCasePlaceNoun(head) &&
                           (name->IsCategoryA(ID_NOUN) || name->IsCategoryA(ID_ADJ)) && TokenPosition(name) != 0;
    if (!commonHead || !(IsName(name) || placeName) || !name->HasSyntRole(ID_MOD) || name->FindProperty(ID_PHRASE_TREE))
        return false;
    // "Tom Hanks film", "New York University": a name of several words stays as it is.
    if (before && before->IsLeaf() && Capitalised(before) && !before->IsCategoryA(ID_DET) &&
        !before->IsCategoryA(ID_ART))
        return false;
    if (placeName && name->GetLexemeId() != 0)
        ParseTreeTools::SetLiteralWord(name, name->GetOwnText().GetString(), ID_PN, ID_MOD);
    name->SetSyntRole(ID_DETERM);
    if (IsLowerCasePlaceNoun(head))
        head->RemoveProperty(ID_MARKED_CAPITALIZATION);
    return true;
}
