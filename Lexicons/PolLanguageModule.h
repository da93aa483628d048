// CPolLanguageModule: the Polish language module (own categories, word
// classes and their ident prefixes, concept idents, Polish idents and the
// loading of the Polish data).
#pragma once
#include "LanguageModuleBase.h"

// One row of the Polish word-class prefix table.
struct CWordClassPrefix {
    int number;
    const char* prefix;
    int length;
};

class CPolLanguageModule : public CLanguageModuleBase {
public:
    CPolLanguageModule();
    ~CPolLanguageModule() override;

    // The ident prefix of a word-class number ("N", "V", ...); empty when no
    // row has the number.
    CString GetWordClassName(int number) override;
    // SEM-...-Y and SEM-...-N of the 34 Polish semantic classes give the
    // concept of "WN-PN-<class>"; 0 for any other id.
    int GetSemanticConceptId(int semanticClassId) override;
    // The module folder becomes folder/Pol. LOAD_LEXICON: lexicon, tagger and
    // semantic data (PolSemantic.db); always a new feature strategy; then the
    // phrase data from folder/Pol/Pol.
    int Load(const CString& folder, int flags) override;
    // A Polish ident text after "I-P": "V-", "VZ-" (reflexive), "VN-"
    // (non-reflexive) or a word-class prefix, then '-' and the lemma. 1 when
    // it cannot be resolved.
    int ResolveIdent(const char* text, const CConstraintList* constraints) override;

    // The prefix table, sorted longest prefix first (rows of equal length in
    // their static order).
    static const CWordClassPrefix* GetWordClassPrefixes();
    static constexpr int kWordClassPrefixCount = 16;
    // The category that ident resolution uses for a word-class number; 0 for
    // none.
    static int GetIdentCategory(int number);
};
