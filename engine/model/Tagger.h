// CAbstractTagger: the abstract word-analysis tagger of a language module, which turns
// a word or a lexeme id into readings of a parse-tree node.
#pragma once

#include <memory>
#include <vector>

class CParseTree;
class CSyntForm;

// Results of CAbstractTagger::AnalyseWord.
enum TaggerStatus {
    tsOk = 0,        // the node got at least one reading
    tsNoReading = 2, // the word yields no reading; the node has none
};

class CAbstractTagger {
public:
    virtual ~CAbstractTagger() = default;

    // Adds to the node one reading for every lexeme and form of the word
    // (category, lexeme id and morphological forms). Returns tsOk when the
    // node has readings afterwards, tsNoReading otherwise.
    virtual int AnalyseWord(const char* word, CParseTree* node) = 0;
    // Analysis of a word the lexicon may not know (default reading, marks).
    virtual int AnalyseUnknownWord(const char* word, CParseTree* node, bool atSentenceStart) = 0;
    // Finds or adds in the node the reading of the lexeme (low 20 bits of the
    // id), makes it current with the id given and the lexeme's category, and
    // adds a form holding the lexeme's own attributes.
    virtual void AnalyseLexeme(int lexemeId, CParseTree* node) = 0;
    // The readings AnalyseWord gives the word on an empty node, as the tagger
    // keeps them, for callers that only read them (valid until the next call
    // of the tagger); null when the tagger keeps none for it, and the caller
    // analyses the word on a node of its own.
    virtual const std::vector<std::unique_ptr<CSyntForm>>* KeptReadings(const char*) { return nullptr; }
    // The category AnalyseLexeme gives the lexeme's reading on an empty node
    // (the ident of a lexeme names it). This one analyses the lexeme on a
    // node of its own; a tagger that can tell it without a node says so.
    virtual int LexemeCategory(int lexemeId);
};
