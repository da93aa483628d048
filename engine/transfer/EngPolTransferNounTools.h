// Small helpers shared by the English-to-Polish noun-phrase rules and the
// capitalised noun-chain rebuild: ident lookups, fixed translations and
// replacement of a node by its transferred result.
#pragma once

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngPolTransfer.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

namespace engpol_noun {

// English module categories and values the rules test.
inline constexpr int kGenCategory = 0x20100000;   // possessive ending
inline constexpr int kGerForm = 0x20100009;       // VB-FORM F-GER-FORM
inline constexpr int kToInfForm = 0x20100016;     // VB-FORM F-TO-INF-FORM

inline int Locked(int value) { return value | kLockMark; }

// The id of a lexeme ident, 0 when the modules do not know it (so that it
// matches no node and never becomes a translation).
inline int IdentId(const char* ident) {
    const int id = GetCategoryId(ident);
    return id == ID_ERROR ? 0 : id;
}

// A live node whose lexeme is the ident's.
inline bool HasIdent(CParseTree* node, const char* ident) {
    const int id = IdentId(ident);
    return id != 0 && ParseTreeTools::HasLexeme(node, id);
}

// Child / descendant searches by category, role and ident; none for an
// unknown ident.
inline CParseTree* ChildWithIdent(CParseTree* parent, int category, int role, const char* ident) {
    const int id = IdentId(ident);
    if (id == 0 || !parent)
        return nullptr;
    // The lexeme, which turns nearly every child away, before the search.
    for (const CParseTree* child : parent->GetChildren())
        if (child && child->GetLexemeId() == id)
            return ParseTreeTools::FindChildWithLexeme(parent, category, role, id);
    return nullptr;
}
inline CParseTree* DescendantWithIdent(CParseTree* node, int category, int role, const char* ident) {
    const int id = IdentId(ident);
    return id ? ParseTreeTools::FindDescendantWithLexeme(node, category, role, id) : nullptr;
}

// Puts `result` into the slot of `old` in `parent` when the two differ.
inline void PutInPlace(CParseTree* parent, CParseTree* old, CParseTree* result) {
    if (!parent || !result || result == old)
        return;
    auto& children = parent->GetChildren();
    for (auto& child : children)
        if (child == old) {
            child = result;
            result->SetParent(parent);
            return;
        }
}

// Translates the leaf to the ident's lexeme; the result takes its place.
// An unknown ident leaves the leaf to the ordinary transfer.
inline CParseTree* TranslateAs(CEngPolTransfer& transfer, CParseTree* leaf, const char* ident) {
    const int id = IdentId(ident);
    if (!leaf || id == 0)
        return leaf;
    CParseTree* parent = leaf->GetParent();
    CParseTree* result = transfer.TransferLeafAs(leaf, id);
    PutInPlace(parent, leaf, result);
    return result ? result : leaf;
}

// Transfers the node at once; the result takes its place.
inline CParseTree* TransferInPlace(CEngPolTransfer& transfer, CParseTree* node) {
    if (!node)
        return node;
    CParseTree* parent = node->GetParent();
    CParseTree* result = transfer.TransferNode(node);
    PutInPlace(parent, node, result);
    return result ? result : node;
}

inline bool HasFirstRole(CParseTree* node, int role) { return node && node->GetSyntRole() == role; }

inline void Remove(CParseTree* node) { ParseTreeTools::RemoveWithEmptyParents(node, false); }

}  // namespace engpol_noun
