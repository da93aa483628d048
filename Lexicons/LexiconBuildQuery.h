// CLexiconQuery and CLexiconCoverage: look-ups on a built language lexicon
// for the data tools and tests: analysis decoded as the word tagger decodes a
// reading, generation of a form from a lemma and attribute values, and the
// coverage of a text.
#pragma once

#include "LexiconBuild.h"
#include "LexiconCached.h"
#include "MorphStore.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLexiconMorphDescription;

// One morphological form of a reading of a word.
struct CLexiconAnalysis {
    int m_lexeme = 0;
    int m_formCode = 0;
    int m_set = 0;
    int m_category = 0;
    std::string m_lemma;                          // code page 1250
    std::vector<std::pair<int, int>> m_attributes; // attribute id, value id
    // False when a hidden flex feature has a value other than its first (a
    // non-preferred spelling, never generated).
    bool m_preferred = true;
    bool m_variant = false;                       // from a table of equivalent combinations
};

class CLexiconQuery {
public:
    CLexiconQuery();
    ~CLexiconQuery();

    // Loads dataDir/<Code>/ (the lexicon and <Code>Morph.dat). Throws
    // CStrException* when the lexicon or the morphology store does not load.
    void Load(const std::string& dataDir, const CLexiconBuildLanguage& language);

    // Every form of every reading of a code-page-1250 word; false when none.
    bool Analyse(const char* word, std::vector<CLexiconAnalysis>& out);
    // "lemma CATEGORY ATTR=VALUE,..." (code page 1250).
    static std::string Format(const CLexiconAnalysis& analysis);
    // The first lexeme (by number) whose lemma is the word, of the set when
    // set >= 0; 0 when none.
    int FindLexeme(const char* lemma, int set);
    // The flex code of attribute values for a set: missing and hidden
    // features take value index 0, constraints and equivalent combinations
    // applied as when generating.
    int EncodeForm(int set, const std::vector<std::pair<int, int>>& attributes) const;
    // The word of a lemma with the values (first result); empty when none.
    std::string Generate(const char* lemma, int set, const std::vector<std::pair<int, int>>& attributes);

    CCachedLexicon& GetLexicon() { return *m_lexicon; }
    const CMorphStore& GetStore() const { return m_store; }

private:
    void Fill(CLexiconAnalysis& a, int set, const std::vector<int>& flexFeatures, const std::vector<int>& flexValues,
              const std::vector<int>& lexFeatures, const std::vector<int>& lexValues) const;

    std::unique_ptr<CCachedLexicon> m_lexicon;
    CMorphStore m_store;
};

// Counts the known and unknown words of a UTF-8 text. Words are maximal runs
// of letters, an apostrophe or a hyphen between two letters kept inside. A
// word is known when it, or (at the start of a sentence or when all in
// capitals) its lower-cased form, is known; a hyphenated word when the whole
// or every part is; an English word ending in 's is looked up without it. A
// capitalised word not at the start of a sentence is a name.
class CLexiconCoverage {
public:
    // known: whether a code-page-1250 word has an analysis.
    CLexiconCoverage(std::function<bool(const std::string&)> known, bool english);

    void AddLine(const std::string& utf8);

    long GetNames() const { return m_names; }
    long GetUnknownNames() const { return m_unknownNames; }
    long GetWords() const { return m_words; }
    long GetUnknownWords() const { return m_unknownWords; }
    // Unknown words (UTF-8) with their counts, most frequent first.
    std::vector<std::pair<std::string, long>> GetUnknownList() const;

    // Whether a code point is a letter; lower case of a code point.
    static bool IsLetter(char32_t c);
    static char32_t ToLower(char32_t c);

private:
    bool IsKnown(const std::u32string& word, bool sentenceStart) const;
    bool IsKnownPart(const std::u32string& word, bool sentenceStart) const;
    bool Lookup(const std::u32string& word) const;

    std::function<bool(const std::string&)> m_known;
    bool m_english;
    long m_names = 0, m_unknownNames = 0, m_words = 0, m_unknownWords = 0;
    std::map<std::string, long> m_unknown;
};
