// Small helpers shared by the rule files of the edition 3.1 generators: ident lookup and word nodes.
#pragma once

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "TreeTools31.h"

#include <initializer_list>
#include <vector>

namespace Edition31::genrules {

// The tree toolkit as this edition has it: the shared operations, with its own node test
// (no role wildcard), child finders, moving, agreement copying, derivation with the homonym
// fallback, trace resolution and detaching of phrase children.
struct PT : ParseTreeTools {
    static bool NodeMatches(CParseTree* node, int category, int role, bool isA)
    {
        return TreeTools::NodeMatches(node, category, role, isA);
    }
    static CParseTree* FindChild(CParseTree* parent, int category, int role)
    {
        return TreeTools::FindChild(parent, category, role);
    }
    static CParseTree* FindChildExact(CParseTree* parent, int category, int role)
    {
        return TreeTools::FindChildExact(parent, category, role);
    }
    static void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index)
    {
        TreeTools::MoveSubtree(node, newParent, index);
    }
    static void CopyAgreement(CParseTree* to, CParseTree* from) { TreeTools::CopyAgreement(to, from); }
    static int DeriveLexeme(CParseTree* node, int type, bool forwards)
    {
        return TreeTools::DeriveLexeme(node, type, forwards);
    }
    static CParseTree* ResolveTraces(CParseTree* tree) { return TreeTools::ResolveTraces(tree); }
    static void DetachNonPhraseChildren(CParseTree* node, std::vector<CParseTree*>& detached)
    {
        TreeTools::DetachNonPhraseChildren(node, detached);
    }
};

// The id of a name or ident given in UTF-8.
inline int Name(const char* utf8)
{
    return GetCategoryId(CP1250(utf8));
}

// An ident that names nothing resolves to 0 or 1.
inline bool IsResolved(int id)
{
    return id != 0 && id != 1;
}

// The lexeme of an ident; 1 (ERROR, which no node carries) when it is unknown.
inline int Lexeme(const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    return IsResolved(id) ? id : 1;
}

inline bool IsLive(CParseTree* node)
{
    return node && !PT::IsRemoved(node);
}

// Live and its lexeme is exactly the ident's lexeme.
inline bool HasIdent(CParseTree* node, const char* utf8Ident)
{
    return PT::HasLexeme(node, Lexeme(utf8Ident));
}

// Live and its lexeme is one of the idents' lexemes.
inline bool HasAnyIdent(CParseTree* node, std::initializer_list<const char*> idents)
{
    for (const char* ident : idents)
        if (HasIdent(node, ident))
            return true;
    return false;
}

// The low 20 bits of the node's lexeme equal those of the ident's lexeme.
inline bool HasIdentIndex(CParseTree* node, const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    return node && IsResolved(id) && (node->GetLexemeId() & 0xFFFFF) == (id & 0xFFFFF);
}

// Live and of the category (is-a).
inline bool IsA(CParseTree* node, int category)
{
    return IsLive(node) && node->IsCategoryA(category);
}

// Gives the node the ident's lexeme (CParseTree::SetLexemeId); an unknown ident changes nothing.
inline void SetLexemeByIdent(CParseTree* node, const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    if (node && IsResolved(id))
        node->SetLexemeId(id);
}

// Gives the node the ident's lexeme and empties its surface text (ParseTreeTools::SetLexeme);
// an unknown ident changes nothing.
inline void ReplaceWordByIdent(CParseTree* node, const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    if (node && IsResolved(id))
        PT::SetLexeme(node, id);
}

// A parentless target-language word node (lexeme 0, category, role) analysed from the word,
// with a preferred lexeme when one is named and known.
inline CParseTree* NewWordNode(const char* utf8Word, int category, int role, const char* preferredIdent = nullptr)
{
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    int preferred = preferredIdent ? Name(preferredIdent) : 0;
    if (!IsResolved(preferred))
        preferred = 0;
    PT::ReplaceLexeme(node, false, CP1250(utf8Word), preferred);
    return node;
}

// Inserts the child at the index of `at` in `parent` (before it).
inline void InsertBefore(CParseTree* parent, CParseTree* child, CParseTree* at)
{
    const int index = parent->GetChildIndex(at);
    parent->InsertChild(child, index < 0 ? -1 : index);
}

// The first live descendant of the category (is-a) with the lexeme, whatever its role:
// all children are tested before the search goes down into the children that are not SNT.
inline CParseTree* FindDescendantWithLexemeAnyRole(CParseTree* node, int category, int lexemeId)
{
    if (!IsLive(node))
        return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (IsA(child, category) && child->GetLexemeId() == lexemeId)
            return child;
    for (CParseTree* child : node->GetChildren())
        if (IsLive(child) && !child->IsCategoryA(ID_SNT))
            if (CParseTree* found = FindDescendantWithLexemeAnyRole(child, category, lexemeId))
                return found;
    return nullptr;
}

// The relative "który" below the node: role DETERM searched first, then PRED.
inline CParseTree* FindRelativeKtory(CParseTree* node)
{
    const int ktory = Lexeme("I-PDETP-który");
    CParseTree* word = PT::FindDescendantWithLexeme(node, ID_DET0, ID_DETERM, ktory);
    return word ? word : PT::FindDescendantWithLexeme(node, ID_DET0, ID_PRED, ktory);
}

// A DP whose head leaf is DET0.
inline bool IsDeterminerHeadedDP(CParseTree* node)
{
    if (!IsA(node, ID_DP))
        return false;
    CParseTree* head = PT::FindHeadLeaf(node);
    return head && head->IsCategoryA(ID_DET0);
}

// The value with the lock bit.
inline constexpr int Locked(int value)
{
    return value | kLockMark;
}

} // namespace Edition31::genrules
