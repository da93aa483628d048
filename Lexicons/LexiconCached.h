// CCachedLexicon: a transducer lexicon that splits packed entries, knows the
// flexion sets that make lemmas and keeps the last 128 lemmas asked for.
#pragma once

#include "LemmaIndex.h"
#include "LexiconTransducer.h"

#include <memory>
#include <string>
#include <vector>

class CCachedLexicon : public CTransducerLexicon {
public:
    static constexpr int kCacheSize = 128;

    // classBits / patternBits: widths of the word-class and inflection-pattern
    // fields at the bottom of an entry; the rest of the entry lies above them.
    CCachedLexicon(int entryWidth, int formCodeDigits, int formCodeBits, int lexemeDigits, int classBits,
                   int patternBits);
    ~CCachedLexicon() override;

    // Lexeme numbers (code >> 12) and form codes (code & 0xFFF) of the readings
    // of a word; both lists are replaced. Returns the number of readings.
    int LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& formCodes,
                   int reserveCount) override;
    // Inflection pattern of the lexeme's entry (the result) and its word class.
    int GetMorphInfo(int lexemeId, int& inflectionPattern, int& wordClass) override;
    // The lemma: the first word found for the form codes of the word class's
    // flexion set, in ascending order; read from the lemma index when one is
    // loaded, else found so, through the cache. Returns text (empty when none
    // is found), or null without a buffer.
    const char* GetLemma(int lexemeId, char* text, int size) override;
    // A sorted copy of the word class's flexion set; returns the number of
    // sets, or 0 (and an empty list) for a word class without a set.
    int GetFlexionSet(int wordClass, std::vector<int>& formCodes) override;
    bool Open(CTransducer* transducer, const char* entryTablePath, const char* derivationPath) override;
    // As GetMorphInfo, answering the bits above the two fields.
    virtual int GetMorphInfoEx(int lexemeId, int& inflectionPattern, int& wordClass, int& remainingBits);

    // Appends the sets of a flexion-set file (int32 set count, then per set an
    // int32 count and that many int32 form codes). False when the file cannot
    // be opened for update; a file that ends early keeps its complete sets.
    bool LoadFlexionSets(const char* path);
    // The first of at most 4 readings of the word whose inflection pattern is
    // setIndex, written to lexemeId and returned; 0 when none.
    int FindLexemeWithSet(const char* word, int setIndex, int& lexemeId);

    int GetFlexionSetCount() const { return static_cast<int>(m_flexionSets.size()); }

    // The lemma found through the transducer, whatever index is loaded.
    std::string FindLemmaByWalk(int lexemeId);
    // What a lemma index for the files loaded now must have been built from.
    CLemmaIndexStamp GetLemmaIndexStamp() const;
    // The lemma of every lexeme of the entry table, found through the
    // transducer.
    std::vector<std::string> FindAllLemmasByWalk();
    // Writes lemmas (those of FindAllLemmasByWalk) as a lemma index for the
    // files loaded now; false when it cannot be written.
    bool WriteLemmaIndex(const char* path, const std::vector<std::string>& lemmas);
    // Uses the lemma index in path from now on (until the lexicon's files
    // change); false, looking lemmas up through the transducer, when it is
    // missing, damaged or was built from other files.
    bool LoadLemmaIndex(const char* path);
    bool HasLemmaIndex() const { return m_lemmaIndex.IsOpen(); }

protected:
    // The load of a language lexicon: the files folder + "/" + code + ".tdf",
    // ".lxf", ".drv" and "FlexSet.dat", and "Gen.tdf" (the generation
    // transducer), "Words.tdf" (the code-first one) and "Lemma.dat" (the
    // lemma index) when they exist and fit. The new transducer replaces the one
    // held in transducer (which this lexicon stops using first).
    bool LoadLanguageFiles(const CString& folder, const char* code, std::unique_ptr<CTransducer>& transducer);

private:
    std::unique_ptr<CTransducer> m_generation;
    std::unique_ptr<CTransducer> m_words;
    int m_cachePos = 0;
    int m_cacheKeys[kCacheSize] = {};
    std::string m_cacheTexts[kCacheSize];

    int m_codeShift = 12;
    unsigned m_codeMask = 0xFFF;
    int m_classBits;
    unsigned m_classMask;
    int m_patternBits;
    unsigned m_patternMask;
    unsigned m_restMask;

    std::vector<std::vector<int>> m_flexionSets;
    // LookupWord's list of codes, kept between words.
    std::vector<int> m_wordCodes;
    CLemmaIndex m_lemmaIndex;
};
