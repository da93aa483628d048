// The edition 3.1 language-module look-ups: the Polish part-of-speech codes,
// the resolution of Polish verb idents and English category_lemma idents, and
// the user-dictionary step of text-phrase matching.
#pragma once

#include "CString.h"
#include "EngLanguageModule.h"
#include "PhraseMatch.h"
#include "PolLanguageModule.h"

#include <vector>

class CAbstractTagger;
class CLexicon;

namespace Edition31 {

// Index of a Polish part-of-speech code compared as a whole, ignoring case;
// 0 when no row matches.
int GetPolishPosCodeIndex(const char* code);
// The English module answers 0 for every code.
inline int GetEnglishPosCodeIndex(const char*) { return 0; }

// A Polish verb ident without "I-P" ("VZ-..." reflexive, "VN-"/"V-" not):
// the VERB reading of the lemma whose reflexive value fits, else the last
// VERB reading; 0 when there is none.
int ResolvePolishVerbIdent(CAbstractTagger* tagger, const char* text);
// An English ident "CATEGORY_lemma": the first reading of the lemma whose
// category is-a the category; 1 when there is none or no '_'.
int ResolveEnglishIdent(CAbstractTagger* tagger, const char* text);

// "I-E" + category + "_" + lemma of an English lexeme: the lemma from the
// lexicon, the category of the first reading of the lemma with the same
// index, "CONCEPT" when there is none or its category is 0.
CString GetEnglishIdentText(CLexicon* lexicon, CAbstractTagger* tagger, int lexemeId);

// The English module of this edition: its own ident text of a lexeme, and a
// missing transducer file that leaves the lexicon without words instead of
// stopping the load (the tagger, semantic data, verb frames, feature
// strategy and phrases are loaded all the same).
class CEngLanguageModule31 : public ::CEngLanguageModule {
public:
    int Load(const CString& folder, int flags) override;
    // The lexicon part of Load: lexicon, tagger and semantic data.
    void LoadLexicon(const CString& folder);
    CString GetIdentText(int id) override;
    static int GetPosCodeIndex(const char*) { return GetEnglishPosCodeIndex(nullptr); }
};

// The Polish module of this edition: Polish part-of-speech codes compared as
// a whole, and the missing transducer file as above.
class CPolLanguageModule31 : public ::CPolLanguageModule {
public:
    int Load(const CString& folder, int flags) override;
    void LoadLexicon(const CString& folder);
    static int GetPosCodeIndex(const char* code) { return GetPolishPosCodeIndex(code); }
};

// User-dictionary candidates of two or more words from start: joined texts
// looked up through the application's user dictionaries (only with
// UserDictionariesOn). Appended to out.
void AppendUserDictionaryPhrases(const std::vector<CString>& texts, int start, int sourceLanguageId,
                                 std::vector<CPhraseMatch>& out);

}  // namespace Edition31
