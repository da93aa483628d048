// CPolEngPhraseRules: small shared helpers of the Polish-to-English phrase
// rules (ident lookup, heads, fixed translations, wrapping a node in a new
// phrase headed by a new English word).
#pragma once

class CParseTree;
class CPolEngTransfer;

class CPolEngPhraseRules {
public:
    // Polish module category of subordinating conjunctions.
    static constexpr int kConjPod = 0x10100003;
    // English module category of the possessive ending and the gerund value.
    static constexpr int kEnglishGen = 0x20100000;
    static constexpr int kEnglishGerForm = 0x20100009;
    // Polish module combined case values.
    static constexpr int kAccInstr = 0x10100024;
    static constexpr int kAccLoc = 0x10100025;
    static constexpr int kGenInstr = 0x10100026;
    static constexpr int kNomGen = 0x10100027;
    // Polish module masculine personal / non-personal gender values.
    static constexpr int kPolishMos = 0x1010001F;
    static constexpr int kPolishNmos = 0x10100022;
    // An unrecorded child position: greater than every real index.
    static constexpr int kNoPosition = 0xFFFF;

    // The id of an ident; 0 when it is unknown.
    static int Id(const char* ident);
    // The node's lexeme id equals the ident's id (never for an unknown ident).
    static bool Is(const CParseTree* node, const char* ident);
    // The node's lexeme is-a the semantic class (never for an unknown class).
    static bool IsA(const CParseTree* node, const char* semanticClass);
    // Whether the noun's Polish lexeme (its own, or the one the transfer kept
    // of it) is no living being: a thing, whose own is "its".
    static bool IsLifeless(const CParseTree* noun);
    // The node reached through PRED children; null for null.
    static CParseTree* Head(CParseTree* node);
    // The node's category equals the category (false for null).
    static bool IsExactly(const CParseTree* node, int category);
    // Child index, kNoPosition for null or a node without a parent.
    static int Position(const CParseTree* node);
    // Translates the node (a leaf, or else its head leaf) into the English
    // lexeme; nothing when the ident is unknown or no leaf is reached.
    static void Become(CPolEngTransfer& transfer, CParseTree* node, const char* ident);
    // Whether the dictionary has no translation of the lexeme.
    static bool IsUntranslated(int lexemeId);
    // A new English word (target lexicon) of the category in the role.
    static CParseTree* NewWord(const char* word, int category, int role);
    // Puts a copy of the word (category, role given) in the child's place and
    // hangs the word and the child below it (the word first unless
    // wordLast); gives the copy.
    static CParseTree* WrapInWordPhrase(CParseTree* child, CParseTree* word, int category, int role,
                                        bool wordLast = false);
    // The number of a year named with "rok" ("1990 roku", "2011 r."): the
    // NP's number determiner of three or four digits when the NP's head is
    // "rok" or its abbreviation; null otherwise.
    static CParseTree* YearNumber(CParseTree* np);
    // Removes and deletes every child with the role.
    static void DeleteChildrenWithRole(CParseTree* node, int role);
};
