// CLanguageModule: the abstract entry point to everything the engine knows
// about one language (its own ids and names, lexicon, tagger, strategy).
#pragma once
#include "CategoryTable.h"
#include "CString.h"

#include <vector>

class CAbstractTagger;
class CFeatureStrategy;
class CLexicon;
class CPhraseDatabase;
class CPhraseDictionary;
class CSemanticNet;

// Flags of CLanguageModule::Load and SetUpLanguagePair.
enum LanguageLoadFlags {
    LOAD_LEXICON = 0x01,             // lexicon, tagger and semantic data
    LOAD_DICTIONARIES = 0x02,        // the pair's two bilingual dictionaries
    LOAD_PHRASES = 0x08,             // phrase database
    LOAD_VERB_FRAMES = 0x10,         // verb-frame database
    LOAD_PHRASE_DICTIONARY = 0x20,   // dictionary phrases
    LOAD_ALL = 0x1F,                 // what the translator passes at start-up
};

// A language module answers every id whose language nibble is its own. Ids
// are module ids as laid out in CategoryTable.h: language id | sub-kind << 20
// | index, or language id | kConceptBit | index for a semantic concept.
class CLanguageModule {
public:
    virtual ~CLanguageModule() = default;

    // Resolves a name the built-in table does not hold, and every "I-" name:
    // "WN-<letter>..." through the semantic data (concept id, bit 27 set);
    // "I-<letter>..." through ResolveIdent of the text from the fourth
    // character on; else an exact match in the own category table gives
    // that row's id (language id | 0x100000 | index); else 1. GetCategoryId
    // passes searchBuiltIn false.
    virtual int NameToId(const char* name, bool searchBuiltIn, const CConstraintList* constraints) = 0;
    // Name of an id with sub-kind bits set: built-in name of the low 20 bits
    // (sub-kind 0), semantic name (bit 27), own entry (1), ident text (2);
    // otherwise "ERROR!".
    virtual CString IdToName(int id) = 0;
    // Kind of an id: built-in kind (sub-kind 0), own entry's kind (1),
    // CK_LEXEME (2 and 3), otherwise 0.
    virtual int GetIdKind(int id) = 0;

    virtual CString GetWordClassName(int value) = 0;
    // Category of a word-class number; 0 above the last number.
    virtual int GetWordClassCategory(int wordClass) = 0;
    // First word-class number whose category is the id; -1 when none.
    virtual int GetWordClassIndex(int categoryId) = 0;
    // Concept id of a semantic-class value; 0 for any other id.
    virtual int GetSemanticConceptId(int semanticClassId) = 0;
    // Writes "I-" + letter + category name + "_" + lemma, cut to size - 1
    // characters and NUL-terminated; returns the buffer.
    virtual char* FormatIdent(char* buffer, int size, const char* categoryName, const char* lemma) = 0;

    virtual int GetLanguageId() const = 0;

    // Is-a for ids of this module (see the id layout): own-table ids follow
    // their own parents and continue with IsCategoryA once they leave the
    // table; lexemes ask the semantic data; concepts answer false.
    virtual bool IsA(int id, int ancestor) = 0;
    // Branch (child of ancestor the id descends through) for ids of this
    // module, as GetCategoryBranch answers it for built-in ids.
    virtual std::vector<int> GetRelated(int id, int ancestor) = 0;

    // The module's own folder inside the data folder, set by Load.
    virtual CString GetDataDir() const = 0;
    // "Eng" or "Pol".
    virtual CString GetLanguageCode() const = 0;

    // Loads the module's data from the data folder; flags are
    // LanguageLoadFlags. Every Load also replaces the feature strategy.
    virtual int Load(const CString& folder, int flags) = 0;

    virtual int GetCategoryCount() const = 0;
    // The module's feature-propagation strategy (owned by the module).
    virtual CFeatureStrategy* GetStrategy() const = 0;

    // Lexeme id of the first reading of lemma whose category is-a category
    // and (with constraints) one of whose forms holds every pair; else 1.
    virtual int FindLexemeId(const char* lemma, int category, const CConstraintList* constraints) = 0;
    // Lexeme id of an ident text (the text after "I-" and the letter); 1
    // when it cannot be resolved.
    virtual int ResolveIdent(const char* text, const CConstraintList* constraints) = 0;
    // "I-" + letter + category name + "_" + lemma of a lexeme id.
    virtual CString GetIdentText(int id) = 0;

    // 'E' for English, 'P' for Polish.
    virtual char GetLanguageLetter() const = 0;
    // Owned by the module; null until loaded.
    virtual CLexicon* GetLexicon() const = 0;
    virtual CAbstractTagger* GetTagger() const = 0;
    virtual CPhraseDatabase* GetPhrasesDatabase() const = 0;
    // The dictionary phrases ("Phrases.db") and the semantic data; owned by
    // the module, null until loaded (and in modules that have none).
    virtual CPhraseDictionary* GetPhraseDictionary() const { return nullptr; }
    virtual CSemanticNet* GetSemanticNet() const { return nullptr; }
};
