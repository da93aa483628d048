// Small helpers of the 3.1 English-to-Polish rule functions: ident look-ups,
// lexeme and attribute tests, and the "translate the leaf as" step whose
// result takes the leaf's place.
#pragma once

#include "CategoryTable.h"
#include "CategoryTable31.h"
#include "EngPolTransfer.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "TreeTools31.h"

#include <initializer_list>

namespace Edition31::RuleKit {

// The tree toolkit as this edition has it: the shared operations with the
// 3.1 moving (a copy takes the node's place), agreement copying and
// derivation.
struct PT : ParseTreeTools {
    static void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index) {
        TreeTools::MoveSubtree(node, newParent, index);
    }
    static void CopyAgreement(CParseTree* to, CParseTree* from) { TreeTools::CopyAgreement(to, from); }
    static int DeriveLexeme(CParseTree* node, int type, bool forwards) {
        return TreeTools::DeriveLexeme(node, type, forwards);
    }
};

inline constexpr int kLock = 0x400000;
inline constexpr int kGerForm = 0x20100009;
inline constexpr int kToInfForm = 0x20100016;

// The id of an ident; ERROR (1) when nobody knows it.
inline int Lex(const char* ident) { return Edition31::GetCategoryId(ident); }

// An unknown ident matches no node.
inline bool Is(const CParseTree* node, const char* ident) {
    if (node == nullptr)
        return false;
    const int id = Lex(ident);
    return id != kCategoryError && id != 0 && node->GetLexemeId() == id;
}
inline bool IsAny(const CParseTree* node, std::initializer_list<const char*> idents) {
    for (const char* ident : idents)
        if (Is(node, ident))
            return true;
    return false;
}
inline bool IsA(const CParseTree* node, int category) { return node && node->GetSyntForm() && node->IsCategoryA(category); }
inline bool Has(const CParseTree* node, int key, int value) { return node && node->HasMorphValue(key, value); }

// Child and descendant searches with the lexeme of an ident.
inline CParseTree* Child(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : PT::FindChildWithLexeme(parent, category, role, id);
}
inline CParseTree* ChildExact(CParseTree* parent, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : PT::FindChildExactWithLexeme(parent, category, role, id);
}
inline CParseTree* Desc(CParseTree* node, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : PT::FindDescendantWithLexeme(node, category, role, id);
}
inline CParseTree* DescExact(CParseTree* node, int category, int role, const char* ident) {
    const int id = Lex(ident);
    return id == kCategoryError ? nullptr : PT::FindDescendantExactWithLexeme(node, category, role, id);
}

// "X becomes w": the leaf transferred to the Polish lexeme; the result takes
// the leaf's place and is returned.
inline CParseTree* Become(::CEngPolTransfer& transfer, CParseTree* leaf, int target) {
    if (leaf == nullptr)
        return nullptr;
    CParseTree* parent = leaf->GetParent();
    CParseTree* result = transfer.TransferLeafAs(leaf, target);
    if (result && result != leaf && parent && parent->GetChildIndex(leaf) >= 0)
        parent->ReplaceChild(leaf, result, false);
    return result;
}
inline CParseTree* Become(::CEngPolTransfer& transfer, CParseTree* leaf, const char* ident) {
    return Become(transfer, leaf, Lex(ident));
}
inline void Remove(CParseTree* node) {
    if (node)
        PT::RemoveWithEmptyParents(node, false);
}
inline void Set(CParseTree* node, int key, int value) { PT::SetAttributeDown(node, key, value); }
inline void SetIfUnlocked(CParseTree* node, int key, int value) { PT::SetAttributeIfUnlocked(node, key, value); }
// The first live child of exactly or is-a the category.
inline CParseTree* FirstOf(CParseTree* parent, int category) { return PT::FindChildOfCategory(parent, category); }
// A new node of the word analysed by the target lexicon.
inline CParseTree* NewWord(int category, int role, const char* word, int preferred = 0) {
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    PT::ReplaceLexeme(node, false, word, preferred);
    return node;
}

}  // namespace Edition31::RuleKit
