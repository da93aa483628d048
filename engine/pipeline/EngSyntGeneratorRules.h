// Small helpers shared by the English surface rules: ident look-ups, word nodes and attribute tests.
#pragma once

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engrules {

// Module ids of the English category table the rules use.
inline constexpr int kEngComp = 0x20100004;      // COMP, the complementiser category
inline constexpr int kEngGerForm = 0x20100009;   // F-GER-FORM, the gerund value of VB-FORM

// The id of a lexeme ident or category name; ERROR (1) when nothing knows it.
inline int Ident(const char* ident) { return GetCategoryId(ident); }

// True when the node's lexeme id is the id of the ident (an unknown ident matches nothing).
inline bool HasLexemeIdent(const CParseTree* node, const char* ident)
{
    if (node == nullptr)
        return false;
    const int id = Ident(ident);
    return id != ID_ERROR && node->GetLexemeId() == id;
}

// True when the node's lexeme is one of the idents.
inline bool HasLexemeIn(const CParseTree* node, std::initializer_list<const char*> idents)
{
    for (const char* ident : idents)
        if (HasLexemeIdent(node, ident))
            return true;
    return false;
}

// The first-form value of the key (lock bit cleared); 0 for a null node.
inline int Attr(CParseTree* node, int key) { return node != nullptr ? node->GetMorphValue(key) : 0; }

// A word node of the English lexicon with the reading of exactly the category current and the role set.
inline CParseTree* WordNode(const char* word, int category, int role)
{
    return ParseTreeTools::CreateWordNode(word, category, role, false);
}

// Inserts a new child at the position; a node the parent refuses is deleted. Returns the child or null.
inline CParseTree* InsertNew(CParseTree* parent, CParseTree* child, int position)
{
    if (parent == nullptr || child == nullptr || !parent->InsertChild(child, position)) {
        delete child;
        return nullptr;
    }
    return child;
}

// The first child whose category is-a the category, whose roles include the role and whose lexeme is
// the ident's; removed children are not skipped.
inline CParseTree* FindChildWithIdent(CParseTree* parent, int category, int role, const char* ident)
{
    if (parent == nullptr)
        return nullptr;
    for (CParseTree* child : parent->GetChildren())
        if (child != nullptr && child->HasSyntRole(role) && child->IsCategoryA(category) &&
            HasLexemeIdent(child, ident))
            return child;
    return nullptr;
}

// Whether a lexeme is an English modal ("can", "must", "will"), not the
// infinitive marker.
inline bool IsEnglishModal(const CParseTree* node)
{
    if (node == nullptr)
        return false;
    const std::string_view ident = CachedCategoryName(node->GetLexemeId());
    return ident.starts_with("I-EMODAL_") && ident != "I-EMODAL_to";
}

// The modal or auxiliary that a verb phrase holds beside its head phrase
// ("can" of "can go"), or null.
inline CParseTree* GoverningModal(CParseTree* vp)
{
    for (CParseTree* child : vp->GetChildren())
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_MOD) &&
            (IsEnglishModal(child) || child->GetCategory() == ID_AUX))
            return child;
    return nullptr;
}

// Whether an English adjective or adverb leaf without a grading type of its
// own grades with "more" and "most" ("expensive", "calmly").
bool GradesWithMore(CParseTree* head);

} // namespace engrules
