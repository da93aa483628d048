// Small helpers shared by the Polish-to-English clause and verb-group rules:
// ident resolution, lexeme tests, heads, word creation and deletion.
#pragma once

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PolEngTransfer.h"

class CPolEngClauseRules {
public:
    // The question rule of a clause; true when it fired.
    static bool ApplyQuestion(CPolEngTransfer& transfer, CParseTree* clause);
    // The clause rules after the question rule.
    static void ApplyLaterRules(CPolEngTransfer& transfer, CParseTree* clause, bool questionDone);

    // The id of an ident, 0 when it is unknown (it then matches nothing).
    static int Id(const char* ident) {
        const int id = GetCategoryId(ident, nullptr);
        return id == ID_ERROR ? 0 : id;
    }
    // Whether the live node's lexeme is the known ident.
    static bool Is(CParseTree* node, const char* ident) {
        const int id = Id(ident);
        return id != 0 && ParseTreeTools::HasLexeme(node, id);
    }
    static bool IsLexeme(CParseTree* node, int lexemeId) {
        return lexemeId != 0 && ParseTreeTools::HasLexeme(node, lexemeId);
    }
    // Whether the node's lexeme is-a the semantic concept.
    static bool IsConcept(CParseTree* node, const char* conceptIdent) {
        const int id = Id(conceptIdent);
        return node && id != 0 && node->GetLexemeId() != 0 && IsCategoryA(node->GetLexemeId(), id);
    }
    // The node reached through PRED children; null when the node has none.
    static CParseTree* Head(CParseTree* node) {
        if (!node) return nullptr;
        CParseTree* head = node->FollowRoleChain(ID_PRED);
        return head == node ? nullptr : head;
    }
    static bool HasCategory(CParseTree* node, int category) { return node && node->GetCategory() == category; }
    // Translates the node into the English lexeme of the ident (nothing for
    // a null node or an unknown ident).
    static CParseTree* Become(CPolEngTransfer& transfer, CParseTree* node, const char* ident) {
        const int id = Id(ident);
        if (!node || id == 0) return node;
        return transfer.TransferLeafAs(node, id);
    }
    // A new English word node.
    static CParseTree* NewWord(const char* word, int category, int role) {
        return ParseTreeTools::CreateWordNode(word, category, role, false);
    }
    // Inserts the node (deleted when that fails) into the parent.
    static bool Insert(CParseTree* parent, CParseTree* node, int position) {
        if (!node) return false;
        if (!parent || !parent->InsertChild(node, position)) {
            if (!node->GetParent()) delete node;
            return false;
        }
        return true;
    }
    // Takes the node out of its parent and deletes it.
    static void Delete(CParseTree* node) {
        if (!node) return;
        if (CParseTree* parent = node->GetParent()) parent->RemoveChild(node, true);
        else delete node;
    }
    static bool IsVerbal(CParseTree* node) {
        return node && (node->IsCategoryA(ID_TVP) || node->IsCategoryA(ID_VERB) || node->IsCategoryA(ID_AUX) ||
                        node->IsCategoryA(ID_MODAL) || node->IsCategoryA(ID_SEMI_MODAL));
    }
    // The verb form that a derived word is translated through: it becomes a
    // VERB of the form and is translated into its base's translation.
    static void TranslateThroughBase(CPolEngTransfer& transfer, CParseTree* node, int form, int base) {
        node->SetCategory(ID_VERB);
        node->SetMorphValue(ID_VB_FORM, form);
        transfer.TransferLeafAs(node, base);
    }
};
