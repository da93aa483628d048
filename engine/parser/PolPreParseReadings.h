// CPolPreParseReadings: the reading tests and reading filters with which the
// Polish pre-parse narrows the readings of a word node.
#pragma once

#include "CategoryTable.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <cstddef>

// A reading is of a category when its category is-a the id (IsCategoryA); it
// has key = value when some form of it carries that value
// (CSyntForm::HasMorphValue). Every operation accepts a null node and then
// answers false and changes nothing. Deleting a reading destroys it; the
// other readings keep their order, and when the deleted one was current the
// first reading left becomes current.
class CPolPreParseReadings {
public:
    // Deletes, in order, each reading not of the category as long as at
    // least two readings remain (the last reading is never deleted); true
    // when it deleted any.
    static bool KeepReadingsOfCategory(CParseTree* node, int category);
    // The same, deleting the readings of the category.
    static bool RemoveReadingsOfCategory(CParseTree* node, int category);
    // Deletes every reading that is not of the category with key = value;
    // true when it deleted any. When no reading would be left the node is
    // not changed (false): a word always keeps a reading.
    static bool KeepReadingsWithValue(CParseTree* node, int category, int key, int value);
    // Deletes every reading of the category with key = value; true when it
    // deleted any. As above, never the node's last reading.
    static bool RemoveReadingsWithValue(CParseTree* node, int category, int key, int value);

    // Some reading is of the category. (Inline, as the rules ask these for
    // every word and its neighbours.)
    static bool HasReadingOfCategory(const CParseTree* node, int category) {
        if (!node) return false;
        for (const CSyntForm* reading : node->GetSyntFormsConst())
            if (IsCategoryA(reading->GetCategory(), category)) return true;
        return false;
    }
    // Some reading of the category has key = value.
    static bool HasReadingWithValue(const CParseTree* node, int category, int key, int value) {
        if (!node) return false;
        for (const CSyntForm* reading : node->GetSyntFormsConst())
            if (IsCategoryA(reading->GetCategory(), category) && reading->HasMorphValue(key, value)) return true;
        return false;
    }
    // Some reading has exactly this lexeme id.
    static bool HasReadingWithLexeme(const CParseTree* node, int lexemeId) {
        if (!node) return false;
        for (const CSyntForm* reading : node->GetSyntFormsConst())
            if (reading->GetLexemeId() == lexemeId) return true;
        return false;
    }

    // Moves the reading at index k to the front, the others keeping their
    // order, and makes it current; nothing when k is 0 or past the end.
    static void MoveReadingToFront(CParseTree* node, size_t k);
};
