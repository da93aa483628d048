// ParseTreeTools: the tree toolkit every tree-processing stage inherits:
// searches and tests, editing, attribute setting and agreement, readings and
// word nodes, and the derivation routines. A class without data; every
// operation accepts a null node and then answers none, false, 0 or -1.
#pragma once

class CParseTree;

class ParseTreeTools {
public:
    // ==== searches, tests, editing, attribute setting and agreement ====
    // (declarations owned by ParseTreeToolsSearch.cpp / ParseTreeToolsEdit.cpp /
    //  ParseTreeToolsAgreement.cpp)
    // @@SEARCH-EDIT-AGREEMENT@@

    // ==== readings, word nodes and derivation ====
    // (declarations owned by ParseTreeToolsReadings.cpp / TreeStage.cpp)
    // Readings. Trial selection makes each reading current in turn for an is-a
    // test and puts the old current reading back unless the operation's
    // purpose is to change it.
    // The first reading whose category is-a the category; none when none is.
    static class CSyntForm* FindReadingOfCategory(CParseTree* node, int category);
    // Makes that reading current when its lexeme has the language of the
    // current lexeme; false (nothing changed) otherwise.
    static bool SelectReadingOfCategory(CParseTree* node, int category);
    // Makes the first reading current, then the first of exactly the category;
    // false when there is none (the first reading stays current).
    static bool SelectReadingOfExactCategory(CParseTree* node, int category);
    // For a node without a current reading: the last reading with exactly the
    // lexeme id becomes current, else the first reading.
    static void SelectReadingWithLexeme(CParseTree* node, int lexemeId);
    // Deletes every reading not of the category and makes the first one of it
    // current; false (nothing changed) when no reading is of the category.
    static bool KeepReadingsOfCategory(CParseTree* node, int category);
    // Deletes the current reading when it is of the category, else the first
    // reading of the category; never the only reading.
    static bool RemoveReadingOfCategory(CParseTree* node, int category);
    // Live, more than one reading, and one of them is of the category.
    static bool HasAlternativeReadingOfCategory(CParseTree* node, int category);
    // Live, more than one reading, and one is not of the current category.
    static bool HasReadingOfOtherCategory(CParseTree* node);
    // Makes the adverb reading of every leaf below current (ADJP -> AP above).
    static bool SelectAdverbReadings(CParseTree* node);

    // Word nodes.
    // A new parentless node analysed from the word by the source or target
    // tagger (one literal reading of the category when the word is unknown),
    // with the reading of exactly the category current and the role set.
    static CParseTree* CreateWordNode(const char* word, int category, int role, bool useSourceLexicon);
    // Lexeme id of the word's reading of the category, preferring one with
    // key = value; 0 for an unknown word.
    static int LookupLexeme(const char* word, int category, int key, int value, bool useSourceLexicon);
    // Gives the node the lexeme, category and attributes of the word's
    // analysis (the preferred lexeme when the word has it); the old lexeme id
    // goes into ORIG-ID on the node's whole subtree.
    static void ReplaceLexeme(CParseTree* node, bool useSourceLexicon, const char* word, int preferredLexemeId);
    // ORIG-ID when the node has one, else its lexeme id; 0 for none.
    static int GetOriginalLexeme(CParseTree* node);
    // New lexeme id on the current reading; the surface text is emptied.
    static void SetLexeme(CParseTree* node, int lexemeId);
    // Turns the node into a literal word (lexeme 0, the text; category and
    // role when not 0).
    static void SetLiteralWord(CParseTree* node, const char* text, int category, int role);
    // Turns the node into literal text standing for its removed children.
    static void ReplaceByText(CParseTree* node, const char* text);
    // The contracted form of the words of two nodes; false when none.
    static bool GetContractedForm(class WordFormGenerator* generator, CParseTree* first, CParseTree* second,
                                  class CString& contracted);

    // Derivation of a node's lexeme by the lexicon's derivation index.
    // Derives a leaf, every leaf below an inner node, or marks a phrase node
    // with TO-LINK for later; the lexeme id put on the node, 0 when none.
    static int DeriveLexeme(CParseTree* node, int type, bool forwards);
    // What DeriveLexeme would put on a target-language node; changes nothing.
    static int FindDerivedLexeme(CParseTree* node, int type, bool forwards);
    // TO-LINK = type (+ 10000 forwards) on the node and its subtree, when the
    // node has a current reading.
    static void SetPendingDerivation(CParseTree* node, int type, bool forwards);
    // @@READINGS-DERIVATION@@
};
