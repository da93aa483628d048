// The word-form generators of edition 3.1: trace leaves skipped, punctuation from the table,
// every alternative listed; the Polish one reads no contraction file.
#pragma once

#include "WordFormGeneratorBase.h"

namespace Edition31 {

// Common part of both directions, on the shared inflecting generator.
class WordFormGenerator : public ::MorphWordFormGenerator {
public:
    // A leaf with a REF property that is not a VERB yields no record; the rest as in the
    // shared generator.
    int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words) override;
    // Punctuation lexemes give the table's text ("\r\n" stays); every alternative form is
    // listed, each with the leaf's capitalisation.
    CTextTokenEx GenerateWordForm(CParseTree* node) override;

    // Capitalisation marks of the node applied with this edition's letter tables.
    static void Capitalise(const CParseTree* node, CString& text);
};

// Polish output (English to Polish).
class PolWordFormGenerator : public WordFormGenerator {
public:
    // Loads "PolMorph.dat" of the Polish module (the target when it is Polish, else the
    // source); throws CStrException* when neither side is Polish.
    PolWordFormGenerator();
};

// English output (Polish to English): joins "'s" to the word before it.
class EngWordFormGenerator : public WordFormGenerator {
public:
    // Loads "EngMorph.dat" of the English module; throws CStrException* without one.
    EngWordFormGenerator();
    int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words) override;
};

} // namespace Edition31
