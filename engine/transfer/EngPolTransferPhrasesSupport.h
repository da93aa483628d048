// Small shared helpers of the English-to-Polish phrase rules: ident lookup,
// lexeme tests and fixed translations that put the result in the node's place.
#pragma once

#include "CategoryTable.h"
#include "EngPolTransfer.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

class CEngPolPhraseRules {
public:
    // English module ids the rules read (the parser's own table).
    static constexpr int kEnglishGenitive = 0x20100000;   // GEN: the possessive 's
    static constexpr int kGerundForm = 0x20100009;        // VB-FORM F-GER-FORM
    static constexpr int kLockBit = 0x400000;

    // The id of an ident, ERROR (1) when the modules do not know it.
    static int Id(const char* ident) { return GetCategoryId(ident, nullptr); }
    static bool Known(int id) { return id != kCategoryError && id != 0; }

    // The node has the lexeme of the ident; an unknown ident matches nothing.
    static bool IsLexeme(CParseTree* node, const char* ident) {
        const int id = Id(ident);
        return node && Known(id) && ParseTreeTools::HasLexeme(node, id);
    }
    // The node's lexeme belongs to the named semantic class (or is it).
    static bool InClass(CParseTree* node, const char* conceptName) {
        const int id = Id(conceptName);
        return node && Known(id) && node->GetLexemeId() != 0 && IsCategoryA(node->GetLexemeId(), id);
    }
    // Whether a child carries the lexeme: the searches by lexeme find none
    // otherwise, and the lexeme turns nearly every child away.
    static bool AnyChildHasLexeme(const CParseTree* parent, int id) {
        if (parent)
            for (const CParseTree* child : parent->GetChildren())
                if (child && child->GetLexemeId() == id)
                    return true;
        return false;
    }
    static CParseTree* ChildWithLexeme(CParseTree* parent, int category, int role, const char* ident) {
        const int id = Id(ident);
        return Known(id) && AnyChildHasLexeme(parent, id) ? ParseTreeTools::FindChildWithLexeme(parent, category, role, id)
                                                           : nullptr;
    }
    static CParseTree* DescendantWithLexeme(CParseTree* node, int category, int role, const char* ident) {
        const int id = Id(ident);
        return Known(id) ? ParseTreeTools::FindDescendantWithLexeme(node, category, role, id) : nullptr;
    }

    // Puts a replacement node where the old one was in its parent.
    static CParseTree* PutInPlace(CParseTree* old, CParseTree* result) {
        if (result && result != old && old && old->GetParent())
            old->GetParent()->ReplaceChild(old, result, false);
        return result;
    }
    // Translates the node to the ident's lexeme (plus extra bits such as the
    // lock bit); an unknown ident leaves the node alone. Gives the node now
    // in the old one's place.
    static CParseTree* TranslateAs(CEngPolTransfer& transfer, CParseTree* node, const char* ident, int bits = 0) {
        const int id = Id(ident);
        if (!node || !Known(id))
            return node;
        return PutInPlace(node, transfer.TransferLeafAs(node, id | bits));
    }
    // Transfers a child through the category dispatch and keeps the result
    // in its place.
    static CParseTree* Transfer(CEngPolTransfer& transfer, CParseTree* node) {
        if (!node)
            return nullptr;
        return PutInPlace(node, transfer.TransferNode(node));
    }

    // A leaf written as a year: four digits from 1000 to 2199 ("1950", "2020").
    static bool IsYearNumber(CParseTree* leaf) {
        if (!leaf || !leaf->IsLeaf()) return false;
        const CString text = leaf->GetOwnText();
        const char* s = text.GetString();
        if (!s) return false;
        int digits = 0;
        for (; s[digits]; ++digits)
            if (s[digits] < '0' || s[digits] > '9' || digits >= 4) return false;
        return digits == 4 && (s[0] == '1' || (s[0] == '2' && s[1] <= '1'));
    }

    static void ApplyPrepositionalRules(CEngPolTransfer& transfer, CParseTree* pp);
    // The complement of an adjective takes the Polish preposition and case
    // of the pair's table ("proud of": "dumny z"); true when the table had it.
    static bool ApplyAdjectivePrepositionRules(CEngPolTransfer& transfer, CParseTree* pp);
    // True when the phrase is the complement of an adjective of that table.
    static bool AdjectiveGoverns(CParseTree* pp);
    // Reads that table, once per data folder (the pair loads it with its
    // other tables).
    static void LoadAdjectivePrepositions();
    static void ApplyAdjectivePhraseRules(CEngPolTransfer& transfer, CParseTree* adjp);
    static void ApplyAdverbPhraseRules(CEngPolTransfer& transfer, CParseTree* ap);
};
