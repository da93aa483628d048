// CLexicon: the abstract word lexicon of one language (word look-up, word forms,
// lemmas, flexion sets and the derivation links of its derivation index).
#pragma once

#include <vector>

// Derivation types of a lexicon's derivation index: the kind of link between a
// base lexeme and the lexeme derived from it.
enum DerivationType {
    dtOrdinalFromNoun = 0,
    dtNegatedAdjective = 1,
    dtContemporaryAdverbialParticiple = 2,
    dtAnteriorAdverbialParticiple = 3,
    dtActiveParticiple = 4,
    dtPassiveParticiple = 5,
    dtSecondPassiveParticiple = 6,
    dtVerbalNoun = 7,
    dtImperfective = 8,  // forwards: perfective -> imperfective partner
    dtOrdinalNumeral = 9,
    dtNegatedAdverb = 10,
};

// The lexicon interface. Every lexeme id given to an operation is taken as a
// lexeme number of the lexicon's language: only its low 20 bits are used.
class CLexicon {
public:
    virtual ~CLexicon() = default;

    // Lexeme numbers and form codes of every reading of a word, in the order
    // the lexicon finds them; both lists are emptied first. Returns the count.
    virtual int LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& formCodes,
                           int reserveCount) = 0;
    // Inflection pattern of a lexeme (the result) and its word class.
    virtual int GetMorphInfo(int lexemeId, int& inflectionPattern, int& wordClass) = 0;
    // Surface word of a lexeme in a form, written into text (at most size - 1
    // characters); with all set every result, joined by "|". Null when none.
    virtual const char* GetWord(int lexemeId, int formCode, char* text, int size, bool all) = 0;
    // Lemma of a lexeme into text (at most size - 1 characters); null without a buffer.
    virtual const char* GetLemma(int lexemeId, char* text, int size) = 0;
    // Form codes of the lemma of a word class, sorted; returns the number of
    // sets, 0 for an unknown word class (the list is then empty).
    virtual int GetFlexionSet(int wordClass, std::vector<int>& formCodes) = 0;
    // The lexeme derived from the given one by the derivation type, carrying
    // the upper 12 bits of the given id; 0 when there is none.
    virtual int GetDerivation(int lexemeId, int type) = 0;
    // The lexeme the given one is derived from, whatever the type (the type is
    // passed along but not used by the index); upper bits as above; 0 when none.
    virtual int GetDerivationBase(int lexemeId, int type) = 0;
};
